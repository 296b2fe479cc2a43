// Measuring text for a font, in pixels.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "gdi/Types.h"

namespace gdi {

class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // One entry for each character (code point) of the UTF-8 text: entry n is
  // the width of the first n + 1 characters.
  virtual std::vector<int32_t> Extents(const Font& font, std::string_view text) const = 0;
  // Height of a line of text in the font.
  virtual int32_t Height(const Font& font) const = 0;
  // Width of the whole text (0 when it is empty): the last of its extents.
  virtual int32_t Width(const Font& font, std::string_view text) const;
  // The average character width that tab stops and margins count in.
  int32_t AverageCharWidth(const Font& font) const;
};

// Every character 7 pixels wide, 8 in a bold font; lines 13 pixels high.
class FixedTextMetrics : public TextMetrics {
 public:
  static constexpr int32_t kGlyphWidth = 7;
  static constexpr int32_t kBoldGlyphWidth = 8;
  static constexpr int32_t kLineHeight = 13;
  std::vector<int32_t> Extents(const Font& font, std::string_view text) const override;
  int32_t Height(const Font& font) const override;
};

// Code points of UTF-8 text, each as its own bytes; a byte that does not
// start a valid sequence counts as one character.
std::vector<std::string_view> SplitCharacters(std::string_view text);

}  // namespace gdi
