/*
 * Exercises the check control through its public members: caption layout, the routing of actions
 * by option, the box values 0, 1 and 2, and saving to and loading from a property bag. Each test
 * builds its own controls, so no state passes between tests. CaptionOfWidth supplies text of a
 * chosen measured width, which lets the layout be checked in exact numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/Conversions.h"
#include "forms/PropertyBag.h"
#include "inputcontrols/Check.h"
#include "Fixture.h"

using automation::Variant;
using pagewell::Check;
using pagewell_test::CaptionOfWidth;

TEST(Check, CaptionWidensTheControlBesideTheBox) {
  Check c;
  EXPECT_FLOAT_EQ(c.CaptionLabel().Left(), 255);
  const std::string caption = CaptionOfWidth(900);
  c.setCaption(caption);
  EXPECT_FLOAT_EQ(c.CaptionLabel().Width(), 950);  // 900 measured, then laid out to the control's edge
  // The label starts at 255 and is 950 wide, so the control ends at 1205.
  EXPECT_FLOAT_EQ(c.Width(), 1205);
  EXPECT_EQ(c.DesiredWidth(), 1205);
  EXPECT_FLOAT_EQ(c.CaptionLabel().Left(), 255);
  EXPECT_FLOAT_EQ(c.CaptionLabel().Top(), 50);
  EXPECT_FLOAT_EQ(c.Height(), 255);
  EXPECT_EQ(c.Caption(), caption);
  EXPECT_EQ(c.Box().ToolTipText(), caption);

  c.Clear();
  EXPECT_EQ(c.DesiredWidth(), 400);
  c.setCaption("");
  EXPECT_EQ(c.DesiredWidth(), 400);  // an empty caption leaves it
}

TEST(Check, ActionsGoToTheGeneralTheCheckedOrTheUncheckedList) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> steps;  // ("option", text), ("action", text), ("caption", text)
    const char* checked;
    const char* unchecked;
  } cases[] = {
      {{{"option", "TRUE"}, {"action", "a"}, {"option", "FALSE"}, {"action", "b"}, {"caption", "Q"}}, "a", "b"},
      {{{"action", "c"}, {"option", "TRUE"}, {"action", "a"}}, "c,a", "c"},
      // The caption turns the options on while the current one is False.
      {{{"caption", "Q"}, {"action", "a"}}, "", "a"},
      {{{"option", "true"}, {"action", "a1"}, {"action", "a2"}, {"option", "maybe"}, {"action", "a3"}}, "a1,a2,a3", ""},
  };
  for (const Case& k : cases) {
    Check c;
    c.Clear();
    for (const auto& [what, text] : k.steps) {
      const std::string w = what;
      if (w == "option") c.AddOption(text);
      else if (w == "action") c.AddAction(text);
      else c.setCaption(text);
    }
    // The steps only fill the lists; choosing a state then reads them back, general actions first.
    // With "c" given before TRUE and "a" after it, checked yields "c,a" and unchecked just "c".
    c.SetSelectedOption(true);
    EXPECT_EQ(c.GetSelectedAction(), k.checked);
    c.SetSelectedOption(false);
    EXPECT_EQ(c.GetSelectedAction(), k.unchecked);
  }
}

TEST(Check, AnswerAndValueDifferOnAGreyBox) {
  Check c;
  c.SetSelectedOption(true);
  EXPECT_TRUE(c.GetSelectedOption());
  // At 2 the answer is false while Value is true, so the two members are not interchangeable.
  c.Box().setValue(2);
  EXPECT_FALSE(c.GetSelectedOption());
  EXPECT_TRUE(c.Value());
  c.Box().setValue(1);
  EXPECT_EQ(automation::CBool(c.Call("GetSelectedOption")), true);
  c.Let("Value", false);
  EXPECT_EQ(c.Box().Value(), 0);
}

TEST(Check, ClickingTheLabelTogglesTheBox) {
  Check c;
  c.CaptionLabel().UserClick();
  EXPECT_EQ(c.Box().Value(), 1);
  c.CaptionLabel().UserClick();
  EXPECT_EQ(c.Box().Value(), 0);
  // A click on the label takes 2 to 0, as it does 1; only an unset box goes to 1.
  c.Box().setValue(2);
  c.CaptionLabel().UserClick();
  EXPECT_EQ(c.Box().Value(), 0);
}

TEST(Check, BottomAndRightAreTheBoxEdges) {
  Check c;
  // The caption widens the control but not the box, so Right stays at 255.
  c.setCaption("Long enough caption");
  EXPECT_EQ(c.Bottom(), 255);
  EXPECT_EQ(c.Right(), 255);
  EXPECT_EQ(automation::CLng(c.Get("Right")), 255);
}

TEST(Check, PropertyBagKeysOrderAndDefaults) {
  Check c;
  c.setCaption("<B>Yes</B>");
  c.setValue(true);
  // The action is set through the box's Tag, which is what gets stored under "Action" and read
  // back after loading.
  c.Box().setTag("!GO 2");
  c.setBackColor(0x00FF00);
  forms::PropertyBag bag;
  c.Save(bag);
  std::vector<std::string> keys;
  for (const auto& [k, v] : bag.Contents()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"Width", "BackColor", "ForeColor", "Caption", "Value", "Action"}));
  EXPECT_EQ(automation::CLng(bag.ReadProperty("BackColor")), 0x00FF00);

  Check d;
  d.Load(bag);
  EXPECT_EQ(d.Caption(), "<B>Yes</B>");
  EXPECT_FLOAT_EQ(d.Width(), c.Width());
  EXPECT_EQ(d.Box().Value(), 1);
  EXPECT_EQ(d.Action(), "!GO 2");
  EXPECT_EQ(d.BackColor(), 0x00FF00u);

  // Everything at its default: only the colours are stored.
  Check e;
  forms::PropertyBag plain;
  e.Save(plain);
  // Stops the test on a wrong size, because the next lines index the first two entries.
  ASSERT_EQ(plain.Contents().size(), 2u);
  EXPECT_EQ(plain.Contents()[0].first, "BackColor");
  EXPECT_EQ(plain.Contents()[1].first, "ForeColor");
}
