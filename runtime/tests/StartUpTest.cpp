/*
 * Checks how the program starts: how it splits its command line, finds or asks for a rules file,
 * tells the first apartment from later ones and runs Main. A test of Main takes a new launch
 * apartment, passes it the command line words and then looks at the application object, forms and
 * messages left behind. The trace sink and the dialog service are set for the whole process, so
 * the fixture clears both after each of its tests.
 */
#include <gtest/gtest.h>

#include "forms/CommonDialogs.h"
#include "runtime/Controller.h"
#include "runtime/EventManagerC.h"
#include "runtime/StartUp.h"
#include "runtime/rvDebug.h"
#include "runtime/tests/AppSupport.h"

namespace runvale {
namespace {

using namespace runvale::apptesting;

// Words with a leading dash become upper-case switches, wherever they stand. The rest are joined
// by a blank into the path, which keeps its case and its quotes but loses outer blanks: "My",
// "Wizard.rvq", "-debug" gives the path "My Wizard.rvq" and the switch "-DEBUG".
TEST(CommandLine, SplitsSwitchesFromThePath) {
  const struct {
    std::vector<std::string> words;
    std::vector<std::string> switches;
    std::string path;
  } cases[] = {
      {{"-x", "-d", "file"}, {"-X", "-D"}, "file"},
      {{"/home/u/a.rvq"}, {}, "/home/u/a.rvq"},
      {{"/home/u/A.rvq", "-d"}, {"-D"}, "/home/u/A.rvq"},
      {{"-D", "/W/A.rvq"}, {"-D"}, "/W/A.rvq"},
      {{"My", "Wizard.rvq", "-debug"}, {"-DEBUG"}, "My Wizard.rvq"},
      {{"\"/a b/c.rvq\""}, {}, "\"/a b/c.rvq\""},
      {{" /a.rvq "}, {}, "/a.rvq"},
      {{}, {}, ""},
      {{"-"}, {"-"}, ""},
  };
  for (const auto& c : cases) {
    // Both results start with old contents, so the case without words also proves that they are
    // emptied and not added to.
    std::vector<std::string> switches{"stale"};
    std::string path = "stale";
    GetCommandLine(c.words, switches, path);
    EXPECT_EQ(switches, c.switches) << c.path;
    EXPECT_EQ(path, c.path);
  }
}

class StartUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::Register();
    rvDebug::SetSink([this](const std::string& line) { traced.push_back(line); });
  }
  // The sink holds a pointer to this fixture and must go before the fixture does; a later trace
  // line would otherwise write into a destroyed vector.
  void TearDown() override {
    rvDebug::SetSink({});
    forms::SetDialogService(nullptr);
  }
  Scratch scratch;
  std::vector<std::string> traced;
};

TEST_F(StartUpTest, RulesFileExistsTestsARealFile) {
  auto app = Application::Create();
  Apartment& apartment = app->apartment();
  WriteBytes(scratch / "a.rvq", "x");
  std::string path = scratch / "a.rvq";
  EXPECT_TRUE(RulesFileExists(apartment, path));
  // The path is passed by reference: a quoted one is accepted and comes back without its quotes.
  path = "\"" + (scratch / "a.rvq") + "\"";
  EXPECT_TRUE(RulesFileExists(apartment, path));
  EXPECT_EQ(path, scratch / "a.rvq");
  // Both patterns would match the existing a.rvq, yet a pattern is no file, and neither is a
  // directory. Each p is a copy because the function needs a string it can change.
  for (std::string p : {scratch / "*.rvq", scratch / "a.rv?", scratch.path.string(), scratch / "b.rvq"})
    EXPECT_FALSE(RulesFileExists(apartment, p)) << p;
  path = "   ";
  EXPECT_FALSE(RulesFileExists(apartment, path));
  // Testing a path doesn't make it the application's rules file.
  EXPECT_EQ(app->RulesFile(), "<unspecified>");
}

TEST_F(StartUpTest, OnlyTheProgramsOwnStartIsTheFirstApartment) {
  auto launch = Apartment::NewLaunch();
  // Before the apartment has a form loaded the question can't be answered and raises an error.
  EXPECT_EQ(ErrorFrom([&] { IsFirstThread(*launch); }).Number(), kErrThreadStart);
  EXPECT_EQ(ErrorFrom([&] { IsFirstThread(*launch); }).Description(), "Internal error starting thread");
  launch->LoadForm(std::make_shared<forms::Form>());
  EXPECT_TRUE(IsFirstThread(*launch));
  EXPECT_EQ(launch->frmProcess->Caption(), "ApartmentDemoProcessWindow" + std::to_string(::getpid()));
  EXPECT_FALSE(launch->frmProcess->Visible());
  // Asking again gives the same answer, though the process window now exists. Its caption ends in
  // the process number, so process 4242 has "ApartmentDemoProcessWindow4242".
  EXPECT_TRUE(IsFirstThread(*launch));
  EXPECT_EQ(IsAutomationStart(*launch), 0);

  // An object's apartment, and a second start in the same process, serve.
  auto app = Application::Create();
  EXPECT_EQ(IsAutomationStart(app->apartment()), 1);
  auto second = Apartment::NewLaunch();
  second->LoadForm(std::make_shared<forms::Form>());
  // The first apartment is still up here; it is shut down only after the second has been asked.
  EXPECT_FALSE(IsFirstThread(*second));
  second->UnloadForms();

  ShutdownRuntime(*launch);
  EXPECT_EQ(launch->frmProcess, nullptr);
  EXPECT_EQ(launch->ProcessID, 0u);
  EXPECT_TRUE(launch->LoadedForms().empty());
}

