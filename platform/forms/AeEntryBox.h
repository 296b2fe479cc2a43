// The entry box: a one-line text box with a button at its right end. The
// box holds Text; a click of the button raises ButtonClick. The two parts
// are child controls, laid out anew at every resize.
#pragma once

#include <memory>
#include <string>

#include "forms/CommandButton.h"
#include "forms/Control.h"
#include "forms/TextBox.h"

namespace forms {

class AeEntryBox : public Control {
 public:
  AeEntryBox();
  const std::string& Text() const;
  void setText(std::string v);

  automation::Event<> ButtonClick;

  // The parts: the text box "txtEntry" and the button "cmdButton", square
  // and as high as the box.
  TextBox& Entry() const { return *entry_; }
  CommandButton& Button() const { return *button_; }

  const automation::MemberTable& Members() const override;

 protected:
  void OnResize() override;

 private:
  std::shared_ptr<TextBox> entry_;
  std::shared_ptr<CommandButton> button_;
};

}  // namespace forms
