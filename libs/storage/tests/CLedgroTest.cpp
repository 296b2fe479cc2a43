// The document object: new, open, save, close, revert, properties and the
// container layout it writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "TestSupport.h"
#include "automation/Conversions.h"
#include "forms/Screen.h"
#include "ledgro/CLedgro.h"
#include "ledgro/GCommonDialog.h"
#include "ledgro/Ledgro.h"
#include "storage/Root.h"
#include "storage/StorageError.h"

namespace ledgro::testing {
namespace {

// Returns the element names in the order the storage lists them. Names that start with the
// character 5 are left out: compound files use that prefix for property set streams such as the
// summary information, which are not part of the layout under test.
std::vector<std::string> Elements(structured::Storage& s) {
  std::vector<std::string> out;
  for (const auto& e : s.Elements())
    if (e.name[0] != '\x05') out.push_back(e.name);
  return out;
}

// Writes the document in an inner block, so that the object is gone before the file is read twice:
// once as a raw compound file and once through a fresh document object.
TEST(CLedgro, NewDocumentSavedToAPathReopensWithItsLayoutAndProperties) {
  ScratchDir d;
  const std::string f = d.File("wizard.rvq");
  {
    auto doc = std::make_shared<CLedgro>();
    ASSERT_TRUE(doc->NewFile());
    EXPECT_TRUE(doc->strFileName().empty());
    doc->setDocTitle("My wizard");
    doc->setDocEmail("me@example.org");
    doc->setDocCompany("Firm");
    EXPECT_TRUE(doc->Dirty());
    doc->SaveToPath(f);
    EXPECT_FALSE(doc->Dirty());
    EXPECT_EQ(doc->strFileName(), "wizard.rvq");
    EXPECT_EQ(doc->strFilePath(), f);
  }
  structured::Root root;
  auto file = root.OpenCompoundFile(f, kModeOpenReadOnly);
  // The vectors are compared element by element, so the order of the five names is part of the
  // expectation, not just their presence. Nothing was put in them here; a new document brings them
  // along.
  EXPECT_EQ(Elements(*file), (std::vector<std::string>{"Help", "Images", "Settings", "Databases", "DecisionTreeData"}));
  // Fatal on a wrong count, because the loop below indexes 0 to 3. WebPage and PhoneNum are stored
  // although this test never sets them.
  ASSERT_EQ(file->ReadUserProperties(), 4);
  const char* names[] = {"AppVersion", "Email", "WebPage", "PhoneNum"};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(file->UserProperties().Name(k), names[k]);
  EXPECT_EQ(automation::CStr(file->UserProperties().Value(0)), "2.0");
  EXPECT_EQ(automation::CStr(file->UserProperties().Value(1)), "me@example.org");
  // Lets go of the raw storage before the document object opens the same path.
  file.reset();

  auto doc = std::make_shared<CLedgro>();
  ASSERT_TRUE(doc->OpenFile(f));
  EXPECT_EQ(doc->DocTitle(), "My wizard");
  EXPECT_EQ(doc->GetTitle(), "My wizard");
  EXPECT_EQ(doc->DocCompany(), "Firm");
  EXPECT_EQ(doc->DocEmail(), "me@example.org");
  EXPECT_EQ(doc->AppName(), "Ledgro2");
  EXPECT_FALSE(doc->Dirty());
}

TEST(CLedgro, SettingAPropertyToItsValueLeavesDirtyAlone) {
  auto doc = std::make_shared<CLedgro>();
  doc->NewFile();
  // These properties are empty in a new document, so assigning an empty text changes nothing. The
  // setters compare before they mark the document dirty.
  doc->setDocTitle("");
  doc->setDocPhoneNum("");
  doc->setDocCompany("");
  EXPECT_FALSE(doc->Dirty());
  doc->setDocKeywords("k");
  EXPECT_TRUE(doc->Dirty());
  EXPECT_EQ(doc->DocKeywords(), "k");
}

TEST(CLedgro, MissingOrForeignFilesDoNotOpenAndLeaveTheDocument) {
  ScratchDir d;
  MessageBoxes boxes;
  auto doc = std::make_shared<CLedgro>();
  doc->NewFile();
  doc->setDocTitle("kept");
  // A path that does not exist gives false without a message box, whereas a file that exists but
  // has the wrong format gives false with one.
  EXPECT_FALSE(doc->OpenFile(d.File("missing.rvq")));
  EXPECT_TRUE(boxes.shown.empty());
  WriteFile(d.File("plain.txt"), "not a compound file");
  EXPECT_FALSE(doc->OpenFile(d.File("plain.txt")));
  // Fatal, since the next line indexes the list. The count also shows that no question about
  // saving came up, although the document had unsaved changes during both attempts.
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].prompt, "BadFile!");
  EXPECT_EQ(doc->DocTitle(), "kept");
}

