// Structure edits of a selector's grid with their undo steps (replayed by
// the real undo manager), and the clipboard: copy, cut, delete and paste.
#include <gtest/gtest.h>

#include "SelectorFakes.h"
#include "forms/Clipboard.h"
#include "forms/Forms.h"

namespace designer::test {
namespace {

// Loads one selector, three properties by three items plus the spare column, into a view and makes
// it active, so each test starts from the same four by four grid. A test selects cells, runs one
// command, then compares the whole grid, the dirty flag and the top undo step. Cells() writes a
// grid as text with | between cells and / between rows, so a misplaced cell shows up as well as a
// missing one.
class StructureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::SetMessageBoxHook([this](const forms::MessageBoxRequest& r) {
      // One string holds title, prompt and buttons, as in "Warning: Can not delete the first
      // property. (48)", so a test can compare all the boxes at once.
      boxes.push_back(r.title + ": " + r.prompt + " (" + std::to_string(r.buttons) + ")");
      return int16_t(forms::vbOK);
    });
    // The clipboard is shared between tests; text left by a cut or copy would make CanPaste true
    // from the start.
    forms::Clipboard::Clear();
    // Properties A, B, C and the spare column; items 1 to 3.
    app.Store("Cars", "A,B,C,\r\na1,b1,\"1,5\",\r\na2,b2,c2,\r\na3,b3,c3,\r\n");
    // The name comes first because Load finds the stream by it. Setting it also marks the view
    // dirty, and Load clears that flag, which the tests for refused edits rely on.
    v.setName("Cars");
    v.Load();
    app.Activate(v);
  }
  void TearDown() override {
    // The hooks hold references to this fixture and to locals of the rename test, so neither may
    // outlive the test.
    forms::SetMessageBoxHook({});
    forms::SetInputBoxHook({});
  }
  // The current cell is one corner of the block and the second pair the opposite one, both
  // included: (1, 0, 2, 1) covers a1, b1, a2 and b2.
  void Select(int32_t row, int32_t col, int32_t rowSel, int32_t colSel) {
    g().setRow(row);
    g().setCol(col);
    g().setRowSel(rowSel);
    g().setColSel(colSel);
  }
  forms::FlexGrid& g() { return v.Grid(); }

  // Declared before the view, so it is constructed first and destroyed last.
  FakeApp app;
  CvCriteriaList v;
  std::vector<std::string> boxes;
};

TEST_F(StructureTest, InsertColumnMovesTheCellsRightAndUndoRemovesIt) {
  const std::string before = Cells(g());
  Select(2, 1, 2, 1);
  v.InsertColumn();
  EXPECT_EQ(Cells(g()), "A||B|C|/a1||b1|1,5|/a2||b2|c2|/a3||b3|c3|");
  EXPECT_EQ(std::make_pair(g().Row(), g().Col()), std::make_pair(2, 1));
  EXPECT_EQ(g().FocusRect(), forms::FlexGrid::flexFocusHeavy);
  EXPECT_EQ(g().HighLight(), forms::FlexGrid::flexHighlightWithFocus);
  EXPECT_TRUE(v.Dirty());
  EXPECT_EQ(app.TopStep(), "14|Cars|1||");
  app.undo.UndoCommand();
  EXPECT_EQ(Cells(g()), before);
}

// Column 3 is the spare one. Inserting there just widens the grid from 4 to 5 columns and leaves
// the view clean.
TEST_F(StructureTest, InsertColumnInTheSpareColumnOnlyAddsOneAndRecordsNothing) {
  Select(1, 3, 1, 3);
  v.InsertColumn();
  EXPECT_EQ(g().Cols(), 5);
  EXPECT_EQ(Cells(g()), "A|B|C||/a1|b1|1,5||/a2|b2|c2||/a3|b3|c3||");
  EXPECT_FALSE(v.Dirty());
  EXPECT_EQ(app.TopStep(), "<none>");
}

TEST_F(StructureTest, TheFirstPropertyCannotBeInsertedBeforeOrDeleted) {
  const std::string before = Cells(g());
  Select(1, 0, 1, 0);
  v.InsertColumn();
  v.DeleteColumn();
  EXPECT_EQ(boxes, (std::vector<std::string>{"Warning: Can not insert before the first property. (48)",
                                             "Warning: Can not delete the first property. (48)"}));
  EXPECT_EQ(Cells(g()), before);
  EXPECT_FALSE(v.Dirty());
  EXPECT_EQ(app.TopStep(), "<none>");
}

