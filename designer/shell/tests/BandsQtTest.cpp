/*
 * Drives the real Qt widgets behind the shell's command bars and checks that what the user sees
 * agrees with the view's own bands. Each test builds a ShownBands, which makes the view, hands it
 * faked services, loads texts and icons and waits until the window is exposed. The test then looks
 * up the QAction, QMenu or QToolBar that the mirror holds for a tool or band. Where a menu is
 * opened, the fakes are set first, because the rules read them as the menu opens.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

#include "forms/CommandBars.h"
#include "forms/MDIForm.h"
#include "forms/qt/CommandBarsMirror.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/testing/QtTest.h"
#include "shell/CView.h"
#include "shell/frmQTD.h"
#include "shell/tests/BandFakes.h"

namespace designer::bandtest {
namespace {

using forms_qt::MirrorOfBars;
using forms_qt::WidgetOf;

using BandsQtTest = forms_qt_testing::QtTest;

// The main window with the design bands and their texts, shown.
struct ShownBands {
  std::unique_ptr<CView> view;
  FakeBands fake;
  QMainWindow* window = nullptr;
  ShownBands() {
    ViewFactories factories;
    factories.mainWindow = [] {
      auto main = std::make_shared<frmQTD>();
      // Twips at 15 to the pixel: a client area of 900 by 560 pixels.
      main->setClientSize(900 * 15, 560 * 15);
      return main;
    };
    view = std::make_unique<CView>(factories);
    view->setBandServices(fake.Services());
    // Texts and icons are loaded before the window is first shown, and the widget is looked up
    // only after Show.
    view->LoadResources();
    view->Show();
    window = qobject_cast<QMainWindow*>(WidgetOf(view->MainWindow()));
    // EXPECT and not ASSERT, because the ASSERT macros return from the function and cannot be used
    // in a constructor.
    EXPECT_NE(window, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
  }
  forms_qt::CommandBarsMirror& Mirror() const { return *MirrorOfBars(view->ActiveBar()); }
  forms::Tool& Tool(const char* band, const char* key) const { return view->ActiveBar().Bands(band).Tools().Item(key); }
};

TEST_F(BandsQtTest, TheStandardToolbarShowsTheToolsIconsAndTexts) {
  ShownBands s;
  QApplication::processEvents();
  EXPECT_EQ(s.window->windowTitle(), "Pathwise Designer");
  QToolBar* standard = s.Mirror().ToolBarOf(s.view->ActiveBar().Bands("barStandard"));
  ASSERT_NE(standard, nullptr);
  EXPECT_TRUE(standard->isVisible());
  QAction* news = s.Mirror().ActionOf(s.Tool("barStandard", "101"));
  ASSERT_NE(news, nullptr);
  EXPECT_EQ(news->text(), "&New...");
  EXPECT_FALSE(news->icon().isNull());
  // The real decoder reads the PNG: the icon's middle is drawn, its corner not.
  const QImage icon = news->icon().pixmap(16, 16).toImage();
  EXPECT_EQ(icon.pixelColor(0, 0).alpha(), 0);
  EXPECT_EQ(icon.pixelColor(8, 8).alpha(), 255);

  // Only the saving is checked; the picture's content is compared with nothing.
  QImage shot = s.window->grab().toImage();
  auto file = std::filesystem::path(testing::TempDir()) / "designer_bands.png";
  ASSERT_TRUE(shot.save(QString::fromStdString(file.string()), "PNG"));
}

TEST_F(BandsQtTest, OpeningTheEditMenuSetsItsToolsBeforeItShows) {
  ShownBands s;
  s.fake.open = true;
  s.fake.undo = 0;
  s.fake.redo = 1;
  // Left enabled by an earlier command: the menu's rule must switch it off.
  s.Tool("mnuEdit", "201").setEnabled(true);
  QApplication::processEvents();
  QMenuBar* bar = s.window->menuBar();
  ASSERT_NE(bar, nullptr);
  QAction* edit = nullptr;
  for (QAction* a : bar->actions())
    if (a->text() == "&Edit") edit = a;
  ASSERT_NE(edit, nullptr);
  // A real click on the menu bar, so that the rule runs by the path a user takes: undo 0 must grey
  // Undo, redo 1 must leave Redo usable.
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(edit).center());
  QApplication::processEvents();
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->isVisible());
  QAction* undo = s.Mirror().ActionOf(s.Tool("mnuEdit", "201"));
  QAction* redo = s.Mirror().ActionOf(s.Tool("mnuEdit", "202"));
  ASSERT_NE(undo, nullptr);
  ASSERT_NE(redo, nullptr);
  EXPECT_TRUE(menu->actions().contains(undo));
  // The menu shows the caption and, beside it, the desktop's key of the command.
  EXPECT_EQ(undo->text(), "&Undo\t" + QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText));
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_TRUE(redo->isEnabled());
  // The tool itself is switched off, not just the action drawn for it.
  EXPECT_FALSE(s.Tool("mnuEdit", "201").Enabled());
  QTest::keyClick(menu, Qt::Key_Escape);
  QApplication::processEvents();
}

TEST_F(BandsQtTest, TheCanvasPopupWithoutASelectionShowsTheWizardsDisabledAndMarksThePopup) {
  ShownBands s;
  s.fake.open = true;
  s.fake.spell = true;
  QApplication::processEvents();
  // PopupMenu returns with the menu still open; otherwise the checks below would find no active
  // popup.
  s.view->ActiveBar().PopupMenu("mnuDTEntityPopup", 3000, 3000);
  QApplication::processEvents();
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu, s.Mirror().MenuOf(s.view->ActiveBar().Bands("mnuDTEntityPopup")));
  EXPECT_TRUE(s.fake.popup);
  // The fake reports nothing selected, so these stay off although the document is open and spell
  // checking is on.
  for (const char* key : {"1400", "1401", "214"}) {
    QAction* a = s.Mirror().ActionOf(s.Tool("mnuDTEntityPopup", key));
    ASSERT_NE(a, nullptr) << key;
    EXPECT_FALSE(a->isEnabled()) << key;
  }
  EXPECT_EQ(s.Mirror().ActionOf(s.Tool("mnuDTEntityPopup", "1400"))->text(), "Action Wizard...");
  EXPECT_TRUE(s.Mirror().ActionOf(s.Tool("mnuDTEntityPopup", "203"))->isEnabled());
  // Closed, the popup band is no longer visible: the main window's timer
  // clears the flag from there.
  QTest::keyClick(menu, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_FALSE(s.view->ActiveBar().Bands("mnuDTEntityPopup").Visible());
}

}  // namespace
}  // namespace designer::bandtest