TEST(CLedgro, ANewObjectOpensReadOnlyUntilItsFirstClose) {
  ScratchDir d;
  const std::string f = d.File("doc.rvq");
  {
    auto doc = std::make_shared<CLedgro>();
    doc->NewFile();
    // The stream does not exist yet. Load still leaves it selected, so the PutLine that follows
    // creates its first line.
    doc->CFilesIO()->Load("\\Databases\\List");
    doc->CFilesIO()->PutLine("a,b");
    doc->SaveToPath(f);
  }
  auto doc = std::make_shared<CLedgro>();
  ASSERT_TRUE(doc->OpenFile(f));
  auto files = doc->CFilesIO();
  // ErrorFrom turns a raised error into a value, with number 0 when nothing was raised. Reading
  // must work in this mode; the write below is what gets refused.
  automation::Error e = ErrorFrom([&] { EXPECT_TRUE(files->Load("\\Databases\\List")); });
  EXPECT_EQ(e.Number(), 0) << e.Source();
  EXPECT_EQ(files->GetLineByNum(1), "a,b");
  EXPECT_EQ(ErrorFrom([&] { files->PutLine("c"); }).Number(), structured::STG_E_ACCESSDENIED);
  // This close ends the initial read-only mode, so the same path opens for writing next. The
  // accessor in files is kept across the close and works on the reopened document.
  doc->CloseFile();
  ASSERT_TRUE(doc->OpenFile(f));
  files->Load("\\Databases\\List");
  // Position 5 lies behind the three characters of "a,b" and its line end, so the PutLine adds a
  // line instead of overwriting the first. The later read finds two lines.
  files->SeekInFile(5);
  files->PutLine("c,d");
  doc->SaveFile();
  doc->CloseFile();
  ASSERT_TRUE(doc->OpenFileReadOnly(f));
  files->Load("\\Databases\\List");
  EXPECT_EQ(files->GetNumLines(), 2);
  EXPECT_EQ(files->GetLineByNum(2), "c,d");
  // The next OpenFile keeps the read-only mode; a CloseFile of its own ends it.
  ASSERT_TRUE(doc->OpenFile(f));
  EXPECT_EQ(ErrorFrom([&] {
              files->Load("\\Databases\\List");
              files->PutLine("e");
            }).Number(),
            structured::STG_E_ACCESSDENIED);
  doc->CloseFile();
  ASSERT_TRUE(doc->OpenFile(f));
  files->Load("\\Databases\\List");
  EXPECT_EQ(ErrorFrom([&] { files->PutLine("e"); }).Number(), 0);
}

