// The plane geometry of a drawing entity.
#include "automation/Error.h"
#include "drawing/CDrwEntity.h"

namespace plotboard {

namespace {
// The extremes of the points, each starting from the first point, so that
// entities anywhere in the Long range get their true extremes; without
// points the minima are low and the maxima high.
using Extremes = PointExtremes;

Extremes ExtremesOf(const CPts& points, int32_t low, int32_t high) {
  Extremes e{low, low, high, high};
  // Lets the opening point replace the seeds whatever its size: with seeds 32000 and -32000, a
  // lone point at x = 50000 gives minX = maxX = 50000, where comparing alone would leave minX at
  // 32000.
  bool first = true;
  for (const auto& n : points) {
    const int32_t x = n.item->x(), y = n.item->y();
    if (first || x > e.maxX) e.maxX = x;
    if (first || y > e.maxY) e.maxY = y;
    if (first || x < e.minX) e.minX = x;
    if (first || y < e.minY) e.minY = y;
    first = false;
  }
  return e;
}

// The corner of the points towards right (larger x) or not, upper (larger y)
// or not; without points (+-32000, +-32000).
Extremes CornersOf(const CPts& points) { return ExtremesOf(points, 32000, -32000); }

CPtPtr Corner(const CPts& points, bool right, bool upper) {
  const Extremes e = CornersOf(points);
  return MakePt(right ? e.maxX : e.minX, upper ? e.maxY : e.minY);
}

// Whether the outline has three points off one line.
bool EnclosesArea(const std::vector<gdi::Point>& outline) {
  for (size_t i = 1; i < outline.size(); ++i) {
    if (outline[i] == outline[0]) continue;
    // Differences of 32-bit coordinates can need 33 bits, so their products can pass the 64-bit
    // range; the wider type keeps the comparison exact.
    const __int128 dx = int64_t(outline[i].x) - outline[0].x, dy = int64_t(outline[i].y) - outline[0].y;
    for (size_t j = i + 1; j < outline.size(); ++j) {
      const __int128 ex = int64_t(outline[j].x) - outline[0].x, ey = int64_t(outline[j].y) - outline[0].y;
      if (dx * ey != dy * ex) return true;
    }
    // The points before i equal the first one and those after it lie on the line through both, so
    // trying another i could not change the answer.
    return false;
  }
  return false;
}
}  // namespace

CPtPtr CDrwEntity::LowerLeft() const { return Corner(Points(), false, false); }
CPtPtr CDrwEntity::LowerRight() const { return Corner(Points(), true, false); }
CPtPtr CDrwEntity::UpperRight() const { return Corner(Points(), true, true); }
CPtPtr CDrwEntity::UpperLeft() const { return Corner(Points(), false, true); }

// Without points the corners are inverted, right at -32000 and left at 32000, so the difference is
// negative, not zero.
int32_t CDrwEntity::Width() const { return SubL(UpperRight()->x(), LowerLeft()->x()); }
int32_t CDrwEntity::Height() const { return SubL(UpperRight()->y(), LowerLeft()->y()); }

// The extremes are kept with the geometry revision they were worked out for and reused while
// GeometryHolds accepts it. The reference is to the member itself, so a later recalculation
// changes what a caller still holds. Types other than polygon and rectangle get all zeros, which
// puts their centre at (0, 0).
const PointExtremes& CDrwEntity::CentreExtremes() {
  if (GeometryHolds(centreRevision_)) return centre_;
  Extremes e{0, 0, 0, 0};
  // Without points a polygon's seeds meet in (0, 0), as the corners' do.
  if (type_ == dePolygon) e = ExtremesOf(*pts(), 10000, -10000);
  else if (type_ == deRectangle) e = CornersOf(Points());
  centre_ = e;
  centreRevision_ = GeometryRevision();
  return centre_;
}

gdi::Point CDrwEntity::Center() {
  const Extremes& e = CentreExtremes();
  // The integer halving drops the fraction towards zero: extremes -3 and 0 give -1.
  return {AddL(e.minX, e.maxX) / 2, AddL(e.minY, e.maxY) / 2};
}

CPtPtr CDrwEntity::CenterPt() {
  const gdi::Point c = Center();
  return MakePt(c.x, c.y);
}

std::vector<gdi::Point> CDrwEntity::Outline() {
  std::vector<gdi::Point> outline;
  outline.reserve(size_t(pts()->Count()));
  for (const auto& n : *pts_) outline.push_back(gdi::Point{n.item->x(), n.item->y()});
  return outline;
}

RECT CDrwEntity::BoundingRect() {
  if (GeometryHolds(boxRevision_)) return box_;
  const RECT r = BoxOfPoints();
  box_ = r;
  boxRevision_ = GeometryRevision();
  return r;
}

// The result is in top-below-bottom order by value: top takes the smallest y and bottom the
// largest, the reverse of the corner methods, where upper means larger y. With no points, or with
// a non-rectangle whose points all lie on one line, the rectangle is returned as constructed.
RECT CDrwEntity::BoxOfPoints() {
  RECT r;
  if (pts()->Count() == 0) return r;
  if (type_ != deRectangle) {
    // The extremes of the vertices: the region's own box walks every pixel
    // row, which a polygon millions of units tall would not survive.
    const auto outline = Outline();
    if (!EnclosesArea(outline)) return r;
    r = RECT{outline[0].x, outline[0].y, outline[0].x, outline[0].y};
    for (const auto& p : outline) {
      r.left = MinLong(r.left, p.x);
      r.right = MaxLong(r.right, p.x);
      r.top = MinLong(r.top, p.y);
      r.bottom = MaxLong(r.bottom, p.y);
    }
    return r;
  }
  // A rectangle is held as two opposite corners in either order, hence the sorting: (5, 1) and (2,
  // 7) give left 2, right 5, top 1, bottom 7.
  const CPt& a = pts_->PointAt(1);
  const CPt& b = pts_->PointAt(2);
  r.left = MinLong(a.x(), b.x());
  r.right = MaxLong(a.x(), b.x());
  r.top = MinLong(a.y(), b.y());
  r.bottom = MaxLong(a.y(), b.y());
  return r;
}

bool CDrwEntity::RectToPoly() {
  if (type_ != deRectangle) return true;
  const CPts& points = Points();
  // Both corners are copied out first, because setpts below replaces the list they are read from.
  CPt a, b;
  points.Item(1)->CopyTo(a);
  points.Item(2)->CopyTo(b);
  const int32_t L = MinLong(a.x(), b.x()), R = MaxLong(a.x(), b.x());
  const int32_t B = MinLong(a.y(), b.y()), T = MaxLong(a.y(), b.y());
  type_ = dePolygon;
  setpts(std::make_shared<CPts>());
  // The order of the two stored corners sets the winding, and the polygon starts on the left side
  // either way. From (5, 1) to (2, 7) it runs (2, 7), (5, 7), (5, 1), (2, 1); with the two swapped
  // it runs (2, 1), (5, 1), (5, 7), (2, 7).
  const bool clockwise = a.x() >= b.x();
  const int32_t corners[4][2] = {
      {L, clockwise ? T : B}, {R, clockwise ? T : B}, {R, clockwise ? B : T}, {L, clockwise ? B : T}};
  for (const auto& c : corners) pts_->Add(c[0], c[1]);
  return true;
}

CSegsPtr CDrwEntity::GetSegments() const {
  const CPts& points = Points();
  auto segs = std::make_shared<CSegs>();
  const int32_t n = points.Count();
  for (int32_t k = 1; k < n; ++k) segs->Add(points.Item(k), points.Item(k + 1), false, id_, 0, "");
  // Closes the ring: three points give 1-2, 2-3 and 3-1, and a single point gives one segment from
  // itself to itself.
  if (n > 0) segs->Add(points.Item(n), points.Item(1), false, id_, 0, "");
  return segs;
}

CPtPtr CDrwEntity::SegmentCrosses(CSeg& s) {
  float x = 0, y = 0;
  if (!SegmentCrossing(*s.Pt1(), *s.Pt2(), x, y)) return nullptr;
  return MakePt(ToLong(x), ToLong(y));
}

bool CDrwEntity::SegmentCrossing(const CPt& a, const CPt& b, float& x, float& y) {
  return SegmentCrossing(gdi::Point{a.x(), a.y()}, gdi::Point{b.x(), b.y()}, x, y);
}

// Reports the first edge found to cross, in the order tested, which need not be the crossing
// nearest to a.
bool CDrwEntity::SegmentCrossing(gdi::Point a, gdi::Point b, float& x, float& y) {
  auto crossing = [&](gdi::Point e1, gdi::Point e2) { return SegsCrossingXY(a, b, e1, e2, x, y); };
  if (type_ == dePolygon) {
    const CPts& points = *pts();
    const int32_t n = points.Count();
    auto at = [&](int32_t k) {
      const CPt& p = points.PointAt(k);
      return gdi::Point{p.x(), p.y()};
    };
    // Starts with the closing edge, so three points are tested as 3-1, 1-2, 2-3; without points
    // the loop does not run and the answer is false.
    for (int32_t k = 0; k < n; ++k)
      if (crossing(at(k == 0 ? n : k), at(k == 0 ? 1 : k + 1))) return true;
    return false;
  }
  // A rectangle's corners are its centre's extremes.
  const Extremes e = type_ == deRectangle ? CentreExtremes() : CornersOf(Points());
  const gdi::Point ul{e.minX, e.maxY}, ur{e.maxX, e.maxY}, ll{e.minX, e.minY}, lr{e.maxX, e.minY};
  // The short-circuit stops at the first hit, so a later edge cannot overwrite x and y.
  return crossing(ul, ur) || crossing(ul, ll) || crossing(ll, lr) || crossing(ur, lr);
}

void CDrwEntity::Translate(const CPt& distance) {
  const CPts& points = *pts();
  if (!Moveable()) return;
  // Shifts the point objects in place, so anyone sharing them sees the move. The distance must not
  // be one of these points, or it would change before the later ones are shifted.
  for (const auto& n : points) n.item->Offset(distance);
}

}  // namespace plotboard
