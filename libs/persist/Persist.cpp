/*
 * Converts between plain values and the text the bag holds for them, and registers the two
 * creatable classes. TextValue picks a conversion by type number: numeric types, Boolean and
 * Decimal first pass through NumberText, which repairs a decimal comma, and dates go to
 * ParseDateText. That function cuts the text into words, checks each one and adds a day count to a
 * fraction of a day. ValueText goes the other way through the platform's string conversion.
 */
#include "persist/Persist.h"

#include <cmath>
#include <vector>

#include "automation/Conversions.h"
#include "automation/Dispatch.h"
#include "automation/Error.h"
#include "persist/CKeepsack.h"
#include "persist/ctlKeepsack.h"

namespace keepsack {

using automation::Variant;

namespace {

// Signs, blanks and an empty text are refused. The callers' limits of 2 and 4 digits keep the sum
// far from overflow; out may hold a partial number after a failure.
bool Digits(std::string_view s, int maxLength, int& out) {
  if (s.empty() || int(s.size()) > maxLength) return false;
  out = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  return true;
}

// Keeps empty parts, so "12::5" gives three and Digits then refuses the middle one. The views
// point into s.
std::vector<std::string_view> Split(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t at = s.find(sep, start);
    parts.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

// Counts years from March so that the leap day falls last, in eras of 400 years or 146097 days.
// 1970-01-01 becomes year 1969, era 4, day 135080 of it: 584388 + 135080 - 719468 = 0.
int64_t DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month is checked before it indexes the table. 1900-02-29 is refused, 2000-02-29 passes.
bool ValidDate(int y, int m, int d) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (y < 100 || m < 1 || m > 12 || d < 1) return false;
  return d <= days[m - 1] + (m == 2 && IsLeap(y));
}

// "1,5" from a writer whose decimal sign was a comma reads as "1.5".
std::string NumberText(const std::string& text) {
  double d;
  if (automation::ParseNumber(text, d)) return text;
  size_t comma = text.find(',');
  // With two commas, or a point as well, the comma's meaning is unclear; the text goes on
  // unchanged and the conversion decides.
  if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos ||
      text.find('.') != std::string::npos)
    return text;
  std::string fixed = text;
  fixed[comma] = '.';
  return automation::ParseNumber(fixed, d) ? fixed : text;
}

}  // namespace

bool ParseDateText(std::string_view text, double& serial) {
  bool haveDate = false, haveTime = false, haveMeridiem = false, pm = false;
  // Starts at day 0, so a time alone yields just its fraction: "06:00:00" gives 0.25.
  int y = 1899, m = 12, d = 30, hh = 0, mm = 0, ss = 0;
  for (std::string_view part : Split(text, ' ')) {
    if (part.empty()) continue;
    if (part == "AM" || part == "PM" || part == "am" || part == "pm") {
      if (haveMeridiem || !haveTime) return false;
      haveMeridiem = true;
      pm = part[0] == 'P' || part[0] == 'p';
    } else if (part.find(':') != std::string_view::npos) {
      if (haveTime) return false;
      auto f = Split(part, ':');
      if (f.size() < 2 || f.size() > 3 || !Digits(f[0], 2, hh) || !Digits(f[1], 2, mm)) return false;
      if (f.size() == 3 && !Digits(f[2], 2, ss)) return false;
      haveTime = true;
    } else {
      // A date has to come before the time and may occur once.
      if (haveDate || haveTime) return false;
      bool iso = part.find('-') != std::string_view::npos;
      auto f = Split(part, iso ? '-' : '/');
      if (f.size() != 3) return false;
      bool ok = iso ? Digits(f[0], 4, y) && Digits(f[1], 2, m) && Digits(f[2], 2, d)
                    : Digits(f[0], 2, m) && Digits(f[1], 2, d) && Digits(f[2], 4, y);
      if (!ok || !ValidDate(y, m, d)) return false;
      haveDate = true;
    }
  }
  if (!haveDate && !haveTime) return false;
  if (haveMeridiem) {
    if (hh < 1 || hh > 12) return false;
    // 12 AM becomes hour 0 and 12 PM stays 12.
    hh = hh % 12 + (pm ? 12 : 0);
  }
  if (hh > 23 || mm > 59 || ss > 59) return false;
  // Day 0 is 1899-12-30, 25569 days before 1970-01-01; before it, the time
  // of day counts away from day 0 as well.
  double days = double(DaysFromCivil(y, m, d) + 25569);
  // For 1899-12-29 06:00, days is -1 and the serial -1.25, not -0.75.
  double time = (hh * 3600 + mm * 60 + ss) / 86400.0;
  serial = days < 0 ? days - time : days + time;
  return true;
}

std::string ValueText(const Variant& value) { return automation::CStr(value); }

Variant TextValue(const std::string& text, int32_t type) {
  switch (type) {
    case automation::vbInteger: return Variant(automation::CInt(Variant(NumberText(text))));
    case automation::vbLong: return Variant(automation::CLng(Variant(NumberText(text))));
    case automation::vbSingle: return Variant(automation::CSng(Variant(NumberText(text))));
    case automation::vbDouble: return Variant(automation::CDbl(Variant(NumberText(text))));
    case automation::vbCurrency: return Variant(automation::CCur(Variant(NumberText(text))));
    case automation::vbDate: {
      double serial;
      if (!ParseDateText(text, serial)) automation::Raise(automation::errTypeMismatch);
      return Variant(automation::Date{serial});
    }
    case automation::vbString: return Variant(text);
    case automation::vbBoolean: return Variant(automation::CBool(Variant(NumberText(text))));
    // Goes through a double, so no more than a double's precision survives.
    case automation::vbDecimal: return Variant(automation::Decimal{automation::CDbl(Variant(NumberText(text)))});
    case automation::vbByte: return Variant(automation::CByte(Variant(NumberText(text))));
    default: return Variant(text);
  }
}

// Has to run before either class can be created by its name.
void RegisterClasses() {
  automation::RegisterClass("vmcKeepsack.CKeepsack", [] { return std::make_shared<CKeepsack>(); });
  automation::RegisterClass("vmcKeepsack.ctlKeepsack", [] { return std::make_shared<ctlKeepsack>(); });
}

}  // namespace keepsack
