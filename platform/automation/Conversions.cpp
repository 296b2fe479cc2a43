/*
 * Converts Variants to numbers, texts and truth values, and builds arithmetic, rounding and
 * comparison on those conversions. An operator first replaces objects by their default value and
 * settles Null, then reads each operand as a Double with a rank, computes in Double, and lets the
 * wider rank choose the type of the result, which may widen further when the value does not fit.
 * One parser reads numeric text for the conversions and for Val, which first cuts out the leading
 * number. Failures are raised as automation errors, except where a function answers whether
 * something is a number.
 */
#include "automation/Conversions.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "automation/Dispatch.h"
#include "automation/Error.h"

namespace automation {

namespace {

// The value itself, or an object's default property kept in held: a text or
// a number is read where it is, without a copy.
const Variant& Plain(const Variant& v, Variant& held) {
  // The result refers either to v or to held, so the caller must keep both alive while using it.
  // That is why callers declare held beside the reference.
  if (!v.IsObject()) return v;
  held = DefaultValue(v);
  return held;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

enum class Parse { Ok, NotNumber, OutOfRange };

// Hex or octal after "&H" / "&O": up to 4 digits wrap as Integer, up to 8 as Long.
Parse ParseRadix(std::string_view digits, int radix, double& out) {
  // "&H" with nothing after it is not a number.
  if (digits.empty()) return Parse::NotNumber;
  uint64_t v = 0;
  for (char c : digits) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (radix == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (radix == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return Parse::NotNumber;
    if (d >= radix) return Parse::NotNumber;
    v = v * uint64_t(radix) + uint64_t(d);
    // Checked at each digit, so that v cannot overflow its 64 bits however long the text is.
    if (v > 0xFFFFFFFFull) return Parse::OutOfRange;
  }
  // Hex goes by the count of digits, octal by the value. "&HFFFF" gives -1, but "&H0FFFF" has five
  // digits and gives 65535; "&O177777" gives -1. Eight hex digits wrap as a Long, so "&HFFFFFFFF"
  // is -1 as well.
  if (v <= 0xFFFF && ((radix == 16 && digits.size() <= 4) || (radix == 8 && v <= 0xFFFF)))
    out = double(int16_t(uint16_t(v)));
  else out = double(int32_t(uint32_t(v)));
  return Parse::Ok;
}

// Reads the whole text or refuses it: apart from blanks around it, nothing may follow the number.
// Plain decimals take a short way without a library call; longer ones and those with an exponent
// go to from_chars. out is set only when the result is Ok.
Parse ParseText(std::string_view s, double& out) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  s = s.substr(b, e - b);
  if (s.empty()) return Parse::NotNumber;
  if (s.size() >= 2 && s[0] == '&') {
    char r = s[1];
    if (r == 'H' || r == 'h') return ParseRadix(s.substr(2), 16, out);
    if (r == 'O' || r == 'o') return ParseRadix(s.substr(2), 8, out);
    return Parse::NotNumber;
  }
  // The number read is the text from its first digit or point on, with a
  // "d" exponent read as "e"; only that case needs a copy.
  size_t i = 0;
  // The sign is taken off here because from_chars does not accept a leading plus.
  bool negative = false;
  if (s[i] == '+' || s[i] == '-') {
    negative = s[i] == '-';
    ++i;
  }
  const size_t start = i;
  size_t digits = 0;
  size_t point = std::string_view::npos;
  // The digits as a whole number, while there are at most 15 of them.
  uint64_t whole = 0;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (c >= '0' && c <= '9') {
      ++digits;
      // In a long text this wraps, which does no harm: whole is used only when there are at most
      // 15 digits.
      whole = whole * 10 + uint64_t(c - '0');
    } else if (c == '.' && point == std::string_view::npos) {
      point = i;
    } else {
      break;
    }
  }
  if (digits == 0) return Parse::NotNumber;
  // Up to 15 digits without an exponent: the whole number is exact in a
  // Double, and so is the power of ten of a fraction, so that one division
  // rounds as reading the text does.
  if (i == s.size() && digits <= 15) {
    static constexpr double kTens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // "-12.50" has whole 1250 and two decimals, and 1250 / 100 gives 12.5, negated below. "5." has
    // no decimals and is 5.
    const size_t decimals = point == std::string_view::npos ? 0 : i - point - 1;
    const double v = decimals ? double(whole) / kTens[decimals] : double(whole);
    out = negative ? -v : v;
    return Parse::Ok;
  }
  size_t exponent = std::string_view::npos;
  if (i < s.size()) {
    char c = s[i];
    if (c != 'e' && c != 'E' && c != 'd' && c != 'D') return Parse::NotNumber;
    exponent = i;
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t expDigits = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++expDigits) {}
    // An exponent needs digits and must end the text: "1e" and "1e5x" are refused.
    if (expDigits == 0 || i != s.size()) return Parse::NotNumber;
  }
  std::string_view number = s.substr(start);
  std::string copy;
  if (exponent != std::string_view::npos && (s[exponent] == 'd' || s[exponent] == 'D')) {
    // from_chars knows only "e" as the exponent sign. The copy is declared outside this block
    // because number goes on referring to it.
    copy.assign(number);
    copy[exponent - start] = 'e';
    number = copy;
  }
  double v = 0;
  auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), v);
  if (ec == std::errc::result_out_of_range) {
    // Underflow reads as 0; overflow is out of range.
    if (exponent != std::string_view::npos && exponent + 1 < s.size() && s[exponent + 1] == '-') {
      out = 0;
      return Parse::Ok;
    }
    return Parse::OutOfRange;
  }
  if (ec != std::errc() || ptr != number.data() + number.size()) return Parse::NotNumber;
  out = negative ? -v : v;
  return Parse::Ok;
}

