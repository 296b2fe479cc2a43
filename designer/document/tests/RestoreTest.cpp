/*
 * Checks how an opened design gets its canvas back from two streams, the saved layout and the
 * rules text, and from the decisions already in the model. A usable layout is restored and bound
 * to the decisions, a missing or empty one is rebuilt from the rules text, and with neither stream
 * the decisions are drawn or a new tree is started. The tests fill the streams and the model, run
 * the load, and then read the call log, the canvas and the messages. These records pile up, so a
 * test that loads repeatedly clears them where it needs a fresh start.
 */
#include <gtest/gtest.h>

#include "FileFakes.h"

namespace designer::test {
namespace {

class Restore : public FileTest {
 protected:
  // Puts a decision into the model only; nothing is drawn for it. The returned pointer is the one
  // the model holds, so a test can check that a square's tag is this very object.
  std::shared_ptr<CmDecisionItem> Add(int n, const std::string& name) {
    auto item = std::make_shared<CmDecisionItem>();
    item->setIntID(int16_t(n));
    item->setStrID(name);
    item->setIntControl(ctlDone);
    app.decisions.add(item);
    return item;
  }
};

TEST_F(Restore, NeitherStreamStartsANewTree) {
  for (bool wizard : {false, true}) {
    app.rec.calls.clear();
    // The decision "Start" of the first pass has to go, because a load that finds decisions draws
    // them instead of starting a new tree.
    app.decisions.Clear();
    file.StartDecisionBuilderOnNew = wizard;
    ASSERT_TRUE(host.document.NewFile());
    file.LoadPlotboard();
    ASSERT_EQ(app.decisions.Count(), 1);
    ASSERT_TRUE(app.decisions.Selected());
    EXPECT_EQ(app.decisions.Selected()->strID(), "Start");
    for (const char* call :
         {"Canvas.Init", "Canvas.Show", "AddNew 0 0 1 Start", "Plotboard.ZoomExtents", "Canvas.LoadSettings",
          "Enabled mnuProject 1303 True", "Enabled mnuProject 1302 False", "SetStatus ", "HideProgressBar"})
      EXPECT_TRUE(Noted(call)) << call;
    EXPECT_EQ(std::count(app.rec.calls.begin(), app.rec.calls.end(), "ZoomOut"), 2);
    // The option decides one thing only: whether tool 1401 is called after the new tree is made.
    EXPECT_EQ(Noted("CallToolID 1401"), wizard);
    EXPECT_TRUE(Exists(kPlotboardStream));
    EXPECT_TRUE(Exists(kRulesFileStream));
  }
}

// Design data that lost its layout and its rules text: its decisions are
// drawn, each bound to its own square, and no new tree hides them.
TEST_F(Restore, DecisionsWithNeitherStreamAreDrawnInsteadOfANewTree) {
  auto a = Add(1, "A");
  auto b = Add(2, "B");
  file.LoadPlotboard();
  EXPECT_FALSE(Noted("AddNew 0 0 1 Start"));
  EXPECT_EQ(app.decisions.Count(), 2);
  for (const auto& item : {a, b}) {
    auto square = host.canvas.Of(item->intID());
    ASSERT_NE(square, nullptr) << item->strID();
    ASSERT_TRUE(square->TagVariant().IsObject()) << item->strID();
    // Compares pointers: the square has to carry the decision itself, not its number or a copy.
    EXPECT_EQ(square->TagVariant().Object(), item);
    EXPECT_EQ(square->Label(), item->strID());
  }
  EXPECT_TRUE(Noted("AddLog Decision \"B\" had no place on the canvas; it was added on the top level."));
  EXPECT_TRUE(app.dirty);
  EXPECT_FALSE(Noted("CallToolID 1401"));
}

TEST_F(Restore, NoOrAnEmptyLayoutIsRebuiltFromTheRulesText) {
  const std::string rules = Rules({Record(1, "A", "Info", "!GO B\t"), Record(2, "B", "Done")});
  // In the last case the explicit length 2 keeps the leading zero character, at which a plain
  // literal would end. A layout that starts with it counts as empty, even though its stream holds
  // two characters.
  struct Case {
    const char* name;
    bool layout;
    std::string text;
  } cases[] = {{"no layout", false, ""}, {"empty layout", true, ""}, {"layout of code 0", true, std::string("\0x", 2)}};
  for (const Case& c : cases) {
    app.rec.calls.clear();
    host.canvas.loaded = false;
    ASSERT_TRUE(host.document.NewFile());
    messages.clear();
    if (c.layout) Put(kPlotboardStream, c.text);
    Put(kRulesFileStream, rules);
    file.LoadPlotboard();
    EXPECT_TRUE(Noted("SetStatus Loading decision tree from rules file...")) << c.name;
    EXPECT_FALSE(Noted("AddNew 0 0 1 Start")) << c.name;
    EXPECT_FALSE(Noted("RestoreFromXML")) << c.name;
    EXPECT_EQ(host.canvas.At(2), (Placed{2, 112, -225})) << c.name;
    EXPECT_EQ(messages, std::vector<std::string>()) << c.name;
    // The rebuilt drawing is shown, once it is drawn, as a restored one is.
    const auto show = std::find(app.rec.calls.begin(), app.rec.calls.end(), "Canvas.Show");
    EXPECT_NE(show, app.rec.calls.end()) << c.name;
    // A positive distance means that Canvas.Show comes after the links are updated. Were the
    // status missing, find would give end() and the distance would be negative, so the check would
    // still fail.
    EXPECT_GT(show - std::find(app.rec.calls.begin(), app.rec.calls.end(), "SetStatus Updating links..."), 0) << c.name;
  }
}

TEST_F(Restore, ARulesTextThatCannotBeRebuiltSaysTheDesignIsOpenWithoutItsCanvas) {
  const std::string rules = Rules({Record(1, "A", "Info", "!GO B\t"), Record(2, "B", "Done")});
  ASSERT_TRUE(host.document.NewFile());
  Put(kRulesFileStream, rules);
  host.canvas.failOn = 2;
  file.LoadPlotboard();
  ASSERT_EQ(messages.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this tests the prefix. The
  // cause of the error stands between this part and the closing sentence checked next.
  EXPECT_EQ(messages[0].rfind("The decision tree of this design could not be read: ", 0), 0u) << messages[0];
  EXPECT_NE(messages[0].find(". The design is open without its canvas."), std::string::npos) << messages[0];
  EXPECT_NE(app.log.Value().find("CcFile.LoadRulesFile"), std::string::npos);
  EXPECT_FALSE(Noted("Canvas.Show"));
  // A rebuild that works says nothing.
  host.canvas.failOn = INT32_MIN;
  messages.clear();
  // The rules text is still in its stream, so the second load repeats the rebuild, this time on a
  // canvas that does not fail.
  file.LoadPlotboard();
  EXPECT_TRUE(messages.empty());
}

TEST_F(Restore, RestoredEntitiesAreBoundAndLostDecisionsGetAnEntity) {
  auto a = Add(1, "A");
  Add(2, "B");
  Add(3, "C");
  Add(4, "D");
  // The layout and the model overlap in part: 1 and 2 are in both, 7 is only on the canvas, and 3
  // and 4 are only in the model.
  Put(kPlotboardStream, "1,old A\n2,old B\n7,Orphan\n");
  file.LoadPlotboard();
  EXPECT_TRUE(Noted("Canvas.Show"));
  auto one = host.canvas.Of(1);
  // The name in the model wins over the label saved in the layout, so "old A" becomes "A".
  EXPECT_EQ(one->Label(), "A");
  ASSERT_TRUE(one->TagVariant().IsObject());
  EXPECT_EQ(one->TagVariant().Object(), a);
  auto orphan = host.canvas.Of(7);
  EXPECT_EQ(orphan->Label(), "Orphan");
  // With no decision to bind to, the entity is kept and its tag stays the plain number instead of
  // an object.
  EXPECT_EQ(automation::CStr(orphan->TagVariant()), "7");
  // C and D, one after the other, keep their records and get entities on
  // the top level right of the drawing.
  EXPECT_EQ(app.decisions.Count(), 4);
  // The lost decisions are placed in a row, 150 apart: 450 for C, then 600 for D.
  EXPECT_EQ(host.canvas.At(3), (Placed{3, 450, 0}));
  EXPECT_EQ(host.canvas.At(4), (Placed{4, 600, 0}));
  EXPECT_EQ(host.canvas.Of(4)->Label(), "D");
  EXPECT_TRUE(Noted("AddLog Decision \"C\" had no place on the canvas; it was added on the top level."));
  EXPECT_TRUE(app.dirty);
  for (const char* call : {"SetStatus Verifying Decision Tree...", "SquareGridByX -10 10", "SetStatus Refreshing...",
                           "Canvas.LoadSettings", "Canvas.UpdateScrollBars"})
    EXPECT_TRUE(Noted(call)) << call;
  EXPECT_FALSE(Noted("Canvas.RefreshThumbNail"));
}

TEST_F(Restore, AnUnreadableLayoutClosesTheDocument) {
  Add(1, "A");
  Put(kPlotboardStream, "garbage");
  file.LoadPlotboard();
  EXPECT_EQ(messages, std::vector<std::string>({"Error restoring decision tree. This file has been corrupted."}));
  EXPECT_TRUE(Noted("FileClose"));
  // The load stops at the failed restore, so neither the grid nor the project menu is touched.
  EXPECT_FALSE(Noted("SquareGridByX -10 10"));
  EXPECT_FALSE(Noted("Enabled mnuProject 1303 True"));
}

TEST_F(Restore, TheControlSelectorWidensToTheWidestNameOnly) {
  Add(1, "A");
  Add(2, "LongDecisionName");
  host.thumbNail = true;
  Put(kPlotboardStream, "1,A\n2,B\n");
  host.widths["barDecisionTree 1060"] = 50;
  file.LoadPlotboard();
  // "LongDecisionName" has 16 characters, which gives 16 * 10 + 300 = 460. That is more than the
  // 50 set before, so the selector grows; the 1000 set below is already wider and stays.
  EXPECT_EQ(host.widths["barDecisionTree 1060"], 16 * 10 + 300);
  EXPECT_TRUE(Noted("Canvas.CanvasChanged True"));
  EXPECT_TRUE(Noted("Canvas.RefreshThumbNail"));
  host.widths["barDecisionTree 1060"] = 1000;
  file.LoadPlotboard();
  EXPECT_EQ(host.widths["barDecisionTree 1060"], 1000);
}

TEST_F(Restore, ProjectTreeListsSelectorsAndPictures) {
  file.LoadData();
  EXPECT_TRUE(Noted("SetStatus Loading File..."));
  EXPECT_TRUE(Noted("RenameFile Loans.pwd"));
  EXPECT_FALSE(Noted("SetStatus Loading criteria lists from file..."));
  EXPECT_FALSE(Noted("SetStatus Loading pictures from file..."));
  EXPECT_EQ(app.log.Value(), "");

  Put("\\Databases\\SSS1", "a,b");
  Put("\\Databases\\SSS2", "a,b");
  // A selector under External must not be listed in the project tree, so SSS3 is missing from the
  // expected calls.
  Put("\\Databases\\External\\SSS3", "settings");
  Put("\\Images\\logo.jpg", "jpeg");
  app.rec.calls.clear();
  file.LoadData();
  std::vector<std::string> adds;
  for (const auto& c : app.rec.calls)
    if (c.rfind("Add", 0) == 0) adds.push_back(c);
  EXPECT_EQ(adds, std::vector<std::string>(
                      {"AddCriteriaList SSS1 False", "AddCriteriaList SSS2 False", "AddPicture logo.jpg False"}));
  EXPECT_TRUE(Noted("SetStatus Loading criteria lists from file..."));
  EXPECT_TRUE(Noted("SetStatus Loading pictures from file..."));
  EXPECT_TRUE(Noted("SetProgress 50"));
}

}  // namespace
}  // namespace designer::test
