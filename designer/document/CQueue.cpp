#include "document/CQueue.h"

namespace designer {

CmBFSItem* CQueue::ExitQueue() {
  if (items_.empty()) return nullptr;
  CmBFSItem* first = items_.front();
  items_.pop_front();
  return first;
}

}  // namespace designer
