/*
 * Keeps the drawing state and turns logical calls into device-pixel calls on the Paint hooks. A
 * figure's points are mapped with LPtoDP and cut down with Limit before a hook gets them;
 * measuring goes the other way, from device pixels back to logical lengths. Text is laid out in
 * the device font through a per-context cache, and lastLayout_ points at the result until the next
 * text is laid out. Block transfers map the two ends with their own contexts' mappings, while
 * TransferPixels scales and combines raw pixels. A process-wide set guarded by liveMutex records
 * which contexts exist.
 */
#include "gdi/DeviceContext.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <unordered_set>
#include <utility>

#include "gdi/WindowDC.h"

namespace gdi {
namespace {

// v * num / den rounded to the nearest, halves away from zero, kept in range.
// std::round without the call: below 2^52 the whole part and the fraction
// are exact.
double RoundAway(double x) {
  // Written as a negated "less than" so that NaN also takes this path; the cast to int64_t below
  // needs a finite value that fits.
  if (!(std::fabs(x) < 4503599627370496.0)) return std::round(x);
  const double t = double(int64_t(x));
  const double f = x - t;
  return f >= 0.5 ? t + 1 : f <= -0.5 ? t - 1 : t;
}

// Working in double avoids integer overflow of the product. Halves go outwards: 5 * 1 / 2 gives 3
// and -5 * 1 / 2 gives -3. The callers pass extents as den, which SetExtent keeps from being zero.
int32_t MulDiv(int64_t v, int64_t num, int64_t den) {
  const double r = RoundAway(double(v) * double(num) / double(den));
  return int32_t(
      std::clamp(r, double(std::numeric_limits<int32_t>::min()), double(std::numeric_limits<int32_t>::max())));
}

int32_t Clamp32(int64_t v) {
  return int32_t(
      std::clamp(v, int64_t(std::numeric_limits<int32_t>::min()), int64_t(std::numeric_limits<int32_t>::max())));
}

// Saturates instead of wrapping: 2147483647 + 1 stays 2147483647.
int32_t Add(int32_t a, int32_t b) { return Clamp32(int64_t(a) + b); }

// Drawing keeps device coordinates within 27 bits, so that sizes and
// widened bounds of figures stay in range.
constexpr int32_t kDeviceLimit = (1 << 27) - 1;

// Two limited coordinates differ by less than 2^28, so a width or height taken from them fits in
// 32 bits.
Point Limit(Point p) {
  return {std::clamp(p.x, -kDeviceLimit, kDeviceLimit), std::clamp(p.y, -kDeviceLimit, kDeviceLimit)};
}

// Bits 16 to 23 of a raster operation are its truth table, where entries two bits apart differ
// only in the source bit. If all such pairs agree, the source does not matter. For SRCCOPY the
// byte is 0xCC, and 0x33 ^ 0xCC leaves bits under the mask; for PATCOPY it is 0xF0, and 0x3C ^
// 0xF0 = 0xCC leaves none.
bool UsesSource(uint32_t rop) { return (((rop >> 2) ^ rop) & 0x00330000u) != 0; }

}  // namespace

namespace {
std::mutex liveMutex;
// Built on first use, so a context may be created during static initialisation. Callers must hold
// liveMutex.
std::unordered_set<const DeviceContext*>& LiveContexts() {
  static std::unordered_set<const DeviceContext*> live;
  return live;
}
}  // namespace

DeviceContext::DeviceContext(const TextMetrics& metrics) : metrics_(metrics) {
  std::lock_guard lock(liveMutex);
  LiveContexts().insert(this);
}

DeviceContext::~DeviceContext() {
  {
    // The inner block releases the lock before UnregisterWindowDC is called, so that call never
    // runs with liveMutex held.
    std::lock_guard lock(liveMutex);
    LiveContexts().erase(this);
  }
  if (window_ != 0) UnregisterWindowDC(window_, this);
}

// Only compares the address and never follows it, so a pointer to a destroyed context may be
// passed. Null gives false, as it is never entered.
bool DeviceContext::Alive(const DeviceContext* dc) {
  std::lock_guard lock(liveMutex);
  return LiveContexts().count(dc) != 0;
}

Rect DeviceContext::GetClientRect() const {
  // bitmap_ is set whenever memory_ is: MakeMemory supplies one and SelectBitmap refuses null.
  if (memory_) return {0, 0, bitmap_->Width(), bitmap_->Height()};
  const Size size = DeviceSize();
  return {0, 0, size.cx, size.cy};
}

bool DeviceContext::GetClipBox(Rect& box) const {
  const Rect client = GetClientRect();
  const Point a = DPtoLP(Point{client.left, client.top});
  const Point b = DPtoLP(Point{client.right, client.bottom});
  // Extents of opposite sign flip an axis, which would leave the mapped corners in the wrong
  // order.
  box = Rect{a.x, a.y, b.x, b.y}.Normalized();
  return true;
}

int32_t DeviceContext::GetDeviceCaps(int32_t index) const {
  switch (index) {
    case HORZRES: return GetClientRect().Width();
    case VERTRES: return GetClientRect().Height();
    case LOGPIXELSX:
    case LOGPIXELSY: return DotsPerInch();
    default: return 0;
  }
}

int32_t DeviceContext::SaveDC() {
  // Copies the whole DcState, including the mapping and the current position. The selected bitmap
  // is not part of it and is unaffected by saving and restoring.
  saved_.push_back(state_);
  return int32_t(saved_.size());
}

bool DeviceContext::RestoreDC(int32_t saved) {
  const int64_t count = int64_t(saved_.size());
  // With three saved states, -1 gives 3 - 1 + 1 = 3, the latest, and -3 gives 1. Zero stays 0 and
  // is refused below.
  const int64_t level = saved < 0 ? count + saved + 1 : saved;
  if (level < 1 || level > count) return false;
  state_ = saved_[size_t(level - 1)];
  // Drops the restored level and those above it, so a level can be restored once. The copy above
  // has to come first.
  saved_.resize(size_t(level - 1));
  return true;
}

Pen DeviceContext::SelectPen(const Pen& pen) { return std::exchange(state_.pen, pen); }
Brush DeviceContext::SelectBrush(const Brush& brush) { return std::exchange(state_.brush, brush); }
Font DeviceContext::SelectFont(const Font& font) { return std::exchange(state_.font, font); }

Color DeviceContext::SetTextColor(Color color) {
  return IsRgb(color) ? std::exchange(state_.textColor, color) : kInvalidColor;
}

Color DeviceContext::SetBkColor(Color color) {
  return IsRgb(color) ? std::exchange(state_.bkColor, color) : kInvalidColor;
}

int32_t DeviceContext::SetBkMode(int32_t mode) {
  return mode == TRANSPARENT || mode == OPAQUE ? std::exchange(state_.bkMode, mode) : 0;
}

int32_t DeviceContext::SetROP2(int32_t rop2) {
  return rop2 >= R2_BLACK && rop2 <= R2_WHITE ? std::exchange(state_.rop2, rop2) : 0;
}

uint32_t DeviceContext::SetTextAlign(uint32_t align) {
  // Accepts bits 0 to 4 and bit 8; a value with any other bit changes nothing.
  return (align & ~0x11Fu) == 0 ? std::exchange(state_.textAlign, align) : kGdiError;
}

int32_t DeviceContext::SetMapMode(int32_t mode) {
  if (mode != MM_TEXT && mode != MM_ANISOTROPIC) return 0;
  // Text mode forgets the extents, so a later switch to MM_ANISOTROPIC starts at a scale of one.
  // Setting MM_ANISOTROPIC again keeps the extents in force.
  if (mode == MM_TEXT) state_.windowExt = state_.viewportExt = Size{1, 1};
  return std::exchange(state_.mapMode, mode);
}

bool DeviceContext::SetWindowOrgEx(int32_t x, int32_t y, Point* previous) {
  if (previous) *previous = state_.windowOrg;
  state_.windowOrg = {x, y};
  return true;
}

bool DeviceContext::SetViewportOrgEx(int32_t x, int32_t y, Point* previous) {
  if (previous) *previous = state_.viewportOrg;
  state_.viewportOrg = {x, y};
  return true;
}

bool DeviceContext::SetExtent(Size& extent, int32_t cx, int32_t cy, Size* previous) {
  // Reported before the checks, so the caller gets the extent in force even when the new one is
  // ignored or refused.
  if (previous) *previous = Extents() ? extent : Size{1, 1};
  if (!Extents()) return true;  // ignored in text mode
  // Both extents serve as divisors, the window's in LPtoDP and the viewport's in DPtoLP, so
  // neither may become zero. Negative ones are allowed and mirror the axis.
  if (cx == 0 || cy == 0) return false;
  extent = {cx, cy};
  return true;
}

bool DeviceContext::SetWindowExtEx(int32_t cx, int32_t cy, Size* previous) {
  return SetExtent(state_.windowExt, cx, cy, previous);
}

bool DeviceContext::SetViewportExtEx(int32_t cx, int32_t cy, Size* previous) {
  return SetExtent(state_.viewportExt, cx, cy, previous);
}

Size DeviceContext::GetWindowExtEx() const { return Extents() ? state_.windowExt : Size{1, 1}; }
Size DeviceContext::GetViewportExtEx() const { return Extents() ? state_.viewportExt : Size{1, 1}; }

// With window origin 10, window extent 100, viewport extent 50 and viewport origin 5, x = 35 maps
// to 25 * 50 / 100 = 12.5, rounded to 13, plus 5 = 18.
Point DeviceContext::LPtoDP(Point p) const {
  if (Extents()) {
    // The usual case, without the range checks that results under 2^30
    // do not need: the same rounding as MulDiv's, then Add's sum.
    const double x =
        double(int64_t(p.x) - state_.windowOrg.x) * double(state_.viewportExt.cx) / double(state_.windowExt.cx);
    const double y =
        double(int64_t(p.y) - state_.windowOrg.y) * double(state_.viewportExt.cy) / double(state_.windowExt.cy);
    constexpr double kSmall = 1073741824.0;
    // Both axes must be small; if either is not, the point is computed again below with MulDiv's
    // clamping.
    if (std::fabs(x) < kSmall && std::fabs(y) < kSmall)
      return {Clamp32(int64_t(RoundAway(x)) + state_.viewportOrg.x),
              Clamp32(int64_t(RoundAway(y)) + state_.viewportOrg.y)};
  }
  const Size w = GetWindowExtEx(), v = GetViewportExtEx();
  return {Add(MulDiv(int64_t(p.x) - state_.windowOrg.x, v.cx, w.cx), state_.viewportOrg.x),
          Add(MulDiv(int64_t(p.y) - state_.windowOrg.y, v.cy, w.cy), state_.viewportOrg.y)};
}

// The inverse of LPtoDP with the extents swapped, but rounding means a point need not come back:
// in the example there, 18 gives 13 * 100 / 50 + 10 = 36, not 35.
Point DeviceContext::DPtoLP(Point p) const {
  const Size w = GetWindowExtEx(), v = GetViewportExtEx();
  return {Add(MulDiv(int64_t(p.x) - state_.viewportOrg.x, w.cx, v.cx), state_.windowOrg.x),
          Add(MulDiv(int64_t(p.y) - state_.viewportOrg.y, w.cy, v.cy), state_.windowOrg.y)};
}

bool DeviceContext::LPtoDP(Point* points, size_t count) const {
  for (size_t i = 0; i < count; ++i) points[i] = LPtoDP(points[i]);
  return true;
}

bool DeviceContext::DPtoLP(Point* points, size_t count) const {
  for (size_t i = 0; i < count; ++i) points[i] = DPtoLP(points[i]);
  return true;
}

// Converts a length, not a position: origins play no part, and absolute extents keep it positive
// on a mirrored axis. Widening before std::abs matters because the lowest int32_t has no positive
// counterpart.
int32_t DeviceContext::ToLogicalX(int32_t pixels) const {
  const Size w = GetWindowExtEx(), v = GetViewportExtEx();
  return MulDiv(pixels, std::abs(int64_t(w.cx)), std::abs(int64_t(v.cx)));
}

int32_t DeviceContext::ToLogicalY(int32_t pixels) const {
  const Size w = GetWindowExtEx(), v = GetViewportExtEx();
  return MulDiv(pixels, std::abs(int64_t(w.cy)), std::abs(int64_t(v.cy)));
}

// Uses the horizontal scale alone. The result is at least 1, so a zero or negative width still
// draws a one-pixel line.
int32_t DeviceContext::DevicePenWidth() const {
  const int32_t width = state_.pen.width;
  if (width <= 0) return 1;
  const Size w = GetWindowExtEx(), v = GetViewportExtEx();
  // Under one and a half pixels the width rounds to 1 at most: a pen drawn
  // zoomed out, without the division.
  const int64_t vx = std::abs(int64_t(v.cx)), wx = std::abs(int64_t(w.cx));
  // Tests width * vx / wx < 1.5 without dividing: width 3 at a scale of 1/4 gives 6 < 12. The
  // bound on width keeps 2 * width, an int32_t product, from overflowing.
  if (width < 65536 && 2 * width * vx < 3 * wx) return 1;
  return std::max(1, MulDiv(width, std::abs(int64_t(v.cx)), std::abs(int64_t(w.cx))));
}

Font DeviceContext::DeviceFont() const {
  Font font = state_.font;
  if (font.height != 0) {
    const Size w = GetWindowExtEx(), v = GetViewportExtEx();
    // Scales by the vertical extents and drops the sign, so a height of -12 at a scale of 3/2
    // becomes 18. A zero height is passed on unscaled.
    font.height = std::max(1, MulDiv(std::abs(int64_t(font.height)), std::abs(int64_t(v.cy)), std::abs(int64_t(w.cy))));
  }
  return font;
}

bool DeviceContext::MoveToEx(int32_t x, int32_t y, Point* previous) {
  if (previous) *previous = state_.currentPosition;
  state_.currentPosition = {x, y};
  return true;
}

bool DeviceContext::GetCurrentPositionEx(Point& position) const {
  position = state_.currentPosition;
  return true;
}

bool DeviceContext::LineTo(int32_t x, int32_t y) {
  // The position is kept in logical units and mapped here, so a change of mapping since MoveToEx
  // also moves the start of the line.
  PaintLine(Limit(LPtoDP(state_.currentPosition)), Limit(LPtoDP(Point{x, y})));
  state_.currentPosition = {x, y};
  return true;
}

bool DeviceContext::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  // Corners may come in any order, or be swapped by a mirrored axis; Normalized puts them right
  // for the hook.
  const Point a = Limit(LPtoDP(Point{left, top})), b = Limit(LPtoDP(Point{right, bottom}));
  PaintRectangle(Rect{a.x, a.y, b.x, b.y}.Normalized());
  return true;
}

