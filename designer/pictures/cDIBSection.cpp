/*
 * Makes, fills, copies and resamples a buffer of 24-bit pixels. Create drops the old pixels and
 * has CreateDIB check the size and allocate; the copying methods then work on that buffer. An
 * empty buffer is their sign that there is no section, as the size outlives the pixels and cannot
 * tell. Copies to and from a picture flip the rows, while resampling and noise work in memory
 * order.
 */
#include "pictures/cDIBSection.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

#include "forms/Clipboard.h"
#include "forms/Forms.h"
#include "resources/StringTable.h"

namespace designer {

namespace {

// Handle numbers: only whether they are 0 matters.
int32_t NextHandle() {
  static thread_local int32_t next = 0;
  if (++next <= 0) next = 1;
  return next;
}

// nearbyint rounds halves to even in the default rounding mode: 2.5 gives 2, 3.5 gives 4.
uint8_t Clamp(float v) { return uint8_t(std::clamp(std::nearbyint(v), 0.f, 255.f)); }

}  // namespace

bool cDIBSection::CopyToClipboard(bool asDib) {
  if (asDib) {
    forms::MsgBox(resources::LoadResString(15103), forms::vbOKOnly);
    return false;
  }
  // Made before the clipboard is cleared, so an empty section leaves the clipboard's content
  // alone.
  auto picture = ToPicture();
  if (!picture) return false;
  forms::Clipboard::Clear();
  forms::Clipboard::SetData(picture, forms::vbCFBitmap);
  return true;
}

bool cDIBSection::CreateDIB(int32_t hdc, int32_t width, int32_t height, int32_t& hDib) {
  // The size is stored even when the call is then refused, and BytesPerScanLine below needs the
  // new width.
  width_ = width;
  height_ = height;
  hDib = 0;
  if (hdc == 0 || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
  const int64_t bytes = int64_t(BytesPerScanLine()) * height;
  if (bytes > kMaxBytes) return false;
  bits_.assign(size_t(bytes), 0);
  hDib = NextHandle();
  return true;
}

bool cDIBSection::Create(int32_t width, int32_t height) {
  ClearUp();
  // CreateDIB refuses a handle of 0, so hdc_ is set first and taken back when the size is refused.
  hdc_ = NextHandle();
  if (CreateDIB(hdc_, width, height, hDib_)) {
    oldBitmap_ = NextHandle();
    return true;
  }
  hdc_ = 0;
  return false;
}

void cDIBSection::CreateFromPicture(const forms::Picture* picture) {
  // A null picture counts as 0 × 0, which Create refuses, so the dereference below is reached only
  // with a picture.
  const int32_t w = picture ? picture->WidthPixels() : 0, h = picture ? picture->HeightPixels() : 0;
  if (!Create(w, h)) return;
  LoadPictureBlt(*picture, 0, 0, -1, -1, SRCCOPY);
}

void cDIBSection::LoadPictureBlt(const forms::Picture& source, int32_t srcLeft, int32_t srcTop, int32_t srcWidth,
                                 int32_t srcHeight, int32_t) {
  if (bits_.empty()) return;
  if (srcWidth < 0) srcWidth = width_;
  if (srcHeight < 0) srcHeight = height_;
  const auto& pixels = source.Pixels();
  const int32_t sw = source.WidthPixels(), sh = source.HeightPixels();
  // A picture holding fewer pixels than its size calls for is skipped whole, as the index below
  // would run past the end.
  if (pixels.size() < size_t(sw) * size_t(std::max(sh, 0))) return;
  const int32_t stride = BytesPerScanLine();
  for (int32_t y = 0; y < std::min(srcHeight, height_); ++y) {
    const int32_t sy = srcTop + y;
    if (sy < 0 || sy >= sh) continue;
    // With 3 rows of 16 bytes, picture row 0 goes to byte 32 and row 2 to byte 0.
    uint8_t* row = bits_.data() + size_t(height_ - 1 - y) * size_t(stride);
    for (int32_t x = 0; x < std::min(srcWidth, width_); ++x) {
      const int32_t sx = srcLeft + x;
      if (sx < 0 || sx >= sw) continue;
      const uint32_t argb = pixels[size_t(sy) * size_t(sw) + size_t(sx)];
      // The lowest byte of a pixel is blue; the alpha in the highest is dropped.
      row[3 * x] = uint8_t(argb);
      row[3 * x + 1] = uint8_t(argb >> 8);
      row[3 * x + 2] = uint8_t(argb >> 16);
    }
  }
}

void cDIBSection::PaintPicture(forms::Picture& dest, int32_t destLeft, int32_t destTop, int32_t destWidth,
                               int32_t destHeight, int32_t srcLeft, int32_t srcTop, int32_t) const {
  if (bits_.empty()) return;
  if (destWidth < 0) destWidth = width_;
  if (destHeight < 0) destHeight = height_;
  const int32_t dw = dest.WidthPixels(), dh = dest.HeightPixels();
  std::vector<uint32_t> pixels = dest.Pixels();
  // A short pixel list is filled up with opaque black, so that each index written below exists.
  pixels.resize(size_t(dw) * size_t(std::max(dh, 0)), 0xFF000000u);
  const int32_t stride = BytesPerScanLine();
  for (int32_t y = 0; y < destHeight; ++y) {
    const int32_t sy = srcTop + y, dy = destTop + y;
    if (sy < 0 || sy >= height_ || dy < 0 || dy >= dh) continue;
    const uint8_t* row = bits_.data() + size_t(height_ - 1 - sy) * size_t(stride);
    for (int32_t x = 0; x < destWidth; ++x) {
      const int32_t sx = srcLeft + x, dx = destLeft + x;
      if (sx < 0 || sx >= width_ || dx < 0 || dx >= dw) continue;
      const uint8_t* p = row + 3 * sx;
      // The section holds no alpha, so painted pixels become opaque: bytes 0x10, 0x20, 0x30 give
      // 0xFF302010.
      pixels[size_t(dy) * size_t(dw) + size_t(dx)] = 0xFF000000u | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }
  }
  dest = forms::Picture(dw, dh, std::move(pixels));
}

std::shared_ptr<forms::Picture> cDIBSection::ToPicture() const {
  if (bits_.empty()) return nullptr;
  auto picture = std::make_shared<forms::Picture>(width_, height_);
  PaintPicture(*picture, 0, 0, -1, -1);
  return picture;
}

void cDIBSection::RandomiseBits(bool gray) {
  if (bits_.empty()) return;
  std::mt19937 random(uint32_t(std::chrono::system_clock::now().time_since_epoch().count()));
  std::uniform_real_distribution<float> unit(0.f, 1.f);
  auto value = [&] { return uint8_t(std::min(255.f, std::nearbyint(unit(random) * 255.f))); };
  const int32_t stride = BytesPerScanLine();
  for (int32_t y = 0; y < height_; ++y) {
    // Each row starts from its own offset, because p ends a row before the padding, not after it.
    uint8_t* p = bits_.data() + size_t(y) * size_t(stride);
    for (int32_t x = 0; x < width_; ++x, p += 3) {
      if (gray) {
        p[0] = p[1] = p[2] = value();
      } else {
        p[0] = 0;
        p[1] = value();
        p[2] = value();
      }
    }
  }
}

void cDIBSection::ClearUp() {
  bits_.clear();
  // clear alone keeps the capacity; this asks the vector to give the memory back.
  bits_.shrink_to_fit();
  hdc_ = hDib_ = oldBitmap_ = 0;
}

std::unique_ptr<cDIBSection> cDIBSection::Resample(int32_t newHeight, int32_t newWidth) const {
  if (bits_.empty()) return nullptr;
  auto target = std::make_unique<cDIBSection>();
  // Create takes the width first, the reverse of this method's order.
  if (!target->Create(newWidth, newHeight)) return nullptr;
  // Resampling to the same size would not return the same pixels: 2 to 2 gives a scale of 0.5. The
  // buffer is copied instead, which works because equal widths have equal row lengths.
  if (newWidth == width_ && newHeight == height_) target->bits_ = bits_;
  else ResampleInto(*target);
  return target;
}

void cDIBSection::ResampleInto(cDIBSection& target) const {
  const int32_t ws = width_, hs = height_, wt = target.width_, ht = target.height_;
  // The divisor is the full target size: 2 pixels to 3 gives 1/3, so targets 0, 1 and 2 sample at
  // 0, 0.33 and 0.67. The last sample falls short of the last source pixel, which keeps the
  // neighbour at xi + 1 or yi + 1 inside the source. A source side of 1 gives scale 0.
  const float xScale = float(ws - 1) / float(wt), yScale = float(hs - 1) / float(ht);
  const int32_t ss = BytesPerScanLine(), ts = target.BytesPerScanLine();
  for (int32_t y = 0; y < ht; ++y) {
    const float ys = float(y) * yScale;
    const int32_t yi = int32_t(ys);
    const float fy = ys - float(yi);
    const uint8_t* r0 = bits_.data() + size_t(yi) * size_t(ss);
    // A source one pixel high or wide has no second row or column: it repeats.
    const uint8_t* r1 = yi + 1 < hs ? r0 + ss : r0;
    uint8_t* out = target.bits_.data() + size_t(y) * size_t(ts);
    for (int32_t x = 0; x < wt; ++x) {
      const float xs = float(x) * xScale;
      const int32_t xi = int32_t(xs);
      const float fx = xs - float(xi);
      const int32_t right = xi + 1 < ws ? 3 * (xi + 1) : 3 * xi;
      for (int32_t c = 0; c < 3; ++c) {
        // Blends between the rows first and rounds to a whole value before blending across, so a
        // result can differ slightly from a blend rounded once.
        const float left = std::nearbyint((1 - fy) * r0[3 * xi + c] + fy * r1[3 * xi + c]);
        const float rightV = std::nearbyint((1 - fy) * r0[right + c] + fy * r1[right + c]);
        out[3 * x + c] = Clamp((1 - fx) * left + fx * rightV);
      }
    }
  }
}

}  // namespace designer
