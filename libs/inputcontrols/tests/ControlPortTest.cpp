// The page host: its pool of controls, the page's collections and actions,
// and the layout of a page in one column with command rows and a scroll bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Fixture.h"
#include "PageFixture.h"
#include "automation/Conversions.h"
#include "forms/PropertyBag.h"
#include "inputcontrols/Check.h"
#include "inputcontrols/Command.h"
#include "inputcontrols/ControlPort.h"
#include "inputcontrols/Heading.h"
#include "inputcontrols/List.h"
#include "inputcontrols/MultiList.h"
#include "inputcontrols/NumBox.h"
#include "inputcontrols/RealNumBox.h"

using automation::Variant;
using pagewell::ControlPort;
using pagewell_test::ErrorOf;
using pagewell_test::ListStandIns;
using pagewell_test::NewStandIn;
using pagewell_test::StandIn;
using pagewell_test::StandInsFor;

namespace {

// These numbers are passed to GetNewControl, select a pool and equal the CtlID of the controls
// made.
constexpr int16_t kCheck = 0, kCommand = 2, kList = 4, kMultiList = 5, kNumBox = 6, kRealNumBox = 8, kTextArea = 11;

// Builds a host of the given size at the origin. The kinds listed are made as StandIn objects,
// whose sizes and failures a test can set; the others come from their real classes.
std::shared_ptr<ControlPort> Host(float width, float height, std::initializer_list<int16_t> standIns = {}) {
  auto host = std::make_shared<ControlPort>(StandInsFor(standIns));
  host->Move(0, 0, width, height);
  return host;
}

std::shared_ptr<pagewell::Command> NewCommand(ControlPort& host, int desiredWidth) {
  auto c = std::dynamic_pointer_cast<pagewell::Command>(host.GetNewControl(kCommand));
  // A button asks for its caption's width plus 300, so a caption 300 narrower gives the wanted
  // width: 1200 needs 900. 800 is the width of a button without a caption.
  if (desiredWidth > 800) c->setCaption(pagewell_test::CaptionOfWidth(desiredWidth - 300));
  host.AddControl(Variant(c));
  return c;
}

}  // namespace

TEST(ControlPort, PagesReuseThePoolElementsOfAKind) {
  auto host = Host(3000, 4000, {kNumBox});
  std::vector<std::shared_ptr<forms::UserControl>> first;
  for (int page = 0; page < 2; ++page) {
    std::vector<std::shared_ptr<forms::UserControl>> got;
    for (int i = 0; i < 2; ++i) {
      auto c = host->GetNewControl(kNumBox);
      EXPECT_FALSE(c->Visible());
      c->setVisible(true);
      got.push_back(c);
    }
    // Two controls were handed out but the pool holds three: element 0 is the template and is not
    // given to a page, so the first control is element 1.
    ASSERT_EQ(host->Pool(kNumBox).size(), 3u);
    EXPECT_EQ(got[0], host->Pool(kNumBox)[1]);
    EXPECT_EQ(got[1], host->Pool(kNumBox)[2]);
    EXPECT_EQ(got[1]->Index(), 2);
    // The elements of a pool share one name, as in a control array; the index tells them apart.
    EXPECT_EQ(got[1]->Name(), "NumBox1");
    EXPECT_EQ(host->mcolCtl->Count(), 2);
    if (page == 1) {
      EXPECT_EQ(got, first);
      // Handed out cleared and hidden: once by the first page's end, once now.
      EXPECT_EQ(std::dynamic_pointer_cast<StandIn>(got[0])->clears, 3);
    }
    first = got;
    // Ending a page hides its controls and empties the collection, but the pool keeps the objects.
    // That is why the second page gets the same pointers.
    host->NewCanvas();
    EXPECT_EQ(host->mcolCtl->Count(), 0);
    EXPECT_FALSE(got[1]->Visible());
  }
  // The library's own kinds come from their classes.
  auto list = host->GetNewControl(kList);
  EXPECT_TRUE(std::dynamic_pointer_cast<pagewell::List>(list));
  // Controls sit in the scroll area, not on the host itself, so moving that one area scrolls the
  // whole page.
  EXPECT_EQ(list->Container(), &host->ScrollArea());
}

