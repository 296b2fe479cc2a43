/*
 * Checks how HandleError turns an error into an answer and how RunSteps acts on that answer. Each
 * test starts from a fresh Application and sets up ErrorDialogs or MessageBoxes, which give a
 * prepared answer and record what was shown. Registered listeners hear the error first; then comes
 * the dialog or, for the memory errors, a Yes/No box. The answers are 4 for Retry, 5 for Ignore, 3
 * for Abort and 0 for no choice. RunSteps repeats a failed step, goes past it or stops
 * accordingly.
 */
#include <gtest/gtest.h>

#include "forms/App.h"
#include "runtime/Controller.h"
#include "runtime/ErrorHandling.h"
#include "runtime/EventManagerC.h"
#include "runtime/frmError.h"
#include "runtime/rvDebug.h"
#include "runtime/tests/AppSupport.h"

namespace runvale {
namespace {

using namespace runvale::apptesting;

// The expected comment for each class of error. They are compared whole, so the doubled blanks and
// the blank at the end of this one count.
const char kGeneral[] =
    "Runvale has encountered an error.  Please notify Velmora of the problem citing all relevant information. ";
const char kComponent[] =
    "There has been a problem with an ActiveX component.  We recommend that you reinstall Runvale to correct this "
    "problem.  If the problem persists, please contact Velmora technical support.";
const char kDecisionTree[] =
    "There is a problem with the Decision Tree.  Please contact the designer of your decision tree to correct this "
    "problem.";

class ErrorHandlingTest : public ::testing::Test {
 protected:
  // The listener is only created here. It hears nothing until a test registers it, with the mask
  // of the events it wants.
  void SetUp() override {
    app = Application::Create();
    listener = std::make_shared<Listener>();
  }
  Apartment& apartment() { return app->apartment(); }

  std::shared_ptr<Application> app;
  std::shared_ptr<Listener> listener;
};

TEST_F(ErrorHandlingTest, TheDialogFollowsTheErrorsClass) {
  // The class decides both the title and the comment. 0x80040201 shows as DT1 and 0x80040202 as
  // DT2, while 53 and 321 keep their whole number behind DT. Number 0 still gets a dialog, as a
  // general error. The casts are needed because the hex literals do not fit an int32_t and would
  // be a narrowing error inside the braces.
  const struct {
    int32_t number;
    const char* title;
    const char* comment;
  } cases[] = {
      {91, "Error 91", kGeneral},
      {0, "Error 0", kGeneral},
      {429, "Error 429", kComponent},
      {48, "Error 48", kComponent},
      {int32_t(0x80040201), "Error DT1", kDecisionTree},
      {int32_t(0x80040202), "Error DT2", kDecisionTree},
      {53, "Error DT53", kDecisionTree},
      {321, "Error DT321", kDecisionTree},
  };
  for (const auto& c : cases) {
    // New for each case, so shown[0] belongs to this error. The beep count runs on across cases,
    // hence the comparison with the count before.
    ErrorDialogs dialogs(4);
    const int32_t before = forms::BeepCount();
    EXPECT_EQ(HandleError(apartment(), automation::Error(c.number, "Calling Application|Runvale.Controller::NextPage",
                                                         "what went wrong")),
              4);
    ASSERT_EQ(dialogs.shown.size(), 1u) << c.number;
    EXPECT_EQ(dialogs.shown[0].title, c.title);
    EXPECT_EQ(dialogs.shown[0].description, "what went wrong");
    EXPECT_EQ(dialogs.shown[0].comment, c.comment);
    // The source is split at each bar, and the pieces keep their order.
    EXPECT_EQ(dialogs.shown[0].stack,
              (std::vector<std::string>{"Calling Application", "Runvale.Controller::NextPage"}));
    EXPECT_TRUE(dialogs.shown[0].retryEnabled);
    EXPECT_EQ(forms::BeepCount(), before + 1);
    EXPECT_TRUE(apartment().LoadedForms().size() == 1) << "the dialog is unloaded";
  }
}

TEST_F(ErrorHandlingTest, TheAnswersComeBackAndRetryCanBeOff) {
  for (int32_t answer : {4, 5, 0}) {
    ErrorDialogs dialogs(answer);
    EXPECT_EQ(HandleError(apartment(), automation::Error(5)), answer);
  }
  ErrorDialogs dialogs(4);
  // Retry is disabled, so its click does nothing and no answer is given.
  EXPECT_EQ(HandleError(apartment(), automation::Error(int32_t(0x80040202), "Lexicor", "CTokenErr: bad"), true), 0);
  EXPECT_EQ(dialogs.shown[0].title, "Error DT2");
  EXPECT_FALSE(dialogs.shown[0].retryEnabled);
}

TEST_F(ErrorHandlingTest, ListenersSeeTheErrorFirstAndTrueRetriesWithoutADialog) {
  ErrorDialogs dialogs;
  // True from the listener counts as Retry, so the answer is 4 although nobody was asked.
  listener->answer = [](const Heard&, std::string&) { return true; };
  app->RegisterEvent(listener, rvEventID::Error);
  const int32_t before = forms::BeepCount();
  EXPECT_EQ(HandleError(apartment(), automation::Error(91, "X", "Object variable not set")), 4);
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(forms::BeepCount(), before);
  ASSERT_EQ(listener->heard.size(), 1u);
  // The event carries the error number as text in data and the description in text; the source "X"
  // is in neither.
  EXPECT_EQ(listener->heard[0].data, "91");
  EXPECT_EQ(listener->heard[0].text, "Object variable not set");
}

TEST_F(ErrorHandlingTest, MemoryErrorsAskYesOrNo) {
  // Loaded but never shown. The memory error is expected to unload such a form and to switch the
  // debug object off, even when the answer is to retry.
  auto hidden = std::make_shared<forms::Form>();
  apartment().LoadForm(hidden);
  apartment().Debug()->setEnabled(true);
  MessageBoxes boxes(forms::vbYes);
  EXPECT_EQ(HandleError(apartment(), automation::Error(7, "X", "Out of memory")), 4);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].title, "Error S7");
  EXPECT_EQ(boxes.shown[0].buttons, forms::vbYesNo);
  EXPECT_EQ(boxes.shown[0].prompt,
            "The following error has occurred: \"Out of memory\".  Runvale has tried to correct this memory "
            "allocation problem.  Would you like to retry this operation?  If you answer No, Runvale will abort.");
  EXPECT_FALSE(hidden->Loaded());
  EXPECT_FALSE(apartment().Debug()->Enabled());
  EXPECT_NE(app->Controller(), nullptr);
  // The apartment's own hidden marker stays: the listeners are still heard
  // after the retry (error 6 is an ordinary overflow of a 16-bit number).
  app->RegisterEvent(listener, rvEventID::NewPage);
  EXPECT_EQ(HandleError(apartment(), automation::Error(6, "X", "Overflow")), 4);
  std::string text;
  // Number 0 means that raising the event did not fail.
  EXPECT_EQ(ErrorFrom([&] { app->EHRaiseEvent(rvEventID::NewPage, "Next", text); }).Number(), 0);
  // The mask holds NewPage only, so the overflow handled just before leaves no entry here.
  EXPECT_EQ(listener->Events(), (std::vector<int32_t>{rvEventID::NewPage}));

