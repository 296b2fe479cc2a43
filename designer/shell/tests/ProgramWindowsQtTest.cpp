// The designer's windows as the program shows them: dialogs over the window
// that opened them and modal while they are up, the command bars' one state
// per command and their keys, and the layout of panes and dialogs.
#include "ProgramFixture.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWindow>

#include <QTreeWidget>

#include "document/frmOpenFile.h"
#include "project/CvProject.h"
#include "selectors/CvCriteriaList.h"
#include "selectors/CvCriteriaListManager.h"
#include "selectors/SelectorHost.h"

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

// What the menu and the toolbar show of one command.
struct CommandState {
  bool menu, toolbar;
  bool operator==(const CommandState&) const = default;
};

TEST_F(ProgramWindowsQtTest, MenuAndToolbarShowOneStateOfUndoAndRedoAndTheirKeysReachThem) {
  QWidget* control = nullptr;
  QPoint square;
  StartOnCanvas(control, square);
  forms::CommandBars& bars = View().ActiveBar();
  auto* mirror = forms_qt::MirrorOfBars(bars);
  const auto state = [&](const char* tool) {
    return CommandState{mirror->ActionOf(bars.Bands("mnuEdit").Tools().Item(tool))->isEnabled(),
                        mirror->ActionOf(bars.Bands("barStandard").Tools().Item(tool))->isEnabled()};
  };
  EXPECT_EQ(state("201"), (CommandState{false, false})) << "nothing to undo yet";
  EXPECT_EQ(state("202"), (CommandState{false, false}));

  // A move of Start on the canvas, then Undo and Redo by their keys.
  const QPoint to = square + QPoint(80, 60);
  const auto dragTo = [&](QPoint at) {
    QMouseEvent drag(QEvent::MouseMove, QPointF(at), control->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::LeftButton,
                     {});
    QApplication::sendEvent(control, &drag);
  };
  auto* canvas = dynamic_cast<CvDecisionTree*>(&View().DecisionTree());
  QTest::mousePress(control, Qt::LeftButton, {}, square);
  // The press turns into a move on the canvas's next tick.
  dragTo(square + QPoint(1, 0));
  ASSERT_TRUE(QTest::qWaitFor([&] { return canvas->Board().EditMode() == plotboard::emMoveEntity; }, 2000));
  dragTo(square + (to - square) / 2);
  dragTo(to);
  QTest::mouseRelease(control, Qt::LeftButton, {}, to);
  QApplication::processEvents();
  const QPoint moved = SelectedSquare(control, "windows_moved.png");
  ASSERT_GT((moved - square).manhattanLength(), 40) << "the drag moved Start";
  EXPECT_EQ(state("201"), (CommandState{true, true}));
  EXPECT_EQ(state("202"), (CommandState{false, false}));

  QTest::keySequence(control, QKeySequence(QKeySequence::Undo));
  QApplication::processEvents();
  EXPECT_LE((SelectedSquare(control, "windows_undone.png") - square).manhattanLength(), 4) << "the key undid the move";
  EXPECT_EQ(state("201"), (CommandState{false, false}));
  EXPECT_EQ(state("202"), (CommandState{true, true}));

  QTest::keySequence(control, QKeySequence(QKeySequence::Redo));
  QApplication::processEvents();
  EXPECT_LE((SelectedSquare(control, "windows_redone.png") - moved).manhattanLength(), 4) << "the key redid it";
  EXPECT_EQ(state("201"), (CommandState{true, true}));
  EXPECT_EQ(state("202"), (CommandState{false, false}));
  EXPECT_TRUE(messages.empty());
}

