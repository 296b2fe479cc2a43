/*
 * Checks the rows of the property window, which are read with GetProperty and written with
 * SetProperty by row number. A write may change the decision, its entity on the canvas, the
 * previews and the window itself. A real change also records an undo step and marks the canvas as
 * changed. The tests read these effects from the fakes: calls in app.rec, steps in app.undo and
 * the state of edit.
 */
#include <gtest/gtest.h>

#include "Fakes.h"
#include "model/CmDecisionItem.h"
#include "model/MDecisionDataUtil.h"

namespace designer::test {
namespace {

// A design of Age (3, a list, entity 75 wide at 100,250), Other (2) and an
// unnamed 5, with the property edit's pieces installed.
class Property : public ModelTest {
 protected:
  // Numbers and names are set before the decisions are added, because the table takes its keys
  // from them. Number 5 gets no entity, which a later test relies on. The recorder and the undo
  // list are emptied last so that tests see only their own effects.
  Property() {
    edit.decisions = &app.decisions;
    app.propertyEdit = &edit;
    age->setIntID(3);
    age->setStrID("Age");
    age->setIntControl(ctlList);
    other->setIntID(2);
    other->setStrID("Other");
    five->setIntID(5);
    for (auto& d : {other, age, five}) app.decisions.add(d);
    edit.AddEntity("3", 100, 250, 75);
    edit.AddEntity("2", 0, 0, 50);
    app.rec.calls.clear();
    app.undo.clear();
  }
  std::string Get(const DecisionPtr& d, int16_t row) { return automation::CStr(GetProperty(d, row)); }
  // Counts calls whose whole text is equal, arguments included.
  size_t Count(const std::string& call) const {
    return size_t(std::count(app.rec.calls.begin(), app.rec.calls.end(), call));
  }
  FakePropertyEdit edit{app.rec};
  DecisionPtr age = std::make_shared<CmDecisionItem>(), other = std::make_shared<CmDecisionItem>(),
              five = std::make_shared<CmDecisionItem>();
};

// The own name is not part of the stored group; reading the row puts it in front, or the number
// when there is no name.
TEST_F(Property, DisplayedControlsStartWithTheDecisionsOwnName) {
  EXPECT_EQ(Get(age, 8004), "Age");
  EXPECT_EQ(Get(five, 8004), "5");
  age->setStrGroup("Other,5");
  EXPECT_EQ(Get(age, 8004), "Age,Other,5");
}

TEST_F(Property, RowsReadTheDecisionAndItsEntity) {
  age->setCaption("How old?");
  age->setRvqHelpID(12);
  EXPECT_EQ(Get(age, 8001), "3");
  EXPECT_EQ(Get(age, 8002), "Age");
  EXPECT_EQ(Get(age, 8003), gstrList);
  EXPECT_EQ(Get(age, 8006), "How old?");
  EXPECT_EQ(Get(age, 8010), "12");
  // Row 8011 is the top, the entity's second coordinate, and 8012 the left, its first.
  EXPECT_EQ(Get(age, 8011), "250");
  EXPECT_EQ(Get(age, 8012), "100");
  EXPECT_EQ(Get(age, 8013), "Medium");
  // A width of 60 belongs to no named size, so the row is empty and not the nearest name.
  edit.AddEntity("3", 100, 250, 60);
  EXPECT_TRUE(GetProperty(age, 8013).IsEmpty());
  EXPECT_TRUE(GetProperty(nullptr, 8001).IsEmpty());
  EXPECT_EQ(Get(age, 8000), "");
  EXPECT_EQ(Get(age, 8015), "");
}

// The default value survives a change within a family, such as list to radio or check to command,
// and is cleared when the family changes, as from list to check.
TEST_F(Property, InputInterfaceKeepsOrClearsTheDefaultByFamily) {
  struct Case {
    int16_t from;
    std::string to;
    bool kept;
  } cases[] = {
      {ctlList, gstrRadio, true},       {ctlList, gstrCheck, false},   {ctlList, gstrNumBox, false},
      {ctlNumBox, gstrStringBox, true}, {ctlCheck, gstrCommand, true},
  };
  for (const auto& c : cases) {
    age->setIntControl(c.from);
    age->setDefaultValue(Variant("7"));
    SetProperty(age, 8003, Variant(c.to));
    EXPECT_EQ(Get(age, 8003), c.to);
    EXPECT_EQ(automation::CStr(age->DefaultValue()), c.kept ? "7" : "") << c.from << " to " << c.to;
  }
}

TEST_F(Property, ANumericInterfaceAddsTheRangeRowsOnceAndLeavingItRemovesThem) {
  SetProperty(age, 8003, Variant(gstrNumBox));
  // Going from one numeric interface to another finds the range rows already there, so they are
  // not added twice.
  SetProperty(age, 8003, Variant(gstrRealNumBox));
  EXPECT_EQ(edit.rows, (std::vector<int32_t>{8007, 8008}));
  EXPECT_TRUE(edit.hasMinMax);
  EXPECT_EQ(Count("AddRow 8007 " + age->Min()), 1u);
  SetProperty(age, 8003, Variant(gstrList));
  EXPECT_TRUE(edit.rows.empty());
  EXPECT_FALSE(edit.hasMinMax);
  EXPECT_EQ(Count("Properties.Resize"), 3u);
}

// The entity is moved by new minus old: 300 - 250 = 50 down, then 40 - 100 = -60 across. The undo
// step holds the row, the decision number, the new value and the old one, as positions and not as
// differences.
TEST_F(Property, TopAndLeftMoveByTheDifferenceOnly) {
  SetProperty(age, 8011, Variant(int32_t(300)));
  EXPECT_EQ(Count("MoveEntity 3 0 50"), 1u);
  SetProperty(age, 8012, Variant("40"));
  EXPECT_EQ(Count("MoveEntity 3 -60 0"), 1u);
  EXPECT_EQ(GetPtsData(edit.EntityPts("3")), "40,300,75");
  EXPECT_EQ(Count("Refresh"), 2u);
  EXPECT_EQ(Count("RefreshThumbNail"), 2u);
  ASSERT_EQ(app.undo.size(), 2u);
  EXPECT_EQ(app.undo[0].values, (std::vector<std::string>{"8011", "3", "300", "250"}));
  EXPECT_EQ(app.undo[1].values, (std::vector<std::string>{"8012", "3", "40", "100"}));
}

TEST_F(Property, SizeTakesOnlyTheExactCaptions) {
  // The caption differs only in case, and that is enough for it to be ignored without an undo
  // step.
  SetProperty(age, 8013, Variant("large"));
  EXPECT_EQ(Get(age, 8013), "Medium");
  EXPECT_TRUE(app.undo.empty());
  EXPECT_FALSE(edit.dirty);
  SetProperty(age, 8013, Variant("Large"));
  EXPECT_EQ(Get(age, 8013), "Large");
  EXPECT_EQ(Count("ChangeEntitySize 3 150"), 1u);
  ASSERT_EQ(app.undo.size(), 1u);
  EXPECT_EQ(app.undo[0].values, (std::vector<std::string>{"8013", "3", "Large", "Medium"}));
}

// Values are compared in the form the row shows: Age,Other equals a stored group of Other, and a
// number matches whether it comes as text or as an integer.
TEST_F(Property, WritingTheCurrentValueRecordsNothingAndLeavesTheCanvas) {
  age->setStrGroup("Other");
  age->setCaption("How old?");
  const std::pair<int32_t, Variant> rows[] = {
      {8001, Variant("3")},        {8002, Variant("Age")}, {8003, Variant(gstrList)}, {8004, Variant("Age,Other")},
      {8006, Variant("How old?")}, {8010, Variant("0")},   {8011, Variant("250")},    {8012, Variant(int32_t(100))},
      {8013, Variant("Medium")},   {8014, Variant("")},
  };
  for (const auto& [row, value] : rows) {
    SetProperty(age, row, value);
    EXPECT_TRUE(app.undo.empty()) << row;
    EXPECT_FALSE(edit.dirty) << row;
  }
  EXPECT_EQ(GetPtsData(edit.EntityPts("3")), "100,250,75");
}

TEST_F(Property, AChangeRecordsOneStepAndMarksTheCanvas) {
  SetProperty(age, 8014, Variant("abc"));
  // A change of case alone is still a change here and gets its own step.
  SetProperty(age, 8014, Variant("ABC"));
  EXPECT_TRUE(edit.dirty);
  ASSERT_EQ(app.undo.size(), 2u);
  EXPECT_EQ(app.undo[1].kind, 3);
  EXPECT_EQ(app.undo[1].values, (std::vector<std::string>{"8014", "3", "ABC", "abc"}));
  EXPECT_FALSE(gblnSettingProperty);
}

TEST_F(Property, NoDecisionOrTheBuildRowDoesNothing) {
  SetProperty(nullptr, 8006, Variant("x"));
  SetProperty(age, 8000, Variant("x"));
  SetProperty(age, 8015, Variant("x"));
  EXPECT_TRUE(app.undo.empty());
  EXPECT_TRUE(app.rec.calls.empty());
  EXPECT_FALSE(edit.dirty);
}

TEST_F(Property, TheCaptionPassesTheSpellCheckFirst) {
  edit.spelled = "How old are you?";
  edit.bands["barPreview"] = true;
  SetProperty(age, 8006, Variant("How old are yuo?"));
  EXPECT_EQ(age->Caption(), "How old are you?");
  EXPECT_EQ(app.rec.calls, (std::vector<std::string>{"SpellCheck How old are yuo? False", "Preview.UpdateCaption"}));
  ASSERT_EQ(app.undo.size(), 1u);
  // The step keeps the corrected text, not the text typed, so the check has to run before the
  // change is recorded.
  EXPECT_EQ(app.undo[0].values[2], "How old are you?");
}

TEST_F(Property, DisplayedControlsHighlightTheOwnEntityThenTheShownOnes) {
  edit.bands["barCtlPreview"] = true;
  // Nobody names no decision, so nothing is highlighted for it, yet it stays in the stored group.
  // The own name may be left out when writing; the undo step shows the full form with Age in
  // front.
  SetProperty(age, 8004, Variant("Other,Nobody"));
  EXPECT_EQ(age->strGroup(), "Other,Nobody");
  EXPECT_EQ(app.rec.calls,
            (std::vector<std::string>{"DeHilightEntities", "Plotboard.HilightEntity 3 True True False False",
                                      "Plotboard.HilightEntity 2 False True False False", "UpdateCanvas",
                                      "CtlPreview.Update"}));
  ASSERT_EQ(app.undo.size(), 1u);
  EXPECT_EQ(app.undo[0].values, (std::vector<std::string>{"8004", "3", "Age,Other,Nobody", "Age"}));
}

TEST_F(Property, ARenameShowsTheNewNameInCaptionAndRow) {
  SetProperty(age, 8002, Variant("Years"));
  EXPECT_EQ(age->strID(), "Years");
  EXPECT_EQ(app.properties.caption, "Properties Window : Years");
  EXPECT_EQ(Count("ChangeListValue 8002 Years"), 1u);
  ASSERT_EQ(app.undo.size(), 1u);
  EXPECT_EQ(app.undo[0].values, (std::vector<std::string>{"8002", "3", "Years", "Age"}));
  EXPECT_TRUE(edit.dirty);
  // A refused rename (a name another decision holds) records nothing.
  edit.refuse = true;
  edit.dirty = false;
  // The earlier rename recorded its own ChangeListValue call, which would spoil the zero count
  // below.
  app.rec.calls.clear();
  for (const char* name : {"Other", "Bad Name"}) {
    SetProperty(age, 8002, Variant(name));
    EXPECT_EQ(age->strID(), "Years") << name;
    EXPECT_EQ(Count("ChangeListValue 8002 Years"), 0u) << name;
    EXPECT_EQ(app.undo.size(), 1u) << name;
    EXPECT_FALSE(edit.dirty) << name;
  }
}

// The text twelve is no number, and decision 5 has no entity to move. Both failures end in the log
// and not in the caller, and the flag that a property is being set is down again afterwards.
TEST_F(Property, AFailingStepIsReportedAndTheRestRuns) {
  SetProperty(age, 8010, Variant("twelve"));
  SetProperty(five, 8011, Variant("10"));
  EXPECT_NE(app.log.Value().find("MDecisionDataUtil.SetProperty"), std::string::npos);
  EXPECT_FALSE(gblnSettingProperty);
  // Writing to the number row leaves the number as it is.
  SetProperty(age, 8001, Variant("x"));
  EXPECT_EQ(age->intID(), 3);
}

}  // namespace
}  // namespace designer::test
