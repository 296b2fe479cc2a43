// A picture of 32-bit pixels that a memory context draws on and block
// transfers copy from.
#pragma once

#include <cstdint>
#include <vector>

#include "gdi/Types.h"

namespace gdi {

class Bitmap {
 public:
  // Pixels are stored as 0xFFRRGGBB, row by row from the top.
  Bitmap(int32_t width, int32_t height, Color fill = Rgb(0, 0, 0));
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  // kInvalidColor outside the picture.
  Color Pixel(int32_t x, int32_t y) const;
  // Ignored outside the picture.
  void SetPixel(int32_t x, int32_t y, Color color);
  uint32_t* Data() { return pixels_.data(); }
  const uint32_t* Data() const { return pixels_.data(); }

  static uint32_t ToPixel(Color c) {
    return 0xFF000000u | (uint32_t(RedOf(c)) << 16) | (uint32_t(GreenOf(c)) << 8) | BlueOf(c);
  }
  static Color ToColor(uint32_t p) { return Rgb(uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)); }

 private:
  int32_t width_;
  int32_t height_;
  std::vector<uint32_t> pixels_;
};

}  // namespace gdi
