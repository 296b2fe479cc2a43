#include "forms/qt/QtPicture.h"

#include "gdi/Types.h"

namespace forms_qt {

QImage ToQImage(const forms::Picture& p) {
  QImage img(p.WidthPixels(), p.HeightPixels(), QImage::Format_ARGB32);
  for (int y = 0; y < p.HeightPixels(); ++y)
    for (int x = 0; x < p.WidthPixels(); ++x)
      img.setPixel(x, y, p.Pixels()[size_t(y) * size_t(p.WidthPixels()) + size_t(x)]);
  return img;
}

std::shared_ptr<forms::Picture> FromQImage(const QImage& image) {
  QImage img = image.convertToFormat(QImage::Format_ARGB32);
  std::vector<uint32_t> pixels(size_t(img.width()) * size_t(img.height()));
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) pixels[size_t(y) * size_t(img.width()) + size_t(x)] = img.pixel(x, y);
  return std::make_shared<forms::Picture>(img.width(), img.height(), std::move(pixels));
}

QPixmap MaskedPixmap(const forms::Picture& picture, uint32_t maskColor) {
  QImage img = ToQImage(picture);
  const QRgb mask = qRgb(gdi::RedOf(maskColor), gdi::GreenOf(maskColor), gdi::BlueOf(maskColor));
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if ((img.pixel(x, y) & 0xFFFFFF) == (mask & 0xFFFFFF)) img.setPixel(x, y, 0);
  return QPixmap::fromImage(img);
}

}  // namespace forms_qt