  // No gives 0, the same number as a dialog closed without a choice, yet here the wizard has
  // ended. Only the missing controller tells the two apart.
  boxes.answer = forms::vbNo;
  EXPECT_EQ(HandleError(apartment(), automation::Error(28)), 0);
  EXPECT_EQ(boxes.shown.back().title, "Error S28");
  EXPECT_EQ(app->Controller(), nullptr);
}

TEST_F(ErrorHandlingTest, AbortAsksTheListenersBeforeItEndsTheWizard) {
  ErrorDialogs dialogs(3);
  // False for the Error event lets the dialog come up and answer 3; true for the Abort event that
  // follows keeps the wizard running.
  listener->answer = [](const Heard& h, std::string&) { return h.event == rvEventID::Abort; };
  app->RegisterEvent(listener, rvEventID::Abort | rvEventID::Error);
  EXPECT_EQ(HandleError(apartment(), automation::Error(91)), 3);
  // The order matters: 64 is the Error event, heard before the dialog, and 4 is the Abort event,
  // raised once Abort has been chosen.
  EXPECT_EQ(listener->Events(), (std::vector<int32_t>{64, 4}));
  EXPECT_EQ(listener->heard[1].data, "Abort");
  EXPECT_NE(app->Controller(), nullptr) << "the listener kept the wizard";

  // With no answer function the listener objects to nothing, so the abort goes through.
  // HandleError gives 3 in both halves of the test, so a caller cannot tell from the answer
  // whether the wizard is still there.
  listener->answer = nullptr;
  EXPECT_EQ(HandleError(apartment(), automation::Error(91)), 3);
  EXPECT_EQ(app->Controller(), nullptr);
  EXPECT_EQ(apartment().EventManager(), nullptr);
}

TEST_F(ErrorHandlingTest, TheStackHasALineForEveryPiece) {
  frmError form;
  // Empty pieces are kept: the leading bar gives an empty first line and the double bar an empty
  // third one. The form is filled without being shown, so Answer is still 0 below.
  FillErrorStack(form, "|a||b");
  std::vector<std::string> lines;
  for (int32_t i = 0; i < form.lstStack->ListCount(); ++i) lines.push_back(form.lstStack->List(i));
  EXPECT_EQ(lines, (std::vector<std::string>{"", "a", "", "b"}));
  EXPECT_EQ(form.cmdRetry->Caption(), "&Retry");
  EXPECT_EQ(form.cmdIgnore->ToolTipText(), "Skip past error and try to continue.");
  EXPECT_EQ(form.cmdAbort->ToolTipText(), "Quit Runvale");
  EXPECT_EQ(form.fraStack->Caption(), "Error Stack");
  EXPECT_EQ(form.Answer, 0);
}

