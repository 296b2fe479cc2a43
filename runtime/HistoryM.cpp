/*
 * Keeps the steps of the running wizard as a stack of HistoryItemM entries. Push opens an entry
 * for the current group, and Pop restores the newest one and returns its group, so the two must be
 * called in matching order.
 */
#include "runtime/HistoryM.h"

#include "automation/Error.h"
#include "runtime/Model.h"

namespace runvale {

using automation::Args;
using automation::Variant;

HistoryM::HistoryM(std::weak_ptr<IRuntimeServices> services) : services_(std::move(services)) {}

void HistoryM::Push() {
  auto item = std::make_shared<HistoryItemM>(services_);
  // Without services or a running model the entry is still pushed, with group number 0.
  if (auto services = services_.lock())
    if (auto model = services->RunningModel()) item->setGroupNumber(model->CurrentDecision());
  items_.push_back(std::move(item));
}

int16_t HistoryM::Pop() {
  try {
    if (items_.empty()) automation::Raise(automation::errSubscript, "Runvale");
    auto top = items_.back();
    // A group number of 0 becomes 1, while 5 stays 5.
    const int16_t group = top->GroupNumber() < 1 ? int16_t(1) : top->GroupNumber();
    // Restoring comes before removal, so an entry whose Restore throws is still on top for another
    // attempt.
    top->Restore();
    items_.pop_back();
    return group;
  } catch (...) {
    automation::PassOn("Runvale.HistoryM::Pop");
  }
}

const automation::MemberTable& HistoryM::Members() const {
  using H = HistoryM;
  static const automation::MemberTable t =
      automation::MemberBuilder<H>()
          .method("Push", 0x60030002,
                  [](H& h, Args&) {
                    h.Push();
                    return Variant();
                  })
          .method("Pop", 0x60030003, [](H& h, Args&) { return Variant(h.Pop()); })
          .get("Top", 0x68030001, [](H& h, Args&) { return Variant(h.Top()); })
          .set("Top", 0x68030001, [](H&, Args&) { return Variant(); })
          .get("IsEmpty", 0x68030000, [](H& h, Args&) { return Variant(h.IsEmpty()); })
          .build();
  return t;
}

}  // namespace runvale
