// The Decision Properties dialog on the forms model: loading, the input
// types, OK and Cancel, the options and actions tab, the example, the page
// header, pictures, displayed controls and the limits.
#include <gtest/gtest.h>

#include "decisiondialogs/DecisionPropertiesRules.h"
#include "decisiondialogs/MTreeViewUtil.h"
#include "decisiondialogs/frmDecisionProperties.h"
#include "decisiondialogs/tests/DialogFakes.h"
#include "inputcontrols/ControlPort.h"
#include "forms/Picture.h"
#include "inputcontrols/Radio.h"
#include "model/CmDecisionItem.h"
#include "model/MDecisionDataUtil.h"
#include "model/tests/Fakes.h"
#include "resources/StringTable.h"

namespace designer::test {
namespace {

namespace tv = MTreeViewUtil;
namespace rules = DecisionPropertiesRules;

// Pictures, explorer and the Action Wizard for the dialog.
class FakeHost : public IDecisionPropertiesHost {
 public:
  // Constructing the fake registers it as the process-wide host and destroying it sets the host
  // back to null, so at most one may exist at a time and any dialog that calls the host must be
  // gone or idle before it dies.
  explicit FakeHost(Recorder& r) : r_(r) { SetDecisionPropertiesHost(this); }
  ~FakeHost() override { SetDecisionPropertiesHost(nullptr); }
  IProjectExplorer* Explorer() override { return &explorer; }
  bool AddPicture() override {
    // An empty imported name plays the author who cancels the import: the call is noted, nothing
    // reaches the explorer and the result is false. Otherwise the name is filed under the pictures
    // node, where a refilled picture list can find it.
    r_.note("AddPicture");
    if (!imported.empty()) explorer.Add(explorer.pictures, imported);
    return !imported.empty();
  }
  void ExportPicture(const std::string& name) override { r_.note("ExportPicture " + name); }
  std::shared_ptr<forms::Picture> LoadPicture(const std::string& name) override {
    // Only "Logo" yields a picture, 2 by 2 with its 4 pixels. Every other name gives null, which
    // lets a test tell a picture that loads from one that does not.
    return name == "Logo" ? std::make_shared<forms::Picture>(2, 2, std::vector<uint32_t>(4, 0xFF0000FFu)) : nullptr;
  }
  void StartActionWizard(IDecisionProperties&) override { r_.note("StartActionWizard"); }
  void Rename(const std::string& oldName, const std::string& newName, int16_t number) override {
    // The call is noted before the refusal is looked at, so a refused rename still appears in the
    // recorder. Only an accepted one reaches the decision manager and changes the name.
    r_.note("Rename " + oldName + " " + newName + " " + std::to_string(number));
    if (!refuse && decisions) decisions->Rename(oldName, newName, number);
  }
  FakeExplorer explorer;
  std::string imported;
  // The rename refuses when set.
  bool refuse = false;
  // Not owned. The fixture points it at the editor's manager; while it is null a rename is noted
  // and otherwise ignored.
  CmDecisionManager* decisions = nullptr;

 private:
  Recorder& r_;
};

// Shared setup for the dialog tests. It wires the fake host to the decision manager of the base
// fixture's editor, opens dialogs on decisions and reads the option tree back as plain lines, so
// that tests can drive the controls and compare results.
class DecisionPropertiesTest : public EditorTest {
 protected:
  DecisionPropertiesTest() { host.decisions = &editorApp.decisions; }
  ~DecisionPropertiesTest() override {
    // This body runs before any member is destroyed, so the dialog unloads while host and editor
    // still exist. The Loaded check covers tests that never opened a dialog or have already
    // unloaded it.
    if (dialog && dialog->Loaded()) dialog->Unload();
  }
  // The dialog opened on the decision, as the canvas opens it.
  frmDecisionProperties& Open(const std::shared_ptr<CmDecisionItem>& d) {
    // The decision is selected before the dialog gets it. The undo list is cleared last, so the
    // steps a test counts come from what it does after opening. A second call replaces the dialog,
    // so references to the earlier one's controls must not be used afterwards.
    editorApp.decisions.SetSelectedDecision(automation::Variant(d->intID()));
    dialog = std::make_shared<frmDecisionProperties>();
    dialog->setDecision(d);
    editorApp.undo.clear();
    return *dialog;
  }
  // Flattens the tree from top to bottom through the same helper family the tests use to find
  // nodes. Options start with "^", actions with "!" and tooltips with "?"; the root is not among
  // the lines.
  std::vector<std::string> Lines() { return Texts(tv::SaveOptionsAndActions(dialog->tvwOptions.get())); }
  std::vector<std::string> OptionTabs() {
    std::vector<std::string> keys;
    // Tabs count from 0, unlike the Item collections of nodes and rows, which count from 1.
    for (int16_t i = 0; i < dialog->tabOptions->Tabs(); ++i) keys.push_back(dialog->tabOptions->TabKey(i));
    return keys;
  }
  // The input type number is also the index of its button, so Press(7) clicks SSRibbon1[7] and the
  // dialog reacts as to an author's click.
  void Press(int16_t type) { dialog->SSRibbon1[size_t(type)]->UserClick(); }
  // Clicks the tab with this key. When no tab has the key nothing is clicked and nothing fails
  // here; the test notices only through its later expectations.
  void SelectOptionsTab(const char* key) {
    for (int16_t i = 0; i < dialog->tabOptions->Tabs(); ++i)
      if (dialog->tabOptions->TabKey(i) == key) dialog->tabOptions->UserClickTab(i);
  }
  // Picks the undo steps of one kind in recorded order. The tests ask for kind 0, whose values[2]
  // holds the new record of the decision and values[3] the old one.
  std::vector<FakeApp::Step> StepsOfKind(int16_t kind) {
    std::vector<FakeApp::Step> steps;
    for (const auto& s : editorApp.undo)
      if (s.kind == kind) steps.push_back(s);
    return steps;
  }

  // Declared before the dialog because members are destroyed in reverse order: the dialog goes
  // first and the host it calls outlives it.
  FakeHost host{editorApp.rec};
  std::shared_ptr<frmDecisionProperties> dialog;
};

TEST_F(DecisionPropertiesTest, LoadingFillsEveryTabAndTheNameSetsTheCaption) {
  // Decision 2 exists so that the name "Size" in the group below can be resolved to a control; its
  // type 7 is what shows up as "NumBox" in the second column.
  auto other = editorApp.Add(2, "Size", 7);
  // The first action stands before any option and the second belongs to ^Red, so loading has to
  // handle both places an action can have.
  auto d = editorApp.Add(1, "Colour", 0, {"!SET A = 1", "^Red", "!GO Size", "^Green"});
  d->setCaption("Pick a colour");
  d->setPwqHelpID("http://help/colour");
  d->setRvqHelpID(12);
  d->setGroup(Col({"Size"}));
  Open(d);
  EXPECT_EQ(dialog->Caption(), "Decision Properties [Colour]");
  EXPECT_EQ(dialog->txtCaption->Text(), "Pick a colour");
  EXPECT_EQ(dialog->mInputType, 0);
  EXPECT_EQ(dialog->SSRibbon1[0]->Value(), 1);
  EXPECT_EQ(dialog->lblControl->Caption(), "Radio");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"!SET A = 1", "^Red", "!GO Size", "^Green"}));
  EXPECT_EQ(dialog->txtHelpContext->Text(), "12");
  EXPECT_EQ(dialog->txtPWQHelp->Text(), "http://help/colour");
  // An ASSERT, because the next line reads row 1 and has nothing to read if the list is empty.
  ASSERT_EQ(dialog->lvwInclude->ListItems().Count(), 1);
  EXPECT_EQ(dialog->lvwInclude->ListItems().Item(automation::Variant(int32_t(1)))->SubItems(1), "NumBox");
  // GetOptions joins the options alone, without their "^", and skips both actions.
  EXPECT_EQ(dialog->GetOptions(), "Red|Green");

  // A name typed with blanks arrives without them; an empty name shows the bare caption.
  dialog->txtName->setText("");
  EXPECT_EQ(dialog->Caption(), "Decision Properties");
  dialog->txtName->UserType("a b");
  EXPECT_EQ(dialog->txtName->Text(), "ab");
  EXPECT_EQ(dialog->Caption(), "Decision Properties [ab]");

  // Opening B after A shows B's help address.
  auto b = editorApp.Add(3, "B", 0);
  // The same dialog takes a second decision without being unloaded, so every field has to be
  // overwritten, also by an empty or zero value. A field skipped when empty would still show the
  // first decision's help address.
  dialog->setDecision(b);
  EXPECT_EQ(dialog->txtPWQHelp->Text(), "");
  EXPECT_EQ(dialog->txtHelpContext->Text(), "0");
  (void)other;
}

