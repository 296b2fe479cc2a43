/*
 * Runs Init over rules streams and checks the decisions it builds, how values are set and
 * recorded, and the expressions that read them. Init starts behind the BEGIN line, turns lines
 * into decisions until an empty line or the end of the stream, and then loads the selector lists,
 * so a test adds its streams first. SetDecision reports failures as events, whereas Init and
 * SetLocalDecision throw. The last tests reach the same model through CToken expressions and
 * dispatch ids.
 */
#include <gtest/gtest.h>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "runtime/Model.h"
#include "runtime/tests/Fakes.h"
#include "runtime/tests/TestSupport.h"
#include "strings/CToken.h"

namespace runvale {
namespace {

using automation::Variant;
using testing::Running;

using testing::Caught;

class ModelTest : public ::testing::Test {
 protected:
  // A rules stream: lines before "BEGIN" and the decision lines.
  void Rules(const std::string& text, int32_t beginLine = 1) {
    run.document().AddStream(Model::kRulesStream, text);
    run.services->beginLine = beginLine;
  }
  // The key is a name, in either case, or the decision's number counted from 1.
  std::shared_ptr<DecisionItemM> D(const Variant& key) { return run.model().Decisions()->Item(key); }

  Running run;
};

TEST_F(ModelTest, KindsAndInitialValuesComeFromTheKeywords) {
  struct Case {
    std::string line;
    uint8_t kind;
    Variant value;
  };
  // The seventh field decides the kind: CHECK and COMMAND hold an Integer, number boxes and
  // sliders a Single, the others here a text. "&" gives a default that wins over a range, so "&7"
  // with "^3-9" starts at 7; without one the range's lower end is taken. LIST starts at its first
  // "^" entry, while the RADIO and DCOMBO lines start empty.
  const Case cases[] = {
      {"1,,A,,,,CHECK", 1, Variant(int16_t(0))},
      {"1,,A,,,,command,!GO B", 1, Variant(int16_t(0))},
      // A range in the eighth and last field is not searched.
      {"1,,B,,,,NUMBOX,^3-9", 2, Variant(0.0f)},
      {"1,,B,,,,NUMBOX,$Count,^3-9", 2, Variant(3.0f)},
      {"1,,B,,,,NUMBOX,^x,^4-9", 2, Variant(4.0f)},
      {"1,,B,,,,NUMSLIDE,^-5-10,^1-4", 2, Variant(1.0f)},
      {"1,,B,,,,REALNUMBOX,?help,^2.5-9", 2, Variant(2.5f)},
      {"1,,B,,,,NUMBOX,&7,^3-9", 2, Variant(7.0f)},
      // A bare "&" is no default: the range's minimum stays.
      {"1,,B,,,,NUMBOX,&,&b,^3-9", 2, Variant(3.0f)},
      {"1,,C,,,,LIST,^Red,^Blue", 0, Variant("Red")},
      {"1,,C,,,,LIST,&Blue,^Red,^Blue", 0, Variant("Blue")},
      {"1,,C,,,,RADIO,^Red", 0, Variant("")},
      {"1,,C,,,,DCOMBO,^Red,^Blue", 0, Variant("")},
      {"1,,C,,,,STRINGBOX,&hello", 0, Variant("hello")},
      {"1,,C,,,,CHECK,&True", 1, Variant(int16_t(1))},
      {"1,,C", 0, Variant("")},
  };
  for (const Case& c : cases) {
    Running fresh;
    fresh.document().AddStream(Model::kRulesStream, "BEGIN\r\n" + c.line + "\r\n\r\n");
    fresh.model().Init();
    auto d = fresh.model().Decisions()->Item(Variant(int16_t(1)));
    EXPECT_EQ(d->DataType(), c.kind) << c.line;
    // The type is checked apart from the value: the 0 of a CHECK is an Integer, the 0 of a NUMBOX
    // a Single.
    EXPECT_EQ(d->Data().VarType(), c.value.VarType()) << c.line;
    EXPECT_TRUE(automation::Equals(d->Data(), c.value)) << c.line << " gives " << automation::CStr(d->Data());
  }
}

TEST_F(ModelTest, ReadsTheTableAfterBegin) {
  // BEGIN may be quoted and in mixed case. Tab and comma both separate, the quoted "1,2" is one
  // field, and the empty line keeps decision 3 from being read.
  Rules("Wizard\r\n\"Begin\"\r\n1\t\"1,2\"\tA\tpic\t12\tHeader\tCHECK\r\n2,,B,,,,NUMBOX,^3-9\r\n\r\n3,,Never\r\n", 2);
  run.model().Init();
  EXPECT_EQ(run.model().Decisions()->Count(), 2);
  EXPECT_EQ(D(Variant("a"))->DataType(), 1);
  EXPECT_EQ(D(Variant("B"))->DataType(), 2);
  EXPECT_EQ(automation::CSng(D(Variant("B"))->Data()), 0.0f);
  EXPECT_EQ(run.model().NextGroup(), 1);
  EXPECT_EQ(run.model().FileLookupTbl(1), 3);
  EXPECT_EQ(run.model().FileLookupTbl(2), 4);
  EXPECT_EQ(run.model().RulesLine(run.model().FileLookupTbl(2)), "2,,B,,,,NUMBOX,^3-9");
  EXPECT_TRUE(run.document().filterQuotes == false);  // the selectors turn it off again
  EXPECT_GE(run.document().closes, 1);
}

TEST_F(ModelTest, TheTableEndsAtTheFirstEmptyLine) {
  // The garbage behind the empty line is never read.
  Rules("BEGIN\r\n1,,A,,,,CHECK\r\n\r\nx\r\n");
  run.model().Init();
  EXPECT_EQ(run.model().Decisions()->Count(), 1);
  Running noEnd;
  // No empty line closes this table; the end of the stream does.
  noEnd.document().AddStream(Model::kRulesStream, "BEGIN\r\n1,,A,,,,CHECK\r\n");
  noEnd.model().Init();
  EXPECT_EQ(noEnd.model().Decisions()->Count(), 1);
}

TEST_F(ModelTest, ANumberOutOfPlaceStopsInit) {
  // Decision numbers must run on without a gap. The second decision line carries 3 where 2 is due,
  // so Init throws there: A stays, C is never added and the stream is let go.
  Rules("BEGIN\r\n1,,A,,,,CHECK\r\n3,,B,,,,CHECK\r\n4,,C,,,,CHECK\r\n\r\n");
  automation::Error e = Caught([&] { run.model().Init(); });
  EXPECT_EQ(e.Number(), int32_t(0x80040200));
  EXPECT_EQ(e.Description(), "Invalid Rules File, line 3: 3,,B,,,,CHECK");
  EXPECT_EQ(e.Source(), "Model::Init()|Model.Init");
  EXPECT_EQ(D(Variant(int16_t(1)))->strIdentifier(), "A");
  EXPECT_FALSE(run.model().Decisions()->ExistItem(Variant("C")));
  EXPECT_EQ(run.document().loaded, nullptr);
}

TEST_F(ModelTest, ALineThatCannotBeReadIsInvalidAndNamed) {
  // Long enough to be cut in the message: 8 characters up to the open quote and 72 of these
  // letters make 80, followed by three dots.
  const std::string longHeader(100, 'h');
  const struct {
    std::string text;
    std::string description;
    // Counts the decisions read before the bad line; they stay in the model.
    int16_t kept;
  } cases[] = {
      {"BEGIN\r\n1,x\r\n", "Invalid Rules File, line 2: 1,x", 0},
      {"BEGIN\r\none,,A\r\n", "Invalid Rules File, line 2: one,,A", 0},
      // A quote left open swallows the rest of the line.
      {"BEGIN\r\n1,,A,,\"Head,,LIST,^Red\r\n", "Invalid Rules File, line 2: 1,,A,,\"Head,,LIST,^Red", 0},
      {"x\r\nBEGIN\r\n1,,A,,,,CHECK\r\n2,\"B,,,,,CHECK\r\n", "Invalid Rules File, line 4: 2,\"B,,,,,CHECK", 1},
      // Control characters show as blanks, a long line is cut short.
      {"BEGIN\r\n1\t\"x\x01y\r\n", "Invalid Rules File, line 2: 1 \"x y", 0},
      {"BEGIN\r\n1,,A,,,\"" + longHeader + ",CHECK\r\n",
       "Invalid Rules File, line 2: 1,,A,,,\"" + longHeader.substr(0, 72) + "...", 0},
  };
  for (const auto& c : cases) {
    Running fresh;
    fresh.document().AddStream(Model::kRulesStream, c.text);
    fresh.services->beginLine = c.text.starts_with("x") ? 2 : 1;
    automation::Error e = Caught([&] { fresh.model().Init(); });
    EXPECT_EQ(e.Number(), Model::kInvalidRulesFile) << c.text;
    EXPECT_EQ(e.Description(), c.description);
    EXPECT_EQ(e.Source(), "Model::Init()|Model.Init");
    EXPECT_EQ(fresh.model().Decisions()->Count(), c.kept) << c.text;
  }
}

TEST_F(ModelTest, QuotedSeparatorsEscapedQuotesAndAnOpenLastFieldAreRead) {
  // Kind 1 shows that CHECK was still found in the seventh field, so no quote, escaped or bare,
  // has shifted the fields before it.
  const struct {
    std::string line;
    std::string name;
    uint8_t kind;
  } cases[] = {
      {"1,\"2,3\",A,,,,CHECK", "A", 1},
      {"1,,\"B,c\",,,,CHECK", "B,c", 1},
      {"1,,C,,,\"say \\\"hi\\\"\",CHECK", "C", 1},
      {"1,,D,,,\\\"x,CHECK", "D", 1},
      {"1,,E,,,\"a\"b\"c,CHECK", "E", 1},
      // A quote left open in the last field takes no other field with it.
      {"1,,F,,,,COMBO,&\"x", "F", 0},
      {"1,,G,,,,COMBO,&\"x,\t,", "G", 0},
  };
  for (const auto& c : cases) {
    Running fresh;
    fresh.document().AddStream(Model::kRulesStream, "BEGIN\r\n" + c.line + "\r\n");
    fresh.model().Init();
    ASSERT_EQ(fresh.model().Decisions()->Count(), 1) << c.line;
    EXPECT_EQ(fresh.model().Decisions()->Item(Variant(int16_t(1)))->strIdentifier(), c.name) << c.line;
    EXPECT_EQ(fresh.model().Decisions()->Item(Variant(int16_t(1)))->DataType(), c.kind) << c.line;
  }
}

TEST_F(ModelTest, ErrorsOfTheLinesPassOnWithInit) {
  // Names clash without regard to case, so "a" after "A" is a duplicate. The lower end of the
  // range "^a-9" does not convert to a number. Both errors keep their own number instead of
  // becoming the invalid-file error; Init just adds itself to the source.
  const std::pair<std::string, int32_t> cases[] = {
      {"BEGIN\r\n1,,A\r\n2,,a\r\n", automation::errDuplicateKey},
      {"BEGIN\r\n1,,A,,,,NUMBOX,$c,^a-9\r\n", automation::errTypeMismatch},
  };
  for (const auto& [text, number] : cases) {
    Running fresh;
    fresh.document().AddStream(Model::kRulesStream, text);
    automation::Error e = Caught([&] { fresh.model().Init(); });
    EXPECT_EQ(e.Number(), number) << text;
    EXPECT_TRUE(e.Source().ends_with("|Model.Init")) << e.Source();
  }
}

TEST_F(ModelTest, InitShowsItsProgressAndLoadsTheLists) {
  std::string text = "BEGIN\r\n";
  for (int i = 1; i <= 16; ++i) text += std::to_string(i) + ",,D" + std::to_string(i) + ",,,,CHECK\r\n";
  Rules(text);
  run.document().AddStream("\\Databases\\Cars", "Name,Price\r\nFord,25000\r\n");
  run.model().Init();
  const std::vector<std::string> expected = {"Initializing (47%)...", "Initializing (94%)...", "Loading lists...",
                                             "Initializing CriteriaList Cars...", ""};
  EXPECT_EQ(run.services->statuses, expected);
  EXPECT_EQ(run.model().KillList()->Count(), 1);
}

TEST_F(ModelTest, SetDecisionShowsTheValueOnlyOnTheCurrentPage) {
  Rules("BEGIN\r\n1,,A,,,,NUMBOX,$a,^1-9\r\n2,,B,,,,NUMBOX,$b,^1-9\r\n3,,C,,,,NUMBOX,$c,^1-9\r\n\r\n");
  run.model().Init();
  run.model().setCurrentDecision(1);
  // Decision 1 is current and 3 is in the group list, so changes to these two are shown. B is
  // decision 2: its value is stored, but no change reaches the host.
  run.services->groupList = {3};
  run.model().SetDecision(Variant("A"), Variant(int32_t(5)));
  run.model().SetDecision(Variant(int16_t(2)), Variant(int32_t(6)), true);
  run.model().SetDecision(Variant("c"), Variant(int32_t(7)));
  ASSERT_EQ(run.services->changes.size(), 2u);
  EXPECT_EQ(run.services->changes[0].first, 1);
  EXPECT_EQ(run.services->changes[1].first, 3);
  EXPECT_EQ(automation::CLng(run.services->changes[1].second), 7);
  EXPECT_EQ(automation::CSng(D(Variant("B"))->Data()), 6.0f);
  EXPECT_EQ(D(Variant("B"))->SetAs(), 1);
  EXPECT_EQ(D(Variant("B"))->SetBy(), 1);
  EXPECT_EQ(D(Variant("A"))->SetAs(), 0);
}

TEST_F(ModelTest, SetDecisionReportsFailuresToTheListeners) {
  Rules("BEGIN\r\n1,,A,,,,NUMBOX,$a,^1-9\r\n\r\n");
  run.model().Init();
  run.model().SetDecision(Variant(lexicor::CString::New("A")), Variant(int32_t(1)));
  run.model().SetDecision(Variant("Zed"), Variant(int32_t(1)));
  // None of the three calls throws; each raises an Error event with the number as decimal text.
  // "many" does not convert, so A keeps its 1.
  run.model().SetDecision(Variant("A"), Variant("many"));
  ASSERT_EQ(run.services->events.size(), 3u);
  EXPECT_EQ(run.services->events[0].event, rvEventID::Error);
  EXPECT_EQ(run.services->events[0].data, std::to_string(int32_t(0x80040201)));
  EXPECT_EQ(run.services->events[0].text, "Invalid Identifier");
  EXPECT_EQ(run.services->events[1].text, "Could not find variable \"Zed\".");
  EXPECT_EQ(run.services->events[2].data, "13");
  EXPECT_EQ(automation::CSng(D(Variant("A"))->Data()), 1.0f);
}

TEST_F(ModelTest, SetLocalDecisionRecordsWhatBackWritesBack) {
  Rules("BEGIN\r\n1,,A,,,,NUMBOX,$a,^1-9\r\n2,,T,,,,STRINGBOX\r\n\r\n");
  run.model().Init();
  // With an empty history nothing is recorded, and the value is still stored.
  run.model().SetLocalDecision(Variant("A"), Variant(int32_t(4)), 2, false);
  EXPECT_EQ(automation::CSng(D(Variant("A"))->Data()), 4.0f);
  EXPECT_EQ(D(Variant("A"))->SetBy(), 2);

  auto entry = run.Push();
  run.model().SetLocalDecision(Variant("A"), Variant(int32_t(5)), 2, false);
  run.model().SetLocalDecision(Variant("A"), Variant(int32_t(6)), 3, true);
  run.model().SetLocalDecision(Variant(int16_t(1)), Variant(int32_t(7)), 1, false);
  run.model().SetLocalDecision(Variant("T"), Variant("x"), 3, false);
  // A value that does not convert is neither stored nor recorded.
  EXPECT_EQ(Caught([&] { run.model().SetLocalDecision(Variant("A"), Variant("lots"), 2, false); }).Number(),
            automation::errTypeMismatch);
  ASSERT_EQ(entry->Records().size(), 4u);
  struct Expected {
    Variant identifier;
    int32_t by;
    std::string old;
    int32_t setAs;
  };
  // The first record holds 5, the value being stored, not the 4 from before; the later ones hold
  // what stood before the change: 5, 6 and an empty text. OldSetAs is the flag before the change,
  // so the third shows the 1 left by the second. An identifier keeps the form it came in, as the
  // number 1 does here.
  const Expected expected[] = {
      {Variant("A"), 2, "5", 0}, {Variant("A"), 3, "5", 0}, {Variant(int16_t(1)), 1, "6", 1}, {Variant("T"), 3, "", 0}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_TRUE(automation::Equals(entry->Records()[i]->Identifier(), expected[i].identifier)) << i;
    EXPECT_EQ(entry->Records()[i]->WhatChanged(), "Variable");
    EXPECT_EQ(entry->Records()[i]->ByWhom(), expected[i].by) << i;
    EXPECT_EQ(entry->Records()[i]->OldData(), expected[i].old) << i;
    EXPECT_EQ(entry->Records()[i]->OldSetAs(), expected[i].setAs) << i;
  }
  EXPECT_EQ(automation::CSng(D(Variant("A"))->Data()), 7.0f);
  EXPECT_EQ(D(Variant("A"))->SetAs(), 0);
  EXPECT_EQ(D(Variant("A"))->SetBy(), 1);
  EXPECT_EQ(run.services->traces[1], "      Decision A Now: 5 (Prev: 4)");
  // The trace indent must be back at 0 even though one of the calls threw.
  EXPECT_EQ(run.services->indent, 0);
}

TEST_F(ModelTest, SetLocalDecisionErrorsCarryItsSource) {
  Rules("BEGIN\r\n1,,A,,,,CHECK\r\n\r\n");
  run.model().Init();
  automation::Error invalid = Caught([&] { run.model().SetLocalDecision(Variant(), Variant(1), 2, false); });
  EXPECT_EQ(invalid.Number(), int32_t(0x80040201));
  EXPECT_EQ(invalid.Description(), "Invalid Identifier");
  // The source grows from the inside out: first the place that raised the error, then the method
  // it passed through.
  EXPECT_EQ(invalid.Source(), "Model.SetLocalDecision|Runvale.Model::SetLocalDecision");
  automation::Error missing = Caught([&] { run.model().SetLocalDecision(Variant("Q"), Variant(1), 2, false); });
  EXPECT_EQ(missing.Source(), "Decisions.GetItem|Runvale.Model::SetLocalDecision");
}

TEST_F(ModelTest, IsTheHostOfRuleExpressions) {
  Rules("BEGIN\r\n1,,A,,,,NUMBOX,$a,^4-9\r\n2,,Colour,,,,LIST,^Red,^Blue\r\n\r\n");
  run.document().AddStream("\\Databases\\Cars", "Name,Price\r\nFord,25000\r\nAudi,40000\r\n");
  run.model().Init();
  struct Case {
    std::string expression;
    Variant result;
  };
  // A starts at 4, the lower end of its range, so [[A]] + 1 is 5, and [[I1]] reads the same
  // decision by number and gives 8. Colour starts at Red and the comparison ignores case. Row 2 of
  // Cars is Audi at 40000. Comparisons and the count give Integers, arithmetic a Double.
  const Case cases[] = {
      {"[[A]] + 1", Variant(5.0)},
      {"[[I1]] * 2", Variant(8.0)},
      {"[[colour]] = \"red\"", Variant(int16_t(1))},
      {"CLCOUNT(\"Cars\")", Variant(int16_t(2))},
      {"<<Cars:Price;2>> > 30000", Variant(int16_t(1))},
  };
  for (const Case& c : cases) {
    lexicor::CToken t;
    t.setModel(run.services->model);
    t.setValue(c.expression);
    Variant r = t.Eval(true);
    EXPECT_TRUE(automation::Equals(r, c.result)) << c.expression << " gives " << automation::CStr(r);
  }
}

// The model reached by member name alone, as a host that binds nothing.
class ByName : public automation::Dispatch {
 public:
  explicit ByName(automation::ObjectPtr to) : to_(std::move(to)) {}