bool DeviceContext::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  const Point a = Limit(LPtoDP(Point{left, top})), b = Limit(LPtoDP(Point{right, bottom}));
  PaintEllipse(Rect{a.x, a.y, b.x, b.y}.Normalized());
  return true;
}

bool DeviceContext::Polygon(const Point* points, int32_t count) {
  if (!points || count < 2) return false;
  // polygon_ is a member so that its storage is reused from one polygon to the next.
  polygon_.clear();
  for (int32_t i = 0; i < count; ++i) polygon_.push_back(Limit(LPtoDP(points[i])));
  PaintPolygon(polygon_);
  return true;
}

bool DeviceContext::FillRect(const Rect& rect, const Brush& brush) {
  const Point a = Limit(LPtoDP(Point{rect.left, rect.top})), b = Limit(LPtoDP(Point{rect.right, rect.bottom}));
  PaintFill(Rect{a.x, a.y, b.x, b.y}.Normalized(), brush);
  return true;
}

bool DeviceContext::GetTextExtentPoint32(std::string_view text, Size& size) const {
  // A maxExtent of -1 with no outputs selects the width-only path.
  return GetTextExtentExPoint(text, -1, nullptr, nullptr, size);
}

bool DeviceContext::GetTextExtentExPoint(std::string_view text, int32_t maxExtent, int32_t* fit,
                                         std::vector<int32_t>* extents, Size& size) const {
  const Font font = DeviceFont();
  if (!fit && !extents) {
    // The width alone: the metrics measure no character positions for it.
    size = {text.empty() ? 0 : ToLogicalX(metrics_.Width(font, text)), ToLogicalY(metrics_.Height(font))};
    return true;
  }
  std::vector<int32_t> widths = metrics_.Extents(font, text);
  // Extents are running totals, converted one by one from device pixels; the last is the full
  // width.
  for (int32_t& w : widths) w = ToLogicalX(w);
  // upper_bound counts the extents not above the limit: with 7, 14, 21 and a limit of 14, fit is
  // 2. A negative limit leaves *fit unwritten.
  if (fit && maxExtent >= 0) {
    *fit = int32_t(std::upper_bound(widths.begin(), widths.end(), maxExtent) - widths.begin());
  }
  size = {widths.empty() ? 0 : widths.back(), ToLogicalY(metrics_.Height(font))};
  // Moves the vector away, so fit and size have to be taken from it first.
  if (extents) *extents = std::move(widths);
  return true;
}

