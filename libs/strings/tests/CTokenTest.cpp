/*
 * Tests the token class, which splits a line into fields and the delimiters between them and can
 * join them again. Split builds a token with its options set, and Fields and Delimiters read
 * everything back for comparison. Value is rebuilt from the stored fields, so edits to a field
 * show in it, and so does quote filtering, which takes place when a field is read. Later tests
 * edit, split again and change options, checking which actions split at once and which wait for
 * Refresh or a new value.
 */
#include <gtest/gtest.h>

#include <functional>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "strings/CToken.h"

using namespace lexicor;
using automation::Variant;

namespace {

// The setup of one split. An empty fsEscape leaves the token's own setting untouched.
struct Opts {
  std::string fs = ",";
  bool stripTrailing = true;
  bool filterQuotes = false;
  bool multiCharFS = false;
  std::string fsEscape;
  bool filterFSEscape = false;
};

// Options go in before the line and the separators, because some, such as stripping trailing
// delimiters, act only at the next split. Setting FS last splits the value already stored.
std::shared_ptr<CToken> Split(const std::string& line, const Opts& s) {
  auto t = std::make_shared<CToken>();
  t->setStripTrailingDelimiters(s.stripTrailing);
  t->setFilterQuotes(s.filterQuotes);
  t->setMultiCharFS(s.multiCharFS);
  t->setFilterFSEscape(s.filterFSEscape);
  if (!s.fsEscape.empty()) t->setFSEscape(Variant(s.fsEscape));
  t->setValue(line);
  t->setFS(Variant(s.fs));
  return t;
}

// Reading through F is not neutral: with a filter on, it changes the stored field. Callers that
// compare Value afterwards see the filtered text.
std::vector<std::string> Fields(CToken& t) {
  std::vector<std::string> r;
  for (int32_t k = 1; k <= t.NF(); ++k) r.push_back(t.F(k)->Value());
  return r;
}

std::vector<std::string> Delimiters(CToken& t) {
  std::vector<std::string> r;
  for (int32_t k = 1; k <= t.DelimiterCount(); ++k) r.push_back(t.Delimiter(k)->Value());
  return r;
}

using V = std::vector<std::string>;

// An empty line has one empty field, but a line of separators alone is stripped to nothing and has
// none. With stripping off, a final separator is kept as a delimiter without opening a field after
// it: "a,b," has two fields and two delimiters, and "a,b,," has three of each.
TEST(CToken, SplitsLines) {
  Opts noStrip;
  noStrip.stripTrailing = false;
  Opts tabComma;
  tabComma.fs = "\t,";
  Opts tabCommaFiltered = tabComma;
  tabCommaFiltered.filterQuotes = true;
  Opts escaped;
  escaped.fsEscape = "\\";
  Opts escapedFiltered = escaped;
  escapedFiltered.filterFSEscape = true;
  Opts colons;
  colons.fs = "::";
  colons.multiCharFS = true;
  Opts noFS;
  noFS.fs = "";
  struct Case {
    const char* name;
    std::string line;
    Opts setup;
    V fields;
    V delimiters;
    std::string value;
  } cases[] = {
      {"three fields", "a,b,c", {}, {"a", "b", "c"}, {",", ","}, "a,b,c"},
      {"empty field between", "a,,b", {}, {"a", "", "b"}, {",", ","}, "a,,b"},
      {"trailing comma kept", "a,b,", noStrip, {"a", "b"}, {",", ","}, "a,b,"},
      {"trailing comma stripped", "a,b,", {}, {"a", "b"}, {","}, "a,b"},
      {"two trailing commas kept", "a,b,,", noStrip, {"a", "b", ""}, {",", ",", ","}, "a,b,,"},
      {"empty line", "", {}, {""}, {}, ""},
      {"only separators", ",,,", {}, {}, {}, ""},
      {"no separators set", "a,b", noFS, {"a,b"}, {}, "a,b"},
      {"quoted separator", "x,\"a,b\",y", tabComma, {"x", "\"a,b\"", "y"}, {",", ","}, "x,\"a,b\",y"},
      {"quotes filtered", "x,\"a,b\",y", tabCommaFiltered, {"x", "a,b", "y"}, {",", ","}, "x,a,b,y"},
      {"tab and comma", "a\tb,c", tabComma, {"a", "b", "c"}, {"\t", ","}, "a\tb,c"},
      {"escaped quote", "\"a\\\",b\",c", {}, {"\"a\\\",b\"", "c"}, {","}, "\"a\\\",b\",c"},
      {"unterminated quote", "a,\"b,c", {}, {"a", "\"b,c"}, {","}, "a,\"b,c"},
      {"escaped separator", "a\\,b,c", escaped, {"a\\,b", "c"}, {","}, "a\\,b,c"},
      {"escaped separator filtered", "a\\,b,c", escapedFiltered, {"a,b", "c"}, {","}, "a,b,c"},
      {"two-character separator", "a::b:c", colons, {"a", "b:c"}, {"::"}, "a::b:c"},
      {"two-character separator at the end", "a::b::", colons, {"a", "b"}, {"::"}, "a::b"},
  };
  for (const Case& c : cases) {
    auto t = Split(c.line, c.setup);
    EXPECT_EQ(t->NF(), int32_t(c.fields.size())) << c.name;
    EXPECT_EQ(Fields(*t), c.fields) << c.name;
    EXPECT_EQ(Delimiters(*t), c.delimiters) << c.name;
    // Comes after the fields have been read, which is why the filtered cases expect a line without
    // its quotes or escapes.
    EXPECT_EQ(t->Value(), c.value) << c.name;
  }
}

TEST(CToken, SeparatorSetsOfAnySizeSplitAnywhereInALongLine) {
  // Separators fall before, on and after the 16-byte blocks a search reads.
  const std::string x15(15, 'x'), y16(16, 'y'), z17(17, 'z');
  // In the first case the semicolon is at offset 15, the last byte of the first block, and the "e"
  // at 15 + 1 + 16 = 32, the first byte of the third.
  struct Case {
    std::string fs, line;
    V fields;
  } cases[] = {
      {";e", x15 + ";" + y16 + "e" + z17, {x15, y16, z17}},
      {"[]<>", x15 + "<" + y16 + "]" + z17 + ">w[" + y16, {x15, y16, z17, "w", y16}},
      {"abcde", "1a2b3c4d5e6,7", {"1", "2", "3", "4", "5", "6,7"}},
      {"!#$%&*+", x15 + "+" + y16 + "!" + "\"q+q\"" + "#" + z17, {x15, y16, "\"q+q\"", z17}},
      {"!#$%&*+", x15 + y16 + z17, {x15 + y16 + z17}},
  };
  for (const Case& c : cases) {
    Opts o;
    o.fs = c.fs;
    auto t = Split(c.line, o);
    EXPECT_EQ(Fields(*t), c.fields) << c.fs;
    EXPECT_EQ(t->Value(), c.line) << c.fs;
  }
}

TEST(CToken, ValueAndFSInEitherOrder) {
  CToken t;
  t.setFS(Variant(","));
  t.setValue("p,q");
  EXPECT_EQ(Fields(t), (V{"p", "q"}));
  // The line is joined to "p,q" first; it has no semicolon, so one field remains.
  t.setFS(Variant(";"));  // splits the rebuilt line again
  EXPECT_EQ(Fields(t), (V{"p,q"}));
}

TEST(CToken, FieldOneOfALineWithoutFields) {
  auto t = Split(",,", {});
  EXPECT_EQ(t->NF(), 0);
  // Field 1 can be read even though NF is 0, and is empty. Field 2 of such a line gives a null
  // pointer, not error 9.
  auto f = t->F(1);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->Value(), "");
  EXPECT_FALSE(t->F(2));
}

