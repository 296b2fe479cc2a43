// Each kind's own members, in the order of its interface, with the dispatch
// id and the kinds of access of each: the ids callers bind to stay put while
// the kinds share the code behind them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "automation/Dispatch.h"
#include "Fixture.h"

using automation::MemberKind;

namespace {

// "Name id access; " for each member the kind declares itself, in the order
// of its table; access is G(et), L(et), S(et) and M(ethod) in the
// order the table adds them. The container's extender members (0x8001....)
// are left out.
std::string Listing(const automation::Dispatch& d) {
  // One printed entry, which can stand for several rows of the member table: a property that can
  // be read and assigned has a row for each accessor, and those rows fold into one Entry.
  struct Entry {
    std::string name;
    automation::DispId id;
    // Grows by one letter for each row folded in, so a property with a get row followed by a let
    // row goes from "G" to "GL".
    std::string access;
  };
  // A vector rather than a map keyed by name or id, because the order of the rows is part of what
  // the test checks, and because back() gives the one entry the next row may join.
  std::vector<Entry> entries;
  for (const automation::Member& m : d.Members().members()) {
    // The shift leaves the high half of the id: 0x80010007 gives 0x8001 and is dropped, 0x68030009
    // gives 0x6803 and stays. The cast to unsigned keeps the shift from copying a sign bit down,
    // which would turn the first result into 0xFFFF8001 and miss the match. Dropping the row
    // before the merge below also means it can't come between two accessors of one property.
    if ((uint32_t(m.id) >> 16) == 0x8001) continue;
    // The letter comes from the row's kind, not from the range of its id. Combo's Bottom has the
    // id 68030008, in the same range as its properties, yet lists as M, while Check's Bottom lists
    // as G. A kind other than the three property kinds falls through to M.
    const char a = m.kind == MemberKind::PropertyGet   ? 'G'
                   : m.kind == MemberKind::PropertyLet ? 'L'
                   : m.kind == MemberKind::PropertySet ? 'S'
                                                       : 'M';
    // Only neighbouring rows merge, and only when both name and id agree. Check's ForeColor get
    // and let rows, side by side, become "ForeColor 68030008 GL"; with another member between them
    // they would print as two entries and fail the comparison. The empty() test has to come first,
    // since back() on an empty vector is undefined.
    if (!entries.empty() && entries.back().name == m.name && entries.back().id == m.id) entries.back().access += a;
    else entries.push_back({m.name, m.id, std::string(1, a)});
  }
  std::string r;
  for (const Entry& e : entries) {
    // Eight hex digits and the terminating null need nine characters, so the buffer can't cut an
    // id short.
    char id[16];
    // The cast gives %X the unsigned value it expects and prints a negative id as its 32-bit
    // pattern: -4 becomes FFFFFFFC, as in ControlPort's NewEnum. The zero padding keeps each id
    // eight digits wide.
    std::snprintf(id, sizeof id, "%08X", uint32_t(e.id));
    // The separator follows the last entry too, so a listing that isn't empty ends in "; " and the
    // expected strings must end the same way.
    r += e.name + " " + id + " " + e.access + "; ";
  }
  return r;
}

}  // namespace

