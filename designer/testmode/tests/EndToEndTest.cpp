// A step-through test of a small design in a real runvale3 process, whose
// listener calls the Qt event loop serves. Under a virtual display (DISPLAY
// set) the page window is looked for on the screen as well.
#include <signal.h>
#include <sys/wait.h>

#include <QApplication>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "forms/qt/QtWindowSystem.h"
#include "forms/qt/testing/QtTest.h"
#include "ledgro/CLedgro.h"
#include "runtime/client/Client.h"
#include "scripting/FileSystem.h"
#include "testmode/ClientRuntime.h"
#include "testmode/qt/RuntimeWatch.h"
#include "testmode/tests/TestModeFakes.h"

namespace designer::test {
namespace {

// The recording designer with a real design file and working copy, and the
// real runtime.
class RealHost : public RecordingHost {
 public:
  std::shared_ptr<ClientRuntime> real;
  TestRuntimePtr CreateRuntime() override {
    calls.push_back("CreateRuntime");
    real = std::make_shared<ClientRuntime>(QtRuntimeWatch());
    return real;
  }
  void OpenWorkingCopy(const std::string& f) override {
    calls.push_back("OpenWorkingCopy " + f);
    ledgro::CLedgro storage;
    if (!storage.OpenFile(f)) automation::Raise(53);
    storage.CloseFile();
  }
};

bool WindowShown(const std::string& title) {
  FILE* p = ::popen("xwininfo -root -tree 2>/dev/null", "r");
  if (!p) return false;
  std::string out;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
  ::pclose(p);
  return out.find("\"" + title + "\"") != std::string::npos;
}

class EndToEnd : public TestModeTest {
 protected:
  static void SetUpTestSuite() { forms_qt_testing::EnsureApplication(); }
  void SetUp() override {
    forms_qt::Install();
    design = (state / "Order.pwv").string();
    working = (state / "Order.tmp").string();
    ledgro::CLedgro storage;
    storage.NewFile();
    storage.setDocTitle("Order test");
    storage.SaveToPath(design);
    storage.setDirty(false);
    storage.CloseFile();
    std::filesystem::copy_file(design, working);
    real.path = design;
    test = std::make_shared<CcDecisionTest>(real);
    test->mblnShowTestModeDlg = false;
    test->mblnShowDecisionValues = true;
  }
  void TearDown() override {
    test.reset();
    QApplication::processEvents();
    forms_qt::Uninstall();
  }
  // Runs the event loop until the condition holds (20 s at most).
  static bool Wait(const std::function<bool()>& done) {
    for (int i = 0; i < 2000 && !done(); ++i) QTest::qWait(10);
    return done();
  }

  std::string design, working;
  RealHost real;
};

TEST_F(EndToEnd, AStepThroughTestFollowsTheRealRuntimeAndStopEndsIt) {
  // Start shows a heading that refers to Age; Yes goes on to Text.
  auto start = app.decisions.Item(Variant(int16_t(1)));
  start->setHeading("Age [[Age]]");
  start->OptsAndActs()->Clear();
  for (const char* l : {"^Yes", "!GO Text"}) start->OptsAndActs()->Add(Variant(std::string(l)));
  start->setGroup(std::make_shared<automation::Collection>());
  const std::string before = scripting::ReadBinaryFile(working);
  test->SetDecision("Age", Variant(std::string("41")));
  test->mblnStepThrough = true;
  test->mstrFromDecision = "Start";
  test->Run();
  ASSERT_TRUE(test->Running()) << FileText();
  ASSERT_TRUE(real.real);
  const pid_t pid = pid_t(real.real->ProcessID());
  auto app3 = real.real->App();
  ASSERT_TRUE(Wait([&] { return !Rows().empty(); })) << FileText();
  EXPECT_EQ(Rows().front(), "Start||Current");
  if (std::getenv("DISPLAY")) {
    // A test run reads no caption from the file: the window has the runtime's own.
    EXPECT_TRUE(Wait([] { return WindowShown("Runvale"); }));
  }

  // A referenced value comes from the store: the runtime asks for it while
  // the designer waits in its own call.
  auto age = app3->Model()->Decisions()->Item(Variant(std::string("Age")));
  ASSERT_TRUE(age);
  EXPECT_EQ(automation::CStr(age->Data()), "41");

  // Next pressed in the page window (Alt+N): the answers turn "Visited",
  // the next page "Current". The runtime reports pages that its user turns.
  if (std::getenv("DISPLAY")) {
    const std::string next =
        "id=$(xdotool search --sync --onlyvisible --name '^Runvale$' | head -1) && "
        "xdotool windowfocus --sync $id key alt+n";
    ASSERT_EQ(std::system(next.c_str()), 0);
    ASSERT_TRUE(Wait([&] { return Rows().size() >= 2 && Rows().back() == "Text||Current"; }))
        << ::testing::PrintToString(Rows()) << FileText();
    EXPECT_EQ(Rows()[0], "Start|Yes|Visited");
    EXPECT_EQ(real.Count("New Page: TEXT"), 1);  // the runtime knows it by its key
  }

  test->StopWizard();
  EXPECT_FALSE(test->Running());
  app3.reset();
  age.reset();
  real.real.reset();
  // The process ends with its connection.
  EXPECT_TRUE(Wait([&] { return ::kill(pid, 0) != 0 || ::waitpid(pid, nullptr, WNOHANG) == pid; }));
  EXPECT_TRUE(real.Called("OpenWorkingCopy " + working));
  EXPECT_EQ(scripting::ReadBinaryFile(working), before);
}

}  // namespace
}  // namespace designer::test
