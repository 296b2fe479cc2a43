// The Add Link dialog: when the link's destination is to be the next
// control, always or under conditions (an option of the source chosen, an
// expression TRUE, or both). It only collects the answers; the canvas
// writes the GO action. Every change of a choice lays it out anew, showing
// only the controls that choice needs.
#pragma once

#include <memory>
#include <string>

#include "forms/AeEntryBox.h"
#include "forms/CheckBox.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Frame.h"
#include "forms/Label.h"
#include "forms/ListBox.h"
#include "forms/OptionButton.h"

namespace designer {

class CmDecisionItem;
class ICanvasDialogs;

class frmAddLink : public forms::Form {
 public:
  // The builders come from dialogs; without one its button stays disabled.
  explicit frmAddLink(ICanvasDialogs* dialogs);

  // Keeps the source and fills the option list from its "^" lines.
  void LoadSourceDecision(const std::shared_ptr<CmDecisionItem>& decision);
  // The list's text while chkLinkOption is ticked, else "".
  std::string LinkOption() const;
  // The entry box's text while chkLinkExpression is ticked, else "".
  std::string LinkExpr() const;
  // True from the load and after Cancel or the close box; False after OK.
  bool Cancelled() const { return cancelled_; }
  // Lays the dialog out for the current choices; the frame and the form
  // only grow, to the widest caption.
  void Update();
  // Empties the expression and the list's selection; the choices stay.
  void Clear();

  void cmdOptionBuilder_Click();
  void aeeLinkExpr_ButtonClick();
  void cmdOK_Click();
  void cmdCancel_Click();

  std::shared_ptr<forms::Label> lblInfo;
  std::shared_ptr<forms::Frame> Frame1;
  std::shared_ptr<forms::OptionButton> optLinkAlways, optLinkOnlyWhen;
  std::shared_ptr<forms::CheckBox> chkLinkOption, chkLinkExpression;
  std::shared_ptr<forms::ListBox> lstLinkOptions;
  std::shared_ptr<forms::CommandButton> cmdOptionBuilder, cmdOK, cmdCancel;
  std::shared_ptr<forms::AeEntryBox> aeeLinkExpr;

 protected:
  void Form_Load() override;
  void Form_Unload(int16_t& cancel) override;

 private:
  void FillOptionList();
  void Relayout();

  ICanvasDialogs* dialogs_;
  std::shared_ptr<CmDecisionItem> source_;
  bool cancelled_ = true;
  int32_t frameTop_ = 0;
};

}  // namespace designer
