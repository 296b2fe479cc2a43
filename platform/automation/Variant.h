// The automation Variant: a tagged value with the platform's type numbers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace automation {

class Dispatch;
class SafeArray;

enum VarType : uint16_t {
  vbEmpty = 0,
  vbNull = 1,
  vbInteger = 2,
  vbLong = 3,
  vbSingle = 4,
  vbDouble = 5,
  vbCurrency = 6,
  vbDate = 7,
  vbString = 8,
  vbObject = 9,
  vbError = 10,
  vbBoolean = 11,
  vbVariant = 12,
  vbDecimal = 14,
  vbByte = 17,
  vbArray = 8192,
};

// A fixed-point value scaled by 10000, as the platform's Currency.
struct Currency {
  int64_t scaled = 0;
  friend bool operator==(Currency, Currency) = default;
};
// A date as days since 30 December 1899, the fraction being the time of day.
struct Date {
  double serial = 0;
  friend bool operator==(Date, Date) = default;
};
// An error value (the platform's VT_ERROR), such as a missing optional argument.
struct ErrorValue {
  int32_t scode = 0;
  friend bool operator==(ErrorValue, ErrorValue) = default;
};
// Decimal is kept as a double with its own type number; nothing here computes
// beyond double precision with it.
struct Decimal {
  double value = 0;
  friend bool operator==(Decimal, Decimal) = default;
};
struct NullValue {
  friend bool operator==(NullValue, NullValue) = default;
};

using ObjectPtr = std::shared_ptr<Dispatch>;

class Variant {
 public:
  Variant() : v_() {}
  Variant(NullValue) : v_(NullValue{}) {}
  Variant(int16_t x) : v_(x) {}
  Variant(int32_t x) : v_(x) {}
  Variant(float x) : v_(x) {}
  Variant(double x) : v_(x) {}
  Variant(Currency x) : v_(x) {}
  Variant(Date x) : v_(x) {}
  Variant(std::string s) : v_(std::move(s)) {}
  Variant(std::string_view s) : v_(std::string(s)) {}
  Variant(const char* s) : v_(std::string(s)) {}
  Variant(ObjectPtr o) : v_(std::move(o)) {}
  template <class T, class = std::enable_if_t<std::is_base_of_v<Dispatch, T>>>
  Variant(std::shared_ptr<T> o) : v_(ObjectPtr(std::move(o))) {}
  Variant(std::nullptr_t) : v_(ObjectPtr()) {}  // Nothing
  Variant(ErrorValue e) : v_(e) {}
  Variant(bool b) : v_(b) {}
  Variant(Decimal d) : v_(d) {}
  Variant(uint8_t b) : v_(b) {}
  Variant(SafeArray a);

  Variant(const Variant& o) : v_(Copy(o.v_)) {}
  Variant(Variant&& o) noexcept : v_(std::move(o.v_)) {}
  Variant& operator=(const Variant& o);
  Variant& operator=(Variant&& o) noexcept {
    v_ = std::move(o.v_);
    return *this;
  }
  ~Variant();

  static Variant Null() { return Variant(NullValue{}); }
  // The value of a missing optional argument.
  static Variant Missing() { return Variant(ErrorValue{int32_t(0x80020004)}); }

  // The platform's VarType: the type number, plus vbArray for arrays.
  uint16_t VarType() const;
  // "Empty", "Null", "Integer", "Long", "String", "Object", "Nothing", ...
  std::string TypeName() const;

  bool IsEmpty() const { return v_.index() == 0; }
  bool IsNull() const { return std::holds_alternative<NullValue>(v_); }
  bool IsString() const { return std::holds_alternative<std::string>(v_); }
  bool IsObject() const { return std::holds_alternative<ObjectPtr>(v_); }
  bool IsNothing() const { return IsObject() && !std::get<ObjectPtr>(v_); }
  bool IsArray() const;
  bool IsBoolean() const { return std::holds_alternative<bool>(v_); }
  bool IsMissing() const {
    return std::holds_alternative<ErrorValue>(v_) && std::get<ErrorValue>(v_).scode == int32_t(0x80020004);
  }
  // A value of a numeric type (Integer, Long, Single, Double, Currency, Decimal,
  // Byte, Boolean); not a text, even a numeric one.
  bool IsNumberType() const;

  // Direct access; the caller checks the type first.
  const std::string& String() const { return std::get<std::string>(v_); }
  std::string& String() { return std::get<std::string>(v_); }
  const ObjectPtr& Object() const { return std::get<ObjectPtr>(v_); }
  const SafeArray& Array() const;
  SafeArray& Array();
  template <class T>
  const T* If() const {
    return std::get_if<T>(&v_);
  }

  using Storage = std::variant<std::monostate, NullValue, int16_t, int32_t, float, double, Currency, Date, std::string,
                               ObjectPtr, ErrorValue, bool, Decimal, uint8_t, std::unique_ptr<SafeArray>>;
  const Storage& storage() const { return v_; }

 private:
  // A copy of s built in place, without a visit; arrays are values: copied too.
  template <size_t I = 0>
  static Storage Copy(const Storage& s);

  // In a union so that only the values that own something run a destructor:
  // an array of numbers is freed without a call for each element.
  union {
    Storage v_;
  };
};

