/*
 * Holds what the controls share: the container tree, window handles, geometry, focus, tab order,
 * user input and the automation members. Containers own their children through shared_ptr, while
 * the link back to the container is a plain pointer that Adopt, RemoveChild and the destructor
 * keep in step. State changes reach the optional view through Changed(), and every use of the view
 * is guarded because a control may have none. Handles and focus are kept per thread, so a control
 * is found and focused only on the thread that created it.
 */
#include "forms/Control.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/ControlView.h"
#include "forms/Form.h"
#include "forms/Members.h"
#include "forms/UserControl.h"

namespace forms {

using automation::Args;
using automation::Variant;

namespace {
thread_local int32_t lastHandle = 0x100;
// A raw pointer, so the map is not destroyed at thread exit and a control that dies that late can
// still erase its entry.
thread_local std::unordered_map<int32_t, Control*>* handles = nullptr;
thread_local Control* focused = nullptr;

std::unordered_map<int32_t, Control*>& Handles() {
  if (!handles) handles = new std::unordered_map<int32_t, Control*>();
  return *handles;
}
}  // namespace

// Gives null for an unknown handle, for that of a destroyed control and for one that belongs to
// another thread.
Control* FindControl(int32_t hWnd) {
  auto& h = Handles();
  auto it = h.find(hWnd);
  return it == h.end() ? nullptr : it->second;
}

Control* FocusedControl() { return focused; }

// The counter is raised before use, so the first handle of a thread is 0x104 and the next 0x108.
// Each control gets a font object of its own.
Control::Control(std::string className)
    : className_(std::move(className)), hWnd_(lastHandle += 4), font_(std::make_shared<forms::Font>()) {
  Handles()[hWnd_] = this;
  connectFont();
}

Control::~Control() {
  if (view_) view_->Detach();
  // Someone else's shared_ptr may keep a child alive after this control, so its back pointer must
  // not dangle.
  for (auto& c : children_) c->container_ = nullptr;
  if (focused == this) focused = nullptr;
  // When a form is being destroyed it no longer casts to Form here, so Parent() does not return
  // the dying form itself.
  if (Form* f = Parent(); f && f->activeControl_ == this) f->activeControl_ = nullptr;
  // The handler captures this, and the font may outlive the control.
  font_->Changed.disconnect(fontConnection_);
  Handles().erase(hWnd_);
}

void Control::connectFont() {
  fontConnection_ = font_->Changed.connect([this] { OnFontChanged(); });
}

void Control::OnFontChanged() { Changed(); }

// The search starts at the control itself, so a form is its own Parent(). Gives null when no form
// is up the chain.
Form* Control::Parent() const {
  for (const Control* c = this; c; c = c->container_)
    if (auto f = dynamic_cast<const Form*>(c)) return const_cast<Form*>(f);
  return nullptr;
}

void Control::Adopt(std::shared_ptr<Control> child) {
  if (!child || child.get() == this) return;
  // A control has one container at a time. Adopting a child that is already here just moves it to
  // the end of the list; the child parameter keeps it alive in between.
  if (child->container_) child->container_->RemoveChild(*child);
  child->container_ = this;
  children_.push_back(child);
  if (view_) view_->ChildAdded(*child);
}

void Control::RemoveChild(Control& child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == &child; });
  if (it == children_.end()) return;
  auto keep = *it;  // the child may die only after it has left
  children_.erase(it);
  child.container_ = nullptr;
  // The view is detached and forgotten, so later changes to the removed child no longer reach it.
  if (child.view_) child.view_->Detach(), child.view_ = nullptr;
}

// Looks at direct children only and takes the first match under Text comparison; null if there is
// none.
Control* Control::FindChild(std::string_view name) const {
  for (auto& c : children_)
    if (automation::StrComp(c->Name(), name, automation::CompareMethod::Text) == 0) return c.get();
  return nullptr;
}

void Control::Changed() {
  StateChanged();
  if (view_) view_->Sync();
}

// Like Changed(), but the view gets the narrower EntriesAdded() instead of a Sync().
void Control::EntriesAdded() {
  StateChanged();
  if (view_) view_->EntriesAdded();
}

void Control::setLeft(float v) {
  if (Assign(s_.left, v)) Moved();
}
void Control::setTop(float v) {
  if (Assign(s_.top, v)) Moved();
}

// Size changes go through Move so that they get its range check, AdjustSize and OnResize().
void Control::setWidth(float v) { Move(s_.left, s_.top, v, s_.height); }
void Control::setHeight(float v) { Move(s_.left, s_.top, s_.width, v); }

