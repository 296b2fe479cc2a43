// The listener registry of an apartment and the raising of listener events:
// each listener registered for every bit of an event gets a late-bound call
// HandleEvent(event, tags, data, text) in registration order; a listener may
// replace text for the next one, and the last answer counts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "automation/Dispatch.h"
#include "runtime/EventHandlersC.h"

namespace runvale {

class Apartment;

class EventManagerC : public automation::Dispatch {
 public:
  explicit EventManagerC(std::weak_ptr<Apartment> apartment = {});

  // Adds the bits to the entry of the same object, or appends an entry.
  void RegisterEvent(const automation::ObjectPtr& obj, int32_t mask);
  // Clears the bits; an entry without bits is removed. An object that is
  // not registered is ignored.
  void UnRegisterEvent(const automation::ObjectPtr& obj, int32_t mask);
  // Calls the listeners of event, only on an apartment that serves an
  // Application; result is the last answer, false when none is called.
  void EHRaiseEvent(int32_t event, const std::string& data, std::string& text, bool& result);

  const EventHandlersC& Handlers() const { return handlers_; }

  std::string ClassName() const override { return "EventManagerC"; }

 private:
  std::shared_ptr<EventHandlerC> Find(const automation::ObjectPtr& obj, int32_t* index) const;

  std::weak_ptr<Apartment> apartment_;
  EventHandlersC handlers_;
};

}  // namespace runvale
