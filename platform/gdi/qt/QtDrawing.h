// The Qt forms of the drawing layer's colours, hatches and pen styles, and
// the drawing of laid-out text that every Qt device context shares.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>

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

// Draws laid-out text with the font in textColor, each line on bkColor when
// opaque, underlines thickness pixels high one thickness below the base line;
// inside the layout's clip unless clip is false (the painter clips already).
inline void DrawTextLayout(QPainter& painter, const TextLayout& layout, const Font& textFont, Color textColor,
                           Color bkColor, bool opaque, int thickness, bool clip = true) {
  const QFont& font = QtTextMetrics::CachedQFont(textFont);
  const int ascent = QFontMetrics(font).ascent();
  // Glyphs shaped when the text was measured; a run carries no underline or
  // strike-out of its own, so such fonts are drawn as text.
  const bool shaped = !font.underline() && !font.strikeOut();
  if (clip && layout.clipped) {
    painter.setClipRect(QRect(layout.clip.left, layout.clip.top, layout.clip.Width(), layout.clip.Height()));
  }
  painter.setFont(font);
  painter.setPen(ToQColor(textColor));
  for (const TextLine& line : layout.lines) {
    if (!line.visible) continue;
    if (opaque) painter.fillRect(QRect(line.origin.x, line.origin.y, line.width, layout.lineHeight), ToQColor(bkColor));
    for (const TextRun& run : line.runs) {
      const QPoint at(line.origin.x + run.x, line.origin.y + ascent);
      if (!shaped) {
        painter.drawText(at, QString::fromStdString(run.text));
        continue;
      }
      for (const QGlyphRun& glyphs : QtTextMetrics::GlyphRuns(textFont, run.text)) painter.drawGlyphRun(at, glyphs);
    }
    if (line.underlineWidth > 0) {
      painter.fillRect(QRect(line.origin.x + line.underlineX, line.origin.y + ascent + thickness, line.underlineWidth,
                             thickness),
                       ToQColor(textColor));
    }
  }
}

}  // namespace gdi