int32_t DeviceContext::DrawTextEx(std::string_view text, Rect& rect, uint32_t format, DrawTextParams* params) {
  const Point a = Limit(LPtoDP(Point{rect.left, rect.top})), b = Limit(LPtoDP(Point{rect.right, rect.bottom}));
  Rect box = Rect{a.x, a.y, b.x, b.y}.Normalized();
  const Font font = DeviceFont();
  int32_t tabLength = kDefaultTabLength;
  if (params) {
    const int32_t average = metrics_.AverageCharWidth(font);
    if ((format & DT_TABSTOP) && params->iTabLength > 0) tabLength = params->iTabLength;
    // Margins count average character widths of the device font. The product is formed in 64 bits,
    // then clamped and limited, so large margins cannot wrap. The zero y is only a filler for
    // Limit.
    box.left = Limit(Point{Clamp32(box.left + int64_t(params->iLeftMargin) * average), 0}).x;
    box.right = Limit(Point{Clamp32(box.right - int64_t(params->iRightMargin) * average), 0}).x;
  }
  std::optional<Point> origin;
  if (state_.textAlign & TA_UPDATECP) origin = Limit(LPtoDP(state_.currentPosition));
  Layout(font, text, box, format, tabLength, origin);
  // Refers to the cache or to ownLayout_, so it holds only until the next call of Layout.
  const TextLayout& layout = *lastLayout_;
  if (params) params->uiLengthDrawn = layout.processed;
  if (format & DT_CALCRECT) {
    const Point p = DPtoLP(Point{layout.bounds.left, layout.bounds.top});
    const Point q = DPtoLP(Point{layout.bounds.right, layout.bounds.bottom});
    // The corners are not normalised: on a mirrored axis rect can have right below left or bottom
    // below top.
    rect = {p.x, p.y, q.x, q.y};
  } else {
    PaintText(layout);
    // Only x advances; y stays as it was, even for several lines.
    if (origin && !layout.lines.empty()) state_.currentPosition.x = DPtoLP(Point{layout.endX, origin->y}).x;
  }
  return ToLogicalY(layout.height);
}

