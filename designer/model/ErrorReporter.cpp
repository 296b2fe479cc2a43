#include "model/ErrorReporter.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "model/Services.h"
#include "scripting/FileSystem.h"

namespace designer {

namespace fs = std::filesystem;

std::string ErrorLogPath() {
  std::string base;
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state) {
    base = state;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::string(home) + "/.local/state";
  } else {
    base = ".";
  }
  return base + "/pwqDesigner/QTDERR.LOG";
}

void ReportError(const automation::Error& error, const std::string& handlerText) {
  // One write of the whole line, so that the log file never holds a part.
  std::string line = "Error:" + std::to_string(error.Number()) + "\tSource:" + error.Source();
  if (!handlerText.empty() && !error.Source().empty()) line += "|";
  line += handlerText + "\tDescription:" + error.Description() + "\r\n";
  WriteLog(line);
}

std::string ReasonOf(const automation::Error& error) {
  std::string why = error.Description();
  while (!why.empty() && (why.back() == '.' || why.back() == ' ' || why.back() == '\n' || why.back() == '\r'))
    why.pop_back();
  return why.empty() ? "error " + std::to_string(error.Number()) : why;
}

void WriteLog(const std::string& text) {
  AppendLogFile(text);
  if (lexicor::CString* log = ApplicationErrorLog()) log->AppendText(text);
}

void ClearLog() {
  try {
    if (lexicor::CString* log = ApplicationErrorLog()) log->Clear();
  } catch (...) {}
}

void AppendLogFile(const std::string& text) {
  // Open for as long as the program runs; never destroyed, so that a report
  // made while the program ends still reaches it.
  static auto& file = *new scripting::AppendedFile(true);
  // The memory log keeps the report when the file cannot be written.
  try {
    file.Append(ErrorLogPath(), text);
  } catch (...) {}
}

void SaveLog(const std::string& text) {
  try {
    std::string all = text;
    lexicor::CString* log = ApplicationErrorLog();
    if (all.empty() && log) {
      if (log->Length() == 0) return;
      all = log->Value();
    }
    std::string path = ErrorLogPath();
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    scripting::WriteTextFile(path, all + "\r\n");
  } catch (...) {}
}

void CopyLogToView() {
  IView* view = ApplicationView();
  lexicor::CString* log = ApplicationErrorLog();
  if (!view || !log) return;
  view->AddLog(log->Value());
}

}  // namespace designer
