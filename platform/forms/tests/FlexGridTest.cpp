// The grid: texts kept across a new size, the current cell with LeaveCell,
// the mouse and the arrow keys, and the geometry of the current cell.
#include <gtest/gtest.h>

#include <tuple>

#include "automation/Error.h"
#include "forms/FlexGrid.h"
#include "forms/Forms.h"

namespace forms {
namespace {

TEST(FlexGrid, TextsStayWhenTheGridGrowsOrShrinks) {
  FlexGrid g;
  g.setCols(3);
  g.setRows(4);
  g.setTextArray(3 * 2 + 1, "a");  // row 2, column 1
  g.setTextMatrix(3, 2, "b");
  EXPECT_EQ(g.TextMatrix(2, 1), "a");
  g.setRows(6);
  g.setCols(4);
  EXPECT_EQ(g.TextMatrix(2, 1), "a");
  EXPECT_EQ(g.TextMatrix(3, 2), "b");
  EXPECT_EQ(g.TextArray(4 * 2 + 1), "a");
  g.setRows(3);
  EXPECT_EQ(g.TextMatrix(2, 1), "a");
  for (auto bad : {std::pair{3, 0}, std::pair{0, 4}, std::pair{-1, 0}}) {
    try {
      g.TextMatrix(bad.first, bad.second);
      ADD_FAILURE() << bad.first << "," << bad.second;
    } catch (const automation::Error& e) {
      EXPECT_EQ(e.Number(), 381);
    }
  }
}

TEST(FlexGrid, TheCurrentCellMovesByMouseAndArrowsAndLeavesFirst) {
  FlexGrid g;
  g.setCols(3);
  g.setRows(4);
  g.setColWidth(0, 600);
  std::vector<std::string> log;
  g.LeaveCell.connect([&] { log.push_back("leave " + std::to_string(g.Row()) + "," + std::to_string(g.Col())); });
  // Row 2 (480..720 twips), column 2 (600 + 960 = 1560 on).
  g.UserMouseDown(1, 0, 1600, 500);
  EXPECT_EQ(std::make_pair(g.Row(), g.Col()), std::make_pair(2, 2));
  EXPECT_EQ(log, std::vector<std::string>({"leave 1,1"}));
  EXPECT_EQ(g.CellLeft(), 1560);
  EXPECT_EQ(g.CellTop(), 480);
  EXPECT_EQ(g.CellWidth(), 960);
  EXPECT_EQ(g.CellHeight(), 240);
  // A press on the fixed column keeps the cell.
  g.UserMouseDown(1, 0, 100, 500);
  EXPECT_EQ(g.Col(), 2);
  // Arrows stop at the fixed row and column and at the last ones.
  struct Step {
    int16_t key;
    int32_t row, col;
  } steps[] = {{vbKeyRight, 2, 2}, {vbKeyDown, 3, 2}, {vbKeyDown, 3, 2}, {vbKeyLeft, 3, 1},
               {vbKeyLeft, 3, 1},  {vbKeyUp, 2, 1},   {vbKeyUp, 1, 1},   {vbKeyUp, 1, 1}};
  for (const auto& s : steps) {
    g.UserKeyDown(s.key, 0);
    EXPECT_EQ(std::make_pair(g.Row(), g.Col()), std::make_pair(s.row, s.col)) << s.key;
  }
  EXPECT_THROW(g.setRow(4), automation::Error);
}

// Rows "r0", "r1", ... of cells "<row><col>" in a grid of 4 columns.
void Fill(FlexGrid& g, int32_t rows) {
  g.setCols(4);
  g.setRows(rows);
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < 4; ++c) g.setTextMatrix(r, c, std::to_string(r) + std::to_string(c));
}

std::string Row(FlexGrid& g, int32_t r) {
  std::string out;
  for (int32_t c = 0; c < g.Cols(); ++c) out += (c ? "|" : "") + g.TextMatrix(r, c);
  return out;
}

TEST(FlexGrid, ClipReadsAndWritesTheSelectedBlockOnly) {
  FlexGrid g;
  Fill(g, 4);
  g.setRow(2);
  g.setCol(2);
  g.setRowSel(1);
  g.setColSel(1);
  EXPECT_EQ(g.Clip(), "11\t12\r21\t22") << "the block from either corner";
  g.setClip("a\tb\tc\rd\re\tf\rg");
  EXPECT_EQ(Row(g, 1), "10|a|b|13") << "cells beyond the block are dropped";
  EXPECT_EQ(Row(g, 2), "20|d|22|23") << "a short line leaves cells as they were";
  EXPECT_EQ(Row(g, 3), "30|31|32|33") << "lines beyond the block are dropped";
  // Setting Row or Col moves the corner back onto the current cell.
  g.setRow(3);
  EXPECT_EQ(std::make_pair(g.RowSel(), g.ColSel()), std::make_pair(3, 2));
  EXPECT_THROW(g.setRowSel(4), automation::Error);
}

TEST(FlexGrid, TextFillsEverySelectedCellWhenAskedAndColoursFollow) {
  FlexGrid g;
  Fill(g, 4);
  g.setRow(1);
  g.setCol(1);
  g.setRowSel(2);
  g.setColSel(2);
  g.setText("x");
  EXPECT_EQ(Row(g, 2), "20|21|22|23") << "a single fill by default";
  g.setFillStyle(FlexGrid::flexFillRepeat);
  g.setText("");
  EXPECT_EQ(Row(g, 1), "10|||13");
  EXPECT_EQ(Row(g, 2), "20|||23");
  g.setCellBackColor(0xFF);
  EXPECT_EQ(g.CellBackColorAt(2, 2), 0xFFu);
  EXPECT_EQ(g.CellBackColorAt(3, 3), g.BackColor());
  EXPECT_EQ(g.CellBackColorAt(0, 3), g.BackColorFixed());
}

TEST(FlexGrid, AddItemRemoveItemAndColumnsMoveTheCells) {
  FlexGrid g;
  Fill(g, 3);
  g.AddItem("a\tb\tc\td\te");
  EXPECT_EQ(Row(g, 3), "a|b|c|d") << "parts beyond the last column are dropped";
  g.AddItem("x", 1);
  EXPECT_EQ(Row(g, 1), "x|||");
  EXPECT_EQ(Row(g, 2), "10|11|12|13");
  EXPECT_EQ(g.Rows(), 5);
  g.AddItem("");
  EXPECT_EQ(Row(g, 5), "|||");
  EXPECT_THROW(g.AddItem("", 8), automation::Error);
  g.RemoveItem(1);
  EXPECT_EQ(Row(g, 1), "10|11|12|13");
  EXPECT_EQ(g.Rows(), 5);
  g.InsertCol(1);
  EXPECT_EQ(Row(g, 0), "00||01|02|03");
  EXPECT_EQ(g.ColWidth(1), FlexGrid::kDefaultColWidth);
  g.setColWidth(3, 100);
  g.RemoveCol(2);
  EXPECT_EQ(Row(g, 1), "10||12|13");
  EXPECT_EQ(g.ColWidth(2), 100) << "widths move with their columns";
  g.setColWidth(2, -1);
  EXPECT_EQ(g.ColWidth(2), FlexGrid::kDefaultColWidth);
  g.Clear();
  EXPECT_EQ(Row(g, 0), "|||");
  EXPECT_EQ(g.Rows(), 5);
  g.setRows(0);
  EXPECT_EQ(g.FixedRows(), 0) << "the fixed rows shrink with the grid";
  g.AddItem("p\tq");
  EXPECT_EQ(Row(g, 0), "p|q||");
}

TEST(FlexGrid, APressOnAHeaderSelectsItsColumnAndADragExtendsTheBlock) {
  FlexGrid g;
  Fill(g, 5);
  g.setFixedCols(0);
  // Column 2 from 1920 twips on, rows 240 twips high.
  g.UserMouseDown(1, 0, 2000, 100);
  EXPECT_EQ(std::make_pair(g.Row(), g.Col()), std::make_pair(1, 2));
  EXPECT_EQ(std::make_pair(g.RowSel(), g.ColSel()), std::make_pair(4, 2));
  g.UserMouseDown(1, 0, 100, 300);
  g.UserMouseMove(1, 0, 1000, 600);
  EXPECT_EQ(std::make_pair(g.RowSel(), g.ColSel()), std::make_pair(2, 1));
  g.UserMouseMove(0, 0, 3000, 900);
  EXPECT_EQ(std::make_pair(g.RowSel(), g.ColSel()), std::make_pair(2, 1)) << "no button, no selection";
  g.UserMouseMove(1, 0, 9000, 9000);
  EXPECT_EQ(std::make_pair(g.RowSel(), g.ColSel()), std::make_pair(4, 3)) << "beyond the edge: the last cell";
  g.UserKeyDown(vbKeyUp, vbShiftMask);
  EXPECT_EQ(std::make_pair(g.Row(), g.RowSel()), std::make_pair(1, 3));
}

// A column's right border in the header row is dragged to a new width and
// double-clicked to fit the widest text; the selection stays, and a double
// click on it is the grid's own.
TEST(FlexGrid, AColumnIsResizedByItsHeaderBorderAndFittedByADoubleClick) {
  FlexGrid g;
  g.setCols(3);
  g.setRows(4);
  g.setFixedCols(0);
  for (int32_t c = 0; c < 3; ++c) g.setColWidth(c, 900);
  g.setTextMatrix(2, 1, "Twelve chars");  // 84 px in the fixed metric
  int dblClicks = 0, downs = 0;
  g.DblClick.connect([&] { ++dblClicks; });
  g.MouseDown.connect([&](int16_t, int16_t, float, float) { ++downs; });
  // Off: a press on the border selects the column, as before.
  EXPECT_EQ(g.ResizeColAt(1800, 100), -1);
  g.setRow(2);
  g.UserMouseDown(vbLeftButton, 0, 1790, 100);
  EXPECT_EQ(std::make_pair(g.Row(), g.RowSel()), std::make_pair(1, 3));

  g.setAllowUserResizing(FlexGrid::flexResizeColumns);
  struct Case {
    float x, y;
    int32_t col;
  } at[] = {{1800, 100, 1}, {1745, 100, 1}, {1855, 10, 1}, {900, 200, 0}, {2700, 100, 2},
            {1700, 100, -1}, {1350, 100, -1}, {1800, 240, -1}, {1800, -1, -1}};
  for (const Case& c : at) EXPECT_EQ(g.ResizeColAt(c.x, c.y), c.col) << c.x << "," << c.y;

  // A drag of column 1's border: the width follows, the selection does not.
  g.setRow(2);
  g.setCol(2);
  g.UserMouseDown(vbLeftButton, 0, 1790, 100);
  g.UserMouseMove(vbLeftButton, 0, 2390, 300);
  EXPECT_EQ(g.ColWidth(1), 1500);
  g.UserMouseMove(vbLeftButton, 0, 0, 100);
  EXPECT_EQ(g.ColWidth(1), FlexGrid::kMinResizedWidth) << "never narrower than a grip";
  g.UserMouseMove(vbLeftButton, 0, 2090, 100);
  g.UserMouseUp(vbLeftButton, 0, 2090, 100);
  EXPECT_EQ(g.ColWidth(1), 1200);
  EXPECT_EQ(std::make_tuple(g.Row(), g.Col(), g.RowSel(), g.ColSel()), std::make_tuple(2, 2, 2, 2));
  g.UserMouseMove(vbLeftButton, 0, 3000, 100);
  EXPECT_EQ(g.ColWidth(1), 1200) << "the drag ended with the release";
  EXPECT_EQ(g.ColWidth(0), 900);
  EXPECT_EQ(downs, 2);

  // A double click on the border fits the widest text, with its padding.
  g.UserMouseDown(vbLeftButton, 0, 2100, 100);
  g.UserMouseUp(vbLeftButton, 0, 2100, 100);
  g.UserDblClick();
  EXPECT_EQ(g.ColWidth(1), (12 * 7 + 10) * 15);
  EXPECT_EQ(dblClicks, 0);
  // Elsewhere the double click is the grid's event.
  g.UserMouseDown(vbLeftButton, 0, 400, 300);
  g.UserDblClick();
  EXPECT_EQ(dblClicks, 1);
  try {
    g.setAllowUserResizing(2);
    ADD_FAILURE() << "rows are not resized";
  } catch (const automation::Error& e) {
    EXPECT_EQ(e.Number(), 380);
  }
}

TEST(FlexGrid, ChangesTellOneCellApartFromManyAndFromTheLayout) {
  FlexGrid g;
  Fill(g, 3);
  const FlexGrid::Revisions before = g.Changes();
  g.setTextMatrix(2, 1, "x");
  EXPECT_EQ(g.Changes().cells, before.cells + 1);
  EXPECT_EQ(std::make_pair(g.Changes().row, g.Changes().col), std::make_pair(2, 1));
  EXPECT_EQ(g.Changes().layout, before.layout);
  g.Clear();
  EXPECT_EQ(g.Changes().row, -1);
  g.AddItem("");
  EXPECT_EQ(g.Changes().layout, before.layout + 1);
}

}  // namespace
}  // namespace forms
