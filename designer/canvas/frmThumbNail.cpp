/*
 * Shows the whole drawing in a small pane, marks the canvas's view on it with a red rectangle and
 * pans the canvas to a clicked point. RefreshPicture draws the picture anew or puts the kept one
 * back, works out which world window the picture covers, and maps the view's limits into twips of
 * the pane. MoveView uses the scale and corners left by that mapping in reverse, then refreshes
 * the pane and the scroll bars. The size noted at the last drawing decides whether the kept
 * picture still fits, and refreshing_ keeps a resize during drawing from starting a second one.
 */
#include "canvas/frmThumbNail.h"

#include <cmath>
#include <vector>

#include "automation/Error.h"
#include "canvas/CvDecisionTree.h"
#include "canvas/frmDecisionTreeEdit.h"
#include "drawing/CgdiPicture.h"
#include "forms/CommandBars.h"
#include "forms/Forms.h"
#include "model/CmDecisionManager.h"
#include "model/ErrorReporter.h"
#include "model/Services.h"
#include "resources/StringTable.h"

namespace designer {

namespace {

constexpr int32_t kCaption = 12;
constexpr const char* kBand = "barThumbNail";
constexpr const char* kTool = "frmThumbNail";
// Mouse points, control sizes and the view's corners are in twips, while the device context draws
// in pixels; DrawViewRectangle divides by this.
constexpr float kTwips = forms::kTwipsPerPixel;

// Halves go to the even neighbour under the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int32_t Nearest(double v) { return int32_t(std::nearbyint(v)); }

}  // namespace

ThumbNailPicture::ThumbNailPicture() : forms::UserControl("PictureBox") {
  setAutoRedraw(true);
  // A click on the overview thus leaves the focus where it was.
  setCanGetFocus(false);
}

void ThumbNailPicture::UserControl_MouseUp(int16_t button, int16_t shift, float x, float y) {
  MouseUp(button, shift, x, y);
}

frmThumbNail::frmThumbNail(CvDecisionTree& view) : view_(view) {
  Picture1 = Add<ThumbNailPicture>("Picture1");
  Picture1->InitNew();
  Picture1->MouseUp.connect([this](int16_t button, int16_t shift, float x, float y) {
    PassOver("a click the canvas cannot follow leaves the view where it is", [&] { MoveView(button, shift, x, y); });
  });
}

void frmThumbNail::Form_Load() {
  const std::string text = resources::LoadResString(kCaption);
  setCaption(text);
  // Without a command bar the form still loads, with its caption but not docked.
  if (forms::CommandBars* bars = view_.Host().ActiveBar()) {
    forms::Band& band = bars->Bands(kBand);
    band.setCaption(text);
    // shared_from_this requires that the form is already owned by a shared_ptr when it loads.
    band.Tools().Item(kTool).setCustom(std::static_pointer_cast<forms::Control>(shared_from_this()));
  }
  Form::Form_Load();
}

void frmThumbNail::Form_Resize() {
  Picture1->Move(0, 0, ScaleWidth(), ScaleHeight());
  Form::Form_Resize();
  // A picture kept for another pane size no longer fits: the band is sized
  // by the main window after it was shown, so draw anew at the new size.
  if (refreshing_ || (Picture1->Width() == drawnWidth_ && Picture1->Height() == drawnHeight_)) return;
  // Also a pane that had no size to draw at when it was refreshed.
  if (!paneShown_ || !view_.mblnLoaded) return;
  // Dropping the kept picture forces RefreshPicture to draw, even though the canvas itself has not
  // changed.
  mPicture.reset();
  RefreshPicture();
}

void frmThumbNail::Form_Unload(int16_t& cancel) {
  // The base class runs first because it may set cancel; a pane that stays open must remain docked
  // and keep its picture.
  Form::Form_Unload(cancel);
  if (cancel) return;
  PassOver("bars gone with the main window host nothing", [&] {
    if (forms::CommandBars* bars = view_.Host().ActiveBar()) bars->Bands(kBand).Tools().Item(kTool).setCustom(nullptr);
  });
  mPicture.reset();
}

// Copies pixel for pixel without stretching, so the kept picture must have the pane's present
// size. The copy also covers the former view rectangle before the new one is drawn.
void frmThumbNail::PutBack() {
  gdi::DeviceContext* dc = Picture1->hDC();
  if (!mPicture || !dc) return;
  auto memory = dc->CreateCompatibleDC();
  memory->SelectBitmap(plotboard::BitmapOf(*mPicture));
  dc->BitBlt(0, 0, mPicture->WidthPixels(), mPicture->HeightPixels(), memory.get(), 0, 0, gdi::SRCCOPY);
}

void frmThumbNail::DrawViewRectangle() {
  gdi::DeviceContext* dc = Picture1->hDC();
  if (!dc) automation::Raise(automation::errObjectRequired);
  // The saved state is restored before the local pen goes out of scope, so the device context does
  // not keep a pen that no longer exists.
  const int32_t saved = dc->SaveDC();
  gdi::Pen red;
  red.color = gdi::Rgb(255, 0, 0);
  dc->SelectPen(red);
  dc->SelectBrush(gdi::Brush::Hollow());
  // The corners are sorted because y runs downwards on the pane: the view's MinY gives the larger
  // y.
  const int32_t x1 = Nearest(std::min(mViewX1, mViewX2) / kTwips), x2 = Nearest(std::max(mViewX1, mViewX2) / kTwips);
  const int32_t y1 = Nearest(std::min(mViewY1, mViewY2) / kTwips), y2 = Nearest(std::max(mViewY1, mViewY2) / kTwips);
  // Rectangle leaves out the right and bottom edge it is given. For corners at pixels 10 and 50 it
  // gets 51, and the line falls on 50.
  dc->Rectangle(x1, y1, x2 + 1, y2 + 1);
  dc->RestoreDC(saved);
}

void frmThumbNail::DrawAnew(double pictureRatio) {
  auto step = [&](auto&& f) { return Trap("frmThumbNail.RefreshPicture", f); };
  plotboard::Plotboard& pb = view_.Board();
  refreshing_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{refreshing_};
  // Noted before DoEvents runs below, so a resize handled there shows up as a difference when
  // RefreshPicture compares the sizes.
  drawnWidth_ = Picture1->Width(), drawnHeight_ = Picture1->Height();
  std::vector<plotboard::CDrwEntityPtr> remembered;
  step([&] {
    // The entities are copied into a list of their own, so the selection can be restored whatever
    // happens to the control's collection during the drawing.
    for (int32_t k = 1; k <= pb.SelectedEntities()->Count(); ++k) remembered.push_back(pb.SelectedEntities()->At(k));
  });
  step([&] { pb.DrawThumbnail(float(pictureRatio), Picture1->hDC(), Picture1->hWnd()); });
  step([&] { mPicture = Picture1->Image(); });
  step([] { forms::DoEvents(); });
  step([&] {
    CmDecisionManager* decisions = ApplicationDecisions();
    // A decision selected in the application takes precedence over the remembered entities, as
    // events run by DoEvents may have changed the selection.
    if (decisions && decisions->Selected()) {
      view_.SelectEntity(decisions->Selected()->intID());
      return;
    }
    for (const auto& e : remembered) {
      pb.SelectEntity(e, false, true, false, false);
      pb.HilightEntity(e, false, true, false, false);
    }
  });
}

void frmThumbNail::RefreshPicture() {
  const std::string source = "frmThumbNail.RefreshPicture";
  auto step = [&](auto&& f) { return Trap(source, f); };
  if (!ApplicationRunning()) return;
  if (!view_.mblnLoaded) {
    Picture1->setVisible(false);
    return;
  }
  // A pane not laid out yet has nothing to draw into; its first size draws it.
  if (Picture1->Width() <= 0 || Picture1->Height() <= 0) {
    mPicture.reset();
    // With 0 noted as the drawn size, the first real size counts as a change in Form_Resize and
    // gets the picture drawn.
    drawnWidth_ = drawnHeight_ = 0;
    return;
  }
  plotboard::Plotboard& pb = view_.Board();
  double pictureRatio = 0, canvasRatio = 0;
  step([&] {
    pictureRatio = double(Picture1->Width()) / Picture1->Height();
    canvasRatio = double(pb.Width()) / pb.Height();
  });
  if (view_.CanvasChanged() || !mPicture) {
    DrawAnew(pictureRatio);
    // The main window may size the pane while events run: draw once more at
    // the size it has now, or the kept picture would not fit it.
    if (Picture1->Width() != drawnWidth_ || Picture1->Height() != drawnHeight_) {
      step([&] { pictureRatio = double(Picture1->Width()) / Picture1->Height(); });
      // Repeated once and not in a loop, so a pane whose size keeps changing cannot hold the
      // refresh here.
      DrawAnew(pictureRatio);
    }
  } else {
    step([&] { PutBack(); });
  }

  // The overview's world window, as the control fits it before the pane.
  int64_t left = 0, right = 0, bottom = 0, top = 0;
  bool window = step([&] {
    // Computed in 64 bits, since the border of 10 units and the widening below can leave the Long
    // range; the result is checked at the end.
    left = int64_t(pb.ExMinX()) - 10, right = int64_t(pb.ExMaxX()) + 10;
    bottom = int64_t(pb.ExMinY()) - 10, top = int64_t(pb.ExMaxY()) + 10;
    const int64_t width = right - left, height = top - bottom;
    const int64_t cx = (right + left) / 2, cy = (top + bottom) / 2;
    if (height == 0 || canvasRatio == 0) return;
    const double ratio = double(width) / double(height);
    if (canvasRatio < ratio) {
      // Extents of 0 to 980 by 0 to 480 give a window of 1000 by 500, a ratio of 2. For a canvas
      // ratio of 1.25 the height must be 1000 / 1.25 = 800, so bottom and top become 240 - 400 =
      // -160 and 640.
      const int64_t half = std::llround(std::nearbyint(double(width) / canvasRatio)) / 2;
      bottom = cy - half, top = cy + half;
    } else if (canvasRatio > ratio) {
      const int64_t half = std::llround(std::nearbyint(canvasRatio * double(height))) / 2;
      left = cx - half, right = cx + half;
    }
    if (left < INT32_MIN || right > INT32_MAX || bottom < INT32_MIN || top > INT32_MAX)
      automation::Raise(automation::errOverflow);
  });
  // An empty window would mean a division by zero below. Returning here leaves CanvasChanged as it
  // is, so a pending change is drawn at the next refresh.
  if (!window || right == left || top == bottom) return;

  step([&] {
    const double w = double(right - left), h = double(top - bottom);
    const double W = Picture1->Width(), H = Picture1->Height();
    // The pane's ratio against the canvas's tells which way the control
    // widened the window to the pane: the picture fills the pane's width
    // and is centred vertically, or fills its height.
    if (pictureRatio <= canvasRatio) {
      // For that 1000 by 800 window on a pane of 2000 by 2000 twips the scale is 2. The picture is
      // 1600 high and d is 200, so the window's bottom lies at y = 1800 and its top at 200.
      mScale = float(W / w);
      const double d = std::nearbyint((H - mScale * h) / 2);
      mViewX1 = float(mScale * (pb.MinX() - left));
      mViewX2 = float(mScale * (pb.MaxX() - left));
      mViewY1 = float(H - mScale * (pb.MinY() - bottom) - d);
      mViewY2 = float(H - mScale * (pb.MaxY() - bottom) - d);
    } else {
      // On a pane of 4000 by 1600 the scale is 1600 / 800 = 2. The picture is 2000 wide, and d =
      // 1000 twips stay free on its left and right.
      mScale = float(H / h);
      const double d = std::nearbyint((W - mScale * w) / 2);
      mViewX1 = float(mScale * (pb.MinX() - left) + d);
      mViewX2 = float(mScale * (pb.MaxX() - left) + d);
      mViewY1 = float(H - mScale * (pb.MinY() - bottom));
      mViewY2 = float(H - mScale * (pb.MaxY() - bottom));
    }
  });
  step([&] { DrawViewRectangle(); });
  Picture1->setVisible(true);
  Picture1->UpdateWindow();
  // Cleared last, after the picture is up to date, so that the next refresh can put the kept
  // picture back.
  view_.setCanvasChanged(false);
}

void frmThumbNail::MoveView(int16_t, int16_t, float x, float y) {
  const std::string source = "frmThumbNail.MoveView";
  auto step = [&](auto&& f) { Trap(source, f); };
  double dx = 0, dy = 0;
  step([&] {
    // The scale is 0 until a refresh has got as far as the mapping. The error then leaves the
    // distance at 0, so the view does not move.
    if (mScale == 0) automation::Raise(automation::errDivisionByZero);
    dx = (x - (double(mViewX1) + mViewX2) / 2) / mScale;
  });
  step([&] {
    if (mScale == 0) automation::Raise(automation::errDivisionByZero);
    // The sign turns because world y grows upwards: at scale 2, a click 100 twips below the
    // rectangle's centre pans by -50 world units.
    dy = -(y - (double(mViewY1) + mViewY2) / 2) / mScale;
  });
  step([&] { view_.Board().Pan(Nearest(dx), Nearest(dy)); });
  // The pan comes first, since both the rectangle and the scroll bars are derived from the view's
  // new limits. UpdateScrollBars moves the thumbs under its own flag, so they do not pan a second
  // time.
  step([&] { RefreshPicture(); });
  step([&] { view_.EditorForm().UpdateScrollBars(); });
}

void frmThumbNail::Clear() {
  Picture1->Cls();
  // Without a kept picture the next RefreshPicture draws anew instead of putting the old one back.
  mPicture.reset();
}

}  // namespace designer
