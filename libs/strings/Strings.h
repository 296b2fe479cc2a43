// Shared pieces of the token and string library: its name, class
// registration and the field splitter that the token class and the
// expression evaluator both use.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace lexicor {

// The library name, which is also the source of platform errors it raises.
inline constexpr const char* kLibraryName = "vmcLexicor2";

// Registers CToken, CString, CStack and CQuickSort for CreateObject as
// "vmcLexicor2.<class>". Safe to call more than once.
void RegisterClasses();

// How a line is split into fields (all texts are single-byte).
struct SplitOptions {
  std::string_view fs;
  bool multiCharFS = false;
  bool matchQuotes = true;
  bool stripTrailingDelimiters = true;
  bool newLineAsFS = false;
  std::string_view quoteEscape = "\\";
  std::string_view fsEscape;
};

// One field of a split line: 0-based offsets into the line.
struct FieldSpan {
  size_t start = 0;
  size_t length = 0;
  size_t delimiterStart = 0;
  size_t delimiterLength = 0;
  bool hasDelimiter = false;
};

// Splits a non-empty line with a non-empty separator set. Separators at the
// end are stripped first when the options say so. Linear in the line: each
// separator candidate and the quote search keep their next position.
std::vector<FieldSpan> SplitLine(std::string_view line, const SplitOptions& options);

}  // namespace lexicor
