// The Control Wizard of the program in a real runvale3: the fixture of the
// real-program tests that answer its pages.
#pragma once

#include "ProgramFixture.h"

namespace designer {
namespace {

// The Control Wizard of the program in a real runvale3, its tree the one
// built beside pwqdesigner.
class ControlWizardQtTest : public ProgramQtTest {
 protected:
  bool FirstStart() const override { return true; }
  void Open() {
    forms::TheApp().setPath(PW_PROGRAM_DIR);
    StartUpServices services = Run();
    wiring->setRuntimeWatch(QtRuntimeWatch());
    wiring->setControlWizardRuntimes([this]() -> WizardRuntimePtr {
      runtime = std::make_shared<ClientWizardRuntime>(QtRuntimeWatch());
      return runtime;
    });
    ASSERT_TRUE(Main(services, MakeDesign("wizard.pwv", "wizard")));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    canvas = dynamic_cast<CvDecisionTree*>(&View().DecisionTree());
    ASSERT_TRUE(canvas && canvas->Tree());
    wizard = dynamic_cast<CcDecisionBuilder*>(gApp->DecisionBuilder());
    ASSERT_NE(wizard, nullptr);
  }
  // The designer's end of the run that opening a design without a tree started.
  void StopFirstRun() {
    ASSERT_TRUE(wizard->Running());
    wizard->StopWizard();
    ASSERT_FALSE(wizard->Running());
    ASSERT_FALSE(canvas->Disabled());
  }
  std::string Reports() { return gApp ? gApp->Log().Value() : std::string(); }
  // The wizard's page on screen: the name of the runtime's current decision.
  std::string PageOf() {
    auto model = runtime->App()->Model();
    return model->Decisions()->Item(Variant(int32_t(model->CurrentDecision())))->strIdentifier();
  }
  // Answers the page on screen as its user would and presses Next.
  void Answer(const std::string& page, const Variant& value) {
    auto app = runtime->App();
    app->Model()->Decisions()->Item(Variant(page))->setData(value);
    app->View()->setCurrentDecisions(*app->Model()->Decisions());
    EXPECT_TRUE(app->Controller()->NextPage(true)) << page << Reports();
    QApplication::processEvents();
  }
  // Answers the pages from Start to the input type for a new control of
  // the name and type, a desktop wizard's.
  void NewControl(const std::string& name, const std::string& type) {
    const std::pair<const char*, Variant> steps[] = {
        {"Start", Variant(true)},
        {"pwq_rvq", Variant("Desktop Component Only")},
        {"rvq_settings", Variant("Stand Alone")},
        {"Task", Variant("Add a new control")},
        {"DecisionName", Variant(name)},
        {"CTLType", Variant(type)},
    };
    for (const auto& [page, answer] : steps) {
      ASSERT_EQ(PageOf(), page) << Reports();
      Answer(page, answer);
    }
  }
  void Next() {
    runtime->App()->Controller()->NextPage(true);
    QApplication::processEvents();
  }
  CvDecisionTree* canvas = nullptr;
  CcDecisionBuilder* wizard = nullptr;
  std::shared_ptr<ClientWizardRuntime> runtime;
};

// Keys pressed in the visible window of the title on the virtual display.
inline int KeysIn(const std::string& title, const std::string& keys) {
  const std::string command = "id=$(xdotool search --sync --onlyvisible --name '^" + title +
                              "$' | head -1) && xdotool windowfocus --sync $id key " + keys;
  return std::system(command.c_str());
}

}  // namespace
}  // namespace designer