// Omitted arguments keep their current values. With the control at 0, 0, Move(100) leaves top and
// size alone, so Changed() and Moved() run but OnResize() does not.
void Control::Move(float left, std::optional<float> top, std::optional<float> width, std::optional<float> height) {
  float w = width.value_or(s_.width), h = height.value_or(s_.height);
  // Tested before anything is stored, so a refused size leaves the geometry as it was.
  if (w < 0 || h < 0 || !std::isfinite(w) || !std::isfinite(h)) automation::Raise(automation::errInvalidProperty);
  // Must come before the comparisons below, which have to see the size that will be stored.
  AdjustSize(w, h);
  bool resized = w != s_.width || h != s_.height;
  bool moved = left != s_.left || top.value_or(s_.top) != s_.top;
  s_.left = left;
  s_.top = top.value_or(s_.top);
  s_.width = w;
  s_.height = h;
  // All four fields are set by now, so handlers see the final geometry, and a combined move and
  // resize gives one Changed().
  if (resized || moved) Changed();
  if (moved) Moved();
  if (resized) OnResize();
}

// Rounds to the nearest pixel, halves away from zero: a quotient of 80.5 gives 81.
int32_t Control::ClientWidthPixels() const { return int32_t(std::lround(s_.width / kTwipsPerPixel)); }
int32_t Control::ClientHeightPixels() const { return int32_t(std::lround(s_.height / kTwipsPerPixel)); }

void Control::OnResize() { Resize(); }
void Control::OnGotFocus() { GotFocus(); }
void Control::OnLostFocus() { LostFocus(); }

void Control::setVisible(bool v) {
  // Focus is dropped without OnLostFocus(), and only if this very control has it, not one of its
  // children.
  if (!v && focused == this) focused = nullptr;
  Assign(s_.visible, v);
}
void Control::setEnabled(bool v) {
  if (!v && focused == this) focused = nullptr;
  Assign(s_.enabled, v);
}
void Control::setToolTipText(std::string v) { Assign(s_.toolTipText, std::move(v)); }
void Control::setTabStop(bool v) { Assign(s_.tabStop, v); }
void Control::setTabIndex(int16_t v) {
  // Duplicates are accepted; TabOrder settles them by child order.
  if (v < 0) automation::Raise(automation::errInvalidProperty);
  Assign(s_.tabIndex, v);
}
void Control::setMousePointer(int16_t v) {
  // Accepts 0 to 15 and vbCustom.
  if (v < 0 || (v > 15 && v != vbCustom)) automation::Raise(automation::errInvalidProperty);
  Assign(s_.mousePointer, v);
}
void Control::setForeColor(OleColor v) {
  // The result is not used; the call stands before Assign so that a colour it raises an error for
  // is not stored.
  TranslateColor(v);
  Assign(s_.foreColor, v);
}
void Control::setBackColor(OleColor v) {
  TranslateColor(v);
  Assign(s_.backColor, v);
}

// Copies the settings into the control's own font object, so the connection made in connectFont
// stays valid and the two fonts remain independent.
void Control::setFont(const forms::Font& f) { font_->setSpec(f.Spec()); }

bool Control::HasFocus() const { return focused == this; }

void Control::SetFocus() {
  // Containers count too: an enabled control inside a disabled or hidden one raises the error. The
  // loop stops before the form, whose own state is not tested.
  for (const Control* c = this; c && !dynamic_cast<const Form*>(c); c = c->container_)
    if (!c->s_.visible || !c->s_.enabled) automation::Raise(automation::errInvalidCall);
  TakeFocus(true);
}

// For focus that the view already has: the view is not asked to take it again.
void Control::UserFocus() { TakeFocus(false); }

void Control::TakeFocus(bool tellView) {
  // Already focused: no focus events are repeated, but the view may be asked again.
  if (focused == this) {
    if (tellView && view_) view_->Focus();
    return;
  }
  Control* old = focused;
  // Set before the view and the handlers run, so that they see the new state, and a UserFocus()
  // coming back from the view ends in the early return above.
  focused = this;
  if (Form* f = Parent()) f->activeControl_ = this;
  if (tellView && view_) view_->Focus();
  if (old) old->OnLostFocus();
  // The OnLostFocus() handler may move the focus on. If focus goes from A to B and A's handler
  // focuses C, the inner call tells B it lost focus and C it got it; back here focused is C, so B
  // gets no late OnGotFocus().
  if (focused == this) OnGotFocus();
}

