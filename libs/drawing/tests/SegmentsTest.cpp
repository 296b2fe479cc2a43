/*
 * Exercises line segments and their collection: point creation, slopes, hit tests, crossings,
 * drawing and persistence. Many results come back beside the return value: HitTest leaves the
 * nearest point in PtHit, SegsCrossing fills reference arguments, and Draw writes defaults into
 * its own, so the cases check those as well. Draw and Update reach a fake control through the
 * collection's PlotboardParent, which has to be set first. Failures are compared by the error
 * number that Raised catches.
 */
#include <gtest/gtest.h>

#include "Fakes.h"
#include "drawing/CSegs.h"

namespace plotboard {
namespace {

using test::Raised;

using test::Seg;

using XY = std::pair<int32_t, int32_t>;
// Turns a point into a pair so that comparisons go by position; comparing the pointers themselves
// tests identity instead.
XY Of(const CPtPtr& p) { return {p->x(), p->y()}; }

TEST(Segments, NewSegmentCreatesItsPointsOnDemand) {
  CSeg s;
  EXPECT_EQ(Of(s.Pt1()), XY(0, 0));
  EXPECT_EQ(s.Pt1(), s.Pt1());
  // Null is accepted by the setter, and the next read supplies a fresh point at the origin.
  s.setPt2(nullptr);
  EXPECT_EQ(Of(s.Pt2()), XY(0, 0));
  EXPECT_TRUE(s.Exterior());
  s.setID2(4);
  EXPECT_FALSE(s.Exterior());
}

TEST(Segments, SameAsComparesPositionsInEitherDirection) {
  EXPECT_TRUE(Seg(0, 0, 10, 0)->SameAs(*Seg(10, 0, 0, 0)));
  EXPECT_TRUE(Seg(0, 0, 10, 0)->SameAs(*Seg(0, 0, 10, 0)));
  for (auto other : {Seg(1, 0, 10, 0), Seg(0, 1, 10, 0), Seg(0, 0, 11, 0), Seg(0, 0, 10, 1)})
    EXPECT_FALSE(Seg(0, 0, 10, 0)->SameAs(*other));
}

TEST(Segments, SlopeFailsForNearlyVerticalSegments) {
  // 3 across and 100 up already counts as vertical, although the slope would be finite.
  auto e = Raised([] { Seg(0, 0, 3, 100)->GetSlope(); });
  EXPECT_EQ(e.Number(), 11);
  EXPECT_EQ(e.Source(), "GetSlope");
  EXPECT_EQ(e.Description(), "Undefined slope: vertical line");
  EXPECT_FLOAT_EQ(Seg(0, 0, 4, 2)->GetSlope(), 0.5f);
  EXPECT_FLOAT_EQ(Seg(0, 0, -4, 2)->GetSlope(), -0.5f);
  // The slope is 20 / 10 = 2, so the intercept is 20 - 2 * 10 = 0.
  EXPECT_FLOAT_EQ(Seg(10, 20, 20, 40)->GetYIntercept(), 0);
  // Deltas are signed, second point minus first: 0 - 10 = -10.
  EXPECT_FLOAT_EQ(Seg(10, 20, 0, 5)->GetDeltaX(), -10);
  EXPECT_FLOAT_EQ(Seg(10, 20, 0, 5)->GetDeltaY(), -15);
}

TEST(Segments, BoundingRectGrowsByTheTolerance) {
  auto r = Seg(10, 20, 0, 5)->GetBoundingRect(2);
  EXPECT_EQ(std::vector<int32_t>({r.left, r.top, r.right, r.bottom}), std::vector<int32_t>({-2, 3, 12, 22}));
  r = Seg(10, 20, 0, 5)->GetBoundingRect();
  EXPECT_EQ(std::vector<int32_t>({r.left, r.top, r.right, r.bottom}), std::vector<int32_t>({0, 5, 10, 20}));
  // The left edge 0 - 0.5 = -0.5 rounds to 0 and the right edge 10 + 0.5 = 10.5 to 10, so this
  // tolerance widens neither.
  r = Seg(10, 20, 0, 5)->GetBoundingRect(0.5);  // 9.5 and 20.5 go to the even neighbour
  EXPECT_EQ(std::vector<int32_t>({r.left, r.right}), std::vector<int32_t>({0, 10}));
}

TEST(Segments, HitTestMeasuresTheDistanceToTheLine) {
  auto s = Seg(0, 0, 100, 50);
  EXPECT_FALSE(s->HitTest(*MakePt(40, 23), 2));
  // The hit point is set even on a miss. It lies on the line at the tested x: 40 * 50 / 100 = 20,
  // which is 3 below the tested point.
  EXPECT_EQ(Of(s->PtHit()), XY(40, 20));
  EXPECT_TRUE(s->HitTest(*MakePt(40, 23), 3));

  auto h = Seg(0, 0, 100, 0);
  EXPECT_FALSE(h->HitTest(*MakePt(50, 0), 0));  // a box without area holds nothing
  EXPECT_TRUE(h->HitTest(*MakePt(100, 5), 10));
  EXPECT_EQ(Of(h->PtHit()), XY(100, 0));
  // A marker value: still finding -1 afterwards shows that a point outside the grown box is
  // refused before PtHit is touched.
  h->PtHit()->setx(-1);
  EXPECT_FALSE(h->HitTest(*MakePt(110, 0), 10));  // the right edge is outside
  EXPECT_EQ(h->PtHit()->x(), -1);

  auto v = Seg(5, 0, 5, 100);
  EXPECT_TRUE(v->HitTest(*MakePt(7, 40), 3));
  EXPECT_EQ(Of(v->PtHit()), XY(5, 40));
}

TEST(Segments, HitTestOfASteepSegmentMeasuresHorizontally) {
  auto s = Seg(0, 0, 2, 100);  // too steep for a slope
  EXPECT_TRUE(s->HitTest(*MakePt(2, 50), 1.5));
  // At y 50 the segment is at x 2 * 50 / 100 = 1, a distance of 1. At y 90 it is at 1.8, stored as
  // 2, and the point at -1 is too far off.
  EXPECT_EQ(Of(s->PtHit()), XY(1, 50));
  EXPECT_FALSE(s->HitTest(*MakePt(-1, 90), 1.5));
  EXPECT_EQ(Of(s->PtHit()), XY(2, 90));
}

TEST(Segments, CrossingTestIncludesEndsAndRefusesParallels) {
  CSeg s;
  float x = -1, y = -1;
  EXPECT_TRUE(s.SegsCrossing(*MakePt(0, 0), *MakePt(10, 0), *MakePt(5, -5), *MakePt(5, 5), x, y));
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(5.0f, 0.0f));
  EXPECT_TRUE(s.SegsCrossing(*MakePt(0, 0), *MakePt(10, 0), *MakePt(10, 0), *MakePt(10, 5), x, y));
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(10.0f, 0.0f));
  // Reset so that the three refusals below, parallel, overlapping on one line and zero length, can
  // be seen to leave the outputs alone.
  x = y = -1;
  EXPECT_FALSE(s.SegsCrossing(*MakePt(0, 0), *MakePt(10, 0), *MakePt(0, 1), *MakePt(10, 1), x, y));
  EXPECT_FALSE(s.SegsCrossing(*MakePt(0, 0), *MakePt(10, 0), *MakePt(2, 0), *MakePt(8, 0), x, y));
  EXPECT_FALSE(s.SegsCrossing(*MakePt(0, 0), *MakePt(10, 0), *MakePt(3, 0), *MakePt(3, 0), x, y));
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(-1.0f, -1.0f));
  float z1 = 0;
  // The height is interpolated along the first segment: halfway from 0 to 100 gives 50.
  EXPECT_TRUE(s.SegsCrossing(*MakePt(0, 0, 0), *MakePt(10, 0, 100), *MakePt(5, -5), *MakePt(5, 5), x, y, &z1));
  EXPECT_FLOAT_EQ(z1, 50);
  // Coordinates near 50,000 overflowed 32-bit products.
  EXPECT_TRUE(
      s.SegsCrossing(*MakePt(-50000, 0), *MakePt(50000, 0), *MakePt(46000, -50000), *MakePt(46000, 50000), x, y));
  EXPECT_FLOAT_EQ(x, 46000);
  // Far out, where the products come near 2^63, and just inside 2^29.
  const int32_t far = 1073741823, near = 536870911;
  for (int32_t r : {far, near}) {
    x = y = -1;
    EXPECT_TRUE(s.SegsCrossing(*MakePt(-r, -r), *MakePt(r, r), *MakePt(-r, r), *MakePt(r, -r), x, y)) << r;
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(0.0f, 0.0f)) << r;
    // Dividing before multiplying keeps the value in 32 bits: 1073741823 / 4 * 3 is 805306365,
    // while three times the larger r would overflow.
    EXPECT_TRUE(s.SegsCrossing(*MakePt(-r, 0), *MakePt(r, 0), *MakePt(r / 4 * 3, -r), *MakePt(r / 4 * 3, r), x, y));
    EXPECT_FLOAT_EQ(x, float(r / 4 * 3)) << r;
  }
}

