// Keys a person presses in the shown page controls: every key that moves a
// list's highlight or a radio choice changes the answer with it, a list of
// many choices toggles only what Space or a click names, and Tab leaves a
// text area as it leaves every other control.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QKeySequence>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include "QtFixture.h"
#include "forms/Form.h"
#include "forms/TextBox.h"
#include "automation/Variant.h"
#include "forms/CommandButton.h"
#include "inputcontrols/ControlPort.h"
#include "inputcontrols/List.h"
#include "inputcontrols/MultiList.h"
#include "inputcontrols/Radio.h"
#include "inputcontrols/StringBox.h"
#include "inputcontrols/TextArea.h"

using automation::Variant;
using KeysQtTest = pagewell_test::QtTest;

namespace {

// Kind numbers as GetNewControl takes them.
constexpr int16_t kStringBox = 10, kTextArea = 11;

// Handling one event can post others, so a single pass might leave work in the queue; three passes
// let the follow-up events run before a test looks at the result.
void Settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// A widget of another class gives null. EXPECT_TRUE records that but does not stop the test, so
// callers assert the pointer again before using it.
QListWidget* ListWidgetOf(const forms::Control& c) {
  auto* w = qobject_cast<QListWidget*>(forms_qt::WidgetOf(c));
  EXPECT_TRUE(w);
  return w;
}

// The rows the widget highlights, joined as a list's answer is.
std::string Highlighted(const QListWidget& w) {
  std::string out;
  // Rows are taken from top to bottom, so the result follows the list's order and not the order of
  // picking: rows 0 and 2 of the accessories give "Dock|Bag".
  for (int i = 0; i < w.count(); ++i)
    if (w.item(i)->isSelected()) out += (out.empty() ? "" : "|") + w.item(i)->text().toStdString();
  return out;
}

void ClickRow(QListWidget& w, int row) {
  // visualItemRect answers in viewport coordinates, so the click has to go to the viewport and not
  // to the list widget around it.
  QTest::mouseClick(w.viewport(), Qt::LeftButton, Qt::NoModifier, w.visualItemRect(w.item(row)).center());
  Settle();
}

// Presses the mouse on one row, moves it over the rows down to another with
// the button held and lets go there.
void DragRows(QListWidget& w, int from, int to) {
  QWidget* v = w.viewport();
  QTest::mousePress(v, Qt::LeftButton, Qt::NoModifier, w.visualItemRect(w.item(from)).center());
  for (int row = from; row <= to; ++row) {
    // A move names no button as its cause but the left one as held, which is how the widget tells
    // a drag from plain hovering. The loop counts upwards, so a drag needs from to be no greater
    // than to.
    QMouseEvent move(QEvent::MouseMove, w.visualItemRect(w.item(row)).center(),
                     v->mapToGlobal(w.visualItemRect(w.item(row)).center()), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(v, &move);
  }
  QTest::mouseRelease(v, Qt::LeftButton, Qt::NoModifier, w.visualItemRect(w.item(to)).center());
  Settle();
}

std::string KeyName(Qt::Key key) { return QKeySequence(key).toString().toStdString(); }

void Press(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QTest::keyClick(w, key, mods);
  Settle();
}

}  // namespace

TEST_F(KeysQtTest, EveryKeyThatMovesAListsHighlightChangesItsAnswer) {
  forms::Form form;
  form.setClientSize(6000, 4000);
  auto list = form.Add<pagewell::List>("lst");
  list->Clear();
  list->setCaption("Destination");
  const std::vector<std::string> entries = {"Athens", "Berlin", "Bern",   "Cairo",  "Dublin", "Geneva",
                                            "Hanoi",  "Kyiv",   "Lima",   "Lisbon", "Madrid", "Nairobi",
                                            "Oslo",   "Paris",  "Prague", "Quito",  "Riga",   "Rome",
                                            "Seoul",  "Sofia",  "Tunis",  "Vienna", "Warsaw", "Zagreb"};
  for (const std::string& e : entries) {
    list->AddOption(e);
    // Options and actions are matched by position, so each action must follow its own option.
    list->AddAction("!SET D=" + e);
  }
  list->Move(150, 150);
  form.Show();
  Settle();
  QListWidget* w = ListWidgetOf(list->ListBox());
  ASSERT_TRUE(w);
  ClickRow(*w, 2);
  ASSERT_EQ(list->GetSelectedOption(), "Bern");
  // A page key moves by the rows in view less one, and stops at the ends.
  const int page = list->ListBox().VisibleRows() - 1;
  // The bounds keep the table below valid. A page of at least 2 rows carries PageDown from Vienna,
  // row 21, to Zagreb, row 23; two pages must stay under 24 so that the second PageDown lands on a
  // row instead of stopping at the end.
  ASSERT_GT(page, 1);
  ASSERT_LT(2 * page, int(entries.size()));
  auto at = [&](int row) { return entries[size_t(row)]; };

  struct Step {
    Qt::Key key;
    std::string answer;
  };
  // The steps build on each other, each starting from the row the one before it reached. PageUp
  // from row page gives Athens, and the next PageUp stays there. B then goes to Berlin, on to
  // Bern, and wraps round to Berlin.
  const Step steps[] = {
      {Qt::Key_End, "Zagreb"},      {Qt::Key_Home, "Athens"},
      {Qt::Key_PageDown, at(page)}, {Qt::Key_PageDown, at(2 * page)},
      {Qt::Key_PageUp, at(page)},   {Qt::Key_Down, at(page + 1)},
      {Qt::Key_Up, at(page)},       {Qt::Key_Right, at(page + 1)},
      {Qt::Key_Left, at(page)},     {Qt::Key_PageUp, "Athens"},
      {Qt::Key_PageUp, "Athens"},   {Qt::Key_B, "Berlin"},  // the next entry that begins with the letter
      {Qt::Key_B, "Bern"},          {Qt::Key_B, "Berlin"},
      {Qt::Key_V, "Vienna"},        {Qt::Key_PageDown, "Zagreb"},
  };
  for (const Step& s : steps) {
    Press(w, s.key);
    const std::string key = KeyName(s.key);
    // Four things must agree after each key: the answer, its action, the row the widget paints as
    // chosen, and the index the list box reports. A key handled by the widget alone would move the
    // highlight and leave the answer behind.
    EXPECT_EQ(list->GetSelectedOption(), s.answer) << key;
    EXPECT_EQ(list->GetSelectedAction(), "!SET D=" + s.answer) << key;
    EXPECT_EQ(Highlighted(*w), s.answer) << key;
    EXPECT_EQ(w->currentRow(), list->ListBox().ListIndex()) << key;
    // The highlighted row is in view.
    EXPECT_TRUE(w->viewport()->rect().contains(w->visualItemRect(w->currentItem()))) << key;
  }
  // A drag over the rows chooses the row pressed, in the list and its answer.
  Press(w, Qt::Key_Home);
  DragRows(*w, 1, 3);
  EXPECT_EQ(list->GetSelectedOption(), "Berlin");
  EXPECT_EQ(Highlighted(*w), "Berlin");
  form.Unload();
}

TEST_F(KeysQtTest, AListOfManyChoicesAnswersExactlyTheRowsItHighlights) {
  forms::Form form;
  form.setClientSize(6000, 4000);
  auto multi = form.Add<pagewell::MultiList>("mls");
  multi->Clear();
  multi->setCaption("Accessories");
  for (const char* e : {"Dock", "Headset", "Bag", "Charger", "Stand"}) multi->AddItem(e);
  multi->Move(150, 150);
  form.Show();
  Settle();
  QListWidget* w = ListWidgetOf(multi->ListBox());
  ASSERT_TRUE(w);

  // The arrow, Home and End keys move the focus only; Space and a click
  // toggle one row.
  struct Step {
    const char* what;
    // The action is stored as a function so that it runs in the loop, between the checks, and not
    // while the table is being built.
    std::function<void()> act;
    std::string answer;
    std::string current;  // the row with the focus
  };
  // Each step starts from the state the last one left. The second Space on Dock takes it out
  // again, and Headset, picked after Stand, still comes before it in the answer. Shift+Down only
  // moves the focus, Ctrl+A changes nothing, and the drag toggles Dock, the row pressed, but
  // neither Headset nor Bag.
  const Step steps[] = {
      {"click Dock", [&] { ClickRow(*w, 0); }, "Dock", "Dock"},
      {"Down", [&] { Press(w, Qt::Key_Down); }, "Dock", "Headset"},
      {"Down", [&] { Press(w, Qt::Key_Down); }, "Dock", "Bag"},
      {"Space", [&] { Press(w, Qt::Key_Space); }, "Dock|Bag", "Bag"},
      {"End", [&] { Press(w, Qt::Key_End); }, "Dock|Bag", "Stand"},
      {"Space", [&] { Press(w, Qt::Key_Space); }, "Dock|Bag|Stand", "Stand"},
      {"Home", [&] { Press(w, Qt::Key_Home); }, "Dock|Bag|Stand", "Dock"},
      {"Space", [&] { Press(w, Qt::Key_Space); }, "Bag|Stand", "Dock"},
      {"PageDown", [&] { Press(w, Qt::Key_PageDown); }, "Bag|Stand", ""},
      {"click Bag", [&] { ClickRow(*w, 2); }, "Stand", "Bag"},
      {"click Headset", [&] { ClickRow(*w, 1); }, "Headset|Stand", "Headset"},
      {"Up", [&] { Press(w, Qt::Key_Up); }, "Headset|Stand", "Dock"},
      {"Shift+Down", [&] { Press(w, Qt::Key_Down, Qt::ShiftModifier); }, "Headset|Stand", "Headset"},
      {"Ctrl+A", [&] { Press(w, Qt::Key_A, Qt::ControlModifier); }, "Headset|Stand", "Headset"},
      {"drag from Dock over Bag", [&] { DragRows(*w, 0, 2); }, "Dock|Headset|Stand", "Dock"},
  };
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(multi->GetSelectedOption(), s.answer) << s.what;
    EXPECT_EQ(Highlighted(*w), s.answer) << s.what;
    EXPECT_EQ(w->currentRow(), multi->ListBox().ListIndex()) << s.what;
    // An empty name skips the focus check: where PageDown lands depends on how many rows are in
    // view.
    if (!s.current.empty()) {
      // Selected names the row with the focus, which need not be one of the toggled rows: after
      // Home it is Dock while the answer ends in Stand.
      EXPECT_EQ(multi->Selected(), s.current) << s.what;
    }
  }
  form.Unload();
}

