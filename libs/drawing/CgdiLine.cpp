#include "drawing/CgdiLine.h"

namespace plotboard {

void CgdiLine::Draw() {
  if (!startPt_ || !endPt_ || !Connected()) return;
  const double factor = wrapper_->ScaleFactor();
  const CPtPtr p1 = startPt_->ScaledCopy(factor);
  const CPtPtr p2 = endPt_->ScaledCopy(factor);
  wrapper_->hdc()->MoveToEx(p1->x(), p1->y());
  wrapper_->hdc()->LineTo(p2->x(), p2->y());
}

}  // namespace plotboard
