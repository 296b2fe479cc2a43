// The grid drawing control stored as persister XML: its settings in a fixed
// order with defaults, then the current entity and the five collections. A
// restore reads the whole drawing first and takes it in one step.
#include <functional>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "drawing/DrawingClasses.h"
#include "drawing/PlotboardControl.h"
#include "forms/Forms.h"
#include "persist/CKeepsack.h"

namespace plotboard {

using automation::Variant;

namespace {

// Appended to the source of an error that ReadKey passes on, so the error shows it came through
// this read.
constexpr const char* kReadSource = "Plotboard.ReadProperties";
constexpr int32_t kErrObjectNotSet = 91;

// Defaults of the stored keys (a value equal to its default is left out).
constexpr int32_t kMin = -100, kMax = 600;
// WriteProperties and ReadProperties share these constants because a key left out of the text
// comes back as the reader's default. Changing one changes what stored text means: a MaxX of 600
// is not written, so it would read back as the new number.
constexpr int32_t kButtonFace = int32_t(0x8000000F), kButtonText = int32_t(0x80000012);
// Colours hold red in the low byte, so 0xFF is red and 0xFF0000 is blue.
constexpr int32_t kWhite = 0xFFFFFF, kBlue = 0xFF0000, kGreen = 0xFF00, kRed = 0xFF;
constexpr int32_t kMagenta = 0xFF00FF, kYellow = 0xFFFF;
constexpr int16_t kStep = 10, kSnapAngle = 15;
constexpr int32_t kFixedRectSide = 100;
constexpr float kScaleSide = 6405;

// Runs the read of one key; an error in it names the key.
template <class F>
auto ReadKey(const char* key, F&& read) -> decltype(read()) {
  // The return type follows the callable, so checks that return nothing can run through here as
  // well as reads that return a value.
  try {
    return read();
  } catch (const automation::Error& e) {
    automation::Error named(e);
    named.setDescription(e.Description() + " (\"" + key + "\")");
    named.AppendSource(kReadSource);
    // Throws the changed copy; a bare rethrow would pass on the original error, without the key in
    // its description.
    throw named;
  }
}

// The object under key as class T; nullptr only for an empty value when
// allowEmpty. Another class raises 13.
template <class T>
std::shared_ptr<T> ReadObjectKey(keepsack::CKeepsack& bag, const char* key, bool allowEmpty) {
  // The tests run from general to specific: a value that is no object raises 13, an empty object
  // raises 91 unless allowEmpty, and the cast then settles the class. Running inside ReadKey puts
  // the key's name on whichever error results.
  return ReadKey(key, [&] {
    Variant v = bag.ReadProperty(key);
    if (!v.IsObject()) automation::Raise(automation::errTypeMismatch);
    if (v.IsNothing()) {
      if (!allowEmpty) automation::Raise(kErrObjectNotSet);
      // Spelled as a typed empty pointer because a lambda without a declared return type needs the
      // same type from its returns; a plain nullptr would not compile beside object.
      return std::shared_ptr<T>();
    }
    auto object = std::dynamic_pointer_cast<T>(v.Object());
    if (!object) automation::Raise(automation::errTypeMismatch);
    return object;
  });
}

}  // namespace

// Everything a drawing's XML restores, converted to its types.
struct Plotboard::RestoredDrawing {
  // ReadProperties fills this and AdoptDrawing consumes it, so values can be read and checked
  // while the control still holds its old drawing.
  int32_t minX = kMin, minY = kMin, maxX = kMax, maxY = kMax;
  int32_t backColor = kButtonFace, foreColor = kButtonText, textColor = kWhite, fillColor = 0;
  int16_t fillStyle = 1;
  float scaleHeight = kScaleSide, scaleLeft = 0, scaleTop = 0, scaleWidth = kScaleSide;
  int16_t scaleMode = 1;
  int32_t colorFill = kBlue, colorFillFixed = kGreen, colorOutline = 0, colorGrid = kWhite, colorAxis = kRed;
  int32_t colorHighlightSegment = kMagenta, colorHighlightFill = kYellow;
  int32_t additionalSnap = asNone;
  int16_t snapAngle = kSnapAngle;
  bool snapToGrid = true;
  int16_t snapX = kStep, snapY = kStep;
  bool gridDraw = true, axisDraw = true;
  int16_t gridX = kStep, gridY = kStep;
  int16_t mousePointer = 1, borderStyle = 0;
  bool proportionResize = false, orthogonal = false, vertTree = true;
  int32_t frHeight = kFixedRectSide, frWidth = kFixedRectSide;
  CDrwEntityPtr current;
  CDrwEntitiesPtr entities, selected, hilighted;
  CVerticesPtr vertices;
  CSegsPtr segments;
};

// The class lookup that RestoreFromXML hands to the bag. The control's own class id yields this
// control rather than a new one, so the text is restored into the object that was asked to load
// it.
automation::ObjectPtr Plotboard::CreateClass(int32_t& lUCID) {
  if (lUCID == kClassId) {
    // The drawing holds one control: a second one in the text is refused.
    if (readingXml_) return nullptr;
    return weak_from_this().lock();
  }
  auto object = CreateDrawingClass(lUCID);
  // restoreMade_ is set only while RestoreFromXML runs; at other times objects are created without
  // being recorded.
  if (restoreMade_)
    if (auto e = std::dynamic_pointer_cast<CDrwEntity>(object)) restoreMade_->push_back(e);
  return object;
}

std::string Plotboard::SaveToXML() {
  // Works only while a shared_ptr owns the control, since the bag is given a shared reference to
  // it; otherwise 91 is raised.
  auto me = weak_from_this().lock();
  if (!me) automation::Raise(kErrObjectNotSet, kSource);
  keepsack::CKeepsack bag;
  bag.setHumanReadable(true);
  // The text is written as the objects are stored, with no tree between.
  std::string text = bag.StoreContents(me, "");
  // The text is already complete here, so this pair encloses no work of its own.
  StartOperation("Saving");
  EndOperation("Saving");
  return text;
}

void Plotboard::RestoreFromXML(const std::string& strXML) {
  auto me = weak_from_this().lock();
  if (!me) automation::Raise(kErrObjectNotSet, kSource);
  std::vector<CDrwEntityPtr> made;
  // Points at a local vector, so it must be cleared on the normal path and on the error path; left
  // set, it would dangle and the next CreateClass would write through it.
  restoreMade_ = &made;
  try {
    keepsack::CKeepsack bag;
    // Shares ownership with me but points at the control's IClassLookup base, so the bag's
    // reference also keeps the control alive.
    bag.setClassLookup(std::shared_ptr<keepsack::IClassLookup>(me, static_cast<keepsack::IClassLookup*>(this)));
    StartOperation("Loading");
    bag.setContents(strXML);
    EndOperation("Loading");
    // Creates the objects through CreateClass and reaches ReadProperties, which ends by swapping
    // the new drawing in.
    bag.Restore("");
    restoreMade_ = nullptr;
  } catch (...) {
    restoreMade_ = nullptr;
    // What was read never joined the drawing: undo the links that tie the
    // new entities to each other.
    for (const auto& e : made) e->ReleaseLinks();
    throw;
  }
  // These steps wait until the restore has succeeded. AdoptDrawing leaves a new, empty quadtree,
  // and it is filled here from the entities_ just adopted.
  RenumberZOrders();
  quadtree_->AddEntities(*entities_);
  Refresh(false);
}

// The helpers fix the type each setting is stored with (32-bit, 16-bit or Boolean), matching the
// conversions in ReadProperties. A new setting needs a line in both methods, a field in
// RestoredDrawing and an assignment in AdoptDrawing, with the same default for writing and
// reading.
void Plotboard::WriteProperties(keepsack::CKeepsack& ABag) {
  StartOperation("Storing");
  auto num = [&](const char* key, int32_t v, int32_t def) { ABag.WriteProperty(key, v, def); };
  auto small = [&](const char* key, int16_t v, int16_t def) { ABag.WriteProperty(key, v, def); };
  auto flag = [&](const char* key, bool v, bool def) { ABag.WriteProperty(key, v, def); };
  // Written without a default, so the object keys are not subject to being left out; the reader
  // insists on the five collections.
  auto object = [&](const char* key, const automation::ObjectPtr& o) { ABag.WriteProperty(key, Variant(o)); };
  num("MinX", minX_, kMin);
  num("MinY", minY_, kMin);
  num("MaxX", maxX_, kMax);
  num("MaxY", maxY_, kMax);
  num("BackColor", int32_t(BackColor()), kButtonFace);
  num("ForeColor", int32_t(ForeColor()), kButtonText);
  num("TextColor", colorText_, kWhite);
  num("FillColor", FillColor(), 0);
  small("FillStyle", FillStyle(), 1);
  num("ColorFill", colorFill_, kBlue);
  num("ColorFillFixed", colorFillFixed_, kGreen);
  num("ColorOutline", colorOutline_, 0);
  num("ColorGrid", colorGrid_, kWhite);
  num("ColorAxis", colorAxis_, kRed);
  num("ColorHighlightSegment", colorHighlightSegment_, kMagenta);
  num("ColorHighlightFill", colorHighlightFill_, kYellow);
  num("AdditionalSnap", additionalSnap_, asNone);
  small("SnapAngle", snapAngle_, kSnapAngle);
  flag("SnapToGrid", snapToGrid_, true);
  small("SnapX", snapX_, kStep);
  small("SnapY", snapY_, kStep);
  flag("GridDraw", gridDraw_, true);
  flag("AxisDraw", axisDraw_, true);
  small("GridX", gridX_, kStep);
  small("GridY", gridY_, kStep);
  small("MousePointer", mousePointer_, 1);
  small("BorderStyle", BorderStyle(), 0);
  flag("ProportionResize", proportionResize_, false);
  flag("Orthogonal", orthogonal_, false);
  flag("VertTree", vertTree_, true);
  num("FRWidth", fixedRectWidth_, kFixedRectSide);
  // No default is passed, unlike FRWidth, so a height of 100 is handed over without one to compare
  // with. The reader still supplies 100 for text that lacks the key.
  ABag.WriteProperty("FRHeight", fixedRectHeight_);
  object("CurrentEntity", currentEntity_);
  object("EntitiesCollection", entities_);
  object("VerticesCollection", vertices_);
  object("SegmentsCollection", segments_);
  object("SelectedCollection", selected_);
  object("HilightedCollection", hilighted_);
  EndOperation("Storing");
}

// Works in three stages: read into d, check d, then adopt it. An error in the first two leaves the
// drawing on the control as it was, so a new check belongs before the AdoptDrawing call.
void Plotboard::ReadProperties(keepsack::CKeepsack& ABag) {
  StartOperation("Restoring");
  RestoredDrawing d;
  {
    // While this is true CreateClass refuses the control's own class id. The guard clears it at
    // the end of the block even when a read throws; left set, the next restore could not find its
    // root object.
    readingXml_ = true;
    struct Done {
      bool& flag;
      ~Done() { flag = false; }
    } done{readingXml_};
    auto num = [&](const char* key, int32_t def) {
      // The conversion runs inside ReadKey too, so a value that cannot become a number is reported
      // with its key.
      return ReadKey(key, [&] { return automation::CLng(ABag.ReadProperty(key, def)); });
    };
    auto small = [&](const char* key, int16_t def) {
      return ReadKey(key, [&] { return automation::CInt(ABag.ReadProperty(key, def)); });
    };
    auto flag = [&](const char* key, bool def) {
      return ReadKey(key, [&] { return automation::CBool(ABag.ReadProperty(key, def)); });
    };
    auto single = [&](const char* key, float def) {
      return ReadKey(key, [&] { return automation::CSng(ABag.ReadProperty(key, def)); });
    };
    d.minX = num("MinX", kMin);
    d.minY = num("MinY", kMin);
    d.maxX = num("MaxX", kMax);
    d.maxY = num("MaxY", kMax);
    d.backColor = num("BackColor", kButtonFace);
    d.foreColor = num("ForeColor", kButtonText);
    d.textColor = num("TextColor", kWhite);
    d.fillColor = num("FillColor", 0);
    d.fillStyle = small("FillStyle", 1);
    d.scaleHeight = single("ScaleHeight", kScaleSide);
    d.scaleLeft = single("ScaleLeft", 0);
    d.scaleMode = small("ScaleMode", 1);
    d.scaleTop = single("ScaleTop", 0);
    d.scaleWidth = single("ScaleWidth", kScaleSide);
    d.colorFill = num("ColorFill", kBlue);
    d.colorFillFixed = num("ColorFillFixed", kGreen);
    d.colorOutline = num("ColorOutline", 0);
    d.colorGrid = num("ColorGrid", kWhite);
    d.colorAxis = num("ColorAxis", kRed);
    d.colorHighlightSegment = num("ColorHighlightSegment", kMagenta);
    d.colorHighlightFill = num("ColorHighlightFill", kYellow);
    d.additionalSnap = num("AdditionalSnap", asNone);
    d.snapAngle = small("SnapAngle", kSnapAngle);
    d.snapToGrid = flag("SnapToGrid", true);
    d.snapX = small("SnapX", kStep);
    d.snapY = small("SnapY", kStep);
    d.gridDraw = flag("GridDraw", true);
    d.axisDraw = flag("AxisDraw", true);
    d.gridX = small("GridX", kStep);
    d.gridY = small("GridY", kStep);
    d.mousePointer = small("MousePointer", 1);
    d.borderStyle = small("BorderStyle", 0);
    d.proportionResize = flag("ProportionResize", false);
    d.orthogonal = flag("Orthogonal", false);
    d.vertTree = flag("VertTree", true);
    d.frHeight = num("FRHeight", kFixedRectSide);
    d.frWidth = num("FRWidth", kFixedRectSide);
    // The one object that may be empty; AdoptDrawing then makes a new entity in its place.
    d.current = ReadObjectKey<CDrwEntity>(ABag, "CurrentEntity", true);
    d.entities = ReadObjectKey<CDrwEntities>(ABag, "EntitiesCollection", false);
    d.vertices = ReadObjectKey<CVertices>(ABag, "VerticesCollection", false);
    d.segments = ReadObjectKey<CSegs>(ABag, "SegmentsCollection", false);
    d.selected = ReadObjectKey<CDrwEntities>(ABag, "SelectedCollection", false);
    d.hilighted = ReadObjectKey<CDrwEntities>(ABag, "HilightedCollection", false);
  }
  // A view without width or height cannot be shown.
  ReadKey("MaxX", [&] {
    // Compares the final values, defaults included: text with MinX 700 and no MaxX gives 600 <=
    // 700 and raises, naming MaxX.
    if (d.maxX <= d.minX) automation::Raise(automation::errInvalidProperty);
  });
  ReadKey("MaxY", [&] {
    if (d.maxY <= d.minY) automation::Raise(automation::errInvalidProperty);
  });
  // What the surface would refuse is refused here, before anything is taken.
  auto surfaceKey = [](const char* key, bool ok) {
    // Raises under the key's name, so a refused value reads like a failed conversion of that key.
    ReadKey(key, [&] {
      if (!ok) automation::Raise(automation::errInvalidProperty);
    });
  };
  // The translated colour is dropped; the call is made for the error it raises on a bad value.
  // These three go through setters in AdoptDrawing, whereas the other colours are plainly assigned
  // to fields.
  for (const auto& colour :
       {std::pair{"BackColor", d.backColor}, {"ForeColor", d.foreColor}, {"FillColor", d.fillColor}})
    ReadKey(colour.first, [&] { forms::TranslateColor(forms::OleColor(colour.second)); });
  surfaceKey("FillStyle", d.fillStyle >= 0 && d.fillStyle <= 7);
  surfaceKey("ScaleHeight", d.scaleHeight != 0);
  surfaceKey("ScaleMode",
             d.scaleMode >= forms::vbUser && d.scaleMode <= forms::vbHimetric && d.scaleMode != forms::vbCharacters);
  surfaceKey("ScaleWidth", d.scaleWidth != 0);
  surfaceKey("BorderStyle", d.borderStyle == 0 || d.borderStyle == 1);
  auto me = weak_from_this().lock();
  // With no entities the loop does not run, so the division by n never meets zero.
  const int32_t n = d.entities->Count();
  int32_t i = 0;
  for (const auto& node : *d.entities) {
    ++i;
    node.item->PlotboardParent().set(me);
    // Progress counts finished entities: with four of them it passes 25, 50, 75 and 100.
    PercentDone(ToInteger(double(i) * 100.0 / double(n)));
  }
  // The point of no return: from here the old drawing is taken apart.
  AdoptDrawing(d);
  EndOperation("Restoring");
}

void Plotboard::AdoptDrawing(RestoredDrawing& d) {
  auto me = weak_from_this().lock();
  // The old drawing goes as Cls empties it.
  forms::UserControl::Cls();
  firstPointEntered_ = false;
  if (currentEntity_) currentEntity_->setSelected(false);
  entityJustDrawn_.reset();
  // Must come before entities_ is replaced below, while the old entities can still be reached
  // through it.
  for (const auto& n : *entities_) n.item->ReleaseLinks();
  segmentSelected_ = vertexSelected_ = false;
  // The selected segment and vertex belong to the outgoing drawing, so neither they nor their
  // flags may outlive it.
  selectedSegment_.reset();
  selectedVertex_.reset();
  // Starts empty and stays so through this method; RestoreFromXML adds the entities afterwards.
  quadtree_ = std::make_unique<CQuadTree>();

  setMinX(d.minX);
  setMinY(d.minY);
  setMaxX(d.maxX);
  setMaxY(d.maxY);
  // Runs once the four edges are new, so the view is not fitted to a mix of old and new bounds.
  ClampView();
  setBackColor(forms::OleColor(d.backColor));
  setForeColor(forms::OleColor(d.foreColor));
  colorText_ = d.textColor;
  setFillColor(d.fillColor);
  setFillStyle(d.fillStyle);
  setScaleHeight(d.scaleHeight);
  setScaleLeft(d.scaleLeft);
  setScaleModeValue(d.scaleMode);
  setScaleTop(d.scaleTop);
  setScaleWidth(d.scaleWidth);
  colorFill_ = d.colorFill;
  colorFillFixed_ = d.colorFillFixed;
  colorOutline_ = d.colorOutline;
  colorGrid_ = d.colorGrid;
  colorAxis_ = d.colorAxis;
  colorHighlightSegment_ = d.colorHighlightSegment;
  colorHighlightFill_ = d.colorHighlightFill;
  additionalSnap_ = d.additionalSnap;
  snapAngle_ = d.snapAngle;
  snapToGrid_ = d.snapToGrid;
  snapX_ = d.snapX;
  snapY_ = d.snapY;
  gridDraw_ = d.gridDraw;
  axisDraw_ = d.axisDraw;
  gridX_ = d.gridX;
  gridY_ = d.gridY;
  // The pointer shown stays.
  mousePointer_ = d.mousePointer;
  setBorderStyle(d.borderStyle);
  proportionResize_ = d.proportionResize;
  orthogonal_ = d.orthogonal;
  vertTree_ = d.vertTree;
  fixedRectHeight_ = d.frHeight;
  fixedRectWidth_ = d.frWidth;

  // Leaves currentEntity_ non-null whether or not the text held one.
  currentEntity_ = d.current ? d.current : std::make_shared<CDrwEntity>();
  currentEntity_->PlotboardParent().set(me);
  entities_ = d.entities;
  entities_->setReleasesOwnerOnRemove(true);
  // Points a collection back at this control and returns the same pointer, so it can be assigned
  // in one line. The entities themselves got their parent in ReadProperties.
  auto owned = [&](auto collection) {
    collection->PlotboardParent().set(me);
    return collection;
  };
  vertices_ = owned(d.vertices);
  segments_ = owned(d.segments);
  selected_ = owned(d.selected);
  hilighted_ = owned(d.hilighted);
  MarkStale();
}

}  // namespace plotboard
