/*
 * Holds a drawing of linked entities together with its view, and turns requests on either into
 * changes of state followed by a redraw. Entities live in entities_ and are indexed in quadtree_,
 * which hit tests and redraws read, so an added, moved or removed entity must be changed in both.
 * The selected and highlighted collections mirror flags kept on the entities, and MarkEntity and
 * ClearMark change the two together. View changes store four edges, and Refresh clamps them,
 * derives the scale and paints grid, links, entities and markers through painter_. Segments,
 * vertices and extents are derived from the entities and built again when needed.
 */
#include "drawing/PlotboardControl.h"
#include "drawing/Prefetch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "drawing/LinkDrawing.h"
#include "drawing/PlotboardSurface.h"
#include "resources/Bitmaps.h"

namespace plotboard {

using automation::CBool;
using automation::CInt;
using automation::CLng;
using automation::Raise;
using automation::Variant;

namespace {

// Defaults shared by a new instance and the design-time bag.
constexpr int32_t kDefaultMin = -100, kDefaultMax = 600;
constexpr int16_t kDefaultStep = 10, kDefaultSnapAngle = 15;
constexpr int32_t kBlue = 0xFF0000, kGreen = 0x00FF00, kWhite = 0xFFFFFF, kRed = 0x0000FF;
constexpr int32_t kMagenta = 0xFF00FF, kYellow = 0x00FFFF;
constexpr int32_t kSystemButtonFace = int32_t(0x8000000F), kSystemButtonText = int32_t(0x80000012);
// "Property is read-only" (the platform's text for the number).
constexpr int32_t kErrReadOnlyProperty = 383;
// The start values of the extents, beyond any point a drawing can hold.
constexpr int32_t kExtentsStart = 2147483499;

// In 64 bits, because the distance between two valid edges may not fit 32: from -2147483648 to
// 2147483647 it is 4294967295.
int64_t Span(int32_t lo, int32_t hi) { return int64_t(hi) - lo; }

// How many entities ahead a redraw fetches.
constexpr size_t kPrefetchAhead = 4;

// a / b for the real divisions of the control: 11 for a zero divisor.
double Divide(double a, double b) {
  if (b == 0) Raise(automation::errDivisionByZero);
  return a / b;
}

// The nearest multiple of step, halves upwards: floor((v + step / 2) / step) x step.
int32_t SnapToStep(int32_t v, int16_t step) { return ToLong(std::floor((double(v) + step / 2.0) / step) * step); }

// In these modes a press moves or turns entities, so SelectEntity refuses to mark and
// UnmarkEntities leaves the selection as it is.
bool IsMoveMode(int32_t mode) { return mode == emRotateAll || mode == emMoveAll || mode == emMoveEntity; }

// One of the nine cursor pictures, as the resources hold it. Without a
// picture decoder (no window system) it is a blank one of the same size.
std::shared_ptr<forms::Picture> CursorPicture(int index) {
  constexpr int kSide = 32;
  auto picture = forms::DecodePicture(resources::LoadResPicture("PlotboardCursor" + std::to_string(index)));
  return picture ? picture : std::make_shared<forms::Picture>(kSide, kSide);
}

// The key of an edge for the shared-segment lookup: the two ends in order.
struct EdgeKey {
  int32_t x1, y1, x2, y2;
  bool operator==(const EdgeKey&) const = default;
};
struct EdgeHash {
  size_t operator()(const EdgeKey& k) const {
    // Each coordinate passes through uint32_t first. A negative y widened directly would fill the
    // upper half with ones and wipe out x.
    uint64_t a = (uint64_t(uint32_t(k.x1)) << 32) | uint32_t(k.y1);
    uint64_t b = (uint64_t(uint32_t(k.x2)) << 32) | uint32_t(k.y2);
    return std::hash<uint64_t>()(a * 0x9E3779B97F4A7C15ull ^ b);
  }
};
EdgeKey KeyOfEdge(const CPt& a, const CPt& b) {
  // The end with the smaller x comes first, then the one with the smaller y, so both directions of
  // an edge share a key: (5,0)-(0,0) and (0,0)-(5,0) both give {0, 0, 5, 0}. Neighbouring entities
  // may run along their common edge in opposite directions.
  bool ordered = a.x() < b.x() || (a.x() == b.x() && a.y() <= b.y());
  return ordered ? EdgeKey{a.x(), a.y(), b.x(), b.y()} : EdgeKey{b.x(), b.y(), a.x(), a.y()};
}
struct PosHash {
  size_t operator()(const PointL& p) const {
    return std::hash<uint64_t>()((uint64_t(uint32_t(p.x)) << 32) | uint32_t(p.y));
  }
};

struct ViewBox {
  int32_t minX, minY, maxX, maxY;
};

// MaxY for square world units over the x range.
int32_t SquaredMaxY(const ViewBox& v, float aspect) {
  // With x from -100 to 600, minY -100 and an aspect of 2, the height is 700 / 2 = 350 and the
  // result 250. An aspect of 0 raises division by zero.
  return ToLong(v.minY + Divide(double(SubL(v.maxX, v.minX)), aspect));
}

// Centres v on p keeping its size; stops at the first overflow.
bool CenterOn(ViewBox& v, PointL p) {
  try {
    // The halves are whole numbers, so a width of 701 comes back as 700. The edges are assigned
    // one after the other, and after an overflow those already assigned keep their new values.
    int32_t hw = SubL(v.maxX, v.minX) / 2, hh = SubL(v.maxY, v.minY) / 2;
    v.minX = SubL(p.x, hw);
    v.maxX = AddL(p.x, hw);
    v.minY = SubL(p.y, hh);
    v.maxY = AddL(p.y, hh);
    return true;
  } catch (const automation::Error&) {
    return false;
  }
}

}  // namespace

// Creates every collection the other methods dereference without a test. The owner references stay
// empty here, because weak_from_this gives nothing until a shared pointer holds the control;
// AttachOwners fills them in later.
Plotboard::Plotboard() : forms::UserControl("Plotboard") {
  currentEntity_ = std::make_shared<CDrwEntity>();
  entities_ = std::make_shared<CDrwEntities>();
  // Lets the collection drop an entity's owner as the entity is removed. Cls and Terminate set it
  // again on the collections they put in place of this one.
  entities_->setReleasesOwnerOnRemove(true);
  vertices_ = std::make_shared<CVertices>();
  segments_ = std::make_shared<CSegs>();
  selected_ = std::make_shared<CDrwEntities>();
  hilighted_ = std::make_shared<CDrwEntities>();
  quadtree_ = std::make_unique<CQuadTree>();
  fixedStretchedRect_.assign(1, 0);
  for (size_t i = 0; i < images_.size(); ++i) images_[i] = CursorPicture(int(i));
  // Both members name one object: drawing goes through the painter interface, while DrawOnDC and
  // DrawThumbnail use surface_ to redirect it to another device context.
  surface_ = std::make_shared<PlotboardSurface>(*this);
  painter_ = surface_;
}

Plotboard::~Plotboard() {
  // Linked entities hold each other.
  if (entities_)
    for (const auto& n : *entities_) n.item->ReleaseLinks();
}

// Runs its body once. Methods that need an owner call it first, since the constructor could not do
// this, and after the first success it returns at once. Collections made later get their owner
// where they are made.
void Plotboard::AttachOwners() {
  if (attached_) return;
  auto me = weak_from_this().lock();
  if (!me) return;  // not held by a shared pointer (yet)
  vertices_->PlotboardParent().set(me);
  segments_->PlotboardParent().set(me);
  currentEntity_->PlotboardParent().set(me);
  attached_ = true;
}

// ---------------------------------------------------------------- properties

#define PB_NOTIFY_SETTER(Name, field, Type) \
  void Plotboard::set##Name(Type v) {       \
    field = v;                              \
    PropertyChanged(#Name);                 \
  }
// These setters store the value and announce it without a range check. View edges are brought
// within the world limits later, by ClampView at the start of Refresh.
PB_NOTIFY_SETTER(MinX, minX_, int32_t)
PB_NOTIFY_SETTER(MinY, minY_, int32_t)
PB_NOTIFY_SETTER(MaxX, maxX_, int32_t)
PB_NOTIFY_SETTER(MaxY, maxY_, int32_t)
PB_NOTIFY_SETTER(SnapToGrid, snapToGrid_, bool)
PB_NOTIFY_SETTER(SnapX, snapX_, int16_t)
PB_NOTIFY_SETTER(SnapY, snapY_, int16_t)
PB_NOTIFY_SETTER(GridDraw, gridDraw_, bool)
PB_NOTIFY_SETTER(GridX, gridX_, int16_t)
PB_NOTIFY_SETTER(GridY, gridY_, int16_t)
PB_NOTIFY_SETTER(ColorFill, colorFill_, int32_t)
PB_NOTIFY_SETTER(ColorFillFixed, colorFillFixed_, int32_t)
PB_NOTIFY_SETTER(ColorOutline, colorOutline_, int32_t)
PB_NOTIFY_SETTER(ColorGrid, colorGrid_, int32_t)
PB_NOTIFY_SETTER(ColorAxis, colorAxis_, int32_t)
PB_NOTIFY_SETTER(ColorHighlightSegment, colorHighlightSegment_, int32_t)
PB_NOTIFY_SETTER(ColorHighlightFill, colorHighlightFill_, int32_t)
PB_NOTIFY_SETTER(ProportionResize, proportionResize_, bool)
PB_NOTIFY_SETTER(FixedRectWidth, fixedRectWidth_, int32_t)
PB_NOTIFY_SETTER(FixedRectHeight, fixedRectHeight_, int32_t)
PB_NOTIFY_SETTER(Vertices, vertices_, CVerticesPtr)
PB_NOTIFY_SETTER(Segments, segments_, CSegsPtr)
#undef PB_NOTIFY_SETTER

void Plotboard::setFillColor(int32_t v) {
  forms::UserControl::setFillColor(forms::OleColor(v));
  PropertyChanged("FillColor");
}
void Plotboard::setDrawStyle(int16_t v) {
  forms::UserControl::setDrawStyle(v);
  PropertyChanged("DrawStyle");
}
void Plotboard::setDrawMode(int16_t v) {
  forms::UserControl::setDrawMode(v);
  PropertyChanged("DrawMode");
}
void Plotboard::setScaleModeValue(int16_t v) {
  setScaleMode(v);
  PropertyChanged("ScaleMode");
}

void Plotboard::setAdditionalSnap(int32_t v) {
  additionalSnap_ = v;
  PropertyChanged("AdditionalSnap");
  // SnapPoint searches vertices_ in vertex mode, so the collection is built as soon as a snap mode
  // is chosen instead of at the first snap.
  if (v != asNone) BuildVertices();
}

void Plotboard::setFirstPointEntered(bool v) {
  firstPointEntered_ = v;
  if (v) dragFirstMove_ = true, stillCanvasDrawn_ = false;
  // A host that turns a held press into an entity drag (select, then move):
  // the drag is measured from the press, as a press in move mode is.
  if (v && mouseDown_ && editMode_ == emMoveEntity) lastX_ = pressX_, lastY_ = pressY_;
}

int32_t Plotboard::FixedStretchedRect(int16_t index) {
  if (index < 0) Raise(automation::errSubscript);
  // Reading past the end grows the array with zeros, so an index from 0 up is valid. The setter
  // relies on this.
  if (size_t(index) >= fixedStretchedRect_.size()) fixedStretchedRect_.resize(size_t(index) + 1, 0);
  return fixedStretchedRect_[size_t(index)];
}

void Plotboard::setFixedStretchedRect(int16_t index, int32_t value) {
  // Called for its check and its growth: a negative index raises here, and afterwards the element
  // exists for the store below.
  FixedStretchedRect(index);
  fixedStretchedRect_[size_t(index)] = value;
}

void Plotboard::setMousePointer(int16_t v) {
  if (v >= 16 && v <= 98) {
    // Delete and Panning have fixed pictures; other values count from 20, so a plain 22 would take
    // picture 2. An index outside the array raises before the pointer, the icon or mousePointer_
    // has changed.
    int index = v == Delete ? 7 : v == Panning ? 6 : v - 20;
    if (index < 0 || index >= int(images_.size())) Raise(automation::errControlArray);
    forms::Control::setMousePointer(forms::vbCustom);
    setMouseIcon(images_[size_t(index)]);
  } else {
    forms::Control::setMousePointer(v);
  }
  mousePointer_ = v;
  PropertyChanged("MousePointer");
}

void Plotboard::setMouseIcon(std::shared_ptr<forms::Picture> v) {
  forms::UserControl::setMouseIcon(std::move(v));
  PropertyChanged("MouseIcon");
}

void Plotboard::setBackColor(forms::OleColor v) {
  forms::Control::setBackColor(v);
  PropertyChanged("BackColor");
}
void Plotboard::setForeColor(forms::OleColor v) {
  forms::Control::setForeColor(v);
  PropertyChanged("ForeColor");
}
void Plotboard::setEnabled(bool v) {
  forms::Control::setEnabled(v);
  PropertyChanged("Enabled");
}
void Plotboard::setBorderStyle(int16_t v) {
  forms::UserControl::setBorderStyle(v);
  PropertyChanged("BorderStyle");
}

void Plotboard::setEntities(CDrwEntitiesPtr v) {
  // Outside user mode the collection may not be replaced, and the attempt raises the read-only
  // error before anything changes.
  if (!UserMode()) Raise(kErrReadOnlyProperty);
  entities_ = std::move(v);
  PropertyChanged("Entities");
}

// ---------------------------------------------------------------- lifecycle

void Plotboard::UserControl_Initialize() { AttachOwners(); }

// Start values for a newly placed control. They are written to the fields directly, so no
// PropertyChanged is sent, unlike the load from a bag, which uses the setters where there are any.
void Plotboard::UserControl_InitProperties() {
  snapX_ = snapY_ = gridX_ = gridY_ = kDefaultStep;
  colorGrid_ = kWhite;
  colorText_ = kWhite;
  additionalSnap_ = asNone;
  minX_ = minY_ = kDefaultMin;
  maxX_ = maxY_ = kDefaultMax;
  snapAngle_ = kDefaultSnapAngle;
  snapToGrid_ = true;
  gridDraw_ = true;
  editMode_ = emSelectPoly;
  colorFill_ = kBlue;
  colorFillFixed_ = kGreen;
  colorOutline_ = 0;
  colorAxis_ = kRed;
  colorHighlightSegment_ = kMagenta;
  colorHighlightFill_ = kYellow;
  firstResize_ = true;
}

// The keys and defaults here pair with those in UserControl_WriteProperties. A default changed on
// one side only would make a saved control load with a different value, so change both together.
void Plotboard::UserControl_ReadProperties(forms::PropertyBag& bag) {
  auto num = [&](const char* key, int32_t def) { return CLng(bag.ReadProperty(key, def)); };
  auto small = [&](const char* key, int16_t def) { return CInt(bag.ReadProperty(key, def)); };
  auto flag = [&](const char* key, bool def) { return CBool(bag.ReadProperty(key, def)); };
  auto picture = [&](const char* key) {
    Variant v = bag.ReadProperty(key, Variant(nullptr));
    // A missing or foreign object gives null, which is how an unset picture comes back.
    return v.IsObject() ? std::dynamic_pointer_cast<forms::Picture>(v.Object()) : nullptr;
  };
  setMinX(num("MinX", kDefaultMin));
  setMinY(num("MinY", kDefaultMin));
  setMaxX(num("MaxX", kDefaultMax));
  setMaxY(num("MaxY", kDefaultMax));
  // Stored directly, because setAdditionalSnap would also build the vertices.
  additionalSnap_ = num("AdditionalSnap", asNone);
  snapAngle_ = small("SnapAngle", kDefaultSnapAngle);
  setBackColor(forms::OleColor(num("BackColor", kSystemButtonFace)));
  setForeColor(forms::OleColor(num("ForeColor", kSystemButtonText)));
  colorText_ = num("TextColor", kWhite);
  setEnabled(flag("Enabled", true));
  setBorderStyle(small("BorderStyle", 0));
  setDrawMode(small("DrawMode", 13));
  setDrawStyle(small("DrawStyle", 0));
  setDrawWidth(small("DrawWidth", 1));
  setFillColor(num("FillColor", 0));
  setFillStyle(small("FillStyle", 1));
  maskPicture_ = picture("MaskPicture");
  setMouseIcon(picture("MouseIcon"));
  // Has to follow MouseIcon: a pointer from 16 to 98 puts its own picture in place of the icon
  // just read.
  setMousePointer(small("MousePointer", 0));
  setSnapToGrid(flag("SnapToGrid", true));
  setSnapX(small("SnapX", kDefaultStep));
  setSnapY(small("SnapY", kDefaultStep));
  setGridDraw(flag("GridDraw", true));
  axisDraw_ = flag("AxisDraw", true);
  setGridX(small("GridX", kDefaultStep));
  setGridY(small("GridY", kDefaultStep));
  editMode_ = num("EditMode", emSelectPoly);
  setColorFill(num("ColorFill", kBlue));
  setColorFillFixed(num("ColorFillFixed", kGreen));
  setColorOutline(num("ColorOutline", 0));
  setColorGrid(num("ColorGrid", kWhite));
  setColorAxis(num("ColorAxis", kRed));
  setColorHighlightSegment(num("ColorHighlightSegment", kMagenta));
  setColorHighlightFill(num("ColorHighlightFill", kYellow));
  setProportionResize(flag("ProportionResize", false));
  orthogonal_ = flag("orthogonal", false);
  vertTree_ = flag("VertTree", true);
  setFixedRectHeight(num("FRHeight", 100));
  setFixedRectWidth(num("FRWidth", 100));
  firstResize_ = true;
  // Until this is set UserControl_Resize does nothing, so a resize during loading cannot stretch a
  // view that is only half read.
  propertiesLoaded_ = true;
}

void Plotboard::UserControl_WriteProperties(forms::PropertyBag& bag) {
  auto num = [&](const char* key, int32_t v, int32_t def) { bag.WriteProperty(key, v, def); };
  auto small = [&](const char* key, int16_t v, int16_t def) { bag.WriteProperty(key, v, def); };
  auto flag = [&](const char* key, bool v, bool def) { bag.WriteProperty(key, v, def); };
  auto picture = [&](const char* key, const std::shared_ptr<forms::Picture>& p) {
    // An unset picture writes no key at all, and the reader then falls back to its null default.
    if (p) bag.WriteProperty(key, Variant(p));
  };
  num("MinX", minX_, kDefaultMin);
  num("MinY", minY_, kDefaultMin);
  num("MaxX", maxX_, kDefaultMax);
  num("MaxY", maxY_, kDefaultMax);
  num("AdditionalSnap", additionalSnap_, asNone);
  small("SnapAngle", snapAngle_, kDefaultSnapAngle);
  num("BackColor", int32_t(BackColor()), kSystemButtonFace);
  num("ForeColor", int32_t(ForeColor()), kSystemButtonText);
  num("TextColor", colorText_, kWhite);
  flag("Enabled", Enabled(), true);
  small("BorderStyle", BorderStyle(), 0);
  small("DrawMode", DrawMode(), 13);
  small("DrawStyle", DrawStyle(), 0);
  small("DrawWidth", DrawWidth(), 1);
  num("FillColor", FillColor(), 0);
  small("FillStyle", FillStyle(), 1);
  picture("MaskPicture", maskPicture_);
  picture("MouseIcon", MouseIcon());
  small("MousePointer", SurfaceMousePointer(), 0);
  flag("SnapToGrid", snapToGrid_, true);
  small("SnapX", snapX_, kDefaultStep);
  small("SnapY", snapY_, kDefaultStep);
  flag("GridDraw", gridDraw_, true);
  flag("AxisDraw", axisDraw_, true);
  small("GridX", gridX_, kDefaultStep);
  small("GridY", gridY_, kDefaultStep);
  num("EditMode", editMode_, emSelectPoly);
  num("ColorFill", colorFill_, kBlue);
  num("ColorFillFixed", colorFillFixed_, kGreen);
  num("ColorOutline", colorOutline_, 0);
  num("ColorGrid", colorGrid_, kWhite);
  num("ColorAxis", colorAxis_, kRed);
  num("ColorHighlightSegment", colorHighlightSegment_, kMagenta);
  num("ColorHighlightFill", colorHighlightFill_, kYellow);
  flag("ProportionResize", proportionResize_, false);
  flag("orthogonal", orthogonal_, false);
  flag("VertTree", vertTree_, true);
  num("FRHeight", fixedRectHeight_, 100);
  num("FRWidth", fixedRectWidth_, 100);
}

void Plotboard::UserControl_Resize() {
  const double width = Width(), height = Height();
  // A zero size would divide by zero below.
  if (!propertiesLoaded_ || width == 0 || height == 0) return;
  SetUserScaleFromView();
  aspectRatio_ = float(width / height);
  // The first resize only records the size. There is no earlier one to compare with, and the
  // loaded view has to stay as it was saved.
  if (firstResize_) {
    lastWidth_ = float(width);
    lastHeight_ = float(height);
    firstResize_ = false;
    return;
  }
  if (!proportionResize_) {
    // Keeps the scale by growing the view with the control, while the left and top edges stay.
    // With x and y from -100 to 600, doubling both sides gives maxX = 2 x 700 - 100 = 1300 and
    // minY = 2 x -700 + 600 = -800. Both results are worked out before either is stored, so an
    // overflow leaves the view alone.
    int32_t maxX = ToLong(width / lastWidth_ * double(SubL(maxX_, minX_)) + minX_);
    int32_t minY = ToLong(height / lastHeight_ * double(SubL(minY_, maxY_)) + maxY_);
    setMaxX(maxX);
    setMinY(minY);
  }
  lastWidth_ = float(width);
  lastHeight_ = float(height);
  Refresh(false);
}

void Plotboard::UserControl_Paint() {
  // A paint never fails: what went wrong is told once it is over.
  try {
    Refresh(false);
  } catch (const automation::Error& e) {
    Notify(e.Description(), forms::vbOKOnly);
  }
}

// ---------------------------------------------------------------- view

void Plotboard::SetUserScaleFromView() {
  // A view without width or height has no scale: the last one stays.
  if (holdScale_ || minX_ == maxX_ || minY_ == maxY_) return;
  setScaleMode(forms::vbUser);
  setScaleLeft(float(minX_));
  setScaleWidth(float(Span(minX_, maxX_)));
  setScaleTop(float(maxY_));
  // The height is negative because world y grows upwards and the scale starts at the top. For y
  // from -100 to 600 the top is 600 and the height -700.
  setScaleHeight(float(Span(maxY_, minY_)));
}

void Plotboard::ComputeExtents() {
  extentsStale_ = false;
  if (entities_->Count() == 0) {
    // An empty drawing takes the view as its extents, so callers such as ZoomExtents still get a
    // usable rectangle.
    exMinX_ = minX_;
    exMinY_ = minY_;
    exMaxX_ = maxX_;
    exMaxY_ = maxY_;
    return;
  }
  // The box starts inside out, so the first point replaces all four values.
  exMinX_ = exMinY_ = kExtentsStart;
  exMaxX_ = exMaxY_ = -kExtentsStart;
  for (const auto& n : *entities_) ExtendExtents(*n.item);
}

// Can only widen the box. That suits a new entity, but after a removal or a move the box may have
// to shrink, and those paths mark the extents stale instead.
void Plotboard::ExtendExtents(CDrwEntity& e) {
  const auto& pts = e.ptsHeld();
  if (!pts) return;
  for (int32_t i = 1, n = pts->Count(); i <= n; ++i) {
    const CPt& p = pts->PointAt(i);
    exMinX_ = std::min(exMinX_, p.x());
    exMaxX_ = std::max(exMaxX_, p.x());
    exMinY_ = std::min(exMinY_, p.y());
    exMaxY_ = std::max(exMaxY_, p.y());
  }
}

int32_t Plotboard::ExMinX() {
  // Extents are recomputed on their first use after a change, so a run of removals or moves costs
  // one walk over the entities, not one for each. The four getters share the flag.
  if (extentsStale_) ComputeExtents();
  return exMinX_;
}
int32_t Plotboard::ExMinY() {
  if (extentsStale_) ComputeExtents();
  return exMinY_;
}
int32_t Plotboard::ExMaxX() {
  if (extentsStale_) ComputeExtents();
  return exMaxX_;
}
int32_t Plotboard::ExMaxY() {
  if (extentsStale_) ComputeExtents();
  return exMaxY_;
}

PointL Plotboard::SnapPoint(int32_t x, int32_t y) const {
  // A zero step on either axis turns off all snapping on both, including the vertex and edge
  // modes, and also keeps the division in SnapToStep from a zero divisor.
  if (snapX_ == 0 || snapY_ == 0) return {x, y};
  auto grid = [&](int32_t v, int16_t step) { return snapToGrid_ ? SnapToStep(v, step) : v; };
  // The nearest entity edge along one axis; the grid when none is in reach.
  auto nearestEdge = [&](int32_t v, bool alongX, int16_t step) {
    // Corners 32000 or more units away do not count, and with none closer the value goes to the
    // grid. The comparison below is strict, so of two equally near edges the first in the
    // collection wins.
    int64_t best = 32000;
    bool found = false;
    int32_t result = v;
    for (const auto& n : *entities_) {
      const auto& pts = n.item->ptsHeld();
      if (!pts || pts->Count() == 0) continue;
      // Two opposite corners are enough: between them they hold the left and right edge for x, and
      // the bottom and top edge for y.
      for (const auto& corner : {n.item->LowerLeft(), n.item->UpperRight()}) {
        int32_t c = alongX ? corner->x() : corner->y();
        int64_t d = std::llabs(int64_t(v) - c);
        if (d < best) {
          best = d;
          result = c;
          found = true;
        }
      }
    }
    return found ? result : grid(v, step);
  };
  switch (additionalSnap_) {
    case asVertex:
      for (const auto& n : *vertices_) {
        const CPt& p = *n.item->Pt();
        // Takes the first vertex less than one snap step away on both axes, not the nearest one.
        // If none qualifies, the point falls through to the grid.
        if (std::llabs(int64_t(y) - p.y()) < snapY_ && std::llabs(int64_t(x) - p.x()) < snapX_) return {p.x(), p.y()};
      }
      break;
    // Just one axis looks for entity edges here; the other follows the grid, which leaves the
    // value alone while SnapToGrid is off.
    case asLeftRight: return {nearestEdge(x, true, snapX_), grid(y, snapY_)};
    case asTopBottom: return {grid(x, snapX_), nearestEdge(y, false, snapY_)};
    default: break;
  }
  return {grid(x, snapX_), grid(y, snapY_)};
}

CPtPtr Plotboard::SnapCPt(const CPt& oSrcPt) const {
  PointL p = SnapPoint(oSrcPt.x(), oSrcPt.y());
  return MakePt(p.x, p.y);
}

float Plotboard::SnapRotation(float angle) const {
  // A step of 0 or less would never reach 360.
  if (!snapToGrid_ || snapAngle_ <= 0) return angle;
  const double half = snapAngle_ / 2.0;
  // Tries the multiples of the step from -360 to 360. With a step of 15 an angle of 22 is 7 from
  // 15, less than the half step of 7.5, and gives 15. An angle out of reach of every multiple,
  // such as 400, gives 0.
  for (int32_t a = -360; a <= 360; a += snapAngle_)
    if (std::fabs(double(angle) - a) < half) return float(a);
  return 0;
}

CPtPtr Plotboard::LogicalCoord(float x, float y) const {
  // World units are found by dividing by the control's size per world unit. At a width of 1400 and
  // x from -100 to 600 the factor is 2, so x = 300 lies 150 units in, at 50. The y is measured
  // from the bottom, because control coordinates grow downwards and world coordinates upwards. The
  // result is snapped like any other point.
  const float sx = float(Divide(Width(), double(SubL(maxX_, minX_))));
  const float sy = float(Divide(Height(), double(SubL(maxY_, minY_))));
  int32_t px = AddL(minX_, ToLong(Divide(x, sx)));
  int32_t py = AddL(minY_, ToLong(Divide(Height() - y, sy)));
  PointL p = SnapPoint(px, py);
  return MakePt(p.x, p.y);
}

float Plotboard::ScaleFactor() const { return float(Divide(Width(), double(SubL(maxX_, minX_)))); }

float Plotboard::ScaleX(float width, int16_t fromScale, int16_t toScale) const {
  return forms::UserControl::ScaleX(width, fromScale, toScale);
}
float Plotboard::ScaleY(float height, int16_t fromScale, int16_t toScale) const {
  return forms::UserControl::ScaleY(height, fromScale, toScale);
}

float Plotboard::AspectFromControl() {
  // A zero means that no resize has set the ratio yet, so it is taken from the current size and
  // kept. A height of 0 raises.
  if (aspectRatio_ == 0) aspectRatio_ = float(Divide(Width(), Height()));
  return aspectRatio_;
}

void Plotboard::SquareGridByX(int32_t lMinX, int32_t lMaxX) {
  ViewBox v{lMinX, minY_, lMaxX, maxY_};
  // Worked out before the first setter runs, so that an overflow or a zero ratio leaves the whole
  // view unchanged.
  const int32_t maxY = SquaredMaxY(v, AspectFromControl());
  setMinX(lMinX);
  setMaxX(lMaxX);
  setMaxY(maxY);
}

void Plotboard::SquareGridByY(int32_t& lMinY, int32_t& lMaxY) {
  // The counterpart of SquareGridByX: the y range is given and the right edge follows. A range of
  // 700 at a ratio of 2 puts maxX 1400 to the right of minX.
  const int32_t maxX = ToLong(minX_ + double(AspectFromControl()) * double(SubL(lMaxY, lMinY)));
  setMinY(lMinY);
  setMaxY(lMaxY);
  setMaxX(maxX);
}

void Plotboard::Pan(int32_t deltaX, int32_t deltaY) {
  // All four sums are checked before an edge is stored, so a pan that would overflow raises with
  // the view intact. A pan past the world limit is pulled back by the clamping in Refresh.
  ViewBox v{AddL(minX_, deltaX), AddL(minY_, deltaY), AddL(maxX_, deltaX), AddL(maxY_, deltaY)};
  setMinX(v.minX);
  setMaxX(v.maxX);
  setMinY(v.minY);
  setMaxY(v.maxY);
  Refresh(false);
}

CViews& Plotboard::History() {
  if (!viewHistory_) viewHistory_ = std::make_shared<CViews>();
  return *viewHistory_;
}

void Plotboard::ApplyZoom(int32_t minX, int32_t minY, int32_t maxX, int32_t maxY) {
  // The old view goes onto the history before the edges change, so that ZoomRestore can return to
  // it. The new edges are clamped before Zoom is called, so it finds the final view.
  History().Push(minX_, minY_, maxX_, maxY_);
  setMinX(minX);
  setMaxX(maxX);
  setMinY(minY);
  setMaxY(maxY);
  ClampView();
  Zoom();
  Refresh(false);
}

void Plotboard::ZoomIn(float sngFactor, const CPt* centerPt) {
  // A factor of 0 does not zoom: it switches to the mode in which the user points out the area.
  if (sngFactor == 0) {
    setEditMode(emZoomIn);
    return;
  }
  // From 4 on the view would have no width left.
  if (!(sngFactor > 1 && sngFactor < 4)) return;
  ViewBox v{minX_, minY_, maxX_, maxY_};
  if (centerPt) CenterOn(v, {centerPt->x(), centerPt->y()});
  // Each side moves in by the factor times an eighth of the width. For x from -100 to 700 and a
  // factor of 2 that is 2 x 100 = 200, which leaves 100 to 500, half the width. The eighth is a
  // whole-number division, so the remainder is dropped.
  const float shift = sngFactor * float(SubL(v.maxX, v.minX) / 8);
  v.minX = ToLong(v.minX + double(shift));
  v.maxX = ToLong(v.maxX - double(shift));
  const int32_t dy = ToLong(Divide(shift, aspectRatio_));
  v.minY = AddL(v.minY, dy);
  v.maxY = SubL(v.maxY, dy);
  // Without proportional resizing one world unit must be as long across as upwards, so the top
  // edge is derived again from the new width.
  if (!proportionResize_) v.maxY = SquaredMaxY(v, AspectFromControl());
  ApplyZoom(v.minX, v.minY, v.maxX, v.maxY);
}

void Plotboard::ZoomOut(float sngZoomOutFactor) {
  if (!(sngZoomOutFactor > 0 && sngZoomOutFactor < 1)) return;
  ViewBox v{minX_, minY_, maxX_, maxY_};
  // The factor is the share of the width that is added, half of it on each side. For x from -100
  // to 700 and 0.5 that is 400 in all, giving -300 to 900. It is therefore not the inverse of a
  // ZoomIn factor.
  const int32_t half = ToLong(double(sngZoomOutFactor) * double(SubL(v.maxX, v.minX))) / 2;
  v.minX = SubL(v.minX, half);
  v.maxX = AddL(v.maxX, half);
  const int32_t dy = ToLong(Divide(half, aspectRatio_));
  v.minY = SubL(v.minY, dy);
  v.maxY = AddL(v.maxY, dy);
  if (!proportionResize_) v.maxY = SquaredMaxY(v, AspectFromControl());
  ApplyZoom(v.minX, v.minY, v.maxX, v.maxY);
}

bool Plotboard::ZoomRestore() {
  auto view = History().Pop();
  // With an empty history nothing changes and nothing is drawn. Otherwise the stored view is
  // removed from the history, so repeated calls step further back.
  if (!view) return false;
  setMinX(view->MinX());
  setMaxX(view->MaxX());
  setMinY(view->MinY());
  setMaxY(view->MaxY());
  Zoom();
  Refresh(false);
  return true;
}

void Plotboard::ZoomExtents() {
  // One grid step of margin keeps the outermost points off the control's edge. The old view is not
  // put onto the history here, so ZoomRestore does not come back to it.
  PointL c1{SubL(ExMinX(), gridX_), SubL(ExMinY(), gridY_)};
  PointL c2{AddL(ExMaxX(), gridX_), AddL(ExMaxY(), gridY_)};
  FitViewToRect(c1, c2);
  ClampView();
  Zoom();
}

bool Plotboard::CenterView(PointL p) {
  ViewBox v{minX_, minY_, maxX_, maxY_};
  // The edges are stored even when centring stopped at an overflow; the return value tells the
  // caller. No redraw happens here.
  bool ok = CenterOn(v, p);
  setMinX(v.minX);
  setMaxX(v.maxX);
  setMinY(v.minY);
  setMaxY(v.maxY);
  return ok;
}

bool Plotboard::FitViewToRect(PointL p1, PointL p2) {
  if (p1.x == p2.x || p1.y == p2.y) return false;
  try {
    const int32_t x1 = std::min(p1.x, p2.x), x2 = std::max(p1.x, p2.x);
    const int32_t y1 = std::min(p1.y, p2.y), y2 = std::max(p1.y, p2.y);
    const int32_t w = SubL(x2, x1), h = SubL(y2, y1);
    // Narrowed to float because aspectRatio_ is one. A double quotient would rarely equal it, and
    // the exact fit below would hardly be taken.
    const float r = float(double(w) / h);
    if (aspectRatio_ == r) {
      setMinX(x1);
      setMaxX(x2);
      setMinY(y1);
      setMaxY(y2);
    } else if (aspectRatio_ < r) {
      setMinX(x1);
      setMaxX(x2);
      // The rectangle is wider than the control, so x fits exactly and y gets the surplus. A
      // rectangle of 400 x 200 in a control with ratio 1 needs a height of 400: (400 - 200) / 2 =
      // 100 is added below and above.
      const int32_t margin = SubL(ToLong(Divide(w, aspectRatio_)), h) / 2;
      setMinY(SubL(y1, margin));
      setMaxY(AddL(y2, margin));
    } else {
      setMinY(y1);
      setMaxY(y2);
      // The rectangle is taller than the control, so y fits exactly and the surplus goes to the
      // left and right.
      const int32_t margin = SubL(ToLong(double(aspectRatio_) * h), w) / 2;
      setMinX(SubL(x1, margin));
      setMaxX(AddL(x2, margin));
    }
    Refresh(false);
    return true;
  } catch (const automation::Error&) {
    // An overflow or a zero ratio ends up here as a plain false. Edges stored before the error
    // keep their new values.
    return false;
  }
}

void Plotboard::ClampView() {
  // In 64 bits: the limits hold whatever edges a host stored.
  int64_t x0 = minX_, x1 = maxX_, y0 = minY_, y1 = maxY_;
  // Trims both ends alike, which keeps the middle in place. If the limit were 1000, a range from
  // -1000 to 1400 would lose 700 at each end and become -300 to 700.
  auto shrink = [](int64_t& lo, int64_t& hi) {
    if (hi - lo > kWorldLimit) {
      int64_t s = (hi - (lo + kWorldLimit)) / 2;
      lo += s;
      hi -= s;
    }
  };
  shrink(x0, x1);
  shrink(y0, y1);
  // Moves the whole range, keeping its width. It relies on shrink having run first: the width is
  // then about one limit at most, while the world spans two, so moving one end inside cannot push
  // the other out. With a limit of 1000, slideBack turns 900 to 1300 into 600 to 1000.
  auto slide = [](int64_t& lo, int64_t& hi) {
    if (lo < -kWorldLimit) {
      int64_t d = lo + kWorldLimit;
      lo = -kWorldLimit;
      hi -= d;
    }
  };
  slide(x0, x1);
  slide(y0, y1);
  auto slideBack = [](int64_t& lo, int64_t& hi) {
    if (hi > kWorldLimit) {
      int64_t d = hi - kWorldLimit;
      hi = kWorldLimit;
      lo -= d;
    }
  };
  slideBack(x0, x1);
  slideBack(y0, y1);
  // Refresh comes through here on every redraw. Leaving early keeps a view that already fits from
  // sending four property notices each time.
  if (x0 == minX_ && x1 == maxX_ && y0 == minY_ && y1 == maxY_) return;
  setMinX(int32_t(x0));
  setMaxX(int32_t(x1));
  setMinY(int32_t(y0));
  setMaxY(int32_t(y1));
  SetUserScaleFromView();
}

// ---------------------------------------------------------------- entities

CDrwEntityPtr Plotboard::CreateNewEntity() {
  // A pending entity is in no collection yet, so a redraw simply leaves it out and whatever was
  // drawn of it goes.
  if (entityJustDrawn_) Refresh(false);
  entityJustDrawn_ = std::make_shared<CDrwEntity>();
  entityJustDrawn_->setMoveable(true);
  return entityJustDrawn_;
}

int32_t Plotboard::NextEntityID() {
  if (entities_->Count() == 0) {
    // Numbering starts again once the drawing is empty.
    lastEntityID_ = 1;
    return 1;
  }
  lastEntityID_ = AddL(lastEntityID_, 1);
  const std::string key = KeyOf(lastEntityID_);
  // The counter may run into an ID that a host chose itself. It then jumps past the largest ID in
  // use: with the counter at 4 and entities 5 and 9 present, the result is 10, not 6. The full
  // search is made just in that case.
  if (entities_->HasKey(key) && entities_->Item(Variant(key))->ID() == lastEntityID_) {
    int32_t largest = lastEntityID_;
    for (const auto& n : *entities_) largest = std::max(largest, n.item->ID());
    lastEntityID_ = AddL(largest, 1);
  }
  return lastEntityID_;
}

bool Plotboard::AddEntity(int32_t lngID) {
  std::string name;
  return AddEntity(lngID, name, false);
}

bool Plotboard::AddEntity(int32_t lngID, std::string& strName, bool doNotUpdate) {
  // Needs an entity made by CreateNewEntity. Later errors are shown to the user and reported as
  // false, after a redraw that brings the picture back in line with the collection.
  if (!entityJustDrawn_) return false;
  try {
    AddEntitySteps(lngID, strName, doNotUpdate);
    return true;
  } catch (const automation::Error& e) {
    Notify(e.Description(), forms::vbOKOnly);
    Refresh(false);
    return false;
  }
}

void Plotboard::AddEntitySteps(int32_t& lngID, std::string& strName, bool doNotUpdate) {
  AttachOwners();
  // A copy of the pointer, since entityJustDrawn_ is reset below while the entity is still needed
  // for the extents.
  const CDrwEntityPtr e = entityJustDrawn_;
  e->setMoveable(true);
  if (lngID == 0) lngID = NextEntityID();
  e->setID(lngID);
  // An empty name, or one of spaces only, is replaced and handed back through the parameter: ID 7
  // gives Entity_7.
  if (strName.find_first_not_of(' ') == std::string::npos) strName = "Entity_" + KeyOf(lngID);
  e->setName(strName);
  e->PlotboardParent().set(weak_from_this().lock());
  const bool first = entities_->Count() == 0;
  // One above the last entity of the collection, so the new one is drawn on top.
  if (!first) e->setZOrder(AddL(entities_->Last()->ZOrder(), 1));
  try {
    entities_->AddDirect(e, KeyOf(lngID));
  } catch (const automation::Error& err) {
    // An ID already in use is replaced by a free one and the add tried again. Any other error goes
    // up to AddEntity, which reports it.
    if (err.Number() != automation::errDuplicateKey) throw;
    lngID = NextEntityID();
    e->setID(lngID);
    entities_->AddDirect(e, KeyOf(lngID));
  }
  quadtree_->AddEntity(e);
  if (!doNotUpdate) DrawPoly(*e, dsSolid, nullptr, nullptr, 0, e->FillStyle());
  if (additionalSnap_ == asVertex) BuildVertices();
  if (!doNotUpdate) UpdateCanvas();
  entityJustDrawn_.reset();
  // Valid extents only grow by the new entity's points.
  if (first || extentsStale_) ComputeExtents();
  else ExtendExtents(*e);
}

void Plotboard::DeleteEntity(int32_t lngID) {
  const CDrwEntityPtr e = entities_->Item(Variant(KeyOf(lngID)));
  // Set while DeleteEntities is called and cleared afterwards, so that the control has the entity
  // concerned as its current one during that call.
  currentEntity_ = e;
  auto doomed = std::make_shared<CDrwEntities>();
  if (e->Selected()) {
    // Deleting a selected entity deletes the whole selection. The members are copied first,
    // because RemoveEntityByID takes each out of selected_ and would otherwise change the
    // collection being walked.
    for (const auto& n : *selected_) doomed->AddDirect(n.item, {});
  } else {
    doomed->AddDirect(e, {});
  }
  bool cancel = false;
  // If this call sets cancel, nothing is removed, but the redraw below still takes place.
  DeleteEntities(doomed, cancel);
  if (!cancel)
    for (const auto& n : *doomed) RemoveEntityByID(n.item->ID());
  currentEntity_.reset();
  Refresh(false);
}

CDrwEntityPtr Plotboard::RemoveEntityByID(int32_t id) {
  const std::string key = KeyOf(id);
  const CDrwEntityPtr e = entities_->Item(Variant(key));
  // Links go in both directions, to children and from parents; otherwise the entities at the other
  // end would keep this one alive and links would still be drawn to it.
  e->ClearLinks();
  e->ClearParentLinks();
  // Past the mode test of SelectEntity: a deleted entity never stays selected.
  MarkEntity(e, true, false, false, false, true);
  // Both marks are cleared while the entity is still indexed and in the collection, since
  // MarkEntity moves it to the top in both. The index and the collection let go of it only
  // afterwards.
  MarkEntity(e, false, false, false, false, true);
  quadtree_->RemoveEntity(*e);
  e->PlotboardParent().clear();
  entities_->Remove(Variant(key));
  MarkStale();
  return e;
}

bool Plotboard::MoveEntity(const CDrwEntityPtr& drwE, const CPtPtr& moveDist) {
  const int32_t dx = moveDist->x(), dy = moveDist->y();
  // Gathers the outline points and the two daylighting points, so that the check and the move run
  // over the same list.
  std::vector<CPt*> points;
  if (const auto& pts = drwE->ptsHeld())
    for (int32_t i = 1, n = pts->Count(); i <= n; ++i) points.push_back(&pts->PointAt(i));
  points.push_back(drwE->DaylRefPt(1).get());
  points.push_back(drwE->DaylRefPt(2).get());
  // Every sum is checked before anything moves.
  for (CPt* p : points) {
    AddL(p->x(), dx);
    AddL(p->y(), dy);
  }
  // Taken out before the points change and put back afterwards, so that the index files the entity
  // under its new position.
  quadtree_->RemoveEntity(*drwE);
  for (CPt* p : points) {
    p->setx(p->x() + dx);
    p->sety(p->y() + dy);
  }
  MarkStale();
  quadtree_->AddEntity(drwE);
  const std::string key = KeyOf(drwE->ID());
  // The last entity of the collection is the topmost, so a moved entity comes to the front. One
  // that has not been added to the drawing has no key and is left alone.
  if (entities_->HasKey(key)) entities_->MoveToEnd(Variant(key));
  return false;
}

void Plotboard::ChangedPts(const CDrwEntityPtr& objE) {
  // The index still holds the box the entity was added with.
  quadtree_->RemoveEntity(*objE);
  quadtree_->AddEntity(objE);
  MarkStale();
}

void Plotboard::UpdateQuadtree() {
  // Builds the index afresh from entities_. Hit tests and redraws look in the index, not in the
  // collection, so this brings them in line after a change made to the collection directly.
  quadtree_ = std::make_unique<CQuadTree>();
  quadtree_->AddEntities(*entities_);
}

bool Plotboard::SelectEntity(const CDrwEntityPtr& objE, bool toggle, bool value, bool noMoveToTop,
                             bool noUpdateCanvas) {
  // The move modes block selecting. Code that must clear a mark in any mode calls MarkEntity
  // directly, as RemoveEntityByID and UnmarkAll do.
  if (!objE || IsMoveMode(editMode_)) return false;
  return MarkEntity(objE, false, toggle, value, noMoveToTop, noUpdateCanvas);
}

bool Plotboard::HilightEntity(const CDrwEntityPtr& objE, bool toggle, bool value, bool noMoveToTop,
                              bool noUpdateCanvas) {
  if (!objE) return false;
  return MarkEntity(objE, true, toggle, value, noMoveToTop, noUpdateCanvas);
}

bool Plotboard::MarkEntity(const CDrwEntityPtr& e, bool hilight, bool toggle, bool value, bool noMoveToTop,
                           bool noUpdateCanvas) {
  if (!noMoveToTop && entities_->Count() > 0) quadtree_->MoveToTop(e, *entities_);
  const bool was = hilight ? e->Hilighted() : e->Selected();
  CDrwEntities& marked = hilight ? *hilighted_ : *selected_;
  // With toggle the value is ignored and the mark flips. Without it this branch is entered only
  // when the mark differs from the value, so setting it to !was is right in both cases.
  if (toggle || was != value) {
    const std::string key = KeyOf(e->ID());
    if (was) {
      marked.Remove(Variant(key));
    } else if (!marked.HasKey(key)) {
      // Flag and collection change in the same branch, so that a marked entity is found under its
      // ID in the matching collection. The key test keeps the add from raising on a duplicate.
      marked.AddDirect(e, key);
    }
    hilight ? e->setHilighted(!was) : e->setSelected(!was);
  }
  // Drawn even when the mark did not change, since the move to the top may have altered what
  // should cover what.
  DrawMarked(*e, hilight);
  if (!noUpdateCanvas) UpdateCanvas();
  return hilight ? e->Hilighted() : e->Selected();
}

// Clears flag and membership without moving or drawing the entity, and tells whether there was a
// mark. UnmarkEntities uses it to postpone all drawing to the end of its walk.
bool Plotboard::ClearMark(CDrwEntity& e, bool hilight) {
  if (!(hilight ? e.Hilighted() : e.Selected())) return false;
  (hilight ? *hilighted_ : *selected_).Remove(Variant(KeyOf(e.ID())));
  hilight ? e.setHilighted(false) : e.setSelected(false);
  return true;
}

void Plotboard::DrawMarked(CDrwEntity& e, bool hilight) {
  // A highlighted entity is drawn with fill style 0 whatever its own style, a selected one with
  // its own.
  DrawPoly(e, dsSolid, nullptr, nullptr, 0, hilight ? 0 : e.FillStyle());
  if (hilight && editMode_ == emMoveDaylRefPt) {
    DrawPoint(*e.DaylRefPt(1), true);
    DrawPoint(*e.DaylRefPt(2), false);
  }
  DrawLabel(e, false);
}

void Plotboard::UnmarkEntities(const std::function<bool(const CDrwEntityPtr&)>& visit) {
  // The members in the order the walk meets them: a member moved to the end
  // is met again there, and the one moving into its position is passed over.
  std::vector<CDrwEntityPtr> order;
  // Each step appends one entity at most, so twice the count is enough without growing the list.
  order.reserve(size_t(entities_->Count()) * 2);
  for (const auto& n : *entities_) order.push_back(n.item);
  // Drawn again once the walk ends, in the order they lost their marks.
  std::vector<CDrwEntity*> unmarked;
  const bool selecting = !IsMoveMode(editMode_);
  const auto redraw = [&] {
    if (unmarked.empty()) return;
    for (CDrwEntity* e : unmarked) {
      DrawMarked(*e, true);
      if (selecting) DrawMarked(*e, false);
    }
    UpdateCanvas();
  };
  // The leaves the moves reached, whose records are made again once.
  std::vector<CQuadTree*> stale;
  try {
    size_t next = 0;
    for (int32_t i = 1, n = entities_->Count(); i <= n; ++i) {
      // For A, B and C that all pass visit, A moves to the end and leaves B, C, A. Position 2 is
      // now C, so B is skipped. C moves in turn, which leaves B, A, C, and position 3 is C again.
      // The walk thus meets A, C, C, as one over the live collection would.
      const CDrwEntityPtr e = order[next++];
      if (!visit(e)) continue;
      const bool wasLast = entities_->Last() == e;
      quadtree_->MoveToTop(e, *entities_, stale);
      bool lost = ClearMark(*e, true);
      // ClearMark stands before the || on purpose. The other way round, an entity that lost its
      // highlight would keep its selection, because the call would be skipped.
      if (selecting) lost = ClearMark(*e, false) || lost;
      // Plain pointers are enough here: order holds a shared pointer to each of these entities
      // until the redraw is over.
      if (lost) unmarked.push_back(e.get());
      if (!wasLast && entities_->Last() == e) {
        // The entity now stands at the end as well, and the one after it has moved into its
        // position; next steps over that one.
        order.push_back(e);
        ++next;
      }
    }
  } catch (...) {
    try {
      // The entities already moved and unmarked are brought up to date in the index and on screen
      // before the error goes on. A second error on the way is dropped in favour of the first.
      quadtree_->RebuildLeaves(stale);
      redraw();
    } catch (...) {}
    throw;
  }
  // The records must be right again before anything is drawn. Collecting the leaves means that one
  // touched by many moves is rebuilt once.
  quadtree_->RebuildLeaves(stale);
  redraw();
}

void Plotboard::UnmarkAll(bool hilight) {
  CDrwEntitiesPtr& marked = hilight ? hilighted_ : selected_;
  // A copy, because MarkEntity removes each entity from the very collection that would be walked.
  std::vector<CDrwEntityPtr> snapshot;
  snapshot.reserve(size_t(marked->Count()));
  for (const auto& n : *marked) snapshot.push_back(n.item);
  // Past the mode test: the flags always follow the emptied collection.
  for (const auto& e : snapshot) MarkEntity(e, hilight, false, false, false, true);
  marked = std::make_shared<CDrwEntities>();
}

void Plotboard::DeSelectEntities() { UnmarkAll(false); }
void Plotboard::DeHilightEntities() { UnmarkAll(true); }

void Plotboard::SelectVertex(const CVertexPtr& vertex) {
  for (const auto& n : *vertices_) {
    // The mark is kept on the vertex and on its point, and both are cleared for all vertices, so
    // at most the new one is selected afterwards.
    n.item->setSelected(false);
    n.item->Pt()->setSelected(false);
    DrawPoint(*n.item->Pt(), false);
  }
  vertex->setSelected(true);
  vertex->Pt()->setSelected(true);
  DrawPoint(*vertex->Pt(), true);
  vertexSelected_ = true;
  selectedVertex_ = vertex;
}

void Plotboard::SelectSegment(const CSegPtr& objSeg) {
  // The pen mode is XOR, so drawing the same line a second time restores what was beneath. Width
  // and ends must therefore be the same both times.
  auto drawXor = [&](CSeg& s) { DrawLine(s.Pt1()->x(), s.Pt1()->y(), s.Pt2()->x(), s.Pt2()->y(), 15, 7); };
  if (segmentSelected_ && selectedSegment_) {
    selectedSegment_->setSelected(false);
    segmentSelected_ = false;
    // The second drawing of the old segment removes its highlight. It has to happen before
    // selectedSegment_ is overwritten, as its ends are needed.
    drawXor(*selectedSegment_);
  }
  objSeg->setSelected(true);
  drawXor(*objSeg);
  segmentSelected_ = true;
  selectedSegment_ = objSeg;
  UpdateCanvas();
}

// The entity marked last, or null when nothing is selected.
CDrwEntityPtr Plotboard::EntitySelected() const { return selected_->Count() ? selected_->Last() : nullptr; }

CDrwEntityPtr Plotboard::EntitySelectedSecond() const {
  int found = 0;
  for (const auto& n : *entities_)
    if (n.item->Selected() && ++found == 2) return n.item;
  return nullptr;
}

CDrwEntityPtr Plotboard::HitTest(int32_t x, int32_t y) { return EntityAtPt(*MakePt(x, y)); }

CDrwEntityPtr Plotboard::EntityAtPt(const CPt& objHitPt) {
  if (entities_->Count() == 0) return nullptr;
  if (extentsStale_) ComputeExtents();
  return quadtree_->EntityAtPt(objHitPt.x(), objHitPt.y());
}

void Plotboard::Cls() {
  AttachOwners();
  auto me = weak_from_this().lock();
  forms::UserControl::Cls();
  firstPointEntered_ = false;
  if (currentEntity_) currentEntity_->setSelected(false);
  entityJustDrawn_.reset();
  // Linked entities refer to each other, so dropping the collection alone would not free them.
  for (const auto& n : *entities_) n.item->ReleaseLinks();
  entities_ = std::make_shared<CDrwEntities>();
  entities_->setReleasesOwnerOnRemove(true);
  if (currentEntity_) currentEntity_->PlotboardParent().set(me);
  auto owned = [&](auto collection) {
    collection->PlotboardParent().set(me);
    return collection;
  };
  vertices_ = owned(std::make_shared<CVertices>());
  segments_ = owned(std::make_shared<CSegs>());
  hilighted_ = owned(std::make_shared<CDrwEntities>());
  selected_ = owned(std::make_shared<CDrwEntities>());
  // The selected segment and vertex belong to the collections just replaced, so the flags and the
  // pointers go together.
  segmentSelected_ = vertexSelected_ = false;
  selectedSegment_.reset();
  selectedVertex_.reset();
  quadtree_ = std::make_unique<CQuadTree>();
  // The extents fall back to the view until the next entity.
  MarkStale();
  if (painter_) {
    // Nothing is left to draw but grid and axes, so they are painted directly instead of through
    // Refresh.
    painter_->BeginRedraw(minX_, maxX_, minY_, maxY_);
    DrawGridAndAxes();
    painter_->EndRedraw();
  }
  UpdateCanvas();
}

void Plotboard::Terminate() {
  forms::UserControl::Cls();
  entityJustDrawn_.reset();
  pivotPt_.reset();
  currentEntity_.reset();
  for (const auto& n : *entities_) n.item->ReleaseLinks();
  // Fresh empty collections, so that a call after Terminate finds a drawing
  // without entities instead of nothing.
  entities_ = std::make_shared<CDrwEntities>();
  entities_->setReleasesOwnerOnRemove(true);
  // The old collections lose their owner before they are replaced, so a host that still holds one
  // cannot reach the control through it.
  vertices_->PlotboardParent().clear();
  segments_->PlotboardParent().clear();
  vertices_ = std::make_shared<CVertices>();
  segments_ = std::make_shared<CSegs>();
  selected_ = std::make_shared<CDrwEntities>();
  hilighted_ = std::make_shared<CDrwEntities>();
  quadtree_ = std::make_unique<CQuadTree>();
  viewHistory_.reset();
  selectedSegment_.reset();
  selectedVertex_.reset();
  segmentSelected_ = vertexSelected_ = false;
  MarkStale();
}

bool Plotboard::BuildSegments() {
  AttachOwners();
  segments_ = std::make_shared<CSegs>();
  segments_->PlotboardParent().set(weak_from_this().lock());
  // The first segment stored for each pair of end positions.
  std::unordered_map<EdgeKey, CSeg*, EdgeHash> first;
  // Finds the edges that entities share. The first entity to bring an edge stores it under its own
  // ID as ID1, and a later one with the same two ends is entered as ID2: an edge between entities
  // 3 and 7, met in that order, is stored once with 3 and 7. Entities that are not moveable are
  // left out, and an error in one is notified without stopping the rest.
  for (const auto& n : *entities_) {
    if (!n.item->Moveable()) continue;
    NotifyingStep([&] {
      const CSegsPtr edges = n.item->GetSegments();
      std::vector<CSeg*> fresh;
      for (const auto& edge : *edges) {
        auto known = first.find(KeyOfEdge(*edge.item->Pt1(), *edge.item->Pt2()));
        if (known != first.end()) known->second->setID2(edge.item->ID1());
        else fresh.push_back(edge.item.get());
      }
      // Added after the comparison: an entity's edges never match each other.
      for (CSeg* edge : fresh) {
        auto seg = segments_->Add(edge->Pt1(), edge->Pt2(), false, edge->ID1(), 0);
        // Keyed by the stored segment, and try_emplace keeps an entry that already exists, so
        // later matches go to the first segment stored for those ends.
        first.try_emplace(KeyOfEdge(*seg->Pt1(), *seg->Pt2()), seg.get());
      }
    });
  }
  return false;
}

bool Plotboard::BuildVertices() {
  AttachOwners();
  vertices_ = std::make_shared<CVertices>();
  vertices_->PlotboardParent().set(weak_from_this().lock());
  // Whole-number positions: within 0.1 means the same position.
  std::unordered_map<PointL, CVertex*, PosHash> at;
  auto join = [&](const CPt& end, const CPt& other) {
    // One vertex for each position, however many entities meet there. The map finds it without a
    // search through vertices_, and each edge adds the other end as a neighbour.
    auto& v = at[PointL{end.x(), end.y()}];
    if (!v) v = vertices_->Add(MakePt(end.x(), end.y(), end.Z())).get();
    v->AdjPts()->AddIfNew(MakePt(other.x(), other.y(), other.Z()));
  };
  for (const auto& n : *entities_) {
    if (!n.item->Moveable()) continue;
    const CPtsPtr pts = n.item->ptsHeld();
    if (!pts) continue;
    const int32_t count = pts->Count();
    for (int32_t i = 1; i <= count; ++i) {
      NotifyingStep([&] {
        const CPt& a = pts->PointAt(i);
        // After the last point comes the first again, which closes the outline. For a square this
        // makes four edges, and each corner gets two neighbours.
        const CPt& b = pts->PointAt(i == count ? 1 : i + 1);
        // A repeated point makes an edge without length, which would make a vertex its own
        // neighbour.
        if (a.x() == b.x() && a.y() == b.y()) return;
        join(a, b);
        join(b, a);
      });
    }
  }
  return false;
}

CDrwEntitiesPtr Plotboard::EntitiesInRect(PointL p1, PointL p2) {
  const int32_t x1 = std::min(p1.x, p2.x), x2 = std::max(p1.x, p2.x);
  const int32_t y1 = std::min(p1.y, p2.y), y2 = std::max(p1.y, p2.y);
  auto result = std::make_shared<CDrwEntities>();
  for (const auto& n : *entities_) {
    auto c = n.item->CenterPt();
    // The centre decides, and it must lie strictly inside: an entity that merely reaches into the
    // rectangle, or whose centre is on its border, is not taken.
    if (c->x() > x1 && c->x() < x2 && c->y() > y1 && c->y() < y2) result->Add(n.item, KeyOf(n.item->ID()));
  }
  for (const auto& n : *result) {
    auto c = n.item->CenterPt();
    // Looks up what a click on that centre would hit. With overlapping entities that may be
    // another one than the member itself, and it is the hit entity that becomes current.
    if (auto hit = EntityAtPt(*c)) {
      currentEntity_ = hit;
      HitPoly(hit);
    }
  }
  return result;
}

void Plotboard::RenumberZOrders() {
  int32_t z = 0;
  // Numbers from 1 without gaps in the order of the collection, bottom to top.
  for (const auto& n : *entities_) n.item->setZOrder(++z);
}

// ---------------------------------------------------------------- drawing

void Plotboard::Refresh(bool doNotFill) {
  // Comes first because the scale, the redraw's target and the search for visible entities all use
  // the clamped edges.
  ClampView();
  SetUserScaleFromView();
  if (painter_) painter_->BeginRedraw(minX_, maxX_, minY_, maxY_);
  // The redraw's target is released however the redraw ends.
  struct EndRedraw {
    IPlotboardPainter* p;
    ~EndRedraw() {
      if (p) p->EndRedraw();
    }
  } end{painter_.get()};
  if (painter_) painter_->Background(minX_, maxX_, minY_, maxY_);
  DrawGridAndAxes();
  if (painter_) {
    // The arrowhead is sized by this width. While DrawOnDC draws another view it stays the width
    // of the control's own view. The subtraction is done in double, so it cannot overflow.
    const double width = drawingOnDC_ ? double(savedViewWidth_) : double(maxX_) - double(minX_);
    // Links are painted before the entities, which then cover the parts that run beneath them.
    painter_->Links(*entities_, LinkSettings{uint32_t(colorOutline_), orthogonal_, vertTree_, width});
  }
  CView view;
  view.Set(minX_, minY_, maxX_, maxY_);
  // The index hands over just the entities in view, already in drawing order, so the cost follows
  // what is visible and not the size of the drawing.
  const auto inView = quadtree_->DrawOrderInView(view);
  DrawLabelInit();
  const auto& order = *inView;
  for (size_t i = 0; i < order.size(); ++i) {
    // The entities lie apart in memory and in no order: the next ones are
    // fetched while this one is drawn.
    if (i + kPrefetchAhead < order.size()) PrefetchObject(order[i + kPrefetchAhead].get());
    CDrwEntity& e = *order[i];
    // With doNotFill only moveable entities are reduced to their outline; the fixed ones stay
    // filled.
    DrawPoly(e, e.Moveable() && doNotFill ? dsOutline : dsSolid, nullptr, nullptr, 0, e.FillStyle());
    DrawLabel(e, true);
  }
  DrawLabelDone();
  switch (editMode_) {
    case emSelectPoint:
    case emMoveVertex:
      // The vertices may never have been built when this mode is entered, so the first redraw
      // builds them.
      if (entities_->Count() > 0 && vertices_->Count() == 0) BuildVertices();
      for (const auto& v : *vertices_) DrawPoint(*v.item->Pt(), v.item->Selected());
      break;
    case emRotateAll:
      if (pivotPt_) {
        DrawPoint(*pivotPt_, true);
        // The circle's radius is a tenth of the view's width, 70 for a view of 700, so it looks
        // equally large at every zoom.
        DrawCircle(*pivotPt_, ToLong(double(SubL(maxX_, minX_)) / 10));
      }
      break;
    case emMoveDaylRefPt:
      for (const auto& n : *entities_) {
        DrawPoint(*n.item->DaylRefPt(1), true);
        DrawPoint(*n.item->DaylRefPt(2), false);
      }
      break;
    default: break;
  }
  if (editMode_ == emSelectSeg && segmentSelected_ && selectedSegment_) {
    CSeg& s = *selectedSegment_;
    DrawLine(s.Pt1()->x(), s.Pt1()->y(), s.Pt2()->x(), s.Pt2()->y(), -1, 7);
  }
  if (painter_) painter_->EndRedraw();
  // The redraw has been ended in the line above. Clearing the pointer keeps the guard from ending
  // it a second time.
  end.p = nullptr;
  UpdateCanvas();
}

namespace {
// The drawing's rectangle (the view widened by 10) fitted to the control's
// ratio q without shrinking, then to the target's ratio, about its centre.
ViewBox FitThumbnail(ViewBox v, float q, float target) {
  // Take x from 0 to 400, y from 0 to 200, q = 1 and target = 2. The ratio 2 exceeds q, so y grows
  // to -100 to 300, about the centre 100. Then q is below target, so x grows to -200 to 600, and
  // 800 x 400 has the ratio asked for. The centres are added in 64 bits, as two large edges may
  // exceed 32.
  const int32_t cx = int32_t((int64_t(v.maxX) + v.minX) / 2), cy = int32_t((int64_t(v.maxY) + v.minY) / 2);
  auto widen = [&](int32_t half, bool alongX) {
    if (alongX) {
      v.maxX = AddL(cx, half);
      v.minX = SubL(cx, half);
    } else {
      v.maxY = AddL(cy, half);
      v.minY = SubL(cy, half);
    }
  };
  int32_t w = SubL(v.maxX, v.minX), h = SubL(v.maxY, v.minY);
  const float r = float(Divide(w, h));
  if (q > r) widen(ToLong(double(q) * h) / 2, true);
  else if (q < r) widen(ToLong(Divide(w, q)) / 2, false);
  w = SubL(v.maxX, v.minX);
  h = SubL(v.maxY, v.minY);
  if (q > target) widen(ToLong(Divide(w, target)) / 2, false);
  else if (q < target) widen(ToLong(double(target) * h) / 2, true);
  return v;
}
}  // namespace

void Plotboard::DrawOnDC(gdi::DeviceContext* lDC, int32_t lMinX, int32_t lMaxX, int32_t lMinY, int32_t lMaxY,
                         int32_t lhWnd) {
  const ViewBox saved{minX_, minY_, maxX_, maxY_};
  // A guard, so that the control gets its own target, view and scale back even when the redraw
  // raises. The scale is set last because it is derived from the restored edges.
  struct Restore {
    Plotboard& pb;
    ViewBox view;
    ~Restore() {
      pb.drawingOnDC_ = false;
      pb.surface_->setForeignTarget(nullptr, 0);
      pb.setMinX(view.minX);
      pb.setMaxX(view.maxX);
      pb.setMinY(view.minY);
      pb.setMaxY(view.maxY);
      pb.SetUserScaleFromView();
    }
  } restore{*this, saved};
  setMinX(lMinX);
  setMaxX(lMaxX);
  setMinY(lMinY);
  setMaxY(lMaxY);
  // Makes Refresh size the arrowheads by savedViewWidth_ instead of by the view being drawn.
  drawingOnDC_ = true;
  savedViewWidth_ = saved.maxX - saved.minX;
  surface_->setForeignTarget(lDC, lhWnd);
  Refresh(false);
}

void Plotboard::DrawThumbnail(float sngTar, gdi::DeviceContext* lnghDC, int32_t lnghWnd) {
  ComputeExtents();
  const float q = float(Divide(Width(), Height()));
  // Ten world units around the extents keep the outline from touching the thumbnail's border.
  ViewBox fitted{SubL(exMinX_, 10), SubL(exMinY_, 10), AddL(exMaxX_, 10), AddL(exMaxY_, 10)};
  fitted = FitThumbnail(fitted, q, sngTar);
  // Everything below comes back on every way out.
  struct Restore {
    Plotboard& pb;
    ViewBox view;
    bool grid, axis;
    std::vector<CDrwEntityPtr> selected, hilighted;
    ~Restore() {
      pb.surface_->setForeignTarget(nullptr, 0);
      pb.setMinX(view.minX);
      pb.setMaxX(view.maxX);
      pb.setMinY(view.minY);
      pb.setMaxY(view.maxY);
      pb.gridDraw_ = grid;
      pb.axisDraw_ = axis;
      pb.SetUserScaleFromView();
      for (const auto& e : selected) e->setSelected(true);
      for (const auto& e : hilighted) e->setHilighted(true);
    }
  } restore{*this, {minX_, minY_, maxX_, maxY_}, gridDraw_, axisDraw_, {}, {}};
  for (const auto& n : *selected_) {
    restore.selected.push_back(n.item);
    // Only the flag is cleared, so the entity is drawn plain while selected_ keeps its members and
    // their order. The guard then has just the flags to set again. MarkEntity would empty the
    // collection and paint on the control.
    n.item->setSelected(false);
  }
  for (const auto& n : *hilighted_) {
    restore.hilighted.push_back(n.item);
    n.item->setHilighted(false);
  }
  // A thumbnail shows the entities and links only. The fields are set directly, so no property
  // notice goes out for a passing change.
  gridDraw_ = axisDraw_ = false;
  setMinX(fitted.minX);
  setMaxX(fitted.maxX);
  setMinY(fitted.minY);
  setMaxY(fitted.maxY);
  surface_->setForeignTarget(lnghDC, lnghWnd);
  Refresh(false);
}

std::shared_ptr<forms::Picture> Plotboard::Picture(float sngTar) {
  const float q = float(Divide(Width(), Height()));
  // Stale extents are brought up to date on their use, as everywhere.
  const ViewBox fitted =
      FitThumbnail({SubL(ExMinX(), 10), SubL(ExMinY(), 10), AddL(ExMaxX(), 10), AddL(ExMaxY(), 10)}, q, sngTar);
  std::shared_ptr<forms::Picture> picture;
  {
    // The picture is taken from the control's own surface, so the view is changed for a moment and
    // put back by the guard. The previous lock state is restored, not simply switched off, since a
    // host may have locked the updates itself.
    struct Restore {
      Plotboard& pb;
      ViewBox view;
      bool grid, axis, locked;
      ~Restore() {
        pb.setMinX(view.minX);
        pb.setMaxX(view.maxX);
        pb.setMinY(view.minY);
        pb.setMaxY(view.maxY);
        pb.gridDraw_ = grid;
        pb.axisDraw_ = axis;
        pb.SetUserScaleFromView();
        pb.LockWindowUpdate(locked);
      }
    } restore{*this, {minX_, minY_, maxX_, maxY_}, gridDraw_, axisDraw_, UpdatesLocked()};
    // Keeps the passing view from showing on screen while it is drawn.
    LockWindowUpdate(true);
    gridDraw_ = axisDraw_ = false;
    setMinX(fitted.minX);
    setMaxX(fitted.maxX);
    setMinY(fitted.minY);
    setMaxY(fitted.maxY);
    Refresh(false);
    // Has to be taken inside the block, before the guard restores the view.
    picture = Image();
  }
  // The surface still holds the fitted drawing, so the ordinary one is painted again after the
  // restore.
  Refresh(false);
  return picture;
}

void Plotboard::UpdateCanvas() {
  if (painter_) painter_->Update();
}

void Plotboard::DrawGridAndAxes() {
  // A step of 0 or less would never reach the far edge.
  if (gridX_ <= 0 || gridY_ <= 0 || (!gridDraw_ && !axisDraw_) || !painter_) return;
  if (gridDraw_) {
    // The division cuts towards zero. From -105 with a step of 10 the first line is at -100; from
    // 105 it is at 100, just outside the view, where it does no harm. The 64-bit counter can step
    // past the largest Long without wrapping, so the loop ends.
    for (int64_t y = int64_t(minY_ / gridY_) * gridY_; y <= maxY_; y += gridY_)
      painter_->Line(minX_, int32_t(y), maxX_, int32_t(y), colorGrid_, 1, 13);
    for (int64_t x = int64_t(minX_ / gridX_) * gridX_; x <= maxX_; x += gridX_)
      painter_->Line(int32_t(x), minY_, int32_t(x), maxY_, colorGrid_, 1, 13);
  }
  if (axisDraw_) {
    painter_->Line(0, minY_, 0, maxY_, colorAxis_, 1, 13);
    painter_->Line(minX_, 0, maxX_, 0, colorAxis_, 1, 13);
  }
}

void Plotboard::DrawPoly(CDrwEntity& objPoly, int32_t drawStyle, const CPt* moveDist, const CPt* pivotPt,
                         float rotation, int32_t fillStyle) {
  if (!painter_) return;
  // An error in one entity is notified and the caller goes on, so a single entity that cannot be
  // drawn does not end the whole redraw.
  NotifyingStep([&] { painter_->Poly(objPoly, drawStyle, moveDist, pivotPt, rotation, fillStyle); });
}

void Plotboard::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t drawWidth, int32_t drawMode) {
  // Uses the pen as it is currently set, whereas the grid and the axes pass colours of their own.
  if (painter_) painter_->Line(x1, y1, x2, y2, IPlotboardPainter::kCurrentPen, drawWidth, drawMode);
}

void Plotboard::DrawRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (painter_) painter_->Rect(x1, y1, x2, y2);
}

void Plotboard::DrawPoint(CPt& objP, bool highlight) {
  if (painter_) painter_->Point(objP, highlight);
}

void Plotboard::DrawCircle(const CPt& objCenterPt, int32_t lngRadius) {
  if (painter_) painter_->Circle(objCenterPt, lngRadius);
}

void Plotboard::DrawLabelInit() {
  // Refresh brackets its labels with this and DrawLabelDone and passes initialized as true for
  // those in between. DrawMarked draws a single label outside such a pair and passes false.
  if (painter_) painter_->LabelsBegin();
}

void Plotboard::DrawLabelDone() {
  if (painter_) painter_->LabelsEnd();
}

void Plotboard::DrawLabel(CDrwEntity& objPoly, bool initialized) {
  if (painter_) painter_->Label(objPoly, initialized);
}

}  // namespace plotboard
