// The designer's error reporter and its log, and the ways a procedure runs a
// step whose error is reported, returned or passed over.
#pragma once

#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "automation/Error.h"

namespace designer {

// One report line: "Error:" number, TAB, "Source:" source, "|" and the
// handler's text, TAB, "Description:" description, CR LF; written whole.
void ReportError(const automation::Error& error, const std::string& handlerText);
// Appends the text to the log file and, when the application object exists, to its log.
void WriteLog(const std::string& text);
// Empties the in-memory log.
void ClearLog();
// Appends the text to the log file; a file that cannot be written is passed over.
void AppendLogFile(const std::string& text);
// Replaces the log file by the text, or an empty text by the whole in-memory
// log (nothing when that is empty), followed by CR LF. Failures are ignored.
void SaveLog(const std::string& text = {});
// Hands the whole in-memory log to the log pane.
void CopyLogToView();
// "QTDERR.LOG" in the designer's folder of the per-user state folder
// ($XDG_STATE_HOME, else ~/.local/state).
std::string ErrorLogPath();

// The error's description as the reason inside a sentence: without its
// closing stops and blanks; "error" and its number when it has none.
std::string ReasonOf(const automation::Error& error);

// Runs f; an error it raises goes to the reporter with the source text and
// false is returned, so that the caller goes on with its next step. The
// source becomes a text only when there is an error to report.
template <class S, class F>
bool Trap(const S& source, F&& f) {
  try {
    f();
    return true;
  } catch (const automation::Error& e) {
    ReportError(e, source);
  } catch (const std::exception& e) {
    ReportError(automation::Error(51, "", e.what()), source);
  }
  return false;
}

// Runs f and gives back what it raised (a std::exception as error 51), or
// nothing when it ran through; nothing is reported.
template <class F>
std::optional<automation::Error> Failure(F&& f) {
  try {
    f();
    return std::nullopt;
  } catch (const automation::Error& e) {
    return e;
  } catch (const std::exception& e) {
    return automation::Error(51, "", e.what());
  }
}

// Why a step may fail unreported: a text written at the call, never empty,
// for the reader; it is not logged.
class PassOverReason {
 public:
  template <std::size_t N>
  consteval PassOverReason(const char (&text)[N]) : text_(text, N - 1) {
    static_assert(N > 1, "a step passed over says why");
  }
  std::string_view Text() const { return text_; }

 private:
  std::string_view text_;
};

// Runs f; an error it raises is passed over without a report, for the
// procedures whose failing steps are skipped silently.
template <class F>
void PassOver(PassOverReason why, F&& f) {
  static_cast<void>(why);
  try {
    f();
  } catch (...) {}
}

}  // namespace designer
