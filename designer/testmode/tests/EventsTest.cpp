// The runtime's listener calls during a test run.
#include "strings/CToken.h"
#include "testmode/tests/TestModeFakes.h"

namespace designer::test {
namespace {

// Field k of a rules record.
std::string Field(const std::string& record, int32_t k) {
  // The separators and the quote matching are set before the value is given. The tests read field
  // 3, which holds the decision's name.
  lexicor::CToken token;
  token.setFS(Variant(std::string("\t,")));
  token.setMatchQuotes(true);
  token.setValue(record);
  return token.FieldValue(k);
}

// A decision is found by name or by number, and the nameless decision 3 answers as "_3". Numbers
// that no decision has (7, -1 and 0) answer with a Done page named after the number asked for.
TEST_F(TestModeTest, GetDecisionAnswersTheRecordWithTheKeyOrTheDonePage) {
  StartStepThrough("B");
  struct Case {
    std::string asked, name;
    int16_t kind;
  } cases[] = {
      {"B", "B", ctlNumBox}, {"2", "B", ctlNumBox},  {"3", "_3", ctlStringBox},
      {"7", "_7", ctlDone},  {"-1", "_-1", ctlDone}, {"0", "_0", ctlDone},
  };
  for (const auto& c : cases) {
    const std::string record = Event(evGetDecision, c.asked);
    ASSERT_FALSE(record.empty()) << c.asked;
    EXPECT_EQ(Field(record, 3), c.name) << c.asked;
    CmDecisionItem loaded;
    // Loading the record into a fresh item checks that it can be read back, not just that its text
    // looks right.
    loaded.Load(record);
    EXPECT_EQ(loaded.intControl(), c.kind) << c.asked;
    if (c.kind == ctlDone) {
      // rfind from position 0 tests the beginning only, so the heading may go on after this text.
      EXPECT_EQ(loaded.Heading().rfind(
                    "You have reached the end of the wizard.  You can go back and change your choices, or you can "
                    "close the wizard now.",
                    0),
                0u)
          << loaded.Heading();
    }
  }
  // A missing number is answered quietly, in contrast to the unknown name in the next test.
  EXPECT_TRUE(messages.empty());
}

// The reply is passed in filled, to show that a failed request leaves it untouched. The message
// gives the name in capitals, though it was asked for as "Nowhere".
TEST_F(TestModeTest, GetDecisionForAnUnknownNameHidesThePageAndNamesIt) {
  StartStepThrough("B");
  std::string reply = "as it came";
  Event(evGetDecision, "Nowhere", reply);
  EXPECT_EQ(reply, "as it came");
  EXPECT_EQ(messages, std::vector<std::string>{"Invalid control reference: (NOWHERE)"});
  EXPECT_EQ(host.Runtime().calls.back(), "View.Hide");
}

TEST_F(TestModeTest, ANewPageLogsSelectsAndRecordsItsDecisionsAsCurrentAfterTurningTheOldOnesVisited) {
  // The start page holds B and, through B's group, Age with its default of 30. Those two rows must
  // turn "Visited" before the rows of the new page are added.
  StartStepThrough("B");
  auto& runtime = host.Runtime();
  runtime.page = {{"Choose", Variant(std::string("One"))}, {"Text", Variant(std::string("hi"))}};
  // Drops the lines logged by the start, so that the comparison below sees the new page alone.
  host.log.clear();
  Event(evNewPage, "Next");
  EXPECT_EQ(Rows(),
            (std::vector<std::string>{"B|0|Visited", "Age|30|Visited", "Choose|One|Current", "Text|hi|Current"}));
  EXPECT_EQ(host.log, (std::vector<std::string>{"New Page: Choose", "\tText"}));
  // Slot 0 is a filler and the page's decisions begin at 1: Choose is number 6 and Text is number
  // 8.
  EXPECT_EQ(test->PageIDs(), (std::vector<int16_t>{0, 6, 8}));
  // Only the first decision of the page is looked for on the canvas.
  EXPECT_TRUE(host.Called("SelectDecision 6"));
  EXPECT_TRUE(test->AwaitingGo());
  EXPECT_FALSE(test->NextWithoutGo());
}

TEST_F(TestModeTest, NextRecordsThePagesAnswersAsVisitedEvenWhenAnAnswerHoldsABar) {
  // The reply joins the answers with bars, so "a|b|41" looks like three answers for two decisions.
  // Text must still get "a|b" and Age 41. Rows joins its columns with bars as well, hence
  // "Text|a|b|Visited".
  StartStepThrough("B");
  auto& runtime = host.Runtime();
  runtime.page = {{"Text", Variant(std::string("a|b"))}, {"Age", Variant(int32_t(41))}};
  Event(evNewPage, "Next");
  std::string reply = "a|b|41";
  Event(evButtonNext, "", reply);
  EXPECT_EQ(reply, "a|b|41");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"B|0|Visited", "Age|41|Visited", "Text|a|b|Visited"}));
  EXPECT_TRUE(test->NextWithoutGo());
}

