/*
 * Exercises the stack by pushing variants and looking at both ends, at single slots and at the
 * limits of its storage. Peek counts slots from 0 at the bottom, so the tests can tell the items
 * in use from the allocated slots above them.
 */
#include <gtest/gtest.h>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "strings/CStack.h"
#include "strings/CString.h"
#include "strings/Strings.h"

using namespace lexicor;
using automation::Variant;

namespace {

int32_t L(const Variant& v) { return automation::CLng(v); }

TEST(CStack, PushInvertAndPopBottom) {
  CStack s;
  for (int32_t k : {1, 2, 3}) s.Push(Variant(k));
  EXPECT_EQ(L(s.Top()), 3);
  EXPECT_EQ(s.Size(), 3);
  EXPECT_EQ(L(s.Peek(0)), 1);
  s.Invert();
  EXPECT_EQ(L(s.Top()), 1);
  EXPECT_EQ(L(s.Peek(0)), 3);
  EXPECT_EQ(L(s.PopBottom()), 3);
  EXPECT_EQ(s.Size(), 2);
  EXPECT_EQ(L(s.Peek(0)), 2);
  EXPECT_EQ(L(s.Top()), 1);
}

// The results differ in kind: Pop and Top give Null on an empty stack, PopBottom gives Empty.
TEST(CStack, EmptyStack) {
  CStack s;
  EXPECT_TRUE(s.Pop().IsNull());
  EXPECT_TRUE(s.Top().IsNull());
  EXPECT_TRUE(s.PopBottom().IsEmpty());
  EXPECT_TRUE(s.IsEmpty());
  EXPECT_EQ(s.Size(), 0);
  s.Invert();
  EXPECT_EQ(s.Size(), 0);
}

TEST(CStack, SlotsAboveTheTopAndGrowth) {
  CStack s;
  for (int32_t k : {1, 2, 3}) s.Push(Variant(k));
  s.Pop();
  // Pop lowers the size but leaves the value in its slot. Slots 0 to 5 exist at first: an unused
  // one reads Empty, one outside reads Null.
  EXPECT_EQ(L(s.Peek(2)), 3);
  EXPECT_TRUE(s.Peek(5).IsEmpty());
  EXPECT_TRUE(s.Peek(6).IsNull());
  EXPECT_TRUE(s.Peek(-1).IsNull());
  s.setPeek(6, Variant(9));  // outside: ignored
  s.setPeek(4, Variant(9));
  EXPECT_EQ(L(s.Peek(4)), 9);
  EXPECT_EQ(s.Size(), 2);

  CStack six;
  for (int32_t k = 0; k < 6; ++k) six.Push(Variant(k));
  // The sixth push fills slot 5, the last one, and the storage grows by ten at once: 5 + 10 = 15.
  EXPECT_EQ(six.UpperBound(), 15);
  EXPECT_TRUE(six.Peek(15).IsEmpty());
  EXPECT_TRUE(six.Peek(16).IsNull());
  for (int32_t k = 6; k < 16; ++k) six.Push(Variant(k));
  EXPECT_EQ(six.UpperBound(), 25);
}

TEST(CStack, CopySharesObjects) {
  CStack s;
  auto text = CString::New("x");
  s.Push(Variant(text));
  s.Push(Variant("y"));
  auto c = s.Copy();
  EXPECT_EQ(c->Size(), 2);
  // Copy has its own slots but holds the same object, so a change to that object shows in both
  // stacks.
  EXPECT_EQ(c->Peek(0).Object().get(), text.get());
  EXPECT_EQ(automation::CStr(c->Top()), "y");
  c->Pop();
  EXPECT_EQ(s.Size(), 2);
}

TEST(CStack, OverflowKeepsTheItems) {
  CStack s;
  for (int32_t k = 0; k < CStack::kMaxItems; ++k) s.Push(Variant(k));
  try {
    s.Push(Variant(0));
    ADD_FAILURE();
  } catch (const automation::Error& e) {
    EXPECT_EQ(e.Number(), 6);
  }
  // The refused push must leave size and top as they were.
  EXPECT_EQ(s.Size(), 32765);
  EXPECT_EQ(L(s.Top()), 32764);
}

TEST(CStack, LateBound) {
  RegisterClasses();
  auto o = automation::CreateObject("vmcLexicor2.CStack");
  o->Call("Push", "a");
  o->Call("Push", "b");
  EXPECT_EQ(automation::CStr(Variant(o)), "b");  // Top is the default member
  EXPECT_EQ(automation::CStr(o->Get("Peek", int32_t(0))), "a");
  automation::Args a{Variant(int32_t(0)), Variant("z")};
  o->Invoke("Peek", automation::MemberKind::PropertyLet, a);
  EXPECT_EQ(automation::CStr(o->Call("PopBottom")), "z");
  EXPECT_EQ(automation::CLng(o->Get("Size")), 1);
}

}  // namespace