namespace {

void Shift(Point& p, int32_t dx, int32_t dy) {
  p.x += dx;
  p.y += dy;
}

void Shift(Rect& r, int32_t dx, int32_t dy) {
  r.left += dx;
  r.right += dx;
  r.top += dy;
  r.bottom += dy;
}

// Layouts kept per context before the cache starts again.
constexpr size_t kLayoutLimit = 1 << 14;

}  // namespace

// Leaves its result in lastLayout_. An entry is found by text, then must match in format, tab
// length and box size; the box's position may differ.
void DeviceContext::Layout(const Font& font, std::string_view text, const Rect& box, uint32_t format, int32_t tabLength,
                           std::optional<Point> origin) {
  // A layout starting at the current position depends on more than the box.
  if (origin) {
    ownLayout_ = LayoutText(metrics_, font, text, box, format, tabLength, origin);
    lastLayout_ = &ownLayout_;
    return;
  }
  // Starts afresh on first use, on a change of font or at the limit. The index holds positions in
  // layouts_, so both are cleared together, and lastLayout_ is first turned away from entries
  // about to vanish.
  if (!layoutFont_ || !(*layoutFont_ == font) || layouts_.size() >= kLayoutLimit) {
    lastLayout_ = &ownLayout_;
    layouts_.clear();
    layoutIndex_.clear();
    nextLayout_ = 0;
    layoutFont_ = font;
  }
  size_t at = nextLayout_;
  // Trying the expected entry first saves the hash lookup. When A, B and C are redrawn, A is
  // looked up because nextLayout_ is 3, past the end; B and C then match directly.
  if (at >= layouts_.size() || layouts_[at].text != text) {
    auto found = layoutIndex_.find(text);
    if (found != layoutIndex_.end()) {
      at = found->second;
    } else {
      at = layouts_.size();
      // May reallocate layouts_ and invalidate lastLayout_, which is set again below before
      // anything reads it.
      layouts_.emplace_back().text = std::string(text);
      layoutIndex_.emplace(std::string(text), at);
    }
  }
  nextLayout_ = at + 1;
  std::array<LaidOut, 2>& laidOut = layouts_[at].laidOut;
  auto fits = [&](const LaidOut& l) {
    // An entry without lines counts as unfilled, so a text that yields no lines is laid out every
    // time.
    return !l.layout.lines.empty() && l.format == format && l.tabLength == tabLength && l.box.Width() == box.Width() &&
           l.box.Height() == box.Height();
  };
  if (!fits(laidOut[0])) {
    // Brings the older layout to the front. If it fits, it is used; if not, it is the one
    // overwritten, and the layout drawn last survives in the second slot.
    std::swap(laidOut[0], laidOut[1]);
    if (!fits(laidOut[0])) {
      laidOut[0].format = format;
      laidOut[0].tabLength = tabLength;
      laidOut[0].box = box;
      laidOut[0].layout = LayoutText(metrics_, font, text, box, format, tabLength);
    }
  }
  LaidOut& cached = laidOut[0];
  lastLayout_ = &cached.layout;
  // Everything a layout places is relative to the box's top left corner:
  // the cached one moves to the new box.
  const int32_t dx = box.left - cached.box.left, dy = box.top - cached.box.top;
  if (dx == 0 && dy == 0) return;
  // Records the new place so that the next shift is measured from here. A box moving from left 10
  // to 25 shifts the layout by 15.
  cached.box = box;
  TextLayout& moved = cached.layout;
  for (TextLine& line : moved.lines) Shift(line.origin, dx, dy);
  Shift(moved.bounds, dx, dy);
  Shift(moved.clip, dx, dy);
  moved.endX += dx;
}

