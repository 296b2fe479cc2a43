#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/Conversions.h"
#include "forms/PropertyBag.h"
#include "inputcontrols/Slide.h"
#include "Fixture.h"

using automation::Variant;
using pagewell::Slide;
using pagewell_test::CaptionOfWidth;
using pagewell_test::ErrorOf;

namespace {

// A slide with the given ticks, after Clear.
void Ticks(Slide& s, const std::vector<std::string>& captions) {
  s.Clear();
  for (const auto& c : captions) s.AddOption(c);
}

// Drags the thumb to a position and lets go.
void DragTo(Slide& s, int32_t position) {
  // The press, drag and release belong together: the release is what snaps the thumb to its tick,
  // so a drag without it would leave the raw position.
  s.Slider().UserMouseDown(1, 0, 0, 0);
  s.Slider().UserDrag(position);
  s.Slider().UserMouseUp(1, 0, 0, 0);
}

// Records what the slide reports about help: each text with its position, and how often it was
// hidden. Both handlers capture this, so a Balloon has to stay in place and alive while the slide
// can still raise these signals.
struct Balloon {
  std::vector<std::string> shown;
  std::vector<std::pair<int32_t, int32_t>> at;
  int hidden = 0;
  explicit Balloon(Slide& s) {
    s.HelpPop.connect([this](std::string& h, int32_t& x, int32_t& y) {
      shown.push_back(h);
      at.emplace_back(x, y);
    });
    s.Hidepop.connect([this] { ++hidden; });
  }
};

}  // namespace

TEST(Slide, NewOrClearedControlHasNoTicksAndNoAnswerActions) {
  Slide s;
  EXPECT_EQ(s.CtlID(), 9);
  EXPECT_EQ(s.NumTicks(), 0);
  EXPECT_FALSE(s.Show());
  EXPECT_EQ(s.DesiredWidth(), 3500);
  EXPECT_EQ(s.Slider().Min(), 0);
  EXPECT_EQ(s.Slider().Max(), 1000);
  // With fewer than two ticks there is no interval to compute, and the frequency is 2000, beyond
  // the end of the scale.
  EXPECT_EQ(s.Slider().TickFrequency(), 2000);
  EXPECT_FALSE(s.Slider().TabStop());
  // The action is accepted without a tick, but with no tick selected the answer stays empty.
  s.AddAction("SET A=1");
  EXPECT_EQ(s.GetSelectedAction(), "");
  s.Clear();
  EXPECT_EQ(s.NumTicks(), 0);
  EXPECT_EQ(s.GetSelectedAction(), "");
}

TEST(Slide, ThreeTicksSpreadOverTheScale) {
  Slide s;
  Ticks(s, {"Low", "Mid", "High"});
  EXPECT_EQ(s.NumTicks(), 3);
  EXPECT_EQ(s.Slider().TickFrequency(), 500);
  EXPECT_EQ(s.Slider().SmallChange(), 500);
  EXPECT_EQ(s.Slider().LargeChange(), 500);
  EXPECT_TRUE(s.Show());
  EXPECT_EQ(s.MinLabel().Text(), "Low");
  EXPECT_EQ(s.MaxLabel().Text(), "High");
  EXPECT_EQ(s.GetSelectedOption(), "Low");

  s.SetSelectedOption("High");
  EXPECT_EQ(s.Slider().Value(), 1000);
  EXPECT_EQ(s.GetSelectedOption(), "High");
  EXPECT_EQ(s.TickCaptionLabel().Text(), "High");
  // The thumb already stands on High, so these two calls show that a name in other case and an
  // unknown name do not move it elsewhere.
  s.SetSelectedOption("high");
  s.SetSelectedOption("Nowhere");
  EXPECT_EQ(s.Slider().Value(), 1000);
  // An empty value names no tick and leaves the thumb where it is.
  EXPECT_EQ(ErrorOf([&] { s.SetSelectedOption(""); }).Number(), 0);
  EXPECT_EQ(s.Slider().Value(), 1000);
  EXPECT_EQ(s.GetSelectedOption(), "High");
}

TEST(Slide, OneTickIsNotShown) {
  Slide s;
  Ticks(s, {"Only"});
  EXPECT_EQ(s.Slider().TickFrequency(), 2000);
  EXPECT_EQ(s.Slider().SmallChange(), 2000);
  EXPECT_EQ(s.Slider().LargeChange(), 2000);
  EXPECT_FALSE(s.Show());
  EXPECT_EQ(s.GetSelectedOption(), "Only");
}

TEST(Slide, ReleasingTheThumbSnapsItDownToItsTick) {
  Slide s;
  Ticks(s, {"Low", "Mid", "High"});
  s.Slider().UserMouseDown(1, 0, 0, 0);
  s.Slider().UserDrag(720);
  EXPECT_EQ(s.Slider().Value(), 720);  // no snapping while the button is down
  EXPECT_EQ(s.GetSelectedOption(), "Mid");
  s.Slider().UserMouseUp(1, 0, 0, 0);
  EXPECT_EQ(s.Slider().Value(), 500);
  EXPECT_EQ(s.GetSelectedOption(), "Mid");
}

