// The canvas window and the overview on real (offscreen) windows: three
// linked decisions drawn as labelled rectangles with arrows, a drag of the
// scroll bar's thumb that pans on release, keys on the canvas, and the
// overview with its red view rectangle and the click that moves the view.
#include <gtest/gtest.h>

#include <filesystem>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>

#include "CanvasFakes.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/QtWindowSystem.h"
#include "forms/qt/testing/QtTest.h"
#include "canvas/frmAddLink.h"
#include "forms/Timer.h"

namespace designer::test {
namespace {

using automation::Variant;

QImage Grab(QWidget* w, const char* name) {
  QImage shot = w->grab().toImage();
  auto file = std::filesystem::path(testing::TempDir()) / name;
  EXPECT_TRUE(shot.save(QString::fromStdString(file.string()), "PNG"));
  return shot.convertToFormat(QImage::Format_RGB32);
}

int Count(const QImage& image, QRect area, QRgb colour) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += image.pixel(x, y) == colour;
  return n;
}

class CanvasQt : public CanvasTest {
 protected:
  static void SetUpTestSuite() { forms_qt_testing::EnsureApplication(); }
  void SetUp() override {
    forms_qt::Install();
    // The canvas window stands alone here, made once the mirror is installed.
    host.parent = nullptr;
    app.canvasView = nullptr;
    view = std::make_unique<CvDecisionTree>(host);
    app.canvasView = view.get();
  }
  void TearDown() override {
    if (view->ThumbNail().Loaded()) view->ThumbNail().Unload();
    if (view->EditorForm().Loaded()) view->EditorForm().Unload();
    QApplication::processEvents();
    forms_qt::Uninstall();
  }
  // Three decisions A -> B -> C in a 600 by 400 pixel control showing
  // -100..200 by -100..100 (two pixels a unit).
  void ShowThreeLinked() {
    view->Init();
    view->EditorForm().setClientSize(9000 + 275, 6000 + 275);
    view->Show();
    ASSERT_TRUE(view->mblnLoaded);
    AddDecision(1, "A", -90, 40, "!GO B");
    AddDecision(2, "B", 10, 40, "!GO C");
    AddDecision(3, "C", 110, 40);
    pb().setMinX(-100);
    pb().setMaxX(200);
    pb().setMinY(-100);
    pb().setMaxY(100);
    view->Refresh(true);
    view->UpdateScrollBars();
    QApplication::processEvents();
  }
  static QPoint Pixel(int32_t x, int32_t y) { return QPoint((x + 100) * 2, (100 - y) * 2); }
};

TEST_F(CanvasQt, ThreeLinkedDecisionsShowAsLabelledRectanglesWithArrowsAndTheThumbPansOnRelease) {
  ShowThreeLinked();
  QWidget* window = forms_qt::WidgetOf(view->EditorForm());
  QWidget* canvas = forms_qt::WidgetOf(pb());
  ASSERT_TRUE(window && canvas);
  Grab(window, "canvas_window.png");
  const QImage image = Grab(canvas, "canvas_control.png");
  const QRgb blue = qRgb(0, 0, 255), white = qRgb(255, 255, 255), black = qRgb(0, 0, 0);
  for (int32_t left : {-90, 10, 110}) {
    // Each square (75 units, 150 pixels) is filled and carries its label.
    const QRect square(Pixel(left, 40) + QPoint(4, 4), Pixel(left + 75, -35) - QPoint(4, 4));
    EXPECT_GT(Count(image, square, blue), square.width() * square.height() / 2) << left;
    EXPECT_GT(Count(image, square, white), 10) << left;
  }
  // The links run between the squares at their middle (y 2.5), each ending
  // in an arrowhead: black pixels in the gaps, none in the gap after C.
  const QRect gapAB(Pixel(-15, 20), Pixel(10, -15)), gapBC(Pixel(85, 20), Pixel(110, -15));
  EXPECT_GT(Count(image, gapAB, black), 20);
  EXPECT_GT(Count(image, gapBC, black), 20);
  EXPECT_EQ(Count(image, QRect(Pixel(186, 20), Pixel(199, -15)), black), 0);
  EXPECT_EQ(view->Board().Entities()->Item(Variant("1"))->GetLinkChildren(), (std::vector<int32_t>{2, 0}));

  // A drag of the horizontal thumb: nothing moves until the release, then
  // the view pans by the bar's change.
  auto* bar = qobject_cast<QScrollBar*>(forms_qt::WidgetOf(*view->EditorForm().HScroll1));
  ASSERT_TRUE(bar);
  const int16_t before = view->EditorForm().HScroll1->Value();
  const int32_t minX = pb().MinX();
  const QPoint thumb = forms_qt_testing::ScrollBarPartRect(bar, QStyle::SC_ScrollBarSlider).center();
  QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, thumb);
  QTest::mouseMove(bar, thumb + QPoint(40, 0));
  QTest::mouseMove(bar, thumb + QPoint(80, 0));
  QApplication::processEvents();
  EXPECT_EQ(pb().MinX(), minX);
  QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, thumb + QPoint(80, 0));
  QApplication::processEvents();
  const int16_t after = view->EditorForm().HScroll1->Value();
  EXPECT_GT(after, before);
  EXPECT_EQ(pb().MinX(), minX + (after - before));
  const QImage panned = Grab(canvas, "canvas_panned.png");
  EXPECT_NE(panned, image);
}

