// Starting and stopping a test run.
#include "forms/Form.h"
#include "testmode/frmTestMode.h"
#include "testmode/tests/TestModeFakes.h"

namespace designer::test {
namespace {

// Checks how a test run starts and ends, using a scripted host and runtime that write down the
// calls they get. A start passes through saving if needed, validation, creating the runtime,
// copying the design and entering the first page, and each test stops or bends that path at one
// point. The tests compare call lists, log lines, menu states and rows, so the order of calls is
// part of what is fixed here. StopWizard, a cancelled dialog and a lost runtime all lead back to
// the state without a run.
TEST_F(TestModeTest, ANeverSavedDesignAsksForSaveAsAndStartsNothingWhenItIsCancelled) {
  // An empty path stands for a design never saved. host.savedAs is not set either, so Save As
  // brings back no name, as when it is cancelled.
  host.path.clear();
  test->Run();
  EXPECT_EQ(messages, std::vector<std::string>{"You need to save this file before you can run through it."});
  EXPECT_TRUE(host.Called("FileSaveAs"));
  EXPECT_FALSE(host.Called("Compile"));
  EXPECT_FALSE(host.Called("CreateRuntime"));
  EXPECT_FALSE(test->Running());
}

TEST_F(TestModeTest, ADesignSavedFromTheSaveAsRunsAtOnce) {
  host.path.clear();
  host.savedAs = "/designs/New.pwv";
  test->Run();
  ASSERT_TRUE(test->Running());
  // Both names follow the path chosen in Save As: the working copy New.tmp, then the design
  // New.pwv.
  EXPECT_EQ(host.Runtime().Count("Copy /designs/New.tmp /designs/New.pwv"), 1);
}

TEST_F(TestModeTest, ADesignThatCannotBeSavedBackRunsFromItsOwnWorkingCopyWithoutCopyingIt) {
  host.readOnly = true;
  host.working = "/home/me/.cache/Order.7-1.tmp";
  test->Run();
  ASSERT_TRUE(test->Running());
  auto& runtime = host.Runtime();
  // rfind with position 0 only looks at the start of the string, so npos means that the call does
  // not begin with "Copy ".
  for (const std::string& call : runtime.calls) EXPECT_EQ(call.rfind("Copy ", 0), std::string::npos) << call;
  EXPECT_EQ(runtime.Count("RulesFile /home/me/.cache/Order.7-1.tmp"), 1);
  EXPECT_TRUE(host.Called("OpenWorkingCopy /home/me/.cache/Order.7-1.tmp"));
}

TEST_F(TestModeTest, AFailingValidationCreatesNoRuntimeAndSavesNothing) {
  host.compiles = false;
  test->Run();
  // The whole list is compared, so a save, a copy or a new runtime after the failed validation
  // would show up as an extra call.
  EXPECT_EQ(host.calls, std::vector<std::string>{"Compile"});
  EXPECT_FALSE(test->Running());
}

TEST_F(TestModeTest, ARuntimeThatCannotStartEndsTheCommandWithAnErrorReport) {
  host.runtimeStarts = false;
  test->Run();
  EXPECT_FALSE(test->Running());
  EXPECT_NE(FileText().find("CcDecisionTest.CopyTestFile"), std::string::npos) << FileText();
  // The failure comes before the loading line is written, so the log stays empty and the error
  // report is the only trace.
  EXPECT_TRUE(host.log.empty());
}

TEST_F(TestModeTest, AStepThroughRunRegistersCopiesStartsAndEntersTheStartPage) {
  test->mblnShowDecisionValues = true;
  StartStepThrough("B");
  ASSERT_TRUE(test->Running());
  auto& runtime = host.Runtime();
  EXPECT_EQ(runtime.mask, 4039);
  EXPECT_EQ(runtime.listener.get(), test.get());
  // Listening comes before the copy, so that its completion event cannot be missed, and the jump
  // to B, decision 2, comes after StartWizard.
  const std::vector<std::string> expected{"RegisterEvent 4039", "Copy /designs/Order.tmp /designs/Order.pwv",
                                          "TestMode True",      "RulesFile /designs/Order.pwv",
                                          "StartWizard",        "GotoDecision 2"};
  // Stops the test here when there are fewer than six calls, since begin() + 6 would otherwise run
  // past the end.
  ASSERT_GE(runtime.calls.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(runtime.calls.begin(), runtime.calls.begin() + 6), expected);
  EXPECT_EQ(runtime.calls.back(), "View.Show");
  // The start decision and the one shown with it, with their defaults.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"B|0|Current", "Age|30|Current"}));
  // Decisions 2 (B) and 4 (Age) are on the page, after a leading 0.
  EXPECT_EQ(test->PageIDs(), (std::vector<int16_t>{0, 2, 4}));
  EXPECT_TRUE(test->AwaitingGo());
  EXPECT_TRUE(host.Called("SelectDecision 2"));
  EXPECT_TRUE(host.Called("OpenWorkingCopy /designs/Order.tmp"));
  EXPECT_TRUE(host.Called("ShowToolBar barDecisionValues"));
  EXPECT_TRUE(host.checked["mnuView 350"]);
  EXPECT_EQ(host.log, std::vector<std::string>{"Loading file into the Pathwise Desktop Component..."});
  // The two menu entries change places with the run: 1303 is off and 1302 on while it lasts, and
  // the other way round once it has ended.
  EXPECT_FALSE(host.enabled["mnuProject 1303"]);
  EXPECT_TRUE(host.enabled["mnuProject 1302"]);
}

TEST_F(TestModeTest, ANormalRunShowsTheFirstPageOfTheCompiledFile) {
  test->Run();
  auto& runtime = host.Runtime();
  EXPECT_EQ(runtime.Count("TestMode False"), 1);
  // A normal run enters through NextPage instead of GotoDecision and fills no rows.
  EXPECT_EQ(runtime.Count("NextPage"), 1);
  EXPECT_EQ(runtime.Count("GotoDecision 1"), 0);
  EXPECT_TRUE(Rows().empty());
}

TEST_F(TestModeTest, AStartPendingOnTheCopyIsMadeByFileCopyDoneWithTheSameModeAndDecision) {
  // The hook reaches the runtime as it is created, so the copy already counts as running when the
  // start is tried, and the start has to wait.
  host.onCreate = [](ScriptedRuntime& r) { r.copyRunning = true; };
  StartStepThrough("Choose");
  auto& runtime = host.Runtime();
  EXPECT_TRUE(test->StartPending());
  EXPECT_EQ(runtime.Count("StartWizard"), 0);
  EXPECT_EQ(host.log, std::vector<std::string>{"Loading file into the Pathwise Desktop Component..."});
  runtime.copyRunning = false;
  Event(evFileCopyDone);
  EXPECT_FALSE(test->StartPending());
  EXPECT_EQ(runtime.Count("StartWizard"), 1);
  // Two, because the mode is set once by the first attempt and again when the copy is done. Choose
  // is decision 6.
  EXPECT_EQ(runtime.Count("TestMode True"), 2);
  EXPECT_EQ(runtime.Count("GotoDecision 6"), 1);
  // A later FileCopyDone finds nothing pending.
  Event(evFileCopyDone);
  EXPECT_EQ(runtime.Count("StartWizard"), 1);
}

TEST_F(TestModeTest, CancellingTheOptionsDialogStopsTheRunOnce) {
  test->mblnShowTestModeDlg = true;
  std::vector<std::string> shown;
  // The hook stands in for the modal display: it clicks Cancel and returns, and Run carries on as
  // after a closed dialog. The cast holds only for frmTestMode, which the check of the names
  // confirms.
  forms::SetModalHook([&](forms::Form& f) {
    shown.push_back(f.Name());
    static_cast<frmTestMode&>(f).cmdCancel->UserClick();
  });
  test->Run();
  // The hook refers to a local variable, so it must be removed before the test returns.
  forms::SetModalHook({});
  EXPECT_EQ(shown, std::vector<std::string>{"frmTestMode"});
  EXPECT_FALSE(test->Running());
  // Run uses up the cancel mark; left set, it could affect the next run.
  EXPECT_FALSE(test->mblnCancel);
  ASSERT_EQ(host.runtimes.size(), 1u);
  EXPECT_EQ(host.Runtime().Count("AbortWizard"), 1);
  EXPECT_EQ(host.Runtime().Count("StartWizard"), 0);
  EXPECT_EQ(host.log, std::vector<std::string>{"Closing Pathwise Desktop Component..."});
  EXPECT_TRUE(host.Called("OpenWorkingCopy /designs/Order.tmp"));
  EXPECT_TRUE(host.enabled["mnuProject 1303"]);
  EXPECT_FALSE(host.enabled["mnuProject 1302"]);
}

TEST_F(TestModeTest, StartDecisionsFromTheSettings) {
  // From-first beats from-selected, and both beat the name. In the first case B, decision 2, and
  // the selected 6 both give way to 1; in the third, Choose gives 6 although 2 is selected.
  struct Case {
    bool first, selected;
    std::string named;
    int16_t select;
    std::string expected;
  } cases[] = {
      {true, false, "B", 6, "GotoDecision 1"},
      {false, true, "B", 6, "GotoDecision 6"},
      {false, false, "Choose", 2, "GotoDecision 6"},
      // A name the design does not hold starts at decision 1.
      {false, false, "Nowhere", 0, "GotoDecision 1"},
  };
  for (const auto& c : cases) {
    test->mblnFromFirst = c.first;
    test->mblnFromSelected = c.selected;
    // A select of 0 leaves the selection as the case before set it.
    if (c.select) app.decisions.SetSelectedDecision(Variant(c.select));
    StartStepThrough(c.named);
    EXPECT_EQ(host.Runtime().Count(c.expected), 1) << c.named;
    // Each round needs a runtime of its own, since the count of GotoDecision is taken per runtime.
    test->StopWizard();
  }
}

TEST_F(TestModeTest, FromFirstWithoutDecisionOneStartsAtTheFirstDecisionInIndexOrder) {
  app.decisions.Remove(Variant(int16_t(1)));
  test->mblnFromFirst = true;
  StartStepThrough("");
  EXPECT_EQ(host.Runtime().Count("GotoDecision 2"), 1);
}

TEST_F(TestModeTest, ADesignWithoutDecisionsGivesAMessageAndNoStart) {
  app.decisions.Clear();
  StartStepThrough("");
  EXPECT_EQ(messages, std::vector<std::string>{"The design holds no decision to start the test at."});
  EXPECT_FALSE(test->Running());
}

TEST_F(TestModeTest, StopWizardReopensTheWorkingCopyAbortsAndResetsEvenWithoutARun) {
  // Without a run there is no working copy to reopen, yet the closing line is logged all the same.
  test->StopWizard();
  EXPECT_FALSE(host.Called("OpenWorkingCopy /designs/Order.tmp"));
  EXPECT_EQ(host.log, std::vector<std::string>{"Closing Pathwise Desktop Component..."});
  StartStepThrough("B");
  // Puts something in the store, so that the count of 0 after the stop proves it was emptied.
  test->SetDecision("Age", Variant(std::string("7")));
  host.calls.clear();
  host.log.clear();
  // Keeps the runtime alive past the stop, so that its last call can still be read.
  auto runtime = host.runtimes.back();
  test->StopWizard();
  EXPECT_EQ(host.calls.front(), "OpenWorkingCopy /designs/Order.tmp");
  EXPECT_EQ(runtime->calls.back(), "AbortWizard");
  EXPECT_FALSE(test->Running());
  EXPECT_EQ(test->TestValues().Count(), 0);
  EXPECT_TRUE(host.Called("HideToolBar barDecisionValues"));
  EXPECT_TRUE(host.Called("HideToolBar barCLValues"));
  EXPECT_EQ(host.log, std::vector<std::string>{"Closing Pathwise Desktop Component..."});
}

TEST_F(TestModeTest, ARuntimeThatDiesMidRunEndsTheTestWithAMessageAndReopensTheWorkingCopy) {
  StartStepThrough("B");
  auto runtime = host.runtimes.back();
  // The run hangs this callback on the runtime; it is asserted because the test calls it directly
  // below.
  ASSERT_TRUE(runtime->lost);
  host.calls.clear();
  host.log.clear();
  runtime->lost();
  EXPECT_FALSE(test->Running());
  EXPECT_EQ(messages,
            std::vector<std::string>{"The Pathwise Desktop Component has ended. The test is stopped."});
  EXPECT_TRUE(host.Called("OpenWorkingCopy /designs/Order.tmp"));
  // A runtime that has already ended is not told to abort.
  EXPECT_EQ(runtime->Count("AbortWizard"), 0);
  EXPECT_TRUE(host.enabled["mnuProject 1303"]);
  EXPECT_EQ(host.log, std::vector<std::string>{"Closing Pathwise Desktop Component..."});
  // A runtime let go of before it died is no concern of the test any more.
  StartStepThrough("B");
  test->StopWizard();
  messages.clear();
  host.runtimes.back()->lost();
  EXPECT_TRUE(messages.empty());
}

TEST_F(TestModeTest, TwoRunsInARowCreateANewRuntimeAndRegisterAgain) {
  StartStepThrough("B");
  test->StopWizard();
  StartStepThrough("B");
  ASSERT_EQ(host.runtimes.size(), 2u);
  EXPECT_EQ(host.Runtime().Count("RegisterEvent 4039"), 1);
  EXPECT_EQ(test->TestFile(), "/designs/Order.tmp");
}

}  // namespace
}  // namespace designer::test
