// The point table on a real window: typing a digit into the shown grid opens
// the edit box over the current cell, Enter puts its text into the cell.
#include <gtest/gtest.h>

#include <filesystem>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include "drawing/CPts.h"
#include "drawing/XYGrid.h"
#include "forms/Form.h"
#include "forms/PropertyBag.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/testing/QtTest.h"

namespace {

using XYGridQtTest = forms_qt_testing::QtTest;

TEST_F(XYGridQtTest, TypingADigitOpensTheEditBoxOverTheCell) {
  forms::Form form;
  form.setClientSize(4500, 3000);
  auto grid = form.Add<plotboard::XYGrid>("XYGrid1");
  forms::PropertyBag bag;
  grid->Load(bag);
  grid->Move(0, 0, 3300, 2400);
  auto e = std::make_shared<plotboard::CDrwEntity>();
  for (int i = 0; i < 3; ++i) e->pts()->Add(i * 10, i * 20);
  grid->setEntity(e);
  form.Show();
  QApplication::processEvents();

  QWidget* fg = forms_qt::WidgetOf(grid->FG());
  ASSERT_TRUE(fg);
  const QImage shot = fg->grab().toImage();
  shot.save(QString::fromStdString((std::filesystem::path(testing::TempDir()) / "xygrid.png").string()), "PNG");
  // The fixed column is shaded, the cells are white.
  EXPECT_NE(shot.pixel(20, 40), qRgb(255, 255, 255));
  EXPECT_EQ(shot.pixel(60, 60), qRgb(255, 255, 255));

  // A click on the cell of point 2, column Y, then a typed digit.
  grid->FG().setRow(1);
  const QPoint cell(int((600 + 1200 + 600) / 15), int((240 * 4 + 120) / 15));
  QTest::mouseClick(fg, Qt::LeftButton, Qt::NoModifier, cell);
  QApplication::processEvents();
  EXPECT_EQ(grid->FG().Row(), 4);
  EXPECT_EQ(grid->FG().Col(), 2);
  fg->setFocus();
  QTest::keyClick(fg, Qt::Key_5);
  QApplication::processEvents();

  auto* box = qobject_cast<QLineEdit*>(forms_qt::WidgetOf(grid->txtEdit()));
  ASSERT_TRUE(box);
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(box->text(), "5");
  EXPECT_EQ(box->geometry().topLeft(), QPoint(1800 / 15, 240 * 4 / 15));
  QTest::keyClick(box, Qt::Key_7);
  QTest::keyClick(box, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_FALSE(box->isVisible());
  EXPECT_EQ(grid->FG().TextMatrix(4, 2), "57");
}

}  // namespace
