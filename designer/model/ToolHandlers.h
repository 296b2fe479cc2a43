// The tools' handlers that the areas register for themselves as they are
// wired: a tool's number (or a block of numbers), the window it answers for,
// and what it does. The dispatcher (CView::mAB_ToolClick) runs the clicked
// tool's handler for the active window under its own policy: the busy
// refusal, the disabled window, the errors passed over or reported. A
// handler takes each of its steps through ToolStep, so that a failing step
// is handled by that policy and the next step runs.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "resources/ToolIds.h"

namespace forms {
class Tool;
}

namespace designer {

// The tags of the windows a handler may answer for, as the active child
// window of the main window carries them.
constexpr int32_t kCanvasWindow = 1, kSelectorEditorWindow = 2;

class ToolHandlers {
 public:
  using Handler = std::function<void(forms::Tool&)>;
  // A handler for the tool whatever window is active.
  static constexpr int32_t kAnyWindow = -1;

  // The handler of the tool in the window; a later one replaces it.
  void Register(int32_t tool, int32_t window, Handler handler) { handlers_[{tool, window}] = std::move(handler); }
  // The tool's handler whatever window is active.
  void Register(int32_t tool, Handler handler) { Register(tool, kAnyWindow, std::move(handler)); }
  // The handler of every number of the block that has no handler of its
  // own, whatever window is active; a block registered later is looked up
  // first, so a narrower block registered after a wider one takes its part.
  void Register(resources::tools::Range tools, Handler handler) { blocks_.push_back({tools, std::move(handler)}); }
  // Whether the tool has a handler for some window in particular: only then
  // does the active window decide.
  bool ByWindow(int32_t tool) const {
    for (auto at = handlers_.lower_bound({tool, INT32_MIN}); at != handlers_.end() && at->first.first == tool; ++at)
      if (at->first.second != kAnyWindow) return true;
    return false;
  }
  // The tool's handler for the active window, else its handler for any
  // window, else the handler of the latest block that holds it; nullptr
  // when there is none.
  const Handler* Find(int32_t tool, int32_t activeWindow) const {
    if (auto at = handlers_.find({tool, activeWindow}); at != handlers_.end()) return &at->second;
    if (auto at = handlers_.find({tool, kAnyWindow}); at != handlers_.end()) return &at->second;
    for (auto block = blocks_.rbegin(); block != blocks_.rend(); ++block)
      if (block->tools.Holds(tool)) return &block->handler;
    return nullptr;
  }
  void Clear() {
    handlers_.clear();
    blocks_.clear();
  }

 private:
  struct Block {
    resources::tools::Range tools;
    Handler handler;
  };
  std::map<std::pair<int32_t, int32_t>, Handler> handlers_;
  std::vector<Block> blocks_;
};

// ---- the dispatcher's policy for the handlers' steps ----

// Runs one step of a handler: errors 5, 9, 91, 364 and 2006 are passed
// over, any other is reported as "CView.mAB_ToolClick"; either way the
// handler goes on with its next step.
void ToolStep(const std::function<void()>& step);

// Reports "The <piece> commands are not available." the first time since
// ForgetNotWired (the view was last given its pieces), then raises 91,
// which ToolStep passes over.
[[noreturn]] void NotWired(const char* piece);
void ForgetNotWired();

// The piece; one the program did not wire is NotWired. Each area names its
// pieces for that report with a PieceName overload beside their interface.
template <class T>
T& Wired(T* piece) {
  if (!piece) NotWired(PieceName(piece));
  return *piece;
}

}  // namespace designer
