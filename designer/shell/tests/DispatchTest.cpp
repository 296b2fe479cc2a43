// The command dispatcher over the designer's catalogue, with the tools'
// handlers registered as the program registers them (WireTools) over
// recording commands: the guards, the disabled main window, what each tool
// reaches and the errors passed over or reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "forms/CommandBars.h"
#include "forms/Forms.h"
#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "shell/BandCatalogue.h"
#include "shell/CView.h"
#include "shell/DesignerWiring.h"
#include "model/ToolHandlers.h"
#include "shell/frmQTD.h"
#include "shell/tests/DispatchFakes.h"
#include "shell/tests/EditFakes.h"
#include "shell/tests/ViewFakes.h"

namespace designer::dispatchtest {
namespace {

using automation::Variant;

class DispatchApp : public viewtest::FakeApp {
 public:
  using FakeApp::FakeApp;
  CmDecisionManager decisions;
  CmDecisionManager* Decisions() override { return &decisions; }
};

class DispatchTest : public ::testing::Test, public viewtest::ViewHarness {
 protected:
  DispatchTest() {
    // Numbers the catalogue has no tool of, on a band of their own.
    std::vector<BandSpec> bands = DesignBands();
    // The text is a band header followed by one number or range per line, and [0] takes the single
    // band parsed from it. Tests reach these tools as Tool("barOther", n).
    bands.push_back(
        ParseBandCatalogue("band barOther toolbar hidden\n"
                           "  115\n  122\n  131\n  132\n  315\n  450\n  550\n  850\n  909-911\n  915\n"
                           "  1011\n  1250\n  1310\n")[0]);
    // The view is made from the band list, so the extra band has to be in it by now.
    Make(Factories({}, bands));
    view->LoadResources();
    // Pieces() hands out the addresses of members declared further down. That works because every
    // member is constructed before this body runs.
    WireTools(*view, Pieces());
    dapp.mainWindow = &view->MainWindow();
    SetApplication(&dapp);
    // Answers OK at once and keeps the text. A box with a title is stored as "title: prompt", for
    // example "Spell Check: Spell Check is complete.", and one without a title as the bare prompt.
    forms::SetMessageBoxHook([this](const forms::MessageBoxRequest& r) {
      messages.push_back(r.title.empty() ? r.prompt : r.title + ": " + r.prompt);
      return int16_t(forms::vbOK);
    });
    // Each command records whether the main window was enabled while it ran.
    view->MainWindow().setEnabled(true);
  }
  // The hook captures this fixture and the application pointer refers to dapp, and both are
  // global. They are cleared here, before the members are destroyed, so that nothing left behind
  // points into a finished test.
  ~DispatchTest() override {
    forms::SetMessageBoxHook({});
    SetApplication(nullptr);
  }
  // The number is passed as text, so it is looked up as a key and not as a position in the band.
  // The band must be named because a test may care which band's tool changes.
  forms::Tool& Tool(const char* band, int32_t n) const {
    return view->ActiveBar().Bands(band).Tools().Item(std::to_string(n));
  }
  // Passes the tool object itself, which matters where the handler reads something from it, such
  // as the caption of a recent file.
  void Click(const char* band, int32_t n) { view->ActiveBar().ToolClick(Tool(band, n)); }
  void Fire(int16_t n) { view->CallToolID(n); }
  // Number and name are set before the item joins the manager, so it is added complete. The
  // returned pointer lets a test select the decision or compare it later.
  std::shared_ptr<CmDecisionItem> Add(int16_t n, const char* name) {
    auto d = std::make_shared<CmDecisionItem>();
    d->setIntID(n);
    d->setStrID(name);
    dapp.decisions.add(d);
    return d;
  }
  std::string Errors() { return dapp.errors.Value(); }
  // The recording commands, and the canvas and selector editor that Cut,
  // Copy and Paste reach.
  DispatchServices Pieces() {
    DispatchServices d = commands.All();
    // All() covers the ten command interfaces; without these two pointers Cut, Copy and Paste
    // would have nothing to act on.
    d.canvasEdit = &editCanvas;
    d.selectorEdit = &editSelectors;
    return d;
  }
  // Child windows of the main window with these tags, shown.
  std::vector<std::unique_ptr<forms::Form>> Children(std::initializer_list<const char*> tags) {
    // The caller owns the forms and the main window is handed references to them, so the vector
    // must be kept while tools are fired. Holding them by unique_ptr keeps each form's address
    // stable as the vector grows.
    std::vector<std::unique_ptr<forms::Form>> children;
    for (const char* tag : tags) {
      children.push_back(std::make_unique<forms::Form>());
      children.back()->setTag(tag);
      view->MainWindow().AddChild(*children.back());
      children.back()->Show();
    }
    return children;
  }

