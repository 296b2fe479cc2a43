// The point table: filling the grid from an entity, writing it back, rows
// inserted and deleted, and the edit box over the current cell.
#include <gtest/gtest.h>

#include "automation/Error.h"
#include "drawing/CPts.h"
#include "drawing/XYGrid.h"
#include "forms/Forms.h"
#include "forms/PropertyBag.h"

namespace plotboard::test {
namespace {

// A grid loaded from an empty bag at a fixed size, so column widths can be worked out. Message
// boxes are answered with OK and their prompts collected, so a test can check a refusal without a
// dialog.
struct Table {
  std::shared_ptr<XYGrid> g = std::make_shared<XYGrid>();
  std::vector<std::string> messages;
  Table() {
    forms::SetMessageBoxHook([this](const forms::MessageBoxRequest& r) {
      messages.push_back(r.prompt);
      return int16_t(forms::vbOK);
    });
    forms::PropertyBag bag;
    g->Load(bag);
    g->setWidth(3300);
    g->setHeight(3000);
  }
  // The hook captures this object, so it has to be taken out before the object goes away.
  ~Table() { forms::SetMessageBoxHook({}); }
  // Only the first daylighting point is set, to (7, 8). The second is left alone and shows as 0, 0
  // in the table.
  static CDrwEntityPtr Entity(std::initializer_list<std::pair<int32_t, int32_t>> points) {
    auto e = std::make_shared<CDrwEntity>();
    for (auto [x, y] : points) e->pts()->Add(x, y);
    e->DaylRefPt(1)->setx(7);
    e->DaylRefPt(1)->sety(8);
    return e;
  }
  std::string Cell(int32_t r, int32_t c) const { return g->FG().TextMatrix(r, c); }
  // Row 0 is included, so each result starts with the header cell.
  std::vector<std::string> Column(int32_t c) const {
    std::vector<std::string> out;
    for (int32_t r = 0; r < g->FG().Rows(); ++r) out.push_back(Cell(r, c));
    return out;
  }
  std::vector<std::pair<int32_t, int32_t>> Points() const {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const auto& n : *g->Entity()->pts()) out.emplace_back(n.item->x(), n.item->y());
    return out;
  }
};

TEST(XYGrid, AnEntityFillsTheTableUnderItsLabels) {
  Table t;
  t.g->setEntity(Table::Entity({{0, 0}, {100, 0}, {100, 50}, {0, 50}}));
  // One header row, two daylighting rows and four point rows.
  EXPECT_EQ(t.g->FG().Rows(), 7);
  EXPECT_EQ(t.Column(0), std::vector<std::string>({"", "Dayl 1", "Dayl 2", "Pt 1", "Pt 2", "Pt 3", "Pt 4"}));
  EXPECT_EQ(t.Column(1), std::vector<std::string>({"X", "7", "0", "0", "100", "100", "0"}));
  EXPECT_EQ(t.Column(2), std::vector<std::string>({"Y", "8", "0", "0", "0", "50", "50"}));
  // (3300 - 300) / 5 and twice that.
  EXPECT_EQ(t.g->FG().ColWidth(0), 600);
  EXPECT_EQ(t.g->FG().ColWidth(1), 1200);
  EXPECT_EQ(t.g->FG().ColWidth(2), 1200);
  // The data leaves out the header row. Each of these lines takes 10 characters with its line end,
  // so 30 cover both daylighting rows and point 1.
  EXPECT_EQ(t.g->GetData().substr(0, 30), "X=7, Y=8\r\nX=0, Y=0\r\nX=0, Y=0\r\n");

  // Without points: three empty rows.
  t.g->setEntity(Table::Entity({}));
  // The count follows the rows shown, not the entity, which has no points here.
  EXPECT_EQ(t.g->NumberPts(), 3);
  EXPECT_EQ(t.Column(0), std::vector<std::string>({"", "Dayl 1", "Dayl 2", "Pt 1", "Pt 2", "Pt 3"}));
  EXPECT_EQ(t.Column(1), std::vector<std::string>({"X", "7", "0", "", "", ""}));
}

TEST(XYGrid, TwoPointsShowTwoRowsAndUpdateKeepsThePoints) {
  Table t;
  t.g->setEntity(Table::Entity({{1, 2}, {3, 4}}));
  EXPECT_EQ(t.g->NumberPts(), 2);
  EXPECT_EQ(t.g->FG().Rows(), 5);
  t.g->FG().setTextMatrix(1, 1, "70");
  t.g->FG().setTextMatrix(3, 1, "999");
  // With only two point rows the result is false and the points stay as they were, so 999 is not
  // taken. The daylighting cells are still written, so 70 is.
  EXPECT_FALSE(t.g->UpdateEntity());
  EXPECT_EQ(t.Points(), (std::vector<std::pair<int32_t, int32_t>>{{1, 2}, {3, 4}}));
  EXPECT_EQ(t.g->Entity()->DaylRefPt(1)->x(), 70);
}

TEST(XYGrid, UpdateTakesPointCellsByTheirLeadingNumberAndRefusesABadDaylightingCell) {
  Table t;
  t.g->setEntity(Table::Entity({{0, 0}, {10, 0}, {10, 10}}));
  // Halves round to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
  t.g->FG().setTextMatrix(3, 1, "2.5");
  t.g->FG().setTextMatrix(3, 2, "3.5");
  // An empty cell and one that starts with a letter both count as 0, while "7abc" gives 7.
  t.g->FG().setTextMatrix(4, 1, "");
  t.g->FG().setTextMatrix(4, 2, "7abc");
  t.g->FG().setTextMatrix(5, 1, "x");
  EXPECT_TRUE(t.g->UpdateEntity());
  EXPECT_EQ(t.Points(), (std::vector<std::pair<int32_t, int32_t>>{{2, 4}, {0, 7}, {0, 10}}));

  // A daylighting cell that is not a number: nothing is taken.
  t.g->FG().setTextMatrix(1, 1, "55");
  // The valid 55 stands in an earlier row than this bad cell, yet the entity keeps 7. A failing
  // update must not leave the entity half changed.
  t.g->FG().setTextMatrix(2, 2, "north");
  t.g->FG().setTextMatrix(3, 1, "40");
  try {
    t.g->UpdateEntity();
    ADD_FAILURE() << "taken";
  } catch (const automation::Error& e) {
    EXPECT_EQ(e.Number(), automation::errTypeMismatch);
  }
  EXPECT_EQ(t.g->Entity()->DaylRefPt(1)->x(), 7);
  EXPECT_EQ(t.Points().front(), std::make_pair(2, 4));
}

TEST(XYGrid, RowsAreInsertedBelowTheCurrentOneAndDeletedWhileMoreThanThreeRemain) {
  Table t;
  t.g->setEntity(Table::Entity({{1, 1}, {2, 2}, {3, 3}}));
  // A row inserted below either of these would land above the point rows, so the call does nothing
  // and shows no message.
  for (int32_t row : {0, 1}) {  // the header and "Dayl 1"
    t.g->FG().setRow(row);
    t.g->InsertRow();
    EXPECT_EQ(t.g->NumberPts(), 3) << row;
  }
  t.g->FG().setRow(2);  // "Dayl 2": the new row is point 1
  t.g->InsertRow();
  EXPECT_EQ(t.Column(0).back(), "Pt 4");
  // The blank row takes the place of point 1, the old points move down one row, and the labels are
  // numbered afresh.
  EXPECT_EQ(t.Column(1), std::vector<std::string>({"X", "7", "0", "", "1", "2", "3"}));

  // Row 4 now holds the old first point, pushed down by the blank row.
  t.g->FG().setRow(4);
  t.g->DeleteRow();
  EXPECT_EQ(t.Column(1), std::vector<std::string>({"X", "7", "0", "", "2", "3"}));
  EXPECT_EQ(t.Column(0).back(), "Pt 3");
  EXPECT_TRUE(t.messages.empty());

  const auto before = t.Column(1);
  // Three point rows are left, so this delete is refused with a message and the table stays as it
  // is.
  t.g->DeleteRow();
  EXPECT_EQ(t.messages, std::vector<std::string>({"A closed polygon must have at least three vertices"}));
  EXPECT_EQ(t.Column(1), before);
}

TEST(XYGrid, TypingANumberOpensTheEditBoxOverTheCell) {
  Table t;
  t.g->setEntity(Table::Entity({{1, 1}, {2, 2}, {3, 3}}));
  auto& fg = t.g->FG();
  fg.setRow(4);
  fg.setCol(2);
  // A letter brings up the message and leaves the edit box closed.
  fg.UserKeyPress('a');
  EXPECT_EQ(t.messages, std::vector<std::string>({"Can only type numbers.  "}));
  EXPECT_FALSE(t.g->txtEdit().Visible());

  // The typed digit replaces the cell's old text, 2, and the caret stands behind it so that typing
  // goes on from there.
  fg.UserKeyPress('5');
  ASSERT_TRUE(t.g->txtEdit().Visible());
  EXPECT_EQ(t.g->txtEdit().Text(), "5");
  EXPECT_EQ(t.g->txtEdit().SelStart(), 1);
  EXPECT_EQ(t.g->txtEdit().Left(), fg.CellLeft());
  EXPECT_EQ(t.g->txtEdit().Top(), fg.CellTop());
  EXPECT_EQ(t.g->txtEdit().Width(), 1200);
  // Leaving the cell commits the box.
  fg.setRow(5);
  // The text goes to the cell the box was opened on, row 4, although row 5 is already the current
  // one.
  EXPECT_EQ(t.Cell(4, 2), "5");
  EXPECT_FALSE(t.g->txtEdit().Visible());

  // A double click opens the box with the text already in the cell, here the 3 of row 5, and the
  // caret behind it.
  fg.UserDblClick();
  EXPECT_EQ(t.g->txtEdit().Text(), "3");
  EXPECT_EQ(t.g->txtEdit().SelStart(), 1);
  // Escape drops the text.
  t.g->txtEdit().setText("99");
  t.g->txtEdit().UserKeyDown(27, 0);
  EXPECT_FALSE(t.g->txtEdit().Visible());
  EXPECT_EQ(t.Cell(5, 2), "3");
}

TEST(XYGrid, TheBagRestoresTheRowCount) {
  Table t;
  // Before an entity is set there are only the header and three blank rows, without rows for
  // daylighting points.
  EXPECT_EQ(t.g->FG().Rows(), 4);
  EXPECT_EQ(t.g->GetData(), "X=, Y=\r\nX=, Y=\r\nX=, Y=\r\n");
  t.g->setEntity(Table::Entity({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}));
  forms::PropertyBag bag;
  t.g->Save(bag);
  auto loaded = std::make_shared<XYGrid>();
  loaded->Load(bag);
  // Five points were shown, so the saved table has 1 + 2 + 5 = 8 rows. The row count comes back,
  // but the number of points stays 0.
  EXPECT_EQ(loaded->FG().Rows(), 8);
  EXPECT_EQ(loaded->NumberPts(), 0);
  EXPECT_EQ(loaded->FG().Cols(), 3);
}

}  // namespace
}  // namespace plotboard::test
