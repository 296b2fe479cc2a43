/*
 * Sorts numbered records on one to three keys, with a defined result for ties. Callers append
 * records, fill further keys, choose direction and comparison per key, and then call Sort, which
 * reorders the records in place so that they are read back by position. Sort first tries a library
 * sort, which is kept when no two records tie, and otherwise runs its own partition steps, whose
 * swaps decide the order of equal records. Late-bound callers reach the same methods through the
 * member table.
 */
#include "strings/CQuickSort.h"

#include <algorithm>
#include <utility>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "strings/CString.h"
#include "strings/Strings.h"

namespace lexicor {

using automation::Args;
using automation::Variant;

CQuickSort::CQuickSort() { Clear(); }

// Also resets directions, text flags and key count, so these must be set again after clearing. The
// 11 slots are the unused slot 0 and room for ten records.
void CQuickSort::Clear() {
  items_.assign(11, Item{});
  count_ = 0;
  descending_ = {};
  asText_ = {};
  subSortDegree_ = 0;
}

// The check is against count_ and not the vector's size, because the vector holds spare slots
// beyond the last record.
CQuickSort::Item& CQuickSort::Record(int32_t idx) {
  if (idx < 1 || idx > count_) automation::Raise(automation::errSubscript, kLibraryName);
  return items_[size_t(idx)];
}

const CQuickSort::Item& CQuickSort::Record(int32_t idx) const {
  if (idx < 1 || idx > count_) automation::Raise(automation::errSubscript, kLibraryName);
  return items_[size_t(idx)];
}

void CQuickSort::AddItem(int32_t AssocKey, const Variant& Value, uint8_t SubSort) {
  // The count goes up first because SetItem looks the record up through Record, which rejects
  // numbers above count_.
  ++count_;
  // Keeps slot count_ valid. The 11th record finds 11 slots, numbered 0 to 10, and grows them to
  // 22, enough up to record 21.
  if (size_t(count_) >= items_.size()) items_.resize(size_t(count_) + 11);
  items_[size_t(count_)].assocKey = AssocKey;
  SetItem(count_, Value, SubSort);
}

void CQuickSort::SetItem(int32_t idx, const Variant& Value, uint8_t SubSort) {
  Item& item = Record(idx);
  // 0 to 2 select the key; a larger number is ignored, although a bad idx has already raised an
  // error by then.
  if (SubSort <= 2) item.keys[SubSort] = Value;
}

void CQuickSort::SortOrder(bool SortDesc1, bool SortDesc2, bool SortDesc3) {
  descending_ = {SortDesc1, SortDesc2, SortDesc3};
}

// A degree of 0 compares the first key alone, 1 adds the second and 2 the third. The flags choose
// text comparison for each key.
void CQuickSort::SetSortType(uint8_t SubSortDegree, bool Sort1isStr, bool Sort2isStr, bool Sort3isStr) {
  subSortDegree_ = SubSortDegree;
  asText_ = {Sort1isStr, Sort2isStr, Sort3isStr};
}

int32_t CQuickSort::AssocKey(int32_t idx) const { return Record(idx).assocKey; }

void CQuickSort::setAssocKey(int32_t idx, int32_t value) { Record(idx).assocKey = value; }

// Returns a negative, zero or positive number, with the key's direction already applied.
int CQuickSort::CompareKey(int k, const Item& a, const Item& b) const {
  int r;
  if (asText_[size_t(k)]) {
    CString x, y;
    x.setValue(automation::CStr(a.keys[size_t(k)]));
    y.setValue(automation::CStr(b.keys[size_t(k)]));
    r = x.Compare(y);
  } else {
    automation::Ordering o = automation::Compare(a.keys[size_t(k)], b.keys[size_t(k)], automation::CompareMethod::Text);
    // Any outcome other than less or greater, as with Null, counts as a tie.
    r = o == automation::Ordering::Less ? -1 : (o == automation::Ordering::Greater ? 1 : 0);
  }
  return descending_[size_t(k)] ? -r : r;
}

int CQuickSort::CompareItems(int32_t i, int32_t j) const {
  return CompareRecords(items_[size_t(i)], items_[size_t(j)]);
}

// A later key is consulted only while the earlier ones tie, so its direction and type have no
// effect on records that already differ.
int CQuickSort::CompareRecords(const Item& a, const Item& b) const {
  int r = CompareKey(0, a, b);
  if (r == 0 && subSortDegree_ >= 1) r = CompareKey(1, a, b);
  if (r == 0 && subSortDegree_ == 2) r = CompareKey(2, a, b);
  return r;
}

// Splits lo..hi so that nothing in lo..j belongs after anything in j+1..hi, and returns j. Keys 3,
// 1, 2 first swap to 2, 1, 3, which makes 2 the new reference; the scans then cross and 2 is
// returned, leaving the parts 2, 1 and 3.
int32_t CQuickSort::Partition(int32_t lo, int32_t hi) {
  // The reference is whatever record stands at lo, even after a swap moves it.
  int32_t i = lo - 1, j = hi + 1;
  for (;;) {
    // The bounds only matter for keys that do not order consistently (Null).
    do --j;
    while (j > lo && CompareItems(j, lo) > 0);
    do ++i;
    while (i < hi && CompareItems(i, lo) < 0);
    if (i >= j) return j;
    // Equal records are swapped as well, so two records with the same keys change places. Using >
    // here would alter the order of ties.
    if (CompareItems(i, j) >= 0) std::swap(items_[size_t(i)], items_[size_t(j)]);
  }
}

// Works on a copy, so a false result leaves the records in their entered order, from which the
// partition steps must start.
bool CQuickSort::SortDistinct() {
  // With no two items equal there is only one sorted order, and the
  // partition steps reach it too; any tie needs the steps themselves.
  std::vector<Item> sorted(items_.begin() + 1, items_.begin() + 1 + count_);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [this](const Item& a, const Item& b) { return CompareRecords(a, b) < 0; });
  // After sorting, equal records stand side by side, so comparing neighbours is enough to find a
  // tie.
  for (size_t k = 1; k < sorted.size(); ++k)
    if (CompareRecords(sorted[k - 1], sorted[k]) >= 0) return false;
  std::move(sorted.begin(), sorted.end(), items_.begin() + 1);
  return true;
}

