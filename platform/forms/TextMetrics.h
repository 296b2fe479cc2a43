// How text is measured: for a font, the cumulative pixel widths of the
// characters of a run and the line height. One instance serves the process:
// a fixed metric in tests, the window system's font metrics in the programs.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "forms/Font.h"

namespace forms {

class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // Element n-1 is the width in pixels of the first n characters of text.
  virtual std::vector<int32_t> Extents(const FontSpec& font, std::string_view text) const = 0;
  // The height in pixels of one line.
  virtual int32_t Height(const FontSpec& font) const = 0;
  // The width in pixels of the whole text.
  int32_t Width(const FontSpec& font, std::string_view text) const;
};

// The metric in use; a FixedTextMetrics until another is set.
const TextMetrics& Metrics();
// Sets the metric (nullptr puts the fixed one back).
void SetTextMetrics(std::shared_ptr<const TextMetrics> metrics);

}  // namespace forms
