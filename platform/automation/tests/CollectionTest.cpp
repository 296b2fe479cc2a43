/*
 * Exercises the ordered, keyed container through its typed methods and through calls by name. One
 * helper turns a raised error into its number and another joins the elements into a single text,
 * so order and failures can each be checked in one expectation.
 */
#include <gtest/gtest.h>

#include "automation/Collection.h"
#include "automation/Conversions.h"
#include "automation/Error.h"

using namespace automation;

namespace {

// Gives 0 when nothing is raised, so a row that expects an error also fails if the call succeeds.
int ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const Error& e) {
    return e.Number();
  }
  return 0;
}

std::string Order(const Collection& c) {
  std::string s;
  for (const auto& e : c) s += CStr(e.item);
  return s;
}

TEST(Collection, OneBasedWithKeysBeforeAndAfter) {
  Collection c;
  c.Add("a", "ka");
  c.Add("c", "kc");
  // With no key given, this element can be reached by position only.
  c.Add("b", Variant::Missing(), "kc");        // before by key
  c.Add("0", Variant::Missing(), 1);           // before position 1
  c.Add("d", "kd", Variant::Missing(), "KC");  // after by key, any case
  EXPECT_EQ(Order(c), "0abcd");
  EXPECT_EQ(c.Count(), 5);
  EXPECT_EQ(CStr(c.Item(1)), "0");
  EXPECT_EQ(CStr(c.Item("KA")), "a");
  // Positions shift after a removal: "0abcd" becomes "0bcd", and position 1 is still "0", which
  // the next line takes away.
  c.Remove("ka");
  c.Remove(1);
  EXPECT_EQ(Order(c), "bcd");
}

TEST(Collection, Errors) {
  Collection c;
  c.Add(1, "Key");
  EXPECT_EQ(ErrorOf([&] { c.Add(2, "KEY"); }), 457);
  EXPECT_EQ(ErrorOf([&] { c.Add(2, "key"); }), 457);
  EXPECT_EQ(ErrorOf([&] { c.Item(2); }), 9);
  EXPECT_EQ(ErrorOf([&] { c.Item(0); }), 9);
  EXPECT_EQ(ErrorOf([&] { c.Item("nope"); }), 5);
  EXPECT_EQ(ErrorOf([&] { c.Remove(5); }), 9);
  EXPECT_EQ(ErrorOf([&] { c.Remove("nope"); }), 5);
  // Position 1 exists, so the error comes from giving before and after together.
  EXPECT_EQ(ErrorOf([&] { c.Add(3, Variant::Missing(), 1, 1); }), 5);
  EXPECT_EQ(ErrorOf([&] { c.Add(3, Variant::Missing(), 7); }), 9);
  // The refused additions must leave nothing behind; only the first element counts.
  EXPECT_EQ(c.Count(), 1);
}

TEST(Collection, LateBound) {
  auto c = std::make_shared<Collection>();
  c->Call("Add", "x", "k");
  EXPECT_EQ(CLng(c->Get("count")), 1);
  EXPECT_EQ(CStr(c->Get("Item", "K")), "x");
}

}  // namespace
