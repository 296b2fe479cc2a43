// Pictures of the model as Qt images and back.
#pragma once

#include <memory>

#include <QImage>
#include <QPixmap>

#include "forms/Picture.h"

namespace forms_qt {

QImage ToQImage(const forms::Picture& picture);
std::shared_ptr<forms::Picture> FromQImage(const QImage& image);
// The picture with the pixels of one colour (0xBBGGRR) made transparent.
QPixmap MaskedPixmap(const forms::Picture& picture, uint32_t maskColor);

}  // namespace forms_qt
