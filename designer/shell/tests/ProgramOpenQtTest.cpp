// The real designer opening a large design: the decision selector lists
// every decision, in order, once, whether the design is rebuilt from its
// rules text or opened from its saved layout.
#include "ProgramFixture.h"

#include "forms/qt/testing/QtTest.h"
#include "resources/ToolIds.h"

namespace designer {
namespace {

class ProgramOpenQtTest : public ProgramQtTest {
 protected:
  // A design with only its rules text: decisions Step1 to Stepn, each
  // going on to the next.
  std::string MakeChain(const std::string& name, int n) {
    std::vector<std::string> rules = {"BEGIN"};
    for (int i = 1; i <= n; ++i) {
      std::string line =
          std::to_string(i) + "\t\tStep" + std::to_string(i) + "\t\t0\t\"\"\t" + (i < n ? "Info" : "Done") + "\t";
      if (i < n) line += "!GO Step" + std::to_string(i + 1) + "\t";
      rules.push_back(std::move(line));
    }
    return MakeCompiled(name, rules);
  }
  // What each Qt combo box of the decision selector lists: the toolbar's
  // first, then the "Decision Tree" menu's.
  std::vector<std::vector<std::string>> SelectorLists() {
    forms::CommandBars& bars = View().ActiveBar();
    auto* mirror = forms_qt::MirrorOfBars(bars);
    forms::Tool& tool = bars.Bands("barDecisionTree").Tools().Item(resources::tools::Key(resources::tools::kControlSelector));
    std::vector<forms::Tool*> placements = {&tool};
    for (forms::Tool* p : tool.Master().Placements())
      if (p != &tool) placements.push_back(p);
    std::vector<std::vector<std::string>> lists;
    for (forms::Tool* p : placements) {
      auto* box = qobject_cast<QComboBox*>(mirror->WidgetOfTool(*p));
      if (!box) continue;
      std::vector<std::string> texts;
      for (int i = 0; i < box->count(); ++i) texts.push_back(box->itemText(i).toStdString());
      lists.push_back(std::move(texts));
    }
    return lists;
  }
};

TEST_F(ProgramOpenQtTest, TheDecisionSelectorListsEveryDecisionInOrderOnce) {
  constexpr int kDecisions = 3000;
  std::vector<std::string> names;
  for (int i = 1; i <= kDecisions; ++i) names.push_back("Step" + std::to_string(i));
  const std::string path = MakeChain("large.pwv", kDecisions);
  ASSERT_TRUE(Main(Run(), path));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  ASSERT_EQ(gApp->Decisions()->Count(), kDecisions);
  auto lists = SelectorLists();
  ASSERT_FALSE(lists.empty()) << "the toolbar shows the selector";
  for (const auto& list : lists) EXPECT_EQ(list, names) << "rebuilt from the rules text";

  // Saved, then opened again from its layout.
  ClickMenuTool("&File", "mnuFile", "104");
  ASSERT_FALSE(Doc().Dirty());
  ASSERT_TRUE(ExitProgram());
  ASSERT_TRUE(Main(Run(), path));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  ASSERT_EQ(gApp->Decisions()->Count(), kDecisions);
  EXPECT_FALSE(Doc().Dirty()) << "opened from its saved layout";
  lists = SelectorLists();
  ASSERT_FALSE(lists.empty());
  for (const auto& list : lists) EXPECT_EQ(list, names) << "opened from the saved design";
  EXPECT_TRUE(messages.empty()) << messages.front().prompt;
}

}  // namespace
}  // namespace designer
