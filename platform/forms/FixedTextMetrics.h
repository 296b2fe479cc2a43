// A metric that needs no fonts: every character is the same width (7 pixels,
// 8 in bold) and a line is 13 pixels high, whatever the face and size.
#pragma once

#include "forms/TextMetrics.h"

namespace forms {

class FixedTextMetrics : public TextMetrics {
 public:
  static constexpr int32_t kGlyphWidth = 7;
  static constexpr int32_t kBoldGlyphWidth = 8;
  static constexpr int32_t kLineHeight = 13;
  std::vector<int32_t> Extents(const FontSpec& font, std::string_view text) const override;
  int32_t Height(const FontSpec& font) const override;
};

}  // namespace forms
