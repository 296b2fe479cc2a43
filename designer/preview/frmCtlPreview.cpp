/*
 * Builds the window that holds a page host and a status label, and docks it in its band on
 * loading. Resizing stretches the host over the client area and recentres the label; unloading
 * empties the tool again. A mouse press on any of the three surfaces, or an activation, leads to
 * BringBuilderForward.
 */
#include "preview/frmCtlPreview.h"

#include "forms/CommandBars.h"
#include "forms/Forms.h"
#include "inputcontrols/Pagewell.h"
#include "model/MCommonUtil.h"
#include "model/Services.h"
#include "resources/StringTable.h"

namespace designer {

namespace {

constexpr const char* kBand = "barCtlPreview";
constexpr const char* kTool = "frmCtlPreview";
constexpr int32_t kBandCaption = 314;
// Room the label leaves at the window's sides.
constexpr float kStatusMargin = 100;

}  // namespace

frmCtlPreview::frmCtlPreview(forms::CommandBars& bars) : bars_(bars) {
  setName("frmCtlPreview");
  pagewell::RegisterClasses();
  ControlPort1 = std::make_shared<pagewell::ControlPort>();
  ControlPort1->setName("ControlPort1");
  Adopt(ControlPort1);
  ControlPort1->InitNew();
  lblStatus = Add<forms::Label>("lblStatus");
  lblStatus->setAlignment(2);
  lblStatus->setWordWrap(true);
  lblStatus->setAutoSize(true);
  lblStatus->setVisible(false);
  // Host, label and form are connected separately, so a press counts wherever it lands.
  ControlPort1->MouseDown.connect([this](int16_t, int16_t, float, float) { BringBuilderForward(); });
  lblStatus->MouseDown.connect([this](int16_t, int16_t, float, float) { BringBuilderForward(); });
  MouseDown.connect([this](int16_t, int16_t, float, float) { BringBuilderForward(); });
}

void frmCtlPreview::CenterStatus() {
  lblStatus->setLeft(ScaleWidth() / 2 - lblStatus->Width() / 2);
  lblStatus->setTop(ScaleHeight() / 2 - lblStatus->Height() / 2);
}

void frmCtlPreview::Form_Load() {
  const std::string caption = resources::LoadResString(kBandCaption);
  setCaption(caption);
  forms::Band& band = bars_.Bands(kBand);
  band.setCaption(caption);
  // shared_from_this needs an owning shared_ptr, so docking waits for loading and cannot move into
  // the constructor.
  band.Tools().Item(kTool).setCustom(std::static_pointer_cast<forms::Control>(shared_from_this()));
  Form::Form_Load();
}

void frmCtlPreview::Form_Resize() {
  ControlPort1->Move(0, 0, ScaleWidth(), ScaleHeight());
  // Narrow first, then centre, since centring uses the label's size. In a window 1000 wide, a
  // label of 950 is cut to 900. Below 100 the width stops at 0.
  if (lblStatus->Width() + kStatusMargin > ScaleWidth())
    lblStatus->setWidth(std::max(0.0f, ScaleWidth() - kStatusMargin));
  CenterStatus();
  Form::Form_Resize();
}

void frmCtlPreview::Form_Unload(int16_t& cancel) {
  // The base handler runs first because it may set cancel; a cancelled unload must stay docked.
  Form::Form_Unload(cancel);
  if (!cancel)
    if (forms::Band* band = bars_.FindBand(kBand)) band->Tools().Item(kTool).setCustom(nullptr);
}

void frmCtlPreview::Form_Activate() {
  BringBuilderForward();
  Form::Form_Activate();
}

void frmCtlPreview::BringBuilderForward() {
  if (IsBuilderRunning(true)) forms::DoEvents();
}

}  // namespace designer
