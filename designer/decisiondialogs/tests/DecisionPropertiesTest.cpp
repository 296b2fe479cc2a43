// The Decision Properties dialog on the forms model: loading, the input
// types, OK and Cancel, the options and actions tab, the example, the page
// header, pictures, displayed controls and the limits.
#include <gtest/gtest.h>

#include "decisiondialogs/DecisionPropertiesRules.h"
#include "decisiondialogs/MTreeViewUtil.h"
#include "decisiondialogs/frmDecisionProperties.h"
#include "decisiondialogs/tests/DialogFakes.h"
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
  explicit FakeHost(Recorder& r) : r_(r) { SetDecisionPropertiesHost(this); }
  ~FakeHost() override { SetDecisionPropertiesHost(nullptr); }
  IProjectExplorer* Explorer() override { return &explorer; }
  bool AddPicture() override {
    r_.note("AddPicture");
    if (!imported.empty()) explorer.Add(explorer.pictures, imported);
    return !imported.empty();
  }
  void ExportPicture(const std::string& name) override { r_.note("ExportPicture " + name); }
  std::shared_ptr<forms::Picture> LoadPicture(const std::string&) override { return nullptr; }
  void StartActionWizard(IDecisionProperties&) override { r_.note("StartActionWizard"); }
  forms::Form* MainForm() override { return nullptr; }
  FakeExplorer explorer;
  std::string imported;

 private:
  Recorder& r_;
};

class DecisionPropertiesTest : public EditorTest {
 protected:
  DecisionPropertiesTest() {
    edit.decisions = &editorApp.decisions;
    editorApp.propertyEdit = &edit;
  }
  ~DecisionPropertiesTest() override {
    if (dialog && dialog->Loaded()) dialog->Unload();
  }
  // The dialog opened on the decision, as the canvas opens it.
  frmDecisionProperties& Open(const std::shared_ptr<CmDecisionItem>& d) {
    editorApp.decisions.SetSelectedDecision(automation::Variant(d->intID()));
    dialog = std::make_shared<frmDecisionProperties>();
    dialog->setDecision(d);
    editorApp.undo.clear();
    return *dialog;
  }
  std::vector<std::string> Lines() { return Texts(tv::SaveOptionsAndActions(dialog->tvwOptions.get())); }
  std::vector<std::string> OptionTabs() {
    std::vector<std::string> keys;
    for (int16_t i = 0; i < dialog->tabOptions->Tabs(); ++i) keys.push_back(dialog->tabOptions->TabKey(i));
    return keys;
  }
  void Press(int16_t type) { dialog->SSRibbon1[size_t(type)]->UserClick(); }
  void SelectOptionsTab(const char* key) {
    for (int16_t i = 0; i < dialog->tabOptions->Tabs(); ++i)
      if (dialog->tabOptions->TabKey(i) == key) dialog->tabOptions->UserClickTab(i);
  }
  std::vector<FakeApp::Step> StepsOfKind(int16_t kind) {
    std::vector<FakeApp::Step> steps;
    for (const auto& s : editorApp.undo)
      if (s.kind == kind) steps.push_back(s);
    return steps;
  }

  FakePropertyEdit edit{editorApp.rec};
  FakeHost host{editorApp.rec};
  std::shared_ptr<frmDecisionProperties> dialog;
};

TEST_F(DecisionPropertiesTest, LoadingFillsEveryTabAndTheNameSetsTheCaption) {
  auto other = editorApp.Add(2, "Size", 7);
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
  ASSERT_EQ(dialog->lvwInclude->ListItems().Count(), 1);
  EXPECT_EQ(dialog->lvwInclude->ListItems().Item(automation::Variant(int32_t(1)))->SubItems(1), "NumBox");
  EXPECT_EQ(dialog->GetOptions(), "Red|Green");

  // A name typed with blanks arrives without them; an empty name shows the bare caption.
  dialog->txtName->setText("");
  EXPECT_EQ(dialog->Caption(), "Decision Properties");
  dialog->txtName->UserType("a b");
  EXPECT_EQ(dialog->txtName->Text(), "ab");
  EXPECT_EQ(dialog->Caption(), "Decision Properties [ab]");

  // Opening B after A shows B's help address.
  auto b = editorApp.Add(3, "B", 0);
  dialog->setDecision(b);
  EXPECT_EQ(dialog->txtPWQHelp->Text(), "");
  EXPECT_EQ(dialog->txtHelpContext->Text(), "0");
  (void)other;
}

TEST_F(DecisionPropertiesTest, CheckToListDropsTheFixedOptionsKeepsTheActionsAndEmptiesTheDefault) {
  auto d = editorApp.Add(1, "Agree", 1, {"^Checked", "!GO Next", "^Not Checked"});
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
  Open(editorApp.Add(1, "Go", 0, {"^Red", "!SET A = 1", "^Green"}));
  Press(12);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"!SET A = 1", "^Pushed", "^Not Pushed"}));
  EXPECT_FALSE(dialog->cmdOptionBuilder->Enabled());
  EXPECT_TRUE(dialog->cmdActionWizard->Enabled());
  Press(14);
  EXPECT_FALSE(dialog->cmdActionWizard->Enabled());
  EXPECT_EQ(Lines(), (std::vector<std::string>{"!SET A = 1"}));
}

