#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include <QFontMetrics>

#include "gdi/Region.h"
#include "gdi/qt/QtDeviceContext.h"
#include "gdi/qt/QtDrawing.h"
#include "gdi/qt/QtTextMetrics.h"

namespace gdi {
namespace {

class QtDeviceContextTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "gdi_qt_tests";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) static QGuiApplication app(argc, argv);
  }

  // Every pixel a different colour.
  static QImage Pattern(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb(x * 4, y * 4, (x * 7 + y * 3) & 0xFF));
    }
    return image;
  }

  static Color At(const QImage& image, int x, int y) { return Bitmap::ToColor(image.pixel(x, y)); }

  // The first pixel where two pictures of one size differ, or "".
  static std::string FirstDifference(const QImage& expected, const QImage& actual) {
    for (int y = 0; y < expected.height(); ++y) {
      for (int x = 0; x < expected.width(); ++x) {
        if (expected.pixel(x, y) == actual.pixel(x, y)) continue;
        return "pixel " + std::to_string(x) + ", " + std::to_string(y) + ": expected " +
               std::to_string(expected.pixel(x, y) & 0xFFFFFF) + ", drawn " +
               std::to_string(actual.pixel(x, y) & 0xFFFFFF);
      }
    }
    return "";
  }
};

TEST_F(QtDeviceContextTest, ExclusiveOrFiguresDrawnTwiceRestoreEveryPixel) {
  const Point star[] = {{10, 2}, {60, 40}, {2, 40}, {50, 2}, {30, 60}};
  struct Case {
    const char* name;
    int32_t rop2;
    Pen pen;
    Brush brush;
    int32_t bkMode;
    std::function<void(DeviceContext&)> draw;
  };
  const Case cases[] = {
      {"thin line",
       R2_XORPEN,
       {PS_SOLID, 1, Rgb(0x12, 0x34, 0x56)},
       Brush::Hollow(),
       OPAQUE,
       [](DeviceContext& dc) {
         dc.MoveToEx(3, 5);
         dc.LineTo(58, 41);
       }},
      {"wide line",
       R2_XORPEN,
       {PS_SOLID, 5, Rgb(0xFF, 0x00, 0x80)},
       Brush::Hollow(),
       OPAQUE,
       [](DeviceContext& dc) {
         dc.MoveToEx(60, 3);
         dc.LineTo(4, 60);
       }},
      {"dotted rubber band",
       R2_NOTXORPEN,
       {PS_DOT, 1, Rgb(0, 0, 0)},
       Brush::Hollow(),
       OPAQUE,
       [](DeviceContext& dc) {
         dc.MoveToEx(5, 5);
         dc.LineTo(50, 5);
         dc.LineTo(50, 50);
         dc.LineTo(5, 50);
         dc.LineTo(5, 5);
       }},
      {"filled rectangle",
       R2_XORPEN,
       {PS_SOLID, 1, Rgb(1, 2, 3)},
       Brush::Solid(Rgb(0xAA, 0x55, 0x0F)),
       OPAQUE,
       [](DeviceContext& dc) { dc.Rectangle(8, 9, 47, 33); }},
      {"hatched ellipse",
       R2_XORPEN,
       {PS_DASH, 1, Rgb(9, 9, 9)},
       Brush::Hatched(HS_DIAGCROSS, Rgb(0x40, 0x80, 0xC0)),
       TRANSPARENT,
       [](DeviceContext& dc) { dc.Ellipse(4, 6, 61, 55); }},
      {"self-crossing polygon",
       R2_NOTXORPEN,
       {PS_SOLID, 2, Rgb(0x77, 0, 0x11)},
       Brush::Solid(Rgb(0x10, 0x20, 0x30)),
       OPAQUE,
       [&star](DeviceContext& dc) { dc.Polygon(star, 5); }},
  };
  for (const Case& c : cases) {
    const QImage original = Pattern(64, 64);
    QImage image = original;
    QtDeviceContext dc(image);
    dc.SetROP2(c.rop2);
    dc.SelectPen(c.pen);
    dc.SelectBrush(c.brush);
    dc.SetBkMode(c.bkMode);
    c.draw(dc);
    int changed = 0;
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        const uint32_t before = original.pixel(x, y) & 0xFFFFFF, after = image.pixel(x, y) & 0xFFFFFF;
        if (before == after) continue;
        ++changed;
        // Each touched pixel is the figure's colour combined with what was there.
        const uint32_t p = after ^ before;
        if (c.rop2 == R2_XORPEN && c.brush.style == BS_NULL) {
          EXPECT_EQ(Bitmap::ToPixel(c.pen.color) & 0xFFFFFF, p);
        }
      }
    }
    EXPECT_GT(changed, 20) << c.name;
    c.draw(dc);
    EXPECT_EQ(original, image) << c.name;
  }
}

TEST_F(QtDeviceContextTest, APolygonFillsExactlyThePixelsItsRegionHolds) {
  // A five-pointed star, its middle outside by the alternate rule, and a
  // shape of slopes of every kind.
  const std::vector<std::vector<Point>> shapes = {
      {{30, 2}, {48, 56}, {2, 22}, {58, 22}, {12, 56}},
      {{3, 40}, {17, 5}, {31, 33}, {44, 1}, {60, 59}, {25, 50}, {9, 61}},
  };
  for (const auto& shape : shapes) {
    QtDeviceContext dc(QSize(64, 64));
    dc.SelectPen({PS_NULL, 1, Rgb(0, 0, 0)});
    dc.SelectBrush(Brush::Solid(Rgb(0, 0, 0)));
    dc.Polygon(shape.data(), int32_t(shape.size()));
    auto region = Region::CreatePolygonRgn(shape, ALTERNATE);
    ASSERT_TRUE(region);
    int inside = 0;
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        const bool painted = At(dc.Image(), x, y) == Rgb(0, 0, 0);
        inside += painted;
        EXPECT_EQ(painted, region->PtInRegion(x, y)) << "pixel " << x << ", " << y;
      }
    }
    EXPECT_GT(inside, 500);
  }
}

