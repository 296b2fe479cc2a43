// The recent-files list of the File commands: its slots, the settings it is
// read from, and the File menu tools that show it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "automation/Conversions.h"
#include "document/CRegistry.h"
#include "document/MRegistry.h"
#include "document/tests/FileFakes.h"
#include "forms/CommandBars.h"
#include "forms/Forms.h"

namespace designer::test {
namespace {

// The File menu as the catalogue builds it: "miFMRUSep" and "miRecent" on
// "mnuFile", the four recent tools on "mnuRecent". Every test has its own
// settings store.
class RecentFilesTest : public FileTest {
 protected:
  // The settings directory has to exist and XDG_CONFIG_HOME has to name it before a test body
  // touches the settings, so both happen here, ahead of the menu being built.
  RecentFilesTest() {
    config = state / "config";
    std::filesystem::create_directories(config);
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    host.bars = frmQTD.Add<forms::CommandBars>("abQTD");
    auto& file = host.bars->AddBand("mnuFile", forms::cbMenu);
    file.AddTool(101).setCaption("&New");
    file.AddTool(6001, "miFMRUSep", forms::cbSeparator);
    file.AddTool(150, "miRecent").setSubBand("mnuRecent");
    auto& recent = host.bars->AddBand("mnuRecent", forms::cbMenu);
    // The stale captions make a later match meaningful: a path read from one of these tools can
    // only have been written by the list code under test.
    for (int32_t id = 110; id <= 113; ++id) recent.AddTool(id).setCaption("stale " + std::to_string(id));
  }
  ~RecentFilesTest() override { frmQTD.Unload(); }

  // Section and key are set first because setValue takes the text alone and writes to whatever
  // they select.
  static void Store(const std::string& name, const std::string& text) {
    CRegistry reg;
    reg.setSection(std::string(kRegistryRoot) + "MRU");
    reg.setKey(name);
    reg.setValue(text);
  }
  forms::Tool& Tool(const std::string& band, const std::string& key) {
    return host.bars->Bands(band).Tools().Item(key);
  }
  // Which of the tools 110 to 113 are visible, as "1100" for the first only.
  std::string RecentShown() {
    std::string out;
    for (int id = 110; id <= 113; ++id) out += Tool("mnuRecent", std::to_string(id)).Visible() ? '1' : '0';
    return out;
  }
  // Adds the highest number first. Each new path goes to slot 1 and pushes the others down, so
  // Fill(3) adds f3, f2, f1 and leaves f1 in slot 1 and f3 in slot 3.
  void Fill(int count, const std::string& stem = "/d/f") {
    for (int i = count; i >= 1; --i) file.AddToMRU(stem + std::to_string(i) + ".pwv");
  }
  // Slots count from 1 here, while the list from GetMRU is indexed from 0: Slot(1) is GetMRU()[0].
  std::string Slot(int16_t i) { return automation::CStr(file.MRUFile(i)); }

