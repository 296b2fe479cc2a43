// One change made during a step of the wizard, kept so that Back can write
// it back: what changed, who changed it, and the value, SetAs or selector
// items to restore.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "automation/Collection.h"
#include "automation/Variant.h"
#include "runtime/KillListItem.h"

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
  // Setting the items also marks the record as a KILL or a SORT. Items
  // given as a list become a collection when it is first asked for, and
  // from then on the record holds that collection.
  std::shared_ptr<automation::Collection> KillItems() const { return mcolKillItems.Collection(); }
  void setKillItems(std::shared_ptr<automation::Collection> items);
  void setKillItems(std::vector<std::shared_ptr<KillListItem>> items);
  // The items with where each stood (from 0) as the KILL took it out.
  void setKillItems(std::vector<std::shared_ptr<KillListItem>> items, std::vector<int32_t> positions);
  // Empty when the items came without them.
  const std::vector<int32_t>& KillPositions() const { return killPositions_; }
  bool ItemsKilled() const { return mblnItemsKilled; }
  std::shared_ptr<automation::Collection> SortItems() const { return mcolSortItems.Collection(); }
  void setSortItems(std::shared_ptr<automation::Collection> items);
  void setSortItems(std::vector<std::shared_ptr<KillListItem>> items);
  bool ItemsSorted() const { return mblnItemsSorted; }
  // The items while they are held as a list; nullptr once they are a
  // collection.
  const std::vector<std::shared_ptr<KillListItem>>* KillItemList() const { return mcolKillItems.List(); }
  const std::vector<std::shared_ptr<KillListItem>>* SortItemList() const { return mcolSortItems.List(); }

 private:
  // Selector items as a list until they are asked for as a collection.
  class Items {
   public:
    void Set(std::shared_ptr<automation::Collection> items);
    void Set(std::vector<std::shared_ptr<KillListItem>> items);
    std::shared_ptr<automation::Collection> Collection() const;
    const std::vector<std::shared_ptr<KillListItem>>* List() const { return listed_ ? &list_ : nullptr; }

   private:
    mutable std::shared_ptr<automation::Collection> collection_;
    mutable std::vector<std::shared_ptr<KillListItem>> list_;
    mutable bool listed_ = false;
  };

  automation::Variant mvntIdentifier;
  std::string mstrWhatChanged;
  int32_t mlngByWhom = 0;
  std::string mstrOldData;
  int32_t mlngOldSetAs = 0;
  Items mcolKillItems;
  std::vector<int32_t> killPositions_;
  bool mblnItemsKilled = false;
  Items mcolSortItems;
  bool mblnItemsSorted = false;
};

}  // namespace runvale
