// The grid drawing control Plotboard: a world of rectangles and polygons in
// whole units (y up) over a grid, the view onto it with snapping, zoom and
// pan, the entity protocol with selection and highlight, and the events the
// host hears. What it paints goes to its painter (PlotboardPainter.h).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "automation/Event.h"
#include "drawing/CDrwEntities.h"
#include "drawing/CQuadTree.h"
#include "drawing/CSegs.h"
#include "drawing/CVertices.h"
#include "drawing/CgdiText.h"
#include "drawing/CViews.h"
#include "drawing/Plotboard.h"
#include "drawing/PlotboardPainter.h"
#include "forms/Picture.h"
#include "forms/UserControl.h"
#include "persist/IClassLookup.h"
#include "persist/IClassPersistable.h"

namespace plotboard {

class PlotboardSurface;

enum enumEditMode : int32_t {
  emRectangle = 0,
  emPolygon = 1,
  emFixedRectangle = 2,
  emFixedStretchedRect = 3,
  emAddLink = 4,
  emSelectPoly = 5,
  emSelectPoint = 6,
  emSelectSeg = 7,
  emMultiSelect = 8,
  emPan = 9,
  emSetPivotPt = 10,
  emRotateAll = 11,
  emMoveAll = 12,
  emMoveEntity = 13,
  emMoveVertex = 14,
  emMoveDaylRefPt = 15,
  emZoomIn = 16,
  emZoomOut = 17,
  emDelete = 18,
};
enum enumAdditionalSnap : int32_t { asNone = 0, asVertex = 1, asTopBottom = 2, asLeftRight = 3 };
enum pb_BorderStyleConstants : int32_t { vbNone = 0, vbFixedSingle = 1 };
enum PlotboardPointers : int16_t {
  AddRect = 20,
  AddPoly = 21,
  PanMode = 22,
  ZoomInIcon = 23,
  AddLink = 24,
  Rotate = 25,
  Delete = 26,
  Panning = 27,
  ZoomOutIcon = 28,
};

// A world point as the control computes it.
struct PointL {
  int32_t x = 0, y = 0;
  bool operator==(const PointL&) const = default;
};

class Plotboard : public forms::UserControl,
                  public IPlotboard,
                  public keepsack::IClassPersistable,
                  public keepsack::IClassLookup {
 public:
  static constexpr const char* kSource = "Plotboard";
  // The world limits every redraw keeps the view in.
  static constexpr int32_t kWorldLimit = 30000;

  // Creation: the collections, the index and a blank current entity.
  Plotboard();
  ~Plotboard() override;

  // --- Properties of the view (stored unchanged; the operations below keep them ordered)
  int32_t MinX() const { return minX_; }
  void setMinX(int32_t v);
  int32_t MinY() const { return minY_; }
  void setMinY(int32_t v);
  int32_t MaxX() const { return maxX_; }
  void setMaxX(int32_t v);
  int32_t MaxY() const { return maxY_; }
  void setMaxY(int32_t v);
  // The drawing extents over every entity point, recomputed first when stale;
  // the view while there are no entities.
  int32_t ExMinX();
  int32_t ExMinY();
  int32_t ExMaxX();
  int32_t ExMaxY();
  bool ExtentsStale() const { return extentsStale_; }
  float AspectRatio() const { return aspectRatio_; }

  // --- Snap and grid settings
  bool SnapToGrid() const { return snapToGrid_; }
  void setSnapToGrid(bool v);
  int16_t SnapX() const { return snapX_; }
  void setSnapX(int16_t v);
  int16_t SnapY() const { return snapY_; }
  void setSnapY(int16_t v);
  // Any value but asNone rebuilds Vertices from the entities.
  int32_t AdditionalSnap() const { return additionalSnap_; }
  void setAdditionalSnap(int32_t v);
  int16_t SnapAngle() const { return snapAngle_; }
  void setSnapAngle(int16_t v) { snapAngle_ = v; }
  bool GridDraw() const { return gridDraw_; }
  void setGridDraw(bool v);
  int16_t GridX() const { return gridX_; }
  void setGridX(int16_t v);
  int16_t GridY() const { return gridY_; }
  void setGridY(int16_t v);
  bool AxisDraw() const { return axisDraw_; }
  void setAxisDraw(bool v) { axisDraw_ = v; }

  // --- Colours (&H00BBGGRR)
  int32_t ColorFill() const { return colorFill_; }
  void setColorFill(int32_t v);
  int32_t ColorFillFixed() const { return colorFillFixed_; }
  void setColorFillFixed(int32_t v);
  int32_t ColorOutline() const { return colorOutline_; }
  void setColorOutline(int32_t v);
  int32_t ColorGrid() const { return colorGrid_; }
  void setColorGrid(int32_t v);
  int32_t ColorAxis() const { return colorAxis_; }
  void setColorAxis(int32_t v);
  int32_t ColorHighlightSegment() const { return colorHighlightSegment_; }
  void setColorHighlightSegment(int32_t v);
  int32_t ColorHighlightFill() const { return colorHighlightFill_; }
  void setColorHighlightFill(int32_t v);
  int32_t ColorText() const { return colorText_; }
  void setColorText(int32_t v) { colorText_ = v; }

  // --- Flags and tools
  int32_t EditMode() const { return editMode_; }
  // Switches the mouse tool: its cursor, its hint (Message) and what it
  // needs prepared; an open gesture stays open (PlotboardMouse.cpp).
  void setEditMode(int32_t v);
  bool Orthogonal() const { return orthogonal_; }
  void setOrthogonal(bool v) { orthogonal_ = v; }
  bool VertTree() const { return vertTree_; }
  void setVertTree(bool v) { vertTree_ = v; }
  bool ProportionResize() const { return proportionResize_; }
  void setProportionResize(bool v);
  bool DrawDaylRefPt() const { return drawDaylRefPt_; }
  void setDrawDaylRefPt(bool v) { drawDaylRefPt_ = v; }
  // The control's own MouseDown property (the event of that name is the
  // surface's MouseDown).
  bool MouseDownFlag() const { return mouseDown_; }
  void setMouseDownFlag(bool v) { mouseDown_ = v; }
  bool FirstPointEntered() const { return firstPointEntered_; }
  // True also starts the first drag move.
  void setFirstPointEntered(bool v);
  bool DragFirstMove() const { return dragFirstMove_; }
  int32_t FixedRectWidth() const { return fixedRectWidth_; }
  void setFixedRectWidth(int32_t v);
  int32_t FixedRectHeight() const { return fixedRectHeight_; }
  void setFixedRectHeight(int32_t v);
  // An index above the upper bound grows the array to it (new elements 0);
  // a negative index raises 9.
  int32_t FixedStretchedRect(int16_t index);
  void setFixedStretchedRect(int16_t index, int32_t value);

  // --- Cursor
  // The number last set. 20 to 28 show a picture of Images as the custom
  // cursor (99), 26 element 7 and 27 element 6; 16 to 19 and 29 to 98 raise
  // 340 and change nothing; any other number goes to the surface.
  int16_t MousePointer() const { return mousePointer_; }
  void setMousePointer(int16_t v);
  // The surface's cursor picture; Set notifies.
  using forms::UserControl::MouseIcon;
  void setMouseIcon(std::shared_ptr<forms::Picture> v);
  // The nine cursor pictures, elements 0 to 8, from the resources.
  const std::array<std::shared_ptr<forms::Picture>, 9>& Images() const { return images_; }
  // The cursor the surface shows (99 while a picture of MouseIcon shows).
  int16_t SurfaceMousePointer() const { return forms::Control::MousePointer(); }

  // --- Surface properties that notify
  void setBackColor(forms::OleColor v);
  void setForeColor(forms::OleColor v);
  void setEnabled(bool v);
  void setBorderStyle(int16_t v);
  // The surface's drawing attributes (values outside their ranges raise
  // 380); FillColor, DrawStyle and DrawMode notify.
  int32_t FillColor() const { return int32_t(forms::UserControl::FillColor()); }
  void setFillColor(int32_t v);
  void setDrawStyle(int16_t v);
  void setDrawMode(int16_t v);
  using forms::UserControl::DrawMode;
  using forms::UserControl::DrawStyle;
  using forms::UserControl::DrawWidth;
  using forms::UserControl::FillStyle;
  using forms::UserControl::setDrawWidth;
  using forms::UserControl::setFillStyle;
  // The surface's scale mode; Let notifies as "ScaleMode".
  int16_t ScaleModeValue() const { return ScaleMode(); }
  void setScaleModeValue(int16_t v);
  // The user scale of the surface (ScaleLeft, ScaleTop, ScaleWidth and a
  // negative ScaleHeight) is the view; mouse positions arrive in it.
  // Whether the host runs (False while it is being designed): Set of
  // Entities is refused in design mode.
  bool UserMode() const { return AmbientUserMode(); }
  void setUserMode(bool v) { setAmbientUserMode(v); }

  // --- Collections
  const CDrwEntitiesPtr& Entities() const { return entities_; }
  // 383 while the host is in design mode; otherwise stores and notifies.
  void setEntities(CDrwEntitiesPtr v);
  const CDrwEntitiesPtr& SelectedEntities() const { return selected_; }
  const CDrwEntitiesPtr& HilightedEntities() const { return hilighted_; }
  const CVerticesPtr& Vertices() const { return vertices_; }
  void setVertices(CVerticesPtr v);
  const CSegsPtr& Segments() const { return segments_; }
  void setSegments(CSegsPtr v);
  const CDrwEntityPtr& CurrentEntity() const { return currentEntity_; }
  const CDrwEntityPtr& EntityJustDrawn() const { return entityJustDrawn_; }
  CQuadTree& Quadtree() { return *quadtree_; }
  // The zoom history, nullptr before its first use.
  const std::shared_ptr<CViews>& ViewHistory() const { return viewHistory_; }
  const CSegPtr& SelectedSegment() const { return selectedSegment_; }
  bool SegmentSelected() const { return segmentSelected_; }
  const CVertexPtr& SelectedVertex() const { return selectedVertex_; }
  bool VertexSelected() const { return vertexSelected_; }
  int32_t LastEntityID() const { return lastEntityID_; }

  // --- View operations
  // The snapped point: the first vertex within reach (asVertex), the nearest
  // entity edge in x (asLeftRight) or y (asTopBottom) with the other
  // coordinate on the grid, else the grid when SnapToGrid. Steps of 0 leave
  // the point. Raises 6 on overflow.
  PointL SnapPoint(int32_t x, int32_t y) const;
  // A new point: oSrcPt snapped.
  CPtPtr SnapCPt(const CPt& oSrcPt) const;
  // The nearest multiple of SnapAngle within half a step from -360 to 360,
  // 0 when none; unchanged without SnapToGrid or with SnapAngle 0 or less.
  float SnapRotation(float angle) const;
  // The snapped world point under a position in outer units from the top-left
  // corner. Raises 6 or 11 for a view or control of zero size.
  CPtPtr LogicalCoord(float x, float y) const;
  // Outer units per world unit horizontally; 11 for a view of zero width.
  float ScaleFactor() const;
  // The surface's conversion between scale modes (default pixels to twips).
  float ScaleX(float width, int16_t fromScale = forms::vbPixels, int16_t toScale = forms::vbTwips) const;
  float ScaleY(float height, int16_t fromScale = forms::vbPixels, int16_t toScale = forms::vbTwips) const;
  // Sets the x range and MaxY for square world units (AspectRatio taken from
  // the control first while it is 0). Raises 6 or 11; no redraw.
  void SquareGridByX(int32_t lMinX, int32_t lMaxX);
  // Sets the y range; MinX stays and MaxX follows for square units.
  void SquareGridByY(int32_t& lMinY, int32_t& lMaxY);
  // Shifts the view and redraws; 6 on overflow with the view unchanged.
  void Pan(int32_t deltaX = 0, int32_t deltaY = 0);
  // 0 switches to the zoom-in tool; a factor above 1 and below 4 pushes the
  // view and narrows it (about centrePt when given), then clamps, raises
  // Zoom and redraws; any other factor changes nothing.
  void ZoomIn(float sngFactor = 0, const CPt* centerPt = nullptr);
  // A factor strictly between 0 and 1 pushes the view and widens it.
  void ZoomOut(float sngZoomOutFactor = 0.5f);
  // The previous view (raises Zoom, redraws); False when there is none.
  bool ZoomRestore();
  // The drawing's extents grown by a grid step on each side, fitted to the
  // control's proportions; nothing is pushed.
  void ZoomExtents();
  // Keeps the view inside -30000..30000, at most 30000 wide and high.
  void ClampView();
  // Centres the view on p keeping its size; False on an error.
  bool CenterView(PointL p);
  // The view that shows the rectangle with the control's proportions; False
  // for corners on one line or an error, the view then as far as it got.
  bool FitViewToRect(PointL p1, PointL p2);
  void ComputeExtents();

  // --- Entities
  // The entity under construction (a new moveable one); one never added is
  // first wiped by a redraw.
  CDrwEntityPtr CreateNewEntity();
  int32_t IDNextEntity() { return NextEntityID(); }
  // Takes the entity under construction into the drawing under lngID (the
  // next identifier when 0, or when lngID is taken), named strName or
  // "Entity_<ID>" when blank. False when there is none or on an error,
  // which is shown as a message.
  bool AddEntity(int32_t lngID, std::string& strName, bool doNotUpdate = false);
  bool AddEntity(int32_t lngID = 0);
  // Deletes the entity (with the whole selection when it is selected) unless
  // the host cancels DeleteEntities; redraws either way. 9 "Nonexistent
  // key/index" for an identifier no entity has, before anything changes.
  void DeleteEntity(int32_t lngID);
  // Takes the entity out of the collections, the index and its links.
  CDrwEntityPtr RemoveEntityByID(int32_t id);
  // Moves the entity and its daylighting points by moveDist; every new
  // coordinate is checked first, so an overflow (6) changes nothing. Always
  // False.
  bool MoveEntity(const CDrwEntityPtr& drwE, const CPtPtr& moveDist) override;
  // Re-indexes an entity whose points changed; the extents become stale.
  void ChangedPts(const CDrwEntityPtr& objE) override;
  void UpdateQuadtree();
  // Sets (toggle false) or flips the entity's selection and redraws it. In
  // emRotateAll, emMoveAll and emMoveEntity nothing happens (False).
  bool SelectEntity(const CDrwEntityPtr& objE, bool toggle = true, bool value = false, bool noMoveToTop = false,
                    bool noUpdateCanvas = false);
  // The same for the highlight, in every mode.
  bool HilightEntity(const CDrwEntityPtr& objE, bool toggle = true, bool value = false, bool noMoveToTop = false,
                     bool noUpdateCanvas = false);
  void DeSelectEntities();
  void DeHilightEntities();
  // Walks the entities by position, 1 to Count, as a loop does that runs
  // HilightEntity and then SelectEntity (Toggle and Value False) on each
  // entity visit accepts: such an entity goes to the top and so to the end
  // of Entities, and the walk passes over the entity that takes its place,
  // as that loop does. Only the entities that lose a mark are drawn again,
  // and the canvas is updated once at the end, however the walk ends.
  // Errors of visit and of the moves go to the caller.
  void UnmarkEntities(const std::function<bool(const CDrwEntityPtr&)>& visit);
  void SelectVertex(const CVertexPtr& vertex);
  void SelectSegment(const CSegPtr& objSeg);
  // How many entities are selected (32-bit); the arguments stay as they are.
  int32_t NumberEntitiesSelected() const { return selected_->Count(); }
  CDrwEntityPtr EntitySelected() const;
  // The second selected entity in stacking order.
  CDrwEntityPtr EntitySelectedSecond() const;
  CDrwEntityPtr HitTest(int32_t x, int32_t y);
  CDrwEntityPtr EntityAtPt(const CPt& objHitPt);
  // Empties the drawing (the identifier counter stays); the extents fall
  // back to the view.
  void Cls();
  // Releases the drawing's objects, breaking the cycles with the entities.
  void Terminate();
  bool BuildSegments() override;
  bool BuildVertices() override;
  // Copies of the entities whose centre lies strictly inside the rectangle;
  // each copy's centre is hit (CurrentEntity, HitPoly).
  CDrwEntitiesPtr EntitiesInRect(PointL p1, PointL p2);
  void RenumberZOrders();
  // Offsets the points and both reference points of every Moveable entity;
  // 6 on overflow. No redraw, no re-indexing.
  void TranslateAll(int32_t x, int32_t y);
  // Turns the points and both reference points of every Moveable polygon
  // about (x, y) by rotation degrees (clockwise for positive ones);
  // rectangles stay. No redraw, no re-indexing.
  void RotateAll(int32_t x, int32_t y, float rotation);

  // --- Drawing (through the painter)
  void Refresh() override { Refresh(false); }
  void Refresh(bool doNotFill);
  void UpdateCanvas();
  // Has the window show the surface's image as it is now (no redraw).
  void ShowSurface() { forms::Control::Refresh(); }
  void DrawPoly(CDrwEntity& objPoly, int32_t drawStyle, const CPt* moveDist = nullptr, const CPt* pivotPt = nullptr,
                float rotation = 0, int32_t fillStyle = 0) override;
  void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t drawWidth = 0, int32_t drawMode = 0) override;
  void DrawRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  void DrawPoint(CPt& objP, bool highlight = false) override;
  void DrawCircle(const CPt& objCenterPt, int32_t lngRadius);
  // A series of labels shares one setting of the text attributes.
  void DrawLabelInit();
  void DrawLabelDone();
  void DrawLabel(CDrwEntity& objPoly, bool initialized = false);
  void DrawGridAndAxes();
  // Paints the world rectangle into another device context; the view comes
  // back however the redraw ends.
  void DrawOnDC(gdi::DeviceContext* lDC, int32_t lMinX, int32_t lMaxX, int32_t lMinY, int32_t lMaxY, int32_t lhWnd = 0);
  // Paints the whole drawing, without grid, axes or marks, into another
  // device context whose width-to-height ratio is sngTar; the view, the
  // flags and the selection and highlight marks come back however the
  // redraw ends. 11 for a control without height.
  void DrawThumbnail(float sngTar, gdi::DeviceContext* lnghDC, int32_t lnghWnd = 0);
  // A picture of the control's size in pixels showing the whole drawing
  // (the extents as last computed, widened by 10 and fitted to the ratio
  // sngTar), without grid or axes, with the selection and highlight marks;
  // the window is not updated meanwhile. The view, the flags and the lock
  // come back however the redraw ends, and the control is redrawn. 11 for a
  // control without height.
  std::shared_ptr<forms::Picture> Picture(float sngTar);
  // Whether DrawOnDC is painting (links then size their arrowheads by the
  // control's own view).
  bool DrawingOnDC() const { return drawingOnDC_; }
  void UpdatePercentDone(int16_t x) override { PercentDone(x); }
  // Replaces the painter (by default the control's surface); nullptr draws nothing.
  void setPainter(std::shared_ptr<IPlotboardPainter> painter) { painter_ = std::move(painter); }
  const std::shared_ptr<IPlotboardPainter>& Painter() const { return painter_; }

