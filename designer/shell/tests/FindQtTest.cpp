// The Find pane docked in the real main window, typed into and clicked.
#include <gtest/gtest.h>

#include <filesystem>

#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include "forms/qt/CommandBarsMirror.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/testing/QtTest.h"
#include "shell/CView.h"
#include "shell/FindAdapters.h"
#include "shell/tests/FindFakes.h"
#include "shell/tests/ViewFakes.h"

namespace designer {
namespace {

using forms_qt::WidgetOf;
using Strings = std::vector<std::string>;

class FindQtTest : public forms_qt_testing::QtTest, public viewtest::ViewHarness {
 protected:
  void SetUp() override {
    QtTest::SetUp();
    ViewFactories f = Factories();
    // Taken out before f.mainWindow is replaced: the new factory calls the old one by way of this
    // copy, and would call itself without it.
    auto make = f.mainWindow;
    f.mainWindow = [make] {
      auto main = make();
      main->setClientSize(900 * 15, 600 * 15);
      return main;
    };
    Make(f);
    view->Init();
    view->Show();
    SetApplication(&app);
    window = qobject_cast<QMainWindow*>(WidgetOf(view->MainWindow()));
    ASSERT_NE(window, nullptr);
    // Focus, keys and clicks need a window that is on screen. A failure here keeps the test body
    // from running, and TearDown still runs.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    for (int16_t n = 1; n <= 3; ++n) {
      auto d = std::make_shared<CmDecisionItem>();
      d->setIntID(n);
      d->setStrID("D" + std::to_string(n));
      // Decision 2 alone holds the text searched for, so a hit can be told by its number.
      d->setCaption(n == 2 ? "a cat" : "none");
      app.decisions.add(d);
    }
    edit = std::make_unique<CcEdit>(app.Services());
    bands = std::make_unique<ViewFindBands>(*view);
    FindServices s;
    s.bars = &view->ActiveBar();
    s.bands = bands.get();
    s.properties = &properties;
    s.canvas = &canvas;
    s.selectors = &selectors;
    s.store = &store;
    edit->setFindServices(s);
  }
  void TearDown() override {
    // The edit object goes first, since it was given the address of the view's command bars; the
    // view and its widgets go before the base class tears down.
    edit.reset();
    view.reset();
    QtTest::TearDown();
  }
  QMainWindow* window = nullptr;
  edittest::UndoApp app;
  edittest::FakeFindProperties properties{app.rec};
  edittest::FakeFindCanvas canvas{app.rec, app.decisions};
  edittest::FakeSelectorStore store;
  edittest::FakeFindSelectors selectors{app.rec, store};
  edittest::Messages messages;
  std::unique_ptr<ViewFindBands> bands;
  std::unique_ptr<CcEdit> edit;
};

TEST_F(FindQtTest, ThePaneDocksInTheMainWindowAndTypingAFindTextEnablesFindNext) {
  QDockWidget* dock = forms_qt::MirrorOfBars(view->ActiveBar())->DockOf(view->ActiveBar().Bands("barFind"));
  ASSERT_NE(dock, nullptr);
  EXPECT_FALSE(dock->isVisible());
  // Makes the canvas the active window, which is why the area below reads "Decision Tree".
  app.activeTag = 1;
  edit->Find();
  // Lets Qt carry out what the band's change has queued before the dock is looked at.
  QApplication::processEvents();
  EXPECT_TRUE(dock->isVisible());
  EXPECT_EQ(dock->windowTitle(), "Find");
  frmFind& pane = *edit->FindPane();
  // A cast gives null when the mirror made another kind of widget, which the assertion below
  // catches before a pointer is used.
  auto* find = qobject_cast<QLineEdit*>(WidgetOf(*pane.txtFind));
  auto* next = qobject_cast<QPushButton*>(WidgetOf(*pane.cmdFindNext));
  auto* area = qobject_cast<QComboBox*>(WidgetOf(*pane.cboArea));
  auto* direction = qobject_cast<QComboBox*>(WidgetOf(*pane.cboSearch));
  ASSERT_TRUE(find && next && area && direction);
  EXPECT_TRUE(dock->isAncestorOf(find));
  EXPECT_EQ(area->currentText(), "Decision Tree");
  EXPECT_EQ(direction->currentText(), "Forward");
  EXPECT_EQ(next->text(), "Find Next");
  EXPECT_FALSE(next->isEnabled());
  // The pane's timer puts the focus into the find box.
  ASSERT_TRUE(QTest::qWaitFor([&] { return find->hasFocus(); }));
  QTest::keyClicks(find, "cat");
  // The keys went to the Qt widget, and the control behind it must have taken the text over.
  EXPECT_EQ(pane.txtFind->Text(), "cat");
  EXPECT_TRUE(next->isEnabled());
  QTest::mouseClick(next, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_NE(std::find(app.rec.calls.begin(), app.rec.calls.end(), "SelectDecision 2"), app.rec.calls.end());
  EXPECT_TRUE(messages.shown.empty());
  // Clearing the box disables the button again.
  find->selectAll();
  QTest::keyClick(find, Qt::Key_Backspace);
  EXPECT_FALSE(next->isEnabled());

  // The band's height shows the whole pane, down to Match Case and Replace All.
  for (const forms::Control* c : {static_cast<forms::Control*>(pane.chkMatchCase.get()),
                                  static_cast<forms::Control*>(pane.cmdReplaceAll.get())}) {
    QWidget* w = WidgetOf(*c);
    ASSERT_NE(w, nullptr);
    // The lowest pixel row of a widget is its height minus 1, 19 for one 20 high; the point is
    // turned into the dock's coordinates and must lie within it.
    EXPECT_TRUE(dock->rect().contains(w->mapTo(dock, QPoint(0, w->height() - 1)))) << c->Name();
  }

  // Keeps a picture of the window in the test's temporary directory; its content is not compared.
  QImage shot = window->grab().toImage();
  auto file = std::filesystem::path(testing::TempDir()) / "designer_find_pane.png";
  ASSERT_TRUE(shot.save(QString::fromStdString(file.string()), "PNG"));

  // Cancel hides the pane.
  auto* cancel = qobject_cast<QPushButton*>(WidgetOf(*pane.cmdCancel));
  QTest::mouseClick(cancel, Qt::LeftButton);
  QApplication::processEvents();
  // Both sides are checked: the dock the user sees and the band it mirrors.
  EXPECT_FALSE(dock->isVisible());
  EXPECT_FALSE(view->ActiveBar().Bands("barFind").Visible());
}

}  // namespace
}  // namespace designer
