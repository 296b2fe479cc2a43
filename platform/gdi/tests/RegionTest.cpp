/*
 * Checks which pixels a polygon's region holds and the box around them, down to degenerate, thin
 * and thousand-point shapes. Regions are built by CreatePolygonRgn and then asked through
 * PtInRegion and GetRgnBox; PtInRect is tried alone, on the same half-open rule.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gdi/Region.h"

namespace gdi {
namespace {

TEST(Region, ASquareHoldsItsLeftAndTopPixelsNotItsRightAndBottomOnes) {
  auto square = Region::CreatePolygonRgn({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, ALTERNATE);
  ASSERT_TRUE(square);
  EXPECT_TRUE(square->PtInRegion(0, 0));
  EXPECT_TRUE(square->PtInRegion(9, 9));
  EXPECT_FALSE(square->PtInRegion(10, 5));
  EXPECT_FALSE(square->PtInRegion(5, 10));
  EXPECT_FALSE(square->PtInRegion(-1, 5));
  EXPECT_EQ(square->GetRgnBox(), (Rect{0, 0, 10, 10}));
}

TEST(Region, BoxesOfPolygons) {
  struct Case {
    const char* name;
    std::vector<Point> points;
    // The box of the covered pixels, not of the corner points: the sliver's points reach x = 100,
    // but halfway down its single row the slanted edge stands at x = 50, where the box ends.
    Rect box;
  } cases[] = {
      {"two points", {{0, 0}, {10, 10}}, {}},
      {"on one line", {{0, 0}, {5, 5}, {10, 10}}, {}},
      {"a triangle", {{0, 0}, {8, 0}, {0, 8}}, {0, 0, 8, 8}},
      {"clockwise or not", {{0, 10}, {10, 10}, {10, 0}, {0, 0}}, {0, 0, 10, 10}},
      {"far out", {{-32000, -32000}, {32000, -32000}, {32000, 32000}}, {-32000, -32000, 32000, 32000}},
      {"a thin sliver", {{0, 0}, {100, 1}, {0, 1}}, {0, 0, 50, 1}},
  };
  for (const Case& c : cases) {
    auto r = Region::CreatePolygonRgn(c.points, ALTERNATE);
    ASSERT_TRUE(r) << c.name;
    EXPECT_EQ(r->GetRgnBox(), c.box) << c.name;
  }
  EXPECT_FALSE(Region::CreatePolygonRgn({{1, 1}}, ALTERNATE));
  // ALTERNATE is 1 and WINDING 2, so 3 names no fill rule.
  EXPECT_FALSE(Region::CreatePolygonRgn({{0, 0}, {1, 1}, {2, 0}}, 3));
}

TEST(Region, TheAlternateRuleLeavesTheMiddleOfAStarOutAndWindingTakesItIn) {
  // Each edge joins points two apart, so the outline runs round the middle twice: an even count
  // leaves it out under ALTERNATE, a count other than zero takes it in under WINDING.
  const std::vector<Point> star = {{10, 0}, {16, 18}, {0, 7}, {20, 7}, {4, 18}};
  auto alternate = Region::CreatePolygonRgn(star, ALTERNATE);
  auto winding = Region::CreatePolygonRgn(star, WINDING);
  EXPECT_TRUE(alternate->PtInRegion(10, 3));    // a point of the star
  EXPECT_FALSE(alternate->PtInRegion(10, 10));  // its middle
  EXPECT_TRUE(winding->PtInRegion(10, 10));
  EXPECT_FALSE(alternate->PtInRegion(2, 16));  // between two points
  EXPECT_FALSE(winding->PtInRegion(2, 16));
  EXPECT_EQ(alternate->GetRgnBox(), winding->GetRgnBox());
}

TEST(Region, PolygonsOfManyPointsWork) {
  std::vector<Point> circle;
  for (int i = 0; i < 1000; ++i) {
    const double a = i * 2 * M_PI / 1000;
    circle.push_back({int32_t(std::lround(500 + 400 * std::cos(a))), int32_t(std::lround(500 + 400 * std::sin(a)))});
  }
  auto r = Region::CreatePolygonRgn(circle, ALTERNATE);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->PtInRegion(500, 500));
  // 390 from the centre both ways is about 551 off, beyond the radius of 400, though still inside
  // the box.
  EXPECT_FALSE(r->PtInRegion(110, 110));
  EXPECT_EQ(r->GetRgnBox(), (Rect{100, 100, 900, 900}));
}

TEST(Region, PtInRectTakesLeftAndTopButNotRightAndBottom) {
  const Rect r{0, 0, 10, 10};
  EXPECT_TRUE(PtInRect(r, 0, 0));
  EXPECT_TRUE(PtInRect(r, 9, 9));
  EXPECT_FALSE(PtInRect(r, 10, 5));
  EXPECT_FALSE(PtInRect(r, 5, 10));
  EXPECT_FALSE(PtInRect(Rect{5, 5, 5, 9}, 5, 6));  // no area
}

}  // namespace
}  // namespace gdi
