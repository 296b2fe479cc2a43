// The grid drawing control's mouse tools: EditMode with its cursor, hint and
// preparation, the common frame of a press, a move and a release (snapped
// world point, the gesture's drawing context, the host's event last), and
// the gestures of the tools.
#include <cmath>
#include <cstdlib>

#include "automation/Error.h"
#include "drawing/LinkDrawing.h"
#include "drawing/PlotboardControl.h"
#include "drawing/PlotboardSurface.h"
#include "forms/Forms.h"

namespace plotboard {

namespace {

// Button values as the mouse events deliver them. SelectPress compares for equality and ignores
// any other button.
constexpr int16_t kLeft = 1, kRight = 2;
// Raster modes of the platform's pens. With 7 and 10, drawing the same line a second time restores
// what was below it, and the rubber lines of all tools rest on that. With 13 the line simply
// covers the surface, as needed for edges that are to stay.
constexpr int16_t kXorPen = 7, kNotXorPen = 10, kCopyPen = 13;
constexpr const char* kSelectHint = "Click to select a polygon or rectangle";
constexpr const char* kDaylOutside = "Daylighting reference point is outside the polygon, please adjust manually.";
constexpr const char* kNoEntities = "Must first create drawing entities ";

// Gives the size the direction of the pointer as seen from the anchor, and 0 when they are level.
// With an anchor of 100 and a size of 25, a pointer at 80 gives -25, at 130 gives 25 and at 100
// gives 0. Callers read the 0 as a shape without area.
int32_t Sign(int32_t v, int32_t anchor, int32_t size) { return v < anchor ? -size : v > anchor ? size : 0; }

// Whether the point lies inside the polygon (alternate filling), for any
// number of points.
bool Inside(CDrwEntity& e, const CPt& p) {
  const auto& pts = *e.pts();
  const int32_t n = pts.Count();
  // Fewer than three points enclose nothing. A rectangle is stored as two corners and so ends here
  // too, which is why SetDefaultDaylRefPts checks the type before it asks.
  if (n < 3) return false;
  bool in = false;
  const double x = p.x(), y = p.y();
  // Points count from 1. Starting j at the last point makes the closing edge the first one tested;
  // after that j trails i by one.
  for (int32_t i = 1, j = n; i <= n; j = i++) {
    const CPt& a = pts.PointAt(i);
    const CPt& b = pts.PointAt(j);
    // Counts the edges crossed by a ray running right from the point. The first comparison holds
    // only when the ends lie on different sides of y, so the division never meets a zero height,
    // and a vertex exactly at y is not counted twice. For the square (0,0), (10,0), (10,10),
    // (0,10) and the point (5,5) only the edge at x = 10 is crossed, one flip, so the point is
    // inside.
    if ((a.y() > y) != (b.y() > y) && x < double(b.x() - a.x()) * (y - a.y()) / double(b.y() - a.y()) + a.x()) in = !in;
  }
  return in;
}

}  // namespace

// ---------------------------------------------------------------- tools

void Plotboard::ShowCursorPicture(int index) {
  // The index must lie within images_. The picture is put in place before the pointer type that
  // shows it.
  setMouseIcon(images_[size_t(index)]);
  // Calling the base class directly leaves mousePointer_, the value the control reports, as it is.
  // Tools that report a shape of their own set it beside this call.
  forms::Control::setMousePointer(forms::vbCustom);
}

void Plotboard::Hint(const std::string& text) {
  // Message gets a local copy, so a change made to the text there cannot reach the caller's
  // string.
  std::string msg = text;
  Message(msg);
}

// Stores the mode first, so that whatever the preparation triggers already sees the new tool, then
// prepares the data, cursor and hint that tool needs. An unfinished gesture is not ended here:
// firstPointEntered_ keeps its value. A value without a case is stored as well, but gets no cursor
// or hint.
void Plotboard::setEditMode(int32_t v) {
  editMode_ = v;
  PropertyChanged("EditMode");
  // Back to the default shape, so that a mode without one of its own does not go on reporting that
  // of the mode before.
  mousePointer_ = SurfaceMousePointer();
  auto pointer = [&](int16_t n) { forms::Control::setMousePointer(n); };
  switch (v) {
    case emRectangle:
    case emFixedRectangle:
    case emFixedStretchedRect: ShowCursorPicture(0), mousePointer_ = AddRect, Hint("Drag to form the rectangle"); break;
    case emPolygon: ShowCursorPicture(1), mousePointer_ = AddPoly, Hint("Click for each polygon vertex"); break;
    case emAddLink:
      Hint("Click on any entity and draw a new link to another entity");
      ShowCursorPicture(4);
      break;
    case emSelectPoly: pointer(0), Hint(kSelectHint), Refresh(false); break;
    case emSelectPoint:
      // VertexAtPt searches vertices_, so the list has to be brought up to date with the entities
      // before the first click. The same holds for emMoveVertex below.
      BuildVertices();
      DeSelectEntities();
      pointer(0), Hint("Click to select a point"), Refresh(false);
      break;
    // SelectPress walks segments_ to find the line under the pointer, hence the build on entering
    // the mode.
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

// Settles which entity currentEntity_ stands for while reference points are moved: the single
// selected one, else the first entity, else one out of a larger selection. With no entities at all
// there is nothing to work on, and the mode goes back to emSelectPoly after a message.
void Plotboard::ChooseDaylEntity() {
  const int32_t n = NumberEntitiesSelected();
  if (n == 1) {
    currentEntity_ = EntitySelected();
  } else if (n == 0 && entities_->Count() == 0) {
    forms::MsgBox(kNoEntities, forms::vbOKOnly);
    setEditMode(emSelectPoly);
    Refresh(false);
  } else if (n == 0) {
    // The collection counts from 1, and the branch above has already ruled out an empty one.
    currentEntity_ = entities_->At(1);
    SelectEntity(currentEntity_, false, true, false, false);
  } else {
    // The id must be read before DeSelectEntities, since afterwards EntitySelected no longer leads
    // to this entity. The entity is then found again by its key and selected alone.
    const int32_t id = EntitySelected()->ID();
    DeSelectEntities();
    SelectEntity(entities_->Item(automation::Variant(KeyOf(id))), false, true, false, false);
    currentEntity_ = EntitySelected();
  }
}

// ---------------------------------------------------------------- frame

PointL Plotboard::Snapped(float x, float y) const { return SnapPoint(ToLong(x), ToLong(y)); }

// The surface's user scale is the view: positions arrive in world units.
void Plotboard::UserControl_MouseDown(int16_t button, int16_t shift, float x, float y) {
  PlotMouseDown(button, shift, x, y);
}
void Plotboard::UserControl_MouseMove(int16_t button, int16_t shift, float x, float y) {
  PlotMouseMove(button, shift, x, y);
}
void Plotboard::UserControl_MouseUp(int16_t button, int16_t shift, float x, float y) {
  PlotMouseUp(button, shift, x, y);
}
void Plotboard::UserControl_Click() { Click(); }
void Plotboard::UserControl_DblClick() { DblClick(); }

// Sets up the state that moves and the release go on with: the anchor, the entity or vertex that
// was hit, and firstPointEntered_, which tells them that a gesture is open. A press that hits
// nothing leaves that flag alone, and the later steps then have nothing to do.
void Plotboard::PlotMouseDown(int16_t button, int16_t shift, float x, float y) {
  const PointL pt = Snapped(x, y);
  mouseDown_ = true;
  pressX_ = pt.x, pressY_ = pt.y;
  // Moves and the release come to the control also outside its window.
  SetCapture();
  // Paired with EndGesture in PlotMouseUp. The painter may be absent, so every use of it is
  // guarded while the geometry goes on without it.
  if (painter_) painter_->BeginGesture(minX_, maxX_, minY_, maxY_);
  switch (editMode_) {
    case emRectangle:
    case emFixedRectangle:
    case emFixedStretchedRect: RectanglePress(pt); break;
    case emPolygon: PolygonPress(button, pt); break;
    // Linking does not set firstPointEntered_. The gesture is open as long as linkSource_ is set,
    // and the release has a branch of its own for it.
    case emAddLink: linkSource_ = HitTest(ToLong(x), ToLong(y)); break;
    case emSelectPoly:
    case emSelectPoint:
    case emSelectSeg:
    case emDelete: SelectPress(button, x, y); break;
    case emMultiSelect:
      if (painter_) painter_->SetBand(1, colorOutline_, 0, colorFill_, kNotXorPen);
      // The band is measured from the raw position, as BandMove and the release do too. A snapped
      // anchor would put the corner beside the cursor.
      anchorX_ = ToLong(x), anchorY_ = ToLong(y);
      firstPointEntered_ = true;
      break;
    case emSetPivotPt:
      // This click only places the pivot. Turning begins with the next press, which arrives in
      // emRotateAll and goes to RotatePress.
      pivotPt_ = MakePt(pt.x, pt.y);
      setEditMode(emRotateAll);
      Refresh(false);
      break;
    case emRotateAll: RotatePress(pt); break;
    case emMoveAll:
      anchorX_ = pt.x, anchorY_ = pt.y;
      setFirstPointEntered(true);
      // The surface is wiped to the grid and the movable entities are put back as inverting
      // ghosts, so that each move can take them off by drawing them again.
      ClearToGrid();
      DrawMovableEntities(dsNotXOR, nullptr, 0);
      MarkStale();
      break;
    case emMoveEntity: MoveEntityPress(pt, x, y); break;
    case emMoveVertex:
      selectedVertex_ = VertexAtPt(ToLong(x), ToLong(y), 10);
      if (selectedVertex_) {
        HitVertex(selectedVertex_);
        setFirstPointEntered(true);
        // The anchor is the vertex itself and not the place clicked, which may be up to the
        // tolerance away from it.
        anchorX_ = selectedVertex_->Pt()->x(), anchorY_ = selectedVertex_->Pt()->y();
      }
      break;
    case emMoveDaylRefPt: DaylPress(pt, ToLong(x), ToLong(y)); break;
    case emPan:
      anchorX_ = pt.x, anchorY_ = pt.y;
      // Positions keep arriving in the scale that held at the press while the view moves. PanMove
      // measures each step from the last raw position and would go wrong if the scale changed
      // between two moves.
      holdScale_ = true;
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
  // Moves count only while the host program runs, not at design time.
  if (!UserMode()) return;
  // Not const, because panning replaces it with the point that lies under the cursor in the
  // shifted view. The host and lastX_ then get that one.
  PointL pt = Snapped(x, y);
  switch (editMode_) {
    case emAddLink:
      if (linkSource_ && painter_) {
        painter_->RubberLink(*linkSource_, x, y, LinkSettingsNow());
        dragFirstMove_ = false;
        UpdateCanvas();
      }
      break;
    case emRectangle:
    case emZoomIn:
      if (firstPointEntered_) {
        // lastX_ and lastY_ change at the end of this method, so here they still give the
        // rectangle of the previous move. That one is repeated first, then the new one is drawn.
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
        // Under kXorPen the repeat of the old line removes it, which works only if both ends are
        // exactly those it was drawn with.
        DrawLine(anchorX_, anchorY_, lastX_, lastY_, 1, kXorPen);
        DrawLine(anchorX_, anchorY_, pt.x, pt.y, 1, kXorPen);
        UpdateCanvas();
      }
      break;
    case emPan:
      if (mouseDown_) pt = PanMove(pt);
      break;
    case emMultiSelect:
      if (button == kLeft && firstPointEntered_) BandMove(ToLong(x), ToLong(y));
      UpdateCanvas();
      break;
    case emRotateAll:
      if (firstPointEntered_) {
        if (dragFirstMove_) DrawMovableEntities(dsNotXOR, pivotPt_.get(), ghostRotation_);
        // ghostRotation_ has to hold the angle at which the ghosts were last drawn, or the repeat
        // would not cover them. RotatePress sets it to 0 to match the unturned ghosts it draws.
        ghostRotation_ = RotationTo(pt);
        DrawMovableEntities(dsNotXOR, pivotPt_.get(), ghostRotation_);
        UpdateCanvas();
      }
      break;
    case emMoveAll:
      // Without a step there is nothing to redraw, which is common with snapping. Otherwise the
      // ghosts must go before TranslateAll changes the coordinates they were drawn from.
      if (firstPointEntered_ && (pt.x != anchorX_ || pt.y != anchorY_)) {
        DrawMovableEntities(dsNotXOR, nullptr, 0);
        TranslateAll(SubL(pt.x, anchorX_), SubL(pt.y, anchorY_));
        // The anchor follows the pointer, so each move adds just its own step. From an anchor of
        // 100, moves to 110 and 130 shift the entities by 10 and then 20.
        anchorX_ = pt.x, anchorY_ = pt.y;
        DrawMovableEntities(dsNotXOR, nullptr, 0);
        UpdateCanvas();
      }
      break;
    case emMoveEntity:
      if (firstPointEntered_ && currentEntity_) MoveEntityDrag(pt);
      break;
    case emMoveVertex:
      if (firstPointEntered_ && selectedVertex_)
        for (const auto& n : *selectedVertex_->AdjPts()) {
          // Each neighbour of the vertex gets a rubber line to the pointer: the old one is
          // removed, then the new one drawn.
          DrawLine(n.item->x(), n.item->y(), lastX_, lastY_, 1, kXorPen);
          DrawLine(n.item->x(), n.item->y(), pt.x, pt.y, 1, kXorPen);
        }
      break;
    case emMoveDaylRefPt:
      if (firstPointEntered_) {
        DrawLine(anchorX_, anchorY_, lastX_, lastY_, 1, kXorPen);
        DrawLine(anchorX_, anchorY_, pt.x, pt.y, 1, kXorPen);
      }
      UpdateCanvas();
      break;
    default: break;
  }
  // Must come after the tool, which needs the previous point to remove what it drew and to measure
  // its step.
  lastX_ = pt.x, lastY_ = pt.y;
  MouseMove(button, shift, float(pt.x), float(pt.y));
}

void Plotboard::PlotMouseUp(int16_t button, int16_t shift, float x, float y) {
  const PointL pt = Snapped(x, y);
  mouseDown_ = false;
  // The capture goes before anything of the release runs, so that a host may
  // open a dialog or a menu from any event of it.
  ReleaseCapture();
  // The gesture's context goes and the host hears its release however the
  // gesture's own steps end.
  struct Cleanup {
    // The destructor also runs when a step of the release throws. The flag failed stays true until
    // the normal end, so the host is told from here only when the regular call was not reached.
    // EndGesture is not tied to the flag and therefore runs a second time after a normal release.
    Plotboard& pb;
    int16_t button, shift;
    PointL pt;
    bool failed = true;
    ~Cleanup() {
      pb.holdScale_ = false;
      if (pb.painter_) pb.painter_->EndGesture();
      if (failed) pb.MouseUp(button, shift, float(pt.x), float(pt.y));
    }
  } cleanup{*this, button, shift, pt};
  if (editMode_ == emPan) {
    ShowCursorPicture(2), mousePointer_ = PanMode;
    // Let go of the scale before it is set from the panned view. From here on positions arrive in
    // units of the new view.
    holdScale_ = false;
    SetUserScaleFromView();
    PanEvent();
  } else if (editMode_ == emSelectPoly || editMode_ == emDelete) {
    SelectRelease(button, x, y);
  } else if (editMode_ == emMultiSelect) {
    // Raw again, to match the anchor taken at the press.
    lastX_ = ToLong(x), lastY_ = ToLong(y);
    auto chosen = EntitiesInRect({anchorX_, anchorY_}, {lastX_, lastY_});
    EntitiesSelected(chosen);
    // Clearing bandShown_ keeps the next band from trying to remove this one, which the refresh
    // wipes away.
    firstPointEntered_ = bandShown_ = false;
    Refresh(false);
  } else if (firstPointEntered_) {
    // A polygon has no case here. Its points come from presses, so it stays open across releases
    // until the right button closes it.
    switch (editMode_) {
      case emRectangle: RectangleRelease(pt); break;
      case emFixedRectangle: FixedRectangleRelease(pt); break;
      case emFixedStretchedRect: StretchedRelease(pt); break;
      case emZoomIn: ZoomInRelease(pt); break;
      case emRotateAll: RotateRelease(x, y); break;
      case emMoveAll: {
        // The moves have already shifted the entities; this is what is left between the last move
        // and the release.
        const int32_t dx = SubL(pt.x, anchorX_), dy = SubL(pt.y, anchorY_);
        quadtree_ = std::make_unique<CQuadTree>();
        TranslateAll(dx, dy);
        firstPointEntered_ = false;
        MarkStale();
        // The tree is filled from the final coordinates. RedrawEntitiesInView asks it what to
        // draw, so positions from before the move would leave entities out.
        quadtree_->AddEntities(*entities_);
        Refresh(false);
        MoveAll(MakePt(dx, dy));
        break;
      }
      case emMoveEntity: MoveEntityRelease(pt); break;
      case emMoveVertex: {
        // The extra reference keeps the vertex alive even if selectedVertex_ is replaced during
        // the call.
        auto vertex = selectedVertex_;
        MoveVertex(vertex, MakePt(pt.x, pt.y));
        Refresh(false);
        firstPointEntered_ = false;
        break;
      }
      case emMoveDaylRefPt: DaylRelease(pt); break;
      case emZoomOut:
        firstPointEntered_ = false;
        // The clicked point becomes the centre of the view first, so the zoom that follows widens
        // around it.
        CenterView(pt);
        ZoomOut(0.5f);
        SetUserScaleFromView();
        break;
      default: break;
    }
  } else if (editMode_ == emAddLink) {
    LinkRelease(x, y);
  }
  // Set before the host's event, so that an exception from MouseUp does not make Cleanup raise the
  // event again.
  cleanup.failed = false;
  holdScale_ = false;
  if (painter_) painter_->EndGesture();
  MouseUp(button, shift, float(pt.x), float(pt.y));
}

// ---------------------------------------------------------------- creation

void Plotboard::RectanglePress(PointL pt) {
  // 0 means that no rubber rectangle is on the surface. FixedRectangleMove uses the value to
  // decide whether there is one to remove.
  rubberQuadrant_ = 0;
  if (painter_) painter_->SetBand(1, colorOutline_, 0, colorFill_, kNotXorPen);
  // A press during an open drag must not create a second entity. This happens after a fixed
  // rectangle was released level with its anchor: the entity and the anchor are kept, and the drag
  // goes on.
  if (firstPointEntered_) return;
  CreateNewEntity();
  anchorX_ = pt.x, anchorY_ = pt.y;
  setFirstPointEntered(true);
  entityJustDrawn_->pts()->Add(pt.x, pt.y);
}

// Adds the second corner, which together with the one from the press makes the whole shape. The
// corner can differ from the pointer: with an anchor of (100,100), a fixed size of 40 by 20 and
// the pointer at (130,90) it is (140,80), while lastX_ and lastY_ get the pointer.
void Plotboard::CompleteShape(PointL corner, PointL pt, bool markDayl) {
  entityJustDrawn_->pts()->Add(corner.x, corner.y);
  DrawPoly(*entityJustDrawn_, dsOutline);
  if (markDayl) MarkDefaultDaylRefPts(*entityJustDrawn_);
  lastX_ = pt.x, lastY_ = pt.y;
}

void Plotboard::RectangleRelease(PointL pt) {
  CompleteShape(pt, pt, drawDaylRefPt_);
  // Cleared before DrawComplete, so that the host hears of the shape when the gesture is already
  // over.
  firstPointEntered_ = false;
  DrawComplete();
}

void Plotboard::FixedRectangleMove(PointL pt) {
  // Only the side of the anchor matters, not the distance. With an anchor of (100,100), a size of
  // 40 by 20 and the pointer at (70,150), w is -40 and h is 20, which is quadrant 2.
  const int32_t w = Sign(pt.x, anchorX_, fixedRectWidth_), h = Sign(pt.y, anchorY_, fixedRectHeight_);
  auto quadrant = [](int32_t dx, int32_t dy) { return dx > 0 ? (dy > 0 ? 1 : 4) : (dy > 0 ? 2 : 3); };
  // Turns a quadrant number back into the rectangle it stands for, so that the one on the surface
  // can be repeated and thereby removed. The numbering has to mirror that of quadrant above.
  auto rectOf = [&](int16_t q) {
    const int32_t sx = (q == 1 || q == 4) ? fixedRectWidth_ : -fixedRectWidth_;
    const int32_t sy = (q == 1 || q == 2) ? fixedRectHeight_ : -fixedRectHeight_;
    DrawRect(anchorX_, anchorY_, AddL(anchorX_, sx), AddL(anchorY_, sy));
  };
  // Four cases follow: nothing shown yet, so draw; pointer level with the anchor, so remove; other
  // quadrant, so remove and draw; same quadrant, so leave the rectangle alone.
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
  // No direction, no shape. firstPointEntered_ stays set, so the next press and release can still
  // finish this entity.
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
  // Widened to 64 bits before subtracting, so that points far apart do not overflow. The longer of
  // the two axes counts as the distance.
  const int64_t dx = std::llabs(int64_t(pt.x) - anchorX_), dy = std::llabs(int64_t(pt.y) - anchorY_);
  const int64_t distance = dx > dy ? dx : dy;
  // Takes the first size larger than the distance, so the sizes from index 1 on should ascend.
  // With 10, 20 and 40, a distance of 25 gives 40. Beyond the largest size no entry matches and
  // stretchSize_ keeps its last value.
  for (size_t i = 1; i < fixedStretchedRect_.size(); ++i)
    if (distance < fixedStretchedRect_[i]) {
      stretchSize_ = fixedStretchedRect_[i];
      break;
    }
  // A pointer level with the anchor counts as the positive side here, so a move always has a
  // rectangle to show. The release uses Sign instead and creates no shape in that case.
  const int32_t w = pt.x < anchorX_ ? -stretchSize_ : stretchSize_;
  const int32_t h = pt.y < anchorY_ ? -stretchSize_ : stretchSize_;
  // A zero extent means that no rectangle is on the surface yet. Otherwise the old one is removed
  // and a new one drawn, unless both are the same.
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
  // Unlike the fixed rectangle, the gesture ends here even when no shape came of it, so the next
  // drag starts without a remembered extent.
  stretchDX_ = stretchDY_ = 0;
}

void Plotboard::PolygonPress(int16_t button, PointL pt) {
  if (painter_) painter_->SetBand(0, colorOutline_, 0, colorFill_, kXorPen);
  if (button == kRight) {
    // Nothing to close without an open polygon.
    if (!firstPointEntered_ || !entityJustDrawn_) return;
    // The right button adds no point. The rubber edge is taken off, and a lasting edge runs from
    // the last vertex back to the first.
    DrawLine(anchorX_, anchorY_, lastX_, lastY_, 1, kXorPen);
    DrawLine(anchorX_, anchorY_, startPtX_, startPtY_, 1, kCopyPen);
    // Has to be cleared before the mode changes below, as setEditMode would otherwise carry the
    // open gesture into the selection tool.
    firstPointEntered_ = false;
    MarkDefaultDaylRefPts(*entityJustDrawn_);
    DrawPoly(*entityJustDrawn_, dsNotXOR);
    DrawPoly(*entityJustDrawn_, dsOutline);
    DrawComplete();
    setEditMode(emSelectPoly);
    UpdateCanvas();
    return;
  }
  if (!firstPointEntered_) {
    CreateNewEntity();
    // The start is kept apart from the anchor: the anchor moves on to each new vertex, while the
    // closing edge needs the first one.
    anchorX_ = startPtX_ = pt.x;
    anchorY_ = startPtY_ = pt.y;
    setFirstPointEntered(true);
    entityJustDrawn_->setType_(dePolygon);
  } else {
    // The edge to the new vertex is drawn over the rubber line with the copy pen and stays.
    DrawLine(anchorX_, anchorY_, pt.x, pt.y, 1, kCopyPen);
    anchorX_ = pt.x, anchorY_ = pt.y;
  }
  entityJustDrawn_->pts()->Add(pt.x, pt.y);
  UpdateCanvas();
}

bool Plotboard::SetDefaultDaylRefPts(CDrwEntity& e) {
  auto centre = e.CenterPt();
  // Two separate points at the same place. TranslateAll and RotateAll change each of them, so one
  // shared object would be moved twice.
  e.setDaylRefPt(1, MakePt(centre->x(), centre->y()));
  e.setDaylRefPt(2, MakePt(centre->x(), centre->y()));
  // The centre of a rectangle lies inside it, and Inside could not tell from two corners. The
  // centre of a concave polygon can fall outside, which is what the result reports.
  return e.Type_() == deRectangle || Inside(e, *e.DaylRefPt(1));
}

void Plotboard::MarkDefaultDaylRefPts(CDrwEntity& e) {
  const bool inside = SetDefaultDaylRefPts(e);
  // Both points coincide here, so drawing one is enough.
  DrawPoint(*e.DaylRefPt(1), false);
  if (!inside) forms::MsgBox(kDaylOutside, forms::vbOKOnly);
}

void Plotboard::LinkRelease(float x, float y) {
  if (linkSource_) {
    linkTarget_ = HitTest(ToLong(x), ToLong(y));
    // A release over empty space or over the source itself makes no link. Both ends are forgotten
    // afterwards in any case.
    if (linkTarget_ && linkTarget_ != linkSource_) LinkComplete(linkSource_, linkTarget_);
    if (painter_) painter_->ForgetRubberLink();
  }
  Refresh(false);
  linkSource_.reset();
  linkTarget_.reset();
}

// ---------------------------------------------------------------- selection, delete

void Plotboard::SelectPress(int16_t button, float x, float y) {
  if (button != kLeft && button != kRight) return;
  if (button == kLeft && editMode_ == emSelectPoint) {
    const int32_t wx = ToLong(x), wy = ToLong(y);
    // Two tolerances: within 10 pixels the host is told of the vertex, and within 3 it is selected
    // too. VertexAtPt returns the first match in the list, not the nearest, so the second search
    // can yield a different vertex.
    selectedVertex_ = VertexAtPt(wx, wy, 10);
    if (selectedVertex_) {
      HitVertex(selectedVertex_);
      if (auto near = VertexAtPt(wx, wy, 3)) SelectVertex(near);
    }
    return;
  }
  if (button == kLeft && editMode_ == emSelectSeg) {
    auto p = MakePt(ToLong(x), ToLong(y));
    for (const auto& n : *segments_)
      if (n.item->HitTest(*p, 10)) {
        HitSegment(n.item);
        break;
      }
    return;
  }
  // Reached by both buttons for entities and by the right button in the point and segment modes.
  // The entity is only remembered; what happens to it is decided at the release.
  if (auto e = EntityAtPt(*MakePt(ToLong(x), ToLong(y)))) {
    currentEntity_ = e;
    entityPressed_ = true;
  }
}

void Plotboard::SelectRelease(int16_t button, float x, float y) {
  if (!entityPressed_) return;
  // Cleared at once, so that one press leads to at most one action. It was set together with
  // currentEntity_, which the branches below rely on.
  entityPressed_ = false;
  auto at = EntityAtPt(*MakePt(ToLong(x), ToLong(y)));
  if (button == kRight) {
    // The menu, like the hit below, needs the release over the entity that was pressed; sliding
    // off it cancels the click.
    if (at && at == currentEntity_) ContextMenu(currentEntity_);
  } else if (editMode_ == emDelete) {
    DeleteEntity(currentEntity_->ID());
  } else if (at && at == currentEntity_) {
    HitPoly(currentEntity_);
  }
}

// ---------------------------------------------------------------- pan, zoom

PointL Plotboard::PanMove(PointL pt) {
  // The view moves against the pointer. With a view from 0 to 1000 and the pointer going from 100
  // to 110, the step is 10, the view becomes -10 to 990, and the point returned is 100, the same
  // world point as before under the cursor.
  const int32_t dx = SubL(pt.x, anchorX_), dy = SubL(pt.y, anchorY_);
  anchorX_ = pt.x, anchorY_ = pt.y;
  if (snapToGrid_ && dx == 0 && dy == 0) return pt;
  // All four bounds are worked out before the first setter runs, so that nothing a setter does to
  // the view can enter the others.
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
  // Press and release on one point count as a click and zoom by 2 around it; anything else is a
  // dragged area.
  if (pt.x == anchorX_ && pt.y == anchorY_) {
    auto centre = MakePt(pt.x, pt.y);
    ZoomIn(2, centre.get());
  } else {
    // The old bounds have to be recorded before FitViewToRect overwrites them.
    History().Push(minX_, minY_, maxX_, maxY_);
    FitViewToRect({anchorX_, anchorY_}, pt);
    Refresh(false);
    Zoom();
  }
  SetUserScaleFromView();
}

// ---------------------------------------------------------------- band, vertices

void Plotboard::BandMove(int32_t x, int32_t y) {
  // Draws the band as four single lines under the inverting pen, so a second call with the same
  // corner removes it.
  auto sides = [&](int32_t bx, int32_t by) {
    DrawLine(anchorX_, anchorY_, anchorX_, by, 1, kNotXorPen);
    DrawLine(anchorX_, anchorY_, bx, anchorY_, 1, kNotXorPen);
    DrawLine(bx, anchorY_, bx, by, 1, kNotXorPen);
    DrawLine(anchorX_, by, bx, by, 1, kNotXorPen);
  };
  if (bandShown_) sides(bandX_, bandY_);
  sides(x, y);
  bandX_ = x, bandY_ = y;
  bandShown_ = true;
}

// Turns the pixel tolerance into world units with the horizontal scale and uses it on both axes. A
// view 7000 units wide on a control of 700 pixels makes 10 pixels 100 units. The comparison is
// strict, so a vertex exactly 100 away is not found.
CVertexPtr Plotboard::VertexAtPt(int32_t x, int32_t y, int32_t pixelTolerance) const {
  const double pixels = Width() / forms::kTwipsPerPixel;
  // A control without width has no scale, and the division below would fail.
  if (pixels == 0) return nullptr;
  const int32_t tol = ToLong(double(MulL(SubL(maxX_, minX_), pixelTolerance)) / pixels);
  for (const auto& n : *vertices_) {
    const auto& p = n.item->Pt();
    if (std::llabs(int64_t(p->x()) - x) < tol && std::llabs(int64_t(p->y()) - y) < tol) return n.item;
  }
  return nullptr;
}

// ---------------------------------------------------------------- rotate, move

void Plotboard::DrawMovableEntities(int32_t drawStyle, const CPt* pivot, float rotation) {
  for (const auto& n : *entities_) {
    // Entities that cannot move are drawn solid, so repeated calls leave them standing while the
    // inverting ghosts come and go. Without a pivot the rotation is forced to 0.
    if (n.item->Moveable()) DrawPoly(*n.item, drawStyle, nullptr, pivot, pivot ? rotation : 0);
    else DrawPoly(*n.item, dsSolid);
  }
}

void Plotboard::TranslateAll(int32_t x, int32_t y) {
  auto d = MakePt(x, y);
  for (const auto& n : *entities_) {
    auto& e = *n.item;
    // Reference points move along with the outline and keep their place in the shape. The quadtree
    // is not touched, so callers have to rebuild it.
    if (!e.Moveable()) continue;
    for (const auto& p : *e.pts()) p.item->Offset(*d);
    e.DaylRefPt(1)->Offset(*d);
    e.DaylRefPt(2)->Offset(*d);
  }
}

void Plotboard::RotateAll(int32_t x, int32_t y, float rotation) {
  auto pivot = MakePt(x, y);
  for (const auto& n : *entities_) {
    auto& e = *n.item;
    // Rectangles are left out, since two corners cannot describe a turned one.
    if (e.Type_() != dePolygon || !e.Moveable()) continue;
    for (const auto& p : *e.pts()) p.item->Rotate(*pivot, rotation);
    e.DaylRefPt(1)->Rotate(*pivot, rotation);
    e.DaylRefPt(2)->Rotate(*pivot, rotation);
  }
}

// Needs pivotPt_ to be set. RotatePress makes sure of that before it opens the drag in which the
// bearing is used.
float Plotboard::BearingOf(int32_t x, int32_t y) const {
  float distance = 0, bearing = 0;
  MakePt(x, y)->ToPolar(distance, bearing, *pivotPt_);
  return bearing;
}

// The angle turned since the press, not the absolute bearing: pressed at 30 and now at 75 gives
// 45, which is then snapped.
float Plotboard::RotationTo(PointL pt) const { return SnapRotation(BearingOf(pt.x, pt.y) - startAngle_); }

void Plotboard::RotatePress(PointL pt) {
  // Nothing to turn about before a pivot is set, nor during a drag.
  if (!pivotPt_ || firstPointEntered_) return;
  anchorX_ = pt.x, anchorY_ = pt.y;
  startAngle_ = SnapRotation(BearingOf(pt.x, pt.y));
  ghostRotation_ = 0;
  setFirstPointEntered(true);
  ClearToGrid();
  DrawPoint(*pivotPt_, true);
  // A tenth of the view's width, so the mark keeps its size on the surface at any zoom: 100 units
  // in a view 1000 wide.
  DrawCircle(*pivotPt_, SubL(maxX_, minX_) / 10);
  DrawMovableEntities(dsNotXOR, nullptr, 0);
  UpdateCanvas();
}

void Plotboard::RotateRelease(float x, float y) {
  float rotation = RotationTo({ToLong(x), ToLong(y)});
  // Until now only ghosts were turned; the coordinates change here, once. Repeating this on each
  // move would add up rounding.
  RotateAll(pivotPt_->x(), pivotPt_->y(), rotation);
  firstPointEntered_ = false;
  MarkStale();
  quadtree_ = std::make_unique<CQuadTree>();
  quadtree_->AddEntities(*entities_);
  Refresh(false);
  auto pivot = pivotPt_;
  RotateAllEvent(pivot, rotation);
}

void Plotboard::MoveEntityPress(PointL pt, float x, float y) {
  auto e = EntityAtPt(*MakePt(ToLong(x), ToLong(y)));
  if (!e) return;
  currentEntity_ = e;
  anchorX_ = pt.x, anchorY_ = pt.y;
  // The drag is measured from the press, also when no move came before it.
  lastX_ = pt.x, lastY_ = pt.y;
  setFirstPointEntered(true);
  DrawStillCanvas();
}

void Plotboard::DrawStillCanvas() {
  // What stays still is drawn once: the dragged entities leave the canvas.
  stillCanvasDrawn_ = true;
  ClearToGrid();
  if (painter_) {
    // If the pressed entity belongs to the selection, the whole selection is dragged, so all of it
    // and its links are left out. Otherwise only the one entity is.
    const bool selection = currentEntity_->Selected();
    painter_->SomeLinks(selection ? IPlotboardPainter::LinkSet::Unselected : IPlotboardPainter::LinkSet::ExceptCurrent,
                        *entities_, currentEntity_.get(), LinkSettingsNow());
    RedrawEntitiesInView(selection, selection ? nullptr : currentEntity_.get());
    UpdateCanvas();
    painter_->ForgetCanvas();
  }
}

LinkSettings Plotboard::LinkSettingsNow() const {
  // The bounds are widened to double before subtracting, so a very wide view does not overflow.
  return LinkSettings{uint32_t(colorOutline_), orthogonal_, vertTree_, double(maxX_) - double(minX_)};
}

void Plotboard::ClearToGrid() {
  if (painter_) painter_->Background(minX_, maxX_, minY_, maxY_);
  DrawGridAndAxes();
}

void Plotboard::RedrawEntitiesInView(bool exceptSelected, const CDrwEntity* except) {
  CView view;
  view.Set(minX_, minY_, maxX_, maxY_);
  const auto inView = quadtree_->DrawOrderInView(view);
  // DrawLabelInit and DrawLabelDone bracket the loop and must stay paired around it. The tree
  // supplies the entities in drawing order, so those on top are drawn last.
  DrawLabelInit();
  for (const auto& e : *inView) {
    // The exception is matched by identity, not by id. Null excludes nothing.
    if ((exceptSelected && e->Selected()) || &*e == except) continue;
    DrawPoly(*e, dsSolid, nullptr, nullptr, 0, e->FillStyle());
    DrawLabel(*e, true);
  }
  DrawLabelDone();
}

void Plotboard::DrawDragGhost() {
  // Drawn in the inverting style, so a second call removes the ghost, provided the entities have
  // not moved in between.
  if (currentEntity_->Selected())
    for (const auto& n : *selected_) DrawPoly(*n.item, dsNotXOR);
  else DrawPoly(*currentEntity_, dsNotXOR);
}

void Plotboard::MoveEntityDrag(PointL pt) {
  // A drag that began as a select still shows the entities where they were.
  if (dragFirstMove_ && !stillCanvasDrawn_) DrawStillCanvas();
  // The canvas of the last move comes back with its ghost, which goes.
  if (!dragFirstMove_) {
    if (painter_) painter_->RestoreCanvas();
    // Has to run before the entities are shifted, as it repeats the ghost at its old place.
    DrawDragGhost();
  }
  // The step since the last move. PlotMouseMove sets lastX_ and lastY_ to the current point once
  // this returns.
  auto d = MakePt(SubL(pt.x, lastX_), SubL(pt.y, lastY_));
  auto shift = [&](CDrwEntity& e) {
    if (!e.Moveable()) return;
    e.Translate(*d);
    e.DaylRefPt(1)->Offset(*d);
    e.DaylRefPt(2)->Offset(*d);
  };
  const bool selection = currentEntity_->Selected();
  if (selection)
    for (const auto& n : *selected_) shift(*n.item);
  else shift(*currentEntity_);
  DrawDragGhost();
  // The links go over the saved canvas, so the next move leaves them behind.
  if (painter_) {
    painter_->SaveCanvas();
    if (selection) painter_->SomeLinks(IPlotboardPainter::LinkSet::Selection, *selected_, nullptr, LinkSettingsNow());
    else painter_->SomeLinks(IPlotboardPainter::LinkSet::Entity, *entities_, currentEntity_.get(), LinkSettingsNow());
  }
  dragFirstMove_ = false;
  UpdateCanvas();
}

void Plotboard::MoveEntityRelease(PointL pt) {
  firstPointEntered_ = false;
  stillCanvasDrawn_ = false;
  MarkStale();
  // The moves have already carried the entities along, so only the rest since the last move is
  // applied.
  auto d = MakePt(SubL(pt.x, lastX_), SubL(pt.y, lastY_));
  if (currentEntity_->Selected()) {
    std::vector<CDrwEntityPtr> moving;
    // Works from a copy of the selection, so the loop does not depend on selected_ staying
    // unchanged while MoveEntity runs.
    for (const auto& n : *selected_) moving.push_back(n.item);
    for (const auto& e : moving) MoveEntity(e, d);
  } else {
    MoveEntity(currentEntity_, d);
  }
  if (painter_) painter_->ForgetCanvas();
  Refresh(false);
  auto current = currentEntity_;
  MoveEntityEvent(current, d);
}

// ---------------------------------------------------------------- reference points

bool Plotboard::HitDaylRefPtAt(int16_t index, int32_t x, int32_t y) {
  // Five parts in 700 of the view's width: 50 units when the view is 7000 wide. It thus grows and
  // shrinks with the zoom.
  const double tolerance = double(SubL(maxX_, minX_)) * 5 / 700;
  const auto& p = currentEntity_->DaylRefPt(index);
  if (!(std::fabs(double(p->x()) - x) < tolerance && std::fabs(double(p->y()) - y) < tolerance)) return false;
  auto e = currentEntity_;
  HitDaylRefPt(index, e);
  return true;
}

void Plotboard::DaylPress(PointL pt, int32_t x, int32_t y) {
  // Without an entity there is no reference point to pick.
  if (!currentEntity_ || !currentEntity_->pts()) return;
  anchorX_ = pt.x, anchorY_ = pt.y;
  // Point 1 is tried first and wins where both lie together, as they do by default.
  if (HitDaylRefPtAt(1, x, y)) daylRefPtIndex_ = 1;
  else if (HitDaylRefPtAt(2, x, y)) daylRefPtIndex_ = 2;
  else daylRefPtIndex_ = 0;
  if (daylRefPtIndex_) {
    setFirstPointEntered(true);
    // The rubber line starts at the raw click instead of the snapped point set above.
    anchorX_ = x, anchorY_ = y;
    return;
  }
  if (auto e = EntityAtPt(*MakePt(x, y))) {
    currentEntity_ = e;
    HitPoly(currentEntity_);
    Hint("You can not select a polygon while in daylight mode.");
    Refresh(false);
  }
}

void Plotboard::DaylRelease(PointL pt) {
  DrawLine(anchorX_, anchorY_, lastX_, lastY_, 1, kXorPen);
  auto location = MakePt(pt.x, pt.y);
  firstPointEntered_ = false;
  // A release outside the polygon leaves the reference point where it was; the refresh restores
  // the picture.
  if (Inside(*currentEntity_, *location)) {
    int16_t index = daylRefPtIndex_;
    auto e = currentEntity_;
    MoveDaylRefPt(index, e, location);
    // Copied after the event, so a location changed by the host is the one that counts. The
    // coordinates are written into the entity's existing point, which keeps other holders of that
    // point current.
    location->CopyTo(*e->DaylRefPt(daylRefPtIndex_));
    DrawPoint(*e->DaylRefPt(daylRefPtIndex_), daylRefPtIndex_ == 1);
  }
  Refresh(false);
}

}  // namespace plotboard
