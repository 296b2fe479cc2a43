/*
 * Lets several managers share one tooltip window per thread. The first constructor makes the
 * window and connects its events; AddTool stores a record, hands the tool to the window and enters
 * a route from its key to the manager. Later events look up that route, while UpdateTool and
 * RemoveTool rebuild the key from the control's owner window and identifier. As the shared state
 * is thread-local, a manager must be made, used and destroyed on one thread.
 */
#include "shell/clsTooltip.h"

#include <algorithm>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/Control.h"
#include "forms/Forms.h"

namespace designer {

using automation::Dispatch;
using automation::Variant;

namespace {

// What all managers of the thread share: the window, how many managers
// live, which manager registered each tool, and the last identifier given
// to a control without a window.
struct Shared {
  std::unique_ptr<forms::ToolTipWindow> window;
  int32_t live = 0;
  // Holds at most one entry for a key, which SetRoute sees to. The manager pointers are not owned;
  // each destructor takes its own out, so none dangles.
  std::vector<std::pair<forms::ToolKey, clsTooltip*>> routes;
  // Counts down from 0, so the first control without a window gets -1 and the next -2. It is not
  // reset when the window ends, which keeps old numbers from coming back.
  int32_t lastWindowless = 0;
};

Shared& State() {
  thread_local Shared s;
  return s;
}

clsTooltip* RouteOf(const forms::ToolKey& key) {
  for (auto& [k, tip] : State().routes)
    if (k == key) return tip;
  return nullptr;
}

void SetRoute(const forms::ToolKey& key, clsTooltip* tip) {
  auto& routes = State().routes;
  // The old entry goes first, so a control registered again answers to the newest manager. A null
  // manager only erases.
  routes.erase(std::remove_if(routes.begin(), routes.end(), [&](auto& r) { return r.first == key; }), routes.end());
  if (tip) routes.emplace_back(key, tip);
}

// A step whose error is skipped, as the window's messages never failed.
template <class F>
void Step(F&& f) {
  // Only automation errors are swallowed; other exceptions pass through. If the throw comes before
  // an assignment, the target keeps its earlier or default value, and callers rely on that.
  try {
    f();
  } catch (const automation::Error&) {}
}

// The control's window handle, or nothing for a control without a window.
std::optional<int32_t> WindowOf(Dispatch& obj) {
  // Controls of the forms library answer directly. Any other object is asked by name, and an
  // automation error there, in reading or in converting, counts as having no window.
  if (auto* c = dynamic_cast<forms::Control*>(&obj)) return c->hWnd();
  try {
    return automation::CLng(obj.Get("hWnd"));
  } catch (const automation::Error&) {
    return std::nullopt;
  }
}

// The window of the control's container, which owns the tool.
int32_t OwnerOf(Dispatch& obj) {
  // A forms control without a container gives owner 0. Another object without one raises error 91,
  // which the callers' Step skips, so the key keeps its default owner.
  if (auto* c = dynamic_cast<forms::Control*>(&obj)) return c->Container() ? c->Container()->hWnd() : 0;
  Variant container = obj.Get("Container");
  if (!container.IsObject() || !container.Object()) automation::Raise(91);
  return automation::CLng(container.Object()->Get("hWnd"));
}

// The rectangle of a control without a window, in pixels of its container,
// converted by its Parent from the parent's scale mode.
gdi::Rect RectOf(Dispatch& obj) {
  Variant parent = obj.Get("Parent");
  if (!parent.IsObject() || !parent.Object()) automation::Raise(91);
  Dispatch& p = *parent.Object();
  const Variant mode = p.Get("ScaleMode");
  // Position and size are converted one by one and the far edges are added up in pixels. With 15
  // units to a pixel, Left 150 and Width 300 give left 10 and right 10 + 20 = 30.
  auto pixels = [&](const char* name, const char* scale) {
    return automation::CLng(p.Call(scale, obj.Get(name), mode, Variant(int16_t(forms::vbPixels))));
  };
  gdi::Rect r;
  r.left = pixels("Left", "ScaleX");
  r.top = pixels("Top", "ScaleY");
  r.right = r.left + pixels("Width", "ScaleX");
  r.bottom = r.top + pixels("Height", "ScaleY");
  return r;
}

uint32_t ColorOf(const std::optional<Variant>& v, forms::OleColor missing) {
  // Both the given colour and the default pass through the translation, so records hold RGB
  // values, not system colour codes. A value that is no number raises here, and AddTool's Step
  // then leaves the record's 0.
  return TranslateColor(v ? uint32_t(automation::CLng(*v)) : missing);
}

// The record's look, as the window shows it.
void LookInto(const clsTTipItem& item, forms::ToolTipTool& tool) {
  // The key, text, rectangle, centring and transparency are not part of the record and stay as the
  // caller set them.
  tool.backColor = item.BackColor;
  tool.foreColor = item.ForeColor;
  tool.balloon = item.Baloon;
  tool.title = item.Title;
  tool.icon = item.Icon;
  tool.showMode = item.ShowMode;
  tool.margin = item.Margin;
  tool.alignment = item.Alignment;
  tool.width = item.Width;
}

}  // namespace

uint32_t TranslateColor(uint32_t color) {
  try {
    // The namespace must stay: without it the name would find this very function and recurse.
    return forms::TranslateColor(color);
  } catch (const automation::Error&) {
    return 0;
  }
}

forms::ToolTipWindow* clsTooltip::Window() { return State().window.get(); }

clsTooltip::clsTooltip() {
  Shared& s = State();
  if (!s.window) {
    s.window = std::make_unique<forms::ToolTipWindow>();
    forms::ToolTipWindow& w = *s.window;
    // The handlers capture no manager, because the window can outlive the one that made it. They
    // look up the route at each event, and a tool without a route is ignored.
    w.NeedText.connect([](const forms::ToolKey& key, std::string& text) {
      if (clsTooltip* tip = RouteOf(key)) tip->ProcessNeedText(key, text);
    });
    w.Showing.connect([](const forms::ToolKey& key) {
      if (clsTooltip* tip = RouteOf(key)) tip->Showing();
    });
    w.Hiding.connect([](const forms::ToolKey& key) {
      if (clsTooltip* tip = RouteOf(key)) tip->Hiding();
    });
  }
  ++s.live;
}

clsTooltip::~clsTooltip() {
  Shared& s = State();
  // The window's requests for this manager's tools go nowhere from now on.
  s.routes.erase(std::remove_if(s.routes.begin(), s.routes.end(), [this](auto& r) { return r.second == this; }),
                 s.routes.end());
  items_.clear();
  // The last manager takes the window with it; the next constructor then makes and connects a new
  // one.
  if (--s.live < 1) {
    s.live = 0;
    s.routes.clear();
    s.window.reset();
  }
}

clsTTipItem* clsTooltip::itemOf(const Dispatch* obj) {
  // Records whose control has ended are passed over, so a new object at a reused address is not
  // mistaken for the old one. With several records for one control the first wins.
  for (auto& item : items_)
    if (!item.ObjPtr.expired() && item.ObjPtr.lock().get() == obj) return &item;
  return nullptr;
}

bool clsTooltip::AddTool(const std::shared_ptr<Dispatch>& ToolObj, const ToolSettings& a) {
  forms::ToolTipWindow* w = Window();
  if (!ToolObj || !w) return false;
  forms::ToolTipTool tool;
  Step([&] { tool.key.owner = OwnerOf(*ToolObj); });
  tool.centered = a.CenteredTooltip;
  tool.transparent = a.Transparent;
  if (std::optional<int32_t> hWnd = WindowOf(*ToolObj)) {
    // The window handle doubles as the identifier, so registering the same control twice yields
    // the same key.
    tool.key.id = *hWnd;
    tool.idIsWindow = true;
  } else {
    tool.key.id = --State().lastWindowless;  // negative: never a window handle
    Step([&] { tool.rect = RectOf(*ToolObj); });
  }
  clsTTipItem item;
  // The record's ID must equal the key's identifier, as ProcessNeedText and RemoveTool find
  // records by it.
  item.ID = tool.key.id;
  item.ObjPtr = ToolObj;
  Step([&] { item.BackColor = ColorOf(a.BackColor, forms::vbInfoBackground); });
  Step([&] { item.ForeColor = ColorOf(a.ForeColor, forms::vbInfoText); });
  item.Baloon = a.Baloon;
  item.Title = a.Title;
  item.Icon = a.Icon;
  item.ShowMode = int16_t(a.ShowMode);
  item.Margin = a.Margin;
  item.Alignment = int16_t(a.Alignment);
  item.Width = a.Width;
  Step([&] {
    if (a.TOOLTIPTEXT) tool.text = automation::CStr(*a.TOOLTIPTEXT);
  });
  LookInto(item, tool);
  items_.push_back(item);
  const bool added = w->AddTool(tool);
  // Only a tool the window accepted gets a route, and it replaces one another manager had for the
  // same key.
  if (added) SetRoute(tool.key, this);
  return added;
}

void clsTooltip::SetDelayTimes(const std::optional<Variant>& Show, const std::optional<Variant>& AutoHide,
                               const std::optional<Variant>& ReShow) {
  forms::ToolTipWindow* w = Window();
  if (!w) return;
  if (!Show && !AutoHide && !ReShow) {
    w->SetDelayTime(forms::TTDT_AUTOMATIC, 0);
    return;
  }
  if (Show) w->SetDelayTime(forms::TTDT_INITIAL, automation::CLng(*Show));
  if (AutoHide) w->SetDelayTime(forms::TTDT_AUTOPOP, automation::CLng(*AutoHide));
  if (ReShow) w->SetDelayTime(forms::TTDT_RESHOW, automation::CLng(*ReShow));
}

void clsTooltip::UpdateTool(const std::shared_ptr<Dispatch>& ToolObj, const ToolUpdate& u) {
  forms::ToolTipWindow* w = Window();
  clsTTipItem* item = ToolObj ? itemOf(ToolObj.get()) : nullptr;
  if (!w || !item) return;
  forms::ToolKey key;
  Step([&] { key.owner = OwnerOf(*ToolObj); });
  const std::optional<int32_t> hWnd = WindowOf(*ToolObj);
  // A control without a window cannot tell its identifier, so the one AddTool gave it comes from
  // the record.
  key.id = hWnd ? *hWnd : item->ID;
  // Starting from what the window holds keeps the settings this update does not name, such as
  // transparency or an unchanged text.
  std::optional<forms::ToolTipTool> tool = w->GetToolInfo(key);
  if (!tool) return;
  // Read again at each update, since the control may have moved or been resized since it was
  // added.
  if (!hWnd) Step([&] { tool->rect = RectOf(*ToolObj); });
  using automation::CBool;
  using automation::CLng;
  // Each setting has its own step, so a bad value costs only itself: with "abc" as ForeColor and 1
  // as Icon, the old colour stays and the icon still changes.
  Step([&] {
    if (!u.TOOLTIPTEXT) return;
    std::string text = automation::CStr(*u.TOOLTIPTEXT);
    if (text.empty()) tool->text.reset();  // asks each time
    else tool->text = std::move(text);
  });
  Step([&] {
    if (u.CenteredTooltip) tool->centered = CBool(*u.CenteredTooltip);
  });
  Step([&] {
    if (u.ForeColor) item->ForeColor = TranslateColor(uint32_t(CLng(*u.ForeColor)));
  });
  Step([&] {
    if (u.BackColor) item->BackColor = TranslateColor(uint32_t(CLng(*u.BackColor)));
  });
  Step([&] {
    if (u.Baloon) item->Baloon = CBool(*u.Baloon);
  });
  Step([&] {
    if (u.Title) item->Title = automation::CStr(*u.Title);
  });
  Step([&] {
    if (u.Icon) item->Icon = CLng(*u.Icon);
  });
  Step([&] {
    if (u.ShowMode) item->ShowMode = int16_t(CLng(*u.ShowMode));
  });
  Step([&] {
    if (u.Margin) item->Margin = CLng(*u.Margin);
  });
  Step([&] {
    if (u.Alignment) item->Alignment = int16_t(CLng(*u.Alignment));
  });
  Step([&] {
    if (u.Width) item->Width = CLng(*u.Width);
  });
  // Copies the whole look, changed or not; the record is the source for these fields.
  LookInto(*item, *tool);
  w->SetToolInfo(*tool);
  w->Update();
}

void clsTooltip::RemoveTool(const std::shared_ptr<Dispatch>& ToolObj) {
  forms::ToolTipWindow* w = Window();
  if (!ToolObj || !w) return;
  forms::ToolKey key;
  Step([&] { key.owner = OwnerOf(*ToolObj); });
  clsTTipItem* item = itemOf(ToolObj.get());
  if (std::optional<int32_t> hWnd = WindowOf(*ToolObj)) key.id = *hWnd;
  else if (item) key.id = item->ID;
  else return;
  // If another manager has since registered the control, the window's tool and its route are left
  // to that manager; only the records here go.
  if (RouteOf(key) == this) {
    w->DelTool(key);
    SetRoute(key, nullptr);
  }
  // Removes every record with this ID, so a control with a window that was added twice loses both.
  items_.erase(std::remove_if(items_.begin(), items_.end(), [&](const clsTTipItem& i) { return i.ID == key.id; }),
               items_.end());
}

void clsTooltip::ProcessNeedText(const forms::ToolKey& key, std::string& text) {
  // Cleared first, so a tool without a record, or a handler that writes nothing, gives an empty
  // text.
  text.clear();
  for (auto& item : items_)
    if (item.ID == key.id) {
      // The control is held weakly, so handlers receive null if it has ended.
      NeedText(item.ObjPtr.lock(), text);
      return;
    }
}

}  // namespace designer