TEST_F(KeysQtTest, TheArrowKeysMoveARadioChoiceWithinItsGroup) {
  forms::Form form;
  form.setClientSize(9000, 4000);
  auto size = form.Add<pagewell::Radio>("optSize");
  size->Clear();
  for (const char* e : {"Small", "Medium", "Large"}) {
    size->AddOption(e);
    size->AddAction(std::string("!SET S=") + e);
  }
  size->SetCaption("Size");
  size->Move(150, 150, 2500);
  // A second group on the same form would show it if an arrow key left the first group or cleared
  // its neighbour's choice.
  auto colour = form.Add<pagewell::Radio>("optColour");
  colour->Clear();
  for (const char* e : {"Red", "Blue"}) colour->AddOption(e);
  colour->SetCaption("Colour");
  colour->Move(4500, 150, 2500);
  form.Show();
  Settle();
  auto button = [&](int16_t i) { return qobject_cast<QRadioButton*>(forms_qt::WidgetOf(size->Button(i))); };
  ASSERT_TRUE(button(0) && button(2));
  QTest::mouseClick(button(1), Qt::LeftButton);
  Settle();
  ASSERT_EQ(size->GetSelectedOption(), "Medium");

  struct Step {
    Qt::Key key;
    int16_t chosen;
  };
  const std::vector<std::string> names = {"Small", "Medium", "Large"};
  // From Medium, Down reaches Large and the next Down wraps to Small; Up wraps back to Large.
  // Right and Left act as Down and Up.
  const Step steps[] = {{Qt::Key_Down, 2},  {Qt::Key_Down, 0}, {Qt::Key_Up, 2},  {Qt::Key_Up, 1},
                        {Qt::Key_Right, 2}, {Qt::Key_Left, 1}, {Qt::Key_Left, 0}};
  for (const Step& s : steps) {
    // Each choice takes the focus along to its button, so the next key must go to whichever widget
    // has the focus now. A button fixed beforehand would no longer be the chosen one.
    Press(QApplication::focusWidget(), s.key);
    const std::string key = KeyName(s.key);
    EXPECT_EQ(size->GetSelectedOption(), names[size_t(s.chosen)]) << key;
    EXPECT_EQ(size->GetSelectedAction(), "!SET S=" + names[size_t(s.chosen)]) << key;
    for (int16_t i = 0; i < 3; ++i) EXPECT_EQ(button(i)->isChecked(), i == s.chosen) << key << " button " << i;
    EXPECT_EQ(QApplication::focusWidget(), button(s.chosen)) << key;
  }
  // The other group keeps its own choice.
  EXPECT_EQ(colour->GetSelectedOption(), "Red");
  form.Unload();
}

