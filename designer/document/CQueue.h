// A first-in first-out queue of layout nodes.
#pragma once

#include <cstdint>
#include <deque>

#include "document/CmBFSItem.h"

namespace designer {

class CQueue {
 public:
  void EnterQueue(CmBFSItem* item) { items_.push_back(item); }
  // The first item, removed; nullptr when the queue is empty.
  CmBFSItem* ExitQueue();
  // The first item, kept; nullptr when the queue is empty.
  CmBFSItem* Top() const { return items_.empty() ? nullptr : items_.front(); }
  int16_t Count() const { return int16_t(items_.size()); }
  // Oldest first, without removing.
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::deque<CmBFSItem*> items_;
};

}  // namespace designer
