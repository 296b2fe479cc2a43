// Values of the fixed-size Variant types as bare bytes, least significant
// first: how an array of one such type travels, and how a SafeArray may keep
// its elements.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "automation/Variant.h"

namespace automation::bare {

// The bytes of a value of type t; 0 for a type without a fixed size.
constexpr size_t Size(uint16_t t) {
  switch (t) {
    case vbBoolean:
    case vbByte: return 1;
    case vbInteger: return 2;
    case vbLong:
    case vbSingle:
    case vbError: return 4;
    case vbDouble:
    case vbCurrency:
    case vbDate:
    case vbDecimal: return 8;
    default: return 0;
  }
}

// The low Bytes bytes of v, least significant first.
template <int Bytes>
void Store(char* p, uint64_t v) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(p, &v, Bytes);
  } else {
    for (int i = 0; i < Bytes; ++i) p[i] = char((v >> (8 * i)) & 0xff);
  }
}

// A value of Bytes bytes, least significant first.
template <int Bytes>
uint64_t Load(const char* p) {
  uint64_t v = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&v, p, Bytes);
  } else {
    for (int i = 0; i < Bytes; ++i) v |= uint64_t(uint8_t(p[i])) << (8 * i);
  }
  return v;
}

// The bytes of a value of C++ type T.
template <class T>
constexpr int SizeOf() {
  if constexpr (std::is_same_v<T, bool>) return 1;
  else if constexpr (std::is_same_v<T, Currency> || std::is_same_v<T, Date> || std::is_same_v<T, Decimal>) return 8;
  else return int(sizeof(T));
}

// The value bits of a Variant of fixed-size type T, and back. A Boolean is
// True for any bits but 0: whoever reads them from outside checks them first.
template <class T>
uint64_t Bits(const T& x) {
  if constexpr (std::is_same_v<T, bool>) return x ? 1 : 0;
  else if constexpr (std::is_same_v<T, float>) return std::bit_cast<uint32_t>(x);
  else if constexpr (std::is_same_v<T, double>) return std::bit_cast<uint64_t>(x);
  else if constexpr (std::is_same_v<T, Currency>) return uint64_t(x.scaled);
  else if constexpr (std::is_same_v<T, Date>) return std::bit_cast<uint64_t>(x.serial);
  else if constexpr (std::is_same_v<T, Decimal>) return std::bit_cast<uint64_t>(x.value);
  else if constexpr (std::is_same_v<T, ErrorValue>) return uint32_t(x.scode);
  else return uint64_t(std::make_unsigned_t<T>(x));
}

template <class T>
T FromBits(uint64_t v) {
  if constexpr (std::is_same_v<T, bool>) return v != 0;
  else if constexpr (std::is_same_v<T, float>) return std::bit_cast<float>(uint32_t(v));
  else if constexpr (std::is_same_v<T, double>) return std::bit_cast<double>(v);
  else if constexpr (std::is_same_v<T, Currency>) return Currency{int64_t(v)};
  else if constexpr (std::is_same_v<T, Date>) return Date{std::bit_cast<double>(v)};
  else if constexpr (std::is_same_v<T, Decimal>) return Decimal{std::bit_cast<double>(v)};
  else if constexpr (std::is_same_v<T, ErrorValue>) return ErrorValue{int32_t(uint32_t(v))};
  else return T(std::make_unsigned_t<T>(v));
}

// Calls f with a value of the C++ type that holds Variants of type t; does
// nothing for a type without a fixed size.
template <class F>
void WithType(uint16_t t, F&& f) {
  switch (t) {
    case vbBoolean: return f(bool());
    case vbByte: return f(uint8_t());
    case vbInteger: return f(int16_t());
    case vbLong: return f(int32_t());
    case vbSingle: return f(float());
    case vbError: return f(ErrorValue());
    case vbDouble: return f(double());
    case vbCurrency: return f(Currency());
    case vbDate: return f(Date());
    case vbDecimal: return f(Decimal());
    default: return;
  }
}

// The bare values of data, every one of type t, at p (Size(t) bytes each);
// false, with p filled up to there, at the first of another type, or when t
// has no fixed size.
inline bool StoreAll(const std::vector<Variant>& data, uint16_t t, char* p) {
  bool stored = false;
  WithType(t, [&](auto type) {
    using T = decltype(type);
    constexpr int kSize = SizeOf<T>();
    for (const Variant& e : data) {
      const T* x = e.If<T>();
      if (!x) return;
      Store<kSize>(p, Bits(*x));
      p += kSize;
    }
    stored = true;
  });
  return stored;
}

}  // namespace automation::bare
