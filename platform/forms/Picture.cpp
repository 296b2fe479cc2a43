/*
 * Holds pictures whose pixels are given at once or made on first reading, and the installed
 * functions that decode picture files. DecodePictureWhenRead joins the two: it takes the size from
 * the sizer now and hands the picture a function that runs the decoder later. Pixels runs that
 * function and keeps its result.
 */
#include "forms/Picture.h"

#include <cmath>
#include <utility>

#include "automation/Error.h"
#include "forms/Forms.h"
#include "forms/Members.h"

namespace forms {

Picture::Picture(int32_t width, int32_t height, std::vector<uint32_t> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {
  if (width < 0 || height < 0) automation::Raise(481);
  // A picture given no pixels becomes opaque white; a list of any other wrong length raises 481
  // below.
  if (pixels_.empty()) pixels_.assign(size_t(width) * size_t(height), 0xFFFFFFFF);
  if (pixels_.size() != size_t(width) * size_t(height)) automation::Raise(481);
}

Picture::Picture(int32_t width, int32_t height, std::function<std::vector<uint32_t>()> later)
    : width_(width), height_(height), later_(std::move(later)) {
  if (width < 0 || height < 0) automation::Raise(481);
}

const std::vector<uint32_t>& Picture::Pixels() const {
  if (later_) {
    // The function is taken out before it is called, so it runs at most once and PixelsMade is
    // true from then on.
    std::vector<uint32_t> made = std::exchange(later_, nullptr)();
    // Callers index by width and height, so a result of another length, such as the empty one of a
    // failed decoding, is replaced by white.
    if (made.size() == size_t(width_) * size_t(height_))
      pixels_ = std::move(made);
    else
      pixels_.assign(size_t(width_) * size_t(height_), 0xFFFFFFFF);
  }
  return pixels_;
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
PictureSizer& Sizer() {
  static PictureSizer sizer;
  return sizer;
}
}  // namespace

void SetPictureDecoder(PictureDecoder decoder, PictureSizer sizer) {
  Decoder() = std::move(decoder);
  Sizer() = std::move(sizer);
}

std::shared_ptr<Picture> DecodePicture(const std::string& bytes) { return Decoder() ? Decoder()(bytes) : nullptr; }

std::shared_ptr<Picture> DecodePictureWhenRead(std::string_view bytes) {
  if (!Sizer() || !Decoder()) return DecodePicture(std::string(bytes));
  int32_t width = 0, height = 0;
  if (!Sizer()(bytes, width, height)) return nullptr;
  // The function keeps a view of the bytes, not a copy, so they must outlive the first reading. It
  // keeps its own copy of the decoder, so installing another one later does not affect this
  // picture.
  return std::make_shared<Picture>(width, height, [bytes, decoder = Decoder()] {
    const std::shared_ptr<Picture> decoded = decoder(std::string(bytes));
    return decoded ? decoded->Pixels() : std::vector<uint32_t>{};
  });
}

}  // namespace forms
