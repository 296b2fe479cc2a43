// The mouse tools of the grid drawing control: EditMode's cursors and hints,
// the common frame of press, move and release, and the gestures.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "forms/Forms.h"

#include <algorithm>
#include <cmath>

namespace plotboard::test {
namespace {

// A board with every event it raises logged in order.
struct Gestures : Board {
  // Events and tool hints as text in the order they were raised; tests clear it to look at one
  // gesture alone.
  std::vector<std::string> log;
  // Prompts of the message boxes the control asked for, kept apart from the log because they don't
  // go through its events.
  std::vector<std::string> boxes;
  Gestures() : Board(700, 700) {
    SetView(0, 700, 0, 700);
    auto& b = *pb;
    // These handlers are connected before any that a test adds, and they build their text at once,
    // so an entry holds the values as they were when the event was raised.
    b.MouseDown.connect([this](int16_t, int16_t, float x, float y) { log.push_back("MouseDown " + Xy(x, y)); });
    b.MouseMove.connect([this](int16_t, int16_t, float x, float y) { log.push_back("MouseMove " + Xy(x, y)); });
    b.MouseUp.connect([this](int16_t, int16_t, float x, float y) { log.push_back("MouseUp " + Xy(x, y)); });
    b.DrawComplete.connect([this] { log.push_back("DrawComplete"); });
    b.Message.connect([this](std::string& m) { log.push_back("Message " + m); });
    b.HitPoly.connect([this](const CDrwEntityPtr& e) { log.push_back("HitPoly " + std::to_string(e->ID())); });
    b.ContextMenu.connect([this](const CDrwEntityPtr& e) { log.push_back("ContextMenu " + std::to_string(e->ID())); });
    b.LinkComplete.connect([this](const CDrwEntityPtr& a, const CDrwEntityPtr& c) {
      log.push_back("LinkComplete " + std::to_string(a->ID()) + " " + std::to_string(c->ID()));
    });
    b.PanEvent.connect([this] { log.push_back("Pan"); });
    b.Zoom.connect([this] { log.push_back("Zoom"); });
    b.DeleteEntities.connect(
        [this](const CDrwEntitiesPtr& c, bool&) { log.push_back("DeleteEntities " + std::to_string(c->Count())); });
    // The hook is set through a free function and not on the board, so it outlives this object
    // unless it is taken back. It answers OK at once, which lets a test run through a message box
    // without a user.
    forms::SetMessageBoxHook([this](const forms::MessageBoxRequest& r) {
      boxes.push_back(r.prompt);
      return int16_t(forms::vbOK);
    });
  }
  // The hook's lambda holds this object's address, so it must be cleared before the object goes; a
  // later message box would otherwise write into a destroyed vector.
  ~Gestures() { forms::SetMessageBoxHook({}); }
  // The cast cuts toward zero and does not round, so a test that expects whole numbers relies on
  // the control having rounded the point already.
  static std::string Xy(float x, float y) { return std::to_string(int(x)) + "," + std::to_string(int(y)); }
  // The three helpers hand world coordinates straight to the control's plot handlers with a shift
  // state of 0, so no window or pixel conversion takes part. Button 1 is the left one, 2 the
  // right.
  void Down(float x, float y, int16_t button = 1) { pb->PlotMouseDown(button, 0, x, y); }
  void Move(float x, float y, int16_t button = 1) { pb->PlotMouseMove(button, 0, x, y); }
  void Up(float x, float y, int16_t button = 1) { pb->PlotMouseUp(button, 0, x, y); }
  // The comma operator guarantees that the press is finished before the release starts.
  void Click(float x, float y, int16_t button = 1) { Down(x, y, button), Up(x, y, button); }
  // Corner points of the latest finished shape in stored order. It dereferences EntityJustDrawn,
  // so call it only after a gesture that completed a shape.
  std::vector<std::pair<int32_t, int32_t>> Drawn() const {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const auto& n : *pb->EntityJustDrawn()->pts()) out.emplace_back(n.item->x(), n.item->y());
    return out;
  }
  // Keeps the entries that don't start with the prefix: rfind from position 0 can match only at
  // the start. Without("Mouse") drops MouseDown, MouseMove and MouseUp and leaves what the tool
  // itself raised, "Message" entries included.
  std::vector<std::string> Without(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& l : log)
      if (l.rfind(prefix, 0) != 0) out.push_back(l);
    return out;
  }
};

