// Designs kept safe where they are shared or read-only: a design open in
// another designer (another user, in a runtime folder of its own) is not
// taken over; a read-only design or folder opens read-only with a private
// working copy and is never written; a failed save says what is true.
#include "ProgramFixture.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>

#include "scripting/FileLock.h"
#include "scripting/FileSystem.h"

namespace designer {
namespace {

// The unprivileged user that stands for a second author when the tests run as root.
constexpr uid_t kOtherUser = 65534;

mode_t ModeOf(const std::filesystem::path& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

ino_t InodeOf(const std::filesystem::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class ProgramSharedFilesQtTest : public ProgramQtTest {
 protected:
  void TearDown() override {
    for (pid_t pid : others) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
    ProgramQtTest::TearDown();
  }
  // Each message box answered by the reply for its prompt.
  void Answer(std::function<int16_t(const std::string& prompt)> reply) {
    forms::SetMessageBoxHook([this, reply](const forms::MessageBoxRequest& r) {
      messages.push_back(r);
      return reply(r.prompt);
    });
  }
  std::string Prompts() const {
    std::string all;
    for (const auto& m : messages) all += "[" + m.title + "] " + m.prompt + "\n";
    return all;
  }
  // Whether the unprivileged user reaches the program and the design: a
  // build under a private home folder is out of its reach.
  static bool OtherUserReaches(const std::string& program, const std::string& design) {
    const pid_t probe = ::fork();
    if (probe == 0) {
      if (::setgroups(0, nullptr) != 0 || ::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0) ::_exit(1);
      ::_exit(::access(program.c_str(), X_OK) == 0 && ::access(design.c_str(), R_OK | W_OK) == 0 ? 0 : 1);
    }
    int status = -1;
    ::waitpid(probe, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  // The real pwqdesigner of another author on design, with settings, state
  // and runtime folder of its own under home; as root, it runs as an
  // unprivileged user where that user reaches the program (otherUser says
  // who it runs as). Returns once it holds the design open.
  pid_t StartOtherDesigner(const std::string& design, const std::filesystem::path& home) {
    for (const char* sub : {"config", "state", "run"}) std::filesystem::create_directories(home / sub);
    ::chmod((home / "run").c_str(), 0700);
    // A designer that ran before, as the fixture's own, with no Getting Started.
    std::filesystem::copy(dir / "config", home / "config", std::filesystem::copy_options::recursive);
    const std::string settings = (home / "config" / "pathwise" / "registry").string();
    std::string text = scripting::ReadBinaryFile(settings);
    std::string key = kRegistryRoot;
    key.pop_back();
    const std::string section = "[HKEY_CURRENT_USER\\" + key + "]";
    const size_t at = text.find(section);
    EXPECT_NE(at, std::string::npos) << text;
    if (at != std::string::npos) text.insert(text.find('\n', at) + 1, "NoGSRun=1\n");
    scripting::WriteFileAtomic(settings, text);
    const std::string program = std::string(PW_PROGRAM_DIR) + "/pwqdesigner";
    ::chmod(dir.c_str(), 0755);
    const bool drop = ::geteuid() == 0 && OtherUserReaches(program, design);
    otherUser = drop ? scripting::UserName(kOtherUser) : scripting::FileLock::Me().user;
    if (drop) {
      for (const auto& e : std::filesystem::recursive_directory_iterator(home))
        (void)::lchown(e.path().c_str(), kOtherUser, kOtherUser);
      (void)::chown(home.c_str(), kOtherUser, kOtherUser);
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
      ::setenv("XDG_STATE_HOME", (home / "state").c_str(), 1);
      ::setenv("XDG_RUNTIME_DIR", (home / "run").c_str(), 1);
      ::setenv("HOME", home.c_str(), 1);
      ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
      if (drop && (::setgroups(0, nullptr) != 0 || ::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0)) ::_exit(3);
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::execl(program.c_str(), program.c_str(), design.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    others.push_back(pid);
    // Held once its lock and its working copy stay as they are (the open
    // closes the design and opens it again); a sanitizer build on a loaded
    // machine starts slowly.
    const std::string owner = scripting::FileLock::PathOf(design) + "/owner";
    const std::filesystem::path copy = std::filesystem::path(design).replace_extension(".tmp");
    std::pair<ino_t, ino_t> seen{0, 0};
    for (int i = 0; i < 600; ++i) {
      const auto holder = scripting::FileLock::HolderOf(design);
      const std::pair<ino_t, ino_t> now{InodeOf(owner), InodeOf(copy)};
      if (holder && holder->pid == pid && now.second != 0 && now == seen) return pid;
      seen = holder && holder->pid == pid ? now : std::pair<ino_t, ino_t>{0, 0};
      if (::waitpid(pid, nullptr, WNOHANG) == pid) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    ADD_FAILURE() << "the other designer did not open " << design;
    return pid;
  }
  std::string otherUser;
  std::vector<pid_t> others;
  QAction* Tool(const char* band, const char* key) {
    forms::CommandBars& bars = View().ActiveBar();
    return forms_qt::MirrorOfBars(bars)->ActionOf(bars.Bands(band).Tools().Item(key));
  }
  void AddDecision(const char* name) {
    auto item = std::make_shared<CmDecisionItem>();
    item->setIntID(int16_t(gApp->Decisions()->Count() + 1));
    item->setStrID(name);
    gApp->Decisions()->add(item);
    Doc().setDirty(true);
  }
};

TEST_F(ProgramSharedFilesQtTest, ADesignOpenInAnotherDesignerIsNamedWithItsHolderAndOpensOnlyReadOnly) {
  // A shared folder that every user writes, a design every user may change.
  const std::filesystem::path shared = dir / "shared";
  std::filesystem::create_directories(shared);
  ::chmod(shared.c_str(), 0777);
  const std::string design = (shared / "s.pwv").string();
  std::filesystem::rename(MakeDesign("s.pwv", "shared"), design);
  ::chmod(design.c_str(), 0666);
  // Saved once by the designer, so that it holds the designer's own data.
  ASSERT_TRUE(Main(Run(), design));
  ClickButton("barStandard", "104");
  ASSERT_TRUE(ExitProgram());
  const pid_t other = StartOtherDesigner(design, dir / "other");
  const std::filesystem::path theirCopy = shared / "s.tmp";
  ASSERT_TRUE(std::filesystem::exists(theirCopy));
  const ino_t theirs = InodeOf(theirCopy);
  const std::string before = scripting::ReadBinaryFile(design);
  const scripting::LockOwner me = scripting::FileLock::Me();
  const std::string holder = "by " + otherUser + " on " + me.host + " (process " + std::to_string(other) + ")";

  // Cancel leaves it: no document, their working copy as it was.
  Answer([](const std::string&) { return int16_t(forms::vbCancel); });
  Main(Run(), design);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.empty(); }, 5000));
  ASSERT_EQ(messages.size(), 1u) << Prompts();
  EXPECT_EQ(messages[0].prompt, "This File is currently in use. The design " + design +
                                    " cannot be opened for changes because it is open in Pathwise Designer " + holder +
                                    ".\r\n\r\nChoose OK to open it read-only, or Cancel to leave it.");
  EXPECT_EQ(messages[0].buttons & 7, forms::vbOKCancel);
  EXPECT_EQ(Doc().Path(), "");
  EXPECT_EQ(InodeOf(theirCopy), theirs);
  ASSERT_TRUE(ExitProgram());

  // OK views it read-only, on a private copy; a Save writes nothing and
  // offers Save As.
  messages.clear();
  Answer([](const std::string& prompt) {
    return int16_t(prompt.find("Save it under another name?") != std::string::npos ? forms::vbNo : forms::vbOK);
  });
  ASSERT_TRUE(Main(Run(), design));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  ASSERT_EQ(messages.size(), 1u) << "asked once, though the open opens twice: " << Prompts();
  EXPECT_EQ(Doc().Path(), design);
  EXPECT_TRUE(Doc().ReadOnly());
  EXPECT_EQ(Window()->windowTitle().toStdString(), "shared (Read-Only) - Pathwise Designer");
  const std::filesystem::path mine = Doc().WorkingCopy();
  EXPECT_EQ(mine.parent_path(), dir / "run" / "pwqDesigner");
  EXPECT_EQ(ModeOf(mine), 0600u);
  EXPECT_EQ(InodeOf(theirCopy), theirs) << "their working copy is theirs";
  AddDecision("Mine");
  messages.clear();
  ClickButton("barStandard", "104");
  ASSERT_EQ(messages.size(), 1u) << Prompts();
  EXPECT_EQ(messages[0].prompt, "The design " + design + " was not saved because it is open in Pathwise Designer " +
                                    holder + ".\r\n\r\nSave it under another name?");
  EXPECT_EQ(scripting::ReadBinaryFile(design), before);
  EXPECT_EQ(InodeOf(theirCopy), theirs);
  ASSERT_TRUE(ExitProgram());
  EXPECT_FALSE(std::filesystem::exists(mine)) << "the private copy goes with the design";
  EXPECT_EQ(scripting::FileLock::HolderOf(design)->pid, other) << "their lock stays";

  // A designer that crashed leaves a lock that holds nothing: the design
  // opens for changes without a question, and a save lands.
  ::kill(other, SIGKILL);
  ::waitpid(other, nullptr, 0);
  others.clear();
  messages.clear();
  Answer([](const std::string&) { return int16_t(forms::vbOK); });
  ASSERT_TRUE(Main(Run(), design));
  EXPECT_TRUE(messages.empty()) << Prompts();
  EXPECT_FALSE(Doc().ReadOnly());
  EXPECT_EQ(Doc().WorkingCopy(), theirCopy.string());
  AddDecision("Landed");
  ClickButton("barStandard", "104");
  EXPECT_TRUE(messages.empty()) << Prompts();
  EXPECT_NE(SavedDesign(design).find("Landed"), std::string::npos);
}

TEST_F(ProgramSharedFilesQtTest, ADesignInAFolderNobodyMayWriteOpensReadOnlyAndSavesOnlyUnderAnotherName) {
  const std::filesystem::path locked = dir / "locked";
  std::filesystem::create_directories(locked);
  const std::string design = (locked / "plan.pwv").string();
  std::filesystem::rename(MakeDesign("plan.pwv", "plan"), design);
  // No write bit for anyone: read-only for root as for every other user.
  ::chmod(locked.c_str(), 0555);
  const std::string before = scripting::ReadBinaryFile(design);
  const std::string elsewhere = (dir / "mine.pwv").string();
  Answer([](const std::string& prompt) {
    return int16_t(prompt.find("Save it under another name?") != std::string::npos ? forms::vbYes : forms::vbOK);
  });
  ASSERT_TRUE(Main(Run(), design));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  ASSERT_EQ(messages.size(), 1u) << Prompts();
  EXPECT_EQ(messages[0].prompt, "The design " + design + " is opened read-only because its folder " + locked.string() +
                                    " cannot be written.\r\n\r\nUse Save As to keep changes under another name.");
  EXPECT_EQ(Doc().Path(), design);
  EXPECT_TRUE(Doc().ReadOnly());
  EXPECT_EQ(std::filesystem::path(Doc().WorkingCopy()).parent_path(), dir / "run" / "pwqDesigner");
  EXPECT_EQ(ModeOf(Doc().WorkingCopy()), 0600u);
  EXPECT_EQ(NamesIn(locked), std::vector<std::string>{"plan.pwv"}) << "nothing is made beside it";

  // Save says why and offers Save As; its Yes saves there, and the design
  // is the author's own from then on.
  AddDecision("Kept");
  messages.clear();
  {
    ScriptedSaves saves({elsewhere});
    ClickButton("barStandard", "104");
  }
  ASSERT_EQ(messages.size(), 1u) << Prompts();
  EXPECT_EQ(messages[0].prompt, "The design " + design + " was not saved because its folder " + locked.string() +
                                    " cannot be written.\r\n\r\nSave it under another name?");
  EXPECT_EQ(scripting::ReadBinaryFile(design), before);
  EXPECT_EQ(NamesIn(locked), std::vector<std::string>{"plan.pwv"});
  EXPECT_EQ(Doc().Path(), elsewhere);
  EXPECT_FALSE(Doc().ReadOnly());
  EXPECT_EQ(Window()->windowTitle().toStdString(), "mine - Pathwise Designer");
  EXPECT_NE(SavedDesign(elsewhere).find("Kept"), std::string::npos);
  ::chmod(locked.c_str(), 0755);
}

TEST_F(ProgramSharedFilesQtTest, ADesignMadeReadOnlyIsNeitherSavedNorCompiledOver) {
  const std::string design = MakeDesign("tree.pwv", "tree");
  ASSERT_TRUE(Main(Run(), design));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  AddDecision("Late");
  ::chmod(design.c_str(), 0444);
  const std::string before = scripting::ReadBinaryFile(design);
  Answer([](const std::string& prompt) {
    return int16_t(prompt.find("Save it under another name?") != std::string::npos ? forms::vbNo : forms::vbYes);
  });
  ClickButton("barStandard", "104");
  ASSERT_EQ(messages.size(), 1u) << Prompts();
  EXPECT_EQ(messages[0].prompt,
            "The design " + design + " was not saved because it is read-only.\r\n\r\nSave it under another name?");
  EXPECT_EQ(messages[0].buttons & 7, forms::vbYesNo);
  EXPECT_TRUE(Doc().Dirty()) << "the changes stay marked";

  // The compile saves first: that save is refused the same way.
  messages.clear();
  {
    ScriptedSaves saves({(dir / "tree.rvq").string()});
    ClickSubmenuTool("&File", "mnuFile", "140", "mnuCompile", "1320");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  EXPECT_NE(Prompts().find("was not saved because it is read-only"), std::string::npos) << Prompts();
  EXPECT_EQ(scripting::ReadBinaryFile(design), before);
  EXPECT_EQ(ModeOf(design), 0444u);
  ::chmod(design.c_str(), 0644);
}

TEST_F(ProgramSharedFilesQtTest, AFullDiskAtASaveSaysTheDesignIsWholeAndTheNextSaveLands) {
  const std::string design = MakeDesign("big.pwv", "big");
  ASSERT_TRUE(Main(Run(), design));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  AddDecision("Pending");
  const std::string before = scripting::ReadBinaryFile(design);
  ExpectLogged("No space left on device");
  Answer([](const std::string&) { return int16_t(forms::vbOK); });
  // The working copy's commit meets a full disk at its first write.
  scripting::FailFileBesideCall(2, ENOSPC);
  ClickButton("barStandard", "104");
  scripting::FailFileBesideCall(0, 0);
  ASSERT_EQ(messages.size(), 1u) << Prompts();
  EXPECT_EQ(messages[0].prompt, "The design " + design +
                                    " was not saved: the disk is full (No space left on device).\r\n\r\nThe file on "
                                    "disk is the previous save and is whole; your changes are still open here. Free "
                                    "some space, or use Save As to save them elsewhere, then save again.");
  EXPECT_EQ(scripting::ReadBinaryFile(design), before);
  EXPECT_TRUE(Doc().Dirty());
  // Space freed, the same Save keeps the change.
  messages.clear();
  ClickButton("barStandard", "104");
  EXPECT_TRUE(messages.empty()) << Prompts();
  EXPECT_FALSE(Doc().Dirty());
  EXPECT_NE(SavedDesign(design).find("Pending"), std::string::npos);
}

TEST_F(ProgramSharedFilesQtTest, ASaveFailingAtAnyWriteLeavesTheDesignAsItWasAndALandedOneMatchesTheWorkingCopy) {
  const std::string design = MakeDesign("w.pwv", "w");
  ASSERT_TRUE(Main(Run(), design));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  AddDecision("Pending");
  const std::string before = scripting::ReadBinaryFile(design);
  ExpectLogged("No space left on device");
  Answer([](const std::string&) { return int16_t(forms::vbOK); });
  // The disk fills at each write of the save in turn: the working copy's
  // commit, then the copy over the design; the save after the last one lands.
  int n = 1;
  for (;; ++n) {
    messages.clear();
    scripting::FailFileBesideCall(n, ENOSPC);
    ClickButton("barStandard", "104");
    scripting::FailFileBesideCall(0, 0);
    if (messages.empty()) break;
    EXPECT_NE(messages[0].prompt.find("was not saved: the disk is full"), std::string::npos) << "call " << n;
    EXPECT_EQ(scripting::ReadBinaryFile(design), before) << "call " << n;
    EXPECT_TRUE(Doc().Dirty()) << "call " << n;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
      const std::string ext = e.path().extension().string();
      EXPECT_TRUE(ext != ".part" && ext != ".saving") << e.path() << " call " << n;
    }
    ASSERT_LT(n, 50);
  }
  EXPECT_GT(n, 3) << "the failures reached past the working copy";
  EXPECT_FALSE(Doc().Dirty());
  EXPECT_NE(SavedDesign(design).find("Pending"), std::string::npos);
  ASSERT_FALSE(Doc().WorkingCopy().empty());
  EXPECT_EQ(scripting::ReadBinaryFile(Doc().WorkingCopy()), scripting::ReadBinaryFile(design));
}

TEST_F(ProgramSharedFilesQtTest, AFolderAtTheWorkingCopysNameIsSaidOnceAndSavesLand) {
  const std::string design = MakeDesign("y.pwv", "y");
  std::filesystem::create_directory(dir / "y.tmp");
  Answer([](const std::string&) { return int16_t(forms::vbOK); });
  ASSERT_TRUE(Main(Run(), design));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  ASSERT_EQ(messages.size(), 1u) << Prompts();
  EXPECT_EQ(messages[0].prompt, "The working copy of the design " + design + " cannot be made beside it: " +
                                    (dir / "y.tmp").string() +
                                    " is a folder.\r\n\r\nThe design is edited in a private copy instead and saves to "
                                    "its file as usual.");
  EXPECT_FALSE(Doc().ReadOnly());
  for (const char* name : {"First", "Second"}) {
    AddDecision(name);
    ClickButton("barStandard", "104");
    EXPECT_FALSE(Doc().Dirty()) << name;
    EXPECT_NE(SavedDesign(design).find(name), std::string::npos) << name;
  }
  EXPECT_EQ(messages.size(), 1u) << "said once: " << Prompts();
  EXPECT_TRUE(std::filesystem::is_directory(dir / "y.tmp"));
  EXPECT_TRUE(std::filesystem::is_empty(dir / "y.tmp"));
}

}  // namespace
}  // namespace designer
