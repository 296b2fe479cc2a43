/*
 * Checks the main window's own rules for its timer, message hook, closing and resizing, without
 * waiting on an event loop: ticks are fired by hand, window messages are sent directly and closes
 * are requested by call. The fixture builds the view from fakes but leaves out Install, so a test
 * that needs the application object calls it, and others can show what happens before it exists.
 * Effects are read from the tools and the window, from the recorded calls in rec.calls, and from
 * the reported text in Errors().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/CommandBars.h"
#include "forms/MessageHook.h"
#include "shell/CView.h"
#include "shell/frmQTD.h"
#include "shell/tests/ViewFakes.h"

namespace designer::viewtest {
namespace {

using Calls = std::vector<std::string>;

class MainWindowTest : public ViewRootTest {
 protected:
  MainWindowTest() {
    Make(Factories());
    main = &view->MainWindow();
  }
  forms::Tool& Project(const char* key) const { return view->ActiveBar().Bands("mnuProject").Tools().Item(key); }
  // The Project-menu tools the tick decides, and three it leaves alone.
  std::vector<bool> ProjectTools() const {
    // The states come back in the order of the key list, and the expected vectors in the tick test
    // rely on that order.
    std::vector<bool> states;
    for (const char* key : {"902", "903", "1305", "1306", "914", "1307", "1308"})
      states.push_back(Project(key).Enabled());
    return states;
  }
  // Puts all seven tools in one known state, so that a tool the tick changes can be told from one
  // it leaves alone.
  void SetProjectTools(bool enabled) const {
    for (const char* key : {"902", "903", "1305", "1306", "914", "1307", "1308"}) Project(key).setEnabled(enabled);
  }
  // Borrowed from the view, not owned. A test that calls Make again must fetch it again, as the
  // old window belongs to the earlier view.
  frmQTD* main = nullptr;
};

TEST_F(MainWindowTest, TheWindowCarriesItsTimerHookAndMeasuringLabels) {
  EXPECT_EQ(main->Timer1->Interval(), 500);
  EXPECT_TRUE(main->Timer1->Running());
  EXPECT_TRUE(main->GTMsgHook1->HookEnabled());
  // Being enabled is not enough by itself: the hook must also watch this window for its messages
  // to have an effect.
  EXPECT_TRUE(main->GTMsgHook1->Watches(*main));
  EXPECT_EQ(main->lblTextSize->Caption(), "TextSize");
  EXPECT_TRUE(main->lblTextSize->AutoSize());
  EXPECT_FALSE(main->lblTextSize->Visible());
  forms::Label& height = main->lblTextHeight();
  EXPECT_EQ(&height, main->lblTextHeight_.get());
  EXPECT_EQ(height.Caption(), "TextHeight");
  EXPECT_TRUE(height.AutoSize());
  EXPECT_TRUE(height.WordWrap());
  EXPECT_FALSE(height.Visible());
  EXPECT_EQ(&main->Window(), main);
  EXPECT_EQ(main->ccrpProgressBar1->Width(), 1500);
}

TEST_F(MainWindowTest, ATickEnablesTheSelectorAndPictureToolsByTheProjectsCounts) {
  Install();
  struct Case {
    int32_t selectors, pictures;
    // Given to all seven tools ahead of the tick, so the last three entries of after repeat it.
    bool before;
    std::vector<bool> after;  // 902, 903, 1305, 1306, then 914, 1307, 1308 untouched
  } cases[] = {
      {0, 0, true, {false, false, false, false, true, true, true}},
      {2, 0, false, {true, true, false, false, false, false, false}},
      {0, 1, false, {false, false, true, true, false, false, false}},
      {3, 4, true, {true, true, true, true, true, true, true}},
  };
  // For 2 selectors and 0 pictures, all seven tools start off; the tick turns 902 and 903 on,
  // keeps 1305 and 1306 off, and leaves the last three off as they were.
  for (const Case& c : cases) {
    project->selectors = c.selectors;
    project->pictures = c.pictures;
    SetProjectTools(c.before);
    main->Timer1->Fire();
    EXPECT_EQ(ProjectTools(), c.after) << c.selectors << " selectors, " << c.pictures << " pictures";
  }
  EXPECT_EQ(Errors(), "");
}

TEST_F(MainWindowTest, ATickWithoutTheApplicationObjectDoesNothing) {
  // Both settings would show a tick at work: no selectors would disable 902, and the hidden popup
  // band would clear the flag. Neither may happen here, because Install was not called.
  project->selectors = 0;
  tree->mblnPopupMenu = true;
  main->Timer1->Fire();
  EXPECT_TRUE(Project("902").Enabled());
  EXPECT_TRUE(tree->mblnPopupMenu);
}

TEST_F(MainWindowTest, ATickClearsThePopupFlagOnceThePopupBandIsHidden) {
  Install();
  forms::Band& popup = view->ActiveBar().Bands("mnuDTEntityPopup");
  tree->mblnPopupMenu = true;
  popup.setVisible(true);
  main->Timer1->Fire();
  EXPECT_TRUE(tree->mblnPopupMenu) << "the popup is still up";
  popup.setVisible(false);
  main->Timer1->Fire();
  EXPECT_FALSE(tree->mblnPopupMenu);
}

TEST_F(MainWindowTest, ATickBringsTheControlWizardForwardOverAVisibleWindow) {
  Install();
  app.control.running = true;
  main->Timer1->Fire();
  EXPECT_EQ(rec.calls, Calls{}) << "the main window is not shown";
  view->Show();
  // Forgets whatever was recorded while the window was shown, so the call checked below comes from
  // the tick alone.
  rec.calls.clear();
  main->Timer1->Fire();
  EXPECT_EQ(rec.calls, Calls{"ShowWizard Control"});
}

TEST_F(MainWindowTest, AFailingTickStepIsReportedAndTheNextOneRuns) {
  Install();
  ViewFactories f = Factories();
  f.project = nullptr;  // CView.Project raises 91
  Make(f);
  // Make has built a new view, so main has to be moved to its window before the tick is fired.
  main = &view->MainWindow();
  Install();
  tree->mblnPopupMenu = true;
  main->Timer1->Fire();
  // The flag is cleared although the project steps raised errors, so one failing step must not end
  // the tick.
  EXPECT_FALSE(tree->mblnPopupMenu);
  const std::string errors = Errors();
  const std::string line = "Error:91\tSource:frmQTD.Timer1_Timer\t";
  const size_t first = errors.find(line);
  ASSERT_NE(first, std::string::npos) << errors;
  // Searching from one past the first match requires a second, separate report; a single report
  // for both counts would fail.
  EXPECT_NE(errors.find(line, first + 1), std::string::npos) << "each count step reports";

  // A main window that no view root is bound to reports as well.
  auto lone = std::make_shared<frmQTD>();
  lone->Load();
  // Empties the log, so the line found next can only come from the lone window.
  app.errors.Clear();
  lone->Timer1->Fire();
  EXPECT_NE(Errors().find(line), std::string::npos) << Errors();
  lone->Unload();
}

TEST_F(MainWindowTest, ActivationShowingOrSwitchingBringsTheFirstRunningWizardForward) {
  struct Case {
    bool control, action, tutorial;
    const char* shown;  // nullptr for none
  } cases[] = {
      {true, true, true, "ShowWizard Control"},
      {false, true, true, "ShowWizard Action"},
      {false, false, true, "ShowWizard Tutorial"},
      {false, false, false, nullptr},
  };
  Install();
  // Control goes before Action, and Action before Tutorial. With all three running only Control
  // may appear, since the recorded list must hold exactly one call.
  for (const Case& c : cases) {
    app.control.running = c.control;
    app.action.running = c.action;
    app.tutorial.running = c.tutorial;
    for (int32_t message : {forms::WM_ACTIVATE, forms::WM_SHOWWINDOW, forms::WM_ACTIVATEAPP}) {
      rec.calls.clear();
      forms::SendWindowMessage(*main, message);
      // shown is tested first because a std::string must not be built from a null pointer.
      EXPECT_EQ(rec.calls, c.shown ? Calls{c.shown} : Calls{}) << "message " << message;
    }
  }

  // Any other message, and any message without the application object, is left alone.
  app.control.running = true;
  rec.calls.clear();
  forms::SendWindowMessage(*main, 5);
  EXPECT_EQ(rec.calls, Calls{});
  SetApplication(nullptr);
  forms::SendWindowMessage(*main, forms::WM_ACTIVATE);
  EXPECT_EQ(rec.calls, Calls{});
}

TEST_F(MainWindowTest, ClearingTheHookEndsTheWizardsComingForwardForGood) {
  Install();
  app.action.running = true;
  main->ClearGTMsgHook();
  EXPECT_FALSE(main->GTMsgHook1->HookEnabled());
  // Clearing also drops the watched windows. Reset looks at this count: with 0 it leaves the hook
  // off, and after the Watch call below it switches it on.
  EXPECT_EQ(main->GTMsgHook1->Count(), 0);
  main->ResetGTMsgHook();
  EXPECT_FALSE(main->GTMsgHook1->HookEnabled()) << "it watches no window";
  forms::SendWindowMessage(*main, forms::WM_ACTIVATE);
  EXPECT_EQ(rec.calls, Calls{});

  // While it watches a window, Reset switches it on.
  auto other = std::make_shared<forms::Form>();
  main->GTMsgHook1->Watch(*other);
  main->ResetGTMsgHook();
  EXPECT_TRUE(main->GTMsgHook1->HookEnabled());
  other->Unload();
}

TEST_F(MainWindowTest, ACloseWhoseSaveQuestionIsCancelledKeepsTheWindowAndTheTimer) {
  Install();
  view->Show();
  std::vector<bool> timerDuringExit;
  bool answer = false;
  main->ExitProgram = [&] {
    timerDuringExit.push_back(main->Timer1->Running());
    return answer;
  };
  // The close stops the timer, asks ExitProgram, and on false starts the timer again with the
  // window still loaded and visible.
  main->UserClose();
  EXPECT_TRUE(main->Loaded());
  EXPECT_TRUE(main->Visible());
  EXPECT_TRUE(main->Timer1->Running());
  EXPECT_EQ(timerDuringExit, std::vector<bool>{false}) << "the timer is off while the exit runs";

  // Hiding the status bar leaves the timer running.
  view->HideToolBar("sb");
  EXPECT_TRUE(main->Timer1->Running());

  answer = true;
  main->ExitProgram = [&] {
    timerDuringExit.push_back(main->Timer1->Running());
    // The exit procedure unloads the main window itself: that request goes on.
    EXPECT_TRUE(main->Unload());
    return answer;
  };
  rec.calls.clear();
  main->UserClose();
  // The handler unloads the window while the close is still under way, and then returns true. The
  // outer close must notice this and not unload a second time.
  EXPECT_EQ(rec.calls, Calls{"Unload frmQTD"}) << "unloaded once";
  EXPECT_FALSE(main->Loaded());
  EXPECT_FALSE(main->Timer1->Running());
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(timerDuringExit, (std::vector<bool>{false, false}));
  EXPECT_FALSE(main->GTMsgHook1->HookEnabled()) << "unloading switches the hook off";
  EXPECT_EQ(main->GTMsgHook1->Count(), 0);
}

TEST_F(MainWindowTest, ResizingTheWindowFitsTheStatusBarOnceTheApplicationExists) {
  view->HideProgressBar();
  forms::Tool& status = view->ActiveBar().Bands("sb").Tools().Item("miStatus");
  main->setWidth(9000);
  EXPECT_EQ(status.Width(), 5000) << "before the application object";
  Install();
  main->setWidth(10000);
  // At 10000 the tool is 3000 narrower than the window. The same difference at 9000 would have
  // given 6000, so the 5000 above shows that the earlier resize did not fit it.
  EXPECT_EQ(status.Width(), 7000);
}

}  // namespace
}  // namespace designer::viewtest