using Points = std::vector<std::pair<int32_t, int32_t>>;

TEST(PlotboardMouse, EditModeShowsTheToolsCursorAndHint) {
  Gestures g;
  g.pb->setEditMode(emSelectPoly);
  g.pb->setEditMode(emAddLink);
  // The reported pointer depends on the mode before: entering the link tool from selection gives
  // 0, while entering it from the rectangle tool, further down, gives 99. The surface pointer is
  // the custom one already in the first case.
  EXPECT_EQ(g.pb->MousePointer(), 0);
  EXPECT_EQ(g.pb->SurfaceMousePointer(), forms::vbCustom);
  EXPECT_EQ(g.pb->MouseIcon(), g.pb->Images()[4]);
  g.pb->setEditMode(emRectangle);
  EXPECT_EQ(g.pb->MousePointer(), AddRect);
  g.pb->setEditMode(emAddLink);
  EXPECT_EQ(g.pb->MousePointer(), 99);
  g.pb->setEditMode(emDelete);
  EXPECT_EQ(g.pb->MousePointer(), Delete);
  EXPECT_EQ(g.pb->MouseIcon(), g.pb->Images()[7]);
  EXPECT_EQ(g.log.back(), "Message Click on the entity you want to delete");

  g.log.clear();
  // The board has no entities, so the tool asks for a box and EditMode ends at emSelectPoly. Both
  // hints are raised, that of the selection tool first.
  g.pb->setEditMode(emMoveDaylRefPt);
  EXPECT_EQ(g.boxes, std::vector<std::string>({"Must first create drawing entities "}));
  EXPECT_EQ(g.pb->EditMode(), emSelectPoly);
  EXPECT_EQ(g.log, std::vector<std::string>({"Message Click to select a polygon or rectangle",
                                             "Message Click on the reference point you want to move and drag"}));
}

TEST(PlotboardMouse, TheDaylightingToolKeepsOnlyTheSelectedEntityThatCameLast) {
  Gestures g;
  g.Rect(1, 0, 0, 50, 50);
  g.Rect(2, 100, 0, 150, 50);
  g.Rect(3, 200, 0, 250, 50);
  for (const auto& n : *g.pb->Entities()) g.pb->SelectEntity(n.item, false, true, true);
  // Read before the mode changes, because entering the tool cuts the selection of three down to
  // one.
  const int32_t last = g.pb->EntitySelected()->ID();
  g.pb->setEditMode(emMoveDaylRefPt);
  ASSERT_EQ(g.pb->NumberEntitiesSelected(), 1);
  EXPECT_EQ(g.pb->EntitySelected()->ID(), last);
  EXPECT_EQ(g.pb->CurrentEntity()->ID(), last);
}

TEST(PlotboardMouse, PointsAreRoundedToEvenThenSnappedAndTheHostHearsThemLast) {
  Gestures g;
  g.pb->setSnapToGrid(false);
  g.pb->setEditMode(emSelectPoly);
  g.log.clear();
  // Halves go to the even neighbour: 10.5 becomes 10 and 11.5 becomes 12, while 12.5 also becomes
  // 12 and 13.5 becomes 14. Snapping is off here so that only this rounding shows.
  g.Down(10.5f, 11.5f);
  g.Move(11.5f, 10.5f);
  g.Up(12.5f, 13.5f);
  EXPECT_EQ(g.log, std::vector<std::string>({"MouseDown 10,12", "MouseMove 12,10", "MouseUp 12,14"}));
  g.pb->setSnapToGrid(true);
  g.log.clear();
  // With snapping on, the point goes to the nearest multiple of 10, below zero too: -7 becomes -10
  // and 14 becomes 10.
  g.Down(-7, 14);
  EXPECT_EQ(g.log, std::vector<std::string>({"MouseDown -10,10"}));
  // In design view moves raise nothing; presses and releases still do.
  g.pb->setUserMode(false);
  g.log.clear();
  g.Move(30, 30);
  g.Up(30, 30);
  EXPECT_EQ(g.log, std::vector<std::string>({"MouseUp 30,30"}));
}

