/*
 * Keeps an item's values by column together with a name object that is made only when first asked
 * for. Writing column 0 also sets the text of that name object, while setItemName changes the name
 * alone. Reads are bounded by highest_, which writes push upward.
 */
#include "runtime/KillListItem.h"

#include <algorithm>

#include "automation/Conversions.h"
#include "automation/Error.h"

namespace runvale {

using automation::Args;
using automation::Variant;

namespace {
// Far beyond any column count; keeps a stray index from taking all memory.
constexpr int32_t kMaxIndex = 1 << 20;
// How far the room reaches beyond the highest index stored.
constexpr int32_t kRoom = 10;
}  // namespace

KillListItem::KillListItem() : name_(lexicor::CString::New()) {}

// highest_ is taken from the vector after the move, which works because values_ is declared before
// it. Three values give 2; no values give -1, raised to 0.
KillListItem::KillListItem(std::vector<Variant> values)
    : values_(std::move(values)), highest_(std::max<int32_t>(int32_t(values_.size()) - 1, 0)) {}

lexicor::CStringPtr KillListItem::ItemName() const {
  if (!name_)
    name_ = values_.empty() ? lexicor::CString::New()
                            : lexicor::CString::New(automation::CStr(automation::DefaultValue(values_[0])));
  return name_;
}

void KillListItem::setItemName(const Variant& value) {
  try {
    ItemName()->setValue(automation::CStr(automation::DefaultValue(value)));
  } catch (...) {
    automation::PassOn("Runvale.KillListItem::Let ItemName");
  }
}

Variant KillListItem::ItemData(int32_t Idx) const {
  try {
    // With highest_ at 2, indexes 3 to 12 read Empty and 13 raises.
    if (Idx < 0 || Idx > highest_ + kRoom) automation::Raise(automation::errSubscript);
    return Value(Idx);
  } catch (...) {
    automation::PassOn("Runvale.KillListItem::Get ItemData");
  }
}

const Variant& KillListItem::Empty() {
  // Static, because Value hands out a reference that must outlive the call.
  static const Variant empty;
  return empty;
}

void KillListItem::setItemData(int32_t Idx, const Variant& value) {
  try {
    // Both bounds are tested before anything changes, so a refused index leaves the item as it
    // was.
    if (Idx < 0) automation::Raise(automation::errSubscript);
    if (Idx > kMaxIndex) automation::Raise(automation::errOutOfMemory);
    if (Idx > highest_) highest_ = Idx;
    if (size_t(Idx) >= values_.size()) values_.resize(size_t(Idx) + 1);
    values_[size_t(Idx)] = value;
    // The text goes into the existing name object, so a caller already holding it sees the new
    // name.
    if (Idx == 0) ItemName()->setValue(automation::CStr(automation::DefaultValue(value)));
  } catch (...) {
    automation::PassOn("Runvale.KillListItem::Let ItemData");
  }
}

const automation::MemberTable& KillListItem::Members() const {
  using automation::Arg;
  using K = KillListItem;
  static const automation::MemberTable t =
      automation::MemberBuilder<K>()
          .get("ItemName", 1, [](K& k, Args&) { return Variant(k.ItemName()); })
          .let("ItemName", 1,
               [](K& k, Args& a) {
                 k.setItemName(Arg(a, 0));
                 return Variant();
               })
          .get("ItemData", 2, [](K& k, Args& a) { return k.ItemData(automation::CLng(Arg(a, 0))); })
          .let("ItemData", 2,
               [](K& k, Args& a) {
                 k.setItemData(automation::CLng(Arg(a, 0)), Arg(a, 1));
                 return Variant();
               })
          .build();
  return t;
}

}  // namespace runvale
