// A picture: pixels as 32-bit ARGB, row by row from the top.
#pragma once

#include <cstdint>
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

}  // namespace forms
