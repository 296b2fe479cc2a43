// The canvas's handlers of the control's gestures: links through the Add
// Link dialog, deletions, select-then-drag moves, Ctrl-clicks, drawn
// decisions, popups, tooltips and the status of long operations.
#include <gtest/gtest.h>

#include <algorithm>

#include "CanvasFakes.h"
#include "canvas/frmAddLink.h"
#include "forms/Timer.h"

namespace designer::test {
namespace {

using automation::Variant;

// Raises the control's gestures on a loaded canvas and checks their effect on the decisions'
// lines, the entities, the undo steps and the recorded calls. Some tests call the view's
// mPlotboard_ handlers directly; others feed mouse events to the board, which then raises the
// handlers itself. Each test calls LoadCanvas before it adds decisions. Work that waits for the
// view's timer happens only when a test calls Fire, so the tests decide whether a tick comes
// before or after a release.
class CanvasEvents : public TreeTest {
 protected:
  // The number goes in as text, which makes it a key and not a position: Entity(5) finds the
  // decision numbered 5 even when it is the second of two.
  plotboard::CDrwEntityPtr Entity(int32_t id) { return pb().Entities()->Item(Variant(std::to_string(id))); }
  // A link gesture from a to b, the author answering the dialog with act.
  void Link(int32_t a, int32_t b, std::function<void(frmAddLink&)> act) {
    // Other forms shown modally pass through unanswered; only the Add Link dialog is given to act.
    forms::SetModalHook([&](forms::Form& f) {
      if (auto* d = dynamic_cast<frmAddLink*>(&f)) act(*d);
    });
    // The dialog is shown and answered inside this call, so the lines and the arrow are settled
    // when Link returns.
    view->mPlotboard_LinkComplete(Entity(a), Entity(b));
    forms::SetModalHook({});
  }
  // An empty option or expression leaves its box unticked. With both empty, "only when" is chosen
  // but sets no condition, and the link comes out unconditional. An option that is not in the list
  // leaves the selection as it was.
  static void Answer(frmAddLink& d, const std::string& option, const std::string& expression) {
    d.optLinkOnlyWhen->UserClick();
    if (!option.empty()) {
      d.chkLinkOption->setValue(1);
      for (int32_t i = 0; i < d.lstLinkOptions->ListCount(); ++i)
        if (d.lstLinkOptions->List(i) == option) d.lstLinkOptions->setListIndex(i);
    }
    if (!expression.empty()) {
      d.chkLinkExpression->setValue(1);
      d.aeeLinkExpr->setText(expression);
    }
    d.cmdOK->setValue(true);
  }
  // Counts the undo steps of one kind; the tests below look for 5 after deletions and 6 after
  // moves.
  size_t Steps(int16_t kind) const {
    return size_t(std::count_if(app.undo.begin(), app.undo.end(), [&](const auto& s) { return s.kind == kind; }));
  }
};

TEST_F(CanvasEvents, ALinkWritesItsGoLineAfterTheChosenOptionOrFirst) {
  // The !GO line goes directly under the chosen option, ahead of that option's own !SET line.
  // Without an option it goes to the top, before the first ^ line. An expression wraps it in !IF
  // and !ENDIF at the same place.
  struct Case {
    std::string option, expression;
    std::vector<std::string> lines;
  } cases[] = {
      {"Yes", "", {"^Yes", "!GO End", "!SET [[A]] = 1", "^No"}},
      {"Yes", "[[B]] > 2", {"^Yes", "!IF [[B]] > 2", "!GO End", "!ENDIF", "!SET [[A]] = 1", "^No"}},
      {"", "", {"!GO End", "^Yes", "!SET [[A]] = 1", "^No"}},
      {"", "[[B]] > 2", {"!IF [[B]] > 2", "!GO End", "!ENDIF", "^Yes", "!SET [[A]] = 1", "^No"}},
  };
  LoadCanvas();
  for (const auto& c : cases) {
    // Each round uses the numbers 1 and 2 again, so both the model and the canvas are emptied of
    // the previous round's.
    app.decisions.Clear();
    view->Cls();
    auto source = AddDecision(1, "A", 0, 0, "^Yes\t!SET [[A]] = 1\t^No");
    AddDecision(2, "End", 200, 0);
    Link(1, 2, [&](frmAddLink& d) { Answer(d, c.option, c.expression); });
    EXPECT_EQ(Lines(*source), c.lines) << c.option << " " << c.expression;
    // The list of children ends with a 0, so {2, 0} is a single link to 2.
    EXPECT_EQ(Entity(1)->GetLinkChildren(), (std::vector<int32_t>{2, 0}));
  }
  EXPECT_TRUE(view->CanvasDirty());
  EXPECT_TRUE(view->Timer().Running());
}

TEST_F(CanvasEvents, AnOptionNoLongerThereOrANamelessDestinationAndCancel) {
  LoadCanvas();
  auto source = AddDecision(1, "A", 0, 0, "^Yes\t^No");
  AddDecision(2, "", 200, 0);
  AddDecision(3, "End", 400, 0);
  // The option goes away while the dialog is open (the Option Builder's OK).
  Link(1, 3, [&](frmAddLink& d) {
    d.optLinkOnlyWhen->UserClick();
    d.chkLinkOption->setValue(1);
    // Picks "No", which the next line takes out of the decision. With no ^No line left to follow,
    // the !GO line goes to the top as if no option had been chosen.
    d.lstLinkOptions->setListIndex(1);
    source->setOptsAndActs(OptsAndActsToCol("^Yes"));
    d.cmdOK->setValue(true);
  });
  EXPECT_EQ(Lines(*source), (std::vector<std::string>{"!GO End", "^Yes"}));
  Link(1, 2, [](frmAddLink& d) { d.cmdOK->setValue(true); });
  // A destination without a name is written by its number. The newest unconditional link goes
  // first, so "!GO 2" stands above "!GO End".
  EXPECT_EQ(Lines(*source), (std::vector<std::string>{"!GO 2", "!GO End", "^Yes"}));

  // Cancel: the lines stay and the arrow goes; an earlier arrow stays.
  const size_t undoBefore = app.undo.size();
  Link(1, 3, [](frmAddLink& d) { d.cmdCancel->setValue(true); });
  EXPECT_EQ(Lines(*source), (std::vector<std::string>{"!GO 2", "!GO End", "^Yes"}));
  // The arrow to 3 dates from the first link of this test. Cancelling a second link between the
  // same two takes away neither it nor its line.
  EXPECT_EQ(Entity(1)->GetLinkChildren(), (std::vector<int32_t>{3, 2, 0}));
  AddDecision(4, "Last", 600, 0);
  Link(1, 4, [](frmAddLink& d) { d.UserClose(); });
  EXPECT_EQ(Entity(1)->GetLinkChildren(), (std::vector<int32_t>{3, 2, 0}));
  // Neither cancelled link recorded an undo step, and adding decision 4 through the fixture did
  // not either.
  EXPECT_EQ(app.undo.size(), undoBefore);

  // A destination whose decision was removed from the model.
  app.decisions.Remove(Variant("Last"));
  // Entity 4 still stands on the board while its decision is gone, so the handler has to drop the
  // link before any dialog shows.
  Link(1, 4, [](frmAddLink&) { ADD_FAILURE() << "no dialog for a removed decision"; });
  EXPECT_EQ(Entity(1)->GetLinkChildren(), (std::vector<int32_t>{3, 2, 0}));
  EXPECT_EQ(Lines(*source), (std::vector<std::string>{"!GO 2", "!GO End", "^Yes"}));

  view->setDisabled(true);
  Link(1, 3, [](frmAddLink&) { ADD_FAILURE() << "no dialog while disabled"; });
  EXPECT_EQ(Entity(1)->GetLinkChildren(), (std::vector<int32_t>{3, 2, 0}));
}

TEST_F(CanvasEvents, ADeletionWithTheFirstControlIsRefusedAndOthersRecordOneStepEach) {
  LoadCanvas();
  AddDecision(1, "Start", 0, 0);
  AddDecision(2, "B", 100, 0);
  AddDecision(3, "C", 200, 0);
  app.undo.clear();
  auto all = std::make_shared<plotboard::CDrwEntities>();
  // The first control comes second in the set, so a check of the leading entity alone would miss
  // it. The refusal covers the whole set: B stays too.
  for (int32_t id : {2, 1}) all->AddDirect(Entity(id), {});
  bool cancel = false;
  view->mPlotboard_DeleteEntities(all, cancel);
  EXPECT_TRUE(cancel);
  EXPECT_EQ(messages, (std::vector<std::string>{"Cannot delete the first control."}));
  EXPECT_EQ(titles, (std::vector<std::string>{"Cannot Delete"}));
  EXPECT_EQ(app.decisions.Count(), 3);
  EXPECT_TRUE(app.undo.empty());

  tree->SelectDecision(Variant("B"));
  // C joins the selection without B leaving it, which is why removing B by name below takes both.
  pb().SelectEntity(Entity(3), false, true, false, false);
  tree->Remove(Variant("B"));  // the control offers both selected entities
  EXPECT_EQ(Names(), (std::vector<std::string>{"Start"}));
  EXPECT_EQ(pb().Entities()->Count(), 1);
  EXPECT_EQ(app.decisions.Selected(), nullptr);
  ASSERT_EQ(Steps(5), 2u);
  // The steps follow the order of deletion, one an entity. Value 0 is the number and value 2 the
  // place, so B at (100, 0) with a side of 75 gives "100,0,75".
  EXPECT_EQ(app.undo[0].values[0], "2");
  EXPECT_EQ(app.undo[0].values[2], "100,0,75");
  EXPECT_EQ(app.undo[1].values[0], "3");
  // The refresh waits for the tick outside select mode.
  EXPECT_TRUE(view->Timer().Running());
  view->Timer().Fire();
  EXPECT_FALSE(view->Timer().Running());
}

TEST_F(CanvasEvents, PressOnTheSelectedRectangleAndDragMovesItAfterTheTick) {
  LoadCanvas();
  AddDecision(1, "Start", 0, 0);
  AddDecision(2, "B", 200, 0);
  tree->SelectDecision(Variant("B"));
  app.undo.clear();
  // Inside B's square, which runs from 200 to 275 across and from 0 down to -75. The press only
  // notes where the square stands, for the undo step of a possible move.
  pb().PlotMouseDown(1, 0, 230, -30);
  EXPECT_EQ(view->MoveStart(), "200,0,75");
  // The first movement with the button down does not move anything yet; it starts the timer, and
  // the tick is what turns the select command 1001 into the move command 1004.
  pb().PlotMouseMove(1, 0, 240, -30);
  ASSERT_TRUE(view->Timer().Running());
  view->Timer().Fire();
  EXPECT_EQ(view->LeftClickCommand(), 1004);
  EXPECT_EQ(pb().EditMode(), plotboard::emMoveEntity);
  pb().PlotMouseMove(1, 0, 280, -30);
  pb().PlotMouseUp(1, 0, 330, -30);
  // The release ends the move and puts the select command back, so the next press selects again.
  EXPECT_EQ(view->LeftClickCommand(), 1001);
  // Moved by the whole way from the press (230) to the release (330).
  EXPECT_EQ(PositionText(*Entity(2)), "300,0,75");
  ASSERT_EQ(Steps(6), 1u);
  // The new place comes before the old one in the step's values.
  EXPECT_EQ(app.undo.back().values, (std::vector<std::string>{"2", "0", "300,0,75", "200,0,75"}));
  EXPECT_TRUE(view->CanvasDirty());
  // Compared by its beginning only, so the test does not depend on the value sent for that row.
  EXPECT_TRUE(std::any_of(app.rec.calls.begin(), app.rec.calls.end(),
                          [](const std::string& c) { return c.rfind("ChangeListValue 8012 ", 0) == 0; }));

  // A release before the tick: the late tick changes nothing.
  pb().PlotMouseDown(1, 0, 330, -30);
  pb().PlotMouseMove(1, 0, 331, -30);
  pb().PlotMouseUp(1, 0, 331, -30);
  // The button is already up when this tick comes, so the command has to stay at select; otherwise
  // the next press would start a move that nobody asked for.
  view->Timer().Fire();
  EXPECT_EQ(view->LeftClickCommand(), 1001);
}

TEST_F(CanvasEvents, CtrlClicksSelectRectanglesWithoutADecisionAndAMoveRecordsEach) {
  LoadCanvas();
  AddDecision(1, "Start", 0, 0);
  AddDecision(2, "B", 200, 0);
  AddDecision(3, "C", 400, 0);
  // The second argument, 2, is the Ctrl key. The points 230 and 430 lie inside the squares of B
  // and C.
  for (int32_t x : {230, 430}) {
    pb().PlotMouseDown(1, 2, float(x), -30);
    pb().PlotMouseUp(1, 2, float(x), -30);
  }
  // Ctrl-clicks select on the board only; the model is left without a selected decision.
  EXPECT_EQ(app.decisions.Selected(), nullptr);
  EXPECT_TRUE(Entity(2)->Selected() && Entity(3)->Selected());
  EXPECT_EQ(pb().HilightedEntities()->Count(), 2);

  app.undo.clear();
  // Setting the move command by hand skips the select-then-drag path and its timer.
  view->setLeftClickCommand(1004);
  pb().PlotMouseDown(1, 0, 230, -30);
  pb().PlotMouseMove(1, 0, 250, -30);
  // Both squares move by the release less the press, 280 - 230 = 50. The stop at 250 on the way is
  // not added on top.
  pb().PlotMouseUp(1, 0, 280, -30);
  EXPECT_EQ(PositionText(*Entity(2)), "250,0,75");
  EXPECT_EQ(PositionText(*Entity(3)), "450,0,75");
  ASSERT_EQ(Steps(6), 2u);
  EXPECT_EQ(app.undo[0].values, (std::vector<std::string>{"2", "0", "250,0,75", "200,0,75"}));
  EXPECT_EQ(app.undo[1].values, (std::vector<std::string>{"3", "0", "450,0,75", "400,0,75"}));
  EXPECT_TRUE(Entity(2)->Selected() && Entity(3)->Selected());
}

TEST_F(CanvasEvents, ClicksAddDecisionsSelectThemAndOpenThePopups) {
  LoadCanvas();
  AddDecision(1, "Start", 0, 0);
  view->setLeftClickCommand(1002);
  // A drawn rectangle makes one decision; the click that ends it none.
  pb().PlotMouseDown(1, 0, 200, 0);
  pb().PlotMouseUp(1, 0, 200, 0);
  // Drawing has already made the decision, so the click that follows the same release must not
  // make another.
  view->mPlotboard_Click();
  EXPECT_EQ(app.decisions.Count(), 2);
  EXPECT_EQ(app.decisions.Selected()->strID(), "Control2");
  // A click without a drawing adds one at the release.
  view->mPlotboard_MouseDown(1, 0, 500, 0);
  // The click handler has no coordinates of its own; it takes the place last set here.
  view->setMouse(500, 0);
  view->mPlotboard_Click();
  EXPECT_EQ(app.decisions.Count(), 3);

  view->setLeftClickCommand(1001);
  app.rec.calls.clear();
  view->mPlotboard_MouseUp(2, 0, 30, -30);
  EXPECT_TRUE(Noted("Popup mnuDTEntityPopup"));
  // A right click on a rectangle also selects its decision. On an empty spot, below, the other
  // popup opens and the selection stays.
  EXPECT_EQ(app.decisions.Selected()->strID(), "Start");
  view->mPlotboard_MouseUp(2, 0, -500, -500);
  EXPECT_TRUE(Noted("Popup mnuDTPopup"));
  EXPECT_EQ(app.decisions.Selected()->strID(), "Start");

  // A double click in select mode opens the properties dialog of the decision hit.
  view->setMouse(30, -30);
  view->mPlotboard_DblClick();
  EXPECT_TRUE(Noted("PropertiesDialog Start"));
  EXPECT_TRUE(Noted("PropertiesDialog.ShowModal"));
  // Forgets the dialog just noted, so the check after the double click on an empty spot sees new
  // calls only.
  app.rec.calls.clear();
  view->setMouse(-500, -500);
  view->mPlotboard_DblClick();
  EXPECT_FALSE(Noted("PropertiesDialog.ShowModal"));

  // Disabled: nothing is added or opened.
  view->setDisabled(true);
  view->setLeftClickCommand(1002);
  view->mPlotboard_Click();
  view->mPlotboard_DrawComplete();
  view->mPlotboard_MouseUp(2, 0, 30, -30);
  EXPECT_EQ(app.decisions.Count(), 3);
  EXPECT_FALSE(Noted("Popup mnuDTEntityPopup"));
}

TEST_F(CanvasEvents, TheTooltipNamesTheDecisionItsInterfaceAndPicture) {
  LoadCanvas();
  AddDecision(1, "Start", 0, 0);
  auto age = AddDecision(5, "Age", 200, 0);
  age->setStrControl("NumBox");
  age->setPicture("face");
  view->mPlotboard_MouseMove(0, 0, 230, -30);
  EXPECT_EQ(shell.tipTitle, "5: Age");
  // The parts are joined with a carriage return and an absent part adds none, so Start, with
  // neither interface nor picture, has no \r in its text.
  EXPECT_EQ(shell.tipText, "Input Interface: NumBox\rPicture: face");
  EXPECT_EQ(view->mobjHoverEntity, Entity(5));
  view->mPlotboard_MouseMove(0, 0, -500, -500);
  EXPECT_EQ(shell.tools, 0);
  EXPECT_EQ(view->mobjHoverEntity, nullptr);
  view->mPlotboard_MouseMove(0, 0, 30, -30);
  EXPECT_EQ(shell.tipTitle, "1: Start");
  EXPECT_EQ(shell.tipText.find('\r'), std::string::npos);

  // Leaves the rectangle first, so no tip is up when tips are turned off and the final 0 means
  // that none was added.
  view->mPlotboard_MouseMove(0, 0, -500, -500);
  view->mblnToolTips = false;
  view->mPlotboard_MouseMove(0, 0, 230, -30);
  EXPECT_EQ(shell.tools, 0);
}

// A control that reports each redraw as its "Refresh" operation.
class ReportingPainter : public plotboard::IPlotboardPainter {
 public:
  explicit ReportingPainter(CvDecisionTree& view) : view_(view) {}
  // Raised from inside the drawing, so the view gets it in the middle of a refresh. The other
  // drawing calls do nothing.
  void BeginRedraw(int32_t, int32_t, int32_t, int32_t) override { view_.mPlotboard_StartOperation("Refresh"); }
  void Background(int32_t, int32_t, int32_t, int32_t) override {}
  void Line(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override {}
  void Poly(plotboard::CDrwEntity&, int32_t, const plotboard::CPt*, const plotboard::CPt*, float, int32_t) override {}
  void Label(plotboard::CDrwEntity&, bool) override {}
  void Point(const plotboard::CPt&, bool) override {}
  void Circle(const plotboard::CPt&, int32_t) override {}
  void Rect(int32_t, int32_t, int32_t, int32_t) override {}
  void Update() override {}

 private:
  CvDecisionTree& view_;
};

TEST_F(CanvasEvents, TheControlsRefreshShowsItsStatusOnlyDuringTheViewsOwnRefresh) {
  LoadCanvas();
  AddDecision(1, "Start", 0, 0);
  pb().setPainter(std::make_shared<ReportingPainter>(*view));
  // The board redraws on its own here, outside the view's Refresh, so the same report stays
  // silent.
  pb().Refresh();
  EXPECT_FALSE(Noted("SetStatus Refreshing..."));
  view->Refresh(false);
  EXPECT_TRUE(Noted("SetStatus Refreshing..."));
}

TEST_F(CanvasEvents, LongOperationsDriveTheStatusAndTheProgress) {
  LoadCanvas();
  // A refresh reported outside the view's own Refresh shows nothing, whereas "Saving" below is
  // shown whenever it comes.
  view->mPlotboard_StartOperation("Refresh");
  EXPECT_FALSE(Noted("SetStatus Refreshing..."));
  view->mPlotboard_StartOperation("Saving");
  EXPECT_TRUE(Noted("SetStatus Saving Decision Tree data to disk..."));
  view->mPlotboard_PercentDone(40);
  EXPECT_TRUE(Noted("SetProgress 40"));
  view->mPlotboard_EndOperation("Refresh");
  // The end clears both: an empty status text and -1 for the progress.
  EXPECT_TRUE(Noted("SetStatus "));
  EXPECT_TRUE(Noted("SetProgress -1"));
}

// A drawing's collections report each entity; the bar takes the first
// report and then a few a second, and the end of the display at once.
TEST_F(CanvasEvents, ProgressReportedAtEveryEntityIsShownAFewTimesASecond) {
  LoadCanvas();
  app.rec.calls.clear();
  for (int16_t percent = 1; percent <= 100; ++percent) {
    view->mPlotboard_PercentDone(percent);
    // Every second report is 100, so a hundred that passed the limit freely would by itself break
    // the bound of 20.
    view->mPlotboard_PercentDone(100);
  }
  const auto shown = std::count_if(app.rec.calls.begin(), app.rec.calls.end(),
                                   [](const std::string& c) { return c.rfind("SetProgress ", 0) == 0; });
  EXPECT_TRUE(Noted("SetProgress 1"));
  EXPECT_GE(shown, 1);
  EXPECT_LT(shown, 20) << "two hundred reports in a moment";
  // The -1 ends the display and must not be held back like the others, or the bar would stay up;
  // it has to be the last call.
  view->mPlotboard_PercentDone(-1);
  EXPECT_EQ(app.rec.calls.back(), "SetProgress -1");
}

}  // namespace
}  // namespace designer::test