// Next is pressed, no "!GO" follows, and then a new page arrives: the run must go to decision -1
// instead. The page that comes from the redirect must not cause a second one.
TEST_F(TestModeTest, ANextWithoutGoSendsTheRunToTheDonePageOncePerPage) {
  StartStepThrough("B");
  auto& runtime = host.Runtime();
  // The runtime builds the Done page inside the redirect.
  runtime.onGoto = [&](int16_t n) {
    if (n != -1) return;
    runtime.page = {{"_-1", Variant(std::string())}};
    // This event arrives while the outer evNewPage is still being handled, as it would from the
    // real runtime.
    Event(evNewPage, "Next");
  };
  // The answers of the start page: 0 for B and 30 for Age.
  std::string answers = "0|30";
  Event(evButtonNext, "", answers);
  runtime.page = {{"Choose", Variant(std::string("One"))}, {"Text", Variant(std::string("x"))}};
  host.log.clear();
  Event(evNewPage, "Next");
  EXPECT_EQ(runtime.Count("GotoDecision -1"), 1);
  EXPECT_EQ(host.Count("No !GO action executed."), 1);
  EXPECT_EQ(host.Count("The default done page is being displayed."), 1);
  // The page that was redirected away from must leave no row behind.
  for (const auto& row : Rows()) EXPECT_EQ(row.find("Choose"), std::string::npos) << row;
  EXPECT_FALSE(test->NextWithoutGo());
}

// The action comes with quotes around it and is still understood. True leaves the jump to the
// runtime, and the target 2 is the number of B.
TEST_F(TestModeTest, AGoBetweenNextAndTheNewPageKeepsTheRunOnItsWay) {
  StartStepThrough("Choose");
  auto& runtime = host.Runtime();
  std::string reply;
  Event(evButtonNext, "", reply);
  EXPECT_TRUE(Event(evActionsExecuted, "\"!GO B\"", reply));
  EXPECT_EQ(test->GoTarget(), 2);
  runtime.page = {{"B", Variant(int32_t(5))}};
  Event(evNewPage, "Next");
  EXPECT_EQ(runtime.Count("GotoDecision -1"), 0);
  // Back gives no ButtonNext: the rule does not fire.
  runtime.page = {{"Choose", Variant(std::string("One"))}};
  Event(evNewPage, "Back");
  EXPECT_EQ(runtime.Count("GotoDecision -1"), 0);
}

// False keeps the runtime from carrying out the action, and the reply "-1" names the place to go
// on instead.
TEST_F(TestModeTest, AGoToAMissingDecisionShowsTheMessageAndAnswersMinusOne) {
  StartStepThrough("Choose");
  std::string reply;
  EXPECT_FALSE(Event(evActionsExecuted, "!GO X", reply));
  EXPECT_EQ(reply, "-1");
  EXPECT_EQ(messages, std::vector<std::string>{"Cannot !GO to X. Control does not exist."});
  EXPECT_EQ(host.Runtime().calls.back(), "View.Hide");
}

