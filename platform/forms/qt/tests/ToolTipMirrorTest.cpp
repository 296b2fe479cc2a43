/*
 * Drives tooltips with simulated mouse events and timed waits, and compares what ToolTipWindow
 * reports with the popup widget on screen. FormWithTool puts one tool in a shown form and logs the
 * Showing and Hiding events; the tests move the pointer, wait past the initial delay and look at
 * the popup through the current tracker. The waits carry the meaning, as they are chosen against
 * the delay and the 200 ms opening. The window must be exposed and the mouse button released
 * before the first move, or no tip can be expected.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QPropertyAnimation>
#include <QTest>

#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/MDIForm.h"
#include "forms/ToolTipWindow.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/ToolTipPopup.h"
#include "forms/qt/testing/QtTest.h"

using namespace forms;
using forms_qt::WidgetOf;

namespace {

using ToolTipMirrorTest = forms_qt_testing::QtTest;

// A shown form with a button that is a tool and a label that is none.
struct FormWithTool {
  Form form;
  std::shared_ptr<CommandButton> button = form.Add<CommandButton>("cmdAdd");
  std::shared_ptr<Label> label = form.Add<Label>("lblNone");
  ToolTipWindow window;
  std::vector<std::string> log;
  FormWithTool(int16_t showMode, bool balloon) {
    form.setClientSize(6000, 3000);
    button->Move(300, 300, 1800, 450);
    button->setCaption("Add");
    label->Move(3000, 300, 1800, 450);
    label->setCaption("No tip here");
    form.Show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(form)));
    // Tips follow the mouse with no button held, whatever an earlier test left pressed.
    QTest::mouseRelease(WidgetOf(form), Qt::LeftButton, {}, QPoint(1, 1));
    window.SetDelayTime(TTDT_INITIAL, 300);
    ToolTipTool t;
    // The key names the form and then the control's own window, which idIsWindow declares; the
    // tool's area is then the button itself and no rectangle is needed.
    t.key = {form.hWnd(), button->hWnd()};
    t.idIsWindow = true;
    t.text = "Adds a control to the decision tree";
    t.title = "Add Control";
    t.icon = TTI_INFO;
    t.showMode = showMode;
    t.balloon = balloon;
    t.margin = 2;
    EXPECT_TRUE(window.AddTool(t));
    // The handlers keep this object's address, so it must not be copied or moved after
    // construction.
    window.Showing.connect([this](const ToolKey&) { log.push_back("Showing"); });
    window.Hiding.connect([this](const ToolKey&) { log.push_back("Hiding"); });
  }
  QWidget* popup() const { return forms_qt::CurrentToolTipTracker()->Popup(); }
  // There may be no popup yet, which counts as not shown.
  bool shown() const { return popup() && popup()->isVisible(); }
};

}  // namespace

TEST_F(ToolTipMirrorTest, ATipShowsOverAControlAfterItsInitialDelayAndOpensFromItsCentre) {
  FormWithTool f(AW_CENTER, false);
  QWidget* button = WidgetOf(*f.button);
  QTest::mouseMove(WidgetOf(*f.label), QPoint(5, 5));
  QTest::mouseMove(button, QPoint(20, 10));
  // 150 ms is half of the 300 ms delay; the next wait brings it to 400, about 100 ms into the 200
  // ms opening, so the animation can still be examined.
  QTest::qWait(150);
  EXPECT_FALSE(f.shown()) << "not before the initial delay";
  EXPECT_FALSE(f.window.Shown());
  QTest::qWait(250);
  ASSERT_TRUE(f.shown()) << "after the initial delay";
  ASSERT_TRUE(f.window.Shown());
  EXPECT_EQ(f.log, (std::vector<std::string>{"Showing"}));
  const ShownTip tip = *f.window.Shown();
  QPropertyAnimation* opening = forms_qt::CurrentToolTipTracker()->Opening();
  ASSERT_NE(opening, nullptr) << "a rectangular tip with show mode 16 animates";
  EXPECT_EQ(opening->duration(), 200);
  // The popup is still growing, so its final place comes from the animation's end value.
  const QRect full = opening->endValue().toRect();
  EXPECT_EQ(full.size(), QSize(tip.size.cx, tip.size.cy));
  EXPECT_EQ(opening->startValue().toRect().topLeft(), full.topLeft() + QPoint(full.width() / 2, full.height() / 2))
      << "it opens from its centre";
  EXPECT_EQ(opening->startValue().toRect().size(), QSize(0, 0));
  // Below the pointer.
  const QPoint pointer = button->mapToGlobal(QPoint(20, 10));
  EXPECT_EQ(full.topLeft(), pointer + QPoint(0, 20));
  QTest::qWait(300);
  EXPECT_EQ(f.popup()->geometry(), full) << "open after 200 ms";
  QImage shot = f.popup()->grab().toImage();
  // The mask drops the alpha byte, so only red, green and blue are compared.
  EXPECT_EQ(shot.pixelColor(full.width() / 2, full.height() - 2).rgb() & 0xFFFFFF,
            QColor(0xFF, 0xFF, 0xE1).rgb() & 0xFFFFFF)
      << "the system's tooltip background";
  auto file = std::filesystem::path(testing::TempDir()) / "forms_tooltip.png";
  EXPECT_TRUE(shot.save(QString::fromStdString(file.string())));
  // Off the tool, the tip hides.
  QTest::mouseMove(WidgetOf(*f.label), QPoint(5, 5));
  QApplication::processEvents();
  EXPECT_FALSE(f.shown());
  EXPECT_EQ(f.log, (std::vector<std::string>{"Showing", "Hiding"}));
}

TEST_F(ToolTipMirrorTest, ABalloonOpensAtOnceAndAClickHidesIt) {
  FormWithTool f(AW_CENTER, true);
  QWidget* button = WidgetOf(*f.button);
  QTest::mouseMove(button, QPoint(20, 10));
  // The wait covers the 300 ms initial delay set for the balloon too; it is the opening that takes
  // no time, and the popup has its full size right away.
  QTest::qWait(450);
  ASSERT_TRUE(f.shown());
  EXPECT_EQ(forms_qt::CurrentToolTipTracker()->Opening(), nullptr) << "a balloon never animates";
  EXPECT_EQ(f.popup()->size(), QSize(f.window.Shown()->size.cx, f.window.Shown()->size.cy));
  auto file = std::filesystem::path(testing::TempDir()) / "forms_balloon.png";
  EXPECT_TRUE(f.popup()->grab().save(QString::fromStdString(file.string())));
  // The press alone hides the tip; the release only leaves the button up for the moves that
  // follow.
  QTest::mousePress(button, Qt::LeftButton, {}, QPoint(20, 10));
  EXPECT_FALSE(f.shown());
  QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(20, 10));

  // A rectangle of the form is a tool too: the tip shows over it only.
  ToolTipTool area;
  // An id of -1 is no window, so the rectangle in the form's coordinates bounds the tool. The
  // point 200, 120 is level with it but past its right side; 60, 120 is inside.
  area.key = {f.form.hWnd(), -1};
  area.rect = {20, 100, 120, 150};
  area.text = "Empty area";
  ASSERT_TRUE(f.window.AddTool(area));
  QWidget* form = WidgetOf(f.form);
  QTest::mouseMove(form, QPoint(300, 180));
  QTest::mouseMove(form, QPoint(200, 120));
  QTest::qWait(450);
  EXPECT_FALSE(f.shown()) << "outside the rectangle";
  QTest::mouseMove(form, QPoint(60, 120));
  QTest::qWait(450);
  ASSERT_TRUE(f.shown());
  EXPECT_EQ(f.window.Shown()->key, area.key);
}

TEST_F(ToolTipMirrorTest, ATipShowsOverAControlInAChildWindowOfTheMainWindow) {
  MDIForm main;
  main.setClientSize(9000, 6000);
  Form child;
  child.setClientSize(4500, 3000);
  auto button = child.Add<CommandButton>("cmdAdd");
  button->Move(300, 300, 1800, 450);
  main.AddChild(child);
  child.Show();
  QWidget* window = forms_qt::MainWindowOf(main);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(1, 1));
  ToolTipWindow tips;
  tips.SetDelayTime(TTDT_INITIAL, 100);
  ToolTipTool t;
  // The tool belongs to the child form, so the key has the child's handle and not the main
  // window's.
  t.key = {child.hWnd(), button->hWnd()};
  t.idIsWindow = true;
  t.text = "Add";
  ASSERT_TRUE(tips.AddTool(t));
  // Over the empty part of the area: the main window and its area are no tools.
  QWidget* empty = forms_qt::MdiAreaOf(main)->viewport();
  QTest::mouseMove(empty, QPoint(empty->width() - 10, empty->height() - 10));
  QTest::qWait(200);
  EXPECT_FALSE(tips.Shown());
  QTest::mouseMove(WidgetOf(*button), QPoint(10, 10));
  QTest::qWait(200);
  ASSERT_TRUE(tips.Shown());
  EXPECT_EQ(tips.Shown()->key, t.key);
}
