// What the shared window helpers ask of the designer's main window and of
// the control wizard's command object, as the application object hands
// them out. The shell and the wizards implement these.
#pragma once

namespace forms {
class Form;
class Label;
}  // namespace forms

namespace designer {

// The control wizard's command object.
class IDecisionBuilder {
 public:
  virtual ~IDecisionBuilder() = default;
  virtual bool Running() const = 0;
  // Shows the wizard's window again.
  virtual void ShowWizard() = 0;
};

// The designer's main window.
class IMainWindow {
 public:
  virtual ~IMainWindow() = default;
  virtual forms::Form& Window() = 0;
  // The hidden label that measures the height of wrapped text.
  virtual forms::Label& lblTextHeight() = 0;
};

}  // namespace designer