TEST(CToken, FilteredReadsLast) {
  Opts s;
  s.filterQuotes = true;
  auto t = Split("\"x\",y", s);
  auto first = t->F(1);
  EXPECT_EQ(first->Value(), "x");
  EXPECT_EQ(t->F(1)->Value(), "x");
  // While the object is held, each read returns that same object.
  EXPECT_EQ(t->F(1).get(), first.get());
  t->setFilterQuotes(false);
  EXPECT_EQ(t->F(1)->Value(), "x");  // the stored field was changed
  // The handle is the token's field, not a copy, so removing its one character empties the field.
  first->DeleteChars(1, 1);
  EXPECT_EQ(t->F(1)->Value(), "");
}

// Fields taken one by one and let go read as fields taken all at once, and
// each object handed out is what a field object is when it is made, whatever
// the fields taken before it were; a field object still held, or changed
// before it was let go, stays the token's field.
TEST(CToken, FieldsTakenOneByOneReadAsFieldObjects) {
  Opts s;
  s.filterQuotes = true;
  const std::string line = "a longer first field,\"b\",,c,\"d, e\"";
  auto t = Split(line, s);
  std::vector<std::string> oneByOne;
  for (int32_t k = 1; k <= t->NF(); ++k) {
    auto f = t->F(k);
    // The reference: a field object made afresh from the same bytes, against which text, capacity
    // and leftover bytes are compared.
    auto made = CString::FromBytes(t->FieldBytes(k), 20);
    EXPECT_EQ(f->Value(), made->Value()) << k;
    EXPECT_EQ(f->Capacity(), made->Capacity()) << k;
    // No bytes of an earlier field behind its end.
    EXPECT_EQ(f->TruncAtNull(), made->TruncAtNull()) << k;
    // Lengthening shows whether bytes of an earlier, longer field are left behind the end; both
    // objects must show the same padding.
    f->setLength(f->Length() + 3);
    made->setLength(made->Length() + 3);
    EXPECT_EQ(f->Value(), made->Value()) << k;
    // Restores the length before f is let go, as the change would otherwise stay in the token and
    // in the joined line below.
    f->setLength(f->Length() - 3);
    oneByOne.push_back(f->Value());
  }
  EXPECT_EQ(oneByOne, V({"a longer first field", "b", "", "c", "d, e"}));
  EXPECT_EQ(Fields(*Split(line, s)), oneByOne);
  EXPECT_EQ(t->Value(), "a longer first field,b,,c,d, e");

  // Held, changed while held, changed and let go, made bigger and let go.
  auto u = Split("one,two,three,four,five", Opts{});
  auto held = u->F(1);
  // The object is let go at the end of this statement, so the token must notice the change and
  // keep it.
  u->F(2)->setValue("TWO");
  auto three = u->F(3);
  three->setValue("3");
  three.reset();
  // Here the text stays the same and only the capacity differs; that must survive letting go as
  // well.
  u->F(4)->SetBufferSize(100);
  EXPECT_EQ(u->F(5)->Value(), "five");
  held->setValue("ONE");
  EXPECT_EQ(u->Value(), "ONE,TWO,3,four,five");
  EXPECT_EQ(u->F(1).get(), held.get());
  EXPECT_EQ(u->F(4)->Capacity(), 100);
  EXPECT_EQ(u->F(2)->Value(), "TWO");
  // A field let go unchanged reads as before when it is taken again.
  for (int32_t k = 1; k <= u->NF(); ++k) EXPECT_EQ(u->F(k)->Value(), V({"ONE", "TWO", "3", "four", "five"})[k - 1]);
  EXPECT_EQ(u->Value(), "ONE,TWO,3,four,five");
}

