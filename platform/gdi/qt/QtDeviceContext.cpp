#include "gdi/qt/QtDeviceContext.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPoint>
#include <QTransform>

#include <algorithm>
#include <atomic>

#include "gdi/qt/QtDrawing.h"
#include "gdi/qt/QtTextMetrics.h"

namespace gdi {
namespace {

Rect Inflate(const Rect& r, int32_t by) { return {r.left - by, r.top - by, r.right + by, r.bottom + by}; }

// The kinds of kept figures.
constexpr int32_t kLineFigure = 1, kRectangleFigure = 2, kEllipseFigure = 3, kPolygonFigure = 4;

}  // namespace

const TextMetrics& QtDeviceContext::DefaultMetrics() {
  static const QtTextMetrics metrics;
  return metrics;
}

QtDeviceContext::QtDeviceContext(QImage& image, const TextMetrics& metrics) : DeviceContext(metrics), target_(&image) {
  if (image.format() != QImage::Format_RGB32) image.convertTo(QImage::Format_RGB32);
}

QtDeviceContext::QtDeviceContext(QSize size, const TextMetrics& metrics)
    : DeviceContext(metrics), own_(size, QImage::Format_RGB32), target_(&own_) {
  own_.fill(Qt::white);
}

QtDeviceContext::~QtDeviceContext() = default;

QtDeviceContext::QtDeviceContext(MemoryTag, const TextMetrics& metrics) : DeviceContext(metrics), target_(&own_) {
  MakeMemory();
  WrapBitmap();
}

void QtDeviceContext::WrapBitmap() {
  Bitmap& bitmap = *GetBitmap();
  own_ = QImage(reinterpret_cast<uchar*>(bitmap.Data()), bitmap.Width(), bitmap.Height(), qsizetype(bitmap.Width()) * 4,
                QImage::Format_RGB32);
}

std::unique_ptr<DeviceContext> QtDeviceContext::CreateCompatibleDC() const {
  return std::unique_ptr<DeviceContext>(new QtDeviceContext(MemoryTag{}, Metrics()));
}

std::shared_ptr<Bitmap> QtDeviceContext::SelectBitmap(std::shared_ptr<Bitmap> bitmap) {
  auto previous = DeviceContext::SelectBitmap(std::move(bitmap));
  if (previous) WrapBitmap();
  return previous;
}

std::optional<PixelView> QtDeviceContext::Pixels() const {
  const QImage& image = *target_;
  return PixelView{reinterpret_cast<const uint32_t*>(image.constBits()), image.width(), image.height(),
                   int32_t(image.bytesPerLine() / 4)};
}

Size QtDeviceContext::DeviceSize() const { return {target_->width(), target_->height()}; }

size_t QtDeviceContext::FigureKeyHash::operator()(const FigureKey& k) const {
  size_t h = size_t(k.kind) * 0x9E3779B97F4A7C15ull;
  auto mix = [&h](uint64_t v) { h = (h ^ v) * 0x100000001B3ull + (h >> 29); };
  for (int32_t i = 0; i < k.count; ++i) mix((uint64_t(uint32_t(k.points[i].x)) << 32) | uint32_t(k.points[i].y));
  mix((uint64_t(uint32_t(k.width)) << 32) | uint32_t(k.height));
  mix((uint64_t(k.pen.color) << 32) | uint32_t(k.penWidth));
  mix((uint64_t(k.brush.color) << 32) | uint32_t(k.brush.style));
  mix((uint64_t(uint32_t(k.pen.style)) << 32) | uint32_t(k.pen.width));
  return h;
}

void QtDeviceContext::Compose(const Rect& bounds, int32_t rop2, PaintCall paint, FigureKey* key) {
  const Rect area{std::max(bounds.left, 0), std::max(bounds.top, 0), std::min(bounds.right, target_->width()),
                  std::min(bounds.bottom, target_->height())};
  if (area.Width() <= 0 || area.Height() <= 0) return;
  // A small figure wholly on the picture is painted at the top left of a
  // scratch layer that stays in the cache, moved there by whole pixels; the
  // picture-sized layer takes the rest (and what the picture's edges clip).
  const bool small = area.left == bounds.left && area.top == bounds.top && area.right == bounds.right &&
                     area.bottom == bounds.bottom && area.Width() <= kFigureScratch && area.Height() <= kFigureScratch;
  uchar* bits = target_->bits();
  const qsizetype stride = target_->bytesPerLine();
  // The copy pen needs no read of the picture.
  const bool copy = rop2 == R2_COPYPEN;
  auto combine = [&](uint32_t painted, uint32_t& to) {
    if ((painted >> 24) >= 0x80) to = 0xFF000000u | (copy ? painted & 0x00FFFFFFu : ApplyRop2(rop2, painted, to));
  };
  std::vector<uint32_t>* kept = nullptr;
  if (key && small && area.Width() <= kKeptFigureSide && area.Height() <= kKeptFigureSide) {
    key->width = area.Width(), key->height = area.Height();
    for (int32_t i = 0; i < key->count; ++i)
      key->points[i] = {key->points[i].x - area.left, key->points[i].y - area.top};
    auto found = keptFigures_.find(*key);
    if (found != keptFigures_.end()) {
      const uint32_t* from = found->second.data();
      for (int32_t y = 0; y < area.Height(); ++y, from += area.Width()) {
        auto* to = reinterpret_cast<uint32_t*>(bits + (area.top + y) * stride) + area.left;
        for (int32_t x = 0; x < area.Width(); ++x)
          if (from[x] != 0) combine(from[x], to[x]);
      }
      return;
    }
    if (keptFigures_.size() >= kKeptFigures) keptFigures_.clear();
    kept = &keptFigures_[*key];
    kept->resize(size_t(area.Width()) * size_t(area.Height()));
  }
  QImage* layer = &layer_;
  int32_t layerX = area.left, layerY = area.top;
  if (small) {
    if (!figurePainter_) {
      figureScratch_ = QImage(kFigureScratch, kFigureScratch, QImage::Format_ARGB32);
      figureScratch_.fill(Qt::transparent);
      figurePainter_ = std::make_unique<QPainter>(&figureScratch_);
      figurePainter_->setRenderHint(QPainter::Antialiasing, false);
    }
    figurePainter_->setTransform(QTransform::fromTranslate(-area.left, -area.top));
    paint(*figurePainter_);
    layer = &figureScratch_;
    layerX = layerY = 0;
  } else {
    if (layer_.size() != target_->size()) {
      layerPainter_.reset();
      layer_ = QImage(target_->size(), QImage::Format_ARGB32);
      layer_.fill(Qt::transparent);
      layerPainter_ = std::make_unique<QPainter>(&layer_);
      layerPainter_->setRenderHint(QPainter::Antialiasing, false);
    }
    // No clip: a figure stays inside its bounds widened by the pen, and a
    // clip would cost the painter a pass over every row of the layer.
    // Each figure sets the pen and the brush it draws with.
    paint(*layerPainter_);
  }
  // Only this context holds the layers, so bits never copies them.
  uchar* layerBits = layer->bits();
  const qsizetype layerStride = layer->bytesPerLine();
  for (int32_t y = 0; y < area.Height(); ++y) {
    auto* from = reinterpret_cast<uint32_t*>(layerBits + (layerY + y) * layerStride) + layerX;
    auto* to = reinterpret_cast<uint32_t*>(bits + (area.top + y) * stride) + area.left;
    if (kept) std::copy_n(from, area.Width(), kept->data() + size_t(y) * size_t(area.Width()));
    for (int32_t x = 0; x < area.Width(); ++x) {
      const uint32_t painted = from[x];
      if (painted == 0) continue;
      combine(painted, to[x]);
      from[x] = 0;
    }
  }
}

namespace {
// Combines the pixels [from, to) of a row with the pixel by the raster operation.
void ComposeRun(uint32_t* row, int32_t from, int32_t to, uint32_t pixel, int32_t rop2) {
  if (from >= to) return;
  if (rop2 == R2_COPYPEN) {
    std::fill(row + from, row + to, pixel);
  } else {
    for (int32_t x = from; x < to; ++x) row[x] = 0xFF000000u | ApplyRop2(rop2, pixel, row[x]);
  }
}
}  // namespace

void QtDeviceContext::ComposeBox(int32_t left, int32_t top, int32_t right, int32_t bottom, Color color, int32_t rop2) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, target_->width());
  bottom = std::min(bottom, target_->height());
  if (left >= right || top >= bottom) return;
  const uint32_t pen = Bitmap::ToPixel(color);
  // scanLine would check for a shared picture on every row.
  uchar* bits = target_->bits();
  const qsizetype stride = target_->bytesPerLine();
  if (right - left == 1 && rop2 == R2_COPYPEN) {
    // A one-pixel column, as vertical grid lines are: a pixel a row.
    uchar* at = bits + top * stride + qsizetype(left) * 4;
    for (int32_t y = top; y < bottom; ++y, at += stride) *reinterpret_cast<uint32_t*>(at) = pen;
    return;
  }
  for (int32_t y = top; y < bottom; ++y)
    ComposeRun(reinterpret_cast<uint32_t*>(bits + y * stride), left, right, pen, rop2);
}

