// A device context that paints with QPainter on a 32-bit RGB QImage. Pens and
// brush interiors combine with the picture through the raster operation pixel
// by pixel, so an exclusive-or figure drawn twice leaves the picture as it
// was. A widget is drawn on through its image, which its paint event shows.
#pragma once

#include <QBrush>
#include <QImage>
#include <QPen>
#include <QSize>

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "gdi/DeviceContext.h"

class QPainter;

namespace gdi {

struct PaintedText;

// The coverage of a text's glyphs in a font inside its clip box, one byte a
// pixel, as the raster engine blends them one after another. Glyphs that
// share no pixel make one layer; a glyph on a pixel of the layer starts the
// next. Each covers [x, x + width) by [y, y + height) of the box, relative
// to its top left (a box is at most a few hundred pixels), its rows from
// `at` in the mask's coverage. The font is the number the context gave it.
struct TextMask {
  uint32_t font = 0;
  struct Layer {
    int16_t x = 0, y = 0, width = 0, height = 0;
    uint32_t at = 0;
  };
  std::vector<Layer> layers;
  std::vector<uint8_t> coverage;
};

class QtDeviceContext : public DeviceContext {
 public:
  static const TextMetrics& DefaultMetrics();  // QtTextMetrics

  // Draws on the image, which must outlive the context; an image in another
  // format is turned into 32-bit RGB first.
  explicit QtDeviceContext(QImage& image, const TextMetrics& metrics = DefaultMetrics());
  // Draws on an image of its own, white at first.
  explicit QtDeviceContext(QSize size, const TextMetrics& metrics = DefaultMetrics());
  ~QtDeviceContext() override;

  QImage& Image() { return *target_; }
  const QImage& Image() const { return *target_; }

  std::unique_ptr<DeviceContext> CreateCompatibleDC() const override;
  std::shared_ptr<Bitmap> SelectBitmap(std::shared_ptr<Bitmap> bitmap) override;
  std::optional<PixelView> Pixels() const override;
  // The bytes of the text masks kept, within a budget of a few megabytes.
  size_t TextMaskBytes() const { return textMaskBytes_; }

 protected:
  Size DeviceSize() const override;
  void PaintLine(Point from, Point to) override;
  void PaintRectangle(const Rect& rect) override;
  void PaintEllipse(const Rect& rect) override;
  void PaintPolygon(const std::vector<Point>& points) override;
  void PaintFill(const Rect& rect, const Brush& brush) override;
  void PaintText(const TextLayout& layout) override;
  bool PaintBlt(const Rect& dest, const DeviceContext* source, const Rect& sourceRect, uint32_t rop) override;

 private:
  struct MemoryTag {};
  // A painting call without a copy of the callable (which outlives it).
  class PaintCall {
   public:
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, PaintCall>) PaintCall(const F& f)  // NOLINT: made from lambdas in place
        : object_(&f), call_([](const void* o, QPainter& p) { (*static_cast<const F*>(o))(p); }) {}
    void operator()(QPainter& painter) const { call_(object_, painter); }

   private:
    const void* object_;
    void (*call_)(const void*, QPainter&);
  };
  QtDeviceContext(MemoryTag, const TextMetrics& metrics);
  void WrapBitmap();
  // A small figure of a few points, by everything that decides its pixels
  // relative to the top left of its box. Its box and points are set by
  // PaintFigure; kind tells lines, rectangles, ellipses and polygons apart.
  static constexpr int kKeptFigurePoints = 4;
  struct FigureKey {
    int32_t kind = 0;
    int32_t count = 0;
    std::array<Point, kKeptFigurePoints> points{};
    int32_t width = 0, height = 0;
    Pen pen;
    int32_t penWidth = 0;
    Brush brush;
    friend bool operator==(const FigureKey&, const FigureKey&) = default;
  };
  struct FigureKeyHash {
    size_t operator()(const FigureKey& k) const;
  };
  // Paints a figure inside `bounds` onto a clear layer, then combines every
  // pixel it covered with the picture by the raster operation. With a key, a
  // small figure's painted pixels are kept, and a figure painted before is
  // combined from them without painting (the painter gives the same pixels
  // for a figure moved by whole pixels).
  void Compose(const Rect& bounds, int32_t rop2, PaintCall paint, FigureKey* key = nullptr);
  // Combines the pixels of [left, right) by [top, bottom), as far as they
  // lie on the picture, with the colour by the raster operation: what
  // Compose does for a figure that covers the box exactly, without a layer.
  void ComposeBox(int32_t left, int32_t top, int32_t right, int32_t bottom, Color color, int32_t rop2);
  // A one-pixel outline on the outermost pixels of r and, with a fill
  // colour, the inside: the four edges and the inside as ComposeBox would
  // combine them, row by row.
  void ComposeFrame(const Rect& r, Color pen, const Color* fill, int32_t rop2);
  // A one-pixel solid line not along an axis: each pixel of the picture
  // that QPainter's one-pixel pen covers for it, combined with the colour by
  // the raster operation, without a layer.
  void ComposeThinLine(Point from, Point to, Color color, int32_t rop2);
  // Whether lines and outlines take the fast path: one-pixel solid pens.
  bool PlainPen() const;
  // The interior with the brush, then the outline with the pen.
  // The figure's own points (at most kKeptFigurePoints of them, kind not 0)
  // let it be kept and combined again.
  void PaintFigure(const Rect& bounds, const Brush& brush, bool outline, PaintCall draw, int32_t kind = 0,
                   const Point* points = nullptr, int32_t count = 0);

