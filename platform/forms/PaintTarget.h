// What a user control draws on: a device context of the drawing layer, kept
// at the size of the control's client area, with the control's font and
// colours selected. The drawing layer implements it and installs a factory.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "forms/Font.h"

namespace gdi {
class DeviceContext;
}

namespace forms {

class Control;

class PaintTarget {
 public:
  virtual ~PaintTarget() = default;
  // The device context the control's hDC gives.
  virtual gdi::DeviceContext* DC() = 0;
  // The client area changed (pixels).
  virtual void SetSize(int32_t width, int32_t height) = 0;
  // The control's font changed; the context selects it.
  virtual void SetFont(const FontSpec& font) = 0;
  // Text and background colours (RGB &H00BBGGRR).
  virtual void SetColors(uint32_t foreRgb, uint32_t backRgb) = 0;
  // Fills the whole area with the background colour (Cls).
  virtual void Clear() = 0;
};

// Makes the target of a control when it first needs one.
using PaintTargetFactory = std::function<std::unique_ptr<PaintTarget>(Control&)>;
void SetPaintTargetFactory(PaintTargetFactory factory);
const PaintTargetFactory& CurrentPaintTargetFactory();

}  // namespace forms
