// The child windows of the designer's main window as the Window menu, the
// title bar and the status bar show them: the menu lists the open windows
// and brings back the one chosen, minimised windows line up, the title names
// the design and the active window, and the status bar says what is done.
#include "ProgramFixture.h"

#include <QMdiArea>
#include <QLabel>
#include <QMdiSubWindow>
#include <QTreeWidget>

#include "project/CvProject.h"
#include "selectors/CvCriteriaList.h"
#include "selectors/CvCriteriaListManager.h"
#include "selectors/SelectorHost.h"
#include "selectors/frmCLType.h"

namespace designer {
namespace {

class ProgramWindowMenuQtTest : public ProgramQtTest {
 protected:
  // Starts on a design with the selector Cars, the canvas open, and opens
  // the selector's editor with a double click in the explorer.
  void StartWithSelectorOpen() {
    ASSERT_TRUE(Main(Run(), MakeDesign("windows.pwv", "Holiday planner", {{"Cars", "Name,Place\r\nMini,Leeds\r\n"}})));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    ASSERT_TRUE(Canvas().EditorLoaded());
    DoubleClickNode("Cars");
    ASSERT_TRUE(SelectorParts().manager->IsLoaded("Cars"));
    selector = forms_qt::SubWindowOf(SelectorParts().manager->Item("Cars")->EditorForm());
    canvas = forms_qt::SubWindowOf(Canvas().EditorForm());
    ASSERT_TRUE(selector && canvas);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Area()->activeSubWindow() == selector; }, 2000));
  }
  // A person's double click on the explorer's node of that text.
  void DoubleClickNode(const char* text) {
    QTreeWidget* tree = ExplorerTree();
    ASSERT_NE(tree, nullptr);
    tree->expandAll();
    QApplication::processEvents();
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(found.isEmpty()) << text;
    const QPoint at = tree->visualItemRect(found.front()).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
  }
  QMdiArea* Area() { return canvas ? canvas->mdiArea() : forms_qt::SubWindowOf(Canvas().EditorForm())->mdiArea(); }
  // The entries of the Window menu after its own tools, as shown.
  QList<QAction*> WindowEntries(QMenu* menu) {
    QList<QAction*> entries;
    for (QAction* a : menu->actions())
      if (a->isVisible() && !a->isSeparator() && a->text().startsWith('&') && a->text().size() > 2 &&
          a->text()[1].isDigit())
        entries << a;
    return entries;
  }
  void ChooseWindow(const QString& caption) {
    QMenu* menu = nullptr;
    OpenMenu("&Window", menu);
    ASSERT_NE(menu, nullptr);
    QAction* chosen = nullptr;
    for (QAction* a : WindowEntries(menu))
      if (a->text().mid(3) == caption) chosen = a;
    ASSERT_NE(chosen, nullptr) << caption.toStdString();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
    QApplication::processEvents();
  }
  QMdiSubWindow* selector = nullptr;
  QMdiSubWindow* canvas = nullptr;
};

TEST_F(ProgramWindowMenuQtTest, TheWindowMenuListsTheOpenWindowsAndBringsBackTheOneChosen) {
  StartWithSelectorOpen();
  QMenu* menu = nullptr;
  OpenMenu("&Window", menu);
  ASSERT_NE(menu, nullptr);
  for (QAction* a : menu->actions()) {
    if (a->isVisible()) {
      EXPECT_NE(a->text(), "WindowList") << "the tool shows as the windows it lists";
    }
  }
  const QList<QAction*> entries = WindowEntries(menu);
  ASSERT_EQ(entries.size(), 2);
  EXPECT_EQ(entries[0]->text(), "&1 " + canvas->windowTitle());
  EXPECT_EQ(entries[1]->text(), "&2 Cars");
  EXPECT_FALSE(entries[0]->isChecked());
  EXPECT_TRUE(entries[1]->isChecked()) << "the active window is checked";
  menu->hide();
  QApplication::processEvents();

  ChooseWindow(canvas->windowTitle());
  EXPECT_EQ(Area()->activeSubWindow(), canvas);
  EXPECT_EQ(View().MainWindow().ActiveForm(), &Canvas().EditorForm());

  // A minimised window chosen comes back as it was before.
  selector->showMinimized();
  QApplication::processEvents();
  ASSERT_TRUE(selector->isMinimized());
  ChooseWindow("Cars");
  EXPECT_FALSE(selector->isMinimized());
  EXPECT_EQ(Area()->activeSubWindow(), selector);
  EXPECT_EQ(SelectorParts().manager->Item("Cars")->EditorForm().WindowState(), forms::vbNormal);
  EXPECT_TRUE(messages.empty());
}

// A double click in the explorer on what a minimised window shows brings
// the window back.
TEST_F(ProgramWindowMenuQtTest, ADoubleClickInTheExplorerBringsBackAMinimisedWindow) {
  StartWithSelectorOpen();
  for (auto [sub, node] : {std::pair{canvas, "Decision Tree"}, {selector, "Cars"}}) {
    sub->showMinimized();
    QApplication::processEvents();
    ASSERT_TRUE(sub->isMinimized()) << node;
    DoubleClickNode(node);
    EXPECT_FALSE(sub->isMinimized()) << node;
    EXPECT_EQ(Area()->activeSubWindow(), sub) << node;
  }
  EXPECT_TRUE(messages.empty());
}

