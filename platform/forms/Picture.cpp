#include "forms/Picture.h"

#include <cmath>

#include "automation/Error.h"
#include "forms/Forms.h"
#include "forms/Members.h"

namespace forms {

Picture::Picture(int32_t width, int32_t height, std::vector<uint32_t> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {
  if (width < 0 || height < 0) automation::Raise(481);
  if (pixels_.empty()) pixels_.assign(size_t(width) * size_t(height), 0xFFFFFFFF);
  if (pixels_.size() != size_t(width) * size_t(height)) automation::Raise(481);
}

int32_t Picture::Width() const { return int32_t(std::lround(ScaleValue(width_, vbPixels, vbHimetric, true))); }
int32_t Picture::Height() const { return int32_t(std::lround(ScaleValue(height_, vbPixels, vbHimetric, false))); }

const automation::MemberTable& Picture::Members() const {
  static const automation::MemberTable table = forms::Members<Picture>()
                                                   .readonly("Width", 4, [](Picture& p) { return p.Width(); })
                                                   .readonly("Height", 5, [](Picture& p) { return p.Height(); })
                                                   .build();
  return table;
}

namespace {
PictureDecoder& Decoder() {
  static PictureDecoder decoder;
  return decoder;
}
}  // namespace

void SetPictureDecoder(PictureDecoder decoder) { Decoder() = std::move(decoder); }

std::shared_ptr<Picture> DecodePicture(const std::string& bytes) { return Decoder() ? Decoder()(bytes) : nullptr; }

}  // namespace forms
