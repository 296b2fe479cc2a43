// The modal dialog "Enter Control Value": the number, name and input
// interface of one referenced decision and one input suited to its kind.
// Value hands back a Boolean, a Long, a Single or a text.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "automation/Variant.h"
#include "forms/ComboBox.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/TextBox.h"
#include "inputcontrols/NumBox.h"
#include "inputcontrols/RealNumBox.h"

namespace designer {

class CmDecisionItem;

class frmDecisionValue : public forms::Form {
 public:
  frmDecisionValue();

  // Forgets the decision and the options, empties every input, type 16,
  // held and starting value the empty text.
  void Clear();
  // Sets the dialog up for the decision: labels, layout, one input.
  void SetDecision(const std::shared_ptr<CmDecisionItem>& decision);
  // Keeps, in order, the texts that begin with "^" (with their "^").
  void SetOptions(const std::vector<std::string>& lines);
  const automation::Variant& Value() const { return value_; }
  void setValue(const automation::Variant& v) { value_ = v; }
  int16_t Type() const { return type_; }
  const std::vector<std::string>& Options() const { return options_; }
  bool HasDecision() const { return decision_ != nullptr; }

  std::shared_ptr<forms::Label> lblDescription, lblID, lblIntID, lblName, lblStrID, lblCtl, lblCtlType, lblValue;
  std::shared_ptr<forms::TextBox> txtString;
  std::shared_ptr<forms::ComboBox> cboOption;
  std::shared_ptr<pagewell::NumBox> NumBox1;
  std::shared_ptr<pagewell::RealNumBox> RealNumBox1;
  std::shared_ptr<forms::CommandButton> cmdOK, cmdDefault;

  // The bounds an empty Min or Max stands for, by input kind.
  static double OpenMin(int16_t code);
  static double OpenMax(int16_t code);

 protected:
  void Form_Load() override;
  void Form_Resize() override;
  void Form_Unload(int16_t& cancel) override;

 private:
  void cmdOK_Click();
  void cmdDefault_Click();
  // The input of the type.
  forms::Control& Input() const;
  std::shared_ptr<CmDecisionItem> decision_;
  int16_t type_ = 16;
  automation::Variant value_{std::string()};
  automation::Variant start_{std::string()};
  std::vector<std::string> options_;
};

}  // namespace designer
