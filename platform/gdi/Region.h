// Polygon regions: the pixels a polygon covers, as the platform fills it.
// A pixel (x, y) lies in the region when its centre (x + 0.5, y + 0.5) does
// (so a square's left and top pixels are in, its right and bottom ones out;
// a centre on a sloped edge goes as the raster fills it); the alternate rule counts the polygon's edges left of the centre (odd is
// inside), the winding rule their directions (not 0 is inside). Pure code,
// any number of points.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "gdi/Types.h"

namespace gdi {

enum PolyFillMode : int32_t { ALTERNATE = 1, WINDING = 2 };

class Region {
 public:
  // The region of the polygon through the points (closed from the last to
  // the first); none for fewer than two points or a mode other than 1 or 2.
  static std::optional<Region> CreatePolygonRgn(const std::vector<Point>& points, int32_t fillMode);
  bool PtInRegion(int32_t x, int32_t y) const;
  // The smallest rectangle holding every pixel of the region (right and
  // bottom outside); all 0 for a region without pixels.
  Rect GetRgnBox() const;

 private:
  Region(std::vector<Point> points, int32_t mode) : points_(std::move(points)), mode_(mode) {}
  // The edges' crossings of the row of pixel centres y + 0.5, in the order
  // of the edges: each as the pixel column of the first centre right of the
  // crossing, and the edge's direction (+1 down, -1 up).
  void crossings(int32_t y, std::vector<std::pair<int64_t, int>>& out) const;
  std::vector<Point> points_;
  int32_t mode_;
};

// Whether a point lies in a rectangle: left and top inside, right and bottom
// outside; a rectangle without area holds nothing.
bool PtInRect(const Rect& rect, int32_t x, int32_t y);

}  // namespace gdi