// Reading a quoted field by its text, then again in every way, and then the
// whole line, gives what reading it as a field object gives.
TEST(CToken, AQuotedFieldReadByItsTextReadsAsItsObject) {
  Opts s;
  s.fs = "\t,";
  s.filterQuotes = true;
  const std::string line = "\"What next?\"\t\"\"x\"\"\t \"pad\" \t\"a\\\"b\"\t\"\"\tplain\t\"";
  auto byObject = Split(line, s);
  auto byText = Split(line, s);
  ASSERT_EQ(byText->NF(), byObject->NF());
  for (int32_t k = 1; k <= byText->NF(); ++k) {
    const std::string text = byText->FieldValue(k);
    EXPECT_EQ(text, byObject->F(k)->Value()) << k;
    // A second read must not filter again or lose more characters than the first did.
    EXPECT_EQ(byText->FieldValue(k), byObject->FieldValue(k)) << k;
    EXPECT_EQ(byText->F(k)->Value(), byObject->F(k)->Value()) << k;
  }
  EXPECT_EQ(byText->FieldValue(1), "What next?");
  EXPECT_EQ(byText->FieldValue(2), "x");
  // What filtering a field alone gives: blanks and control bytes at its ends
  // go, then its quotes, then the backslash before a quote.
  const std::vector<std::pair<std::string, std::string>> alone = {
      {"\x01x", "x"},     {"x\x02", "x"}, {" \"pad\" ", "pad"},   {"ab", "ab"},
      {"a\\\"b", "a\"b"}, {"\"\"", ""},   {"\"a\\\"b\"", "a\"b"}, {"x", "x"}};
  for (const auto& [field, value] : alone) {
    Opts tabs;
    tabs.fs = "\t";
    tabs.filterQuotes = true;
    // The added tab and "y" make the field one of two, so it is not the whole line.
    EXPECT_EQ(Split(field + "\ty", tabs)->FieldValue(1), value) << field;
  }
  EXPECT_EQ(byText->Value(), byObject->Value());
  // Split again at commas only: the fields as they were read are joined.
  byText = Split(line, s);
  byObject = Split(line, s);
  for (int32_t k = 1; k <= byText->NF(); ++k) {
    byText->FieldValue(k);
    byObject->F(k);
  }
  // The new split works on the line joined from fields already filtered. Reading by text must
  // therefore have left the same stored fields as reading by object.
  byText->setFS(Variant(","));
  byObject->setFS(Variant(","));
  EXPECT_EQ(byText->NF(), byObject->NF());
  EXPECT_EQ(byText->Value(), byObject->Value());
}

