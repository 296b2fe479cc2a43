// An Application served by a runvale3 process of its own, driven through
// the client library.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include "automation/Conversions.h"
#include "automation/remote/Connection.h"
#include "runtime/client/Client.h"
#include "ledgro/CLedgro.h"
#include "runtime/ErrorHandling.h"
#include "runtime/tests/AppSupport.h"

namespace runvale {
namespace {

using automation::Variant;
using runvale::apptesting::Heard;
using runvale::apptesting::Listener;

class ClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app = client::Application::Create();
    listener = std::make_shared<Listener>();
    file = scratch / "wizard.rvq";
    apptesting::MakeWizard(file, {"BEGIN", "1,,Colour,,,,LIST,^Red,^Blue", "2,,Count,,,,NUMBOX,$N,^3-9", ""});
  }
  // Answers the server's calls until pred holds; false when it never does.
  bool ServeUntil(const std::function<bool()>& pred) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!pred()) {
      if (std::chrono::steady_clock::now() > end) return false;
      pollfd p{app->Fd(), POLLIN, 100};
      ::poll(&p, 1, 100);
      if (!app->ServeAvailable()) return pred();
    }
    return true;
  }

  // Runs call; a served process that has not answered within 20 seconds
  // (an error dialog waits there) is ended, so the call fails.
  void WithinTime(const std::function<void()>& call) {
    std::promise<void> answered;
    std::thread watch([this, pid = app->ProcessID(), done = answered.get_future()] {
      if (done.wait_for(std::chrono::seconds(20)) == std::future_status::timeout) {
        ADD_FAILURE() << "the served process did not answer";
        ::kill(pid, SIGKILL);
      }
    });
    struct Join {
      std::promise<void>& answered;
      std::thread& watch;
      ~Join() {
        answered.set_value();
        watch.join();
      }
    } join{answered, watch};
    call();
  }

  apptesting::Scratch scratch;
  std::string file;
  std::shared_ptr<client::Application> app;
  std::shared_ptr<Listener> listener;
};

TEST_F(ClientTest, AServedWizardStartsAndItsModelIsReached) {
  EXPECT_EQ(app->Version(), "0.4");
  EXPECT_GT(app->ProcessID(), 0);
  app->setRulesFile("\"" + file + "\"");
  EXPECT_EQ(app->RulesFile(), file);
  app->StartWizard();
  auto decisions = app->Model()->Decisions();
  EXPECT_EQ(decisions->Count(), 2);
  EXPECT_EQ(automation::CStr(decisions->Item(Variant("Colour"))->Data()), "Red");
  app->Model()->SetDecision(Variant("Colour"), Variant("Blue"));
  EXPECT_EQ(automation::CStr(decisions->Item(Variant(int16_t(1)))->Data()), "Blue");
  EXPECT_EQ(decisions->Item(Variant("Count"))->DataType(), 2);
  EXPECT_TRUE(app->Controller()->NextPage());
}

// A wizard in a folder whose name lies outside the single-byte character
// set starts: its path comes back whole.
TEST_F(ClientTest, AWizardPathOutsideTheSingleByteCharactersStaysWhole) {
  const std::filesystem::path folder = scratch.path / "\u7528\u6237 \u00fc";
  std::filesystem::create_directory(folder);
  const std::string path = (folder / "wizard.rvq").string();
  std::filesystem::copy_file(file, path);
  app->setRulesFile(" \"" + path + "\" ");
  EXPECT_EQ(app->RulesFile(), path);
  app->StartWizard();
  EXPECT_TRUE(app->Controller()->NextPage());
}