void CQuickSort::Sort() {
  if (count_ < 2 || SortDistinct()) return;
  // Recursing on the smaller part and looping on the larger keeps the depth
  // logarithmic; the parts are sorted exactly as by two recursive calls.
  std::vector<std::pair<int32_t, int32_t>> pending{{1, count_}};
  // Each entry is a range still to be sorted; the ranges do not overlap, so the order in which
  // they are taken does not change the result.
  while (!pending.empty()) {
    auto [lo, hi] = pending.back();
    pending.pop_back();
    while (lo < hi) {
      // The cap leaves at least one record on the right. With p equal to hi the same range would
      // be queued again without end.
      int32_t p = std::min(Partition(lo, hi), hi - 1);
      // The larger part waits and the smaller is worked on now, which keeps the list short. For
      // 1..10 split at 3, 4..10 is queued and the loop goes on with 1..3.
      if (p - lo < hi - p) {
        pending.emplace_back(p + 1, hi);
        hi = p;
      } else {
        pending.emplace_back(lo, p);
        lo = p + 1;
      }
    }
  }
}

const automation::MemberTable& CQuickSort::Members() const {
  using automation::Arg;
  using automation::CBool;
  using automation::CByte;
  using automation::CLng;
  using automation::OptArg;
  using Q = CQuickSort;
  // Built on the first call and shared by all instances; the lambdas get their object as an
  // argument and capture nothing.
  static const automation::MemberTable t =
      automation::MemberBuilder<CQuickSort>()
          .method("AddItem", 1,
                  [](Q& q, Args& a) {
                    // The fallbacks repeat the defaults of the C++ declaration and must change
                    // together with it.
                    q.AddItem(CLng(OptArg(a, 0, int32_t(0))), OptArg(a, 1, Variant("")),
                              CByte(OptArg(a, 2, uint8_t(0))));
                    return Variant();
                  })
          .method("SetItem", 2,
                  [](Q& q, Args& a) {
                    q.SetItem(CLng(Arg(a, 0)), Arg(a, 1), CByte(Arg(a, 2)));
                    return Variant();
                  })
          .method("SortOrder", 3,
                  [](Q& q, Args& a) {
                    q.SortOrder(CBool(Arg(a, 0)), CBool(OptArg(a, 1, false)), CBool(OptArg(a, 2, false)));
                    return Variant();
                  })
          .method("Clear", 4,
                  [](Q& q, Args&) {
                    q.Clear();
                    return Variant();
                  })
          .method("Sort", 5,
                  [](Q& q, Args&) {
                    q.Sort();
                    return Variant();
                  })
          .get("Count", 6, [](Q& q, Args&) { return Variant(q.Count()); })
          .get("AssocKey", 7, [](Q& q, Args& a) { return Variant(q.AssocKey(CLng(Arg(a, 0)))); })
          .let("AssocKey", 7,
               [](Q& q, Args& a) {
                 q.setAssocKey(CLng(Arg(a, 0)), CLng(Arg(a, 1)));
                 return Variant();
               })
          .get("SortKey1", 8, [](Q& q, Args& a) { return q.SortKey1(CLng(Arg(a, 0))); })
          .let("SortKey1", 8,
               [](Q& q, Args& a) {
                 // On assignment the record number comes first and the new value last.
                 q.setSortKey1(CLng(Arg(a, 0)), Arg(a, 1));
                 return Variant();
               })
          .get("SortKey2", 9, [](Q& q, Args& a) { return q.SortKey2(CLng(Arg(a, 0))); })
          .let("SortKey2", 9,
               [](Q& q, Args& a) {
                 q.setSortKey2(CLng(Arg(a, 0)), Arg(a, 1));
                 return Variant();
               })
          .get("SortKey3", 10, [](Q& q, Args& a) { return q.SortKey3(CLng(Arg(a, 0))); })
          .let("SortKey3", 10,
               [](Q& q, Args& a) {
                 q.setSortKey3(CLng(Arg(a, 0)), Arg(a, 1));
                 return Variant();
               })
          .method("SetSortType", 11,
                  [](Q& q, Args& a) {
                    q.SetSortType(CByte(Arg(a, 0)), CBool(OptArg(a, 1, false)), CBool(OptArg(a, 2, false)),
                                  CBool(OptArg(a, 3, false)));
                    return Variant();
                  })
          .build();
  return t;
}

}  // namespace lexicor
