/*
 * Does the plane geometry of a segment between two shared point objects. Ends are read through
 * Pt1() and Pt2(), which create a missing point, so even a query may change the object. Crossings
 * are found in two ways: SegsCrossing solves for a parameter from 0 to 1 along each segment with
 * integer products, while SegsIntersection works from slopes, rounds to whole units and confirms
 * the result with HitTest on both segments. HitTest leaves its answer in the shared PtHit point.
 * Draw needs an owner set first.
 */
#include "drawing/CSeg.h"

#include <cmath>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "gdi/Region.h"

namespace plotboard {

namespace {
// Returns the field itself rather than a copy, so the reference follows a later setPt1, setPt2 or
// setPtHit.
const CPtPtr& Lazy(CPtPtr& p) {
  if (!p) p = std::make_shared<CPt>();
  return p;
}

// Widened to 64 bits so that ends far apart cannot overflow. Ends 3 apart in x count as vertical
// and 4 apart do not, the same limit at which GetSlope raises.
bool NearlyVertical(int32_t xa, int32_t xb) { return std::abs(int64_t(xa) - xb) < 4; }

CPtPtr ReadPoint(keepsack::CKeepsack& bag, const char* key) {
  automation::Variant v = bag.ReadProperty(key);
  if (!v.IsObject()) automation::Raise(automation::errTypeMismatch);
  // Nothing is accepted and leaves the field empty; Lazy fills it on the next read.
  if (v.IsNothing()) return nullptr;
  auto p = std::dynamic_pointer_cast<CPt>(v.Object());
  if (!p) automation::Raise(automation::errTypeMismatch);
  return p;
}
}  // namespace

namespace {
// The crossing of a1-a2 with b1-b2 and the parameters along each.
template <class W, class P>
bool CrossingIn(const P& a1, const P& a2, const P& b1, const P& b2, float& x, float& y, float& sf, float& tf) {
  // Held as W so that the products below are formed in that width. For (0,0)-(10,0) against
  // (5,-5)-(5,5), den is -100, t and s both come to 0.5 and the crossing is (5, 0).
  const W ax = SubL(a2.x(), a1.x()), ay = SubL(a2.y(), a1.y());
  const W bx = SubL(b2.x(), b1.x()), by = SubL(b2.y(), b1.y());
  const W den = ay * bx - ax * by;
  if (den == 0) return false;
  const double dden = double(den);
  const double t = double(ay * a1.x() - ax * a1.y() - ay * b1.x() + ax * b1.y()) / dden;
  // Tested after narrowing to float, so a parameter a hair over 1 that rounds to 1 still counts as
  // touching the end.
  tf = float(t);
  if (tf < 0 || tf > 1) return false;
  const double s = double(by * a1.x() - bx * a1.y() - by * b1.x() + bx * b1.y()) / dden;
  sf = float(s);
  if (sf < 0 || sf > 1) return false;
  x = sf * float(ax) + float(a1.x());
  y = sf * float(ay) + float(a1.y());
  return true;
}

// In 64 bits while every coordinate lies within 2^29 (the sums of products
// stay under 2^62), else in 128.
template <class P>
bool Crossing(const P& a1, const P& a2, const P& b1, const P& b2, float& x, float& y, float& sf, float& tf) {
  constexpr int32_t kSmall = 1 << 29;
  auto small = [](const P& p) { return p.x() > -kSmall && p.x() < kSmall && p.y() > -kSmall && p.y() < kSmall; };
  if (small(a1) && small(a2) && small(b1) && small(b2)) return CrossingIn<int64_t>(a1, a2, b1, b2, x, y, sf, tf);
  return CrossingIn<__int128>(a1, a2, b1, b2, x, y, sf, tf);
}

struct XY {
  gdi::Point p;
  int32_t x() const { return p.x; }
  int32_t y() const { return p.y; }
};
}  // namespace

bool CSeg::SegsCrossing(const CPt& a1, const CPt& a2, const CPt& b1, const CPt& b2, float& x, float& y, float* z1,
                        float* z2) const {
  float sf = 0, tf = 0;
  if (!Crossing(a1, a2, b1, b2, x, y, sf, tf)) return false;
  // Each Z uses its own segment's parameter, so z1 and z2 may differ at one crossing; ends at 0
  // and 10 with sf 0.5 give 5.
  if (z1) *z1 = sf * float(SubL(a2.Z(), a1.Z())) + float(a1.Z());
  if (z2) *z2 = tf * float(SubL(b2.Z(), b1.Z())) + float(b1.Z());
  return true;
}

bool SegsCrossingXY(gdi::Point a1, gdi::Point a2, gdi::Point b1, gdi::Point b2, float& x, float& y) {
  float sf = 0, tf = 0;
  return Crossing(XY{a1}, XY{a2}, XY{b1}, XY{b2}, x, y, sf, tf);
}

bool CSeg::Exterior() {
  // Stored as well as returned, because WriteProperties saves the field without working it out
  // again.
  exterior_ = id2_ == 0;
  return exterior_;
}

const CPtPtr& CSeg::PtHit() { return Lazy(ptHit_); }
const CPtPtr& CSeg::Pt2() { return Lazy(pt2_); }
const CPtPtr& CSeg::Pt1() { return Lazy(pt1_); }

void CSeg::Draw(int32_t& drawWidth, int32_t& drawMode) {
  if (drawWidth == 0) drawWidth = 15;
  if (drawMode == 0) drawMode = 7;
  const int32_t x1 = Pt1()->x(), y1 = Pt1()->y(), x2 = Pt2()->x(), y2 = Pt2()->y();
  owner_.control().DrawLine(x1, y1, x2, y2, drawWidth, drawMode);
}

void CSeg::Draw() {
  int32_t width = 0, mode = 0;
  Draw(width, mode);
}

// Z takes no part: segments that differ in Z alone are the same.
bool CSeg::SameAs(CSeg& o) {
  const int32_t ox1 = o.Pt1()->x(), oy1 = o.Pt1()->y(), ox2 = o.Pt2()->x(), oy2 = o.Pt2()->y();
  const int32_t x1 = Pt1()->x(), y1 = Pt1()->y(), x2 = Pt2()->x(), y2 = Pt2()->y();
  return (ox1 == x1 && oy1 == y1 && ox2 == x2 && oy2 == y2) || (ox1 == x2 && oy1 == y2 && ox2 == x1 && oy2 == y1);
}

RECT CSeg::GetBoundingRect(double t) {
  const int32_t x1 = Pt1()->x(), y1 = Pt1()->y(), x2 = Pt2()->x(), y2 = Pt2()->y();
  RECT r;
  // Worked in doubles, then rounded: x ends 4 and 10 with t 2.5 give 1.5 and 12.5, stored as 2 and
  // 12.
  r.left = ToLong(double(MinLong(x1, x2)) - t);
  r.right = ToLong(double(MaxLong(x1, x2)) + t);
  r.top = ToLong(double(MinLong(y1, y2)) - t);
  r.bottom = ToLong(double(MaxLong(y1, y2)) + t);
  return r;
}

bool CSeg::HitTest(const CPt& point, double t) {
  // Copied before PtHit is changed, so point may be the PtHit object itself.
  const int32_t px = point.x(), py = point.y();
  const RECT r = GetBoundingRect(t);
  if (!gdi::PtInRect(r, px, py)) return false;
  const int32_t x1 = Pt1()->x(), y1 = Pt1()->y(), x2 = Pt2()->x(), y2 = Pt2()->y();
  auto& hit = PtHit();
  if (x1 == x2) {
    // The hit keeps the tested y, so it can lie up to t past an end.
    hit->setx(x1);
    hit->sety(py);
    return r.top <= py && py <= r.bottom;
  }
  // Must come before the steep case, which divides by y2 - y1.
  if (y1 == y2) {
    hit->setx(px);
    hit->sety(y1);
    return r.left <= px && px <= r.right;
  }
  if (NearlyVertical(x1, x2)) {
    // Too steep for a slope: the horizontal distance to the line.
    const double xL = double(SubL(x2, x1)) / double(SubL(y2, y1)) * double(SubL(py, y1)) + x1;
    // For (0,0)-(2,100) and the point (3,50), xL is 1 and the distance 2, a hit when t is 3.
    hit->setx(ToLong(xL));
    hit->sety(py);
    return std::fabs(xL - px) <= t;
  }
  const float m = GetSlope();
  const float yL = float(double(m) * SubL(px, x1) + y1);
  hit->setx(px);
  hit->sety(ToLong(yL));
  // The distance is taken from the unrounded yL, and PtHit has been set even when this is a miss.
  return std::fabs(double(yL) - py) <= t;
}

float CSeg::GetSlope() {
  const int32_t dx = SubL(Pt2()->x(), Pt1()->x());
  // Widened because abs of the lowest 32-bit value would overflow.
  if (std::abs(int64_t(dx)) < 4)
    automation::Raise(automation::errDivisionByZero, "GetSlope", "Undefined slope: vertical line");
  return float(double(SubL(Pt2()->y(), Pt1()->y())) / dx);
}

float CSeg::GetYIntercept() {
  const double m = GetSlope();
  return float(double(Pt1()->y()) - m * Pt1()->x());
}

float CSeg::GetDeltaX() { return float(SubL(Pt2()->x(), Pt1()->x())); }
float CSeg::GetDeltaY() { return float(SubL(Pt2()->y(), Pt1()->y())); }

CPtPtr CSeg::SegsIntersection(CSeg& o) {
  const int32_t x1 = Pt1()->x(), y1 = Pt1()->y(), x2 = Pt2()->x(), y2 = Pt2()->y();
  const int32_t ox1 = o.Pt1()->x(), oy1 = o.Pt1()->y(), ox2 = o.Pt2()->x(), oy2 = o.Pt2()->y();
  // Segments whose x ranges do not overlap are dismissed before any slope is needed.
  if (MaxLong(x1, x2) < MinLong(ox1, ox2) || MinLong(x1, x2) > MaxLong(ox1, ox2)) return nullptr;
  auto p = std::make_shared<CPt>();
  bool sloped = true;
  float m1 = 0, m2 = 0;
  // A raise from either slope selects the vertical handling below.
  try {
    m1 = GetSlope();
    m2 = o.GetSlope();
  } catch (const automation::Error&) {
    sloped = false;
  }
  if (sloped) {
    if (m1 == m2) return nullptr;
    if (m1 == 0) {
      // y is set first because the next line reads it back. The other slope is not 0 here, so oy2
      // - oy1 cannot be 0.
      p->sety(y1);
      p->setx(ToLong(double(SubL(ox2, ox1)) / SubL(oy2, oy1) * SubL(p->y(), oy1) + ox1));
    } else if (m2 == 0) {
      p->sety(oy1);
      p->setx(ToLong(double(SubL(x2, x1)) / SubL(y2, y1) * SubL(p->y(), y1) + x1));
    } else {
      const double d1 = m1, d2 = m2;
      // Solves y = m * x + b for both lines: (0,0)-(10,10) and (0,10)-(10,0) have slopes 1 and -1
      // and meet at (5, 5).
      p->setx(ToLong((d1 * x1 - y1 - d2 * ox1 + oy1) / (d1 - d2)));
      p->sety(ToLong(((y1 - d1 * x1) * d2 - (oy1 - d2 * ox1) * d1) / (d2 - d1)));
    }
  } else {
    const bool thisVertical = NearlyVertical(x1, x2), otherVertical = NearlyVertical(ox1, ox2);
    if (thisVertical && otherVertical) return nullptr;
    if (thisVertical) {
      p->setx(x1);
      p->sety(ToLong(double(o.GetSlope()) * SubL(p->x(), ox1) + oy1));
    } else if (otherVertical) {
      p->setx(ox1);
      p->sety(ToLong(double(GetSlope()) * SubL(p->x(), x1) + y1));
    } else {
      automation::Raise(automation::errCantPerform, "SegsIntersection", "Can't perform requested operation.");
    }
  }
  // The lines were solved as endless, so each segment must still reach the point. Both tests run
  // before the decision, so a miss on one does not keep the other from updating its PtHit.
  const bool onOther = o.HitTest(*p, 3);
  const bool onThis = HitTest(*p, 1);
  return onOther && onThis ? p : nullptr;
}

void CSeg::WriteProperties(keepsack::CKeepsack& bag) {
  // Saved through the accessors, so an empty point is written as a new one. The defaults here
  // match those in ReadProperties; keep the two in step.
  bag.WriteProperty("Pt1", automation::Variant(automation::ObjectPtr(Pt1())));
  bag.WriteProperty("Pt2", automation::Variant(automation::ObjectPtr(Pt2())));
  bag.WriteProperty("Selected", selected_, false);
  bag.WriteProperty("ID1", id1_, int32_t(0));
  bag.WriteProperty("ID2", id2_, int32_t(0));
  bag.WriteProperty("Exterior", exterior_, true);
  bag.WriteProperty("PtHit", automation::Variant(automation::ObjectPtr(PtHit())));
}

void CSeg::ReadProperties(keepsack::CKeepsack& bag) {
  pt1_ = ReadPoint(bag, "Pt1");
  pt2_ = ReadPoint(bag, "Pt2");
  selected_ = automation::CBool(bag.ReadProperty("Selected", false));
  id1_ = automation::CLng(bag.ReadProperty("ID1", int32_t(0)));
  id2_ = automation::CLng(bag.ReadProperty("ID2", int32_t(0)));
  exterior_ = automation::CBool(bag.ReadProperty("Exterior", true));
  ptHit_ = ReadPoint(bag, "PtHit");
}

}  // namespace plotboard
