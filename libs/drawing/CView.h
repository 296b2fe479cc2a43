// A rectangle in world coordinates (y up): Min is left and bottom.
#pragma once

#include <cstdint>
#include <memory>

#include "automation/Dispatch.h"

namespace plotboard {

// Plain storage for four limits, each of which can also be set alone; a new view has them all at
// 0.
class CView : public automation::Dispatch {
 public:
  static constexpr int32_t kClassId = 4;

  int32_t MaxY() const { return maxY_; }
  void setMaxY(int32_t v) { maxY_ = v; }
  int32_t MaxX() const { return maxX_; }
  void setMaxX(int32_t v) { maxX_ = v; }
  int32_t MinY() const { return minY_; }
  void setMinY(int32_t v) { minY_ = v; }
  int32_t MinX() const { return minX_; }
  void setMinX(int32_t v) { minX_ = v; }
  // Takes both minimums first, x before y, then both maximums. Values are stored as given: neither
  // this nor the single setters swap or check a minimum above its maximum.
  void Set(int32_t minX, int32_t minY, int32_t maxX, int32_t maxY) {
    minX_ = minX;
    minY_ = minY;
    maxX_ = maxX;
    maxY_ = maxY;
  }
  std::string ClassName() const override { return "CView"; }

 private:
  int32_t maxY_ = 0, maxX_ = 0, minY_ = 0, minX_ = 0;
};

using CViewPtr = std::shared_ptr<CView>;

}  // namespace plotboard