// A Variant array of one or more dimensions, each with its own lower bound.
// Elements are kept in column-major order as the platform keeps them.
class SafeArray {
 public:
  struct Bound {
    int32_t lower = 0;
    int32_t count = 0;
  };
  SafeArray() = default;
  // An array of 1,024 elements or more that are all values of one
  // fixed-size type keeps them bare (see FromValues) when it is copied or
  // made from a vector of them.
  SafeArray(const SafeArray& o);
  SafeArray& operator=(const SafeArray& o);
  SafeArray(SafeArray&&) noexcept = default;
  SafeArray& operator=(SafeArray&&) noexcept = default;
  // One dimension lower..upper (upper may be lower - 1 for an empty array).
  SafeArray(int32_t lower, int32_t upper, uint16_t elementType = vbVariant);
  explicit SafeArray(std::vector<Bound> bounds, uint16_t elementType = vbVariant);
  // The bounds with these elements, in column-major order; error 9 when
  // their number is not the bounds' size.
  SafeArray(std::vector<Bound> bounds, std::vector<Variant> data, uint16_t elementType);
  // A 0-based one-dimensional array of the values.
  static SafeArray FromVector(std::vector<Variant> values, uint16_t elementType = vbVariant);
  // The bounds with elements that are all values of one fixed-size type
  // (valueType: Boolean, Byte, Integer, Long, Single, Error, Double,
  // Currency, Date or Decimal), given as their bare bytes in column-major
  // order, least significant byte first, a Boolean as one byte 0 or 1 (as
  // they travel between processes). They are kept so until an element or
  // Data() is reached, when they become Variants. Raises 13 when valueType
  // has no fixed size, elementType is neither vbVariant nor valueType, or a
  // Boolean is neither 0 nor 1; 9 when the bytes are not the bounds' size.
  static SafeArray FromValues(std::vector<Bound> bounds, uint16_t elementType, uint16_t valueType, std::string values);

  uint16_t ElementType() const { return elementType_; }
  int Dimensions() const { return int(bounds_.size()); }
  // Bounds of dimension d (1-based, as LBound and UBound take it); error 9 outside.
  int32_t LBound(int d = 1) const;
  int32_t UBound(int d = 1) const;
  size_t Size() const { return bare_.type ? bare_.count : data_.size(); }
  // The type of the bare values that the elements are kept as (see
  // FromValues), and their bytes; vbEmpty and no bytes once they are Variants.
  uint16_t ValuesType() const { return bare_.type; }
  const std::string& Values() const { return bare_.bytes; }

  // Element by index (one per dimension); error 9 when out of range.
  Variant& At(std::initializer_list<int32_t> index);
  const Variant& At(std::initializer_list<int32_t> index) const;
  Variant& operator[](int32_t i) { return At({i}); }
  const Variant& operator[](int32_t i) const { return At({i}); }

  // ReDim Preserve of the last dimension.
  void RedimPreserve(int32_t upper);

  // The elements in column-major order; bare values become Variants first.
  std::vector<Variant>& Data() {
    Expand();
    return data_;
  }
  const std::vector<Variant>& Data() const {
    Expand();
    return data_;
  }

 private:
  size_t Offset(std::initializer_list<int32_t> index) const;
  // Bare values into Variants. Also from a const array, which is therefore
  // not read from two threads at once while its values are bare.
  void Expand() const {
    if (bare_.type) ExpandValues();
  }
  void ExpandValues() const;
  // Keeps data as bare values when they allow it; false when they do not.
  bool KeepBare(const std::vector<Variant>& data);
  // The elements as count bare values of type, while type is not vbEmpty;
  // what is moved from has none.
  struct Bare {
    std::string bytes;
    size_t count = 0;
    uint16_t type = vbEmpty;
    Bare() = default;
    Bare(const Bare&) = default;
    Bare& operator=(const Bare&) = default;
    Bare(Bare&& o) noexcept
        : bytes(std::move(o.bytes)), count(std::exchange(o.count, 0)), type(std::exchange(o.type, vbEmpty)) {}
    Bare& operator=(Bare&& o) noexcept {
      bytes = std::move(o.bytes);
      count = std::exchange(o.count, 0);
      type = std::exchange(o.type, vbEmpty);
      return *this;
    }
  };
  std::vector<Bound> bounds_;
  mutable std::vector<Variant> data_;
  mutable Bare bare_;
  uint16_t elementType_ = vbVariant;
};

// Here, where SafeArray is complete, so that arrays of Variants free their
// elements without a call for each.
inline Variant::~Variant() {
  constexpr auto owns = []<size_t... I>(std::index_sequence<I...>) {
    return ((uint32_t(!std::is_trivially_destructible_v<std::variant_alternative_t<I, Storage>>) << I) | ...);
  }
  (std::make_index_sequence<std::variant_size_v<Storage>>());
  static_assert(std::variant_size_v<Storage> < 32);
  const size_t i = v_.index();
  if (i < std::variant_size_v<Storage> && ((owns >> i) & 1)) v_.~Storage();
}

template <size_t I>
Variant::Storage Variant::Copy(const Storage& s) {
  if constexpr (I + 1 < std::variant_size_v<Storage>) {
    if (s.index() != I) return Copy<I + 1>(s);
  } else {
    if (s.index() != I) return Storage();  // valueless
  }
  using T = std::variant_alternative_t<I, Storage>;
  if constexpr (std::is_same_v<T, std::unique_ptr<SafeArray>>)
    return Storage(std::in_place_index<I>, std::make_unique<SafeArray>(*std::get<I>(s)));
  else return Storage(std::in_place_index<I>, *std::get_if<I>(&s));
}

}  // namespace automation