  // --- Mouse pipeline (PlotboardMouse.cpp), the pointer in world units:
  // the snapped point, the tool's gesture, then the host's mouse event with
  // the snapped point. The press captures the mouse; the release lets it go
  // before anything else, so that a host may open a dialog from any event
  // of the release. A release drops the gesture's context and raises
  // MouseUp also when a step of the gesture fails.
  void PlotMouseDown(int16_t button, int16_t shift, float x, float y);
  // Nothing at all while the host is in design mode.
  void PlotMouseMove(int16_t button, int16_t shift, float x, float y);
  void PlotMouseUp(int16_t button, int16_t shift, float x, float y);
  int32_t AnchorX() const { return anchorX_; }
  int32_t AnchorY() const { return anchorY_; }
  const CDrwEntityPtr& LinkSource() const { return linkSource_; }

  // --- Drawing XML (PlotboardXml.cpp)
  static constexpr int32_t kClassId = 1;
  // The whole drawing as persister XML (the control is the root object).
  std::string SaveToXML();
  // Rebuilds the drawing from the text. A drawing is read whole first and
  // replaces the current one only when nothing failed: on an error the
  // drawing stays as it was and the error goes to the caller.
  void RestoreFromXML(const std::string& strXML);
  void WriteProperties(keepsack::CKeepsack& ABag) override;
  // Reads the settings and objects and takes them only once all were read;
  // a value that fails names its key in the error's description.
  void ReadProperties(keepsack::CKeepsack& ABag) override;
  int32_t UCID() const override { return kClassId; }
  // The control itself for 1, a new drawing object for 2 to 11, else nothing.
  automation::ObjectPtr CreateClass(int32_t& lUCID) override;