int32_t DeviceContext::DrawText(std::string_view text, Rect& rect, uint32_t format) {
  if ((format & DT_TABSTOP) == 0) return DrawTextEx(text, rect, format);
  DrawTextParams params;
  params.iTabLength = int32_t((format >> 8) & 0xFF);
  // The tab length is taken out of the format because DrawTextEx would read those bits as flags: a
  // length of 4 sets 0x400, the value of DT_CALCRECT. A length of 0 leaves the default in force.
  return DrawTextEx(text, rect, format & ~0xFF00u, &params);
}

void DeviceContext::MakeMemory() {
  memory_ = true;
  bitmap_ = std::make_shared<Bitmap>(1, 1);
}

std::shared_ptr<Bitmap> DeviceContext::CreateCompatibleBitmap(int32_t width, int32_t height) const {
  return std::make_shared<Bitmap>(width, height);
}

std::shared_ptr<Bitmap> DeviceContext::SelectBitmap(std::shared_ptr<Bitmap> bitmap) {
  // Refusing null keeps a memory context with a bitmap at all times.
  if (!memory_ || !bitmap) return nullptr;
  return std::exchange(bitmap_, std::move(bitmap));
}

bool DeviceContext::BitBlt(int32_t x, int32_t y, int32_t width, int32_t height, const DeviceContext* source, int32_t sx,
                           int32_t sy, uint32_t rop) {
  return Transfer(x, y, width, height, source, sx, sy, width, height, rop, true);
}

