// What a user control draws on: a device context of the drawing layer, kept
// at the size of the control's client area, with the control's font and
// colours selected. The model draws on a recording context; a window system
// installs a factory of targets it can show.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "forms/Font.h"
#include "forms/Picture.h"
#include "gdi/DeviceContext.h"

namespace forms {

class Control;

class PaintTarget {
 public:
  virtual ~PaintTarget() = default;
  // The device context the control's hDC gives.
  virtual gdi::DeviceContext* DC() = 0;
  // The client area changed (pixels).
  virtual void SetSize(int32_t width, int32_t height) = 0;
  // The control's font; the context selects it when it differs from the
  // last one given, so a font the paint code selected stays until then.
  virtual void SetFont(const FontSpec& font);
  // Text and background colours (RGB &H00BBGGRR), set on the context when
  // they differ from the last ones given.
  virtual void SetColors(uint32_t foreRgb, uint32_t backRgb);
  // Fills the whole area with the background colour (Cls).
  virtual void Clear();
  // The control's paint handler has drawn the surface.
  virtual void Painted() {}
  // What the surface shows, width by height pixels; a target that keeps no
  // pixels gives the background colour.
  virtual std::shared_ptr<Picture> Snapshot(int32_t width, int32_t height);

 protected:
  // The background colour last given (white before any).
  uint32_t Background() const { return back_.value_or(0xFFFFFFu); }

 private:
  std::optional<FontSpec> font_;
  std::optional<uint32_t> fore_, back_;
};

// Makes the target of a control when it first needs one.
using PaintTargetFactory = std::function<std::unique_ptr<PaintTarget>(Control&)>;
// nullptr puts back the factory of recording targets.
void SetPaintTargetFactory(PaintTargetFactory factory);
const PaintTargetFactory& CurrentPaintTargetFactory();

}  // namespace forms
