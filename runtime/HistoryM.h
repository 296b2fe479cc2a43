// The Back history of a running wizard: one entry for every step forward,
// the newest on top. Every change of the running step is recorded in the
// top entry; Pop writes the newest step's changes back.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "automation/Dispatch.h"
#include "automation/Variant.h"
#include "runtime/HistoryItemM.h"
#include "runtime/IRuntimeServices.h"

namespace runvale {

class HistoryM : public automation::Dispatch {
 public:
  explicit HistoryM(std::weak_ptr<IRuntimeServices> services = {});

  // A new top entry for the group now shown (the model's CurrentDecision).
  void Push();
  // Restores the top entry and removes it; the group to show, at least 1.
  // On an error the entry stays.
  int16_t Pop();
  // The newest entry; nullptr when the history is empty.
  std::shared_ptr<HistoryItemM> Top() const { return items_.empty() ? nullptr : items_.back(); }
  // Has no effect.
  void setTop(const std::shared_ptr<HistoryItemM>&) {}
  bool IsEmpty() const { return items_.empty(); }
  int32_t Count() const { return int32_t(items_.size()); }

  const automation::MemberTable& Members() const override;
  std::string ClassName() const override { return "HistoryM"; }

 private:
  std::weak_ptr<IRuntimeServices> services_;
  std::vector<std::shared_ptr<HistoryItemM>> items_;
};

}  // namespace runvale
