// The commands on selectors as a whole: the proposed and typed names, the
// rule for names, edit, rename and delete with their undo records replayed
// by the real undo manager, and the grid commands on the active editor.
#include <gtest/gtest.h>

#include "CommandFakes.h"

namespace designer::test {
namespace {

// Runs each test in its own CommandsWorld, with the input and message boxes replaced by hooks.
// Prompts and messages are logged, and answers supplies the typed names in order.
class CommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::SetInputBoxHook([this](const forms::InputBoxRequest& r) {
      prompts.push_back(r.prompt + "|" + r.title + "|" + r.defaultText);
      // With no answer queued, the box counts as cancelled. An empty queued answer does the same,
      // as its first member is then false.
      if (answers.empty()) return forms::InputBoxAnswer{};
      std::string a = answers.front();
      answers.pop_front();
      return forms::InputBoxAnswer{!a.empty(), a};
    });
    forms::SetMessageBoxHook([this](const forms::MessageBoxRequest& r) {
      messages.push_back(r.prompt);
      return int16_t(forms::vbOK);
    });
  }
  // The hooks capture this fixture, so they must be removed before it goes away.
  void TearDown() override {
    forms::SetInputBoxHook(nullptr);
    forms::SetMessageBoxHook(nullptr);
  }
  // A stored selector with its tree node.
  void Stored(const std::string& name, const std::string& bytes) {
    w.app.Store(name, bytes);
    w.tree.internal.push_back(name);
  }
  // Joins the internal names with commas in tree order, so one comparison checks both content and
  // order; external names are left out.
  std::string Tree() {
    std::string out;
    for (const std::string& n : w.tree.internal) out += (out.empty() ? "" : ",") + n;
    return out;
  }

  CommandsWorld w;
  std::deque<std::string> answers;
  std::vector<std::string> prompts, messages;
};

TEST_F(CommandsTest, NewProposesTheFirstFreeNumberAndRecordsTheCreation) {
  // The last case shows that the first gap is taken, not the count plus one: with SSS2 alone the
  // proposal is SSS1.
  struct Case {
    std::vector<std::string> present;
    std::string proposal;
  } cases[] = {{{}, "SSS1"}, {{"SSS1", "SSS2"}, "SSS3"}, {{"SSS2"}, "SSS1"}};
  for (const Case& c : cases) {
    w.tree.internal = c.present;
    prompts.clear();
    // No answer is queued, so each of these calls ends as a cancel after its proposal has been
    // logged.
    w.commands.NewList(18);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0],
              "What would you like to call this new Solution Set Selector?|Solution Set Selector Name|" + c.proposal);
  }
  EXPECT_EQ(w.manager.Count(), 0) << "a cancelled name changes nothing";
  EXPECT_EQ(w.app.TopStep(), "<none>");
  EXPECT_FALSE(w.app.dirty);

  w.tree.internal.clear();
  answers = {"Cars"};
  w.commands.NewList(18);
  EXPECT_EQ(Tree(), "Cars");
  ASSERT_NE(w.manager.ActiveList(), nullptr);
  EXPECT_EQ(w.manager.ActiveList()->Name(), "Cars");
  EXPECT_TRUE(w.app.dirty);
  // The creation step carries the name and no text, unlike the deletion steps further down, which
  // hold the selector's whole text.
  EXPECT_EQ(w.app.TopStep(), "10|Cars||1|0");
  // Undo deletes it again.
  w.app.undo.UndoCommand();
  EXPECT_EQ(Tree(), "");
  EXPECT_EQ(w.manager.Count(), 0);
  EXPECT_EQ(w.app.Stream("Cars"), "<none>");
}

TEST_F(CommandsTest, NamesThatWouldAliasAnotherStreamAreRefusedWithAMessage) {
  Stored("Cars", "Make,\r\nFord,\r\n");
  // CARS differs from the stored Cars by case alone, and the last name has 34 characters, more
  // than the 31 that an element name may have.
  for (const char* name : {"External", "a\\b", "CARS", "a/b", "x:y", "Hi!", "Add Solution Set Selector",
                           "0123456789012345678901234567890123"}) {
    answers = {name};
    messages.clear();
    w.commands.NewList(18);
    EXPECT_EQ(messages.size(), 1u) << name;
    EXPECT_EQ(Tree(), "Cars") << name;
  }
  // Renaming onto another selector's name is refused the same way.
  Stored("Boats", "Hull,\r\n");
  answers = {"cars"};
  messages.clear();
  // An empty new name makes the command ask, so the refused name arrives through the input box as
  // it would from a user.
  w.commands.RenameList("Boats", "");
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(Tree(), "Cars,Boats");
  EXPECT_EQ(w.app.Stream("Cars"), "Make,\r\nFord,\r\n");
  EXPECT_EQ(w.app.TopStep(), "<none>");
}

