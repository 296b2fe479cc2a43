/*
 * Paints the board's shapes, lines, labels and links on a device context: a foreign one if it is
 * set, otherwise the board's own. Most drawing runs through WithDC, which lends the wrapper kept
 * in canvas_ and builds a temporary one when none is kept. A redraw or a gesture opens canvas_,
 * and madeCanvas_ and gestureCanvas_ record which of the two has to drop it. Begin and end calls
 * must therefore be paired, as must LabelsBegin and LabelsEnd. The canvas copy of a drag bypasses
 * the wrapper and moves raw pixels between the target and a memory bitmap.
 */
#include "drawing/PlotboardSurface.h"

#include <algorithm>

#include "drawing/CgdiCircle.h"
#include "drawing/CgdiLine.h"
#include "drawing/CgdiPicture.h"
#include "drawing/CgdiPolygon.h"
#include "drawing/CgdiPt.h"
#include "drawing/CgdiRect.h"
#include "drawing/CgdiText.h"
#include "drawing/LinkDrawing.h"
#include "drawing/PlotboardControl.h"

namespace plotboard {

namespace {
// With either XOR mode, drawing the same shape a second time restores the pixels beneath it; the
// copy pen simply overwrites them.
constexpr int32_t kCopyPen = 13, kNotXorPen = 10, kXorPen = 7;
constexpr int32_t kSolidFill = 0, kHollowFill = 1;
constexpr int32_t kSolidPen = 0, kDottedPen = 2;
// Margin of a label inside its entity, world units.
constexpr int32_t kLabelMargin = 10;

uint32_t Rgb(int32_t colour) { return uint32_t(colour); }
}  // namespace

// This and TargetHwnd test the same pointer, so context and window always come from the same side;
// a foreign window without a foreign context is ignored.
gdi::DeviceContext* PlotboardSurface::TargetDC() const { return foreignDC_ ? foreignDC_ : board_.hDC(); }
int32_t PlotboardSurface::TargetHwnd() const { return foreignDC_ ? foreignHwnd_ : board_.hWnd(); }

void PlotboardSurface::BeginRedraw(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY) {
  // Within an open gesture only the extents change. madeCanvas_ stays false, so the matching
  // EndRedraw leaves the gesture's wrapper alone.
  if (canvas_) {
    canvas_->UpdateExtents(minX, maxX, minY, maxY);
    return;
  }
  auto dc = std::make_shared<ChDC>();
  int32_t hwnd = TargetHwnd();
  dc->InitDC(TargetDC(), minX, maxX, minY, maxY, hwnd);
  // On failure canvas_ stays empty, and each later drawing call tries a wrapper of its own.
  if (!dc->Initialised()) return;
  canvas_ = dc;
  madeCanvas_ = true;
}

void PlotboardSurface::EndRedraw() {
  if (madeCanvas_) canvas_.reset();
  madeCanvas_ = false;
}

// Takes the board's current extents, where BeginRedraw uses those it is given. Returns null if the
// context can't be initialised.
ChDCPtr PlotboardSurface::OwnDC() {
  auto dc = std::make_shared<ChDC>();
  int32_t hwnd = TargetHwnd();
  dc->InitDC(TargetDC(), board_.MinX(), board_.MaxX(), board_.MinY(), board_.MaxY(), hwnd);
  return dc->Initialised() ? dc : nullptr;
}

template <class F>
void PlotboardSurface::WithDC(F&& f) {
  if (canvas_) {
    f(canvas_);
    return;
  }
  // Without a usable context f isn't run at all, so the operation silently draws nothing.
  if (ChDCPtr dc = OwnDC()) f(dc);
}

// The pen settings are made without a push, so on a kept canvas_ they remain as the starting state
// for later lines drawn with kCurrentPen.
void PlotboardSurface::Background(int32_t, int32_t, int32_t, int32_t) {
  WithDC([&](const ChDCPtr& dc) {
    dc->Cls();
    dc->setForeColor(uint32_t(board_.ForeColor()));
    dc->setDrawWidth(1);
    dc->setDrawMode(kCopyPen);
  });
}

void PlotboardSurface::Links(const CDrwEntities& entities, const LinkSettings& settings) {
  WithDC([&](const ChDCPtr& dc) { DrawAllLinks(dc, entities, settings); });
}

void PlotboardSurface::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t color, int32_t drawWidth,
                            int32_t drawMode) {
  WithDC([&](const ChDCPtr& dc) {
    // A line with its own colour restores the pen afterwards. With kCurrentPen nothing is pushed:
    // width 0 and mode 0 become 1 and 13 and stay that way.
    const bool ownPen = color != kCurrentPen;
    if (ownPen) {
      dc->PushProperties();
      dc->setForeColor(Rgb(color));
      dc->setDrawStyle(kSolidPen);
    }
    dc->setDrawWidth(drawWidth == 0 ? 1 : drawWidth);
    dc->setDrawMode(drawMode == 0 ? kCopyPen : drawMode);
    CgdiLine line;
    line.sethdc(dc);
    line.setStartPt(MakePt(x1, y1));
    line.setEndPt(MakePt(x2, y2));
    line.Draw();
    if (ownPen) dc->PopProperties();
  });
}

