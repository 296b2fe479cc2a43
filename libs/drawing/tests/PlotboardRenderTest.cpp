// What the grid drawing control paints on its surface: background, grid and
// axes, entities with their fills, pens and labels, and the single shapes.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "gdi/RecordingDeviceContext.h"

namespace plotboard::test {
namespace {

// A control of 400 by 400 pixels drawing on its recording surface.
struct Surface : Board {
  // 6000 by 6000 units make the 400 by 400 pixels, fifteen units to a pixel.
  Surface() : Board(6000, 6000, true) {}
  // This is the control's own context, so it also records what setup paints. The tests call
  // ClearCalls just before the step they measure, because the counts below would otherwise include
  // earlier redraws.
  gdi::RecordingDeviceContext& dc() { return *dynamic_cast<gdi::RecordingDeviceContext*>(pb->hDC()); }
  // The fill and pen each shape call was drawn with.
  std::vector<gdi::RecordedCall> Shapes(const char* name) { return dc().CallsNamed(name); }
};

// Reads the recorded calls in drawing order: the grid comes first and the axes last, so the checks
// by index depend on that order.
TEST(PlotboardRender, RefreshPaintsGridAxesAndEntitiesInView) {
  Surface s;
  s.SetView(-100, 100, -100, 100);
  s.pb->setAxisDraw(true);
  s.pb->setGridX(50);
  s.pb->setGridY(50);
  auto e = s.Rect(1, -20, -20, 20, 20);
  e->setLabel("Start");
  s.dc().ClearCalls();
  s.pb->Refresh();

  // Five horizontal and five vertical grid lines, then the two axes.
  auto lines = s.Shapes("LineTo");
  // A view of -100..100 with a spacing of 50 has lines at -100, -50, 0, 50 and 100, both ends
  // included. That is 5 in each direction, and with the two axes 12 LineTo calls.
  ASSERT_EQ(lines.size(), 12u);
  for (size_t i = 0; i < 10; ++i) EXPECT_EQ(lines[i].state.pen.color, 0xFFFFFFu) << i;
  // Colours are in GDI order with red in the low byte, so 0x0000FF is red here and the 0xFF0000 of
  // the fill below is blue.
  EXPECT_EQ(lines[10].state.pen.color, 0x0000FFu);
  EXPECT_EQ(lines[11].state.pen.color, 0x0000FFu);
  // The axes run through the origin.
  auto moves = s.Shapes("MoveToEx");
  ASSERT_EQ(moves.size(), 12u);
  // Call 10 is the vertical axis, with x 0 at both its ends; call 11 is the horizontal one, with y
  // 0 at both ends.
  EXPECT_EQ(moves[10].args[0], 0);
  EXPECT_EQ(lines[10].args[0], 0);
  EXPECT_EQ(moves[11].args[1], 0);
  EXPECT_EQ(lines[11].args[1], 0);

  auto rects = s.Shapes("Rectangle");
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].state.brush, gdi::Brush::Solid(0xFF0000));
  EXPECT_EQ(rects[0].state.pen.color, 0u);
  EXPECT_EQ(rects[0].state.rop2, gdi::R2_COPYPEN);
  auto texts = s.Shapes("DrawTextEx");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "Start");
  EXPECT_EQ(texts[0].state.textColor, 0xFFFFFFu);

  // The redraw gives the context back as it found it.
  EXPECT_EQ(s.dc().CallsNamed("SaveDC").size(), s.dc().CallsNamed("RestoreDC").size());
}

// The rows pin the order of precedence: the entity's own colour beats the highlight, the highlight
// beats the moveable colour, and an entity that is not moveable gets 0x00FF00. An own fill of 0
// counts as no colour of its own.
TEST(PlotboardRender, FillsFollowTheEntityTheHighlightAndTheStyle) {
  struct Case {
    int32_t ownFill;
    bool hilighted, moveable, doNotFill;
    gdi::Brush brush;
  };
  // The last two rows differ in more than the flag: doNotFill leaves an entity without its own
  // colour solid, while one with the colour 0x123456 becomes hollow.
  for (const Case& c : {Case{0xFF0000, true, true, false, gdi::Brush::Solid(0xFF0000)},
                        Case{0, true, true, false, gdi::Brush::Solid(0x00FFFF)},
                        Case{0, false, true, false, gdi::Brush::Solid(0xFF0000)},
                        Case{0, false, false, false, gdi::Brush::Solid(0x00FF00)},
                        Case{0, false, false, true, gdi::Brush::Solid(0x00FF00)},
                        Case{0x123456, false, true, true, gdi::Brush::Hollow()}}) {
    Surface s;
    auto e = s.Rect(1, 0, 0, 100, 100);
    e->setFillColor(c.ownFill);
    e->setMoveable(c.moveable);
    if (c.hilighted) s.pb->HilightEntity(e);
    s.dc().ClearCalls();
    s.pb->Refresh(c.doNotFill);
    auto rects = s.Shapes("Rectangle");
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].state.brush.style, c.brush.style) << c.ownFill << c.hilighted << c.moveable << c.doNotFill;
    // A hollow brush paints nothing, so its colour is not compared.
    if (c.brush.style == gdi::BS_SOLID) {
      EXPECT_EQ(rects[0].state.brush.color, c.brush.color) << c.ownFill;
    }
  }
}