void QtDeviceContext::ComposeFrame(const Rect& r, Color pen, const Color* fill, int32_t rop2) {
  const int32_t top = std::max(r.top, 0), bottom = std::min(r.bottom, target_->height());
  const int32_t left = std::max(r.left, 0), right = std::min(r.right, target_->width());
  if (left >= right || top >= bottom) return;
  const uint32_t penPixel = Bitmap::ToPixel(pen);
  const uint32_t fillPixel = fill ? Bitmap::ToPixel(*fill) : 0;
  // Every pixel is combined once, so the order within a row does not matter.
  const bool leftEdge = r.left >= 0, rightEdge = r.right <= target_->width();
  const int32_t innerLeft = std::max(r.left + 1, 0), innerRight = std::min(r.right - 1, target_->width());
  uchar* bits = target_->bits();
  const qsizetype stride = target_->bytesPerLine();
  for (int32_t y = top; y < bottom; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(bits + y * stride);
    if (y == r.top || y == r.bottom - 1) {
      ComposeRun(row, left, right, penPixel, rop2);
      continue;
    }
    if (leftEdge) ComposeRun(row, r.left, r.left + 1, penPixel, rop2);
    if (fill) ComposeRun(row, innerLeft, innerRight, fillPixel, rop2);
    if (rightEdge) ComposeRun(row, r.right - 1, r.right, penPixel, rop2);
  }
}

