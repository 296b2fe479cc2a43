// The page window as a person sizes it: the window manager may make it
// larger and maximise it, never smaller than it was designed; each size it
// gives scales the window's controls, and the page host lays its page out
// again for its new size.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "forms/qt/Mirror.h"
#include "forms/qt/testing/QtTest.h"
#include "inputcontrols/ControlPort.h"
#include "runtime/Controller.h"
#include "runtime/Model.h"
#include "runtime/View.h"
#include "runtime/tests/AppSupport.h"
#include "runtime/tests/PageWindowFixture.h"

namespace runvale {
namespace {

using namespace runvale::apptesting;

class PageWindowSizeQtTest : public PageWindowQtTest {
 protected:
  std::string Wizard() override { return PW_TALL_WIZARD; }
  pagewell::ControlPort& host() { return dynamic_cast<pagewell::ControlPort&>(*form().ControlPort); }
  // The window manager gives the window a new size.
  void ResizeByWindowSystem(int width, int height) {
    window()->windowHandle()->resize(width, height);
    QApplication::processEvents();
  }
  // Where a control shows in the window, and where the model put it.
  QRect Shown(const forms::Control& c) {
    QWidget* w = forms_qt::WidgetOf(c);
    return w ? QRect(w->mapTo(window(), QPoint(0, 0)), w->size()) : QRect();
  }
  static QRect Placed(const forms::Control& c) {
    auto px = [](float twips) { return int(std::lround(twips / 15)); };
    QPoint at(px(c.Left()), px(c.Top()));
    for (const forms::Control* p = c.Container(); p && !dynamic_cast<const forms::Form*>(p); p = p->Container())
      at += QPoint(px(p->Left()), px(p->Top()));
    return QRect(at, QSize(px(c.Width()), px(c.Height())));
  }

  // The window, its page host and the page agree with the model's layout
  // for a client area of this size in pixels.
  void ExpectLaidOutFor(QSize client) {
    const float fx = float(client.width()) * 15 / frmView::kDesignWidth;
    const float fy = float(client.height()) * 15 / frmView::kDesignHeight;
    EXPECT_EQ(window()->size(), client);
    EXPECT_EQ(form().ScaleWidth(), client.width() * 15);
    EXPECT_EQ(form().ScaleHeight(), client.height() * 15);
    // The controls scale with the window from their designed places.
    EXPECT_NEAR(host().Left(), 2880 * fx, 1);
    EXPECT_NEAR(host().Width(), 4935 * fx, 1);
    EXPECT_NEAR(host().Height(), 2535 * fy, 1);
    auto& next = *form().cmdNav[frmView::NavNext];
    EXPECT_NEAR(next.Left(), 5188 * fx, 1);
    EXPECT_EQ(Shown(next), Placed(next));
    // The page's scroll bar stands at the host's right edge, over its
    // height, and shows while the page is taller than the host.
    const forms::VScrollBar& bar = host().ScrollBar();
    EXPECT_EQ(bar.Left(), host().Width() - bar.Width() - 50);
    EXPECT_EQ(bar.Height(), host().Height() - 50);
    EXPECT_EQ(bar.Visible(), host().ScrollArea().Height() > host().Height());
    if (bar.Visible()) {
      EXPECT_EQ(bar.LargeChange(), std::lround(host().Height()));
      EXPECT_EQ(Shown(bar), Placed(bar));
    } else {
      EXPECT_EQ(host().ScrollArea().Top(), 0) << "a page that fits shows from its top";
    }
    // Every control of the page shows where the host's layout put it, in
    // the column the host's width gives.
    for (auto& object : std::dynamic_pointer_cast<View>(app->View())->VisibleControls()) {
      auto& c = dynamic_cast<forms::Control&>(*object);
      EXPECT_EQ(Shown(c), Placed(c)) << c.Name();
      EXPECT_LE(c.Left() + c.Width(), host().Width() - bar.Width()) << c.Name();
    }
  }
};

TEST_F(PageWindowSizeQtTest, ThePersonSizesTheWindowDownToItsDesignedSizeAndThePageFollows) {
  const QSize designed(539, 338);
  ASSERT_EQ(window()->size(), designed);
  EXPECT_EQ(window()->minimumSize(), designed);
  EXPECT_GT(window()->maximumWidth(), 2000) << "the window is not fixed at its size";
  EXPECT_GT(window()->maximumHeight(), 2000);
  ExpectLaidOutFor(designed);
  const float columnBefore =
      dynamic_cast<forms::Control&>(*std::dynamic_pointer_cast<View>(app->View())->VisibleControls().front()).Width();

  ASSERT_TRUE(host().ScrollBar().Visible()) << "the page is taller than the window as designed";

  ResizeByWindowSystem(700, 400);
  ExpectLaidOutFor(QSize(700, 400));
  EXPECT_EQ(form().Line1[0]->X2(), form().Width() - 360) << "the separator spans the window";
  EXPECT_EQ(form().Line1[1]->X2(), form().Width() - 360);
  auto& first = dynamic_cast<forms::Control&>(*std::dynamic_pointer_cast<View>(app->View())->VisibleControls().front());
  EXPECT_GT(first.Width(), columnBefore) << "the column widened with the host";

  // Scrolled down a notch, then maximised: the page fits and shows whole.
  forms_qt_testing::WheelAt(window(), Shown(host()).center(), 1);
  ASSERT_GT(host().ScrollBar().Value(), 0);
  window()->showMaximized();
  QApplication::processEvents();
  EXPECT_EQ(form().WindowState(), forms::vbMaximized);
  EXPECT_GT(window()->width(), 700);
  ExpectLaidOutFor(window()->size());

  window()->showNormal();
  QApplication::processEvents();
  EXPECT_EQ(form().WindowState(), forms::vbNormal);
  ExpectLaidOutFor(QSize(700, 400));

  // Smaller than designed the window does not go.
  ResizeByWindowSystem(300, 200);
  ExpectLaidOutFor(designed);

  // Next, clicked where the window shows it, goes on past the included decisions.
  QTest::mouseClick(forms_qt::WidgetOf(*form().cmdNav[frmView::NavNext]), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(app->Model()->CurrentDecision(), 13);
}

}  // namespace
}  // namespace runvale
