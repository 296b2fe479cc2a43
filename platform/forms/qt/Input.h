// What the mirrors share to turn Qt's geometry, keys and buttons into the
// model's: twips and pixels, the shift state and the mouse buttons.
#pragma once

#include <cmath>
#include <cstdint>

#include <Qt>

#include "forms/Forms.h"

namespace forms_qt {

inline int Px(float twips) { return int(std::lround(twips / forms::kTwipsPerPixel)); }
inline float Twips(double px) { return float(px * forms::kTwipsPerPixel); }

inline int16_t ShiftOf(Qt::KeyboardModifiers m) {
  int16_t s = 0;
  if (m & Qt::ShiftModifier) s |= forms::vbShiftMask;
  if (m & Qt::ControlModifier) s |= forms::vbCtrlMask;
  if (m & Qt::AltModifier) s |= forms::vbAltMask;
  return s;
}

inline int16_t ButtonOf(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return forms::vbLeftButton;
    case Qt::RightButton: return forms::vbRightButton;
    case Qt::MiddleButton: return forms::vbMiddleButton;
    default: return 0;
  }
}

inline int16_t ButtonsOf(Qt::MouseButtons b) {
  int16_t r = 0;
  if (b & Qt::LeftButton) r |= forms::vbLeftButton;
  if (b & Qt::RightButton) r |= forms::vbRightButton;
  if (b & Qt::MiddleButton) r |= forms::vbMiddleButton;
  return r;
}

}  // namespace forms_qt
