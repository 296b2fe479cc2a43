// The view root's band and tool operations: tool texts and icons from the
// resources, showing and hiding bands with their View-menu checks, tools
// fired from code, and the command bars' events other than the tool click.
#include <string_view>

#include "automation/Error.h"
#include "forms/CommandBars.h"
#include "forms/Form.h"
#include "forms/Picture.h"
#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "model/ErrorReporter.h"
#include "model/MCommonUtil.h"
#include "model/MDecisionDataUtil.h"
#include "model/Services.h"
#include "resources/Bitmaps.h"
#include "resources/StringTable.h"
#include "resources/ToolIds.h"
#include "shell/CView.h"
#include "shell/ToolImages.h"
#include "shell/frmQTD.h"

namespace designer {

namespace {

namespace tools = resources::tools;

constexpr int32_t kMainCaption = 2;

// Stand-ins for pieces not wired: nothing is open, loaded, selected or counted.
struct NoServices : IBandDocument, IBandSelection, IBandCanvas, IBandPanes, IBandCommands {
  bool Open() const override { return false; }
  int16_t FileType() const override { return 0; }
  bool HasSelected() const override { return false; }
  std::string SelectedSize() const override { return {}; }
  int32_t SelectedControlTool() const override { return 0; }
  bool SettingSelector() const override { return false; }
  bool Changing() const override { return false; }
  bool Loaded() const override { return false; }
  bool Disabled() const override { return false; }
  int32_t EntitySize() const override { return 0; }
  int32_t Control() const override { return 0; }
  bool PopupMenu() const override { return false; }
  void setPopupMenu(bool) override {}
  void FocusEditor() override {}
  int32_t CriteriaListCount() const override { return 0; }
  int32_t PicturesCount() const override { return 0; }
  bool ProjectVisible() const override { return false; }
  bool PropertiesVisible() const override { return false; }
  bool CtlPreviewVisible() const override { return false; }
  std::shared_ptr<forms::Control> PreviewWindow() override { return nullptr; }
  void HidePreview() override {}
  bool TestRunning() const override { return false; }
  int16_t UndoCount() const override { return 0; }
  int16_t RedoCount() const override { return 0; }
  bool SpellCheckEnabled() const override { return false; }
  void SelectDecision(const std::string&) override {}
};

NoServices& None() {
  static NoServices none;
  return none;
}

// The selection as the application's decision manager holds it, when no
// other is wired. The size of the decision's entity needs the canvas: it
// reads as no size.
struct ManagerSelection : IBandSelection {
  bool HasSelected() const override {
    CmDecisionManager* m = ApplicationDecisions();
    return m && m->Selected();
  }
  std::string SelectedSize() const override { return {}; }
  int32_t SelectedControlTool() const override {
    CmDecisionManager* m = ApplicationDecisions();
    return m && m->Selected() ? CtlRvqCtlToResID(m->Selected()->intControl()) : 0;
  }
  bool SettingSelector() const override {
    CmDecisionManager* m = ApplicationDecisions();
    return m && m->mblnSetSelector;
  }
  bool Changing() const override {
    CmDecisionManager* m = ApplicationDecisions();
    return m && m->Changing();
  }
};

ManagerSelection& Manager() {
  static ManagerSelection manager;
  return manager;
}

// The View-menu tool of each band that the View menu switches.
int32_t ViewTool(const std::string& band) {
  static const std::pair<const char*, int32_t> table[] = {{"barDecisionTree", tools::kDecisionTreeBar},
                                                          {"barCriteriaList", tools::kSelectorBar},
                                                          {"sb", tools::kStatusBar},
                                                          {"barProject", tools::kProjectExplorer},
                                                          {"barProperties", tools::kPropertiesWindow},
                                                          {"barThumbNail", tools::kThumbNailWindow},
                                                          {"barLog", tools::kLogWindow},
                                                          {"barPreview", tools::kPreviewWindow},
                                                          {"barCtlPreview", tools::kControlPreview}};
  for (auto& [name, tool] : table)
    if (band == name) return tool;
  return 0;
}

// The bitmap of tool n's icon: the View menu's pan and zoom tools and the
// input-interface, line and size tools share the canvas toolbar's icons.
int32_t BitmapOf(int32_t n) {
  switch (n) {
    case tools::kPanScreen: return tools::kTreePan;
    case tools::kZoomIn: return tools::kTreeZoomIn;
    case tools::kZoomOut: return tools::kTreeZoomOut;
    case tools::kRestoreView: return tools::kTreeRestoreView;
    default:
      return n >= tools::kControlTools.first && n <= tools::kEntitySizeTools.last ? n - tools::kToolbarOffset : n;
  }
}

// Runs f; a missing resource (326) leaves the attribute without a report,
// any other error is reported under the source.
template <class F>
void TrapResource(const char* source, F&& f) {
  try {
    f();
  } catch (const automation::Error& e) {
    if (e.Number() != resources::errResourceNotFound) ReportError(e, source);
  } catch (const std::exception& e) {
    ReportError(automation::Error(51, "", e.what()), source);
  }
}

void Unhost(forms::CommandBars& bars, const char* band, const char* tool) {
  bars.Bands(band).Tools().Item(tool).setCustom(nullptr);
}

class ToolChanging {
 public:
  explicit ToolChanging(bool& flag) : flag_(flag) { flag_ = true; }
  ~ToolChanging() { flag_ = false; }
  ToolChanging(const ToolChanging&) = delete;
  ToolChanging& operator=(const ToolChanging&) = delete;

