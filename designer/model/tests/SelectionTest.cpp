/*
 * Selections are made on a manager with three decisions, and the order of the resulting view calls
 * is compared as well as the final state. The fakes write their calls into one shared recorder,
 * which Select empties first so that a comparison covers one selection. Tests come in through
 * setSelected, SetSelectedDecision, ChangeSelector or the selector's event. The flags
 * mblnSetSelector and Changing() keep that event from starting a second selection inside the
 * first.
 */
#include <gtest/gtest.h>

#include "Fakes.h"
#include "model/CmDecisionManager.h"

namespace designer::test {
namespace {

using Lines = std::vector<std::string>;

// A design of Other (2), Age (3) and an unnamed 5, shown on a loaded canvas.
class Selection : public ModelTest {
 protected:
  // The order of adding fixes the selector positions used below: Other 0, Age 1 and the unnamed
  // decision 2. The canvas has to be loaded, as otherwise a selection is stored without updating
  // the views.
  Selection() {
    for (auto& d : {other, age, five}) m.add(d);
    app.canvas.mblnLoaded = true;
  }
  // Selects with the recorder emptied first.
  void Select(const std::shared_ptr<CmDecisionItem>& item) {
    app.rec.calls.clear();
    m.setSelected(item);
  }
  // The main window's handler of the selector's event, as the shell runs it.
  void SelectorEvent(const std::string& text) {
    app.mblnToolChanging = true;
    // An event raised while code moves the selector, or while a selection is under way, must be
    // ignored. Without these two checks each move by code would select again from within itself.
    if (!m.mblnSetSelector && !m.Changing()) m.SetSelectedDecision(Variant(text));
    app.mblnToolChanging = false;
  }
  // Whole texts are compared, arguments included, so a call with another number or flag is not
  // counted.
  size_t Count(const std::string& call) const {
    return size_t(std::count(app.rec.calls.begin(), app.rec.calls.end(), call));
  }
  CmDecisionManager& m = app.decisions;
  std::shared_ptr<CmDecisionItem> other = Decision(2, "Other"), age = Decision(3, "Age"), five = Decision(5);
};

TEST_F(Selection, SelectingCommitsThePreviousEditsThenShowsTheNewDecisionEverywhere) {
  m.setSelected(other);
  app.properties.visible = true;
  app.preview.visible = true;
  app.ctlPreview.visible = true;
  Select(age);
  // The edits are saved under Other before anything shows Age; in the reverse order, text still in
  // the properties window would go into the wrong decision. Preview.Loading is True around the
  // saving only.
  EXPECT_EQ(app.rec.calls, (Lines{"Preview.Loading True",
                                  "SaveCurrProperty Other",
                                  "SaveHeading",
                                  "SaveOptsAndActs",
                                  "Preview.Loading False",
                                  "Plotboard.SelectEntity 3 False False False False",
                                  "Plotboard.HilightEntity 3 False False False False",
                                  "Selector.ListIndex 1",
                                  "RecalcLayout",
                                  "DeHilightEntities",
                                  "DeSelectEntities",
                                  "Canvas.SelectEntity 3",
                                  "Enabled barStandard 204 True",
                                  "Enabled barStandard 203 True",
                                  "Enabled mnuEdit 204 True",
                                  "Enabled mnuEdit 203 True",
                                  "LoadProperties Age",
                                  "LoadOptionsAndActions",
                                  "SetCaption Age",
                                  "Preview.Update",
                                  "CtlPreview.Update"}));
  EXPECT_EQ(m.Selected(), age);
  EXPECT_EQ(app.properties.caption, "Properties Window : Age");
  EXPECT_FALSE(m.Changing());
  EXPECT_FALSE(m.mblnSetSelector);
  EXPECT_EQ(app.log.Value(), "");

  // Loading is set back even when the page preview is hidden and was not set.
  app.preview.visible = false;
  Select(other);
  EXPECT_EQ(Lines(app.rec.calls.begin(), app.rec.calls.begin() + 4),
            (Lines{"SaveCurrProperty Age", "SaveHeading", "SaveOptsAndActs", "Preview.Loading False"}));
}

TEST_F(Selection, AnUnnamedDecisionShowsItsNumber) {
  Select(five);
  // A wrong position would make the next line read outside the entries, so the test stops here if
  // it differs.
  ASSERT_EQ(app.selector.shown, 2);
  EXPECT_EQ(app.selector.entries[2], "5");
  EXPECT_EQ(app.properties.caption, "Properties Window : 5");
  EXPECT_EQ(Count("Canvas.SelectEntity 5"), 1u);
}

TEST_F(Selection, SelectingNothingClearsTheMarksAndTurnsCutAndCopyOff) {
  m.setSelected(age);
  bool changingInEvent = false;
  // The hook looks at Changing() at the very moment the selector is moved, which the state after
  // the call could not show.
  app.selector.onShow = [&] { changingInEvent = m.Changing(); };
  app.properties.visible = true;  // commits into Age first
  Select(nullptr);
  // The number 3 is that of the decision being left. The last flag is True here and False when
  // marking, which is how the same two plot board calls take the marks away.
  EXPECT_EQ(app.rec.calls, (Lines{"SaveCurrProperty Age", "SaveHeading", "SaveOptsAndActs", "Preview.Loading False",
                                  "Properties.Clear", "SetCaption ", "Plotboard.SelectEntity 3 False False False True",
                                  "Plotboard.HilightEntity 3 False False False True", "Selector.ListIndex -1",
                                  "Enabled barStandard 204 False", "Enabled barStandard 203 False",
                                  "Enabled mnuEdit 204 False", "Enabled mnuEdit 203 False", "HideToolBar barFormat"}));
  EXPECT_TRUE(changingInEvent);  // so the shown position cleared on the tool selects nothing
  EXPECT_EQ(m.Selected(), nullptr);
  EXPECT_EQ(app.selector.shown, -1);
  EXPECT_EQ(app.properties.caption, "Properties Window");

  // Nothing after nothing: no entity to unmark.
  Select(nullptr);
  EXPECT_EQ(Count("Plotboard.SelectEntity 3 False False False True"), 0u);
  EXPECT_EQ(Count("HideToolBar barFormat"), 1u);
}

TEST_F(Selection, WithTheEditorUnloadedOnlyTheEditsAreCommittedAndTheDecisionStored) {
  m.setSelected(other);
  // Only the canvas flag changes, while the properties window stays visible. Its edits would be
  // lost if the commit depended on the canvas too.
  app.canvas.mblnLoaded = false;
  app.properties.visible = true;
  Select(age);
  EXPECT_EQ(app.rec.calls,
            (Lines{"SaveCurrProperty Other", "SaveHeading", "SaveOptsAndActs", "Preview.Loading False"}));
  EXPECT_EQ(m.Selected(), age);
  EXPECT_EQ(app.selector.shown, 0);  // where the earlier selection left it
  EXPECT_FALSE(m.Changing());
  Select(nullptr);
  EXPECT_EQ(m.Selected(), nullptr);
}

TEST_F(Selection, WithSeveralEntitiesSelectedTheSelectionStaysEmpty) {
  m.setSelected(other);
  m.mblnMultiSelect = true;
  Select(age);
  // The entity is still marked on the plot board, but the properties window is cleared and the
  // selector shows nothing, because several entities have no single decision to show.
  EXPECT_EQ(app.rec.calls, (Lines{"Plotboard.SelectEntity 3 False False False False",
                                  "Plotboard.HilightEntity 3 False False False False", "Properties.Clear",
                                  "SetCaption ", "Selector.ListIndex -1", "RecalcLayout"}));
  EXPECT_EQ(m.Selected(), nullptr);

  // A selection stored before the group was made is emptied too, without
  // touching the group's marks.
  m.mblnMultiSelect = false;
  // With the canvas unloaded, Age can be stored as the selection without any view call. This sets
  // up a stored selection that exists before several entities count as selected.
  app.canvas.mblnLoaded = false;
  m.setSelected(age);
  app.canvas.mblnLoaded = true;
  m.mblnMultiSelect = true;
  Select(nullptr);
  EXPECT_EQ(m.Selected(), nullptr);
  EXPECT_EQ(Count("Plotboard.SelectEntity 3 False False False True"), 0u);
  EXPECT_EQ(app.selector.shown, -1);
}

TEST_F(Selection, WithoutUpdateViewNoMarkChanges) {
  m.mblnUpdateView = false;
  Select(age);
  Select(nullptr);
  // The shortened word is found in SelectEntity, HilightEntity and DeSelectEntities alike, so one
  // search covers marking and unmarking.
  for (const auto& call : app.rec.calls) EXPECT_EQ(call.find("Entit"), std::string::npos) << call;
  Select(five);
  for (const auto& call : app.rec.calls) EXPECT_EQ(call.find("Entit"), std::string::npos) << call;
  EXPECT_EQ(m.Selected(), five);
  EXPECT_EQ(app.selector.shown, 2);
}

TEST_F(Selection, SetSelectedDecision) {
  m.setSelected(age);
  // Name, name in another case, number and number as text all mean the decision already selected,
  // so no view may be touched.
  for (Variant id : {Variant("Age"), Variant("aGE"), Variant(int16_t(3)), Variant("3")}) {
    app.rec.calls.clear();
    m.SetSelectedDecision(id);
    EXPECT_TRUE(app.rec.calls.empty()) << automation::CStr(id);
    EXPECT_EQ(m.Selected(), age);
  }
  // -1 empties the selection and looks nothing up, so nothing is reported.
  app.rec.calls.clear();
  m.SetSelectedDecision(Variant(int16_t(-1)));
  EXPECT_EQ(m.Selected(), nullptr);
  // Two clearings are recorded on this path, where setSelected with nothing recorded one above.
  EXPECT_EQ(Count("Properties.Clear"), 2u);
  EXPECT_EQ(app.log.Value(), "");
  m.SetSelectedDecision(Variant(int16_t(5)));
  EXPECT_EQ(m.Selected(), five);
  m.SetSelectedDecision(Variant("OTHER"));
  EXPECT_EQ(m.Selected(), other);
  EXPECT_EQ(app.log.Value(), "");
  for (Variant id : {Variant("Nobody"), Variant(int16_t(9))}) {
    // Age is selected anew for each unknown id, so an empty selection afterwards can come only
    // from the failed lookup.
    m.setSelected(age);
    m.SetSelectedDecision(id);
    EXPECT_EQ(m.Selected(), nullptr) << automation::CStr(id);
    EXPECT_EQ(app.selector.shown, -1);
  }
}

TEST_F(Selection, PickingAnEntrySelectsOnceAndTheSelectorsOwnEventSelectsNothing) {
  // Every shown position raises the selector's event, as the command bars do.
  app.selector.onShow = [&] { SelectorEvent(app.selector.List(std::max(app.selector.shown, 0))); };
  app.rec.calls.clear();
  // The position is set directly, without a recorded call, as a person's pick would be. That lets
  // the count below show whether code moved the selector as well.
  app.selector.shown = 1;  // a person picks "Age"
  SelectorEvent(app.selector.List(1));
  EXPECT_EQ(m.Selected(), age);
  EXPECT_EQ(Count("LoadProperties Age"), 1u);
  EXPECT_EQ(Count("Selector.ListIndex 1"), 0u);  // the selector is left as the person set it

  // Moved by code: the event it raises finds mblnSetSelector and is ignored.
  Select(five);
  // One move and one load of the options show that the event raised by the move did not select a
  // second time.
  EXPECT_EQ(Count("Selector.ListIndex 2"), 1u);
  EXPECT_EQ(Count("LoadOptionsAndActions"), 1u);
  EXPECT_EQ(Count("Canvas.SelectEntity 5"), 1u);
  EXPECT_EQ(m.Selected(), five);
}

TEST_F(Selection, EntriesAreNotSorted) {
  m.Clear();
  m.add(Decision(7, "B"));
  m.add(Decision(8, "A"));
  EXPECT_EQ(app.selector.entries, (Lines{"B", "A"}));
  // The renamed entry goes to the end and does not keep its place: B, A becomes A, C.
  m.Rename("B", "C", 7);
  EXPECT_EQ(app.selector.entries, (Lines{"A", "C"}));
  m.ChangeSelector(Variant("c"));
  EXPECT_EQ(app.selector.shown, 1);
  m.ChangeSelector(Variant(int16_t(-1)));
  EXPECT_EQ(app.selector.shown, -1);
  app.selector.entries = {"a", "C"};  // differs from the stored name in case
  m.ChangeSelector(Variant("A"));
  // The decision is found in any case, as c was above, but its stored name is then matched exactly
  // against the entries. A does not equal a, so nothing is shown.
  EXPECT_EQ(app.selector.shown, -1);
}

TEST_F(Selection, AFailingViewIsReportedAndTheOtherStepsStillRun) {
  // The views are told that entity 3 is missing, so a step fails in the middle of the selection.
  app.canvas.missing = {"3"};
  Select(age);
  EXPECT_NE(app.log.Value().find("Error:5\tSource:"), std::string::npos);
  EXPECT_NE(app.log.Value().find("CmDecisionManager.Selected(Set)\tDescription:"), std::string::npos);
  // The highlight belongs to the same step as the failed plot board call and is skipped with it;
  // the canvas and the caption are later steps and still run.
  EXPECT_EQ(Count("Plotboard.HilightEntity 3 False False False False"), 0u);
  EXPECT_EQ(Count("Canvas.SelectEntity 3"), 1u);
  EXPECT_EQ(Count("SetCaption Age"), 1u);
  EXPECT_EQ(m.Selected(), age);
  // Changing() must fall back even after a failure, or later events of the selector would all be
  // ignored.
  EXPECT_FALSE(m.Changing());
}

}  // namespace
}  // namespace designer::test
