// The test controller as the tools reach it, and the test run's tools.
#pragma once

#include <functional>

#include "model/ToolHandlers.h"

namespace designer {

class IToolView;

// The test controller (CcDecisionTest) of the tree commands.
class IDispatchTest {
 public:
  virtual ~IDispatchTest() = default;
  virtual bool Running() const = 0;
  virtual void Run() = 0;
  virtual void StopWizard() = 0;
  virtual void setStartFromFirst(bool value) = 0;
  virtual void setStartFromSelected(bool value) = 0;
  virtual void setStepThrough(bool value) = 0;
  virtual void setAutoShowDecisionValues(bool value) = 0;
  virtual void setAutoShowCLValues(bool value) = 0;
  virtual void ShowDecisionValues() = 0;
  virtual void HideDecisionValues() = 0;
  virtual void ShowCLValues() = 0;
  virtual void HideCLValues() = 0;
};

inline const char* PieceName(const IDispatchTest*) { return "test"; }

// The test run's tools: the two value panes of the View menu, Run From This
// Control of the canvas, and Stop and Run of the Project menu.
// openCanvas shows the canvas window, loaded first when it is not.
void RegisterTestTools(ToolHandlers& handlers, IToolView& view, IDispatchTest* test, std::function<void()> openCanvas);

}  // namespace designer