TEST_F(DecisionPropertiesTest, CheckToListDropsTheFixedOptionsKeepsTheActionsAndEmptiesTheDefault) {
  // Type 1 carries the fixed options ^Checked and ^Not Checked. The action sits under one of them,
  // so dropping the options must not take their children along as an ordinary Remove does.
  auto d = editorApp.Add(1, "Agree", 1, {"^Checked", "!GO Next", "^Not Checked"});
  // The default names one of the options that the change of type drops, which is why it has to end
  // up empty.
  d->setDefaultValue(automation::Variant(std::string("Checked")));
  Open(d);
  Press(2);
  EXPECT_EQ(dialog->mInputType, 2);
  EXPECT_EQ(dialog->SSRibbon1[1]->Value(), 0);
  dialog->cmdOK_Click();
  EXPECT_EQ(d->intControl(), 2);
  EXPECT_EQ(Texts(d->OptsAndActs()), (std::vector<std::string>{"!GO Next"}));
  EXPECT_EQ(automation::CStr(d->DefaultValue()), "");
}

TEST_F(DecisionPropertiesTest, CommandShowsItsTwoFixedOptionsAfterTheActionsAndDisablesTheOptionBuilder) {
  // The action belongs to ^Red at first. After the change to type 12 its option is gone, so it
  // moves ahead of the two fixed options instead of falling under ^Pushed.
  Open(editorApp.Add(1, "Go", 0, {"^Red", "!SET A = 1", "^Green"}));
  Press(12);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"!SET A = 1", "^Pushed", "^Not Pushed"}));
  EXPECT_FALSE(dialog->cmdOptionBuilder->Enabled());
  EXPECT_TRUE(dialog->cmdActionWizard->Enabled());
  // Type 14 has no options at all: the two fixed ones go away again, the action stays, and the
  // action wizard is disabled as well.
  Press(14);
  EXPECT_FALSE(dialog->cmdActionWizard->Enabled());
  EXPECT_EQ(Lines(), (std::vector<std::string>{"!SET A = 1"}));
}

TEST_F(DecisionPropertiesTest, TheNumericAndSliderTypesAddTheirTabsOnceAndOtherTypesRemoveThem) {
  // Types 9, 10 and 15 can be pressed only for file types 2 and 3, so the file type is set before
  // the dialog opens.
  editorApp.fileType = 2;
  Open(editorApp.Add(1, "N", 0));
  Press(10);
  EXPECT_EQ(OptionTabs(), (std::vector<std::string>{"wizard", "options", "actions", "range", "tooltip"}));
  EXPECT_EQ(dialog->tabOptions->TabCaption(3), "Input Range");
  EXPECT_EQ(dialog->tabOptions->TabCaption(4), "ToolTip Help");
  // Going from 10 to 7 and back would show a second "range" or "tooltip" tab if the dialog added
  // tabs without looking whether they are there.
  Press(7);
  Press(10);
  EXPECT_EQ(OptionTabs(), (std::vector<std::string>{"wizard", "options", "actions", "range", "tooltip"}));
  // Type 9 keeps the tooltip tab but loses the range tab, so the two are added and removed
  // independently of each other.
  Press(9);
  EXPECT_EQ(OptionTabs(), (std::vector<std::string>{"wizard", "options", "actions", "tooltip"}));
  Press(0);
  EXPECT_EQ(OptionTabs(), (std::vector<std::string>{"wizard", "options", "actions"}));
  // Pressing the pressed button keeps it down.
  Press(0);
  EXPECT_EQ(dialog->SSRibbon1[0]->Value(), 1);
  EXPECT_EQ(dialog->mInputType, 0);
}

TEST_F(DecisionPropertiesTest, TheCompileTargetDisablesTheDesktopTypesAndRemovesOneHelpTab) {
  // One row for each file type: whether the buttons 9, 10 and 15 are enabled, and which help tabs
  // remain. File type 0 keeps both help tabs, 1 only the address, 2 and 3 only the number.
  struct Case {
    int32_t fileType;
    bool desktopTypes;
    std::vector<std::string> helpTabs;
  };
  for (const Case& c : {Case{0, false, {"helpurl", "helpid"}}, Case{1, false, {"helpurl"}}, Case{2, true, {"helpid"}},
                        Case{3, true, {"helpid"}}}) {
    editorApp.fileType = c.fileType;
    // The number is derived from the file type, 10 to 13, so that the four decisions made in one
    // editor do not collide. Each starts as type 10, one of the types that file types 0 and 1
    // disable.
    Open(editorApp.Add(int16_t(10 + c.fileType), "T" + std::to_string(c.fileType), 10));
    for (int16_t type : {9, 10, 15})
      EXPECT_EQ(dialog->SSRibbon1[size_t(type)]->Enabled(), c.desktopTypes) << c.fileType;
    EXPECT_TRUE(dialog->SSRibbon1[0]->Enabled());
    // A decision that has such a type keeps it.
    EXPECT_EQ(dialog->mInputType, 10) << c.fileType;
    std::vector<std::string> keys;
    for (int16_t i = 0; i < dialog->tabHelp->Tabs(); ++i) keys.push_back(dialog->tabHelp->TabKey(i));
    EXPECT_EQ(keys, c.helpTabs) << c.fileType;
    // The next round replaces the dialog pointer, and the fixture's destructor unloads only the
    // last dialog, so each earlier one is unloaded here.
    dialog->Unload();
  }
}

TEST_F(DecisionPropertiesTest, AnUnchangedOkRecordsEqualRecordsAndMarksDecisionAndDocumentChanged) {
  auto d = editorApp.Add(1, "Colour", 0, {"^Red", "^Green"});
  d->setCaption("Pick");
  Open(d);
  // Reset after opening, so that a true value below can only come from OK.
  editorApp.dirty = false;
  dialog->cmdOK_Click();
  auto steps = StepsOfKind(0);
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].values[0], "0");
  EXPECT_EQ(steps[0].values[1], "1");
  // OK records a step even when nothing was edited. New and old record are then the same text,
  // which also shows that loading and storing lose nothing on the way.
  EXPECT_EQ(steps[0].values[2], steps[0].values[3]);
  EXPECT_TRUE(d->mblnDirty);
  EXPECT_TRUE(editorApp.dirty);
  // After OK the dialog lets go of the decision and returns to its first tab, ready for the next
  // one.
  EXPECT_EQ(dialog->Decision(), nullptr);
  EXPECT_EQ(dialog->tabProperties->Tab(), 0);
}