TEST_F(QtDeviceContextTest, LinesLeaveOutTheirLastPixelAndRectanglesTheirRightAndBottomEdges) {
  QtDeviceContext dc(QSize(20, 20));
  dc.MoveToEx(0, 5);
  dc.LineTo(10, 5);
  for (int x = 0; x < 10; ++x) EXPECT_EQ(Rgb(0, 0, 0), At(dc.Image(), x, 5)) << x;
  EXPECT_EQ(Rgb(255, 255, 255), At(dc.Image(), 10, 5));

  dc.SelectBrush(Brush::Solid(Rgb(255, 0, 0)));
  dc.Rectangle(2, 8, 8, 14);
  EXPECT_EQ(Rgb(0, 0, 0), At(dc.Image(), 2, 8));
  EXPECT_EQ(Rgb(0, 0, 0), At(dc.Image(), 7, 13));
  EXPECT_EQ(Rgb(255, 0, 0), At(dc.Image(), 4, 10));
  EXPECT_EQ(Rgb(255, 255, 255), At(dc.Image(), 8, 10));
  EXPECT_EQ(Rgb(255, 255, 255), At(dc.Image(), 4, 14));

  dc.SelectPen({PS_NULL, 1, 0});
  dc.Rectangle(10, 10, 14, 14);  // without a pen one pixel smaller
  EXPECT_EQ(Rgb(255, 0, 0), At(dc.Image(), 12, 12));
  EXPECT_EQ(Rgb(255, 255, 255), At(dc.Image(), 13, 13));
}

