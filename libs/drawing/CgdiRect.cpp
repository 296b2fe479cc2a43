/*
 * Moves a rectangle, scales it and draws it; the caller's rect is replaced only after all four
 * values have been worked out without overflow.
 */
#include "drawing/CgdiRect.h"

#include "drawing/Plotboard.h"
#include "forms/Forms.h"

namespace plotboard {

void CgdiRect::Draw(RECT& rect, CPtPtr& moveDist) {
  if (!Connected()) return;
  if (!moveDist) moveDist = MakePt(0, 0);
  const int32_t dx = moveDist->x(), dy = moveDist->y();
  RECT r;
  // Left 10 moved by 5 at factor 5 becomes 75.
  r.left = Scaled(AddL(rect.left, dx));
  r.top = Scaled(AddL(rect.top, dy));
  r.right = Scaled(AddL(rect.right, dx));
  r.bottom = Scaled(AddL(rect.bottom, dy));
  rect = r;
  if (!wrapper_->hdc()->Rectangle(r.left, r.top, r.right, r.bottom))
    Notify("API Error drawing rectangle.", forms::vbOKOnly);
}

}  // namespace plotboard
