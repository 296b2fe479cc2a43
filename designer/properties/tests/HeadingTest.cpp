#include <gtest/gtest.h>

#include "properties/tests/PartsFixture.h"

namespace designer::test {
namespace {

using automation::Variant;

// The styles of the editor's runs, as "text|biu".
std::vector<std::string> Runs(const forms::RichTextBox& box) {
  std::vector<std::string> out;
  for (const auto& run : box.Runs())
    out.push_back(run.text + "|" + (run.bold ? "b" : "") + (run.italic ? "i" : "") + (run.underline ? "u" : ""));
  return out;
}

TEST_F(PartsTest, AHeaderGoesThroughTheStoredFormUnchanged) {
  const struct {
    const char* stored;
    std::vector<std::string> runs;
  } cases[] = {
      {"Your <B>age</B> please", {"Your |", "age|b", " please|"}},
      {"1 \\< 2 <I><U>and</U></I>", {"1 < 2 |", "and|iu"}},
      {"tab\there\nline two", {"tab\there\r\nline two|"}},
      {"caf\xC3\xA9 <B>\xE2\x82\xAC 5</B> \xF0\x9F\x98\x80",
       {"caf\xC3\xA9 |", "\xE2\x82\xAC 5|b", " \xF0\x9F\x98\x80|"}},
  };
  for (const auto& c : cases) {
    Header(c.stored);
    EXPECT_EQ(Runs(Rtb()), c.runs) << c.stored;
    view->setHeadingChanged(true);
    view->SaveHeading();
    EXPECT_EQ(decision->Heading(), c.stored);
  }

  // Typed and styled in the editor.
  Header("");
  Rtb().UserType("Your age <3");
  Rtb().UserSelect(5, 3);
  view->setHeadingBold(true);
  EXPECT_TRUE(view->HeadingChanged());
  view->SaveHeading();
  EXPECT_EQ(decision->Heading(), "Your <B>age</B> \\<3");
  EXPECT_EQ(automation::CStr(view->GetHeadingPlainText()), "Your age <3");
}

TEST_F(PartsTest, OnlyAChangedHeaderIsWrittenWithOneStepOfKind1) {
  decision->setHeading("Your <B>age</B>");
  view->LoadHeading(decision->Heading());
  view->setHeadingChanged(false);

  // Switching tabs without typing writes and records nothing.
  view->ShowTab(2);
  view->ShowTab(1);
  EXPECT_TRUE(app.undo.empty());
  EXPECT_FALSE(app.dirty);

  // An arrow key marks the document changed; leaving the tab writes a step
  // that holds the header twice, so the undo manager drops it.
  view->ShowTab(2);
  Rtb().UserKeyDown(forms::vbKeyRight, 0);
  EXPECT_TRUE(view->HeadingChanged());
  EXPECT_TRUE(app.dirty);
  view->ShowTab(3);
  ASSERT_EQ(app.undo.size(), 1u);
  EXPECT_EQ(app.undo[0].kind, 1);
  EXPECT_EQ(app.undo[0].values, (std::vector<std::string>{"0", "1", "Your <B>age</B>", "Your <B>age</B>"}));
  EXPECT_FALSE(view->HeadingChanged());
  EXPECT_TRUE(app.dirty);  // stays marked
  CcUndo undo;
  Hand(undo, app.undo[0]);
  EXPECT_EQ(undo.UndoCount(), 0);

  // A typed word is one step from the old header to the new one; undoing it
  // puts the old header into the editor and shows tab 2.
  app.undo.clear();
  Rtb().setSelStart(0);
  Rtb().UserType("Say ");
  Rtb().UserKeyDown(forms::vbKeyRight, 0);
  view->SaveHeading();
  ASSERT_EQ(app.undo.size(), 1u);
  EXPECT_EQ(app.undo[0].values, (std::vector<std::string>{"0", "1", "Say Your <B>age</B>", "Your <B>age</B>"}));
  EXPECT_EQ(decision->Heading(), "Say Your <B>age</B>");
  ReplayProperties replay(*view);
  EditServices services;
  services.properties = &replay;
  undo.setServices(services);
  Hand(undo, app.undo[0]);
  ASSERT_EQ(undo.UndoCount(), 1);
  view->ShowTab(1);
  undo.UndoCommand();
  EXPECT_EQ(decision->Heading(), "Your <B>age</B>");
  EXPECT_EQ(Rtb().Text(), "Your age");
  EXPECT_EQ(Runs(Rtb()), (std::vector<std::string>{"Your |", "age|b"}));
  EXPECT_EQ(view->Window().TabStrip1->Tab(), 1);
  EXPECT_TRUE(Rtb().Visible());

  // Undone while typed text is pending: the replayed header stays, in the
  // decision and in the editor.
  Rtb().setSelStart(0);
  Rtb().UserType("Now ");
  Rtb().UserKeyDown(forms::vbKeyRight, 0);
  undo.RedoCommand();
  EXPECT_EQ(decision->Heading(), "Say Your <B>age</B>");
  EXPECT_EQ(Rtb().Text(), "Say Your age");
  view->ShowTab(1);
  EXPECT_EQ(decision->Heading(), "Say Your <B>age</B>");
  app.log.Clear();  // the undo manager's own tools and canvas are not here

  // Without a selected decision nothing is written.
  app.undo.clear();
  app.decisions.setSelected(nullptr);
  view->setHeadingChanged(true);
  view->SaveHeading();
  EXPECT_TRUE(app.undo.empty());
  EXPECT_TRUE(view->HeadingChanged());
}

TEST_F(PartsTest, TheSpellCheckOfASavedHeaderKeepsItsRuns) {
  Header("<B>Teh</B> cat sat");
  view->setHeadingChanged(true);
  view->setAutoSpellCheck(true);

  // Spelling not available (the check gives the text back): saved with its tags.
  view->SaveHeading();
  EXPECT_EQ(decision->Heading(), "<B>Teh</B> cat sat");
  EXPECT_EQ(std::count(app.rec.calls.begin(), app.rec.calls.end(), "SpellCheck Teh cat sat False"), 1);

  // A checker's correction goes into the bold run.
  edit.spelled = "The cat sat";
  view->setHeadingChanged(true);
  view->SaveHeading();
  EXPECT_EQ(decision->Heading(), "<B>The</B> cat sat");
  EXPECT_EQ(Runs(Rtb()), (std::vector<std::string>{"The|b", " cat sat|"}));

  // AutoSpellCheck off: no check.
  view->setAutoSpellCheck(false);
  app.rec.calls.clear();
  Header("Teh");
  view->setHeadingChanged(true);
  view->SaveHeading();
  EXPECT_EQ(decision->Heading(), "Teh");
  EXPECT_EQ(std::count_if(app.rec.calls.begin(), app.rec.calls.end(),
                          [](const std::string& c) { return c.rfind("SpellCheck", 0) == 0; }),
            0);
}

TEST_F(PartsTest, TheFormatToolsFollowTheSelectionAndTheBandTheFocus) {
  view->LoadHeading("plain <B>bold</B> <I>it</I>");
  Rtb().UserSelect(3, 5);  // "in bo": partly bold
  EXPECT_TRUE(app.format[0]);
  EXPECT_FALSE(app.format[1]);
  Rtb().UserSelect(0, 5);  // plain
  EXPECT_FALSE(app.format[0]);
  Rtb().UserSelect(6, 4);  // all bold
  EXPECT_TRUE(app.format[0]);
  Rtb().UserSelect(9, 4);  // "d it": partly bold, partly italic
  EXPECT_TRUE(app.format[0]);
  EXPECT_TRUE(app.format[1]);
  EXPECT_FALSE(app.format[2]);

  // A tool styles the selection and marks the header changed.
  view->setHeadingChanged(false);
  app.dirty = false;
  Rtb().UserSelect(0, 5);
  view->setHeadingUnderline(true);
  EXPECT_TRUE(Rtb().SelUnderline());
  EXPECT_TRUE(view->HeadingChanged());
  EXPECT_TRUE(app.dirty);

  // The band shows with the focus and stays while the editor is shown.
  view->ShowTab(2);
  app.rec.calls.clear();
  view->Window().TabStrip1->SetFocus();
  Rtb().SetFocus();
  EXPECT_EQ(app.rec.calls, (std::vector<std::string>{"ShowToolBar barFormat"}));
  // The focus leaving a hidden editor hides it.
  view->ShowTab(1);
  app.rec.calls.clear();
  Rtb().LostFocus();
  EXPECT_EQ(app.rec.calls, (std::vector<std::string>{"HideToolBar barFormat"}));
}

}  // namespace
}  // namespace designer::test