bool DeviceContext::StretchBlt(int32_t x, int32_t y, int32_t width, int32_t height, const DeviceContext* source,
                               int32_t sx, int32_t sy, int32_t sourceWidth, int32_t sourceHeight, uint32_t rop) {
  return Transfer(x, y, width, height, source, sx, sy, sourceWidth, sourceHeight, rop, false);
}

bool DeviceContext::Transfer(int32_t x, int32_t y, int32_t width, int32_t height, const DeviceContext* source,
                             int32_t sx, int32_t sy, int32_t sourceWidth, int32_t sourceHeight, uint32_t rop,
                             bool upright) {
  // An operation that ignores the source drops it here, so its mapping is not consulted and null
  // is accepted.
  if (!UsesSource(rop)) source = nullptr;
  else if (!source) return false;
  // Maps the far corner instead of scaling the size, so neighbours share an edge: at a scale of
  // 1/2, 0 to 3 becomes 0 to 2 and 3 to 6 becomes 2 to 3.
  const Point a = Limit(LPtoDP(Point{x, y})), b = Limit(LPtoDP(Point{Add(x, width), Add(y, height)}));
  Rect to{a.x, a.y, b.x, b.y};
  Rect from;
  if (source) {
    const Point c = Limit(source->LPtoDP(Point{sx, sy}));
    const Point d = Limit(source->LPtoDP(Point{Add(sx, sourceWidth), Add(sy, sourceHeight)}));
    from = {c.x, c.y, d.x, d.y};
  }
  if (upright) {
    to = to.Normalized();
    from = from.Normalized();
  }
  return PaintBlt(to, source, from, rop);
}

