/*
 * Checks pixel arithmetic on 32-bit values: first the two- and three-operand raster operations on
 * single colours, then TransferPixels, which applies them over a rectangle with stretching,
 * mirroring and clipping. The operations are expected to give a zero top byte, the transferred
 * pixels one of 0xFF. The source picture has a different value in each pixel, so a wrong source
 * position shows up.
 */
#include <gtest/gtest.h>

#include "gdi/DeviceContext.h"

namespace gdi {
namespace {

TEST(RasterOperations, PenOperationsCombineBitByBit) {
  // Within one byte F0 and CC bring together the four pairings of a pen bit and a destination bit,
  // so each operation's whole truth table is tried; all cuts off the top byte that ~ would set.
  const uint32_t p = 0x00F0F0F0, d = 0x00CCCCCC, all = 0x00FFFFFF;
  struct Case {
    int32_t rop2;
    uint32_t result;
  };
  const Case cases[] = {
      {R2_BLACK, 0},
      {R2_NOTMERGEPEN, ~(p | d) & all},
      {R2_MASKNOTPEN, ~p & d & all},
      {R2_NOTCOPYPEN, ~p & all},
      {R2_MASKPENNOT, p & ~d & all},
      {R2_NOT, ~d & all},
      {R2_XORPEN, p ^ d},
      {R2_NOTMASKPEN, ~(p & d) & all},
      {R2_MASKPEN, p & d},
      {R2_NOTXORPEN, ~(p ^ d) & all},
      {R2_NOP, d},
      {R2_MERGENOTPEN, (~p | d) & all},
      {R2_COPYPEN, p},
      {R2_MERGEPENNOT, (p | ~d) & all},
      {R2_MERGEPEN, p | d},
      {R2_WHITE, all},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, ApplyRop2(c.rop2, p, d)) << c.rop2;
  // Exclusive-or and its negation undo themselves.
  for (int32_t rop2 : {R2_XORPEN, R2_NOTXORPEN, R2_NOT}) {
    EXPECT_EQ(d, ApplyRop2(rop2, p, ApplyRop2(rop2, p, d))) << rop2;
  }
}

TEST(RasterOperations, TransferOperationsCombinePatternSourceAndDestination) {
  // The FF and 00 bytes of p each meet the four pairings of s and d bits, which makes up the eight
  // combinations of three operands.
  const uint32_t p = 0x00FF00FF, s = 0x00F0F0F0, d = 0x00CCCCCC, all = 0x00FFFFFF;
  struct Case {
    uint32_t rop;
    uint32_t result;
  };
  const Case cases[] = {
      {SRCCOPY, s},
      {SRCPAINT, s | d},
      {SRCAND, s & d},
      {SRCINVERT, s ^ d},
      {SRCERASE, s & ~d & all},
      {NOTSRCCOPY, ~s & all},
      {NOTSRCERASE, ~(s | d) & all},
      {MERGEPAINT, (~s | d) & all},
      {PATCOPY, p},
      {PATINVERT, p ^ d},
      {DSTINVERT, ~d & all},
      {BLACKNESS, 0},
      {WHITENESS, all},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, ApplyRop3(c.rop, p, s, d)) << std::hex << c.rop;
}

// Rows lie top to bottom without padding, so width also serves as the row length. View is built on
// the vector's own pointer, so the Picture must outlive the view.
struct Picture {
  int32_t width, height;
  std::vector<uint32_t> pixels;
  Picture(int32_t w, int32_t h, uint32_t fill) : width(w), height(h), pixels(size_t(w * h), fill) {}
  uint32_t& at(int32_t x, int32_t y) { return pixels[size_t(y * width + x)]; }
  PixelView View() const { return {pixels.data(), width, height, width}; }
};

TEST(TransferPixels, StretchesMirrorsAndClips) {
  Picture source(2, 2, 0);
  source.at(0, 0) = 0xFF000001;
  source.at(1, 0) = 0xFF000002;
  source.at(0, 1) = 0xFF000003;
  source.at(1, 1) = 0xFF000004;
  const PixelView view = source.View();

  // Doubled: each source pixel becomes a 2 by 2 block.
  Picture dest(6, 6, 0xFFFFFFFF);
  // From 1 up to but not including 5 is four pixels each way, so a border one pixel wide must keep
  // its white.
  TransferPixels(dest.pixels.data(), 6, 6, 6, {1, 1, 5, 5}, &view, {0, 0, 2, 2}, SRCCOPY, 0);
  const uint32_t doubled[4][4] = {{1, 1, 2, 2}, {1, 1, 2, 2}, {3, 3, 4, 4}, {3, 3, 4, 4}};
  for (int32_t y = 0; y < 4; ++y) {
    for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(0xFF000000u | doubled[y][x], dest.at(x + 1, y + 1)) << x << "," << y;
  }
  EXPECT_EQ(0xFFFFFFFFu, dest.at(0, 0));
  EXPECT_EQ(0xFFFFFFFFu, dest.at(5, 5));

  // A destination running upwards turns the picture upside down.
  Picture flipped(2, 2, 0);
  TransferPixels(flipped.pixels.data(), 2, 2, 2, {0, 2, 2, 0}, &view, {0, 0, 2, 2}, SRCCOPY, 0);
  EXPECT_EQ(0xFF000003u, flipped.at(0, 0));
  EXPECT_EQ(0xFF000002u, flipped.at(1, 1));

  // Partly outside the destination: only the inside is written.
  Picture small(2, 2, 0xFF000000);
  // Source (0,0) would land on (-1,-1); only source (1,1), value 4, falls inside, on (0,0).
  TransferPixels(small.pixels.data(), 2, 2, 2, {-1, -1, 1, 1}, &view, {0, 0, 2, 2}, SRCCOPY, 0);
  EXPECT_EQ(0xFF000004u, small.at(0, 0));
  EXPECT_EQ(0xFF000000u, small.at(1, 1));

  // A source rectangle beyond the source picture reads nothing there.
  Picture beyond(2, 1, 0xFF0000AA);
  // Columns 1 and 2 are asked for but the source ends at 1, so the second pixel keeps its AA.
  TransferPixels(beyond.pixels.data(), 2, 1, 2, {0, 0, 2, 1}, &view, {1, 0, 3, 1}, SRCCOPY, 0);
  EXPECT_EQ(0xFF000002u, beyond.at(0, 0));
  EXPECT_EQ(0xFF0000AAu, beyond.at(1, 0));
}

TEST(TransferPixels, PatternOperationsNeedNoSource) {
  Picture dest(3, 1, 0xFF0F0F0F);
  TransferPixels(dest.pixels.data(), 3, 1, 3, {0, 0, 2, 1}, nullptr, {}, PATINVERT, 0x00FFFFFF);
  EXPECT_EQ(0xFFF0F0F0u, dest.at(0, 0));
  EXPECT_EQ(0xFFF0F0F0u, dest.at(1, 0));
  EXPECT_EQ(0xFF0F0F0Fu, dest.at(2, 0));
}

}  // namespace
}  // namespace gdi
