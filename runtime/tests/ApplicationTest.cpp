/*
 * Drives an Application through its typed and late-bound calls, with a FakeView in place of the
 * page window, and checks what the caller, the listeners and the user each get to know. The
 * fixture puts its view factory in place before it creates the application, and tests that need a
 * clean start create a further Application, which goes through the same factory. Errors reach the
 * caller through ErrorFrom, listeners through Listener::heard, and the user through the hooks of
 * ErrorDialogs and MessageBoxes. Wizard files are written to a scratch folder by MakeWizard. Event
 * numbers appear both as rvEventID names and as plain bit values, since a registration is a mask
 * of them.
 */
#include <gtest/gtest.h>

#include "automation/Conversions.h"
#include "runtime/Controller.h"
#include "runtime/EventManagerC.h"
#include "runtime/Model.h"
#include "runtime/StartUp.h"
#include "runtime/tests/AppSupport.h"

namespace runvale {
namespace {

using namespace runvale::apptesting;
using automation::Variant;

// Holds one application with a recording view and a listener that is not yet registered. Each test
// chooses the events it wants to hear, so a test that registers nothing hears nothing.
class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The factory keeps the newest FakeView in view, so a test that creates a further Application
    // must not expect view to belong to app any longer.
    Application::SetViewFactory([this](Application&) {
      view = std::make_shared<FakeView>();
      return view;
    });
    app = Application::Create();
    listener = std::make_shared<Listener>();
  }
  // The application goes first, then the factory. The factory captures this fixture, so if it
  // stayed in place the next Application created elsewhere would call into a destroyed object.
  void TearDown() override {
    app.reset();
    Application::SetViewFactory({});
  }
  // The text is passed by reference and comes back with the listeners' reply, so callers need a
  // variable of their own and must set it again when a test depends on its value.
  bool Raise(int32_t event, const std::string& data, std::string& text) { return app->EHRaiseEvent(event, data, text); }
  // Counts entries, one for each registered object, whatever number of events its mask holds. The
  // event manager is gone after AbortWizard, so this may be called only before that.
  size_t Entries() { return app->apartment().EventManager()->Handlers().Count(); }

  // Declared first and therefore destroyed last, so the folder outlives the other members that may
  // still refer to files in it.
  Scratch scratch;
  std::shared_ptr<FakeView> view;
  std::shared_ptr<Application> app;
  std::shared_ptr<Listener> listener;
};

// An empty name is stored as the text <unspecified>, which then stands in the message where a path
// would. The failure is told twice, as an Error event to the listener and as a raised error to the
// caller, but not to the user.
TEST_F(ApplicationTest, AnEmptyRulesFileStartsNothingAndNextPageRefuses) {
  app->RegisterEvent(listener, rvEventID::Error);
  ErrorDialogs dialogs;
  app->setRulesFile("");
  const automation::Error start = ErrorFrom([&] { app->StartWizard(); });
  EXPECT_EQ(start.Number(), 53);
  EXPECT_EQ(start.Description(), "Could not find rules file: \"<unspecified>\"");
  ASSERT_EQ(listener->heard.size(), 1u);
  // 64 is the value of rvEventID::Error, the one event registered here. The error number travels
  // as text in data and the description in text.
  EXPECT_EQ(listener->heard[0].event, 64);
  EXPECT_EQ(listener->heard[0].data, "53");
  EXPECT_EQ(listener->heard[0].text, "Could not find rules file: \"<unspecified>\"");
  EXPECT_EQ(app->RulesFile(), "<unspecified>");
  EXPECT_FALSE(app->Started());
  EXPECT_TRUE(dialogs.shown.empty());

  // The failed start leaves a controller behind, so the call reaches NextPage and is refused there
  // with error 17 instead of failing on a null pointer.
  automation::Error e = ErrorFrom([&] { app->Controller()->NextPage(); });
  EXPECT_EQ(e.Number(), 17);
  EXPECT_EQ(e.Description(), "Can not use Runvale without first running StartWizard() successfully.");
  // A source is a chain joined by bars, with the place of origin first and each procedure that
  // passed the error on added behind it.
  EXPECT_EQ(e.Source(), "Calling Application|Runvale.Controller::NextPage");
  // The refusal goes to the caller, not to the error dialog.
  EXPECT_TRUE(dialogs.shown.empty());
  // A served apartment shows its page window on the first step.
  EXPECT_EQ(std::count(view->calls.begin(), view->calls.end(), "Show"), 1);
}