TEST(ControlPort, AKindOutsideTheTwelveOrThatCannotBeMadeChangesNoCount) {
  // This factory fails for one kind, which lets the count be checked after a creation that raises.
  auto host = std::make_shared<ControlPort>([](int16_t kind) -> std::shared_ptr<forms::UserControl> {
    if (kind == kRealNumBox) automation::Raise(automation::errCantCreate);
    return std::make_shared<StandIn>(kind);
  });
  // 12 is the first number past the kinds 0 to 11 and -1 the last one before them.
  for (int16_t kind : {int16_t(12), int16_t(-1)}) {
    const automation::Error e = ErrorOf([&] { host->GetNewControl(kind); });
    EXPECT_EQ(e.Number(), 9);
    EXPECT_EQ(e.Source(), "Pagewell::ControlPort.NewControl");
  }
  EXPECT_EQ(ErrorOf([&] { host->GetNewControl(kRealNumBox); }).Number(), 429);
  // The count may rise only after the control exists. Otherwise the next request would skip a pool
  // element and the collection would disagree with the pool.
  EXPECT_EQ(host->Issued(kRealNumBox), 0);
  EXPECT_EQ(host->mcolCtl->Count(), 0);
  // Late bound, case aside.
  EXPECT_EQ(ErrorOf([&] { host->Call("getnewcontrol", int16_t(12)); }).Number(), 9);
}

TEST(ControlPort, ActionsOfThePageJoinEveryControlHandedOut) {
  auto host = Host(3000, 4000);
  host->SetAction("x");
  host->SetAction("y");
  // With no control handed out, the page's own actions are the answer.
  EXPECT_EQ(host->GetSelectedActions(), "x,y");

  struct Case {
    std::vector<std::string> actions;
    std::string joined;
  };
  for (const Case& c : {Case{{"a", "", "b"}, "a,,b"}, Case{{"", "b"}, "b"}}) {
    host->NewCanvas();
    // "page" is missing from both expected results: once controls have been handed out, their
    // actions replace the page's own.
    host->SetAction("page");
    for (const std::string& a : c.actions) {
      auto check = std::dynamic_pointer_cast<pagewell::Check>(host->GetNewControl(kCheck));
      if (!a.empty()) check->AddAction(a);
    }
    // Empty lists join as in InputControl::Append: one at the start vanishes, one in the middle
    // leaves an empty item, giving "a,,b". The controls need not be listed by AddControl to count.
    EXPECT_EQ(host->GetSelectedActions(), c.joined);
    EXPECT_EQ(automation::CStr(host->Call("GetSelectedActions")), c.joined);
  }
}

TEST(ControlPort, OnlyControlsWithSomethingToShowAreListed) {
  auto host = Host(3000, 4000);
  auto empty = host->GetNewControl(kList);
  // The empty list has nothing to show, so the call succeeds but lists nothing.
  host->AddControl(Variant(empty));
  EXPECT_EQ(host->mcolCtlVisible->Count(), 0);
  EXPECT_EQ(host->Shown(kList), 0);

  auto check = host->GetNewControl(kCheck);
  // The second argument overrules the control's own answer: the check has something to show and is
  // still left out.
  host->AddControl(Variant(check), false);
  EXPECT_EQ(host->mcolCtlVisible->Count(), 0);
  host->AddControlIdx(1);  // the empty list, listed without asking
  host->AddControl(Variant(check));
  auto command = host->GetNewControl(kCommand);
  host->AddControl(Variant(command));
  // The list and the check are counted here. The command is not, because buttons are kept in a
  // collection of their own for the layout of the rows.
  EXPECT_EQ(host->mcolCtlVisible->Count(), 2);
  EXPECT_EQ(host->Shown(kList), 1);
  ASSERT_EQ(host->mcolCtlCommand->Count(), 1);
  EXPECT_EQ(host->CommandControls()->Item(Variant(int32_t(1))).Object(), command);
  // Positions count from 1 in the order of handing out. Three controls exist, so 9 is too high and
  // 0 too low.
  EXPECT_EQ(ErrorOf([&] { host->AddControlIdx(9); }).Source(), "Pagewell::ControlPort.AddControlIdx");
  EXPECT_EQ(ErrorOf([&] { host->GetControl(0); }).Source(), "Pagewell::ControlPort.GetControl");

  // Showing covers the buttons too, although they are missing from mcolCtlVisible.
  host->ShowControls();
  EXPECT_TRUE(check->Visible());
  EXPECT_TRUE(command->Visible());
  host->HideControls();
  EXPECT_FALSE(check->Visible());
  // A caller may drop a collection; it comes back empty.
  host->mcolCtlVisible = nullptr;
  host->ShowControls();
  ASSERT_TRUE(host->mcolCtlVisible);
  EXPECT_EQ(host->mcolCtlVisible->Count(), 0);
}

