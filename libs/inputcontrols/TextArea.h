// The input control of free text over several lines: the caption in a rich
// label over the top edge of a frame that holds a multi-line text field.
// Every action given belongs to the answer, whatever the text.
#pragma once

#include <memory>
#include <string>

#include "forms/Frame.h"
#include "forms/TextBox.h"
#include "inputcontrols/InputControl.h"

namespace pagewell {

class TextArea : public InputControl {
 public:
  TextArea();

  int16_t CtlID() const override { return int16_t(ControlID::TextArea); }
  std::string Caption() const { return ugtCaption_->Text(); }
  void setCaption(const std::string& s);
  int16_t CaptionWidth() const { return 0; }
  void setCaptionWidth(int16_t) {}
  int16_t FieldWidth() const { return 0; }
  void setFieldWidth(int16_t) {}
  std::string Text() const { return TextBox_->Text(); }
  void setText(const std::string& v) { TextBox_->setText(v); }
  int32_t Bottom() const { return BottomOf(*TextBox_); }
  int32_t Right() const { return RightOf(*TextBox_); }
  std::string Value() const { return TextBox_->Text(); }
  void setValue(const std::string& v);
  std::string Action() const { return mstrAction; }
  void setAction(const std::string& v) { Append(mstrAction, v); }
  void setForeColor(forms::OleColor v);
  void setBackColor(forms::OleColor v);
  bool Show() const { return true; }

  void SetCaption(const std::string& s) { setCaption(s); }
  void Clear();
  void AddOption(const std::string&) {}
  void AddAction(const std::string& vData);
  void AddCaption(const std::string& s) { setCaption(s); }
  void SetSelectedOption(const std::string& vData) { TextBox_->setText(vData); }
  std::string GetSelectedOption() const { return TextBox_->Text(); }
  std::string GetSelectedAction() const { return mstrAction; }

  forms::Frame& FrameBox() const { return *frame_; }
  forms::TextBox& Field() const { return *TextBox_; }
  glowtag::UGlowtag& CaptionLabel() const { return *ugtCaption_; }

  PAGEWELL_KIND_HANDLERS

 private:
  void Paint();
  std::shared_ptr<glowtag::UGlowtag> ugtCaption_;
  std::shared_ptr<forms::Frame> frame_;
  std::shared_ptr<forms::TextBox> TextBox_;
};

}  // namespace pagewell
