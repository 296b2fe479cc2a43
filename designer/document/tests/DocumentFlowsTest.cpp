// The document's new, open, save, save-as and close flows and its dialogs,
// on real design files in a scratch folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <deque>
#include <functional>
#include <filesystem>
#include <string>
#include <vector>

#include "DocumentFakes.h"
#include "FakeFileDialogs.h"
#include "automation/Conversions.h"
#include "automation/Error.h"
#include "document/CmDocument.h"
#include "forms/CommonDialogs.h"
#include "forms/Form.h"
#include "ledgro/frmProperties.h"
#include "scripting/FileLock.h"
#include "scripting/FileSystem.h"

namespace designer::test {
namespace {

// Records what the flows ask of the rest of the designer.
class FakeFlowHost : public IDocumentFlowHost {
 public:
  // Tests compare this list whole, so a call that is missing, extra or out of order fails them.
  std::vector<std::string> calls;
  // Tests set these to steer the document: devDataSaves false makes the save's data step fail, and
  // compiling true stands for a running compile.
  bool devDataSaves = true, compiling = false;
  void SaveSelectorEditors() override { calls.push_back("SaveSelectorEditors"); }
  // The call is recorded before the answer is given, so a refused save of the data still shows in
  // the list.
  bool SaveDevData() override {
    calls.push_back("SaveDevData");
    return devDataSaves;
  }
  void ClearUndo() override { calls.push_back("ClearUndo"); }
  bool CompileInProgress() override { return compiling; }
  void NewCompileProject(const std::string& name) override { calls.push_back("NewCompileProject " + name); }
};

// DocumentFixture is a base class, so the scratch folder and the application object exist before
// doc is built. They go only after doc is destroyed, when the base destructor runs.
class DocumentFlows : public ::testing::Test, public DocumentFixture {
 protected:
  DocumentFlows() {
    forms::SetDialogService(dialogs);
    // Message boxes take the scripted answers in turn, then OK.
    forms::SetMessageBoxHook([this](const forms::MessageBoxRequest& r) {
      // This hook replaces the one the base class set, and the base destructor clears it. The
      // request is stored before a reply is chosen, so an unexpected box still shows in messages.
      messages.push_back(r);
      // A failure message also takes a reply from the queue. With replies = {vbYes} and a save
      // that fails, the close question gets Yes and the failure message then gets OK.
      if (replies.empty()) return int16_t(forms::vbOK);
      const int16_t reply = replies.front();
      replies.pop_front();
      return reply;
    });
    // doc keeps the address of flows, which is declared before doc and so is destroyed after it.
    doc.setFlowHost(&flows);
  }
  // The body runs before the members are destroyed, so the dialog service is already gone when doc
  // closes.
  ~DocumentFlows() override { forms::SetDialogService(nullptr); }

  // Writes text into the stream "\Edits" of the open document.
  void Edit(const std::string& text) {
    // The text goes into the storage object's open file, which for an opened design is the working
    // copy and not the design itself. A storage object with an open document is needed.
    auto files = doc.StorageFile()->CFilesIO();
    files->Load("\\Edits");
    files->PutLine(text, 0);
    files->CloseLoadedFile();
    // Writing through the stream is followed by marking the document, since the close question and
    // the save-related checks depend on its changed flag.
    doc.setDirty(true);
  }
  // What "\Edits" holds in the design file, the open document closed first.
  std::string EditsIn(const std::string& design) {
    // Storage objects of one thread share the open document, so the reader below can only open the
    // design once this one is closed. The document has no open file afterwards, and a test must
    // open a design again before it edits.
    if (doc.StorageFile()) {
      doc.StorageFile()->setDirty(false);
      doc.StorageFile()->CloseFile();
    }
    auto reader = std::make_shared<ledgro::CLedgro>();
    EXPECT_TRUE(reader->OpenFile(design)) << design;
    auto files = reader->CFilesIO();
    std::string text;
    // A design without the stream gives the empty string, the same as an empty first line, so
    // callers compare with a text that isn't empty.
    if (files->Load("\\Edits")) text = files->GetLine(0);
    files->CloseLoadedFile();
    reader->CloseFile();
    return text;
  }
  std::vector<std::string> FilesInDir() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
      if (e.path().filename() != "pathwise") names.push_back(e.path().filename().string());
    // A directory iterator gives no fixed order. Sorting lets two listings be compared with ==.
    std::sort(names.begin(), names.end());
    return names;
  }