TEST_F(CanvasQt, KeysOnTheCanvasReachThePropertiesWindowOnceAndEscapeSelects) {
  ShowThreeLinked();
  view->setLeftClickCommand(1003);
  ASSERT_EQ(pb().EditMode(), plotboard::emPan);
  QWidget* canvas = forms_qt::WidgetOf(pb());
  canvas->setFocus();
  QTest::keyClick(canvas, Qt::Key_Down);
  QApplication::processEvents();
  EXPECT_EQ(std::count(app.rec.calls.begin(), app.rec.calls.end(), "KeyDown 40 0"), 1);
  QTest::keyClick(canvas, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(pb().EditMode(), plotboard::emSelectPoly);
}

TEST_F(CanvasQt, TheOverviewShowsThePictureWithItsRedRectangleAndAClickMovesTheView) {
  ShowThreeLinked();
  view->ShowThumbNail();
  frmThumbNail& thumb = view->ThumbNail();
  thumb.setClientSize(3000, 2400);  // 200 by 160 pixels
  thumb.Show();
  // A view inside the drawing, with the control's proportions.
  pb().setMinX(-40);
  pb().setMaxX(110);
  pb().setMinY(-50);
  pb().setMaxY(50);
  QApplication::processEvents();
  view->setCanvasChanged(true);
  view->RefreshThumbNail();
  QApplication::processEvents();
  QWidget* picture = forms_qt::WidgetOf(*thumb.Picture1);
  ASSERT_TRUE(picture);
  const QImage image = Grab(picture, "canvas_overview.png");
  const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255);
  EXPECT_FALSE(view->CanvasChanged());
  EXPECT_GT(Count(image, image.rect(), blue), 200);
  // The rectangle's left edge, in pixels of the picture.
  const int x1 = int(std::lround(std::min(thumb.ViewX1(), thumb.ViewX2()) / 15));
  const int y1 = int(std::lround(std::min(thumb.ViewY1(), thumb.ViewY2()) / 15));
  const int y2 = int(std::lround(std::max(thumb.ViewY1(), thumb.ViewY2()) / 15));
  const int x2 = int(std::lround(std::max(thumb.ViewX1(), thumb.ViewX2()) / 15));
  ASSERT_GE(x1, 0);
  ASSERT_LT(x2, image.width());
  ASSERT_LT(y2, image.height());
  EXPECT_GT(Count(image, QRect(x1, y1 + 2, 1, y2 - y1 - 4), red), (y2 - y1) / 2);
  EXPECT_GT(Count(image, QRect(x1 + 2, y1, x2 - x1 - 4, 1), red), (x2 - x1) / 2);
  // Inside the rectangle the picture shows the squares, not red.
  EXPECT_EQ(Count(image, QRect(x1 + 2, y1 + 2, x2 - x1 - 4, y2 - y1 - 4), red), 0);

  // A click 10 pixels right of the rectangle's centre pans by 150 twips
  // over the scale.
  const QPoint centre(int(std::lround((thumb.ViewX1() + thumb.ViewX2()) / 30)),
                      int(std::lround((thumb.ViewY1() + thumb.ViewY2()) / 30)));
  const float clickX = float(centre.x() + 10) * 15;
  const int32_t expected = int32_t(std::nearbyint((clickX - (thumb.ViewX1() + thumb.ViewX2()) / 2) / thumb.Scale()));
  const int32_t minX = pb().MinX();
  QTest::mouseClick(picture, Qt::LeftButton, Qt::NoModifier, centre + QPoint(10, 0));
  QApplication::processEvents();
  EXPECT_EQ(pb().MinX(), minX + expected);
  const QImage moved = Grab(picture, "canvas_overview_moved.png");
  EXPECT_NE(moved, image);
  // The old rectangle is gone and the new one stands 10 pixels to the right.
  EXPECT_EQ(Count(moved, QRect(x1, y1 + 2, 1, y2 - y1 - 4), red), 0);
  EXPECT_GT(Count(moved, QRect(x1 + 10, y1 + 2, 1, y2 - y1 - 4), red), (y2 - y1) / 2);
  EXPECT_GT(Count(moved, QRect(x1 + 12, y1, x2 - x1 - 14, 1), red), (x2 - x1) / 2);
}

