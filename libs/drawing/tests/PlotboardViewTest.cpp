// The control's view: snapping, zoom with its history, extents, pan and the
// world limits.
#include <gtest/gtest.h>

#include "BoardFixture.h"

namespace plotboard::test {
namespace {

using V = std::vector<int32_t>;

// Follows the view -100..600 through the history. Zooming in by 2 moves each edge in by 174,
// leaving 352 units; zooming out by 0.5 then adds a quarter of that, 88, on each side.
TEST(PlotboardView, ZoomInOutAndRestoreWalkTheHistory) {
  Board b;
  int zooms = 0;
  b.pb->Zoom.connect([&] { ++zooms; });
  b.pb->ZoomIn(2);
  EXPECT_EQ(b.View(), V({74, 426, 74, 426}));
  EXPECT_EQ(zooms, 1);
  b.pb->ZoomOut(0.5f);
  EXPECT_EQ(b.View(), V({-14, 514, -14, 514}));
  EXPECT_TRUE(b.pb->ZoomRestore());
  EXPECT_EQ(b.View(), V({74, 426, 74, 426}));
  EXPECT_TRUE(b.pb->ZoomRestore());
  EXPECT_EQ(b.View(), V({-100, 600, -100, 600}));
  // With the history used up, the call returns false and raises no Zoom event, so the count is two
  // zooms plus two restores. Restoring must not store a view itself, or the walk back would not
  // end.
  EXPECT_FALSE(b.pb->ZoomRestore());
  EXPECT_EQ(zooms, 4);
  EXPECT_FALSE(b.painter->Of("Background").empty());
}

// Six zooms store six views, one more than the history holds. The oldest, seen[0], drops out, so
// the walk back ends at seen[1] instead of the starting view.
TEST(PlotboardView, TheHistoryKeepsTheFiveNewestViews) {
  Board b;
  std::vector<V> seen;
  for (int i = 0; i < 6; ++i) {
    seen.push_back(b.View());
    b.pb->ZoomOut(0.5f);
  }
  for (int i = 5; i >= 1; --i) {
    EXPECT_TRUE(b.pb->ZoomRestore());
    EXPECT_EQ(b.View(), seen[size_t(i)]);
  }
  EXPECT_FALSE(b.pb->ZoomRestore());
}

TEST(PlotboardView, ZoomFactorsOutsideTheirRangeChangeNothing) {
  Board b;
  int zooms = 0;
  b.pb->Zoom.connect([&] { ++zooms; });
  // A factor of 0 switches the control to its zoom-in mode and leaves both the view and the
  // history alone.
  b.pb->ZoomIn(0);
  EXPECT_EQ(b.pb->EditMode(), emZoomIn);
  EXPECT_EQ(b.pb->ViewHistory(), nullptr);
  // From 4 on the view would lose its width.
  for (float f : {1.0f, 0.5f, -2.0f, 4.0f, 7.0f}) b.pb->ZoomIn(f);
  // Zooming out takes factors between 0 and 1, and both ends are refused. A refused factor must
  // not store a view either, or a later restore would appear to do nothing.
  for (float f : {1.0f, 0.0f, -1.0f, 1.5f}) b.pb->ZoomOut(f);
  EXPECT_EQ(b.View(), V({-100, 600, -100, 600}));
  EXPECT_EQ(zooms, 0);
  EXPECT_EQ(b.pb->ViewHistory(), nullptr);
}

// The view first moves to 1000±350 by 2000±350 and then shrinks by 174 on each side, so x goes
// from 650..1350 to 824..1176.
TEST(PlotboardView, ZoomInAboutACentreFirstCentresTheView) {
  Board b;
  auto centre = MakePt(1000, 2000);
  b.pb->ZoomIn(2, centre.get());
  EXPECT_EQ(b.View(), V({824, 1176, 1824, 2176}));
}

// The world runs from -30000 to 30000 and a view may be at most 30000 wide. A wider view is cut to
// that width; a narrower one keeps its width and is shifted, as -35000..-20000 moves by 5000. The
// last row's width does not fit in 32 bits.
TEST(PlotboardView, ClampViewKeepsTheViewInsideTheWorld) {
  struct Case {
    V in, out;
  };
  for (const Case& c : {Case{{-40000, 40000, -100, 600}, {-15000, 15000, -100, 600}},
                        Case{{-35000, -20000, -100, 600}, {-30000, -15000, -100, 600}},
                        Case{{29000, 31000, -100, 600}, {28000, 30000, -100, 600}},
                        Case{{-100, 600, -40000, 40000}, {-100, 600, -15000, 15000}},
                        Case{{-2147483647, 2147483647, 0, 10}, {-15000, 15000, 0, 10}}}) {
    Board b;
    b.SetView(c.in[0], c.in[1], c.in[2], c.in[3]);
    b.pb->ClampView();
    EXPECT_EQ(b.View(), c.out) << c.in[0] << ".." << c.in[1];
  }
}

// The step is 10 and a half goes towards plus infinity, not away from zero: 15 gives 20, but -15
// gives -10 and -5 gives 0.
TEST(PlotboardView, SnapPointTakesTheNearestStepHalvesUpwards) {
  struct Case {
    int32_t x, y, sx, sy;
  };
  Board b;
  for (Case c : {Case{-7, 14, -10, 10}, Case{15, -15, 20, -10}, Case{-5, 5, 0, 10}, Case{0, 0, 0, 0}}) {
    PointL p = b.pb->SnapPoint(c.x, c.y);
    EXPECT_EQ(p, (PointL{c.sx, c.sy})) << c.x << "," << c.y;
  }
  auto snapped = b.pb->SnapCPt(*MakePt(-7, 14));
  EXPECT_EQ(snapped->x(), -10);
  EXPECT_EQ(snapped->y(), 10);

  b.pb->setSnapToGrid(false);
  EXPECT_EQ(b.pb->SnapPoint(-7, 14), (PointL{-7, 14}));
  b.pb->setSnapToGrid(true);
  // A step of 0 in x alone turns snapping off for both coordinates: y stays 14 instead of going to
  // 10, even with an additional snap set.
  b.pb->setSnapX(0);
  b.pb->setAdditionalSnap(asLeftRight);
  EXPECT_EQ(b.pb->SnapPoint(-7, 14), (PointL{-7, 14}));
}

TEST(PlotboardView, AdditionalSnapsTakeVerticesAndEdges) {
  Board b;
  b.Shape(1, {{100, 100}, {104, 104}, {300, 100}}, dePolygon);
  b.pb->setAdditionalSnap(asVertex);
  // The first vertex in reach wins over a nearer later one.
  EXPECT_EQ(b.pb->SnapPoint(105, 105), (PointL{100, 100}));
  // The first vertex is 11 away in x and out of reach, so the second one, 7 and 4 away, is taken.
  // Points with no vertex in reach fall back to the grid, as the next two lines show.
  EXPECT_EQ(b.pb->SnapPoint(111, 100), (PointL{104, 104}));
  EXPECT_EQ(b.pb->SnapPoint(130, 130), (PointL{130, 130}));
  EXPECT_EQ(b.pb->SnapPoint(133, 137), (PointL{130, 140}));

  Board edges;
  edges.Rect(1, 0, 0, 200, 100);
  edges.pb->setAdditionalSnap(asLeftRight);
  // Edges have no such short reach: x goes to the nearer edge, 13 away, and y still snaps to the
  // grid. With asTopBottom the roles swap, and y 33 goes to the edge at 0.
  EXPECT_EQ(edges.pb->SnapPoint(187, 33), (PointL{200, 30}));
  edges.pb->setAdditionalSnap(asTopBottom);
  EXPECT_EQ(edges.pb->SnapPoint(187, 33), (PointL{190, 0}));
}

TEST(PlotboardView, SnapRotationTakesTheNearestStepWithinHalfOfIt) {
  Board b;
  struct Case {
    float in, out;
  };
  // The step is 15 degrees. 22.5 lies exactly between 15 and 30, is within reach of neither and
  // gives 0. The steps end at 360 either way, so 368 gives 0 although 375 would be only 7 away.
  for (Case c : {Case{7, 0}, Case{8, 15}, Case{22.5f, 0}, Case{367, 360}, Case{368, 0}, Case{400, 0}, Case{-367, -360}})
    EXPECT_EQ(b.pb->SnapRotation(c.in), c.out) << c.in;
  for (int16_t off : {0, -15}) {
    b.pb->setSnapAngle(off);
    EXPECT_EQ(b.pb->SnapRotation(22.5f), 22.5f) << off;
  }
  b.pb->setSnapAngle(15);
  b.pb->setSnapToGrid(false);
  EXPECT_EQ(b.pb->SnapRotation(22.5f), 22.5f);
}

// The rectangle grows by 10 units all round to 220 by 120, then the width is stretched to 240 to
// match the 2 to 1 control, centred on 100. The zoom raises its event but stores no view in the
// history.
TEST(PlotboardView, ZoomExtentsFitsTheDrawingToTheControl) {
  Board b(1400, 700);
  b.Rect(1, 0, 0, 200, 100);
  int zooms = 0;
  b.pb->Zoom.connect([&] { ++zooms; });
  b.pb->ZoomExtents();
  EXPECT_EQ(b.View(), V({-20, 220, -10, 110}));
  EXPECT_EQ(zooms, 1);
  EXPECT_EQ(b.pb->ViewHistory(), nullptr);

  Board empty;
  empty.pb->ZoomExtents();
  EXPECT_EQ(empty.View(), V({-110, 610, -110, 610}));
  // A rectangle without width or without height cannot be fitted; the call returns false and
  // leaves the view as it was.
  EXPECT_FALSE(empty.pb->FitViewToRect({5, 0}, {5, 100}));
  EXPECT_FALSE(empty.pb->FitViewToRect({0, 7}, {100, 7}));
  EXPECT_EQ(empty.View(), V({-110, 610, -110, 610}));
}

TEST(PlotboardView, ExtentsFollowEveryChangeOfTheDrawing) {
  Board b;
  b.Rect(1, 0, 0, 50, 50);
  auto far = b.Rect(2, 100, 200, 300, 400);
  EXPECT_EQ(V({b.pb->ExMinX(), b.pb->ExMinY(), b.pb->ExMaxX(), b.pb->ExMaxY()}), V({0, 0, 300, 400}));
  b.pb->MoveEntity(far, MakePt(10, -10));
  // Moving an entity only marks the extents as stale; reading one of them afterwards computes them
  // anew, here 300 + 10.
  EXPECT_TRUE(b.pb->ExtentsStale());
  EXPECT_EQ(b.pb->ExMaxX(), 310);
  // A host writes a point directly and tells the control.
  far->pts()->PointAt(1).setx(-40);
  // A point written directly goes past the control, so ChangedPts is what makes the next read see
  // -40.
  b.pb->ChangedPts(far);
  EXPECT_EQ(b.pb->ExMinX(), -40);
  b.pb->RemoveEntityByID(2);
  EXPECT_EQ(b.pb->ExMaxY(), 50);
  b.pb->Cls();
  EXPECT_EQ(b.pb->ExMaxX(), 600) << "an empty drawing has the view as extents";

  Board pointless;
  auto entities = std::make_shared<CDrwEntities>();
  auto e = std::make_shared<CDrwEntity>();
  e->setID(1);
  entities->AddDirect(e, "1");
  pointless.pb->setEntities(entities);
  pointless.pb->ComputeExtents();
  // The list is not empty, so the view is not used instead, but there is no point to measure. The
  // minimum and maximum keep their starting values, which leaves the minimum above the maximum.
  EXPECT_EQ(pointless.pb->ExMinX(), 2147483499);
  EXPECT_EQ(pointless.pb->ExMaxY(), -2147483499);
}

TEST(PlotboardView, PanMovesTheViewOrNothing) {
  Board b;
  b.pb->Pan(10, 0);
  EXPECT_EQ(b.View(), V({-90, 610, -100, 600}));
  size_t redraws = b.painter->Of("Background").size();
  // Without arguments the view stays put, but one redraw still takes place.
  b.pb->Pan();
  EXPECT_EQ(b.painter->Of("Background").size(), redraws + 1);
  b.SetView(-100, 2147483600, -100, 600);
  // The right edge would pass 2147483647, which raises overflow, error 6. The left edge would
  // still fit, but it must not move alone.
  EXPECT_EQ(Raised([&] { b.pb->Pan(100, 0); }).Number(), 6);
  EXPECT_EQ(b.View(), V({-100, 2147483600, -100, 600}));
}

TEST(PlotboardView, LogicalCoordMapsTheCornersOfTheControl) {
  Board b(700, 350);
  b.SetView(0, 1000, 0, 500);
  auto topLeft = b.pb->LogicalCoord(0, 0);
  EXPECT_EQ(V({topLeft->x(), topLeft->y()}), V({0, 500}));
  auto bottomRight = b.pb->LogicalCoord(700, 350);
  EXPECT_EQ(V({bottomRight->x(), bottomRight->y()}), V({1000, 0}));
  // The result is snapped to the grid of 10: pixel 352 of 700 is about 503 in the world and gives
  // 500, and row 174 is about 251 and gives 250.
  auto middle = b.pb->LogicalCoord(352, 174);
  EXPECT_EQ(V({middle->x(), middle->y()}), V({500, 250}));
  EXPECT_FLOAT_EQ(b.pb->ScaleFactor(), 0.7f);

  // A view without width fails and changes nothing.
  b.SetView(5, 5, 0, 500);
  // Error 11 is division by zero, from the view width of 0.
  EXPECT_EQ(Raised([&] { b.pb->LogicalCoord(0, 0); }).Number(), 11);
  EXPECT_EQ(Raised([&] { b.pb->ScaleFactor(); }).Number(), 11);
  EXPECT_EQ(b.View(), V({5, 5, 0, 500}));
}

TEST(PlotboardView, SquaringTheGridKeepsTheLeftEdge) {
  Board b(1400, 700);
  // The control is twice as wide as high, so 1000 units across need 500 up, counted from the lower
  // edge -100. By y it is the reverse: a height of 300 gives a width of 600 from the left edge 0.
  b.pb->SquareGridByX(0, 1000);
  EXPECT_EQ(b.View(), V({0, 1000, -100, 400}));
  int32_t lo = 0, hi = 300;
  b.pb->SquareGridByY(lo, hi);
  EXPECT_EQ(b.View(), V({0, 600, 0, 300}));
}

}  // namespace
}  // namespace plotboard::test
