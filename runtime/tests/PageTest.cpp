/*
 * Feeds short rules files to the rules interpreter and checks what comes out on the recording
 * host, model and services. The page tests interpret one group at a time and look at the controls
 * put on the page, the list of included decisions and the number of the next group. The heading
 * tests first give some decisions values, then check how references to decisions and tables turn
 * into text and lists. The host's page is not emptied between groups, so a test that interprets
 * several clears it before it compares tags.
 */
#include <gtest/gtest.h>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/Forms.h"
#include "runtime/RulesInterpreterC.h"
#include "runtime/tests/Fakes.h"
#include "runtime/tests/TestSupport.h"

namespace runvale {
namespace {

using automation::Variant;
using testing::Caught;
using testing::Texts;

// The rules line of a command button.
std::string Command(int k, const std::string& group = {}, const std::string& name = {}) {
  // The group text goes in as it is, so a list with a comma must bring its own quotes: Command(4,
  // "\"5,6\"") gives 4,"5,6",,,,,COMMAND.
  return std::to_string(k) + "," + group + "," + name + ",,,,COMMAND";
}

class PageTest : public testing::WizardTest {
 protected:
  void SetUp() override {
    // Answers OK at once, so a message box is recorded and does not wait for a user.
    forms::SetMessageBoxHook([this](const forms::MessageBoxRequest& r) {
      boxes.push_back(r);
      return int16_t(forms::vbOK);
    });
  }
  // The hook captures this fixture and must not outlive it.
  void TearDown() override { forms::SetMessageBoxHook({}); }

  std::vector<forms::MessageBoxRequest> boxes;
};

// Decision 2 includes 3 by number and 5 by its name Color. The next group is the first later
// decision that the list {3, 5} does not hold, so 4. Group 4 includes 5 and 6, so 7 follows it.
TEST_F(PageTest, AGroupShowsItsOwnControlThenItsIncludesAndSkipsThemForTheNextGroup) {
  Wizard(8, {{2, "2,\"3,Color\",Two,\"my pic\",77,\"Pick one\",COMMAND"},
             {3, Command(3)},
             {4, Command(4, "\"5,6\"")},
             {5, Command(5, {}, "Color")},
             {6, Command(6)},
             {7, "7,6,,,help.htm,,COMMAND"}});
  const int closes = run.document().closes;
  rules.InterpretGroup(2);
  EXPECT_EQ(run.document().closes, closes + 1);
  // A control is tagged with its decision's name, or with its number if it has none.
  EXPECT_EQ(host().Tags(), (std::vector<std::string>{"Two", "3", "Color"}));
  EXPECT_EQ(rules.intGroupList(), (std::vector<int16_t>{3, 5}));
  EXPECT_EQ(run.model().CurrentDecision(), 2);
  EXPECT_EQ(run.model().NextGroup(), 4);
  EXPECT_EQ(automation::CLng(run.services->helpContext), 77);
  EXPECT_EQ(run.services->pictureName, "my pic");
  EXPECT_EQ(run.services->headingText, "Pick one");
  EXPECT_EQ(run.services->traces.at(0), "New Group:  I2, Two; Including: \"3,Color\"");
  EXPECT_EQ(run.services->traces.at(1), "      Included Decision:  I3");
  EXPECT_EQ(run.services->indent, 0);

  rules.InterpretGroup(4);
  EXPECT_EQ(run.model().NextGroup(), 7);
  rules.InterpretGroup(7);
  EXPECT_EQ(run.model().NextGroup(), 8);
  // The help field 77 compared as a number above; one that is not a number stays text.
  EXPECT_TRUE(run.services->helpContext.IsString());
  EXPECT_EQ(automation::CStr(run.services->helpContext), "help.htm");
}

// Entries that name nothing to include are kept as 0 in the list and put nothing on the page. A
// number that does not exist tells the user and ends the list.
TEST_F(PageTest, IncludesOfItselfNothingOrAMissingNumber) {
  Wizard(30, {{4, Command(4, "6")},
              {5, Command(5, "\"5,0,-2,,6\"")},
              {6, Command(6)},
              {7, Command(7, "\"\"")},
              {9, Command(9, "\"6,40,6\"")}});
  rules.InterpretGroup(4);
  EXPECT_EQ(run.model().NextGroup(), 5);
  host().page.clear();
  rules.InterpretGroup(5);
  EXPECT_EQ(host().Tags(), (std::vector<std::string>{"5", "6"}));
  // From "5,0,-2,,6" the group's own number stays as 5 without a second control, while 0, -2 and
  // the empty entry all become 0.
  EXPECT_EQ(rules.intGroupList(), (std::vector<int16_t>{5, 0, 0, 0, 6}));
  EXPECT_EQ(run.model().NextGroup(), 7);
  EXPECT_TRUE(boxes.empty());
  // Empty quotes name a list that includes nothing: the last page's list goes.
  rules.InterpretGroup(7);
  EXPECT_EQ(rules.intGroupList(), std::vector<int16_t>{0});
  EXPECT_EQ(run.model().NextGroup(), 8);

  host().page.clear();
  rules.InterpretGroup(9);
  // Of "6,40,6" the first 6 is on the page, 40 brings the message, and the 6 after it is dropped
  // with the rest.
  EXPECT_EQ(host().Tags(), (std::vector<std::string>{"9", "6"}));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].prompt,
            "The included decision '40' does not exist.\n\nRemaining decision includes will be ignored.");
  EXPECT_EQ(boxes[0].title, "Runvale Parse Error");
  EXPECT_EQ(boxes[0].buttons, forms::vbExclamation);
}

