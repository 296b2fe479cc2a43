// What all kinds share: creation by programmatic identifier, the members by
// name and by dispatch id, the joining of actions, the error sources and the
// shared helpers.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "automation/Conversions.h"
#include "automation/Dispatch.h"
#include "forms/UserControl.h"
#include "inputcontrols/Check.h"
#include "inputcontrols/InputControl.h"
#include "inputcontrols/Pagewell.h"
#include "inputcontrols/SharedSubs.h"
#include "inputcontrols/modError.h"
#include "Fixture.h"

using automation::Args;
using automation::MemberKind;
using automation::Variant;
using pagewell_test::ErrorOf;

namespace {

// One row for a control kind: its class name, its kind number and the dispatch ids of two members
// whose ids differ between kinds.
struct Kind {
  const char* name;
  int16_t ctlId;
  automation::DispId ctlIdDispid;
  automation::DispId getSelectedActionDispid;
};

// Combo and StringBox share the id of CtlID but not that of GetSelectedAction, so an id has
// meaning only together with its kind.
const Kind kKinds[] = {
    {"Check", 0, 0x68030009, 0x60030011},   {"Combo", 1, 0x6803000F, 0x60030019},
    {"Command", 2, 0x68030006, 0x60030009}, {"List", 4, 0x6803000D, 0x60030017},
    {"Radio", 7, 0x6803000C, 0x60030015},   {"StringBox", 10, 0x6803000F, 0x60030017},
};

}  // namespace

TEST(Contract, EveryKindIsCreatedByItsIdentifierAndAnswersByNameAndById) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    auto c = pagewell_test::CreateKind(k.name);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->ClassName(), k.name);
    // The name is given in lower case on purpose: lookup by name ignores case.
    EXPECT_EQ(automation::CInt(c->Get("ctlid")), k.ctlId);
    Args none;
    EXPECT_EQ(automation::CInt(c->Invoke(k.ctlIdDispid, MemberKind::PropertyGet, none)), k.ctlId);
    // A general action, given before any option, is all there is to run.
    c->Call("Clear");
    c->Call("AddAction", std::string("!GO 7"));
    // Without an option there is nothing for the help to belong to, and it must not disturb the
    // general action.
    c->Call("AddHelp", std::string("ignored help"));
    EXPECT_EQ(automation::CStr(c->Invoke(k.getSelectedActionDispid, MemberKind::Method, none)), "!GO 7");
    // The container's extender members are there too.
    c->Let("Tag", Variant("decision 3"));
    EXPECT_EQ(automation::CStr(c->Get("Tag")), "decision 3");
  }
}

TEST(Contract, SetSelectionOptionIsCommandsAloneAndSetSelectedOptionEveryoneElses) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    auto c = pagewell_test::CreateKind(k.name);
    const bool command = std::string(k.name) == "Command";
    EXPECT_EQ(c->HasMember("SetSelectionOption"), command);
    EXPECT_EQ(c->HasMember("SetSelectedOption"), !command);
    // Each kind is called with the spelling it lacks, so both directions are covered, and an
    // unknown name must raise the same number.
    const automation::Error e = ErrorOf([&] { c->Call(command ? "SetSelectedOption" : "SetSelectionOption", true); });
    EXPECT_EQ(e.Number(), 438);
    EXPECT_EQ(ErrorOf([&] { c->Call("NoSuchMember"); }).Number(), 438);
  }
}

TEST(Contract, ActionsJoinGeneralFirstAndPartsKeepTheirPlaces) {
  using pagewell::InputControl;
  struct Case {
    const char* general;
    const char* chosen;
    const char* joined;
  } cases[] = {{"", "", ""}, {"g", "", "g"}, {"", "a", "a"}, {"g1,g2", "a", "g1,g2,a"}};
  // The comma appears only between two lists that both have content. "g1,g2" with "a" gives
  // "g1,g2,a", and an empty side adds none.
  for (const Case& c : cases) EXPECT_EQ(InputControl::JoinActions(c.general, c.chosen), c.joined);

  std::string list;
  for (const char* part : {"", "t1", "", "t3"}) InputControl::Append(list, part, "|");
  // Append puts the separator in only once the list has text. The first "" adds nothing, "t1"
  // starts the list, the second "" adds a bare "|" and "t3" then follows another one.
  EXPECT_EQ(list, "t1||t3");  // a leading empty part leaves no trace, a later one an empty item
}