TEST_F(CanvasQt, AResizedOverviewPaneIsDrawnAgainAtItsNewSize) {
  ShowThreeLinked();
  view->ShowThumbNail();
  frmThumbNail& thumb = view->ThumbNail();
  thumb.setClientSize(4000, 3000);
  thumb.Show();
  QApplication::processEvents();
  view->setCanvasChanged(true);
  view->RefreshThumbNail();
  QApplication::processEvents();
  ASSERT_TRUE(thumb.KeptPicture());
  ASSERT_EQ(thumb.KeptPicture()->WidthPixels(), 267);
  // The main window gives the band another size after it was shown.
  thumb.setClientSize(3000, 3630);
  QApplication::processEvents();
  ASSERT_TRUE(thumb.KeptPicture());
  EXPECT_EQ(thumb.KeptPicture()->WidthPixels(), 200);
  EXPECT_EQ(thumb.KeptPicture()->HeightPixels(), 242);
  QWidget* picture = forms_qt::WidgetOf(*thumb.Picture1);
  ASSERT_TRUE(picture);
  const QImage image = Grab(picture, "canvas_overview_resized.png");
  // All three squares show on the picture of the new size.
  EXPECT_GT(Count(image, image.rect(), qRgb(0, 0, 255)), 600);
  EXPECT_GT(Count(image, image.rect(), qRgb(255, 0, 0)), 100);
}

TEST_F(CanvasQt, ALinkDraggedFromAToCOpensTheDialogAndOkWritesItsGoLine) {
  ShowThreeLinked();
  view->setLeftClickCommand(1009);
  QWidget* canvas = forms_qt::WidgetOf(pb());
  ASSERT_TRUE(canvas);
  bool shown = false;
  // The dialog runs its own event loop: answer it from there, by a click on OK.
  std::function<void(int)> poll = [&](int left) {
    for (forms::Form* f : forms::Form::LoadedForms())
      if (auto* d = dynamic_cast<frmAddLink*>(f); d && forms_qt::WidgetOf(*d) && forms_qt::WidgetOf(*d)->isVisible()) {
        shown = true;
        EXPECT_FALSE(QWidget::mouseGrabber());  // the control holds no capture
        Grab(forms_qt::WidgetOf(*d), "addlink_from_canvas.png");
        QTest::mouseClick(forms_qt::WidgetOf(*d->cmdOK), Qt::LeftButton);
        return;
      }
    if (left > 0) QTimer::singleShot(10, [&, left] { poll(left - 1); });
  };
  QTimer::singleShot(0, [&] { poll(300); });
  QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, Pixel(-50, 0));
  QTest::mouseMove(canvas, Pixel(40, 0));
  QTest::mouseMove(canvas, Pixel(150, 0));
  QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, Pixel(150, 0));
  QApplication::processEvents();
  EXPECT_TRUE(shown);
  auto a = app.decisions.Item(Variant("A"));
  std::vector<std::string> lines;
  for (const auto& e : *a->OptsAndActs()) lines.push_back(automation::CStr(e.item));
  EXPECT_EQ(lines, (std::vector<std::string>{"!GO C", "!GO B"}));
  view->Timer().Fire();
  QApplication::processEvents();
  Grab(canvas, "canvas_linked.png");
  EXPECT_EQ(view->Board().Entities()->Item(Variant("1"))->GetLinkChildren(), (std::vector<int32_t>{2, 3, 0}));
}