  std::filesystem::path config;
  forms::Form frmQTD;
};

TEST_F(RecentFilesTest, AnEmptyStoreGivesEmptySlotsAndHidesTheRecentTools) {
  file.LoadMRUFromReg();
  file.LoadMRU();
  for (const auto& slot : file.GetMRU()) EXPECT_EQ(slot, "");
  EXPECT_EQ(RecentShown(), "0000");
  EXPECT_FALSE(Tool("mnuFile", "miFMRUSep").Visible());
  EXPECT_FALSE(Tool("mnuFile", "miRecent").Visible());
  EXPECT_EQ(host.currentPath, "");
  // Settings that were never stored are a normal first start, so reading them must not log an
  // error.
  EXPECT_EQ(app.log.Value(), "");
}

TEST_F(RecentFilesTest, TheStoreFillsTheSlotsAndTheFolderAndTheMenuShowsUpToFour) {
  Store("File1", "/home/ann/a.pwv");
  Store("File2", "/home/ann/b.pwv");
  Store("File3", "/home/ann/c.pwv");
  // Leaves slots 4 to 19 without a setting. The gap is kept: this path stays in slot 20 and does
  // not move up to slot 4, so the fourth tool stays hidden below.
  Store("File20", "/home/ann/last.pwv");
  Store("Path", "/home/ann");
  file.LoadMRUFromReg();
  EXPECT_EQ(Slot(1), "/home/ann/a.pwv");
  EXPECT_EQ(Slot(3), "/home/ann/c.pwv");
  EXPECT_EQ(Slot(4), "");
  EXPECT_EQ(Slot(20), "/home/ann/last.pwv");
  EXPECT_EQ(host.currentPath, "/home/ann");

  file.LoadMRU();
  EXPECT_EQ(RecentShown(), "1110");
  EXPECT_EQ(Tool("mnuRecent", "110").Caption(), "/home/ann/a.pwv");
  EXPECT_EQ(Tool("mnuRecent", "112").Caption(), "/home/ann/c.pwv");
  EXPECT_TRUE(Tool("mnuFile", "miFMRUSep").Visible());
  EXPECT_TRUE(Tool("mnuFile", "miRecent").Visible());

  // A full menu shows four; a later rebuild with fewer hides the rest.
  Fill(6);
  file.LoadMRU();
  EXPECT_EQ(RecentShown(), "1111");
  // Tool 110 shows slot 1, so tool 113 shows slot 4, which holds f4 after Fill(6).
  EXPECT_EQ(Tool("mnuRecent", "113").Caption(), "/d/f4.pwv");
}

TEST_F(RecentFilesTest, AListedPathMovesToTheTopAndTheOnesAboveItMoveDown) {
  Fill(10);
  // A copy taken before the change, to compare slot by slot afterwards.
  auto before = file.GetMRU();
  file.AddToMRU("/d/f7.pwv");
  auto after = file.GetMRU();
  EXPECT_EQ(after[0], "/d/f7.pwv");
  // f7 stood in slot 7, so only slots 2 to 7 take their upper neighbour's path.
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(after[size_t(i)], before[size_t(i - 1)]) << "slot " << i + 1;
  // Slots 8 to 20 lie below the old place of f7 and keep their content, the empty ones from 11 on
  // included.
  for (int i = 7; i < 20; ++i) EXPECT_EQ(after[size_t(i)], before[size_t(i)]) << "slot " << i + 1;
  // The menu shows the new order at once.
  EXPECT_EQ(Tool("mnuRecent", "110").Caption(), "/d/f7.pwv");
  EXPECT_EQ(Tool("mnuRecent", "111").Caption(), "/d/f1.pwv");
}

TEST_F(RecentFilesTest, ANewPathOnAFullListDropsTheLastSlot) {
  Fill(20);
  file.AddToMRU("/d/new.pwv");
  EXPECT_EQ(Slot(1), "/d/new.pwv");
  EXPECT_EQ(Tool("mnuRecent", "110").Caption(), "/d/new.pwv");
  EXPECT_EQ(Slot(2), "/d/f1.pwv");
  EXPECT_EQ(Slot(20), "/d/f19.pwv");
  // f19 moved from slot 19 to 20, which pushed f20 out; it must not turn up in another slot
  // either.
  for (const auto& slot : file.GetMRU()) EXPECT_NE(slot, "/d/f20.pwv");
}

TEST_F(RecentFilesTest, AnotherLetterCaseIsAnotherPathAndANewPathShowsTheSeparator) {
  file.AddToMRU("/d/Plan.pwv");
  EXPECT_TRUE(Tool("mnuFile", "miFMRUSep").Visible());
  file.AddToMRU("/d/plan.pwv");
  EXPECT_EQ(Slot(1), "/d/plan.pwv");
  EXPECT_EQ(Slot(2), "/d/Plan.pwv");
  EXPECT_EQ(Slot(3), "");
}

TEST_F(RecentFilesTest, SlotsOutsideOneToTwentyAreEmptyVariants) {
  Fill(20);
  // Checked on the variant itself, since Slot turns the result into text and would not tell an
  // empty variant from an empty string.
  for (int16_t i : {int16_t(0), int16_t(21), int16_t(-1)}) EXPECT_TRUE(file.MRUFile(i).IsEmpty()) << i;
  EXPECT_EQ(Slot(20), "/d/f20.pwv");
}

TEST_F(RecentFilesTest, AnEmptyPathTakesTheDocumentsPathAndWithoutOneChangesNothing) {
  Fill(3);
  auto before = file.GetMRU();
  // Hidden by hand because adding a new path shows the separator: if it is still hidden
  // afterwards, the call left the menu alone as well as the list.
  Tool("mnuFile", "miFMRUSep").setVisible(false);
  file.AddToMRU("");
  EXPECT_EQ(file.GetMRU(), before);
  EXPECT_FALSE(Tool("mnuFile", "miFMRUSep").Visible());

  host.path = "/d/doc.pwv";
  file.AddToMRU("");
  EXPECT_EQ(Slot(1), "/d/doc.pwv");
  // The document's path was new to the list, so f3 moved down from slot 3 to slot 4.
  EXPECT_EQ(Slot(4), "/d/f3.pwv");
}

TEST_F(RecentFilesTest, WithoutCommandBarsEachMenuStepIsReportedAndTheListStillChanges) {
  // With no bars the menu update inside AddToMRU fails. The failure is logged under the method's
  // name and does not reach the caller, and the path is in slot 1 all the same.
  host.bars.reset();
  file.AddToMRU("/d/a.pwv");
  EXPECT_EQ(Slot(1), "/d/a.pwv");
  file.LoadMRU();
  std::string log = app.log.Value();
  EXPECT_NE(log.find("CcFile.AddToMRU"), std::string::npos) << log;
  EXPECT_NE(log.find("CcFile.LoadMRU"), std::string::npos) << log;
}

}  // namespace
}  // namespace designer::test
