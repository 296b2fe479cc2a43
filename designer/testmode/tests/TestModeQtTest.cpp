// The decision-values pane and the two test-mode dialogs on real (offscreen)
// widgets, driven with the mouse and the keyboard.
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "forms/qt/Mirror.h"
#include "forms/qt/QtWindowSystem.h"
#include "forms/qt/testing/QtTest.h"
#include "testmode/frmDecisionValue.h"
#include "testmode/frmTestMode.h"
#include "testmode/tests/TestModeFakes.h"

namespace designer::test {
namespace {

// Drives the decision-values pane and the two test-mode dialogs through Qt widgets: QTest sends
// mouse and key events in, and the results are read back from the widgets and from the form
// objects behind them. The fixture installs the Qt window system before each test and takes it
// away afterwards, so it has to outlive the forms. The pane tests set mblnShowDecisionValues
// before StartStepThrough, wait for the window to be exposed, and then reach the widgets through
// the helpers here. The dialog tests make or fetch a dialog, click its options, and check what
// arrives in the shared test object.
class TestModeQtTest : public TestModeTest {
 protected:
  static void SetUpTestSuite() { forms_qt_testing::EnsureApplication(); }
  void SetUp() override { forms_qt::Install(); }
  void TearDown() override {
    // The order matters: waiting events are delivered while the test object still exists, then the
    // fixture's reference to it is dropped, and the window system goes last because forms released
    // by the reset may still need it.
    QApplication::processEvents();
    test.reset();
    forms_qt::Uninstall();
  }

  // Looked up afresh on each call, so a test that hides and reshows the pane asks again instead of
  // keeping the pointer. The cast gives null for any other widget type.
  QTreeWidget* List() {
    return qobject_cast<QTreeWidget*>(forms_qt::WidgetOf(*test->DecisionValuesPane().lvwDecisions));
  }

