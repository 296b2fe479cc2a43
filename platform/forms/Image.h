// The standard image control: shows a picture, stretched or at its size.
#pragma once

#include <memory>

#include "forms/Control.h"
#include "forms/Picture.h"

namespace forms {

class Image : public Control {
 public:
  Image();
  std::shared_ptr<forms::Picture> Picture() const { return i_.picture; }
  // Without Stretch the control takes the size of the picture.
  void setPicture(std::shared_ptr<forms::Picture> p);
  bool Stretch() const { return i_.stretch; }
  void setStretch(bool v);

  void CopySettingsFrom(const Control& other) override;
  const automation::MemberTable& Members() const override;

 private:
  void fit();
  struct State {
    std::shared_ptr<forms::Picture> picture;
    bool stretch = false;
  } i_;
};

}  // namespace forms
