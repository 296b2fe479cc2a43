// The input control of a command button: the caption is a rich label
// centred on the button; a push marks the button clicked and raises
// ButtonPushed with the actions of the pushed state.
#pragma once

#include <memory>
#include <string>

#include "automation/Event.h"
#include "forms/CommandButton.h"
#include "inputcontrols/TruthOptions.h"

namespace pagewell {

class Command : public TruthOptions {
 public:
  Command();

  int16_t CtlID() const override { return int16_t(ControlID::CommandButton); }
  void setForeColor(forms::OleColor v) { forms::UserControl::setForeColor(v); }
  void setBackColor(forms::OleColor v);
  std::string Caption() const;
  void setCaption(const std::string& s);
  bool Show() const { return true; }

  void SetSelectionOption(bool vblnClicked);
  std::string GetSelectedOption() const { return mblnClicked ? "True" : "False"; }
  std::string GetSelectedAction() const;
  void Clear();
  void SetClicked();
  void AddCaption(const std::string& s) { setCaption(s); }
  void Paint();
  // The layout; the resize event runs it too.
  void UserControl_Resize() override;
  void SetCaption(const std::string& s) { setCaption(s); }

  // Raised by a push with the actions of the pushed state.
  automation::Event<std::string&> ButtonPushed;

  forms::CommandButton& Button() const { return *cmd_; }
  glowtag::UGlowtag& CaptionLabel() const { return *ugtCaption_; }

  const automation::MemberTable& Members() const override;

 protected:
  forms::Control& Element() const override { return *cmd_; }
  void UserControl_Initialize() override;
  void UserControl_Click() override;
  void UserControl_ReadProperties(forms::PropertyBag& bag) override;
  void UserControl_WriteProperties(forms::PropertyBag& bag) override;

 private:
  void Command_Click() { Push(); }
  // Raises ButtonPushed with the pushed state's actions.
  void Push();
  void ugtCaption_MouseDown(int16_t button);
  void ugtCaption_MouseMove(int16_t button, float x, float y);
  void ugtCaption_MouseUp();
  std::shared_ptr<forms::CommandButton> cmd_;
  std::shared_ptr<glowtag::UGlowtag> ugtCaption_;
  bool mblnClicked = false;
  bool mblnPressed = false;
  // The caption's release pushed: the click that the same release gives
  // the control's own surface (the caption lies on it) is no second push.
  bool mblnCaptionPushed = false;
};

}  // namespace pagewell
