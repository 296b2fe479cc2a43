#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "automation/Dispatch.h"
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

void ExpectSame(const Variant& a, const Variant& b) {
  ASSERT_EQ(a.VarType(), b.VarType());
  ASSERT_EQ(a.storage().index(), b.storage().index());
  if (a.IsArray()) {
    ASSERT_EQ(a.Array().Size(), b.Array().Size());
    EXPECT_NE(&a.Array(), &b.Array());  // arrays are values
    for (size_t i = 0; i < a.Array().Size(); ++i) ExpectSame(a.Array().Data()[i], b.Array().Data()[i]);
  } else if (a.IsObject()) {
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
  b.Array().Data()[1].String() += "+";
  EXPECT_EQ(*a.Array().Data()[0].If<int32_t>(), 1);
  EXPECT_EQ(a.Array().Data()[1].String(), "one");
  EXPECT_EQ(*b.Array().Data()[0].If<int32_t>(), 2);
  EXPECT_EQ(b.Array().Data()[1].String(), "one+");
}

// The value assigned may live in the array that the assignment replaces.
TEST(Variant, TakesAnElementOfItsOwnArray) {
  Variant numbers(SafeArray::FromVector({Variant(int32_t(10)), Variant(int32_t(11))}));
  numbers = numbers.Array().Data()[1];
  ASSERT_EQ(numbers.VarType(), vbLong);
  EXPECT_EQ(*numbers.If<int32_t>(), 11);

  Variant texts(SafeArray::FromVector({Variant(std::string(64, 'a')), Variant(std::string(64, 'b'))}));
  texts = texts.Array().Data()[0];
  ASSERT_TRUE(texts.IsString());
  EXPECT_EQ(texts.String(), std::string(64, 'a'));

  Variant nested(SafeArray::FromVector({Variant(SafeArray::FromVector({Variant(true)}))}));
  nested = nested.Array().Data()[0];
  ASSERT_TRUE(nested.IsArray());
  EXPECT_EQ(*nested.Array().Data()[0].If<bool>(), true);
}

}  // namespace
