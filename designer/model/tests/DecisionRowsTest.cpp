/*
 * Checks the texts that DecisionRowTexts gives for a row of a decision. The first test builds a
 * new decision per table entry, applies the entry's own change to it and compares the list text,
 * the editor text and the value. The second covers the rows on the decision's square, which need
 * more than the decision itself: its place and side come in through RowSources.
 */
#include <gtest/gtest.h>

#include <functional>

#include "automation/Conversions.h"
#include "model/CmDecisionItem.h"
#include "model/DecisionRows.h"
#include "model/MDecisionDataUtil.h"
#include "model/MGlobals.h"

namespace designer::test {
namespace {

// Each row's value, list text and editor text for a decision: Age, number 3,
// with a caption, a range, help entries and a square 75 wide at 100,250.
TEST(DecisionRows, EachRowGivesItsValueListTextAndEditorText) {
  // These tests have no fixture that loads the keywords, so each loads them itself before it asks
  // for a row.
  LoadKeywords();
  struct Case {
    const char* what;
    int16_t control;
    int32_t row;
    std::function<void(CmDecisionItem&)> set;
    // The two texts differ where the list words a value: a Check holding "True" lists "Checked"
    // but is edited as "True". An Info or Done caption is left out of the list yet still reaches
    // the editor.
    const char *display, *edit;
  };
  const auto none = [](CmDecisionItem&) {};
  const auto defaultValue = [](const char* v) {
    return [v](CmDecisionItem& d) { d.setDefaultValue(automation::Variant(v)); };
  };
  const Case cases[] = {
      {"ID", ctlList, rowID, none, "3", "3"},
      {"name", ctlList, rowControlName, none, "Age", "Age"},
      {"interface", ctlList, rowInputInterface, none, "List", "List"},
      {"own name alone", ctlList, rowDisplayedControls, none, "Age", "Age"},
      {"displayed decisions", ctlList, rowDisplayedControls, [](CmDecisionItem& d) { d.setStrGroup("Other,5"); },
       "Age,Other,5", "Age,Other,5"},
      {"picture", ctlList, rowPicture, [](CmDecisionItem& d) { d.setPicture("a.bmp"); }, "a.bmp", "a.bmp"},
      {"caption", ctlList, rowControlCaption, none, "How old?", "How old?"},
      {"Info's caption", ctlInfo, rowControlCaption, none, "", "How old?"},
      {"Done's caption", ctlDone, rowControlCaption, none, "", "How old?"},
      {"minimum", ctlNumBox, rowMinimum, none, "1", "1"},
      {"maximum", ctlNumBox, rowMaximum, none, "99", "99"},
      {"Check True", ctlCheck, rowDefaultValue, defaultValue("True"), "Checked", "True"},
      {"Check False", ctlCheck, rowDefaultValue, defaultValue("False"), "Not Checked", "False"},
      {"Check other", ctlCheck, rowDefaultValue, defaultValue("true"), "true", "true"},
      {"Command True", ctlCommand, rowDefaultValue, defaultValue("True"), "Pushed", "True"},
      {"Command False", ctlCommand, rowDefaultValue, defaultValue("False"), "Not Pushed", "False"},
      {"List True", ctlList, rowDefaultValue, defaultValue("True"), "True", "True"},
      {"help ID", ctlList, rowHelpID, none, "12", "12"},
      {"help URL", ctlList, rowHelpURL, none, "help.htm", "help.htm"},
      {"top", ctlList, rowTop, none, "250", "250"},
      {"left", ctlList, rowLeft, none, "100", "100"},
      {"size", ctlList, rowSize, none, "Medium", "Medium"},
      {"Build", ctlList, rowBuild, none, "", ""},
      {"past the rows", ctlList, rowHelpURL + 1, none, "", ""},
  };
  // The square of the decision: its side of 75 is what the size row turns into "Medium".
  RowSources sources;
  sources.ownName = "Age";
  sources.placed = true;
  sources.top = 250, sources.left = 100, sources.side = 75;
  for (const Case& c : cases) {
    CmDecisionItem d;
    d.setIntID(3);
    d.setStrID("Age");
    d.setIntControl(c.control);
    d.setCaption("How old?");
    d.setMin("1");
    d.setMax("99");
    d.setRvqHelpID(12);
    d.setPwqHelpID("help.htm");
    // Runs after the common setters so that a case can override them, and on a decision of its own
    // so that its change reaches no later case.
    c.set(d);
    const RowTexts t = DecisionRowTexts(d, c.row, sources);
    EXPECT_EQ(t.display, c.display) << c.what;
    EXPECT_EQ(t.edit, c.edit) << c.what;
    // The value is what the editor starts with.
    EXPECT_EQ(automation::CStr(t.value), c.edit) << c.what;
  }
}

TEST(DecisionRows, TheSquaresRowsNeedASquareAndASizeSide) {
  LoadKeywords();
  CmDecisionItem d;
  // Left at its defaults, so no square is placed and the three rows come out empty instead of
  // showing zeros.
  RowSources unplaced;
  for (int32_t row : {rowTop, rowLeft, rowSize}) {
    const RowTexts t = DecisionRowTexts(d, row, unplaced);
    EXPECT_EQ(automation::CStr(t.value), "") << row;
    EXPECT_EQ(t.display, "") << row;
  }
  RowSources odd;
  odd.placed = true;
  // 60 lies between the sides 50 and 75 and is not rounded to either of them.
  odd.side = 60;
  // A side that is no size leaves the value Empty, as an undo step records it.
  EXPECT_TRUE(DecisionRowTexts(d, rowSize, odd).value.IsEmpty());
  // With the same sources, only the side decides: 150 is a size again and gets its caption.
  odd.side = 150;
  EXPECT_EQ(DecisionRowTexts(d, rowSize, odd).display, "Large");
  // The value of the ID keeps its number.
  d.setIntID(7);
  EXPECT_TRUE(automation::IsNumeric(DecisionRowTexts(d, rowID, odd).value));
}

}  // namespace
}  // namespace designer::test
