/*
 * Exercises NumBox by sending keys, typed text and up-down clicks to its parts and reading back
 * the field, the value and the actions. The field's text may stand outside the limits for a while:
 * keys do not clamp it, leaving the field reports it, and reading the value brings it into range
 * and rewrites the text. Because of that, the tests look at the text before they read the value.
 * Ranges with actions are kept as numbered records, beside general actions that apply whatever the
 * number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/Conversions.h"
#include "forms/Form.h"
#include "forms/PropertyBag.h"
#include "inputcontrols/NumBox.h"
#include "Fixture.h"

using automation::Args;
using automation::MemberKind;
using automation::Variant;
using pagewell::NumBox;
using pagewell_test::ErrorOf;

namespace {

// A cleared box with the limits 0 to max, as a page builder fills it.
void Fill(NumBox& n, int32_t max) {
  // Clear puts the limits back to their defaults, so it must run before they are set. setMin then
  // writes its number into the field, which is why a filled box shows a single "0".
  n.Clear();
  n.setCaption("How many?");
  n.setMin(0);
  n.setMax(max);
}

// Returns what is left of the key after the box has handled it: 0 when it was eaten, the same code
// when it passes through.
int16_t Key(NumBox& n, int16_t code) { return n.Field().UserKeyDown(code, 0); }

// Answers every message box, remembering text and title.
struct Messages {
  // The hook keeps a pointer to this object, so the object must stay in place while it is
  // installed; the destructor takes the hook out again.
  Messages() {
    forms::SetMessageBoxHook([this](const forms::MessageBoxRequest& r) {
      shown.push_back(r.title + ": " + r.prompt);
      return int16_t(forms::vbOK);
    });
  }
  ~Messages() { forms::SetMessageBoxHook({}); }
  std::vector<std::string> shown;
};

}  // namespace

TEST(NumBox, TooltipShowsTheLimitsAndOpenEndsAsInfinity) {
  NumBox n;
  struct Case {
    int32_t min, max;
    // The smallest 32-bit number is written as a difference because 2147483648 does not fit an
    // int. It shows as a plain number, so it is not the value that stands for an open minimum.
    const char* tip;
  } cases[] = {{NumBox::kOpenMin, NumBox::kOpenMax, "-infinity-infinity"},
               {0, 100, "0-100"},
               {-2147483647 - 1, 5, "-2147483648-5"},
               {-7, NumBox::kOpenMax, "-7-infinity"}};
  for (const Case& c : cases) {
    n.setMin(c.min);
    n.setMax(c.max);
    EXPECT_EQ(n.Field().ToolTipText(), c.tip);
    EXPECT_EQ(n.Upd().ToolTipText(), c.tip);
  }
  // A new minimum becomes the field's number, a new maximum leaves it alone.
  n.setMin(3);
  EXPECT_EQ(n.Field().Text(), "3");
  n.setMax(50);
  EXPECT_EQ(n.Field().Text(), "3");
}

TEST(NumBox, EveryContainingRangeContributesAfterTheGeneralActions) {
  NumBox n;
  Fill(n, 100);
  n.SetConditionalAction(0, 10, "A");
  n.SetConditionalAction(0, 10, "B");
  n.SetConditionalAction(5, 20, "C");
  // This is the index of the last record, not how many there are: 0 to 10 holds "A,B" in record 0,
  // and 5 to 20 holds "C" in record 1.
  EXPECT_EQ(n.ActionCount(), 1);
  EXPECT_EQ(n.Action(), "A,B,C");
  struct Case {
    int32_t value;
    const char* actions;
  } cases[] = {{7, "A,B,C"}, {15, "C"}, {30, ""}, {0, "A,B"}, {20, "C"}, {10, "A,B,C"}};
  for (const Case& c : cases) {
    n.setValue(c.value);
    EXPECT_EQ(n.GetSelectedAction(), c.actions) << c.value;
  }

  n.Clear();
  n.setMax(100);
  n.AddAction("G");  // before any range: a general action
  n.SetConditionalAction(0, 10, "A");
  n.SetConditionalAction(0, 10, "B");
  n.SetConditionalAction(5, 20, "C");
  n.setValue(7);
  EXPECT_EQ(n.GetSelectedAction(), "G,A,B,C");
  n.setValue(30);
  EXPECT_EQ(n.GetSelectedAction(), "G");
  // A box cleared after earlier ranges holds its records as a new one does:
  // the first range replaces the default record 0.
  EXPECT_EQ(n.ActionCount(), 1);
  // The general action "G" is not part of the records, so it is missing here although
  // GetSelectedAction puts it in front.
  EXPECT_EQ(n.Action(), "A,B,C");
  int16_t idx = 0;
  EXPECT_EQ(n.ActionMin(idx), 0);
  EXPECT_EQ(n.ActionMax(idx), 10);
  idx = 1;
  EXPECT_EQ(n.ActionMin(idx), 5);
  EXPECT_EQ(n.ActionMax(idx), 20);
}

TEST(NumBox, AddOptionStartsARangeThatLaterActionsJoin) {
  NumBox n;
  Fill(n, 100);
  n.AddOption(1, 5);
  n.AddAction("X");
  n.AddAction("Y");
  n.setValue(3);
  EXPECT_EQ(n.GetSelectedAction(), "X,Y");
  n.AddOption(1, 5);
  // The range added again has no action yet, which leaves the comma with nothing behind it.
  EXPECT_EQ(n.Action(), "X,Y,");
  // An index outside the records reads 0, stores nothing, and is moved to
  // the last record, also through a late-bound call.
  Args args{Variant(int16_t(9))};
  EXPECT_EQ(automation::CLng(n.Invoke("ActionMax", MemberKind::PropertyGet, args)), 0);
  EXPECT_EQ(automation::CInt(args[0]), n.ActionCount());
  // An index below 0 is also moved to the last record rather than to the first, and the 77 is
  // dropped.
  Args let{Variant(int16_t(-1)), Variant(int32_t(77))};
  n.Invoke("ActionMin", MemberKind::PropertyLet, let);
  EXPECT_EQ(automation::CInt(let[0]), n.ActionCount());
  int16_t zero = 0;
  EXPECT_EQ(n.ActionMin(zero), 1);
}

TEST(NumBox, PageKeysStepByATenthOfTheRangeAtMostAHundred) {
  struct Case {
    // The division drops the remainder: 50 / 10 = 5, 5000 / 10 = 500 is cut to 100, and 9 / 10 =
    // 0, so in that last range the page keys leave the number as it is.
    int32_t min, max, step;
  } cases[] = {{0, 50, 5}, {0, 5000, 100}, {0, 9, 0}, {NumBox::kOpenMin, NumBox::kOpenMax, 100}};
  for (const Case& c : cases) {
    NumBox n;
    n.Clear();
    n.setMin(c.min);
    n.setMax(c.max);
    const double start = automation::Val(n.Field().Text());
    EXPECT_EQ(Key(n, forms::vbKeyPageUp), 0);  // swallowed
    EXPECT_EQ(automation::Val(n.Field().Text()), start + c.step) << c.max;
    Key(n, forms::vbKeyPageDown);
    Key(n, forms::vbKeyPageDown);
    // One step up and two down end a step below the start, which for 0 to 50 is -5: the page keys
    // pass the minimum as well.
    EXPECT_EQ(automation::Val(n.Field().Text()), start - c.step) << c.max;
    EXPECT_EQ(n.Field().SelLength(), int32_t(n.Field().Text().size()));  // the whole text is selected
  }
}

TEST(NumBox, KeysDoNotClampButReadingAndLeavingCheckTheRange) {
  Messages messages;
  forms::Form form;
  auto n = form.Add<NumBox>("num");
  auto other = form.Add<forms::TextBox>("other");
  Fill(*n, 100);
  n->setValue(100);
  n->Field().SetFocus();
  Key(*n, forms::vbKeyUp);
  EXPECT_EQ(n->Field().Text(), "101");
  other->SetFocus();
  EXPECT_EQ(messages.shown,
            std::vector<std::string>{"Invalid Value: The value you have entered is out the allowed range. "
                                     "Please enter a valid number"});
  EXPECT_EQ(n->Field().Text(), "101");  // left as typed
  // Reading the value clamps 101 to 100 and writes that into the field, which leaving it did not
  // do.
  EXPECT_EQ(n->Value(), 100);
  EXPECT_EQ(n->Field().Text(), "100");
  // In range, leaving says nothing.
  n->Field().SetFocus();
  EXPECT_EQ(n->Field().SelLength(), 3);  // focus selects the whole text
  other->SetFocus();
  EXPECT_EQ(messages.shown.size(), 1u);
  Key(*n, forms::vbKeySubtract);
  EXPECT_EQ(n->Field().Text(), "-100");
  // -100 lies below the minimum, so the answer is the minimum, 0; a value set from code, as with
  // 500 next, is clamped at once.
  EXPECT_EQ(n->GetSelectedOption(), 0);
  n->setValue(500);
  EXPECT_EQ(n->Field().Text(), "100");
}

// An emptied field stays empty (a change from code is not a typed one) and
// answers 0 until a number is typed.
TEST(NumBox, AnEmptiedFieldShowsNoNumberUntilOneIsTyped) {
  NumBox n;
  n.setMin(NumBox::kOpenMin);
  n.setMax(NumBox::kOpenMax);
  // Must follow setMin, which would put a number into the field again.
  n.EmptyField();
  EXPECT_EQ(n.Field().Text(), "");
  EXPECT_EQ(n.GetSelectedOption(), 0);
  n.Field().UserType("20000");
  EXPECT_EQ(n.Field().Text(), "20000");
  EXPECT_EQ(n.GetSelectedOption(), 20000);
}

TEST(NumBox, TypingKeepsOutAllButDigitsAndTheMinus) {
  NumBox n;
  Fill(n, 1000);
  int changes = 0;
  n.Change.connect([&] { ++changes; });
  // Selects the "0" that Fill left, so the first digit replaces it instead of joining it.
  n.Field().setSelStart(0);
  n.Field().setSelLength(1);
  n.Field().UserType("1x2");
  EXPECT_EQ(n.Field().Text(), "12");
  // One Change for the "1" and one for the "2"; the refused "x" raises none.
  EXPECT_EQ(changes, 2);
  n.Field().UserKeyPress(forms::vbKeyBack);
  n.Field().UserKeyPress(forms::vbKeyBack);
  EXPECT_EQ(n.Field().Text(), "0");  // an empty field shows 0
  n.Field().UserType("07");
  // A leading zero does not stay: "07" ends as "7".
  EXPECT_EQ(n.Field().Text(), "7");
  n.Field().setSelStart(0);
  n.Field().setSelLength(1);
  n.Field().UserType("-");
  EXPECT_EQ(n.Field().Text(), "-");  // may stand while a negative number is typed
  n.Field().UserType("4");
  EXPECT_EQ(n.Field().Text(), "-4");
  n.Field().setText("12ab");  // text that does not pass the key filter
  EXPECT_EQ(n.Field().Text(), "12");
}

TEST(NumBox, ALoneMinusReadsAsZeroWithinTheLimits) {
  NumBox n;
  Fill(n, 100);
  n.SetConditionalAction(0, 10, "low");
  n.Field().setSelStart(0);
  n.Field().setSelLength(1);
  n.Field().UserType("-");
  ASSERT_EQ(n.Field().Text(), "-");
  EXPECT_EQ(n.Value(), 0);
  EXPECT_EQ(n.GetSelectedOption(), 0);
  // The lone minus counts as 0, which lies in 0 to 10, so that range's action applies.
  EXPECT_EQ(n.GetSelectedAction(), "low");
  n.setMin(5);
  n.Field().setSelStart(0);
  n.Field().setSelLength(1);
  n.Field().UserType("-");
  // With a minimum of 5 the 0 read from the minus is out of range; it is raised to 5, and the
  // field shows it.
  EXPECT_EQ(n.Value(), 5);
  EXPECT_EQ(n.Field().Text(), "5");
}

TEST(NumBox, UpDownStepsTheShownNumberWithinTheLimits) {
  NumBox n;
  Fill(n, 60);
  n.Field().setSelStart(0);
  n.Field().setSelLength(1);
  n.Field().UserType("58");
  n.Upd().UserUp();
  EXPECT_EQ(n.Field().Text(), "59");
  n.Upd().UserUp();
  n.Upd().UserUp();
  // The third click finds the field at the maximum of 60 and changes nothing, unlike the Up key,
  // which goes past it.
  EXPECT_EQ(n.Field().Text(), "60");
  n.Upd().UserDown();
  EXPECT_EQ(n.Field().Text(), "59");
}

TEST(NumBox, ClearRestoresTheDefaultsAndTheEmptyCaptionHidesTheLabel) {
  NumBox n;
  n.setDefaultMin(2);
  n.setDefaultMax(40);
  Fill(n, 100);
  n.setValue(50);
  n.AddAction("go");
  n.Clear();
  // The defaults 2 and 40 win over the limits Fill had set, and the number goes back to the
  // default minimum.
  EXPECT_EQ(n.Value(), 2);
  EXPECT_EQ(n.Min(), 2);
  EXPECT_EQ(n.Max(), 40);
  EXPECT_EQ(n.GetSelectedAction(), "");
  EXPECT_TRUE(n.Show());
  EXPECT_EQ(n.DesiredWidth(), 500);
  EXPECT_FALSE(n.CaptionLabel().Visible());
  n.setCaption("Age");
  EXPECT_TRUE(n.CaptionLabel().Visible());
  const int32_t desired = n.DesiredWidth();
  n.setCaption("");
  EXPECT_FALSE(n.CaptionLabel().Visible());
  // Hiding the label does not shrink the desired width; it keeps what the last caption needed.
  EXPECT_EQ(n.DesiredWidth(), desired);
  n.setElementHeight(0);
  EXPECT_EQ(n.ElementHeight(), 265);
}

TEST(NumBox, LayoutIsOneRowOfFieldUpDownAndCaption) {
  NumBox n;
  Fill(n, 100);
  EXPECT_FLOAT_EQ(n.Field().Left(), 0);
  EXPECT_FLOAT_EQ(n.Upd().Left(), n.Field().Width());
  EXPECT_FLOAT_EQ(n.CaptionLabel().Left(), n.Field().Width() + n.Upd().Width() + 100);
  EXPECT_FLOAT_EQ(n.Width(), n.CaptionLabel().Left() + n.CaptionLabel().Width());
  EXPECT_FLOAT_EQ(n.Height(), 265);
  n.setFieldWidth(1500);
  EXPECT_EQ(n.FieldWidth(), 1500);
  EXPECT_FLOAT_EQ(n.Upd().Left(), 1500);
  // Right and Bottom give the field's far edges, not those of the whole row with its up-down and
  // caption.
  EXPECT_EQ(n.Right(), 1500);
  EXPECT_EQ(n.Bottom(), 265);
  // A limit too wide for the field widens it to the limit's text and 100.
  n.setMin(NumBox::kOpenMin);
  // The limit's text needs 11 * 105 + 100 = 1255, which already fits in 1500, so the field keeps
  // its width.
  EXPECT_FLOAT_EQ(n.Field().Width(), 1500);
  n.Clear();
  EXPECT_FLOAT_EQ(n.Field().Width(), 810);
  n.setMin(NumBox::kOpenMin);
  // Clear had set the field back to 810, so now it grows to 1255. The width goes by 11 characters,
  // while "-infinity" in the tooltip has 9.
  EXPECT_FLOAT_EQ(n.Field().Width(), 11 * 105 + 100);
  EXPECT_FLOAT_EQ(n.Upd().Left(), 11 * 105 + 100);
}

TEST(NumBox, ErrorsCarryTheMembersOwnSource) {
  NumBox n;
  Fill(n, 100);
  // A field that cannot take the height: the layout pass fails, and clears
  // its guard so a later size is laid out.
  const automation::Error e = ErrorOf([&] { n.setElementHeight(-400); });
  EXPECT_EQ(e.Number(), 380);
  // The error names the property that was set, although the layout pass behind it is what failed.
  EXPECT_EQ(e.Source(), "Pagewell::NumBox.ElementHeight");
  n.setElementHeight(300);
  EXPECT_FLOAT_EQ(n.Height(), 300);
}

TEST(NumBox, PropertyBagKeepsItsKeysInOrderWithDefaultsLeftOut) {
  NumBox n;
  n.setDefaultMin(1);
  n.setDefaultMax(9);
  n.setMax(20);
  // Written to the label itself, not through setCaption; Save still stores it under "Caption".
  n.CaptionLabel().setText("Stored");
  forms::PropertyBag bag;
  n.Save(bag);
  std::vector<std::string> keys;
  for (const auto& [k, v] : bag.Contents()) keys.push_back(k);
  // Field, heights, Min and Text hold their defaults.
  EXPECT_EQ(keys, (std::vector<std::string>{"DefaultMax", "DefaultMin", "Max", "Caption"}));
  NumBox copy;
  copy.Load(bag);
  EXPECT_EQ(copy.DefaultMin(), 1);
  EXPECT_EQ(copy.DefaultMax(), 9);
  EXPECT_EQ(copy.Max(), 20);
  EXPECT_EQ(copy.Caption(), "Stored");
  // The field's text was not stored, so the copy shows 1, its default minimum.
  EXPECT_EQ(copy.Field().Text(), "1");
}

TEST(NumBox, ArrowsStepByOneAndMinusNegatesOnlyANumber) {
  NumBox n;
  n.Clear();
  n.setMax(50);
  n.Field().setText("7");
  EXPECT_EQ(Key(n, forms::vbKeyDown), 0);
  EXPECT_EQ(n.Field().Text(), "6");
  EXPECT_EQ(Key(n, forms::vbKeyUp), 0);
  EXPECT_EQ(Key(n, forms::vbKeyUp), 0);
  EXPECT_EQ(n.Field().Text(), "8");
  n.EmptyField();
  // The key is eaten even with an empty field, so no minus sign gets into the text.
  EXPECT_EQ(Key(n, forms::vbKeySubtract), 0);  // eaten, nothing to negate
  EXPECT_EQ(n.Field().Text(), "");
  // A key the box has no use for comes back unchanged, so the caret can still move.
  EXPECT_EQ(Key(n, forms::vbKeyRight), forms::vbKeyRight);
}
