/*
 * Checks the window's layout, its tab and band switching and the way the value editor follows the
 * list. The tests add and select a decision, drive the controls through calls such as
 * UserClickTab, and then read the controls, the decision, the undo steps or the recorded host
 * calls. Tabs count from 0 in the strip but from 1 in ShowTab and LastTab.
 */
#include "forms/MessageHook.h"
#include "properties/tests/PropertiesFakes.h"

namespace designer::test {
namespace {

class FrameTest : public PropertiesTest {
 protected:
  frmProperties& W() { return view->Window(); }
  forms::ListView& List() { return *W().lvwProp; }
  // The calls of the band switching, in order.
  std::vector<std::string> Bands() const {
    std::vector<std::string> out;
    // rfind from position 0 can match only at the start, so it works as a prefix test on the
    // recorded call.
    for (const auto& c : app.rec.calls)
      if (c.rfind("ShowToolBar", 0) == 0 || c.rfind("HideToolBar", 0) == 0) out.push_back(c);
    return out;
  }
};

TEST_F(FrameTest, TheListEndsBelowItsLastRowUnlessTheRowsDoNotFit) {
  auto d = Add(1, "Q1", ctlNumBox);  // 14 rows
  Select(d);
  // The clicked row becomes the selected one, which the layout needs to measure the rows.
  Click("Control Name");
  List().setRowHeight(240);
  // 14 rows of 240 are 3360, and header and frame bring them to 3700. A height of 4400 leaves
  // 3745, enough for them; 4300 leaves 3645, so the list takes just that and scrolls.
  struct Case {
    float height, list;
    bool scrollBar;
  } cases[] = {{4400, 3700, false}, {4300, 3645, true}};
  for (const Case& c : cases) {
    W().setClientSize(4125, c.height);
    EXPECT_FLOAT_EQ(List().Height(), c.list) << c.height;
    EXPECT_EQ(W().PropListScrollBar(), c.scrollBar) << c.height;
    EXPECT_EQ(W().GTMsgHook1->HookEnabled(), c.scrollBar) << c.height;
    EXPECT_FLOAT_EQ(List().Width(), 4125 - 425);
    EXPECT_FLOAT_EQ(List().ColumnHeaders().Item(Variant(1))->Width(), (4125 - 425) / 2 - 40);
  }
}

TEST_F(FrameTest, TheButtonsStandEitherSideOfTheCentre) {
  W().setClientSize(4000, 4890);
  // 4000 / 2 - 1215 - 50 = 735, so cmdAdd ends at 1950; cmdRemove starts at 2000 + 100, a gap of
  // 150.
  EXPECT_FLOAT_EQ(W().cmdAdd->Left(), 735);
  EXPECT_FLOAT_EQ(W().cmdRemove->Left(), 2100);
  EXPECT_FLOAT_EQ(W().cmdAdd->Top() + W().cmdAdd->Height(), 4890 - 210);
  EXPECT_FLOAT_EQ(W().cmdRemove->Top() + W().cmdRemove->Height(), 4890 - 210);
  EXPECT_FLOAT_EQ(W().rtbHeading->Height(), 4890 - 755);
  EXPECT_FLOAT_EQ(W().tvwOptions->Height(), 4890 - 375 - 755);
}

TEST_F(FrameTest, ATinyWindowGivesNoControlANegativeSize) {
  const float tabWidth = W().TabStrip1->Width();
  for (auto [w, h] : {std::pair{100.f, 100.f}, std::pair{300.f, 600.f}}) {
    W().setClientSize(w, h);
    for (const auto& c : W().Controls()) {
      EXPECT_GE(c->Width(), 0) << c->Name() << " " << w;
      EXPECT_GE(c->Height(), 0) << c->Name() << " " << w;
    }
  }
  // The loop ended at a width of 300, which made the strip 150 wide. 100 - 150 is negative, so
  // that width has to survive this resize.
  W().setClientSize(100, 100);
  EXPECT_FLOAT_EQ(W().TabStrip1->Width(), 300 - 150);
  (void)tabWidth;
}

TEST_F(FrameTest, LeavingGeneralCommitsOnceAndPageHeaderShowsTheFormatBand) {
  auto d = Add(1, "Q1", ctlRadio);
  d->setHeading("Hello there");
  Select(d);
  Click("Control Name");
  Editor().setText("Typed");
  // Showing the tab that is already shown is not leaving it: the typed text must not reach the
  // decision.
  view->ShowTab(1);
  EXPECT_EQ(d->strID(), "Q1");
  EXPECT_TRUE(app.undo.empty());
  // Typed again, so that the commit below does not depend on what ShowTab did to the editor's
  // text.
  Editor().setText("Typed");
  W().TabStrip1->UserClickTab(1);
  EXPECT_EQ(d->strID(), "Typed");
  EXPECT_EQ(Kinds(), std::vector<int16_t>{3});
  EXPECT_EQ(view->LastTab(), 2);
  EXPECT_TRUE(W().rtbHeading->Visible());
  EXPECT_FALSE(List().Visible());
  EXPECT_EQ(W().rtbHeading->SelStart(), 0);
  EXPECT_EQ(W().rtbHeading->SelLength(), int32_t(W().rtbHeading->Text().size()));
  EXPECT_EQ(Bands().back(), "ShowToolBar barFormat");
  W().TabStrip1->UserClickTab(2);
  EXPECT_EQ(Bands().back(), "HideToolBar barFormat");
  EXPECT_TRUE(W().tvwOptions->Visible());
  EXPECT_TRUE(W().cmdAdd->Visible());
  EXPECT_FALSE(W().cmdApply->Visible());
  W().TabStrip1->UserClickTab(0);
  EXPECT_TRUE(List().Visible());
  // Coming back to General adds no second step.
  EXPECT_EQ(Kinds(), std::vector<int16_t>{3});
}

TEST_F(FrameTest, WithoutADecisionATabClickHidesItsPageAndKeepsTheLastTab) {
  auto d = Add(1, "Q1", ctlRadio);
  Select(d);
  Select(nullptr);
  W().TabStrip1->UserClickTab(2);
  EXPECT_FALSE(W().tvwOptions->Visible());
  EXPECT_FALSE(W().cmdAdd->Visible());
  EXPECT_EQ(view->LastTab(), 1);
}

TEST_F(FrameTest, EnteringGeneralOnTheBuildRowEmptiesItsValue) {
  auto d = Add(1, "Q1", ctlRadio);
  Select(d);
  Click("Build");
  // Without a value put here first, the check could pass on a row that was empty all along.
  Row("Build").setSubItems(1, "stale");
  view->ShowTab(1);
  EXPECT_EQ(Value("Build"), "");
}

TEST_F(FrameTest, WhileTheWizardRunsATabClickKeepsTheTab) {
  auto d = Add(1, "Q1", ctlRadio);
  Select(d);
  builder.running = true;
  W().TabStrip1->UserClickTab(1);
  // Index 0 in the strip and LastTab 1 both mean General.
  EXPECT_EQ(W().TabStrip1->Tab(), 0);
  EXPECT_EQ(view->LastTab(), 1);
}

TEST_F(FrameTest, TheEditorFollowsTheListsScrolling) {
  auto d = Add(1, "Q1", ctlNumBox);
  Select(d);
  W().setClientSize(4125, 2000);  // the rows do not fit: the hook is on
  Click("Picture");               // row 7
  ASSERT_TRUE(W().GTMsgHook1->HookEnabled());
  ASSERT_TRUE(Editor().Visible());
  // Arrows or a page move the editor with its row.
  List().setTopIndex(3);
  // The message only reports a scroll; setTopIndex has already moved the list. The last argument
  // is the Windows scroll request: 1 line down, 3 page down, 5 thumb tracking.
  forms::SendScrollMessage(List(), forms::WM_VSCROLL, 1);
  EXPECT_TRUE(Editor().Visible());
  EXPECT_FLOAT_EQ(Editor().Top(), List().Top() + Row("Picture").Top() + 55);
  EXPECT_FALSE(W().txtSpace->Visible());
  // Once the row is above the first visible row, the editor goes.
  List().setTopIndex(8);
  forms::SendScrollMessage(List(), forms::WM_VSCROLL, 3);
  EXPECT_FALSE(Editor().Visible());
  // Dragging the thumb and scrolling sideways hide it at once.
  for (auto [message, request] : {std::pair{forms::WM_VSCROLL, 5}, std::pair{forms::WM_HSCROLL, 0}}) {
    // The pass before hid the editor, so each one opens it afresh. Row 7 stays in view from top
    // row 1, so only the kind of message can be the cause of the hiding.
    List().setTopIndex(1);
    Click("Picture");
    ASSERT_TRUE(Editor().Visible());
    forms::SendScrollMessage(List(), message, request);
    EXPECT_FALSE(Editor().Visible()) << message;
  }
}

TEST_F(FrameTest, ShowAndHideSwitchTheBands) {
  auto d = Add(1, "Q1", ctlRadio);
  Select(d);
  view->Show();
  EXPECT_TRUE(view->Shown());
  view->Hide();
  EXPECT_FALSE(view->Shown());
  // The whole sequence is compared, so a doubled, missing or reordered switch fails too.
  EXPECT_EQ(Bands(),
            (std::vector<std::string>{"HideToolBar barFormat", "ShowToolBar barProperties", "HideToolBar barFormat",
                                      "HideToolBar barProperties", "HideToolBar barFormat"}));
}

TEST_F(FrameTest, TheTimerIsMadeStoppedAndItsTickReopensTheEditor) {
  auto d = Add(1, "Q1", ctlRadio);
  Select(d);
  EXPECT_FALSE(W().tmrTick->Running());
  EXPECT_EQ(W().tmrTick->Interval(), 1);
  Click("Picture");
  // Hidden by hand, so that only the tick can bring it back.
  Editor().setVisible(false);
  W().tmrTick->setEnabled(true);
  W().tmrTick->Fire();
  EXPECT_TRUE(Editor().Visible());
  // The tick stops its own timer, so enabling it gives a single reopening and not one every
  // millisecond.
  EXPECT_FALSE(W().tmrTick->Running());
  EXPECT_FALSE(view->Loading());
}

}  // namespace
}  // namespace designer::test
