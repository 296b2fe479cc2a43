// Filling real page controls from decisions: kinds, captions, ranges,
// option and help lines, defaults and tooltips, and what a failure leaves.
#include <gtest/gtest.h>

#include "PreviewFakes.h"
#include "inputcontrols/Check.h"
#include "inputcontrols/Command.h"
#include "inputcontrols/ContinuousSlide.h"
#include "inputcontrols/List.h"
#include "inputcontrols/NumBox.h"
#include "inputcontrols/Radio.h"
#include "inputcontrols/RealNumBox.h"
#include "inputcontrols/Slide.h"
#include "model/ControlKinds.h"
#include "preview/MPreviewUtil.h"

namespace designer::test {
namespace {

using namespace MPreviewUtil;

// Builds real page controls from decisions and reads the result off the controls themselves.
// AddPreviewControl does the whole job for one decision on the fixture's host, and Placed then
// fetches the control by decision number; a few tests call UpdateDefault, UpdateOptsAndActs or
// UpdateCaption directly on a control instead. Placed gives null when the number has no control
// and also when the control is of another class, so each use is checked or fails at once.
template <class T>
std::shared_ptr<T> Placed(pagewell::ControlPort& host, int16_t number) {
  return std::dynamic_pointer_cast<T>(ControlOfDecision(host, number));
}

// The default is matched against the caption without its "^" mark: "No" matches the line "^No",
// which is button 1 because buttons count from 0. With no default, button 0 is selected.
TEST_F(PreviewTest, RadioDefaultSelectsTheButtonOfThatCaptionOrTheFirst) {
  auto withDefault = Typed(1, "Answer", ctlRadio, {"^Yes", "^No"}, "No");
  auto without = Typed(2, "Other", ctlRadio, {"^Yes", "^No"});
  AddPreviewControl(withDefault.get(), *host);
  AddPreviewControl(without.get(), *host);
  auto a = Placed<pagewell::Radio>(*host, 1);
  auto b = Placed<pagewell::Radio>(*host, 2);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->ArrayCount(), 2);
  EXPECT_EQ(a->Caption(0), "Yes");
  EXPECT_FALSE(a->Value(0));
  EXPECT_TRUE(a->Value(1));
  EXPECT_TRUE(b->Value(0));
  EXPECT_FALSE(b->Value(1));
  // The tag carries the decision's number as text; tests of the views read it to tell which
  // decision a control stands for.
  EXPECT_EQ(a->Tag(), "1");
  EXPECT_EQ(host->mcolCtlVisible->Count(), 2) << "both placed";
}

// Only lines marked "^" become items. The "!" line is passed over without taking an index, so
// "Red", the second of three lines, is item 0 and the list holds two.
TEST_F(PreviewTest, ListHoldsTheOptionLinesOnlyAndSelectsTheFirstWithoutADefault) {
  auto d = Typed(3, "Colour", ctlList, {"!SET x", "^Red", "^Blue"});
  AddPreviewControl(d.get(), *host);
  auto list = Placed<pagewell::List>(*host, 3);
  ASSERT_TRUE(list);
  ASSERT_EQ(list->ItemCount(), 2);
  EXPECT_EQ(list->ListBox().List(0), "Red");
  EXPECT_EQ(list->ListBox().List(1), "Blue");
  EXPECT_EQ(list->GetSelectedOption(), "Red");
  EXPECT_EQ(list->Caption(), "Colour");
}

// An empty bound falls back to a default that depends on the control kind, so the integer and the
// real box are tried separately. The bound 100000 lies beyond 16 bits and must arrive whole.
TEST_F(PreviewTest, NumericBoundsComeFromMinAndMaxOrTheDefaults) {
  auto open = Typed(4, "Count", ctlNumBox);
  auto bounded = Typed(5, "Size", ctlNumBox, {}, {}, "5", "100000");
  auto real = Typed(6, "Real", ctlRealNumBox);
  AddPreviewControl(open.get(), *host);
  AddPreviewControl(bounded.get(), *host);
  AddPreviewControl(real.get(), *host);
  auto a = Placed<pagewell::NumBox>(*host, 4);
  auto b = Placed<pagewell::NumBox>(*host, 5);
  auto r = Placed<pagewell::RealNumBox>(*host, 6);
  ASSERT_TRUE(a && b && r);
  EXPECT_EQ(a->Min(), -2147483499);
  EXPECT_EQ(a->Max(), 2147483499);
  EXPECT_EQ(b->Min(), 5);
  EXPECT_EQ(b->Max(), 100000);
  // The box keeps its bounds in single precision.
  EXPECT_FLOAT_EQ(float(r->Min()), -3.402823E+38f);
  EXPECT_FLOAT_EQ(float(r->Max()), 3.402823E+38f);
}

// The bound with more decimals sets the scale for both. For 0.5 to 2.25 that is two places, so the
// slide runs from 50 to 225; for 1.5 to 3 it is one place, giving 15 to 30. Empty bounds give
// -32767 to 32767 with no places.
TEST_F(PreviewTest, ANumSlideCountsInStepsOfItsLastDecimalPlace) {
  struct Case {
    const char *min, *max;
    int16_t low, high, places;
  } cases[] = {
      {"0", "100", 0, 100, 0}, {"0.5", "2.25", 50, 225, 2}, {"1.5", "3", 15, 30, 1}, {"", "", -32767, 32767, 0}};
  int16_t number = 10;
  for (const Case& c : cases) {
    auto d = Typed(number, "Slide" + std::to_string(number), ctlNumSlide, {}, {}, c.min, c.max);
    AddPreviewControl(d.get(), *host);
    // The number advances only after the lookup, so the decision and its control share it, and the
    // next case gets a number not yet used on this shared host.
    auto s = Placed<pagewell::ContinuousSlide>(*host, number++);
    ASSERT_TRUE(s) << c.min;
    EXPECT_EQ(s->Min(), c.low) << c.min << " " << c.max;
    EXPECT_EQ(s->Max(), c.high) << c.min << " " << c.max;
    EXPECT_EQ(s->DecimalPlace(), c.places) << c.min << " " << c.max;
  }
}

// A missing end is taken from the decision's own range of 1 to 99: "-10" becomes 1 to 10 and "50-"
// becomes 50 to 99. Blanks around the dash and the numbers are ignored.
TEST_F(PreviewTest, RangeLinesOfANumBoxFillOpenEndsFromMinAndMax) {
  struct Case {
    const char* line;
    int32_t low, high;
  } cases[] = {{"^-10", 1, 10}, {"^50-", 50, 99}, {"^20-30", 20, 30}, {"^ 20 - 30", 20, 30}};
  for (const Case& c : cases) {
    // A first fixed range puts the case's own as the second record.
    auto d = Typed(20, "Age", ctlNumBox, {"^2-3", c.line}, {}, "1", "99");
    // Every case reuses decision number 20, so each gets its own host; on a shared one the lookup
    // could return the control of an earlier case.
    auto page = std::make_shared<pagewell::ControlPort>();
    page->InitNew();
    AddPreviewControl(d.get(), *page);
    auto box = Placed<pagewell::NumBox>(*page, 20);
    ASSERT_TRUE(box);
    ASSERT_EQ(box->ActionCount(), 1) << c.line << ": the last record's index";
    int16_t idx = 1;
    EXPECT_EQ(box->ActionMin(idx), c.low) << c.line;
    EXPECT_EQ(box->ActionMax(idx), c.high) << c.line;
  }
  // Without Min and Max the open ends are -32767 and 32767.
  EXPECT_EQ(RangeEnds("-10", "", ""), std::make_pair(std::string("-32767"), std::string("10")));
  EXPECT_EQ(RangeEnds("10-", "", ""), std::make_pair(std::string("10"), std::string("32767")));
}

// The bad line is logged and uses up no record: 5-10 is record 0 and 20-30 becomes record 1. The
// error stays inside the filling, so the control is still placed.
TEST_F(PreviewTest, ARangeLineWithoutADashIsReportedAndTheNextLineStillCounts) {
  auto d = Typed(21, "Age", ctlNumBox, {"^5-10", "^abc", "^20-30"}, {}, "1", "99");
  AddPreviewControl(d.get(), *host);
  auto box = Placed<pagewell::NumBox>(*host, 21);
  ASSERT_TRUE(box);
  EXPECT_EQ(box->ActionCount(), 1) << "two records, 0 and 1";
  int16_t idx = 1;
  EXPECT_EQ(box->ActionMin(idx), 20);
  EXPECT_NE(Log().find("MPreviewUtil.UpdateOptsAndActs"), std::string::npos) << Log();
}

// The comparison is case-sensitive: "Checked" ticks the box, "checked" does not.
TEST_F(PreviewTest, CheckDefaultsTickOnlyForTheirExactTexts) {
  auto checked = Typed(30, "A", ctlCheck, {}, "Checked");
  auto notChecked = Typed(31, "B", ctlCheck, {}, "Not Checked");
  auto lower = Typed(32, "C", ctlCheck, {}, "checked");
  auto empty = Typed(33, "D", ctlCheck);
  for (auto* d : {checked.get(), notChecked.get(), lower.get(), empty.get()}) AddPreviewControl(d, *host);
  EXPECT_TRUE(Placed<pagewell::Check>(*host, 30)->Value());
  EXPECT_FALSE(Placed<pagewell::Check>(*host, 31)->Value()) << "as Clear left it";
  EXPECT_FALSE(Placed<pagewell::Check>(*host, 32)->Value());
  EXPECT_FALSE(Placed<pagewell::Check>(*host, 33)->Value());

  // A box already ticked keeps its state for a text that does not tick it,
  // and an empty default unticks it.
  auto box = Placed<pagewell::Check>(*host, 31);
  // On a fresh box, leaving the state alone and unticking look the same. Ticking it first tells
  // them apart: "Not Checked" leaves the tick, the empty default removes it.
  box->setValue(true);
  UpdateDefault(notChecked.get(), *box);
  EXPECT_TRUE(box->Value());
  UpdateDefault(empty.get(), *box);
  EXPECT_FALSE(box->Value());
}

TEST_F(PreviewTest, HelpLinesReachSlidesOnlyAndEveryTooltipIsEmptied) {
  auto slide = Typed(40, "Speed", ctlSlide, {"^Slow", "?Takes long", "^Fast"});
  AddPreviewControl(slide.get(), *host);
  auto s = Placed<pagewell::Slide>(*host, 40);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->TickHelp(1), "Takes long");
  EXPECT_EQ(s->GetSelectedOption(), "Slow") << "the first option without a default";

