#include "shell/frmQTD.h"

#include "forms/Form.h"
#include "model/ErrorReporter.h"
#include "model/MCommonUtil.h"
#include "model/Services.h"
#include "resources/Bitmaps.h"
#include "resources/ToolIds.h"
#include "shell/BandCatalogue.h"
#include "shell/CView.h"
#include "shell/ToolImages.h"
#include "shell/ViewServices.h"

namespace designer {

namespace {

namespace tools = resources::tools;

constexpr const char* kTimerSource = "frmQTD.Timer1_Timer";

// Enables the tools of "mnuProject" while there is something for them to act on.
void EnableProjectTools(forms::CommandBars& ab, int32_t first, int32_t second, bool enabled) {
  const forms::Tools& items = ab.Bands("mnuProject").Tools();
  items.Item(tools::Key(first)).setEnabled(enabled);
  items.Item(tools::Key(second)).setEnabled(enabled);
}

}  // namespace

frmQTD::frmQTD() : frmQTD(DesignBands()) {}

frmQTD::frmQTD(const std::vector<BandSpec>& bands) {
  abQTD = Add<forms::CommandBars>("abQTD");
  // The program's own picture, in its title bar and its windows'.
  Trap("frmQTD.Icon", [&] { setIcon(forms::DecodePicture(resources::LoadResPicture("pwqdesigner_32"))); });
  BuildCommandBars(*abQTD, bands);
  Timer1 = Add<forms::Timer>("Timer1");
  Timer1->setInterval(500);
  Timer1->TimerEvent.connect([this] { Timer1_Timer(); });
  GTMsgHook1 = Add<forms::MessageHook>("GTMsgHook1");
  GTMsgHook1->Message.connect([this](int32_t message) { GTMsgHook1_Message(message); });
  imgOptAct = Add<forms::ImageList>("imgOptAct");
  ccrpProgressBar1 = Add<forms::ProgressBar>("ccrpProgressBar1");
  ccrpProgressBar1->setWidth(1500);
  lblTextSize = Add<forms::Label>("lblTextSize");
  lblTextSize->setVisible(false);
  lblTextSize->setAutoSize(true);
  lblTextSize->setCaption("TextSize");
  lblTextHeight_ = Add<forms::Label>("lblTextHeight");
  lblTextHeight_->setVisible(false);
  lblTextHeight_->setAutoSize(true);
  lblTextHeight_->setWordWrap(true);
  lblTextHeight_->setCaption("TextHeight");
  Image1 = Add<forms::Image>("Image1");
}

frmQTD::~frmQTD() = default;

void frmQTD::Form_Load() {
  PassOver("the option and action pictures are only shown", [&] { LoadOptActImages(*imgOptAct); });
  MDIForm::Form_Load();
}

void frmQTD::Form_Resize() {
  PassOver("the status bar's layout reports its own failures", [&] {
    if (ApplicationRunning() && view_) view_->ResizeStatusBar();
  });
  MDIForm::Form_Resize();
}

void frmQTD::Form_QueryUnload(int16_t& cancel, int16_t unloadMode) {
  MDIForm::Form_QueryUnload(cancel, unloadMode);
  // The exit procedure unloads this window itself: that request goes on.
  if (cancel || exiting_ || !ExitProgram) return;
  PassOver("a timer gone with the window needs no stopping", [&] { Timer1->setEnabled(false); });
  bool closed = true;
  PassOver("the exit procedure reports its own failures", [&] {
    exiting_ = true;
    struct Done {
      bool& flag;
      ~Done() { flag = false; }
    } done{exiting_};
    closed = ExitProgram();
  });
  if (!closed) {
    cancel = 1;
    PassOver("a timer gone with the window needs no starting", [&] { Timer1->setEnabled(true); });
  } else if (!Loaded()) {
    // The exit procedure has unloaded the window already: unloading it again would end it twice.
    cancel = 1;
  }
}

void frmQTD::Form_Unload(int16_t& cancel) {
  MDIForm::Form_Unload(cancel);
  if (cancel) return;
  GTMsgHook1->Clear();
  GTMsgHook1->setHookEnabled(false);
}

void frmQTD::Timer1_Timer() {
  if (!ApplicationRunning()) return;
  Trap(kTimerSource, [&] { abQTD->RecalcLayout(); });
  Trap(kTimerSource, [&] {
    EnableProjectTools(*abQTD, tools::kEditSelector, tools::kDeleteSelector,
                       BoundView().Project().CriteriaListCount() != 0);
  });
  Trap(kTimerSource, [&] {
    EnableProjectTools(*abQTD, tools::kViewPicture, tools::kRemovePicture, BoundView().Project().PicturesCount() != 0);
  });
  Trap(kTimerSource, [&] {
    if (!abQTD->Bands("mnuDTEntityPopup").Visible()) BoundView().DecisionTree().mblnPopupMenu = false;
  });
  Trap(kTimerSource, [&] { IsBuilderRunning(true); });
}

CView& frmQTD::BoundView() const {
  if (!view_) automation::Raise(automation::errObjectNotSet);
  return *view_;
}

void frmQTD::GTMsgHook1_Message(int32_t message) {
  if (message != forms::WM_ACTIVATE && message != forms::WM_SHOWWINDOW && message != forms::WM_ACTIVATEAPP) return;
  // The first running one, in this order; a command object not made yet runs nothing.
  for (IWizardCommand* wizard : ApplicationWizards()) {
    if (wizard && wizard->Running()) {
      wizard->ShowWizard();
      return;
    }
  }
}

void frmQTD::ClearGTMsgHook() {
  GTMsgHook1->setHookEnabled(false);
  GTMsgHook1->Clear();
}

void frmQTD::ResetGTMsgHook() { GTMsgHook1->setHookEnabled(GTMsgHook1->Count() > 0); }

}  // namespace designer