namespace {

// Cuts both ends of the line to min <= a <= max, b following along the
// line; false when nothing of it is left.
bool ClipAxis(double& a1, double& b1, double& a2, double& b2, double min, double max) {
  if (a1 < min) {
    if (a2 <= min) return false;
    b1 += (b2 - b1) / (a2 - a1) * (min - a1);
    a1 = min;
  } else if (a1 > max) {
    if (a2 >= max) return false;
    b1 += (b2 - b1) / (a2 - a1) * (max - a1);
    a1 = max;
  }
  if (a2 < min) {
    b2 += (b2 - b1) / (a2 - a1) * (min - a2);
    a2 = min;
  } else if (a2 > max) {
    b2 += (b2 - b1) / (a2 - a1) * (max - a2);
    a2 = max;
  }
  return true;
}

// Cuts the line down to the box, in floating point as QPainter's cosmetic
// stroker does, x first, so that its ends land where that stroker puts
// them; false when nothing of it is left.
bool ClipThinLine(double& x1, double& y1, double& x2, double& y2, double xmin, double xmax, double ymin,
                  double ymax) {
  return ClipAxis(x1, y1, x2, y2, xmin, xmax) && ClipAxis(y1, x1, y2, x2, ymin, ymax);
}

// The pixels of a one-pixel line on a picture of width by height, as
// QPainter's cosmetic stroker steps them: the line cut to the picture and a
// pixel beyond, its ends in 26.6 fixed point, one pixel a step along the
// longer axis with the shorter one followed in 16.16, the last pixel left
// out. QPainter hands each such line of more than 95 steps to its thread
// pool, a wake-up of its threads a line.
template <class Plot>
void StepThinLine(Point from, Point to, int32_t width, int32_t height, Plot plot) {
  double rx1 = from.x, ry1 = from.y, rx2 = to.x, ry2 = to.y;
  if (!ClipThinLine(rx1, ry1, rx2, ry2, -1, width + 1, -1, height + 1)) return;
  int64_t x1 = int32_t(rx1 * 64.), y1 = int32_t(ry1 * 64.), x2 = int32_t(rx2 * 64.), y2 = int32_t(ry2 * 64.);
  // Along the longer axis a, across it b.
  const bool steep = std::abs(x2 - x1) < std::abs(y2 - y1);
  if (steep) std::swap(x1, y1), std::swap(x2, y2);
  if (x1 > x2) std::swap(x1, x2), std::swap(y1, y2);
  if (x1 == x2) return;
  const int64_t inc = (y2 - y1) * 65536 / (x2 - x1);
  const int64_t end = (x2 + 32) >> 6;
  int64_t a = (x1 + 32) >> 6;
  int64_t b = y1 * 1024 + ((a * 64 + (inc > 0 ? 32 : 0) - x1) * inc >> 6);
  const int32_t across = steep ? width : height, along = steep ? height : width;
  for (; a < end; ++a, b += inc) {
    const int64_t c = b >> 16;
    if (a < 0 || a >= along || c < 0 || c >= across) continue;
    if (steep) plot(int32_t(c), int32_t(a));
    else plot(int32_t(a), int32_t(c));
  }
}

}  // namespace

