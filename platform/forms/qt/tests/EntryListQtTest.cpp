// The entry box's keyed buttons, typing permission and sorted list, the
// report list's focus, key, mouse and scroll events, and the tab strip's
// BeforeClick, on real (offscreen) widgets.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QStringListModel>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

#include "forms/AeEntryBox.h"
#include "forms/Form.h"
#include "forms/ListView.h"
#include "forms/MessageHook.h"
#include "forms/TabStrip.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/testing/QtTest.h"

using namespace forms;
using automation::Variant;
using forms_qt::WidgetOf;

namespace {

using EntryListQtTest = forms_qt_testing::QtTest;

// Shows forms with an entry box, a report list or a tab strip, works their Qt widgets by mouse,
// key and scroll bar, and compares the events that the model raises with the expected ones.
// Handlers write what they receive to local lists and counters, which the checks read after Settle
// has run the event loop. Settle makes three passes so that events queued during one pass are
// handled in a later one. Lists are cleared before a new action where only its own events should
// count.
void Settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

TEST_F(EntryListQtTest, TheEntryBoxShowsItsKeyedButtonsAndASortedListAndRaisesClickOnlyForAChoice) {
  Form form;
  form.setClientSize(5000, 3000);
  auto box = form.Add<AeEntryBox>("aeeEdit");
  box->Move(300, 300, 3000, 300);
  std::vector<std::string> pressed;
  int clicks = 0;
  // The box does not open its list for a keyed button by itself: the handler does it for "drop",
  // while "build" is only noted.
  box->KeyedButtonClick.connect([&](const EntryButton& b) {
    pressed.push_back(b.Key + "=" + std::to_string(b.Picture));
    if (b.Key == "drop") box->OpenList();
  });
  box->Click.connect([&] { ++clicks; });
  box->AddButton("drop", 31);
  box->AddButton("build", 9);
  for (const char* item : {"Radio", "Check", "NumBox"}) box->AddItem(item);
  box->setAllowTyping(false);
  box->setSorted(true);
  box->setText("Radio");
  form.Show();
  Settle();
  QWidget& w = *WidgetOf(*box);
  auto* drop = qobject_cast<QPushButton*>(WidgetOf(*box->KeyedButton("drop")));
  auto* build = qobject_cast<QPushButton*>(WidgetOf(*box->KeyedButton("build")));
  ASSERT_TRUE(drop && build);
  EXPECT_TRUE(drop->isVisible());
  // Keyed buttons stand from left to right in the order they were added, and the box's own button
  // stays hidden beside them.
  EXPECT_LT(drop->x(), build->x());
  EXPECT_FALSE(WidgetOf(box->Button())->isVisible());
  // Typing is refused while it is not allowed.
  auto* line = qobject_cast<QLineEdit*>(WidgetOf(box->Entry()));
  ASSERT_TRUE(line);
  EXPECT_TRUE(line->isReadOnly());
  QTest::mouseClick(line, Qt::LeftButton);
  // The keys go to the inner line edit itself, so it is the read-only state that stops them and
  // not a missing focus.
  QTest::keyClicks(line, "xyz");
  Settle();
  EXPECT_EQ(box->Text(), "Radio");
  EXPECT_EQ(clicks, 0);
  // The drop button opens the list, which shows the items sorted.
  QTest::mouseClick(drop, Qt::LeftButton);
  Settle();
  EXPECT_EQ(pressed, std::vector<std::string>{"drop=31"});
  auto* list = w.findChild<QListView*>("entryList");
  ASSERT_TRUE(list && list->isVisible());
  auto* model = static_cast<QStringListModel*>(list->model());
  EXPECT_EQ(model->stringList(), (QStringList{"Check", "NumBox", "Radio"}));
  // In the sorted list index 1 is "NumBox", but the second item added was "Check". The text
  // checked below therefore shows that the choice follows the displayed order.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(model->index(1)).center());
  Settle();
  EXPECT_EQ(box->Text(), "NumBox");
  EXPECT_EQ(clicks, 1);
  QTest::mouseClick(build, Qt::LeftButton);
  Settle();
  EXPECT_EQ(pressed, (std::vector<std::string>{"drop=31", "build=9"}));
  // Removed buttons leave the row; typing allowed again edits the text.
  box->RemoveButtons();
  box->setAllowTyping(true);
  Settle();
  EXPECT_FALSE(drop->isVisible());
  EXPECT_FALSE(WidgetOf(box->Button())->isVisible());
  QTest::mouseClick(line, Qt::LeftButton);
  // The click put the caret somewhere inside the text; End moves it behind "NumBox", so that the X
  // is appended.
  QTest::keyClick(line, Qt::Key_End);
  QTest::keyClicks(line, "X");
  Settle();
  EXPECT_EQ(box->Text(), "NumBoxX");
  // Still 1: the edited text raises no Click, just as setText and the refused keys did not.
  EXPECT_EQ(clicks, 1);
}

TEST_F(EntryListQtTest, TheReportListReportsFocusKeysMouseAndScrolling) {
  Form form;
  form.setClientSize(4000, 3000);
  auto list = form.Add<ListView>("lvwProp");
  // Made too small on purpose: the two columns need 3000 twips of width and 30 rows do not fit the
  // height, so both scroll bars have a range.
  list->Move(150, 150, 2000, 2000);
  list->setView(lvwReport);
  list->ColumnHeaders().Add(0, "", "Property", 1500);
  list->ColumnHeaders().Add(0, "", "Value", 1500);
  for (int i = 1; i <= 30; ++i) list->ListItems().Add(0, "r" + std::to_string(i), "Row " + std::to_string(i));
  auto hook = form.Add<MessageHook>("GTMsgHook1");
  hook->WatchScroll(*list);
  std::vector<std::string> events;
  hook->ScrollMessage.connect([&](int32_t m, int32_t p) {
    // TopIndex is read inside the handler, so the entry shows whether the list had already
    // scrolled when the message came.
    events.push_back(std::to_string(m) + ":" + std::to_string(p) + " top " + std::to_string(list->TopIndex()));
  });
  int focus = 0, downs = 0;
  std::vector<int16_t> ups;
  list->GotFocus.connect([&] { ++focus; });
  list->MouseDown.connect([&](int16_t, int16_t, float, float) { ++downs; });
  list->KeyUp.connect([&](int16_t& k, int16_t) { ups.push_back(k); });
  form.Show();
  Settle();
  auto& t = *static_cast<QTreeWidget*>(WidgetOf(*list));
  QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, t.visualItemRect(t.topLevelItem(1)).center());
  Settle();
  EXPECT_GE(focus, 1);
  EXPECT_EQ(downs, 1);
  ASSERT_NE(list->SelectedItem(), nullptr);
  EXPECT_EQ(list->SelectedItem()->Index(), 2);
  // A row's top in the model is where Qt draws it.
  EXPECT_EQ(t.visualItemRect(t.topLevelItem(1)).top() + t.header()->height(),
            int(list->ListItems().Item(Variant(2))->Top() / 15));
  // Only the release is sent, so KeyUp is seen without a key press; 40 is the model's code for
  // Down.
  QTest::keyRelease(&t, Qt::Key_Down);
  Settle();
  EXPECT_EQ(ups, std::vector<int16_t>{40});