TEST(CLedgro, ARefusedFileLeavesThePreviousDocumentWithItsNameAndVersion) {
  ScratchDir d;
  const std::string other = d.File("other.rvq");
  {
    auto doc = std::make_shared<CLedgro>();
    // Set before any document is open; NewFile takes both texts into the document it makes.
    doc->setAppName("Other");
    doc->setAppVersion("9.9");
    doc->NewFile();
    doc->SaveToPath(other);
  }
  auto doc = std::make_shared<CLedgro>();
  // Closing with nothing open is allowed, and takes the object out of its initial read-only mode.
  doc->CloseFile();
  doc->setAppName("Mine");
  doc->setAppVersion("1.5");
  doc->NewFile();
  doc->setDocTitle("mine");
  std::string seenName, seenVersion;
  // The handler runs in the middle of OpenFile, when the object already reports the name and
  // version of the candidate file. Setting correct to false refuses that file, and the object must
  // then go back to its own texts. The handler stays connected for the second attempt below.
  doc->IsCorrectFileType.connect([&](bool& correct) {
    seenName = doc->AppName();
    seenVersion = doc->AppVersion();
    correct = false;
  });
  EXPECT_FALSE(doc->OpenFile(other));
  EXPECT_EQ(seenName, "Other");
  EXPECT_EQ(seenVersion, "9.9");
  EXPECT_EQ(doc->AppName(), "Mine");
  EXPECT_EQ(doc->AppVersion(), "1.5");
  EXPECT_EQ(doc->DocTitle(), "mine");

  // With no document open the object keeps the texts it had.
  doc->setDirty(false);
  doc->CloseFile();
  EXPECT_FALSE(doc->OpenFile(other));
  EXPECT_EQ(seenName, "Other");
  EXPECT_EQ(doc->AppName(), "Mine");
  EXPECT_EQ(doc->AppVersion(), "1.5");
  doc->NewFile();
  // Reads the name from the storage of the new document, which shows that the kept text is really
  // used for it and not merely returned by the getter.
  structured::Storage& made = *doc->DocumentStorage();
  made.ReadSummaryInfo();
  EXPECT_EQ(made.SummaryInfo().AppName(), "Mine");
}

TEST(CLedgro, UntitledSaveAsksForANameAndACancelRaisesIoCancel) {
  DialogsInstalled dialogs;
  auto doc = std::make_shared<CLedgro>();
  doc->NewFile();
  automation::Error e = ErrorFrom([&] { doc->SaveFile(); });
  EXPECT_EQ(e.Number(), ioCancel);
  ASSERT_EQ(dialogs->fileRequests.size(), 1u);
  const forms::FileDialogRequest& r = dialogs->fileRequests[0];
  EXPECT_TRUE(r.save);
  EXPECT_EQ(r.title, "Save Project");
  EXPECT_EQ(r.defaultExt, ".rvq");
  // The length is given because the text contains null characters, at which a plain C string would
  // end. It counts 21 + 1 + 5 + 1 for the first pair and 9 + 1 + 3 + 2 for the second, 43 in all,
  // with both closing nulls.
  EXPECT_EQ(r.filter, std::string("Runvale Files (*.rvq)\0*.rvq\0All (*.*)\0*.*\0\0", 43));
}

TEST(CLedgro, CloseOfAChangedDocumentAsksToSave) {
  ScratchDir d;
  DialogsInstalled dialogs;
  // The constructor argument is the answer each box gives until answer() changes it.
  MessageBoxes boxes(forms::vbCancel);
  auto doc = std::make_shared<CLedgro>();
  doc->NewFile();
  doc->setDocTitle("changed");
  // Cancel stops the close.
  EXPECT_EQ(ErrorFrom([&] { doc->CloseFile(); }).Number(), ioCancel);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].prompt, "Would you like to save your changes?");
  EXPECT_EQ(boxes.shown[0].title, "Save Changes?");
  EXPECT_EQ(boxes.shown[0].buttons, forms::vbYesNoCancel | forms::vbQuestion);
  EXPECT_EQ(doc->DocTitle(), "changed");
  // Yes on an untitled document asks for a name; cancelling it is ioCancel.
  boxes.answer(forms::vbYes);
  EXPECT_EQ(ErrorFrom([&] { doc->CloseFile(); }).Number(), ioCancel);
  // One request in total: Cancel in the first round ended the close before the file dialog, and
  // Yes in the second round reached it.
  EXPECT_EQ(dialogs->fileRequests.size(), 1u);
  // Yes with a name chosen saves there.
  dialogs->file.ok = true;
  dialogs->file.fileName = d.File("chosen.rvq");
  dialogs->file.fileTitle = "chosen.rvq";
  // The answer is still Yes, and the dialog now supplies a name, so the close goes through and
  // clears the file name.
  doc->CloseFile();
  EXPECT_TRUE(doc->strFileName().empty());
  // No drops the changes.
  boxes.answer(forms::vbNo);
  ASSERT_TRUE(doc->OpenFile(d.File("chosen.rvq")));
  EXPECT_EQ(doc->DocTitle(), "changed");
  doc->setDocTitle("dropped");
  doc->CloseFile();
  ASSERT_TRUE(doc->OpenFile(d.File("chosen.rvq")));
  EXPECT_EQ(doc->DocTitle(), "changed");
}