TEST(Segments, IntersectionOfTheLinesWhereBothSegmentsReach) {
  // The second segment rises 80 over 20, slope 4, and so meets y = 0 at 40 + 40 / 4 = 50.
  auto p = Seg(0, 0, 100, 0)->SegsIntersection(*Seg(40, -40, 60, 40));
  ASSERT_TRUE(p);
  EXPECT_EQ(Of(p), XY(50, 0));
  p = Seg(50, -50, 50, 50)->SegsIntersection(*Seg(0, 0, 100, 0));
  ASSERT_TRUE(p);
  EXPECT_EQ(Of(p), XY(50, 0));
  p = Seg(0, 0, 100, 100)->SegsIntersection(*Seg(0, 100, 100, 0));
  ASSERT_TRUE(p);
  EXPECT_EQ(Of(p), XY(50, 50));
  EXPECT_EQ(Seg(0, 0, 10, 0)->SegsIntersection(*Seg(20, -5, 30, 5)), nullptr);  // x ranges apart
  EXPECT_EQ(Seg(0, 0, 100, 0)->SegsIntersection(*Seg(0, 5, 100, 5)), nullptr);  // parallel
  EXPECT_EQ(Seg(0, 0, 2, 100)->SegsIntersection(*Seg(1, 0, 3, 100)), nullptr);  // both steep
  // A steep segment in the hit check is measured instead of raising.
  p = Seg(0, 50, 100, 50)->SegsIntersection(*Seg(48, 0, 50, 60));
  ASSERT_TRUE(p);
  // The x is 48, where the steep segment starts; at y 50 the segment itself is at about 49.7.
  EXPECT_EQ(Of(p), XY(48, 50));
}

