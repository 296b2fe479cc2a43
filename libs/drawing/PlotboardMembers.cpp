// The late-bound interface of the grid drawing control: its methods and
// properties by name and dispatch id, in the order of its type library, then
// the members of the user-control surface. Device contexts have no handle a
// late-bound caller could pass, so DrawOnDC, DrawThumbnail and hdc are typed
// calls only.
#include "automation/Conversions.h"
#include "automation/Error.h"
#include "drawing/PlotboardControl.h"
#include "forms/Members.h"

namespace plotboard {

namespace {

using namespace forms::member_args;

// The type library numbers the properties from the last listed one up from
// 0x68030000, and the methods after them from 0x60030000.
constexpr int32_t kProperties = 64;
// Counts down as the index goes up: Prop(0), EditMode, is 0x6803003F and Prop(63), Object, is
// 0x68030000. The result hangs on kProperties, so a change to that count moves the id of every
// property. An index without an entry, such as 60, stays a gap, because closing it would renumber
// the properties behind it.
constexpr automation::DispId Prop(int32_t i) { return 0x68030000 + (kProperties - 1 - i); }
// Counts up and starts behind a block as long as the property list: Method(0), SaveToXML, is
// 0x60030040 and Method(48), CreateNewEntity, is 0x60030070. A different kProperties would
// therefore shift the methods as well. Indexes 38 and 45 have no entry and stay gaps for the same
// reason as in Prop.
constexpr automation::DispId Method(int32_t i) { return 0x60030000 + kProperties + i; }

// An object argument of class O: 91 for Nothing, 13 for anything else.
template <class O>
std::shared_ptr<O> Obj(const Variant& v) {
  // Numbers, strings and other plain values are turned away here, so Object() is asked only of a
  // variant that holds an object reference.
  if (!v.IsObject()) automation::Raise(automation::errTypeMismatch);
  // The cast gives null in two cases, for Nothing and for an object of another class, so the
  // single null test below catches both.
  auto p = std::dynamic_pointer_cast<O>(v.Object());
  // IsNothing separates the two causes of a null pointer. Past this line the pointer is never
  // null, and the table relies on that: entries such as DrawPoint and DrawLabel dereference the
  // result of Obj without a test of their own.
  if (!p) automation::Raise(v.IsNothing() ? automation::errObjectNotSet : automation::errTypeMismatch);
  return p;
}
// An optional object argument: nullptr when absent or Nothing.
template <class O>
std::shared_ptr<O> OptObj(const Args& a, size_t i) {
  // The default is a variant holding a null object, so an argument left out looks the same as an
  // explicit Nothing and needs no case of its own.
  Variant v = OptArg(a, i, Variant(nullptr));
  // Being optional covers absence only: a value that is present but is no object, or is of the
  // wrong class, still raises the type mismatch in Obj.
  return v.IsNothing() ? nullptr : Obj<O>(v);
}
// Colours travel as signed 32-bit numbers, so one with its top bit set reaches a setter as a
// negative value. BackColor and ForeColor cast the result on to forms::OleColor and cast back when
// read; the other colour properties take it as it is.
int32_t Colour(const Variant& v) { return CLng(v); }

}  // namespace

// Ties each name and id to a lambda that converts the late-bound arguments and then calls the
// typed member, so a failed conversion raises before that member runs. Arg reads a required
// argument, OptArg supplies the default for one left out. Properties that hold objects are listed
// twice under one id, as a readonly entry for reading and a setref entry for assigning. Nothing is
// accepted by the setter of MouseIcon, where it becomes a null picture; Vertices, Segments,
// Entities and Font go through Obj and raise on it.
const automation::MemberTable& Plotboard::Members() const {
  using T = Plotboard;
  // Built on the first call and then shared by all controls; C++ guarantees one initialisation
  // even when threads race for it. Because the table outlives the call and belongs to no single
  // control, the lambdas capture nothing and get the control as their first parameter. The
  // MouseDown and FirstPointEntered entries expose the state of a running gesture, which is why
  // MouseDown is bound to MouseDownFlag and not to the member that reports a press to the host.
  static const automation::MemberTable table =
      forms::Members<T>()
          // Methods
          .function("SaveToXML", Method(0), [](T& c, Args&) { return c.SaveToXML(); })
          .sub("RestoreFromXML", Method(1), [](T& c, Args& a) { c.RestoreFromXML(CStr(Arg(a, 0))); })
          .sub("SquareGridByX", Method(2), [](T& c, Args& a) { c.SquareGridByX(CLng(Arg(a, 0)), CLng(Arg(a, 1))); })
          .sub("SquareGridByY", Method(3),
               [](T& c, Args& a) {
                 // Both limits are converted into named variables first, since the call below may
                 // change them and the results have to be read afterwards. SquareGridByX passes
                 // plain converted values and hands nothing back.
                 int32_t lo = CLng(Arg(a, 0)), hi = CLng(Arg(a, 1));
                 c.SquareGridByY(lo, hi);
                 // Puts the limits back into the argument list after the call, so that the caller
                 // can see any adjustment. They go back as 32-bit longs, whatever type the caller
                 // passed in.
                 a[0] = lo, a[1] = hi;
               })
          .sub("Pan", Method(4),
               [](T& c, Args& a) { c.Pan(CLng(OptArg(a, 0, int32_t(0))), CLng(OptArg(a, 1, int32_t(0)))); })
          .function("RotateAll", Method(5),
                    [](T& c, Args& a) {
                      // The angle is converted to single precision, while the pivot is given in
                      // whole world units.
                      c.RotateAll(CLng(Arg(a, 0)), CLng(Arg(a, 1)), CSng(Arg(a, 2)));
                      // The typed RotateAll returns nothing, but the entry is a function, so a
                      // late-bound caller that reads a result gets an empty variant.
                      return Variant();
                    })
          .function("TranslateAll", Method(6),
                    [](T& c, Args& a) {
                      // Nothing is redrawn by the typed TranslateAll, which changes the
                      // coordinates and returns. A late-bound caller that wants to see the move
                      // has to ask for a refresh as well.
                      c.TranslateAll(CLng(Arg(a, 0)), CLng(Arg(a, 1)));
                      return Variant();
                    })
          .function("LogicalCoord", Method(7),
                    [](T& c, Args& a) { return Variant(c.LogicalCoord(CSng(Arg(a, 0)), CSng(Arg(a, 1)))); })
          .readonly("ScaleFactor", Method(8), [](T& c) { return c.ScaleFactor(); })
          .function("IDNextEntity", Method(9), [](T& c, Args&) { return c.IDNextEntity(); })
          .sub("SelectVertex", Method(10), [](T& c, Args& a) { c.SelectVertex(Obj<CVertex>(Arg(a, 0))); })
          .sub("DrawPoint", Method(11),
               [](T& c, Args& a) { c.DrawPoint(*Obj<CPt>(Arg(a, 0)), CBool(OptArg(a, 1, false))); })
          .sub("DrawCircle", Method(12), [](T& c, Args& a) { c.DrawCircle(*Obj<CPt>(Arg(a, 0)), CLng(Arg(a, 1))); })
          .sub("SelectSegment", Method(13), [](T& c, Args& a) { c.SelectSegment(Obj<CSeg>(Arg(a, 0))); })
          .function("SelectEntity", Method(14),
                    [](T& c, Args& a) {
                      // With the entity alone the flags are true, false, false, false. The
                      // defaults live in this lambda, so a change to default arguments in the
                      // typed declaration would not reach late-bound callers, and the two have to
                      // be kept in step by hand.
                      return c.SelectEntity(Obj<CDrwEntity>(Arg(a, 0)), CBool(OptArg(a, 1, true)),
                                            CBool(OptArg(a, 2, false)), CBool(OptArg(a, 3, false)),
                                            CBool(OptArg(a, 4, false)));
                    })
          .function("HilightEntity", Method(15),
                    [](T& c, Args& a) {
                      // Takes the same four flags with the same defaults as SelectEntity. Obj has
                      // already refused Nothing, so the control gets a real entity here.
                      return c.HilightEntity(Obj<CDrwEntity>(Arg(a, 0)), CBool(OptArg(a, 1, true)),
                                             CBool(OptArg(a, 2, false)), CBool(OptArg(a, 3, false)),
                                             CBool(OptArg(a, 4, false)));
                    })
          .function("NumberEntitiesSelected", Method(16), [](T& c, Args&) { return c.NumberEntitiesSelected(); })
          .function("EntitySelected", Method(17), [](T& c, Args&) { return Variant(c.EntitySelected()); })
          .function("HitTest", Method(18),
                    [](T& c, Args& a) { return Variant(c.HitTest(CLng(Arg(a, 0)), CLng(Arg(a, 1)))); })
          .function("EntitySelectedSecond", Method(19), [](T& c, Args&) { return Variant(c.EntitySelectedSecond()); })
          .sub("ZoomIn", Method(20),
               [](T& c, Args& a) {
                 // The shared pointer is held in a local for the whole call, because ZoomIn gets a
                 // raw pointer that must stay valid while it runs.
                 auto centre = OptObj<CPt>(a, 1);
                 // Without a centre the raw pointer is null. Without a factor 0 is passed on,
                 // unlike ZoomOut below, whose default of 0.5 is already a usable factor.
                 c.ZoomIn(CSng(OptArg(a, 0, 0.0f)), centre.get());
               })
          .sub("ZoomOut", Method(21), [](T& c, Args& a) { c.ZoomOut(CSng(OptArg(a, 0, 0.5f))); })
          .function("ZoomRestore", Method(22), [](T& c, Args&) { return c.ZoomRestore(); })
          .sub("ZoomExtents", Method(23), [](T& c, Args&) { c.ZoomExtents(); })
          .sub("DrawLine", Method(24),
               [](T& c, Args& a) {
                 // Four coordinates are required; the last two arguments, the line's width and
                 // drawing mode, become 0 when left out. The mouse tools pass both, for instance 1
                 // and kXorPen for a rubber line.
                 c.DrawLine(CLng(Arg(a, 0)), CLng(Arg(a, 1)), CLng(Arg(a, 2)), CLng(Arg(a, 3)),
                            CLng(OptArg(a, 4, int32_t(0))), CLng(OptArg(a, 5, int32_t(0))));
               })
          .sub("DrawRect", Method(25),
               [](T& c, Args& a) { c.DrawRect(CLng(Arg(a, 0)), CLng(Arg(a, 1)), CLng(Arg(a, 2)), CLng(Arg(a, 3))); })
          .sub("DrawPoly", Method(26),
               [](T& c, Args& a) {
                 // Move and pivot are each optional and reach DrawPoly as null when absent. The
                 // locals keep both points alive until the drawing is done.
                 auto move = OptObj<CPt>(a, 2), pivot = OptObj<CPt>(a, 3);
                 // The entity is required and passed by reference, so Nothing raises before
                 // anything is drawn. Rotation and fill style fall back to 0.
                 c.DrawPoly(*Obj<CDrwEntity>(Arg(a, 0)), CLng(Arg(a, 1)), move.get(), pivot.get(),
                            CSng(OptArg(a, 4, 0.0f)), CLng(OptArg(a, 5, int32_t(0))));
               })
          .sub("DrawLabelInit", Method(27), [](T& c, Args&) { c.DrawLabelInit(); })
          .sub("DrawLabelDone", Method(28), [](T& c, Args&) { c.DrawLabelDone(); })
          .sub("DrawLabel", Method(29),
               [](T& c, Args& a) { c.DrawLabel(*Obj<CDrwEntity>(Arg(a, 0)), CBool(OptArg(a, 1, false))); })
          .sub("DeleteEntity", Method(30), [](T& c, Args& a) { c.DeleteEntity(CLng(Arg(a, 0))); })
          .sub("Terminate", Method(31), [](T& c, Args&) { c.Terminate(); })
          .function("AddEntity", Method(32),
                    [](T& c, Args& a) {
                      // The name needs a variable of its own, since AddEntity may change it and
                      // the new text has to be available after the call.
                      std::string name = CStr(OptArg(a, 1, std::string()));
                      // The result is kept in a variable because the name must be written back
                      // between the call and the return. With no arguments at all the call is made
                      // with 0, an empty name and false.
                      const bool added = c.AddEntity(CLng(OptArg(a, 0, int32_t(0))), name, CBool(OptArg(a, 2, false)));
                      // The name goes back only into an argument the caller supplied. A call with
                      // one argument has a size of 1, so a[1] does not exist and must not be
                      // touched; an argument skipped by position exists but is marked missing and
                      // stays so. The write does not depend on whether the entity was added.
                      if (a.size() > 1 && !a[1].IsMissing()) a[1] = name;
                      return added;
                    })
          .function("SnapCPt", Method(33), [](T& c, Args& a) { return Variant(c.SnapCPt(*Obj<CPt>(Arg(a, 0)))); })
          .sub("Cls", Method(34), [](T& c, Args&) { c.Cls(); })
          .function("ScaleX", Method(35),
                    [](T& c, Args& a) {
                      // With the value alone the conversion runs from pixels to twips. The
                      // constants are narrowed to int16_t so that the defaults have the type CInt
                      // yields, the 16-bit integer of the scale mode arguments.
                      return c.ScaleX(CSng(Arg(a, 0)), CInt(OptArg(a, 1, int16_t(forms::vbPixels))),
                                      CInt(OptArg(a, 2, int16_t(forms::vbTwips))));
                    })
          .function("ScaleY", Method(36),
                    [](T& c, Args& a) {
                      // Has the same default units as ScaleX, but converts along the vertical
                      // axis, so the two must not be swapped for heights.
                      return c.ScaleY(CSng(Arg(a, 0)), CInt(OptArg(a, 1, int16_t(forms::vbPixels))),
                                      CInt(OptArg(a, 2, int16_t(forms::vbTwips))));
                    })
          .sub("Refresh", Method(37), [](T& c, Args& a) { c.Refresh(CBool(OptArg(a, 0, false))); })
          .function("EntityAtPt", Method(39), [](T& c, Args& a) { return Variant(c.EntityAtPt(*Obj<CPt>(Arg(a, 0)))); })
          .sub("UpdateCanvas", Method(40), [](T& c, Args&) { c.UpdateCanvas(); })
          .sub("UpdateQuadtree", Method(41), [](T& c, Args&) { c.UpdateQuadtree(); })
          .sub("ChangedPts", Method(42), [](T& c, Args& a) { c.ChangedPts(Obj<CDrwEntity>(Arg(a, 0))); })
          .sub("DeSelectEntities", Method(43), [](T& c, Args&) { c.DeSelectEntities(); })
          .sub("DeHilightEntities", Method(44), [](T& c, Args&) { c.DeHilightEntities(); })
          .sub("UpdatePercentDone", Method(46), [](T& c, Args& a) { c.UpdatePercentDone(CInt(Arg(a, 0))); })
          .function("MoveEntity", Method(47),
                    [](T& c, Args& a) { return c.MoveEntity(Obj<CDrwEntity>(Arg(a, 0)), Obj<CPt>(Arg(a, 1))); })
          .function("CreateNewEntity", Method(48), [](T& c, Args&) { return Variant(c.CreateNewEntity()); })
          // Properties
          .prop(
              "EditMode", Prop(0), [](T& c) { return c.EditMode(); },
              [](T& c, const Variant& v) { c.setEditMode(CLng(v)); })
          .function("Picture", Prop(1), [](T& c, Args& a) { return Variant(c.Picture(CSng(Arg(a, 0)))); })
          .readonly("CurrentX", Prop(2), [](T& c) { return c.CurrentX(); })
          .readonly("CurrentY", Prop(3), [](T& c) { return c.CurrentY(); })
          .prop(
              "FillColor", Prop(4), [](T& c) { return c.FillColor(); },
              [](T& c, const Variant& v) { c.setFillColor(Colour(v)); })
          .readonly("hwnd", Prop(5), [](T& c) { return c.hWnd(); })
          .readonly("MouseIcon", Prop(6), [](T& c) { return Variant(c.MouseIcon()); })
          .setref("MouseIcon", Prop(6),
                  [](T& c, const Variant& v) { c.setMouseIcon(v.IsNothing() ? nullptr : Obj<forms::Picture>(v)); })
          .prop(
              "MousePointer", Prop(7), [](T& c) { return c.MousePointer(); },
              [](T& c, const Variant& v) { c.setMousePointer(CInt(v)); })
          .prop(
              "SnapToGrid", Prop(8), [](T& c) { return c.SnapToGrid(); },
              [](T& c, const Variant& v) { c.setSnapToGrid(CBool(v)); })
          .prop(
              "SnapX", Prop(9), [](T& c) { return c.SnapX(); }, [](T& c, const Variant& v) { c.setSnapX(CInt(v)); })
          .prop(
              "SnapY", Prop(10), [](T& c) { return c.SnapY(); }, [](T& c, const Variant& v) { c.setSnapY(CInt(v)); })
          .prop(
              "GridDraw", Prop(11), [](T& c) { return c.GridDraw(); },
              [](T& c, const Variant& v) { c.setGridDraw(CBool(v)); })
          .prop(
              "GridX", Prop(12), [](T& c) { return c.GridX(); }, [](T& c, const Variant& v) { c.setGridX(CInt(v)); })
          .prop(
              "GridY", Prop(13), [](T& c) { return c.GridY(); }, [](T& c, const Variant& v) { c.setGridY(CInt(v)); })
          .prop(
              "ColorFillFixed", Prop(14), [](T& c) { return c.ColorFillFixed(); },
              [](T& c, const Variant& v) { c.setColorFillFixed(Colour(v)); })
          .prop(
              "ColorFill", Prop(15), [](T& c) { return c.ColorFill(); },
              [](T& c, const Variant& v) { c.setColorFill(Colour(v)); })
          .prop(
              "ColorOutline", Prop(16), [](T& c) { return c.ColorOutline(); },
              [](T& c, const Variant& v) { c.setColorOutline(Colour(v)); })
          .prop(
              "ColorGrid", Prop(17), [](T& c) { return c.ColorGrid(); },
              [](T& c, const Variant& v) { c.setColorGrid(Colour(v)); })
          .prop(
              "ColorAxis", Prop(18), [](T& c) { return c.ColorAxis(); },
              [](T& c, const Variant& v) { c.setColorAxis(Colour(v)); })
          .prop(
              "ColorHighlightSegment", Prop(19), [](T& c) { return c.ColorHighlightSegment(); },
              [](T& c, const Variant& v) { c.setColorHighlightSegment(Colour(v)); })
          .prop(
              "ColorHighlightFill", Prop(20), [](T& c) { return c.ColorHighlightFill(); },
              [](T& c, const Variant& v) { c.setColorHighlightFill(Colour(v)); })
          .prop(
              "MinX", Prop(21), [](T& c) { return c.MinX(); }, [](T& c, const Variant& v) { c.setMinX(CLng(v)); })
          .prop(
              "MinY", Prop(22), [](T& c) { return c.MinY(); }, [](T& c, const Variant& v) { c.setMinY(CLng(v)); })
          .prop(
              "MaxX", Prop(23), [](T& c) { return c.MaxX(); }, [](T& c, const Variant& v) { c.setMaxX(CLng(v)); })
          .prop(
              "MaxY", Prop(24), [](T& c) { return c.MaxY(); }, [](T& c, const Variant& v) { c.setMaxY(CLng(v)); })
          .readonly("ExMinX", Prop(25), [](T& c) { return c.ExMinX(); })
          .readonly("ExMinY", Prop(26), [](T& c) { return c.ExMinY(); })
          .readonly("ExMaxX", Prop(27), [](T& c) { return c.ExMaxX(); })
          .readonly("ExMaxY", Prop(28), [](T& c) { return c.ExMaxY(); })
          .readonly("EntityJustDrawn", Prop(29), [](T& c) { return Variant(c.EntityJustDrawn()); })
          .prop(
              "AdditionalSnap", Prop(30), [](T& c) { return c.AdditionalSnap(); },
              [](T& c, const Variant& v) { c.setAdditionalSnap(CLng(v)); })
          .readonly("Vertices", Prop(31), [](T& c) { return Variant(c.Vertices()); })
          .setref("Vertices", Prop(31), [](T& c, const Variant& v) { c.setVertices(Obj<CVertices>(v)); })
          .readonly("Segments", Prop(32), [](T& c) { return Variant(c.Segments()); })
          .setref("Segments", Prop(32), [](T& c, const Variant& v) { c.setSegments(Obj<CSegs>(v)); })
          .prop(
              "DrawDaylRefPt", Prop(33), [](T& c) { return c.DrawDaylRefPt(); },
              [](T& c, const Variant& v) { c.setDrawDaylRefPt(CBool(v)); })
          .prop(
              "SnapAngle", Prop(34), [](T& c) { return c.SnapAngle(); },
              [](T& c, const Variant& v) { c.setSnapAngle(CInt(v)); })
          .readonly("Entities", Prop(35), [](T& c) { return Variant(c.Entities()); })
          .setref("Entities", Prop(35), [](T& c, const Variant& v) { c.setEntities(Obj<CDrwEntities>(v)); })
          .prop(
              "BackColor", Prop(36), [](T& c) { return int32_t(c.BackColor()); },
              [](T& c, const Variant& v) { c.setBackColor(forms::OleColor(Colour(v))); })
          .prop(
              "ForeColor", Prop(37), [](T& c) { return int32_t(c.ForeColor()); },
              [](T& c, const Variant& v) { c.setForeColor(forms::OleColor(Colour(v))); })
          .prop(
              "ColorText", Prop(38), [](T& c) { return c.ColorText(); },
              [](T& c, const Variant& v) { c.setColorText(Colour(v)); })
          .prop(
              "Enabled", Prop(39), [](T& c) { return c.Enabled(); },
              [](T& c, const Variant& v) { c.setEnabled(CBool(v)); })
          .prop(
              "BorderStyle", Prop(40), [](T& c) { return c.BorderStyle(); },
              [](T& c, const Variant& v) { c.setBorderStyle(CInt(v)); })
          .readonly("Width", Prop(41), [](T& c) { return ToLong(c.Width()); })
          .readonly("Height", Prop(42), [](T& c) { return ToLong(c.Height()); })
          .prop(
              "ProportionResize", Prop(43), [](T& c) { return c.ProportionResize(); },
              [](T& c, const Variant& v) { c.setProportionResize(CBool(v)); })
          .prop(
              "ScaleWidth", Prop(44), [](T& c) { return c.ScaleWidth(); },
              [](T& c, const Variant& v) { c.setScaleWidth(CSng(v)); })
          .prop(
              "ScaleHeight", Prop(45), [](T& c) { return c.ScaleHeight(); },
              [](T& c, const Variant& v) { c.setScaleHeight(CSng(v)); })
          .prop(
              "ScaleLeft", Prop(46), [](T& c) { return c.ScaleLeft(); },
              [](T& c, const Variant& v) { c.setScaleLeft(CSng(v)); })
          .prop(
              "ScaleTop", Prop(47), [](T& c) { return c.ScaleTop(); },
              [](T& c, const Variant& v) { c.setScaleTop(CSng(v)); })
          .prop(
              "Orthogonal", Prop(48), [](T& c) { return c.Orthogonal(); },
              [](T& c, const Variant& v) { c.setOrthogonal(CBool(v)); })
          .prop(
              "VertTree", Prop(49), [](T& c) { return c.VertTree(); },
              [](T& c, const Variant& v) { c.setVertTree(CBool(v)); })
          .prop(
              "AxisDraw", Prop(50), [](T& c) { return c.AxisDraw(); },
              [](T& c, const Variant& v) { c.setAxisDraw(CBool(v)); })
          .readonly("Font", Prop(51), [](T& c) { return Variant(c.Font()); })
          .setref("Font", Prop(51), [](T& c, const Variant& v) { c.setFont(*Obj<forms::Font>(v)); })
          .prop(
              "FontBold", Prop(52), [](T& c) { return c.FontBold(); },
              [](T& c, const Variant& v) { c.setFontBold(CBool(v)); })
          .prop(
              "FontItalic", Prop(53), [](T& c) { return c.FontItalic(); },
              [](T& c, const Variant& v) { c.setFontItalic(CBool(v)); })
          .prop(
              "FontUnderline", Prop(54), [](T& c) { return c.FontUnderline(); },
              [](T& c, const Variant& v) { c.setFontUnderline(CBool(v)); })
          .readonly("SelectedEntities", Prop(55), [](T& c) { return Variant(c.SelectedEntities()); })
          .readonly("HilightedEntities", Prop(56), [](T& c) { return Variant(c.HilightedEntities()); })
          .prop(
              "FixedRectWidth", Prop(57), [](T& c) { return c.FixedRectWidth(); },
              [](T& c, const Variant& v) { c.setFixedRectWidth(CLng(v)); })
          .prop(
              "FixedRectHeight", Prop(58), [](T& c) { return c.FixedRectHeight(); },
              [](T& c, const Variant& v) { c.setFixedRectHeight(CLng(v)); })
          .indexed(
              "FixedStretchedRect", Prop(59), [](T& c, Args& a) { return c.FixedStretchedRect(CInt(Arg(a, 0))); },
              [](T& c, Args& a) { c.setFixedStretchedRect(CInt(Arg(a, 0)), CLng(Arg(a, 1))); })
          .prop(
              "MouseDown", Prop(61), [](T& c) { return c.MouseDownFlag(); },
              [](T& c, const Variant& v) { c.setMouseDownFlag(CBool(v)); })
          .prop(
              "FirstPointEntered", Prop(62), [](T& c) { return c.FirstPointEntered(); },
              [](T& c, const Variant& v) { c.setFirstPointEntered(CBool(v)); })
          .readonly("Object", Prop(63), [](T& c) { return Variant(c.shared_from_this()); })
          .inherit(forms::UserControl::Members())
          .build();
  // The reference stays valid after the return because the table has static storage; callers may
  // hold on to it.
  return table;
}

}  // namespace plotboard