double TextToDouble(const std::string& s) {
  double d = 0;
  switch (ParseText(s, d)) {
    case Parse::Ok: return d;
    case Parse::OutOfRange: Raise(errOverflow);
    default: Raise(errTypeMismatch);
  }
}

// Numeric kinds in the order of precision the operators widen to.
enum Rank { rBoolean, rByte, rInteger, rLong, rSingle, rCurrency, rDouble, rDecimal, rDate };

// An operand as the operators see it: its value as a Double, and the rank that remembers which
// type it came from.
struct Num {
  Rank rank;
  double value;
};

// The case numbers are the places of the types in Variant's storage, here and in the other
// switches over index(), so they must change together with that list. Empty counts as the Integer
// 0, True as -1, and a text as the Double it spells. Null raises, so operators that pass Null on
// must test for it first.
Num ToNum(const Variant& v0) {
  Variant held;
  const Variant& v = Plain(v0, held);
  const auto& s = v.storage();
  switch (s.index()) {
    case 0: return {rInteger, 0};
    case 1: Raise(errInvalidNull);
    case 2: return {rInteger, double(std::get<int16_t>(s))};
    case 3: return {rLong, double(std::get<int32_t>(s))};
    case 4: return {rSingle, double(std::get<float>(s))};
    case 5: return {rDouble, std::get<double>(s)};
    case 6: return {rCurrency, double(std::get<Currency>(s).scaled) / 10000.0};
    case 7: return {rDate, std::get<Date>(s).serial};
    case 8: return {rDouble, TextToDouble(std::get<std::string>(s))};
    case 11: return {rBoolean, std::get<bool>(s) ? -1.0 : 0.0};
    case 12: return {rDecimal, std::get<Decimal>(s).value};
    case 13: return {rByte, double(std::get<uint8_t>(s))};
    default: Raise(errTypeMismatch);
  }
}

// A result of rank r, widened when it does not fit.
Variant MakeNum(Rank r, double x) {
  // The small whole types fall through to the next wider one until the value fits. Bytes 200 + 100
  // give 300, which is no Byte and becomes an Integer; Integer 32767 + 1 becomes a Long; beyond
  // Long the result is a Double. A Boolean rank never yields a Boolean.
  switch (r) {
    case rBoolean:
    case rByte:
      if (x >= 0 && x <= 255 && r == rByte) return Variant(uint8_t(x));
      [[fallthrough]];
    case rInteger:
      if (x >= -32768 && x <= 32767) return Variant(int16_t(x));
      [[fallthrough]];
    case rLong:
      if (x >= -2147483648.0 && x <= 2147483647.0) return Variant(int32_t(x));
      return Variant(x);
    case rSingle: {
      float f = float(x);
      // A finite value too large for a Single stays a Double instead of turning into infinity.
      if (std::isinf(f) && !std::isinf(x)) return Variant(x);
      return Variant(f);
    }
    case rCurrency: {
      double scaled = RoundHalfEven(x * 10000.0);
      if (std::fabs(scaled) > 9.2233720368547758e18) Raise(errOverflow);
      return Variant(Currency{int64_t(scaled)});
    }
    case rDecimal: return Variant(Decimal{x});
    case rDate: return Variant(Date{x});
    case rDouble:
    default:
      // Doubles have nothing wider to go to, so an infinite or undefined result is an overflow.
      if (std::isinf(x) || std::isnan(x)) Raise(errOverflow);
      return Variant(x);
  }
}

