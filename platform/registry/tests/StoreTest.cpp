/*
 * Runs Store and Batch against real files in a temporary folder that the fixture makes for each
 * test and removes afterwards. A test changes settings through one store, then checks them through
 * that store, through a fresh one, or in the raw bytes and mode of the file. Damage reports are
 * collected in the fixture instead of going to the standard error. Some tests fork, because the
 * file lock and the loss of a killed process's batch show only between processes.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "registry/Store.h"

namespace fs = std::filesystem;

namespace {

// The trailing separator lets a subkey's name be appended directly; used alone, the path loses it
// in NormalPath.
const std::string kRoot = "SOFTWARE\\Velmora Corporation\\pwqDesigner\\";

class StoreTest : public ::testing::Test {
 protected:
  // mkdtemp replaces the X's inside t, so dir is taken from t after the call. The "pathwise"
  // folder is left missing on purpose: tests check when a store creates it.
  void SetUp() override {
    std::string t = (fs::temp_directory_path() / "registryXXXXXX").string();
    ASSERT_TRUE(::mkdtemp(t.data()));
    dir = t;
    file = (dir / "pathwise" / "registry").string();
    registry::SetReporter([this](const std::string& m) { reports.push_back(m); });
  }
  // The reporter is shared by the whole process and holds this fixture's address, so it must be
  // reset before the fixture goes. An empty one sends reports to the standard error again.
  void TearDown() override {
    registry::SetReporter({});
    fs::remove_all(dir);
  }
  // A missing file reads as "", the same as an empty one.
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Writes past the store, without its lock or its rename, as another program would.
  void Write(const std::string& text) {
    fs::create_directories(fs::path(file).parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  // Gives 0 when the path cannot be read, so a missing file never passes for one with mode 0600.
  static unsigned Mode(const fs::path& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
  }

  fs::path dir;
  std::string file;
  // The messages of the running test, in the order they came.
  std::vector<std::string> reports;
};

TEST_F(StoreTest, AValueNeverWrittenIsAbsentAndAnEmptyOneReadsEmpty) {
  registry::Store store(file);
  EXPECT_EQ(store.Value(kRoot, "NoGSRun"), std::nullopt);
  ASSERT_TRUE(store.SetValue(kRoot, "NoGSRun", ""));
  EXPECT_EQ(store.Value(kRoot, "NoGSRun"), "");
  EXPECT_TRUE(store.ValueExists(kRoot, "NoGSRun"));
  EXPECT_FALSE(store.ValueExists(kRoot, "Program Path"));
  EXPECT_EQ(store.Value(kRoot + "View", "NoGSRun"), std::nullopt);
  // A new store has no keys of its own yet, so this shows that the empty text reached the file.
  EXPECT_EQ(registry::Store(file).Value(kRoot, "NoGSRun"), "");
}

TEST_F(StoreTest, ReadsCreateNothingAndLeaveTheFileAsItIs) {
  registry::Store store(file);
  EXPECT_FALSE(store.Value(kRoot + "MRU", "File1"));
  EXPECT_FALSE(store.KeyExists(kRoot + "MRU"));
  EXPECT_FALSE(fs::exists(dir / "pathwise"));

  // A file written by hand, in an order and spelling the store would not write.
  const std::string text =
      "[software\\velmora "
      "corporation\\pwqdesigner]\nzeta=1\nAlpha=2\n\n[Other]\n";
  Write(text);
  // The first store has already loaded its empty view and would not look at the file again, so a
  // new one is needed.
  registry::Store reader(file);
  EXPECT_FALSE(reader.Value(kRoot + "MRU", "File1"));
  EXPECT_FALSE(reader.Value("Missing\\Key", ""));
  EXPECT_FALSE(reader.KeyExists(kRoot + "MRU"));
  EXPECT_FALSE(reader.ValueExists(kRoot, "Beta"));
  EXPECT_EQ(reader.Value(kRoot, "ALPHA"), "2");
  // The edit finds nothing to erase and returns false, which ends the change before the rewrite. A
  // rewrite would sort the names and drop the blank line, so the comparison of bytes below would
  // notice it.
  EXPECT_FALSE(reader.DeleteValue(kRoot, "Beta"));
  EXPECT_EQ(Read(file), text);
  EXPECT_EQ(fs::directory_iterator(dir / "pathwise")->path().filename(), "registry");
}

TEST_F(StoreTest, KeysAndNamesMatchInAnyCase) {
  registry::Store store(file);
  ASSERT_TRUE(store.SetValue(kRoot + "View", "LayoutVersion", "1.51"));
  EXPECT_EQ(store.Value("software\\VELMORA corporation\\PWQdesigner\\view", "layoutversion"), "1.51");
  EXPECT_TRUE(store.KeyExists("Software\\Velmora Corporation"));
  EXPECT_TRUE(store.KeyExists("software"));
  // Ancestors are whole parts of a path; the beginning of a part's name is not a key.
  EXPECT_FALSE(store.KeyExists("Software\\Velmora"));
  // A write in another case replaces the value; the first spelling stays.
  ASSERT_TRUE(store.SetValue(kRoot + "VIEW", "LAYOUTVERSION", "1.52"));
  EXPECT_EQ(store.Value(kRoot + "View", "LayoutVersion"), "1.52");
  EXPECT_NE(Read(file).find("LayoutVersion=1.52\n"), std::string::npos);
  EXPECT_TRUE(store.DeleteValue(kRoot + "view", "layoutVERSION"));
  EXPECT_FALSE(store.ValueExists(kRoot + "View", "LayoutVersion"));
  EXPECT_TRUE(store.KeyExists(kRoot + "View"));  // the key stays
  ASSERT_TRUE(store.CreateKey(kRoot + "View\\PrintSettings"));
  EXPECT_TRUE(registry::Store(file).KeyExists(kRoot + "VIEW\\printsettings\\"));
}

TEST_F(StoreTest, TextsComeBackExactly) {
  registry::Store store(file);
  // Each text serves as a name and as a value, so the stricter escaping of names is tried too. The
  // padded one shows that spaces are not trimmed.
  const std::string texts[] = {"C:\\Program Files\\pwq\\", "a=b\n[c]\r\n%20", "Grüße, 世界", " padded  "};
  for (const auto& t : texts) {
    ASSERT_TRUE(store.SetValue(kRoot + "MRU", t, t));
  }
  registry::Store again(file);
  for (const auto& t : texts) EXPECT_EQ(again.Value(kRoot + "MRU", t), t);
}

TEST_F(StoreTest, TwoStoresOnOneFileKeepEachOthersValues) {
  registry::Store a(file), b(file);
  ASSERT_TRUE(a.SetValue(kRoot, "NoGSRun", "1"));
  // b reads the file for the first time here. From now on its view is renewed only by its own
  // changes, which load the file again.
  EXPECT_EQ(b.Value(kRoot, "NoGSRun"), "1");
  // Each change starts from the file as the other store left it.
  ASSERT_TRUE(b.SetValue(kRoot + "MRU", "File1", "/home/u/a.pwq"));
  ASSERT_TRUE(a.SetValue(kRoot + "MRU", "Path", "/home/u"));
  EXPECT_EQ(a.Value(kRoot + "MRU", "File1"), "/home/u/a.pwq");
  ASSERT_TRUE(b.SetValue(kRoot, "Program Path", "/opt/pwq/"));
  EXPECT_EQ(b.Value(kRoot + "MRU", "Path"), "/home/u");
  ASSERT_TRUE(a.DeleteValue(kRoot, "NoGSRun"));
  // This change also makes b load the file after a's deletion; without it b would still show the
  // deleted value from its earlier view.
  ASSERT_TRUE(b.SetValue(kRoot + "View", "LayoutVersion", "1.51"));
  registry::Store c(file);
  // b answers from the keys of its last change and c from the file, and both must agree.
  for (auto* s : {&b, &c}) {
    EXPECT_FALSE(s->ValueExists(kRoot, "NoGSRun"));
    EXPECT_EQ(s->Value(kRoot + "MRU", "File1"), "/home/u/a.pwq");
    EXPECT_EQ(s->Value(kRoot + "MRU", "Path"), "/home/u");
    EXPECT_EQ(s->Value(kRoot, "Program Path"), "/opt/pwq/");
    EXPECT_EQ(s->Value(kRoot + "View", "LayoutVersion"), "1.51");
  }
}


// Stores share what they parsed of an unchanged file, so an edit made in
// place by another program (same inode, same size) must still be seen,
// whether it comes long after the file was read or within the same tick of
// the file's clock.
TEST_F(StoreTest, AFileEditedInPlaceByAnotherProgramReadsAsEdited) {
  for (const bool settled : {false, true}) {
    SCOPED_TRACE(settled ? "edited after the file settled" : "edited at once");
    Write("[K]\nv=1\n");
    // Longer than the two seconds that a file time without nanoseconds needs to count as settled.
    // The first read below is then cached and the second served from the cache; in the other round
    // the file is too fresh to be cached.
    if (settled) std::this_thread::sleep_for(std::chrono::milliseconds(2200));
    EXPECT_EQ(registry::Store(file).Value("K", "v"), "1");
    EXPECT_EQ(registry::Store(file).Value("K", "v"), "1");
    {
      // Opening for both reading and writing does not truncate, so inode and size stay the same.
      // Offset 6 is the "1": four bytes for "[K]" and its line end, then two for "v=".
      std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
      out.seekp(6);
      out << '2';
    }
    EXPECT_EQ(registry::Store(file).Value("K", "v"), "2");
    EXPECT_EQ(registry::Store(file).Value("K", "v"), "2");
  }
}
// Each change locks, loads, edits and renames as one step. If a process loaded the file before
// another's rename and wrote after it, the other's value would be missing at the end.
TEST_F(StoreTest, StoresInManyProcessesLoseNoChange) {
  const int kProcesses = 4, kEach = 25;
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child leaves through _exit, so it neither runs TearDown, which would delete the folder
    // under the others, nor goes on with the remaining tests.
    if (pid == 0) {
      bool ok = true;
      // SetValue stands before "&& ok", so the remaining writes are still made after one has
      // failed.
      for (int i = 0; i < kEach; ++i)
        ok =
            registry::Store(file).SetValue(kRoot + "MRU", "P" + std::to_string(p) + "_" + std::to_string(i), "x") && ok;
      ::_exit(ok ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  registry::Store store(file);
  for (int p = 0; p < kProcesses; ++p)
    for (int i = 0; i < kEach; ++i)
      EXPECT_TRUE(store.ValueExists(kRoot + "MRU", "P" + std::to_string(p) + "_" + std::to_string(i))) << p << " " << i;
}

TEST_F(StoreTest, TheFileIsPrivateToTheUser) {
  // This mask would let others read files and folders made with the usual modes. It belongs to the
  // whole process, so the result is stored and the mask put back before an assertion can leave the
  // test.
  mode_t old = ::umask(022);
  registry::Store store(file);
  bool written = store.SetValue(kRoot, "NoGSRun", "1");
  ::umask(old);
  ASSERT_TRUE(written);
  EXPECT_EQ(Mode(file), 0600u);
  EXPECT_EQ(Mode(dir / "pathwise"), 0700u);
  // A rewrite keeps the mode, and no temporary file stays behind.
  ASSERT_TRUE(store.SetValue(kRoot, "NoGSRun", "0"));
  EXPECT_EQ(Mode(file), 0600u);
  // The lock file is never removed, so it is expected beside the settings.
  for (const auto& e : fs::directory_iterator(dir / "pathwise"))
    EXPECT_TRUE(e.path().filename() == "registry" || e.path().filename() == "registry.lock") << e.path();
}

TEST_F(StoreTest, TheDefaultFileLiesUnderTheConfigFolder) {
  const char* old = std::getenv("XDG_CONFIG_HOME");
  // A copy is needed, since setenv may invalidate the text that getenv returned.
  std::string saved = old ? old : "";
  ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
  EXPECT_EQ(registry::DefaultPath(), file);
  EXPECT_EQ(registry::Store().Path(), file);
  ::unsetenv("XDG_CONFIG_HOME");
  std::string home = std::getenv("HOME") ? std::getenv("HOME") : ".";
  EXPECT_EQ(registry::DefaultPath(), home + "/.config/pathwise/registry");
  if (old) ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
}

TEST_F(StoreTest, ADamagedFileIsReadAsFarAsItParsesAndKeptBeforeTheRewrite) {
  // Three parts are damaged: the line without "=", the value with a byte that is not UTF-8, and
  // the last line, which has no line end. The value under K\Sub shows that reading goes on after
  // damage.
  const std::string damaged = std::string("[K]\ngood=1\nno separator\nbad=\xff\n[K\\Sub]\nalso=2\ncut=") + "abc";
  Write(damaged);
  registry::Store store(file);
  EXPECT_EQ(store.Value("K", "good"), "1");
  EXPECT_EQ(store.Value("K\\Sub", "also"), "2");
  EXPECT_FALSE(store.ValueExists("K", "bad"));
  EXPECT_FALSE(store.ValueExists("K\\Sub", "cut"));
  // The report is remembered by path and stamp, and both are the same for this store.
  EXPECT_EQ(registry::Store(file).Value("K", "good"),
            "1");  // another store: no second report
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find(file), std::string::npos);
  EXPECT_NE(reports[0].find("3 parts were skipped"), std::string::npos) << reports[0];
  EXPECT_NE(reports[0].find(file + ".bad"), std::string::npos) << reports[0];
  EXPECT_FALSE(fs::exists(file + ".bad"));  // reads change nothing

  // The change loads the file again under the lock, finds the damage, links the file to its ".bad"
  // name and only then renames the new one into place.
  ASSERT_TRUE(store.SetValue("K", "new", "3"));
  EXPECT_EQ(Read(file + ".bad"), damaged);
  EXPECT_EQ(Mode(file + ".bad"), 0600u);
  // The three damaged parts are gone, and the new value stands in the order of the folded names.
  EXPECT_EQ(Read(file), "[K]\ngood=1\nnew=3\n[K\\Sub]\nalso=2\n");
  // The file is sound again: the kept copy is not replaced by later changes.
  ASSERT_TRUE(store.SetValue("K", "newer", "4"));
  EXPECT_EQ(Read(file + ".bad"), damaged);
  EXPECT_EQ(reports.size(), 1u);
}

TEST_F(StoreTest, AHugeFileIsCutAndStillUsable) {
  std::string text = "[K]\nfirst=1\n";
  // A line has 4099 bytes and repeats one name, so the file is far over the limit while the keys
  // read from it fit easily in the rewrite.
  const std::string line = "f=" + std::string(4096, 'x') + "\n";
  while (text.size() <= registry::kMaxFileSize + 4096) text += line;
  Write(text);
  registry::Store store(file);
  EXPECT_EQ(store.Value("K", "first"), "1");
  EXPECT_EQ(reports.size(), 1u);
  ASSERT_TRUE(store.SetValue("K", "second", "2"));
  // The copy is a link to the old file, so it also holds the bytes beyond the limit that were
  // never read.
  EXPECT_EQ(Read(file + ".bad"), text);
  EXPECT_EQ(registry::Store(file).Value("K", "second"), "2");
  EXPECT_EQ(reports.size(), 1u);
}

TEST_F(StoreTest, AChangeThatCannotBeWrittenFailsAndKeepsTheFile) {
  registry::Store store(file);
  ASSERT_TRUE(store.SetValue("K", "a", "1"));
  // The text alone fills the limit, so with its key and name the formatted file exceeds it and is
  // refused before anything is written.
  EXPECT_FALSE(store.SetValue("K", "big", std::string(registry::kMaxFileSize, 'x')));
  // After the failure the store loads the file again, which drops the rejected value from its
  // view.
  EXPECT_FALSE(store.ValueExists("K", "big"));
  EXPECT_EQ(Read(file), "[K]\na=1\n");
  // A file that cannot be read is not written over.
  ASSERT_EQ(::chmod(file.c_str(), 0), 0);
  if (::access(file.c_str(), R_OK) != 0) {  // root reads it anyway
    EXPECT_FALSE(registry::Store(file).SetValue("K", "b", "2"));
  }
  ::chmod(file.c_str(), 0600);
  EXPECT_EQ(Read(file), "[K]\na=1\n");
  // A file in the way of the folder.
  registry::Store blocked((fs::path(file) / "registry").string());
  // The parent of this path is the settings file itself, so making the folder fails. The read
  // below finds no file at the path and reports the value as absent.
  EXPECT_FALSE(blocked.SetValue("K", "a", "1"));
  EXPECT_FALSE(blocked.Value("K", "a"));
}

TEST_F(StoreTest, TellsWhyItsFileCannotBeWrittenAndMakesItsFolderWhenItCan) {
  registry::Store store(file);
  EXPECT_EQ(store.Unwritable(), "");
  EXPECT_EQ(Mode(dir / "pathwise"), 0700u) << "made as a change makes it";
  // Equality with a default-made iterator means the folder is empty; no lock file is there either,
  // as the check takes no lock.
  EXPECT_EQ(fs::directory_iterator(dir / "pathwise"), fs::directory_iterator()) << "the trial file is gone";
  // A file where the folder would be: nobody can write there, root included.
  std::ofstream(dir / "blocked") << "a file";
  registry::Store blocked((dir / "blocked" / "pathwise" / "registry").string());
  // The search for an existing parent stops at the plain file and sets ENOTDIR, whose system text
  // this is.
  EXPECT_EQ(blocked.Unwritable(), "Not a directory");
  EXPECT_FALSE(blocked.SetValue(kRoot, "a", "1"));
}

}  // namespace

namespace {

TEST_F(StoreTest, ABatchWritesAllItsChangesInOneRewriteAndItsStoresReadThemMeanwhile) {
  ASSERT_TRUE(registry::Store(file).SetValue(kRoot, "Kept", "old"));
  const std::string before = Read(file);
  {
    registry::Batch batch(file);
    // Each call uses a store of its own, so the changes can meet only in the batch, where later
    // stores load the file and replay the earlier edits.
    ASSERT_TRUE(registry::Store(file).SetValue(kRoot + "View", "GridSpacing", "120"));
    ASSERT_TRUE(registry::Store(file).CreateKey(kRoot + "MRU"));
    ASSERT_TRUE(registry::Store(file).SetValue(kRoot + "MRU", "File1", "/home/a/b.pwv"));
    ASSERT_TRUE(registry::Store(file).DeleteValue(kRoot, "Kept"));
    // The replayed deletion has already removed the value, so this edit changes nothing and is not
    // added to the batch.
    EXPECT_FALSE(registry::Store(file).DeleteValue(kRoot, "Kept")) << "gone already";
    {
      // Its edits go to the outer batch, and its own end writes nothing.
      registry::Batch inner(file);  // joins the open one
      ASSERT_TRUE(registry::Store(file).SetValue(kRoot, "NoGSRun", "1"));
    }
    EXPECT_EQ(Read(file), before) << "nothing written before the batch ends";
    registry::Store reader(file);
    EXPECT_EQ(reader.Value(kRoot + "View", "GridSpacing"), "120");
    EXPECT_EQ(reader.Value(kRoot + "MRU", "File1"), "/home/a/b.pwv");
    EXPECT_EQ(reader.Value(kRoot, "NoGSRun"), "1");
    EXPECT_FALSE(reader.ValueExists(kRoot, "Kept"));
  }
  // The outer batch has ended, so its edits were applied in order to a fresh load of the file and
  // written.
  registry::Store after(file);
  EXPECT_EQ(after.Value(kRoot + "View", "GridSpacing"), "120");
  EXPECT_EQ(after.Value(kRoot + "MRU", "File1"), "/home/a/b.pwv");
  EXPECT_EQ(after.Value(kRoot, "NoGSRun"), "1");
  EXPECT_FALSE(after.ValueExists(kRoot, "Kept"));
  // Another file is not in the batch.
  const std::string other = (dir / "other" / "registry").string();
  {
    registry::Batch batch(file);
    // Stores find their batch by comparing path texts, so this one finds none and writes directly.
    ASSERT_TRUE(registry::Store(other).SetValue(kRoot, "A", "1"));
    EXPECT_NE(Read(other).find("A=1\n"), std::string::npos) << "written at once";
  }
}

TEST_F(StoreTest, AProcessKilledInsideABatchLeavesTheFileAsItWas) {
  ASSERT_TRUE(registry::Store(file).SetValue(kRoot, "RegistryDataSet", "1"));
  ASSERT_TRUE(registry::Store(file).SetValue(kRoot + "View", "StartDTEditorOnOpen", "True"));
  const std::string before = Read(file);
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The batch is still open when the signal comes. SIGKILL runs no destructors, so the 51 queued
    // edits are never committed.
    registry::Batch batch(file);
    for (int i = 0; i < 50; ++i) registry::Store(file).SetValue(kRoot + "View", "V" + std::to_string(i), "x");
    registry::Store(file).DeleteValue(kRoot + "View", "StartDTEditorOnOpen");
    ::kill(::getpid(), SIGKILL);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  // Rules out that the child ended in another way, such as by reaching _exit, which would not
  // prove the case.
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(Read(file), before);
}

}  // namespace
