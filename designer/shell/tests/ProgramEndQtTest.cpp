// The designer ended by the session rather than by its user: the real
// program sent SIGTERM, an unattended exit with a changed design, and the
// settings a run killed before its exit left behind.
#include "ProgramFixture.h"

#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "registry/Store.h"

namespace designer {
namespace {

class ProgramEndQtTest : public ProgramQtTest {
 protected:
  static std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static std::optional<std::string> Setting(const std::string& key, const std::string& name) {
    return registry::Store().Value(std::string("HKEY_CURRENT_USER\\") + kRegistryRoot + key, name);
  }
  // The marker of settings stored by an earlier run, Getting Started seen:
  // the settings an exit saves open onto it.
  static CRegistry StoredSettingsMarker() {
    CRegistry reg;
    reg.setSection(kRegistryRoot);
    reg.setKey("RegistryDataSet");
    reg.setValue(Variant(int32_t(1)));
    reg.setKey("NoGSRun");
    reg.setValue(Variant(int32_t(1)));
    return reg;
  }
  // Waits up to a minute for the process to end; its wait status, or -1.
  static int WaitEnd(pid_t pid) {
    for (int i = 0; i < 600; ++i) {
      int status = 0;
      if (::waitpid(pid, &status, WNOHANG) == pid) return status;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return -1;
  }
};

// pwqdesigner itself, with a design open, gets SIGTERM as at a logout: it
// ends as File > Exit does, with its whole settings saved and the working
// copy gone, and the next run opens the design in its Decision Tree Editor.
TEST_F(ProgramEndQtTest, TheProgramSentSigtermEndsAsExitDoesAndSavesItsSettingsWhole) {
  // A design as the designer saves it, which opens unchanged.
  const std::string design = MakeDesign("ended.pwv", "ended");
  ASSERT_TRUE(Main(Run(), design));
  ClickButton("barStandard", "104");
  ASSERT_FALSE(Doc().Dirty());
  ASSERT_TRUE(ExitProgram());
  const std::string before = Bytes(design);
  const std::string program = std::string(PW_PROGRAM_DIR) + "/pwqdesigner";
  ASSERT_TRUE(std::filesystem::exists(program)) << program;
  const std::string workingCopy = (dir / "ended.tmp").string();
  for (int signal : {SIGTERM, SIGHUP}) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
      ::execl(program.c_str(), program.c_str(), design.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // The open has made the working copy: the design is open.
    bool open = false;
    for (int i = 0; i < 600 && !open; ++i) {
      open = std::filesystem::exists(workingCopy);
      if (!open) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(open) << "the design was opened";
    // The signal waits for the main loop if it comes before it runs.
    ASSERT_EQ(::kill(pid, signal), 0);
    const int status = WaitEnd(pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself: " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(std::filesystem::exists(workingCopy)) << "the working copy goes as at File > Exit";
    EXPECT_EQ(Bytes(design), before) << "an unchanged design is not written";
    EXPECT_FALSE(std::filesystem::exists(dir / "ended (unsaved changes).pwv")) << "nothing to keep";
    EXPECT_EQ(Setting("", "RegistryDataSet"), "1");
    EXPECT_EQ(Setting("", "NoGSRun"), "1");
    EXPECT_EQ(Setting("View", "StartDTEditorOnOpen"), "True");
    EXPECT_EQ(Setting("View", "LayoutVersion"), "1.51");
    EXPECT_TRUE(Setting("View", "WindowState").has_value());
    EXPECT_EQ(Setting("MRU", "File1"), design);
    EXPECT_EQ(Setting("MRU", "Path"), dir.string());
  }
  ASSERT_TRUE(Main(Run(), design));
  EXPECT_TRUE(Canvas().EditorLoaded()) << "the design opens in its Decision Tree Editor";
  ASSERT_TRUE(ExitProgram());
}

// Started without a design, the designer opens its New/Open dialog as its
// start-up ends; SIGTERM then closes that dialog as its close box would and
// ends the program, as it does once a design is open.
TEST_F(ProgramEndQtTest, TheProgramSentSigtermWhileItsStartDialogIsUpEnds) {
  StoredSettingsMarker();
  const std::string program = std::string(PW_PROGRAM_DIR) + "/pwqdesigner";
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // The program catches the signal from its first step on: before that the
  // signal would end it at once, which is not what is tested here.
  bool catching = false;
  for (int i = 0; i < 600 && !catching; ++i) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("SigCgt:", 0) == 0) catching = (std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1)) & 1;
    if (!catching) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_TRUE(catching);
  ASSERT_EQ(::kill(pid, SIGTERM), 0);
  const int status = WaitEnd(pid);
  ASSERT_TRUE(WIFEXITED(status)) << "ended: " << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A run killed before its exit left the marker of stored settings with empty
// keys: every value missing reads as its default, so a design opens in its
// Decision Tree Editor.
TEST_F(ProgramEndQtTest, SettingsLeftByAKilledRunOpenADesignInItsDecisionTreeEditor) {
  const std::string design = MakeDesign("killed.pwv", "killed");
  std::filesystem::remove(registry::DefaultPath());
  {
    CRegistry reg = StoredSettingsMarker();
    reg.setSection(std::string(kRegistryRoot) + "View");
    reg.setSection(std::string(kRegistryRoot) + "MRU");
  }
  ASSERT_TRUE(Main(Run(), design));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  EXPECT_TRUE(Canvas().EditorLoaded());
  EXPECT_TRUE(Canvas().Visible());
  ASSERT_TRUE(ExitProgram());
  EXPECT_EQ(Setting("View", "StartDTEditorOnOpen"), "True");
}

// Ended with a changed design and nobody to ask: nothing is asked, the
// design file stays as it was saved, the changes are kept in a design of
// their own beside it, the log says where, and the next start tells once.
TEST_F(ProgramEndQtTest, AnUnattendedExitKeepsTheChangesOfAChangedDesignInADesignOfTheirOwn) {
  const std::string design = MakeDesign("changed.pwv", "changed");
  const std::string before = Bytes(design);
  ASSERT_TRUE(Main(Run(), design));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  Canvas().Tree()->AddNew(300, -200, 1, "Kept");
  ASSERT_TRUE(Doc().Dirty());
  messages.clear();
  const std::string kept = (dir / "changed (unsaved changes).pwv").string();
  ExpectLogged("The designer was ended with changes not saved; they are kept in " + kept);
  ASSERT_TRUE(ExitUnattended());
  EXPECT_TRUE(messages.empty()) << messages.front().prompt;
  EXPECT_EQ(Bytes(design), before);
  EXPECT_FALSE(std::filesystem::exists(dir / "changed.tmp"));
  ASSERT_TRUE(std::filesystem::exists(kept));
  EXPECT_EQ(Setting("MRU", "File1"), design);
  // The next start says where they are, once.
  ASSERT_TRUE(Main(Run(), kept));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].prompt.find("They were kept in\r\n\r\n" + kept), std::string::npos) << messages[0].prompt;
  EXPECT_TRUE(Canvas().EditorLoaded());
  EXPECT_TRUE(gApp->Decisions()->Exists(Variant("Kept"))) << "the kept design holds the change";
  ASSERT_TRUE(ExitProgram());
  messages.clear();
  ASSERT_TRUE(Main(Run(), design));
  EXPECT_TRUE(messages.empty()) << "told once";
  ASSERT_TRUE(ExitProgram());
  // A second unattended exit with changes takes the next free name.
  ASSERT_TRUE(Main(Run(), design));
  Canvas().Tree()->AddNew(300, -200, 1, "Again");
  const std::string second = (dir / "changed (unsaved changes 2).pwv").string();
  ExpectLogged(second);
  ASSERT_TRUE(ExitUnattended());
  EXPECT_TRUE(std::filesystem::exists(second));
  EXPECT_EQ(Bytes(design), before);
}

}  // namespace
}  // namespace designer
