/*
 * Stores 32-bit addresses in one flat vector of equal-sized buckets, home buckets first and shared
 * overflow buckets after them. Each insert begins with a search, which goes through the index
 * while the table keeps the shape that CreateTable and InsertItem gave it, and otherwise through a
 * slot-by-slot scan. Searches and inserts share a last position, which LastBucket, its setter and
 * the counter then act on, so those calls belong right after the search they refer to. CreateTable
 * has to come before the first search.
 */
#include "persist/CBucketHashTable.h"

#include <new>

#include "automation/Error.h"

namespace keepsack {

using automation::Raise;

// A changed value makes the index unusable until CreateTable builds a new table; setting the same
// value keeps it.
void CBucketHashTable::setNumBuckets(int16_t v) {
  if (v != numBuckets_) indexed_ = false;
  numBuckets_ = v;
}

void CBucketHashTable::setMaxOverflow(int16_t v) {
  if (v != maxOverflow_) indexed_ = false;
  maxOverflow_ = v;
}

void CBucketHashTable::setBucketSize(int16_t v) {
  if (v != bucketSize_) indexed_ = false;
  bucketSize_ = v;
}

void CBucketHashTable::CreateTable(const int16_t& num_buckets, const int16_t& bucket_size) {
  if (num_buckets < 1 || bucket_size < 1) Raise(automation::errSubscript);
  std::vector<ItemType> fresh;
  try {
    // Built aside, so that running out of memory leaves the old table whole.
    fresh.assign(size_t(num_buckets) * size_t(bucket_size), ItemType{});
  } catch (const std::bad_alloc&) {
    Raise(automation::errOutOfMemory);
  }
  table_ = std::move(fresh);
  numBuckets_ = num_buckets;
  bucketSize_ = bucket_size;
  // One below the first overflow number means that there is no overflow bucket yet.
  maxOverflow_ = int16_t(num_buckets - 1);
  slots_ = bucket_size;
  buckets_ = num_buckets;
  where_.Clear();
  indexed_ = true;
}

// Only the upper bound is tested, so the -1 that stands for no bucket passes through.
int16_t CBucketHashTable::Narrow(int32_t bucket) {
  if (bucket > INT16_MAX) Raise(automation::errOverflow);
  return int16_t(bucket);
}

// With 40 buckets, address 300 gives 300 / 7 = 42 and 42 % 40 = bucket 2.
int16_t CBucketHashTable::HomeBucket(int32_t value) const {
  if (numBuckets_ == 0) Raise(automation::errDivisionByZero);
  // Both divisions truncate toward zero, so a negative address has a negative bucket.
  return int16_t((value / 7) % numBuckets_);
}

const ItemType& CBucketHashTable::At(int bucket, int pos) const {
  if (bucket < 0 || bucket >= buckets_ || pos < 0 || pos >= slots_) Raise(automation::errSubscript);
  return table_[size_t(bucket) * size_t(slots_) + size_t(pos)];
}

ItemType& CBucketHashTable::At(int bucket, int pos) {
  return const_cast<ItemType&>(static_cast<const CBucketHashTable&>(*this).At(bucket, pos));
}

void CBucketHashTable::Found(int bucket, int pos) {
  lastBucketNum_ = bucket;
  lastPosNum_ = int16_t(pos);
}

int16_t CBucketHashTable::ScanLocate(int32_t value) {
  auto scan = [&](int bucket, int16_t& result) {
    for (int pos = 0; pos < bucketSize_; ++pos) {
      int32_t a = At(bucket, pos).MemAddress;
      // Buckets fill from the front, so an empty slot ends the whole search, not just this bucket.
      if (a == kEmptySlot) {
        Found(-1, -1);
        result = kNotFound;
        return true;
      }
      if (a == value) {
        Found(bucket, pos);
        result = kFound;
        return true;
      }
    }
    return false;
  };
  int16_t result = kNotFound;
  if (scan(HomeBucket(value), result)) return result;
  for (int b = numBuckets_; b <= maxOverflow_; ++b)
    if (scan(b, result)) return result;
  return kNotFound;
}

// The same answer as the scan, from the index: an address is unique, sits in
// its home bucket unless that was full, and only the home bucket and the last
// overflow bucket can end a scan early.
int16_t CBucketHashTable::IndexedLocate(int32_t value) {
  int16_t home = HomeBucket(value);
  // A negative home bucket raises here just as At does in the scan.
  if (home < 0 || home >= buckets_) Raise(automation::errSubscript);
  if (const Where::Place* place = where_.Find(value)) {
    Found(place->first, place->second);
    return kFound;
  }
  // Resets the last position only where the scan would meet an empty slot; with those buckets full
  // it stays as it was.
  if (HasRoom(home) || (maxOverflow_ >= numBuckets_ && HasRoom(maxOverflow_))) Found(-1, -1);
  return kNotFound;
}

int16_t CBucketHashTable::LocateItem(const int32_t& lValue) {
  return indexed_ ? IndexedLocate(lValue) : ScanLocate(lValue);
}

int16_t CBucketHashTable::InsertItem(const int32_t& lValue) {
  if (LocateItem(lValue) == kFound) return kFound;
  int target = HomeBucket(lValue);
  // HasRoom looks at the last slot alone, which is enough because slots fill in order.
  if (!HasRoom(target)) {
    if (maxOverflow_ >= numBuckets_ && HasRoom(maxOverflow_)) {
      target = maxOverflow_;
    } else {
      // The wide limit stops one short so that maxOverflow_ + 1 still fits in 32 bits.
      if (maxOverflow_ == (wide_ ? INT32_MAX - 1 : INT16_MAX)) Raise(automation::errOverflow);
      ++maxOverflow_;
      // Growing keeps the slots of a bucket; only the bucket count changes.
      if (slots_ != bucketSize_) Raise(automation::errSubscript);
      try {
        table_.resize(size_t(maxOverflow_ + 1) * size_t(slots_));
      } catch (const std::bad_alloc&) {
        Raise(automation::errOutOfMemory);
      }
      buckets_ = maxOverflow_ + 1;
      // After MaxOverflow was lowered by hand, this bucket may still hold old records.
      for (int pos = 0; pos < slots_; ++pos) At(maxOverflow_, pos) = ItemType{};
      target = maxOverflow_;
    }
  }
  int pos = 0;
  while (At(target, pos).MemAddress != kEmptySlot) ++pos;
  At(target, pos).MemAddress = lValue;
  Found(target, pos);
  if (indexed_) where_.Set(lValue, {target, int16_t(pos)});
  return kInserted;
}

ItemType CBucketHashTable::Buckets(const int16_t& iBucket, const int16_t& iPos) const { return At(iBucket, iPos); }

void CBucketHashTable::Assign(int bucket, int pos, const ItemType& item) {
  ItemType& slot = At(bucket, pos);
  // The index holds positions by address, so a new UCID or Count leaves it valid.
  if (slot.MemAddress != item.MemAddress) {
    indexed_ = false;
    where_.Clear();
  }
  slot = item;
}

void CBucketHashTable::setBuckets(const int16_t& iBucket, const int16_t& iPos, const ItemType& item) {
  Assign(iBucket, iPos, item);
}

ItemType CBucketHashTable::LastBucket() const { return At(lastBucketNum_, lastPosNum_); }

void CBucketHashTable::setLastBucket(const ItemType& item) { Assign(lastBucketNum_, lastPosNum_, item); }

void CBucketHashTable::IncrementLastBucketCount() {
  // Without a position this returns quietly, whereas LastBucket raises a subscript error.
  if (lastPosNum_ == -1) return;
  ItemType& slot = At(lastBucketNum_, lastPosNum_);
  if (slot.Count == INT32_MAX) Raise(automation::errOverflow);
  ++slot.Count;
}

}  // namespace keepsack