// With two fields, each of these calls must raise error 9. A negative delimiter index raises too,
// while one that is too large gives a null pointer from ChangeDelimiterChar.
TEST(CToken, IndexErrors) {
  auto t = Split("a,b", {});
  for (auto f : std::vector<std::function<void()>>{[&] { t->F(3); }, [&] { t->F(0); }, [&] { t->DeleteField(5); },
                                                   [&] { t->setF(3, Variant("x")); }, [&] { t->GetKey(4); },
                                                   [&] { t->InsertField(CString::New("z"), 2); },
                                                   [&] { t->ChangeDelimiterChar(Variant(";"), -1); }}) {
    try {
      f();
      ADD_FAILURE();
    } catch (const automation::Error& e) {
      EXPECT_EQ(e.Number(), 9);
    }
  }
}

TEST(CToken, MidLeftRightAndDelimiters) {
  auto t = Split("a,b,c,d", {});
  // The count is of delimiters, not fields: Mid(2, 1) spans one comma and gives "b,c", and Left(1)
  // gives "a,b". Mid(3, 2) would need a field 5 and gives an empty text.
  EXPECT_EQ(t->Mid(2, 1), "b,c");
  EXPECT_EQ(t->Mid(2), "b,c,d");
  EXPECT_EQ(t->Mid(3, 2), "");
  EXPECT_EQ(t->Mid(-1), "");
  EXPECT_EQ(t->Left(1), "a,b");
  EXPECT_EQ(t->Right(1), "c,d");
  EXPECT_EQ(t->GetDelimiterAt(3), ",");
  EXPECT_EQ(t->GetDelimiterAt(4), "");
  EXPECT_EQ(t->PosAt(1), 1);
  // PosAt gives the character position where a field starts: "a,b," takes four, so field 3 starts
  // at 5. A field that does not exist gives 0.
  EXPECT_EQ(t->PosAt(3), 5);
  EXPECT_EQ(t->PosAt(5), 0);
  EXPECT_EQ(t->FieldAt(0), 1);
  EXPECT_EQ(t->FieldAt(1), 2);
  EXPECT_EQ(t->FieldAt(4), 5);
}

TEST(CToken, FieldEditing) {
  auto t = Split("a,b,c", {});
  t->setF(2, Variant("B"));
  EXPECT_EQ(t->Value(), "a,B,c");
  t->DeleteField(2);
  EXPECT_EQ(t->Value(), "a,c");
  // The new field goes in front of the one at the given position.
  t->InsertField(CString::New("n"), 1);
  EXPECT_EQ(t->Value(), "n,a,c");
  // Deleting the last field leaves the delimiter before it, so the line ends in a comma though two
  // fields remain.
  t->DeleteField(3);
  EXPECT_EQ(t->Value(), "n,a,");
  EXPECT_EQ(t->NF(), 2);

  auto m = Split("a,b,c,d", {});
  // Replaces fields 2 and 3 together with the comma between them.
  m->setMid(2, 1, "X");
  EXPECT_EQ(m->Value(), "a,X,d");
  auto m2 = Split("a,b,c,d", {});
  // The new text contains a separator, so it becomes two fields in place of the three it replaced.
  m2->setMid(2, 2, "P,Q");  // split again
  EXPECT_EQ(Fields(*m2), (V{"a", "P", "Q"}));
}