// The larger enumerator wins, so the order of Rank decides the result types: Integer with Currency
// gives Currency, and a Date with a Double gives a Date.
Rank Wider(Rank a, Rank b) {
  // A Single has 24 bits of precision, too few for every Long, so this pair goes to Double.
  if ((a == rSingle && b == rLong) || (a == rLong && b == rSingle)) return rDouble;
  Rank r = a > b ? a : b;
  if (r == rBoolean) return rInteger;  // True + True is the Integer -2
  return r;
}

bool AnyNull(const Variant& a, const Variant& b) { return a.IsNull() || b.IsNull(); }

template <class Op>
Variant Arith(const Variant& a0, const Variant& b0, Op op, bool dateDiffIsDouble) {
  Variant heldA, heldB;
  const Variant &a = Plain(a0, heldA), &b = Plain(b0, heldB);
  // Must come before ToNum, which raises on Null.
  if (AnyNull(a, b)) return Variant::Null();
  Num x = ToNum(a), y = ToNum(b);
  Rank r = Wider(x.rank, y.rank);
  // The difference of two dates is a number of days, not a date: 45000.5 less 45000 is the Double
  // 0.5. A Date less a plain number remains a Date.
  if (dateDiffIsDouble && x.rank == rDate && y.rank == rDate) r = rDouble;
  return MakeNum(r, op(x.value, y.value));
}

// Integer operands of "\" and Mod.
Num ToIntegral(const Variant& v) {
  // Rounds to a whole number within the range of Long, halves to even: 7.5 becomes 8 and 2.5
  // becomes 2. Byte keeps its rank, Boolean and Integer become Integer, and the rest count as
  // Long.
  Num n = ToNum(v);
  double r = RoundHalfEven(n.value);
  if (r < -2147483648.0 || r > 2147483647.0) Raise(errOverflow);
  Rank rank = (n.rank == rByte) ? rByte : (n.rank <= rInteger ? rInteger : rLong);
  return {rank, r};
}

std::string FormatInteger(int64_t v) { return std::to_string(v); }

std::string FormatCurrency(int64_t scaled) {
  bool neg = scaled < 0;
  // Adding 1 before negating keeps the smallest 64-bit value from overflowing; the 1 is given back
  // once the number is unsigned.
  uint64_t u = neg ? uint64_t(-(scaled + 1)) + 1 : uint64_t(scaled);
  std::string s = std::to_string(u / 10000);
  uint64_t frac = u % 10000;
  if (frac) {
    char buf[8];
    // The padding keeps the place of the digits and the loop drops trailing zeros: -12050 gives
    // "-1.205" and 10005 gives "1.0005".
    std::snprintf(buf, sizeof buf, "%04u", unsigned(frac));
    std::string f = buf;
    while (!f.empty() && f.back() == '0') f.pop_back();
    s += "." + f;
  }
  return neg ? "-" + s : s;
}

// Turns days since 1970-01-01 into a Gregorian date. Days are counted from 1 March of year 0 and
// split into spans of 400 years, 146097 days each. With years starting in March the leap day falls
// last, so the month follows from the day of the year by one formula. For z = 0 this gives year
// 1969, day 306 and month index 10, which is January of 1970.
void CivilFromDays(int64_t z, int& y, unsigned& m, unsigned& d) {
  z += 719468;
  // Division truncates toward zero; the shift makes it round down for days before year 0.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = unsigned(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t yy = int64_t(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  // January and February close the year that began in March, so they belong to the next calendar
  // year.
  y = int(yy + (m <= 2));
}