TEST_F(ErrorHandlingTest, RunStepsRetriesIgnoresOrStops) {
  int failures = 0;
  std::vector<int> ran;
  // Every call builds a new list, but the steps share failures and ran by reference, so both must
  // be reset before each run.
  auto steps = [&]() -> std::vector<std::function<bool()>> {
    return {[&] { return ran.push_back(1), true; },
            [&] {
              ran.push_back(2);
              // With failures at 1, the first run of this step raises and the next one succeeds.
              // The 2 is recorded before the raise, so a retried step appears twice in ran.
              if (failures-- > 0) automation::Raise(91, "Inner");
              return true;
            },
            [&] { return ran.push_back(3), true; }};
  };
  {
    ErrorDialogs dialogs(4);
    failures = 1;
    EXPECT_TRUE(RunSteps(apartment(), "Outer", steps()));
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 2, 3}));
    // RunSteps adds its own name behind the source of the error it caught.
    EXPECT_EQ(dialogs.shown[0].stack, (std::vector<std::string>{"Inner", "Outer"}));
  }
  // Ignore goes on with step 3 and counts as success; no choice stops after step 2 and returns
  // false.
  for (int answer : {5, 0}) {
    ErrorDialogs dialogs(answer);
    ran.clear();
    failures = 1;
    EXPECT_EQ(RunSteps(apartment(), "Outer", steps()), answer == 5);
    EXPECT_EQ(ran, answer == 5 ? (std::vector<int>{1, 2, 3}) : (std::vector<int>{1, 2}));
  }
}

// A step that keeps failing is not retried for ever, whoever answers Retry.
TEST_F(ErrorHandlingTest, RunStepsRetriesAFailingStepThreeTimesAtMost) {
  bool nextRan = false;
  const std::vector<std::function<bool()>> steps = {[]() -> bool {
                                                       automation::Raise(91, "Inner");
                                                       return false;
                                                     },
                                                     [&] { return nextRan = true; }};
  {
    ErrorDialogs dialogs(kAnswerRetry);
    EXPECT_FALSE(RunSteps(apartment(), "Outer", steps));
    // One dialog for the first failure and one for each retry, so three retries make four dialogs.
    EXPECT_EQ(dialogs.shown.size(), size_t(1 + kMaxRetries));
  }
  ErrorDialogs dialogs;
  // The same limit must hold when a listener asks for the retries and no dialog is involved.
  listener->answer = [](const Heard&, std::string&) { return true; };
  app->RegisterEvent(listener, rvEventID::Error);
  // Starts at 0, so the 91 found afterwards shows that RunSteps handed out the error it gave up
  // on.
  automation::Error failed(0);
  EXPECT_FALSE(RunSteps(apartment(), "Outer", steps, &failed));
  EXPECT_EQ(listener->heard.size(), size_t(1 + kMaxRetries));
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(failed.Number(), 91);
  EXPECT_FALSE(nextRan);
}

// In a runtime a calling program started, the error dialog and the memory
// box wait for nobody: until a window of the apartment shows, the answer is
// no choice, and the listeners still hear the error first.
TEST_F(ErrorHandlingTest, AServedRuntimeShowsNoDialogBeforeAWindowOfItsOwnShows) {
  // The start mode belongs to the shared application object, so the destructor puts it back
  // however the test is left. Otherwise later tests would run in automation mode.
  struct Mode {
    Mode() { forms::TheApp().setStartMode(forms::vbSModeAutomation); }
    ~Mode() { forms::TheApp().setStartMode(forms::vbSModeStandalone); }
  } mode;
  // Ignore would come back as 5, so a dialog would show in the answer. A No from the box gives 0,
  // just like no choice, which is why the boxes shown and the controller are checked as well.
  ErrorDialogs dialogs(kAnswerIgnore);
  MessageBoxes boxes(forms::vbNo);
  app->RegisterEvent(listener, rvEventID::Error);
  const int32_t before = forms::BeepCount();
  // One number from each class: general, decision tree and memory.
  for (int32_t number : {91, int32_t(0x80040201), 7}) {
    EXPECT_EQ(HandleError(apartment(), automation::Error(number, "X", "what went wrong")), kAnswerNone) << number;
  }
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(forms::BeepCount(), before);
  EXPECT_EQ(listener->heard.size(), 3u);
  EXPECT_NE(app->Controller(), nullptr) << "no answer ends the wizard";

  // Once this form is visible, the same error 91 brings up the dialog and its Ignore comes back.
  auto page = std::make_shared<forms::Form>();
  apartment().LoadForm(page);
  page->Show();
  EXPECT_EQ(HandleError(apartment(), automation::Error(91, "X", "what went wrong")), kAnswerIgnore);
  EXPECT_EQ(dialogs.shown.size(), 1u);
  page->Unload();
}

}  // namespace
}  // namespace runvale
