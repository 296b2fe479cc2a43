// The grid drawing control's mouse tools: EditMode with its cursor, hint and
// preparation, the common frame of a press, a move and a release (snapped
// world point, the gesture's drawing context, the host's event last), and
// the gestures of the tools.
#include <cmath>
#include <cstdlib>

#include "automation/Error.h"
#include "drawing/PlotboardControl.h"
#include "drawing/PlotboardSurface.h"
#include "forms/Forms.h"

namespace plotboard {

namespace {

constexpr int16_t kLeft = 1, kRight = 2;
constexpr int16_t kXorPen = 7, kNotXorPen = 10, kCopyPen = 13;
constexpr const char* kSelectHint = "Click to select a polygon or rectangle";
constexpr const char* kDaylOutside = "Daylighting reference point is outside the polygon, please adjust manually.";
constexpr const char* kNoEntities = "Must first create drawing entities ";

int32_t Sign(int32_t v, int32_t anchor, int32_t size) { return v < anchor ? -size : v > anchor ? size : 0; }

// Whether the point lies inside the polygon (alternate filling), for any
// number of points.
bool Inside(CDrwEntity& e, const CPt& p) {
  const auto& pts = *e.pts();
  const int32_t n = pts.Count();
  if (n < 3) return false;
  bool in = false;
  const double x = p.x(), y = p.y();
  for (int32_t i = 1, j = n; i <= n; j = i++) {
    const CPt& a = pts.PointAt(i);
    const CPt& b = pts.PointAt(j);
    if ((a.y() > y) != (b.y() > y) && x < double(b.x() - a.x()) * (y - a.y()) / double(b.y() - a.y()) + a.x())
      in = !in;
  }
  return in;
}

}  // namespace

// ---------------------------------------------------------------- tools

void Plotboard::ShowCursorPicture(int index) {
  setMouseIcon(images_[size_t(index)]);
  forms::Control::setMousePointer(forms::vbCustom);
}

void Plotboard::Hint(const std::string& text) {
  std::string msg = text;
  Message(msg);
}

void Plotboard::setEditMode(int32_t v) {
  editMode_ = v;
  PropertyChanged("EditMode");
  mousePointer_ = SurfaceMousePointer();
  auto pointer = [&](int16_t n) { forms::Control::setMousePointer(n); };
  switch (v) {
    case emRectangle:
    case emFixedRectangle:
    case emFixedStretchedRect:
      ShowCursorPicture(0), mousePointer_ = AddRect, Hint("Drag to form the rectangle");
      break;
    case emPolygon: ShowCursorPicture(1), mousePointer_ = AddPoly, Hint("Click for each polygon vertex"); break;
    case emAddLink:
      Hint("Click on any entity and draw a new link to another entity");
      ShowCursorPicture(4);
      break;
    case emSelectPoly: pointer(0), Hint(kSelectHint), Refresh(false); break;
    case emSelectPoint:
      BuildVertices();
      DeSelectEntities();
      pointer(0), Hint("Click to select a point"), Refresh(false);
      break;
    case emSelectSeg: BuildSegments(), pointer(0), Hint("Click on a line segment"), Refresh(false); break;
    case emMultiSelect: pointer(2), Hint("Click and drag to select rectangles"), Refresh(false); break;
    case emPan: ShowCursorPicture(2), mousePointer_ = PanMode; break;
    case emSetPivotPt: Hint("Click where you want to set the pivot point"), pointer(2); break;
    case emRotateAll: Hint("Drag the mouse to rotate"), ShowCursorPicture(5), mousePointer_ = Rotate; break;
    case emMoveAll:
    case emMoveEntity: Hint("Click on any entity and drag to new location"), pointer(5); break;
    case emMoveVertex:
      BuildVertices();
      ShowCursorPicture(4), mousePointer_ = AddLink;
      Hint("Click on the vertex you want to move and drag"), Refresh(false);
      break;
    case emMoveDaylRefPt:
      ChooseDaylEntity();
      Refresh(false);
      ShowCursorPicture(4);
      Hint("Click on the reference point you want to move and drag");
      break;
    case emZoomIn: ShowCursorPicture(3), mousePointer_ = ZoomInIcon, Hint("Drag over the area to zoom to"); break;
    case emZoomOut: ShowCursorPicture(8), mousePointer_ = ZoomOutIcon, Hint("Click on point to zoom out"); break;
    case emDelete: ShowCursorPicture(7), mousePointer_ = Delete, Hint("Click on the entity you want to delete"); break;
    default: break;
  }
  UpdateCanvas();
}

void Plotboard::ChooseDaylEntity() {
  const int32_t n = NumberEntitiesSelected();
  if (n == 1) {
    currentEntity_ = EntitySelected();
  } else if (n == 0 && entities_->Count() == 0) {
    forms::MsgBox(kNoEntities, forms::vbOKOnly);
    setEditMode(emSelectPoly);
    Refresh(false);
  } else if (n == 0) {
    currentEntity_ = entities_->At(1);
    SelectEntity(currentEntity_, false, true, false, false);
  } else {
    const int32_t id = EntitySelected()->ID();
    DeSelectEntities();
    SelectEntity(entities_->Item(automation::Variant(KeyOf(id))), false, true, false, false);
    currentEntity_ = EntitySelected();
  }
}

// ---------------------------------------------------------------- frame

PointL Plotboard::Snapped(float x, float y) const { return SnapPoint(ToLong(x), ToLong(y)); }

void Plotboard::SurfaceToWorld(float& x, float& y) const {
  const double w = Width(), h = Height();
  if (w == 0 || h == 0) return;
  const auto& m = panMapping_ ? *panMapping_ : std::array<float, 4>{scaleLeft_, scaleTop_, scaleWidth_, scaleHeight_};
  x = float(m[0] + x / w * m[2]);
  y = float(m[1] + y / h * m[3]);
}

void Plotboard::UserControl_MouseDown(int16_t button, int16_t shift, float x, float y) {
  SurfaceToWorld(x, y);
  PlotMouseDown(button, shift, x, y);
}
void Plotboard::UserControl_MouseMove(int16_t button, int16_t shift, float x, float y) {
  SurfaceToWorld(x, y);
  PlotMouseMove(button, shift, x, y);
}
void Plotboard::UserControl_MouseUp(int16_t button, int16_t shift, float x, float y) {
  SurfaceToWorld(x, y);
  PlotMouseUp(button, shift, x, y);
}
void Plotboard::UserControl_Click() { Click(); }
void Plotboard::UserControl_DblClick() { DblClick(); }

void Plotboard::PlotMouseDown(int16_t button, int16_t shift, float x, float y) {
  const PointL pt = Snapped(x, y);
  mouseDown_ = true;
  if (painter_) painter_->BeginGesture(minX_, maxX_, minY_, maxY_);
  switch (editMode_) {
    case emRectangle:
    case emFixedRectangle:
    case emFixedStretchedRect: RectanglePress(pt); break;
    case emPolygon: PolygonPress(button, pt); break;
    case emAddLink: linkSource_ = HitTest(ToLong(x), ToLong(y)); break;
    case emSelectPoly:
    case emSelectPoint:
    case emSelectSeg:
    case emDelete: SelectPress(button, x, y); break;
    case emPan:
      anchorX_ = pt.x, anchorY_ = pt.y;
      panMapping_ = std::array<float, 4>{scaleLeft_, scaleTop_, scaleWidth_, scaleHeight_};
      ShowCursorPicture(6), mousePointer_ = Panning;
      break;
    case emZoomIn:
    case emZoomOut:
      anchorX_ = pt.x, anchorY_ = pt.y;
      firstPointEntered_ = true;
      break;
    default: break;
  }
  MouseDown(button, shift, float(pt.x), float(pt.y));
}

void Plotboard::PlotMouseMove(int16_t button, int16_t shift, float x, float y) {
  if (!userMode_) return;
  PointL pt = Snapped(x, y);
  switch (editMode_) {
    case emRectangle:
    case emZoomIn:
      if (firstPointEntered_) {
        DrawRect(anchorX_, anchorY_, lastX_, lastY_);
        DrawRect(anchorX_, anchorY_, pt.x, pt.y);
      }
      break;
    case emFixedRectangle:
      if (firstPointEntered_) FixedRectangleMove(pt);
      break;
    case emFixedStretchedRect:
      if (firstPointEntered_) StretchedMove(pt);
      break;
    case emPolygon:
      if (firstPointEntered_) {
        DrawLine(anchorX_, anchorY_, lastX_, lastY_, 1, kXorPen);
        DrawLine(anchorX_, anchorY_, pt.x, pt.y, 1, kXorPen);
        UpdateCanvas();
      }
      break;
    case emPan:
      if (mouseDown_) pt = PanMove(pt);
      break;
    default: break;
  }
  lastX_ = pt.x, lastY_ = pt.y;
  MouseMove(button, shift, float(pt.x), float(pt.y));
}

void Plotboard::PlotMouseUp(int16_t button, int16_t shift, float x, float y) {
  const PointL pt = Snapped(x, y);
  mouseDown_ = false;
  // The gesture's context goes and the host hears its release however the
  // gesture's own steps end.
  struct Cleanup {
    Plotboard& pb;
    int16_t button, shift;
    PointL pt;
    bool failed = true;
    ~Cleanup() {
      pb.panMapping_.reset();
      if (pb.painter_) pb.painter_->EndGesture();
      if (failed) pb.MouseUp(button, shift, float(pt.x), float(pt.y));
    }
  } cleanup{*this, button, shift, pt};
  if (editMode_ == emPan) {
    ShowCursorPicture(2), mousePointer_ = PanMode;
    panMapping_.reset();
    SetUserScaleFromView();
    PanEvent();
  } else if (editMode_ == emSelectPoly || editMode_ == emDelete) {
    SelectRelease(button, x, y);
  } else if (firstPointEntered_) {
    switch (editMode_) {
      case emRectangle: RectangleRelease(pt); break;
      case emFixedRectangle: FixedRectangleRelease(pt); break;
      case emFixedStretchedRect: StretchedRelease(pt); break;
      case emZoomIn: ZoomInRelease(pt); break;
      case emZoomOut:
        firstPointEntered_ = false;
        CenterView(pt);
        ZoomOut(0.5f);
        SetUserScaleFromView();
        break;
      default: break;
    }
  } else if (editMode_ == emAddLink) {
    LinkRelease(x, y);
  }
  cleanup.failed = false;
  panMapping_.reset();
  if (painter_) painter_->EndGesture();
  MouseUp(button, shift, float(pt.x), float(pt.y));
}

// ---------------------------------------------------------------- creation

void Plotboard::RectanglePress(PointL pt) {
  rubberQuadrant_ = 0;
  if (painter_) painter_->SetBand(1, colorOutline_, 0, colorFill_, kNotXorPen);
  if (firstPointEntered_) return;
  CreateNewEntity();
  anchorX_ = pt.x, anchorY_ = pt.y;
  setFirstPointEntered(true);
  entityJustDrawn_->pts()->Add(pt.x, pt.y);
}

void Plotboard::CompleteShape(PointL corner, PointL pt, bool markDayl) {
  entityJustDrawn_->pts()->Add(corner.x, corner.y);
  DrawPoly(*entityJustDrawn_, dsOutline);
  if (markDayl) SetDefaultDaylRefPts(*entityJustDrawn_);
  lastX_ = pt.x, lastY_ = pt.y;
}

void Plotboard::RectangleRelease(PointL pt) {
  CompleteShape(pt, pt, drawDaylRefPt_);
  firstPointEntered_ = false;
  DrawComplete();
}

void Plotboard::FixedRectangleMove(PointL pt) {
  const int32_t w = Sign(pt.x, anchorX_, fixedRectWidth_), h = Sign(pt.y, anchorY_, fixedRectHeight_);
  auto quadrant = [](int32_t dx, int32_t dy) { return dx > 0 ? (dy > 0 ? 1 : 4) : (dy > 0 ? 2 : 3); };
  auto rectOf = [&](int16_t q) {
    const int32_t sx = (q == 1 || q == 4) ? fixedRectWidth_ : -fixedRectWidth_;
    const int32_t sy = (q == 1 || q == 2) ? fixedRectHeight_ : -fixedRectHeight_;
    DrawRect(anchorX_, anchorY_, AddL(anchorX_, sx), AddL(anchorY_, sy));
  };
  const bool flat = w == 0 || h == 0;
  if (rubberQuadrant_ == 0) {
    if (!flat) DrawRect(anchorX_, anchorY_, AddL(anchorX_, w), AddL(anchorY_, h));
  } else if (flat) {
    rectOf(rubberQuadrant_);
  } else if (quadrant(w, h) != rubberQuadrant_) {
    rectOf(rubberQuadrant_);
    DrawRect(anchorX_, anchorY_, AddL(anchorX_, w), AddL(anchorY_, h));
  }
  rubberQuadrant_ = flat ? 0 : int16_t(quadrant(w, h));
  UpdateCanvas();
}

void Plotboard::FixedRectangleRelease(PointL pt) {
  const int32_t w = Sign(pt.x, anchorX_, fixedRectWidth_), h = Sign(pt.y, anchorY_, fixedRectHeight_);
  if (w == 0 || h == 0) {
    rubberQuadrant_ = 0;
    return;
  }
  CompleteShape({AddL(anchorX_, w), AddL(anchorY_, h)}, pt, true);
  firstPointEntered_ = false;
  DrawComplete();
  rubberQuadrant_ = 0;
}

void Plotboard::StretchedMove(PointL pt) {
  const int64_t dx = std::llabs(int64_t(pt.x) - anchorX_), dy = std::llabs(int64_t(pt.y) - anchorY_);
  const int64_t distance = dx > dy ? dx : dy;
  for (size_t i = 1; i < fixedStretchedRect_.size(); ++i)
    if (distance < fixedStretchedRect_[i]) {
      stretchSize_ = fixedStretchedRect_[i];
      break;
    }
  const int32_t w = pt.x < anchorX_ ? -stretchSize_ : stretchSize_;
  const int32_t h = pt.y < anchorY_ ? -stretchSize_ : stretchSize_;
  if (stretchDX_ == 0 || stretchDY_ == 0) {
    DrawRect(anchorX_, anchorY_, AddL(anchorX_, w), AddL(anchorY_, h));
  } else if (w != stretchDX_ || h != stretchDY_) {
    DrawRect(anchorX_, anchorY_, AddL(anchorX_, stretchDX_), AddL(anchorY_, stretchDY_));
    DrawRect(anchorX_, anchorY_, AddL(anchorX_, w), AddL(anchorY_, h));
  }
  stretchDX_ = w, stretchDY_ = h;
  UpdateCanvas();
}

void Plotboard::StretchedRelease(PointL pt) {
  const int32_t w = Sign(pt.x, anchorX_, stretchSize_), h = Sign(pt.y, anchorY_, stretchSize_);
  if (w != 0 && h != 0) {
    CompleteShape({AddL(anchorX_, w), AddL(anchorY_, h)}, pt, true);
    DrawComplete();
  }
  firstPointEntered_ = false;
  rubberQuadrant_ = 0;
  stretchDX_ = stretchDY_ = 0;
}

void Plotboard::PolygonPress(int16_t button, PointL pt) {
  if (painter_) painter_->SetBand(0, colorOutline_, 0, colorFill_, kXorPen);
  if (button == kRight) {
    // Nothing to close without an open polygon.
    if (!firstPointEntered_ || !entityJustDrawn_) return;
    DrawLine(anchorX_, anchorY_, lastX_, lastY_, 1, kXorPen);
    DrawLine(anchorX_, anchorY_, startPtX_, startPtY_, 1, kCopyPen);
    firstPointEntered_ = false;
    SetDefaultDaylRefPts(*entityJustDrawn_);
    DrawPoly(*entityJustDrawn_, dsNotXOR);
    DrawPoly(*entityJustDrawn_, dsOutline);
    DrawComplete();
    setEditMode(emSelectPoly);
    UpdateCanvas();
    return;
  }
  if (!firstPointEntered_) {
    CreateNewEntity();
    anchorX_ = startPtX_ = pt.x;
    anchorY_ = startPtY_ = pt.y;
    setFirstPointEntered(true);
    entityJustDrawn_->setType_(dePolygon);
  } else {
    DrawLine(anchorX_, anchorY_, pt.x, pt.y, 1, kCopyPen);
    anchorX_ = pt.x, anchorY_ = pt.y;
  }
  entityJustDrawn_->pts()->Add(pt.x, pt.y);
  UpdateCanvas();
}

void Plotboard::SetDefaultDaylRefPts(CDrwEntity& e) {
  auto centre = e.CenterPt();
  e.setDaylRefPt(1, MakePt(centre->x(), centre->y()));
  e.setDaylRefPt(2, MakePt(centre->x(), centre->y()));
  DrawPoint(*e.DaylRefPt(1), false);
  if (e.Type_() == dePolygon && !Inside(e, *centre)) forms::MsgBox(kDaylOutside, forms::vbOKOnly);
}

void Plotboard::LinkRelease(float x, float y) {
  if (linkSource_) {
    linkTarget_ = HitTest(ToLong(x), ToLong(y));
    if (linkTarget_ && linkTarget_ != linkSource_) LinkComplete(linkSource_, linkTarget_);
  }
  Refresh(false);
  linkSource_.reset();
  linkTarget_.reset();
}

// ---------------------------------------------------------------- selection, delete

void Plotboard::SelectPress(int16_t button, float x, float y) {
  if (button != kLeft && button != kRight) return;
  if (button == kLeft && editMode_ != emSelectPoly && editMode_ != emDelete) return;
  if (auto e = EntityAtPt(*MakePt(ToLong(x), ToLong(y)))) {
    currentEntity_ = e;
    entityPressed_ = true;
  }
}

void Plotboard::SelectRelease(int16_t button, float x, float y) {
  if (!entityPressed_) return;
  entityPressed_ = false;
  auto at = EntityAtPt(*MakePt(ToLong(x), ToLong(y)));
  if (button == kRight) {
    if (at && at == currentEntity_) ContextMenu(currentEntity_);
  } else if (editMode_ == emDelete) {
    DeleteEntity(currentEntity_->ID());
  } else if (at && at == currentEntity_) {
    HitPoly(currentEntity_);
  }
}

// ---------------------------------------------------------------- pan, zoom

PointL Plotboard::PanMove(PointL pt) {
  const int32_t dx = SubL(pt.x, anchorX_), dy = SubL(pt.y, anchorY_);
  anchorX_ = pt.x, anchorY_ = pt.y;
  if (snapToGrid_ && dx == 0 && dy == 0) return pt;
  const int32_t maxX = SubL(maxX_, dx), maxY = SubL(maxY_, dy), minX = SubL(minX_, dx), minY = SubL(minY_, dy);
  setMaxX(maxX);
  setMaxY(maxY);
  setMinX(minX);
  setMinY(minY);
  Refresh(false);
  return {SubL(pt.x, dx), SubL(pt.y, dy)};
}

void Plotboard::ZoomInRelease(PointL pt) {
  firstPointEntered_ = false;
  if (pt.x == anchorX_ && pt.y == anchorY_) {
    auto centre = MakePt(pt.x, pt.y);
    ZoomIn(2, centre.get());
  } else {
    History().Push(minX_, minY_, maxX_, maxY_);
    FitViewToRect({anchorX_, anchorY_}, pt);
    Refresh(false);
    Zoom();
  }
  SetUserScaleFromView();
}

}  // namespace plotboard
