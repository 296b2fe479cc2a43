/*
 * Drives find, find next, replace and replace all over decisions, open selector editors and stored
 * selectors. Setup opens the pane and fills it in, a command runs, and the outcome is read from
 * the recorded calls, the message boxes, the grids and the stored streams. A search starts at the
 * selected decision or the active editor's cell, so tests place these before the command. Which
 * window is active decides the default area, and in Everything whether decisions or selectors come
 * first. The record and the messages grow until a test clears them.
 */
#include <gtest/gtest.h>

#include <set>

#include "ledgro/CLedgro.h"
#include "shell/FindAdapters.h"
#include "shell/tests/FindFakes.h"

namespace designer::edittest {
namespace {

using automation::Variant;
using Strings = std::vector<std::string>;

// These are positions in the pane's cboSearch list, and the next ones positions in cboArea; they
// must follow the order of the entries there.
constexpr int32_t kBackward = 0, kForward = 1, kAll = 2;
constexpr int32_t kTree = 0, kThisControl = 1, kThisSelector = 2, kOpenSelectors = 3, kAllSelectors = 4,
                  kEverything = 5;
const std::string kNotFound = "Search text is not found.";
// Builds the replace-all message with its singular: Count(1) ends in "1 replacement was made.",
// Count(0) in "0 replacements were made."
std::string Count(int n) {
  return "The specified region has been searched. " + std::to_string(n) +
         (n == 1 ? " replacement was made." : " replacements were made.");
}

TEST_F(FindTest, FindShowsThePaneResetsItsListsAndSearchesNothing) {
  struct Case {
    int32_t tag;
    std::string area;
  } cases[] = {{1, "Decision Tree"}, {2, "This Solution Set Selector Only"}, {0, "Everything"}, {3, "Everything"}};
  Decisions({{1, "cat"}});
  for (const auto& c : cases) {
    app.activeTag = c.tag;
    app.rec.calls.clear();
    edit.Find();
    EXPECT_TRUE(bars->Bands("barFind").Visible());
    EXPECT_EQ(Pane().cboSearch->ListCount(), 3);
    EXPECT_EQ(Pane().cboSearch->Text(), "Forward");
    EXPECT_EQ(Pane().cboArea->ListCount(), 6);
    EXPECT_EQ(Pane().cboArea->Text(), c.area) << c.tag;
    // Leaves the pane changed and hidden, so the next round shows that Find resets the direction
    // and shows the band again.
    Pane().cboSearch->setListIndex(kBackward);
    Pane().txtFind->setText("cat");
    bands.HideToolBar("barFind");
  }
  // Found in decision 1 had it searched; the timer selects the find text.
  EXPECT_TRUE(Selections().empty());
  EXPECT_TRUE(messages.shown.empty());
  // A caret at 1 with nothing selected differs from what the timer must produce: start 0 and
  // length 3, all of "cat".
  Pane().txtFind->setSelStart(1);
  Pane().txtFind->setSelLength(0);
  edit.Find();
  ASSERT_TRUE(Pane().Timer1->Running());
  Pane().Timer1->Fire();
  EXPECT_EQ(Pane().txtFind->SelStart(), 0);
  EXPECT_EQ(Pane().txtFind->SelLength(), 3);
  EXPECT_FALSE(Pane().Timer1->Running());
  EXPECT_TRUE(Selections().empty());
}

TEST_F(FindTest, EmptyBoxesDisableTheirButtonsAndAnEmptyFindTextFindsNothing) {
  Decisions({{1, "cat"}, {2, "dog"}});
  edit.Find();
  EXPECT_FALSE(Pane().cmdFindNext->Enabled());
  EXPECT_FALSE(Pane().cmdReplace->Enabled());
  Pane().txtFind->setText("c");
  EXPECT_TRUE(Pane().cmdFindNext->Enabled());
  // Find Next needs the find text alone, the two replace buttons need a replacement as well.
  EXPECT_FALSE(Pane().cmdReplaceAll->Enabled());
  Pane().txtReplace->setText("x");
  EXPECT_TRUE(Pane().cmdReplace->Enabled());
  EXPECT_TRUE(Pane().cmdReplaceAll->Enabled());
  Pane().txtReplace->setText("");
  EXPECT_FALSE(Pane().cmdReplace->Enabled());
  EXPECT_FALSE(Pane().cmdReplaceAll->Enabled());
  Pane().txtFind->setText("");
  EXPECT_FALSE(Pane().cmdFindNext->Enabled());
  // The Edit menu's Find Next with nothing to find: no hit at every position.
  edit.FindNext();
  EXPECT_EQ(messages.shown, Strings{kNotFound});
  EXPECT_TRUE(Selections().empty());
}

TEST_F(FindTest, AMissReportsAndTheNextSearchStartsAtTheSelectedDecisionAgain) {
  // From decision 3 the first call finds 4 and the second runs off the end and reports. Backward
  // then asks the properties window about decision 4, gets no, and finds 2.
  Decisions({{1, "none"}, {2, "cat"}, {3, "none"}, {4, "cat"}});
  app.decisions.setSelected(Item(3));
  Setup("cat", kForward, kTree);
  edit.FindNext();
  edit.FindNext();
  EXPECT_EQ(Selections(), Strings{"4"});
  EXPECT_EQ(messages.shown, Strings{kNotFound});
  // The miss restarted at the selection, decision 4, which the properties window searches.
  app.rec.calls.clear();
  Pane().cboSearch->setListIndex(kBackward);
  edit.FindNext();
  EXPECT_EQ(Selections(), Strings{"2"});
  EXPECT_EQ(app.rec.calls.front(), "Properties.Find cat");
}

// Decisions 1 to 9, decision 5 selected; the decisions in hits hold "cat".
class Walk : public FindTest {
 protected:
  void Make(std::set<int> hits, int16_t selected = 5) {
    for (int16_t n = 1; n <= 9; ++n) Decisions({{n, hits.count(n) ? "a cat" : "none"}});
    app.decisions.setSelected(Item(selected));
  }
  // The decisions Find Next selects, one per call, until the first miss.
  Strings Run(int32_t direction, int32_t area = kTree, int most = 12) {
    Setup("cat", direction, area);
    app.rec.calls.clear();
    // Stops at the first message or when the limit in most is reached. Messages left from an
    // earlier run end the loop before it starts, so clear them before another Run.
    for (int k = 0; k < most && messages.shown.empty(); ++k) edit.FindNext();
    return Selections();
  }
};

TEST_F(Walk, BackwardAndForwardStopAtTheEnds) {
  // Decision 5, the start, holds no "cat" and the properties window answers no, so the first hit
  // is its neighbour, 4. The fifth call finds nothing below 1 and reports.
  Make({1, 2, 3, 4, 6, 7, 8, 9});
  EXPECT_EQ(Run(kBackward), (Strings{"4", "3", "2", "1"}));
  EXPECT_EQ(messages.shown, Strings{kNotFound});
}

TEST_F(Walk, ForwardRunsToTheLastDecision) {
  Make({1, 2, 3, 4, 6, 7, 8, 9});
  EXPECT_EQ(Run(kForward), (Strings{"6", "7", "8", "9"}));
}

TEST_F(Walk, AllDirectionsWrapsToTheFirstAndStopsBeforeTheStart) {
  Make({1, 2, 3, 4, 6, 7, 8, 9});
  // Limited to eight calls, one for each hit; from 9 the search goes on at 1 and the last hit is
  // 4, just before the start.
  EXPECT_EQ(Run(kAll, kTree, 8), (Strings{"6", "7", "8", "9", "1", "2", "3", "4"}));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Walk, AllDirectionsVisitsEachDecisionOnceAndThisControlOnlyIsTheSame) {
  for (int32_t area : {kTree, kThisControl}) {
    Make({3});
    // One call must go the whole way: 6 to 9, then 1, 2 and the hit in 3.
    EXPECT_EQ(Run(kAll, area, 1), Strings{"3"}) << area;
    app.decisions.Clear();
    Make({});
    messages.shown.clear();
    EXPECT_TRUE(Run(kAll, area, 1).empty());
    EXPECT_EQ(messages.shown, Strings{kNotFound});
    app.decisions.Clear();
    messages.shown.clear();
  }
  // From decision 1 it runs to 9 only.
  Make({9}, 1);
  EXPECT_EQ(Run(kAll, kTree, 1), Strings{"9"});
}

TEST_F(Walk, AllDirectionsInEverythingDoesNotWrap) {
  Make({3});
  app.activeTag = 1;
  // Decision 3 lies behind the start at 5, and in this area the search ends without going back for
  // it.
  EXPECT_TRUE(Run(kAll, kEverything, 1).empty());
  EXPECT_EQ(messages.shown, Strings{kNotFound});
}

TEST_F(Walk, AHitInTheSelectedDecisionIsTheProperties) {
  Make({});
  // No caption holds the text, so the hit in decision 5 rests on the properties window's answer
  // alone.
  properties.answer = true;
  EXPECT_EQ(Run(kForward, kTree, 1), Strings{"5"});
  // The properties window selected the hit already; it is not asked again.
  EXPECT_EQ(app.rec.calls, (Strings{"Properties.Find cat", "SelectDecision 5", "Canvas.BringToFront"}));
}

TEST_F(Walk, NumbersWithoutADecisionAreSkippedAndNumbersAboveTheCountReached) {
  // Three decisions with numbers up to 12: a search that stopped at the count, 3, would miss the
  // last one.
  Decisions({{1, "none"}, {2, "none"}, {12, "a cat"}});
  Setup("cat", kForward, kTree);
  canvas.loaded = false;
  app.rec.calls.clear();
  edit.FindNext();
  EXPECT_EQ(Selections(), Strings{"12"});
  // The canvas is restored first; the properties window selects the text anew.
  EXPECT_EQ(app.rec.calls.front(), "LoadPlotboard");
  EXPECT_EQ(app.rec.calls.back(), "Canvas.BringToFront");
  EXPECT_NE(std::find(app.rec.calls.begin(), app.rec.calls.end(), "Properties.Find cat restart"), app.rec.calls.end());
}

TEST_F(FindTest, TheComparedFieldsIncludeTheInterfaceButNotHelpAddressOrRange) {
  Decisions({{1, "none"}, {2, "none"}});
  // The captions hold neither text, so decision 1 can be found by its input interface alone, and
  // decision 2 would be found if pwqHelpID, minimum or maximum were compared.
  Item(1)->setIntControl(ctlNumBox);
  Item(2)->setPwqHelpID("zebra.htm");
  Item(2)->setMin("zebra");
  Item(2)->setMax("zebra");
  Setup("Box", kForward, kTree);
  edit.FindNext();
  EXPECT_EQ(Selections(), Strings{"1"});
  Setup("zebra", kForward, kTree);
  edit.FindNext();
  EXPECT_EQ(messages.shown, Strings{kNotFound});
  // Replace All leaves the input interface alone.
  messages.shown.clear();
  Setup("Box", kForward, kTree, "List");
  edit.ReplaceAll();
  EXPECT_EQ(Item(1)->intControl(), ctlNumBox);
  EXPECT_EQ(messages.shown, Strings{Count(0)});
}

TEST_F(FindTest, ReplaceWithTheCanvasActiveGoesToThePropertiesWindowAndSearchesOn) {
  Decisions({{1, "cat"}, {2, "a cat"}});
  app.decisions.setSelected(Item(1));
  app.activeTag = 1;
  Setup("cat", kForward, kTree, "dog");
  app.rec.calls.clear();
  // The properties window is told to replace in the selected decision 1, then the search goes on
  // and selects 2. The fake changes no caption.
  edit.Replace();
  ASSERT_FALSE(app.rec.calls.empty());
  EXPECT_EQ(app.rec.calls.front(), "Properties.Replace dog");
  EXPECT_EQ(Selections(), Strings{"2"});
  // Replace itself records nothing to undo.
  EXPECT_EQ(edit.Undo()->UndoCount(), 0);
}

TEST_F(FindTest, ReplaceAllReportsItsCountAndPassesTheSelectedDecisionToTheProperties) {
  Decisions({{1, "cat"}, {2, "none"}, {3, "a cat"}});
  app.decisions.setSelected(Item(1));
  properties.answer = true;
  // Joins the one replacement in decision 3 to make the reported 2. Decision 1 keeps "cat" because
  // the fake does not edit it.
  properties.replaced = 1;
  Setup("cat", kForward, kTree, "dog");
  edit.ReplaceAll();
  // Decision 1 went to the properties window, which replaces there; what it
  // met is counted too.
  EXPECT_EQ(messages.shown, Strings{Count(2)});
  EXPECT_EQ(Item(3)->Caption(), "a dog");
  EXPECT_EQ(Item(1)->Caption(), "cat");
  EXPECT_TRUE(app.dirty);
  messages.shown.clear();
  app.dirty = false;
  Item(1)->setCaption("dog");
  properties.replaced = 0;
  edit.ReplaceAll();
  EXPECT_EQ(messages.shown, Strings{Count(0)});
  EXPECT_FALSE(app.dirty);
  // The Edit menu's Find Next replaces again after Replace All, from the
  // decision the walk ended on; the pane's button finds.
  app.decisions.setSelected(nullptr);
  Item(3)->setCaption("cat");
  messages.shown.clear();
  edit.FindNext();
  EXPECT_EQ(messages.shown, Strings{Count(1)});
  Item(3)->setCaption("cat");
  app.rec.calls.clear();
  Pane().cmdFindNext->setEnabled(true);
  Pane().cmdFindNext->UserClick();
  EXPECT_EQ(Selections(), Strings{"3"});
}

TEST_F(FindTest, ReplaceAllReplacesEveryOccurrenceOnceWhereverItStands) {
  Decisions({{1, "none"}, {2, "cat"}});
  auto d = Item(1);
  // The 6 replacements are two in the first line, one in the last, one each in the heading and the
  // default, and one in decision 2's caption.
  d->setOptsAndActs(Col({"^cat and cat", "!GO D2", "^last cat"}));
  d->setHeading("<B>cat</B>");
  d->setDefaultValue(Variant("cat"));
  d->setRvqHelpID(12);
  // "cats" holds "cat" itself, so text just put in must not be searched again, or it would grow to
  // "catss".
  Setup("cat", kForward, kTree, "cats");
  edit.ReplaceAll();
  EXPECT_EQ(Texts(d->OptsAndActs()), (Strings{"^cats and cats", "!GO D2", "^last cats"}));
  EXPECT_EQ(d->Heading(), "<B>cats</B>");
  EXPECT_EQ(automation::CStr(d->DefaultValue()), "cats");
  EXPECT_EQ(Item(2)->Caption(), "cats");
  EXPECT_EQ(messages.shown, Strings{Count(6)});
  // A help number that does not stay a whole number is logged once and counts nothing.
  messages.shown.clear();
  Setup("12", kForward, kTree, "x");
  edit.ReplaceAll();
  EXPECT_EQ(d->rvqHelpID(), 12);
  EXPECT_EQ(messages.shown, Strings{Count(0)});
  const std::string log = Log();
  EXPECT_NE(log.find("CcEdit.FindInDT"), std::string::npos);
  // The first and last place found are the same, so the name stands in the log exactly once.
  EXPECT_EQ(log.find("CcEdit.FindInDT"), log.rfind("CcEdit.FindInDT"));
}

TEST_F(FindTest, ReplaceAllRenamesThroughTheManagerAndSkipsARefusedName) {
  Decisions({{1, "none"}, {2, "none"}});
  Item(1)->setStrID("Age");
  Item(2)->setStrID("Ages");
  // The decisions were added under D1 and D2, so the manager must learn the new names before it
  // can look them up or see a clash.
  app.decisions.Rename("D1", "Age", 1);
  app.decisions.Rename("D2", "Ages", 2);
  Setup("Age", kForward, kTree, "Years");
  // Without this "Age" would also match inside "Ages", the name of decision 2.
  Pane().chkWhole->setValue(1);
  Pane().chkMatchCase->setValue(1);
  edit.ReplaceAll();
  EXPECT_EQ(Item(1)->strID(), "Years");
  EXPECT_EQ(app.decisions.Item(Variant("YEARS")), Item(1));
  EXPECT_FALSE(app.decisions.Exists(Variant("Age")));
  // "Years" → "Ages" clashes with decision 2: skipped and logged.
  Setup("Years", kForward, kTree, "Ages");
  edit.ReplaceAll();
  EXPECT_EQ(Item(1)->strID(), "Years");
  EXPECT_NE(Log().find("\"Ages\""), std::string::npos);
  EXPECT_EQ(messages.shown.back(), Count(0));
}

// ---- selectors ----

class Selectors : public FindTest {
 protected:
  // Makes a selector editor the active window, so Find offers the active selector as its area and
  // Everything begins with the selectors.
  Selectors() { app.activeTag = 2; }
  FakeFindSelector& Open(const std::string& name, std::vector<std::vector<std::string>> cells) {
    return selectors.Open(name, std::move(cells));
  }
  std::pair<int32_t, int32_t> At() {
    auto* v = selectors.ActiveList();
    return {v->Row(), v->Col()};
  }
};

TEST_F(Selectors, OpenEditorsAreSearchedInTheirGridsAndOnlyAllReadsTheStoredOnes) {
  store.streams = {{"Cars", "Name,Make\r\nBeetle,cat\r\n"}, {"Pets", "Name\r\ncat\r\n"}};
  auto& cars = Open("Cars", {{"Name", "Make"}, {"Beetle", "VW"}});  // unsaved edit: "cat" gone
  Setup("cat", kForward, kOpenSelectors);
  edit.FindNext();
  EXPECT_EQ(messages.shown, Strings{kNotFound});
  EXPECT_TRUE(store.reads.empty());
  messages.shown.clear();
  Setup("cat", kForward, kAllSelectors);
  edit.FindNext();
  EXPECT_TRUE(messages.shown.empty());
  // The first read is checked, not the whole list, because EditList reads Pets again to open it.
  // Cars is not read: its open grid stands for it.
  EXPECT_EQ(store.reads.front(), "Pets");
  EXPECT_EQ(std::count(store.reads.begin(), store.reads.end(), "Cars"), 0);
  // The stored hit is opened in its editor at the cell.
  EXPECT_EQ(selectors.ActiveList()->Name(), "Pets");
  EXPECT_EQ(At(), (std::pair<int32_t, int32_t>{1, 0}));
  EXPECT_TRUE(store.writes.empty());
  EXPECT_EQ(store.streams[1].second, "Name\r\ncat\r\n");
  (void)cars;
}

TEST_F(Selectors, FindNextStepsFromHitToHitAndBackwardNeverReachesThePropertyNames) {
  auto& v = Open("Pets", {{"cat", "Kind"}, {"Tom", "cat"}, {"cat", "Dog"}});
  Setup("cat", kForward, kThisSelector);
  Strings hits;
  for (int k = 0; k < 3 && messages.shown.empty(); ++k) {
    edit.FindNext();
    if (messages.shown.empty()) hits.push_back(std::to_string(v.row) + "," + std::to_string(v.col));
  }
  // From row 0, column 0 Forward reaches the property names.
  EXPECT_EQ(hits, (Strings{"0,0", "1,1", "2,0"}));
  messages.shown.clear();
  v.row = 2;
  v.col = 1;
  Setup("cat", kBackward, kThisSelector);
  hits.clear();
  for (int k = 0; k < 4 && messages.shown.empty(); ++k) {
    edit.FindNext();
    if (messages.shown.empty()) hits.push_back(std::to_string(v.row) + "," + std::to_string(v.col));
  }
  // The last hit, (2, 0), is skipped; row 0 holds "cat" but is never reached.
  EXPECT_EQ(hits, Strings{"1,1"});
  EXPECT_EQ(messages.shown, Strings{kNotFound});
  // Forward from row 1 never goes back to row 0; All Directions wraps to row 1.
  messages.shown.clear();
  v.row = 2;
  v.col = 1;
  Setup("cat", kForward, kThisSelector);
  edit.FindNext();
  EXPECT_EQ(messages.shown, Strings{kNotFound});
  v.row = 2;
  v.col = 1;
  Setup("cat", kAll, kThisSelector);
  // From (2, 1) the search passes the end and starts over at row 1: "Tom" in (1, 0) does not
  // match, (1, 1) does, and "cat" in row 0 is passed over.
  edit.FindNext();
  EXPECT_EQ(At(), (std::pair<int32_t, int32_t>{1, 1}));
}

TEST_F(Selectors, ReplaceAllRewritesOnlyChangedStreamsKeepingCellsWhole) {
  // Quotes keep "a,a" one cell and must be written back, and the tab in "b\tc" must survive.
  store.streams = {{"Cars", "Title,Kind\r\n\"a,a\",b\tc\r\n"}, {"Pets", "Title\r\nTom\r\n"}};
  auto& open = Open("Open", {{"Title"}, {"a and a"}});
  Setup("a", kForward, kAllSelectors, "b");
  edit.ReplaceAll();
  EXPECT_EQ(store.streams[0].second, "Title,Kind\r\n\"b,b\",b\tc\r\n");
  EXPECT_EQ(store.writes, Strings{"Cars"});
  EXPECT_EQ(store.streams[1].second, "Title\r\nTom\r\n");
  EXPECT_EQ(open.cells[1][0], "b bnd b");
  EXPECT_TRUE(open.dirty);
  // Two from "a,a" in Cars and three from "a and a", where the a of "and" counts too.
  EXPECT_EQ(messages.shown, Strings{Count(5)});
}

TEST_F(Selectors, ReplaceAllInTheActiveSelectorOnlyMarksItChanged) {
  auto& other = Open("Other", {{"Name"}, {"cat"}});
  auto& v = Open("Pets", {{"Name"}, {"cat and cat"}});
  Setup("cat", kForward, kThisSelector, "dog");
  edit.ReplaceAll();
  EXPECT_EQ(v.cells[1][0], "dog and dog");
  EXPECT_TRUE(v.dirty);
  EXPECT_EQ(other.cells[1][0], "cat");
  EXPECT_FALSE(other.dirty);
  EXPECT_EQ(messages.shown, Strings{Count(2)});
}

TEST_F(Selectors, AStreamThatCannotBeParsedIsReportedByNameAndLeftAsItIs) {
  // The quote before open is not closed, so this stream cannot be split into cells; Pets after it
  // must still be handled.
  store.streams = {{"Broken", "Name\r\n\"open cat\r\n"}, {"Pets", "Name\r\ncat\r\n"}};
  Setup("cat", kForward, kAllSelectors, "dog");
  edit.ReplaceAll();
  EXPECT_EQ(store.streams[0].second, "Name\r\n\"open cat\r\n");
  EXPECT_EQ(store.streams[1].second, "Name\r\ndog\r\n");
  EXPECT_NE(Log().find("\"Broken\""), std::string::npos);
  EXPECT_EQ(messages.shown, Strings{Count(1)});
}

TEST_F(Selectors, ReplaceChangesTheCellOnlyWhileTheHitHoldsTheFindTextInItsCase) {
  auto& v = Open("Pets", {{"Name"}, {"Cat"}, {"cat"}});
  // Starts on the first value row; the search hits this cell itself, as case does not count.
  v.row = 1;
  Setup("cat", kForward, kThisSelector, "dog");
  edit.FindNext();
  ASSERT_EQ(At(), (std::pair<int32_t, int32_t>{1, 0}));
  // Match Case was off: "Cat" is not "cat", so nothing changes and the search goes on.
  edit.Replace();
  EXPECT_EQ(v.cells[1][0], "Cat");
  EXPECT_EQ(At(), (std::pair<int32_t, int32_t>{2, 0}));
  EXPECT_FALSE(v.dirty);
  edit.Replace();
  EXPECT_EQ(v.cells[2][0], "dog");
  EXPECT_TRUE(v.dirty);
}

TEST_F(Selectors, ReplaceWithThePaneHiddenOnlyShowsIt) {
  auto& v = Open("Pets", {{"Name"}, {"cat"}});
  Setup("cat", kForward, kThisSelector, "dog");
  edit.FindNext();
  // Changed from the area Find picks, so its return to the active selector proves that Replace
  // opened the pane as Find does.
  Pane().cboArea->setListIndex(kOpenSelectors);
  bands.HideToolBar("barFind");
  edit.Replace();
  EXPECT_TRUE(bars->Bands("barFind").Visible());
  EXPECT_EQ(v.cells[1][0], "cat");
  EXPECT_EQ(Pane().cboArea->ListIndex(), kThisSelector);
  bands.HideToolBar("barFind");
  edit.ReplaceAll();
  EXPECT_EQ(v.cells[1][0], "cat");
  EXPECT_EQ(messages.shown.size(), 0u);
}

TEST_F(Selectors, EverythingSearchesTheSelectorsFirstWithAnEditorActive) {
  Decisions({{1, "cat"}});
  auto& v = Open("Pets", {{"Name"}, {"cat"}});
  Setup("cat", kForward, kEverything);
  edit.FindNext();
  EXPECT_EQ(At(), (std::pair<int32_t, int32_t>{1, 0}));
  EXPECT_TRUE(Selections().empty());
  edit.FindNext();
  EXPECT_EQ(Selections(), Strings{"1"});
  // With the canvas active the decisions come first, then the selectors from row 0.
  app.activeTag = 1;
  v.row = 1;
  app.decisions.setSelected(nullptr);
  Setup("cat", kForward, kEverything);
  // With no hit left in the decisions the search gets to the selectors; (0, 0) shows that it
  // begins at row 0 although the editor stood at row 1.
  Item(1)->setCaption("none");
  v.cells[0][0] = "cat";
  edit.FindNext();
  EXPECT_EQ(At(), (std::pair<int32_t, int32_t>{0, 0}));
}

TEST_F(Selectors, TheDocumentsStreamsAreReadWithTheirQuotesAndOnlyAChangedOneRewritten) {
  auto file = std::make_shared<ledgro::CLedgro>();
  ASSERT_TRUE(file->NewFile());
  ledgro::CFilesIO& files = *file->CFilesIO();
  // Writes one stream the way a selector lies in the document: under \Databases\, opened, filled
  // and closed before the next.
  const auto put = [&](const std::string& name, const std::string& text) {
    files.Load("\\Databases\\" + name);
    files.PutInFile(Variant(text), 0);
    files.CloseLoadedFile();
  };
  put("Cars", "Title,Kind\r\n\"a,a\",b\r\n");
  put("Pets", "Title\r\nTom\r\n");
  StoredSelectors real(files);
  EXPECT_EQ(real.Names(), (Strings{"Cars", "Pets"}));
  EXPECT_FALSE(real.Read("Boats").has_value());
  EXPECT_EQ(real.Names().size(), 2u) << "reading a missing selector made it";
  EXPECT_EQ(real.Read("Cars"), "Title,Kind\r\n\"a,a\",b\r\n");

  // Swaps the fake store for the document's own. The canvas and the properties window are left
  // unset, as this area holds selectors alone.
  FindServices s;
  s.bars = bars.get();
  s.bands = &bands;
  s.selectors = &selectors;
  s.store = &real;
  edit.setFindServices(s);
  Setup("a", kForward, kAllSelectors, "b");
  edit.ReplaceAll();
  EXPECT_EQ(messages.shown, Strings{Count(2)});
  EXPECT_EQ(real.Read("Cars"), "Title,Kind\r\n\"b,b\",b\r\n");
  EXPECT_EQ(real.Read("Pets"), "Title\r\nTom\r\n");
}

}  // namespace
}  // namespace designer::edittest
