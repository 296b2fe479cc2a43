// The number boxes, the multi-select list and the text area on the shared
// contract: creation by identifier, members by name in any letter case and
// by dispatch id, general actions, Show after Clear and 438 for a member a
// kind lacks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "automation/Conversions.h"
#include "automation/Dispatch.h"
#include "inputcontrols/Pagewell.h"
#include "Fixture.h"

using automation::Args;
using automation::MemberKind;
using automation::Variant;
using pagewell_test::ErrorOf;

namespace {

// The ids stand in the table because the same member has different ones from kind to kind: CTLID
// is 0x6803000D in a MultiList and 0x6803000C in a TextArea. The last field names a member that
// must raise 438.
struct Kind {
  const char* name;
  int16_t ctlId;
  automation::DispId ctlIdDispid;
  automation::DispId getSelectedActionDispid;
  bool showsWhenCleared;
  const char* lacks;
};

const Kind kKinds[] = {
    {"MultiList", 5, 0x6803000D, 0x60030017, false, "Value"},
    {"NumBox", 6, 0x68030011, 0x6003001A, true, "IsEmpty"},
    {"RealNumBox", 8, 0x68030011, 0x6003001A, true, "ItemCount"},
    {"TextArea", 11, 0x6803000C, 0x60030015, true, "SetConditionalAction"},
};

}  // namespace

TEST(Kinds, EachIsCreatedByItsIdentifierAndAnswersTheContract) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    auto c = pagewell_test::CreateKind(k.name);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->ClassName(), k.name);
    for (const char* name : {"CTLID", "ctlid", "CtlID"}) EXPECT_EQ(automation::CInt(c->Get(name)), k.ctlId);
    Args none;
    EXPECT_EQ(automation::CInt(c->Invoke(k.ctlIdDispid, MemberKind::PropertyGet, none)), k.ctlId);
    // Clear comes before Show is read, since the state after clearing is what differs: the
    // MultiList, without entries, stays hidden, while the other kinds show.
    c->Call("Clear");
    EXPECT_EQ(automation::CBool(c->Get("SHOW")), k.showsWhenCleared);
    c->Call("AddAction", std::string("!GO 7"));
    // The help text is added after the action and before the action is read, so a kind that mixed
    // the two up would fail here.
    c->Call("AddHelp", std::string("ignored help"));
    EXPECT_EQ(automation::CStr(c->Invoke(k.getSelectedActionDispid, MemberKind::Method, none)), "!GO 7");
    c->Call("SetCaption", std::string("Question"));
    EXPECT_EQ(automation::CStr(c->Get("caption")), "Question");
    c->Let("ToolTipText", Variant("tip"));
    EXPECT_EQ(automation::CStr(c->Get("TOOLTIPTEXT")), "tip");
    EXPECT_EQ(ErrorOf([&] { c->Get(k.lacks); }).Number(), 438);
    // The name is close to SetSelectedOption, which the number boxes do have, so a lookup must
    // compare whole names and not settle for a similar one.
    EXPECT_EQ(ErrorOf([&] { c->Call("SetSelectionOption", true); }).Number(), 438);
  }
}

TEST(Kinds, ABuilderFillsAndReadsTheNumberBoxesByName) {
  for (const char* kind : {"NumBox", "RealNumBox"}) {
    SCOPED_TRACE(kind);
    auto c = pagewell_test::CreateKind(kind);
    c->Call("Clear");
    c->Let("Caption", Variant("How many?"));
    // The limits are set before the value because they decide what it reads back as.
    c->Let("Min", Variant(int32_t(0)));
    c->Let("Max", Variant(int32_t(10)));
    c->Call("SetConditionalAction", int32_t(0), int32_t(5), std::string("few"));
    c->Call("SetConditionalAction", int32_t(6), int32_t(10), std::string("many"));
    // 12 is clamped to 10, and the action is chosen by the clamped value: 10 lies in 6 to 10,
    // hence "many", whereas 12 itself lies in neither range.
    c->Let("Value", Variant(int32_t(12)));
    EXPECT_EQ(automation::CLng(c->Get("Value")), 10);  // out of range reads back clamped
    EXPECT_EQ(automation::CStr(c->Call("GetSelectedAction")), "many");
    c->Call("SetSelectedOption", int32_t(3));
    // Read as a double so that one comparison serves both the whole-number and the real box.
    EXPECT_EQ(automation::CDbl(c->Call("GetSelectedOption")), 3);
  }
}
