/*
 * Implements the surface that derived controls draw on and the path by which host input reaches
 * their UserControl_ handlers. Input calls are dropped while the control is disabled, and mouse
 * positions are converted to the scale mode before a handler sees them. The paint target is made
 * on first demand; drawing attributes and a Cls that came earlier wait in fields and are applied
 * when the target is installed. The user scale is tied to the client area in pixels, which leaves
 * out the border, so scaling, text measuring and the target's size depend on the same two client
 * sizes. Mouse capture is one pointer per thread.
 */
#include "forms/UserControl.h"

#include "forms/Form.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "automation/Error.h"
#include "forms/Form.h"
#include "forms/Members.h"
#include "forms/TextMetrics.h"
#include "gdi/WindowDC.h"

namespace forms {

using automation::Args;
using automation::Variant;

namespace {
constexpr int32_t kBorderPixels = 2;
// The control that holds the mouse capture.
thread_local UserControl* captured = nullptr;

// Setters call this before they store anything, so a rejected value leaves both the field and the
// device context as they were.
void RaiseIfNot(bool ok) {
  if (!ok) automation::Raise(automation::errInvalidProperty);
}
}  // namespace

UserControl::UserControl(std::string className) : Control(std::move(className)) {}

UserControl::~UserControl() {
  // The capture is a raw pointer; left in place, the next SetCapture would call Changed on a
  // destroyed control.
  if (captured == this) captured = nullptr;
  // The context belongs to target_, which is destroyed only after this body, so the window's
  // registration is removed while the context still exists.
  if (target_) gdi::UnregisterWindowDC(hWnd(), target_->DC());
}

void UserControl::InitNew() {
  UserControl_Initialize();
  UserControl_InitProperties();
}

void UserControl::Load(PropertyBag& bag) {
  UserControl_Initialize();
  UserControl_ReadProperties(bag);
  // Cleared last, because a read handler may call PropertyChanged and loading must not count as a
  // change.
  dirty_ = false;
}

void UserControl::Save(PropertyBag& bag) {
  UserControl_WriteProperties(bag);
  dirty_ = false;
}

void UserControl::PropertyChanged(const std::string& name) {
  // Set before the event, so a listener already sees IsDirty as true, and one that saves at once
  // leaves the control unmodified.
  dirty_ = true;
  PropertyChangedNotify(name);
}

// The user scale converts through pixels: its width (height) spans the client area.
float UserControl::ScaleX(float width, int16_t fromScale, int16_t toScale) const {
  if (toScale < 0) toScale = scaleMode_;
  // Equal units return before the checks below, so user to user works even with an empty client
  // area.
  if (fromScale == toScale) return width;
  const double pixels = ClientWidthPixels();
  double v = width;
  if (fromScale == vbUser) {
    // The stored width can be 0 when the user scale was entered while the client area had no
    // width.
    if (scaleWidth_ == 0) automation::Raise(automation::errInvalidCall);
    // With ScaleWidth 100 on 200 pixels, 50 user units become 50 * 200 / 100 = 100 pixels. From
    // here on the value counts as pixels.
    v = v * pixels / scaleWidth_, fromScale = vbPixels;
  }
  if (toScale != vbUser) return float(ScaleValue(v, fromScale, toScale, true));
  // Only a conversion into user units divides by the client width, so only that one fails when it
  // is 0.
  if (pixels == 0) automation::Raise(automation::errInvalidCall);
  return float(ScaleValue(v, fromScale, vbPixels, true) * scaleWidth_ / pixels);
}
// Works as ScaleX does, along the height. The sign of the user scale is kept: with ScaleHeight
// -100 on 200 pixels, 10 units become -20 pixels.
float UserControl::ScaleY(float height, int16_t fromScale, int16_t toScale) const {
  if (toScale < 0) toScale = scaleMode_;
  if (fromScale == toScale) return height;
  const double pixels = ClientHeightPixels();
  double v = height;
  if (fromScale == vbUser) {
    if (scaleHeight_ == 0) automation::Raise(automation::errInvalidCall);
    v = v * pixels / scaleHeight_, fromScale = vbPixels;
  }
  if (toScale != vbUser) return float(ScaleValue(v, fromScale, toScale, false));
  if (pixels == 0) automation::Raise(automation::errInvalidCall);
  return float(ScaleValue(v, fromScale, vbPixels, false) * scaleHeight_ / pixels);
}

void UserControl::setScaleMode(int16_t mode) {
  if (mode < vbUser || mode > vbHimetric || mode == vbCharacters) automation::Raise(automation::errInvalidProperty);
  // Entering the user scale freezes the present client size as its extent, so 300 pixels in pixel
  // mode become 300 user units and positions keep their numbers. The sizes must be read before
  // scaleMode_ changes, since ScaleWidth would otherwise return the old stored field. Setting
  // vbUser again keeps the scale.
  if (mode == vbUser && scaleMode_ != vbUser) {
    scaleLeft_ = 0, scaleTop_ = 0;
    scaleWidth_ = ScaleWidth(), scaleHeight_ = ScaleHeight();
  }
  scaleMode_ = mode;
}

float UserControl::ScaleLeft() const { return scaleMode_ == vbUser ? scaleLeft_ : 0.0f; }
float UserControl::ScaleTop() const { return scaleMode_ == vbUser ? scaleTop_ : 0.0f; }

void UserControl::setScaleLeft(float v) {
  // The mode goes first: entering the user scale resets the left edge to 0 and would overwrite a
  // value stored earlier.
  setScaleMode(vbUser);
  scaleLeft_ = v;
}
void UserControl::setScaleTop(float v) {
  setScaleMode(vbUser);
  scaleTop_ = v;
}
void UserControl::setScaleWidth(float v) {
  // Checked before the mode switch, so a rejected 0 does not leave the control in the user scale.
  RaiseIfNot(v != 0);
  setScaleMode(vbUser);
  scaleWidth_ = v;
}
void UserControl::setScaleHeight(float v) {
  RaiseIfNot(v != 0);
  setScaleMode(vbUser);
  scaleHeight_ = v;
}

// Unlike ScaleX, which converts a size, this adds the left edge: 50 pixels into a 200 pixel client
// area with ScaleLeft 10 and ScaleWidth 100 gives 10 + 25 = 35. With no client width it gives the
// left edge instead of raising, so mouse events still get through.
float UserControl::ScalePositionX(float twips) const {
  if (scaleMode_ != vbUser) return ScaleX(twips, vbTwips);
  const int32_t pixels = ClientWidthPixels();
  return pixels ? scaleLeft_ + float(double(twips) / kTwipsPerPixel * scaleWidth_ / pixels) : scaleLeft_;
}
// With ScaleTop 100 and ScaleHeight -100, a point 50 pixels down a 200 pixel client area is at 100
// - 25 = 75.
float UserControl::ScalePositionY(float twips) const {
  if (scaleMode_ != vbUser) return ScaleY(twips, vbTwips);
  const int32_t pixels = ClientHeightPixels();
  return pixels ? scaleTop_ + float(double(twips) / kTwipsPerPixel * scaleHeight_ / pixels) : scaleTop_;
}

// A border takes two pixels on both sides, so 100 pixels leave 96; a control narrower than its
// border gives 0, not a negative size.
int32_t UserControl::ClientWidthPixels() const {
  return std::max(0, Control::ClientWidthPixels() - (borderStyle_ ? 2 * kBorderPixels : 0));
}
int32_t UserControl::ClientHeightPixels() const {
  return std::max(0, Control::ClientHeightPixels() - (borderStyle_ ? 2 * kBorderPixels : 0));
}
float UserControl::ScaleWidth() const {
  // A user scale does not follow a resize: the extent stays and each unit covers more or fewer
  // pixels.
  return scaleMode_ == vbUser ? scaleWidth_ : ScaleX(float(ClientWidthPixels()), vbPixels);
}
float UserControl::ScaleHeight() const {
  return scaleMode_ == vbUser ? scaleHeight_ : ScaleY(float(ClientHeightPixels()), vbPixels);
}

float UserControl::TextWidth(std::string_view text) const {
  // Measured in pixels first; under a user scale the conversion raises an error while the client
  // area has no width.
  return ScaleX(float(MeasureLines(Font()->Spec(), text).cx), vbPixels);
}

float UserControl::TextHeight(std::string_view text) const {
  return ScaleY(float(MeasureLines(Font()->Spec(), text).cy), vbPixels);
}

PaintTarget* UserControl::Target() {
  if (!target_) setPaintTarget(CurrentPaintTargetFactory()(*this));
  return target_.get();
}

// The target's context is the window's own: GetDC on the control's handle gives it.
void UserControl::setPaintTarget(std::unique_ptr<PaintTarget> target) {
  // The old context must be unregistered before the assignment below destroys it with its target.
  if (target_) gdi::UnregisterWindowDC(hWnd(), target_->DC());
  target_ = std::move(target);
  if (!target_) return;
  gdi::RegisterWindowDC(hWnd(), target_->DC());
  syncTarget();
  if (drawingSet_) applyDrawing();
  // Comes after syncTarget, so the delayed Cls clears at the right size and in the current
  // background colour; the exchange makes it happen once.
  if (std::exchange(clearPending_, false)) target_->Clear();
}

gdi::DeviceContext* UserControl::hDC() { return Target()->DC(); }

void UserControl::syncTarget() {
  // Nothing is lost without a target, since setPaintTarget calls this again for a new one.
  if (!target_) return;
  target_->SetSize(ClientWidthPixels(), ClientHeightPixels());
  target_->SetFont(Font()->Spec());
  target_->SetColors(TranslateColor(ForeColor()), TranslateColor(BackColor()));
}

void UserControl::StateChanged() {
  syncTarget();
  // The pen carries the fore colour, so it is selected anew when that colour differs from the one
  // last applied.
  if (drawingSet_ && target_ && appliedFore_ != ForeColor()) applyDrawing();
}

void UserControl::Cls() {
  if (!target_) {
    clearPending_ = true;
    return;
  }
  target_->Clear();
}

// The pen in the fore colour, the brush of the fill and the raster operation.
void UserControl::applyDrawing() {
  // Marked before the target check, so attributes assigned without a target are applied when one
  // is installed.
  drawingSet_ = true;
  if (!target_) return;
  gdi::DeviceContext& dc = *target_->DC();
  appliedFore_ = ForeColor();
  dc.SelectPen({drawStyle_, drawWidth_, TranslateColor(ForeColor())});
  // Indexed by fill style; 2 gives the horizontal hatch. Entries 0 and 1 only fill their places,
  // because solid and hollow brushes are chosen before the lookup, and setFillStyle keeps the
  // index within 0 to 7.
  static constexpr int32_t kHatchOfStyle[8] = {0,
                                               0,
                                               gdi::HS_HORIZONTAL,
                                               gdi::HS_VERTICAL,
                                               gdi::HS_BDIAGONAL,
                                               gdi::HS_FDIAGONAL,
                                               gdi::HS_CROSS,
                                               gdi::HS_DIAGCROSS};
  const uint32_t fill = TranslateColor(fillColor_);
  dc.SelectBrush(fillStyle_ == 0   ? gdi::Brush::Solid(fill)
                 : fillStyle_ == 1 ? gdi::Brush::Hollow()
                                   : gdi::Brush::Hatched(kHatchOfStyle[fillStyle_], fill));
  dc.SetROP2(drawMode_);
}

void UserControl::setDrawMode(int16_t v) {
  RaiseIfNot(v >= gdi::R2_BLACK && v <= gdi::R2_WHITE);
  drawMode_ = v;
  applyDrawing();
}
void UserControl::setDrawStyle(int16_t v) {
  RaiseIfNot(v >= gdi::PS_SOLID && v <= gdi::PS_INSIDEFRAME);
  drawStyle_ = v;
  applyDrawing();
}
void UserControl::setDrawWidth(int16_t v) {
  RaiseIfNot(v >= 1);
  drawWidth_ = v;
  applyDrawing();
}
void UserControl::setFillColor(OleColor v) {
  TranslateColor(v);
  fillColor_ = v;
  applyDrawing();
}
void UserControl::setFillStyle(int16_t v) {
  RaiseIfNot(v >= 0 && v <= 7);
  fillStyle_ = v;
  applyDrawing();
}

// Creates the paint target if there is none yet.
std::shared_ptr<Picture> UserControl::Image() { return Target()->Snapshot(ClientWidthPixels(), ClientHeightPixels()); }

void UserControl::setMouseIcon(std::shared_ptr<Picture> icon) {
  mouseIcon_ = std::move(icon);
  Changed();
}

void UserControl::SetCapture() {
  if (captured == this) return;
  // The holder is replaced before either control is notified, so during both Changed calls
  // HasCapture already gives the new answer.
  UserControl* previous = std::exchange(captured, this);
  if (previous) previous->Changed();
  Changed();
}

void UserControl::ReleaseCapture() {
  // A control that does not hold the capture cannot take it from the one that does.
  if (captured != this) return;
  captured = nullptr;
  Changed();
}

bool UserControl::HasCapture() const { return captured == this; }

void UserControl::LockWindowUpdate(bool lock) { Assign(updatesLocked_, lock); }

void UserControl::setBorderStyle(int16_t v) {
  if (v != 0 && v != 1) automation::Raise(automation::errInvalidProperty);
  // The border takes its pixels from the client area, so the target has to be sized again.
  if (Assign(borderStyle_, v)) syncTarget();
}

void UserControl::UserPaint() {
  UserControl_Paint();
  // Tested after the handler, which may itself have created the target by asking for hDC.
  if (target_) target_->Painted();
}

void UserControl::Refresh() {
  // The handler draws first, so that the base class then shows the new content.
  UserPaint();
  Control::Refresh();
}

void UserControl::OnResize() { UserControl_Resize(); }
void UserControl::OnGotFocus() {
  UserControl_GotFocus();
  Control::OnGotFocus();
}
void UserControl::OnLostFocus() {
  UserControl_LostFocus();
  Control::OnLostFocus();
}
void UserControl::OnFontChanged() {
  syncTarget();
  Control::OnFontChanged();
}

void UserControl::UserClick() {
  if (Enabled()) UserControl_Click();
}
void UserControl::UserDblClick() {
  if (Enabled()) UserControl_DblClick();
}
void UserControl::UserMouseDown(int16_t button, int16_t shift, float x, float y) {
  if (Enabled()) UserControl_MouseDown(button, shift, ScalePositionX(x), ScalePositionY(y));
}
void UserControl::UserMouseMove(int16_t button, int16_t shift, float x, float y) {
  if (Enabled()) UserControl_MouseMove(button, shift, ScalePositionX(x), ScalePositionY(y));
}
void UserControl::UserMouseUp(int16_t button, int16_t shift, float x, float y) {
  if (Enabled()) UserControl_MouseUp(button, shift, ScalePositionX(x), ScalePositionY(y));
}
// A form that previews keys hears them before the control's own handler.
int16_t UserControl::UserKeyDown(int16_t keyCode, int16_t shift) {
  // 0 tells the caller that the key is used up.
  if (!Enabled()) return 0;
  if (Form* f = Parent(); f && f->KeyPreview()) f->KeyDown(keyCode, shift);
  // The form's handler may have set the code to 0, and then the control's handler is skipped. The
  // handler takes the code by reference, so the caller gets back what both left of it.
  if (keyCode) UserControl_KeyDown(keyCode, shift);
  return keyCode;
}
int16_t UserControl::UserKeyUp(int16_t keyCode, int16_t shift) {
  if (!Enabled()) return 0;
  if (Form* f = Parent(); f && f->KeyPreview()) f->KeyUp(keyCode, shift);
  if (keyCode) UserControl_KeyUp(keyCode, shift);
  return keyCode;
}
int16_t UserControl::UserKeyPress(int16_t keyAscii) {
  if (!Enabled()) return 0;
  if (Form* f = Parent(); f && f->KeyPreview()) f->KeyPress(keyAscii);
  if (keyAscii) UserControl_KeyPress(keyAscii);
  return keyAscii;
}

// A loaded element of a control array reads what element 0 would save.
void UserControl::CopySettingsFrom(const Control& other) {
  Control::CopySettingsFrom(other);
  // The write handler is not const, hence the cast; a source that is not a UserControl makes the
  // reference cast throw std::bad_cast.
  auto& src = const_cast<UserControl&>(dynamic_cast<const UserControl&>(other));
  borderStyle_ = src.borderStyle_;
  scaleMode_ = src.scaleMode_;
  scaleLeft_ = src.scaleLeft_, scaleTop_ = src.scaleTop_;
  scaleWidth_ = src.scaleWidth_, scaleHeight_ = src.scaleHeight_;
  PropertyBag bag;
  // A write handler may mark the source as changed; its flag is put back so that copying does not
  // alter it.
  bool dirty = src.dirty_;
  src.UserControl_WriteProperties(bag);
  src.dirty_ = dirty;
  // Runs Initialize and ReadProperties on this control after the border and scale are copied, so
  // the handlers already see those.
  Load(bag);
}

const automation::MemberTable& UserControl::Members() const {
  static const automation::MemberTable table = forms::Members<UserControl>().inherit(Control::Members()).build();
  return table;
}

}  // namespace forms
