// The Add Link dialog: the option list of the source, the answers it gives
// back, the layout of each choice, the builders and Cancel.
#include <gtest/gtest.h>

#include "CanvasFakes.h"
#include "canvas/CanvasDialogs.h"
#include "canvas/frmAddLink.h"

namespace designer::test {
namespace {

// Drives frmAddLink the way the canvas does and checks what it gives back. Source turns
// tab-separated lines into a decision; the lines beginning with ^ become the entries of the option
// list, while !SET and ?Help lines stay out of it. Tests that need an answer go through Open,
// where a modal hook plays the author and LinkOption, LinkExpr and Cancelled are read after Show
// returns. The layout and builder tests never show the dialog: they call Update or press its
// buttons and read the controls.
std::shared_ptr<CmDecisionItem> Source(const std::string& lines) {
  auto d = std::make_shared<CmDecisionItem>();
  d->setStrID("A");
  d->setOptsAndActs(OptsAndActsToCol(lines));
  return d;
}

std::vector<std::string> Entries(const forms::ListBox& list) {
  std::vector<std::string> out;
  for (int32_t i = 0; i < list.ListCount(); ++i) out.push_back(list.List(i));
  return out;
}

class AddLink : public CanvasTest {
 protected:
  // The canvas's order: Clear, the source, Update, then the modal show
  // during which act plays the author.
  void Open(frmAddLink& dialog, const std::shared_ptr<CmDecisionItem>& source, std::function<void(frmAddLink&)> act) {
    dialog.Clear();
    dialog.LoadSourceDecision(source);
    dialog.Update();
    forms::SetModalHook([&](forms::Form&) { act(dialog); });
    dialog.Show(forms::vbModal);
    // The hook holds act and dialog by reference, so it is taken off before Open returns; a later
    // modal show would otherwise call into objects that are gone.
    forms::SetModalHook({});
  }
  // Built from app.rec, which works because the base fixture, with app in it, is constructed
  // before this member.
  FakeCanvasDialogs dialogs{app.rec};
};

TEST_F(AddLink, ASourceWithoutOptionsShowsOnlyThePlaceholderWhichIsNeverTheAnswer) {
  frmAddLink dialog(&dialogs);
  Open(dialog, Source("!SET [[A]] = 1\t?Help"), [](frmAddLink& d) {
    EXPECT_EQ(Entries(*d.lstLinkOptions), (std::vector<std::string>{"{No Options}"}));
    EXPECT_EQ(d.lstLinkOptions->ListIndex(), -1);
    EXPECT_EQ(d.chkLinkOption->Value(), 0);
    d.optLinkOnlyWhen->UserClick();
    // The list turns index 0 back to -1, as the placeholder is no option. With nothing selected,
    // the ticked box below yields an empty LinkOption although its own value stays 1.
    d.lstLinkOptions->setListIndex(0);  // the author clicks the placeholder
    EXPECT_EQ(d.lstLinkOptions->ListIndex(), -1);
    d.chkLinkOption->setValue(1);
    d.cmdOK->setValue(true);
  });
  EXPECT_FALSE(dialog.Cancelled());
  EXPECT_EQ(dialog.chkLinkOption->Value(), 1);
  EXPECT_EQ(dialog.LinkOption(), "");
}

TEST_F(AddLink, TheFirstOptionIsSelectedAndReturnedWithTheExpressionTyped) {
  frmAddLink dialog(&dialogs);
  Open(dialog, Source("!SET [[A]] = 1\t^Yes\t^No\t?Help"), [](frmAddLink& d) {
    EXPECT_EQ(Entries(*d.lstLinkOptions), (std::vector<std::string>{"Yes", "No"}));
    // Loading the source selects its first option, so ticking the box without touching the list
    // already answers "Yes".
    EXPECT_EQ(d.lstLinkOptions->ListIndex(), 0);
    d.optLinkOnlyWhen->UserClick();
    d.chkLinkOption->setValue(1);
    d.chkLinkExpression->setValue(1);
    // Types into the entry box inside the control instead of setting its Text, so the test shows
    // that LinkExpr follows the keyboard.
    d.aeeLinkExpr->Entry().UserType("[[B]] > 2");
    d.cmdOK->setValue(true);
  });
  EXPECT_FALSE(dialog.Cancelled());
  EXPECT_EQ(dialog.LinkOption(), "Yes");
  EXPECT_EQ(dialog.LinkExpr(), "[[B]] > 2");
}

TEST_F(AddLink, AlwaysAtOkUnticksTheHiddenBoxesSoTheLinkHasNoCondition) {
  frmAddLink dialog(&dialogs);
  Open(dialog, Source("^Yes"), [](frmAddLink& d) {
    d.optLinkOnlyWhen->UserClick();
    d.chkLinkOption->setValue(1);
    d.chkLinkExpression->setValue(1);
    d.aeeLinkExpr->setText("[[B]] > 2");
    d.optLinkAlways->UserClick();
    // Hidden, the ticks stay until OK.
    EXPECT_FALSE(d.chkLinkOption->Visible());
    EXPECT_EQ(d.chkLinkOption->Value(), 1);
    d.cmdOK->setValue(true);
  });
  // "Yes" was selected and an expression was set, yet both answers are empty because Always was
  // the choice when OK was pressed.
  EXPECT_EQ(dialog.LinkOption(), "");
  EXPECT_EQ(dialog.LinkExpr(), "");
}

TEST_F(AddLink, CancelAndTheCloseBoxLeaveItCancelled) {
  {
    frmAddLink dialog(&dialogs);
    // The Cancel button ends the show but leaves the form loaded, while the close box below
    // unloads it. Cancelled is true after both, so a caller can ask it even when the form is
    // unloaded.
    Open(dialog, Source("^Yes"), [](frmAddLink& d) { d.cmdCancel->setValue(true); });
    EXPECT_TRUE(dialog.Cancelled());
    EXPECT_TRUE(dialog.Loaded());
  }
  frmAddLink dialog(&dialogs);
  Open(dialog, Source("^Yes"), [](frmAddLink& d) { d.UserClose(); });
  EXPECT_TRUE(dialog.Cancelled());
  EXPECT_FALSE(dialog.Loaded());
}

TEST_F(AddLink, EachChoiceShowsOnlyItsControlsWithFiftyTwipGaps) {
  frmAddLink dialog(&dialogs);
  dialog.LoadSourceDecision(Source("^Yes"));
  dialog.Update();
  const float top = dialog.optLinkAlways->Top();
  EXPECT_EQ(top, dialog.Frame1->Top() + 180);
  EXPECT_EQ(dialog.Frame1->Top(), dialog.lblInfo->Top() + dialog.lblInfo->Height() + 100);
  // The top of the next row under the second choice: a row takes 255 and a gap 50. With the first
  // choice at T, the second is at T + 305 and this is T + 610, which gives a frame height of 810
  // and buttons at T + 860 while no condition shows.
  const float onlyWhenBottom = dialog.optLinkOnlyWhen->Top() + 255 + 50;
  EXPECT_EQ(dialog.optLinkOnlyWhen->Top(), top + 255 + 50);
  for (auto* c : {static_cast<forms::Control*>(dialog.chkLinkOption.get()),
                  static_cast<forms::Control*>(dialog.lstLinkOptions.get()),
                  static_cast<forms::Control*>(dialog.cmdOptionBuilder.get()),
                  static_cast<forms::Control*>(dialog.chkLinkExpression.get()),
                  static_cast<forms::Control*>(dialog.aeeLinkExpr.get())})
    EXPECT_FALSE(c->Visible()) << c->Name();
  EXPECT_EQ(dialog.Frame1->Height(), onlyWhenBottom - top + 200);
  EXPECT_EQ(dialog.cmdOK->Top(), onlyWhenBottom + 250);
  EXPECT_EQ(dialog.cmdCancel->Top(), onlyWhenBottom + 250);
  EXPECT_EQ(dialog.Height(), 375 + onlyWhenBottom + 750);
  const float shortHeight = dialog.Height();

  dialog.optLinkOnlyWhen->UserClick();
  EXPECT_TRUE(dialog.chkLinkOption->Visible());
  EXPECT_TRUE(dialog.chkLinkExpression->Visible());
  EXPECT_FALSE(dialog.lstLinkOptions->Visible());
  EXPECT_FALSE(dialog.aeeLinkExpr->Visible());
  // A hidden list takes no room: with both boxes unticked, the expression box follows the option
  // box after one row and one gap.
  EXPECT_EQ(dialog.chkLinkOption->Top(), onlyWhenBottom);
  EXPECT_EQ(dialog.chkLinkExpression->Top(), onlyWhenBottom + 255 + 50);

  dialog.chkLinkOption->setValue(1);
  dialog.chkLinkExpression->setValue(1);
  const float listTop = onlyWhenBottom + 255 + 50;
  EXPECT_EQ(dialog.lstLinkOptions->Top(), listTop);
  EXPECT_EQ(dialog.cmdOptionBuilder->Top(), listTop + dialog.lstLinkOptions->Height() + 50);
  EXPECT_EQ(dialog.cmdOptionBuilder->Left(), dialog.lstLinkOptions->Left());
  // Under the list come a gap of 50, the builder button's 375 and another gap of 50, hence 375 +
  // 100.
  const float exprTop = listTop + dialog.lstLinkOptions->Height() + 375 + 100;
  EXPECT_EQ(dialog.chkLinkExpression->Top(), exprTop);
  EXPECT_EQ(dialog.aeeLinkExpr->Top(), exprTop + 255 + 50);
  EXPECT_TRUE(dialog.aeeLinkExpr->Visible());
  // Two more rows with their gaps, then the same 250 as in the short layout: exprTop + 860.
  EXPECT_EQ(dialog.cmdOK->Top(), exprTop + 255 + 50 + 255 + 50 + 250);
  EXPECT_GT(dialog.Height(), shortHeight);
}

// Text ten times as wide as the fakes' usual measure.
class WideTextApp : public CanvasApp {
 public:
  // A hundred a character, so 49 characters measure 4900 here and 490 with the usual fake.
  float TextWidth(const std::string& text) override { return float(text.size() * 100); }
};

TEST_F(AddLink, ALongCaptionWidensTheFrameAndTheFormWhichNeverShrink) {
  WideTextApp wide;
  // The dialog measures its captions through the current application, so swapping it changes the
  // width that the next Update sees.
  SetApplication(&wide);
  frmAddLink dialog(&dialogs);
  dialog.Update();
  // "Only go to this control under certain conditions." is the widest: 49 characters.
  EXPECT_EQ(dialog.optLinkOnlyWhen->Width(), 4900 + 300);
  EXPECT_EQ(dialog.Frame1->Width(), 5200 + 240);
  // The widths build on each other: 5200 for the choice, 5440 for the frame around it and 5740 for
  // the form.
  EXPECT_EQ(dialog.Width(), 5440 + 120 + 180);
  SetApplication(&app);
  dialog.Update();
  EXPECT_EQ(dialog.optLinkOnlyWhen->Width(), 490 + 300);
  // The choice itself follows the narrower text down to 790, but the frame and the form keep the
  // widest size they have had.
  EXPECT_EQ(dialog.Frame1->Width(), 5440);
  EXPECT_EQ(dialog.Width(), 5740);
}

TEST_F(AddLink, TheBuildersFillTheListAgainAndKeepTheTextWhenEmpty) {
  frmAddLink dialog(&dialogs);
  auto source = Source("^Yes");
  dialog.LoadSourceDecision(source);
  // Drops the selection first, so the 0 expected below can only come from filling the list again.
  dialog.lstLinkOptions->setListIndex(-1);
  dialogs.options->addLine = "^Maybe";
  dialog.cmdOptionBuilder->setValue(true);
  // The builder gets the source object itself, not a copy; the line it adds is therefore there
  // when the list is refilled.
  EXPECT_EQ(dialogs.options->loaded, source);
  EXPECT_EQ(Entries(*dialog.lstLinkOptions), (std::vector<std::string>{"Yes", "Maybe"}));
  EXPECT_EQ(dialog.lstLinkOptions->ListIndex(), 0);

  dialog.aeeLinkExpr->setText("[[A]] = 1");
  // An empty answer leaves the text as it was; any other replaces the whole text, as the second
  // press shows.
  dialogs.expression->answer = "";
  dialog.aeeLinkExpr->Button().setValue(true);
  EXPECT_EQ(dialog.aeeLinkExpr->Text(), "[[A]] = 1");
  dialogs.expression->answer = "[[B]] > 2";
  dialog.aeeLinkExpr->Button().setValue(true);
  EXPECT_EQ(dialog.aeeLinkExpr->Text(), "[[B]] > 2");

  // Without a dialogs object there is nothing to open, so both builder buttons are disabled.
  frmAddLink alone(nullptr);
  EXPECT_FALSE(alone.cmdOptionBuilder->Enabled());
  EXPECT_FALSE(alone.aeeLinkExpr->Button().Enabled());
}

}  // namespace
}  // namespace designer::test
