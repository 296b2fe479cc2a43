// What the shared window helpers and the main window ask of each other and
// of the wizards' command objects, as the application object hands them out. The shell and the wizards implement these.
#pragma once

namespace forms {
class Form;
class Label;
}  // namespace forms

namespace designer {

// A wizard's command object: the control wizard, the action wizard or the
// getting-started tutorial.
class IWizardCommand {
 public:
  virtual ~IWizardCommand() = default;
  virtual bool Running() const = 0;
  // Shows the wizard's window again.
  virtual void ShowWizard() = 0;
};

// The control wizard's command object.
class IDecisionBuilder : public IWizardCommand {};

// The designer's main window.
class IMainWindow {
 public:
  virtual ~IMainWindow() = default;
  virtual forms::Form& Window() = 0;
  // The hidden label that measures the height of wrapped text.
  virtual forms::Label& lblTextHeight() = 0;
};

}  // namespace designer