  // Shared with the dialog service, so a test can queue answers and read the requests through this
  // pointer while the document uses it.
  std::shared_ptr<FakeFileDialogs> dialogs = std::make_shared<FakeFileDialogs>();
  std::deque<int16_t> replies;
  FakeDocumentHost host;
  FakeFlowHost flows;
  // Declared last, so that it is built after host and flows and destroyed before them, as it holds
  // pointers to both.
  CmDocument doc{&host};
};

TEST_F(DocumentFlows, ClosingDeletesTheWorkingCopyAndKeepsTheTargetChoiceAndFolder) {
  const std::string design = MakeDesign("tree.pwv", "Tree");
  // Comparing the bytes later shows that closing an unchanged document doesn't write the design at
  // all, not even with the same contents.
  const std::string before = scripting::ReadBinaryFile(design);
  ASSERT_TRUE(doc.OpenDocument(design));
  ASSERT_TRUE(scripting::FileExists(File("tree.tmp")));
  // Both values are changed from their start values, so the checks below can tell a reset from a
  // value that was never touched.
  doc.setFileTypeSet(true);
  doc.setFileType(kFileTypeStandAlone);

  EXPECT_TRUE(doc.CloseDocument());
  EXPECT_FALSE(scripting::FileExists(File("tree.tmp")));
  EXPECT_EQ(scripting::ReadBinaryFile(design), before);
  EXPECT_EQ(doc.Name(), "");
  EXPECT_EQ(doc.FileName(), "");
  EXPECT_EQ(doc.Path(), "");
  // Closing resets the file type but leaves the flag that it was set, unlike NewDocument, which
  // clears both.
  EXPECT_EQ(doc.FileType(), kFileTypeBoth);
  EXPECT_TRUE(doc.FileTypeSet());
  // The folder outlives the document because the next file dialog starts there.
  EXPECT_EQ(doc.CurrentPath(), dir.string());
  EXPECT_EQ(doc.StorageFile(), nullptr);
  EXPECT_TRUE(messages.empty()) << "an unchanged document asks nothing";
  EXPECT_EQ(Log(), "");
}

TEST_F(DocumentFlows, TheCloseQuestionsCancelKeepsEverythingNoDropsTheChangesAndYesSavesThem) {
  const std::string design = MakeDesign("tree.pwv", "Tree");
  ASSERT_TRUE(doc.OpenDocument(design));
  Edit("first");

  replies = {forms::vbCancel};
  EXPECT_FALSE(doc.CloseDocument());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].prompt,
            "This file has been modified. All changes will be lost unless you save. Do you wish to save this file?");
  EXPECT_EQ(messages[0].title, "Save File");
  // The low three bits of the button argument hold the button set and the icon is in higher bits.
  // A question icon would give 3 + 32 = 35, and 35 & 7 is 3 again, which is vbYesNoCancel.
  EXPECT_EQ(messages[0].buttons & 7, forms::vbYesNoCancel);
  EXPECT_TRUE(doc.Dirty());
  EXPECT_EQ(doc.Path(), design);
  EXPECT_TRUE(scripting::FileExists(File("tree.tmp")));
  ASSERT_NE(doc.StorageFile(), nullptr);
  // After a cancel the storage object still works on the same copy, so editing can go on without a
  // reopen.
  EXPECT_EQ(doc.StorageFile()->strFilePath(), File("tree.tmp"));

  // Yes runs a full save before the close, so the text must be in the design once the working copy
  // is deleted.
  replies = {forms::vbYes};
  EXPECT_TRUE(doc.CloseDocument());
  EXPECT_FALSE(doc.Dirty());
  EXPECT_FALSE(scripting::FileExists(File("tree.tmp")));
  EXPECT_EQ(EditsIn(design), "first");

  // EditsIn closed the storage, and the close removed the working copy, so this open makes a new
  // one from the saved design.
  ASSERT_TRUE(doc.OpenDocument(design));
  Edit("second");
  replies = {forms::vbNo};
  EXPECT_TRUE(doc.CloseDocument());
  EXPECT_FALSE(scripting::FileExists(File("tree.tmp")));
  // The text "second" was written to the working copy alone. Deleting that copy drops it, and the
  // design still holds the earlier save.
  EXPECT_EQ(EditsIn(design), "first");
  EXPECT_EQ(Log(), "");
}