 private:
  bool& flag_;
};

}  // namespace

// What the view root's own child views tell, when no canvas or panes are
// wired: the canvas view's loaded and popup flags, the project's counts and
// the properties window's and control preview's visibility. A child view the
// view root lacks reads as absent.
class BandChildViews : public IBandCanvas, public IBandPanes {
 public:
  explicit BandChildViews(const CView& view) : view_(view) {}
  bool Loaded() const override {
    return Ask(false, [&] { return view_.DecisionTree().mblnLoaded; });
  }
  bool Disabled() const override { return false; }
  int32_t EntitySize() const override { return 0; }
  int32_t Control() const override { return 0; }
  bool PopupMenu() const override {
    return Ask(false, [&] { return view_.DecisionTree().mblnPopupMenu; });
  }
  void setPopupMenu(bool v) override {
    Ask(false, [&] { return view_.DecisionTree().mblnPopupMenu = v; });
  }
  void FocusEditor() override {}
  int32_t CriteriaListCount() const override {
    return Ask(0, [&] { return view_.Project().CriteriaListCount(); });
  }
  int32_t PicturesCount() const override {
    return Ask(0, [&] { return view_.Project().PicturesCount(); });
  }
  // The project explorer shows in its pane, which shows with its band.
  bool ProjectVisible() const override {
    return Ask(false, [&] { return view_.ActiveBar().Bands("barProject").Visible(); });
  }
  bool PropertiesVisible() const override {
    return Ask(false, [&] { return view_.Properties().Visible(); });
  }
  bool CtlPreviewVisible() const override {
    return Ask(false, [&] { return view_.CtlPreview().Visible(); });
  }
  std::shared_ptr<forms::Control> PreviewWindow() override {
    return Ask(std::shared_ptr<forms::Control>(), [&] { return view_.Preview().Window(); });
  }
  void HidePreview() override {
    Ask(false, [&] {
      view_.Preview().Hide();
      return true;
    });
  }

