// The docked pane "Control Values Window": the decision-values list of a
// test run, the in-place value editor and the one-shot timer. The test
// controller fills the list and handles the events; the pane titles the
// columns, docks itself into the band "barDecisionValues" and keeps the list
// fitted to its size.
#pragma once

#include <memory>

#include "forms/Form.h"
#include "forms/ListView.h"
#include "forms/Timer.h"
#include "forms/ValueEditor.h"

namespace forms {
class CommandBars;
}

namespace designer {

class frmDecisionValues : public forms::Form {
 public:
  // Without command bars the pane docks nowhere (a window of its own).
  explicit frmDecisionValues(forms::CommandBars* bars);
  std::shared_ptr<forms::ListView> lvwDecisions;
  std::shared_ptr<forms::ValueEditor> aeeEdit;
  std::shared_ptr<forms::Timer> Timer1;

 protected:
  void Form_Load() override;
  // The list covers the pane; each column is width / 3 - 30 twips.
  void Form_Resize() override;
  void Form_Unload(int16_t& cancel) override;

 private:
  void Fit();
  forms::CommandBars* bars_;
};

}  // namespace designer
