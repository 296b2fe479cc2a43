// Tab and Shift+Tab on a real window: the focus follows the model's tab
// order, the model hears where it went, and a control that holds it shows it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QTest>

#include "forms/CheckBox.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Frame.h"
#include "forms/Label.h"
#include "forms/TextBox.h"
#include "forms/UserControl.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/testing/QtTest.h"

using namespace forms;
using forms_qt::WidgetOf;

namespace {

using FocusTest = forms_qt_testing::QtTest;

// A user control of the system that holds no control of its own, and one
// that holds a field and a label that never takes the focus.
class Knob : public UserControl {
 public:
  Knob() : UserControl("Knob") {}
};

class Field : public UserControl {
 public:
  Field() : UserControl("Field") {
    text = Add<TextBox>("txtInner");
    text->Move(0, 0, 1500, 300);
    auto caption = std::make_shared<Knob>();
    caption->setName("lblInner");
    caption->setCanGetFocus(false);
    Adopt(caption);
    caption->Move(1600, 0, 900, 300);
  }
  std::shared_ptr<TextBox> text;
};

// A form whose controls were made in another order than their tab order:
// frames hold some of them, a label and a frame sit in between, one button
// is disabled and one hidden.
struct Page {
  Form form;
  std::shared_ptr<CommandButton> ok, cancel, off, hidden;
  std::shared_ptr<Frame> inputs, buttons;
  std::shared_ptr<Field> field;
  std::shared_ptr<Knob> knob;
  std::shared_ptr<CheckBox> check;
  std::shared_ptr<TextBox> note;

  Page() {
    form.setClientSize(7000, 4000);
    buttons = form.Add<Frame>("fraButtons");
    buttons->Move(0, 3000, 7000, 900);
    ok = buttons->Add<CommandButton>("cmdOK");
    ok->Move(3000, 100, 1200, 400);
    cancel = buttons->Add<CommandButton>("cmdCancel");
    cancel->Move(4500, 100, 1200, 400);
    off = buttons->Add<CommandButton>("cmdOff");
    off->Move(100, 100, 1200, 400);
    off->setEnabled(false);
    hidden = buttons->Add<CommandButton>("cmdHidden");
    hidden->Move(1500, 100, 1200, 400);
    hidden->setVisible(false);
    for (auto* b : {ok.get(), cancel.get(), off.get(), hidden.get()}) b->setCaption(b->Name());
    // Tab goes OK, Cancel; the disabled and the hidden one come between.
    ok->setTabIndex(0);
    off->setTabIndex(1);
    hidden->setTabIndex(2);
    cancel->setTabIndex(3);
    buttons->setTabIndex(1);

    inputs = form.Add<Frame>("fraInputs");
    inputs->Move(0, 0, 7000, 2900);
    inputs->setTabIndex(0);
    auto label = inputs->Add<Label>("lblNote");
    label->Move(100, 100, 1500, 300);
    label->setCaption("Note");
    note = inputs->Add<TextBox>("txtNote");
    note->Move(1700, 100, 3000, 300);
    knob = std::make_shared<Knob>();
    knob->setName("Knob1");
    inputs->Adopt(knob);
    knob->Move(100, 600, 2000, 600);
    field = std::make_shared<Field>();
    field->setName("Field1");
    inputs->Adopt(field);
    field->Move(100, 1400, 2600, 300);
    check = inputs->Add<CheckBox>("chkDone");
    check->Move(100, 2000, 2000, 300);
    // By tab index: the field's text box, the check box, the knob, the note.
    field->setTabIndex(0);
    check->setTabIndex(1);
    knob->setTabIndex(2);
    note->setTabIndex(3);
    label->setTabIndex(4);
  }
};

// The model control whose widget has the focus.
std::string FocusedName(const Form& form) {
  QWidget* focus = QApplication::focusWidget();
  std::function<const Control*(const Control&)> find = [&](const Control& c) -> const Control* {
    if (WidgetOf(c) == focus) return &c;
    for (auto& child : c.Controls())
      if (const Control* f = find(*child)) return f;
    return nullptr;
  };
  const Control* c = focus ? find(form) : nullptr;
  return c ? c->Name() : "(none)";
}

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* target = QApplication::focusWidget();
  ASSERT_TRUE(target);
  QTest::keyClick(target, key, modifiers);
  QApplication::processEvents();
}