  // A click on the value of a row, then the editor the timer opens over it.
  QLineEdit* EditRow(int row) {
    QTreeWidget* list = List();
    // The row's rectangle is in viewport coordinates, so the click must go to the viewport and not
    // to the list itself, whose header would shift it.
    const QRect cell = list->visualRect(list->model()->index(row, 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    forms::ValueEditor& editor = *test->DecisionValuesPane().aeeEdit;
    // Polls up to 100 times 10 ms, about a second. qWait keeps the event loop running, without
    // which the timer that opens the editor could not fire.
    for (int i = 0; i < 100 && !editor.Visible(); ++i) QTest::qWait(10);
    // ASSERT_TRUE cannot be used in a function that returns a value, so a failure is only recorded
    // here and the callers check the returned pointer.
    EXPECT_TRUE(editor.Visible());
    return qobject_cast<QLineEdit*>(forms_qt::WidgetOf(editor.Entry()));
  }

  // Replaces the editor's text by typing.
  static void Retype(QLineEdit* line, const QString& text) {
    // End puts the cursor behind the last character so that the backspaces delete everything
    // before it. Ten of them clear a text of up to ten characters; a longer one would keep its
    // beginning. On an empty line they do nothing.
    QTest::keyClick(line, Qt::Key_End);
    for (int i = 0; i < 10; ++i) QTest::keyClick(line, Qt::Key_Backspace);
    QTest::keyClicks(line, text);
  }

  // The button found is dereferenced at once, so the key must be one the editor offers for the row
  // being edited: "plus" and "minus" on a numeric row, "drop" on a check row.
  QPushButton* Button(const char* key) {
    return qobject_cast<QPushButton*>(forms_qt::WidgetOf(*test->DecisionValuesPane().aeeEdit->Button(key)));
  }
};

TEST_F(TestModeQtTest, ThePaneShowsTheRunsRowsAndTheirStatusesAsTheRunMoves) {
  test->mblnShowDecisionValues = true;
  StartStepThrough("B");
  QTreeWidget* list = List();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
  EXPECT_EQ(list->window()->windowTitle(), "Control Values Window");
  EXPECT_EQ(list->headerItem()->text(0), "Control");
  EXPECT_EQ(list->headerItem()->text(1), "Value");
  EXPECT_EQ(list->headerItem()->text(2), "Status");
  // A start at B puts two decisions on the first page, B itself and Age, which is shown with it.
  ASSERT_EQ(list->topLevelItemCount(), 2);
  EXPECT_EQ(list->topLevelItem(1)->text(2), "Current");
  // The scripted page is what the runtime reports when evNewPage arrives. Choose becomes a third
  // row marked Current, and the two rows of the page left behind turn to Visited.
  host.Runtime().page = {{"Choose", Variant(std::string("One"))}};
  Event(evNewPage, "Next");
  QApplication::processEvents();
  ASSERT_EQ(list->topLevelItemCount(), 3);
  EXPECT_EQ(list->topLevelItem(0)->text(2), "Visited");
  EXPECT_EQ(list->topLevelItem(1)->text(2), "Visited");
  EXPECT_EQ(list->topLevelItem(2)->text(0), "Choose");
  EXPECT_EQ(list->topLevelItem(2)->text(2), "Current");
  forms_qt_testing::SaveGrab(list->window(), "testmode_decision_values.png");
}

TEST_F(TestModeQtTest, PlusAndMinusStepTheLastDecimalPlaceAndEnterCommitsTheValue) {
  test->mblnShowDecisionValues = true;
  StartStepThrough("B");
  QTreeWidget* list = List();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
  QLineEdit* line = EditRow(0);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->text(), "0");
  // The editor lies over the row's value cell.
  const QRect cell = list->visualRect(list->model()->index(0, 1));
  // Cell and editor have different parents, so both corners are mapped to the window before they
  // are compared. The editor is expected 2 pixels inside the cell, give or take 3.
  const QPoint cellTop = list->viewport()->mapTo(list->window(), cell.topLeft());
  const QPoint editorTop = line->parentWidget()->mapTo(list->window(), QPoint(0, 0));
  EXPECT_NEAR(editorTop.x(), cellTop.x() + 2, 3);
  EXPECT_NEAR(editorTop.y(), cellTop.y() + 2, 3);
  // The step is one unit of the last decimal place typed: 2.50 has two places, so plus adds 0.01
  // and gives 2.51; 3 has none, so minus gives 2; 0.125 goes down by 0.001 to 0.124. A text that
  // is no number stays as it is.
  struct Case {
    QString typed;
    const char* key;
    std::string shown;
  } cases[] = {{"2.50", "plus", "2.51"}, {"3", "minus", "2"}, {"0.125", "minus", "0.124"}, {"abc", "plus", "abc"}};
  for (const auto& c : cases) {
    Retype(line, c.typed);
    QTest::mouseClick(Button(c.key), Qt::LeftButton);
    // Checked on the form object and on the widget, since a step that reached only one of them
    // would leave the two apart.
    EXPECT_EQ(test->DecisionValuesPane().aeeEdit->Text(), c.shown) << c.typed.toStdString();
    EXPECT_EQ(line->text().toStdString(), c.shown);
  }
  Retype(line, "3");
  QTest::mouseClick(Button("minus"), Qt::LeftButton);
  QTest::keyClick(line, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_FALSE(test->DecisionValuesPane().aeeEdit->Visible());
  EXPECT_EQ(list->topLevelItem(0)->text(1), "2");
  // The commit has to reach the value store as well as the row, because the store is what answers
  // evGetDecisionValue below.
  EXPECT_EQ(Stored("B"), "2");
  // The runtime is told nothing; it gets the value when it asks.
  EXPECT_EQ(Event(evGetDecisionValue, "B"), "2");
}

TEST_F(TestModeQtTest, ACheckRowOffersTrueAndFalseInTheDropDownAndEscLeavesTheValue) {
  Add(9, "Agree", ctlCheck, {});
  test->mblnShowDecisionValues = true;
  StartStepThrough("B");
  std::string reply;
  // Agree is not on the start page and has no row until an action sets it. This one appends it
  // after B and Age, which makes it row index 2.
  Event(evActionsExecuted, "!SET Agree = TRUE", reply);
  QApplication::processEvents();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(List()->window()));
  QLineEdit* line = EditRow(2);
  ASSERT_NE(line, nullptr);
  // The editor lies over the third row's value cell.
  QTreeWidget* list = List();
  const QRect cell = list->visualRect(list->model()->index(2, 1));
  const QPoint cellTop = list->viewport()->mapTo(list->window(), cell.topLeft());
  const QPoint editorTop = line->parentWidget()->mapTo(list->window(), QPoint(0, 0));
  EXPECT_NEAR(editorTop.x(), cellTop.x() + 2, 3);
  EXPECT_NEAR(editorTop.y(), cellTop.y() + 2, 3);
  EXPECT_EQ(test->DecisionValuesPane().aeeEdit->Buttons(), std::vector<std::string>{"drop"});
  QTest::mouseClick(Button("drop"), Qt::LeftButton);
  auto* drop = qobject_cast<QListWidget*>(forms_qt::WidgetOf(test->DecisionValuesPane().aeeEdit->List()));
  ASSERT_NE(drop, nullptr);
  ASSERT_EQ(drop->count(), 2);
  EXPECT_EQ(drop->item(0)->text(), "True");
  forms_qt_testing::SaveGrab(List()->window(), "testmode_value_editor_drop.png");
  // The choice goes into the entry line at once but not into the row. Escape then throws it away,
  // so the row keeps "TRUE" as the action wrote it, not the list's spelling "True".
  QTest::mouseClick(drop->viewport(), Qt::LeftButton, {}, drop->visualItemRect(drop->item(1)).center());
  EXPECT_EQ(line->text(), "False");
  QTest::keyClick(line, Qt::Key_Escape);
  EXPECT_FALSE(test->DecisionValuesPane().aeeEdit->Visible());
  EXPECT_EQ(List()->topLevelItem(2)->text(1), "TRUE");
}

TEST_F(TestModeQtTest, AfterAResizeEachColumnIsAThirdOfTheWidthLessThirtyTwips) {
  test->mblnShowDecisionValues = true;
  StartStepThrough("B");
  frmDecisionValues& pane = test->DecisionValuesPane();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(List()->window()));
  // Widths are in twips, 15 to a pixel here. 4500 / 3 - 30 is 1470 twips or 98 pixels, and 3015 /
  // 3 - 30 is 975 twips or 65 pixels. Both come out whole, so the cast to int below cuts nothing
  // off.
  for (float width : {4500.0f, 3015.0f}) {
    pane.UserResize(width, 3000);
    QApplication::processEvents();
    EXPECT_FLOAT_EQ(pane.lvwDecisions->Width(), pane.ScaleWidth());
    EXPECT_FLOAT_EQ(pane.lvwDecisions->Height(), pane.ScaleHeight());
    for (int i = 1; i <= 3; ++i) {
      EXPECT_FLOAT_EQ(pane.lvwDecisions->ColumnHeaders().Item(i)->Width(), width / 3 - 30) << width;
      // ColumnHeaders counts from 1 and Qt's columns from 0, hence i - 1.
      EXPECT_EQ(List()->columnWidth(i - 1), int((width / 3 - 30) / 15)) << width;
    }
  }
  // Hidden and shown again, the pane is titled anew.
  test->HideDecisionValues();
  test->ShowDecisionValues();
  QApplication::processEvents();
  ASSERT_NE(List(), nullptr);
  EXPECT_EQ(List()->headerItem()->text(2), "Status");
}

TEST_F(TestModeQtTest, TheOptionsDialogListsTheDecisionsAndOkHandsOverTheChosenOne) {
  // Index -1 keeps this decision out of the list expected below.
  Add(-1, "Hidden", ctlInfo, {});
  test->mblnStepThrough = false;
  test->mblnFromFirst = true;
  test->mblnFromSelected = true;
  app.decisions.SetSelectedDecision(Variant(int16_t(6)));
  auto dialog = std::make_shared<frmTestMode>(*test);
  dialog->Show();
  QWidget* window = forms_qt::WidgetOf(*dialog->lstDecision)->window();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  EXPECT_EQ(window->windowTitle(), "Test Mode");
  std::vector<std::string> listed;
  for (int i = 0; i < dialog->lstDecision->ListCount(); ++i) listed.push_back(dialog->lstDecision->List(i));
  // The entries come in index order, and the decision without a name is listed by its number, "3".
  EXPECT_EQ(listed, (std::vector<std::string>{"Start", "B", "3", "Age", "Pick", "Choose", "Text"}));
  // From the first: the first entry, although Choose is selected.
  EXPECT_EQ(dialog->lstDecision->Text(), "Start");
  EXPECT_FALSE(forms_qt::WidgetOf(*dialog->lstDecision)->isEnabled());
  EXPECT_FALSE(forms_qt::WidgetOf(*dialog->optPromptUser)->isEnabled());
  forms_qt_testing::SaveGrab(window, "testmode_options_dialog.png");
  // A step-through choice, then back to normal: the list still supplies the start.
  QTest::mouseClick(forms_qt::WidgetOf(*dialog->optStep), Qt::LeftButton);
  EXPECT_TRUE(forms_qt::WidgetOf(*dialog->lstDecision)->isEnabled());
  QTest::mouseClick(forms_qt::WidgetOf(*dialog->optPromptUser), Qt::LeftButton);
  // The prompt setting reaches the test object with the click itself, before OK; the step-through
  // setting waits for OK.
  EXPECT_TRUE(test->mblnPromptUser);
  QTest::mouseClick(forms_qt::WidgetOf(*dialog->optRun), Qt::LeftButton);
  QTest::mouseClick(forms_qt::WidgetOf(*dialog->cmdOK), Qt::LeftButton);
  EXPECT_EQ(test->mstrFromDecision, "Start");
  EXPECT_FALSE(test->mblnStepThrough);
  // Once a start is handed over by name, both start flags go off; left on, they would override the
  // name at the next start.
  EXPECT_FALSE(test->mblnFromFirst);
  EXPECT_FALSE(test->mblnFromSelected);
  EXPECT_TRUE(test->mblnPromptUser);
}

// The step-through caption is longer than a line of its option in the
// window system's font: it shows whole, on the lines it wraps to, above the
// frame, which moves down with the buttons.
TEST_F(TestModeQtTest, TheStepThroughCaptionShowsWholeAboveTheFrame) {
  auto dialog = std::make_shared<frmTestMode>(*test);
  dialog->Show();
  auto* step = qobject_cast<QRadioButton*>(forms_qt::WidgetOf(*dialog->optStep));
  ASSERT_NE(step, nullptr);
  QWidget* window = step->window();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  forms_qt_testing::SaveGrab(window, "testmode_step_caption.png");
  const QString caption = "Step through decision tree starting from control selected below.";
  // Wrapping puts line breaks where spaces were, so joining the lines with spaces must give the
  // caption back with no word lost.
  EXPECT_EQ(step->text().split('\n').join(' '), caption);
  const QFontMetrics fm(step->font());
  // The radio circle and the gap beside it take their share of the width, as the current style
  // measures them; each line of text has to fit in the rest.
  const int indicator = step->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, step) +
                        step->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, step);
  for (const QString& line : step->text().split('\n'))
    EXPECT_LE(indicator + fm.horizontalAdvance(line), step->width()) << line.toStdString();
  EXPECT_LE(int(step->text().split('\n').size()) * fm.lineSpacing(), step->height());
  QWidget* frame = forms_qt::WidgetOf(*dialog->frameStep);
  // geometry() is relative to the parent, so this comparison relies on option, frame and button
  // having the same one. The OK button is mapped to the window to be measured against its height.
  EXPECT_LE(step->geometry().bottom(), frame->geometry().top());
  QWidget* ok = forms_qt::WidgetOf(*dialog->cmdOK);
  EXPECT_LE(frame->geometry().bottom(), ok->geometry().top());
  EXPECT_LE(ok->mapTo(window, QPoint(0, ok->height())).y(), window->height());
  // Loaded a second time, the dialog is no taller than the first.
  const float height = dialog->ScaleHeight();
  dialog->Unload();
  auto again = std::make_shared<frmTestMode>(*test);
  again->Load();
  EXPECT_FLOAT_EQ(again->ScaleHeight(), height);
  // A second Load of the same object must not move the controls again, or the form would grow with
  // each call.
  again->Load();
  EXPECT_FLOAT_EQ(again->ScaleHeight(), height);
  // Frame and button move down by the same amount, so their distance stays 4500 - 2040 = 2460,
  // wherever the wrapped caption pushes them.
  EXPECT_FLOAT_EQ(again->cmdOK->Top() - again->frameStep->Top(), 4500 - 2040);
}