namespace {

// Searches at any depth; it and IsTabStop call each other for nested user controls.
bool HoldsTabStop(const Control& c) {
  for (const auto& child : c.Controls())
    if (IsTabStop(*child) || HoldsTabStop(*child)) return true;
  return false;
}

void AppendTabOrder(const Control& container, std::vector<Control*>& out) {
  // Sorts a copy, because the order of the children themselves is the z-order.
  std::vector<Control*> children;
  for (const auto& child : container.Controls()) children.push_back(child.get());
  // Stable, so siblings with equal TabIndex keep their child order.
  std::stable_sort(children.begin(), children.end(),
                   [](const Control* a, const Control* b) { return a->TabIndex() < b->TabIndex(); });
  // Each container is followed at once by its contents, and indexes compete only among siblings. A
  // frame with index 0 holding a box with index 5, beside a button with index 1, gives frame, box,
  // button.
  for (Control* child : children) {
    out.push_back(child);
    AppendTabOrder(*child, out);
  }
}

}  // namespace

bool IsTabStop(const Control& c) {
  if (!c.TabStop() || !c.CanGetFocus() || dynamic_cast<const Form*>(&c)) return false;
  // A user control is a stop itself only when nothing inside it is; otherwise Tab would halt
  // twice.
  return !dynamic_cast<const UserControl*>(&c) || !HoldsTabStop(c);
}

// Lists all descendants but not root, including controls that cannot take Tab; IsTabStop tells
// them apart.
std::vector<Control*> TabOrder(const Control& root) {
  std::vector<Control*> out;
  AppendTabOrder(root, out);
  return out;
}

// The last child is the front one. With children A, B, C, calling ZOrder(0) on A gives B, C, A;
// any other position puts it first, at the back.
void Control::ZOrder(int16_t position) {
  if (!container_) return;
  auto& sib = container_->children_;
  auto it = std::find_if(sib.begin(), sib.end(), [&](auto& c) { return c.get() == this; });
  if (it == sib.end()) return;
  // Holds the control while it is out of the list, which may be its only owner.
  auto self = *it;
  sib.erase(it);
  if (position == 0) sib.push_back(self);
  else sib.insert(sib.begin(), self);
  // The order belongs to the container, so it is the container that is notified.
  container_->Changed();
}

void Control::Refresh() {
  if (view_) view_->Repaint();
}

void Control::UserClick() {
  // The User... methods are the entry points for real input, and a disabled control ignores it.
  if (s_.enabled) Click();
}
void Control::UserDblClick() {
  if (s_.enabled) DblClick();
}
void Control::UserMouseDown(int16_t button, int16_t shift, float x, float y) {
  if (s_.enabled) MouseDown(button, shift, x, y);
}
void Control::UserMouseMove(int16_t button, int16_t shift, float x, float y) {
  if (s_.enabled) MouseMove(button, shift, x, y);
}
void Control::UserMouseUp(int16_t button, int16_t shift, float x, float y) {
  if (s_.enabled) MouseUp(button, shift, x, y);
}

// Keys go first to the form when it previews them, then to the control.
int16_t Control::UserKeyDown(int16_t keyCode, int16_t shift) {
  // Zero tells the caller that the key was used up.
  if (!s_.enabled) return 0;
  Form* f = Parent();
  // The test against this keeps a form that has the focus itself from getting the key twice.
  if (f && f != this && f->KeyPreview()) f->KeyDown(keyCode, shift);
  // Tested after the form's turn: if its handler has set the code to 0, the control does not see
  // the key.
  if (keyCode) KeyDown(keyCode, shift);
  return keyCode;
}
int16_t Control::UserKeyUp(int16_t keyCode, int16_t shift) {
  if (!s_.enabled) return 0;
  Form* f = Parent();
  if (f && f != this && f->KeyPreview()) f->KeyUp(keyCode, shift);
  if (keyCode) KeyUp(keyCode, shift);
  return keyCode;
}
int16_t Control::UserKeyPress(int16_t keyAscii) {
  if (!s_.enabled) return 0;
  Form* f = Parent();
  if (f && f != this && f->KeyPreview()) f->KeyPress(keyAscii);
  if (keyAscii) KeyPress(keyAscii);
  // Returns the code as the handlers left it, so the caller must go on with this value and not the
  // one it passed in.
  return keyAscii;
}

void Control::CopySettingsFrom(const Control& other) {
  // Copied past the setters, position and size included, so neither Moved() nor OnResize() runs.
  s_ = other.s_;
  // Only the spec is taken over; sharing the font object would tie the two controls together.
  font_->setSpec(other.font_->Spec());
  Changed();
}

