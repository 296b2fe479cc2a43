/*
 * Parses the embedded text of numbered strings into a map on first use and answers lookups from
 * it. The lookups go through Table(), so a malformed embedded text raises error 5 at the first
 * lookup, and again at later ones, since a static whose initialiser throws is initialised anew at
 * the next call.
 */
#include "resources/StringTable.h"

#include <charconv>

#include "automation/Error.h"

namespace resources {

namespace {

std::string Unescape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t k = 0; k < s.size(); ++k) {
    if (s[k] == '\\' && k + 1 < s.size()) {
      char c = s[k + 1];
      if (c == 't' || c == 'n' || c == '\\') {
        out += c == 't' ? '\t' : c == 'n' ? '\n' : '\\';
        ++k;
        continue;
      }
    }
    out += s[k];
  }
  return out;
}

[[noreturn]] void BadLine(size_t line, const char* what) {
  automation::Raise(automation::errInvalidCall, "StringTable",
                    "String table line " + std::to_string(line) + ": " + what);
}

const std::map<int32_t, std::string>& Table() {
  static const std::map<int32_t, std::string> table = ParseStringTable(EmbeddedStringTable());
  return table;
}

}  // namespace

std::map<int32_t, std::string> ParseStringTable(std::string_view text) {
  std::map<int32_t, std::string> table;
  size_t lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    size_t tab = line.find('\t');
    if (tab == std::string_view::npos || tab == 0) BadLine(lineNumber, "expected a number, a TAB and a text");
    int32_t id = 0;
    auto [ptr, ec] = std::from_chars(line.data(), line.data() + tab, id);
    // The ptr test catches trailing characters: for "12a" from_chars reads 12, reports no error
    // and stops at the "a", short of the TAB.
    if (ec != std::errc() || ptr != line.data() + tab) BadLine(lineNumber, "the number is not a whole number");
    if (!table.emplace(id, Unescape(line.substr(tab + 1))).second) BadLine(lineNumber, "the number is given twice");
  }
  return table;
}

std::string LoadResString(int32_t id) {
  auto it = Table().find(id);
  if (it == Table().end())
    automation::Raise(errResourceNotFound, "StringTable",
                      "Resource with identifier '" + std::to_string(id) + "' not found");
  return it->second;
}

bool HasResString(int32_t id) { return Table().count(id) != 0; }

}  // namespace resources
