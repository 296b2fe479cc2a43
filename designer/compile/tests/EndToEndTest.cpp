// A design built in code, compiled by CompileToRVQ and run by the desktop
// runtime's in-process application, answered page by page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>

#include "CompileFakes.h"
#include "forms/CommonDialogs.h"
#include "runtime/KillListManager.h"
#include "runtime/Model.h"
#include "runtime/tests/AppSupport.h"

namespace designer::test {
namespace {

class OneTarget : public forms::DialogService {
 public:
  std::string path;
  forms::FileDialogAnswer FileDialog(const forms::FileDialogRequest&) override {
    forms::FileDialogAnswer a;
    a.ok = true;
    a.fileName = path;
    a.fileTitle = scripting::GetFileName(path);
    return a;
  }
  forms::ColorDialogAnswer ColorDialog(const forms::ColorDialogRequest&) override { return {}; }
  forms::FontDialogAnswer FontDialog(const forms::FontDialogRequest&) override { return {}; }
  forms::PrintDialogAnswer PrintDialog(const forms::PrintDialogRequest&) override { return {}; }
  forms::PageSetupAnswer PageSetupDialog(const forms::PageSetupRequest&) override { return {}; }
};

// The design: numbers 1, 2, 5, 7 and 9, so every GO and reference past the
// second decision is renumbered.
class EndToEnd : public CompileTest {
 protected:
  void BuildDesign() {
    // A save stamps the name as the file's title, which captions the page window.
    doc.setName("Trip finder");
    auto files = doc.StorageFile()->CFilesIO();
    files->Load("\\Databases\\Trips");
    for (const char* line :
         {"Name,Beach,Cold,Price", "Algarve,1,0,900", "Alps,0,1,1800", "Baltic,0,1,450", "Crete,1,0,700"})
      files->PutLine(line);
    files->CloseLoadedFile();
    host.lists.insert("Trips");
    auto beach =
        MakeDecision(1, "Beach", ctlCheck, {"^Checked", "!GO 2", "^Not Checked", "!KILL Trips:Beach = 1", "!GO 2"});
    beach->setHeading("Near a beach?");
    auto season = MakeDecision(2, "Season", ctlList, {"!GO 5", "^Summer", "^Winter", "!KILL Trips:Cold = 0"});
    season->setHeading("When do you travel?");
    auto budget = MakeDecision(5, "Budget", ctlNumBox, {"!KILL Trips:Price > [[5]]", "!GO 7"});
    budget->setMin("100");
    budget->setMax("5000");
    budget->setHeading("How much?");
    auto result = MakeDecision(7, "Result", ctlInfo, {"!GO 9"});
    result->setHeading("These trips fit: <<Trips>>");
    auto done = MakeDecision(9, "Finish", ctlDone);
    for (const auto& d : {beach, season, budget, result, done}) Add(d);
    doc.setDirty(false);
  }
  // Compiles the design into the file the save dialog is answered with; the
  // designer then lets go of its document before the runtime opens the file.
  void CompileTo(const std::string& target) {
    auto dialogs = std::make_shared<OneTarget>();
    dialogs->path = target;
    forms::SetDialogService(dialogs);
    compile.CompileToRVQ();
    forms::SetDialogService(nullptr);
    ASSERT_EQ(messages, (std::vector<std::string>{"Compile Complete"})) << app.log.Value();
    doc.setDirty(false);
    doc.StorageFile()->CloseFile();
  }
  // The compiled file started in the runtime and shown at its first page.
  struct Run {
    std::shared_ptr<runvale::Application> application;
    runvale::View* view = nullptr;
    // Presses Next as the user does.
    void Next() { view->Form().cmdNav[size_t(runvale::frmView::NavNext)]->UserClick(); }
  };
  void Start(const std::string& target, Run& run,
             const std::shared_ptr<runvale::apptesting::Listener>& listener = nullptr) {
    run.application = runvale::Application::Create();
    if (listener)
      run.application->RegisterEvent(listener, runvale::rvEventID::ButtonNext | runvale::rvEventID::NewPage);
    run.application->setRulesFile(target);
    run.application->StartWizard();
    ASSERT_TRUE(run.application->Started());
    run.application->Controller()->NextPage();
    run.view = std::dynamic_pointer_cast<runvale::View>(run.application->View()).get();
    ASSERT_NE(run.view, nullptr);
  }
};

TEST_F(EndToEnd, TheCompiledDesignRunsInTheRuntime) {
  BuildDesign();
  const char* out = std::getenv("PW_COMPILED_OUT");
  const std::string target = out && *out ? out : (state / "Trips.rvq").string();
  ASSERT_NO_FATAL_FAILURE(CompileTo(target));

  Run run;
  ASSERT_NO_FATAL_FAILURE(Start(target, run, std::make_shared<runvale::apptesting::Listener>()));
  auto& application = run.application;
  auto& view = *run.view;
  auto press = [&] { run.Next(); };
  auto answer = [&](const automation::Variant& value) {
    auto controls = view.VisibleControls();
    ASSERT_EQ(controls.size(), 1u);
    controls[0]->Call("SetSelectedOption", value);
  };
  EXPECT_EQ(view.Form().Caption(), "Trip finder");
  std::vector<int16_t> visited;
  for (const automation::Variant& value :
       {automation::Variant(false), automation::Variant("Winter"), automation::Variant("1000")}) {
    visited.push_back(application->Model()->CurrentDecision());
    answer(value);
    press();
  }
  visited.push_back(application->Model()->CurrentDecision());
  EXPECT_EQ(visited, (std::vector<int16_t>{1, 2, 3, 4}));
  EXPECT_TRUE(view.InfoShown());
  std::vector<std::string> left;
  const auto trips = application->Model()->KillList()->GetList("Trips");
  for (const auto& e : *trips) left.push_back(automation::CStr(automation::DefaultValue(e.item)));
  EXPECT_EQ(left, (std::vector<std::string>{"Baltic"}));
  press();
  EXPECT_TRUE(view.DoneShown());
  application->AbortWizard();
}

// A condition comparing with a text in double quotes, as the author writes it
// on an Info page and under a list's option, takes the branch it names.
TEST_F(EndToEnd, AConditionOnAQuotedTextTakesItsBranch) {
  auto color = MakeDecision(1, "Color", ctlList,
                            {"^Red", "!GO 2", "^Blue", "!IF [[Color]]=\"Blue\"", "!GO 2", "!ELSE", "!GO 9", "!ENDIF"});
  color->setHeading("Which color?");
  auto check = MakeDecision(2, "Check", ctlInfo, {"!IF [[Color]]=\"Red\"", "!GO 5", "!ELSE", "!GO 7", "!ENDIF"});
  check->setHeading("Checking");
  auto red = MakeDecision(5, "RedPage", ctlDone);
  auto other = MakeDecision(7, "OtherPage", ctlDone);
  auto wrong = MakeDecision(9, "Wrong", ctlDone);
  for (const auto& d : {color, check, red, other, wrong}) Add(d);
  doc.setDirty(false);
  const std::string target = (state / "Colors.rvq").string();
  ASSERT_NO_FATAL_FAILURE(CompileTo(target));

  // Compiled numbers: Color 1, Check 2, RedPage 3, OtherPage 4, Wrong 5.
  for (const auto& [answer, expected] : {std::pair<const char*, int16_t>{"Red", 3}, {"Blue", 4}}) {
    Run run;
    ASSERT_NO_FATAL_FAILURE(Start(target, run));
    auto& application = run.application;
    auto& view = *run.view;
    auto press = [&] { run.Next(); };
    auto controls = view.VisibleControls();
    ASSERT_EQ(controls.size(), 1u);
    controls[0]->Call("SetSelectedOption", automation::Variant(answer));
    press();
    EXPECT_EQ(application->Model()->CurrentDecision(), 2) << answer;
    EXPECT_TRUE(view.InfoShown());
    press();
    EXPECT_EQ(application->Model()->CurrentDecision(), expected) << answer;
    EXPECT_TRUE(view.DoneShown());
    application->AbortWizard();
  }
}

}  // namespace
}  // namespace designer::test
