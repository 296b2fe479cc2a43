// The range of a vertical scroll bar over a scrolled length in twips that
// may pass the bar's 16-bit values: the bar then counts in steps of several
// twips, so a tall page still scrolls from its top to its bottom.
#pragma once

#include <cstdint>

#include "forms/ScrollBar.h"

namespace pagewell {

class ScrollRange {
 public:
  // Min 0 and Max covering range twips; the two changes are given in twips.
  void Set(forms::ScrollBar& bar, int32_t range, int32_t smallChange, int32_t largeChange);
  // The scrolled offset in twips of a value of the bar.
  int32_t Offset(int32_t value) const;
  // Twips per step of the bar (1 while the range fits).
  int32_t Scale() const { return scale_; }

 private:
  int32_t scale_ = 1;
  int32_t range_ = 0;
};

}  // namespace pagewell