// One-pixel solid lines along the axes and rectangles with a solid or no
// brush are set without a painter; they must cover exactly the pixels that
// QPainter's aliased drawing of the same figure covers, combined by the
// raster operation once each.
TEST_F(QtDeviceContextTest, ThinAxisLinesAndRectanglesCoverThePixelsQPainterDraws) {
  struct Figure {
    const char* name;
    bool line;
    Rect r;  // a line from (left, top) to (right, bottom)
  };
  const Figure figures[] = {
      {"line right", true, {3, 7, 40, 7}},
      {"line left", true, {40, 9, 3, 9}},
      {"line down", true, {5, 2, 5, 50}},
      {"line up", true, {8, 50, 8, 2}},
      {"line off the left", true, {-30, 4, 10, 4}},
      {"line past the bottom", true, {60, 20, 60, 90}},
      {"line past both ends", true, {-5, 63, 70, 63}},
      {"rect 2 by 2", false, {10, 10, 12, 12}},
      {"rect 3 by 5", false, {20, 30, 23, 35}},
      {"rect 2 by 9", false, {1, 1, 3, 10}},
      {"rect wide", false, {4, 40, 59, 58}},
      {"rect past the corner", false, {50, 50, 90, 80}},
  };
  const Brush brushes[] = {Brush::Solid(Rgb(0xAA, 0x55, 0x0F)), Brush::Hollow()};
  for (int32_t rop2 : {int32_t(R2_COPYPEN), int32_t(R2_XORPEN), int32_t(R2_NOTXORPEN), int32_t(R2_MERGEPEN)}) {
    for (const Brush& brush : brushes) {
      for (const Figure& f : figures) {
        const Pen pen{PS_SOLID, 1, Rgb(0x12, 0x34, 0x56)};
        QImage drawn = Pattern(64, 64);
        QtDeviceContext dc(drawn);
        dc.SetROP2(rop2);
        dc.SelectPen(pen);
        dc.SelectBrush(brush);
        if (f.line) {
          dc.MoveToEx(f.r.left, f.r.top);
          dc.LineTo(f.r.right, f.r.bottom);
        } else {
          dc.Rectangle(f.r.left, f.r.top, f.r.right, f.r.bottom);
        }
        // The reference: QPainter draws the figure on a clear layer, and each
        // pixel it covers is combined with the picture.
        QImage expected = Pattern(64, 64);
        QImage layer(64, 64, QImage::Format_ARGB32);
        layer.fill(Qt::transparent);
        {
          QPainter painter(&layer);
          painter.setRenderHint(QPainter::Antialiasing, false);
          const QPen qpen(QColor(0x12, 0x34, 0x56), 1, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
          if (f.line) {
            painter.setPen(qpen);
            painter.drawLine(f.r.left, f.r.top, f.r.right, f.r.bottom);
          } else {
            const QRect q(f.r.left, f.r.top, f.r.Width() - 1, f.r.Height() - 1);
            if (brush.style == BS_SOLID) {
              painter.setPen(Qt::NoPen);
              painter.setBrush(QColor(0xAA, 0x55, 0x0F));
              painter.drawRect(q);
            }
            painter.setBrush(Qt::NoBrush);
            painter.setPen(qpen);
            painter.drawRect(q);
          }
        }
        for (int y = 0; y < 64; ++y) {
          for (int x = 0; x < 64; ++x) {
            const QRgb from = layer.pixel(x, y);
            if (qAlpha(from) < 0x80) continue;
            expected.setPixel(x, y, 0xFF000000u | ApplyRop2(rop2, from, expected.pixel(x, y)));
          }
        }
        EXPECT_EQ("", FirstDifference(expected, drawn))
            << f.name << ", raster operation " << rop2 << ", brush style " << brush.style;
      }
    }
  }
  // Off the top left corner the outline keeps its far corner, which
  // QPainter's clipped outline leaves out.
  QtDeviceContext dc(QSize(64, 64));
  dc.SelectBrush(Brush::Solid(Rgb(255, 0, 0)));
  dc.Rectangle(-10, -6, 15, 12);
  for (int i = 0; i <= 14; ++i) EXPECT_EQ(Rgb(0, 0, 0), At(dc.Image(), i, 11)) << i;
  for (int i = 0; i <= 11; ++i) EXPECT_EQ(Rgb(0, 0, 0), At(dc.Image(), 14, i)) << i;
  EXPECT_EQ(Rgb(255, 0, 0), At(dc.Image(), 0, 0));
  EXPECT_EQ(Rgb(255, 255, 255), At(dc.Image(), 15, 12));
}

// Slanted one-pixel lines, long and short, in every direction, wholly on the
// picture or reaching past it, each against QPainter's line on a clear layer
// combined once with the picture; then lines at random.
TEST_F(QtDeviceContextTest, ThinSlantedLinesCoverThePixelsQPainterDraws) {
  constexpr int kW = 300, kH = 200;
  struct Line {
    const char* name;
    Point from, to;
  };
  std::vector<Line> lines = {
      {"shallow right down", {3, 7}, {290, 40}},
      {"shallow left up", {290, 40}, {3, 7}},
      {"shallow right up", {10, 150}, {280, 120}},
      {"steep down right", {5, 2}, {40, 195}},
      {"steep up left", {40, 195}, {5, 2}},
      {"steep down left", {200, 1}, {150, 199}},
      {"diagonal", {0, 0}, {199, 199}},
      {"diagonal up", {0, 199}, {199, 0}},
      {"one step across", {20, 60}, {21, 61}},
      {"two pixels", {20, 70}, {22, 71}},
      {"edge to edge", {0, 50}, {299, 51}},
      {"corner to corner", {299, 199}, {0, 0}},
      {"long and almost flat", {1, 100}, {298, 101}},
      {"off the left", {-40, 10}, {100, 60}},
      {"past the bottom right", {200, 150}, {340, 260}},
      {"across the whole picture", {-20, -30}, {320, 230}},
      {"to an end far off the right", {150, 100}, {34234, 102}},
      {"from far off the left", {-32206, 102}, {150, 100}},
      {"far off both ends", {-40000, 50}, {40000, 120}},
      {"steep far off both ends", {100, -30000}, {120, 30000}},
      {"missing the picture", {-50, -50}, {-10, 300}},
      {"missing it past a corner", {290, -20}, {330, 20}},
  };
  std::mt19937 random(71);
  std::uniform_int_distribution<int> x(0, kW - 1), y(0, kH - 1), shortStep(-12, 12), far(-40000, 40000);
  for (int k = 0; k < 600; ++k) {
    const Point from{x(random), y(random)};
    const Point to = k % 3 == 0   ? Point{x(random), y(random)}
                     : k % 3 == 1 ? Point{from.x + shortStep(random), from.y + shortStep(random)}
                                  : Point{far(random), far(random) / 8};
    lines.push_back({"random", k % 4 == 3 ? Point{far(random), y(random)} : from, to});
  }
  const QColor colour(0x12, 0x34, 0x56);
  for (int32_t rop2 : {int32_t(R2_COPYPEN), int32_t(R2_XORPEN), int32_t(R2_NOTXORPEN)}) {
    for (const Line& l : lines) {
      QImage drawn = Pattern(kW, kH);
      QtDeviceContext dc(drawn);
      dc.SetROP2(rop2);
      dc.SelectPen(Pen{PS_SOLID, 1, Rgb(0x12, 0x34, 0x56)});
      dc.MoveToEx(l.from.x, l.from.y);
      dc.LineTo(l.to.x, l.to.y);
      QImage expected = Pattern(kW, kH);
      QImage layer(kW, kH, QImage::Format_ARGB32);
      layer.fill(Qt::transparent);
      if (l.from != l.to) {
        QPainter painter(&layer);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(colour, 1, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        painter.drawLine(l.from.x, l.from.y, l.to.x, l.to.y);
      }
      for (int py = 0; py < kH; ++py) {
        for (int px = 0; px < kW; ++px) {
          const QRgb from = layer.pixel(px, py);
          if (qAlpha(from) < 0x80) continue;
          expected.setPixel(px, py, 0xFF000000u | ApplyRop2(rop2, from, expected.pixel(px, py)));
        }
      }
      ASSERT_EQ("", FirstDifference(expected, drawn))
          << l.name << " from " << l.from.x << ", " << l.from.y << " to " << l.to.x << ", " << l.to.y
          << ", raster operation " << rop2;
    }
  }
}

// Wide pens, hatches, ellipses and polygons are painted with QPainter on a
// clear layer and combined with the picture. One context draws them one
// after another; each must leave exactly what QPainter draws for it alone
// (at the picture's own coordinates, on a clear layer of the picture's
// size) combined once by the raster operation.
TEST_F(QtDeviceContextTest, PaintedFiguresOneAfterAnotherShowWhatQPainterDrawsForEach) {
  const QColor penColour(0x12, 0x34, 0x56), brushColour(0xAA, 0x55, 0x0F);
  const Point arrow[] = {{40, 10}, {23, 20}, {23, 0}};
  const Point inside[] = {{51, 41}, {33, 51}, {35, 29}};
  const Point moved[] = {{54, 44}, {36, 54}, {38, 32}};
  struct Figure {
    const char* name;
    Pen pen;
    Brush brush;
    std::function<void(DeviceContext&)> draw;
    std::function<void(QPainter&)> reference;  // brush and pen set
  };
  const Figure figures[] = {
      {"arrowhead, pen 3",
       {PS_SOLID, 3, Rgb(0x12, 0x34, 0x56)},
       Brush::Solid(Rgb(0xAA, 0x55, 0x0F)),
       [&](DeviceContext& dc) { dc.Polygon(arrow, 3); },
       [&](QPainter& p) {
         p.drawPolygon(QPolygon({QPoint(40, 10), QPoint(23, 20), QPoint(23, 0)}), Qt::OddEvenFill);
       }},
      {"slanted line, pen 2",
       {PS_SOLID, 2, Rgb(0x12, 0x34, 0x56)},
       Brush::Hollow(),
       [](DeviceContext& dc) {
         dc.MoveToEx(5, 50);
         dc.LineTo(58, 31);
       },
       [](QPainter& p) { p.drawLine(5, 50, 58, 31); }},
      {"hatched rectangle off the corner",
       {PS_SOLID, 1, Rgb(0x12, 0x34, 0x56)},
       Brush::Hatched(HS_DIAGCROSS, Rgb(0xAA, 0x55, 0x0F)),
       [](DeviceContext& dc) { dc.Rectangle(37, 41, 75, 70); },
       [](QPainter& p) { p.drawRect(QRect(37, 41, 37, 28)); }},
      {"ellipse, pen 3",
       {PS_SOLID, 3, Rgb(0x12, 0x34, 0x56)},
       Brush::Solid(Rgb(0xAA, 0x55, 0x0F)),
       [](DeviceContext& dc) { dc.Ellipse(-9, 20, 30, 47); },
       [](QPainter& p) { p.drawEllipse(QRect(-9, 20, 38, 26)); }},
      // Small figures wholly on the picture, painted away from the picture's
      // own coordinates.
      {"arrowhead inside, pen 1",
       {PS_SOLID, 1, Rgb(0x12, 0x34, 0x56)},
       Brush::Solid(Rgb(0xAA, 0x55, 0x0F)),
       [&](DeviceContext& dc) { dc.Polygon(inside, 3); },
       [&](QPainter& p) {
         p.drawPolygon(QPolygon({QPoint(51, 41), QPoint(33, 51), QPoint(35, 29)}), Qt::OddEvenFill);
       }},
      {"arrowhead inside, pen 3",
       {PS_SOLID, 3, Rgb(0x12, 0x34, 0x56)},
       Brush::Solid(Rgb(0xAA, 0x55, 0x0F)),
       [&](DeviceContext& dc) { dc.Polygon(inside, 3); },
       [&](QPainter& p) {
         p.drawPolygon(QPolygon({QPoint(51, 41), QPoint(33, 51), QPoint(35, 29)}), Qt::OddEvenFill);
       }},
      {"dashed line inside",
       {PS_DASH, 1, Rgb(0x12, 0x34, 0x56)},
       Brush::Hollow(),
       [](DeviceContext& dc) {
         dc.MoveToEx(9, 13);
         dc.LineTo(47, 27);
       },
       [](QPainter& p) { p.drawLine(9, 13, 47, 27); }},
      {"hatched rectangle inside",
       {PS_SOLID, 1, Rgb(0x12, 0x34, 0x56)},
       Brush::Hatched(HS_DIAGCROSS, Rgb(0xAA, 0x55, 0x0F)),
       [](DeviceContext& dc) { dc.Rectangle(11, 7, 30, 26); },
       [](QPainter& p) { p.drawRect(QRect(11, 7, 18, 18)); }},
      {"ellipse inside, pen 1",
       {PS_SOLID, 1, Rgb(0x12, 0x34, 0x56)},
       Brush::Solid(Rgb(0xAA, 0x55, 0x0F)),
       [](DeviceContext& dc) { dc.Ellipse(21, 5, 46, 22); },
       [](QPainter& p) { p.drawEllipse(QRect(21, 5, 24, 16)); }},
      // The same figures again, moved by whole pixels.
      {"arrowhead inside, pen 3, moved",
       {PS_SOLID, 3, Rgb(0x12, 0x34, 0x56)},
       Brush::Solid(Rgb(0xAA, 0x55, 0x0F)),
       [&](DeviceContext& dc) { dc.Polygon(moved, 3); },
       [&](QPainter& p) {
         p.drawPolygon(QPolygon({QPoint(54, 44), QPoint(36, 54), QPoint(38, 32)}), Qt::OddEvenFill);
       }},
      {"hatched rectangle inside, moved",
       {PS_SOLID, 1, Rgb(0x12, 0x34, 0x56)},
       Brush::Hatched(HS_DIAGCROSS, Rgb(0xAA, 0x55, 0x0F)),
       [](DeviceContext& dc) { dc.Rectangle(14, 10, 33, 29); },
       [](QPainter& p) { p.drawRect(QRect(14, 10, 18, 18)); }},
      {"ellipse inside, pen 1, moved",
       {PS_SOLID, 1, Rgb(0x12, 0x34, 0x56)},
       Brush::Solid(Rgb(0xAA, 0x55, 0x0F)),
       [](DeviceContext& dc) { dc.Ellipse(26, 9, 51, 26); },
       [](QPainter& p) { p.drawEllipse(QRect(26, 9, 24, 16)); }},
  };
  for (int32_t rop2 : {int32_t(R2_COPYPEN), int32_t(R2_XORPEN), int32_t(R2_NOTXORPEN)}) {
    QImage drawn = Pattern(64, 64);
    QImage expected = Pattern(64, 64);
    QtDeviceContext dc(drawn);
    dc.SetROP2(rop2);
    dc.SetBkMode(TRANSPARENT);
    for (int round = 0; round < 2; ++round) {
      for (const Figure& f : figures) {
        dc.SelectPen(f.pen);
        dc.SelectBrush(f.brush);
        f.draw(dc);
        QImage layer(64, 64, QImage::Format_ARGB32);
        layer.fill(Qt::transparent);
        {
          QPainter painter(&layer);
          painter.setRenderHint(QPainter::Antialiasing, false);
          if (f.brush.style != BS_NULL) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(
                QBrush(brushColour, f.brush.style == BS_HATCHED ? Qt::DiagCrossPattern : Qt::SolidPattern));
            f.reference(painter);
          }
          painter.setBrush(Qt::NoBrush);
          painter.setPen(f.pen.width == 1 ? QPen(penColour, 1, PenPattern(f.pen.style), Qt::FlatCap, Qt::RoundJoin)
                                          : QPen(penColour, f.pen.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
          f.reference(painter);
        }
        for (int y = 0; y < 64; ++y) {
          for (int x = 0; x < 64; ++x) {
            const QRgb from = layer.pixel(x, y);
            if (qAlpha(from) < 0x80) continue;
            expected.setPixel(x, y, 0xFF000000u | ApplyRop2(rop2, from, expected.pixel(x, y)));
          }
        }
        EXPECT_EQ("", FirstDifference(expected, drawn))
            << f.name << ", raster operation " << rop2 << ", round " << round;
      }
    }
  }
}

TEST_F(QtDeviceContextTest, AnisotropicDrawingLandsWhereTheMappingSays) {
  QtDeviceContext dc(QSize(100, 100));
  dc.SetMapMode(MM_ANISOTROPIC);
  dc.SetViewportOrgEx(0, 100);
  dc.SetViewportExtEx(100, -100);
  dc.SetWindowExtEx(10, 10);
  dc.FillRect({0, 0, 5, 5}, Brush::Solid(Rgb(0, 0, 255)));  // lower-left quarter
  EXPECT_EQ(Rgb(0, 0, 255), At(dc.Image(), 25, 75));
  EXPECT_EQ(Rgb(0, 0, 255), At(dc.Image(), 0, 99));
  EXPECT_EQ(Rgb(255, 255, 255), At(dc.Image(), 25, 25));
  EXPECT_EQ(Rgb(255, 255, 255), At(dc.Image(), 50, 75));

  // A pen of one logical unit is ten pixels wide here.
  dc.SelectPen({PS_SOLID, 1, Rgb(0, 255, 0)});
  dc.MoveToEx(7, 0);
  dc.LineTo(7, 10);
  EXPECT_EQ(Rgb(0, 255, 0), At(dc.Image(), 66, 50));
  EXPECT_EQ(Rgb(0, 255, 0), At(dc.Image(), 74, 50));
  EXPECT_EQ(Rgb(255, 255, 255), At(dc.Image(), 80, 50));
}

TEST_F(QtDeviceContextTest, BitBltAndStretchBltCopyPixels) {
  QtDeviceContext dc(QSize(40, 40));
  auto memory = dc.CreateCompatibleDC();
  auto picture = std::make_shared<Bitmap>(4, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) picture->SetPixel(x, y, Rgb(uint8_t(10 + x), uint8_t(20 + y), 30));
  }
  auto original = memory->SelectBitmap(picture);
  ASSERT_NE(nullptr, original);

  ASSERT_TRUE(dc.BitBlt(10, 10, 4, 3, memory.get(), 0, 0, SRCCOPY));
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(picture->Pixel(x, y), At(dc.Image(), 10 + x, 10 + y));
  }
  EXPECT_EQ(Rgb(255, 255, 255), At(dc.Image(), 14, 10));

  ASSERT_TRUE(dc.StretchBlt(20, 0, 8, 6, memory.get(), 0, 0, 4, 3, SRCCOPY));
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x) EXPECT_EQ(picture->Pixel(x / 2, y / 2), At(dc.Image(), 20 + x, y)) << x << "," << y;
  }

  // A source height of the other sign turns the copy upside down.
  ASSERT_TRUE(dc.StretchBlt(0, 30, 4, 3, memory.get(), 0, 3, 4, -3, SRCCOPY));
  for (int y = 0; y < 3; ++y) EXPECT_EQ(picture->Pixel(1, 2 - y), At(dc.Image(), 1, 30 + y));

  // Exclusive-or transfers undo themselves; drawing on the memory context changes the bitmap.
  const QImage before = dc.Image().copy();
  dc.BitBlt(5, 5, 4, 3, memory.get(), 0, 0, SRCINVERT);
  EXPECT_NE(before, dc.Image());
  dc.BitBlt(5, 5, 4, 3, memory.get(), 0, 0, SRCINVERT);
  EXPECT_EQ(before, dc.Image());
  memory->FillRect({0, 0, 1, 1}, Brush::Solid(Rgb(1, 2, 3)));
  EXPECT_EQ(Rgb(1, 2, 3), picture->Pixel(0, 0));
  EXPECT_EQ(picture, memory->SelectBitmap(original));

  // A context without pixels cannot be a source.
  EXPECT_TRUE(dc.PatBlt(0, 0, 2, 2, BLACKNESS));
  EXPECT_EQ(Rgb(0, 0, 0), At(dc.Image(), 1, 1));
}

