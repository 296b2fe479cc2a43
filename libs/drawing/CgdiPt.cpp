/*
 * Draws a point as a small square whose world size follows from the wrapper's pixel width, so that
 * it looks about equally large at different zooms.
 */
#include "drawing/CgdiPt.h"

#include "drawing/Plotboard.h"
#include "forms/Forms.h"

namespace plotboard {

namespace {
constexpr int32_t kMarkerPixels = 6;
}  // namespace

void CgdiPt::Init(gdi::DeviceContext* hdc, int32_t lMaxX, int32_t lMaxY, int32_t lMinX, int32_t lMinY, int32_t& hwnd) {
  CgdiPrimitive::Init(hdc, lMaxX, lMaxY, lMinX, lMinY, hwnd);
  // Has to follow the base Init, which makes the wrapper when there is none.
  wrapper_->setDrawStyle(gdi::PS_SOLID);
  wrapper_->setDrawMode(gdi::R2_COPYPEN);
}

void CgdiPt::Draw() {
  if (!ptCoord_ || !Connected()) return;
  const int32_t width = wrapper_->Width();
  if (width == 0) return;  // no pixels to size the marker by
  // At factor 1, a range of 1000 on 500 pixels gives 1000 * 6 / 500 = 12 units.
  const int16_t h = ToInteger(MulL(SubL(wrapper_->MaxX(), wrapper_->MinX()), kMarkerPixels) / width);
  const int32_t x = ptCoord_->x(), y = ptCoord_->y();
  const int32_t left = Scaled(SubL(x, h)), top = Scaled(SubL(y, h));
  const int32_t right = Scaled(AddL(x, h)), bottom = Scaled(AddL(y, h));
  if (!wrapper_->hdc()->Rectangle(left, top, right, bottom)) Notify("API Error", forms::vbOKOnly);
}

}  // namespace plotboard
