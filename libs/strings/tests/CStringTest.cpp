/*
 * Tests the text buffer class and the conversion helpers beneath it. Text enters and leaves as
 * UTF-8 but is held as single bytes, so lengths, positions and capacities count stored bytes, and
 * positions start at 1. Many members edit the object in place and return it for chaining, while
 * others hand out a new object; the tests compare addresses to fix which is which. The last tests
 * check IsAscii, ToAnsi and KeptAsIs directly.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "scripting/TextCodec.h"
#include "strings/CString.h"
#include "strings/Strings.h"

using namespace lexicor;
using automation::Variant;

namespace {

// Runs f and requires an automation error with this number raised by "CString". The description is
// compared when one is given. An exception of another type is not caught here and fails the test
// in the framework.
void ExpectError(const std::function<void()>& f, int32_t number, const std::string& description = {}) {
  try {
    f();
    ADD_FAILURE() << "no error raised";
  } catch (const automation::Error& e) {
    EXPECT_EQ(e.Number(), number);
    EXPECT_EQ(e.Source(), "CString");
    if (!description.empty()) {
      EXPECT_EQ(e.Description(), description);
    }
  }
}

TEST(CString, NewObjectAndExactGrowth) {
  auto s = CString::New();
  EXPECT_EQ(s->Length(), 0);
  EXPECT_EQ(s->Value(), "");
  EXPECT_EQ(s->Capacity(), 256);
  s->Append(Variant(std::string(300, 'x')));
  // Growth is to the exact size needed, with no spare room: 300 here, then 302 after the two
  // digits of 12.
  EXPECT_EQ(s->Capacity(), 300);
  EXPECT_EQ(s->Length(), 300);
  s->Append(Variant(int16_t(12)));
  EXPECT_EQ(s->Value().substr(300), "12");
  EXPECT_EQ(s->Capacity(), 302);
}

TEST(CString, AppendsManyPiecesKeepingEveryByte) {
  CString s;
  std::string expected;
  for (int k = 0; k < 20000; ++k) {
    std::string piece = std::to_string(k) + ",";
    s.AppendText(piece);
    expected += piece;
  }
  EXPECT_EQ(s.Value(), expected);
  EXPECT_EQ(s.Capacity(), s.Length());
}

TEST(CString, AppendOfAnotherBufferAndOfItself) {
  auto a = CString::New("ab");
  auto b = CString::New("cd");
  // The second append reads from the very buffer it extends: "abcd" must be doubled even if the
  // storage moves while growing.
  a->Append(Variant(b)).Apd(Variant(a));
  EXPECT_EQ(a->Value(), "abcdabcd");
  a->Append(Variant(""));
  EXPECT_EQ(a->Length(), 8);
}

// Delete and Replace may change the length; without a count they reach to the end, so Z at 5
// replaces "ef". The Left, Right and Mid setters overwrite in place and keep the length at 6:
// setLeft(4, "XY") changes two characters, and setRight(3, "XYZW") drops the W. A delete starting
// at 7, just past the end, does nothing.
TEST(CString, RangeEdits) {
  struct Case {
    const char* name;
    std::function<void(CString&)> edit;
    const char* result;
  };
  const Case cases[] = {
      {"DeleteChars(3, 2)", [](CString& s) { s.DeleteChars(3, 2); }, "abef"},
      {"DeleteChars(3)", [](CString& s) { s.DeleteChars(3); }, "ab"},
      {"DeleteChars(1, 6)", [](CString& s) { s.DeleteChars(1, 6); }, ""},
      {"DeleteChars(7)", [](CString& s) { s.DeleteChars(7); }, "abcdef"},
      {"Replace XY at 2 for 3", [](CString& s) { s.Replace("XY", 2, 3); }, "aXYef"},
      {"Replace Z at 5", [](CString& s) { s.Replace("Z", 5); }, "abcdZ"},
      {"Left let 4 XY", [](CString& s) { s.setLeft(4, Variant("XY")); }, "XYcdef"},
      {"Right let 3 XYZW", [](CString& s) { s.setRight(3, Variant("XYZW")); }, "abcXYZ"},
      {"Mid let 2 for 2 XYZ", [](CString& s) { s.setMid(2, 2, Variant("XYZ")); }, "aXYdef"},
      {"Mid let 5 QRST", [](CString& s) { s.setMid(5, std::nullopt, Variant("QRST")); }, "abcdQR"},
      {"Reverse", [](CString& s) { s.Reverse(); }, "fedcba"},
      {"UCase", [](CString& s) { s.UCase(); }, "ABCDEF"},
  };
  for (const Case& c : cases) {
    // A fresh object for each case, since the edits work in place.
    auto s = CString::New("abcdef");
    c.edit(*s);
    EXPECT_EQ(s->Value(), c.result) << c.name;
  }
}

TEST(CString, StripCharsReturnsTheCopyAndKeepsItsText) {
  auto s = CString::New("abcdef");
  auto copy = s->StripChars(2, 3);
  EXPECT_EQ(s->Value(), "aef");
  EXPECT_EQ(copy->Value(), "aef");
  EXPECT_NE(copy.get(), s.get());
}

TEST(CString, RangeErrors) {
  auto s = CString::New("abc");
  ExpectError([&] { s->Mid(-1); }, 5, "Invalid starting position");
  ExpectError([&] { s->Left(-1); }, 5, "Invalid length");
  ExpectError([&] { s->Right(-1); }, 5, "Invalid length");
  ExpectError([&] { s->DeleteChars(2, -1); }, 5, "Invalid length");
  ExpectError([&] { s->setLength(-1); }, 5, "Invalid length");
  // Start 0 is an error for DeleteChars, while Mid(0) gives an empty text.
  ExpectError([&] { s->DeleteChars(0, 1); }, 5, "Invalid starting position");
  ExpectError([&] { s->Replace("x", 5); }, 5, "Invalid starting position");
  ExpectError([&] { s->Char(0); }, 6);
  ExpectError([&] { s->Char(4); }, 6);
  ExpectError([&] { CString().StripParens(); }, 6);
  // None of the refused calls may have changed the text.
  EXPECT_EQ(s->Value(), "abc");
}

TEST(CString, MidLeftRight) {
  auto s = CString::New("abc");
  EXPECT_EQ(s->Mid(0)->Value(), "");
  EXPECT_EQ(s->Mid(5)->Value(), "");
  EXPECT_EQ(s->Mid(2)->Value(), "bc");
  EXPECT_EQ(s->Mid(2, 1)->Value(), "b");
  EXPECT_EQ(s->Mid(2, 9)->Value(), "bc");
  EXPECT_EQ(s->Left(9)->Value(), "abc");
  EXPECT_EQ(s->Right(2)->Value(), "bc");
  // Even when the whole text is taken the result is a new object, so changing it leaves the source
  // alone.
  EXPECT_NE(s->Left(3).get(), s.get());
  EXPECT_EQ(s->Mid(1)->Capacity(), 256);
}

TEST(CString, LengthCharAndAsc) {
  auto s = CString::New("ab");
  // Lengthening pads with blanks, shortening cuts.
  s->setLength(5);
  EXPECT_EQ(s->Value(), "ab   ");
  s->setLength(1);
  EXPECT_EQ(s->Value(), "a");
  EXPECT_EQ(s->Char(1), 'a');
  s->setChar(1, 'z');
  // Writing outside the text is ignored, whereas reading there with Char raises error 6.
  s->setChar(2, 'y');  // outside the text: nothing happens
  EXPECT_EQ(s->Value(), "z");
  EXPECT_EQ(s->Asc(), 'z');
  EXPECT_EQ(CString().Asc(), -1);
}

// The fold moves more than letters: '{' is 0x7B and folds by 0x20 to 0x5B, which is '[', so those
// two compare equal. UCase, in contrast, changes only a to z.
TEST(CString, Compare) {
  struct Case {
    const char* a;
    const char* b;
    int16_t r;
  } cases[] = {{"abc", "ABD", -1}, {"abc", "ABC", 0}, {"ab", "abc", -1},
               {"abd", "abc", 1},  {"a", "[", -1},    {"{", "[", 0}};
  for (const Case& c : cases) {
    auto a = CString::New(c.a), b = CString::New(c.b);
    EXPECT_EQ(a->Compare(*b), c.r) << c.a << " " << c.b;
    EXPECT_EQ(b->Value(), c.b);
  }
}

// Positions count from 1 and 0 means not found. An empty search text or a start below 1 raises
// error 9, but a start past the end just finds nothing.
TEST(CString, FindAndInstr) {
  auto s = CString::New("abcabc");
  EXPECT_EQ(s->Find("bc", 3), 5);
  EXPECT_EQ(s->Find("bc"), 2);
  EXPECT_EQ(s->Find("bc", 3), 5);  // the cached table gives the same
  EXPECT_EQ(s->Find("abcabcx"), 0);
  EXPECT_EQ(s->Find("ca"), 3);
  EXPECT_EQ(s->Find("cc"), 0);
  EXPECT_EQ(s->Find("c", 7), 0);
  EXPECT_EQ(s->Instr(Variant(CString::New("cab"))), 3);
  // The number is searched for as the text "1".
  EXPECT_EQ(s->Instr(Variant(int16_t(1))), 0);
  auto t = CString::New("aaab");
  // "aa" matches at 1 and then fails on the third letter. The search has to move on by one place,
  // not past the letters already matched, to find 2.
  EXPECT_EQ(t->Find("aab"), 2);
  ExpectError([&] { s->Find(""); }, 9);
  ExpectError([&] { s->Find("a", 0); }, 9);
}

// Blanks, tabs and line ends around the text go first, then a pair of quotes. A quote without a
// partner stays, as in "a with only an opening quote. A lone quote is kept when it is the whole
// text but vanishes when blanks surround it.
TEST(CString, Quoting) {
  auto s = CString::New("  \"x y\"  ");
  auto r = s->StripQuotes();
  EXPECT_EQ(s->Value(), "x y");
  EXPECT_EQ(r->Value(), "x y");
  EXPECT_NE(r.get(), s.get());
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"ab", "ab"}, {"\"", "\""},         {" \" ", ""},  {"  ", ""},
               {"\"\"", ""}, {"\t\"a\"\r\n", "a"}, {"\"a", "\"a"}};
  for (const Case& c : cases) {
    auto t = CString::New(c.in);
    t->StripQuotes();
    EXPECT_EQ(t->Value(), c.out) << "[" << c.in << "]";
  }
  auto q = CString::New("\"q\"");
  EXPECT_EQ(q->GetStripQuotes()->Value(), "q");
  EXPECT_EQ(q->Value(), "\"q\"");
  auto a = CString::New("x");
  auto added = a->AddQuotes();
  EXPECT_EQ(a->Value(), "\"x\"");
  EXPECT_EQ(added->Value(), "\"x\"");
  EXPECT_NE(added.get(), a.get());
  // Only a backslash directly before a quote is removed; the doubled backslash and the one at the
  // end stay.
  auto e = CString::New("a\\\"b\\\\c\\");
  e->StripQuoteEscapes();
  EXPECT_EQ(e->Value(), "a\"b\\\\c\\");
}

TEST(CString, Words) {
  auto s = CString::New("alpha beta");
  auto w = s->GetFirstWord();
  EXPECT_EQ(w->Value(), "alpha");
  EXPECT_NE(w.get(), s.get());
  auto one = CString::New("alpha");
  // With no second word the object itself comes back, not a copy, so a caller that edits the
  // result edits the source too. A trailing blank alone does not count as a second word, and
  // StripFirstWord then leaves the text as it is.
  EXPECT_EQ(one->GetFirstWord().get(), one.get());
  auto trailing = CString::New("alpha ");
  EXPECT_EQ(trailing->GetFirstWord().get(), trailing.get());
  EXPECT_EQ(CString::New(" x")->GetFirstWord()->Value(), "");
  s->StripFirstWord();
  EXPECT_EQ(s->Value(), "beta");
  trailing->StripFirstWord();
  EXPECT_EQ(trailing->Value(), "alpha ");
  auto c = CString::New("a,b,,");
  c->StripTrailingCommas();
  EXPECT_EQ(c->Value(), "a,b");
  auto t = CString::New("x;:;");
  t->StripTrailingChars(*CString::New(":;"));
  EXPECT_EQ(t->Value(), "x");
  // An empty set of characters strips nothing.
  t->StripTrailingChars(CString());
  EXPECT_EQ(t->Value(), "x");
}

// The opening parenthesis goes together with the one that closes it, wherever that stands: "(a)b"
// becomes "ab". Nested outer pairs all go, so "((g7))" becomes "g7". Without a partner the opening
// one is still removed, and text that does not start with one is untouched.
TEST(CString, StripParensRemovesTheMatchingParenthesis) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"(abc)", "abc"},     {"((g7))", "g7"}, {"(a)b", "ab"},
               {"(a(b)c)", "a(b)c"}, {"(abc", "abc"},  {"abc)", "abc)"}};
  for (const Case& c : cases) {
    auto s = CString::New(c.in);
    s->StripParens();
    EXPECT_EQ(s->Value(), c.out) << c.in;
  }
}

// Letters, digits, underscore and dot make a valid name, and a leading digit is accepted.
// GetVarName returns a new object when it removes brackets and the object itself when there are
// none; GetListRef edits in place and returns itself.
TEST(CString, References) {
  EXPECT_TRUE(CString::New("Total_2")->IsValidVariable());
  EXPECT_TRUE(CString::New("2x")->IsValidVariable());
  EXPECT_TRUE(CString::New("a.b")->IsValidVariable());
  EXPECT_FALSE(CString::New("a-b")->IsValidVariable());
  EXPECT_FALSE(CString::New("")->IsValidVariable());
  auto v = CString::New("[[Age]]");
  auto name = v->GetVarName();
  EXPECT_EQ(name->Value(), "Age");
  EXPECT_NE(name.get(), v.get());
  EXPECT_EQ(v->Value(), "[[Age]]");
  auto plain = CString::New("Age");
  EXPECT_EQ(plain->GetVarName().get(), plain.get());
  auto l = CString::New("<<Cars:Price;2>>");
  EXPECT_EQ(&l->GetListRef(), l.get());
  EXPECT_EQ(l->Value(), "Cars:Price;2");
  auto one = CString::New("<");
  one->GetListRef();
  EXPECT_EQ(one->Value(), "<");
}

// The plain trims take blanks only and stop at the tab. Those ending in E take tabs as well, so
// LTrimE gets down to "a" where LTrim leaves "\t a".
TEST(CString, Trims) {
  struct Case {
    std::function<void(CString&)> f;
    const char* out;
  } cases[] = {{[](CString& s) { s.LTrim(); }, "\t a \t  "},  {[](CString& s) { s.RTrim(); }, "  \t a \t"},
               {[](CString& s) { s.Trim(); }, "\t a \t"},     {[](CString& s) { s.LTrimE(); }, "a \t  "},
               {[](CString& s) { s.RTrimE(); }, "  \t a"},    {[](CString& s) { s.TrimeE(); }, "a"},
               {[](CString& s) { s.LCase(); }, "  \t a \t  "}};
  for (const Case& c : cases) {
    auto s = CString::New("  \t a \t  ");
    c.f(*s);
    EXPECT_EQ(s->Value(), c.out);
  }
}

TEST(CString, BufferSizeTruncAtNullAndValueSet) {
  auto s = CString::New("hello");
  char* p = s->StrPtr();
  EXPECT_EQ(p[5], '\0');
  // Copies the closing zero byte too. Writing through the pointer does not change the length, so
  // TruncAtNull is needed to set it to the new end, 3.
  std::memcpy(p, "abc", 4);
  EXPECT_EQ(s->TruncAtNull(), 3);
  EXPECT_EQ(s->Value(), "abc");
  // A buffer smaller than the text cuts the text.
  s->SetBufferSize(2);
  EXPECT_EQ(s->Capacity(), 2);
  EXPECT_EQ(s->Value(), "ab");
  s->Compact();
  EXPECT_EQ(s->Capacity(), 2);
  auto other = CString::New("xyz");
  s->setValue(*other);
  EXPECT_EQ(s->Length(), 3);
  // Assigning a value leaves ten bytes of spare room: 3 + 10.
  EXPECT_EQ(s->Capacity(), 13);
  s->Clear();
  EXPECT_EQ(s->Length(), 0);
  EXPECT_EQ(s->TruncAtNull(), 3);  // Clear leaves the bytes
}

TEST(CString, CharactersAreSingleBytes) {
  auto s = CString::New("caf\xC3\xA9!");
  // The accented letter is two bytes in UTF-8 but one stored byte, 0xE9, so the length is 5 and
  // position 4 is the whole letter.
  EXPECT_EQ(s->Length(), 5);
  EXPECT_EQ(s->Char(4), 0xE9);
  EXPECT_EQ(s->Mid(4, 1)->Value(), "\xC3\xA9");
  EXPECT_EQ(s->Value(), "caf\xC3\xA9!");
}

// A character outside Windows-1252 is the lead byte 0x81 and its UTF-8
// bytes; lengths and positions count those bytes.
TEST(CString, TextOfEveryScriptComesBackAndCountsItsBytes) {
  struct Case {
    const char* text;
    int32_t length;
  };
  // A character stored with the lead byte costs one byte more than its UTF-8 form: two characters
  // of three bytes make 2 * (1 + 3) = 8, and the single four-byte one makes 5.
  const Case cases[] = {
      {"\xC5\x81\xC3\xB3"
       "d\xC5\xBA",
       8},                                               // Łódź: Ł and ź 3 bytes each, ó one
      {"\xE5\x8C\x97\xE4\xBA\xAC", 8},                   // 北京
      {"\xF0\x9F\x8C\x8D", 5},                           // 🌍
      {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", 12},          // שלום
      {"\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7", 15},  // مرحبا
  };
  auto whole = CString::New();
  std::string expected;
  for (const Case& c : cases) {
    auto s = CString::New(c.text);
    EXPECT_EQ(s->Value(), c.text);
    EXPECT_EQ(s->Length(), c.length) << c.text;
    // Whole characters cut out by their positions read back.
    const int32_t at = whole->Length() + 1;
    whole->AppendText(c.text).AppendText(",");
    expected += std::string(c.text) + ",";
    // Positions follow the stored lengths. The first text takes 8 bytes and its comma 1, so the
    // second starts at 10, and Find must report the same place.
    EXPECT_EQ(whole->Mid(at, c.length)->Value(), c.text);
    EXPECT_EQ(whole->Find(c.text), at) << c.text;
  }
  EXPECT_EQ(whole->Value(), expected);
  // The first text is 7 bytes in UTF-8, hence substr(7), although it occupies 8 in the object.
  EXPECT_EQ(whole->Copy()->UCase().Value(),
            "\xC5\x81\xC3\xB3"
            "D\xC5\xBA" +
                expected.substr(7))
      << "only a to z change case";
  // Replaces the 8 stored bytes of the first text; cutting fewer would leave part of a character
  // behind.
  whole->Replace("caf\xC3\xA9", 1, 8);
  EXPECT_EQ(whole->Value(), "caf\xC3\xA9" + expected.substr(std::strlen(cases[0].text)));
  // Older Windows-1252 bytes read as they always did.
  EXPECT_EQ(CString::FromBytes("caf\xE9 \x81!")->Value(), "caf\xC3\xA9 \xC2\x81!");
}

TEST(CString, LateBoundMembersChainAndCreate) {
  RegisterClasses();
  auto o = automation::CreateObject("vmcLexicor2.CString");
  o->Let("Value", "  abc ");
  Variant r = o->Call("Trim");
  // Trim hands back the object it was called on, so late-bound calls can be chained; Mid below
  // gives a new one.
  EXPECT_EQ(r.Object().get(), o.get());
  EXPECT_EQ(automation::CStr(Variant(o)), "abc");
  Variant mid = o->Get("Mid", int32_t(2));
  EXPECT_EQ(automation::CStr(mid), "bc");
  EXPECT_NE(mid.Object().get(), o.get());
  o->Call("Replace", "Z", int32_t(1), int32_t(1));
  EXPECT_EQ(automation::CStr(o->Get("Value")), "Zbc");
  EXPECT_EQ(automation::CLng(o->Get("Length")), 3);
  try {
    o->Get("Mid", int32_t(-1));
    ADD_FAILURE();
  } catch (const automation::Error& e) {
    EXPECT_EQ(e.Number(), 5);
    EXPECT_EQ(e.Source(), "CString");
    EXPECT_EQ(e.Description(), "Invalid starting position");
  }
}

}  // namespace

// A byte of 0x80 or above is found wherever it stands in a text of any
// length, and a text without one is ASCII.
TEST(CString, IsAsciiFindsAHighByteAtEveryPlace) {
  // Lengths up to 70 cross the ends of 8-, 16-, 32- and 64-byte blocks and leave tails of many
  // sizes after them, so a search reading whole blocks is tried at its seams.
  for (size_t length = 0; length <= 70; ++length) {
    const std::string plain(length, 'a');
    EXPECT_TRUE(IsAscii(plain)) << length;
    for (size_t at = 0; at < length; ++at) {
      std::string high = plain;
      high[at] = '\x80';
      EXPECT_FALSE(IsAscii(high)) << length << " at " << at;
    }
  }
}

// Text converted into one buffer again and again, longer, shorter, with a
// character beyond ASCII at the start or the end of a long text and after
// one, gives each text's own bytes.
TEST(CString, ToAnsiIntoAReusedBufferGivesEachTextsBytes) {
  const std::string longText(100, 'x');
  std::string out;
  struct Case {
    std::string text;
    std::string bytes;
  } const cases[] = {
      {longText, longText},
      {"short", "short"},
      {"ab\xC3\xA9" + longText, "ab\xE9" + longText},
      {longText, longText},
      {longText + "\xC3\xA9", longText + "\xE9"},
      {"\xC3\xA9t\xC3\xA9", "\xE9t\xE9"},
      {std::string(40, 'y'), std::string(40, 'y')},
      {"", ""},
  };
  for (const Case& c : cases) {
    // Room enough, as a buffer used before keeps it.
    out.reserve(200);
    // The call has to set the size as well as the bytes: after a text of 100 the buffer must
    // shrink to the 5 of "short".
    ToAnsi(c.text, out);
    EXPECT_EQ(out, c.bytes) << c.text;
  }
}

// KeptAsIs says whether the code page brings the text back as it is: for
// every character alone and between two others, and for bytes that are not
// UTF-8.
TEST(CString, KeptAsIsIsWhetherTheCodePageBringsTheTextBack) {
  // The plain definition KeptAsIs is measured against: convert to the code page and back, then
  // compare.
  auto back = [](const std::string& text) { return FromAnsi(ToAnsi(text)) == text; };
  int wrong = 0;
  std::string first;
  for (uint32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    // Surrogates are not characters and have no valid UTF-8 form.
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    const std::string alone = scripting::Utf8Of(cp), between = "a" + alone + "\xC3\xA9";
    for (const std::string& text : {alone, between}) {
      if (KeptAsIs(text) == back(text)) continue;
      // Mismatches are counted and the first one kept, so a fault gives one message instead of up
      // to two for each of 1,112,064 characters.
      if (wrong++ == 0) first = text;
    }
  }
  EXPECT_EQ(wrong, 0) << "first: " << first;
  // Among these are sequences cut short, an encoded surrogate, an overlong form and a code above
  // 0x10FFFF.
  for (const char* text : {"\xE9", "Gr\xC3\xBCn\x81", "\x81\xC3\xA9", "\xC3", "\xED\xA0\x80", "\xC0\xAF", "\xC2\x81",
                           "\xC2\x9F x", "\xF4\x90\x80\x80", "\xC3\xA9\xE2\x82"})
    EXPECT_EQ(KeptAsIs(text), back(text)) << text;
  // Fixed answers, so that the test does not rest on the comparison with back alone.
  EXPECT_FALSE(KeptAsIs("\xE9"));
  EXPECT_TRUE(KeptAsIs("Gr\xC3\xBCn \xE2\x82\xAC \xF0\x9F\x98\x80"));
}
