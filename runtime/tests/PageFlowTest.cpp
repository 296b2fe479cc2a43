/*
 * Runs small wizards through their real window and checks how stepping forward, back, to the end
 * and out again changes the page, the Back history and the events. A test turns a few decision
 * lines into a rules file, starts it, then presses the window's buttons or calls the controller
 * directly. Results are read from three sides: the model (current decision, history count), the
 * form's controls, and the events the listener recorded in heard. A test steers the run through
 * listener->answer, where a True return vetoes a Next or keeps a wizard that is about to end.
 * Because heard keeps growing, tests empty it before a phase whose exact events they compare.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "forms/Screen.h"
#include "inputcontrols/ControlPort.h"
#include "inputcontrols/Heading.h"
#include "runtime/Controller.h"
#include "runtime/ErrorHandling.h"
#include "runtime/Model.h"
#include "runtime/View.h"
#include "runtime/tests/AppSupport.h"

namespace runvale {
namespace {

using namespace runvale::apptesting;
using automation::CStr;
using automation::Variant;

// The helpers look up app and form() afresh at each call and keep nothing, so they stay right
// after a page change and after a test puts a new Application into app.
class PageFlowTest : public ServedWizardTest {
 protected:
  // Starts the wizard of these decision lines and shows its first page.
  void Start(const std::vector<std::string>& decisions) {
    // BEGIN is put in front here, so tests pass decision lines alone. A test that calls MakeWizard
    // itself has to supply BEGIN too.
    std::vector<std::string> rules{"BEGIN"};
    rules.insert(rules.end(), decisions.begin(), decisions.end());
    const std::string file = scratch / "w.rvq";
    MakeWizard(file, rules);
    StartFile(file);
  }
  // The cast is to a reference, so a control of another type throws std::bad_cast and fails the
  // test at once instead of yielding a null pointer.
  pagewell::ControlPort& host() { return dynamic_cast<pagewell::ControlPort&>(*form().ControlPort); }
  pagewell::Heading& heading() { return dynamic_cast<pagewell::Heading&>(*form().Heading); }
  int16_t Current() { return app->Model()->CurrentDecision(); }
  int32_t HistoryCount() { return app->Model()->History()->Count(); }
  // The page's first command button.
  forms::UserControl& Button() {
    // The collection counts from 1. The reference is to a control of the page now shown, so call
    // this again after a step rather than keeping the result. A page without a command button has
    // no item 1, which is why some tests assert the count first.
    auto commands = host().CommandControls();
    return *automation::ObjectAs<forms::UserControl>(commands->Item(Variant(1)));
  }
  // Returns the data of each NewPage event in the order heard, \"Next\" or \"Back\" by the
  // direction of the step. An empty result therefore means that no page change was announced.
  std::vector<std::string> NewPages() const {
    std::vector<std::string> data;
    for (const auto& h : listener->heard)
      if (h.event == rvEventID::NewPage) data.push_back(h.data);
    return data;
  }

  // Start and the tests that write their own rules use the same name, w.rvq, in here, so a second
  // Start within one test writes to the same path again.
  Scratch scratch;
};

// A straight chain 1, 2, 3 and then G0, the end. The differences between the lines matter to the
// tests: pages 1 and 3 have a heading and page 2 has none, the help field holds 0, a number and an
// address in turn, and only the first button has actions of its own after ^True, a CALL without a
// GO.
const std::vector<std::string> kThreePages = {
    "1,,One,,0,\"Welcome\",COMMAND,$Push,!GO 2,^True,!CALL \"pushed\"",
    "2,,Two,,7,,COMMAND,$Two,!GO 3",
    "3,,Three,,http://example.com/help,\"Last one\",COMMAND,$Three,!GO G0",
};

TEST_F(PageFlowTest, NextStepsToTheEndPageAndBackComesBack) {
  Start(kThreePages);
  EXPECT_EQ(Current(), 1);
  EXPECT_TRUE(form().Visible()) << "a served wizard shows its window on the first step";
  EXPECT_EQ(heading().Caption(0), "Welcome");
  EXPECT_FALSE(nav(frmView::NavBack).Enabled());
  EXPECT_TRUE(nav(frmView::NavNext).Enabled());
  EXPECT_FALSE(nav(frmView::NavFinish).Enabled());
  EXPECT_FALSE(nav(frmView::NavHelp).Enabled()) << "help context 0";
  EXPECT_TRUE(form().vseNavBar->Enabled());
  EXPECT_EQ(form().lblStatus->Caption(), "");

  // The button was not pushed, so the answer sent with ButtonNext is \"False\". ButtonNext has to
  // come before NewPage, since a listener must be able to veto before the page changes.
  Press(frmView::NavNext);
  EXPECT_EQ(Current(), 2);
  EXPECT_TRUE(nav(frmView::NavBack).Enabled());
  EXPECT_FALSE(nav(frmView::NavHelp).Enabled()) << "a numeric context without a help file";
  ASSERT_EQ(listener->Events(), (std::vector<int32_t>{rvEventID::ButtonNext, rvEventID::NewPage}));
  EXPECT_EQ(listener->heard[0].text, "False") << "the page's answers joined by |";
  EXPECT_EQ(listener->heard[1].data, "Next");
  EXPECT_EQ(forms::TheScreen().MousePointer(), 0);

  Press(frmView::NavNext);
  EXPECT_EQ(Current(), 3);
  EXPECT_TRUE(nav(frmView::NavHelp).Enabled()) << "a help address";

  // Page 3 leads to G0, which is no decision of its own. The end page is a state of the view laid
  // over decision 3, so the Back below returns to 3 and not to 2.
  Press(frmView::NavNext);
  EXPECT_TRUE(view().DoneShown());
  EXPECT_FALSE(host().Visible());
  // rfind with position 0 can match only at the start of the string, so a result of 0 means the
  // caption begins with this text; whatever follows it is left open.
  EXPECT_EQ(heading().Caption(0).rfind("You have reached the end of the wizard.  You can go back and change your "
                                       "choices, or you can close the wizard now.",
                                       0),
            0u);
  EXPECT_EQ(form().Heading->Height(), form().imgMain->Height()) << "the end text covers the page area";
  EXPECT_EQ(nav(frmView::NavFinish).Caption(), "&Close");
  EXPECT_TRUE(nav(frmView::NavFinish).Enabled());
  EXPECT_TRUE(nav(frmView::NavFinish).Default());
  EXPECT_FALSE(nav(frmView::NavNext).Enabled());
  EXPECT_EQ(form().imgMain->Tag(), "_Finish");

  Press(frmView::NavBack);
  EXPECT_FALSE(view().DoneShown());
  EXPECT_EQ(Current(), 3);
  EXPECT_EQ(nav(frmView::NavFinish).Caption(), "&Finish");
  EXPECT_FALSE(nav(frmView::NavFinish).Enabled());
  EXPECT_TRUE(nav(frmView::NavNext).Enabled());
  EXPECT_TRUE(nav(frmView::NavNext).Default());
  // Leaving the end page has to undo its layout as well: the heading shrinks from the height of
  // imgMain to the strip of picHSize, or it would cover the controls of page 3.
  EXPECT_EQ(form().Heading->Top(), form().picHSize->Top());
  EXPECT_EQ(form().Heading->Height(), form().picHSize->Height());
  EXPECT_EQ(heading().Caption(0), "Last one");
  EXPECT_EQ(form().imgMain->Tag(), "_Default");
  EXPECT_EQ(NewPages().back(), "Back");

  // Going from 3 to 2 leaves one more step to undo, so Back stays enabled; going from 2 to 1
  // empties the history and disables it.
  Press(frmView::NavBack);
  EXPECT_TRUE(nav(frmView::NavBack).Enabled());
  Press(frmView::NavBack);
  EXPECT_EQ(Current(), 1);
  EXPECT_FALSE(nav(frmView::NavBack).Enabled()) << "back at decision 1";
  EXPECT_EQ(HistoryCount(), 0);
}

TEST_F(PageFlowTest, AVetoedNextKeepsThePageAndItsValues) {
  Start(kThreePages);
  // The click selects the button and runs its ^True actions at once, without a Next. The name
  // reaches the listener in upper case although the rule spells it \"pushed\".
  Button().UserClick();
  ASSERT_EQ(listener->Events(), (std::vector<int32_t>{rvEventID::CallApp}));
  EXPECT_EQ(listener->heard[0].data, "PUSHED");

  listener->heard.clear();
  // The listener vetoes and, while it answers, shows another value; the
  // page goes back to what the model holds.
  listener->answer = [&](const Heard& h, std::string&) {
    if (h.event != rvEventID::ButtonNext) return false;
    // Changes the control but not the model while the step is under way. If the veto did not
    // refresh the page from the model, the button would still show False at the end.
    Button().Call("SetSelectionOption", false);
    return true;
  };
  Press(frmView::NavNext);
  EXPECT_EQ(listener->Events(), (std::vector<int32_t>{rvEventID::ButtonNext})) << "no NewPage after a veto";
  // The answers were collected before the listener ran, so the event carries True and not the
  // False that the listener sets.
  EXPECT_EQ(listener->heard[0].text, "True");
  EXPECT_EQ(Current(), 1);
  EXPECT_EQ(HistoryCount(), 0) << "the entry of that Next is gone";
  // The user's answer stays in the model (as Back keeps answers) and the
  // button shows it again.
  EXPECT_EQ(CStr(app->Model()->Decisions()->Item(Variant("One"))->Data()), "1");
  EXPECT_EQ(CStr(Button().Call("GetSelectedOption")), "True");
  EXPECT_TRUE(host().Visible());
  EXPECT_TRUE(form().Heading->Visible());
  EXPECT_TRUE(form().vseNavBar->Enabled());
  EXPECT_FALSE(nav(frmView::NavBack).Enabled());

  listener->answer = {};
  Press(frmView::NavNext);
  EXPECT_EQ(Current(), 2);
}

// A caller's Next is a step of the Back history as the window's Next is:
// a veto takes back only its own step, and Back returns from it.
TEST_F(PageFlowTest, ACallersNextIsOneStepOfTheBackHistoryAsTheWindowsIs) {
  const struct {
    const char* name;
    bool byCaller;
  } ways[] = {{"Next pressed in the window", false}, {"Next called by a caller", true}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    ErrorDialogs dialogs;
    Start(kThreePages);
    bool veto = false;
    // veto is captured by reference, so the steps below switch the listener's answer by assigning
    // to it, without installing a new function.
    listener->answer = [&](const Heard& h, std::string&) { return h.event == rvEventID::ButtonNext && veto; };
    auto next = [&] {
      if (!way.byCaller) return Press(frmView::NavNext);
      // The caller's way goes through Invoke by member name, as a late-bound client would call it.
      // NextPage reports by its result whether the step was made, so a veto must come back as
      // False.
      automation::Args args{Variant(true)};
      const bool stepped =
          automation::CBool(app->Controller()->Invoke("NextPage", automation::MemberKind::Method, args));
      EXPECT_EQ(stepped, !veto);
    };
    auto back = [&] {
      automation::Args none;
      if (way.byCaller) app->Controller()->Invoke("BackPage", automation::MemberKind::Method, none);
      else Press(frmView::NavBack);
    };

    // The first veto comes with an empty history. A step that left its entry behind would show
    // here as a count of 1.
    veto = true;
    next();
    EXPECT_EQ(Current(), 1);
    EXPECT_EQ(HistoryCount(), 0);
    EXPECT_EQ(CStr(Button().Call("GetSelectedOption")), "False") << "the page shows the model's value";

    veto = false;
    next();
    EXPECT_EQ(Current(), 2);
    EXPECT_EQ(HistoryCount(), 1);
    EXPECT_TRUE(nav(frmView::NavBack).Enabled());

    // Now one real step is on record. The count must stay at 1: a result of 2 would mean the
    // vetoed step left its entry, and 0 that the veto also took the step from page 1 to page 2.
    veto = true;
    next();
    EXPECT_EQ(Current(), 2) << "the vetoed step keeps its page";
    EXPECT_EQ(HistoryCount(), 1) << "the earlier step's entry stays";
    EXPECT_TRUE(host().Visible());
    EXPECT_TRUE(form().vseNavBar->Enabled());

    back();
    EXPECT_EQ(Current(), 1);
    EXPECT_EQ(HistoryCount(), 0);
    EXPECT_FALSE(nav(frmView::NavBack).Enabled());
    EXPECT_EQ(CStr(Button().Get("Caption")), "Push");
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.shown[0].description;
    // The second way needs a wizard with an empty history, so this one is ended and a new
    // Application takes its place. The listener has to be registered with the new one; the mask
    // leaves out CallApp, as no button is pushed in this loop.
    app->AbortWizard();
    app = Application::Create();
    app->RegisterEvent(listener, rvEventID::ButtonNext | rvEventID::NewPage | rvEventID::Error);
  }
}

// With no step to go back to, the window's Back is disabled; a caller's
// Back leaves the page as it is.
TEST_F(PageFlowTest, ACallersBackOnTheFirstPageLeavesIt) {
  ErrorDialogs dialogs;
  Start(kThreePages);
  // Called on the controller because the window's button is disabled here and could not show what
  // a Back without history does.
  app->Controller()->BackPage();
  EXPECT_EQ(Current(), 1);
  EXPECT_TRUE(host().Visible());
  EXPECT_TRUE(form().Heading->Visible());
  EXPECT_EQ(CStr(Button().Get("Caption")), "Push");
  EXPECT_EQ(heading().Caption(0), "Welcome");
  EXPECT_TRUE(listener->heard.empty()) << "no NewPage";
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(PageFlowTest, FinishRunsToTheEndUnseenAndOneBackUndoesIt) {
  // Page 1 switches early finish on, which enables Finish from page 2. Page 3 switches it off
  // again in the middle of the run, so the test also shows that this neither stops a run under way
  // nor outlives the Back that undoes it.
  Start({
      "1,,One,,,,COMMAND,$One,!EARLYFINISH ON,!GO 2",
      "2,,Two,,,,COMMAND,$Two,!GO 3",
      "3,,Three,,,,COMMAND,$Three,!EARLYFINISH OFF,!CALL \"three\",!GO 4",
      "4,,Four,,,,COMMAND,$Four,!GO G0",
  });
  Press(frmView::NavNext);
  ASSERT_EQ(Current(), 2);
  EXPECT_TRUE(nav(frmView::NavFinish).Enabled()) << "the rules allow finishing early";
  // One Next has been made, so the count goes from 1 to 2 with Finish and returns to 1 with a
  // single Back, however many pages the run passed.
  const int32_t entries = HistoryCount();
  listener->heard.clear();

  Press(frmView::NavFinish);
  EXPECT_TRUE(view().DoneShown());
  EXPECT_FALSE(view().Finishing());
  EXPECT_EQ(nav(frmView::NavFinish).Caption(), "&Close");
  EXPECT_TRUE(nav(frmView::NavFinish).Enabled()) << "the end page keeps Finish on";
  EXPECT_EQ(HistoryCount(), entries + 1) << "one entry for the whole run";
  // Pages passed on the way raise no NewPage; the actions of page 3 ran.
  EXPECT_EQ(listener->Events(), (std::vector<int32_t>{rvEventID::ButtonNext, rvEventID::CallApp}));

  // The run went 2, 3, 4 and the end. Back returns to page 2, where Finish was pressed, and not to
  // page 4, the last one passed.
  Press(frmView::NavBack);
  EXPECT_EQ(Current(), 2);
  EXPECT_EQ(HistoryCount(), entries);
  EXPECT_TRUE(view().EarlyFinishOn()) << "page 3 switched it off; Back undid that";
  EXPECT_TRUE(nav(frmView::NavFinish).Enabled());
  EXPECT_EQ(nav(frmView::NavFinish).Caption(), "&Finish");
}

TEST_F(PageFlowTest, CloseOnTheEndPageEndsUnlessAListenerKeepsIt) {
  Start({"1,,One,,,,COMMAND,$One,!GO G0"});
  Press(frmView::NavNext);
  ASSERT_TRUE(view().DoneShown());
  // On the end page the Finish button reads Close and raises Abort with the data \"Finish\". A
  // True answer must leave both the controller and the end page in place, so that the second press
  // can still end the wizard.
  listener->answer = [](const Heard& h, std::string&) { return h.event == rvEventID::Abort; };
  Press(frmView::NavFinish);
  EXPECT_NE(app->Controller(), nullptr);
  EXPECT_TRUE(view().DoneShown());
  EXPECT_EQ(listener->heard.back().data, "Finish");
  listener->answer = {};
  Press(frmView::NavFinish);
  EXPECT_EQ(app->Controller(), nullptr);
}

TEST_F(PageFlowTest, CancelAsksTheListenersAndTheCloseBoxDoesNot) {
  Start(kThreePages);
  listener->answer = [](const Heard& h, std::string&) { return h.event == rvEventID::Abort; };
  // Escape acts as Cancel: it raises Abort with the data \"Cancel\", which a listener can refuse.
  // The key counts as handled even when the wizard stays.
  EXPECT_TRUE(form().HandleDialogKey(forms::vbKeyEscape));
  EXPECT_EQ(listener->heard.back().event, rvEventID::Abort);
  EXPECT_EQ(listener->heard.back().data, "Cancel");
  EXPECT_NE(app->Controller(), nullptr) << "a True answer keeps the wizard";
  EXPECT_TRUE(form().Loaded());

  listener->heard.clear();
  // Closing the window ends the wizard and drops its controller. This shared pointer keeps the
  // view, and with it the form, alive until UserClose has returned.
  auto window = app->View();
  std::dynamic_pointer_cast<View>(window)->Form().UserClose();
  EXPECT_EQ(app->Controller(), nullptr);
  EXPECT_TRUE(listener->heard.empty()) << "closing the window raises no event";
}

TEST_F(PageFlowTest, AnEmptyFirstPageMakesTheFirstShownPageTheStart) {
  // Start is not used because it already shows the first page. The preset below has to come
  // between StartWizard and the first NextPage, or page 1 would be built with its button.
  const std::string file = scratch / "w.rvq";
  MakeWizard(file, {"BEGIN", "1,,One,,,,COMMAND,$One,!GO 2", "2,,Two,,,,COMMAND,$Two,!GO 3",
                    "3,,Three,,,,COMMAND,$Three,!GO G0"});
  app->setRulesFile(file);
  app->StartWizard();
  // A caller presets decision 1, so its page has nothing to show.
  app->Model()->SetDecision(Variant("One"), Variant(true), true);
  // Decision 1 is already answered, so the step runs on through its GO 2 and stops at page 2. That
  // page becomes the start decision, and Back must not lead behind it to the empty page 1.
  app->Controller()->NextPage();
  EXPECT_EQ(Current(), 2);
  EXPECT_EQ(app->Controller()->StartDecision(), 2);
  Press(frmView::NavNext);
  EXPECT_EQ(Current(), 3);
  Press(frmView::NavBack);
  EXPECT_EQ(Current(), 2);
  EXPECT_FALSE(nav(frmView::NavBack).Enabled()) << "back at the start decision";
}

TEST_F(PageFlowTest, EmptyPagesThatLeadInACircleGiveAnErrorNotAHang) {
  // Page 1's actions run on Next, not on display, so Start succeeds. The Next then answers Two and
  // Three, finds nothing to show at 2 or 3, and arrives at 2 again; this second visit is the
  // error, which is why the message names decision 2.
  Start({
      "1,,One,,,,COMMAND,$One,!SET Two=True,!SET Three=True,!GO 2",
      "2,,Two,,,,COMMAND,$Two,!GO 3",
      "3,,Three,,,,COMMAND,$Three,!GO 2",
  });
  // Made after Start, so the counts below cover the dialogs of the Next presses alone.
  ErrorDialogs dialogs(5);
  Press(frmView::NavNext);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].title, "Error DT7");
  EXPECT_EQ(dialogs.shown[0].description, "The wizard's decisions lead back to decision 2 without showing a page.");
  EXPECT_FALSE(dialogs.shown[0].retryEnabled);
  EXPECT_TRUE(form().vseNavBar->Enabled()) << "the user can still go back or cancel";
  // Ignore takes the step back: the page it left is built again.
  EXPECT_EQ(Current(), 1);
  EXPECT_EQ(HistoryCount(), 0);
  EXPECT_EQ(app->Model()->Decisions()->Item(Variant("Two"))->SetAs(), 0) << "its SET is undone";
  ASSERT_EQ(host().CommandControls()->Count(), 1);
  EXPECT_EQ(CStr(Button().Get("Tag")), "One");
  EXPECT_EQ(NewPages(), std::vector<std::string>{}) << "no page came";
  // As the failed step was undone completely, SET values included, a second Next starts from the
  // same state and raises the same error: two dialogs in all, and page 1 still shown.
  Press(frmView::NavNext);
  EXPECT_EQ(dialogs.shown.size(), 2u) << "the same step fails the same way";
  EXPECT_EQ(Current(), 1);
}

TEST_F(PageFlowTest, AFinishRunThatNeverEndsStopsWithAnError) {
  // Unlike a circle of empty pages, 2 and 3 each have a button to show, and stepping through them
  // by hand would work. Only the Finish run, which shows no page on its way, can go round without
  // stopping, and it has its own message.
  Start({
      "1,,One,,,,COMMAND,$One,!EARLYFINISH ON,!GO 2",
      "2,,Two,,,,COMMAND,$Two,!GO 3",
      "3,,Three,,,,COMMAND,$Three,!GO 2",
  });
  Press(frmView::NavNext);
  ErrorDialogs dialogs(5);
  Press(frmView::NavFinish);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].title, "Error DT7");
  EXPECT_EQ(dialogs.shown[0].description,
            "The wizard cannot finish: its pages form a cycle that never reaches the end.");
  // The finishing state must be cleared on the error path too, or later steps would still be taken
  // as part of a run.
  EXPECT_FALSE(view().Finishing());
  EXPECT_FALSE(view().DoneShown());
}

// In a test run the designer hands in each decision's line as its page is
// built, so the wizard knows few of its decisions when Finish is pressed.
TEST_F(PageFlowTest, FinishInATestRunReachesTheEndOfALongWizard) {
  // Each line is stored under its number and its name, because a decision may be asked for either
  // way: \"1\" and \"D1\" both give \"1,,D1,,,,COMMAND,$D1,!EARLYFINISH ON,!GO 2\". The line of
  // decision 8 ends in \"!GO G0\".
  std::map<std::string, std::string> lines;
  for (int i = 1; i <= 8; ++i) {
    const std::string n = std::to_string(i);
    std::string line = n + ",,D" + n + ",,,,COMMAND,$D" + n + (i == 1 ? ",!EARLYFINISH ON" : "") + ",!GO " +
                       (i == 8 ? "G0" : std::to_string(i + 1));
    lines[n] = line;
    lines["D" + n] = line;
  }
  // The line goes back through reply, while the return value False means no veto. The count check
  // comes first because operator[] would add an empty line for an unknown key.
  listener->answer = [&](const Heard& h, std::string& reply) {
    if (h.event == rvEventID::GetDecision && lines.count(h.data)) reply = lines[h.data];
    return false;
  };
  app->RegisterEvent(listener, rvEventID::GetDecision);
  app->setTestMode(true);
  const std::string file = scratch / "w.rvq";
  // The file has no decisions at all, so every line the wizard uses has to come from the listener.
  MakeWizard(file, {"BEGIN"});
  ErrorDialogs dialogs(5);
  app->setRulesFile(file);
  app->StartWizard();
  ASSERT_TRUE(app->Started());
  // The designer starts a test run at the decision it chose.
  app->Controller()->GotoDecision(1);
  ASSERT_EQ(Current(), 1);
  Press(frmView::NavNext);
  ASSERT_EQ(Current(), 2);
  ASSERT_TRUE(nav(frmView::NavFinish).Enabled());
  Press(frmView::NavFinish);
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_TRUE(view().DoneShown());
  // The end page leaves the last decision current. Reaching 8 shows that the run asked for each
  // following line as it went, instead of stopping at the decisions known when Finish was pressed.
  EXPECT_EQ(Current(), 8);
}

TEST_F(PageFlowTest, AnAbortedStepEndsTheWizardWithoutTouchingTheWindowAgain) {
  // Nowhere names no decision, so the error comes up while Next is looking for its target, and the
  // wizard ends before Press returns.
  Start({"1,,One,,,,COMMAND,$One,!GO Nowhere", "2,,Two,,,,COMMAND,$Two,!GO G0"});
  ErrorDialogs dialogs(3);
  // Keeps the view alive past the end of the wizard. If the rest of the step touched the form and
  // loaded it again, it would then be found among the loaded forms below.
  auto window = app->View();
  Press(frmView::NavNext);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(app->Controller(), nullptr);
  EXPECT_TRUE(NewPages().empty());
  for (const forms::Form* f : forms::Form::LoadedForms())
    EXPECT_NE(f->Name(), "frmView") << "the window stays unloaded";
  // The pointer has to be reset on this path as well, where the step ends without a page.
  EXPECT_EQ(forms::TheScreen().MousePointer(), 0);
}

TEST_F(PageFlowTest, APushedGoButtonRunsItsActionsOnceAndTakesItsTarget) {
  // The GO 2 before ^True belongs to the page; the CALL and GO 3 after it belong to the pushed
  // button. A click therefore steps at once and lands on 3, while 2 would mean that the page's
  // target had won.
  Start({
      "1,,One,,,,COMMAND,$Jump,!GO 2,^True,!CALL \"jump\",!GO 3",
      "2,,Two,,,,COMMAND,$Two,!GO G0",
      "3,,Three,,,,COMMAND,$Three,!GO G0",
  });
  // CommandPushed is set only while the step runs, so it has to be sampled inside the ButtonNext
  // event; after the click it must be False again, or the next step would look like a push.
  bool pushedDuringStep = false;
  listener->answer = [&](const Heard& h, std::string&) {
    if (h.event == rvEventID::ButtonNext) pushedDuringStep = view().CommandPushed();
    return false;
  };
  Button().UserClick();
  EXPECT_EQ(Current(), 3) << "the button's GO wins over the page's";
  EXPECT_TRUE(pushedDuringStep);
  EXPECT_FALSE(view().CommandPushed());
  // The actions could run once for the click and again for the step it starts. One CallApp shows
  // that they do not.
  EXPECT_EQ(std::count_if(listener->heard.begin(), listener->heard.end(),
                          [](const Heard& h) { return h.event == rvEventID::CallApp; }),
            1);
  EXPECT_EQ(NewPages(), (std::vector<std::string>{"Next"}));
}

TEST_F(PageFlowTest, AButtonWithoutGoLeavesThePage) {
  // The first button has a CALL but no GO, the counterpart of the test above: the click runs the
  // action and nothing steps.
  Start(kThreePages);
  Button().UserClick();
  EXPECT_EQ(Current(), 1);
  EXPECT_TRUE(NewPages().empty());
}

TEST_F(PageFlowTest, AnInformationPageTakesThePageAreaUntilNext) {
  Start({
      "1,,One,,,,COMMAND,$One,!GO 2",
      "2,,Info,,,\"Read this\",INFO,!GO 3",
      "3,,Three,,,\"Three\",COMMAND,$Three,!GO G0",
  });
  Press(frmView::NavNext);
  ASSERT_TRUE(view().InfoShown());
  // The text of an INFO page is drawn by the heading control, stretched over the page area as on
  // the end page, so the control host has to be hidden and both must be put back by the next step.
  EXPECT_FALSE(host().Visible());
  EXPECT_TRUE(form().Heading->Visible());
  EXPECT_EQ(form().Heading->Height(), form().imgMain->Height());
  EXPECT_TRUE(nav(frmView::NavFinish).Default());
  EXPECT_TRUE(form().vseNavBar->Enabled());
  Press(frmView::NavNext);
  EXPECT_FALSE(view().InfoShown());
  EXPECT_EQ(Current(), 3);
  EXPECT_EQ(form().Heading->Top(), form().picHSize->Top());
  EXPECT_EQ(form().Heading->Height(), form().picHSize->Height());
}

TEST_F(PageFlowTest, TheHostTakesTheHeadingAreaOnPagesWithoutHeading) {
  Start({"1,,One,,,,COMMAND,$One,!GO 2", "2,,Two,,,,COMMAND,$Two,!GO 3", "3,,Three,,,\"Head\",COMMAND,$3,!GO G0"});
  // The bottom edge stays at 4192 in both layouts: 240 + 3952 without a heading and 1455 + 2737
  // with one. The host gives up 1215 at its top for the heading and takes it back on pages without
  // one.
  EXPECT_EQ(form().ControlPort->Top(), 240);
  EXPECT_EQ(form().ControlPort->Height(), 3952);
  EXPECT_FALSE(form().Heading->Visible());
  Press(frmView::NavNext);
  EXPECT_EQ(form().ControlPort->Top(), 240);
  Press(frmView::NavNext);
  EXPECT_EQ(form().ControlPort->Top(), 1455);
  EXPECT_EQ(form().ControlPort->Height(), 2737);
  EXPECT_TRUE(form().Heading->Visible());
}

TEST_F(PageFlowTest, AMissingPictureIsReportedOnceAndThenShownAsDefault) {
  // Made before Start, because the picture is already missed while the first page is being built.
  ErrorDialogs dialogs(5);
  Start({"1,,One,Logo,,,COMMAND,$One,!GO 2", "2,,Two,Logo,,,COMMAND,$Two,!GO G0"});
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].title, "Error DT1");
  EXPECT_EQ(dialogs.shown[0].description, "The picture \"Logo\" does not exist in this file.");
  EXPECT_EQ(dialogs.shown[0].stack, (std::vector<std::string>{"Runvale.View::DisplayPicture"}));
  EXPECT_EQ(form().imgMain->Tag(), "_Default");
  EXPECT_EQ(form().imgMain->Picture(), form().ImageList1.Picture("Default"));
  // Page 2 names the same picture. The count staying at 1 shows that the failure is remembered per
  // wizard run and not per page.
  Press(frmView::NavNext);
  EXPECT_EQ(Current(), 2);
  EXPECT_EQ(dialogs.shown.size(), 1u) << "an ignored picture is not tried again";
  EXPECT_EQ(form().imgMain->Tag(), "_Default");
  Press(frmView::NavNext);
  EXPECT_EQ(form().imgMain->Tag(), "_Finish");
}

// Goto takes its decision even when the page's actions choose another.
TEST_F(PageFlowTest, ReloadAndGotoBuildPagesWithoutEvents) {
  Start(kThreePages);
  app->Controller()->GotoDecision(3);
  EXPECT_EQ(Current(), 3);
  // The decision is named Two; the lookup by name ignores case.
  app->Controller()->GotoDecisionByStrID("two");
  EXPECT_EQ(Current(), 2);
  app->Controller()->ReloadPage();
  EXPECT_EQ(Current(), 2);
  EXPECT_TRUE(host().Visible());
  // Neither a Goto nor a reload adds a history entry, so Back does not return from them.
  EXPECT_EQ(HistoryCount(), 0);
  EXPECT_TRUE(NewPages().empty());
  EXPECT_EQ(ErrorFrom([&] { app->Controller()->GotoDecisionByStrID("none"); }).Number(), DecisionsM::kNotFound);
}

// A Goto traps nothing: its error reaches the caller, no dialog comes up,
// and the page the caller was on stays, with its Back history.
TEST_F(PageFlowTest, AGotoThatFailsRaisesToTheCallerAndKeepsThePage) {
  Start(kThreePages);
  Press(frmView::NavNext);
  ASSERT_EQ(Current(), 2);
  listener->heard.clear();
  ErrorDialogs dialogs;
  // Both calls run against the same wizard, so the checks in the loop also prove that the first
  // failure left the second one an unchanged page 2.
  const struct {
    const char* call;
    std::function<void()> run;
    int32_t number;
  } calls[] = {
      {"GotoDecision(999)", [&] { app->Controller()->GotoDecision(999); }, automation::errSubscript},
      {"GotoDecisionByStrID(\"none\")", [&] { app->Controller()->GotoDecisionByStrID("none"); }, DecisionsM::kNotFound},
  };
  for (const auto& c : calls) {
    SCOPED_TRACE(c.call);
    const automation::Error e = ErrorFrom(c.run);
    EXPECT_EQ(e.Number(), c.number);
    if (c.number == automation::errSubscript) {
      EXPECT_EQ(e.Description(), "Subscript out of range");
      // The source lists the procedures the error passed through, separated by |. Only its end is
      // compared, which shows that GotoDecision reached its page through NextPage.
      EXPECT_TRUE(e.Source().ends_with("|Runvale.Controller::NextPage")) << e.Source();
    }
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(listener->heard.empty()) << "the error is the caller's, not the listeners'";
    EXPECT_EQ(Current(), 2);
    // An assertion rather than an expectation, since Button() on the next line needs item 1 to
    // exist.
    ASSERT_EQ(host().CommandControls()->Count(), 1);
    EXPECT_EQ(CStr(Button().Get("Caption")), "Two");
    EXPECT_TRUE(host().Visible());
    EXPECT_TRUE(form().vseNavBar->Enabled());
    EXPECT_TRUE(nav(frmView::NavNext).Enabled());
    EXPECT_TRUE(nav(frmView::NavBack).Enabled());
    EXPECT_EQ(form().lblStatus->Caption(), "");
    EXPECT_EQ(HistoryCount(), 1);
  }
  // A count of 1 alone would not show that the kept entry is still usable; going back to page 1
  // with it does.
  Press(frmView::NavBack);
  EXPECT_EQ(Current(), 1);
  EXPECT_EQ(heading().Caption(0), "Welcome");
  // From the end page a failed Goto leaves the end page.
  Press(frmView::NavNext);
  // From page 1 the three presses lead to 2, to 3 and to the end page.
  Press(frmView::NavNext);
  Press(frmView::NavNext);
  ASSERT_TRUE(view().DoneShown());
  EXPECT_EQ(ErrorFrom([&] { app->Controller()->GotoDecision(999); }).Number(), automation::errSubscript);
  EXPECT_TRUE(view().DoneShown());
  EXPECT_EQ(heading().Caption(0), Controller::kEndText);
  EXPECT_TRUE(nav(frmView::NavFinish).Enabled());
  EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
}  // namespace runvale
