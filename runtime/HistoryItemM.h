// One step forward of the running wizard: the group whose page it left and
// the changes made while it ran, which Restore writes back.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "automation/Collection.h"
#include "automation/Dispatch.h"
#include "automation/Variant.h"
#include "runtime/HistoryItemRecordM.h"
#include "runtime/IRuntimeServices.h"

namespace runvale {

class HistoryItemM : public automation::Dispatch {
 public:
  explicit HistoryItemM(std::weak_ptr<IRuntimeServices> services = {});

  // Writes the records back, newest first. All or nothing: when one fails,
  // those already written back are undone and the entry is left as it was.
  void Restore();
  int16_t GroupNumber() const { return mintGroupNumber; }
  void setGroupNumber(int16_t v) { mintGroupNumber = v; }

  // ByWhom and OldSetAs are kept as bytes: error 6 outside 0 to 255.
  void RecordValue(const automation::Variant& Identifier, const std::string& WhatChanged, int32_t ByWhom,
                   const std::string& OldData, int32_t OldSetAs);
  void RecordKill(const automation::Variant& Identifier, const std::string& WhatChanged, int32_t ByWhom,
                  std::shared_ptr<automation::Collection> KillItems, int32_t OldSetAs);
  void RecordSort(const automation::Variant& Identifier, const std::string& WhatChanged, int32_t ByWhom,
                  std::shared_ptr<automation::Collection> SortItems, int32_t OldSetAs);
  // The same with the items as a list, made a collection only when asked for.
  void RecordKill(const automation::Variant& Identifier, const std::string& WhatChanged, int32_t ByWhom,
                  std::vector<std::shared_ptr<KillListItem>> KillItems, int32_t OldSetAs);
  // A KILL's items with where each stood as it was taken out, so that Back
  // puts each where it was.
  void RecordKill(const automation::Variant& Identifier, const std::string& WhatChanged, int32_t ByWhom,
                  std::vector<std::shared_ptr<KillListItem>> KillItems, std::vector<int32_t> Positions,
                  int32_t OldSetAs);
  void RecordSort(const automation::Variant& Identifier, const std::string& WhatChanged, int32_t ByWhom,
                  std::vector<std::shared_ptr<KillListItem>> SortItems, int32_t OldSetAs);

  const std::vector<std::shared_ptr<HistoryItemRecordM>>& Records() const { return records_; }

  const automation::MemberTable& Members() const override;
  std::string ClassName() const override { return "HistoryItemM"; }

 private:
  using Undo = std::vector<std::function<void()>>;
  // A new record, filled in the order the fields are kept.
  void Append(const automation::Variant& Identifier, const std::string& WhatChanged, int32_t ByWhom, int32_t OldSetAs,
              const std::function<void(HistoryItemRecordM&)>& fill);
  void Apply(const HistoryItemRecordM& record, IRuntimeServices& services, Undo& undo);

  std::weak_ptr<IRuntimeServices> services_;
  std::vector<std::shared_ptr<HistoryItemRecordM>> records_;
  int16_t mintGroupNumber = 0;
};

}  // namespace runvale