  // --- Events of the control (the surface's Click, DblClick, MouseDown,
  // MouseMove and MouseUp are its events 21 to 25)
  automation::Event<const CDrwEntityPtr&> ContextMenu;
  automation::Event<const CSegPtr&> HitSegment;
  automation::Event<const CDrwEntityPtr&> HitPoly;
  automation::Event<const CVertexPtr&> HitVertex;
  automation::Event<int16_t&, const CDrwEntityPtr&> HitDaylRefPt;
  automation::Event<> DrawComplete;
  automation::Event<const CVertexPtr&, const CPtPtr&> MoveVertex;
  automation::Event<int16_t&, const CDrwEntityPtr&, const CPtPtr&> MoveDaylRefPt;
  automation::Event<const CDrwEntityPtr&, const CPtPtr&> MoveEntityEvent;
  automation::Event<const CPtPtr&> MoveAll;
  automation::Event<const CPtPtr&, float&> RotateAllEvent;
  automation::Event<std::string&> Message;
  automation::Event<> PanEvent;
  automation::Event<> Zoom;
  automation::Event<const CDrwEntitiesPtr&, bool&> DeleteEntities;
  automation::Event<const CDrwEntityPtr&, const CDrwEntityPtr&> LinkComplete;
  automation::Event<const CDrwEntitiesPtr&> EntitiesSelected;
  automation::Event<int16_t> PercentDone;
  automation::Event<std::string> StartOperation;
  automation::Event<std::string> EndOperation;
  // Declared for hosts; never raised.
  automation::Event<std::string&, float&, float&> ObjectDrop;

