// Drag feedback of the grid drawing control on a real window: the rubber
// link that follows the pointer, the entity drag over a saved canvas with its
// links redrawn at each move, and the rotate press that clears the canvas to
// grid and axes; each grabbed from the screen.
#include <gtest/gtest.h>

#include <filesystem>

#include <QApplication>
#include <QImage>
#include <QTest>

#include "drawing/PlotboardControl.h"
#include "forms/Form.h"
#include "forms/PropertyBag.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/testing/QtTest.h"

namespace {

using PlotboardDragQtTest = forms_qt_testing::QtTest;
using plotboard::Plotboard;

const QRgb kBlack = qRgb(0, 0, 0), kBlue = qRgb(0, 0, 255);

using forms_qt_testing::SaveGrab;

// The pixel of a world point: the view -200..200 on 400 by 400 pixels.
QPoint Px(int x, int y) { return QPoint(200 + x, 200 - y); }

// Pixels of the rows [top, bottom) in which two grabs differ.
int Differing(const QImage& a, const QImage& b, int top, int bottom) {
  int n = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
  return n;
}

// Whether any pixel of the 5 by 5 square about p differs from colour.
bool Touched(const QImage& image, QPoint p, QRgb colour) {
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx)
      if (image.pixel(p.x() + dx, p.y() + dy) != colour) return true;
  return false;
}

// A shown 400 by 400 pixel control with the view -200..200 and no grid or
// axes unless asked, and two 50-unit squares A (left) and B (right) on the
// row y = centreY, A linked to B.
struct Shown {
  forms::Form form;
  std::shared_ptr<Plotboard> pb;
  plotboard::CDrwEntityPtr a, b;
  QWidget* w = nullptr;
  explicit Shown(bool grid, int32_t centreY = 0) {
    form.setClientSize(6600, 6600);
    pb = form.Add<Plotboard>("pbCanvas");
    forms::PropertyBag bag;
    pb->Load(bag);
    pb->setGridDraw(grid);
    pb->setAxisDraw(grid);
    pb->setGridX(50);
    pb->setGridY(50);
    pb->Move(150, 150, 6000, 6000);
    pb->setMinX(-200);
    pb->setMaxX(200);
    pb->setMinY(-200);
    pb->setMaxY(200);
    a = Square(-100, centreY);
    b = Square(100, centreY);
    a->AddLink(b);
    form.Show();
    QApplication::processEvents();
    pb->Refresh();
    QApplication::processEvents();
    w = forms_qt::WidgetOf(*pb);
  }
  ~Shown() {
    a->ReleaseLinks();
    b->ReleaseLinks();
  }
  // A polygon square of side 50 about (cx, cy).
  plotboard::CDrwEntityPtr Square(int32_t cx, int32_t cy) {
    auto e = pb->CreateNewEntity();
    e->setType_(plotboard::dePolygon);
    for (auto [x, y] : {std::pair{-25, -25}, {25, -25}, {25, 25}, {-25, 25}}) e->pts()->Add(cx + x, cy + y);
    EXPECT_TRUE(pb->AddEntity(0));
    return e;
  }
};

TEST_F(PlotboardDragQtTest, TheRubberLinkFollowsThePointerAndLeavesNothingBehind) {
  Shown s(false, 50);
  s.a->ReleaseLinks();
  s.pb->Refresh();
  std::vector<std::string> linked;
  s.pb->LinkComplete.connect([&](const plotboard::CDrwEntityPtr& from, const plotboard::CDrwEntityPtr& to) {
    linked.push_back(std::to_string(from->ID()) + ">" + std::to_string(to->ID()));
    from->AddLink(to);
  });
  s.pb->setEditMode(plotboard::emAddLink);
  const QImage before = SaveGrab(s.w, "plotboard_rubber_before.png");
  const QRgb background = before.pixel(Px(0, -100));

  // From A's centre (-100, 50) up to (0, 150): the line leaves A at its top
  // edge and runs through (-50, 100).
  QTest::mousePress(s.w, Qt::LeftButton, Qt::NoModifier, Px(-100, 50));
  QTest::mouseMove(s.w, Px(0, 150));
  const QImage up = SaveGrab(s.w, "plotboard_rubber_up.png");
  EXPECT_TRUE(Touched(up, Px(-50, 100), background));
  EXPECT_EQ(Differing(up, before, Px(0, 50).y() + 1, 400), 0) << "nothing below A's centre";

  // Down to (0, -150): the first link goes without a trace, the new one runs
  // through (-50, -50).
  QTest::mouseMove(s.w, Px(0, -150));
  const QImage down = SaveGrab(s.w, "plotboard_rubber_down.png");
  EXPECT_EQ(Differing(down, before, 0, Px(0, 75).y()), 0) << "the first rubber link is gone";
  EXPECT_TRUE(Touched(down, Px(-50, -50), background));

  QTest::mouseRelease(s.w, Qt::LeftButton, Qt::NoModifier, Px(100, 50));
  QApplication::processEvents();
  EXPECT_EQ(linked, std::vector<std::string>({"1>2"}));
  const QImage after = SaveGrab(s.w, "plotboard_rubber_linked.png");
  EXPECT_EQ(after.pixel(Px(0, 50)), kBlack) << "the link the host made";
  EXPECT_FALSE(Touched(after, Px(-50, -50), background)) << "no rubber link after the release";
}