// The last argument of SetLocalDecision makes the difference: with true the decision is left off
// the page, with false it stays although it has the same value.
TEST_F(PageTest, APresetDecisionIsLeftOffItsPage) {
  Wizard(5, {{2, Command(2, "\"3,4\"")}, {3, Command(3, {}, "Three")}, {4, Command(4)}});
  run.model().SetLocalDecision(Variant("Three"), Variant(true), 3, true);
  run.model().SetLocalDecision(Variant("2"), Variant(true), 3, false);
  rules.InterpretGroup(2);
  EXPECT_EQ(host().Tags(), (std::vector<std::string>{"2", "4"}));
  // The control of the preset decision is made as well, so three are made and two are on the page.
  EXPECT_EQ(host().made.size(), 3u);
  run.model().SetLocalDecision(Variant("2"), Variant(true), 3, true);
  host().page.clear();
  rules.InterpretGroup(2);
  EXPECT_EQ(host().Tags(), (std::vector<std::string>{"4"}));
}

TEST_F(PageTest, CommandInfoDoneAndOtherKeywords) {
  Wizard(6, {{1, "1,,Go,,,,command,$Press me,^Yes,!GO 5,?help,\"!SET [[A]]=1\",&x"},
             {2, "2,,,,,Done,DONE"},
             {3, "3,,,,,,INFO,!GO 4,\"!CALL \"\"x\"\"\"\t!SET A=\"b,c\""},
             {4, "4,,,,,,WHATEVER,$Cap"},
             {5, "5,,,,,,INFO"}});
  rules.InterpretGroup(1);
  ASSERT_EQ(host().page.size(), 1u);
  const auto& button = *host().page[0];
  EXPECT_EQ(button.kind, int16_t(RulesInterpreterC::ControlID::CommandButton));
  // The marks decide the calls: $ sets the caption, ^ adds an option and ! adds an action, which
  // is handed on in quotes whether or not the line had them. The ? and & entries make no call on a
  // button.
  EXPECT_EQ(button.calls, (std::vector<std::string>{"Clear", "Caption=Press me", "AddOption Yes", "AddAction \"!GO 5\"",
                                                    "AddAction \"!SET [[A]]=1\""}));
  EXPECT_EQ(button.tag, "Go");

  rules.InterpretGroup(2);
  EXPECT_EQ(run.services->pageStates, std::vector<std::string>{"Done"});
  rules.InterpretGroup(3);
  // An INFO line hands on everything after its keyword as one string, with quotes, tab and commas
  // untouched.
  EXPECT_EQ(host().actions, std::vector<std::string>{"!GO 4,\"!CALL \"\"x\"\"\"\t!SET A=\"b,c\""});
  EXPECT_EQ(run.services->pageStates.back(), "Info");
  rules.InterpretGroup(5);
  // With nothing after the keyword an empty action is still handed on.
  EXPECT_EQ(host().actions.back(), "");
  const size_t made = host().made.size();
  rules.InterpretGroup(4);
  // An unknown keyword is no error: the group makes no control, and the page still holds just the
  // button of group 1.
  EXPECT_EQ(host().made.size(), made);
  EXPECT_EQ(host().page.size(), 1u);
}

