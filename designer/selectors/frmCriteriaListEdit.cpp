/*
 * Lays out the editor window of a selector and ties its load and activation to the main window.
 * Loading registers the menu and switches the tool bars; activation switches them again and then
 * makes the selector named by the caption the active one. The shell and the manager are taken from
 * SelectorParts at each event, and either may be null, in which case its steps are skipped.
 */
#include "selectors/frmCriteriaListEdit.h"

#include <algorithm>

#include "model/ErrorReporter.h"
#include "resources/StringTable.h"
#include "resources/ToolIds.h"
#include "selectors/CvCriteriaList.h"
#include "selectors/CvCriteriaListManager.h"
#include "selectors/SelectorHost.h"

namespace designer {

namespace {

namespace tools = resources::tools;

// The bytes run blue, green, red from the high end: FF is blue 255, 80 and 80 are green and red
// 128.
constexpr forms::OleColor kEditBack = 0xFF8080;  // RGB (128, 128, 255)
}  // namespace

frmCriteriaListEdit::frmCriteriaListEdit() {
  setName("frmCriteriaListEdit");
  SSTitle_ = Add<forms::Label>("SSTitle");
  grdKill_ = Add<forms::FlexGrid>("grdKill");
  txtEdit_ = Add<forms::TextBox>("txtEdit");
  SSTitle_->setBorderStyle(1);
  txtEdit_->setVisible(false);
  txtEdit_->setFontName("Arial");
  txtEdit_->setFontSize(9);
  txtEdit_->setBackColor(kEditBack);
  txtEdit_->setBorderStyle(0);
  // Tab is the editor's own key (the handlers move the current cell).
  txtEdit_->setTabStop(false);
  grdKill_->setTabStop(false);
  // Assigning Text empties every selected cell (the clearing of a block).
  grdKill_->setFillStyle(forms::FlexGrid::flexFillRepeat);
  // Column 0 is the first property, not a header.
  grdKill_->setFixedCols(0);
  // Names longer than a column are read by widening it.
  grdKill_->setAllowUserResizing(forms::FlexGrid::flexResizeColumns);
  setClientSize(7200, 4800);
  SSTitle_->Move(kTitleMargin, kTitleMargin, 7200 - 2 * kTitleMargin, kTitleHeight);
  // Lays out the grid at once, without waiting for a resize event.
  Form_Resize();
}

void frmCriteriaListEdit::Form_Load() {
  const std::string source = "frmCriteriaList.Form_Load";
  // Each step has a Trap of its own, so a failure in one does not keep the next from running.
  Trap(source, [&] { setCaption(resources::LoadResString(4)); });
  ISelectorShell* shell = SelectorParts().shell;
  Trap(source, [&] {
    if (shell) shell->RegisterMenu("mnuCriteriaListMain", hWnd());
  });
  setTag("2");
  Trap(source, [&] {
    if (shell) shell->HideToolBar("barDecisionTree");
  });
  Trap(source, [&] {
    if (shell) shell->ShowToolBar("barCriteriaList");
  });
  Form::Form_Load();
}

void frmCriteriaListEdit::Form_Activate() {
  const std::string source = "frmCriteriaList.Form_Activate";
  ISelectorShell* shell = SelectorParts().shell;
  CvCriteriaListManager* manager = SelectorParts().manager;
  if (shell) {
    Trap(source, [&] { shell->HideToolBar("barDecisionTree"); });
    Trap(source, [&] { shell->ShowToolBar("barCriteriaList"); });
    // The caption is the key for the tree node and for the manager's list. Form_Load gives it a
    // resource text, so it must hold the selector's name by the time the window activates.
    Trap(source, [&] { shell->SetActiveNode(Caption()); });
  }
  // Comes before the tools below, because the paste tool asks the manager for the active list.
  if (manager) Trap(source, [&] { manager->SetActiveList(Caption()); });
  if (shell)
    for (const char* band : {"barStandard", "mnuEdit"}) {
      Trap(source, [&] { shell->setToolEnabled(band, tools::kCut, true); });
      Trap(source, [&] { shell->setToolEnabled(band, tools::kCopy, true); });
      // Paste depends on what the active selector can take; with no active selector the tool keeps
      // its state.
      Trap(source, [&] {
        if (CvCriteriaList* active = manager ? manager->ActiveList() : nullptr)
          shell->setToolEnabled(band, tools::kPaste, active->CanPaste());
      });
    }
  Form::Form_Activate();
}

void frmCriteriaListEdit::Form_Resize() {
  Trap("frmCriteriaList.Form_Resize", [&] {
    const float width = ScaleWidth(), height = ScaleHeight();
    // The title's margin counts above and below it: 2 * 60 + 300 = 420. A client area of 7200 by
    // 4800 leaves the grid 7200 by 4380.
    const float top = 2 * SSTitle_->Top() + SSTitle_->Height();
    // A window smaller than the title area gives empty sizes, never negative ones.
    grdKill_->Move(0, top, std::max(0.0f, width), std::max(0.0f, height - top));
    SSTitle_->setWidth(std::max(0.0f, width - 2 * SSTitle_->Left()));
  });
  Form::Form_Resize();
}

}  // namespace designer