TEST(Segments, DrawGoesToTheOwnerWithDefaultsWrittenBack) {
  auto control = std::make_shared<test::FakeControl>();
  CSegs segs;
  segs.PlotboardParent().set(control);
  auto s = segs.Add(MakePt(1, 2), MakePt(3, 4), true, 5, 6, "k");
  EXPECT_TRUE(s->Selected());
  EXPECT_EQ(s->ID2(), 6);
  // Zero asks for the default, and both variables are passed by reference so the values used can
  // be read back.
  int32_t width = 0, mode = 0;
  s->Draw(width, mode);
  EXPECT_EQ(width, 15);
  EXPECT_EQ(mode, 7);
  EXPECT_EQ(control->lines, std::vector<std::vector<int32_t>>({{1, 2, 3, 4, 15, 7}}));
  EXPECT_EQ(Raised([&] { segs.Add(MakePt(0, 0), MakePt(1, 1), false, 0, 0, "k"); }).Number(), 457);
  segs.Add(MakePt(0, 0), MakePt(1, 1));
  EXPECT_EQ(segs.Count(), 2);
  EXPECT_TRUE(segs.Update());
  EXPECT_EQ(control->calls, std::vector<std::string>({"BuildSegments"}));
  segs.Remove("k");
  EXPECT_EQ(segs.Count(), 1);
  // Removal cuts the segment off from its owner, so a segment still held by a caller can no longer
  // draw.
  EXPECT_EQ(Raised([&] { s->Draw(); }).Number(), 91);
  EXPECT_EQ(Raised([&] { CSegs().Update(); }).Number(), 91);
}

using SegmentPersistence = test::Persisting;

TEST_F(SegmentPersistence, ExteriorIsStoredAsLastReadAndSharedPointsStayShared) {
  auto fresh = Seg(0, 0, 10, 0);
  EXPECT_NE(Write(fresh).find("N=\"EXTERIOR\" T=\"11\""), std::string::npos);  // kept False until read
  // Called for its side effect: reading refreshes the stored flag to True, after which the
  // property is no longer written.
  fresh->Exterior();
  EXPECT_EQ(Write(fresh).find("EXTERIOR"), std::string::npos);

  auto segs = std::make_shared<CSegs>();
  auto shared = MakePt(10, 0);
  segs->Add(MakePt(0, 0), shared, true, 3, 0, "a");
  segs->Add(shared, MakePt(10, 10), false, 3, 4);
  auto back = std::dynamic_pointer_cast<CSegs>(Read(Write(segs)));
  ASSERT_TRUE(back);
  ASSERT_EQ(back->Count(), 2);
  // Pointer equality, not position: moving the common corner after loading must still move both
  // segments.
  EXPECT_EQ(back->Item(1)->Pt2(), back->Item(2)->Pt1());
  EXPECT_TRUE(back->Item(1)->Selected());
  EXPECT_EQ(back->Item(2)->ID2(), 4);
  EXPECT_EQ(back->Item(1)->PlotboardParent().get(), nullptr);
  // Keys are not restored, so loaded segments are reached by index only.
  EXPECT_EQ(Raised([&] { back->Item("a"); }).Number(), 5);

  std::string xml = Write(Seg(1, 1, 2, 2));
  // The new name has the same length, so only the property name changes; a missing point raises
  // instead of defaulting to the origin.
  xml.replace(xml.find("N=\"PT1\""), 7, "N=\"PTX\"");
  EXPECT_EQ(Raised([&] { Read(xml); }).Number(), 17);
}

}  // namespace
}  // namespace plotboard