void QtDeviceContext::ComposeThinLine(Point from, Point to, Color color, int32_t rop2) {
  const uint32_t pen = Bitmap::ToPixel(color);
  uchar* bits = target_->bits();
  const qsizetype stride = target_->bytesPerLine();
  const bool copy = rop2 == R2_COPYPEN;
  StepThinLine(from, to, target_->width(), target_->height(), [&](int32_t x, int32_t y) {
    uint32_t& pixel = reinterpret_cast<uint32_t*>(bits + y * stride)[x];
    pixel = copy ? pen : 0xFF000000u | ApplyRop2(rop2, pen, pixel);
  });
}

bool QtDeviceContext::PlainPen() const {
  const int32_t style = GetPen().style;
  return (style == PS_SOLID || style == PS_INSIDEFRAME) && DevicePenWidth() == 1;
}

void QtDeviceContext::PaintFigure(const Rect& bounds, const Brush& brush, bool outline, PaintCall draw, int32_t kind,
                                  const Point* points, int32_t count) {
  const DcState& state = State();
  const Pen& pen = state.pen;
  const bool opaque = state.bkMode == OPAQUE;
  const int32_t width = DevicePenWidth();
  const bool stroke = outline && pen.style != PS_NULL;
  if (brush.style == BS_NULL && !stroke) return;
  // Styles other than solid hold for one-pixel pens only; their gaps show
  // the background colour in opaque mode, as hatches do.
  const Qt::PenStyle style = width == 1 ? PenPattern(pen.style) : Qt::SolidLine;
  const Qt::PenCapStyle cap = width == 1 ? Qt::FlatCap : Qt::RoundCap;
  const bool penGaps = stroke && style != Qt::SolidLine && opaque;
  // Kept only with solid or no brushes and solid pens, whose pixels move
  // with the figure (a hatch keeps to the picture's origin).
  FigureKey key;
  const bool keep =
      kind != 0 && count <= kKeptFigurePoints && brush.style != BS_HATCHED && (!stroke || style == Qt::SolidLine);
  if (keep) {
    key.kind = kind;
    key.count = count;
    std::copy_n(points, count, key.points.begin());
    key.pen = stroke ? pen : Pen{PS_NULL, 0, 0};
    key.penWidth = stroke ? width : 0;
    key.brush = brush.style == BS_NULL ? Brush::Hollow() : brush;
  }
  Compose(
      Inflate(bounds, width + 1), state.rop2,
      [&](QPainter& painter) {
        if (brush.style != BS_NULL) {
          if (brush.style == BS_HATCHED && opaque) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(ToQColor(state.bkColor));
            draw(painter);
          }
          // Otherwise the outline goes on in the same call: the painter fills,
          // then strokes.
          const bool alone = !stroke || penGaps;
          if (alone) painter.setPen(Qt::NoPen);
          painter.setBrush(LayerBrush(brush.color, BrushPattern(brush)));
          if (alone) draw(painter);
        }
        if (stroke) {
          if (brush.style == BS_NULL || penGaps) painter.setBrush(Qt::NoBrush);
          if (penGaps) {
            painter.setPen(QPen(ToQColor(state.bkColor), width, Qt::SolidLine, cap, Qt::RoundJoin));
            draw(painter);
          }
          painter.setPen(LayerPen(pen.color, width, style, cap));
          draw(painter);
        }
      },
      keep ? &key : nullptr);
}

const QPen& QtDeviceContext::LayerPen(Color color, int32_t width, Qt::PenStyle style, Qt::PenCapStyle cap) {
  const PenKey key{color, width, style, cap};
  if (!(key == layerPenKey_)) {
    layerPenKey_ = key;
    layerPen_ = QPen(ToQColor(color), width, style, cap, Qt::RoundJoin);
  }
  return layerPen_;
}

