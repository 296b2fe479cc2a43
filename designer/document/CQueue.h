// A first-in first-out queue of layout nodes.
#pragma once

#include <cstdint>
#include <vector>

#include "document/CmBFSItem.h"

namespace designer {

class CQueue {
 public:
  void EnterQueue(CmBFSItem* item);
  // Empty, keeping its room.
  void Clear() {
    items_.clear();
    head_ = 0;
  }
  // The first item, removed; nullptr when the queue is empty.
  CmBFSItem* ExitQueue() { return head_ < items_.size() ? items_[head_++] : nullptr; }
  // The first item, kept; nullptr when the queue is empty.
  CmBFSItem* Top() const { return head_ < items_.size() ? items_[head_] : nullptr; }
  int16_t Count() const { return int16_t(items_.size() - head_); }
  // Oldest first, without removing.
  auto begin() const { return items_.begin() + std::ptrdiff_t(head_); }
  auto end() const { return items_.end(); }

 private:
  // The items from head_ on are queued; an empty queue allocates nothing.
  std::vector<CmBFSItem*> items_;
  size_t head_ = 0;
};

}  // namespace designer
