#include "persist/CBucketHashTable.h"

#include <gtest/gtest.h>

#include <random>

#include "TestClasses.h"

namespace keepsack {
namespace {

using test::Raised;

class BucketTable : public ::testing::Test {
 protected:
  void SetUp() override { t.CreateTable(40, 8); }
  void ExpectLast(int bucket, int pos) {
    EXPECT_EQ(t.LastBucketNum(), bucket);
    EXPECT_EQ(t.LastPosNum(), pos);
  }
  CBucketHashTable t;
};

TEST_F(BucketTable, CreateTableGivesEmptySlots) {
  EXPECT_EQ(t.NumBuckets(), 40);
  EXPECT_EQ(t.BucketSize(), 8);
  EXPECT_EQ(t.MaxOverflow(), 39);
  ItemType r = t.Buckets(39, 7);
  EXPECT_EQ(r.MemAddress, CBucketHashTable::kEmptySlot);
  EXPECT_EQ(r.UCID, 0);
  EXPECT_EQ(r.Count, 0);
}

TEST_F(BucketTable, InsertAgainCountsTheRepeat) {
  EXPECT_EQ(t.InsertItem(70), 2);
  ExpectLast(10, 0);
  EXPECT_EQ(t.InsertItem(70), 0);
  ExpectLast(10, 0);
  t.IncrementLastBucketCount();
  ItemType r = t.LastBucket();
  EXPECT_EQ(r.MemAddress, 70);
  EXPECT_EQ(r.Count, 1);
  EXPECT_EQ(t.Buckets(10, 0).Count, 1);
}

TEST_F(BucketTable, SmallAddressesShareBucketZero) {
  int pos = 0;
  for (int32_t a : {0, 1, 2, 3, 4, 5, 6, 280}) {
    EXPECT_EQ(t.InsertItem(a), 2) << a;
    ExpectLast(0, pos++);
  }
  EXPECT_EQ(t.MaxOverflow(), 39);
}

TEST_F(BucketTable, OverflowBucketsAreSharedAndGrowOneAtATime) {
  for (int32_t i = 0; i < 8; ++i) ASSERT_EQ(t.InsertItem(i * 280), 2);
  EXPECT_EQ(t.InsertItem(8 * 280), 2);  // ninth with home bucket 0
  ExpectLast(40, 0);
  EXPECT_EQ(t.MaxOverflow(), 40);
  EXPECT_EQ(t.LocateItem(8 * 280), 0);
  ExpectLast(40, 0);

  for (int32_t i = 0; i < 8; ++i) ASSERT_EQ(t.InsertItem(7 + i * 280), 2);  // bucket 1 full
  EXPECT_EQ(t.InsertItem(7 + 8 * 280), 2);
  ExpectLast(40, 1);
  for (int32_t i = 9; i < 15; ++i) ASSERT_EQ(t.InsertItem(i * 280), 2);  // bucket 40 full
  EXPECT_EQ(t.MaxOverflow(), 40);
  EXPECT_EQ(t.InsertItem(15 * 280), 2);
  ExpectLast(41, 0);
  EXPECT_EQ(t.MaxOverflow(), 41);
  EXPECT_EQ(t.LocateItem(9 * 280), 0);
  ExpectLast(40, 2);
}

TEST_F(BucketTable, LocateOfAnAbsentAddress) {
  t.InsertItem(70);
  EXPECT_EQ(t.LocateItem(77), 1);
  ExpectLast(-1, -1);

  // No empty slot anywhere on the way: the last position stays.
  CBucketHashTable one;
  one.CreateTable(1, 1);
  one.InsertItem(3);
  EXPECT_EQ(one.LocateItem(4), 1);
  ExpectLast(-1, -1);
  EXPECT_EQ(one.LastBucketNum(), 0);
  EXPECT_EQ(one.LastPosNum(), 0);
}

TEST_F(BucketTable, Errors) {
  EXPECT_EQ(Raised([&] { t.InsertItem(-7); }).Number(), 9);
  EXPECT_EQ(t.InsertItem(-6), 2);  // the quotient is 0: home bucket 0
  EXPECT_EQ(Raised([&] { t.Buckets(40, 0); }).Number(), 9);
  EXPECT_EQ(Raised([&] { t.Buckets(0, 8); }).Number(), 9);
  t.LocateItem(1000);
  ExpectLast(-1, -1);
  EXPECT_EQ(Raised([&] { t.LastBucket(); }).Number(), 9);
  EXPECT_EQ(Raised([&] { t.setLastBucket(ItemType{}); }).Number(), 9);
  t.IncrementLastBucketCount();  // does nothing
  EXPECT_EQ(Raised([&] { t.CreateTable(0, 8); }).Number(), 9);

  CBucketHashTable full;
  full.CreateTable(32767, 1);
  EXPECT_EQ(full.InsertItem(0), 2);
  EXPECT_EQ(full.InsertItem(1), 2);  // overflow bucket 32767, the last one possible
  EXPECT_EQ(full.MaxOverflow(), 32767);
  EXPECT_EQ(Raised([&] { full.InsertItem(2); }).Number(), 6);
}

TEST_F(BucketTable, RewrittenRecordsAreScannedAsTheyStand) {
  t.InsertItem(70);
  t.InsertItem(71);
  t.setBuckets(10, 0, ItemType{72, 3, 4});
  EXPECT_EQ(t.LocateItem(70), 1);
  EXPECT_EQ(t.LocateItem(72), 0);
  ExpectLast(10, 0);
  EXPECT_EQ(t.LastBucket().UCID, 3);
  // An empty mark in slot 0 ends every scan of the bucket there.
  t.setBuckets(10, 0, ItemType{});
  EXPECT_EQ(t.LocateItem(71), 1);
  EXPECT_EQ(t.InsertItem(71), 2);
  ExpectLast(10, 0);
}

// A wide table goes on past bucket 32767 with the same answers; only its
// 16-bit readers refuse a bucket they cannot give.
TEST(WideBucketTable, GrowsPastTheLastSixteenBitBucket) {
  CBucketHashTable wide(true);
  wide.CreateTable(32767, 1);
  EXPECT_EQ(wide.InsertItem(0), 2);
  EXPECT_EQ(wide.InsertItem(1), 2);  // overflow bucket 32767
  EXPECT_EQ(wide.MaxOverflow(), 32767);
  EXPECT_EQ(wide.InsertItem(2), 2);
  EXPECT_EQ(wide.MaxOverflowL(), 32768);
  EXPECT_EQ(wide.LastBucketNumL(), 32768);
  EXPECT_EQ(Raised([&] { wide.MaxOverflow(); }).Number(), 6);
  EXPECT_EQ(Raised([&] { wide.LastBucketNum(); }).Number(), 6);
  EXPECT_EQ(wide.InsertItem(2), 0);
  wide.IncrementLastBucketCount();
  EXPECT_EQ(wide.LastBucket().MemAddress, 2);
  EXPECT_EQ(wide.LastBucket().Count, 1);
  EXPECT_EQ(wide.LocateItem(1), 0);
  EXPECT_EQ(wide.LastBucketNum(), 32767);
  EXPECT_EQ(wide.LocateItem(3), 1);

  // The bag's shape, far past 262,144 addresses, agrees with a scan of it.
  CBucketHashTable big(true);
  big.CreateTable(40, 8);
  for (int32_t a = 1; a <= 300000; ++a) ASSERT_EQ(big.InsertItem(a), 2) << a;
  EXPECT_EQ(big.MaxOverflowL(), 40 + (300000 - 320) / 8 - 1);
  for (int32_t a : {1, 280, 262144, 262145, 300000}) {
    EXPECT_EQ(big.InsertItem(a), 0) << a;
    EXPECT_EQ(big.LastBucket().MemAddress, a);
  }
  EXPECT_EQ(big.LocateItem(300001), 1);
}

// The table answers from an index while its shape is its own; a table that
// scans must give the same answers and positions.
TEST(BucketTableIndex, AgreesWithTheScan) {
  CBucketHashTable fast, scan;
  fast.CreateTable(40, 8);
  scan.CreateTable(40, 8);
  scan.setBuckets(0, 0, ItemType{5, 0, 0});
  scan.setBuckets(0, 0, ItemType{});  // rewriting an address turns scanning on
  std::mt19937 rng(7);
  std::uniform_int_distribution<int32_t> addr(0, 20000);
  for (int i = 0; i < 4000; ++i) {
    int32_t a = addr(rng);
    bool insert = rng() % 3 != 0;
    int16_t r1 = insert ? fast.InsertItem(a) : fast.LocateItem(a);
    int16_t r2 = insert ? scan.InsertItem(a) : scan.LocateItem(a);
    ASSERT_EQ(r1, r2) << i;
    ASSERT_EQ(fast.LastBucketNum(), scan.LastBucketNum()) << i;
    ASSERT_EQ(fast.LastPosNum(), scan.LastPosNum()) << i;
    ASSERT_EQ(fast.MaxOverflow(), scan.MaxOverflow()) << i;
  }
}

}  // namespace
}  // namespace keepsack
