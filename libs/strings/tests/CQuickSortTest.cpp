/*
 * Drives the sorter through its members: keys go in with AddItem and SetItem beside an item
 * number, and after Sort the numbers are read back by rank. Order and SortOf reduce a sort to that
 * list of numbers, so an expected {2, 3, 1} means the second item inserted came out first. The
 * lists also pin where equal keys land, which is not insertion order, so another correct sorting
 * method could fail here.
 */
#include <gtest/gtest.h>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "strings/CQuickSort.h"
#include "strings/Strings.h"

using namespace lexicor;
using automation::Variant;

namespace {

std::vector<int32_t> Order(CQuickSort& q) {
  std::vector<int32_t> r;
  for (int32_t k = 1; k <= q.Count(); ++k) r.push_back(q.AssocKey(k));
  return r;
}

// Numbers the items from 1 in the order of keys. Keys 3, 1, 2 ascending give {2, 3, 1}, since item
// 2 holds the 1, item 3 the 2 and item 1 the 3.
std::vector<int32_t> SortOf(const std::vector<Variant>& keys, bool desc = false, bool text = false) {
  CQuickSort q;
  for (size_t k = 0; k < keys.size(); ++k) q.AddItem(int32_t(k + 1), keys[k], 0);
  q.SortOrder(desc);
  q.SetSortType(0, text);
  q.Sort();
  return Order(q);
}

using V = std::vector<int32_t>;
Variant I(int32_t x) { return Variant(x); }

// As text "10" comes before "9" because '1' is below '9', while the numbers 10 and 9 sort the
// other way. "a" comes before "[" since case is folded upwards: 'A' is 0x41 and '[' is 0x5B, but
// 'a' would be 0x61.
TEST(CQuickSort, OrderOfTheSteps) {
  struct Case {
    std::vector<Variant> keys;
    bool desc;
    bool text;
    V order;
  } cases[] = {
      {{I(3), I(1), I(2)}, false, false, {2, 3, 1}},
      {{I(3), I(1), I(2)}, true, false, {1, 3, 2}},
      {{I(7), I(7), I(7), I(7), I(7)}, false, false, {4, 3, 5, 1, 2}},
      {{I(2), I(1), I(2), I(1), I(2)}, false, false, {2, 4, 5, 1, 3}},
      {{I(3), I(3), I(1)}, false, false, {3, 1, 2}},
      {{Variant("10"), Variant("9")}, false, true, {1, 2}},
      {{I(10), I(9)}, false, false, {2, 1}},
      {{Variant("["), Variant("a")}, false, true, {2, 1}},
      {{Variant("b"), Variant("A"), Variant("c")}, false, false, {2, 1, 3}},
      {{}, false, false, {}},
      {{I(1)}, false, false, {1}},
  };
  for (const Case& c : cases) EXPECT_EQ(SortOf(c.keys, c.desc, c.text), c.order);
}

TEST(CQuickSort, EqualIgnoringCaseAsValueAndAsText) {
  for (bool text : {false, true}) {
    // Equal keys keep the order the steps give equal items.
    EXPECT_EQ(SortOf({Variant("apple"), Variant("APPLE")}, false, text), (V{2, 1})) << text;
  }
}

TEST(CQuickSort, SecondAndThirdKeys) {
  CQuickSort q;
  const int32_t k1[] = {1, 2, 1, 2}, k2[] = {9, 8, 7, 6}, k3[] = {0, 0, 0, 0};
  for (int32_t i = 0; i < 4; ++i) {
    // SetItem counts keys from 0, so 1 is the second key, which SortKey2 reads back.
    q.AddItem(i + 1, I(k1[i]), 0);
    q.SetItem(i + 1, I(k2[i]), 1);
    q.SetItem(i + 1, I(k3[i]), 2);
  }
  q.SetSortType(1);
  q.Sort();
  EXPECT_EQ(Order(q), (V{3, 1, 4, 2}));
  // The second flag turns key 2 around within equal first keys: items 1 and 3 share key 1, and 9
  // now goes before 7.
  q.SortOrder(false, true);
  q.Sort();
  EXPECT_EQ(Order(q), (V{1, 3, 2, 4}));
  EXPECT_EQ(automation::CLng(q.SortKey2(1)), 9);

  CQuickSort first;
  for (int32_t i = 0; i < 3; ++i) {
    first.AddItem(i + 1, I(1), 0);
    first.SetItem(i + 1, I(3 - i), 1);
  }
  first.SetSortType(0);
  first.Sort();
  EXPECT_EQ(Order(first), (V{2, 3, 1}));  // key 2 ignored: the order of three equal items
  first.SetSortType(2);
  first.Sort();
  EXPECT_EQ(Order(first), (V{3, 2, 1}));

  // Equal on keys 1 and 2; only key 3 tells them apart.
  for (uint8_t degree : {2, 3}) {
    CQuickSort third;
    for (int32_t i = 0; i < 3; ++i) {
      third.AddItem(i + 1, I(1), 0);
      third.SetItem(i + 1, I(1), 1);
      third.SetItem(i + 1, I(3 - i), 2);
    }
    third.SetSortType(degree);
    third.Sort();
    // A degree above 2 uses keys 1 and 2 only: the order of three equal items.
    EXPECT_EQ(Order(third), degree == 2 ? (V{3, 2, 1}) : (V{2, 3, 1})) << int(degree);
  }
}

TEST(CQuickSort, TextKeyWithoutATextFormFailsTheSort) {
  CQuickSort q;
  q.AddItem(1, Variant("b"));
  q.AddItem(2, Variant::Null());
  q.SetSortType(0, true);
  try {
    q.Sort();
    ADD_FAILURE();
  } catch (const automation::Error& e) {
    EXPECT_EQ(e.Number(), 94);  // invalid use of Null
  }
}

TEST(CQuickSort, GrowthAndIndexErrors) {
  CQuickSort q;
  for (int32_t k = 1; k <= 25; ++k) q.AddItem(k, I(100 - k));
  EXPECT_EQ(q.Count(), 25);
  // Without a Sort the items stay in insertion order.
  for (int32_t k = 1; k <= 25; ++k) EXPECT_EQ(q.AssocKey(k), k);
  q.setAssocKey(1, 99);
  EXPECT_EQ(q.AssocKey(1), 99);
  for (int32_t idx : {0, 26}) {
    try {
      q.AssocKey(idx);
      ADD_FAILURE();
    } catch (const automation::Error& e) {
      EXPECT_EQ(e.Number(), 9);
      EXPECT_EQ(e.Description(), "Subscript out of range");
    }
  }
  q.SetItem(1, I(5), 7);  // no such key: nothing
  // Still 100 - 1 from AddItem, so the call with key index 7 changed nothing.
  EXPECT_EQ(automation::CLng(q.SortKey1(1)), 99);
  q.Clear();
  EXPECT_EQ(q.Count(), 0);
}

// Ordered input is the classic bad case for a quicksort with a poorly chosen pivot. Reversed keys
// run from 19999 down to 0, so rank k must hold k - 1.
TEST(CQuickSort, LargeSortedAndReversedInput) {
  for (bool reversed : {false, true}) {
    CQuickSort q;
    const int32_t n = 20000;
    for (int32_t k = 1; k <= n; ++k) q.AddItem(k, I(reversed ? n - k : k));
    q.Sort();
    for (int32_t k = 1; k <= n; ++k) ASSERT_EQ(automation::CLng(q.SortKey1(k)), reversed ? k - 1 : k);
  }
}

// No order is expected where Null meets numbers; Sort has to return with the 50 items still there.
TEST(CQuickSort, NullKeysDoNotBreakTheSort) {
  CQuickSort q;
  for (int32_t k = 1; k <= 50; ++k) q.AddItem(k, k % 3 == 0 ? Variant::Null() : I(k % 7));
  q.Sort();
  EXPECT_EQ(q.Count(), 50);
}

TEST(CQuickSort, LateBound) {
  RegisterClasses();
  auto o = automation::CreateObject("vmcLexicor2.CQuickSort");
  o->Call("AddItem", int32_t(1), "b");
  o->Call("AddItem", int32_t(2), "a");
  o->Call("SetSortType", uint8_t(0), true);
  o->Call("Sort");
  EXPECT_EQ(automation::CLng(o->Get("AssocKey", int32_t(1))), 2);
  EXPECT_EQ(automation::CLng(o->Get("Count")), 2);
}

}  // namespace
