/*
 * Whole records are written by Store and read by Load: tab-ended fields for number, group, name,
 * picture, help number, heading and type, then default, caption and lines where present. Many
 * tests fill a decision through setters, compare the stored text exactly, then load it into a
 * fresh decision and compare again. A bad field is expected to leave an entry in the application's
 * log, not to throw. Tests that swap in another application must put the fixture's own back, since
 * the log and the later calls depend on it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "Fakes.h"
#include "model/CmDecisionItem.h"
#include "model/MCompileUtil.h"
#include "model/MDecisionDataUtil.h"

namespace designer::test {
namespace {

using Lines = std::vector<std::string>;

class Record : public ModelTest {
 protected:
  // Call this after setIntControl: the type decides which lines OptsAndActs gives. The clearing
  // matters because a type such as Check (1) starts with option lines of its own, which would
  // otherwise stand before the new ones.
  static void SetLines(CmDecisionItem& d, const Lines& lines) {
    d.OptsAndActs()->Clear();
    for (const auto& l : lines) d.OptsAndActs()->Add(Variant(l));
  }
};

TEST_F(Record, ColorExample) {
  CmDecisionItem d;
  d.setIntID(3);
  d.setStrID("Color");
  // The text is split at the comma into two entries, Size and 5, and Store joins them again. The
  // comma is also why the group field comes out in quotes.
  d.setStrGroup("Size,5");
  d.setPicture("red.jpg");
  d.setHeading("Pick \"one\"");
  d.setIntControl(2);
  d.setDefaultValue(Variant("Red"));
  d.setCaption("Colors:");
  SetLines(d, {"^Red", "!GO Next", "^Blue, dark", "?Shown on the page"});
  // Default and caption have no fixed place of their own, so they are marked with & and $ and
  // follow the type. Only the line with a comma is quoted, with its ^ inside the quotes. The last
  // field ends in a tab like the others.
  EXPECT_EQ(d.Store(),
            "3\t\"Size,5\"\tColor\tred.jpg\t0\t\"Pick \\\"one\\\"\"\tList\t&Red\t$Colors:\t^Red\t!GO Next\t"
            "\"^Blue, dark\"\t?Shown on the page\t");
}

TEST_F(Record, GroupEntriesWithQuotesReadBack) {
  CmDecisionItem d;
  d.setIntID(1);
  d.Group()->Add(Variant("say \"x\""));
  d.Group()->Add(Variant("tab\there"));
  std::string record = d.Store();
  // The tab inside the quotes is text and does not end the field. Searching backwards from
  // position 0 can match only at the start, so this is a test for a prefix and leaves the rest of
  // the record open.
  EXPECT_EQ(record.rfind("1\t\"say \\\"x\\\",tab\there\"\t\t", 0), 0u) << record;
  CmDecisionItem back;
  back.Load(record);
  EXPECT_EQ(Texts(back.Group()), (Lines{"say \"x\"", "tab\there"}));
}

TEST_F(Record, BareDecisionHasSevenFields) {
  CmDecisionItem d;
  d.setIntID(1);
  d.setStrID("A");
  // Empty group and picture fields are still written, because the reader goes by position. The
  // heading gets its quotes even when empty, while an absent default or caption leaves no field at
  // all.
  EXPECT_EQ(d.Store(), "1\t\tA\t\t0\t\"\"\tRadio\t");
  // The added space that keeps the backslash from escaping the closing quote is not taken off by
  // Load. The heading therefore comes back one character longer than it was set.
  d.setHeading("ends\\");
  EXPECT_EQ(d.Store(), "1\t\tA\t\t0\t\"ends\\ \"\tRadio\t");
  CmDecisionItem back;
  back.Load(d.Store());
  EXPECT_EQ(back.Heading(), "ends\\ ");
  d.setHeading("say \\\"hi\\\"");  // an escaped quote is left as it is and reads as a quote
  back.Load(d.Store());
  EXPECT_EQ(back.Heading(), "say \"hi\"");
}

TEST_F(Record, NumericRanges) {
  CmDecisionItem d;
  d.setIntID(2);
  d.setStrID("Age");
  d.setIntControl(7);
  d.setMin("0");
  d.setMax("100");
  SetLines(d, {"^0-17", "!GO Child", "^18-100", "!GO Adult"});
  // The range is repeated before each option, so two options give two copies of ^0-100. Action
  // lines follow their option directly and get no copy.
  EXPECT_EQ(d.Store(), "2\t\tAge\t\t0\t\"\"\tNumBox\t^0-100\t^0-17\t!GO Child\t^0-100\t^18-100\t!GO Adult\t");

  d.setMin("1");
  d.setMax("10");
  // With no lines at all the range must still be written once, or Min and Max would be lost on the
  // next load.
  SetLines(d, {});
  EXPECT_EQ(d.Store(), "2\t\tAge\t\t0\t\"\"\tNumBox\t^1-10\t");

  // An option that repeats the range with a line under it is written after
  // the range like any other, and kept; a bare one is the range itself.
  d.setMin("10");
  d.setMax("99");
  SetLines(d, {"^10-99", "!SET [[X]]=1"});
  EXPECT_EQ(d.Store(), "2\t\tAge\t\t0\t\"\"\tNumBox\t^10-99\t^10-99\t!SET [[X]]=1\t");
  EXPECT_EQ(Texts(d.OptsAndActs()), (Lines{"^10-99", "!SET [[X]]=1"}));

  // A line is compared by its own parts, not by those of an earlier line.
  d.setMin("0");
  d.setMax("100");
  // The upper end of ^-100 equals Max, but its lower end is empty, so it is an option and not the
  // range. If the 0 of ^0-17 were carried over, the line would look like 0-100 and be dropped as a
  // bare range.
  SetLines(d, {"^0-17", "^-100"});
  EXPECT_EQ(d.Store(), "2\t\tAge\t\t0\t\"\"\tNumBox\t^0-100\t^0-17\t^0-100\t^-100\t");
}

TEST_F(Record, BooleanOptionsAndSort) {
  CmDecisionItem check;
  check.setIntID(5);
  check.setIntControl(1);
  // The case of an option does not matter: ^checked gives ^True and ^NOT CHECKED gives ^False. The
  // sort line stays as typed, since its words are converted for List and not for Check.
  SetLines(check, {"^checked", "!GO A", "^NOT CHECKED", "!sort List: Price; Ascending"});
  // The caption of a Check comes after its lines, and an empty one still leaves a bare $ field.
  EXPECT_EQ(check.Store(), "5\t\t\t\t0\t\"\"\tCheck\t^True\t!GO A\t^False\t!sort List: Price; Ascending\t$\t");

  CmDecisionItem list;
  list.setIntID(6);
  list.setIntControl(2);
  // Each sort direction is converted in its own place, so descending, ascending becomes True,
  // False. The double space after !SORT shrinks to one and the trailing space goes. The first line
  // has no comma and stays without quotes.
  SetLines(list, {"!sort List: Price; Ascending", "!SORT  List: Name, Price; descending, ascending "});
  EXPECT_EQ(list.Store(),
            "6\t\t\t\t0\t\"\"\tList\t!sort List: Price; False\t\"!SORT List: Name, Price; True, False\"\t");
  // Only the word in the direction part changes. The Ascending before the first semicolon belongs
  // to the sorted expression and must stay.
  EXPECT_EQ(ConvertSortExpr("Ascending: a; Descending;"), "Ascending: a; True;");
}

TEST_F(Record, ValidRanges) {
  // One end may be left out, as in -5 or 5-, but not both, so ^- is the one row expected to fail.
  // A leading ^ and fractions are accepted.
  for (const char* good : {"10-20", "-5", "5-", "^1.5-2", "^-"})
    EXPECT_EQ(IsValidRange(good), std::string(good) != "^-") << good;
  // A minus sign is no part of a number here: -5-10 is refused, while -5 alone means no lower end
  // and an upper end of 5. A lone 10 has no dash and is no range.
  for (const char* bad : {"-5-10", "abc", "10", "a-b"}) EXPECT_FALSE(IsValidRange(bad)) << bad;
}

TEST_F(Record, DamagedRecords) {
  CmDecisionItem d;
  d.setStrGroup("X");
  d.OptsAndActs()->Add(Variant("^Old"));
  // The record ends after the heading, with no type. The user gets one message, and the earlier
  // group X and line ^Old are emptied all the same, so a failed load does not leave the old
  // decision in place.
  d.Load("1\t\tA\t\t0\t\"\"\t");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0],
            "The Decision Tree Data is corrupt. Cannot load one or more of the controls. Please close the Designer.");
  EXPECT_TRUE(Texts(d.OptsAndActs()).empty());
  EXPECT_TRUE(Texts(d.Group()).empty());
  CmDecisionItem check;  // a type whose family starts with lines of its own
  // Taking type 1 puts ^Checked and ^Not Checked into the decision, so an empty result below shows
  // that the load removed these as well.
  check.setIntControl(1);
  check.Load("1\t\tA\t\t0\t\"\"\t");
  EXPECT_TRUE(Texts(check.OptsAndActs()).empty());

  // A group entry that is too large a number is reported; the others are read.
  d.Load("1\t\"Size,99999,5\"\tA\t\t0\t\"\"\tList\t");
  EXPECT_EQ(Texts(d.Group()), (Lines{"Size", "5"}));
  EXPECT_NE(app.log.Value().find("MDecisionDataUtil.LoadDecision"), std::string::npos);

  // Neither x nor q reads as a number, so both give 0 with no failure of the load. Spinner is no
  // type name and becomes 16, one past the last code, 15. Its lines are still read, and Store
  // writes an empty type field for it.
  d.Load("x\t\tB\t\tq\t\"\"\tSpinner\t^A\t!GO C\t");
  EXPECT_EQ(d.intID(), 0);
  EXPECT_EQ(d.rvqHelpID(), 0);
  EXPECT_EQ(d.intControl(), 16);
  EXPECT_EQ(Texts(d.OptsAndActs()), (Lines{"^A", "!GO C"}));
  EXPECT_EQ(d.Store(), "0\t\tB\t\t0\t\"\"\t\t^A\t!GO C\t");
}

// Options, help and IF blocks of a numeric decision read back in their
// places, an option that repeats the range (as the Control Wizard writes it)
// among them.
TEST_F(Record, NumericOptionsThatRepeatTheRangeReadBack) {
  const struct {
    const char* min;
    const char* max;
    Lines lines;
  } cases[] = {
      {"18", "99",
       {"^18-99", "?Applicants must be at least 18.", "!IF [[Income]] > 1000", "!GO Loan", "!ENDIF "}},
      {"18", "99", {"^18-99", "!GO A", "^18-99", "!GO B"}},
      {"0", "100", {"!GO Start", "^0-17", "^0-100", "?All ages", "^18-100"}},
      {"", "5", {"^-5", "!GO A"}},
      {"1", "", {"^1-", "?Any", "^1-", "!GO B"}},
  };
  // Each row has to survive three things: Store must not drop a line, Load must find the same
  // range and lines, and a second Store must give the same text.
  for (const auto& c : cases) {
    CmDecisionItem d;
    d.setIntID(2);
    d.setStrID("Age");
    d.setIntControl(7);
    d.setMin(c.min);
    d.setMax(c.max);
    SetLines(d, c.lines);
    const std::string record = d.Store();
    // The lines are read again after Store because Store can remove some from the decision itself.
    // In these rows each copy of the range has a line under it, so none may go.
    EXPECT_EQ(Texts(d.OptsAndActs()), c.lines) << record;
    CmDecisionItem back;
    back.Load(record);
    EXPECT_EQ(back.Min(), c.min) << record;
    EXPECT_EQ(back.Max(), c.max) << record;
    EXPECT_EQ(Texts(back.OptsAndActs()), c.lines) << record;
    EXPECT_EQ(back.Store(), record);
  }
}

TEST_F(Record, ABareLineThatRepeatsTheRangeIsTheRange) {
  CmDecisionItem d;
  d.setIntID(2);
  d.setIntControl(7);
  d.setMin("5000");
  d.setMax("60000");
  SetLines(d, {"!GO Seats", "^5000-60000", "^1-10", "^5000-60000"});
  // The action ahead of the first option stays ahead of the range. Neither bare ^5000-60000 is
  // written as an option; the single copy in the record is the one that goes before ^1-10.
  EXPECT_EQ(d.Store(), "2\t\t\t\t0\t\"\"\tNumBox\t!GO Seats\t^5000-60000\t^1-10\t");
  // Store does more than return text: it takes the bare copies out of the decision, leaving two of
  // the four lines.
  EXPECT_EQ(Texts(d.OptsAndActs()), (Lines{"!GO Seats", "^1-10"}));
}

TEST_F(Record, LoadingNumericRanges) {
  CmDecisionItem d;
  // ^x is no range and is dropped. The first real one, ^1-5, gives Min and Max, and ^2-3 after it
  // is an ordinary option.
  d.Load("1\t\tN\t\t0\t\"\"\tNumBox\t^x\t^1-5\t^2-3\t");
  EXPECT_EQ(d.Min(), "1");
  EXPECT_EQ(d.Max(), "5");
  EXPECT_EQ(Texts(d.OptsAndActs()), (Lines{"^2-3"}));
  // The same decision is loaded again, so Min must be emptied. A 1 left from the record before
  // would turn an open lower end into 1-5.
  d.Load("1\t\tN\t\t0\t\"\"\tNumBox\t^-5\t");
  EXPECT_EQ(d.Min(), "");
  EXPECT_EQ(d.Max(), "5");
}

TEST_F(Record, LoadingMendsDefaultsBooleansAndOldLines) {
  CmDecisionItem d;
  // These lines are stored under List, whose lines are kept apart from those of Check. The load
  // below is of a Check, so the last assertion of this block has to go back to List to see whether
  // they were cleared too.
  d.setIntControl(2);
  SetLines(d, {"^Old", "!GO Old"});
  // The default &True stays the text True, while the option ^True becomes ^Checked. The caption is
  // found after the lines, in the place where Store puts it for a Check.
  d.Load("4\t\tC\t\t0\t\"\"\tCheck\t&True\t^True\t!GO Yes\t^False\t!GO No\t$Sure?\t");
  EXPECT_EQ(automation::CStr(d.DefaultValue()), "True");
  EXPECT_EQ(d.Caption(), "Sure?");
  EXPECT_EQ(Texts(d.OptsAndActs()), (Lines{"^Checked", "!GO Yes", "^Not Checked", "!GO No"}));
  d.setIntControl(2);  // the general lines of before the load are gone
  EXPECT_TRUE(Texts(d.OptsAndActs()).empty());

  CmDecisionItem c;
  c.Load("4\t\tC\t\t0\t\"\"\tCommand\t^TRUE\t!GO Yes\t^false\t");
  // The third field is a bare option without an action and must still become ^Not Pushed.
  EXPECT_EQ(Texts(c.OptsAndActs()), (Lines{"^Pushed", "!GO Yes", "^Not Pushed"}));
}

// Every field of a decision, for comparing a decision with its reread copy.
std::string Snapshot(CmDecisionItem& d) {
  std::string s = std::to_string(d.intID()) + "|" + d.strGroup() + "|" + d.strID() + "|" + d.Picture() + "|" +
                  std::to_string(d.rvqHelpID()) + "|" + d.Heading() + "|" + std::to_string(d.intControl()) + "|" +
                  automation::CStr(d.DefaultValue()) + "|" + d.Caption() + "|";
  // Min and Max are compared for numeric types only, as the record has no place for them in the
  // others.
  if (IsNumericControl(d.intControl())) s += d.Min() + "-" + d.Max() + "|";
  // Each line ends in a character that none of the test lines holds, so one line split in two
  // gives a different text from the line left whole.
  for (const auto& l : Texts(d.OptsAndActs())) s += l + "\x01";
  return s;
}

TEST_F(Record, StoreThenLoadGivesTheDecisionBack) {
  struct Case {
    int16_t type;
    std::string name, picture, caption, defaultValue;
    Lines lines;
  } cases[] = {
      {0, "Radio1", "a,b.jpg", "Pick, one", "Red, dark", {"^Red, dark", "!GO \"Next\"", "^Blue", "?Help, here"}},
      {1, "Check1", "p\tq.jpg", "", "True", {"^Checked", "!SET [[X]]=\"a,b\"", "^Not Checked", "!GO B"}},
      {12, "Cmd", "", "Press \"here\"", "", {"^Pushed", "!GO A", "^Not Pushed"}},
      {2, "List1", "\"quoted\"", "tab\there", "5\" screen", {"^5\" screen", "^a \\\" b", "!GO X"}},
      {3, "Multi", " lead", "trail ", "", {"^A", "^B, C"}},
      {4, "DL", "", "", "", {"^x"}},
      {5, "Combo1", "", "c", "", {"!sort List: Price; False", "^y"}},
      {6, "DCombo", "", "", "", {"^z", "?help \"quoted\""}},
      {7, "Num", "", "Age?", "18", {"!SET [[A]]=1", "^0-17", "!GO Child", "^18-100", "!GO Adult"}},
      {8, "Real", "", "", "1.5", {"^0.5-1.5", "!GO Low"}},
      {9, "Slide1", "", "", "", {"^Low", "^High"}},
      {10, "NumSl", "", "", "", {"!GO Z"}},
      {11, "Str", "", "Name, please", "none", {"!SET [[N]]=\"x\"", "?Type it"}},
      {13, "Info1", "", "Read this, then go", "", {"!GO Next"}},
      {14, "Done1", "", "Bye", "", {}},
      {15, "Text1", "", "", "", {"?Many, lines"}},
  };
  // The rows cover the type codes 0 to 15, one row each. Texts with commas, tabs, quotes and outer
  // spaces are spread over picture, caption, default and lines, so that each kind of field has to
  // be quoted somewhere.
  for (Case& c : cases) {
    CmDecisionItem d;
    d.setIntID(int16_t(20 + c.type));
    d.setStrID(c.name);
    d.setIntControl(c.type);
    d.setStrGroup("Other,7");
    d.setPicture(c.picture);
    d.setRvqHelpID(3);
    d.setHeading("<B>Head</B>, \"quoted\"\n2nd line");
    d.setCaption(c.caption);
    d.setDefaultValue(Variant(c.defaultValue));
    // No numeric row has an option equal to 0-100. Such a line without an action would be taken
    // for the range and removed, and the copy would then differ.
    if (IsNumericControl(c.type)) {
      d.setMin("0");
      d.setMax("100");
    }
    SetLines(d, c.lines);
    // The picture is taken before Store, so that a change made to the decision by Store itself
    // would show in the comparison as well.
    std::string before = Snapshot(d);
    std::string record = d.Store();
    CmDecisionItem back;
    back.Load(record);
    EXPECT_EQ(Snapshot(back), before) << record;
    EXPECT_EQ(back.Store(), record);
  }
  EXPECT_EQ(app.log.Value(), "");
}

TEST_F(Record, AFirstLineBeginningWithAnAmpersandIsNoDefault) {
  // Read from a file from outside: no default, lines "&", "&" and "!GO B".
  const std::string outside = "1\t\tAge\t\t0\tHow old?\tNumBox\t^\t&\t&\t!GO B\t";
  // The lone ^ fills the place right after the type, where a default would be read. Both & fields
  // are therefore lines, and the ^ leaves no line of its own.
  CmDecisionItem d;
  d.Load(outside);
  EXPECT_EQ(Texts(d.OptsAndActs()), (Lines{"&", "&", "!GO B"}));
  struct Case {
    int16_t type;
    std::string caption;
    Lines lines;
  } cases[] = {
      {0, "", {"&b", "^c", "!GO X"}},
      {2, "", {"&a,b", "^c"}},
      {1, "Sure?", {"&x", "^Checked", "^Not Checked"}},
      {7, "", {"&", "!GO B"}},
  };
  // The first decision comes from Load and the others from setters, so that lines beginning with &
  // are stored again whichever way they came in.
  std::vector<std::shared_ptr<CmDecisionItem>> decisions = {std::make_shared<CmDecisionItem>()};
  decisions[0]->Load(outside);
  for (Case& c : cases) {
    auto item = std::make_shared<CmDecisionItem>();
    item->setIntID(5);
    item->setStrID("D");
    item->setIntControl(c.type);
    item->setCaption(c.caption);
    SetLines(*item, c.lines);
    decisions.push_back(item);
  }
  for (auto& item : decisions) {
    const std::string before = Snapshot(*item);
    const std::string record = item->Store();
    CmDecisionItem back;
    back.Load(record);
    EXPECT_EQ(Snapshot(back), before) << record;
    // If &b were written straight after the type, it would read back as the default b and be
    // missing from the lines. An empty default here rules that out.
    EXPECT_EQ(automation::CStr(back.DefaultValue()), "") << record;
    EXPECT_EQ(back.Store(), record);
  }
  // A default is still the field after the type, as older records hold it.
  CmDecisionItem old;
  // &Red stands directly after the type and is the default. In ^&Blue the & is the second
  // character and so belongs to the option's text.
  old.Load("3\t\tColor\t\t0\t\"\"\tList\t&Red\t^Red\t^&Blue\t");
  EXPECT_EQ(automation::CStr(old.DefaultValue()), "Red");
  EXPECT_EQ(Texts(old.OptsAndActs()), (Lines{"^Red", "^&Blue"}));
  EXPECT_EQ(app.log.Value(), "");
}

// An undo that refuses every step, so that the record's first step fails.
class RefusingUndo : public FakeApp {
 public:
  void AddCommand(int16_t, const Variant&, const Variant&, const Variant&, const Variant&) override {
    // The log shows this as error 5 with the source Undo|MDecisionDataUtil.LoadDecision: the
    // reader adds its own name behind that of the raiser and keeps the number and text.
    automation::Raise(automation::errInvalidCall, "Undo", "No step now.");
  }
};

std::string Overflow(const char* source) {
  // Gives the log text for one failure. Entries simply follow one another, so a record with three
  // bad numbers expects this text three times.
  return std::string("Error:6\tSource:") + source + "\tDescription:Overflow\r\n";
}

// The numbers an open takes from a record: those of the 16-bit range, as
// the reader rounds them; any field that reads as no number is left to it.
TEST_F(Record, ARecordsNumberFitsWhenADecisionCanTakeIt) {
  const struct {
    const char* record;
    bool fits;
  } cases[] = {
      {"1\t\tA\t", true},       {"32767\t\tA\t", true},    {"32768\t\tA\t", false},   {"40000\t\tA\t", false},
      {"-32768\t\tA\t", true},  {"-32769\t\tA\t", false},  {"32767.4\t\tA\t", true},  {"32767.5\t\tA\t", false},
      {"1e9\t\tA\t", false},    {"99999,x\tA\t", false},    {"\t\tA\t", true},         {"abc\t\tA\t", true},
      {"\"40000\"\t\tA\t", true}, {"0012\t\tA\t", true},     {"", true},
  };
  // The edges are decided after rounding: 32767.4 becomes 32767 and fits, while 32767.5 does not.
  // On the negative side -32768 is the last that fits. Empty fields, abc and the quoted 40000
  // count as fitting.
  for (const auto& c : cases) EXPECT_EQ(RecordNumberFits(c.record), c.fits) << c.record;
}

// A field that fails is reported under the reader's or writer's source, with
// its own number and text, and the fields after it are still read or written.
TEST_F(Record, EachFieldThatFailsIsReportedAndTheRestIsKept) {
  const char* const load = "MDecisionDataUtil.LoadDecision";
  const char* const store = "MDecisionDataUtil.StoreDecision";
  // The expected record shows both halves of the rule. For the number 99999 the decision keeps its
  // old 7 but takes the name, heading, type and line that follow. In a group only the bad entry is
  // lost, so Size,70000,5 leaves Size,5.
  struct LoadCase {
    const char* what;
    bool refuseUndo;
    std::string record, log, stored;
  } loads[] = {
      {"number", false, "99999\t\tA\t\t0\t\"H\"\tList\t^x\t", Overflow(load), "7\t\tA\t\t0\t\"H\"\tList\t^x\t"},
      {"number as a fraction", false, "1e9\t\tA\t\t0\t\"\"\tList\t", Overflow(load), "7\t\tA\t\t0\t\"\"\tList\t"},
      {"group entry", false, "1\t\"Size,70000,5\"\tA\t\t0\t\"\"\tList\t", Overflow(load),
       "1\t\"Size,5\"\tA\t\t0\t\"\"\tList\t"},
      {"help", false, "1\t\tA\t\t70000\t\"H\"\tList\t", Overflow(load), "1\t\tA\t\t3\t\"H\"\tList\t"},
      {"number, group and help in order", false, "40000\t\"-40000,B\"\tA\t\t-99999\t\"\"\tCombo\t^c\t",
       Overflow(load) + Overflow(load) + Overflow(load), "7\t\"B\"\tA\t\t3\t\"\"\tCombo\t^c\t"},
      // The first step stops at the undo: group, default and caption stay.
      {"the emptying of the decision", true, "1\t\"Y\"\tA\t\t0\t\"\"\tList\t^z\t",
       std::string("Error:5\tSource:Undo|") + load + "\tDescription:No step now.\r\n",
       "1\t\"X,Y\"\tA\t\t0\t\"\"\tList\t&D\t$C\t^z\t"},
  };
  // The decision gets old values before each load, so that a field which failed can be told from
  // one which was read: number 7 and help 3 remain where theirs overflow. In the refused row Y is
  // added to the X that could not be cleared.
  for (const LoadCase& c : loads) {
    RefusingUndo refusing;
    if (c.refuseUndo) SetApplication(&refusing);
    CmDecisionItem d;
    d.setIntID(7);
    d.setStrID("Old");
    d.setIntControl(2);
    d.setStrGroup("X");
    d.setRvqHelpID(3);
    d.setDefaultValue(Variant("D"));
    d.setCaption("C");
    // The setters run before this, so the log compared below holds only what Load reports.
    app.log.Clear();
    d.Load(c.record);
    EXPECT_EQ((c.refuseUndo ? refusing.log : app.log).Value(), c.log) << c.what;
    // This must come before the end of the pass, where the refusing application is destroyed; the
    // global pointer would otherwise be left on a dead object. It also lets Store run with the
    // normal application.
    SetApplication(&app);
    EXPECT_EQ(d.Store(), c.stored) << c.what;
  }

  const std::string nullText = std::string("Error:94\tSource:") + store + "\tDescription:Invalid use of Null\r\n";
  // Each damage function puts a Null where Store needs text. The expected record then shows how
  // much is left out for it: a whole group field, the default, or just the one line.
  struct StoreCase {
    const char* what;
    std::function<void(CmDecisionItem&)> damage;
    std::string log, stored;
  } stores[] = {
      // The whole group field is left out, so the name moves up.
      {"group entry", [](CmDecisionItem& d) { d.Group()->Add(Variant::Null()); }, nullText,
       "1\tA\tp.jpg\t2\t\"H\"\tList\t&D\t$C\t^a\t^b\t"},
      {"default", [](CmDecisionItem& d) { d.setDefaultValue(Variant::Null()); }, nullText,
       "1\t\"G\"\tA\tp.jpg\t2\t\"H\"\tList\t$C\t^a\t^b\t"},
      {"line",
       [](CmDecisionItem& d) { d.OptsAndActs()->Add(Variant::Null(), Variant::Missing(), Variant(int32_t(2))); },
       nullText, "1\t\"G\"\tA\tp.jpg\t2\t\"H\"\tList\t&D\t$C\t^a\t^b\t"},
      {"two lines and the default",
       [](CmDecisionItem& d) {
         // Three Nulls give three log entries, one for the default and one for each line. A
         // failing line must not end the loop, as ^a and ^b are both still expected.
         d.setDefaultValue(Variant::Null());
         d.OptsAndActs()->Add(Variant::Null());
         d.OptsAndActs()->Add(Variant::Null(), Variant::Missing(), Variant(int32_t(1)));
       },
       nullText + nullText + nullText, "1\t\"G\"\tA\tp.jpg\t2\t\"H\"\tList\t$C\t^a\t^b\t"},
  };
  for (const StoreCase& c : stores) {
    CmDecisionItem d;
    d.setIntID(1);
    d.setStrID("A");
    d.setIntControl(2);
    d.setStrGroup("G");
    d.setPicture("p.jpg");
    d.setRvqHelpID(2);
    d.setHeading("H");
    d.setDefaultValue(Variant("D"));
    d.setCaption("C");
    SetLines(d, {"^a", "^b"});
    // The damage is done last, because SetLines empties the collection and would remove a Null put
    // there earlier.
    c.damage(d);
    app.log.Clear();
    EXPECT_EQ(d.Store(), c.stored) << c.what;
    EXPECT_EQ(app.log.Value(), c.log) << c.what;
  }
}

// A properties window that reads a record of its own while the type of
// another record is being read.
class NestedRecordProperties : public FakeProperties {
 public:
  using FakeProperties::FakeProperties;
  std::function<void()> onLoad;
  void LoadOptionsAndActions() override {
    // The function is taken out before it is called, so a further call of this method while it
    // runs finds nothing and cannot recurse. It also lets the test see afterwards that the hook
    // was used.
    if (auto f = std::exchange(onLoad, nullptr)) f();
  }
};

class NestingApp : public FakeApp {
 public:
  // The recorder belongs to the base class, which is constructed first, so it already exists when
  // this window is given it.
  NestedRecordProperties nested{rec};
  IPropertiesView* Properties() override { return &nested; }
};

TEST_F(Record, ARecordReadWhileAnotherIsReadLeavesBothWhole) {
  NestingApp nesting;
  nesting.canvas.mblnLoaded = true;
  SetApplication(&nesting);
  CmDecisionItem inner, outer;
  // The inner record is read in full while the outer load has not yet returned. Any state that the
  // two reads shared would show up as fields of one decision in the other.
  nesting.nested.onLoad = [&] { inner.Load("9\t\tInner\t\t0\t\"In\"\tCombo\t^p\t^q\t"); };
  outer.Load("3\t\"G\"\tOuter\tpic.jpg\t4\t\"Out\"\tList\t&r\t$Cap\t^r\t!GO Inner\t");
  SetApplication(&app);
  // An empty function here means that the hook ran, so the two loads really were nested.
  EXPECT_FALSE(nesting.nested.onLoad);
  EXPECT_EQ(outer.Store(), "3\t\"G\"\tOuter\tpic.jpg\t4\t\"Out\"\tList\t&r\t$Cap\t^r\t!GO Inner\t");
  EXPECT_EQ(inner.Store(), "9\t\tInner\t\t0\t\"In\"\tCombo\t^p\t^q\t");
  EXPECT_EQ(nesting.log.Value(), "");
}

// A load gives the decision new lines and a new group; ones held elsewhere
// keep what they held.
TEST_F(Record, LinesAndAGroupHeldElsewhereKeepTheirEntries) {
  CmDecisionItem d;
  d.setIntControl(2);
  d.setStrGroup("X,Y");
  SetLines(d, {"^a", "!GO B"});
  // Holding on to these collections is the point of the test: if Load emptied them in place, the
  // holder would lose its entries too.
  auto lines = d.OptsAndActs(), group = d.Group();
  d.setIntControl(1);
  // A Check keeps its lines apart from those of a List, so this third collection is held as well
  // before the load.
  auto boolean = d.OptsAndActs();
  d.Load("1\t\"Z\"\tA\t\t0\t\"\"\tList\t^c\t");
  EXPECT_EQ(Texts(lines), (Lines{"^a", "!GO B"}));
  EXPECT_EQ(Texts(group), (Lines{"X", "Y"}));
  EXPECT_EQ(Texts(boolean), (Lines{"^Checked", "^Not Checked"}));
  EXPECT_EQ(Texts(d.OptsAndActs()), (Lines{"^c"}));
  EXPECT_EQ(Texts(d.Group()), (Lines{"Z"}));
  // The loaded record was a List. Going to Check must bring the two standard options again, not an
  // empty set left by the load.
  d.setIntControl(1);
  EXPECT_EQ(Texts(d.OptsAndActs()), (Lines{"^Checked", "^Not Checked"}));
}

// A decision, new or read from a record, then given each type in turn has
// the lines of that type's family as a new decision of that type has them.
TEST_F(Record, EveryTypeTakenAfterARecordHasItsFamilysLines) {
  const std::vector<std::string> records = {"",
                                            "1\t\tA\t\t0\t\"\"\tInfo\t!GO B\t",
                                            "1\t\tA\t\t0\t\"\"\tCheck\t^Checked\t!GO B\t",
                                            "1\t\tA\t\t0\t\"\"\tCommand\t!GO B\t",
                                            "1\t\tA\t\t0\t\"\"\tNumBox\t^1-5\t^2\t!GO B\t",
                                            "1\t\tA\t\t0\t\"\"\tList\t^a\t!SET [[x]]=1\t"};
  // For each record, each type's code and its lines.
  const std::vector<std::string> expected = {
      "0: 1:^Checked,^Not Checked, 2: 3: 4: 5: 6: 7: 8: 9: 10: 11: 12:^Pushed,^Not Pushed, 13: 14: 15: ",
      "0:!GO B, 1:!GO B,^Checked,^Not Checked, 2:!GO B, 3:!GO B, 4:!GO B, 5:!GO B, 6:!GO B, 7:!GO B, 8:!GO B, 9:!GO B, "
      "10:!GO B, 11:!GO B, 12:!GO B,^Pushed,^Not Pushed, 13:!GO B, 14:!GO B, 15:!GO B, ",
      "0: 1:^Checked,!GO B, 2: 3: 4: 5: 6: 7: 8: 9: 10: 11: 12:^Pushed,!GO B,^Not Pushed, 13: 14: 15: ",
      "0:!GO B, 1:!GO B,^Checked,^Not Checked, 2:!GO B, 3:!GO B, 4:!GO B, 5:!GO B, 6:!GO B, 7:!GO B, 8:!GO B, 9:!GO B, "
      "10:!GO B, 11:!GO B, 12:!GO B, 13:!GO B, 14:!GO B, 15:!GO B, ",
      "0:!GO B, 1:!GO B,^Checked,^Not Checked, 2:!GO B, 3:!GO B, 4:!GO B, 5:!GO B, 6:!GO B, 7:!GO B, 8:!GO B, 9:!GO B, "
      "10:!GO B, 11:!GO B, 12:!GO B,^Pushed,^Not Pushed, 13:!GO B, 14:!GO B, 15:!GO B, ",
      "0:^a,!SET [[x]]=1, 1:^Checked,^Not Checked, 2:^a,!SET [[x]]=1, 3:^a,!SET [[x]]=1, 4:^a,!SET [[x]]=1, 5:^a,!SET "
      "[[x]]=1, 6:^a,!SET [[x]]=1, 7: 8: 9:^a,!SET [[x]]=1, 10: 11:^a,!SET [[x]]=1, 12:^Pushed,^Not Pushed, 13:!SET "
      "[[x]]=1, 14:!SET [[x]]=1, 15:^a,!SET [[x]]=1, "};
  // The loop below uses one index for both lists, so unequal lengths must stop the test here.
  ASSERT_EQ(records.size(), expected.size());
  for (size_t k = 0; k < records.size(); ++k) {
    std::string got;
    for (int16_t code = 0; code < 16; ++code) {
      // A fresh decision for each code keeps one type change from affecting the next. Every result
      // is thus record, then one type.
      CmDecisionItem d;
      if (!records[k].empty()) d.Load(records[k]);
      // After the List record, code 2 gives both lines, 7, 8 and 10 give none, and 13 and 14 give
      // only the !SET line. Code 1 gives its two standard options. After the Command record, code
      // 12 keeps the single !GO B as it was read, without the standard options added.
      d.setIntControl(code);
      got += std::to_string(code) + ":";
      for (const std::string& line : Texts(d.OptsAndActs())) got += line + ",";
      got += " ";
    }
    EXPECT_EQ(got, expected[k]) << records[k];
  }
}

// The number and help fields read as the general conversion reads them.
TEST_F(Record, NumberFieldsReadAsTheyConvert) {
  for (const char* text : {"0", "7", "0012", "9999", "10000", "32767", "1.5", "2.5", " 12", "12 ", "&H10", "-3", "+4",
                           "1e2", "x", "", "00000"}) {
    const Variant v{std::string(text)};
    // The expected value comes from the general conversion itself, with 0 for text that is no
    // number. All the numbers lie within 16 bits, so nothing may be logged.
    const int16_t expected = automation::IsNumeric(v) ? automation::CInt(v) : int16_t(0);
    CmDecisionItem d;
    // One text fills both the number and the help field, so a single load checks that the two are
    // read alike.
    d.Load(std::string(text) + "\t\tA\t\t" + text + "\t\"\"\tList\t");
    EXPECT_EQ(d.intID(), expected) << text;
    EXPECT_EQ(d.rvqHelpID(), expected) << text;
  }
  EXPECT_EQ(app.log.Value(), "");
}

}  // namespace
}  // namespace designer::test
