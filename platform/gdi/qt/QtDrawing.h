// The Qt forms of the drawing layer's colours, hatches and pen styles.
#pragma once

#include <QColor>

#include "gdi/Types.h"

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

}  // namespace gdi
