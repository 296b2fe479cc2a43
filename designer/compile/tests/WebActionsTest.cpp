// The Action, Option and SubRange elements of the web runtime file.
#include <gtest/gtest.h>

#include "WebFakes.h"
#include "compile/MCompileUtilPwq.h"
#include "model/MDecisionDataUtil.h"

namespace designer::test {
namespace {

// Sets up two decisions and a selector for every test here, with design number 5 compiled to 1 and
// 7 to 2, so a reference such as [[7]] must come out as [[2]]. Number() also makes the numbering
// the compile state, which the converters then ask for numbers until the base destructor puts the
// compile object back.
class WebActions : public WebTest {
 protected:
  WebActions() {
    Add(MakeDecision(5, "Colour", ctlRadio));
    Add(MakeDecision(7, "Agree", ctlCheck));
    Selector("Fruit", {"Name,Price", "Apple,3", "Pear,4"});
    Number({{5, 1}, {7, 2}});
  }
  // One action line at depth 0 before the first option.
  std::string Action(const std::string& line, bool beforeFirstOption = true) {
    // The depth is passed by reference and must be zero again afterwards, so this helper fits only
    // lines that leave no IF block open.
    int16_t depth = 0;
    std::string out = AddPWQAction(line, depth, beforeFirstOption);
    // A fatal ASSERT cannot stand in a function that returns a value, so a wrong depth is recorded
    // and the text is still returned.
    EXPECT_EQ(depth, 0) << line;
    return out;
  }
};

TEST_F(WebActions, EachActionLineBecomesItsElement) {
  struct Case {
    std::string line, text;
  } cases[] = {
      {"!GO 7", "!GO 2"},
      {"!go Agree", "!go 2"},
      {"!GO [[7]]", "!GO [[2]]"},
      {"!GO [[7]]  ", "!GO [[2]]"},
      {"!GO [[Agree]]", "!GO [[2]]"},
      {"!GO FinishLink", "!GO FinishLink"},
      {"!GO [[FinishLink]]", "!GO [[FinishLink]]"},
      {"!CALL Show [[finishlink]]", "!CALL Show [[finishlink]]"},
      {"!ELSE junk <x>", "!ELSE junk &lt;x&gt;"},
      {"!SET [[7]]=3", "!SET 2=3"},
      {"!SET [[7]] =3", "!SET 2=3"},
      {"!SET Colour=Blue  ", "!SET 1=&quot;Blue&quot;"},
      {"!Default [[5]]=[[7]]", "!Default 1=[[2]]"},
      {"!SET FinishLink=1", "!SET FinishLink=1"},
      // Without "=" there is no target: the rest stays, renumbered and escaped.
      {"!SET [[7]] <3", "!SET [[2]] &lt;3"},
      {"!KILL Fruit:Price > 3", "!KILL (&quot;Fruit&quot;:&quot;Price&quot;(num)&gt;3)"},
      {"!SORT Fruit:Price,Name;Ascending,Descending",
       "!SORT &quot;Fruit&quot;:&quot;Price&quot;(num),&quot;Fruit&quot;:&quot;Name&quot;(stringReturnQuotes);"
       "Ascending,Descending"},
      // The order part starts at the first ";" outside a selector reference.
      {"!SORT Fruit:<<Fruit:Price;-1>>;Descending", "!SORT &quot;Fruit&quot;:&quot;Price&quot;(num);Descending"},
      // No ";": every expression converted, no order part.
      {"!SORT Fruit:Price", "!SORT &quot;Fruit&quot;:&quot;Price&quot;(num)"},
      {"!JUMP http://host/a?b=1&c=[[7]]", "!JUMP (stringReturnQuotes)http://host/a?b=1&amp;c=[[2]]"},
      {"!JUMPN page.htm", "!JUMPN (stringReturnQuotes)page.htm"},
      {"!CALL Show \"<b>\" & [[5]]", "!CALL Show &quot;&lt;b&gt;&quot; &amp; [[1]]"},
      {"!SUBMIT", "!SUBMIT"},
      {"!<odd> x", "!&lt;odd&gt; x"},
      {"!GO", ""},
      {"!KILL", ""},
      {"!SET", ""},
      {"!JUMP", ""},
      // An ENDIF without its IF ends its own element.
      {"!ENDIF", "!ENDIF"},
  };
  // A command without its argument still makes an element: "!GO" gives one holding just the ";".
  for (const Case& c : cases) EXPECT_EQ(Action(c.line), "\t\t<Action>" + c.text + ";</Action>\n") << c.line;
  // Behind an option the same line moves one tab deeper, because the element then stands inside
  // the Option.
  EXPECT_EQ(Action("!GO 7", false), "\t\t\t<Action>!GO 2;</Action>\n");
  // NOOP leaves no element at all, not even an empty one, whatever follows the word and in either
  // case.
  EXPECT_EQ(Action("!NOOP"), "");
  EXPECT_EQ(Action("!noop anything"), "");
  EXPECT_FALSE(compile.Error());
  // FinishLink is no decision to look up: nothing is reported.
  EXPECT_EQ(FileText(), "<none>");
}

TEST_F(WebActions, AnIfBlockSharesOneElement) {
  // One depth runs through all the calls. The line that takes it from 0 to 1 opens the element,
  // lines in between add their text and a comma, and the ENDIF that brings it back to 0 writes ";"
  // and the closing tag.
  int16_t depth = 0;
  std::string out;
  out += AddPWQAction("!IF [[7]]=Checked", depth, false);
  EXPECT_EQ(depth, 1);
  for (const char* line : {"!GO 5", "!NOOP", "!ELSE", "!IF [[5]]>2", "!GO 7", "!ENDIF"}) {
    out += AddPWQAction(line, depth, false);
    // The inner IF raises the depth to 2, "!GO 7" runs there, and the first ENDIF returns to 1, so
    // the element has to stay open.
    EXPECT_EQ(depth, std::string(line) == "!IF [[5]]>2" || std::string(line) == "!GO 7" ? 2 : 1) << line;
  }
  out += AddPWQAction("!ENDIF", depth, false);
  EXPECT_EQ(depth, 0);
  // NOOP adds neither text nor a comma. The bare word Checked is written as "True", and only the
  // last ENDIF is followed by ";".
  EXPECT_EQ(out,
            "\t\t\t<Action>!IF ([[2]](stringReturnQuotes)=&quot;True&quot;),!GO 1,!ELSE,"
            "!IF ([[1]](num)&gt;2),!GO 2,!ENDIF,!ENDIF;</Action>\n");
}

TEST_F(WebActions, AnExpressionThatDoesNotParseIsLoggedOnce) {
  // The failure reaches the compile object.
  SetCompileState(&compile);
  // The expression holds constants only, so leaving the fixture's numbering does not change the
  // expected text.
  int16_t depth = 0;
  // The condition comes out empty, but the block is still opened and counted, so a later ENDIF
  // finds its IF.
  EXPECT_EQ(AddPWQAction("!IF 1 => 3", depth, true), "\t\t<Action>!IF ,");
  EXPECT_EQ(depth, 1);
  EXPECT_TRUE(compile.Error());
  // The whole log is compared, so a second report of the same expression would fail here.
  EXPECT_EQ(compile.Validation().Log(), "Error. Invalid Expression: 1 => 3\r\n\tSource: MCompileUtil.ConvertExpr\r\n");
}

TEST_F(WebActions, OptionsHoldTheirActions) {
  EXPECT_EQ(GetPWQOptsAndActs({}, false, ctlRadio), "");
  EXPECT_EQ(GetPWQOptsAndActs({"?Help only", ""}, false, ctlRadio), "");
  // The action ahead of the first option stays outside any Option at two tabs, the one behind
  // "^Red" goes inside at three, and the help line leaves no trace.
  EXPECT_EQ(GetPWQOptsAndActs({"!GO 5", "^Red <dark>", "!GO 7", "?help", "^Blue"}, false, ctlRadio),
            "\t\t<Action>!GO 1;</Action>\n"
            "\t\t<Option>Red &lt;dark&gt;\n"
            "\t\t\t<Action>!GO 2;</Action>\n"
            "\t\t</Option>\n"
            "\t\t<Option>Blue\n"
            "\t\t</Option>\n");
  // An IF block left open is closed before the next option and at the end,
  // also behind a help line.
  EXPECT_EQ(GetPWQOptsAndActs({"^A", "!IF [[5]]>1", "!GO 7", "^B", "!IF [[5]]>2", "?help"}, false, ctlList),
            "\t\t<Option>A\n"
            "\t\t\t<Action>!IF ([[1]](num)&gt;1),!GO 2,!ENDIF;</Action>\n"
            "\t\t</Option>\n"
            "\t\t<Option>B\n"
            "\t\t\t<Action>!IF ([[1]](num)&gt;2),!ENDIF;</Action>\n"
            "\t\t</Option>\n");
  // With no option to end the block, the end of the list closes it, still at the outer indent.
  EXPECT_EQ(GetPWQOptsAndActs({"!IF [[5]]>1"}, false, ctlRadio),
            "\t\t<Action>!IF ([[1]](num)&gt;1),!ENDIF;</Action>\n");
}

TEST_F(WebActions, CheckAndCommandOptionsReadTrueOrFalse) {
  // Case does not matter, but the whole text must match: "^Checked " with its trailing blank is
  // not recognised.
  struct Case {
    int16_t kind;
    std::string line, text;
  } cases[] = {
      {ctlCheck, "^Checked", "True"},      {ctlCheck, "^checked", "True"},       {ctlCheck, "^TRUE", "True"},
      {ctlCheck, "^Not Checked", "False"}, {ctlCheck, "^false", "False"},        {ctlCheck, "^Checked ", ""},
      {ctlCommand, "^Pushed", "True"},     {ctlCommand, "^not pushed", "False"}, {ctlCommand, "^Maybe", ""},
  };
  // An unrecognised text still gets its Option element, only empty, so the number of options stays
  // that of the lines.
  for (const Case& c : cases)
    EXPECT_EQ(GetPWQOptsAndActs({c.line}, false, c.kind), "\t\t<Option>" + c.text + "\n\t\t</Option>\n") << c.line;
}

TEST_F(WebActions, RangeLinesOpenSubRanges) {
  // The dash that parts the two ends is found by position. In "^-10" the only dash leads, so the
  // lower end is open, while in "^-5-10" the second dash parts and the first is a minus sign. A
  // single value such as "^7" fills both ends. Apostrophes are escaped because the attributes are
  // written in single quotes.
  struct Case {
    std::string line, from, to;
  } cases[] = {
      {"^1-5", "1", "5"},
      {"^-10", "", "10"},
      {"^5-", "5", ""},
      {"^-5-10", "-5", "10"},
      {"^7", "7", "7"},
      {"^--5", "", "-5"},
      {"^a'b-<c", "a&apos;b", "&lt;c"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(
        GetPWQOptsAndActs({c.line, "!GO 5"}, true, ctlNumBox),
        "\t\t<SubRange From='" + c.from + "' To='" + c.to + "'>\n\t\t\t<Action>!GO 1;</Action>\n\t\t</SubRange>\n")
        << c.line;
  // A range without actions is still opened and closed, and the next range line is what closes the
  // one before it.
  EXPECT_EQ(GetPWQOptsAndActs({"!GO 7", "^1-5", "^6-9", "!GO 5"}, true, ctlRealNumBox),
            "\t\t<Action>!GO 2;</Action>\n"
            "\t\t<SubRange From='1' To='5'>\n"
            "\t\t</SubRange>\n"
            "\t\t<SubRange From='6' To='9'>\n"
            "\t\t\t<Action>!GO 1;</Action>\n"
            "\t\t</SubRange>\n");
}

}  // namespace
}  // namespace designer::test