// Dates in one fixed form: "yyyy-mm-dd", "hh:mm:ss" or both.
std::string FormatDate(double serial) {
  double days = std::floor(serial);
  double frac = serial - days;
  // The time of day counts forward even here: -1.25 is day -1 at a quarter of a day, "1899-12-29
  // 06:00:00".
  if (serial < 0) {  // negative serials count the time away from day 0
    days = std::ceil(serial);
    frac = days - serial;
  }
  int64_t secs = int64_t(std::llround(frac * 86400.0));
  // Rounding to seconds can reach a full day, which is carried over, away from day 0 on either
  // side.
  if (secs >= 86400) {
    secs -= 86400;
    days += serial < 0 ? -1 : 1;
  }
  // Day 0 is 1899-12-30, which is 25569 days before 1970-01-01.
  int y;
  unsigned m, d;
  CivilFromDays(int64_t(days) - 25569, y, m, d);
  char date[32], time[16];
  std::snprintf(date, sizeof date, "%04d-%02u-%02u", y, m, d);
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", int(secs / 3600), int(secs / 60 % 60), int(secs % 60));
  // On day 0 a time stands alone, so 0.5 gives "12:00:00", while 0 itself gives "1899-12-30".
  if (days == 0 && secs != 0) return time;
  if (secs == 0) return date;
  return std::string(date) + " " + time;
}

}  // namespace

double RoundHalfEven(double x) {
  // Below 2^52 the whole part and the fraction are exact without calls.
  if (std::fabs(x) < 4503599627370496.0) {
    const double t = double(int64_t(x));
    const double f = x - t;
    double r = t;
    // The cast truncates, so f has the sign of x. 2.5 stays at the even 2, 3.5 goes to 4, and -2.5
    // stays at -2.
    if (f > 0.5 || (f == 0.5 && int64_t(t) % 2 != 0)) r = t + 1;
    else if (f < -0.5 || (f == -0.5 && int64_t(t) % 2 != 0)) r = t - 1;
    // A result of zero keeps the sign of x, as nearbyint would give it.
    return r == 0 ? std::copysign(0.0, x) : r;
  }
  double r = std::nearbyint(x);  // the default rounding mode rounds halves to even
  if (std::fabs(x - std::trunc(x)) == 0.5) {
    double t = std::trunc(x);
    r = (std::fmod(t, 2.0) == 0) ? t : t + (x > 0 ? 1 : -1);
  }
  return r;
}

std::string FormatDouble(double x, int significantDigits) {
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x < 0 ? "-Infinity" : "Infinity";
  if (x == 0) return "0";
  char buf[64];
  // to_chars does the rounding, and the exponent is read from its result, so a value that rounds
  // up to the next power of ten is laid out by its new size.
  auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, significantDigits - 1);
  std::string sci(buf, res.ptr);
  bool neg = sci[0] == '-';
  if (neg) sci.erase(0, 1);
  size_t ePos = sci.find('e');
  int exp = std::stoi(sci.substr(ePos + 1));
  std::string digits;
  for (size_t i = 0; i < ePos; ++i)
    if (sci[i] != '.') digits += sci[i];
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out;
  // With 15 digits, 1E+15 is the first power of ten written with an exponent. Otherwise the point
  // is placed by exp: 0.00125 has digits "125" and exp -3, which puts two zeros after "0."; 1200
  // has "12" and exp 3 and gets two zeros appended; 1234.5 is split after its fourth digit.
  if (exp < -4 || exp >= significantDigits) {
    out = digits.substr(0, 1);
    if (digits.size() > 1) {
      out += '.';
      out.append(digits, 1);
    }
    char e[16];
    std::snprintf(e, sizeof e, "E%c%02d", exp < 0 ? '-' : '+', exp < 0 ? -exp : exp);
    out += e;
  } else if (exp < 0) {
    out = "0." + std::string(size_t(-exp - 1), '0') + digits;
  } else if (size_t(exp) + 1 >= digits.size()) {
    out = digits + std::string(size_t(exp) + 1 - digits.size(), '0');
  } else {
    out = digits.substr(0, size_t(exp) + 1) + "." + digits.substr(size_t(exp) + 1);
  }
  return neg ? "-" + out : out;
}

bool ParseNumber(std::string_view text, double& out) { return ParseText(text, out) == Parse::Ok; }

Variant DefaultValue(const Variant& v) {
  if (!v.IsObject()) return v;
  const ObjectPtr& o = v.Object();
  if (!o) Raise(errObjectNotSet);
  Args none;
  return o->Invoke(DISPID_VALUE, MemberKind::PropertyGet, none);
}

