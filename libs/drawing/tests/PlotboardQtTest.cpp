// The grid drawing control on a real window: grid lines where the world puts
// them, red axes through the origin and an entity's fill, grabbed from the
// screen.
#include <gtest/gtest.h>

#include <filesystem>

#include <QApplication>
#include <QImage>

#include "drawing/PlotboardControl.h"
#include "forms/Form.h"
#include "forms/Picture.h"
#include "forms/PropertyBag.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/QtPicture.h"
#include "forms/qt/testing/QtTest.h"

namespace {

using PlotboardQtTest = forms_qt_testing::QtTest;
using plotboard::Plotboard;

QImage Grab(forms::Control& control, const char* name) {
  return forms_qt_testing::SaveGrab(forms_qt::WidgetOf(control), name);
}

TEST_F(PlotboardQtTest, TheGrabShowsTheGridTheAxesAndTheFill) {
  forms::Form form;
  form.setClientSize(6600, 6600);
  auto pb = form.Add<Plotboard>("pbCanvas");
  forms::PropertyBag bag;  // the design-time defaults: axes drawn
  pb->Load(bag);
  pb->Move(150, 150, 6000, 6000);  // 400 by 400 pixels at (10, 10)
  pb->setMinX(-200);
  pb->setMaxX(200);
  pb->setMinY(-200);
  pb->setMaxY(200);
  pb->setGridX(50);
  pb->setGridY(50);
  auto e = pb->CreateNewEntity();
  e->pts()->Add(50, 50);
  e->pts()->Add(150, 150);
  ASSERT_TRUE(pb->AddEntity(0));
  form.Show();
  QApplication::processEvents();
  pb->Refresh();
  QApplication::processEvents();

  const QImage image = Grab(*pb, "plotboard_grid.png");
  ASSERT_EQ(image.size(), QSize(400, 400));
  const QRgb white = qRgb(255, 255, 255), red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255);
  const QRgb background = image.pixel(125, 375);
  EXPECT_NE(background, white);
  EXPECT_NE(background, red);
  // World x -100 is pixel 100, world y -150 pixel row 350: grid lines.
  EXPECT_EQ(image.pixel(100, 375), white);
  EXPECT_EQ(image.pixel(125, 350), white);
  // The axes through (0, 0) at the middle.
  EXPECT_EQ(image.pixel(200, 300), red);
  EXPECT_EQ(image.pixel(60, 200), red);
  // The entity (50, 50)-(150, 150) covers pixels 250..350 by rows 50..150.
  EXPECT_EQ(image.pixel(300, 100), blue);
  EXPECT_EQ(image.pixel(240, 110), background);
  EXPECT_EQ(image.pixel(310, 160), background);

  // A ghost drawn twice with the XOR pen leaves the grab as it was.
  pb->DrawPoly(*e, plotboard::dsXOR, plotboard::MakePt(-120, -120).get());
  QApplication::processEvents();
  EXPECT_NE(Grab(*pb, "plotboard_ghost.png"), image);
  pb->DrawPoly(*e, plotboard::dsXOR, plotboard::MakePt(-120, -120).get());
  pb->UpdateCanvas();
  QApplication::processEvents();
  EXPECT_EQ(Grab(*pb, "plotboard_ghost_gone.png"), image);
}

