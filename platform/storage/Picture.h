// A picture object as streams keep it: its encoded bytes, their format and
// its size.
//
// Layout of a picture saved into a stream (all numbers little-endian):
//   offset 0   4 bytes  "PwPc"
//   offset 4   uint16   layout version, 1
//   offset 6   uint16   format (Picture::Format)
//   offset 8   int32    width in HIMETRIC (0.01 mm), 0 when unknown
//   offset 12  int32    height in HIMETRIC, 0 when unknown
//   offset 16  uint32   byte count n of the picture data
//   offset 20  n bytes  the picture data: the bytes of a picture file of that format
// A stream without this header that holds a picture file (bitmap, JPEG, GIF,
// PNG, icon, placeable or enhanced metafile) loads as that picture.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace structured {

class Picture {
 public:
  enum class Format : uint16_t {
    None = 0,
    Bitmap = 1,
    Metafile = 2,
    Icon = 3,
    EnhMetafile = 4,
    Jpeg = 5,
    Gif = 6,
    Png = 7
  };

  Picture() = default;
  Picture(Format format, std::string data, int32_t width = 0, int32_t height = 0)
      : format_(format), data_(std::move(data)), width_(width), height_(height) {}

  Format Type() const { return format_; }
  const std::string& Data() const { return data_; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  bool IsEmpty() const { return format_ == Format::None; }

  // The format of a picture file's bytes, None when it is none we know.
  static Format FormatOf(std::string_view bytes);
  // The stream layout above, and back; FromStream raises error 481 for bytes
  // that hold no picture.
  std::string ToStream() const;
  static Picture FromStream(const std::string& bytes);

  friend bool operator==(const Picture&, const Picture&) = default;

 private:
  Format format_ = Format::None;
  std::string data_;
  int32_t width_ = 0;
  int32_t height_ = 0;
};

}  // namespace structured
