#include "storage/Picture.h"

#include "storage/StorageError.h"

namespace structured {

namespace {
constexpr size_t kHeader = 20;
uint32_t Get32(const std::string& b, size_t at) {
  return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
         uint32_t(uint8_t(b[at + 3])) << 24;
}
void Put32(std::string& o, uint32_t v) {
  for (int i = 0; i < 4; ++i) o.push_back(char((v >> (8 * i)) & 0xFF));
}
bool Starts(std::string_view b, std::string_view prefix) { return b.substr(0, prefix.size()) == prefix; }
}  // namespace

Picture::Format Picture::FormatOf(std::string_view b) {
  using namespace std::string_view_literals;
  if (Starts(b, "BM")) return Format::Bitmap;
  if (Starts(b, "\xFF\xD8\xFF"sv)) return Format::Jpeg;
  if (Starts(b, "GIF87a") || Starts(b, "GIF89a")) return Format::Gif;
  if (Starts(b, "\x89PNG\r\n\x1A\n"sv)) return Format::Png;
  if (Starts(b, "\x00\x00\x01\x00"sv)) return Format::Icon;
  if (Starts(b, "\xD7\xCD\xC6\x9A"sv)) return Format::Metafile;
  if (Starts(b, "\x01\x00\x00\x00"sv) && b.size() >= 44 && b.substr(40, 4) == " EMF") return Format::EnhMetafile;
  return Format::None;
}

std::string Picture::ToStream() const {
  std::string o = "PwPc";
  o.push_back(1);
  o.push_back(0);
  o.push_back(char(uint16_t(format_) & 0xFF));
  o.push_back(char(uint16_t(format_) >> 8));
  Put32(o, uint32_t(width_));
  Put32(o, uint32_t(height_));
  Put32(o, uint32_t(data_.size()));
  return o + data_;
}

Picture Picture::FromStream(const std::string& b) {
  if (b.size() >= kHeader && b.compare(0, 4, "PwPc") == 0 && b[4] == 1 && b[5] == 0) {
    uint16_t format = uint16_t(uint8_t(b[6]) | uint8_t(b[7]) << 8);
    uint32_t n = Get32(b, 16);
    if (format > uint16_t(Format::Png) || n > b.size() - kHeader)
      RaiseStorage(errInvalidPicture, "Stream::LoadPicture", "the picture header is damaged");
    return Picture(Format(format), b.substr(kHeader, n), int32_t(Get32(b, 8)), int32_t(Get32(b, 12)));
  }
  Format f = FormatOf(b);
  if (f == Format::None) RaiseStorage(errInvalidPicture, "Stream::LoadPicture", "the stream holds no picture");
  return Picture(f, b);
}

}  // namespace structured