TEST_F(DocumentFlows, CancellingTheOpenDialogReopensThePreviousCopyOrAnUntitledDocument) {
  const std::string design = MakeDesign("tree.pwv", "Tree");
  // An empty path asks for a file by dialog, and with no answer queued the dialog counts as
  // cancelled. No earlier design exists here, so the document falls back to an untitled one.
  EXPECT_FALSE(doc.OpenDocument(""));
  EXPECT_EQ(doc.Path(), "");
  EXPECT_EQ(doc.StorageFile()->strFilePath(), "");
  ASSERT_NE(doc.StorageFile()->CFilesIO(), nullptr);
  EXPECT_NO_THROW(doc.StorageFile()->GetTitle()) << "an untitled document is open";

  ASSERT_TRUE(doc.OpenDocument(design));
  Edit("kept");
  // This commits the text to tree.tmp and leaves the design as it was. With the flag then cleared,
  // the next open asks no question, and only a reopened tree.tmp can still contain the text.
  doc.StorageFile()->SaveFile();
  doc.setDirty(false);
  dialogs->asked.clear();
  EXPECT_FALSE(doc.OpenDocument(""));
  ASSERT_EQ(dialogs->asked.size(), 1u);
  const forms::FileDialogRequest& r = dialogs->asked[0];
  EXPECT_FALSE(r.save);
  EXPECT_EQ(r.title, "Open");
  // The length is given because the filter contains null characters: 21 for the label, 1 null, 5
  // for the pattern and 2 closing nulls make 29. Without it the string would end after the label.
  EXPECT_EQ(r.filter, std::string("Pathwise Files(*.pwv)\0*.pwv\0\0", 29));
  EXPECT_EQ(r.filterIndex, 1);
  EXPECT_EQ(r.initialDir, dir.string());
  EXPECT_EQ(r.defaultExt, "");
  EXPECT_TRUE(r.flags & forms::OFN_FILEMUSTEXIST);
  EXPECT_FALSE(r.flags & (forms::OFN_ALLOWMULTISELECT | forms::OFN_READONLY | forms::OFN_HIDEREADONLY));
  // The dialog belongs to the main window, which must be usable again once the dialog is
  // cancelled, as checked below.
  EXPECT_EQ(r.owner, host.main.hWnd());
  EXPECT_EQ(doc.Path(), design);
  EXPECT_EQ(doc.StorageFile()->strFilePath(), File("tree.tmp"));
  auto files = doc.StorageFile()->CFilesIO();
  // If the copy had been made again from the design, this stream would be missing, since the
  // design never received the text.
  ASSERT_TRUE(files->Load("\\Edits")) << "the previous working copy is open again";
  files->CloseLoadedFile();
  EXPECT_FALSE(doc.Busy());
  EXPECT_TRUE(host.main.Enabled());

  // A file picked there is opened.
  const std::string other = MakeDesign("other.pwv", "Other");
  dialogs->answers = {other};
  EXPECT_TRUE(doc.OpenDocument(""));
  EXPECT_EQ(doc.Path(), other);
  EXPECT_EQ(doc.Name(), "Other");
  EXPECT_EQ(Log(), "");
}

TEST_F(DocumentFlows, SavingAnUntitledDocumentAsksForAFileAndItsCancelWritesNothing) {
  doc.NewDocument();
  // Taken after NewDocument, so files that an untitled document may need aren't counted as written
  // by the save.
  const std::vector<std::string> before = FilesInDir();
  doc.setCurrentPath(dir.string());
  doc.setDirty(true);
  EXPECT_FALSE(doc.SaveFile());
  ASSERT_EQ(dialogs->asked.size(), 1u);
  const forms::FileDialogRequest& r = dialogs->asked[0];
  EXPECT_TRUE(r.save);
  EXPECT_EQ(r.title, "Save File As");
  EXPECT_EQ(r.defaultExt, "pwv");
  // An untitled document has no file name to suggest, so the dialog starts empty in the current
  // folder.
  EXPECT_EQ(r.fileName, "");
  EXPECT_EQ(r.initialDir, dir.string());
  EXPECT_EQ(r.filter, std::string("Pathwise Files(*.pwv)\0*.pwv\0\0", 29));
  EXPECT_TRUE(r.flags & forms::OFN_OVERWRITEPROMPT);
  EXPECT_EQ(FilesInDir(), before);
  // A cancelled save must leave the changed flag set, otherwise a later close would drop the
  // changes without a question.
  EXPECT_TRUE(doc.Dirty());
  EXPECT_EQ(doc.Path(), "");
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(Log(), "");
}

TEST_F(DocumentFlows, ASaveStampsTheFileCommitsTheCopyAndCopiesItOverTheDesign) {
  const std::string design = MakeDesign("tree.pwv", "");
  ASSERT_TRUE(doc.OpenDocument(design));
  // The design was stored with an empty title, so the title read back at the end can only come
  // from this name.
  doc.setName("Loan tree");
  Edit("saved text");
  flows.calls.clear();

  ASSERT_TRUE(doc.SaveFile());
  // The order is part of the check: selector editors first, then the development data, and the
  // undo lists are emptied last.
  EXPECT_EQ(flows.calls, (std::vector<std::string>{"SaveSelectorEditors", "SaveDevData", "ClearUndo"}));
  // The design is a byte copy of the committed working copy. This must be compared before EditsIn
  // closes the storage.
  EXPECT_EQ(scripting::ReadBinaryFile(design), scripting::ReadBinaryFile(File("tree.tmp")));
  ASSERT_NE(doc.StorageFile(), nullptr);
  EXPECT_EQ(doc.StorageFile()->strFilePath(), File("tree.tmp")) << "the working copy is open again";
  // The storage object works on tree.tmp but goes by the design's file name, so the two properties
  // differ on purpose.
  EXPECT_EQ(doc.StorageFile()->strFileName(), "tree.pwv");
  EXPECT_EQ(doc.FileName(), "tree.pwv");
  EXPECT_EQ(doc.CurrentPath(), dir.string());
  EXPECT_FALSE(doc.Busy());
  EXPECT_TRUE(host.main.Enabled());

  EXPECT_EQ(EditsIn(design), "saved text");
  auto reader = std::make_shared<ledgro::CLedgro>();
  // A separate storage object reads the stamp from the disk, so values merely held in memory by
  // the document don't count.
  ASSERT_TRUE(reader->OpenFile(design));
  EXPECT_EQ(reader->AppName(), "Pathwise Designer");
  EXPECT_EQ(reader->AppVersion(), "1.1");
  EXPECT_EQ(reader->DocTitle(), "Loan tree");
  reader->CloseFile();
  EXPECT_EQ(Log(), "");
  EXPECT_TRUE(messages.empty());
}