TEST(Contract, ARefusedFieldCountOfZeroLeavesOneFieldAndTheControlUsable) {
  for (const char* kind : {"Combo", "Radio", "StringBox"}) {
    SCOPED_TRACE(kind);
    auto c = pagewell_test::CreateKind(kind);
    // Three fields are made first so that the refused zero has some to remove.
    Args three{Variant(int16_t(3))};
    c->Invoke("ArrayCount", MemberKind::PropertyLet, three);
    Args zero{Variant(int16_t(0))};
    const automation::Error e = ErrorOf([&] { c->Invoke("ArrayCount", MemberKind::PropertyLet, zero); });
    // The request is refused only after the fields above 0 have been removed, so the error does
    // not mean that nothing changed.
    EXPECT_EQ(e.Number(), 362);
    EXPECT_EQ(e.Source(), std::string("Pagewell::") + kind + ".ArrayCount(Let)");
    // The fields above 0 are gone and the count says so.
    Args none;
    EXPECT_EQ(automation::CInt(c->Invoke("ArrayCount", MemberKind::PropertyGet, none)), 1);
    // ErrorOf gives number 0 when the call raises nothing, so this says that Clear still works.
    EXPECT_EQ(ErrorOf([&] { c->Invoke("Clear", MemberKind::Method, none); }).Number(), 0);
    Args opt{Variant("x")};
    c->Invoke("AddOption", MemberKind::Method, opt);
    Args two{Variant(int16_t(2))};
    // Growing again after the refusal shows that the count and the remaining field agree.
    c->Invoke("ArrayCount", MemberKind::PropertyLet, two);
    EXPECT_EQ(automation::CInt(c->Invoke("ArrayCount", MemberKind::PropertyGet, none)), 2);
  }
}

TEST(Contract, LayoutNumbersAreSixteenBitWholeTwips) {
  using pagewell::InputControl;
  // Halves go to the even neighbour: 1552.5 falls to 1552 and 1553.5 rises to 1554. Adding a half
  // and truncating would give 1553 for the first and shift layouts by a twip.
  EXPECT_EQ(InputControl::Int(1552.5), 1552);
  EXPECT_EQ(InputControl::Int(1553.5), 1554);
  // 32768 is one above the 16-bit range and raises an overflow, while Lng accepts it.
  EXPECT_EQ(ErrorOf([] { InputControl::Int(32768); }).Number(), 6);
  EXPECT_EQ(InputControl::Lng(32768), 32768);
}

TEST(Contract, ReRaiseKeepsNumberDescriptionAndHelpUnderTheNewSource) {
  const automation::Error original(380, "inner|outer", "Invalid property value", "help.hlp", 42);
  // The source is replaced, not extended, so "inner|outer" is gone. Number, description, help file
  // and help context have to survive for the outer caller.
  const automation::Error e = ErrorOf([&] { pagewell::ReRaise("Pagewell::StringBox.Action(Get)", original); });
  EXPECT_EQ(e.Number(), 380);
  EXPECT_EQ(e.Source(), "Pagewell::StringBox.Action(Get)");
  EXPECT_EQ(e.Description(), "Invalid property value");
  EXPECT_EQ(e.HelpFile(), "help.hlp");
  EXPECT_EQ(e.HelpContext(), 42);
}

TEST(SharedSubs, MinimaDifferenceAndTextWidth) {
  EXPECT_EQ(pagewell::MinLong(3, 2), 2);
  EXPECT_EQ(pagewell::MinLong(-5, 7), -5);
  EXPECT_FLOAT_EQ(pagewell::MinSingle(1.5f, 1.25f), 1.25f);
  EXPECT_FLOAT_EQ(pagewell::Difference(2.5f, 7.0f), 4.5f);
  const float big = std::numeric_limits<float>::max();
  // The true difference is twice the largest float and would be infinite; the result is held at
  // the largest value instead.
  EXPECT_FLOAT_EQ(pagewell::Difference(big, -big), 3.402823E+38f);

  pagewell::Check c;  // any control's device context, in its own font
  // The width grows with the number of characters, four here for 420 twips, and an empty text has
  // width 0.
  EXPECT_EQ(pagewell::TextWidthTwips(*c.hDC(), "abcd"), 4 * 7 * 15);
  EXPECT_EQ(pagewell::TextWidthTwips(*c.hDC(), ""), 0);
}