TEST_F(ApplicationTest, RulesFileLosesOnePairOfQuotes) {
  app->setRulesFile("\"/home/u/My Wizard.rvq\"");
  EXPECT_EQ(app->RulesFile(), "/home/u/My Wizard.rvq");
  // This value ends in .rvq and does not begin with a quote, so the quotes inside it stay. It goes
  // through the late-bound Let and Get, which must treat the name as the typed setter does.
  app->Let("RulesFile", "/home/u/\"q\".rvq");
  EXPECT_EQ(CStr(app->Get("RulesFile")), "/home/u/\"q\".rvq");
}

// A missing file is told to the listeners and raised to the caller, who
// learns of it whether it listens or not.
TEST_F(ApplicationTest, AMissingFileIsReportedAsError53) {
  // The name is inside the scratch folder and nothing writes it, so it cannot exist by chance.
  const std::string missing = scratch / "none.rvq";
  for (const bool listening : {true, false}) {
    SCOPED_TRACE(listening ? "listening" : "not listening");
    auto fresh = Application::Create();
    auto heard = std::make_shared<Listener>();
    if (listening) fresh->RegisterEvent(heard, rvEventID::Error);
    // Installed without a registered dialog being expected: an error dialog would be recorded
    // here, and the check below that the list is empty would fail.
    ErrorDialogs dialogs;
    fresh->setRulesFile(missing);
    const automation::Error e = ErrorFrom([&] { fresh->StartWizard(); });
    EXPECT_EQ(e.Number(), 53);
    EXPECT_EQ(e.Source(), "Runvale.Application::StartWizard");
    EXPECT_EQ(e.Description(), "Could not find rules file: \"" + missing + "\"");
    EXPECT_FALSE(fresh->Started());
    EXPECT_TRUE(dialogs.shown.empty());
    if (listening) {
      ASSERT_EQ(heard->heard.size(), 1u);
      EXPECT_EQ(heard->heard[0].data, "53");
      EXPECT_EQ(heard->heard[0].text, e.Description());
    }
    EXPECT_EQ(ErrorFrom([&] { fresh->Controller()->NextPage(); }).Number(), 17);
  }
}

// Covers the whole way from a compiled file to the decision table: the rules lines after BEGIN
// become decisions, and the view has been given its caption and Init but no Show before the first
// NextPage.
TEST_F(ApplicationTest, AWizardStartsAndReadsItsDecisionTable) {
  const std::string file = scratch / "a.rvq";
  MakeWizard(file, {"Test", "BEGIN", "1,,Colour,,,,LIST,^Red,^Blue", "2,,Count,,,,NUMBOX,$N,^3-9", ""});
  app->setRulesFile(file);
  app->StartWizard();
  ASSERT_TRUE(app->Started());
  EXPECT_EQ(app->Controller()->BeginLine(), 2);
  EXPECT_EQ(app->Model()->Decisions()->Count(), 2);
  // The decision is named Colour and is found as colour, so the lookup ignores case. Its data
  // starts as the first list entry, ^Red, without the caret.
  EXPECT_EQ(CStr(app->Model()->Decisions()->Item(Variant("colour"))->Data()), "Red");
  EXPECT_EQ(view->calls, (std::vector<std::string>{"SetCaption Test wizard", "Init"}));
  EXPECT_EQ(view->statuses.front(), "Setting up help file...");
  EXPECT_TRUE(app->Controller()->NextPage());
}