TEST(CLedgro, OpenDialogCancelledReturnsFalse) {
  DialogsInstalled dialogs;
  auto doc = std::make_shared<CLedgro>();
  EXPECT_EQ(doc->DialogBoxParentHwnd(), -1);
  EXPECT_FALSE(doc->OpenFile());
  ASSERT_EQ(dialogs->fileRequests.size(), 1u);
  const forms::FileDialogRequest& r = dialogs->fileRequests[0];
  EXPECT_EQ(r.title, "Open Project");
  EXPECT_FALSE(r.save);
  // Compared for equality, so an additional flag fails the test as well as a missing one.
  EXPECT_EQ(r.flags, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY);
  EXPECT_EQ(r.filterIndex, 1);
  EXPECT_EQ(r.owner, -1);
}

TEST(CLedgro, FileOperationsShowTheHourglassArrowAndPutThePointerBack) {
  ScratchDir d;
  const std::string f = d.File("p.rvq");
  // 2 is neither the default 0 nor the busy pointer 13, so a pointer that is merely reset to the
  // default would not pass for one that is put back.
  forms::TheScreen().setMousePointer(2);
  auto doc = std::make_shared<CLedgro>();
  doc->NewFile();
  doc->SaveToPath(f);
  EXPECT_EQ(forms::TheScreen().MousePointer(), 2);
  doc->CloseFile();
  EXPECT_EQ(forms::TheScreen().MousePointer(), 2);
  // Stays -1 if the event is never raised, which the check for 13 then catches.
  int16_t during = -1;
  // The event gives a view into a running OpenFile. The handler leaves its argument untouched, and
  // the file is accepted.
  doc->IsCorrectFileType.connect([&](bool&) { during = forms::TheScreen().MousePointer(); });
  ASSERT_TRUE(doc->OpenFile(f));
  EXPECT_EQ(during, 13);
  EXPECT_EQ(forms::TheScreen().MousePointer(), 2);
  // The screen object outlives this test, so the pointer is returned to 0 for the tests that
  // follow.
  forms::TheScreen().setMousePointer(0);
}

TEST(CLedgro, RevertDropsChangesSinceTheLastSave) {
  ScratchDir d;
  auto doc = std::make_shared<CLedgro>();
  doc->NewFile();
  doc->setDocTitle("saved");
  doc->SaveToPath(d.File("r.rvq"));
  doc->setDocTitle("not saved");
  doc->Revert();
  EXPECT_FALSE(doc->Dirty());
  EXPECT_EQ(doc->DocTitle(), "saved");
}

TEST(CLedgro, VersionTextDefaultsToTheLibraryAndReplacesItsProperty) {
  ScratchDir d;
  const std::string f = d.File("v.rvq");
  auto doc = std::make_shared<CLedgro>();
  EXPECT_EQ(doc->AppVersion(), "2.0");
  doc->NewFile();
  doc->setAppVersion("3.1");
  EXPECT_TRUE(doc->Dirty());
  doc->SaveToPath(f);
  doc->CloseFile();
  structured::Root root;
  auto file = root.OpenCompoundFile(f, kModeOpenReadOnly);
  // Still four properties: the new version takes the place of the one NewFile stored instead of
  // being added as a fifth.
  ASSERT_EQ(file->ReadUserProperties(), 4);
  EXPECT_EQ(automation::CStr(file->UserProperties().Value(0)), "3.1");
}

