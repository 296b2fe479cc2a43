// The document object: its name and what follows it, the changed flag, the
// storage object's progress events, reopening the working copy on real design
// files, the keys it keeps in the design and its destruction.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "DocumentFakes.h"
#include "automation/Conversions.h"
#include "automation/Error.h"
#include "document/CmDocument.h"
#include "model/FileCopies.h"
#include "persist/CKeepsack.h"
#include "persist/IClassLookup.h"

namespace designer::test {
namespace {

using automation::Variant;
using Calls = std::vector<std::string>;

// No flow host or dialog service is set here, and message boxes are answered with OK by the base
// class. Each test builds its own document, since its construction or destruction is often what is
// tested.
class Document : public ::testing::Test, public DocumentFixture {
 protected:
  // Lives longer than the documents the tests create on the stack, which hold a pointer to it.
  FakeDocumentHost host;
};

TEST_F(Document, NameCaptionsTheMainWindowAndRenamesTheProjectRoot) {
  struct Case {
    const char* name;
    bool canvasLoaded;
    const char* caption;
    Calls calls;
  };
  const Case cases[] = {
      {"Loan", false, "Loan - Pathwise Designer", {"RenameProject Loan"}},
      {"Loan", true, "Loan - Pathwise Designer", {"RenameProject Loan", "setCanvasName Loan"}},
      {"", false, " - Pathwise Designer", {"RenameProject "}},
  };
  for (const Case& c : cases) {
    host.calls.clear();
    host.canvasLoaded = c.canvasLoaded;
    CmDocument doc(&host);
    // Opens an untitled document in the storage object, so the title set through the name has
    // somewhere to go.
    ASSERT_TRUE(doc.StorageFile()->NewFile());
    doc.setName(c.name);
    EXPECT_EQ(doc.Name(), c.name);
    EXPECT_EQ(host.main.Caption(), c.caption) << c.name;
    // The project root is renamed in each case, and first. The canvas follows only when it is
    // loaded, so it isn't asked for otherwise.
    EXPECT_EQ(host.calls, c.calls) << c.name << " canvas loaded " << c.canvasLoaded;
    EXPECT_EQ(doc.StorageFile()->DocTitle(), c.name);
  }
  EXPECT_EQ(Log(), "");
}

TEST(SavedAsName, TheNewFilesNameUnlessTheDocumentHasATitleOfItsOwn) {
  // The new file's name is used if the name is empty, is DecisionTree1 in a document never saved,
  // or equals the old file name with or without its extension. Only the last extension is cut, so
  // plan.v2.pwv gives plan.v2.
  const struct {
    const char *name, *oldFile, *target, *expected;
  } cases[] = {
      {"DecisionTree1", "", "/d/Loan.pwv", "Loan"},
      {"", "", "/d/Loan.pwv", "Loan"},
      {"tree", "tree.pwv", "/d/plan.v2.pwv", "plan.v2"},
      {"tree.pwv", "tree.pwv", "/d/Plan.pwv", "Plan"},
      {"Car chooser", "tree.pwv", "/d/copy.pwv", "Car chooser"},
      {"Tree", "tree.pwv", "/d/copy.pwv", "Tree"},  // another letter case is a title of its own
      {"DecisionTree1", "", "/d/noextension", "noextension"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SavedAsName(c.name, c.oldFile, c.target), c.expected) << c.name << " as " << c.target;
}

TEST_F(Document, NameStepsThatFailAreReportedAndTheLaterStepsStillRun) {
  CmDocument doc(&host);
  // Without a storage object the title step fails with error 91, object not set, while the
  // project, caption and canvas steps must still run.
  doc.setStorageFile(nullptr);
  host.canvasLoaded = true;
  doc.setName("Loan");
  EXPECT_EQ(host.calls, (Calls{"RenameProject Loan", "setCanvasName Loan"}));
  EXPECT_EQ(host.main.Caption(), "Loan - Pathwise Designer");
  EXPECT_EQ(Occurrences(Log(), "CmDocument.Name(Let)"), 1);
  EXPECT_EQ(Occurrences(Log(), "Error:91\t"), 1);

  // Without a host, the tree, the caption and the canvas each fail once.
  CmDocument alone;
  alone.setName("Loan");
  EXPECT_EQ(alone.Name(), "Loan");
  // The count includes the entry from the first document: 1 for the missing storage object and 3
  // for the steps that need a host.
  EXPECT_EQ(Occurrences(Log(), "CmDocument.Name(Let)"), 4);
}

TEST_F(Document, DirtyReachesTheStorageObjectWhenOneIsHeld) {
  CmDocument doc(&host);
  ASSERT_TRUE(doc.StorageFile()->NewFile());
  doc.setDirty(true);
  EXPECT_TRUE(doc.Dirty());
  EXPECT_TRUE(doc.StorageFile()->Dirty());
  doc.setDirty(false);
  EXPECT_FALSE(doc.StorageFile()->Dirty());

  doc.setStorageFile(nullptr);
  // With no storage object the flag is simply kept in the document. Unlike setting the name, this
  // reports nothing.
  doc.setDirty(true);
  EXPECT_TRUE(doc.Dirty());
  EXPECT_EQ(doc.StorageFile(), nullptr);
  EXPECT_EQ(Log(), "");
}

TEST_F(Document, ConstructionTakesTheStartValues) {
  CmDocument doc(&host);
  ASSERT_NE(doc.StorageFile(), nullptr);
  EXPECT_EQ(doc.Name(), "");
  EXPECT_EQ(doc.Path(), "");
  EXPECT_EQ(doc.FileName(), "");
  EXPECT_EQ(doc.CurrentPath(), "");
  EXPECT_FALSE(doc.Dirty());
  EXPECT_FALSE(doc.Busy());
  EXPECT_EQ(doc.FileType(), 0);
  EXPECT_FALSE(doc.FileTypeSet());
  // The same number identifies the class when a stored document is read back, see OneDocument
  // below.
  EXPECT_EQ(doc.UCID(), 3);
  // Any compile target is taken without a check.
  doc.setFileType(7);
  EXPECT_EQ(doc.FileType(), 7);
}

TEST_F(Document, ProgressEventsOfTheHeldStorageObjectReachTheProgressBar) {
  CmDocument doc(&host);
  std::shared_ptr<ledgro::CLedgro> first = doc.StorageFile();
  int16_t percent = 42;
  first->PercentDone(percent);
  first->FinishOperation();
  // A percentage is followed by a recalculation of the bars. The finish sends -1 and recalculates
  // nothing.
  EXPECT_EQ(host.calls, (Calls{"SetProgress 42", "RecalcBars", "SetProgress -1"}));

  // A replaced storage object is no longer heard.
  auto second = std::make_shared<ledgro::CLedgro>();
  // Replacing the storage object must also disconnect the old one, or two objects would drive the
  // same progress bar.
  doc.setStorageFile(second);
  host.calls.clear();
  first->PercentDone(percent);
  first->FinishOperation();
  EXPECT_TRUE(host.calls.empty());
  percent = 150;
  second->PercentDone(percent);
  // The value is passed on as it came, so 150 isn't cut to 100.
  EXPECT_EQ(host.calls, (Calls{"SetProgress 150", "RecalcBars"}));

  // A failing step is skipped without a report.
  host.calls.clear();
  // The host records the call and then raises error 5, so the list shows both that the step was
  // tried and that the next one still ran.
  host.progressFails = true;
  second->PercentDone(percent);
  EXPECT_EQ(host.calls, (Calls{"SetProgress 150", "RecalcBars"}));
  EXPECT_EQ(Log(), "");
}

TEST_F(Document, ReOpenFileOfANeverSavedDocumentDoesNothing) {
  CmDocument doc(&host);
  std::shared_ptr<ledgro::CLedgro> storage = doc.StorageFile();
  ASSERT_TRUE(storage->NewFile());
  storage->setDocTitle("Untitled");
  EXPECT_FALSE(doc.ReOpenFile());
  // The same object must still be held, with its title, so an untitled document's contents aren't
  // lost by a reopen.
  EXPECT_EQ(doc.StorageFile(), storage);
  EXPECT_EQ(storage->DocTitle(), "Untitled");
  EXPECT_TRUE(messages.empty());

  doc.setStorageFile(nullptr);
  EXPECT_FALSE(doc.ReOpenFile());
  // With no path there is nothing to open, so no storage object is created either.
  EXPECT_EQ(doc.StorageFile(), nullptr);
  EXPECT_EQ(Log(), "");
}

TEST_F(Document, ReOpenFileCopiesTheDesignToTheWorkingCopyAndOpensIt) {
  const std::string design = MakeDesign("Loan.pwv", "Loan");
  CmDocument doc(&host);
  doc.setPath(design);
  doc.setFileName("Loan.pwv");
  // ReOpenFile has to make a storage object itself here, and also connect its progress events,
  // which the last part checks.
  doc.setStorageFile(nullptr);
  ASSERT_TRUE(doc.ReOpenFile());
  const std::string working = File("Loan.tmp");
  ASSERT_TRUE(scripting::FileExists(working));
  EXPECT_EQ(scripting::ReadBinaryFile(working), scripting::ReadBinaryFile(design));
  ASSERT_NE(doc.StorageFile(), nullptr);
  EXPECT_EQ(doc.StorageFile()->strFilePath(), working);
  // The storage object opens Loan.tmp but is given the design's file name.
  EXPECT_EQ(doc.StorageFile()->strFileName(), "Loan.pwv");
  EXPECT_EQ(doc.StorageFile()->DocTitle(), "Loan");
  EXPECT_FALSE(doc.StorageFile()->Dirty());
  // The storage object made here is connected.
  int16_t percent = 10;
  doc.StorageFile()->PercentDone(percent);
  EXPECT_EQ(host.calls, (Calls{"SetProgress 10", "RecalcBars"}));
  EXPECT_EQ(Log(), "");
  EXPECT_TRUE(messages.empty());
}

TEST_F(Document, ReOpenFileOpensAnExistingWorkingCopyWithoutOverwritingIt) {
  const std::string design = MakeDesign("Loan.pwv", "Saved design");
  // Loan.tmp is the working copy name that belongs to Loan.pwv. The two files have different
  // titles, so the title read below tells which one was opened.
  const std::string working = MakeDesign("Loan.tmp", "Edits in progress");
  const std::string before = scripting::ReadBinaryFile(working);
  CmDocument doc(&host);
  doc.setPath(design);
  doc.setFileName("Loan.pwv");
  ASSERT_TRUE(doc.ReOpenFile());
  EXPECT_EQ(doc.StorageFile()->DocTitle(), "Edits in progress");
  EXPECT_EQ(scripting::ReadBinaryFile(working), before);
  EXPECT_EQ(Log(), "");
}

TEST_F(Document, ReOpenFileGivesFalseWhenTheWorkingCopyCannotBeOpened) {
  // Error 53 is a missing file and 52 a bad file name. The text file is copied without trouble and
  // then fails to open, which gives false but no report. For Loan.tmp the working copy would be
  // the design itself.
  struct Case {
    const char* what;
    const char* file;      // the design file's name
    const char* contents;  // nullptr: no design file
    const char* reported;  // the report expected, "" for none
  };
  const Case cases[] = {
      {"no design file to copy", "Gone.pwv", nullptr, "Error:53\t"},
      {"a design that is no compound file", "Text.pwv", "just text\r\n", ""},
      {"a path with no working copy of its own", "Loan.tmp", "x", "Error:52\t"},
      {"a path without an extension", "Loan", "x", "Error:52\t"},
  };
  for (const Case& c : cases) {
    // One log serves all cases, so it is emptied for the counts below to hold for a single case.
    app.log.Clear();
    messages.clear();
    const std::string design = File(c.file);
    if (c.contents) scripting::WriteFileAtomic(design, c.contents);
    CmDocument doc(&host);
    doc.setPath(design);
    doc.setFileName(c.file);
    EXPECT_FALSE(doc.ReOpenFile()) << c.what;
    if (*c.reported) {
      EXPECT_EQ(Occurrences(Log(), c.reported), 1) << c.what << ": " << Log();
      EXPECT_EQ(Occurrences(Log(), "CmDocument.ReOpenFile"), 1) << c.what;
    } else {
      EXPECT_EQ(Log(), "") << c.what;
    }
  }
}

TEST_F(Document, ReOpenFileOfADesignHeldByAnotherProgramTriesTheFallbackCopy) {
  const std::string design = MakeDesign("Loan.pwv", "Loan");
  const std::string working = File("Loan.tmp");
  // Raises error 70 for each copy tried through it, as if another program held the design.
  auto held = [](const std::string&, const std::string&) { automation::Raise(automation::errPermissionDenied); };

  // The fallback copy succeeds: nothing is shown or reported.
  {
    CmDocument doc(&host);
    doc.setPath(design);
    doc.setFileName("Loan.pwv");
    std::vector<std::string> fallbacks;
    doc.setFileCopies({held, [&](const std::string& s, const std::string& t) {
                         fallbacks.push_back(s + " > " + t);
                         return ShellCopy(s, t);
                       }});
    EXPECT_TRUE(doc.ReOpenFile());
    // The fallback gets the same source and target as the failed copy, and is tried once.
    EXPECT_EQ(fallbacks, (Calls{design + " > " + working}));
    EXPECT_EQ(doc.StorageFile()->DocTitle(), "Loan");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Log(), "");
  }
  // A working copy that exists is opened without copying, so it has to go before the next part can
  // reach the copy step.
  std::filesystem::remove(working);

  // It fails too: one message, one report, and the open is still tried; it
  // answers what the open gave. A fallback that landed a copy yet answered
  // failure shows the open really runs.
  for (const bool landed : {false, true}) {
    messages.clear();
    app.log.Clear();
    std::filesystem::remove(working);
    CmDocument doc(&host);
    doc.setPath(design);
    doc.setFileName("Loan.pwv");
    doc.setFileCopies({held, [landed](const std::string& s, const std::string& t) {
                         // With landed true the file is in place although failure is answered.
                         // ReOpenFile then gives true, because its result comes from the open and
                         // not from the copy.
                         if (landed) ShellCopy(s, t);
                         return false;
                       }});
    EXPECT_EQ(doc.ReOpenFile(), landed);
    ASSERT_EQ(messages.size(), 1u) << landed;
    EXPECT_EQ(messages[0].prompt, "This File is currently in use. Cannot open this file.");
    EXPECT_EQ(messages[0].title, "Cannot Open File");
    EXPECT_EQ(messages[0].buttons, forms::vbOKOnly);
    EXPECT_EQ(Occurrences(Log(), "Error:70\t"), 1) << landed;
    EXPECT_EQ(Occurrences(Log(), "CmDocument.ReOpenFile"), 1) << landed;
    EXPECT_EQ(doc.StorageFile()->strFileName(), "Loan.pwv");
    // When no copy landed there was nothing to open, so the title is empty, while the file name
    // was still set.
    EXPECT_EQ(doc.StorageFile()->DocTitle(), landed ? "Loan" : "") << landed;
  }
}

// The class factory of a graph that holds one document.
struct OneDocument : keepsack::IClassLookup {
  std::shared_ptr<CmDocument> doc;
  // Answers class number 3 with the document the test supplied. Other numbers get null, so nothing
  // else can be created from the stored text.
  automation::ObjectPtr CreateClass(int32_t& id) override { return id == 3 ? doc : nullptr; }
};

// Restores into a document the caller made, so the caller decides which host receives the
// settings. The result is null if what was restored isn't a CmDocument.
std::shared_ptr<CmDocument> Reread(const std::string& xml, std::shared_ptr<CmDocument> into) {
  auto lookup = std::make_shared<OneDocument>();
  lookup->doc = into;
  keepsack::CKeepsack in;
  in.setClassLookup(lookup);
  in.setContents(xml);
  return std::dynamic_pointer_cast<CmDocument>(in.Restore("Document"));
}

TEST_F(Document, WritesItsKeysInOrderWithTheirTypesAndReadsThemBack) {
  auto doc = std::make_shared<CmDocument>(&host);
  // The two flags differ and the URL is empty, so swapped flags or a skipped empty text would be
  // noticed.
  host.settings = {true, false, "", "wizard.htm"};
  doc->setName("Loan");
  doc->setFileTypeSet(true);
  doc->setFileType(kFileTypeCalled);
  keepsack::CKeepsack out;
  out.Store(doc, "Document");
  const std::string xml = out.Contents();
  // Names and stored types (8 text, 11 Boolean, 3 32-bit integer) in order;
  // no default is given, so every key is there, the empty host URL too.
  std::vector<std::string> props;
  const std::regex prop(R"re(<PROP N="([A-Z]+)" T="(\d+)">)re");
  for (std::sregex_iterator it(xml.begin(), xml.end(), prop), end; it != end; ++it)
    props.push_back((*it)[1].str() + " " + (*it)[2].str());
  // The first entry is the stored object itself, with type 9. The document's own keys follow in
  // the order they are written.
  EXPECT_EQ(props, (Calls{"DOCUMENT 9", "DOCUMENTNAME 8", "FILETYPESET 11", "FILETYPE 3", "PWQAUTODETERMINEURL 11",
                          "PWQEARLYFINISH 11", "PWQHOSTURL 8", "PWQTEMPLATE 8"}))
      << xml;
  EXPECT_NE(xml.find(R"re(<PROP N="PWQHOSTURL" T="8"><V></V></PROP>)re"), std::string::npos) << xml;
  EXPECT_EQ(Log(), "");

  // Read into a fresh document: the name goes through Name, so the caption follows.
  FakeDocumentHost other;
  // A second host is used, so the settings found in it must come from the stored text and not from
  // the first document.
  auto back = Reread(xml, std::make_shared<CmDocument>(&other));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Name(), "Loan");
  EXPECT_EQ(other.main.Caption(), "Loan - Pathwise Designer");
  EXPECT_TRUE(back->FileTypeSet());
  EXPECT_EQ(back->FileType(), 3);
  EXPECT_TRUE(other.settings.AutoDetermineURL);
  EXPECT_FALSE(other.settings.EarlyFinish);
  EXPECT_EQ(other.settings.HostUrl, "");
  EXPECT_EQ(other.settings.Template, "wizard.htm");
  EXPECT_EQ(Log(), "");
}

TEST_F(Document, ADesignWithoutTheWebKeysKeepsTheCompileSettings) {
  // A document stored by a version that kept only its name and compile target.
  struct Older : automation::Dispatch, keepsack::IClassPersistable {
    // Writes three keys and none of the four web settings, as the reader must cope with such a
    // design.
    void WriteProperties(keepsack::CKeepsack& bag) override {
      bag.WriteProperty("DocumentName", Variant("Loan"));
      bag.WriteProperty("FileTypeSet", Variant(true));
      bag.WriteProperty("FileType", Variant(int32_t(1)));
    }
    void ReadProperties(keepsack::CKeepsack&) override {}
    // The same class number as CmDocument, so the factory supplies a CmDocument when this object's
    // text is read.
    int32_t UCID() const override { return 3; }
  };
  keepsack::CKeepsack out;
  out.Store(std::make_shared<Older>(), "Document");
  // None of these is a default value, so a missing key that was read as false or empty text would
  // show.
  host.settings = {true, true, "http://example.org/run", "page.htm"};
  auto back = Reread(out.Contents(), std::make_shared<CmDocument>(&host));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Name(), "Loan");
  EXPECT_TRUE(back->FileTypeSet());
  EXPECT_EQ(back->FileType(), 1);
  EXPECT_TRUE(host.settings.AutoDetermineURL);
  EXPECT_TRUE(host.settings.EarlyFinish);
  EXPECT_EQ(host.settings.HostUrl, "http://example.org/run");
  EXPECT_EQ(host.settings.Template, "page.htm");
  // Each of the four missing web keys is reported once, and reading goes on after each.
  EXPECT_EQ(Occurrences(Log(), "CmDocument.IClassPersistable_ReadProperties"), 4);
}

