/*
 * Exercises the members that forms controls share, and then control arrays, by driving real
 * objects with no display and checking their state, the events they raise and the numbers of the
 * errors they raise. Handlers run synchronously inside the call that causes them, so the tests
 * record into local variables and compare straight after the call. The error checks go through
 * ErrorOf, which turns a thrown automation error into its number, and several then read the
 * control again to show that a refused call changed nothing.
 */
#include <gtest/gtest.h>

#include "ErrorOf.h"
#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/CommandButton.h"
#include "forms/ControlArray.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/PictureBox.h"
#include "forms/TextBox.h"
#include "forms/UserControl.h"

using namespace forms;

namespace {

// A control whose resize handler keeps its height at half its width.
class HalfHigh : public UserControl {
 public:
  HalfHigh() : UserControl("HalfHigh") {}
  std::vector<std::pair<float, float>> seen;

 protected:
  // Each run is recorded before the height is corrected, so nested runs appear in call order. The
  // inequality is what ends the recursion: setHeight re-enters this handler, and an unconditional
  // assignment would rely on the setter to stop it.
  void UserControl_Resize() override {
    seen.emplace_back(Width(), Height());
    if (Height() != Width() / 2) setHeight(Width() / 2);
  }
};

}  // namespace

TEST(Control, ResizeHandlerRunsInsideTheAssignmentAndMayAssignAgain) {
  HalfHigh c;
  c.setWidth(1000);
  // First run sees the new width and the old height; its own Height
  // assignment runs the handler once more, which finds nothing to do.
  ASSERT_EQ(c.seen.size(), 2u);
  EXPECT_EQ(c.seen[0], std::make_pair(1000.0f, 0.0f));
  EXPECT_EQ(c.seen[1], std::make_pair(1000.0f, 500.0f));
  EXPECT_EQ(c.Height(), 500);

  c.seen.clear();
  c.setWidth(1000);  // the same size: no resize
  EXPECT_TRUE(c.seen.empty());
  // Both sizes are in place before the handler runs. Had the width been applied alone, the handler
  // would have seen 600 by 500 and assigned a height of its own.
  c.Move(10, 20, 600, 300);  // one move, one resize, already consistent
  ASSERT_EQ(c.seen.size(), 1u);
  EXPECT_EQ(c.Left(), 10);
  EXPECT_EQ(c.Top(), 20);
}

TEST(Control, ResizeEventOfAPictureBoxSeesTheNewSize) {
  PictureBox p;
  // A control cannot have a negative height, so -1 still standing at the end means the handler
  // never ran.
  float seenHeight = -1;
  p.Resize.connect([&] { seenHeight = p.Height(); });
  p.setHeight(450);
  EXPECT_EQ(seenHeight, 450);
}

TEST(Control, NegativeSizeRaises380AndKeepsTheOldSize) {
  Label l;
  l.Move(0, 0, 100, 100);
  EXPECT_EQ(ErrorOf([&] { l.setWidth(-1); }), 380);
  EXPECT_EQ(ErrorOf([&] { l.setHeight(-15); }), 380);
  EXPECT_EQ(l.Width(), 100);
  EXPECT_EQ(l.Height(), 100);
}

TEST(Control, ExtenderMembersByNameWithoutRegardToCase) {
  auto l = std::make_shared<Label>();
  l->Let("wIDTH", 1200.0);
  l->Let("tooltiptext", "tip");
  l->Let("Tag", "7");
  EXPECT_EQ(automation::CSng(l->Get("Width")), 1200);
  EXPECT_EQ(l->ToolTipText(), "tip");
  EXPECT_EQ(automation::CStr(l->Get("TAG")), "7");
  // Move with only some arguments keeps the others.
  l->Call("Move", 30.0, automation::Variant::Missing(), 600.0);
  EXPECT_EQ(l->Left(), 30);
  EXPECT_EQ(l->Top(), 0);
  EXPECT_EQ(l->Width(), 600);
  EXPECT_EQ(ErrorOf([&] { l->Get("NoSuchMember"); }), 438);
}

