/*
 * Checks a StringBox, a stack of text fields with a caption label beside each, numbered from 0.
 * Captions and widths decide where the field column starts, and AddOption or the array count
 * decides how many rows there are. Actions given before field 0 has a caption are general, later
 * ones belong to the field, and the answer joins both. The remaining tests hold the error sources,
 * the change notices and the stored property keys.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/Conversions.h"
#include "forms/PropertyBag.h"
#include "inputcontrols/StringBox.h"
#include "Fixture.h"

using automation::Variant;
using pagewell::StringBox;
using pagewell_test::CaptionOfWidth;
using pagewell_test::ErrorOf;

TEST(StringBox, NewAndCleared) {
  StringBox s;
  EXPECT_EQ(s.ArrayCount(), 1);
  EXPECT_EQ(s.DesiredWidth(), 2600);
  EXPECT_EQ(s.GetSelectedOption(), "");
  EXPECT_EQ(s.GetSelectedAction(), "");
  EXPECT_FLOAT_EQ(s.Width(), 2600);
  s.setText("kept");
  s.AddOption("one");
  s.AddOption("two");
  s.AddAction("x");
  s.Clear();
  EXPECT_EQ(s.ArrayCount(), 1);
  EXPECT_EQ(s.GetSelectedAction(), "");
  EXPECT_EQ(s.Text(), "kept");  // field 0 keeps its text
}

// In a control 4000 wide the column starts at the caption width, or at 4000 less the field width
// if that is smaller, and the field begins 50 further on. For 1500/3000 that is 1000 + 50 = 1050,
// and the field is 4000 - 1050 - 100 = 2850 wide. A caption width above half the control is cut to
// 2000, whatever the field width.
TEST(StringBox, TheFieldColumnFollowsCaptionAndFieldWidths) {
  struct Case {
    int16_t captionWidth, fieldWidth;
    float left, width;
  } cases[] = {
      {1500, 0, 1550, 2350},
      {1500, 3000, 1050, 2850},
      {2100, 3000, 2050, 1850},  // half the control: the caption column is wider than half
      {2100, 0, 2050, 1850},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.captionWidth << "/" << k.fieldWidth);
    StringBox s;
    s.Clear();
    s.setCaption(0, "Name");
    s.setFieldWidth(k.fieldWidth);
    s.setCaptionWidth(k.captionWidth);
    s.setWidth(4000);
    EXPECT_FLOAT_EQ(s.Field(0).Left(), k.left);
    EXPECT_FLOAT_EQ(s.Field(0).Width(), k.width);
    // The label ends 100 twips before its field.
    EXPECT_FLOAT_EQ(s.CaptionLabel(0).Left() + s.CaptionLabel(0).Width() + 100, k.left);
  }
}

TEST(StringBox, OptionsStackFieldsAndCaptionsWidenTheColumn) {
  StringBox s;
  s.Clear();
  s.AddOption(CaptionOfWidth(900));
  s.AddOption("<B>B</B>");
  ASSERT_EQ(s.ArrayCount(), 2);
  EXPECT_EQ(s.Caption(0), CaptionOfWidth(900));
  EXPECT_EQ(s.Caption(1), "<B>B</B>");
  // One row takes 255 for the field and 50 for the gap, so the second field starts 305 below the
  // first.
  EXPECT_FLOAT_EQ(s.Field(1).Top() - s.Field(0).Top(), 305);
  EXPECT_FLOAT_EQ(s.Height(), 255 + 305);
  EXPECT_TRUE(s.CaptionLabel(1).Visible());
  // The caption column is the widest label plus 250: field at W - (W - 1150) + 50.
  EXPECT_FLOAT_EQ(s.Field(0).Left(), 1200);
  EXPECT_FLOAT_EQ(s.Field(1).Left(), 1200);
  EXPECT_FLOAT_EQ(s.CaptionLabel(1).Width(), 900);
  EXPECT_EQ(s.DesiredWidth(), 2600);
  EXPECT_EQ(s.Bottom(1), 305 + 255);
  EXPECT_EQ(s.Right(0), 2600 - 100);
  // The raw caption of field 0, markup included: 15 plain glyphs, + 100.
  EXPECT_EQ(s.CaptionWidth(), 15 * 7 * 15 + 100);
}

TEST(StringBox, ActionsAnswersAndValues) {
  struct Case {
    bool captionFirst;
    // Both orders read the same from outside: with the caption first the two actions are stored on
    // field 0, otherwise both are general.
    const char* result;
  } cases[] = {{true, "a1,a2"}, {false, "a1,a2"}};
  for (const Case& k : cases) {
    StringBox s;
    s.Clear();
    if (k.captionFirst) s.setCaption(0, "Q");
    s.setAction(0, "a1");
    s.setAction(0, "a2");
    EXPECT_EQ(s.GetSelectedAction(), k.result);
  }
  StringBox s;
  s.Clear();
  s.setAction(0, "a1");  // general
  s.setCaption(0, "Q");
  s.setAction(0, "a2");  // field 0
  EXPECT_EQ(s.GetSelectedAction(), "a1,a2");
  // Action(0) returns the field's own action without the general one.
  EXPECT_EQ(s.Action(0), "a2");

  s.setArrayCount(2);
  s.Field(0).setText("t1");
  // The bar is added once earlier text exists, even if the next field is empty. An empty first
  // field adds none, so the second case gives t2 without a leading bar.
  EXPECT_EQ(s.GetSelectedOption(), "t1|");
  s.Field(0).setText("");
  s.Field(1).setText("t2");
  EXPECT_EQ(s.GetSelectedOption(), "t2");
  // The value is not split at the bar; each field receives the whole text.
  s.SetSelectedOption("x|y");
  EXPECT_EQ(s.Value(0), "x|y");
  EXPECT_EQ(s.Value(1), "x|y");
  s.Field(0).setText("");
  // Setting a value on a field that already has text appends after a comma instead of replacing
  // it.
  s.setValue(0, "t");
  s.setValue(0, "t");
  EXPECT_EQ(s.Value(0), "t,t");
  // Value is lenient about a missing index: reading gives an empty text and writing does nothing,
  // whereas setting a Caption there raises error 340.
  EXPECT_EQ(s.Value(5), "");
  s.setValue(5, "ignored");
}

TEST(StringBox, ErrorsCarryTheMembersSource) {
  StringBox s;
  const automation::Error e = ErrorOf([&] { s.setCaption(5, "x"); });
  EXPECT_EQ(e.Number(), 340);
  EXPECT_EQ(e.Source(), "Pagewell::StringBox.Caption(Let)");
  EXPECT_EQ(s.Caption(5), "");
  // By name too, with the index first and the value last.
  const automation::Error byName = ErrorOf([&] {
    automation::Args args{Variant(int16_t(5)), Variant("x")};
    s.Invoke("Caption", automation::MemberKind::PropertyLet, args);
  });
  EXPECT_EQ(byName.Source(), "Pagewell::StringBox.Caption(Let)");
  EXPECT_EQ(ErrorOf([&] { s.Action(3); }).Source(), "Pagewell::StringBox.Action(Get)");
  EXPECT_EQ(ErrorOf([&] { s.Bottom(3); }).Source(), "Pagewell::StringBox.Bottom(Get)");

  s.setArrayCount(3);
  // The call fails, but not without effect: fields 2 and 1 are removed before the error is raised,
  // and field 0 with its label stays.
  const automation::Error zero = ErrorOf([&] { s.setArrayCount(0); });
  EXPECT_EQ(zero.Number(), 362);
  EXPECT_EQ(zero.Source(), "Pagewell::StringBox.ArrayCount(Let)");
  EXPECT_EQ(s.ArrayCount(), 1);  // the higher fields are gone, and so is their count
  EXPECT_FALSE(s.CaptionLabel(0).Name().empty());
  EXPECT_EQ(ErrorOf([&] { s.Field(1); }).Number(), 340);
}

TEST(StringBox, ElementSizesAndChangeMarks) {
  StringBox s;
  std::vector<std::string> changed;
  s.PropertyChangedNotify.connect([&](const std::string& n) { changed.push_back(n); });
  // A size of 0 is not taken over; the height reads 255 and the width 2600.
  s.setElementHeight(0);
  EXPECT_EQ(s.ElementHeight(), 255);
  s.setElementWidth(0);
  EXPECT_EQ(s.ElementWidth(), 2600);
  EXPECT_FLOAT_EQ(s.CaptionLabel(0).Width(), 0.34f * 2600);
  // The size setters above may have left notices, so the list is emptied before the count is
  // tested. Setting the count it already has raises no notice.
  changed.clear();
  s.setArrayCount(1);
  EXPECT_TRUE(changed.empty());
  s.setArrayCount(2);
  EXPECT_EQ(changed, std::vector<std::string>{"ArrayCount"});
}

TEST(StringBox, PropertyBagKeysOrderAndDefaults) {
  StringBox s;
  s.setArrayCount(3);
  s.setElementHeight(300);
  forms::PropertyBag bag;
  s.Save(bag);
  std::vector<std::string> keys;
  for (const auto& [k, v] : bag.Contents()) keys.push_back(k);
  // Comparing the whole list fixes the order of the keys as well as their number. ElementWidth was
  // left at its starting value and is not written.
  EXPECT_EQ(keys, (std::vector<std::string>{"ArrayCount", "ElementHeight", "Height", "ForeColor", "BackColor"}));

  StringBox d;
  d.Load(bag);
  EXPECT_EQ(d.ArrayCount(), 3);
  EXPECT_EQ(d.ElementHeight(), 300);
  EXPECT_FLOAT_EQ(d.Height(), s.Height());
  EXPECT_EQ(d.ForeColor(), s.ForeColor());

  forms::PropertyBag empty;
  StringBox e;
  e.Load(empty);
  EXPECT_EQ(e.ArrayCount(), 1);
  EXPECT_EQ(e.ForeColor(), 0u);  // a missing colour reads as 0
}
