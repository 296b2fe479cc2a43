/*
 * Tests the Options, Test Options and Preferences dialogs through their controls and handlers,
 * loading each form without showing it modally. A common fixture installs the application and
 * holds the settings objects, and each dialog's fixture adds an Open that builds a new form on
 * those same objects. Settings are put in place before Open, because the form reads them while
 * loading. Apply and OK write them back, and opening again shows what was stored. Callbacks and
 * flags passed to the forms belong to the fixture, so their effects can be read after a form has
 * closed.
 */
#include <gtest/gtest.h>

#include "forms/CommandBars.h"
#include "shell/tests/DialogFakes.h"
#include "inputcontrols/Check.h"
#include "shell/frmOptions.h"
#include "shell/frmPreferences.h"
#include "shell/frmTestModeOptions.h"

namespace designer::dialogtest {
namespace {

using automation::Variant;
using Strings = std::vector<std::string>;

constexpr int32_t Rgb(int32_t r, int32_t g, int32_t b) { return r + 256 * g + 65536 * b; }

class Dialogs : public ::testing::Test {
 protected:
  // Members exist before the constructor's body runs and outlive the destructor's body, so the
  // application pointer is valid for as long as it is set.
  Dialogs() { SetApplication(&app); }
  ~Dialogs() override { SetApplication(nullptr); }
  // Adds to what is already there: a second call keeps the decisions of the first.
  void Decisions(std::initializer_list<std::pair<int16_t, const char*>> list) {
    for (auto [n, name] : list) {
      auto d = std::make_shared<CmDecisionItem>();
      d->setIntID(n);
      d->setStrID(name);
      app.decisions.add(d);
    }
  }
  Pieces pieces;
  App app;
};

// ---- Options ----

class Options : public Dialogs {
 protected:
  std::shared_ptr<frmOptions> Open() {
    auto f = std::make_shared<frmOptions>(pieces.canvas, [this] { ++refreshes; });
    f->Load();
    return f;
  }
  int refreshes = 0;
};

TEST_F(Options, TheNumberBoxesTakeDigitsAndBackspaceOnly) {
  auto f = Open();
  for (auto* box : {f->txtGridSpacing.get(), f->txtSnapDistance.get()}) {
    box->setText("");
    // Of the six characters typed, the letter, minus, point and control character are dropped,
    // which leaves "12". Backspace is let through and takes off the 2.
    box->UserType("1a-.2\x01");
    EXPECT_EQ(box->Text(), "12");
    box->UserType("\b");
    EXPECT_EQ(box->Text(), "1");
  }
}

TEST_F(Options, LoadShowsTheCanvasValuesAndApplyWritesThemAndRedraws) {
  pieces.canvas.spacing = 120;
  pieces.canvas.group = Rgb(0, 128, 128);
  pieces.canvas.mblnToolTipPopup = false;
  auto f = Open();
  EXPECT_EQ(f->Caption(), "Options");
  EXPECT_EQ(f->txtGridSpacing->Text(), "120");
  EXPECT_EQ(f->txtSnapDistance->Text(), "50");
  EXPECT_EQ(int32_t((*f->pcbColor)(3).BackColor()), Rgb(0, 128, 128));
  EXPECT_EQ(f->chkToolTip->Value(), 0);
  EXPECT_EQ(f->lblGroupColor->Caption(), "Displayed Controls");
  // A spacing of 0 goes to the canvas view, which keeps its own lower bound;
  // the box keeps 0. An empty or oversized box leaves its setting.
  f->txtGridSpacing->setText("0");
  // Eleven digits are more than a 32-bit number can hold, so the stored 50 must survive.
  f->txtSnapDistance->setText("99999999999");
  f->chkToolTip->setValue(1);
  f->cmdApply_Click();
  // The canvas used here keeps the 0 it is given, which shows that the dialog itself sets no lower
  // bound.
  EXPECT_EQ(pieces.canvas.spacing, 0);
  EXPECT_EQ(pieces.canvas.snapDistance, 50);
  EXPECT_EQ(f->txtGridSpacing->Text(), "0");
  EXPECT_TRUE(pieces.canvas.mblnToolTipPopup);
  // One Apply redraws once, however many settings it writes.
  EXPECT_EQ(refreshes, 1);
  f->txtSnapDistance->setText("");
  f->cmdApply_Click();
  EXPECT_EQ(pieces.canvas.snapDistance, 50);
}

TEST_F(Options, APickedColourPaintsOnlyItsBoxUntilApply) {
  auto f = Open();
  // The lambda holds f by reference, so after f = Open() it finds the tools of the new dialog and
  // not those of the closed one.
  auto tool = [&](const char* name) -> forms::Tool& { return f->ab->Bands("barColor").Tools().Item(name); };
  EXPECT_EQ(f->ab->Bands("barColor").Tools().Count(), 16);
  EXPECT_EQ(tool("miClrTurquoise").Caption(), "Turquoise");
  EXPECT_EQ(tool("miClrTurquoise").Category(), "Color");
  f->pcbColor_Click(1);
  // The box clicked last is the one that takes the colour: box 3 turns turquoise and box 1 keeps
  // its own.
  f->pcbColor_Click(3);
  f->ab->UserClickTool(tool("miClrTurquoise"));
  EXPECT_EQ(int32_t((*f->pcbColor)(3).BackColor()), Rgb(0, 248, 255));
  EXPECT_EQ(int32_t((*f->pcbColor)(1).BackColor()), pieces.canvas.entity);
  // 0x808000 is Rgb(0, 128, 128), the value from before the pick.
  EXPECT_EQ(pieces.canvas.group, 0x808000);
  // Cancel leaves the canvas as it was.
  f->cmdCancel_Click();
  EXPECT_EQ(pieces.canvas.group, 0x808000);
  EXPECT_EQ(refreshes, 0);
  // Apply, then Cancel, keeps the applied values; OK writes the tool tips at once.
  f = Open();
  f->pcbColor_Click(4);
  f->ab->UserClickTool(tool("miClrPink"));
  f->cmdApply_Click();
  f->cmdCancel_Click();
  EXPECT_EQ(pieces.canvas.grid, Rgb(255, 0, 255));
  f = Open();
  EXPECT_EQ(int32_t((*f->pcbColor)(4).BackColor()), Rgb(255, 0, 255));
  f->chkToolTip->setValue(0);
  f->cmdOK_Click();
  EXPECT_FALSE(pieces.canvas.mblnToolTipPopup);
  EXPECT_FALSE(f->Loaded());
}

TEST_F(Options, ThePopupOpensBelowAndRightOfTheBox) {
  auto f = Open();
  // Moving the form to a position other than zero, with different left and top, makes a missing or
  // swapped offset show in the sums below.
  f->Move(1500, 900);
  int32_t x = 0, y = 0;
  frmOptions::PopupPoint(*f->frameColors, (*f->pcbColor)(2), *f, x, y);
  const auto& box = (*f->pcbColor)(2);
  EXPECT_EQ(x, int32_t(f->frameColors->Left() + box.Left() + box.Width() + 1500 + 350));
  EXPECT_EQ(y, int32_t(f->frameColors->Top() + box.Top() + box.Height() + 900 + 700));
}

// ---- Test Options ----

class TestOptions : public Dialogs {
 protected:
  TestOptions() {
    auto& view = bars.AddBand("mnuView", forms::cbMenu);
    view.AddTool(350);
    view.AddTool(351);
  }
  std::shared_ptr<frmTestModeOptions> Open() {
    // The form gets the fixture's flag and bars, so the tests can read both after it has closed.
    auto f = std::make_shared<frmTestModeOptions>(pieces.test, cancelled, &bars);
    f->Load();
    return f;
  }
  Strings List(const forms::ListBox& l) {
    Strings out;
    for (int32_t i = 0; i < l.ListCount(); ++i) out.push_back(l.List(i));
    return out;
  }
  // Starts as true so that a test can tell that opening the dialog resets it.
  bool cancelled = true;
  forms::CommandBars bars;
};

TEST_F(TestOptions, OnlyPositiveNumbersStartTheListWhilePreferencesNamesEveryDecision) {
  Decisions({{0, "Zero"}, {-2, "Minus"}});
  // The dialog is a temporary that lives to the end of the full expression, long enough for List
  // to copy the texts.
  EXPECT_TRUE(List(*Open()->lstDecision).empty());
  auto p = std::make_shared<frmPreferences>(PreferencesServices{});
  p->Load();
  EXPECT_EQ(p->cboDecision->ListCount(), 2);
  // All four decisions are now in the manager, but 0 and -2 still stay out of the list. The
  // unnamed one appears under its number.
  Decisions({{3, ""}, {4, "Age"}});
  EXPECT_EQ(List(*Open()->lstDecision), (Strings{"3", "Age"}));
}

TEST_F(TestOptions, TheListOpensOnTheSelectedControlAndOkStoresItsName) {
  Decisions({{1, "Start"}, {2, "Age"}, {3, "Income"}});
  // The stored name and the selected decision differ on purpose: the list opens on Age, so the
  // selection outranks the stored Income.
  pieces.test.StartDecision = "Income";
  app.decisions.setSelected(app.decisions.Item(Variant(int16_t(2))));
  auto f = Open();
  EXPECT_EQ(f->lstDecision->Text(), "Age");
  EXPECT_TRUE(f->lstDecision->Enabled());
  f->cmdOK_Click();
  EXPECT_EQ(pieces.test.StartDecision, "Age");
  app.decisions.setSelected(nullptr);
  // With nothing selected the list opens on its first entry, although Age has just been stored.
  EXPECT_EQ(Open()->lstDecision->Text(), "Start");
}

TEST_F(TestOptions, AStoredStartControlDisablesTheListUntilControlBelowIsClicked) {
  Decisions({{1, "Start"}});
  pieces.test.StartFromFirst = true;
  auto f = Open();
  EXPECT_TRUE(f->optStartFirst->Value());
  EXPECT_FALSE(f->lstDecision->Enabled());
  // UserClick acts as the user would, so the list's enabling follows from the option's click and
  // not from a direct call.
  f->optStartDecision->UserClick();
  EXPECT_TRUE(f->lstDecision->Enabled());
  f->optStartSelected->UserClick();
  EXPECT_FALSE(f->lstDecision->Enabled());
  f->cmdApply_Click();
  // The start options exclude one another: storing the new choice also has to clear the one that
  // was set before.
  EXPECT_TRUE(pieces.test.StartFromSelected);
  EXPECT_FALSE(pieces.test.StartFromFirst);
}

TEST_F(TestOptions, CancelMarksOnlyThisShowingAndApplyChecksTheViewMenuAtOnce) {
  auto f = Open();
  EXPECT_FALSE(cancelled);
  f->cmdCancel_Click();
  EXPECT_TRUE(cancelled);
  // The next showing (before the next test) starts uncancelled.
  f = Open();
  EXPECT_FALSE(cancelled);
  f->chkShowDValues->setValue(1);
  f->optStep->setValue(true);
  f->optAskValues->setValue(true);
  f->chkAskTestMode->setValue(0);
  f->cmdApply_Click();
  EXPECT_TRUE(bars.Bands("mnuView").Tools().Item("350").Checked());
  // Only the first of the two menu tools follows the box ticked above; the second stays unchecked.
  EXPECT_FALSE(bars.Bands("mnuView").Tools().Item("351").Checked());
  EXPECT_TRUE(pieces.test.AutoShowDecisionValues);
  EXPECT_TRUE(pieces.test.StepThrough);
  EXPECT_TRUE(pieces.test.PromptUserForValue);
  EXPECT_FALSE(pieces.test.ShowTestModeDlg);
  // Cancel after Apply takes nothing back, and the dialog opened next shows the applied values.
  f->cmdCancel_Click();
  EXPECT_TRUE(pieces.test.StepThrough);
  f = Open();
  EXPECT_TRUE(f->optStep->Value());
  EXPECT_EQ(f->chkAskTestMode->Value(), 0);
}

TEST_F(TestOptions, TheFirstPageIsInFrontAndATabBringsItsPageForward) {
  auto f = Open();
  EXPECT_EQ(f->Caption(), "Test Options");
  EXPECT_EQ(f->FrontPage(), f->frameTestMode.get());
  EXPECT_EQ(f->optStep->Caption(), "Step-Through");
  f->TabStrip1->UserClickTab(2);
  EXPECT_EQ(f->FrontPage(), f->frameStep.get());
  // Pages are brought to the front by stacking, not by hiding the others, so the first page still
  // counts as visible behind the step page.
  EXPECT_TRUE(f->frameTestMode->Visible());
  f->TabStrip1->UserClickTab(1);
  EXPECT_EQ(f->FrontPage(), f->frameDebug.get());
}

// ---- Preferences ----

class Preferences : public Dialogs {
 protected:
  // The services point into the fixture's settings objects, so what one dialog writes the next one
  // reads. The wizard callback records the decision selected at the moment it starts.
  std::shared_ptr<frmPreferences> Open() {
    PreferencesServices s;
    s.file = &pieces.file;
    s.properties = &pieces.properties;
    s.criteriaLists = &pieces.criteriaLists;
    s.compile = &pieces.compile;
    s.spellCheckEnabled = [this] { return spelling; };
    s.startWizard = [this] {
      auto sel = app.decisions.Selected();
      wizard.push_back(sel ? sel->strID() : "(none)");
    };
    auto f = std::make_shared<frmPreferences>(s);
    f->Load();
    return f;
  }
  bool spelling = false;
  Strings wizard;
};

TEST_F(Preferences, WithoutSpellingTheBoxesAreDisabledButApplyWritesThem) {
  pieces.criteriaLists.on = true;
  auto f = Open();
  // Being disabled blocks the user but not the value: the boxes still show the stored setting, and
  // OK still writes them.
  for (auto* box : {f->chkSpellCheckProp.get(), f->chkSpellCheckCL.get(), f->chkSpellCheckCompile.get()})
    EXPECT_FALSE(box->Enabled());
  EXPECT_EQ(f->chkSpellCheckCL->Value(), 1);
  f->chkSpellCheckProp->setValue(1);
  f->chkSpellCheckCL->setValue(0);
  f->cmdOK_Click();
  EXPECT_TRUE(pieces.properties.on);
  EXPECT_FALSE(pieces.criteriaLists.on);
  spelling = true;
  // The spelling answer has changed since the first dialog was built, so the test opens a new one
  // to see it.
  f = Open();
  EXPECT_TRUE(f->chkSpellCheckCompile->Enabled());
  EXPECT_EQ(f->chkSpellCheckProp->Value(), 1);
}

TEST_F(Preferences, TheWizardSwitchIsTheLibrarysCheckAndBuildStartsTheWizard) {
  Decisions({{1, "Start"}, {2, "Age"}});
  app.decisions.setSelected(app.decisions.Item(Variant(int16_t(2))));
  pieces.file.mblnStartDecisionBuilderOnNew = true;
  auto f = Open();
  // This box holds a true or false value, unlike the 0 or 1 of the other check boxes.
  EXPECT_TRUE(f->chkDecisionBuilder->Value());
  EXPECT_EQ(f->chkDecisionBuilder->Caption(), "Start Control Wizard when control is created");
  EXPECT_EQ(f->cboDecision->Text(), "Age");
  f->chkDecisionBuilder->setValue(false);
  f->chkDTEditor->setValue(1);
  f->cboDecision->setListIndex(0);
  f->cmdDecisionBuilder_Click();
  // The wizard saw Start and not Age, so Build selects the combo's entry before it starts the
  // wizard.
  EXPECT_EQ(wizard, Strings{"Start"});
  // Build applies nothing and leaves the dialog open.
  EXPECT_TRUE(pieces.file.mblnStartDecisionBuilderOnNew);
  EXPECT_TRUE(f->Loaded());
  f->cmdApply_Click();
  EXPECT_FALSE(pieces.file.mblnStartDecisionBuilderOnNew);
  EXPECT_TRUE(pieces.file.mblnDTEditorOnOpen);
  // With no entry chosen, nothing is selected and the wizard starts on a new control.
  f->cboDecision->setListIndex(-1);
  f->cmdDecisionBuilder_Click();
  // The earlier selection has to be cleared for this; had Start stayed selected, the second entry
  // would read "Start" again.
  EXPECT_EQ(wizard, (Strings{"Start", "(none)"}));
}

}  // namespace
}  // namespace designer::dialogtest
