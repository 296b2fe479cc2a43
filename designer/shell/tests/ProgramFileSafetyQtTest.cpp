// The designer's files kept safe where the author meets them: a design that
// cannot be opened says why and leaves the design shown before; what killed
// saves left is gone at the next open; saves and compiles keep the modes.
#include "ProgramFixture.h"

#include <cerrno>
#include <set>

#include <QListWidget>

#include "document/frmOpenFile.h"
#include "scripting/FileSystem.h"

namespace designer {
namespace {

CmDocument& OpenDesign() { return dynamic_cast<DesignDocument&>(*gApp->Model().Document()).Document(); }

mode_t ModeOf(const std::filesystem::path& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

class ProgramFileSafetyQtTest : public ProgramQtTest {
 protected:
  // Open on the standard toolbar, then the file clicked on the Open page of
  // the dialog and its Open button.
  void OpenWithTheDialog(const std::string& file) {
    bool shown = false;
    WhenFormShown<frmOpenFile>(
        [&](frmOpenFile& d) {
          auto* files = qobject_cast<QListWidget*>(forms_qt::WidgetOf(*d.File1));
          ASSERT_NE(files, nullptr);
          const auto found = files->findItems(QString::fromStdString(file), Qt::MatchExactly);
          ASSERT_EQ(found.size(), 1) << file;
          QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(found[0]).center());
          QTest::mouseClick(forms_qt::WidgetOf(*d.cmdOpen), Qt::LeftButton);
        },
        shown);
    ClickButton("barStandard", "102");
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown; }, 5000)) << "the Open dialog did not show";
  }
};

TEST_F(ProgramFileSafetyQtTest, AFullDiskAtTheWorkingCopySaysWhyAndTheDesignShownBeforeStays) {
  const std::string first = MakeDesign("first.pwv", "first");
  const std::string second = MakeDesign("second.pwv", "second");
  ASSERT_TRUE(Main(Run(), first));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  ExpectLogged("No space left on device");
  // The copy of second.pwv to its working copy meets a full disk at its
  // first write.
  // The new tree the open drew on the canvas is not saved first.
  answer = forms::vbNo;
  scripting::FailFileBesideCall(2, ENOSPC);
  OpenWithTheDialog("second.pwv");
  scripting::FailFileBesideCall(0, 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return messages.size() == 2; }, 5000));
  EXPECT_EQ(messages[0].title, "Save File");
  EXPECT_EQ(messages[1].title, "Cannot Open File");
  EXPECT_EQ(messages[1].prompt.rfind("The design " + second + " could not be opened: ", 0), 0u) << messages[1].prompt;
  EXPECT_NE(messages[1].prompt.find("(No space left on device)"), std::string::npos) << messages[1].prompt;
  // The design shown before is still open on its working copy.
  EXPECT_EQ(OpenDesign().Path(), first);
  ASSERT_NE(OpenDesign().StorageFile(), nullptr);
  EXPECT_EQ(OpenDesign().StorageFile()->strFilePath(), (dir / "first.tmp").string());
  EXPECT_FALSE(std::filesystem::exists(dir / "second.tmp"));
  for (const auto& e : std::filesystem::directory_iterator(dir))
    EXPECT_EQ(e.path().filename().string().find(".part"), std::string::npos) << e.path();
}

TEST_F(ProgramFileSafetyQtTest, ADamagedDesignAtStartUpSaysWhatIsWrongAndLeavesNoEmptyDocument) {
  const std::string design = MakeDesign("broken.pwv", "broken");
  // The directory's first sector, far past the end of the file.
  std::string bytes = scripting::ReadBinaryFile(design);
  bytes[0x30] = bytes[0x31] = bytes[0x32] = '\x7f';
  scripting::WriteFileAtomic(design, bytes);
  ExpectLogged("sector");
  ASSERT_TRUE(Main(Run(), design));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.empty(); }, 5000));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].title, "Cannot Open File");
  EXPECT_EQ(messages[0].prompt.rfind("The design " + design + " could not be opened: ", 0), 0u) << messages[0].prompt;
  EXPECT_NE(messages[0].prompt.find("sector"), std::string::npos) << messages[0].prompt;
  EXPECT_EQ(OpenDesign().Path(), "");
  EXPECT_EQ(OpenDesign().StorageFile(), nullptr) << "no empty document stands for the design";
  // With no document the document's tools are off: Save among them.
  forms::CommandBars& bars = View().ActiveBar();
  QAction* save = forms_qt::MirrorOfBars(bars)->ActionOf(bars.Bands("barStandard").Tools().Item("104"));
  ASSERT_NE(save, nullptr);
  EXPECT_FALSE(save->isEnabled());
  EXPECT_EQ(scripting::ReadBinaryFile(design), bytes) << "the file itself is untouched";
  EXPECT_FALSE(std::filesystem::exists(dir / "broken.tmp")) << "no working copy of a design not open";
}

