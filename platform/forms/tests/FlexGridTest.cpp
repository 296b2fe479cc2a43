// The grid: texts kept across a new size, the current cell with LeaveCell,
// the mouse and the arrow keys, and the geometry of the current cell.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace forms
