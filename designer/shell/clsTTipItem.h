// One tool of a tooltip manager: the control and the look of its tip.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "automation/Dispatch.h"

namespace designer {

class clsTTipItem {
 public:
  // The tool's identifier in the tooltip window: the control's window
  // handle, or for a control without a window one from a counter that
  // never gives a number twice (and never a window handle's).
  int32_t ID = 0;
  // The registered control, not held alive.
  std::weak_ptr<automation::Dispatch> ObjPtr;
  uint32_t BackColor = 0;  // RGB
  uint32_t ForeColor = 0;  // RGB
  bool Baloon = false;     // a balloon, else a rectangle with a border
  std::string Title;       // blank: no title and no icon
  int32_t Icon = 0;        // 0 none, 1 information, 2 warning, 3 error
  int16_t ShowMode = 0;    // the opening animation of a rectangular tip
  int32_t Margin = 0;      // pixels on all four sides
  int16_t Alignment = 0;   // text-drawing flags added to the tip's text
  int32_t Width = 0;       // wrap width in pixels; below 1 none
};

}  // namespace designer