TEST_F(DecisionPropertiesTest, ARenameAloneRecordsTheRenameAndOneStepWithTheOldRecordLast) {
  auto d = editorApp.Add(1, "Colour", 0, {"^Red"});
  Open(d);
  // Taken before any edit. It is compared with the old record in the undo step, so OK has to
  // capture that record before it renames or writes.
  const std::string before = d->Store();
  dialog->txtName->setText("Shade");
  dialog->cmdOK_Click();
  EXPECT_NE(std::find(editorApp.rec.calls.begin(), editorApp.rec.calls.end(), "Rename Colour Shade 1"),
            editorApp.rec.calls.end());
  EXPECT_EQ(d->strID(), "Shade");
  auto steps = StepsOfKind(0);
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].values[3], before);
  // The new record equals what the decision stores after OK and so contains the new name: it is
  // taken after the rename, not before.
  EXPECT_EQ(steps[0].values[2], d->Store());
  EXPECT_NE(steps[0].values[2], steps[0].values[3]);
}

TEST_F(DecisionPropertiesTest, ARefusedRenameStoresTheRestAndABadHelpContextKeepsTheOldNumber) {
  auto d = editorApp.Add(1, "Colour", 0);
  d->setRvqHelpID(7);
  Open(d);
  // From here the host notes a rename but does not carry it out, so the decision keeps "Colour"
  // while OK continues with the other fields.
  host.refuse = true;
  dialog->txtName->setText("9x");
  dialog->txtCaption->setText("New caption");
  // 70000 does not fit a signed 16-bit number, whose largest value is 32767. The old number 7 must
  // survive, and the caption must still be stored.
  dialog->txtHelpContext->setText("70000");
  dialog->cmdOK_Click();
  EXPECT_EQ(d->strID(), "Colour");
  EXPECT_EQ(d->Caption(), "New caption");
  EXPECT_EQ(d->rvqHelpID(), 7);
  // OK carries on after the trouble but leaves its procedure name in the file that FileText reads.
  EXPECT_NE(FileText().find("frmDecisionProperties.cmdOK_Click"), std::string::npos);
}

TEST_F(DecisionPropertiesTest, CancelWritesNothingClearsTheChangedFlagAndReopensOnTabOne) {
  auto d = editorApp.Add(1, "Colour", 0, {"^Red"});
  // Set before the dialog opens, to show that Cancel clears the flag itself and does not merely
  // put back the earlier state.
  d->mblnDirty = true;
  Open(d);
  const std::string before = d->Store();
  dialog->txtName->setText("Other");
  dialog->txtCaption->setText("x");
  // Changes of type and tab are pending along with the typed texts. None of them may reach the
  // decision, and the tab must not stay for the next opening.
  Press(7);
  dialog->tabProperties->setTab(4);
  dialog->cmdCancel_Click();
  EXPECT_EQ(d->Store(), before);
  EXPECT_FALSE(d->mblnDirty);
  EXPECT_EQ(dialog->tabProperties->Tab(), 0);
  EXPECT_TRUE(editorApp.undo.empty());
}

TEST_F(DecisionPropertiesTest, AnUnknownTypePressesNoButton) {
  // Opening on type 10 first leaves a button pressed. Type 16 has no button, so setDecision must
  // release the old one rather than only press a new one.
  Open(editorApp.Add(1, "N", 10));
  auto odd = editorApp.Add(2, "Odd", 0);
  odd->setIntControl(16);
  dialog->setDecision(odd);
  EXPECT_EQ(dialog->mInputType, 16);
  for (auto& b : dialog->SSRibbon1) EXPECT_EQ(b->Value(), 0);
}

TEST_F(DecisionPropertiesTest, TheOneDialogOpensOnATabByKeyAndIsMadeAnewAfterItsCloseBox) {
  auto d = editorApp.Add(1, "Colour", 0);
  d->mblnDirty = true;
  editorApp.decisions.SetSelectedDecision(automation::Variant(d->intID()));
  IDecisionProperties& first = DecisionProperties();
  // DecisionProperties makes the dialog on the first call and returns the same one until it is
  // closed, so callers share its state.
  EXPECT_EQ(&DecisionProperties(), &first);
  EXPECT_EQ(DecisionPropertiesDialog(), &first);
  first.setDecision(d);
  // The key belongs to a tab inside the help pane. SelectTab therefore has to switch the outer
  // strip to "help" and the inner one to "helpid", and show the matching frame.
  first.SelectTab("helpid");
  auto& form = dynamic_cast<frmDecisionProperties&>(first);
  EXPECT_EQ(form.tabProperties->SelectedItem().Key, "help");
  EXPECT_EQ(form.tabHelp->SelectedItem().Key, "helpid");
  EXPECT_TRUE(form.frameRunvHelp->Visible());
  EXPECT_FALSE(form.frameWebvHelp->Visible());
  first.SelectTab("picture");
  EXPECT_EQ(form.tabProperties->SelectedItem().Key, "picture");
  EXPECT_TRUE(form.frameTab[4]->Visible());
  form.txtCaption->setText("Not kept");
  // The close box acts like Cancel: the typed caption is dropped and the changed flag cleared.
  // Neither first nor form is used after this, since the next call makes a new dialog.
  form.UserClose();
  EXPECT_FALSE(d->mblnDirty);
  EXPECT_EQ(d->Caption(), "");
  IDecisionProperties& second = DecisionProperties();
  EXPECT_NE(dynamic_cast<frmDecisionProperties*>(&second)->Unloaded(), true);
  EXPECT_EQ(second.Decision(), nullptr);
  // This dialog is held globally and not by the fixture's member, so the test has to release it;
  // otherwise it would still be there for the next test. DecisionPropertiesIfMade asks without
  // creating one.
  ReleaseDecisionProperties();
  EXPECT_EQ(DecisionPropertiesIfMade(), nullptr);
}

// ---- options and actions ----

TEST_F(DecisionPropertiesTest, AddOnTheOptionsTabPlacesTheOptionAfterTheOneThatHoldsTheSelection) {
  Open(editorApp.Add(1, "Colour", 0, {"^Red", "!GO A", "^Blue"}));
  SelectOptionsTab("options");
  EXPECT_EQ(dialog->lblParam1->Caption(), "Option Name:");
  EXPECT_EQ(dialog->txtParam->Text(), "Enter Option Name");
  // With the action under ^Red selected, ^Green still follows ^Red.
  dialog->tvwOptions->setSelectedItem(tv::GetNode(dialog->tvwOptions.get(), "!GO A"));
  dialog->txtParam->setText("Green");
  dialog->cmdAdd_Click();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"^Red", "!GO A", "^Green", "^Blue"}));
  // The new node becomes the selection, so options added one after another keep their typed order.
  // The text box selects all 5 letters of "Green", and the next typed name replaces them.
  EXPECT_EQ(dialog->tvwOptions->SelectedItem()->Text(), "^Green");
  EXPECT_EQ(dialog->txtParam->SelLength(), 5);

  // An empty tree gets its root and the option as its first child.
  dialog->tvwOptions->Nodes().Clear();
  dialog->txtParam->setText("First");
  dialog->cmdAdd_Click();
  ASSERT_EQ(dialog->tvwOptions->Nodes().Count(), 2);
  EXPECT_EQ(dialog->tvwOptions->Nodes().Item(automation::Variant(int32_t(1)))->Text(), "Options and Actions");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"^First"}));

  // Remove on the root does nothing; on an option it takes its actions along.
  Open(editorApp.Add(2, "Other", 0, {"^Red", "!GO A", "^Blue"}));
  SelectOptionsTab("options");
  // Node 1 is the root. Removing it would empty the whole tree, so the command has to leave it
  // alone and all 3 lines stay.
  dialog->tvwOptions->setSelectedItem(dialog->tvwOptions->Nodes().Item(automation::Variant(int32_t(1))));
  dialog->cmdRemove_Click();
  EXPECT_EQ(Lines().size(), 3u);
  dialog->tvwOptions->setSelectedItem(tv::GetNode(dialog->tvwOptions.get(), "^Red"));
  dialog->cmdRemove_Click();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"^Blue"}));
}