TEST(Contract, AnActionOfAMissingOptionRaisesUnderTheKindsOwnSpelling) {
  struct Case {
    const char* kind;
    const char* get;
    const char* let;
  };
  // Radio spells its property "action" in the source and StringBox "Action". The sources are
  // compared exactly, so neither may be brought into line with the other.
  const Case cases[] = {
      {"Radio", "Pagewell::Radio.action(Get)", "Pagewell::Radio.action(Let)"},
      {"StringBox", "Pagewell::StringBox.Action(Get)", "Pagewell::StringBox.Action(Let)"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.kind);
    auto c = pagewell_test::CreateKind(k.kind);
    // Before any option an action is a general one, whatever the index.
    Args early{Variant(int16_t(9)), Variant("!GO 1")};
    c->Invoke("Action", MemberKind::PropertyLet, early);
    c->Call("AddOption", std::string("a"));
    Args get{Variant(int16_t(9))};
    // Only option 0 exists now, so index 9 is refused, although the same index was accepted while
    // there was no option.
    const automation::Error g = ErrorOf([&] { c->Invoke("Action", MemberKind::PropertyGet, get); });
    // The number itself is left open; what counts is that reading and writing fail with the same
    // one.
    EXPECT_NE(g.Number(), 0);
    EXPECT_EQ(g.Source(), k.get);
    Args let{Variant(int16_t(9)), Variant("!GO 2")};
    const automation::Error l = ErrorOf([&] { c->Invoke("Action", MemberKind::PropertyLet, let); });
    EXPECT_EQ(l.Number(), g.Number());
    EXPECT_EQ(l.Source(), k.let);
    // AddAction goes to the last option, and the general action stays first.
    c->Call("SetSelectedOption", std::string("a"));
    c->Call("AddAction", std::string("!GO 3"));
    Args zero{Variant(int16_t(0))};
    EXPECT_EQ(automation::CStr(c->Invoke("Action", MemberKind::PropertyGet, zero)), "!GO 3");
    // "!GO 2" is absent because the refused assignment must leave no trace. The option has to be
    // selected first, or its action would not be part of the answer.
    EXPECT_EQ(automation::CStr(c->Call("GetSelectedAction")), "!GO 1,!GO 3");
  }
}

TEST(Contract, EachKindAnswersItsColoursAtItsOwnDispatchIds) {
  struct Case {
    const char* kind;
    automation::DispId back, fore;
  };
  // The order of the two ids is not the same everywhere: Check and Command have the back colour
  // first, the other kinds listed have the fore colour first.
  const Case cases[] = {
      {"Check", 0x68030007, 0x68030008},           {"Command", 0x68030004, 0x68030005},
      {"ContinuousSlide", 0x6803000C, 0x6803000B}, {"NumBox", 0x68030010, 0x6803000F},
      {"RealNumBox", 0x68030010, 0x6803000F},      {"Radio", 0x6803000B, 0x6803000A},
      {"Slide", 0x6803000B, 0x6803000A},           {"List", 0x6803000C, 0x6803000B},
      {"MultiList", 0x6803000C, 0x6803000B},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.kind);
    auto c = pagewell_test::CreateKind(k.kind);
    // Distinct colours by name (a kind that keeps the system's colours still
    // has two different ones), read back by dispatch id.
    c->Let("BackColor", Variant(int32_t(0x00FF00)));
    c->Let("ForeColor", Variant(int32_t(0x0000FF)));
    Args none;
    // The comparison is with the value read by name, not with the colour assigned, because a kind
    // may keep its own colours.
    EXPECT_EQ(automation::CLng(c->Invoke(k.back, MemberKind::PropertyGet, none)),
              automation::CLng(c->Get("BackColor")));
    EXPECT_EQ(automation::CLng(c->Invoke(k.fore, MemberKind::PropertyGet, none)),
              automation::CLng(c->Get("ForeColor")));
    // If both colours were equal, swapped ids would pass the two checks above unnoticed.
    EXPECT_NE(automation::CLng(c->Get("BackColor")), automation::CLng(c->Get("ForeColor")));
  }
}
