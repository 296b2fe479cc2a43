/*
 * Checks how lists of option lines (^) and action lines (!) are copied, joined to text, split
 * again and moved between the general, numeric and boolean lists. A test builds lists with Col,
 * runs one conversion on them and compares all the lines, so order counts as much as content. The
 * SwitchOptions tests run several switches on the same three lists, so a step depends on what the
 * one before it left.
 */
#include <gtest/gtest.h>

#include "Fakes.h"
#include "model/MDecisionDataUtil.h"

namespace designer::test {
namespace {

using Lines = std::vector<std::string>;

class LineConversions : public ModelTest {};

// Only the ! lines ahead of the source's first ^ line are taken, so ?Help is dropped. They replace
// what stood ahead of the target's first ^ line: !GO C goes, ^Y and !GO D stay. A target without
// an option counts as all leading actions, so a source without any empties it.
TEST_F(LineConversions, CopyPreActions) {
  auto target = Col({"!GO C", "^Y", "!GO D"});
  CopyPreActions(Col({"!SET [[A]]=1", "?Help", "!GO B", "^X"}), target);
  EXPECT_EQ(Texts(target), (Lines{"!SET [[A]]=1", "!GO B", "^Y", "!GO D"}));
  LinesPtr empty = std::make_shared<automation::Collection>();
  CopyPreActions(Col({"!GO A", "!GO B"}), empty);
  EXPECT_EQ(Texts(empty), (Lines{"!GO A", "!GO B"}));
  auto onlyActions = Col({"!GO Z"});
  CopyPreActions(Col({"^A"}), onlyActions);
  EXPECT_TRUE(Texts(onlyActions).empty());
}

// A tab ends every line, the last one too, which lets the empty line in the middle survive the
// round trip. Splitting also accepts text without the final tab.
TEST_F(LineConversions, JoinAndSplitKeepCommasAndQuotes) {
  auto lines = Col({"^A", "!GO B"});
  EXPECT_EQ(OptsAndActsToString(lines), "^A\t!GO B\t");
  Lines kept = {"^Blue, dark", "!SET [[X]]=\"a,b\"", "", "^5\" screen", "!GO E"};
  auto many = std::make_shared<automation::Collection>();
  for (const auto& l : kept) many->Add(Variant(l));
  EXPECT_EQ(Texts(OptsAndActsToCol(OptsAndActsToString(many))), kept);
  EXPECT_TRUE(Texts(OptsAndActsToCol("")).empty());
  EXPECT_EQ(Texts(OptsAndActsToCol("a\tb")), (Lines{"a", "b"}));
}

TEST_F(LineConversions, SwitchingBooleanTypes) {
  LinesPtr general = Col({}), numeric = Col({}), boolean = Col({"^TRUE", "!GO A", "^FALSE", "!GO B"});
  SwitchOptions(general, numeric, boolean, 0, 1);
  EXPECT_EQ(Texts(boolean), (Lines{"^Checked", "!GO A", "^Not Checked", "!GO B"}));
  SwitchOptions(general, numeric, boolean, 1, 12);
  EXPECT_EQ(Texts(boolean), (Lines{"^Pushed", "!GO A", "^Not Pushed", "!GO B"}));
  // The type it already has, or its own names back again, keep every line in place.
  SwitchOptions(general, numeric, boolean, 12, 12);
  EXPECT_EQ(Texts(boolean), (Lines{"^Pushed", "!GO A", "^Not Pushed", "!GO B"}));
  // Leaving for a type that is not boolean and coming back finds the boolean lines as they were
  // left.
  SwitchOptions(general, numeric, boolean, 12, 2);
  SwitchOptions(general, numeric, boolean, 2, 12);
  EXPECT_EQ(Texts(boolean), (Lines{"^Pushed", "!GO A", "^Not Pushed", "!GO B"}));
  // Other options go; missing ones are added at the end.
  boolean = Col({"^Maybe", "!GO X"});
  // Only the option line ^Maybe is dropped; its action !GO X stays and so ends up ahead of the two
  // options added.
  SwitchOptions(general, numeric, boolean, 12, 1);
  EXPECT_EQ(Texts(boolean), (Lines{"!GO X", "^Checked", "^Not Checked"}));
}

// The last two arguments are the type left and the type entered. The actions ahead of the first
// option follow into the list of the new type, while the list left behind keeps its lines: ^Red is
// still there on the return from 1 to 14. Going from 2 to 14 stays within the general list and
// drops ^Red but not its action.
TEST_F(LineConversions, PreActionsMoveWithTheType) {
  LinesPtr general = Col({"!SET [[A]]=1", "^Red", "!GO B"}), numeric = Col({}), boolean = Col({"^TRUE", "^FALSE"});
  SwitchOptions(general, numeric, boolean, 2, 7);
  EXPECT_EQ(Texts(numeric), (Lines{"!SET [[A]]=1"}));
  SwitchOptions(general, numeric, boolean, 7, 1);
  EXPECT_EQ(Texts(boolean), (Lines{"!SET [[A]]=1", "^Checked", "^Not Checked"}));
  SwitchOptions(general, numeric, boolean, 1, 14);
  EXPECT_EQ(Texts(general), (Lines{"!SET [[A]]=1", "^Red", "!GO B"}));
  SwitchOptions(general, numeric, boolean, 2, 14);
  EXPECT_EQ(Texts(general), (Lines{"!SET [[A]]=1", "!GO B"}));
}

}  // namespace
}  // namespace designer::test
