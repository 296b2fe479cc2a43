/*
 * Runs the edit commands select all, deselect all, clear, undo and redo on a real CcEdit over the
 * app from UndoFixture. A test sets the window tag and the selected decision, calls commands, then
 * checks the decisions, the canvas sets, the undo steps and the recorded calls. The edit object
 * and the app share one undo stack, so a change made to a decision outside the commands can be
 * undone through them. Setup empties that stack and the call record last, so step counts in the
 * tests start at zero.
 */
#include <gtest/gtest.h>

#include "shell/CcEdit.h"
#include "shell/tests/UndoFixture.h"

namespace designer::edittest {
namespace {

class FakeSpell : public ISpellCheck {
 public:
  std::string SpellCheck(const std::string& text, bool) override { return text; }
};

// Decisions 1 (Start), 3 (Age, with lines) and 2 (Other, without) on the canvas.
class Edit : public UndoTest {
 protected:
  Edit() {
    app.undo = edit.Undo();
    // Decision 3 is added before 2, so a lookup by position instead of by number would hand back
    // the wrong one: Item(3) must be Age.
    for (auto [n, name] : {std::pair<int16_t, const char*>{1, "Start"}, {3, "Age"}, {2, "Other"}}) {
      auto d = std::make_shared<CmDecisionItem>();
      d->setIntID(n);
      d->setStrID(name);
      d->setIntControl(ctlList);
      d->setCaption(std::string(name) + "?");
      d->setPwqHelpID("help.htm");
      d->setRvqHelpID(5);
      app.decisions.add(d);
      app.editCanvas.AddEntity(std::to_string(n), n * 100, 0, 75);
    }
    Item(3)->setOptsAndActs(Col({"^Young", "!GO Other"}));
    Item(3)->setStrGroup("Other");
    edit.Undo()->Clear();
    app.rec.calls.clear();
  }
  std::shared_ptr<CmDecisionItem> Item(int16_t n) { return app.decisions.Item(Variant(n)); }
  bool Called(const std::string& call) const {
    return std::find(app.rec.calls.begin(), app.rec.calls.end(), call) != app.rec.calls.end();
  }
  CcEdit edit{app.Services(), [] { return std::make_shared<FakeSpell>(); }};
};

// Cut, Copy and Paste are the canvas's and the selector editors' own tools
// (DispatchTest.ClipboardToolsGoToTheActiveChildOnly).
TEST_F(Edit, SelectAllAndDeSelectAllActOnlyWithTheCanvasWindowActive) {
  for (int32_t tag : {2, 0, 5}) {
    app.activeTag = tag;
    // A selection is in place beforehand, and on decision 2 rather than 1, so both a wrong select
    // all, which would pick decision 1, and a wrong deselect all would show.
    app.editCanvas.selected = {"2"};
    app.editCanvas.hilighted = {"2"};
    app.decisions.setSelected(Item(2));
    app.rec.calls.clear();
    edit.SelectAll();
    edit.DeSelectAll();
    EXPECT_TRUE(app.rec.calls.empty()) << tag;
    EXPECT_EQ(app.decisions.Selected(), Item(2)) << tag;
    EXPECT_EQ(app.editCanvas.selected, std::set<std::string>{"2"}) << tag;
    EXPECT_EQ(app.editCanvas.hilighted, std::set<std::string>{"2"}) << tag;
  }
}

TEST_F(Edit, ClearEmptiesTheDecisionButItsNameNumberAndInterface) {
  // Clear does not depend on the canvas being active, unlike the two selection commands.
  app.activeTag = 2;
  auto age = Item(3);
  app.decisions.setSelected(age);
  const std::string before = age->Store();
  edit.Clear();
  EXPECT_EQ(age->strID(), "Age");
  EXPECT_EQ(age->intID(), 3);
  EXPECT_EQ(age->intControl(), ctlList);
  EXPECT_EQ(age->Caption(), "");
  EXPECT_EQ(age->pwqHelpID(), "");
  EXPECT_EQ(age->rvqHelpID(), 0);
  EXPECT_EQ(age->strGroup(), "");
  EXPECT_TRUE(Texts(age->OptsAndActs()).empty());
  CcUndo& undo = *edit.Undo();
  ASSERT_EQ(undo.UndoCount(), 2);
  EXPECT_EQ(undo.UndoStep(1)->Category, 2);
  EXPECT_EQ(undo.UndoStep(0)->Category, 0);
  // This step spans the whole clear: its old data is the decision as stored before, its new data
  // the decision as it stands now.
  EXPECT_EQ(automation::CStr(undo.UndoStep(0)->OldData), before);
  EXPECT_EQ(automation::CStr(undo.UndoStep(0)->Data), age->Store());

  // Undoing both steps gives the decision back.
  edit.UndoCommand();
  edit.UndoCommand();
  EXPECT_EQ(age->Store(), before);
}

TEST_F(Edit, ClearOfADecisionWithoutLinesRecordsOnlyTheWholeDecision) {
  app.decisions.setSelected(Item(2));
  edit.Clear();
  ASSERT_EQ(edit.Undo()->UndoCount(), 1);
  EXPECT_EQ(edit.Undo()->UndoStep(0)->Category, 0);
}

TEST_F(Edit, ClearWithNothingSelectedRecordsNothing) {
  app.decisions.setSelected(nullptr);
  edit.Clear();
  EXPECT_EQ(edit.Undo()->UndoCount(), 0);
  EXPECT_EQ(Item(3)->Caption(), "Age?");
}

TEST_F(Edit, SelectAllSelectsDecisionOneAndMarksEveryEntity) {
  app.decisions.setSelected(Item(3));
  app.editCanvas.selected = {"3"};
  edit.SelectAll();
  EXPECT_EQ(app.decisions.Selected(), Item(1));
  EXPECT_EQ(app.editCanvas.selected, (std::set<std::string>{"1", "2", "3"}));
  EXPECT_EQ(app.editCanvas.hilighted, (std::set<std::string>{"1", "2", "3"}));

  // A decision without an entity is reported and the others still get theirs.
  app.editCanvas.entities.erase("2");
  // Empties the sets left by the first SelectAll, or the old "2" would still be there to find.
  app.editCanvas.DeSelectEntities();
  edit.SelectAll();
  EXPECT_EQ(app.editCanvas.selected, (std::set<std::string>{"1", "3"}));
  EXPECT_NE(app.log.Value().find("CcEdit.SelectAll"), std::string::npos);

  edit.DeSelectAll();
  EXPECT_EQ(app.decisions.Selected(), nullptr);
  EXPECT_TRUE(app.editCanvas.selected.empty());
  EXPECT_TRUE(app.editCanvas.hilighted.empty());
}

TEST_F(Edit, UndoAndSpellCheckAreTheSameObjectsForLife) {
  CcUndo* undo = edit.Undo();
  ISpellCheck* spell = edit.SpellCheck();
  ASSERT_NE(spell, nullptr);
  app.activeTag = 0;
  // Undo and redo work with no canvas window active and move pwqHelpID between "help.htm" and "x".
  SetProperty(Item(2), 8014, Variant("x"));
  edit.UndoCommand();
  EXPECT_EQ(Item(2)->pwqHelpID(), "help.htm");
  edit.RedoCommand();
  EXPECT_EQ(Item(2)->pwqHelpID(), "x");
  edit.Clear();
  EXPECT_EQ(edit.Undo(), undo);
  EXPECT_EQ(edit.SpellCheck(), spell);
}

}  // namespace
}  // namespace designer::edittest