// With y running up, BitBlt keeps the picture upright (its top row on the
// upper edge of the target), while StretchBlt of the same sizes mirrors it,
// the extents differing in sign on the devices.
TEST_F(QtDeviceContextTest, BitBltCopiesUprightIntoAnUpwardMapping) {
  QtDeviceContext dc(QSize(40, 40));
  dc.SetMapMode(MM_ANISOTROPIC);
  dc.SetViewportOrgEx(0, 40);
  dc.SetViewportExtEx(40, -40);
  dc.SetWindowExtEx(40, 40);
  auto memory = dc.CreateCompatibleDC();
  auto picture = std::make_shared<Bitmap>(4, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) picture->SetPixel(x, y, Rgb(uint8_t(10 + x), uint8_t(20 + y), 30));
  }
  auto original = memory->SelectBitmap(picture);
  // Logical rows 10..13 are device rows 27..29.
  ASSERT_TRUE(dc.BitBlt(10, 10, 4, 3, memory.get(), 0, 0, SRCCOPY));
  ASSERT_TRUE(dc.StretchBlt(20, 10, 4, 3, memory.get(), 0, 0, 4, 3, SRCCOPY));
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(picture->Pixel(x, y), At(dc.Image(), 10 + x, 27 + y)) << x << ", " << y;
      EXPECT_EQ(picture->Pixel(x, 2 - y), At(dc.Image(), 20 + x, 27 + y)) << x << ", " << y;
    }
  }
  EXPECT_EQ(Rgb(255, 255, 255), At(dc.Image(), 10, 26));
  EXPECT_EQ(Rgb(255, 255, 255), At(dc.Image(), 10, 30));
  memory->SelectBitmap(original);
}

