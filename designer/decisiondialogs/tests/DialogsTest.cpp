// The option builder and the pick-from-list dialog on the forms model.
#include <gtest/gtest.h>

#include "decisiondialogs/MTreeViewUtil.h"
#include "decisiondialogs/frmList.h"
#include "decisiondialogs/frmOptionBuilder.h"
#include "decisiondialogs/tests/DialogFakes.h"
#include "model/tests/Fakes.h"
#include "resources/StringTable.h"

namespace designer::test {
namespace {

namespace tv = MTreeViewUtil;

class OptionBuilderTest : public ModelTest {
 protected:
  // Load creates the controls that LoadDecision then fills, so the order matters. A null decision
  // makes the builder take its lines and type from the registered properties dialog.
  std::shared_ptr<frmOptionBuilder> Open(const std::shared_ptr<CmDecisionItem>& decision) {
    auto b = std::make_shared<frmOptionBuilder>();
    b->Load();
    b->LoadDecision(decision);
    return b;
  }
  std::shared_ptr<CmDecisionItem> Typed(int16_t type, std::initializer_list<const char*> lines) {
    auto d = Decision(1, "Choice");
    d->setIntControl(type);
    d->setOptsAndActs(Col(lines));
    // Filling the decision may record undo steps of its own. Clearing them lets a test count just
    // the steps the builder adds.
    app.undo.clear();
    return d;
  }
  // Reads the tree back through the routine that turns nodes into lines, so a comparison covers
  // order as well as text.
  std::vector<std::string> Lines(frmOptionBuilder& b) { return Texts(tv::SaveOptionsAndActions(b.tvwOptions.get())); }
};

TEST_F(OptionBuilderTest, ANumericDecisionTakesRangesFromTheLowAndHighBoxes) {
  auto b = Open(Typed(7, {}));
  EXPECT_FALSE(b->txtNewOption->Visible());
  EXPECT_EQ(b->txtDescription->Text(), resources::LoadResString(11410));
  // The low and high boxes take over the room of the hidden name box, with the high row 405 below
  // the low one. The frames and buttons underneath are then stacked with gaps of 50, so a change
  // to the frame height of 1100 shifts everything after it.
  EXPECT_EQ(b->lblLow->Top(), 300);
  EXPECT_EQ(b->updLow->Top(), 300);
  EXPECT_EQ(b->txtLow->Top(), 300);
  EXPECT_EQ(b->txtHigh->Top(), 705);
  EXPECT_EQ(b->lblHigh->Top(), 705);
  EXPECT_EQ(b->updHigh->Top(), 705);
  EXPECT_EQ(b->frameNewOption->Height(), 1100);
  EXPECT_EQ(b->frameOptions->Top(), b->frameNewOption->Top() + 1100 + 50);
  EXPECT_EQ(b->cmdOK->Top(), b->frameOptions->Top() + b->frameOptions->Height() + 50);
  // A builder that was loaded but given no decision still has its design height, which serves as
  // the base for the 400 added here.
  frmOptionBuilder plain;
  plain.Load();
  EXPECT_EQ(b->Height(), plain.Height() + 400);

  b->cmdAdd_Click();  // untouched boxes
  b->txtLow->setText("1");
  b->txtHigh->setText("5");
  b->cmdAdd_Click();
  b->cmdAdd_Click();
  // The option is "^", the low text, "-" and the high text, without a check for numbers or
  // duplicates. Untouched boxes therefore give their design texts, and adding 1 and 5 twice gives
  // two equal rows.
  EXPECT_EQ(Lines(*b), (std::vector<std::string>{"^Low Range-High Range", "^1-5", "^1-5"}));
  // Adding selects the text of the low box, here the single character "1", so the next typed value
  // replaces it.
  EXPECT_EQ(b->txtLow->SelLength(), 1);

  // The up-down buttons step by one; a box without a number starts from 0.
  b->txtHigh->setText("High Range");
  b->updHigh->UserUp();
  EXPECT_EQ(b->txtHigh->Text(), "1");
  // The low box still holds "1" from the last range. Two steps down pass 0 and reach -1, so the
  // buttons do not stop at zero.
  b->updLow->UserDown();
  b->updLow->UserDown();
  EXPECT_EQ(b->txtLow->Text(), "-1");
}

TEST_F(OptionBuilderTest, AListDecisionAddsNamesAsTypedWithOneCaret) {
  auto b = Open(Typed(2, {"^Green"}));
  EXPECT_TRUE(b->txtNewOption->Visible());
  EXPECT_EQ(b->txtNewOption->Text(), "New Option Name");
  EXPECT_EQ(b->txtDescription->Text(), resources::LoadResString(11408));
  EXPECT_EQ(b->Caption(), "Option Builder");
  EXPECT_EQ(b->cmdAdd->Caption(), "Add");
  EXPECT_EQ(b->lblLow->Caption(), "Low Range");
  // The caret is added just when it is missing: "Red" becomes "^Red", "^Blue" stays as it is, and
  // an empty name gives a bare "^".
  for (const char* name : {"Red", "^Blue", ""}) {
    b->txtNewOption->setText(name);
    b->cmdAdd_Click();
  }
  EXPECT_EQ(Lines(*b), (std::vector<std::string>{"^Green", "^Red", "^Blue", "^"}));
  // The newest node becomes the selected one, and the root is open so that it can be seen.
  EXPECT_EQ(b->tvwOptions->SelectedItem()->Text(), "^");
  EXPECT_TRUE(tv::GetNode(b->tvwOptions.get(), "Options and Actions")->Expanded());
}

TEST_F(OptionBuilderTest, TypesWithoutTheirOwnTextKeepTheDesignTextAndTheNameEntry) {
  for (int16_t type : {13, 14, 15}) {
    auto b = Open(Typed(type, {}));
    EXPECT_EQ(b->txtDescription->Text(), frmOptionBuilder::kDesignDescription) << type;
    EXPECT_TRUE(b->txtNewOption->Visible()) << type;
  }
  // Pairs a decision type with the string resource of its description. Types 2 and 7 are absent
  // because the two tests above check them; types 8 and 10 share the text of type 7.
  const std::pair<int16_t, int32_t> texts[] = {{0, 11411}, {1, 11403}, {3, 11409},  {4, 11407},  {5, 11404}, {6, 11406},
                                               {8, 11410}, {9, 11412}, {10, 11410}, {11, 11413}, {12, 11405}};
  for (auto [type, id] : texts)
    EXPECT_EQ(Open(Typed(type, {}))->txtDescription->Text(), resources::LoadResString(id)) << type;
}

TEST_F(OptionBuilderTest, WithADecisionOkRecordsOneStepAndCancelNone) {
  auto d = Typed(0, {"^A"});
  auto b = Open(d);
  b->Show();
  b->txtNewOption->setText("B");
  b->cmdAdd_Click();
  b->cmdCancel_Click();
  EXPECT_FALSE(b->Loaded());
  EXPECT_EQ(Texts(d->OptsAndActs()), std::vector<std::string>{"^A"});
  EXPECT_TRUE(app.undo.empty());

  // Cancel unloaded the first builder, so a new one is opened on the same decision, which still
  // holds its old lines.
  b = Open(d);
  b->txtNewOption->setText("B");
  b->cmdAdd_Click();
  b->cmdOK_Click();
  EXPECT_FALSE(b->Loaded());
  EXPECT_EQ(Texts(d->OptsAndActs()), (std::vector<std::string>{"^A", "^B"}));
  ASSERT_EQ(app.undo.size(), 1u);
  EXPECT_EQ(app.undo[0].kind, 2);
  // The step keeps the lines after the change in values[2] and those before it in values[3]. A tab
  // follows each line, the last one too, so "^A" and "^B" become "^A\t^B\t".
  EXPECT_EQ(app.undo[0].values[2], "^A\t^B\t");
  EXPECT_EQ(app.undo[0].values[3], "^A\t");
}

TEST_F(OptionBuilderTest, WithoutADecisionItWorksOnTheDialogsTree) {
  FakePropertiesDialog dialog;
  dialog.inputType = 7;
  tv::LoadOptionsAndActions(&dialog.tree, Col({"^1-2", "!GO X"}));
  // With no decision the input type comes from the dialog, and 7 brings up the range boxes. The
  // builder edits a copy of the dialog's tree, so the range 3-4 is lost on Cancel.
  auto b = Open(nullptr);
  EXPECT_FALSE(b->txtNewOption->Visible());
  EXPECT_EQ(Lines(*b), (std::vector<std::string>{"^1-2", "!GO X"}));
  b->txtLow->setText("3");
  b->txtHigh->setText("4");
  b->cmdAdd_Click();
  b->cmdCancel_Click();
  EXPECT_EQ(Texts(tv::SaveOptionsAndActions(&dialog.tree)), (std::vector<std::string>{"^1-2", "!GO X"}));

  b = Open(nullptr);
  // Selecting "^1-2" shows that a new option does not go below or right after the selection: it
  // lands at the end, behind the action "!GO X".
  b->tvwOptions->setSelectedItem(tv::GetNode(b->tvwOptions.get(), "^1-2"));
  b->cmdAdd_Click();
  b->cmdOK_Click();
  EXPECT_EQ(Texts(tv::SaveOptionsAndActions(&dialog.tree)),
            (std::vector<std::string>{"^1-2", "!GO X", "^Low Range-High Range"}));
  // OK wrote to the dialog's tree and not to a decision, so no undo step is recorded.
  EXPECT_TRUE(app.undo.empty());

  // With neither a decision nor a dialog there is nothing to load. The failure ends up in the
  // application's log under the method's name and does not reach the caller.
  SetDecisionPropertiesDialog(nullptr);
  b = Open(nullptr);
  EXPECT_NE(app.log.Value().find("frmOptionBuilder.LoadDecision"), std::string::npos) << app.log.Value();
  SetDecisionPropertiesDialog(&dialog);
}

TEST_F(OptionBuilderTest, TheRootStaysOpenRemoveTakesAnyNodeAndTheButtonsFollow) {
  auto b = Open(Typed(0, {"^A", "!GO A1", "^B"}));
  auto& tree = *b->tvwOptions;
  auto root = tv::GetNode(&tree, "Options and Actions");
  tree.UserExpand(*root, false);
  EXPECT_TRUE(root->Expanded());

  // "^A" is the first option, so it can go down but not up.
  tree.UserNodeClick(*tv::GetNode(&tree, "^A"));
  EXPECT_TRUE(b->cmdDown->Enabled());
  EXPECT_FALSE(b->cmdUp->Enabled());
  tree.UserNodeClick(*tv::GetNode(&tree, "!GO A1"));
  // "!GO A1" is the last action of "^A", so moving it down carries it into the next option, "^B".
  // It is then the last node of the tree, which is why Down goes off and Up comes on.
  b->cmdDown_Click();
  EXPECT_EQ(Lines(*b), (std::vector<std::string>{"^A", "^B", "!GO A1"}));
  EXPECT_TRUE(b->cmdUp->Enabled());
  EXPECT_FALSE(b->cmdDown->Enabled());

  // The name box's arrows walk the nodes by number.
  tree.setSelectedItem(tv::GetNode(&tree, "^B"));  // node 3: the moved node is 4
  // 38 and 40 are the key codes of the up and down arrows. Up goes from node 3 to 2; three times
  // down goes to 3, then 4, and stays at 4, the last node.
  int16_t key = 38;
  b->txtNewOption->KeyDown(key, 0);
  EXPECT_EQ(tree.SelectedItem()->Index(), 2);
  key = 40;
  for (int i = 0; i < 3; ++i) b->txtNewOption->KeyDown(key, 0);
  EXPECT_EQ(tree.SelectedItem()->Index(), 4);

  tree.setSelectedItem(tv::GetNode(&tree, "^A"));
  // Removing an option takes its actions along and selects the root. The second Remove therefore
  // hits the root itself and empties the whole tree.
  b->cmdRemove_Click();
  EXPECT_EQ(Lines(*b), (std::vector<std::string>{"^B", "!GO A1"}));
  EXPECT_EQ(tree.SelectedItem(), root);
  b->cmdRemove_Click();
  EXPECT_EQ(tree.Nodes().Count(), 0);
  // An empty tree is a valid result: OK stores it and records one step like any other edit.
  b->cmdOK_Click();
  EXPECT_EQ(app.undo.size(), 1u);
}

class ListTest : public ModelTest {
 protected:
  FakeExplorer explorer;
  std::vector<std::string> Entries(frmList& l) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < l.List1->ListCount(); ++i) out.push_back(l.List1->List(i));
    return out;
  }
};