TEST_F(DocumentFlows, SaveAsWritesTheNewFileDirectlyAndMakesItsCopyFromIt) {
  const std::string first = MakeDesign("first.pwv", "First");
  const std::string firstBefore = scripting::ReadBinaryFile(first);
  // ReOpenFile opens a working copy that already exists without overwriting it. Save As therefore
  // has to get rid of this leftover first, or the document would go on with the wrong contents.
  MakeDesign("second.tmp", "Stale leftover");
  ASSERT_TRUE(doc.OpenDocument(first));
  Edit("moved");
  const std::string second = File("second.pwv");
  dialogs->answers = {second};
  flows.calls.clear();
  host.calls.clear();

  ASSERT_TRUE(doc.SaveFileAs()) << Log();
  // Unlike a plain save, Save As doesn't call SaveSelectorEditors.
  EXPECT_EQ(flows.calls, (std::vector<std::string>{"SaveDevData", "ClearUndo"}));
  EXPECT_EQ(doc.Path(), second);
  EXPECT_EQ(doc.FileName(), "second.pwv");
  EXPECT_EQ(doc.CurrentPath(), dir.string());
  // The title "First" differs from the old file name "first" in letter case, so it counts as a
  // title of its own and isn't replaced by "second".
  EXPECT_EQ(host.main.Caption(), "First - Pathwise Designer");
  EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "RenameProject First"), host.calls.end());
  EXPECT_EQ(scripting::ReadBinaryFile(File("second.tmp")), scripting::ReadBinaryFile(second))
      << "the copy is the new file's, not the leftover";
  EXPECT_FALSE(scripting::FileExists(File("first.tmp"))) << "the old working copy goes";
  // The edit was in the working copy of the first design, so Save As moves it to the new file and
  // the first design keeps its last saved state.
  EXPECT_EQ(scripting::ReadBinaryFile(first), firstBefore);
  EXPECT_EQ(doc.StorageFile()->strFilePath(), File("second.tmp"));
  EXPECT_EQ(EditsIn(second), "moved");
  EXPECT_TRUE(messages.empty()) << "nothing asks to save what was just written";
  EXPECT_EQ(Log(), "");
}

TEST_F(DocumentFlows, ACancelledOrRefusedSaveAsWritesNothingAndStillEmptiesTheUndoLists) {
  const std::string design = MakeDesign("tree.pwv", "Tree");
  ASSERT_TRUE(doc.OpenDocument(design));
  const std::vector<std::string> before = FilesInDir();
  // An empty answer is a cancel. The name plan.tmp is refused because its working copy would be
  // the file itself, and plan because it has no extension to replace with .tmp.
  for (const std::string& answer : {std::string(), File("plan.tmp"), File("plan")}) {
    dialogs->answers = {answer};
    flows.calls.clear();
    messages.clear();
    EXPECT_FALSE(doc.SaveFileAs()) << answer;
    // The refusal comes before SaveDevData, so no data is stored, yet the undo lists are emptied
    // in these cases too.
    EXPECT_EQ(flows.calls, std::vector<std::string>{"ClearUndo"}) << answer;
    EXPECT_EQ(FilesInDir(), before) << answer;
    EXPECT_EQ(doc.Path(), design);
    EXPECT_EQ(doc.StorageFile()->strFilePath(), File("tree.tmp"));
    // A cancel is silent, while a refused name gives one message that must contain the name.
    EXPECT_EQ(messages.size(), answer.empty() ? 0u : 1u) << answer;
    if (!answer.empty()) {
      EXPECT_NE(messages[0].prompt.find(answer), std::string::npos) << messages[0].prompt;
    }
  }
  EXPECT_FALSE(doc.Busy());
  EXPECT_TRUE(host.main.Enabled());
}

