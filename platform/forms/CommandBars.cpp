/*
 * Keeps the state of the bands and their tools and tells an attached view what changed. Property
 * setters store a value and notify the view, and those of a control-wide tool entry pass it on to
 * the placements, which do the notifying. The menu bar shown is not stored but worked out from the
 * registrations, the active child and the bands' visibility, so code that can change it compares
 * ActiveMenuBar before and after. The User methods change the state first and raise their event
 * last. Layouts travel as BandLayout values between the bands and the text format.
 */
#include "forms/CommandBars.h"

#include <algorithm>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/Form.h"
#include "forms/MDIForm.h"
#include "forms/Members.h"
#include "forms/Picture.h"
#include "scripting/FileSystem.h"

namespace forms {

using automation::Variant;

namespace {

constexpr const char* kSource = "CommandBars";

// Being noreturn lets Tools::Item and CommandBars::Bands end in this call without a value to
// return.
[[noreturn]] void RaiseNotFound(const std::string& what) {
  automation::Raise(automation::errInvalidCall, kSource, "Invalid procedure call or argument: " + what);
}

[[noreturn]] void RaiseInvalidValue() { automation::Raise(automation::errInvalidProperty, kSource); }

// The number a key stands for: decimal digits without leading zeros or
// blanks that fit in 32 bits.
bool NumberKey(const std::string& key, int32_t& n) {
  // At most ten digits keeps v far inside 64 bits, so the range test after the loop is reliable.
  // "303" and "0" are numbers; "007" and "2147483648" are not and are looked up as names.
  if (key.empty() || key.size() > 10 || (key[0] == '0' && key.size() > 1)) return false;
  int64_t v = 0;
  for (char c : key) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v > INT32_MAX) return false;
  n = int32_t(v);
  return true;
}

// The key the layout file names a tool by.
std::string KeyOf(const Tool& t) { return std::to_string(t.ToolID()); }

}  // namespace

// --- Tool

Tool::Tool(CommandBars& bars, Band* band, int32_t id, std::string name, int16_t type)
    : bars_(&bars), band_(band), master_(this), id_(id), name_(std::move(name)) {
  // master_ starts as the tool itself, which is right for a control-wide entry; Band::AddTool
  // points it at the entry for a placement.
  a_.controlType = type;
}

template <class V>
void Tool::set(V Attrs::*field, const V& v) {
  // The control-wide entry passes the value on even when its own is equal, because a placement may
  // have been set apart from it since. Each placement then compares for itself, and only those
  // that change reach the view.
  if (!band_) {
    a_.*field = v;
    for (Tool* p : placements_) p->set(field, v);
    return;
  }
  if (a_.*field == v) return;
  a_.*field = v;
  changed();
}

bool Tool::all(bool Attrs::*field) const {
  // The entry's own field can be out of date once placements are set one by one, so it counts only
  // while there are none; all_of over no placements would give true.
  if (band_ || placements_.empty()) return a_.*field;
  return std::all_of(placements_.begin(), placements_.end(), [&](Tool* p) { return p->a_.*field; });
}

void Tool::changed() {
  if (auto* v = bars_->BarsView()) v->ToolChanged(*this);
}

void Tool::setCaption(std::string v) { set(&Attrs::caption, v); }
void Tool::setCategory(std::string v) { set(&Attrs::category, v); }
void Tool::setDescription(std::string v) { set(&Attrs::description, v); }
bool Tool::Enabled() const { return all(&Attrs::enabled); }
// Goes through master_ so that the other placements follow; on the control-wide entry master_ is
// the entry itself. setVisible does not, and so stays with the one placement.
void Tool::setEnabled(bool v) { master_->set(&Attrs::enabled, v); }
bool Tool::Checked() const { return all(&Attrs::checked); }
void Tool::setChecked(bool v) { master_->set(&Attrs::checked, v); }
bool Tool::Visible() const { return all(&Attrs::visible); }
void Tool::setVisible(bool v) { set(&Attrs::visible, v); }

void Tool::setWidth(float v) {
  if (v < 0) RaiseInvalidValue();
  set(&Attrs::width, v);
}

void Tool::setPicture(std::shared_ptr<forms::Picture> p, OleColor maskColor) {
  // The size is tested before the first set, so a refused picture leaves the mask colour alone as
  // well. The mask colour goes first: when the view hears of the new picture, the colour that
  // belongs to it is already there.
  if (p && (p->WidthPixels() != 16 || p->HeightPixels() != 16)) RaiseInvalidValue();
  set(&Attrs::maskColor, maskColor);
  set(&Attrs::picture, p);
}

