// The properties window: a tab strip over the property list with its value
// editor, the page-header editor and the options-and-actions tree with its
// buttons. It docks itself as the tool "frmProperties" of the band
// "barProperties" when it loads and lays its controls out at every resize.
#pragma once

#include <memory>

#include "forms/AeEntryBox.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/ListView.h"
#include "forms/MessageHook.h"
#include "forms/RichTextBox.h"
#include "forms/TabStrip.h"
#include "forms/TextBox.h"
#include "forms/Timer.h"
#include "forms/TreeView.h"

namespace forms {
class CommandBars;
}

namespace designer {

class frmProperties : public forms::Form {
 public:
  // The bars are those of the main window; nullptr leaves the window undocked.
  explicit frmProperties(forms::CommandBars* bars);

  std::shared_ptr<forms::TabStrip> TabStrip1;
  std::shared_ptr<forms::ListView> lvwProp;
  std::shared_ptr<forms::AeEntryBox> aeeEdit;
  std::shared_ptr<forms::TextBox> txtSpace;
  std::shared_ptr<forms::RichTextBox> rtbHeading;
  std::shared_ptr<forms::TreeView> tvwOptions;
  std::shared_ptr<forms::CommandButton> cmdApply, cmdAdd, cmdRemove;
  std::shared_ptr<forms::MessageHook> GTMsgHook1;
  // The view's 1 ms timer, created stopped.
  std::shared_ptr<forms::Timer> tmrTick;

  // True when the last layout found a selected row and rows that do not
  // fit: the list then has the full content height and a scroll bar.
  bool PropListScrollBar() const { return mblnPropListScrollBar; }
  // Runs the layout at once.
  void Resize() { Form_Resize(); }

 protected:
  void Form_Load() override;
  void Form_Resize() override;
  void Form_Unload(int16_t& cancel) override;

 private:
  forms::CommandBars* bars_;
  bool mblnResizing = false;
  bool mblnPropListScrollBar = false;
};

}  // namespace designer
