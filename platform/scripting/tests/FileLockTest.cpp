// The lock beside a shared file, held by other processes as another author's
// designer holds it, and the rule that says why a file cannot be replaced.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "scripting/FileLock.h"
#include "scripting/FileSystem.h"

using namespace scripting;
namespace fs = std::filesystem;

namespace {

class FileLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number keeps test processes that run at the same time out of each other's
    // folder.
    dir = fs::temp_directory_path() / ("lock-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    target = (dir / "s.pwv").string();
    WriteTextFile(target, "design");
  }
  void TearDown() override {
    // Some tests take write permission from folders, and without it a user other than root could
    // not remove the entries inside.
    for (const auto& e : fs::recursive_directory_iterator(dir)) ::chmod(e.path().c_str(), 0755);
    fs::remove_all(dir);
  }
  // A child process that takes the lock and waits on the pipe; end() lets it go.
  pid_t Holder(int& release) {
    // The child reports on ready whether it got the lock, then blocks on hold. It inherits a copy
    // of hold's write end, so closing the parent's end would not wake it; the caller has to write
    // a byte to release.
    int ready[2], hold[2];
    EXPECT_EQ(::pipe(ready), 0);
    EXPECT_EQ(::pipe(hold), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
      FileLock lock;
      LockOwner who;
      const char ok = lock.Acquire(target, who) ? 'y' : 'n';
      (void)!::write(ready[1], &ok, 1);
      char c;
      (void)!::read(hold[0], &c, 1);
      // Ends without releasing, as a crash does.
      ::_exit(0);
    }
    char ok = 0;
    // Blocks until the child has tried to take the lock, so the caller's checks cannot run before
    // the lock is held.
    EXPECT_EQ(::read(ready[0], &ok, 1), 1);
    EXPECT_EQ(ok, 'y');
    release = hold[1];
    return pid;
  }
  fs::path dir;
  std::string target;
};

TEST_F(FileLockTest, AnotherProcessesLockNamesItsHolderUntilItEndsThenItIsTakenOver) {
  int release = -1;
  const pid_t other = Holder(release);
  const LockOwner me = FileLock::Me();
  const auto held = FileLock::HolderOf(target);
  ASSERT_TRUE(held.has_value());
  EXPECT_EQ(held->pid, other);
  EXPECT_EQ(held->user, me.user);
  EXPECT_EQ(held->host, me.host);
  EXPECT_FALSE(held->stale);
  EXPECT_TRUE(fs::is_directory(FileLock::PathOf(target)));
  EXPECT_EQ(FileLock::PathOf(target), (dir / ".s.pwv.lock").string());

  FileLock mine;
  LockOwner who;
  // A refused Acquire reports the holder through who and leaves the object without a target.
  EXPECT_FALSE(mine.Acquire(target, who));
  EXPECT_EQ(who.pid, other);
  EXPECT_EQ(mine.Target(), "");

  // The holder ends without a word: its lock folder stays but holds nothing.
  (void)!::write(release, "x", 1);
  ::waitpid(other, nullptr, 0);
  // The child has been waited for, so its process is gone. The folder it left on disk does not
  // count as a held lock, and the next Acquire succeeds in spite of it.
  EXPECT_TRUE(fs::exists(FileLock::PathOf(target)));
  EXPECT_FALSE(FileLock::HolderOf(target).has_value());
  ASSERT_TRUE(mine.Acquire(target, who));
  EXPECT_EQ(mine.Target(), target);
  EXPECT_FALSE(FileLock::HolderOf(target).has_value()) << "this process's own lock holds nothing against it";
  EXPECT_TRUE(mine.Acquire(target, who)) << "taken again, nothing changes";

  // Another process now finds this one.
  const pid_t probe = ::fork();
  if (probe == 0) {
    // The child's verdict travels in its exit status, because a failed expectation there would not
    // be recorded in the parent. Leaving by _exit runs no destructors, so the child's inherited
    // copy of mine is never destroyed.
    const auto seen = FileLock::HolderOf(target);
    ::_exit(seen && seen->pid == me.pid && !seen->stale ? 0 : 1);
  }
  int status = -1;
  ::waitpid(probe, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);

  mine.Release();
  EXPECT_FALSE(fs::exists(FileLock::PathOf(target)));
  // Nothing of the lock is left beside the file.
  std::vector<std::string> names;
  // Lists the whole folder, so that a helper file under another name would show up too.
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"s.pwv"});
}

