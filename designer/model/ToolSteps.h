// The steps the areas' tool handlers share, each taken under the
// dispatcher's policy (ToolStep): a handler of one step, the check mark a
// tool flips, the View toggles' frame and the dispatcher's message boxes;
// and the main window's command bars as the handlers reach them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "automation/Error.h"
#include "forms/CommandBars.h"
#include "forms/Forms.h"
#include "model/ToolHandlers.h"

namespace designer {

// The main window's command bars and status bar as the tools' handlers
// reach them (the view, CView).
class IToolView {
 public:
  virtual ~IToolView() = default;
  virtual forms::CommandBars& ActiveBar() const = 0;
  // The tool of the number in the band; raises when there is none.
  virtual forms::Tool& BandTool(const std::string& band, int32_t tool) const = 0;
  virtual void ShowToolBar(const std::string& band) = 0;
  virtual void HideToolBar(const std::string& band) = 0;
  virtual void SetStatus(const std::string& text) = 0;
  // -1 hides the progress bar.
  virtual void SetProgress(int16_t percent) = 0;
};

// The piece; 91 when there is none.
template <class T>
T& Need(T* piece) {
  if (!piece) automation::Raise(automation::errObjectNotSet);
  return *piece;
}

// A handler that runs the command as one step.
inline ToolHandlers::Handler OneStep(std::function<void()> command) {
  return [command = std::move(command)](forms::Tool&) { ToolStep(command); };
}

// A handler that runs the piece's command as one step; a piece the program
// did not wire is NotWired.
template <class T>
ToolHandlers::Handler Calls(T* piece, void (T::*command)()) {
  return OneStep([piece, command] { (Wired(piece).*command)(); });
}

// Flips the tool's check mark in one step; its new state (false when the
// step failed).
inline bool Flip(forms::Tool& tool) {
  bool checked = false;
  ToolStep([&] {
    tool.setChecked(!tool.Checked());
    checked = tool.Checked();
  });
  return checked;
}

// A View toggle: flips the tool's check mark, runs then with the new state,
// and lays the command bars out again, however then ended.
inline ToolHandlers::Handler Toggle(IToolView& view, std::function<void(forms::Tool&, bool checked)> then = {}) {
  return [&view, then = std::move(then)](forms::Tool& tool) {
    const bool checked = Flip(tool);
    if (then) then(tool, checked);
    ToolStep([&] { view.ActiveBar().RecalcLayout(); });
  };
}

// The dispatcher's message boxes: OK only, the application's title unless
// one is given.
inline void Message(const std::string& text, const std::string& title = {}) {
  forms::MsgBox(text, forms::vbOKOnly, title);
}

}  // namespace designer
