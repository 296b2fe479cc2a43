// The advanced editor's completion list in the running designer: it opens
// inside the editor's dialog, a click on it reaches the list and no window
// below it, Return there writes the word into the editor and presses no
// button of Decision Properties, and Cancel closes the editor and its list.
#include <QListView>
#include <QWindow>

#include "ProgramFixture.h"

namespace designer {
namespace {

class ProgramAdvancedEditorQtTest : public ProgramQtTest {};

// A person's click at a point of the screen: the window on top there takes it.
void ClickOnScreen(QPoint global, QWindow* expected) {
  QWindow* top = QGuiApplication::topLevelAt(global);
  ASSERT_NE(top, nullptr);
  ASSERT_EQ(top, expected) << "the click falls to " << top->title().toStdString();
  QTest::mouseClick(top, Qt::LeftButton, {}, top->mapFromGlobal(global));
  QApplication::processEvents();
}
void ClickOnWindow(QWidget* w) {
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->isVisible());
  ClickOnScreen(w->mapToGlobal(w->rect().center()), w->window()->windowHandle());
}

// The completion list of the editor's entry box.
QListView* CompletionList(frmAdvancedEdit& editor) {
  QWidget* box = forms_qt::WidgetOf(*editor.aeeEdit);
  return box ? box->findChild<QListView*>("entryList") : nullptr;
}

// Types "!" at the end of the editor's text, on a new line indented under
// the last option, and waits for the keyword list to show.
void OpenKeywords(frmAdvancedEdit& editor, QListView*& list) {
  list = nullptr;
  auto* text = qobject_cast<QPlainTextEdit*>(forms_qt::WidgetOf(*editor.txtEdit));
  ASSERT_TRUE(text && text->isVisible());
  ClickOnWindow(text);
  QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClick(text, Qt::Key_Tab);
  QTest::keyClick(text, '!', Qt::ShiftModifier);
  list = CompletionList(editor);
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 3000)) << "Shift+1 opens the keywords";
  QApplication::processEvents();
}

TEST_F(ProgramAdvancedEditorQtTest, TheCompletionListOpensInsideTheEditorAndItsWordReachesOnlyTheEditor) {
  auto start = StartOn(ctlRadio, {"^Red", "^Blue"});
  ASSERT_NE(start, nullptr);
  bool shown = false;
  std::string written;
  WithProperties([&](frmDecisionProperties& dialog) {
    ClickTab(*dialog.tabProperties, "optsandacts");
    ClickTab(*dialog.tabOptions, "options");
    QWidget* properties = forms_qt::WidgetOf(dialog);
    WhenFormShown<frmAdvancedEdit>(
        [&](frmAdvancedEdit& editor) {
          struct Closer {
            frmAdvancedEdit& e;
            ~Closer() {
              if (e.Visible()) ADD_FAILURE() << "still open", e.cmdCancel_Click();
            }
          } closer{editor};
          QListView* list = nullptr;
          OpenKeywords(editor, list);
          ASSERT_NE(list, nullptr);
          QWidget* window = forms_qt::WidgetOf(editor);
          const QRect inside(window->mapToGlobal(QPoint(0, 0)), window->size());
          EXPECT_TRUE(inside.contains(list->geometry()))
              << "list " << list->geometry().x() << "," << list->geometry().y() << " " << list->width() << "x"
              << list->height() << " in the dialog " << inside.x() << "," << inside.y() << " " << inside.width() << "x"
              << inside.height();
          forms_qt_testing::SaveGrab(window, "program_completion_open.png");

          // A click on "GO" where the list shows it, then Return.
          const auto* model = list->model();
          QModelIndex go;
          for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 0).data().toString() == "GO") go = model->index(row, 0);
          ASSERT_TRUE(go.isValid());
          list->scrollTo(go);
          QApplication::processEvents();
          ClickOnScreen(list->viewport()->mapToGlobal(list->visualRect(go).center()), list->windowHandle());
          EXPECT_EQ(editor.aeeEdit->Text(), "GO");
          QWidget* focus = QApplication::focusWidget();
          ASSERT_NE(focus, nullptr);
          EXPECT_EQ(focus->window(), window) << "the keys stay with the editor";
          QTest::keyClick(focus, Qt::Key_Return);
          QApplication::processEvents();
          EXPECT_FALSE(list->isVisible());
          EXPECT_FALSE(editor.aeeEdit->Visible());
          EXPECT_TRUE(editor.Visible());
          written = editor.txtEdit->Text();
          EXPECT_TRUE(properties->isVisible());
          ClickOnWindow(forms_qt::WidgetOf(*editor.cmdOK));
        },
        shown);
    ClickWidget(*dialog.cmdAdvanced);
    ClickWidget(*dialog.cmdOK);
  });
  EXPECT_TRUE(shown);
  EXPECT_EQ(written, "^Red\r\n^Blue\r\n\t!GO");
  EXPECT_EQ(Lines(start->OptsAndActs()), (std::vector<std::string>{"^Red", "^Blue", "!GO"}));
  for (const auto& m : messages) ADD_FAILURE() << m.prompt;
  EXPECT_EQ(gApp->Log().Value(), "");
}

