// The persister's small design-time control: it keeps one fixed size, and
// shows the component's picture at its top-left corner.
#pragma once

#include <string>

#include "forms/UserControl.h"

namespace keepsack {

class ctlKeepsack : public forms::UserControl {
 public:
  static constexpr float kWidth = 510;   // twips
  static constexpr float kHeight = 525;  // twips

  ctlKeepsack();

 protected:
  void UserControl_InitProperties() override;
  void UserControl_Resize() override;
  void UserControl_Paint() override;
};

}  // namespace keepsack
