// What the drawing primitives share: the device-context wrapper they draw
// through, connected with Init (a wrapper of their own) or hdc (one handed
// over), and the scaling of world coordinates by its factor.
#pragma once

#include <cstdint>

#include "drawing/ChDC.h"

namespace plotboard {

class CgdiPrimitive {
 public:
  virtual ~CgdiPrimitive() = default;

  // Without a wrapper, makes one over hdc with the world rectangle (note the
  // order of the values); then the primitive counts as connected, also when
  // it already had a wrapper (which is not initialised again). A failing
  // InitDC is notified; drawing then raises 17 "ChDC not initialized".
  virtual void Init(gdi::DeviceContext* hdc, int32_t lMaxX, int32_t lMaxY, int32_t lMinX, int32_t lMinY, int32_t& hwnd);
  const ChDCPtr& hdc() const { return wrapper_; }
  // Shares the given wrapper; connected exactly when it is something.
  void sethdc(ChDCPtr wrapper);

 protected:
  bool Connected() const { return initialised_; }
  // A world value times the wrapper's factor, halves to even; 6 on overflow.
  int32_t Scaled(int32_t v) const;

  ChDCPtr wrapper_;
  bool initialised_ = false;
};

}  // namespace plotboard
