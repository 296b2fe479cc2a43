#include "gdi/Region.h"

#include <algorithm>
#include <limits>

namespace gdi {

namespace {
// The largest whole c with c * d <= n, for d > 0.
int64_t FloorDiv(int64_t n, int64_t d) { return n >= 0 ? n / d : -((-n + d - 1) / d); }
int64_t CeilDiv(int64_t n, int64_t d) { return -FloorDiv(-n, d); }
}  // namespace

std::optional<Region> Region::CreatePolygonRgn(const std::vector<Point>& points, int32_t fillMode) {
  if (points.size() < 2 || (fillMode != ALTERNATE && fillMode != WINDING)) return std::nullopt;
  return Region(points, fillMode);
}

void Region::crossings(int32_t y, std::vector<std::pair<int64_t, int>>& out) const {
  out.clear();
  const size_t n = points_.size();
  for (size_t i = 0; i < n; ++i) {
    Point a = points_[i], b = points_[(i + 1) % n];
    int dir = 1;
    if (a.y > b.y) {
      std::swap(a, b);
      dir = -1;
    }
    // The centre row y + 0.5 never meets a vertex: an edge crosses it when
    // a.y <= y < b.y.
    if (!(a.y <= y && y < b.y)) continue;
    // Crossing at cx = a.x + (y + 0.5 - a.y) * dx / dy; column c lies right
    // of it when 2c + 1 > 2cx, that is c > n / (2 dy) with
    // n = (2 (y - a.y) + 1) dx + 2 a.x dy - dy. A centre exactly on the edge
    // goes the way the raster fills it, as if the row lay a little higher:
    // right of an edge that runs down to the right, left of one that runs
    // down to the left.
    const int64_t dx = int64_t(b.x) - a.x, dy = int64_t(b.y) - a.y;
    const int64_t n = (2 * (int64_t(y) - a.y) + 1) * dx + 2 * int64_t(a.x) * dy - dy;
    out.emplace_back(dx > 0 ? CeilDiv(n, 2 * dy) : FloorDiv(n, 2 * dy) + 1, dir);
  }
}

bool Region::PtInRegion(int32_t x, int32_t y) const {
  std::vector<std::pair<int64_t, int>> cross;
  crossings(y, cross);
  // The centre is inside when the crossings at or left of it say so: a
  // crossing at column c covers c and the columns after it.
  int count = 0, winding = 0;
  for (const auto& [column, dir] : cross)
    if (column <= x) ++count, winding += dir;
  return mode_ == ALTERNATE ? (count % 2) == 1 : winding != 0;
}

Rect Region::GetRgnBox() const {
  int32_t top = std::numeric_limits<int32_t>::max(), bottom = std::numeric_limits<int32_t>::min();
  for (const Point& p : points_) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  int64_t left = std::numeric_limits<int64_t>::max(), right = std::numeric_limits<int64_t>::min();
  int32_t first = 0, last = -1;
  bool any = false;
  std::vector<std::pair<int64_t, int>> cross;
  for (int32_t y = top; y < bottom; ++y) {
    crossings(y, cross);
    std::sort(cross.begin(), cross.end());
    // Walk the row's crossings from the left: between two of them the
    // columns are all inside or all outside.
    int count = 0, winding = 0;
    for (size_t i = 0; i + 1 < cross.size(); ++i) {
      ++count, winding += cross[i].second;
      const bool inside = mode_ == ALTERNATE ? (count % 2) == 1 : winding != 0;
      const int64_t from = cross[i].first, to = cross[i + 1].first;  // columns from..to-1
      if (!inside || to <= from) continue;
      left = std::min(left, from), right = std::max(right, to);
      if (!any) first = y;
      last = y;
      any = true;
    }
  }
  if (!any) return {};
  return Rect{int32_t(left), first, int32_t(right), last + 1};
}

bool PtInRect(const Rect& rect, int32_t x, int32_t y) {
  return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

}  // namespace gdi
