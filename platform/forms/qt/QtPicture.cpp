/*
 * Converts pictures between the model's 32-bit pixels and QImage, and decodes picture files with
 * QImageReader. DecodePictureFile and ReadPictureSize pick the format and test the size in the
 * same way, so a size refused by one is refused by the other.
 */
#include "forms/qt/QtPicture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include "gdi/Types.h"

namespace forms_qt {

QImage ToQImage(const forms::Picture& p) {
  QImage img(p.WidthPixels(), p.HeightPixels(), QImage::Format_ARGB32);
  // Pixels lie row after row without padding: in a picture 10 wide, x = 3, y = 2 is index 23.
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

namespace {

// PNG bytes go straight to Qt's own reader; for others every installed
// format plugin is asked (and loaded) until one knows them.
QByteArray FormatOf(std::string_view bytes) {
  return bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8) ? QByteArray("png") : QByteArray();
}

bool WithinLimits(const QSize& size) {
  // The byte limit is the tighter one for large squares: 8192 by 8192 takes exactly 256 MiB and
  // passes, 16384 by 16384 would take 1 GiB. A reader that cannot tell the size gives an invalid
  // one, which is refused too.
  return size.isValid() && size.width() <= kMaxPictureSide && size.height() <= kMaxPictureSide &&
         qint64(size.width()) * size.height() * 4 <= kMaxPictureBytes;
}

}  // namespace

std::shared_ptr<forms::Picture> DecodePictureFile(const std::string& bytes) {
  // fromRawData does not copy, so bytes must outlive the reader.
  QByteArray data = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, FormatOf(bytes));
  // The size is read first, so that nothing is allocated for a picture past the limits.
  if (!WithinLimits(reader.size())) return nullptr;
  QImage img;
  if (!reader.read(&img)) return nullptr;
  return FromQImage(img);
}

bool ReadPictureSize(std::string_view bytes, int32_t& width, int32_t& height) {
  QByteArray data = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, FormatOf(bytes));
  const QSize size = reader.size();
  // On refusal width and height stay untouched.
  if (!WithinLimits(size)) return false;
  width = size.width();
  height = size.height();
  return true;
}

QPixmap MaskedPixmap(const forms::Picture& picture, uint32_t maskColor) {
  QImage img = ToQImage(picture);
  // The colour's bytes change order here: 0x0000FF, red in the model, becomes 0xFFFF0000. The
  // comparison below ignores alpha, and writing 0 clears colour and alpha together.
  const QRgb mask = qRgb(gdi::RedOf(maskColor), gdi::GreenOf(maskColor), gdi::BlueOf(maskColor));
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if ((img.pixel(x, y) & 0xFFFFFF) == (mask & 0xFFFFFF)) img.setPixel(x, y, 0);
  return QPixmap::fromImage(img);
}

}  // namespace forms_qt
