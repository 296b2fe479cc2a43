// The validation pass of a compile: every check of every decision runs and
// what it finds goes into one log text of error and warning entries.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "strings/CString.h"

namespace designer {

class CmDecisionItem;
class ICompileHost;

class CcValidation {
 public:
  explicit CcValidation(ICompileHost* host = nullptr) : host_(host) {}
  void setHost(ICompileHost* host) { host_ = host; }

  // Writes the log beside path (the document's path when empty) with the
  // extension "log", replacing a file there, and appends it to the Log pane.
  // False, writing nothing, when the log is empty. A write that fails is
  // reported and shown with the path and reason; the result stays True.
  bool SaveLog(const std::string& path = {});
  // Where SaveLog writes the log for that path: beside it (or beside the
  // design when it is empty), with the extension "log"; "" without either.
  std::string LogPath(const std::string& path = {}) const;
  // Empties the log text; the flags stay.
  void Clear() { log_.setValue(""); }
  // Runs every check of every decision. False without a storage object
  // (the log stays as it was) or when an error entry was logged.
  bool Validate();
  // "Error. " or "Warning. ", the message, CR LF; TAB "Source: " source CR
  // LF; TAB detail CR LF only when the detail is not empty. Sets no flag.
  void AppendToLog(bool isError, const std::string& message, const std::string& source, const std::string& detail = {});
  // The two target flags exclude each other: setting one true clears the other.
  bool CompilePWQ() const { return pwq_; }
  void setCompilePWQ(bool value);
  bool CompileRVQ() const { return rvq_; }
  void setCompileRVQ(bool value);
  std::string Log() const { return log_.Value(); }

  // ---- The checks (private in use; public for the tests) ----
  void ValidatePictureRef(const std::string& picture, const std::string& displayName);
  bool ValidateDecisionRef(const std::string& reference, const std::string& source);
  void ValidateCLRef(const std::string& reference, const std::string& source);
  void ValidateRefs(const std::string& text, const std::string& source);
  bool ValidateExpr(const std::string& expression, const std::string& source);
  // A condition of !IF or !ELSEIF, as the runtime's parser reads it: an
  // error naming the line (source + "." + line) with the parser's reason.
  bool ValidateCondition(const std::string& condition, const std::string& source, const std::string& line);
  void ValidateRange(CmDecisionItem& item, const std::string& displayName);
  bool ValidateDecisionValue(const CmDecisionItem& item, const std::string& value);
  void ValidateOptionsAndActions(const CmDecisionItem& item);

 private:
  // ValidateDecisionRef with the source in two parts, joined for an error.
  bool ValidateDecisionRef(const std::string& reference, std::string_view source, std::string_view sourceTail);
  void Error(const std::string& message, const std::string& source, const std::string& detail = {});
  void Warning(const std::string& message, const std::string& source, const std::string& detail = {});
  void ValidateDecision(CmDecisionItem& item);
  void ValidateOptionsAndActions(const CmDecisionItem& item, const std::string& displayName);
  // What the pass asks of the decisions, gathered once per pass when first asked.
  void GatherReach();
  bool Reached(const CmDecisionItem& item);
  bool Displayed(const CmDecisionItem& item);

  ICompileHost* host_;
  lexicor::CString log_;
  bool pwq_ = false, rvq_ = false, errorFound_ = false;
  // During a pass: its decisions, the upper-cased "!GO" targets (those that
  // are whole numbers as std::to_string writes them, by number) and the
  // numbers that are displayed controls; outside one the checks ask
  // MCompileUtil.
  bool inPass_ = false, gathered_ = false;
  std::vector<std::shared_ptr<CmDecisionItem>> passItems_;
  std::vector<std::string> goNames_;  // sorted, each once
  std::vector<bool> goNumbers_, displayed_;
  bool IsGoTarget(std::string_view upperTarget) const;
  // During a pass: each selector's property names and item names, read once.
  struct SelectorNames {
    std::vector<std::string> properties, items;
  };
  std::map<std::string, SelectorNames> selectors_;
  const SelectorNames& ReadSelector(const std::string& list);
};

}  // namespace designer
