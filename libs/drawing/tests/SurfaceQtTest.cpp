// The drawing surface on a real window: world coordinates drawn through the
// device-context wrapper land where the mapping puts them, an exclusive-or
// ghost drawn twice leaves the window as it was, and the cursor picture,
// the mouse capture, the update lock and the user scale reach the widget.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QTest>

#include "drawing/CgdiLine.h"
#include "drawing/CgdiRect.h"
#include "Fakes.h"
#include "drawing/ChDC.h"
#include "drawing/LinkDrawing.h"
#include "forms/Form.h"
#include "forms/UserControl.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/testing/QtTest.h"
#include "gdi/RecordingDeviceContext.h"
#include "gdi/qt/QtDeviceContext.h"

namespace plotboard {
namespace {

using SurfaceQtTest = forms_qt_testing::QtTest;

constexpr int kSide = 400;

// World 0..1000 both ways on the surface; its paint handler fills the
// square 200..400 by 600..800 in red.
class Canvas : public forms::UserControl {
 public:
  Canvas() : UserControl("Canvas") {}
  std::vector<std::pair<float, float>> downs;

  ChDCPtr Wrap() {
    auto w = std::make_shared<ChDC>();
    int32_t hwnd = hWnd();
    w->InitDC(hDC(), 0, 1000, 0, 1000, hwnd);
    return w;
  }

