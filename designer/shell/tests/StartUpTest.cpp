// Start-up and shut-down of the assembled designer on the forms model: the
// second instance, the command line, the tutorial, the close question's
// Cancel, the log file and a failing step.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "automation/Error.h"
#include "forms/App.h"
#include "forms/Form.h"
#include "forms/Forms.h"
#include "model/ErrorReporter.h"
#include "model/Services.h"
#include "resources/StringTable.h"
#include "shell/CApplication.h"
#include "shell/CView.h"
#include "shell/DesignerWiring.h"
#include "shell/InstanceLock.h"
#include "shell/Shell.h"
#include "shell/MStartUp.h"
#include "shell/ViewRoot.h"
#include "shell/frmQTD.h"
#include "shell/frmSplash.h"

namespace designer {
namespace {

namespace fs = std::filesystem;

// The File commands' New as the start-up runs it: silent or with its dialog,
// and whether the main window was shown by then.
class RecordingFile : public IControllerFile {
 public:
  // The list is held by reference and belongs to the fixture, so the New calls land in the same
  // sequence as the opens and tutorials recorded there.
  explicit RecordingFile(std::vector<std::string>& calls) : calls_(calls) {}
  bool Silent() const override { return silent_; }
  void setSilent(bool value) override { silent_ = value; }
  void FileNew() override {
    // The null checks let New run before the application object or its main window exists; such a
    // call is recorded without the suffix.
    const bool shown = gApp && gApp->MainWindow() && gApp->MainWindow()->Window().Visible();
    calls_.push_back(std::string(silent_ ? "silent New" : "New with its dialog") + (shown ? " over the window" : ""));
  }
  bool Compiling() const override { return false; }

