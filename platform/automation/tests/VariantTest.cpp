/*
 * Checks that a Variant keeps its kind and value through copies, moves and assignments, and that
 * arrays behave as values of their own. The later tests deal with arrays whose elements are kept
 * as bare bytes of one type. ValuesType() names that type while the bytes are kept and gives
 * vbEmpty once the elements are Variants. Reading an element changes the form, even through a
 * const reference, so the tests have to ask for the form before they look at the elements.
 */
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "automation/Dispatch.h"
#include "automation/Error.h"
#include "automation/Variant.h"

using namespace automation;

namespace {

class Thing : public Dispatch {
 public:
  const MemberTable& Members() const override {
    static const MemberTable t = MemberBuilder<Thing>().build();
    return t;
  }
};

// One value of every kind a Variant holds, an array among them.
std::vector<Variant> EveryKind(const ObjectPtr& object) {
  // Moved into the last entry below, so that entry alone owns these elements.
  std::vector<Variant> inner{Variant(int32_t(7)), Variant("seven")};
  return {Variant(),
          Variant::Null(),
          Variant(int16_t(-2)),
          Variant(int32_t(70000)),
          Variant(1.5f),
          Variant(2.25),
          Variant(Currency{12345}),
          Variant(Date{36526.5}),
          Variant(std::string(100, 't')),
          Variant(object),
          Variant(nullptr),
          Variant(ErrorValue{-3}),
          Variant(true),
          Variant(Decimal{0.125}),
          Variant(uint8_t(200)),
          Variant(SafeArray::FromVector(std::move(inner)))};
}

// A failed ASSERT leaves only this function, so the calling test goes on with its next value. The
// storage index is compared besides the type so that both values hold the same alternative.
void ExpectSame(const Variant& a, const Variant& b) {
  ASSERT_EQ(a.VarType(), b.VarType());
  ASSERT_EQ(a.storage().index(), b.storage().index());
  if (a.IsArray()) {
    ASSERT_EQ(a.Array().Size(), b.Array().Size());
    EXPECT_NE(&a.Array(), &b.Array());  // arrays are values
    for (size_t i = 0; i < a.Array().Size(); ++i) ExpectSame(a.Array().Data()[i], b.Array().Data()[i]);
  } else if (a.IsObject()) {
    // Objects are shared, not duplicated: both sides must point to the same one.
    EXPECT_EQ(a.Object(), b.Object());
  } else {
    EXPECT_TRUE(a.storage() == b.storage()) << a.TypeName();
  }
}

TEST(Variant, CopiesAndMovesKeepEveryKindAndValue) {
  auto object = std::make_shared<Thing>();
  const std::vector<Variant> originals = EveryKind(object);
  for (const Variant& v : originals) {
    SCOPED_TRACE(v.TypeName());
    Variant copied(v);
    ExpectSame(v, copied);
    // Assigned over a value of each other kind.
    for (const Variant& other : EveryKind(object)) {
      // Every kind is assigned over every kind, 16 by 16, because the assignment must release
      // whatever the target held before.
      Variant assigned = other;
      assigned = v;
      ExpectSame(v, assigned);
    }
    Variant moved(std::move(copied));
    ExpectSame(v, moved);
    Variant moveAssigned(std::string("before"));
    moveAssigned = std::move(moved);
    ExpectSame(v, moveAssigned);
  }
  // The copies hold the object as often as they live.
  EXPECT_EQ(object.use_count(), 2);
}

TEST(Variant, ACopiedArrayChangesAlone) {
  Variant a(SafeArray::FromVector({Variant(int32_t(1)), Variant("one")}));
  Variant b = a;
  b.Array().Data()[0] = Variant(int32_t(2));
  // Text is changed in place here, which would show through in the first array if the two shared
  // their elements.
  b.Array().Data()[1].String() += "+";
  EXPECT_EQ(*a.Array().Data()[0].If<int32_t>(), 1);
  EXPECT_EQ(a.Array().Data()[1].String(), "one");
  EXPECT_EQ(*b.Array().Data()[0].If<int32_t>(), 2);
  EXPECT_EQ(b.Array().Data()[1].String(), "one+");
}

// The value assigned may live in the array that the assignment replaces.
TEST(Variant, TakesAnElementOfItsOwnArray) {
  Variant numbers(SafeArray::FromVector({Variant(int32_t(10)), Variant(int32_t(11))}));
  // The source is destroyed along with the old array, so its value has to be taken out before the
  // array is released.
  numbers = numbers.Array().Data()[1];
  ASSERT_EQ(numbers.VarType(), vbLong);
  EXPECT_EQ(*numbers.If<int32_t>(), 11);

  // Texts this long normally live on the heap, so reading one after its array is gone would touch
  // freed memory.
  Variant texts(SafeArray::FromVector({Variant(std::string(64, 'a')), Variant(std::string(64, 'b'))}));
  texts = texts.Array().Data()[0];
  ASSERT_TRUE(texts.IsString());
  EXPECT_EQ(texts.String(), std::string(64, 'a'));

  // Here the source is itself an array inside the array being replaced.
  Variant nested(SafeArray::FromVector({Variant(SafeArray::FromVector({Variant(true)}))}));
  nested = nested.Array().Data()[0];
  ASSERT_TRUE(nested.IsArray());
  EXPECT_EQ(*nested.Array().Data()[0].If<bool>(), true);
}

// Same type and value, arrays element by element; floating point by its bits.
bool SameBits(const Variant& a, const Variant& b) {
  // With equal indexes both sides hold the same alternative, which is what makes it valid to
  // dereference the pointers taken from the second value below.
  if (a.storage().index() != b.storage().index()) return false;
  if (a.IsArray()) {
    if (a.Array().Size() != b.Array().Size()) return false;
    for (size_t i = 0; i < a.Array().Size(); ++i)
      if (!SameBits(a.Array().Data()[i], b.Array().Data()[i])) return false;
    return true;
  }
  // Plain comparison would reject a NaN that was kept correctly and would miss a lost sign on
  // zero.
  if (auto d = a.If<double>()) return std::bit_cast<uint64_t>(*d) == std::bit_cast<uint64_t>(*b.If<double>());
  if (auto f = a.If<float>()) return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(*b.If<float>());
  if (auto d = a.If<Date>()) return std::bit_cast<uint64_t>(d->serial) == std::bit_cast<uint64_t>(b.If<Date>()->serial);
  if (auto d = a.If<Decimal>())
    return std::bit_cast<uint64_t>(d->value) == std::bit_cast<uint64_t>(b.If<Decimal>()->value);
  return a.storage() == b.storage();
}

// Large arrays of one type of each fixed size: a copy keeps their bare
// values, and reading an element gives it back as it was, extreme values
// and the bits of a NaN included.
const struct PlainCase {
  // The size is the number of bytes one bare value takes. A later test picks the Longs as entry 3,
  // so the order of the entries matters.
  uint16_t type;
  size_t size;
  std::vector<Variant> samples;
} kPlainCases[] = {
    {vbBoolean, 1, {true, false}},
    {vbByte, 1, {uint8_t(0), uint8_t(255)}},
    {vbInteger, 2, {int16_t(-32768), int16_t(32767), int16_t(-1)}},
    {vbLong, 4, {std::numeric_limits<int32_t>::min(), int32_t(-1), int32_t(70000)}},
    {vbSingle, 4, {-0.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}},
    {vbError, 4, {ErrorValue{2007}, Variant::Missing()}},
    {vbDouble, 8, {-0.0, 1e-310, std::bit_cast<double>(uint64_t(0x7ff8000000000abcULL))}},
    {vbCurrency, 8, {Currency{std::numeric_limits<int64_t>::min()}, Currency{1}}},
    {vbDate, 8, {Date{45000.75}, Date{-1}}},
    {vbDecimal, 8, {Decimal{1e300}, Decimal{-0.5}}},
};

std::vector<Variant> ManyOf(const PlainCase& c, size_t n) {
  std::vector<Variant> values;
  // The samples repeat in turn, so each stands at many positions.
  for (size_t i = 0; i < n; ++i) values.push_back(c.samples[i % c.samples.size()]);
  return values;
}

TEST(SafeArray, ALargeArrayOfOneTypeOfValuesKeepsThemBareAndGivesThemBack) {
  constexpr size_t n = 3000;
  // A bound is a lower index and a count: -5 to 54 and 1 to 50, which is 60 * 50 = 3000 elements.
  const std::vector<SafeArray::Bound> bounds{{-5, 60}, {1, int32_t(n / 60)}};
  auto expectSame = [&](const SafeArray& a, const std::vector<Variant>& values) {
    for (size_t i = 0; i < n; ++i) ASSERT_TRUE(SameBits(a.Data()[i], values[i])) << i;
  };
  for (const PlainCase& c : kPlainCases) {
    // Each type is tried in an array of Variants and in an array declared with that type.
    for (uint16_t elementType : {uint16_t(vbVariant), c.type}) {
      SCOPED_TRACE(testing::Message() << "type " << c.type << " in an array of " << elementType);
      const std::vector<Variant> values = ManyOf(c, n);
      SafeArray filled(bounds, elementType);
      for (size_t i = 0; i < n; ++i) filled.Data()[i] = values[i];
      // Elements written one at a time stay Variants, whatever their number; the bare form appears
      // when an array is made from a list of elements or copied.
      ASSERT_EQ(filled.ValuesType(), vbEmpty) << "filled element by element";
      const struct {
        const char* how;
        SafeArray array;
      } ways[] = {{"made of its elements", SafeArray(bounds, values, elementType)}, {"copied", filled}};
      for (const auto& w : ways) {
        SCOPED_TRACE(w.how);
        const SafeArray& a = w.array;
        // These questions come before any element is read, since At() below ends the bare form.
        ASSERT_EQ(a.ValuesType(), c.type);
        // For Longs this is 3000 * 4 = 12000 bytes.
        EXPECT_EQ(a.Values().size(), n * c.size);
        EXPECT_EQ(a.Size(), n);
        EXPECT_EQ(a.ElementType(), elementType);
        EXPECT_EQ(a.LBound(1), -5);
        EXPECT_EQ(a.UBound(2), int32_t(n / 60));
        // The highest index in both dimensions is the last element, number 2999 counted from zero.
        EXPECT_TRUE(SameBits(a.At({54, 50}), values[n - 1]));
        EXPECT_EQ(a.ValuesType(), vbEmpty) << "read as Variants from then on";
        expectSame(a, values);
      }
      const SafeArray vector = SafeArray::FromVector(values, elementType);
      EXPECT_EQ(vector.ValuesType(), c.type);
      EXPECT_EQ(vector.LBound(), 0);
      EXPECT_EQ(vector.UBound(), int32_t(n) - 1);
      expectSame(vector, values);
    }
  }
}

TEST(SafeArray, ArraysThatAreNotOfOneTypeOfValuesStayVariants) {
  auto longs = [](size_t n) { return ManyOf(kPlainCases[3], n); };
  // One element of another kind is enough to rule out the bare form, wherever it stands: last
  // here, then in the middle, then first.
  std::vector<Variant> mixed = longs(3000);
  mixed.back() = Variant(int16_t(1));
  std::vector<Variant> withText = longs(3000);
  withText[1500] = Variant("1500");
  std::vector<Variant> withArray = longs(3000);
  withArray[0] = Variant(SafeArray::FromVector(longs(2)));
  // Type alone does not decide: 10 Longs stay Variants where 3000 would be kept bare, and Longs in
  // an array declared as Double stay Variants although they are all alike.
  const struct {
    const char* name;
    SafeArray array;
  } cases[] = {
      {"a small array", SafeArray::FromVector(longs(10))},
      {"an Integer among Longs", SafeArray::FromVector(mixed)},
      {"a text among numbers", SafeArray::FromVector(withText)},
      {"an array among numbers", SafeArray::FromVector(withArray)},
      {"texts", SafeArray::FromVector(std::vector<Variant>(3000, Variant("t")), vbString)},
      {"Empty elements", SafeArray(0, 2999)},
      {"Longs in an array of Doubles", SafeArray::FromVector(longs(3000), vbDouble)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.array.ValuesType(), vbEmpty);
    // Copying is one of the moments at which an array can take the bare form, so the copy is
    // checked as well.
    const SafeArray copy = c.array;
    EXPECT_EQ(copy.ValuesType(), vbEmpty);
    ASSERT_EQ(copy.Size(), c.array.Size());
    for (size_t i = 0; i < copy.Size(); ++i) ASSERT_TRUE(SameBits(copy.Data()[i], c.array.Data()[i])) << i;
  }
}

// Every way of changing an array reaches the elements of one kept bare.
TEST(SafeArray, AnArrayKeptBareChangesThroughEveryWayIn) {
  auto bare = [] {
    std::string bytes;
    // Each Long is written lowest byte first, as a little-endian machine stores it, giving 10, 11,
    // 12 and 13.
    for (int32_t i = 0; i < 4; ++i) bytes.append(std::string{char(10 + i), 0, 0, 0});
    // Values handed over as bytes are kept bare even for four elements, which lets these cases
    // stay small.
    return SafeArray::FromValues({{1, 4}}, vbVariant, vbLong, bytes);
  };
  auto longs = [](const SafeArray& a) {
    std::vector<int32_t> v;
    // -1 marks an element that is not a Long, such as a text or Empty.
    for (const Variant& e : a.Data()) v.push_back(e.If<int32_t>() ? *e.If<int32_t>() : -1);
    return v;
  };
  {
    SafeArray a = bare();
    ASSERT_EQ(a.ValuesType(), vbLong);
    // The index operator counts from the lower bound 1, so this is the second element, while
    // Data() in the next block counts from 0.
    a[2] = "text";
    EXPECT_TRUE(a[2].IsString());
    EXPECT_EQ(longs(a), (std::vector<int32_t>{10, -1, 12, 13}));
  }
  {
    SafeArray a = bare();
    a.Data()[3] = Variant(int32_t(99));
    EXPECT_EQ(longs(a), (std::vector<int32_t>{10, 11, 12, 99}));
  }
  {
    SafeArray a = bare();
    // The argument is the new upper bound. The lower bound stays 1, so the array grows from 4 to 6
    // elements and the two new ones are Empty.
    a.RedimPreserve(6);
    EXPECT_EQ(a.Size(), 6u);
    EXPECT_TRUE(a[6].IsEmpty());
    EXPECT_EQ(longs(a), (std::vector<int32_t>{10, 11, 12, 13, -1, -1}));
  }
  {
    SafeArray a = bare();
    SafeArray b = a;
    b[1] = Variant(int32_t(0));
    // Asked before the elements of a are listed, because listing them would turn it into Variants.
    EXPECT_EQ(a.ValuesType(), vbLong) << "the copy changed alone";
    EXPECT_EQ(longs(a), (std::vector<int32_t>{10, 11, 12, 13}));
    EXPECT_EQ(longs(b), (std::vector<int32_t>{0, 11, 12, 13}));
    SafeArray moved = std::move(b);
    EXPECT_EQ(b.Size(), 0u);  // what was moved from holds nothing
    EXPECT_EQ(longs(moved), (std::vector<int32_t>{0, 11, 12, 13}));
  }
  {
    Variant v(bare());
    // The element comes from bare values and lives in the very array that the assignment replaces.
    v = v.Array()[3];
    ASSERT_EQ(v.VarType(), vbLong);
    EXPECT_EQ(*v.If<int32_t>(), 12);
  }
  {
    SafeArray a = bare();
    EXPECT_THROW(a[5], Error);
    // The index is checked before the elements are converted, so a refused index leaves the form
    // as it was.
    EXPECT_EQ(a.ValuesType(), vbLong) << "an index out of range reads nothing";
  }
}

TEST(SafeArray, BareValuesThatDoNotFitTheArrayAreRefused) {
  // Most rows have one thing wrong and the rest right. Two Integers do take the 4 bytes of "abcd",
  // so only the type is at fault there. Two Longs would need 8 bytes, and a single Long leaves the
  // fifth byte of "abcde" over. A Boolean byte must be 0 or 1, so the 2 is refused.
  const struct {
    const char* name;
    std::vector<SafeArray::Bound> bounds;
    uint16_t elementType, valueType;
    std::string bytes;
    int32_t error;
  } cases[] = {
      {"texts", {{0, 1}}, vbVariant, vbString, "abcd", errTypeMismatch},
      {"Variants", {{0, 1}}, vbVariant, vbVariant, "abcd", errTypeMismatch},
      {"values of another type than the array's", {{0, 2}}, vbLong, vbInteger, "abcd", errTypeMismatch},
      {"a Boolean neither 0 nor 1", {{0, 2}}, vbBoolean, vbBoolean, std::string("\1\2", 2), errTypeMismatch},
      {"fewer values than elements", {{0, 2}}, vbVariant, vbLong, "abcd", errSubscript},
      {"part of a value over", {{0, 1}}, vbVariant, vbLong, "abcde", errSubscript},
      {"values of an array of no dimensions", {}, vbVariant, vbByte, "a", errSubscript},
  };
  for (const auto& c : cases) {
    try {
      SafeArray::FromValues(c.bounds, c.elementType, c.valueType, c.bytes);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), c.error) << c.name;
    }
  }
  // A count of 0 is valid and needs no bytes. The upper bound is then one below the lower, 3 + 0 -
  // 1 = 2, and an array without elements does not report a bare form.
  const SafeArray none = SafeArray::FromValues({{3, 0}}, vbDouble, vbDouble, "");
  EXPECT_EQ(none.Size(), 0u);
  EXPECT_EQ(none.UBound(), 2);
  EXPECT_EQ(none.ValuesType(), vbEmpty);
}

}  // namespace
