// The designer's main window: the MDI frame with the command bars "abQTD"
// (menus, toolbars, status bar, docked panes), the progress bar the status
// bar hosts, and the helper controls other parts of the designer borrow. Its
// timer refreshes four Project-menu tools and the canvas's popup flag and
// keeps the control wizard in front; its message hook brings a running
// wizard forward whenever the window is activated, shown or hidden.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "forms/CommandBars.h"
#include "forms/Image.h"
#include "forms/ImageList.h"
#include "forms/Label.h"
#include "forms/MDIForm.h"
#include "forms/MessageHook.h"
#include "forms/ProgressBar.h"
#include "forms/Timer.h"
#include "model/ShellServices.h"

namespace designer {

class CView;

struct BandSpec;

class frmQTD : public forms::MDIForm, public IMainWindow {
 public:
  // The command bars get the designer's band catalogue, or the bands given.
  frmQTD();
  explicit frmQTD(const std::vector<BandSpec>& bands);
  ~frmQTD() override;

  std::shared_ptr<forms::CommandBars> abQTD;
  // 500 ms, enabled from the start.
  std::shared_ptr<forms::Timer> Timer1;
  // Watches this window from the start.
  std::shared_ptr<forms::MessageHook> GTMsgHook1;
  // "root", "option", "action" and "help" for the options-and-actions trees.
  std::shared_ptr<forms::ImageList> imgOptAct;
  std::shared_ptr<forms::ProgressBar> ccrpProgressBar1;
  // Hidden labels that measure a text's width and a wrapped text's height.
  std::shared_ptr<forms::Label> lblTextSize;
  std::shared_ptr<forms::Label> lblTextHeight_;
  // Pictures are printed through it.
  std::shared_ptr<forms::Image> Image1;

  // The designer's exit procedure, run by a close request: False when the
  // user cancelled the save question. Without one the close goes on.
  std::function<bool()> ExitProgram;

  // Switches the message hook off, then stops it watching any window.
  void ClearGTMsgHook();
  // Switches the hook on while it watches a window, off otherwise.
  void ResetGTMsgHook();

  // The view root that bound this window (CView does), or nullptr.
  CView* View() const { return view_; }
  void setView(CView* view) { view_ = view; }

  // IMainWindow
  forms::Form& Window() override { return *this; }
  forms::Label& lblTextHeight() override { return *lblTextHeight_; }

  // One tick of Timer1 (its event runs this).
  void Timer1_Timer();

 protected:
  void Form_Load() override;
  void Form_Resize() override;
  void Form_QueryUnload(int16_t& cancel, int16_t unloadMode) override;
  void Form_Unload(int16_t& cancel) override;

 private:
  void GTMsgHook1_Message(int32_t message);
  // The view root; 91 while none is bound.
  CView& BoundView() const;
  CView* view_ = nullptr;
  // While the exit procedure runs: the close requests it makes itself go on.
  bool exiting_ = false;
};

}  // namespace designer
