/*
 * Keeps the listeners in a vector and turns the callers' indexes, which start at 1, into vector
 * positions after a range check.
 */
#include "runtime/EventHandlersC.h"

#include "automation/Error.h"

namespace runvale {

int16_t EventHandlersC::Add() {
  // Add returns the count as int16_t, so with 32767 entries it raises the overflow error before
  // appending.
  if (entries_.size() >= size_t(INT16_MAX)) automation::Raise(automation::errOverflow, "Runvale.EventHandlersC::Add");
  entries_.push_back(std::make_shared<EventHandlerC>());
  return int16_t(entries_.size());
}

void EventHandlersC::Remove(int32_t index) {
  if (index < 1 || index > Count()) automation::Raise(automation::errSubscript, "Runvale.EventHandlersC::Remove");
  entries_.erase(entries_.begin() + (index - 1));
}

std::shared_ptr<EventHandlerC> EventHandlersC::Item(int32_t index) const {
  if (index < 1 || index > Count()) automation::Raise(automation::errSubscript, "Runvale.EventHandlersC::Item");
  return entries_[size_t(index) - 1];
}

}  // namespace runvale
