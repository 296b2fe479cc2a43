// The library's own stack of values: the token library's stack without
// PopBottom.
#pragma once

#include <memory>

#include "strings/CStack.h"

namespace plotboard {

// Puts the token library's stack behind a dispatch class with its own name and member table; each
// operation is passed straight to stack_.
class CStack : public automation::Dispatch {
 public:
  void Push(const automation::Variant& item) { stack_.Push(item); }
  automation::Variant Pop() { return stack_.Pop(); }
  automation::Variant Top() const { return stack_.Top(); }
  automation::Variant Peek(int32_t index) const { return stack_.Peek(index); }
  void setPeek(int32_t index, const automation::Variant& value) { stack_.setPeek(index, value); }
  bool IsEmpty() const { return stack_.IsEmpty(); }
  int32_t Size() const { return stack_.Size(); }
  void Invert() { stack_.Invert(); }
  // Fills a new stack by one Push for each At index from 0 up, so later pushes and pops on either
  // leave the other unchanged. An empty stack gives an empty copy, not null.
  std::shared_ptr<CStack> Copy() const {
    auto copy = std::make_shared<CStack>();
    for (int32_t i = 0; i < stack_.Size(); ++i) copy->Push(stack_.At(i));
    return copy;
  }
  const automation::MemberTable& Members() const override;
  std::string ClassName() const override { return "CStack"; }

 private:
  lexicor::CStack stack_;
};

}  // namespace plotboard
