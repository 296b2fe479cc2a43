// Reads a JPEG file back into top-down RGB pixels for the tests.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace designer::testing {

// Pixels are packed three bytes each with no padding between rows, so in a picture 5 wide the
// pixel (1, 2) starts at 3 * (2 * 5 + 1) = 33. The accessors check no bounds, and a file that
// could not be opened leaves rgb empty with width and height 0.
struct Decoded {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;  // top row first
  int r(int x, int y) const { return rgb[size_t(3 * (y * width + x))]; }
  int g(int x, int y) const { return rgb[size_t(3 * (y * width + x) + 1)]; }
  int b(int x, int y) const { return rgb[size_t(3 * (y * width + x) + 2)]; }
};

inline Decoded DecodeJpegFile(const std::string& path) {
  Decoded out;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return out;
  jpeg_decompress_struct info;
  jpeg_error_mgr err;
  info.err = jpeg_std_error(&err);
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, f);
  jpeg_read_header(&info, TRUE);
  // Set after the header is read, which picks a default, and before decompression starts, which
  // fixes the choice. The buffer's three bytes per pixel depend on it.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  out.width = int(info.output_width);
  out.height = int(info.output_height);
  out.rgb.resize(size_t(out.width) * size_t(out.height) * 3);
  // jpeg_read_scanlines advances output_scanline, so the target row is worked out anew each time.
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = out.rgb.data() + size_t(info.output_scanline) * size_t(out.width) * 3;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  std::fclose(f);
  return out;
}

}  // namespace designer::testing
