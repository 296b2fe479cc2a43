// The Action Wizard's and the tutorial's trees against what the designer
// relies on: the names it reads and writes, the lists it fills on dynamic
// list pages, the tags it answers and the branches on its values.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "wizards/tests/RulesText.h"

namespace designer::test {
namespace {

std::string FileText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ActionBuilderTree : public ::testing::Test {
 protected:
  const std::string path = PW_WIZARD_SOURCES "/ActionBuilder/Rules.txt";
  const std::map<int32_t, RulesDecision> tree = ReadRules(path);
  const std::string text = FileText(path);
  const RulesDecision* Named(const std::string& name) const {
    for (const auto& [n, d] : tree)
      if (Upper(d.name) == Upper(name)) return &d;
    return nullptr;
  }
  // Whether some decision's page shows the decision (it is a page or included).
  bool OnAPage(int32_t number) const {
    for (const auto& [n, d] : tree)
      if (std::find(d.group.begin(), d.group.end(), number) != d.group.end()) return true;
    return false;
  }
};

TEST_F(ActionBuilderTree, HasEveryNameTheDesignerReadsOrWritesSpeltAsItSpellsThem) {
  ASSERT_FALSE(tree.empty());
  // Names the designer reads and writes as spelt (the runtime matches them
  // without regard to case), then the page answers it compares upper-cased.
  for (const char* name : {"InputType",
                           "no_available_decisions",
                           "when_value",
                           "changeDecision",
                           "ExistingDecisions",
                           "newoption",
                           "addnewoption",
                           "new_min",
                           "new_max",
                           "existingDecisions",
                           "actionKeyword",
                           "preaction",
                           "option",
                           "dvalue",
                           "expression",
                           "NewCL",
                           "actionParam",
                           "sortCL",
                           "sortExpr1",
                           "sortExpr2",
                           "sortExpr3",
                           "sortOrder1",
                           "sortOrder2",
                           "sortOrder3",
                           "subSortNum"}) {
    const RulesDecision* d = Named(name);
    EXPECT_NE(d, nullptr) << "no decision " << name;
    EXPECT_TRUE((d && d->name == name) || text.find("[[" + std::string(name) + "]]") != std::string::npos)
        << name << " is not spelt so";
  }
  for (const char* answer : {"NEW_MIN", "NEW_MAX", "NEWOPTION", "existingDecisions"})
    EXPECT_NE(Named(answer), nullptr) << "no page answer " << answer;
  std::set<std::string> seen;
  for (const auto& [n, d] : tree) EXPECT_TRUE(seen.insert(Upper(d.name)).second) << "two decisions named " << d.name;
  // The designer writes "preaction" as a Boolean answer and compares "subSortNum" as a number.
  EXPECT_EQ(Named("preaction")->type, "CHECK");
  EXPECT_EQ(Named("subSortNum")->type, "NUMBOX");
  // The answers the requests look for are on the page that sends them.
  for (const auto& [answer, tag] : std::vector<std::pair<std::string, std::string>>{
           {"new_max", "ADDNEWRANGE"}, {"newoption", "ADDNEWOPTION"}, {"existingDecisions", "SETUPINPUTTYPE"}}) {
    const RulesDecision* d = Named(answer);
    ASSERT_NE(d, nullptr) << answer;
    EXPECT_TRUE(OnAPage(d->number) || Upper(answer) == "EXISTINGDECISIONS") << answer;
  }
}

TEST_F(ActionBuilderTree, EveryListIsTheMainDecisionOfADynamicListPage) {
  for (const char* id :
       {"WHEN", "EXISTINGDECISIONS", "DECISIONVALUEOPTIONS", "OPTION", "BRANCH", "CHANGEDECISION", "CL"}) {
    const RulesDecision* d = Named(id);
    ASSERT_NE(d, nullptr) << id;
    EXPECT_TRUE(d->type == "DLIST" || d->type == "DCOMBO") << id << " is " << d->type;
    // The designer names the list by the page's own decision, not an included one.
    EXPECT_FALSE(OnAPage(d->number)) << id << " is included in another page";
  }
  const std::set<std::string> ids{
      "WHEN", "EXISTINGDECISIONS", "DECISIONVALUEOPTIONS", "OPTION", "BRANCH", "CHANGEDECISION", "CL"};
  for (const auto& [n, d] : tree) {
    if (d.type != "DLIST" && d.type != "DCOMBO") continue;
    EXPECT_TRUE(ids.count(Upper(d.name))) << d.name << " asks for a list the designer does not fill";
  }
}

TEST_F(ActionBuilderTree, SendsEveryTagTheDesignerAnswersAndNoOther) {
  EXPECT_EQ(CallTags(tree), (std::set<std::string>{"SETUPWHEN", "SETWHENVALUE", "SETUPINPUTTYPE", "SETDECISIONVALUE",
                                                   "EXPRESSIONBUILDER", "ADDNEWRANGE", "ADDNEWOPTION", "SUBSORT",
                                                   "ANOTHERACTION", "CLEAR", "SAVEACTION", "SAVEALL"}));
}

TEST_F(ActionBuilderTree, BranchesOnTheValuesTheDesignerWritesAndEveryStepLandsOnADecision) {
  for (const char* value : {"always", "this control's value", "another control's value", "expression"})
    EXPECT_NE(text.find("!IF [[when_value]] = \"" + std::string(value) + "\","), std::string::npos) << value;
  for (const char* value : {"options", "integer", "real", "none", "string"})
    EXPECT_NE(text.find("!IF [[InputType]] = \"" + std::string(value) + "\","), std::string::npos) << value;
  // Saving comes before the end of the wizard.
  const RulesDecision* more = Named("More");
  ASSERT_NE(more, nullptr);
  const auto save = std::find(more->actions.begin(), more->actions.end(), "!CALL \"SAVEALL\"");
  ASSERT_NE(save, more->actions.end());
  EXPECT_EQ(*(save - 1), "!CALL \"SAVEACTION\"");
  EXPECT_EQ(*(save + 1), "!GO G0");
  for (const auto& [n, d] : tree) {
    for (const int32_t g : d.group) EXPECT_TRUE(tree.count(g)) << d.name << " shows " << g;
    for (const auto& a : d.actions) {
      if (!a.starts_with("!GO ") || a == "!GO G0") continue;
      EXPECT_TRUE(tree.count(std::stoi(a.substr(4)))) << d.name << ": " << a;
    }
  }
}

TEST_F(ActionBuilderTree, ConditionsAndRequestsReadAsTheRuntimeReadsThem) {
  EXPECT_EQ(MisquotedActions(tree), std::vector<std::string>{});
}

// A command button runs the actions under its ^TRUE option when pushed;
// without it the button sends nothing. Both wizard trees are held to it.
TEST(WizardTrees, EveryCommandButtonSendsItsRequestUnderTrue) {
  for (const char* file : {PW_WIZARD_SOURCES "/ActionBuilder/Rules.txt", PW_WIZARD_SOURCES "/DecisionBuilder/Rules.txt"}) {
    const auto tree = ReadRules(file);
    ASSERT_FALSE(tree.empty()) << file;
    for (const auto& [n, d] : tree) {
      if (d.type != "COMMAND") continue;
      EXPECT_EQ(d.options, std::vector<std::string>{"TRUE"}) << file << ": " << d.name;
      EXPECT_TRUE(d.general.empty()) << file << ": " << d.name << " has actions no push runs";
      EXPECT_EQ(d.actions.size(), 1u) << file << ": " << d.name;
    }
  }
}

TEST(GettingStartedTree, IsInfoPagesWithoutListenerCalls) {
  const auto tree = ReadRules(PW_WIZARD_SOURCES "/GettingStarted/Rules.txt");
  ASSERT_GE(tree.size(), 3u);
  for (const auto& [n, d] : tree) EXPECT_EQ(d.type, "INFO") << d.name;
  EXPECT_TRUE(CallTags(tree).empty());
  EXPECT_EQ(tree.rbegin()->second.actions, (std::vector<std::string>{"!GO G0"}));
}

}  // namespace
}  // namespace designer::test

namespace designer::test {
namespace {

// A sort's orders are the words the compile turns into the runtime's
// descending flags; any other word makes the runtime's sort fail.
TEST_F(ActionBuilderTree, TheSortOrderListsOfferAscendingAndDescending) {
  for (const char* name : {"sortOrder1", "sortOrder2", "sortOrder3"}) {
    const RulesDecision* d = Named(name);
    ASSERT_NE(d, nullptr) << name;
    EXPECT_EQ(d->options, (std::vector<std::string>{"Ascending", "Descending"})) << name;
  }
}

}  // namespace
}  // namespace designer::test
