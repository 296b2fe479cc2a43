/*
 * Checks single points and their collection: bearings and turns measured clockwise from the
 * positive y axis, halves rounded to even, and results outside the 32-bit range. Raised runs a
 * lambda and hands back the error it threw, whose number is then compared. A point added through
 * an entity's collection knows that entity until it is removed, and draws through the entity's
 * control. The last test sends a collection through a keepsack as XML and back, which keeps order
 * and selection but not the keys.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Fakes.h"
#include "drawing/CPts.h"
#include "drawing/DrawingClasses.h"
#include "persist/CKeepsack.h"

namespace plotboard {
namespace {

using automation::Variant;
using test::Raised;

TEST(Points, PolarFormGivesBearingsClockwiseFromUp) {
  // The bearing is the arctangent of x over y, not of y over x: for (3, 4) it is atan(0.75), or
  // 36.87 degrees, at distance 5. The other cases go once round the circle in steps of 45 degrees.
  struct Case {
    int32_t x, y;
    float bearing, distance;
  } cases[] = {{0, 5, 0, 5},          {5, 5, 45, 7.0711f},   {5, 0, 90, 5},
               {5, -5, 135, 7.0711f}, {0, -5, 180, 5},       {-5, -5, 225, 7.0711f},
               {-5, 0, 270, 5},       {-5, 5, 315, 7.0711f}, {3, 4, 36.87f, 5}};
  CPt origin;
  for (const auto& c : cases) {
    // -1 is not a possible result, so a variable that was never written fails the comparison.
    float distance = -1, bearing = -1;
    EXPECT_TRUE(MakePt(c.x, c.y)->ToPolar(distance, bearing, origin));
    EXPECT_NEAR(bearing, c.bearing, 0.01) << c.x << "," << c.y;
    EXPECT_NEAR(distance, c.distance, 0.001) << c.x << "," << c.y;
  }
  float distance = -1, bearing = 123;
  EXPECT_TRUE(origin.ToPolar(distance, bearing, origin));
  EXPECT_EQ(distance, 0);
  EXPECT_EQ(bearing, 123);  // left as passed for the pivot itself
}

TEST(Points, PolarFormOfAFarPointFailsWithoutRaising) {
  float distance = 7, bearing = 8;
  // The difference in x is 2147483647 + 1, one more than 32 bits hold. ToPolar and Rotate answer
  // false here, while IsNear and Offset raise error 6.
  EXPECT_FALSE(MakePt(2147483647, 0)->ToPolar(distance, bearing, *MakePt(-1, 0)));
  EXPECT_EQ(distance, 7);
  auto p = MakePt(2147483647, 0);
  EXPECT_FALSE(p->Rotate(*MakePt(-1, 0), 90));
  EXPECT_EQ(p->x(), 2147483647);
}

TEST(Points, RotateTurnsClockwiseAboutThePivot) {
  // In the fourth case the offset (10, 0) turns by 45 degrees to (7.07, -7.07), which added to the
  // pivot and rounded gives (107, 93).
  struct Case {
    int32_t x, y, px, py;
    float degrees;
    int32_t ex, ey;
  } cases[] = {{10, 0, 0, 0, 90, 0, -10},
               {10, 0, 0, 0, -90, 0, 10},
               {0, 10, 0, 0, 90, 10, 0},
               {110, 100, 100, 100, 45, 107, 93},
               {3, 4, 0, 0, 180, -3, -4}};
  for (const auto& c : cases) {
    auto p = MakePt(c.x, c.y, 7);
    EXPECT_TRUE(p->Rotate(*MakePt(c.px, c.py), c.degrees));
    EXPECT_EQ(p->x(), c.ex) << c.x << "," << c.y << " by " << c.degrees;
    EXPECT_EQ(p->y(), c.ey) << c.x << "," << c.y << " by " << c.degrees;
    // The turn is in the plane, so Z stays.
    EXPECT_EQ(p->Z(), 7);
  }
}

TEST(Points, ScaledCopyRoundsHalvesToEven) {
  auto p = MakePt(3, 5, 1);
  p->setSelected(true);
  // 1.5, 2.5 and 0.5 become 2, 2 and 0. Z is scaled like the others, and the selection is not
  // copied.
  auto half = p->ScaledCopy(0.5);
  EXPECT_EQ(std::vector<int32_t>({half->x(), half->y(), half->Z()}), std::vector<int32_t>({2, 2, 0}));
  EXPECT_FALSE(half->Selected());
  // 4.5, 7.5 and 1.5 become 4, 8 and 2.
  auto more = p->ScaledCopy(1.5);
  EXPECT_EQ(std::vector<int32_t>({more->x(), more->y(), more->Z()}), std::vector<int32_t>({4, 8, 2}));
  EXPECT_EQ(Raised([&] { MakePt(2000000000, 0)->ScaledCopy(2); }).Number(), 6);
}

TEST(Points, NearnessIsStrictAndIgnoresZAndSelection) {
  auto a = MakePt(10, 10, 1);
  auto same = MakePt(10, 10, 99);
  same->setSelected(true);
  auto oneOff = MakePt(11, 10);
  EXPECT_TRUE(a->IsNear(*same, 0.1f));
  EXPECT_FALSE(a->IsNear(*oneOff, 0.1f));
  EXPECT_TRUE(a->IsNear(*same, 1));
  // The distance is exactly 1 and has to be less than the limit, so 1 is not near but 1.5 is.
  EXPECT_FALSE(a->IsNear(*oneOff, 1));
  EXPECT_TRUE(a->IsNear(*oneOff, 1.5f));
  EXPECT_EQ(Raised([&] { MakePt(2147483647, 0)->IsNear(*MakePt(-1, 0), 1); }).Number(), 6);
}

TEST(Points, OffsetAndCopyToKeepTheirFields) {
  auto p = MakePt(1, 2, 3);
  // The Z of 30 is ignored: an offset moves x and y only, so Z remains 3 and not 33.
  p->Offset(*MakePt(10, 20, 30));
  EXPECT_EQ(std::vector<int32_t>({p->x(), p->y(), p->Z()}), std::vector<int32_t>({11, 22, 3}));
  CPt target;
  target.setSelected(true);
  // Copies all three coordinates but leaves the target's own selection flag as it was.
  p->CopyTo(target);
  EXPECT_EQ(std::vector<int32_t>({target.x(), target.y(), target.Z()}), std::vector<int32_t>({11, 22, 3}));
  EXPECT_TRUE(target.Selected());
  EXPECT_EQ(Raised([&] { MakePt(2147483647, 0)->Offset(*MakePt(1, 0)); }).Number(), 6);
}

TEST(Points, FromPolarRaisesOverflowOutsideTheLongRange) {
  CPt p;
  EXPECT_EQ(Raised([&] { p.FromPolar(3e9f, 90, CPt()); }).Number(), 6);
  // Bearing 90 points along x, so a distance of 10 from (5, 5) ends at (15, 5).
  p.FromPolar(10, 90, *MakePt(5, 5));
  EXPECT_EQ(p.x(), 15);
  EXPECT_EQ(p.y(), 5);
}

TEST(PointCollection, AddConvertsAndKeysAndAddIfNewRefusesASecondPosition) {
  CPts pts;
  auto origin = pts.Add();
  EXPECT_EQ(std::vector<int32_t>({origin->x(), origin->y(), origin->Z()}), std::vector<int32_t>({0, 0, 0}));
  // 2.5 and 3.5 become 2 and 4, the same rounding to even as in ScaledCopy.
  auto p = pts.Add(2.5, 3.5, automation::Variant::Missing(), "k");
  EXPECT_EQ(p->x(), 2);
  EXPECT_EQ(p->y(), 4);
  // Keys are compared without regard to case, and positions count from 1.
  EXPECT_EQ(pts.Item("K"), p);
  EXPECT_EQ(pts.Item(2), p);
  // A key already in use refuses the point as a whole, so the count stays 2. This differs from the
  // failed conversion below, which leaves its point behind.
  EXPECT_EQ(Raised([&] { pts.Add(1, 1, 0, "k"); }).Number(), 457);
  EXPECT_EQ(pts.Count(), 2);
  // A position out of range raises 9, an unknown key raises 5.
  EXPECT_EQ(Raised([&] { pts.Item(3); }).Number(), 9);
  EXPECT_EQ(Raised([&] { pts.Item("nope"); }).Number(), 5);
  // A coordinate that does not convert: the point is already in.
  EXPECT_EQ(Raised([&] { pts.Add(1, "x"); }).Number(), 13);
  EXPECT_EQ(pts.Count(), 3);

  CPts unique;
  auto a = MakePt(4, 5, 1);
  EXPECT_TRUE(unique.AddIfNew(a));
  EXPECT_EQ(unique.Item(1), a);  // the object itself
  // Only x and y decide whether a position is taken; the different Z of 9 does not make the point
  // new.
  EXPECT_FALSE(unique.AddIfNew(MakePt(4, 5, 9)));
  EXPECT_TRUE(unique.AddIfNew(MakePt(4, 6)));
  EXPECT_EQ(unique.Count(), 2);
}

// Whole coordinates take a shorter way in; the point must be the one the
// converting form makes, and any other argument must still be converted.
TEST(PointCollection, AddOfWholeCoordinatesMakesThePointTheConvertingFormMakes) {
  auto e = std::make_shared<CDrwEntity>();
  // The smallest 32-bit value is written as a subtraction because 2147483648 does not fit an int
  // as a literal. Both extremes have to pass without conversion through a narrower type.
  const int32_t x = -2147483647 - 1, y = 2147483647;
  const uint64_t before = GeometryRevision();
  auto whole = e->pts()->Add(x, y);
  EXPECT_NE(GeometryRevision(), before);
  auto converted = e->pts()->Add(Variant(x), Variant(y));
  for (const auto& p : {whole, converted}) {
    EXPECT_EQ(std::vector<int32_t>({p->x(), p->y(), p->Z()}), std::vector<int32_t>({x, y, 0}));
    EXPECT_EQ(p->EntityParent(), e);
    EXPECT_FALSE(p->Selected());
    const uint64_t held = GeometryRevision();
    // Setting x to the value it already has still changes the revision, so the count tells of
    // assignments and not of differences.
    p->setx(p->x());
    EXPECT_NE(GeometryRevision(), held);  // a held point's moves count
  }
  EXPECT_EQ(e->pts()->Item(1), whole);
  EXPECT_EQ(e->pts()->Item(2), converted);

  // Fractions, Booleans, narrower integers and numbers out of range keep
  // converting.
  auto fraction = e->pts()->Add(2.5, true);
  // A Boolean true converts to -1, not 1.
  EXPECT_EQ(std::vector<int32_t>({fraction->x(), fraction->y()}), std::vector<int32_t>({2, -1}));
  auto narrow = e->pts()->Add(int16_t(-3), int32_t(4));
  EXPECT_EQ(std::vector<int32_t>({narrow->x(), narrow->y()}), std::vector<int32_t>({-3, 4}));
  EXPECT_EQ(Raised([&] { e->pts()->Add(3e10, 0.0); }).Number(), 6);
  // Two whole, one fractional and one narrow point, plus the one whose 3e10 failed to convert.
  EXPECT_EQ(e->pts()->Count(), 5);  // the point is in before its coordinates are
}

TEST(PointCollection, PointsKnowTheirEntityAndDrawThroughItsControl) {
  auto control = std::make_shared<test::FakeControl>();
  auto e = std::make_shared<CDrwEntity>();
  e->PlotboardParent().set(control);
  auto p = e->pts()->Add(3, 4);
  EXPECT_EQ(p->EntityParent(), e);
  p->Draw(*MakePt(7, 8), true);
  EXPECT_EQ(control->calls, std::vector<std::string>({"DrawPoint 7,8 hi"}));
  e->pts()->Remove(1);
  // The local pointer keeps the point alive after its removal, but the link to the entity is cut,
  // so drawing then raises 91.
  EXPECT_EQ(p->EntityParent(), nullptr);
  EXPECT_EQ(Raised([&] { p->Draw(*p); }).Number(), 91);
  EXPECT_EQ(Raised([&] { e->pts()->Remove(1); }).Number(), 9);
}

TEST(PointCollection, WrittenAndReadBackKeepsPointsInOrderWithoutKeys) {
  auto pts = std::make_shared<CPts>();
  pts->Add(1, 2, 3, "a");
  auto b = pts->Add(-4, 0, 0);
  b->setSelected(true);
  keepsack::CKeepsack out;
  out.Store(pts, "P");
  const std::string xml = out.Contents();
  // Values equal to their defaults are left out: Y, Z of the second point, Selected of the first.
  EXPECT_EQ(test::Occurrences(xml, "N=\"X\""), 2);
  EXPECT_EQ(test::Occurrences(xml, "N=\"Y\""), 1);
  EXPECT_EQ(test::Occurrences(xml, "N=\"Z\""), 1);
  EXPECT_EQ(test::Occurrences(xml, "N=\"SELECTED\""), 1);
  EXPECT_NE(xml.find("N=\"MCOL\""), std::string::npos);

  keepsack::CKeepsack in;
  // Reading creates objects by their class, so the lookup has to be in place before Restore is
  // called.
  in.setClassLookup(std::make_shared<DrawingLookup>());
  in.setContents(xml);
  auto back = std::dynamic_pointer_cast<CPts>(in.Restore("P"));
  ASSERT_TRUE(back);
  ASSERT_EQ(back->Count(), 2);
  const auto& p1 = back->Item(1);
  const auto& p2 = back->Item(2);
  EXPECT_EQ(std::vector<int32_t>({p1->x(), p1->y(), p1->Z(), p2->x(), p2->y()}),
            std::vector<int32_t>({1, 2, 3, -4, 0}));
  EXPECT_FALSE(p1->Selected());
  EXPECT_TRUE(p2->Selected());
  // The collection was stored on its own, so its points come back without an owner.
  EXPECT_EQ(p1->EntityParent(), nullptr);
  EXPECT_EQ(Raised([&] { back->Item("a"); }).Number(), 5);
}

}  // namespace
}  // namespace plotboard
