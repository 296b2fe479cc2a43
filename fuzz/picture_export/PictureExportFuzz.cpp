// Picture bytes through the decoder, the bitmap section and the JPEG
// writer. Without a window system the decoder here reads a raw form: width
// and height (16 bits each, little-endian), then three bytes a pixel, so what
// it makes is bounded by the input. The section refuses sizes past its
// limits; a resample to a size taken from the input and the export of the
// section to a file run on what was made.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "automation/Error.h"
#include "pictures/cDIBSection.h"
#include "pictures/mIntelJPEGLibrary.h"

namespace {

std::string gTarget;

std::shared_ptr<forms::Picture> RawDecoder(const std::string& b) {
  if (b.size() < 4) return nullptr;
  const int32_t w = uint8_t(b[0]) | uint8_t(b[1]) << 8, h = uint8_t(b[2]) | uint8_t(b[3]) << 8;
  if (size_t(w) * size_t(h) * 3 > b.size() - 4) return nullptr;
  std::vector<uint32_t> pixels(size_t(w) * size_t(h));
  for (size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = 0xFF000000u | uint32_t(uint8_t(b[4 + 3 * i])) << 16 | uint32_t(uint8_t(b[5 + 3 * i])) << 8 |
                uint8_t(b[6 + 3 * i]);
  return std::make_shared<forms::Picture>(w, h, std::move(pixels));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ::setenv("XDG_STATE_HOME", "/tmp/pw_fuzz_state", 1);
  const auto dir = std::filesystem::temp_directory_path() / ("pw_fuzz_jpeg_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  gTarget = (dir / "out.jpg").string();
  forms::SetPictureDecoder(RawDecoder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  designer::cDIBSection dib;
  // Sizes straight from the input: refused past the limits, nothing allocated.
  if (size >= 8) {
    const int32_t w = int32_t(uint32_t(data[size - 8]) | uint32_t(data[size - 7]) << 8 |
                              uint32_t(data[size - 6]) << 16 | uint32_t(data[size - 5]) << 24);
    const int32_t h = int32_t(uint32_t(data[size - 4]) | uint32_t(data[size - 3]) << 8 |
                              uint32_t(data[size - 2]) << 16 | uint32_t(data[size - 1]) << 24);
    const bool sides = w > 0 && h > 0 && w <= designer::cDIBSection::kMaxSide && h <= designer::cDIBSection::kMaxSide;
    const int64_t need = sides ? ((int64_t(w) * 3 + 3) & ~int64_t(3)) * h : 0;
    const bool past = !sides || need > designer::cDIBSection::kMaxBytes;
    if (past && dib.Create(w, h)) std::abort();
    if (!past && need <= (16 << 20) && !dib.Create(w, h)) std::abort();
  }
  std::shared_ptr<forms::Picture> picture = forms::DecodePicture(bytes);
  dib.CreateFromPicture(picture.get());
  if (picture && (dib.Width() != picture->WidthPixels() || dib.Height() != picture->HeightPixels())) std::abort();
  if (size >= 2) {
    auto resampled = dib.Resample(1 + data[0] % 64, 1 + data[1] % 64);
    if (resampled && (resampled->Width() != 1 + data[1] % 64 || resampled->Height() != 1 + data[0] % 64)) std::abort();
  }
  try {
    designer::mIntelJPEGLibrary::SaveDibAsJpeg(dib, gTarget, 1 + int32_t(size % 100));
  } catch (const automation::Error& e) {
    if (e.Number() != 26001) std::abort();
  }
  return 0;
}
