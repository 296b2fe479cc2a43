// The designer's windows as the program shows them: dialogs over the window
// that opened them and modal while they are up, the command bars' one state
// per command and their keys, and the layout of panes and dialogs.
#include "ProgramFixture.h"

#include <QWindow>

#include "document/frmOpenFile.h"

namespace designer {
namespace {

// A person's click: through the window system to the window under the
// pointer, which a modal window in front keeps it from.
void ClickThroughWindow(QWidget* widget, QPoint at) {
  QWidget* top = widget->window();
  QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, widget->mapTo(top, at));
  QApplication::processEvents();
}

class ProgramWindowsQtTest : public ProgramQtTest {
 protected:
  // Starts the designer on a design with the canvas open; square is the
  // centre of the selected Start decision on it.
  void StartOnCanvas(QWidget*& control, QPoint& square) {
    ASSERT_TRUE(Main(Run(), MakeDesign("windows.pwv", "windows")));
    auto* canvas = dynamic_cast<CvDecisionTree*>(&View().DecisionTree());
    ASSERT_TRUE(canvas && canvas->EditorLoaded());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    QApplication::processEvents();
    control = forms_qt::WidgetOf(canvas->Board());
    ASSERT_NE(control, nullptr);
    square = SelectedSquare(control, "windows_canvas.png");
    ASSERT_FALSE(square.isNull());
  }
};

TEST_F(ProgramWindowsQtTest, DecisionPropertiesOpensOverTheMainWindowWhichTakesNoClickWhileItIsUp) {
  QWidget* control = nullptr;
  QPoint square;
  StartOnCanvas(control, square);
  bool shown = false, openDialogShown = false;
  QPointer<QWidget> dialogWindow;
  WhenFormShown<frmDecisionProperties>(
      [&](frmDecisionProperties& dialog) {
        QWidget* w = forms_qt::WidgetOf(dialog);
        dialogWindow = w;
        EXPECT_EQ(QApplication::activeModalWidget(), w);
        ASSERT_NE(w->windowHandle(), nullptr);
        EXPECT_EQ(w->windowHandle()->transientParent(), Window()->windowHandle()) << "it belongs to the main window";
        EXPECT_EQ(w->windowType(), Qt::Dialog);
        // Centred over the main window, not at the screen's corner.
        const QPoint offset = w->frameGeometry().center() - Window()->frameGeometry().center();
        EXPECT_LE(offset.manhattanLength(), 40) << offset.x() << ", " << offset.y();
        EXPECT_NE(w->pos(), QPoint(0, 0));

        // A click on the File menu opens nothing; one on the New tool shows no dialog.
        QMenuBar* menuBar = Window()->menuBar();
        QAction* file = nullptr;
        for (QAction* a : menuBar->actions())
          if (a->text() == "&File") file = a;
        ASSERT_NE(file, nullptr);
        ClickThroughWindow(menuBar, menuBar->actionGeometry(file).center());
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        forms::CommandBars& bars = View().ActiveBar();
        auto* mirror = forms_qt::MirrorOfBars(bars);
        QToolBar* standard = mirror->ToolBarOf(bars.Bands("barStandard"));
        QWidget* newButton = standard->widgetForAction(mirror->ActionOf(bars.Bands("barStandard").Tools().Item("101")));
        ASSERT_NE(newButton, nullptr);
        WhenFormShown<frmOpenFile>([&](frmOpenFile& open) { open.Hide(); }, openDialogShown);
        ClickThroughWindow(newButton, newButton->rect().center());
        for (int i = 0; i < 20; ++i) QApplication::processEvents();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), w);
        ClickWidget(*dialog.cmdCancel);
      },
      shown);
  DoubleClickSquare(control, square);
  ASSERT_TRUE(shown);
  EXPECT_FALSE(openDialogShown) << "the New tool did nothing under the dialog";
  EXPECT_TRUE(dialogWindow.isNull() || !dialogWindow->isVisible());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace designer
