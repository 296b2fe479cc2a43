/*
 * Checks the pixel section and the JPEG writer with small pictures whose corners or quadrants have
 * known colours. The section tests compare raw bytes or whole pictures exactly. The export test
 * decodes the written file and asks only for the nearest colour, since JPEG does not keep exact
 * pixels. Tests that write files use the Folder fixture and can therefore count what is left in
 * the folder.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "automation/Error.h"
#include "forms/Clipboard.h"
#include "forms/Forms.h"
#include "JpegTestSupport.h"
#include "pictures/cDIBSection.h"
#include "pictures/mIntelJPEGLibrary.h"

namespace designer {
namespace {

namespace fs = std::filesystem;

// All are opaque, so they come back unchanged from a section, which sets alpha to 0xFF.
constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF, kGrey = 0xFF808080;

// A picture of that size, grey, with red, green, blue and white corners
// (top-left, top-right, bottom-left, bottom-right).
forms::Picture Corners(int32_t w, int32_t h) {
  std::vector<uint32_t> pixels(size_t(w * h), kGrey);
  pixels[0] = kRed;
  pixels[size_t(w - 1)] = kGreen;
  pixels[size_t((h - 1) * w)] = kBlue;
  pixels[size_t(h * w - 1)] = kWhite;
  return forms::Picture(w, h, std::move(pixels));
}

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Gives each test a new folder of its own and removes it with its contents afterwards.
class Folder : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this has to be a writable array.
    char name[] = "/tmp/dibXXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir = name;
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST(DibSectionTest, RowsArePaddedToFourBytes) {
  // Width 1 needs 3 bytes and pads to 4, width 4 needs exactly 12, width 5 needs 15 and pads to
  // 16.
  const int32_t widths[] = {1, 2, 3, 4, 5}, lengths[] = {4, 8, 12, 12, 16};
  for (int i = 0; i < 5; ++i) {
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(widths[i], 2));
    EXPECT_EQ(dib.BytesPerScanLine(), lengths[i]) << widths[i];
  }
}

TEST(DibSectionTest, APictureIsStoredBottomUpInBlueGreenRed) {
  cDIBSection dib;
  // At 5 pixels wide each row has one byte of padding, so a wrong row length would show.
  forms::Picture picture = Corners(5, 3);
  dib.CreateFromPicture(&picture);
  ASSERT_NE(dib.DIBSectionBitsPtr(), nullptr);
  const uint8_t* bits = dib.DIBSectionBitsPtr();
  // Memory row 0 is the bottom row: blue at its left, white at its right.
  EXPECT_EQ(bits[0], 0xFF);
  EXPECT_EQ(bits[1], 0);
  EXPECT_EQ(bits[2], 0);
  // Byte 12 begins the fifth pixel of the row, 4 × 3.
  EXPECT_EQ(bits[12], 0xFF);
  EXPECT_EQ(bits[14], 0xFF);
  // Memory row 2 (from byte 2 × 16) is the top row, red first.
  EXPECT_EQ(bits[32], 0);
  EXPECT_EQ(bits[34], 0xFF);
  // Reading back flips the rows a second time, so the whole picture must match, order included.
  EXPECT_EQ(dib.ToPicture()->Pixels(), picture.Pixels());
}

TEST(DibSectionTest, NoPictureOrAnOversizedOneLeavesTheSectionEmpty) {
  cDIBSection dib;
  dib.CreateFromPicture(nullptr);
  EXPECT_EQ(dib.DIBSectionBitsPtr(), nullptr);
  EXPECT_EQ(dib.hdc(), 0);
  EXPECT_EQ(dib.Width(), 0);
  // This breaks the side limit alone, needing only 49,156 bytes; the next keeps within the sides
  // and breaks the byte limit.
  EXPECT_FALSE(dib.Create(cDIBSection::kMaxSide + 1, 1));
  EXPECT_FALSE(dib.Create(10000, 10000));  // 300 MB of pixels
  // The refused size is still reported although no pixels exist.
  EXPECT_EQ(dib.Width(), 10000);
  EXPECT_EQ(dib.DIBSectionBitsPtr(), nullptr);
  dib.ClearUp();
  dib.ClearUp();
  EXPECT_EQ(dib.hDib(), 0);
  EXPECT_EQ(dib.Resample(2, 2), nullptr);
}

TEST(DibSectionTest, ResampleTakesTheHeightFirstAndInterpolatesBilinearly) {
  cDIBSection dib;
  ASSERT_TRUE(dib.Create(2, 2));
  uint8_t* bits = dib.DIBSectionBitsPtr();
  // Blue components: memory row 0 holds 0 and 90, row 1 holds 30 and 120.
  bits[0] = 0;
  bits[3] = 90;
  bits[8] = 30;
  bits[11] = 120;
  auto copy = dib.Resample(2, 2);
  ASSERT_NE(copy, nullptr);
  // 16 bytes are the whole buffer, two rows of 8 with their padding.
  EXPECT_EQ(std::vector<uint8_t>(copy->DIBSectionBitsPtr(), copy->DIBSectionBitsPtr() + 16),
            std::vector<uint8_t>(bits, bits + 16));
  // Unequal sides, so that swapped arguments would show.
  auto wide = dib.Resample(1, 3);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide->Width(), 3);
  EXPECT_EQ(wide->Height(), 1);
  auto big = dib.Resample(3, 3);
  ASSERT_NE(big, nullptr);
  const uint8_t* t = big->DIBSectionBitsPtr();
  // Three pixels take 12 bytes with padding, so row + 3 is the middle pixel of the middle row: 2/3
  // × 10 + 1/3 × 100 = 40.
  const int32_t row = big->BytesPerScanLine();
  EXPECT_EQ(t[0], 0);
  // Scales 1/3: rows first (10 and 100), then between them 40.
  EXPECT_EQ(t[row + 3], 40);
}

TEST(DibSectionTest, ADeviceIndependentCopyIsRefusedWithAMessage) {
  std::vector<std::string> shown;
  // Takes the place of the dialog: records the text and answers OK, so the test waits for no one.
  forms::SetMessageBoxHook([&](const forms::MessageBoxRequest& r) {
    shown.push_back(r.prompt);
    return int16_t(forms::vbOK);
  });
  // Emptied first, so that the format check after the refusal does not see an earlier copy.
  forms::Clipboard::Clear();
  cDIBSection dib;
  forms::Picture picture = Corners(4, 4);
  dib.CreateFromPicture(&picture);
  EXPECT_FALSE(dib.CopyToClipboard(true));
  EXPECT_EQ(shown, std::vector<std::string>{"Cannot copy DIB to clipboard."});
  EXPECT_FALSE(forms::Clipboard::GetFormat(forms::vbCFBitmap));
  EXPECT_TRUE(dib.CopyToClipboard(false));
  ASSERT_NE(forms::Clipboard::GetData(), nullptr);
  EXPECT_EQ(forms::Clipboard::GetData()->Pixels(), picture.Pixels());
  // The hook refers to the local variable shown, so it has to come off before the test returns.
  forms::SetMessageBoxHook({});
}

// Which of red, green, blue and white a decoded pixel is nearest to.
int Nearest(const testing::Decoded& d, int x, int y) {
  const int colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
  // The start value exceeds the largest possible distance, 3 × 255² = 195,075, so the first colour
  // is taken at once; on a tie the earlier colour stays.
  int best = 0, bestDistance = 1 << 30;
  for (int i = 0; i < 4; ++i) {
    const int dr = d.r(x, y) - colours[i][0], dg = d.g(x, y) - colours[i][1], db = d.b(x, y) - colours[i][2];
    if (dr * dr + dg * dg + db * db < bestDistance) best = i, bestDistance = dr * dr + dg * dg + db * db;
  }
  return best;
}

// Quadrants of red, green, blue and white (top-left, top-right,
// bottom-left, bottom-right).
forms::Picture Quadrants(int32_t w, int32_t h) {
  std::vector<uint32_t> pixels;
  // Odd sizes give the extra column to the left and the extra row to the top: 5 × 3 splits into 3
  // and 2 columns, 2 and 1 rows.
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      pixels.push_back(y < (h + 1) / 2 ? (x < (w + 1) / 2 ? kRed : kGreen) : (x < (w + 1) / 2 ? kBlue : kWhite));
  return forms::Picture(w, h, std::move(pixels));
}

TEST_F(Folder, ExportedPicturesAreUprightAndUnskewedWithAndWithoutPadding) {
  // Widths 5 and 7 pad their rows by 1 and 3 bytes, 4 and 16 by none. The widths also name the
  // files, so they must differ.
  for (auto [w, h] : {std::pair{5, 3}, {4, 4}, {7, 6}, {16, 8}}) {
    forms::Picture picture = Quadrants(w, h);
    cDIBSection dib;
    dib.CreateFromPicture(&picture);
    const fs::path path = dir / ("c" + std::to_string(w) + ".jpg");
    mIntelJPEGLibrary::SaveDibAsJpeg(dib, path.string(), 90);
    testing::Decoded d = testing::DecodeJpegFile(path.string());
    ASSERT_EQ(d.width, w);
    ASSERT_EQ(d.height, h);
    // An upside-down image would swap results 0 and 2, a mirrored one 0 and 1.
    EXPECT_EQ(Nearest(d, 0, 0), 0) << w << "x" << h << " top left red";
    EXPECT_EQ(Nearest(d, w - 1, 0), 1) << w << "x" << h << " top right green";
    EXPECT_EQ(Nearest(d, 0, h - 1), 2) << w << "x" << h << " bottom left blue";
    EXPECT_EQ(Nearest(d, w - 1, h - 1), 3) << w << "x" << h << " bottom right white";
  }
}

TEST_F(Folder, AnOlderFileIsReplacedAndKeepsItsTimesAndPermissions) {
  const fs::path path = dir / "Photo.jpg";
  std::ofstream(path) << "old";
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  // Access time first, then modification time; they differ so that a swap would show.
  const timespec times[2] = {{1000000000, 0}, {1100000000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  forms::Picture picture = Corners(6, 4);
  cDIBSection dib;
  dib.CreateFromPicture(&picture);
  mIntelJPEGLibrary::SaveDibAsJpeg(dib, path.string(), 90);
  struct stat st {};
  // Read before the file is decoded below, since reading can move the access time.
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(st.st_atim.tv_sec, 1000000000);
  EXPECT_EQ(st.st_mtim.tv_sec, 1100000000);
  // Width 6 shows that the new picture took the place of the old text.
  EXPECT_EQ(testing::DecodeJpegFile(path.string()).width, 6);
  // One entry means that no helper file stays behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(Folder, ARefusedWriteRaises26001AndKeepsTheOlderFile) {
  const fs::path path = dir / "Photo.jpg";
  std::ofstream(path) << "old picture";
  // Without pixels the encoder refuses, which gives a failure without touching the disk's
  // permissions.
  cDIBSection empty;
  try {
    mIntelJPEGLibrary::SaveDibAsJpeg(empty, path.string(), 90);
    // Reached only when nothing was raised.
    FAIL() << "no error";
  } catch (const automation::Error& e) {
    EXPECT_EQ(e.Number(), 26001);
    EXPECT_EQ(e.Source(), "pwqDesigner.mIntelJPEGLibrary");
    // rfind from position 0 can match only at the start, so this tests the prefix; the next line
    // asks that the code follows it.
    EXPECT_EQ(e.Description().rfind("Failed to save to JPG ", 0), 0u) << e.Description();
    EXPECT_GT(e.Description().size(), std::string("Failed to save to JPG ").size());
  }
  EXPECT_EQ(Slurp(path), "old picture");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  // A folder that does not exist: nothing is written anywhere.
  forms::Picture picture = Corners(2, 2);
  cDIBSection dib;
  dib.CreateFromPicture(&picture);
  EXPECT_THROW(mIntelJPEGLibrary::SaveDibAsJpeg(dib, (dir / "none" / "a.jpg").string(), 90), automation::Error);
}

}  // namespace
}  // namespace designer