TEST_F(ListTest, NoSelectorsGiveAnEmptyListAndOkAnEmptyCollection) {
  frmList l(&explorer);
  l.Load();
  // Cancelled is true from loading on and OK turns it off, so a dialog left in another way counts
  // as cancelled. With nothing picked, Selected gives an empty collection and not null.
  EXPECT_TRUE(l.Cancelled);
  EXPECT_EQ(l.Caption(), "Export");
  EXPECT_EQ(l.cmdOK->Caption(), "OK");
  l.LoadCL();
  EXPECT_EQ(l.List1->ListCount(), 0);
  l.cmdOK_Click();
  EXPECT_FALSE(l.Cancelled);
  EXPECT_EQ(l.Selected()->Count(), 0);
}

TEST_F(ListTest, SelectorsAndPicturesAreListedWithoutTheAddingNodes) {
  explorer.Add(explorer.selectors, "CARS");
  explorer.Add(explorer.selectors, "Boats");
  explorer.Add(explorer.external, "Remote");
  explorer.Add(explorer.pictures, "logo");
  frmList l(&explorer);
  l.Load();
  l.LoadCL();
  // The names keep the order of the explorer's nodes, unsorted, with the external selectors after
  // the others. LoadPics then replaces the entries instead of adding to them.
  EXPECT_EQ(Entries(l), (std::vector<std::string>{"CARS", "Boats", "Remote"}));
  l.LoadPics();
  EXPECT_EQ(Entries(l), std::vector<std::string>{"logo"});
}

