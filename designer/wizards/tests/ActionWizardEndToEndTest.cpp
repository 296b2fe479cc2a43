// The built wizard files in a real runvale3 process, their pages answered by
// this test through the runtime's own model and controller, the designer's
// side served on the Qt event loop. Under a virtual display (DISPLAY set)
// the page windows are looked for and their buttons pressed as well.
#include <QTest>
#include <cstdlib>
#include <functional>

#include "forms/qt/QtWindowSystem.h"
#include "forms/qt/testing/QtTest.h"
#include "model/MDecisionDataUtil.h"
#include "runtime/client/Client.h"
#include "testmode/qt/RuntimeWatch.h"
#include "wizards/CcActionBuilder.h"
#include "wizards/CcGettingStarted.h"
#include "wizards/ClientWizardRuntime.h"
#include "wizards/tests/WizardFakes.h"

namespace designer::test {
namespace {

bool Wait(const std::function<bool()>& done) {
  for (int i = 0; i < 2000 && !done(); ++i) QTest::qWait(10);
  return done();
}

bool WindowShown(const std::string& title) {
  const std::string command = "xdotool search --onlyvisible --name '^" + title + "$' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// Presses keys in the visible window of the title.
int Keys(const std::string& title, const std::string& keys) {
  const std::string command = "id=$(xdotool search --sync --onlyvisible --name '^" + title +
                              "$' | head -1) && xdotool windowfocus --sync $id key " + keys;
  return std::system(command.c_str());
}

class RealActionHost : public FakeActionHost {
 public:
  using FakeActionHost::FakeActionHost;
  std::shared_ptr<ClientWizardRuntime> real;
  WizardRuntimePtr CreateRuntime() override {
    real = std::make_shared<ClientWizardRuntime>(QtRuntimeWatch());
    return real;
  }
  std::string ProgramFolder() override { return PW_PROGRAM_DIR; }
};

class RealTutorialHost : public FakeTutorialHost {
 public:
  using FakeTutorialHost::FakeTutorialHost;
  std::shared_ptr<ClientWizardRuntime> real;
  WizardRuntimePtr CreateRuntime() override {
    real = std::make_shared<ClientWizardRuntime>(QtRuntimeWatch());
    return real;
  }
  std::string ProgramFolder() override { return PW_PROGRAM_DIR; }
};

class EndToEnd : public WizardTest {
 protected:
  static void SetUpTestSuite() { forms_qt_testing::EnsureApplication(); }
  void SetUp() override { forms_qt::Install(); }
  void TearDown() override {
    QApplication::processEvents();
    forms_qt::Uninstall();
  }
  // The page on screen: the name of the runtime's current decision.
  static std::string PageOf(const runvale::client::Application& app) {
    auto model = app.Model();
    return model->Decisions()->Item(Variant(int32_t(model->CurrentDecision())))->strIdentifier();
  }
  // Answers the page on screen as its user would and presses Next.
  static void Answer(const runvale::client::Application& app, const std::string& name, const Variant& value) {
    auto model = app.Model();
    model->Decisions()->Item(Variant(name))->setData(value);
    app.View()->setCurrentDecisions(*model->Decisions());
    app.Controller()->NextPage(true);
  }
};

TEST_F(EndToEnd, TheActionWizardsPagesAddAnActionToTheSelectedDecisionThroughSaveAll) {
  auto age = Decision(1, "Age");
  age->setIntControl(ctlRadio);
  age->OptsAndActs()->Clear();
  for (const char* l : {"^Yes", "^No"}) age->OptsAndActs()->Add(Variant(l));
  app.decisions.add(age);
  auto summary = Decision(2, "Summary");
  summary->setIntControl(ctlInfo);
  app.decisions.add(summary);
  app.decisions.setSelected(age);

  Recorder rec;
  RealActionHost host(rec);
  auto builder = std::make_shared<CcActionBuilder>(host);
  builder->StartWizard(std::make_shared<FakeCaller>(rec));
  ASSERT_TRUE(builder->Running()) << ::testing::PrintToString(boxes);
  auto runtime = host.real->App();
  EXPECT_EQ(automation::CStr(runtime->Model()->Decisions()->Item(Variant(std::string("InputType")))->Data()),
            "options");
  EXPECT_EQ(PageOf(*runtime), "Start");
  if (std::getenv("DISPLAY")) {
    EXPECT_TRUE(Wait([] { return WindowShown("Action Wizard"); }));
  }

  runtime->Controller()->NextPage(true);
  ASSERT_EQ(PageOf(*runtime), "WHEN");
  // The list came from the designer: the selected Radio has every entry but
  // the one for other controls, as its only other decision is an Info.
  Answer(*runtime, "WHEN", Variant(std::string("Always")));
  ASSERT_EQ(PageOf(*runtime), "preaction");
  Answer(*runtime, "preaction", Variant(false));
  ASSERT_EQ(PageOf(*runtime), "option");
  Answer(*runtime, "option", Variant(std::string("Yes")));
  ASSERT_EQ(PageOf(*runtime), "actionKeyword");
  Answer(*runtime, "actionKeyword", Variant(std::string("!GO")));
  ASSERT_EQ(PageOf(*runtime), "BRANCH");
  Answer(*runtime, "BRANCH", Variant(std::string("Summary")));
  ASSERT_EQ(PageOf(*runtime), "More");
  Answer(*runtime, "More", Variant(std::string("Save the actions")));

  EXPECT_EQ(builder->ActionText(), "^Yes\t!GO Summary");
  EXPECT_EQ(Texts(age->OptsAndActs()), (std::vector<std::string>{"^Yes", "!GO Summary", "^No"})) << FileText();
  EXPECT_EQ(rec.calls.back(), "Canvas.Refresh");

  if (std::getenv("DISPLAY")) {
    // Close (the Finish button of the end page) in the page window ends the
    // run without a call from the designer.
    ASSERT_EQ(Keys("Action Wizard", "alt+c"), 0);
    EXPECT_TRUE(Wait([&] { return !builder->Running(); }));
    EXPECT_FALSE(host.canvasDisabled);
  } else {
    builder->StopWizard();
  }
  EXPECT_FALSE(builder->Running());
}

TEST_F(EndToEnd, TheTutorialShowsItsFirstPageAndEndsOnCancel) {
  Recorder rec;
  RealTutorialHost host(rec);
  auto tutorial = std::make_shared<CcGettingStarted>(host);
  tutorial->setFileToOpen("0");
  tutorial->StartWizard();
  ASSERT_TRUE(tutorial->Running()) << ::testing::PrintToString(boxes);
  auto runtime = host.real->App();
  EXPECT_EQ(PageOf(*runtime), "Welcome");
  if (!std::getenv("DISPLAY")) {
    tutorial->StopWizard();
    return;
  }
  EXPECT_TRUE(Wait([] { return WindowShown("Getting Started"); }));
  ASSERT_EQ(Keys("Getting Started", "Escape"), 0);
  EXPECT_TRUE(Wait([&] { return !tutorial->Running(); }));
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"DisableTools", "EnableTools"}));
}

}  // namespace
}  // namespace designer::test