// A dialog that a pane opens, as the explorer's Insert key opens the
// selector type dialog, comes up over the main window.
TEST_F(ProgramWindowMenuQtTest, TheSelectorTypeDialogOfTheExplorerOpensOverTheMainWindow) {
  StartWithSelectorOpen();
  QTreeWidget* tree = ExplorerTree();
  const auto found = tree->findItems("Cars", Qt::MatchExactly | Qt::MatchRecursive);
  ASSERT_FALSE(found.isEmpty());
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(found.front()).center());
  QApplication::processEvents();
  bool shown = false;
  QPoint offset(1000, 1000);
  QPoint corner;
  WhenFormShown<frmCLType>(
      [&](frmCLType& dialog) {
        QWidget* w = forms_qt::WidgetOf(dialog);
        offset = w->frameGeometry().center() - Window()->frameGeometry().center();
        corner = w->pos();
        dialog.cmdCancel_Click();
      },
      shown);
  QTest::keyClick(tree, Qt::Key_Insert);
  QApplication::processEvents();
  ASSERT_TRUE(shown);
  EXPECT_LE(offset.manhattanLength(), 40) << offset.x() << ", " << offset.y();
  EXPECT_NE(corner, QPoint(0, 0));
  EXPECT_TRUE(messages.empty());
}

TEST_F(ProgramWindowMenuQtTest, MinimisedWindowsLineUpAlongTheBottom) {
  StartWithSelectorOpen();
  selector->showMinimized();
  QApplication::processEvents();
  canvas->showMinimized();
  QApplication::processEvents();
  ASSERT_TRUE(selector->isMinimized() && canvas->isMinimized());
  const int bottom = Area()->viewport()->height();
  const auto check = [&](const char* when) {
    QRect first = selector->geometry(), second = canvas->geometry();
    if (second.left() < first.left()) std::swap(first, second);
    EXPECT_FALSE(first.intersects(second)) << when << ": the icons lie side by side";
    EXPECT_EQ(first.left(), 0) << when;
    EXPECT_EQ(first.bottom(), bottom - 1) << when;
    EXPECT_EQ(second.top(), first.top()) << when;
    EXPECT_GE(second.left(), first.right()) << when;
  };
  check("minimised one after the other");
  ClickMenuTool("&Window", "mnuWindow", "604");
  check("after Arrange Icons");
  EXPECT_TRUE(messages.empty());
}

// While the windows are maximised the title names the active one in
// brackets after the design.
TEST_F(ProgramWindowMenuQtTest, TheTitleNamesTheActiveMaximisedWindow) {
  StartWithSelectorOpen();
  const QString title = Window()->windowTitle();
  ASSERT_FALSE(title.contains('['));
  selector->showMaximized();
  QApplication::processEvents();
  EXPECT_EQ(Window()->windowTitle(), title + " - [Cars]");
  ChooseWindow(canvas->windowTitle());
  ASSERT_EQ(Area()->activeSubWindow(), canvas);
  EXPECT_TRUE(canvas->isMaximized()) << "the window chosen takes the maximised place";
  EXPECT_EQ(Window()->windowTitle(), title + " - [" + canvas->windowTitle() + "]");
  ChooseWindow("Cars");
  EXPECT_EQ(Window()->windowTitle(), title + " - [Cars]");
  selector->showNormal();
  QApplication::processEvents();
  EXPECT_EQ(Window()->windowTitle(), title);
  EXPECT_TRUE(messages.empty());
}

// A compiled wizard holds none of the designer's data, only its title.
TEST_F(ProgramWindowMenuQtTest, TheTitleNamesACompiledWizardOpenedAsTheExplorerDoes) {
  ASSERT_TRUE(Main(Run(), MakeCompiled("holiday.rvq", {"BEGIN", "1,,Start,,0,Where to?,INFO"})));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  QApplication::processEvents();
  QTreeWidget* tree = ExplorerTree();
  ASSERT_TRUE(tree && tree->topLevelItemCount() == 1);
  EXPECT_EQ(tree->topLevelItem(0)->text(0), "compiled");
  EXPECT_EQ(Window()->windowTitle(), "compiled - Pathwise Designer");
  EXPECT_TRUE(messages.empty());
}

// Answers the file dialogs in turn and notes what the status bar said
// while each was up.
class StatusWhileAsked : public test::FakeFileDialogs {
 public:
  explicit StatusWhileAsked(QLabel* status) : status_(status) {}
  forms::FileDialogAnswer FileDialog(const forms::FileDialogRequest& r) override {
    seen.push_back(status_ ? status_->text().toStdString() : "no status bar");
    return FakeFileDialogs::FileDialog(r);
  }
  std::vector<std::string> seen;

 private:
  QLabel* status_;
};

TEST_F(ProgramWindowMenuQtTest, TheStatusBarSaysNothingIsSavedWhileSaveAsWaitsForANameAndReadyAfter) {
  ASSERT_TRUE(Main(Run(), MakeDesign("status.pwv", "status")));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  forms::CommandBars& bars = View().ActiveBar();
  auto* status = qobject_cast<QLabel*>(forms_qt::MirrorOfBars(bars)->WidgetOfTool(bars.Bands("sb").Tools().Item("miStatus")));
  ASSERT_NE(status, nullptr);
  const auto before = forms::CurrentDialogService();
  auto dialogs = std::make_shared<StatusWhileAsked>(status);
  const std::string target = (dir / "saved as.pwv").string();
  dialogs->answers = {"", target};
  forms::SetDialogService(dialogs);
  ClickMenuTool("&File", "mnuFile", "105");  // cancelled
  EXPECT_EQ(status->text(), "Ready");
  ClickMenuTool("&File", "mnuFile", "105");
  forms::SetDialogService(before);
  EXPECT_EQ(dialogs->seen, (std::vector<std::string>{"Ready", "Ready"}));
  EXPECT_TRUE(std::filesystem::exists(target));
  EXPECT_EQ(status->text(), "Ready") << "nothing is being saved any more";
  EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace designer
