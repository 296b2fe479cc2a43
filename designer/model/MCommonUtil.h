// The designer's shared helpers: the error reporter and its log, names and
// paths, the working copy, search and replace, canvas geometry, the links
// of a decision, file copies and the page-control kinds.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "automation/Collection.h"
#include "automation/Error.h"
#include "automation/Variant.h"
#include "model/Services.h"

namespace designer {

class CmDecisionItem;

// ---- error reporter and log ----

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

// Runs f; an error it raises is passed over without a report, for the
// procedures whose failing steps are skipped silently.
template <class F>
void PassOver(F&& f) {
  try {
    f();
  } catch (...) {}
}

// ---- names and paths ("\" and "/" both separate folders) ----

std::string GetFileName(const std::string& path);
std::string GetName(const std::string& path);
std::string GetPath(const std::string& path);
// The working copy of a design: the path with its last three characters
// replaced by "tmp". Raises 52 for a path without a three-character
// extension and for one that already ends in "tmp", which would be the
// design itself.
automation::Variant GetTempFile(const std::string& path);
std::string GetNextID(const std::string& name);
std::string GetKey(const std::string& text);

// ---- text ----

bool IsAlphaNumeric(uint8_t byte);
// The 1-based position of word at or after start, 0 when absent or empty;
// with whole word the first occurrence not touching a letter or digit, -1
// when every occurrence does.
int32_t Find(const std::string& text, const std::string& word, bool wholeWord, bool matchCase, int32_t start);
std::string Replace(const std::string& text, const std::string& find, const std::string& replaceWith);
int32_t GetTextWidth(const std::string& text);

// ---- canvas geometry; a missing point list gives 0 ----

int32_t GetLeftCoordinate(const IPts* pts);
int32_t GetTopCoordinate(const IPts* pts);
int32_t GetEntitySize(const IPts* pts);
// "left,top,width".
std::string GetPtsData(const IPts* pts);
void SetEntityPts(IPts* pts, int32_t left, int32_t top, int16_t size);

// ---- links and copies ----

// The names of the decisions the decision leads to; nullptr without a decision.
std::shared_ptr<automation::Collection> GetLinks(const std::shared_ptr<CmDecisionItem>& item, bool draw);
// What GetLinks does, giving each name to link in turn instead of
// collecting them; false without a decision.
bool ForEachLink(const std::shared_ptr<CmDecisionItem>& item, bool draw,
                 const std::function<void(std::string&& name)>& link);
// Clears and draws the decision's links, as GetLinks(item, true) does.
void DrawLinks(const std::shared_ptr<CmDecisionItem>& item);
// Copies source over target; false when the copy failed.
bool ShellCopy(const std::string& source, const std::string& target);
bool FsoCopy(const std::string& source, const std::string& target);

// ---- page-control kinds of the input types ----

int16_t GetControlID(int16_t code);
int16_t GetControlType(int16_t controlID);

// ---- collections and windows ----

// A new collection of the same items in the same order, without their keys;
// objects are shared, not copied.
std::shared_ptr<automation::Collection> CopyCollection(const automation::Collection& source);
// Puts the window of the handle above the others or back among them, without
// moving or sizing it; handle 0 does nothing. Errors are reported.
void SetWindow(int32_t hWnd, bool onTop);
// The height (the main window's units) of the text wrapped at the width,
// measured on the main window's hidden label, which keeps the text.
int32_t GetTextHeight(const std::string& text, int32_t width);
// Whether the control wizard runs; with show, its window is shown again
// while the main window is visible and not minimised.
bool IsBuilderRunning(bool show);

// ---- action wizard result ----

// Merges the wizard's TAB-separated fields into the item's lines: each action
// ("!" first) goes directly under the option key before it, the actions after
// "_PREACTION" go to the top, an action with neither is dropped. Then the
// properties window's tree, the item's links and the canvas thumbnail are
// refreshed. A missing item does nothing. Errors are reported.
void SaveActions(const std::shared_ptr<CmDecisionItem>& item, const std::string& text);
// The merge alone, a function of the lines and the fields.
std::shared_ptr<automation::Collection> MergeActions(const automation::Collection& lines, const std::string& text);

}  // namespace designer
