/*
 * Checks where a changed property value ends up: in the decision, in the row's text, in the editor
 * and in the undo list. Most tests go through the editor as a user would; the others call
 * ChangeProperty, which addresses the decision, and ChangeListValue, which addresses the row, with
 * a property number. A write may be turned down because of the row, the new value or the loading
 * state, and then decision and row must still agree.
 */
#include "properties/tests/PropertiesFakes.h"

namespace designer::test {
namespace {

class WriteBackTest : public PropertiesTest {
 protected:
  void Enter(const std::string& caption, const std::string& text) {
    Click(caption);
    Editor().setText(text);
    Key(13);
  }
  // The pick commits by itself, so no Enter follows as it does in the helper above.
  void Choose(const std::string& caption, const std::string& item) {
    Click(caption);
    Editor().UserPick(Editor().FindItem(item));
  }
};

TEST_F(WriteBackTest, TheIDRowIsNeverWritten) {
  auto d = Add(3, "Q1", ctlRadio);
  Select(d);
  // 8001 is the ID row's number. Both ways of writing are tried, since stopping one of them would
  // still let decision and row differ.
  view->ChangeProperty(8001, Variant("99"));
  view->ChangeListValue(8001, Variant("99"));
  EXPECT_EQ(d->intID(), 3);
  EXPECT_EQ(Value("ID"), "3");
  EXPECT_TRUE(app.undo.empty());
}

TEST_F(WriteBackTest, ARefusedRenameLeavesEveryPlaceOnTheOldName) {
  auto d = Add(1, "Q1", ctlRadio);
  Select(d);
  // The fake editor services now turn the change down. The name appears in five places, and none
  // may run ahead of the others.
  edit.refuse = true;
  Enter("Control Name", "Q 2");
  EXPECT_EQ(d->strID(), "Q1");
  EXPECT_EQ(Value("Control Name"), "Q1");
  EXPECT_EQ(Editor().Text(), "Q1");
  EXPECT_EQ(Value("Displayed Controls"), "Q1");
  EXPECT_EQ(host.bars.Bands("barProperties").Caption(), "Q1 : Properties Window");
}

TEST_F(WriteBackTest, TheInputInterfaceDecidesCaptionDefaultAndLimitRows) {
  auto d = Add(1, "Q1", ctlRadio);
  d->setCaption("Pick one");
  d->setDefaultValue(Variant("Red"));
  Select(d);
  // Radio and List can share a default, so "Red" survives. The change to NumBox clears it and
  // appends the two limit rows at the end.
  Choose("Input Interface", "List");
  EXPECT_EQ(CStr(d->DefaultValue()), "Red");
  EXPECT_EQ(Value("Default Value"), "Red");
  EXPECT_EQ(Value("Control Caption"), "Pick one");
  Choose("Input Interface", "NumBox");
  EXPECT_EQ(CStr(d->DefaultValue()), "");
  EXPECT_EQ(Value("Default Value"), "");
  auto captions = Captions();
  ASSERT_GE(captions.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(captions.end() - 2, captions.end()),
            (std::vector<std::string>{"Minimum", "Maximum"}));
  EXPECT_TRUE(view->HasMinMax());
  Choose("Input Interface", "Radio");
  // Back on Radio the limit rows are gone again, which leaves 12.
  EXPECT_EQ(Captions().size(), 12u);
  Choose("Input Interface", "Info");
  EXPECT_EQ(Value("Control Caption"), "");
  EXPECT_EQ(Value("Default Value"), "");
  EXPECT_EQ(Kinds(), (std::vector<int16_t>{3, 3, 3, 3}));
}

TEST_F(WriteBackTest, AnUnchangedValueRecordsNothing) {
  auto d = Add(1, "Q1", ctlRadio);
  d->setCaption("Hello");
  d->setPwqHelpID("help.html");
  Select(d);
  Enter("Control Name", "Q1");
  Enter("Control Caption", "Hello");
  host.fileType = 0;
  // Selecting again loads the rows for file type 0, which has the Help URL row.
  Select(d);
  Enter("Help URL", "help.html");
  EXPECT_TRUE(app.undo.empty());
  EXPECT_FALSE(edit.dirty);
}

TEST_F(WriteBackTest, APictureChangeRecordsTheOldPictureAndTheReplayShowsIt) {
  auto d = Add(1, "Q1", ctlRadio);
  d->setPicture("old.bmp");
  host.pictures = {"Add Picture", "old.bmp", "new.bmp"};
  Select(d);
  Click("Picture");
  // The host's first entry, "Add Picture", is not offered as a value.
  EXPECT_EQ(Editor().Items(), (std::vector<std::string>{"old.bmp", "new.bmp"}));
  Editor().UserPick(Editor().FindItem("new.bmp"));
  EXPECT_EQ(d->Picture(), "new.bmp");
  ASSERT_EQ(app.undo.size(), 1u);
  EXPECT_EQ(app.undo[0].kind, 3);
  // The order is property number, decision ID, new value, old value, so values[3] below is what
  // undoing writes back.
  EXPECT_EQ(app.undo[0].values, (std::vector<std::string>{"8005", "1", "new.bmp", "old.bmp"}));
  // The replay writes value 4 back and shows it in the row.
  SetProperty(d, 8005, Variant(app.undo[0].values[3]));
  view->ChangeListValue(8005, Variant(app.undo[0].values[3]));
  view->SelectProperty("Picture");
  EXPECT_EQ(d->Picture(), "old.bmp");
  EXPECT_EQ(Value("Picture"), "old.bmp");
  EXPECT_EQ(Editor().Text(), "old.bmp");
}

TEST_F(WriteBackTest, NothingIsWrittenOrShownWhileTheRowsLoad) {
  auto d = Add(1, "Q1", ctlRadio);
  Select(nullptr);  // leaves the view loading
  // The decision is selected behind the view's back, so a target exists and the loading state
  // alone keeps the writes out.
  app.decisions.setSelected(d);
  ASSERT_TRUE(view->Loading());
  view->ChangeProperty(8002, Variant("Other"));
  view->ChangeListValue(8005, Variant("x.bmp"));
  EXPECT_EQ(d->strID(), "Q1");
  EXPECT_EQ(Value("Picture"), "");
}

}  // namespace
}  // namespace designer::test
