/*
 * Checks how a single decision stores and converts its value, and how a collection of decisions
 * adds, finds and reports them. The kind decides the type a value reads back as: 0 gives text, 1
 * an int16 and 2 a float. Each test builds its own objects, so nothing carries over between tests.
 * Expected failures go through Caught, which hands back the raised error so that its number,
 * source and description can be compared. The collection mostly answers from what Add stored; one
 * test switches a fake service to test mode, where a listener supplies the decision instead.
 */
#include <gtest/gtest.h>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "runtime/DecisionItemM.h"
#include "runtime/DecisionsM.h"
#include "runtime/tests/Fakes.h"
#include "runtime/tests/TestSupport.h"

namespace runvale {
namespace {

using automation::Variant;
using testing::FakeServices;

using testing::Caught;

// Writing under kind 1 reduces the value to a truth value: 7, -1 and "True" all read back as 1.
// Empty and Null under kind 0 read as the marker text "99Unset", and kind 5 reads back Empty
// whatever was written.
TEST(DecisionItemM, DataReadsBackByKind) {
  struct Case {
    uint8_t kind;
    Variant written;
    Variant read;
  };
  const Case cases[] = {
      {0, Variant(), Variant("99Unset")},
      {0, Variant::Null(), Variant("99Unset")},
      {0, Variant("Red"), Variant("Red")},
      {0, Variant(int32_t(12)), Variant("12")},
      {1, Variant("True"), Variant(int16_t(1))},
      {1, Variant(int16_t(-1)), Variant(int16_t(1))},
      {1, Variant(int32_t(7)), Variant(int16_t(1))},
      {1, Variant(int16_t(0)), Variant(int16_t(0))},
      {1, Variant("False"), Variant(int16_t(0))},
      {2, Variant("2.5"), Variant(2.5f)},
      {2, Variant(int32_t(3)), Variant(3.0f)},
      {5, Variant("x"), Variant()},
  };
  for (const Case& c : cases) {
    DecisionItemM d;
    d.setDataType(c.kind);
    d.setData(c.written);
    // The type is compared apart from the value, so a 3 that came back as an integer where a float
    // is due is caught here.
    EXPECT_EQ(d.Data().VarType(), c.read.VarType()) << int(c.kind) << " " << c.written.TypeName();
    EXPECT_TRUE(automation::Equals(d.Data(), c.read)) << int(c.kind) << " " << automation::CStr(c.written);
  }
}

TEST(DecisionItemM, ANewDecisionHoldsAnEmptyText) {
  DecisionItemM d;
  EXPECT_EQ(d.DataType(), 0);
  EXPECT_EQ(automation::CStr(d.Data()), "");
  EXPECT_EQ(d.SetAs(), 0);
  EXPECT_EQ(d.SetBy(), 0);
  EXPECT_EQ(d.intIdentifier(), 0);
}

// A change of kind converts the stored value by other rules than a write does: text "12" becomes
// 12 under kind 1, where writing 7 gives 1. Halves round to the even neighbour, so 2.5 gives 2 and
// 3.5 gives 4. Blank text counts as 0, and a true value turns into 1.0 or "True", not -1.
TEST(DecisionItemM, ChangingTheKindConvertsTheValue) {
  struct Case {
    uint8_t from;
    Variant value;
    uint8_t to;
    Variant read;
  };
  const Case cases[] = {
      {0, Variant("12"), 2, Variant(12.0f)},      {0, Variant("12"), 1, Variant(int16_t(12))},
      {0, Variant("  "), 2, Variant(0.0f)},       {1, Variant(true), 2, Variant(1.0f)},
      {1, Variant(true), 0, Variant("True")},     {1, Variant(false), 0, Variant("False")},
      {2, Variant(2.5f), 1, Variant(int16_t(2))}, {2, Variant(3.5f), 1, Variant(int16_t(4))},
      {2, Variant(1.25f), 0, Variant("1.25")},
  };
  for (const Case& c : cases) {
    DecisionItemM d;
    d.setDataType(c.from);
    d.setData(c.value);
    d.setDataType(c.to);
    EXPECT_EQ(d.DataType(), c.to);
    EXPECT_EQ(d.Data().VarType(), c.read.VarType()) << automation::CStr(c.value);
    EXPECT_TRUE(automation::Equals(d.Data(), c.read)) << automation::CStr(c.value) << " -> " << int(c.to);
  }
}

// Unset differs from the empty text of a new decision: there is nothing to convert, so the change
// of kind succeeds and kind 2 reads 0.
TEST(DecisionItemM, AnUnsetDecisionChangesOnlyItsKind) {
  DecisionItemM d;
  d.setData(Variant());
  d.setDataType(2);
  EXPECT_EQ(automation::CSng(d.Data()), 0.0f);
  // The text was not converted, so returning to text finds no value to convert either.
  DecisionItemM e;
  e.setData(Variant());
  e.setDataType(5);
  e.setDataType(0);
  EXPECT_EQ(automation::CStr(e.Data()), "99Unset");
}

// The conversion has to succeed before the kind changes; otherwise a decision would be left with a
// kind its value does not fit.
TEST(DecisionItemM, AFailingConversionChangesNothing) {
  DecisionItemM d;
  d.setData(Variant("abc"));
  EXPECT_EQ(Caught([&] { d.setDataType(2); }).Number(), automation::errTypeMismatch);
  EXPECT_EQ(d.DataType(), 0);
  EXPECT_EQ(automation::CStr(d.Data()), "abc");

  DecisionItemM big;
  big.setDataType(2);
  // 40000 lies above 32767, the largest int16, so kind 1 cannot hold it.
  big.setData(Variant(40000.0f));
  EXPECT_EQ(Caught([&] { big.setDataType(1); }).Number(), automation::errOverflow);
  EXPECT_EQ(big.DataType(), 2);

  DecisionItemM truth;
  truth.setDataType(1);
  // The marker text is no truth value, so kind 1 refuses it as a write.
  EXPECT_EQ(Caught([&] { truth.setData(Variant("99Unset")); }).Number(), automation::errTypeMismatch);
}

TEST(DecisionItemM, MembersAnswerByNameAndDispatchId) {
  DecisionItemM d;
  automation::Args kind{Variant(int16_t(2))};
  d.Invoke(0x68030005, automation::MemberKind::PropertyLet, kind);
  d.Let("data", Variant("4.5"));
  EXPECT_EQ(automation::CSng(d.Get("Data")), 4.5f);
  d.Let("SetBy", Variant(int16_t(3)));
  automation::Args none;
  EXPECT_EQ(automation::CLng(d.Invoke(0x68030002, automation::MemberKind::PropertyGet, none)), 3);
  d.Let("strIdentifier", Variant("Size"));
  EXPECT_EQ(automation::CStr(d.Invoke(0x68030000, automation::MemberKind::PropertyGet, none)), "Size");
  // 300 is refused with an overflow rather than stored as a wrapped smaller number.
  EXPECT_EQ(Caught([&] { d.Let("SetAs", Variant(int32_t(300))); }).Number(), automation::errOverflow);
}

TEST(DecisionsM, FindsByPositionAndByNameWithoutCase) {
  DecisionsM decisions;
  EXPECT_EQ(decisions.Add("Colour"), 1);
  EXPECT_EQ(decisions.Add(), 2);
  EXPECT_EQ(decisions.Add("3"), 3);
  EXPECT_EQ(decisions.Count(), 3);
  EXPECT_EQ(decisions.Item(Variant("COLOUR"))->intIdentifier(), 1);
  EXPECT_EQ(decisions.Item(Variant(int16_t(2)))->strIdentifier(), "");
  // Numeric text is a position.
  EXPECT_EQ(decisions.Item(Variant("3"))->intIdentifier(), 3);
  // Decision 2 has no name, so only a lookup by position can find it; "3" above is both the name
  // and the position of its decision.
  EXPECT_EQ(decisions.Item(Variant("2"))->intIdentifier(), 2);
  EXPECT_TRUE(decisions.ExistItem(Variant("colour")));
  // A decision without a name exists, yet empty text does not find it.
  EXPECT_FALSE(decisions.ExistItem(Variant("")));
  EXPECT_FALSE(decisions.ExistItem(Variant("Size")));
  // The evaluator's keys come as objects with a default value.
  EXPECT_EQ(decisions.Item(Variant(lexicor::CString::New("colour")))->intIdentifier(), 1);
}

// Names are compared without case here too, and the refused Add leaves the count as it was.
TEST(DecisionsM, ADuplicateNameIsNotAdded) {
  DecisionsM decisions;
  decisions.Add("A");
  automation::Error e = Caught([&] { decisions.Add("a"); });
  EXPECT_EQ(e.Number(), automation::errDuplicateKey);
  EXPECT_EQ(e.Source(), "DecisionsM.Add");
  EXPECT_EQ(decisions.Count(), 1);
}

TEST(DecisionsM, CountsStopAt32767) {
  DecisionsM decisions;
  // Decisions without a name never clash as duplicates, so the loop can fill the collection up to
  // the largest int16.
  for (int i = 0; i < 32767; ++i) decisions.Add();
  EXPECT_EQ(Caught([&] { decisions.Add("Last"); }).Number(), automation::errOverflow);
  EXPECT_EQ(decisions.Count(), 32767);
  EXPECT_EQ(decisions.Item(Variant(int16_t(32767)))->intIdentifier(), 32767);
}

// A numeric key is quoted with an "i" in front, a text key as it stands, even when it is numeric
// text such as "12". With ten decisions, 12 lies past the end and 0 before the first.
TEST(DecisionsM, AMissingDecisionNamesTheKey) {
  DecisionsM decisions;
  for (int i = 0; i < 10; ++i) decisions.Add();
  struct Case {
    Variant key;
    std::string description;
  };
  const Case cases[] = {
      {Variant(int16_t(12)), "Could not find variable \"i12\"."},
      {Variant(int32_t(0)), "Could not find variable \"i0\"."},
      {Variant("Size"), "Could not find variable \"Size\"."},
      {Variant("12"), "Could not find variable \"12\"."},
  };
  for (const Case& c : cases) {
    automation::Error e = Caught([&] { decisions.Item(c.key); });
    EXPECT_EQ(e.Number(), int32_t(0x80040201));
    EXPECT_EQ(e.Source(), "Decisions.GetItem");
    EXPECT_EQ(e.Description(), c.description);
  }
  // 40000 does not fit an int16 position, so the lookup fails with an overflow and another source
  // instead of the not-found error.
  automation::Error overflow = Caught([&] { decisions.Item(Variant(int32_t(40000))); });
  EXPECT_EQ(overflow.Number(), automation::errOverflow);
  EXPECT_TRUE(overflow.Source().ends_with("|Runvale.DecisionsM::Get Item"));
}

TEST(DecisionsM, InTestModeTheListenerSuppliesTheDecision) {
  auto services = std::make_shared<FakeServices>();
  services->testMode = true;
  std::string keyword, value;
  // The lambda reads keyword and value by reference, so each case below changes the next answer.
  // With "Check" the definition is "4,,Size,,,,Check,^1-9", which yields identifier 4 and name
  // "Size". Returning false leaves the decision unknown.
  services->listener = [&](int32_t event, const std::string& data, std::string& text) {
    if (data != "Size") return false;
    if (event == rvEventID::GetDecision) text = "4,,Size,,,," + keyword + ",^1-9";
    if (event == rvEventID::GetDecisionValue) text = value;
    return true;
  };
  DecisionsM decisions(services);
  struct Case {
    std::string keyword, value;
    uint8_t kind;
    Variant read;
  };
  // Keywords match without case. NumBox turns 12.5 into 12 while REALNUMBOX keeps its fraction,
  // and an empty value gives 0 for kinds 1 and 2 but stays empty text for kind 0.
  const Case cases[] = {
      {"Check", "True", 1, Variant(int16_t(1))}, {"COMMAND", "", 1, Variant(int16_t(0))},
      {"NumBox", "12.5", 2, Variant(12.0f)},     {"REALNUMBOX", "2.5", 2, Variant(2.5f)},
      {"NUMSLIDE", "", 2, Variant(0.0f)},        {"LIST", "Red", 0, Variant("Red")},
      {"STRINGBOX", "", 0, Variant("")},
  };
  for (const Case& c : cases) {
    keyword = c.keyword;
    value = c.value;
    auto d = decisions.Item(Variant("Size"));
    EXPECT_EQ(d->intIdentifier(), 4);
    EXPECT_EQ(d->strIdentifier(), "Size");
    EXPECT_EQ(d->DataType(), c.kind) << c.keyword;
    EXPECT_TRUE(automation::Equals(d->Data(), c.read)) << c.keyword;
  }
  // Supplied decisions are not added to the collection, yet ExistItem below still finds "Size"
  // through the listener.
  EXPECT_EQ(decisions.Count(), 0);
  ASSERT_GE(services->events.size(), 2u);
  // The definition is asked for first, then the value.
  EXPECT_EQ(services->events[0].event, rvEventID::GetDecision);
  EXPECT_EQ(services->events[1].event, rvEventID::GetDecisionValue);
  EXPECT_TRUE(decisions.ExistItem(Variant("Size")));

  automation::Error e = Caught([&] { decisions.Item(Variant("Colour")); });
  EXPECT_EQ(e.Number(), int32_t(0x80040201));
  EXPECT_EQ(e.Source(), "Decisions.GetItem");
  EXPECT_FALSE(decisions.ExistItem(Variant("Colour")));
}

TEST(DecisionsM, MembersAnswerByDispatchId) {
  DecisionsM decisions;
  automation::Args name{Variant("A")};
  EXPECT_EQ(automation::CLng(decisions.Invoke(0x60030001, automation::MemberKind::Method, name)), 1);
  automation::Args key{Variant("a")};
  auto item = decisions.Invoke(automation::DISPID_VALUE, automation::MemberKind::PropertyGet, key);
  EXPECT_EQ(automation::ObjectAs<DecisionItemM>(item)->intIdentifier(), 1);
  automation::Args none;
  // Dispatch ids belong to their class: 0x68030000 is the count here, but strIdentifier on a
  // decision.
  EXPECT_EQ(automation::CLng(decisions.Invoke(0x68030000, automation::MemberKind::PropertyGet, none)), 1);
  auto all = automation::ObjectAs<automation::Collection>(
      decisions.Invoke(automation::DISPID_NEWENUM, automation::MemberKind::PropertyGet, none));
  EXPECT_EQ(all->Count(), 1);
}

}  // namespace
}  // namespace runvale