TEST_F(CommandsTest, TheExternalKindAndAnExternalNameOpenTheSettingsDialog) {
  // This value leads to the settings dialog without asking for a name, where 18 in the tests above
  // asks for one.
  w.commands.NewList(24);
  EXPECT_EQ(w.tree.externalShown, std::vector<std::string>{"<new>"});
  EXPECT_TRUE(prompts.empty());
  Stored("db.cars", "a,\r\n");
  // Stored has already put db.cars among the internal names, so the name is now of both kinds. The
  // settings dialog opens and no editor does, which shows that the external kind is the one that
  // counts.
  w.tree.external.push_back("db.cars");
  w.commands.EditList("db.cars");
  EXPECT_EQ(w.tree.externalShown.back(), "db.cars");
  EXPECT_EQ(w.manager.Count(), 0);
}

TEST_F(CommandsTest, EditingAnOpenSelectorFocusesItWithoutReloading) {
  Stored("Cars", "Make,\r\nFord,\r\n");
  w.commands.EditList("Cars");
  CvCriteriaList* v = w.manager.Item("Cars");
  ASSERT_NE(v, nullptr);
  // Row 0 holds the property names, so the first item, Ford, is in row 1.
  EXPECT_EQ(v->Grid().TextMatrix(1, 0), "Ford");
  // A reload from the stream would bring Ford back, so the value tells whether the second EditList
  // kept the open view.
  v->Grid().setTextMatrix(1, 0, "Audi");
  w.commands.EditList("Cars");
  EXPECT_EQ(w.manager.Count(), 1);
  EXPECT_EQ(w.manager.Item("Cars"), v);
  EXPECT_EQ(v->Grid().TextMatrix(1, 0), "Audi") << "unsaved edits stay";
  w.commands.EditList("Trains");
  EXPECT_EQ(w.manager.Count(), 1) << "a name of neither kind is passed over";
}

// The new name matches the selector's own name except for case, so it must not be refused as a
// duplicate, and the text must survive under the new spelling.
TEST_F(CommandsTest, ACaseOnlyRenameKeepsTheStreamAndRespellsViewWindowAndNode) {
  Stored("cars", "Make,\r\nFord,\r\n");
  w.commands.EditList("cars");
  CvCriteriaList* v = w.manager.Item("cars");
  answers = {"Cars"};
  w.commands.RenameList("cars", "");
  EXPECT_EQ(prompts.back(), "Enter the new name for the Solution Set Selector.|Rename Solution Set Selector|cars");
  EXPECT_EQ(w.manager.NewEnum(), std::vector<std::string>{"Cars"});
  EXPECT_EQ(v->Name(), "Cars");
  EXPECT_EQ(v->EditorForm().Caption(), "Cars");
  EXPECT_EQ(v->EditorForm().SSTitle().Caption(), "Cars");
  EXPECT_EQ(Tree(), "Cars");
  EXPECT_EQ(w.app.Stream("Cars"), "Make,\r\nFord,\r\n");
  // The step holds the new name before the old one.
  EXPECT_EQ(w.app.TopStep(), "13|Cars|0|Cars|cars");
  EXPECT_TRUE(w.app.dirty);

  // Undo and redo of a rename to a new name.
  answers = {"Autos"};
  w.commands.RenameList("Cars", "");
  EXPECT_EQ(w.app.Stream("Cars"), "<none>");
  EXPECT_EQ(w.app.Stream("Autos"), "Make,\r\nFord,\r\n");
  // The replay passes both names to RenameList, so no box has to be answered; the queue is already
  // empty here.
  w.app.undo.UndoCommand();
  EXPECT_EQ(Tree(), "Cars");
  EXPECT_EQ(v->Name(), "Cars");
  EXPECT_EQ(w.app.Stream("Cars"), "Make,\r\nFord,\r\n");
  w.app.undo.RedoCommand();
  EXPECT_EQ(Tree(), "Autos");
  // The same view object is found under the new name: the open editor is renamed, not closed and
  // opened again.
  EXPECT_EQ(w.manager.Item("Autos"), v);
  EXPECT_EQ(w.app.Stream("Autos"), "Make,\r\nFord,\r\n");

  // The same name, or a cancelled box, changes nothing.
  const std::string top = w.app.TopStep();
  answers = {"Autos"};
  // The first call is answered with the name the selector already has. The second finds the queue
  // empty and so is cancelled.
  w.commands.RenameList("Autos", "");
  w.commands.RenameList("Autos", "");
  EXPECT_EQ(w.app.TopStep(), top);
  EXPECT_EQ(Tree(), "Autos");
}

TEST_F(CommandsTest, RenamingPickedSelectorsStopsAtTheFirstCancel) {
  Stored("A", "a,\r\n");
  Stored("B", "b,\r\n");
  Stored("C", "c,\r\n");
  w.tree.picks.push_back(std::vector<std::string>{"A", "B", "C"});
  // A becomes A1, the empty answer cancels B, and C is never asked about, hence the two prompts.
  answers = {"A1", ""};
  w.commands.RenameList();
  EXPECT_EQ(w.tree.words, std::vector<std::string>{"Rename"});
  // The renamed node leaves its place and comes back at the end of the fake tree.
  EXPECT_EQ(Tree(), "B,C,A1");
  EXPECT_EQ(prompts.size(), 2u);
}