TEST_F(QtDeviceContextTest, TextIsDrawnInsideItsRectangle) {
  QtDeviceContext dc(QSize(120, 30));
  Rect box{10, 5, 60, 25};
  dc.SetBkMode(TRANSPARENT);
  dc.DrawTextEx("A fairly long caption that does not fit", box,
                DT_SINGLELINE | DT_EXPANDTABS | DT_TABSTOP | DT_NOPREFIX | DT_END_ELLIPSIS);
  int inside = 0, outside = 0;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 120; ++x) {
      if (At(dc.Image(), x, y) == Rgb(255, 255, 255)) continue;
      (x >= 10 && x < 60 && y >= 5 && y < 25 ? inside : outside)++;
    }
  }
  EXPECT_GT(inside, 10);
  EXPECT_EQ(0, outside);
}

// Text is drawn from glyphs shaped when it was measured; each line must
// show exactly what QPainter draws for its text at the same base line, in
// the clip rectangle, also when the same text is drawn again from the cache.
TEST_F(QtDeviceContextTest, TextShowsThePixelsQPainterDrawsForIt) {
  struct Case {
    const char* text;
    int32_t height;
    bool underline;
    Rect box;
  };
  const Case cases[] = {
      {"E1234", 16, false, {3, 2, 90, 30}},      {"AVAWAY fi ffl", 13, false, {0, 0, 150, 30}},
      {"E17", 24, false, {10, 4, 18, 12}},       {"Caf\xC3\xA9 \xE2\x82\xAC 5", 15, false, {2, 3, 140, 28}},
      {"Underlined", 14, true, {1, 1, 120, 28}},
  };
  for (const Case& c : cases) {
    Font font;
    font.name = "Times New Roman";
    font.height = c.height;
    font.underline = c.underline;
    for (int pass = 0; pass < 2; ++pass) {
      QtDeviceContext dc(QSize(160, 32));
      dc.SetBkMode(TRANSPARENT);
      dc.SetTextColor(Rgb(0x20, 0x40, 0x60));
      dc.SelectFont(font);
      Rect box = c.box;
      dc.DrawTextEx(c.text, box, DT_SINGLELINE | DT_NOPREFIX);

      QImage expected(160, 32, QImage::Format_RGB32);
      expected.fill(Qt::white);
      {
        const QFont q = QtTextMetrics::ToQFont(font);
        QPainter painter(&expected);
        painter.setClipRect(QRect(c.box.left, c.box.top, c.box.Width(), c.box.Height()));
        painter.setFont(q);
        painter.setPen(QColor(0x20, 0x40, 0x60));
        painter.drawText(QPoint(c.box.left, c.box.top + QFontMetrics(q).ascent()), QString::fromUtf8(c.text));
      }
      EXPECT_EQ("", FirstDifference(expected, dc.Image())) << c.text << ", pass " << pass;
    }
  }
}