  std::string ClassName() const override { return "Plotboard"; }
  // The late-bound members of the control's interface, then the surface's
  // (PlotboardMembers.cpp).
  const automation::MemberTable& Members() const override;

 protected:
  void UserControl_Initialize() override;
  void UserControl_InitProperties() override;
  void UserControl_ReadProperties(forms::PropertyBag& bag) override;
  void UserControl_WriteProperties(forms::PropertyBag& bag) override;
  void UserControl_Resize() override;
  void UserControl_Paint() override;
  // The surface's mouse (outer units from the top-left corner) into the pipeline.
  void UserControl_MouseDown(int16_t button, int16_t shift, float x, float y) override;
  void UserControl_MouseMove(int16_t button, int16_t shift, float x, float y) override;
  void UserControl_MouseUp(int16_t button, int16_t shift, float x, float y) override;
  void UserControl_Click() override;
  void UserControl_DblClick() override;

 private:
  int32_t NextEntityID();
  void AddEntitySteps(int32_t& lngID, std::string& strName, bool doNotUpdate);
  // Sets or flips a flag of the entity, keeps its collection and redraws;
  // the mode test is the caller's.
  bool MarkEntity(const CDrwEntityPtr& e, bool hilight, bool toggle, bool value, bool noMoveToTop, bool noUpdateCanvas);
  // Takes the flag off and the entity out of its collection; whether it was set.
  bool ClearMark(CDrwEntity& e, bool hilight);
  // Draws the entity as MarkEntity does after a change of the flag.
  void DrawMarked(CDrwEntity& e, bool hilight);
  void UnmarkAll(bool hilight);
  // Grows the extents by an entity's points (they are valid and include the others).
  void ExtendExtents(CDrwEntity& e);
  void SetUserScaleFromView();
  CViews& History();
  // Pushes the view, then applies edges computed from it; the history keeps
  // its top when the computation overflows.
  void ApplyZoom(int32_t minX, int32_t minY, int32_t maxX, int32_t maxY);
  void MarkStale() { extentsStale_ = true; }
  // AspectRatio, from the control's size first while it is 0; 11 for a
  // control without height.
  float AspectFromControl();
  // Makes the control the owner of its collections once it is held by a
  // shared pointer.
  void AttachOwners();
  // Mouse gestures (PlotboardMouse.cpp).
  void ShowCursorPicture(int index);
  void Hint(const std::string& text);
  void ChooseDaylEntity();
  PointL Snapped(float x, float y) const;
  void RectanglePress(PointL pt);
  void CompleteShape(PointL corner, PointL pt, bool markDayl);
  void RectangleRelease(PointL pt);
  void FixedRectangleMove(PointL pt);
  void FixedRectangleRelease(PointL pt);
  void StretchedMove(PointL pt);
  void StretchedRelease(PointL pt);
  void PolygonPress(int16_t button, PointL pt);
  // Both daylighting reference points to the entity's centre; whether that
  // lies inside it (always for a rectangle).
  bool SetDefaultDaylRefPts(CDrwEntity& e);
  // The same, drawing point 1 and telling the user when it lies outside.
  void MarkDefaultDaylRefPts(CDrwEntity& e);
  void LinkRelease(float x, float y);
  void SelectPress(int16_t button, float x, float y);
  void SelectRelease(int16_t button, float x, float y);
  PointL PanMove(PointL pt);
  void ZoomInRelease(PointL pt);
  void BandMove(int32_t x, int32_t y);
  // The first vertex closer than pixelTolerance screen pixels in x and in y.
  CVertexPtr VertexAtPt(int32_t x, int32_t y, int32_t pixelTolerance) const;
  // Moveable entities in drawStyle (turned about pivot when given), the others solid.
  void DrawMovableEntities(int32_t drawStyle, const CPt* pivot, float rotation);
  float BearingOf(int32_t x, int32_t y) const;
  float RotationTo(PointL pt) const;
  void RotatePress(PointL pt);
  void RotateRelease(float x, float y);
  void MoveEntityPress(PointL pt, float x, float y);
  // The canvas without what the drag of the current entity moves (the
  // entity or the selection, and their links), shown, with no kept copy.
  void DrawStillCanvas();
  // The link pen and shape the control's settings give.
  LinkSettings LinkSettingsNow() const;
  // The background, the grid and the axes alone.
  void ClearToGrid();
  // Every entity in view but those excluded, solid, with its label.
  void RedrawEntitiesInView(bool exceptSelected, const CDrwEntity* except);
  void DrawDragGhost();
  void MoveEntityDrag(PointL pt);
  void MoveEntityRelease(PointL pt);
  bool HitDaylRefPtAt(int16_t index, int32_t x, int32_t y);
  void DaylPress(PointL pt, int32_t x, int32_t y);
  void DaylRelease(PointL pt);
  int16_t daylRefPtIndex_ = 0;
  int32_t bandX_ = 0, bandY_ = 0;
  bool bandShown_ = false;
  float startAngle_ = 0, ghostRotation_ = 0;
  int32_t anchorX_ = 0, anchorY_ = 0, lastX_ = 0, lastY_ = 0, startPtX_ = 0, startPtY_ = 0;
  // Where the button went down, in world units after snapping.
  int32_t pressX_ = 0, pressY_ = 0;
  int16_t rubberQuadrant_ = 0;
  int32_t stretchSize_ = 0, stretchDX_ = 0, stretchDY_ = 0;
  CDrwEntityPtr linkSource_, linkTarget_;
  bool entityPressed_ = false;
  // A pan keeps the surface's scale of its press until its release.
  bool holdScale_ = false;
  // A drawing read from XML, taken into the control in one step.
  struct RestoredDrawing;
  void AdoptDrawing(RestoredDrawing& d);
  // The entities made while a restore runs, released on failure.
  std::vector<std::shared_ptr<CDrwEntity>>* restoreMade_ = nullptr;
  bool readingXml_ = false;
  bool attached_ = false;
  bool drawingOnDC_ = false;
  // The control's own view width while DrawOnDC paints another view: the
  // arrowheads keep their size.
  int32_t savedViewWidth_ = 0;

