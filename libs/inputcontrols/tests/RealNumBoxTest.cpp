/*
 * Checks the box for numbers with decimals by typing, pressing keys and clicking its up and down
 * arrows on the model, then reading the field's text. The text is the state that matters: clicks
 * and keys rewrite it, and reading the value also brings it within the limits and gives it a
 * decimal point. For that reason the order of reads and text checks in these tests counts. Only
 * the test for leaving the field needs a form, since focus has to move to another control.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/Conversions.h"
#include "forms/Form.h"
#include "forms/PropertyBag.h"
#include "inputcontrols/RealNumBox.h"
#include "Fixture.h"

using automation::Variant;
using pagewell::RealNumBox;
using pagewell_test::ErrorOf;

namespace {
// Gives back what the field leaves of the key: 0 when the control has used it up, the code itself
// when it is passed on.
int16_t Key(RealNumBox& r, int16_t code) { return r.Field().UserKeyDown(code, 0); }
}  // namespace

TEST(RealNumBox, ClicksStepTheLastDecimalPlaceShown) {
  RealNumBox r;
  r.Clear();
  r.setMin(-10);
  r.setMax(10);
  struct Case {
    const char* typed;
    int direction;
    const char* shown;
  } cases[] = {{"2.5", 1, "2.6"},    {"2.5", -1, "2.4"},  {"2.1", -1, "2.0"},  {"2.9", 1, "3.0"},
               {"-2.9", -1, "-3.0"}, {"-2.1", 1, "-2.0"}, {"5.25", 1, "5.26"}, {"5", 1, "5.0"}};
  // The step follows the decimals typed: 2.5 goes to 2.6, but 5.25 to 5.26. A number without
  // decimals, such as 5, does not move on the first click; it only becomes 5.0.
  for (const Case& c : cases) {
    r.Field().setText(c.typed);
    if (c.direction > 0) r.Upd().UserUp();
    else r.Upd().UserDown();
    EXPECT_EQ(r.Field().Text(), c.shown) << c.typed;
  }
  r.Upd().UserUp();  // after 5.0 the step is 0.1
  EXPECT_EQ(r.Field().Text(), "5.1");
  r.Field().setText("9.9");
  r.Upd().UserUp();
  r.Upd().UserUp();
  EXPECT_EQ(r.Field().Text(), "10.0");  // the clamp holds the step at Max
}

TEST(RealNumBox, ValueAlwaysLeavesADecimalPointWithinTheLimits) {
  RealNumBox r;
  r.Clear();
  EXPECT_EQ(r.Field().ToolTipText(), "0-100");
  EXPECT_EQ(r.Field().Text(), "0");
  // Reading the value is what turns "0" into "0.0", so the check of the untouched text has to
  // stand before this line.
  EXPECT_FLOAT_EQ(r.Value(), 0);
  EXPECT_EQ(r.Field().Text(), "0.0");
  struct Case {
    float set;
    const char* shown;
    float read;
  } cases[] = {{2.5f, "2.5", 2.5f}, {7, "7.0", 7}, {150, "100.0", 100}, {-3, "0.0", 0}};
  for (const Case& c : cases) {
    r.setValue(c.set);
    EXPECT_EQ(r.Field().Text(), c.shown);
    EXPECT_FLOAT_EQ(r.Value(), c.read);
  }
  r.SetSelectedOption(150);
  EXPECT_EQ(r.Field().Text(), "150");  // until it is read
  EXPECT_FLOAT_EQ(r.GetSelectedOption(), 100);
  EXPECT_EQ(r.Field().Text(), "100.0");
}

TEST(RealNumBox, OpenLimitsShowAsInfinity) {
  RealNumBox r;
  r.setMin(RealNumBox::kOpenMin);
  r.setMax(RealNumBox::kOpenMax);
  EXPECT_EQ(r.Field().ToolTipText(), "-infinity-infinity");
  // Only the exact open limit is written as infinity; a slightly smaller number is shown as
  // itself.
  r.setMax(3E+38f);
  EXPECT_EQ(r.Upd().ToolTipText(), "-infinity-3E+38");
}

TEST(RealNumBox, EditsThatLeaveNoNumberAreTakenBack) {
  RealNumBox r;
  r.Clear();
  r.setValue(2.5f);
  // The caret stands behind "2.5", so the next keys would make "2.5a" and "2.5.", neither of them
  // a number.
  r.Field().setSelStart(3);
  r.Field().UserType("a");
  EXPECT_EQ(r.Field().Text(), "2.5");
  r.Field().UserType(".");
  EXPECT_EQ(r.Field().Text(), "2.5");
  r.Field().setSelStart(0);
  r.Field().setSelLength(3);
  r.Field().UserKeyPress(forms::vbKeyBack);
  EXPECT_EQ(r.Field().Text(), "2.5");  // an empty field is no number
  r.Field().setText("5");
  r.Field().setSelStart(1);
  // A minus changes the sign wherever the caret is: typed behind the 5 it gives -5, and typed
  // again it gives 5.
  r.Field().UserType("-");
  EXPECT_EQ(r.Field().Text(), "-5");
  r.Field().UserType("-");
  EXPECT_EQ(r.Field().Text(), "5");
}

TEST(RealNumBox, KeysStepWithoutClampingAndKeepLargeNumbers) {
  RealNumBox r;
  r.Clear();
  r.setMax(50);
  r.Field().setText("2.5");
  EXPECT_EQ(Key(r, forms::vbKeyUp), 0);
  EXPECT_EQ(r.Field().Text(), "3.5");
  Key(r, forms::vbKeyPageUp);
  EXPECT_EQ(r.Field().Text(), "8.5");
  // The result lies below the minimum of 0 and stays, because keys do not hold the number within
  // the limits as clicks do.
  Key(r, forms::vbKeySubtract);
  EXPECT_EQ(r.Field().Text(), "-8.5");
  r.setMin(RealNumBox::kOpenMin);
  r.setMax(RealNumBox::kOpenMax);
  r.Field().setText("1");
  // The page step depends on the limits: it was 5 between 0 and 50, and it is 100 with both limits
  // open, so 1 becomes -99.
  Key(r, forms::vbKeyPageDown);
  EXPECT_EQ(r.Field().Text(), "-99");
  // A number past the 32-bit range stays as it is; only one past the
  // single-precision range is cut to its end.
  r.Field().setText("3000000000.5");
  // The right arrow adds nothing to the number; it is pressed so that the field goes through its
  // key handling.
  Key(r, forms::vbKeyRight);
  EXPECT_EQ(r.Field().Text(), "3000000000.5");
  r.Field().setText("1E+39");
  Key(r, forms::vbKeyRight);
  EXPECT_EQ(r.Field().Text(), "3.402823E+38");
  r.Field().setText("-1E+39");
  Key(r, forms::vbKeyRight);
  EXPECT_EQ(r.Field().Text(), "-3.402823E+38");
}

TEST(RealNumBox, LeavingTheFieldChecksTheRange) {
  std::vector<std::string> shown;
  forms::SetMessageBoxHook([&](const forms::MessageBoxRequest& m) {
    shown.push_back(m.title + ": " + m.prompt);
    return int16_t(forms::vbOK);
  });
  forms::Form form;
  auto r = form.Add<RealNumBox>("real");
  auto other = form.Add<forms::TextBox>("other");
  r->Clear();
  r->Field().SetFocus();
  // 150 is above the default maximum of 100, so moving the focus away has to bring up the message.
  r->Field().setText("150");
  r->Field().setSelStart(2);
  other->SetFocus();
  EXPECT_EQ(shown, std::vector<std::string>{"Invalid Value: The value you have entered is out the allowed range. "
                                            "Please enter a valid number"});
  r->Field().SetFocus();
  r->Field().setText("50");
  r->Field().setSelStart(2);
  other->SetFocus();
  EXPECT_EQ(shown.size(), 1u);
  // Leaving with a valid number moves the caret from 2 back to the start and shows no second
  // message.
  EXPECT_EQ(r->Field().SelStart(), 0);
  // The hook refers to the local list and must not outlive it.
  forms::SetMessageBoxHook({});
}

TEST(RealNumBox, RangesAndCaptionFollowTheWholeNumberBox) {
  RealNumBox r;
  r.Clear();
  r.setCaption("Weight");
  r.AddAction("G");
  r.AddOption(0.5f, 1.5f);
  r.AddAction("light");
  r.SetConditionalAction(1, 80, "normal");
  r.setValue(1.25f);
  // 1.25 lies in both ranges, 0.5 to 1.5 and 1 to 80, so both actions follow the general one. 90
  // lies in neither and leaves only "G".
  EXPECT_EQ(r.GetSelectedAction(), "G,light,normal");
  r.setValue(90);
  EXPECT_EQ(r.GetSelectedAction(), "G");
  // Filled again after a Clear, the first range is record 0 again.
  r.Clear();
  r.SetConditionalAction(2, 4, "again");
  // One range is stored and the count reads 0, so it is the index of the last record and not a
  // number of records.
  EXPECT_EQ(r.ActionCount(), 0);
  int16_t idx = 0;
  EXPECT_FLOAT_EQ(r.ActionMin(idx), 2);
  EXPECT_FLOAT_EQ(r.ActionMax(idx), 4);
  r.setValue(3);
  EXPECT_EQ(r.GetSelectedAction(), "again");
  EXPECT_EQ(r.CtlID(), 8);
  r.setCaption("");
  EXPECT_EQ(r.CaptionLabel().ToolTipText(), "Weight");  // an empty caption keeps the tooltip
  const automation::Error e = ErrorOf([&] { r.setElementHeight(-1); });
  EXPECT_EQ(e.Source(), "Pagewell::RealNumBox.ElementHeight");
}

TEST(RealNumBox, PropertyBagRoundTrip) {
  RealNumBox r;
  r.setDefaultMin(0.5f);
  r.setDefaultMax(9.5f);
  r.setMax(20);
  forms::PropertyBag bag;
  r.Save(bag);
  std::vector<std::string> keys;
  for (const auto& [k, v] : bag.Contents()) keys.push_back(k);
  // Min is not stored, as it equals the default minimum; the copy still gets 0.5 from DefaultMin.
  // Max is stored because 20 differs from 9.5.
  EXPECT_EQ(keys, (std::vector<std::string>{"DefaultMin", "DefaultMax", "Max", "ForeColor", "BackColor"}));
  RealNumBox copy;
  copy.Load(bag);
  EXPECT_FLOAT_EQ(copy.Min(), 0.5f);
  EXPECT_FLOAT_EQ(copy.Max(), 20);
  EXPECT_FLOAT_EQ(copy.DefaultMax(), 9.5f);
}

TEST(RealNumBox, DownStepsByOneAndMinusLeavesTextThatIsNoNumber) {
  RealNumBox r;
  r.Clear();
  r.setMax(50);
  r.Field().setText("2.5");
  EXPECT_EQ(Key(r, forms::vbKeyDown), 0);
  EXPECT_EQ(r.Field().Text(), "1.5");
  r.Field().setText("abc");
  EXPECT_EQ(Key(r, forms::vbKeySubtract), forms::vbKeySubtract);  // passed on, the text stays
  EXPECT_EQ(r.Field().Text(), "abc");
}
