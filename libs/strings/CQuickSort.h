// Sorts items on up to three keys, each ascending or descending and compared
// as text or as a value; each item carries the caller's own number.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "automation/Dispatch.h"
#include "automation/Variant.h"

namespace lexicor {

// Records are numbered from 1 to Count(), and access by any other number raises a subscript error.
// Sort moves whole records, so a number means a position and not a fixed record; use AssocKey to
// recognise an item afterwards.
class CQuickSort : public automation::Dispatch {
 public:
  CQuickSort();

  // Fills one key, the one SubSort selects; the others stay empty until SetItem or a setter is
  // called.
  void AddItem(int32_t AssocKey = 0, const automation::Variant& Value = automation::Variant(""), uint8_t SubSort = 0);
  void SetItem(int32_t idx, const automation::Variant& Value, uint8_t SubSort);
  void SortOrder(bool SortDesc1, bool SortDesc2 = false, bool SortDesc3 = false);
  void Clear();
  void Sort();
  int32_t Count() const { return count_; }
  int32_t AssocKey(int32_t idx) const;
  void setAssocKey(int32_t idx, int32_t value);
  // SortKey1 to SortKey3 read keys 0 to 2, the same numbers that SubSort takes.
  automation::Variant SortKey1(int32_t idx) const { return Record(idx).keys[0]; }
  automation::Variant SortKey2(int32_t idx) const { return Record(idx).keys[1]; }
  automation::Variant SortKey3(int32_t idx) const { return Record(idx).keys[2]; }
  void setSortKey1(int32_t idx, const automation::Variant& v) { Record(idx).keys[0] = v; }
  void setSortKey2(int32_t idx, const automation::Variant& v) { Record(idx).keys[1] = v; }
  void setSortKey3(int32_t idx, const automation::Variant& v) { Record(idx).keys[2] = v; }
  void SetSortType(uint8_t SubSortDegree, bool Sort1isStr = false, bool Sort2isStr = false, bool Sort3isStr = false);

  const automation::MemberTable& Members() const override;
  std::string ClassName() const override { return "CQuickSort"; }

 private:
  struct Item {
    std::array<automation::Variant, 3> keys;
    int32_t assocKey = 0;
  };
  Item& Record(int32_t idx);
  const Item& Record(int32_t idx) const;
  int CompareKey(int k, const Item& a, const Item& b) const;
  int CompareItems(int32_t i, int32_t j) const;
  int CompareRecords(const Item& a, const Item& b) const;
  // Returns false and changes nothing when records tie; Sort then goes on with Partition.
  bool SortDistinct();
  int32_t Partition(int32_t lo, int32_t hi);

  std::vector<Item> items_;  // slot 0 unused: records are numbered from 1
  // Number of records in use; items_ is kept larger than this, for slot 0 and spare room.
  int32_t count_ = 0;
  std::array<bool, 3> descending_{};
  std::array<bool, 3> asText_{};
  uint8_t subSortDegree_ = 0;
};

}  // namespace lexicor