  QScrollBar* v = t.verticalScrollBar();
  ASSERT_GT(v->maximum(), 0);
  events.clear();
  v->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  Settle();
  // 277 is the vertical scroll message and 1 its code for a line down. One step hides the first
  // row, and TopIndex counts from 1, hence 2.
  EXPECT_EQ(events, std::vector<std::string>{"277:1 top 2"});
  EXPECT_EQ(list->RowTop(2), list->HeaderHeight());
  events.clear();
  // Plays a drag of the slider: moves while it is held arrive with code 5, and letting go ends
  // with code 4. Value 5 hides five rows, so the top is 6.
  v->setSliderDown(true);
  v->setValue(5);
  v->setSliderDown(false);
  Settle();
  // The number of messages during a drag is left open; only the first and the last are fixed.
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events.front(), "277:5 top 6");
  EXPECT_EQ(events.back(), "277:4 top 6");
  QScrollBar* h = t.horizontalScrollBar();
  ASSERT_GT(h->maximum(), 0);
  events.clear();
  h->triggerAction(QAbstractSlider::SliderPageStepAdd);
  Settle();
  ASSERT_EQ(events.size(), 1u);
  // 276 is the horizontal message and 3 a page to the right. The comparison stops before the top
  // row, which plays no part here.
  EXPECT_EQ(events[0].substr(0, 6), "276:3 ");
  EXPECT_EQ(list->HScrollPos(), h->value());
  EXPECT_EQ(list->HScrollMax(), h->maximum());
  hook->setHookEnabled(false);
  events.clear();
  v->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  Settle();
  EXPECT_TRUE(events.empty());
  // A disabled hook silences the messages but not the scrolling: the value went from 5 to 6, so
  // row 7 is on top.
  EXPECT_EQ(list->TopIndex(), 7);
}

TEST_F(EntryListQtTest, ACancelledBeforeClickKeepsTheTab) {
  Form form;
  form.setClientSize(5000, 3000);
  auto strip = form.Add<TabStrip>("TabStrip1");
  strip->Move(75, 75, 4500, 2500);
  strip->setTabs(3);
  for (int16_t i = 0; i < 3; ++i) strip->setTabCaption(i, "Tab " + std::to_string(i + 1));
  bool refuse = true;
  int clicks = 0;
  // The handler holds refuse by reference, so the same connection first cancels and later allows
  // the change.
  strip->BeforeClick.connect([&](int16_t& cancel) { cancel = refuse ? 1 : 0; });
  strip->Click.connect([&] { ++clicks; });
  form.Show();
  Settle();
  auto* bar = qobject_cast<QTabBar*>(WidgetOf(*strip));
  ASSERT_TRUE(bar);
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
  Settle();
  EXPECT_EQ(strip->Tab(), 0);
  // Checked apart from the model, because the tab bar must not stay on the clicked tab after a
  // refusal.
  EXPECT_EQ(bar->currentIndex(), 0);
  EXPECT_EQ(clicks, 0);
  refuse = false;
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
  Settle();
  // Tabs count from 0 in the model as in Qt, so "Tab 3" is 2. The one Click belongs to this second
  // try.
  EXPECT_EQ(strip->Tab(), 2);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