TEST_F(ListTest, TheExplorersSelectorIsPreselectedWhateverItsCase) {
  explorer.Add(explorer.selectors, "Cars");
  auto boats = explorer.Add(explorer.selectors, "Boats");
  explorer.tree.setSelectedItem(boats);
  // The active name differs in case from the node "Boats" but still finds row 1.
  explorer.active = "BOATS";
  frmList l(&explorer);
  l.Load();
  l.LoadCL();
  EXPECT_EQ(l.List1->ListIndex(), 1);
  // The callers then pick the node's text.
  l.SelectItem(boats->Text());
  EXPECT_EQ(Texts(l.Selected()), std::vector<std::string>{"Boats"});

  // A group node is no selector, so no row matches and nothing is preselected.
  explorer.tree.setSelectedItem(explorer.pictures);
  explorer.active = "Pictures";
  frmList other(&explorer);
  other.Load();
  other.LoadCL();
  EXPECT_EQ(other.List1->ListIndex(), -1);
  EXPECT_EQ(other.Selected()->Count(), 0);
}

TEST_F(ListTest, SelectItemPicksTheNameInAnyCaseAndUnpicksTheRest) {
  for (const char* n : {"CARS", "Boats", "Planes"}) explorer.Add(explorer.selectors, n);
  frmList l(&explorer);
  l.Load();
  l.LoadCL();
  // Rows 1 and 2 are picked beforehand to show that SelectItem clears them and does not merely add
  // "CARS".
  l.List1->setSelected(1, true);
  l.List1->setSelected(2, true);
  l.SelectItem("cars");
  EXPECT_EQ(Texts(l.Selected()), std::vector<std::string>{"CARS"});
}