TEST_F(FocusTest, TabFollowsTheTabIndexesThroughContainersAndShiftTabGoesBack) {
  Page page;
  page.form.Show();
  QApplication::processEvents();
  page.ok->SetFocus();
  QApplication::processEvents();
  ASSERT_EQ(FocusedName(page.form), "cmdOK");

  // From OK: Cancel (the disabled and the hidden button are passed), then
  // round to the first frame: the field's inner text box (the user control
  // passes the focus on and its label takes none), the check box, the knob
  // (it holds nothing that could take the focus), the note, and OK again.
  const std::vector<std::string> forward = {"cmdCancel", "txtInner", "chkDone", "Knob1", "txtNote", "cmdOK"};
  for (const std::string& expected : forward) {
    Press(Qt::Key_Tab);
    EXPECT_EQ(FocusedName(page.form), expected);
    // The model hears of every move.
    ASSERT_TRUE(FocusedControl());
    EXPECT_EQ(FocusedControl()->Name(), expected);
  }
  const std::vector<std::string> back = {"txtNote", "Knob1", "chkDone", "txtInner", "cmdCancel", "cmdOK"};
  for (const std::string& expected : back) {
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(FocusedName(page.form), expected);
  }

  // A button that comes back enabled and shown takes its place again.
  page.off->setEnabled(true);
  page.hidden->setVisible(true);
  QApplication::processEvents();
  for (const char* expected : {"cmdOff", "cmdHidden", "cmdCancel"}) {
    Press(Qt::Key_Tab);
    EXPECT_EQ(FocusedName(page.form), expected);
  }
  page.form.Unload();
}

TEST_F(FocusTest, TheModelHearsTheFocusMovesAndKeysReachTheTabbedControl) {
  Page page;
  std::vector<std::string> heard;
  page.note->GotFocus.connect([&] { heard.push_back("note got"); });
  page.note->LostFocus.connect([&] { heard.push_back("note lost"); });
  page.check->GotFocus.connect([&] { heard.push_back("check got"); });
  page.form.Show();
  QApplication::processEvents();
  page.knob->SetFocus();
  QApplication::processEvents();
  Press(Qt::Key_Tab);
  ASSERT_EQ(FocusedName(page.form), "txtNote");
  EXPECT_TRUE(page.note->HasFocus());
  QTest::keyClicks(QApplication::focusWidget(), "hello");
  QApplication::processEvents();
  EXPECT_EQ(page.note->Text(), "hello");
  // A click elsewhere moves the focus in the model too.
  QWidget* box = WidgetOf(*page.check);
  QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
  QApplication::processEvents();
  EXPECT_TRUE(page.check->HasFocus());
  EXPECT_EQ(page.check->Value(), 1);
  EXPECT_EQ(heard, (std::vector<std::string>{"note got", "note lost", "check got"}));
  // Tab reaches the model's key events of no control.
  int tabs = 0;
  page.check->KeyDown.connect([&](int16_t& k, int16_t) { tabs += k == vbKeyTab; });
  Press(Qt::Key_Tab);
  EXPECT_EQ(tabs, 0);
  EXPECT_EQ(FocusedName(page.form), "Knob1");
  page.form.Unload();
}

TEST_F(FocusTest, AUserControlThatHoldsTheFocusDrawsAFocusFrame) {
  Page page;
  page.form.Show();
  QApplication::processEvents();
  QWidget* knob = WidgetOf(*page.knob);
  ASSERT_TRUE(knob);
  page.check->SetFocus();
  QApplication::processEvents();
  const QImage without = knob->grab().toImage();
  Press(Qt::Key_Tab);
  ASSERT_EQ(FocusedName(page.form), "Knob1");
  const QImage with = knob->grab().toImage();
  ASSERT_EQ(with.size(), without.size());
  // The edge changes (a dotted line), the inside does not.
  int edge = 0, inside = 0;
  for (int y = 0; y < with.height(); ++y)
    for (int x = 0; x < with.width(); ++x) {
      const bool onEdge = x == 0 || y == 0 || x == with.width() - 1 || y == with.height() - 1;
      (onEdge ? edge : inside) += with.pixel(x, y) != without.pixel(x, y);
    }
  EXPECT_GT(edge, (with.width() + with.height()) / 2) << "a dotted frame all round";
  EXPECT_EQ(inside, 0);
  // The label inside a user control and the form itself never take the focus.
  Field& field = *page.field;
  QWidget* label = WidgetOf(*field.Controls()[1]);
  ASSERT_TRUE(label);
  EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(WidgetOf(field)->focusPolicy(), Qt::NoFocus) << "it passes the focus to its text box";
  EXPECT_EQ(WidgetOf(page.form)->focusPolicy(), Qt::NoFocus);
  page.form.Unload();
}

}  // namespace