// The dialog's controls as the mirror shows them.
bool Shown(forms::Control& c) {
  QWidget* w = forms_qt::WidgetOf(c);
  return w && w->isVisible();
}

// The designer's measure: an auto-sized label of the window system's font.
class MeasuringApp : public CanvasApp {
 public:
  MeasuringApp() { label.setAutoSize(true); }
  float TextWidth(const std::string& text) override {
    label.setCaption(text);
    return label.Width();
  }
  forms::Label label;
};

TEST_F(CanvasQt, TheAddLinkDialogShowsOnlyWhatEachChoiceNeeds) {
  MeasuringApp measuring;
  SetApplication(&measuring);
  frmAddLink dialog(nullptr);
  auto source = std::make_shared<CmDecisionItem>();
  source->setOptsAndActs(OptsAndActsToCol("^Yes\t^No"));
  dialog.Clear();
  dialog.LoadSourceDecision(source);
  dialog.Update();
  dialog.Show();
  QApplication::processEvents();
  QWidget* window = forms_qt::WidgetOf(dialog);
  ASSERT_TRUE(window && window->isVisible());
  EXPECT_EQ(window->windowTitle(), "Add Link Settings");
  const QImage always = Grab(window, "addlink_always.png");
  EXPECT_TRUE(Shown(*dialog.optLinkAlways) && Shown(*dialog.optLinkOnlyWhen) && Shown(*dialog.cmdOK));
  for (forms::Control* c : {static_cast<forms::Control*>(dialog.chkLinkOption.get()),
                            static_cast<forms::Control*>(dialog.lstLinkOptions.get()),
                            static_cast<forms::Control*>(dialog.chkLinkExpression.get()),
                            static_cast<forms::Control*>(dialog.aeeLinkExpr.get())})
    EXPECT_FALSE(Shown(*c)) << c->Name();
  // The real captions are wider than the design: the frame grew to hold them.
  const float widest = dialog.optLinkOnlyWhen->Left() + dialog.optLinkOnlyWhen->Width();
  EXPECT_GE(dialog.Frame1->Width(), widest);
  EXPECT_GT(dialog.Frame1->Width(), 4095);

  QWidget* onlyWhen = forms_qt::WidgetOf(*dialog.optLinkOnlyWhen);
  QTest::mouseClick(onlyWhen, Qt::LeftButton, Qt::NoModifier, QPoint(8, onlyWhen->height() / 2));
  QApplication::processEvents();
  EXPECT_TRUE(dialog.optLinkOnlyWhen->Value());
  EXPECT_TRUE(Shown(*dialog.chkLinkOption) && Shown(*dialog.chkLinkExpression));
  EXPECT_FALSE(Shown(*dialog.lstLinkOptions));
  for (forms::CheckBox* box : {dialog.chkLinkOption.get(), dialog.chkLinkExpression.get()}) {
    QWidget* w = forms_qt::WidgetOf(*box);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(8, w->height() / 2));
    QApplication::processEvents();
  }
  EXPECT_TRUE(Shown(*dialog.lstLinkOptions) && Shown(*dialog.cmdOptionBuilder) && Shown(*dialog.aeeLinkExpr));
  EXPECT_GT(window->height(), always.height());
  Grab(window, "addlink_conditions.png");

  // The entry box is a line edit and its button; typing reaches its Text.
  QWidget* entry = forms_qt::WidgetOf(dialog.aeeLinkExpr->Entry());
  QWidget* button = forms_qt::WidgetOf(dialog.aeeLinkExpr->Button());
  ASSERT_TRUE(entry && button);
  EXPECT_TRUE(entry->inherits("QLineEdit"));
  EXPECT_TRUE(button->inherits("QAbstractButton"));
  EXPECT_GT(button->mapTo(window, QPoint(0, 0)).x(), entry->mapTo(window, QPoint(0, 0)).x());
  QTest::mouseClick(entry, Qt::LeftButton);
  QTest::keyClicks(entry, "[[B]] > 2");
  QApplication::processEvents();
  EXPECT_EQ(dialog.LinkExpr(), "[[B]] > 2");
  EXPECT_EQ(dialog.LinkOption(), "Yes");
  QTest::mouseClick(forms_qt::WidgetOf(*dialog.cmdOK), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_FALSE(dialog.Cancelled());
  EXPECT_FALSE(window->isVisible());
  dialog.Unload();
  SetApplication(&app);
}

}  // namespace
}  // namespace designer::test
