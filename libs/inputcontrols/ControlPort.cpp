/*
 * Hosts a page of input controls: it makes them, stacks them, centres them, scrolls them and
 * collects their actions. GetNewControl takes an element from a pool per kind, AddControl or
 * AddControlIdx lists it for display, Position lays the listed ones out and ShowControls makes
 * them visible; NewCanvas ends the page and frees the elements for reuse. The layout methods pass
 * results on through mlngStackBottom, mlngCommandHeight and mlngBottom, so their order matters.
 * While mblnBusy is set, the resize, scroll and paint handlers return at once, which keeps the
 * host's own moves from starting another layout.
 */
#include "inputcontrols/ControlPort.h"

#include <algorithm>
#include <cmath>

#include "automation/Conversions.h"
#include "forms/Form.h"
#include "forms/Members.h"
#include "forms/PropertyBag.h"
#include "inputcontrols/Command.h"
#include "inputcontrols/FramedList.h"
#include "inputcontrols/MemberRuns.h"
#include "inputcontrols/Pagewell.h"
#include "inputcontrols/SlideBase.h"

namespace pagewell {

using automation::Collection;
using automation::Variant;

namespace {

// Indexed by the kind's number, so the order must follow ControlID and the enum below. The names
// are also the class names that NewInputControl creates objects by.
constexpr const char* kKindClass[kKinds] = {"Check",      "Combo",     "Command",   "ContinuousSlide",
                                            "List",       "MultiList", "NumBox",    "Radio",
                                            "RealNumBox", "Slide",     "StringBox", "TextArea"};

// The same numbers as ControlID, but unscoped, so they index the per-kind arrays and compare with
// a CtlID without casts.
enum Kind : int16_t {
  kCheck = 0,
  kCombo = 1,
  kCommand = 2,
  kContinuousSlide = 3,
  kList = 4,
  kMultiList = 5,
  kNumBox = 6,
  kRadio = 7,
  kRealNumBox = 8,
  kSlide = 9,
  kStringBox = 10,
  kTextArea = 11,
};

// The members of a listed control, container and kind.
forms::Control& Ctl(const Variant& v) { return *automation::ObjectAs<forms::Control>(v); }
automation::Dispatch& Obj(const Variant& v) { return Ctl(v); }
// These read by member name, so one call serves the different control classes. FieldWidth and
// CaptionWidth are asked just of the kinds that PositionLeft knows to have them.
int16_t CtlIdOf(const Variant& v) { return automation::CInt(Obj(v).Get("CtlID")); }
int32_t DesiredWidthOf(const Variant& v) { return automation::CLng(Obj(v).Get("DesiredWidth")); }
int32_t FieldWidthOf(const Variant& v) { return automation::CLng(Obj(v).Get("FieldWidth")); }
int16_t CaptionWidthOf(const Variant& v) { return automation::CInt(Obj(v).Get("CaptionWidth")); }

int32_t Lng(double v) { return InputControl::Lng(v); }

bool IsNumeric(int16_t id) { return id == kNumBox || id == kRealNumBox; }
bool IsFieldKind(int16_t id) { return id == kStringBox || id == kCombo; }

}  // namespace

const char* KindClassName(int16_t kind) { return kind >= 0 && kind < kKinds ? kKindClass[kind] : ""; }

std::shared_ptr<forms::UserControl> NewInputControl(int16_t kind) {
  // The static makes the registration run once, before the first object is created by name.
  static const bool registered = (RegisterClasses(), true);
  (void)registered;
  auto made = automation::CreateObject(std::string(kLibraryName) + "." + KindClassName(kind));
  auto control = std::dynamic_pointer_cast<forms::UserControl>(made);
  // Covers both a null result and an object that is not a UserControl, since the cast gives null
  // for either.
  if (!control) automation::Raise(automation::errCantCreate);
  return control;
}

// Builds the fixed frame of the host: a viewport that stays in place, a scroll area inside it that
// holds the controls and is moved up to scroll, and the bar. Event handlers get alive_ as a weak
// pointer, so they can tell whether the host still exists.
ControlPort::ControlPort(ControlFactory factory)
    : forms::UserControl("ControlPort"),
      mcolCtl(std::make_shared<Collection>()),
      mcolCtlVisible(std::make_shared<Collection>()),
      mcolCtlCommand(std::make_shared<Collection>()),
      factory_(std::move(factory)),
      alive_(std::make_shared<ControlPort*>(this)) {
  Viewport_ = Add<forms::Frame>("Viewport");
  Viewport_->setBorderStyle(0);
  ScrollArea_ = Viewport_->Add<forms::Frame>("ScrollArea");
  ScrollArea_->setBorderStyle(0);
  ScrollBar_ = Add<forms::VScrollBar>("ScrollBar");
  ScrollBar_->Move(0, 0, kScrollBarWidth, 4000);
  ScrollBar_->Change.connect([this] { ScrollBar_Change(); });
  // It never keeps the focus, so Tab does not stop at it: Tab from the last
  // control of a page that scrolls goes on to the window's buttons.
  ScrollBar_->setTabStop(false);
  ScrollBar_->GotFocus.connect([this] {
    try {
      SetFocus();
    } catch (const automation::Error&) {
      // a hidden host cannot take it
    }
  });
  // Comes last, because it sizes and hides the children made above.
  UserControl_Initialize();
}

ControlPort::~ControlPort() {
  // Dropped first: events that the controls raise while NewCanvas clears them then find no host
  // and do nothing.
  alive_.reset();
  mblnHookOn = false;
  try {
    // An exception leaving a destructor would end the program, so the handler below catches every
    // kind.
    NewCanvas();
  } catch (...) {
    // the end of the host ignores errors
  }
}

void ControlPort::UserControl_Initialize() {
  Trapped("Pagewell::ControlPort.UserControl_Initialize", [&] {
    {
      // Held for the moves in this block, so that they do not run UserControl_Resize on a
      // half-built host. It ends before Paint, which returns while the flag is set.
      BusyFlag busy(mblnBusy);
      // Must exist before a control is cleared or a page laid out, as HidePopUp uses the balloon
      // without testing the pointer.
      mobjHelp = std::make_unique<Help>();
      mlngBottom = 50;
      ScrollBar_->setMin(0);
      Move(Left(), Top(), 3000, 4000);
      Viewport_->Move(0, 0, Width(), Height());
      ScrollArea_->Move(0, 0, Width(), Height());
      ScrollBar_->Move(Width() - ScrollBar_->Width(), 0, ScrollBar_->Width(), Height());
      ScrollBar_->setVisible(false);
    }
    Paint();
  });
}

// Makes the collection anew when it is null, which happens when a caller sets the mcolCtl member
// to nothing. The two accessors below do the same for their collections, so the code here goes
// through them.
std::shared_ptr<Collection> ControlPort::Controls_() {
  if (!mcolCtl) mcolCtl = std::make_shared<Collection>();
  return mcolCtl;
}
std::shared_ptr<Collection> ControlPort::Visibles() {
  if (!mcolCtlVisible) mcolCtlVisible = std::make_shared<Collection>();
  return mcolCtlVisible;
}
std::shared_ptr<Collection> ControlPort::Commands() {
  if (!mcolCtlCommand) mcolCtlCommand = std::make_shared<Collection>();
  return mcolCtlCommand;
}

// Element 0 of a pool is the template and is not handed out; the elements that pages use start at
// 1.
const std::vector<std::shared_ptr<forms::UserControl>>& ControlPort::Pool(int16_t kind) const {
  if (kind < 0 || kind >= kKinds) automation::Raise(automation::errSubscript);
  return pool_[size_t(kind)];
}

void ControlPort::setBorder(bool v) {
  setBorderStyle(v ? 1 : 0);
  Viewport_->Refresh();
  Refresh();
  PropertyChanged("Border");
}

int32_t ControlPort::Bottom() const { return Lng(Height()); }

// The two frames cover the host, so the colour has to go to them as well to be seen.
void ControlPort::setBackColor(forms::OleColor v) {
  forms::UserControl::setBackColor(v);
  Viewport_->setBackColor(v);
  ScrollArea_->setBackColor(v);
  PropertyChanged("BackColor");
}

void ControlPort::setForeColor(forms::OleColor v) {
  forms::UserControl::setForeColor(v);
  Viewport_->setForeColor(v);
  ScrollArea_->setForeColor(v);
  PropertyChanged("ForeColor");
}

// ---- the pool and the page's collections

std::shared_ptr<forms::UserControl> ControlPort::GetNewControl(int16_t intControlID) {
  // Hands out the next element of a kind and makes it if the pool is too short. On the first call
  // the pool is empty: element 0 is loaded, n is 1, element 1 is loaded and returned. After
  // NewCanvas the count starts again at 0, so the next page gets element 1 back without a new one
  // being made.
  return Trapped("Pagewell::ControlPort.NewControl", [&] {
    if (intControlID < 0 || intControlID >= kKinds) automation::Raise(automation::errSubscript);
    auto& elements = pool_[size_t(intControlID)];
    const std::string name = std::string(KindClassName(intControlID)) + "1";
    auto load = [&](int16_t index) {
      auto e = factory_(intControlID);
      // Each element is made from its kind's template, whose bag stores no
      // range: a whole-number box so takes its default range 0 to 100 from
      // the bag's defaults, where one made without a bag is held at 0 to 0.
      if (intControlID == kNumBox) {
        forms::PropertyBag templateBag;
        e->Load(templateBag);
      }
      e->setName(name);
      e->setIndex(index);
      e->setVisible(false);
      ScrollArea_->Adopt(e);
      // Connected once, when the element is made; reuse on later pages adds no second handler. The
      // template gets none, as no page shows it.
      if (index > 0) ConnectEvents(*e);
      elements.push_back(e);
    };
    if (elements.empty()) load(0);
    const int16_t n = int16_t(mintIssued[size_t(intControlID)] + 1);
    if (int32_t(elements.size()) - 1 < n) load(n);
    // Stored after the load, so a failure to make the element does not use up its number.
    mintIssued[size_t(intControlID)] = n;
    auto control = elements[size_t(n)];
    auto all = Controls_();
    all->Add(Variant(control));
    // A reused element still carries the previous page's captions and choices; they go before the
    // caller fills it.
    control->Call("Clear");
    control->setVisible(false);
    return automation::ObjectAs<forms::UserControl>(all->Item(Variant(all->Count())));
  });
}

void ControlPort::ConnectEvents(forms::UserControl& control) {
  // The controls may outlive the host, since others can hold them. Each handler therefore locks
  // the weak pointer first and does nothing once the host is gone.
  std::weak_ptr<ControlPort*> host = alive_;
  if (auto* command = dynamic_cast<Command*>(&control))
    command->ButtonPushed.connect([host](std::string& strAction) {
      if (auto h = host.lock()) (*h)->CommandButtonPushed(strAction);
    });
  if (auto* slide = dynamic_cast<SlideBase*>(&control)) {
    // A plain pointer is enough: the handler hangs on an event of this same control and is not
    // called after it.
    forms::Control* source = &control;
    slide->HelpPop.connect([host, source](std::string& strHelp, int32_t& X, int32_t& Y) {
      if (auto h = host.lock()) (*h)->ShowPopUp(*source, strHelp, X, Y);
    });
    slide->Hidepop.connect([host, source] {
      if (auto h = host.lock()) (*h)->HidePopUp(*source);
    });
  }
}

// Sorts a control into the buttons or the stacked controls and counts it by kind. Position reads
// the counts in mintShown to decide which steps a page needs. The number is checked before
// anything changes.
void ControlPort::List(const Variant& control) {
  const int16_t id = CtlIdOf(control);
  if (id < 0 || id >= kKinds) automation::Raise(automation::errSubscript);
  if (id == kCommand) Commands()->Add(control);
  else Visibles()->Add(control);
  ++mintShown[size_t(id)];
}

void ControlPort::AddControl(const Variant& control, bool blnSet) {
  Trapped("Pagewell::ControlPort.AddControl", [&] {
    if (!blnSet) return;
    // The control's own Show decides here; AddControlIdx lists without asking it.
    if (automation::CBool(Obj(control).Get("Show"))) List(control);
  });
}

void ControlPort::AddControlIdx(int16_t idx, bool blnSet) {
  Trapped("Pagewell::ControlPort.AddControlIdx", [&] {
    // The index counts the page's controls from 1, in the order GetNewControl gave them out.
    if (blnSet) List(Controls_()->Item(Variant(idx)));
  });
}

Variant ControlPort::GetControl(int16_t idx) {
  return Trapped("Pagewell::ControlPort.GetControl", [&] { return Controls_()->Item(Variant(idx)); });
}

// Collects the page's own actions, separated by commas. GetSelectedActions returns them for a page
// that has no controls.
void ControlPort::SetAction(const std::string& newAction) {
  if (mstrPageAction.empty()) mstrPageAction = newAction;
  else mstrPageAction += "," + newAction;
}

void ControlPort::ShowControls() {
  Trapped("Pagewells::ControlPort.ShowControls", [&] {
    // Goes through the listed controls alone, so one that was made but not added stays hidden.
    // HideControls takes all the page's controls, listed or not.
    for (auto& e : *Visibles()) Ctl(e.item).setVisible(true);
    for (auto& e : *Commands()) Ctl(e.item).setVisible(true);
  });
}

void ControlPort::HideControls() {
  Trapped("Pagewell::ControlPort.HideControls", [&] {
    for (auto& e : *Controls_()) Ctl(e.item).setVisible(false);
  });
}

// Ends the page: its controls are cleared, hidden and taken off the collections, but stay in the
// pool for the next page.
void ControlPort::NewCanvas() {
  Trapped("Pagewel::ControlPort.NewCanvas", [&] {
    // New collections instead of emptied ones, so a caller that still holds an old list keeps its
    // contents.
    mcolCtlVisible = std::make_shared<Collection>();
    mcolCtlCommand = std::make_shared<Collection>();
    auto all = Controls_();
    for (int32_t n = all->Count(); n > 0; --n) {
      // Takes the first item as many times as there were items, because the rest move down after
      // each removal.
      Variant first = all->Item(Variant(int32_t(1)));
      Obj(first).Call("Clear");
      Ctl(first).setVisible(false);
      all->Remove(Variant(int32_t(1)));
    }
    // A cleared slider may have asked for its help: it leaves with its page.
    HideAllPopUps();
    mintShown.fill(0);
    mintIssued.fill(0);
    mstrPageAction.clear();
    // With the last size at 0, the next resize sees both height and width as changed and lays the
    // page out again.
    mlngBottom = mlngColumnWidth = mlngLastHeight = mlngLastWidth = 0;
    ScrollArea_->Move(0, 0, ScrollArea_->Width(), 0);
    Viewport_->setTop(0);
    mblnCommandsPlaced = false;
    ResetScrollBar();
    ScrollBar_->setValue(0);
    Paint();
  });
}

std::string ControlPort::GetSelectedActions() {
  return Trapped("Pagewell::ControlPort.GetSelectedActions", [&] {
    auto all = Controls_();
    if (all->Count() == 0) return mstrPageAction;
    std::string actions;
    for (auto& e : *all) {
      const std::string a = automation::CStr(Obj(e.item).Call("GetSelectedAction"));
      if (actions.empty()) actions = a;
      else actions += "," + a;
    }
    return actions;
  });
}

void ControlPort::Paint() {
  Trapped("Pagewell::ControlPort.Paint", [&] {
    if (mblnBusy) return;
    {
      BusyFlag busy(mblnBusy);
      // A page shorter than the host gets a scroll area as high as the host, so that its
      // background reaches the bottom.
      if (Height() > float(mlngBottom)) ScrollArea_->setHeight(Height());
    }
    ScrollArea_->Refresh();
    Viewport_->Refresh();
    Refresh();
  });
}

// ---- the help balloon and the windows around the host

std::pair<float, float> ControlPort::ScreenOrigin() const {
  // Adds up the offsets of the host and its containers until it reaches the form, whose position
  // is taken as the screen position.
  float x = Left(), y = Top();
  if (Border()) x += 2 * forms::kTwipsPerPixel, y += 2 * forms::kTwipsPerPixel;
  for (const forms::Control* c = Container(); c; c = c->Container()) {
    if (auto* f = dynamic_cast<const forms::Form*>(c)) {
      // Half the difference in width is one side border; the rest of the difference in height is
      // the title bar with the top border. A form 4000 wide with 3880 inside has sides of 60; 3000
      // high with 2600 inside, its content starts 340 down.
      const float side = (f->Width() - f->ScaleWidth()) / 2;
      x += f->Left() + side;
      y += f->Top() + (f->Height() - f->ScaleHeight()) - side;
      break;
    }
    x += c->Left();
    y += c->Top();
  }
  return {x, y};
}

void ControlPort::ShowPopUp(forms::Control& control, const std::string& strHelp, int32_t X, int32_t Y) {
  // A slider that is being filled or cleared is not on the screen: the value
  // its builder puts back shows no help.
  if (!control.Visible() || !Visible()) return;
  // The same help is already up: leaving it there spares a new balloon for each small move of the
  // thumb.
  if (mobjHelp->Visible() && mstrHelpShown == strHelp) return;
  const auto [ox, oy] = ScreenOrigin();
  // The scroll area's offset keeps the balloon beside a scrolled slider.
  const double x = double(control.Left()) + X + ox;
  // The area's Top is negative once scrolled: a slider at 1000 in an area at -600 is seen at 400.
  const double y = double(control.Top()) + Y + oy + ScrollArea_->Top();
  mobjHelp->PopUpBalloon(strHelp, Lng(x), Lng(y));
  mstrHelpShown = mobjHelp->Caption();
}

// The host has a single balloon, so it does not matter which control asks.
void ControlPort::HidePopUp(forms::Control&) {
  if (mobjHelp->Visible()) mobjHelp->HideBalloon();
}

void ControlPort::HideAllPopUps() {
  for (int16_t kind : {kSlide, kContinuousSlide}) {
    const auto& elements = pool_[size_t(kind)];
    // Starts at 1 to pass over the template.
    for (size_t i = 1; i < elements.size(); ++i) HidePopUp(*elements[i]);
  }
}

// The balloon stands at a screen position, so it has to go when a window around the host moves or
// the form loses activation. The chain of containers is taken as it stands at the first show;
// mblnHooked keeps later shows from connecting twice.
void ControlPort::HookAncestors() {
  std::weak_ptr<ControlPort*> host = alive_;
  auto hear = [host] {
    if (auto h = host.lock(); h && (*h)->mblnHookOn) (*h)->HideAllPopUps();
  };
  for (forms::Control* c = Container(); c; c = c->Container()) {
    c->Moved.connect(hear);
    if (auto* f = dynamic_cast<forms::Form*>(c)) f->Deactivate.connect(hear);
  }
  mblnHooked = true;
}

void ControlPort::UserControl_Show() {
  if (!mblnHooked) HookAncestors();
  mblnHookOn = true;
  Viewport_->setWidth(Width());
  // Position hides the controls while it moves them and does not show them again, so ShowControls
  // has to follow it.
  HideControls();
  Position();
  ShowControls();
  Refresh();
}

// The handlers on the containers stay connected; the flag silences them until the next show.
void ControlPort::UserControl_Hide() { mblnHookOn = false; }

// ---- layout

bool ControlPort::Position() {
  // Runs the whole layout and returns false when nothing is listed. The vertical stack comes
  // first, since its height tells the later steps whether room for the scroll bar is needed; then
  // come the columns, the buttons under the last control, and the bar, which needs the final
  // mlngBottom.
  try {
    if (Visibles()->Count() == 0 && Commands()->Count() == 0) return false;
    const bool scrolled = ScrollBar_->Visible();
    HideControls();
    int kinds = 0;
    for (int16_t k = 0; k < kKinds; ++k)
      if (k != kCommand && mintShown[size_t(k)] != 0) ++kinds;
    if (kinds == 0 && mintShown[kCommand] == 0) return false;
    {
      // Without the flag, setting the bar to 0 would run ScrollBar_Change in the middle of the
      // layout.
      BusyFlag busy(mblnBusy);
      ScrollBar_->setValue(0);
      ScrollBar_->setVisible(false);
      // The page goes back to its top with the bar, or a scrolled page would
      // stay offset while the bar reads 0.
      ScrollArea_->setTop(0);
      ScrollArea_->setWidth(Width());
    }
    // A height left from an earlier layout with buttons would count as content in the steps below.
    if (mintShown[kCommand] == 0) mlngCommandHeight = 0;
    const int16_t value = ScrollBar_->Value();
    FitListsToScale();
    PositionStack();
    // The first stacking gives the height that FitListHeights shares out. The lists then have new
    // heights, so the controls below them are stacked again.
    if (mintShown[kList] != 0 || mintShown[kMultiList] != 0) {
      FitListHeights();
      PositionStack();
    }
    if (ScrollBar_->Visible() != scrolled) PositionStack();
    PositionLeft();
    if (Commands()->Count() > 0) PositionCommand();
    ResetScrollBar();
    ScrollBar_->setValue(value);
    return true;
  } catch (const automation::Error& e) {
    // Number, description and help stay as they were; the source grows by this method's name,
    // which leaves a trail of the calls.
    throw automation::Error(e.Number(), e.Source() + "|Pagewell2.ControlPort::Position", e.Description(), e.HelpFile(),
                            e.HelpContext());
  }
}

void ControlPort::PositionStack() {
  Trapped("Pagewell::ControlPort.PositionStack", [&] {
    auto visible = Visibles();
    if (visible->Count() == 0) return;
    // A text area that is the sole stacked control fills the host, less 300.
    if (visible->Count() == 1 && CtlIdOf(visible->Item(Variant(int32_t(1)))) == kTextArea)
      Ctl(visible->Item(Variant(int32_t(1)))).setHeight(Height() - 300);
    // Each control stands 100 below the one before. Heights of 300 and 500 give tops of 100 and
    // 500, and the stack ends at 1100.
    double top = 100;
    int16_t tab = 0;
    for (auto& e : *visible) {
      forms::Control& c = Ctl(e.item);
      c.setTop(float(top));
      top += 100 + c.Height();
      c.setTabIndex(tab++);
    }
    // The buttons count as if stacked one by one; PositionCommand later puts them in rows.
    for (auto& e : *Commands()) top += 100 + Ctl(e.item).Height();
    ScrollArea_->setHeight(float(top));
    mlngStackBottom = Lng(top);
    mlngBottom = Lng(top);
    // With spare height the stack moves to the middle of the host.
    if (Height() - 100 > top) PositionTop();
  });
}

// Shares the spare or lacking height equally among the lists. A host of 4000 with a stack of 3000
// and two lists gives each 500 more; a stack of 5000 takes 500 from each. A list no higher than
// the share keeps its height, so none shrinks to zero or below.
void ControlPort::FitListHeights() {
  const int k = mintShown[kMultiList] + mintShown[kList];
  if (k == 0) return;
  const double h = Height();
  int32_t share = Lng(std::fabs(h - mlngStackBottom) / k);
  if (h < mlngStackBottom) share = -share;
  for (auto& e : *Visibles()) {
    const int16_t id = CtlIdOf(e.item);
    if (id != kList && id != kMultiList) continue;
    forms::Control& c = Ctl(e.item);
    if (float(std::abs(share)) < c.Height()) c.setHeight(c.Height() + float(share));
  }
}

void ControlPort::FitListsToScale() {
  // At scale 1 a list is touched just when its own scale differs; at another scale it is set on
  // each layout, even to the same number.
  for (auto& e : *Visibles())
    if (auto* list = dynamic_cast<FramedList*>(&Ctl(e.item)))
      if (rowScale_ != 1 || list->RowScale() != rowScale_) list->setRowScale(rowScale_);
}

bool ControlPort::ListsOffScale() {
  for (auto& e : *Visibles())
    if (auto* list = dynamic_cast<FramedList*>(&Ctl(e.item)); list && list->RowScale() != rowScale_) return true;
  return false;
}

// Works in three passes: measure what widths the controls want, hand out the common field and
// caption widths, then place the controls in one centred column. The tops are kept as
// PositionStack left them.
void ControlPort::PositionLeft() {
  Trapped("Pagewell::ControlPort.PositionLeft", [&] {
    auto visible = Visibles();
    if (visible->Count() == 0) return;
    const float w = Width();
    // The width kept free for the scroll bar when the content is higher than the host. It needs
    // mlngStackBottom from the stacking.
    const int16_t allowance = InputControl::Int(Allowance(mlngStackBottom + mlngCommandHeight > Height()));
    int32_t R = 0, F = 0, N = 0;
    int16_t C = 0, T = 0;
    bool numericField = false, caption = false;
    for (auto& e : *visible) {
      forms::Control& c = Ctl(e.item);
      const int16_t id = CtlIdOf(e.item);
      const int32_t desired = DesiredWidthOf(e.item);
      if (c.Width() < float(desired)) c.setWidth(float(desired));
      switch (id) {
        case kList:
        case kMultiList:
        case kStringBox:
        case kCombo:
        case kContinuousSlide:
        case kSlide:
        case kTextArea: {
          // These kinds ask for about 70 percent of the host when they are narrower than that: a
          // host of 3000 without a scroll bar gives 2100.
          const double a = double(w) - 0.3 * w - allowance;
          if (c.Width() < a) R = Lng(a);
          if (IsFieldKind(id)) {
            const int16_t cw = CaptionWidthOf(e.item);
            if (C < cw) C = cw, caption = true;
            const int32_t fw = FieldWidthOf(e.item);
            if (fw != 0 && fw < c.Width() - C && fw > w - C && T < fw) T = int16_t(fw);
          }
          if (R < desired) R = desired;
          break;
        }
        case kNumBox:
        case kRealNumBox: {
          const int32_t fw = FieldWidthOf(e.item);
          // The numeric boxes share the widest field among them, and N takes their greatest
          // desired width.
          if (F < fw) F = fw, numericField = true;
          if (N < desired) N = desired;
          break;
        }
        case kCheck:
        case kCommand:
        case kRadio:
          if (R < desired) R = desired;
          break;
        default: break;
      }
    }
    // A caption column wider than half its control halves the field kinds'
    // split and cuts the caption: the column grows for it as far as the host
    // has room.
    if (caption) R = std::max(R, Lng(std::min(2.0 * C + allowance, double(w) - 100 - allowance)));
    if (numericField || caption) {
      // The common widths are complete after the first pass, hence the second loop. Widths are
      // read back after setting, and a control wider than expected raises N or R.
      for (auto& e : *visible) {
        forms::Control& c = Ctl(e.item);
        const int16_t id = CtlIdOf(e.item);
        if (IsNumeric(id)) Obj(e.item).Let("FieldWidth", Variant(F));
        if (IsFieldKind(id)) {
          c.setWidth(std::fabs(float(mlngColumnWidth) - 500));
          Obj(e.item).Let("FieldWidth", Variant(T));
          Obj(e.item).Let("CaptionWidth", Variant(C));
        }
        if (IsNumeric(id) && float(N) < c.Width()) N = Lng(c.Width());
        else if (float(R) < c.Width()) R = Lng(c.Width());
      }
    }
    R = std::max(R, N);
    // The column only grows while a page lasts; NewCanvas takes it back to 0. A host too narrow
    // for it is handled by the last case below.
    if (mlngColumnWidth < R) mlngColumnWidth = R;
    for (auto& e : *visible) {
      forms::Control& c = Ctl(e.item);
      const int16_t id = CtlIdOf(e.item);
      // In a host of 4000 without a scroll bar, numeric boxes of 1000 stand at 1500, and a column
      // of 3000 stands at 500. A column that does not fit starts at 50 and takes the host's width
      // less 100 and the allowance.
      if (IsNumeric(id) && allowance + N < w) c.Move(w / 2 - float(N) / 2 - allowance, c.Top(), float(N));
      else if (w - 100 - allowance > float(mlngColumnWidth))
        c.Move(w / 2 - float(mlngColumnWidth - allowance) / 2, c.Top(), float(mlngColumnWidth - allowance));
      else c.Move(50, c.Top(), w - 100 - allowance);
    }
    ScrollArea_->setWidth(w - allowance);
  });
}

// Gives the buttons one common width, breaks them into rows, centres each row and then chooses the
// height of the block on the page. Its start is read from the last stacked control, so the stack
// must be in place.
void ControlPort::PositionCommand() {
  Trapped("Pagewell::ControlPort.PositionCommand", [&] {
    auto commands = Commands();
    if (commands->Count() == 0) return;
    auto visible = Visibles();
    const float w = Width(), h = Height();
    bool noInput = false;
    if (visible->Count() > 0) {
      forms::Control& last = Ctl(visible->Item(Variant(visible->Count())));
      mlngBottom = Lng(double(last.Top()) + last.Height());
    } else {
      // A page of buttons alone: the block is centred further down.
      mlngBottom = 50;
      noInput = true;
    }
    const float allowance = Allowance(float(mlngBottom) > h);
    int32_t M = 0;
    for (auto& e : *commands) M = std::max(M, DesiredWidthOf(e.item));

    std::vector<std::vector<forms::Control*>> rows(1);
    // A host of 4000 without a scroll bar has room for 3850. Buttons of 1200 take 1250 with their
    // gap, so three fit at 3750 and the fourth starts a new row.
    const double room = double(w) - allowance - 150;
    double x = 0;
    for (auto& e : *commands) {
      forms::Control& b = Ctl(e.item);
      b.setWidth(float(M));
      x += b.Width() + 50;
      if (x > room) {
        if (!rows.back().empty()) rows.emplace_back();
        x = b.Width() + 50;
        if (x > room) {
          // Wider than a row: a row of its own, narrowed to fit it.
          b.setWidth(float(std::max(room - 50, 0.0)));
          rows.back().push_back(&b);
          rows.emplace_back();
          x = 0;
          continue;
        }
      }
      rows.back().push_back(&b);
    }
    // A button with a row of its own opens an empty row after it. If no button follows, that row
    // must go: it would add height, and the placing below reads the last button of each row.
    if (rows.back().empty()) rows.pop_back();
    for (size_t r = 0; r < rows.size(); ++r) {
      // Starts at -50 because a row has one gap fewer than buttons: three of 1200 span 3700, which
      // puts the first at 150 in a host of 4000.
      double span = -50;
      for (auto* b : rows[r]) span += b->Width() + 50;
      // Away from the scroll bar at the right.
      double left = Lng(w / 2.0 - span / 2) - allowance;
      for (auto* b : rows[r]) {
        b->setLeft(float(left));
        left += b->Width() + 50;
      }
    }
    const forms::Control& lastButton = Ctl(commands->Item(Variant(commands->Count())));
    // Two rows of buttons 400 high make 950. The last button's height stands for the rows.
    const int32_t H = Lng((double(lastButton.Height()) + 50) * double(rows.size()) + 50);
    int32_t top;
    // A page that fills or exceeds the host has its buttons right below the last control, and
    // mlngBottom grows so that the scroll range takes them in. Otherwise they are centred if
    // alone, or stand at the foot of the host: with a height of 4000 and a block of 950 the top is
    // 2950.
    if (mlngBottom + H + 100 >= h || allowance != 0) {
      top = mlngBottom + 100;
      mlngBottom += H + 100;
    } else if (noInput) {
      top = Lng(h / 2.0 - H / 2.0 - 50);
      mlngBottom = Lng(h);
    } else {
      top = Lng(h - H - 100);
    }
    int16_t position = 1;
    for (auto& row : rows) {
      for (auto* b : row) {
        b->setTop(float(top));
        // Tab order goes on from the stack: after three controls with 0 to 2 the first button gets
        // 3.
        b->setTabIndex(int16_t(position++ + visible->Count() - 1));
      }
      top = Lng(top + row.back()->Height() + 50);
    }
    // Tells PositionTop that mlngCommandHeight now holds this page's block, so it need not place
    // the buttons first.
    mblnCommandsPlaced = true;
    mlngCommandHeight = H;
    if (noInput) {
      ScrollArea_->setHeight(h);
      mlngStackBottom = 0;
    } else {
      ScrollArea_->setHeight(float(mlngStackBottom + mlngCommandHeight - 100));
    }
  });
}

// Centres the stack in a host with height to spare, and leaves it where it is when there is too
// little.
void ControlPort::PositionTop() {
  Trapped("Pagewell::ControlPort.PositionTop", [&] {
    auto visible = Visibles();
    if (visible->Count() == 0) return;
    const double h = Height();
    if (h - 100 < double(mlngStackBottom) + mlngCommandHeight) return;
    double t;
    if (Commands()->Count() > 0) {
      // The height of the buttons enters the sum below, so they must have been placed once.
      if (!mblnCommandsPlaced) PositionCommand();
      // With a host of 5000, a stack of 1500 and buttons of 500, t is 1400 and the first control
      // stands at 1500.
      t = Lng(h / 2 - (double(mlngCommandHeight) + mlngStackBottom) / 2 - 100);
      if (t < 0) return;
    } else {
      t = Lng(h / 2 - double(mlngBottom) / 2);
    }
    for (auto& e : *visible) {
      forms::Control& c = Ctl(e.item);
      c.setTop(float(t + 100));
      t += 100 + c.Height();
    }
    ScrollArea_->setHeight(float(t - 100));
    mlngBottom = Lng(ScrollArea_->Height());
    Paint();
  });
}

// Decides from mlngBottom whether the page scrolls, so it has to follow the steps that change it.
void ControlPort::ResetScrollBar() {
  Trapped("Pagewell::ControlPort.ResetScrollBar", [&] {
    if (mlngBottom > Lng(Height())) {
      const int32_t v = Lng(Height());
      // The range is the overhang plus 100: a page ending at 6000 in a host of 4000 scrolls 2100.
      scroll_.Set(*ScrollBar_, mlngBottom - v + 100, 305, v);
      ScrollBar_->setVisible(true);
      setBorder(true);
    } else {
      {
        // Keeps the reset of the bar from running ScrollBar_Change. The block closes before
        // PositionTop, which paints.
        BusyFlag busy(mblnBusy);
        setBorder(false);
        ScrollBar_->setValue(0);
        ScrollBar_->setVisible(false);
        // Nothing is left to scroll: a page that was scrolled (before the
        // host grew) shows from its top again.
        ScrollArea_->setTop(0);
      }
      PositionTop();
    }
  });
}

void ControlPort::ScrollBar_Change() {
  if (mblnBusy) return;
  // Scrolling moves the area up, hence the minus: an offset of 600 puts its top at -600. The
  // balloon does not move along with the slider, so it is taken down.
  ScrollArea_->setTop(-float(scroll_.Offset(ScrollBar_->Value())));
  HideAllPopUps();
}

// Appends the control made last at the end of the page without a new layout, and returns the new
// end. With the page ending at 1000, a control 300 high goes to 1050 and the result is 1350. A
// page without controls gives 0.
int32_t ControlPort::PositionLast() {
  return Trapped("Pagewell::ControlPort.PositionLast", [&]() -> int32_t {
    auto all = Controls_();
    if (all->Count() == 0) return 0;
    const int32_t b0 = mlngBottom;
    const float allowance = Allowance(float(mlngBottom) > Height());
    Variant last = all->Item(Variant(all->Count()));
    Visibles()->Add(last);
    forms::Control& c = Ctl(last);
    c.Move(50, float(b0 + 50), Width() - 100 - allowance);
    const int32_t b = Lng(double(c.Height()) + b0 + 50);
    c.setVisible(true);
    mlngBottom = b;
    if (Height() < float(b)) ScrollArea_->setHeight(float(b));
    Paint();
    return b;
  });
}

void ControlPort::UserControl_Resize() {
  // The method moves frames and may run whole layouts; without this test their resizes would call
  // it again.
  if (mblnBusy) return;
  try {
    BusyFlag busy(mblnBusy);
    HideAllPopUps();
    HideControls();
    const float w = Width(), h = Height();
    float allowance = Allowance(mlngStackBottom + mlngCommandHeight > h);
    ResetScrollBar();
    ScrollArea_->setWidth(w - allowance);
    Viewport_->Move(0, 0, w - allowance, h);
    bool changed = false;
    // Height and width are compared with the last layout separately, so a change in one does not
    // redo the work of the other.
    if (h != float(mlngLastHeight)) {
      if (mlngStackBottom + mlngCommandHeight <= h) PositionTop();
      else PositionStack();
      mlngLastHeight = Lng(h);
      // The stack was just moved and may have changed mlngBottom, so the bar is judged again.
      ResetScrollBar();
      changed = true;
    }
    if (w != float(mlngLastWidth)) {
      PositionLeft();
      mlngLastWidth = Lng(w);
      changed = true;
    }
    // Asked before Position, which brings the lists to the scale and would make the answer false
    // for the test after it.
    const bool refit = ListsOffScale();
    if ((Commands()->Count() > 0 || refit) && changed) Position();
    if (refit && changed) {
      // The lists took their height for the new scale: the page's area
      // leaves room for the scroll bar only when the page still needs it.
      allowance = Allowance(mlngStackBottom + mlngCommandHeight > h);
      ScrollArea_->setWidth(w - allowance);
      Viewport_->Move(0, 0, w - allowance, h);
    }
    ScrollArea_->Refresh();
    Viewport_->Refresh();
    ScrollBar_->Move(w - ScrollBar_->Width() - 50, 0, ScrollBar_->Width(), h - 50);
    // Undoes the HideControls at the start, once the controls are in place.
    ShowControls();
    Refresh();
  } catch (const automation::Error& e) {
    // This error number ends the resize without reaching the caller; others go on with this
    // method's name added.
    if (e.Number() == automation::errInvalidProperty) return;
    ReRaise("Pagewell::ControlPort.UserControl_Resize", e);
  }
}

// ---- the property bag and the members

void ControlPort::UserControl_WriteProperties(forms::PropertyBag& bag) {
  bag.WriteProperty("Height", Height(), 4000.0f);
  bag.WriteProperty("Width", Width(), 3000.0f);
  bag.WriteProperty("Border", Border(), false);
  // The colours are written without a default. On reading, a missing colour falls back to the one
  // the control has.
  bag.WriteProperty("BackColor", int32_t(BackColor()));
  bag.WriteProperty("ForeColor", int32_t(ForeColor()));
}

void ControlPort::UserControl_ReadProperties(forms::PropertyBag& bag) {
  using automation::CBool;
  using automation::CLng;
  using automation::CSng;
  // The defaults must match those in UserControl_WriteProperties, so that a property absent from
  // the bag comes back as the same size.
  setHeight(CSng(bag.ReadProperty("Height", 4000.0f)));
  setWidth(CSng(bag.ReadProperty("Width", 3000.0f)));
  setBorder(CBool(bag.ReadProperty("Border", false)));
  setBackColor(forms::OleColor(CLng(bag.ReadProperty("BackColor", int32_t(BackColor())))));
  setForeColor(forms::OleColor(CLng(bag.ReadProperty("ForeColor", int32_t(ForeColor())))));
}

const automation::MemberTable& ControlPort::Members() const {
  using namespace member_args;
  using T = ControlPort;
  // Adds a collection member that can be read and set. The field is captured by value, because the
  // entries stay in the static table after this lambda is gone. Setting it to nothing stores null,
  // which the accessors replace with an empty collection.
  auto collection = [](std::shared_ptr<Collection> T::*field, automation::DispId id, const char* name,
                       forms::Members<T>& m) {
    m.readonly(name, id, [field](T& c) { return Variant(c.*field); });
    m.setref(name, id, [field](T& c, const Variant& v) {
      c.*field = v.Object() ? automation::ObjectAs<Collection>(v) : nullptr;
    });
  };
  static const automation::MemberTable table = [&] {
    forms::Members<T> m;
    collection(&T::mcolCtl, 0x40030000, "mcolCtl", m);
    collection(&T::mcolCtlVisible, 0x40030001, "mcolCtlVisible", m);
    collection(&T::mcolCtlCommand, 0x40030002, "mcolCtlCommand", m);
    // Enumerating the host goes through the stacked controls; the buttons are reached by
    // CommandControls.
    m.prop(
         "Border", 0x68030005, [](T& c) { return c.Border(); }, [](T& c, const Variant& v) { c.setBorder(CBool(v)); })
        .readonly("Bottom", 0x68030004, [](T& c) { return c.Bottom(); })
        .readonly("NewEnum", automation::DISPID_NEWENUM, [](T& c) { return Variant(c.Visibles()); })
        .readonly("CommandControls", 0x68030002, [](T& c) { return Variant(c.CommandControls()); });
    AddBackColor(m, 0x68030001);
    AddForeColor(m, 0x68030000);
    // The second argument of AddControl and AddControlIdx may be left out and then counts as true,
    // so the control is listed.
    m.sub("ResetScrollBar", 0x6003000C, [](T& c, Args&) { c.ResetScrollBar(); })
        .function("GetNewControl", 0x60030006, [](T& c, Args& a) { return Variant(c.GetNewControl(CInt(Arg(a, 0)))); })
        .sub("AddControl", 0x60030007,
             [](T& c, Args& a) { c.AddControl(Arg(a, 0), CBool(OptArg(a, 1, Variant(true)))); })
        .sub("AddControlIdx", 0x60030008,
             [](T& c, Args& a) { c.AddControlIdx(CInt(Arg(a, 0)), CBool(OptArg(a, 1, Variant(true)))); })
        .function("GetControl", 0x60030009, [](T& c, Args& a) { return c.GetControl(CInt(Arg(a, 0))); })
        .function("Position", 0x6003000A, [](T& c, Args&) { return c.Position(); })
        .sub("SetAction", 0x6003000B, [](T& c, Args& a) { c.SetAction(CStr(Arg(a, 0))); })
        .sub("ShowControls", 0x6003000D, [](T& c, Args&) { c.ShowControls(); })
        .sub("HideControls", 0x6003000E, [](T& c, Args&) { c.HideControls(); })
        .sub("NewCanvas", 0x6003000F, [](T& c, Args&) { c.NewCanvas(); })
        .function("GetSelectedActions", 0x60030010, [](T& c, Args&) { return c.GetSelectedActions(); })
        .sub("HideAllPopUps", 0x60030011, [](T& c, Args&) { c.HideAllPopUps(); })
        .function("PositionLast", 0x60030012, [](T& c, Args&) { return c.PositionLast(); })
        .sub("PositionStack", 0x60030013, [](T& c, Args&) { c.PositionStack(); })
        .sub("PositionLeft", 0x60030014, [](T& c, Args&) { c.PositionLeft(); })
        .sub("PositionTop", 0x60030015, [](T& c, Args&) { c.PositionTop(); })
        .inherit(forms::UserControl::Members());
    return m.build();
  }();
  return table;
}

}  // namespace pagewell
