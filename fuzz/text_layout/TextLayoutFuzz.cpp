// Lays out arbitrary text with arbitrary format flags, box and tab length.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "gdi/RecordingDeviceContext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Eight bytes are settings, so a size of exactly 8 lays out empty text.
  if (size < 8) return 0;
  const uint32_t format = uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16;
  // The signed byte gives boxes from -512 to 508, negative ones included: 0xF6 is -10 and gives
  // -40.
  const int32_t width = int8_t(data[3]) * 4, height = int8_t(data[4]) * 4;
  gdi::DrawTextParams params;
  params.iTabLength = int8_t(data[5]);
  params.iLeftMargin = int8_t(data[6]) / 16;
  const bool updateCp = data[7] & 1;
  const std::string_view text(reinterpret_cast<const char*>(data + 8), size - 8);

  gdi::RecordingDeviceContext dc({200, 100});
  // Unequal extents with opposite signs on y scale the axes differently and flip one.
  if (data[7] & 2) {
    dc.SetMapMode(gdi::MM_ANISOTROPIC);
    dc.SetWindowExtEx(3, -7);
    dc.SetViewportExtEx(5, 2);
  }
  if (updateCp) {
    dc.SetTextAlign(gdi::TA_UPDATECP);
    dc.MoveToEx(width / 2, height / 2);
  }
  gdi::Rect rect{0, 0, width, height};
  dc.DrawTextEx(text, rect, format, (data[7] & 4) ? &params : nullptr);
  // A fresh box, since the call before may have changed rect.
  gdi::Rect again{0, 0, width, height};
  dc.DrawText(text, again, format);
  std::vector<int32_t> extents;
  int32_t fit = 0;
  gdi::Size extent;
  dc.GetTextExtentExPoint(text, width, &fit, &extents, extent);
  return 0;
}
