// The advanced editor's completion and the expression builder on real
// (offscreen) windows, with real keys and clicks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "decisiondialogs/frmAdvancedEdit.h"
#include "decisiondialogs/frmExpressionBuilder.h"
#include "decisiondialogs/tests/DialogFakes.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/testing/QtTest.h"
#include "model/MGlobals.h"

namespace designer::test {
namespace {

using forms_qt::WidgetOf;

// Handling one event can post another, so a few rounds are run. This does not wait for timers that
// are not yet due; tests that depend on one use WaitFor.
void Settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Runs the event loop until done holds, for at most about two seconds.
bool WaitFor(const std::function<bool()>& done) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < 2000) QTest::qWait(10);
  // Asks once more, so a condition that comes true just as the time runs out still counts.
  return done();
}

// Reads the model and not the screen, so rows scrolled out of view are included.
QStringList Rows(QListView& list) {
  QStringList out;
  for (int r = 0; r < list.model()->rowCount(); ++r) out << list.model()->index(r, 0).data().toString();
  return out;
}

// Gives each test its own EditorApp with two entries, Start and Colour, which are the names the
// completion is expected to offer.
class AdvancedEditQtTest : public forms_qt_testing::QtTest {
 protected:
  void SetUp() override {
    QtTest::SetUp();
    LoadKeywords();
    SetApplication(&app);
    app.Add(1, "Start", 0, {"^Go on"});
    app.Add(2, "Colour", 2, {"^Red", "^Blue"});
  }
  void TearDown() override {
    // app is a member of the fixture and is destroyed after TearDown, so the global pointer to it
    // is cleared first.
    SetApplication(nullptr);
    QtTest::TearDown();
  }
  // The entry box's popup list.
  static QListView& ListOf(frmAdvancedEdit& d) {
    return *WidgetOf(*d.aeeEdit)->findChild<QListView*>("entryList", Qt::FindDirectChildrenOnly);
  }
  EditorApp app;
};

TEST_F(AdvancedEditQtTest, ShiftOneOpensTheKeywordsAtTheCaretAndGoAndSpaceOfferTheNames) {
  auto d = std::make_shared<frmAdvancedEdit>();
  d->Load();
  d->setOneLineMode(false);
  d->mtxtEdit().setText("^Yes\r\n\t");
  // The form's text counts the line break as two characters: 4 for "^Yes", 2 for the break and 1
  // for the tab make 7, the end of the text. The Qt editor holds the same break as a single "\n",
  // hence the two different expectations below.
  d->mtxtEdit().setSelStart(7);
  d->Show();
  // The cast is unchecked and holds only while txtEdit is mirrored by a QPlainTextEdit; the
  // one-line editor of the next test is a QLineEdit.
  auto& editor = *static_cast<QPlainTextEdit*>(WidgetOf(*d->txtEdit));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.window()));
  Settle();
  // Tab stops every n average characters, in the real editor too.
  const int tabBefore = editor.cursorRect().left();
  d->SetTabStop(2);
  Settle();
  EXPECT_EQ(editor.tabStopDistance(), 2 * editor.fontMetrics().averageCharWidth());
  // The caret stands behind the tab, so a narrower tab stop pulls it to the left.
  EXPECT_LT(editor.cursorRect().left(), tabBefore);
  editor.setFocus();
  QTest::keyClick(&editor, Qt::Key_Exclam, Qt::ShiftModifier);
  Settle();
  EXPECT_EQ(d->mtxtEdit().Text(), "^Yes\r\n\t!");
  EXPECT_EQ(editor.toPlainText(), "^Yes\n\t!");

  // The entry box stands at the caret of the real editor, with the keywords.
  QWidget& box = *WidgetOf(*d->aeeEdit);
  ASSERT_TRUE(box.isVisible());
  const QRect caret = editor.cursorRect();
  // Control positions are in twips, 15 to a pixel, while the caret rectangle is in pixels. A caret
  // at pixel 10 puts the box at 10 * 15 + 90 - 50 = 190.
  EXPECT_EQ(int(d->aeeEdit->Left()), (caret.left() * 15 + 90) - 50);
  EXPECT_EQ(int(d->aeeEdit->Top()), (caret.top() * 15 + 50 + int(d->txtEdit->Top())) - 30);
  const QPoint boxAt = box.mapTo(editor.window(), QPoint(0, 0));
  const QPoint caretAt = editor.viewport()->mapTo(editor.window(), caret.topLeft());
  // The box's corner lies at the caret, within the editor's frame.
  EXPECT_NEAR(boxAt.x(), caretAt.x(), 5);
  EXPECT_NEAR(boxAt.y(), caretAt.y(), 5);
  QListView& list = ListOf(*d);
  ASSERT_TRUE(WaitFor([&] { return list.isVisible(); }));
  EXPECT_EQ(Rows(list), (QStringList{"CALL", "DEFAULT", "EARLYFINISH", "ELSE", "ELSEIF", "ENDIF", "GO", "IF", "KILL",
                                     "NOOP", "SET", "SORT", "SUBMIT"}));
  // The popup hangs directly under the entry box: its top edge is the box's bottom edge in screen
  // coordinates.
  EXPECT_EQ(list.mapToGlobal(QPoint(0, 0)).y(), box.mapToGlobal(QPoint(0, box.height())).y());
  EXPECT_TRUE(box.findChild<QLineEdit*>()->hasFocus());
  forms_qt_testing::SaveGrab(editor.window(), "advanced_edit_keywords.png");
  forms_qt_testing::SaveGrab(&list, "advanced_edit_keywords_list.png");

  // Choosing GO, then Space.
  const QRect go = list.visualRect(list.model()->index(6, 0));
  // Rows count from 0, so row 6 is GO in the list checked above. The click goes to the viewport,
  // the part of a Qt item view that receives the mouse.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, go.center());
  Settle();
  EXPECT_EQ(d->aeeEdit->Text(), "GO");
  EXPECT_FALSE(list.isVisible());
  auto* entry = box.findChild<QLineEdit*>();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->text(), "GO");
  QTest::keyClick(entry, Qt::Key_Space);
  Settle();
  // The pick and the space both arrive behind the exclamation mark, so "!" has become "!GO ", in
  // the form's text and in the widget alike.
  EXPECT_EQ(d->mtxtEdit().Text(), "^Yes\r\n\t!GO ");
  EXPECT_EQ(editor.toPlainText(), "^Yes\n\t!GO ");
  // The timer then offers the names, without FinishLink after GO.
  ASSERT_TRUE(WaitFor([&] { return list.isVisible(); }));
  // The names come in the order SetUp added them, not sorted.
  EXPECT_EQ(Rows(list), (QStringList{"Start", "Colour"}));
  forms_qt_testing::SaveGrab(editor.window(), "advanced_edit_names.png");
  forms_qt_testing::SaveGrab(&list, "advanced_edit_names_list.png");
  // A click back into the editor leaves the box and writes what it holds.
  QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, editor.viewport()->rect().bottomRight() - QPoint(5, 5));
  Settle();
  EXPECT_FALSE(box.isVisible());
  EXPECT_FALSE(list.isVisible());
  d->Unload();
}

