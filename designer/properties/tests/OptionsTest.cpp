#include <gtest/gtest.h>

#include <optional>

#include "properties/tests/PartsFixture.h"

namespace designer::test {
namespace {

class OptionsTest : public PartsTest {
 protected:
  OptionsTest() { view->ShowTab(3); }
  // A double click on the row (0-based among the rows shown), or below
  // the last one for -1.
  void DoubleClickRow(int32_t row) {
    const float y = forms::TreeView::kBorderTwips + forms::TreeView::kRowHeight * float(row < 0 ? 40 : row) + 100;
    Tree().UserMouseUp(1, 0, 300, y);
    Tree().UserDblClick();
  }
  std::vector<std::string> Kinds() const {
    std::vector<std::string> out;
    for (const auto& s : app.undo) out.push_back(std::to_string(s.kind));
    return out;
  }
  forms::CommandButton& Add() const { return *view->Window().cmdAdd; }
  forms::CommandButton& Remove() const { return *view->Window().cmdRemove; }
  forms::CommandButton& Apply() const { return *view->Window().cmdApply; }
};

TEST_F(OptionsTest, LoadingAndSavingTheTree) {
  // A decision without lines gives the root alone, expanded.
  Lines({});
  ASSERT_EQ(Tree().Nodes().Count(), 1);
  EXPECT_EQ(Tree().TopNodes().front()->Text(), "Options and Actions");
  Lines({"^Young", "!GO Kid", "^Old"});
  EXPECT_EQ(Tree().Nodes().Count(), 4);
  EXPECT_TRUE(Tree().TopNodes().front()->Expanded());

  // Without a decision the tree stays and the flag is cleared, unmarked.
  view->setOptsActsChanged(true);
  app.dirty = false;
  app.decisions.setSelected(nullptr);
  view->LoadOptionsAndActions();
  EXPECT_EQ(Tree().Nodes().Count(), 4);
  EXPECT_FALSE(view->OptsActsChanged());
  EXPECT_FALSE(app.dirty);
  app.decisions.setSelected(decision);

  // The flag off: nothing written. On: the whole tree, one kind-2 step.
  app.undo.clear();
  NodeOf("^Old")->setText("^Older");
  view->SaveOptsAndActs();
  EXPECT_TRUE(app.undo.empty());
  EXPECT_EQ(DecisionLines(), (std::vector<std::string>{"^Young", "!GO Kid", "^Old"}));
  view->setOptsActsChanged(true);
  view->SaveOptsAndActs();
  EXPECT_EQ(Kinds(), (std::vector<std::string>{"2"}));
  EXPECT_EQ(DecisionLines(), (std::vector<std::string>{"^Young", "!GO Kid", "^Older"}));
  EXPECT_FALSE(view->OptsActsChanged());

  // Emptied to the root alone only while the window is shown.
  view->Hide();
  view->Clear();
  EXPECT_EQ(Tree().Nodes().Count(), 4);
  view->Show();
  view->Clear();
  ASSERT_EQ(Tree().Nodes().Count(), 1);
  EXPECT_EQ(Tree().Nodes().Item(Variant(1))->Text(), "Options and Actions");
}

TEST_F(OptionsTest, InsertAddsTheTypedLineByItsFirstCharacter) {
  Lines({"^Young", "!GO Kid"});
  Tree().setSelectedItem(NodeOf("^Young"));

  // Cancelled: nothing added, nothing recorded, the document marked.
  Answer(std::nullopt);
  Tree().UserKeyDown(forms::vbKeyInsert, 0);
  ASSERT_TRUE(shown);
  EXPECT_TRUE(shown->oneLine);
  EXPECT_EQ(shown->text, "");
  EXPECT_EQ(Tree().Nodes().Count(), 3);
  EXPECT_TRUE(app.undo.empty());
  EXPECT_TRUE(app.dirty);
  EXPECT_TRUE(view->OptsActsChanged());

  const struct {
    const char* typed;
    std::vector<std::string> lines;
  } cases[] = {
      {"abc", {"^Young", "!GO Kid", "^abc"}},
      {"!GO Adult", {"^Young", "!GO Kid", "^abc", "!GO Adult"}},
      {"?Pick one", {"^Young", "!GO Kid", "^abc", "!GO Adult", "?Pick one"}},
  };
  for (const auto& c : cases) {
    app.undo.clear();
    Answer(std::string(c.typed));
    Add().UserClick();
    EXPECT_EQ(DecisionLines(), c.lines) << c.typed;
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"2"})) << c.typed;
  }

  // Undoing the last step gives the lines back, rebuilds the tree and shows
  // tab 3; the tree's pending flag does not write it over them.
  CcUndo undo;
  ReplayProperties replay(*view);
  EditServices services;
  services.properties = &replay;
  undo.setServices(services);
  const FakeApp::Step& s = app.undo.back();
  undo.AddCommand(s.kind, Variant(int16_t(0)), Variant(int16_t(1)), Variant(s.values[2]), Variant(s.values[3]));
  ASSERT_EQ(undo.UndoCount(), 1);
  view->ShowTab(1);
  undo.UndoCommand();
  EXPECT_EQ(DecisionLines(), (std::vector<std::string>{"^Young", "!GO Kid", "^abc", "!GO Adult"}));
  EXPECT_EQ(NodeOf("?Pick one"), nullptr);
  EXPECT_NE(NodeOf("!GO Adult"), nullptr);
  EXPECT_EQ(view->Window().TabStrip1->Tab(), 2);
  EXPECT_FALSE(view->OptsActsChanged());
  app.log.Clear();  // the undo manager's own tools and canvas are not here
}

