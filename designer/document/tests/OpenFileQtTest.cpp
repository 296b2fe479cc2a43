// The New, Open and Recent dialog on real (offscreen) windows: what the
// lists show, and what clicks and keys answer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

#include "document/tests/OpenFileFakes.h"
#include "forms/Forms.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/testing/QtTest.h"

namespace designer::test {
namespace {

// Each test drives the dialog as a person would, with mouse and key events sent to the Qt widgets,
// and then checks the answer left in the dialog object. ShowModal does the waiting and the
// closing.
class OpenFileQtTest : public forms_qt_testing::QtTest {
 protected:
  void SetUp() override {
    QtTest::SetUp();
    folder.Touch("a.pwv");
    folder.Touch("b.txt");
    // The host is filled before ShowModal loads the dialog, because loading is when the folder and
    // the recent files are read.
    host.currentPath = folder.Str();
    host.mru[0] = "/srv/designs/loans.pwv";
    host.mru[1] = "/srv/designs/plan.pwv";
    main->setCaption("Pathwise Designer");
    main->setClientSize(9000, 7000);
    main->Show();
  }
  void TearDown() override {
    // The dialog was shown over the main window, so it is unloaded first, and the base class
    // cleans up last.
    if (dialog.Loaded()) dialog.Unload();
    main->Unload();
    QtTest::TearDown();
  }
  // Shows the dialog modally over the main window; act runs once it is up.
  void ShowModal(bool newMode, std::function<void()> act) {
    dialog.Load();
    if (newMode) dialog.setNewFileMode(true);
    else dialog.setOpenFileMode(true);
    ran = false;
    // Show blocks in modal mode, so the steps are queued beforehand and run from its event loop,
    // once the window is exposed and can take clicks.
    QTimer::singleShot(0, [this, act] {
      QWidget* window = forms_qt::WidgetOf(dialog);
      ASSERT_NE(window, nullptr);
      ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
      ran = true;
      // A failed ASSERT inside act returns from act only, so the lines after it still run and end
      // the modal showing.
      act();
      // Whatever the test did, the modal showing ends.
      if (dialog.Visible()) dialog.Hide();
    });
    dialog.Show(forms::vbModal, main.get());
    // Catches a showing that ended before the steps began, which would otherwise pass without
    // having checked anything.
    EXPECT_TRUE(ran);
  }
  template <class W>
  W* Widget(const forms::Control& c) {
    // A wrong widget type gives nullptr and a recorded failure, but the test goes on, so callers
    // check the pointer before using it.
    auto* w = qobject_cast<W*>(forms_qt::WidgetOf(c));
    EXPECT_NE(w, nullptr) << c.Name();
    return w;
  }

  TempFolder folder{"qt"};
  FakeOpenFileHost host;
  std::shared_ptr<forms::Form> main = std::make_shared<forms::Form>();
  // Built with host and therefore declared after it: members are destroyed in reverse order, so
  // the dialog goes first.
  frmOpenFile dialog{host};
  bool ran = false;
};

TEST_F(OpenFileQtTest, TheFileListShowsTheDesignOnlyAndOpenAnswersTheFileClicked) {
  ShowModal(false, [this] {
    QWidget* window = forms_qt::WidgetOf(dialog);
    auto* tabs = Widget<QTabBar>(*dialog.TabStrip1);
    auto* files = Widget<QListWidget>(*dialog.File1);
    ASSERT_TRUE(tabs && files);
    EXPECT_EQ(window->windowTitle().toStdString(), "Open Pathwise Project File");
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0).toStdString(), "Open");
    EXPECT_EQ(tabs->tabText(1).toStdString(), "Recent");
    EXPECT_EQ(tabs->currentIndex(), 0);
    // The folder holds a.pwv and b.txt, and the filter in force at the start lets only the first
    // through.
    ASSERT_EQ(files->count(), 1);
    EXPECT_EQ(files->item(0)->text().toStdString(), "a.pwv");
    EXPECT_TRUE(files->isVisible());
    QImage shot = window->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    // The picture is stored only when the variable names a file, so a normal run leaves nothing
    // behind.
    if (qEnvironmentVariableIsSet("PW_OPENFILE_GRAB")) shot.save(qEnvironmentVariable("PW_OPENFILE_GRAB"));

    // Esc on the tab strip or a list leaves the dialog up.
    QTest::keyClick(tabs, Qt::Key_Escape);
    QTest::keyClick(files, Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(dialog.Visible());

    // The click goes to the viewport, the child widget that receives the mouse in a list, at the
    // centre of the row.
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(files->item(0)).center());
    QTest::mouseClick(Widget<QPushButton>(*dialog.cmdOpen), Qt::LeftButton);
  });
  EXPECT_FALSE(dialog.Cancelled);
  EXPECT_EQ(dialog.FileName, folder.Str() + "/a.pwv");
}

TEST_F(OpenFileQtTest, TheRecentPageListsThePathsWithoutAHeaderAndADoubleClickAnswersOne) {
  ShowModal(false, [this] {
    auto* tabs = Widget<QTabBar>(*dialog.TabStrip1);
    ASSERT_TRUE(tabs);
    // In open mode the strip is Open and Recent, so index 1 is the recent page.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    EXPECT_EQ(dialog.FrontPage(), dialog.frameRecent.get());
    auto* recent = Widget<QTreeWidget>(*dialog.lvwRecent);
    ASSERT_TRUE(recent);
    EXPECT_TRUE(recent->isVisible());
    EXPECT_TRUE(recent->isHeaderHidden());
    ASSERT_EQ(recent->topLevelItemCount(), 2);
    EXPECT_EQ(recent->topLevelItem(1)->text(0).toStdString(), "/srv/designs/plan.pwv");
    if (qEnvironmentVariableIsSet("PW_OPENFILE_RECENT_GRAB"))
      forms_qt::WidgetOf(dialog)->grab().save(qEnvironmentVariable("PW_OPENFILE_RECENT_GRAB"));
    const QPoint at = recent->visualItemRect(recent->topLevelItem(1)).center();
    // The single click selects the row first, as happens with a real double click, since the
    // dialog answers with the selected entry.
    QTest::mouseClick(recent->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(recent->viewport(), Qt::LeftButton, {}, at);
  });
  EXPECT_FALSE(dialog.Cancelled);
  EXPECT_EQ(dialog.FileName, "/srv/designs/plan.pwv");
}

TEST_F(OpenFileQtTest, CtrlTabOnTheLastTabGoesToTheFirstAndCancelAnswersCancelled) {
  ShowModal(true, [this] {
    auto* tabs = Widget<QTabBar>(*dialog.TabStrip1);
    ASSERT_TRUE(tabs);
    ASSERT_EQ(tabs->count(), 3);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    EXPECT_EQ(dialog.TabStrip1->Tab(), 2);
    tabs->setFocus();
    // Shift held as well must leave the tab at 2. The plain Ctrl+Tab below then wraps from 2 to 0.
    QTest::keyClick(tabs, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(dialog.TabStrip1->Tab(), 2);
    QTest::keyClick(tabs, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(dialog.TabStrip1->Tab(), 0);
    // The strip exists in the forms model and as a Qt widget, and both have to have moved.
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(dialog.FrontPage(), dialog.frameNew.get());
    QTest::mouseClick(Widget<QPushButton>(*dialog.cmdCancel), Qt::LeftButton);
  });
  EXPECT_TRUE(dialog.Cancelled);
  // Cancelling must not mark the compile target as chosen, even though the New page was in front.
  EXPECT_EQ(host.fileTypeSet, false);
}

}  // namespace
}  // namespace designer::test
