/*
 * Maps a length in twips onto a scroll bar whose values end at 32767. Set picks the twips per step
 * and programs the bar, and Offset turns a bar value back into twips, so Set has to run first for
 * the range in use.
 */
#include "inputcontrols/ScrollRange.h"

#include <algorithm>

namespace pagewell {

namespace {
constexpr int32_t kMaxValue = 32767;

int16_t Steps(int32_t twips, int32_t scale) {
  const int32_t steps = (twips + scale / 2) / scale;
  return int16_t(std::clamp(steps, int32_t(1), kMaxValue));
}
}  // namespace

void ScrollRange::Set(forms::ScrollBar& bar, int32_t range, int32_t smallChange, int32_t largeChange) {
  range_ = std::max(range, int32_t(0));
  // Rounds up: a range of 100001 gives a scale of 4 and a bar maximum of 25001.
  scale_ = range_ <= kMaxValue ? 1 : (range_ + kMaxValue - 1) / kMaxValue;
  bar.setMin(0);
  bar.setMax(int16_t((range_ + scale_ - 1) / scale_));
  bar.setSmallChange(Steps(smallChange, scale_));
  bar.setLargeChange(Steps(largeChange, scale_));
}

int32_t ScrollRange::Offset(int32_t value) const {
  if (scale_ == 1) return value;
  // The last step may overshoot, so 25001 * 4 = 100004 is cut to 100001.
  return int32_t(std::min(int64_t(value) * scale_, int64_t(range_)));
}

}  // namespace pagewell