TEST_F(DocumentFlows, AFailedSaveKeepsDirtyTheWorkingCopyAndTheOldDesign) {
  const std::string design = MakeDesign("tree.pwv", "Tree");
  const std::string before = scripting::ReadBinaryFile(design);
  ASSERT_TRUE(doc.OpenDocument(design));
  Edit("unsaved");
  // The copy over the design meets a full disk.
  doc.setFileCopies({[&](const std::string& source, const std::string& target) {
                       // Error 61 is raised just for a copy whose target is the design. Copies to
                       // other targets, such as the one that makes the working copy, still go
                       // through.
                       if (target == design) automation::Raise(61, "scripting", "Disk full: " + design);
                       scripting::CopyFile(source, target, true);
                     },
                     [](const std::string&, const std::string&) { return false; }});
  EXPECT_FALSE(doc.SaveFile());
  ASSERT_EQ(messages.size(), 1u);
  // The message has to tell three things: which design, why it failed, and that the file on disk
  // is still the previous save.
  EXPECT_EQ(messages[0].prompt, "The design " + design +
                                    " was not saved: the disk is full.\r\n\r\nThe file on disk is the previous save "
                                    "and is whole; your changes are still open here. Free some space, or use Save As "
                                    "to save them elsewhere, then save again.");
  EXPECT_EQ(messages[0].title, "");
  // One failure gives one log entry, so inner steps must not report it a second time.
  EXPECT_EQ(Occurrences(Log(), "CmDocument.SaveFile"), 1) << Log();
  EXPECT_NE(Log().find("Disk full"), std::string::npos) << Log();
  EXPECT_TRUE(doc.Dirty());
  EXPECT_EQ(scripting::ReadBinaryFile(design), before);
  EXPECT_TRUE(scripting::FileExists(File("tree.tmp")));
  ASSERT_NE(doc.StorageFile(), nullptr);
  // The save closes the storage to copy the file, so it has to open the working copy again on the
  // failing path as well.
  EXPECT_EQ(doc.StorageFile()->strFilePath(), File("tree.tmp"));
  EXPECT_FALSE(doc.Busy());
  EXPECT_TRUE(host.main.Enabled());

  // The close question's Yes then meets the same failure and keeps it all.
  replies = {forms::vbYes};
  EXPECT_FALSE(doc.CloseDocument());
  EXPECT_TRUE(scripting::FileExists(File("tree.tmp")));
  EXPECT_EQ(doc.Path(), design);
  // The commit to the working copy came before the failing copy, so the text is in tree.tmp
  // although the design never got it.
  EXPECT_EQ(EditsIn(File("tree.tmp")), "unsaved");
}

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  // The mask keeps the permission bits with set-user, set-group and sticky, and drops the file
  // type, so results compare directly with values like 0640.
  return st.st_mode & 07777;
}

std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  // is_directory follows links, so a link to a folder would be skipped without the second test.
  // Real folders, such as the log's state folder, are left out.
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (!e.is_directory() || e.is_symlink()) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(DocumentFlows, ASaveFailingAtEachWriteKeepsTheDesignWholeWithItsModeAndTellsWhy) {
  const std::string design = MakeDesign("tree.pwv", "Tree");
  const std::string other = MakeDesign("other.pwv", "Other");
  ::chmod(design.c_str(), 0640);
  ::chmod(other.c_str(), 0600);
  ASSERT_TRUE(doc.OpenDocument(design));
  EXPECT_EQ(ModeOf(File("tree.tmp")), 0600u) << "the working copy is private";
  // The full list is compared in each round, so a temporary file left behind by a failed save
  // makes the test fail.
  const std::vector<std::string> files = {"other.pwv", "tree.pwv", "tree.tmp"};
  EXPECT_EQ(FilesIn(dir), files);
  // Each round makes a later file call fail: the first call in round 1, the second in round 2, and
  // so on. The loop ends when n lies beyond the last call of a save and the save succeeds.
  for (int n = 1;; ++n) {
    const std::string before = scripting::ReadBinaryFile(design);
    Edit("pending " + std::to_string(n));
    messages.clear();
    scripting::FailFileBesideCall(n, ENOSPC);
    const bool saved = doc.SaveFile();
    // The failure is switched off before the checks and the next edit, which work on files
    // themselves.
    scripting::FailFileBesideCall(0, 0);
    EXPECT_EQ(ModeOf(design), 0640u) << "call " << n;
    EXPECT_EQ(ModeOf(File("tree.tmp")), 0600u) << "call " << n;
    EXPECT_EQ(FilesIn(dir), files) << "call " << n;
    if (saved) {
      EXPECT_TRUE(messages.empty());
      EXPECT_EQ(EditsIn(design), "pending " + std::to_string(n));
      // A lower bound on n shows that failures really were met. If none were injected, the save in
      // round 1 would succeed and the checks on failed saves would never run.
      EXPECT_GT(n, 8) << "the working copy's commit, the copy over the design and the working copy made again";
      break;
    }
    EXPECT_EQ(scripting::ReadBinaryFile(design), before) << "call " << n;
    ASSERT_EQ(messages.size(), 1u) << "call " << n;
    EXPECT_NE(messages[0].prompt.find("No space left on device"), std::string::npos) << messages[0].prompt;
    ASSERT_NE(doc.StorageFile(), nullptr) << "call " << n;
    // Stops the loop if no save ever succeeds.
    ASSERT_LT(n, 100);
  }
  // Save As over a file keeps its mode; a new file takes the umask.
  ASSERT_TRUE(doc.OpenDocument(design));
  dialogs->answers = {other};
  messages.clear();
  ASSERT_TRUE(doc.SaveFileAs()) << (messages.empty() ? Log() : messages[0].prompt);
  EXPECT_EQ(ModeOf(other), 0600u);
  EXPECT_EQ(ModeOf(File("other.tmp")), 0600u);
  // The mask is fixed so that the result doesn't depend on the user's own setting: 0666 without
  // 022 is 0644. The working copy stays at 0600 whatever the mask.
  const mode_t mask = ::umask(022);
  dialogs->answers = {File("fresh.pwv")};
  ASSERT_TRUE(doc.SaveFileAs()) << Log();
  ::umask(mask);
  EXPECT_EQ(ModeOf(File("fresh.pwv")), 0644u);
  EXPECT_EQ(ModeOf(File("fresh.tmp")), 0600u);
}

