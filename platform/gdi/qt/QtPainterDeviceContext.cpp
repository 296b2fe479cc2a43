/*
 * Each shape method reduces its shape to a callable that draws only the geometry, and PaintFigure
 * runs that callable once for each layer it needs: background, interior, outline. Fills, text and
 * block transfers go to the surface's painter directly. The painter is fetched from the surface
 * for each operation and never stored. Where pen, brush or clip settings are changed, save and
 * restore bracket the change, so one operation leaves no settings behind for the next.
 */
#include "gdi/qt/QtPainterDeviceContext.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPolygon>

#include "gdi/qt/QtDeviceContext.h"
#include "gdi/qt/QtDrawing.h"
#include "gdi/qt/QtTextMetrics.h"

namespace gdi {

namespace {

QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

// The colour a pen or brush puts down with a raster operation, on a surface
// whose pixels cannot be read; none for R2_NOP.
std::optional<QColor> DrawnColor(int32_t rop2, Color color) {
  // The operations not listed put down the plain colour, so an exclusive-or figure drawn twice
  // stays visible here. The inverse flips all 24 colour bits: 0x0000FF becomes 0xFFFF00.
  switch (rop2) {
    case R2_NOP: return std::nullopt;
    case R2_BLACK: return QColor(Qt::black);
    case R2_WHITE: return QColor(Qt::white);
    case R2_NOTCOPYPEN: return ToQColor(color ^ 0xFFFFFFu);
    default: return ToQColor(color);
  }
}

}  // namespace

QtPainterDeviceContext::QtPainterDeviceContext(Surface& surface, const TextMetrics& metrics)
    : DeviceContext(metrics), surface_(surface) {}

std::unique_ptr<DeviceContext> QtPainterDeviceContext::CreateCompatibleDC() const {
  return QtDeviceContext(QSize(1, 1), Metrics()).CreateCompatibleDC();
}

// draw may run up to three times, so it must issue the same geometry each time and leave the
// painter's pen and brush alone.
void QtPainterDeviceContext::PaintFigure(const Brush& brush, bool outline, const std::function<void(QPainter&)>& draw) {
  const DcState& state = State();
  const Pen& pen = state.pen;
  const bool stroke = outline && pen.style != PS_NULL;
  const std::optional<QColor> fill = brush.style == BS_NULL ? std::nullopt : DrawnColor(state.rop2, brush.color);
  const std::optional<QColor> line = stroke ? DrawnColor(state.rop2, pen.color) : std::nullopt;
  // Leaving here means the surface is not asked for its painter when nothing would be drawn.
  if (!fill && !line) return;
  QPainter& painter = surface_.Painter();
  painter.save();
  if (fill) {
    painter.setPen(Qt::NoPen);
    // The gaps of an opaque hatch are filled first. The background colour is used as it stands,
    // without the raster operation.
    if (brush.style == BS_HATCHED && state.bkMode == OPAQUE) {
      painter.setBrush(ToQColor(state.bkColor));
      draw(painter);
    }
    painter.setBrush(QBrush(*fill, BrushPattern(brush)));
    draw(painter);
  }
  if (line) {
    // Dash patterns apply only at a device width of 1; a dashed pen 3 wide draws a solid line with
    // round ends.
    const int32_t width = DevicePenWidth();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(*line, width, width == 1 ? PenPattern(pen.style) : Qt::SolidLine,
                        width == 1 ? Qt::FlatCap : Qt::RoundCap, Qt::RoundJoin));
    draw(painter);
  }
  painter.restore();
}

void QtPainterDeviceContext::PaintLine(Point from, Point to) {
  if (from == to) return;
  PaintFigure(Brush::Hollow(), true, [&](QPainter& p) { p.drawLine(from.x, from.y, to.x, to.y); });
}

void QtPainterDeviceContext::PaintRectangle(const Rect& rect) {
  if (rect.Width() <= 0 || rect.Height() <= 0) return;
  // A one-pixel outline reaches one pixel past the QRect's extent, so the extent is reduced by
  // one: left 10 and right 20 give a width of 9, and the outline covers columns 10 to 19.
  const QRect r(rect.left, rect.top, rect.Width() - 1, rect.Height() - 1);
  PaintFigure(GetBrush(), true, [&](QPainter& p) { p.drawRect(r); });
}

void QtPainterDeviceContext::PaintEllipse(const Rect& rect) {
  if (rect.Width() <= 0 || rect.Height() <= 0) return;
  const QRect r(rect.left, rect.top, rect.Width() - 1, rect.Height() - 1);
  PaintFigure(GetBrush(), true, [&](QPainter& p) { p.drawEllipse(r); });
}

void QtPainterDeviceContext::PaintPolygon(const std::vector<Point>& points) {
  QPolygon polygon;
  for (const Point& p : points) polygon << QPoint(p.x, p.y);
  PaintFigure(GetBrush(), true, [&](QPainter& p) { p.drawPolygon(polygon, Qt::OddEvenFill); });
}

void QtPainterDeviceContext::PaintFill(const Rect& rect, const Brush& brush) {
  // Fills do not consult the raster operation, unlike figures.
  if (rect.Width() <= 0 || rect.Height() <= 0 || brush.style == BS_NULL) return;
  QPainter& painter = surface_.Painter();
  if (brush.style == BS_HATCHED && State().bkMode == OPAQUE) painter.fillRect(ToQRect(rect), ToQColor(State().bkColor));
  painter.fillRect(ToQRect(rect), QBrush(ToQColor(brush.color), BrushPattern(brush)));
}

void QtPainterDeviceContext::PaintText(const TextLayout& layout) {
  const DcState& state = State();
  QPainter& painter = surface_.Painter();
  // DrawTextLayout may set a clip, which would otherwise cut off later drawing.
  painter.save();
  // A printer's underline grows with the font.
  DrawTextLayout(painter, layout, DeviceFont(), state.textColor, state.bkColor, state.bkMode == OPAQUE,
                 std::max(1, layout.lineHeight / 16));
  painter.restore();
}

bool QtPainterDeviceContext::PaintBlt(const Rect& dest, const DeviceContext* source, const Rect& sourceRect,
                                      uint32_t rop) {
  const QRect to = ToQRect(dest.Normalized());
  if (!source) {
    // Any other operation without a source, or PATCOPY with a null brush, paints nothing and still
    // returns true.
    std::optional<QColor> fill;
    if (rop == PATCOPY && GetBrush().style != BS_NULL) fill = ToQColor(GetBrush().color);
    if (rop == BLACKNESS) fill = QColor(Qt::black);
    if (rop == WHITENESS) fill = QColor(Qt::white);
    if (fill) surface_.Painter().fillRect(to, *fill);
    return true;
  }
  const std::optional<PixelView> pixels = source->Pixels();
  if (!pixels) return false;
  // The image wraps the source's pixels without copying them. The stride counts 32-bit pixels, so
  // 100 becomes 400 bytes a row.
  const QImage image(reinterpret_cast<const uchar*>(pixels->data), pixels->width, pixels->height,
                     qsizetype(pixels->stride) * 4, QImage::Format_RGB32);
  // Extents of opposite signs mirror the picture.
  const bool flipX = (dest.Width() < 0) != (sourceRect.Width() < 0);
  // Heights 50 and -50 flip the picture; -50 and -50 cancel out.
  const bool flipY = (dest.Height() < 0) != (sourceRect.Height() < 0);
  const QImage part = image.copy(ToQRect(sourceRect.Normalized())).mirrored(flipX, flipY);
  surface_.Painter().drawImage(to, part);
  return true;
}

}  // namespace gdi
