/*
 * Takes widths from the running totals of Extents, and supplies fixed-width metrics whose totals
 * grow by one glyph width for each character SplitCharacters finds.
 */
#include "gdi/TextMetrics.h"

namespace gdi {

int32_t TextMetrics::Width(const Font& font, std::string_view text) const {
  auto extents = Extents(font, text);
  return extents.empty() ? 0 : extents.back();
}

int32_t TextMetrics::AverageCharWidth(const Font& font) const { return Width(font, "x"); }

std::vector<int32_t> FixedTextMetrics::Extents(const Font& font, std::string_view text) const {
  const int32_t glyph = font.bold ? kBoldGlyphWidth : kGlyphWidth;
  std::vector<int32_t> extents;
  int32_t x = 0;
  const size_t count = SplitCharacters(text).size();
  for (size_t i = 0; i < count; ++i) extents.push_back(x += glyph);
  return extents;
}

int32_t FixedTextMetrics::Height(const Font&) const { return kLineHeight; }

std::vector<std::string_view> SplitCharacters(std::string_view text) {
  std::vector<std::string_view> chars;
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    // A sequence cut short by the end of the text counts as one byte, which also keeps the loop
    // below inside the text.
    if (i + len > text.size()) len = 1;
    for (size_t k = 1; k < len; ++k) {
      // C3 41 fails here: C3 stands alone, and 41 is read next as its own character.
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
        len = 1;
        break;
      }
    }
    chars.push_back(text.substr(i, len));
    i += len;
  }
  return chars;
}

}  // namespace gdi