TEST_F(CommandsTest, DeletingAnOpenSelectorSavesItsEditsIntoTheRecordThatUndoRestores) {
  Stored("Cars", "Make,\r\nFord,\r\n");
  w.commands.EditList("Cars");
  w.manager.Item("Cars")->Grid().setTextMatrix(1, 0, "Audi");
  // Marks the edit as unsaved, so that closing the view has something to write.
  w.manager.Item("Cars")->setDirty(true);
  w.commands.DeleteList("Cars");
  EXPECT_EQ(w.manager.Count(), 0);
  EXPECT_EQ(w.app.Stream("Cars"), "<none>");
  EXPECT_EQ(Tree(), "");
  const std::string step = w.app.TopStep();
  // The text comes from the editor's grid and not from the old stream: it has Audi in place of
  // Ford and two empty rows after it that the stored text did not have.
  EXPECT_EQ(step, "11|Cars|Make,\r\nAudi,\r\n,\r\n,\r\n|1|0");
  EXPECT_NE(step.find("Audi"), std::string::npos);
  w.app.undo.UndoCommand();
  EXPECT_EQ(Tree(), "Cars");
  EXPECT_NE(w.app.Stream("Cars").find("Audi"), std::string::npos);

  // Several picked: each its own record, in list order.
  Stored("A", "a,\r\n");
  Stored("B", "b,\r\n");
  w.tree.picks.push_back(std::vector<std::string>{"A", "B"});
  w.commands.DeleteList();
  EXPECT_EQ(w.tree.words.back(), "Delete");
  // Neither A nor B was opened, so their steps hold the stored text unchanged, without added rows.
  // B was deleted last and is on top.
  EXPECT_EQ(w.app.TopStep(), "11|B|b,\r\n|1|0");
  EXPECT_EQ(w.app.Stream("A"), "<none>");
  // One undo takes back B alone and leaves A's record as the next step.
  w.app.undo.UndoCommand();
  EXPECT_EQ(w.app.TopStep(), "11|A|a,\r\n|1|0");
}

TEST_F(CommandsTest, GridCommandsGoToTheActiveEditorAndRaiseWithoutOne) {
  // With no active editor the grid commands raise instead of quietly doing nothing.
  EXPECT_THROW(w.commands.InsertRow(), automation::Error);
  EXPECT_THROW(w.commands.FixColumn(), automation::Error);
  Stored("Cars", "Make,Price,\r\nFord,10,\r\n");
  w.commands.EditList("Cars");
  forms::FlexGrid& g = w.manager.ActiveList()->Grid();
  // Fixing column 0 leaves one fixed column and moves the current cell on to column 1, out of the
  // fixed part.
  g.setCol(0);
  w.commands.FixColumn();
  EXPECT_EQ(g.Col(), 1);
  EXPECT_EQ(g.FixedCols(), 1);
  w.commands.UnFixColumn();
  EXPECT_EQ(g.FixedCols(), 0);
  const int32_t rows = g.Rows();
  w.commands.InsertRow();
  EXPECT_EQ(g.Rows(), rows + 1);
}

TEST_F(CommandsTest, ClearClosesEveryEditorSavingItAndEmptiesTheBranch) {
  Stored("A", "a,\r\n");
  Stored("B", "b,\r\n");
  w.commands.EditList("A");
  w.commands.EditList("B");
  // B was opened last, so the edited selector is not the latest one opened; Clear has to save it
  // all the same.
  w.manager.Item("A")->Grid().setTextMatrix(1, 0, "edited");
  w.manager.Item("A")->setDirty(true);
  w.commands.Clear();
  EXPECT_EQ(w.manager.Count(), 0);
  EXPECT_EQ(Tree(), "");
  // Clear empties the tree but leaves the streams in the document, with the edit stored.
  EXPECT_NE(w.app.Stream("A").find("edited"), std::string::npos);
}

TEST_F(CommandsTest, AnExternalSelectorIsNotRenamedAndItsDeleteTakesItsSettingsWithoutAStep) {
  w.app.Store("External\\db.cars", "settings");
  w.tree.external.push_back("db.cars");
  w.tree.internal.push_back("Cars");
  // An answer is ready, so a rename that went ahead would show up as Other in the tree. One
  // message is expected instead, and the name and the stream stay.
  answers = {"Other"};
  w.commands.RenameList("db.cars", "");
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(w.tree.external, std::vector<std::string>{"db.cars"});
  EXPECT_EQ(w.app.Stream("External\\db.cars"), "settings");

  // Reset here so that the check below proves that the delete itself marks the document as
  // changed.
  w.app.dirty = false;
  w.commands.DeleteList("db.cars");
  EXPECT_TRUE(w.tree.external.empty());
  EXPECT_EQ(w.app.Stream("External\\db.cars"), "<none>");
  EXPECT_TRUE(w.app.dirty);
  // No step is recorded, so undo has nothing with which to bring the settings back.
  EXPECT_EQ(w.app.TopStep(), "<none>");
}

}  // namespace
}  // namespace designer::test