// One context draws texts one after another on a picture with a pattern,
// clipped to boxes also off its edges, transparent and opaque; the picture
// must show what QPainter draws for each in its clip.
TEST_F(QtDeviceContextTest, TextsOneAfterAnotherShowWhatQPainterDrawsForEach) {
  struct Case {
    const char* text;
    Rect box;
    bool opaque;
  };
  const Case cases[] = {
      {"E1234", {3, 2, 60, 30}, false},
      {"E17", {40, 20, 52, 31}, false},
      {"Wide label", {-6, 40, 30, 60}, false},
      {"Edge", {48, 50, 90, 80}, true},
      {"E1234", {10, 8, 40, 24}, true},
      // The same texts in boxes of the same sizes elsewhere: drawn from the
      // layouts and glyphs kept for them, moved.
      {"E17", {2, 44, 14, 55}, false},
      {"E1234", {20, 30, 77, 58}, false},
      {"E17", {50, 2, 62, 13}, true},
      {"E1234", {-30, 36, 27, 64}, false},
  };
  Font font;
  font.name = "Times New Roman";
  font.height = 16;
  QImage drawn = Pattern(64, 64);
  QImage expected = Pattern(64, 64);
  QtDeviceContext dc(drawn);
  dc.SetTextColor(Rgb(0x20, 0x40, 0x60));
  dc.SetBkColor(Rgb(0xF0, 0xE0, 0x10));
  dc.SelectFont(font);
  const QFont q = QtTextMetrics::ToQFont(font);
  for (const Case& c : cases) {
    dc.SetBkMode(c.opaque ? OPAQUE : TRANSPARENT);
    Rect box = c.box;
    dc.DrawTextEx(c.text, box, DT_SINGLELINE | DT_NOPREFIX);
    {
      QPainter painter(&expected);
      painter.setClipRect(QRect(c.box.left, c.box.top, c.box.Width(), c.box.Height()));
      const QFontMetrics metrics(q);
      if (c.opaque) {
        painter.fillRect(
            QRect(c.box.left, c.box.top, metrics.horizontalAdvance(QString::fromUtf8(c.text)), metrics.height()),
            QColor(0xF0, 0xE0, 0x10));
      }
      painter.setFont(q);
      painter.setPen(QColor(0x20, 0x40, 0x60));
      painter.drawText(QPoint(c.box.left, c.box.top + metrics.ascent()), QString::fromUtf8(c.text));
    }
    EXPECT_EQ("", FirstDifference(expected, drawn)) << c.text << " at " << c.box.left << ", " << c.box.top;
  }
}

