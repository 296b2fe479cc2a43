// CSV files copied byte for byte into new selectors and selectors' streams
// into files: unique names, the dialogs' order and presets, and failures
// that leave no selector and keep the old file.
#include <gtest/gtest.h>

#include <cerrno>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "CommandFakes.h"
#include "forms/CommonDialogs.h"
#include "scripting/FileSystem.h"
#include "selectors/SelectorCsv.h"

namespace designer::test {
namespace {

namespace fs = std::filesystem;

// Answers the file dialogs in turn (an empty answer cancels).
struct Dialogs : forms::DialogService {
  std::deque<std::string> answers;
  std::vector<forms::FileDialogRequest> asked;
  forms::FileDialogAnswer FileDialog(const forms::FileDialogRequest& r) override {
    asked.push_back(r);
    forms::FileDialogAnswer a;
    if (answers.empty()) return a;
    a.fileName = answers.front();
    answers.pop_front();
    a.ok = !a.fileName.empty();
    return a;
  }
  forms::ColorDialogAnswer ColorDialog(const forms::ColorDialogRequest&) override { return {}; }
  forms::FontDialogAnswer FontDialog(const forms::FontDialogRequest&) override { return {}; }
  forms::PrintDialogAnswer PrintDialog(const forms::PrintDialogRequest&) override { return {}; }
  forms::PageSetupAnswer PageSetupDialog(const forms::PageSetupRequest&) override { return {}; }
};

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
void Write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

class ImportExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(testing::TempDir()) / ("selectors-csv-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    forms::SetDialogService(dialogs);
    forms::SetMessageBoxHook([this](const forms::MessageBoxRequest& r) {
      messages.push_back(r.prompt);
      return int16_t(forms::vbOK);
    });
  }
  void TearDown() override {
    forms::SetDialogService(nullptr);
    forms::SetMessageBoxHook(nullptr);
    fs::remove_all(dir);
  }
  std::string Tree() {
    std::string out;
    for (const std::string& n : w.tree.internal) out += (out.empty() ? "" : ",") + n;
    return out;
  }
  CommandsWorld w;
  std::shared_ptr<Dialogs> dialogs = std::make_shared<Dialogs>();
  fs::path dir;
  std::vector<std::string> messages;
};

TEST_F(ImportExportTest, AFileImportedTwiceGivesTwoSelectorsWithItsExactBytes) {
  // Not comma-separated text, a CR alone, no end of line: stored as it is.
  const std::string bytes = std::string("Make;\"Price\r\n\x01\xff") + '\0' + "tail";
  Write(dir / "Cars.csv", bytes);
  dialogs->answers = {(dir / "Cars.csv").string(), (dir / "Cars.csv").string()};
  w.commands.Import();
  w.commands.Import();
  EXPECT_EQ(Tree(), "Cars,Cars1");
  EXPECT_EQ(w.app.Stream("Cars"), bytes);
  EXPECT_EQ(w.app.Stream("Cars1"), bytes);
  EXPECT_TRUE(w.app.dirty);
  EXPECT_EQ(w.manager.Count(), 0) << "no editor opens";
  EXPECT_EQ(w.app.TopStep(), "<none>") << "no undo record";
  ASSERT_EQ(dialogs->asked.size(), 2u);
  EXPECT_EQ(dialogs->asked[0].filter, std::string("Comma Separated File (*.csv)\0*.csv\0\0", 36));
  EXPECT_EQ(dialogs->asked[1].initialDir, dir.string()) << "the folder becomes the current one";
}

TEST_F(ImportExportTest, SeveralFilesComeInDialogOrderUnderNamesThatFitTheRule) {
  Write(dir / "b.csv", "b");
  Write(dir / "Cars.2024.csv", "c");
  Write(dir / ".csv", "d");
  Write(dir / "External.csv", "e");
  const std::string longName(40, 'x');
  Write(dir / (longName + ".csv"), "f");
  const std::string chosen = dir.string() + '\0' + "b.csv" + '\0' + "Cars.2024.csv" + '\0' + ".csv" + '\0' +
                             "External.csv" + '\0' + longName + ".csv" + '\0';
  dialogs->answers = {chosen};
  w.commands.Import();
  EXPECT_EQ(Tree(), "b,Cars,.csv,External1," + std::string(31, 'x'));
  EXPECT_EQ(w.app.Stream("Cars"), "c");
  EXPECT_EQ(w.app.Stream(".csv"), "d");
  EXPECT_EQ(w.tree.path, dir.string());
}

TEST_F(ImportExportTest, AFileThatCannotBeReadLeavesNoSelectorAndTheOthersGoOn) {
  Write(dir / "good.csv", "ok");
  dialogs->answers = {dir.string() + '\0' + "missing.csv" + '\0' + "good.csv" + '\0'};
  w.commands.Import();
  EXPECT_EQ(Tree(), "good");
  EXPECT_EQ(w.app.Stream("missing"), "<none>");
  EXPECT_EQ(w.app.Stream("good"), "ok");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("missing.csv"), std::string::npos) << "the failed file is named";
}

