// The Qt forms of the drawing layer's colours, hatches and pen styles, and
// the drawing of laid-out text that every Qt device context shares.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QList>
#include <QPainter>
#include <QString>

#include <memory>
#include <vector>

#include "gdi/TextLayout.h"
#include "gdi/Types.h"
#include "gdi/qt/QtTextMetrics.h"

namespace gdi {

inline QColor ToQColor(Color c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

inline Qt::BrushStyle HatchPattern(int32_t hatch) {
  switch (hatch) {
    case HS_VERTICAL: return Qt::VerPattern;
    case HS_FDIAGONAL: return Qt::FDiagPattern;
    case HS_BDIAGONAL: return Qt::BDiagPattern;
    case HS_CROSS: return Qt::CrossPattern;
    case HS_DIAGCROSS: return Qt::DiagCrossPattern;
    default: return Qt::HorPattern;
  }
}

inline Qt::BrushStyle BrushPattern(const Brush& brush) {
  return brush.style == BS_HATCHED ? HatchPattern(brush.hatch) : Qt::SolidPattern;
}

inline Qt::PenStyle PenPattern(int32_t style) {
  switch (style) {
    case PS_DASH: return Qt::DashLine;
    case PS_DOT: return Qt::DotLine;
    case PS_DASHDOT: return Qt::DashDotLine;
    case PS_DASHDOTDOT: return Qt::DashDotDotLine;
    case PS_NULL: return Qt::NoPen;
    default: return Qt::SolidLine;
  }
}

// What DrawTextLayout keeps with a layout it has drawn: the Qt font and the
// glyphs of each run, in the order of the lines and their runs.
struct PaintedText {
  Font font;
  QFont qfont;
  int ascent = 0;
  bool shaped = false;
  std::vector<QList<QGlyphRun>> runs;
  // How often QtDeviceContext drew the text without its mask, at which draw
  // it takes the mask next, and whether it cannot take one.
  mutable uint32_t draws = 0;
  mutable uint32_t nextMask = 2;
  mutable bool maskless = false;
};

inline const PaintedText& PaintedTextOf(const TextLayout& layout, const Font& textFont) {
  if (layout.painted) {
    const auto& kept = *static_cast<const PaintedText*>(layout.painted.get());
    if (kept.font == textFont) return kept;
  }
  auto made = std::make_shared<PaintedText>();
  made->font = textFont;
  made->qfont = QtTextMetrics::CachedQFont(textFont);
  made->ascent = QFontMetrics(made->qfont).ascent();
  // Glyphs shaped when the text was measured; a run carries no underline or
  // strike-out of its own, so such fonts are drawn as text.
  made->shaped = !made->qfont.underline() && !made->qfont.strikeOut();
  if (made->shaped) {
    for (const TextLine& line : layout.lines)
      for (const TextRun& run : line.runs) made->runs.push_back(QtTextMetrics::GlyphRuns(textFont, run.text));
  }
  layout.painted = made;
  return *made;
}

// Calls draw(at, glyphs) for each glyph run of the visible lines of a shaped
// text, in drawing order, at its base line origin.
template <class Draw>
void ForEachGlyphRun(const TextLayout& layout, const PaintedText& text, Draw&& draw) {
  size_t next = 0;
  for (const TextLine& line : layout.lines) {
    if (!line.visible) {
      next += line.runs.size();
      continue;
    }
    for (const TextRun& run : line.runs) {
      const QPoint at(line.origin.x + run.x, line.origin.y + text.ascent);
      for (const QGlyphRun& glyphs : text.runs[next++]) draw(at, glyphs);
    }
  }
}

// Draws laid-out text with the font in textColor, each line on bkColor when
// opaque, underlines thickness pixels high one thickness below the base line;
// inside the layout's clip unless clip is false (the painter clips already).
inline void DrawTextLayout(QPainter& painter, const TextLayout& layout, const Font& textFont, Color textColor,
                           Color bkColor, bool opaque, int thickness, bool clip = true) {
  const PaintedText& text = PaintedTextOf(layout, textFont);
  const int ascent = text.ascent;
  if (clip && layout.clipped) {
    painter.setClipRect(QRect(layout.clip.left, layout.clip.top, layout.clip.Width(), layout.clip.Height()));
  }
  if (!text.shaped) painter.setFont(text.qfont);
  painter.setPen(ToQColor(textColor));
  size_t next = 0;
  for (const TextLine& line : layout.lines) {
    if (!line.visible) {
      next += line.runs.size();
      continue;
    }
    if (opaque) painter.fillRect(QRect(line.origin.x, line.origin.y, line.width, layout.lineHeight), ToQColor(bkColor));
    for (const TextRun& run : line.runs) {
      const QPoint at(line.origin.x + run.x, line.origin.y + ascent);
      if (!text.shaped) {
        painter.drawText(at, QString::fromStdString(run.text));
        continue;
      }
      for (const QGlyphRun& glyphs : text.runs[next++]) painter.drawGlyphRun(at, glyphs);
    }
    if (line.underlineWidth > 0) {
      painter.fillRect(
          QRect(line.origin.x + line.underlineX, line.origin.y + ascent + thickness, line.underlineWidth, thickness),
          ToQColor(textColor));
    }
  }
}

}  // namespace gdi
