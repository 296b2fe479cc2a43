#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractItemView>
#include <QComboBox>
#include <QMainWindow>
#include <QTest>

#include "forms/CommandBars.h"
#include "forms/Form.h"
#include "forms/qt/CommandBarsMirror.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/testing/QtTest.h"
#include "model/MGlobals.h"
#include "model/tests/Fakes.h"
#include "shell/DecisionSelectorTool.h"

namespace designer {
namespace {

using automation::Variant;

// The model's recording views, with the real selector tool in place of the fake one.
struct SelectorApp : test::FakeApp {
  explicit SelectorApp(forms::CommandBars& bars) : tool(bars) {}
  DecisionSelectorTool tool;
  IDecisionSelector* DecisionSelector() override { return &tool; }
};

std::shared_ptr<CmDecisionItem> Decision(int16_t number, const std::string& name = {}) {
  auto d = std::make_shared<CmDecisionItem>();
  d->setIntID(number);
  d->setStrID(name);
  return d;
}

// A shown main window whose command bars hold the Control Selector, with
// Income (1), Age (2) and an unnamed 3 listed on a loaded canvas.
class SelectorQtTest : public forms_qt_testing::QtTest {
 protected:
  void SetUp() override {
    QtTest::SetUp();
    state = std::filesystem::temp_directory_path() / ("pw_selector_" + std::to_string(::getpid()));
    std::filesystem::create_directories(state);
    ::setenv("XDG_STATE_HOME", state.c_str(), 1);
    LoadKeywords();
    forms::Tool& combo = bars->AddBand("barDecisionTree", forms::cbToolbar).AddTool(1060, {}, forms::cbComboBox);
    combo.setComboStyle(2);
    combo.setCaption("Control Selector");
    // The main window's handler of the selector's event; picking selects
    // through the tree command, which selects by name.
    bars->ComboSelChange.connect([this](forms::Tool& t) {
      if (t.ToolID() != 1060) return;
      events.push_back(t.Text());
      app.mblnToolChanging = true;
      if (!m.mblnSetSelector && !m.Changing()) m.SetSelectedDecision(Variant(t.Text()));
      app.mblnToolChanging = false;
    });
    SetApplication(&app);
    app.canvas.mblnLoaded = true;
    for (auto& d : {income, age, three}) m.add(d);
    form.setCaption("Pathwise Designer");
    form.setClientSize(6000, 3000);
    form.Show();
    window = qobject_cast<QMainWindow*>(forms_qt::WidgetOf(form));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    box = qobject_cast<QComboBox*>(forms_qt::MirrorOfBars(*bars)->WidgetOfTool(app.tool.Tool()));
    ASSERT_NE(box, nullptr);
  }
  void TearDown() override {
    form.Unload();
    SetApplication(nullptr);
    std::filesystem::remove_all(state);
    QtTest::TearDown();
  }
  size_t Count(const std::string& call) const {
    return size_t(std::count(app.rec.calls.begin(), app.rec.calls.end(), call));
  }
  // Opens the list with the mouse and clicks the entry.
  void Pick(int row) {
    QTest::mouseClick(box, Qt::LeftButton);
    QAbstractItemView* list = box->view();
    QTRY_VERIFY(list->isVisible());
    const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
    QTest::mouseMove(list->viewport(), at);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTRY_VERIFY(!list->isVisible());
  }

  std::filesystem::path state;
  // The texts of the selector's events.
  std::vector<std::string> events;
  forms::Form form;
  std::shared_ptr<forms::CommandBars> bars = form.Add<forms::CommandBars>("abQTD");
  SelectorApp app{*bars};
  CmDecisionManager& m = app.decisions;
  std::shared_ptr<CmDecisionItem> income = Decision(1, "Income"), age = Decision(2, "Age"), three = Decision(3);
  QMainWindow* window = nullptr;
  QComboBox* box = nullptr;
};

TEST_F(SelectorQtTest, PickingAgeSelectsItOnceAndTheComboShowsAge) {
  ASSERT_EQ(box->count(), 3);
  EXPECT_EQ(box->itemText(0), "Income");
  EXPECT_EQ(box->itemText(2), "3");

  m.setSelected(income);  // moved by code: the event it raises selects nothing more
  EXPECT_EQ(box->currentText(), "Income");
  EXPECT_EQ(Count("LoadProperties Income"), 1u);
  EXPECT_EQ(events, std::vector<std::string>{"Income"});

  app.rec.calls.clear();
  events.clear();
  Pick(1);
  EXPECT_EQ(m.Selected(), age);
  EXPECT_EQ(Count("LoadProperties Age"), 1u);
  EXPECT_EQ(events, std::vector<std::string>{"Age"});  // the selection did not move the selector again
  EXPECT_EQ(Count("Canvas.SelectEntity 2"), 1u);
  EXPECT_EQ(box->currentText(), "Age");
  EXPECT_EQ(app.tool.Tool().ListIndex(), 1);
  EXPECT_EQ(app.properties.caption, "Properties Window : Age");
  auto file = std::filesystem::path(testing::TempDir()) / "designer_control_selector.png";
  ASSERT_TRUE(window->grab().toImage().save(QString::fromStdString(file.string()), "PNG"));

  // The Down key chooses the unnamed decision after it.
  app.rec.calls.clear();
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Down);
  EXPECT_EQ(m.Selected(), three);
  EXPECT_EQ(Count("Canvas.SelectEntity 3"), 1u);
  EXPECT_EQ(box->currentText(), "3");
  EXPECT_EQ(app.properties.caption, "Properties Window : 3");

  // Selecting nothing clears the combo; its event finds Changing and selects nothing.
  app.rec.calls.clear();
  m.setSelected(nullptr);
  EXPECT_EQ(m.Selected(), nullptr);
  EXPECT_EQ(box->currentIndex(), -1);
  EXPECT_EQ(box->currentText(), "");
  EXPECT_EQ(Count("LoadOptionsAndActions"), 0u);
  EXPECT_EQ(app.log.Value(), "");
}

TEST_F(SelectorQtTest, RenamingMovesTheEntryToTheEndAndWidensTheOpenList) {
  m.setSelected(age);
  m.Rename("Income", "Monthly Income", 1);
  ASSERT_EQ(box->count(), 3);
  EXPECT_EQ(box->itemText(0), "Age");
  EXPECT_EQ(box->itemText(2), "Monthly Income");
  EXPECT_EQ(box->currentText(), "Age");  // the shown entry stays with its decision
  // The fake measures ten units a character: 14 * 10 + 300 twips.
  EXPECT_EQ(app.tool.Tool().DropDownWidth(), 440);
  EXPECT_EQ(box->view()->minimumWidth(), 29);
  Pick(2);
  EXPECT_EQ(m.Selected()->strID(), "Monthly Income");
}

}  // namespace
}  // namespace designer