 private:
  std::vector<std::string>& calls_;
  bool silent_ = false;
};

// Each test adjusts `services`, passes it to Main and reads back what the replaced functions
// recorded in `calls`, `exits` and `messages`. Settings, state and the instance lock are pointed
// into a temporary folder named after the process id, so a designer running on the same machine
// does not take part.
class StartUpTest : public ::testing::Test {
 protected:
  StartUpTest() {
    // Short: a socket's path has at most 107 bytes.
    dir = fs::temp_directory_path() / ("pw_su_" + std::to_string(::getpid()));
    // A folder left by an earlier process with the same id could bring its socket or files into
    // this test.
    fs::remove_all(dir);
    fs::create_directories(dir / "run");
    ::chmod((dir / "run").c_str(), 0700);
    for (const auto& [name, sub] : {std::pair{"XDG_CONFIG_HOME", "config"}, std::pair{"XDG_STATE_HOME", "state"}}) {
      // getenv returns null for an unset variable, and a std::string must not be built from null.
      saved.emplace_back(name, std::getenv(name) ? std::getenv(name) : "");
      ::setenv(name, (dir / sub).c_str(), 1);
    }
    // Answers each message box at once with `answer` and keeps the request, so no dialog waits for
    // a user.
    forms::SetMessageBoxHook([this](const forms::MessageBoxRequest& r) {
      messages.push_back(r);
      return int16_t(answer);
    });
    // Starts from the designer's real services; the assignments below then replace the parts a
    // test observes, so they have to come after this line.
    services = wiring.Services();
    // Captured by value below, because the lock is made when Main runs, long after this local is
    // gone.
    const std::string folder = (dir / "run").string();
    services.instanceLock = [folder] { return std::make_unique<shell::InstanceLock>(folder, "pwqdesigner"); };
    services.makers.Controller.File = [this] { return std::make_shared<RecordingFile>(calls); };
    services.runGettingStarted = [] { return false; };
    services.fileOpen = [this](const std::string& path) { calls.push_back("open [" + path + "]"); };
    services.stopRunning = [this] { exits.push_back("stop"); };
    // False stands for Cancel: ExitProgram then gives up before it saves the settings.
    services.fileClose = [this] {
      exits.push_back("close");
      return !cancel;
    };
    services.saveSettings = [this] { exits.push_back("settings"); };
  }
  ~StartUpTest() override {
    // A test that ended with `cancel` set would otherwise make the ExitProgram below return false
    // and leave the designer alive.
    cancel = false;
    // Has to run while the fixture's members and folder still exist: the shut-down calls the
    // functions above, which capture `this`.
    if (gApp) ExitProgram();
    forms::SetMessageBoxHook({});
    for (const auto& [name, value] : saved) ::setenv(name.c_str(), value.c_str(), 1);
    fs::remove_all(dir);
  }
  // Has to match the path InstanceLock forms from this folder and the name "pwqdesigner", since a
  // test plants a dead socket there.
  std::string SocketPath() const { return (dir / "run" / "pathwise-pwqdesigner").string(); }
  // Needs a successful Main first, as it dereferences gApp. A view root of another type makes the
  // cast throw.
  CView& View() { return dynamic_cast<ViewRoot&>(*gApp->ViewRoot()).View(); }
  // Binary mode keeps "\r\n" as written, which the log test compares. A missing file reads as an
  // empty string.
  std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path dir;
  std::vector<std::pair<std::string, std::string>> saved;
  std::vector<forms::MessageBoxRequest> messages;
  int answer = forms::vbOK;
  std::vector<std::string> calls;
  // What the shut-down ran; with cancel the close question is cancelled.
  std::vector<std::string> exits;
  bool cancel = false;
  // Declared before `services`, so it is destroyed after the functions that were taken from it.
  DesignerWiring wiring;
  StartUpServices services;
};

TEST_F(StartUpTest, ASecondStartAsksTheFirstToComeForwardAndEndsWithoutAnApplicationObject) {
  // The test itself holds the lock as the first instance, so the lock that Main makes for the same
  // folder and name comes second.
  shell::InstanceLock first((dir / "run").string(), "pwqdesigner");
  int raised = 0;
  first.RaiseRequested.connect([&] { ++raised; });
  EXPECT_FALSE(Main(services, "tree.pwv"));
  EXPECT_EQ(gApp, nullptr);
  // Not even the silent New ran, so the second start ended before it touched a document.
  EXPECT_TRUE(calls.empty());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].prompt,
            "You can only have one instance of Pathwise Designer running at a time! The second instance will be "
            "closed.");
  EXPECT_EQ(messages[0].title, "Second Instance of Pathwise Designer");
  EXPECT_EQ(messages[0].buttons, forms::vbCritical | forms::vbOKOnly);
  // The second start has left its request with the first lock; it is handled here, counted once,
  // and raises the signal checked next.
  EXPECT_EQ(first.ProcessRequests(), 1);
  EXPECT_EQ(raised, 1);
}

TEST_F(StartUpTest, WithTheFirstUnreachableTheDesignerStartsFully) {
  // A socket that an instance left behind when it ended without cleaning up.
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  // Zeroed, and the copy below stops one byte short, so the path stays null-terminated whatever
  // its length.
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, SocketPath().c_str(), sizeof addr.sun_path - 1);
  // Binding creates the socket's file and closing does not remove it. Nothing listens behind it,
  // so a connection attempt fails although the path exists.
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ::close(fd);
  ASSERT_TRUE(fs::exists(SocketPath()));

  EXPECT_TRUE(Main(services, "tree.pwv"));
  ASSERT_NE(gApp, nullptr);
  EXPECT_TRUE(View().MainWindow().Visible());
  EXPECT_EQ(calls, (std::vector<std::string>{"silent New", "open [tree.pwv]"}));
  ASSERT_NE(DesignerInstance(), nullptr);
  EXPECT_TRUE(DesignerInstance()->IsFirst());
  // It is the one a later start finds.
  EXPECT_FALSE(shell::InstanceLock((dir / "run").string(), "pwqdesigner").IsFirst());
}

