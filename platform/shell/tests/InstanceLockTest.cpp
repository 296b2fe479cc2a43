/*
 * Runs several locks against each other in a private temporary folder and checks who becomes
 * first, which requests arrive and what is left on disk. Most locks live in one process and one
 * thread: a later lock's constructor leaves its request waiting in the socket, and the first takes
 * it when ProcessRequests is called. Forked children stand in where a process must die with the
 * lock held or act as another user; they report through their exit status, which the parent
 * collects with waitpid. The tests with another user are skipped without root.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/fsuid.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "automation/Error.h"
#include "shell/InstanceLock.h"

namespace fs = std::filesystem;

namespace {

// The structure is zeroed first because string::copy writes no terminator; one byte of sun_path is
// left for it.
sockaddr_un AddressOf(const std::string& path) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  path.copy(addr.sun_path, sizeof addr.sun_path - 1);
  return addr;
}

// Gives each test a new folder of its own. The "run" folder inside it is only named here, so a
// lock has to make it unless the test creates it first with the permissions it wants to try.
class InstanceLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string t = (fs::temp_directory_path() / "instanceXXXXXX").string();
    ASSERT_TRUE(::mkdtemp(t.data()));
    dir = t;
    folder = (dir / "run").string();
  }
  void TearDown() override { fs::remove_all(dir); }

  // A process that takes the lock and ends without letting it go.
  void CrashWithLock() {
    // _exit skips the destructor of lock, so the kernel closes the descriptor but the socket's
    // name stays on disk. Status 0 also proves that the child was first and really listened.
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      shell::InstanceLock lock(folder, "pwqDesigner");
      ::_exit(lock.IsFirst() && lock.Fd() >= 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  fs::path dir;
  std::string folder;
};

TEST_F(InstanceLockTest, ASecondInstanceFindsTheFirstAndAsksItToComeForward) {
  shell::InstanceLock first(folder, "pwqDesigner");
  int raised = 0;
  first.RaiseRequested.connect([&] { ++raised; });
  ASSERT_TRUE(first.IsFirst());
  ASSERT_GE(first.Fd(), 0);
  EXPECT_EQ(first.ProcessRequests(), 0);  // nothing waiting: returns at once

  // The constructor returns although the first instance, on this same thread, has not yet looked
  // at its socket: the request waits there until ProcessRequests below.
  shell::InstanceLock second(folder, "pwqDesigner");
  EXPECT_FALSE(second.IsFirst());
  EXPECT_EQ(second.Fd(), -1);
  // The first's socket turns readable and the request arrives.
  pollfd p{first.Fd(), POLLIN, 0};
  EXPECT_EQ(::poll(&p, 1, 1000), 1);
  EXPECT_EQ(first.ProcessRequests(), 1);
  EXPECT_EQ(raised, 1);

  shell::InstanceLock third(folder, "pwqDesigner"), other(folder, "otherProgram");
  EXPECT_FALSE(third.IsFirst());
  EXPECT_TRUE(other.IsFirst());  // another name is another lock
  // The one request is from third; other listens on its own socket and made no request, so raised
  // goes from 1 to 2.
  EXPECT_EQ(first.ProcessRequests(), 1);
  EXPECT_EQ(other.ProcessRequests(), 0);
  EXPECT_EQ(raised, 2);
}

TEST_F(InstanceLockTest, TheSocketIsPrivateAndGoesWithTheFirst) {
  {
    shell::InstanceLock first(folder, "pwqDesigner");
    struct stat st;
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // lstat looks at the name itself, so a link to a socket would not pass.
    ASSERT_EQ(::lstat(first.Path().c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
  }
  EXPECT_TRUE(shell::InstanceLock(folder, "pwqDesigner").IsFirst());
}

// A main loop watching the socket is told while the socket is still open.
TEST_F(InstanceLockTest, ReleasingTellsTheWatcherBeforeTheSocketCloses) {
  int watched = -1;
  bool openWhenTold = false;
  {
    shell::InstanceLock first(folder, "pwqDesigner");
    // Kept as a number because the lock is gone when it is checked again.
    watched = first.Fd();
    ASSERT_GE(watched, 0);
    // F_GETFD fails on a closed descriptor, so it tells whether the socket is still open at the
    // moment Closing is raised.
    first.Closing.connect([&] { openWhenTold = ::fcntl(watched, F_GETFD) != -1; });
  }
  EXPECT_TRUE(openWhenTold);
  // Nothing opens a descriptor between the release and this line, so the number cannot have been
  // given to another file.
  EXPECT_EQ(::fcntl(watched, F_GETFD), -1);
}

TEST_F(InstanceLockTest, AfterAnUncleanEndTheNextInstanceIsFirst) {
  CrashWithLock();
  // The name on disk is the folder, "/pathwise-" and the lock's name.
  std::string path = folder + "/pathwise-pwqDesigner";
  struct stat st;
  ASSERT_EQ(::lstat(path.c_str(), &st), 0) << "the dead instance left its socket";
  shell::InstanceLock next(folder, "pwqDesigner");
  EXPECT_TRUE(next.IsFirst());
  ASSERT_GE(next.Fd(), 0);
  // The new first instance is found by the one after it.
  int raised = 0;
  next.RaiseRequested.connect([&] { ++raised; });
  // This temporary lock is destroyed at the end of the statement, yet its request stays queued for
  // next.
  EXPECT_FALSE(shell::InstanceLock(folder, "pwqDesigner").IsFirst());
  EXPECT_EQ(next.ProcessRequests(), 1);
  EXPECT_EQ(raised, 1);
}

// Tries a peer that sends nothing, one that sends another word, and one that sends just the
// beginning of "raise\n". The connection is still open while ProcessRequests runs, so the call
// must return without waiting for the rest.
TEST_F(InstanceLockTest, ConnectionsWithoutARequestRaiseNothing) {
  shell::InstanceLock first(folder, "pwqDesigner");
  int raised = 0;
  first.RaiseRequested.connect([&] { ++raised; });
  for (const std::string& said : {std::string(), std::string("hello\n"), std::string("rai")}) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr = AddressOf(first.Path());
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    if (!said.empty()) {
      ASSERT_EQ(::send(fd, said.data(), said.size(), 0), ssize_t(said.size()));
    }
    EXPECT_EQ(first.ProcessRequests(), 0) << said;
    ::close(fd);
  }
  EXPECT_EQ(raised, 0);
}

TEST_F(InstanceLockTest, AFolderOthersCanEnterIsNotUsed) {
  fs::create_directory(folder);
  // The mode becomes 0705. The program then runs as if alone: first, but with no descriptor and no
  // socket file.
  fs::permissions(folder, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  shell::InstanceLock lock(folder, "pwqDesigner");
  EXPECT_TRUE(lock.IsFirst());
  EXPECT_EQ(lock.Fd(), -1);
  EXPECT_FALSE(fs::exists(folder + "/pathwise-pwqDesigner"));
  // The folder from mkdtemp is private to this user, so it is the slash in the name that raises
  // the error.
  EXPECT_THROW(shell::InstanceLock(dir.string(), "a/b"), automation::Error);
}

TEST_F(InstanceLockTest, TheRuntimeFolderIsTheUsersPrivateOne) {
  const char* old = std::getenv("XDG_RUNTIME_DIR");
  // Copied because setenv may invalidate the pointer that getenv returned; old itself is used
  // later just to tell unset from set.
  std::string saved = old ? old : "";
  fs::create_directory(folder);
  fs::permissions(folder, fs::perms::owner_all);
  ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  EXPECT_EQ(shell::InstanceLock::RuntimeFolder(), folder);
  {
    // The constructor with a name alone must take its folder from RuntimeFolder, which the path
    // shows.
    shell::InstanceLock lock("pwqTest");
    EXPECT_EQ(lock.Path(), folder + "/pathwise-pwqTest");
  }
  // One others may enter is passed over for a private folder of this user.
  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_all);
  std::string fallback = shell::InstanceLock::RuntimeFolder();
  EXPECT_NE(fallback, folder);
  struct stat st;
  ASSERT_EQ(::lstat(fallback.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, ::geteuid());
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  if (old) ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
  else ::unsetenv("XDG_RUNTIME_DIR");
}

// Another user is played by a child that takes a different effective user
// (which the peer credentials report) while it keeps file access as root;
// this needs root.
constexpr uid_t kOtherUser = 65534;

// Forks; the child (given 0) runs as the other user and ends with 2 when it cannot.
pid_t ForkAsOtherUser() {
  pid_t pid = ::fork();
  if (pid == 0) {
    // Changing the effective user changes the file system user with it, so setfsuid has to come
    // second to give the child root's file access back. The real and saved users stay 0, which
    // permits that.
    if (::setresuid(0, kOtherUser, 0) != 0) ::_exit(2);
    ::setfsuid(0);
  }
  return pid;
}

// The child's exit status carries the result: 0 when no request reached it, 3 when it received
// bytes, 2 when it could not set itself up.
TEST_F(InstanceLockTest, AFirstInstanceOfAnotherUserIsNotTrusted) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  fs::create_directory(folder);
  fs::permissions(folder, fs::perms::owner_all);
  std::string path = folder + "/pathwise-pwqDesigner";
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t pid = ForkAsOtherUser();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // Listens as the other user and exits 3 when it is asked to raise.
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr = AddressOf(path);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 4) != 0) ::_exit(2);
    (void)!::write(ready[1], "x", 1);
    pollfd p{fd, POLLIN, 0};
    // Ending with 0 after three seconds without a connection keeps the parent's waitpid from
    // hanging; a lock that never connects has sent nothing either.
    if (::poll(&p, 1, 3000) != 1) ::_exit(0);
    int c = ::accept(fd, nullptr, nullptr);
    char buf[16];
    pollfd q{c, POLLIN, 0};
    ::_exit(::poll(&q, 1, 500) == 1 && ::recv(c, buf, sizeof buf, 0) > 0 ? 3 : 0);
  }
  ::close(ready[1]);
  char x;
  // Blocks until the child listens. The parent has closed its own write end, so if the child ends
  // early read returns 0 and the test fails instead of hanging.
  ASSERT_EQ(::read(ready[0], &x, 1), 1);
  ::close(ready[0]);

  shell::InstanceLock lock(folder, "pwqDesigner");
  EXPECT_TRUE(lock.IsFirst());
  // The new instance must hold a listening socket of its own, not merely run without a lock.
  EXPECT_GE(lock.Fd(), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the other user's listener was sent the request";
}

TEST_F(InstanceLockTest, ARequestOfAnotherUserRaisesNothing) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  shell::InstanceLock first(folder, "pwqDesigner");
  ASSERT_TRUE(first.IsFirst());
  int raised = 0;
  first.RaiseRequested.connect([&] { ++raised; });
  pid_t pid = ForkAsOtherUser();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr = AddressOf(first.Path());
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) ::_exit(2);
    ::_exit(::send(fd, "raise\n", 6, 0) == 6 ? 0 : 2);
  }
  int status = 0;
  // The child has ended, so its request is completely sent before the socket is examined.
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  pollfd p{first.Fd(), POLLIN, 0};
  // Proves that a connection is waiting, so the 0 below means that it was turned down and not that
  // nothing had come.
  ASSERT_EQ(::poll(&p, 1, 1000), 1);
  EXPECT_EQ(first.ProcessRequests(), 0);
  EXPECT_EQ(raised, 0);
}

}  // namespace