TEST(ControlPort, AShortColumnIsCentredAgainByTheScrollBarReset) {
  auto host = Host(3000, 4000, {kCheck});
  auto controls = ListStandIns(*host, kCheck, 3);
  host->PositionStack();
  EXPECT_EQ(host->ContentBottom(), 2450);
  // The stack is measured from the top: 100 plus three times 300 + 100 gives 1300. Centring adds
  // (4000 - 1300) / 2 = 1350, so the first control stands at 1450 and the others follow 400 apart.
  EXPECT_EQ(host->StackBottom(), 1300);
  std::vector<float> tops;
  for (auto& c : controls) tops.push_back(c->Top());
  EXPECT_EQ(tops, (std::vector<float>{1450, 1850, 2250}));

  EXPECT_TRUE(host->Position());
  tops.clear();
  for (auto& c : controls) tops.push_back(c->Top());
  // The full pass moves the column up by 575: 1450 becomes 875, and the content bottom falls from
  // 2450 to 1875 by the same amount. Code that reads tops after PositionStack alone sees other
  // numbers than after Position.
  EXPECT_EQ(tops, (std::vector<float>{875, 1275, 1675}));
  EXPECT_EQ(host->ContentBottom(), 1875);
  EXPECT_FALSE(host->ScrollBar().Visible());
  EXPECT_FALSE(host->Border());
  EXPECT_EQ(controls[2]->TabIndex(), 2);
}

TEST(ControlPort, ListsShareTheFreeHeight) {
  struct Case {
    float listHeight;
    float hostHeight;
    float expected;
  };
  // Stack bottoms 1900 and 1300: 1000 above or below the host, 500 for each list.
  const Case cases[] = {{800, 2900, 1300}, {800, 900, 300}, {500, 2300, 500}, {500, 300, 500}};
  // For lists of 800 in a host of 2900 the stack ends at 1900, so each gains (2900 - 1900) / 2 =
  // 500 and becomes 1300. In a host of 900 each loses 500. Lists of 500 keep their height both
  // ways, where the same sum would give 1000 and 0.
  for (const Case& c : cases) {
    auto host = Host(5000, c.hostHeight, {kList, kMultiList});
    auto a = NewStandIn(*host, kList, c.listHeight);
    auto b = NewStandIn(*host, kMultiList, c.listHeight);
    host->AddControl(Variant(a));
    host->AddControl(Variant(b));
    host->Position();
    EXPECT_EQ(a->Height(), c.expected) << c.listHeight << " in " << c.hostHeight;
    EXPECT_EQ(b->Height(), c.expected) << c.listHeight << " in " << c.hostHeight;
  }
}

TEST(ControlPort, NumericFieldsShareTheWidestFieldAndAreCentred) {
  auto host = Host(6000, 4000, {kNumBox, kRealNumBox});
  auto whole = NewStandIn(*host, kNumBox);
  auto real = NewStandIn(*host, kRealNumBox);
  // The field widths differ on purpose, and each desired width is 1100 more than its field.
  whole->fieldWidth = 900;
  real->fieldWidth = 1200;
  whole->desiredWidth = 2000;
  real->desiredWidth = 2300;
  host->AddControl(Variant(whole));
  host->AddControl(Variant(real));
  host->Position();
  // The narrower field grows from 900 to 1200, which lifts that box's desired width from 2000 to
  // 2300. Both boxes then have one width and one left edge, so their fields line up.
  EXPECT_EQ(whole->fieldWidth, 1200);
  EXPECT_EQ(real->fieldWidth, 1200);
  for (auto& c : {whole, real}) {
    EXPECT_EQ(c->Width(), 2300);
    EXPECT_EQ(c->Left(), 3000 - 1150);
  }
}

TEST(ControlPort, CommandButtonsTakeTheWidestWidthInACentredRow) {
  auto host = Host(6000, 4000);
  std::vector<std::shared_ptr<pagewell::Command>> buttons;
  for (int w : {800, 1200, 1000}) buttons.push_back(NewCommand(*host, w));
  EXPECT_EQ(buttons[1]->DesiredWidth(), 1200);
  EXPECT_TRUE(host->Position());
  // Span 3 x 1200 + 2 x 50 = 3700, centred on 3000; no input control, so
  // the row is centred in the host's height too.
  const float lefts[] = {1150, 2400, 3650};
  for (size_t i = 0; i < buttons.size(); ++i) {
    // All three take 1200, the widest wish. The row starts at 3000 - 3700 / 2 = 1150, and each
    // further button stands 1200 + 50 = 1250 to the right.
    EXPECT_EQ(buttons[i]->Width(), 1200);
    EXPECT_EQ(buttons[i]->Left(), lefts[i]);
    EXPECT_EQ(buttons[i]->Top(), 2000 - 250 - 50);
  }
  EXPECT_EQ(host->ScrollArea().Height(), 4000);
  // The row counts as 500 high here, and half of that is the 250 subtracted in the tops above.
  EXPECT_EQ(host->CommandHeight(), 500);
}

