/*
 * Records the changes of one wizard step and plays them back. The Record methods all go through
 * Append, which adds one record to records_. Restore hands the records, newest first, to Apply,
 * which chooses between the EarlyFinish switch, a selector's items and a decision's value. For
 * each record written back, Apply adds a reversing action to a shared undo list, which Restore
 * runs when a later record fails. The services are held weakly and must still exist at Restore,
 * while recording does not use them.
 */
#include "runtime/HistoryItemM.h"

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "resources/ActionKeywords.h"
#include "runtime/Model.h"
#include "runtime/Runtime.h"

namespace runvale {

using automation::Args;
using automation::Variant;

namespace {

// The items of every selector that an undo of that name reaches.
std::vector<std::pair<std::shared_ptr<KillList>, std::vector<std::shared_ptr<KillListItem>>>> Snapshot(
    const KillListManager& manager, const std::string& name) {
  // Names are compared in upper case and several lists may match. Each list is kept with its own
  // vector of item pointers, so later changes to the list's order or membership do not alter the
  // snapshot; the items themselves are shared.
  std::vector<std::pair<std::shared_ptr<KillList>, std::vector<std::shared_ptr<KillListItem>>>> kept;
  const std::string key = automation::UCase(name);
  for (int16_t i = 1; i <= manager.Count(); ++i) {
    auto list = manager.Item(i);
    if (automation::UCase(list->Name()->Value()) == key) kept.emplace_back(list, list->Items());
  }
  return kept;
}

// Turns a null collection into error 91. The returned reference does not keep the collection
// alive; Apply can pass a temporary pointer because the record goes on holding the same
// collection.
const automation::Collection& Items(const std::shared_ptr<automation::Collection>& items) {
  if (!items) automation::Raise91();
  return *items;
}

std::vector<std::shared_ptr<KillListItem>> ListOf(const automation::Collection& items) {
  std::vector<std::shared_ptr<KillListItem>> list;
  list.reserve(size_t(items.Count()));
  for (const auto& e : items) list.push_back(automation::ObjectAs<KillListItem>(e.item));
  return list;
}

}  // namespace

HistoryItemM::HistoryItemM(std::weak_ptr<IRuntimeServices> services) : services_(std::move(services)) {}

void HistoryItemM::Append(const Variant& Identifier, const std::string& WhatChanged, int32_t ByWhom, int32_t OldSetAs,
                          const std::function<void(HistoryItemRecordM&)>& fill) {
  // The record joins records_ only as the last step. A ByWhom or OldSetAs of 256 raises in CByte
  // before that and leaves the history entry unchanged.
  auto record = std::make_shared<HistoryItemRecordM>();
  record->setByWhom(automation::CByte(Variant(ByWhom)));
  record->setIdentifier(Identifier);
  record->setOldSetAs(automation::CByte(Variant(OldSetAs)));
  // The callback must run exactly once and before Append returns: the callers' lambdas refer to
  // their parameters, and some move the items out of them.
  fill(*record);
  record->setWhatChanged(WhatChanged);
  records_.push_back(std::move(record));
}

void HistoryItemM::RecordValue(const Variant& Identifier, const std::string& WhatChanged, int32_t ByWhom,
                               const std::string& OldData, int32_t OldSetAs) {
  Append(Identifier, WhatChanged, ByWhom, OldSetAs, [&](HistoryItemRecordM& r) { r.setOldData(OldData); });
}

void HistoryItemM::RecordKill(const Variant& Identifier, const std::string& WhatChanged, int32_t ByWhom,
                              std::shared_ptr<automation::Collection> KillItems, int32_t OldSetAs) {
  Append(Identifier, WhatChanged, ByWhom, OldSetAs, [&](HistoryItemRecordM& r) { r.setKillItems(KillItems); });
}

void HistoryItemM::RecordSort(const Variant& Identifier, const std::string& WhatChanged, int32_t ByWhom,
                              std::shared_ptr<automation::Collection> SortItems, int32_t OldSetAs) {
  Append(Identifier, WhatChanged, ByWhom, OldSetAs, [&](HistoryItemRecordM& r) { r.setSortItems(SortItems); });
}

void HistoryItemM::RecordKill(const Variant& Identifier, const std::string& WhatChanged, int32_t ByWhom,
                              std::vector<std::shared_ptr<KillListItem>> KillItems, int32_t OldSetAs) {
  Append(Identifier, WhatChanged, ByWhom, OldSetAs,
         [&](HistoryItemRecordM& r) { r.setKillItems(std::move(KillItems)); });
}

void HistoryItemM::RecordKill(const Variant& Identifier, const std::string& WhatChanged, int32_t ByWhom,
                              std::vector<std::shared_ptr<KillListItem>> KillItems, std::vector<int32_t> Positions,
                              int32_t OldSetAs) {
  Append(Identifier, WhatChanged, ByWhom, OldSetAs,
         [&](HistoryItemRecordM& r) { r.setKillItems(std::move(KillItems), std::move(Positions)); });
}

void HistoryItemM::RecordSort(const Variant& Identifier, const std::string& WhatChanged, int32_t ByWhom,
                              std::vector<std::shared_ptr<KillListItem>> SortItems, int32_t OldSetAs) {
  Append(Identifier, WhatChanged, ByWhom, OldSetAs,
         [&](HistoryItemRecordM& r) { r.setSortItems(std::move(SortItems)); });
}

void HistoryItemM::Apply(const HistoryItemRecordM& r, IRuntimeServices& services, Undo& undo) {
  auto model = services.RunningModel();
  if (!model) automation::Raise91();
  // The name is tested before the item flags, so a record with this name is handled as the switch
  // whatever else it holds.
  if (UpperAscii(r.WhatChanged()) == resources::keywords::Keyword(resources::keywords::Word::kEarlyFinish).name) {
    const bool on = automation::CBool(Variant(r.OldData()));
    const bool before = services.EarlyFinishOn();
    services.EarlyFinish(on);
    // Holding services by reference is sound because Restore owns a shared pointer to it for as
    // long as the undo list exists.
    undo.push_back([&services, before] { services.EarlyFinish(before); });
    services.Trace("EarlyFinish restored to " + r.OldData());
  } else if (r.ItemsKilled() || r.ItemsSorted()) {
    auto manager = model->KillList();
    if (!manager) automation::Raise91();
    // Taken before the manager changes anything, since the undo needs the lists as they stood.
    auto kept = Snapshot(*manager, r.WhatChanged());
    if (r.ItemsKilled()) {
      // The list form is tried before KillItems is called, because that call converts the list and
      // makes KillItemList return null. With a collection, the positions are used only if the
      // counts agree: two positions and two items go back in place, but a collection that has
      // grown to three is passed without positions.
      const std::vector<int32_t>& positions = r.KillPositions();
      if (const auto* items = r.KillItemList()) {
        manager->UnKill(r.WhatChanged(), *items, positions);
      } else if (const auto& killed = Items(r.KillItems());
                 !positions.empty() && size_t(killed.Count()) == positions.size()) {
        // Asked for as a collection but still the items taken out: each goes back where it was.
        manager->UnKill(r.WhatChanged(), ListOf(killed), positions);
      } else {
        manager->UnKill(r.WhatChanged(), killed);
      }
    } else {
      if (const auto* items = r.SortItemList()) manager->UnSort(r.WhatChanged(), *items);
      else manager->UnSort(r.WhatChanged(), Items(r.SortItems()));
    }
    // The action owns the snapshot and shared pointers to the lists, so it stays usable after
    // Apply returns.
    undo.push_back([kept = std::move(kept)] {
      for (const auto& [list, items] : kept) list->setItems(items);
    });
  } else {
    auto decision = model->Decisions()->Item(r.Identifier());
    // Both old values are read before either setter runs, then copied into the undo action.
    const Variant data = decision->Data();
    const uint8_t setAs = decision->SetAs();
    decision->setData(Variant(r.OldData()));
    decision->setSetAs(r.OldSetAs());
    undo.push_back([decision, data, setAs] {
      decision->setData(data);
      decision->setSetAs(setAs);
    });
    std::string trace = "I";
    trace += automation::CStr(r.Identifier());
    trace += ": Restored to ";
    trace += automation::CStr(decision->Data());
    trace += " from ";
    trace += r.OldData();
    services.Trace(trace);
  }
}

void HistoryItemM::Restore() {
  auto services = services_.lock();
  // The local shared pointer keeps the services alive through the replay and through any undoing.
  if (!services) automation::Raise91();
  // Records that the restore itself writes (the Finish switch records its
  // old state) are not replayed.
  const size_t count = records_.size();
  Undo undo;
  try {
    // Newest first matters when one value changed twice: going from A to B to C records A and then
    // B, and writing back B and then A ends at A. A record added during the loop may reallocate
    // records_, but the record being applied stays where it is, as the vector holds only pointers.
    // With no records the loop does not run.
    for (size_t i = count; i-- > 0;) Apply(*records_[i], *services, undo);
  } catch (...) {
    // Undone in the reverse of the order applied, so that each action meets the state its own
    // record left behind.
    for (auto it = undo.rbegin(); it != undo.rend(); ++it) {
      try {
        (*it)();
      } catch (...) {
        // Undoing puts back values that were held before; go on with the rest.
      }
    }
    // Drops records that the failed attempt added: with three at the start and a fourth written by
    // the switch, three remain and Restore can be tried again.
    records_.resize(count);
    throw;
  }
}

const automation::MemberTable& HistoryItemM::Members() const {
  using H = HistoryItemM;
  // This table offers only Restore and GroupNumber; the recording methods are not in it.
  static const automation::MemberTable t =
      automation::MemberBuilder<H>()
          .method("Restore", 0x60030004,
                  [](H& h, Args&) {
                    h.Restore();
                    return Variant();
                  })
          .get("GroupNumber", 0x68030000, [](H& h, Args&) { return Variant(h.GroupNumber()); })
          .build();
  return t;
}

}  // namespace runvale
