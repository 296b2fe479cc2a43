// The advanced editor and its completion on the forms model.
#include <gtest/gtest.h>

#include "decisiondialogs/frmAdvancedEdit.h"
#include "decisiondialogs/frmExpressionBuilder.h"
#include "decisiondialogs/tests/DialogFakes.h"
#include "forms/Forms.h"
#include "resources/StringTable.h"

namespace designer::test {
namespace {

// Drives a frmAdvancedEdit by simulated keys, clicks and timer ticks and checks its text, entry
// box, hints and Cancelled flag. The constructor fills the inherited editorApp with the decisions
// and the selector name that the completion offers. Open builds a loaded editor with its mode and
// text. Run shows it modally and hands control to the test's lambda through the modal hook, so
// expectations inside the lambda run before Show returns. TypeLine, called within such a lambda,
// types a last character and fires the timer that brings up the completion.
class AdvancedEditTest : public EditorTest {
 protected:
  AdvancedEditTest() {
    editorApp.Add(1, "Start", 0, {"^Go on"});
    editorApp.Add(2, "Colour", 2, {"^Red", "^Blue"});
    editorApp.Add(3, "Age", 7);
    editorApp.Add(4, "Empty", 2);
    editorApp.selectorNames = {"Parts"};
  }
  // The hook holds references to the fixture and to Run's arguments, so it must not outlive the
  // test. Run clears it on a normal return; this also covers a Run left early.
  ~AdvancedEditTest() override { forms::SetModalHook({}); }

