// The view root: the designer's main window with its command bars, the
// status text and progress bar of the status bar "sb", and the log with its
// pane in the band "barLog".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shell/ToolStateServices.h"
#include "strings/CString.h"

namespace forms {
class Band;
class CommandBars;
class Tool;
class Form;
class ProgressBar;
}  // namespace forms

namespace designer {

class frmLog;

class CView {
 public:
  // Puts the command bars, the progress bar and the log pane on the main
  // window, then shows "Ready" with no progress and lays the status bar out.
  explicit CView(forms::Form& mainWindow);
  ~CView();
  CView(const CView&) = delete;
  CView& operator=(const CView&) = delete;

  forms::CommandBars& ActiveBar() const { return *abQTD_; }
  forms::ProgressBar& ProgressBar() const { return *ccrpProgressBar1_; }
  designer::frmLog& LogPane() const { return *frmLog_; }

  // An empty text shows "Ready".
  void SetStatus(const std::string& text);
  // 0 or more shows the bar with the value (at most 100); below 0 clears
  // and hides the bar but keeps its place in the status bar.
  void SetProgress(int16_t percent);
  // Hides the bar and its place, and widens the status text.
  void HideProgressBar();
  // Lays the status bar out for the main window's width.
  void ResizeStatusBar();

  void ClearLog();
  // Adds an entry to the log; a shown pane gets a line break and the entry
  // at the end of its text.
  void AddLog(const std::string& text);
  // Shows the pane with the whole log.
  void ShowLog();
  void HideLog();

  // ---- command bars, bands and tool texts (CViewBands.cpp) ----

  // True while the view handles a choice in the Control Selector.
  bool mblnToolChanging = false;
  // What the handlers and the tool state rules read; a piece left nullptr
  // reads as absent.
  void setBandServices(const BandServices& services);
  // Makes the band the menu bar of the MDI child window; errors are reported.
  void RegisterMenu(int32_t hWnd, const std::string& band);
  // Checks the band's View-menu tool and shows the band; "barPreview" is
  // shown only while the canvas window is loaded. Errors are reported.
  void ShowToolBar(const std::string& band);
  // Hides the band and unchecks its View-menu tool; errors are reported.
  void HideToolBar(const std::string& band);
  // The main window's caption and every tool's caption, category,
  // description and icon from the resources by tool number; a missing
  // resource leaves that attribute as it was. Undo and Redo end disabled.
  void LoadResources();
  // Hands the tool of the number to the tool-click handlers as a click
  // would; 5 when no tool has the number.
  void CallToolID(int16_t id);
  // Disables every tool and remembers those that were disabled already.
  void DisableTools();
  // Enables every tool, then disables the remembered ones again.
  void EnableTools();
  // The command bars' events.
  void mAB_BandClosed(forms::Band& band);
  void mAB_BandOpening(forms::Band& band);
  void mAB_ComboSelChange(forms::Tool& tool);

  // ---- tool state rules (CViewToolStates.cpp) ----

  // Every band's tools from the state of the document and the views.
  void UpdateAllBands();
  // The tools of one band, just before it opens.
  void UpdateBand(forms::Band& band);

 private:
  // ---- command bars (CViewBands.cpp) ----
  void ConnectBands();
  void LoadResource(forms::Band& band);
  void LoadMenuDescription(forms::Band& band);
  BandServices services_;
  std::unique_ptr<std::vector<forms::Tool*>> disabledTools_;
  // The command bars' handlers hold only this token of the view's.
  std::shared_ptr<CView*> self_ = std::make_shared<CView*>(this);

 private:
  forms::Form& frmQTD_;
  std::shared_ptr<forms::CommandBars> abQTD_;
  std::shared_ptr<forms::ProgressBar> ccrpProgressBar1_;
  std::shared_ptr<designer::frmLog> frmLog_;
  lexicor::CString log_;
};

}  // namespace designer