TEST_F(AdvancedEditQtTest, InOneLineModeEnterWritesThePickAndOnlyThenClosesTheDialog) {
  auto d = std::make_shared<frmAdvancedEdit>();
  d->Load();
  d->setOneLineMode(true);
  d->mtxtEdit().setText("");
  d->Show();
  auto& line = *static_cast<QLineEdit*>(WidgetOf(*d->txtEditLine));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(line.window()));
  EXPECT_EQ(line.window()->windowTitle(), "Edit Option/Action Data");
  Settle();
  line.setFocus();
  QTest::keyClick(&line, Qt::Key_Exclam, Qt::ShiftModifier);
  Settle();
  QWidget& box = *WidgetOf(*d->aeeEdit);
  ASSERT_TRUE(box.isVisible());
  // The box opens at the caret of the real one-line editor.
  const QRect caret = line.inputMethodQuery(Qt::ImCursorRectangle).toRect();
  EXPECT_NEAR(box.mapTo(line.window(), QPoint(0, 0)).x(), line.mapTo(line.window(), caret.topLeft()).x(), 5);
  auto* entry = box.findChild<QLineEdit*>();
  ASSERT_NE(entry, nullptr);
  QTest::keyClicks(entry, "go");
  QTest::keyClick(entry, Qt::Key_Escape);  // the dialog stays open
  Settle();
  EXPECT_TRUE(d->Visible());
  QTest::keyClick(entry, Qt::Key_Return);
  Settle();
  // Escape has not discarded the entry, since Enter still writes it. It is written as typed, in
  // lower case, and not exchanged for the keyword GO.
  EXPECT_EQ(d->mtxtEdit().Text(), "!go");
  EXPECT_EQ(line.text(), "!go");
  EXPECT_FALSE(box.isVisible());
  EXPECT_TRUE(d->Visible()) << "Enter in the entry box does not close the dialog";
  // The focus must be back in the line, because the second Enter below is meant for the editor and
  // not for the entry box.
  EXPECT_TRUE(line.hasFocus());
  // The caret stands after what was written; nothing is selected.
  EXPECT_EQ(d->mtxtEdit().SelStart(), 3);
  EXPECT_EQ(d->mtxtEdit().SelLength(), 0);
  EXPECT_FALSE(line.hasSelectedText());
  forms_qt_testing::SaveGrab(line.window(), "advanced_edit_one_line.png");
  // The same key now closes the dialog, since no entry box is open to take it, and it counts as
  // OK: Cancelled is False.
  QTest::keyClick(&line, Qt::Key_Return);
  Settle();
  EXPECT_FALSE(d->Visible());
  EXPECT_FALSE(d->Cancelled);
  d->Unload();
}

