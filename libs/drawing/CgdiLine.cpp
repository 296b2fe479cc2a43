#include "drawing/CgdiLine.h"

#include "drawing/Plotboard.h"

namespace plotboard {

void CgdiLine::Draw() {
  if (!startPt_ || !endPt_ || !Connected()) return;
  const double factor = wrapper_->ScaleFactor();
  // The scaled points, z included (its overflow raises as the x and y's do).
  const CPt& a = *startPt_;
  const CPt& b = *endPt_;
  const int32_t x1 = ToLong(a.x() * factor), y1 = ToLong(a.y() * factor);
  (void)ToLong(a.Z() * factor);
  const int32_t x2 = ToLong(b.x() * factor), y2 = ToLong(b.y() * factor);
  (void)ToLong(b.Z() * factor);
  gdi::DeviceContext* dc = wrapper_->hdc();
  dc->MoveToEx(x1, y1);
  dc->LineTo(x2, y2);
}

}  // namespace plotboard