TEST_F(Document, WithoutACompileObjectEachWebKeyIsReported) {
  auto doc = std::make_shared<CmDocument>(&host);
  // The settings object is fetched for the web keys alone, so its absence costs four reports and
  // leaves the name in the stored text.
  host.hasSettings = false;
  doc->setName("Loan");
  keepsack::CKeepsack out;
  out.Store(doc, "Document");
  EXPECT_EQ(Occurrences(Log(), "CmDocument.IClassPersistable_WriteProperties"), 4);
  EXPECT_NE(out.Contents().find("DOCUMENTNAME"), std::string::npos);
}

TEST_F(Document, DestroyingItClosesUnsavedChangesWithoutAskingAndKeepsTheWorkingCopy) {
  const std::string design = MakeDesign("Loan.pwv", "Loan");
  {
    CmDocument doc(&host);
    doc.setPath(design);
    doc.setFileName("Loan.pwv");
    ASSERT_TRUE(doc.ReOpenFile());
    // The title is changed directly in the storage object, so there is an uncommitted change when
    // the block ends and the document is destroyed.
    doc.StorageFile()->setDocTitle("Changed");
    doc.setDirty(true);
    ASSERT_TRUE(doc.StorageFile()->Dirty());
  }
  // No question is asked, unlike in CloseDocument, which also deletes the working copy.
  // Destruction leaves Loan.tmp on disk, where ReOpenFile would find it again.
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(scripting::FileExists(File("Loan.tmp")));
}

}  // namespace
}  // namespace designer::test