  // The order of these members matters. commands refers to calls, and editCanvas refers to edits
  // and to the decisions inside dapp, so the referenced ones come first and are destroyed last.
  Calls calls;
  FakeCommands commands{calls};
  // rec belongs to the harness base class, which is constructed before any member here.
  DispatchApp dapp{rec};
  edittest::Recorder edits;
  // Works on the same decision manager as the application object.
  edittest::FakeEditCanvas editCanvas{edits, dapp.decisions};
  edittest::FakeSelectors editSelectors{edits};
  std::vector<std::string> messages;
};

TEST_F(DispatchTest, ABusyDocumentOrARunningControlWizardRefusesEveryTool) {
  commands.busy = true;
  // Starting from a disabled window shows that a refused tool does not enable it on the way out;
  // the second half starts enabled to show that it is not disabled either.
  view->MainWindow().setEnabled(false);
  Fire(101);
  EXPECT_TRUE(calls.calls.empty());
  EXPECT_FALSE(view->MainWindow().Enabled()) << "the window's state stays";
  view->MainWindow().setEnabled(true);
  Fire(104);
  EXPECT_TRUE(calls.calls.empty());
  EXPECT_TRUE(view->MainWindow().Enabled());

  commands.busy = false;
  // The second guard is tested alone, with the document no longer busy.
  dapp.control.running = true;
  view->MainWindow().Show();
  for (int16_t n : {101, 1401, 301}) Fire(n);
  EXPECT_TRUE(calls.calls.empty());
  // Each of the three refused tools brings the running wizard forward once, hence the count of 3.
  EXPECT_EQ(std::count(rec.calls.begin(), rec.calls.end(), "ShowWizard Control"), 3);
  EXPECT_TRUE(Tool("mnuView", 301).Checked()) << "301 was not flipped";
}

TEST_F(DispatchTest, TheMainWindowIsDisabledWhileACommandRunsAndEnabledAfter) {
  std::vector<bool> enabledDuring;
  // Takes the sample while FileExit is still running, the one moment when the window must be
  // disabled.
  commands.onExit = [&] { enabledDuring.push_back(view->MainWindow().Enabled()); };
  Fire(109);
  EXPECT_EQ(enabledDuring, std::vector<bool>{false});
  EXPECT_TRUE(view->MainWindow().Enabled());

  // Numbers no group lists only disable and enable the window.
  for (int16_t n : {115, 450, 850, 1250}) {
    SCOPED_TRACE(n);
    // Drops the FileExit entry left by the first part, so that an empty log means this number ran
    // nothing.
    calls.calls.clear();
    Fire(n);
    EXPECT_TRUE(calls.calls.empty());
    EXPECT_TRUE(view->MainWindow().Enabled());
    EXPECT_TRUE(messages.empty());
  }
}

TEST_F(DispatchTest, ACommandFiredInsideAnotherKeepsTheWindowDisabledUntilTheOuterEnds) {
  std::vector<bool> enabled;
  commands.onExit = [&] {
    Fire(104);  // save, fired from inside Exit
    // Sampled after the inner save has finished. If the end of the save enabled the window, this
    // would record true.
    enabled.push_back(view->MainWindow().Enabled());
  };
  Fire(109);
  EXPECT_EQ(calls.calls, (std::vector<std::string>{"FileExit", "FileSave"}));
  EXPECT_EQ(enabled, std::vector<bool>{false});
  EXPECT_TRUE(view->MainWindow().Enabled());
}

TEST_F(DispatchTest, AfterExitEndedTheDesignerTheWindowIsLeftAlone) {
  // Takes the application away in the middle of the command, as an exit would.
  commands.onExit = [&] { SetApplication(nullptr); };
  Fire(109);
  // The window was disabled when 109 began, and with no application left nothing enables it again.
  EXPECT_FALSE(view->MainWindow().Enabled());
}

TEST_F(DispatchTest, Error91IsPassedOverAndOtherErrorsAreReportedWhileTheStepsGoOn) {
  // 214 without a selection: the check raises 91, the reselect still runs.
  calls.failOn = "UpdateControls 1";
  calls.failWith = automation::errObjectNotSet;
  // The message still says 0. The error is raised before UpdateControls can return this 3, so the
  // count keeps its zero and the message step runs regardless.
  commands.updated = 3;
  Fire(180);
  EXPECT_EQ(messages, std::vector<std::string>{"0 Check controls have been updated."});
  EXPECT_EQ(Errors(), "");
  EXPECT_TRUE(view->MainWindow().Enabled());

  // The 1 at the end relies on tool 1101 starting unchecked. From a checked start the call would
  // be "ShowGridLines 0" and the planted error would not be raised.
  calls.failOn = "ShowGridLines 1";
  calls.failWith = 13;
  Fire(1101);
  EXPECT_NE(Errors().find("Error:13"), std::string::npos);
  EXPECT_NE(Errors().find("CView.mAB_ToolClick"), std::string::npos);
  // The check mark was flipped although the canvas call failed, so an error in one step does not
  // undo or stop the others.
  EXPECT_TRUE(Tool("mnuDecisionTree", 1101).Checked());
  EXPECT_TRUE(view->MainWindow().Enabled());

  // Nothing wired: each piece a command needs is reported as not available,
  // once, and the next commands go on.
  WireTools(*view, {});
  // Empties the log so that the search below sees nothing but reports about unwired pieces.
  dapp.errors.setValue("");
  for (int16_t n : {101, 201, 305, 309, 330, 504, 701, 901, 1003, 1303, 1400}) Fire(n);
  // Fires three numbers again; a report made on every use would then appear twice.
  for (int16_t n : {101, 201, 1003}) Fire(n);
  for (const char* piece :
       {"file", "edit", "pane", "decision tree", "dialog", "Solution Set Selector", "test", "wizard"}) {
    const std::string line = std::string("Description:The ") + piece + " commands are not available.";
    const size_t at = Errors().find(line);
    EXPECT_NE(at, std::string::npos) << piece << "\n" << Errors();
    // Searching from at + 1 finds a second copy if there is one. When the line is missing
    // altogether, at + 1 wraps round to 0, this search fails too, and just the check above reports
    // the problem.
    EXPECT_EQ(Errors().find(line, at + 1), std::string::npos) << "reported once: " << piece;
  }
  EXPECT_TRUE(view->MainWindow().Enabled());
}

TEST_F(DispatchTest, FileAndEditToolsReachTheirCommands) {
  // Pairs a tool number with the one log entry it must produce. Fired by number these tools carry
  // no file or list name, so the arguments show as empty: "FileOpen " or "ExportPicture [] []".
  const std::vector<std::pair<int16_t, std::string>> table = {
      {101, "FileNew"},
      {102, "FileOpen "},
      {103, "FileClose"},
      {104, "FileSave"},
      {105, "FileSaveAs"},
      {106, "PrintFile"},
      {107, "FilePrintPreview"},
      {108, "FilePageSetup"},
      {114, "ShowPropertiesForm"},
      {121, "AddPicture []"},
      {122, "ImportList []"},
      {131, "ExportPicture [] []"},
      {132, "ExportList []"},
      {183, "UpdateSort"},
      {201, "UndoCommand"},
      {202, "RedoCommand"},
      {206, "Clear"},
      {207, "SelectAll"},
      {208, "DeSelectAll"},
      {209, "Find"},
      {210, "FindNext"},
      {211, "Replace"},
      {212, "ShowPreferences"},
      {213, "ShowSpellCheck"},
  };
  for (const auto& [n, call] : table) {
    calls.calls.clear();
    Fire(n);
    // The comparison is with a list of exactly one entry, so a tool that also runs a second
    // command fails here.
    EXPECT_EQ(calls.calls, std::vector<std::string>{call}) << n;
  }
  // These two reach no command and answer with a message box, one for each firing.
  for (int16_t n : {123, 133}) Fire(n);
  EXPECT_EQ(messages, (std::vector<std::string>{"not implemented yet", "not implemented yet"}));
}

// Cut, Copy and Paste act on the canvas in the canvas window and on the
// active editor in a selector editor's window; in any other window, or with
// none, they do nothing and no edit command runs.
TEST_F(DispatchTest, ClipboardToolsGoToTheActiveChildOnly) {
  // From the expected results, tag 1 belongs to the canvas window and tag 2 to a selector
  // editor's; 0 and 5 belong to neither.
  auto children = Children({"1", "2", "0", "5"});
  struct Case {
    // An index into children, not a tag: child 2 is the window tagged 0.
    size_t child;
    std::vector<std::string> calls;
  } cases[] = {
      {0, {"CopyEntity", "CutEntity", "PasteEntity"}},
      {1, {"CopyCells", "CutCells", "PasteCells"}},
      {2, {}},
      {3, {}},
  };
  for (const Case& c : cases) {
    view->MainWindow().ActivateChild(*children[c.child]);
    edits.calls.clear();
    // Fired as copy, cut, paste, which is the order of the expected entries.
    for (int16_t n : {204, 203, 205}) Fire(n);
    EXPECT_EQ(edits.calls, c.calls) << children[c.child]->Tag();
    // calls is not cleared between the cases, so this covers everything fired so far.
    EXPECT_TRUE(calls.calls.empty());
    EXPECT_TRUE(view->MainWindow().Enabled());
  }
  // No editor open: nothing to act on, nothing reported.
  view->MainWindow().ActivateChild(*children[1]);
  // ActiveList() now returns null although the selector editor's window is still the active one.
  editSelectors.open = false;
  edits.calls.clear();
  for (int16_t n : {203, 204, 205}) Fire(n);
  EXPECT_TRUE(edits.calls.empty());
  EXPECT_EQ(Errors(), "");
}

// A tool an area registered runs its handler for the active window, or its
// handler for any window; with none for the active window it does nothing.
// The busy refusal and the disabled window hold for it as for every tool.
TEST_F(DispatchTest, ARegisteredToolRunsItsHandlerForTheActiveWindow) {
  auto children = Children({"1", "2", "12"});
  forms::Form &canvas = *children[0], &editor = *children[1], &other = *children[2];
  std::vector<std::string> ran;
  // Builds a handler that writes down its label, the tool's number and the window state, such as
  // "canvas 203 disabled". It refers to ran, a local of this test, so the handlers must not run
  // once the test has ended.
  const auto record = [&](const char* what) {
    return [&ran, what, this](forms::Tool& tool) {
      ran.push_back(std::string(what) + " " + std::to_string(tool.ToolID()) +
                    (view->MainWindow().Enabled() ? " enabled" : " disabled"));
    };
  };
  view->Handlers().Register(203, kCanvasWindow, record("canvas"));
  view->Handlers().Register(203, kSelectorEditorWindow, record("editor"));
  // Number 204 has both kinds of handler. With the canvas active the window's own one runs, giving
  // "canvas 204"; with the window tagged 12 active the general one does, giving "any 204".
  view->Handlers().Register(204, ToolHandlers::kAnyWindow, record("any"));
  view->Handlers().Register(204, kCanvasWindow, record("canvas"));
  // A block's handler serves the numbers without one of their own.
  view->Handlers().Register(resources::tools::Range{206, 206}, record("block"));
  // 450 lies inside this block and has no handler of its own, so the block's handler serves it.
  view->Handlers().Register(resources::tools::Range{440, 460}, record("block"));
  struct Case {
    forms::Form* active;
    int16_t tool;
    std::vector<std::string> ran;
  };
  const Case cases[] = {
      {&canvas, 203, {"canvas 203 disabled"}}, {&editor, 203, {"editor 203 disabled"}}, {&other, 203, {}},
      {&canvas, 204, {"canvas 204 disabled"}}, {&other, 204, {"any 204 disabled"}},     {&other, 206, {}},
      {&other, 450, {"block 450 disabled"}},
  };
  for (const Case& c : cases) {
    view->MainWindow().ActivateChild(*c.active);
    ran.clear();
    calls.calls.clear();
    Fire(c.tool);
    EXPECT_EQ(ran, c.ran) << c.active->Tag() << " " << c.tool;
    // 206 is the one case that reaches a recorded command; in the others the log has to stay
    // empty.
    EXPECT_EQ(calls.calls, c.tool == 206 ? std::vector<std::string>{"Clear"} : std::vector<std::string>{})
        << "a tool's own handler comes before a block's";
    EXPECT_TRUE(view->MainWindow().Enabled());
  }
  // 203 has a handler for the canvas window, so an empty list below can come from the busy refusal
  // alone.
  commands.busy = true;
  ran.clear();
  view->MainWindow().ActivateChild(canvas);
  Fire(203);
  EXPECT_TRUE(ran.empty());
}

TEST_F(DispatchTest, RecentFileToolsOpenThePathInTheirCaption) {
  // The folder and the file name both hold a space, so a caption cut at a space would show up in
  // the recorded path.
  Tool("mnuRecent", 112).setCaption("/home/ann/My Designs/a b.pwv");
  Click("mnuRecent", 112);
  EXPECT_EQ(calls.calls, std::vector<std::string>{"FileOpen /home/ann/My Designs/a b.pwv"});
}

TEST_F(DispatchTest, UpgradeAndFinishLinkToolsSayWhatTheyDid) {
  // The count goes from the command's result into the message: 3 for tool 180, then 0 for tool
  // 181.
  commands.updated = 3;
  Fire(180);
  commands.updated = 0;
  Fire(181);
  // The model is still empty, which gives the message that there is no FinishLink.
  Fire(182);
  Add(1, "Start");
  Add(2, "FinishLink");
  Fire(182);
  // The decision is looked up by name. Start stays in the model, so the tool removes the one
  // decision and not the whole list.
  EXPECT_FALSE(dapp.decisions.Exists(Variant("FinishLink")));
  EXPECT_TRUE(dapp.decisions.Exists(Variant("Start")));
  EXPECT_EQ(messages, (std::vector<std::string>{
                          "3 Check controls have been updated.", "0 Command controls have been updated.",
                          "There is no FinishLink in the Model.", "The FinishLink has been removed from the Model"}));
  // Tool 182 adds no entry in either firing, because it works on the decision manager directly.
  EXPECT_EQ(calls.calls, (std::vector<std::string>{"UpdateControls 1", "UpdateControls 12"}));
}

TEST_F(DispatchTest, SpellCheckOfTheSelectedControlSaysCompleteOnlyForACheckThatRan) {
  Fire(214);  // nothing selected
  EXPECT_TRUE(calls.calls.empty());
  auto age = Add(1, "Age");
  dapp.decisions.setSelected(age);
  // The command is still called and logged, but reports that no check ran, so no message may
  // follow.
  commands.spellRan = false;  // cancelled, or no spelling
  Fire(214);
  EXPECT_TRUE(messages.empty());
  commands.spellRan = true;
  Fire(214);
  EXPECT_EQ(calls.calls, (std::vector<std::string>{"SpellCheckDecision Age", "SpellCheckDecision Age"}));
  EXPECT_EQ(messages, std::vector<std::string>{"Spell Check: Spell Check is complete."});
  // Compares the shared pointers: after the check the same decision object is selected.
  EXPECT_EQ(dapp.decisions.Selected(), age);
}

TEST_F(DispatchTest, ViewTogglesFlipTheirToolShowOrHideAndRecalculate) {
  forms::Band& standard = view->ActiveBar().Bands("barStandard");
  // Band and check mark are set to the same state by hand, so the first firing hides the bar and
  // the second brings it back.
  standard.setVisible(true);
  Tool("mnuView", 301).setChecked(true);
  Fire(301);
  EXPECT_FALSE(standard.Visible());
  EXPECT_FALSE(Tool("mnuView", 301).Checked());
  Fire(301);
  EXPECT_TRUE(standard.Visible());
  EXPECT_TRUE(Tool("mnuView", 301).Checked());

  // For each number, the call expected on going from unchecked to checked, then the one on going
  // back.
  const std::vector<std::pair<int16_t, std::vector<std::string>>> panes = {
      {305, {"ShowProject", "HideProject"}},
      {306, {"ShowProperties", "HideProperties"}},
      {307, {"ShowThumbNail", "HideThumbNail"}},
      {314, {"ShowCtlPreview", "HideCtlPreview"}},
  };
  for (const auto& [n, expected] : panes) {
    calls.calls.clear();
    Tool("mnuView", n).setChecked(false);
    Fire(n);
    Fire(n);
    EXPECT_EQ(calls.calls, expected) << n;
  }
  calls.calls.clear();
  // 320 to 323 are fixed zoom steps of 25, 50, 75 and 100 per cent; 313 and 340 restore the view
  // and open the options.
  for (int16_t n : {313, 320, 321, 322, 323, 340}) Fire(n);
  EXPECT_EQ(calls.calls,
            (std::vector<std::string>{"RestoreView", "Zoom 25", "Zoom 50", "Zoom 75", "Zoom 100", "ShowOptions"}));
  // A toggle number no row lists only flips its tool.
  calls.calls.clear();
  forms::Tool& unlisted = Tool("barOther", 315);
  unlisted.setChecked(false);
  Fire(315);
  EXPECT_TRUE(unlisted.Checked());
  EXPECT_TRUE(calls.calls.empty());
}

TEST_F(DispatchTest, PreviewStaysDisabledWithTheCanvasUnloaded) {
  commands.loaded = false;
  forms::Tool& preview = Tool("mnuView", 309);
  preview.setChecked(false);
  // Enabled beforehand, so that the disabled state checked below must come from the tool's own
  // handler.
  preview.setEnabled(true);
  Fire(309);
  EXPECT_FALSE(preview.Enabled());
  EXPECT_TRUE(preview.Checked()) << "flipped all the same";
  EXPECT_TRUE(calls.calls.empty());

  commands.loaded = true;
  // The tool is disabled at this point and runs all the same, since it is called by number. It was
  // left checked, so this firing unchecks it and hides the preview.
  Fire(309);  // now unchecked
  EXPECT_TRUE(preview.Enabled());
  EXPECT_EQ(calls.calls, std::vector<std::string>{"HidePreview"});
}

TEST_F(DispatchTest, ZoomModeToolsMoveTheLeftClickCommand) {
  commands.leftClick = 1001;
  // The old mode's tool starts checked, to show that its mark is taken off when the zoom mode
  // takes over.
  Tool("mnuDecisionTree", 1001).setChecked(true);
  Tool("mnuView", 310).setChecked(false);
  Fire(310);
  EXPECT_FALSE(Tool("mnuDecisionTree", 1001).Checked());
  EXPECT_TRUE(Tool("barDecisionTree", 1003).Checked());
  EXPECT_EQ(commands.leftClick, 1003);
  // Clicked while checked: the mode's tools go off, the canvas keeps its mode.
  calls.calls.clear();
  // Only check marks change here. The canvas still has mode 1003, as the empty log shows.
  Fire(310);
  EXPECT_FALSE(Tool("mnuView", 310).Checked());
  EXPECT_FALSE(Tool("barDecisionTree", 1003).Checked());
  EXPECT_TRUE(calls.calls.empty());

  // Same path for the second zoom tool, which leads to mode 1008 in place of 1003.
  Tool("mnuZoom", 312).setChecked(false);
  Fire(312);
  EXPECT_TRUE(Tool("mnuZoom", 312).Checked());
  EXPECT_TRUE(Tool("barDecisionTree", 1008).Checked());
  EXPECT_EQ(commands.leftClick, 1008);
}

TEST_F(DispatchTest, ValuePanesWithNoTestOnlyStoreTheOptionAndDisableTheTool) {
  // No test is running by default. Each tool goes from unchecked to checked, so the stored option
  // is 1, but no pane is shown and the tool becomes disabled.
  for (int16_t n : {350, 351}) {
    forms::Tool& tool = Tool("mnuView", n);
    tool.setChecked(false);
    tool.setEnabled(true);
    Fire(n);
    EXPECT_FALSE(tool.Enabled()) << n;
  }
  EXPECT_EQ(calls.calls, (std::vector<std::string>{"AutoShowDecisionValues 1", "AutoShowCLValues 1"}));
  commands.running = true;
  calls.calls.clear();
  // 350 is still checked from the loop, so this firing unchecks it: the option becomes 0, the pane
  // is hidden, and the tool is enabled again because a test is running.
  Fire(350);
  EXPECT_TRUE(Tool("mnuView", 350).Enabled());
  EXPECT_EQ(calls.calls, (std::vector<std::string>{"AutoShowDecisionValues 0", "HideDecisionValues"}));
}

TEST_F(DispatchTest, RefreshWithTheCanvasHiddenRefreshesTheSelectorEditors) {
  // Status text and progress are set first so that the refresh has something to reset to Ready and
  // to hide.
  view->SetStatus("Busy");
  view->SetProgress(40);
  // With the canvas hidden the refresh goes to the selector editors; made visible again below, the
  // canvas itself is refreshed.
  commands.visible = false;
  Fire(330);
  EXPECT_EQ(calls.calls, (std::vector<std::string>{"HideThumbNailPicture", "RefreshSelectors"}));
  EXPECT_EQ(view->ActiveBar().Bands("sb").Tools().Item("miStatus").Caption(), "Ready");
  EXPECT_FALSE(view->ProgressBar().Visible());
  commands.visible = true;
  calls.calls.clear();
  Fire(330);
  EXPECT_EQ(calls.calls, std::vector<std::string>{"Refresh 1"});
}

TEST_F(DispatchTest, FormatToolsActOnlyOnAShownHeaderEditor) {
  forms::Tool& bold = Tool("barFormat", 504);
  bold.setChecked(false);
  // With no heading to format, the tool must keep its check mark as it was and not just skip the
  // command.
  commands.headingShown = false;
  Fire(504);
  EXPECT_FALSE(bold.Checked());
  EXPECT_TRUE(calls.calls.empty());
  EXPECT_TRUE(view->MainWindow().Enabled());

  commands.headingShown = true;
  Fire(504);
  EXPECT_TRUE(bold.Checked());
  // The formatting comes first and the focus returns to the heading last, so typing can go on
  // there.
  EXPECT_EQ(calls.calls, (std::vector<std::string>{"HeadingBold 1", "FocusHeading"}));
  calls.calls.clear();
  // Color opens its dialog on the editor and keeps no check mark of its own.
  forms::Tool& color = Tool("barFormat", 507);
  // Kept and compared rather than assumed, since the test does not set this tool's check mark
  // itself.
  const bool before = color.Checked();
  Fire(507);
  EXPECT_EQ(color.Checked(), before);
  EXPECT_EQ(calls.calls, (std::vector<std::string>{"ChooseHeadingColor", "FocusHeading"}));
  // Every number of the group, listed or not.
  calls.calls.clear();
  forms::Tool& unlisted = Tool("barOther", 550);
  unlisted.setChecked(false);
  Fire(550);
  EXPECT_TRUE(unlisted.Checked());
  EXPECT_EQ(calls.calls, std::vector<std::string>{"FocusHeading"});
}

TEST_F(DispatchTest, HelpSelectorAndWindowTools) {
  // Eighteen numbers give thirteen entries, two for help and eleven for selectors; the other five
  // record nothing.
  for (int16_t n : {701, 702, 703, 901, 902, 903, 904, 905, 906, 907, 908, 909, 910, 911, 912, 913, 914, 915}) Fire(n);
  EXPECT_EQ(calls.calls,
            (std::vector<std::string>{"OpenHelp help/p3.htm", "OpenHelp help/book1.htm", "NewList", "EditList []",
                                      "DeleteList []", "RenameColumn", "InsertColumn", "DeleteColumn", "InsertRow",
                                      "DeleteRow", "RenameList [] []", "ImportList []", "ExportList []"}));
  // Cascade with no child window: nothing changes, nothing reported.
  Fire(603);
  EXPECT_EQ(Errors(), "");
  EXPECT_TRUE(view->MainWindow().Enabled());
}

TEST_F(DispatchTest, DecisionTreeToolsSetTheCanvasAndRecalculate) {
  Tool("mnuDecisionTree", 1003).setChecked(false);
  Fire(1003);
  EXPECT_EQ(commands.leftClick, 1003);
  EXPECT_TRUE(Tool("mnuDecisionTree", 1003).Checked());

  Fire(1011);  // the rest of the block takes the same two steps
  EXPECT_EQ(commands.leftClick, 1011);
  EXPECT_TRUE(Tool("barOther", 1011).Checked());
  // Leaves two entries, the line style and then a canvas refresh with false; 1131 and 1155 leave
  // one each.
  Fire(1150);
  Fire(1131);
  Fire(1155);
  // The new control is placed at the mouse position. The two differ in size and sign, so swapped
  // coordinates would show in "AddNew 40 -70 1 []".
  commands.mouseX = 40;
  commands.mouseY = -70;
  Fire(1024);
  // The error is passed over: no Remove entry appears and the error log is still empty at the end.
  Fire(1022);  // nothing selected: 91
  // The canvas is given the decision's number, so the entry reads "Remove 7" and not the name.
  auto age = Add(7, "Age");
  dapp.decisions.setSelected(age);
  Fire(1022);
  EXPECT_EQ(calls.calls,
            (std::vector<std::string>{"LeftClickCommand 1003", "LeftClickCommand 1011", "LineStyle 1150", "Refresh 0",
                                      "Control 1131", "EntitySize 1155", "AddNew 40 -70 1 []", "Remove 7"}));
  EXPECT_EQ(Errors(), "");
}

TEST_F(DispatchTest, RunFromThisControlSetsTheTestOptionsThenRuns) {
  // The three options are visible only in the fields, as their setters do not log. Each ends up
  // opposite to its default.
  Fire(1023);
  EXPECT_FALSE(commands.startFromFirst);
  EXPECT_TRUE(commands.startFromSelected);
  EXPECT_TRUE(commands.stepThrough);
  EXPECT_EQ(calls.calls, std::vector<std::string>{"Run"});
}

TEST_F(DispatchTest, RunAndStopSwitchEachOther) {
  // With a test already running the tool just puts the pair right, Stop enabled and Run disabled.
  commands.running = true;
  Fire(1303);
  EXPECT_TRUE(Tool("mnuProject", 1302).Enabled());
  EXPECT_FALSE(Tool("mnuProject", 1303).Enabled());
  EXPECT_TRUE(calls.calls.empty()) << "no second test";
  EXPECT_TRUE(view->MainWindow().Enabled());

  commands.running = false;
  // An unloaded canvas must be loaded before it is shown, and shown before the test runs, so the
  // order of the three entries matters.
  commands.loaded = false;
  Fire(1303);
  EXPECT_EQ(calls.calls, (std::vector<std::string>{"LoadPlotboard", "Show", "Run"}));
  calls.calls.clear();
  // LoadPlotboard set loaded to true in the step before, so no second loading is expected.
  Fire(1301);  // loaded now: only shown
  EXPECT_EQ(calls.calls, std::vector<std::string>{"Show"});
  calls.calls.clear();
  // running is still false here, since Run and StopWizard do not change it. The two tools switch
  // because of the command itself.
  Fire(1302);
  EXPECT_EQ(calls.calls, std::vector<std::string>{"StopWizard"});
  EXPECT_FALSE(Tool("mnuProject", 1302).Enabled());
  EXPECT_TRUE(Tool("mnuProject", 1303).Enabled());
}

TEST_F(DispatchTest, ProjectAndWizardTools) {
  // Fifteen numbers give fourteen entries, so one of them records nothing. The picture tools get
  // empty names when fired by number, and the last wizard receives the text 0.
  for (int16_t n : {1304, 1305, 1306, 1307, 1308, 1309, 1310, 1320, 1321, 1322, 1323, 1324, 1400, 1401, 1402}) Fire(n);
  EXPECT_EQ(calls.calls,
            (std::vector<std::string>{"AddPicture []", "ViewPicture []", "RemovePicture []", "ExportPicture [] []",
                                      "RenamePicture [] []", "ShowTestModeOptions", "CompileToRVQ", "CompileToPWQ",
                                      "ShowPwqCompile", "ShowFileType", "ShowRVQCompile", "StartActionWizard",
                                      "StartControlWizard", "StartGettingStarted 0"}));
}

}  // namespace
}  // namespace designer::dispatchtest
