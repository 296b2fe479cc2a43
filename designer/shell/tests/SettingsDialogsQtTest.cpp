// The Options and Test Options dialogs shown modally on real windows and
// driven with the mouse and the keyboard.
#include <gtest/gtest.h>

#include <filesystem>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include "forms/qt/CommandBarsMirror.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/testing/QtTest.h"
#include "shell/frmOptions.h"
#include "shell/frmTestModeOptions.h"
#include "shell/tests/DialogFakes.h"

namespace designer::dialogtest {
namespace {

using forms_qt::WidgetOf;

// Red sits in the lowest byte and blue in the highest: Rgb(0, 248, 255) is 0 + 63488 + 16711680 =
// 16775168.
constexpr int32_t Rgb(int32_t r, int32_t g, int32_t b) { return r + 256 * g + 65536 * b; }

// Without a point the click lands 8 pixels from the left edge at half height, where a check box or
// option button has its indicator; the middle of a wide control may be empty. QPoint(0, 0) counts
// as null, so the corner itself cannot be asked for.
void Click(const forms::Control& c, QPoint at = {}) {
  QWidget* w = WidgetOf(c);
  ASSERT_NE(w, nullptr) << c.Name();
  QTest::mouseClick(w, Qt::LeftButton, {}, at.isNull() ? QPoint(8, w->height() / 2) : at);
  QApplication::processEvents();
}

// Writes a picture for viewing and fails only if it cannot be saved; nothing is compared.
void Save(QWidget* w, const char* name) {
  auto file = std::filesystem::path(testing::TempDir()) / name;
  ASSERT_TRUE(w->grab().save(QString::fromStdString(file.string()), "PNG"));
}

class SettingsDialogsQt : public forms_qt_testing::QtTest {
 protected:
  void SetUp() override {
    QtTest::SetUp();
    SetApplication(&app);
  }
  void TearDown() override {
    // The hooks capture local variables of their test by reference. A hook left in place would
    // touch dead variables the next time a form is shown modally.
    forms::SetModalHook({});
    SetApplication(nullptr);
    QtTest::TearDown();
  }
  Pieces pieces;
  App app;
};

TEST_F(SettingsDialogsQt, TheColourPopupOpensAtItsPointAndOnlyApplyPaintsTheCanvas) {
  int refreshes = 0;
  int shown = 0;
  // The hook plays the user while the form is shown modally, and runs once for each of the two
  // Show calls below. An ASSERT in it ends only the hook, so the test body goes on to its own
  // checks.
  forms::SetModalHook([&](forms::Form& form) {
    auto& f = dynamic_cast<frmOptions&>(form);
    QWidget* window = WidgetOf(f);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ++shown;
    // The first showing paints box 1 and cancels, the second paints box 4 and confirms.
    const int16_t box = shown == 1 ? 1 : 4;
    Click((*f.pcbColor)(box), {5, 5});
    QMenu* menu = forms_qt::MirrorOfBars(*f.ab)->MenuOf(f.ab->Bands("barColor"));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
    int32_t x = 0, y = 0;
    frmOptions::PopupPoint(*f.frameColors, (*f.pcbColor)(box), f, x, y);
    // PopupPoint answers in twips, while the menu's position is in pixels, hence the division by
    // 15.
    EXPECT_EQ(menu->pos(), QPoint(qRound(x / 15.0), qRound(y / 15.0)));
    ASSERT_EQ(menu->actions().size(), 16);
    EXPECT_EQ(menu->actions()[13]->text(), "Turquoise");
    if (shown == 1) {
      Save(window, "designer_options.png");
      Save(menu, "designer_options_colours.png");
      // The entry's rectangle is in the menu's own coordinates, so its centre can be clicked
      // directly on the menu.
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions()[13]).center());
      ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }));
      EXPECT_EQ(int32_t((*f.pcbColor)(1).BackColor()), Rgb(0, 248, 255));
      // On screen the box shows turquoise, and its neighbours keep theirs.
      const auto shows = [&](int16_t i) {
        // Reads the middle pixel of the painted widget, which catches a box whose BackColor
        // changed but which was not redrawn.
        QWidget* w = WidgetOf((*f.pcbColor)(i));
        return w->grab().toImage().pixelColor(w->width() / 2, w->height() / 2);
      };
      EXPECT_EQ(shows(1), QColor(0, 248, 255));
      EXPECT_EQ(shows(0), QColor(255, 255, 255));
      EXPECT_EQ(shows(2), QColor(0, 0, 0));
      // Only digits reach the number box.
      auto* spacing = qobject_cast<QLineEdit*>(WidgetOf(*f.txtGridSpacing));
      ASSERT_NE(spacing, nullptr);
      spacing->selectAll();
      // The old text is selected first, so the one accepted character replaces it and the box
      // holds exactly "7".
      QTest::keyClicks(spacing, "a-.7");
      EXPECT_EQ(f.txtGridSpacing->Text(), "7");
      Click(*f.cmdCancel);
    } else {
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions()[15]).center());
      ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }));
      Click(*f.chkToolTip);
      Click(*f.cmdOK);
    }
    EXPECT_FALSE(f.Loaded());
  });
  std::make_shared<frmOptions>(pieces.canvas, [&] { ++refreshes; })->Show(forms::vbModal);
  // After Cancel the canvas still has its blue, 0xFF0000 or Rgb(0, 0, 255), and its spacing of
  // 100, although the box was painted turquoise and 7 was typed.
  EXPECT_EQ(pieces.canvas.entity, 0xFF0000);
  EXPECT_EQ(pieces.canvas.spacing, 100);
  EXPECT_EQ(refreshes, 0);
  std::make_shared<frmOptions>(pieces.canvas, [&] { ++refreshes; })->Show(forms::vbModal);
  // Proves that the hook ran for both dialogs; if it had not been called, its checks would have
  // passed unnoticed.
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(pieces.canvas.grid, Rgb(255, 0, 255));
  EXPECT_FALSE(pieces.canvas.mblnToolTipPopup);
  EXPECT_EQ(refreshes, 1);
}

