/*
 * Draws a line as a MoveToEx and LineTo pair; the method without arguments checks the stored
 * points and hands their coordinates to the other, which scales them.
 */
#include "drawing/CgdiLine.h"

#include "drawing/Plotboard.h"

namespace plotboard {

void CgdiLine::Draw() {
  if (!startPt_ || !endPt_ || !Connected()) return;
  const double factor = wrapper_->ScaleFactor();
  // The scaled z raises on overflow as the x and y's do.
  const CPt& a = *startPt_;
  const CPt& b = *endPt_;
  (void)ToLong(a.x() * factor), (void)ToLong(a.y() * factor), (void)ToLong(a.Z() * factor);
  (void)ToLong(b.x() * factor), (void)ToLong(b.y() * factor), (void)ToLong(b.Z() * factor);
  // Passed unscaled, because the other Draw applies the factor itself.
  Draw(gdi::Point{a.x(), a.y()}, gdi::Point{b.x(), b.y()});
}

void CgdiLine::Draw(gdi::Point from, gdi::Point to) {
  if (!Connected()) return;
  const double factor = wrapper_->ScaleFactor();
  const int32_t x1 = ToLong(from.x * factor), y1 = ToLong(from.y * factor);
  const int32_t x2 = ToLong(to.x * factor), y2 = ToLong(to.y * factor);
  // hdc() selects a pending pen first, so the latest properties apply.
  gdi::DeviceContext* dc = wrapper_->hdc();
  dc->MoveToEx(x1, y1);
  dc->LineTo(x2, y2);
}

}  // namespace plotboard