TEST_F(ImportExportTest, ExportWritesTheSavedStreamAndImportingItGivesTheSameBytes) {
  const std::string bytes = "Make,Price,\r\nFord,\"1,5\",\r\n";
  w.app.Store("Cars", bytes);
  w.tree.internal.push_back("Cars");
  w.commands.EditList("Cars");
  w.manager.Item("Cars")->Grid().setTextMatrix(1, 0, "unsaved");
  w.manager.Item("Cars")->setDirty(true);
  w.app.dirty = false;
  dialogs->answers = {(dir / "out.csv").string()};
  w.commands.Export("Cars");
  EXPECT_EQ(Read(dir / "out.csv"), bytes) << "unsaved edits are not exported";
  EXPECT_FALSE(w.app.dirty);
  EXPECT_EQ(w.tree.path, dir.string());
  ASSERT_EQ(dialogs->asked.size(), 1u);
  EXPECT_EQ(dialogs->asked[0].title, "Export");
  dialogs->answers = {(dir / "out.csv").string()};
  w.commands.Import();
  EXPECT_EQ(Tree(), "Cars,out");
  EXPECT_EQ(w.app.Stream("out"), bytes);
  EXPECT_TRUE(fs::directory_iterator(dir) != fs::directory_iterator());
  for (const auto& e : fs::directory_iterator(dir)) EXPECT_EQ(e.path().extension(), ".csv") << "no scratch file left";
}

// A CSV field's doubled quotes as the stream escapes them, and back.
TEST(SelectorCsv, DoubledQuotesBecomeEscapedQuotesAndBackAgain) {
  struct Case {
    const char *csv, *stream;
  } cases[] = {
      {"Name,Price\r\n\"The \"\"Beast\"\" 009\",1200\r\n", "Name,Price\r\nThe \\\"Beast\\\" 009,1200\r\n"},
      // A comma or a line break inside keeps the quotes; so does a quote at an end.
      {"\"Say \"\"hi\"\", Bob\",2\r\n", "\"Say \\\"hi\\\", Bob\",2\r\n"},
      {"a,\"two\r\n\"\"lines\"\"\"\r\n", "a,\"two\r\n\\\"lines\\\"\"\r\n"},
      {"\"\"\"Beast\"\"\"\t5\r\n", "\"\\\"Beast\\\"\"\t5\r\n"},
      // So does a first cell that begins with the bytes of a byte-order mark.
      {"\"\xEF\xBB\xBF" "c\"\"b\",1\r\n", "\"\xEF\xBB\xBF" "c\\\"b\",1\r\n"},
      // A backslash before a doubled quote stays.
      {"\"a\\\"\"b\"\r\n", "a\\\\\"b\r\n"},
      // Quoted fields without doubled quotes keep their bytes.
      {"\"Mini\",\"1,5\",\"\"\r\n\"x\"\"y\"", "\"Mini\",\"1,5\",\"\"\r\nx\\\"y"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StreamFromCsv(c.csv), c.stream) << c.csv;
    EXPECT_EQ(CsvFromStream(c.stream), c.csv) << c.stream;
  }
  // What is no well-formed quoted field stays as it is both ways: a quote
  // never closed, text after the closing quote, a quote inside a field.
  for (const char* same : {"a,\"b\"\"c\r\nd", "\"b\"\"c\"x,1", "12\"\" TV,3", "Make;\"Price\r\n"})
    EXPECT_EQ(StreamFromCsv(same), same) << same;
}

