/*
 * Checks a TextArea, one multi-line field in a frame with a caption above it. The control's size
 * drives the layout: frame and field are derived from it by fixed margins, and the caption has no
 * influence on the width. Typed or assigned text is the answer, actions collect in a joined list,
 * and Clear empties both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/Conversions.h"
#include "forms/PropertyBag.h"
#include "inputcontrols/TextArea.h"
#include "Fixture.h"

using pagewell::TextArea;
using pagewell_test::ErrorOf;

TEST(TextArea, LayoutFramesTheFieldUnderTheCaption) {
  TextArea t;
  EXPECT_FLOAT_EQ(t.Width(), 3200);
  EXPECT_FLOAT_EQ(t.Height(), 1000);
  EXPECT_FALSE(t.CaptionLabel().Visible());
  t.SetCaption("Comments");
  // At a height of 1000 the frame takes 1000 - 200 and the field 1000 - 500, starting at 200, so
  // its bottom is at 700.
  EXPECT_FLOAT_EQ(t.FrameBox().Height(), 800);
  EXPECT_FLOAT_EQ(t.FrameBox().Width(), 3200);
  EXPECT_FLOAT_EQ(t.Field().Top(), 200);
  EXPECT_FLOAT_EQ(t.Field().Height(), 500);
  EXPECT_FLOAT_EQ(t.Field().Width(), 3000);
  EXPECT_FLOAT_EQ(t.CaptionLabel().Left(), 200);
  EXPECT_EQ(t.Bottom(), 700);
  EXPECT_EQ(t.Right(), 3100);
  // A caption wider than the control does not widen it.
  t.setCaption(std::string(60, 'c'));
  EXPECT_FLOAT_EQ(t.Width(), 3200);
  EXPECT_EQ(t.DesiredWidth(), 3200);
  t.setWidth(5000);
  // DesiredWidth is read after a new caption has been set, so the test covers the width together
  // with that call.
  t.setCaption("Again");
  EXPECT_EQ(t.DesiredWidth(), 5000);
}

TEST(TextArea, ClearEmptiesTheAnswerSoAReusedControlStartsBlank) {
  TextArea t;
  t.SetCaption("First decision");
  t.AddAction("a");
  t.Field().UserType("line one\r\nline two");
  EXPECT_EQ(t.GetSelectedOption(), "line one\r\nline two");
  t.Clear();
  EXPECT_EQ(t.GetSelectedOption(), "");
  EXPECT_EQ(t.Text(), "");
  EXPECT_EQ(t.GetSelectedAction(), "");
  EXPECT_TRUE(t.Show());
  EXPECT_EQ(t.DesiredWidth(), 3200);
  // Clear removes the caption's text but does not hide its label.
  EXPECT_TRUE(t.CaptionLabel().Visible());
  EXPECT_EQ(t.Caption(), "");
}

TEST(TextArea, ActionsJoinInCallOrderAndOptionsChangeNothing) {
  TextArea t;
  t.AddAction("a");
  t.AddAction("b");
  // Here setAction appends just as AddAction does; it does not replace the list.
  t.setAction("c");
  EXPECT_EQ(t.GetSelectedAction(), "a,b,c");
  EXPECT_EQ(t.Action(), "a,b,c");
  t.AddOption("ignored");
  t.AddHelp("ignored");
  t.setCaptionWidth(900);
  t.setFieldWidth(900);
  EXPECT_EQ(t.CaptionWidth(), 0);
  EXPECT_EQ(t.FieldWidth(), 0);
  EXPECT_EQ(t.GetSelectedAction(), "a,b,c");
  std::vector<std::string> changed;
  t.PropertyChangedNotify.connect([&](const std::string& p) { changed.push_back(p); });
  t.setText("one");
  t.SetSelectedOption("two");
  // Text and SetSelectedOption change the field silently, while Value reports the change under its
  // own name.
  EXPECT_TRUE(changed.empty());
  t.setValue("three");
  EXPECT_EQ(changed, std::vector<std::string>{"Value"});
  EXPECT_EQ(t.GetSelectedOption(), "three");
}

TEST(TextArea, TooLowForTheFieldFailsTheLayoutAndTheNextSizeStillLaysOut) {
  TextArea t;
  // The field would need a height of 400 - 500 = -100, which raises error 380. The next valid
  // height must lay everything out again, with no trace of the failed attempt.
  const automation::Error e = ErrorOf([&] { t.setHeight(400); });
  EXPECT_EQ(e.Number(), 380);
  EXPECT_EQ(e.Source(), "Pagewell::TextBox.UserControl_Resize");
  t.setHeight(2000);
  EXPECT_FLOAT_EQ(t.Field().Height(), 1500);
  EXPECT_FLOAT_EQ(t.FrameBox().Height(), 1800);
}

TEST(TextArea, PropertyBagHoldsSizeAndColours) {
  TextArea t;
  t.setHeight(1500);
  forms::PropertyBag bag;
  t.Save(bag);
  std::vector<std::string> keys;
  for (const auto& [k, v] : bag.Contents()) keys.push_back(k);
  // Width still has its starting value and is missing from the keys, while the changed Height is
  // stored.
  EXPECT_EQ(keys, (std::vector<std::string>{"Height", "ForeColor", "BackColor"}));
  TextArea copy;
  copy.Load(bag);
  EXPECT_FLOAT_EQ(copy.Height(), 1500);
}