  // View and extents
  int32_t minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
  int32_t exMinX_ = 0, exMinY_ = 0, exMaxX_ = 0, exMaxY_ = 0;
  bool extentsStale_ = true;
  float aspectRatio_ = 0;
  // Snap and grid
  bool snapToGrid_ = false;
  int16_t snapX_ = 0, snapY_ = 0;
  int32_t additionalSnap_ = asNone;
  int16_t snapAngle_ = 0;
  bool gridDraw_ = false;
  int16_t gridX_ = 0, gridY_ = 0;
  bool axisDraw_ = false;
  // Colours
  int32_t colorFill_ = 0, colorFillFixed_ = 0, colorOutline_ = 0, colorGrid_ = 0, colorAxis_ = 0;
  int32_t colorText_ = 0, colorHighlightSegment_ = 0, colorHighlightFill_ = 0;
  // Flags and tools
  int32_t editMode_ = emRectangle;
  bool orthogonal_ = false, vertTree_ = false, proportionResize_ = false, drawDaylRefPt_ = false;
  bool mouseDown_ = false, firstPointEntered_ = false, dragFirstMove_ = false;
  // The drag's entities are off the canvas (at a press in move mode, or at
  // the first move of a drag that began as a select).
  bool stillCanvasDrawn_ = false;
  int32_t fixedRectWidth_ = 0, fixedRectHeight_ = 0;
  std::vector<int32_t> fixedStretchedRect_;
  int16_t mousePointer_ = 0;
  std::shared_ptr<forms::Picture> maskPicture_;
  std::array<std::shared_ptr<forms::Picture>, 9> images_;
  // Lifecycle
  bool firstResize_ = true, propertiesLoaded_ = false;
  float lastWidth_ = 0, lastHeight_ = 0;
  // Drawing
  CDrwEntitiesPtr entities_, selected_, hilighted_;
  CVerticesPtr vertices_;
  CSegsPtr segments_;
  std::unique_ptr<CQuadTree> quadtree_;
  std::shared_ptr<CViews> viewHistory_;
  CDrwEntityPtr currentEntity_, entityJustDrawn_;
  CSegPtr selectedSegment_;
  bool segmentSelected_ = false;
  CVertexPtr selectedVertex_;
  bool vertexSelected_ = false;
  CPtPtr pivotPt_;
  int32_t lastEntityID_ = 0;
  std::shared_ptr<IPlotboardPainter> painter_;
  std::shared_ptr<PlotboardSurface> surface_;
};

}  // namespace plotboard
