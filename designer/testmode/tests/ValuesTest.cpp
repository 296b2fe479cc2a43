// The test-value store: recorded values, references, the value answer.
#include "forms/Form.h"
#include "testmode/frmDecisionValue.h"
#include "testmode/tests/TestModeFakes.h"

namespace designer::test {
namespace {

TEST_F(TestModeTest, AReferenceTakesTheStoredValueAndANumericDecisionEvaluatesIt) {
  StartStepThrough("Choose");
  test->SetDecision("Age", Variant(std::string("2")));
  std::string reply;
  Event(evActionsExecuted, "!SET B = [[Age]] + 1", reply);
  Event(evActionsExecuted, "!SET Text = [[Age]] + 1", reply);
  // The reference is replaced first, giving "2 + 1". B is numeric and works it out to 3, while
  // Text keeps the characters.
  EXPECT_EQ(Stored("B"), "3");
  EXPECT_EQ(Stored("TEXT"), "2 + 1");
  // Age has a stored value but no row, because SetDecision was called directly and not through an
  // action.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Choose||Current", "B|3|Set", "Text|2 + 1|Set"}));
}

TEST_F(TestModeTest, ReferencesInValueTexts) {
  StartStepThrough("Choose");
  test->SetDecision("Age", Variant(std::string("\"42\"")));
  // Only the doubled marks make a reference: single brackets and comparison signs pass through,
  // and so does "[[Age" without its closing pair.
  struct Case {
    std::string value, recorded;
  } cases[] = {
      {"a < b", "a < b"},
      {"x > 2", "x > 2"},
      {"y < 1", "y < 1"},
      {"see [note] and [list]", "see [note] and [list]"},
      {"[[Age]] years", "42 years"},                  // stored in quotes, inserted without
      {"[[ age ]]!", "42!"},                          // trimmed and upper-cased
      {"<[[Nobody]]>", "<>"},                         // no stored value: empty
      {"<<Cities>> and <<Cities:Name:1>>", " and "},  // no runtime lists here
      {"[[Age", "[[Age"},
  };
  std::string reply;
  for (const auto& c : cases) {
    Event(evActionsExecuted, "!SET Text = " + c.value, reply);
    EXPECT_EQ(Stored("TEXT"), c.recorded) << c.value;
  }
  // Looking up a name without a value leaves no entry behind.
  EXPECT_EQ(Stored("NOBODY"), "<none>");
}

TEST_F(TestModeTest, SetAndDefaultActionsRecordTheirValues) {
  StartStepThrough("Choose");
  std::string reply;
  // The action as a whole is in quotes and so is its value; both pairs are removed, and so are the
  // brackets around the name.
  Event(evActionsExecuted, "\"!SET [[Text]] = \"quoted words\"\"", reply);
  EXPECT_EQ(Stored("TEXT"), "quoted words");
  Event(evActionsExecuted, "!DEFAULT Text = 5", reply);
  // Without an equals sign, or without a name before it as in the next action, nothing is recorded
  // and no row appears.
  Event(evActionsExecuted, "!SET Age", reply);
  Event(evActionsExecuted, "!SET =4", reply);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Choose||Current", "Text|5|"}));
  EXPECT_EQ(Stored("AGE"), "<none>");
}

TEST_F(TestModeTest, AGoFieldInAnActionTextSetsThePendingTargetButAReferenceDoesNot) {
  StartStepThrough("Choose");
  std::string reply;
  // The comma separates two actions, and the tab cuts "!GO Age" off from the 7, which is not
  // logged. The target is Age, decision 4.
  Event(evActionsExecuted, "!SET Text = 1,!GO Age\t7", reply);
  EXPECT_EQ(test->GoTarget(), 4);
  EXPECT_FALSE(test->AwaitingGo());
  EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "\t!GO Age"), 1);
  EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "\t7"), 0);
  // With B stored, following the reference would move the target to 2; it has to stay at 4.
  test->SetDecision("Choose", Variant(std::string("B")));
  reply.clear();
  Event(evActionsExecuted, "!GO [[Choose]]", reply);
  EXPECT_EQ(test->GoTarget(), 4);
}

TEST_F(TestModeTest, AGoToAReferenceTakesItsTargetFromThePageWhenNothingIsStored) {
  StartStepThrough("Choose");
  // Text has no stored value, so the reference falls back on the page's "Start", which goes into
  // the reply and is recorded as a Referenced row.
  host.Runtime().page = {{"Text", Variant(std::string("Start"))}};
  std::string reply;
  EXPECT_TRUE(Event(evActionsExecuted, "!GO [[Text]]", reply));
  EXPECT_EQ(reply, "Start");
  EXPECT_EQ(Rows().back(), "Text|Start|Referenced");
}

