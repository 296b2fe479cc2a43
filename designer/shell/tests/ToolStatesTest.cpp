/*
 * Checks which commands the designer's bands enable, check or show when one band opens or all are
 * updated. A test describes the document in `fake`, puts the tools into a known state, then calls
 * Open or UpdateAllBands and reads the tools back. A band first takes an opening step, which
 * depends on whether a document is open, and then its own rule sets single tools. A command placed
 * in several bands has one enabled state, so a rule run for one band shows in the others. Errors
 * met on the way go to the log that Reports() returns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "forms/CommandBars.h"
#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "model/MDecisionDataUtil.h"
#include "shell/tests/BandFakes.h"

namespace designer::bandtest {
namespace {

// The pass without a document leaves these tools as they are; it does not turn them on. The first
// test checks both sides: 101 stays on after SetAll(true) and stays off after SetAll(false).
const std::set<int32_t>& AlwaysAvailable() {
  static const std::set<int32_t> tools = {100, 200, 300, 600, 700, 1300, 101, 102, 109, 110, 111, 112, 113, 150,
                                          301, 302, 303, 304, 305, 306,  307, 308, 314, 340, 701, 702, 703, 704};
  return tools;
}

// Bands that the pass without a document leaves untouched. The names are compared exactly, so a
// renamed band would drop out of the exception.
bool Spared(const std::string& band) {
  return band == "mnuDecisionTree" || band == "barDecisionTree" || band == "barCriteriaList" || band == "sb";
}

class ToolStatesTest : public BandsTest {
 protected:
  // Runs before each test body, so that the tests meet a view with its resources loaded.
  ToolStatesTest() { view->LoadResources(); }
  // Sets every tool of every band enabled (or not), so that a pass shows what it changed.
  void SetAll(bool enabled) {
    // A command placed in several bands is set once per placement, to the same value, which does
    // no harm.
    for (const auto& b : Bars().AllBands())
      for (const auto& t : b->Tools()) t->setEnabled(enabled);
  }
  // Opens the band the way a user does, which runs its opening step and its rule.
  void Open(const char* band) { Bars().UserOpenBand(Band(band)); }
};

TEST_F(ToolStatesTest, WithoutADocumentOnlyAlwaysAvailableToolsStayEnabledOutsideTheSparedBands) {
  // With everything on beforehand, a tool found off was turned off by the pass.
  SetAll(true);
  view->UpdateAllBands();
  for (const auto& b : Bars().AllBands())
    for (const auto& t : b->Tools()) {
      // A spared band's tool placed in another band too has its command's one state.
      const bool shared = t->Master().Placements().size() > 1;
      // True when all placements of the command lie in spared bands. A command in mnuDecisionTree
      // and barDecisionTree would keep its state; one that is also in mnuFormat would lose it
      // through that band.
      const bool sparedAlone =
          Spared(b->Name()) && std::all_of(t->Master().Placements().begin(), t->Master().Placements().end(),
                                           [](forms::Tool* p) { return Spared(p->Parent()->Name()); });
      // A tool stays on either because its band spares it and no other band takes it away, or
      // because its number is in the list above.
      const bool expected =
          (Spared(b->Name()) && (!shared || sparedAlone)) || AlwaysAvailable().count(t->ToolID()) != 0;
      EXPECT_EQ(t->Enabled(), expected) << b->Name() << " " << t->ToolID() << " " << t->Name();
    }
  // The selector menu bands are not spared.
  EXPECT_FALSE(Tool("mnuCriteria", "901").Enabled());
  EXPECT_FALSE(Tool("mnuCriteriaListMain", "900").Enabled());
  EXPECT_TRUE(Tool("mnuCriteriaListMain", "100").Enabled());
  // No band rule runs: the popup flag stays as it was.
  EXPECT_FALSE(fake.popup);

  // Always-available tools keep a state of their own; spared bands keep theirs.
  SetAll(false);
  view->UpdateAllBands();
  EXPECT_FALSE(Tool("mnuFile", "101").Enabled());
  EXPECT_FALSE(Tool("barDecisionTree", "1001").Enabled());
  EXPECT_EQ(Reports(), "");
}

TEST_F(ToolStatesTest, WithADocumentEveryBandIsEnabledThenItsRuleRuns) {
  fake.open = true;
  fake.selected = true;
  // The reverse of the test above: with everything off, a tool found on was turned on by the pass.
  SetAll(false);
  view->UpdateAllBands();
  // Bands without a rule: all enabled, but for the commands another band's rule sets.
  for (const char* band : {"mnuFormat", "barStandard", "mnuDecisionTree", "mnuZoom", "sb"})
    for (const auto& t : Band(band).Tools())
      if (t->ToolID() != 201 && t->ToolID() != 202 && t->ToolID() != 1302) {
        EXPECT_TRUE(t->Enabled()) << band << " " << t->ToolID();
      }
  // A later band's opening step does not undo an earlier band's rule: the
  // standard toolbar shows the Edit and Project menus' states.
  EXPECT_FALSE(Tool("barStandard", "201").Enabled());
  EXPECT_FALSE(Tool("barStandard", "202").Enabled());
  EXPECT_FALSE(Tool("barStandard", "1302").Enabled());
  // Run is on while Stop, 1302, is off, because a document is open and no test run is going.
  EXPECT_TRUE(Tool("barStandard", "1303").Enabled());
  // The rules: no selectors, no pictures, no undo steps.
  EXPECT_FALSE(Tool("mnuProject", "902").Enabled());
  EXPECT_FALSE(Tool("mnuProject", "1305").Enabled());
  EXPECT_TRUE(Tool("mnuProject", "1303").Enabled());
  EXPECT_FALSE(Tool("mnuProject", "1302").Enabled());
  EXPECT_FALSE(Tool("mnuEdit", "201").Enabled());
  // On because `fake.selected` is set; the wizards need a selected decision.
  EXPECT_TRUE(Tool("mnuWizards", "1400").Enabled());
  // The entity popup's rule ran as well.
  EXPECT_TRUE(fake.popup);
  EXPECT_EQ(Reports(), "");
}

TEST_F(ToolStatesTest, TheProjectMenuFollowsTheCountsAndTheTestRun) {
  // The first four fields describe the document, the last four what the menu should show. In the
  // first row there is no document, so the opening step turns the tools off, yet one list makes
  // the rule turn 902, 903 and 914 back on. In the second a test run is going, but Stop stays off
  // for want of a document.
  struct Case {
    bool open, running;
    int32_t lists, pictures;
    bool selectorTools, pictureTools, run, stop;
  } cases[] = {
      {false, false, 1, 0, true, false, false, false},  // no document: Run and Stop stay off
      {false, true, 0, 2, false, true, false, false},
      {true, false, 0, 0, false, false, true, false},
      {true, true, 3, 1, true, true, false, true},
  };
  for (const Case& c : cases) {
    fake.open = c.open;
    fake.running = c.running;
    fake.criteriaLists = c.lists;
    fake.pictures = c.pictures;
    // Sets the tools back on, so that a row does not inherit what the one before turned off.
    SetAll(true);
    Open("mnuProject");
    // Names the row in a failure message: the first one reads "0010", for no document, no run, one
    // list and no pictures.
    const std::string label =
        std::to_string(c.open) + std::to_string(c.running) + std::to_string(c.lists) + std::to_string(c.pictures);
    for (const char* t : {"902", "903", "914"})
      EXPECT_EQ(Tool("mnuProject", t).Enabled(), c.selectorTools) << label << t;
    for (const char* t : {"1305", "1307", "1306", "1308"})
      EXPECT_EQ(Tool("mnuProject", t).Enabled(), c.pictureTools) << label << t;
    EXPECT_EQ(Tool("mnuProject", "1303").Enabled(), c.run) << label;
    EXPECT_EQ(Tool("mnuProject", "1302").Enabled(), c.stop) << label;
    EXPECT_EQ(Tool("mnuProject", "1301").Caption(), "Edit Decision Tree") << label;
    // Tools the rule does not name follow the opening step.
    EXPECT_EQ(Tool("mnuProject", "1304").Enabled(), c.open) << label;
  }
  // These three bands follow the same count: without a list 902 is off, while 901 stays available.
  for (const char* band : {"mnuProjCLPopup", "mnuCriteria", "barCriteriaList"}) {
    fake.open = true;
    fake.criteriaLists = 0;
    Open(band);
    EXPECT_FALSE(Tool(band, "902").Enabled()) << band;
    EXPECT_TRUE(Tool(band, "901").Enabled()) << band;
    fake.criteriaLists = 1;
    // The new count shows after the band is opened again, since the rule runs at that moment.
    Open(band);
    EXPECT_TRUE(Tool(band, "914").Enabled()) << band;
  }
  fake.pictures = 0;
  Open("mnuProjPicPopup");
  EXPECT_FALSE(Tool("mnuProjPicPopup", "1308").Enabled());
  EXPECT_TRUE(Tool("mnuProjPicPopup", "1304").Enabled());
}

TEST_F(ToolStatesTest, UndoRedoAndSpellCheckFollowTheirStateWithOrWithoutADocument) {
  // The undo and redo counts decide even without a document: the first row has one undo step and
  // no redo step, so 201 is on and 202 is off with nothing open.
  struct Case {
    bool open;
    int16_t undo, redo;
    bool spell;
  } cases[] = {{false, 1, 0, true}, {false, 0, 2, false}, {true, 0, 0, true}, {true, 3, 1, false}};
  for (const Case& c : cases) {
    fake.open = c.open;
    fake.undo = c.undo;
    fake.redo = c.redo;
    fake.spell = c.spell;
    // Cut and Copy are their commands': the command's state stays (without a
    // document there is nothing to cut).
    Tool("barStandard", "203").setEnabled(true);
    Tool("barStandard", "204").setEnabled(false);
    Open("mnuEdit");
    EXPECT_EQ(Tool("mnuEdit", "201").Enabled(), c.undo >= 1) << c.open << c.undo;
    EXPECT_EQ(Tool("mnuEdit", "202").Enabled(), c.redo >= 1) << c.open << c.redo;
    EXPECT_EQ(Tool("mnuEdit", "213").Enabled(), c.spell) << c.open << c.spell;
    // Switched on above through the toolbar. It keeps that state with a document and loses it
    // without one.
    EXPECT_EQ(Tool("mnuEdit", "203").Enabled(), c.open);
    // Switched off above, and off in every row: the opening step must not turn it on merely
    // because a document is open.
    EXPECT_FALSE(Tool("mnuEdit", "204").Enabled());
    // The toolbar shows the menu's state of the same command.
    EXPECT_EQ(Tool("barStandard", "201").Enabled(), c.undo >= 1) << c.open << c.undo;
    EXPECT_EQ(Tool("barStandard", "202").Enabled(), c.redo >= 1) << c.open << c.redo;
  }
}

TEST_F(ToolStatesTest, TheCompileMenuFollowsTheFileType) {
  // Type 1 takes away the desktop tools 1320 and 1324, types 2 and 3 the web tools 1321 and 1322,
  // and 0 and 5 leave both pairs. Nothing is reset between rows, so 1320, turned off by type 1,
  // must be turned on again by type 2.
  struct Case {
    int16_t type;
    bool desktop, web;
  } cases[] = {{0, true, true}, {1, false, true}, {2, true, false}, {3, true, false}, {5, true, true}};
  fake.open = true;
  for (const Case& c : cases) {
    fake.fileType = c.type;
    Open("mnuCompile");
    EXPECT_EQ(Tool("mnuCompile", "1320").Enabled(), c.desktop) << c.type;
    EXPECT_EQ(Tool("mnuCompile", "1324").Enabled(), c.desktop) << c.type;
    EXPECT_EQ(Tool("mnuCompile", "1321").Enabled(), c.web) << c.type;
    EXPECT_EQ(Tool("mnuCompile", "1322").Enabled(), c.web) << c.type;
  }
}

TEST_F(ToolStatesTest, TheViewMenuChecksWhatShowsAndEnablesWhatCanShow) {
  fake.open = true;
  fake.running = true;
  fake.loaded = true;
  fake.projectVisible = true;
  fake.ctlPreviewVisible = true;
  // Shown and hidden bands are mixed on purpose, so that checks copied from visibility differ from
  // checks that are all set or all cleared.
  Band("barStandard").setVisible(true);
  Band("barCriteriaList").setVisible(false);
  Band("barDecisionTree").setVisible(true);
  Band("barLog").setVisible(true);
  Band("barThumbNail").setVisible(false);
  Band("sb").setVisible(false);
  Tool("mnuView", "309").setChecked(true);
  Open("mnuView");
  EXPECT_TRUE(Tool("mnuView", "350").Enabled());
  EXPECT_TRUE(Tool("mnuView", "351").Enabled());
  EXPECT_TRUE(Tool("mnuView", "309").Enabled());
  // The checks follow what is on screen: 308 is set because barLog is visible, and 307 is clear
  // because barThumbNail is hidden.
  const std::pair<const char*, bool> checks[] = {{"301", true}, {"305", true},  {"306", false},
                                                 {"314", true}, {"303", false}, {"302", true},
                                                 {"308", true}, {"307", false}, {"304", false}};
  for (auto& [tool, checked] : checks) EXPECT_EQ(Tool("mnuView", tool).Checked(), checked) << tool;
  // The preview's check is never cleared here.
  EXPECT_TRUE(Tool("mnuView", "309").Checked());

  fake.running = false;
  fake.loaded = false;
  Open("mnuView");
  EXPECT_FALSE(Tool("mnuView", "350").Enabled());
  EXPECT_FALSE(Tool("mnuView", "309").Enabled());
}

TEST_F(ToolStatesTest, APaneThatOpensChecksItsViewTool) {
  struct Case {
    const char* band;
    const char* tool;
  } cases[] = {{"barProperties", "306"}, {"barThumbNail", "307"}, {"barProject", "305"}, {"barLog", "308"}};
  for (const Case& c : cases) {
    // Cleared first, so that a check found afterwards comes from opening the pane.
    Tool("mnuView", c.tool).setChecked(false);
    Open(c.band);
    EXPECT_TRUE(Tool("mnuView", c.tool).Checked()) << c.band;
  }
  // The preview pane checks 309 only while it is visible.
  Tool("mnuView", "309").setChecked(false);
  Band("barPreview").setVisible(false);
  Open("barPreview");
  EXPECT_FALSE(Tool("mnuView", "309").Checked());
  Band("barPreview").setVisible(true);
  Open("barPreview");
  EXPECT_TRUE(Tool("mnuView", "309").Checked());
}

TEST_F(ToolStatesTest, TheFileMenuShowsItsUpdateEntry) {
  fake.open = true;
  // Hidden until the menu opens for the first time; opening it shows the entry and its separator.
  EXPECT_FALSE(Tool("mnuFile", "miFileUpdate").Visible());
  Open("mnuFile");
  EXPECT_TRUE(Tool("mnuFile", "miUpdateSep").Visible());
  EXPECT_TRUE(Tool("mnuFile", "miFileUpdate").Visible());
  EXPECT_TRUE(Tool("mnuFile", "miFileUpdate").Enabled());
}

TEST_F(ToolStatesTest, TheEntityPopupFollowsTheSelectedDecision) {
  fake.open = true;
  // No selection: the wizards and the spell check are off, the flag is set.
  fake.selected = false;
  // Spelling is available here, so 214 being off below can come just from the missing selection.
  fake.spell = true;
  Open("mnuDTEntityPopup");
  for (const char* t : {"1400", "1401", "214"}) EXPECT_FALSE(Tool("mnuDTEntityPopup", t).Enabled()) << t;
  // Not tied to a selection by the popup's rule, so it keeps the state the opening step left.
  EXPECT_TRUE(Tool("mnuDTEntityPopup", "203").Enabled());
  EXPECT_TRUE(fake.popup);

  // The decision's size as text, and the size tool it should check. With "Large" the check moves
  // from 1154 to 1155; with "Wide", which matches no tool, 1154 is cleared and none is set.
  struct Case {
    const char* size;
    int32_t checkedSize;  // 0: none
  } cases[] = {{"Large", 1155}, {"Medium", 1154}, {"Small", 1153}, {"Wide", 0}};
  fake.selected = true;
  fake.entitySize = 1154;
  // 1130 is the tool to uncheck and 1137 the one to check, so the loop checks both that the old
  // mark goes and that the new one comes.
  fake.control = 1130;
  fake.controlTool = 1137;
  for (const Case& c : cases) {
    // Reset in each round, so that every opening has to set the flag again.
    fake.popup = false;
    fake.size = c.size;
    for (int n = 1153; n <= 1155; ++n) Tool("mnuDTSize", std::to_string(n)).setChecked(n == 1154);
    Tool("mnuControls", "1130").setChecked(true);
    Open("mnuDTEntityPopup");
    EXPECT_TRUE(fake.popup) << c.size;
    for (int n = 1153; n <= 1155; ++n)
      EXPECT_EQ(Tool("mnuDTSize", std::to_string(n)).Checked(), n == c.checkedSize) << c.size << n;
    EXPECT_FALSE(Tool("mnuDTSize", "miSizeToolbar").Visible());
    EXPECT_FALSE(Tool("mnuDTSize", "miSep").Visible());
    EXPECT_FALSE(Tool("mnuControls", "1130").Checked());
    EXPECT_TRUE(Tool("mnuControls", "1137").Checked());
    EXPECT_FALSE(Tool("mnuControls", "miCTLToolbar").Visible());
    EXPECT_FALSE(Tool("mnuControls", "miSep").Visible());
    EXPECT_TRUE(Tool("mnuDTEntityPopup", "1400").Enabled());
    EXPECT_TRUE(Tool("mnuDTEntityPopup", "1401").Enabled());
    EXPECT_TRUE(Tool("mnuDTEntityPopup", "214").Enabled());
  }
  fake.spell = false;
  Open("mnuDTEntityPopup");
  EXPECT_FALSE(Tool("mnuDTEntityPopup", "214").Enabled());
  EXPECT_EQ(Reports(), "");
}

// Every band that offers a command gives it the command's state: the File
// menu's Export submenu as the Project menu, the toolbar as the Edit menu.
TEST_F(ToolStatesTest, ACommandHasItsStateInEveryBandThatOffersIt) {
  // `make` changes the part of the fake that the tool's rule reads. The first row gives two
  // pictures for on and none for off, and 1307 has to follow in the Export submenu as it does in
  // the Project menu.
  struct Case {
    const char* band;
    const char* tool;
    std::function<void(bool)> make;
  } cases[] = {
      {"mnuExport", "1307", [&](bool on) { fake.pictures = on ? 2 : 0; }},
      {"mnuExport", "914", [&](bool on) { fake.criteriaLists = on ? 1 : 0; }},
      {"mnuProjPicPopup", "1306", [&](bool on) { fake.pictures = on ? 1 : 0; }},
      {"barStandard", "201", [&](bool on) { fake.undo = on ? 1 : 0; }},
      {"barStandard", "1302", [&](bool on) { fake.running = on; }},
      {"mnuDTEntityPopup", "1401", [&](bool on) { fake.selected = on; }},
  };
  // Needed throughout: without a document 1302, for one, stays off even while a test is running.
  fake.open = true;
  for (const Case& c : cases)
    for (bool on : {true, false, true}) {
      // On, off and on again: the last step shows that a rule also turns back on what it turned
      // off.
      c.make(on);
      Open(c.band);
      EXPECT_EQ(Tool(c.band, c.tool).Enabled(), on) << c.band << " " << c.tool << " " << on;
      // The other placements show the same state.
      for (forms::Tool* p : Tool(c.band, c.tool).Master().Placements())
        EXPECT_EQ(p->Enabled(), on) << p->Parent()->Name() << " " << c.tool;
    }
  // The rest of the submenu follows its opening step.
  EXPECT_TRUE(Tool("mnuExport", "133").Enabled());
  EXPECT_EQ(Reports(), "");
}

TEST_F(ToolStatesTest, TheWizardsMenuNeedsASelectedDecision) {
  fake.open = true;
  Open("mnuWizards");
  EXPECT_FALSE(Tool("mnuWizards", "1400").Enabled());
  EXPECT_FALSE(Tool("mnuWizards", "1401").Enabled());
  // The third wizard does not depend on the selection.
  EXPECT_TRUE(Tool("mnuWizards", "1402").Enabled());
  fake.selected = true;
  Open("mnuWizards");
  EXPECT_TRUE(Tool("mnuWizards", "1400").Enabled());
}

TEST_F(ToolStatesTest, AFailingRuleStepIsReportedWithItsBandAndTheOthersRun) {
  fake.open = true;
  fake.selected = true;
  // The step that handles the old size tool fails on this number. The hidden toolbar entry and the
  // enabled wizard below show that the remaining steps still ran.
  fake.entitySize = 9999;  // no size tool has this number
  Open("mnuDTEntityPopup");
  EXPECT_NE(Reports().find("CView.UpdateBand; Band=mnuDTEntityPopup"), std::string::npos) << Reports();
  EXPECT_FALSE(Tool("mnuDTSize", "miSizeToolbar").Visible());
  EXPECT_TRUE(Tool("mnuDTEntityPopup", "1400").Enabled());

  // Emptied so that the report found next must come from UpdateAllBands and not from the opening
  // above.
  app.log.Clear();
  Tool("mnuEdit", "201").setEnabled(false);
  fake.undo = 1;
  view->UpdateAllBands();
  EXPECT_NE(Reports().find("CView.UpdateBand; Band=mnuDTEntityPopup"), std::string::npos) << Reports();
  // The failure in the popup's rule did not keep the Edit menu's rule from taking effect in the
  // same pass.
  EXPECT_TRUE(Tool("mnuEdit", "201").Enabled());
}

TEST_F(ToolStatesTest, ADocumentThatCannotBeAskedIsReportedAndTakenAsNoneOpen) {
  // Asking whether a document is open now fails with this error instead of giving an answer.
  fake.openError = 91;
  Tool("mnuFile", "103").setEnabled(true);
  view->UpdateAllBands();
  // The bar and the tab enclose the source, so the text must be this exact name and not the
  // beginning of a longer one.
  EXPECT_NE(Reports().find("|CView.UpdateAllBands\t"), std::string::npos) << Reports();
  EXPECT_FALSE(Tool("mnuFile", "103").Enabled());
  app.log.Clear();
  fake.undo = 1;
  Open("mnuEdit");
  EXPECT_NE(Reports().find("|CView.UpdateBand; Band=mnuEdit\t"), std::string::npos) << Reports();
  // The opening step could not learn whether a document is open, but the rule after it still ran
  // and found the undo step.
  EXPECT_TRUE(Tool("mnuEdit", "201").Enabled());
}

TEST_F(ToolStatesTest, WithoutASelectionOfItsOwnTheRulesReadTheDecisionManagers) {
  BandServices services = fake.Services();
  // Without this function the rules fall back on the selection of the decision manager that
  // `app.decisions` points to.
  services.selection = nullptr;
  view->setBandServices(services);
  fake.open = true;
  CmDecisionManager decisions;
  // A plain pointer to a local object, which is why it is set back to null at the end of the test,
  // before the manager is destroyed.
  app.decisions = &decisions;
  Open("mnuWizards");
  EXPECT_FALSE(Tool("mnuWizards", "1400").Enabled());

  auto item = std::make_shared<CmDecisionItem>();
  item->setStrID("Colour");
  // Stores the control kind that belongs to tool 1137; the popup has to find its way back from
  // that kind to the same tool, as checked below.
  item->setIntControl(CtlResIDToRvqCtl(1137));
  decisions.add(item);
  decisions.setSelected(item);
  ASSERT_EQ(decisions.Selected(), item);
  Open("mnuWizards");
  EXPECT_TRUE(Tool("mnuWizards", "1400").Enabled());
  Open("mnuDTEntityPopup");
  EXPECT_TRUE(Tool("mnuControls", "1137").Checked());
  app.decisions = nullptr;
}

TEST_F(ToolStatesTest, NoBandOpensWhileTheControlWizardRuns) {
  // The wizard's flag on the application, not `fake.running`, which stands for a test run.
  app.running = true;
  fake.open = true;
  fake.undo = 1;
  // One undo step is waiting, so an opening that went through would turn this on. That it stays
  // off shows the rule did not run.
  Tool("mnuEdit", "201").setEnabled(false);
  Open("mnuEdit");
  EXPECT_FALSE(Tool("mnuEdit", "201").Enabled());
  app.running = false;
  Open("mnuEdit");
  EXPECT_TRUE(Tool("mnuEdit", "201").Enabled());
}

}  // namespace
}  // namespace designer::bandtest
