/*
 * Orders rectangle edges and evaluates raster operations as truth tables over the input bits.
 */
#include "gdi/Types.h"

#include <algorithm>

namespace gdi {

Rect Rect::Normalized() const {
  return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

uint32_t ApplyRop2(int32_t rop2, uint32_t p, uint32_t d) {
  // Codes start at 1: R2_COPYPEN, 13, gives table 12, so p & d and p & ~d join to p.
  const uint32_t table = uint32_t(rop2 - 1);
  uint32_t r = 0;
  if (table & 8) r |= p & d;
  if (table & 4) r |= p & ~d;
  if (table & 2) r |= ~p & d;
  if (table & 1) r |= ~p & ~d;
  return r & 0x00FFFFFFu;
}

uint32_t ApplyRop3(uint32_t rop3, uint32_t p, uint32_t s, uint32_t d) {
  const uint32_t table = (rop3 >> 16) & 0xFF;
  uint32_t r = 0;
  for (uint32_t i = 0; i < 8; ++i) {
    // 0xCC has bits 2, 3, 6 and 7 set, those with i & 2, so the result is s.
    if (table & (1u << i)) r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  }
  return r & 0x00FFFFFFu;
}

}  // namespace gdi
