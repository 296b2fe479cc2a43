// The Control Wizard's tree against what the designer relies on: its page
// names, the preset texts, the lists it asks for and the tags it sends.
#include <gtest/gtest.h>

#include <algorithm>

#include "wizards/tests/RulesText.h"

namespace designer::test {
namespace {

// Reads the wizard's rules text through ReadRules once for each test, as gtest builds a fresh
// fixture every time, and checks the resulting map without starting a runtime. The tests look
// pages up by name with Page or by number in the map, then compare types, options and action texts
// with literal strings. CallTags and MisquotedActions gather over the whole tree, so one stray
// action on one page is enough to fail a test.
class DecisionBuilderTree : public ::testing::Test {
 protected:
  const std::map<int32_t, RulesDecision> tree = ReadRules(PW_WIZARD_SOURCES "/DecisionBuilder/Rules.txt");
  // The match is exact and case-sensitive, and the map's order makes the lowest number win when
  // two decisions share a name. The pointer leads into tree and is null for an unknown name, so a
  // test that dereferences it relies on the page being there.
  const RulesDecision* Page(const std::string& name) const {
    for (const auto& [n, d] : tree)
      if (d.name == name) return &d;
    return nullptr;
  }
};

TEST_F(DecisionBuilderTree, HasEveryPageTheDesignerReadsOrWritesSpeltAsItSpellsThem) {
  // ReadRules returns an empty map for a file it cannot open; stopping here keeps a wrong path
  // from showing up as every name missing.
  ASSERT_FALSE(tree.empty());
  for (const char* name : {"Start",
                           "pwq_rvq",
                           "rvq_settings",
                           "CTLType",
                           "DecisionName",
                           "Next",
                           "Rename",
                           "PicturesList",
                           "NewTextOption",
                           "NewRangeMin",
                           "NewRangeMax",
                           "IncludeDecisionList",
                           "IncludeAvailable",
                           "IncludeThisList",
                           "LinkTo",
                           "LinkFrom",
                           "AddLinkValue",
                           "DecisionsExist",
                           "modifyDecision",
                           "Heading",
                           "Default",
                           "Caption",
                           "Min",
                           "Max",
                           "help_rvq",
                           "help_pwq",
                           "Picture",
                           "IntDefault",
                           "RealDefault",
                           "CheckDefaultValue",
                           "OptionDefaultValue",
                           "TextDefaultValue"})
    EXPECT_NE(Page(name), nullptr) << name;
  // Names are folded to upper case first, so "Min" and "MIN" would count as one name used twice;
  // insert then returns false in second.
  std::set<std::string> seen;
  for (const auto& [n, d] : tree) EXPECT_TRUE(seen.insert(Upper(d.name)).second) << "two pages named " << d.name;
  // The start setting is a Boolean; the designer writes "Next" and the type
  // defaults as text and numbers.
  EXPECT_EQ(Page("Start")->type, "CHECK");
  EXPECT_EQ(Page("DecisionsExist")->type, "CHECK");
  EXPECT_EQ(Page("IntDefault")->type, "NUMBOX");
  EXPECT_EQ(Page("Next")->type, "STRINGBOX");
}

TEST_F(DecisionBuilderTree, OffersTheCompileTargetsAndLinkChoicesByTheTextsTheDesignerPresetsAndCompares) {
  using V = std::vector<std::string>;
  // Vectors compare element by element, so the order of the choices is held as well as their
  // texts.
  EXPECT_EQ(Page("pwq_rvq")->options, (V{"Either the Web Server or Desktop Component",
                                         "Web Server Component Only", "Desktop Component Only"}));
  EXPECT_EQ(Page("rvq_settings")->options, (V{"Stand Alone", "Called from another application"}));
  EXPECT_EQ(Page("AddLinkValue")->options, (V{"DontLink", "LinkTo", "LinkFrom"}));
  // Every type name the decision model knows, and nothing else.
  V types = Page("CTLType")->options;
  // The page may list the types in any order. The sort goes by character code, which puts "dCombo"
  // and "dList" after "TextArea"; a type listed twice would still fail.
  std::sort(types.begin(), types.end());
  EXPECT_EQ(types, (V{"Check", "Combo", "Command", "Done", "Info", "List", "MultiList", "NumBox", "NumSlide", "Radio",
                      "RealNumBox", "Slide", "StringBox", "TextArea", "dCombo", "dList"}));
}

TEST_F(DecisionBuilderTree, AsksForEachListTheDesignerFillsOnADynamicListPage) {
  for (const char* id : {"PICTURESLIST", "TEXTOPTIONS", "NUMOPTIONS", "OPTIONDEFAULTVALUE", "INCLUDEDECISIONLIST",
                         "INCLUDETHISLIST", "INCLUDEAVAILABLE", "LINKTO", "LINKFROM", "MODIFYDECISION"}) {
    // The ids are in upper case, so Page would miss them: "PicturesList" matches "PICTURESLIST"
    // only through Upper.
    const auto it = std::find_if(tree.begin(), tree.end(), [&](const auto& e) { return Upper(e.second.name) == id; });
    ASSERT_NE(it, tree.end()) << id;
    // ReadRules has already put the type in upper case, so a "dList" in the file arrives here as
    // "DLIST".
    EXPECT_TRUE(it->second.type == "DLIST" || it->second.type == "DCOMBO") << id << " is " << it->second.type;
  }
}

TEST_F(DecisionBuilderTree, SendsEveryTagTheDesignerAnswersAndNoOther) {
  EXPECT_EQ(
      CallTags(tree),
      (std::set<std::string>{"SETFILETYPEBOTH", "SETFILETYPERVQ", "SETFILETYPEPWQ",   "SETSTANDALONE",  "SETCALLAPP",
                             "LOADDATA",        "CHECKSTRID",     "SETCTL",           "IMPORTPICTURE",  "VIEWPICTURE",
                             "ADDTEXTOPTION",   "ADDNUMOPTION",   "SAVECURRDECISION", "REMOVEINCLUDE",  "ADDINCLUDE",
                             "INCLUDETHIS",     "REMOVETHIS",     "ADDNEWDECISION",   "MODIFYDECISION", "CLEAR"}));
}

// The runtime runs a check box's actions by its state and a button's only
// when it is pressed: actions of theirs outside an option would be lost
// (a check box) or sent at every Next of the page (a button).
TEST_F(DecisionBuilderTree, CheckBoxesAndButtonsKeepTheirActionsUnderTheirOptions) {
  for (const auto& [n, d] : tree) {
    if (d.type != "CHECK" && d.type != "COMMAND") continue;
    // An option must come before the first action: "^TRUE" then "!CALL" leaves general empty, the
    // other order does not. The message is evaluated only on failure, when front() has an element
    // to return.
    EXPECT_TRUE(d.general.empty()) << d.name << ": " << d.general.front();
    if (d.type == "COMMAND") {
      EXPECT_EQ(d.options, std::vector<std::string>{"TRUE"}) << d.name;
    }
  }
}

TEST_F(DecisionBuilderTree, ConditionsAndRequestsReadAsTheRuntimeReadsThem) {
  // Comparing with an empty list makes a failure print the offending actions themselves.
  EXPECT_EQ(MisquotedActions(tree), std::vector<std::string>{});
  // A whole number's limits lead to its whole-number default.
  const RulesDecision* min = Page("Min");
  ASSERT_NE(min, nullptr);
  // The page numbers are literal here, and the two lookups below tie them to names; renumbering
  // the tree means changing both places.
  EXPECT_EQ(min->actions,
            (std::vector<std::string>{"!IF [[CTLType]] = \"NumBox\"", "!GO 20", "!ELSE", "!GO 21", "!ENDIF"}));
  EXPECT_EQ(tree.at(20).name, "IntDefault");
  EXPECT_EQ(tree.at(21).name, "RealDefault");
}

TEST_F(DecisionBuilderTree, TheNameTestChoosesThePageThroughNextAndEveryStepLandsOnAPage) {
  const RulesDecision* name = Page("DecisionName");
  ASSERT_NE(name, nullptr);
  // The order matters: the call goes out before [[Next]] is read as the page to go to.
  EXPECT_EQ(name->actions, (std::vector<std::string>{"!CALL \"CHECKSTRID\"", "!GO [[Next]]"}));
  for (const auto& [n, d] : tree) {
    for (const int32_t g : d.group) EXPECT_TRUE(tree.count(g)) << d.name << " shows " << g;
    for (const auto& a : d.actions) {
      // These two targets are no plain numbers, and std::stoi would throw on them. For the rest,
      // "!GO 20" leaves "20" after the first four characters.
      if (!a.starts_with("!GO ") || a == "!GO G0" || a == "!GO [[Next]]") continue;
      EXPECT_TRUE(tree.count(std::stoi(a.substr(4)))) << d.name << ": " << a;
    }
  }
}

}  // namespace
}  // namespace designer::test