 protected:
  // Drops the dispatch id, forwards name and arguments and reports the name as handled. Whether
  // the member exists is thus decided by the wrapped object, whose errors pass through unchanged.
  bool InvokeDynamic(std::string_view name, automation::DispId, automation::MemberKind kind, automation::Args& args,
                     Variant& result) override {
    result = to_->Invoke(name, kind, args);
    return true;
  }

 private:
  automation::ObjectPtr to_;
};

// A criterion evaluated row after row with its column given as a number
// gives what the same stack with the number's text in its place gives: the
// same value and kind (a comparison an Integer, arithmetic a Double) and the
// same failure as an evaluation over the model by name, also when a row
// gives a text instead, when the criterion uses the result of a comparison
// further, and after a decision changes.
TEST_F(ModelTest, CriteriaWithNumbersGivenAsNumbersGiveWhatTheirTextsGive) {
  Rules("BEGIN\r\n1,,A,,,,NUMBOX,$a,^4-9\r\n2,,Colour,,,,LIST,^Red,^Blue\r\n\r\n");
  run.model().Init();
  const char* const criteria[] = {
      "PRICE > 25000",      "25000 < PRICE",         "PRICE = 30000", "PRICE <> 30000",     "PRICE * 2 - [[A]] >= 100",
      "[[A]] <= PRICE / 4", "(PRICE > 1) + 1",       "PRICE / 0 > 1", "PRICE ^ 0.5 <= 200", "PRICE - [[Colour]] > 1",
      "PRICE + 1",          "ABS(PRICE) > 2 * [[A]]"};
  const char* const rows[] = {"30000", "20000", "-1.5", "0", "\"abc\"", "1e3", "25000", "0.1", "99999999999999999"};
  // The type name is part of the text, so an Integer 1 and a Double 1 do not pass as equal.
  auto shown = [](const Variant& v) { return v.TypeName() + " " + automation::CStr(v); };
  for (const char* criterion : criteria) {
    lexicor::CToken parser;
    parser.setValue(criterion);
    auto stack = parser.TokenizeExpr();
    int32_t price = -1;
    // Each criterion names PRICE once; its place in the stack is the slot to fill for each row.
    for (int32_t k = 0; k < stack->Size(); ++k)
      if (automation::CStr(stack->At(k)) == "PRICE") price = k;
    ASSERT_GE(price, 0) << criterion;
    lexicor::CToken eval;
    // One evaluator serves all rows and both passes of a criterion, while the one it is compared
    // with is made anew for each row. Whatever it keeps between calls must not change a result.
    eval.setModel(run.services->model);
    for (int pass = 0; pass < 2; ++pass) {
      // A goes from 4 to 7, and both evaluators have to read the new value in the second pass.
      if (pass == 1) D(Variant("A"))->setData(Variant(7));
      for (const char* row : rows) {
        std::vector<lexicor::CToken::Replacement> given(1);
        given[0].position = price;
        given[0].text = row;
        // The quoted abc does not parse as a number, which leaves isNumber false and the text as
        // the value to use.
        given[0].isNumber = automation::ParseNumber(row, given[0].number);
        // setPeek writes into the stack it is called on, and the original is needed again for the
        // next row, so the row's text goes into a copy.
        auto copy = stack->Copy();
        copy->setPeek(price, Variant(row));
        lexicor::CToken byName;
        byName.setModel(std::make_shared<ByName>(run.services->model));
        EXPECT_EQ(shown(eval.EvalWith(true, stack, given)), shown(byName.Eval(true, copy)))
            << criterion << " with " << row << " pass " << pass;
      }
    }
  }
}

TEST_F(ModelTest, MembersAnswerByDispatchId) {
  Rules("BEGIN\r\n1,,A,,,,CHECK\r\n\r\n");
  Model& m = run.model();
  automation::Args none;
  // This id runs Init and the next one sets a decision, so the order matters: A has to exist
  // before True can be stored in it as 1.
  m.Invoke(0x60030007, automation::MemberKind::Method, none);
  automation::Args set{Variant("A"), Variant(true)};
  m.Invoke(0x60030008, automation::MemberKind::Method, set);
  EXPECT_EQ(automation::CLng(D(Variant("A"))->Data()), 1);
  // 40000 does not fit the 16-bit number behind CurrentDecision, so setting it by id fails with
  // the overflow error.
  automation::Args group{Variant(int32_t(40000))};
  EXPECT_EQ(Caught([&] { m.Invoke(0x68030002, automation::MemberKind::PropertyLet, group); }).Number(),
            automation::errOverflow);
  m.Let("CurrentDecision", Variant(int16_t(3)));
  EXPECT_EQ(automation::CLng(m.Invoke(0x68030002, automation::MemberKind::PropertyGet, none)), 3);
  auto decisions = automation::ObjectAs<DecisionsM>(m.Invoke(0x68030003, automation::MemberKind::PropertyGet, none));
  // Access by id or by name must hand out the model's own object, not a copy, or changes made
  // through it would be lost.
  EXPECT_EQ(decisions.get(), m.Decisions().get());
  auto lists = automation::ObjectAs<KillListManager>(m.Get("KillList"));
  EXPECT_EQ(lists.get(), m.KillList().get());
}

}  // namespace
}  // namespace runvale