TEST_F(PlotboardQtTest, TheRedrawDrawsTheLinksUnderTheEntities) {
  forms::Form form;
  form.setClientSize(6600, 6600);
  auto pb = form.Add<Plotboard>("pbCanvas");
  forms::PropertyBag bag;
  pb->Load(bag);
  pb->setGridDraw(false);
  pb->setAxisDraw(false);
  pb->Move(150, 150, 6000, 6000);  // 400 by 400 pixels
  pb->setMinX(-200);
  pb->setMaxX(200);
  pb->setMinY(-200);
  pb->setMaxY(200);
  // Two 50-unit squares on the x axis, A linked to B.
  auto square = [&](int32_t left) {
    auto e = pb->CreateNewEntity();
    e->pts()->Add(left, -25);
    e->pts()->Add(left + 50, 25);
    EXPECT_TRUE(pb->AddEntity(0));
    return e;
  };
  auto a = square(-100);
  auto b = square(50);
  a->AddLink(b);
  form.Show();
  QApplication::processEvents();
  pb->Refresh();
  QApplication::processEvents();

  const QImage image = Grab(*pb, "plotboard_link.png");
  ASSERT_EQ(image.size(), QSize(400, 400));
  const QRgb black = qRgb(0, 0, 0), blue = qRgb(0, 0, 255);
  // The link runs from A's right edge (x -50, pixel 150) to B's left edge
  // (x 50, pixel 250) along row 200, in the outline colour.
  const QRgb background = image.pixel(200, 100);
  EXPECT_NE(background, black);
  EXPECT_EQ(image.pixel(175, 200), black);
  EXPECT_EQ(image.pixel(200, 200), black);
  EXPECT_EQ(image.pixel(200, 120), background) << "the link is a line, not a band";
  // The squares are painted over it.
  EXPECT_EQ(image.pixel(125, 200), blue);
  EXPECT_EQ(image.pixel(275, 200), blue);
  a->ReleaseLinks();
}

// Picture(1) on a control twice as wide as high shows the whole drawing in
// the square world view -70..170 both ways, stretched over the control's
// 400 by 200 pixels, without grid or axes but with the selection mark.
TEST_F(PlotboardQtTest, APictureShowsTheWholeDrawingAndTheWindowComesBack) {
  forms::Form form;
  form.setClientSize(6600, 3600);
  auto pb = form.Add<Plotboard>("pbCanvas");
  forms::PropertyBag bag;
  pb->Load(bag);
  pb->Move(150, 150, 6000, 3000);  // 400 by 200 pixels
  pb->setMinX(-400);
  pb->setMaxX(400);
  pb->setMinY(-200);
  pb->setMaxY(200);
  pb->setGridX(50);
  pb->setGridY(50);
  auto e = pb->CreateNewEntity();
  e->pts()->Add(0, 0);
  e->pts()->Add(100, 100);
  ASSERT_TRUE(pb->AddEntity(0));
  pb->SelectEntity(e, false, true);
  form.Show();
  QApplication::processEvents();
  pb->Refresh();
  QApplication::processEvents();

  auto picture = pb->Picture(1);
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->WidthPixels(), 400);
  ASSERT_EQ(picture->HeightPixels(), 200);
  QImage shot = forms_qt::ToQImage(*picture).convertToFormat(QImage::Format_RGB32);
  shot.save(QString::fromStdString((std::filesystem::path(testing::TempDir()) / "plotboard_picture.png").string()));
  const QRgb white = qRgb(255, 255, 255), red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), black = qRgb(0, 0, 0);
  // The entity spans pixels 117..283 across and 58..142 down.
  EXPECT_EQ(shot.pixel(200, 100), blue);
  EXPECT_EQ(shot.pixel(100, 100), shot.pixel(300, 180)) << "background on both sides";
  EXPECT_NE(shot.pixel(100, 100), blue);
  int gridOrAxis = 0, outline = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 400; ++x) {
      gridOrAxis += shot.pixel(x, y) == white || shot.pixel(x, y) == red;
      outline += shot.pixel(x, y) == black;
    }
  EXPECT_EQ(gridOrAxis, 0);
  EXPECT_GT(outline, 0);
  EXPECT_LT(outline, 2 * (167 + 85)) << "the selected entity's outline is dotted";

  EXPECT_EQ(pb->MinX(), -400);
  EXPECT_EQ(pb->MaxY(), 200);
  EXPECT_TRUE(pb->GridDraw());
  EXPECT_FALSE(pb->UpdatesLocked());
  QApplication::processEvents();
  const QImage window = Grab(*pb, "plotboard_after_picture.png");
  EXPECT_EQ(window.pixel(200, 10), red) << "the window shows the control's own view again";
}