TEST(CToken, ChangeDelimiterChar) {
  auto t = Split("a,b,c", {});
  auto d = t->ChangeDelimiterChar(Variant(";"), 1);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->Value(), ";");
  EXPECT_EQ(t->Value(), "a;b,c");
  // Changing one delimiter does not split the line again: FS is still a comma, yet the three
  // fields stay.
  EXPECT_EQ(t->NF(), 3);
  EXPECT_FALSE(t->ChangeDelimiterChar(Variant(";"), 5));
  // An empty delimiter joins "b" and "c" in the line.
  t->ChangeDelimiterChar(Variant(""), 2);
  EXPECT_EQ(t->Value(), "a;bc");
  auto all = Split("a,b,c", {});
  // Without an index every delimiter changes, FS becomes the new text, and the last delimiter
  // object is returned.
  auto last = all->ChangeDelimiterChar(Variant("|"));
  EXPECT_EQ(all->FS()->Value(), "|");
  EXPECT_EQ(all->Value(), "a|b|c");
  ASSERT_TRUE(last);
  EXPECT_EQ(last.get(), all->Delimiter(2).get());
  auto none = Split("abc", {});
  // There is no delimiter to return, but FS still becomes "b", and the line is split by it.
  EXPECT_FALSE(none->ChangeDelimiterChar(Variant("b")));
  EXPECT_EQ(Fields(*none), (V{"a", "c"}));
}

TEST(CToken, RefreshSplitsOneField) {
  Opts s;
  s.fs = ",;";
  auto t = Split("a,b,c", s);
  // Setting a field stores the text unsplit, even with separators in it; Refresh(2) then divides
  // that field alone. The semicolon between "x" and "y:z" joins the delimiter list in its place.
  t->setF(2, Variant("x;y:z"));
  t->Refresh(2);
  EXPECT_EQ(Fields(*t), (V{"a", "x", "y:z", "c"}));
  EXPECT_EQ(Delimiters(*t), (V{",", ";", ","}));
  t->setF(4, Variant("p,q"));
  t->Refresh(4);
  EXPECT_EQ(t->Value(), "a,x;y:z,p,q");
  t->setF(1, Variant("m,n"));
  t->Refresh();
  // A Refresh without an index splits the whole line: m, n, x, y:z, p and q.
  EXPECT_EQ(t->NF(), 6);
}

TEST(CToken, OptionsThatSplitAgain) {
  auto t = Split("\"a,b\",c", {});
  EXPECT_EQ(t->NF(), 2);
  // Takes effect at once, unlike the stripping option below.
  t->setMatchQuotes(false);
  EXPECT_EQ(Fields(*t), (V{"\"a", "b\"", "c"}));
  auto s = Split("a,b,", {});
  s->setStripTrailingDelimiters(false);  // takes effect at the next split
  EXPECT_EQ(s->DelimiterCount(), 1);
  s->setValue("a,b,");
  EXPECT_EQ(s->DelimiterCount(), 2);
  auto n = Split("a\r\nb,c", {});
  n->setNewLineAsFS(true);
  EXPECT_EQ(Fields(*n), (V{"a", "\nb", "c"}));
  auto tail = Split("a\r\nb", {});
  tail->setNewLineAsFS(true);
  EXPECT_EQ(tail->NF(), 1);  // no separator follows the line break
}

TEST(CToken, SharedOptionObjects) {
  CToken t;
  auto fs = CString::New(";");
  t.setFS(fs);
  EXPECT_EQ(t.FS().get(), fs.get());
  t.setValue("a;b,c");
  EXPECT_EQ(t.NF(), 2);
  // The token holds the same object it hands out, so this changes its separators, but no split
  // follows until Refresh.
  t.FS()->setValue(",");
  t.Refresh();
  EXPECT_EQ(t.NF(), 2);
  // NF is 2 with either separator; the text of the first field is what shows that the comma was
  // used.
  EXPECT_EQ(t.F(1)->Value(), "a;b");
  try {
    automation::Args a{Variant(int32_t(3))};
    t.Invoke("QuoteEscape", automation::MemberKind::PropertySet, a);
    ADD_FAILURE();
  } catch (const automation::Error& e) {
    EXPECT_EQ(e.Number(), 5);
    EXPECT_EQ(e.Source(), "CToken");
    EXPECT_EQ(e.Description(), "Invalid Property");
  }
}

