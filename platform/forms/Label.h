// The standard label: a caption that the user cannot edit.
#pragma once

#include "forms/Control.h"

namespace forms {

class Label : public Control {
 public:
  Label();
  const std::string& Caption() const { return l_.caption; }
  void setCaption(std::string v);
  // 0 left, 1 right, 2 centre.
  int16_t Alignment() const { return l_.alignment; }
  void setAlignment(int16_t v);
  // With AutoSize the label takes the size of its caption; with WordWrap as
  // well it keeps its width and takes the height of the caption wrapped at it.
  bool AutoSize() const { return l_.autoSize; }
  void setAutoSize(bool v);
  bool WordWrap() const { return l_.wordWrap; }
  void setWordWrap(bool v);
  // The width the label would take with text as its caption, the label left
  // as it is: with AutoSize and no WordWrap the text's, else its Width.
  float WidthFor(std::string_view text) const;
  // 0 transparent, 1 opaque.
  int16_t BackStyle() const { return l_.backStyle; }
  void setBackStyle(int16_t v);
  int16_t BorderStyle() const { return l_.borderStyle; }
  void setBorderStyle(int16_t v);

  void CopySettingsFrom(const Control& other) override;
  const automation::MemberTable& Members() const override;

 protected:
  void OnFontChanged() override;
  void AdjustSize(float& width, float& height) const override;

 private:
  void fit();
  struct State {
    std::string caption;
    int16_t alignment = 0;
    bool autoSize = false;
    bool wordWrap = false;
    int16_t backStyle = 1;
    int16_t borderStyle = 0;
  } l_;
};

}  // namespace forms
