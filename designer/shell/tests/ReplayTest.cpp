/*
 * Drives recorded edit steps backwards and forwards and compares the resulting design, canvas,
 * pictures and selector grid with the expected state. A test either makes an edit that records
 * itself or hands AddCommand a kind, two values that identify the target, the data after the
 * change and the data before it. UndoCommand then has to bring back the earlier data and move the
 * step to the redo list, and RedoCommand the reverse. What the fakes were asked to do collects as
 * text in app.rec.calls, which all tests read through the shared fixture, so several clear it
 * before the part they check.
 */
#include <gtest/gtest.h>

#include "shell/tests/UndoFixture.h"

namespace designer::edittest {
namespace {

using Grid = std::vector<std::vector<std::string>>;

// A design of Age (3, a list at 100,250, side 75) and Other (2) on the canvas.
class Replay : public UndoTest {
 protected:
  // Sets up both items before adding them to the collection, and places each on the canvas under
  // its ID written as text. The call list is emptied last, so a test does not mistake calls made
  // by this setup for calls made by a replay.
  Replay() {
    age->setIntID(3);
    age->setStrID("Age");
    age->setIntControl(ctlList);
    age->setCaption("How old?");
    other->setIntID(2);
    other->setStrID("Other");
    app.decisions.add(age);
    app.decisions.add(other);
    app.editCanvas.AddEntity("3", 100, 250, 75);
    app.editCanvas.AddEntity("2", 0, 0, 50);
    app.rec.calls.clear();
  }
  // Matches the whole text of a call at any position, so it proves that a call happened but not
  // when. Tests that care about order index the list or search from an iterator instead.
  bool Called(const std::string& call) const {
    return std::find(app.rec.calls.begin(), app.rec.calls.end(), call) != app.rec.calls.end();
  }
  // Gives position and size as one string, such as "100,250,75" for Age, the same form in which
  // steps carry a place.
  std::string Place(const std::string& key) { return GetPtsData(app.editCanvas.EntityPts(key)); }
  std::shared_ptr<CmDecisionItem> age = std::make_shared<CmDecisionItem>(), other = std::make_shared<CmDecisionItem>();
};

TEST_F(Replay, APropertyStepUndoneAndRedoneLeavesTheStateAfterTheChange) {
  SetProperty(age, 8014, Variant("help.htm"));
  ASSERT_EQ(undo.UndoCount(), 1);
  undo.UndoCommand();
  EXPECT_EQ(age->pwqHelpID(), "");
  EXPECT_EQ(app.decisions.Selected(), age);
  for (const char* call : {"Canvas.BringToFront", "ShowTab 1", "SelectProperty Help URL"})
    EXPECT_TRUE(Called(call)) << call;
  undo.RedoCommand();
  EXPECT_EQ(age->pwqHelpID(), "help.htm");
  EXPECT_TRUE(Called("ChangeListValue 8014 help.htm"));
  EXPECT_EQ(undo.UndoCount(), 1);
  EXPECT_EQ(undo.RedoCount(), 0);
  // After the round trip the step is again of kind 3 and carries the new value, so a further undo
  // starts from the same record as the first.
  EXPECT_EQ(undo.UndoStep(0)->Category, 3);
  EXPECT_EQ(automation::CStr(undo.UndoStep(0)->Data), "help.htm");
}

TEST_F(Replay, ACanvasThatIsNotLoadedIsLoadedFirst) {
  app.editCanvas.loaded = false;
  undo.AddCommand(1, Variant(int16_t(0)), Variant(int16_t(3)), Variant("new header"), Variant("old header"));
  // Emptied after AddCommand so that indexes 0 and 1 below are the first calls of the undo itself.
  app.rec.calls.clear();
  undo.UndoCommand();
  EXPECT_EQ(age->Heading(), "old header");
  // An assertion rather than an expectation, because the next two lines index the list and must
  // not run on a shorter one.
  ASSERT_GE(app.rec.calls.size(), 2u);
  EXPECT_EQ(app.rec.calls[0], "LoadPlotboard");
  EXPECT_EQ(app.rec.calls[1], "Canvas.BringToFront");
  EXPECT_TRUE(Called("AddHeading old header"));
  EXPECT_TRUE(Called("ShowTab 2"));
}

TEST_F(Replay, ClearedContentsComeBackWithTheirLines) {
  age->setOptsAndActs(Col({"^Young", "!GO Other"}));
  // The snapshot has to be taken before the contents are emptied. It becomes the step's old data,
  // while the Store() call inside AddCommand supplies the emptied state as the new data.
  std::string text = age->Store();
  undo.Clear();
  age->setOptsAndActs(Col({}));
  age->setCaption("");
  undo.AddCommand(0, Variant(int16_t(0)), Variant(int16_t(3)), Variant(age->Store()), Variant(text));
  undo.UndoCommand();
  undo.UndoCommand();
  EXPECT_EQ(age->Store(), text);
  EXPECT_EQ(age->Caption(), "How old?");
  EXPECT_EQ(Texts(age->OptsAndActs()), (std::vector<std::string>{"^Young", "!GO Other"}));
  // The restored line "!GO Other" leads from item 3 to Other, so its link has to be drawn again as
  // well.
  EXPECT_TRUE(Called("DrawLink 3 Other"));
  EXPECT_TRUE(Called("ShowTab 3"));
  EXPECT_TRUE(Called("RefreshThumbNail"));
}

TEST_F(Replay, AnAddedDecisionUndoneIsRemovedAndRedoneComesBackAlike) {
  auto seven = std::make_shared<CmDecisionItem>();
  seven->setIntID(7);
  seven->setStrID("Seven");
  seven->setCaption("Seventh");
  app.decisions.add(seven);
  app.editCanvas.AddEntity("7", 300, 400, 150);
  const std::string text = seven->Store();
  // Both places are equal because adding does not move anything; the item's stored text travels in
  // the third argument.
  undo.AddCommand(4, Variant(int16_t(7)), Variant(text), Variant("300,400,150"), Variant("300,400,150"));
  // Drops the test's own reference, so the item compared after the redo is the one the collection
  // hands out.
  seven.reset();

  undo.UndoCommand();
  EXPECT_FALSE(app.decisions.Exists(Variant(int16_t(7))));
  EXPECT_EQ(app.editCanvas.entities.count("7"), 0u);
  // An undone addition waits in the redo list as its opposite: kind 4 turns into 5, and the redo
  // turns it back into 4.
  EXPECT_EQ(undo.RedoStep(0)->Category, 5);

  // Starts from a different size so that the later check can only pass if the redo changes it: an
  // item of side 150 leaves 1155 as the size in force.
  app.editCanvas.setEntitySize(1153);
  undo.RedoCommand();
  auto back = app.decisions.Item(Variant(int16_t(7)));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Store(), text);
  EXPECT_EQ(Place("7"), "300,400,150");
  EXPECT_EQ(app.editCanvas.EntitySize(), 1155);
  EXPECT_EQ(app.decisions.Selected(), back);
  EXPECT_EQ(undo.UndoStep(0)->Category, 4);
}

TEST_F(Replay, UndoingTheDeletionOfALargeControlMakesLargeTheSizeForNewOnes) {
  auto nine = std::make_shared<CmDecisionItem>();
  nine->setIntID(9);
  nine->setStrID("Nine");
  undo.AddCommand(5, Variant(int16_t(9)), Variant(nine->Store()), Variant("10,20,150"), Variant("10,20,150"));
  undo.UndoCommand();
  EXPECT_TRUE(app.decisions.Exists(Variant(int16_t(9))));
  EXPECT_EQ(app.editCanvas.EntitySize(), 1155);
  EXPECT_EQ(Place("9"), "10,20,150");
  EXPECT_TRUE(Called("add Nine 1"));
  EXPECT_EQ(undo.RedoStep(0)->Category, 4);
}

TEST_F(Replay, AMoveGoesThroughTheGridControlBothWays) {
  app.editCanvas.AddEntity("3", 200, 300, 75);
  undo.AddCommand(6, Variant(int32_t(3)), Variant(int16_t(0)), Variant("200,300,75"), Variant("100,250,75"));
  undo.UndoCommand();
  EXPECT_EQ(Place("3"), "100,250,75");
  // The call carries the distance, not the target: from 200,300 back to 100,250 is -100 and -50.
  EXPECT_TRUE(Called("MoveEntity 3 -100 -50"));
  auto update = std::find(app.rec.calls.begin(), app.rec.calls.end(), "UpdateCanvas");
  ASSERT_NE(update, app.rec.calls.end());
  // Refresh has to be the very next call after the first UpdateCanvas.
  EXPECT_EQ(*(update + 1), "Refresh");
  undo.RedoCommand();
  EXPECT_EQ(Place("3"), "200,300,75");
}

TEST_F(Replay, PictureAndSelectorStepsGoThroughTheirCommands) {
  auto picture = std::make_shared<FakeObject>();
  app.pictures.pictures["logo"] = picture;
  undo.AddCommand(7, Variant(int16_t(0)), Variant(picture), Variant("logo"), Variant("logo"));
  undo.UndoCommand();
  EXPECT_EQ(app.pictures.pictures.count("logo"), 0u);
  undo.RedoCommand();
  // Compares pointers, so the redo must put back the same picture object and not an equal copy.
  EXPECT_EQ(app.pictures.pictures.at("logo"), picture);

  undo.AddCommand(9, Variant(int16_t(0)), Variant(int16_t(0)), Variant("banner"), Variant("logo"));
  app.pictures.Rename("logo", "banner");
  undo.UndoCommand();
  EXPECT_EQ(app.pictures.pictures.count("logo"), 1u);

  undo.AddCommand(10, Variant("Cars"), Variant(""), Variant(int16_t(1)), Variant(int16_t(0)));
  undo.UndoCommand();
  EXPECT_TRUE(Called("DeleteList Cars"));
  EXPECT_EQ(undo.RedoStep(0)->Category, 11);
  undo.AddCommand(11, Variant("Cars"), Variant("Make,Model\r\n"), Variant(int16_t(1)), Variant(int16_t(0)));
  app.rec.calls.clear();
  undo.UndoCommand();
  // The list was cleared just before the undo, so this fixes the full sequence: nothing extra,
  // nothing left out, in this order.
  EXPECT_EQ(app.rec.calls, (std::vector<std::string>{"Load \\Databases\\Cars", "PutText Make,Model\r\n",
                                                     "AddCriteriaList Cars", "CloseLoadedFile", "RecalcLayout"}));
  undo.AddCommand(13, Variant("Autos"), Variant(int16_t(0)), Variant("Autos"), Variant("Cars"));
  undo.UndoCommand();
  EXPECT_TRUE(Called("RenameList Autos Cars"));
}

// A selector grid: the property names, then two items.
class SelectorReplay : public Replay {
 protected:
  // Row 0 holds the property names, so items start at row 1. The comma in "Golf, GTI" and the tab
  // in the first note are there to test the quoting of cells in a step's text.
  SelectorReplay() { Editor().cells = {{"Make", "Model", "Note"}, {"VW", "Golf, GTI", "a\tb"}, {"BMW", "M3", "c"}}; }
  FakeSelectorEditor& Editor() { return app.selectors.editor; }
  void Record(int16_t kind, const Variant& item, const std::string& data, const std::string& old) {
    undo.AddCommand(kind, Variant("Cars"), item, Variant(data), Variant(old));
  }
};

TEST_F(SelectorReplay, ADeletedColumnComesBackAtItsIndexWithEveryCell) {
  const Grid full = Editor().cells;
  // The cells run from the name down through the items, each ended by a tab. A cell that contains
  // a comma or a tab stands in quotes, so column 2 reads Note, then the quoted a-tab-b, then c.
  // Columns 1, 2 and 0 cover a middle, a last and a first position.
  struct Case {
    int32_t col;
    std::string cells;
  } cases[] = {{1, "Model\t\"Golf, GTI\"\tM3\t"}, {2, "Note\t\"a\tb\"\tc\t"}, {0, "Make\tVW\tBMW\t"}};
  for (const auto& c : cases) {
    Editor().cells = full;
    Editor().col = c.col;
    Editor().DeleteColumn();
    Record(17, Variant(c.col), "", c.cells);
    undo.UndoCommand();
    EXPECT_EQ(Editor().cells, full) << c.col;
    EXPECT_EQ(undo.RedoStep(0)->Category, 14);
    undo.RedoCommand();
    EXPECT_EQ(Editor().Cols(), 2) << c.col;
  }
  // A step that cannot be carried out is logged under CcUndo, so its absence shows that all three
  // columns were replayed without a report.
  EXPECT_EQ(app.log.Value().find("CcUndo"), std::string::npos) << app.log.Value();
}

TEST_F(SelectorReplay, ADeletedLastRowComesBackLast) {
  const Grid full = Editor().cells;
  for (int32_t row : {2, 1}) {
    Editor().cells = full;
    std::string cells;
    // Builds the deleted row in the same form as a column's cells. Row 1 gives VW bare, then
    // "Golf, GTI" and the note in quotes, each followed by a tab.
    for (const auto& cell : full[size_t(row)])
      cells += (cell.find_first_of(",\t") != std::string::npos ? "\"" + cell + "\"" : cell) + "\t";
    Editor().row = row;
    Editor().DeleteRow();
    Record(18, Variant(row), "", cells);
    undo.UndoCommand();
    EXPECT_EQ(Editor().cells, full) << row;
    EXPECT_EQ(undo.RedoStep(0)->Category, 15);
    undo.RedoCommand();
    EXPECT_EQ(Editor().Rows(), 2) << row;
  }
}

TEST_F(SelectorReplay, CellAndNameStepsAndACellAddressThatDoesNotSplitInTwo) {
  // The cell address is row, then column: "1,0" is the first cell of the first item.
  Record(16, Variant("1,0"), "Audi", "VW");
  Editor().cells[1][0] = "Audi";
  undo.UndoCommand();
  EXPECT_EQ(Editor().cells[1][0], "VW");
  undo.RedoCommand();
  EXPECT_EQ(Editor().cells[1][0], "Audi");

  const Grid before = Editor().cells;
  // An address without a second part names no cell. The grid must stay as it was, yet the step
  // still changes lists; after the redo it sits above the earlier cell step, which makes two.
  Record(16, Variant("1"), "x", "y");
  undo.UndoCommand();
  EXPECT_EQ(Editor().cells, before);
  EXPECT_EQ(undo.RedoCount(), 1);
  undo.RedoCommand();
  EXPECT_EQ(undo.UndoCount(), 2);

  Record(19, Variant(int32_t(2)), "Remark", "Note");
  Editor().cells[0][2] = "Remark";
  undo.UndoCommand();
  EXPECT_EQ(Editor().cells[0][2], "Note");

  // Undoing an added row deletes it. With row 1 gone, BMW moves up from row 2 and two rows remain,
  // the names included.
  Record(15, Variant(int32_t(1)), "", "");
  undo.UndoCommand();
  EXPECT_EQ(Editor().Rows(), 2);
  EXPECT_EQ(Editor().cells[1][0], "BMW");
}

TEST_F(SelectorReplay, AStepOfAClosedEditorOpensItFirst) {
  app.selectors.open = false;
  Record(19, Variant(int32_t(0)), "Brand", "Make");
  undo.UndoCommand();
  EXPECT_EQ(Editor().cells[0][0], "Make");
  ASSERT_TRUE(Called("EditList Cars"));
  auto open = std::find(app.rec.calls.begin(), app.rec.calls.end(), "EditList Cars");
  // Searching from the EditList call onwards checks the order: the editor comes to the front after
  // the list has been opened.
  EXPECT_NE(std::find(open, app.rec.calls.end(), "Editor.BringToFront"), app.rec.calls.end());
}

TEST_F(Replay, AStepWhoseTargetIsGoneIsReportedAndStillMoves) {
  // No item 42 exists, so neither step can be applied. Both must still reach the redo list and
  // leave Changing() false, otherwise one bad step would block the ones beneath it.
  undo.AddCommand(0, Variant(int16_t(0)), Variant(int16_t(42)), Variant("a"), Variant("b"));
  undo.AddCommand(6, Variant(int32_t(42)), Variant(int16_t(0)), Variant("1,2,50"), Variant("3,4,50"));
  undo.UndoCommand();
  undo.UndoCommand();
  EXPECT_EQ(undo.UndoCount(), 0);
  EXPECT_EQ(undo.RedoCount(), 2);
  EXPECT_FALSE(undo.Changing());
  EXPECT_NE(app.log.Value().find("CcUndo.ExecuteCommand"), std::string::npos);
  undo.RedoCommand();
  EXPECT_EQ(undo.UndoCount(), 1);
}

}  // namespace
}  // namespace designer::edittest