TEST(PlotboardMouse, RectanglesAreDraggedCornerToCorner) {
  Gestures g;
  g.pb->setEditMode(emRectangle);
  g.log.clear();
  g.Down(10, 10);
  g.Move(0, 20);
  g.Move(-30, 40);
  g.Up(-30, 40);
  // The corners stay in the order of the drag, press first, and are not sorted into lower and
  // upper, so the second x may be less than the first.
  EXPECT_EQ(g.Drawn(), (Points{{10, 10}, {-30, 40}}));
  EXPECT_EQ(g.pb->EntityJustDrawn()->Type_(), deRectangle);
  EXPECT_EQ(g.log, std::vector<std::string>(
                       {"MouseDown 10,10", "MouseMove 0,20", "MouseMove -30,40", "DrawComplete", "MouseUp -30,40"}));
  // Each move draws the last band again to take it away, then the new one.
  EXPECT_EQ(g.painter->Of("Rect"),
            std::vector<std::string>({"Rect 10 10 0 0", "Rect 10 10 0 20", "Rect 10 10 0 20", "Rect 10 10 -30 40"}));
}

TEST(PlotboardMouse, AFixedRectangleGoesToTheQuadrantOfTheRelease) {
  Gestures g;
  g.pb->setFixedRectWidth(100);
  g.pb->setFixedRectHeight(60);
  // Snapping would turn the release at (5, -1) into a grid point level with the anchor, and the
  // quadrant would be lost.
  g.pb->setSnapToGrid(false);
  g.pb->setEditMode(emFixedRectangle);
  g.log.clear();
  g.Down(0, 0);
  g.Up(0, 20);  // level with the anchor: the drag stays open
  EXPECT_TRUE(g.pb->FirstPointEntered());
  EXPECT_EQ(g.Without("Mouse"), std::vector<std::string>());
  g.Down(50, 50);  // keeps the anchor
  // Only the signs of the offset from the anchor (0, 0) count: 5 is to the right, so x is +100,
  // and -1 is below, so y is -60. The press at (50, 50) plays no part.
  g.Up(5, -1);
  EXPECT_EQ(g.Drawn(), (Points{{0, 0}, {100, -60}}));
  EXPECT_EQ(g.Without("Mouse"), std::vector<std::string>({"DrawComplete"}));
}

TEST(PlotboardMouse, AStretchedSquareTakesTheFirstSideAboveTheDistance) {
  Gestures g;
  g.pb->setSnapToGrid(false);
  g.pb->setFixedStretchedRect(1, 50);
  g.pb->setFixedStretchedRect(2, 75);
  g.pb->setFixedStretchedRect(3, 150);
  g.pb->setEditMode(emFixedStretchedRect);
  g.Down(0, 0);
  // The sides are 50, 75 and 150. Distances of about 20, 60 and 100 take 50, 75 and 150 in turn;
  // about 200 is above them all and keeps the largest. The last step goes back to 50 and, with
  // both offsets negative, turns the square to the other side of the anchor.
  struct Step {
    float x, y;
    const char* square;
  } steps[] = {{20, 5, "Rect 0 0 50 50"},
               {60, 5, "Rect 0 0 75 75"},
               {100, 5, "Rect 0 0 150 150"},
               {200, 5, "Rect 0 0 150 150"},
               {-10, -5, "Rect 0 0 -50 -50"}};
  for (const auto& s : steps) {
    g.Move(s.x, s.y);
    // A move may redraw the old band before the new one, so only the last call tells the current
    // square.
    EXPECT_EQ(g.painter->Of("Rect").back(), s.square) << s.x;
  }
  g.Up(-10, -5);
  EXPECT_EQ(g.Drawn(), (Points{{0, 0}, {-50, -50}}));
  // A release without a move at the press point makes nothing and ends the drag.
  g.log.clear();
  g.Down(300, 300);
  g.Up(300, 300);
  EXPECT_FALSE(g.pb->FirstPointEntered());
  EXPECT_EQ(g.Without("Mouse"), std::vector<std::string>());
}

