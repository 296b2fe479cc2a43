// Where the text of one text drawing call goes: lines broken, tabs expanded,
// prefixes and ellipses applied, all in device pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gdi/TextMetrics.h"
#include "gdi/Types.h"

namespace gdi {

// Characters drawn from x (relative to the line's origin) on; a line is split
// into runs at its tabs.
struct TextRun {
  std::string text;
  int32_t x = 0;
};

struct TextLine {
  std::string text;  // as shown: prefixes removed, ellipsis added, tabs kept
  Point origin;      // top left
  int32_t width = 0;
  std::vector<TextRun> runs;
  bool visible = true;  // false for a partial last line of an edit-control layout
  // The character a prefix marks, relative to the origin; width 0 for none.
  int32_t underlineX = 0;
  int32_t underlineWidth = 0;
};

struct TextLayout {
  std::vector<TextLine> lines;
  int32_t lineHeight = 0;
  Rect bounds;  // the rectangle the text needs
  Rect clip;    // drawing stays inside it unless `clipped` is false
  bool clipped = true;
  int32_t endX = 0;        // x after the last character of the last line
  int32_t height = 0;      // the result of the drawing call
  uint32_t processed = 0;  // characters up to the first line not shown
  // What a painting context keeps with a layout it has drawn (its shaped
  // glyphs); dropped with the layout, kept when the layout is moved.
  mutable std::shared_ptr<const void> painted;
  // Which of the masks a painting context keeps for texts it drew again is
  // this layout's; 0 for none.
  mutable uint64_t maskId = 0;
};

constexpr int32_t kDefaultTabLength = 8;

// Lays the text out in `box` with the drawing call's format flags. `origin`,
// when given, is where the first line starts (the current position).
TextLayout LayoutText(const TextMetrics& metrics, const Font& font, std::string_view text, const Rect& box,
                      uint32_t format, int32_t tabLength, std::optional<Point> origin = std::nullopt);

}  // namespace gdi
