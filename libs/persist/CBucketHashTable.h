// The bag's memory of the objects met during one Store or Restore: a fixed
// hash of home buckets with a shared, growing area of overflow buckets. It
// keeps addresses only and holds no object alive. Bucket numbers are 16-bit:
// growing past bucket 32767 raises 6, unless the table was made wide.
#pragma once

#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

namespace keepsack {

struct ItemType {
  int32_t MemAddress = std::numeric_limits<int32_t>::min();
  int32_t UCID = 0;
  int32_t Count = 0;
};

class CBucketHashTable {
 public:
  // The mark of an empty slot.
  static constexpr int32_t kEmptySlot = std::numeric_limits<int32_t>::min();
  // Results of InsertItem and LocateItem.
  static constexpr int16_t kFound = 0;
  static constexpr int16_t kNotFound = 1;
  static constexpr int16_t kInserted = 2;

  // A wide table numbers its buckets in 32 bits and grows as far as memory
  // allows, with the same answers; its 16-bit members raise 6 for a bucket
  // past 32767 (MaxOverflowL and LastBucketNumL give every one). The bag's
  // tables are wide.
  explicit CBucketHashTable(bool wide = false) : wide_(wide) {}

  int16_t NumBuckets() const { return numBuckets_; }
  void setNumBuckets(int16_t v);
  int16_t MaxOverflow() const { return Narrow(maxOverflow_); }
  int32_t MaxOverflowL() const { return maxOverflow_; }
  void setMaxOverflow(int16_t v);
  int16_t BucketSize() const { return bucketSize_; }
  void setBucketSize(int16_t v);
  int16_t LastBucketNum() const { return Narrow(lastBucketNum_); }
  int32_t LastBucketNumL() const { return lastBucketNum_; }
  void setLastBucketNum(int16_t v) { lastBucketNum_ = v; }
  int16_t LastPosNum() const { return lastPosNum_; }
  void setLastPosNum(int16_t v) { lastPosNum_ = v; }

  void CreateTable(const int16_t& num_buckets, const int16_t& bucket_size);
  int16_t InsertItem(const int32_t& lValue);
  int16_t LocateItem(const int32_t& lValue);
  ItemType Buckets(const int16_t& iBucket, const int16_t& iPos) const;
  void setBuckets(const int16_t& iBucket, const int16_t& iPos, const ItemType& item);
  ItemType LastBucket() const;
  void setLastBucket(const ItemType& item);
  void IncrementLastBucketCount();

 private:
  static int16_t Narrow(int32_t bucket);
  int16_t HomeBucket(int32_t value) const;
  ItemType& At(int bucket, int pos);
  const ItemType& At(int bucket, int pos) const;
  bool HasRoom(int bucket) const { return At(bucket, bucketSize_ - 1).MemAddress == kEmptySlot; }
  int16_t ScanLocate(int32_t value);
  int16_t IndexedLocate(int32_t value);
  void Found(int bucket, int pos);
  void Assign(int bucket, int pos, const ItemType& item);

  bool wide_ = false;
  int16_t numBuckets_ = 0;
  int32_t maxOverflow_ = -1;
  int16_t bucketSize_ = 0;
  int32_t lastBucketNum_ = -1;
  int16_t lastPosNum_ = -1;

  // Records bucket after bucket, slots_ to a bucket.
  std::vector<ItemType> table_;
  int slots_ = 0;
  int buckets_ = 0;
  // Where each stored address is. Valid while the table holds the shape that
  // CreateTable and InsertItem give it; a caller that rewrites addresses or the
  // shape turns the table back to plain scanning.
  std::unordered_map<int32_t, std::pair<int32_t, int16_t>> where_;
  bool indexed_ = false;
};

}  // namespace keepsack
