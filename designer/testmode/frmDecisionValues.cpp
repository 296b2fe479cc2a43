/*
 * Builds the pane's list, hidden value editor and timer in the constructor, and leaves titles and
 * docking to Form_Load. Fit spreads the columns over the width, once at the end of construction
 * and again on each resize. Unloading takes the pane out of its band again, unless the unload is
 * cancelled.
 */
#include "testmode/frmDecisionValues.h"

#include <algorithm>

#include "forms/CommandBars.h"
#include "resources/StringTable.h"

namespace designer {

namespace {
constexpr const char* kBand = "barDecisionValues";
constexpr const char* kChild = "frmDecisionValues";
}  // namespace

frmDecisionValues::frmDecisionValues(forms::CommandBars* bars) : bars_(bars) {
  setName("frmDecisionValues");
  setVisible(false);
  setClientSize(2190, 6030);
  lvwDecisions = Add<forms::ListView>("lvwDecisions");
  lvwDecisions->setView(forms::lvwReport);
  for (int i = 0; i < 3; ++i) lvwDecisions->ColumnHeaders().Add();
  aeeEdit = Add<forms::ValueEditor>("aeeEdit");
  aeeEdit->setVisible(false);
  Timer1 = Add<forms::Timer>("Timer1");
  Fit();
}

void frmDecisionValues::Form_Load() {
  const std::string caption = resources::LoadResString(25);
  setCaption(caption);
  const int32_t titles[] = {11420, 11421, 11422};
  for (int i = 0; i < 3; ++i) lvwDecisions->ColumnHeaders().Item(i + 1)->setText(resources::LoadResString(titles[i]));
  if (bars_) {
    forms::Band& band = bars_->Bands(kBand);
    band.setCaption(caption);
    // shared_from_this needs an owning shared_ptr, which does not exist yet in the constructor, so
    // docking waits for the load.
    band.Tools().Item(kChild).setCustom(std::static_pointer_cast<forms::Control>(shared_from_this()));
  }
  Form::Form_Load();
}

void frmDecisionValues::Fit() {
  lvwDecisions->Move(0, 0, ScaleWidth(), ScaleHeight());
  const int32_t n = lvwDecisions->ColumnHeaders().Count();
  // Items count from 1. A width of 2190 gives columns of 700; under 90 the max stops a negative
  // width.
  for (int32_t i = 1; i <= n; ++i)
    lvwDecisions->ColumnHeaders().Item(i)->setWidth(std::max(0.0f, ScaleWidth() / 3 - 30));
}

void frmDecisionValues::Form_Resize() {
  // The first resize comes while the controls are being made.
  if (lvwDecisions) Fit();
  Form::Form_Resize();
}

void frmDecisionValues::Form_Unload(int16_t& cancel) {
  // The base runs first because it may set cancel; a cancelled unload must leave the pane docked.
  Form::Form_Unload(cancel);
  if (!cancel && bars_) bars_->Bands(kBand).Tools().Item(kChild).setCustom(nullptr);
}

}  // namespace designer
