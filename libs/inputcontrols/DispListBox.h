// A list of lines the user can read and scroll but not choose from: a list
// box that never keeps a selection, with a horizontal scroll range as wide
// as its widest line.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "forms/ListBox.h"
#include "forms/UserControl.h"

namespace pagewell {

class DispListBox : public forms::UserControl {
 public:
  DispListBox();

  bool IsEmpty() const { return lstMainBox_->ListCount() == 0; }
  void Clear();
  void AddOption(const std::string& strNewLine);
  int16_t NumLines() const { return int16_t(lstMainBox_->ListCount()); }

  forms::ListBox& lstMainBox() const { return *lstMainBox_; }
  // The horizontal extent last given to the list box, in pixels.
  int32_t Extent() const { return mExtent; }

  const automation::MemberTable& Members() const override;
  std::string ClassName() const override { return "DispListBox"; }

 protected:
  void UserControl_Resize() override;

 private:
  struct ClientRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
  };
  void ReadClientRect();
  void RemoveSelection();
  std::shared_ptr<forms::ListBox> lstMainBox_;
  ClientRect mClientRect;
  int32_t mExtent = 0;
};

}  // namespace pagewell
