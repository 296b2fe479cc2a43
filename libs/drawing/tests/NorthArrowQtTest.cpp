// The north arrow on a real window: a click in the shown circle turns the line.
#include <gtest/gtest.h>

#include <filesystem>

#include <QApplication>
#include <QImage>
#include <QTest>

#include "drawing/ctrlNorthArrow.h"
#include "forms/Form.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/testing/QtTest.h"

namespace {

using NorthArrowQtTest = forms_qt_testing::QtTest;

using forms_qt_testing::SaveGrab;

TEST_F(NorthArrowQtTest, AClickRightOfTheCentreTurnsTheLineThere) {
  forms::Form form;
  form.setClientSize(3000, 3000);
  auto arrow = form.Add<plotboard::ctrlNorthArrow>("ctrlNorthArrow1");
  arrow->InitNew();
  arrow->Move(150, 150, 1500, 1500);
  arrow->setBackColor(0xFFFFFF);
  arrow->setSize(1500);  // 100 by 100 pixels, centre (50, 50)
  arrow->setAzimuth(0);
  form.Show();
  QApplication::processEvents();

  QWidget* pic = forms_qt::WidgetOf(arrow->pic());
  ASSERT_TRUE(pic);
  const QImage before = SaveGrab(pic, "north_arrow_up.png");
  const QRgb white = qRgb(255, 255, 255);
  // The line points up: drawn above the centre, not to its right.
  EXPECT_NE(before.pixel(50, 25), white);
  EXPECT_EQ(before.pixel(75, 50), white);

  QTest::mouseClick(pic, Qt::LeftButton, Qt::NoModifier, QPoint(90, 50));
  QApplication::processEvents();
  EXPECT_FLOAT_EQ(arrow->Azimuth(), 90);
  const QImage after = SaveGrab(pic, "north_arrow_right.png");
  EXPECT_NE(after.pixel(75, 50), white);
  EXPECT_EQ(after.pixel(50, 25), white);
}

}  // namespace
