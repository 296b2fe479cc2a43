// The zoom history: a ring of view slots (5 unless changed); once full, each
// push overwrites the oldest entry.
#pragma once

#include <vector>

#include "drawing/CView.h"

namespace plotboard {

class CViews : public automation::Dispatch {
 public:
  static constexpr int32_t kClassId = 5;

  CViews() { setSize(5); }
  // Stores the four values in the next slot and returns that slot's view.
  CViewPtr Push(int32_t minX, int32_t minY, int32_t maxX, int32_t maxY);
  // The newest view, or nullptr when empty.
  CViewPtr Top() const;
  // The newest view, taken off the history (the object stays in its slot,
  // so a later push may overwrite it); nullptr when empty.
  CViewPtr Pop();
  bool IsEmpty() const { return bottom_ == 0; }
  // Every slot's view in position order, in use or not.
  const std::vector<CViewPtr>& Slots() const { return slots_; }
  int16_t Size() const { return size_; }
  // Below 1 nothing changes; otherwise n new empty slots and no history.
  void setSize(int16_t n);
  std::string ClassName() const override { return "CViews"; }

 private:
  int16_t Next(int16_t i) const { return i >= size_ ? 1 : int16_t(i + 1); }
  std::vector<CViewPtr> slots_;
  int16_t size_ = 0;
  int16_t bottom_ = 0;  // the oldest entry; 0 when empty
  int16_t top_ = 0;     // the newest entry; 0 when empty
};

}  // namespace plotboard