TEST_F(FileLockTest, TakingAnotherFilesLockReleasesTheFirstAndAFolderThatTakesNoneRaises) {
  const std::string second = (dir / "t.pwv").string();
  FileLock lock;
  LockOwner who;
  ASSERT_TRUE(lock.Acquire(target, who));
  // One object holds one lock at a time: taking the second file's lock drops the first, whose lock
  // folder is gone afterwards.
  ASSERT_TRUE(lock.Acquire(second, who));
  EXPECT_FALSE(fs::exists(FileLock::PathOf(target)));
  EXPECT_TRUE(fs::exists(FileLock::PathOf(second)));
  lock.Release();

  fs::create_directories(dir / "closed");
  ::chmod((dir / "closed").c_str(), 0555);
  // Stands after the checks on switching locks, so those still run for root; only the refusal
  // depends on the folder's mode.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes a folder whatever its mode";
  FileLock refused;
  EXPECT_THROW(refused.Acquire((dir / "closed" / "x.pwv").string(), who), std::system_error);
}

TEST_F(FileLockTest, WhyAFileCannotBeReplacedHoldsForRootToo) {
  fs::create_directories(dir / "open");
  fs::create_directories(dir / "closed");
  WriteTextFile((dir / "open" / "rw.pwv").string(), "x");
  WriteTextFile((dir / "open" / "ro.pwv").string(), "x");
  // Written before the folder loses its write permission, since WriteTextFile has to create a new
  // file beside its target.
  WriteTextFile((dir / "closed" / "in.pwv").string(), "x");
  ::chmod((dir / "open" / "ro.pwv").c_str(), 0444);
  ::chmod((dir / "closed").c_str(), 0555);
  // An empty reason means that nothing stands in the way. The file in the closed folder is itself
  // writable, yet it is refused because a rename needs write permission on the folder. A folder
  // that does not exist gives no reason either.
  const struct {
    const char* path;
    std::string why;
  } cases[] = {
      {"open/rw.pwv", ""},
      {"open/new.pwv", ""},
      {"open/ro.pwv", "it is read-only"},
      {"closed/in.pwv", "its folder " + (dir / "closed").string() + " cannot be written"},
      {"closed/new.pwv", "its folder " + (dir / "closed").string() + " cannot be written"},
      {"missing/new.pwv", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(WhyNotReplaceable((dir / c.path).string()), c.why) << c.path;
}

TEST_F(FileLockTest, ThePrivateFolderIsTheUsersOwnAndMadePrivate) {
  const char* saved = std::getenv("XDG_RUNTIME_DIR");
  // Copied because the setenv below may invalidate the text that getenv returned; afterwards saved
  // serves only to tell whether the variable was set.
  const std::string keep = saved ? saved : "";
  fs::create_directories(dir / "run");
  ::setenv("XDG_RUNTIME_DIR", (dir / "run").c_str(), 1);
  const std::string folder = PrivateFolder("app");
  EXPECT_EQ(folder, (dir / "run" / "app").string());
  struct stat st {};
  ASSERT_EQ(::stat(folder.c_str(), &st), 0);
  // The mask drops the file type bits and leaves the permissions to compare.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // A link planted at its name is refused, not followed.
  fs::create_directories(dir / "elsewhere");
  // The link leads to an existing folder, so the refusal comes from its being a link and not from
  // a missing destination.
  fs::create_directory_symlink(dir / "elsewhere", dir / "run" / "other");
  EXPECT_THROW(PrivateFolder("other"), std::system_error);
  // Puts the environment back for later tests in the same process, and unsets the variable if it
  // was not set before.
  if (saved) ::setenv("XDG_RUNTIME_DIR", keep.c_str(), 1);
  else ::unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
