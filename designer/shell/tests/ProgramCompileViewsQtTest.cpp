// What a compile leaves of the designer's views: the design is opened again
// from its saved file, and the project explorer keeps its folders open or
// closed as the author left them.
#include "ProgramFixture.h"

#include <QTreeWidget>

#include "project/CvProject.h"

namespace designer {
namespace {

class ProgramCompileViewsQtTest : public ProgramQtTest {
 protected:
  QTreeWidget* ExplorerTree() {
    auto* project = dynamic_cast<CvProject*>(&View().Project());
    return project ? qobject_cast<QTreeWidget*>(forms_qt::WidgetOf(*project->Window().TreeView1)) : nullptr;
  }
  QTreeWidgetItem* Row(const char* text) {
    auto found = ExplorerTree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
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

}  // namespace
}  // namespace designer