TEST_F(DecisionPropertiesTest, AnActionWithTheRootSelectedGoesFirstAndASecondHelpAddsNothing) {
  editorApp.fileType = 2;
  Open(editorApp.Add(1, "Level", 9, {"!SET A = 1", "^Low", "^High"}));
  SelectOptionsTab("actions");
  dialog->tvwOptions->setSelectedItem(dialog->tvwOptions->Nodes().Item(automation::Variant(int32_t(1))));
  dialog->cboAction->setListIndex(9);  // NOOP
  dialog->cmdAdd_Click();
  // The keyword is followed by a blank even when it takes no parameter, so the line reads "!NOOP "
  // with the blank at the end. With the root selected it lands before the existing first action.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"!NOOP ", "!SET A = 1", "^Low", "^High"}));

  SelectOptionsTab("tooltip");
  EXPECT_EQ(dialog->lblParam1->Caption(), "ToolTip Help PopUp:");
  EXPECT_EQ(dialog->txtParam->Text(), "Enter ToolTip Text");
  dialog->tvwOptions->setSelectedItem(tv::GetNode(dialog->tvwOptions.get(), "^Low"));
  dialog->txtParam->setText("Slow");
  dialog->cmdAdd_Click();
  // The option is selected again, so the second Add aims at the same node as the first. It already
  // has its "?Slow" child, and "Again" is neither added nor put in its place.
  dialog->tvwOptions->setSelectedItem(tv::GetNode(dialog->tvwOptions.get(), "^Low"));
  dialog->txtParam->setText("Again");
  dialog->cmdAdd_Click();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"!NOOP ", "!SET A = 1", "^Low", "?Slow", "^High"}));
}

TEST_F(DecisionPropertiesTest, ANumericDecisionAddsItsRangeAndTypesWithoutOptionsOfferNone) {
  Open(editorApp.Add(1, "Age", 7));
  SelectOptionsTab("options");
  // For type 7 the options tab offers a low and a high box instead of a name, and Add joins them
  // with "-": 1 and 10 give "^1-10".
  EXPECT_TRUE(dialog->frameRange->Visible());
  EXPECT_FALSE(dialog->frameOptions->Visible());
  dialog->txtRangeLow->setText("1");
  dialog->txtRangeHigh->setText("10");
  dialog->cmdAdd_Click();
  // Empty boxes are not refused: both ends are left open and the line becomes "^-".
  dialog->txtRangeHigh->setText("");
  dialog->txtRangeLow->setText("");
  dialog->cmdAdd_Click();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"^1-10", "^-"}));

  // The options of type 1 are fixed, so the tab shows only a notice and both Add and Remove are
  // disabled.
  Open(editorApp.Add(2, "Agree", 1, {"^Checked", "^Not Checked"}));
  SelectOptionsTab("options");
  EXPECT_EQ(dialog->lblParam1->Caption(), "Options Not Applicable");
  EXPECT_FALSE(dialog->txtParam->Visible());
  EXPECT_FALSE(dialog->cmdAdd->Enabled());
  EXPECT_FALSE(dialog->cmdRemove->Enabled());
  Press(4);
  // The tab is left and entered again, so the label and text checked below are those set on entry
  // for type 4.
  SelectOptionsTab("wizard");
  SelectOptionsTab("options");
  EXPECT_EQ(dialog->lblParam1->Caption(), "Criteria List Name:");
  EXPECT_EQ(dialog->txtParam->Text(), "Enter Criteria List Name");
}

TEST_F(DecisionPropertiesTest, TheActionWizardsOptionsAndActionsGoIntoTheTree) {
  Open(editorApp.Add(1, "Size", 0, {"^Small"}));
  automation::Collection options;
  // Three forms of input: a bare name gets its "^", an empty one is skipped, and one that already
  // has "^" does not get another. Duplicates are not filtered, so ^Small appears twice.
  for (const char* o : {"Small", "", "^Large"}) options.Add(automation::Variant(o));
  dialog->AddOptions(options);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"^Small", "^Small", "^Large"}));

  Open(editorApp.Add(2, "Fit", 0, {"^Small"}));
  // The text names neither an option nor the _PREACTION mark, so the action has no place to go and
  // the tree stays as it was.
  dialog->SaveActions("!GO Page2");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"^Small"}));
  // The parts are separated by tabs. _PREACTION sends the following action ahead of the first
  // option; "^Large" does not exist yet and is created, and the actions after it go below it.
  dialog->SaveActions("_PREACTION\t!SET Size = 3\t^Large\t!IF [[Age]]>18\t!GO Adult\t!ENDIF");
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{"!SET Size = 3", "^Small", "^Large", "!IF [[Age]]>18", "!GO Adult", "!ENDIF"}));
  auto large = tv::GetNode(dialog->tvwOptions.get(), "^Large");
  ASSERT_NE(large, nullptr);
  // !IF and !ENDIF are the two children of ^Large while !GO is nested under !IF. Lines() cannot
  // show this, since it flattens the levels.
  ASSERT_EQ(large->Children(), 2);
  EXPECT_EQ(large->Child()->Text(), "!IF [[Age]]>18");
  EXPECT_EQ(large->Child()->Child()->Text(), "!GO Adult");
  EXPECT_EQ(dialog->GetOptions(), "Small|Large");
  EXPECT_EQ(dialog->InputType(), 0);
}

TEST_F(DecisionPropertiesTest, GetControlForFindsADecisionByNumberOrExactName) {
  // A decision without a name can be found by its number alone, given either as a number or as the
  // text "3".
  editorApp.Add(3, "", 7);
  editorApp.Add(4, "Size", 11);
  Open(editorApp.Add(1, "Colour", 0));
  EXPECT_EQ(dialog->GetControlFor(automation::Variant(int16_t(3))), "NumBox");
  EXPECT_EQ(dialog->GetControlFor(automation::Variant("3")), "NumBox");
  EXPECT_EQ(dialog->GetControlFor(automation::Variant("Size")), "StringBox");
  // Names are compared with case, and a name that is not found gives an empty text rather than an
  // error.
  EXPECT_EQ(dialog->GetControlFor(automation::Variant("size")), "");
}

// ---- action fields ----

