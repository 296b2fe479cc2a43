// The command dispatcher: every tool click of the command bars, and every
// tool fired from code, reaches CView::mAB_ToolClick, which runs the handler
// that the tool's area registered for it (ToolHandlers) under the
// dispatcher's guards and error policy.
#include <string>

#include "automation/Error.h"
#include "forms/CommandBars.h"
#include "forms/Forms.h"
#include "model/MCommonUtil.h"
#include "model/Services.h"
#include "resources/ToolIds.h"
#include "shell/CView.h"
#include "shell/frmQTD.h"

namespace designer {

namespace {

// Holds the main window disabled from the outermost command's start to its
// end; a command fired from inside another one leaves it disabled.
class DisabledWindow {
 public:
  DisabledWindow(CView& view, int& depth) : view_(view), depth_(depth) {
    if (depth_++ == 0) ToolStep([&] { view_.MainWindow().setEnabled(false); });
  }
  ~DisabledWindow() {
    // The designer may have ended in the command: the window is left alone.
    if (--depth_ == 0 && ApplicationRunning()) ToolStep([&] { view_.MainWindow().setEnabled(true); });
  }
  DisabledWindow(const DisabledWindow&) = delete;
  DisabledWindow& operator=(const DisabledWindow&) = delete;

 private:
  CView& view_;
  int& depth_;
};

}  // namespace

void CView::setDispatchServices(const DispatchServices& services) {
  dispatch_ = services;
  ForgetNotWired();
}

forms::Tool& CView::BandTool(const std::string& band, int32_t tool) const {
  return mAB->Bands(band).Tools().Item(std::to_string(tool));
}

void CView::mAB_ToolClick(forms::Tool& tool) {
  // The view, its window and the tool live until the command ends, even
  // when the command ends the designer.
  std::shared_ptr<automation::Dispatch> keep;
  try {
    keep = shared_from_this();
  } catch (const std::bad_weak_ptr&) {}
  bool refused = false;
  ToolStep([&] { refused = dispatch_.document && dispatch_.document->Busy(); });
  if (refused) return;
  ToolStep([&] { refused = IsBuilderRunning(true); });
  if (refused) return;
  // While a design opens, what a person fires would act on half a design:
  // it is refused, and File › Close stops the open, which closes the design.
  // The tools the open fires itself run.
  if (firedFromCode_ == 0) {
    ToolStep([&] { refused = dispatch_.document && dispatch_.document->Opening(); });
    if (refused) {
      if (tool.ToolID() == resources::tools::kFileClose) ToolStep([&] { dispatch_.document->CancelOpen(); });
      return;
    }
  }

  DisabledWindow disabled(*this, dispatchDepth_);
  int32_t n = 0;
  ToolStep([&] { n = tool.ToolID(); });
  // The handler for the active window where the tool has one for a window
  // of its own; a tool with none for the active window does nothing.
  int32_t window = 0;
  if (handlers_.ByWindow(n)) ToolStep([&] { window = ActiveFormTag(); });
  const ToolHandlers::Handler* found = handlers_.Find(n, window);
  if (!found) return;
  // Its own copy: a command may wire the tools anew while it runs.
  const ToolHandlers::Handler handler = *found;
  ToolStep([&] { handler(tool); });
}

}  // namespace designer