TEST_F(ImportExportTest, DoubledQuotesAreOneQuoteInTheEditorAndAnExportGivesTheImportedFile) {
  const std::string csv = "Name,Price,\r\n\"The \"\"Beast\"\" 009\",1200,\r\n\"Mini, \"\"S\"\"\",900,\r\n";
  Write(dir / "Laptops.csv", csv);
  dialogs->answers = {(dir / "Laptops.csv").string()};
  w.commands.Import();
  ASSERT_EQ(Tree(), "Laptops");
  w.commands.EditList("Laptops");
  CvCriteriaList* editor = w.manager.Item("Laptops");
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->Grid().TextMatrix(1, 0), "The \"Beast\" 009");
  EXPECT_EQ(editor->Grid().TextMatrix(2, 0), "Mini, \"S\"");
  EXPECT_EQ(editor->Grid().TextMatrix(2, 1), "900");
  dialogs->answers = {(dir / "out.csv").string()};
  w.commands.Export("Laptops");
  EXPECT_EQ(Read(dir / "out.csv"), csv);
  // Saved from the editor, the stream reads the same again.
  editor->Save();
  dialogs->answers = {(dir / "saved.csv").string()};
  w.commands.Export("Laptops");
  EXPECT_EQ(Read(dir / "saved.csv"), csv + ",,\r\n") << "the editor's spare row";
}

// An inch mark leaves one quote in its cell, which a line reader that took
// the escaped quote for a quote mark would count as opening a quoted stretch.
TEST_F(ImportExportTest, ACellWithOneQuoteKeepsTheRowsBelowItInTheirOwnRows) {
  const std::string csv = "Name,Screen,\r\nAcme,\"13\"\"\",\r\n\"Zed \"\"Pro\",15,\r\nLast,17,\r\n";
  Write(dir / "Screens.csv", csv);
  dialogs->answers = {(dir / "Screens.csv").string()};
  w.commands.Import();
  w.commands.EditList("Screens");
  CvCriteriaList* editor = w.manager.Item("Screens");
  ASSERT_NE(editor, nullptr);
  const std::vector<std::vector<std::string>> rows = {
      {"Name", "Screen"}, {"Acme", "13\""}, {"Zed \"Pro", "15"}, {"Last", "17"}};
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      EXPECT_EQ(editor->Grid().TextMatrix(int32_t(r), int32_t(c)), rows[r][c]) << r << "," << c;
  editor->Save();
  dialogs->answers = {(dir / "saved.csv").string()};
  w.commands.Export("Screens");
  EXPECT_EQ(Read(dir / "saved.csv"), csv);
}

TEST_F(ImportExportTest, TheSecondSaveDialogIsPresetToTheFirstFile) {
  w.app.Store("A", "a");
  w.app.Store("B", "b");
  w.tree.internal = {"A", "B"};
  w.tree.picks.push_back(std::vector<std::string>{"A", "B"});
  dialogs->answers = {(dir / "a.csv").string(), (dir / "b.csv").string()};
  w.commands.Export();
  EXPECT_EQ(w.tree.words, std::vector<std::string>{"Export"});
  ASSERT_EQ(dialogs->asked.size(), 2u);
  EXPECT_EQ(dialogs->asked[0].fileName, "");
  EXPECT_EQ(dialogs->asked[1].fileName, (dir / "a.csv").string());
  EXPECT_EQ(Read(dir / "a.csv"), "a");
  EXPECT_EQ(Read(dir / "b.csv"), "b");
}

TEST_F(ImportExportTest, ANeverSavedSelectorIsRefusedBeforeTheDialogAndAFailedWriteKeepsTheOldFile) {
  w.tree.internal = {"New"};
  w.commands.Export("New");
  EXPECT_TRUE(dialogs->asked.empty());
  EXPECT_EQ(messages.size(), 1u);

  // The disk fills up while the file is written: the old file stays, and a
  // link planted at a name written beside it before is not followed.
  w.app.Store("Cars", "new bytes");
  w.tree.internal.push_back("Cars");
  Write(dir / "old.csv", "old bytes");
  Write(dir / "victim", "precious");
  fs::create_symlink(dir / "victim", dir / "old.csv.~export");
  dialogs->answers = {(dir / "old.csv").string()};
  messages.clear();
  scripting::FailFileBesideCall(2, ENOSPC);
  w.commands.Export("Cars");
  scripting::FailFileBesideCall(0, 0);
  EXPECT_EQ(Read(dir / "old.csv"), "old bytes");
  EXPECT_EQ(Read(dir / "victim"), "precious");
  EXPECT_TRUE(fs::is_symlink(dir / "old.csv.~export"));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("old.csv"), std::string::npos) << "the message names the file";
  EXPECT_NE(messages[0].find("No space left on device"), std::string::npos) << messages[0];
  // The next export replaces it.
  dialogs->answers = {(dir / "old.csv").string()};
  w.commands.Export("Cars");
  EXPECT_EQ(Read(dir / "old.csv"), "new bytes");
  EXPECT_EQ(Read(dir / "victim"), "precious");
}

}  // namespace
}  // namespace designer::test
