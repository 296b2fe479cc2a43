// The JPEG encoder: a 24-bit blue-green-red pixel buffer, rows stored
// bottom-up and padded, written as an upright colour JPEG file.
#pragma once

#include <cstdint>
#include <string>

namespace jpeg {

// A pixel buffer whose first row in memory is the bottom row of the image;
// each pixel three bytes blue, green, red; stride bytes from row to row.
struct BottomUpBgr {
  const uint8_t* bits = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  int32_t stride = 0;
};

// What a write gives back: code 0 on success. A refusal of the encoder
// carries the encoder's message code; a file that cannot be made, written
// or put in place carries 1000 plus the system's error number. init tells
// a failure to set the encoder up from one while writing.
struct Result {
  int32_t code = 0;
  bool init = false;
};

// Writes the image at that quality (1..100, passed on unchanged) to a new
// file beside path and renames it over path, so a failed write leaves an
// older file at path as it was and no new file. An older file's permission
// bits and access and modification times go onto the new one.
Result SaveBottomUpBgr(const BottomUpBgr& image, const std::string& path, int32_t quality);

}  // namespace jpeg