TEST_F(TestModeTest, GetDecisionValueAnswersTheStoredTextEvenWhenItIsEmpty) {
  StartStepThrough("Choose");
  test->SetDecision("Text", Variant(std::string()));
  for (bool prompt : {false, true}) {
    test->mblnPromptUser = prompt;
    // A starting text other than "" tells an empty answer from no answer at all. A stored empty
    // value counts as a value, so neither the default nor the prompt replaces it.
    std::string reply = "untouched";
    Event(evGetDecisionValue, "Text", reply);
    EXPECT_EQ(reply, "") << prompt;
  }
}

TEST_F(TestModeTest, WithoutPromptingAnUnstoredDecisionGetsItsDefaultAndNoRow) {
  StartStepThrough("Choose");
  EXPECT_EQ(Event(evGetDecisionValue, "Age"), "30");
  // A number finds the decision too: 4 is Age. Answering with the default stores nothing, as the
  // last check shows.
  EXPECT_EQ(Event(evGetDecisionValue, "4"), "30");
  EXPECT_EQ(Event(evGetDecisionValue, "Nowhere"), "");
  EXPECT_EQ(Rows(), std::vector<std::string>{"Choose||Current"});
  EXPECT_EQ(Stored("AGE"), "<none>");
}

TEST_F(TestModeTest, PromptingAsksOnlyForDecisionsOffThePageAndOffTheGoTarget) {
  StartStepThrough("Choose");
  test->mblnPromptUser = true;
  std::vector<std::string> asked;
  forms::SetModalHook([&](forms::Form& f) {
    auto& dialog = static_cast<frmDecisionValue&>(f);
    asked.push_back(f.Caption() + ": " + dialog.lblStrID->Caption());
    dialog.txtString->setText("typed");
    dialog.cmdOK->UserClick();
  });
  // Stays "none" as long as the handler leaves the reply alone, which it does for decisions the
  // user is about to answer on a page.
  std::string reply = "none";
  // On the page now shown (its value, recorded at the start, forgotten here).
  test->TestValues().Remove(Variant(std::string("CHOOSE")));
  Event(evGetDecisionValue, "Choose", reply);
  EXPECT_EQ(reply, "none");
  // The pending "!GO" target and the decisions shown with it.
  std::string ignored;
  Event(evActionsExecuted, "!GO B", ignored);
  Event(evGetDecisionValue, "B", reply);
  Event(evGetDecisionValue, "Age", reply);
  EXPECT_EQ(reply, "none");
  EXPECT_TRUE(asked.empty());
  // Text is neither on the page nor shown with the target B, so this is the one request that opens
  // the dialog.
  Event(evGetDecisionValue, "Text", reply);
  forms::SetModalHook({});
  EXPECT_EQ(asked, std::vector<std::string>{"Enter Control Value: Text"});
  EXPECT_EQ(reply, "typed");
  EXPECT_EQ(Rows().back(), "Text|typed|Referenced");
  EXPECT_TRUE(host.Called("ShowDecisionTree"));
}

TEST_F(TestModeTest, ADecisionWithoutANameKeepsOneRowForAllItsValues) {
  StartStepThrough("Choose");
  // The runtime uses the key "_3" but the row is labelled "3"; every later action on "_3" must
  // find that same row and not add another.
  host.Runtime().page = {{"_3", Variant(std::string("first"))}};
  Event(evNewPage, "Next");
  ASSERT_EQ(Rows().back(), "3|first|Current");
  std::string reply;
  Event(evActionsExecuted, "!SET [[_3]] = one", reply);
  EXPECT_EQ(Rows().back(), "3|one|Set");
  // "!DEFAULT" clears the status.
  Event(evActionsExecuted, "!DEFAULT _3 = two", reply);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Choose||Visited", "3|two|"}));
  EXPECT_EQ(Stored("_3"), "two");
}

TEST_F(TestModeTest, AReferencedValueForAnUnnamedRowLeavesItsVisitedStatus) {
  // An empty group stops Age from being shown with B, so the rows are B, 3 and Text and the
  // unnamed one is at index 1.
  app.decisions.Item(Variant(int16_t(2)))->setGroup(std::make_shared<automation::Collection>());
  StartStepThrough("B");
  auto& runtime = host.Runtime();
  runtime.page = {{"_3", Variant(std::string("v"))}};
  Event(evNewPage, "Next");
  // The runtime knows the decision by its key, "_3"; the row shows its number.
  runtime.page = {{"Text", Variant(std::string("t"))}};
  Event(evNewPage, "Next");
  ASSERT_EQ(Rows().size(), 3u);
  ASSERT_EQ(Rows()[1], "3|v|Visited");
  test->mblnPromptUser = true;
  forms::SetModalHook([](forms::Form& f) {
    auto& dialog = static_cast<frmDecisionValue&>(f);
    dialog.txtString->setText("w");
    dialog.cmdOK->UserClick();
  });
  // Empties the store but not the rows, so the request below finds no value and has to prompt.
  test->TestValues().RemoveAll();
  Event(evGetDecisionValue, "3");
  forms::SetModalHook({});
  // The row takes the new value in place and stays Visited instead of turning to Referenced.
  EXPECT_EQ(Rows()[1], "3|w|Visited");
}

}  // namespace
}  // namespace designer::test