TEST_F(ListTest, TheCloseBoxAndEscapeCancelADoubleClickAccepts) {
  explorer.Add(explorer.selectors, "CARS");
  std::function<void(frmList&)> act;
  // The hook stands in for the modal loop and performs the user's gesture on the form being shown.
  // It refers to act, which run swaps before each Show, so it must be removed before act goes out
  // of scope.
  forms::SetModalHook([&](forms::Form& f) { act(static_cast<frmList&>(f)); });
  auto run = [&](std::function<void(frmList&)> how) {
    auto l = std::make_shared<frmList>(&explorer);
    l->Load();
    l->LoadCL();
    act = std::move(how);
    l->Show(forms::vbModal);
    // Read before Unload, while the dialog still holds the outcome.
    const bool cancelled = l->Cancelled;
    l->Unload();
    return cancelled;
  };
  EXPECT_TRUE(run([](frmList& l) { l.UserClose(); }));
  EXPECT_TRUE(run([](frmList& l) {
    // 27 is the key code of Escape.
    int16_t key = 27;
    l.KeyDown(key, 0);
  }));
  EXPECT_FALSE(run([](frmList& l) {
    l.List1->UserSelect(0);
    l.List1->UserDblClick();
  }));
  forms::SetModalHook({});
}

TEST_F(ListTest, TheLayoutFollowsTheDialogsSize) {
  frmList l(&explorer);
  l.Load();
  // At a width of 4000 the middle is 2000. OK ends 200 to the left of it, at 1800, and Cancel
  // starts 100 to the right, at 2100; the list takes the height left above the buttons.
  l.Move(0, 0, 4000, 3000);
  EXPECT_EQ(l.List1->Left(), 25);
  EXPECT_EQ(l.List1->Top(), 25);
  EXPECT_EQ(l.List1->Width(), 4000 - 150);
  EXPECT_EQ(l.List1->Height(), 3000 - 500 - l.cmdCancel->Height());
  EXPECT_EQ(l.cmdOK->Left(), 2000 - l.cmdOK->Width() - 200);
  EXPECT_EQ(l.cmdOK->Top(), 25 + l.List1->Height() + 50);
  EXPECT_EQ(l.cmdCancel->Left(), 2100);
  EXPECT_EQ(l.cmdCancel->Top(), l.cmdOK->Top());
}

}  // namespace
}  // namespace designer::test
