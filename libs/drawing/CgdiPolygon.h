// A filled polygon through world points, moved by a distance.
#pragma once

#include <vector>

#include "drawing/CPt.h"
#include "drawing/CPts.h"
#include "drawing/CgdiPrimitive.h"

namespace plotboard {

class CgdiPolygon : public CgdiPrimitive {
 public:
  // Draws the first lCount points (at most as many as there are), each
  // moved by moveDist and scaled; polygons of any size. "API Error drawing
  // polygon." when the context refuses; 91 without moveDist, 6 on
  // overflow. Nothing without points or while not connected.
  void Draw(const CPts* pts, const CPt* moveDist, int32_t lCount);
  void Draw(const std::vector<CPtPtr>& pts, const CPt* moveDist, int32_t lCount);
  // The count points, not moved.
  void Draw(const gdi::Point* pts, int32_t count);

 private:
  void Add(const CPt& pt, const CPt& moveDist);
  void Paint(int32_t lCount);
  void Paint(const gdi::Point* points, int32_t count);
  std::vector<gdi::Point> points_;  // kept between drawings
};

}  // namespace plotboard