TEST_F(ProgramFileSafetyQtTest, ATruncatedDesignOpensWithAMessageThatItsCanvasCouldNotBeRead) {
  const std::string path = MakeDesign("tree.pwv", "tree");
  {
    ASSERT_TRUE(Main(Run(), path));
    ASSERT_NO_FATAL_FAILURE(DrawARowFromStartAndSave());
    ASSERT_TRUE(ExitProgram());
  }
  // The last sectors are cut off, as by a copy that stopped short.
  std::string bytes = scripting::ReadBinaryFile(path);
  bytes.resize((bytes.size() / 512 - 5) * 512);
  scripting::WriteFileAtomic(path, bytes);
  ExpectLogged("a sector chain is broken");
  ASSERT_TRUE(Main(Run(), path));
  // The rebuild from the rules text finds them cut too, then the author
  // learns why the canvas is empty.
  ASSERT_TRUE(QTest::qWaitFor([&] { return messages.size() >= 2; }, 5000));
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].prompt, resources::LoadResString(12007));
  EXPECT_EQ(messages[1].prompt,
            "The decision tree of this design could not be read: The compound file is corrupt: a sector chain is "
            "broken. The design is open without its canvas.");
}

TEST_F(ProgramFileSafetyQtTest, OpeningADesignRemovesWhatKilledSavesLeftAndSavesKeepTheModes) {
  const std::string design = MakeDesign("tree.pwv", "tree");
  ::chmod(design.c_str(), 0640);
  const std::filesystem::path victim = dir / "victim";
  scripting::WriteTextFile(victim.string(), "precious");
  for (const char* left : {"tree.pwv.0123abcd.part", "tree.tmp.89abcdef.saving", "tree.pwv.fedcba98.saving"})
    scripting::WriteFileAtomic((dir / left).string(), std::string(4096, 'x'));
  for (const char* kept : {"tree.pwv.part", "tree.txt", "other.pwv.0123abcd.part"})
    scripting::WriteFileAtomic((dir / kept).string(), "kept");
  std::filesystem::create_symlink(victim, dir / "tree.pwv.11111111.part");
  std::filesystem::create_symlink(victim, dir / "tree.tmp");
  ASSERT_TRUE(Main(Run(), design));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  for (const char* left : {"tree.pwv.0123abcd.part", "tree.tmp.89abcdef.saving", "tree.pwv.fedcba98.saving"})
    EXPECT_FALSE(std::filesystem::exists(dir / left)) << left;
  for (const char* kept : {"tree.pwv.part", "tree.txt", "other.pwv.0123abcd.part"})
    EXPECT_TRUE(std::filesystem::exists(dir / kept)) << kept;
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "tree.pwv.11111111.part"));
  // The link planted at the working copy's name was replaced, not followed.
  EXPECT_FALSE(std::filesystem::is_symlink(dir / "tree.tmp"));
  EXPECT_EQ(ModeOf(dir / "tree.tmp"), 0600u);
  EXPECT_EQ(scripting::ReadTextFile(victim.string()), "precious");

  auto cost = std::make_shared<CmDecisionItem>();
  cost->setIntID(2);
  cost->setStrID("Cost");
  gApp->Decisions()->add(cost);
  ClickButton("barStandard", "104");
  EXPECT_EQ(ModeOf(design), 0640u);
  EXPECT_EQ(ModeOf(dir / "tree.tmp"), 0600u);
  EXPECT_TRUE(messages.empty());
  ASSERT_TRUE(ExitProgram());
  ASSERT_TRUE(Main(Run(), design));
  EXPECT_NE(gApp->Decisions()->Item(Variant("Cost")), nullptr) << "the save landed";
  EXPECT_EQ(scripting::ReadTextFile(victim.string()), "precious");
}

}  // namespace
}  // namespace designer