TEST_F(StructureTest, DeleteColumnRecordsItsCellsAndUndoPutsThemBack) {
  const std::string before = Cells(g());
  Select(3, 2, 3, 2);
  v.DeleteColumn();
  EXPECT_EQ(Cells(g()), "A|B|/a1|b1|/a2|b2|/a3|b3|");
  // The step holds the column index and then the header and item cells from top to bottom, each
  // followed by a tab. The cell with a comma is quoted.
  EXPECT_EQ(app.TopStep(), "17|Cars|2||C\t\"1,5\"\tc2\tc3\t");
  EXPECT_EQ(g().Row(), 3);
  EXPECT_TRUE(v.Dirty());
  app.undo.UndoCommand();
  EXPECT_EQ(Cells(g()), before);
}

TEST_F(StructureTest, DeleteColumnInTheMiddleKeepsTheNamesWithTheirCells) {
  Select(1, 1, 1, 1);
  v.DeleteColumn();
  EXPECT_EQ(Cells(g()), "A|C|/a1|1,5|/a2|c2|/a3|c3|");
  EXPECT_EQ(g().Col(), 1);
}

TEST_F(StructureTest, InsertRowMakesTheNewRowCurrentAndUndoRemovesIt) {
  const std::string before = Cells(g());
  Select(3, 1, 3, 1);
  v.InsertRow();
  EXPECT_EQ(g().Rows(), 5);
  // The new row goes below the current one: from row 3 it becomes row 4, and from row 1 it becomes
  // row 2, which pushes a2 down to row 3.
  EXPECT_EQ(g().Row(), 4);
  EXPECT_EQ(Cells(g()), before + "/|||");
  EXPECT_EQ(app.TopStep(), "15|Cars|4||");
  Select(1, 0, 1, 0);
  v.InsertRow();
  EXPECT_EQ(g().Row(), 2);
  EXPECT_EQ(g().TextMatrix(3, 0), "a2");
}

TEST_F(StructureTest, DeletingTheLastItemRowRecordsItsIndexAndUndoPutsItBackLast) {
  const std::string before = Cells(g());
  Select(3, 0, 3, 0);
  v.DeleteRow();
  EXPECT_EQ(Cells(g()), "A|B|C|/a1|b1|1,5|/a2|b2|c2|");
  // The row's text includes the empty spare cell, hence the two tabs at the end.
  EXPECT_EQ(app.TopStep(), "18|Cars|3||a3\tb3\tc3\t\t");
  app.undo.UndoCommand();
  EXPECT_EQ(Cells(g()), before);
  // A middle row comes back where it was, its comma cell whole.
  Select(1, 0, 1, 0);
  v.DeleteRow();
  EXPECT_EQ(app.TopStep(), "18|Cars|1||a1\tb1\t\"1,5\"\t\t");
  app.undo.UndoCommand();
  EXPECT_EQ(Cells(g()), before);
}

TEST_F(StructureTest, TheOnlyItemRowStaysAndNothingIsRecorded) {
  app.Store("One", "A,\r\nx,\r\n");
  CvCriteriaList one;
  one.setName("One");
  one.Load();
  // Load gives at least four rows, so the grid is cut to the header and one item to reach the
  // limit.
  one.Grid().setRows(2);
  one.Grid().setRow(1);
  one.DeleteRow();
  EXPECT_EQ(Cells(one.Grid()), "A|/x|");
  EXPECT_FALSE(one.Dirty());
  EXPECT_EQ(app.TopStep(), "<none>");
}

TEST_F(StructureTest, RenameColumnAsksWhenGivenNoNameAndRecordsOnlyAChange) {
  std::vector<forms::InputBoxRequest> asked;
  std::string answer;
  forms::SetInputBoxHook([&](const forms::InputBoxRequest& r) {
    asked.push_back(r);
    // An empty answer stands for a cancelled box.
    return forms::InputBoxAnswer{!answer.empty(), answer};
  });
  Select(1, 1, 1, 1);
  v.RenameColumn();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].prompt, "Enter the new property name.");
  EXPECT_EQ(asked[0].title, "Rename property");
  EXPECT_EQ(asked[0].defaultText, "B");
  EXPECT_EQ(g().TextMatrix(0, 1), "B");
  EXPECT_FALSE(v.Dirty()) << "a cancelled box changes nothing";
  EXPECT_EQ(app.TopStep(), "<none>");

  v.RenameColumn("B");
  EXPECT_EQ(app.TopStep(), "<none>") << "an unchanged name records nothing";
  answer = " Price";
  v.RenameColumn();
  EXPECT_EQ(g().TextMatrix(0, 1), " Price") << "not trimmed";
  EXPECT_EQ(app.TopStep(), "19|Cars|1| Price|B");
  app.undo.UndoCommand();
  EXPECT_EQ(g().TextMatrix(0, 1), "B");
}