void Tool::setLargePicture(std::shared_ptr<forms::Picture> p) {
  if (p && (p->WidthPixels() != 32 || p->HeightPixels() != 32)) RaiseInvalidValue();
  set(&Attrs::largePicture, p);
}

void Tool::setIconName(std::string v) { set(&Attrs::iconName, v); }

void Tool::setCustom(const std::shared_ptr<Control>& c) {
  // Repeats the pattern of set by hand, since custom is a weak_ptr and has no == to compare with.
  if (!band_) {
    a_.custom = c;
    for (Tool* p : placements_) p->setCustom(c);
    return;
  }
  if (a_.custom.lock() == c && (c || a_.custom.expired())) return;
  // The form shown until now, if it still exists, gives up its host window before the new control
  // takes its place.
  if (auto* before = dynamic_cast<Form*>(a_.custom.lock().get())) before->setHostWindow(nullptr);
  // A form handed to a tool is loaded: the band shows it, in the window of the bars.
  if (auto* f = dynamic_cast<Form*>(c.get())) {
    f->setHostWindow(bars_->Parent());
    f->Load();
  }
  a_.custom = c;
  changed();
}

void Tool::setControlType(int16_t v) { set(&Attrs::controlType, v); }
void Tool::setComboStyle(int16_t v) { set(&Attrs::comboStyle, v); }
void Tool::setText(std::string v) { set(&Attrs::text, v); }
void Tool::setSubBand(std::string v) { set(&Attrs::subBand, v); }

void Tool::setShortcut(int16_t v) {
  // skLast is the upper bound, so a key added to StandardKeys is accepted only once skLast covers
  // it.
  if (v < skNone || v > skLast) RaiseInvalidValue();
  set(&Attrs::shortcut, v);
}

// An append is told to the view as one change and costs what one entry
// does, however long the list: a design's decisions are listed one by one.
void Tool::appendEntry(const std::string& entry) {
  if (!band_) {
    a_.entries.push_back(entry);
    ++entriesRevision_;
    for (Tool* p : placements_) p->appendEntry(entry);
    return;
  }
  a_.entries.push_back(entry);
  // entriesReshaped_ stays as it is, which marks the change as an append. A view that last read
  // revision 3 with entriesReshaped_ at 3 still gets true from EntriesOnlyAddedSince(3) after two
  // appends bring the revision to 5, and needs to add only the two.
  ++entriesRevision_;
  changed();
}

void Tool::setEntries(std::vector<std::string> entries) {
  if (!band_) {
    // The placements are given their copies first, because the next line moves the list away.
    for (Tool* p : placements_) p->setEntries(entries);
    a_.entries = std::move(entries);
    entriesReshaped_ = ++entriesRevision_;
    return;
  }
  if (a_.entries == entries) return;
  a_.entries = std::move(entries);
  // Both counters take the same new number, so each earlier revision is now below
  // entriesReshaped_: going from 5 to 6, EntriesOnlyAddedSince(5) turns false and a view has to
  // read the list afresh.
  entriesReshaped_ = ++entriesRevision_;
  changed();
}

void Tool::AddItem(std::string entry) { appendEntry(entry); }

void Tool::RemoveItem(int32_t index) {
  // Called for its range check alone, which raises before anything is changed.
  List(index);
  auto entries = a_.entries;
  entries.erase(entries.begin() + index);
  // Kept from before the removal so that both tests below use the old index. With entry 4 shown,
  // removing 2 makes it 3, removing 4 makes it -1 and removing 6 leaves it. The text is not
  // touched.
  const int32_t shown = a_.listIndex;
  setEntries(std::move(entries));
  if (shown == index) set(&Attrs::listIndex, int32_t(-1));
  if (shown > index) set(&Attrs::listIndex, shown - 1);
}

void Tool::setListIndex(int32_t index) {
  if (index != -1) List(index);
  // Setting the index it already has raises no event, so a ComboSelChange handler that sets the
  // same index again does not start a loop.
  if (index == a_.listIndex) return;
  set(&Attrs::listIndex, index);
  set(&Attrs::text, index == -1 ? std::string() : a_.entries[size_t(index)]);
  // Raised after index and text are both set, so a handler reads the new entry from either.
  bars_->ComboSelChange(*this);
}

void Tool::setDropDownWidth(float v) {
  if (v < 0) RaiseInvalidValue();
  set(&Attrs::dropDownWidth, v);
}