TEST_F(TestModeQtTest, TheOptionsDialogPreselectsTheSelectedDecisionAndCancelOnlyMarksTheTest) {
  test->mblnStepThrough = true;
  app.decisions.SetSelectedDecision(Variant(int16_t(3)));
  auto dialog = std::make_shared<frmTestMode>(*test);
  dialog->Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(forms_qt::WidgetOf(*dialog->cmdCancel)->window()));
  EXPECT_EQ(dialog->lstDecision->Text(), "3");
  // Gives the dialog a changed choice to lose: after Cancel the step-through flag must still be on
  // and no start name handed over.
  QTest::mouseClick(forms_qt::WidgetOf(*dialog->optRun), Qt::LeftButton);
  QTest::mouseClick(forms_qt::WidgetOf(*dialog->cmdCancel), Qt::LeftButton);
  EXPECT_TRUE(test->mblnCancel);
  EXPECT_TRUE(test->mblnStepThrough);
  EXPECT_EQ(test->mstrFromDecision, "");
}

TEST_F(TestModeQtTest, TheValueDialogOffersTheInputOfTheKindAndHandsBackItsType) {
  auto check = Add(9, "Agree", ctlCheck, {});
  auto slide = Add(10, "Level", ctlNumSlide, {});
  slide->setMin("-5");
  auto list = Add(11, "Colour", ctlTextArea, {"^Red", "!GO B"});
  frmDecisionValue& dialog = test->ValueDialog();
  dialog.Load();
  // One dialog object serves all three decisions in turn. Clear comes before each SetDecision so
  // that the value and controls of the one before do not carry over.
  dialog.Clear();
  dialog.SetDecision(check);
  dialog.Show();
  QWidget* window = forms_qt::WidgetOf(*dialog.cmdOK)->window();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  EXPECT_EQ(window->windowTitle(), "Enter Control Value");
  auto* combo = qobject_cast<QComboBox*>(forms_qt::WidgetOf(*dialog.cboOption));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->currentText(), "FALSE");
  EXPECT_EQ(dialog.lblStrID->Caption(), "Agree");
  EXPECT_EQ(dialog.lblCtl->Caption(), "Input Interface:");
  forms_qt_testing::SaveGrab(window, "testmode_value_dialog.png");
  QTest::mouseClick(forms_qt::WidgetOf(*dialog.cmdOK), Qt::LeftButton);
  // The untouched combo shows the text "FALSE", but what comes back is a real Boolean.
  ASSERT_TRUE(dialog.Value().IsBoolean());
  EXPECT_FALSE(automation::CBool(dialog.Value()));

  // A NumSlide: the real-number box, an empty Max at the slider's limit, a Single back.
  dialog.Clear();
  dialog.SetDecision(slide);
  dialog.Show();
  EXPECT_FLOAT_EQ(dialog.RealNumBox1->Min(), -5);
  EXPECT_FLOAT_EQ(dialog.RealNumBox1->Max(), 32767);
  EXPECT_FLOAT_EQ(dialog.RealNumBox1->Value(), 0);
  EXPECT_FLOAT_EQ(dialog.RealNumBox1->Top(), dialog.lblValue->Top());
  QTest::mouseClick(forms_qt::WidgetOf(*dialog.cmdOK), Qt::LeftButton);
  // Even a whole number such as 0 comes back as a Single, so the type follows the kind of control
  // and not the value.
  EXPECT_EQ(dialog.Value().VarType(), automation::vbSingle);

  // A TextArea takes free text in the text box.
  dialog.Clear();
  dialog.SetDecision(list);
  dialog.Show();
  auto* text = qobject_cast<QLineEdit*>(forms_qt::WidgetOf(*dialog.txtString));
  ASSERT_NE(text, nullptr);
  // "blue" is not among the options of the decision, which shows that they do not limit the input.
  QTest::keyClicks(text, "blue");
  QTest::mouseClick(forms_qt::WidgetOf(*dialog.cmdOK), Qt::LeftButton);
  EXPECT_EQ(automation::CStr(dialog.Value()), "blue");
}

}  // namespace
}  // namespace designer::test