void PlotboardSurface::Poly(CDrwEntity& e, int32_t drawStyle, const CPt* distance, const CPt* pivot, float rotation,
                            int32_t fillStyle) {
  WithDC([&](const ChDCPtr& dc) {
    dc->PushProperties();
    dc->setForeColor(Rgb(board_.ColorOutline()));
    // Set before the switch, because dsOutline replaces the caller's fill style with a hollow one.
    dc->setFillStyle(fillStyle);
    // An entity's own fill wins, also over the highlight.
    int32_t fill = e.FillColor() != 0 ? e.FillColor()
                   : e.Hilighted()    ? board_.ColorHighlightFill()
                   : e.Moveable()     ? board_.ColorFill()
                                      : board_.ColorFillFixed();
    switch (drawStyle) {
      case dsSolid: dc->setDrawMode(kCopyPen); break;
      case dsNotXOR: dc->setDrawMode(kNotXorPen); break;
      case dsXOR: dc->setDrawMode(kXorPen); break;
      case dsOutline:
        dc->setDrawMode(kCopyPen);
        dc->setFillStyle(kHollowFill);
        break;
      case dsDefault:
        dc->setDrawMode(kCopyPen);
        fill = board_.ColorOutline();
        break;
      default: break;
    }
    // Has to follow the switch: dsDefault swaps the chosen fill for the outline colour, even when
    // the entity has a fill of its own.
    dc->setFillColor(Rgb(fill));
    dc->setDrawStyle(e.Selected() ? kDottedPen : kSolidPen);
    // GDI draws dotted pens only at width 1, so a wider pen would lose the mark of a selected
    // entity.
    dc->setDrawWidth(1);
    // The shapes only read the shift.
    if (!noShift_) noShift_ = MakePt(0, 0);
    // Without a distance, the shared zero point noShift_ stands in, which saves an allocation per
    // entity.
    CPtPtr moved = distance ? MakePt(distance->x(), distance->y()) : nullptr;
    CPtPtr& shift = moved ? moved : noShift_;
    if (e.Type_() == dePolygon) {
      CgdiPolygon polygon;
      polygon.sethdc(dc);
      if (pivot) {
        std::vector<CPtPtr> outline;
        for (const auto& n : *e.pts()) {
          // Rotates copies, so the entity's own points stay as they are; the shift is then passed
          // to Draw along with the turned outline.
          auto copy = MakePt(n.item->x(), n.item->y(), n.item->Z());
          copy->Rotate(*pivot, rotation);
          outline.push_back(copy);
        }
        polygon.Draw(outline, shift.get(), int32_t(outline.size()));
      } else {
        const CPts& points = *e.pts();
        polygon.Draw(&points, shift.get(), points.Count());
      }
    } else if (e.Type_() == deRectangle) {
      RECT box = e.BoundingRect();
      CgdiRect rect;
      rect.sethdc(dc);
      rect.Draw(box, shift);
      // An image that isn't a forms::Picture gives null here and is left out, while the rectangle
      // itself is still drawn.
      auto picture = e.ImageType() != itNone ? std::dynamic_pointer_cast<forms::Picture>(e.Image()) : nullptr;
      if (picture) {
        RECT target = e.BoundingRect();
        CgdiPicture painter;
        painter.sethdc(dc);
        painter.Draw(BitmapOf(*picture), target, int16_t(e.ImageType()));
      }
    }
    if (e.Selected() && board_.DrawDaylRefPt()) {
      board_.DrawPoint(*e.DaylRefPt(1), true);
      board_.DrawPoint(*e.DaylRefPt(2), false);
    }
    dc->PopProperties();
  });
}

