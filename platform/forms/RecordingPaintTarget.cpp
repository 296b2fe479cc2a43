/*
 * Starts the recording context at zero size, measuring with the shared metrics.
 */
#include "forms/RecordingPaintTarget.h"

#include "forms/TextMetrics.h"

namespace forms {

RecordingPaintTarget::RecordingPaintTarget() : metrics_(SharedMetrics()), dc_(gdi::Size{}, *metrics_) {}

}  // namespace forms