void Tool::Clear() {
  // Empties the list and the pick; the text stays.
  setEntries({});
  set(&Attrs::listIndex, int32_t(-1));
}

const std::string& Tool::List(int32_t index) const {
  if (index < 0 || index >= ListCount()) automation::Raise(381, kSource);
  return a_.entries[size_t(index)];
}

void Tool::select(int32_t index) {
  // Copied because List returns a reference into the entries, and the first set already calls the
  // view before the text is used. Raises no event; UserSelectCombo does that once for the whole
  // pick.
  const std::string text = List(index);
  set(&Attrs::listIndex, index);
  set(&Attrs::text, text);
}

// --- Tools

Tool* Tools::Find(const std::string& key) const {
  if (key.empty()) return nullptr;  // tools without a name have no key of names
  int32_t n = 0;
  // A key that reads as a number is compared with numbers only: a tool whose name is "303" is not
  // found by it unless its number is 303 too.
  const bool number = NumberKey(key, n);
  for (const auto& t : items_)
    if (number ? t->ToolID() == n : t->Name() == key) return t.get();
  return nullptr;
}

Tool& Tools::Item(const std::string& key) const {
  if (Tool* t = Find(key)) return *t;
  RaiseNotFound("no tool \"" + key + "\"");
}

// --- Band

Band::Band(CommandBars& bars, std::string name, int16_t type) : bars_(&bars), name_(std::move(name)), type_(type) {}

Tool& Band::AddTool(int32_t id, std::string name, int16_t type) {
  // The name counts only with the first placement of a number. After AddTool(303, "miStatus"), a
  // later AddTool(303, "other") yields a placement named "miStatus" as well.
  Tool& m = bars_->master(id, name, type);
  auto t = std::make_unique<Tool>(*bars_, this, id, m.Name(), type);
  t->master_ = &m;
  // The new placement starts with what the control-wide entry holds now, such as a caption or a
  // disabled state set earlier. The type is then put back to the one asked for, as it may differ
  // from band to band.
  t->a_ = m.a_;
  t->a_.controlType = type;
  // A plain pointer to a tool the band owns. Tools sit behind unique_ptr, so the address holds
  // when the band's vector grows.
  m.placements_.push_back(t.get());
  tools_.items_.push_back(std::move(t));
  Tool& added = *tools_.items_.back();
  // The view is told last, when the tool is in its band and linked to its entry.
  if (auto* v = bars_->BarsView()) v->ToolAdded(added);
  return added;
}

template <class V>
void Band::set(V State::*field, const V& v) {
  if (b_.*field == v) return;
  b_.*field = v;
  if (auto* view = bars_->BarsView()) view->BandChanged(*this);
}

void Band::setVisible(bool v) {
  // Must be read before the change: hiding the first of two visible, unregistered menu bars makes
  // the second the active one, and the view has to hear of that besides BandChanged.
  Band* before = type_ == cbMenuBar ? bars_->ActiveMenuBar() : nullptr;
  set(&State::visible, v);
  if (type_ == cbMenuBar && bars_->ActiveMenuBar() != before)
    if (auto* view = bars_->BarsView()) view->MenuBarChanged();
}
void Band::setCaption(std::string v) { set(&State::caption, v); }
void Band::setWidth(float v) {
  if (v < 0) RaiseInvalidValue();
  set(&State::width, v);
}
void Band::setHeight(float v) {
  if (v < 0) RaiseInvalidValue();
  set(&State::height, v);
}
void Band::setDockingArea(int16_t v) {
  if (v < cbDockTop || v > cbFloating) RaiseInvalidValue();
  // Written directly, not through set, so that a move reaches the view as one BandChanged with
  // both areas already right.
  if (v != cbFloating) b_.dockedArea = v;
  set(&State::dockingArea, v);
}
void Band::setDockedArea(int16_t v) {
  if (v < cbDockTop || v >= cbFloating) RaiseInvalidValue();
  set(&State::dockedArea, v);
}
void Band::setDockLine(int16_t v) {
  if (v < 0) RaiseInvalidValue();
  set(&State::dockLine, v);
}
void Band::setLeft(float v) { set(&State::left, v); }
void Band::setTop(float v) { set(&State::top, v); }

void Band::PopupMenu(float x, float y) {
  if (auto* v = bars_->BarsView()) v->ShowPopup(*this, x, y);
}

void Band::PopupMenuAtPointer() {
  if (auto* v = bars_->BarsView()) v->ShowPopupAtPointer(*this);
}

