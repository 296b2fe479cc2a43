/*
 * Checks the geometry an entity works out from its points: corners, size, centre, bounding box,
 * outline segments and crossings, and the conversion of a rectangle to a polygon. Entities come
 * from Entity or are built by hand, and Of, PointsOf and Box turn the results into plain values
 * that compare whole. Expected failures go through Raised, which gives the number of the error.
 * The box and the centre are kept between reads, so the test of changes reads them once before
 * each change and again after it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Fakes.h"
#include "drawing/CDrwEntity.h"

namespace plotboard {
namespace {

using test::Entity;
using test::Raised;

using XY = std::pair<int32_t, int32_t>;
// Reads through p without a test, so a null point must be compared with nullptr instead.
XY Of(const CPtPtr& p) { return {p->x(), p->y()}; }
std::vector<XY> PointsOf(CDrwEntity& e) {
  std::vector<XY> out;
  for (const auto& n : *e.pts()) out.push_back(Of(n.item));
  return out;
}
// The order is left, top, right, bottom. In these tests top holds the smaller y, while the corner
// called lower also has the smaller y, so the two namings run opposite ways.
std::vector<int32_t> Box(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

TEST(Geometry, CornersSizesAndCentreOfARectangle) {
  auto e = Entity(1, {{0, 0}, {10, 20}});
  EXPECT_EQ(Of(e->LowerLeft()), XY(0, 0));
  EXPECT_EQ(Of(e->LowerRight()), XY(10, 0));
  EXPECT_EQ(Of(e->UpperRight()), XY(10, 20));
  EXPECT_EQ(Of(e->UpperLeft()), XY(0, 20));
  EXPECT_EQ(e->Width(), 10);
  EXPECT_EQ(e->Height(), 20);
  EXPECT_EQ(Of(e->CenterPt()), XY(5, 10));
}

// With no points the corners keep their starting values of 32000 and -32000, so the width is
// -32000 - 32000 = -64000. With points the search starts at the first one; otherwise a shape lying
// wholly beyond 32000 would get a wrong lower left corner.
TEST(Geometry, CornersStartFromTheFirstPointExceptForNoPoints) {
  auto empty = Entity(1, {});
  EXPECT_EQ(Of(empty->LowerLeft()), XY(32000, 32000));
  EXPECT_EQ(Of(empty->UpperRight()), XY(-32000, -32000));
  EXPECT_EQ(empty->Width(), -64000);
  EXPECT_EQ(empty->Height(), -64000);
  auto far = Entity(2, {{40000, 50000}, {40010, 50020}});
  EXPECT_EQ(Of(far->LowerLeft()), XY(40000, 50000));
  EXPECT_EQ(Of(far->UpperLeft()), XY(40000, 50020));
  EXPECT_EQ(far->Width(), 10);
  // Clear differs from having an empty collection: afterwards the corners raise error 91 instead
  // of giving the starting values.
  auto cleared = Entity(3, {{0, 0}, {1, 1}});
  cleared->Clear();
  EXPECT_EQ(Raised([&] { cleared->LowerLeft(); }).Number(), 91);
  EXPECT_EQ(Raised([&] { cleared->GetSegments(); }).Number(), 91);
  EXPECT_EQ(Raised([&] { cleared->RectToPoly(); }).Number(), 91);
  // The width would be 2147483647 + 2147483647 = 4294967294, which does not fit in 32 signed bits,
  // so error 6 is expected rather than a wrapped number.
  EXPECT_EQ(Raised([&] { Entity(4, {{-2147483647, 0}, {2147483647, 1}})->Width(); }).Number(), 6);
}

// Half of 11 is 5.5 and gives 5, and -5.5 gives -5, not -6. The triangle's centre is the middle of
// its box, (12500, 50), not the mean of its vertices. Type 5 gives (0, 0) whatever its points are.
TEST(Geometry, CentreTruncatesTowardZeroAndStartsFromTheFirstPoint) {
  struct Case {
    int32_t type;
    std::vector<XY> points;
    XY centre;
  } cases[] = {{deRectangle, {{0, 0}, {11, 5}}, {5, 2}},
               {deRectangle, {{-11, -5}, {0, 0}}, {-5, -2}},
               {dePolygon, {{12000, 0}, {13000, 0}, {13000, 100}}, {12500, 50}},
               {dePolygon, {}, {0, 0}},
               {5, {{100, 100}, {200, 200}}, {0, 0}}};
  for (const auto& c : cases) {
    auto e = std::make_shared<CDrwEntity>();
    e->setType_(c.type);
    // For the case without points this loop never calls pts(), so CenterPt runs on an entity whose
    // collection has not been asked for yet.
    for (auto [x, y] : c.points) e->pts()->Add(x, y);
    EXPECT_EQ(Of(e->CenterPt()), c.centre) << "type " << c.type;
  }
}

// The rectangle's box is sorted although its first point is the larger one. Polygons that enclose
// no area, such as two points or three on one line, give a box of zeros and not the extent of
// their points.
TEST(Geometry, BoundingRect) {
  EXPECT_EQ(Box(Entity(1, {{10, 20}, {0, 5}})->BoundingRect()), std::vector<int32_t>({0, 5, 10, 20}));
  EXPECT_EQ(Box(Entity(1, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, dePolygon)->BoundingRect()),
            std::vector<int32_t>({0, 0, 10, 10}));
  EXPECT_EQ(Box(Entity(1, {{0, 0}, {10, 10}}, dePolygon)->BoundingRect()), std::vector<int32_t>(4, 0));
  EXPECT_EQ(Box(Entity(1, {{0, 0}, {5, 5}, {10, 10}}, dePolygon)->BoundingRect()), std::vector<int32_t>(4, 0));
  auto none = std::make_shared<CDrwEntity>();
  EXPECT_EQ(Box(none->BoundingRect()), std::vector<int32_t>(4, 0));
  // Any number of points: a polygon of 200 vertices on a 100 x 100 square.
  auto big = std::make_shared<CDrwEntity>();
  big->setType_(dePolygon);
  // Each loop stops 2 units short of the next corner, and the next loop begins on it: this one
  // ends at (98, 0) and the following one starts at (100, 0). No vertex is repeated.
  for (int i = 0; i < 50; ++i) big->pts()->Add(i * 2, 0);
  for (int i = 0; i < 50; ++i) big->pts()->Add(100, i * 2);
  for (int i = 0; i < 50; ++i) big->pts()->Add(100 - i * 2, 100);
  for (int i = 0; i < 50; ++i) big->pts()->Add(0, 100 - i * 2);
  EXPECT_EQ(Box(big->BoundingRect()), std::vector<int32_t>({0, 0, 100, 100}));
  // A polygon four thousand million units tall is boxed at once.
  auto tall = Entity(1, {{0, -2000000000}, {10, 2000000000}, {20, -2000000000}}, dePolygon);
  // The height of 4000000000 exceeds a signed 32-bit value although both edges fit, so the box
  // must come out without the height being held in that type.
  EXPECT_EQ(Box(tall->BoundingRect()), std::vector<int32_t>({0, -2000000000, 20, 2000000000}));
}

// The box and the centre are kept between reads; every way of changing the
// points or the shape gives the new ones at the next read.
TEST(Geometry, BoxAndCentreFollowEveryChangeOfThePointsAndTheShape) {
  struct Case {
    const char* name;
    std::function<void(CDrwEntity&)> change;
    std::vector<int32_t> box;
    XY centre;
  };
  // The rotation by 90 about the origin takes (x, y) to (y, -x): (10, 20) becomes (20, -10), which
  // with (0, 0) gives the box 0, -10, 20, 0 and the centre (10, -5).
  const Case cases[] = {
      {"x set by the host", [](CDrwEntity& e) { e.pts()->Item(2)->setx(30); }, {0, 0, 30, 20}, {15, 10}},
      {"y set by the host", [](CDrwEntity& e) { e.pts()->Item(1)->sety(-20); }, {0, -20, 10, 20}, {5, 0}},
      {"moved", [](CDrwEntity& e) { e.setMoveable(true), e.Translate(*MakePt(5, 5)); }, {5, 5, 15, 25}, {10, 15}},
      {"copied into", [](CDrwEntity& e) { MakePt(-10, -10)->CopyTo(*e.pts()->Item(1)); }, {-10, -10, 10, 20}, {0, 5}},
      {"assigned", [](CDrwEntity& e) { *e.pts()->Item(2) = *MakePt(40, 40); }, {0, 0, 40, 40}, {20, 20}},
      {"rotated", [](CDrwEntity& e) { e.pts()->Item(2)->Rotate(*MakePt(0, 0), 90); }, {0, -10, 20, 0}, {10, -5}},
      {"a point removed and one added",
       [](CDrwEntity& e) {
         e.pts()->Remove(2);
         e.pts()->Add(-4, -8);
       },
       {-4, -8, 0, 0},
       {-2, -4}},
      {"new points",
       [](CDrwEntity& e) {
         // The entity that made these points ends with this statement, so the collection must live
         // on through e.
         e.setpts(Entity(9, {{1, 1}, {3, 5}})->pts());
       },
       {1, 1, 3, 5},
       {2, 3}},
      {"a polygon now",
       [](CDrwEntity& e) {
         e.pts()->Add(0, 40);
         e.setType_(dePolygon);
       },
       {0, 0, 10, 40},
       {5, 20}},
  };
  for (const auto& c : cases) {
    auto e = Entity(1, {{0, 0}, {10, 20}});
    // These two reads are needed: they make the entity keep a box and a centre, so that a change
    // which fails to drop them shows up below.
    ASSERT_EQ(Box(e->BoundingRect()), std::vector<int32_t>({0, 0, 10, 20}));
    ASSERT_EQ(Of(e->CenterPt()), XY(5, 10));
    c.change(*e);
    EXPECT_EQ(Box(e->BoundingRect()), c.box) << c.name;
    EXPECT_EQ(Of(e->CenterPt()), c.centre) << c.name;
    // Center gives the same centre as a plain value and must not lag behind CenterPt.
    const gdi::Point centre = e->Center();
    EXPECT_EQ(XY(centre.x, centre.y), c.centre) << c.name;
  }
  // Cleared, a rectangle has no corners any more.
  auto cleared = Entity(1, {{0, 0}, {10, 20}});
  // Read first so that a centre is already kept when Clear runs; the next read must raise error 91
  // and not return the old (5, 10).
  cleared->CenterPt();
  cleared->Clear();
  EXPECT_EQ(Raised([&] { cleared->CenterPt(); }).Number(), 91);
  // A rectangle's outline crossing moves with its corners.
  auto e = Entity(1, {{0, 0}, {10, 20}});
  float x = 0, y = 0;
  ASSERT_TRUE(e->SegmentCrossing(gdi::Point{5, 10}, gdi::Point{50, 10}, x, y));
  EXPECT_NEAR(x, 10, 1e-4);
  e->pts()->Item(2)->setx(30);
  ASSERT_TRUE(e->SegmentCrossing(gdi::Point{5, 10}, gdi::Point{50, 10}, x, y));
  EXPECT_NEAR(x, 30, 1e-4);
}

// The outline starts at the smaller x on the first point's row, goes along that row, then returns
// along the other. First point (10, 20) gives (0, 20), (10, 20), (10, 5), (0, 5).
TEST(Geometry, RectToPolyOrdersTheCornersByTheFirstPoint) {
  auto e = Entity(1, {{10, 20}, {0, 5}});
  e->pts()->Item(1)->setSelected(true);
  EXPECT_TRUE(e->RectToPoly());
  EXPECT_EQ(e->Type_(), dePolygon);
  EXPECT_EQ(PointsOf(*e), std::vector<XY>({{0, 20}, {10, 20}, {10, 5}, {0, 5}}));
  // Item 2 now lies where the selected corner was, yet it is not selected: the selection does not
  // carry over.
  EXPECT_FALSE(e->pts()->Item(2)->Selected());
  auto f = Entity(1, {{0, 5}, {10, 20}});
  f->RectToPoly();
  EXPECT_EQ(PointsOf(*f), std::vector<XY>({{0, 5}, {10, 5}, {10, 20}, {0, 20}}));
  EXPECT_TRUE(f->RectToPoly());  // a polygon stays as it is
  EXPECT_EQ(PointsOf(*f), std::vector<XY>({{0, 5}, {10, 5}, {10, 20}, {0, 20}}));
  auto one = Entity(1, {{3, 3}});
  EXPECT_EQ(Raised([&] { one->RectToPoly(); }).Number(), 9);
  // The refused call must leave the type alone, or a single point would be left behind as a
  // polygon.
  EXPECT_EQ(one->Type_(), deRectangle);
}

TEST(Geometry, SegmentsJoinTheEntitysOwnPoints) {
  auto e = Entity(7, {{0, 0}, {10, 0}, {5, 5}}, dePolygon);
  auto segs = e->GetSegments();
  ASSERT_EQ(segs->Count(), 3);
  const CPts& p = *e->pts();
  const int ends[3][2] = {{1, 2}, {2, 3}, {3, 1}};
  for (int k = 0; k < 3; ++k) {
    const auto& s = segs->Item(k + 1);
    // This compares pointers, not coordinates: a segment shares the entity's points, so moving a
    // point moves the segment's end too.
    EXPECT_EQ(s->Pt1(), p.Item(ends[k][0]));
    EXPECT_EQ(s->Pt2(), p.Item(ends[k][1]));
    EXPECT_EQ(s->ID1(), 7);
    EXPECT_EQ(s->ID2(), 0);
    EXPECT_FALSE(s->Selected());
  }
  // There is one segment for each point, the last one closing the outline: two points give the way
  // there and back, and a single point one segment.
  EXPECT_EQ(Entity(1, {{0, 0}, {1, 1}})->GetSegments()->Count(), 2);
  EXPECT_EQ(Entity(1, {{0, 0}})->GetSegments()->Count(), 1);
  EXPECT_EQ(Entity(1, {})->GetSegments()->Count(), 0);
}

// The result depends on the order of the edges, not on the distance from the segment's start. The
// vertical segment starts below and meets y = 0 first, yet the top edge's (30, 50) is returned.
TEST(Geometry, SegmentCrossesTakesTheFirstEdgeInOrder) {
  auto rect = Entity(1, {{0, 0}, {100, 50}});
  CSeg vertical;
  vertical.setPt1(MakePt(30, -10));
  vertical.setPt2(MakePt(30, 60));
  EXPECT_EQ(Of(rect->SegmentCrosses(vertical)), XY(30, 50));  // top before bottom
  CSeg horizontal;
  horizontal.setPt1(MakePt(-10, 20));
  horizontal.setPt2(MakePt(110, 20));
  EXPECT_EQ(Of(rect->SegmentCrosses(horizontal)), XY(0, 20));  // left before right
  CSeg outside;
  outside.setPt1(MakePt(200, 200));
  outside.setPt2(MakePt(300, 300));
  EXPECT_EQ(rect->SegmentCrosses(outside), nullptr);
  // A polygon starts with the closing edge Pn-P1.
  auto tri = Entity(2, {{0, 0}, {100, 0}, {0, 100}}, dePolygon);
  CSeg across;
  across.setPt1(MakePt(-10, 10));
  across.setPt2(MakePt(200, 10));
  // The closing edge from (0, 100) to (0, 0) is met at x = 0; the slanted edge would have given
  // (90, 10).
  EXPECT_EQ(Of(tri->SegmentCrosses(across)), XY(0, 10));
}

// On an entity that is not moveable the call does nothing and raises nothing. The reference point
// stays at 3 even when the points move.
TEST(Geometry, TranslateMovesOnlyAMoveableEntitysPoints) {
  auto e = Entity(1, {{0, 0}, {10, 10}});
  e->DaylRefPt(1)->setx(3);
  e->Translate(*MakePt(5, 6));
  EXPECT_EQ(PointsOf(*e), std::vector<XY>({{0, 0}, {10, 10}}));
  e->setMoveable(true);
  e->Translate(*MakePt(5, 6));
  EXPECT_EQ(PointsOf(*e), std::vector<XY>({{5, 6}, {15, 16}}));
  EXPECT_EQ(e->DaylRefPt(1)->x(), 3);
}

}  // namespace
}  // namespace plotboard
