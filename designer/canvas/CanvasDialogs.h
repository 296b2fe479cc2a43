// The dialogs and the test controller that the canvas and the tree commands
// open or ask: the option builder and the expression builder of the Add
// Link dialog, the Decision Properties dialog of a double click, and the
// test run that blocks a rename. Their areas implement these; a missing
// builder leaves its button disabled.
#pragma once

#include <memory>
#include <string>

// IOptionBuilder and ILinkExpressionBuilder, as the decision dialogs implement them.
#include "decisiondialogs/DecisionDialogServices.h"

namespace forms {
class Form;
}

namespace designer {

class CmDecisionItem;

// The Decision Properties dialog as the canvas's double click opens it.
class ICanvasPropertiesDialog {
 public:
  virtual ~ICanvasPropertiesDialog() = default;
  virtual void setDecision(const std::shared_ptr<CmDecisionItem>& decision) = 0;
  // Shows it modally, owned by the main window.
  virtual void ShowModal() = 0;
  virtual void Unload() = 0;
};

// The test controller (CcDecisionTest) as a rename asks it.
class ICanvasTest {
 public:
  virtual ~ICanvasTest() = default;
  virtual bool Running() const = 0;
};

// What the canvas's handlers ask of the main window beyond ICanvasHost:
// popup menus, tools fired as if clicked, the owner of modal dialogs, the
// canvas tooltip (clsTooltip, 300 / 15000 / 15000 ms) and the setting that
// starts the Control Wizard for every new control.
class ICanvasShell {
 public:
  virtual ~ICanvasShell() = default;
  // Shows the command-bar band as a popup menu.
  virtual void ShowPopupMenu(const std::string& band) = 0;
  virtual void CallToolID(int32_t tool) = 0;
  virtual forms::Form* MainForm() = 0;
  // The canvas's tool of the tooltip: how many are registered (0 or 1),
  // registering it (balloon, icon 1, show flags &H10) and removing it.
  virtual int32_t ToolTipCount() = 0;
  virtual void AddToolTip(const std::string& text, const std::string& title) = 0;
  virtual void RemoveToolTip() = 0;
  virtual bool StartDecisionBuilderOnNew() = 0;
};

// Where the canvas gets them; each may be nullptr while its area is absent.
class ICanvasDialogs {
 public:
  virtual ~ICanvasDialogs() = default;
  // A new, loaded option builder.
  virtual std::shared_ptr<IOptionBuilder> NewOptionBuilder() = 0;
  virtual std::shared_ptr<ILinkExpressionBuilder> NewExpressionBuilder() = 0;
  virtual ICanvasPropertiesDialog* PropertiesDialog() = 0;
  virtual ICanvasTest* DecisionTest() = 0;
};

}  // namespace designer
