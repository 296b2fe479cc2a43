/*
 * Checks List as an object, without a window: entries go in through AddItem, and the tests read
 * back the selection, the actions and the measures. Calls mostly begin with Clear, because a new
 * list already holds one placeholder entry. The control sizes itself around an inner list box, so
 * the expected numbers are sums of that box and fixed margins. Actions depend on call order: one
 * added before an entry is general, one added later belongs to the entry added last.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/Conversions.h"
#include "forms/PropertyBag.h"
#include "inputcontrols/List.h"
#include "Fixture.h"

using automation::Args;
using automation::MemberKind;
using automation::Variant;
using pagewell::List;
using pagewell_test::CaptionOfWidth;
using pagewell_test::ErrorOf;

TEST(List, NewHoldsASelectedPlaceholderAndClearRemovesIt) {
  List l;
  EXPECT_EQ(l.ItemCount(), 1);
  EXPECT_FALSE(l.IsEmpty());
  EXPECT_TRUE(l.Show());
  EXPECT_EQ(l.GetSelectedOption(), "");
  EXPECT_EQ(l.DesiredWidth(), 2600);
  EXPECT_FLOAT_EQ(l.Width(), 2600);
  EXPECT_FLOAT_EQ(l.ListBox().Left(), 100);
  EXPECT_FLOAT_EQ(l.ListBox().Top(), 200);
  // Clear takes the placeholder away too, so the list hides itself until an entry arrives; the
  // first one added is selected at once.
  l.Clear();
  EXPECT_EQ(l.ItemCount(), 0);
  EXPECT_TRUE(l.IsEmpty());
  EXPECT_FALSE(l.Show());
  EXPECT_EQ(l.GetSelectedOption(), "");
  l.AddItem("first");
  EXPECT_EQ(l.ListBox().ListIndex(), 0);
  EXPECT_EQ(l.GetSelectedOption(), "first");
}

TEST(List, HeightsFollowTheNumberOfEntriesAndStayInBounds) {
  List l;
  l.Clear();
  for (int i = 1; i <= 5; ++i) l.AddItem("e" + std::to_string(i));
  EXPECT_FLOAT_EQ(l.ListBox().Height(), 1035);
  // The control is 300 taller than its list box: 1035 + 300 = 1335, and with six entries 1620 +
  // 300 = 1920.
  EXPECT_FLOAT_EQ(l.Height(), 1335);
  l.AddItem("e6");
  EXPECT_FLOAT_EQ(l.ListBox().Height(), 1620);
  EXPECT_FLOAT_EQ(l.Height(), 1920);
  EXPECT_FLOAT_EQ(l.FrameBox().Height(), 1920);
  // A height from outside is held between 1335 and 1920, so 1000 ends at the lower bound and 2500
  // at the upper, and the list box follows.
  l.setHeight(1000);
  EXPECT_FLOAT_EQ(l.Height(), 1335);
  EXPECT_FLOAT_EQ(l.ListBox().Height(), 1035);
  l.setHeight(2500);
  EXPECT_FLOAT_EQ(l.Height(), 1920);
  EXPECT_FLOAT_EQ(l.ListBox().Height(), 1620);
  EXPECT_EQ(l.Bottom(), 200 + 1620);
  EXPECT_EQ(l.Right(), 100 + 2400);
}

TEST(List, WideEntriesAndCaptionsWidenTheControl) {
  List l;
  l.Clear();
  l.AddItem(std::string(30, 'w'));  // 3150 twips
  // Entry text takes 550 more than its own width, and the list box is 200 narrower than the
  // control.
  EXPECT_FLOAT_EQ(l.Width(), 3150 + 550);
  EXPECT_EQ(l.DesiredWidth(), 3700);
  EXPECT_FLOAT_EQ(l.ListBox().Width(), 3700 - 200);
  // A caption needs 300 beside its text, so 3600 asks for 3900 and outgrows the 3700 the entry had
  // set.
  l.setCaption(CaptionOfWidth(3600));
  EXPECT_FLOAT_EQ(l.Width(), 3900);
  EXPECT_TRUE(l.CaptionLabel().Visible());
  EXPECT_FLOAT_EQ(l.CaptionLabel().Left(), 100);
  l.setCaption("");
  EXPECT_FALSE(l.CaptionLabel().Visible());
  EXPECT_EQ(l.ListBox().ToolTipText(), "");
  EXPECT_EQ(l.FrameBox().ToolTipText(), "");
}

TEST(List, SelectedTakesTheLaterEqualEntrySetSelectedOptionTheEarlier) {
  List l;
  l.Clear();
  for (const char* e : {"a", "same", "b", "same"}) l.AddItem(e);
  l.setSelected("same");
  EXPECT_EQ(l.ListBox().ListIndex(), 3);
  l.SetSelectedOption("same");
  EXPECT_EQ(l.ListBox().ListIndex(), 1);
  l.SetSelectedOption("SAME");
  // A text that matches no entry leaves the selection where it was.
  l.setSelected("nothing");
  EXPECT_EQ(l.ListBox().ListIndex(), 1);
}

TEST(List, ActionsOfTheSelectedEntryComeAfterTheGeneralOnes) {
  List l;
  l.Clear();
  l.AddAction("g");
  l.AddItem("");  // an empty first option is a free slot
  l.AddItem("one");
  EXPECT_EQ(l.ItemCount(), 1);
  l.AddItem("two");
  EXPECT_EQ(l.GetSelectedAction(), "g");
  // Both go to "two", the entry added last, although "one" is still the selected entry.
  l.AddAction("t1");
  l.AddAction("t2");
  int16_t first = 0;
  l.setAction(first, "o1");
  EXPECT_EQ(l.GetSelectedAction(), "g,o1");
  l.SetSelectedOption("two");
  EXPECT_EQ(l.GetSelectedAction(), "g,t1,t2");

  // An index past the entries reads and stores nothing and comes back moved.
  Args args{Variant(int16_t(9))};
  EXPECT_EQ(automation::CStr(l.Invoke("Action", MemberKind::PropertyGet, args)), "");
  EXPECT_EQ(automation::CInt(args[0]), 1);
  int16_t far = 9;
  l.setAction(far, "lost");
  EXPECT_EQ(far, 1);
  EXPECT_EQ(l.GetSelectedAction(), "g,t1,t2");
}

TEST(List, ElementSizesAndRemoveItem) {
  List l;
  l.setElementHeight(0);
  EXPECT_EQ(l.ElementHeight(), 1);
  l.setElementWidth(0);
  EXPECT_EQ(l.ElementWidth(), 2600);
  l.Clear();
  for (const char* e : {"a", "b", "c"}) l.AddItem(e);
  for (int16_t i = 0; i < 3; ++i) {
    // The index is passed by reference and may be moved, so the loop hands over a copy of its
    // counter.
    int16_t at = i;
    l.setAction(at, std::string("x") + char('a' + i));
  }
  l.RemoveItem(1);
  EXPECT_EQ(l.ItemCount(), 2);
  int16_t at = 1;
  // Entry "c" has moved from 1 to 1's place after "b" went, and its action came along.
  EXPECT_EQ(l.Action(at), "xc");
  const automation::Error e = ErrorOf([&] { l.RemoveItem(7); });
  EXPECT_EQ(e.Number(), 5);
  EXPECT_EQ(e.Source(), "Pagewell::List.RemoveItem");
}

TEST(List, PropertyBagKeysOrderAndDefaults) {
  List l;
  l.Clear();
  l.AddItem("a");
  l.AddItem("b");
  l.AddAction("xb");
  l.setSelected("b");
  forms::PropertyBag bag;
  l.Save(bag);
  std::vector<std::string> keys;
  for (const auto& [k, v] : bag.Contents()) keys.push_back(k);
  // The texts are written first and the actions after them; entry 0 has no action, so there is no
  // Action0.
  EXPECT_EQ(keys, (std::vector<std::string>{"ElementWidth", "ListWidth", "Selected", "ForeColor", "BackColor",
                                            "ListItem0", "ListItem1", "Action1"}));

  List d;
  d.Load(bag);
  EXPECT_EQ(d.ItemCount(), 1);  // only the placeholder exists to read into
  EXPECT_EQ(d.ListBox().List(0), "a");
  EXPECT_FLOAT_EQ(d.ListBox().Width(), l.ListBox().Width());
}
