// Rewriting of decision references and truth-word comparisons for the
// compiled output, over a small design and a fixed renumbering table.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "CompileFakes.h"
#include "automation/Conversions.h"
#include "model/MCompileUtil.h"

namespace designer::test {
namespace {

// Design 7 (a Check) is compiled as 3, 8 (a Command) as 5, 12 (a Radio) as 4.
class FixedTable : public ICompileState {
 public:
  std::map<int16_t, int16_t> table{{1, 1}, {7, 3}, {8, 5}, {12, 4}};
  bool pwq = false, rvq = false;
  int16_t NewIntID(int16_t old) const override {
    if (old < 1 || old > 20) automation::Raise(9);
    auto it = table.find(old);
    return it == table.end() ? 0 : it->second;
  }
  bool CompilingPWQ() const override { return pwq; }
  bool CompilingRVQ() const override { return rvq; }
};

class Rewriting : public ModelTest {
 protected:
  Rewriting() {
    LoadKeywords();
    app.decisions.add(MakeDecision(7, "Agree", ctlCheck));
    app.decisions.add(MakeDecision(8, "Send", ctlCommand));
    app.decisions.add(MakeDecision(12, "Colour", ctlRadio));
    SetCompileState(&state_);
  }
  ~Rewriting() override { SetCompileState(nullptr); }
  FixedTable state_;
};

struct Case {
  const char* in;
  const char* out;
};

TEST_F(Rewriting, TruthWordsTakeTheDesktopForm) {
  state_.rvq = true;
  const Case cases[] = {
      {R"([[7]]="Checked")", "[[7]]=1"},
      {R"([[7]]<>"Not Checked")", "[[7]]<>0"},
      {R"(!IF [[Agree]]= "True" )", "!IF [[Agree]]=1"},
      {R"(!SET [[7]]=False)", "!SET [[7]]=0"},
      {R"([[8]]="Pushed")", "[[8]]=1"},
      {R"(!IF [[8]]<>"Not Pushed")", "!IF [[8]]<>0"},
      {R"([[7]]="checked")", R"([[7]]="checked")"},                          // another letter case
      {R"([[7]]="Checked" AND [[9]]=1)", R"([[7]]="Checked" AND [[9]]=1)"},  // more text before the next separator
      {R"([[12]]="Checked")", R"([[12]]="Checked")"},                        // a Radio
      {"no reference=here", "no reference=here"},
      {R"([[99]]="Checked")", R"([[99]]="Checked")"},  // no such decision
  };
  for (const auto& c : cases) EXPECT_EQ(ConvertBooleanControlRef(c.in), c.out) << c.in;
}

TEST_F(Rewriting, TruthWordsTakeTheWebFormAndNothingChangesInATestCompile) {
  state_.pwq = true;
  const Case web[] = {
      {R"([[7]]="Not Checked")", R"([[7]]<>"True")"}, {R"([[7]]<>"False")", R"([[7]]="True")"},
      {R"([[7]]="Checked")", R"([[7]]="True")"},      {R"([[7]]<>"Checked")", R"([[7]]<>"True")"},
      {R"([[8]] <>"Not Pushed")", R"([[8]]="True")"},  // the text between "]]" and "<" goes
  };
  for (const auto& c : web) EXPECT_EQ(ConvertBooleanControlRef(c.in), c.out) << c.in;
  state_.pwq = false;
  for (const auto& c : web) EXPECT_EQ(ConvertBooleanControlRef(c.in), c.in) << c.in;
}

// Each line converts the same whatever line was converted before it, in
// either compile: nothing of one line's changes stays for the next.
TEST_F(Rewriting, ALineConvertsTheSameAfterAnyOther) {
  const char* const lines[] = {R"([[7]]="Not Checked")", R"([[7]]<>"False")", R"([[8]] <>"Not Pushed")",
                               R"(!IF [[7]]="Checked" & [[8]]="Pushed")", R"(!SET [[12]]="Red, dark")",
                               "no reference=here", "", R"([[7]]="Checked" AND [[9]]=1)"};
  for (bool web : {true, false}) {
    state_.pwq = web;
    state_.rvq = !web;
    std::map<std::string, std::string> first;
    for (const char* line : lines) first[line] = ConvertBooleanControlRef(line);
    for (const char* before : lines)
      for (const char* line : lines) {
        ConvertBooleanControlRef(before);
        EXPECT_EQ(ConvertBooleanControlRef(line), first[line]) << line << " after " << before << (web ? " (web)" : "");
      }
  }
}

// The desktop compile's quick conversion gives what the token gives, and
// reports the same: for lines of every shape and for lines made at random
// of the pieces a comparison is made of.
TEST_F(Rewriting, TheDesktopTruthWordsComeOutAsTheTokenGivesThem) {
  state_.rvq = true;
  std::vector<std::string> lines = {
      "", "[[", "[[7]]", "[[7]]=", "=[[7]]=\"Checked\"", R"([[7]]="Checked")", R"([[ 7 ]]="Checked")",
      R"([[7]] ="Checked" )", R"([[7]]<>"Not Checked")", R"([[7]]< >"Not Checked")", R"([[7]]<>)",
      R"([[7]]="Checked"=[[8]]="Pushed")", R"([[[7]]]="Checked")", R"([["7"]]="Checked")", R"("[[7]]"="Checked")",
      R"([[7]]="Che"cked")", R"([[7]]=\"Checked\")", R"(!IF [[7]]="Checked" & [[8]]<>"Not Pushed" | [[12]]="Red")",
      R"(!SET [[Agree]]=True)", R"([[agree]]="not checked")", "[[7]]=\"Checked\"\t[[8]]=Pushed",
      "[[Gr\xC3\xBCn]]=\"Checked\"", "\xC3\xA9[[7]]=\"Checked\" \xE2\x82\xAC", "[[7]]=\"\xC4\x80\"",
      "[[7]]=Checked\xF0\x9F\x98\x80", "\xE9[[7]]=\"Checked\"", "[[7]]=\"Checked\x81\"", R"([[99999]]="Checked")",
      R"([[-1]]="Checked")", R"([[7.5]]="Checked")"};
  // Pieces of comparisons, put together at random (the same each run).
  const char* const pieces[] = {"[[7]]", "[[8]]", "[[Agree]]", "[[12]]", "=\"Checked\"", "<>\"Not Pushed\"", "=True",
                                "<>False", "[[", "]]", "[", "]", "=", "<", ">", "<>", "7", "8", "12", "Agree", "Send",
                                "\"", "\\", " ", "Checked", "Not Checked", "Pushed", "True", "False", "\"Checked\"",
                                ",", "\xC3\xA9", "&", "x"};
  uint32_t seed = 12345;
  auto next = [&](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  for (int k = 0; k < 10000; ++k) {
    std::string line;
    for (uint32_t n = 1 + next(12); n > 0; --n) line += pieces[next(std::size(pieces))];
    lines.push_back(line);
  }
  int changed = 0;
  for (const std::string& line : lines) {
    app.log.setValue("");
    const std::string quick = ConvertBooleanControlRef(line);
    const std::string quickLog = app.log.Value();
    app.log.setValue("");
    EXPECT_EQ(quick, ConvertBooleanControlRef(line, true)) << line;
    EXPECT_EQ(quickLog, app.log.Value()) << line;
    changed += quick != line;
  }
  EXPECT_GT(changed, 300) << "the lines made at random hold comparisons that change";
}

// Plain digits read as the number they read as the general way; all else
// is left to that way.
TEST_F(Rewriting, PlainDigitsReadAsTheNumberTheyAre) {
  for (const char* text : {"0", "7", "0007", "12", "9999"}) {
    const int16_t plain = PlainDigits(text);
    EXPECT_TRUE(ReadsAsNumber(text)) << text;
    EXPECT_EQ(plain, automation::CInt(automation::Variant(std::string(text)))) << text;
    EXPECT_EQ(plain, automation::RoundHalfEven(automation::CDbl(automation::Variant(std::string(" ") + text)))) << text;
  }
  for (const char* text : {"", " 7", "7 ", "+7", "-7", "7.5", "1e3", "&H10", "12345", "7x", "\xD9\xA7"})
    EXPECT_EQ(PlainDigits(text), -1) << text;
}

TEST_F(Rewriting, ReferencesAreRenumberedAndFalseComparisonsOfChecksTurned) {
  const Case cases[] = {
      {"", ""},
      {"no references at all", "no references at all"},
      {"a [[12]] b [[7]] c", "a [[4]] b [[3]] c"},
      {R"([[7]]="FALSE")", "[[3]]<>TRUE"},
      {R"([[7]]<>"FALSE")", "[[3]]=TRUE"},
      {"[[7]]=FALSE", "[[3]]<>TRUE"},
      {R"([[7]]="FALSE" AND [[1]]=2)", "[[3]]<>TRUE AND [[1]]=2"},
      {R"([[7]]="FALSE" OR [[7]]<>"FALSE" OR [[12]])", "[[3]]<>TRUE OR [[3]]=TRUE OR [[4]]"},
      {R"([[7]]="false")", R"([[3]]="false")"},
      {R"([[12]]="FALSE")", R"([[4]]="FALSE")"},  // not a Check or Command
      {"[[Agree]]=1", "[[Agree]]=1"},             // a name outside the web compile
      {"open [[7 and more", "open [[7 and more"},
      {"[[99]] stays", "[[99]] stays"},  // outside the table: reported
  };
  for (const auto& c : cases) EXPECT_EQ(UpdateIntIDRefs(c.in), c.out) << c.in;
  EXPECT_NE(app.log.Value(), "") << "the reference outside the table is reported";
}

TEST_F(Rewriting, NamesAreRenumberedOnlyInTheWebCompile) {
  state_.pwq = true;
  EXPECT_EQ(UpdateIntIDRefs("[[Agree]]=1 [[colour]]"), "[[3]]=1 [[4]]");
  EXPECT_EQ(UpdateIntIDRefs(R"([[Agree]]="FALSE")"), "[[3]]<>TRUE");
  state_.pwq = false;
  state_.rvq = true;
  EXPECT_EQ(UpdateIntIDRefs("[[Agree]]=1"), "[[Agree]]=1");
}

}  // namespace
}  // namespace designer::test
