// A last-in first-out stack of Variants whose slots can also be read and
// written by index from the bottom.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "automation/Conversions.h"
#include "automation/Dispatch.h"
#include "automation/Variant.h"

namespace lexicor {

class CStack : public automation::Dispatch {
 public:
  // The highest number of items a stack holds.
  static constexpr int32_t kMaxItems = 32765;

  CStack();

  // Error 6 when the stack already holds kMaxItems items.
  void Push(const automation::Variant& Item);
  // Null on an empty stack.
  automation::Variant Pop();
  automation::Variant Top() const;
  // Slot lNum from the bottom, for 0 <= lNum <= the last allocated slot; Null outside.
  automation::Variant Peek(int32_t lNum) const;
  // Overwrites slot lNum under the same rule; ignored outside it.
  void setPeek(int32_t lNum, const automation::Variant& value);
  bool IsEmpty() const { return top_ < 0; }
  int32_t Size() const { return top_ + 1; }
  void Invert();
  std::shared_ptr<CStack> Copy() const;
  // Empty on an empty stack.
  automation::Variant PopBottom();

  // Items 0 to Size() - 1, bottom first.
  const automation::Variant& At(int32_t i) const { return items_[size_t(i)]; }
  // The highest slot index allocated.
  int32_t UpperBound() const { return int32_t(items_.size()) - 1; }

  // Changes whenever the items change; no two states of any stacks share one.
  uint64_t Stamp() const { return stamp_; }

  const automation::MemberTable& Members() const override;
  std::string ClassName() const override { return "CStack"; }

 private:
  void Touch();
  uint64_t stamp_ = 0;
  std::vector<automation::Variant> items_;
  int32_t top_ = -1;
};

// The late-bound members a stack class S shares with CStack (all but
// PopBottom), for CStack and the stacks built on it.
template <class S>
automation::MemberBuilder<S> StackMembers() {
  using automation::Arg;
  using automation::Args;
  using automation::CLng;
  using automation::Variant;
  automation::MemberBuilder<S> b;
  b.method("Push", 1,
           [](S& s, Args& a) {
             s.Push(Arg(a, 0));
             return Variant();
           })
      .method("Pop", 2, [](S& s, Args&) { return s.Pop(); })
      .method("Top", automation::DISPID_VALUE, [](S& s, Args&) { return s.Top(); })
      .get("Peek", 3, [](S& s, Args& a) { return s.Peek(CLng(Arg(a, 0))); })
      .let("Peek", 3,
           [](S& s, Args& a) {
             s.setPeek(CLng(Arg(a, 0)), Arg(a, 1));
             return Variant();
           })
      .method("IsEmpty", 4, [](S& s, Args&) { return Variant(s.IsEmpty()); })
      .get("Size", 5, [](S& s, Args&) { return Variant(s.Size()); })
      .method("Invert", 6,
              [](S& s, Args&) {
                s.Invert();
                return Variant();
              })
      .method("Copy", 7, [](S& s, Args&) { return Variant(s.Copy()); });
  return b;
}

}  // namespace lexicor