  // The pen and brush of the last figure, made again only when they change
  // (a redraw draws many figures alike).
  const QPen& LayerPen(Color color, int32_t width, Qt::PenStyle style, Qt::PenCapStyle cap);
  const QBrush& LayerBrush(Color color, Qt::BrushStyle style);
  struct PenKey {
    Color color = 0;
    int32_t width = -1;
    Qt::PenStyle style = Qt::NoPen;
    Qt::PenCapStyle cap = Qt::FlatCap;
    friend bool operator==(const PenKey&, const PenKey&) = default;
  };
  struct BrushKey {
    Color color = 0;
    Qt::BrushStyle style = Qt::NoBrush;
    friend bool operator==(const BrushKey&, const BrushKey&) = default;
  };
  PenKey layerPenKey_;
  QPen layerPen_;
  BrushKey layerBrushKey_;
  QBrush layerBrush_;

  // The points of the polygon being painted, as the painter takes them.
  std::vector<QPoint> polygon_;

  QImage own_;
  QImage* target_;
  // Compose's clear layer, the size of the picture, with its painter kept
  // open: transparent again after each figure.
  QImage layer_;
  std::unique_ptr<QPainter> layerPainter_;
  // Where Compose paints a small figure, painter kept open.
  static constexpr int kFigureScratch = 128;
  QImage figureScratch_;
  std::unique_ptr<QPainter> figurePainter_;
  // Kept figures: the painted pixels of their boxes, row by row.
  static constexpr int kKeptFigureSide = 64;
  static constexpr size_t kKeptFigures = 256;
  std::unordered_map<FigureKey, std::vector<uint32_t>, FigureKeyHash> keptFigures_;
  // Where PaintText draws the text of a small clip box, painter kept open.
  static constexpr int kTextScratch = 256;
  QImage textScratch_;
  std::unique_ptr<QPainter> textPainter_;

  // A text drawn again in a small clip box, transparent, is blended from the
  // coverage of its glyphs, taken once: each glyph drawn alone in white on
  // black gives its coverage. Texts whose pixels are not grey keep being
  // drawn by the painter.
  std::optional<TextMask> TakeTextMask(const TextLayout& layout, const PaintedText& text);
  // The mask of a layout, or null.
  const TextMask* MaskOf(const TextLayout& layout) const;
  void KeepMask(const TextLayout& layout, TextMask&& mask);
  // The masks kept, oldest first, dropped in that order beyond the budget.
  // Their ids run from firstMaskId_ up to nextMaskId_, in a range from
  // maskBase_ that no other context uses, so a layout's maskId finds its
  // mask by index, and the id of a dropped mask or of another context's
  // none.
  static constexpr size_t kTextMaskBytes = size_t(4) << 20;
  static constexpr size_t kMaskedGlyphs = 128;
  std::deque<TextMask> textMasks_;
  size_t textMaskBytes_ = 0;
  // The fonts of the masks kept, by number; more than a few drop every mask.
  static constexpr size_t kMaskFonts = 64;
  std::vector<Font> maskFonts_;
  uint32_t MaskFont(const Font& font);
  uint64_t maskBase_ = 0, firstMaskId_ = 0, nextMaskId_ = 0;
  QImage maskScratch_;
  std::unique_ptr<QPainter> maskPainter_;
};

}  // namespace gdi
