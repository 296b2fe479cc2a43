#include "runtime/Runtime.h"

#include "automation/Error.h"
#include "forms/Forms.h"
#include "strings/CString.h"
#include "runtime/IRuntimeServices.h"
#include "runtime/Model.h"

namespace runvale {

std::string_view TrimBlanks(std::string_view text) {
  size_t a = text.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  size_t b = text.find_last_not_of(' ');
  return text.substr(a, b - a + 1);
}

std::string Unescaped(const std::string& text) {
  if (text.find("\\\"") == std::string::npos) return text;
  lexicor::CString bare(text);
  bare.StripQuoteEscapesInPlace();
  return bare.Value();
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

namespace runvale {

namespace {
constexpr size_t kShownLineChars = 80;
}  // namespace

automation::Error InvalidRulesLine(const std::string& source, const std::string& where, std::string_view line) {
  std::string shown(line);
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  if (forms::CharCount(shown) > kShownLineChars) shown = forms::CharMid(shown, 0, kShownLineChars) + "...";
  return automation::Error(Model::kInvalidRulesFile, source, "Invalid Rules File, " + where + ": " + shown);
}

bool QuoteSwallowsFields(std::string_view line) {
  // Separators at the end split nothing off.
  while (!line.empty() && (line.back() == ',' || line.back() == '\t')) line.remove_suffix(1);
  auto quote = [&](size_t from) {
    for (size_t q = line.find('"', from); q != std::string_view::npos; q = line.find('"', q + 1))
      if (q == 0 || line[q - 1] != '\\') return q;
    return std::string_view::npos;
  };
  // As the splitter reads it: a quote before a field's separator opens a
  // stretch up to the next quote; the field then ends at the next separator.
  // The first quote at or after start, kept while start has not passed it.
  size_t open = quote(0);
  for (size_t start = 0; start < line.size();) {
    size_t end = line.find_first_of("\t,", start);
    if (open != std::string_view::npos && open < start) open = quote(start);
    if (open != std::string_view::npos && open < end) {
      const size_t close = quote(open + 1);
      if (close == std::string_view::npos) return end != std::string_view::npos;
      end = line.find_first_of("\t,", close);
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return false;
}

}  // namespace runvale
