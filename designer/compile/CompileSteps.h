// Small steps the compile commands share: the status bar, the progress bar
// and the Log pane of the main view, and a guard that runs on every way out.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "forms/App.h"
#include "forms/Forms.h"
#include "model/Services.h"
#include "resources/StringTable.h"
#include "scripting/FileSystem.h"

namespace designer::compile_steps {

inline void Status(const std::string& text) {
  if (IView* view = ApplicationView()) view->SetStatus(text);
}
inline void Progress(int16_t percent) {
  if (IView* view = ApplicationView()) view->SetProgress(percent);
}
// The progress of one pass over the decisions. Setting the bar lets the
// window events run and repaints it, which costs more than a decision's
// work: it is set when the percentage changes, at most every 40 ms but
// always at 100. The clock is read once a percentage: one that came too
// soon waits for the next.
class PassProgress {
 public:
  bool Due(int16_t percent) {
    if (percent == last_ || percent == early_) return false;
    const auto now = std::chrono::steady_clock::now();
    if (percent < 100 && last_ >= 0 && now - shown_ < std::chrono::milliseconds(40)) {
      early_ = percent;
      return false;
    }
    last_ = percent;
    shown_ = now;
    return true;
  }
  void operator()(int16_t percent) {
    if (Due(percent)) Progress(percent);
  }

 private:
  int16_t last_ = -1, early_ = -1;
  std::chrono::steady_clock::time_point shown_;
};
inline void AddLog(const std::string& text) {
  if (IView* view = ApplicationView()) view->AddLog(text);
}

// Message 12501 with, under it on a line of its own, the log of the compile
// (the compiled file when there is no log), title 12500.
inline void ShowFailed(const std::string& log, const std::string& compiledFile) {
  const std::string named = !log.empty() && scripting::FileExists(log) ? log : compiledFile;
  forms::MsgBox({resources::LoadResString(12501), forms::vbOKOnly, resources::LoadResString(12500), named});
}
// ShowFailed, then the log line 14021.
inline void ReportFailed(const std::string& log, const std::string& compiledFile) {
  ShowFailed(log, compiledFile);
  AddLog(resources::LoadResString(14021));
}
// The end of a target compile: failed, with warnings (12512, log 14020) or
// clean (12513, log 14019).
inline void ReportOutcome(bool error, bool warning, const std::string& log, const std::string& compiledFile) {
  using resources::LoadResString;
  if (error) {
    ReportFailed(log, compiledFile);
  } else if (warning) {
    forms::MsgBox(LoadResString(12512), forms::vbOKOnly, LoadResString(12513));
    AddLog(LoadResString(14020));
  } else {
    forms::MsgBox(LoadResString(12513), forms::vbOKOnly, forms::TheApp().Title());
    AddLog(LoadResString(14019));
  }
}

// Runs when the scope ends, however it ends.
template <class F>
struct AtExit {
  F f;
  ~AtExit() { f(); }
};
template <class F>
AtExit(F) -> AtExit<F>;

// The text without blanks (U+0020) at either end.
inline std::string Blanked(const std::string& s) {
  const size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

}  // namespace designer::compile_steps
