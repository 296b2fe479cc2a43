// Long generated lines split with one to three single-byte separators give
// the fields that the separator-by-separator search gives, also where a
// quoted field or an escape runs over the 64-byte blocks the scan works in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "strings/Strings.h"

using namespace lexicor;

namespace {

std::string Shown(const std::vector<FieldSpan>& fields) {
  std::string s;
  for (const FieldSpan& f : fields)
    s += std::to_string(f.start) + "+" + std::to_string(f.length) +
         (f.hasDelimiter ? "|" + std::to_string(f.delimiterStart) + "+" + std::to_string(f.delimiterLength) : "") + " ";
  return s;
}

TEST(SplitLine, LongLinesGiveTheFieldsOfTheSeparatorBySeparatorSearch) {
  static const char* kPieces[] = {"a",  "bcdefghij", ",", "\t", "\"", "\\\"",
                                  "\\", " ",         "|", "\n", "x1", "0123456789abcdef"};
  static const char* kSeparators[] = {",", "\t,", ", ", "|", "\t", "\t,|"};
  static const char* kEscapes[] = {"\\", "", "\\|"};
  uint32_t seed = 2027;
  auto next = [&](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  for (int c = 0; c < 3000; ++c) {
    std::string line;
    for (uint32_t k = 0, n = 1 + next(120); k < n; ++k) line += kPieces[next(std::size(kPieces))];
    SplitOptions o;
    o.fs = kSeparators[next(std::size(kSeparators))];
    o.matchQuotes = next(4) != 0;
    o.stripTrailingDelimiters = next(2) != 0;
    o.quoteEscape = kEscapes[next(std::size(kEscapes))];
    // With no carriage return in the line, treating one as a separator
    // changes nothing but the way: the general search.
    SplitOptions general = o;
    general.newLineAsFS = true;
    ASSERT_EQ(Shown(SplitLine(line, o)), Shown(SplitLine(line, general)))
        << "line [" << line << "] fs [" << o.fs << "] quotes " << o.matchQuotes << " escape [" << o.quoteEscape << "]";
  }
}

// Fixed cases whose fields are known: a quoted field holding separators, an
// escaped quote, a quote that never closes, separators at the end.
TEST(SplitLine, QuotesAndEscapesDecideWhereAFieldEnds) {
  struct Case {
    std::string line;
    const char* fs;
    std::vector<std::string> fields;
  } const cases[] = {
      {"a,\"b,c\",d", ",", {"a", "\"b,c\"", "d"}},
      {"a\t\"x,y\"\tz", "\t,", {"a", "\"x,y\"", "z"}},
      {"\\\"b,c\",d", ",", {"\\\"b", "c\",d"}},
      {"a,\"b,c", ",", {"a", "\"b,c"}},
      {"a,b,,,", ",", {"a", "b"}},
      {std::string(70, 'x') + ",\"" + std::string(70, ',') + "\"," + std::string(3, 'y'),
       ",",
       {std::string(70, 'x'), "\"" + std::string(70, ',') + "\"", "yyy"}},
  };
  for (const Case& c : cases) {
    SplitOptions o;
    o.fs = c.fs;
    std::vector<std::string> got;
    for (const FieldSpan& f : SplitLine(c.line, o)) got.push_back(c.line.substr(f.start, f.length));
    EXPECT_EQ(got, c.fields) << c.line;
  }
}

}  // namespace