std::string CStr(const Variant& v0) {
  Variant held;
  const Variant& v = Plain(v0, held);
  const auto& s = v.storage();
  switch (s.index()) {
    case 0: return {};
    case 1: Raise(errInvalidNull);
    case 2: return FormatInteger(std::get<int16_t>(s));
    case 3: return FormatInteger(std::get<int32_t>(s));
    // Seven digits for a Single and fifteen for a Double hide the binary remainder: a Single 0.1
    // reads "0.1", not "0.100000001".
    case 4: return FormatDouble(std::get<float>(s), 7);
    case 5: return FormatDouble(std::get<double>(s), 15);
    case 6: return FormatCurrency(std::get<Currency>(s).scaled);
    case 7: return FormatDate(std::get<Date>(s).serial);
    case 8: return std::get<std::string>(s);
    case 10: return "Error " + std::to_string(std::get<ErrorValue>(s).scode);
    case 11: return std::get<bool>(s) ? "True" : "False";
    case 12: return FormatDouble(std::get<Decimal>(s).value, 15);
    case 13: return FormatInteger(std::get<uint8_t>(s));
    default: Raise(errTypeMismatch);
  }
}

double CDblOf(const Variant& v) { return ToNum(v).value; }

int16_t CInt(const Variant& v) {
  double r = RoundHalfEven(CDbl(v));
  // Written as a negated range test so that NaN fails it too. The range is tested after rounding:
  // 32767.5 rounds to 32768 and overflows.
  if (!(r >= -32768 && r <= 32767)) Raise(errOverflow);
  return int16_t(r);
}

int32_t CLng(const Variant& v) {
  double r = RoundHalfEven(CDbl(v));
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) Raise(errOverflow);
  return int32_t(r);
}

uint8_t CByte(const Variant& v) {
  double r = RoundHalfEven(CDbl(v));
  if (!(r >= 0 && r <= 255)) Raise(errOverflow);
  return uint8_t(r);
}

float CSng(const Variant& v) {
  double d = CDbl(v);
  float f = float(d);
  // Only a finite value that becomes infinite as a Single is an overflow.
  if (std::isinf(f) && !std::isinf(d)) Raise(errOverflow);
  return f;
}

Currency CCur(const Variant& v) {
  Variant c = MakeNum(rCurrency, CDbl(v));
  // MakeNum with rCurrency returns a Currency or raises, so the pointer is not null here.
  return *c.If<Currency>();
}

bool CBool(const Variant& v0) {
  // The two types tested first are answered without the steps below.
  if (const int16_t* i = v0.If<int16_t>()) return *i != 0;
  if (const double* d = v0.If<double>()) return *d != 0;
  Variant held;
  const Variant& v = Plain(v0, held);
  if (v.IsString()) {
    // The words True and False count in any case and with blanks around them. Another text must be
    // a number, so "0" is false and "abc" raises a type mismatch.
    std::string t = UCase(v.String());
    size_t b = t.find_first_not_of(" \t"), e = t.find_last_not_of(" \t");
    t = b == std::string::npos ? std::string() : t.substr(b, e - b + 1);
    if (t == "TRUE") return true;
    if (t == "FALSE") return false;
    return TextToDouble(v.String()) != 0;
  }
  return ToNum(v).value != 0;
}

bool IsNumeric(const Variant& v0) {
  Variant held;
  const Variant* value = &v0;
  // An object whose default value cannot be read is simply not numeric; the error goes no further.
  try {
    value = &Plain(v0, held);
  } catch (const Error&) {
    return false;
  }
  const Variant& v = *value;
  if (v.IsEmpty() || v.IsNumberType()) return true;
  if (v.IsString()) {
    double d;
    return ParseText(v.String(), d) == Parse::Ok;
  }
  return false;
}