TEST_F(KeysQtTest, TabLeavesATextAreaForTheNextControlAndShiftTabComesBack) {
  // A page as the page window shows it: a text box and a text area on a
  // page host too low for them, so that it scrolls, and a button of the
  // window after it.
  forms::Form form;
  form.setClientSize(6000, 2500);
  auto host = form.Add<pagewell::ControlPort>("ControlPort1");
  host->Move(0, 0, 6000, 1500);
  auto after = form.Add<forms::CommandButton>("cmdNext");
  after->Move(100, 1900, 1200, 400);
  auto name = std::dynamic_pointer_cast<pagewell::StringBox>(host->GetNewControl(kStringBox));
  name->setCaption(0, "Name");
  auto area = std::dynamic_pointer_cast<pagewell::TextArea>(host->GetNewControl(kTextArea));
  area->SetCaption("Remarks");
  for (auto& c : {Variant(name), Variant(area)}) host->AddControl(c);
  // The controls are placed before they are shown, and the form comes last, so that the widgets
  // looked up below belong to a finished page.
  ASSERT_TRUE(host->Position());
  host->ShowControls();
  form.Show();
  Settle();
  auto* edit = qobject_cast<QPlainTextEdit*>(forms_qt::WidgetOf(area->Field()));
  ASSERT_TRUE(edit);
  // The bar must really be there, since the steps also prove that Tab passes from the text area to
  // the button without stopping at it.
  ASSERT_TRUE(forms_qt::WidgetOf(host->ScrollBar())->isVisible());

  struct Step {
    Qt::Key key;
    QWidget* focus;
  };
  QWidget* nameField = forms_qt::WidgetOf(name->Field(0));
  name->Field(0).SetFocus();
  Settle();
  const Step steps[] = {{Qt::Key_Tab, edit},
                        {Qt::Key_Tab, forms_qt::WidgetOf(*after)},
                        {Qt::Key_Backtab, edit},
                        {Qt::Key_Backtab, nameField}};
  for (const Step& s : steps) {
    // The text area gets the focus twice and is typed into each time before the key that leaves
    // it. The "abab" at the end shows that neither Tab nor Shift+Tab put a character in, and that
    // the second typing continued after the first.
    if (QApplication::focusWidget() == edit) QTest::keyClicks(edit, "ab");
    // Qt reports Shift+Tab as a key of its own, Backtab, with the Shift modifier still set, so
    // both are sent.
    Press(QApplication::focusWidget(), s.key, s.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    EXPECT_EQ(QApplication::focusWidget(), s.focus) << KeyName(s.key);
  }
  EXPECT_EQ(area->GetSelectedOption(), "abab");
  EXPECT_EQ(edit->toPlainText().toStdString(), "abab");
  form.Unload();
}