  std::shared_ptr<frmAdvancedEdit> Open(bool oneLine, const std::string& text) {
    auto d = std::make_shared<frmAdvancedEdit>();
    d->Load();
    d->setOneLineMode(oneLine);
    d->mtxtEdit().setText(text);
    return d;
  }
  // Shows the dialog modally; act runs while it is shown, other on any
  // other form shown modally meanwhile.
  void Run(frmAdvancedEdit& d, const std::function<void(frmAdvancedEdit&)>& act) {
    // The hook is called again for a form opened from within act, so the address tells the editor
    // from a nested dialog.
    forms::SetModalHook([&](forms::Form& f) {
      if (&f == &d) act(d);
      else if (other) other(f);
    });
    d.Show(forms::vbModal);
    forms::SetModalHook({});
  }
  // The line, its last character typed at its end, then the timer's tick.
  static void TypeLine(frmAdvancedEdit& d, const std::string& line) {
    // The line needs at least one character, because its last one is split off here. For "!IF "
    // the text is set to "!IF", the caret to 3, and the blank is typed as a user would. The tick
    // is fired by hand, so no test waits on real time.
    d.mtxtEdit().setText(line.substr(0, line.size() - 1));
    d.mtxtEdit().setSelStart(int32_t(line.size()) - 1);
    d.mtxtEdit().UserType(line.substr(line.size() - 1));
    d.Timer1->Fire();
  }
  // Left empty, other modal forms get no action. It keeps its value between calls of Run, so a
  // lambda that refers to locals must be set anew once those have ended.
  std::function<void(forms::Form&)> other;
};

TEST_F(AdvancedEditTest, OneLineModeOpensAtTheMinimumWidthAndFullTextKeepsItsSize) {
  auto one = Open(true, "^Yes");
  EXPECT_EQ(one->Width(), 4845);
  EXPECT_EQ(one->Height(), 1260);
  EXPECT_EQ(one->Caption(), "Edit Option/Action Data");
  EXPECT_TRUE(one->cmdOK->Default());
  EXPECT_EQ(one->txtEditLine->Height(), 285);
  EXPECT_FALSE(one->txtEdit->Visible());
  // The buttons are placed from the right edge: Cancel at 4845 - 1215 - 150 = 3480, and OK at 3480
  // - 1215 - 100 = 2165.
  EXPECT_EQ(one->cmdCancel->Left(), 4845 - 1215 - 150);
  EXPECT_EQ(one->cmdOK->Left(), one->cmdCancel->Left() - 1215 - 100);
  EXPECT_EQ(one->cmdOK->Top(), 1260 - 375 - 450);

  // A form that was never loaded supplies the designed size, so the full-text checks hold no fixed
  // width or height of their own.
  frmAdvancedEdit designed;
  const float width = designed.Width(), height = designed.Height();
  auto full = Open(false, "^Yes\r\n");
  EXPECT_EQ(full->Width(), width);
  EXPECT_EQ(full->Height(), height);
  EXPECT_EQ(full->Caption(), "Advanced Edit Mode");
  EXPECT_FALSE(full->cmdOK->Default());
  EXPECT_EQ(full->txtEdit->Height(), height - 375 - 600);
  EXPECT_EQ(full->txtEdit->Width(), width - 180);
  // Shrinking below 285 of editor snaps back to the editor's height.
  const float editor = full->txtEdit->Height();
  // Outside the editor the form keeps 375 + 600 of height, so 300 leaves no room for 285 of text
  // and forces the snap.
  full->UserResize(full->ScaleWidth(), 300);
  EXPECT_EQ(full->Height(), editor + 375 + 600);
  EXPECT_EQ(full->txtEdit->Height(), editor);
}

TEST_F(AdvancedEditTest, LinesAndPositions) {
  auto d = Open(false, "^Yes\r\n\r\n!\r\n\t!GO Start");
  struct Case {
    int32_t line;
    std::string text;
  };
  // Lines count from 1 and come back without their line break. A number past the end, zero or a
  // negative one yields an empty text instead of an error.
  for (const Case& c : {Case{1, "^Yes"}, {2, ""}, {3, "!"}, {4, "\t!GO Start"}, {5, ""}, {0, ""}, {-3, ""}})
    EXPECT_EQ(d->LineText(c.line), c.text) << c.line;
  EXPECT_EQ(d->CurrentLine(), 1);
  EXPECT_EQ(d->GetCharIndex(3), 8);
  d->mtxtEdit().setSelStart(12);
  EXPECT_EQ(d->CurrentLine(), 4);
  // Insert writes over as many characters as it has; EditMid keeps the selection.
  d->mtxtEdit().setSelStart(1);
  d->mtxtEdit().setSelLength(2);
  // The position is a 0-based offset: "No" replaces the "Ye" of "^Yes" and leaves "^Nos". The
  // selection set before must come through unchanged, which the next checks confirm.
  d->Insert("No", 1);
  EXPECT_EQ(d->LineText(1), "^Nos");
  EXPECT_EQ(d->mtxtEdit().SelStart(), 1);
  EXPECT_EQ(d->mtxtEdit().SelLength(), 2);
  EXPECT_EQ(d->EditMid(0, 4), "^Nos");
  d->SetTabStop(4);
  d->SetTabStop(0);  // refused, not remembered
  EXPECT_EQ(d->TabStopWidth(), 4);
  EXPECT_EQ(d->mtxtEdit().TabStops(), 4);
}

TEST_F(AdvancedEditTest, CancelEscapeAndTheCloseBoxLeaveCancelledTrueAlsoAfterAnEarlierOK) {
  const std::string text = "^Yes\r\n\t!GO Start\r\n";
  auto d = Open(false, text);
  Run(*d, [](frmAdvancedEdit& e) { e.cmdOK->UserClick(); });
  EXPECT_FALSE(d->Cancelled);
  EXPECT_EQ(d->mtxtEdit().Text(), text);  // OK without edits: unchanged

  struct Way {
    const char* name;
    std::function<void(frmAdvancedEdit&)> leave;
  };
  const Way ways[] = {
      {"Cancel", [](frmAdvancedEdit& e) { e.cmdCancel->UserClick(); }},
      {"Esc", [](frmAdvancedEdit& e) { e.mtxtEdit().UserKeyDown(forms::vbKeyEscape, 0); }},
      {"close box", [](frmAdvancedEdit& e) { e.UserClose(); }},
  };
  for (const Way& w : ways) {
    auto e = Open(false, text);
    // This OK leaves Cancelled false, so a true value afterwards can come from nothing but the way
    // out under test.
    Run(*e, [](frmAdvancedEdit& x) { x.cmdOK->UserClick(); });  // an earlier OK
    ASSERT_FALSE(e->Cancelled);
    // The text is edited before leaving, so that there is a change for the caller to discard.
    Run(*e, [&](frmAdvancedEdit& x) {
      x.mtxtEdit().setSelStart(0);
      x.mtxtEdit().UserType("edited ");
      w.leave(x);
    });
    EXPECT_TRUE(e->Cancelled) << w.name;
    // The caller takes the text only when not cancelled: it keeps its own.
    const std::string kept = e->Cancelled ? text : e->mtxtEdit().Text();
    EXPECT_EQ(kept, text) << w.name;
  }

  auto ok = Open(false, text);
  // Ctrl+Enter acts as OK in full-text mode, where the OK button is not the default.
  Run(*ok, [](frmAdvancedEdit& e) { e.mtxtEdit().UserKeyDown(forms::vbKeyReturn, forms::vbCtrlMask); });
  EXPECT_FALSE(ok->Cancelled);
  EXPECT_FALSE(ok->Visible());
}

TEST_F(AdvancedEditTest, TheExpressionBuilderInsertsItsTextAtTheCaretAndNothingWhenCancelled) {
  auto d = Open(false, "!IF ");
  struct Case {
    bool accept;
    std::string text;
  };
  // Both cases use the same editor, with the cancelled one first: the second starts from "!IF "
  // because the first must have left it untouched.
  for (const Case& c : {Case{false, "!IF "}, {true, "!IF [[Age]] > 3"}}) {
    Run(*d, [&](frmAdvancedEdit& e) {
      e.mtxtEdit().setSelStart(4);
      // The builder is shown modally while the editor is still modal, so Run's hook passes it on
      // to this lambda. It has to be set before the button is clicked.
      other = [&](forms::Form& f) {
        auto* b = dynamic_cast<frmExpressionBuilder*>(&f);
        ASSERT_NE(b, nullptr);
        b->txtExpr->setText("[[Age]] > 3");
        (c.accept ? b->cmdOK : b->cmdCancel)->UserClick();
      };
      e.cmdExprBuilder->UserClick();
      e.cmdOK->UserClick();
    });
    EXPECT_EQ(d->mtxtEdit().Text(), c.text) << c.accept;
  }
}

TEST_F(AdvancedEditTest, AValueIsQuotedAndSpaceWritesItAndOffersTheNext) {
  auto d = Open(false, "");
  Run(*d, [&](frmAdvancedEdit& e) {
    // The "=" makes the dialog add the opening quote itself; the options follow without their "^".
    TypeLine(e, "!SET [[Colour]]=");
    EXPECT_EQ(e.mtxtEdit().Text(), "!SET [[Colour]]=\"");
    EXPECT_TRUE(e.aeeEdit->Visible());
    EXPECT_TRUE(e.aeeEdit->HasFocus());
    EXPECT_TRUE(e.aeeEdit->ListOpen());
    EXPECT_EQ(e.aeeEdit->Items(), (std::vector<std::string>{"Red", "Blue"}));
    e.aeeEdit->UserPick(0);
    // A result of 0 means the key was consumed: the box does not take the blank. Instead the
    // picked text, the closing quote and a blank go into the editor.
    EXPECT_EQ(e.aeeEdit->Entry().UserKeyDown(forms::vbKeySpace, 0), 0);
    EXPECT_EQ(e.mtxtEdit().Text(), "!SET [[Colour]]=\"Red\" ");
    EXPECT_EQ(e.mtxtEdit().SelStart(), int32_t(e.mtxtEdit().Text().size()));
    EXPECT_FALSE(e.aeeEdit->Visible());
    EXPECT_TRUE(e.mtxtEdit().HasFocus());
    EXPECT_EQ(e.aeeEdit->Text(), "");

    // A list without options: the opening quote, and the closing one at once.
    TypeLine(e, "!SET [[Empty]]=");
    EXPECT_EQ(e.mtxtEdit().Text(), "!SET [[Empty]]=\"\"");
    EXPECT_FALSE(e.aeeEdit->Visible());

    // A numeric decision: nothing after SET, an empty box refusing letters after IF.
    TypeLine(e, "!SET [[Age]]=");
    EXPECT_EQ(e.mtxtEdit().Text(), "!SET [[Age]]=");
    EXPECT_FALSE(e.aeeEdit->Visible());
    TypeLine(e, "!IF [[Age]]=");
    EXPECT_TRUE(e.aeeEdit->Visible());
    EXPECT_EQ(e.aeeEdit->ListCount(), 0);
    // A letter is swallowed with 0, while a digit passes with its code unchanged to zero. The
    // number is then written without quotes.
    EXPECT_EQ(e.aeeEdit->Entry().UserKeyDown(int16_t('A'), 0), 0);
    EXPECT_NE(e.aeeEdit->Entry().UserKeyDown(int16_t('1'), 0), 0);
    e.aeeEdit->Entry().UserType("12");
    e.aeeEdit->Entry().UserKeyDown(forms::vbKeyReturn, 0);
    EXPECT_EQ(e.mtxtEdit().Text(), "!IF [[Age]]=12");
    EXPECT_FALSE(e.aeeEdit->Visible());
    e.cmdCancel->UserClick();
  });
}

TEST_F(AdvancedEditTest, ShiftOneOpensTheKeywordsAndTheEntryBoxWritesWhatIsPicked) {
  auto d = Open(true, "");
  Run(*d, [&](frmAdvancedEdit& e) {
    // The key is consumed and yet the text holds a single "!", so the dialog writes the character
    // itself as it opens the list.
    EXPECT_EQ(e.mtxtEdit().UserKeyDown(int16_t('1'), forms::vbShiftMask), 0);
    EXPECT_EQ(e.mtxtEdit().Text(), "!");
    EXPECT_TRUE(e.aeeEdit->Visible());
    // Thirteen is the number of action keywords without JUMP and JUMPN.
    EXPECT_EQ(e.aeeEdit->ListCount(), 13);
    EXPECT_FALSE(e.cmdOK->Default());  // Enter stays with the entry box
    // "=" or ":" typed in the box follows its text into the editor.
    e.aeeEdit->Entry().UserType("KILL:");
    EXPECT_EQ(e.mtxtEdit().Text(), "!KILL:");
    EXPECT_FALSE(e.aeeEdit->Visible());
    EXPECT_TRUE(e.cmdOK->Default());
    // Backspace on an empty box closes it; other keys of the box write nothing.
    e.mtxtEdit().setText("");
    // Opening the list directly types no "!", so the editor must still be empty after the box
    // closes.
    e.PopupActions();
    e.aeeEdit->Entry().UserKeyDown(forms::vbKeyBack, 0);
    EXPECT_FALSE(e.aeeEdit->Visible());
    EXPECT_EQ(e.mtxtEdit().Text(), "");
    // "[[" offers the names with FinishLink.
    e.mtxtEdit().UserType("x [[");
    EXPECT_EQ(e.mtxtEdit().Text(), "x [[");
    EXPECT_EQ(e.aeeEdit->Items(), (std::vector<std::string>{"Start", "Colour", "Age", "Empty", "FinishLink"}));
    e.cmdCancel->UserClick();
  });
}

TEST_F(AdvancedEditTest, AHintShowsUnderTheCaretAndEndsBeforeTheRightEdge) {
  auto d = Open(false, "");
  Run(*d, [&](frmAdvancedEdit& e) {
    TypeLine(e, "!IF ");
    EXPECT_TRUE(e.txtToolTip->Visible());
    EXPECT_EQ(e.txtToolTip->Text(), "!IF Expression");
    int32_t x = 0, y = 0;
    e.mtxtEdit().CaretPosition(x, y);
    // The caret position is in pixels and the form measures in twips, 15 to a pixel at 96 dpi;
    // hence the factor on both axes.
    EXPECT_EQ(e.txtToolTip->Top(), y * 15 + 295 + e.mtxtEdit().Top());
    EXPECT_EQ(e.txtToolTip->Left(), x * 15);
    e.mtxtEdit().UserKeyDown(forms::vbKeyRight, 0);  // any key hides it
    EXPECT_FALSE(e.txtToolTip->Visible());

    // Sixty extra characters push the caret far to the right, so the hint is moved left to end 120
    // before the form's edge rather than starting at the caret.
    TypeLine(e, "!SORT " + std::string(60, 'x') + ":");
    ASSERT_TRUE(e.txtToolTip->Visible());
    EXPECT_EQ(e.txtToolTip->Text(), resources::LoadResString(8161));
    EXPECT_EQ(e.txtToolTip->Left() + e.txtToolTip->Width(), e.Width() - 120);
    e.cmdCancel->UserClick();
  });
}

TEST_F(AdvancedEditTest, ADListOffersTheFirstFieldOfItsSelectorsRowsAndCreatesNoStream) {
  // The decision's lines name selector streams, not values: the header row of "Fruits" is skipped
  // and the first field of each row is offered.
  editorApp.Add(5, "Fruit", 4, {"^Fruits", "^Nowhere"});
  editorApp.Store("Fruits", "Name,Price\r\nApple,3\r\nPear,4\r\n");
  auto d = Open(false, "");
  Run(*d, [&](frmAdvancedEdit& e) {
    TypeLine(e, "!SET [[Fruit]]=");
    EXPECT_EQ(e.aeeEdit->Items(), (std::vector<std::string>{"Apple", "Pear"}));
    e.cmdCancel->UserClick();
  });
  // "Nowhere" is named by the decision but was never stored, so looking up its rows must not bring
  // it into being.
  EXPECT_FALSE(editorApp.StreamExists("Nowhere"));
  EXPECT_TRUE(editorApp.StreamExists("Fruits"));
}

}  // namespace
}  // namespace designer::test
