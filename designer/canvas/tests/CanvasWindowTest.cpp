// The canvas window and the overview pane on the model: scroll ranges,
// scales and pans, the layout, activation, keys and unloading; the
// overview's picture, its rectangle and the click that moves the view.
#include <gtest/gtest.h>

#include <cmath>

#include "CanvasFakes.h"

namespace designer::test {
namespace {

using automation::Variant;

// The accessors go through the view on each call rather than keeping references, so they can also
// be used after the window has been unloaded and loaded again.
class CanvasWindow : public CanvasTest {
 protected:
  frmDecisionTreeEdit& editor() { return view->EditorForm(); }
  forms::HScrollBar& hbar() { return *editor().HScroll1; }
  forms::VScrollBar& vbar() { return *editor().VScroll1; }
  // Sets the visible part of the drawing in drawing units, with y growing upward. The tests call
  // UpdateScrollBars afterwards to bring the bars in line.
  void SetView(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY) {
    pb().setMinX(minX);
    pb().setMaxX(maxX);
    pb().setMinY(minY);
    pb().setMaxY(maxY);
  }
};

TEST_F(CanvasWindow, TheRangesReach150UnitsBeyondTheDrawingOrEndAtTheViewsEdge) {
  LoadCanvas();
  AddDecision(1, "A", -1000, 1000);
  AddDecision(2, "B", 1000, -1000);  // extents -1000..1075 by -1075..1000
  SetView(-100, 200, -50, 150);
  editor().UpdateScrollBars();
  EXPECT_EQ(hbar().Min(), -1150);
  EXPECT_EQ(hbar().Max(), 1225);
  EXPECT_EQ(vbar().Min(), -1225);
  EXPECT_EQ(vbar().Max(), 1150);
  EXPECT_EQ(editor().HorzScale(), 1);
  // The horizontal thumb at the view's centre x, the vertical one at the
  // centre y mirrored about the middle of the extents.
  EXPECT_EQ(hbar().Value(), 50);
  // A scroll bar grows downward while y grows upward, hence the mirroring: the view's centre 50 is
  // 1125 above the low extent, so the thumb stands at 1000 - 1125 = -125.
  EXPECT_EQ(vbar().Value(), 1000 - (50 - -1075));

  // This view ends inside the margin: its left edge -1100 lies between the drawing's edge -1000
  // and the limit -1150, so the range stops at -1100. The top does the same at 1100, while the
  // right side keeps its full margin.
  SetView(-1100, -800, 900, 1100);
  editor().UpdateScrollBars();
  EXPECT_EQ(hbar().Min(), -1100);
  EXPECT_EQ(vbar().Max(), 1100);
  EXPECT_EQ(hbar().Max(), 1225);
  EXPECT_EQ(Reported("frmDecisionTreeEdit.UpdateScrollBars"), 0);
}

// Scroll bar values are 16-bit, so a longer range is mapped onto 0 to 32767. Here it spans 32925 +
// 150 = 33075 units, a scale of about 1.009.
TEST_F(CanvasWindow, ARangeReaching32767IsScaledOntoTheBarAndAUnitPansByTheScale) {
  LoadCanvas();
  AddDecision(1, "A", 0, 0);
  AddDecision(2, "B", 32700, -32700);  // high x 32925, low y -32925
  SetView(1000, 3000, -2000, 0);
  editor().UpdateScrollBars();
  EXPECT_EQ(hbar().Min(), 0);
  EXPECT_EQ(hbar().Max(), 32767);
  EXPECT_EQ(vbar().Min(), 0);
  EXPECT_EQ(vbar().Max(), 32767);
  const float hs = editor().HorzScale(), vs = editor().VertScale();
  EXPECT_GT(hs, 1);
  EXPECT_FLOAT_EQ(hs, float((32925.0 - -150.0) / 32767));
  EXPECT_FLOAT_EQ(vs, float((150.0 + 32925.0) / 32767));
  // The thumbs stand where the pans read them back: MinX and MaxY from the
  // range's low x and high y.
  EXPECT_EQ(hbar().Value(), int16_t(std::nearbyint((1000 + 150) / hs)));
  EXPECT_EQ(vbar().Value(), int16_t(std::nearbyint((150 - 0) / vs)));

  // With a small change of 1, a step moves the bar by exactly one unit, so the pan shows the scale
  // itself, rounded to whole drawing units.
  hbar().setSmallChange(1);
  const int32_t before = pb().MinX();
  hbar().UserStep(1, false);
  EXPECT_EQ(pb().MinX() - before, int32_t(std::nearbyint(hs)));
  vbar().setSmallChange(1);
  const int32_t top = pb().MaxY();
  vbar().UserStep(1, false);
  EXPECT_EQ(top - pb().MaxY(), int32_t(std::nearbyint(vs)));
}

TEST_F(CanvasWindow, ARangeBeyondTheLongRangeIsReportedAndTheBarsStayUsable) {
  LoadCanvas();
  AddDecision(1, "A", 0, 0);
  editor().UpdateScrollBars();
  const int16_t min = hbar().Min(), max = hbar().Max();
  // The drawing's right edge plus the margin leaves the Long range.
  auto e = pb().Entities()->Item(Variant("1"));
  e->pts()->PointAt(2).setx(INT32_MAX - 10);
  // The point was changed behind the control's back; this call makes it take the new extent into
  // account.
  pb().ChangedPts(e);
  editor().UpdateScrollBars();
  // Adding 150 to a value 10 below the 32-bit maximum overflows. The update gives up with one
  // report, before the horizontal limits are changed.
  EXPECT_EQ(Reported("frmDecisionTreeEdit.UpdateScrollBars"), 1);
  EXPECT_EQ(hbar().Min(), min);
  EXPECT_EQ(hbar().Max(), max);
  // The guard is down again: a step pans.
  const int32_t minY = pb().MinY();
  vbar().UserStep(1, false);
  EXPECT_NE(pb().MinY(), minY);
}

TEST_F(CanvasWindow, AtScaleOneASmallStepPansByOneGridStepAndALargeOneByTen) {
  LoadCanvas();
  AddDecision(1, "A", 0, 0);
  editor().UpdateScrollBars();
  // Only at scale 1 does one bar unit equal one drawing unit, which the step sizes below depend
  // on, so the test stops here if it does not hold.
  ASSERT_EQ(editor().HorzScale(), 1);
  ASSERT_EQ(hbar().SmallChange(), pb().GridX());
  EXPECT_EQ(hbar().LargeChange(), 10 * pb().GridX());
  EXPECT_EQ(vbar().SmallChange(), pb().GridY());
  const int32_t x = pb().MinX(), y = pb().MinY();
  hbar().UserStep(1, false);
  EXPECT_EQ(pb().MinX(), x + pb().GridX());
  hbar().UserStep(1, true);
  // One small step and one large step add up to 1 + 10 = 11 grid steps from the start.
  EXPECT_EQ(pb().MinX(), x + 11 * pb().GridX());
  // Down the bar is down the drawing.
  vbar().UserStep(1, false);
  EXPECT_EQ(pb().MinY(), y - pb().GridY());
  EXPECT_EQ(editor().HorzValue(), hbar().Value());
}

// Refusing the scroll takes two things: the view must not pan, and the thumb, already moved by the
// user, must go back, or bar and view would disagree.
TEST_F(CanvasWindow, WhileTheControlWizardRunsAScrollSnapsBack) {
  LoadCanvas();
  AddDecision(1, "A", 0, 0);
  editor().UpdateScrollBars();
  const int16_t value = hbar().Value();
  const int32_t minX = pb().MinX();
  builder.running = true;
  hbar().UserStep(1, true);
  EXPECT_EQ(hbar().Value(), value);
  EXPECT_EQ(pb().MinX(), minX);
}

TEST_F(CanvasWindow, ATinyWindowNeverGivesTheControlANegativeSize) {
  LoadCanvas();
  editor().setClientSize(9000, 6000);
  EXPECT_EQ(pb().Width(), 9000 - 255 - 20);
  EXPECT_EQ(pb().Height(), 6000 - 255 - 20);
  EXPECT_EQ(vbar().Left(), 9000 - 255);
  EXPECT_EQ(hbar().Top(), 6000 - 255);
  EXPECT_EQ(hbar().Width(), pb().Width());
  // The client area is smaller than the 275 units taken off for bar and border. The control gets
  // the difference without its sign: 100 - 275 gives 175, and 60 - 275 gives 215.
  editor().setClientSize(100, 60);
  EXPECT_EQ(pb().Width(), 175);
  EXPECT_EQ(pb().Height(), 215);
  EXPECT_GE(vbar().Left(), 0);
}

TEST_F(CanvasWindow, ActivationShowsTheCanvasBandAndTheEditToolsFollowTheSelection) {
  LoadCanvas();
  auto a = AddDecision(1, "A", 0, 0);
  host.clipboard = true;
  app.decisions.setSelected(a);
  mdi.Show();
  view->Show();
  // A second child window takes the activation away, so that activating the editor again is a real
  // change and its handler runs.
  forms::Form other;
  mdi.AddChild(other);
  other.Show();
  other.UserActivate();
  editor().UserActivate();
  EXPECT_TRUE(host.bars->Bands("barDecisionTree").Visible());
  EXPECT_FALSE(host.bars->Bands("barCriteriaList").Visible());
  EXPECT_TRUE(Noted("ActiveNode Edit Decision Tree"));
  for (const char* band : {"barStandard", "mnuEdit"})
    for (int32_t tool : {203, 204, 205}) EXPECT_TRUE(host.Tool(band, tool).Enabled()) << band << " " << tool;
  host.clipboard = false;
  app.decisions.setSelected(nullptr);
  // The tools are brought up to date when the editor is activated, so the new state needs another
  // round through the other window.
  other.UserActivate();
  editor().UserActivate();
  for (const char* band : {"barStandard", "mnuEdit"})
    for (int32_t tool : {203, 204, 205}) EXPECT_FALSE(host.Tool(band, tool).Enabled()) << band << " " << tool;
  other.Unload();
  EXPECT_EQ(editor().Caption(), "Decision Tree Editor");
  EXPECT_EQ(editor().Tag(), "1");
}

// A key press goes down and up, yet the properties window may see it only once. Pan mode is set
// first so that the switch made by Escape, key 27, can be seen.
TEST_F(CanvasWindow, AKeyReachesThePropertiesWindowOnceAndEscapeSelectsTheSelectionTool) {
  LoadCanvas();
  pb().setEditMode(plotboard::emPan);
  pb().UserKeyDown(40, 0);
  pb().UserKeyUp(40, 0);
  EXPECT_EQ(std::count(app.rec.calls.begin(), app.rec.calls.end(), "KeyDown 40 0"), 1);
  pb().UserKeyPress(27);
  EXPECT_EQ(pb().EditMode(), plotboard::emSelectPoly);
}

TEST_F(CanvasWindow, AnUnchangedCanvasUnloadsWithoutStoringAndAChangedOneStoresFirst) {
  LoadCanvas();
  AddDecision(1, "A", 0, 0);
  view->setCanvasDirty(false);
  editor().Unload();
  EXPECT_FALSE(Noted("SaveDevData"));
  EXPECT_FALSE(view->mblnLoaded);
  EXPECT_TRUE(host.enabled);
  EXPECT_TRUE(Noted("SetStatus Unloading the Decision Tree Editor. Please wait..."));

  // The recorded calls are cleared so that the checks below see only what the second unload does.
  app.rec.calls.clear();
  LoadCanvas();
  AddDecision(2, "B", 0, 0);
  view->setCanvasDirty(true);
  int32_t entitiesWhenStored = -1;
  bool unloadingWhenStored = false;
  // The hook looks at the state at the moment of saving: the entity must still be on the canvas
  // and the unloading flag already up. Storing after the canvas was cleared would write an empty
  // layout; -1 marks a save that never ran.
  host.onSave = [&] {
    entitiesWhenStored = pb().Entities() ? pb().Entities()->Count() : -1;
    unloadingWhenStored = view->mblnUnloading;
  };
  editor().Unload();
  EXPECT_TRUE(Noted("SaveDevData"));
  EXPECT_EQ(entitiesWhenStored, 1);
  EXPECT_TRUE(unloadingWhenStored);
  EXPECT_FALSE(view->mblnUnloading);
  EXPECT_FALSE(view->ThumbNail().Picture1->Visible());
  EXPECT_FALSE(host.Tool("mnuView", 309).Enabled());
}

TEST_F(CanvasWindow, TheCanvasWorksAgainAfterItsWindowWasUnloadedAndLoaded) {
  LoadCanvas();
  AddDecision(1, "A", 0, 0);
  view->setCanvasDirty(false);
  editor().Unload();
  EXPECT_EQ(pb().Entities()->Count(), 0);
  // The fake decision list outlives the window, so it is emptied by hand before the second load.
  app.decisions.Clear();
  LoadCanvas();
  auto b = AddDecision(2, "B", 100, 200);
  view->ChangeEntitySize(b, 150);
  // The point is outside the 75 wide square and inside the one of 150, so the hit shows that
  // resizing and searching both work on the newly loaded control.
  EXPECT_EQ(pb().HitTest(200, 100), pb().Entities()->Item(Variant("2")));
  EXPECT_EQ(Reported("CvDecisionTree"), 0);
}

// ---- overview ----

class Overview : public CanvasWindow {
 protected:
  frmThumbNail& thumb() { return view->ThumbNail(); }
  // Sets up two decisions in a control of known size. Passing false leaves the overview closed, so
  // that it has not been drawn and has no scale yet.
  void ShowAll(bool pane = true) {
    LoadCanvas();
    // The added 275 is what the layout takes off again, 255 for the bar and 20 more. That leaves
    // 9000 by 6000, or 15 units to the pixel.
    editor().setClientSize(9000 + 275, 6000 + 275);  // a 600 by 400 pixel control
    AddDecision(1, "A", 0, 0);
    AddDecision(2, "B", 400, -300);
    view->Show();
    if (pane) view->ShowThumbNail();
    thumb().setClientSize(3000, 2400);
  }
};

TEST_F(Overview, ItDrawsAnewOnlyWhenTheCanvasChangedAndClearsTheFlag) {
  ShowAll();
  view->setCanvasChanged(true);
  thumb().RefreshPicture();
  auto first = thumb().KeptPicture();
  ASSERT_TRUE(first);
  EXPECT_FALSE(view->CanvasChanged());
  EXPECT_TRUE(thumb().Picture1->Visible());
  // Panning moves the view but not the drawing, so the kept picture stays valid and the same
  // object must be returned.
  pb().Pan(50, 0);
  thumb().RefreshPicture();
  EXPECT_EQ(thumb().KeptPicture(), first);
  view->setCanvasChanged(true);
  thumb().RefreshPicture();
  EXPECT_NE(thumb().KeptPicture(), first);
  EXPECT_FALSE(view->CanvasChanged());
}

TEST_F(Overview, AClickOnTheRectanglesCentrePansByNothingAndOneWidthRightByItsWidth) {
  ShowAll();
  thumb().RefreshPicture();
  ASSERT_GT(thumb().Scale(), 0);
  // The rectangle in the overview stands for the visible part of the canvas. A click centres the
  // view on the clicked point, so its middle means no movement, and one width further right means
  // a pan by maxX - minX.
  const float cx = (thumb().ViewX1() + thumb().ViewX2()) / 2, cy = (thumb().ViewY1() + thumb().ViewY2()) / 2;
  const int32_t minX = pb().MinX(), maxX = pb().MaxX(), minY = pb().MinY();
  thumb().Picture1->UserMouseUp(1, 0, cx, cy);
  EXPECT_EQ(pb().MinX(), minX);
  EXPECT_EQ(pb().MinY(), minY);
  const float width = thumb().ViewX2() - thumb().ViewX1();
  thumb().Picture1->UserMouseUp(1, 0, cx + width, cy);
  EXPECT_EQ(pb().MinX(), minX + (maxX - minX));
  EXPECT_EQ(pb().MinY(), minY);
  EXPECT_EQ(Reported("frmThumbNail"), 0);
}

TEST_F(Overview, BeforeTheFirstDrawingAClickIsReportedAndMovesNothing) {
  ShowAll(false);
  const int32_t minX = pb().MinX();
  // The scale is 0 until the first drawing, so a click cannot be converted into canvas units.
  ASSERT_EQ(thumb().Scale(), 0);
  thumb().Picture1->UserMouseUp(1, 0, 500, 500);
  EXPECT_EQ(Reported("frmThumbNail.MoveView"), 2);
  EXPECT_EQ(pb().MinX(), minX);
}

TEST_F(Overview, WithTheCanvasNotLoadedThePictureIsHidden) {
  view->ShowThumbNail();
  // The picture is made visible by hand, so that the refresh has something to hide; the window of
  // the canvas was never loaded here.
  thumb().Picture1->setVisible(true);
  thumb().RefreshPicture();
  EXPECT_FALSE(thumb().Picture1->Visible());
  EXPECT_FALSE(thumb().KeptPicture());
}

TEST_F(Overview, SelectionAndHighlightAreTheSameAfterANewThumbnail) {
  ShowAll();
  auto two = pb().Entities()->Item(Variant("2"));
  pb().SelectEntity(two, false, true);
  pb().HilightEntity(two, false, true);
  // Without this flag the refresh would keep the old picture, and the drawing that could disturb
  // the selection would not take place. Afterwards both the control's lists and the entity's own
  // marks must agree.
  view->setCanvasChanged(true);
  thumb().RefreshPicture();
  ASSERT_EQ(pb().SelectedEntities()->Count(), 1);
  EXPECT_EQ(pb().SelectedEntities()->At(1), two);
  ASSERT_EQ(pb().HilightedEntities()->Count(), 1);
  EXPECT_TRUE(two->Selected());
  EXPECT_TRUE(two->Hilighted());
}

}  // namespace
}  // namespace designer::test
