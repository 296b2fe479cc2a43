// The window and view settings: what an exit writes, what the next start
// applies, and what a start does with values that are absent or bad.
#include <gtest/gtest.h>

#include "SettingsFakes.h"

namespace designer::test {
namespace {

using WindowSettingsTest = SettingsTest;

// Keeps the lines that contain source anywhere, in their order, so that a test can count the
// reports of one routine apart from others.
std::vector<std::string> ReportsOf(const std::vector<std::string>& lines, const std::string& source) {
  std::vector<std::string> out;
  for (const auto& l : lines)
    if (l.find(source) != std::string::npos) out.push_back(l);
  return out;
}

// Every kept setting away from its start value.
void ChangeEverything(Pieces& p) {
  // A value equal to its start value would prove nothing after a reload, so a new setting needs a
  // different one here; the spacing, for instance, is 120 against a start value of 100.
  auto& c = p.canvas;
  c.lineStyle = 1152, c.entitySize = 1155, c.control = 1141, c.leftClick = 1010;
  c.gridLines = true, c.snap = true, c.spacing = 120, c.snapDistance = 30;
  // Colours hold red in the lowest byte, so 0xFF is pure red and is stored as the decimal text
  // 255, and 0x00FF00 is stored as 65280.
  c.back = 0x102030, c.entity = 0xFF, c.text = 0x1, c.group = 0xFFFFFF, c.grid = 0x808080, c.link = 0x00FF00;
  c.linkAlways = false, c.linkExpr = "Age > 18", c.mblnToolTipPopup = false;
  // Filled by position: the third value, the only false one, is ShowTestModeDlg. Adding or moving
  // a member of this struct shifts the values after it.
  p.test = {true, true, false, true, true, true, true, "Age"};
  p.properties.on = p.criteriaLists.on = p.compile.on = true;
  p.compile.ImageURLSubDir = "images/";
  p.file.mblnStartDecisionBuilderOnNew = false;
  p.file.mblnDTEditorOnOpen = true;
  // The list holds addresses, so the loop writes to the piece itself. Left, top and size are
  // switched on too although an exit does not store them; that lets the round trip show that they
  // come back off.
  for (bool* b :
       {&p.print.mblnPrint_strID, &p.print.mblnPrint_intID, &p.print.mblnPrint_Caption, &p.print.mblnPrint_Control,
        &p.print.mblnPrint_Default, &p.print.mblnPrint_Group, &p.print.mblnPrint_Heading, &p.print.mblnPrint_HelpID,
        &p.print.mblnPrint_HelpURL, &p.print.mblnPrint_Max, &p.print.mblnPrint_Min, &p.print.mblnPrint_Options,
        &p.print.mblnPrint_Picture, &p.print.mblnPrint_DTSummary, &p.print.mblnPrint_DT_Thumbnail,
        &p.print.mblnPrint_Left, &p.print.mblnPrint_Top, &p.print.mblnPrint_Size})
    *b = true;
}

// A start after an earlier one: the marker is there.
void MarkStarted() {
  // Section and key have to be chosen before setValue, which writes to whatever they name at that
  // moment.
  CRegistry reg;
  reg.setSection(kRegistryRoot);
  reg.setKey("RegistryDataSet");
  reg.setValue("1");
}

TEST_F(WindowSettingsTest, AFirstStartSetsTheMarkerAndBothFilePreferencesAndReadsNothingElse) {
  // A marker of 0 has to count as a first start just like a missing one.
  for (const char* marker : {"<absent>", "0"}) {
    if (std::string(marker) == "0") Store("", "RegistryDataSet", "0");
    // Values that a first start must leave unread: the spacing has to stay 100 instead of 7, and
    // the window normal instead of maximised.
    Store("View", "GridSpacing", "7");
    Store("View", "WindowState", "2");
    host.Restart();

    LoadWindowSettings(host);

    EXPECT_EQ(Stored("", "RegistryDataSet"), "1") << marker;
    EXPECT_TRUE(host.pieces->file.mblnStartDecisionBuilderOnNew) << marker;
    EXPECT_TRUE(host.pieces->file.mblnDTEditorOnOpen) << marker;
    EXPECT_EQ(host.pieces->canvas.spacing, 100) << marker;
    EXPECT_EQ(host.frmQTD.WindowState(), forms::vbNormal) << marker;
    // Removes the marker that the load has just written, so that the next round starts from the
    // state it sets up itself.
    registry::Store().DeleteValue(std::string("HKEY_CURRENT_USER\\") + kRegistryRoot, "RegistryDataSet");
  }
  EXPECT_TRUE(Reports().empty());
}

// The store a run ended by a signal left: the marker, keys without values.
TEST_F(WindowSettingsTest, AStoreWithTheMarkerAndNoValuesReadsEveryValueAsItsDefault) {
  MarkStarted();
  // Names the two sections without giving them a value, so the load finds the marker but nothing
  // to read.
  CRegistry reg;
  reg.setSection(std::string(kRegistryRoot) + "View");
  reg.setSection(std::string(kRegistryRoot) + "MRU");
  host.Restart();
  // Both are switched off after the restart, so a true after the load can only come from the load.
  // For these two an absent value is read as True and does not leave the current one alone.
  host.pieces->file.mblnStartDecisionBuilderOnNew = false;
  host.pieces->file.mblnDTEditorOnOpen = false;

  LoadWindowSettings(host);

  EXPECT_TRUE(host.pieces->file.mblnStartDecisionBuilderOnNew);
  EXPECT_TRUE(host.pieces->file.mblnDTEditorOnOpen);
  EXPECT_EQ(host.pieces->canvas.spacing, 100);
  EXPECT_EQ(host.frmQTD.WindowState(), forms::vbNormal);
  EXPECT_TRUE(Reports().empty());
  // Stored off, they stay off.
  Store("View", "StartDTEditorOnOpen", "False");
  // The stored word False must win over that default of True.
  Store("View", "StartDecisionBuilderOnNew", "False");
  host.Restart();
  LoadWindowSettings(host);
  EXPECT_FALSE(host.pieces->file.mblnStartDecisionBuilderOnNew);
  EXPECT_FALSE(host.pieces->file.mblnDTEditorOnOpen);
}

TEST_F(WindowSettingsTest, EverySettingComesBackAtTheNextStart) {
  ChangeEverything(*host.pieces);
  // The arguments are left, top, width and height, as the checks after the reload show.
  host.frmQTD.Move(300, 450, 12000, 8000);
  SaveWindowSettings(host);

  EXPECT_EQ(Stored("View", "WindowState"), "0");
  EXPECT_EQ(Stored("View", "Left"), "300");
  EXPECT_EQ(Stored("View", "EntityColor"), "255");  // pure red
  EXPECT_EQ(Stored("View", "LinkColor"), "65280");
  EXPECT_EQ(Stored("View", "CurrentCTL"), "1141");
  EXPECT_EQ(Stored("View", "ToolTip"), "False");
  EXPECT_EQ(Stored("View", "StartDecision"), "Age");
  // The value name is Print_DTThumbnail while the member is mblnPrint_DT_Thumbnail; the stored
  // name has one underscore less.
  EXPECT_EQ(Stored("View\\PrintSettings", "Print_DTThumbnail"), "True");
  EXPECT_EQ(Stored("View\\PrintSettings", "Print_Left"), "<absent>");
  EXPECT_EQ(Stored("", "RegistryDataSet"), "<absent>");  // the first start writes it, not an exit

  // Without the marker the load would take this for a first start and skip the saved values. The
  // restart then puts the start values back, so that what is checked below must have come from the
  // store.
  MarkStarted();
  host.Restart();
  LoadWindowSettings(host);

  const Pieces& p = *host.pieces;
  const FakeCanvas& c = p.canvas;
  EXPECT_EQ(host.frmQTD.Left(), 300);
  EXPECT_EQ(host.frmQTD.Top(), 450);
  EXPECT_EQ(host.frmQTD.Width(), 12000);
  EXPECT_EQ(host.frmQTD.Height(), 8000);
  // Compared in one go, so the order of the fields must match the order of the numbers in the
  // second list.
  EXPECT_EQ(std::vector<int32_t>({c.lineStyle, c.entitySize, c.control, c.leftClick, c.spacing, c.snapDistance, c.back,
                                  c.entity, c.text, c.group, c.grid, c.link}),
            std::vector<int32_t>({1152, 1155, 1141, 1010, 120, 30, 0x102030, 0xFF, 0x1, 0xFFFFFF, 0x808080, 0x00FF00}));
  EXPECT_TRUE(c.gridLines && c.snap);
  EXPECT_FALSE(c.linkAlways);
  EXPECT_EQ(c.linkExpr, "Age > 18");
  EXPECT_FALSE(c.mblnToolTipPopup);
  EXPECT_EQ(p.test.AutoShowDecisionValues, true);
  EXPECT_EQ(p.test.ShowTestModeDlg, false);
  EXPECT_EQ(p.test.PromptUserForValue, true);
  EXPECT_EQ(p.test.StartDecision, "Age");
  EXPECT_TRUE(p.properties.on && p.criteriaLists.on && p.compile.on);
  EXPECT_EQ(p.compile.ImageURLSubDir, "images/");
  EXPECT_FALSE(p.file.mblnStartDecisionBuilderOnNew);
  EXPECT_TRUE(p.file.mblnDTEditorOnOpen);
  EXPECT_TRUE(p.print.mblnPrint_strID && p.print.mblnPrint_Options && p.print.mblnPrint_DT_Thumbnail);
  // Left, top and size of the print choices start False at every start.
  EXPECT_FALSE(p.print.mblnPrint_Left || p.print.mblnPrint_Top || p.print.mblnPrint_Size);
  EXPECT_EQ(Reports(), std::vector<std::string>());
}

TEST_F(WindowSettingsTest, AMaximisedOrMinimisedCloseKeepsTheLastNormalPlacement) {
  host.frmQTD.Move(300, 450, 12000, 8000);
  SaveWindowSettings(host);
  // The normal close above has stored 300 and 12000. Each round then gives the window another
  // placement and a state that is not normal, and the save may replace only the state.
  for (int16_t state : {forms::vbMaximized, forms::vbMinimized}) {
    host.frmQTD.Move(0, 0, 15000, 11000);
    host.frmQTD.setWindowState(state);
    SaveWindowSettings(host);

    EXPECT_EQ(Stored("View", "WindowState"), std::to_string(state));
    EXPECT_EQ(Stored("View", "Left"), "300");
    EXPECT_EQ(Stored("View", "Width"), "12000");

    MarkStarted();
    host.Restart();
    LoadWindowSettings(host);
    EXPECT_EQ(host.frmQTD.WindowState(), state);
    // The placement is not read.
    EXPECT_EQ(host.frmQTD.Left(), 1200);
    // The restart has put the window back at 1200 and 9000, and the load leaves it there although
    // the store still holds 300 and 12000.
    EXPECT_EQ(host.frmQTD.Width(), 9000);
  }
  EXPECT_TRUE(Reports().empty());
}

TEST_F(WindowSettingsTest, APlacementOutsideEveryScreenIsAppliedAsStored) {
  MarkStarted();
  // The placement is applied only for a normal window, so the state is stored as 0. Neither
  // coordinate is limited to a screen, and the missing width leaves the current one.
  Store("View", "WindowState", "0");
  Store("View", "Left", "-90000");
  Store("View", "Top", "250000");
  LoadWindowSettings(host);
  EXPECT_EQ(host.frmQTD.Left(), -90000);
  EXPECT_EQ(host.frmQTD.Top(), 250000);
  EXPECT_EQ(host.frmQTD.Width(), 9000);  // absent: kept
}

TEST_F(WindowSettingsTest, ABadValueIsReportedOnceAndKeepsItsStartValue) {
  // Text that cannot be converted gives 13, a number too large for 32 bits gives 6, and a value
  // that converts but is not allowed gives 380. For example, 16777216 is one more than 0xFFFFFF,
  // the highest 24-bit colour, and 1152 is accepted as a line style but not as an entity size.
  struct Case {
    const char* name;
    const char* text;
    int32_t error;
  } cases[] = {
      {"GridSpacing", "abc", 13},        {"GridSpacing", "", 13},        {"GridSpacing", "0", 380},
      {"SnapDistance", "-5", 380},       {"BackColor", "16777216", 380}, {"TextColor", "-1", 380},
      {"LineStyle", "1153", 380},        {"EntitySize", "1152", 380},    {"CurrentCTL", "1146", 380},
      {"LeftClickCommand", "1012", 380}, {"GridLines", "maybe", 13},     {"WindowState", "3", 380},
      {"GridSpacing", "99999999999", 6},
  };
  for (const Case& c : cases) {
    host.Restart();
    // The log is emptied for each case, because the check below expects exactly one report.
    app.log.Clear();
    MarkStarted();
    Store("View", c.name, c.text);
    // This and the print switch are good values. They must still arrive, which shows that a bad
    // value does not end the load.
    Store("View", "LinkExpr", "Age > 18");  // a later value
    Store("View\\PrintSettings", "Print_Min", "True");

    LoadWindowSettings(host);

    auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u) << c.name << "=" << c.text;
    // The tab after the number makes the match exact, so 13 cannot pass for a longer number that
    // begins with 13.
    EXPECT_TRUE(reports[0].starts_with("Error:" + std::to_string(c.error) + "\t")) << reports[0];
    EXPECT_NE(reports[0].find("MRegistry.LoadWindowSettings"), std::string::npos) << reports[0];
    // A newly built canvas supplies the start values. Each case compares the whole set, so a bad
    // value that ended up in another field would show as well.
    const FakeCanvas fresh(host.rec);
    const FakeCanvas& now = host.pieces->canvas;
    EXPECT_EQ(now.spacing, fresh.spacing) << c.name;
    EXPECT_EQ(now.snapDistance, fresh.snapDistance) << c.name;
    EXPECT_EQ(now.back, fresh.back) << c.name;
    EXPECT_EQ(now.text, fresh.text) << c.name;
    EXPECT_EQ(now.lineStyle, fresh.lineStyle) << c.name;
    EXPECT_EQ(now.entitySize, fresh.entitySize) << c.name;
    EXPECT_EQ(now.control, fresh.control) << c.name;
    EXPECT_EQ(now.leftClick, fresh.leftClick) << c.name;
    EXPECT_EQ(now.gridLines, fresh.gridLines) << c.name;
    EXPECT_EQ(host.frmQTD.WindowState(), forms::vbNormal) << c.name;
    EXPECT_EQ(now.linkExpr, "Age > 18") << c.name;
    EXPECT_TRUE(host.pieces->print.mblnPrint_Min) << c.name;
    // The store outlives the restart, so a bad value left behind would add a second report to the
    // next case with another name.
    registry::Store().DeleteValue(std::string("HKEY_CURRENT_USER\\") + kRegistryRoot + "View", c.name);
  }
}

TEST_F(WindowSettingsTest, AbsentValuesKeepTheirStartValuesWithoutAReport) {
  // As after a first run that ended without saving.
  MarkStarted();
  LoadWindowSettings(host);
  // Serves as the measure for the colours, so their start values need not be repeated here.
  const FakeCanvas fresh(host.rec);
  EXPECT_EQ(host.pieces->canvas.spacing, 100);
  EXPECT_EQ(host.pieces->canvas.back, fresh.back);
  EXPECT_EQ(host.pieces->canvas.entity, fresh.entity);
  EXPECT_TRUE(host.pieces->canvas.mblnToolTipPopup);
  EXPECT_TRUE(host.pieces->test.ShowTestModeDlg);
  EXPECT_EQ(host.frmQTD.Width(), 9000);
  EXPECT_TRUE(Reports().empty());

  Store("View", "ToolTip", "False");
  // A second load in the same run, without a restart, still picks up the value stored in between.
  LoadWindowSettings(host);
  EXPECT_FALSE(host.pieces->canvas.mblnToolTipPopup);
}

TEST_F(WindowSettingsTest, StoredTestModeSwitchesReplaceTheDefaultArrangements) {
  MarkStarted();
  Store("View", "ShowDecisionValues", "False");
  Store("View", "ShowCLValues", "False");
  Store("View", "ShowTestModeDlg", "False");
  // No layout version yet: the default arrangement switches the three on first.
  LoadFromRegistry(host);
  // These are off only if the stored switches are applied after the default arrangement; in the
  // other order the arrangement would turn them on again.
  EXPECT_FALSE(host.pieces->test.AutoShowDecisionValues);
  EXPECT_FALSE(host.pieces->test.AutoShowCLValues);
  EXPECT_FALSE(host.pieces->test.ShowTestModeDlg);
}

TEST_F(WindowSettingsTest, AClearedStartDecisionStaysClearedAtTheNextStart) {
  // Saved first with a name and then cleared. A save that skipped the cleared name would leave Age
  // in the store and bring it back at the next start.
  host.pieces->test.StartDecision = "Age";
  SaveWindowSettings(host);
  host.pieces->test.StartDecision = "";
  SaveWindowSettings(host);
  // Stored answers <absent> for a value that is not there, so this also shows that the value was
  // written and not removed.
  EXPECT_EQ(Stored("View", "StartDecision"), "");

  MarkStarted();
  host.Restart();
  LoadWindowSettings(host);
  EXPECT_EQ(host.pieces->test.StartDecision, "");
}

TEST_F(WindowSettingsTest, TheStoredLeftClickCommandIsCheckedInTheCanvasBandAndMenu) {
  MarkStarted();
  Store("View", "LeftClickCommand", "1005");
  LoadWindowSettings(host);
  EXPECT_EQ(host.pieces->canvas.leftClick, 1005);
  // The load has to update both bars along with the canvas, and 1001 must lose its check mark so
  // that the two commands do not both appear chosen.
  for (const char* band : {"barDecisionTree", "mnuDecisionTree"}) {
    EXPECT_FALSE(host.bars->Bands(band).Tools().Item("1001").Checked()) << band;
    EXPECT_TRUE(host.bars->Bands(band).Tools().Item("1005").Checked()) << band;
  }
  EXPECT_TRUE(Reports().empty());
}

TEST_F(WindowSettingsTest, AMissingPieceCostsOneReportPerValueItHolds) {
  MarkStarted();
  Store("View", "AutoSpellCheckCL", "True");
  Store("View", "AutoSpellCheckProperties", "True");
  // A host that lacks just the criteria lists; its other pieces stay as in the fake, so the rest
  // of the load can be checked.
  struct NoCriteriaLists : FakeHost {
    IAutoSpellCheck* CriteriaLists() override { return nullptr; }
  } without;
  LoadWindowSettings(without);
  // Only the loader's own reports are counted. The missing piece holds one stored value, hence one
  // report, and the properties piece still receives its True.
  auto reports = ReportsOf(Reports(), "MRegistry.LoadWindowSettings");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0].starts_with("Error:91\t")) << reports[0];
  EXPECT_TRUE(without.pieces->properties.on);
}

}  // namespace
}  // namespace designer::test
