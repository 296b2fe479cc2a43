// Pictures of the model as Qt images and back.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <QImage>
#include <QPixmap>

#include "forms/Picture.h"

namespace forms_qt {

QImage ToQImage(const forms::Picture& picture);
std::shared_ptr<forms::Picture> FromQImage(const QImage& image);
// The pictures the decoder takes: at most this many pixels a side and
// bytes of pixels.
inline constexpr int kMaxPictureSide = 16384;
inline constexpr int64_t kMaxPictureBytes = int64_t(256) << 20;
// The window system's picture decoder: the picture of a bitmap, JPEG, GIF
// or PNG file's bytes; nullptr for bytes it cannot read and for a picture
// past the limits, refused before anything is allocated for it.
std::shared_ptr<forms::Picture> DecodePictureFile(const std::string& bytes);
// The width and height of the picture the decoder would give, read from
// the file's header; false where the decoder would refuse it by its size.
bool ReadPictureSize(std::string_view bytes, int32_t& width, int32_t& height);
// The picture with the pixels of one colour (0xBBGGRR) made transparent.
QPixmap MaskedPixmap(const forms::Picture& picture, uint32_t maskColor);

}  // namespace forms_qt