TEST(ControlPort, AButtonWiderThanARowGetsARowOfItsOwn) {
  auto host = Host(3000, 4000);
  auto a = NewCommand(*host, 4800);
  auto b = NewCommand(*host, 800);
  EXPECT_TRUE(host->Position());
  for (auto& c : {a, b}) {
    // The wish of 4800 is cut to 2800 so that the button fits the host. The second button takes
    // the same width, and two of 2800 cannot share a row of 3000.
    EXPECT_EQ(c->Width(), 3000 - 150 - 50);
    EXPECT_GE(c->Left(), 0);
  }
  // Rows follow each other at the button's height plus a gap of 50.
  EXPECT_EQ(b->Top() - a->Top(), a->Height() + 50);
}

TEST(ControlPort, ATallPageScrollsAndAShortOneDoesNot) {
  auto host = Host(4000, 3000, {kCheck});
  auto controls = ListStandIns(*host, kCheck, 8, 500);
  host->Position();
  // 100 + 8 x 600 = 4900 in a host 3000 high.
  forms::ScrollBar& bar = host->ScrollBar();
  EXPECT_TRUE(bar.Visible());
  EXPECT_TRUE(host->Border());
  EXPECT_EQ(bar.Min(), 0);
  // The range is what does not fit, 4900 - 3000 = 1900, plus 100 of space below the last control.
  EXPECT_EQ(bar.Max(), 4900 - 3000 + 100);
  EXPECT_EQ(bar.SmallChange(), 305);
  // A large step moves by one full host height.
  EXPECT_EQ(bar.LargeChange(), 3000);
  // The column keeps its width less the room of the scroll bar.
  EXPECT_EQ(controls[0]->Width(), 1000 - 305);
  bar.UserStep(1, false);
  // Scrolling moves the area upwards, so its top is the bar's value with the sign turned.
  EXPECT_EQ(host->ScrollArea().Top(), -305);
  // Laid out again, the page shows from its top, as the bar says.
  host->Position();
  EXPECT_EQ(bar.Value(), 0);
  EXPECT_EQ(host->ScrollArea().Top(), 0);
  bar.UserStep(1, false);
  // If the layout had reset only the bar or only the area, this step would not end at -305 again.
  EXPECT_EQ(host->ScrollArea().Top(), -305);

  host->NewCanvas();
  auto one = NewStandIn(*host, kCheck);
  host->AddControl(Variant(one));
  host->Position();
  EXPECT_FALSE(bar.Visible());
  EXPECT_FALSE(host->Border());
  // The page before was left scrolled. The area has to return to 0, since a hidden bar offers no
  // way to bring it back.
  EXPECT_EQ(host->ScrollArea().Top(), 0);
}

TEST(ControlPort, APageFarTallerThanTheScrollRangeStillScrollsToItsEnd) {
  auto host = Host(4000, 3000, {kCheck});
  ListStandIns(*host, kCheck, 40, 2000);
  EXPECT_TRUE(host->Position());
  forms::ScrollBar& bar = host->ScrollBar();
  const int32_t range = host->ContentBottom() - 3000 + 100;
  // The range must exceed the largest 16-bit value, or the scaling would not be exercised: 40
  // controls of 2000 make a page of 100 + 40 x 2100 = 84100.
  ASSERT_GT(range, 32767);
  EXPECT_TRUE(bar.Visible());
  EXPECT_GT(host->ScrollScale(), 1);
  // The bar then counts in units of ScrollScale twips. At its maximum the area must stand exactly
  // at the end of the range, without a remainder lost in the division.
  bar.UserDrag(bar.Max());
  bar.UserDragEnd();
  EXPECT_EQ(host->ScrollArea().Top(), -float(range));
}