TEST_F(ApplicationTest, BeginIsFoundByItsFirstFiveLettersInAnyCase) {
  const struct {
    std::vector<std::string> rules;
    int32_t beginLine;
  } cases[] = {
      {{"begin", "1,,A,,,,CHECK", ""}, 1},
      {{"Title", "\"Begin\"", "1,,A,,,,CHECK", ""}, 2},
      {{"x", "y", "BEGINNING of the table", "1,,A,,,,CHECK", ""}, 3},
  };
  for (const auto& c : cases) {
    auto fresh = Application::Create();
    const std::string file = scratch / "begin.rvq";
    // The passes share one path, so the wizard of the previous pass is removed before the next is
    // saved there.
    std::filesystem::remove(file);
    MakeWizard(file, c.rules);
    // A marker that was not found would make the file count as an empty rules file, which shows a
    // message box. The empty list rules that out.
    MessageBoxes boxes;
    fresh->setRulesFile(file);
    fresh->StartWizard();
    ASSERT_TRUE(fresh->Started()) << c.rules[0];
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(fresh->Controller()->BeginLine(), c.beginLine);
    EXPECT_EQ(fresh->Model()->Decisions()->Count(), 1);
  }
}

// The file has a good BEGIN line and a decision, so the zeros come from test mode and not from the
// file. The mode has to be set before StartWizard, which still reports a successful start.
TEST_F(ApplicationTest, TestModeReadsNoDecisionTable) {
  const std::string file = scratch / "a.rvq";
  MakeWizard(file, {"BEGIN", "1,,Colour,,,,LIST,^Red"});
  app->setTestMode(true);
  app->setRulesFile(file);
  app->StartWizard();
  EXPECT_TRUE(app->Started());
  EXPECT_EQ(app->Model()->Decisions()->Count(), 0);
  EXPECT_EQ(app->Controller()->BeginLine(), 0);
}

// Follows one error through all its receivers when the user answers Abort (3): the caller gets the
// number and source chain, the dialog shows the same chain as a stack, and the listener hears of
// the error and then of the end of the wizard.
TEST_F(ApplicationTest, ABadFileGoesToTheErrorDialog) {
  const std::string file = scratch / "plain.rvq";
  WriteBytes(file, "not a compound file");
  ErrorDialogs dialogs(3);
  MessageBoxes boxes;
  app->RegisterEvent(listener, rvEventID::Error | rvEventID::Abort);
  app->setRulesFile(file);
  const automation::Error e = ErrorFrom([&] { app->StartWizard(); });
  EXPECT_EQ(e.Number(), Controller::kNotRunvaleFile);
  EXPECT_EQ(e.Source(), "Runvale|Runvale.Controller::Init|Runvale.Application::StartWizard");
  EXPECT_EQ(e.Description(), "Not a Runvale File.");
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].title, "Error DT1");
  EXPECT_EQ(dialogs.shown[0].description, "Not a Runvale File.");
  // The stack list is the source split at its bars, so the three names of the chain become three
  // rows in the same order, origin first.
  EXPECT_EQ(dialogs.shown[0].stack,
            (std::vector<std::string>{"Runvale", "Runvale.Controller::Init", "Runvale.Application::StartWizard"}));
  // 64 is Error and 4 is Abort. The order matters to a caller, which learns the reason before it
  // is told that the wizard has ended.
  EXPECT_EQ(listener->Events(), (std::vector<int32_t>{64, 4}));
  EXPECT_EQ(listener->heard[1].data, "Abort");
  EXPECT_FALSE(app->Started());
  // Abort lets go of the controller, unlike the missing file case, where it stays and refuses
  // NextPage.
  EXPECT_EQ(app->Controller(), nullptr);
  EXPECT_TRUE(boxes.shown.empty()) << "the dialog is the one message";
}

