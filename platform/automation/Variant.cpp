/*
 * Implements the parts of Variant that need a complete SafeArray, and the array itself. An array
 * holds its elements in one of two forms: as Variants in data_, or packed as raw bytes in bare_
 * while bare_.type is not vbEmpty. Copying or building a large uniform array packs it through
 * KeepBare; reaching an element goes through Data(), which unpacks it through ExpandValues. Code
 * that touches data_ directly has to call Expand first, as RedimPreserve does.
 */
#include "automation/Variant.h"

#include "automation/BareValues.h"
#include "automation/Error.h"

namespace automation {

// The array sits behind a pointer because a SafeArray itself contains Variants, so neither could
// hold the other directly.
Variant::Variant(SafeArray a) : v_(std::make_unique<SafeArray>(std::move(a))) {}

Variant& Variant::operator=(const Variant& o) {
  // The copy comes first: o may be an element of this Variant's own array.
  if (this != &o) v_ = Copy(o.v_);
  return *this;
}

bool Variant::IsArray() const { return std::holds_alternative<std::unique_ptr<SafeArray>>(v_); }

const SafeArray& Variant::Array() const {
  if (!IsArray()) Raise(errTypeMismatch);
  return *std::get<std::unique_ptr<SafeArray>>(v_);
}
SafeArray& Variant::Array() {
  if (!IsArray()) Raise(errTypeMismatch);
  return *std::get<std::unique_ptr<SafeArray>>(v_);
}

uint16_t Variant::VarType() const {
  // Indexed by the position of the alternative in Storage, so both lists must keep the same order.
  // An array adds its element type: an array of Long gives 8192 + 3 = 8195.
  static constexpr uint16_t types[] = {vbEmpty,  vbNull,     vbInteger, vbLong,   vbSingle,
                                       vbDouble, vbCurrency, vbDate,    vbString, vbObject,
                                       vbError,  vbBoolean,  vbDecimal, vbByte,   vbArray};
  if (IsArray()) return uint16_t(vbArray | Array().ElementType());
  return types[v_.index()];
}

std::string Variant::TypeName() const {
  // The cases are positions in Storage, not type numbers: Decimal is 12 here, but its VarType is
  // 14.
  switch (v_.index()) {
    case 0: return "Empty";
    case 1: return "Null";
    case 2: return "Integer";
    case 3: return "Long";
    case 4: return "Single";
    case 5: return "Double";
    case 6: return "Currency";
    case 7: return "Date";
    case 8: return "String";
    case 9: return IsNothing() ? "Nothing" : "Object";
    case 10: return "Error";
    case 11: return "Boolean";
    case 12: return "Decimal";
    case 13: return "Byte";
    default: return "Variant()";
  }
}

bool Variant::IsNumberType() const {
  switch (v_.index()) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 11:
    case 12:
    case 13: return true;
    default: return false;
  }
}

SafeArray::SafeArray(int32_t lower, int32_t upper, uint16_t elementType)
    : SafeArray(std::vector<Bound>{{lower, upper >= lower ? upper - lower + 1 : 0}}, elementType) {}

SafeArray::SafeArray(std::vector<Bound> bounds, uint16_t elementType)
    : bounds_(std::move(bounds)), elementType_(elementType) {
  // No dimensions means no elements; without this the empty product would give 1.
  size_t n = bounds_.empty() ? 0 : 1;
  for (const auto& b : bounds_) n *= size_t(b.count < 0 ? 0 : b.count);
  data_.resize(n);
}

namespace {

// Arrays with fewer elements stay Variants: keeping them bare would save
// little and cost their readers an allocation.
constexpr size_t kBareFrom = 1024;

}  // namespace

SafeArray::SafeArray(std::vector<Bound> bounds, std::vector<Variant> data, uint16_t elementType)
    : bounds_(std::move(bounds)), data_(std::move(data)), elementType_(elementType) {
  size_t n = bounds_.empty() ? 0 : 1;
  for (const auto& b : bounds_) n *= size_t(b.count < 0 ? 0 : b.count);
  if (n != data_.size()) Raise(errSubscript);
  // The swap also frees the vector's memory, which clear() would keep.
  if (data_.size() >= kBareFrom && KeepBare(data_)) std::vector<Variant>().swap(data_);
}

SafeArray SafeArray::FromVector(std::vector<Variant> values, uint16_t elementType) {
  const int32_t n = int32_t(values.size());
  return SafeArray({{0, n}}, std::move(values), elementType);
}

