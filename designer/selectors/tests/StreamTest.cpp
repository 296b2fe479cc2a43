// The selector stream: the grid written line by line with commas and quoted
// cells, read back by the tokenizer's rules, the spare column and the four
// rows at least, and what a missing stream, a missing document and the
// placeholder name leave behind; the view's name and dirty flags.
#include <gtest/gtest.h>

#include "SelectorFakes.h"
#include "forms/FlexGrid.h"

namespace designer::test {
namespace {

class StreamTest : public ::testing::Test {
 protected:
  // A view of the selector, loaded from its stream.
  std::unique_ptr<CvCriteriaList> Loaded(const std::string& name) {
    auto v = std::make_unique<CvCriteriaList>();
    v->setName(name);
    v->Load();
    return v;
  }
  FakeApp app;
};

TEST_F(StreamTest, AGridOfThreePropertiesAndThreeItemsSavesAsFourLinesAndLoadsEqual) {
  CvCriteriaList v;
  v.setName("Cars");
  forms::FlexGrid& g = v.Grid();
  g.setRows(4);
  g.setCols(4);
  const char* cells[4][3] = {{"Make", "Price", "Size"}, {"Ford", "4,5", "4.5"}, {"Audi", "7", ""}, {"Kia", "", "S"}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) g.setTextMatrix(r, c, cells[r][c]);
  v.Save();
  EXPECT_EQ(app.Stream("Cars"), "Make,Price,Size,\r\nFord,\"4,5\",4.5,\r\nAudi,7,,\r\nKia,,S,\r\n");
  EXPECT_TRUE(app.dirty);
  EXPECT_FALSE(v.Dirty());

  auto back = Loaded("Cars");
  EXPECT_EQ(back->Grid().Rows(), 4);
  EXPECT_EQ(back->Grid().Cols(), 4) << "three properties and the spare column";
  EXPECT_EQ(back->Grid().FixedRows(), 1);
  EXPECT_EQ(Cells(back->Grid()), Cells(g));
  EXPECT_EQ(back->Grid().TextMatrix(1, 1), "4,5") << "the quoted cell is one cell again";
  EXPECT_FALSE(back->Dirty());
  EXPECT_EQ(app.statuses, (std::vector<std::string>{"Loading criteria lists from file...", ""}));
  EXPECT_EQ(app.doc->CFilesIO()->LoadedPath(), "") << "the stream is released";
}

TEST_F(StreamTest, LinesBecomeRowsByTheTokenizersRules) {
  struct Case {
    const char* stream;
    int32_t rows, cols;
    const char* cells;
  } cases[] = {
      // A header and one item: four rows, two of them empty.
      {"A,B,\r\nx,y,\r\n", 4, 3, "A|B|/x|y|/||/||"},
      // Two commas in a row give an empty cell; a trailing comma gives no field.
      {"A,B,C,\r\na,,b\r\na,b,\r\n", 4, 4, "A|B|C|/a||b|/a|b||/|||"},
      // A line wider than the grid widens it to its fields + 1; an equal one fills the last column.
      {"A,\r\na,b,c\r\n", 4, 4, "A|||/a|b|c|/|||/|||"},
      {"A,B\r\na,b,c\r\n", 4, 3, "A|B|/a|b|c/||/||"},
      // A tab ends a field too; quotes group and go; no final line end.
      {"A\tB\r\n\"x,1\"\t\"y\"", 4, 3, "A|B|/x,1|y|/||/||"},
      // An unclosed quote makes the rest of the line one field.
      {"A,B,\r\n\"a,b,c\r\n", 4, 3, "A|B|/\"a,b,c||/||/||"},
      // Only the last separator gives no field: the commas of empty cells count.
      {",,,\r\na,,\r\n", 4, 4, "|||/a|||/|||/|||"},
      {"A,,,,\r\n", 4, 5, "A||||/||||/||||/||||"},
      // A lone CR ends a line, the header's too.
      {"A,B\rC,\r\nx,y,\r\n", 4, 3, "A|B|/C||/x|y|/||"},
      // A tab a quoted field holds cannot enter its cell: it becomes a blank,
      // and the row keeps its columns.
      {"\",\t,bc2\"\r\n\"x\ty\",z\r\n", 4, 2, ", ,bc2|/x y|z/|/|"},
      // An empty stream: one empty row, then the three of the minimum.
      {"", 4, 1, "///"},
  };
  for (const Case& c : cases) {
    app.Store("T", c.stream);
    auto v = Loaded("T");
    EXPECT_EQ(v->Grid().Rows(), c.rows) << c.stream;
    EXPECT_EQ(v->Grid().Cols(), c.cols) << c.stream;
    EXPECT_EQ(Cells(v->Grid()), c.cells) << c.stream;
  }
  EXPECT_EQ(app.log.Value().find("CvCriteriaList.Load"), std::string::npos) << app.log.Value();
}

TEST_F(StreamTest, AHeaderAndOneItemSavesFourRowsTheEmptyOnesAsCommas) {
  app.Store("T", "A,B,\r\nx,y,\r\n");
  auto v = Loaded("T");
  v->Save();
  EXPECT_EQ(app.Stream("T"), "A,B,\r\nx,y,\r\n,,\r\n,,\r\n");
}

TEST_F(StreamTest, TheExampleStreamIsWrittenByteForByte) {
  // Name, Colour, a third property with a comma; Van with a comma in its
  // third cell; one empty item row; the spare column.
  CvCriteriaList v;
  v.setName("Vans");
  forms::FlexGrid& g = v.Grid();
  g.setRows(3);
  g.setCols(4);
  g.setTextMatrix(0, 0, "Name");
  g.setTextMatrix(0, 1, "Colour");
  g.setTextMatrix(0, 2, "Seats, doors");
  g.setTextMatrix(1, 0, "Van");
  g.setTextMatrix(1, 2, "3, 2");
  v.Save();
  EXPECT_EQ(app.Stream("Vans"), "Name,Colour,\"Seats, doors\",\r\nVan,,\"3, 2\",\r\n,,,\r\n");
}

TEST_F(StreamTest, ASavedStreamReplacesTheOldOneWhole) {
  app.Store("T", "A,B,C,D,E,\r\n1,2,3,4,5,\r\n1,2,3,4,5,\r\n1,2,3,4,5,\r\n1,2,3,4,5,\r\n");
  CvCriteriaList v;
  v.setName("T");
  v.DefaultSize();
  v.Grid().setRows(2);
  v.Grid().setCols(2);
  v.Grid().setTextMatrix(0, 0, "P");
  v.Save();
  EXPECT_EQ(app.Stream("T"), "P,\r\n,\r\n");
}

TEST_F(StreamTest, NothingIsWrittenForThePlaceholderOrWithoutADocument) {
  for (const char* name : {"Add Solution Set Selector", "ADD SOLUTION SET SELECTOR", "add solution set selector"}) {
    CvCriteriaList v;
    v.setName(name);
    v.DefaultSize();
    app.dirty = false;
    v.Save();
    EXPECT_EQ(app.Stream(name), "<none>") << name;
    EXPECT_TRUE(v.Dirty()) << "both flags stay as they were";
    EXPECT_FALSE(app.dirty) << name;
  }
  app.hasDocument = false;
  CvCriteriaList v;
  v.setName("Cars");
  v.Save();
  EXPECT_TRUE(v.Dirty());
  app.hasDocument = true;
  EXPECT_EQ(app.Stream("Cars"), "<none>");
}

TEST_F(StreamTest, AMissingStreamLoadsOneColumnAndFourRowsAndCreatesNothing) {
  auto v = Loaded("Nowhere");
  EXPECT_EQ(v->Grid().Cols(), 1);
  EXPECT_EQ(v->Grid().Rows(), 4);
  EXPECT_EQ(v->Grid().FixedRows(), 1);
  EXPECT_EQ(app.Stream("Nowhere"), "<none>");
  v->Grid().setTextMatrix(0, 0, "A");
  v->Save();
  EXPECT_EQ(app.Stream("Nowhere"), "A\r\n\r\n\r\n\r\n") << "the stream appears when saved";
}

TEST_F(StreamTest, AStreamTheStorageCannotReadIsReportedAndTheViewStaysUsable) {
  // A name the compound file cannot hold.
  auto v = Loaded(std::string(40, 'x'));
  EXPECT_NE(app.log.Value().find("CvCriteriaList.Load"), std::string::npos) << app.log.Value();
  EXPECT_EQ(v->Grid().Rows(), 4);
  EXPECT_EQ(v->Grid().FixedRows(), 1);
  v->Grid().setTextMatrix(1, 0, "still editable");
  EXPECT_EQ(v->Grid().TextMatrix(1, 0), "still editable");
}

TEST_F(StreamTest, ALongItemLineWidensTheGridToItsFieldsAndSavesBack) {
  std::string wide = "A,\r\n";
  for (int k = 0; k < 3000; ++k) wide += std::to_string(k) + ",";
  wide += "\r\n";
  app.Store("W", wide);
  auto v = Loaded("W");
  EXPECT_EQ(v->Grid().Cols(), 3001);
  EXPECT_EQ(v->Grid().TextMatrix(1, 2999), "2999");
  v->Save();
  auto back = Loaded("W");
  EXPECT_EQ(Cells(back->Grid()), Cells(v->Grid()));
}

TEST_F(StreamTest, AFirstCellThatBeginsWithAByteOrderMarkKeepsItThroughASave) {
  const std::string mark = "\xEF\xBB\xBF";
  // A spreadsheet's file starts with the mark, which is not part of its text.
  app.Store("S", mark + "Make,\r\nFord,\r\n");
  EXPECT_EQ(Loaded("S")->Grid().TextMatrix(0, 0), "Make");
  // The same bytes after leading control bytes are the cell's own text.
  for (const std::string& stream : {"\x17" + mark + "\x17,\r\n", "\x01" + mark + "Make,Price,\r\nFord,7,\r\n"}) {
    app.Store("T", stream);
    auto v = Loaded("T");
    const std::string first = v->Grid().TextMatrix(0, 0);
    ASSERT_TRUE(first.starts_with(mark)) << first;
    v->Grid().setTextMatrix(1, 1, "x");
    v->Save();
    EXPECT_TRUE(app.Stream("T").starts_with("\"" + mark)) << "written between quotes";
    auto back = Loaded("T");
    EXPECT_EQ(back->Grid().TextMatrix(0, 0), first);
    EXPECT_EQ(Cells(back->Grid()), Cells(v->Grid()));
  }
}

TEST_F(StreamTest, BytesThatAreNotUtf8AreReadAsWindows1252) {
  app.Store("T", "Caf\xe9,\r\n");
  auto v = Loaded("T");
  EXPECT_EQ(v->Grid().TextMatrix(0, 0), "Caf\xc3\xa9");
}

TEST_F(StreamTest, TheNameSetsTheCaptionAndTheTitleOnlyWhenShown) {
  CvCriteriaList v;
  EXPECT_FALSE(v.Dirty());
  EXPECT_EQ(v.Name(), "");
  v.setName("Cars");
  EXPECT_EQ(v.Name(), "Cars");
  EXPECT_EQ(v.EditorForm().Caption(), "Cars");
  EXPECT_EQ(v.EditorForm().SSTitle().Caption(), "") << "the window is hidden";
  EXPECT_TRUE(v.Dirty());
  EXPECT_FALSE(app.dirty) << "the name marks the view only";
  v.setDirty(false);
  v.setDirty(true);
  EXPECT_TRUE(app.dirty);
  app.dirty = true;
  v.setDirty(false);
  EXPECT_TRUE(app.dirty) << "False leaves the document's flag";
}

TEST_F(StreamTest, GotFocusComparesWithTheActiveViewsNameExactly) {
  CvCriteriaList a, b;
  a.setName("Cars");
  b.setName("cars");
  EXPECT_FALSE(a.GotFocus()) << "no view is active";
  app.Activate(a);
  EXPECT_TRUE(a.GotFocus());
  EXPECT_FALSE(b.GotFocus());
}

TEST_F(StreamTest, RefreshRepaintsTheActiveViewsGridWithItsColoursUnchanged) {
  CvCriteriaList a, b;
  a.setName("A");
  b.setName("B");
  a.Grid().setBackColorSel(0x123456);
  app.Activate(a);
  const uint64_t activeBefore = a.Grid().Changes().cells, otherBefore = b.Grid().Changes().cells;
  b.Refresh();
  EXPECT_GT(a.Grid().Changes().cells, activeBefore) << "the active view's grid is drawn again";
  EXPECT_EQ(b.Grid().Changes().cells, otherBefore);
  EXPECT_EQ(a.Grid().BackColorSel(), 0x123456u);
}

TEST_F(StreamTest, ResetAndDefaultSizeShapeTheGrid) {
  CvCriteriaList v;
  v.DefaultSize();
  EXPECT_EQ(v.Grid().Cols(), 4);
  EXPECT_EQ(v.Grid().Rows(), 10);
  EXPECT_EQ(v.Grid().FixedRows(), 1);
  v.Grid().setTextMatrix(2, 2, "x");
  v.Grid().setColWidth(0, 100);
  v.ResetGrid();
  EXPECT_EQ(v.Grid().TextMatrix(2, 2), "");
  EXPECT_EQ(v.Grid().ColWidth(0), 2 * forms::FlexGrid::kDefaultColWidth);
  EXPECT_EQ(v.Grid().Rows(), 10);
}

}  // namespace
}  // namespace designer::test
