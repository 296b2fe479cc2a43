#include "runtime/Runtime.h"

#include "automation/Error.h"
#include "runtime/IRuntimeServices.h"

namespace runvale {

std::string_view TrimBlanks(std::string_view text) {
  size_t a = text.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  size_t b = text.find_last_not_of(' ');
  return text.substr(a, b - a + 1);
}

std::string UpperAscii(std::string_view text) {
  std::string r(text);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = char(c - 32);
  return r;
}

void TraceDeeper(IRuntimeServices& services, const std::string& msg) {
  const uint8_t level = services.IndentLevel();
  services.setIndentLevel(uint8_t(level + 1));
  services.Trace(msg);
  services.setIndentLevel(level);
}

}  // namespace runvale

namespace runvale {

void OfferError(IRuntimeServices& services, const automation::Error& error) {
  std::string text = error.Description();
  services.EHRaiseEvent(rvEventID::Error, std::to_string(error.Number()), text);
}

}  // namespace runvale