TEST(ControlPort, AnErrorInALayoutPassLeavesTheHostFreeToScroll) {
  auto host = Host(4000, 3000, {kCheck});
  auto controls = ListStandIns(*host, kCheck, 8, 500);
  host->Position();
  // The fourth control raises this error when asked for its desired width, in the middle of a
  // layout pass.
  controls[3]->failDesiredWidth = 5;
  const automation::Error e = ErrorOf([&] { host->setWidth(5000); });
  EXPECT_EQ(e.Number(), 5);
  // The same failure has two sources, depending on the way in. A resize reports under its own name
  // only, while Position adds its name to that of the inner step after a "|".
  EXPECT_EQ(e.Source(), "Pagewell::ControlPort.UserControl_Resize");
  EXPECT_EQ(ErrorOf([&] { host->Position(); }).Source(),
            "Pagewell::ControlPort.PositionLeft|Pagewell2.ControlPort::Position");
  controls[3]->failDesiredWidth = 0;
  // The host must not still count itself as busy with the failed layout, or this change of the bar
  // would not move the area.
  host->ScrollBar().setValue(200);
  EXPECT_EQ(host->ScrollArea().Top(), -200);
  // An invalid value ends a resize quietly.
  controls[3]->failDesiredWidth = 380;
  EXPECT_EQ(ErrorOf([&] { host->setWidth(4500); }).Number(), 0);
}

TEST(ControlPort, DispatchIdsAreTheHostsOwn) {
  auto host = Host(3000, 4000);
  pagewell::Heading heading;
  automation::Args none;
  // The rules engine's ids: GetNewControl, AddControl and SetAction.
  automation::Args kind{Variant(int16_t(kCheck))};
  Variant check = host->Invoke(0x60030006, automation::MemberKind::Method, kind);
  ASSERT_TRUE(check.IsObject());
  // The answer is a late-bound object and has to be turned back into a control before its typed
  // members can be used.
  automation::ObjectAs<forms::UserControl>(check)->setVisible(true);
  automation::Args add{check};
  host->Invoke(0x60030007, automation::MemberKind::Method, add);
  EXPECT_EQ(host->mcolCtl->Count(), 1);
  // The same id is Position on the heading and GetControl on the host.
  EXPECT_EQ(heading.Invoke(0x60030009, automation::MemberKind::Method, none).VarType(), automation::vbLong);
  automation::Args first{Variant(int16_t(1))};
  EXPECT_EQ(host->Invoke(0x60030009, automation::MemberKind::Method, first).Object(), check.Object());
  // A second host is needed because the first has handed out a control, whose actions would take
  // the place of the page's own.
  auto empty = Host(3000, 4000);
  automation::Args action{Variant("x,y")};
  empty->Invoke(0x6003000B, automation::MemberKind::Method, action);
  EXPECT_EQ(automation::CStr(empty->GetSelectedActions()), "x,y");
  // The host stands at top 0 and is 4000 high, hence a bottom of 4000.
  EXPECT_EQ(automation::CLng(host->Get("Bottom")), 4000);
}

TEST(ControlPort, RealNumberBoxesComeFromThePoolAndAreReused) {
  auto host = Host(3000, 4000);
  std::vector<std::shared_ptr<forms::UserControl>> first;
  // The reuse of pool elements is repeated here with the real class, and with the controls listed
  // by AddControl in between.
  for (int page = 0; page < 2; ++page) {
    std::vector<std::shared_ptr<forms::UserControl>> got;
    for (int i = 0; i < 2; ++i) {
      auto c = host->GetNewControl(kNumBox);
      ASSERT_TRUE(std::dynamic_pointer_cast<pagewell::NumBox>(c));
      c->setVisible(true);
      host->AddControl(Variant(c));
      got.push_back(c);
    }
    // Element 0 is again passed over as the template.
    EXPECT_EQ(got[0], host->Pool(kNumBox)[1]);
    EXPECT_EQ(got[1], host->Pool(kNumBox)[2]);
    if (page == 1) {
      EXPECT_EQ(got, first);
    }
    first = got;
    host->NewCanvas();
  }
  EXPECT_TRUE(std::dynamic_pointer_cast<pagewell::RealNumBox>(host->GetNewControl(kRealNumBox)));
  EXPECT_TRUE(std::dynamic_pointer_cast<pagewell::MultiList>(host->GetNewControl(kMultiList)));
}

