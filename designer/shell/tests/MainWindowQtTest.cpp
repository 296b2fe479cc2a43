/*
 * Drives the designer's main window as a real Qt window and checks that what is set on the forms
 * side arrives in the widgets. The fixture builds the view from fake factories, runs Init and
 * shows the window. The tests act through the view, through the IView interface or on the widget
 * itself, and read results back through the mirror, which leads from a band or tool to its
 * toolbar, action or widget. Timer ticks and window activation arrive through Qt's event loop, so
 * the tests that depend on them wait before they read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include "forms/CommandBars.h"
#include "forms/qt/CommandBarsMirror.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/testing/QtTest.h"
#include "shell/CView.h"
#include "shell/ViewRoot.h"
#include "shell/frmQTD.h"
#include "shell/tests/ViewFakes.h"

namespace designer::viewtest {
namespace {

using forms_qt::MirrorOfBars;
using forms_qt::WidgetOf;

// The designer's main window as start-up leaves it: Init run, then shown.
class MainWindowQtTest : public forms_qt_testing::QtTest, public ViewHarness {
 protected:
  void SetUp() override {
    QtTest::SetUp();
    ViewFactories f = Factories();
    // The factory is copied out first because the lambda replaces f.mainWindow; calling
    // f.mainWindow from inside it would run the lambda again without end.
    auto make = f.mainWindow;
    f.mainWindow = [make] {
      auto main = make();
      main->setClientSize(900 * 15, 600 * 15);
      return main;
    };
    Make(f);
    Install();
    view->Init();
    view->Show();
    // The cast gives null for a widget of another type, so the assert below covers that as well as
    // a missing widget. A fatal failure in SetUp keeps the test body from running, which is why
    // the tests use window unchecked.
    window = qobject_cast<QMainWindow*>(WidgetOf(view->MainWindow()));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  }
  void TearDown() override {
    // The fixture lets go of the view before the base class tears down. window is a plain pointer
    // that is not cleared here, so nothing later may use it.
    view.reset();
    QtTest::TearDown();
  }
  // Dereferences without a check, so the bars must already have their mirror; SetUp has shown the
  // window by the time a test calls this.
  forms_qt::CommandBarsMirror& Mirror() const { return *MirrorOfBars(view->ActiveBar()); }
  forms::Tool& Tool(const char* band, const char* key) const { return view->ActiveBar().Bands(band).Tools().Item(key); }
  QMainWindow* window = nullptr;
};

TEST_F(MainWindowQtTest, TheMainWindowShowsTheMainMenuTheStandardToolbarTheStatusBarAndTheLog) {
  view->SetStatus("");
  view->SetProgress(42);
  view->AddLog("Compiling Loan...");
  view->AddLog("0 errors, 0 warnings.");
  view->ShowLog();
  QApplication::processEvents();

  EXPECT_EQ(window->windowTitle(), "Pathwise Designer");
  QStringList menus;
  // Hidden menus also have an action in the menu bar, so only visible ones are collected and a
  // hidden File menu counts as missing.
  for (QAction* a : window->menuBar()->actions())
    if (a->isVisible()) menus << a->text();
  EXPECT_TRUE(menus.contains("&File") && menus.contains("&Project")) << menus.join(",").toStdString();
  EXPECT_EQ(view->ActiveBar().ActiveMenuBar(), &view->ActiveBar().Bands("mnuMain"));

  QToolBar* standard = Mirror().ToolBarOf(view->ActiveBar().Bands("barStandard"));
  ASSERT_NE(standard, nullptr);
  EXPECT_TRUE(standard->isVisible());
  QAction* news = Mirror().ActionOf(Tool("barStandard", "101"));
  ASSERT_NE(news, nullptr);
  EXPECT_FALSE(news->icon().isNull());
  // Both outcomes are accepted: no toolbar for the band, or one that is not visible.
  if (QToolBar* format = Mirror().ToolBarOf(view->ActiveBar().Bands("barFormat"))) {
    EXPECT_FALSE(format->isVisible()) << "Init hides the format bar";
  }

  QStatusBar* sb = Mirror().StatusBarOf(view->ActiveBar().Bands("sb"));
  ASSERT_NE(sb, nullptr);
  auto* status = qobject_cast<QLabel*>(Mirror().WidgetOfTool(Tool("sb", "miStatus")));
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->text(), "Ready");
  auto* bar = qobject_cast<QProgressBar*>(WidgetOf(view->ProgressBar()));
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(sb->isAncestorOf(bar));
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->value(), 42);
  // Qt's default text is the percentage of the range, so 42 reads as 42% on a range of 0 to 100.
  EXPECT_EQ(bar->text(), "42%");

  QDockWidget* log = Mirror().DockOf(view->ActiveBar().Bands("barLog"));
  ASSERT_NE(log, nullptr);
  EXPECT_TRUE(log->isVisible());
  EXPECT_EQ(log->windowTitle(), "Log");

  // The option and action trees' pictures, decoded by the window system.
  forms::ImageList& images = *view->MainWindow().imgOptAct;
  ASSERT_EQ(images.Count(), 4);
  const char* keys[] = {"root", "option", "action", "help"};
  // Item counts from 1 when given a number: k = 0 asks for item 1, which must be "root", and k = 3
  // asks for item 4, "help".
  for (int32_t k = 0; k < 4; ++k) EXPECT_EQ(images.Item(automation::Variant(k + 1))->Key(), keys[k]);

  // The picture is written for people to look at. The test fails only if it cannot be saved; its
  // content is not compared with anything.
  QImage shot = window->grab().toImage();
  auto file = std::filesystem::path(testing::TempDir()) / "designer_main_window.png";
  ASSERT_TRUE(shot.save(QString::fromStdString(file.string()), "PNG"));
}

TEST_F(MainWindowQtTest, TheDecisionModelReachesTheRealWindowThroughTheViewRoot) {
  ViewRoot root(view);
  ASSERT_NE(root.AsView(), nullptr);
  IView& model = *root.AsView();

  // Bold, Italic and Underline in the Format menu and on the Format toolbar.
  model.SetFormatTools(true, false, true);
  for (const char* band : {"mnuFormat", "barFormat"}) {
    EXPECT_TRUE(Mirror().ActionOf(Tool(band, "504"))->isChecked()) << band;
    EXPECT_FALSE(Mirror().ActionOf(Tool(band, "505"))->isChecked()) << band;
    EXPECT_TRUE(Mirror().ActionOf(Tool(band, "506"))->isChecked()) << band;
  }
  // The opposite pattern shows that a state is cleared as well as set: 504 goes from checked to
  // unchecked and 505 the other way.
  model.SetFormatTools(false, true, false);
  EXPECT_FALSE(Mirror().ActionOf(Tool("barFormat", "504"))->isChecked());
  EXPECT_TRUE(Mirror().ActionOf(Tool("mnuFormat", "505"))->isChecked());

  // A tool set through one band shows the same state wherever the command stands.
  model.setToolEnabled("barStandard", 203, false);
  EXPECT_FALSE(Mirror().ActionOf(Tool("barStandard", "203"))->isEnabled());
  EXPECT_FALSE(Mirror().ActionOf(Tool("mnuEdit", "203"))->isEnabled());
  // Starts at 0 so that a call that raises nothing fails the comparison with 5 instead of passing
  // unnoticed.
  int32_t missing = 0;
  try {
    model.setToolEnabled("barNone", 203, false);
  } catch (const automation::Error& e) {
    missing = e.Number();
  }
  EXPECT_EQ(missing, 5);

  // The status text, and the Control Selector's real combo.
  model.SetStatus("Saving...");
  auto* status = qobject_cast<QLabel*>(Mirror().WidgetOfTool(Tool("sb", "miStatus")));
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->text(), "Saving...");
  model.DecisionSelector()->AddItem("Age");
  auto* box = qobject_cast<QComboBox*>(Mirror().WidgetOfTool(Tool("barDecisionTree", "1060")));
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->count(), 1);
  EXPECT_EQ(box->itemText(0), "Age");

  // The hidden label measures: a longer text is wider.
  EXPECT_GT(model.TextWidth("Age"), 0);
  EXPECT_GT(model.TextWidth("Age of the applicant"), model.TextWidth("Age"));

  // The view root's own child views.
  EXPECT_EQ(model.Properties(), &view->Properties());
  EXPECT_EQ(model.DecisionTree(), &view->DecisionTree());
}

TEST_F(MainWindowQtTest, TheTimerDisablesTheSelectorToolsOfAnEmptyProjectInTheRealMenu) {
  // No selectors but two pictures: a tick must switch 902 and 903 off and leave 1305 on, which
  // shows that the two counts are judged separately.
  project->selectors = 0;
  project->pictures = 2;
  QAction* edit = Mirror().ActionOf(Tool("mnuProject", "902"));
  QAction* view1305 = Mirror().ActionOf(Tool("mnuProject", "1305"));
  ASSERT_NE(edit, nullptr);
  ASSERT_NE(view1305, nullptr);
  // The event loop has not run since the counts were set, so no tick has acted on them yet.
  EXPECT_TRUE(edit->isEnabled());
  // Two ticks of the real 500 ms timer.
  QTest::qWait(1100);
  EXPECT_FALSE(edit->isEnabled());
  EXPECT_FALSE(Mirror().ActionOf(Tool("mnuProject", "903"))->isEnabled());
  EXPECT_TRUE(view1305->isEnabled());
}

TEST_F(MainWindowQtTest, ClosingTheWindowAndCancellingTheSaveQuestionKeepsItOpenAndTheTimerRunning) {
  int asked = 0;
  // The return value decides the close: false keeps the window loaded, true lets it unload.
  view->MainWindow().ExitProgram = [&] {
    ++asked;
    return false;
  };
  window->close();  // the close box
  QApplication::processEvents();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(view->MainWindow().Loaded());
  EXPECT_TRUE(view->MainWindow().Timer1->Running());

  view->MainWindow().ExitProgram = [&] {
    ++asked;
    return true;
  };
  window->close();
  QApplication::processEvents();
  EXPECT_EQ(asked, 2);
  // The accepted close unloads the form, so the checks from here read the form's state and no
  // longer touch window.
  EXPECT_FALSE(view->MainWindow().Loaded());
  EXPECT_FALSE(view->MainWindow().Timer1->Running());
}

TEST_F(MainWindowQtTest, SwitchingWindowsBringsTheRunningWizardForwardUntilTheHookIsCleared) {
  app.action.running = true;
  auto other = std::make_shared<forms::Form>();
  other->setCaption("Action Wizard");
  other->setClientSize(3000, 2000);
  other->Move(15000, 0);
  // Drops the calls recorded during start-up, so the exact comparisons below see only what the
  // switch causes.
  rec.calls.clear();
  other->Show();  // the main window is deactivated
  QWidget* wizard = WidgetOf(*other);
  ASSERT_TRUE(QTest::qWaitForWindowActive(wizard));
  // The whole list is compared, so bringing the wizard forward twice for one switch would fail
  // too.
  EXPECT_EQ(rec.calls, std::vector<std::string>{"ShowWizard Action"});
  rec.calls.clear();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  EXPECT_EQ(rec.calls, std::vector<std::string>{"ShowWizard Action"});

  // Once the wizard's controller has cleared the hook, nothing comes forward.
  view->MainWindow().ClearGTMsgHook();
  rec.calls.clear();
  wizard->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(wizard));
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  EXPECT_EQ(rec.calls, std::vector<std::string>{});
  other->Unload();
}

}  // namespace
}  // namespace designer::viewtest