TEST_F(StartUpTest, TheCommandLineIsOnePathWithOnePairOfQuotesRemoved) {
  EXPECT_EQ(CommandLine({"My", "Designs/a", "b.pwv"}), "My Designs/a b.pwv");
  EXPECT_EQ(CommandLine({}), "");
  // The second row has spaces but no quotes and still counts as one path; the third loses just its
  // outer pair.
  const std::vector<std::pair<std::string, std::string>> table = {
      {"\"/home/ann/tree.pwv\"", "/home/ann/tree.pwv"},
      {"My Designs/a b.pwv", "My Designs/a b.pwv"},
      {"\"My Designs/a b.pwv\"", "My Designs/a b.pwv"},
  };
  for (const auto& [line, path] : table) {
    calls.clear();
    ASSERT_TRUE(Main(services, line)) << line;
    EXPECT_EQ(calls, (std::vector<std::string>{"silent New", "open [" + path + "]"})) << line;
    // Ends this round's designer, so that the next Main starts without an application object.
    ASSERT_TRUE(ExitProgram());
  }
}

TEST_F(StartUpTest, AnEmptyCommandLineShowsTheNewDialogAfterTheMainWindow) {
  ASSERT_TRUE(Main(services, ""));
  // The silent New has no suffix because it ran before the main window was shown; the one with the
  // dialog ran after.
  EXPECT_EQ(calls, (std::vector<std::string>{"silent New", "New with its dialog over the window"}));
  EXPECT_TRUE(messages.empty());
}

TEST_F(StartUpTest, WhileTheTutorialIsToRunItIsHandedThePathInstead) {
  services.runGettingStarted = [] { return true; };
  services.startTutorial = [this](const std::string& file) {
    calls.push_back("tutorial [" + file + "]");
    return true;
  };
  ASSERT_TRUE(Main(services, "\"My Designs/a b.pwv\""));
  // The path arrives with its quotes already removed, and no open call follows, so the tutorial
  // replaces the normal opening of the file.
  EXPECT_EQ(calls, (std::vector<std::string>{"silent New", "tutorial [My Designs/a b.pwv]"}));
  ExitProgram();

  // A tutorial that cannot start leaves the command line to start-up.
  calls.clear();
  services.startTutorial = [](const std::string&) { return false; };
  ASSERT_TRUE(Main(services, "tree.pwv"));
  EXPECT_EQ(calls, (std::vector<std::string>{"silent New", "open [tree.pwv]"}));
}

TEST_F(StartUpTest, CancellingTheCloseQuestionKeepsEverything) {
  ASSERT_TRUE(Main(services, "tree.pwv"));
  // The addresses, the window count and the status text are taken before the shut-down. Comparing
  // them later shows that the same objects survived, not that new ones were built.
  CApplication* app = gApp.get();
  frmQTD& main = View().MainWindow();
  View().SetStatus("Working");
  const size_t windows = forms::Form::LoadedForms().size();

  cancel = true;
  EXPECT_FALSE(ExitProgram());
  // The test run is stopped before the question is asked; "settings" is missing because Cancel
  // ends the shut-down there.
  EXPECT_EQ(exits, (std::vector<std::string>{"stop", "close"}));
  EXPECT_EQ(gApp.get(), app);
  EXPECT_TRUE(main.Loaded());
  EXPECT_TRUE(main.Visible());
  EXPECT_EQ(forms::Form::LoadedForms().size(), windows);
  EXPECT_EQ(View().ActiveBar().Bands("sb").Tools().Item("miStatus").Caption(), "Working");

  // The close box asks the same and the window stays.
  main.UserClose();
  EXPECT_TRUE(main.Loaded());
  EXPECT_EQ(gApp.get(), app);
  // The close box went through both steps once more and was cancelled again.
  EXPECT_EQ(exits, (std::vector<std::string>{"stop", "close", "stop", "close"}));
}