// Texts drawn again and again are blended from the coverage the context
// keeps of their glyphs; each draw must still show what QPainter draws: in
// the same box, moved by whole pixels, in another colour, over other
// pixels, cut by the box and by the picture's edges, opaque, and in fonts
// so small that neighbouring glyphs share pixels.
TEST_F(QtDeviceContextTest, TextsDrawnAgainShowWhatQPainterDrawsForEach) {
  struct Case {
    const char* text;
    int32_t height;
    bool italic;
    Rect box;
    Color color;
    bool opaque;
    bool cover;  // the box is filled with a colour of its own first
    bool takes;  // the second draw of the text: its mask is kept
  };
  const Color blue = Rgb(0x20, 0x40, 0x60), red = Rgb(0xFF, 0x00, 0x00), black = Rgb(0, 0, 0);
  const Color white = Rgb(0xFF, 0xFF, 0xFF), grey = Rgb(0x80, 0x80, 0x80);
  const Case cases[] = {
      {"E1234", 16, false, {3, 2, 60, 30}, blue, false, false, false},
      {"E1234", 16, false, {3, 2, 60, 30}, blue, false, false, true},
      {"E1234", 16, false, {3, 2, 60, 30}, blue, false, false, false},  // from the mask
      {"E1234", 16, false, {7, 30, 64, 58}, blue, false, false, false},
      {"E1234", 16, false, {7, 30, 64, 58}, red, false, false, false},
      {"E1234", 16, false, {7, 30, 64, 58}, white, false, true, false},
      {"E1234", 16, false, {-20, 40, 37, 68}, black, false, false, false},  // off the left and bottom
      {"E1234", 16, false, {30, -9, 87, 19}, grey, false, false, false},    // off the top and right
      {"E1234", 16, false, {3, 2, 60, 30}, red, true, false, false},        // opaque: drawn by the painter
      {"E1234", 16, false, {12, 12, 69, 40}, blue, false, false, false},
      // Wider than its box: cut at the box.
      {"Wide label", 16, false, {2, 20, 30, 40}, blue, false, false, false},
      {"Wide label", 16, false, {2, 20, 30, 40}, blue, false, false, true},
      {"Wide label", 16, false, {30, 44, 58, 64}, red, false, true, false},
      {"Wide label", 16, false, {45, 1, 73, 21}, black, false, false, false},
      // Glyphs on each other's pixels.
      {"E1234", 4, false, {10, 10, 16, 14}, blue, false, false, false},
      {"E1234", 4, false, {10, 10, 16, 14}, blue, false, false, true},
      {"E1234", 4, false, {10, 10, 16, 14}, white, false, false, false},
      {"E1234", 4, false, {41, 57, 47, 61}, red, false, true, false},
      {"E1234", 4, false, {60, 20, 66, 24}, black, false, false, false},
      {"Wag&y", 9, true, {4, 40, 44, 52}, blue, false, false, false},
      {"Wag&y", 9, true, {4, 40, 44, 52}, blue, false, false, true},
      {"Wag&y", 9, true, {21, 3, 61, 15}, grey, false, false, false},
      {"Wag&y", 9, true, {21, 3, 61, 15}, red, false, true, false},
  };
  const Color cover = Rgb(0x3C, 0x7A, 0x11), back = Rgb(0xF0, 0xE0, 0x10);
  QImage drawn = Pattern(64, 64);
  QImage expected = Pattern(64, 64);
  QtDeviceContext dc(drawn);
  dc.SetBkColor(back);
  for (const Case& c : cases) {
    Font font;
    font.name = "Times New Roman";
    font.height = c.height;
    font.italic = c.italic;
    const QFont q = QtTextMetrics::ToQFont(font);
    const QRect r(c.box.left, c.box.top, c.box.Width(), c.box.Height());
    if (c.cover) {
      Rect fill = c.box;
      dc.FillRect(fill, Brush::Solid(cover));
      QPainter(&expected).fillRect(r, ToQColor(cover));
    }
    dc.SelectFont(font);
    dc.SetTextColor(c.color);
    dc.SetBkMode(c.opaque ? OPAQUE : TRANSPARENT);
    Rect box = c.box;
    const size_t kept = dc.TextMaskBytes();
    dc.DrawTextEx(c.text, box, DT_SINGLELINE | DT_NOPREFIX);
    if (c.takes) {
      EXPECT_GT(dc.TextMaskBytes(), kept) << c.text << " " << c.height;
    }
    {
      QPainter painter(&expected);
      painter.setClipRect(r);
      const QFontMetrics metrics(q);
      if (c.opaque) {
        painter.fillRect(
            QRect(c.box.left, c.box.top, metrics.horizontalAdvance(QString::fromUtf8(c.text)), metrics.height()),
            ToQColor(back));
      }
      painter.setFont(q);
      painter.setPen(ToQColor(c.color));
      painter.drawText(QPoint(c.box.left, c.box.top + metrics.ascent()), QString::fromUtf8(c.text));
    }
    EXPECT_EQ("", FirstDifference(expected, drawn))
        << c.text << " " << c.height << " at " << c.box.left << ", " << c.box.top;
  }
}

