// A device context that draws with the painter of a surface that keeps no
// pixels to combine with, such as a printer's page. Pens and brushes are
// drawn as they are: R2_NOP draws nothing, R2_BLACK, R2_WHITE and
// R2_NOTCOPYPEN draw black, white and the inverse colour, every other raster
// operation draws the pen's colour. Block transfers copy the source's pixels
// (PATCOPY, BLACKNESS and WHITENESS fill without a source).
#pragma once

#include <functional>

#include "gdi/DeviceContext.h"

class QPainter;

namespace gdi {

class QtPainterDeviceContext : public DeviceContext {
 public:
  // What the context draws on.
  class Surface {
   public:
    virtual ~Surface() = default;
    // The painter, active, for the drawing that follows.
    virtual QPainter& Painter() = 0;
    virtual Size SurfaceSize() const = 0;
    virtual int32_t SurfaceDotsPerInch() const = 0;
  };

  // The surface and the metrics must outlive the context.
  explicit QtPainterDeviceContext(Surface& surface, const TextMetrics& metrics);

  // A memory context on 32-bit pixels, as a QtDeviceContext makes.
  std::unique_ptr<DeviceContext> CreateCompatibleDC() const override;

 protected:
  Size DeviceSize() const override { return surface_.SurfaceSize(); }
  int32_t DotsPerInch() const override { return surface_.SurfaceDotsPerInch(); }
  void PaintLine(Point from, Point to) override;
  void PaintRectangle(const Rect& rect) override;
  void PaintEllipse(const Rect& rect) override;
  void PaintPolygon(const std::vector<Point>& points) override;
  void PaintFill(const Rect& rect, const Brush& brush) override;
  void PaintText(const TextLayout& layout) override;
  bool PaintBlt(const Rect& dest, const DeviceContext* source, const Rect& sourceRect, uint32_t rop) override;

 private:
  // Draws a figure: the interior with the brush, then the outline with the pen.
  void PaintFigure(const Brush& brush, bool outline, const std::function<void(QPainter&)>& draw);

  Surface& surface_;
};

}  // namespace gdi
