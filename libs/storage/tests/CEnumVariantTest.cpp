// The variant enumerator over a walker.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "ledgro/CEnumVariant.h"

namespace ledgro::testing {
namespace {

// Yields 1 to count and raises a type mismatch when failAt is due. The default 0 does not match,
// as counting starts at 1. The failure leaves next_ where it was, so asking again fails again.
class Counting : public IVariantWalker {
 public:
  Counting(int count, int failAt = 0) : count_(count), failAt_(failAt) {}
  bool More(automation::Variant& v) override {
    if (next_ == failAt_) automation::Raise(automation::errTypeMismatch);
    if (next_ > count_) return false;
    v = automation::Variant(int32_t(next_++));
    return true;
  }
  void Reset() override { next_ = 1; }
  void Skip(int32_t& count) override { next_ += count; }

 private:
  int count_, failAt_, next_ = 1;
};

TEST(CEnumVariant, NextFillsWhatTheWalkerHasThenReportsTheEnd) {
  CEnumVariant e;
  e.Attach(std::make_shared<Counting>(3));
  automation::Variant out[10];
  // The 99 shows that Next writes the count itself, also when it is 0.
  uint32_t fetched = 99;
  // Getting 3 of the 10 asked for still returns 0. The result 1 comes from the next call, which
  // gets nothing.
  EXPECT_EQ(e.Next(10, out, &fetched), 0);
  EXPECT_EQ(fetched, 3u);
  EXPECT_EQ(automation::CLng(out[2]), 3);
  EXPECT_TRUE(out[3].IsEmpty());
  EXPECT_EQ(e.Next(10, out, &fetched), 1);
  EXPECT_EQ(fetched, 0u);
  EXPECT_EQ(e.Reset(), 0);
  // After the reset, skipping 2 leaves 3 as the next value. The count pointer may be null.
  EXPECT_EQ(e.Skip(2), 0);
  EXPECT_EQ(e.Next(1, out, nullptr), 0);
  EXPECT_EQ(automation::CLng(out[0]), 3);
  EXPECT_EQ(e.Clone(), nullptr);
}

TEST(CEnumVariant, AFailingWalkerLeavesNoHalfFilledArray) {
  CEnumVariant e;
  e.Attach(std::make_shared<Counting>(3, 2));
  automation::Variant out[4];
  uint32_t fetched = 99;
  // The walker gives 1 and then raises at 2. Next turns the error into a result code, reports 0
  // fetched and empties the slot it had already filled.
  EXPECT_EQ(e.Next(4, out, &fetched), int32_t(0x800A000D));
  EXPECT_EQ(fetched, 0u);
  EXPECT_TRUE(out[0].IsEmpty());
  EXPECT_EQ(ResultCodeOf(0), 0);
  EXPECT_EQ(ResultCodeOf(1), 1);
  EXPECT_EQ(ResultCodeOf(int32_t(0x80040202)), int32_t(0x80040202));
}

}  // namespace
}  // namespace ledgro::testing
