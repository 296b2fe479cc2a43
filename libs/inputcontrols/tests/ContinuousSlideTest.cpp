/*
 * Checks a slider that works in whole positions and shows them as decimal values. The decimal
 * places set the scale between the two: limits and the thumb are positions, whereas SetSlideValue
 * and GetSelectedOption deal in values. Ranges of values carry actions and help texts, and the
 * thumb's value picks those that apply. Help is announced through the HelpPop and Hidepop signals,
 * so handlers are connected before the value is moved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/Conversions.h"
#include "forms/PropertyBag.h"
#include "inputcontrols/ContinuousSlide.h"
#include "Fixture.h"

using automation::Variant;
using pagewell::ContinuousSlide;
using pagewell_test::ErrorOf;

namespace {

// Cleared, with decimals and limits in positions.
void Scale(ContinuousSlide& s, int16_t decimals, int16_t min, int16_t max) {
  // Clear also drops ranges and general actions, so a slider can be scaled again within one test.
  // With 2 decimals a limit of 500 stands for 5.00.
  s.Clear();
  s.SetDecimalPlace(decimals);
  s.setMin(min);
  s.setMax(max);
}

}  // namespace

TEST(ContinuousSlide, NewControl) {
  ContinuousSlide s;
  EXPECT_EQ(s.CtlID(), 3);
  EXPECT_TRUE(s.Show());
  EXPECT_EQ(s.DecimalPlace(), 0);
  EXPECT_EQ(s.GetSelectedAction(), "");
  EXPECT_EQ(s.DesiredWidth(), 3500);
  EXPECT_EQ(s.Slider().TickFrequency(), 1);
  EXPECT_FALSE(s.Slider().TabStop());
}

TEST(ContinuousSlide, DecimalPlacesScaleCaptionsAndValues) {
  ContinuousSlide s;
  Scale(s, 2, 0, 500);
  EXPECT_EQ(s.MinLabel().Text(), "0.00");
  EXPECT_EQ(s.MaxLabel().Text(), "5.00");
  // The step grows with the decimals: 1000 positions at two places, 100 at one, as the arrow keys
  // show further down.
  EXPECT_EQ(s.Slider().SmallChange(), 1000);
  EXPECT_EQ(s.Slider().LargeChange(), 1000);

  s.SetSlideValue(1.25f);
  EXPECT_EQ(s.Slider().Value(), 125);
  EXPECT_EQ(s.TickCaptionLabel().Text(), "1.25");
  EXPECT_FLOAT_EQ(s.GetSelectedOption(), 1.25f);

  s.SetSlideValue(1.239f);
  // 1.239 becomes 123.9 and is cut down to 123, not rounded to 124.
  EXPECT_EQ(s.Slider().Value(), 123);
  // A value with exactly as many decimals keeps them all.
  s.SetSlideValue(1.15f);
  // 1.15f is stored slightly below 1.15, so cutting its exact product with 100 would give 114; the
  // conversion has to allow for that.
  EXPECT_EQ(s.Slider().Value(), 115);

  // Moving the slider itself updates the value and the caption just as SetSlideValue does.
  s.Slider().setValue(5);
  EXPECT_FLOAT_EQ(s.GetSelectedOption(), 0.05f);
  EXPECT_EQ(s.TickCaptionLabel().Text(), "0.05");
  s.Slider().setValue(150);
  EXPECT_FLOAT_EQ(s.GetSelectedOption(), 1.5f);

  // Outside the limits the thumb stops at the limit.
  s.SetSlideValue(9);
  EXPECT_EQ(s.Slider().Value(), 500);
}

TEST(ContinuousSlide, FormatPositionTable) {
  ContinuousSlide s;
  struct Case {
    int16_t decimals;
    int32_t position;
    const char* text;
  } cases[] = {{2, 0, "0.00"},   {2, 500, "5.00"}, {0, 7, "7"},   {2, 5, "0.05"},
               {1, -25, "-2.5"}, {2, -5, "-0.05"}, {0, -3, "-3"}, {3, 12345, "12.345"}};
  // Position -5 at two decimals is the delicate case: its whole part is 0, which has no sign of
  // its own, and the minus must still appear.
  for (const auto& c : cases) {
    s.SetDecimalPlace(c.decimals);
    EXPECT_EQ(s.FormatPosition(c.position), c.text) << c.position;
  }
}

TEST(ContinuousSlide, NegativeRangesShowSignedValues) {
  ContinuousSlide s;
  Scale(s, 1, -25, 0);
  EXPECT_EQ(s.Min(), -25);
  EXPECT_EQ(s.Max(), 0);
  EXPECT_EQ(s.MinLabel().Text(), "-2.5");
  EXPECT_EQ(s.MaxLabel().Text(), "0.0");
  s.SetSlideValue(-1.5f);
  EXPECT_EQ(s.Slider().Value(), -15);
  EXPECT_EQ(s.TickCaptionLabel().Text(), "-1.5");
  EXPECT_FLOAT_EQ(s.GetSelectedOption(), -1.5f);
  s.SetSlideValue(-1.55f);
  // Cutting goes downwards, not towards zero: -1.55 is -15.5 positions and ends at -16.
  EXPECT_EQ(s.Slider().Value(), -16);
}

TEST(ContinuousSlide, RangesCarryActions) {
  ContinuousSlide s;
  Scale(s, 0, 0, 10);
  s.AddAction("G");
  s.AddOption(0, 2);
  s.AddAction("GO A");
  s.AddOption(2, 5);
  s.AddAction("GO B");
  s.SetSlideValue(2);
  // Both ends of a range belong to it, so 2 lies in 0 to 2 and in 2 to 5. The general action comes
  // first, then the ranges in the order they were added.
  EXPECT_EQ(s.GetSelectedAction(), "G,GO A,GO B");
  s.SetSlideValue(3);
  EXPECT_EQ(s.GetSelectedAction(), "G,GO B");
  s.SetSlideValue(6);
  EXPECT_EQ(s.GetSelectedAction(), "G");

  // Scaling again clears the earlier ranges and "G". Two actions given after one option are joined
  // in that range.
  Scale(s, 0, 0, 10);
  s.AddOption(0, 2);
  s.AddAction("SET X=1");
  s.AddAction("GO A");
  s.SetSlideValue(1);
  EXPECT_EQ(s.GetSelectedAction(), "SET X=1,GO A");
}

TEST(ContinuousSlide, ConditionalActionsJoinEqualRanges) {
  ContinuousSlide s;
  s.SetConditionalAction(1, 3, "GO A");
  s.SetConditionalAction(1, 3, "GO A");
  ASSERT_EQ(s.Ranges().size(), 1u);
  // A second condition with the same limits extends the existing record, even with an equal
  // action; duplicates are kept. Other limits open a new record.
  EXPECT_EQ(s.Ranges()[0].strAction, "GO A,GO A");
  s.SetConditionalAction(4, 5, "GO B");
  ASSERT_EQ(s.Ranges().size(), 2u);
  EXPECT_EQ(s.Ranges()[1].sngMin, 4);

  // A range added by AddOption keeps its record when a condition follows.
  ContinuousSlide t;
  t.AddOption(0, 2);
  t.AddAction("GO A");
  t.SetConditionalAction(5, 6, "GO C");
  ASSERT_EQ(t.Ranges().size(), 2u);
  EXPECT_EQ(t.Ranges()[0].strAction, "GO A");
  EXPECT_EQ(t.Ranges()[1].strAction, "GO C");
}

TEST(ContinuousSlide, EqualLimitsDisableTheSlider) {
  ContinuousSlide s;
  Scale(s, 0, 0, 5);
  // Equal limits disable the slider. The label shows the new limit, but the inner slider keeps its
  // minimum of 0 until the limits differ again.
  s.setMin(5);
  EXPECT_FALSE(s.Slider().Enabled());
  EXPECT_EQ(s.MinLabel().Text(), "5");
  EXPECT_EQ(s.Slider().Min(), 0);
  s.setMax(8);
  EXPECT_TRUE(s.Slider().Enabled());

  // A lower limit above the upper one moves the upper one past it.
  Scale(s, 1, 0, 10);
  s.setMin(20);
  // 20 lies above the old upper limit of 10, so the upper one becomes 20 + 1 = 21, shown as 2.1.
  EXPECT_EQ(s.Slider().Min(), 20);
  EXPECT_EQ(s.Slider().Max(), 21);
  EXPECT_EQ(s.MaxLabel().Text(), "2.1");
  // One past 32767 does not fit a 16-bit limit, so the call raises an error under the property's
  // own source.
  EXPECT_EQ(ErrorOf([&] { s.setMin(32767); }).Source(), "Pagewell::ContinuousSlide.Min(Let)");
}

TEST(ContinuousSlide, HelpOfEveryRangeHoldingTheValue) {
  ContinuousSlide s;
  std::vector<std::string> shown;
  std::vector<int32_t> xs;
  int hidden = 0;
  s.HelpPop.connect([&](std::string& h, int32_t& x, int32_t&) {
    shown.push_back(h);
    xs.push_back(x);
  });
  s.Hidepop.connect([&] { ++hidden; });
  Scale(s, 0, 0, 10);
  // Help given before any option has no range to belong to and is lost; the first range's help is
  // "a" alone.
  s.AddHelp("dropped");
  s.AddOption(0, 4);
  s.AddHelp("a");
  s.AddOption(3, 8);
  s.AddHelp("b");
  EXPECT_EQ(s.Ranges()[0].strHelp, "a");
  shown.clear();
  s.SetSlideValue(3);
  // 3 lies in 0 to 4 and in 3 to 8, so both texts appear in one balloon. The assertion also keeps
  // xs[0] from being read when nothing was shown.
  ASSERT_EQ(shown, std::vector<std::string>{"a,b"});
  // The balloon follows the thumb: 3 of 10 positions along the slider's width, counted from its
  // left edge.
  EXPECT_EQ(xs[0], automation::CLng(Variant(s.Slider().Left() + 3 * s.Slider().Width() / 10)));
  EXPECT_EQ(s.Slider().Text(), "a,b");
  // Earlier moves may have hidden the balloon too, so only the increase is compared.
  const int before = hidden;
  s.SetSlideValue(9);
  EXPECT_EQ(hidden, before + 1);
  EXPECT_EQ(s.Slider().Text(), "9");

  // No span: the balloon stands at the slider's left end.
  Scale(s, 0, 0, 3);
  s.AddOption(3, 3);
  s.AddHelp("z");
  shown.clear();
  xs.clear();
  // Raising the inner minimum to 3 makes it equal to the maximum. The thumb's share of the width
  // would then be a division by zero, hence the fixed place at the left.
  s.Slider().setMin(3);
  ASSERT_EQ(shown, std::vector<std::string>{"z"});
  EXPECT_EQ(xs.back(), automation::CLng(Variant(s.Slider().Left())));
}

TEST(ContinuousSlide, ArrowKeysStepOneSmallChange) {
  ContinuousSlide s;
  Scale(s, 1, 0, 500);
  s.SetSlideValue(2);
  // Key 39 is the right arrow and 37 the left. From 20 one step of 100 goes to 120; two steps back
  // would reach -80 and stop at the limit 0.
  s.UserKeyDown(39, 0);
  EXPECT_EQ(s.Slider().Value(), 120);
  s.UserKeyDown(37, 0);
  s.UserKeyDown(37, 0);
  EXPECT_EQ(s.Slider().Value(), 0);
  EXPECT_EQ(s.TickCaptionLabel().Text(), "0.0");
}

TEST(ContinuousSlide, MembersByNameAndPropertyBag) {
  ContinuousSlide s;
  s.Call("Clear");
  s.Call("SetDecimalPlace", int16_t(1));
  s.Let("Min", Variant(int16_t(5)));
  s.Let("Max", Variant(int16_t(100)));
  s.Call("SetSlideValue", 2.5f);
  EXPECT_FLOAT_EQ(automation::CSng(s.Call("GetSelectedOption")), 2.5f);
  EXPECT_EQ(automation::CInt(s.Get("DecimalPlace")), 1);
  EXPECT_EQ(s.GetIDOfName("SetConditionalAction"), 0x60030015);
  s.setDefaultMin(1.5f);
  // DefaultMin takes a value while Min returns a position: 1.5 at one decimal place is 15.
  EXPECT_EQ(s.Min(), 15);
  forms::PropertyBag bag;
  s.Save(bag);
  ContinuousSlide t;
  t.SetDecimalPlace(1);
  t.Load(bag);
  EXPECT_FLOAT_EQ(t.DefaultMin(), 1.5f);
}
