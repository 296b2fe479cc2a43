// The designer's compile object: validates the open design and rewrites its
// compiled rules stream with the decisions renumbered 1 to n, makes the
// desktop runtime file, and shows the validation log.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "compile/CcValidation.h"
#include "document/DocumentServices.h"
#include "model/MCompileUtil.h"

namespace designer {

class CmDocument;
class CmDecisionItem;
class ICompileHost;
class IWebCompileHost;

inline constexpr const char* kDevFileStream = "\\DecisionTreeData\\Basic\\DevFile";
inline constexpr const char* kCompiledRulesStream = "\\DecisionTreeData\\Basic\\RulesFile";
inline constexpr const char* kCompiledLayoutStream = "\\DecisionTreeData\\Basic\\Plotboard";

class CcCompile : public ICompileState {
  WebCompileSettings web_;

 public:
  // Becomes the compile object that MCompileUtil reads, until destroyed.
  explicit CcCompile(ICompileHost* host = nullptr);
  ~CcCompile() override;
  CcCompile(const CcCompile&) = delete;
  CcCompile& operator=(const CcCompile&) = delete;
  void setHost(ICompileHost* host);

  // The web settings the design keeps; the open document reads and writes
  // them here (Web()), so the web compile uses the open design's.
  WebCompileSettings& Web() { return web_; }
  std::string& mstrURL = web_.HostUrl;
  bool& mblnEarlyFinish = web_.EarlyFinish;
  bool& mblnAutoDetermineURL = web_.AutoDetermineURL;
  std::string& mstrTemplate = web_.Template;
  std::string mstrImagePath;

  // Validates and, without errors, rewrites "\DecisionTreeData\Basic\RulesFile"
  // of the open document: "BEGIN", one record per decision in index order
  // with its position as number and references renumbered, then an empty
  // line and CR LF; only "BEGIN" during a web compile. A changed document
  // asks to save first: Yes saves (a failed save ends with False), No and
  // Cancel end with False. Validation errors show message 12501 and the log
  // viewer and end with False. A step that fails (a stream write, a
  // selector save) is reported and also gives False. The status text and
  // the progress bar are cleared and CompileInProgress is False on every
  // way out. The design file itself is not saved here.
  bool CompileIntoThisFile();
  // The desktop runtime file: for a design of type 0, 2 or 3, asks for the
  // target, compiles, saves the design and copies it to the target without
  // its DevFile and Plotboard streams, opens the design again and reports
  // the result (12513, 12512 with warnings, 12501 with errors). A target
  // that may not be replaced (read-only, say) is refused with a message
  // naming it and why, before anything is compiled or saved.
  void CompileToRVQ();
  // The web runtime file: asks for the target (after the web settings dialog
  // when the project has pictures and no image path is set), compiles, and
  // writes the file beside the target and renames it into place, with the
  // pictures as JPEG files in the target's folder. A failed expression or
  // write gives 12501 and the log line 14021; an older file then stays.
  void CompileToPWQ();
  void setWebHost(IWebCompileHost* host) { webHost_ = host; }

  const std::string& CompiledFile() const { return compiledFile_; }
  void setCompiledFile(std::string v) { compiledFile_ = std::move(v); }
  CcValidation& Validation() { return validation_; }
  bool Error() const { return error_; }
  void setError(bool v) { error_ = v; }
  bool Warning() const { return warning_; }
  void setWarning(bool v) { warning_ = v; }
  // The compiled number of an old decision number; raises 9 outside the table.
  int16_t NewIntID(int16_t oldNumber) const override;
  // Entries 1 to the upper bound (index 0 holds a decision numbered 0).
  int32_t NewIntIDUpperBound() const { return int32_t(newIntID_.size()) - 1; }
  bool CompilingPWQ() const override { return compilingPWQ_; }
  bool CompilingRVQ() const override { return compilingRVQ_; }
  // The target commands set these while they run.
  void setCompilingPWQ(bool v) { compilingPWQ_ = v; }
  void setCompilingRVQ(bool v) { compilingRVQ_ = v; }
  bool AutoSpellCheck() const { return autoSpellCheck_; }
  void setAutoSpellCheck(bool v) { autoSpellCheck_ = v; }
  // Shows the validation log in the read-only viewer, modal, captioned with
  // the file name part of file.
  void ViewLog(const std::string& file);
  // The compiled record of a stored decision record: number as its first
  // field and, once Renumber has run, its references renumbered; a step that
  // fails is reported and leaves its field as stored. byToken takes the
  // general way through lexicor::CToken, which records that are not plain
  // ASCII take anyway; the result is the same.
  std::string CompiledLine(std::string_view stored, int16_t number, bool byToken = false);

 private:
  bool Compile(bool& stepFailed);
  void Renumber(const std::vector<std::shared_ptr<CmDecisionItem>>& items);
  std::string CompiledLine(CmDecisionItem& item, int16_t number);
  template <class Record>
  std::string Rewritten(Record& record, int16_t number);
  // The design file copied to target without its designer streams; False
  // (after a message naming the target and the reason) leaves target as it was.
  bool MakeTarget(CmDocument& doc, const std::string& design, const std::string& target);

  ICompileHost* host_;
  IWebCompileHost* webHost_ = nullptr;
  CcValidation validation_;
  std::string compiledFile_;
  bool error_ = false, warning_ = false, compilingPWQ_ = false, compilingRVQ_ = false, autoSpellCheck_ = false;
  std::vector<int16_t> newIntID_;
  bool renumbered_ = false;
  // The last CompileIntoThisFile failed in a step after the validation.
  bool stepFailed_ = false;
};

}  // namespace designer
