/*
 * Runs the file functions of scripting against real files in a temporary folder: whole reads,
 * appends, replacing writes and copies, file modes, error numbers and the removal of leftovers.
 * The FileSystemTest fixture makes the folder before a test and deletes it after. Failures are
 * provoked through FailFileBesideCall, which is armed with a call number and an errno value, stays
 * armed across calls, and is turned off with zeros before the results are checked. Tests that must
 * show nothing is left behind compare the folder's Names before and after. The path test at the
 * end works on strings alone.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <set>

#include "automation/Error.h"
#include "scripting/FileSystem.h"

using namespace scripting;
namespace fs = std::filesystem;

namespace {

// The process id in the folder's name keeps test processes running at the same time apart. Tests
// of one process use the same name in turn, so TearDown has to remove the folder before the next
// SetUp, or a test would start with another's files.
class FileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("fs-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // The result is a temporary string: P("x").c_str() may go straight into a system call, but the
  // pointer must not be kept beyond that statement.
  std::string P(const char* name) { return (dir / name).string(); }
  fs::path dir;
};

// Gives the number of the automation::Error that f throws, or 0 if it returns normally, so a call
// that wrongly succeeds shows up as 0 against the expected number. An exception of another type
// passes through and fails the test.
int ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const automation::Error& e) {
    return e.Number();
  }
  return 0;
}

TEST_F(FileSystemTest, CannotWriteInTellsTheSystemsReasonAndMakesAMissingFolder) {
  EXPECT_EQ(CannotWriteIn(P("new/deeper")), "");
  EXPECT_TRUE(fs::is_directory(dir / "new" / "deeper"));
  // A default-constructed directory_iterator is the end iterator, so equality means that the
  // folder has no entries.
  EXPECT_EQ(fs::directory_iterator(dir / "new" / "deeper"), fs::directory_iterator()) << "the trial file is gone";
  WriteTextFile(P("file"), "a file");
  // A regular file stands where a folder is needed, once in the middle of the path and once as its
  // last part; both give the text of ENOTDIR.
  EXPECT_EQ(CannotWriteIn(P("file/log")), "Not a directory");
  EXPECT_EQ(CannotWriteIn(P("file")), "Not a directory");
}

TEST_F(FileSystemTest, AppendCreatesAndWriteReplacesWithoutLeftovers) {
  AppendTextFile(P("log.txt"), "one\r\n");
  AppendTextFile(P("log.txt"), "two\r\n");
  EXPECT_EQ(ReadTextFile(P("log.txt")), "one\r\ntwo\r\n");
  WriteTextFile(P("log.txt"), "new");
  EXPECT_EQ(ReadTextFile(P("log.txt")), "new");
  int files = 0;
  // is_regular_file() adds 0 or 1, so a temporary file left beside log.txt would bring the count
  // to 2.
  for (auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

// Whether the process holds a descriptor open on the file at path.
bool HeldOpen(const std::string& path) {
  struct stat file {};
  if (::stat(path.c_str(), &file) != 0) return false;
  // Each entry here is a link to an open file, and stat follows it. Files are compared by device
  // and inode, not by name, so a file opened under an earlier name is still recognised.
  for (const auto& e : fs::directory_iterator("/proc/self/fd")) {
    struct stat held {};
    if (::stat(e.path().c_str(), &held) == 0 && held.st_dev == file.st_dev && held.st_ino == file.st_ino) return true;
  }
  return false;
}

TEST_F(FileSystemTest, AnAppendedFileWritesEachTextThroughWholeAndStaysOpen) {
  const std::string log = P("log.txt");
  AppendedFile file;
  file.Append(log, "Error:6\tSource:x\r\n");
  EXPECT_EQ(ReadBinaryFile(log), "Error:6\tSource:x\r\n") << "written through, not kept in a buffer";
  EXPECT_TRUE(HeldOpen(log));
  // A process killed right after a report has it in the file.
  const std::string killed = P("killed.txt");
  // SIGKILL runs no destructor and flushes no buffer, so the text can be in the file only if
  // Append had already handed it to the system.
  if (const pid_t child = ::fork(); child == 0) {
    AppendedFile reporter;
    reporter.Append(killed, "reported\r\n");
    ::raise(SIGKILL);
  } else {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
  }
  EXPECT_EQ(ReadBinaryFile(killed), "reported\r\n");
  // Each text lands whole at the end, between the texts of other writers,
  // however long it is.
  AppendedFile other;
  // One MiB, so that a text far longer than the others must also land in one piece. Both objects
  // have the same log open: "two" has to follow the long text of the other writer, not the place
  // where this one's "one" ended.
  const std::string longer(1 << 20, 'x');
  file.Append(log, "one\r\n");
  other.Append(log, longer + "\r\n");
  file.Append(log, "two\r\n");
  other.Append(log, "three\r\n");
  EXPECT_EQ(ReadBinaryFile(log), "Error:6\tSource:x\r\none\r\n" + longer + "\r\ntwo\r\nthree\r\n");
}

TEST_F(FileSystemTest, AnAppendedFileFollowsTheFileAtItsPath) {
  const std::string log = P("log.txt");
  AppendedFile file;
  file.Append(log, "1\r\n");
  // Removed: a new file takes the next line.
  fs::remove(log);
  // The object may still hold the removed file open. Writing there would succeed but lose the
  // line, because that file no longer has a name.
  file.Append(log, "2\r\n");
  EXPECT_EQ(ReadBinaryFile(log), "2\r\n");
  // Rotated: the old file keeps its lines, the new one gets the next.
  fs::rename(log, P("log.txt.1"));
  file.Append(log, "3\r\n");
  EXPECT_EQ(ReadBinaryFile(P("log.txt.1")), "2\r\n");
  EXPECT_EQ(ReadBinaryFile(log), "3\r\n");
  // Replaced by a rename, as a whole log is saved over it.
  WriteTextFile(log, "saved\r\n");
  // Here the path exists throughout but leads to another file, so checking that something is there
  // would not be enough to notice the change.
  file.Append(log, "4\r\n");
  EXPECT_EQ(ReadBinaryFile(log), "saved\r\n4\r\n");
  // Moving on to a new file must close the old one, or a long-running writer would gather a
  // descriptor with every rotation.
  EXPECT_FALSE(HeldOpen(P("log.txt.1")));
  // Another path: the file there.
  file.Append(P("other.txt"), "5\r\n");
  EXPECT_EQ(ReadBinaryFile(P("other.txt")), "5\r\n");
  EXPECT_EQ(ReadBinaryFile(log), "saved\r\n4\r\n");
}

TEST_F(FileSystemTest, AnAppendedFileIsCreatedAsAnAppendedTextFileIs) {
  // With the mask 027 a file created as 0666 becomes 0640, the value expected below. The mask
  // belongs to the whole process, so it is put back before the first ASSERT, which could leave the
  // test early.
  const mode_t mask = ::umask(027);
  AppendedFile file;
  file.Append(P("kept.txt"), "a\r\n");
  AppendTextFile(P("appended.txt"), "a\r\n");
  ::umask(mask);
  struct stat kept {}, appended {};
  ASSERT_EQ(::stat(P("kept.txt").c_str(), &kept), 0);
  ASSERT_EQ(::stat(P("appended.txt").c_str(), &appended), 0);
  EXPECT_EQ(kept.st_mode & 07777, 0640u);
  EXPECT_EQ(kept.st_mode & 07777, appended.st_mode & 07777);
  // A missing folder is error 76, as for AppendTextFile, unless it is made.
  EXPECT_EQ(ErrorOf([&] { file.Append(P("nodir/x"), "x\r\n"); }), 76);
  EXPECT_EQ(ErrorOf([&] { AppendTextFile(P("nodir/x"), "x\r\n"); }), 76);
  // The constructor's true lets Append make the missing folder, where the default object above
  // reported error 76.
  AppendedFile making(true);
  making.Append(P("made/x"), "x\r\n");
  EXPECT_EQ(ReadBinaryFile(P("made/x")), "x\r\n");
}

TEST_F(FileSystemTest, CopyAndErrors) {
  WriteTextFile(P("a"), "A");
  CopyFile(P("a"), P("b"));
  EXPECT_EQ(ReadTextFile(P("b")), "A");
  WriteTextFile(P("a"), "A2");
  CopyFile(P("a"), P("b"), true);
  EXPECT_EQ(ReadTextFile(P("b")), "A2");
  // The file b exists by now, so a copy that may not overwrite gives 58. A missing file is 53, and
  // a missing folder on the way to the target is 76.
  EXPECT_EQ(ErrorOf([&] { CopyFile(P("a"), P("b"), false); }), 58);
  EXPECT_EQ(ErrorOf([&] { CopyFile(P("missing"), P("c")); }), 53);
  EXPECT_EQ(ErrorOf([&] { ReadTextFile(P("missing")); }), 53);
  EXPECT_EQ(ErrorOf([&] { WriteTextFile(P("nodir/x"), "x"); }), 76);
  EXPECT_EQ(ErrorOf([&] { DeleteFile(P("missing")); }), 53);
  DeleteFile(P("b"));
  EXPECT_FALSE(FileExists(P("b")));
}

TEST_F(FileSystemTest, AFileIsReadWholeWhateverItsSizeAndBytes) {
  // Empty, one byte, around the reader's 64 KiB block, and a few megabytes,
  // with every byte value (NUL, CR, LF, bytes that are no UTF-8) in them.
  for (size_t size : {size_t(0), size_t(1), size_t(65535), size_t(65536), size_t(65537), size_t(3) << 20}) {
    std::string bytes(size, '\0');
    // For i = 0, 1 and 2 this gives 0, 131 and 6 (262 & 0xFF). Without i / 251 the pattern would
    // repeat every 256 bytes, and a block read twice or put in the wrong place would go unnoticed.
    for (size_t i = 0; i < size; ++i) bytes[i] = char((i * 131 + i / 251) & 0xFF);
    const std::string file = P("bytes.bin");
    {
      // Write fills a file beside the target, and Commit puts it at the target's name. The inner
      // block ends the writer before the file is read back.
      FileBeside out(file, "part");
      out.Write(bytes);
      out.Commit();
    }
    EXPECT_EQ(ReadBinaryFile(file), bytes) << size;
    CopyFile(file, P("copy.bin"), true);
    EXPECT_EQ(ReadBinaryFile(P("copy.bin")), bytes) << size;
    // Where the system cannot copy between the two files (its second call
    // after the create), the copy reads and writes them itself.
    FailFileBesideCall(2, EXDEV);
    CopyFile(file, P("read.bin"), true);
    FailFileBesideCall(0, 0);
    EXPECT_EQ(ReadBinaryFile(P("read.bin")), bytes) << size;
  }
  // A file that cannot be opened gives the system's reason; a folder is no file.
  WriteTextFile(P("closed"), "x");
  ::chmod(P("closed").c_str(), 0);
  // Root may read a file whatever its mode, so the refusal can be tested only as another user.
  if (::geteuid() != 0) {
    EXPECT_EQ(ErrorOf([&] { ReadBinaryFile(P("closed")); }), 70);
  }
  EXPECT_EQ(ErrorOf([&] { ReadBinaryFile(dir.string()); }), 53);
}

// Uses lstat, so a link at the path is not followed to its target's mode. The mask 07777 keeps the
// setuid, setgid and sticky bits along with the permissions. On failure the zeroed st gives 0.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// The bare names of all entries, links and folders included. A set makes comparisons independent
// of the order in which the folder lists them.
std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

TEST_F(FileSystemTest, AReplacedFileKeepsItsModeANewOneTakesTheUmaskAndAPrivateOneIs0600) {
  for (mode_t mode : {0600, 0640, 0755}) {
    WriteTextFile(P("d.pwv"), "old");
    ::chmod(P("d.pwv").c_str(), mode);
    WriteTextFile(P("d.pwv"), "new");
    EXPECT_EQ(ModeOf(P("d.pwv")), mode) << std::oct << mode;
    WriteTextFile(P("copy.pwv"), "older");
    ::chmod(P("copy.pwv").c_str(), mode);
    CopyFile(P("d.pwv"), P("copy.pwv"));
    EXPECT_EQ(ModeOf(P("copy.pwv")), mode) << "a copy keeps its own mode, not the source's";
    EXPECT_EQ(ReadTextFile(P("copy.pwv")), "new");
    fs::remove(P("copy.pwv"));
  }
  const mode_t mask = ::umask(027);
  fs::remove(P("fresh"));
  WriteTextFile(P("fresh"), "x");
  // 0666 without the bits of 027 is 0640: a new file has no earlier mode to keep.
  EXPECT_EQ(ModeOf(P("fresh")), 0640);
  ::umask(mask);
  ::chmod(P("fresh").c_str(), 0644);
  // The target was just set to 0644, so 0600 can come neither from it nor from the mask. The
  // second copy shows the same for a target that does not exist yet.
  CopyFile(P("d.pwv"), P("fresh"), true, FileMode::Private);
  EXPECT_EQ(ModeOf(P("fresh")), 0600u) << "a private copy is 0600 whatever was there";
  CopyFile(P("d.pwv"), P("d.tmp"), true, FileMode::Private);
  EXPECT_EQ(ModeOf(P("d.tmp")), 0600u);
}

// A scratch copy (a working copy) is private and lands whole by rename like
// any copy, and is not flushed: it makes one call fewer than a kept copy,
// and a failure at each of its calls leaves the target as it was.
TEST_F(FileSystemTest, AScratchCopyIsPrivateLandsWholeAndIsNotFlushed) {
  const std::string target = P("d.tmp");
  WriteFileAtomic(P("source"), std::string(100000, 'n'));
  // Counts the calls a copy makes: call 1000 is far beyond what it needs, so nothing fails, and
  // turning the failure off returns how many calls were counted.
  auto calls = [&](FileMode mode) {
    FailFileBesideCall(1000, ENOSPC);
    CopyFile(P("source"), target, true, mode);
    return FailFileBesideCall(0, 0);
  };
  WriteTextFile(target, "old");
  ::chmod(target.c_str(), 0644);
  // The kept copy goes first and the scratch copy last, so the mode and content checked below are
  // those the scratch copy left.
  const int kept = calls(FileMode::Kept);
  const int scratch = calls(FileMode::Scratch);
  EXPECT_EQ(scratch, kept - 1);
  EXPECT_EQ(ModeOf(target), 0600u);
  EXPECT_EQ(ReadBinaryFile(target), std::string(100000, 'n'));
  for (int n = 1; n <= scratch; ++n) {
    WriteTextFile(target, "old");
    // Taken after the old target is written and before the failure is armed, so any name added
    // later is a leftover of the failed copy.
    const std::set<std::string> files = Names(dir);
    FailFileBesideCall(n, ENOSPC);
    int number = 0;
    try {
      CopyFile(P("source"), target, true, FileMode::Scratch);
    } catch (const automation::Error& e) {
      number = e.Number();
    }
    // Placed after the try block so that it runs whether or not the copy threw; the next round's
    // WriteTextFile must not meet an armed failure.
    FailFileBesideCall(0, 0);
    EXPECT_EQ(number, 61) << "call " << n;
    EXPECT_EQ(ReadBinaryFile(target), "old") << "call " << n;
    EXPECT_EQ(Names(dir), files) << "call " << n;
  }
}

TEST_F(FileSystemTest, AScratchFileOverAnOldOneLeavesOnlyTheNewOneAndTheOldOneToItsOpener) {
  const std::string target = P("w.tmp");
  WriteFileAtomic(P("source"), std::string(100000, 'n'));
  WriteTextFile(target, "old");
  // Holds the old file open across the copy. Had the copy truncated and refilled that file, this
  // descriptor would read 'n' bytes; since a new file took the name, it still reads "old".
  const int opener = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(opener, 0);
  CopyFile(P("source"), target, true, FileMode::Scratch);
  EXPECT_EQ(ReadBinaryFile(target), std::string(100000, 'n'));
  EXPECT_EQ(Names(dir), (std::set<std::string>{"source", "w.tmp"})) << "the old file leaves no name behind";
  // Zeroed, so the three bytes read are followed by a NUL and can be compared as a string.
  char old[8] = {};
  EXPECT_EQ(::pread(opener, old, sizeof old, 0), 3);
  EXPECT_STREQ(old, "old");
  ::close(opener);
  // A link at the target is replaced, never followed.
  const std::string victim = P("victim");
  WriteTextFile(victim, "precious");
  fs::remove(target);
  fs::create_symlink(victim, target);
  CopyFile(P("source"), target, true, FileMode::Scratch);
  EXPECT_FALSE(fs::is_symlink(target));
  EXPECT_EQ(ReadBinaryFile(target), std::string(100000, 'n'));
  EXPECT_EQ(ReadTextFile(victim), "precious");
}

TEST_F(FileSystemTest, LinksPlantedAtTemporaryNamesAreLeftAloneWithTheirTargetsUnchanged) {
  const std::string victim = (dir / "victim").string();
  WriteTextFile(victim, "precious");
  WriteTextFile(P("t.rvq"), "old");
  // The fixed names written beside a target before, and the random kinds.
  const char* planted[] = {"t.rvq.part", "t.rvq.~export", "t.rvq.~export.exporting", "t.rvq.01234567.part",
                           "t.rvq.89abcdef.saving"};
  for (const char* name : planted) fs::create_symlink(victim, dir / name);
  WriteTextFile(P("t.rvq"), "new");
  // Source and target are the same path, so the content has to survive a copy of the file over
  // itself.
  CopyFile(P("t.rvq"), P("t.rvq"), true);
  RemoveLeftovers(P("t.rvq"));
  EXPECT_EQ(ReadTextFile(victim), "precious");
  EXPECT_EQ(ReadTextFile(P("t.rvq")), "new");
  // Two of these names have the exact shape of a leftover, with eight hex digits and a known kind,
  // yet RemoveLeftovers must leave them because they are links.
  for (const char* name : planted) EXPECT_TRUE(fs::is_symlink(dir / name)) << name;
  // A link at the target itself is replaced, not written through.
  fs::remove(P("t.rvq"));
  fs::create_symlink(victim, P("t.rvq"));
  WriteTextFile(P("t.rvq"), "mine");
  EXPECT_EQ(ReadTextFile(victim), "precious");
  EXPECT_FALSE(fs::is_symlink(P("t.rvq")));
}

TEST_F(FileSystemTest, LeftoversOfTheTargetAreRemovedAndNothingElse) {
  const std::string design = P("D.pwv");
  WriteTextFile(design, "design");
  WriteTextFile(P("outside"), "kept");
  // A leftover is the target's name, eight hex digits in either case and a kind: part, saving or
  // exporting. The last one is a leftover of a leftover, with that ending twice.
  const std::vector<std::string> leftovers = {"D.pwv.0123abcd.part", "D.pwv.89ABCDEF.saving",
                                              "D.pwv.00000000.exporting", "D.pwv.0123abcd.part.fedcba98.saving"};
  // Near misses: an ending after the kind, a letter that is no hex digit, seven digits instead of
  // eight, an unknown kind, no kind at all, or the name of another target.
  const std::vector<std::string> others = {
      "D.pwv.part",           "D.pwv.0123abcd.part.keep", "D.pwv.0123abcg.part",
      "D.pwv.0123abc.part",   "E.pwv.0123abcd.part",      "xD.pwv.0123abcd.part",
      "D.pwv.0123abcd.other", "D.tmp.0123abcd.saving",    "D.pwv.0123abcd.part.fedcba98"};
  for (const auto& name : leftovers) WriteTextFile(P(name.c_str()), "left");
  for (const auto& name : others) WriteTextFile(P(name.c_str()), "other");
  fs::create_symlink(P("outside"), P("D.pwv.11111111.part"));
  fs::create_directory(P("D.pwv.22222222.saving"));
  WriteTextFile(P("D.pwv.33333333.part"), "a stranger's");
  // Only root can give a file to another user. Otherwise the "stranger's" file belongs to the user
  // running the test, counts as an ordinary leftover and is taken out of the expected names below.
  const bool root = ::getuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(P("D.pwv.33333333.part").c_str(), 4321, 4321), 0);
  }
  std::set<std::string> expected = Names(dir);
  for (const auto& name : leftovers) expected.erase(name);
  if (!root) expected.erase("D.pwv.33333333.part");
  RemoveLeftovers(design);
  EXPECT_EQ(Names(dir), expected);
  EXPECT_EQ(ReadTextFile(P("outside")), "kept");
  EXPECT_EQ(ReadTextFile(design), "design");
  // The working copy's own leftovers go with its name.
  RemoveLeftovers(P("D.tmp"));
  EXPECT_FALSE(fs::exists(P("D.tmp.0123abcd.saving")));
}

// A writer that closes the file and works on it by its name (the compile's
// copy) can, whatever the target's mode: the mode comes only at the commit.
TEST_F(FileSystemTest, AKeptModeComesOnlyOnceTheFileIsWhole) {
  // 0444 and 0400 deny the owner writing and 0222 denies reading, so applying the mode before the
  // commit would hinder work on the file by its name.
  for (mode_t mode : {0444, 0400, 0640, 0222}) {
    const std::string target = P("t.rvq");
    fs::remove(target);
    WriteTextFile(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), mode), 0);
    FileBeside part(target, "part");
    EXPECT_EQ(ModeOf(part.Path()), 0600u) << std::oct << mode;
    part.Write("new");
    // Closed before WriteFileAtomic puts another file at the same name. Commit must land what is
    // at that name then, "newer" and not "new", and give it the target's mode.
    part.Close();
    EXPECT_EQ(ModeOf(part.Path()), 0600u) << std::oct << mode;
    // What a storage library does with the copy by its name.
    WriteFileAtomic(part.Path(), "newer");
    EXPECT_EQ(ModeOf(part.Path()), 0600u) << std::oct << mode;
    part.Commit();
    EXPECT_EQ(ModeOf(target), mode) << std::oct << mode;
    ::chmod(target.c_str(), 0600);
    // The mode was opened up just before, because 0222 would keep anyone but root from reading the
    // file.
    EXPECT_EQ(ReadTextFile(target), "newer");
  }
}

TEST_F(FileSystemTest, ATargetThatMayNotBeReplacedSaysWhy) {
  EXPECT_EQ(WhyReadOnly(P("missing")), "");
  WriteTextFile(P("w"), "x");
  EXPECT_EQ(WhyReadOnly(P("w")), "");
  // Read-only for root too: nobody may write it.
  for (mode_t mode : {0444, 0400, 0555}) {
    ::chmod(P("w").c_str(), mode);
    EXPECT_EQ(WhyReadOnly(P("w")), "it is read-only") << std::oct << mode;
  }
}

// What killed compiles and exports left beside every runtime file of a
// folder; the rules of RemoveLeftovers hold for each.
TEST_F(FileSystemTest, LeftoversBesideEveryTargetOfAKindAreRemoved) {
  const std::vector<std::string> leftovers = {"a.rvq.0123abcd.part", "Loans 2.rvq.89ABCDEF.part",
                                              "a.rvq.0123abcd.part.fedcba98.saving", "x.y.rvq.00000000.part"};
  // Left alone: the target itself, a missing or short run of digits, nothing before the extension,
  // the extension in capitals or with a letter added, a longer kind, and another extension.
  const std::vector<std::string> others = {"a.rvq",       "a.rvq.part",          ".rvq.0123abcd.part",
                                           "a.RVQ.0123abcd.part", "a.rvq.0123abcd.partx", "a.rvqx.0123abcd.part",
                                           "a.csv.0123abcd.exporting", "a.rvq.0123abc.part"};
  for (const auto& name : leftovers) WriteTextFile(P(name.c_str()), "left");
  for (const auto& name : others) WriteTextFile(P(name.c_str()), "other");
  WriteTextFile(P("outside"), "kept");
  fs::create_symlink(P("outside"), P("b.rvq.11111111.part"));
  fs::create_directory(P("b.rvq.22222222.part"));
  WriteTextFile(P("b.rvq.33333333.part"), "a stranger's");
  const bool root = ::getuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(P("b.rvq.33333333.part").c_str(), 4321, 4321), 0);
  }
  // Built from what is really there, so the link, the folder and the near misses stay expected
  // without being listed again.
  std::set<std::string> expected = Names(dir);
  for (const auto& name : leftovers) expected.erase(name);
  if (!root) expected.erase("b.rvq.33333333.part");
  RemoveLeftoversIn(dir.string(), ".rvq");
  EXPECT_EQ(Names(dir), expected);
  EXPECT_EQ(ReadTextFile(P("outside")), "kept");
  RemoveLeftoversIn(dir.string(), ".csv");
  EXPECT_FALSE(fs::exists(P("a.csv.0123abcd.exporting")));
}

TEST_F(FileSystemTest, AWriteFailingAtEachCallLeavesThePreviousFileWholeAndNothingBeside) {
  const std::string target = P("d.pwv");
  const std::string before(300000, 'o');
  const std::string after(200000, 'n');
  WriteFileAtomic(P("source"), after);
  // The lambdas refer to locals of this test, so the writers must not outlive it.
  struct Writer {
    const char* name;
    std::function<void()> write;
  } writers[] = {
      {"WriteFileAtomic", [&] { WriteFileAtomic(target, after); }},
      {"CopyFile", [&] { CopyFile(P("source"), target); }},
  };
  for (const auto& w : writers) {
    // Has no bound of its own: n grows until it passes the number of calls the writer makes. With
    // five calls, rounds 1 to 5 would fail and round 6 would succeed with calls = 5, less than n.
    for (int n = 1;; ++n) {
      // Each round starts again from the old content and mode 0640, so a round that succeeds also
      // shows that the mode was kept.
      WriteFileAtomic(target, before);
      ::chmod(target.c_str(), 0640);
      const std::set<std::string> files = Names(dir);
      FailFileBesideCall(n, ENOSPC);
      std::string description;
      int number = 0;
      try {
        w.write();
      } catch (const automation::Error& e) {
        number = e.Number();
        description = e.Description();
      }
      const int calls = FailFileBesideCall(0, 0);
      if (number == 0) {
        EXPECT_LT(calls, n) << w.name << " succeeded although call " << n << " failed";
        EXPECT_EQ(ReadBinaryFile(target), after) << w.name;
        EXPECT_EQ(ModeOf(target), 0640u) << w.name;
        EXPECT_GE(n, 4) << w.name << ": create, write, flush and rename";
        break;
      }
      EXPECT_EQ(number, 61) << w.name << " call " << n;
      EXPECT_NE(description.find("(No space left on device)"), std::string::npos) << description;
      EXPECT_EQ(ReadBinaryFile(target), before) << w.name << " call " << n;
      EXPECT_EQ(Names(dir), files) << w.name << " call " << n;
      // Stops the test if a writer keeps failing however high n gets.
      ASSERT_LT(n, 100);
    }
  }
}

// Needs no fixture, as the paths are only taken apart and need not exist. BuildPath adds a
// separator only where the folder does not already end in one.
TEST(FileSystemPaths, Parts) {
  EXPECT_EQ(GetExtensionName("/x/design.pwv"), "pwv");
  EXPECT_EQ(GetBaseName("/x/design.pwv"), "design");
  EXPECT_EQ(GetFileName("/x/design.pwv"), "design.pwv");
  EXPECT_EQ(GetParentFolderName("/x/design.pwv"), "/x");
  EXPECT_EQ(BuildPath("/x", "y"), "/x/y");
  EXPECT_EQ(BuildPath("/x/", "y"), "/x/y");
}

}  // namespace