// Runs six starts, two files with three answers each. The plain file holds readable rules lines
// but is not a compiled wizard, so its content must not save it.
TEST_F(ApplicationTest, AFileThatIsNoWizardGivesOneMessageWhateverTheAnswer) {
  const std::string empty = scratch / "empty.rvq";
  const std::string plain = scratch / "plain.rvq";
  WriteBytes(empty, "");
  WriteBytes(plain, "BEGIN\r\n1,,A,,,,CHECK\r\n");
  for (const std::string& file : {empty, plain})
    for (const int32_t answer : {3, 5, 0}) {
      auto fresh = Application::Create();
      // Each pass installs its own hooks and their destructors clear them at the end of the pass,
      // so two of these objects must not overlap: the later one replaces the hook of the earlier
      // and clears it for both.
      ErrorDialogs dialogs(answer);
      MessageBoxes boxes;
      fresh->setRulesFile(file);
      const automation::Error e = ErrorFrom([&] { fresh->StartWizard(); });
      EXPECT_EQ(e.Number(), Controller::kNotRunvaleFile) << file << " answered " << answer;
      EXPECT_EQ(e.Description(), "Not a Runvale File.");
      ASSERT_EQ(dialogs.shown.size(), 1u) << file << " answered " << answer;
      EXPECT_EQ(dialogs.shown[0].description, "Not a Runvale File.");
      EXPECT_TRUE(boxes.shown.empty()) << file;
      EXPECT_FALSE(fresh->Started());
      // Ignore (5) and closing without a choice (0) leave the controller in place; Abort (3)
      // removes it.
      EXPECT_EQ(fresh->Controller() != nullptr, answer != 3) << "only Abort ends the object's wizard";
    }
}

// One file has the marker with nothing after it and the other has no marker, and both end alike.
// This failure shares its number with a file that is no wizard, but it shows a critical message
// box instead of the error dialog and lets go of the controller without asking.
TEST_F(ApplicationTest, ARulesStreamWithoutDecisionsEndsTheWizard) {
  for (const auto& rules : {std::vector<std::string>{"BEGIN"}, std::vector<std::string>{"a", "b"}}) {
    auto fresh = Application::Create();
    const std::string file = scratch / "empty.rvq";
    std::filesystem::remove(file);
    MakeWizard(file, rules);
    MessageBoxes boxes;
    fresh->setRulesFile(file);
    const automation::Error e = ErrorFrom([&] { fresh->StartWizard(); });
    EXPECT_EQ(e.Number(), Controller::kNotRunvaleFile);
    // The chain has one name because the error starts in StartWizard itself, after the file has
    // been opened as a valid wizard.
    EXPECT_EQ(e.Source(), "Runvale.Application::StartWizard");
    EXPECT_EQ(e.Description(), "The file " + file + " is an empty Rules File.");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].prompt, "The file " + file + " is an empty Rules File.");
    EXPECT_EQ(boxes.shown[0].title, "Runvale Error");
    EXPECT_EQ(boxes.shown[0].buttons, forms::vbCritical);
    EXPECT_EQ(fresh->Controller(), nullptr);
    EXPECT_FALSE(fresh->Started());
  }
}

