// The value editor: a one-line text box that may carry buttons at its right
// end (each known by a key) and a drop-down list under it. A click of a
// button raises ButtonClick with its key; the keys typed into the box raise
// the editor's own KeyDown first (0 swallows the key); Esc raises Abandon.
// The parts are child controls, laid out anew at every resize.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "forms/CommandButton.h"
#include "forms/Control.h"
#include "forms/ListBox.h"
#include "forms/TextBox.h"

namespace forms {

class ValueEditor : public Control {
 public:
  ValueEditor();
  const std::string& Text() const;
  void setText(std::string v);

  // The buttons shown, from left to right, of "drop", "minus" and "plus";
  // an unknown key raises 380.
  void setButtons(const std::vector<std::string>& keys);
  const std::vector<std::string>& Buttons() const { return shown_; }
  // The drop-down list: its entries, and whether it is open (the editor then
  // grows to show it under the box; a click on an entry takes its text and
  // closes it).
  ListBox& List() const { return *list_; }
  void DropDown();
  void CloseUp();
  bool Dropped() const { return dropped_; }
  // Empties the text, the buttons and the list.
  void Clear();

  automation::Event<const std::string&> ButtonClick;
  // Esc in the box: the edit is left without a commit.
  automation::Event<> Abandon;

  TextBox& Entry() const { return *entry_; }
  // The button of a key, or nullptr.
  CommandButton* Button(const std::string& key) const;

  void SetFocusToEntry();
  const automation::MemberTable& Members() const override;

 protected:
  void OnResize() override;

 private:
  void layout();
  std::shared_ptr<TextBox> entry_;
  std::vector<std::pair<std::string, std::shared_ptr<CommandButton>>> buttons_;
  std::vector<std::string> shown_;
  std::shared_ptr<ListBox> list_;
  bool dropped_ = false;
  // The height of the box alone while the list is open.
  float boxHeight_ = 0;
};

}  // namespace forms