TEST_F(OptionsTest, DeleteTakesTheNodeAndItsLinesOutWithOneStep) {
  // The first "^Young" has two children; the second has the same text.
  Lines({"!SET x", "^Young", "!GO Kid", "?Help", "^Young", "!GO Teen", "^Old"});
  app.dirty = false;

  // No selection: nothing at all. The root: nothing removed.
  Tree().setSelectedItem(nullptr);
  Tree().UserKeyDown(forms::vbKeyDelete, 0);
  EXPECT_FALSE(app.dirty);
  Tree().setSelectedItem(Tree().TopNodes().front());
  Remove().UserClick();
  EXPECT_EQ(Tree().Nodes().Count(), 8);
  EXPECT_EQ(decision->OptsAndActs()->Count(), 7);
  EXPECT_TRUE(app.undo.empty());
  EXPECT_TRUE(app.dirty);

  Tree().setSelectedItem(NodeOf("!GO Teen")->Parent());
  Tree().UserKeyDown(forms::vbKeyBack, 0);
  EXPECT_EQ(DecisionLines(), (std::vector<std::string>{"!SET x", "^Young", "!GO Kid", "?Help", "^Old"}));
  Tree().setSelectedItem(NodeOf("!GO Kid")->Parent());
  Tree().UserKeyDown(forms::vbKeyDelete, 0);
  EXPECT_EQ(DecisionLines(), (std::vector<std::string>{"!SET x", "^Old"}));
  EXPECT_EQ(Texts(MTreeViewUtil::SaveOptionsAndActions(&Tree())), DecisionLines());
  EXPECT_EQ(Kinds(), (std::vector<std::string>{"2", "2"}));
  EXPECT_EQ(app.undo[1].values[3], "!SET x\t^Young\t!GO Kid\t?Help\t^Old\t");
}

TEST_F(OptionsTest, ARenameChangesOnlyTheNodesLine) {
  Lines({"^Young", "!GO Next", "^Old", "!GO Next"});
  MTreeViewUtil::ExpandActions(&Tree());
  auto second = Tree().TopNodes().front()->ChildNodes()[1]->Child();  // "!GO Next" under "^Old"
  Tree().setSelectedItem(second);
  Tree().StartLabelEdit();
  Tree().UserEndLabelEdit(false, "!GO Last");
  EXPECT_EQ(DecisionLines(), (std::vector<std::string>{"^Young", "!GO Next", "^Old", "!GO Last"}));
  EXPECT_EQ(Kinds(), (std::vector<std::string>{"2"}));

  // An empty label renames nothing but marks the document changed.
  app.undo.clear();
  app.dirty = false;
  Tree().StartLabelEdit();
  Tree().UserEndLabelEdit(false, "");
  EXPECT_EQ(second->Text(), "!GO Last");
  EXPECT_EQ(decision->OptsAndActs()->Count(), 4);
  EXPECT_TRUE(app.undo.empty());
  EXPECT_TRUE(app.dirty);

  // A double click on a node edits its whole text in one line.
  Answer(std::string("!GO First"));
  DoubleClickRow(2);  // root, "^Young", "!GO Next"
  ASSERT_TRUE(shown);
  EXPECT_TRUE(shown->oneLine);
  EXPECT_EQ(shown->text, "!GO Next");
  EXPECT_EQ(shown->selStart, 0);
  EXPECT_EQ(shown->selLength, 8);
  EXPECT_EQ(DecisionLines(), (std::vector<std::string>{"^Young", "!GO First", "^Old", "!GO Last"}));

  // Cancelled: nothing renamed.
  Answer(std::nullopt);
  DoubleClickRow(2);
  EXPECT_EQ(NodeOf("!GO First") != nullptr, true);
}

