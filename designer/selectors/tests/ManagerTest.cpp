// The registry of open selector editors: keys without regard to case, the
// active view, closing windows (each saves its own view) and the order.
#include <gtest/gtest.h>

#include "SelectorFakes.h"
#include "forms/MDIForm.h"
#include "selectors/CvCriteriaListManager.h"
#include "selectors/SelectorHost.h"

namespace designer::test {
namespace {

// Runs the real manager and real editor views against an in-memory application and a shell that
// only records what it is told. The fixture puts both manager and shell into SelectorParts(), the
// shared state through which a window's closing or activation reaches them. Tests open editors,
// then act through the manager or through the window itself, and judge the result by the stored
// streams, the registry's order, the active view and the shell's log. That log keeps growing from
// the first Open, so a test that checks one step clears it just before.
struct Bands : ISelectorShell {
  forms::MDIForm* MainWindow() override { return &main; }
  void RegisterMenu(const std::string& band, int32_t) override { log.push_back("menu " + band); }
  void ShowToolBar(const std::string& band) override { log.push_back("show " + band); }
  void HideToolBar(const std::string& band) override { log.push_back("hide " + band); }
  void setToolEnabled(const std::string& band, int32_t tool, bool on) override {
    log.push_back(band + " " + std::to_string(tool) + (on ? " on" : " off"));
  }
  void SetActiveNode(const std::string& text) override { log.push_back("node " + text); }
  std::string SpellCheck(const std::string& text) override { return text; }
  std::vector<std::string> log;
  forms::MDIForm main;
};

class ManagerTest : public ::testing::Test {
 protected:
  ManagerTest() {
    SelectorParts().manager = &m;
    SelectorParts().shell = &bands;
  }
  ~ManagerTest() override {
    // Clear saves changed editors into app's document, so it runs while manager and shell are
    // still registered; the reset after it keeps pointers to this fixture's members from outliving
    // them.
    m.Clear();
    SelectorParts() = {};
  }
  // A new selector with one edited cell, shown in its window.
  CvCriteriaList& Open(const std::string& name) {
    // The returned reference is good only while the selector stays registered. Row 0 holds the
    // property names, so the edit goes into the first item, and the dirty mark makes a later close
    // write the stream.
    m.NewList(name);
    CvCriteriaList& v = *m.Item(name);
    v.Grid().setTextMatrix(1, 0, name + " item");
    v.setDirty(true);
    v.Show();
    return v;
  }
  std::string Names() {
    std::string out;
    for (const std::string& n : m.NewEnum()) out += (out.empty() ? "" : ",") + n;
    return out;
  }
  // Members are destroyed in reverse order: the manager goes first, while the shell with its main
  // window and the application still exist.
  FakeApp app;
  Bands bands;
  CvCriteriaListManager m;
};

TEST_F(ManagerTest, ClosingTheOnlyEditorSavesItHidesItsBandAndLeavesNoneActive) {
  CvCriteriaList& a = Open("Cars");
  EXPECT_EQ(a.EditorForm().Tag(), "2");
  EXPECT_EQ(bands.log.front(), "menu mnuCriteriaListMain");
  bands.log.clear();
  a.EditorForm().UserClose();
  // The empty header row \",,,\" with its line end takes five bytes, and \"Cars \" takes the other
  // five as the start of the first item.
  EXPECT_EQ(app.Stream("Cars").substr(0, 10), ",,,\r\nCars ");
  EXPECT_EQ(std::count(bands.log.begin(), bands.log.end(), "hide barCriteriaList"), 1);
  EXPECT_EQ(m.Count(), 0);
  EXPECT_EQ(m.ActiveList(), nullptr);
}

TEST_F(ManagerTest, ClosingOneOfThreeMakesTheLastAddedActiveAndEachWindowSavesItsOwnView) {
  Open("A");
  CvCriteriaList& b = Open("B");
  Open("C");
  m.Remove("A");
  EXPECT_EQ(Names(), "B,C");
  EXPECT_EQ(m.ActiveList()->Name(), "C");
  EXPECT_NE(app.Stream("A"), "<none>");

  // B's window closes while C is active: B is saved and taken out, C stays.
  m.SetActiveList("C");
  // Replaces \"B item\", so finding \"late\" in the stream shows that the save took the cells as
  // they were at closing.
  b.Grid().setTextMatrix(1, 0, "late");
  b.setDirty(true);
  b.EditorForm().UserClose();
  EXPECT_EQ(Names(), "C");
  EXPECT_NE(app.Stream("B").find("late"), std::string::npos);
  // C has been dirty since Open, so a save of the active view by mistake would have left a stream
  // here.
  EXPECT_EQ(app.Stream("C"), "<none>") << "the active view is not saved for another window";
  EXPECT_EQ(m.ActiveList()->Name(), "C");
}

TEST_F(ManagerTest, ClearSavesEveryChangedEditorAndEmptiesTheRegistry) {
  Open("A");
  Open("B");
  Open("C");
  m.Clear();
  for (const char* name : {"A", "B", "C"})
    EXPECT_NE(app.Stream(name).find(std::string(name) + " item"), std::string::npos) << name;
  EXPECT_EQ(m.Count(), 0);
  EXPECT_EQ(m.ActiveList(), nullptr);
  // Clearing an empty registry is allowed and changes nothing.
  m.Clear();
  EXPECT_EQ(m.Count(), 0);
}

TEST_F(ManagerTest, NamesComparedWithoutCaseComeBeforePositions) {
  CvCriteriaList& cars = Open("Cars");
  CvCriteriaList& two = Open("2");
  CvCriteriaList& boats = Open("Boats");
  EXPECT_EQ(m.Item("CARS"), &cars);
  EXPECT_TRUE(m.Exists("cars"));
  EXPECT_EQ(m.Item("2"), &two) << "a selector named 2 is its own";
  // No selector is named 3, so the text counts as a position starting at 1: Cars, 2, Boats.
  // Position 4 is past the end and gives null, as an unknown name does.
  EXPECT_EQ(m.Item("3"), &boats);
  EXPECT_EQ(m.Item("1"), &cars);
  EXPECT_EQ(m.Item("4"), nullptr);
  EXPECT_EQ(m.Item("Trains"), nullptr);

  // One editor per stream: a name open in other case is not added again.
  auto again = std::make_shared<CvCriteriaList>();
  again->setName("CARS");
  m.add(again);
  EXPECT_EQ(m.Count(), 3);
  EXPECT_EQ(m.Item("Cars"), &cars);

  m.SetActiveList("boats");
  EXPECT_EQ(m.ActiveList(), &boats);
  m.SetActiveList("Trains");
  EXPECT_EQ(m.ActiveList(), &boats) << "no match leaves the active view";

  // A rename keeps the entry's place and the view; a case-only one respells it.
  m.Rename("Cars", "Autos");
  EXPECT_EQ(Names(), "Autos,2,Boats");
  EXPECT_EQ(m.Item("1"), &cars);
  EXPECT_FALSE(m.Exists("Cars"));
  m.Rename("autos", "AUTOS");
  EXPECT_EQ(Names(), "AUTOS,2,Boats");
  EXPECT_THROW(m.Rename("Trains", "Ships"), automation::Error);
  // The new name matches another entry, Boats, despite its case, so it is refused; the respelling
  // above matched only the entry being renamed.
  EXPECT_THROW(m.Rename("AUTOS", "boats"), automation::Error);
}

TEST_F(ManagerTest, WithNoneActiveTheLastAddedBecomesActive) {
  Open("A");
  CvCriteriaList& b = Open("B");
  // An unknown name removes nothing and raises no error.
  m.Remove("Nothing");
  EXPECT_EQ(m.ActiveList(), &b);
  m.Remove("B");
  EXPECT_EQ(m.ActiveList()->Name(), "A");
}

TEST_F(ManagerTest, ActivatingAWindowMakesItsViewActiveAndSetsTheEditTools) {
  CvCriteriaList& a = Open("A");
  Open("B");
  bands.log.clear();
  a.EditorForm().UserActivate();
  EXPECT_EQ(m.ActiveList(), &a);
  // Guards the copy of the first three entries below, which would otherwise run past the end of a
  // shorter log.
  ASSERT_GE(bands.log.size(), 3u);
  const std::vector<std::string> start(bands.log.begin(), bands.log.begin() + 3);
  EXPECT_EQ(start, (std::vector<std::string>{"hide barDecisionTree", "show barCriteriaList", "node A"}));
  // The first three calls must come in exactly that order, while these tool settings may stand
  // anywhere in the log.
  for (const char* tool : {"barStandard 203 on", "barStandard 204 on", "mnuEdit 203 on", "mnuEdit 204 on"})
    EXPECT_NE(std::find(bands.log.begin(), bands.log.end(), tool), bands.log.end()) << tool;
}

}  // namespace
}  // namespace designer::test
