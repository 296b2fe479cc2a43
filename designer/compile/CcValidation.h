// The validation pass of a compile: every check of every decision runs and
// what it finds goes into one log text of error and warning entries.
#pragma once

#include <cstdint>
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
  bool ValidateDecisionRef(std::string_view reference, std::string_view source, std::string_view sourceTail);
  void Error(const std::string& message, const std::string& source, const std::string& detail = {});
  void Warning(const std::string& message, const std::string& source, const std::string& detail = {});
  void ValidateDecision(CmDecisionItem& item);
  void ValidateOptionsAndActions(const CmDecisionItem& item, const std::string& displayName);
  // Outside a pass the checks ask MCompileUtil whether a decision is reached
  // or displayed. During a pass each decision adds what it reaches and
  // displays as it is checked, and the warnings that turn on the answer are
  // kept in their place in the log until the pass has seen every decision.
  void Gather(const CmDecisionItem& item);
  // A warning (string message; source the decision's options and actions
  // and the tail; string detail, 0 for none) that holds when the decision
  // is not displayed and is reached, or not, as whenReached says.
  void ReachWarning(const CmDecisionItem& item, const std::string& displayName, bool whenReached, int32_t message,
                    std::string tail = {}, int32_t detail = 0);
  // Moves the pass's text into the log, with each kept warning that holds.
  void EndPass();
  // Decisions().Exists; during a pass asked once for each number.
  bool DecisionExists(std::string_view name);
  // LoadResString, read once for each number.
  const std::string& Text(int32_t id);

  ICompileHost* host_;
  lexicor::CString log_;
  bool pwq_ = false, rvq_ = false, errorFound_ = false;
  // During a pass: its decisions, its first, the upper-cased "!GO" targets
  // (those that are whole numbers as std::to_string writes them, by number)
  // and the numbers that are displayed controls.
  bool inPass_ = false;
  std::vector<std::shared_ptr<CmDecisionItem>> passItems_;
  const CmDecisionItem* first_ = nullptr;
  std::vector<std::string> goNames_;
  std::vector<std::pair<size_t, size_t>> goKeys_;  // hash and place of each name, sorted at the end
  std::vector<bool> goNumbers_, displayed_;
  // At the end of a pass: a "!GO" names the upper-cased target.
  bool IsGoTarget(const std::string& upperTarget) const;
  // The text a pass adds to the log, and its warnings kept until its end,
  // each at the length the text had when it was found.
  std::string passText_;
  struct Kept {
    size_t at;
    std::string name;  // the decision's display name
    int16_t number;
    std::string upperName;
    bool whenReached;
    int32_t message;
    std::string tail;
    int32_t detail;
  };
  std::vector<Kept> kept_;
  // During a pass: whether a number names a decision, -1 until asked.
  std::vector<int8_t> existsByNumber_;
  std::map<int32_t, std::string> texts_;  // what Text has read
  // During a pass: each selector's property names and item names, read once.
  struct SelectorNames {
    std::vector<std::string> properties, items;
  };
  std::map<std::string, SelectorNames> selectors_;
  const SelectorNames& ReadSelector(const std::string& list);
  // The host's CLExists, asked once a pass for each name.
  std::map<std::string, bool> selectorExists_;
  bool SelectorExists(const std::string& list);
};

}  // namespace designer
