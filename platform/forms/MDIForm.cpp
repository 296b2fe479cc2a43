#include "forms/MDIForm.h"

#include <algorithm>
#include <cmath>

#include "automation/Error.h"
#include "forms/Members.h"

namespace forms {

using automation::Args;
using automation::Variant;

namespace {

struct PixelRect {
  int32_t left, top, width, height;
};

int32_t Pixels(float twips) { return int32_t(std::lround(twips / kTwipsPerPixel)); }

// n windows cascaded in an area: each one step right of and below the one
// before, all of one size that lets the last reach the far corner (at least
// half the area); the steps start again at the corner when a window would
// leave the area.
std::vector<PixelRect> CascadeRects(size_t n, int32_t width, int32_t height) {
  const int32_t step = MDIForm::kCascadeStepPixels;
  const int32_t extra = int32_t(n > 0 ? n - 1 : 0) * step;
  const int32_t w = std::max(width / 2, width - extra), h = std::max(height / 2, height - extra);
  const int32_t fit = std::max<int32_t>(1, std::min(width - w, height - h) / step + 1);
  std::vector<PixelRect> r;
  for (size_t i = 0; i < n; ++i) {
    const int32_t k = int32_t(i) % fit;
    r.push_back({k * step, k * step, w, h});
  }
  return r;
}

// n windows tiled: in floor(sqrt(n)) columns of windows stacked one above
// the other (horizontally) or rows of windows side by side (vertically);
// the last lines take one window more when n does not divide evenly, and
// the last window of a line and the last line take what is left over.
std::vector<PixelRect> TileRects(size_t n, int32_t width, int32_t height, bool horizontal) {
  std::vector<PixelRect> r;
  if (n == 0) return r;
  const int32_t lines = std::max<int32_t>(1, int32_t(std::floor(std::sqrt(double(n)))));
  const int32_t across = horizontal ? width : height, along = horizontal ? height : width;
  const int32_t lineSize = across / lines;
  for (int32_t line = 0; line < lines; ++line) {
    int32_t count = int32_t(n) / lines + (line >= lines - int32_t(n) % lines ? 1 : 0);
    const int32_t at = line * lineSize, size = line == lines - 1 ? across - at : lineSize;
    const int32_t cell = along / count;
    for (int32_t i = 0; i < count; ++i) {
      const int32_t pos = i * cell, len = i == count - 1 ? along - pos : cell;
      r.push_back(horizontal ? PixelRect{at, pos, size, len} : PixelRect{pos, at, len, size});
    }
  }
  return r;
}

struct IconSize {
  int32_t width = MDIForm::kIconWidthPixels, height = MDIForm::kIconHeightPixels;
};
IconSize& Icons() {
  static IconSize size;
  return size;
}

void Place(Form& f, const PixelRect& r) {
  f.Move(float(r.left * kTwipsPerPixel), float(r.top * kTwipsPerPixel), float(r.width * kTwipsPerPixel),
         float(r.height * kTwipsPerPixel));
}

}  // namespace

void MDIForm::SetIconSize(int32_t widthPixels, int32_t heightPixels) {
  if (widthPixels < 1 || heightPixels < 1) automation::Raise(automation::errInvalidProperty);
  Icons() = {widthPixels, heightPixels};
}
int32_t MDIForm::IconWidthPixels() { return Icons().width; }
int32_t MDIForm::IconHeightPixels() { return Icons().height; }

MDIForm::MDIForm() = default;

MDIForm::~MDIForm() {
  for (Form* c : children_) c->mdiParent_ = nullptr;
}

void MDIForm::AddChild(Form& child) {
  if (child.mdiParent_ == this || &child == this) return;
  if (child.mdiParent_) child.mdiParent_->ChildGone(child);
  child.mdiParent_ = this;
  children_.push_back(&child);
  if (child.Visible()) ActivateChild(child);
}

void MDIForm::ActivateChild(Form& child) {
  if (child.mdiParent_ != this || !child.Visible()) return;
  recency_.erase(std::remove(recency_.begin(), recency_.end(), &child), recency_.end());
  recency_.insert(recency_.begin(), &child);
  if (active_ == &child) return;
  setActive(&child);
}

void MDIForm::setActive(Form* child) {
  Form* before = active_;
  active_ = child;
  // The maximised window hands its maximised state to the one that comes
  // in front, as the windows of an MDI frame do.
  if (before && child && before->WindowState() == vbMaximized && child->WindowState() != vbMaximized) {
    child->setWindowState(vbMaximized);
    before->setWindowState(vbNormal);
  }
  if (before) before->Deactivate();
  if (child) child->Form_Activate();
  Changed();
  ActiveFormChanged();
}

void MDIForm::ChildHidden(Form& child) {
  const bool wasActive = active_ == &child;
  recency_.erase(std::remove(recency_.begin(), recency_.end(), &child), recency_.end());
  if (wasActive) setActive(recency_.empty() ? nullptr : recency_.front());
}

void MDIForm::ChildGone(Form& child) {
  if (active_ == &child) active_ = nullptr;  // an ending form hears nothing more
  ChildHidden(child);
  if (!active_ && !recency_.empty()) setActive(recency_.front());
  children_.erase(std::remove(children_.begin(), children_.end(), &child), children_.end());
  child.mdiParent_ = nullptr;
}

void MDIForm::ChildStateChanged(Form& child) {
  if (child.WindowState() == vbMinimized && !child.HasIconPosition()) placeIcon(child);
}

float MDIForm::MDIClientWidth() const { return std::max(0.0f, ScaleWidth() - edges_[0] - edges_[2]); }
float MDIForm::MDIClientHeight() const { return std::max(0.0f, ScaleHeight() - edges_[1] - edges_[3]); }

void MDIForm::setBarEdges(float left, float top, float right, float bottom) {
  const bool same = edges_[0] == left && edges_[1] == top && edges_[2] == right && edges_[3] == bottom;
  edges_[0] = left, edges_[1] = top, edges_[2] = right, edges_[3] = bottom;
  Changed();
  if (!same) resizeMaximised();
}

void MDIForm::OnResize() {
  Form::OnResize();
  resizeMaximised();
}

void MDIForm::resizeMaximised() {
  const auto children = children_;  // a resize handler may add or end children
  for (Form* child : children)
    if (child->Loaded() && child->WindowState() == vbMaximized) child->OnResize();
}

// A newly minimised child takes the first icon place that no other
// minimised child holds.
void MDIForm::placeIcon(Form& child) {
  const int32_t w = IconWidthPixels(), h = IconHeightPixels();
  const int32_t perRow = std::max<int32_t>(1, Pixels(MDIClientWidth()) / w);
  const int32_t bottom = Pixels(MDIClientHeight());
  for (int32_t slot = 0;; ++slot) {
    const float left = float((slot % perRow) * w * kTwipsPerPixel);
    const float top = float((bottom - (slot / perRow + 1) * h) * kTwipsPerPixel);
    const bool taken = std::any_of(children_.begin(), children_.end(), [&](Form* c) {
      return c != &child && c->WindowState() == vbMinimized && c->IconLeft() == left && c->IconTop() == top;
    });
    if (!taken) return child.setIconPosition(left, top);
  }
}

void MDIForm::Arrange(int16_t arrangement) {
  if (arrangement < vbCascade || arrangement > vbArrangeIcons) automation::Raise(automation::errInvalidCall);
  const int32_t width = Pixels(MDIClientWidth()), height = Pixels(MDIClientHeight());
  if (arrangement == vbArrangeIcons) {
    const int32_t w = IconWidthPixels(), h = IconHeightPixels();
    const int32_t perRow = std::max<int32_t>(1, width / w);
    int32_t slot = 0;
    for (Form* c : children_) {
      if (!c->Visible() || c->WindowState() != vbMinimized) continue;
      c->setIconPosition(float((slot % perRow) * w * kTwipsPerPixel),
                         float((height - (slot / perRow + 1) * h) * kTwipsPerPixel));
      ++slot;
    }
    return;
  }
  std::vector<Form*> windows;
  for (Form* c : recency_)
    if (c->WindowState() != vbMinimized) windows.push_back(c);
  for (Form* c : windows) c->setWindowState(vbNormal);
  if (arrangement == vbCascade) {
    std::reverse(windows.begin(), windows.end());  // the active one last, in front
    auto rects = CascadeRects(windows.size(), width, height);
    for (size_t i = 0; i < windows.size(); ++i) Place(*windows[i], rects[i]);
    return;
  }
  auto rects = TileRects(windows.size(), width, height, arrangement == vbTileHorizontal);
  for (size_t i = 0; i < windows.size(); ++i) Place(*windows[i], rects[i]);
}

const automation::MemberTable& MDIForm::Members() const {
  using automation::CInt;
  static const automation::MemberTable table =
      forms::Members<MDIForm>()
          .inherit(Form::Members())
          .readonly("ActiveForm", 20,
                    [](MDIForm& f) {
                      Form* a = f.ActiveForm();
                      auto shared = a ? a->weak_from_this().lock() : nullptr;
                      return shared ? Variant(shared) : Variant(nullptr);
                    })
          .sub("Arrange", 21, [](MDIForm& f, Args& a) { f.Arrange(CInt(automation::Arg(a, 0))); })
          .build();
  return table;
}

}  // namespace forms