const QBrush& QtDeviceContext::LayerBrush(Color color, Qt::BrushStyle style) {
  const BrushKey key{color, style};
  if (!(key == layerBrushKey_)) {
    layerBrushKey_ = key;
    layerBrush_ = QBrush(ToQColor(color), style);
  }
  return layerBrush_;
}

void QtDeviceContext::PaintLine(Point from, Point to) {
  if (from == to) return;
  // A one-pixel line along an axis covers the pixels from the lower end up
  // to, not including, the higher one, whichever way it runs (as QPainter
  // draws it).
  if ((from.x == to.x || from.y == to.y) && PlainPen()) {
    const Rect span = Rect{from.x, from.y, to.x, to.y}.Normalized();
    if (from.x == to.x) ComposeBox(span.left, span.top, span.left + 1, span.bottom, GetPen().color, State().rop2);
    else ComposeBox(span.left, span.top, span.right, span.top + 1, GetPen().color, State().rop2);
    return;
  }
  if (PlainPen()) {
    ComposeThinLine(from, to, GetPen().color, State().rop2);
    return;
  }
  const QLine line(from.x, from.y, to.x, to.y);
  const Point ends[2] = {from, to};
  PaintFigure(
      Rect{from.x, from.y, to.x, to.y}.Normalized(), Brush::Hollow(), true,
      [&](QPainter& painter) { painter.drawLine(line); }, kLineFigure, ends, 2);
}

void QtDeviceContext::PaintRectangle(const Rect& rect) {
  if (rect.Width() <= 0 || rect.Height() <= 0) return;
  // A solid or hollow brush inside a one-pixel solid outline, set pixel by
  // pixel as QPainter would: the outline on the outermost pixels of
  // [left, right) by [top, bottom), the brush inside it.
  const Brush& brush = GetBrush();
  if (rect.Width() >= 2 && rect.Height() >= 2 && brush.style != BS_HATCHED && PlainPen()) {
    ComposeFrame(rect, GetPen().color, brush.style == BS_SOLID ? &brush.color : nullptr, State().rop2);
    return;
  }
  const int32_t inset = GetPen().style == PS_INSIDEFRAME ? DevicePenWidth() / 2 : 0;
  const QRect r(rect.left + inset, rect.top + inset, rect.Width() - 1 - 2 * inset, rect.Height() - 1 - 2 * inset);
  const Point corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
  PaintFigure(
      rect, GetBrush(), true, [&](QPainter& painter) { painter.drawRect(r); }, kRectangleFigure, corners, 2);
}

void QtDeviceContext::PaintEllipse(const Rect& rect) {
  if (rect.Width() <= 0 || rect.Height() <= 0) return;
  const int32_t inset = GetPen().style == PS_INSIDEFRAME ? DevicePenWidth() / 2 : 0;
  const QRect r(rect.left + inset, rect.top + inset, rect.Width() - 1 - 2 * inset, rect.Height() - 1 - 2 * inset);
  const Point corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
  PaintFigure(
      rect, GetBrush(), true, [&](QPainter& painter) { painter.drawEllipse(r); }, kEllipseFigure, corners, 2);
}

void QtDeviceContext::PaintPolygon(const std::vector<Point>& points) {
  Rect bounds{points[0].x, points[0].y, points[0].x, points[0].y};
  for (const Point& p : points) {
    bounds = {std::min(bounds.left, p.x), std::min(bounds.top, p.y), std::max(bounds.right, p.x),
              std::max(bounds.bottom, p.y)};
  }
  // The painter's points are made only when the figure is painted, not
  // when kept pixels serve it.
  bool made = false;
  auto draw = [&](QPainter& painter) {
    if (!made) {
      polygon_.clear();
      for (const Point& p : points) polygon_.emplace_back(p.x, p.y);
      made = true;
    }
    painter.drawPolygon(polygon_.data(), int(polygon_.size()), Qt::OddEvenFill);
  };
  PaintFigure(bounds, GetBrush(), true, draw, kPolygonFigure, points.data(), int32_t(points.size()));
}

void QtDeviceContext::PaintFill(const Rect& rect, const Brush& brush) {
  if (rect.Width() <= 0 || rect.Height() <= 0 || brush.style == BS_NULL) return;
  const QRect r(rect.left, rect.top, rect.Width(), rect.Height());
  const DcState& state = State();
  if (brush.style == BS_SOLID) {
    ComposeBox(rect.left, rect.top, rect.right, rect.bottom, brush.color, R2_COPYPEN);
    return;
  }
  Compose(rect, R2_COPYPEN, [&](QPainter& painter) {
    if (brush.style == BS_HATCHED && state.bkMode == OPAQUE) painter.fillRect(r, ToQColor(state.bkColor));
    painter.fillRect(r, QBrush(ToQColor(brush.color), BrushPattern(brush)));
  });
}

