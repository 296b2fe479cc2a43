// A rectangle in world units, moved by a distance.
#pragma once

#include "drawing/CPt.h"
#include "drawing/CSeg.h"
#include "drawing/CgdiPrimitive.h"

namespace plotboard {

class CgdiRect : public CgdiPrimitive {
 public:
  // Moves rect by moveDist (a new point (0, 0) when there is none, left in
  // the caller's variable), scales it in place and draws it; "API Error
  // drawing rectangle." when the context refuses. Nothing while not
  // connected.
  void Draw(RECT& rect, CPtPtr& moveDist);
};

}  // namespace plotboard