TEST(PlotboardMouse, APolygonClosesOnTheRightButtonBeforeTheHostHearsThePress) {
  Gestures g;
  g.pb->setEditMode(emPolygon);
  g.Click(0, 0, 2);  // no polygon open: nothing
  EXPECT_FALSE(g.pb->EntityJustDrawn());
  g.Click(0, 0);
  g.Click(100, 0);
  g.Click(100, 100);
  g.log.clear();
  // The press alone closes the polygon, without waiting for the release, and its own point (50,
  // 200) does not become a vertex. The return to the selection tool raises the hint before the
  // host hears MouseDown.
  g.Down(50, 200, 2);
  EXPECT_EQ(g.log, std::vector<std::string>(
                       {"DrawComplete", "Message Click to select a polygon or rectangle", "MouseDown 50,200"}));
  EXPECT_EQ(g.Drawn(), (Points{{0, 0}, {100, 0}, {100, 100}}));
  EXPECT_EQ(g.pb->EntityJustDrawn()->Type_(), dePolygon);
  EXPECT_EQ(g.pb->EditMode(), emSelectPoly);
  // The centre of the triangle's box, (50, 50), lies exactly on its slanted edge, and that does
  // not count as outside.
  EXPECT_TRUE(g.boxes.empty());
}

TEST(PlotboardMouse, AClosedPolygonWhoseCentreLiesOutsideItSaysSo) {
  Gestures g;
  g.pb->setEditMode(emPolygon);
  // A U: the centre of its box, (50, 50), lies in the notch.
  for (auto [x, y] : Points{{0, 0}, {100, 0}, {100, 100}, {80, 100}, {80, 20}, {20, 20}, {20, 100}, {0, 100}})
    g.Click(float(x), float(y));
  g.Click(0, 100, 2);
  EXPECT_EQ(g.boxes, std::vector<std::string>({"Daylighting reference point is outside the polygon, please adjust "
                                               "manually."}));
  const auto& e = g.pb->EntityJustDrawn();
  // Both reference points, numbered from 1, stay at the centre of the box although it is outside;
  // the message only informs.
  for (int16_t i : {1, 2}) {
    EXPECT_EQ(e->DaylRefPt(i)->x(), 50) << i;
    EXPECT_EQ(e->DaylRefPt(i)->y(), 50) << i;
  }
  // The warning does not stop the shape from being completed, nor does it announce it twice.
  EXPECT_EQ(std::count(g.log.begin(), g.log.end(), "DrawComplete"), 1);
}

TEST(PlotboardMouse, ALinkIsDraggedFromOneEntityToAnother) {
  Gestures g;
  g.Rect(1, 0, 0, 50, 50);
  g.Rect(2, 100, 0, 150, 50);
  g.pb->setEditMode(emAddLink);
  // The releases fall on the other entity, on the source itself and on empty ground. Only the
  // first makes a link, but each of them must clear the link source, or the next drag would start
  // with a stale one.
  for (auto [x, y] : {std::pair{125.f, 25.f}, std::pair{25.f, 25.f}, std::pair{300.f, 300.f}}) {
    g.log.clear();
    g.Down(25, 25);
    g.Move(80, 25);
    g.Up(x, y);
    EXPECT_EQ(g.Without("Mouse"),
              x == 125 ? std::vector<std::string>({"LinkComplete 1 2"}) : std::vector<std::string>())
        << x;
    EXPECT_FALSE(g.pb->LinkSource());
  }
}

