// Conversions and operators of the platform on Variants, in one fixed text
// form whatever the locale: decimal point ".", True and False.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "automation/Variant.h"

namespace automation {

// True as a number.
constexpr int16_t vbTrue = -1;
constexpr int16_t vbFalse = 0;

std::string CStr(const Variant& v);
int16_t CInt(const Variant& v);
int32_t CLng(const Variant& v);
float CSng(const Variant& v);
// A Double is taken as it is without a call; every other value as CDblOf
// converts it.
inline double CDbl(const Variant& v);
double CDblOf(const Variant& v);
bool CBool(const Variant& v);
uint8_t CByte(const Variant& v);
Currency CCur(const Variant& v);

// The text form of a number: Single with 7 and Double with 15 significant digits.
std::string FormatDouble(double x, int significantDigits = 15);

// Parses a whole text as a number: blanks around, a sign, digits with at most
// one decimal point, an optional exponent (E or D); or &H / &O notation.
// Returns false when the text is no number.
bool ParseNumber(std::string_view text, double& out);

// The numeric test of the platform.
bool IsNumeric(const Variant& v);
// The leading number of a text; blanks, tabs and line feeds are skipped.
double Val(std::string_view text);
double Val(const Variant& v);
inline double Val(const std::string& s) { return Val(std::string_view(s)); }
inline double Val(const char* s) { return Val(std::string_view(s)); }

// Int rounds down, Fix towards zero; both keep the value's numeric type.
Variant Int(const Variant& v);
Variant Fix(const Variant& v);

// Rounding of CInt and CLng: halves to even.
double RoundHalfEven(double x);

// The value of an object's default member, or the value itself.
Variant DefaultValue(const Variant& v);

// Arithmetic as the platform's Variant operators. Integer results widen
// instead of overflowing; Null propagates.
Variant Add(const Variant& a, const Variant& b);     // "+": joins two texts
Variant Concat(const Variant& a, const Variant& b);  // "&"
Variant Sub(const Variant& a, const Variant& b);
Variant Mul(const Variant& a, const Variant& b);
Variant Div(const Variant& a, const Variant& b);     // "/"
Variant IntDiv(const Variant& a, const Variant& b);  // "\"
Variant Mod(const Variant& a, const Variant& b);
Variant Pow(const Variant& a, const Variant& b);  // "^"
Variant Neg(const Variant& a);
Variant Not(const Variant& a);

enum class CompareMethod { Binary = 0, Text = 1 };
enum class Ordering { Less = -1, Equal = 0, Greater = 1, Null = 2 };

// Comparison of two Variants as the platform makes it: numbers as numbers,
// texts by character codes (or without case), a number below any text,
// Empty as 0 or "" against the other side; Null when either side is Null.
Ordering Compare(const Variant& a, const Variant& b, CompareMethod method = CompareMethod::Binary);
// a = b as a Boolean; Null compares unequal.
bool Equals(const Variant& a, const Variant& b, CompareMethod method = CompareMethod::Binary);

// Texts compared by character codes or without regard to case (-1, 0, 1).
int StrComp(std::string_view a, std::string_view b, CompareMethod method = CompareMethod::Binary);
// Capitals and small letters (ASCII and Latin-1 letters of UTF-8 text).
std::string UCase(std::string_view s);
std::string LCase(std::string_view s);

inline double CDbl(const Variant& v) {
  if (const double* x = v.If<double>()) return *x;
  return CDblOf(v);
}

}  // namespace automation
