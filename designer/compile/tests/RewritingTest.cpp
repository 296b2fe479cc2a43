// Rewriting of decision references and truth-word comparisons for the
// compiled output, over a small design and a fixed renumbering table.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "CompileFakes.h"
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