TEST_F(ApplicationTest, RegisteringMergesAndUnregisteringRemoves) {
  // 3 is ButtonNext (1) and NewPage (2) together.
  app->RegisterEvent(listener, 3);
  std::string text;
  Raise(rvEventID::ButtonNext, "", text);
  Raise(rvEventID::NewPage, "Next", text);
  EXPECT_EQ(listener->Events(), (std::vector<int32_t>{1, 2}));
  // Taking bit 1 out of mask 3 leaves 2, so the entry stays and still hears NewPage. Taking out 2
  // as well leaves 0, and the entry is dropped.
  app->UnRegisterEvent(listener, 1);
  Raise(rvEventID::ButtonNext, "", text);
  Raise(rvEventID::NewPage, "Back", text);
  EXPECT_EQ(listener->Events(), (std::vector<int32_t>{1, 2, 2}));
  EXPECT_EQ(Entries(), 1u);
  app->UnRegisterEvent(listener, 2);
  EXPECT_EQ(Entries(), 0u);
  Raise(rvEventID::NewPage, "Next", text);
  EXPECT_EQ(listener->heard.size(), 3u);

  // The same object twice is one entry; an unknown one is ignored.
  app->RegisterEvent(listener, rvEventID::Error);
  // The second mask is added to the first, giving 64 + 4 = 68 in the one entry.
  app->RegisterEvent(listener, rvEventID::Abort);
  EXPECT_EQ(Entries(), 1u);
  // The mask -1 has all bits set, so this would clear any entry it matched. It matches by object,
  // and this object was not registered.
  app->UnRegisterEvent(std::make_shared<Listener>(), -1);
  EXPECT_EQ(Entries(), 1u);
  // An event of two bits reaches only a listener that has both.
  Raise(rvEventID::Error | rvEventID::Help, "", text);
  // The entry's mask 68 has Error but not Help, so the combined event passes it by and the count
  // stays at 3.
  EXPECT_EQ(listener->heard.size(), 3u);
}

// Listeners are called in the order they registered, and each receives the text as the one before
// left it. The first answers true and the second false, and the raise returns false.
TEST_F(ApplicationTest, TheLastAnswerCountsAndTheReplyPassesOn) {
  auto second = std::make_shared<Listener>();
  listener->answer = [](const Heard&, std::string& reply) {
    reply += "+first";
    return true;
  };
  second->answer = [](const Heard&, std::string& reply) {
    reply += "+second";
    return false;
  };
  app->RegisterEvent(listener, rvEventID::ButtonNext);
  app->RegisterEvent(second, rvEventID::ButtonNext);
  std::string text = "a|b";
  EXPECT_FALSE(Raise(rvEventID::ButtonNext, "", text));
  // The listener records its text before it runs its answer, so this is what it was handed, with
  // the first reply already in it.
  EXPECT_EQ(second->heard[0].text, "a|b+first");
  EXPECT_EQ(text, "a|b+first+second");

  // No listener of the event: false and the text as it was.
  text = "kept";
  EXPECT_FALSE(Raise(rvEventID::FillList, "L1", text));
  EXPECT_EQ(text, "kept");
}

TEST_F(ApplicationTest, ListenersSeeThePagesTags) {
  app->RegisterEvent(listener, rvEventID::NewPage);
  std::string text;
  Raise(rvEventID::NewPage, "Next", text);
  view->visible = {std::make_shared<FakeControl>("I1"), std::make_shared<FakeControl>("Colour")};
  view->commands = {std::make_shared<FakeControl>("G7")};
  Raise(rvEventID::NewPage, "Next", text);
  ASSERT_EQ(listener->heard.size(), 2u);
  // With no controls on the page the tags still arrive as an array of one empty string, so a
  // listener can read the first element without checking the size.
  EXPECT_EQ(listener->heard[0].tags, (std::vector<std::string>{""}));
  // The visible controls come first and the command controls follow, each group in its own order.
  EXPECT_EQ(listener->heard[1].tags, (std::vector<std::string>{"I1", "Colour", "G7"}));
}

// The first listener adds an entry and ends the wizard from inside the raise, so the handler list
// changes and the application lets go of its event manager while the loop is still running. The
// second listener must be reached all the same.
TEST_F(ApplicationTest, AListenerMayCallBackAndEndTheWizardWhileItAnswers) {
  auto second = std::make_shared<Listener>();
  listener->answer = [&](const Heard&, std::string&) {
    app->RegisterEvent(std::make_shared<Listener>(), rvEventID::NewPage);
    app->AbortWizard();
    return true;
  };
  app->RegisterEvent(listener, rvEventID::NewPage);
  app->RegisterEvent(second, rvEventID::NewPage);
  std::string text;
  // The false comes from the second listener, which has no answer set. The first one returned
  // true.
  EXPECT_FALSE(Raise(rvEventID::NewPage, "Next", text));
  EXPECT_EQ(second->heard.size(), 1u);
  EXPECT_EQ(app->apartment().EventManager(), nullptr);
  EXPECT_EQ(ErrorFrom([&] { app->RegisterEvent(listener, 1); }).Number(), automation::errObjectNotSet);
}

