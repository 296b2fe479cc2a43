/*
 * Builds the pixel store and gives bounds-checked access to single pixels, converting between
 * Color and the stored form on the way in and out.
 */
#include "gdi/Bitmap.h"

#include <algorithm>

namespace gdi {

// A size below 1 becomes 1, so pixels_ is never empty.
Bitmap::Bitmap(int32_t width, int32_t height, Color fill)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(size_t(width_) * size_t(height_), ToPixel(fill)) {}

Color Bitmap::Pixel(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return kInvalidColor;
  return ToColor(pixels_[size_t(y) * size_t(width_) + size_t(x)]);
}

void Bitmap::SetPixel(int32_t x, int32_t y, Color color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[size_t(y) * size_t(width_) + size_t(x)] = ToPixel(color);
}

}  // namespace gdi