// A page that gives a whole-number box no range gets the template's default
// range, on the first page and on a reused box alike, not 0 to 0.
TEST(ControlPort, AWholeNumberBoxHandedOutTakesItsTemplatesDefaultRange) {
  auto host = Host(3000, 4000);
  // The second round gets the box that the first one used, so it shows whether clearing brings
  // back the default range and not just whether a new box has it.
  for (int page = 0; page < 2; ++page) {
    auto box = std::dynamic_pointer_cast<pagewell::NumBox>(host->GetNewControl(kNumBox));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->DefaultMin(), 0) << page;
    EXPECT_EQ(box->DefaultMax(), 100) << page;
    EXPECT_EQ(box->Min(), 0) << page;
    EXPECT_EQ(box->Max(), 100) << page;
    // The tooltip is built from the range, so it must be refreshed together with the limits.
    EXPECT_EQ(box->Field().ToolTipText(), "0-100") << page;
    box->setValue(60);
    EXPECT_EQ(box->Value(), 60) << page;
    host->NewCanvas();
  }
}
TEST(ControlPort, ALoneTextAreaTakesTheHostsHeightAndButtonsBelowItScroll) {
  auto host = Host(4000, 4000, {kTextArea, kCommand});
  auto text = NewStandIn(*host, kTextArea);
  host->AddControl(Variant(text));
  host->PositionStack();
  // Alone on the page, the text area is stretched to 3700. From its top at 100 it ends at 3800,
  // the figure the button's place is counted from below.
  EXPECT_EQ(text->Height(), 3700);
  EXPECT_EQ(text->Top(), 100);

  // A button under it: content bottom 3800 + 100 + a row 400 high.
  auto button = NewStandIn(*host, kCommand);
  host->AddControl(Variant(button));
  EXPECT_TRUE(host->Position());
  // With the button added, the column no longer fits and is not centred, so the text area keeps
  // its top of 100.
  EXPECT_EQ(text->Top(), 100);
  EXPECT_EQ(button->Top(), 3900);
  EXPECT_EQ(host->ContentBottom(), 4300);
  EXPECT_TRUE(host->ScrollBar().Visible());
  // 4300 - 4000 leaves 300 out of view, and 100 of space below makes 400.
  EXPECT_EQ(host->ScrollBar().Max(), 4300 - 4000 + 100);
  EXPECT_TRUE(host->Border());
}

TEST(ControlPort, ButtonsUnderInputControlsSitAtTheBottomAndFollowThemInTabOrder) {
  auto host = Host(6000, 4000, {kCheck, kCommand});
  auto checks = ListStandIns(*host, kCheck, 2);
  auto buttons = ListStandIns(*host, kCommand, 2);
  EXPECT_TRUE(host->Position());
  // A row 400 high, 100 above the bottom; the column centred over both.
  for (size_t i = 0; i < buttons.size(); ++i) {
    EXPECT_EQ(buttons[i]->Top(), 4000 - 400 - 100);
    // Two buttons of 1000 with a gap of 50 span 2050, so the row starts at 3000 - 1025 = 1975.
    EXPECT_EQ(buttons[i]->Left(), 1975 + 1050 * float(i));
    // The two checks hold tab positions 0 and 1, so the buttons go on from 2.
    EXPECT_EQ(buttons[i]->TabIndex(), int16_t(2 + i));
  }
  EXPECT_EQ(checks[0]->Top(), 950);
  EXPECT_EQ(checks[1]->Top(), 1350);
  EXPECT_EQ(checks[1]->TabIndex(), 1);
  EXPECT_EQ(host->CommandHeight(), 400);
  EXPECT_FALSE(host->ScrollBar().Visible());
}

TEST(ControlPort, AResizeOfTheWidthAloneStacksNothingUnlessThePageHasButtons) {
  for (bool withButton : {false, true}) {
    auto host = Host(4000, 3000, {kCheck, kCommand});
    auto checks = ListStandIns(*host, kCheck, 3);
    if (withButton) ListStandIns(*host, kCommand, 1);
    host->Position();
    // Kept for comparison, since the resize below either leaves this value alone or computes it
    // anew.
    const int32_t stackBottom = host->StackBottom();
    // The check grows from 300 to 600 without a layout. Stacking again would find those 300 more,
    // so StackBottom reveals whether it took place.
    checks[0]->setHeight(600);
    host->setWidth(5000);
    // The column is centred on the new width in either case.
    EXPECT_EQ(checks[1]->Left(), 2500 - checks[1]->Width() / 2) << withButton;
    if (withButton) EXPECT_EQ(host->StackBottom(), stackBottom + 300);
    else EXPECT_EQ(host->StackBottom(), stackBottom);
    // After a resize the bar stands 50 in from the right and ends 50 above the bottom.
    EXPECT_EQ(host->ScrollBar().Left(), 5000 - 255 - 50);
    EXPECT_EQ(host->ScrollBar().Height(), 3000 - 50);
  }
  // A new host has it flush at the right over the full height.
  ControlPort fresh;
  EXPECT_EQ(fresh.ScrollBar().Left(), 3000 - 255);
  EXPECT_EQ(fresh.ScrollBar().Height(), 4000);
}

