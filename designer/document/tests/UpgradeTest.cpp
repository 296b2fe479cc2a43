/*
 * Checks the upgrades that bring older decision lines to the present syntax: the order of quotes
 * and backslashes, the true and false lines of Check and Command controls, and the flags of !SORT.
 * Most tests put items into a decision manager, run an upgrade through a host and read the lines
 * back from the same shared items. The prompts are caught in messages, while the undo steps and
 * the changed mark show on app. A second run over upgraded lines has to find nothing to do, and
 * the last test swaps in a host with its own decisions.
 */
#include <gtest/gtest.h>

#include "FileDoubles.h"
#include "document/MUpdateUtil.h"
#include "model/MDecisionDataUtil.h"
#include "model/tests/Fakes.h"

namespace designer::test {
namespace {

// Each quote moves past the run of backslashes directly behind it and stops at the next other
// character. In the fourth case the quote after x passes three backslashes and lands before y; a
// quote with no backslash behind it stays put.
TEST(UpdateQE, MovesAQuoteBehindTheBackslashesAfterIt) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"no quotes at all", "no quotes at all"},
      {"ends in a quote\"", "ends in a quote\""},
      {"a \"\\b", "a \\\"b"},
      {"x\"\\\\\\y", "x\\\\\\\"y"},
      {"\"\\\"\\", "\\\"\\\""},
      {"\"plain\"", "\"plain\""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(UpdateQE(c.in), c.out) << c.in;
}

class Upgrade : public ModelTest {
 protected:
  // The manager and the caller share the item, so a test sees the rewritten lines through the
  // pointer it got back.
  std::shared_ptr<CmDecisionItem> Add(const std::string& record) {
    auto item = std::make_shared<CmDecisionItem>();
    item->Load(record);
    app.decisions.add(item);
    return item;
  }
  // Builds the tab-separated record that Load reads. The fields go last and the callers end each
  // one with its own tab, so "!A\t" is one line and an empty string is none.
  static std::string Rec(int n, const std::string& name, const std::string& type, const std::string& fields) {
    return std::to_string(n) + "\t\t" + name + "\t\t0\t\"\"\t" + type + "\t" + fields;
  }
  std::vector<std::string> Lines(const std::shared_ptr<CmDecisionItem>& item) { return Texts(item->OptsAndActs()); }
  using V = std::vector<std::string>;
  // Passes the decisions and the changed mark on to the application object.
  Calls calls;
  // Has to stay below calls: members are constructed in the order of their declaration, and the
  // host is handed calls when it is constructed.
  FakeHost host{calls};
};

TEST_F(Upgrade, CheckAndCommandControlsGetTheTrueAndFalseLines) {
  auto check = Add(Rec(1, "Agree", "Check", "$Caption\t!A\t!OTHERWISE\t!B\t"));
  auto command = Add(Rec(2, "Push", "Command", "$Caption\t!A\t!OTHERWISE\t!B\t"));
  auto empty = Add(Rec(3, "Bare", "Check", ""));
  auto other = Add(Rec(4, "Other", "Info", "!OTHERWISE\t"));
  // Empties the undo list after the items are added, so that the size checked below counts the
  // steps of the upgrade alone.
  app.undo.clear();

  EXPECT_EQ(UpdateControls(host, ctlCheck), 2);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rfind("Warning, this will update all Check control(s) to the new syntax.", 0), 0u);
  // The !OTHERWISE line is the dividing point: what stood before it goes under ^True, and ^False
  // takes its place ahead of the rest. An item without lines still gets both marks.
  EXPECT_EQ(Lines(check), V({"$Caption", "^True", "!A", "^False", "!B"}));
  EXPECT_EQ(Lines(empty), V({"^True", "^False"}));
  EXPECT_EQ(Lines(other), V({"!OTHERWISE"}));
  // Before its own upgrade the command's caption is not among these lines; afterwards it comes
  // first, ahead of ^True.
  EXPECT_EQ(Lines(command), V({"!A", "!OTHERWISE", "!B"}));
  EXPECT_TRUE(app.dirty);
  // One undo step of the lines for each rewritten decision.
  ASSERT_EQ(app.undo.size(), 2u);
  EXPECT_EQ(app.undo[0].kind, 2);

  EXPECT_EQ(UpdateControls(host, ctlCommand), 1);
  EXPECT_EQ(Lines(command), V({"$Caption", "^True", "!A", "^False", "!B"}));

  // The mark is cleared so that the repeated runs can show that they neither count an item nor
  // mark the document.
  app.dirty = false;
  EXPECT_EQ(UpdateControls(host, ctlCheck), 0);
  EXPECT_EQ(UpdateControls(host, ctlCommand), 0);
  EXPECT_FALSE(app.dirty);
}

