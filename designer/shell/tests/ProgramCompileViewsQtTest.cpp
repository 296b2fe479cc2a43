// What a compile leaves of the designer's views and of the open design: the
// design stays open as it was saved, held against other designers, and the
// project explorer keeps its folders open or closed as the author left them.
#include "ProgramFixture.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QComboBox>
#include <QTreeWidget>

#include "project/CvProject.h"
#include "resources/ToolIds.h"
#include "scripting/FileLock.h"

namespace designer {
namespace {

class ProgramCompileViewsQtTest : public ProgramQtTest {
 protected:
  QTreeWidgetItem* Row(const char* text) {
    auto found = ExplorerTree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
  }
  // The toolbar's decision selector.
  QComboBox* Selector() {
    forms::CommandBars& bars = View().ActiveBar();
    forms::Tool& tool =
        bars.Bands("barDecisionTree").Tools().Item(resources::tools::Key(resources::tools::kControlSelector));
    return qobject_cast<QComboBox*>(forms_qt::MirrorOfBars(bars)->WidgetOfTool(tool));
  }
  // What it lists.
  std::vector<std::string> SelectorShows() {
    QComboBox* box = Selector();
    if (!box) return {};
    std::vector<std::string> texts;
    for (int i = 0; i < box->count(); ++i) texts.push_back(box->itemText(i).toStdString());
    return texts;
  }
  // Whether a process of its own sees the design's lock held by this one.
  static bool HeldForOthers(const std::string& design) {
    const pid_t me = ::getpid();
    const pid_t child = ::fork();
    if (child == 0) {
      const auto holder = scripting::FileLock::HolderOf(design);
      ::_exit(holder && holder->pid == me ? 0 : 1);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  // A file's inode and change time: another file made in its place differs.
  static std::pair<ino_t, int64_t> Stamp(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {0, 0};
    return {st.st_ino, int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
  }
  // The lines of the rules stream of a compiled file, as the runtime reads them.
  static std::vector<std::string> CompiledRules(const std::string& file) {
    ledgro::CLedgro storage;
    std::vector<std::string> lines;
    if (!storage.OpenFileReadOnly(file)) return lines;
    auto files = storage.CFilesIO();
    if (files->Exists(kRulesFileStream) && files->Load(kRulesFileStream)) {
      for (int32_t n = 1; n <= files->GetNumLines(); ++n) lines.push_back(files->GetLineByNum(n));
      files->CloseLoadedFile();
    }
    EXPECT_FALSE(files->Exists(kDevFilePath)) << file;
    storage.CloseFile();
    return lines;
  }
  static bool HasRecordOf(const std::vector<std::string>& rules, const std::string& name) {
    return std::any_of(rules.begin(), rules.end(),
                       [&](const std::string& line) { return line.find("\t\t" + name + "\t\t") != std::string::npos; });
  }
};

TEST_F(ProgramCompileViewsQtTest, MakePathwiseFileKeepsTheExplorersFoldersAsTheAuthorLeftThem) {
  const std::string path =
      MakeDesign("sel.pwv", "sel", {{"Cars", "Make,Price,\r\nabc,10,\r\n"}, {"Boats", "Hull,\r\nWood,\r\n"}});
  ASSERT_TRUE(Main(Run(), path));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  QTreeWidget* tree = ExplorerTree();
  ASSERT_NE(tree, nullptr);
  ASSERT_NE(Row("Cars"), nullptr);
  QTreeWidgetItem* folder = Row("Cars")->parent();
  ASSERT_NE(folder, nullptr);
  ASSERT_FALSE(folder->isExpanded()) << "an open shows the folder closed";
  // The author opens the selectors' folder with the keyboard.
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(folder).center());
  QTest::keyClick(tree, Qt::Key_Right);
  QApplication::processEvents();
  ASSERT_TRUE(folder->isExpanded());

  ScriptedSaves saves({(dir / "sel.rvq").string()});
  answer = forms::vbYes;  // the design saved first
  ClickSubmenuTool("&File", "mnuFile", "140", "mnuCompile", "1320");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
  ASSERT_TRUE(std::filesystem::exists(dir / "sel.rvq"));

  // The design came back from its file with the folder still open.
  tree = ExplorerTree();
  ASSERT_NE(Row("Boats"), nullptr);
  folder = Row("Boats")->parent();
  EXPECT_TRUE(folder->isExpanded());
  EXPECT_TRUE(tree->visualItemRect(Row("Cars")).isValid()) << "the selectors show in the tree";
  EXPECT_FALSE(tree->visualItemRect(Row("Boats")).isEmpty());
  ASSERT_TRUE(ExitProgram());
}

TEST_F(ProgramCompileViewsQtTest, AfterMakePathwiseFileTheDesignStaysOpenHeldAndGoesOnBeingEdited) {
  const std::string design = MakeDesign("kept.pwv", "kept", {{"Cars", "Make,Price,\r\nabc,10,\r\n"}});
  ASSERT_TRUE(Main(Run(), design));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  CvDecisionTree& canvas = Canvas();
  ASSERT_TRUE(canvas.EditorLoaded());
  canvas.Tree()->AddNew(200, 0, 1, "B");
  gApp->Decisions()->Item(Variant("Start"))->OptsAndActs()->Add(Variant(std::string("!GO B")));
  ASSERT_TRUE(Doc().Dirty());
  QApplication::processEvents();
  ASSERT_EQ(SelectorShows(), (std::vector<std::string>{"Start", "B"}));
  const std::string owner = scripting::FileLock::PathOf(design) + "/owner";
  const auto lock = Stamp(owner);
  ASSERT_NE(lock.first, 0u);
  const std::string target = (dir / "kept.rvq").string();
  ScriptedSaves saves({target, target});
  answer = forms::vbYes;  // the changed design saved first
  ClickSubmenuTool("&File", "mnuFile", "140", "mnuCompile", "1320");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back().prompt, resources::LoadResString(12512)) << "the new check box has no !GO";
  EXPECT_TRUE(HasRecordOf(CompiledRules(target), "B"));

  // The design is open as it was saved: the same canvas and selector, its
  // working copy, and its lock held all along (never let go and taken again).
  EXPECT_EQ(Doc().Path(), design);
  EXPECT_FALSE(Doc().Dirty());
  EXPECT_FALSE(Doc().ReadOnly());
  EXPECT_EQ(&Canvas(), &canvas);
  EXPECT_TRUE(canvas.EditorLoaded());
  EXPECT_EQ(canvas.Board().Entities()->Count(), 2);
  EXPECT_EQ(SelectorShows(), (std::vector<std::string>{"Start", "B"}));
  EXPECT_EQ(Stamp(owner), lock);
  EXPECT_TRUE(HeldForOthers(design));
  ASSERT_FALSE(Doc().WorkingCopy().empty());
  EXPECT_TRUE(std::filesystem::exists(Doc().WorkingCopy()));
  EXPECT_EQ(Doc().StorageFile()->strFilePath(), Doc().WorkingCopy());

  // Editing goes on: a new decision is saved into the design and made into
  // the runtime file by the command run again.
  canvas.Tree()->AddNew(400, 0, 1, "C");
  gApp->Decisions()->Item(Variant("B"))->OptsAndActs()->Add(Variant(std::string("!GO C")));
  ASSERT_TRUE(Doc().Dirty());
  ClickButton("barStandard", "104");
  EXPECT_FALSE(Doc().Dirty());
  EXPECT_NE(SavedDesign(design).find(">C<"), std::string::npos) << SavedDesign(design).substr(0, 2000);
  messages.clear();
  ClickSubmenuTool("&File", "mnuFile", "140", "mnuCompile", "1320");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back().prompt, resources::LoadResString(12512));
  EXPECT_EQ(saves.dialogs->asked.size(), 2u);
  EXPECT_TRUE(HasRecordOf(CompiledRules(target), "C"));
  EXPECT_EQ(Stamp(owner), lock);
  EXPECT_TRUE(HeldForOthers(design));
  EXPECT_FALSE(Doc().Dirty());
  EXPECT_EQ(SelectorShows(), (std::vector<std::string>{"Start", "B", "C"}));

  // Closed, the design opens again as it was saved.
  ASSERT_TRUE(ExitProgram());
  EXPECT_FALSE(std::filesystem::exists(owner));
  ASSERT_TRUE(Main(Run(), design));
  EXPECT_EQ(gApp->Decisions()->Count(), 3);
  EXPECT_FALSE(Doc().Dirty());
}

}  // namespace
}  // namespace designer