TEST_F(DocumentFlows, AnOpenRemovesWhatKilledSavesOfThatDesignLeftAndNothingElse) {
  const std::string design = MakeDesign("tree.pwv", "Tree");
  const std::string other = MakeDesign("other.pwv", "Other");
  // These names have the form that is removed: the design's or the working copy's file name, eight
  // hex digits, then .part or .saving.
  for (const char* left : {"tree.pwv.0123abcd.part", "tree.tmp.89abcdef.saving", "tree.pwv.fedcba98.saving"})
    scripting::WriteFileAtomic(File(left), "left by a killed save");
  // Each name misses the form in one way: another design's name, no hex digits, something after
  // .part, or an ordinary file with the same stem.
  for (const char* kept : {"other.pwv.0123abcd.part", "tree.pwv.part", "tree.pwv.0123abcd.part.old", "tree.txt"})
    scripting::WriteFileAtomic(File(kept), "kept");
  // The link's name fits the form, but it is a link and not a regular file, so it stays, and so
  // does the design it points to.
  std::filesystem::create_symlink(other, File("tree.pwv.11111111.part"));
  ASSERT_TRUE(doc.OpenDocument(design));
  EXPECT_EQ(FilesIn(dir),
            (std::vector<std::string>{"other.pwv", "other.pwv.0123abcd.part", "tree.pwv", "tree.pwv.0123abcd.part.old",
                                      "tree.pwv.11111111.part", "tree.pwv.part", "tree.tmp", "tree.txt"}));
  EXPECT_EQ(Log(), "");
}

TEST_F(DocumentFlows, ACommitThatCannotBeWrittenLosesNothingAndTheNextSaveWritesIt) {
  // The design gets a folder of its own, so moving that folder away leaves the scratch folder and
  // the error log in place.
  std::filesystem::create_directory(dir / "work");
  const std::string design = MakeDesign("work/tree.pwv", "Tree");
  const std::string before = scripting::ReadBinaryFile(design);
  ASSERT_TRUE(doc.OpenDocument(design));
  Edit("pending");
  // The folder is gone while the design is open: nothing can be written there.
  std::filesystem::rename(dir / "work", dir / "moved");
  // The result is kept in a variable until the folder is back under its name, because the checks
  // below read files in it.
  const bool saved = doc.SaveFile();
  std::filesystem::rename(dir / "moved", dir / "work");
  EXPECT_FALSE(saved);
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(Occurrences(Log(), "CmDocument.SaveFile"), 1) << Log();
  EXPECT_TRUE(doc.Dirty());
  EXPECT_EQ(scripting::ReadBinaryFile(design), before);
  EXPECT_EQ(doc.StorageFile()->strFilePath(), File("work/tree.tmp"));

  // The document still holds the edit after the failure, so a second save without editing again is
  // enough to write it.
  ASSERT_TRUE(doc.SaveFile()) << Log();
  EXPECT_EQ(EditsIn(design), "pending");
}

TEST_F(DocumentFlows, DesignDataThatCouldNotBeStoredFailsTheSaveWithoutWritingTheDesign) {
  const std::string design = MakeDesign("tree.pwv", "Tree");
  const std::string before = scripting::ReadBinaryFile(design);
  ASSERT_TRUE(doc.OpenDocument(design));
  Edit("pending");
  flows.devDataSaves = false;
  EXPECT_FALSE(doc.SaveFile());
  EXPECT_EQ(messages.size(), 1u);
  // The log stays empty although a message is shown, since the step that failed does its own
  // reporting. Failures met by the save itself are logged once under CmDocument.SaveFile.
  EXPECT_EQ(Log(), "") << "SaveDevData reports its own failure";
  EXPECT_EQ(scripting::ReadBinaryFile(design), before);
  EXPECT_EQ(doc.StorageFile()->strFilePath(), File("tree.tmp"));

  // Save As into a folder that is not there: the document stays on its file.
  flows.devDataSaves = true;
  messages.clear();
  // The name itself is acceptable, so this passes the name check and fails only when the file is
  // written.
  const std::string nowhere = File("missing/plan.pwv");
  dialogs->answers = {nowhere};
  EXPECT_FALSE(doc.SaveFileAs());
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(Occurrences(Log(), "CmDocument.SaveFileAs"), 1) << Log();
  EXPECT_EQ(doc.Path(), design);
  EXPECT_EQ(doc.FileName(), "tree.pwv");
  EXPECT_EQ(doc.StorageFile()->strFilePath(), File("tree.tmp"));
  EXPECT_FALSE(scripting::FileExists(nowhere));
  auto files = doc.StorageFile()->CFilesIO();
  // The edit is still in the working copy after a failed save and a failed Save As.
  EXPECT_TRUE(files->Load("\\Edits"));
  files->CloseLoadedFile();
}

