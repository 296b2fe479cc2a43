// The Expression Builder: buttons that write operators, functions and pi,
// and panels that write references to a control's value, to one of its
// options and to a Solution Set Selector's cell, into one text box; OK
// checks the references first. The caller shows it modally and reads
// Expression: the text after OK, "" after Cancel or the close box. OK only
// hides it, so a caller that keeps it meets the same text again; Cancel and
// the close box unload it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "decisiondialogs/DecisionDialogServices.h"
#include "forms/CheckBox.h"
#include "forms/ComboBox.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Frame.h"
#include "forms/Label.h"
#include "forms/TextBox.h"

namespace forms {
class FlexGrid;
}

namespace designer {

class CvCriteriaList;

class frmExpressionBuilder : public forms::Form, public ILinkExpressionBuilder {
 public:
  frmExpressionBuilder();
  ~frmExpressionBuilder() override;

  // The text after OK; "" otherwise. Written only while accepted.
  std::string Expression() override;
  void setExpression(const std::string& text);

  // ILinkExpressionBuilder: a modal show owned by the form.
  void ShowModal(forms::Form* owner) override;

  // 1 accepted, 2 the report answered with Cancel. Shows the report of
  // missing references in a box titled "Expression Error" with OK and Cancel.
  uint8_t ValidateExpression();

  void cmdOK_Click();
  void cmdCancel_Click();

  std::shared_ptr<forms::TextBox> txtExpr;
  std::shared_ptr<forms::CommandButton> cmdOpenParen, cmdCloseParen, cmdEqual, cmdLessThan, cmdGreaterThan, cmdPlus,
      cmdMinus, cmdMultiply, cmdDivide, cmdPower, cmdAnd, cmdOr;
  std::shared_ptr<forms::CommandButton> cmdLn, cmdLog, cmdAbs, cmdInt, cmdPI, cmdSin, cmdCos, cmdTan, cmdCeiling,
      cmdFloor, cmdFrac, cmdSqrt;
  std::shared_ptr<forms::CheckBox> chkInverse;
  std::shared_ptr<forms::CommandButton> cmdClear, cmdAddDecision, cmdAddOption, cmdAddCL;
  std::shared_ptr<forms::Frame> sspDecisionRef, sspOptionRef, sspCLRef;
  std::shared_ptr<forms::Label> lblDecision, lblOptionRef1, lblOptionRef2, lblCL, lblCLCol, lblCLRow;
  std::shared_ptr<forms::ComboBox> cboDecision, cboOptionRefDecision, cboOptionRef, cboCL, cboCLCol, cboCLRow;
  std::shared_ptr<forms::CommandButton> cmdDecisionAccept, cmdOptionAccept, cmdCLAccept;
  std::shared_ptr<forms::CommandButton> cmdShow, cmdHide, cmdValidate, cmdOK, cmdCancel;

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_QueryUnload(int16_t& cancel, int16_t unloadMode) override;

 private:
  void InsertText(const std::string& text);
  void InsertFunction(const std::string& text);
  void HidePanels();
  void ShowPanel(forms::Frame& panel, const forms::CommandButton& below);
  void chkInverse_Click();
  void FillOptions();
  void FillCL();
  // The grid of the selector the project tree lists under that name (any
  // case): the open editor's, else one loaded from the stored stream.
  // nullptr for a name the tree does not list; nothing is created.
  forms::FlexGrid* SelectorGrid(const std::string& name);
  std::string SelectorReportLine(const std::string& field);

  uint8_t outcome_ = 0;
  std::vector<std::string> selectors_;
  // Selectors loaded from the document for the lists and the check, by name.
  std::vector<std::shared_ptr<CvCriteriaList>> loaded_;
  bool filling_ = false;
};

}  // namespace designer
