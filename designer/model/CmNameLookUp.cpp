#include "model/CmNameLookUp.h"

#include <algorithm>
#include <cstdint>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "model/ErrorReporter.h"

namespace designer {

using automation::Variant;

CmNameLookUp::CmNameLookUp() { Clear(); }

void CmNameLookUp::Changed() {
  static uint64_t last = 0;
  generation_ = ++last;
}

void CmNameLookUp::Clear() {
  Changed();
  names_.assign(11, std::string());
  mark_ = 0;
}

void CmNameLookUp::Remove(int16_t i) {
  if (i < 0 || i > UpperBound()) automation::Raise(automation::errSubscript);
  Changed();
  names_[size_t(i)].clear();
}

void CmNameLookUp::Grow(int16_t i) {
  if (i < 0) automation::Raise(automation::errSubscript);
  if (i <= UpperBound()) return;
  Changed();
  // Ten beyond i, as far as a 16-bit number reaches.
  names_.resize(size_t(std::min<int32_t>(int32_t(i) + 10, INT16_MAX)) + 1);
  mark_ = i;
}

std::string CmNameLookUp::Index(int16_t i) {
  std::string name;
  Trap("CmNameLookUp.Index(Get)", [&] {
    Grow(i);
    name = names_[size_t(i)];
  });
  return name;
}

void CmNameLookUp::setIndex(int16_t i, const std::string& name) {
  Trap("CmNameLookUp.Index(Let)", [&] {
    Grow(i);
    Changed();
    names_[size_t(i)] = name;
    if (mark_ < i) mark_ = i;
  });
}

void CmNameLookUp::WriteProperties(keepsack::CKeepsack& bag) {
  const std::string source = "CmNameLookUp.IClassPersistable_WriteProperties";
  Trap(source, [&] { bag.WriteProperty("Count", Variant(mark_), Variant(int16_t(0))); });
  for (int32_t k = 0; k <= mark_; ++k)
    Trap(source, [&] { bag.WriteProperty("Key" + std::to_string(k), Variant(names_[size_t(k)])); });
}

void CmNameLookUp::ReadProperties(keepsack::CKeepsack& bag) {
  const std::string source = "CmNameLookUp.IClassPersistable_ReadProperties";
  int16_t count = 0;
  Trap(source, [&] { count = automation::CInt(bag.ReadProperty("Count", Variant(int16_t(0)))); });
  if (count < 0) {
    Trap(source, [] { automation::Raise(automation::errOverflow); });
    count = 0;
  }
  Changed();
  mark_ = count;
  names_.assign(size_t(std::min<int32_t>(int32_t(count) + 10, INT16_MAX)) + 1, std::string());
  for (int32_t k = 1; k <= count; ++k)
    Trap(source, [&] { names_[size_t(k)] = automation::CStr(bag.ReadProperty("Key" + std::to_string(k))); });
  Changed();
}

}  // namespace designer
