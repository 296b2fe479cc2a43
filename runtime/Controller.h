// The page flow of a running wizard: opens the compiled file and finds its
// decision table, refuses to step before the wizard started, and shows a
// decision's new value on the page.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "automation/Dispatch.h"
#include "automation/Variant.h"
#include "ledgro/CLedgro.h"
#include "runtime/HelpC.h"
#include "runtime/RulesInterpreterC.h"
#include "runtime/WizardDocument.h"

namespace runvale {

class Application;

class Controller : public automation::Dispatch {
 public:
  static constexpr int32_t kNotRunvaleFile = int32_t(0x80040201);

  explicit Controller(std::weak_ptr<Application> application);
  ~Controller() override;

  // Opens the wizard file read-only, finds "BEGIN" in its rules stream and
  // extracts its help file; an empty rules stream ends the wizard.
  void Init();
  // Error 17 before StartWizard succeeded.
  bool NextPage(bool blnButtonClicked = false);
  // Shows value in the control of the page that holds decision intIdentifier.
  void ChangeControlValue(int16_t intIdentifier, const automation::Variant& value);

  const std::shared_ptr<RulesInterpreterC>& RulesInterpreter() const { return rulesInterpreter_; }
  void setRulesInterpreter(std::shared_ptr<RulesInterpreterC> v) { rulesInterpreter_ = std::move(v); }
  int16_t StartDecision() const { return startDecision_; }
  const std::shared_ptr<ledgro::CLedgro>& Document() const { return document_; }
  // The open document's streams; nullptr before Init opened it.
  IWizardDocument* WizardStreams() { return opened_ ? &streams_ : nullptr; }
  const std::string& PictureName() const { return pictureName_; }
  void setPictureName(std::string v) { pictureName_ = std::move(v); }
  const std::string& HeadingText() const { return headingText_; }
  void setHeadingText(std::string v) { headingText_ = std::move(v); }
  const std::shared_ptr<HelpC>& Help() const { return help_; }
  void setHelp(std::shared_ptr<HelpC> v) { help_ = std::move(v); }
  int32_t BeginLine() const { return beginLine_; }

  const automation::MemberTable& Members() const override;
  std::string ClassName() const override { return "Controller"; }

 private:
  std::shared_ptr<Application> App() const;

  std::weak_ptr<Application> application_;
  std::shared_ptr<ledgro::CLedgro> document_;
  WizardDocument streams_;
  bool opened_ = false;
  std::shared_ptr<RulesInterpreterC> rulesInterpreter_;
  std::shared_ptr<HelpC> help_;
  int32_t beginLine_ = 0;
  std::string pictureName_;
  std::string headingText_;
  int16_t startDecision_ = 0;
  bool windowShown_ = false;
};

}  // namespace runvale
