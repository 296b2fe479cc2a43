// Opening a design through its working copy, on real design files.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "DocumentFakes.h"
#include "automation/Error.h"
#include "document/CmDocument.h"
#include "scripting/FileSystem.h"

namespace designer::test {
namespace {

// Tests of one rule from several sides: the design file itself is never edited, a copy with the
// extension tmp beside it is, and a failed opening leaves the earlier design in place. Path()
// names the design, while StorageFile() is the copy.
class OpenDocument : public ::testing::Test, public DocumentFixture {
 protected:
  // Binary mode keeps the bytes as given. The temporary stream closes at the end of the statement,
  // so the file is complete before a document opens it.
  static void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  FakeDocumentHost host;
};

TEST_F(OpenDocument, OpensAWorkingCopyBesideTheDesignAndLeavesTheDesignAsItWas) {
  const std::string design = MakeDesign("tree.pwv", "Loan tree");
  // The bytes are taken before the opening and compared after an edit has been saved, which
  // catches a change made at either step.
  const std::string before = scripting::ReadBinaryFile(design);
  CmDocument doc(&host);
  ASSERT_TRUE(doc.OpenDocument(design));
  const std::string working = File("tree.tmp");
  ASSERT_TRUE(scripting::FileExists(working));
  EXPECT_EQ(doc.StorageFile()->strFilePath(), working);
  EXPECT_EQ(doc.Path(), design);
  EXPECT_EQ(doc.FileName(), "tree.pwv");
  EXPECT_EQ(doc.Name(), "Loan tree");
  EXPECT_EQ(doc.CurrentPath(), dir.string());
  EXPECT_FALSE(doc.Busy());
  EXPECT_TRUE(host.main.Enabled());
  // Edits go to the copy only.
  auto files = doc.StorageFile()->CFilesIO();
  files->Load("\\Edits");
  files->PutInFile(automation::Variant(std::string("changed")), 0);
  files->CloseLoadedFile();
  doc.StorageFile()->SaveFile();
  EXPECT_EQ(scripting::ReadBinaryFile(design), before);
  EXPECT_EQ(Log(), "");
  EXPECT_TRUE(messages.empty());
}

TEST_F(OpenDocument, ALeftoverWorkingCopyIsReplacedAndAnUntitledStorageIsNamedAfterItsFile) {
  const std::string design = MakeDesign("tree.pwv", "");
  // A copy left from an earlier run, with a title of its own. If it were opened instead of
  // replaced, both the byte comparison and the name below would fail.
  MakeDesign("tree.tmp", "Stale edits");
  CmDocument doc(&host);
  ASSERT_TRUE(doc.OpenDocument(design));
  EXPECT_EQ(scripting::ReadBinaryFile(File("tree.tmp")), scripting::ReadBinaryFile(design));
  EXPECT_EQ(doc.Name(), "tree.pwv");
}

TEST_F(OpenDocument, NamesWithoutADesignExtensionAreRefusedBeforeAnythingChanges) {
  const std::string design = MakeDesign("tree.pwv", "Tree");
  // The first name is already that of a working copy, the second has a foreign extension and the
  // third has none. All three files exist, so the refusal is due to the name.
  for (const char* name : {"plan.tmp", "plan.x", "plan"}) {
    const std::string path = File(name);
    Write(path, "not mine");
    CmDocument doc(&host);
    ASSERT_TRUE(doc.OpenDocument(design));
    // Drops whatever the good opening may have reported, so that the count below covers the
    // refusal only.
    messages.clear();
    EXPECT_FALSE(doc.OpenDocument(path)) << name;
    ASSERT_EQ(messages.size(), 1u) << name;
    EXPECT_NE(messages[0].prompt.find(path), std::string::npos) << messages[0].prompt;
    EXPECT_EQ(scripting::ReadBinaryFile(path), "not mine") << name;
    EXPECT_EQ(doc.Path(), design);
    EXPECT_EQ(doc.StorageFile()->strFilePath(), File("tree.tmp")) << name;
  }
}

TEST_F(OpenDocument, AFailedCopyOrOpenKeepsThePreviousDesignOpen) {
  const std::string first = MakeDesign("first.pwv", "First");
  const std::string damaged = File("damaged.pwv");
  // The extension passes the check of names and the file can be copied, so the failure comes when
  // the copy is opened as a storage.
  Write(damaged, "this is no compound file");
  CmDocument doc(&host);
  ASSERT_TRUE(doc.OpenDocument(first));
  EXPECT_FALSE(doc.OpenDocument(damaged));
  EXPECT_EQ(doc.Path(), first);
  EXPECT_EQ(doc.Name(), "First");
  EXPECT_EQ(doc.StorageFile()->strFilePath(), File("first.tmp"));
  EXPECT_EQ(doc.StorageFile()->DocTitle(), "First");

  // A copy that fails for another reason than a held file opens no stale copy.
  MakeDesign("gone.tmp", "Stale");
  // Replaces the copying function with one that raises, so the failure does not depend on the
  // disk.
  doc.setFileCopies({[](const std::string&, const std::string&) { automation::Raise(automation::errPathNotFound); },
                     [](const std::string&, const std::string&) { return true; }});
  EXPECT_FALSE(doc.OpenDocument(File("gone.pwv")));
  EXPECT_EQ(doc.Path(), first);
  EXPECT_EQ(doc.StorageFile()->DocTitle(), "First");
  // The busy state must be taken back on the failing path too.
  EXPECT_FALSE(doc.Busy());
}

TEST_F(OpenDocument, MovingToAnotherDesignDeletesTheOldWorkingCopy) {
  const std::string first = MakeDesign("first.pwv", "First");
  const std::string second = MakeDesign("second.pwv", "Second");
  CmDocument doc(&host);
  ASSERT_TRUE(doc.OpenDocument(first));
  ASSERT_TRUE(doc.OpenDocument(second));
  // The old copy goes only after a successful move; the failed openings in the test above still
  // find first.tmp in use.
  EXPECT_FALSE(scripting::FileExists(File("first.tmp")));
  EXPECT_TRUE(scripting::FileExists(File("second.tmp")));
  EXPECT_TRUE(scripting::FileExists(first));
}

TEST_F(OpenDocument, AnEmptyFileWhoseDialogIsCancelledReopensThePreviousCopy) {
  const std::string first = MakeDesign("first.pwv", "First");
  CmDocument doc(&host);
  EXPECT_FALSE(doc.OpenDocument(""));
  EXPECT_EQ(doc.Path(), "");
  ASSERT_TRUE(doc.OpenDocument(first));
  // The same call as before, now with a design open. Path, working copy and title must all still
  // be those of first, so the storage has to be usable again and not merely remembered by name.
  EXPECT_FALSE(doc.OpenDocument(""));
  EXPECT_EQ(doc.Path(), first);
  EXPECT_EQ(doc.StorageFile()->strFilePath(), File("first.tmp"));
  EXPECT_EQ(doc.StorageFile()->DocTitle(), "First");
}

}  // namespace
}  // namespace designer::test