TEST(Slide, FourTicksLeaveTheLastBelowTheEnd) {
  Slide s;
  Ticks(s, {"a", "b", "c", "d"});
  for (int16_t i = 1; i <= 4; ++i) {
    s.SetSelectedOption(std::string(1, char('a' + i - 1)));
    EXPECT_EQ(s.Slider().Value(), 333 * (i - 1));
  }
  DragTo(s, 1000);
  // The end of the scale is not snapped back to 999, yet it still counts as the last tick.
  EXPECT_EQ(s.Slider().Value(), 1000);
  EXPECT_EQ(s.GetSelectedOption(), "d");
}

TEST(Slide, ActionsGoToTheGeneralListUntilATickExists) {
  Slide s;
  s.Clear();
  // Added before the first option, this action belongs to no tick and is put in front of whichever
  // tick's own actions are selected. Later actions go to the tick added last.
  s.AddAction("SET A=1");
  s.AddOption("x");
  s.AddAction("GO B");
  s.AddAction("GO C");
  s.AddOption("y");
  EXPECT_EQ(s.GetSelectedAction(), "SET A=1,GO B,GO C");
  s.SetSelectedOption("y");
  EXPECT_EQ(s.GetSelectedAction(), "SET A=1");
  // Reading one tick's action leaves the general action out.
  EXPECT_EQ(s.Action(1), "GO B,GO C");
}

TEST(Slide, AnActionPastTheLastTickAddsTicks) {
  Slide s;
  Ticks(s, {"a", "b", "c"});
  s.setAction(5, "x");
  EXPECT_EQ(s.NumTicks(), 6);
  EXPECT_EQ(s.Slider().TickFrequency(), 200);
  EXPECT_EQ(s.Action(5), "x");
  for (int16_t i = 4; i <= 6; ++i) EXPECT_EQ(s.TickCaptionText(i), "");
  EXPECT_EQ(ErrorOf([&] { s.Action(7); }).Source(), "Pagewell::Slide.Action(Get)");
}

TEST(Slide, TheEndOfAScaleOfManyTicksBelongsToTheLastTick) {
  Slide s;
  s.Clear();
  for (int i = 1; i <= 40; ++i) {
    s.AddOption("t" + std::to_string(i));
    s.AddAction("A" + std::to_string(i));
  }
  EXPECT_EQ(s.Slider().TickFrequency(), 25);
  DragTo(s, 1000);
  EXPECT_EQ(s.Slider().Value(), 1000);
  EXPECT_EQ(s.TickAt(1000), 40);
  EXPECT_EQ(s.GetSelectedOption(), "t40");
  EXPECT_EQ(s.GetSelectedAction(), "A40");
}

TEST(Slide, MoreTicksThanPositionsAreRefused) {
  Slide s;
  // Positions 0 to 1000 make 1001 places, one for each tick at a gap of 1. The refused tick must
  // leave the count unchanged.
  s.setNumTicks(Slide::kPositions);
  EXPECT_EQ(s.Slider().TickFrequency(), 1);
  const auto e = ErrorOf([&] { s.AddTick("one too many"); });
  EXPECT_EQ(e.Number(), automation::errInvalidProperty);
  EXPECT_EQ(e.Source(), "Pagewell::Slide.AddTick");
  EXPECT_EQ(e.Description(), "A slide holds from 0 to 1001 ticks");
  EXPECT_EQ(s.NumTicks(), Slide::kPositions);
  EXPECT_EQ(ErrorOf([&] { s.setNumTicks(-1); }).Source(), "Pagewell::Slide.NumTicks(Let)");
}

TEST(Slide, HelpOfTheTickUnderTheThumbPopsUp) {
  Slide s;
  Balloon b(s);
  s.Clear();
  s.AddOption("Low");
  s.AddOption("Mid");
  // Help without a tick number goes to the tick added last, here Mid; with a number it goes to
  // that tick.
  s.AddHelp("Why");
  s.AddOption("High");
  s.AddHelp("x", 1);
  EXPECT_EQ(s.TickHelp(2), "Why");
  EXPECT_EQ(s.TickHelp(1), "x");
  EXPECT_EQ(s.TickHelp(3), "");

  DragTo(s, 500);
  // Once while the thumb moves and once when it stops.
  ASSERT_EQ(b.shown, (std::vector<std::string>{"Why", "Why"}));
  // Above the slider at the tick: Left + W \ NumTicks x k - (text width - 200) / 2.
  const float w = s.Slider().Width();
  // The integer division comes first and its remainder is lost: a width of 3905 gives 1301 x 2 =
  // 2602, while multiplying first would give 2603.
  const int32_t x0 = automation::CLng(Variant(w)) / 3 * 2;
  EXPECT_EQ(b.at[0].first, automation::CLng(Variant(s.Slider().Left() + float(x0) - (s.TextWidth("Why") - 200) / 2)));
  EXPECT_EQ(b.at[0].second, automation::CLng(Variant(s.Slider().Top() - s.TextHeight("Why") - 200)));
  EXPECT_EQ(s.Slider().Text(), "Why");

  // High has no help, so the balloon is hidden and the slider's text falls back to the tick's
  // caption.
  DragTo(s, 1000);
  EXPECT_GE(b.hidden, 1);
  EXPECT_EQ(s.Slider().Text(), "High");
  EXPECT_EQ(ErrorOf([&] { s.AddHelp("far", 9); }).Source(), "|Pagewell::Slide.AddHelp");
}