TEST_F(TestModeTest, AGoToADecisionThatNeedsNoAnswerIsSkippedInAStepThroughTest) {
  StartStepThrough("Choose");
  host.log.clear();
  std::string reply;
  // A List without options: no "!GO " line, so the run goes on at 0.
  EXPECT_FALSE(Event(evActionsExecuted, "!GO Pick", reply));
  EXPECT_EQ(reply, "0");
  EXPECT_EQ(host.log, (std::vector<std::string>{"\t!GO Pick", "Pick has no options.Pick will be skipped."}));
  // A decision whose row shows "Set" goes on at its last "!GO " target.
  Event(evActionsExecuted, "!SET Choose = One", reply);
  // Empties the reply, so that the value checked below can come only from this event.
  reply.clear();
  EXPECT_FALSE(Event(evActionsExecuted, "!GO Choose", reply));
  // The "!GO " lines of Choose lead to B (2) and then to Age (4), and the last one counts.
  EXPECT_EQ(reply, "4");
  // A decision with options and no "Set" is carried out by the runtime.
  reply.clear();
  EXPECT_TRUE(Event(evActionsExecuted, "!GO Start", reply));
  EXPECT_EQ(reply, "");
}

// The same action as in the test above, but mblnStepThrough is left off: the answer is now true
// and the reply stays empty instead of becoming "0".
TEST_F(TestModeTest, InANormalRunTheRuntimeCarriesOutAGoToADecisionWithoutOptions) {
  test->Run();
  std::string reply;
  EXPECT_TRUE(Event(evActionsExecuted, "!GO Pick", reply));
  EXPECT_EQ(reply, "");
}

TEST_F(TestModeTest, AbortEndsTheTestWithoutLogging) {
  StartStepThrough("B");
  // Stores a value first, so that the count of 0 below proves that the store was emptied.
  test->SetDecision("Age", Variant(std::string("3")));
  auto runtime = host.runtimes.back();
  host.log.clear();
  Event(evAbort, "Finish");
  EXPECT_FALSE(test->Running());
  EXPECT_EQ(runtime->calls.back(), "AbortWizard");
  EXPECT_EQ(test->TestValues().Count(), 0);
  EXPECT_EQ(app.decisions.Selected(), nullptr);
  EXPECT_TRUE(host.Called("RefreshCanvas"));
  EXPECT_TRUE(host.enabled["mnuProject 1303"]);
  EXPECT_FALSE(host.enabled["mnuProject 1302"]);
  EXPECT_TRUE(host.log.empty());
}

// Three errors, three outcomes: 321 shows a message and the test runs on, 53 does neither, and the
// last one shows its message and ends the test.
TEST_F(TestModeTest, TheRuntimesOwnErrorEndsTheTestLikeAbort) {
  StartStepThrough("B");
  Event(evError, "321");
  EXPECT_EQ(messages, std::vector<std::string>{"Error. . Closing Pathwise Desktop Component..."});
  EXPECT_TRUE(test->Running());
  messages.clear();
  Event(evError, "53");
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(test->Running());
  // The code travels as a signed decimal number: 0x80040201 as int32_t is sent as "-2147220991".
  Event(evError, std::to_string(int32_t(0x80040201)));
  EXPECT_EQ(messages,
            std::vector<std::string>{"Invalid control reference: . Closing Pathwise Desktop Component..."});
  EXPECT_FALSE(test->Running());
  EXPECT_TRUE(host.enabled["mnuProject 1303"]);
  EXPECT_FALSE(host.enabled["mnuProject 1302"]);
}

// Calls the listener the way a runtime does, by member name with loose arguments. The last
// argument is the reply and must come back changed in args itself.
TEST_F(TestModeTest, TheListenerIsReachedByNameWithTheReplyByReference) {
  StartStepThrough("B");
  automation::Args args{Variant(int32_t(evGetDecision)), Variant(), Variant(std::string("7")), Variant(std::string())};
  const Variant result = host.Runtime().listener->Invoke("HandleEvent", automation::MemberKind::Method, args);
  EXPECT_FALSE(automation::CBool(result));
  EXPECT_EQ(Field(automation::CStr(args[3]), 3), "_7");
}

}  // namespace
}  // namespace designer::test
