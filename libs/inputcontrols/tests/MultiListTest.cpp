/*
 * Drives MultiList without a window and reads back what a page would take from it: the chosen rows
 * joined with bars, and their actions joined with commas. Rows, selection and actions share one
 * index, so adding or removing a row has to keep the three in step. Actions added before the first
 * row lead the answer; later ones belong to the row added last. Sizes follow the rows and the
 * caption within fixed bounds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/Conversions.h"
#include "forms/PropertyBag.h"
#include "inputcontrols/MultiList.h"
#include "Fixture.h"

using automation::Args;
using automation::MemberKind;
using automation::Variant;
using pagewell::MultiList;
using pagewell_test::ErrorOf;

namespace {
// Clear has to come first, since a new control already holds an empty row and Clear removes it.
void Fill(MultiList& m, const std::vector<std::string>& items) {
  m.Clear();
  m.setCaption("Which ones?");
  for (const std::string& i : items) m.AddItem(i);
}
}  // namespace

TEST(MultiList, NewShowsOneEmptyRowAndClearLeavesNone) {
  MultiList m;
  EXPECT_EQ(m.ItemCount(), 1);
  EXPECT_TRUE(m.Show());
  EXPECT_FALSE(m.IsEmpty());
  EXPECT_TRUE(m.ListBox().Selected(0));
  EXPECT_EQ(m.GetSelectedOption(), "");
  m.AddAction("lead");  // before any item
  // Clear also drops the lead action, which is why the selected action below is empty.
  m.Clear();
  EXPECT_FALSE(m.Show());
  EXPECT_TRUE(m.IsEmpty());
  EXPECT_EQ(m.ItemCount(), 0);
  EXPECT_EQ(m.GetSelectedOption(), "");
  EXPECT_EQ(m.GetSelectedAction(), "");
  EXPECT_EQ(m.DesiredWidth(), 2600);
  m.AddItem("");
  m.AddItem("first");  // replaces the empty first row
  EXPECT_EQ(m.ItemCount(), 1);
}

TEST(MultiList, HeightsFollowTheRowsAndTheHostStaysWithinBounds) {
  MultiList m;
  Fill(m, {"a", "b", "c", "d", "e"});
  EXPECT_FLOAT_EQ(m.ListBox().Height(), 1035);
  EXPECT_FLOAT_EQ(m.FrameBox().Height(), 1335);
  EXPECT_FLOAT_EQ(m.Height(), 1335);
  m.AddItem("f");
  EXPECT_FLOAT_EQ(m.ListBox().Height(), 1620);
  EXPECT_FLOAT_EQ(m.Height(), 1920);
  // The control's height is held between 1335 and 1920, and the list box stays 300 lower: 5000
  // gives 1920 and 1620, 800 gives 1335 and 1035.
  m.setHeight(5000);
  EXPECT_FLOAT_EQ(m.Height(), 1920);
  EXPECT_FLOAT_EQ(m.ListBox().Height(), 1620);
  m.setHeight(800);
  EXPECT_FLOAT_EQ(m.Height(), 1335);
  EXPECT_FLOAT_EQ(m.ListBox().Height(), 1035);
  EXPECT_EQ(m.Bottom(), 200 + 1035);
}

TEST(MultiList, WideItemsAndCaptionsWidenButNeverNarrow) {
  MultiList m;
  Fill(m, {"short"});
  EXPECT_FLOAT_EQ(m.Width(), 2600);
  const std::string wide(30, 'w');  // 30 glyphs, 3150 twips
  m.AddItem(wide);
  // A row needs its text width and 250 more, so 3150 becomes 3400; the short row added next does
  // not take that back.
  EXPECT_FLOAT_EQ(m.Width(), 3150 + 250);
  m.AddItem("x");
  EXPECT_FLOAT_EQ(m.Width(), 3400);
  EXPECT_FLOAT_EQ(m.ListBox().Width(), 3200);
  EXPECT_EQ(m.DesiredWidth(), 2600);  // items leave the desired width alone
  // Setting the caption brings the desired width up to the 3400 the control already has, though
  // "Pick" itself is far narrower.
  m.setCaption("Pick");
  EXPECT_EQ(m.DesiredWidth(), 3400);
  EXPECT_TRUE(m.CaptionLabel().Visible());
}

TEST(MultiList, TheAnswerJoinsTheChosenRowsWithBars) {
  MultiList m;
  Fill(m, {"red", "green", "blue", "x"});
  // The blanks and quotes around the text are dropped before it is split at the bars.
  m.setSelected(" \"red|blue\" ");
  EXPECT_EQ(m.GetSelectedOption(), "red|blue");
  m.setSelected("x");  // a one-character token; nothing is deselected
  EXPECT_EQ(m.GetSelectedOption(), "red|blue|x");
  // Unlike setSelected, which adds to the choice, SetSelectedOption replaces it, and an empty text
  // leaves nothing chosen.
  m.SetSelectedOption("green");
  EXPECT_EQ(m.GetSelectedOption(), "green");
  m.SetSelectedOption("");
  EXPECT_EQ(m.GetSelectedOption(), "");
  // The answer follows the order of the rows, not of the text given, and the closing bar adds no
  // row.
  m.SetSelectedOption("blue|red|");
  EXPECT_EQ(m.GetSelectedOption(), "red|blue");

  MultiList twins;
  Fill(twins, {"same", "other", "same"});
  // setSelected marks both equal rows, whereas SetSelectedOption stops at the first.
  twins.setSelected("same");
  EXPECT_TRUE(twins.ListBox().Selected(0) && twins.ListBox().Selected(2));
  twins.SetSelectedOption("same");
  EXPECT_TRUE(twins.ListBox().Selected(0));
  EXPECT_FALSE(twins.ListBox().Selected(2));

  MultiList fresh;  // the empty first row adds no separator
  fresh.AddItem("");
  fresh.ListBox().setSelected(0, true);
  // The row goes straight into the list box, because the control's own AddItem would put it in
  // place of the empty first row.
  fresh.ListBox().AddItem("b");
  fresh.ListBox().setSelected(1, true);
  EXPECT_EQ(fresh.GetSelectedOption(), "b");
}

TEST(MultiList, ActionsOfChosenRowsComeBehindTheLeadActions) {
  MultiList m;
  m.Clear();
  m.AddAction("A");
  m.AddItem("one");
  m.AddAction("B1");
  m.AddAction("B2");
  m.AddItem("two");
  m.AddItem("three");
  int16_t three = 2;
  m.setAction(three, "C");
  int16_t one = 0;
  EXPECT_EQ(m.Action(one), "B1,B2");
  // "two" has no action and leaves no stray comma: "A" and "B1,B2" give "A,B1,B2".
  m.SetSelectedOption("one|two");
  EXPECT_EQ(m.GetSelectedAction(), "A,B1,B2");
  m.SetSelectedOption("two");
  EXPECT_EQ(m.GetSelectedAction(), "A");
  // Actions come in row order as well, so "one" speaks before "three" although it is named second.
  m.SetSelectedOption("three|one");
  EXPECT_EQ(m.GetSelectedAction(), "A,B1,B2,C");
  // An index outside the rows is moved to the last row, late-bound too.
  Args args{Variant(int16_t(12))};
  // The member is found by its name in lower case too, and the moved index is written back into
  // the argument.
  EXPECT_EQ(automation::CStr(m.Invoke("action", MemberKind::PropertyGet, args)), "");
  EXPECT_EQ(automation::CInt(args[0]), 2);
  // Removing a row moves the later rows' actions down.
  m.RemoveItem(0);
  int16_t first = 0, last = 1;
  EXPECT_EQ(m.Action(first), "");
  EXPECT_EQ(m.Action(last), "C");
}

TEST(MultiList, ErrorsCarryTheMembersSourceWithTheirHelp) {
  MultiList m;
  const automation::Error remove = ErrorOf([&] { m.RemoveItem(7); });
  EXPECT_NE(remove.Number(), 0);
  EXPECT_EQ(remove.Source(), "Pagewell::MultiList.RemoveItem");
  // A control too narrow for its list fails the layout pass, which lets
  // the next size through.
  const automation::Error narrow = ErrorOf([&] { m.setWidth(100); });
  // The list box is 200 narrower than the control, so a width of 100 would leave it -100, which is
  // refused with error 380.
  EXPECT_EQ(narrow.Number(), 380);
  EXPECT_EQ(narrow.Source(), "Pagewell::MultiList.UserControl_Resize");
  m.setWidth(3000);
  EXPECT_FLOAT_EQ(m.ListBox().Width(), 2800);
}

TEST(MultiList, PropertyBagWritesEachRowsTextAndActionTogether) {
  MultiList m;
  m.Clear();
  m.AddItem("alpha");
  m.AddAction("x");
  m.AddItem("beta");
  m.setElementWidth(0);
  EXPECT_EQ(m.ElementWidth(), 2600);
  m.setElementHeight(0);
  EXPECT_EQ(m.ElementHeight(), 1);
  forms::PropertyBag bag;
  m.Save(bag);
  std::vector<std::string> keys;
  for (const auto& [k, v] : bag.Contents()) keys.push_back(k);
  // Each text is followed by its own action; "beta" has none, so Action1 is left out, as are the
  // element sizes that went back to 2600 and 1.
  EXPECT_EQ(keys,
            (std::vector<std::string>{"ListWidth", "ForeColor", "BackColor", "ListItem0", "Action0", "ListItem1"}));
  MultiList copy;
  copy.Load(bag);
  EXPECT_EQ(copy.ItemCount(), 1);  // only the first row is restored
  EXPECT_EQ(copy.ListBox().List(0), "alpha");
}
