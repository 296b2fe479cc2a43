// The grid drawing control's mouse tools on a real window: a drag draws a
// rectangle that the host adds, a pan drag moves the view, a click in the
// delete tool removes the entity; each grabbed from the screen.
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

using PlotboardMouseQtTest = forms_qt_testing::QtTest;
using plotboard::Plotboard;

using forms_qt_testing::SaveGrab;

void Drag(QWidget* w, QPoint from, QPoint to) {
  QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, from);
  QTest::mouseMove(w, (from + to) / 2);
  QTest::mouseMove(w, to);
  QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, to);
  QApplication::processEvents();
}

TEST_F(PlotboardMouseQtTest, ADragDrawsARectangleAPanMovesItAndADeleteClickRemovesIt) {
  forms::Form form;
  form.setClientSize(6600, 6600);
  auto pb = form.Add<Plotboard>("pbCanvas");
  forms::PropertyBag bag;
  pb->Load(bag);
  pb->Move(150, 150, 6000, 6000);  // 400 by 400 pixels
  pb->setMinX(-200);
  pb->setMaxX(200);
  pb->setMinY(-200);
  pb->setMaxY(200);
  pb->setGridX(50);
  pb->setGridY(50);
  std::vector<std::string> events;
  pb->DrawComplete.connect([&] {
    events.push_back("DrawComplete");
    pb->AddEntity(0);
    pb->Refresh();
  });
  pb->PanEvent.connect([&] { events.push_back("Pan"); });
  pb->DeleteEntities.connect([&](const plotboard::CDrwEntitiesPtr&, bool&) { events.push_back("DeleteEntities"); });
  form.Show();
  QApplication::processEvents();
  pb->Refresh();
  QApplication::processEvents();
  QWidget* w = forms_qt::WidgetOf(*pb);
  ASSERT_TRUE(w);
  const QRgb blue = qRgb(0, 0, 255);
  EXPECT_NE(SaveGrab(w, "plotboard_mouse_empty.png").pixel(300, 100), blue);

  // Pixels (250, 150) to (350, 50) are the world points (50, 50) to (150, 150).
  pb->setEditMode(plotboard::emRectangle);
  Drag(w, QPoint(250, 150), QPoint(350, 50));
  ASSERT_EQ(pb->Entities()->Count(), 1);
  auto e = pb->Entities()->At(1);
  EXPECT_EQ(e->pts()->PointAt(1).x(), 50);
  EXPECT_EQ(e->pts()->PointAt(2).y(), 150);
  const QImage drawn = SaveGrab(w, "plotboard_mouse_rect.png");
  EXPECT_EQ(drawn.pixel(300, 100), blue);
  EXPECT_NE(drawn.pixel(200, 100), blue);

  // A pan drag 50 pixels to the left moves the view 50 units to the right:
  // the rectangle follows the pointer.
  pb->setEditMode(plotboard::emPan);
  Drag(w, QPoint(300, 300), QPoint(250, 300));
  EXPECT_EQ(pb->MinX(), -150);
  EXPECT_EQ(pb->MaxX(), 250);
  const QImage panned = SaveGrab(w, "plotboard_mouse_pan.png");
  EXPECT_EQ(panned.pixel(250, 100), blue);
  EXPECT_NE(panned.pixel(340, 100), blue);

  pb->setEditMode(plotboard::emDelete);
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(250, 100));
  QApplication::processEvents();
  EXPECT_EQ(pb->Entities()->Count(), 0);
  EXPECT_NE(SaveGrab(w, "plotboard_mouse_deleted.png").pixel(250, 100), blue);
  EXPECT_EQ(events, std::vector<std::string>({"DrawComplete", "Pan", "DeleteEntities"}));
}

// The drag leaves the control and is released over the form: the grab brings
// the moves and the release to the control, and is gone before the release's
// events run, so that a host could open a dialog from them.
TEST_F(PlotboardMouseQtTest, ADragReleasedOutsideTheControlEndsThereAndTheGrabGoesFirst) {
  forms::Form form;
  form.setClientSize(9000, 6600);  // 600 by 440 pixels
  auto pb = form.Add<Plotboard>("pbCanvas");
  forms::PropertyBag bag;
  pb->Load(bag);
  pb->Move(150, 150, 6000, 6000);  // 400 by 400 pixels at (10, 10)
  pb->setMinX(-200);
  pb->setMaxX(200);
  pb->setMinY(-200);
  pb->setMaxY(200);
  pb->setGridX(50);
  pb->setGridY(50);
  form.Show();
  QApplication::processEvents();
  QWidget* w = forms_qt::WidgetOf(*pb);
  QWidget* outer = forms_qt::WidgetOf(form);
  ASSERT_TRUE(w && outer);
  std::vector<std::string> grabs;
  auto grabber = [&](const char* when) {
    grabs.push_back(std::string(when) + (QWidget::mouseGrabber() == w ? " grabbed" : " free") +
                    (pb->HasCapture() ? " captured" : ""));
  };
  std::vector<float> movesX;
  pb->MouseMove.connect([&](int16_t, int16_t, float x, float) {
    movesX.push_back(x);
    if (movesX.size() == 2) grabber("move");
  });
  pb->DrawComplete.connect([&] {
    grabber("DrawComplete");
    pb->AddEntity(0);
    pb->Refresh();
  });
  pb->MouseUp.connect([&](int16_t, int16_t, float, float) { grabber("MouseUp"); });
  pb->setEditMode(plotboard::emRectangle);

  // Control pixel (250, 150) is the world point (50, 50); (430, 50) lies
  // 30 pixels right of the control, over the form: world (230, 150). The
  // events go to the window, which hands them on by the grab.
  QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(250, 150));
  QTest::mouseMove(w, QPoint(320, 100));
  QTest::mouseMove(w, QPoint(430, 50));
  ASSERT_EQ(outer->childAt(w->mapTo(outer, QPoint(430, 50))), nullptr);
  QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(430, 50));
  QApplication::processEvents();

  ASSERT_EQ(movesX.size(), 2u);
  EXPECT_EQ(movesX[1], 230);
  EXPECT_EQ(grabs, std::vector<std::string>({"move grabbed captured", "DrawComplete free", "MouseUp free"}));
  ASSERT_EQ(pb->Entities()->Count(), 1);
  auto e = pb->Entities()->At(1);
  EXPECT_EQ(e->pts()->PointAt(1).x(), 50);
  EXPECT_EQ(e->pts()->PointAt(2).x(), 230);
  EXPECT_EQ(e->pts()->PointAt(2).y(), 150);
  // The rectangle runs from pixel 250 to the control's right edge.
  const QImage shot = SaveGrab(w, "plotboard_mouse_outside.png");
  const QRgb blue = qRgb(0, 0, 255);
  EXPECT_EQ(shot.pixel(395, 100), blue);
  EXPECT_NE(shot.pixel(240, 100), blue);
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

}  // namespace
