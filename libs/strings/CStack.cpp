/*
 * Keeps a stack of Variants in a vector, with the bottom at index 0 and top_ at the last value,
 * below 0 when empty. Operations that change the content also take a new stamp through Touch.
 */
#include "strings/CStack.h"

#include <algorithm>
#include <atomic>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "strings/Strings.h"

namespace lexicor {

using automation::Args;
using automation::Variant;

CStack::CStack() : items_(6) { Touch(); }

void CStack::Touch() {
  // The counter is shared by all stacks, so two stacks never carry the same stamp.
  static std::atomic<uint64_t> last{0};
  stamp_ = ++last;
}

void CStack::Push(const Variant& Item) {
  int32_t newTop = top_ + 1;
  // Grows before the write; the limit is checked first, so an overflow leaves the stack unchanged.
  if (newTop >= UpperBound()) {
    // The slot count is kept in 16 bits, as the top index is.
    if (newTop + 10 > 32767) automation::Raise(automation::errOverflow, kLibraryName);
    items_.resize(size_t(newTop) + 11);
  }
  items_[size_t(newTop)] = Item;
  top_ = newTop;
  Touch();
}

Variant CStack::Pop() {
  if (top_ < 0) return Variant::Null();
  Touch();
  return items_[size_t(top_--)];
}

Variant CStack::Top() const {
  if (top_ < 0) return Variant::Null();
  return items_[size_t(top_)];
}

Variant CStack::Peek(int32_t lNum) const {
  if (lNum < 0 || lNum > UpperBound()) return Variant::Null();
  return items_[size_t(lNum)];
}

void CStack::setPeek(int32_t lNum, const Variant& value) {
  if (lNum < 0 || lNum > UpperBound()) return;
  items_[size_t(lNum)] = value;
  Touch();
}

void CStack::Invert() {
  if (top_ < 0) return;
  // Reverses the used slots alone; spare ones stay behind the top.
  std::reverse(items_.begin(), items_.begin() + top_ + 1);
  Touch();
}

std::shared_ptr<CStack> CStack::Copy() const {
  auto copy = std::make_shared<CStack>();
  // Pushing from the bottom up keeps the order.
  for (int32_t i = 0; i < Size(); ++i) copy->Push(items_[size_t(i)]);
  return copy;
}

Variant CStack::PopBottom() {
  // Gives Empty here, where Pop gives Null.
  if (top_ < 0) return Variant();
  Variant bottom = items_[0];
  for (int32_t i = 0; i < top_; ++i) items_[size_t(i)] = items_[size_t(i) + 1];
  --top_;
  Touch();
  return bottom;
}

const automation::MemberTable& CStack::Members() const {
  static const automation::MemberTable t =
      StackMembers<CStack>().method("PopBottom", 8, [](CStack& s, Args&) { return s.PopBottom(); }).build();
  return t;
}

}  // namespace lexicor
