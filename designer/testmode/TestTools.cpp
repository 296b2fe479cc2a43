/*
 * Registers what the test tools do when clicked, as small steps against the test controller. The
 * two pane tools store an option and then switch their pane if a test runs. The canvas tool sets
 * the start options and runs, while Stop and Run also keep the enabled state of their two menu
 * tools opposite. The handlers hold the view by reference and the controller by pointer, so both
 * must outlive them.
 */
#include "testmode/TestTools.h"

#include "model/ToolSteps.h"

namespace designer {

void RegisterTestTools(ToolHandlers& handlers, IToolView& view, IDispatchTest* test, std::function<void()> openCanvas) {
  namespace tools = resources::tools;
  // The option stored in any case; the pane switched only while a test runs,
  // the tool disabled while none does.
  for (int32_t n : {tools::kControlValuesWindow, tools::kSelectorValuesWindow}) {
    // Captured by value, so each of the two handlers keeps its own pane after the loop ends.
    const bool decisions = n == tools::kControlValuesWindow;
    handlers.Register(n, Toggle(view, [test, decisions](forms::Tool& tool, bool checked) {
                        ToolStep([&] {
                          IDispatchTest& t = Wired(test);
                          decisions ? t.setAutoShowDecisionValues(checked) : t.setAutoShowCLValues(checked);
                        });
                        // Starts false, so the pane is left alone unless the controller reports a
                        // run. The option above is stored either way.
                        bool running = false;
                        ToolStep([&] { running = Wired(test).Running(); });
                        if (!running) return ToolStep([&] { tool.setEnabled(false); });
                        ToolStep([&] { tool.setEnabled(true); });
                        ToolStep([&] {
                          IDispatchTest& t = Wired(test);
                          if (decisions) checked ? t.ShowDecisionValues() : t.HideDecisionValues();
                          else checked ? t.ShowCLValues() : t.HideCLValues();
                        });
                      }));
  }
  // Run takes no arguments, so the start point and stepping must be set before it.
  handlers.Register(tools::kRunFromHere, [test](forms::Tool&) {
    ToolStep([&] { Wired(test).setStartFromFirst(false); });
    ToolStep([&] { Wired(test).setStartFromSelected(true); });
    ToolStep([&] { Wired(test).setStepThrough(true); });
    ToolStep([&] { Wired(test).Run(); });
  });
  // The arguments are the enabled states of Stop and Run, in that order: false, true after a stop.
  const auto runAndStop = [&view](bool stop, bool run) {
    ToolStep([&] { view.BandTool("mnuProject", tools::kStopTest).setEnabled(stop); });
    ToolStep([&] { view.BandTool("mnuProject", tools::kRunTest).setEnabled(run); });
  };
  handlers.Register(tools::kStopTest, [test, runAndStop](forms::Tool&) {
    ToolStep([&] { Wired(test).StopWizard(); });
    runAndStop(false, true);
  });
  handlers.Register(tools::kRunTest, [test, openCanvas, runAndStop](forms::Tool&) {
    // Comes before the running check, so a click during a run still puts both tools right, then
    // returns without opening the canvas or starting again.
    runAndStop(true, false);
    bool running = false;
    ToolStep([&] { running = Wired(test).Running(); });
    if (running) return;
    openCanvas();
    ToolStep([&] { Wired(test).Run(); });
  });
}

}  // namespace designer
