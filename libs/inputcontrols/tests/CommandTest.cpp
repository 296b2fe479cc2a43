/*
 * Checks a push-button control from its action lists down to its layout and saved form. Actions
 * added before the first option are general and those added later belong to the option before
 * them, so the selected state decides which list GetSelectedAction returns. Mouse input reaches
 * the button directly or through the caption label, and a push is reported through the
 * ButtonPushed signal. Clear starts a page afresh, while saving and loading go through a property
 * bag.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/Conversions.h"
#include "forms/PropertyBag.h"
#include "inputcontrols/Command.h"
#include "Fixture.h"

using automation::Variant;
using pagewell::Command;
using pagewell_test::CaptionOfWidth;
using pagewell_test::ErrorOf;

namespace {

// Holds a control with the general action "g", action "a" for True and "b" for False. The handler
// captures this, so a Filled has to stay where it was built for as long as its control can raise
// events.
struct Filled {
  Command c;
  std::vector<std::string> pushed;
  Filled() {
    c.ButtonPushed.connect([this](std::string& a) { pushed.push_back(a); });
    c.Clear();
    c.AddAction("g");
    c.AddOption("TRUE");
    c.AddAction("a");
    c.AddOption("false");
    c.AddAction("b");
    c.SetCaption("Go");
  }
};

}  // namespace

TEST(Command, APushRaisesThePushedActionsAndLeavesTheGeneralOnes) {
  Filled f;
  // Before a push the False option is selected, which gives the general action followed by "b".
  EXPECT_EQ(f.c.GetSelectedAction(), "g,b");
  EXPECT_EQ(f.c.GetSelectedOption(), "False");
  f.c.Button().UserClick();
  // The event carries only the True option's action. Afterwards the option reads True, yet
  // GetSelectedAction returns "g" alone, so "a" is not run a second time.
  EXPECT_EQ(f.pushed, std::vector<std::string>{"a"});
  EXPECT_EQ(f.c.GetSelectedAction(), "g");
  EXPECT_EQ(f.c.GetSelectedOption(), "True");
  f.c.SetSelectionOption(false);
  EXPECT_EQ(f.c.GetSelectedAction(), "g,b");
  f.c.SetClicked();  // no event
  EXPECT_EQ(f.pushed.size(), 1u);
  EXPECT_EQ(automation::CStr(f.c.Call("GetSelectedOption")), "True");
  f.c.Call("SetSelectionOption", false);
  EXPECT_EQ(automation::CStr(f.c.Call("GetSelectedAction")), "g,b");
}

TEST(Command, SetSelectedOptionIsNotAMember) {
  Filled f;
  // A late-bound call to an absent member raises 438 and leaves the selection as it was.
  EXPECT_EQ(ErrorOf([&] { f.c.Call("SetSelectedOption", true); }).Number(), 438);
  EXPECT_EQ(f.c.GetSelectedAction(), "g,b");
}

TEST(Command, TheLabelPushesOnReleaseAndShowsThePressWhileOverTheButton) {
  Filled f;
  glowtag::UGlowtag& label = f.c.CaptionLabel();
  label.UserMouseDown(forms::vbLeftButton, 0, 0, 0);
  EXPECT_TRUE(f.c.Button().Pressed());
  label.UserMouseMove(forms::vbLeftButton, 0, 5000, 5000);  // off the button
  EXPECT_FALSE(f.c.Button().Pressed());
  label.UserMouseMove(forms::vbLeftButton, 0, 0, 0);  // back over it
  EXPECT_TRUE(f.c.Button().Pressed());
  // The release completes the push even when it is reported for the right button at a point off
  // the control.
  label.UserMouseUp(forms::vbRightButton, 0, 5000, 5000);
  EXPECT_FALSE(f.c.Button().Pressed());
  EXPECT_EQ(f.pushed, std::vector<std::string>{"a"});
  label.UserMouseDown(forms::vbRightButton, 0, 0, 0);  // only the left button presses
  EXPECT_FALSE(f.c.Button().Pressed());
}

TEST(Command, CaptionWidensTheControlAndCentresTheLabel) {
  Command c;
  c.setCaption(CaptionOfWidth(1200));
  // 1200 for the text plus 300 gives 1500, and the label starts at (1500 - 1200) / 2 = 150.
  EXPECT_FLOAT_EQ(c.Width(), 1500);
  EXPECT_EQ(c.DesiredWidth(), 1500);
  EXPECT_FLOAT_EQ(c.CaptionLabel().Width(), 1200);
  EXPECT_FLOAT_EQ(c.CaptionLabel().Left(), 150);
  EXPECT_FLOAT_EQ(c.CaptionLabel().Top(), (400 - 195) / 2.0f);
  EXPECT_FLOAT_EQ(c.Button().Width(), 1500);
  EXPECT_TRUE(c.CaptionLabel().Visible());

  // A narrower caption keeps the width; the desired width never shrinks.
  c.setCaption(CaptionOfWidth(420));
  EXPECT_FLOAT_EQ(c.Width(), 1500);
  EXPECT_EQ(c.DesiredWidth(), 1500);
  EXPECT_FLOAT_EQ(c.CaptionLabel().Left(), (1500 - 420) / 2.0f);

  // Narrowed by its container, the label is cut to the control less 300.
  c.setWidth(1000);
  // 420 still fits into 1000 - 300 = 700, so the label is not cut.
  EXPECT_FLOAT_EQ(c.CaptionLabel().Width(), 420);
  c.setCaption(CaptionOfWidth(1200));
  // The width is set again because a caption of 1200 widens the control; only then is the label
  // cut to 700.
  c.setWidth(1000);
  EXPECT_FLOAT_EQ(c.CaptionLabel().Width(), 700);
  EXPECT_FLOAT_EQ(c.CaptionLabel().Left(), 150);

  c.setCaption("");
  EXPECT_FALSE(c.CaptionLabel().Visible());
  c.Clear();
  // Clear is what takes the desired width back to 800.
  EXPECT_EQ(c.DesiredWidth(), 800);
}

TEST(Command, PropertyBagKeysOrderAndDefaults) {
  Command c;
  c.setWidth(1200);
  c.Button().setTag("!GO 4");
  c.Button().setCaption("design");
  forms::PropertyBag bag;
  c.Save(bag);
  std::vector<std::string> keys;
  for (const auto& [k, v] : bag.Contents()) keys.push_back(k);
  // The button's tag is stored under "Action". The height of 400 is the default and is left out,
  // and the order of the keys counts.
  EXPECT_EQ(keys, (std::vector<std::string>{"Width", "Caption", "Action", "BackColor", "ForeColor"}));

  Command d;
  d.Load(bag);
  EXPECT_FLOAT_EQ(d.Width(), 1200);
  EXPECT_FLOAT_EQ(d.Height(), 400);
  EXPECT_EQ(d.Button().Caption(), "design");
  EXPECT_EQ(d.GetSelectedAction(), "!GO 4");  // read into the general list
}
