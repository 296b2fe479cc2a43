// Keys a person presses in a shown number box reach its filters: letters
// stay out, the arrows and page keys step, the keypad minus negates, and
// leaving an out-of-range number brings up the range message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "forms/Form.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/QtWindowSystem.h"
#include "forms/qt/testing/QtTest.h"
#include "inputcontrols/NumBox.h"
#include "inputcontrols/RealNumBox.h"

namespace {

using NumBoxQtTest = forms_qt_testing::QtTest;

// Gives the Qt line edit behind a control, or null with a failure recorded. ASSERT_TRUE cannot be
// used here because it returns without a value, so callers assert on the result before they use
// it. They call it once the form is shown.
QLineEdit* EditOf(const forms::Control& c) {
  auto* e = qobject_cast<QLineEdit*>(forms_qt::WidgetOf(c));
  EXPECT_TRUE(e);
  return e;
}

}  // namespace

TEST_F(NumBoxQtTest, TypedKeysPassTheWholeNumberFilter) {
  std::vector<std::string> messages;
  // Answering the box here keeps a real one from opening and waiting for a click in the middle of
  // the test.
  forms::SetMessageBoxHook([&](const forms::MessageBoxRequest& m) {
    messages.push_back(m.title);
    return int16_t(forms::vbOK);
  });
  forms::Form form;
  form.setClientSize(6000, 2000);
  auto num = form.Add<pagewell::NumBox>("num");
  auto other = form.Add<forms::TextBox>("other");
  other->Move(0, 1000, 1500, 300);
  num->Clear();
  num->setCaption("How many?");
  num->setMin(0);
  num->setMax(100);
  form.Show();
  QApplication::processEvents();
  QLineEdit* edit = EditOf(num->Field());
  ASSERT_TRUE(edit);

  num->Field().SetFocus();  // selects the whole text
  // The "4" replaces the selected 0; "x", "." and "y" are refused, which leaves 42.
  QTest::keyClicks(edit, "4x2.y");
  QApplication::processEvents();
  EXPECT_EQ(num->Field().Text(), "42");
  EXPECT_EQ(edit->text().toStdString(), "42");

  QTest::keyClick(edit, Qt::Key_Up);
  EXPECT_EQ(num->Field().Text(), "43");
  // A page step is a tenth of the range, here 100 / 10 = 10, so 43 becomes 53.
  QTest::keyClick(edit, Qt::Key_PageUp);
  EXPECT_EQ(num->Field().Text(), "53");
  // The keypad modifier makes this the key that negates the whole number, rather than a minus
  // typed into the text. The limits 0 to 100 do not stop it.
  QTest::keyClick(edit, Qt::Key_Minus, Qt::KeypadModifier);
  EXPECT_EQ(num->Field().Text(), "-53");
  EXPECT_EQ(edit->text().toStdString(), "-53");

  other->SetFocus();
  QApplication::processEvents();
  // The message is checked before Value is read, because reading brings -53 back to the minimum,
  // 0.
  EXPECT_EQ(messages, std::vector<std::string>{"Invalid Value"});
  EXPECT_EQ(num->Value(), 0);
  // The hook refers to the local list of messages, so it is taken out before that list goes away.
  forms::SetMessageBoxHook({});
}

TEST_F(NumBoxQtTest, TypedLettersInARealNumberBoxAreTakenBack) {
  forms::Form form;
  form.setClientSize(6000, 2000);
  auto real = form.Add<pagewell::RealNumBox>("real");
  real->Clear();
  real->setValue(2.5f);
  form.Show();
  QApplication::processEvents();
  QLineEdit* edit = EditOf(real->Field());
  ASSERT_TRUE(edit);
  real->Field().SetFocus();
  // Puts the caret behind "2.5", so the 5 is appended; the "q" then leaves no trace in the field
  // or the widget.
  real->Field().setSelStart(3);
  QTest::keyClicks(edit, "5q");
  QApplication::processEvents();
  EXPECT_EQ(real->Field().Text(), "2.55");
  EXPECT_EQ(edit->text().toStdString(), "2.55");
}

TEST_F(NumBoxQtTest, ADecimalPointIsRefusedAsItIsTypedLikeAnyOtherNonDigit) {
  forms::Form form;
  form.setClientSize(6000, 2000);
  auto num = form.Add<pagewell::NumBox>("num");
  num->Clear();
  num->setCaption("How many?");
  num->setMin(0);
  num->setMax(100000);
  int changes = 0;
  // Connected after the limits are set, so that the count starts with the typed keys.
  num->Change.connect([&] { ++changes; });
  form.Show();
  QApplication::processEvents();
  QLineEdit* edit = EditOf(num->Field());
  ASSERT_TRUE(edit);
  num->Field().SetFocus();  // selects the whole text
  QApplication::processEvents();

  // The point never reaches the text: the field shows and raises Change for
  // the digits alone, also with the caret inside the number.
  struct Key {
    const char* typed;
    int caret;  // -1: where the last key left it
    const char* shown;
    int changes;
  };
  // The counts are running totals. The point at caret 1 and the comma after it are refused, so the
  // final 0 still goes in behind the "1" and turns 125 into 1025; had either key moved the caret,
  // the 0 would land elsewhere.
  const Key keys[] = {{"1", -1, "1", 1},  {"2", -1, "12", 2},  {".", -1, "12", 2},  {"5", -1, "125", 3},
                      {".", 1, "125", 3}, {",", -1, "125", 3}, {"0", -1, "1025", 4}};
  for (const Key& k : keys) {
    if (k.caret >= 0) num->Field().setSelStart(k.caret);
    QApplication::processEvents();
    // Read after the events have run, when a caret set through the field has reached the widget.
    const int caret = edit->cursorPosition();
    QTest::keyClicks(edit, k.typed);
    QApplication::processEvents();
    EXPECT_EQ(edit->text().toStdString(), k.shown) << k.typed;
    EXPECT_EQ(num->Field().Text(), k.shown) << k.typed;
    EXPECT_EQ(changes, k.changes) << k.typed;
    if (std::string(k.typed) == "." || std::string(k.typed) == ",") {
      EXPECT_EQ(edit->cursorPosition(), caret) << "a refused key leaves the caret";
    }
  }
  EXPECT_EQ(num->Value(), 1025);
}
