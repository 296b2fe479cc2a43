// The persister's small design-time control: it keeps one fixed size, and
// shows the component's picture at its top-left corner.
#pragma once

#include <string>

#include "automation/Dispatch.h"

namespace keepsack {

class ctlKeepsack : public automation::Dispatch {
 public:
  static constexpr float kWidth = 510;   // twips
  static constexpr float kHeight = 525;  // twips

  float Width() const { return width_; }
  // Runs the resize handler before it returns.
  void setWidth(float twips);
  float Height() const { return height_; }
  void setHeight(float twips);

  const automation::MemberTable& Members() const override;
  std::string ClassName() const override { return "ctlKeepsack"; }

 private:
  void UserControl_Resize();
  float width_ = kWidth;
  float height_ = kHeight;
};

}  // namespace keepsack