  // Each control is made by the host but filled through UpdateOptsAndActs alone, so the emptied
  // tooltip must come from that call. The "stale" text set beforehand shows that it is really
  // cleared.
  for (int16_t type : {ctlRadio, ctlCheck, ctlList, ctlMultiList, ctlCombo, ctlNumBox, ctlRealNumBox, ctlSlide,
                       ctlNumSlide, ctlStringBox, ctlCommand, ctlTextArea}) {
    auto d = Typed(50, "Any", type, {"^One", "^Two", "?Help"});
    std::shared_ptr<forms::UserControl> control = host->GetNewControl(GetControlID(type));
    control->setToolTipText("stale");
    UpdateOptsAndActs(d.get(), *control);
    EXPECT_EQ(control->ToolTipText(), "") << "type " << type;
  }
}

// 327.68 has two decimals and scales to 32768, one more than a 16-bit slide can hold. Both errors
// reach the caller, which must expect AddPreviewControl to throw.
TEST_F(PreviewTest, ABoundThatIsNotANumberLeavesTheControlUnplaced) {
  auto bad = Typed(60, "Bad", ctlNumBox, {}, {}, "abc", "10");
  auto wide = Typed(61, "Wide", ctlNumSlide, {}, {}, "0", "327.68");
  EXPECT_THROW(AddPreviewControl(bad.get(), *host), automation::Error);
  EXPECT_THROW(AddPreviewControl(wide.get(), *host), automation::Error) << "32768 steps do not fit the slide";
  // The collection may still be null when nothing has been placed, so it is tested before it is
  // counted.
  EXPECT_FALSE(host->mcolCtlVisible && host->mcolCtlVisible->Count() > 0);
  EXPECT_THROW(AddPreviewControl(nullptr, *host), automation::Error);
}

TEST_F(PreviewTest, CaptionsAndDefaultsOfCombosCommandsAndMultiListsReachTheirControls) {
  auto command = Typed(70, "Go", ctlCommand, {}, "Pushed");
  AddPreviewControl(command.get(), *host);
  auto c = Placed<pagewell::Command>(*host, 70);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->Caption(), "Go");
  // The default text "Pushed" is not handed back as it stands: the control reports its state as
  // "True".
  EXPECT_EQ(c->GetSelectedOption(), "True");

  auto combo = Typed(71, "Pick", ctlCombo, {"^A", "^B"}, "B");
  AddPreviewControl(combo.get(), *host);
  auto box = ControlOfDecision(*host, 71);
  ASSERT_TRUE(box);
  EXPECT_EQ(automation::CStr(box->Call("GetSelectedOption")), "B");

  // Absent decisions change nothing and raise nothing.
  UpdateCaption(nullptr, *box);
  // A null decision is ignored by the three update functions, whereas AddPreviewControl throws for
  // one.
  UpdateOptsAndActs(nullptr, *box);
  UpdateDefault(nullptr, *box);
  EXPECT_EQ(automation::CStr(box->Call("GetSelectedOption")), "B");
}

}  // namespace
}  // namespace designer::test