TEST_F(StartUpTest, WithoutAPathAndACancelledDialogNothingIsShown) {
  ErrorDialogs dialogs;
  auto launch = Apartment::NewLaunch();
  // A switch alone leaves the path empty. Main then returns true like a real start, so a caller
  // must look at the application object to learn whether a wizard runs.
  EXPECT_TRUE(Main(*launch, {"-d"})) << "nothing asked for is no failure";
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(launch->ApplicationObject(), nullptr);
  EXPECT_TRUE(launch->LoadedForms().empty());
  EXPECT_EQ(launch->EventManager(), nullptr);
  EXPECT_EQ(launch->Debug(), nullptr);
}

TEST_F(StartUpTest, TheOpenDialogAsksForAWizardFile) {
  // Keeps each file request and answers with the chosen name. An empty name plays the user's
  // Cancel, since ok is then false; the other dialogs return default answers.
  struct Answer : forms::DialogService {
    std::vector<forms::FileDialogRequest> asked;
    std::string chosen;
    forms::FileDialogAnswer FileDialog(const forms::FileDialogRequest& r) override {
      asked.push_back(r);
      forms::FileDialogAnswer a;
      a.ok = !chosen.empty();
      a.fileName = chosen;
      return a;
    }
    forms::ColorDialogAnswer ColorDialog(const forms::ColorDialogRequest&) override { return {}; }
    forms::FontDialogAnswer FontDialog(const forms::FontDialogRequest&) override { return {}; }
    forms::PrintDialogAnswer PrintDialog(const forms::PrintDialogRequest&) override { return {}; }
    forms::PageSetupAnswer PageSetupDialog(const forms::PageSetupRequest&) override { return {}; }
  };
  auto service = std::make_shared<Answer>();
  forms::SetDialogService(service);
  EXPECT_EQ(BrowseForRulesFile(), "");
  ASSERT_EQ(service->asked.size(), 1u);
  const forms::FileDialogRequest& r = service->asked[0];
  EXPECT_FALSE(r.save);
  EXPECT_EQ(r.title, "Open Runvale Project File");
  EXPECT_EQ(r.defaultExt, ".rvq");
  EXPECT_EQ(r.filterIndex, 1);
  // The filter has zero characters inside it, so the length must be given or the string would end
  // at the first one: 20 characters, a zero, 5 for "*.rvq" and a zero make 27.
  EXPECT_EQ(r.filter.substr(0, 27), std::string("Runvale File (*.rvq)\0*.rvq\0", 27));
  // The service is shared with the test, so this changes the answer to the next request without
  // setting the service again.
  service->chosen = "/home/u/w.rvq";
  EXPECT_EQ(BrowseForRulesFile(), "/home/u/w.rvq");
}

TEST_F(StartUpTest, AMissingFileIsNamedInOneMessageAndShowsNoWindow) {
  ErrorDialogs dialogs(3);
  MessageBoxes boxes;
  const std::string missing = scratch / "none.rvq";
  auto launch = Apartment::NewLaunch();
  EXPECT_FALSE(Main(*launch, {"-d", missing}));
  // The failure is reported by the message box alone; the error dialog stays out of it.
  EXPECT_TRUE(dialogs.shown.empty());
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].prompt, "Could not find rules file: \"" + missing + "\"");
  EXPECT_EQ(boxes.shown[0].title, "Runvale Error");
  EXPECT_EQ(boxes.shown[0].buttons, forms::vbCritical);
  // The wizard never started: its object and forms are gone.
  EXPECT_EQ(launch->ApplicationObject(), nullptr);
  EXPECT_TRUE(launch->LoadedForms().empty());
  EXPECT_TRUE(forms::Form::LoadedForms().empty());
}

TEST_F(StartUpTest, AWizardOnTheCommandLineStarts) {
  ErrorDialogs dialogs;
  const std::string file = scratch / "a.rvq";
  MakeWizard(file, {"BEGIN", "1,,A,,,,CHECK", ""});
  for (const bool traced : {false, true}) {
    auto launch = Apartment::NewLaunch();
    EXPECT_TRUE(Main(*launch, traced ? std::vector<std::string>{"-d", file} : std::vector<std::string>{file}));
    EXPECT_TRUE(dialogs.shown.empty());
    auto app = launch->ApplicationObject();
    ASSERT_NE(app, nullptr);
    EXPECT_TRUE(app->Started());
    EXPECT_EQ(app->RulesFile(), file);
    // The switch turns the first apartment's trace on.
    EXPECT_EQ(launch->Debug()->Enabled(), traced);
    // Each round ends its apartment before the next one launches, so the second start doesn't meet
    // the forms of the first.
    ShutdownRuntime(*launch);
  }
}

// Tracing is off in a new object, so "off" never reaches the sink. At level 2 the text gets 2 * 6
// = 12 blanks in front.
TEST(Trace, LinesAreIndentedSixBlanksALevelWhileOn) {
  std::vector<std::string> lines;
  rvDebug::SetSink([&](const std::string& l) { lines.push_back(l); });
  rvDebug d;
  d.Trace("off");
  d.setEnabled(true);
  d.Trace("Next: Action=!GO 2");
  d.setIndentLevel(2);
  d.Trace("deeper");
  // The sink refers to the local vector and must be removed before the test returns.
  rvDebug::SetSink({});
  EXPECT_EQ(lines, (std::vector<std::string>{"Next: Action=!GO 2", "            deeper"}));
}

}  // namespace
}  // namespace runvale
