// A page's list whose entries are wider than it shows them: it scrolls
// across with a horizontal scroll bar, and the rows it counts as shown are
// those above that bar, so the last entry comes fully into view.
#include <gtest/gtest.h>

#include <string>

#include <QApplication>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>

#include "QtFixture.h"
#include "automation/Conversions.h"
#include "forms/Form.h"
#include "forms/qt/Mirror.h"
#include "inputcontrols/ControlPort.h"
#include "inputcontrols/List.h"

using automation::Variant;
using ListScrollBarQtTest = pagewell_test::QtTest;

namespace {

constexpr int16_t kList = 4;

// Whether the list shows the whole height of the entry, above its scroll bar.
bool ShownWhole(QListWidget* list, int row) {
  const QRect r = list->visualItemRect(list->item(row));
  return !r.isEmpty() && r.top() >= 0 && r.bottom() < list->viewport()->height();
}

}  // namespace

TEST_F(ListScrollBarQtTest, TheLastEntryOfAListWiderThanItShowsComesWhollyIntoView) {
  // Where the long entry stands does not matter.
  for (int longOne : {0, 17, 39}) {
    SCOPED_TRACE("the long entry is entry " + std::to_string(longOne));
    forms::Form form;
    form.setClientSize(6000, 5000);
    auto host = form.Add<pagewell::ControlPort>("ControlPort1");
    host->Move(0, 0, 6000, 5000);
    form.Show();
    auto list = std::dynamic_pointer_cast<pagewell::List>(host->GetNewControl(kList));
    list->setCaption("Destination");
    for (int i = 0; i < 40; ++i)
      list->AddItem(i == longOne ? "Entry " + std::to_string(i) +
                                       std::string(": a destination with a name far too long "
                                                   "for the page to show it in its column")
                                 : "Entry " + std::to_string(i));
    host->AddControl(Variant(list));
    host->Position();
    host->ShowControls();
    QApplication::processEvents();
    auto* q = qobject_cast<QListWidget*>(forms_qt::WidgetOf(list->ListBox()));
    ASSERT_TRUE(q);
    ASSERT_LT(list->Width(), 6000) << "the column is narrower than the long entry";
    EXPECT_TRUE(q->horizontalScrollBar()->isVisible()) << "the list scrolls across";

    // Through the model, a key at a time from the first entry to the last.
    QTest::mouseClick(q->viewport(), Qt::LeftButton, {}, q->visualItemRect(q->item(0)).center());
    QApplication::processEvents();
    ASSERT_EQ(list->ListBox().ListIndex(), 0);
    for (int i = 1; i < 40; ++i) {
      QTest::keyClick(q, Qt::Key_Down);
      QApplication::processEvents();
      ASSERT_EQ(list->ListBox().ListIndex(), i);
      EXPECT_TRUE(ShownWhole(q, i)) << "entry " << i << " after Down";
    }
    QTest::keyClick(q, Qt::Key_Home);
    QApplication::processEvents();
    EXPECT_TRUE(ShownWhole(q, 0));
    QTest::keyClick(q, Qt::Key_End);
    QApplication::processEvents();
    EXPECT_EQ(list->GetSelectedOption().substr(0, 8), "Entry 39");
    EXPECT_TRUE(ShownWhole(q, 39)) << "End shows the last entry";
    // The rows the model counts are the rows the list shows whole.
    EXPECT_EQ(q->indexAt(QPoint(2, 2)).row(), list->ListBox().TopIndex());
    form.Unload();
  }
}
