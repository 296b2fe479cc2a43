/*
 * Copies a bitmap into a scaled rectangle by selecting it into a temporary memory context and
 * transferring from there, in one of three ways. BitmapOf prepares such a bitmap from a picture's
 * pixels.
 */
#include "drawing/CgdiPicture.h"

#include <algorithm>

#include "drawing/Plotboard.h"
#include "forms/Picture.h"

namespace plotboard {

namespace {

// |v|; 6 for the one Long without a positive counterpart.
int32_t AbsL(int32_t v) { return v < 0 ? SubL(0, v) : v; }

// Copies tiles of the bitmap over the rectangle, row by row from its upper
// edge (the larger y of the world), each partial tile its top-left part.
void Tile(gdi::DeviceContext& dc, const gdi::DeviceContext& memory, int32_t bw, int32_t bh, const RECT& r) {
  // An empty tile would leave the loops below without a step, and they would not end.
  if (bw <= 0 || bh <= 0) return;
  const int32_t left = std::min(r.left, r.right), right = std::max(r.left, r.right);
  const int32_t low = std::min(r.top, r.bottom), high = std::max(r.top, r.bottom);
  // With high 100, low 0 and tiles 40 high, strips start at 60, 20 and 0, the last one 20 high.
  // The 64-bit counters can step past the edge without overflow.
  for (int64_t y = high; y > low; y -= bh) {
    const int32_t th = int32_t(std::min<int64_t>(bh, y - low));
    for (int64_t x = left; x < right; x += bw) {
      const int32_t tw = int32_t(std::min<int64_t>(bw, right - x));
      dc.BitBlt(int32_t(x), int32_t(y - th), tw, th, &memory, 0, 0, gdi::SRCCOPY);
    }
  }
}

}  // namespace

void CgdiPicture::Draw(const std::shared_ptr<gdi::Bitmap>& hBitmap, RECT& rect, int16_t imageType) {
  if (!Connected()) return;
  RECT r;
  r.left = Scaled(rect.left);
  r.top = Scaled(rect.top);
  r.right = Scaled(rect.right);
  r.bottom = Scaled(rect.bottom);
  // Written back only once all four values are scaled, so an overflow leaves the caller's
  // rectangle unchanged.
  rect = r;
  gdi::DeviceContext* dc = wrapper_->hdc();
  std::unique_ptr<gdi::DeviceContext> memory = dc->CreateCompatibleDC();
  const int32_t bw = hBitmap ? hBitmap->Width() : 0, bh = hBitmap ? hBitmap->Height() : 0;
  std::shared_ptr<gdi::Bitmap> before = memory->SelectBitmap(hBitmap);
  const int32_t width = SubL(r.right, r.left), height = SubL(r.top, r.bottom);
  switch (imageType) {
    case itStretched: dc->StretchBlt(r.left, r.bottom, width, height, memory.get(), 0, 0, bw, bh, gdi::SRCCOPY); break;
    case itClipped: {
      const int32_t w = MinLong(bw, AbsL(width)), h = MinLong(bh, AbsL(height));
      // When Top is the smaller y, Bottom is the upper edge and the block hangs from it: bottom
      // 300 and h 50 cover y 250 to 300.
      dc->BitBlt(r.left, SubL(r.bottom, h), w, h, memory.get(), 0, 0, gdi::SRCCOPY);
      break;
    }
    case itPattern: Tile(*dc, *memory, bw, bh, r); break;
    default: break;
  }
  memory->SelectBitmap(before);
}

std::shared_ptr<gdi::Bitmap> BitmapOf(const forms::Picture& picture) {
  auto bitmap = std::make_shared<gdi::Bitmap>(picture.WidthPixels(), picture.HeightPixels());
  const auto& pixels = picture.Pixels();
  // The smaller count bounds the loop, so a short pixel list is not read past its end.
  const size_t n = std::min(pixels.size(), size_t(picture.WidthPixels()) * size_t(picture.HeightPixels()));
  for (size_t i = 0; i < n; ++i) bitmap->Data()[i] = 0xFF000000u | pixels[i];
  return bitmap;
}

}  // namespace plotboard
