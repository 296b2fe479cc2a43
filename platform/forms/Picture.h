// A picture: pixels as 32-bit ARGB, row by row from the top.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "automation/Dispatch.h"

namespace forms {

class Picture : public automation::Dispatch {
 public:
  Picture() = default;
  Picture(int32_t width, int32_t height, std::vector<uint32_t> pixels = {});
  // A picture whose pixels are made when they are first read; pixels of
  // another count than width x height read as white.
  Picture(int32_t width, int32_t height, std::function<std::vector<uint32_t>()> later);
  int32_t WidthPixels() const { return width_; }
  int32_t HeightPixels() const { return height_; }
  // Width and Height as the platform gives them: himetric.
  int32_t Width() const;
  int32_t Height() const;
  const std::vector<uint32_t>& Pixels() const;
  // False until the pixels of a picture made later are first read.
  bool PixelsMade() const { return !later_; }

  const automation::MemberTable& Members() const override;
  std::string ClassName() const override { return "Picture"; }

 private:
  int32_t width_ = 0, height_ = 0;
  mutable std::vector<uint32_t> pixels_;
  mutable std::function<std::vector<uint32_t>()> later_;
};

// Decodes the bytes of a picture file (bitmap, JPEG, GIF, PNG). The window
// system installs the decoder; without one, or for bytes it cannot read,
// the result is nullptr.
using PictureDecoder = std::function<std::shared_ptr<Picture>(const std::string& bytes)>;
// Reads only the width and height of a picture file; false where it cannot.
using PictureSizer = std::function<bool(std::string_view bytes, int32_t& width, int32_t& height)>;
void SetPictureDecoder(PictureDecoder decoder, PictureSizer sizer = nullptr);
std::shared_ptr<Picture> DecodePicture(const std::string& bytes);
// For the pictures the program carries (the bytes stay where they are for
// as long as the picture): reads the size now and decodes the pixels when
// they are first read. Where the window system reads no sizes it decodes at
// once, as DecodePicture does.
std::shared_ptr<Picture> DecodePictureWhenRead(std::string_view bytes);

}  // namespace forms