// --- CommandBars

CommandBars::CommandBars() : Control("CommandBars") {
  setTabStop(false);
  setCanGetFocus(false);
}

CommandBars::~CommandBars() {
  // The view is not owned here. It is told while the bands and tools still exist, since members
  // are destroyed only after this body.
  if (barsView_) barsView_->BarsGone();
}

Tool& CommandBars::master(int32_t id, const std::string& name, int16_t type) {
  // An entry that exists is returned as it is; name and type are used only to make a new one.
  // tools_ owns the entries and masters_ finds them by number.
  if (auto it = masters_.find(id); it != masters_.end()) return *it->second;
  auto t = std::make_unique<Tool>(*this, nullptr, id, name, type);
  Tool& m = *t;
  masters_[id] = &m;
  tools_.items_.push_back(std::move(t));
  return m;
}

Band& CommandBars::AddBand(std::string name, int16_t type) {
  // Both checks come before the first change, so a refused band leaves no trace in bands_ or
  // byName_.
  if (byName_.count(name)) automation::Raise(automation::errDuplicateKey, kSource);
  if (type < cbMenuBar || type > cbStatusBar) RaiseInvalidValue();
  bands_.push_back(std::make_unique<Band>(*this, name, type));
  Band& b = *bands_.back();
  byName_[name] = &b;
  if (barsView_) barsView_->BandAdded(b);
  // Comes after BandAdded, so the view knows the band before it is asked to show a menu bar. It is
  // sent for each menu bar added, even when the active one stays the same.
  if (type == cbMenuBar && barsView_) barsView_->MenuBarChanged();
  return b;
}

