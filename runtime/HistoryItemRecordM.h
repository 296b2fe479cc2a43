// One change made during a step of the wizard, kept so that Back can write
// it back: what changed, who changed it, and the value, SetAs or selector
// items to restore.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "automation/Collection.h"
#include "automation/Variant.h"

namespace runvale {

class HistoryItemRecordM {
 public:
  uint8_t OldSetAs() const { return uint8_t(mlngOldSetAs); }
  void setOldSetAs(uint8_t v) { mlngOldSetAs = v; }
  const std::string& OldData() const { return mstrOldData; }
  void setOldData(std::string v) { mstrOldData = std::move(v); }
  uint8_t ByWhom() const { return uint8_t(mlngByWhom); }
  void setByWhom(uint8_t v) { mlngByWhom = v; }
  const std::string& WhatChanged() const { return mstrWhatChanged; }
  void setWhatChanged(std::string v) { mstrWhatChanged = std::move(v); }
  const automation::Variant& Identifier() const { return mvntIdentifier; }
  void setIdentifier(automation::Variant v) { mvntIdentifier = std::move(v); }
  // Setting the items also marks the record as a KILL or a SORT.
  std::shared_ptr<automation::Collection> KillItems() const { return mcolKillItems; }
  void setKillItems(std::shared_ptr<automation::Collection> items);
  bool ItemsKilled() const { return mblnItemsKilled; }
  std::shared_ptr<automation::Collection> SortItems() const { return mcolSortItems; }
  void setSortItems(std::shared_ptr<automation::Collection> items);
  bool ItemsSorted() const { return mblnItemsSorted; }

 private:
  automation::Variant mvntIdentifier;
  std::string mstrWhatChanged;
  int32_t mlngByWhom = 0;
  std::string mstrOldData;
  int32_t mlngOldSetAs = 0;
  std::shared_ptr<automation::Collection> mcolKillItems;
  bool mblnItemsKilled = false;
  std::shared_ptr<automation::Collection> mcolSortItems;
  bool mblnItemsSorted = false;
};

}  // namespace runvale