namespace {

// The raster engine's product of the four bytes of x with a / 255.
inline uint32_t ByteMul(uint32_t x, uint32_t a) {
  uint32_t t = (x & 0xFF00FFu) * a;
  t = ((t + ((t >> 8) & 0xFF00FFu) + 0x800080u) >> 8) & 0xFF00FFu;
  x = ((x >> 8) & 0xFF00FFu) * a;
  x = (x + ((x >> 8) & 0xFF00FFu) + 0x800080u) & 0xFF00FF00u;
  return x | t;
}

// A glyph's coverage over a pixel in the pen colour, as the raster engine
// blends it.
inline uint32_t BlendCoverage(uint32_t pen, uint32_t coverage, uint32_t to) {
  return coverage == 255 ? pen : ByteMul(pen, coverage) + ByteMul(to, 255 - coverage);
}

// What a kept mask costs.
size_t MaskBytes(const TextMask& mask) {
  return sizeof(TextMask) + 64 + mask.layers.size() * sizeof(TextMask::Layer) + mask.coverage.size();
}

// Blends the mask of the text in `box` in the colour into the pixels of
// `clip`; pixels holds the rows of `area` (which takes in clip).
void BlendTextMask(const TextMask& mask, const Rect& box, const Rect& clip, Color color, uint32_t* pixels,
                   qsizetype stride, Point area) {
  const uint32_t pen = Bitmap::ToPixel(color);
  for (const TextMask::Layer& layer : mask.layers) {
    const int32_t x0 = box.left + layer.x, y0 = box.top + layer.y;
    const int32_t left = std::max(clip.left, x0), right = std::min(clip.right, x0 + layer.width);
    const int32_t top = std::max(clip.top, y0), bottom = std::min(clip.bottom, y0 + layer.height);
    for (int32_t y = top; y < bottom; ++y) {
      const uint8_t* from = mask.coverage.data() + layer.at + size_t(y - y0) * size_t(layer.width) + size_t(left - x0);
      uint32_t* to = pixels + (y - area.y) * stride + (left - area.x);
      for (int32_t x = 0; x < right - left; ++x)
        if (from[x] != 0) to[x] = BlendCoverage(pen, from[x], to[x]);
    }
  }
}

}  // namespace

