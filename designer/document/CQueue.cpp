#include "document/CQueue.h"

namespace designer {

void CQueue::EnterQueue(CmBFSItem* item) {
  // A queue emptied by ExitQueue starts again at the front.
  if (head_ == items_.size()) {
    items_.clear();
    head_ = 0;
  }
  items_.push_back(item);
}

}  // namespace designer
