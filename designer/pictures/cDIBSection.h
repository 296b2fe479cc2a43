// A 24-bit device-independent bitmap section: one buffer of pixels, three
// bytes each in the order blue, green, red, rows stored bottom-up (the first
// row in memory is the bottom row of the image) and padded to four bytes.
// The handles are numbers that tell a ready section from an empty one.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "forms/Picture.h"

namespace designer {

class cDIBSection {
 public:
  // The raster operation of every copy: a plain source copy.
  static constexpr int32_t SRCCOPY = 0xCC0020;
  // The largest section made: 16384 pixels a side, 256 MB of pixels.
  static constexpr int32_t kMaxSide = 16384;
  static constexpr int64_t kMaxBytes = int64_t(256) << 20;

  cDIBSection() = default;
  ~cDIBSection() { ClearUp(); }
  cDIBSection(const cDIBSection&) = delete;
  cDIBSection& operator=(const cDIBSection&) = delete;

  // asDib True: shows message 15103 "Cannot copy DIB to clipboard." and
  // returns False. Otherwise places the section's picture on the clipboard
  // as a bitmap; False for an empty section.
  bool CopyToClipboard(bool asDib);
  // Fills the header for that size and makes the pixels; hDib gets the new
  // handle. False (and nothing made) for a size of 0 or less or over the
  // limits.
  bool CreateDIB(int32_t hdc, int32_t width, int32_t height, int32_t& hDib);
  // A section of the picture's size holding its pixels; a missing or empty
  // picture leaves the section empty with the size it asked for.
  void CreateFromPicture(const forms::Picture* picture);
  // Clears the section, then makes one of that size, black.
  bool Create(int32_t width, int32_t height);
  // (width × 3 + 3) with the two low bits cleared.
  int32_t BytesPerScanLine() const { return (width_ * 3 + 3) & ~3; }
  // The size of the last creation attempt, also after ClearUp.
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  // Copies a rectangle of the picture (from its top-left corner srcLeft,
  // srcTop) into the section at 0, 0; a negative width or height means the
  // section's own. Parts outside either are left alone.
  void LoadPictureBlt(const forms::Picture& source, int32_t srcLeft, int32_t srcTop, int32_t srcWidth,
                      int32_t srcHeight, int32_t rop = SRCCOPY);
  // Copies the section (from srcLeft, srcTop) onto the picture at destLeft,
  // destTop; a negative width or height means the section's own.
  void PaintPicture(forms::Picture& dest, int32_t destLeft, int32_t destTop, int32_t destWidth, int32_t destHeight,
                    int32_t srcLeft = 0, int32_t srcTop = 0, int32_t rop = SRCCOPY) const;
  // The section as a picture, top row first; nullptr when empty.
  std::shared_ptr<forms::Picture> ToPicture() const;
  int32_t hdc() const { return hdc_; }
  int32_t hDib() const { return hDib_; }
  // The first byte of the pixels; nullptr when empty.
  uint8_t* DIBSectionBitsPtr() { return bits_.empty() ? nullptr : bits_.data(); }
  const uint8_t* DIBSectionBitsPtr() const { return bits_.empty() ? nullptr : bits_.data(); }
  // Overwrites every pixel with noise: gray False blue 0, green and red
  // random; gray True one random value for all three. Padding is kept.
  void RandomiseBits(bool gray);
  // Frees the pixels; the size stays. Harmless on an empty section.
  void ClearUp();
  // Note the order: height first. A new section of that size, an exact copy
  // when the size is the same, else resampled bilinearly; nullptr when this
  // section is empty or the new one cannot be made.
  std::unique_ptr<cDIBSection> Resample(int32_t newHeight, int32_t newWidth) const;

 private:
  void ResampleInto(cDIBSection& target) const;
  int32_t hDib_ = 0;
  int32_t oldBitmap_ = 0;
  int32_t hdc_ = 0;
  std::vector<uint8_t> bits_;
  int32_t width_ = 0, height_ = 0;
};

}  // namespace designer
