/*
 * Scales centre and radius first, then builds the bounding square that Ellipse takes: a scaled x
 * of 100 and radius of 20 give left 80 and right 120.
 */
#include "drawing/CgdiCircle.h"

#include "drawing/Plotboard.h"
#include "forms/Forms.h"

namespace plotboard {

void CgdiCircle::Draw(int32_t& x, int32_t& y, int32_t& radius) {
  if (!Connected()) return;
  x = Scaled(x);
  y = Scaled(y);
  radius = Scaled(radius);
  const int32_t left = SubL(x, radius), top = SubL(y, radius);
  const int32_t right = AddL(x, radius), bottom = AddL(y, radius);
  if (!wrapper_->hdc()->Ellipse(left, top, right, bottom)) Notify("API Error drawing circle.", forms::vbOKOnly);
}

}  // namespace plotboard
