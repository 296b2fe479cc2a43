// The help balloon: its size and place from the text, its timer and its
// hiding; and the page host that shows it for a slider and hides it when
// the page scrolls or a window around the host moves or loses the activation.
#include <gtest/gtest.h>

#include <memory>

#include "PageFixture.h"
#include "automation/Conversions.h"
#include "forms/Form.h"
#include "inputcontrols/ControlPort.h"
#include "inputcontrols/Help.h"
#include "inputcontrols/SlideBase.h"

using automation::Variant;
using pagewell::Help;

namespace {
constexpr int16_t kCheck = 0, kSlide = 9;
}  // namespace

TEST(Help, TheBalloonFitsItsTextCentredOnThePoint) {
  Help help;
  EXPECT_FALSE(help.Visible());
  help.PopUpBalloon("Pick a value", 5000, 3000);
  const forms::Form& w = help.Window();
  // 12 glyphs of 7 pixels, one line of 13.
  const float textWidth = 12 * 7 * 15, textHeight = 13 * 15;
  EXPECT_TRUE(help.Visible());
  EXPECT_EQ(w.Width(), textWidth + 150);
  EXPECT_EQ(w.Height(), textHeight + 100);
  EXPECT_EQ(w.Left(), 5000 - (textWidth + 150) / 2);
  EXPECT_EQ(w.Top(), 3000);
  EXPECT_EQ(help.Window().lblCaption().Left(), 50);
  EXPECT_EQ(help.Window().lblCaption().Top(), 50);
  EXPECT_EQ(help.Caption(), "Pick a value");
  EXPECT_TRUE(w.TopMost());

  // A new text while the balloon is up fits the same window again, without a hide in between: 16
  // glyphs make 1680 + 150 = 1830.
  help.PopUpBalloon("Longer help text", 1000, 800);
  EXPECT_EQ(w.Width(), 16 * 7 * 15 + 150);
  EXPECT_EQ(w.Top(), 800);
}

TEST(Help, TheTimerHidesTheBalloonOnceAndStops) {
  Help help;
  int hidden = 0;
  help.Window().Hidden.connect([&] { ++hidden; });
  help.PopUpBalloon("Help", 2000, 2000);
  forms::Timer& timer = help.Window().Timer1();
  EXPECT_EQ(timer.Interval(), 2500);
  EXPECT_TRUE(timer.Running());
  timer.Fire();
  EXPECT_FALSE(help.Visible());
  EXPECT_FALSE(timer.Running());
  // The second firing finds the balloon already hidden, so Hidden must not be raised again and the
  // count stays at 1.
  timer.Fire();
  EXPECT_EQ(hidden, 1);

  help.PopUpBalloon("Help", 2000, 2000);
  // Losing the activation has to stop the timer as well, or it would go on running for a balloon
  // no longer shown.
  help.Window().UserDeactivate();
  EXPECT_FALSE(help.Visible());
  EXPECT_FALSE(timer.Running());
  EXPECT_EQ(hidden, 2);

  // Hiding a hidden balloon is allowed and raises no event.
  help.HideBalloon();
  EXPECT_FALSE(help.Visible());
  EXPECT_FALSE(timer.Running());
  EXPECT_EQ(hidden, 2);
}

class HostBalloon : public ::testing::Test {
 protected:
  void SetUp() override {
    form.Move(1500, 1200, 9000, 7000);
    host = form.Add<pagewell::ControlPort>("ControlPort1", pagewell_test::StandInsFor({kCheck, kSlide}));
    host->Move(300, 450, 6000, 4000);
    slider = pagewell_test::NewStandIn(*host, kSlide, 600);
    host->AddControl(Variant(slider));
    form.Show();
  }
  void TearDown() override { form.Unload(); }

  // Members are destroyed in reverse order, so the fixture lets go of the slider and the host
  // before the form itself goes.
  forms::Form form;
  std::shared_ptr<pagewell::ControlPort> host;
  std::shared_ptr<pagewell_test::StandIn> slider;
};