 private:
  template <class T, class F>
  static T Ask(T absent, F&& f) {
    try {
      return T(f());
    } catch (const automation::Error&) {
      return absent;
    }
  }
  const CView& view_;
};

void CView::setBandServices(const BandServices& s) {
  wiredBands_ = s;
  services_.document = s.document ? s.document : &None();
  services_.selection = s.selection ? s.selection : &Manager();
  if (!childViews_) childViews_ = std::make_shared<BandChildViews>(*this);
  services_.canvas = s.canvas ? s.canvas : childViews_.get();
  services_.panes = s.panes ? s.panes : childViews_.get();
  services_.commands = s.commands ? s.commands : &None();
}

void CView::ConnectBands() {
  setBandServices({});
  std::weak_ptr<CView*> self = self_;
  mAB->BandOpening.connect([self](forms::Band& b) {
    if (auto v = self.lock()) (*v)->mAB_BandOpening(b);
  });
  mAB->BandClosed.connect([self](forms::Band& b) {
    if (auto v = self.lock()) (*v)->mAB_BandClosed(b);
  });
  mAB->ComboSelChange.connect([self](forms::Tool& t) {
    if (auto v = self.lock()) (*v)->mAB_ComboSelChange(t);
  });
  mAB->ToolClick.connect([self](forms::Tool& t) {
    if (auto v = self.lock()) (*v)->mAB_ToolClick(t);
  });
}

void CView::RegisterMenu(int32_t hWnd, const std::string& band) {
  Trap("CView.RegisterMenu", [&] { mAB->RegisterMenu(hWnd, band); });
  Trap("CView.RegisterMenu", [&] { mAB->RecalcLayout(); });
}

void CView::ShowToolBar(const std::string& band) {
  constexpr const char* kSource = "CView.ShowToolBar";
  forms::Band* view = nullptr;
  Trap(kSource, [&] { view = &mAB->Bands("mnuView"); });
  Trap(kSource, [&] {
    if (const int32_t id = ViewTool(band); id && view) view->Tools().Item(tools::Key(id)).setChecked(true);
  });
  if (band == "barPreview") {
    Trap(kSource, [&] { Unhost(*mAB, "barPreview", "frmPreview"); });
    // The canvas view shows the pane when its window opens.
    if (!services_.canvas->Loaded()) return;
    Trap(kSource,
         [&] { mAB->Bands("barPreview").Tools().Item("frmPreview").setCustom(services_.panes->PreviewWindow()); });
  }
  // The input-interface preview's window goes back into its tool.
  if (band == "barCtlPreview" && ctlPreview_)
    Trap(kSource, [&] {
      if (auto window = ctlPreview_->Window()) mAB->Bands(band).Tools().Item("frmCtlPreview").setCustom(window);
    });
  Trap(kSource, [&] { mAB->Bands(band).setVisible(true); });
}

void CView::HideToolBar(const std::string& band) {
  constexpr const char* kSource = "CView.HideToolBar";
  Trap(kSource, [&] { mAB->Bands(band).setVisible(false); });
  Trap(kSource, [&] {
    forms::Band& view = mAB->Bands("mnuView");
    if (const int32_t id = ViewTool(band)) view.Tools().Item(tools::Key(id)).setChecked(false);
  });
  // The main window's timer keeps running whatever the status bar does.
  if (band == "barPreview") Trap(kSource, [&] { Unhost(*mAB, "barPreview", "frmPreview"); });
  if (band == "barCtlPreview") Trap(kSource, [&] { Unhost(*mAB, "barCtlPreview", "frmCtlPreview"); });
}

void CView::LoadResources() {
  constexpr const char* kSource = "CView.LoadResources";
  Trap(kSource, [&] { frmQTD_->setCaption(resources::LoadResString(kMainCaption)); });
  for (const auto& band : mAB->AllBands()) {
    Trap(kSource, [&] { LoadResource(*band); });
    if (std::string_view(band->Name()).substr(0, 3) == "mnu") Trap(kSource, [&] { LoadMenuDescription(*band); });
  }
  Trap(kSource,
       [&] { mAB->Bands("barDecisionTree").Tools().Item(tools::Key(tools::kControlSelector)).setComboStyle(2); });
  Trap(kSource, [&] { mAB->Bands("mnuEdit").Tools().Item(tools::Key(tools::kUndo)).setEnabled(false); });
  Trap(kSource, [&] { mAB->Bands("mnuEdit").Tools().Item(tools::Key(tools::kRedo)).setEnabled(false); });
}

void CView::LoadResource(forms::Band& band) {
  constexpr const char* kSource = "CView.LoadResource";
  for (const auto& t : band.Tools()) {
    forms::Tool& tool = *t;
    const int32_t n = tool.ToolID();
    if (n >= tools::kFirstNamedTool) {
      if (tool.Name() == "miSep") TrapResource(kSource, [&] { tool.setVisible(true); });
    } else if (n >= tools::kRecentFile1 && n <= tools::kRecentFile4) {
      // The recent-file list gives these their captions.
    } else if (tools::kCommandTools.Holds(n)) {
      // What the tables lack is left as it stands, looked up first rather
      // than raised and passed over: a start meets hundreds of such tools.
      TrapResource(kSource, [&] {
        if (resources::HasResString(n)) tool.setCaption(resources::LoadResString(n));
      });
      TrapResource(kSource, [&] {
        if (resources::HasResString(n + 2000)) tool.setCategory(resources::LoadResString(n + 2000));
      });
      TrapResource(kSource, [&] {
        if (resources::HasResString(n + 4000)) tool.setDescription(resources::LoadResString(n + 4000));
      });
      TrapResource(kSource, [&] {
        // Bytes that do not decode count as no bitmap; the pixels are
        // decoded when the tool is first drawn.
        if (resources::HasResPicture(BitmapOf(n)))
          if (auto p = forms::DecodePictureWhenRead(resources::EmbeddedPicture(std::to_string(BitmapOf(n)))))
            tool.setPicture(p, 0xC0C0C0);
      });
      TrapResource(kSource, [&] {
        const std::string large = std::to_string(BitmapOf(n)) + "_32";
        if (resources::EmbeddedBitmaps().count(large))
          if (auto p = forms::DecodePictureWhenRead(resources::EmbeddedPicture(large));
              p && p->WidthPixels() == 32 && p->HeightPixels() == 32)
            tool.setLargePicture(p);
      });
      tool.setIconName(ThemeIconName(n));
    } else if (tools::kSubmenuTools.Holds(n)) {
      TrapResource(kSource, [&] {
        if (resources::HasResString(n)) tool.setCaption(resources::LoadResString(n));
      });
    }
  }
}

void CView::LoadMenuDescription(forms::Band& band) {
  for (const auto& t : band.Tools()) {
    forms::Tool& tool = *t;
    if (tool.ToolID() < tools::kFirstNamedTool)
      TrapResource("CView.LoadMenuDescription", [&] {
        if (resources::HasResString(tool.ToolID() + 4000))
          tool.setDescription(resources::LoadResString(tool.ToolID() + 4000));
      });
  }
}

void CView::CallToolID(int16_t id) {
  ++firedFromCode_;
  struct Fired {
    int& depth;
    ~Fired() { --depth; }
  } fired{firedFromCode_};
  mAB->ToolClick(mAB->Tools().Item(std::to_string(id)));
}

void CView::DisableTools() {
  disabledTools_ = std::make_unique<std::vector<forms::Tool*>>();
  for (const auto& t : mAB->Tools()) {
    if (t->Enabled()) t->setEnabled(false);
    else disabledTools_->push_back(t.get());
  }
}

void CView::EnableTools() {
  for (const auto& t : mAB->Tools()) t->setEnabled(true);
  if (disabledTools_)
    for (forms::Tool* t : *disabledTools_) t->setEnabled(false);
  disabledTools_.reset();
}

void CView::mAB_BandOpening(forms::Band& band) {
  // The control wizard's window comes forward instead.
  if (IsBuilderRunning(true)) return;
  UpdateBand(band);
}

void CView::mAB_BandClosed(forms::Band& band) {
  const std::string& name = band.Name();
  auto uncheck = [&](const std::string& key) {
    PassOver("a tool the menu lacks needs no unchecking",
             [&] { mAB->Bands("mnuView").Tools().Item(key).setChecked(false); });
  };
  if (name == "barProject") {
    uncheck("miVProject");
  } else if (name == "barProperties") {
    uncheck("miVProperties");
  } else if (name == "barThumbNail") {
    uncheck("miVThumbNail");
  } else if (name == "barLog") {
    uncheck(tools::Key(tools::kLogWindow));
  } else if (name == "barPreview") {
    uncheck(tools::Key(tools::kPreviewWindow));
    PassOver("a preview gone meanwhile needs no hiding", [&] { services_.panes->HidePreview(); });
  } else if (name == "mnuDTEntityPopup" && services_.selection->HasSelected()) {
    // The size and input-interface submenus get their menu state back.
    const auto menuState = [&](const char* bandName, int32_t first, int32_t last, int32_t current,
                               const char* toolbar) {
      forms::Band* sub = nullptr;
      PassOver("a submenu the bars lack has no state to restore", [&] { sub = &mAB->Bands(bandName); });
      if (!sub) return;
      for (int32_t n = first; n <= last; ++n)
        PassOver("a tool the submenu lacks needs no unchecking",
                 [&] { sub->Tools().Item(std::to_string(n)).setChecked(false); });
      PassOver("a tool the submenu lacks needs no checking",
               [&] { sub->Tools().Item(std::to_string(current)).setChecked(true); });
      PassOver("a tool the submenu lacks needs no showing", [&] { sub->Tools().Item(toolbar).setVisible(true); });
      PassOver("a tool the submenu lacks needs no showing", [&] { sub->Tools().Item("miSep").setVisible(true); });
    };
    menuState("mnuDTSize", tools::kEntitySizeTools.first, tools::kEntitySizeTools.last, services_.canvas->EntitySize(),
              "miSizeToolbar");
    menuState("mnuControls", tools::kControlTools.first, tools::kControlTools.last, services_.canvas->Control(),
              "miCTLToolbar");
  }
}

void CView::mAB_ComboSelChange(forms::Tool& tool) {
  constexpr const char* kSource = "CView.mAB_ComboSelChange";
  if (services_.canvas->Disabled()) return;
  ToolChanging changing(mblnToolChanging);
  // The decision manager reads the flag of the application's view.
  bool unused = false;
  IView* appView = ApplicationView();
  ToolChanging alsoApplications(appView ? appView->mblnToolChanging : unused);
  // An invalid argument (5) goes on unreported; an index out of range (9)
  // ends the handler unreported.
  bool ended = false;
  const auto step = [&](auto&& f) {
    if (ended) return;
    try {
      f();
    } catch (const automation::Error& e) {
      if (e.Number() == automation::errSubscript) {
        ended = true;
      } else if (e.Number() != automation::errInvalidCall) {
        ReportError(e, kSource);
      }
    } catch (const std::exception& e) {
      ReportError(automation::Error(51, "", e.what()), kSource);
    }
  };
  if (tool.ToolID() != tools::kControlSelector) return;
  // The decision manager is filling the selector's list itself.
  if (services_.selection->SettingSelector()) return;
  std::string name;
  step([&] { name = tool.Text(); });
  step([&] {
    if (!services_.selection->Changing()) services_.commands->SelectDecision(name);
  });
  step([&] {
    if (services_.canvas->Loaded()) services_.canvas->FocusEditor();
  });
}

}  // namespace designer