TEST(Slide, ArrowKeysMoveOneTick) {
  Slide s;
  Ticks(s, {"a", "b", "c", "d", "e"});
  // Key codes 39 and 37 are the right and left arrows. Five ticks lie 250 apart, so the thumb goes
  // 250, 500, 250, 0 and then stays at 0. Code 40, the down arrow, does not move it.
  EXPECT_EQ(s.UserKeyDown(39, 0), 39);
  EXPECT_EQ(s.Slider().Value(), 250);
  EXPECT_EQ(s.GetSelectedOption(), "b");
  s.UserKeyDown(39, 0);
  s.UserKeyDown(37, 0);
  EXPECT_EQ(s.Slider().Value(), 250);
  s.UserKeyDown(37, 0);
  s.UserKeyDown(37, 0);
  EXPECT_EQ(s.Slider().Value(), 0);
  EXPECT_EQ(s.GetSelectedOption(), "a");
  s.UserKeyDown(40, 0);
  EXPECT_EQ(s.Slider().Value(), 0);
}

TEST(Slide, LayoutOfSliderAndCaptions) {
  Slide s;
  Ticks(s, {"Low", "High"});
  s.setWidth(4500);
  EXPECT_FLOAT_EQ(s.Height(), 1215);
  EXPECT_FLOAT_EQ(s.Slider().Left(), 300);
  EXPECT_FLOAT_EQ(s.Slider().Top(), 240);
  // The slider leaves 300 free on either side, 4500 - 600. The captions below it are centred in
  // thirds of 1500: first, middle and last tick area.
  EXPECT_FLOAT_EQ(s.Slider().Width(), 3900);
  EXPECT_FLOAT_EQ(s.TickLabel().Left(), 1500);
  EXPECT_FLOAT_EQ(s.TickLabel().Width(), 1500);
  const float lowWidth = s.MinLabel().Width();
  EXPECT_FLOAT_EQ(s.MinLabel().Left(), (1500 - lowWidth) / 2);
  EXPECT_FLOAT_EQ(s.MaxLabel().Left(), 4500 - (1500 + s.MaxLabel().Width()) / 2);
  EXPECT_FLOAT_EQ(s.TickCaptionLabel().Left(), 1500 + (1500 - s.TickCaptionLabel().Width()) / 2);

  // A caption wider than the control less 300 widens frame and control.
  const std::string wide = CaptionOfWidth(4800);
  s.setCaption(wide);
  EXPECT_FLOAT_EQ(s.CaptionLabel().Width(), 4800);
  EXPECT_FLOAT_EQ(s.Width(), 5100);
  EXPECT_FLOAT_EQ(s.FrameBox().Width(), 5100);
  EXPECT_EQ(s.DesiredWidth(), 5100);
  EXPECT_EQ(s.FrameBox().ToolTipText(), wide);
  EXPECT_EQ(s.Caption(), wide);

  s.setWidth(80);
  // The narrow width does not shrink the slider: 4500 is 5100 - 600, its width for the control as
  // widened by the caption.
  EXPECT_FLOAT_EQ(s.Slider().Width(), 4500);
}

TEST(Slide, MembersByNameAndPropertyBag) {
  Slide s;
  s.Call("Clear");
  for (const char* t : {"Low", "High"}) s.Call("AddOption", t);
  // For an indexed property the index comes first and the new value last.
  automation::Args args{Variant(int16_t(2)), Variant("GO 4")};
  s.Invoke("Action", automation::MemberKind::PropertyLet, args);
  s.Call("SetSelectedOption", "High");
  EXPECT_EQ(automation::CStr(s.Call("GetSelectedOption")), "High");
  EXPECT_EQ(automation::CStr(s.Call("GetSelectedAction")), "GO 4");
  EXPECT_EQ(automation::CInt(s.Get("NumTicks")), 2);
  EXPECT_EQ(automation::CInt(s.Get("CtlID")), 9);
  EXPECT_EQ(s.GetIDOfName("AddHelp"), 0x60030015);

  s.setCaption("Size");
  forms::PropertyBag bag;
  s.Save(bag);
  Slide t;
  t.Load(bag);
  EXPECT_EQ(t.CaptionLabel().Text(), "Size");
  EXPECT_EQ(t.CaptionLabel().ToolTipText(), "");
}
