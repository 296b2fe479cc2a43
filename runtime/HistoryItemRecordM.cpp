/*
 * Stores the selector items of a change as a plain list or as a collection, one form at a time.
 * The setters also mark the record as a kill or a sort, which decides how it is later restored.
 */
#include "runtime/HistoryItemRecordM.h"

namespace runvale {

void HistoryItemRecordM::Items::Set(std::shared_ptr<automation::Collection> items) {
  collection_ = std::move(items);
  list_.clear();
  listed_ = false;
}

void HistoryItemRecordM::Items::Set(std::vector<std::shared_ptr<KillListItem>> items) {
  collection_.reset();
  list_ = std::move(items);
  listed_ = true;
}

std::shared_ptr<automation::Collection> HistoryItemRecordM::Items::Collection() const {
  // Runs in a const method, hence the mutable fields. The items are moved out, so a pointer
  // obtained from List before this must no longer be used. Later calls return the same collection,
  // including changes made to it.
  if (listed_) {
    auto c = std::make_shared<automation::Collection>();
    c->Reserve(list_.size());
    for (auto& item : list_) c->Append(automation::Variant(std::move(item)));
    collection_ = std::move(c);
    list_.clear();
    listed_ = false;
  }
  return collection_;
}

void HistoryItemRecordM::setKillItems(std::shared_ptr<automation::Collection> items) {
  mcolKillItems.Set(std::move(items));
  // Positions from an earlier list must not be paired with the new collection.
  killPositions_.clear();
  mblnItemsKilled = true;
}

void HistoryItemRecordM::setKillItems(std::vector<std::shared_ptr<KillListItem>> items) {
  setKillItems(std::move(items), {});
}

void HistoryItemRecordM::setKillItems(std::vector<std::shared_ptr<KillListItem>> items,
                                      std::vector<int32_t> positions) {
  mcolKillItems.Set(std::move(items));
  killPositions_ = std::move(positions);
  mblnItemsKilled = true;
}

void HistoryItemRecordM::setSortItems(std::shared_ptr<automation::Collection> items) {
  mcolSortItems.Set(std::move(items));
  mblnItemsSorted = true;
}

void HistoryItemRecordM::setSortItems(std::vector<std::shared_ptr<KillListItem>> items) {
  mcolSortItems.Set(std::move(items));
  mblnItemsSorted = true;
}

}  // namespace runvale
