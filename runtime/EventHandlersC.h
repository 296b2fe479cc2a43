// The registered listeners in the order they were first registered.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/EventHandlerC.h"

namespace runvale {

class EventHandlersC : public automation::Dispatch {
 public:
  using Entries = std::vector<std::shared_ptr<EventHandlerC>>;

  // Appends a new, empty entry; its index (from 1) is the new count.
  int16_t Add();
  // Raises 9 for an index outside 1..Count.
  void Remove(int32_t index);
  std::shared_ptr<EventHandlerC> Item(int32_t index) const;
  int32_t Count() const { return int32_t(entries_.size()); }
  Entries::const_iterator begin() const { return entries_.begin(); }
  Entries::const_iterator end() const { return entries_.end(); }

  std::string ClassName() const override { return "EventHandlersC"; }

 private:
  Entries entries_;
};

}  // namespace runvale
