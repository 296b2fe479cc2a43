/*
 * Registers objects with a mask of event bits and calls them back when an event is raised.
 * Registering and unregistering go through Find, so an object has one entry whose bits are merged
 * or cleared. Raising an event walks that list and hands the text from one listener to the next.
 */
#include "runtime/EventManagerC.h"

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "runtime/Apartment.h"
#include "runtime/StartUp.h"

namespace runvale {

using automation::Variant;

EventManagerC::EventManagerC(std::weak_ptr<Apartment> apartment) : apartment_(std::move(apartment)) {}

std::shared_ptr<EventHandlerC> EventManagerC::Find(const automation::ObjectPtr& obj, int32_t* index) const {
  int32_t i = 0;
  for (const auto& entry : handlers_) {
    ++i;
    // Entries match by object identity: two distinct objects with equal contents get separate
    // entries.
    if (entry->CallObject().get() == obj.get()) {
      if (index) *index = i;
      return entry;
    }
  }
  return nullptr;
}

void EventManagerC::RegisterEvent(const automation::ObjectPtr& obj, int32_t mask) {
  if (!obj) automation::Raise91();
  if (auto entry = Find(obj, nullptr)) {
    entry->setEvents(entry->Events() | mask);
    return;
  }
  auto entry = handlers_.Item(handlers_.Add());
  entry->setCallObject(obj);
  entry->setEvents(mask);
}

void EventManagerC::UnRegisterEvent(const automation::ObjectPtr& obj, int32_t mask) {
  int32_t index = 0;
  auto entry = obj ? Find(obj, &index) : nullptr;
  if (!entry) return;
  entry->setEvents(entry->Events() & ~mask);
  if (entry->Events() == 0) handlers_.Remove(index);
}

void EventManagerC::EHRaiseEvent(int32_t event, const std::string& data, std::string& text, bool& result) {
  // A listener may register, unregister or end the wizard while it answers.
  auto self = shared_from_this();
  try {
    auto apartment = apartment_.lock();
    std::vector<std::string> tags = apartment ? apartment->PageTags() : std::vector<std::string>{""};
    if (tags.empty()) tags.push_back("");
    result = false;
    if (!apartment || IsAutomationStart(*apartment) == 0) return;
    // The loop runs over a copy because adding or removing entries would invalidate iterators into
    // handlers_. The entries themselves are shared, so a listener whose bits are cleared during
    // the loop is skipped when its turn comes.
    std::vector<std::shared_ptr<EventHandlerC>> listeners(handlers_.begin(), handlers_.end());
    for (const auto& entry : listeners) {
      // All bits of the event must be registered: mask 6 accepts event 4, but mask 4 does not
      // accept event 6.
      if ((entry->Events() & event) != event || !entry->CallObject()) continue;
      std::vector<Variant> values;
      for (const std::string& t : tags) values.emplace_back(t);
      automation::Args args{Variant(event),
                            Variant(automation::SafeArray::FromVector(std::move(values), automation::vbString)),
                            Variant(data), Variant(text)};
      const Variant answer = entry->CallObject()->Invoke("HandleEvent", automation::MemberKind::Method, args);
      result = automation::CBool(answer);
      text = automation::CStr(args[3]);
    }
  } catch (...) {
    automation::PassOn("Runvale.EventManager::EHRaiseEvent");
  }
}

}  // namespace runvale