TEST(PlotboardMouse, SelectionHitsOnlyTheEntityPressedAndTheRightButtonAsksForTheMenu) {
  Gestures g;
  g.Rect(1, 0, 0, 50, 50);
  g.Rect(2, 100, 0, 150, 50);
  g.pb->setEditMode(emSelectPoly);
  // An event needs press and release on the same entity. The button then chooses which: left
  // raises HitPoly, right raises ContextMenu. Pressing on 1 and releasing on 2, or pressing on
  // empty ground, raises neither.
  struct Case {
    float downX, upX;
    int16_t button;
    std::vector<std::string> events;
  } cases[] = {
      {25, 125, 1, {}}, {25, 25, 1, {"HitPoly 1"}}, {25, 25, 2, {"ContextMenu 1"}}, {25, 125, 2, {}}, {300, 25, 1, {}},
  };
  for (const auto& c : cases) {
    g.log.clear();
    g.Down(c.downX, 25, c.button);
    g.Up(c.upX, 25, c.button);
    EXPECT_EQ(g.Without("Mouse"), c.events) << c.downX << " " << c.upX << " " << c.button;
  }
}

TEST(PlotboardMouse, APanDragMovesTheViewAgainstThePointer) {
  Gestures g;
  g.pb->setEditMode(emPan);
  g.Down(100, 100);
  EXPECT_EQ(g.pb->MousePointer(), Panning);
  g.Move(103, 101);  // the same snapped point: nothing moves
  EXPECT_EQ(g.View(), std::vector<int32_t>({0, 700, 0, 700}));
  // The pointer went 30 units right, so both x limits drop by 30 and the drawing follows the
  // pointer.
  g.Move(130, 100);
  EXPECT_EQ(g.View(), std::vector<int32_t>({-30, 670, 0, 700}));
  // The host hears the point in the shifted view: what was 130 is now 100, the world point that
  // was pressed.
  EXPECT_EQ(g.log.back(), "MouseMove 100,100");
  g.log.clear();
  g.Up(130, 100);
  EXPECT_EQ(g.log, std::vector<std::string>({"Pan", "MouseUp 130,100"}));
  EXPECT_EQ(g.pb->MousePointer(), PanMode);
  // The release is given at 130 in the shifted view, yet it pans no further; the moves alone shift
  // the view.
  EXPECT_EQ(g.pb->ScaleLeft(), -30);
}

TEST(PlotboardMouse, AZoomClickHalvesTheViewAboutThePointAndABandFitsIt) {
  Gestures g;
  g.pb->setEditMode(emZoomIn);
  // Press and release on one point count as a click. The new view reaches 176 units to each side
  // of 100, from -76 to 276, about half of the former 700 in all.
  g.Click(100, 100);
  EXPECT_EQ(g.View(), std::vector<int32_t>({-76, 276, -76, 276}));
  EXPECT_EQ(g.Without("Mouse"), std::vector<std::string>({"Message Drag over the area to zoom to", "Zoom"}));
  g.Down(0, 0);
  g.Up(100, 100);
  EXPECT_EQ(g.View(), std::vector<int32_t>({0, 100, 0, 100}));
  // Restoring goes back one step, to the view left by the click, not to the first one of 0 to 700.
  EXPECT_TRUE(g.pb->ZoomRestore());
  EXPECT_EQ(g.View(), std::vector<int32_t>({-76, 276, -76, 276}));
}

