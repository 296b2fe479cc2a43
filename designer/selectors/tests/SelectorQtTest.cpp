// A selector's editor window on real (offscreen) widgets: the grid shows its
// property names as the fixed header and its items as cells, a mouse drag
// selects a block, Copy and Paste move it through the real clipboard into a
// second view, and a colour change repaints only its cell.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <filesystem>

#include "SelectorFakes.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/testing/QtTest.h"

namespace designer::test {
namespace {

using SelectorQtTest = forms_qt_testing::QtTest;

QTableView* TableOf(CvCriteriaList& v) { return qobject_cast<QTableView*>(forms_qt::WidgetOf(v.Grid())); }

// The centre of the grid cell (row from 1) in the table's viewport.
QPoint CellAt(QTableView* t, int32_t row, int32_t col) {
  return t->visualRect(t->model()->index(row - 1, col)).center();
}

// Presses on one cell, drags with the left button to another and lets go.
void Drag(QTableView* t, QPoint from, QPoint to) {
  QWidget* port = t->viewport();
  QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, from);
  QMouseEvent move(QEvent::MouseMove, QPointF(to), port->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(port, &move);
  QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, to);
  QApplication::processEvents();
}

TEST_F(SelectorQtTest, ADragSelectsABlockThatCopyAndPasteMoveIntoASecondView) {
  FakeApp app;
  app.Store("Cars", "Make,Price,Size,\r\nFord,10,S,\r\nAudi,20,M,\r\nKia,30,L,\r\nVW,40,XL,\r\nBMW,50,S,\r\n");
  CvCriteriaList v;
  v.setName("Cars");
  v.Load();
  v.Show();
  v.setName("Cars");
  app.Activate(v);
  QApplication::processEvents();
  EXPECT_EQ(v.EditorForm().SSTitle().Caption(), "Cars") << "the title follows the name while shown";

  QTableView* t = TableOf(v);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->model()->rowCount(), 5) << "row 0 is the header, five items below it";
  EXPECT_EQ(t->model()->columnCount(), 4);
  EXPECT_EQ(t->model()->headerData(1, Qt::Horizontal).toString(), "Price");
  EXPECT_EQ(t->model()->index(2, 0).data().toString(), "Kia");
  EXPECT_EQ(t->horizontalHeader()->height(), 16);
  EXPECT_EQ(t->columnWidth(0), 64);

  QWidget* window = forms_qt::WidgetOf(v.EditorForm());
  ASSERT_TRUE(window);
  const QImage shot = window->grab().toImage();
  shot.save(QString::fromStdString((std::filesystem::path(testing::TempDir()) / "selector.png").string()), "PNG");
  // Items on white below the header; the current cell keeps white too.
  const QPoint item = t->viewport()->mapTo(window, CellAt(t, 3, 2) + QPoint(20, 0));
  EXPECT_EQ(shot.pixelColor(item), QColor(Qt::white));

  Drag(t, CellAt(t, 1, 0), CellAt(t, 2, 1));
  EXPECT_EQ(std::make_pair(v.Grid().Row(), v.Grid().Col()), std::make_pair(1, 0));
  EXPECT_EQ(std::make_pair(v.Grid().RowSel(), v.Grid().ColSel()), std::make_pair(2, 1));
  // The selected cells other than the current one show the selection colour.
  const QImage selected = window->grab().toImage();
  EXPECT_NE(selected.pixelColor(t->viewport()->mapTo(window, CellAt(t, 2, 1) + QPoint(25, 0))), QColor(Qt::white));

  v.Copy();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "Ford\t10\rAudi\t20");

  // A click on a property name in the header selects that property's items.
  QHeaderView* header = t->horizontalHeader();
  const QPoint price(header->sectionViewportPosition(1) + 10, header->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, price);
  QApplication::processEvents();
  EXPECT_EQ(std::make_pair(v.Grid().Row(), v.Grid().Col()), std::make_pair(1, 1));
  EXPECT_EQ(std::make_pair(v.Grid().RowSel(), v.Grid().ColSel()), std::make_pair(5, 1));

  CvCriteriaList w;
  w.setName("Copy");
  w.DefaultSize();
  w.Show();
  QApplication::processEvents();
  QTableView* u = TableOf(w);
  ASSERT_TRUE(u);
  QTest::mouseClick(u->viewport(), Qt::LeftButton, Qt::NoModifier, CellAt(u, 3, 1));
  QApplication::processEvents();
  EXPECT_EQ(std::make_pair(w.Grid().Row(), w.Grid().Col()), std::make_pair(3, 1));
  EXPECT_TRUE(w.CanPaste());
  w.Paste();
  QApplication::processEvents();
  EXPECT_EQ(w.Grid().TextMatrix(3, 1), "Ford");
  EXPECT_EQ(w.Grid().TextMatrix(4, 2), "20");
  EXPECT_EQ(u->model()->index(3, 2).data().toString(), "20") << "the second view shows the pasted block";
  EXPECT_EQ(w.Grid().Rows(), 10);
  EXPECT_TRUE(w.Dirty());
  window->grab().save(
      QString::fromStdString((std::filesystem::path(testing::TempDir()) / "selector-drag.png").string()), "PNG");
  forms_qt::WidgetOf(w.EditorForm())
      ->grab()
      .save(QString::fromStdString((std::filesystem::path(testing::TempDir()) / "selector-paste.png").string()), "PNG");

  // A colour change repaints one cell.
  w.Grid().setRow(2);
  QSignalSpy changed(u->model(), &QAbstractItemModel::dataChanged);
  w.Grid().setCellBackColor(0x00FFFF);
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.at(0).at(0).toModelIndex(), changed.at(0).at(1).toModelIndex());
  EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 1);
  w.EditorForm().Unload();
  v.EditorForm().Unload();
}

}  // namespace
}  // namespace designer::test
