// A wizard run in a real runvale3 process: the built wizard file, the
// listener calls answered on the Qt event loop, and the ends of a run.
#include <signal.h>
#include <sys/wait.h>

#include <QTest>
#include <functional>

#include <gtest/gtest.h>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/qt/testing/QtTest.h"
#include "testmode/qt/RuntimeWatch.h"
#include "wizards/ClientWizardRuntime.h"
#include "wizards/WizardRun.h"

namespace designer::test {
namespace {

// A controller that records its events and ends the run on Abort.
class RecordingRun : public WizardRun {
 public:
  std::vector<std::string> events;
  bool lost = false;
  // A second owner beside the run itself: while it is held, the runtime object lives on, so a test
  // that waits for the process to end has to let go of it.
  std::shared_ptr<ClientWizardRuntime> last;

  WizardRuntimeFactory Factory() {
    return [this]() -> WizardRuntimePtr {
      last = std::make_shared<ClientWizardRuntime>(QtRuntimeWatch());
      return last;
    };
  }
  IWizardRuntime& Start(const std::string& file, int32_t mask = wevAbort | wevError) {
    return CreateRun(Factory(), file, mask);
  }
  using WizardRun::AbortRun;
  using WizardRun::Runtime;

  bool HandleEvent(int32_t mask, const std::vector<std::string>&, const std::string& vparam,
                   std::string& rparam) override {
    // A missing file's error thus reads "64 53 " followed by the text in rparam.
    events.push_back(std::to_string(mask) + " " + vparam + " " + rparam);
    if (mask == wevAbort) ReleaseRun();
    return false;
  }
  void RuntimeLost() override { lost = true; }
};

bool Wait(const std::function<bool()>& done) {
  // Up to 2000 waits of 10 ms, about 20 seconds. qWait runs the Qt event loop meanwhile, without
  // which queued events would not be delivered.
  for (int i = 0; i < 2000 && !done(); ++i) QTest::qWait(10);
  return done();
}

// Signal 0 sends nothing and only asks whether the pid exists. An exited child still exists until
// it is collected, which waitpid does without blocking; later calls then see kill fail.
bool Ended(pid_t pid) { return ::kill(pid, 0) != 0 || ::waitpid(pid, nullptr, WNOHANG) == pid; }

class WizardRunTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { forms_qt_testing::EnsureApplication(); }
  std::shared_ptr<RecordingRun> run = std::make_shared<RecordingRun>();
  const std::string tutorial = WizardFile(PW_PROGRAM_DIR, "GettingStarted.rvq");
};

TEST_F(WizardRunTest, TheBuiltTutorialShowsItsFirstPageAndAnAbortFromTheDesignerReachesNoListener) {
  IWizardRuntime& runtime = run->Start(tutorial);
  runtime.StartWizard();
  runtime.NextPage(false);
  EXPECT_EQ(runtime.CurrentDecision(), 1);
  EXPECT_EQ(runtime.DecisionName(1), "Welcome");
  EXPECT_EQ(run->Runtime(), &runtime);
  // Read while last is still set, since the pid is needed after the reset below.
  const pid_t pid = pid_t(run->last->ProcessID());
  run->AbortRun();
  EXPECT_EQ(run->Runtime(), nullptr);
  run->last.reset();
  EXPECT_TRUE(Wait([&] { return Ended(pid); })) << "the process ends with its Application";
  EXPECT_TRUE(run->events.empty()) << ::testing::PrintToString(run->events);
  EXPECT_FALSE(run->lost);
}

TEST_F(WizardRunTest, AMissingWizardFileRaisesTheErrorEventDuringTheStart) {
  IWizardRuntime& runtime = run->Start(WizardFile(PW_PROGRAM_DIR, "NoSuchWizard.rvq"));
  EXPECT_THROW(runtime.StartWizard(), automation::Error);
  ASSERT_EQ(run->events.size(), 1u);
  // rfind with position 0 looks only at the start, so this is a prefix test.
  EXPECT_EQ(run->events[0].rfind("64 53 ", 0), 0u) << run->events[0];
  EXPECT_NE(run->events[0].find("NoSuchWizard.rvq"), std::string::npos) << run->events[0];
}

TEST_F(WizardRunTest, ASecondStartEndsTheFirstRunsProcess) {
  run->Start(tutorial).StartWizard();
  const pid_t first = pid_t(run->last->ProcessID());
  // The factory overwrites last, which drops the test's hold on the first runtime without a reset.
  IWizardRuntime& second = run->Start(tutorial);
  EXPECT_TRUE(Wait([&] { return Ended(first); }));
  second.StartWizard();
  second.NextPage(false);
  EXPECT_EQ(second.DecisionName(second.CurrentDecision()), "Welcome");
  EXPECT_TRUE(run->events.empty());
}

TEST_F(WizardRunTest, AProcessThatGoesMidRunReleasesTheRuntimeFromTheEventLoop) {
  run->Start(tutorial).StartWizard();
  const pid_t pid = pid_t(run->last->ProcessID());
  run->last.reset();
  // SIGKILL cannot be caught, so the process gets no chance to send an Abort; the loss has to be
  // noticed from outside.
  ASSERT_EQ(::kill(pid, SIGKILL), 0);
  EXPECT_TRUE(Wait([&] { return run->lost; }));
  EXPECT_EQ(run->Runtime(), nullptr);
}

}  // namespace
}  // namespace designer::test
