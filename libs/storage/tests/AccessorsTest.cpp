// Pictures and the help file of the document.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "ledgro/CLedgro.h"
#include "ledgro/Ledgro.h"

namespace ledgro::testing {
namespace {

// The eight signature bytes are followed by 24 filler bytes, 32 in all. There is no image behind
// them, so the tests can check the recognised format and the bytes returned, but not a decoded
// picture.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(24, '\x01');

// Each test starts from its own new document. Since doc is declared after dir, it is destroyed
// first, while the directory object still exists.
class AccessorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = std::make_shared<CLedgro>();
    doc->NewFile();
  }
  ScratchDir dir;
  std::shared_ptr<CLedgro> doc;
};

TEST_F(AccessorsTest, PicturesStoredEitherWayLoadAlike) {
  // The reference owns nothing, so it is good only as long as doc keeps its accessor.
  CImagesIO& images = *doc->CImagesIO();
  // A missing picture is a null result, not an error, and looking for it must neither create an
  // element nor mark the images as changed. With no streams, EnumStreams gives an Empty variant
  // instead of an array of size 0.
  EXPECT_EQ(images.Load("Missing"), nullptr);
  EXPECT_FALSE(images.Dirty());
  EXPECT_TRUE(images.EnumStreams().IsEmpty());

  PictureObject picture(structured::Picture(structured::Picture::Format::Png, kPng, 100, 50));
  images.Store(picture, "Stored");
  EXPECT_TRUE(images.Dirty());
  const std::string file = dir.File("logo.png");
  WriteFile(file, kPng);
  // Both ways in must keep the bytes unchanged. Here no format is passed, yet the loaded picture
  // must report Png.
  EXPECT_TRUE(images.StoreFile(file, "FromFile"));
  auto stored = images.Load("Stored");
  auto fromFile = images.Load("FromFile");
  ASSERT_TRUE(stored && fromFile);
  EXPECT_EQ(stored->Picture().Data(), kPng);
  EXPECT_EQ(fromFile->Picture().Data(), kPng);
  EXPECT_EQ(fromFile->Picture().Type(), structured::Picture::Format::Png);
  EXPECT_EQ(stored->Type(), 1);
  automation::Variant names = images.EnumStreams();
  ASSERT_TRUE(names.IsArray());
  EXPECT_EQ(names.Array().Size(), 2u);
}

TEST_F(AccessorsTest, RenameToTheSameOrAnEmptyNameDoesNothing) {
  CImagesIO& images = *doc->CImagesIO();
  images.Store(PictureObject(structured::Picture(structured::Picture::Format::Png, kPng)), "A");
  // Store has set the mark, so it is cleared here to let the checks below see what Rename alone
  // does.
  images.setDirty(false);
  images.Rename("A", "A");
  images.Rename("A", "");
  EXPECT_FALSE(images.Dirty());
  images.Rename("A", "B");
  EXPECT_TRUE(images.Dirty());
  EXPECT_EQ(images.Load("A"), nullptr);
  EXPECT_NE(images.Load("B"), nullptr);
  // A backslash separates the parts of an element path, so a new name that holds one must raise an
  // error.
  EXPECT_NE(ErrorFrom([&] { images.Rename("B", "x\\y"); }).Number(), 0);
}

TEST_F(AccessorsTest, HelpFileComesAndGoes) {
  CHelpIO& help = *doc->CHelpIO();
  EXPECT_FALSE(help.ExistFile());
  std::string file = dir.File("wizard.hlp");
  WriteFile(file, "help text");
  EXPECT_TRUE(help.Import(file));
  EXPECT_TRUE(help.Dirty());
  EXPECT_TRUE(help.ExistFile());
  help.Export(dir.File("out.hlp"));
  EXPECT_EQ(ReadFile(dir.File("out.hlp")), "help text");
  help.Remove();
  EXPECT_FALSE(help.ExistFile());
  EXPECT_TRUE(doc->Dirty());
  // Clearing the document's mark clears that of its help accessor as well. The failed import below
  // therefore starts unmarked and must stay so.
  doc->setDirty(false);
  EXPECT_FALSE(help.Dirty());
  std::string missing = dir.File("none.hlp");
  EXPECT_EQ(ErrorFrom([&] { help.Import(missing); }).Number(), automation::errFileNotFound);
  EXPECT_FALSE(help.Dirty());
}

// The document's own CFilesIO with a stream loaded where another object writes.
class SharedStorageTest : public AccessorsTest {
 protected:
  PictureObject Picture() const { return PictureObject(structured::Picture(structured::Picture::Format::Png, kPng)); }
  // Saves, closes and opens the document again from its file.
  void Reopen() {
    // The accessors a test fetched earlier go on working on the reopened document. The file name
    // is fixed because a test opens the same file again read-only. A failed ASSERT_TRUE here
    // leaves this helper but not the calling test.
    const std::string file = dir.File("shared.rvq");
    doc->SaveToPath(file);
    doc->CloseFile();
    ASSERT_TRUE(doc->OpenFile(file));
  }
  // Reads through the document's own CFilesIO, so a stream loaded there is replaced, and none is
  // loaded afterwards. Load returns true only for an element that was already there; a lost stream
  // would be created empty, and the check on Load reports that.
  std::vector<std::string> Lines(const std::string& element) {
    CFilesIO& files = *doc->CFilesIO();
    EXPECT_TRUE(files.Load(element)) << element;
    std::vector<std::string> out;
    for (int32_t n = 1; n <= files.GetNumLines(); ++n) out.push_back(files.GetLineByNum(n));
    files.CloseLoadedFile();
    return out;
  }
};

