/*
 * Keeps the one text metric shared by the process and measures multi-line text with it.
 */
#include "forms/TextMetrics.h"

#include <algorithm>

namespace forms {

namespace {
// Returns the pointer by reference so that SetTextMetrics can replace it; the fixed metric is
// created on first use, so callers never meet a null one.
std::shared_ptr<const gdi::TextMetrics>& Current() {
  static std::shared_ptr<const gdi::TextMetrics> metrics = std::make_shared<gdi::FixedTextMetrics>();
  return metrics;
}
}  // namespace

const gdi::TextMetrics& Metrics() { return *Current(); }
std::shared_ptr<const gdi::TextMetrics> SharedMetrics() { return Current(); }

void SetTextMetrics(std::shared_ptr<const gdi::TextMetrics> metrics) {
  Current() = metrics ? std::move(metrics) : std::make_shared<gdi::FixedTextMetrics>();
}

gdi::Size MeasureLines(const FontSpec& font, std::string_view text) {
  const gdi::Font f = ToGdiFont(font);
  const gdi::TextMetrics& m = Metrics();
  // Each pass counts a line, also an empty one: "" is one line high, and "ab\n" is two.
  int32_t widest = 0, lines = 0;
  size_t start = 0;
  for (;;) {
    size_t lf = text.find('\n', start);
    std::string_view line = text.substr(start, lf == std::string_view::npos ? std::string_view::npos : lf - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    widest = std::max(widest, m.Width(f, line));
    ++lines;
    if (lf == std::string_view::npos) break;
    start = lf + 1;
  }
  return {widest, lines * m.Height(f)};
}

}  // namespace forms
