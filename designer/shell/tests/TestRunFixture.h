// Test runs of the running designer in a real runvale3: the fixture that
// starts them from the Project menu, and the helpers that read the panes
// and drive the runtime's page window on the virtual display.
#pragma once

#include <QAbstractItemView>
#include <QComboBox>
#include <QListWidget>
#include <QStyle>
#include <QTreeWidget>
#include <QStyleOptionComboBox>

#include "ProgramFixture.h"
#include "compile/frmViewer.h"
#include "project/CvProject.h"
#include "preview/frmPreview.h"
#include "testmode/TestModeText.h"
#include "testmode/frmDecisionValues.h"

namespace designer {
namespace {

// xdotool's commands (keys, typing, clicks) in the shown window of the
// process on the virtual display; $id in them stands for the window.
inline int InWindowOf(pid_t pid, const std::string& commands) {
  const std::string command = "id=$(xdotool search --sync --onlyvisible --pid " + std::to_string(pid) +
                              " | head -1) && xdotool windowfocus --sync $id " + commands;
  return std::system(command.c_str());
}

void ChooseInCombo(QComboBox* combo, const char* entry);

class TestRunQtTest : public ProgramQtTest {
 protected:
  void TearDown() override {
    const std::filesystem::path run = dir / "run";
    ProgramQtTest::TearDown();
    for (int i = 0; i < 3000 && !Runtimes(run).empty(); ++i) QTest::qWait(10);
  }
  void Open(const std::string& path) {
    ASSERT_TRUE(Main(Run(), path));
    wiring->setRuntimeWatch(QtRuntimeWatch());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    // On the screen as a whole, so that every pane takes the mouse.
    const QRect screen = Window()->screen()->availableGeometry();
    View().MainWindow().Move(0, 0, float(screen.width() * 15), float(screen.height() * 15));
    QApplication::processEvents();
  }
  CvDecisionTree& Canvas() { return dynamic_cast<CvDecisionTree&>(View().DecisionTree()); }
  CmDocument& Doc() { return dynamic_cast<DesignDocument&>(*gApp->Model().Document()).Document(); }
  forms::Tool& Tool(const char* key) { return View().ActiveBar().Bands("mnuProject").Tools().Item(key); }
  std::string Reports() { return gApp ? gApp->Log().Value() : std::string(); }
  // The square of decision 1 on the canvas, where it is drawn.
  gdi::Point StartCentre() { return Canvas().Board().Entities()->Item(Variant("1"))->Center(); }
  // Drags the selected square by (dx, dy) pixels with the mouse.
  void DragSelectedSquare(int dx, int dy) {
    QWidget* control = forms_qt::WidgetOf(Canvas().Board());
    ASSERT_NE(control, nullptr);
    const QPoint square = SelectedSquare(control, "testrun_canvas.png");
    ASSERT_FALSE(square.isNull());
    const auto dragTo = [&](QPoint to) {
      QMouseEvent drag(QEvent::MouseMove, QPointF(to), control->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                       {});
      QApplication::sendEvent(control, &drag);
    };
    QTest::mousePress(control, Qt::LeftButton, {}, square);
    // A square dragged from the selection turns the press into a move on the
    // canvas's next tick.
    dragTo(square + QPoint(1, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Canvas().Board().EditMode() == plotboard::emMoveEntity; }, 2000));
    dragTo(square + QPoint(dx / 2, dy / 2));
    dragTo(square + QPoint(dx, dy));
    QTest::mouseRelease(control, Qt::LeftButton, {}, square + QPoint(dx, dy));
    QApplication::processEvents();
  }
  // The decision of the name takes the type and these lines.
  void SetDecision(const char* name, int16_t type, const std::vector<std::string>& lines) {
    auto d = gApp->Decisions()->Item(Variant(name));
    ASSERT_NE(d, nullptr) << name;
    d->setIntControl(type);
    d->OptsAndActs()->Clear();
    for (const auto& l : lines) d->OptsAndActs()->Add(Variant(l));
  }
  // The selector-values pane (View › Solution Set Selector Values, which the
  // designer's first layout has on), shown, with the selector chosen in its box.
  void ShowPane(const char* selector) {
    if (!View().ActiveBar().Bands("mnuView").Tools().Item("351").Checked()) ClickMenuTool("&View", "mnuView", "351");
    frmCLValues* pane = nullptr;
    for (forms::Form* f : forms::Form::LoadedForms())
      if (auto* values = dynamic_cast<frmCLValues*>(f)) pane = values;
    ASSERT_NE(pane, nullptr);
    auto* combo = qobject_cast<QComboBox*>(forms_qt::WidgetOf(*pane->cboCL));
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(combo));
    ASSERT_TRUE(QTest::qWaitFor([&] { return combo->count() > 0; }));
    ChooseInCombo(combo, selector);
  }
  // The messages shown so far that say a save failed.
  int SaveFailures() const {
    int n = 0;
    for (const auto& m : messages) n += m.prompt.rfind("An error occurred while saving", 0) == 0;
    return n;
  }
};