TEST(PlotboardRender, ASelectedEntityIsDottedAndShowsItsReferencePoints) {
  Surface s;
  // A polygon is used so that the outline is recorded as "Polygon" and the "Rectangle" calls below
  // come from the reference point markers alone.
  auto e = s.Shape(1, {{0, 0}, {100, 0}, {50, 100}}, dePolygon);
  e->DaylRefPt(1)->setx(40);
  s.pb->SelectEntity(e);
  s.pb->setDrawDaylRefPt(true);
  s.dc().ClearCalls();
  s.pb->Refresh();
  auto polys = s.Shapes("Polygon");
  ASSERT_EQ(polys.size(), 1u);
  EXPECT_EQ(polys[0].state.pen.style, gdi::PS_DOT);
  // Two markers: the first filled with the highlight, the second with the background.
  auto markers = s.Shapes("Rectangle");
  ASSERT_EQ(markers.size(), 2u);
  EXPECT_EQ(markers[0].state.brush.color, 0x00FFFFu);
  EXPECT_NE(markers[1].state.brush.color, 0x00FFFFu);
}

// The expected numbers are plain world units because the default view of -100..600 spans 700 units
// and is drawn at scale factor 1. A view under 500 units would multiply them by 5.
TEST(PlotboardRender, GhostsAreDrawnWithTheXorPensAndRectanglesNeverTurn) {
  Surface s;
  auto rect = s.Rect(1, 0, 0, 100, 50);
  auto tri = s.Shape(2, {{0, 0}, {100, 0}, {0, 100}}, dePolygon);
  auto pivot = MakePt(0, 0), shift = MakePt(10, 0);
  s.dc().ClearCalls();
  // The rectangle gets a shift and an angle, but only the shift shows: 0..100 becomes 10..110 and
  // the height stays 0..50.
  s.pb->DrawPoly(*rect, dsXOR, shift.get(), pivot.get(), 90);
  // A null shift leaves the shape where it is, so the polygon's points show the turn alone.
  s.pb->DrawPoly(*tri, dsNotXOR, nullptr, pivot.get(), 90);
  auto rects = s.Shapes("Rectangle");
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].state.rop2, gdi::R2_XORPEN);
  EXPECT_EQ(rects[0].args, (std::vector<int64_t>{10, 0, 110, 50})) << "shifted, not turned";
  auto polys = s.Shapes("Polygon");
  ASSERT_EQ(polys.size(), 1u);
  EXPECT_EQ(polys[0].state.rop2, gdi::R2_NOTXORPEN);
  // Turned a quarter clockwise about the origin: (100, 0) went to (0, -100).
  EXPECT_EQ(polys[0].points[1], (gdi::Point{0, -100}));
}

// The three shapes share one recording without clearing in between. This works because each is
// recorded under a different call name, and no entity is on the board to add a "Rectangle" of its
// own.
TEST(PlotboardRender, SingleShapesDrawWithTheirOwnPens) {
  Surface s;
  auto centre = MakePt(50, 50);
  s.dc().ClearCalls();
  s.pb->DrawCircle(*centre, 20);
  auto circles = s.Shapes("Ellipse");
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_EQ(circles[0].state.rop2, gdi::R2_NOTXORPEN);
  EXPECT_EQ(circles[0].state.brush.style, gdi::BS_NULL);

  s.pb->DrawPoint(*centre, true);
  auto marker = s.Shapes("Rectangle");
  ASSERT_EQ(marker.size(), 1u);
  EXPECT_EQ(marker[0].state.brush, gdi::Brush::Solid(0x00FFFF));

  s.pb->DrawLine(0, 0, 100, 100, 3, 7);
  auto lines = s.Shapes("LineTo");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].state.rop2, gdi::R2_XORPEN);
  EXPECT_EQ(lines[0].state.pen.width, 3);
}

}  // namespace
}  // namespace plotboard::test