TEST_F(StartUpTest, AFailedCloseKeepsTheDesignerRunningOnlyWhileTheDesignHoldsChanges) {
  // Captured by reference below, so the test can flip it after Main has taken the services.
  bool changed = true;
  // The return type has to be spelled out: the body has no return statement, so the lambda would
  // otherwise return void and not fit fileClose.
  services.fileClose = [this]() -> bool {
    exits.push_back("close");
    automation::Raise(automation::errTypeMismatch);
  };
  services.documentChanged = [&] { return changed; };
  ASSERT_TRUE(Main(services, "tree.pwv"));
  CApplication* app = gApp.get();

  EXPECT_FALSE(ExitProgram()) << "the changes would be lost";
  EXPECT_EQ(exits, (std::vector<std::string>{"stop", "close"})) << "no settings saved, nothing released";
  EXPECT_EQ(gApp.get(), app);
  EXPECT_TRUE(View().MainWindow().Loaded());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].prompt, resources::LoadResString(12544));
  EXPECT_NE(gApp->Log().Value().find("Error:13\tSource:MStartUp.ExitProgram"), std::string::npos);

  // With nothing left to lose, the shut-down goes on.
  changed = false;
  exits.clear();
  EXPECT_TRUE(ExitProgram());
  // The close fails a second time, but with no changes left the settings are saved as well.
  EXPECT_EQ(exits, (std::vector<std::string>{"stop", "close", "settings"}));
  EXPECT_EQ(gApp, nullptr);
  // Still the one message from the first attempt: the second failure shows none.
  EXPECT_EQ(messages.size(), 1u);
}

TEST_F(StartUpTest, ShutDownSavesTheSettingsReleasesTheApplicationAndUnloadsEveryWindow) {
  ASSERT_TRUE(Main(services, "tree.pwv"));
  std::vector<std::string> unloads;
  // A window the designer does not know of; the shared pointer keeps it alive so that its state
  // can be read after the shut-down.
  auto other = std::make_shared<forms::Form>();
  other->Load();
  other->UnloadEvent.connect([&](int16_t&) { unloads.push_back("other"); });
  View().MainWindow().UnloadEvent.connect([&](int16_t&) { unloads.push_back("frmQTD"); });
  EXPECT_TRUE(ExitProgram());
  EXPECT_EQ(exits, (std::vector<std::string>{"stop", "close", "settings"}));
  EXPECT_EQ(gApp, nullptr);
  EXPECT_EQ(Application(), nullptr);
  // The main window was loaded first, by Main, yet goes last, so this is not the order of loading.
  EXPECT_EQ(unloads, (std::vector<std::string>{"other", "frmQTD"})) << "the main window last";
  EXPECT_FALSE(other->Loaded());
  // Without an application object it only unloads again.
  exits.clear();
  EXPECT_TRUE(ExitProgram());
  EXPECT_TRUE(exits.empty());
}

TEST_F(StartUpTest, AnEmptyLogLeavesTheLogFileAndAFullOneReplacesIt) {
  ASSERT_TRUE(Main(services, "tree.pwv"));
  // Opening an ofstream creates the file but not its folders.
  fs::create_directories(fs::path(ErrorLogPath()).parent_path());
  { std::ofstream(ErrorLogPath(), std::ios::binary) << "from before\r\n"; }
  // Drops whatever start-up may have logged, so that the shut-down meets an empty log.
  gApp->Log().setValue("");
  ExitProgram();
  EXPECT_EQ(Read(ErrorLogPath()), "from before\r\n");

  ASSERT_TRUE(Main(services, "tree.pwv"));
  gApp->Log().setValue("Error:5\tSource:X");
  ExitProgram();
  // The earlier text is gone, so the file is overwritten and not appended to, and the last line
  // gets its "\r\n".
  EXPECT_EQ(Read(ErrorLogPath()), "Error:5\tSource:X\r\n");
}