TEST_F(ClientTest, ListenersHearTheServerAndCallBackWhileTheyAnswer) {
  std::string versionInside, rulesInside;
  listener->answer = [&](const Heard&, std::string&) {
    versionInside = app->Version();
    rulesInside = app->RulesFile();
    return false;
  };
  app->RegisterEvent(listener, rvEventID::Error);
  app->setRulesFile("");
  EXPECT_EQ(apptesting::ErrorFrom([&] { app->StartWizard(); }).Number(), 53);
  ASSERT_EQ(listener->heard.size(), 1u);
  EXPECT_EQ(listener->heard[0].event, 64);
  EXPECT_EQ(listener->heard[0].data, "53");
  EXPECT_EQ(listener->heard[0].text, "Could not find rules file: \"<unspecified>\"");
  EXPECT_EQ(listener->heard[0].tags, (std::vector<std::string>{""}));
  EXPECT_EQ(versionInside, "0.4");
  EXPECT_EQ(rulesInside, "<unspecified>");

  // An event the server raises on its own clock: the listener sets a
  // decision inside its answer.
  app->setRulesFile(file);
  app->StartWizard();
  std::string valueInside;
  listener->answer = [&](const Heard& h, std::string&) {
    if (h.event != rvEventID::FileCopyDone) return false;
    app->Model()->SetDecision(Variant("Colour"), Variant("Blue"));
    valueInside = automation::CStr(app->Model()->Decisions()->Item(Variant("Colour"))->Data());
    return false;
  };
  app->RegisterEvent(listener, rvEventID::FileCopyDone);
  app->FileCopy()->Copy(file, scratch / "copy.rvq");
  EXPECT_TRUE(app->FileCopy()->IsRunning());
  ASSERT_TRUE(ServeUntil([&] { return listener->heard.size() == 2; }));
  EXPECT_EQ(listener->heard[1].event, 1024);
  EXPECT_EQ(valueInside, "Blue");
  EXPECT_FALSE(app->FileCopy()->IsRunning());
  EXPECT_EQ(apptesting::ReadBytes(scratch / "copy.rvq"), apptesting::ReadBytes(file));

  app->UnRegisterEvent(listener, rvEventID::Error | rvEventID::FileCopyDone);
  app->setRulesFile("");
  EXPECT_EQ(apptesting::ErrorFrom([&] { app->StartWizard(); }).Number(), 53);
  EXPECT_EQ(listener->heard.size(), 2u);
}

TEST_F(ClientTest, ErrorsOfTheServerCrossWithNumberSourceAndDescription) {
  automation::Error e = apptesting::ErrorFrom([&] { app->Controller()->NextPage(); });
  EXPECT_EQ(e.Number(), 17);
  EXPECT_EQ(e.Source(), "Calling Application|Runvale.Controller::NextPage");
  EXPECT_EQ(e.Description(), "Can not use Runvale without first running StartWizard() successfully.");

  // A listener's error reaches the server, whose error handler offers it
  // to the listeners; the answer True runs the failed step again.
  int calls = 0;
  listener->answer = [&](const Heard&, std::string&) -> bool {
    if (++calls == 1) throw automation::Error(1001, "Caller", "refused");
    return calls == 2;
  };
  app->RegisterEvent(listener, rvEventID::Error);
  app->setRulesFile(scratch / "none.rvq");
  e = apptesting::ErrorFrom([&] { app->StartWizard(); });
  EXPECT_EQ(e.Number(), 53);
  EXPECT_EQ(e.Description(), "Could not find rules file: \"" + (scratch / "none.rvq") + "\"");
  ASSERT_EQ(listener->heard.size(), 3u);
  EXPECT_EQ(listener->heard[0].data, "53");
  EXPECT_EQ(listener->heard[1].data, "1001");
  EXPECT_EQ(listener->heard[1].text, "refused");
  EXPECT_EQ(listener->heard[2].data, "53");
  EXPECT_EQ(apptesting::ErrorFrom([&] { app->RegisterEvent(nullptr, 1); }).Number(), automation::errObjectNotSet);
}

// A caller that does not listen learns from StartWizard itself that the
// wizard did not start, and can start it once the file is there.
TEST_F(ClientTest, AFailedStartRaisesInTheCallersStartWizard) {
  const std::string missing = scratch / "none.rvq";
  app->setRulesFile(missing);
  automation::Error e(0);
  WithinTime([&] { e = apptesting::ErrorFrom([&] { app->StartWizard(); }); });
  EXPECT_EQ(e.Number(), 53);
  EXPECT_EQ(e.Source(), "Runvale.Application::StartWizard");
  EXPECT_EQ(e.Description(), "Could not find rules file: \"" + missing + "\"");
  EXPECT_EQ(apptesting::ErrorFrom([&] { app->Controller()->NextPage(); }).Number(), 17);

  app->setRulesFile(file);
  app->StartWizard();
  EXPECT_TRUE(app->Controller()->NextPage());
}