bool DeviceContext::PatBlt(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t rop) {
  if (UsesSource(rop)) return false;
  const Point a = Limit(LPtoDP(Point{x, y})), b = Limit(LPtoDP(Point{Add(x, width), Add(y, height)}));
  return PaintBlt(Rect{a.x, a.y, b.x, b.y}, nullptr, Rect{}, rop);
}

void TransferPixels(uint32_t* dest, int32_t destWidth, int32_t destHeight, int32_t destStride, const Rect& destRect,
                    const PixelView* source, const Rect& sourceRect, uint32_t rop, uint32_t pattern) {
  const Rect d = destRect.Normalized();
  const Rect s = sourceRect.Normalized();
  const int64_t dw = d.Width(), dh = d.Height(), sw = s.Width(), sh = s.Height();
  if (dw <= 0 || dh <= 0 || (source && (sw <= 0 || sh <= 0))) return;
  // Only a difference in direction mirrors; two rectangles that both run backwards cancel out.
  const bool mirrorX = (destRect.right < destRect.left) != (sourceRect.right < sourceRect.left);
  const bool mirrorY = (destRect.bottom < destRect.top) != (sourceRect.bottom < sourceRect.top);
  // The destination is clipped before the loops, but the scaling below still uses the full
  // rectangle, so clipping does not shift the picture.
  const int32_t x0 = std::max(d.left, 0), x1 = std::min(d.right, destWidth);
  const int32_t y0 = std::max(d.top, 0), y1 = std::min(d.bottom, destHeight);
  for (int32_t py = y0; py < y1; ++py) {
    int64_t fy = py - d.top;
    if (mirrorY) fy = dh - 1 - fy;
    // Samples at the pixel's centre: shrinking 4 rows to 2 reads rows 1 and 3, and stretching 2 to
    // 4 reads 0, 0, 1, 1. The products need 64 bits.
    const int64_t sy = s.top + (2 * fy + 1) * sh / (2 * dh);
    uint32_t* row = dest + int64_t(py) * destStride;
    for (int32_t px = x0; px < x1; ++px) {
      uint32_t src = 0;
      if (source) {
        int64_t fx = px - d.left;
        if (mirrorX) fx = dw - 1 - fx;
        const int64_t sx = s.left + (2 * fx + 1) * sw / (2 * dw);
        // Where the source has no pixel, the destination keeps its own.
        if (sx < 0 || sy < 0 || sx >= source->width || sy >= source->height) continue;
        src = source->data[sy * source->stride + sx];
      }
      // The raster operation may change the top byte, so it is set back to 0xFF as the stored
      // format requires.
      row[px] = 0xFF000000u | ApplyRop3(rop, pattern, src, row[px]);
    }
  }
}

}  // namespace gdi