TEST_F(StructureTest, CopyPutsTheBlockAsTabsAndCarriageReturnsAndEnablesPaste) {
  app.Store("Q", "P,Q,\r\na,b,\r\nc,d,\r\n");
  CvCriteriaList q;
  q.setName("Q");
  q.Load();
  q.Grid().setRow(1);
  q.Grid().setCol(0);
  q.Grid().setRowSel(2);
  q.Grid().setColSel(1);
  q.Copy();
  // Tabs part the cells and a carriage return parts the rows, with none after the last row.
  EXPECT_EQ(forms::Clipboard::GetText(), "a\tb\rc\td");
  EXPECT_EQ(app.tools, (std::vector<std::string>{"barStandard 205 on", "mnuEdit 205 on"}));
  EXPECT_FALSE(q.Dirty());
  EXPECT_EQ(Cells(q.Grid()), "P|Q|/a|b|/c|d|/||");
}

TEST_F(StructureTest, CutAndDeleteEmptyTheSelectedBlock) {
  Select(1, 0, 2, 1);
  v.Cut();
  EXPECT_EQ(forms::Clipboard::GetText(), "a1\tb1\ra2\tb2");
  EXPECT_EQ(Cells(g()), "A|B|C|/||1,5|/||c2|/a3|b3|c3|");
  EXPECT_TRUE(v.Dirty());
  Select(3, 2, 3, 2);
  v.Delete();
  EXPECT_EQ(g().TextMatrix(3, 2), "");
  EXPECT_EQ(g().TextMatrix(3, 1), "b3");
}

TEST_F(StructureTest, PasteFillsFromTheCurrentCellAndNeverGrowsTheGrid) {
  struct Case {
    const char* clip;
    int32_t row, col;
    const char* cells;
  } cases[] = {
      // A 3 x 2 block on the last row fills that row only.
      {"x\ty\rz\tw\ru\tv", 3, 1, "A|B|C|/a1|b1|1,5|/a2|b2|c2|/a3|x|y|"},
      // LF and CR LF end lines as CR does.
      {"x\ny", 1, 0, "A|B|C|/x|b1|1,5|/y|b2|c2|/a3|b3|c3|"},
      {"x\r\ny\r\n", 1, 0, "A|B|C|/x|b1|1,5|/y|b2|c2|/a3|b3|c3|"},
      // Text beyond the right edge is dropped; a double quote becomes an apostrophe.
      {"1\t2\t3\t4\t5\t6", 2, 2, "A|B|C|/a1|b1|1,5|/a2|b2|1|2/a3|b3|c3|"},
      {"say \"hi\"", 1, 1, "A|B|C|/a1|say 'hi'|1,5|/a2|b2|c2|/a3|b3|c3|"},
  };
  for (const Case& c : cases) {
    // A fresh view is loaded for each case, so no paste builds on the one before.
    CvCriteriaList p;
    p.setName("Cars");
    p.Load();
    forms::Clipboard::SetText(c.clip);
    p.Grid().setRow(c.row);
    p.Grid().setCol(c.col);
    p.Paste();
    EXPECT_EQ(Cells(p.Grid()), c.cells) << c.clip;
    EXPECT_EQ(p.Grid().Rows(), 4);
    EXPECT_EQ(p.Grid().Cols(), 4);
    EXPECT_TRUE(p.Dirty());
  }
  EXPECT_EQ(app.TopStep(), "<none>") << "a paste records no undo step";
}

TEST_F(StructureTest, CanPasteAndCanCutFollowTheClipboardAndTheEditBox) {
  EXPECT_FALSE(v.CanPaste());
  forms::Clipboard::SetText("x");
  EXPECT_TRUE(v.CanPaste());
  // Text on the clipboard doesn't affect CanCut; it turns true once characters are selected in the
  // edit box.
  EXPECT_FALSE(v.CanCut());
  v.EditorForm().txtEdit().setText("abc");
  v.EditorForm().txtEdit().setSelStart(0);
  v.EditorForm().txtEdit().setSelLength(2);
  EXPECT_TRUE(v.CanCut());
}

}  // namespace
}  // namespace designer::test