TEST_F(PlotboardDragQtTest, AnEntityDragShowsItsGhostAndItsLinkOnlyWhereItIsNow) {
  Shown s(false);
  std::vector<std::string> moved;
  s.pb->MoveEntityEvent.connect(
      [&](const plotboard::CDrwEntityPtr& e, const plotboard::CPtPtr&) { moved.push_back(std::to_string(e->ID())); });
  const QImage before = SaveGrab(s.w, "plotboard_drag_before.png");
  const QRgb background = before.pixel(Px(0, 150));
  ASSERT_EQ(before.pixel(Px(-100, 0)), kBlue);
  ASSERT_EQ(before.pixel(Px(0, 0)), kBlack) << "the link from A to B";
  s.pb->setEditMode(plotboard::emMoveEntity);

  // A is pressed and dragged up by 100, then by 150.
  QTest::mousePress(s.w, Qt::LeftButton, Qt::NoModifier, Px(-100, 0));
  const QImage pressed = SaveGrab(s.w, "plotboard_drag_pressed.png");
  EXPECT_EQ(pressed.pixel(Px(-100, 0)), background) << "A leaves the canvas";
  EXPECT_EQ(pressed.pixel(Px(0, 0)), background) << "and so does its link";
  EXPECT_EQ(pressed.pixel(Px(100, 0)), kBlue) << "B stays";

  QTest::mouseMove(s.w, Px(-100, 100));
  const QImage first = SaveGrab(s.w, "plotboard_drag_first.png");
  EXPECT_NE(first.pixel(Px(-100, 100)), background) << "the ghost";
  EXPECT_NE(first.pixel(Px(-100, 100)), kBlue);
  EXPECT_EQ(first.pixel(Px(0, 50)), kBlack) << "the link from (-100, 100) to (100, 0)";

  QTest::mouseMove(s.w, Px(-100, 150));
  const QImage second = SaveGrab(s.w, "plotboard_drag_second.png");
  EXPECT_EQ(second.pixel(Px(-100, 100) + QPoint(0, 10)), background) << "the first ghost is gone";
  EXPECT_FALSE(Touched(second, Px(0, 50), background)) << "the first move's link is gone";
  EXPECT_EQ(second.pixel(Px(0, 75)), kBlack) << "the link from (-100, 150) to (100, 0)";
  EXPECT_NE(second.pixel(Px(-100, 150)), background);

  QTest::mouseRelease(s.w, Qt::LeftButton, Qt::NoModifier, Px(-100, 150));
  QApplication::processEvents();
  EXPECT_EQ(moved, std::vector<std::string>({"1"}));
  const QImage after = SaveGrab(s.w, "plotboard_drag_after.png");
  EXPECT_EQ(after.pixel(Px(-100, 150)), kBlue);
  EXPECT_EQ(after.pixel(Px(-100, 0)), background);
  EXPECT_EQ(after.pixel(Px(0, 75)), kBlack);
}

TEST_F(PlotboardDragQtTest, TheRotatePressClearsTheCanvasToGridAndAxesUnderTheGhosts) {
  Shown s(true, 75);
  const QImage before = SaveGrab(s.w, "plotboard_rotate_before.png");
  // (-60, 75) lies inside A off the grid lines; (0, 75) on the link and the
  // y axis; (25, 75) on the link between grid lines.
  const QRgb background = before.pixel(Px(25, 125)), fill = before.pixel(Px(-110, 65));
  ASSERT_EQ(fill, kBlue);
  ASSERT_EQ(before.pixel(Px(25, 75)), kBlack);
  s.pb->setEditMode(plotboard::emSetPivotPt);
  QTest::mouseClick(s.w, Qt::LeftButton, Qt::NoModifier, Px(0, 0));
  QApplication::processEvents();
  ASSERT_EQ(s.pb->EditMode(), plotboard::emRotateAll);

  QTest::mousePress(s.w, Qt::LeftButton, Qt::NoModifier, Px(0, 150));
  const QImage pressed = SaveGrab(s.w, "plotboard_rotate_pressed.png");
  EXPECT_EQ(pressed.pixel(Px(25, 75)), background) << "the link is cleared away";
  EXPECT_EQ(pressed.pixel(Px(0, 125)), before.pixel(Px(0, 125))) << "the y axis is drawn again";
  // The ghost of A is drawn with the NOT-XOR pen over the cleared canvas.
  const QRgb ghost = (~(fill ^ background) & 0xFFFFFF) | 0xFF000000;
  EXPECT_EQ(pressed.pixel(Px(-110, 65)), ghost);
  QTest::mouseRelease(s.w, Qt::LeftButton, Qt::NoModifier, Px(0, 150));
  QApplication::processEvents();
}

}  // namespace