// Collects the leading number of s into t and leaves the rest unread. Blanks and line breaks
// between the digits are skipped, so "1 2 3abc" gives 123; a text without a leading number gives
// 0.
double Val(std::string_view s) {
  std::string t;
  size_t i = 0;
  auto skip = [&] {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) ++i;
  };
  skip();
  if (i + 1 < s.size() && s[i] == '&') {
    char r = s[i + 1];
    int radix = (r == 'H' || r == 'h') ? 16 : (r == 'O' || r == 'o') ? 8 : 0;
    if (!radix) return 0;
    i += 2;
    std::string digits;
    for (; i < s.size(); ++i) {
      char c = s[i];
      bool ok = (c >= '0' && c <= (radix == 8 ? '7' : '9')) ||
                (radix == 16 && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
      if (!ok) break;
      digits += c;
    }
    double out = 0;
    // No digits after the prefix, or more than 32 bits of them, give 0 rather than an error.
    return ParseRadix(digits, radix, out) == Parse::Ok ? out : 0;
  }
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    t += s[i++];
  }
  bool point = false, any = false;
  for (;; ++i) {
    skip();
    if (i >= s.size()) break;
    char c = s[i];
    if (c >= '0' && c <= '9') {
      t += c;
      any = true;
    } else if (c == '.' && !point) {
      t += c;
      point = true;
    } else {
      break;
    }
  }
  if (!any) return 0;
  // An exponent only counts when digits follow it.
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    // Read ahead with j: "1e" or "1ex" leaves t without the exponent and gives 1, while "1 e 2"
    // gives 100.
    size_t j = i + 1;
    std::string e = "e";
    while (j < s.size() && IsBlank(s[j])) ++j;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) e += s[j++];
    std::string ed;
    for (;; ++j) {
      while (j < s.size() && IsBlank(s[j])) ++j;
      if (j >= s.size() || s[j] < '0' || s[j] > '9') break;
      ed += s[j];
    }
    if (!ed.empty()) t += e + ed;
  }
  double out = 0;
  Parse p = ParseText(t, out);
  // Reached by a decimal number too large for a Double, such as "1e400".
  if (p == Parse::OutOfRange) Raise(errOverflow);
  return p == Parse::Ok ? out : 0;
}

double Val(const Variant& v) { return Val(CStr(v)); }

namespace {
template <class F>
Variant RoundKeepingType(const Variant& v0, F f) {
  Variant held;
  const Variant& v = Plain(v0, held);
  if (v.IsNull()) return v;
  const auto& s = v.storage();
  switch (s.index()) {
    case 0: return Variant(int16_t(0));
    case 2:
    case 3:
    case 13: return v;
    case 11: return Variant(int16_t(std::get<bool>(s) ? -1 : 0));
    case 4: return Variant(float(f(std::get<float>(s))));
    case 5: return Variant(f(std::get<double>(s)));
    // f must see the amount, not its ten-thousandths: -1.5 is stored as -15000, Int gives -2, and
    // -20000 is stored.
    case 6: return Variant(Currency{int64_t(f(double(std::get<Currency>(s).scaled) / 10000.0) * 10000.0)});
    case 7: return Variant(Date{f(std::get<Date>(s).serial)});
    case 12: return Variant(Decimal{f(std::get<Decimal>(s).value)});
    case 8: return Variant(f(TextToDouble(std::get<std::string>(s))));
    default: Raise(errTypeMismatch);
  }
}
}  // namespace

Variant Int(const Variant& v) {
  // Rounds down, so -2.5 gives -3, where Fix cuts the fraction off and gives -2.
  return RoundKeepingType(v, [](double x) { return std::floor(x); });
}
Variant Fix(const Variant& v) {
  return RoundKeepingType(v, [](double x) { return std::trunc(x); });
}

Variant Add(const Variant& a0, const Variant& b0) {
  Variant heldA, heldB;
  const Variant &a = Plain(a0, heldA), &b = Plain(b0, heldB);
  if (AnyNull(a, b)) return Variant::Null();
  // Two texts are joined, so "1" and "2" give "12"; a text with a number is added, so "1" and 2
  // give the Double 3. Empty beside a text returns the text untouched, even one that is no number.
  if (a.IsString() && b.IsString()) return Variant(a.String() + b.String());
  if (a.IsString() && b.IsEmpty()) return a;
  if (b.IsString() && a.IsEmpty()) return b;
  return Arith(
      a, b, [](double x, double y) { return x + y; }, false);
}

Variant Concat(const Variant& a, const Variant& b) {
  // A single Null counts as an empty text; it takes two to give Null. CStr would raise on Null,
  // hence the tests below.
  if (a.IsNull() && b.IsNull()) return Variant::Null();
  return Variant((a.IsNull() ? std::string() : CStr(a)) + (b.IsNull() ? std::string() : CStr(b)));
}