namespace designer {
namespace {

// The names in the folder, links and folders too.
std::set<std::string> NamesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

// A runtime file made read-only is not replaced by File > Compile > Make
// Pathwise File: the author is told so, nothing is compiled or saved, and
// nothing is written beside it. Its mode lets nobody write it, so this holds
// for root too.
TEST_F(ProgramFileSafetyQtTest, MakingAPathwiseFileOverAReadOnlyOneSaysSoAndWritesNothing) {
  const std::string design = MakeDesign("tree.pwv", "tree");
  const std::filesystem::path out = dir / "out";
  std::filesystem::create_directories(out);
  const std::string target = (out / "a.rvq").string();
  scripting::WriteTextFile(target, "an older runtime file");
  ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
  ASSERT_TRUE(Main(Run(), design));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  View().ShowLog();
  gApp->Decisions()->Item(Variant("Start"))->setCaption("Begin");
  ASSERT_TRUE(OpenDesign().Dirty());
  const std::string savedBefore = scripting::ReadBinaryFile(design);
  const std::set<std::string> before = NamesIn(out);
  ScriptedSaves saves({target});
  answer = forms::vbYes;
  ClickSubmenuTool("&File", "mnuFile", "140", "mnuCompile", "1320");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  ASSERT_EQ(saves.dialogs->asked.size(), 1u);
  ASSERT_EQ(messages.size(), 1u) << (messages.empty() ? "" : messages.back().prompt);
  EXPECT_EQ(messages[0].title, "Error Compiling...");
  EXPECT_EQ(messages[0].prompt, "The Pathwise file " + target +
                                    " cannot be replaced because it is read-only. Nothing was compiled or saved: "
                                    "choose another file, or make this one writable and compile again.");
  EXPECT_EQ(scripting::ReadTextFile(target), "an older runtime file");
  EXPECT_EQ(ModeOf(target), 0444u);
  EXPECT_EQ(NamesIn(out), before) << "nothing half-written beside it, no log";
  EXPECT_TRUE(OpenDesign().Dirty()) << "the design was not saved";
  EXPECT_EQ(scripting::ReadBinaryFile(design), savedBefore);
  // Another target then compiles as ever.
  ScriptedSaves again({(out / "b.rvq").string()});
  messages.clear();
  ClickSubmenuTool("&File", "mnuFile", "140", "mnuCompile", "1320");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back().title, "Compile Complete") << messages.back().prompt;
  EXPECT_TRUE(std::filesystem::exists(out / "b.rvq"));
}

// What killed compiles (the runtime file's copy, its log) and selector
// exports left in the design's folder goes when the design is opened; links,
// folders, other users' files and other names stay.
TEST_F(ProgramFileSafetyQtTest, OpeningADesignRemovesWhatKilledCompilesAndExportsLeftInItsFolder) {
  const std::string design = MakeDesign("tree.pwv", "tree");
  const std::filesystem::path victim = dir / "victim";
  scripting::WriteTextFile(victim.string(), "precious");
  const std::vector<std::string> leftovers = {"tree.rvq.0123abcd.part", "tree.rvq.0123abcd.part.89abcdef.saving",
                                              "other.rvq.fedcba98.part", "tree.log.01234567.part",
                                              "e.csv.76543210.exporting"};
  for (const std::string& left : leftovers) scripting::WriteFileAtomic((dir / left).string(), std::string(4096, 'x'));
  for (const char* other : {"tree.rvq.part", "e.csv.exporting", "e.csv.76543210.exporting.keep", "notes.txt.0123abcd.part"})
    scripting::WriteFileAtomic((dir / other).string(), "kept");
  std::filesystem::create_symlink(victim, dir / "tree.rvq.11111111.part");
  std::filesystem::create_directory(dir / "e.csv.22222222.exporting");
  const bool root = ::getuid() == 0;
  scripting::WriteFileAtomic((dir / "theirs.rvq.33333333.part").string(), "a stranger's");
  if (root) {
    ASSERT_EQ(::chown((dir / "theirs.rvq.33333333.part").c_str(), 4321, 4321), 0);
  }
  std::vector<std::string> kept = {"tree.rvq.part", "e.csv.exporting", "e.csv.76543210.exporting.keep",
                                   "notes.txt.0123abcd.part", "tree.rvq.11111111.part", "e.csv.22222222.exporting"};
  if (root) kept.push_back("theirs.rvq.33333333.part");
  ASSERT_TRUE(Main(Run(), design));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  for (const std::string& left : leftovers) EXPECT_FALSE(std::filesystem::exists(dir / left)) << left;
  for (const std::string& name : kept) EXPECT_TRUE(std::filesystem::symlink_status(dir / name).type() !=
                                                   std::filesystem::file_type::not_found)
                                           << name;
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "tree.rvq.11111111.part"));
  EXPECT_EQ(scripting::ReadTextFile(victim.string()), "precious");
  EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace designer