TEST(CToken, FieldsInEveryScriptReadBackWhole) {
  const std::string lodz =
                        "\xC5\x81\xC3\xB3"
                        "d\xC5\xBA",
                    beijing = "\xE5\x8C\x97\xE4\xBA\xAC", globe = "\xF0\x9F\x8C\x8D",
                    shalom = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", marhaba = "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7";
  Opts rules;
  rules.fs = "\t,";
  rules.filterQuotes = true;
  // Bytes of a character beyond ASCII are 0x80 or above in UTF-8, so none can be mistaken for the
  // tab, comma or quote. The comma inside the quotes does not split.
  auto t = Split("1,,\"" + lodz + ", " + beijing + "\"," + globe + "\t$" + shalom + ",^" + marhaba, rules);
  EXPECT_EQ(Fields(*t), (V{"1", "", lodz + ", " + beijing, globe, "$" + shalom, "^" + marhaba}));
  EXPECT_EQ(t->F(5)->Mid(2)->Value(), shalom) << "the caption without its mark";
  EXPECT_EQ(t->FieldValue(6), "^" + marhaba);
  t->setF(4, Variant(globe + globe));
  EXPECT_EQ(t->F(4)->Value(), globe + globe);
  EXPECT_EQ(t->GetDelimiterAt(4), "\t");
  EXPECT_EQ(automation::CStr(t->GetKey(5)), "$" + shalom);
}

TEST(CToken, TokenizeCharAtAndClear) {
  auto t = Split("a,b", {});
  // Fields are pushed in order, so the last one is on top.
  auto stack = t->Tokenize();
  EXPECT_EQ(stack->Size(), 2);
  EXPECT_EQ(automation::CStr(stack->Top()), "b");
  EXPECT_EQ(t->CharAt(3), "b");
  // Overwriting the only separator splits the line again, leaving one field.
  t->setCharAt(2, ";");
  EXPECT_EQ(t->NF(), 1);
  EXPECT_EQ(t->Value(), "a;b");
  // Clear also empties the separators and puts the options back to their defaults, so FS has to be
  // set again before the next split.
  t->Clear();
  EXPECT_EQ(t->NF(), 0);
  EXPECT_EQ(t->FS()->Value(), "");
  EXPECT_EQ(t->QuoteEscape()->Value(), "\\");
  EXPECT_TRUE(t->MatchQuotes());
  EXPECT_TRUE(t->StripTrailingDelimiters());
  EXPECT_TRUE(t->FilterQuoteEscapes());
  EXPECT_FALSE(t->FilterQuotes());
}

// Each field has a comma inside its quotes, so a split that lost track of the quotes would give a
// different count. Numbering in the text starts at 0, hence f49998 in field 49999.
TEST(CToken, LongLineSplitsIntoEveryField) {
  std::string line;
  for (int k = 0; k < 50000; ++k) line += "\"f" + std::to_string(k) + ",x\"\t";
  Opts s;
  s.fs = "\t,";
  s.filterQuotes = true;
  auto t = Split(line, s);
  ASSERT_EQ(t->NF(), 50000);
  EXPECT_EQ(t->F(49999)->Value(), "f49998,x");
}

TEST(CToken, LateBound) {
  RegisterClasses();
  auto o = automation::CreateObject("vmcLexicor2.CToken");
  o->Let("FS", ",");
  o->Let("Value", "a,b,c");
  EXPECT_EQ(automation::CLng(o->Get("NF")), 3);
  EXPECT_EQ(automation::CStr(o->Get("F", int32_t(2))), "b");
  // A count of 0 takes the rest of the line, here fields 2 and 3.
  EXPECT_EQ(automation::CStr(o->Get("Mid", int32_t(2), int32_t(0))), "b,c");
  EXPECT_EQ(automation::CStr(Variant(o)), "a,b,c");
  o->Call("DeleteField", int32_t(1));
  EXPECT_EQ(automation::CStr(o->Get("Value")), "b,c");
}

}  // namespace
