#include "forms/UserControl.h"

#include <algorithm>
#include <cmath>

#include "automation/Error.h"
#include "forms/Members.h"
#include "forms/TextMetrics.h"

namespace forms {

using automation::Args;
using automation::Variant;

namespace {
constexpr int32_t kBorderPixels = 2;
}  // namespace

UserControl::UserControl(std::string className) : Control(std::move(className)) {}
UserControl::~UserControl() = default;

void UserControl::InitNew() {
  UserControl_Initialize();
  UserControl_InitProperties();
}

void UserControl::Load(PropertyBag& bag) {
  UserControl_Initialize();
  UserControl_ReadProperties(bag);
  dirty_ = false;
}

void UserControl::Save(PropertyBag& bag) {
  UserControl_WriteProperties(bag);
  dirty_ = false;
}

void UserControl::PropertyChanged(const std::string& name) {
  dirty_ = true;
  PropertyChangedNotify(name);
}

float UserControl::ScaleX(float width, int16_t fromScale, int16_t toScale) const {
  if (toScale < 0) toScale = scaleMode_;
  return float(ScaleValue(width, fromScale, toScale, true));
}
float UserControl::ScaleY(float height, int16_t fromScale, int16_t toScale) const {
  if (toScale < 0) toScale = scaleMode_;
  return float(ScaleValue(height, fromScale, toScale, false));
}

void UserControl::setScaleMode(int16_t mode) {
  if (mode < vbTwips || mode > vbHimetric || mode == vbCharacters) automation::Raise(automation::errInvalidProperty);
  scaleMode_ = mode;
}

int32_t UserControl::ClientWidthPixels() const {
  return std::max(0, Control::ClientWidthPixels() - (borderStyle_ ? 2 * kBorderPixels : 0));
}
int32_t UserControl::ClientHeightPixels() const {
  return std::max(0, Control::ClientHeightPixels() - (borderStyle_ ? 2 * kBorderPixels : 0));
}
float UserControl::ScaleWidth() const { return ScaleX(float(ClientWidthPixels()), vbPixels); }
float UserControl::ScaleHeight() const { return ScaleY(float(ClientHeightPixels()), vbPixels); }

float UserControl::TextWidth(std::string_view text) const {
  return ScaleX(float(MeasureLines(Font()->Spec(), text).cx), vbPixels);
}

float UserControl::TextHeight(std::string_view text) const {
  return ScaleY(float(MeasureLines(Font()->Spec(), text).cy), vbPixels);
}

PaintTarget* UserControl::Target() {
  if (!target_) {
    target_ = CurrentPaintTargetFactory()(*this);
    syncTarget();
  }
  return target_.get();
}

void UserControl::setPaintTarget(std::unique_ptr<PaintTarget> target) {
  target_ = std::move(target);
  syncTarget();
}

gdi::DeviceContext* UserControl::hDC() { return Target()->DC(); }

void UserControl::syncTarget() {
  if (!target_) return;
  target_->SetSize(ClientWidthPixels(), ClientHeightPixels());
  target_->SetFont(Font()->Spec());
  target_->SetColors(TranslateColor(ForeColor()), TranslateColor(BackColor()));
}

void UserControl::StateChanged() { syncTarget(); }

void UserControl::Cls() { Target()->Clear(); }

void UserControl::setBorderStyle(int16_t v) {
  if (v != 0 && v != 1) automation::Raise(automation::errInvalidProperty);
  if (Assign(borderStyle_, v)) syncTarget();
}

void UserControl::UserPaint() {
  UserControl_Paint();
  if (target_) target_->Painted();
}

void UserControl::Refresh() {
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
  if (Enabled()) UserControl_MouseDown(button, shift, x, y);
}
void UserControl::UserMouseMove(int16_t button, int16_t shift, float x, float y) {
  if (Enabled()) UserControl_MouseMove(button, shift, x, y);
}
void UserControl::UserMouseUp(int16_t button, int16_t shift, float x, float y) {
  if (Enabled()) UserControl_MouseUp(button, shift, x, y);
}
int16_t UserControl::UserKeyDown(int16_t keyCode, int16_t shift) {
  if (!Enabled()) return 0;
  UserControl_KeyDown(keyCode, shift);
  return keyCode;
}
int16_t UserControl::UserKeyUp(int16_t keyCode, int16_t shift) {
  if (!Enabled()) return 0;
  UserControl_KeyUp(keyCode, shift);
  return keyCode;
}
int16_t UserControl::UserKeyPress(int16_t keyAscii) {
  if (!Enabled()) return 0;
  UserControl_KeyPress(keyAscii);
  return keyAscii;
}

// A loaded element of a control array reads what element 0 would save.
void UserControl::CopySettingsFrom(const Control& other) {
  Control::CopySettingsFrom(other);
  auto& src = const_cast<UserControl&>(dynamic_cast<const UserControl&>(other));
  borderStyle_ = src.borderStyle_;
  scaleMode_ = src.scaleMode_;
  PropertyBag bag;
  bool dirty = src.dirty_;
  src.UserControl_WriteProperties(bag);
  src.dirty_ = dirty;
  Load(bag);
}

const automation::MemberTable& UserControl::Members() const {
  static const automation::MemberTable table = forms::Members<UserControl>().inherit(Control::Members()).build();
  return table;
}

}  // namespace forms
