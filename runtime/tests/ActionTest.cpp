/*
 * Runs action lists through the rules interpreter of a small wizard and checks what they leave
 * behind. A list is text whose lines are separated by commas; InterpretIfBlock reduces its IF
 * blocks to the chosen branches, and ActionParser carries out the lines and returns the next
 * group, or -1 when no line chose one. The tests then read the decisions' values, the selector's
 * rows, and the events and flags recorded by the fake services. State carries over from call to
 * call within a test, so the order of the calls matters and recorded events are cleared before
 * they are counted.
 */
#include <gtest/gtest.h>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "runtime/RulesInterpreterC.h"
#include "runtime/tests/Fakes.h"
#include "runtime/tests/TestSupport.h"

namespace runvale {
namespace {

using automation::Variant;
using testing::Caught;

// A wizard of 30 decisions: X, A and B numbers, Name a text, Color and Next
// texts, T a text holding a number; and a selector Cars.
class ActionTest : public testing::WizardTest {
 protected:
  // googletest runs this on a new fixture for each test, so values stored by one test do not reach
  // the next. The decision numbers matter to the expectations: "!GO color" gives 5 because Color
  // is decision 5.
  void SetUp() override {
    Wizard(30,
           {{1, "1,,X,,,,NUMBOX,$x,^0-99"},
            {2, "2,,A,,,,NUMBOX,$a,^0-99"},
            {3, "3,,B,,,,NUMBOX,$b,^0-99"},
            {4, "4,,Name,,,,STRINGBOX"},
            {5, "5,,Color,,,,STRINGBOX"},
            {6, "6,,Next,,,,STRINGBOX"},
            {7, "7,,T,,,,STRINGBOX"}},
           {{"Cars", "Name,Price\r\nFord,25000\r\nAudi,40000\r\nSaab,30000\r\nFiat,10000\r\n"}});
  }
  // Hands back the reduced list as text, so the choice of a branch can be checked apart from what
  // its actions do.
  std::string IfBlock(const std::string& actions) {
    std::string result;
    rules.InterpretIfBlock(actions, result);
    return result;
  }
  // The data of the ActionsExecuted events raised.
  std::vector<std::string> Executed() const {
    // Keeps the order in which the events were raised and leaves out other kinds, such as CallApp.
    std::vector<std::string> data;
    for (const auto& e : run.services->events)
      if (e.event == rvEventID::ActionsExecuted) data.push_back(e.data);
    return data;
  }
};

// The comparison is exact, so the empty fields that removed lines leave behind count too: a false
// IF without an ELSE gives ",!GO 8,,,", with an empty field in front. An IF without its ENDIF runs
// to the end of the list.
TEST_F(ActionTest, IfBlocksKeepTheChosenBranchAndWhatFollows) {
  const std::pair<std::string, std::string> cases[] = {
      {"!IF 1=2,!GO 3,!ELSE,!GO 4,!ENDIF,!SET X=1", "!GO 4,!SET X=1,,,,,"},
      {"!IF 1=1,!GO 3,!ELSE,!GO 4,!ENDIF,!SET X=1", "!GO 3,!SET X=1,,,,,"},
      {"!IF 1=1,!GO 3,!ELSEIF 2=2,!GO 4,!ELSE,!GO 5,!ENDIF", "!GO 3,,,,,,,,"},
      {"!IF 1=2,!GO 3,!ELSEIF 2=2,!GO 4,!ELSE,!GO 5,!ENDIF", "!GO 4,,,,,,,,"},
      {"!IF 1=2,!GO 3,!ELSEIF 2=3,!GO 4,!ELSE,!GO 5,!ENDIF", "!GO 5,,,,,,,,"},
      // A nested block in a skipped branch goes with it, ELSE and ENDIF included.
      {"!IF 1=2,!IF 1=1,!GO 3,!ELSE,!GO 4,!ENDIF,!GO 5,!ELSE,!GO 6,!ENDIF,!GO 7", "!GO 6,!GO 7" + std::string(10, ',')},
      // A nested block in a chosen branch gives its own chosen branch.
      {"!IF 1=1,!IF 1=2,!GO 3,!ELSE,!GO 4,!ENDIF,!GO 5,!ENDIF", "!GO 4,!GO 5" + std::string(8, ',')},
      {"!IF 1=1,!GO 3,!GO 4", "!GO 3,!GO 4,,"},
      {"!IF 1=2,!GO 3,!ENDIF,!GO 8", ",!GO 8,,,"},
      {"!IF [[A]]+1>0,\"!GO 3\",!ENDIF", "!GO 3,,,,"},
  };
  for (const auto& [actions, expected] : cases) EXPECT_EQ(IfBlock(actions), expected) << actions;
}

TEST_F(ActionTest, BlockLinesWithoutTheirMarkRead) {
  // The "!" is optional on every line, the block's own IF line included.
  EXPECT_EQ(IfBlock("IF 1=1,GO 3,ELSE,GO 4,ENDIF"), "GO 3,,,,,,");
  EXPECT_EQ(rules.ActionParser("IF 1=2,!GO 3,ENDIF,!GO 4"), 4);
  // Blanks before the quoted line and lower case keywords are accepted as well.
  EXPECT_EQ(rules.ActionParser("  \"if 1=1\",go 5,endif"), 5);
}

TEST_F(ActionTest, ConditionsCompareTheirValueWithZero) {
  // T is a text decision, yet its content is judged as a number: "0" is false, "2" is true, and
  // "many" cannot be converted, which fails the whole call instead of counting as false.
  D(Variant("T"))->setData(Variant("0"));
  EXPECT_EQ(IfBlock("!IF [[T]],!GO 3,!ENDIF"), ",,,,,");
  D(Variant("T"))->setData(Variant("2"));
  EXPECT_EQ(IfBlock("!IF [[T]],!GO 3,!ENDIF"), "!GO 3,,,,");
  D(Variant("T"))->setData(Variant("many"));
  automation::Error e = Caught([&] { rules.ActionParser("!IF [[T]],!GO 3,!ENDIF"); });
  EXPECT_EQ(e.Number(), automation::errTypeMismatch);
  // Only the end of the source is compared, since the text before the bar names where the error
  // came from.
  EXPECT_TRUE(e.Source().ends_with("|Runvale.RulesInterpreter::ActionParser"));
}

TEST_F(ActionTest, IfBlocksNestAtMost64Deep) {
  // Depth 2 gives "!IF 1=1,!IF 1=1,!GO 3,!ENDIF,!ENDIF". The conditions are true throughout, so
  // the innermost GO is reached unless the depth itself is refused.
  auto nested = [](int depth) {
    std::string text;
    for (int k = 0; k < depth; ++k) text += "!IF 1=1,";
    text += "!GO 3";
    for (int k = 0; k < depth; ++k) text += ",!ENDIF";
    return text;
  };
  EXPECT_EQ(rules.ActionParser(nested(64)), 3);
  automation::Error e = Caught([&] { rules.ActionParser(nested(65)); });
  EXPECT_EQ(e.Number(), Model::kInvalidRulesFile);
  EXPECT_TRUE(e.Source().ends_with("|Runvale.RulesInterpreter::ActionParser"));
}

TEST_F(ActionTest, TheLastGoChoosesTheNextGroup) {
  EXPECT_EQ(rules.ActionParser("!IF 1=2,!GO 3,!ELSE,!GO 4,!ENDIF,!SET X=1"), 4);
  // A GO does not end the list: the SET after the block still ran.
  EXPECT_EQ(Value("X"), "1");
  // The target may be a number, a decision's name in either case, or a number after G or I.
  // Unknown actions, a stray ELSE and a GO without a target are passed over and leave -1.
  const std::pair<std::string, int16_t> cases[] = {
      {"!GO 3,!GO 5", 5}, {"!SET X=2", -1},    {"!GO 5,!SET [[A]]=1", 5},
      {"!go color", 5},   {"!GO G12", 12},     {"!GO I40", -1},
      {"GO 7", 7},        {"!GO [[Next]]", 6}, {"!NOOP 3,!JUMP 4,!ELSE,!GO", -1},
      {"\"!GO 9\"", 9},
  };
  for (const auto& [actions, expected] : cases) EXPECT_EQ(rules.ActionParser(actions), expected) << actions;
  EXPECT_EQ(Value("A"), "1");
  // While Next was empty, [[Next]] led to decision 6, which is Next itself. Now its content is
  // taken as the target, so I8 gives 8.
  D(Variant("Next"))->setData(Variant("I8"));
  EXPECT_EQ(rules.ActionParser("!GO [[Next]]"), 8);

  // The wizard ends at 30. A plain 40 is an error, while I40 above quietly gave -1; I40000 fails
  // earlier, because it does not fit the 16-bit group number.
  automation::Error e = Caught([&] { rules.ActionParser("!GO 40"); });
  EXPECT_EQ(e.Number(), int32_t(0x80040201));
  EXPECT_TRUE(e.Source().ends_with("|Runvale.RulesInterpreter::ActionParser")) << e.Source();
  EXPECT_EQ(Caught([&] { rules.ActionParser("!GO I40000"); }).Number(), automation::errOverflow);

  // In test mode the same I40 is let through although it lies past the last decision.
  run.services->testMode = true;
  EXPECT_EQ(rules.ActionParser("!GO I40"), 40);
}

TEST_F(ActionTest, AnEmptyListGoesOnOnlyFromTheFirstGroup) {
  // With nothing to run, the result depends on the model's next group: 1 is returned as it is, 5
  // becomes -1, and test mode returns the 5 after all. No event is raised in any of these calls.
  run.model().setNextGroup(1);
  EXPECT_EQ(rules.ActionParser(""), 1);
  run.model().setNextGroup(5);
  EXPECT_EQ(rules.ActionParser(""), -1);
  run.services->testMode = true;
  EXPECT_EQ(rules.ActionParser(""), 5);
  EXPECT_TRUE(run.services->events.empty());
}

TEST_F(ActionTest, SetAndDefaultStoreValuesByKind) {
  D(Variant("B"))->setData(Variant(21));
  D(Variant("Name"))->setData(Variant("Ann"));
  // For the number A the value is calculated, 21*2 = 42; for the text Color the name is filled in
  // and the rest kept. Quotes around a value are dropped, and an "=" between them belongs to the
  // value. SetAs tells the two actions apart: 0 after DEFAULT, 1 after SET.
  rules.ActionParser("!DEFAULT A=[[B]]*2,!DEFAULT Color=Hello [[Name]],SET [[X]]=\"7\",!set T= \"a=b\" ");
  EXPECT_EQ(Value("A"), "42");
  EXPECT_EQ(D(Variant("A"))->SetAs(), 0);
  EXPECT_EQ(D(Variant("A"))->SetBy(), 3);
  EXPECT_EQ(Value("Color"), "Hello Ann");
  EXPECT_EQ(Value("X"), "7");
  EXPECT_EQ(D(Variant("X"))->SetAs(), 1);
  EXPECT_EQ(Value("T"), "a=b");
  // A second "=" ends the value.
  rules.ActionParser("!SET Name=x=y");
  EXPECT_EQ(Value("Name"), "x");

  // Without an "=" there is no second field to read, hence the subscript error.
  automation::Error e = Caught([&] { rules.ActionParser("!SET X 3"); });
  EXPECT_EQ(e.Number(), automation::errSubscript);
  EXPECT_TRUE(e.Source().ends_with("|Runvale.RulesInterpreter::ActionParser"));
  EXPECT_EQ(Caught([&] { rules.ActionParser("!SET Nobody=1"); }).Number(), int32_t(0x80040201));
  // An argument that is only separators has no fields: its name reads as
  // empty, which names no decision.
  for (const char* bare : {"!SET =", "!DEFAULT =="}) {
    automation::Error none = Caught([&] { rules.ActionParser(bare); });
    EXPECT_EQ(none.Number(), int32_t(0x80040201)) << bare;
    EXPECT_TRUE(none.Source().ends_with("|Runvale.RulesInterpreter::ActionParser")) << bare;
  }
  // D8 is accepted as a name although the fixture lists no decision 8: the failure is about the
  // value, not the unknown-name error that Nobody gives.
  EXPECT_EQ(Caught([&] { rules.ActionParser("!SET D8=maybe"); }).Number(), automation::errTypeMismatch);
}

TEST_F(ActionTest, ListenersHearEachActionAndMayRedirect) {
  // Returning false does not stop an action by itself, since X=1 is still stored. It is the text
  // "7" together with false that ends the list and becomes the result, replacing the earlier GO 3.
  // The event comes before the action, so X=9 is announced but not stored, and X=5 is not reached.
  run.services->listener = [](int32_t event, const std::string& data, std::string& text) {
    if (event == rvEventID::ActionsExecuted && data == "!SET X=9") text = "7";
    return false;
  };
  EXPECT_EQ(rules.ActionParser("!SET X=1,!GO 3,!SET X=9,!SET X=5"), 7);
  EXPECT_EQ(Value("X"), "1");
  EXPECT_EQ(Executed(), (std::vector<std::string>{"!SET X=1", "!GO 3", "!SET X=9"}));

  // An IF line raises the event only when it does not begin exactly with "!IF".
  run.services->events.clear();
  run.services->listener = nullptr;
  EXPECT_EQ(rules.ActionParser("!IF 1=2,!GO 3,!ENDIF,!GO 4"), 4);
  // The empty entry is the field the dropped block left in front of "!GO 4"; the empty fields at
  // the end of the list raise no event.
  EXPECT_EQ(Executed(), (std::vector<std::string>{"", "!GO 4"}));
  run.services->events.clear();
  EXPECT_EQ(rules.ActionParser("\"!IF 1=1\",!GO 3,!ENDIF"), 3);
  EXPECT_EQ(Executed(), (std::vector<std::string>{"\"!IF 1=1\"", "!GO 3"}));
  run.services->events.clear();
  EXPECT_EQ(rules.ActionParser("!if 1=1,!GO 3,!ENDIF"), 3);
  EXPECT_EQ(Executed(), (std::vector<std::string>{"!if 1=1", "!GO 3"}));

  // A listener text that is no number fails the call.
  run.services->listener = [](int32_t, const std::string&, std::string& text) {
    text = "later";
    return false;
  };
  EXPECT_EQ(Caught([&] { rules.ActionParser("!GO 3"); }).Number(), automation::errTypeMismatch);
  // A True answer lets the action run.
  run.services->listener = [](int32_t, const std::string&, std::string& text) {
    text = "7";
    return true;
  };
  EXPECT_EQ(rules.ActionParser("!GO 3"), 3);
}

TEST_F(ActionTest, CallAndEarlyFinish) {
  for (const char* actions : {"!CALL \"Open Map\"", "!CALL Open Map", "!CALL \"\"open map\"\""}) {
    run.services->events.clear();
    EXPECT_EQ(rules.ActionParser(actions), -1);
    // The line's own ActionsExecuted comes first and CallApp second. The name arrives in capitals
    // and without quotes, whether it was written with none, one pair or two.
    ASSERT_EQ(run.services->events.size(), 2u) << actions;
    EXPECT_EQ(run.services->events[1].event, rvEventID::CallApp);
    EXPECT_EQ(run.services->events[1].data, "OPEN MAP") << actions;
    EXPECT_EQ(run.services->events[1].text, "");
  }
  rules.ActionParser("!EARLYFINISH on");
  EXPECT_TRUE(run.services->earlyFinish);
  rules.ActionParser("!EARLYFINISH");
  EXPECT_TRUE(run.services->earlyFinish);
  rules.ActionParser("!EARLYFINISH OFF");
  EXPECT_FALSE(run.services->earlyFinish);
  rules.ActionParser("!EarlyFinish  On ");
  rules.ActionParser("!EARLYFINISH 1");
  // An argument of 1 does not count as on: the flag is off after these two calls.
  EXPECT_FALSE(run.services->earlyFinish);
}

// A line holding a double quote, a comma or a TAB is stored between double
// quotes with its own quotes escaped, and reaches the actions in that form.
TEST_F(ActionTest, QuotedLinesReadAsTheirAuthorWroteThem) {
  D(Variant("Color"))->setData(Variant("Red"));
  // The literals are raw, so the backslashes reach the parser as they stand. A comma inside a
  // quoted line must not split it: with Color holding Red, the test against "Red, dark" stays one
  // condition, is false, and leads to 4.
  const std::pair<std::string, int16_t> conditions[] = {
      {R"("!IF [[Color]]=\"Red\"",!GO 3,!ELSE,!GO 4,!ENDIF)", 3},
      {R"("!IF [[Color]]=\"Blue\"",!GO 3,!ELSE,!GO 4,!ENDIF)", 4},
      {R"("!IF \"a\"=\"a\"",!GO 3,!ELSE,!GO 4,!ENDIF)", 3},
      {R"("!IF [[Color]]<>\"Red\"",!GO 3,!ENDIF,!GO 4)", 4},
      {R"("!IF [[Color]]=\"Blue\"",!GO 3,"!ELSEIF [[Color]]=\"Red\"",!GO 4,!ELSE,!GO 5,!ENDIF)", 4},
      {R"("!IF [[Color]]=\"Red, dark\"",!GO 3,!ELSE,!GO 4,!ENDIF)", 4},
      {R"(!IF 1=1,"!IF [[Color]]=\"Red\"",!GO 3,!ELSE,!GO 4,!ENDIF,!ENDIF)", 3},
      {R"(!IF 1=2,!GO 5,"!ELSEIF [[Color]]=\"Red\"","!IF \"x\"=\"y\"",!GO 3,!ELSE,!GO 4,!ENDIF,!ENDIF)", 4},
  };
  for (const auto& [actions, expected] : conditions) EXPECT_EQ(rules.ActionParser(actions), expected) << actions;

  // Lines of a chosen branch keep their quotes and commas.
  EXPECT_EQ(rules.ActionParser(R"("!IF [[Color]]=\"Red\"","!SET Name=\"Ann, Bob\"",!GO 3,!ENDIF)"), 3);
  // The outer quotes and the escapes are gone, but the comma is still part of the value.
  EXPECT_EQ(Value("Name"), "Ann, Bob");
  rules.ActionParser(R"(!IF 1=1,"!SET Next=\"a,b\"",!ENDIF)");
  EXPECT_EQ(Value("Next"), "a,b");
  rules.ActionParser(R"("!SET T=\"x\"")");
  EXPECT_EQ(Value("T"), "x");

  run.services->events.clear();
  rules.ActionParser(R"("!CALL \"Open Map\"")");
  ASSERT_EQ(run.services->events.size(), 2u);
  EXPECT_EQ(run.services->events[1].data, "OPEN MAP");

  rules.ActionParser(R"("!KILL Cars:Name = \"Ford\"")");
  EXPECT_EQ(Selector("Cars"), (std::vector<std::string>{"Audi", "Saab", "Fiat"}));
}

TEST_F(ActionTest, KillAndSortWorkOnTheNamedSelector) {
  // KILL removes the rows that meet the condition, Audi at 40000 and Saab at 30000. SORT then puts
  // Fiat at 10000 before Ford at 25000. Selector and column names match in either case.
  EXPECT_EQ(rules.ActionParser("!KILL Cars:PRICE > 28000,!SORT cars:PRICE"), -1);
  EXPECT_EQ(Selector("Cars"), (std::vector<std::string>{"Fiat", "Ford"}));
  // A selector that does not exist is passed over without an error, whereas a missing ":" part, as
  // in the next call, is one.
  rules.ActionParser("!KILL Trucks:PRICE > 0,!SORT Trucks:PRICE");
  EXPECT_EQ(Selector("Cars"), (std::vector<std::string>{"Fiat", "Ford"}));
  automation::Error e = Caught([&] { rules.ActionParser("!KILL Cars"); });
  EXPECT_EQ(e.Number(), automation::errSubscript);
  EXPECT_TRUE(e.Source().ends_with("|Runvale.RulesInterpreter::ActionParser"));
  // What ran before an error stays done.
  Caught([&] { rules.ActionParser("!SET X=3,!KILL Cars:Fiat,!SORT Cars"); });
  EXPECT_EQ(Value("X"), "3");
  EXPECT_EQ(Selector("Cars"), std::vector<std::string>{"Ford"});
}

}  // namespace
}  // namespace runvale
