/*
 * Drives the properties window through its editor: a test adds a decision, selects it, clicks a
 * row by caption, types or presses a key, and then compares the decision, the row text, the
 * messages and the undo list. Selecting must come before clicking, and clicking before typing,
 * because the one shared editor belongs to the row last opened. Commits are tried through Enter,
 * Up, Down and a pick from the list, refusals through values outside a limit or of the wrong kind.
 * Key returns the key code when the key is passed on and 0 when the editor uses it up.
 */
#include <cmath>

#include "properties/tests/PropertiesFakes.h"

namespace designer::test {
namespace {

// The blank at the end belongs to the message, which is compared as a whole string.
const char kOutside[] = "The default value is not within the minimum and maximum. ";

class ValueEditorTest : public PropertiesTest {
 protected:
  // A desktop NumBox 1..10, selected.
  std::shared_ptr<CmDecisionItem> NumBox() {
    // The limits are stored before the decision is selected, so its rows are built with them in
    // place.
    auto d = Add(4, "Age", ctlNumBox);
    d->setMin("1");
    d->setMax("10");
    Select(d);
    return d;
  }
  // Types the text into the open editor and presses Enter.
  void Enter(const std::string& caption, const std::string& text) {
    // The click must come first, since it puts the row's stored value into the editor and would
    // replace text set earlier. setText alone writes nothing to the decision; key 13 does that.
    Click(caption);
    Editor().setText(text);
    Key(13);
  }
};

TEST_F(ValueEditorTest, TheEditorCoversTheValueColumnOfTheRow) {
  auto d = Add(1, "Q1", ctlRadio);
  Select(d);
  Click("Control Name");
  forms::ListView& list = *view->Window().lvwProp;
  forms::ListItem& row = Row("Control Name");
  const float L = list.Left(), T = list.Top(), W = list.Width();
  ASSERT_TRUE(Editor().Visible());
  // The editor starts 80 right of the list's middle and is W / 2 - 110 wide, so its right edge
  // ends 30 short of the list's: 80 + W / 2 - 110 = W / 2 - 30.
  EXPECT_FLOAT_EQ(Editor().Left(), L + W / 2 + 80);
  EXPECT_FLOAT_EQ(Editor().Top(), T + row.Top() + 55);
  EXPECT_FLOAT_EQ(Editor().Width(), W / 2 - 110);
  EXPECT_FLOAT_EQ(Editor().Height(), row.Height() - 20);
  EXPECT_EQ(Editor().Text(), "Q1");
  // The whole text is selected on opening, so typing replaces it: "Q1" gives start 0 and length 2.
  EXPECT_EQ(Editor().SelStart(), 0);
  EXPECT_EQ(Editor().SelLength(), 2);
  // Scrolled by a quarter of the range: the editor moves left and grows by W / 4.
  list.SetHScroll(0, 400, 100);
  Click("Picture");
  // 100 of a range of 400 is a quarter, rounded to a whole number. What the left edge loses the
  // width gains, so the right edge stays 30 short of the list's.
  EXPECT_EQ(view->HScroll(), int32_t(std::lround(W / 4)));
  EXPECT_FLOAT_EQ(Editor().Left(), L + W / 2 + 80 - float(view->HScroll()));
  EXPECT_FLOAT_EQ(Editor().Width(), W / 2 - 110 + float(view->HScroll()));
  // A list with its vertical scroll bar makes it 220 narrower.
  list.SetHScroll(0, 0, 0);
  // The scroll position is back at 0 here, so the narrower width comes from the vertical bar
  // alone. The width is read from the list again below because W was taken before the window was
  // resized.
  view->Window().setClientSize(4125, 2000);
  Click("Picture");
  ASSERT_TRUE(view->Window().PropListScrollBar());
  EXPECT_FLOAT_EQ(Editor().Width(), list.Width() / 2 - 110 - 220);
}

TEST_F(ValueEditorTest, TheRowsSetUpTheirButtonsListsAndTyping) {
  auto q2 = Add(2, "Q2", ctlRadio);
  auto d = Add(1, "Q1", ctlCombo);
  // The Default Value row offers the entries that start with "^", without that sign, and leaves
  // out "!GO X": the list becomes Red, Blue.
  d->setOptsAndActs(Col({"^Red", "!GO X", "^Blue"}));
  Select(d);
  // Joins the buttons in their order as key=picture, for example "drop=31 build=9", so one
  // comparison covers presence, order and pictures.
  const auto keys = [&] {
    std::string out;
    for (const auto& b : Editor().Buttons()) out += (out.empty() ? "" : " ") + b.Key + "=" + std::to_string(b.Picture);
    return out;
  };
  struct Case {
    const char* caption;
    const char* buttons;
    bool typing;
    std::vector<std::string> items;
  } cases[] = {
      {"Build", "build=9", false, {}},
      {"Input Interface", "drop=31 build=9", false, {}},
      {"Displayed Controls", "minus=14 plus=13 build=9", true, {}},
      {"Picture", "drop=31 build=9", true, {}},
      {"Size", "drop=31", false, {"Small", "Medium", "Large"}},
      {"Control Caption", "", true, {}},
      {"Default Value", "drop=31", true, {"Red", "Blue"}},
      {"Help ID", "", true, {}},
  };
  for (const Case& c : cases) {
    Click(c.caption);
    EXPECT_TRUE(Editor().Visible()) << c.caption;
    EXPECT_EQ(keys(), c.buttons) << c.caption;
    EXPECT_EQ(Editor().AllowTyping(), c.typing) << c.caption;
    // An empty list in a case means that the items are not compared, not that the editor has none.
    if (!c.items.empty()) {
      EXPECT_EQ(Editor().Items(), c.items) << c.caption;
    }
  }
  Click("Input Interface");
  EXPECT_EQ(Editor().ListCount(), 16);
  // The click on Build leaves the row, so the next click on Input Interface opens it anew and
  // fills its list for the current file type. Type 3 gives 16 entries, types 0 and 1 give 13.
  host.fileType = 3;
  Click("Build");
  Click("Input Interface");
  EXPECT_EQ(Editor().ListCount(), 16);
  host.fileType = 0;
  Click("Build");
  Click("Input Interface");
  EXPECT_EQ(Editor().ListCount(), 13);
  host.fileType = 1;
  Click("Build");
  Click("Input Interface");
  EXPECT_EQ(Editor().ListCount(), 13);
  (void)q2;
}

TEST_F(ValueEditorTest, TheIDRowAndTheInfoRowsShowNoEditor) {
  auto info = Add(3, "Intro", ctlInfo);
  Select(info);
  // Opening an editable row first makes the editor visible, so the checks below prove that it gets
  // hidden.
  Click("Control Name");
  ASSERT_TRUE(Editor().Visible());
  Click("ID");
  EXPECT_FALSE(Editor().Visible());
  EXPECT_EQ(Value("ID"), "3");
  // The ID row still becomes the current row, although it opens no editor.
  EXPECT_EQ(view->CurrentRow(), 3);
  for (const char* caption : {"Control Caption", "Default Value"}) {
    Click(caption);
    EXPECT_FALSE(Editor().Visible()) << caption;
  }
  // The hidden state belongs to the row: the next editable one shows the editor again.
  Click("Control Name");
  EXPECT_TRUE(Editor().Visible());
}

TEST_F(ValueEditorTest, EnterCommitsAndEscapeRestores) {
  auto d = Add(1, "Q1", ctlRadio);
  Select(d);
  Enter("Control Name", "First");
  EXPECT_EQ(d->strID(), "First");
  EXPECT_EQ(Value("Control Name"), "First");
  EXPECT_FALSE(Editor().Visible());
  // A rename also has to reach the title of the properties band, which shows the decision's name.
  EXPECT_EQ(host.bars.Bands("barProperties").Caption(), "First : Properties Window");
  Click("Control Name");
  Editor().setText("Second");
  // Escape is used up (0), puts the stored name back into the editor and then hides it, so
  // "Second" reaches neither the decision nor a later commit.
  EXPECT_EQ(Key(27), 0);
  EXPECT_EQ(d->strID(), "First");
  EXPECT_EQ(Editor().Text(), "First");
  EXPECT_FALSE(Editor().Visible());
  EXPECT_EQ(app.mcstErrLog().Value(), "");
}

TEST_F(ValueEditorTest, UpAndDownCommitTheRowAndMoveTheEditor) {
  auto d = Add(1, "Q1", ctlRadio);
  Select(d);
  Click("Build");
  // There is no row above the first, so Up is passed on unchanged and the current row stays 1.
  EXPECT_EQ(Key(38), 38);
  EXPECT_EQ(view->CurrentRow(), 1);
  Click("Displayed Controls");  // row 5
  ASSERT_EQ(view->CurrentRow(), 5);
  Click("Control Name");  // row 4
  Editor().setText("Renamed");
  Key(40);
  EXPECT_EQ(d->strID(), "Renamed");
  EXPECT_EQ(view->CurrentRow(), 5);
  // Displayed Controls starts with the decision's own name, so the editor on row 5 already shows
  // the name committed a moment before on row 4.
  EXPECT_EQ(Editor().Text(), "Renamed");
  // Up on row 5 commits row 5 and edits row 4.
  Add(2, "Q2", ctlRadio);
  Click("Displayed Controls");
  Editor().setText("Renamed,Q2");
  Key(38);
  // The row shows the decision's own name first, but the stored group holds just the others:
  // "Renamed,Q2" is stored as "Q2".
  EXPECT_EQ(d->strGroup(), "Q2");
  EXPECT_EQ(Value("Displayed Controls"), "Renamed,Q2");
  EXPECT_EQ(view->CurrentRow(), 4);
  EXPECT_EQ(Editor().Text(), "Renamed");
  // The last row is found by count, not by a fixed number, because the number of rows depends on
  // the control. Down has nowhere to go there and is passed on.
  const int32_t last = view->Window().lvwProp->ListItems().Count();
  view->SelectProperty(view->Window().lvwProp->ListItems().Item(Variant(last))->Text());
  EXPECT_EQ(Key(40), 40);
  EXPECT_EQ(view->CurrentRow(), last);
}

TEST_F(ValueEditorTest, ANumericDefaultStaysWithinTheLimits) {
  auto d = NumBox();
  struct Case {
    // Both limits are themselves allowed, 0 and 11 fall just outside, and an empty text clears the
    // default without a message.
    const char* text;
    bool accepted;
  } cases[] = {{"0", false}, {"11", false}, {"10", true}, {"1", true}, {"", true}};
  for (const Case& c : cases) {
    messages.clear();
    // Each case starts from 5, so a refused value is recognised by 5 being back in the decision
    // and in the editor, which stays open.
    d->setDefaultValue(Variant("5"));
    Enter("Default Value", c.text);
    EXPECT_EQ(CStr(d->DefaultValue()), c.accepted ? c.text : "5") << c.text;
    EXPECT_EQ(messages, c.accepted ? std::vector<std::string>{} : std::vector<std::string>{kOutside}) << c.text;
    if (!c.accepted) {
      EXPECT_TRUE(Editor().Visible()) << c.text;
      EXPECT_EQ(Editor().Text(), "5") << c.text;
    }
  }
  Click("Default Value");
  Editor().setText("x");
  // Text that is no number becomes 1 on plus. Otherwise the buttons step by 1 and keep the
  // fraction: 2.5 goes to 3.5, and two steps down give 1.5.
  view->maeeEdit_ButtonClick({"plus", 13});
  EXPECT_EQ(Editor().Text(), "1");
  Editor().setText("2.5");
  view->maeeEdit_ButtonClick({"plus", 13});
  EXPECT_EQ(Editor().Text(), "3.5");
  view->maeeEdit_ButtonClick({"minus", 14});
  view->maeeEdit_ButtonClick({"minus", 14});
  EXPECT_EQ(Editor().Text(), "1.5");
}

TEST_F(ValueEditorTest, CrossedLimitsAreRefusedByEnterAndByUpAndDown) {
  auto d = NumBox();
  struct Case {
    const char* caption;
    const char* text;
    int16_t key;
    const char* message;
  } cases[] = {{"Minimum", "20", 13, "The minimum is greater than the maximum."},
               {"Minimum", "20", 38, "The minimum is greater than the maximum."},
               {"Maximum", "0", 38, "The maximum is less than the minimum."},
               {"Maximum", "0", 13, "The maximum is less than the minimum."}};
  // A refusal has the same effect with Enter and with Up: one message, the stored limit back in
  // the editor and no move to another row.
  for (const Case& c : cases) {
    messages.clear();
    Click(c.caption);
    const int16_t row = view->CurrentRow();
    Editor().setText(c.text);
    Key(c.key);
    EXPECT_EQ(messages, std::vector<std::string>{c.message}) << c.caption << " " << c.key;
    EXPECT_EQ(view->CurrentRow(), row) << c.caption << " " << c.key;
    EXPECT_EQ(Editor().Text(), c.caption == std::string("Minimum") ? "1" : "10");
  }
  EXPECT_EQ(d->Min(), "1");
  EXPECT_EQ(d->Max(), "10");
  // The new maximum is compared with the minimum the decision has now: 5 would pass against the
  // earlier 1 but is refused against 7.
  d->setMin("7");
  Enter("Maximum", "5");
  EXPECT_EQ(messages.back(), "The maximum is less than the minimum.");
  messages.clear();
  // Equal limits are not crossed. The minimum goes up to 10 while the maximum is 10, and entering
  // 10 as the maximum passes too.
  Enter("Minimum", "10");
  Enter("Maximum", "10");
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(d->Min(), "10");
  EXPECT_EQ(d->Max(), "10");
}

TEST_F(ValueEditorTest, ALimitBeyondTheControlsCapacityIsRefused) {
  auto d = Add(5, "Level", ctlNumSlide);
  Select(d);
  Enter("Minimum", "40000");
  ASSERT_EQ(messages.size(), 1u);
  // rfind with position 0 tests the beginning only, so the message may go on after the resource
  // text.
  EXPECT_EQ(messages[0].rfind(resources::LoadResString(12520), 0), 0u) << messages[0];
  EXPECT_EQ(d->Min(), "");
  Enter("Minimum", "abc");
  EXPECT_EQ(d->Min(), "");
  // Neither refused entry may leave an undo step behind.
  EXPECT_TRUE(app.undo.empty());
}

TEST_F(ValueEditorTest, OnlyTheNumberRowsOfANumericDecisionKeepLettersOut) {
  NumBox();
  for (const char* caption : {"Minimum", "Maximum", "Default Value"}) {
    Click(caption);
    // A result of 0 means that the letter was swallowed before it reached the text.
    EXPECT_EQ(Key('A'), 0) << caption;
  }
  Enter("Control Name", "AgeOfDriver");
  Click("Control Name");
  // The same key passes in the name row of the same NumBox, so the filter goes by the row as well
  // as by the control.
  EXPECT_EQ(Key('A'), 'A');
  EXPECT_EQ(app.decisions.Selected()->strID(), "AgeOfDriver");
}

TEST_F(ValueEditorTest, DisplayedControlsPlusAndMinusGoThroughOneUndoStepEach) {
  auto q1 = Add(1, "Q1", ctlRadio);
  Add(2, "Q2", ctlRadio);
  Add(3, "Q3", ctlRadio);
  q1->setStrGroup("Q2");
  Select(q1);
  Click("Displayed Controls");
  view->maeeEdit_ButtonClick({"plus", 13});
  // Plus offers decisions not yet displayed: Q1 is the row's own decision and Q2 is in the group,
  // which leaves Q3.
  EXPECT_EQ(Editor().Items(), std::vector<std::string>{"Q3"});
  EXPECT_TRUE(Editor().ListOpen());
  Editor().UserPick(0);
  EXPECT_EQ(q1->strGroup(), "Q2,Q3");
  EXPECT_EQ(Value("Displayed Controls"), "Q1,Q2,Q3");
  ASSERT_EQ(Kinds(), std::vector<int16_t>{3});
  // The values are the property number, the decision's ID, the new row text and the old one. The
  // texts include the decision's own name, unlike strGroup.
  EXPECT_EQ(app.undo[0].values, (std::vector<std::string>{"8004", "1", "Q1,Q2,Q3", "Q1,Q2"}));
  EXPECT_TRUE(edit.dirty);
  view->maeeEdit_ButtonClick({"minus", 14});
  EXPECT_EQ(Editor().Items(), (std::vector<std::string>{"Q2", "Q3"}));
  // Index 0 is Q2 the first time. The second minus builds its list anew, so index 0 is then Q3 and
  // the group ends empty, while the row still shows Q1.
  Editor().UserPick(0);
  view->maeeEdit_ButtonClick({"minus", 14});
  Editor().UserPick(0);
  EXPECT_EQ(q1->strGroup(), "");
  EXPECT_EQ(Value("Displayed Controls"), "Q1");
  EXPECT_EQ(Kinds(), (std::vector<int16_t>{3, 3, 3}));
}

TEST_F(ValueEditorTest, AChoiceFromTheListCommits) {
  auto d = Add(1, "Q1", ctlRadio);
  Select(d);
  Click("Input Interface");
  // A pick from the list commits at once, with no Enter, and records one undo step for each
  // choice.
  Editor().UserPick(Editor().FindItem("Check"));
  EXPECT_EQ(d->intControl(), ctlCheck);
  EXPECT_EQ(Value("Input Interface"), "Check");
  Click("Size");
  Editor().UserPick(2);
  EXPECT_EQ(Value("Size"), "Large");
  EXPECT_EQ(Kinds(), (std::vector<int16_t>{3, 3}));
}

TEST_F(ValueEditorTest, TextLeftByAClickOnAnotherRowIsNeitherWrittenNorShown) {
  auto d = Add(1, "Q1", ctlRadio);
  Select(d);
  Click("Control Name");
  Editor().setText("Typed");
  // A click on another row gives up the typed text, unlike Up and Down, which commit it before
  // they move.
  Click("Picture");
  EXPECT_EQ(d->strID(), "Q1");
  EXPECT_EQ(Value("Control Name"), "Q1");
  EXPECT_TRUE(app.undo.empty());
}

TEST_F(ValueEditorTest, AFailedWriteShowsTheStoredValue) {
  auto d = Add(1, "Q1", ctlRadio);
  d->setRvqHelpID(7);
  Select(d);
  // One text is no number and the other a number the field does not take. Both must leave 7 in the
  // decision and in the row.
  for (const char* text : {"abc", "40000"}) {
    Enter("Help ID", text);
    EXPECT_EQ(d->rvqHelpID(), 7) << text;
    EXPECT_EQ(Value("Help ID"), "7") << text;
  }
}

TEST_F(ValueEditorTest, BuildOpensTheDialogOnTheRowsTab) {
  auto d = Add(1, "Q1", ctlRadio);
  Select(d);
  struct Case {
    const char* caption;
    std::vector<std::string> calls;
  } cases[] = {{"Input Interface", {"Dialog.Decision Q1", "Dialog.SelectTab control", "Dialog.ShowModal owned"}},
               {"Displayed Controls", {"Dialog.Decision Q1", "Dialog.SelectTab include", "Dialog.ShowModal owned"}},
               {"Picture", {"Dialog.Decision Q1", "Dialog.SelectTab picture", "Dialog.ShowModal owned"}},
               {"Build", {"Dialog.Decision Q1", "Dialog.ShowModal owned"}}};
  for (const Case& c : cases) {
    Click(c.caption);
    // The calls made by the click itself are dropped, so the list holds what the button causes.
    // Build selects no tab, while the other rows open the dialog on their own.
    app.rec.calls.clear();
    view->maeeEdit_ButtonClick({"build", 9});
    std::vector<std::string> dialog;
    for (const auto& call : app.rec.calls)
      if (call.rfind("Dialog.", 0) == 0) dialog.push_back(call);
    EXPECT_EQ(dialog, c.calls) << c.caption;
  }
}

TEST_F(ValueEditorTest, WhileTheWizardRunsARowClickOpensNoEditor) {
  auto d = Add(1, "Q1", ctlRadio);
  Select(d);
  Click("Control Name");
  const int16_t row = view->CurrentRow();
  FakeMainWindow main;
  main.form.setVisible(true);
  app.mainWindow = &main;
  builder.running = true;
  app.rec.calls.clear();
  // A mouse press and a click reach the list here, yet the wizard may be brought forward just
  // once, and the current row must stay.
  view->Window().lvwProp->UserMouseDown(1, 0, 100, Row("Picture").Top() + 10);
  Click("Picture");
  EXPECT_EQ(std::count(app.rec.calls.begin(), app.rec.calls.end(), "ShowWizard"), 1);
  EXPECT_EQ(view->CurrentRow(), row);
  EXPECT_FALSE(Editor().Visible());
  // The fake window is a local of this test, so the pointer to it is cleared before it is
  // destroyed.
  app.mainWindow = nullptr;
}

}  // namespace
}  // namespace designer::test
