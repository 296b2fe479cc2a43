// A point marker: a square of about six pixels to each side of a world point.
#pragma once

#include "drawing/CPt.h"
#include "drawing/CgdiPrimitive.h"

namespace plotboard {

class CgdiPt : public CgdiPrimitive {
 public:
  // Also sets the wrapper's DrawStyle 0 and DrawMode 13, every time.
  void Init(gdi::DeviceContext* hdc, int32_t lMaxX, int32_t lMaxY, int32_t lMinX, int32_t lMinY,
            int32_t& hwnd) override;

  const CPtPtr& PtCoord() const { return ptCoord_; }
  void setPtCoord(CPtPtr p) { ptCoord_ = std::move(p); }

  // The square about PtCoord with a half side of (MaxX - MinX) * 6 \ Width
  // world units; "API Error" when the context refuses. Nothing without a
  // point, while not connected, or on a wrapper 0 pixels wide.
  void Draw();

 private:
  CPtPtr ptCoord_;
};

}  // namespace plotboard
