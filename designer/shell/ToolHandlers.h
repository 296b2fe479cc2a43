// The tools' handlers that the areas register for themselves as they are
// wired: a tool's number, the window it answers for, and what it does. The
// dispatcher runs the handler of the clicked tool for the active window
// under its own policy (the busy refusal, the disabled window, the errors
// passed over or reported).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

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
  // Whether any window has a handler of the tool.
  bool Handles(int32_t tool) const {
    auto at = handlers_.lower_bound({tool, INT32_MIN});
    return at != handlers_.end() && at->first.first == tool;
  }
  // The tool's handler for the active window, else its handler for any
  // window; nullptr when neither is registered.
  const Handler* Find(int32_t tool, int32_t activeWindow) const {
    if (auto at = handlers_.find({tool, activeWindow}); at != handlers_.end()) return &at->second;
    if (auto at = handlers_.find({tool, kAnyWindow}); at != handlers_.end()) return &at->second;
    return nullptr;
  }
  void Clear() { handlers_.clear(); }

 private:
  std::map<std::pair<int32_t, int32_t>, Handler> handlers_;
};

}  // namespace designer