const automation::MemberTable& Control::Members() const {
  using automation::CBool;
  using automation::CInt;
  using automation::CLng;
  using automation::CSng;
  using automation::CStr;
  // Built once, on the first call, and shared by all controls. The ids start at 0x80010100, clear
  // of the small ids that a derived table such as CommandButton's adds after inheriting this one.
  static const automation::MemberTable table =
      forms::Members<Control>()
          .prop(
              "Left", 0x80010100, [](Control& c) { return c.Left(); },
              [](Control& c, const Variant& v) { c.setLeft(CSng(v)); })
          .prop(
              "Top", 0x80010101, [](Control& c) { return c.Top(); },
              [](Control& c, const Variant& v) { c.setTop(CSng(v)); })
          .prop(
              "Width", 0x80010102, [](Control& c) { return c.Width(); },
              [](Control& c, const Variant& v) { c.setWidth(CSng(v)); })
          .prop(
              "Height", 0x80010103, [](Control& c) { return c.Height(); },
              [](Control& c, const Variant& v) { c.setHeight(CSng(v)); })
          .prop(
              "Visible", 0x80010104, [](Control& c) { return c.Visible(); },
              [](Control& c, const Variant& v) { c.setVisible(CBool(v)); })
          .prop(
              "Enabled", 0x80010105, [](Control& c) { return c.Enabled(); },
              [](Control& c, const Variant& v) { c.setEnabled(CBool(v)); })
          .prop(
              "Tag", 0x80010106, [](Control& c) { return c.Tag(); },
              [](Control& c, const Variant& v) { c.setTag(CStr(v)); })
          .prop(
              "ToolTipText", 0x80010107, [](Control& c) { return c.ToolTipText(); },
              [](Control& c, const Variant& v) { c.setToolTipText(CStr(v)); })
          .prop(
              "TabStop", 0x80010108, [](Control& c) { return c.TabStop(); },
              [](Control& c, const Variant& v) { c.setTabStop(CBool(v)); })
          .prop(
              "TabIndex", 0x80010109, [](Control& c) { return c.TabIndex(); },
              [](Control& c, const Variant& v) { c.setTabIndex(CInt(v)); })
          .prop(
              "MousePointer", 0x8001010A, [](Control& c) { return c.MousePointer(); },
              [](Control& c, const Variant& v) { c.setMousePointer(CInt(v)); })
          .prop(
              "ForeColor", 0x8001010B, [](Control& c) { return int32_t(c.ForeColor()); },
              [](Control& c, const Variant& v) { c.setForeColor(OleColor(CLng(v))); })
          .prop(
              "BackColor", 0x8001010C, [](Control& c) { return int32_t(c.BackColor()); },
              [](Control& c, const Variant& v) { c.setBackColor(OleColor(CLng(v))); })
          .readonly("Name", 0x8001010D, [](Control& c) { return c.Name(); })
          .readonly("Index", 0x8001010E, [](Control& c) { return c.Index(); })
          .readonly("hWnd", 0x8001010F, [](Control& c) { return c.hWnd(); })
          .readonly("Font", 0x80010110, [](Control& c) { return Variant(c.Font()); })
          .prop(
              "FontName", 0x80010111, [](Control& c) { return c.FontName(); },
              [](Control& c, const Variant& v) { c.setFontName(CStr(v)); })
          .prop(
              "FontSize", 0x80010112, [](Control& c) { return c.FontSize(); },
              [](Control& c, const Variant& v) { c.setFontSize(CSng(v)); })
          .prop(
              "FontBold", 0x80010113, [](Control& c) { return c.FontBold(); },
              [](Control& c, const Variant& v) { c.setFontBold(CBool(v)); })
          .prop(
              "FontItalic", 0x80010114, [](Control& c) { return c.FontItalic(); },
              [](Control& c, const Variant& v) { c.setFontItalic(CBool(v)); })
          .prop(
              "FontUnderline", 0x80010115, [](Control& c) { return c.FontUnderline(); },
              [](Control& c, const Variant& v) { c.setFontUnderline(CBool(v)); })
          .sub("Move", 0x80010116,
               [](Control& c, Args& a) {
                 auto opt = [&](size_t i) -> std::optional<float> {
                   Variant v = automation::OptArg(a, i);
                   // An empty or left-out argument means "keep": Move 100, , 500 sets left and
                   // width and leaves top and height.
                   if (v.IsEmpty() || v.IsMissing()) return std::nullopt;
                   return CSng(v);
                 };
                 c.Move(CSng(automation::Arg(a, 0)), opt(1), opt(2), opt(3));
               })
          .sub("SetFocus", 0x80010117, [](Control& c, Args&) { c.SetFocus(); })
          .sub("ZOrder", 0x80010118,
               [](Control& c, Args& a) {
                 // Without an argument the position is 0, which brings the control to the front.
                 Variant v = automation::OptArg(a, 0, Variant(int16_t(0)));
                 c.ZOrder(CInt(v));
               })
          .sub("Refresh", 0x80010119, [](Control& c, Args&) { c.Refresh(); })
          .build();
  return table;
}

}  // namespace forms
