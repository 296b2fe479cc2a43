// The log pane: a read-only text box that fills the pane of the band
// "barLog", which hosts the window from its load to its unload.
#pragma once

#include <memory>

#include "forms/Form.h"
#include "forms/ComboBox.h"
#include "forms/ListBox.h"
#include "forms/TextBox.h"

namespace forms {
class CommandBars;
}

namespace designer {

class frmLog : public forms::Form {
 public:
  explicit frmLog(forms::CommandBars& bars);
  std::shared_ptr<forms::TextBox> txtLog;

 protected:
  void Form_Load() override;
  void Form_Resize() override;
  void Form_Unload(int16_t& cancel) override;

 private:
  forms::CommandBars& bars_;
};

// The pane of the band "barCLValues" that lists the items left in a chosen
// Solution Set Selector during a test run.
class frmCLValues : public forms::Form {
 public:
  explicit frmCLValues(forms::CommandBars& bars);
  std::shared_ptr<forms::ComboBox> cboCL;
  std::shared_ptr<forms::ListBox> lstCLItems;

 protected:
  void Form_Load() override;
  void Form_Resize() override;
  void Form_Unload(int16_t& cancel) override;

 private:
  forms::CommandBars& bars_;
};

}  // namespace designer
