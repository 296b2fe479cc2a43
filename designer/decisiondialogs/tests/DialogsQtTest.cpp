// The option builder and the pick-from-list dialog on real (offscreen) windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>

#include "decisiondialogs/MTreeViewUtil.h"
#include "decisiondialogs/frmList.h"
#include "decisiondialogs/frmOptionBuilder.h"
#include "decisiondialogs/tests/DialogFakes.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/testing/QtTest.h"
#include "model/tests/Fakes.h"
#include "shell/ToolImages.h"

namespace designer::test {
namespace {

namespace tv = MTreeViewUtil;
using forms_qt::WidgetOf;

// Handling an event can post further events, such as a layout followed by a repaint, so a single
// pass could return too early. Three passes let such follow-ups run before a test looks at the
// widgets.
void Settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Leaves a PNG in the test's temporary directory for a person to look at. The result of save is
// not checked, so a failed write does not fail a test.
QImage Shot(QWidget& w, const std::string& name) {
  QImage image = w.grab().toImage();
  image.save(QString::fromStdString((std::filesystem::path(testing::TempDir()) / name).string()), "PNG");
  return image;
}

// The point is in the coordinates of the widget passed in. For trees and lists that must be the
// viewport, because item views take mouse input there; a button is passed directly.
void Click(QWidget* viewport, QPoint at, Qt::KeyboardModifiers keys = {}) {
  QTest::mouseClick(viewport, Qt::LeftButton, keys, at);
  Settle();
}

// Searches all levels for the exact text and returns the first match, or null. Moving a node may
// replace its row, so look the row up again after a change instead of keeping the pointer.
QTreeWidgetItem* Row(QTreeWidget& t, const char* text) {
  auto found = t.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
  return found.isEmpty() ? nullptr : found.front();
}

class DialogsQtTest : public forms_qt_testing::QtTest {
 protected:
  void SetUp() override {
    QtTest::SetUp();
    images = std::make_shared<forms::ImageList>();
    LoadOptActImages(*images);
    tv::SetOptActImages([this] { return images; });
  }
  void TearDown() override {
    // The provider captures this fixture, so it is replaced by an empty one before the fixture
    // goes away.
    tv::SetOptActImages({});
    QtTest::TearDown();
  }
  std::shared_ptr<forms::ImageList> images;
};

TEST_F(DialogsQtTest, TheBuilderShowsTheTreeAndItsUpButtonLiftsAnActionOutOfItsBlock) {
  auto decision = std::make_shared<CmDecisionItem>();
  auto lines = std::make_shared<automation::Collection>();
  for (const char* l : {"!SET [[Total]] = 0", "^Yes", "!IF [[Age]] > 18", "!GO Adult", "!ELSE", "!GO Child", "!ENDIF",
                        "?Choose yes to go on", "^No", "!GO Finish"})
    lines->Add(automation::Variant(l));
  decision->setOptsAndActs(lines);
  auto b = std::make_shared<frmOptionBuilder>();
  b->Load();
  b->LoadDecision(decision);
  // The rows are expanded before the click further down: a row under a collapsed parent has no
  // visible rectangle to aim at.
  tv::ExpandActions(b->tvwOptions.get());
  b->Show();
  Settle();
  auto& t = *static_cast<QTreeWidget*>(WidgetOf(*b->tvwOptions));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(t.window()));
  QTreeWidgetItem* adult = Row(t, "!GO Adult");
  ASSERT_NE(adult, nullptr);
  // The flat lines have become a hierarchy: "^" starts an option, and the action after "!IF" hangs
  // below that condition, so "!GO Adult" is two levels under "^Yes".
  EXPECT_EQ(adult->parent()->text(0), "!IF [[Age]] > 18");
  EXPECT_EQ(adult->parent()->parent()->text(0), "^Yes");
  // Each kind of row shows its own picture.
  for (const char* text : {"Options and Actions", "^Yes", "!GO Adult", "?Choose yes to go on"})
    EXPECT_FALSE(Row(t, text)->icon(0).isNull()) << text;
  const QImage before = Shot(*t.window(), "option_builder.png");
  EXPECT_FALSE(before.isNull());

  Click(t.viewport(), t.visualItemRect(adult).center());
  ASSERT_NE(b->tvwOptions->SelectedItem(), nullptr);
  EXPECT_EQ(b->tvwOptions->SelectedItem()->Text(), "!GO Adult");
  auto* up = static_cast<QPushButton*>(WidgetOf(*b->cmdUp));
  Click(up, up->rect().center());
  QTreeWidgetItem* moved = Row(t, "!GO Adult");
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->parent()->text(0), "^Yes");
  // The action takes the place its block had as first child of "^Yes", and the "!IF" row slides to
  // index 1. That row is then childless, since "!GO Child" does not hang below it.
  EXPECT_EQ(moved->parent()->indexOfChild(moved), 0);
  EXPECT_EQ(moved->parent()->child(1)->text(0), "!IF [[Age]] > 18");
  EXPECT_EQ(moved->parent()->child(1)->childCount(), 0);
  // The selection travels with the moved action, so a further click on Up would act on the same
  // one.
  EXPECT_EQ(t.currentItem(), moved);
  Shot(*t.window(), "option_builder_moved.png");

  // Collapsing the root by its row leaves it open.
  QTreeWidgetItem* root = t.topLevelItem(0);
  // Collapses the row through the Qt widget, not through the forms model. Both sides are checked
  // afterwards because they could disagree; the model's node collection counts from 1, so Item(1)
  // is the root.
  t.collapseItem(root);
  Settle();
  EXPECT_TRUE(t.topLevelItem(0)->isExpanded());
  EXPECT_TRUE(b->tvwOptions->Nodes().Item(automation::Variant(int32_t(1)))->Expanded());
  b->Unload();
}

TEST_F(DialogsQtTest, EntriesPickedByMouseComeBackInListOrder) {
  FakeExplorer explorer;
  for (const char* n : {"Boats", "CARS", "Planes", "Trains"}) explorer.Add(explorer.selectors, n);
  frmList l(&explorer);
  l.Load();
  l.LoadCL();
  l.Show();
  Settle();
  auto& list = *static_cast<QListWidget*>(WidgetOf(*l.List1));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(list.window()));
  // The rows are clicked in the order 3, 0, 2, with Ctrl on the later two so that they add to the
  // selection. Selected walks the list from the top and therefore gives 0, 2, 3.
  Click(list.viewport(), list.visualItemRect(list.item(3)).center());
  Click(list.viewport(), list.visualItemRect(list.item(0)).center(), Qt::ControlModifier);
  Click(list.viewport(), list.visualItemRect(list.item(2)).center(), Qt::ControlModifier);
  Shot(*list.window(), "pick_from_list.png");
  auto* ok = static_cast<QPushButton*>(WidgetOf(*l.cmdOK));
  Click(ok, ok->rect().center());
  EXPECT_FALSE(l.Cancelled);
  EXPECT_FALSE(l.Visible());
  std::vector<std::string> picked;
  // OK hides the dialog without unloading it, so the picked entries can still be read here, before
  // Unload.
  const auto selected = l.Selected();
  for (const auto& e : *selected) picked.push_back(automation::CStr(e.item));
  EXPECT_EQ(picked, (std::vector<std::string>{"Boats", "Planes", "Trains"}));
  l.Unload();
}

}  // namespace
}  // namespace designer::test
