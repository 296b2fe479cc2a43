// The desktop runtime file made from a real design: what it keeps and
// drops, the messages, and the ways the command ends.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <deque>
#include <filesystem>

#include "CompileFakes.h"
#include "document/tests/FakeFileDialogs.h"
#include "compile/frmRVQCompile.h"
#include "forms/CommonDialogs.h"
#include "resources/StringTable.h"

namespace designer::test {
namespace {

using resources::LoadResString;

// What olefile, an independent reader, lists of a compound file.
std::string OleDump(const std::string& path) {
  // Collects what the command prints. When it can't be started the result is empty, and a search
  // for an unwanted stream would then succeed for the wrong reason, so pair each absence check
  // with a presence check on the same dump.
  std::string out;
  const std::string command = std::string(PW_OLEFILE_PYTHON) + " " + PW_OLEFILE_DUMP + " '" + path + "'";
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    ::pclose(p);
  }
  return out;
}

class DesktopFile : public CompileTest {
 protected:
  // Gives each test a design that compiles without errors: Start jumps to End, and two streams
  // hold content that must survive in the target. The dirty flag is cleared last, after the
  // changes made here.
  DesktopFile() {
    forms::SetDialogService(dialogs);
    doc.setName("Order.pwv");
    doc.StorageFile()->setDocAuthor("Ann");
    auto files = doc.StorageFile()->CFilesIO();
    for (const char* stream : {"\\Databases\\Colours", "\\Images\\Logo"}) {
      files->Load(stream);
      files->PutLine("kept");
      files->CloseLoadedFile();
    }
    // Makes the fake host's CLExists answer true for the stream written above.
    host.lists.insert("Colours");
    Add(MakeDecision(1, "Start", ctlInfo, {"!GO 2"}));
    Add(MakeDecision(2, "End", ctlDone));
    doc.setDirty(false);
  }
  ~DesktopFile() override { forms::SetDialogService(nullptr); }
  // What has to hold after a compile however it ended. The last line takes the final SetProgress
  // call, so at least one must have been recorded.
  void ExpectFlagsCleared() {
    EXPECT_EQ(compile.CompiledFile(), "");
    EXPECT_FALSE(compile.CompilingRVQ());
    EXPECT_FALSE(compile.Validation().CompileRVQ());
    EXPECT_FALSE(host.compiling);
    EXPECT_EQ(Calls("SetProgress").back(), "SetProgress -1");
  }
  std::shared_ptr<FakeFileDialogs> dialogs = std::make_shared<FakeFileDialogs>();
  std::string target = (state / "Order.rvq").string();
};

TEST_F(DesktopFile, TheTargetKeepsAllButTheDesignerStreams) {
  // The target already exists, so this run also covers replacing a file.
  scripting::WriteTextFile(target, "an older target");
  dialogs->answers = {target};
  compile.CompileToRVQ();
  ASSERT_EQ(dialogs->asked.size(), 1u);
  EXPECT_EQ(dialogs->asked[0].fileName, "Order");
  EXPECT_EQ(messages, (std::vector<std::string>{LoadResString(12513)}));
  EXPECT_EQ(Calls("AddLog"),
            (std::vector<std::string>{"AddLog " + LoadResString(14009), "AddLog Compile completed successfully."}));
  // The design is opened again exactly once, after the copy.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"FileOpen " + design}));
  ExpectFlagsCleared();

  const std::string dump = OleDump(target);
  EXPECT_NE(dump.find("stream DecisionTreeData\\Basic\\RulesFile"), std::string::npos) << dump;
  EXPECT_NE(dump.find("stream Databases\\Colours"), std::string::npos) << dump;
  EXPECT_NE(dump.find("stream Images\\Logo"), std::string::npos) << dump;
  EXPECT_EQ(dump.find("DevFile"), std::string::npos) << dump;
  EXPECT_EQ(dump.find("Plotboard"), std::string::npos) << dump;
  EXPECT_NE(dump.find("title Order"), std::string::npos) << dump;
  EXPECT_NE(dump.find("author Ann"), std::string::npos) << dump;
  // Finding DevFile in the design proves that the save did write it, so its absence from the
  // target means it was dropped there.
  const std::string designDump = OleDump(design);
  EXPECT_NE(designDump.find("DevFile"), std::string::npos) << "the design keeps its streams";
  EXPECT_FALSE(scripting::FileExists(target + ".part"));
  EXPECT_EQ(doc.StorageFile()->strFilePath(), (state / "Order.tmp").string()) << "the design is open again";
}

TEST_F(DesktopFile, WarningsGiveTheirOwnMessageAndTheFileIsStillMade) {
  Add(MakeDecision(3, "Call", ctlInfo, {"!CALL", "!GO 2"}));
  // Start now holds !GO 2 and !GO 3, so the added decision is the destination of a jump. The
  // result is warnings, which unlike errors still leave a finished target, with Order.log beside
  // the design.
  app.decisions.Item(Variant(1))->OptsAndActs()->Add(Variant("!GO 3"));
  dialogs->answers = {target};
  compile.CompileToRVQ();
  EXPECT_EQ(messages, (std::vector<std::string>{LoadResString(12512)}));
  EXPECT_EQ(titles, (std::vector<std::string>{"Compile Complete"}));
  EXPECT_EQ(Calls("AddLog").back(), "AddLog Compile completed with warnings.");
  EXPECT_NE(OleDump(target).find("RulesFile"), std::string::npos);
  EXPECT_TRUE(scripting::FileExists((state / "Order.log").string()));
}

TEST_F(DesktopFile, ValidationErrorsEndAfterTheirMessageAndTheLogViewer) {
  // No decision is called Nowhere, which makes this an error. The compile ends before the copy,
  // hence no target and no FileOpen call.
  Add(MakeDecision(3, "Bad", ctlInfo, {"!GO Nowhere"}));
  dialogs->answers = {target};
  compile.CompileToRVQ();
  EXPECT_EQ(messages, (std::vector<std::string>{LoadResString(12501)}));
  EXPECT_EQ(shownForms, (std::vector<std::string>{"frmViewer Order.log"}));
  EXPECT_FALSE(scripting::FileExists(target));
  EXPECT_TRUE(host.calls.empty());
  ExpectFlagsCleared();
}

TEST_F(DesktopFile, AWebOnlyDesignOrACancelledTargetDoNothing) {
  doc.setFileType(kFileTypeWeb);
  compile.CompileToRVQ();
  EXPECT_TRUE(dialogs->asked.empty());
  EXPECT_TRUE(messages.empty());
  doc.setFileType(kFileTypeBoth);
  compile.CompileToRVQ();  // no answer: cancelled
  // The count spans both runs: none from the web-only design, one from the cancelled dialog.
  EXPECT_EQ(dialogs->asked.size(), 1u);
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(Calls("SetStatus Validating").empty());
  EXPECT_EQ(doc.FileType(), kFileTypeBoth);
  ExpectFlagsCleared();
}

TEST_F(DesktopFile, TheDesignItselfAsTargetIsCompiledAndSavedWithoutACopy) {
  dialogs->answers = {design};
  compile.CompileToRVQ();
  EXPECT_EQ(messages, (std::vector<std::string>{LoadResString(12513)}));
  EXPECT_TRUE(host.calls.empty()) << "nothing is copied or reopened";
  EXPECT_NE(OleDump(design).find("DevFile"), std::string::npos);
}

TEST_F(DesktopFile, ACopyThatFailsShowsThePathAndLeavesNoTarget) {
  const std::string nowhere = (state / "missing" / "Order.rvq").string();
  dialogs->answers = {nowhere};
  compile.CompileToRVQ();
  ASSERT_EQ(messages.size(), 2u);
  // Only the start of the message is compared, since the reason after the path comes from the
  // failed operation. The size is asserted first because both entries are indexed.
  EXPECT_EQ(messages[0].rfind(LoadResString(12500) + " " + nowhere + ": ", 0), 0u) << messages[0];
  EXPECT_EQ(messages[1], LoadResString(12501));
  EXPECT_EQ(Calls("AddLog").back(), "AddLog Compile incomplete. There are errors in this file.");
  EXPECT_EQ(host.calls, (std::vector<std::string>{"FileOpen " + design})) << "the design is open again";
  ExpectFlagsCleared();
}

TEST_F(DesktopFile, ACompileFailingAtEachWriteKeepsTheOlderTargetWholeWithItsMode) {
  scripting::WriteTextFile(target, "an older target");
  ::chmod(target.c_str(), 0640);
  // A link planted where the target's copy was made before is not followed.
  const std::string victim = (state / "victim").string();
  scripting::WriteTextFile(victim, "precious");
  std::filesystem::create_symlink(victim, target + ".part");
  // Directory order is unspecified, so the names are sorted to make two listings comparable. A
  // listing that differs after a compile reveals a leftover or a lost file.
  auto files = [&] {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(state))
      if (e.is_symlink() || e.is_regular_file()) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  // Each round makes the n-th file call fail and expects the folder unchanged. With four such
  // calls in a compile, rounds 1 to 4 would fail and round 5 would succeed and end the loop; the
  // limit of 100 stops a sweep that never succeeds.
  for (int n = 1;; ++n) {
    const std::vector<std::string> before = files();
    messages.clear();
    dialogs->answers = {target};
    scripting::FailFileBesideCall(n, ENOSPC);
    compile.CompileToRVQ();
    // Turns the failure off before the checks, which open and read files themselves.
    scripting::FailFileBesideCall(0, 0);
    // A failed reopen of the design after the copy tells the author why and
    // leaves no document; the author opens it again.
    const std::string notOpened = "The design " + design + " could not be opened: ";
    if (std::find_if(messages.begin(), messages.end(),
                     [&](const std::string& m) { return m.rfind(notOpened, 0) == 0; }) != messages.end()) {
      // The next round compiles this same document, so it has to be open again.
      ASSERT_TRUE(doc.OpenDocument(design)) << "call " << n;
    }
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    // The mask keeps the permission bits and drops the file type that st_mode also carries.
    EXPECT_EQ(st.st_mode & 07777, 0640u) << "call " << n;
    EXPECT_EQ(scripting::ReadTextFile(victim), "precious");
    EXPECT_TRUE(std::filesystem::is_symlink(target + ".part"));
    EXPECT_EQ(files(), before) << "call " << n;
    ASSERT_FALSE(messages.empty());
    // Success is judged by the last message.
    if (messages.back() == LoadResString(12513)) break;
    // The older target, or a whole new one when a later step failed.
    if (scripting::ReadBinaryFile(target) != "an older target") {
      EXPECT_NE(OleDump(target).find("stream DecisionTreeData\\Basic\\RulesFile"), std::string::npos) << n;
    }
    ASSERT_LT(n, 100);
  }
  EXPECT_NE(OleDump(target).find("RulesFile"), std::string::npos);
}

TEST_F(DesktopFile, TheSettingsDialogSetsStandAloneOrCalledFromTheOptions) {
  struct Case {
    int32_t before;
    bool fromOther;
    int32_t after;
  } cases[] = {{kFileTypeBoth, false, kFileTypeStandAlone},
               {kFileTypeBoth, true, kFileTypeCalled},
               {kFileTypeCalled, false, kFileTypeStandAlone},
               {kFileTypeStandAlone, true, kFileTypeCalled}};
  for (const auto& c : cases) {
    doc.setFileType(c.before);
    doc.setDirty(false);
    frmRVQCompile dialog(doc);
    dialog.Load();
    // Only the third case starts on the second option; kFileTypeBoth and kFileTypeStandAlone start
    // on the first.
    EXPECT_EQ(dialog.optFromOtherApp->Value(), c.before == kFileTypeCalled);
    (c.fromOther ? dialog.optFromOtherApp : dialog.optStandAlone)->setValue(true);
    // OK reads optStandAlone alone. In the second case, Both with fromOther, the result is
    // kFileTypeCalled only because setting the other option cleared the first.
    dialog.cmdOK_Click();
    EXPECT_EQ(doc.FileType(), c.after);
    EXPECT_FALSE(doc.Dirty());
  }
  frmRVQCompile dialog(doc);
  dialog.Load();
  dialog.optFromOtherApp->setValue(true);
  // The handler takes the key code by reference, so it needs a variable.
  int16_t escape = 27;
  dialog.optStandAlone_KeyDown(escape, 0);
  EXPECT_EQ(doc.FileType(), kFileTypeCalled) << "Escape changes nothing";
  EXPECT_FALSE(dialog.Loaded());
}

}  // namespace
}  // namespace designer::test