TEST(ControlPort, AControlAppendedBelowTheLaidOutPage) {
  auto host = Host(3000, 4000, {kCheck});
  // With no control handed out there is nothing to place, and the answer is 0.
  EXPECT_EQ(host->PositionLast(), 0);
  ListStandIns(*host, kCheck, 3);
  host->Position();
  ASSERT_EQ(host->ContentBottom(), 1875);
  auto extra = NewStandIn(*host, kCheck);
  // The new control goes 50 below the content bottom: 1875 + 50 = 1925. The result is the new
  // bottom, 1925 + 300 = 2225.
  EXPECT_EQ(host->PositionLast(), 300 + 1875 + 50);
  EXPECT_EQ(extra->Left(), 50);
  EXPECT_EQ(extra->Top(), 1875 + 50);
  // A margin of 50 is kept on both sides, so the control gets 2900.
  EXPECT_EQ(extra->Width(), 3000 - 100);
  EXPECT_TRUE(extra->Visible());
  EXPECT_EQ(host->mcolCtlVisible->Count(), 4);
  // PositionLast lists the control and shows it without AddControl, and the count per kind stays
  // at 3. Only the collection knows all four.
  EXPECT_EQ(host->Shown(kCheck), 3);
  EXPECT_EQ(host->ContentBottom(), 2225);
}

TEST(ControlPort, SavingKeepsSizeBorderAndColours) {
  auto host = Host(5000, 2000);
  host->setBorder(true);
  host->setBackColor(0x00FFEEDD);
  forms::PropertyBag bag;
  host->Save(bag);
  ControlPort loaded;
  loaded.Load(bag);
  EXPECT_EQ(loaded.Width(), 5000);
  EXPECT_EQ(loaded.Height(), 2000);
  EXPECT_TRUE(loaded.Border());
  EXPECT_EQ(loaded.BackColor(), 0x00FFEEDD);
  // The colour is stored once but has to reach the scroll area and the viewport, which cover the
  // host's own surface.
  EXPECT_EQ(loaded.ScrollArea().BackColor(), 0x00FFEEDD);
  EXPECT_EQ(loaded.Viewport().BackColor(), 0x00FFEEDD);

  // Defaults are left out, the colours always written.
  ControlPort plain;
  forms::PropertyBag defaults;
  plain.Save(defaults);
  // A value equal to its default is not written, so changing a default would also change pages
  // saved earlier.
  EXPECT_FALSE(defaults.Contains("Height"));
  EXPECT_FALSE(defaults.Contains("Width"));
  EXPECT_FALSE(defaults.Contains("Border"));
  EXPECT_TRUE(defaults.Contains("BackColor"));
  EXPECT_TRUE(defaults.Contains("ForeColor"));
  ControlPort fresh;
  forms::PropertyBag empty;
  // Loading from an empty bag must yield the very defaults that saving leaves out.
  fresh.Load(empty);
  EXPECT_EQ(fresh.Width(), 3000);
  EXPECT_EQ(fresh.Height(), 4000);
  EXPECT_FALSE(fresh.Border());
}

TEST(ControlPort, EachMemberRaisesUnderItsOwnSource) {
  struct Case {
    const char* source;
    std::function<void(ControlPort&)> call;
  };
  // Something that is not a control, in the collection the member walks.
  auto notAControl = [](std::shared_ptr<automation::Collection>& c) { c->Add(Variant("not a control")); };
  // The sources are compared letter for letter, so the different prefixes belong to what callers
  // see and must stay as they are. Each call spoils only the collection that its member walks.
  const Case cases[] = {
      {"Pagewells::ControlPort.ShowControls", [&](ControlPort& h) { notAControl(h.mcolCtlVisible), h.ShowControls(); }},
      {"Pagewell::ControlPort.HideControls", [&](ControlPort& h) { notAControl(h.mcolCtl), h.HideControls(); }},
      {"Pagewel::ControlPort.NewCanvas", [&](ControlPort& h) { notAControl(h.mcolCtl), h.NewCanvas(); }},
      {"Pagewell::ControlPort.GetSelectedActions",
       [&](ControlPort& h) { notAControl(h.mcolCtl), h.GetSelectedActions(); }},
      {"Pagewell::ControlPort.PositionStack",
       [&](ControlPort& h) { notAControl(h.mcolCtlVisible), h.PositionStack(); }},
      {"Pagewell::ControlPort.PositionTop", [&](ControlPort& h) { notAControl(h.mcolCtlVisible), h.PositionTop(); }},
      {"Pagewell::ControlPort.PositionLast", [&](ControlPort& h) { notAControl(h.mcolCtl), h.PositionLast(); }},
  };
  for (const Case& c : cases) {
    // A fresh host for each case, because the string stays in its collection and would make the
    // next member fail as well.
    auto host = Host(3000, 4000);
    const automation::Error e = ErrorOf([&] { c.call(*host); });
    EXPECT_EQ(e.Number(), 424) << c.source;
    EXPECT_EQ(e.Source(), c.source);
  }
}

