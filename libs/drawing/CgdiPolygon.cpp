/*
 * Scales world points and hands them to the context's Polygon in one call. Point lists are
 * collected in points_, whose storage is reused, while up to 8 raw points go through an array on
 * the stack; both ways end in the same Paint.
 */
#include "drawing/CgdiPolygon.h"

#include <algorithm>
#include <array>

#include "automation/Error.h"
#include "drawing/Plotboard.h"
#include "forms/Forms.h"

namespace plotboard {

void CgdiPolygon::Draw(const CPts* pts, const CPt* moveDist, int32_t lCount) {
  if (!Connected() || !pts) return;
  if (!moveDist) automation::Raise(automation::errObjectNotSet);
  points_.clear();
  for (const auto& node : *pts) Add(*node.item, *moveDist);
  Paint(lCount);
}

void CgdiPolygon::Draw(const std::vector<CPtPtr>& pts, const CPt* moveDist, int32_t lCount) {
  if (!Connected()) return;
  if (!moveDist) automation::Raise(automation::errObjectNotSet);
  points_.clear();
  // Null entries are left out, so points_ can be shorter than pts.
  for (const auto& p : pts)
    if (p) Add(*p, *moveDist);
  Paint(lCount);
}

void CgdiPolygon::Draw(const gdi::Point* pts, int32_t count) {
  if (!Connected()) return;
  // A few points (arrowheads) are scaled on the stack.
  constexpr int32_t kFew = 8;
  if (count > 0 && count <= kFew) {
    std::array<gdi::Point, kFew> few;
    for (int32_t k = 0; k < count; ++k) few[size_t(k)] = {Scaled(pts[k].x), Scaled(pts[k].y)};
    Paint(few.data(), count);
    return;
  }
  points_.clear();
  for (int32_t k = 0; k < count; ++k) points_.push_back({Scaled(pts[k].x), Scaled(pts[k].y)});
  Paint(count);
}

void CgdiPolygon::Add(const CPt& pt, const CPt& moveDist) {
  // The move is added in world units and scaled along: x 10 moved by 5 at factor 5 gives 75.
  points_.push_back({Scaled(AddL(pt.x(), moveDist.x())), Scaled(AddL(pt.y(), moveDist.y()))});
}

// Keeps the count within points_: 10 asked with 4 collected draws 4, and a negative count becomes
// 0.
void CgdiPolygon::Paint(int32_t lCount) { Paint(points_.data(), std::clamp(lCount, 0, int32_t(points_.size()))); }

void CgdiPolygon::Paint(const gdi::Point* points, int32_t count) {
  if (!wrapper_->hdc()->Polygon(points, count)) Notify("API Error drawing polygon.", forms::vbOKOnly);
}

}  // namespace plotboard
