// What the decision store and the selectors need of the Back history: its
// top entry, into which every change of the running step is recorded.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "automation/Collection.h"
#include "automation/Variant.h"

namespace runvale {

class IHistoryEntry {
 public:
  virtual ~IHistoryEntry() = default;
  virtual void RecordValue(const automation::Variant& Identifier, const std::string& WhatChanged, int32_t ByWhom,
                           const std::string& OldData, int32_t OldSetAs) = 0;
  virtual void RecordKill(const automation::Variant& Identifier, const std::string& WhatChanged, int32_t ByWhom,
                          std::shared_ptr<automation::Collection> KillItems, int32_t OldSetAs) = 0;
  virtual void RecordSort(const automation::Variant& Identifier, const std::string& WhatChanged, int32_t ByWhom,
                          std::shared_ptr<automation::Collection> SortItems, int32_t OldSetAs) = 0;
};

class IHistory {
 public:
  virtual ~IHistory() = default;
  virtual bool IsEmpty() const = 0;
  // The newest entry; nullptr when the history is empty.
  virtual std::shared_ptr<IHistoryEntry> Top() = 0;
};

}  // namespace runvale
