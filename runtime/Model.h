// The model of one running wizard: its decisions with their values, the
// Back history, the Solution Set Selectors, and the groups shown and next.
// Also the host through which rule expressions read decisions and lists.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "automation/Dispatch.h"
#include "automation/Variant.h"
#include "runtime/DecisionsM.h"
#include "runtime/HistoryM.h"
#include "runtime/IRuntimeServices.h"
#include "runtime/KillListManager.h"
#include "strings/CToken.h"
#include "strings/IDecisionHost.h"

namespace runvale {

class Model : public automation::Dispatch, public lexicor::IDecisionHost {
 public:
  static constexpr int32_t kInvalidRulesFile = int32_t(0x80040200);
  static constexpr int32_t kInvalidIdentifier = int32_t(0x80040201);
  static constexpr const char* kRulesStream = "\\DecisionTreeData\\Basic\\RulesFile";

  explicit Model(std::weak_ptr<IRuntimeServices> services = {});

  // Reads the rules text of the open document into the decision table, then
  // loads the selectors.
  void Init();
  // Sets a decision as the calling application; raises nothing, a failure
  // goes to the listeners as event Error.
  void SetDecision(const automation::Variant& Identifier, const automation::Variant& vNewData, bool blnPreset = false);
  void LoadKillList();

  std::shared_ptr<HistoryM> History() const { return history_; }
  void setHistory(std::shared_ptr<HistoryM> history) { history_ = std::move(history); }
  std::shared_ptr<DecisionsM> Decisions() const { return decisions_; }
  void setDecisions(std::shared_ptr<DecisionsM> decisions) {
    decisions_ = std::move(decisions);
    stamp_ = decisions_ ? decisions_->StampCell() : &kNoStamp;
  }
  int16_t CurrentDecision() const { return currentDecision_; }
  void setCurrentDecision(int16_t v) { currentDecision_ = v; }
  std::shared_ptr<KillListManager> KillList() const { return killList_; }
  void setKillList(std::shared_ptr<KillListManager> manager) { killList_ = std::move(manager); }

  // The one setter of decision values inside the runtime; setBy 1 the
  // calling application, 2 the end user, 3 an action.
  void SetLocalDecision(const automation::Variant& Identifier, const automation::Variant& vNewData, int32_t setBy,
                        bool blnPreset);
  int16_t NextGroup() const { return nextGroup_; }
  void setNextGroup(int16_t v) { nextGroup_ = v; }

  // The rules text as Init read it, kept for the rest of the run: the line
  // number of a decision's rules line (0 when unknown) and a line's text.
  int32_t FileLookupTbl(int32_t decision) const;
  const std::string& RulesLine(int32_t lineNumber) const;
  int32_t RulesLineCount() const { return int32_t(rulesLines_.size()); }

  // Bindings of decision references, valid while the stamp stays the same.
  uint64_t DecisionStamp() const override { return *stamp_; }
  const uint64_t* const* StampCell() const override { return &stamp_; }
  std::shared_ptr<const lexicor::IBoundDecision> BindDecision(const automation::Variant& key) const override;

  const automation::MemberTable& Members() const override;
  std::string ClassName() const override { return "Model"; }

 private:
  void ReadRules(IWizardDocument& document);
  // Adds the decision of the rules line in the tokenizer; a line that cannot
  // be read, or whose number is not its place, is "Invalid Rules File".
  void ReadDecision(int32_t lineNumber, const std::string& line);
  // Field k of the line in the tokenizer; "" for a field it does not have.
  std::string Field(int32_t k);
  void InitialValue(DecisionItemM& decision);

  std::weak_ptr<IRuntimeServices> services_;
  std::shared_ptr<KillListManager> killList_;
  std::shared_ptr<HistoryM> history_;
  std::shared_ptr<DecisionsM> decisions_;
  // The stamp of decisions_, or 0 without a table.
  static constexpr uint64_t kNoStamp = 0;
  const uint64_t* stamp_ = &kNoStamp;
  int16_t currentDecision_ = 0;
  int16_t nextGroup_ = 0;
  lexicor::CToken rulesTok_;
  std::vector<std::string> rulesLines_;
  std::vector<int32_t> fileLookup_;  // decision number - 1 to line number
};

}  // namespace runvale