TEST_F(SharedStorageTest, WritesOfOtherObjectsBesideALoadedStreamAreKept) {
  CFilesIO& files = *doc->CFilesIO();
  CImagesIO& images = *doc->CImagesIO();
  CHelpIO& help = *doc->CHelpIO();
  const std::string hlp = dir.File("wizard.hlp");
  WriteFile(hlp, "help text");
  const std::string png = dir.File("logo.png");
  WriteFile(png, kPng);

  // Notes lies in the storage that CImagesIO writes to. The lines put between its operations show
  // that neither object's writes undo the other's.
  files.Load("\\Images\\Notes");
  files.PutLine("before");
  images.Store(Picture(), "Stored");
  files.PutLine("after store");
  EXPECT_TRUE(images.StoreFile(png, "FromFile"));
  images.Rename("Stored", "Renamed");
  EXPECT_NE(images.Load("Renamed"), nullptr);
  files.PutLine("after rename");
  files.CloseLoadedFile();

  files.Load("\\Help\\Notes");
  files.PutLine("help notes");
  std::string location = hlp;
  EXPECT_TRUE(help.Import(location));
  EXPECT_TRUE(help.ExistFile());
  // This line is written after the import and the stream is still loaded when Reopen saves, so the
  // save has to include it.
  files.PutLine("after import");
  Reopen();

  EXPECT_EQ(Lines("\\Images\\Notes"), (std::vector<std::string>{"before", "after store", "after rename"}));
  EXPECT_EQ(Lines("\\Help\\Notes"), (std::vector<std::string>{"help notes", "after import"}));
  EXPECT_NE(images.Load("Renamed"), nullptr);
  EXPECT_NE(images.Load("FromFile"), nullptr);
  EXPECT_EQ(images.Load("Stored"), nullptr);
  EXPECT_TRUE(help.ExistFile());
}

TEST_F(SharedStorageTest, ALoadedStreamGoesOnWhereItWasAfterAnotherObjectReads) {
  CFilesIO& files = *doc->CFilesIO();
  CImagesIO& images = *doc->CImagesIO();
  images.Store(Picture(), "Logo");
  files.Load("\\Images\\Notes");
  files.PutLine("one");
  files.PutLine("two");
  files.SeekInFile(0);
  EXPECT_EQ(files.GetLine(), "one");
  EXPECT_NE(images.Load("Logo"), nullptr);
  automation::Variant names = images.EnumStreams();
  ASSERT_TRUE(names.IsArray());
  EXPECT_EQ(names.Array().Size(), 2u) << "the loaded stream is listed";
  // "one" and its CR LF take 5 bytes, so the next line starts at 5. Loading a picture and listing
  // the storage must not move that position.
  EXPECT_EQ(files.SeekInFile(), 5);
  EXPECT_EQ(files.GetLine(), "two");
  EXPECT_TRUE(files.EOFStream());
  EXPECT_EQ(files.GetNumLines(), 2);

  // The same for a read-only document, as the runtime opens a wizard.
  Reopen();
  // Reopen left the document open for writing, so it is closed before the same file is opened
  // read-only.
  doc->CloseFile();
  ASSERT_TRUE(doc->OpenFileReadOnly(dir.File("shared.rvq")));
  EXPECT_TRUE(files.Load("\\Images\\Notes"));
  EXPECT_EQ(files.GetLine(), "one");
  EXPECT_NE(images.Load("Logo"), nullptr);
  EXPECT_EQ(files.GetLine(), "two");
  std::string storage = "Images";
  EXPECT_TRUE(files.EnumStreams(storage).IsArray());
  EXPECT_EQ(files.GetLineByNum(1), "one");
}

TEST_F(SharedStorageTest, TwoStreamObjectsTakeTurnsInOneStorage) {
  CFilesIO& a = *doc->CFilesIO();
  // This object is not the document's own accessor and is given no document, yet its stream ends
  // up in the one under test.
  CFilesIO b;
  a.Load("\\Databases\\A");
  EXPECT_FALSE(b.Load("\\Databases\\B"));
  // The writes alternate so that each object has to keep its own stream and position while the
  // other changes the same storage.
  a.PutLine("a1");
  b.PutLine("b1");
  a.PutLine("a2");
  EXPECT_EQ(b.GetNumLines(), 1);
  b.CloseLoadedFile();
  EXPECT_EQ(a.GetNumLines(), 2);
  Reopen();
  EXPECT_EQ(Lines("\\Databases\\A"), (std::vector<std::string>{"a1", "a2"}));
  EXPECT_EQ(Lines("\\Databases\\B"), (std::vector<std::string>{"b1"}));
}

TEST_F(SharedStorageTest, ALoadedStreamRenamedOrRevertedAwayHasCeasedToExist) {
  CFilesIO& files = *doc->CFilesIO();
  CImagesIO& images = *doc->CImagesIO();
  images.Store(Picture(), "Logo");
  files.Load("\\Images\\Logo");
  images.Rename("Logo", "Other");
  // The order of these two checks matters. The first use finds the stream reverted and lets go of
  // it, so the second finds nothing loaded.
  EXPECT_EQ(ErrorFrom([&] { files.SeekInFile(); }).Number(), structured::STG_E_REVERTED);
  EXPECT_EQ(ErrorFrom([&] { files.SeekInFile(); }).Number(), ionotloaded);

  // A separate object keeps its hold when the document reverts and learns of it at its next use,
  // hence STG_E_REVERTED. The document's own CFilesIO reports ionotloaded after a revert.
  CFilesIO other;
  other.Load("\\Images\\Notes");
  images.Store(Picture(), "Logo");
  doc->Revert();
  EXPECT_EQ(ErrorFrom([&] { other.PutLine("x"); }).Number(), structured::STG_E_REVERTED);
}

}  // namespace
}  // namespace ledgro::testing
