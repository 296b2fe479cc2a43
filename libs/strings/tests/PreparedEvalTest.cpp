#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/Conversions.h"
#include "strings/CToken.h"
#include "MemoryHost.h"

using namespace lexicor;
using automation::Variant;

namespace {

std::string Shown(const Variant& v) { return v.TypeName() + " " + (v.IsObject() ? "" : automation::CStr(v)); }

// EvalWith gives what Eval gives for a copy of the stack with those items
// set, call after call on one token, whichever items change from one call to
// the next; Eval of the stack itself then sees the stack's own tokens again.
TEST(EvalWith, GivesWhatACopyWithThoseItemsGives) {
  auto host = std::make_shared<MemoryHost>();
  host->SetDecision("AGE", Variant(int16_t(42)));
  host->SetDecision("COLOR", Variant("Red"));
  CToken parser;
  parser.setValue("PRICE > 25000 & COLOR = \"RED\"");
  auto stack = parser.TokenizeExpr();
  // From the bottom: & 6, = 5, "RED" 4, COLOR 3, > 2, 25000 1, PRICE 0.
  ASSERT_EQ(automation::CStr(stack->At(0)), "&");
  ASSERT_EQ(automation::CStr(stack->At(6)), "PRICE");
  using R = std::vector<CToken::Replacement>;
  const R cases[] = {
      {{6, "30000"}, {3, "\"Red\""}},
      {{6, "20000"}, {3, "\"Red\""}},
      {{6, "30000"}, {3, "\"Blue\""}},
      {{6, "30000"}},
      {{3, "\"red|blue\""}, {6, "25001"}},
      {{6, "\"abc\""}, {3, "\"Red\""}},
      {{6, "[[Age]]"}, {3, "[[Color]]"}},
      {{6, "<<x>>"}},
      {{6, "ABS("}},
      {{5, "+"}, {6, "1"}, {3, "2"}},
      {{6, "1"}, {6, "30000"}, {3, "\"RED\""}},
      {{-1, "5"}, {7, "5"}, {99, "5"}},
      {},
  };
  CToken t;
  t.setModel(host);
  for (bool lookup : {true, false}) {
    for (const R& c : cases) {
      auto copy = stack->Copy();
      for (const auto& r : c) copy->setPeek(r.position, Variant(r.text));
      std::string shown;
      for (const auto& r : c) shown += std::to_string(r.position) + "=" + r.text + " ";
      EXPECT_EQ(Shown(t.EvalWith(lookup, stack, c)), Shown(t.Eval(lookup, copy))) << shown << lookup;
      EXPECT_EQ(Shown(t.Eval(lookup, stack)), Shown(CToken().Eval(lookup, stack))) << shown << lookup;
    }
  }
}

}  // namespace
