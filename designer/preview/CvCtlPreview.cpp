/*
 * Shows a preview of the selected decision and its group on a form that sits in a toolbar band.
 * Update clears the canvas, adds a control for the selection and for each named group member, and
 * then shows either the placed controls or a status text saying why there are none. The other
 * update methods change one control that is already on the canvas, found by the decision's number
 * if the caller does not pass it. The control port and the status label share the form, and
 * showing one hides the other.
 */
#include "preview/CvCtlPreview.h"

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/CommandBars.h"
#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "model/ErrorReporter.h"
#include "model/MDecisionDataUtil.h"
#include "model/Services.h"
#include "preview/MPreviewUtil.h"
#include "resources/StringTable.h"

namespace designer {

namespace {

constexpr const char* kUpdate = "CvCtlPreview.Update";
constexpr const char* kUpdateOptsAndActs = "CvCtlPreview.UpdateOptsAndActs";
constexpr const char* kUpdateDefault = "CvCtlPreview.UpdateDefault";
constexpr const char* kBand = "barCtlPreview";
constexpr int32_t kBandCaption = 314;
constexpr int32_t kNothingSelected = 13240;
constexpr int32_t kNoVisibleControls = 13241;
constexpr int32_t kNoItems = 13242;
constexpr int32_t kInfoOrDone = 13243;
constexpr float kStatusMargin = 100;

// For callers that cannot go on without a manager: a missing one raises an error here, whereas
// Update treats it as nothing selected.
CmDecisionManager& Decisions() {
  CmDecisionManager* decisions = ApplicationDecisions();
  if (!decisions) automation::Raise(automation::errObjectNotSet);
  return *decisions;
}

}  // namespace

CvCtlPreview::CvCtlPreview(IPreviewShell& shell) : shell_(shell) {
  frmCtlPreview_ = std::make_shared<frmCtlPreview>(shell.Bars());
  frmCtlPreview_->Load();
  ControlPort1_ = frmCtlPreview_->ControlPort1;
  lblStatus_ = frmCtlPreview_->lblStatus;
  PassOver("a caption the resources lack keeps the designed one",
           [&] { shell_.Bars().Bands(kBand).setCaption(resources::LoadResString(kBandCaption)); });
}

CvCtlPreview::~CvCtlPreview() {
  if (ControlPort1_) PassOver("a page never shown has nothing to clear", [&] { ControlPort1_->NewCanvas(); });
}

void CvCtlPreview::Update() {
  // Cleared before the early returns below, so controls of the previous selection do not stay
  // behind a status text.
  Trap(kUpdate, [&] { ControlPort1_->NewCanvas(); });
  std::shared_ptr<CmDecisionItem> selected;
  Trap(kUpdate, [&] {
    if (CmDecisionManager* decisions = ApplicationDecisions()) selected = decisions->Selected();
  });
  if (!selected) {
    Trap(kUpdate, [&] { ShowStatus(resources::LoadResString(kNothingSelected)); });
    return;
  }
  if (selected->intControl() == ctlInfo || selected->intControl() == ctlDone) {
    Trap(kUpdate, [&] { ShowStatus(resources::LoadResString(kInfoOrDone)); });
    return;
  }
  // The selection is added ahead of its group, so its control comes first on the canvas.
  Trap(kUpdate, [&] { MPreviewUtil::AddPreviewControl(selected.get(), *ControlPort1_); });
  int32_t displayed = 0;
  for (const auto& entry : *selected->Group()) {
    const std::string name = automation::CStr(entry.item);
    if (name.empty()) continue;
    // Counts named group members, not the selection itself, and does so before the control is
    // made, so a member whose control fails is counted too.
    ++displayed;
    Trap(kUpdate, [&] {
      std::shared_ptr<CmDecisionItem> item = Decisions().Item(automation::Variant(name));
      MPreviewUtil::AddPreviewControl(item.get(), *ControlPort1_);
    });
  }
  // Stays false unless Position reports success, and then the status text is shown instead of the
  // port.
  bool placed = false;
  Trap(kUpdate, [&] { placed = ControlPort1_->Position(); });
  if (placed) {
    Trap(kUpdate, [&] {
      lblStatus_->setVisible(false);
      ControlPort1_->setVisible(true);
      ControlPort1_->ZOrder(0);
      ControlPort1_->ShowControls();
    });
  } else {
    // Two or more named members mean there were items but none could be shown. With none or one,
    // the text is the one for no items: a group of "", "A" and "B" counts 2, a group of "A" alone
    // counts 1.
    Trap(kUpdate, [&] { ShowStatus(resources::LoadResString(displayed > 1 ? kNoVisibleControls : kNoItems)); });
  }
}

template <class F>
void CvCtlPreview::WithControl(CmDecisionItem* decision, forms::UserControl* control, F&& f) {
  std::shared_ptr<forms::UserControl> found;
  if (!control) {
    found = ControlOfDecision(*ControlPort1_, decision->intID());
    if (!found) return;
    control = found.get();
  }
  f(*control);
}

void CvCtlPreview::UpdateCaption(CmDecisionItem* decision, forms::UserControl* control) {
  // Unlike the two methods below, a null decision is an error here, and errors go to the caller
  // because no Trap surrounds the work.
  if (!decision) automation::Raise(automation::errObjectNotSet);
  WithControl(decision, control, [&](forms::UserControl& c) { MPreviewUtil::UpdateCaption(decision, c); });
}

void CvCtlPreview::UpdateOptsAndActs(CmDecisionItem* decision, forms::UserControl* control) {
  if (!decision) return;
  Trap(kUpdateOptsAndActs, [&] {
    WithControl(decision, control, [&](forms::UserControl& c) { MPreviewUtil::UpdateOptsAndActs(decision, c); });
  });
}

void CvCtlPreview::UpdateDefault(CmDecisionItem* decision, forms::UserControl* control) {
  if (!decision) return;
  Trap(kUpdateDefault, [&] {
    WithControl(decision, control, [&](forms::UserControl& c) { MPreviewUtil::UpdateDefault(decision, c); });
  });
}

void CvCtlPreview::Show() { shell_.ShowToolBar(kBand); }

void CvCtlPreview::Hide() { shell_.HideToolBar(kBand); }

bool CvCtlPreview::Visible() const {
  // The window shows while its band is up and hosts it.
  forms::Band* band = shell_.Bars().FindBand(kBand);
  // The order matters: band may be null and is tested before it is used. Comparing the hosted form
  // with frmCtlPreview_ makes sure the visible band holds this preview's own form.
  return frmCtlPreview_->Loaded() && band && band->Visible() &&
         band->Tools().Item("frmCtlPreview").Custom() == frmCtlPreview_;
}

void CvCtlPreview::ShowStatus(const std::string& text) {
  ControlPort1_->setVisible(false);
  lblStatus_->setCaption(text);
  // A form narrower than the margin would give a negative width: 60 - 100 = -40 becomes 0.
  lblStatus_->setWidth(std::max(0.0f, frmCtlPreview_->ScaleWidth() - kStatusMargin));
  frmCtlPreview_->CenterStatus();
  lblStatus_->setVisible(true);
  lblStatus_->ZOrder(0);
}

}  // namespace designer
