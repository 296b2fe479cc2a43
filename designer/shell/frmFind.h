// The Find pane: the find and replace texts, the direction and the area of
// the search, Whole Word Only and Match Case, and the four buttons. It docks
// in the band "barFind" from its load to its unload; the edit commands own
// it and handle its buttons.
#pragma once

#include <memory>

#include "forms/CheckBox.h"
#include "forms/ComboBox.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/TextBox.h"
#include "forms/Timer.h"

namespace forms {
class CommandBars;
}

namespace designer {

class frmFind : public forms::Form {
 public:
  explicit frmFind(forms::CommandBars& bars);

  // 50 ms after the load and after each Find: activates the shown pane,
  // selects the find text and puts the focus there; then stops.
  void Timer1_Timer();

  std::shared_ptr<forms::Label> lblFind, lblReplace, lblDirection, lblArea;
  std::shared_ptr<forms::TextBox> txtFind, txtReplace;
  std::shared_ptr<forms::ComboBox> cboSearch, cboArea;
  std::shared_ptr<forms::CheckBox> chkWhole, chkMatchCase;
  std::shared_ptr<forms::CommandButton> cmdFindNext, cmdCancel, cmdReplace, cmdReplaceAll;
  std::shared_ptr<forms::Timer> Timer1;

 protected:
  void Form_Load() override;
  void Form_Unload(int16_t& cancel) override;

 private:
  forms::CommandBars& bars_;
};

}  // namespace designer
