// The page window made larger by the window system: the page's list grows
// with the page and shows more rows, back to its designed rows when the
// window shrinks again, also when the page came back with Back at the large
// size; the navigation buttons keep their height.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include <QAbstractItemView>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "forms/qt/Mirror.h"
#include "inputcontrols/ControlPort.h"
#include "inputcontrols/List.h"
#include "runtime/Model.h"
#include "runtime/View.h"
#include "runtime/tests/PageWindowFixture.h"

namespace runvale {
namespace {

using namespace runvale::apptesting;

class PageScaleQtTest : public PageWindowQtTest {
 protected:
  std::string Wizard() override { return PW_LAPTOP_WIZARD; }
  void ResizeByWindowSystem(int width, int height) {
    window()->windowHandle()->resize(width, height);
    QApplication::processEvents();
    ASSERT_EQ(window()->size(), QSize(width, height));
  }
  QWidget* HostWidget() { return forms_qt::WidgetOf(*form().ControlPort); }
  pagewell::List* PageList() {
    for (auto& object : std::dynamic_pointer_cast<View>(app->View())->VisibleControls())
      if (auto* list = dynamic_cast<pagewell::List*>(object.get())) return list;
    return nullptr;
  }
  // The list box of the page's list and the frame around it, as the window
  // shows them.
  QAbstractItemView* ListShown() {
    return PageList() ? qobject_cast<QAbstractItemView*>(forms_qt::WidgetOf(PageList()->ListBox())) : nullptr;
  }
  int FrameHeight() { return PageList() ? forms_qt::WidgetOf(PageList()->FrameBox())->height() : 0; }
  // The rows the list box shows whole.
  static int RowsShown(QAbstractItemView* view) {
    int rows = 0;
    for (int i = 0; i < view->model()->rowCount(); ++i)
      rows += view->viewport()->rect().contains(view->visualRect(view->model()->index(i, 0)));
    return rows;
  }
  QRect InWindow(QWidget* w) { return QRect(w->mapTo(window(), QPoint(0, 0)), w->size()); }
  QPushButton* Nav(int index) { return qobject_cast<QPushButton*>(forms_qt::WidgetOf(*form().cmdNav[size_t(index)])); }
  void Click(int index) {
    QTest::mouseClick(Nav(index), Qt::LeftButton);
    QApplication::processEvents();
  }
  // The list lies whole inside the page host, and the buttons keep their
  // designed height, in their order from left to right inside the window.
  void ExpectLaidOut(const char* when) {
    SCOPED_TRACE(when);
    QAbstractItemView* list = ListShown();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(InWindow(HostWidget()).contains(InWindow(list))) << "the list shows whole in the page";
    // Whole, not under the page's edge: the frame within the page's area,
    // the list box within the frame.
    QWidget* frame = forms_qt::WidgetOf(PageList()->FrameBox());
    QWidget* area = forms_qt::WidgetOf(dynamic_cast<pagewell::ControlPort&>(*form().ControlPort).Viewport());
    EXPECT_TRUE(InWindow(area).contains(InWindow(frame))) << "the list's frame lies in the page's area";
    EXPECT_TRUE(InWindow(frame).contains(InWindow(list))) << "the list box lies in its frame";
    int right = 0;
    for (int i = 0; i < 5; ++i) {
      QPushButton* b = Nav(i);
      EXPECT_EQ(b->height(), 21) << b->text().toStdString();
      EXPECT_GE(b->width(), 73) << b->text().toStdString();
      EXPECT_GT(InWindow(b).left(), right) << b->text().toStdString();
      right = InWindow(b).right();
    }
    EXPECT_LT(right, window()->width());
  }
};

TEST_F(PageScaleQtTest, ALargerWindowShowsMoreRowsOfTheListAndTheDesignedRowsWhenItShrinksAgain) {
  const QSize designed(539, 338);
  ASSERT_EQ(window()->size(), designed);
  QAbstractItemView* list = ListShown();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->model()->rowCount(), 10);
  EXPECT_EQ(RowsShown(list), 8) << "a list of six rows or more is 1620 twips high";
  const int designedHeight = FrameHeight();
  EXPECT_EQ(designedHeight, 128) << "1920 twips";
  ExpectLaidOut("as designed");

  // Twice as high: the list takes twice its height and shows every row.
  ResizeByWindowSystem(1078, 676);
  list = ListShown();
  EXPECT_NEAR(FrameHeight(), 2 * designedHeight, 2);
  EXPECT_EQ(RowsShown(list), 10);
  ExpectLaidOut("twice as large");

  // On to the number box and Back at that size: the list comes back as it was.
  Click(frmView::NavNext);
  ASSERT_EQ(app->Model()->CurrentDecision(), 2);
  Click(frmView::NavBack);
  ASSERT_EQ(app->Model()->CurrentDecision(), 1);
  list = ListShown();
  EXPECT_NEAR(FrameHeight(), 2 * designedHeight, 2);
  EXPECT_EQ(RowsShown(list), 10);
  ExpectLaidOut("back at twice the size");

  // Maximised and back, then the designed size: the designed rows again.
  window()->showMaximized();
  QApplication::processEvents();
  EXPECT_GT(FrameHeight(), designedHeight);
  ExpectLaidOut("maximised");
  window()->showNormal();
  QApplication::processEvents();
  ResizeByWindowSystem(designed.width(), designed.height());
  list = ListShown();
  EXPECT_EQ(FrameHeight(), designedHeight);
  EXPECT_EQ(RowsShown(list), 8);
  ExpectLaidOut("shrunk again");
}

}  // namespace
}  // namespace runvale