TEST_F(DecisionPropertiesTest, TheNumericAndSliderTypesAddTheirTabsOnceAndOtherTypesRemoveThem) {
  editorApp.fileType = 2;
  Open(editorApp.Add(1, "N", 0));
  Press(10);
  EXPECT_EQ(OptionTabs(), (std::vector<std::string>{"wizard", "options", "actions", "range", "tooltip"}));
  EXPECT_EQ(dialog->tabOptions->TabCaption(3), "Input Range");
  EXPECT_EQ(dialog->tabOptions->TabCaption(4), "ToolTip Help");
  Press(7);
  Press(10);
  EXPECT_EQ(OptionTabs(), (std::vector<std::string>{"wizard", "options", "actions", "range", "tooltip"}));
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
  struct Case {
    int32_t fileType;
    bool desktopTypes;
    std::vector<std::string> helpTabs;
  };
  for (const Case& c : {Case{0, false, {"helpurl", "helpid"}}, Case{1, false, {"helpurl"}},
                        Case{2, true, {"helpid"}}, Case{3, true, {"helpid"}}}) {
    editorApp.fileType = c.fileType;
    Open(editorApp.Add(int16_t(10 + c.fileType), "T" + std::to_string(c.fileType), 10));
    for (int16_t type : {9, 10, 15}) EXPECT_EQ(dialog->SSRibbon1[size_t(type)]->Enabled(), c.desktopTypes) << c.fileType;
    EXPECT_TRUE(dialog->SSRibbon1[0]->Enabled());
    // A decision that has such a type keeps it.
    EXPECT_EQ(dialog->mInputType, 10) << c.fileType;
    std::vector<std::string> keys;
    for (int16_t i = 0; i < dialog->tabHelp->Tabs(); ++i) keys.push_back(dialog->tabHelp->TabKey(i));
    EXPECT_EQ(keys, c.helpTabs) << c.fileType;
    dialog->Unload();
  }
}

TEST_F(DecisionPropertiesTest, AnUnchangedOkRecordsEqualRecordsAndMarksDecisionAndDocumentChanged) {
  auto d = editorApp.Add(1, "Colour", 0, {"^Red", "^Green"});
  d->setCaption("Pick");
  Open(d);
  editorApp.dirty = false;
  dialog->cmdOK_Click();
  auto steps = StepsOfKind(0);
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].values[0], "0");
  EXPECT_EQ(steps[0].values[1], "1");
  EXPECT_EQ(steps[0].values[2], steps[0].values[3]);
  EXPECT_TRUE(d->mblnDirty);
  EXPECT_TRUE(editorApp.dirty);
  EXPECT_EQ(dialog->Decision(), nullptr);
  EXPECT_EQ(dialog->tabProperties->Tab(), 0);
}

TEST_F(DecisionPropertiesTest, ARenameAloneRecordsTheRenameAndOneStepWithTheOldRecordLast) {
  auto d = editorApp.Add(1, "Colour", 0, {"^Red"});
  Open(d);
  const std::string before = d->Store();
  dialog->txtName->setText("Shade");
  dialog->cmdOK_Click();
  EXPECT_NE(std::find(editorApp.rec.calls.begin(), editorApp.rec.calls.end(), "Rename Colour Shade 1"), editorApp.rec.calls.end());
  EXPECT_EQ(d->strID(), "Shade");
  auto steps = StepsOfKind(0);
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].values[3], before);
  EXPECT_EQ(steps[0].values[2], d->Store());
  EXPECT_NE(steps[0].values[2], steps[0].values[3]);
}

TEST_F(DecisionPropertiesTest, ARefusedRenameStoresTheRestAndABadHelpContextKeepsTheOldNumber) {
  auto d = editorApp.Add(1, "Colour", 0);
  d->setRvqHelpID(7);
  Open(d);
  edit.refuse = true;
  dialog->txtName->setText("9x");
  dialog->txtCaption->setText("New caption");
  dialog->txtHelpContext->setText("70000");
  dialog->cmdOK_Click();
  EXPECT_EQ(d->strID(), "Colour");
  EXPECT_EQ(d->Caption(), "New caption");
  EXPECT_EQ(d->rvqHelpID(), 7);
  EXPECT_NE(FileText().find("frmDecisionProperties.cmdOK_Click"), std::string::npos);
}

TEST_F(DecisionPropertiesTest, CancelWritesNothingClearsTheChangedFlagAndReopensOnTabOne) {
  auto d = editorApp.Add(1, "Colour", 0, {"^Red"});
  d->mblnDirty = true;
  Open(d);
  const std::string before = d->Store();
  dialog->txtName->setText("Other");
  dialog->txtCaption->setText("x");
  Press(7);
  dialog->tabProperties->setTab(4);
  dialog->cmdCancel_Click();
  EXPECT_EQ(d->Store(), before);
  EXPECT_FALSE(d->mblnDirty);
  EXPECT_EQ(dialog->tabProperties->Tab(), 0);
  EXPECT_TRUE(editorApp.undo.empty());
}

TEST_F(DecisionPropertiesTest, AnUnknownTypePressesNoButton) {
  Open(editorApp.Add(1, "N", 10));
  auto odd = editorApp.Add(2, "Odd", 0);
  odd->setIntControl(16);
  dialog->setDecision(odd);
  EXPECT_EQ(dialog->mInputType, 16);
  for (auto& b : dialog->SSRibbon1) EXPECT_EQ(b->Value(), 0);
}

}  // namespace
}  // namespace designer::test
