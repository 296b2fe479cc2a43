// How the controls measure text: one metric of the drawing layer serves the
// process, a fixed one in tests and the window system's font metrics in the
// programs. The device contexts of user controls measure with it too.
#pragma once

#include <memory>
#include <string_view>

#include "forms/Font.h"
#include "gdi/TextMetrics.h"

namespace forms {

// The metric in use; a gdi::FixedTextMetrics until another is set.
const gdi::TextMetrics& Metrics();
// The same, for those that keep it.
std::shared_ptr<const gdi::TextMetrics> SharedMetrics();
// Sets the metric (nullptr puts the fixed one back).
void SetTextMetrics(std::shared_ptr<const gdi::TextMetrics> metrics);

// A text of several lines (split at line feeds; a carriage return before one
// belongs to it) in pixels: its widest line, and the height of all its lines.
gdi::Size MeasureLines(const FontSpec& font, std::string_view text);

}  // namespace forms