TEST_F(DecisionPropertiesTest, EachKeywordShowsItsFieldsAndAddComposesItsLine) {
  editorApp.Add(2, "A", 0);
  editorApp.Add(3, "B", 0);
  editorApp.Add(4, "", 0);
  Open(editorApp.Add(5, "Self", 0));
  SelectOptionsTab("actions");
  // The keyword constants start at kFirstKeyword while the list counts from 0, so the difference
  // is the list index.
  auto choose = [&](int32_t keyword) { dialog->cboAction->setListIndex(keyword - rules::kFirstKeyword); };
  // Reads the first line of the tree, not the last: every Add here happens with the root selected,
  // which puts the new action on top. The emptiness check is needed because front() on an empty
  // vector is undefined.
  auto lastLine = [&] { return Lines().empty() ? std::string() : Lines().front(); };
  // Called before each Add, so the new line goes to the top wherever the selection was left.
  auto select_root = [&] {
    dialog->tvwOptions->setSelectedItem(dialog->tvwOptions->Nodes().Item(automation::Variant(int32_t(1))));
  };

  choose(rules::kwElse);
  // The controls have different types, so each pointer is cast to the common base; a braced list
  // in a range-for needs a single element type.
  for (auto* c :
       {static_cast<forms::Control*>(dialog->lblParam1.get()), static_cast<forms::Control*>(dialog->lblParam2.get()),
        static_cast<forms::Control*>(dialog->txtParam.get()),
        static_cast<forms::Control*>(dialog->cboActionParam.get()),
        static_cast<forms::Control*>(dialog->cmdExpressionBuilder.get())})
    EXPECT_FALSE(c->Visible()) << c->Name();
  select_root();
  dialog->cmdAdd_Click();
  EXPECT_EQ(lastLine(), "!ELSE ");

  choose(rules::kwEarlyFinish);
  EXPECT_EQ(dialog->cboActionParam->ListCount(), 2);
  EXPECT_EQ(dialog->cboActionParam->Text(), "On");
  select_root();
  dialog->cmdAdd_Click();
  EXPECT_EQ(lastLine(), "!EARLYFINISH On");

  choose(rules::kwGo);
  std::vector<std::string> items;
  for (int32_t i = 0; i < dialog->cboActionParam->ListCount(); ++i) items.push_back(dialog->cboActionParam->List(i));
  // The list follows the decision numbers 2 to 5. The unnamed decision 4 appears by its number,
  // and the edited decision itself is offered too.
  EXPECT_EQ(items, (std::vector<std::string>{"A", "B", "4", "Self"}));
  EXPECT_EQ(dialog->cboActionParam->Text(), "Enter Control Name");
  EXPECT_EQ(dialog->lblParam1->Caption(), "Next control to be displayed:");
  select_root();
  dialog->cmdAdd_Click();
  // The prompt text is not treated as empty: adding without a choice writes it into the line as it
  // stands.
  EXPECT_EQ(lastLine(), "!GO Enter Control Name");

  choose(rules::kwKill);
  EXPECT_EQ(dialog->cboActionParam->ListCount(), 0);
  EXPECT_EQ(dialog->cboActionParam->Text(), "Enter Solution Set Selector Name");
  // Added after KILL has shown an empty list. Choosing the next keyword reads the explorer again,
  // so the new selector appears without reopening the dialog.
  host.explorer.Add(host.explorer.selectors, "Products");
  choose(rules::kwSort);
  EXPECT_EQ(dialog->cboActionParam->ListCount(), 1);
  EXPECT_EQ(dialog->cboActionParam->List(0), "Products");
  dialog->cboActionParam->setText("Products");
  dialog->txtParam->setText("[[Price]]");
  select_root();
  dialog->cmdAdd_Click();
  // Each keyword has its own separator between its two fields: " : " for SORT, " = " for DEFAULT
  // below.
  EXPECT_EQ(lastLine(), "!SORT Products : [[Price]]");

  choose(rules::kwDefault);
  dialog->cboActionParam->setText("Size");
  dialog->txtParam->setText("3");
  select_root();
  dialog->cmdAdd_Click();
  EXPECT_EQ(lastLine(), "!DEFAULT Size = 3");

  // JUMP shows its hint and an empty text.
  choose(rules::kwJump);
  EXPECT_EQ(dialog->lblParam1->Caption(), "!JUMP URL");
  EXPECT_EQ(dialog->txtParam->Text(), "");
  EXPECT_TRUE(dialog->txtParam->Visible());
  EXPECT_FALSE(dialog->cboActionParam->Visible());
}

TEST_F(DecisionPropertiesTest, TheSetFieldsStartFiftyBelowTheFirstCaptionWhenTheActionsTabOpens) {
  Open(editorApp.Add(1, "Self", 0));
  // The keyword is chosen before the actions tab is visible, so opening the tab has to lay out the
  // fields for a choice already made.
  dialog->cboAction->setListIndex(rules::kwSet - rules::kFirstKeyword);
  SelectOptionsTab("actions");
  for (auto* c :
       {static_cast<forms::Control*>(dialog->lblParam1.get()), static_cast<forms::Control*>(dialog->lblParam2.get()),
        static_cast<forms::Control*>(dialog->txtParam.get()),
        static_cast<forms::Control*>(dialog->cboActionParam.get()),
        static_cast<forms::Control*>(dialog->cmdExpressionBuilder.get())})
    EXPECT_TRUE(c->Visible()) << c->Name();
  const auto& l1 = *dialog->lblParam1;
  // Each position builds on the control above it: 200 before a caption, 50 between a caption and
  // its field. The button sits 30 below the top of the text box beside it. Comparing with the
  // neighbours keeps the test valid when a height changes.
  EXPECT_EQ(l1.Top(), dialog->cboAction->Top() + dialog->cboAction->Height() + 200);
  EXPECT_EQ(dialog->cboActionParam->Top(), l1.Top() + l1.Height() + 50);
  EXPECT_EQ(dialog->lblParam2->Top(), dialog->cboActionParam->Top() + dialog->cboActionParam->Height() + 200);
  EXPECT_EQ(dialog->txtParam->Top(), dialog->lblParam2->Top() + dialog->lblParam2->Height() + 50);
  EXPECT_EQ(dialog->cmdExpressionBuilder->Top(), dialog->txtParam->Top() + 30);
  EXPECT_EQ(dialog->lblParam1->Caption(), "Control to be set:");
  EXPECT_EQ(dialog->txtParam->Text(), "Enter Value");
}

// ---- the example ----

TEST_F(DecisionPropertiesTest, ConvertControlFollowsTheTable) {
  // Indexed by input type, 17 entries for 0 to 16. Type 7 gives 6 and type 10 gives 3; types 4, 6
  // and 13 to 16 have no counterpart and give -1.
  const int32_t ids[] = {7, 0, 4, 5, -1, 1, -1, 6, 8, 9, 3, 10, 2, -1, -1, -1, -1};
  frmDecisionProperties form;
  for (int32_t type = 0; type <= 16; ++type) {
    // The call gets a copy, so neither the loop counter nor the index into the table can be
    // changed by it.
    int32_t t = type;
    EXPECT_EQ(form.ConvertControl(t), ids[type]) << type;
  }
}

