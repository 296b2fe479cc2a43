// The standard picture box: a container that shows a picture and raises
// Resize and Paint.
#pragma once

#include <memory>

#include "forms/Control.h"
#include "forms/Picture.h"

namespace forms {

class PictureBox : public Control {
 public:
  PictureBox();
  std::shared_ptr<forms::Picture> Picture() const { return p_.picture; }
  void setPicture(std::shared_ptr<forms::Picture> p);
  // 0 none, 1 fixed single (two pixels on each side).
  int16_t BorderStyle() const { return p_.borderStyle; }
  void setBorderStyle(int16_t v);
  // With AutoSize the box takes the size of its picture.
  bool AutoSize() const { return p_.autoSize; }
  void setAutoSize(bool v);
  int32_t ClientWidthPixels() const override;
  int32_t ClientHeightPixels() const override;
  float ScaleWidth() const { return float(ClientWidthPixels() * kTwipsPerPixel); }
  float ScaleHeight() const { return float(ClientHeightPixels() * kTwipsPerPixel); }
  void Cls() { Refresh(); }
  void Refresh() override;
  automation::Event<> Paint;

  void CopySettingsFrom(const Control& other) override;
  const automation::MemberTable& Members() const override;

 private:
  void fit();
  struct State {
    std::shared_ptr<forms::Picture> picture;
    int16_t borderStyle = 1;
    bool autoSize = false;
  } p_;
};

}  // namespace forms
