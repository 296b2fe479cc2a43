/*
 * Builds points, segments and views in one call each, and tests two rectangles for overlap.
 */
#include "drawing/PlotboardBas.h"

namespace plotboard::PlotboardBas {

CPtPtr NewPt(int32_t x, int32_t y) { return MakePt(x, y); }

CSegPtr NewSeg(const CPt& pt1, const CPt& pt2) {
  auto seg = std::make_shared<CSeg>();
  pt1.CopyTo(*seg->Pt1());
  pt2.CopyTo(*seg->Pt2());
  return seg;
}

CViewPtr NewView(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY) {
  auto view = std::make_shared<CView>();
  view->Set(minX, minY, maxX, maxY);
  return view;
}

bool RectsOverlap(const RECT& r1, const RECT& r2) {
  // Top is the larger y, so the rectangles lie apart when one's bottom is above the other's top.
  if (r1.right < r2.left || r1.left > r2.right || r1.bottom > r2.top) return false;
  return r1.top >= r2.bottom;
}

}  // namespace plotboard::PlotboardBas
