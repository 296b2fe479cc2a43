/*
 * Wraps a device context so that drawing uses scaled world units and pen, brush and font are
 * selected late. Setters store a value and mark the object dirty; hdc() selects what is dirty
 * before it gives out the context, so drawing code has to call it again after changing a property.
 * InitDC saves the context's state and sets the mapping; ReleaseObjects selects the first objects
 * again and restores that state, and the destructor runs it too. A second wrapper of the same
 * class may follow InitDC and UpdateExtents on the window's own context.
 */
#include "drawing/ChDC.h"

#include <array>
#include <cmath>

#include "automation/Error.h"
#include "drawing/Plotboard.h"
#include "forms/Forms.h"
#include "gdi/WindowDC.h"

namespace plotboard {

using automation::Raise;

namespace {

constexpr const char* kCheckSource = "ChDC:ForeColor Let";
constexpr const char* kInitSource = "InitDC()";
constexpr int32_t kWideEnough = 500;
constexpr int32_t kMaxPushedWidth = 15;

// FillStyle -> fill code and back (codes 0 to 5 are hatches, 6 solid, 7 hollow).
constexpr std::array<int32_t, 8> kCodeOfStyle = {6, 7, 0, 1, 3, 2, 4, 5};
// The exact inverse of the table above, so both must change together: style 4 has code 3, and code
// 3 leads back to style 4.
constexpr std::array<int32_t, 8> kStyleOfCode = {2, 3, 5, 4, 6, 7, 0, 1};

// Raises outside 0 to 255, where a plain cast would turn 256 into 0.
uint8_t ToByte(int32_t v) {
  if (v < 0 || v > 255) Raise(automation::errOverflow);
  return uint8_t(v);
}

}  // namespace

ChDC::ChDC() = default;

ChDC::~ChDC() {
  try {
    ReleaseObjects();
  } catch (...) {
    // A release must not throw out of a destructor; the context is put back
    // as far as it could be.
  }
}

namespace {
[[noreturn, gnu::noinline, gnu::cold]] void RaiseNotInitialised() {
  Raise(automation::errCantPerform, kCheckSource, ChDC::kNotInitialized);
}
}  // namespace

// Private, so used only here: inline in every member that checks.
[[gnu::always_inline]] inline void ChDC::CheckInit() const {
  if (!initialised_) [[unlikely]]
    RaiseNotInitialised();
}

// Scales into temporaries first, so that an overflow changes nothing.
void ChDC::SetScaleFactor(int32_t lMinX, int32_t lMaxX, int32_t lMinY, int32_t lMaxY) {
  const int32_t dx = SubL(lMaxX, lMinX);
  const int32_t dy = SubL(lMaxY, lMinY);
  // One short side is enough for factor 5 on both axes: 100 by 800 becomes 500 by 4000, which
  // leaves finer whole-number steps for drawing.
  const double factor = (dx >= kWideEnough && dy >= kWideEnough) ? 1.0 : 5.0;
  const int32_t minX = ToLong(lMinX * factor), maxX = ToLong(lMaxX * factor);
  const int32_t minY = ToLong(lMinY * factor), maxY = ToLong(lMaxY * factor);
  SubL(maxX, minX), SubL(maxY, minY);  // the window extents must fit too
  scaleFactor_ = factor;
  minX_ = minX, maxX_ = maxX, minY_ = minY, maxY_ = maxY;
}

void ChDC::InitDC(gdi::DeviceContext* hdc, int32_t lMinX, int32_t lMaxX, int32_t lMinY, int32_t lMaxY, int32_t& hwnd) {
  try {
    if (!hdc) Raise(automation::errCantPerform, kInitSource, "Could not save Device Context.");
    // Kept because SetScaleFactor replaces factor and rectangle before SaveDC can fail.
    const double oldFactor = scaleFactor_;
    const std::array<int32_t, 4> oldRect = {minX_, maxX_, minY_, maxY_};
    SetScaleFactor(lMinX, lMaxX, lMinY, lMaxY);
    // One save per context: wrapping the same context again keeps it, so
    // redraws do not pile up saved states.
    if (!(initialised_ && dc_ == hdc)) {
      // Puts the former context back before another is wrapped. It also resets savedState_ and the
      // marks of assigned properties, so it must run before the new save number is stored, and the
      // old colours and font are not carried over.
      if (initialised_) ReleaseObjects();
      const int32_t saved = hdc->SaveDC();
      if (saved == 0) {
        scaleFactor_ = oldFactor;
        minX_ = oldRect[0], maxX_ = oldRect[1], minY_ = oldRect[2], maxY_ = oldRect[3];
        Raise(automation::errCantPerform, kInitSource, "Could not save Device Context.");
      }
      savedState_ = saved;
    }
    dc_ = hdc;
    if (hwnd == 0) hwnd = hdc->WindowFromDC();
    hwnd_ = hwnd;
    if (hwnd_ > 0) {
      if (windowDCOf_ != hwnd_) {
        if (windowDC_) gdi::ReleaseDC(windowDCOf_, windowDC_);
        windowDC_ = gdi::GetDC(hwnd_);
        // Stays 0 when no context was obtained, so the next InitDC asks again.
        windowDCOf_ = windowDC_ ? hwnd_ : 0;
      }
      // The comparison with hdc also ends the nesting: an inner wrapper goes no deeper when GetDC
      // returns the context it already wraps.
      if (windowDC_ && windowDC_ != hdc) InitSecond(lMinX, lMaxX, lMinY, lMaxY);
    }
    // Extents can be set only in a mapping mode that allows it, so the mode comes first.
    if (hdc->SetMapMode(gdi::MM_ANISOTROPIC) == 0)
      Raise(automation::errCantPerform, kInitSource, "Could not set map mode.");
    const int32_t width = Width(), height = Height();
    hdc->SetViewportOrgEx(0, height);
    // The origin at the bottom and the negative height turn y upwards: in a client area 400 high,
    // MinY lands on row 400 and MaxY on row 0.
    hdc->SetViewportExtEx(width, -height);
    hdc->SetWindowExtEx(maxX_ - minX_, maxY_ - minY_);
    hdc->SetWindowOrgEx(minX_, minY_);
    initialised_ = true;
  } catch (const automation::Error& e) {
    // The error ends here, so callers learn of it from Initialised() or from a later call that
    // raises.
    Notify(std::string("Oops: ") + e.Description(), forms::vbOKOnly);
  }
}

// The one second wrapper of this one: made once, wrapped again later.
void ChDC::InitSecond(int32_t lMinX, int32_t lMaxX, int32_t lMinY, int32_t lMaxY) {
  if (!second_) second_ = std::make_unique<ChDC>();
  // Zero makes the second wrapper look up its window itself, and the caller's hwnd stays
  // untouched.
  int32_t none = 0;
  second_->InitDC(windowDC_, lMinX, lMaxX, lMinY, lMaxY, none);
}

void ChDC::UpdateExtents(int32_t lMinX, int32_t lMaxX, int32_t lMinY, int32_t lMaxY) {
  SetScaleFactor(lMinX, lMaxX, lMinY, lMaxY);
  gdi::DeviceContext* dc = hdc();
  dc->SetWindowExtEx(maxX_ - minX_, maxY_ - minY_);
  dc->SetWindowOrgEx(minX_, minY_);
  // Gets the unscaled rectangle, because the second wrapper applies the factor itself.
  if (second_ && second_->Initialised()) second_->UpdateExtents(lMinX, lMaxX, lMinY, lMaxY);
}

void ChDC::PushProperties() {
  const int32_t mode = DrawMode();
  const int32_t style = DrawStyle();
  int32_t width = DrawWidth();
  if (width > kMaxPushedWidth) {
    setDrawWidth(kMaxPushedWidth);
    width = DrawWidth();
  }
  const uint32_t fill = FillColor();
  const int32_t fillStyle = FillStyle();
  const uint32_t fore = ForeColor();
  // A value that does not fit raises while the item is being built, so the stack keeps its size.
  stack_.push_back({fore, fill, ToByte(mode), ToByte(style), ToByte(fillStyle), ToByte(width)});
}

void ChDC::PopProperties() {
  // Tested before CheckInit, so a pop on an empty stack does nothing even before InitDC.
  if (stack_.empty()) return;
  CheckInit();
  const StackItem item = stack_.back();
  stack_.pop_back();
  setDrawMode(item.DrawMode);
  setDrawStyle(item.DrawStyle);
  setDrawWidth(item.DrawWidth);
  // The cast makes a temporary for the && overload; the other one writes the converted colour back
  // and cannot take a const item.
  setFillColor(uint32_t(item.FillColor));
  setFillStyle(item.FillStyle);
  setForeColor(uint32_t(item.ForeColor));
}

void ChDC::Cls() {
  CheckInit();
  PushProperties();
  const bool hadFill = fillColorSet_;
  const uint32_t fill = fillColor_;
  setFillColor(BackColor());
  setFillStyle(0);
  // Called after both setters, so the brush in the background colour is selected by now.
  gdi::DeviceContext* dc = hdc();
  const gdi::Rect area{minX_, maxY_, maxX_, minY_};
  // brush_ is empty when no brush was ever made here; the context's own brush then already
  // matched.
  if (!dc->FillRect(area, brush_ ? *brush_ : dc->GetBrush())) Notify("Error in Cls", forms::vbOKOnly);
  PopProperties();
  if (hadFill) setFillColor(uint32_t(fill));
  else fillColorSet_ = false;
}

uint32_t ChDC::SysColorToRGB(uint32_t& color) const {
  // The low 24 bits are the index: 0x80000005 asks for system colour 5.
  if (color & 0x80000000u) color = gdi::GetSysColor(int32_t(color & 0x00FFFFFFu));
  return color;
}

uint32_t ChDC::ForeColor() const {
  CheckInit();
  return foreColorSet_ ? foreColor_ : dc_->GetPen().color;
}

void ChDC::setForeColor(uint32_t& color) {
  CheckInit();
  const uint32_t rgb = SysColorToRGB(color);
  // Compared before foreColor_ changes, with the colour in effect, so assigning the same colour
  // again does not renew the pen.
  if (rgb != ForeColor()) penDirty_ = true;
  foreColor_ = rgb;
  foreColorSet_ = true;
}

uint32_t ChDC::BackColor() const {
  CheckInit();
  return dc_->GetBkColor();
}

void ChDC::setBackColor(uint32_t& color) {
  CheckInit();
  if (dc_->SetBkColor(SysColorToRGB(color)) == gdi::kInvalidColor)
    Raise(automation::errCantPerform, "", "Could not set BackColor");
}

uint32_t ChDC::FillColor() const {
  CheckInit();
  return fillColorSet_ ? fillColor_ : dc_->GetBrush().color;
}

void ChDC::setFillColor(uint32_t& color) {
  CheckInit();
  const uint32_t rgb = SysColorToRGB(color);
  if (rgb != FillColor()) brushDirty_ = true;
  fillColor_ = rgb;
  fillColorSet_ = true;
}

int32_t ChDC::FillStyle() {
  CheckInit();
  if (!fillStyleSet_) {
    const gdi::Brush& brush = dc_->GetBrush();
    if (brush.style == gdi::BS_NULL) fillCode_ = 7;
    else if (brush.style == gdi::BS_HATCHED && brush.hatch >= 0 && brush.hatch <= 5) fillCode_ = brush.hatch;
    else fillCode_ = 6;
    // The first read fixes the style; a brush selected into the context elsewhere is not followed
    // afterwards.
    fillStyleSet_ = true;
  }
  return kStyleOfCode[size_t(fillCode_)];
}

void ChDC::setFillStyle(int32_t style) {
  CheckInit();
  const bool valid = style >= 0 && style <= 7;
  if (!valid || style != FillStyle()) brushDirty_ = true;
  if (valid) fillCode_ = kCodeOfStyle[size_t(style)];
  fillStyleSet_ = true;
}

int32_t ChDC::DrawMode() const {
  CheckInit();
  return dc_->GetROP2();
}

void ChDC::setDrawMode(int32_t mode) {
  CheckInit();
  // Takes effect at once, without a dirty mark, as the raster operation belongs to the context and
  // not to a pen or brush.
  if (dc_->SetROP2(mode) == 0) Notify("DrawMode Let Failed", forms::vbOKOnly);
}

int32_t ChDC::DrawStyle() const {
  CheckInit();
  return drawStyleSet_ ? drawStyle_ : dc_->GetPen().style;
}

void ChDC::setDrawStyle(int32_t style) {
  CheckInit();
  // An inside-frame pen keeps a wide outline within the shape's bounds, where a solid pen would
  // straddle them.
  const int32_t kept = style == gdi::PS_SOLID ? int32_t(gdi::PS_INSIDEFRAME) : style;
  if (kept != DrawStyle()) penDirty_ = true;
  drawStyle_ = kept;
  drawStyleSet_ = true;
}

int32_t ChDC::DrawWidth() const {
  CheckInit();
  return drawWidthSet_ ? drawWidth_ : dc_->GetPen().width;
}

void ChDC::setDrawWidth(int32_t width) {
  CheckInit();
  if (width != DrawWidth()) penDirty_ = true;
  drawWidth_ = width;
  drawWidthSet_ = true;
}

uint32_t ChDC::TextColor() { return hdc()->GetTextColor(); }

void ChDC::setTextColor(uint32_t color) {
  CheckInit();
  const uint32_t previous = dc_->SetTextColor(color);
  // Only the first change records the former colour; a later one would record a colour set here,
  // and the release would put that back.
  if (!textColorSet_ && previous != gdi::kInvalidColor) {
    previousTextColor_ = previous;
    textColorSet_ = true;
  }
}

std::shared_ptr<forms::Font> ChDC::Font() {
  CheckInit();
  // Until a font is assigned, each call builds a new object, so altering it does not reach the
  // context unless it is passed to setFont.
  if (fontSet_) return fontObject_;
  const gdi::Font& f = dc_->GetFont();
  forms::FontSpec font;
  font.name = f.name;
  // A height of -16 at 96 dots per inch gives 16 * 72 / 96 = 12 points.
  font.size =
      f.height != 0 ? float(std::fabs(double(f.height) * 72.0 / dc_->GetDeviceCaps(gdi::LOGPIXELSY))) : float(f.size);
  font.bold = f.bold;
  font.italic = f.italic;
  font.underline = f.underline;
  font.strikethrough = f.strikethrough;
  fontObject_ = std::make_shared<forms::Font>(font);
  return fontObject_;
}

void ChDC::setFont(std::shared_ptr<forms::Font> font) {
  CheckInit();
  fontObject_ = std::move(font);
  fontSet_ = true;
  // Marked without a comparison, so assigning the same object again after altering it renews the
  // font.
  fontDirty_ = true;
}

gdi::DeviceContext* ChDC::hdc() {
  CheckInit();
  if (brushDirty_) SelectBrush();
  if (fontDirty_) SelectFont();
  if (penDirty_) SelectPen();
  return dc_;
}

// In device pixels also without a window: the clip box in logical units
// would size markers in world units, and a context wrapped again would get
// its viewport from its own mapping.
const gdi::DeviceContext* ChDC::SizedContext() const { return hwnd_ > 0 && windowDC_ ? windowDC_ : dc_; }

int32_t ChDC::Width() const {
  const gdi::DeviceContext* dc = SizedContext();
  return dc ? dc->GetClientRect().Width() : 0;
}

int32_t ChDC::Height() const {
  const gdi::DeviceContext* dc = SizedContext();
  return dc ? dc->GetClientRect().Height() : 0;
}

void ChDC::SelectPen() {
  penDirty_ = false;
  // Parts not assigned are read from the context's current pen, so setting only the width keeps
  // colour and style.
  const gdi::Pen pen{DrawStyle(), DrawWidth(), ForeColor()};
  pen_ = pen;
  // The context keeps the first pen it had, for the release.
  if (!previousPen_) previousPen_ = dc_->SelectPen(pen);
  else if (!(dc_->GetPen() == pen)) dc_->SelectPen(pen);
}

void ChDC::SelectBrush() {
  brushDirty_ = false;
  gdi::Brush brush;
  switch (FillStyle()) {
    case 0:
      brush = gdi::Brush::Solid(FillColor());
      dc_->SetBkMode(gdi::OPAQUE);
      stockBrush_ = false;
      break;
    case 1:
      brush = gdi::Brush::Hollow();
      dc_->SetBkMode(gdi::TRANSPARENT);
      stockBrush_ = true;
      break;
    default:
      // Only styles 2 to 7 get here, whose codes are the hatches 0 to 5.
      brush = gdi::Brush::Hatched(fillCode_, FillColor());
      dc_->SetBkMode(gdi::TRANSPARENT);
      stockBrush_ = false;
      break;
  }
  brush_ = brush;
  if (!previousBrush_) previousBrush_ = dc_->SelectBrush(brush);
  else if (!(dc_->GetBrush() == brush)) dc_->SelectBrush(brush);
}

void ChDC::SelectFont() {
  fontDirty_ = false;
  gdi::Font font;
  if (fontObject_) {
    const double size = fontObject_->Size();
    font.name = "Times New Roman";
    // A negative height asks for character height, not cell height. 12 points at 96 dots per inch
    // give -16 at factor 1 and -80 at factor 5.
    font.height = ToLong(-(dc_->GetDeviceCaps(gdi::LOGPIXELSY) * size * scaleFactor_) / 72.0);
    font.size = size;
    font.bold = fontObject_->Bold();
    font.italic = fontObject_->Italic();
    font.underline = fontObject_->Underline();
    font.strikethrough = fontObject_->Strikethrough();
  }
  if (previousFont_) {
    // The context's own font goes back first, so previousFont_ holds that one and not a font made
    // here. After a null assignment it simply stays selected.
    dc_->SelectFont(*previousFont_);
    previousFont_.reset();
  }
  font_.reset();
  if (fontSet_ && fontObject_) {
    font_ = font;
    previousFont_ = dc_->SelectFont(font);
  }
}

void ChDC::ReleaseObjects() {
  // It draws on windowDC_, which is handed back below, so it has to go first.
  second_.reset();
  std::string errors;
  // The context may have gone with its window before this wrapper.
  if (initialised_ && dc_ && gdi::DeviceContext::Alive(dc_)) {
    if (previousPen_) dc_->SelectPen(*previousPen_);
    if (previousBrush_) dc_->SelectBrush(*previousBrush_);
    if (previousFont_) dc_->SelectFont(*previousFont_);
    if (textColorSet_ && previousTextColor_) dc_->SetTextColor(*previousTextColor_);
    // Comes after the objects are selected back, and brings back the mapping and modes saved by
    // InitDC. A failure is only noted, so that the clearing below still runs.
    if (!dc_->RestoreDC(savedState_)) errors += "\r\nError restoring Device Context!!";
  }
  if (windowDC_) gdi::ReleaseDC(windowDCOf_, windowDC_);
  windowDC_ = nullptr;
  windowDCOf_ = 0;
  pen_.reset(), previousPen_.reset();
  brush_.reset(), previousBrush_.reset();
  font_.reset(), previousFont_.reset();
  previousTextColor_.reset();
  dc_ = nullptr;
  hwnd_ = 0;
  savedState_ = 0;
  penDirty_ = brushDirty_ = fontDirty_ = false;
  // With these marks cleared, the getters read from the next context instead of returning old
  // assignments.
  foreColorSet_ = fillStyleSet_ = textColorSet_ = fillColorSet_ = false;
  fontSet_ = drawStyleSet_ = drawWidthSet_ = false;
  initialised_ = false;
  if (!errors.empty())
    Notify("The following error(s) have occurred:\r\n" + errors, forms::vbOKOnly | forms::vbExclamation, "Error");
}

}  // namespace plotboard
