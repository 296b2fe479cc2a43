// Small text helpers shared by the rules engine's classes.
#pragma once

#include <string>
#include <string_view>

namespace runvale {

// The text without blanks at either end.
std::string_view TrimBlanks(std::string_view text);
// Letters a to z as capitals; other characters unchanged.
std::string UpperAscii(std::string_view text);
// A column or selector name as names are compared: trimmed and in capitals.
inline std::string NameKey(std::string_view text) { return UpperAscii(TrimBlanks(text)); }

}  // namespace runvale

namespace automation {
class Error;
}

namespace runvale {

class IRuntimeServices;

// Offers an error to the listeners as event Error: its number as decimal
// text for data, its description as text.
void OfferError(IRuntimeServices& services, const automation::Error& error);

}  // namespace runvale
