// The tool state rules: which tools of the command bars are enabled,
// checked, visible or relabelled, from the state of the document, the
// model, the test run and the views. An enabled state is a command's, set
// in whichever band offers it; the rest belongs to the band.
#include <initializer_list>
#include <optional>

#include "forms/CommandBars.h"
#include "model/ErrorReporter.h"
#include "resources/StringTable.h"
#include "resources/ToolIds.h"
#include "shell/CView.h"

namespace designer {

namespace {

namespace tools = resources::tools;

// String resource number of the caption that the mnuProject rule puts on the kOpenDecisionTree
// tool.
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
      // The three ranges are inclusive and compare tool numbers, so they depend on how the ids are
      // numbered: a new id placed inside one of them stays available without a document, and one
      // placed outside needs a case above.
      return (n >= tools::kRecentFile1 && n <= tools::kRecentFile4) ||
             (n >= tools::kStandardBar && n <= tools::kLogWindow) ||
             (n >= tools::kHelpContents && n <= tools::kWhatsThis);
  }
}

// The bands the pass spares while no document is open.
bool SparedWithoutDocument(const std::string& band) {
  // UpdateAllBands skips these bands, so their tools keep the state they last had. UpdateBand does
  // not ask here and still disables their tools when called for one of them.
  return band == "mnuDecisionTree" || band == "barDecisionTree" || band == "barCriteriaList" || band == "sb";
}

// A command placed in more than one band.
bool Shared(const forms::Tool& tool) { return tool.Master().Placements().size() > 1; }

// The opening step on one band's tools, sparing the shared ones if asked.
template <class Step>
void OpenTools(forms::Band& band, bool documentOpen, bool spareShared, Step&& step) {
  for (const auto& t : band.Tools()) {
    forms::Tool& tool = *t;
    // A skipped tool keeps the enabled state it has until ApplyCommandRules reaches it.
    if (spareShared && Shared(tool)) continue;
    if (documentOpen) step([&] { tool.setEnabled(true); });
    else if (!AlwaysAvailable(tool.ToolID())) step([&] { tool.setEnabled(false); });
  }
}

// The enabled state of a command wherever it is placed (menu, submenu,
// popup or toolbar), from the document and the views; none for a command
// whose state no rule sets.
std::optional<bool> CommandEnabled(int32_t id, const BandServices& s, bool open) {
  // No result means "leave the tool as the opening step left it", which differs from false. Most
  // rules ignore the open flag, and UpdateBand also applies them without a document, so such a
  // rule can enable a tool that the opening step has just disabled.
  switch (id) {
    case tools::kEditSelector:
    case tools::kDeleteSelector:
    case tools::kExportSelectorFile: return s.panes->CriteriaListCount() >= 1;
    case tools::kViewPicture:
    case tools::kProjectExportPicture:
    case tools::kRemovePicture:
    case tools::kRenamePicture: return s.panes->PicturesCount() >= 1;
    // Without a document the opening step has disabled them.
    case tools::kRunTest: return open ? std::optional(!s.commands->TestRunning()) : std::nullopt;
    case tools::kStopTest: return open ? std::optional(s.commands->TestRunning()) : std::nullopt;
    case tools::kActionWizard:
    case tools::kControlWizard: return s.selection->HasSelected();
    case tools::kSpellCheckSelected: return s.selection->HasSelected() && s.commands->SpellCheckEnabled();
    case tools::kControlValuesWindow:
    case tools::kSelectorValuesWindow: return s.commands->TestRunning();
    case tools::kPreviewWindow: return s.canvas->Loaded();
    case tools::kUndo: return s.commands->UndoCount() >= 1;
    case tools::kRedo: return s.commands->RedoCount() >= 1;
    case tools::kSpellCheck: return s.commands->SpellCheckEnabled();
    case tools::kCompileToRVQ:
    case tools::kDesktopSettings:
    case tools::kCompileToPWQ:
    case tools::kWebSettings: {
      // 3 compiles the same desktop file as 2; other values leave the tools.
      const int16_t type = s.document->FileType();
      // Checked before the two formulas below, since a negative type would otherwise pass both of
      // them.
      if (type < 0 || type > 3) return std::nullopt;
      // Type 0 satisfies both tests, so all four tools are enabled. Type 1 leaves the web pair
      // enabled and the desktop pair disabled; types 2 and 3 do the reverse.
      const bool desktop = id == tools::kCompileToRVQ || id == tools::kDesktopSettings;
      return desktop ? type != 1 : type <= 1;
    }
    default: return std::nullopt;
  }
}

}  // namespace

