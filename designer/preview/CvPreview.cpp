/*
 * Fills the preview pane from the selected decision and refreshes single parts of it on request.
 * Update empties the heading and host, then sets buttons, picture, heading and controls as
 * separately trapped steps, so a failed one is reported and the rest still run. Show sets visible_
 * and Hide clears it; without it neither Update nor the partial refreshes do anything, while
 * loading_ holds back Update alone. The window reports back through two callbacks: onActivate
 * leads to Update, onClose to Close, which hides the pane and then its band.
 */
#include "preview/CvPreview.h"

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "model/ErrorReporter.h"
#include "model/MDecisionDataUtil.h"
#include "model/Services.h"
#include "preview/MPreviewUtil.h"
#include "resources/Bitmaps.h"
#include "resources/StringTable.h"

namespace designer {

namespace {

constexpr const char* kUpdate = "CvPreview.Update";
constexpr const char* kUpdatePicture = "CvPreview.UpdatePicture";
constexpr const char* kUpdateCaption = "CvPreview.UpdateCaption";
constexpr const char* kUpdateDefault = "CvPreview.UpdateDefault";
constexpr const char* kUpdateOptsAndActs = "CvPreview.UpdateOptsAndActs";
constexpr const char* kBand = "barPreview";
constexpr int32_t kFinish = 13103;
constexpr int32_t kClose = 13104;
// The built-in pictures of a Done page and of every other page.
constexpr int32_t kDonePicture = 9998;
constexpr int32_t kPagePicture = 9997;

bool IsTextPage(const CmDecisionItem& d) { return d.intControl() == ctlInfo || d.intControl() == ctlDone; }

// Raises when there is no decision manager. Update calls this inside Trap, so the absence is
// reported, the selection stays null and the pane ends up hidden.
CmDecisionManager& Decisions() {
  CmDecisionManager* decisions = ApplicationDecisions();
  if (!decisions) automation::Raise(automation::errObjectNotSet);
  return *decisions;
}

}  // namespace

CvPreview::CvPreview(IPreviewShell& shell, IPictureStore& pictures) : shell_(shell), pictures_(pictures) {
  frmPreview_ = std::make_shared<frmPreview>(shell.Bars());
  // Both callbacks capture this and are set before Load. An activation during loading changes
  // nothing, as visible_ is still false.
  frmPreview_->onClose = [this] { Close(); };
  frmPreview_->onActivate = [this] {
    if (visible_) Update();
  };
  frmPreview_->Load();
}

// The docking tool and callers of Window() share the window, so it can outlive this object.
// Emptying the callbacks keeps a later click or activation from using a destroyed CvPreview.
CvPreview::~CvPreview() {
  frmPreview_->onClose = nullptr;
  frmPreview_->onActivate = nullptr;
}

void CvPreview::Show() {
  frmPreview& f = *frmPreview_;
  Trap(kUpdate, [&] { f.Dock(); });
  // Set even when docking failed, and before Update, which returns at once while the flag is
  // false.
  visible_ = true;
  f.imgMain->setVisible(false);
  f.Heading->setVisible(false);
  f.ControlPort->setVisible(false);
  CmDecisionManager* decisions = ApplicationDecisions();
  if (decisions && decisions->Selected()) Update();
}

void CvPreview::Hide() {
  // Cleared before undocking, so an activation arriving meanwhile cannot rebuild the page.
  visible_ = false;
  PassOver("a pane never docked needs no undocking", [&] { frmPreview_->Undock(); });
}

void CvPreview::Update() {
  if (loading_ || !visible_) return;
  frmPreview& f = *frmPreview_;
  std::shared_ptr<CmDecisionItem> selected;
  Trap(kUpdate, [&] { selected = Decisions().Selected(); });
  // Old content goes before the selection is tested, so an empty selection leaves no earlier
  // heading text or controls behind.
  Trap(kUpdate, [&] { f.Heading->Clear(); });
  Trap(kUpdate, [&] { f.ControlPort->NewCanvas(); });
  if (!selected) {
    HideAll();
    return;
  }
  Trap(kUpdate, [&] { UpdateButtons(selected.get()); });
  // Needs no Trap here: UpdatePicture reports its own failures under its own name.
  UpdatePicture(selected.get());
  Trap(kUpdate, [&] { UpdateHeading(selected.get()); });
  if (IsTextPage(*selected)) {
    f.ControlPort->setVisible(false);
  } else {
    Trap(kUpdate, [&] { MPreviewUtil::AddPreviewControl(selected.get(), *f.ControlPort); });
    for (const auto& entry : *selected->Group())
      Trap(kUpdate, [&] {
        // The entry is passed as text, so the lookup goes by name. The Trap sits inside the loop,
        // so one unknown name costs only its own control.
        std::shared_ptr<CmDecisionItem> shown = Decisions().Item(automation::Variant(automation::CStr(entry.item)));
        MPreviewUtil::AddPreviewControl(shown.get(), *f.ControlPort);
      });
    f.ControlPort->setVisible(true);
  }
  ShowAll();
  // Runs once the controls are added and UpdateHeading has sized the host. On a text page the host
  // is empty and hidden by then.
  Trap(kUpdate, [&] { f.ControlPort->Position(); });
  Trap(kUpdate, [&] { f.ControlPort->ShowControls(); });
}

void CvPreview::UpdateHeading(CmDecisionItem* decision) {
  if (!visible_ || !decision) return;
  frmPreview& f = *frmPreview_;
  // Only this decision's header: the heading appends what it is given.
  f.Heading->Clear();
  const std::string& header = decision->Heading();
  if (header.empty()) {
    f.Heading->setVisible(false);
  } else {
    f.Heading->setVisible(true);
    f.Heading->setCaption(0, header);
  }
  if (IsTextPage(*decision)) {
    f.Heading->Move(2880, 240, 4935, 3952);
    f.Heading->setVisible(true);
    f.ControlPort->setVisible(false);
    return;
  }
  // With a header, the heading ends at 240 + 1215 = 1455 and the host starts below it at 1560.
  // Without one, the host moves up to 240 and grows to 4095, ending at 4335, still above the
  // window's lines at 4455.
  f.Heading->Move(2880, 240, 4935, 1215);
  if (f.Heading->Visible()) f.ControlPort->Move(2880, 1560, 4935, 2615);
  else f.ControlPort->Move(2880, 240, 4935, 4095);
}

void CvPreview::UpdatePicture(CmDecisionItem* decision) {
  if (!visible_ || !decision) return;
  Trap(kUpdatePicture, [&] {
    std::shared_ptr<forms::Picture> picture;
    if (!decision->Picture().empty()) {
      // A name the store lacks shows an empty picture, without a report.
      if (auto stored = pictures_.Load(decision->Picture())) picture = PixelsOf(*stored);
    } else {
      const int32_t id = decision->intControl() == ctlDone ? kDonePicture : kPagePicture;
      picture = forms::DecodePicture(resources::LoadResPicture(id));
    }
    frmPreview_->imgMain->setPicture(picture);
  });
}

void CvPreview::UpdateButtons(CmDecisionItem* decision) {
  if (!visible_ || !decision) return;
  frmPreview& f = *frmPreview_;
  // Either kind of help id is enough: a non-empty pwqHelpID, or an rvqHelpID of 1 or more.
  f.cmdHelp->setEnabled(!decision->pwqHelpID().empty() || decision->rvqHelpID() >= 1);
  f.cmdFinish->setCaption(resources::LoadResString(decision->intControl() == ctlDone ? kClose : kFinish));
}

template <class F>
void CvPreview::WithControl(CmDecisionItem* decision, forms::UserControl* control, F&& f) {
  // Holds a looked-up control alive while f works on the plain reference. Errors from the lookup
  // or from f pass to the caller's Trap.
  std::shared_ptr<forms::UserControl> found;
  if (!control) {
    found = ControlOfDecision(*frmPreview_->ControlPort, decision->intID());
    if (!found) return;
    control = found.get();
  }
  f(*control);
}

void CvPreview::UpdateCaption(CmDecisionItem* decision, forms::UserControl* control) {
  if (!visible_ || !decision) return;
  // MPreviewUtil::UpdateCaption reports its own failures; this outer Trap covers the lookup of the
  // control.
  Trap(kUpdateCaption, [&] {
    WithControl(decision, control, [&](forms::UserControl& c) { MPreviewUtil::UpdateCaption(decision, c); });
  });
}

void CvPreview::UpdateDefault(CmDecisionItem* decision, forms::UserControl* control) {
  if (!visible_ || !decision) return;
  Trap(kUpdateDefault, [&] {
    WithControl(decision, control, [&](forms::UserControl& c) { MPreviewUtil::UpdateDefault(decision, c); });
  });
}

void CvPreview::UpdateOptsAndActs(CmDecisionItem* decision, forms::UserControl* control) {
  if (!visible_ || !decision) return;
  Trap(kUpdateOptsAndActs, [&] {
    WithControl(decision, control, [&](forms::UserControl& c) { MPreviewUtil::UpdateOptsAndActs(decision, c); });
  });
}

void CvPreview::ShowAll() {
  frmPreview& f = *frmPreview_;
  f.imgMain->setVisible(true);
  for (auto* b : {&f.cmdHelp, &f.cmdCancel, &f.cmdBack, &f.cmdNext, &f.cmdFinish}) (*b)->setVisible(true);
  for (auto& line : f.Line1) line->setVisible(true);
  f.Refresh();
}

void CvPreview::HideAll() {
  frmPreview& f = *frmPreview_;
  f.imgMain->setVisible(false);
  f.Heading->setVisible(false);
  f.ControlPort->setVisible(false);
  for (auto* b : {&f.cmdHelp, &f.cmdCancel, &f.cmdBack, &f.cmdNext, &f.cmdFinish}) (*b)->setVisible(false);
  for (auto& line : f.Line1) line->setVisible(false);
}

void CvPreview::Close() {
  Hide();
  shell_.HideToolBar(kBand);
}

}  // namespace designer
