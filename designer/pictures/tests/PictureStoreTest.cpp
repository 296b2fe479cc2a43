/*
 * Checks the path from a stored picture to its pixels: a store that looks names up in whichever
 * document a callback returns, and PixelsOf, which hands a picture's bytes to the installed
 * decoder.
 */
#include "pictures/PictureStore.h"

#include <gtest/gtest.h>

#include "ledgro/CImagesIO.h"
#include "ledgro/CLedgro.h"
#include "ledgro/Ledgro.h"

namespace designer {
namespace {

TEST(PictureStoreTest, LoadsTheStoredBytesByNameAndNothingWithoutADocument) {
  ledgro::CLedgro document;
  ASSERT_TRUE(document.NewFile());
  structured::Picture gif(structured::Picture::Format::Gif, "GIF89a bytes", 30, 20);
  document.CImagesIO()->Store(ledgro::PictureObject(gif), "Logo");

  ledgro::CLedgro* open = &document;
  // The callback hands out the variable open at the time of a load, so setting it to nullptr below
  // takes the document away from this same store.
  DocumentPictureStore store([&] { return open; });
  auto logo = store.Load("Logo");
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->Picture().Data(), "GIF89a bytes");
  EXPECT_EQ(store.Load("Other"), nullptr);

  open = nullptr;
  EXPECT_EQ(store.Load("Logo"), nullptr);
  ledgro::ReleaseThreadState();
}

TEST(PictureStoreTest, PixelsComeFromTheDecoderAndAnEmptyPictureHasNone) {
  std::string seen;
  forms::SetPictureDecoder([&](const std::string& bytes) {
    seen = bytes;
    return std::make_shared<forms::Picture>(3, 2);
  });
  auto pixels = PixelsOf(ledgro::PictureObject(structured::Picture(structured::Picture::Format::Png, "png")));
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels->WidthPixels(), 3);
  EXPECT_EQ(seen, "png");
  seen.clear();
  // The decoder above returns a 3 by 2 picture for any bytes, so a null result shows it was not
  // used.
  EXPECT_EQ(PixelsOf(ledgro::PictureObject()), nullptr);
  EXPECT_EQ(seen, "");
  // The decoder holds a reference to the local seen and must be gone before this test returns.
  forms::SetPictureDecoder(nullptr);
}

}  // namespace
}  // namespace designer
