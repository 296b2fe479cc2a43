// Small text helpers shared by the rules engine's classes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace runvale {

// The text without blanks at either end.
std::string_view TrimBlanks(std::string_view text);
// Letters a to z as capitals; other characters unchanged.
std::string UpperAscii(std::string_view text);
// A column or selector name as names are compared: trimmed and in capitals.
inline std::string NameKey(std::string_view text) { return UpperAscii(TrimBlanks(text)); }
// The text without the escape in front of each escaped double quote: a line
// stored between double quotes has its own quotes escaped.
std::string Unescaped(const std::string& text);

}  // namespace runvale

namespace automation {
class Error;
}

namespace runvale {

class IRuntimeServices;

// Error 0x80040200 "Invalid Rules File" for a rules line that cannot be read:
// the description names where the line is ("line 12") and shows its text,
// control characters as blanks and a long line cut short.
automation::Error InvalidRulesLine(const std::string& source, const std::string& where, std::string_view line);
// Whether a rules line, split at tab and comma, opens a double-quoted stretch
// that it never closes and that so takes the fields after it (a quote after a
// backslash opens none).
bool QuoteSwallowsFields(std::string_view line);

// Offers an error to the listeners as event Error: its number as decimal
// text for data, its description as text.
void OfferError(IRuntimeServices& services, const automation::Error& error);

}  // namespace runvale