TEST(ControlPort, EveryKindThePoolMakesOffersThePageControlMembers) {
  const char* common[] = {"CtlID",
                          "Show",
                          "Clear",
                          "Caption",
                          "SetCaption",
                          "AddCaption",
                          "AddOption",
                          "AddAction",
                          "AddHelp",
                          "Action",
                          "SetSelectedOption",
                          "GetSelectedOption",
                          "GetSelectedAction",
                          "DesiredWidth",
                          "BackColor",
                          "ForeColor",
                          "Tag",
                          "Visible",
                          "Left",
                          "Top",
                          "Width",
                          "Height",
                          "TabIndex",
                          "ToolTipText",
                          "Move"};
  // Maps a member to the kinds that must have it. Nothing is claimed about the other kinds: a kind
  // missing from a row may still answer to the name.
  const std::map<std::string, std::vector<std::string>> further = {
      {"ElementHeight", {"Combo", "List", "MultiList", "NumBox", "Radio", "RealNumBox", "StringBox"}},
      {"ElementWidth", {"Combo", "List", "MultiList", "StringBox"}},
      {"CaptionWidth", {"Combo", "StringBox", "TextArea"}},
      {"FieldWidth", {"Combo", "StringBox", "TextArea", "NumBox", "RealNumBox"}},
      {"Bottom", {"Check", "List", "MultiList", "NumBox", "RealNumBox", "TextArea", "Combo", "Radio", "StringBox"}},
      {"Right", {"Check", "List", "MultiList", "NumBox", "RealNumBox", "TextArea", "Combo", "Radio", "StringBox"}},
      {"Value", {"Check", "NumBox", "RealNumBox", "TextArea", "Radio", "StringBox"}},
      {"ArrayCount", {"Combo", "Radio", "StringBox"}},
      {"IsEmpty", {"Combo", "List", "MultiList"}},
      {"Selected", {"Combo", "List", "MultiList"}},
      {"AddItem", {"Combo", "List", "MultiList"}},
      {"ItemCount", {"Combo", "List", "MultiList"}},
      {"RemoveItem", {"List", "MultiList"}},
      {"Min", {"NumBox", "RealNumBox", "ContinuousSlide"}},
      {"DefaultMax", {"NumBox", "RealNumBox", "ContinuousSlide"}},
      {"SetConditionalAction", {"NumBox", "RealNumBox", "ContinuousSlide"}},
      {"ActionMin", {"NumBox", "RealNumBox"}},
      {"SetDecimalPlace", {"ContinuousSlide"}},
      {"SetSlideValue", {"ContinuousSlide"}},
      {"NumTicks", {"Slide"}},
      {"AddTick", {"Slide"}},
      {"Text", {"StringBox", "TextArea"}},
      {"UGTVisible", {"Radio"}},
      {"SetClicked", {"Command"}},
  };
  // Show after Clear: the kinds that need an item, a button or two ticks say False.
  const bool showsWhenCleared[] = {true, false, true, true, false, false, true, false, true, false, true, true};
  auto host = Host(3000, 4000);
  for (int16_t kind = 0; kind < 12; ++kind) {
    // The host clears a control when it hands it out, which is why Show can be compared with the
    // table without a call to Clear.
    auto c = host->GetNewControl(kind);
    const std::string name = pagewell::KindClassName(kind);
    SCOPED_TRACE(name);
    EXPECT_EQ(c->ClassName(), name);
    EXPECT_EQ(automation::CInt(c->Get("CTLID")), kind);
    EXPECT_EQ(automation::CBool(c->Get("Show")), showsWhenCleared[kind]);
    // The name is copied, not referenced, because the command's own spelling replaces it for that
    // kind alone.
    for (std::string member : common) {
      if (name == "Command" && member == "SetSelectedOption") member = "SetSelectionOption";
      EXPECT_TRUE(c->HasMember(member)) << member;
    }
    for (const auto& [member, kinds] : further) {
      if (std::find(kinds.begin(), kinds.end(), name) != kinds.end()) {
        EXPECT_TRUE(c->HasMember(member)) << member;
      }
    }
  }
}