TEST_F(Upgrade, RecordsAlreadyUpgradedOrOutOfPlaceAreLeftAlone) {
  // The lower-case ^true is enough to count as upgraded, so the item is neither counted nor listed
  // as unchanged.
  auto upgraded = Add(Rec(1, "Done1", "Check", "!X\t^true\t!Y\t"));
  auto fixed = std::make_shared<CmDecisionItem>();
  fixed->setIntID(2);
  fixed->setStrID("Fixed");
  fixed->setIntControl(ctlCheck);
  fixed->OptsAndActs()->Clear();
  // Group, heading and picture are filled while the line list is empty. The upgrade must not take
  // their texts for lines, even though they start with the same signs.
  fixed->setGroup(Col({"!Grouped"}));
  fixed->setHeading("$Header");
  fixed->setPicture("!pic");
  app.decisions.add(fixed);
  auto help = Add(Rec(3, "Helped", "Check", "!A\t?Some help\t"));
  auto before = Lines(upgraded);

  std::vector<std::string> unchanged;
  EXPECT_EQ(UpdateControls(host, ctlCheck, &unchanged), 1);
  EXPECT_EQ(Lines(upgraded), before);
  EXPECT_EQ(Lines(fixed), V({"^True", "^False"}));
  EXPECT_EQ(Lines(help), V({"!A", "?Some help"}));
  // The list names only the item refused for its help line, by its string ID. The message below
  // adds its second paragraph only when there are such names.
  EXPECT_EQ(unchanged, V({"Helped"}));
  EXPECT_EQ(UpdateControlsMessage(ctlCheck, 1, unchanged),
            "1 Check controls have been updated.\r\n\r\nLeft unchanged, since they hold options, help or quoted "
            "fields that the new form has no place for:\r\nHelped");
  EXPECT_EQ(UpdateControlsMessage(ctlCommand, 3, {}), "3 Command controls have been updated.");
}

TEST_F(Upgrade, OtherCodesAndCancelChangeNothing) {
  auto check = Add(Rec(1, "Agree", "Check", "!A\t"));
  // A code that is neither Check nor Command returns before the prompt, so no message is recorded.
  EXPECT_EQ(UpdateControls(host, 5), 0);
  EXPECT_TRUE(messages.empty());
  // Replaces the message box answer with Cancel but still records the prompt, which shows that the
  // question was asked before the upgrade gave up.
  forms::SetMessageBoxHook([this](const forms::MessageBoxRequest& r) {
    messages.push_back(r.prompt);
    return int16_t(forms::vbCancel);
  });
  EXPECT_EQ(UpdateControls(host, ctlCheck), 0);
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(Lines(check), V({"!A"}));
  EXPECT_FALSE(app.dirty);
}

TEST_F(Upgrade, SortFlagsBecomeOrderWords) {
  auto item = std::make_shared<CmDecisionItem>();
  item->setIntID(1);
  item->setStrID("Sorted");
  item->setIntControl(ctlList);
  // TRUE becomes Descending and false Ascending, whatever the case or the blanks around them. An
  // unknown flag such as maybe is dropped but its comma stays, which keeps the place of the second
  // flag. !SORTED is a different word and is left alone.
  for (const char* l :
       {"^One", "!SORT x;TRUE,false", "!sort Y;true", "!SORT z", "!SORT w; TRUE , false",
        "!SORT v;Descending,ascending", "!SORTED q;TRUE", "!SORT u;TRUE,maybe", "!SORT t;FALSE,", "!GO B"})
    item->OptsAndActs()->Add(Variant(l));
  app.decisions.add(item);
  // An item without lines must pass through the sort upgrade without trouble.
  auto bare = std::make_shared<CmDecisionItem>();
  bare->setIntID(2);
  bare->setIntControl(ctlList);
  app.decisions.add(bare);

  UpdateSort(host);
  EXPECT_EQ(Texts(item->OptsAndActs()), V({"^One", "!SORT x;Descending,Ascending", "!sort Y;Descending", "!SORT z",
                                           "!SORT w;Descending,Ascending", "!SORT v;Descending,Ascending",
                                           "!SORTED q;TRUE", "!SORT u;Descending,", "!SORT t;Ascending,", "!GO B"}));
  EXPECT_EQ(messages, V({"Update !SORT complete."}));
  EXPECT_TRUE(app.dirty);

  // A second run finds nothing to rewrite, an unknown flag's place included.
  const auto first = Texts(item->OptsAndActs());
  app.dirty = false;
  UpdateSort(host);
  EXPECT_FALSE(app.dirty);
  EXPECT_EQ(Texts(item->OptsAndActs()), first);
}

// A file host that holds the decisions itself and counts the changed marks.
class OwnDecisionsHost : public FakeHost {
 public:
  using FakeHost::FakeHost;
  CmDecisionManager decisions;
  int marked = 0;
  CmDecisionManager* Decisions() override { return &decisions; }
  void MarkDocumentDirty() override { ++marked; }
};

// The upgrades reach the decisions and the document through their host
// alone: with no application object they rewrite the host's decisions and
// the host marks its document changed.
TEST_F(Upgrade, TheUpgradesWorkOnTheHostsDecisionsAndMarkItsDocument) {
  OwnDecisionsHost own(calls);
  auto check = std::make_shared<CmDecisionItem>();
  check->Load(Rec(1, "Agree", "Check", "$Caption\t!A\t!OTHERWISE\t!B\t"));
  own.decisions.add(check);
  auto sorted = std::make_shared<CmDecisionItem>();
  sorted->Load(Rec(2, "Sorted", "List", "^One\t!SORT x;TRUE\t"));
  own.decisions.add(sorted);
  // With no application object set, the result can only come through the host. The object is put
  // back before the checks, since a failing ASSERT leaves the test at once.
  SetApplication(nullptr);
  const int16_t updated = UpdateControls(own, ctlCheck);
  UpdateSort(own);
  SetApplication(&app);
  EXPECT_EQ(updated, 1);
  EXPECT_EQ(Lines(check), V({"$Caption", "^True", "!A", "^False", "!B"}));
  EXPECT_EQ(Lines(sorted), V({"^One", "!SORT x;Descending"}));
  // One mark for each of the two upgrades, not one for each line.
  EXPECT_EQ(own.marked, 2);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1], "Update !SORT complete.");
  EXPECT_FALSE(app.dirty);
}

}  // namespace
}  // namespace designer::test