TEST_F(ApplicationTest, AFailingListenerPassesItsErrorOn) {
  // The lambda only throws, so its return type must be written out; it would otherwise be deduced
  // as void and not fit Answer.
  listener->answer = [](const Heard&, std::string&) -> bool { throw automation::Error(1001, "Caller", "refused"); };
  app->RegisterEvent(listener, rvEventID::CallApp);
  std::string text;
  automation::Error e = ErrorFrom([&] { Raise(rvEventID::CallApp, "X", text); });
  EXPECT_EQ(e.Number(), 1001);
  // The listener's own source stays in front and the event manager adds its name behind it.
  EXPECT_EQ(e.Source(), "Caller|Runvale.EventManager::EHRaiseEvent");
}

// Builds the apartment and its event manager by hand, without an Application, with a plain form
// loaded into it. The listener is registered for all events, so the silence is not due to its
// mask.
TEST_F(ApplicationTest, TheFirstApartmentOfAStandAloneStartCallsNoListener) {
  auto first = Apartment::NewLaunch();
  auto dummy = std::make_shared<forms::Form>();
  first->LoadForm(dummy);
  auto manager = std::make_shared<EventManagerC>(first);
  manager->RegisterEvent(listener, -1);
  std::string text;
  // Starts as true so that false afterwards shows that the call wrote the result.
  bool result = true;
  manager->EHRaiseEvent(rvEventID::NewPage, "Next", text, result);
  EXPECT_FALSE(result);
  EXPECT_TRUE(listener->heard.empty());
  UnloadProcessMarker(*first);
  dummy->Unload();
}

// Copy notes the pair and starts the timer; the work is done when the timer fires. A second Copy
// before that replaces the pair, so a is not written and b is. The test fires the timer by hand
// and need not wait.
TEST_F(ApplicationTest, FileCopyCopiesTheLastPairOnceAfterItsInterval) {
  app->RegisterEvent(listener, rvEventID::FileCopyDone | rvEventID::Error);
  WriteBytes(scratch / "one", "first");
  WriteBytes(scratch / "two", "second");
  CFileCopy& copier = *app->FileCopy();
  EXPECT_FALSE(copier.IsRunning());
  EXPECT_FALSE(copier.Timer().Running());
  copier.Copy(scratch / "one", scratch / "a");
  copier.Copy(scratch / "two", scratch / "b");
  EXPECT_TRUE(copier.IsRunning());
  EXPECT_TRUE(copier.Timer().Running());
  EXPECT_EQ(copier.Timer().Interval(), 100);
  // Nothing is copied yet, although both calls have returned.
  EXPECT_FALSE(std::filesystem::exists(scratch / "b"));

  copier.Timer().Fire();
  EXPECT_FALSE(copier.IsRunning());
  EXPECT_FALSE(copier.Timer().Running());
  EXPECT_FALSE(std::filesystem::exists(scratch / "a"));
  EXPECT_EQ(ReadBytes(scratch / "b"), "second");
  // 1024 is FileCopyDone. It is the one event heard, so two requests give one report.
  ASSERT_EQ(listener->Events(), (std::vector<int32_t>{1024}));
  EXPECT_EQ(listener->heard[0].data, "");
  EXPECT_EQ(listener->heard[0].text, "");
  // The timer fires again with no pair pending, and this must neither copy nor report a second
  // time.
  copier.Timer().Fire();
  EXPECT_EQ(listener->heard.size(), 1u);
}

