// A page heading listing thousands of lines on a real window: the list shows
// every line in order, the lines reach its widget in one step, and its
// scroll bar dragged to the bottom shows the last line.
#include <gtest/gtest.h>

#include <string>

#include <QAbstractItemModel>
#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include "QtFixture.h"
#include "forms/Form.h"
#include "forms/qt/Mirror.h"
#include "inputcontrols/Heading.h"

namespace {

using HeadingListQtTest = pagewell_test::QtTest;

std::string Line(int i) { return "Row " + std::to_string(100000 + i); }

// Presses the thumb of a scroll bar, drags it past the bottom of its groove
// and lets go.
void DragThumbToTheEnd(QScrollBar* bar) {
  const QPoint from = forms_qt_testing::ScrollBarPartRect(bar, QStyle::SC_ScrollBarSlider).center();
  const QPoint to(from.x(), bar->height() + 40);
  QTest::mousePress(bar, Qt::LeftButton, {}, from);
  QMouseEvent move(QEvent::MouseMove, QPointF(to), bar->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(bar, &move);
  QTest::mouseRelease(bar, Qt::LeftButton, {}, to);
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

}  // namespace

TEST_F(HeadingListQtTest, AListOfThousandsOfLinesShowsEachInOrderAndScrollsToTheLast) {
  constexpr int kLines = 3000;
  forms::Form form;
  form.setClientSize(8000, 5000);
  auto heading = form.Add<pagewell::Heading>("Heading");
  heading->Move(150, 150, 6000, 4000);
  form.Show();
  QApplication::processEvents();

  // As the page view fills it: text, a list, its lines, then the layout.
  heading->setVisible(false);
  heading->Clear();
  heading->AddText("These rows:");
  heading->ResetScrollBar();
  heading->AddList();
  auto* list = qobject_cast<QListWidget*>(forms_qt::WidgetOf(heading->DispListAt(0).lstMainBox()));
  ASSERT_TRUE(list);
  int insertions = 0;
  QObject::connect(list->model(), &QAbstractItemModel::rowsInserted, [&] { ++insertions; });
  for (int i = 0; i < kLines; ++i) heading->AddItem(Line(i));
  heading->setVisible(true);
  heading->Reposition();
  heading->ResetScrollBar();
  for (int i = 0; i < 3; ++i) QApplication::processEvents();

  ASSERT_EQ(list->count(), kLines);
  EXPECT_EQ(insertions, 1) << "the lines reach the widget in one step";
  int outOfOrder = 0;
  for (int i = 0; i < kLines; ++i) outOfOrder += list->item(i)->text().toStdString() != Line(i);
  EXPECT_EQ(outOfOrder, 0);
  ASSERT_TRUE(list->isVisible());
  const QRect view = list->viewport()->rect();
  EXPECT_EQ(list->indexAt(view.topLeft() + QPoint(2, 2)).row(), 0) << "the list opens at its first line";

  QScrollBar* bar = list->verticalScrollBar();
  ASSERT_TRUE(bar->isVisible());
  DragThumbToTheEnd(bar);
  EXPECT_EQ(bar->value(), bar->maximum());
  const QRect last = list->visualItemRect(list->item(kLines - 1));
  EXPECT_TRUE(view.contains(last)) << "the last line shows whole";
  EXPECT_EQ(list->indexAt(QPoint(2, last.center().y())).row(), kLines - 1);
  EXPECT_EQ(list->indexAt(view.topLeft() + QPoint(2, 2)).row(), kLines - view.height() / last.height())
      << "a full list of the last lines";
  const QImage shown = list->viewport()->grab().toImage();
  EXPECT_GT(pagewell_test::Ink(shown, last), 10) << "the last line is drawn";
  EXPECT_EQ(pagewell_test::Ink(shown, QRect(last.left(), last.bottom() + 1, view.width(), view.height())), 0)
      << "nothing below the last line";
}
