// Damaged designs and places the designer cannot write, where the author
// meets them: each says what is wrong and why, once, and the error log
// keeps one line of it; the author goes on working.
#include "ProgramFixture.h"

#include "scripting/FileSystem.h"
#include "storage/Root.h"
#include "storage/Storage.h"
#include "storage/StorageError.h"
#include "storage/Stream.h"

namespace designer {
namespace {

constexpr uint32_t kReadWrite = structured::STGM_READWRITE | structured::STGM_SHARE_EXCLUSIVE;

// The bytes of a stream of "\DecisionTreeData\Basic" in a design file: the
// layout by default.
std::string Stream(const std::string& path, const char* name = "Plotboard") {
  structured::Root root;
  auto doc = root.OpenCompoundFile(path, structured::STGM_READ | structured::STGM_SHARE_EXCLUSIVE);
  auto basic = doc->OpenStorage("DecisionTreeData\\Basic", structured::STGM_READ | structured::STGM_SHARE_EXCLUSIVE);
  auto stream = basic->OpenStream(name, structured::STGM_READ | structured::STGM_SHARE_EXCLUSIVE);
  std::string bytes;
  char buf[4096];
  for (size_t n; (n = stream->Read(buf, sizeof buf)) > 0;) bytes.append(buf, n);
  return bytes;
}

// The design file with that stream holding these bytes instead.
void PutStream(const std::string& path, const char* name, const std::string& bytes) {
  structured::Root root;
  auto doc = root.OpenCompoundFile(path, kReadWrite);
  auto basic = doc->OpenStorage("DecisionTreeData\\Basic", kReadWrite);
  auto stream = basic->CreateStream(name, kReadWrite | structured::STGM_CREATE);
  stream->Write(bytes.data(), bytes.size());
  stream->Commit();
  stream.reset();
  basic->Commit();
  basic.reset();
  doc->Commit();
}

class ProgramDamagedFilesQtTest : public ProgramQtTest {
 protected:
  // A design of three decisions linked in a row, saved by the designer.
  std::string SavedDesign(const std::string& name) {
    const std::string path = MakeDesign(name, "row");
    EXPECT_TRUE(Main(Run(), path));
    DrawARowFromStartAndSave();
    EXPECT_TRUE(ExitProgram());
    return path;
  }
};

TEST_F(ProgramDamagedFilesQtTest, ADamagedStreamSaysWhichAndWhyOnceAndTheLogKeepsOneLine) {
  const std::string good = SavedDesign("row.pwv");
  const std::string layout = Stream(good), data = Stream(good, "DevFile");
  ASSERT_GT(layout.size(), 200u);
  ASSERT_GT(data.size(), 200u);
  const std::string restoring = resources::LoadResString(6000);
  const std::string unread =
      "The design data of this file could not be read. The file is left as it is and cannot be saved over.";
  const std::string layoutWhat =
      "The layout of the decision tree (the stream \\DecisionTreeData\\Basic\\Plotboard) could not be read: ";
  const std::string dataWhat = "The design data (the stream \\DecisionTreeData\\Basic\\DevFile) could not be read: ";
  const struct Case {
    const char* name;
    const char* stream;
    std::string bytes;
    const std::string& prompt;
    const std::string& what;
    const char* source;
  } cases[] = {
      {"a layout cut in half", "Plotboard", layout.substr(0, layout.size() / 2), restoring, layoutWhat,
       "CcFile.LoadPlotboard"},
      {"no layout at all", "Plotboard", "this is no layout\r\n", restoring, layoutWhat, "CcFile.LoadPlotboard"},
      {"a layout of another document", "Plotboard", "<?xml version=\"1.0\"?>\r\n<OTHER><THING/></OTHER>\r\n", restoring,
       layoutWhat, "CcFile.LoadPlotboard"},
      {"design data cut in half", "DevFile", data.substr(0, data.size() / 2), unread, dataWhat,
       "CApplication.LoadDevData"},
  };
  ExpectLogged("names no decision; it was dropped.");
  for (const Case& c : cases) {
    ExpectLogged(c.source);
    const std::string path = (dir / "damaged.pwv").string();
    std::filesystem::copy_file(good, path, std::filesystem::copy_options::overwrite_existing);
    PutStream(path, c.stream, c.bytes);
    messages.clear();
    const size_t before = LoggedLines().size();
    ASSERT_TRUE(Main(Run(), path)) << c.name;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.empty(); }, 5000)) << c.name;
    QApplication::processEvents();
    ASSERT_EQ(messages.size(), 1u) << c.name << ": " << messages.back().prompt;
    EXPECT_EQ(messages[0].prompt, c.prompt) << c.name;
    const std::string& detail = messages[0].detail;
    EXPECT_EQ(detail.rfind(c.what, 0), 0u) << c.name << ": " << detail;
    ASSERT_GT(detail.size(), c.what.size() + 3) << c.name << ": the reason is missing";
    ASSERT_TRUE(ExitProgram()) << c.name;
    // One line of the log, with the same reason; with the design data unread
    // the layout's squares name no decision, and each says so.
    std::vector<std::string> lines = LoggedLines(), failures;
    lines.erase(lines.begin(), lines.begin() + std::ptrdiff_t(before));
    for (const std::string& line : lines) {
      if (line.find(c.source) != std::string::npos) failures.push_back(line);
      else EXPECT_NE(line.find("names no decision; it was dropped."), std::string::npos) << c.name << ": " << line;
    }
    ASSERT_EQ(failures.size(), 1u) << c.name;
    const std::string why = detail.substr(c.what.size(), detail.size() - c.what.size() - 1);
    EXPECT_NE(failures[0].find(why), std::string::npos) << c.name << ": " << failures[0] << " / " << why;
    EXPECT_EQ(Stream(path, c.stream), c.bytes) << c.name << ": the file is left as it was";
  }
}

