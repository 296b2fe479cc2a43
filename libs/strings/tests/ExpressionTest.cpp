/*
 * Checks how CToken turns an expression string into a stack of tokens and evaluates it to a
 * Variant. The first tests look at token order and at which strings are refused. The later ones
 * evaluate arithmetic, comparisons and text, then values fetched from an in-memory host, either
 * straight from a string or from a stack prepared beforehand. The last test covers how a key
 * string becomes a position or an upper-case name.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "automation/Collection.h"
#include "automation/Conversions.h"
#include "automation/Error.h"
#include "strings/CToken.h"
#include "MemoryHost.h"

using namespace lexicor;
using automation::Variant;

namespace {

// Popping gives the tokens in evaluation order, operands before their operator, so the outermost
// operator sits at the bottom of the stack. This empties the stack, which is why each call
// tokenizes afresh.
std::vector<std::string> Postfix(const std::string& expr) {
  CToken t;
  t.setValue(expr);
  auto stack = t.TokenizeExpr();
  std::vector<std::string> out;
  while (!stack->IsEmpty()) out.push_back(automation::CStr(stack->Pop()));
  return out;
}

using V = std::vector<std::string>;

// Equal powers group from the left, and a unary minus, written (-), binds tighter than ^. A unary
// plus leaves no token, a function token keeps its opening bracket, and "< >" is joined into "<>".
// Blanks alone are valid and give one empty token, unlike the empty string in the next test.
TEST(TokenizeExpr, PostfixOrder) {
  struct Case {
    std::string expr;
    V tokens;
  } cases[] = {
      {"1 + 2 * 3", {"1", "2", "3", "*", "+"}},
      {"(1 + 2) * 3", {"1", "2", "+", "3", "*"}},
      {"[[Age]] >= 18 | [[Income]] > 1000", {"[[Age]]", "18", ">=", "[[Income]]", "1000", ">", "|"}},
      {"abs(-5)", {"5", "(-)", "abs("}},
      {"2 ^ 3 ^ 2", {"2", "3", "^", "2", "^"}},
      {"-2 ^ 2", {"2", "(-)", "2", "^"}},
      {"+3", {"3"}},
      {"a < > b", {"a", "b", "<>"}},
      {"a < = b", {"a", "b", "<="}},
      {"<<Colors:Name>> = \"Red\"", {"<<Colors:Name>>", "\"Red\"", "="}},
      {"CLCOUNT(Colors)", {"Colors", "CLCOUNT("}},
      {"LOG10(100) + floor(1.5)", {"100", "LOG10(", "1.5", "floor(", "+"}},
      {"\"a b\" = x", {"\"a b\"", "x", "="}},
      {"   ", {""}},
      {"\"Caf\xC3\xA9\" = x", {"\"Caf\xC3\xA9\"", "x", "="}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Postfix(c.expr), c.tokens) << c.expr;
    EXPECT_TRUE(CToken::ParsesAsExpression(c.expr)) << c.expr;
  }
}

TEST(TokenizeExpr, SyntaxErrors) {
  for (std::string expr :
       {"a => b", "a == b", "1.2.3", ".",       "5 5",     "5 (1)", "foo(1)", "(1, 1)", "()",     "1 +",
        "-",      "#",      "",      "5 <<L>>", "[[a b]]", "(1",    "1)",     "\"open", "<<open", "[x]"}) {
    // The same bad input has two outcomes: the check answers false, while TokenizeExpr throws.
    EXPECT_FALSE(CToken::ParsesAsExpression(expr)) << expr;
    CToken t;
    t.setValue(expr);
    try {
      t.TokenizeExpr();
      ADD_FAILURE() << expr;
    } catch (const automation::Error& e) {
      // The literal is above the int32_t maximum, so the cast turns it into the negative number
      // with the same bits.
      EXPECT_EQ(e.Number(), int32_t(0x80040206)) << expr;
      EXPECT_EQ(e.Source(), "Runvale.CToken::TokenizeExpr");
      EXPECT_EQ(e.Description(), "Invalid Expression: " + expr);
    }
  }
}

double D(const Variant& v) { return automation::CDbl(v); }

// Without a host no model is set at all, so such calls show what evaluation gives when nothing can
// be looked up.
Variant EvalOf(const std::string& expr, bool lookup = false, automation::ObjectPtr host = nullptr) {
  CToken t;
  if (host) t.setModel(host);
  t.setValue(expr);
  return t.Eval(lookup);
}

// A calculation that fails, such as 1 / 0 or EXP(1000), and an expression that doesn't parse both
// give 0 instead of throwing. "2 ^ 3 ^ 2" is (2 ^ 3) ^ 2 = 64, and "-2 ^ 2" is (-2) ^ 2 = 4.
TEST(Eval, Arithmetic) {
  struct Case {
    std::string expr;
    double value;
  } cases[] = {
      {"1 + 2 * 3", 7},     {"2 ^ 3 ^ 2", 64},   {"-2 ^ 2", 4},
      {"(1 + 2) * 3", 9},   {"10 / 4", 2.5},     {"7 - 2 - 1", 4},
      {"FRAC(-2.5)", -0.5}, {"CEIL(2.1)", 3},    {"CEIL(-2.1)", -2},
      {"CEIL(4)", 4},       {"FLOOR(-2.1)", -3}, {"INT(2.7)", 2},
      {"ABS(-5)", 5},       {"SQR(16)", 4},      {"LOG10(1000)", 3},
      {"EXP(0)", 1},        {"ARCS(0)", 0},      {"\"5\" + 1", 6},
      {"1 / 0", 0},         {"LOG(0)", 0},       {"SQR(-1)", 0},
      {"ARCC(1)", 0},       {"EXP(1000)", 0},    {"ABS(x)", 0},
      {"\"a\" * 2", 0},     {"1 +", 0},          {"", 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(D(EvalOf(c.expr)), c.value, 1e-12) << c.expr;
  EXPECT_NEAR(D(EvalOf("ARCC(0)")), 2 * std::atan(1.0), 1e-12);
  // The type separates the zero of a failed division, an Integer, from a computed number, a
  // Double.
  EXPECT_EQ(EvalOf("1 / 0").VarType(), automation::vbInteger);
  EXPECT_EQ(EvalOf("1 + 2").VarType(), automation::vbDouble);
}

// The | operator adds its two sides, so two true comparisons give 2, not 1. Ordering of text
// depends on case ("B" comes before "a"), whereas = ignores case and accepts any alternative in a
// list split by |.
TEST(Eval, ComparisonsGiveIntegers) {
  struct Case {
    std::string expr;
    int16_t value;
  } cases[] = {{"3 > 2", 1},
               {"3 > 2 & 2 > 3", 0},
               {"3 > 2 | 2 > 3", 1},
               {"3 > 2 | 3 > 2", 2},
               {"2 <= 2", 1},
               {"2 >= 3", 0},
               {"2 <> 3", 1},
               {"2 = 2.0", 1},
               {"\"b\" > \"a\"", 1},
               {"\"B\" < \"a\"", 1},
               {"5 < \"a\"", 1},
               {"\"red\" = \"RED | blue\"", 1},
               {"\"Red\" = \"blue\"", 0},
               {"2 = \"x\"", 0}};
  for (const Case& c : cases) {
    Variant r = EvalOf(c.expr);
    EXPECT_EQ(r.VarType(), automation::vbInteger) << c.expr;
    EXPECT_EQ(automation::CInt(r), c.value) << c.expr;
  }
}

// Quoted text that looks like an operator, a function or a reference must not be taken for one.
// With lookup on, a text result keeps or gains its quotes; with lookup off they are removed.
// Quoted digits still come back as a Double.
TEST(Eval, TextLiteralsStayText) {
  EXPECT_EQ(automation::CStr(EvalOf("\"+\"")), "+");
  EXPECT_EQ(automation::CStr(EvalOf("\"<<x>>\"")), "<<x>>");
  EXPECT_EQ(automation::CStr(EvalOf("\"abs(\" + \"x\"")), "abs(x");
  EXPECT_EQ(automation::CInt(EvalOf("\"+\" = \"+\"")), 1);
  EXPECT_EQ(automation::CStr(EvalOf("\"[[Age]]\"", true, std::make_shared<MemoryHost>())), "\"[[Age]]\"");
  EXPECT_EQ(EvalOf("\"5\"").VarType(), automation::vbDouble);
  EXPECT_EQ(automation::CStr(EvalOf("Red", true, std::make_shared<MemoryHost>())), "\"Red\"");
  EXPECT_EQ(automation::CStr(EvalOf("\"Red\"", true, std::make_shared<MemoryHost>())), "\"Red\"");
  EXPECT_EQ(automation::CStr(EvalOf("\"Red\"")), "Red");
}

TEST(Eval, DecisionValuesThroughTheHost) {
  auto host = std::make_shared<MemoryHost>();
  // Names are given in upper case because the host stores them unchanged but looks them up in
  // upper case. The order matters too: COLOR is position 1 and AGE position 2, which [[i1]] and
  // [[g2]] rely on.
  host->SetDecision("COLOR", Variant("Red"));
  host->SetDecision("AGE", Variant(int16_t(42)));
  host->SetDecision("MULTI", Variant("Red|Green"));
  struct Case {
    std::string expr;
    bool lookup;
    int16_t value;
  } cases[] = {
      {"[[Color]] = \"red|blue\"", true, 1}, {"[[Color]] <> \"Red\"", true, 0}, {"[[Age]] >= 18", true, 1},
      {"[[Height]] > 1", true, 0},           {"[[Age]] > 1", false, 1},         {"[[Multi]] = \"green\"", true, 1},
      {"[[(age)]] = 42", true, 0},           {"[[g2]] = 42", true, 1},          {"[[i1]] = \"RED\"", true, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(automation::CInt(EvalOf(c.expr, c.lookup, host)), c.value) << c.expr;
  EXPECT_EQ(automation::CInt(EvalOf("[[Age]] >= 18", true)), 0);  // no host
  CToken t;
  t.setModel(host);
  EXPECT_EQ(automation::CStr(t.GetVarValue(Variant("[[Color]]"))), "\"Red\"");
  EXPECT_EQ(t.GetVarValue(Variant("[[Age]]")).VarType(), automation::vbDouble);
  EXPECT_EQ(automation::CStr(t.GetVarValue(Variant("\"x"))), "\"x");
  EXPECT_EQ(automation::CStr(t.GetVarValue(Variant("7"))), "7");
  // Asked for directly, a decision that was never set throws, while the comparison with [[Height]]
  // above just gives 0.
  EXPECT_THROW(t.GetVarValue(Variant("[[Height]]")), automation::Error);
}

TEST(Eval, PreparedStackIsNotConsumed) {
  auto host = std::make_shared<MemoryHost>();
  host->SetDecision("AGE", Variant(int16_t(20)));
  host->SetDecision("INCOME", Variant(int16_t(500)));
  CToken parser;
  parser.setValue("[[Age]] >= 18 | [[Income]] > 1000");
  auto stack = parser.TokenizeExpr();
  CToken t;
  t.setModel(host);
  // Age 20 >= 18 gives 1 and income 500 > 1000 gives 0, so the sum is 1.
  EXPECT_EQ(automation::CInt(t.Eval(true, stack)), 1);
  EXPECT_EQ(stack->Size(), 7);
  host->SetDecision("AGE", Variant(int16_t(10)));
  // Values are read from the host on each evaluation, so the same stack now sees age 10 and gives
  // 0 + 0.
  EXPECT_EQ(automation::CInt(t.Eval(true, stack)), 0);
  // Positions count from the bottom, starting at 0. With 7 tokens, [[Age]] is at 6 and 18 at 5, so
  // the test becomes 10 >= 5.
  stack->setPeek(stack->Size() - 2, Variant("5"));  // a caller puts a value in place of 18
  EXPECT_EQ(automation::CInt(t.Eval(true, stack)), 1);
  auto empty = std::make_shared<CStack>();
  EXPECT_TRUE(t.Eval(true, empty).IsEmpty());
}

// A reference names a selector, then a column, then an item by position or name, with : and ; both
// accepted as separators. Price;2 is Blue's "20", which doubles to 40.
TEST(Eval, SelectorReferences) {
  auto host = std::make_shared<MemoryHost>();
  host->AddList("Colors", {"Name", "Price"}, {{"Red", "10"}, {"Blue", "20"}, {"Green", "30"}});
  EXPECT_EQ(automation::CInt(EvalOf("CLCOUNT(Colors)", true, host)), 3);
  EXPECT_EQ(automation::CInt(EvalOf("CLCOUNT(Colors)", false, host)), 3);
  EXPECT_EQ(automation::CInt(EvalOf("CLCOUNT(Colors)")), 0);
  EXPECT_EQ(automation::CInt(EvalOf("CLCOUNT(Nothing)", true, host)), 0);
  EXPECT_DOUBLE_EQ(D(EvalOf("<<Colors:Price;2>> * 2", false, host)), 40);
  EXPECT_EQ(automation::CInt(EvalOf("<<Colors:Price;Green>> = 30", true, host)), 1);
  EXPECT_EQ(automation::CInt(EvalOf("<<Colors;Price:3:whatever>> = 30", false, host)), 1);  // parts past the item
  CToken t;
  t.setModel(host);
  auto ref = CString::New("<<Colors:price>>");
  Variant column = t.GetListValue(*ref);
  // GetListValue changes its argument: the angle brackets are gone from the caller's string
  // afterwards.
  EXPECT_EQ(ref->Value(), "Colors:price");
  auto values = automation::ObjectAs<automation::Collection>(column);
  EXPECT_EQ(values->Count(), 3);
  EXPECT_EQ(automation::CStr(values->Item(Variant(int32_t(3)))), "30");
  auto whole = CString::New("<<Colors>>");
  EXPECT_EQ(automation::ObjectAs<automation::Collection>(t.GetListValue(*whole))->Count(), 3);
  // A reference too short to hold its brackets gives Empty, not an error.
  auto shortRef = CString::New("<");
  EXPECT_TRUE(t.GetListValue(*shortRef).IsEmpty());
}

// A g or i followed only by digits becomes a Long position; other keys become upper-case text held
// in an object. Enclosing brackets are dropped when the line starts with one, but a leading blank
// keeps them, so " (i12)" gives "(I12)".
TEST(GetKey, Keys) {
  struct Case {
    std::string line;
    bool numeric;
    std::string key;
  } cases[] = {{"g7", true, "7"},          {"g7x", false, "G7X"},     {"(i12) ", true, "12"},
               {" (i12)", false, "(I12)"}, {"Color", false, "COLOR"}, {"(a b)", false, "A B"}};
  for (const Case& c : cases) {
    CToken t;
    t.setValue(c.line);
    Variant k = t.GetKey();
    EXPECT_EQ(k.VarType() == automation::vbLong, c.numeric) << c.line;
    EXPECT_EQ(automation::CStr(k), c.key) << c.line;
    if (!c.numeric) {
      EXPECT_TRUE(k.IsObject());
    }
  }
  // With a field separator set, the argument picks the field, counted from 1: field 2 of "x,g3" is
  // g3, hence 3.
  CToken f;
  f.setFS(Variant(","));
  f.setValue("x,g3");
  EXPECT_EQ(automation::CLng(f.GetKey(2)), 3);
}

}  // namespace
