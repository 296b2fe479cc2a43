// The view root: the designer's main window with its command bars, the
// status text and progress bar of the status bar "sb", and the log with its
// pane in the band "barLog".
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "strings/CString.h"

namespace forms {
class CommandBars;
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

  void ShowToolBar(const std::string& band);
  void HideToolBar(const std::string& band);

 private:
  forms::Form& frmQTD_;
  std::shared_ptr<forms::CommandBars> abQTD_;
  std::shared_ptr<forms::ProgressBar> ccrpProgressBar1_;
  std::shared_ptr<designer::frmLog> frmLog_;
  lexicor::CString log_;
};

}  // namespace designer