TEST_F(ProgramDamagedFilesQtTest, ARulesTextWithoutItsBeginLineSaysWhatItLacks) {
  const std::string path = MakeCompiled("rules.pwv", {"1,,Start,,0,Where to?,INFO"});
  ASSERT_TRUE(Main(Run(), path));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.empty(); }, 5000));
  QApplication::processEvents();
  ASSERT_EQ(messages.size(), 1u) << messages.back().prompt;
  EXPECT_EQ(messages[0].prompt, resources::LoadResString(12007));
  EXPECT_EQ(messages[0].detail,
            "The rules text (the stream \\DecisionTreeData\\Basic\\RulesFile) has no line \"BEGIN\".");
}

TEST_F(ProgramDamagedFilesQtTest, SettingsAndALogThatCannotBeWrittenAreToldOnceEachStartAndTheAuthorWorksOn) {
  // With no settings read the designer starts as the first time, and a new
  // tree would start the Control Wizard: the design has a tree already.
  const std::string design =
      MakeCompiled("work.pwv", {"BEGIN", "1,,Start,,0,Where to?,INFO,!GO End", "2,,End,,0,Have a good trip.,INFO"});
  // A file where the folders would go: nobody, root included, can make them.
  scripting::WriteTextFile((dir / "blocked").string(), "a file, not a folder");
  ::setenv("XDG_CONFIG_HOME", (dir / "blocked" / "config").c_str(), 1);
  ::setenv("XDG_STATE_HOME", (dir / "blocked" / "state").c_str(), 1);
  for (int start = 1; start <= 2; ++start) {
    messages.clear();
    ASSERT_TRUE(Main(Run(), design)) << start;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    QApplication::processEvents();
    ASSERT_EQ(messages.size(), 1u) << start << ": " << messages.back().prompt;
    EXPECT_EQ(messages[0].prompt, "Pathwise Designer cannot save its settings or write its error log.");
    EXPECT_EQ(messages[0].buttons, forms::vbExclamation | forms::vbOKOnly);
    const std::string& detail = messages[0].detail;
    for (const std::string& said :
         {"Its settings (recent files, window layout and options) are kept in " +
              (dir / "blocked/config/pathwise").string() + ", which cannot be written: Not a directory.",
          "Its error log is " + (dir / "blocked/state/pwqDesigner/QTDERR.LOG").string() +
              ", whose folder cannot be written: Not a directory.",
          std::string("You can go on working"), std::string("XDG_CONFIG_HOME and XDG_STATE_HOME")})
      EXPECT_NE(detail.find(said), std::string::npos) << said << "\nin: " << detail;
    // The author works on: a decision drawn and saved reaches the design.
    auto* canvas = dynamic_cast<CvDecisionTree*>(&View().DecisionTree());
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(canvas->Tree(), nullptr);
    const std::string name = "Added" + std::to_string(start);
    canvas->Tree()->AddNew(200 * start, 0, 1, name);
    ClickButton("barStandard", "104");
    EXPECT_EQ(messages.size(), 1u) << start << ": " << messages.back().prompt;
    ASSERT_TRUE(ExitProgram()) << start;
    EXPECT_NE(Stream(design).find(name), std::string::npos) << name << " is not in the saved design";
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "blocked" / "config"));
}

}  // namespace
}  // namespace designer