// The whole listing is compared as one string, so a member added, removed, renamed, moved or given
// another id or access fails its kind.
TEST(DispatchIds, EachKindListsItsOwnMembersAtTheirIdsInInterfaceOrder) {
  struct Case {
    // The part of the programmatic identifier after the prefix that CreateKind puts in front; it
    // also labels a failure.
    const char* kind;
    // Adjacent literals join into one string with nothing between them, so the space closing each
    // source line is part of the expected text.
    const char* members;
  };
  // The rows follow the table, not the numbers, so don't sort them or close gaps. In Check the
  // property ids count down from 68030009 to 68030000 and the methods go on upward from 6003000A,
  // but ContinuousSlide jumps from 68030005 to 68030002 and has SetCaption at 6003001B between
  // 6003000E and 6003000F. Near twins differ as well: AddCaption and AddHelp are 60030013 and
  // 60030014 in List, and the other way round in MultiList.
  const Case cases[] = {
      {"Check",
       "CtlID 68030009 G; ForeColor 68030008 GL; BackColor 68030007 GL; Caption 68030006 GL; "
       "DesiredWidth 68030005 G; Bottom 68030004 G; Right 68030003 G; Value 68030002 GL; "
       "Action 68030001 GL; Show 68030000 G; Clear 6003000A M; AddHelp 6003000B M; AddCaption 6003000C M; "
       "AddOption 6003000D M; AddAction 6003000E M; SetSelectedOption 6003000F M; "
       "GetSelectedOption 60030010 M; GetSelectedAction 60030011 M; SetCaption 60030012 M; "},
      {"Combo",
       "CtlID 6803000F G; ElementHeight 6803000E GL; ElementWidth 6803000D GL; Caption 6803000C GL; "
       "DesiredWidth 6803000B G; CaptionWidth 6803000A GL; FieldWidth 68030009 GL; Bottom 68030008 M; "
       "Right 68030007 M; ArrayCount 68030006 GL; IsEmpty 68030005 G; Selected 68030004 GL; "
       "Action 68030003 GL; ForeColor 68030002 GL; BackColor 68030001 GL; Show 68030000 G; "
       "Clear 60030010 M; AddItem 60030011 M; ItemCount 60030012 M; AddOption 60030013 M; "
       "AddAction 60030014 M; AddHelp 60030015 M; AddCaption 60030016 M; SetSelectedOption 60030017 M; "
       "GetSelectedOption 60030018 M; GetSelectedAction 60030019 M; SetCaption 6003001A M; "},
      {"Command",
       "CtlID 68030006 G; ForeColor 68030005 GL; BackColor 68030004 GL; Caption 68030003 GL; "
       "DesiredWidth 68030002 G; Action 68030001 GL; Show 68030000 G; SetSelectionOption 60030007 M; "
       "GetSelectedOption 60030008 M; GetSelectedAction 60030009 M; Clear 6003000A M; "
       "SetClicked 6003000B M; AddOption 6003000C M; AddCaption 6003000D M; AddHelp 6003000E M; "
       "AddAction 6003000F M; Paint 60030011 M; UserControl_Resize 60030012 M; SetCaption 60030013 M; "},
      {"ContinuousSlide",
       "CtlID 6803000D G; BackColor 6803000C GL; ForeColor 6803000B GL; Caption 6803000A GL; "
       "DesiredWidth 68030009 G; Min 68030008 GL; Max 68030007 GL; DefaultMin 68030006 GL; "
       "DefaultMax 68030005 GL; Action 68030002 GL; Show 68030001 G; DecimalPlace 68030000 GL; "
       "Clear 6003000E M; SetCaption 6003001B M; SetDecimalPlace 6003000F M; AddOption 60030010 M; "
       "AddAction 60030011 M; AddHelp 60030012 M; AddCaption 60030013 M; SetSlideValue 60030014 M; "
       "SetConditionalAction 60030015 M; SetSelectedOption 60030016 M; GetSelectedOption 60030017 M; "
       "GetSelectedAction 60030018 M; "},
      {"List",
       "CtlID 6803000D G; BackColor 6803000C GL; ForeColor 6803000B GL; ElementHeight 6803000A GL; "
       "ElementWidth 68030009 GL; Bottom 68030008 G; Right 68030007 G; Caption 68030006 GL; "
       "DesiredWidth 68030005 G; Selected 68030004 GL; IsEmpty 68030003 G; ItemCount 68030002 G; "
       "Action 68030001 GL; Show 68030000 G; AddItem 6003000E M; RemoveItem 6003000F M; Clear 60030010 M; "
       "AddOption 60030011 M; AddAction 60030012 M; AddCaption 60030013 M; AddHelp 60030014 M; "
       "SetSelectedOption 60030015 M; GetSelectedOption 60030016 M; GetSelectedAction 60030017 M; "
       "SetCaption 60030018 M; "},
      {"MultiList",
       "CtlID 6803000D G; BackColor 6803000C GL; ForeColor 6803000B GL; ElementHeight 6803000A GL; "
       "ElementWidth 68030009 GL; Bottom 68030008 G; Right 68030007 G; Caption 68030006 GL; "
       "DesiredWidth 68030005 G; Selected 68030004 GL; IsEmpty 68030003 G; ItemCount 68030002 G; "
       "Action 68030001 GL; Show 68030000 G; AddItem 6003000E M; RemoveItem 6003000F M; Clear 60030010 M; "
       "AddOption 60030011 M; AddAction 60030012 M; AddCaption 60030014 M; AddHelp 60030013 M; "
       "SetSelectedOption 60030015 M; GetSelectedOption 60030016 M; GetSelectedAction 60030017 M; "
       "SetCaption 60030018 M; "},
      {"NumBox",
       "CtlID 68030011 G; BackColor 68030010 GL; ForeColor 6803000F GL; ElementHeight 6803000E GL; "
       "Caption 6803000D GL; DesiredWidth 6803000C G; Bottom 6803000B G; Right 6803000A G; "
       "DefaultMin 68030009 GL; DefaultMax 68030008 GL; Min 68030007 GL; Max 68030006 GL; "
       "FieldWidth 68030005 GL; Value 68030004 GL; ActionMin 68030003 GL; ActionMax 68030002 GL; "
       "Action 68030001 GL; Show 68030000 G; Clear 60030012 M; SetSelectedOption 60030013 M; "
       "GetSelectedOption 60030014 M; SetConditionalAction 60030015 M; AddOption 60030016 M; "
       "AddAction 60030017 M; AddHelp 60030018 M; AddCaption 60030019 M; GetSelectedAction 6003001A M; "
       "SetCaption 6003001B M; "},
      {"Radio",
       "CtlID 6803000C G; BackColor 6803000B GL; ForeColor 6803000A GL; ElementHeight 68030009 GL; "
       "Caption 68030008 GL; DesiredWidth 68030007 G; Bottom 68030006 M; Right 68030005 M; "
       "ArrayCount 68030004 GL; Value 68030003 GL; Action 68030002 GL; Show 68030001 G; Clear 6003000D M; "
       "SetSelectedOption 6003000E M; GetSelectedOption 6003000F M; SetCaption 60030010 M; "
       "AddOption 60030011 M; AddAction 60030012 M; AddHelp 60030013 M; AddCaption 60030014 M; "
       "GetSelectedAction 60030015 M; UGTVisible 68030000 M; "},
      {"RealNumBox",
       "CtlID 68030011 G; BackColor 68030010 GL; ForeColor 6803000F GL; ElementHeight 6803000E GL; "
       "Caption 6803000D GL; DesiredWidth 6803000C G; Bottom 6803000B G; Right 6803000A G; "
       "DefaultMin 68030009 GL; DefaultMax 68030008 GL; Min 68030007 GL; Max 68030006 GL; "
       "FieldWidth 68030005 GL; Value 68030004 GL; ActionMin 68030003 GL; ActionMax 68030002 GL; "
       "Action 68030001 GL; Show 68030000 G; Clear 60030012 M; SetSelectedOption 60030013 M; "
       "GetSelectedOption 60030014 M; SetConditionalAction 60030015 M; AddOption 60030016 M; "
       "AddAction 60030017 M; AddHelp 60030018 M; AddCaption 60030019 M; GetSelectedAction 6003001A M; "
       "SetCaption 6003001B M; "},
      {"Slide",
       "CtlID 6803000C G; BackColor 6803000B GL; ForeColor 6803000A GL; Caption 68030009 GL; "
       "DesiredWidth 68030008 G; NumTicks 68030007 GL; Action 68030001 GL; Show 68030000 G; "
       "Clear 6003000D M; SetCaption 6003001B M; AddTick 6003000E M; AddOption 6003000F M; "
       "AddAction 60030010 M; SetSelectedOption 60030011 M; GetSelectedOption 60030012 M; "
       "GetSelectedAction 60030013 M; AddCaption 60030014 M; AddHelp 60030015 M; "},
      {"StringBox",
       "CtlID 6803000F G; ElementWidth 6803000E GL; ElementHeight 6803000D GL; Caption 6803000C GL; "
       "CaptionWidth 6803000B GL; FieldWidth 6803000A GL; DesiredWidth 68030009 G; Text 68030008 GL; "
       "Bottom 68030007 M; Right 68030006 M; ArrayCount 68030005 GL; Value 68030004 GL; Action 68030003 GL; "
       "ForeColor 68030002 GL; BackColor 68030001 GL; Show 68030000 G; Clear 60030010 M; "
       "AddOption 60030011 M; AddAction 60030012 M; AddHelp 60030013 M; AddCaption 60030014 M; "
       "SetSelectedOption 60030015 M; GetSelectedOption 60030016 M; GetSelectedAction 60030017 M; "
       "SetCaption 60030018 M; "},
      {"TextArea",
       "CtlID 6803000C G; Caption 6803000B GL; CaptionWidth 6803000A GL; FieldWidth 68030009 GL; "
       "DesiredWidth 68030008 G; Text 68030007 GL; Bottom 68030006 G; Right 68030005 G; Value 68030004 GL; "
       "Action 68030003 GL; ForeColor 68030002 GL; BackColor 68030001 GL; Show 68030000 G; "
       "SetCaption 6003000D M; Clear 6003000E M; AddOption 6003000F M; AddAction 60030010 M; "
       "AddHelp 60030011 M; AddCaption 60030012 M; SetSelectedOption 60030013 M; "
       "GetSelectedOption 60030014 M; GetSelectedAction 60030015 M; "},
      {"ControlPort",
       "mcolCtl 40030000 GS; mcolCtlVisible 40030001 GS; mcolCtlCommand 40030002 GS; Border 68030005 GL; "
       "Bottom 68030004 G; NewEnum FFFFFFFC G; CommandControls 68030002 G; BackColor 68030001 GL; "
       "ForeColor 68030000 GL; ResetScrollBar 6003000C M; GetNewControl 60030006 M; AddControl 60030007 M; "
       "AddControlIdx 60030008 M; GetControl 60030009 M; Position 6003000A M; SetAction 6003000B M; "
       "ShowControls 6003000D M; HideControls 6003000E M; NewCanvas 6003000F M; "
       "GetSelectedActions 60030010 M; HideAllPopUps 60030011 M; PositionLast 60030012 M; "
       "PositionStack 60030013 M; PositionLeft 60030014 M; PositionTop 60030015 M; "},
      {"Heading",
       "Caption 68030005 GL; TotalHeight 68030004 G; BackColor 68030003 GL; ForeColor 68030002 GL; "
       "ScrollBottom 68030001 S; Blank 68030000 G; ResetScrollBar 60030006 M; SetListHeight 60030007 M; "
       "SetListWidth 60030008 M; Position 60030009 M; Reposition 6003000A M; ResizeLast 6003000B M; "
       "AddText 6003000C M; AddList 6003000D M; AddListItem 6003000E M; AddItem 6003000F M; "
       "Clear 60030010 M; "},
      {"DispListBox", "IsEmpty 60030001 M; Clear 60030002 M; AddOption 60030003 M; NumLines 68030000 G; "},
  };
  for (const Case& c : cases) {
    // The cases share the same assertion lines, so without the trace a failure wouldn't say which
    // kind it belongs to.
    SCOPED_TRACE(c.kind);
    auto control = pagewell_test::CreateKind(c.kind);
    // CreateKind ends in a dynamic cast, which gives null for an object that isn't a Dispatch. The
    // assertion leaves the test before the dereference below, so the kinds after it go unchecked
    // in that run.
    ASSERT_TRUE(control);
    // An expectation rather than an assertion, so a kind that differs doesn't stop the loop and
    // one run reports the later ones too. The left side is a std::string, which makes this a
    // comparison of contents, not of pointers.
    EXPECT_EQ(Listing(*control), c.members);
  }
}