namespace {
// The text attributes of labels: the text colour, a transparent background
// and the control's font.
void SetLabelAttributes(ChDC& dc, Plotboard& board) {
  dc.setTextColor(Rgb(board.ColorText()));
  dc.setFillStyle(kHollowFill);
  dc.setFont(board.Font());
}
}  // namespace

void PlotboardSurface::LabelsBegin() {
  // With no kept wrapper there is nothing to prepare; Label then sets the attributes for each text
  // itself.
  if (!canvas_) return;
  canvas_->PushProperties();
  SetLabelAttributes(*canvas_, board_);
}

void PlotboardSurface::LabelsEnd() {
  if (canvas_) canvas_->PopProperties();
}

void PlotboardSurface::Label(CDrwEntity& e, bool initialized) {
  if (e.Label().empty()) return;
  WithDC([&](const ChDCPtr& dc) {
    // A series set the attributes on the redraw's wrapper already.
    const bool own = !initialized || dc != canvas_;
    if (own) {
      dc->PushProperties();
      SetLabelAttributes(*dc, board_);
    }
    CgdiText text;
    text.sethdc(dc);
    text.setMargin(kLabelMargin);
    text.setTextRect(e.BoundingRect());
    text.WriteText(e.Label());
    if (own) dc->PopProperties();
  });
}

void PlotboardSurface::Point(const CPt& p, bool highlight) {
  WithDC([&](const ChDCPtr& dc) {
    dc->PushProperties();
    dc->setForeColor(Rgb(board_.ColorOutline()));
    dc->setDrawMode(kCopyPen);
    dc->setFillStyle(kSolidFill);
    // The solid fill covers what lies under the marker, also when it isn't highlighted and takes
    // the background colour.
    dc->setFillColor(highlight ? Rgb(board_.ColorHighlightFill()) : uint32_t(board_.BackColor()));
    CgdiPt marker;
    marker.sethdc(dc);
    marker.setPtCoord(MakePt(p.x(), p.y()));
    marker.Draw();
    Update();
    dc->PopProperties();
  });
}

void PlotboardSurface::Circle(const CPt& centre, int32_t radius) {
  WithDC([&](const ChDCPtr& dc) {
    dc->PushProperties();
    dc->setForeColor(Rgb(board_.ColorOutline()));
    // Drawing the same circle again with this mode removes it.
    dc->setDrawMode(kNotXorPen);
    dc->setFillColor(uint32_t(board_.BackColor()));
    dc->setFillStyle(kHollowFill);
    int32_t x = centre.x(), y = centre.y(), r = radius;
    CgdiCircle circle;
    circle.sethdc(dc);
    circle.Draw(x, y, r);
    dc->PopProperties();
  });
}

void PlotboardSurface::Rect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  WithDC([&](const ChDCPtr& dc) {
    // World y grows upwards here, so top is the larger y: corners (30, 5) and (10, 25) give left
    // 10, top 25, right 30, bottom 5. Pen and fill are left as they are, so a gesture's SetBand
    // settings apply.
    RECT r{std::min(x1, x2), std::max(y1, y2), std::max(x1, x2), std::min(y1, y2)};
    CPtPtr none;
    CgdiRect rect;
    rect.sethdc(dc);
    rect.Draw(r, none);
  });
  Update();
}

void PlotboardSurface::Update() {
  // The board's surface is only shown when it was the one drawn on.
  if (foreignDC_) return;
  board_.Target()->Painted();
  board_.ShowSurface();
}