TEST_F(DocumentFlows, AnOpenDesignHoldsItsLockAndSaveAsOntoADesignAnotherHoldsIsRefused) {
  const std::string design = MakeDesign("tree.pwv", "Tree");
  const std::string other = MakeDesign("other.pwv", "Other");
  const std::string otherBytes = scripting::ReadBinaryFile(other);
  ASSERT_TRUE(doc.OpenDocument(design));
  // Another process: it holds other.pwv, and tries tree.pwv too.
  int ready[2], done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    // The child must get the lock on other and fail to get the one on design, so 'y' proves both
    // at once.
    scripting::FileLock mine, theirs;
    scripting::LockOwner who;
    const char answer = mine.Acquire(other, who) && !theirs.Acquire(design, who) ? 'y' : 'n';
    (void)!::write(ready[1], &answer, 1);
    // This read blocks and keeps the lock held while the parent tries to save. The child then
    // leaves by _exit, which skips destructors, so the fixture's cleanup can't delete the scratch
    // folder early.
    char c;
    (void)!::read(done[0], &c, 1);
    ::_exit(0);
  }
  char answer = 0;
  // Waiting for the answer ensures that the lock is taken before SaveFileAs runs, otherwise the
  // result would depend on timing.
  ASSERT_EQ(::read(ready[0], &answer, 1), 1);
  EXPECT_EQ(answer, 'y') << "the open design's lock holds against another process";

  dialogs->answers = {other};
  messages.clear();
  EXPECT_FALSE(doc.SaveFileAs());
  ASSERT_EQ(messages.size(), 1u);
  const scripting::LockOwner me = scripting::FileLock::Me();
  // The process number is the child's, so the message names the holder of the lock and not the
  // process that is refused.
  EXPECT_EQ(messages[0].prompt, "The design was not saved as " + other + " because it is open in Pathwise Designer by " +
                                    me.user + " on " + me.host + " (process " + std::to_string(holder) + ").");
  EXPECT_EQ(scripting::ReadBinaryFile(other), otherBytes);
  EXPECT_EQ(doc.Path(), design);
  EXPECT_FALSE(doc.ReadOnly());
  (void)!::write(done[1], "x", 1);
  ::waitpid(holder, nullptr, 0);

  EXPECT_TRUE(doc.CloseDocument());
  EXPECT_FALSE(std::filesystem::exists(scripting::FileLock::PathOf(design))) << "closing releases it";
}

TEST_F(DocumentFlows, TheCompileDialogsMoveCurrentPathEvenWhenCancelled) {
  struct Case {
    bool rvq;
    const char *filter, *title, *ext;
  };
  const Case cases[] = {
      {true, "Runvale Files(*.rvq)\0*.rvq\0\0", "Save File", "rvq"},
      {false, "Webvale Files(*.pwq)\0*.pwq\0\0", "Compile File To...", "pwq"},
  };
  for (const Case& c : cases) {
    dialogs->asked.clear();
    // The dialog must start in this folder, while CurrentPath moves to the folder of the passed
    // name. For /srv/out/loan.rvq that is /srv/out, even after a cancel.
    doc.setCurrentPath("/start");
    std::string file = "/srv/out/loan." + std::string(c.ext);
    EXPECT_FALSE(c.rvq ? doc.SaveRVQDlg(file) : doc.SavePwqDlg(file)) << c.ext;
    EXPECT_EQ(file, "/srv/out/loan." + std::string(c.ext)) << "a cancel leaves the name";
    EXPECT_EQ(doc.CurrentPath(), "/srv/out") << c.ext;
    ASSERT_EQ(dialogs->asked.size(), 1u);
    const forms::FileDialogRequest& r = dialogs->asked[0];
    EXPECT_TRUE(r.save);
    EXPECT_EQ(r.fileName, "/srv/out/loan." + std::string(c.ext));
    // The label has 20 characters here, so the filter is 20 + 1 + 5 + 2 = 28 long, nulls included.
    EXPECT_EQ(r.filter, std::string(c.filter, 28));
    EXPECT_EQ(r.title, c.title);
    EXPECT_EQ(r.defaultExt, c.ext);
    EXPECT_EQ(r.initialDir, "/start");
    EXPECT_TRUE(r.flags & forms::OFN_OVERWRITEPROMPT);

    // A picked file replaces the name and moves CurrentPath again, this time to the picked file's
    // folder.
    dialogs->answers = {"/srv/build/final." + std::string(c.ext)};
    EXPECT_TRUE(c.rvq ? doc.SaveRVQDlg(file) : doc.SavePwqDlg(file));
    EXPECT_EQ(file, "/srv/build/final." + std::string(c.ext));
    EXPECT_EQ(doc.CurrentPath(), "/srv/build");
  }
}

