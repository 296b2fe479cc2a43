/*
 * Connects a primitive to a wrapper, made here by Init or shared through sethdc, and scales world
 * values by that wrapper's factor.
 */
#include "drawing/CgdiPrimitive.h"

#include "drawing/Plotboard.h"

namespace plotboard {

void CgdiPrimitive::Init(gdi::DeviceContext* hdc, int32_t lMaxX, int32_t lMaxY, int32_t lMinX, int32_t lMinY,
                         int32_t& hwnd) {
  if (!wrapper_) {
    wrapper_ = std::make_shared<ChDC>();
    wrapper_->InitDC(hdc, lMinX, lMaxX, lMinY, lMaxY, hwnd);
  }
  initialised_ = true;
}

void CgdiPrimitive::sethdc(ChDCPtr wrapper) {
  wrapper_ = std::move(wrapper);
  initialised_ = wrapper_ != nullptr;
}

// Uses wrapper_ unchecked, so callers test Connected() first.
int32_t CgdiPrimitive::Scaled(int32_t v) const { return ToLong(double(v) * wrapper_->ScaleFactor()); }

}  // namespace plotboard