TEST(PlotboardMouse, ThePressedEntityIsDeletedAtTheReleaseWhereverItIs) {
  Gestures g;
  g.Rect(1, 0, 0, 50, 50);
  g.Rect(2, 100, 0, 150, 50);
  g.pb->setEditMode(emDelete);
  g.Down(125, 25, 2);
  g.Up(125, 25, 2);  // the right button deletes nothing
  EXPECT_EQ(g.pb->Entities()->Count(), 2);
  g.log.clear();
  g.Down(125, 25);
  g.Up(400, 400);
  // Halves snap upward here, 125 to 130 and 25 to 30, which is still inside entity 2. The entity
  // is fixed at the press, so releasing over empty ground deletes it all the same, and the host
  // hears of the deletion before MouseUp.
  EXPECT_EQ(g.log, std::vector<std::string>({"MouseDown 130,30", "DeleteEntities 1", "MouseUp 400,400"}));
  EXPECT_EQ(g.pb->Entities()->Count(), 1);
  EXPECT_FALSE(g.pb->HitTest(125, 25));
}

TEST(PlotboardMouse, AFailingReleaseStillEndsTheGestureAndTellsTheHost) {
  Gestures g;
  g.Rect(1, 0, 0, 50, 50);
  g.pb->setEditMode(emDelete);
  // This handler runs after the fixture's own and throws in the middle of the release. The error
  // must reach the caller, but only after the pressed state is cleared and MouseUp is raised.
  g.pb->DeleteEntities.connect([](const CDrwEntitiesPtr&, bool&) { automation::Raise(5, "host"); });
  g.Down(25, 25);
  g.log.clear();
  EXPECT_THROW(g.Up(25, 25), automation::Error);
  EXPECT_FALSE(g.pb->MouseDownFlag());
  EXPECT_EQ(g.log.back(), "MouseUp 30,30");
}

TEST(PlotboardMouse, ABandSelectsCopiesOfTheEntitiesWhoseCentreItHolds) {
  Gestures g;
  g.Rect(1, 0, 0, 100, 100);
  g.Rect(2, 20, 20, 80, 80);  // over the centre of 1
  std::vector<int32_t> chosen;
  int selections = 0;
  g.pb->EntitiesSelected.connect([&](const CDrwEntitiesPtr& c) {
    ++selections;
    for (const auto& n : *c) chosen.push_back(n.item->ID());
  });
  g.pb->setEditMode(emMultiSelect);
  g.log.clear();
  g.Down(300, 300);
  g.Move(350, 350);
  g.Up(400, 400);
  // A band that holds nothing still raises EntitiesSelected once, with an empty collection, so a
  // host must expect a count of zero.
  EXPECT_EQ(selections, 1);
  EXPECT_TRUE(chosen.empty());
  EXPECT_EQ(g.Without("Mouse"), std::vector<std::string>());
  g.Down(-10, -10);
  g.Up(110, 110);
  EXPECT_EQ(chosen, std::vector<int32_t>({1, 2}));
  // Both centres lie on 2, the topmost.
  EXPECT_EQ(g.Without("Mouse"), std::vector<std::string>({"HitPoly 2", "HitPoly 2"}));
  // The entity is still found under its key, so handing out the selection took nothing from the
  // board's own collection.
  EXPECT_NE(g.pb->Entities()->Item(automation::Variant("1")).get(), nullptr);
}