TEST_F(AdvancedEditQtTest, TheIfHintShowsUnderTheCaret) {
  auto d = std::make_shared<frmAdvancedEdit>();
  d->Load();
  d->setOneLineMode(false);
  d->mtxtEdit().setText("!IF");
  // The caret goes behind "!IF", so that the space typed below completes the keyword and brings up
  // the hint.
  d->mtxtEdit().setSelStart(3);
  d->Show();
  auto& editor = *static_cast<QPlainTextEdit*>(WidgetOf(*d->txtEdit));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.window()));
  Settle();
  editor.setFocus();
  QTest::keyClick(&editor, Qt::Key_Space);
  QWidget* hint = WidgetOf(*d->txtToolTip);
  ASSERT_TRUE(WaitFor([&] { return hint->isVisible(); }));
  EXPECT_EQ(static_cast<QLineEdit*>(hint)->text(), "!IF Expression");
  const QRect caret = editor.cursorRect();
  const QPoint caretAt = editor.viewport()->mapTo(editor.window(), caret.topLeft());
  // 295 / 15 is a whole-number division giving 19, so with the tolerance of 3 a distance of 16 to
  // 22 pixels passes.
  const QPoint hintAt = hint->mapTo(editor.window(), QPoint(0, 0));
  // 295 twips below the caret's top, at its left.
  EXPECT_NEAR(hintAt.y() - caretAt.y(), 295 / 15, 3);
  EXPECT_NEAR(hintAt.x(), caretAt.x(), 3);
  EXPECT_EQ(hint->palette().color(QPalette::Base), QColor(255, 255, 192));
  EXPECT_EQ(d->mtxtEdit().Text(), "!IF ");
  // Unlike the entry box, the hint leaves the focus in the editor, so typing the expression can go
  // on.
  EXPECT_TRUE(editor.hasFocus());
  forms_qt_testing::SaveGrab(editor.window(), "advanced_edit_if_hint.png");
  d->Unload();
}

TEST_F(AdvancedEditQtTest, TheBuildersShowButtonWidensTheWindowToTheFunctionColumn) {
  auto b = std::make_shared<frmExpressionBuilder>();
  b->Show();
  QWidget* window = WidgetOf(*b);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  Settle();
  auto* ceiling = WidgetOf(*b->cmdCeiling);
  // The button already exists in the narrow window but lies wholly outside its visible area; here
  // it stands for the function column.
  EXPECT_FALSE(window->rect().intersects(QRect(ceiling->mapTo(window, QPoint(0, 0)), ceiling->size())));
  forms_qt_testing::SaveGrab(window, "expression_builder_narrow.png");
  auto* show = static_cast<QPushButton*>(WidgetOf(*b->cmdShow));
  QTest::mouseClick(show, Qt::LeftButton, {}, show->rect().center());
  Settle();
  EXPECT_EQ(b->Width(), 7740);
  // Width is the form's outer width in twips, while Qt's width() leaves out the window frame, so
  // the inner ScaleWidth is what gets compared, at 15 twips to a pixel.
  EXPECT_EQ(window->width(), int(b->ScaleWidth()) / 15);
  EXPECT_TRUE(window->rect().contains(QRect(ceiling->mapTo(window, QPoint(0, 0)), ceiling->size())));
  EXPECT_FALSE(show->isVisible());
  // ABS by mouse writes into the real box with the caret inside.
  auto* abs = static_cast<QPushButton*>(WidgetOf(*b->cmdAbs));
  QTest::mouseClick(abs, Qt::LeftButton, {}, abs->rect().center());
  Settle();
  auto* expr = static_cast<QLineEdit*>(WidgetOf(*b->txtExpr));
  EXPECT_EQ(expr->text(), "ABS(  ) ");
  // "ABS(" takes four characters and the first blank is the fifth, so position 5 lies between the
  // two blanks inside the brackets, ready for the argument.
  EXPECT_EQ(expr->cursorPosition(), 5);
  forms_qt_testing::SaveGrab(window, "expression_builder_wide.png");
  b->Unload();
}

}  // namespace
}  // namespace designer::test
