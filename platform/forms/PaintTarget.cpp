/*
 * Supplies the default behaviour of a drawing surface and holds the factory that makes surfaces.
 * The font and colours last given are remembered, so the device context is touched only on a
 * change, and the remembered background also serves Clear and Snapshot.
 */
#include "forms/PaintTarget.h"

#include <algorithm>

#include "forms/RecordingPaintTarget.h"

namespace forms {

void PaintTarget::SetFont(const FontSpec& font) {
  if (font_ == font) return;
  font_ = font;
  DC()->SelectFont(ToGdiFont(font));
}

void PaintTarget::SetColors(uint32_t foreRgb, uint32_t backRgb) {
  if (fore_ != foreRgb) DC()->SetTextColor(*(fore_ = foreRgb));
  if (back_ != backRgb) DC()->SetBkColor(*(back_ = backRgb));
}

void PaintTarget::Clear() {
  gdi::DeviceContext& dc = *DC();
  gdi::Rect all;
  dc.GetClipBox(all);
  // Fills the clip box, so the extent comes from the context and not from a stored size.
  dc.FillRect(all, gdi::Brush::Solid(Background()));
}

std::shared_ptr<Picture> PaintTarget::Snapshot(int32_t width, int32_t height) {
  width = std::max(0, width), height = std::max(0, height);
  const uint32_t back = Background();
  // Turns &H00BBGGRR into opaque ARGB: red, 0x0000FF, becomes 0xFFFF0000.
  const uint32_t argb =
      0xFF000000u | (uint32_t(gdi::RedOf(back)) << 16) | (uint32_t(gdi::GreenOf(back)) << 8) | gdi::BlueOf(back);
  return std::make_shared<Picture>(width, height, std::vector<uint32_t>(size_t(width) * size_t(height), argb));
}

namespace {
PaintTargetFactory Recording() {
  return [](Control&) { return std::make_unique<RecordingPaintTarget>(); };
}

PaintTargetFactory& Factory() {
  static PaintTargetFactory factory = Recording();
  return factory;
}
}  // namespace

// An empty factory is replaced here, so the stored one can be called without a test.
void SetPaintTargetFactory(PaintTargetFactory factory) { Factory() = factory ? std::move(factory) : Recording(); }
const PaintTargetFactory& CurrentPaintTargetFactory() { return Factory(); }

}  // namespace forms