// Each command the desktop has a standard key for shows it in its menu.
TEST_F(ProgramWindowsQtTest, TheMenusShowTheDesktopsStandardKeys) {
  ASSERT_TRUE(Main(Run(), MakeDesign("keys.pwv", "keys")));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  const struct {
    const char* band;
    const char* tool;
    QKeySequence::StandardKey key;
  } table[] = {
      {"mnuFile", "101", QKeySequence::New},       {"mnuFile", "102", QKeySequence::Open},
      {"mnuFile", "103", QKeySequence::Close},     {"mnuFile", "104", QKeySequence::Save},
      {"mnuFile", "106", QKeySequence::Print},     {"mnuEdit", "201", QKeySequence::Undo},
      {"mnuEdit", "202", QKeySequence::Redo},      {"mnuEdit", "203", QKeySequence::Cut},
      {"mnuEdit", "204", QKeySequence::Copy},      {"mnuEdit", "205", QKeySequence::Paste},
      {"mnuEdit", "207", QKeySequence::SelectAll}, {"mnuEdit", "209", QKeySequence::Find},
      {"mnuEdit", "210", QKeySequence::FindNext},  {"mnuEdit", "211", QKeySequence::Replace},
  };
  forms::CommandBars& bars = View().ActiveBar();
  auto* mirror = forms_qt::MirrorOfBars(bars);
  for (const auto& c : table) {
    forms::Tool& tool = bars.Bands(c.band).Tools().Item(c.tool);
    // A desktop without a key for the command shows the caption alone.
    const QString key = QKeySequence(c.key).toString(QKeySequence::NativeText);
    const QString caption = QString::fromStdString(tool.Caption());
    EXPECT_EQ(mirror->ActionOf(tool)->text().toStdString(),
              (key.isEmpty() ? caption : caption + '\t' + key).toStdString());
  }
}

// Ctrl+W pressed in the decision tree's window closes the design, as
// File › Close shows: the sub-window's own Close does not take the key.
TEST_F(ProgramWindowsQtTest, TheCloseKeyInTheCanvasClosesTheDesign) {
  ASSERT_TRUE(Main(Run(), MakeDesign("close.pwv", "close")));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  auto& canvas = dynamic_cast<CvDecisionTree&>(View().DecisionTree());
  ASSERT_TRUE(canvas.EditorLoaded());
  QWidget* control = forms_qt::WidgetOf(canvas.Board());
  ASSERT_NE(control, nullptr);
  Window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
  control->setFocus();
  static std::vector<std::string> warnings;
  warnings.clear();
  const QtMessageHandler before = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
    warnings.push_back(m.toStdString());
  });
  QTest::keySequence(control, QKeySequence(QKeySequence::Close));
  QApplication::processEvents();
  qInstallMessageHandler(before);
  for (const std::string& w : warnings) EXPECT_EQ(w.find("Ambiguous shortcut"), std::string::npos) << w;
  EXPECT_FALSE(gApp->Decisions()->Exists(Variant("Start"))) << "the design is closed";
}

// Ctrl+S saves the design, as the Save tool does.
TEST_F(ProgramWindowsQtTest, TheSaveKeySavesTheDesign) {
  const std::string path = MakeDesign("save.pwv", "save");
  {
    ASSERT_TRUE(Main(Run(), path));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    auto cost = std::make_shared<CmDecisionItem>();
    cost->setIntID(2);
    cost->setStrID("Cost");
    cost->setCaption("How much?");
    gApp->Decisions()->add(cost);
    Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    QTest::keySequence(Window(), QKeySequence(QKeySequence::Save));
    QApplication::processEvents();
    ASSERT_TRUE(ExitProgram());
  }
  ASSERT_TRUE(Main(Run(), path));
  std::shared_ptr<CmDecisionItem> cost = gApp->Decisions()->Item(Variant("Cost"));
  ASSERT_NE(cost, nullptr) << "the key saved the new decision";
  EXPECT_EQ(cost->Caption(), "How much?");
}

// View › Project Explorer is checked while the pane shows, and a minimised
// canvas comes back to the front for Project › Edit Decision Tree.
TEST_F(ProgramWindowsQtTest, TheViewMenuChecksTheShownExplorerAndEditDecisionTreeRestoresTheCanvas) {
  QWidget* control = nullptr;
  QPoint square;
  StartOnCanvas(control, square);
  forms::CommandBars& bars = View().ActiveBar();
  auto* mirror = forms_qt::MirrorOfBars(bars);
  ASSERT_TRUE(bars.Bands("barProject").Visible());
  ASSERT_TRUE(mirror->DockOf(bars.Bands("barProject"))->isVisible());
  QMenu* menu = nullptr;
  OpenMenu("&View", menu);
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(mirror->ActionOf(bars.Bands("mnuView").Tools().Item("305"))->isChecked());
  menu->hide();
  QApplication::processEvents();

  auto* canvas = dynamic_cast<CvDecisionTree*>(&View().DecisionTree());
  QMdiSubWindow* sub = forms_qt::SubWindowOf(canvas->EditorForm());
  ASSERT_NE(sub, nullptr);
  sub->showMinimized();
  QApplication::processEvents();
  ASSERT_EQ(canvas->EditorForm().WindowState(), forms::vbMinimized);
  ClickMenuTool("&Project", "mnuProject", "1301");
  EXPECT_EQ(canvas->EditorForm().WindowState(), forms::vbNormal);
  EXPECT_FALSE(sub->isMinimized());
  EXPECT_EQ(sub->mdiArea()->activeSubWindow(), sub);
  EXPECT_TRUE(messages.empty());
}