TEST_F(DecisionPropertiesTest, TheExampleExplainsAControlAPageWouldNotShowAndSitsWhereItsTypeGoes) {
  editorApp.fileType = 2;
  Open(editorApp.Add(1, "R", 0));
  ASSERT_NE(dialog->mExCtrl, nullptr);
  // A radio group without buttons or a slide below two ticks shows on no
  // page: the example says so instead of padding it.
  const std::string none = resources::LoadResString(13242);
  // All three must hold: the example is hidden, the label is visible and it carries this
  // particular text. The label alone would not do, since other types use it for their own texts.
  const auto explained = [&] {
    return !dialog->cpExPort->Visible() && dialog->lblInfoControl->Visible() &&
           dialog->lblInfoControl->Caption() == none;
  };
  EXPECT_TRUE(explained());
  // AddOptions changes only the tree; the Refresh after it rebuilds the example from the tree's
  // options.
  dialog->AddOptions(*Col({"One"}));
  dialog->cmdRefresh_Click();
  auto* radio = dynamic_cast<pagewell::Radio*>(dialog->mExCtrl.get());
  ASSERT_NE(radio, nullptr);
  EXPECT_EQ(radio->ArrayCount(), 1);
  EXPECT_FALSE(explained());
  EXPECT_TRUE(dialog->cpExPort->Visible());
  EXPECT_EQ(dialog->cpExPort->Left(), 195);
  EXPECT_EQ(dialog->cpExPort->Width(), 6450);
  // The single option "One" is kept through the change of type and gives the slide one tick, one
  // short of the two it needs. "Two" and "Three" then make it 3.
  Press(9);
  EXPECT_TRUE(explained()) << "one tick";
  dialog->AddOptions(*Col({"Two", "Three"}));
  dialog->cmdRefresh_Click();
  EXPECT_EQ(automation::CInt(dialog->mExCtrl->Get("NumTicks")), 3);
  EXPECT_FALSE(explained());
  // These types get a narrower area starting at 1800, where the radio group above got 6450 from
  // 195. The position therefore has to be set again on each change of type.
  for (int16_t type : {5, 11}) {
    Press(type);
    EXPECT_EQ(dialog->cpExPort->Left(), 1800) << type;
    EXPECT_EQ(dialog->cpExPort->Top(), 4770);
    EXPECT_EQ(dialog->cpExPort->Width(), 4000);
    EXPECT_EQ(dialog->cpExPort->Height(), 1905);
  }

  // dList explains itself also while the example is hidden; Info only while shown.
  dialog->cmdShow_Click();
  EXPECT_FALSE(dialog->mShowExample);
  // Pressed while the example is hidden: the text for type 4 shows regardless, whereas the one for
  // type 13 below waits until the example is shown again.
  Press(4);
  EXPECT_TRUE(dialog->lblInfoControl->Visible());
  EXPECT_EQ(dialog->lblInfoControl->Caption(), resources::LoadResString(11018));
  EXPECT_FALSE(dialog->cpExPort->Visible());
  Press(13);
  EXPECT_FALSE(dialog->lblInfoControl->Visible());
  dialog->cmdShow_Click();
  EXPECT_TRUE(dialog->lblInfoControl->Visible());
  EXPECT_EQ(dialog->lblInfoControl->Caption(), resources::LoadResString(11017));
}

TEST_F(DecisionPropertiesTest, HidingAndShowingTheExampleMovesTheButtonsAndComesBack) {
  Open(editorApp.Add(1, "R", 0));
  // Remembered before hiding, because showing again must give back exactly these values. A
  // rounding or offset left over from one round would add up with every click.
  const float top = dialog->cmdOK->Top(), height = dialog->Height();
  EXPECT_EQ(dialog->cmdShow->Caption(), "&Hide    ");
  dialog->cmdShow_Click();
  EXPECT_EQ(dialog->cmdShow->Caption(), "&Show    ");
  // The buttons hang 200 below whatever is lowest: the tab strip while the example is hidden, the
  // example area while it is shown.
  EXPECT_EQ(dialog->cmdShow->Top(), dialog->tabProperties->Top() + dialog->tabProperties->Height() + 200);
  EXPECT_EQ(dialog->cmdOK->Top(), dialog->cmdShow->Top());
  EXPECT_FALSE(dialog->cmdRefresh->Visible());
  EXPECT_LT(dialog->Height(), height);
  dialog->cmdShow_Click();
  EXPECT_EQ(dialog->cmdShow->Top(), dialog->cpExPort->Top() + dialog->cpExPort->Height() + 200);
  EXPECT_EQ(dialog->cmdOK->Top(), top);
  EXPECT_EQ(dialog->Height(), height);
}

// ---- page header, pictures, displayed controls ----

TEST_F(DecisionPropertiesTest, ThePageHeaderTakesOnlyItsOwnShortcutsAndFollowsTheSelection) {
  auto d = editorApp.Add(1, "Intro", 13);
  d->setHeading("Hello <B>bold</B> world");
  Open(d);
  auto& rtb = *dialog->rtbHeading;
  EXPECT_EQ(rtb.Text(), "Hello bold world");
  auto bold = dialog->barFormat->Buttons().Item(automation::Variant("Bold"));
  // Positions count from 0 and the tags do not count: "bold" occupies 6 to 9 in "Hello bold
  // world".
  rtb.UserSelect(6, 4);
  EXPECT_EQ(bold->Value(), forms::tbrPressed);
  rtb.UserSelect(3, 6);  // partly bold
  EXPECT_EQ(bold->Value(), forms::tbrUnpressed);
  // Ctrl+B bolds and presses Bold; Ctrl+C does nothing.
  EXPECT_EQ(rtb.UserKeyDown('B', 2), 0);
  EXPECT_TRUE(rtb.SelBold());
  EXPECT_EQ(bold->Value(), forms::tbrPressed);
  EXPECT_EQ(rtb.UserKeyDown('C', 2), 0);
  // The text has 16 characters, so this places the caret at its end.
  rtb.UserSelect(16, 0);
  rtb.UserType("\t\"");
  // The tab arrives as a blank and the double quote as a single one.
  EXPECT_EQ(rtb.Text(), "Hello bold world '");
  dialog->cmdOK_Click();
  // Ctrl+B covered positions 3 to 8, "lo bol", and the "d" at 9 was bold already. The two runs
  // merge into one pair of tags around "lo bold".
  EXPECT_EQ(d->Heading(), "Hel<B>lo bold</B> world '");
}

TEST_F(DecisionPropertiesTest, ThePictureListLeavesOutTheAddingNodeAndSelectsTheDecisionsPicture) {
  host.explorer.Add(host.explorer.pictures, "Logo");
  host.explorer.Add(host.explorer.pictures, "Map");
  auto d = editorApp.Add(1, "P", 0);
  d->setPicture("Map");
  Open(d);
  ASSERT_EQ(dialog->lstPicture->ListCount(), 2);
  EXPECT_EQ(dialog->lstPicture->List(0), "Logo");
  EXPECT_EQ(dialog->lstPicture->Text(), "Map");
  host.imported = "Chart";
  dialog->cmdImportPic_Click();
  // The import refills the list, yet the selection stays on the decision's picture instead of
  // jumping to the new one.
  EXPECT_EQ(dialog->lstPicture->ListCount(), 3);
  EXPECT_EQ(dialog->lstPicture->Text(), "Map");
  // Entry 1 is "Map", for which the host returns null, so the preview has to be empty. Entry 0 is
  // "Logo", which loads.
  dialog->lstPicture->UserSelect(1);
  EXPECT_EQ(dialog->imgPicture->Picture(), nullptr);
  dialog->lstPicture->UserSelect(0);
  ASSERT_NE(dialog->imgPicture->Picture(), nullptr);
  dialog->cmdExportPic_Click();
  EXPECT_NE(std::find(editorApp.rec.calls.begin(), editorApp.rec.calls.end(), "ExportPicture Logo"),
            editorApp.rec.calls.end());
  // The choice is stored at OK.
  dialog->cmdOK_Click();
  EXPECT_EQ(d->Picture(), "Logo");
}