TEST_F(HostBalloon, TheBalloonStandsBesideTheSliderAndAnEqualTextChangesNothing) {
  const forms::Form& w = host->Balloon().Window();
  host->ShowPopUp(*slider, "Drag me", 200, 300);
  ASSERT_TRUE(host->Balloon().Visible());
  // The frame is taken as equally wide at the left, right and bottom, so half the difference in
  // width is one side. What remains of the difference in height, less the bottom side, is the
  // frame above the client area. Adding the host's own place gives its origin on the screen.
  const float side = (form.Width() - form.ScaleWidth()) / 2;
  const float originX = 1500 + side + 300, originY = 1200 + (form.Height() - form.ScaleHeight()) - side + 450;
  EXPECT_EQ(w.Top(), slider->Top() + 300 + originY);
  EXPECT_EQ(w.Left() + w.Width() / 2, slider->Left() + 200 + originX);
  const float left = w.Left(), top = w.Top();

  // The point differs but the text does not, so the balloon stays where it is. The point counts
  // again once the text changes, as the next call shows.
  host->ShowPopUp(*slider, "Drag me", 900, 900);
  EXPECT_EQ(w.Left(), left);
  EXPECT_EQ(w.Top(), top);
  host->ShowPopUp(*slider, "Other", 900, 900);
  EXPECT_EQ(w.Top(), slider->Top() + 900 + originY);
  host->HidePopUp(*slider);
  EXPECT_FALSE(host->Balloon().Visible());
}

TEST_F(HostBalloon, AMoveOrDeactivationAroundTheHostHidesTheBalloon) {
  host->ShowPopUp(*slider, "Help", 0, 0);
  form.UserMove(2000, 1200);
  EXPECT_FALSE(host->Balloon().Visible());

  host->ShowPopUp(*slider, "Help", 0, 0);
  form.UserDeactivate();
  EXPECT_FALSE(host->Balloon().Visible());

  // A hidden host hears nothing.
  form.Hide();
  // The text equals the last one shown, yet the balloon appears: an equal text is passed over only
  // while the balloon is up.
  host->ShowPopUp(*slider, "Help", 0, 0);
  form.UserMove(2500, 1200);
  EXPECT_TRUE(host->Balloon().Visible());
  host->HideAllPopUps();
  EXPECT_FALSE(host->Balloon().Visible());
}

TEST_F(HostBalloon, ScrollingHidesTheBalloonAndItFollowsAScrolledSlider) {
  // Ten more controls of 600 overfill the host's 4000, which brings up the scroll bar this test
  // needs.
  pagewell_test::ListStandIns(*host, kCheck, 10, 600);
  host->Position();
  host->ShowControls();
  ASSERT_TRUE(host->ScrollBar().Visible());
  host->ShowPopUp(*slider, "Help", 0, 0);
  ASSERT_TRUE(host->Balloon().Visible());
  const float top = host->Balloon().Window().Top();
  host->ScrollBar().setValue(610);
  EXPECT_FALSE(host->Balloon().Visible());
  // The slider's place is read at each showing, so after a scroll of 610 the balloon stands 610
  // higher for the same offsets.
  host->ShowPopUp(*slider, "Help", 0, 0);
  EXPECT_EQ(host->Balloon().Window().Top(), top - 610);
}

TEST(HostBalloonOfASlide, ASlidesHelpEventsShowAndHideTheBalloon) {
  forms::Form form;
  form.Move(1500, 1200, 9000, 7000);
  auto host = form.Add<pagewell::ControlPort>("ControlPort1");
  host->Move(300, 450, 6000, 4000);
  auto slide = std::dynamic_pointer_cast<pagewell::SlideBase>(host->GetNewControl(kSlide));
  ASSERT_TRUE(slide);
  for (const char* tick : {"Low", "High"}) slide->Call("AddOption", Variant(tick));
  host->AddControl(Variant(slide));
  form.Show();
  ASSERT_TRUE(slide->Visible());
  std::string text = "Why";
  int32_t x = 100, y = 200;
  // The test connects nothing itself. It raises the slide's own events, so the balloon appears
  // only if the host subscribed to them while creating or adding the slide.
  slide->HelpPop(text, x, y);
  EXPECT_TRUE(host->Balloon().Visible());
  slide->Hidepop();
  EXPECT_FALSE(host->Balloon().Visible());
  form.Unload();
}