std::optional<TextMask> QtDeviceContext::TakeTextMask(const TextLayout& layout, const PaintedText& text) {
  const int32_t width = layout.clip.Width(), height = layout.clip.Height();
  size_t glyphs = 0;
  for (const TextLine& line : layout.lines) {
    if (line.visible && line.underlineWidth > 0) return std::nullopt;  // drawn over the glyphs
  }
  for (const auto& runs : text.runs)
    for (const QGlyphRun& run : runs) glyphs += size_t(run.glyphIndexes().size());
  if (glyphs > kMaskedGlyphs) return std::nullopt;
  if (!maskPainter_) {
    maskScratch_ = QImage(kTextScratch, kTextScratch, QImage::Format_RGB32);
    maskPainter_ = std::make_unique<QPainter>(&maskScratch_);
  }
  QPainter& painter = *maskPainter_;
  painter.setTransform(QTransform::fromTranslate(-layout.clip.left, -layout.clip.top));
  painter.setPen(Qt::white);
  uchar* bits = maskScratch_.bits();
  const qsizetype stride = maskScratch_.bytesPerLine();
  for (int32_t y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(bits + y * stride);
    std::fill(row, row + width, 0xFF000000u);
  }
  // The layers over the whole box, then cut to what they cover.
  const size_t area = size_t(width) * size_t(height);
  std::vector<std::vector<uint8_t>> layers;
  std::vector<std::pair<size_t, uint8_t>> glyph;
  bool grey = true;
  QGlyphRun one;
  ForEachGlyphRun(layout, text, [&](QPoint at, const QGlyphRun& run) {
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    one.setRawFont(run.rawFont());
    one.setFlags(run.flags());
    for (qsizetype i = 0; i < indexes.size() && grey; ++i) {
      one.setGlyphIndexes({indexes[i]});
      one.setPositions({positions[i]});
      painter.drawGlyphRun(at, one);
      glyph.clear();
      for (int32_t y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(bits + y * stride);
        for (int32_t x = 0; x < width; ++x) {
          const uint32_t p = row[x];
          if (p == 0xFF000000u) continue;
          row[x] = 0xFF000000u;
          const uint8_t b = uint8_t(p), g = uint8_t(p >> 8), r = uint8_t(p >> 16);
          if (r != g || g != b) grey = false;
          glyph.emplace_back(size_t(y) * size_t(width) + size_t(x), b);
        }
      }
      bool shares = layers.empty();
      for (size_t k = 0; k < glyph.size() && !shares; ++k) shares = layers.back()[glyph[k].first] != 0;
      if (shares) layers.emplace_back(area, uint8_t(0));
      for (const auto& [at, coverage] : glyph) layers.back()[at] = coverage;
    }
  });
  if (!grey) return std::nullopt;
  std::optional<TextMask> mask(std::in_place);
  mask->font = MaskFont(text.font);
  for (const std::vector<uint8_t>& coverage : layers) {
    int32_t left = width, top = height, right = 0, bottom = 0;
    for (int32_t y = 0; y < height; ++y)
      for (int32_t x = 0; x < width; ++x)
        if (coverage[size_t(y) * size_t(width) + size_t(x)] != 0) {
          left = std::min(left, x), right = std::max(right, x + 1);
          top = std::min(top, y), bottom = std::max(bottom, y + 1);
        }
    if (left >= right) continue;
    TextMask::Layer& layer = mask->layers.emplace_back();
    layer.x = int16_t(left), layer.y = int16_t(top), layer.width = int16_t(right - left);
    layer.height = int16_t(bottom - top), layer.at = uint32_t(mask->coverage.size());
    for (int32_t y = top; y < bottom; ++y) {
      const uint8_t* row = coverage.data() + size_t(y) * size_t(width);
      mask->coverage.insert(mask->coverage.end(), row + left, row + right);
    }
  }
  mask->layers.shrink_to_fit();
  mask->coverage.shrink_to_fit();
  return mask;
}

const TextMask* QtDeviceContext::MaskOf(const TextLayout& layout) const {
  const uint64_t id = layout.maskId;
  return id >= firstMaskId_ && id < nextMaskId_ ? &textMasks_[id - firstMaskId_] : nullptr;
}

uint32_t QtDeviceContext::MaskFont(const Font& font) {
  for (size_t k = 0; k < maskFonts_.size(); ++k)
    if (maskFonts_[k] == font) return uint32_t(k);
  if (maskFonts_.size() >= kMaskFonts) {
    // The numbers start again: no kept mask may keep an old one.
    maskFonts_.clear();
    textMasks_.clear();
    textMaskBytes_ = 0;
    firstMaskId_ = nextMaskId_;
  }
  maskFonts_.push_back(font);
  return uint32_t(maskFonts_.size() - 1);
}

void QtDeviceContext::KeepMask(const TextLayout& layout, TextMask&& mask) {
  // Each context takes its ids from a range of its own.
  static std::atomic<uint64_t> ranges{0};
  constexpr uint64_t kRange = uint64_t(1) << 32;
  if (maskBase_ == 0) maskBase_ = firstMaskId_ = nextMaskId_ = (ranges.fetch_add(1) + 1) * kRange;
  if (nextMaskId_ - maskBase_ >= kRange - 1) return;  // the range is spent
  layout.maskId = nextMaskId_++;
  textMaskBytes_ += MaskBytes(mask);
  textMasks_.push_back(std::move(mask));
  while (textMaskBytes_ > kTextMaskBytes) {
    textMaskBytes_ -= MaskBytes(textMasks_.front());
    textMasks_.pop_front();
    ++firstMaskId_;
  }
}

