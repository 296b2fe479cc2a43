// The target of a user control in the model: a recording device context, so
// that a test sees every call the control's painting makes. It measures with
// the process's text metric.
#pragma once

#include <memory>

#include "forms/PaintTarget.h"
#include "gdi/RecordingDeviceContext.h"

namespace forms {

class RecordingPaintTarget : public PaintTarget {
 public:
  RecordingPaintTarget();
  gdi::RecordingDeviceContext* DC() override { return &dc_; }
  void SetSize(int32_t width, int32_t height) override { dc_.SetClientSize({width, height}); }

 private:
  std::shared_ptr<const gdi::TextMetrics> metrics_;  // outlives dc_
  gdi::RecordingDeviceContext dc_;
};

}  // namespace forms