TEST_F(OptionsTest, ADoubleClickBelowTheNodesEditsTheWholeSet) {
  Lines({"^Young", "!GO Kid"});
  Answer(std::nullopt);
  DoubleClickRow(-1);
  ASSERT_TRUE(shown);
  EXPECT_FALSE(shown->oneLine);
  EXPECT_EQ(shown->text, "^Young\r\n\t!GO Kid\r\n");
  EXPECT_TRUE(app.undo.empty());

  // Confirming the text unchanged still records a step of kind 2.
  Answer(std::string("^Young\r\n\t!GO Kid\r\n"));
  DoubleClickRow(-1);
  EXPECT_EQ(Kinds(), (std::vector<std::string>{"2"}));
  Answer(std::string("^Young\r\n\t!GO Kid\r\n^Old\r\n"));
  DoubleClickRow(-1);
  EXPECT_EQ(DecisionLines(), (std::vector<std::string>{"^Young", "!GO Kid", "^Old"}));

  // The root is not edited.
  shown.reset();
  DoubleClickRow(0);
  EXPECT_FALSE(shown);
  EXPECT_TRUE(view->OptsActsChanged());
}

TEST_F(OptionsTest, KeysAndButtonsByKindOfDecisionAndWizard) {
  Lines({"^Yes", "!GO Next"});
  MTreeViewUtil::ExpandActions(&Tree());

  // Any other key marks the document changed; the root cannot be collapsed.
  app.dirty = false;
  Tree().UserKeyDown(forms::vbKeyDown, 0);
  EXPECT_TRUE(app.dirty);
  Tree().TopNodes().front()->setExpanded(false);
  EXPECT_TRUE(Tree().TopNodes().front()->Expanded());

  // A Check's option cannot be edited by double click, its action can.
  decision->setIntControl(ctlCheck);
  Lines({"^Yes", "!GO Next"});
  MTreeViewUtil::ExpandActions(&Tree());
  Answer(std::nullopt);
  DoubleClickRow(1);
  EXPECT_FALSE(shown);
  DoubleClickRow(2);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->text, "!GO Next");

  // Info and Done take no key, Add or Remove.
  for (int16_t type : {int16_t(ctlInfo), int16_t(ctlDone)}) {
    decision->setIntControl(type);
    app.dirty = false;
    shown.reset();
    Tree().setSelectedItem(Tree().Nodes().Item(Variant(2)));
    const int32_t count = Tree().Nodes().Count();
    Tree().UserKeyDown(forms::vbKeyDelete, 0);
    Tree().UserKeyDown(forms::vbKeyInsert, 0);
    Tree().UserKeyDown(forms::vbKeyDown, 0);
    Add().UserClick();
    Remove().UserClick();
    EXPECT_EQ(Tree().Nodes().Count(), count);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(app.dirty);
  }

  // While the wizard runs Add, Remove and Apply only bring it forward.
  decision->setIntControl(ctlRadio);
  Tree().setSelectedItem(NodeOf("^Yes"));
  view->ShowTab(2);
  view->setHeadingChanged(true);
  builder.running = true;
  main.form.Show();
  app.rec.calls.clear();
  view->mcmdAdd_Click();
  view->mcmdRemove_Click();
  Apply().UserClick();
  EXPECT_EQ(app.rec.calls, (std::vector<std::string>{"ShowWizard", "ShowWizard", "ShowWizard"}));
  EXPECT_FALSE(shown);
  EXPECT_EQ(Tree().Nodes().Count(), 3);
  EXPECT_EQ(decision->Heading(), "");

  // Apply saves the header on the Page Header tab only.
  builder.running = false;
  view->setHeadingChanged(false);
  for (int16_t tab : {int16_t(1), int16_t(3)}) {
    view->ShowTab(tab);
    Rtb().setText("New");
    view->setHeadingChanged(true);
    view->mcmdApply_Click();
    EXPECT_EQ(decision->Heading(), "") << tab;
  }
  view->ShowTab(2);
  Rtb().setText("New");
  view->setHeadingChanged(true);
  view->mcmdApply_Click();
  EXPECT_EQ(decision->Heading(), "New");
  main.form.Unload();
}

}  // namespace
}  // namespace designer::test
