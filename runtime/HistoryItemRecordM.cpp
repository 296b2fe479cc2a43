#include "runtime/HistoryItemRecordM.h"

namespace runvale {

void HistoryItemRecordM::setKillItems(std::shared_ptr<automation::Collection> items) {
  mcolKillItems = std::move(items);
  mblnItemsKilled = true;
}

void HistoryItemRecordM::setSortItems(std::shared_ptr<automation::Collection> items) {
  mcolSortItems = std::move(items);
  mblnItemsSorted = true;
}

}  // namespace runvale