Variant Sub(const Variant& a, const Variant& b) {
  return Arith(
      a, b, [](double x, double y) { return x - y; }, true);
}

Variant Mul(const Variant& a, const Variant& b) {
  return Arith(
      a, b, [](double x, double y) { return x * y; }, false);
}

Variant Div(const Variant& a0, const Variant& b0) {
  Variant heldA, heldB;
  const Variant &a = Plain(a0, heldA), &b = Plain(b0, heldB);
  if (AnyNull(a, b)) return Variant::Null();
  Num x = ToNum(a), y = ToNum(b);
  // Zero over zero is an overflow, any other number over zero a division by zero.
  if (y.value == 0) Raise(x.value == 0 ? errOverflow : errDivisionByZero);
  double q = x.value / y.value;
  // Operands that are at most Integer, or Single, give a Single: 1 / 3 is a Single, but with a
  // Long on either side it is a Double.
  bool small = (x.rank <= rInteger || x.rank == rSingle) && (y.rank <= rInteger || y.rank == rSingle);
  if (x.rank == rDecimal || y.rank == rDecimal) return Variant(Decimal{q});
  return small ? MakeNum(rSingle, q) : MakeNum(rDouble, q);
}

Variant IntDiv(const Variant& a0, const Variant& b0) {
  Variant heldA, heldB;
  const Variant &a = Plain(a0, heldA), &b = Plain(b0, heldB);
  if (AnyNull(a, b)) return Variant::Null();
  Num x = ToIntegral(a), y = ToIntegral(b);
  if (y.value == 0) Raise(errDivisionByZero);
  double q = std::trunc(x.value / y.value);
  Rank r = (x.rank == rByte && y.rank == rByte) ? rByte : (x.rank <= rInteger && y.rank <= rInteger ? rInteger : rLong);
  if (r == rLong && !(q >= -2147483648.0 && q <= 2147483647.0)) Raise(errOverflow);
  return MakeNum(r, q);
}

Variant Mod(const Variant& a0, const Variant& b0) {
  Variant heldA, heldB;
  const Variant &a = Plain(a0, heldA), &b = Plain(b0, heldB);
  if (AnyNull(a, b)) return Variant::Null();
  Num x = ToIntegral(a), y = ToIntegral(b);
  if (y.value == 0) Raise(errDivisionByZero);
  // The remainder takes the sign of the left operand: -7 Mod 3 is -1.
  double m = std::fmod(x.value, y.value);
  Rank r = (x.rank == rByte && y.rank == rByte) ? rByte : (x.rank <= rInteger && y.rank <= rInteger ? rInteger : rLong);
  return MakeNum(r, m);
}

Variant Pow(const Variant& a0, const Variant& b0) {
  Variant heldA, heldB;
  const Variant &a = Plain(a0, heldA), &b = Plain(b0, heldB);
  if (AnyNull(a, b)) return Variant::Null();
  double x = ToNum(a).value, y = ToNum(b).value;
  // A negative base with a fractional exponent has no real result, and zero to a negative power
  // would divide by zero; both are refused before pow could return NaN or infinity.
  if (x < 0 && y != std::trunc(y)) Raise(errInvalidCall);
  if (x == 0 && y < 0) Raise(errInvalidCall);
  return MakeNum(rDouble, std::pow(x, y));
}

Variant Neg(const Variant& a0) {
  Variant held;
  const Variant& a = Plain(a0, held);
  if (a.IsNull()) return a;
  Num x = ToNum(a);
  // A Byte has no negative values, and minus True is the Integer 1. An Integer -32768 negated
  // widens to a Long in MakeNum.
  Rank r = x.rank == rByte || x.rank == rBoolean ? rInteger : x.rank;
  return MakeNum(r, -x.value);
}

Variant Not(const Variant& a0) {
  Variant held;
  const Variant& a = Plain(a0, held);
  if (a.IsNull()) return a;
  if (a.IsBoolean()) return Variant(!std::get<bool>(a.storage()));
  Num x = ToIntegral(a);
  // Inverts the bits of a number, so Not 5 is -6; a Boolean was flipped above. A Byte gives an
  // Integer, since the inverted value is negative.
  int32_t n = ~int32_t(x.value);
  return x.rank <= rInteger ? Variant(int16_t(n)) : Variant(n);
}