// A wizard file that cannot start gives its cause back to a caller that
// does not listen, and no window waits in the served process.
TEST_F(ClientTest, ABrokenWizardFileRaisesItsCauseInStartWizardWithoutAWindow) {
  const std::string missing = scratch / "none.rvq", folder = scratch / "folder.rvq", plain = scratch / "plain.rvq",
                    noRules = scratch / "norules.rvq", noDecisions = scratch / "begin.rvq";
  std::filesystem::create_directory(folder);
  apptesting::WriteBytes(plain, "1,,A,,,,CHECK\r\n");
  apptesting::MakeWizard(noDecisions, {"BEGIN"});
  {
    ledgro::CLedgro doc;
    doc.NewFile();
    doc.SaveToPath(noRules);
    doc.setDirty(false);
    doc.CloseFile();
  }
  const struct {
    std::string file;
    int32_t number;
    std::string description;
  } cases[] = {
      {missing, 53, "Could not find rules file: \"" + missing + "\""},
      {folder, 75, "The rules file \"" + folder + "\" is a folder, not a file."},
      {plain, int32_t(0x80040201), "Not a Runvale File."},
      {noRules, int32_t(0x80040201), "Could not find \"Basic\" Rules File."},
      {noDecisions, int32_t(0x80040201), "The file " + noDecisions + " is an empty Rules File."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    app = client::Application::Create();
    app->setRulesFile(c.file);
    automation::Error e(0);
    WithinTime([&] { e = apptesting::ErrorFrom([&] { app->StartWizard(); }); });
    EXPECT_EQ(e.Number(), c.number);
    EXPECT_EQ(e.Description(), c.description);
    EXPECT_TRUE(e.Source().ends_with("Runvale.Application::StartWizard")) << e.Source();
  }
}

// A listener that answers every error with True has the failed step run
// again three times, then StartWizard raises the error.
TEST_F(ClientTest, AListenerThatAlwaysRetriesGetsTheErrorAfterThreeRetries) {
  const std::string plain = scratch / "plain.rvq";
  apptesting::WriteBytes(plain, "not a wizard");
  listener->answer = [](const Heard&, std::string&) { return true; };
  app->RegisterEvent(listener, rvEventID::Error);
  app->setRulesFile(plain);
  automation::Error e(0);
  WithinTime([&] { e = apptesting::ErrorFrom([&] { app->StartWizard(); }); });
  EXPECT_EQ(e.Number(), int32_t(0x80040201));
  EXPECT_EQ(e.Description(), "Not a Runvale File.");
  ASSERT_EQ(listener->heard.size(), size_t(1 + kMaxRetries));
  for (const Heard& h : listener->heard) EXPECT_EQ(h.data, std::to_string(int32_t(0x80040201)));
  EXPECT_EQ(apptesting::ErrorFrom([&] { app->Controller()->NextPage(); }).Number(), 17);
}

// A wizard file this user may not read says so. Permission bits do not
// stop root's reads, so as root the caller runs as the unprivileged user
// "nobody" in a child process; either way the child first checks that it
// cannot read the file, and reports what StartWizard raised.
TEST(ClientPermissionTest, AnUnreadableWizardFileSaysPermissionDenied) {
  apptesting::Scratch scratch;
  ASSERT_EQ(::chmod(scratch.path.c_str(), 0755), 0);
  const std::string file = scratch / "locked.rvq";
  apptesting::MakeWizard(file, {"BEGIN", "1,,A,,,,CHECK,$Tick", ""});
  ASSERT_EQ(::chmod(file.c_str(), 0), 0);
  const bool root = ::geteuid() == 0;
  constexpr uid_t kNobody = 65534;
  const std::string runtimeDir = scratch / "xdg";
  ASSERT_EQ(::mkdir(runtimeDir.c_str(), 0700), 0);
  if (root) {
    ASSERT_EQ(::chown(runtimeDir.c_str(), kNobody, kNobody), 0);
  }

  int report[2];
  ASSERT_EQ(::pipe(report), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(report[0]);
    auto say = [&](const std::string& text) {
      (void)!::write(report[1], text.data(), text.size());
      ::_exit(0);
    };
    if (root && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
      say("could not become nobody");
    ::setenv("XDG_RUNTIME_DIR", runtimeDir.c_str(), 1);
    if (const int fd = ::open(file.c_str(), O_RDONLY); fd >= 0) say("the file is readable");
    try {
      auto app = client::Application::Create();
      app->setRulesFile(file);
      app->StartWizard();
      say("StartWizard raised nothing");
    } catch (const automation::Error& e) {
      say(std::to_string(e.Number()) + "|" + e.Description());
    }
    say("no error object");
  }
  ::close(report[1]);
  std::string told;
  char buf[512];
  for (;;) {
    pollfd p{report[0], POLLIN, 0};
    if (::poll(&p, 1, 60000) <= 0) {
      ADD_FAILURE() << "the caller did not finish";
      ::kill(child, SIGKILL);
      break;
    }
    const ssize_t n = ::read(report[0], buf, sizeof buf);
    if (n <= 0) break;
    told.append(buf, size_t(n));
  }
  ::close(report[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_EQ(told, "70|Permission denied: the rules file \"" + file + "\" cannot be read.");
}

TEST_F(ClientTest, AKilledServerMakesTheNextCallFail) {
  ASSERT_EQ(::kill(app->ProcessID(), SIGKILL), 0);
  automation::Error e = apptesting::ErrorFrom([&] { app->Version(); });
  EXPECT_EQ(e.Number(), automation::remote::errServerUnavailable);
  EXPECT_EQ(e.Description(), "The remote server machine does not exist or is unavailable");
  EXPECT_EQ(apptesting::ErrorFrom([&] { app->StartWizard(); }).Number(), automation::remote::errServerUnavailable);
}

TEST_F(ClientTest, ReleasingTheProxyEndsTheServer) {
  const pid_t pid = app->ProcessID();
  app.reset();
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (::kill(pid, 0) == 0 && std::chrono::steady_clock::now() < end) ::poll(nullptr, 0, 20);
  EXPECT_NE(::kill(pid, 0), 0);
}

TEST_F(ClientTest, TheServerEndsWhenItsCallerGoesWhileOneOfItsEventsWaitsForTheAnswer) {
  app->setRulesFile(file);
  app->StartWizard();
  // The caller goes inside its listener's answer: the server learns of it
  // while its event call waits, not in its event loop's read watch.
  listener->answer = [&](const Heard& h, std::string&) {
    if (h.event == rvEventID::FileCopyDone) app->Connection()->Close();
    return false;
  };
  app->RegisterEvent(listener, rvEventID::FileCopyDone);
  const pid_t pid = app->ProcessID();
  app->FileCopy()->Copy(file, scratch / "copy.rvq");
  ASSERT_TRUE(ServeUntil([&] { return !listener->heard.empty(); }));
  // The served process is not this one's child: it has gone when no
  // process has its id.
  const auto running = [&] { return ::kill(pid, 0) == 0; };
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (running() && std::chrono::steady_clock::now() < end) ::poll(nullptr, 0, 20);
  EXPECT_FALSE(running());
}

TEST_F(ClientTest, ThePageViewAndThePageFlowAreReachedThroughTheirProxies) {
  apptesting::MakeWizard(file, {"BEGIN", "1,,One,,,,COMMAND,$One,!GO 2", "2,,Two,,,,COMMAND,$Two,!GO G0"}, "", "");
  app->setRulesFile(file);
  app->StartWizard();
  ASSERT_TRUE(app->Controller()->NextPage());
  auto view = app->View();
  ASSERT_NE(view, nullptr);
  EXPECT_GT(view->hwnd(), 0);
  EXPECT_EQ(view->SetCaption("\"Served\""), "Served");
  EXPECT_EQ(view->SetCaption(""), "") << "the window has a caption";
  auto answers = view->CurrentDecisions();
  ASSERT_EQ(answers->Count(), 1);
  EXPECT_EQ(answers->Item(Variant(int16_t(1)))->strIdentifier(), "One");
  EXPECT_FALSE(view->HelpEnabled()) << "a page without help";
  app->Controller()->GotoDecision(2);
  EXPECT_EQ(app->Model()->CurrentDecision(), 2);
  app->Controller()->GotoDecisionByStrID("One");
  EXPECT_EQ(app->Model()->CurrentDecision(), 1);
}

// An aborted Application never runs a wizard again: its calls say so, in
// the caller, without a dialog in the served process.
TEST_F(ClientTest, AfterAbortWizardTheCallsSayTheWizardWasAborted) {
  app->RegisterEvent(listener, rvEventID::Error);
  app->setRulesFile(file);
  app->StartWizard();
  ASSERT_TRUE(app->Controller()->NextPage());
  app->AbortWizard();
  app->setRulesFile(file);
  const struct {
    const char* call;
    std::function<void()> run;
  } calls[] = {
      {"RegisterEvent", [&] { app->RegisterEvent(listener, rvEventID::NewPage); }},
      {"UnRegisterEvent", [&] { app->UnRegisterEvent(listener, rvEventID::Error); }},
      {"StartWizard", [&] { app->StartWizard(); }},
      {"HelpFile", [&] { app->HelpFile(); }},
  };
  for (const auto& c : calls) {
    SCOPED_TRACE(c.call);
    automation::Error e(0);
    WithinTime([&] { e = apptesting::ErrorFrom(c.run); });
    EXPECT_EQ(e.Number(), automation::errObjectNotSet);
    EXPECT_EQ(e.Source(), std::string("Runvale.Application::") + c.call);
    EXPECT_EQ(e.Description(), "The wizard was aborted; create a new Application to run a wizard again.");
  }
  EXPECT_EQ(app->Controller(), nullptr);
  EXPECT_EQ(app->Version(), "0.4") << "the object itself still answers";
  EXPECT_TRUE(listener->heard.empty());
}

// A caller's Next is one step of the Back history: a listener's veto takes
// back only that step, and the caller's Back returns from its own steps. An
// error the served process would show in its error dialog is reported to
// the listener, which then ends the server so that no dialog waits.
TEST_F(ClientTest, ACallersVetoedNextKeepsThePageAndItsBackGoesToThePreviousPage) {
  bool veto = false;
  listener->answer = [&](const Heard& h, std::string&) {
    if (h.event == rvEventID::Error) ::kill(app->ProcessID(), SIGKILL);
    return h.event == rvEventID::ButtonNext && veto;
  };
  app->RegisterEvent(listener, rvEventID::ButtonNext | rvEventID::Error);
  apptesting::MakeWizard(file, {"BEGIN", "1,,Colour,,,,LIST,!GO 2,^Red,^Blue", "2,,Count,,,,NUMBOX,$N,^3-9", ""});
  app->setRulesFile(file);
  app->StartWizard();
  ASSERT_TRUE(app->Controller()->NextPage());
  auto errors = [&] {
    std::vector<std::string> numbers;
    for (const auto& h : listener->heard)
      if (h.event == rvEventID::Error) numbers.push_back(h.data);
    return numbers;
  };
  auto shown = [&] { return automation::CStr(app->View()->CurrentDecisions()->Item(Variant("Colour"))->Data()); };

  veto = true;
  EXPECT_FALSE(app->Controller()->NextPage(true));
  ASSERT_EQ(errors(), std::vector<std::string>{});
  EXPECT_EQ(app->Model()->CurrentDecision(), 1);
  EXPECT_EQ(shown(), "Red");

  veto = false;
  app->Model()->SetDecision(Variant("Colour"), Variant("Blue"));
  ASSERT_TRUE(app->Controller()->NextPage(true));
  EXPECT_EQ(app->Model()->CurrentDecision(), 2);
  veto = true;
  EXPECT_FALSE(app->Controller()->NextPage(true));
  ASSERT_EQ(errors(), std::vector<std::string>{});
  EXPECT_EQ(app->Model()->CurrentDecision(), 2);

  app->Controller()->BackPage();
  ASSERT_EQ(errors(), std::vector<std::string>{});
  EXPECT_EQ(app->Model()->CurrentDecision(), 1);
  EXPECT_EQ(shown(), "Blue");
  app->Controller()->BackPage();
  EXPECT_EQ(app->Model()->CurrentDecision(), 1) << "nothing to go back to";
  EXPECT_EQ(shown(), "Blue");
  EXPECT_EQ(errors(), std::vector<std::string>{});
}

// A caller's Goto to a decision the wizard does not have fails in the
// caller's call; the served process shows no dialog (a listener ends the
// server when one would come up) and keeps its page.
TEST_F(ClientTest, AGotoThatFailsRaisesInTheCallerAndThePageStays) {
  listener->answer = [&](const Heard& h, std::string&) {
    if (h.event == rvEventID::Error) ::kill(app->ProcessID(), SIGKILL);
    return false;
  };
  app->RegisterEvent(listener, rvEventID::Error);
  app->setRulesFile(file);
  app->StartWizard();
  ASSERT_TRUE(app->Controller()->NextPage());
  automation::Error e(0);
  WithinTime([&] { e = apptesting::ErrorFrom([&] { app->Controller()->GotoDecision(999); }); });
  EXPECT_EQ(e.Number(), automation::errSubscript);
  EXPECT_EQ(e.Description(), "Subscript out of range");
  EXPECT_TRUE(e.Source().ends_with("|Runvale.Controller::NextPage")) << e.Source();
  EXPECT_TRUE(listener->heard.empty());
  EXPECT_EQ(app->Model()->CurrentDecision(), 1);
  auto answers = app->View()->CurrentDecisions();
  ASSERT_EQ(answers->Count(), 1);
  EXPECT_EQ(automation::CStr(answers->Item(Variant("Colour"))->Data()), "Red");
  app->Controller()->GotoDecision(2);
  EXPECT_EQ(app->Model()->CurrentDecision(), 2);
}

// An assignment sends its value and gets back an answer of a few bytes;
// an array of numbers goes as its values.
TEST_F(ClientTest, AnAssignmentSendsItsValueAndTheAnswerIsSmall) {
  auto& connection = *app->Connection();
  auto received = [&](const std::function<void()>& call) {
    const uint64_t before = connection.BytesReceived();
    call();
    return connection.BytesReceived() - before;
  };
  auto sent = [&](const std::function<void()>& call) {
    const uint64_t before = connection.BytesSent();
    call();
    return connection.BytesSent() - before;
  };
  const std::string path(1 << 20, 'p');
  EXPECT_LT(received([&] { app->setRulesFile(path); }), 64u);
  EXPECT_EQ(app->RulesFile(), path);

  std::vector<Variant> contexts;
  for (int32_t i = 0; i < 100000; ++i) contexts.emplace_back(i);
  const Variant array(automation::SafeArray::FromVector(std::move(contexts)));
  auto view = app->View();
  uint64_t out = 0;
  EXPECT_LT(received([&] { out = sent([&] { view->setHelpContextID(array); }); }), 64u);
  EXPECT_LT(out, 100000u * 4 + 128);
  const Variant back = view->HelpContextID();
  ASSERT_TRUE(back.IsArray());
  ASSERT_EQ(back.Array().Size(), 100000u);
  EXPECT_EQ(automation::CLng(back.Array()[54321]), 54321);

  // A member that takes its argument by reference still gives it back.
  app->setRulesFile(file);
  app->StartWizard();
  ASSERT_TRUE(app->Controller()->NextPage());
  EXPECT_EQ(view->SetCaption("\"Served\""), "Served");
}

// A caller puts the model's values back into the page on screen.
TEST_F(ClientTest, ThePageShowsTheDecisionsACallerHandsIn) {
  app->setRulesFile(file);
  app->StartWizard();
  ASSERT_TRUE(app->Controller()->NextPage());
  auto view = app->View();
  auto decisions = app->Model()->Decisions();
  EXPECT_EQ(automation::CStr(view->CurrentDecisions()->Item(Variant("Colour"))->Data()), "Red");
  decisions->Item(Variant("Colour"))->setData(Variant("Blue"));
  EXPECT_EQ(automation::CStr(view->CurrentDecisions()->Item(Variant("Colour"))->Data()), "Red");
  view->setCurrentDecisions(*decisions);
  EXPECT_EQ(automation::CStr(view->CurrentDecisions()->Item(Variant("Colour"))->Data()), "Blue");
}

// A picture crosses as its stored bytes; the served side decodes them, and
// bytes that are no picture come back as error 481.
TEST_F(ClientTest, APictureCrossesAsItsBytesAndBytesThatAreNoPictureRaise481) {
  app->setRulesFile(file);
  app->StartWizard();
  ASSERT_TRUE(app->Controller()->NextPage());
  auto view = app->View();
  EXPECT_NO_THROW(view->LoadPicture(apptesting::SolidBmp(8, 6, 0xff0000), "Red"));
  try {
    view->LoadPicture("not a picture", "Bad");
    ADD_FAILURE() << "bytes that are no picture were shown";
  } catch (const automation::Error& e) {
    EXPECT_EQ(e.Number(), 481);
    EXPECT_EQ(e.Description(), "Invalid picture");
  }
  EXPECT_EQ(app->Model()->CurrentDecision(), 1) << "the page stays";
}

}  // namespace
}  // namespace runvale
