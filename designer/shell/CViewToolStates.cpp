// The tool state rules: which tools of the command bars are enabled,
// checked, visible or relabelled, from the state of the document, the
// model, the test run and the views.
#include <initializer_list>

#include "forms/CommandBars.h"
#include "model/MCommonUtil.h"
#include "resources/StringTable.h"
#include "shell/CView.h"

namespace designer {

namespace {

constexpr int32_t kEditDecisionTree = 14;

// The tools that stay as they are while no document is open.
bool AlwaysAvailable(int32_t n) {
  switch (n) {
    case 100: case 200: case 300: case 600: case 700: case 1300:
    case 101: case 102: case 109: case 150: case 314: case 340:
      return true;
    default:
      return (n >= 110 && n <= 113) || (n >= 301 && n <= 308) || (n >= 701 && n <= 704);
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
    if (documentOpen)
      step([&] { tool.setEnabled(true); });
    else if (!AlwaysAvailable(tool.ToolID()))
      step([&] { tool.setEnabled(false); });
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
      if (open)
        step([&] { tool.setEnabled(true); });
      else if (!AlwaysAvailable(tool.ToolID()))
        step([&] { tool.setEnabled(false); });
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

  const auto tool = [&](const char* key) -> forms::Tool& { return band.Tools().Item(key); };
  const auto enable = [&](std::initializer_list<const char*> keys, bool on) {
    for (const char* key : keys) step([&] { tool(key).setEnabled(on); });
  };
  const auto bandVisible = [&](const char* name) { return bars.Bands(name).Visible(); };
  const auto check = [&](const char* key, auto&& on) { step([&] { tool(key).setChecked(on()); }); };
  const auto checkViewTool = [&](const char* key) {
    step([&] { bars.Bands("mnuView").Tools().Item(key).setChecked(true); });
  };
  const auto selectors = [&] { return s.panes->CriteriaListCount() >= 1; };
  const auto pictures = [&] { return s.panes->PicturesCount() >= 1; };
  const std::string& name = band.Name();

  if (name == "mnuProject") {
    bool any = false;
    step([&] { any = selectors(); });
    enable({"902", "903", "914"}, any);
    step([&] { any = pictures(); });
    enable({"1305", "1307", "1306", "1308"}, any);
    step([&] { tool("1301").setCaption(resources::LoadResString(kEditDecisionTree)); });
    if (open) {
      bool running = false;
      step([&] { running = s.commands->TestRunning(); });
      enable({"1303"}, !running);
      enable({"1302"}, running);
    }
  } else if (name == "mnuWizards") {
    bool selected = false;
    step([&] { selected = s.selection->HasSelected(); });
    enable({"1400", "1401"}, selected);
  } else if (name == "mnuProjPicPopup") {
    bool any = false;
    step([&] { any = pictures(); });
    enable({"1305", "1307", "1306", "1308"}, any);
  } else if (name == "mnuProjCLPopup" || name == "mnuCriteria" || name == "barCriteriaList") {
    bool any = false;
    step([&] { any = selectors(); });
    enable({"902", "903", "914"}, any);
  } else if (name == "mnuView") {
    bool running = false, loaded = false;
    step([&] { running = s.commands->TestRunning(); });
    enable({"350", "351"}, running);
    step([&] { loaded = s.canvas->Loaded(); });
    enable({"309"}, loaded);
    check("301", [&] { return bandVisible("barStandard"); });
    check("305", [&] { return s.panes->ProjectVisible(); });
    check("306", [&] { return s.panes->PropertiesVisible(); });
    check("314", [&] { return s.panes->CtlPreviewVisible(); });
    check("303", [&] { return bandVisible("barCriteriaList"); });
    check("302", [&] { return bandVisible("barDecisionTree"); });
    check("308", [&] { return bandVisible("barLog"); });
    check("307", [&] { return bandVisible("barThumbNail"); });
    check("304", [&] { return bandVisible("sb"); });
  } else if (name == "mnuFile") {
    step([&] { tool("miUpdateSep").setVisible(true); });
    step([&] { tool("miFileUpdate").setVisible(true); });
    step([&] { tool("miFileUpdate").setEnabled(true); });
  } else if (name == "mnuEdit") {
    step([&] { tool("201").setEnabled(s.commands->UndoCount() >= 1); });
    step([&] { tool("202").setEnabled(s.commands->RedoCount() >= 1); });
    step([&] { tool("213").setEnabled(s.commands->SpellCheckEnabled()); });
  } else if (name == "mnuDTEntityPopup") {
    step([&] { s.canvas->setPopupMenu(true); });
    bool selected = false;
    step([&] { selected = s.selection->HasSelected(); });
    if (!selected) {
      enable({"1400", "1401", "214"}, false);
    } else {
      forms::Band* sizes = nullptr;
      step([&] { sizes = &bars.Bands("mnuDTSize"); });
      if (sizes) {
        step([&] { sizes->Tools().Item(std::to_string(s.canvas->EntitySize())).setChecked(false); });
        step([&] {
          const std::string size = s.selection->SelectedSize();
          for (int32_t n : {1155, 1154, 1153})
            if (size == resources::LoadResString(n)) {
              sizes->Tools().Item(std::to_string(n)).setChecked(true);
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
      enable({"1400", "1401"}, true);
      step([&] { tool("214").setEnabled(s.commands->SpellCheckEnabled()); });
    }
  } else if (name == "mnuCompile") {
    int16_t type = -1;
    step([&] { type = s.document->FileType(); });
    // 3 compiles the same desktop file as 2; other values leave the tools.
    if (type == 0 || type == 1 || type == 2 || type == 3) {
      const bool desktop = type != 1, web = type <= 1;
      enable({"1320", "1324"}, desktop);
      enable({"1321", "1322"}, web);
    }
  } else if (name == "barProperties") {
    checkViewTool("306");
  } else if (name == "barThumbNail") {
    checkViewTool("307");
  } else if (name == "barProject") {
    checkViewTool("305");
  } else if (name == "barLog") {
    checkViewTool("308");
  } else if (name == "barPreview") {
    step([&] {
      if (bandVisible("barPreview")) bars.Bands("mnuView").Tools().Item("309").setChecked(true);
    });
  }
}

}  // namespace designer