void PlotboardSurface::BeginGesture(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY) {
  auto dc = std::make_shared<ChDC>();
  int32_t hwnd = TargetHwnd();
  dc->InitDC(TargetDC(), minX, maxX, minY, maxY, hwnd);
  if (!dc->Initialised()) return;
  dc->setDrawMode(kXorPen);
  canvas_ = dc;
  // The gesture now owns canvas_, so an EndRedraw during it must not drop the wrapper.
  madeCanvas_ = false;
  gestureCanvas_ = true;
}

void PlotboardSurface::SetBand(int16_t drawStyle, int32_t foreColor, int16_t fillStyle, int32_t fillColor,
                               int16_t drawMode) {
  if (!canvas_) return;
  canvas_->setDrawStyle(drawStyle);
  canvas_->setForeColor(Rgb(foreColor));
  canvas_->setFillStyle(fillStyle);
  canvas_->setFillColor(Rgb(fillColor));
  canvas_->setDrawMode(drawMode);
}

void PlotboardSurface::EndGesture() {
  // The rubber link's line holds the gesture's wrapper.
  rubber_.Release();
  if (gestureCanvas_) canvas_.reset();
  gestureCanvas_ = false;
}

// ---------------------------------------------------------------- drag feedback

void PlotboardSurface::RubberLink(CDrwEntity& source, float x, float y, const LinkSettings& settings) {
  WithDC([&](const ChDCPtr& dc) { rubber_.Draw(dc, &source, x, y, settings); });
}

void PlotboardSurface::SomeLinks(LinkSet which, const CDrwEntities& entities, CDrwEntity* entity,
                                 const LinkSettings& settings) {
  WithDC([&](const ChDCPtr& dc) {
    switch (which) {
      case LinkSet::Unselected: DrawUnselectedLinks(dc, entities, settings); break;
      // A missing entity is passed on as ID 0, whereas LinkSet::Entity draws nothing without one.
      case LinkSet::ExceptCurrent: DrawLinksExceptCurrent(dc, entities, entity ? entity->ID() : 0, settings); break;
      case LinkSet::Selection: DrawSelectionLinks(dc, entities, settings); break;
      case LinkSet::Entity:
        if (entity) DrawEntityLinks(dc, *entity, settings);
        break;
    }
  });
}

namespace {
// Runs f on dc in device pixels, with its mapping put back afterwards.
template <class F>
void InPixels(gdi::DeviceContext& dc, F&& f) {
  // BitBlt takes logical units. MM_TEXT with both origins at zero makes them equal device pixels,
  // whatever world scale the target has.
  const int32_t saved = dc.SaveDC();
  dc.SetMapMode(gdi::MM_TEXT);
  dc.SetWindowOrgEx(0, 0);
  dc.SetViewportOrgEx(0, 0);
  f();
  dc.RestoreDC(saved);
}
}  // namespace

void PlotboardSurface::SaveCanvas() {
  gdi::DeviceContext* target = TargetDC();
  const int32_t w = board_.ClientWidthPixels(), h = board_.ClientHeightPixels();
  if (!target || w <= 0 || h <= 0) return;
  // One copy serves the whole drag while the size stays.
  if (!savedCanvas_ || savedWidth_ != w || savedHeight_ != h) {
    savedCanvas_ = target->CreateCompatibleDC();
    // The bitmap is made from the target because a new memory context holds a monochrome one, and
    // a bitmap compatible with that would lose the colours.
    savedCanvas_->SelectBitmap(target->CreateCompatibleBitmap(w, h));
    savedWidth_ = w, savedHeight_ = h;
  }
  InPixels(*target, [&] { savedCanvas_->BitBlt(0, 0, w, h, target, 0, 0, gdi::SRCCOPY); });
  savedShown_ = true;
}

void PlotboardSurface::RestoreCanvas() {
  gdi::DeviceContext* target = TargetDC();
  if (!target || !savedShown_) return;
  // Uses the saved size rather than the current one, so the copy goes back unscaled.
  InPixels(*target, [&] { target->BitBlt(0, 0, savedWidth_, savedHeight_, savedCanvas_.get(), 0, 0, gdi::SRCCOPY); });
}

// Only marks the copy as stale; the bitmap stays for the next SaveCanvas of the same size.
void PlotboardSurface::ForgetCanvas() { savedShown_ = false; }

}  // namespace plotboard