TEST_F(SettingsDialogsQt, TheTestOptionsDialogOpensOnTheTestModePageAndFollowsClicks) {
  for (auto [n, name] : {std::pair<int16_t, const char*>{1, "Start"}, {2, "Age"}}) {
    auto d = std::make_shared<CmDecisionItem>();
    d->setIntID(n);
    d->setStrID(name);
    app.decisions.add(d);
  }
  // Starting from the first decision is what makes the list come up disabled further down.
  pieces.test.StartFromFirst = true;
  bool cancelled = false;
  forms::CommandBars bars;
  auto& view = bars.AddBand("mnuView", forms::cbMenu);
  view.AddTool(350);
  view.AddTool(351);
  bool ran = false;
  forms::SetModalHook([&](forms::Form& form) {
    auto& f = dynamic_cast<frmTestModeOptions&>(form);
    QWidget* window = WidgetOf(f);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // Set only after the window is exposed, so the check behind Show also fails if the hook
    // stopped early.
    ran = true;
    EXPECT_EQ(window->windowTitle(), "Test Options");
    EXPECT_TRUE(WidgetOf(*f.lblTestModeDescription)->isVisible());
    Save(window, "designer_test_options.png");
    QWidget* tabs = WidgetOf(*f.TabStrip1);
    auto* bar = qobject_cast<QTabBar*>(tabs);
    // The tab strip's widget may be the tab bar itself or a container that holds one; both are
    // accepted.
    if (!bar && tabs) bar = tabs->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->count(), 3);
    EXPECT_EQ(bar->tabText(2), "Step Through Options");
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    QApplication::processEvents();
    EXPECT_EQ(f.FrontPage(), f.frameStep.get());
    // The step page lies over the description of the Test Mode page.
    QWidget* label = WidgetOf(*f.lblTestModeDescription);
    // childAt gives the topmost visible child at a point. The label's centre is converted to
    // window coordinates, and whatever lies there must be the step frame or something inside it.
    QWidget* top = window->childAt(label->mapTo(window, label->rect().center()));
    EXPECT_TRUE(top && (top == WidgetOf(*f.frameStep) || WidgetOf(*f.frameStep)->isAncestorOf(top)));
    auto* list = qobject_cast<QListWidget*>(WidgetOf(*f.lstDecision));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(list->isEnabled());
    // The step page's two frames stand side by side, both whole in the window.
    const auto shown = [&](forms::Control& c) {
      QWidget* w = WidgetOf(c);
      // The controls can have different parents, so their rectangles are compared in window
      // coordinates.
      return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
    };
    EXPECT_FALSE(shown(*f.frameStart).intersects(shown(*f.frameReference)));
    EXPECT_TRUE(window->rect().contains(shown(*f.frameStart)));
    EXPECT_TRUE(window->rect().contains(shown(*f.frameReference)));
    Click(*f.optStartDecision);
    EXPECT_TRUE(list->isEnabled());
    Save(window, "designer_test_options_step.png");
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    QApplication::processEvents();
    Click(*f.chkShowDValues);
    Click(*f.cmdOK);
    EXPECT_FALSE(f.Loaded());
  });
  std::make_shared<frmTestModeOptions>(pieces.test, cancelled, &bars)->Show(forms::vbModal);
  EXPECT_TRUE(ran);
  EXPECT_FALSE(cancelled);
  EXPECT_FALSE(pieces.test.StartFromFirst);
  // No decision is selected in the manager, so the list stood on its first entry, and OK stored
  // that name.
  EXPECT_EQ(pieces.test.StartDecision, "Start");
  EXPECT_TRUE(pieces.test.AutoShowDecisionValues);
  EXPECT_TRUE(bars.Bands("mnuView").Tools().Item("350").Checked());
}

}  // namespace
}  // namespace designer::dialogtest