// A drawing of many different texts keeps masks within a few megabytes,
// dropping the oldest; a text whose mask went is still drawn as QPainter
// draws it.
TEST_F(QtDeviceContextTest, KeptTextMasksStayWithinTheirBudget) {
  constexpr size_t kBudget = size_t(4) << 20;
  Font font;
  font.name = "Times New Roman";
  font.height = 60;
  QtDeviceContext dc(QSize(256, 80));
  dc.SelectFont(font);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(Rgb(0x20, 0x40, 0x60));
  auto label = [](int i) { return "Label " + std::to_string(100000 + i); };
  size_t most = 0;
  for (int i = 0; i < 800; ++i) {
    for (int pass = 0; pass < 2; ++pass) {
      Rect box{0, 0, 256, 80};
      dc.DrawTextEx(label(i), box, DT_SINGLELINE | DT_NOPREFIX);
    }
    most = std::max(most, dc.TextMaskBytes());
  }
  EXPECT_LE(most, kBudget);
  EXPECT_GT(most, kBudget * 3 / 4);  // the budget was reached, so masks were dropped
  const QFont q = QtTextMetrics::ToQFont(font);
  for (int i : {0, 799}) {  // dropped long ago, and kept
    dc.Image().fill(Qt::white);
    Rect box{0, 0, 256, 80};
    dc.DrawTextEx(label(i), box, DT_SINGLELINE | DT_NOPREFIX);
    QImage expected(256, 80, QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
      QPainter painter(&expected);
      painter.setFont(q);
      painter.setPen(QColor(0x20, 0x40, 0x60));
      painter.drawText(QPoint(0, QFontMetrics(q).ascent()), QString::fromStdString(label(i)));
    }
    EXPECT_EQ("", FirstDifference(expected, dc.Image())) << label(i);
  }
}

// A drawing of 10,000 small labels panned by a fraction of a pixel: each
// label's box is a pixel wider by turns, so each label keeps a mask for
// each width, and all 20,000 stay within the budget: a pass over them takes
// no mask again.
TEST_F(QtDeviceContextTest, MasksOfAPannedDrawingsLabelsAllStayWithinTheBudget) {
  constexpr size_t kBudget = size_t(4) << 20;
  Font font;
  font.name = "DejaVu Sans";
  font.height = 12;
  QtDeviceContext dc(QSize(64, 64));
  dc.SelectFont(font);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(Rgb(0x20, 0x40, 0x60));
  std::vector<std::string> labels;
  for (int i = 1; i <= 10000; ++i) labels.push_back("E" + std::to_string(i));
  size_t kept[3] = {};
  for (int pass = 0; pass < 3; ++pass) {
    for (int32_t width : {7, 6, 7, 6}) {
      for (const std::string& label : labels) {
        Rect box{10, 10, 10 + width, 17};
        dc.DrawTextEx(label, box, DT_WORDBREAK | DT_TOP | DT_LEFT);
      }
    }
    kept[pass] = dc.TextMaskBytes();
  }
  EXPECT_LT(kept[2], kBudget * 7 / 8);
  EXPECT_EQ(kept[2], kept[1]);
}

TEST_F(QtDeviceContextTest, QtMetricsMeasureEachCharacter) {
  const QtTextMetrics metrics;
  Font font;
  font.name = "DejaVu Sans";
  font.size = 12;
  const auto extents = metrics.Extents(font, "Wa\xC3\xA9\xE2\x82\xAC");
  ASSERT_EQ(4u, extents.size());
  for (size_t i = 1; i < extents.size(); ++i) EXPECT_GT(extents[i], extents[i - 1]);
  EXPECT_GT(metrics.Height(font), 10);
  Font bold = font;
  bold.bold = true;
  EXPECT_GE(metrics.Width(bold, "WWWW"), metrics.Width(font, "WWWW"));
  font.height = -40;  // pixels, in place of the size
  EXPECT_GT(metrics.Height(font), 2 * metrics.Height(bold));
}

TEST_F(QtDeviceContextTest, QtExtentsAreTheWidthsQtGivesEachBeginningOfTheText) {
  const QtTextMetrics metrics;
  Font font;
  font.name = "DejaVu Sans";
  font.size = 12;
  Font bold = font;
  bold.bold = true;
  bold.italic = true;
  // Kerning pairs, ligatures ("ffi", "fl"), accents, a tab, a character
  // outside the basic plane.
  for (const char* text : {"AVAWAY To", "Row 100000", "office fluff", "Wa\xC3\xA9\xE2\x82\xAC", "a\tb",
                           "x\xF0\x9F\x98\x80y", " spaced  out "}) {
    for (const Font& f : {font, bold}) {
      const QFontMetrics qt(QtTextMetrics::ToQFont(f));
      const QString s = QString::fromUtf8(text);
      std::vector<int32_t> qtWidths;
      for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i].isHighSurrogate()) ++i;
        qtWidths.push_back(qt.horizontalAdvance(s, int(i + 1)));
      }
      const std::vector<int32_t> extents = metrics.Extents(f, text);
      ASSERT_EQ(qtWidths.size(), extents.size()) << text;
      for (size_t i = 0; i < extents.size(); ++i) {
        // Qt gives the characters of a ligature but the first no width; the
        // caret steps evenly through it instead.
        const bool inLigature = i + 1 < extents.size() && qtWidths[i] == qtWidths[i + 1];
        if (!inLigature) {
          EXPECT_EQ(qtWidths[i], extents[i]) << text << " character " << i;
        }
        if (i > 0) {
          EXPECT_GT(extents[i], extents[i - 1]) << text << " character " << i;
        }
      }
      EXPECT_EQ(qtWidths.back(), metrics.Width(f, text)) << text;
    }
  }
  EXPECT_TRUE(metrics.Extents(font, "").empty());
  EXPECT_EQ(0, metrics.Width(font, ""));
}

}  // namespace
}  // namespace gdi
