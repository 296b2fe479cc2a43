/*
 * Hosts the grid control with two 16-bit scroll bars and translates between bar positions and the
 * control's world coordinates. UpdateScrollBars works from the view to the bars: it sets ranges,
 * scales and thumbs and stores the thumb values. The two Change handlers work from the bars to the
 * view, turning the distance from the stored value into a pan and then storing the new value.
 * mUpdating separates the two directions, so that a thumb moved by code pans nothing. Loading sets
 * view_.mblnLoaded and unloading clears it, and the overview pane draws only between the two.
 */
#include "canvas/frmDecisionTreeEdit.h"

#include <cmath>
#include <cstdlib>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "canvas/CvDecisionTree.h"
#include "canvas/frmThumbNail.h"
#include "forms/CommandBars.h"
#include "forms/Forms.h"
#include "forms/PropertyBag.h"
#include "model/CmDecisionManager.h"
#include "model/ErrorReporter.h"
#include "model/MCommonUtil.h"
#include "model/Services.h"
#include "resources/StringTable.h"
#include "resources/ToolIds.h"

namespace designer {

using automation::Variant;

namespace {

namespace tools = resources::tools;

// String table numbers: the window's caption, the name given to the host as its active node, and
// the status shown while the window unloads.
constexpr int32_t kCaption = 3;
constexpr int32_t kCanvasNode = 14;
constexpr int32_t kUnloadingText = 14022;
constexpr int16_t kEscape = 27;

// A 32-bit result of the range arithmetic; 6 when it leaves the Long range.
int32_t Long(int64_t v) {
  // The callers add in 64 bits, so the sum itself cannot wrap and the test sees its true value:
  // 2147483600 + 150 is 2147483750, which is refused here.
  if (v < INT32_MIN || v > INT32_MAX) automation::Raise(automation::errOverflow);
  return int32_t(v);
}

// The nearest 16-bit whole number (halves to even); 6 outside.
int16_t Int(double v) { return automation::CInt(Variant(v)); }

// The tools are looked up by their number written as text, so the key passed on is the string form
// of the number and not an index into the band.
bool Pressed(forms::CommandBars& bars, int32_t tool) {
  return bars.Bands("barDecisionTree").Tools().Item(std::to_string(tool)).Checked();
}

}  // namespace

frmDecisionTreeEdit::frmDecisionTreeEdit(CvDecisionTree& view) : view_(view) {
  setKeyPreview(true);
  Plotboard1 = Add<plotboard::Plotboard>("Plotboard1");
  // The control takes its starting properties from a bag, as if read from a saved form, so they
  // are in place before the handlers below are connected.
  forms::PropertyBag bag;
  bag.WriteProperty("borderstyle", Variant(int16_t(1)));
  bag.WriteProperty("axisdraw", Variant(false));
  bag.WriteProperty("verttree", Variant(false));
  bag.WriteProperty("fillcolor", Variant(int32_t(0xFFFFFF)));
  bag.WriteProperty("fillstyle", Variant(int16_t(0)));
  bag.WriteProperty("forecolor", Variant(int32_t(0x0000FF)));
  Plotboard1->Load(bag);
  VScroll1 = Add<forms::VScrollBar>("VScroll1");
  HScroll1 = Add<forms::HScrollBar>("HScroll1");
  // Form_Resize reads the thickness back from the bars and so keeps what is set here; the length
  // of 1000 holds until the first layout.
  VScroll1->Move(0, 0, kBarThickness, 1000);
  HScroll1->Move(0, 0, 1000, kBarThickness);

  HScroll1->Change.connect([this] { HScroll1_Change(); });
  VScroll1->Change.connect([this] { VScroll1_Change(); });
  // The bars never keep the focus.
  HScroll1->GotFocus.connect(
      [this] { PassOver("a grid control not shown yet takes no focus", [&] { Plotboard1->SetFocus(); }); });
  VScroll1->GotFocus.connect(
      [this] { PassOver("a grid control not shown yet takes no focus", [&] { Plotboard1->SetFocus(); }); });
  GotFocus.connect(
      [] { PassOver("without the control wizard there is no window to bring up", [] { IsBuilderRunning(true); }); });
  // With key preview every key of the window's controls comes here first,
  // so each reaches the properties window once, on key down.
  KeyDown.connect([this](int16_t& keyCode, int16_t shift) { ForwardKey(keyCode, shift); });
  KeyPress.connect([this](int16_t& keyAscii) {
    // Escape puts the grid control back into its selecting mode. The key is not set to 0, so it
    // still goes on to the control that has the focus.
    if (keyAscii == kEscape)
      PassOver("a grid control unloaded keeps no edit mode", [&] { Plotboard1->setEditMode(plotboard::emSelectPoly); });
  });
}

// The key code comes in by value, though the event passes it by reference: whatever the properties
// window does with it, the canvas control still receives the key as pressed.
void frmDecisionTreeEdit::ForwardKey(int16_t keyCode, int16_t shift) {
  PassOver("a key the properties window cannot take stays with the canvas", [&] {
    if (ICanvasProperties* properties = view_.Host().Properties()) properties->KeyDown(keyCode, shift);
  });
}

// ---- scroll bars ----

void frmDecisionTreeEdit::UpdateScrollBars() {
  const std::string source = "frmDecisionTreeEdit.UpdateScrollBars";
  auto step = [&](auto&& f) { Trap(source, f); };
  // Setting a range or a thumb can raise Change. While the flag is set the handlers return at
  // once; the destructor clears it on each way out, including the early return below.
  struct Updating {
    bool& flag;
    ~Updating() { flag = false; }
  } updating{mUpdating = true};
  plotboard::Plotboard& pb = *Plotboard1;
  int32_t lowY = 0, highY = 0, lowX = 0, highX = 0;
  bool ranges = Trap(source, [&] {
    const int32_t minX = pb.MinX(), maxX = pb.MaxX(), minY = pb.MinY(), maxY = pb.MaxY();
    // The margin is added where the view lies within the drawing's extents; a view that reaches
    // beyond them sets the limit itself. With extents from 0, a view starting at 20 gives -150 and
    // one starting at -50 gives -50.
    lowY = minY < pb.ExMinY() ? minY : Long(int64_t(pb.ExMinY()) - kMargin);
    highY = maxY > pb.ExMaxY() ? maxY : Long(int64_t(pb.ExMaxY()) + kMargin);
    lowX = minX < pb.ExMinX() ? minX : Long(int64_t(pb.ExMinX()) - kMargin);
    highX = maxX > pb.ExMaxX() ? maxX : Long(int64_t(pb.ExMaxX()) + kMargin);
  });
  // The four limits are computed in one step, so after a failure some may still be 0. The bars
  // then keep their former ranges.
  if (!ranges) return;

  step([&] {
    // Bar values are 16-bit, so world units serve directly only while both limits fit. The 64-bit
    // cast matters for the lowest Long, whose absolute value does not fit in 32 bits.
    if (std::abs(int64_t(lowX)) < 32767 && std::abs(int64_t(highX)) < 32767) {
      HScroll1->setMin(int16_t(lowX));
      HScroll1->setMax(int16_t(highX));
      mHorzScale = 1;
      // At scale 1 the thumb stands for the middle of the view: a view from 100 to 400 gives (400
      // - 100) / 2 + 100 = 250.
      mHorzValue = Long(std::llround(std::nearbyint((double(pb.MaxX()) - pb.MinX()) / 2 + pb.MinX())));
    } else {
      HScroll1->setMin(0);
      HScroll1->setMax(32767);
      // Limits of -40000 and 60000 give 100000 / 32767, about 3.05 world units per scroll unit. In
      // this mapping the thumb stands for the view's left edge: an edge at -10000 is 30000 units
      // from the low limit, which gives 9830.
      mHorzScale = float(std::abs(double(highX) - double(lowX)) / 32767);
      // Read back by the pan below: one scroll unit is mHorzScale world units.
      mHorzValue = Int((double(pb.MinX()) - lowX) / mHorzScale);
    }
  });
  step([&] {
    if (std::abs(int64_t(lowY)) >= 32767 || std::abs(int64_t(highY)) >= 32767) {
      VScroll1->setMin(0);
      VScroll1->setMax(32767);
      mVertScale = float(std::abs(double(lowY) - double(highY)) / 32767);
      // Counted from the top edge, because 0 is the upper end of the bar and world y grows
      // upwards: a view that touches highY puts the thumb at 0.
      mVertValue = Int((double(highY) - pb.MaxY()) / mVertScale);
    } else {
      VScroll1->setMin(int16_t(lowY));
      VScroll1->setMax(int16_t(highY));
      mVertScale = 1;
      const int64_t centre = std::llround(std::nearbyint((double(pb.MaxY()) - pb.MinY()) / 2 + pb.MinY()));
      // The bar grows downwards, world y upwards: the centre is mirrored
      // about the middle of the extents.
      mVertValue = Long(int64_t(pb.ExMaxY()) - (centre - pb.ExMinY()));
    }
  });
  // Widens the range first, so that the value fits when it is set. This is needed because the
  // mirrored centre can fall outside the limits when the view lies far off the drawing. The three
  // parts are trapped separately, so one failing does not stop the next.
  auto place = [&](forms::ScrollBar& bar, int32_t value) {
    step([&] {
      if (value > bar.Max()) bar.setMax(automation::CInt(Variant(value)));
    });
    step([&] {
      if (value < bar.Min()) bar.setMin(automation::CInt(Variant(value)));
    });
    step([&] { bar.setValue(automation::CInt(Variant(value))); });
  };
  // The thumbs are placed after both ranges and scales are final, from the stored values that the
  // Change handlers later measure from.
  place(*VScroll1, mVertValue);
  place(*HScroll1, mHorzValue);
}

// While the wizard runs, a scroll is undone instead of followed. Setting the thumb would raise
// Change again, hence the flag, which is set after DoEvents so that events handled there still
// find it clear.
bool frmDecisionTreeEdit::SnapBackForWizard(forms::ScrollBar& bar, int32_t stored) {
  if (!IsBuilderRunning(true)) return false;
  forms::DoEvents();
  struct Updating {
    bool& flag;
    ~Updating() { flag = false; }
  } updating{mUpdating = true};
  bar.setValue(automation::CInt(Variant(stored)));
  return true;
}

void frmDecisionTreeEdit::HScroll1_Change() {
  PassOver("a scroll the grid control cannot follow leaves the view where it is", [&] {
    // mUpdating is tested first, so a thumb moved by code does not even ask for the wizard.
    if (mUpdating || SnapBackForWizard(*HScroll1, mHorzValue)) return;
    const int32_t value = HScroll1->Value();
    // Pans by the distance moved, not to a position: at about 3.05 units per step, going from 9830
    // to 9840 pans 31 world units to the right.
    Plotboard1->Pan(int32_t(std::nearbyint(double(mHorzScale) * (value - mHorzValue))), 0);
    // Stored after the pan. If the pan fails, the old value stays, and the next scroll is measured
    // from the place the view really has.
    mHorzValue = value;
    view_.RefreshThumbNail();
  });
}

void frmDecisionTreeEdit::VScroll1_Change() {
  PassOver("a scroll the grid control cannot follow leaves the view where it is", [&] {
    if (mUpdating || SnapBackForWizard(*VScroll1, mVertValue)) return;
    const int32_t value = VScroll1->Value();
    // Moving the bar down moves the view down.
    Plotboard1->Pan(0, int32_t(std::nearbyint(double(mVertScale) * (mVertValue - value))));
    mVertValue = value;
    view_.RefreshThumbNail();
  });
}

// ---- window events ----

void frmDecisionTreeEdit::Form_Load() {
  const std::string source = "frmDecisionTreeEdit.Form_Load";
  auto step = [&](auto&& f) { Trap(source, f); };
  step([&] {
    setCaption(resources::LoadResString(kCaption));
    setTag("1");
  });
  step([&] {
    forms::CommandBars* bars = view_.Host().ActiveBar();
    if (!bars) automation::Raise(automation::errObjectRequired);
    bars->RegisterMenu(hWnd(), "mnuDecisionTreeMain");
  });
  step([&] { view_.setLeftClickCommand(view_.LeftClickCommand()); });
  step([&] {
    forms::CommandBars* bars = view_.Host().ActiveBar();
    if (!bars) automation::Raise(automation::errObjectRequired);
    // The toolbar's buttons stand kToolbarOffset below the menus' tools.
    auto pressed = [&](int32_t tool) { return Pressed(*bars, tool - tools::kToolbarOffset); };
    // With neither of the first two buttons pressed the last choice applies: large entities here,
    // straight lines below.
    view_.setEntitySize(pressed(tools::kSmall)    ? tools::kSmall
                        : pressed(tools::kMedium) ? tools::kMedium
                                                  : tools::kLarge);
    view_.setLineStyle(pressed(tools::kHorizontalLines) ? tools::kHorizontalLines
                       : pressed(tools::kVerticalLines) ? tools::kVerticalLines
                                                        : tools::kStraightLines);
    view_.setShowGridLines(Pressed(*bars, tools::kShowGridLines));
    view_.setSnapToGrid(Pressed(*bars, tools::kSnapToGrid));
  });
  // Gives the stored values a start that matches the bars, in case UpdateScrollBars below gives up
  // before it computes its own.
  mVertValue = VScroll1->Value();
  mHorzValue = HScroll1->Value();
  // A drawing made while the window was not loaded (a design rebuilt from
  // its rules text) keeps the view it was zoomed to.
  if (Plotboard1->Entities()->Count() == 0) step([&] { Plotboard1->SquareGridByX(-100, 200); });
  // Must follow the choice of the grid's view above, since the ranges are taken from the view's
  // limits.
  step([&] { UpdateScrollBars(); });
  step([&] {
    VScroll1->setSmallChange(Plotboard1->GridY());
    HScroll1->setSmallChange(Plotboard1->GridX());
    // An arrow click moves one grid step and a click beside the thumb ten: a grid of 50 gives 500.
    // A product above 32767 does not fit a bar and raises in CInt.
    VScroll1->setLargeChange(automation::CInt(Variant(int32_t(VScroll1->SmallChange()) * 10)));
    HScroll1->setLargeChange(automation::CInt(Variant(int32_t(HScroll1->SmallChange()) * 10)));
  });
  // From here on the overview pane may draw; before this its RefreshPicture just hides the
  // picture.
  view_.mblnLoaded = true;
  Form::Form_Load();
}

void frmDecisionTreeEdit::Form_Activate() {
  const std::string source = "frmDecisionTreeEdit.Form_Activate";
  auto step = [&](auto&& f) { Trap(source, f); };
  ICanvasHost& host = view_.Host();
  step([&] { host.HideToolBar("barCriteriaList"); });
  step([&] { host.ShowToolBar("barDecisionTree"); });
  step([&] { host.setActiveNode(resources::LoadResString(kCanvasNode)); });
  // The same tool sits in two bands, and each is set in its own step, so a band that lacks it does
  // not keep the other from being updated.
  auto enable = [&](int32_t tool, bool on) {
    for (const char* band : {"barStandard", "mnuEdit"})
      step([&] {
        forms::CommandBars* bars = host.ActiveBar();
        if (!bars) automation::Raise(automation::errObjectRequired);
        bars->Bands(band).Tools().Item(std::to_string(tool)).setEnabled(on);
      });
  };
  // Both start as False, so a clipboard query that fails or a missing decision manager leaves the
  // tools disabled.
  bool clipboard = false, selected = false;
  step([&] { clipboard = host.HasClipboardDecision(); });
  enable(205, clipboard);
  CmDecisionManager* decisions = ApplicationDecisions();
  selected = decisions && decisions->Selected();
  enable(204, selected);
  enable(203, selected);
  Form::Form_Activate();
}

void frmDecisionTreeEdit::Form_Resize() {
  PassOver("a window too small for its controls keeps their last places", [&] {
    // Absolute values, so that a tiny window never gives a negative size.
    const float width = std::abs(ScaleWidth() - VScroll1->Width() - kGap);
    const float height = std::abs(ScaleHeight() - HScroll1->Height() - kGap);
    // A scale width of 5000 with a 255 wide bar and the gap of 20 leaves 4725 for the grid; the
    // bar then starts at 4745 and ends at 5000. The height is shared out the same way.
    Plotboard1->Move(0, 0, width, height);
    VScroll1->Move(width + kGap, 0, VScroll1->Width(), height);
    HScroll1->Move(0, height + kGap, width, HScroll1->Height());
  });
  PassOver("an event handler's failure is its own", [] { forms::DoEvents(); });
  PassOver("a highlight of a decision gone meanwhile is not drawn", [&] { RestoreHighlight(); });
  Form::Form_Resize();
}

// The application's selected decision takes precedence and is selected through the view. Without
// one, the entities the grid control itself holds as selected are highlighted again; that
// collection counts from 1.
void frmDecisionTreeEdit::RestoreHighlight() {
  CmDecisionManager* decisions = ApplicationDecisions();
  if (decisions && decisions->Selected()) {
    view_.SelectEntity(decisions->Selected()->intID());
    return;
  }
  auto selected = Plotboard1->SelectedEntities();
  for (int32_t k = 1; k <= selected->Count(); ++k)
    Plotboard1->HilightEntity(selected->At(k), false, true, false, false);
}

void frmDecisionTreeEdit::Form_Unload(int16_t& cancel) {
  ICanvasHost& host = view_.Host();
  IView* appView = ApplicationView();
  // The steps down to the base call are guarded one by one, so a failure in one still lets the
  // later ones run, above all the enabling of the main window near the end.
  PassOver("the window closes whatever the selection's listeners do", [] {
    if (CmDecisionManager* decisions = ApplicationDecisions()) decisions->setSelected(nullptr);
  });
  PassOver("bars gone with the main window need no hiding", [&] { host.HideToolBar("barDecisionTree"); });
  PassOver("bars gone with the main window need no disabling", [&] {
    host.ActiveBar()->Bands("mnuView").Tools().Item(tools::Key(tools::kPreviewWindow)).setEnabled(false);
  });
  PassOver("bars gone with the main window need no hiding", [&] { host.HideToolBar("barPreview"); });
  // Set around the save, so that code called by it can tell that the window is closing. mblnLoaded
  // stays True until the save is over.
  view_.mblnUnloading = true;
  PassOver("the status is only shown", [&] {
    if (appView) appView->SetStatus(resources::LoadResString(kUnloadingText));
  });
  PassOver("a main window gone needs no disabling", [&] { host.setMainWindowEnabled(false); });
  PassOver("the save reports its own failures", [&] {
    if (view_.CanvasDirty()) host.SaveDevData();
  });
  view_.mblnUnloading = false;
  view_.mblnLoaded = false;
  PassOver("a thumbnail never made needs no hiding", [&] { view_.ThumbNail().Picture1->setVisible(false); });
  PassOver("the status is only shown", [&] {
    if (appView) appView->SetStatus("");
  });
  PassOver("a status bar gone needs no hiding", [&] { host.HideProgressBar(); });
  // Comes after the save, which may still need the drawing the control holds.
  PassOver("a grid control never started needs no ending", [&] { Plotboard1->Terminate(); });
  PassOver("a main window gone needs no enabling", [&] { host.setMainWindowEnabled(true); });
  Form::Form_Unload(cancel);
}

}  // namespace designer
