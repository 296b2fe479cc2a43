// Shared pieces of the token and string library: its name, class
// registration and the field splitter that the token class and the
// expression evaluator both use.
#pragma once

#include <cstddef>
#include <string_view>
#include <type_traits>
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

}  // namespace lexicor

#include "strings/QuickSplit.h"

namespace lexicor {

// Splits a non-empty line with a non-empty separator set, calling on for
// each field in order. Separators at the end are stripped first when the
// options say so. Linear in the line: the separator and the quote searches
// keep their next position.
void SplitLine(std::string_view line, const SplitOptions& options, void (*on)(void* context, const FieldSpan& field),
               void* context);
// The line without the separators at its end that the options strip.
std::string_view WithoutTrailingSeparators(std::string_view line, const SplitOptions& options);
// SplitLine calling on directly where it can.
template <class F>
void ForEachField(std::string_view line, const SplitOptions& options, F&& on) {
  if (QuickSplit::Applies(options)) {
    QuickFields(WithoutTrailingSeparators(line, options), options, on);
    return;
  }
  using Fn = std::remove_reference_t<F>;
  SplitLine(
      line, options, [](void* c, const FieldSpan& f) { (*static_cast<Fn*>(c))(f); },
      const_cast<void*>(static_cast<const void*>(&on)));
}
// The fields of SplitLine as a list.
std::vector<FieldSpan> SplitLine(std::string_view line, const SplitOptions& options);

}  // namespace lexicor
