/*
 * Checks a group of radio buttons through its model alone, with no window: options are added, one
 * is selected by index, text or click, and the selected text and actions are read back. Positions
 * and sizes are compared in twips as the options and captions change them. Each test builds its
 * own control, and most call Clear before filling it. The last test carries the state through a
 * property bag into a second control.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/Conversions.h"
#include "forms/PropertyBag.h"
#include "inputcontrols/Radio.h"
#include "Fixture.h"

using automation::Variant;
using pagewell::Radio;
using pagewell_test::CaptionOfWidth;
using pagewell_test::ErrorOf;

TEST(Radio, NewControl) {
  Radio r;
  EXPECT_EQ(r.ArrayCount(), 1);
  EXPECT_FALSE(r.Show());
  EXPECT_EQ(r.GetSelectedOption(), "");
  EXPECT_EQ(r.DesiredWidth(), 400);
  EXPECT_FLOAT_EQ(r.Width(), 500);
}

TEST(Radio, OptionsStandInAColumn) {
  Radio r;
  r.Clear();
  r.AddAction("g");
  for (const char* o : {"One", "Two", "Three"}) r.AddOption(o);
  EXPECT_EQ(r.ArrayCount(), 3);
  EXPECT_TRUE(r.Value(0));
  EXPECT_TRUE(r.Show());
  // Each option stands 305 twips below the one before: 200, 505, 810. Buttons are 255 high, which
  // leaves 50 between them, and the control ends 100 below the last one, at 1165.
  const float tops[] = {200, 505, 810};
  for (int16_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(r.Button(i).Top(), tops[i]);
    EXPECT_FLOAT_EQ(r.Button(i).Left(), 100);
    EXPECT_FLOAT_EQ(r.OptionLabel(i).Top(), tops[i]);
    EXPECT_FLOAT_EQ(r.OptionLabel(i).Left(), 400);
    EXPECT_TRUE(r.UGTVisible(i));
  }
  EXPECT_FLOAT_EQ(r.Height(), 1165);
  EXPECT_EQ(r.Bottom(2), 810 + 255);
  EXPECT_EQ(r.GetSelectedOption(), "One");
  // An action added before the first option belongs to the whole group and comes first in the
  // result; later ones go to the option added last, here index 2.
  EXPECT_EQ(r.GetSelectedAction(), "g");
  r.AddAction("t1");
  r.AddAction("t2");
  r.setValue(2, true);
  EXPECT_FALSE(r.Value(0));
  EXPECT_EQ(r.GetSelectedAction(), "g,t1,t2");
  EXPECT_FALSE(r.Value(5));
  // An index past the last option is ignored without an error, and the selection stays.
  r.setValue(5, true);
  EXPECT_TRUE(r.Value(2));
}

TEST(Radio, SetSelectedOptionComparesLetterCase) {
  Radio r;
  r.Clear();
  for (const char* o : {"Red", "Green", "Blue"}) r.AddOption(o);
  r.SetSelectedOption("Blue");
  EXPECT_TRUE(r.Value(2));
  // "red" matches no option because of its first letter, so "Blue" remains selected.
  r.SetSelectedOption("red");
  EXPECT_TRUE(r.Value(2));
  r.SetSelectedOption("none");
  EXPECT_EQ(r.GetSelectedOption(), "Blue");
  r.OptionLabel(1).UserClick();
  EXPECT_EQ(r.GetSelectedOption(), "Green");
}

TEST(Radio, ArrayCountAndElementHeight) {
  Radio r;
  r.Clear();
  for (const char* o : {"a", "b", "c"}) r.AddOption(o);
  r.setAction(2, "x2");
  r.setValue(1, true);
  std::vector<std::string> changed;
  r.PropertyChangedNotify.connect([&](const std::string& n) { changed.push_back(n); });
  // Setting the count it already has does nothing: no notice is sent and option 1 stays selected.
  r.setArrayCount(3);
  EXPECT_TRUE(changed.empty());
  EXPECT_TRUE(r.Value(1));
  r.setArrayCount(2);
  EXPECT_TRUE(r.Value(0));  // any change selects option 0 again
  r.setArrayCount(3);
  EXPECT_EQ(r.Action(2), "");  // destroyed with its button
  EXPECT_FALSE(r.UGTVisible(2));

  r.setElementHeight(0);
  EXPECT_EQ(r.ElementHeight(), 255);
  r.setElementHeight(400);
  EXPECT_FLOAT_EQ(r.Button(1).Height(), 400);
  EXPECT_FLOAT_EQ(r.Button(1).Top() - r.Button(0).Top(), 305);  // until the next paint

  const automation::Error e = ErrorOf([&] { r.setArrayCount(0); });
  EXPECT_EQ(e.Source(), "Pagewell::Radio.ArrayCount(Let)");
  EXPECT_EQ(ErrorOf([&] { r.Action(7); }).Source(), "Pagewell::Radio.action(Get)");
  EXPECT_EQ(ErrorOf([&] { r.Caption(7); }).Number(), 340);
}

TEST(Radio, CaptionsWidenTheControlAndTheDesiredWidth) {
  Radio r;
  r.Clear();
  r.AddOption(CaptionOfWidth(900));
  // The label starts at 400, its text takes 900, and 200 remain on the right.
  EXPECT_FLOAT_EQ(r.Width(), 1500);
  EXPECT_EQ(r.DesiredWidth(), 1500);
  r.setCaption(0, "");
  EXPECT_TRUE(r.UGTVisible(0));  // an empty caption does not hide the label
  r.SetCaption(CaptionOfWidth(3000));
  EXPECT_EQ(r.DesiredWidth(), 2 * 100 + 3000);  // the layout put the caption at Left 100
  EXPECT_FLOAT_EQ(r.Width(), 1500);
  r.setWidth(1600);  // the layout cuts the caption to the control less 200
  EXPECT_FLOAT_EQ(r.CaptionLabel().Width(), 1400);
  EXPECT_FLOAT_EQ(r.CaptionLabel().Left(), 100);
}

TEST(Radio, PropertyBagKeysOrderAndDefaults) {
  Radio r;
  r.Clear();
  r.AddOption("a");
  r.AddOption("b");
  r.AddAction("xb");
  forms::PropertyBag bag;
  r.Save(bag);
  std::vector<std::string> keys;
  for (const auto& [k, v] : bag.Contents()) keys.push_back(k);
  // Option texts are not stored, and the empty action of option 0 is left out, so only Action1
  // follows the colours.
  EXPECT_EQ(keys, (std::vector<std::string>{"ArrayCount", "Height", "Width", "BackColor", "ForeColor", "Action1"}));

  Radio d;
  d.Load(bag);
  EXPECT_EQ(d.ArrayCount(), 2);
  EXPECT_EQ(d.Action(1), "xb");
  EXPECT_FLOAT_EQ(d.FrameBox().Height(), d.Height());
}