// The cursor pictures come from the resources: the Delete cursor a red
// diagonal cross, the pan cursors hands, each 32 by 32, and the shown
// control's window wears the one its pointer asks for.
TEST_F(PlotboardQtTest, TheCursorPicturesComeFromTheResources) {
  forms::Form form;
  form.setClientSize(6600, 6600);
  auto pb = form.Add<Plotboard>("pbCanvas");
  forms::PropertyBag bag;
  pb->Load(bag);
  pb->Move(150, 150, 6000, 6000);
  form.Show();
  QApplication::processEvents();
  for (const auto& picture : pb->Images()) {
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->WidthPixels(), 32);
    EXPECT_EQ(picture->HeightPixels(), 32);
  }
  auto opaque = [](const forms::Picture& p) {
    int n = 0;
    for (uint32_t px : p.Pixels()) n += (px >> 24) != 0;
    return n;
  };
  for (size_t i = 0; i < pb->Images().size(); ++i) EXPECT_GT(opaque(*pb->Images()[i]), 40) << i;
  // The nine pictures differ from one another.
  for (size_t i = 0; i < 9; ++i)
    for (size_t j = i + 1; j < 9; ++j) EXPECT_NE(pb->Images()[i]->Pixels(), pb->Images()[j]->Pixels()) << i << " " << j;

  pb->setMousePointer(plotboard::Delete);
  QWidget* w = forms_qt::WidgetOf(*pb);
  const QImage cursor = w->cursor().pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
  cursor.save(
      QString::fromStdString((std::filesystem::path(testing::TempDir()) / "plotboard_cursor_delete.png").string()));
  ASSERT_EQ(cursor.size(), QSize(32, 32));
  const QRgb centre = cursor.pixel(16, 16);
  EXPECT_GT(qRed(centre), 200);
  EXPECT_LT(qGreen(centre), 40);
  EXPECT_LT(qBlue(centre), 40);
  EXPECT_EQ(qAlpha(cursor.pixel(16, 2)), 0) << "transparent between the arms";
  EXPECT_GT(qRed(cursor.pixel(7, 7)), 200) << "an arm towards the top-left corner";
}

// Pictures in rectangles show the right way up: a 200 by 100 picture, red
// above green, stretched, clipped and tiled. The wrapper counts five units
// a pixel here, so the clipped picture and the tiles are 40 by 20 pixels.
TEST_F(PlotboardQtTest, PicturesShowTheRightWayUp) {
  forms::Form form;
  form.setClientSize(6600, 6600);
  auto pb = form.Add<Plotboard>("pbCanvas");
  forms::PropertyBag bag;
  pb->Load(bag);
  pb->setGridDraw(false);
  pb->setAxisDraw(false);
  pb->Move(150, 150, 6000, 6000);  // 400 by 400 pixels, one unit a pixel
  pb->setMinX(-200);
  pb->setMaxX(200);
  pb->setMinY(-200);
  pb->setMaxY(200);
  std::vector<uint32_t> pixels(200 * 100, 0x00FF00);
  std::fill(pixels.begin(), pixels.begin() + 200 * 50, 0xFF0000u);
  auto picture = std::make_shared<forms::Picture>(200, 100, pixels);
  struct Case {
    const char* name;
    int32_t type;
    int32_t left, bottom, right, top;  // world units
    QPoint red, green;                 // pixels
  };
  const Case cases[] = {
      // 100 by 40 units: its upper half in rows 20..39.
      {"stretched", plotboard::itStretched, -150, 140, -50, 180, {100, 30}, {100, 50}},
      // At the rectangle's top left: rows 50..59 red, 60..69 green.
      {"clipped", plotboard::itClipped, 0, 50, 150, 150, {210, 55}, {210, 65}},
      // Tiles from the upper edge (y -50, row 250): the second in rows 270..289.
      {"tiled", plotboard::itPattern, -150, -150, -50, -50, {125, 275}, {125, 285}},
  };
  for (const Case& c : cases) {
    auto e = pb->CreateNewEntity();
    e->pts()->Add(c.left, c.bottom);
    e->pts()->Add(c.right, c.top);
    e->setImage(picture);
    e->setImageType(c.type);
    ASSERT_TRUE(pb->AddEntity(0));
  }
  form.Show();
  QApplication::processEvents();
  pb->Refresh();
  QApplication::processEvents();
  const QImage image = Grab(*pb, "plotboard_pictures.png");
  ASSERT_EQ(image.size(), QSize(400, 400));
  for (const Case& c : cases) {
    EXPECT_EQ(image.pixel(c.red), qRgb(255, 0, 0)) << c.name;
    EXPECT_EQ(image.pixel(c.green), qRgb(0, 255, 0)) << c.name;
  }
}

}  // namespace
