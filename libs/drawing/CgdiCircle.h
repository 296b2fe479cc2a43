// A circle about a centre, in world units.
#pragma once

#include "drawing/CgdiPrimitive.h"

namespace plotboard {

class CgdiCircle : public CgdiPrimitive {
 public:
  // Scales x, y and radius in place (the caller's variables get the scaled
  // values) and draws the circle; "API Error drawing circle." when the
  // context refuses. Nothing while not connected.
  void Draw(int32_t& x, int32_t& y, int32_t& radius);
};

}  // namespace plotboard