TEST(CLedgro, SaveToPathOverAnExistingFileReplacesItWhole) {
  ScratchDir d;
  const std::string f = d.File("over.rvq");
  // Bytes that are no compound file, so the check after the save can pass only if the old content
  // was replaced.
  WriteFile(f, "old bytes");
  auto doc = std::make_shared<CLedgro>();
  doc->NewFile();
  doc->SaveToPath(f);
  EXPECT_TRUE(structured::Root().IsCompoundFile(f));
  // Saving again under the same name is a save.
  doc->setDocTitle("again");
  doc->SaveToPath(f);
  doc->CloseFile();
  ASSERT_TRUE(doc->OpenFile(f));
  EXPECT_EQ(doc->DocTitle(), "again");
}

// A design file and its working copy, which the first document object holds
// open for writing with a stream loaded halfway, as the designer does; a
// second object of the thread then does one thing or another.
TEST(CLedgro, AnotherObjectOfTheThreadLeavesTheOpenDocumentAsItWas) {
  // The second function gets the paths of the closed design file and of the working copy that the
  // first object holds open. The text in what labels failures through SCOPED_TRACE.
  struct Case {
    const char* what;
    std::function<void(const std::string& design, const std::string& working)> second;
  };
  const std::vector<Case> cases = {
      {"opens the design file read-only, reads a stream and closes it",
       [](const std::string& design, const std::string&) {
         CLedgro reader;
         ASSERT_TRUE(reader.OpenFileReadOnly(design));
         auto files = reader.CFilesIO();
         ASSERT_TRUE(files->Load("\\Databases\\Cars"));
         EXPECT_EQ(files->GetLineByNum(1), "one");
         EXPECT_EQ(reader.DocTitle(), "design");
         files->CloseLoadedFile();
         reader.CloseFile();
       }},
      {"is refused the working copy, held for writing",
       [](const std::string&, const std::string& working) {
         CLedgro reader;
         // The first object has the working copy open for writing, so even a read-only open is
         // refused, and the reader is left without a storage.
         EXPECT_EQ(ErrorFrom([&] { reader.OpenFileReadOnly(working); }).Number(), structured::STG_E_SHAREVIOLATION);
         EXPECT_EQ(reader.DocumentStorage(), nullptr);
       }},
      {"makes a document of its own, writes, reverts and saves it, and goes away open",
       [](const std::string& design, const std::string&) {
         CLedgro other;
         ASSERT_TRUE(other.NewFile());
         other.CFilesIO()->Load("\\Databases\\Cars");
         other.CFilesIO()->PutLine("other");
         other.SaveToPath(design + ".other");
         other.CFilesIO()->Load("\\Databases\\Cars");
         other.CFilesIO()->PutLine("dropped");
         // Goes back to the SaveToPath above, undoing the line "dropped". The object is then
         // destroyed with its document still open, which must not disturb the first one.
         other.Revert();
         other.setDirty(false);
       }},
      {"is made and goes away without a document", [](const std::string&, const std::string&) { CLedgro unused; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir d;
    const std::string design = d.File("design.rvq"), working = d.File("design.tmp");
    {
      CLedgro made;
      made.NewFile();
      made.setDocTitle("design");
      made.CFilesIO()->Load("\\Databases\\Cars");
      for (const char* line : {"one", "two", "three"}) made.CFilesIO()->PutLine(line);
      made.SaveToPath(design);
    }
    // The copy is taken after the block, when the object that wrote the design file is gone.
    std::filesystem::copy_file(design, working);

    auto doc = std::make_shared<CLedgro>();
    // Without this close the fresh object would open the working copy read-only, and the writes
    // further down would be denied.
    doc->CloseFile();
    ASSERT_TRUE(doc->OpenFile(working));
    auto files = doc->CFilesIO();
    ASSERT_TRUE(files->Load("\\Databases\\Cars"));
    // Leaves the read position at the second line. That position is the state the other object
    // must not disturb.
    ASSERT_EQ(files->GetLine(), "one");

    // A failed ASSERT inside the function returns from that function alone, so the checks on the
    // first document run regardless.
    c.second(design, working);

    // The first reads on where it was, and writes and saves.
    const automation::Error e = ErrorFrom([&] {
      // Gets "two" only if the loaded stream and its position survived the other object.
      EXPECT_EQ(files->GetLine(), "two");
      EXPECT_EQ(files->GetLineByNum(3), "three");
      EXPECT_EQ(doc->DocTitle(), "design");
      // An image that does not exist gives a null result, not an error, which would otherwise end
      // this block early.
      EXPECT_EQ(doc->CImagesIO()->Load("Missing"), nullptr);
      files->CloseLoadedFile();
      files->Load("\\Databases\\Notes");
      files->PutLine("saved");
      doc->setDocTitle("working");
      doc->SaveFile();
    });
    EXPECT_EQ(e.Number(), 0) << e.Source() << ": " << e.Description();
    // After an error the save may not have happened, so the checks on the saved file are skipped
    // and the next case starts.
    if (e.Number() != 0) continue;
    EXPECT_FALSE(doc->Dirty());
    // Must come before the read-only open below, which would otherwise meet a sharing violation
    // like the one in the second case.
    doc->CloseFile();

    CLedgro check;
    ASSERT_TRUE(check.OpenFileReadOnly(working));
    EXPECT_EQ(check.DocTitle(), "working");
    ASSERT_TRUE(check.CFilesIO()->Load("\\Databases\\Notes"));
    EXPECT_EQ(check.CFilesIO()->GetLineByNum(1), "saved");
    EXPECT_EQ(check.CFilesIO()->GetNumLines(), 1);
  }
}

// An accessor made on its own works on the document the thread opened last,
// and on the one opened before once that is closed.
TEST(CLedgro, AnAccessorOfItsOwnWorksOnTheDocumentOpenedLast) {
  CLedgro first, second;
  first.NewFile();
  second.NewFile();
  // Not obtained from a document, so it has to find one itself: here second, the one opened last.
  CFilesIO loose;
  EXPECT_FALSE(loose.Load("\\Settings\\Where"));
  loose.PutLine("second");
  loose.CloseLoadedFile();
  second.CloseFile();
  // False is the proof of the switch: the stream was already written in second, so a Load that
  // still went there would find it.
  EXPECT_FALSE(loose.Load("\\Settings\\Where"));
  loose.PutLine("first");
  loose.CloseLoadedFile();
  first.CloseFile();
  // With both documents closed there is none to fall back on, and Load raises an error instead of
  // returning false.
  EXPECT_EQ(ErrorFrom([&] { loose.Load("\\Settings\\Where"); }).Number(), automation::errObjectNotSet);
}

TEST(CLedgro, InstanceNumbersCountTheObjectsOfTheThread) {
  auto doc = std::make_shared<CLedgro>();
  // The numbers are compared relative to this one, since earlier tests in the same thread have
  // already used some up. If the document is number 10, the accessors are 11 to 14 in the order
  // images, files, objects, help.
  int32_t images = automation::CLng(doc->CImagesIO()->ClassDebugID());
  EXPECT_EQ(automation::CLng(doc->CFilesIO()->ClassDebugID()), images + 1);
  EXPECT_EQ(automation::CLng(doc->CObjectsIO()->ClassDebugID()), images + 2);
  EXPECT_EQ(automation::CLng(doc->CHelpIO()->ClassDebugID()), images + 3);
  EXPECT_EQ(automation::CLng(doc->ClassDebugID()), images - 1);
}

TEST(CLedgro, LateBoundCallsReachTheSameMembers) {
  auto doc = std::make_shared<CLedgro>();
  doc->Call("NewFile");
  // The lower-case name reaches the same property that is read back as "DocTitle", so late-bound
  // names ignore case.
  doc->Let("doctitle", automation::Variant("late"));
  EXPECT_EQ(automation::CStr(doc->Get("DocTitle")), "late");
  // Get returns a variant; ObjectAs turns it into a typed accessor whose methods are then called
  // by name as well.
  auto files = automation::ObjectAs<CFilesIO>(doc->Get("CFilesIO"));
  EXPECT_FALSE(automation::CBool(files->Call("Load", "\\Settings\\S")));
  files->Call("PutLine", "x");
  EXPECT_EQ(automation::CLng(files->Call("GetNumLines")), 1);
  EXPECT_TRUE(automation::CBool(doc->Get("Dirty")));
}

}  // namespace
}  // namespace ledgro::testing
