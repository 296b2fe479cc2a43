// The Getting Started tutorial against a recording runtime and designer.
#include "wizards/CcGettingStarted.h"
#include "wizards/tests/WizardFakes.h"

namespace designer::test {
namespace {

// Drives CcGettingStarted through a fake host and a fake runtime, so no window or process is
// involved. Starting the tutorial makes the host create a runtime, which the tests reach through
// host.runtime to raise events on it. Effects are read from two ordered logs, the runtime's calls
// and host_rec, while message boxes land in boxes. The value given to setFileToOpen decides how a
// run ends: "0" opens nothing, an empty text gives a new document and a path opens that document.
class GettingStartedTest : public WizardTest {
 protected:
  Recorder host_rec;
  // Members are built from top to bottom: host keeps a reference to host_rec, and the tutorial is
  // built from host, so this order must stay.
  FakeTutorialHost host{host_rec};
  std::shared_ptr<CcGettingStarted> tutorial = std::make_shared<CcGettingStarted>(host);
};

TEST_F(GettingStartedTest, FromTheMenuItRunsTheTutorialFileAndFinishingLeavesTheDocumentInPlace) {
  tutorial->setFileToOpen("0");
  tutorial->StartWizard();
  ASSERT_TRUE(host.runtime);
  // The mask 68 is 64 for Error plus 4 for Abort. File and listener are set before StartWizard, so
  // an error raised during the start already finds its listener.
  EXPECT_EQ(host.runtime->calls, (std::vector<std::string>{"RulesFile /opt/pw/GettingStarted.rvq", "RegisterEvent 68",
                                                           "StartWizard", "NextPage False"}));
  EXPECT_TRUE(tutorial->Running());
  EXPECT_EQ(host_rec.calls, (std::vector<std::string>{"DisableTools"}));

  auto runtime = host.runtime;
  EXPECT_FALSE(runtime->Raise(4, "Finish"));
  EXPECT_TRUE(runtime->Called("Hide"));
  EXPECT_FALSE(runtime->Called("AbortWizard")) << "the runtime ends itself after the answer";
  EXPECT_FALSE(tutorial->Running());
  EXPECT_EQ(host_rec.calls, (std::vector<std::string>{"DisableTools", "EnableTools"}));
  EXPECT_TRUE(boxes.empty());
}

TEST_F(GettingStartedTest, AtStartUpItEndsWithANewDocumentOrTheDocumentOfTheCommandLine) {
  struct Case {
    std::string file;
    std::string opened;
  } cases[] = {{"", "FileNew"}, {"/home/a/Order.pwv", "FileOpen /home/a/Order.pwv"}};
  for (const Case& c : cases) {
    host_rec.calls.clear();
    tutorial->StartWizard();
    // Set after the start on purpose of the check: the value counts when the run ends, not when it
    // begins.
    tutorial->setFileToOpen(c.file);
    host.runtime->Raise(4, "Cancel");
    EXPECT_EQ(host_rec.calls, (std::vector<std::string>{"DisableTools", "EnableTools", c.opened})) << c.file;
    // Acted on once: a later stop gives the tools back and opens nothing.
    tutorial->StopWizard();
    EXPECT_EQ(host_rec.calls.back(), "EnableTools") << c.file;
    EXPECT_EQ(tutorial->FileToOpen(), "0");
  }
}

TEST_F(GettingStartedTest, ErrorEventsAreAnsweredFalseAndShowAndHideNeedARuntime) {
  tutorial->ShowWizard();
  tutorial->HideWizard();
  EXPECT_FALSE(host.runtime);
  tutorial->StartWizard();
  auto runtime = host.runtime;
  std::string reply;
  EXPECT_FALSE(runtime->Raise(64, "13", &reply));
  EXPECT_TRUE(tutorial->Running()) << "an error later in the run is the runtime's own";
  tutorial->ShowWizard();
  tutorial->HideWizard();
  // Only the last two entries are compared, as those of the start come before them.
  EXPECT_EQ(std::vector<std::string>(runtime->calls.end() - 2, runtime->calls.end()),
            (std::vector<std::string>{"Show", "Hide"}));
}

TEST_F(GettingStartedTest, AStartThatFailsShowsTheRuntimesTextAndGivesTheToolsBack) {
  // With startError set, the fake both raises the Error event and throws out of StartWizard; the
  // single box expected below shows that the user is told once.
  host.make = [] {
    auto r = std::make_shared<FakeWizardRuntime>();
    r->startError = "The file /opt/pw/GettingStarted.rvq was not found.";
    return r;
  };
  tutorial->setFileToOpen("0");
  tutorial->StartWizard();
  EXPECT_EQ(boxes,
            (std::vector<std::string>{"Error running wizard: The file /opt/pw/GettingStarted.rvq was not found."}));
  EXPECT_FALSE(tutorial->Running());
  EXPECT_EQ(host_rec.calls, (std::vector<std::string>{"DisableTools", "EnableTools"}));
  EXPECT_TRUE(host.runtime->Called("AbortWizard"));
  EXPECT_FALSE(host.runtime->Called("NextPage False"));

  // No runtime at all: the thrown error's text.
  boxes.clear();
  // A null runtime makes FakeTutorialHost::CreateRuntime throw, and its text is the one expected
  // in the box.
  host.make = [] { return nullptr; };
  tutorial->StartWizard();
  EXPECT_EQ(boxes, (std::vector<std::string>{"Error running wizard: ActiveX component can't create object"}));
  EXPECT_FALSE(tutorial->Running());
  EXPECT_EQ(host_rec.calls.back(), "EnableTools");
}

TEST_F(GettingStartedTest, AStopAbortsTheRuntimeAndALateAbortOfItEndsNothing) {
  tutorial->StartWizard();
  tutorial->setFileToOpen("0");
  auto runtime = host.runtime;
  tutorial->StopWizard();
  EXPECT_TRUE(runtime->Called("AbortWizard"));
  EXPECT_FALSE(tutorial->Running());
  // Clearing the log leaves only the second run's notes, so an "EnableTools" caused by the old
  // runtime would show up.
  host_rec.calls.clear();
  tutorial->StartWizard();
  runtime->Raise(4, "Cancel");
  EXPECT_TRUE(tutorial->Running()) << "the old run's Abort";
  EXPECT_EQ(host_rec.calls, (std::vector<std::string>{"DisableTools"}));
}

TEST_F(GettingStartedTest, ARuntimeThatIsGoneEndsTheTutorialAsItsEndWould) {
  struct Case {
    const char* how;
    std::function<void(FakeWizardRuntime&)> end;
  } cases[] = {{"found gone when shown",
                [&](FakeWizardRuntime& r) {
                  r.gone = true;
                  tutorial->ShowWizard();
                  // Nothing ends inside the window's own event.
                  EXPECT_TRUE(tutorial->Running());
                  EXPECT_EQ(host_rec.calls.back(), "DisableTools");
                  // ShowView raised 462, and the end of the run was handed to Later; the next line
                  // plays the event loop. A failed ASSERT leaves only this lambda, so the checks
                  // in the loop still run.
                  ASSERT_EQ(r.later.size(), 1u);
                  r.later[0]();
                }},
               {"reported lost", [](FakeWizardRuntime& r) { r.lost(); }}};
  for (const Case& c : cases) {
    host_rec.calls.clear();
    boxes.clear();
    tutorial->setFileToOpen("/home/a/Order.pwv");
    tutorial->StartWizard();
    auto runtime = host.runtime;
    c.end(*runtime);
    EXPECT_FALSE(tutorial->Running()) << c.how;
    EXPECT_EQ(host_rec.calls, (std::vector<std::string>{"DisableTools", "EnableTools", "FileOpen /home/a/Order.pwv"}))
        << c.how;
    EXPECT_EQ(boxes, (std::vector<std::string>{"Error running wizard: The Getting Started Wizard ended unexpectedly."}))
        << c.how;
    // The run is already over, so another show must not add a second box.
    tutorial->ShowWizard();
    EXPECT_EQ(boxes.size(), 1u) << c.how;
  }
}

}  // namespace
}  // namespace designer::test