// Works in two passes when a document is open: first every tool in every band is enabled, then the
// rules run band by band. In a single pass, enabling the tools of a later band would undo the
// state a rule had just given to a command placed in both bands. Without a document the second
// pass is left out, so checks, captions and visibility stay as they were.
void CView::UpdateAllBands() {
  std::string source = "CView.UpdateAllBands";
  // Captures source by reference, so each assignment in the loops below changes the text that goes
  // with the next failing step.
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
  // Comes last because the rules may have changed captions and visibility, which the layout has to
  // take in.
  step([&] { bars.RecalcLayout(); });
}

// Refreshes a single band. Unlike UpdateAllBands it applies the band's rule even without a
// document, and passes the open flag on so that the test run commands keep the state from the
// opening step.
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

void CView::ApplyCommandRules(forms::Band& band, bool open) {
  const std::string source = "CView.UpdateBand; Band=" + band.Name();
  for (const auto& t : band.Tools()) {
    forms::Tool& tool = *t;
    // Each tool has a Trap of its own, so a rule that raises for one tool is handled apart from
    // the rest of the band.
    Trap(source, [&] {
      // The condition tests whether a rule gave an answer, not what the answer is: a false result
      // still gets in and disables the tool.
      if (const std::optional<bool> on = CommandEnabled(tool.ToolID(), services_, open)) tool.setEnabled(*on);
    });
  }
}

// Sets enabled states first, for any band, then whatever belongs to the band of this name. A band
// with no branch below gets the command rules alone. Each change is its own step, so one missing
// tool does not take the other changes with it.
void CView::ApplyBandRule(forms::Band& band, bool open) {
  const std::string source = "CView.UpdateBand; Band=" + band.Name();
  const auto step = [&](auto&& f) { Trap(source, f); };
  forms::CommandBars& bars = *mAB;
  const BandServices& s = services_;

  const auto named = [&](const char* name) -> forms::Tool& { return band.Tools().Item(name); };
  const auto tool = [&](int32_t id) -> forms::Tool& { return band.Tools().Item(tools::Key(id)); };
  const auto bandVisible = [&](const char* name) { return bars.Bands(name).Visible(); };
  // The value is passed as a callable and read inside the step, so a failing query is trapped just
  // like a failing tool lookup.
  const auto check = [&](int32_t id, auto&& on) { step([&] { tool(id).setChecked(on()); }); };
  // Sets the check on the menu's tool, not on one in the band being updated. It never clears a
  // check; that is left to the mnuView rule, which writes both values from the actual visibility.
  const auto checkViewTool = [&](int32_t id) {
    step([&] { bars.Bands("mnuView").Tools().Item(tools::Key(id)).setChecked(true); });
  };
  const std::string& name = band.Name();

  ApplyCommandRules(band, open);
  if (name == "mnuProject") {
    step([&] { tool(tools::kOpenDecisionTree).setCaption(resources::LoadResString(kEditDecisionTree)); });
  } else if (name == "mnuView") {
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
  } else if (name == "mnuDTEntityPopup") {
    step([&] { s.canvas->setPopupMenu(true); });
    bool selected = false;
    step([&] { selected = s.selection->HasSelected(); });
    if (selected) {
      // A pointer, because the lookup happens inside a step: if it fails, the pointer stays null
      // and the whole group is skipped.
      forms::Band* sizes = nullptr;
      step([&] { sizes = &bars.Bands("mnuDTSize"); });
      if (sizes) {
        // The old check is cleared before the new one is set. The canvas size and the selected
        // entity's size can be the same tool, and the opposite order would then leave it
        // unchecked.
        step([&] { sizes->Tools().Item(std::to_string(s.canvas->EntitySize())).setChecked(false); });
        step([&] {
          const std::string size = s.selection->SelectedSize();
          // The size arrives as caption text, and each of these ids serves both as the string
          // resource to compare it with and as the key of the tool to check. If no caption
          // matches, no size gets checked.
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
        // Same order as for the sizes: the canvas's current control is unchecked first, then the
        // selected decision's control is checked, so the check survives when both are the same.
        step([&] { kinds->Tools().Item(std::to_string(s.canvas->Control())).setChecked(false); });
        step([&] { kinds->Tools().Item(std::to_string(s.selection->SelectedControlTool())).setChecked(true); });
        step([&] { kinds->Tools().Item("miCTLToolbar").setVisible(false); });
        step([&] { kinds->Tools().Item("miSep").setVisible(false); });
      }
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
    // Differs from the window bands above in checking the menu tool only while the band is
    // visible; when it is hidden the tool is left as it is.
    step([&] {
      if (bandVisible("barPreview"))
        bars.Bands("mnuView").Tools().Item(tools::Key(tools::kPreviewWindow)).setChecked(true);
    });
  }
}

}  // namespace designer