TEST_F(DecisionPropertiesTest, DisplayedControlsMoveBetweenTheListsAndOkStoresThemTopDown) {
  editorApp.Add(2, "Age", 7);
  editorApp.Add(3, "Name", 11);
  auto d = editorApp.Add(1, "Start", 0);
  Open(d);
  auto& available = *dialog->lstAvailableDecisions;
  // Three decisions exist but two are offered: the one being edited cannot be displayed by itself.
  ASSERT_EQ(available.ListCount(), 2);
  available.setListIndex(0);
  dialog->cmdIncludeAdd_Click();
  // Index 0 again, because the first Add took "Age" out of the list and "Name" moved up into its
  // place.
  available.setListIndex(0);
  dialog->cmdIncludeAdd_Click();
  EXPECT_EQ(available.ListCount(), 0);
  auto& rows = dialog->lvwInclude->ListItems();
  ASSERT_EQ(rows.Count(), 2);
  EXPECT_EQ(rows.Item(automation::Variant(int32_t(1)))->SubItems(1), "NumBox");
  // The first row does not move up; the second does.
  dialog->lvwInclude->setSelectedItem(rows.Item(automation::Variant(int32_t(1))));
  // Called directly although the button may be disabled, so the handler itself must leave the
  // first row where it is.
  dialog->cmdIncludeMoveUp_Click();
  EXPECT_EQ(rows.Item(automation::Variant(int32_t(1)))->Text(), "Age");
  EXPECT_FALSE(dialog->cmdIncludeMoveUp->Enabled());
  dialog->lvwInclude->setSelectedItem(rows.Item(automation::Variant(int32_t(2))));
  dialog->cmdIncludeMoveUp_Click();
  EXPECT_EQ(rows.Item(automation::Variant(int32_t(1)))->Text(), "Name");
  EXPECT_EQ(rows.Item(automation::Variant(int32_t(1)))->SubItems(1), "StringBox");
  // A name typed with Add New; removing it puts it into the available list.
  forms::SetInputBoxHook([](const forms::InputBoxRequest& r) {
    EXPECT_EQ(r.prompt, "Enter the name of the new control to be included.");
    EXPECT_EQ(r.title, "Displayed Controls");
    return forms::InputBoxAnswer{true, "Later"};
  });
  dialog->cmdIncludeNew_Click();
  // The hook is global, so it is emptied at once; otherwise the next input box in any test would
  // still get this answer.
  forms::SetInputBoxHook({});
  dialog->cmdOK_Click();
  // The stored order is that of the rows, after the move. "Later" is stored although no decision
  // has that name.
  EXPECT_EQ(Texts(d->Group()), (std::vector<std::string>{"Name", "Age", "Later"}));
}

TEST_F(DecisionPropertiesTest, ARowTheListViewRefusesLeavesItsNameAvailable) {
  editorApp.Add(2, "Age", 7);
  Open(editorApp.Add(1, "Start", 0));
  // Typing "Age" creates a row with that name while the available list still offers it, which sets
  // up the clash for the Add below.
  forms::SetInputBoxHook([](const forms::InputBoxRequest&) { return forms::InputBoxAnswer{true, "Age"}; });
  dialog->cmdIncludeNew_Click();
  forms::SetInputBoxHook({});
  dialog->lstAvailableDecisions->setListIndex(0);
  // The row is refused because "Age" is already there. The name may leave the available list only
  // after the row exists, or it would be lost from both.
  dialog->cmdIncludeAdd_Click();
  EXPECT_EQ(dialog->lvwInclude->ListItems().Count(), 1);
  ASSERT_EQ(dialog->lstAvailableDecisions->ListCount(), 1);
  EXPECT_EQ(dialog->lstAvailableDecisions->List(0), "Age");
  EXPECT_NE(FileText().find("frmDecisionProperties.cmdIncludeAdd_Click"), std::string::npos);
  // Removing the typed row puts its name back.
  dialog->lvwInclude->setSelectedItem(dialog->lvwInclude->ListItems().Item(automation::Variant(int32_t(1))));
  dialog->cmdIncludeRemove_Click();
  EXPECT_EQ(dialog->lvwInclude->ListItems().Count(), 0);
  // The name typed by hand is put back next to the one that never left, so "Age" is now listed
  // twice.
  EXPECT_EQ(dialog->lstAvailableDecisions->ListCount(), 2);
  EXPECT_FALSE(dialog->cmdIncludeMoveUp->Enabled());
}

// ---- limits and ranges ----

TEST_F(DecisionPropertiesTest, AMinimumAboveTheMaximumStopsOkBeforeAnythingIsWritten) {
  auto d = editorApp.Add(1, "Age", 7, {"^1-10"});
  d->setMin("1");
  d->setMax("10");
  Open(d);
  const std::string before = d->Store();
  dialog->txtCaption->setText("Changed");
  // 6 above 5 fails the check. The caption was changed as well, so an OK that wrote fields before
  // checking would show in the stored record.
  dialog->txtMin->setText("6");
  dialog->txtMax->setText("5");
  dialog->cmdOK_Click();
  EXPECT_EQ(messages, (std::vector<std::string>{"The minimum is greater than the maximum."}));
  // The author is led to the fault: the outer tab, the inner range tab and the maximum with its
  // one digit selected.
  EXPECT_EQ(dialog->tabProperties->SelectedItem().Key, "optsandacts");
  EXPECT_EQ(dialog->tabOptions->SelectedItem().Key, "range");
  EXPECT_EQ(dialog->txtMax->SelLength(), 1);
  EXPECT_EQ(d->Store(), before);
  EXPECT_TRUE(editorApp.undo.empty());
  EXPECT_EQ(dialog->Decision(), d);

  // Equal limits are allowed; only a minimum above the maximum stops OK.
  dialog->txtMin->setText("5");
  messages.clear();
  dialog->cmdOK_Click();
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(d->Min(), "5");
  EXPECT_EQ(d->Max(), "5");
  EXPECT_EQ(d->Caption(), "Changed");
}

TEST_F(DecisionPropertiesTest, TheNumSlideCapacityBoundsTheStepsAndTheCheck) {
  editorApp.fileType = 2;
  auto d = editorApp.Add(1, "Level", 10);
  // 32767 is the largest signed 16-bit value and the upper bound for this type. A step up stays
  // there without a message, while a typed 40000 is stopped at OK.
  d->setMax("32767");
  Open(d);
  dialog->updMax_UpClick();
  EXPECT_EQ(dialog->txtMax->Text(), "32767");
  EXPECT_TRUE(messages.empty());
  dialog->updMax_DownClick();
  EXPECT_EQ(dialog->txtMax->Text(), "32766");
  dialog->txtMax->setText("40000");
  dialog->cmdOK_Click();
  EXPECT_EQ(messages, (std::vector<std::string>{resources::LoadResString(12520) + resources::LoadResString(12521)}));
  EXPECT_EQ(d->Max(), "32767");
  EXPECT_EQ(dialog->Decision(), d);
}

TEST_F(DecisionPropertiesTest, TheLimitStepsTowardsEachOtherStopWhereTheLimitsWouldCross) {
  editorApp.fileType = 2;
  auto d = editorApp.Add(1, "Level", 10);
  d->setMin("4");
  d->setMax("5");
  Open(d);
  // Both limits as one text, so every step shows that the other limit did not move.
  const auto limits = [&] { return dialog->txtMin->Text() + ".." + dialog->txtMax->Text(); };
  dialog->updMin_UpClick();
  EXPECT_EQ(limits(), "5..5");
  // At 5..5 raising the minimum or lowering the maximum would cross them, so both clicks do
  // nothing. Stepping apart still works: 4..5, then 4..4, and at the end 4..5 again.
  dialog->updMin_UpClick();
  dialog->updMax_DownClick();
  EXPECT_EQ(limits(), "5..5");
  dialog->updMin_DownClick();
  dialog->updMax_DownClick();
  EXPECT_EQ(limits(), "4..4");
  dialog->updMax_DownClick();
  EXPECT_EQ(limits(), "4..4");
  dialog->updMax_UpClick();
  EXPECT_EQ(limits(), "4..5");
}