TEST(PlotboardMouse, RotationSnapsToTheAngleStepFromThePressBearing) {
  Gestures g;
  g.pb->setSnapToGrid(false);
  auto e = g.Shape(1, {{100, 0}, {200, 0}, {200, 100}}, dePolygon);
  // A value no turn in this test gives, so that it shows whether the event was raised at all.
  float turned = -1;
  g.pb->RotateAllEvent.connect([&](const CPtPtr&, float& r) { turned = r; });
  g.pb->setEditMode(emRotateAll);
  g.Click(0, 100);  // no pivot yet: nothing
  EXPECT_EQ(turned, -1);
  g.pb->setEditMode(emSetPivotPt);
  g.Click(0, 0);
  // Setting the pivot is a single click, after which the control itself goes on to the rotation
  // tool.
  EXPECT_EQ(g.pb->EditMode(), emRotateAll);
  g.pb->setSnapToGrid(true);
  // Snapping must be on for the angle step, while zero grid steps keep the points themselves from
  // being moved to a grid.
  g.pb->setSnapX(0);
  g.pb->setSnapY(0);
  // A long arm keeps the rounding of points to whole units far below one degree, so it can't tip a
  // bearing into another step.
  const double r = 1000;
  auto at = [&](double degrees) {
    const double a = degrees * 3.14159265358979 / 180;
    // Bearings run clockwise from the positive y axis, hence sine for x and cosine for y. Bearing
    // 0 is (0, 1000), the press point below. With steps of 15 degrees, 20 goes to 15 and 25 to 30.
    return std::pair{float(r * std::sin(a)), float(r * std::cos(a))};
  };
  for (auto [bearing, expected] : {std::pair{20.0, 15.0f}, std::pair{25.0, 30.0f}}) {
    g.Down(0, 1000);
    auto [x, y] = at(bearing);
    g.Move(x, y);
    g.Up(x, y);
    EXPECT_FLOAT_EQ(turned, expected) << bearing;
  }
  // 15 then 30 degrees clockwise about the origin: (100, 0) is now at 45 degrees.
  auto p = e->pts()->PointAt(1);
  // 100 times the cosine of 45 degrees is 70.7, rounded to 71; clockwise from the x axis makes y
  // negative.
  EXPECT_EQ(p.x(), 71);
  EXPECT_EQ(p.y(), -71);
}

TEST(PlotboardMouse, AMovedEntityComesOutOnTopAndAfterDeletionIsNeverDrawnAgain) {
  Gestures g;
  Notes notes;
  g.Rect(1, 0, 0, 50, 50);
  g.Rect(2, 100, 0, 150, 50);
  CPtPtr moved;
  g.pb->MoveEntityEvent.connect([&](const CDrwEntityPtr&, const CPtPtr& d) { moved = d; });
  g.pb->setEditMode(emMoveEntity);
  g.Down(25, 25);
  g.Move(125, 225);
  g.Move(225, 225);
  g.Up(245, 225);
  auto e = g.pb->Entities()->Last();
  EXPECT_EQ(e->ID(), 1);
  // Press and release snap to (30, 30) and (250, 230), so the whole move is (220, 200), added to
  // the corner (0, 0).
  EXPECT_EQ(e->pts()->PointAt(1).x(), 220);
  EXPECT_EQ(e->pts()->PointAt(1).y(), 200);
  ASSERT_TRUE(moved);
  // The event carries the last step only, from the snapped 230 of the last move to 250, and not
  // the total of 220.
  EXPECT_EQ(moved->x(), 20);
  EXPECT_EQ(g.pb->HitTest(230, 210)->ID(), 1);
  EXPECT_FALSE(g.pb->HitTest(25, 25));

  g.pb->DeleteEntity(1);
  g.painter->calls.clear();
  g.pb->Refresh();
  // The recorded calls were cleared after the deletion, so a trace of entity 1 left in any drawing
  // list would show up here.
  EXPECT_EQ(g.painter->Of("Poly"), std::vector<std::string>({"Poly 2 0 0"}));
  EXPECT_TRUE(notes.texts.empty());
}

TEST(PlotboardMouse, MoveAllShiftsTheMoveableEntitiesAndReportsTheLastStep) {
  Gestures g;
  g.Rect(1, 0, 0, 50, 50);
  g.Rect(2, 100, 0, 150, 50);
  g.pb->Entities()->Item(automation::Variant("2"))->setMoveable(false);
  CPtPtr step;
  g.pb->MoveAll.connect([&](const CPtPtr& d) { step = d; });
  g.pb->setEditMode(emMoveAll);
  g.Down(0, 0);
  g.Move(30, 10);
  g.Up(40, 10);
  ASSERT_TRUE(step);
  // The last step runs from (30, 10) to (40, 10). A host that needs the total must not take it
  // from this event; the entity itself has moved by (40, 10).
  EXPECT_EQ(std::make_pair(step->x(), step->y()), std::make_pair(10, 0));
  auto one = g.pb->Entities()->Item(automation::Variant("1"));
  EXPECT_EQ(std::make_pair(one->pts()->PointAt(1).x(), one->pts()->PointAt(1).y()), std::make_pair(40, 10));
  EXPECT_EQ(g.pb->Entities()->Item(automation::Variant("2"))->pts()->PointAt(1).x(), 100);
  EXPECT_EQ(g.pb->HitTest(45, 15)->ID(), 1);
}

