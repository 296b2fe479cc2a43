// Pictures and the help file of the document.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "ledgro/CLedgro.h"

namespace ledgro::testing {
namespace {

const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(24, '\x01');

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
  CImagesIO& images = *doc->CImagesIO();
  EXPECT_EQ(images.Load("Missing"), nullptr);
  EXPECT_FALSE(images.Dirty());
  EXPECT_TRUE(images.EnumStreams().IsEmpty());

  PictureObject picture(structured::Picture(structured::Picture::Format::Png, kPng, 100, 50));
  images.Store(picture, "Stored");
  EXPECT_TRUE(images.Dirty());
  const std::string file = dir.File("logo.png");
  WriteFile(file, kPng);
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
  images.setDirty(false);
  images.Rename("A", "A");
  images.Rename("A", "");
  EXPECT_FALSE(images.Dirty());
  images.Rename("A", "B");
  EXPECT_TRUE(images.Dirty());
  EXPECT_EQ(images.Load("A"), nullptr);
  EXPECT_NE(images.Load("B"), nullptr);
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
  doc->setDirty(false);
  EXPECT_FALSE(help.Dirty());
  std::string missing = dir.File("none.hlp");
  EXPECT_EQ(ErrorFrom([&] { help.Import(missing); }).Number(), automation::errFileNotFound);
  EXPECT_FALSE(help.Dirty());
}

}  // namespace
}  // namespace ledgro::testing