// With the explorer, the properties window, the overview and the preview at
// the right and the log below, the properties window keeps room for its tabs
// and five rows, and every other pane stays open.
TEST_F(ProgramWindowsQtTest, ThePropertiesPaneKeepsItsRowsWithTheOverviewAndTheLogShown) {
  QWidget* control = nullptr;
  QPoint square;
  StartOnCanvas(control, square);
  forms::CommandBars& bars = View().ActiveBar();
  auto* mirror = forms_qt::MirrorOfBars(bars);
  for (auto [band, tool] : {std::pair{"barProperties", "306"}, {"barThumbNail", "307"}, {"barLog", "308"}})
    if (!bars.Bands(band).Visible()) ClickMenuTool("&View", "mnuView", tool);
  QDockWidget* properties = mirror->DockOf(bars.Bands("barProperties"));
  ASSERT_TRUE(properties && properties->isVisible());
  ASSERT_TRUE(mirror->DockOf(bars.Bands("barThumbNail"))->isVisible());
  ASSERT_TRUE(mirror->DockOf(bars.Bands("barLog"))->isVisible());
  EXPECT_TRUE(QTest::qWaitFor([&] { return properties->height() >= 158; }, 3000)) << properties->height();
  for (const char* band : {"barProject", "barThumbNail", "barCtlPreview"}) {
    QDockWidget* dock = mirror->DockOf(bars.Bands(band));
    if (dock && dock->isVisible()) {
      EXPECT_GE(dock->height(), 40) << band;
    }
  }
  EXPECT_TRUE(messages.empty());
}

// A maximised canvas window lays its drawing out over the whole area.
TEST_F(ProgramWindowsQtTest, AMaximisedCanvasWindowDrawsOverTheWholeArea) {
  QWidget* control = nullptr;
  QPoint square;
  StartOnCanvas(control, square);
  auto* canvas = dynamic_cast<CvDecisionTree*>(&View().DecisionTree());
  QMdiSubWindow* sub = forms_qt::SubWindowOf(canvas->EditorForm());
  ASSERT_NE(sub, nullptr);
  const QSize normal = control->size();
  sub->showMaximized();
  QApplication::processEvents();
  ASSERT_EQ(canvas->EditorForm().WindowState(), forms::vbMaximized);
  const QSize area = sub->mdiArea()->viewport()->size();
  ASSERT_GT(area.width(), normal.width() + 40) << "the area is larger than the normal window";
  // The drawing fills the area but for the window's scroll bars.
  EXPECT_GE(control->width(), area.width() - 40);
  EXPECT_GE(control->height(), area.height() - 40);
  sub->showNormal();
  QApplication::processEvents();
  EXPECT_EQ(control->size(), normal);
  EXPECT_TRUE(messages.empty());
}

// The Expression Builder's reference panels open where they leave OK and
// Cancel free.
TEST_F(ProgramWindowsQtTest, TheExpressionBuildersReferencePanelsLeaveOkAndCancelFree) {
  ASSERT_TRUE(Main(Run(), MakeDesign("builder.pwv", "builder")));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  auto builder = std::make_shared<frmExpressionBuilder>();
  bool shown = false;
  WhenFormShown<frmExpressionBuilder>(
      [&](frmExpressionBuilder& b) {
        for (auto [button, panel] : {std::pair{b.cmdAddDecision, b.sspDecisionRef},
                                     std::pair{b.cmdAddOption, b.sspOptionRef}, std::pair{b.cmdAddCL, b.sspCLRef}}) {
          if (!button->Enabled()) continue;
          ClickWidget(*button);
          QWidget* w = forms_qt::WidgetOf(*panel);
          ASSERT_TRUE(w && w->isVisible()) << button->Name();
          const QRect ok = forms_qt::WidgetOf(*b.cmdOK)->geometry(),
                      cancel = forms_qt::WidgetOf(*b.cmdCancel)->geometry();
          EXPECT_FALSE(w->geometry().intersects(ok)) << button->Name();
          EXPECT_FALSE(w->geometry().intersects(cancel)) << button->Name();
          EXPECT_LE(w->geometry().bottom(), w->parentWidget()->height()) << button->Name() << ": inside the dialog";
        }
        ClickWidget(*b.cmdCancel);
      },
      shown);
  builder->ShowModal(&View().MainWindow());
  EXPECT_TRUE(shown);
}