TEST(PlotboardMouse, AVertexDragReportsTheVertexAndTheReleasePointOnly) {
  Gestures g;
  // 700 pixels for 700 units: the reach of 10 pixels is 10 units.
  g.pb->setWidth(10500);
  g.pb->setHeight(10500);
  g.SetView(0, 700, 0, 700);
  g.Rect(1, 0, 0, 50, 50);
  g.pb->setEditMode(emMoveVertex);
  std::vector<std::string> seen;
  g.pb->HitVertex.connect(
      [&](const CVertexPtr& v) { seen.push_back("Hit " + Gestures::Xy(v->Pt()->x(), v->Pt()->y())); });
  g.pb->MoveVertex.connect([&](const CVertexPtr& v, const CPtPtr& p) {
    seen.push_back("Move " + Gestures::Xy(v->Pt()->x(), v->Pt()->y()) + " to " + Gestures::Xy(p->x(), p->y()));
  });
  g.Click(200, 200);  // no vertex there
  EXPECT_TRUE(seen.empty());
  g.Down(52, 48);
  g.Move(80, 80);
  g.Up(80, 80);
  EXPECT_EQ(seen, std::vector<std::string>({"Hit 50,50", "Move 50,50 to 80,80"}));
  // The control only reports the drag; the corner stays at 50 because no handler here applies the
  // new point.
  EXPECT_EQ(g.pb->Entities()->Last()->pts()->PointAt(2).x(), 50);
}

TEST(PlotboardMouse, AReferencePointMovesOnlyInsideItsPolygon) {
  Gestures g;
  g.pb->setEditMode(emMoveDaylRefPt);  // no entities: back to selection
  g.Click(20, 20);
  auto e = g.Shape(1, {{0, 0}, {200, 0}, {200, 200}, {0, 200}}, dePolygon);
  // Puts the point at a known place well inside the square, where the press at (101, 99) can reach
  // it.
  e->DaylRefPt(1)->setx(100), e->DaylRefPt(1)->sety(100);
  std::vector<std::string> seen;
  g.pb->HitDaylRefPt.connect([&](int16_t& i, const CDrwEntityPtr&) { seen.push_back("Hit " + std::to_string(i)); });
  g.pb->MoveDaylRefPt.connect([&](int16_t& i, const CDrwEntityPtr&, const CPtPtr& p) {
    seen.push_back("Move " + std::to_string(i) + " " + Gestures::Xy(p->x(), p->y()));
  });
  // The tool takes its polygon on entry, so the mode is set again now that an entity exists.
  g.pb->setEditMode(emMoveDaylRefPt);
  ASSERT_EQ(g.pb->CurrentEntity(), e);
  g.Down(101, 99);
  g.Move(150, 150);
  g.Up(150, 150);
  EXPECT_EQ(seen, std::vector<std::string>({"Hit 1", "Move 1 150,150"}));
  EXPECT_EQ(e->DaylRefPt(1)->x(), 150);
  seen.clear();
  g.Down(150, 150);
  // The press still raises the hit, but the release outside raises no move event, and the point
  // keeps its earlier place.
  g.Up(400, 400);  // outside: stays
  EXPECT_EQ(seen, std::vector<std::string>({"Hit 1"}));
  EXPECT_EQ(e->DaylRefPt(1)->x(), 150);
  g.log.clear();
  g.Click(20, 20);  // on the polygon, not on a point
  EXPECT_EQ(g.Without("Mouse"),
            std::vector<std::string>({"HitPoly 1", "Message You can not select a polygon while in daylight mode."}));
}

}  // namespace
}  // namespace plotboard::test
