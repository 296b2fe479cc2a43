// Text measured with Qt's font metrics.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>

#include "gdi/TextMetrics.h"

namespace gdi {

class QtTextMetrics : public TextMetrics {
 public:
  // The text is shaped once; each entry is where the caret stands after
  // that character.
  std::vector<int32_t> Extents(const Font& font, std::string_view text) const override;
  int32_t Width(const Font& font, std::string_view text) const override;
  int32_t Height(const Font& font) const override;
  // The Qt font of a font description; a size in points is taken at 96
  // pixels an inch, a height as pixels.
  static QFont ToQFont(const Font& font);
  // ToQFont of the font asked for last on this thread, kept until another
  // font is asked for.
  static const QFont& CachedQFont(const Font& font);
  // The glyphs of the text shaped in the font, the text starting at
  // (0, -ascent) so that its base line runs along y 0; shaped once, as the
  // extents are. Valid until the next text is measured on this thread.
  static const QList<QGlyphRun>& GlyphRuns(const Font& font, std::string_view text);
};

}  // namespace gdi