TEST_F(ApplicationTest, AFailedCopyIsReportedAndEnds) {
  app->RegisterEvent(listener, rvEventID::FileCopyDone | rvEventID::Error);
  WriteBytes(scratch / "one", "first");
  app->FileCopy()->Copy(scratch / "one", scratch / "missing/folder/a");
  app->FileCopy()->Timer().Fire();
  EXPECT_FALSE(app->FileCopy()->IsRunning());
  // The error comes first and the done event still follows, so a caller that waits for 1024 does
  // not wait forever after a failure.
  ASSERT_EQ(listener->Events(), (std::vector<int32_t>{64, 1024}));
  EXPECT_EQ(listener->heard[0].data, "76");
  // Error 76 names the folder that is missing, not the target file in it.
  EXPECT_EQ(listener->heard[0].text, "Path not found: " + (scratch / "missing/folder"));

  // A missing source is error 53.
  app->FileCopy()->Copy(scratch / "gone", scratch / "b");
  app->FileCopy()->Timer().Fire();
  // The first copy left entries 0 and 1, so the error and done events of this one are entries 2
  // and 3.
  EXPECT_EQ(listener->heard[2].data, "53");
  EXPECT_EQ(listener->heard[3].event, 1024);
}

// After AbortWizard the application object itself lives on, and the report names what it still
// holds. The fixture keeps its own pointer to the view, so the recorded calls can be read after
// the application has let go of it.
TEST_F(ApplicationTest, AbortWizardLetsGoOfEverythingButTheCopier) {
  app->RegisterEvent(listener, -1);
  app->AbortWizard();
  EXPECT_EQ(app->ReferencesText(),
            std::to_string(app->ThreadID()) +
                "\tStandAlone\r\nforms.count=0\r\ncontroller is nothing\r\nfilecopy still exists\r\nmodel is "
                "nothing\r\nview is nothing\r\ndebugobj is nothing\r\neventmanager is nothing\r\nrulesfile is "
                "nothing\r\n");
  EXPECT_EQ(std::count(view->calls.begin(), view->calls.end(), "NewCanvas"), 1);
  // The lambdas have different types, so they are wrapped in std::function to share one list.
  // Every one of these calls must give the same number and text, StartWizard included: an aborted
  // application cannot be started again.
  for (auto call : std::vector<std::function<void()>>{
           [&] { app->RegisterEvent(listener, 1); }, [&] { app->UnRegisterEvent(listener, 1); },
           [&] { app->HelpFile(); }, [&] { app->BeginLine(); }, [&] { app->StartWizard(); }}) {
    automation::Error e = ErrorFrom(call);
    EXPECT_EQ(e.Number(), automation::errObjectNotSet);
    EXPECT_EQ(e.Description(), Application::kAbortedText);
  }
}

// Members found by name must act on the same objects as the typed calls: the registration made
// through Call is heard by a raise, and Model returns the identical object.
TEST_F(ApplicationTest, LateBoundMembersReachTheTypedOnes) {
  EXPECT_EQ(CStr(app->Get("Version")), "0.4");
  EXPECT_EQ(automation::ObjectAs<Application>(app->Get("Application")), app);
  app->Let("TestMode", true);
  EXPECT_TRUE(app->TestMode());
  app->Call("RegisterEvent", automation::ObjectPtr(listener), 2);
  std::string text;
  Raise(rvEventID::NewPage, "Next", text);
  EXPECT_EQ(listener->heard.size(), 1u);
  EXPECT_TRUE(app->Get("Model").Object() == app->Model());
  EXPECT_FALSE(automation::CBool(app->Get("FileCopy").Object()->Get("IsRunning")));
  // 5 is a number where an object is needed, so the call is refused before anything is registered.
  EXPECT_EQ(ErrorFrom([&] { app->Call("RegisterEvent", 5, 2); }).Number(), automation::errObjectRequired);
}

}  // namespace
}  // namespace runvale
