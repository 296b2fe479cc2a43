/*
 * Drives the decision selector with mouse and keyboard, once as a combo box on the toolbar and
 * once as a submenu of the decision tree menu, and checks that both stay in step with the decision
 * manager. The fixture builds a CView, then a recorder that plays the application and the views
 * around it, and shows the window with three decisions loaded. A pick by the user travels from the
 * widget through the selector to the manager, and comes back as entries in the recorder's call
 * list. A selection made by the manager travels the other way and must not come back as a second
 * selection. The tests clear the call list before a step and compare it afterwards, so order and
 * repetition both count.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractItemView>
#include <QComboBox>
#include <QMenu>
#include <QMainWindow>
#include <QTest>

#include "forms/CommandBars.h"
#include "forms/qt/CommandBarsMirror.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/testing/QtTest.h"
#include "model/CmDecisionManager.h"
#include "model/MGlobals.h"
#include "model/Services.h"
#include "shell/CView.h"
#include "shell/DecisionSelectorTool.h"
#include "shell/ToolStateServices.h"
#include "shell/frmQTD.h"

namespace designer {
namespace {

using automation::Variant;

// The views the selection refreshes, recorded; the tools, the bands and the
// selector are the real main window's.
class SelectionViews : public IApplication,
                       public IView,
                       public IPropertiesView,
                       public ICanvasView,
                       public IPlotboard,
                       public IPagePreview,
                       public IBandCommands {
 public:
  explicit SelectionViews(CView& view) : view_(view), selector_(view.ActiveBar()) {}
  // Only LoadProperties and the numbered SelectEntity write here. An exact comparison of the
  // vector therefore proves their order and that neither ran twice.
  std::vector<std::string> calls;
  std::string caption = "Properties Window";
  lexicor::CString log;
  CmDecisionManager decisions;

  size_t Count(const std::string& call) const { return size_t(std::count(calls.begin(), calls.end(), call)); }

  lexicor::CString& mcstErrLog() override { return log; }
  CmDecisionManager* Decisions() override { return &decisions; }
  IDocument* Document() override { return nullptr; }
  IUndo* Undo() override { return nullptr; }
  IView* View() override { return this; }

  void SetStatus(const std::string&) override {}
  void SetProgress(int16_t) override {}
  void AddLog(const std::string&) override {}
  // A fixed 100 per character, independent of any font, lets a test work out a list width by hand:
  // "Age" measures 300.
  float TextWidth(const std::string& text) override { return float(text.size() * 100); }
  void SetFormatTools(bool, bool, bool) override {}
  // Goes through to the window's own bars, so a test can read the result from the tool itself.
  // Tools are keyed by their number as text: 203 becomes "203".
  void setToolEnabled(const std::string& band, int32_t tool, bool enabled) override {
    view_.ActiveBar().Bands(band).Tools().Item(std::to_string(tool)).setEnabled(enabled);
  }
  void HideToolBar(const std::string& band) override { view_.HideToolBar(band); }
  ICanvasView* DecisionTree() override { return this; }
  IPropertiesView* Properties() override { return this; }
  IPagePreview* Preview() override { return this; }
  IPreview* CtlPreview() override { return this; }
  IDecisionSelector* DecisionSelector() override { return &selector_; }
  // Opening a menu asks whether the control wizard runs: it does not.
  IDecisionBuilder* DecisionBuilder() override { return &builder_; }

  bool Visible() const override { return false; }
  void SaveCurrProperty() override {}
  void SaveHeading() override {}
  void SaveOptsAndActs() override {}
  void Clear() override {}
  // An empty name falls back to the bare title. "Age" gives "Properties Window : Age".
  void SetCaption(const std::string& name) override {
    caption = name.empty() ? "Properties Window" : "Properties Window : " + name;
  }
  void LoadProperties() override {
    calls.push_back("LoadProperties " + (decisions.Selected() ? decisions.Selected()->strID() : "<none>"));
  }
  void LoadOptionsAndActions() override {}
  std::string GetHeadingPlainText() override { return {}; }

  IPlotboard* PlotboardControl() override { return this; }
  // Of the two SelectEntity overloads only this one, which takes a number, is recorded. The one
  // that takes an object does nothing.
  void SelectEntity(int16_t number) override { calls.push_back("SelectEntity " + std::to_string(number)); }
  void ClearLinks(const Variant&) override {}
  void DrawLink(const Variant&, const Variant&) override {}
  void UpdateCanvas() override {}
  // Each call returns a new, non-null object, so two calls with the same name do not give the same
  // pointer.
  automation::ObjectPtr Entity(const std::string&) override { return std::make_shared<automation::Dispatch>(); }
  void SelectEntity(const automation::ObjectPtr&, bool, bool, bool, bool) override {}
  void HilightEntity(const automation::ObjectPtr&, bool, bool, bool, bool) override {}
  void DeSelectEntities() override {}
  void DeHilightEntities() override {}

  void Update() override {}
  void setLoading(bool) override {}

  bool TestRunning() const override { return false; }
  int16_t UndoCount() const override { return 0; }
  int16_t RedoCount() const override { return 0; }
  bool SpellCheckEnabled() const override { return false; }
  // The tree command selects by name through the manager.
  void SelectDecision(const std::string& name) override { decisions.SetSelectedDecision(Variant(name)); }

 private:
  struct NoBuilder : IDecisionBuilder {
    bool Running() const override { return false; }
    void ShowWizard() override {}
  };
  CView& view_;
  DecisionSelectorTool selector_;
  NoBuilder builder_;
};

// Leaving out the name makes an unnamed decision, which the lists show by its number: Decision(3)
// appears as "3".
std::shared_ptr<CmDecisionItem> Decision(int16_t number, const std::string& name = {}) {
  auto d = std::make_shared<CmDecisionItem>();
  d->setIntID(number);
  d->setStrID(name);
  return d;
}

// The shown main window with its Control Selector listing Income (1), Age (2)
// and an unnamed 3 on a loaded canvas.
class SelectorQtTest : public forms_qt_testing::QtTest {
 protected:
  // The order matters: the state directory and keywords come before the view, the view before the
  // recorder that takes a reference to it, and the application pointer before the decisions are
  // added. A failed ASSERT in here keeps the test body from running, so the tests can use window
  // and box without checking them.
  void SetUp() override {
    QtTest::SetUp();
    // The process number keeps test processes that run side by side out of each other's directory.
    // XDG_STATE_HOME is pointed here before the view is built, so state kept under that variable
    // does not touch the user's own.
    state = std::filesystem::temp_directory_path() / ("pw_selector_" + std::to_string(::getpid()));
    std::filesystem::create_directories(state);
    ::setenv("XDG_STATE_HOME", state.c_str(), 1);
    LoadKeywords();
    ViewFactories factories;
    factories.mainWindow = [] {
      auto main = std::make_shared<frmQTD>();
      // Sizes are in twips at 15 to the pixel, so the client area is 900 by 400 pixels.
      main->setClientSize(900 * 15, 400 * 15);
      return main;
    };
    view = std::make_unique<CView>(factories);
    views = std::make_unique<SelectionViews>(*view);
    // Only the last of the five services is filled in, with the recorder itself; the other four
    // stay null.
    view->setBandServices({nullptr, nullptr, nullptr, nullptr, views.get()});
    view->LoadResources();
    // The selector alone on its toolbar, so that it shows on the window's width.
    for (auto& band : view->ActiveBar().AllBands())
      if (band->Type() == forms::cbToolbar) band->setVisible(band->Name() == "barDecisionTree");
    for (auto& tool : view->ActiveBar().Bands("barDecisionTree").Tools())
      if (tool->ToolID() != 1060) tool->setVisible(false);
    SetApplication(views.get());
    views->mblnLoaded = true;
    // The order of adding gives the rows the tests rely on: Income in row 0, Age in row 1, the
    // unnamed one in row 2.
    for (auto& d : {income, age, three}) m().add(d);
    view->Show();
    window = qobject_cast<QMainWindow*>(forms_qt::WidgetOf(view->MainWindow()));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // The cast gives null if the tool is mirrored by anything but a combo box, and the next check
    // then stops the test.
    box = qobject_cast<QComboBox*>(forms_qt::MirrorOfBars(view->ActiveBar())->WidgetOfTool(Selector()));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible());
  }
  // The view goes first, while the recorder that its band services point to is still alive. The
  // application pointer is cleared before that recorder is destroyed, so it does not dangle.
  void TearDown() override {
    view.reset();
    SetApplication(nullptr);
    views.reset();
    std::filesystem::remove_all(state);
    QtTest::TearDown();
  }
  CmDecisionManager& m() const { return views->decisions; }
  forms::Tool& Selector() const { return view->ActiveBar().Bands("barDecisionTree").Tools().Item("1060"); }
  // Opens the list with the mouse and clicks the entry.
  void Pick(int row) {
    // The row's rectangle is read only once the popup is visible, and it is in viewport
    // coordinates, which is why the events go to the viewport. The pointer moves to the row before
    // the click because the popup follows the row under the pointer. A failed ASSERT leaves only
    // this helper, and the calling test goes on.
    QTest::mouseClick(box, Qt::LeftButton);
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }));
    const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
    QTest::mouseMove(list->viewport(), at);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }));
  }

  std::filesystem::path state;
  std::unique_ptr<CView> view;
  std::unique_ptr<SelectionViews> views;
  // The fixture keeps its own pointers so that tests can compare the manager's selection by
  // identity as well as by name.
  std::shared_ptr<CmDecisionItem> income = Decision(1, "Income"), age = Decision(2, "Age"), three = Decision(3);
  QMainWindow* window = nullptr;
  QComboBox* box = nullptr;
};

TEST_F(SelectorQtTest, PickingAgeSelectsItOnceAndTheComboShowsAge) {
  ASSERT_EQ(box->count(), 3);
  EXPECT_EQ(box->itemText(0), "Income");
  EXPECT_EQ(box->itemText(2), "3");

  m().setSelected(income);  // moved by the manager: the event this raises selects nothing more
  EXPECT_EQ(box->currentText(), "Income");
  // A count of one shows that the combo's own change event did not start a second round of
  // refreshing.
  EXPECT_EQ(views->Count("LoadProperties Income"), 1u);
  EXPECT_TRUE(view->ActiveBar().Bands("barStandard").Tools().Item("203").Enabled());

  views->calls.clear();
  // Rows count from 0 and these decisions from 1, so row 1 is decision 2: the call list says
  // "SelectEntity 2" while ListIndex is 1.
  Pick(1);
  EXPECT_EQ(m().Selected(), age);
  EXPECT_EQ(views->calls, (std::vector<std::string>{"SelectEntity 2", "LoadProperties Age"}));
  EXPECT_EQ(box->currentText(), "Age");
  EXPECT_EQ(Selector().ListIndex(), 1);
  EXPECT_EQ(views->caption, "Properties Window : Age");
  // The picture is only written to the temporary directory. The test fails if it cannot be saved,
  // but its content is compared with nothing.
  auto file = std::filesystem::path(testing::TempDir()) / "designer_control_selector.png";
  ASSERT_TRUE(window->grab().toImage().save(QString::fromStdString(file.string()), "PNG"));

  // The Down key chooses the unnamed decision after it.
  views->calls.clear();
  box->setFocus();
  // On the closed combo the key moves from row 1 to row 2, so the selection is made without the
  // popup.
  QTest::keyClick(box, Qt::Key_Down);
  EXPECT_EQ(m().Selected(), three);
  // The second entry ends in a blank because the decision's name is empty, while the combo and the
  // caption fall back to its number.
  EXPECT_EQ(views->calls, (std::vector<std::string>{"SelectEntity 3", "LoadProperties "}));
  EXPECT_EQ(box->currentText(), "3");
  EXPECT_EQ(views->caption, "Properties Window : 3");

  // Selecting nothing clears the combo and turns Cut and Copy off; the
  // combo's event finds the selection changing and selects nothing.
  views->calls.clear();
  m().setSelected(nullptr);
  EXPECT_EQ(m().Selected(), nullptr);
  EXPECT_TRUE(views->calls.empty());
  EXPECT_EQ(box->currentIndex(), -1);
  EXPECT_EQ(box->currentText(), "");
  for (const char* band : {"barStandard", "mnuEdit"})
    for (const char* tool : {"203", "204"})
      EXPECT_FALSE(view->ActiveBar().Bands(band).Tools().Item(tool).Enabled()) << band << " " << tool;
  EXPECT_FALSE(view->ActiveBar().Bands("barFormat").Visible());
  // Anything written through mcstErrLog during the test would show up here.
  EXPECT_EQ(views->log.Value(), "");
}

TEST_F(SelectorQtTest, TheSelectorAtTheFootOfTheDecisionTreeMenuListsAndShowsTheSameDecisions) {
  // This is a separate tool object in another band, found under the same key as the toolbar's
  // selector.
  forms::Tool& menuSelector = view->ActiveBar().Bands("mnuDecisionTree").Tools().Item("1060");
  // In the menu the list is a submenu of its entries, the one shown checked.
  QAction* entry = forms_qt::MirrorOfBars(view->ActiveBar())->ActionOf(menuSelector);
  ASSERT_NE(entry, nullptr);
  QMenu* list = entry->menu();
  ASSERT_NE(list, nullptr);
  // Emitting aboutToShow stands for opening the menu, so the texts read are those a user would
  // find at that moment, without a popup on screen.
  auto entries = [&] {
    emit list->aboutToShow();
    QStringList texts;
    for (QAction* a : list->actions()) texts << a->text();
    return texts;
  };
  // Returns the first checked entry, or an empty string when none is checked, which then fails the
  // comparison with a name.
  auto shown = [&] {
    emit list->aboutToShow();
    for (QAction* a : list->actions())
      if (a->isChecked()) return a->text();
    return QString();
  };
  EXPECT_EQ(entries(), (QStringList{"Income", "Age", "3"}));
  m().setSelected(age);
  EXPECT_EQ(shown(), "Age");
  EXPECT_EQ(box->currentText(), "Age");
  m().Rename("Income", "Monthly Income", 1);
  ASSERT_EQ(entries().size(), 3);
  EXPECT_EQ(entries()[2], "Monthly Income");
  EXPECT_EQ(shown(), "Age");
  EXPECT_EQ(menuSelector.DropDownWidth(), Selector().DropDownWidth());

  // A pick in the menu's list (what its entry reports when it is chosen)
  // selects that decision; both show it.
  emit list->aboutToShow();
  // The rename has left the order Age, 3, Monthly Income, so index 1 is now the unnamed decision.
  list->actions().at(1)->trigger();
  QApplication::processEvents();
  EXPECT_EQ(m().Selected(), three);
  EXPECT_EQ(box->currentText(), "3");
  EXPECT_EQ(shown(), "3");
  EXPECT_EQ(views->log.Value(), "");
}

TEST_F(SelectorQtTest, RenamingMovesTheEntryToTheEndAndWidensTheOpenList) {
  m().setSelected(age);
  m().Rename("Income", "Monthly Income", 1);
  ASSERT_EQ(box->count(), 3);
  // Income leaves row 0, so Age moves up from row 1. The combo has to follow the decision and not
  // the row number it had.
  EXPECT_EQ(box->itemText(0), "Age");
  EXPECT_EQ(box->itemText(2), "Monthly Income");
  EXPECT_EQ(box->currentText(), "Age");  // the shown entry stays with its decision
  // Measured at 100 twips a character: 14 * 100 + 300 twips, 113 pixels.
  EXPECT_EQ(Selector().DropDownWidth(), 1700);
  // 1700 / 15 is 113.3, which gives 113 whole pixels.
  EXPECT_EQ(box->view()->minimumWidth(), 113);
  // Row 2 held the unnamed decision before the rename. Picking it now must reach the renamed one,
  // which shows that rows and decisions were moved together.
  Pick(2);
  EXPECT_EQ(m().Selected()->strID(), "Monthly Income");
  EXPECT_EQ(views->log.Value(), "");
}

}  // namespace
}  // namespace designer