TEST_F(DocumentFlows, NewAsksFirstAndStartsAnUntitledDocument) {
  const std::string design = MakeDesign("tree.pwv", "Tree");
  ASSERT_TRUE(doc.OpenDocument(design));
  doc.setFileTypeSet(true);
  doc.setFileType(kFileTypeWeb);
  Edit("changed");
  replies = {forms::vbCancel};
  // NewDocument gives no result, so the cancel shows only in the path, the changed flag and the
  // file type staying as they were.
  doc.NewDocument();
  EXPECT_EQ(doc.Path(), design);
  EXPECT_TRUE(doc.Dirty());
  EXPECT_EQ(doc.FileType(), kFileTypeWeb);

  replies = {forms::vbNo};
  flows.calls.clear();
  doc.NewDocument();
  EXPECT_EQ(doc.Name(), "DecisionTree1");
  EXPECT_EQ(host.main.Caption(), "DecisionTree1 - Pathwise Designer");
  EXPECT_EQ(doc.Path(), "");
  EXPECT_EQ(doc.FileName(), "");
  EXPECT_FALSE(doc.FileTypeSet());
  EXPECT_EQ(doc.FileType(), kFileTypeBoth);
  EXPECT_FALSE(doc.Dirty());
  EXPECT_EQ(doc.StorageFile()->strFilePath(), "");
  // After No there is nothing to save, so neither save step is called and only the undo lists are
  // emptied.
  EXPECT_EQ(flows.calls, std::vector<std::string>{"ClearUndo"});
  EXPECT_EQ(Log(), "");
}

TEST_F(DocumentFlows, AnOpenDuringACompileStartsTheProjectAgain) {
  const std::string design = MakeDesign("tree.pwv", "Tree");
  flows.compiling = true;
  ASSERT_TRUE(doc.OpenDocument(design));
  // The project is started under the document's title, not its file name.
  EXPECT_EQ(flows.calls, std::vector<std::string>{"NewCompileProject Tree"});
  flows.compiling = false;
  flows.calls.clear();
  ASSERT_TRUE(doc.OpenDocument(design));
  EXPECT_TRUE(flows.calls.empty());
}

TEST_F(DocumentFlows, APropertiesTitleRenamesTheDocumentAndOtherFieldsOnlyMarkItChanged) {
  const std::string design = MakeDesign("tree.pwv", "");
  ASSERT_TRUE(doc.OpenDocument(design));
  // With no title stored in the design, the document takes the file name, extension included.
  ASSERT_EQ(doc.Name(), "tree.pwv");
  std::string shownFile, shownTitle;
  std::function<void(ledgro::frmProperties&)> edit;
  // The hook plays the user while the form is shown. It first reads what the form was filled with,
  // then runs the edit chosen by the test. The cast throws if another form appears.
  forms::SetModalHook([&](forms::Form& form) {
    auto& props = dynamic_cast<ledgro::frmProperties&>(form);
    shownFile = props.lblFileTitle->Caption();
    shownTitle = props.txtTitle->Text();
    edit(props);
  });
  // The hook refers to local variables. Clearing it in a destructor also covers an early return
  // from a failed ASSERT.
  struct Reset {
    ~Reset() { forms::SetModalHook({}); }
  } reset;

  // Cancel: the filled-in title is no change.
  edit = [](ledgro::frmProperties& p) { p.cmdCancel->UserClick(); };
  doc.ShowPropertiesForm();
  EXPECT_EQ(shownFile, "tree.pwv");
  EXPECT_EQ(shownTitle, "tree.pwv");
  EXPECT_FALSE(doc.Dirty());
  EXPECT_EQ(doc.StorageFile()->strFilePath(), File("tree.tmp"));

  edit = [](ledgro::frmProperties& p) {
    p.txtAuthor->setText("Ann");
    p.cmdOK->UserClick();
  };
  doc.ShowPropertiesForm();
  EXPECT_TRUE(doc.Dirty());
  // The title box was filled with the document's name and left alone, so pressing OK marks a
  // change but renames nothing.
  EXPECT_EQ(doc.Name(), "tree.pwv");

  // Cleared so that the flag seen below can only come from the new title.
  doc.setDirty(false);
  edit = [](ledgro::frmProperties& p) {
    p.txtTitle->setText("Loan tree");
    p.cmdOK->UserClick();
  };
  doc.ShowPropertiesForm();
  EXPECT_TRUE(doc.Dirty());
  EXPECT_EQ(doc.Name(), "Loan tree");
  EXPECT_EQ(host.main.Caption(), "Loan tree - Pathwise Designer");
  EXPECT_EQ(Log(), "");
}

}  // namespace
}  // namespace designer::test
