/*
 * Pins down how values convert, parse, combine and compare, mostly as tables of inputs and
 * expected results run through one loop. Errors are compared by number, with 0 standing for no
 * error. Two tests go beyond fixed rows: random decimals are held against strtod, and random byte
 * texts against a comparison of their upper-case forms. Both use fixed seeds, so a failure can be
 * repeated. The test of text output changes the locale of the whole process, which other number
 * parsing in the same run depends on.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "automation/Conversions.h"
#include "automation/Error.h"

using namespace automation;

namespace {

int ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const Error& e) {
    return e.Number();
  }
  return 0;
}

TEST(Conversions, CIntAndCLngRoundHalvesToEven) {
  // A half goes to the even neighbour, so 2.5 and 1.5 both give 2 while 3.5 gives 4; anything else
  // goes to the nearest whole number.
  struct Row {
    double in;
    int32_t out;
  } rows[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4, 2}, {2.6, 3}, {-0.4, 0}};
  for (auto r : rows) {
    EXPECT_EQ(CInt(r.in), r.out) << r.in;
    EXPECT_EQ(CLng(r.in), r.out) << r.in;
  }
  EXPECT_EQ(CInt("  12 "), 12);
  EXPECT_EQ(CInt(true), -1);
  EXPECT_EQ(CInt(Variant()), 0);
  EXPECT_EQ(CLng("2147483647"), 2147483647);
}

TEST(Conversions, RoundHalfEvenOverTheWholeDoubleRange) {
  // Adding 0.5 and truncating would fail here: 0.49999999999999994 + 0.5 is already 1 in Double
  // arithmetic, yet the result must be 0. 4503599627370495.5 is the largest Double with a
  // fraction, and it goes up to the even 4503599627370496. From there on each Double is whole and
  // must come back unchanged.
  struct Row {
    double in, out;
  } rows[] = {{1e15 + 0.5, 1e15},
              {1e15 + 1.5, 1e15 + 2},
              {-1e15 - 1.5, -1e15 - 2},
              {4503599627370495.5, 4503599627370496.0},
              {4503599627370497.0, 4503599627370497.0},
              {-9007199254740993.0, -9007199254740992.0},
              {1e300, 1e300},
              {0.49999999999999994, 0},
              {-7.5000001, -8},
              {2147483646.5, 2147483646}};
  for (auto r : rows) EXPECT_EQ(RoundHalfEven(r.in), r.out) << r.in;
  // Zero and minus zero compare equal, so the kept sign has to be tested through the sign bit.
  EXPECT_TRUE(std::signbit(RoundHalfEven(-0.5)));
  EXPECT_TRUE(std::signbit(RoundHalfEven(-0.0)));
  EXPECT_FALSE(std::signbit(RoundHalfEven(0.3)));
  // A NaN is unequal to itself, so EXPECT_EQ could not check it.
  EXPECT_TRUE(std::isnan(RoundHalfEven(std::nan(""))));
  EXPECT_EQ(RoundHalfEven(-INFINITY), -INFINITY);
}

TEST(Conversions, OverflowAndTypeMismatch) {
  // The range is checked after rounding: 32767.5 becomes 32768 and overflows, -32768.6 becomes
  // -32769. Text that is a number but too large, as "1e400", gives 6 like other overflows, while
  // text that is no number gives 13 and Null gives 94.
  struct Row {
    std::function<void()> f;
    int err;
  } rows[] = {
      {[] { CInt(32767.5); }, 6},
      {[] { CInt(-32768.6); }, 6},
      {[] { CInt(40000); }, 6},
      {[] { CLng(2147483647.5); }, 6},
      {[] { CByte(256); }, 6},
      {[] { CByte(-1); }, 6},
      {[] { CSng(1e300); }, 6},
      {[] { CInt("abc"); }, 13},
      {[] { CDbl("12abc"); }, 13},
      {[] { CDbl(""); }, 13},
      {[] { CBool("maybe"); }, 13},
      {[] { CDbl("1e400"); }, 6},
      {[] { CStr(Variant::Null()); }, 94},
      {[] { CInt(Variant::Null()); }, 94},
  };
  for (auto& r : rows) EXPECT_EQ(ErrorOf(r.f), r.err);
  // The other side of the same limits: 32767.4 rounds down into range, and -32768.5 goes to the
  // even -32768, the lowest Integer.
  EXPECT_EQ(CInt(32767.4), 32767);
  EXPECT_EQ(CInt(-32768.5), -32768);
}

TEST(Conversions, CStrFixedFormWhateverTheLocale) {
  // The returned pointer may refer to storage that a later setlocale call overwrites, so the name
  // is copied before the loop below changes the locale.
  const char* saved = std::setlocale(LC_ALL, nullptr);
  std::string keep = saved ? saved : "C";
  // A comma-decimal locale when the machine has one; the result must not change.
  for (const char* loc : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "C"})
    if (std::setlocale(LC_ALL, loc)) break;
  // This does not change the current locale by itself; it covers a conversion that would consult
  // the environment.
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  // A Double shows at most 15 significant digits and a Single 7. The exponent form starts at 1E+15
  // for a Double, so the 15 digits of 123456789012345 are still written out, and at the small end
  // 0.0001 stays plain while 1e-5 does not. Currency counts ten-thousandths, so 15000 is 1.5. The
  // fraction of a Date is the time of day, .5 being noon, and a whole Date prints no time.
  struct Row {
    Variant in;
    const char* out;
  } rows[] = {
      {1.5, "1.5"},
      {0.1, "0.1"},
      {-2.25, "-2.25"},
      {100.0, "100"},
      {1.0 / 3.0, "0.333333333333333"},
      {1e15, "1E+15"},
      {123456789012345.0, "123456789012345"},
      {1e-5, "1E-05"},
      {0.0001, "0.0001"},
      {float(1.5f), "1.5"},
      {float(1.0f / 3.0f), "0.3333333"},
      {float(1e7f), "1E+07"},
      {int16_t(-7), "-7"},
      {int32_t(123456), "123456"},
      {true, "True"},
      {false, "False"},
      {Variant(), ""},
      {Currency{15000}, "1.5"},
      {uint8_t(200), "200"},
      {Date{36526.5}, "2000-01-01 12:00:00"},
      {Date{2.0}, "1900-01-01"},
  };
  for (auto& r : rows) EXPECT_EQ(CStr(r.in), r.out) << r.in.TypeName();
  // Reading must ignore the locale as well: a comma-decimal strtod would stop at the point and
  // give 1.
  EXPECT_DOUBLE_EQ(CDbl("1.5"), 1.5);
  unsetenv("LC_ALL");
  // Later tests in this process need the earlier locale back. The rows use EXPECT, which carries
  // on after a mismatch, so a wrong row does not skip this line.
  std::setlocale(LC_ALL, keep.c_str());
}

TEST(Conversions, ValReadsTheLeadingNumber) {
  // Reading stops at the first character that cannot continue the number, and blanks are skipped
  // even between digits, so " 1 2 3" is 123. An exponent without digits is dropped: "1e" is 1.
  // Four hexadecimal digits are read as a signed 16-bit number, which makes &HFFFF -1, and &O17 is
  // 1 * 8 + 7 = 15.
  struct Row {
    const char* in;
    double out;
  } rows[] = {{"12abc", 12}, {"", 0},       {"abc", 0},     {" 1 2 3", 123}, {"-3.5x", -3.5},
              {"1e3", 1000}, {"1e", 1},     {"2.5.6", 2.5}, {"&H10", 16},    {"&HFFFF", -1},
              {"&O17", 15},  {"  .5", 0.5}, {"+7", 7},      {"1D2", 100}};
  for (auto r : rows) EXPECT_DOUBLE_EQ(Val(r.in), r.out) << r.in;
}

TEST(Conversions, IsNumericAcceptsWholeNumbersOnly) {
  // Unlike Val, the entire text has to be a number, so "12abc" and "1e" fail. Empty counts as
  // numeric although the empty text does not, and neither Null nor a Date does.
  struct Row {
    Variant in;
    bool out;
  } rows[] = {{"12", true},     {" -1.5 ", true},         {"1e5", true},   {".5", true},      {"5.", true},
              {"1.2.3", false}, {"12abc", false},         {"", false},     {" ", false},      {".", false},
              {"1e", false},    {"&H1F", true},           {"True", false}, {Variant(), true}, {true, true},
              {3.0, true},      {Variant::Null(), false}, {Date{1}, false}};
  // CStr raises error 94 on Null, so the failure message uses the word in its place.
  for (auto& r : rows) EXPECT_EQ(IsNumeric(r.in), r.out) << CStr(r.in.IsNull() ? Variant("Null") : r.in);
}

TEST(Conversions, ParseNumberReadsEveryExponentForm) {
  // D marks an exponent just as E does. The two ends of the range differ: a number too small is
  // accepted as zero, a number too large is refused.
  struct Row {
    const char* in;
    bool ok;
    double out;
  } rows[] = {{"1d3", true, 1000},     {"1D3", true, 1000},
              {"-2.5E+2", true, -250}, {"+.5e1", true, 5},
              {" 7 ", true, 7},        {"1E-400", true, 0},
              {"1d-400", true, 0},     {"-1D-400", true, 0},
              {"1e400", false, 0},     {"1D400", false, 0},
              {"1e+", false, 0},       {"1d3x", false, 0},
              {"1e3.5", false, 0},     {"12345678901234567890", true, 12345678901234567890.0}};
  for (auto r : rows) {
    // No row expects -99, so a parse that reports success without storing a result is caught.
    double x = -99;
    EXPECT_EQ(ParseNumber(r.in, x), r.ok) << r.in;
    if (r.ok) {
      EXPECT_DOUBLE_EQ(x, r.out) << r.in;
    }
  }
}

// Decimal texts of every length around the 15 digits a Double holds
// exactly, read bit for bit as the C library reads them, signs and zeros kept.
TEST(Conversions, ParseNumberReadsDecimalsAsTheCLibrary) {
  std::mt19937_64 random(21);
  std::vector<std::string> texts = {"0",
                                    "-0",
                                    "000123",
                                    "0.1",
                                    "-0.0",
                                    ".1",
                                    "5.",
                                    "999999999999999",
                                    "999999999999999.9",
                                    "0.000000000000001",
                                    "123456789012.345",
                                    "9007199254740993"};
  for (int n = 0; n < 20000; ++n) {
    // Every third text is negative.
    std::string t = n % 3 == 0 ? "-" : "";
    const size_t digits = 1 + random() % 18;
    // The point can fall on any digit or beyond the last one. With 3 digits, 0 gives ".123", 2
    // gives "12.3", and 3 or 4 are never reached in the loop, which leaves a whole number.
    const size_t point = random() % (digits + 2);
    for (size_t d = 0; d < digits; ++d) {
      if (d == point) t += '.';
      t += char('0' + random() % 10);
    }
    texts.push_back(t);
  }
  for (const std::string& t : texts) {
    double x = 42;
    ASSERT_TRUE(ParseNumber(t, x)) << t;
    // strtod takes its decimal separator from the current locale, so the expected values are right
    // only while that is a point.
    const double expected = std::strtod(t.c_str(), nullptr);
    // Comparing bytes tells -0 from 0 and shows an error in the last bit, which the printed values
    // may hide.
    EXPECT_EQ(std::memcmp(&x, &expected, sizeof x), 0) << t << ": " << x << " vs " << expected;
  }
}

TEST(Conversions, CBool) {
  EXPECT_TRUE(CBool("True"));
  EXPECT_TRUE(CBool("true"));
  EXPECT_FALSE(CBool("False"));
  EXPECT_TRUE(CBool("-1"));
  EXPECT_FALSE(CBool("0"));
  // Any number other than zero is true; rounding to a whole number first would make 0.1 false.
  EXPECT_TRUE(CBool(0.1));
  EXPECT_FALSE(CBool(Variant()));
  EXPECT_EQ(vbTrue, -1);
  EXPECT_EQ(CInt(CBool("True")), -1);
  EXPECT_EQ(CDbl(true), -1.0);
}

TEST(Conversions, IntFixKeepTheType) {
  // Int goes down to the next whole number and Fix cuts towards zero, so they differ for negative
  // fractions only.
  EXPECT_DOUBLE_EQ(CDbl(Int(-2.5)), -3);
  EXPECT_DOUBLE_EQ(CDbl(Fix(-2.5)), -2);
  EXPECT_DOUBLE_EQ(CDbl(Int(2.7)), 2);
  EXPECT_EQ(Int(2.7).VarType(), vbDouble);
  EXPECT_EQ(Int(int16_t(3)).VarType(), vbInteger);
  EXPECT_EQ(Fix(float(-1.5f)).VarType(), vbSingle);
  // A text has no numeric type to keep, so the result is a Double.
  EXPECT_EQ(Int("3.9").VarType(), vbDouble);
  EXPECT_TRUE(Int(Variant::Null()).IsNull());
}

TEST(Conversions, IntegerDivisionAndMod) {
  EXPECT_EQ(CLng(IntDiv(7, 2)), 3);
  // The quotient is cut towards zero, -3.5 to -3, and Mod takes the sign of the left operand to
  // match: -7 = -2 * 3 - 1.
  EXPECT_EQ(CLng(IntDiv(-7, 2)), -3);
  EXPECT_EQ(CLng(IntDiv(7.5, 2)), 4);  // 7.5 rounds to 8 first
  EXPECT_EQ(CLng(Mod(7, 3)), 1);
  EXPECT_EQ(CLng(Mod(-7, 3)), -1);
  EXPECT_EQ(CLng(Mod(5.5, 3)), 0);  // 5.5 rounds to 6
  // Two Integers give an Integer, not a Long.
  EXPECT_EQ(IntDiv(int16_t(7), int16_t(2)).VarType(), vbInteger);
  EXPECT_EQ(ErrorOf([] { IntDiv(1, 0); }), 11);
  EXPECT_EQ(ErrorOf([] { Mod(1, 0); }), 11);
}

TEST(Conversions, PlusJoinsTextsAndAddsNumericText) {
  EXPECT_EQ(CStr(Add("ab", "cd")), "abcd");
  // Two texts are joined even when both look like numbers; a number on one side turns the
  // operation into addition, and then the text must parse or error 13 follows.
  EXPECT_EQ(CStr(Add("1", "2")), "12");
  Variant n = Add(1.0, "2");
  EXPECT_EQ(n.VarType(), vbDouble);
  EXPECT_DOUBLE_EQ(CDbl(n), 3);
  EXPECT_EQ(ErrorOf([] { Add(1.0, "x"); }), 13);
  EXPECT_TRUE(Add(1, Variant::Null()).IsNull());
  EXPECT_EQ(CStr(Add(Variant(), "x")), "x");
  // Integers widen instead of overflowing.
  Variant w = Add(int16_t(32767), int16_t(1));
  EXPECT_EQ(w.VarType(), vbLong);
  EXPECT_EQ(CLng(w), 32768);
  // True counts as -1, so the sum is -2.
  EXPECT_EQ(CInt(Add(true, true)), -2);
  // A Single has 24 significant bits, fewer than a Long may need, and the result is a Double.
  EXPECT_EQ(Add(float(1), int32_t(1)).VarType(), vbDouble);
  EXPECT_EQ(CStr(Concat(1.5, "x")), "1.5x");
  // Concat treats Null as an empty text, where Add passes Null on.
  EXPECT_EQ(CStr(Concat(Variant::Null(), "x")), "x");
}

TEST(Conversions, OtherOperators) {
  EXPECT_DOUBLE_EQ(CDbl(Sub(5, "2")), 3);
  EXPECT_DOUBLE_EQ(CDbl(Mul(2.5, 4)), 10);
  EXPECT_DOUBLE_EQ(CDbl(Div(1, 4)), 0.25);
  EXPECT_EQ(ErrorOf([] { Div(1, 0); }), 11);
  // Zero by zero is reported as overflow, unlike any other number by zero.
  EXPECT_EQ(ErrorOf([] { Div(0, 0); }), 6);
  EXPECT_DOUBLE_EQ(CDbl(Pow(2, 10)), 1024);
  EXPECT_EQ(ErrorOf([] { Pow(-8, 0.5); }), 5);
  EXPECT_EQ(CInt(Neg(int16_t(5))), -5);
  EXPECT_EQ(ErrorOf([] { Sub("a", 1); }), 13);
}

TEST(Conversions, ComparisonsAsThePlatformMakesThem) {
  // Empty adapts to the other side, equal to 0 as well as to "". Two texts compare by character,
  // so "10" is below "9" because '1' is below '9'. Null on a side makes the outcome Null rather
  // than an order.
  struct Row {
    Variant a, b;
    Ordering out;
  } rows[] = {
      {1, 2.0, Ordering::Less},
      {"10", "9", Ordering::Less},  // texts by character codes
      {10, "9", Ordering::Less},    // a number is below any text
      {"abc", 5, Ordering::Greater},
      {Variant(), 0, Ordering::Equal},
      {Variant(), "", Ordering::Equal},
      {Variant(), "a", Ordering::Less},
      {"a", "A", Ordering::Greater},
      {true, -1, Ordering::Equal},
      {Variant::Null(), 1, Ordering::Null},
  };
  // The message is built with Concat because CStr alone would raise an error on the row that holds
  // Null.
  for (auto& r : rows) EXPECT_EQ(Compare(r.a, r.b), r.out) << CStr(Concat(r.a, Concat("|", r.b)));
  EXPECT_EQ(Compare("a", "A", CompareMethod::Text), Ordering::Equal);
  EXPECT_TRUE(Equals(3, 3.0));
  // Null equals nothing, itself included.
  EXPECT_FALSE(Equals(Variant::Null(), Variant::Null()));
}

TEST(Conversions, CaseOfLatinLetters) {
  // The sharp s has no capital in Latin-1 and stays as it is.
  EXPECT_EQ(UCase("abc é ß"), "ABC É ß");
  EXPECT_EQ(LCase("ÀÉ Z"), "àé z");
}

// A text comparison orders texts as their upper-case forms do, whatever the
// bytes: Latin-1 letters after 0xC3, a 0xC3 at the end, bytes above 0x7F.
TEST(Conversions, TextComparisonOrdersAsTheUpperCaseForms) {
  // std::string::compare promises only the sign of its result, so it is reduced to the -1, 0 or 1
  // that StrComp is compared with.
  auto sign = [](int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); };
  auto expect = [&](const std::string& a, const std::string& b) {
    EXPECT_EQ(StrComp(a, b, CompareMethod::Text), sign(UCase(a).compare(UCase(b)))) << a << " | " << b;
  };
  // Several pairs lie 0x20 apart like a letter and its capital but are not letters: "{" and "[",
  // "`" and "@", and the division and multiplication signs, 0xC3 0xB7 and 0xC3 0x97. Folding them
  // would wrongly make them equal.
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"info", "INFO"},
      {"Info", "Done"},
      {"a", "ab"},
      {"", ""},
      {"", "a"},
      {"\xC3\xA9", "\xC3\x89"},
      {"\xC3\xB7", "\xC3\x97"},
      {"\xC3", "\xC3\xA9"},
      {"a\xC3", "A\xC3"},
      {"\xC3\xC3\xA9", "\xC3\xC3\x89"},
      {"{", "["},
      {"`", "@"},
      {"\xFF", "a"},
      {"z", "\x7F"},
  };
  for (const auto& [a, b] : rows) {
    expect(a, b);
    expect(b, a);
  }
  // Initialised from single characters, the array has no terminating zero, so sizeof is exactly
  // the number of choices.
  const char alphabet[] = {'a',    'A',    'z',    'Z',    '{',    '`',    '\xC3',
                           '\xA9', '\x89', '\xB7', '\x97', '\xBE', '\x9E', '\xFF'};
  std::mt19937 random(7);
  auto text = [&] {
    std::string s(random() % 6, ' ');
    for (char& c : s) c = alphabet[random() % sizeof alphabet];
    return s;
  };
  for (int k = 0; k < 5000; ++k) {
    // Two random texts are seldom equal, so about one pair in three is a text and its own
    // upper-case form, which must compare equal.
    std::string a = text(), b = random() % 3 == 0 ? UCase(a) : text();
    expect(a, b);
  }
}

TEST(Error, StandardDescriptionsAndPassingOn) {
  EXPECT_EQ(Error(6).Description(), "Overflow");
  EXPECT_EQ(Error(13).Description(), "Type mismatch");
  EXPECT_EQ(Error(438).Description(), "Object doesn't support this property or method");
  EXPECT_EQ(Error(457).Description(), "This key is already associated with an element of this collection");
  EXPECT_EQ(Error(91).Description(), "Object variable or With block variable not set");
  // A number without a standard description gets the general one.
  EXPECT_EQ(Error(12345).Description(), "Application-defined or object-defined error");
  EXPECT_EQ(Error(5, "x", "own text").Description(), "own text");
  try {
    try {
      Raise(380, "Pagewell::Check.AddAction");
    } catch (...) {
      // It is given no exception, only a name, so it belongs inside a handler, where the current
      // exception is known. The outer handler sees the number unchanged and this name added to the
      // source after a bar.
      PassOn("Runvale.Controller::NextPage");
    }
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), 380);
    EXPECT_EQ(e.Source(), "Pagewell::Check.AddAction|Runvale.Controller::NextPage");
  }
}

}  // namespace
