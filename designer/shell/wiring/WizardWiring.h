// The wizards as the program wires them: the action wizard, the tutorial and
// the Control Wizard.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "decisiondialogs/DecisionPropertiesServices.h"
#include "wizards/CcActionBuilder.h"
#include "wizards/CcDecisionBuilder.h"
#include "wizards/CcGettingStarted.h"
#include "wizards/WizardServices.h"
#include "shell/DispatchServices.h"
#include "model/ToolHandlers.h"
#include "shell/wiring/WiringAccess.h"

namespace designer::wiring {

class DesignerParts;
class ProgramCanvas;

// The action wizard and the tutorial, each running its wizard file in a
// runtime of its own served by the test runs' watch, and their commands as
// the controller root and the main window's message hook reach them.
class WizardParts : public IDispatchWizards, public IActionBuilderHost, public IGettingStartedHost {
 public:
  explicit WizardParts(DesignerParts& parts) : parts_(parts) {}

  // A controller's command object: the controller root holds it, the
  // message hook asks it whether its wizard runs.
  template <class C>
  class Command : public ICommands, public IWizardCommand {
   public:
    explicit Command(std::shared_ptr<C> c) : c_(std::move(c)) {}
    bool Running() const override { return c_->Running(); }
    // The message hook's call: a runtime gone meanwhile is reported.
    void ShowWizard() override {
      Trap("frmQTD.GTMsgHook1_Message", [&] { c_->ShowWizard(); });
    }

   private:
    std::shared_ptr<C> c_;
  };
  std::shared_ptr<CcActionBuilder> action = std::make_shared<CcActionBuilder>(*this);
  std::shared_ptr<CcGettingStarted> tutorial = std::make_shared<CcGettingStarted>(*this);

  // ---- IDispatchWizards ----
  void StartActionWizard() override;
  // The Decision Properties dialog's button: the dialog is the caller, then
  // the wizard's window is shown.
  void StartActionWizard(IDecisionProperties&);
  // The control wizard's own parts start it.
  void StartControlWizard() override;
  void StartGettingStarted(const std::string& fileToOpen) override;

  // ---- both hosts ----
  WizardRuntimePtr CreateRuntime() override;
  std::string ProgramFolder() override;
  // Where the runtimes come from; empty: a runvale3 process each.
  WizardRuntimeFactory runtimes;

  // ---- IGettingStartedHost ----
  bool ViewExists() override;
  void DisableTools() override;
  void EnableTools() override;
  void FileNew() override;
  void FileOpen(const std::string& path) override;

  // ---- IActionBuilderHost ----
  void setCanvasDisabled(bool disabled) override;
  void RefreshCanvas() override;
  void ReloadProperties() override;
  void ClearGTMsgHook() override;
  std::vector<std::string> SelectorNames() override;
  void AddSelector(const std::string& name) override;
  std::string BuildExpression() override;

 private:
  // The main window as the form that started a run.
  class MainWindowCaller : public IActionCaller {
   public:
    std::string Name() const override { return "frmQTD"; }
    bool Visible() override { return ViewOrNone() && View().MainWindow().Visible(); }
    void SetFocus() override { View().MainWindow().SetFocus(); }
  };
  // The Decision Properties dialog, looked up at each call: it may be
  // released while the run goes on.
  class DialogCaller : public IActionCaller {
   public:
    std::string Name() const override { return kDecisionPropertiesName; }
    bool Visible() override { return Form() && Form()->Visible(); }
    void SetFocus() override {
      if (Form()) Form()->SetFocus();
    }
    std::vector<std::string> GetOptions() override {
      std::vector<std::string> out;
      const std::string joined = Dialog().GetOptions();
      for (size_t from = 0; !joined.empty();) {
        const size_t bar = joined.find('|', from);
        out.push_back(joined.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
        if (bar == std::string::npos) break;
        from = bar + 1;
      }
      return out;
    }
    int16_t InputInterface() override { return Dialog().InputType(); }
    void AddOptions(const std::vector<std::string>& options) override {
      automation::Collection c;
      for (const std::string& o : options) c.Add(automation::Variant(o));
      Dialog().AddOptions(c);
    }
    void SaveActions(const std::string& actions) override { Dialog().SaveActions(actions); }

   private:
    static IDecisionProperties& Dialog() { return Need(DecisionPropertiesIfMade()); }
    static forms::Form* Form() { return dynamic_cast<forms::Form*>(DecisionPropertiesIfMade()); }
  };
  DesignerParts& parts_;
};

// The Control Wizard as the controller root holds it.
class ControlWizardCommands : public IDecisionBuilderCommands {
 public:
  explicit ControlWizardCommands(CcDecisionBuilder& builder) : builder_(builder) {}
  IDecisionBuilder* Builder() override { return &builder_; }

 private:
  CcDecisionBuilder& builder_;
};

// The Control Wizard and what it reaches: its runtime served on the program's
// event loop, the document's compile target, the start setting, the canvas,
// the project's pictures and the main window. Tool 1401 starts it.
class ControlWizardParts : public IDecisionBuilderHost {
 public:
  explicit ControlWizardParts(DesignerParts& parts) : parts_(parts) {}
  std::shared_ptr<CcDecisionBuilder> builder = std::make_shared<CcDecisionBuilder>(*this);
  WizardRuntimeFactory runtimes;

  ControlWizardCommands commands{*builder};

  // Starts the wizard over the main window.
  void StartControlWizard();

  // ---- IDecisionBuilderHost ----
  WizardRuntimePtr CreateRuntime() override;
  std::string ProgramFolder() override;
  int16_t FileType() override;
  void setFileType(int16_t value) override;
  bool FileTypeSet() override;
  bool StartDecisionBuilderOnNew() override;
  void setStartDecisionBuilderOnNew(bool value) override;
  void setCanvasDisabled(bool disabled) override;
  void RefreshCanvas(bool relink) override;
  int32_t EntitySize() override;
  int32_t CanvasControl() override;
  void AddSquare(int32_t left, int32_t top, const std::shared_ptr<CmDecisionItem>& decision) override;
  void setSquareLabel(int16_t number, const std::string& label) override;
  int32_t SquareTop(int16_t number) override;
  std::vector<std::string> PictureNames() override;
  void ImportPicture() override;
  std::string PictureBytes(const std::string& name) override;

 private:
  ProgramCanvas& Canvas();
  DesignerParts& parts_;
};

}  // namespace designer::wiring
