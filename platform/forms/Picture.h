// A picture: pixels as 32-bit ARGB, row by row from the top.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "automation/Dispatch.h"

namespace forms {

class Picture : public automation::Dispatch {
 public:
  Picture() = default;
  Picture(int32_t width, int32_t height, std::vector<uint32_t> pixels = {});
  int32_t WidthPixels() const { return width_; }
  int32_t HeightPixels() const { return height_; }
  // Width and Height as the platform gives them: himetric.
  int32_t Width() const;
  int32_t Height() const;
  const std::vector<uint32_t>& Pixels() const { return pixels_; }

  const automation::MemberTable& Members() const override;
  std::string ClassName() const override { return "Picture"; }

 private:
  int32_t width_ = 0, height_ = 0;
  std::vector<uint32_t> pixels_;
};

// Decodes the bytes of a picture file (bitmap, JPEG, GIF, PNG). The window
// system installs the decoder; without one, or for bytes it cannot read,
// the result is nullptr.
using PictureDecoder = std::function<std::shared_ptr<Picture>(const std::string& bytes)>;
void SetPictureDecoder(PictureDecoder decoder);
std::shared_ptr<Picture> DecodePicture(const std::string& bytes);

}  // namespace forms