// A line holding a double quote is stored between double quotes with its own
// quotes escaped: the page shows it as written, and hands its action on in
// the form the action list reads.
TEST_F(PageTest, QuotedLinesShowAsWritten) {
  Wizard(3, {{1, R"(1,,Go,,,,command,"$Say \"hi\"","^Say \"yes\"","!SET [[A]]=\"b,c\"")"},
             {2, R"(2,,Pick,,,,CHECK,"^Say \"on\"","!IF [[Pick]]=\"x\"","$Tick \"it\"")"},
             {3, R"(3,,Color,,,,LIST,"&Red \"dark\"",^Blue)"}});
  rules.InterpretGroup(1);
  ASSERT_EQ(host().page.size(), 1u);
  // The caption and the option lose the outer quotes and the backslashes. The action keeps both,
  // because its inner comma would otherwise split it when the action list is read.
  EXPECT_EQ(host().page[0]->calls, (std::vector<std::string>{"Clear", R"(Caption=Say "hi")", R"(AddOption Say "yes")",
                                                             R"(AddAction "!SET [[A]]=\"b,c\"")"}));
  host().page.clear();
  rules.InterpretGroup(2);
  ASSERT_EQ(host().page.size(), 1u);
  // A check box takes its action as a property, where the button above has AddAction, and its
  // calls follow the order of the entries on the line. Its value is set last.
  EXPECT_EQ(host().page[0]->calls,
            (std::vector<std::string>{"Clear", R"(AddOption Say "on")", R"(Action="!IF [[Pick]]=\"x\"")",
                                      R"(Caption=Tick "it")", "Value=0"}));
  // Group 3 was not interpreted, yet Color already has a value: the option marked with &,
  // unescaped.
  EXPECT_EQ(Value("Color"), R"(Red "dark")");
}

TEST_F(PageTest, ErrorsOfAPageNameTheInterpreterAndCloseTheStream) {
  Wizard(6, {{2, "2,,B,,,x"}, {3, "3,,C,,"}, {4, Command(4, "\"1,Nobody\"")}, {5, Command(5, "6")}, {6, "6,,F"}});
  struct Case {
    int16_t group;
    int32_t number;
    std::string description;
  };
  // A line without a control keyword cannot make a page; the stream's line
  // is named, an included one too.
  const Case cases[] = {{2, Model::kInvalidRulesFile, "Invalid Rules File, line 4: 2,,B,,,x"},
                        {3, Model::kInvalidRulesFile, "Invalid Rules File, line 5: 3,,C,,"},
                        {5, Model::kInvalidRulesFile, "Invalid Rules File, line 8: 6,,F"},
                        {4, int32_t(0x80040201), "Could not find variable \"Nobody\"."}};
  for (const Case& c : cases) {
    const int closes = run.document().closes;
    automation::Error e = Caught([&] { rules.InterpretGroup(c.group); });
    EXPECT_EQ(e.Number(), c.number) << c.group;
    EXPECT_EQ(e.Description(), c.description);
    // The interpreter's name is appended after a bar, so only the end of the source is compared.
    EXPECT_TRUE(e.Source().ends_with("|Runvale.RulesInterpreter::InterpretGroup")) << e.Source();
    EXPECT_EQ(run.document().closes, closes + 1) << c.group;
    // A failed group must also bring the trace indent back to 0, or the traces of later groups
    // would be shifted.
    EXPECT_EQ(run.services->indent, 0);
  }
}

TEST_F(PageTest, MoreThan255IncludesOverflow) {
  std::string many;
  // 256 zeros joined by commas. A zero includes nothing, so it is the number of entries alone that
  // overflows.
  for (int k = 0; k < 256; ++k) many += (k ? "," : "") + std::string("0");
  Wizard(1, {{1, Command(1, "\"" + many + "\"")}});
  EXPECT_EQ(Caught([&] { rules.InterpretGroup(1); }).Number(), automation::errOverflow);
}

// No rules file is set up here: the listener supplies each line by filling in text, and its return
// value stays false.
TEST_F(PageTest, InTestModeTheListenerGivesTheRulesLines) {
  run.services->testMode = true;
  std::vector<std::string> asked;
  run.services->listener = [&](int32_t event, const std::string& data, std::string& text) {
    if (event == rvEventID::GetDecision) {
      asked.push_back(data);
      if (data == "2") text = Command(2, "\"3,40\"");
      else if (data == "3") text = Command(3);
      else if (data == "40") text = Command(40);
    }
    return false;
  };
  rules.InterpretGroup(2);
  // Each control's decision is asked for again when it goes on the page.
  EXPECT_EQ(asked, (std::vector<std::string>{"2", "2", "3", "3", "40", "40"}));
  EXPECT_EQ(host().made.size(), 3u);
  // Decision 40 is accepted because the listener has a line for it; read from a file that ends
  // earlier, the same include brings the message box.
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(run.document().loads.size(), 0u);
  // A line left with an open quote is named by its decision.
  run.services->listener = [&](int32_t event, const std::string& data, std::string& text) {
    // The quote before Head is never closed. With no stream to count lines in, the message gives
    // the decision number instead.
    if (event == rvEventID::GetDecision && data == "7") text = "7,,G,,\"Head,,COMMAND";
    return false;
  };
  automation::Error open = Caught([&] { rules.InterpretGroup(7); });
  EXPECT_EQ(open.Number(), Model::kInvalidRulesFile);
  EXPECT_EQ(open.Description(), "Invalid Rules File, decision 7: 7,,G,,\"Head,,COMMAND");
  // An empty answer is a rules line without a number.
  automation::Error e = Caught([&] { rules.InterpretGroup(9); });
  // The listener above answers only for 7, so the text for 9 stays empty.
  EXPECT_EQ(e.Number(), 321);
  EXPECT_EQ(e.Description(), "There is a problem with the Rules File");
  EXPECT_TRUE(e.Source().ends_with("|Runvale.RulesInterpreter::InterpretGroup"));
}

class HeadingTest : public testing::WizardTest {
 protected:
  void SetUp() override {
    // Colors is both a decision and a table: [[Colors]] reads the decision's data, <<Colors>> the
    // table's rows.
    Wizard(4, {{1, "1,,Name,,,,STRINGBOX"}, {2, "2,,Colors,,,,MULTILIST"}, {3, "3,,,,,,STRINGBOX"}},
           {{"Colors", "Name,Price\r\nRed,1\r\nBlue,2\r\n"}});
    D(Variant("Name"))->setData(Variant("Ann"));
    D(Variant("Colors"))->setData(Variant("Red|Green"));
    D(Variant(int16_t(3)))->setData(Variant("\"three\""));
  }
  std::string Substituted(const std::string& text) {
    lexicor::CStringPtr result;
    rules.SubstituteReferences(text, false, result);
    return result->Value();
  }
  // The heading as lines ("text") and lists ("[a|b]").
  std::vector<std::string> Heading() {
    std::vector<std::string> pieces;
    for (const auto& p : run.services->heading) {
      if (!p.items) {
        pieces.push_back(p.text);
        continue;
      }
      std::string list = "[";
      // The size is above 1 once an item follows the bracket, so the bar stands only between
      // items: "[Red|Blue]", and "[]" for an empty list.
      for (const auto& t : Texts(*p.items)) list += (list.size() > 1 ? "|" : "") + t;
      pieces.push_back(list + "]");
    }
    return pieces;
  }
};

TEST_F(HeadingTest, ReferencesAreReplacedByTheirValues) {
  // Decisions are found by number or by name in any case, and the quotes around the data of 3 are
  // dropped. <<Colors:Price;2>> takes the Price column of the second data row, Blue,2, which gives
  // 2. A table that does not exist leaves nothing behind.
  const std::pair<std::string, std::string> cases[] = {
      {"Hello [[Name]]!", "Hello Ann!"},
      {"[[3]] and [[name]]", "three and Ann"},
      {"\\[\\[3]]", "[[3]]"},
      {"a [b] c < d", "a [b] c < d"},
      {"x [y] [[Name]]", "x [y] Ann"},
      {"no references", "no references"},
      {"<<Colors:Price;2>> each", "2 each"},
      {"<<Trucks>> gone", " gone"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(Substituted(text), expected) << text;
  EXPECT_TRUE(run.services->heading.empty());
  // Unlike a missing table, a missing decision is an error.
  automation::Error e = Caught([&] { Substituted("[[Nobody]]"); });
  EXPECT_EQ(e.Number(), int32_t(0x80040201));
}

TEST_F(HeadingTest, OnTheHeadingListsStandBetweenLines) {
  rules.HeadingParser("Pick from <<Colors>> now");
  EXPECT_EQ(Heading(), (std::vector<std::string>{"Pick from ", "[Red|Blue]", " now"}));
  run.services->heading.clear();
  rules.HeadingParser("Plain \\\"quoted\\\" [[Name]]");
  EXPECT_EQ(Heading(), std::vector<std::string>{"Plain \"quoted\" Ann"});
  run.services->heading.clear();
  rules.HeadingParser("<<Trucks>>");
  // On the heading a missing table still gives a list, an empty one, with the empty text before
  // and after it.
  EXPECT_EQ(Heading(), (std::vector<std::string>{"", "[]", ""}));
  run.services->heading.clear();
  rules.HeadingParser("You chose [[Colors]].");
  // Data of several choices, Red|Green, becomes a list on the heading just as a table does.
  EXPECT_EQ(Heading(), (std::vector<std::string>{"You chose ", "[Red|Green]", "."}));
  // Reading a table loads another stream, so the rules stream has to be the one loaded last for
  // the interpreter to read on.
  EXPECT_EQ(run.document().loads.back(), Model::kRulesStream);
}

TEST_F(HeadingTest, AnEscapedLessThanStaysEscapedForThePagesLabel) {
  // As the page-header editor stores a typed "<<Cars>>" and "<b>Bold</b>":
  // the label shows them as written; a real tag and reference still work.
  rules.HeadingParser("\\<\\<Colors>> \\<b>Bold\\</b> <B>[[Name]]</B> <<Colors>>");
  // The escaped \<\<Colors>> is neither looked up nor unescaped, while the plain one at the end
  // becomes a list, followed by an empty text.
  EXPECT_EQ(Heading(), (std::vector<std::string>{"\\<\\<Colors>> \\<b>Bold\\</b> <B>Ann</B> ", "[Red|Blue]", ""}));
  // Elsewhere a "\<" is the bare character, as before.
  EXPECT_EQ(Substituted("\\<b>x"), "<b>x");
}

}  // namespace
}  // namespace runvale