// The items the selector-values pane lists, as its window shows them.
inline std::vector<std::string> PaneItems() {
  for (forms::Form* f : forms::Form::LoadedForms())
    if (auto* values = dynamic_cast<frmCLValues*>(f))
      if (auto* list = qobject_cast<QListWidget*>(forms_qt::WidgetOf(*values->lstCLItems))) {
        std::vector<std::string> items;
        for (int i = 0; i < list->count(); ++i) items.push_back(list->item(i)->text().toStdString());
        return items;
      }
  return {"(no pane)"};
}

// Opens the selector's editor with a double click on its node in the project
// explorer.
inline CvCriteriaList* OpenSelectorEditor(CView& view, const char* name) {
  auto* project = dynamic_cast<CvProject*>(&view.Project());
  if (!project) return nullptr;
  auto* tree = qobject_cast<QTreeWidget*>(forms_qt::WidgetOf(*project->Window().TreeView1));
  if (!tree) return nullptr;
  for (int k = 0; k < tree->topLevelItem(0)->childCount(); ++k) tree->topLevelItem(0)->child(k)->setExpanded(true);
  QApplication::processEvents();
  const auto found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
  if (found.isEmpty()) return nullptr;
  const QPoint at = tree->visualItemRect(found.front()).center();
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
  QApplication::processEvents();
  CvCriteriaListManager& manager = *SelectorParts().manager;
  return manager.IsLoaded(name) ? manager.Item(name) : nullptr;
}

// The texts of a column of the editor's grid as its window shows them: the
// property name in the header, then the cells down to the first empty one.
inline std::vector<std::string> GridColumn(CvCriteriaList& editor, int column) {
  auto* grid = qobject_cast<QTableView*>(forms_qt::WidgetOf(editor.Grid()));
  if (!grid) return {"(no grid)"};
  QAbstractItemModel* model = grid->model();
  std::vector<std::string> texts = {model->headerData(column, Qt::Horizontal).toString().toStdString()};
  for (int row = 0; row < model->rowCount(); ++row) {
    const std::string text = model->index(row, column).data().toString().toStdString();
    if (text.empty()) break;
    texts.push_back(text);
  }
  return texts;
}

// The decisions the decision-values pane marks "Current".
inline std::vector<std::string> CurrentDecisions() {
  std::vector<std::string> names;
  for (forms::Form* f : forms::Form::LoadedForms())
    if (auto* values = dynamic_cast<frmDecisionValues*>(f))
      for (const auto& row : values->lvwDecisions->ListItems().All())
        if (row->SubItems(2) == resources::LoadResString(kCurrent)) names.push_back(row->Text());
  return names;
}

// A click into the box, then the arrow key down to the entry.
inline void ChooseInCombo(QComboBox* combo, const char* entry) {
  QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(8, combo->height() / 2));
  ASSERT_TRUE(QTest::qWaitFor([&] { return combo->hasFocus() || combo->isAncestorOf(QApplication::focusWidget()); }));
  const int row = combo->findText(entry);
  ASSERT_GE(row, 0) << entry << " in " << combo->count() << ": "
                    << (combo->count() ? combo->itemText(0).toStdString() : std::string());
  while (combo->currentIndex() < row) {
    const int before = combo->currentIndex();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    ASSERT_NE(combo->currentIndex(), before);
  }
  QApplication::processEvents();
  ASSERT_EQ(combo->currentText().toStdString(), entry);
}

}  // namespace
}  // namespace designer
