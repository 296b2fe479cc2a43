/*
 * Translates between a decision's point list and the left, top and size of its square. The three
 * getters hand a fold over the points to Measure, which traps its errors, and GetPtsData joins
 * their results; SetEntityPts goes the other way. Points count from 1 and y grows upward, so the
 * top is the largest y.
 */
#include "model/CanvasGeometry.h"

#include <algorithm>

#include "automation/Conversions.h"
#include "model/ErrorReporter.h"

namespace designer {

namespace {

int32_t MinX(const IPts* pts) {
  // Stays 0 for an empty list; the first point seeds the result, so a list lying wholly right of 0
  // does not give 0.
  int32_t r = 0;
  for (int32_t k = 1; k <= pts->Count(); ++k) r = k == 1 ? pts->x(k) : std::min(r, pts->x(k));
  return r;
}
int32_t MaxX(const IPts* pts) {
  int32_t r = 0;
  for (int32_t k = 1; k <= pts->Count(); ++k) r = k == 1 ? pts->x(k) : std::max(r, pts->x(k));
  return r;
}
int32_t MaxY(const IPts* pts) {
  int32_t r = 0;
  for (int32_t k = 1; k <= pts->Count(); ++k) r = k == 1 ? pts->y(k) : std::max(r, pts->y(k));
  return r;
}

int32_t Measure(const IPts* pts, const char* source, int32_t (*f)(const IPts*)) {
  int32_t result = 0;
  if (pts) Trap(source, [&] { result = f(pts); });
  return result;
}

}  // namespace

int32_t GetLeftCoordinate(const IPts* pts) { return Measure(pts, "MCommonUtil.GetLeftCoordinate", MinX); }
int32_t GetTopCoordinate(const IPts* pts) { return Measure(pts, "MCommonUtil.GetTopCoordinate", MaxY); }
int32_t GetEntitySize(const IPts* pts) {
  return Measure(pts, "MCommonUtil.GetEntitySize", [](const IPts* p) { return MaxX(p) - MinX(p); });
}

std::string GetPtsData(const IPts* pts) {
  std::string result;
  Trap("MCommonUtil.GetPtsData", [&] {
    result = std::to_string(GetLeftCoordinate(pts)) + "," + std::to_string(GetTopCoordinate(pts)) + "," +
             std::to_string(GetEntitySize(pts));
  });
  return result;
}

void SetEntityPts(IPts* pts, int32_t left, int32_t top, int16_t size) {
  if (!pts) return;
  Trap("MCommonUtil.SetEntityPts", [&] {
    auto put = [&](int32_t k, int32_t x, int32_t y) {
      pts->setX(k, x);
      pts->setY(k, y);
    };
    if (pts->Count() == 2) {
      put(1, left, top);
      put(2, left + size, top - size);
    } else if (pts->Count() == 3) {
      put(1, left, top);
      put(2, left + size, top);
      // Halves go to the even number: with left 10, top 50 and size 5 the third point is at x 12,
      // y 45.
      put(3, left + int32_t(automation::RoundHalfEven(size / 2.0)), top - size);
    }
  });
}

}  // namespace designer