namespace plotboard::test {
namespace {

// A painter whose redraw fails at its start.
struct FailingPainter : RecordingPainter {
  // Background is the step that raises, so the error arrives after the control has switched to its
  // temporary view and settings but before an entity is painted. Overflow is error number 6, which
  // the checks below expect.
  void Background(int32_t, int32_t, int32_t, int32_t) override { automation::Raise(automation::errOverflow); }
};

TEST(PlotboardRender, AThumbnailShowsTheWholeDrawingWithoutMarksAndGivesEverythingBack) {
  Surface s;
  // The width shapes the expected view. The drawing 0..100 with 10 units added all round is 120
  // high, a control twice as wide needs 240 units across, and the square about the centre 50 is
  // then -70..170.
  s.pb->setWidth(12000);  // twice as wide as high
  auto a = s.Rect(1, 0, 0, 100, 100);
  auto b = s.Rect(2, 40, 40, 60, 60);
  s.pb->SelectEntity(a);
  s.pb->HilightEntity(b);
  // Taken after the width change, so the comparisons below see only what the thumbnail does to the
  // view.
  const auto view = s.View();
  gdi::RecordingDeviceContext thumb({100, 100});
  s.dc().ClearCalls();
  s.pb->DrawThumbnail(1, &thumb);

  EXPECT_TRUE(s.dc().CallsNamed("Rectangle").empty()) << "the control's own surface is not painted";
  EXPECT_TRUE(thumb.CallsNamed("LineTo").empty()) << "no grid or axes";
  auto rects = thumb.CallsNamed("Rectangle");
  // Entities are drawn in the order they were added: index 0 is the selected one and index 1 the
  // highlighted one.
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0].state.pen.style, gdi::PS_INSIDEFRAME) << "no selection mark";
  EXPECT_EQ(rects[1].state.brush.color, 0xFF0000u) << "no highlight";
  // The view was square about the drawing's centre: -70..170 both ways, at
  // the scale factor 5 of a view under 500 units.
  auto init = thumb.CallsNamed("SetWindowExtEx");
  ASSERT_FALSE(init.empty());
  EXPECT_EQ(init[0].args[0], 240 * 5);
  // The sign is left out because world y runs upwards and the vertical extent may be negative to
  // turn the picture over.
  EXPECT_EQ(std::abs(init[0].args[1]), 240 * 5);

  EXPECT_EQ(s.View(), view);
  EXPECT_TRUE(s.pb->GridDraw());
  EXPECT_TRUE(a->Selected());
  EXPECT_TRUE(b->Hilighted());
  EXPECT_EQ(s.pb->SelectedEntities()->Count(), 1);

  // A redraw that fails gives everything back too, then passes the error on.
  s.pb->setPainter(std::make_shared<FailingPainter>());
  // All three entry points change the control's state for the duration of a redraw. The state is
  // checked once after them, against the view taken before the first thumbnail.
  EXPECT_EQ(Raised([&] { s.pb->DrawThumbnail(1, &thumb); }).Number(), 6);
  EXPECT_EQ(Raised([&] { s.pb->DrawOnDC(&thumb, 0, 10, 0, 10); }).Number(), 6);
  EXPECT_EQ(Raised([&] { s.pb->Picture(1); }).Number(), 6);
  EXPECT_FALSE(s.pb->UpdatesLocked());
  EXPECT_EQ(s.View(), view);
  EXPECT_TRUE(s.pb->GridDraw());
  EXPECT_TRUE(s.pb->AxisDraw());
  EXPECT_TRUE(a->Selected());
  EXPECT_TRUE(b->Hilighted());
  EXPECT_FALSE(s.pb->DrawingOnDC());
}

TEST(PlotboardRender, DrawOnDCPaintsAnotherViewIntoAnotherContext) {
  Surface s;
  s.Rect(1, 0, 0, 100, 100);
  gdi::RecordingDeviceContext other({200, 200});
  s.dc().ClearCalls();
  // The view spans 1000 units, so the scale factor is 1 and the window extent is 1000 rather than
  // 5000. The control's own view must be -100..600 again afterwards.
  s.pb->DrawOnDC(&other, 0, 1000, 0, 1000);
  auto rects = other.CallsNamed("Rectangle");
  ASSERT_EQ(rects.size(), 1u);
  auto ext = other.CallsNamed("SetWindowExtEx");
  ASSERT_FALSE(ext.empty());
  EXPECT_EQ(ext[0].args[0], 1000);
  EXPECT_TRUE(s.dc().CallsNamed("Rectangle").empty());
  EXPECT_EQ(s.View(), (std::vector<int32_t>{-100, 600, -100, 600}));
}

}  // namespace
}  // namespace plotboard::test
