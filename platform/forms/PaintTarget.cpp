#include "forms/PaintTarget.h"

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
  dc.FillRect(all, gdi::Brush::Solid(Background()));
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

void SetPaintTargetFactory(PaintTargetFactory factory) { Factory() = factory ? std::move(factory) : Recording(); }
const PaintTargetFactory& CurrentPaintTargetFactory() { return Factory(); }

}  // namespace forms
