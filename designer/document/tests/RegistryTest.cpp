// The registry value class on the settings store, and the start-up and exit
// procedures of the settings module: the command-bar layout, the recent
// files and the tutorial marker.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "automation/Collection.h"
#include "forms/App.h"
#include "forms/CommandBarLayout.h"
#include "scripting/FileSystem.h"
#include "SettingsFakes.h"

namespace designer::test {
namespace {

using automation::Variant;
namespace fs = std::filesystem;

using RegistryTest = SettingsTest;

// Builds a new object for each access, so a value read back through a second call comes from the
// store and not from state kept by the object that wrote it.
CRegistry At(const std::string& section, const std::string& key, int32_t root = HKEY_CURRENT_USER) {
  CRegistry reg;
  reg.setRootKey(root);
  reg.setSection(section);
  reg.setKey(key);
  return reg;
}

bool Contains(const std::vector<std::string>& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// ---- CRegistry ----

TEST_F(RegistryTest, ValuesAreStoredAsTextAndAnAbsentOneReadsAsNothing) {
  // Numbers take their plain decimal form and Booleans the words True and False, so 1.5f is stored
  // as "1.5". The last case keeps a stored empty text apart from a missing value.
  struct Case {
    Variant value;
    std::string text;
  } cases[] = {
      {Variant(int32_t(1)), "1"}, {Variant(int16_t(-7)), "-7"},    {Variant(true), "True"}, {Variant(false), "False"},
      {Variant(1.5f), "1.5"},     {Variant("C:\\a b"), "C:\\a b"}, {Variant(""), ""},
  };
  for (const Case& c : cases) {
    CRegistry reg = At("SOFTWARE\\Test", "Value");
    reg.setValue(c.value);
    Variant back = At("SOFTWARE\\Test", "Value").Value();
    // The type is lost on the way: even the number 1 comes back as the string "1", and the empty
    // text as a string and not as Empty.
    ASSERT_TRUE(back.IsString()) << c.text;
    EXPECT_EQ(back.String(), c.text);
  }
  // A value that holds the empty text is there; one never written is not.
  EXPECT_TRUE(At("SOFTWARE\\Test", "Missing").Value().IsEmpty());
  EXPECT_TRUE(Reports().empty());
}

TEST_F(RegistryTest, AReadCreatesTheKeyPathButKeyExistsCreatesNothing) {
  CRegistry probe;
  EXPECT_FALSE(probe.KeyExists("SOFTWARE\\New\\Deep"));
  EXPECT_FALSE(fs::exists(registry::DefaultPath()));

  CRegistry reg;
  // The read finds no value and returns Empty, yet it leaves the whole path behind: both Deep and
  // its parent New exist afterwards.
  EXPECT_TRUE(At("SOFTWARE\\New\\Deep", "Anything").Value().IsEmpty());
  EXPECT_TRUE(probe.KeyExists("SOFTWARE\\New\\Deep"));
  EXPECT_TRUE(probe.KeyExists("SOFTWARE\\New"));
  EXPECT_TRUE(probe.KeyExists(""));  // the root key itself
}

TEST_F(RegistryTest, EachRootKeyHasItsOwnKeys) {
  // Written under the current user, the default root of At. The empty key name is enough to create
  // the section's key.
  At("Word.Application", "").setValue("Word");
  CRegistry classes;
  classes.setRootKey(HKEY_CLASSES_ROOT);
  EXPECT_FALSE(classes.KeyExists("Word.Application"));
  EXPECT_TRUE(CRegistry().KeyExists("Word.Application"));

  At("Word.Application", "", HKEY_CLASSES_ROOT).setValue("Word");
  EXPECT_TRUE(classes.KeyExists("Word.Application"));

  // A root that is not a predefined key opens nothing.
  At("Odd", "Name", 42).setValue("x");
  // The write just before is dropped without an error, so the read gives Empty instead of "x".
  EXPECT_TRUE(At("Odd", "Name", 42).Value().IsEmpty());
  CRegistry odd;
  odd.setRootKey(42);
  EXPECT_FALSE(odd.KeyExists("Odd"));
  EXPECT_TRUE(Reports().empty());
}

TEST_F(RegistryTest, AStoreThatCannotBeWrittenLosesTheWriteWithoutAReport) {
  // The store's folder is taken by a file.
  std::ofstream(dir / "config" / "pathwise") << "in the way";
  // The store cannot create its folder where a file of that name stands. The failed write raises
  // nothing, and the read after it gives Empty, so the text is not held in memory either.
  At("SOFTWARE\\Test", "Value").setValue("kept?");
  EXPECT_TRUE(At("SOFTWARE\\Test", "Value").Value().IsEmpty());
  EXPECT_TRUE(Reports().empty());
}

TEST_F(RegistryTest, AValueThatHasNoTextFormIsReported) {
  At("SOFTWARE\\Test", "Value").setValue("old");
  At("SOFTWARE\\Test", "Value").setValue(Variant(std::make_shared<automation::Collection>()));
  EXPECT_EQ(At("SOFTWARE\\Test", "Value").Value().String(), "old");
  auto reports = Reports();
  ASSERT_EQ(reports.size(), 1u);
  // The error does not reach the caller; it ends as one line in the error log that names the
  // property procedure, and the old text stays stored.
  EXPECT_NE(reports[0].find("CRegistry.Value(Let)"), std::string::npos) << reports[0];
}

// ---- start-up and exit ----

TEST_F(RegistryTest, AFirstStartAppliesTheDefaultArrangementWithoutAFile) {
  // These start opposite to the default arrangement, so the expectations after the load prove a
  // change: the first two bands must be hidden, the other two shown and ShowTestModeDlg turned
  // back on.
  host.bars->Bands("barProperties").setVisible(true);
  host.bars->Bands("barThumbNail").setVisible(true);
  host.bars->Bands("barCtlPreview").setVisible(false);
  host.bars->Bands("barProject").setVisible(false);
  host.pieces->test = TestModeOptions{};
  host.pieces->test.ShowTestModeDlg = false;

  LoadFromRegistry(host);

  EXPECT_FALSE(host.Shown("barLog"));
  EXPECT_TRUE(host.Called("HideLog"));
  EXPECT_FALSE(host.Shown("barProperties"));
  EXPECT_FALSE(host.Shown("barThumbNail"));
  EXPECT_TRUE(host.Shown("barCtlPreview"));
  EXPECT_TRUE(host.Shown("barProject"));
  EXPECT_TRUE(host.pieces->test.AutoShowDecisionValues);
  EXPECT_TRUE(host.pieces->test.AutoShowCLValues);
  EXPECT_TRUE(host.pieces->test.ShowTestModeDlg);
  EXPECT_FALSE(host.Called("LoadResources"));
  EXPECT_FALSE(fs::exists(LayoutFilePath()));

  auto& file = host.bars->Bands("mnuFile");
  // The host creates both update items hidden, so finding them visible shows that the start-up
  // procedure did it.
  EXPECT_TRUE(file.Tools().Item("miUpdateSep").Visible());
  EXPECT_TRUE(file.Tools().Item("miFileUpdate").Visible());
  EXPECT_TRUE(file.Tools().Item("miFileUpdate").Enabled());
  EXPECT_FALSE(host.bars->Bands("barDecisionTree").Tools().Item("1005").Visible());
  EXPECT_FALSE(host.bars->Bands("mnuDecisionTree").Tools().Item("1005").Visible());

  const std::vector<std::string> tail = {"Canvas.Init", "LoadMRUFromReg", "LoadMRU", "SetStatus "};
  // Five calls are needed so that the first one and the four of the tail are different entries;
  // this also keeps end() - 4 inside the vector.
  ASSERT_GE(host.rec.calls.size(), 5u);
  EXPECT_EQ(host.rec.calls.front(), "SetStatus Loading settings from registry...");
  EXPECT_EQ(std::vector<std::string>(host.rec.calls.end() - 4, host.rec.calls.end()), tail);
  EXPECT_TRUE(RunGettingStarted());
  EXPECT_TRUE(Reports().empty());
}

TEST_F(RegistryTest, AnExitStoresTheLayoutTheMarkerAndTheRecentFiles) {
  host.pieces->file.mru[0] = "/home/ann/designs/Loan.pwq";
  host.pieces->file.mru[1] = "/home/ann/designs/Age.pwq";
  host.pieces->canvas.loaded = true;
  // Three of these bands must be stored as hidden although they are shown now. barFind is the
  // counterpart that keeps its state.
  for (const char* band : {"barPreview", "barDecisionTree", "barCriteriaList", "barFind"})
    host.bars->Bands(band).setVisible(true);

  SaveToRegistry(host);

  EXPECT_EQ(Stored("", "NoGSRun"), "1");
  EXPECT_EQ(Stored("View", "LayoutVersion"), "1.51");
  std::string program = Stored("", "Program Path");
  EXPECT_EQ(program, forms::TheApp().Path() + "/");
  EXPECT_EQ(Stored("MRU", "File1"), "/home/ann/designs/Loan.pwq");
  EXPECT_EQ(Stored("MRU", "File2"), "/home/ann/designs/Age.pwq");
  // All twenty slots are written, the unused ones as empty text. Stored tells the two apart:
  // File20 gives "" and File21, which was never written, gives "<absent>".
  for (int n = 3; n <= 20; ++n) EXPECT_EQ(Stored("MRU", "File" + std::to_string(n)), "") << n;
  EXPECT_EQ(Stored("MRU", "File21"), "<absent>");
  EXPECT_EQ(Stored("MRU", "Path"), "/home/ann/designs");

  // The layout beside the settings never has the preview, canvas or selector bands shown.
  EXPECT_EQ(LayoutFilePath(), (dir / "config" / "pathwise" / "Layout.tb2").string());
  auto layout = forms::ParseCommandBarLayout(scripting::ReadTextFile(LayoutFilePath()));
  ASSERT_TRUE(layout);
  std::map<std::string, bool> visible;
  for (const auto& band : *layout) visible[band.name] = band.visible;
  EXPECT_FALSE(visible.at("barPreview"));
  EXPECT_FALSE(visible.at("barDecisionTree"));
  EXPECT_FALSE(visible.at("barCriteriaList"));
  EXPECT_TRUE(visible.at("barFind"));

  EXPECT_TRUE(host.Called("ClearSelected"));
  EXPECT_TRUE(host.Called("UnloadEditor"));
  EXPECT_EQ(host.rec.calls.front(), "SetStatus Saving settings to registry...");
  EXPECT_EQ(host.rec.calls.back(), "SetStatus ");
  EXPECT_FALSE(RunGettingStarted());
  EXPECT_TRUE(Reports().empty());
}

TEST_F(RegistryTest, OnlyLayoutVersion151ReadsTheLayoutFile) {
  // A saved layout with "barFind" shown and "barProject" hidden.
  host.bars->Bands("barFind").setVisible(true);
  host.bars->Bands("barProject").setVisible(false);
  SaveToRegistry(host);
  ASSERT_TRUE(fs::exists(LayoutFilePath()));

  // The version is matched as text: "1.510" is the same number as "1.51" but selects the default
  // arrangement, as do an empty and a missing value.
  struct Case {
    std::string version;
    bool fromFile;
  } cases[] = {{"1.51", true}, {"1.5", false}, {"1.510", false}, {"", false}, {"<absent>", false}};
  for (const Case& c : cases) {
    // Store would write the word itself, so the missing value is made by deleting the one left by
    // the case before.
    if (c.version == "<absent>")
      registry::Store().DeleteValue(std::string("HKEY_CURRENT_USER\\") + kRegistryRoot + "View", "LayoutVersion");
    else Store("View", "LayoutVersion", c.version);
    host.rec.calls.clear();
    // Each band is set so that the two outcomes differ: the file shows barFind and keeps
    // barProject hidden, while the default arrangement hides barProperties and shows barProject.
    // Without this reset a case would inherit the result of the previous one.
    host.bars->Bands("barFind").setVisible(false);
    host.bars->Bands("barProperties").setVisible(true);
    host.bars->Bands("barProject").setVisible(false);

    LoadLayout(host, false);

    EXPECT_EQ(host.Shown("barFind"), c.fromFile) << c.version;
    EXPECT_EQ(host.Shown("barProperties"), c.fromFile) << c.version;
    EXPECT_EQ(host.Shown("barProject"), !c.fromFile) << c.version;
    EXPECT_EQ(host.Called("HideLog"), !c.fromFile) << c.version;
    EXPECT_EQ(host.Called("LoadResources"), c.fromFile) << c.version;
  }
  EXPECT_TRUE(Reports().empty());
}

TEST_F(RegistryTest, LoadingALayoutDetachesEightPanesAndAttachesAllTen) {
  SaveToRegistry(host);
  host.rec.calls.clear();
  LoadLayout(host, false);

  std::vector<std::string> asked;
  for (const auto& call : host.rec.calls)
    if (call.starts_with("HostedPane")) asked.push_back(call);
  // The host notes "detached" when the tool's Custom is already empty at the moment its pane is
  // asked for. frmDecisionValues and frmCLValues are still attached then. The order of the ten
  // requests is part of the expectation.
  const std::vector<std::string> expected = {
      "HostedPane frmThumbNail detached",  "HostedPane frmProperties detached",     "HostedPane frmProject detached",
      "HostedPane frmFind detached",       "HostedPane frmDecisionValues attached", "HostedPane frmCLValues attached",
      "HostedPane frmLog detached",        "HostedPane frmPreview detached",        "HostedPane frmCtlPreview detached",
      "HostedPane ccrpProgress1 detached",
  };
  EXPECT_EQ(asked, expected);
  // Whatever was detached on the way, each tool must end with the same pane object it had at the
  // start.
  for (const auto& [tool, pane] : host.panes)
    EXPECT_EQ(host.bars->Bands(pane.first).Tools().Item(tool).Custom(), pane.second) << tool;
  EXPECT_EQ(host.rec.calls.back(), "LoadResources");
}

TEST_F(RegistryTest, Version151WithoutTheFileChangesNothing) {
  // The version asks for the file but there is none. Neither the file path nor the default
  // arrangement runs, so there is no call and no report.
  Store("View", "LayoutVersion", "1.51");
  const auto before = host.bars->Layout();
  LoadLayout(host, false);
  EXPECT_EQ(host.bars->Layout(), before);
  EXPECT_TRUE(host.rec.calls.empty());
  EXPECT_TRUE(Reports().empty());
}

TEST_F(RegistryTest, ADamagedLayoutFileIsReportedAndLeavesTheBands) {
  Store("View", "LayoutVersion", "1.51");
  fs::create_directories(fs::path(LayoutFilePath()).parent_path());
  std::ofstream(LayoutFilePath()) << "not a layout\r\n";
  const auto before = host.bars->Layout();

  LoadLayout(host, false);

  EXPECT_EQ(host.bars->Layout(), before);
  auto reports = Reports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0].starts_with("Error:321\t")) << reports[0];
  EXPECT_NE(reports[0].find("MRegistry.LoadLayout"), std::string::npos) << reports[0];
  // Panes are attached and resources loaded even after the failed read, so a damaged file costs
  // the saved arrangement but not the contents of the bands.
  for (const auto& [tool, pane] : host.panes)
    EXPECT_EQ(host.bars->Bands(pane.first).Tools().Item(tool).Custom(), pane.second) << tool;
  EXPECT_TRUE(host.Called("LoadResources"));
}

TEST_F(RegistryTest, TheDefaultFlagAppliesTheCataloguesArrangement) {
  // With this version and no file, a load without the flag would change nothing. A hidden barFind
  // therefore comes from the flag and the catalogue.
  Store("View", "LayoutVersion", "1.51");
  host.bars->Bands("barFind").setVisible(true);
  forms::BandLayout find;
  find.name = "barFind";
  find.visible = false;
  host.catalogue = {find};
  LoadLayout(host, true);
  EXPECT_FALSE(host.Shown("barFind"));
  EXPECT_FALSE(fs::exists(LayoutFilePath()));
  EXPECT_TRUE(Reports().empty());
}

TEST_F(RegistryTest, EachStepThatMissesABandCostsOneReportAndTheRestRuns) {
  // Command bars with none of the bands the start-up names.
  host.bars = std::make_shared<forms::CommandBars>();
  LoadFromRegistry(host);

  auto reports = Reports();
  size_t startUp = 0;
  // Adds the comparison as 0 or 1, so only reports that name the start-up procedure are counted;
  // the one from LoadLayout is checked apart.
  for (const auto& r : reports) startUp += r.find("MRegistry.LoadFromRegistry") != std::string::npos;
  // miUpdateSep, miFileUpdate twice, tool 1005 in two bands.
  EXPECT_EQ(startUp, 5u);
  EXPECT_TRUE(Contains(reports, "MRegistry.LoadLayout"));
  // These calls come after the failing steps, so they show that an error ends only its own step.
  EXPECT_TRUE(host.Called("Canvas.Init"));
  EXPECT_TRUE(host.Called("LoadMRU"));
  EXPECT_EQ(host.rec.calls.back(), "SetStatus ");
}

TEST_F(RegistryTest, TheTutorialRunsUnlessTheMarkerReadsAsOne) {
  // The marker is compared by its numeric value: "01" and "1.0" count as one. Text that is not
  // wholly a number, such as "1x", lets the tutorial run and raises no error.
  struct Case {
    std::string stored;
    bool runs;
  } cases[] = {{"1", false},  {"01", false}, {"1.0", false}, {"0", true},       {"2", true},
               {"abc", true}, {"", true},    {"1x", true},   {"<absent>", true}};
  for (const Case& c : cases) {
    if (c.stored == "<absent>")
      registry::Store().DeleteValue(std::string("HKEY_CURRENT_USER\\") + kRegistryRoot, "NoGSRun");
    else Store("", "NoGSRun", c.stored);
    EXPECT_EQ(RunGettingStarted(), c.runs) << c.stored;
  }
  EXPECT_TRUE(Reports().empty());
}

}  // namespace
}  // namespace designer::test