void QtDeviceContext::PaintText(const TextLayout& layout) {
  if (target_->isNull()) return;  // an empty picture has no painter
  const DcState& state = State();
  const QRect clip =
      QRect(layout.clip.left, layout.clip.top, layout.clip.Width(), layout.clip.Height()).intersected(target_->rect());
  // A clip costs the painter a pass over every row of the picture; text in a
  // small box is drawn on a copy of the box at the top left of a scratch
  // picture instead, with its painter kept open. Only the box is copied
  // back, so what falls outside it is cut as the clip would cut it.
  if (layout.clipped && clip.width() <= kTextScratch && clip.height() <= kTextScratch) {
    if (clip.isEmpty()) return;
    const Rect onPicture{clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1};
    const bool transparent = state.bkMode != OPAQUE;
    const Font font = DeviceFont();
    if (const TextMask* mask = transparent ? MaskOf(layout) : nullptr; mask && maskFonts_[mask->font] == font) {
      BlendTextMask(*mask, layout.clip, onPicture, state.textColor, reinterpret_cast<uint32_t*>(target_->bits()),
                    target_->bytesPerLine() / 4, Point{0, 0});
      return;
    }
    const PaintedText& text = PaintedTextOf(layout, font);
    // Transparent text in a whole box of at most the scratch's size can be
    // blended from its mask.
    const bool maskable = text.shaped && !text.maskless && transparent && layout.clip.Width() <= kTextScratch &&
                          layout.clip.Height() <= kTextScratch;
    // Taken at the second draw, and after a drop at the fourth, eighth ...
    const bool take = maskable && ++text.draws >= text.nextMask;
    if (!textPainter_) {
      textScratch_ = QImage(kTextScratch, kTextScratch, QImage::Format_RGB32);
      textPainter_ = std::make_unique<QPainter>(&textScratch_);
    }
    uchar* bits = target_->bits();
    const qsizetype stride = target_->bytesPerLine();
    uchar* scratch = textScratch_.bits();
    const qsizetype scratchStride = textScratch_.bytesPerLine();
    const size_t row = size_t(clip.width()) * 4;
    for (int y = 0; y < clip.height(); ++y)
      std::copy_n(bits + (clip.top() + y) * stride + clip.left() * 4, row, scratch + y * scratchStride);
    std::vector<uint32_t> before;
    if (take) {
      before.resize(size_t(clip.width()) * size_t(clip.height()));
      for (int y = 0; y < clip.height(); ++y)
        std::copy_n(scratch + y * scratchStride, row, reinterpret_cast<uchar*>(before.data() + y * clip.width()));
    }
    QPainter& painter = *textPainter_;
    // Only this path draws with the scratch painter: it sets what it uses.
    painter.setTransform(QTransform::fromTranslate(-clip.left(), -clip.top()));
    DrawTextLayout(painter, layout, font, state.textColor, state.bkColor, state.bkMode == OPAQUE, 1, false);
    for (int y = 0; y < clip.height(); ++y)
      std::copy_n(scratch + y * scratchStride, row, bits + (clip.top() + y) * stride + clip.left() * 4);
    if (take) {
      text.nextMask = text.draws > UINT32_MAX / 2 ? UINT32_MAX : text.draws * 2;
      // The mask is kept only when it gives what the painter drew.
      auto mask = TakeTextMask(layout, text);
      if (mask)
        BlendTextMask(*mask, layout.clip, onPicture, state.textColor, before.data(), clip.width(),
                      Point{clip.left(), clip.top()});
      bool same = bool(mask);
      for (int y = 0; y < clip.height() && same; ++y)
        same = std::equal(before.data() + y * clip.width(), before.data() + (y + 1) * clip.width(),
                          reinterpret_cast<const uint32_t*>(scratch + y * scratchStride));
      if (!same) {
        text.maskless = true;
        return;
      }
      KeepMask(layout, std::move(*mask));
    }
    return;
  }
  QPainter painter(target_);
  DrawTextLayout(painter, layout, DeviceFont(), state.textColor, state.bkColor, state.bkMode == OPAQUE, 1);
}

bool QtDeviceContext::PaintBlt(const Rect& dest, const DeviceContext* source, const Rect& sourceRect, uint32_t rop) {
  std::optional<PixelView> pixels;
  QImage copy;
  if (source) {
    pixels = source->Pixels();
    if (!pixels) return false;
    if (pixels->data == reinterpret_cast<const uint32_t*>(target_->constBits())) {
      copy = target_->copy();  // a transfer within one picture reads it as it was
      pixels->data = reinterpret_cast<const uint32_t*>(copy.constBits());
    }
  }
  const Brush& brush = GetBrush();
  const uint32_t pattern = brush.style == BS_NULL ? 0 : Bitmap::ToPixel(brush.color) & 0x00FFFFFFu;
  TransferPixels(reinterpret_cast<uint32_t*>(target_->bits()), target_->width(), target_->height(),
                 int32_t(target_->bytesPerLine() / 4), dest, pixels ? &*pixels : nullptr, sourceRect, rop, pattern);
  return true;
}

}  // namespace gdi