TEST_F(DecisionPropertiesTest, ATickedLimitShowsItsPlaceholderAndStoresNothing) {
  auto d = editorApp.Add(1, "Age", 7);
  d->setMin("3");
  Open(d);
  EXPECT_EQ(dialog->chkMin->Value(), 0);
  EXPECT_EQ(dialog->txtMin->Text(), "3");
  // A ticked box means there is no limit. The decision has no maximum, so loading ticks the box,
  // shows the placeholder and disables the text.
  EXPECT_EQ(dialog->chkMax->Value(), 1);
  EXPECT_EQ(dialog->txtMax->Text(), "As large as possible");
  EXPECT_FALSE(dialog->txtMax->Enabled());
  dialog->chkMin->UserClick();
  EXPECT_EQ(dialog->txtMin->Text(), "As small as possible");
  EXPECT_FALSE(dialog->txtMin->Enabled());
  EXPECT_FALSE(dialog->updMin->Enabled());
  dialog->chkMin->UserClick();
  // Removing the tick leaves an empty box: neither the placeholder nor the earlier 3 comes back.
  EXPECT_EQ(dialog->txtMin->Text(), "");
  dialog->chkMin->UserClick();
  dialog->cmdOK_Click();
  // The placeholder is only display text. OK stores an empty limit for a ticked box and never the
  // words themselves.
  EXPECT_EQ(d->Min(), "");
  EXPECT_EQ(d->Max(), "");
}

TEST_F(DecisionPropertiesTest, TheRangeBoxesClampWhenLeftAndTheFiltersFollowTheType) {
  auto d = editorApp.Add(1, "Age", 8);
  d->setMax("50");
  Open(d);
  auto& low = *dialog->txtRangeLow;
  auto& high = *dialog->txtRangeHigh;
  // Clamping happens when the box loses the focus, so the helper enters the box, sets the text and
  // moves the focus to a control outside the range.
  const auto typeAndLeave = [&](forms::TextBox& box, const char* text) {
    box.UserFocus();
    box.setText(text);
    dialog->txtParam->UserFocus();
  };
  typeAndLeave(low, "10");
  // While typed the text stays as it is.
  high.UserFocus();
  high.setText("5");
  EXPECT_EQ(high.Text(), "5");
  dialog->txtParam->UserFocus();
  // The high end may not lie below the low end, so 5 is raised to 10. Next, 70 is cut to the
  // maximum 50, and a low end of 60 comes down to 50.
  EXPECT_EQ(high.Text(), "10");
  typeAndLeave(high, "70");
  EXPECT_EQ(high.Text(), "50");
  typeAndLeave(low, "60");
  EXPECT_EQ(low.Text(), "50");
  // An empty other side leaves the text.
  typeAndLeave(low, "");
  typeAndLeave(high, "7");
  EXPECT_EQ(high.Text(), "7");

  // "-" negates the value and inserts nothing.
  high.setText("3.5");
  high.UserType("-");
  EXPECT_EQ(high.Text(), "-3.5");
  high.setText("100");
  low.setText("");
  // An empty box has nothing to negate, so the key leaves it empty rather than starting a negative
  // number.
  low.UserType("-");
  EXPECT_EQ(low.Text(), "");
  low.UserType("1.5.a ");
  // Type 8 accepts one decimal point: the second ".", the letter and the blank are all refused.
  EXPECT_EQ(low.Text(), "1.5");

  // Refresh keeps typed limits.
  dialog->txtMin->setText("2");
  dialog->cmdRefresh_Click();
  EXPECT_EQ(dialog->txtMin->Text(), "2");

  // The limit boxes of a NumBox refuse ".".
  Press(7);
  // The decision has no minimum, so its box starts ticked; this click removes the tick and makes
  // the text usable.
  dialog->chkMin->UserClick();
  dialog->txtMin->setText("");
  dialog->txtMin->UserType("1.5- x");
  // Here "-" is inserted where it is typed instead of negating the value, and the blank is let
  // through; only "." and "x" are dropped.
  EXPECT_EQ(dialog->txtMin->Text(), "15- ");
  low.setText("");
  low.UserType("2.5");
  // The range boxes change with the type as well: under type 7 the point is refused, and "2.5"
  // arrives as "25".
  EXPECT_EQ(low.Text(), "25");
}

TEST_F(DecisionPropertiesTest, LeavingALimitBoxAboveTheOtherSendsTheAuthorBack) {
  auto d = editorApp.Add(1, "Age", 7);
  d->setMin("1");
  d->setMax("10");
  Open(d);
  // The dialog is moved away from the limits first, so that the return to tab 3 below is really
  // the work of the handler.
  dialog->tabProperties->setTab(0);
  dialog->txtMin->setText("20");
  dialog->txtMin_LostFocus();
  EXPECT_EQ(dialog->tabProperties->Tab(), 3);
  EXPECT_EQ(dialog->txtMin->SelLength(), 2);
  // Leaving the box corrects quietly by going back and selecting the 2 digits. The message comes
  // only with a tab switch, which is then not carried out: pane 3 stays in view.
  EXPECT_TRUE(messages.empty());
  // A tab switch with the problem leaves the panes.
  dialog->tabProperties->UserClickTab(1);
  EXPECT_EQ(messages, (std::vector<std::string>{"The minimum is greater than the maximum."}));
  EXPECT_TRUE(dialog->frameTab[3]->Visible());
  EXPECT_FALSE(dialog->frameTab[1]->Visible());
}

TEST(DecisionPropertiesRules, RangeClampTakesTheLimitFirstThenTheOtherEnd) {
  // An empty optional means that the box keeps its text; a value is the text to put in its place.
  struct Case {
    const char *box, *other, *limit;
    std::optional<std::string> high, low;
  };
  const std::string none = "As large as possible";
  // The limit is applied first and the other end second, so the other end wins. For "70" with 60
  // and limit 50, the limit gives 50 and the low end raises it to 60. Empty or non-numeric texts
  // take no part.
  for (const Case& c :
       {Case{"5", "10", "", "10", std::nullopt}, Case{"70", "10", "50", "50", "50"}, Case{"70", "60", "50", "60", "50"},
        Case{"7", "", "", std::nullopt, std::nullopt}, Case{"7", "x", "y", std::nullopt, std::nullopt},
        Case{"", "10", "50", std::nullopt, std::nullopt}}) {
    EXPECT_EQ(rules::ClampHigh(c.box, c.other, c.limit, none), c.high) << c.box << " " << c.other << " " << c.limit;
  }
  // A limit box that shows its placeholder counts as no limit, and 70 is not below 10, so nothing
  // changes.
  EXPECT_EQ(rules::ClampHigh("70", "10", none, none), std::nullopt);
  EXPECT_EQ(rules::ClampLow("5", "3", "", "x"), "3");
  // For the low end the limit is a minimum: -5 is raised to 0, which is still below the high end
  // of 30. In the line before there is no limit, and 5 comes down to the high end of 3.
  EXPECT_EQ(rules::ClampLow("-5", "30", "0", "x"), "0");
  EXPECT_EQ(rules::Negated("12"), "-12");
  EXPECT_EQ(rules::Negated("-12"), "12");
}

}  // namespace
}  // namespace designer::test
