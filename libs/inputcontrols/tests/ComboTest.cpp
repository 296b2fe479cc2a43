#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/Conversions.h"
#include "forms/PropertyBag.h"
#include "inputcontrols/Combo.h"
#include "Fixture.h"

using automation::Args;
using automation::MemberKind;
using automation::Variant;
using pagewell::Combo;
using pagewell_test::CaptionOfWidth;
using pagewell_test::ErrorOf;

TEST(Combo, NewAndClearedAreEmpty) {
  Combo c;
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_TRUE(c.IsEmpty());
    EXPECT_FALSE(c.Show());
    EXPECT_EQ(c.GetSelectedOption(), "");
    EXPECT_EQ(c.GetSelectedAction(), "");
    EXPECT_EQ(c.DesiredWidth(), 2600);
    EXPECT_FLOAT_EQ(c.Height(), 315 + 50);  // one list box and its gap
    c.AddItem(0, "x");
    c.AddAction("ax");
    c.Clear();
  }
}

TEST(Combo, TheFirstEntryIsChosenAndActionsFollowTheChoice) {
  Combo c;
  c.Clear();
  c.setAction(0, -1, "a1");  // before any entry: general
  c.AddItem(0, "e1");
  c.AddItem(0, "e2");
  EXPECT_EQ(c.Selected(0), "e1");
  EXPECT_EQ(c.GetSelectedOption(), "e1");
  EXPECT_EQ(c.ItemCount(0), 2);
  EXPECT_TRUE(c.Show());
  c.setAction(0, 0, "a2");
  c.setAction(0, 0, "a3");
  c.AddAction("b");  // the last entry of the last list
  EXPECT_EQ(c.GetSelectedAction(), "a1,a2,a3");
  c.setSelected(0, "e2");
  EXPECT_EQ(c.GetSelectedAction(), "a1,b");
  EXPECT_EQ(c.Action(0, 1), "b");
  c.setSelected(0, "E1");  // letter case counts; no such entry leaves the choice
  EXPECT_EQ(c.Selected(0), "e2");
}

TEST(Combo, EqualEntriesAndChoosingInEveryList) {
  Combo c;
  c.Clear();
  c.setArrayCount(2);
  for (int16_t i = 0; i < 2; ++i) {
    c.AddItem(i, "same");
    c.AddItem(i, "other");
    c.AddItem(i, "same");
  }
  c.setSelected(0, "same");
  EXPECT_EQ(c.Field(0).ListIndex(), 2);  // the later of two equal entries
  EXPECT_EQ(c.Field(1).ListIndex(), 0);
  c.SetSelectedOption("other");
  EXPECT_EQ(c.Field(0).ListIndex(), 1);
  EXPECT_EQ(c.Field(1).ListIndex(), 1);
  EXPECT_EQ(c.GetSelectedOption(), "other|other");
  c.SetSelectedOption("same|other");  // not split
  EXPECT_EQ(c.GetSelectedOption(), "other|other");
}

TEST(Combo, ActionRecordsPastTheEndOfTheTableCountAsAbsent) {
  Combo c;
  // Before the first Clear or action the table holds no record at all.
  EXPECT_EQ(c.Action(0, 0), "");
  EXPECT_EQ(c.GetSelectedAction(), "");
  c.Clear();
  c.AddItem(0, "e1");
  c.AddItem(0, "e2");
  c.setAction(1, 0, "b");   // record 0, for a field still to come
  c.setAction(0, 0, "a0");  // record 1
  c.setAction(0, 1, "a1");  // record 2
  c.setArrayCount(2);       // a new field keeps the records of the entries
  c.AddItem(1, "f1");
  EXPECT_EQ(c.GetSelectedAction(), "a0,b");
  Args args{Variant(int16_t(0)), Variant(int16_t(0))};
  EXPECT_EQ(automation::CStr(c.Invoke("Action", MemberKind::PropertyGet, args)), "a0");
  EXPECT_EQ(automation::CInt(args[0]), 0);  // the caller's index is left alone
  EXPECT_EQ(c.Action(0, 1), "a1");
  c.setSelected(0, "e2");
  EXPECT_EQ(c.GetSelectedAction(), "a1,b");
}

TEST(Combo, CaptionsAndElementWidth) {
  Combo c;
  c.Clear();
  c.setCaption(0, "");
  EXPECT_FALSE(c.CaptionLabel(0).Visible());
  EXPECT_FLOAT_EQ(c.Width(), 2600);
  c.setCaption(0, CaptionOfWidth(900));
  EXPECT_TRUE(c.CaptionLabel(0).Visible());
  EXPECT_EQ(c.DesiredWidth(), 900 + 0 + 2600);  // label width + its left + the list's width
  EXPECT_EQ(c.Caption(0), CaptionOfWidth(900));

  Combo e;
  e.setElementWidth(0);
  EXPECT_EQ(e.ElementWidth(), 2600);
  EXPECT_FLOAT_EQ(e.Width(), 2600);
  EXPECT_FLOAT_EQ(e.CaptionLabel(0).Width(), 1716);
  EXPECT_FLOAT_EQ(e.Field(0).Left(), 0);  // the layout gives an uncaptioned list the whole width
  e.setElementHeight(0);
  EXPECT_EQ(e.ElementHeight(), 255);

  e.setForeColor(0x0000FF);
  EXPECT_EQ(e.CaptionLabel(0).ForeColor(), 0x0000FFu);
  e.setArrayCount(2);
  e.setBackColor(0x00FF00);
  EXPECT_EQ(e.CaptionLabel(0).BackColor(), 0x00FF00u);
  EXPECT_NE(e.CaptionLabel(1).BackColor(), 0x00FF00u);
  EXPECT_NE(e.Field(0).BackColor(), 0x00FF00u);
}

TEST(Combo, EntryWidthsWidenTheListsAndTheFieldWidth) {
  Combo c;
  c.Clear();
  const std::string wide(40, 'w');  // 40 x 105 = 4200 twips
  c.AddItem(0, wide);
  EXPECT_FLOAT_EQ(c.Field(0).Width(), 4200 + 300);
  EXPECT_EQ(c.FieldWidth(), 0);  // the first entry does not count
  c.AddItem(0, wide + "w");
  EXPECT_EQ(c.FieldWidth(), 4305 + 300);
}

TEST(Combo, ErrorsCarryTheMembersSource) {
  Combo c;
  const automation::Error e = ErrorOf([&] { c.AddItem(3, "x"); });
  EXPECT_EQ(e.Number(), 340);
  EXPECT_EQ(e.Source(), "Pagewell::Combo.AddItem");
  EXPECT_EQ(ErrorOf([&] { c.setCaption(2, "x"); }).Source(), "Pagewell::Combo.Caption(Let)");
  EXPECT_EQ(ErrorOf([&] { c.setSelected(2, "x"); }).Source(), "Pagewell::Combo.Selected(Let)");
  EXPECT_EQ(ErrorOf([&] { c.setArrayCount(0); }).Source(), "Pagewell::Combo.ArrayCount(Let)");
}

TEST(Combo, PropertyBagKeysOrderAndDefaults) {
  Combo c;
  c.setArrayCount(2);
  c.setElementHeight(300);
  forms::PropertyBag bag;
  c.Save(bag);
  std::vector<std::string> keys;
  for (const auto& [k, v] : bag.Contents()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"ArrayCount", "ElementHeight", "Height", "BackColor", "ForeColor"}));

  Combo d;
  d.Load(bag);
  EXPECT_EQ(d.ArrayCount(), 2);
  EXPECT_EQ(d.ElementHeight(), 300);
}
