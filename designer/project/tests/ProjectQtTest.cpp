// The project explorer on a real (offscreen) tree widget.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTreeWidget>

#include "ProjectFakes.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/testing/QtTest.h"
#include "model/tests/Fakes.h"
#include "project/CvProject.h"

namespace designer::test {
namespace {

using forms_qt::WidgetOf;

// Handling one event can post another, so a single pass could leave follow-up work such as a
// repaint or a layout undone.
void Settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Searches all depths for the whole text and gives the first hit, or null if there is none.
QTreeWidgetItem* Row(QTreeWidget& t, const char* text) {
  auto found = t.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
  return found.isEmpty() ? nullptr : found.front();
}

class ProjectQtTest : public forms_qt_testing::QtTest {
 protected:
  void SetUp() override {
    QtTest::SetUp();
    project = std::make_unique<CvProject>();
    project->setHost(&host);
    project->NewProj("Plan");
    project->AddCriteriaList("Trips", false);
    project->AddPicture("Logo", true);
    project->Window().Move(0, 0, 4000, 3000);
    project->Window().Show();
    // The cast is unchecked, so WidgetOf must hand back the tree widget itself; the assert below
    // covers only null.
    tree = static_cast<QTreeWidget*>(WidgetOf(*project->Window().TreeView1));
    ASSERT_NE(tree, nullptr);
    // The clicks aim at item rectangles, which need a window that is on the screen and laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tree->window()));
    Settle();
  }
  // The project and its window go before the base fixture is taken down; tree must not be used
  // after the reset.
  void TearDown() override {
    project.reset();
    QtTest::TearDown();
  }
  RecordingProjectHost host;
  std::unique_ptr<CvProject> project;
  QTreeWidget* tree = nullptr;
};

TEST_F(ProjectQtTest, TheTreeShowsTheRootTheDecisionTreeAndThePicturesWithIcons) {
  ASSERT_EQ(tree->topLevelItemCount(), 1);
  QTreeWidgetItem* root = tree->topLevelItem(0);
  EXPECT_EQ(root->text(0), "Plan");
  EXPECT_TRUE(root->isExpanded());
  ASSERT_EQ(root->childCount(), 3);
  EXPECT_EQ(root->child(0)->text(0), "Decision Tree");
  EXPECT_EQ(root->child(1)->text(0), "Solution Set Selectors");
  EXPECT_EQ(root->child(2)->text(0), "Pictures");
  EXPECT_TRUE(root->child(2)->isExpanded());
  // Index 0 in the folder is its "Add Picture" entry, so the first real picture is at index 1.
  EXPECT_EQ(root->child(2)->child(1)->text(0), "Logo");
  EXPECT_FALSE(root->icon(0).isNull());
  EXPECT_FALSE(root->child(2)->child(1)->icon(0).isNull());
  QImage shot = forms_qt_testing::SaveGrab(tree->window(), "project_tree.png");
  EXPECT_FALSE(shot.isNull());
}

TEST_F(ProjectQtTest, ADoubleClickOnAPictureOpensItsViewer) {
  QTreeWidgetItem* logo = Row(*tree, "Logo");
  ASSERT_NE(logo, nullptr);
  const QPoint at = tree->visualItemRect(logo).center();
  // The sequence is a plain click, then a double click on the same point. The count of exactly 1
  // below shows that the extra click does not open the viewer a second time.
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
  Settle();
  EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "ViewPicture Logo"), 1) << host.calls.size();
  EXPECT_EQ(project->ActiveNode(), "Logo");
}

TEST_F(ProjectQtTest, TheDeleteKeyOnAPictureRemovesItAndTheRootStaysOpen) {
  QTreeWidgetItem* logo = Row(*tree, "Logo");
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(logo).center());
  Settle();
  QTest::keyClick(tree, Qt::Key_Delete);
  Settle();
  EXPECT_EQ(host.calls.back(), "RemovePicture Logo");
  QTreeWidgetItem* root = tree->topLevelItem(0);
  // The Left key collapses an open row in a Qt tree. On the root it must have no lasting effect,
  // in the widget and in the model alike; the same key on Pictures does collapse, which shows that
  // the key reaches the tree.
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(root).center());
  QTest::keyClick(tree, Qt::Key_Left);
  Settle();
  EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
  EXPECT_TRUE(project->Tree().TopNodes()[0]->Expanded());
  QTreeWidgetItem* pictures = Row(*tree, "Pictures");
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(pictures).center());
  QTest::keyClick(tree, Qt::Key_Left);
  Settle();
  EXPECT_FALSE(Row(*tree, "Pictures")->isExpanded());
}

}  // namespace
}  // namespace designer::test