// Lines typed straight through while the lists open and close on their own:
// the name list that "[[" opens, the keyword list of "!" and the name list
// that opens by itself after "!DEFAULT ".
TEST_F(ProgramAdvancedEditorQtTest, WhatIsTypedWhileACompletionListIsOpenStaysAsTyped) {
  auto start = StartOn(ctlRadio, {"^Young", "^Old"});
  ASSERT_NE(start, nullptr);
  auto* canvas = dynamic_cast<CvDecisionTree*>(&View().DecisionTree());
  ASSERT_TRUE(canvas && canvas->EditorLoaded());
  canvas->Tree()->AddNew(200, 0, 1, "Age");
  canvas->Tree()->AddNew(400, 0, 1, "Income");
  for (const char* name : {"Age", "Income"}) gApp->Decisions()->Item(Variant(name))->setIntControl(ctlNumBox);
  gApp->Decisions()->setSelected(start);
  QApplication::processEvents();
  bool shown = false, dialogShown = false;
  std::string written;
  std::vector<std::string> listed;
  WhenFormShown<frmDecisionProperties>([&](frmDecisionProperties& dialog) {
    ClickTab(*dialog.tabProperties, "optsandacts");
    ClickTab(*dialog.tabOptions, "options");
    WhenFormShown<frmAdvancedEdit>(
        [&](frmAdvancedEdit& editor) {
          auto* text = qobject_cast<QPlainTextEdit*>(forms_qt::WidgetOf(*editor.txtEdit));
          ASSERT_TRUE(text && text->isVisible());
          // The offer the editor makes once it is open has come and gone.
          ASSERT_TRUE(QTest::qWaitFor([&] { return !editor.Timer1->Enabled(); }, 3000));
          ClickOnWindow(text);
          QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
          QListView* list = CompletionList(editor);
          ASSERT_NE(list, nullptr);
          TypeAsAPerson("\t!IF [[");
          EXPECT_TRUE(list->isVisible()) << "[[ opens the names";
          TypeAsAPerson("Age]] > 75\n\t!DEFAULT ");
          ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 3000)) << "the names offered after !DEFAULT";
          for (int row = 0; row < list->model()->rowCount(); ++row)
            listed.push_back(list->model()->index(row, 0).data().toString().toStdString());
          TypeAsAPerson("[[Income]]=15000");
          written = editor.txtEdit->Text();
          ClickOnWindow(forms_qt::WidgetOf(*editor.cmdOK));
        },
        shown);
    ClickWidget(*dialog.cmdAdvanced);
    ClickWidget(*dialog.cmdOK);
  }, dialogShown);
  // A double click on Start, the one teal square among the blue ones.
  QWidget* board = forms_qt::WidgetOf(canvas->Board());
  const QImage shot = board->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QPoint sum;
  int n = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      if (const QRgb p = shot.pixel(x, y); qRed(p) < 60 && qGreen(p) > 100 && qBlue(p) > 100) sum += QPoint(x, y), ++n;
  ASSERT_GT(n, 100);
  DoubleClickSquare(board, sum / n);
  ASSERT_TRUE(dialogShown);
  EXPECT_TRUE(shown);
  EXPECT_EQ(listed, (std::vector<std::string>{"Start", "Age", "Income", "FinishLink"}));
  EXPECT_EQ(written, "^Young\r\n^Old\r\n\t!IF [[Age]] > 75\r\n\t!DEFAULT [[Income]]=15000");
  EXPECT_EQ(Lines(start->OptsAndActs()),
            (std::vector<std::string>{"^Young", "^Old", "!IF [[Age]] > 75", "!DEFAULT [[Income]]=15000"}));
  for (const auto& m : messages) ADD_FAILURE() << m.prompt;
  EXPECT_EQ(gApp->Log().Value(), "");
}

TEST_F(ProgramAdvancedEditorQtTest, CancelWithTheCompletionListOpenClosesTheEditorAndKeepsTheDecision) {
  auto start = StartOn(ctlRadio, {"^Red", "!GO Start", "^Blue"});
  ASSERT_NE(start, nullptr);
  bool shown = false;
  QPointer<QListView> list;
  QPointer<QWidget> editorWindow;
  WithProperties([&](frmDecisionProperties& dialog) {
    ClickTab(*dialog.tabProperties, "optsandacts");
    ClickTab(*dialog.tabOptions, "options");
    WhenFormShown<frmAdvancedEdit>(
        [&](frmAdvancedEdit& editor) {
          QListView* open = nullptr;
          OpenKeywords(editor, open);
          list = open;
          editorWindow = forms_qt::WidgetOf(editor);
          ClickOnWindow(forms_qt::WidgetOf(*editor.cmdCancel));
        },
        shown);
    ClickWidget(*dialog.cmdAdvanced);
    ASSERT_TRUE(shown);
    // Back in Decision Properties: no editor left on screen, and the dialog
    // takes the mouse and the keys again.
    EXPECT_TRUE(!editorWindow || !editorWindow->isVisible()) << "the editor stays on screen";
    EXPECT_TRUE(!list || !list->isVisible()) << "its list stays on screen";
    for (forms::Form* f : forms::Form::LoadedForms())
      if (auto* e = dynamic_cast<frmAdvancedEdit*>(f)) {
        EXPECT_FALSE(e->Visible()) << "an editor left open";
      }
    QWidget* properties = forms_qt::WidgetOf(dialog);
    ASSERT_TRUE(properties->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), properties);
    ClickTab(*dialog.tabProperties, "control");
    TypeInto(*dialog.txtCaption, "Which colour?");
    EXPECT_EQ(dialog.txtCaption->Text(), "Which colour?");
    ClickWidget(*dialog.cmdOK);
  });
  EXPECT_EQ(Lines(start->OptsAndActs()), (std::vector<std::string>{"^Red", "!GO Start", "^Blue"}));
  EXPECT_EQ(start->Caption(), "Which colour?");
  for (const auto& m : messages) ADD_FAILURE() << m.prompt;
  EXPECT_EQ(gApp->Log().Value(), "");
}

}  // namespace
}  // namespace designer