std::string UCase(std::string_view s) {
  std::string r(s);
  for (size_t i = 0; i < r.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(r[i]);
    if (c >= 'a' && c <= 'z') {
      r[i] = char(c - 32);
    } else if (c == 0xC3 && i + 1 < r.size()) {
      unsigned char n = static_cast<unsigned char>(r[i + 1]);
      // In UTF-8 the small Latin-1 letters are 0xC3 with 0xA0 to 0xBE, their capitals 0x20 lower:
      // 0xA9 becomes 0x89. 0xB7 is the division sign and stays, as does 0xBF, whose capital lies
      // outside this block. The length never changes, which StrComp relies on.
      if (n >= 0xA0 && n <= 0xBE && n != 0xB7) r[i + 1] = char(n - 0x20);
      ++i;
    }
  }
  return r;
}

std::string LCase(std::string_view s) {
  std::string r(s);
  for (size_t i = 0; i < r.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(r[i]);
    if (c >= 'A' && c <= 'Z') {
      r[i] = char(c + 32);
    } else if (c == 0xC3 && i + 1 < r.size()) {
      unsigned char n = static_cast<unsigned char>(r[i + 1]);
      // The reverse of UCase; 0x97 is the multiplication sign, and 0x9F, the sharp s, is already
      // small.
      if (n >= 0x80 && n <= 0x9E && n != 0x97) r[i + 1] = char(n + 0x20);
      ++i;
    }
  }
  return r;
}

namespace {

// The bytes of a text as UCase gives them, one at a time, without a copy.
class UpperBytes {
 public:
  explicit UpperBytes(std::string_view s) : s_(s) {}
  // Must be called once for each index in rising order, because follows_ carries over from the
  // byte before.
  unsigned char At(size_t i) {
    const unsigned char c = static_cast<unsigned char>(s_[i]);
    if (follows_) {
      // The byte after 0xC3: the Latin-1 small letters.
      follows_ = false;
      return c >= 0xA0 && c <= 0xBE && c != 0xB7 ? static_cast<unsigned char>(c - 0x20) : c;
    }
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
    follows_ = c == 0xC3 && i + 1 < s_.size();
    return c;
  }

 private:
  std::string_view s_;
  bool follows_ = false;
};

}  // namespace

int StrComp(std::string_view a, std::string_view b, CompareMethod method) {
  if (method != CompareMethod::Text) {
    const int c = a.compare(b);
    // Reduced to -1, 0 or 1, because Compare casts the result to an Ordering.
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  // As comparing UCase(a) with UCase(b), which keeps the lengths.
  UpperBytes x(a), y(b);
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const unsigned char p = x.At(i), q = y.At(i);
    if (p != q) return p < q ? -1 : 1;
  }
  // With an equal beginning the shorter text comes first.
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

Ordering Compare(const Variant& a0, const Variant& b0, CompareMethod method) {
  Variant heldA, heldB;
  const Variant &a = Plain(a0, heldA), &b = Plain(b0, heldB);
  // Two Nulls are not equal either: Equals gets Null here and answers false.
  if (AnyNull(a, b)) return Ordering::Null;
  if (a.IsArray() || b.IsArray() || a.If<ErrorValue>() || b.If<ErrorValue>()) Raise(errTypeMismatch);
  bool as = a.IsString(), bs = b.IsString();
  if (as || bs) {
    if (as && bs) return Ordering(StrComp(a.String(), b.String(), method));
    // Empty against a text is the empty text; a number is below any text.
    if (a.IsEmpty()) return Ordering(StrComp("", b.String(), method));
    if (b.IsEmpty()) return Ordering(StrComp(a.String(), "", method));
    // The text is not read as a number here, unlike in Add: "1" is greater than 2.
    return as ? Ordering::Greater : Ordering::Less;
  }
  // Neither side is a text now, so Empty equals 0 and True equals -1.
  double x = ToNum(a).value, y = ToNum(b).value;
  return x < y ? Ordering::Less : (x > y ? Ordering::Greater : Ordering::Equal);
}

bool Equals(const Variant& a, const Variant& b, CompareMethod method) {
  return Compare(a, b, method) == Ordering::Equal;
}

}  // namespace automation