 protected:
  void UserControl_Paint() override {
    ChDCPtr w = Wrap();
    w->setFillColor(0x000000FFu);
    w->setFillStyle(0);
    w->setForeColor(0x000000FFu);
    CgdiRect rect;
    rect.sethdc(w);
    RECT r{200, 600, 400, 800};
    CPtPtr none;
    rect.Draw(r, none);
  }
  void UserControl_MouseDown(int16_t, int16_t, float x, float y) override { downs.push_back({x, y}); }
};

struct Shown {
  forms::Form form;
  std::shared_ptr<Canvas> canvas;
  Shown() {
    form.setClientSize(float(kSide + 40) * 15, float(kSide + 40) * 15);
    canvas = form.Add<Canvas>("canvas");
    canvas->setBackColor(0x00FFFFFFu);
    canvas->Move(300, 300, kSide * 15, kSide * 15);
    form.Show();
    QApplication::processEvents();
  }
  ~Shown() { form.Unload(); }
  QWidget* Widget() const { return forms_qt::WidgetOf(*canvas); }
  QImage Grab() const { return Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

void Save(const QImage& image, const char* name) {
  const auto file = std::filesystem::temp_directory_path() / name;
  image.save(QString::fromStdString(file.string()), "PNG");
}

TEST_F(SurfaceQtTest, WorldDrawingLandsWhereTheMappingPutsItAndAnXorGhostDrawnTwiceLeavesNoTrace) {
  Shown s;
  ASSERT_NE(s.Widget(), nullptr);
  const QImage before = s.Grab();
  Save(before, "surface-before.png");
  ASSERT_EQ(before.size(), QSize(kSide, kSide));
  // World (300, 700) is pixel (120, 120): y grows upwards.
  EXPECT_EQ(QColor(before.pixel(120, 120)), QColor(Qt::red));
  EXPECT_EQ(QColor(before.pixel(120, 280)), QColor(Qt::white));
  EXPECT_EQ(QColor(before.pixel(280, 120)), QColor(Qt::white));

  ChDCPtr w = s.canvas->Wrap();
  auto ghost = [&] {
    w->PushProperties();
    w->setDrawMode(7);  // exclusive or
    w->setForeColor(0x00FFFFFFu);
    w->setDrawWidth(3);
    CgdiLine line;
    line.sethdc(w);
    line.setStartPt(MakePt(100, 100));
    line.setEndPt(MakePt(900, 900));
    line.Draw();
    w->setFillStyle(1);
    CgdiRect outline;
    outline.sethdc(w);
    RECT r{250, 650, 750, 950};
    CPtPtr none;
    outline.Draw(r, none);
    w->PopProperties();
    s.canvas->UpdateWindow();
    QApplication::processEvents();
  };
  ghost();
  const QImage once = s.Grab();
  Save(once, "surface-ghost.png");
  EXPECT_NE(once, before);
  EXPECT_EQ(QColor(once.pixel(200, 200)), QColor(Qt::black));  // white XOR white on the diagonal
  EXPECT_EQ(QColor(once.pixel(100, 120)), QColor(Qt::cyan));   // red XOR white where the outline crosses the fill
  ghost();
  EXPECT_EQ(s.Grab(), before);
}

TEST_F(SurfaceQtTest, MovingTheRubberLinkRemovesThePreviousOneBitForBit) {
  Shown s;
  ChDCPtr w = s.canvas->Wrap();
  auto source = test::Entity(1, {{250, 650}, {350, 650}, {350, 750}, {250, 750}}, dePolygon);
  const LinkSettings settings{0x00008000u, false, false, 1000};
  RubberLink rubber;
  auto move = [&](float x, float y) {
    rubber.Draw(w, source.get(), x, y, settings);
    s.canvas->UpdateWindow();
    QApplication::processEvents();
    return s.Grab();
  };
  const QImage first = move(800, 300);
  Save(first, "surface-rubber.png");
  // Green NOT-XOR white stays green.
  int green = 0;
  for (int y = 0; y < first.height(); ++y)
    for (int x = 0; x < first.width(); ++x) green += QColor(first.pixel(x, y)) == QColor(0, 128, 0);
  EXPECT_GT(green, 150);
  EXPECT_NE(move(600, 900), first);
  EXPECT_EQ(move(800, 300), first);
}

TEST_F(SurfaceQtTest, MousePositionsArriveInTheUserScale) {
  Shown s;
  s.canvas->setScaleLeft(-100);
  s.canvas->setScaleWidth(800);
  s.canvas->setScaleTop(600);
  s.canvas->setScaleHeight(-800);
  QTest::mousePress(s.Widget(), Qt::LeftButton, {}, QPoint(100, 300));
  QTest::mouseRelease(s.Widget(), Qt::LeftButton, {}, QPoint(100, 300));
  ASSERT_EQ(s.canvas->downs.size(), 1u);
  EXPECT_FLOAT_EQ(s.canvas->downs[0].first, 100);
  EXPECT_FLOAT_EQ(s.canvas->downs[0].second, 0);
}

TEST_F(SurfaceQtTest, CursorPictureCaptureAndLockReachTheWidget) {
  Shown s;
  QWidget* widget = s.Widget();
  std::vector<uint32_t> pixels(16 * 16, 0xFF00FF00u);
  s.canvas->setMouseIcon(std::make_shared<forms::Picture>(16, 16, pixels));
  s.canvas->setMousePointer(forms::vbCustom);
  QApplication::processEvents();
  EXPECT_EQ(widget->cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(widget->cursor().pixmap().toImage().convertToFormat(QImage::Format_RGB32).pixel(8, 8), qRgb(0, 255, 0));
  s.canvas->setMousePointer(forms::vbSizeAll);
  EXPECT_EQ(widget->cursor().shape(), Qt::SizeAllCursor);

  s.canvas->SetCapture();
  EXPECT_EQ(QWidget::mouseGrabber(), widget);
  s.canvas->ReleaseCapture();
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);

  s.canvas->LockWindowUpdate(true);
  EXPECT_FALSE(widget->updatesEnabled());
  s.canvas->LockWindowUpdate(false);
  EXPECT_TRUE(widget->updatesEnabled());
}

TEST_F(SurfaceQtTest, TheImageIsWhatTheSurfaceShows) {
  Shown s;
  auto image = s.canvas->Image();
  ASSERT_EQ(image->WidthPixels(), kSide);
  ASSERT_EQ(image->HeightPixels(), kSide);
  EXPECT_EQ(image->Pixels()[120 * kSide + 120] & 0xFFFFFFu, 0xFF0000u);  // red
  EXPECT_EQ(image->Pixels()[280 * kSide + 120] & 0xFFFFFFu, 0xFFFFFFu);
}

// A view on part of a wide drawing: a hub linked to a row reaching far past
// both sides, links from far off one side to far off the other, a chain far
// off the view and links whose ends stop a pixel or a few short of its
// edges. Drawing all links gives the picture, pixel for pixel, that drawing
// each entity's links does, straight and right-angled, zoomed in (wide pens)
// and out (one-pixel pens); the chain far off is not drawn at all.
TEST_F(SurfaceQtTest, AllLinksLeaveOutOnlyThoseThatReachNoPixelOfThePicture) {
  std::vector<CDrwEntityPtr> entities;
  CDrwEntities all;
  auto square = [&](int32_t x, int32_t y, int32_t half) {
    auto e = test::Entity(int32_t(entities.size()) + 1,
                          {{x - half, y - half}, {x + half, y - half}, {x + half, y + half}, {x - half, y + half}},
                          dePolygon);
    entities.push_back(e);
    all.AddDirect(e, KeyOf(e->ID()));
    return e;
  };
  auto hub = square(0, 0, 10);
  for (int32_t x = -20000; x <= 20000; x += 400) hub->AddLink(square(x, -100, 10));
  square(-3000, 50, 10)->AddLink(square(3000, 60, 10));
  square(40, -30000, 10)->AddLink(square(-30, 30000, 10));
  CDrwEntityPtr chain = square(5000, 0, 10);
  for (int32_t k = 1; k <= 20; ++k) {
    auto next = square(5000 + 100 * k, 20 * (k % 3), 10);
    chain->AddLink(next);
    chain = next;
  }
  // Tips 1 to 4 units short of the left, top and right edges of the views.
  for (int32_t edge : {200, 2000}) {
    for (int32_t gap = 1; gap <= 4; ++gap) {
      square(-edge - 100, 30 * gap, 10)->AddLink(square(-edge - gap - 10, 30 * gap, 10));
      square(20 * gap, edge * 3 / 4 + 100, 10)->AddLink(square(20 * gap, edge * 3 / 4 + gap + 10, 10));
      square(edge + 100, -30 * gap, 10)->AddLink(square(edge + gap + 10, -30 * gap, 10));
    }
  }
  struct Case {
    const char* name;
    bool orthogonal, vertTree;
  };
  const Case cases[] = {{"straight", false, false}, {"vertical", true, true}, {"horizontal", true, false}};
  for (int32_t half : {200, 2000}) {
    for (const Case& c : cases) {
      const LinkSettings settings{0x00000000u, c.orthogonal, c.vertTree, double(2 * half)};
      auto draw = [&](bool each) {
        gdi::QtDeviceContext dc(QSize(400, 300));
        auto wrapper = std::make_shared<ChDC>();
        int32_t hwnd = 0;
        wrapper->InitDC(&dc, -half, half, -half * 3 / 4, half * 3 / 4, hwnd);
        if (each) {
          for (const auto& e : entities) DrawChildLinks(wrapper, *e, settings);
        } else {
          DrawAllLinks(wrapper, all, settings);
        }
        return dc.Image().copy();
      };
      const QImage every = draw(true), drawn = draw(false);
      EXPECT_TRUE(drawn == every) << c.name << ", view " << 2 * half << " wide";
      int black = 0;
      for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) black += (drawn.pixel(x, y) & 0xFFFFFFu) == 0;
      EXPECT_GT(black, 400) << c.name;
      if (drawn != every) Save(drawn, "links_in_view.png"), Save(every, "links_every.png");
    }
  }
  // On a recording context: no piece of the far chain is drawn.
  gdi::RecordingDeviceContext dc({400, 300});
  auto wrapper = std::make_shared<ChDC>();
  int32_t hwnd = 0;
  wrapper->InitDC(&dc, -200, 200, -150, 150, hwnd);
  DrawAllLinks(wrapper, all, LinkSettings{0, false, false, 400});
  // The chain lies at x 5000 to 7000, y 0 to 40, in logical units times the scale.
  const double f = wrapper->ScaleFactor();
  int32_t pieces = 0;
  for (const auto& call : dc.CallsNamed("LineTo")) {
    ++pieces;
    const bool inChain = call.args[0] >= 4990 * f && call.args[1] >= -15 * f && call.args[1] <= 55 * f;
    EXPECT_FALSE(inChain) << "a piece of the far chain ends at " << call.args[0] << ", " << call.args[1];
  }
  EXPECT_GT(pieces, 100);
  for (auto& e : entities) e->ReleaseLinks();
}

}  // namespace
}  // namespace plotboard
