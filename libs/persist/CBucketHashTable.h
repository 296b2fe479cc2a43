// The bag's memory of the objects met during one Store or Restore: a fixed
// hash of home buckets with a shared, growing area of overflow buckets. It
// keeps addresses only and holds no object alive. Bucket numbers are 16-bit:
// growing past bucket 32767 raises 6, unless the table was made wide.
#pragma once

#include <algorithm>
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

  // The shape: home buckets, the last overflow bucket in use (home buckets
  // are 0 to NumBuckets() - 1, overflow ones follow), slots to a bucket.
  // Setting a shape member by hand turns the table to plain scanning; it is
  // for a caller that rebuilds the table's state.
  int16_t NumBuckets() const { return numBuckets_; }
  void setNumBuckets(int16_t v);
  int16_t MaxOverflow() const { return Narrow(maxOverflow_); }
  int32_t MaxOverflowL() const { return maxOverflow_; }
  void setMaxOverflow(int16_t v);
  int16_t BucketSize() const { return bucketSize_; }
  void setBucketSize(int16_t v);
  // Where the last InsertItem or LocateItem found or put its address, -1
  // and -1 when it found none.
  int16_t LastBucketNum() const { return Narrow(lastBucketNum_); }
  int32_t LastBucketNumL() const { return lastBucketNum_; }
  void setLastBucketNum(int16_t v) { lastBucketNum_ = v; }
  int16_t LastPosNum() const { return lastPosNum_; }
  void setLastPosNum(int16_t v) { lastPosNum_ = v; }

  // An empty table of num_buckets home buckets of bucket_size slots each.
  // Sizes below 1 raise 9 (subscript out of range); no memory raises 7.
  void CreateTable(const int16_t& num_buckets, const int16_t& bucket_size);
  // Adds the address in its home bucket (value / 7 modulo the buckets), or
  // in the last overflow bucket when that one is full, growing a new
  // overflow bucket when both are: kInserted, or kFound when it is there
  // already. Past the last bucket number raises 6, no memory 7.
  int16_t InsertItem(const int32_t& lValue);
  // kFound or kNotFound, setting LastBucketNum and LastPosNum. A table
  // never made (no buckets) raises 11 (division by zero).
  int16_t LocateItem(const int32_t& lValue);
  // The record in a slot, and its writing; a slot outside the table raises
  // 9. Writing another address there turns the table to plain scanning.
  ItemType Buckets(const int16_t& iBucket, const int16_t& iPos) const;
  void setBuckets(const int16_t& iBucket, const int16_t& iPos, const ItemType& item);
  // The record at LastBucketNum and LastPosNum, as Buckets and setBuckets.
  ItemType LastBucket() const;
  void setLastBucket(const ItemType& item);
  // One more to the Count of that record; nothing when the last search
  // found none, 6 past the largest count.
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
  // shape turns the table back to plain scanning. The bag numbers addresses
  // from 1 on, so those sit in a vector; others in a map.
  struct Where {
    using Place = std::pair<int32_t, int16_t>;  // bucket and slot; bucket -1 for none
    // A value may sit in the map from before the vector reached it.
    const Place* Find(int32_t value) const {
      if (value >= 0 && size_t(value) < dense.size() && dense[size_t(value)].first >= 0) return &dense[size_t(value)];
      if (sparse.empty()) return nullptr;
      auto it = sparse.find(value);
      return it == sparse.end() ? nullptr : &it->second;
    }
    void Set(int32_t value, Place place) {
      if (value >= 0 && size_t(value) < 2 * dense.size() + 4096) {
        if (size_t(value) >= dense.size()) dense.resize(std::max(size_t(value) + 1, 2 * dense.size()), Place{-1, 0});
        dense[size_t(value)] = place;
        if (!sparse.empty()) sparse.erase(value);
      } else {
        sparse[value] = place;
      }
    }
    void Clear() {
      dense.clear();
      sparse.clear();
    }
    std::vector<Place> dense;
    std::unordered_map<int32_t, Place> sparse;
  };
  Where where_;
  bool indexed_ = false;
};

}  // namespace keepsack
