/*
 * Checks a bounded history of view rectangles, a stack of mixed values, and objects created and
 * called by name. The history fills a fixed set of slots in place: a push beyond its size drops
 * the oldest view, and a pop hands out the slot itself, or null when nothing is left. Class names
 * are registered before the first object is created by name.
 */
#include <gtest/gtest.h>

#include "automation/Conversions.h"
#include "drawing/CStack.h"
#include "drawing/CSeg.h"
#include "drawing/CViews.h"

namespace plotboard {
namespace {

// The MinX of each popped view (-1 for none).
std::vector<int32_t> PopAll(CViews& views, int n) {
  std::vector<int32_t> out;
  for (int i = 0; i < n; ++i) {
    auto v = views.Pop();
    out.push_back(v ? v->MinX() : -1);
  }
  return out;
}

TEST(ZoomHistory, KeepsTheNewestFiveAndPopsNewestFirst) {
  CViews views;
  EXPECT_TRUE(views.IsEmpty());
  EXPECT_EQ(views.Top(), nullptr);
  EXPECT_EQ(views.Pop(), nullptr);
  EXPECT_EQ(views.Size(), 5);
  ASSERT_EQ(views.Slots().size(), 5u);
  for (const auto& v : views.Slots())
    EXPECT_EQ(std::vector<int32_t>({v->MinX(), v->MinY(), v->MaxX(), v->MaxY()}), std::vector<int32_t>(4, 0));
  // Six pushes go into five slots, so view 1 is lost. Seven pops then give 6 down to 2 and two
  // nulls.
  for (int32_t a = 1; a <= 6; ++a) views.Push(a, 10 * a, 100 * a, 1000 * a);  // A..F
  EXPECT_EQ(views.Top()->MaxY(), 6000);
  EXPECT_EQ(PopAll(views, 7), std::vector<int32_t>({6, 5, 4, 3, 2, -1, -1}));
}

TEST(ZoomHistory, PopThenPushReusesTheSlot) {
  CViews views;
  views.Push(1, 0, 0, 0);
  views.Push(2, 0, 0, 0);
  EXPECT_EQ(views.Pop()->MinX(), 2);
  views.Push(3, 0, 0, 0);
  EXPECT_EQ(PopAll(views, 3), std::vector<int32_t>({3, 1, -1}));

  views.Push(1, 0, 0, 0);
  views.Push(2, 0, 0, 0);
  views.Push(3, 0, 0, 0);
  auto popped = views.Pop();
  views.Push(4, 0, 0, 0);
  // The popped view held 3 until the next push refilled its slot with 4. A caller must read what
  // it needs before pushing again.
  EXPECT_EQ(popped->MinX(), 4);
}

TEST(ZoomHistory, SizeDropsTheHistory) {
  CViews views;
  views.Push(1, 0, 0, 0);
  // Sizes below 1 are ignored, and the view pushed before them survives.
  views.setSize(0);
  views.setSize(-3);
  EXPECT_EQ(views.Size(), 5);
  EXPECT_FALSE(views.IsEmpty());
  views.setSize(3);
  EXPECT_TRUE(views.IsEmpty());
  EXPECT_EQ(views.Slots().size(), 3u);
  views.setSize(1);
  // With a single slot the second push replaces the first.
  views.Push(1, 0, 0, 0);
  views.Push(2, 0, 0, 0);
  EXPECT_EQ(PopAll(views, 2), std::vector<int32_t>({2, -1}));
}

TEST(ObjectStack, BehavesAsTheTokenLibrarysStack) {
  CStack s;
  EXPECT_TRUE(s.IsEmpty());
  s.Push(1);
  s.Push("two");
  s.Push(3.5);
  EXPECT_EQ(s.Size(), 3);
  EXPECT_EQ(automation::CStr(s.Top()), "3.5");
  EXPECT_EQ(automation::CStr(s.Peek(1)), "two");
  // Index 0 is the bottom of the stack, which is why this 9 is popped first after Invert.
  s.setPeek(0, 9);
  // The copy is taken before Invert and keeps its own order and size, so 3.5 is still on its top.
  auto copy = s.Copy();
  s.Invert();
  EXPECT_EQ(automation::CLng(s.Pop()), 9);
  EXPECT_EQ(automation::CStr(copy->Pop()), "3.5");
  EXPECT_EQ(copy->Size(), 2);
  EXPECT_EQ(s.Size(), 2);
}

}  // namespace
}  // namespace plotboard

namespace plotboard {
namespace {

TEST(CreatableClasses, AreReachedByNameWithoutPopBottom) {
  RegisterClasses();
  auto stack = automation::CreateObject("vmcPlotboard.CStack");
  ASSERT_TRUE(std::dynamic_pointer_cast<CStack>(stack));
  stack->Call("Push", 5);
  EXPECT_EQ(automation::CLng(stack->Call("Top")), 5);
  EXPECT_EQ(automation::CLng(stack->Get("Size")), 1);
  EXPECT_FALSE(stack->HasMember("PopBottom"));
  auto pt = automation::CreateObject("vmcPlotboard.CPt");
  pt->Let("X", 12);
  EXPECT_EQ(std::dynamic_pointer_cast<CPt>(pt)->x(), 12);
  EXPECT_TRUE(std::dynamic_pointer_cast<CSeg>(automation::CreateObject("vmcPlotboard.CSeg")));
}

}  // namespace
}  // namespace plotboard