// Tab goes round every control of Decision Properties, and the one that
// holds the focus shows it: it looks different once the focus has left it.
TEST_F(ProgramWindowsQtTest, TabbingInDecisionPropertiesMarksTheFocusedControl) {
  QWidget* control = nullptr;
  QPoint square;
  StartOnCanvas(control, square);
  bool shown = false;
  WhenFormShown<frmDecisionProperties>(
      [&](frmDecisionProperties& dialog) {
        QWidget* w = forms_qt::WidgetOf(dialog);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* first = QApplication::focusWidget();
        ASSERT_NE(first, nullptr);
        std::vector<std::string> unmarked, visited;
        for (int i = 0; i < 60; ++i) {
          QWidget* f = QApplication::focusWidget();
          ASSERT_NE(f, nullptr);
          std::string name;
          for (forms::Control* c : forms::TabOrder(dialog))
            if (forms_qt::WidgetOf(*c) == f) name = c->Name();
          visited.push_back(name);
          const QImage focused = f->grab().toImage();
          QTest::keyClick(f, Qt::Key_Tab);
          ASSERT_NE(QApplication::focusWidget(), f) << name;
          if (f->grab().toImage() == focused) unmarked.push_back(name);
          if (QApplication::focusWidget() == first) break;
        }
        EXPECT_EQ(QApplication::focusWidget(), first) << "Tab went round";
        EXPECT_EQ(unmarked, std::vector<std::string>{});
        for (const char* name : {"txtName", "txtCaption", "hsbTypes", "cmdOK", "cmdCancel"})
          EXPECT_NE(std::find(visited.begin(), visited.end(), name), visited.end()) << name;
        ClickWidget(*dialog.cmdCancel);
      },
      shown);
  DoubleClickSquare(control, square);
  ASSERT_TRUE(shown);
}

// In the selector grid Ctrl+C copies the selected cell and Ctrl+V pastes it
// into the one selected then, as the Edit menu's Copy and Paste do.
TEST_F(ProgramWindowsQtTest, CtrlCAndCtrlVCopyAndPasteCellsInTheSelectorGrid) {
  ASSERT_TRUE(Main(Run(), MakeDesign("keys.pwv", "keys", {{"Cars", "Name,Place\r\nMini,Leeds\r\nVan,York\r\n"}})));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  QTreeWidget* tree = ExplorerTree();
  ASSERT_NE(tree, nullptr);
  for (int k = 0; k < tree->topLevelItem(0)->childCount(); ++k) tree->topLevelItem(0)->child(k)->setExpanded(true);
  QApplication::processEvents();
  const auto found = tree->findItems("Cars", Qt::MatchExactly | Qt::MatchRecursive);
  ASSERT_FALSE(found.isEmpty());
  const QPoint at = tree->visualItemRect(found.front()).center();
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
  QApplication::processEvents();
  CvCriteriaListManager& manager = *SelectorParts().manager;
  ASSERT_TRUE(manager.IsLoaded("Cars"));
  CvCriteriaList* editor = manager.Item("Cars");
  auto* grid = qobject_cast<QTableView*>(forms_qt::WidgetOf(editor->Grid()));
  ASSERT_NE(grid, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(grid));
  const auto clickCell = [&](int row, int column) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(row, column)).center());
    QApplication::processEvents();
  };
  clickCell(0, 1);  // Leeds
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
  clickCell(1, 1);  // York
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(editor->Grid().TextMatrix(2, 1), "Leeds");
  EXPECT_EQ(grid->model()->index(1, 1).data().toString(), "Leeds");
  EXPECT_EQ(editor->Grid().TextMatrix(1, 1), "Leeds");
  EXPECT_EQ(editor->Grid().TextMatrix(2, 0), "Van");
  EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace designer