TEST_F(StartUpTest, AFailingStepIsReportedAndStartUpGoesOn) {
  services.showSplash = [] { automation::Raise(automation::errTypeMismatch); };
  ASSERT_TRUE(Main(services, "tree.pwv"));
  // The type mismatch raised by the splash appears as number 13, with Main as its source.
  EXPECT_NE(gApp->Log().Value().find("Error:13\tSource:MStartUp.Main"), std::string::npos) << gApp->Log().Value();
  EXPECT_TRUE(View().MainWindow().Visible());
  EXPECT_EQ(calls.back(), "open [tree.pwv]");
  EXPECT_TRUE(messages.empty()) << "only the second-instance message is shown";
}

TEST_F(StartUpTest, TheSplashShowsTheMakerCopyrightAndVersionUntilInitialisationEnds) {
  forms::App& app = forms::TheApp();
  // The application object is shared by the whole process, so its version is kept here and put
  // back for later tests.
  const int16_t major = app.Major(), minor = app.Minor(), revision = app.Revision();
  app.setVersion(2, 0, 15);
  {
    frmSplash splash;
    splash.Load();
    for (int16_t i = 0; i < 2; ++i) {
      EXPECT_EQ(splash.lblCompany(i).Caption(), "Velmora Corporation");
      EXPECT_EQ(splash.lblCopyright(i).Caption(), "Copyright (C) Velmora Corporation. All rights reserved.");
      EXPECT_EQ(splash.lblVersion(i).Caption(), "Version 2.0.15");
    }
    // Any of two ways closes the splash: a key press here, and a click on its frame after it is
    // loaded again.
    splash.UserKeyPress('a');
    EXPECT_FALSE(splash.Loaded());
    splash.Load();
    splash.Frame1->UserClick();
    EXPECT_FALSE(splash.Loaded());
  }
  app.setVersion(major, minor, revision);

  // Shown before the object graph initialises, gone once it has.
  bool shownBeforeInit = false;
  // The init capture copies the old function before the assignment replaces it, so `show()` runs
  // the real splash and does not call itself.
  services.showSplash = [&, show = services.showSplash] {
    show();
    for (forms::Form* f : forms::Form::LoadedForms()) shownBeforeInit |= dynamic_cast<frmSplash*>(f) != nullptr;
  };
  ASSERT_TRUE(Main(services, "tree.pwv"));
  EXPECT_TRUE(shownBeforeInit);
  for (forms::Form* f : forms::Form::LoadedForms()) EXPECT_EQ(dynamic_cast<frmSplash*>(f), nullptr);
}

TEST_F(StartUpTest, HelpContentsLooksForItsPageInTheProgramFolderWhateverTheCurrentFolder) {
  ASSERT_TRUE(Main(services, "tree.pwv"));
  // The path, the launcher and the current folder are process-wide, so each is put back at the
  // end.
  const std::string folder = forms::TheApp().Path();
  const fs::path program = dir / "program";
  fs::create_directories(program / "help");
  forms::TheApp().setPath(program.string());
  std::vector<std::vector<std::string>> launched;
  shell::SetLauncher([&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  });
  const fs::path before = fs::current_path();
  // The current folder is now the parent of the program folder, so a page looked up relative to it
  // would not be found.
  fs::current_path(dir);
  // Without the pages: a message in words, no path.
  View().CallToolID(701);
  View().CallToolID(702);
  { std::ofstream(program / "help" / "p3.htm") << "<html></html>"; }
  View().CallToolID(701);
  // Everything is restored before the assertions below, because a failing ASSERT leaves the test
  // at once. It also moves out of `dir` before that folder is deleted.
  fs::current_path(before);
  shell::SetLauncher({});
  forms::TheApp().setPath(folder);
  ASSERT_EQ(messages.size(), 2u);
  for (const auto& m : messages) {
    EXPECT_EQ(m.prompt, "The help pages of Pathwise Designer are not installed on this computer.");
    EXPECT_EQ(m.prompt.find('/'), std::string::npos);
  }
  // 701 was called twice, but the first call came before the page existed and gave a message, so
  // one launch remains.
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", (program / "help" / "p3.htm").string()}));
  EXPECT_TRUE(View().MainWindow().Enabled());
}

}  // namespace
}  // namespace designer