SafeArray SafeArray::FromValues(std::vector<Bound> bounds, uint16_t elementType, uint16_t valueType,
                                std::string values) {
  const size_t size = bare::Size(valueType);
  if (!size || (elementType != vbVariant && elementType != valueType)) Raise(errTypeMismatch);
  SafeArray a;
  a.bounds_ = std::move(bounds);
  a.elementType_ = elementType;
  size_t n = a.bounds_.empty() ? 0 : 1;
  for (const auto& b : a.bounds_) n *= size_t(b.count < 0 ? 0 : b.count);
  // The remainder is tested too: with 2-byte values, 5 bytes would pass for 2 elements by the
  // division alone.
  if (n != values.size() / size || values.size() % size) Raise(errSubscript);
  // The explicit length 2 makes the zero byte part of the set; as a plain C string it would end
  // the text at once.
  if (valueType == vbBoolean && values.find_first_not_of(std::string_view("\0\1", 2)) != std::string::npos)
    Raise(errTypeMismatch);
  // No elements: nothing to keep bare.
  if (n == 0) return a;
  a.bare_.bytes = std::move(values);
  a.bare_.count = n;
  a.bare_.type = valueType;
  return a;
}

// Only the copy is packed; the source keeps its form. KeepBare reads elementType_, so that is set
// first.
SafeArray::SafeArray(const SafeArray& o) : bounds_(o.bounds_), elementType_(o.elementType_) {
  if (o.bare_.type) bare_ = o.bare_;
  else if (o.data_.size() < kBareFrom || !KeepBare(o.data_)) data_ = o.data_;
}

SafeArray& SafeArray::operator=(const SafeArray& o) {
  // The copy is finished before the move, so a failed allocation leaves this array as it was.
  if (this != &o) *this = SafeArray(o);
  return *this;
}

// The first element sets the type for all. The members change only after StoreAll has accepted
// every element, so on false the array is untouched.
bool SafeArray::KeepBare(const std::vector<Variant>& data) {
  if (data.empty()) return false;
  const uint16_t t = data.front().VarType();
  const size_t size = bare::Size(t);
  if (!size || (elementType_ != vbVariant && elementType_ != t)) return false;
  std::string bytes(data.size() * size, '\0');
  if (!bare::StoreAll(data, t, bytes.data())) return false;
  bare_.bytes = std::move(bytes);
  bare_.count = data.size();
  bare_.type = t;
  return true;
}

void SafeArray::ExpandValues() const {
  std::vector<Variant> data;
  data.reserve(bare_.count);
  bare::WithType(bare_.type, [&](auto type) {
    using T = decltype(type);
    constexpr int kSize = bare::SizeOf<T>();
    const char* p = bare_.bytes.data();
    for (size_t i = 0; i < bare_.count; ++i, p += kSize) data.emplace_back(bare::FromBits<T>(bare::Load<kSize>(p)));
  });
  // Both forms exist until the Variants are complete; if building them throws, the bare values are
  // still there.
  data_ = std::move(data);
  bare_ = Bare();
}

int32_t SafeArray::LBound(int d) const {
  if (d < 1 || d > Dimensions()) Raise(errSubscript);
  return bounds_[d - 1].lower;
}
int32_t SafeArray::UBound(int d) const {
  if (d < 1 || d > Dimensions()) Raise(errSubscript);
  // An empty dimension ends one below its start: lower 1 with count 0 gives 0.
  return bounds_[d - 1].lower + bounds_[d - 1].count - 1;
}

// The first index varies fastest. With bounds 0 to 2 and 1 to 4, index (2, 3) gives 2 * 1 + 2 * 3
// = 8. The subtraction is done in 64 bits so that extreme indexes cannot wrap into range.
size_t SafeArray::Offset(std::initializer_list<int32_t> index) const {
  if (index.size() != bounds_.size()) Raise(errSubscript);
  size_t offset = 0, stride = 1;
  size_t d = 0;
  for (int32_t i : index) {
    const Bound& b = bounds_[d++];
    int64_t k = int64_t(i) - b.lower;
    if (k < 0 || k >= b.count) Raise(errSubscript);
    offset += size_t(k) * stride;
    stride *= size_t(b.count);
  }
  return offset;
}

Variant& SafeArray::At(std::initializer_list<int32_t> index) {
  const size_t offset = Offset(index);
  return Data()[offset];
}
const Variant& SafeArray::At(std::initializer_list<int32_t> index) const {
  const size_t offset = Offset(index);
  return Data()[offset];
}

// Only the last dimension can change without moving elements, as it has the largest stride. For 3
// by 4 elements with a last lower bound of 1, upper 6 gives 3 * 6 = 18: the first 12 stay and 6
// Empty ones follow. An array without dimensions becomes 0 to upper.
void SafeArray::RedimPreserve(int32_t upper) {
  Expand();
  if (bounds_.empty()) bounds_.push_back({0, 0});
  Bound& last = bounds_.back();
  int32_t count = upper >= last.lower ? upper - last.lower + 1 : 0;
  size_t inner = 1;
  for (size_t d = 0; d + 1 < bounds_.size(); ++d) inner *= size_t(bounds_[d].count);
  last.count = count;
  data_.resize(inner * size_t(count));
}

}  // namespace automation
