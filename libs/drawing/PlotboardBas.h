// Small shared functions of the grid drawing control.
#pragma once

#include <cstdint>

#include "drawing/CSeg.h"
#include "drawing/CView.h"
#include "drawing/Plotboard.h"

namespace plotboard::PlotboardBas {

using plotboard::MaxLong;
using plotboard::MinLong;

// A new point (x, y, 0).
CPtPtr NewPt(int32_t x, int32_t y);
// A new segment whose ends are copies of the two points' x, y and Z.
CSegPtr NewSeg(const CPt& pt1, const CPt& pt2);
CViewPtr NewView(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY);
// Whether two world rectangles (Top the larger y) overlap; touching edges count.
bool RectsOverlap(const RECT& r1, const RECT& r2);

}  // namespace plotboard::PlotboardBas
