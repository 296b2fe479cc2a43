// One registered listener: the object called back and its event bits.
#pragma once

#include <cstdint>

#include "automation/Dispatch.h"

namespace runvale {

class EventHandlerC : public automation::Dispatch {
 public:
  const automation::ObjectPtr& CallObject() const { return callObject_; }
  void setCallObject(automation::ObjectPtr v) { callObject_ = std::move(v); }
  int32_t Events() const { return events_; }
  void setEvents(int32_t v) { events_ = v; }

  std::string ClassName() const override { return "EventHandlerC"; }

 private:
  automation::ObjectPtr callObject_;
  int32_t events_ = 0;
};

}  // namespace runvale
