// A straight line between two world points.
#pragma once

#include "drawing/CPt.h"
#include "drawing/CgdiPrimitive.h"

namespace plotboard {

class CgdiLine : public CgdiPrimitive {
 public:
  const CPtPtr& StartPt() const { return startPt_; }
  void setStartPt(CPtPtr p) { startPt_ = std::move(p); }
  const CPtPtr& EndPt() const { return endPt_; }
  void setEndPt(CPtPtr p) { endPt_ = std::move(p); }

  // Draws from StartPt to EndPt with the wrapper's pen, scaled copies of
  // both (the points stay); the pen's width is left as it is, so further
  // lines come out as wide. Nothing without both points or while not
  // connected.
  void Draw();
  // Draws from one world point to another in the same way, without the
  // line's own points.
  void Draw(gdi::Point from, gdi::Point to);

 private:
  CPtPtr startPt_, endPt_;
};

}  // namespace plotboard
