/*
 * Tests the scripting Dictionary through its typed methods and through late-bound calls by name.
 * Two helpers reduce outcomes to plain values for comparison: the number of a raised error, and
 * the keys joined in their order.
 */
#include <gtest/gtest.h>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "scripting/Dictionary.h"

using namespace automation;
using scripting::CompareMode;
using scripting::Dictionary;

namespace {

// Gives 0 when f raises nothing; an exception of another type passes through and fails the test.
int ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const Error& e) {
    return e.Number();
  }
  return 0;
}

std::string KeysOf(const Dictionary& d) {
  std::string s;
  Variant keys = d.Keys();
  for (const auto& k : keys.Array().Data()) s += CStr(k) + ",";
  return s;
}

TEST(Dictionary, KeepsInsertionOrderThroughRenamesAndRemovals) {
  Dictionary d;
  d.Add("a", 1);
  d.Add("b", 2);
  d.Add("c", 3);
  // A rename keeps the entry's place, whereas a key removed and added again goes to the end.
  d.Key("b", "B2");
  EXPECT_EQ(KeysOf(d), "a,B2,c,");
  d.Remove("a");
  d.Add("a", 4);
  EXPECT_EQ(KeysOf(d), "B2,c,a,");
  EXPECT_EQ(CLng(d.Item("B2")), 2);
  Variant items = d.Items();
  EXPECT_EQ(items.Array().LBound(), 0);
  EXPECT_EQ(items.Array().UBound(), 2);
  EXPECT_EQ(CLng(items.Array()[2]), 4);
}

TEST(Dictionary, ErrorsAndImplicitAdd) {
  Dictionary d;
  d.Add("k", 1);
  EXPECT_EQ(ErrorOf([&] { d.Add("k", 2); }), 457);
  EXPECT_EQ(CLng(d.Item("k")), 1);  // the refused add left the item
  EXPECT_EQ(ErrorOf([&] { d.Remove("missing"); }), 32811);
  EXPECT_EQ(Error(32811).Description(), "Element not found");
  EXPECT_EQ(ErrorOf([&] { d.Key("missing", "x"); }), 32811);
  d.Add("j", 2);
  EXPECT_EQ(ErrorOf([&] { d.Key("j", "k"); }), 457);
  EXPECT_FALSE(d.Exists("new"));
  // Reading a missing key adds it with an empty item, which makes the count 3: k, j and new.
  EXPECT_TRUE(d.Item("new").IsEmpty());
  EXPECT_TRUE(d.Exists("new"));
  EXPECT_EQ(d.Count(), 3);
  d.RemoveAll();
  EXPECT_EQ(d.Count(), 0);
}

TEST(Dictionary, CompareModes) {
  Dictionary bin;
  bin.Add("Key", 1);
  EXPECT_FALSE(bin.Exists("KEY"));
  bin.Add("KEY", 2);
  EXPECT_EQ(bin.Count(), 2);
  // The mode is refused once entries exist; the second dictionary sets it while still empty.
  EXPECT_EQ(ErrorOf([&] { bin.setCompareMode(CompareMode::Text); }), 5);

  Dictionary text;
  text.setCompareMode(CompareMode::Text);
  text.Add("Key", 1);
  EXPECT_TRUE(text.Exists("kEY"));
  EXPECT_EQ(ErrorOf([&] { text.Add("KEY", 2); }), 457);
  // Numbers are keys by value, apart from texts.
  text.Add(int16_t(1), "one");
  // The key was added as a 16-bit integer and is found as a double, but not as the text "1".
  EXPECT_TRUE(text.Exists(1.0));
  EXPECT_FALSE(text.Exists("1"));
}

TEST(Dictionary, LateBound) {
  auto d = std::make_shared<Dictionary>();
  d->Call("Add", "x", 5);
  EXPECT_TRUE(CBool(d->Call("Exists", "x")));
  EXPECT_EQ(CLng(d->Get("Item", "x")), 5);
  EXPECT_EQ(CLng(d->Get("Count")), 1);
}

}  // namespace