Band* CommandBars::FindBand(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

Band& CommandBars::Bands(const std::string& name) const {
  if (Band* b = FindBand(name)) return *b;
  RaiseNotFound("no band \"" + name + "\"");
}

namespace {
BarMetrics& Metrics() {
  static BarMetrics metrics;
  return metrics;
}
// Toolbars floating or at the top share the top rows, as the window shows them.
int16_t ToolbarArea(const Band& b) { return b.DockingArea() == cbFloating ? int16_t(cbDockTop) : b.DockingArea(); }
}  // namespace

// The metrics are shared by all command bars. Setting them lays nothing out; the new sizes count
// from the next Edges or RecalcLayout.
void SetBarMetrics(const BarMetrics& metrics) { Metrics() = metrics; }
const BarMetrics& CurrentBarMetrics() { return Metrics(); }

bool CommandBars::StartsToolbarRow(const Band& toolbar) const {
  const Band* before = nullptr;
  for (const auto& b : bands_) {
    if (b.get() == &toolbar) break;
    if (b->Type() == cbToolbar && b->Visible() && ToolbarArea(*b) == ToolbarArea(toolbar)) before = b.get();
  }
  return before && before->DockLine() < toolbar.DockLine();
}

BarEdges CommandBars::Edges() const {
  const BarMetrics& m = CurrentBarMetrics();
  // Indexed by docking area 0 to 3. cbFloating would lie past the end: ToolbarArea turns it into
  // the top for toolbars, and floating panes are left out.
  float rows[4] = {0, 0, 0, 0}, panes[4] = {0, 0, 0, 0};
  bool status = false;
  for (const auto& b : bands_) {
    if (!b->Visible()) continue;
    if (b->Type() == cbToolbar) {
      float& r = rows[ToolbarArea(*b)];
      if (r == 0 || StartsToolbarRow(*b)) r += 1;
    } else if (b->Type() == cbPane && b->DockingArea() != cbFloating) {
      const int16_t a = b->DockingArea();
      const float size = (a == cbDockLeft || a == cbDockRight) ? b->Width() : b->Height();
      // Panes at one side share its space, so the largest counts and not the sum: widths of 2000
      // and 3000 at the left with a separator of 90 take 3090.
      panes[a] = std::max(panes[a], size + m.paneSeparator);
    } else if (b->Type() == cbStatusBar) {
      status = true;
    }
  }
  BarEdges e;
  // With the default metrics, a menu bar and two rows of toolbars take 300 + 2 * 420 = 1140 twips
  // at the top.
  e.top = (ActiveMenuBar() ? m.menuBar : 0) + rows[cbDockTop] * m.toolBarRow + panes[cbDockTop];
  e.bottom = (status ? m.statusBar : 0) + rows[cbDockBottom] * m.toolBarRow + panes[cbDockBottom];
  e.left = rows[cbDockLeft] * m.toolBarRow + panes[cbDockLeft];
  e.right = rows[cbDockRight] * m.toolBarRow + panes[cbDockRight];
  return e;
}

void CommandBars::RecalcLayout() {
  if (barsView_) barsView_->Relayout();
  if (auto* frame = dynamic_cast<MDIForm*>(Parent())) {
    const BarEdges e = Edges();
    // The frame is told only of edges that differ from the last ones it got. They are stored
    // before the call, so a RecalcLayout reached from within it would stop here.
    if (e == edges_) return;
    edges_ = e;
    frame->setBarEdges(e.left, e.top, e.right, e.bottom);
  }
}

void CommandBars::Refresh() {
  if (barsView_) barsView_->Repaint();
}

void CommandBars::RegisterMenu(int32_t hWnd, const std::string& band) {
  // Called only to raise for an unknown band before anything is registered.
  Bands(band);
  if (auto* frame = dynamic_cast<MDIForm*>(Parent()); frame && !followsFrame_) {
    followsFrame_ = true;
    // The token expires together with the bars; from then on lock() gives null and the handler
    // does nothing. followsFrame_ keeps a second registration from connecting again.
    std::weak_ptr<CommandBars*> self = self_;
    frame->ActiveFormChanged.connect([self, frame] {
      if (auto bars = self.lock()) (*bars)->ActiveChildChanged(frame->ActiveForm() ? frame->ActiveForm()->hWnd() : 0);
    });
    // The event reports later changes only, so the child active now has to be read once here.
    activeChild_ = frame->ActiveForm() ? frame->ActiveForm()->hWnd() : 0;
  }
  Band* before = ActiveMenuBar();
  childMenus_[hWnd] = band;
  // Can change even when hWnd is not the active child: a registered band no longer serves as the
  // general menu bar, so the next unregistered one, or none, takes over.
  if (barsView_ && ActiveMenuBar() != before) barsView_->MenuBarChanged();
}

void CommandBars::ActiveChildChanged(int32_t hWnd) {
  if (hWnd == activeChild_) return;
  // Has to be worked out while activeChild_ still holds the old child.
  Band* before = ActiveMenuBar();
  activeChild_ = hWnd;
  if (barsView_ && ActiveMenuBar() != before) barsView_->MenuBarChanged();
}

Band* CommandBars::ActiveMenuBar() const {
  // The active child's own band wins even when its Visible is False. 0 means that no child is
  // active and so matches no registration.
  if (auto it = childMenus_.find(activeChild_); activeChild_ != 0 && it != childMenus_.end())
    if (Band* b = FindBand(it->second)) return b;
  // A band registered for one child is kept out of the general choice, or its menu would stay on
  // show after that child stopped being active.
  auto registered = [this](const Band& b) {
    return std::any_of(childMenus_.begin(), childMenus_.end(), [&](auto& m) { return m.second == b.Name(); });
  };
  for (const auto& b : bands_)
    if (b->Type() == cbMenuBar && b->Visible() && !registered(*b)) return b.get();
  return nullptr;
}

void CommandBars::PopupMenu(const std::string& band, float x, float y) { Bands(band).PopupMenu(x, y); }

std::vector<Form*> CommandBars::WindowList() const {
  std::vector<Form*> shown;
  if (auto* frame = dynamic_cast<MDIForm*>(Parent()))
    for (Form* child : frame->Children())
      if (child->Visible()) shown.push_back(child);
  return shown;
}

void CommandBars::UserPickWindow(Form& form) {
  // The list is made anew at the moment of the pick, so a form hidden since the menu opened is no
  // longer in it.
  const std::vector<Form*> shown = WindowList();
  if (std::find(shown.begin(), shown.end(), &form) == shown.end()) return;
  if (form.WindowState() == vbMinimized) form.setWindowState(vbNormal);
  form.MDIParent()->ActivateChild(form);
}

std::vector<BandLayout> CommandBars::Layout() const {
  std::vector<BandLayout> out;
  for (const auto& b : bands_) {
    BandLayout l;
    l.name = b->Name();
    l.visible = b->Visible();
    l.dockingArea = b->DockingArea();
    // A docked band keeps -1, as its line in the file has no such field; a layout that is written
    // and read back then agrees.
    if (l.dockingArea == cbFloating) l.dockedArea = b->DockedArea();
    l.dockLine = b->DockLine();
    l.left = b->Left();
    l.top = b->Top();
    l.width = b->Width();
    l.height = b->Height();
    for (const auto& t : b->Tools()) l.tools.push_back({KeyOf(*t), t->Visible()});
    out.push_back(std::move(l));
  }
  return out;
}

void CommandBars::ApplyLayout(const std::vector<BandLayout>& layout) {
  for (const auto& l : layout) {
    Band* b = FindBand(l.name);
    if (!b) continue;
    b->setVisible(l.visible);
    // -1 means none was stored, and setDockedArea would raise on it. It comes before
    // setDockingArea, which for a docked band has the last word on this area.
    if (l.dockedArea >= 0) b->setDockedArea(l.dockedArea);
    b->setDockingArea(l.dockingArea);
    b->setDockLine(l.dockLine);
    b->setLeft(l.left);
    b->setTop(l.top);
    b->setWidth(l.width);
    b->setHeight(l.height);
    for (const auto& ts : l.tools)
      if (Tool* t = b->Tools().Find(ts.key)) t->setVisible(ts.visible);
  }
  // Once, after all bands are set, so that an MDI frame gets the final edges and none from a
  // half-applied layout.
  RecalcLayout();
}

void CommandBars::SaveLayout(const std::string& path) const {
  scripting::WriteTextFile(path, FormatCommandBarLayout(Layout()));
}

void CommandBars::LoadLayout(const std::string& path) {
  const std::string text = scripting::ReadTextFile(path);
  // The whole text is parsed before a band is touched. The parser's ranges also keep to what the
  // Band setters accept, so applying its result does not raise halfway.
  auto layout = ParseCommandBarLayout(text);
  if (!layout)
    automation::Raise(automation::errInvalidFormat, kSource, "The file \"" + path + "\" is not a command-bar layout");
  ApplyLayout(*layout);
}

void CommandBars::UserClickTool(Tool& tool) {
  if (!tool.Enabled() || !tool.Visible()) return;
  ToolClick(tool);
}

void CommandBars::UserSelectCombo(Tool& tool, int32_t index) {
  if (!tool.Enabled() || !tool.Visible()) return;
  // Raises for an index outside the list before any tool has changed.
  tool.select(index);
  // The tool's other placements that list the same entry there show it too.
  if (tool.band_)
    for (Tool* other : tool.Master().placements_)
      if (other != &tool && index < other->ListCount() && other->List(index) == tool.List(index)) other->select(index);
  // Raised once, for the tool that was used, and also when the entry picked is the one already
  // shown, unlike in setListIndex.
  ComboSelChange(tool);
}

void CommandBars::UserOpenBand(Band& band) {
  // A popup menu is visible while it is open.
  if (band.Type() == cbPopup) band.setVisible(true);
  BandOpening(band);
}

void CommandBars::UserCloseBand(Band& band) {
  // A band already hidden raises no second BandClosed when its close is reported twice.
  if (!band.Visible()) return;
  band.setVisible(false);
  BandClosed(band);
}

void CommandBars::UserDockBand(Band& band, int16_t area, int16_t line, float left, float top, float width,
                               float height) {
  // Each setter that changes something sends its own BandChanged. RecalcLayout is not called here,
  // so the frame keeps its old edges until someone calls it.
  band.setDockingArea(area);
  band.setDockLine(line);
  band.setLeft(left);
  band.setTop(top);
  band.setWidth(width);
  band.setHeight(height);
}

// The table is built on the first call and shared by all instances. SaveLayout and LoadLayout take
// the path from their second argument and do not read the first.
const automation::MemberTable& CommandBars::Members() const {
  using automation::Arg;
  using automation::CLng;
  using automation::CStr;
  using automation::OptArg;
  // The dispatch ids are those the designer calls the control by.
  static const automation::MemberTable table =
      forms::Members<CommandBars>()
          .inherit(Control::Members())
          .sub("RecalcLayout", 38, [](CommandBars& c, automation::Args&) { c.RecalcLayout(); })
          .sub("Refresh", 137, [](CommandBars& c, automation::Args&) { c.Refresh(); })
          .sub("RegisterMenu", 289,
               [](CommandBars& c, automation::Args& a) { c.RegisterMenu(CLng(Arg(a, 0)), CStr(Arg(a, 1))); })
          .sub("SaveLayout", 107, [](CommandBars& c, automation::Args& a) { c.SaveLayout(CStr(Arg(a, 1))); })
          .sub("LoadLayout", 108, [](CommandBars& c, automation::Args& a) { c.LoadLayout(CStr(Arg(a, 1))); })
          .build();
  return table;
}

}  // namespace forms
