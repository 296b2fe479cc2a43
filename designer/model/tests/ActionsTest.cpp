#include <gtest/gtest.h>

#include "Fakes.h"
#include "automation/Collection.h"
#include "model/CmDecisionItem.h"
#include "model/MCommonUtil.h"
#include "model/MDecisionDataUtil.h"

namespace designer::test {
namespace {

using Lines = std::vector<std::string>;

struct MergeCase {
  Lines lines;
  std::string fields;
  Lines expected;
};

TEST(MergeActions, PlacesEachActionUnderItsOptionAndPreActionsOnTop) {
  const MergeCase cases[] = {
      {{"^A", "!GO X", "^B"}, "B\t!SET y\t!GO Z", {"^A", "!GO X", "^B", "!SET y", "!GO Z"}},
      {{"^A", "!GO X", "^B"}, "A\t!SET y", {"^A", "!SET y", "!GO X", "^B"}},
      {{"^A"}, "_PREACTION\t!SET p\t!SET q", {"!SET p", "!SET q", "^A"}},
      // an action before any option and before the marker is dropped
      {{"^A"}, "!SET x\tA\t!SET y", {"^A", "!SET y"}},
      // "^A" and "A" find the same line
      {{"^A", "^B"}, "^B\t!SET y", {"^A", "^B", "!SET y"}},
      // an unknown key keeps the option found before it, or drops the actions
      {{"^A", "^B"}, "A\tC\t!SET y", {"^A", "!SET y", "^B"}},
      {{"^A", "^B"}, "C\t!SET y", {"^A", "^B"}},
      // after the marker an option key still moves the place the next pre-action goes
      {{"^A", "^B"}, "_PREACTION\t!SET p\tB\t!SET q", {"!SET p", "^A", "^B", "!SET q"}},
      // a second marker changes nothing; pre-actions into empty lines
      {{}, "_PREACTION\t!SET p\t_PREACTION\t!SET q", {"!SET p", "!SET q"}},
      // the marker is case-sensitive: "_preaction" is an option key that matches nothing
      {{"^A"}, "_preaction\t!SET p", {"^A"}},
      // the comparison of keys counts case
      {{"^A"}, "a\t!SET p", {"^A"}},
  };
  for (const auto& c : cases) {
    auto lines = std::make_shared<automation::Collection>();
    for (const auto& l : c.lines) lines->Add(Variant(l));
    EXPECT_EQ(Texts(MergeActions(*lines, c.fields)), c.expected) << c.fields;
    EXPECT_EQ(Texts(lines), c.lines) << "the source lines stay: " << c.fields;
  }
}

class SaveActionsTest : public ModelTest {};

TEST_F(SaveActionsTest, StoresTheLinesWithOneStepAndRefreshesTreeLinksAndThumbnail) {
  auto item = std::make_shared<CmDecisionItem>();
  item->setIntID(4);
  item->setIntControl(ctlList);
  item->setOptsAndActs(Col({"^A", "^B"}));
  app.undo.clear();
  app.rec.calls.clear();

  SaveActions(item, "A\t!GO Next");

  EXPECT_EQ(Texts(item->OptsAndActs()), (Lines{"^A", "!GO Next", "^B"}));
  ASSERT_EQ(app.undo.size(), 1u);
  EXPECT_EQ(app.undo[0].kind, 2);
  EXPECT_EQ(app.undo[0].values[2], "^A\t!GO Next\t^B\t");
  EXPECT_EQ(app.undo[0].values[3], "^A\t^B\t");
  auto at = [&](const std::string& call) {
    return std::find(app.rec.calls.begin(), app.rec.calls.end(), call) - app.rec.calls.begin();
  };
  ASSERT_LT(at("LoadOptionsAndActions"), ptrdiff_t(app.rec.calls.size()));
  EXPECT_LT(at("LoadOptionsAndActions"), at("DrawLink 4 Next"));
  EXPECT_LT(at("DrawLink 4 Next"), at("RefreshThumbNail"));
  EXPECT_LT(at("RefreshThumbNail"), ptrdiff_t(app.rec.calls.size()));
}

TEST_F(SaveActionsTest, AMissingDecisionChangesAndRefreshesNothing) {
  SaveActions(nullptr, "A\t!GO Next");
  EXPECT_TRUE(app.undo.empty());
  EXPECT_TRUE(app.rec.calls.empty());
}

}  // namespace
}  // namespace designer::test
