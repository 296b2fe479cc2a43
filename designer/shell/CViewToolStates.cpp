// The tool state rules: which tools of the command bars are enabled,
// checked, visible or relabelled, from the state of the document, the
// model, the test run and the views.
#include <initializer_list>

#include "forms/CommandBars.h"
#include "model/MCommonUtil.h"
#include "resources/StringTable.h"
#include "resources/ToolIds.h"
#include "shell/CView.h"

namespace designer {

namespace {

namespace tools = resources::tools;

constexpr int32_t kEditDecisionTree = 14;

// The tools that stay as they are while no document is open.
bool AlwaysAvailable(int32_t n) {
  switch (n) {
    case tools::kFileMenu:
    case tools::kEditMenu:
    case tools::kViewMenu:
    case tools::kWindowMenu:
    case tools::kHelpMenu:
    case tools::kProjectMenu:
    case tools::kFileNew:
    case tools::kFileOpen:
    case tools::kFileExit:
    case tools::kRecentFiles:
    case tools::kControlPreview:
    case tools::kOptions: return true;
    default:
      return (n >= tools::kRecentFile1 && n <= tools::kRecentFile4) ||
             (n >= tools::kStandardBar && n <= tools::kLogWindow) ||
             (n >= tools::kHelpContents && n <= tools::kWhatsThis);
  }
}

// The bands the pass spares while no document is open.
bool SparedWithoutDocument(const std::string& band) {
  return band == "mnuDecisionTree" || band == "barDecisionTree" || band == "barCriteriaList" || band == "sb";
}

// A command placed in more than one band.
bool Shared(const forms::Tool& tool) { return tool.Master().Placements().size() > 1; }

// The opening step on one band's tools, sparing the shared ones if asked.
template <class Step>
void OpenTools(forms::Band& band, bool documentOpen, bool spareShared, Step&& step) {
  for (const auto& t : band.Tools()) {
    forms::Tool& tool = *t;
    if (spareShared && Shared(tool)) continue;
    if (documentOpen) step([&] { tool.setEnabled(true); });
    else if (!AlwaysAvailable(tool.ToolID())) step([&] { tool.setEnabled(false); });
  }
}

}  // namespace

void CView::UpdateAllBands() {
  std::string source = "CView.UpdateAllBands";
  const auto step = [&](auto&& f) { Trap(source, f); };
  forms::CommandBars& bars = *mAB;
  bool open = false;
  step([&] { open = services_.document->Open(); });
  for (const auto& b : bars.AllBands()) {
    forms::Band& band = *b;
    source = "CView.UpdateAllBands; Band=" + band.Name();
    if (!open && SparedWithoutDocument(band.Name())) continue;
    for (const auto& t : band.Tools()) {
      forms::Tool& tool = *t;
      source = "CView.UpdateAllBands; Band=" + band.Name() + "; Tool=" + std::to_string(tool.ToolID());
      if (open) step([&] { tool.setEnabled(true); });
      else if (!AlwaysAvailable(tool.ToolID())) step([&] { tool.setEnabled(false); });
    }
  }
  if (open)
    for (const auto& b : bars.AllBands()) {
      forms::Band& band = *b;
      source = "CView.UpdateAllBands; Band=" + band.Name();
      step([&] { ApplyBandRule(band, open); });
    }
  step([&] { bars.RecalcLayout(); });
}

void CView::UpdateBand(forms::Band& band) {
  const std::string source = "CView.UpdateBand; Band=" + band.Name();
  const auto step = [&](auto&& f) { Trap(source, f); };
  bool open = false;
  step([&] { open = services_.document->Open(); });
  // Enabling a shared tool would undo its command's state; disabling one
  // without a document is every command's state alike.
  OpenTools(band, open, /*spareShared=*/open, step);
  ApplyBandRule(band, open);
  step([&] { mAB->RecalcLayout(); });
}

void CView::ApplyBandRule(forms::Band& band, bool open) {
  const std::string source = "CView.UpdateBand; Band=" + band.Name();
  const auto step = [&](auto&& f) { Trap(source, f); };
  forms::CommandBars& bars = *mAB;
  const BandServices& s = services_;

  const auto named = [&](const char* name) -> forms::Tool& { return band.Tools().Item(name); };
  const auto tool = [&](int32_t id) -> forms::Tool& { return band.Tools().Item(tools::Key(id)); };
  const auto enable = [&](std::initializer_list<int32_t> ids, bool on) {
    for (int32_t id : ids) step([&] { tool(id).setEnabled(on); });
  };
  const auto bandVisible = [&](const char* name) { return bars.Bands(name).Visible(); };
  const auto check = [&](int32_t id, auto&& on) { step([&] { tool(id).setChecked(on()); }); };
  const auto checkViewTool = [&](int32_t id) {
    step([&] { bars.Bands("mnuView").Tools().Item(tools::Key(id)).setChecked(true); });
  };
  const auto selectors = [&] { return s.panes->CriteriaListCount() >= 1; };
  const auto pictures = [&] { return s.panes->PicturesCount() >= 1; };
  const std::string& name = band.Name();

  if (name == "mnuProject") {
    bool any = false;
    step([&] { any = selectors(); });
    enable({tools::kEditSelector, tools::kDeleteSelector, tools::kExportSelectorFile}, any);
    step([&] { any = pictures(); });
    enable({tools::kViewPicture, tools::kProjectExportPicture, tools::kRemovePicture, tools::kRenamePicture}, any);
    step([&] { tool(tools::kOpenDecisionTree).setCaption(resources::LoadResString(kEditDecisionTree)); });
    if (open) {
      bool running = false;
      step([&] { running = s.commands->TestRunning(); });
      enable({tools::kRunTest}, !running);
      enable({tools::kStopTest}, running);
    }
  } else if (name == "mnuWizards") {
    bool selected = false;
    step([&] { selected = s.selection->HasSelected(); });
    enable({tools::kActionWizard, tools::kControlWizard}, selected);
  } else if (name == "mnuProjPicPopup") {
    bool any = false;
    step([&] { any = pictures(); });
    enable({tools::kViewPicture, tools::kProjectExportPicture, tools::kRemovePicture, tools::kRenamePicture}, any);
  } else if (name == "mnuProjCLPopup" || name == "mnuCriteria" || name == "barCriteriaList") {
    bool any = false;
    step([&] { any = selectors(); });
    enable({tools::kEditSelector, tools::kDeleteSelector, tools::kExportSelectorFile}, any);
  } else if (name == "mnuView") {
    bool running = false, loaded = false;
    step([&] { running = s.commands->TestRunning(); });
    enable({tools::kControlValuesWindow, tools::kSelectorValuesWindow}, running);
    step([&] { loaded = s.canvas->Loaded(); });
    enable({tools::kPreviewWindow}, loaded);
    check(tools::kStandardBar, [&] { return bandVisible("barStandard"); });
    check(tools::kProjectExplorer, [&] { return s.panes->ProjectVisible(); });
    check(tools::kPropertiesWindow, [&] { return s.panes->PropertiesVisible(); });
    check(tools::kControlPreview, [&] { return s.panes->CtlPreviewVisible(); });
    check(tools::kSelectorBar, [&] { return bandVisible("barCriteriaList"); });
    check(tools::kDecisionTreeBar, [&] { return bandVisible("barDecisionTree"); });
    check(tools::kLogWindow, [&] { return bandVisible("barLog"); });
    check(tools::kThumbNailWindow, [&] { return bandVisible("barThumbNail"); });
    check(tools::kStatusBar, [&] { return bandVisible("sb"); });
  } else if (name == "mnuFile") {
    step([&] { named("miUpdateSep").setVisible(true); });
    step([&] { named("miFileUpdate").setVisible(true); });
    step([&] { named("miFileUpdate").setEnabled(true); });
  } else if (name == "mnuEdit") {
    step([&] { tool(tools::kUndo).setEnabled(s.commands->UndoCount() >= 1); });
    step([&] { tool(tools::kRedo).setEnabled(s.commands->RedoCount() >= 1); });
    step([&] { tool(tools::kSpellCheck).setEnabled(s.commands->SpellCheckEnabled()); });
  } else if (name == "mnuDTEntityPopup") {
    step([&] { s.canvas->setPopupMenu(true); });
    bool selected = false;
    step([&] { selected = s.selection->HasSelected(); });
    if (!selected) {
      enable({tools::kActionWizard, tools::kControlWizard, tools::kSpellCheckSelected}, false);
    } else {
      forms::Band* sizes = nullptr;
      step([&] { sizes = &bars.Bands("mnuDTSize"); });
      if (sizes) {
        step([&] { sizes->Tools().Item(std::to_string(s.canvas->EntitySize())).setChecked(false); });
        step([&] {
          const std::string size = s.selection->SelectedSize();
          for (int32_t n : {tools::kLarge, tools::kMedium, tools::kSmall})
            if (size == resources::LoadResString(n)) {
              sizes->Tools().Item(tools::Key(n)).setChecked(true);
              break;
            }
        });
        step([&] { sizes->Tools().Item("miSizeToolbar").setVisible(false); });
        step([&] { sizes->Tools().Item("miSep").setVisible(false); });
      }
      forms::Band* kinds = nullptr;
      step([&] { kinds = &bars.Bands("mnuControls"); });
      if (kinds) {
        step([&] { kinds->Tools().Item(std::to_string(s.canvas->Control())).setChecked(false); });
        step([&] { kinds->Tools().Item(std::to_string(s.selection->SelectedControlTool())).setChecked(true); });
        step([&] { kinds->Tools().Item("miCTLToolbar").setVisible(false); });
        step([&] { kinds->Tools().Item("miSep").setVisible(false); });
      }
      enable({tools::kActionWizard, tools::kControlWizard}, true);
      step([&] { tool(tools::kSpellCheckSelected).setEnabled(s.commands->SpellCheckEnabled()); });
    }
  } else if (name == "mnuCompile") {
    int16_t type = -1;
    step([&] { type = s.document->FileType(); });
    // 3 compiles the same desktop file as 2; other values leave the tools.
    if (type == 0 || type == 1 || type == 2 || type == 3) {
      const bool desktop = type != 1, web = type <= 1;
      enable({tools::kCompileToRVQ, tools::kDesktopSettings}, desktop);
      enable({tools::kCompileToPWQ, tools::kWebSettings}, web);
    }
  } else if (name == "barProperties") {
    checkViewTool(tools::kPropertiesWindow);
  } else if (name == "barThumbNail") {
    checkViewTool(tools::kThumbNailWindow);
  } else if (name == "barProject") {
    checkViewTool(tools::kProjectExplorer);
  } else if (name == "barLog") {
    checkViewTool(tools::kLogWindow);
  } else if (name == "barPreview") {
    step([&] {
      if (bandVisible("barPreview"))
        bars.Bands("mnuView").Tools().Item(tools::Key(tools::kPreviewWindow)).setChecked(true);
    });
  }
}

}  // namespace designer
