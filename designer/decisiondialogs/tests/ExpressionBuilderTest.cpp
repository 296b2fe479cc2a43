// The expression builder on the forms model.
#include <gtest/gtest.h>

#include "decisiondialogs/frmExpressionBuilder.h"
#include "decisiondialogs/tests/DialogFakes.h"
#include "forms/FlexGrid.h"
#include "forms/Forms.h"

namespace designer::test {
namespace {

// An open selector editor: a grid of its own.
class OpenSelector : public ISelectorView {
 public:
  // The first row sets the column count, so rows must not be empty and no later row may be longer
  // than the first. The grid gets its size before the texts, because the cells have to exist to be
  // filled.
  OpenSelector(std::string name, std::vector<std::vector<std::string>> rows) : name_(std::move(name)) {
    grid_.setCols(int32_t(rows.front().size()));
    grid_.setRows(int32_t(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t c = 0; c < rows[r].size(); ++c) grid_.setTextMatrix(int32_t(r), int32_t(c), rows[r][c]);
  }
  std::string Name() const override { return name_; }
  forms::FlexGrid& Grid() override { return grid_; }

 private:
  std::string name_;
  forms::FlexGrid grid_;
};

// Picks the entry of that text, as a person does.
void Pick(forms::ComboBox& box, const std::string& text) {
  // Goes through UserSelect so that the box's handlers run as for a real choice. A missing entry
  // is reported without ending the test, and the box keeps its earlier choice.
  for (int32_t i = 0; i < box.ListCount(); ++i)
    if (box.List(i) == text) return box.UserSelect(i);
  ADD_FAILURE() << text << " is not listed";
}

class ExpressionBuilderTest : public EditorTest {
 protected:
  // The entries cover the kinds of control the option panel tells apart; "Answer" mixes an action
  // line into its options to show that it is left out. "Cars" is listed and stored, while "Boats"
  // is listed without a stream.
  ExpressionBuilderTest() {
    editorApp.Add(1, "Age", 7);
    editorApp.Add(2, "Answer", 0, {"^Yes", "!GO Age", "^10"});
    editorApp.Add(3, "Agree", 1);
    editorApp.Add(4, "Push", 12);
    editorApp.selectorNames = {"Cars", "Boats"};
    editorApp.Store("Cars", "Name,Price,Colour\r\nMini,3,Red\r\nVan,5,Blue\r\nBus,9,Green\r\n");
    // Message boxes are recorded and answered at once with answer, so no test waits for a person.
    // A test changes answer to take the Cancel path.
    forms::SetMessageBoxHook([this](const forms::MessageBoxRequest& r) {
      boxes.push_back(r);
      return answer;
    });
  }
  std::shared_ptr<frmExpressionBuilder> Open() {
    auto b = std::make_shared<frmExpressionBuilder>();
    b->Load();
    return b;
  }
  // Shows the builder modally; act runs while it is shown.
  static void Run(frmExpressionBuilder& b, const std::function<void(frmExpressionBuilder&)>& act) {
    // The hook holds references to act and b, which are valid during this call, so it is removed
    // again as soon as ShowModal returns.
    forms::SetModalHook([&](forms::Form&) { act(b); });
    b.ShowModal(nullptr);
    forms::SetModalHook({});
  }
  std::vector<forms::MessageBoxRequest> boxes;
  int16_t answer = forms::vbOK;
};

TEST_F(ExpressionBuilderTest, ButtonsInsertTheirTextAtTheCaret) {
  // caret is the expected position after the insertion. In "ABS(  ) " position 5 lies between the
  // two blanks, where the argument belongs; texts without an argument leave the caret at their
  // end.
  struct Case {
    forms::CommandButton* (*button)(frmExpressionBuilder&);
    bool inverse;
    std::string text;
    int32_t caret;
  };
  const Case cases[] = {
      {[](frmExpressionBuilder& b) { return b.cmdAbs.get(); }, false, "ABS(  ) ", 5},
      {[](frmExpressionBuilder& b) { return b.cmdCeiling.get(); }, false, "CEIL(  ) ", 6},
      {[](frmExpressionBuilder& b) { return b.cmdLog.get(); }, false, "LOG10(  ) ", 7},
      {[](frmExpressionBuilder& b) { return b.cmdLn.get(); }, false, "LOG(  ) ", 5},
      {[](frmExpressionBuilder& b) { return b.cmdLn.get(); }, true, "EXP(  ) ", 5},
      {[](frmExpressionBuilder& b) { return b.cmdSin.get(); }, true, "ASIN(  ) ", 6},
      {[](frmExpressionBuilder& b) { return b.cmdCos.get(); }, true, "ACOS(  ) ", 6},
      {[](frmExpressionBuilder& b) { return b.cmdTan.get(); }, true, "ATN(  ) ", 5},
      {[](frmExpressionBuilder& b) { return b.cmdTan.get(); }, false, "TAN(  ) ", 5},
      {[](frmExpressionBuilder& b) { return b.cmdSqrt.get(); }, false, "SQR(  ) ", 5},
      {[](frmExpressionBuilder& b) { return b.cmdSqrt.get(); }, true, "^2 ", 3},
      {[](frmExpressionBuilder& b) { return b.cmdAnd.get(); }, false, "& ", 2},
      {[](frmExpressionBuilder& b) { return b.cmdOr.get(); }, false, "| ", 2},
      {[](frmExpressionBuilder& b) { return b.cmdPI.get(); }, false, "3.141592653589793 ", 18},
      {[](frmExpressionBuilder& b) { return b.cmdEqual.get(); }, false, "= ", 2},
      {[](frmExpressionBuilder& b) { return b.cmdOpenParen.get(); }, false, "(", 1},
      {[](frmExpressionBuilder& b) { return b.cmdPower.get(); }, false, "", 0},
  };
  // A new builder is opened for each case because inserted text and the Inverse tick would
  // otherwise carry over.
  for (const Case& c : cases) {
    auto b = Open();
    if (c.inverse) b->chkInverse->UserClick();
    c.button(*b)->UserClick();
    EXPECT_EQ(b->txtExpr->Text(), c.text) << c.text;
    EXPECT_EQ(b->txtExpr->SelStart(), c.caret) << c.text;
  }
  // Typed text lands inside the parentheses; a selection is replaced.
  auto b = Open();
  b->cmdAbs->UserClick();
  b->txtExpr->UserType("x");
  EXPECT_EQ(b->txtExpr->Text(), "ABS( x ) ");
  // Selects "ABS" out of "ABS( x ) ". The inserted text replaces just those three characters, so
  // the old parentheses and their argument remain behind it.
  b->txtExpr->setSelStart(0);
  b->txtExpr->setSelLength(3);
  b->cmdInt->UserClick();
  EXPECT_EQ(b->txtExpr->Text(), "INT(  ) ( x ) ");
}

TEST_F(ExpressionBuilderTest, InverseLeavesOnlyTheFiveInvertibleFunctionsEnabled) {
  auto b = Open();
  b->chkInverse->UserClick();
  std::vector<std::string> enabled;
  for (auto& c : b->Controls())
    if (c->Enabled()) enabled.push_back(c->Name());
  // Sorted because the order of the controls on the form is not what is being tested.
  std::sort(enabled.begin(), enabled.end());
  EXPECT_EQ(enabled, (std::vector<std::string>{"chkInverse", "cmdCancel", "cmdCos", "cmdLn", "cmdOK", "cmdSin",
                                               "cmdSqrt", "cmdTan", "txtExpr"}));
  b->cmdSqrt->UserClick();
  EXPECT_EQ(b->txtExpr->Text(), "^2 ");
  EXPECT_NE(b->chkInverse->Value(), 0);  // stays ticked
  b->chkInverse->UserClick();
  for (auto& c : b->Controls()) EXPECT_TRUE(c->Enabled()) << c->Name();
}

TEST_F(ExpressionBuilderTest, ReferencePanelsInsertControlOptionAndCellReferences) {
  auto b = Open();
  EXPECT_EQ(b->Caption(), "Expression Builder");
  b->cmdAddDecision->UserClick();
  EXPECT_TRUE(b->sspDecisionRef->Visible());
  EXPECT_EQ(b->sspDecisionRef->Left(), b->cmdAddDecision->Left());
  // No room below the button above OK and Cancel: the panel opens above it.
  EXPECT_EQ(b->sspDecisionRef->Top() + b->sspDecisionRef->Height(), b->cmdAddDecision->Top());
  EXPECT_EQ(b->sspDecisionRef->Width(), b->cmdAddDecision->Width());
  EXPECT_EQ(b->cboDecision->Text(), "Age");
  // Accept inserts the reference with a trailing blank and closes the panel.
  b->cmdDecisionAccept->UserClick();
  EXPECT_EQ(b->txtExpr->Text(), "[[Age]] ");
  EXPECT_FALSE(b->sspDecisionRef->Visible());
  // Accept put the name into the option panel: a NumBox lists nothing.
  EXPECT_EQ(b->cboOptionRefDecision->Text(), "Age");
  EXPECT_EQ(b->cboOptionRef->ListCount(), 0);
  EXPECT_FALSE(b->cmdOptionAccept->Enabled());

  struct Case {
    const char* decision;
    std::vector<std::string> options;
  };
  // "Answer" lists its option lines without the caret and skips "!GO Age". The other two have no
  // option lines, so their two states are listed according to the control's type.
  for (const Case& c :
       {Case{"Answer", {"Yes", "10"}}, {"Agree", {"Checked", "Not Checked"}}, {"Push", {"Pushed", "Not Pushed"}}}) {
    Pick(*b->cboOptionRefDecision, c.decision);
    std::vector<std::string> listed;
    for (int32_t i = 0; i < b->cboOptionRef->ListCount(); ++i) listed.push_back(b->cboOptionRef->List(i));
    EXPECT_EQ(listed, c.options) << c.decision;
    EXPECT_TRUE(b->cmdOptionAccept->Enabled());
  }
  b->txtExpr->setText("");
  Pick(*b->cboOptionRefDecision, "Answer");
  b->cmdAddOption->UserClick();
  b->cmdOptionAccept->UserClick();
  b->cboOptionRef->UserSelect(1);
  b->cmdOptionAccept->UserClick();
  // A text option is inserted in quotes and a numeric one bare. No blank follows either, so the
  // two run together.
  EXPECT_EQ(b->txtExpr->Text(), "\"Yes\"10");

  // Every selector entry, the first one too, inserts the full reference.
  b->txtExpr->setText("");
  EXPECT_TRUE(b->cmdAddCL->Enabled());
  EXPECT_EQ(b->cboCL->Text(), "Cars");
  std::vector<std::string> cols, rows;
  for (int32_t i = 0; i < b->cboCLCol->ListCount(); ++i) cols.push_back(b->cboCLCol->List(i));
  for (int32_t i = 0; i < b->cboCLRow->ListCount(); ++i) rows.push_back(b->cboCLRow->List(i));
  // Columns come from the first stored line and rows from the first field of the lines after it.
  // The column list closes with a blank entry, and the rows are compared for the three stored
  // names alone.
  EXPECT_EQ(cols, (std::vector<std::string>{"Name", "Price", "Colour", ""}));
  EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 3), (std::vector<std::string>{"Mini", "Van", "Bus"}));
  // Column 1 is "Price" and row 1 is "Van", which gives the form name, colon, column, semicolon,
  // row.
  b->cboCLCol->UserSelect(1);
  b->cboCLRow->UserSelect(1);
  b->cmdCLAccept->UserClick();
  EXPECT_EQ(b->txtExpr->Text(), "<<Cars:Price;Van>> ");
}

TEST_F(ExpressionBuilderTest, TheSelectorBoxReadsOpenEditorsAndListedSelectorsOnlyAndCreatesNothing) {
  OpenSelector boats("Boats", {{"Kind", "Length"}, {"Yacht", "12"}});
  editorApp.open["Boats"] = &boats;
  auto b = Open();
  // The editors are keyed by exact name, so the typed "boats" has to be matched to "Boats"
  // regardless of case. "Boats" has no stream, so the headings can have come from the open grid
  // alone.
  b->cboCL->UserEditText("boats");
  EXPECT_EQ(b->cboCLCol->ListCount(), 2);
  EXPECT_EQ(b->cboCLCol->List(1), "Length");
  EXPECT_EQ(b->cboCLRow->List(0), "Yacht");
  // The box reacts to typing, so half-typed names pass through the lookup. An unlisted name must
  // leave the columns empty and must not bring a stream of that name into being.
  for (const char* typed : {"C", "Ca", "Carz", "Nowhere"}) {
    b->cboCL->UserEditText(typed);
    EXPECT_EQ(b->cboCLCol->ListCount(), 0) << typed;
    EXPECT_FALSE(editorApp.StreamExists(typed)) << typed;
  }
  editorApp.selectorNames.push_back("Ghost");  // listed, but never stored
  auto c = Open();
  c->cboCL->UserEditText("Ghost");
  EXPECT_FALSE(editorApp.StreamExists("Ghost"));
  // Without a document the boxes stay empty and nothing is reported.
  editorApp.hasDocument = false;
  auto none = Open();
  // The selector names come from the project and not from the storage, so "Cars" is still offered
  // while its columns cannot be read.
  EXPECT_EQ(none->cboCL->Text(), "Cars");
  EXPECT_EQ(none->cboCLCol->ListCount(), 0);
  EXPECT_EQ(editorApp.log.Value(), "");
}

TEST_F(ExpressionBuilderTest, OKChecksTheReferencesAsTheRuntimeLooksThemUp) {
  struct Case {
    std::string expression;
    std::string report;  // "" passes without a box
  };
  // Control names must match in case, so "age" fails. Selector and column names ignore it, but a
  // row name does not: "Van" passes and "van" fails. Row numbers start at 1 below the headings, so
  // of the three stored rows 3 passes while 0 and 9 fail. Brackets inside quotes are plain text.
  const Case cases[] = {
      {"[[Age]] > 3 & [[Agree]] = True", ""},
      {"[[age]] > 3", "Control: age does not exist.\r\n"},
      {"([[Nobody]]+[[Age]])", "Control: Nobody does not exist.\r\n"},
      {"[[Age]]>3", ""},  // against an operator: one field, not examined
      {"<<Cars:Price;2>> > 1", ""},
      {"<<cars:PRICE;Van>> = 5", ""},
      {"<<Cars:Colour;3>>", ""},
      {"<<Cars:Colour;9>>", "Solution Set Selector reference: Cars:Colour;9 does not exist.\r\n"},
      {"<<Cars:Colour;0>>", "Solution Set Selector reference: Cars:Colour;0 does not exist.\r\n"},
      {"<<Cars:Colour;van>>", "Solution Set Selector reference: Cars:Colour;van does not exist.\r\n"},
      {"<<Cars:Weight;1>>", "Solution Set Selector reference: Cars:Weight;1 does not exist.\r\n"},
      {"<<Trucks:Price;1>>", "Solution Set Selector reference: Trucks:Price;1 does not exist.\r\n"},
      {"<<Cars>>", "Solution Set Selector reference: Cars does not exist.\r\n"},
      {"\"[[Nobody]] inside quotes\" = [[Answer]]", ""},
  };
  for (const Case& c : cases) {
    boxes.clear();
    auto b = Open();
    b->txtExpr->setText(c.expression);
    // The result is 1 even when something is reported, because the fixture answers the box with
    // OK, which accepts the expression despite the report.
    EXPECT_EQ(b->ValidateExpression(), 1) << c.expression;
    if (c.report.empty()) {
      EXPECT_TRUE(boxes.empty()) << c.expression;
      continue;
    }
    // Ends the test when the count is wrong, since boxes[0] is read next.
    ASSERT_EQ(boxes.size(), 1u) << c.expression;
    EXPECT_EQ(boxes[0].prompt, c.report);
    EXPECT_EQ(boxes[0].title, "Expression Error");
    EXPECT_EQ(boxes[0].buttons, forms::vbOKCancel);
  }
  // Checking a reference to an unknown selector must not create its stream.
  EXPECT_FALSE(editorApp.StreamExists("Trucks"));
}

TEST_F(ExpressionBuilderTest, OKKeepsTheTextForTheNextOpeningAndCancelOrTheCloseBoxGiveNothing) {
  auto b = Open();
  Run(*b, [](frmExpressionBuilder& x) {
    x.txtExpr->setText("[[Age]] > 3");
    x.cmdOK_Click();
  });
  EXPECT_EQ(b->Expression(), "[[Age]] > 3");
  // OK hides the builder and keeps it loaded, which is how the text survives until the next
  // opening.
  EXPECT_TRUE(b->Loaded());
  Run(*b, [](frmExpressionBuilder& x) {
    EXPECT_EQ(x.txtExpr->Text(), "[[Age]] > 3");  // the old text again
    x.cmdOK->UserClick();
  });
  // A report answered with Cancel returns to the builder.
  answer = forms::vbCancel;
  Run(*b, [](frmExpressionBuilder& x) {
    x.txtExpr->setText("[[Nobody]]");
    x.cmdOK->UserClick();
    EXPECT_TRUE(x.Visible());
    x.cmdCancel->UserClick();
  });
  EXPECT_EQ(b->Expression(), "");
  EXPECT_FALSE(b->Loaded());
  answer = forms::vbOK;
  auto c = Open();
  Run(*c, [](frmExpressionBuilder& x) { x.cmdOK->UserClick(); });
  Run(*c, [](frmExpressionBuilder& x) {
    x.txtExpr->setText("[[Age]]");
    // The close box counts as Cancel: the text typed just before is not handed over.
    x.UserClose();
  });
  EXPECT_EQ(c->Expression(), "");
  // Assigning from outside has no effect on what Expression returns.
  c->setExpression("ignored");
  EXPECT_EQ(c->Expression(), "");
}

TEST_F(ExpressionBuilderTest, ShowWidensTheDialogToTheFunctionColumnAndHideNarrowsIt) {
  auto b = Open();
  b->cmdShow->UserClick();
  EXPECT_EQ(b->Width(), 7740);
  EXPECT_FALSE(b->cmdShow->Visible());
  EXPECT_TRUE(b->cmdHide->Visible());
  // The buttons follow the right edge with gaps of 135, Cancel outermost and OK to its left. They
  // have to be placed after the width changes, or they would stay at the positions of the narrow
  // dialog.
  EXPECT_EQ(b->cmdCancel->Left(), 7740 - b->cmdCancel->Width() - 135);
  EXPECT_EQ(b->cmdOK->Left(), b->cmdCancel->Left() - b->cmdOK->Width() - 135);
  EXPECT_EQ(b->cmdCancel->Top(), b->Height() - b->cmdCancel->Height() - 420);
  // Hide returns to the narrow width of 5550 and brings the Show button back, so the two buttons
  // take turns.
  b->cmdHide->UserClick();
  EXPECT_EQ(b->Width(), 5550);
  EXPECT_TRUE(b->cmdShow->Visible());
}

}  // namespace
}  // namespace designer::test
