/*
 * Runs the ring on 1-based positions, with slot n at index n - 1 and 0 in both ends for empty. The
 * views are made once by setSize, and Push refills them.
 */
#include "drawing/CViews.h"

namespace plotboard {

void CViews::setSize(int16_t n) {
  if (n < 1) return;
  size_ = n;
  slots_.clear();
  slots_.reserve(size_t(n));
  for (int16_t i = 0; i < n; ++i) slots_.push_back(std::make_shared<CView>());
  bottom_ = top_ = 0;
}

CViewPtr CViews::Push(int32_t minX, int32_t minY, int32_t maxX, int32_t maxY) {
  top_ = Next(top_);
  // With 5 full slots, bottom_ 1 and top_ 5, top_ wraps to 1 and bottom_ moves to 2.
  if (top_ == bottom_) bottom_ = Next(bottom_);
  if (bottom_ == 0) bottom_ = 1;
  const auto& view = slots_[size_t(top_ - 1)];
  view->Set(minX, minY, maxX, maxY);
  return view;
}

CViewPtr CViews::Top() const { return IsEmpty() ? nullptr : slots_[size_t(top_ - 1)]; }

CViewPtr CViews::Pop() {
  if (IsEmpty()) return nullptr;
  auto view = slots_[size_t(top_ - 1)];
  if (top_ == bottom_) bottom_ = top_ = 0;
  else top_ = top_ <= 1 ? size_ : int16_t(top_ - 1);
  return view;
}

}  // namespace plotboard
