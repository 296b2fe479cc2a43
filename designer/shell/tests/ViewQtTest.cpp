/*
 * Checks the view root through real Qt widgets: the status bar with its progress bar, and the log
 * pane in its dock. ShownView builds a CView with only a main window factory, shows it and finds
 * the widgets behind the form objects through the mirror. The tests then drive CView and read the
 * widgets, running the event loop in between so that pending layout is done before anything is
 * measured.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStatusBar>
#include <QTest>

#include "forms/CommandBars.h"
#include "forms/MDIForm.h"
#include "forms/ProgressBar.h"
#include "forms/qt/CommandBarsMirror.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/testing/QtTest.h"
#include "shell/CView.h"
#include "shell/frmLog.h"
#include "shell/frmQTD.h"

namespace designer {
namespace {

using forms_qt::MirrorOfBars;
using forms_qt::WidgetOf;

using ViewQtTest = forms_qt_testing::QtTest;

// The designer's main window with the view root on it, shown.
struct ShownView {
  std::unique_ptr<CView> view;
  QMainWindow* window = nullptr;
  ShownView() {
    ViewFactories factories;
    factories.mainWindow = [] {
      auto main = std::make_shared<frmQTD>();
      main->setCaption("Pathwise Designer");
      main->setClientSize(900 * 15, 560 * 15);
      return main;
    };
    view = std::make_unique<CView>(factories);
    view->Show();
    window = qobject_cast<QMainWindow*>(WidgetOf(view->MainWindow()));
    // EXPECT rather than ASSERT, because an ASSERT returns from its function and a constructor
    // cannot use it.
    EXPECT_NE(window, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
  }
  forms_qt::CommandBarsMirror& Mirror() const { return *MirrorOfBars(view->ActiveBar()); }
  forms::Tool& Status(const char* key) const { return view->ActiveBar().Bands("sb").Tools().Item(key); }
  QPlainTextEdit* LogEdit() const { return qobject_cast<QPlainTextEdit*>(WidgetOf(*view->LogPane().txtLog)); }
};

TEST_F(ViewQtTest, TheStatusBarShowsReadyAndTheProgressBarAt42) {
  ShownView v;
  v.view->SetStatus("");
  v.view->SetProgress(42);
  v.view->AddLog("Validating the design...");
  v.view->AddLog("No errors found.");
  v.view->ShowLog();
  QApplication::processEvents();

  QStatusBar* sb = v.Mirror().StatusBarOf(v.view->ActiveBar().Bands("sb"));
  ASSERT_NE(sb, nullptr);
  auto* status = qobject_cast<QLabel*>(v.Mirror().WidgetOfTool(v.Status("miStatus")));
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->text(), "Ready");
  auto* bar = qobject_cast<QProgressBar*>(WidgetOf(v.view->ProgressBar()));
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(sb->isAncestorOf(bar));
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->value(), 42);
  EXPECT_EQ(bar->text(), "42%");

  // The picture is left in the test's temporary directory to look at; only the saving is checked,
  // not the pixels.
  QImage shot = v.window->grab().toImage();
  auto file = std::filesystem::path(testing::TempDir()) / "designer_status_bar.png";
  ASSERT_TRUE(shot.save(QString::fromStdString(file.string()), "PNG"));

  // Ended, the bar goes and the text keeps its width until the bar's place goes too.
  v.view->SetProgress(-1);
  QApplication::processEvents();
  EXPECT_FALSE(bar->isVisible());
  // Measured while the tool that hosts the hidden bar still holds its place; HideProgressBar is
  // what frees that width.
  const int narrow = status->width();
  v.view->HideProgressBar();
  QApplication::processEvents();
  EXPECT_GT(status->width(), narrow);
}

TEST_F(ViewQtTest, TheLogPaneFillsItsDockAndTypingIntoItChangesNothing) {
  ShownView v;
  v.view->AddLog("first");
  v.view->ShowLog();
  QApplication::processEvents();
  QDockWidget* dock = v.Mirror().DockOf(v.view->ActiveBar().Bands("barLog"));
  ASSERT_NE(dock, nullptr);
  EXPECT_TRUE(dock->isVisible());
  EXPECT_EQ(dock->windowTitle(), "Log");
  QPlainTextEdit* edit = v.LogEdit();
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(dock->isAncestorOf(edit));
  // The form's text ends its lines with CR LF, which the Qt document gives back as a single line
  // feed.
  EXPECT_EQ(edit->toPlainText(), "first\n");

  // Resizing the window resizes the dock; the text box fills the pane.
  v.window->resize(v.window->width() + 120, v.window->height() + 80);
  QApplication::processEvents();
  frmLog& pane = v.view->LogPane();
  EXPECT_EQ(edit->size(), dock->widget()->size());
  EXPECT_EQ(pane.txtLog->Width(), pane.ScaleWidth());
  EXPECT_EQ(pane.txtLog->Height(), pane.ScaleHeight());
  EXPECT_EQ(pane.ClientWidthPixels(), dock->widget()->width());

  // The click goes to the viewport, which receives a text edit's mouse events, and puts the caret
  // into the existing entry, where accepted keys would show up.
  QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  QTest::keyClicks(edit, "abc 123");
  QTest::keyClick(edit, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(pane.txtLog->Text(), "first\r\n");
  EXPECT_EQ(edit->toPlainText(), "first\n");

  v.view->AddLog("second");
  QApplication::processEvents();
  // While the pane is shown, AddLog puts the line break before the entry, so "first\r\n" is
  // followed by "\r\nsecond" and an empty line stands between them.
  EXPECT_EQ(edit->toPlainText(), "first\n\nsecond");
}

}  // namespace
}  // namespace designer
