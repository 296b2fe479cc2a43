/*
 * Gives the right edge of each character as a multiple of one fixed width, so three plain
 * characters give 7, 14 and 21.
 */
#include "forms/FixedTextMetrics.h"

#include "forms/Forms.h"

namespace forms {

std::vector<int32_t> FixedTextMetrics::Extents(const FontSpec& font, std::string_view text) const {
  int32_t glyph = font.bold ? kBoldGlyphWidth : kGlyphWidth;
  size_t n = CharCount(text);
  std::vector<int32_t> out(n);
  for (size_t i = 0; i < n; ++i) out[i] = int32_t(i + 1) * glyph;
  return out;
}

int32_t FixedTextMetrics::Height(const FontSpec&) const { return kLineHeight; }

}  // namespace forms