TEST(Control, FocusMovesWithEventsAndRefusesHiddenOrDisabledControls) {
  Form f;
  auto a = f.Add<TextBox>("a");
  auto b = f.Add<TextBox>("b");
  std::vector<std::string> log;
  a->GotFocus.connect([&] { log.push_back("a got"); });
  a->LostFocus.connect([&] { log.push_back("a lost"); });
  b->GotFocus.connect([&] { log.push_back("b got"); });
  a->SetFocus();
  b->SetFocus();
  // The old control hears its loss before the new one hears its gain.
  EXPECT_EQ(log, (std::vector<std::string>{"a got", "a lost", "b got"}));
  EXPECT_EQ(f.ActiveControl(), b.get());

  a->setVisible(false);
  EXPECT_EQ(ErrorOf([&] { a->SetFocus(); }), 5);
  // The control is shown again before it is disabled, so the second error 5 can come only from the
  // disabled state.
  a->setVisible(true);
  a->setEnabled(false);
  EXPECT_EQ(ErrorOf([&] { a->SetFocus(); }), 5);
  EXPECT_TRUE(b->HasFocus());
}

TEST(Control, ZOrderMovesAmongSiblings) {
  Form f;
  auto a = f.Add<Label>("a");
  auto b = f.Add<Label>("b");
  a->ZOrder(0);
  // Controls() runs from back to front: ZOrder 0 puts the label last in the list, ZOrder 1 puts it
  // first.
  EXPECT_EQ(f.Controls().back().get(), a.get());
  a->ZOrder(1);
  EXPECT_EQ(f.Controls().front().get(), a.get());
}

TEST(Control, SystemColoursResolveThroughTheFixedPalette) {
  // Red sits in the low byte: 0xD4 is 212, 0xD0 is 208 and 0xC8 is 200. A value without the high
  // bit, such as 0x123456 below, is already a colour and comes back unchanged.
  EXPECT_EQ(TranslateColor(vbButtonFace), 0xC8D0D4u);  // 212, 208, 200
  EXPECT_EQ(TranslateColor(vbButtonText), 0u);
  EXPECT_EQ(TranslateColor(vbWindowBackground), 0xFFFFFFu);
  EXPECT_EQ(TranslateColor(0x123456), 0x123456u);
  EXPECT_EQ(ErrorOf([] { TranslateColor(0x80000040); }), 5);
  Label l;
  // The setter checks the system colour at once instead of leaving the error to a later paint, and
  // the old colour stays.
  EXPECT_EQ(ErrorOf([&] { l.setBackColor(0x80000099); }), 5);
  EXPECT_EQ(l.BackColor(), vbButtonFace);
}

TEST(ControlArray, LoadCopiesElementZeroAndStartsHidden) {
  Form f;
  ControlArray<TextBox> boxes(f, "txtField");
  auto& first = boxes(0);
  first.Move(100, 200, 2600, 285);
  first.setText("first");
  first.setToolTipText("tip");
  first.setFontBold(true);
  first.setMaxLength(9);
  int loaded = 0;
  // Adds up indices rather than counting calls, so a sum of 1 also shows that the new element has
  // its index before OnLoad runs.
  boxes.OnLoad = [&](TextBox& t) { loaded += t.Index(); };

  auto& second = boxes.Load(1);
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(second.Index(), 1);
  EXPECT_EQ(second.Name(), "txtField");
  EXPECT_EQ(second.Width(), 2600);
  EXPECT_EQ(second.Top(), 200);
  EXPECT_EQ(second.Text(), "first");
  EXPECT_EQ(second.ToolTipText(), "tip");
  EXPECT_TRUE(second.FontBold());
  EXPECT_EQ(second.MaxLength(), 9);
  EXPECT_FALSE(second.Visible());
  EXPECT_EQ(second.Container(), &f);
  EXPECT_NE(second.hWnd(), first.hWnd());
  // The copy has its own font.
  second.setFontBold(false);
  EXPECT_TRUE(first.FontBold());
}

TEST(ControlArray, MissingElementsAndElementZeroRaise) {
  Form f;
  ControlArray<Label> labels(f, "lbl");
  // Indices may have gaps: with 0 and 2 loaded, element 1 is missing although UBound is 2.
  labels.Load(2);
  EXPECT_EQ(ErrorOf([&] { labels(1); }), 340);
  EXPECT_EQ(ErrorOf([&] { labels.Unload(1); }), 340);
  EXPECT_EQ(ErrorOf([&] { labels.Load(2); }), 360);
  EXPECT_EQ(ErrorOf([&] { labels.Unload(0); }), 362);
  EXPECT_EQ(labels.UBound(), 2);
  labels.Unload(2);
  EXPECT_EQ(labels.Count(), 1);
  // Unloading takes the control off the form too, which leaves just element zero.
  EXPECT_EQ(f.Controls().size(), 1u);
}
