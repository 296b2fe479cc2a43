// Both previews on real (offscreen) widgets, docked in their bands: the
// controls stand where the layout puts them, the status text is centred,
// and a click on a page button closes the page preview.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDockWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cmath>

#include "PreviewFakes.h"
#include "forms/qt/CommandBarsMirror.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/QtWindowSystem.h"
#include "forms/qt/testing/QtTest.h"
#include "inputcontrols/Radio.h"
#include "preview/CvCtlPreview.h"
#include "preview/CvPreview.h"
#include "preview/MPreviewUtil.h"
#include "resources/Bitmaps.h"

namespace designer::test {
namespace {

// Runs both previews on real widgets and measures them in the pixels of their pane. Each test
// fills the fake application, builds a view over the shell, raises the band through ShowWith, and
// then selects a decision and calls Update. Events are processed before anything is measured,
// since Qt applies layout and visibility changes partly through its event queue. The views are
// locals of the tests and so are gone before TearDown, while the shell outlives it.
class PreviewQtTest : public PreviewTest {
 protected:
  static void SetUpTestSuite() { forms_qt_testing::EnsureApplication(); }
  void SetUp() override { forms_qt::Install(); }
  void TearDown() override {
    // The order matters: the main window is unloaded while the Qt side is still installed, pending
    // events then run, and only after that is the Qt side removed.
    shell.main.Unload();
    QApplication::processEvents();
    forms_qt::Uninstall();
  }
  // Shows the main window with the band up.
  QWidget* ShowWith(const char* band) {
    shell.bars->Bands(band).setVisible(true);
    shell.main.Show();
    QWidget* window = forms_qt::WidgetOf(shell.main);
    // ASSERT_TRUE cannot be used in a function that returns a value, so a failure is recorded here
    // and the test goes on.
    EXPECT_TRUE(window && QTest::qWaitForWindowExposed(window));
    QApplication::processEvents();
    return window;
  }
  QDockWidget* Dock(const char* band) { return forms_qt::MirrorOfBars(*shell.bars)->DockOf(shell.bars->Bands(band)); }
  // The widget's rectangle in the pane window's pixels.
  static QRect In(QWidget* pane, const forms::Control& c) {
    // A control without a widget gives an empty rectangle, so the comparison fails with a message
    // instead of dereferencing null. Mapping to the pane makes nested controls comparable with the
    // layout's positions.
    QWidget* w = forms_qt::WidgetOf(c);
    return w ? QRect(w->mapTo(pane, QPoint(0, 0)), w->size()) : QRect();
  }
  FakeShell shell;
};

// Twips of the layout to the pane's pixels.
QRect Px(int left, int top, int width, int height) {
  // One pixel is 15 twips. Position and size are rounded separately, so 240 gives 16, 2829 gives
  // 189 (from 188.6) and 3952 gives 263 (from 263.47).
  const auto px = [](int twips) { return int(std::lround(twips / 15.0)); };
  return QRect(px(left), px(top), px(width), px(height));
}

TEST_F(PreviewQtTest, TheControlPreviewShowsThePageControlsOrACentredStatus) {
  auto drink = Typed(1, "Drink", ctlRadio, {"^Tea", "^Coffee"}, "Coffee");
  auto size = Typed(2, "Size", ctlList, {"^Small", "^Large"});
  drink->setGroup(Col({"Size"}));
  Add({drink, size});
  CvCtlPreview view(shell);
  ShowWith("barCtlPreview");
  QWidget* pane = forms_qt::WidgetOf(view.Pane());
  ASSERT_TRUE(pane);
  ASSERT_TRUE(Dock("barCtlPreview")->isAncestorOf(pane));

  app.decisions.setSelected(drink);
  view.Update();
  QApplication::processEvents();
  const QImage shot = forms_qt_testing::SaveGrab(pane, "control_preview.png");
  QWidget* host = forms_qt::WidgetOf(*view.Pane().ControlPort1);
  ASSERT_TRUE(host && host->isVisible());
  EXPECT_EQ(host->geometry(), QRect(QPoint(0, 0), pane->size())) << "the host fills the window";
  // The radio's buttons (their captions are rich labels beside them): the
  // second, "Coffee", is the default.
  auto radio = std::dynamic_pointer_cast<pagewell::Radio>(ControlOfDecision(*view.Pane().ControlPort1, 1));
  ASSERT_TRUE(radio);
  std::vector<QRadioButton*> shown;
  // Hidden buttons are also found as children, so only the visible ones are counted against the
  // two options.
  for (QRadioButton* b : host->findChildren<QRadioButton*>()) {
    if (b->isVisible()) shown.push_back(b);
  }
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(radio->Caption(1), "Coffee");
  EXPECT_TRUE(qobject_cast<QRadioButton*>(forms_qt::WidgetOf(radio->Button(1)))->isChecked());
  EXPECT_FALSE(forms_qt::WidgetOf(*view.Pane().lblStatus)->isVisible());
  EXPECT_FALSE(shot.isNull());

  // Clearing the selection swaps the two: the label appears and the host that was just showing
  // controls is hidden.
  app.decisions.setSelected(nullptr);
  view.Update();
  QApplication::processEvents();
  forms_qt_testing::SaveGrab(pane, "control_preview_status.png");
  QWidget* label = forms_qt::WidgetOf(*view.Pane().lblStatus);
  ASSERT_TRUE(label && label->isVisible());
  EXPECT_FALSE(host->isVisible());
  const QPoint centre = QRect(label->mapTo(pane, QPoint(0, 0)), label->size()).center();
  // Two pixels of tolerance absorb the rounding of twips and of halved odd sizes.
  EXPECT_NEAR(centre.x(), pane->width() / 2, 2);
  EXPECT_NEAR(centre.y(), pane->height() / 2, 2);
}

TEST_F(PreviewQtTest, ThePagePreviewStandsAsTheLayoutSaysAndNextClosesIt) {
  auto drink = Typed(1, "Drink", ctlList, {"^Tea", "^Coffee"});
  drink->setHeading("Choose a drink");
  drink->setPicture("Logo");
  // A positive help ID enables the Help button; without it the loop below, which expects every
  // button enabled, would fail on Help.
  drink->setRvqHelpID(3);
  auto milk = Typed(2, "Milk", ctlCheck);
  drink->setGroup(Col({"Milk"}));
  Add({drink, milk});
  FakePictures pictures;
  pictures.Store("Logo", resources::LoadResPicture(9998));
  CvPreview view(shell, pictures);
  ShowWith("barPreview");
  view.Show();
  app.decisions.setSelected(drink);
  view.Update();
  Dock("barPreview")->resize(8400, 5600);
  QApplication::processEvents();
  QWidget* pane = forms_qt::WidgetOf(view.Pane());
  ASSERT_TRUE(pane && pane->isVisible());
  forms_qt_testing::SaveGrab(pane, "page_preview.png");

  frmPreview& f = view.Pane();
  EXPECT_EQ(In(pane, *f.imgMain), Px(240, 240, 2325, 3952));
  EXPECT_EQ(In(pane, *f.Heading), Px(2880, 240, 4935, 1215));
  // The host starts 105 twips below the heading, which ends at 240 + 1215 = 1455.
  EXPECT_EQ(In(pane, *f.ControlPort), Px(2880, 1560, 4935, 2615));
  // The buttons share top, width and height and differ only in their left edge. Back ends at 4046
  // + 1092 = 5138, so Next follows after 50 twips, while the gaps before Back and after Next are
  // 125.
  const std::pair<forms::CommandButton*, std::pair<int, const char*>> buttons[] = {
      {f.cmdHelp.get(), {600, "Help"}},
      {f.cmdCancel.get(), {2829, "Cancel"}},
      {f.cmdBack.get(), {4046, "Back"}},
      {f.cmdNext.get(), {5188, "Next"}},
      {f.cmdFinish.get(), {6405, "Finish"}}};
  for (const auto& [button, where] : buttons) {
    auto* b = qobject_cast<QPushButton*>(forms_qt::WidgetOf(*button));
    ASSERT_TRUE(b) << where.second;
    EXPECT_EQ(b->text(), where.second);
    EXPECT_EQ(In(pane, *button), Px(where.first, 4575, 1092, 312)) << where.second;
    EXPECT_TRUE(b->isVisible() && b->isEnabled()) << where.second;
  }
  // The stored picture fills its frame; the list and the check box show on the host.
  ASSERT_NE(f.imgMain->Picture(), nullptr);
  EXPECT_EQ(f.imgMain->Picture()->WidthPixels(), 210);
  QWidget* host = forms_qt::WidgetOf(*f.ControlPort);
  int shownControls = 0;
  for (const auto& entry : *f.ControlPort->mcolCtlVisible)
    if (QWidget* w = forms_qt::WidgetOf(*automation::ObjectAs<forms::Control>(entry.item)); w && w->isVisible()) {
      EXPECT_TRUE(host->isAncestorOf(w));
      ++shownControls;
    }
  // One control for the selected decision and one for "Milk", which its group names.
  EXPECT_EQ(shownControls, 2);

  auto* next = qobject_cast<QPushButton*>(forms_qt::WidgetOf(*f.cmdNext));
  // A real mouse event is sent, so the path from the widget through the button's click to the
  // hidden band is covered, not just the handler.
  QTest::mouseClick(next, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_FALSE(view.Visible());
  EXPECT_FALSE(Dock("barPreview")->isVisible());
  EXPECT_EQ(shell.calls.back(), "HideToolBar barPreview");
}

// With no input control on the page, the host is hidden and the heading takes the full height of
// the picture, 3952 instead of 1215.
TEST_F(PreviewQtTest, AnInfoPageShowsItsHeaderOverTheWholeRightSideAndACloseButton) {
  auto end = Typed(1, "End", ctlDone);
  end->setHeading("All done. Thank you.");
  Add({end});
  FakePictures pictures;
  CvPreview view(shell, pictures);
  ShowWith("barPreview");
  view.Show();
  app.decisions.setSelected(end);
  view.Update();
  QApplication::processEvents();
  QWidget* pane = forms_qt::WidgetOf(view.Pane());
  ASSERT_TRUE(pane);
  forms_qt_testing::SaveGrab(pane, "page_preview_done.png");
  frmPreview& f = view.Pane();
  EXPECT_EQ(In(pane, *f.Heading), Px(2880, 240, 4935, 3952));
  EXPECT_FALSE(forms_qt::WidgetOf(*f.ControlPort)->isVisible());
  EXPECT_EQ(qobject_cast<QPushButton*>(forms_qt::WidgetOf(*f.cmdFinish))->text(), "Close");
  ASSERT_NE(f.imgMain->Picture(), nullptr);
  // These are the picture's own pixels, not those of its frame, which is only 155 by 263.
  EXPECT_EQ(f.imgMain->Picture()->WidthPixels(), 210) << "the built-in picture of a Done page";
  EXPECT_EQ(f.imgMain->Picture()->HeightPixels(), 324);
}

}  // namespace
}  // namespace designer::test
