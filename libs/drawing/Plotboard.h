// What the drawing model needs of its surroundings: the grid drawing control
// that owns its objects (IPlotboard), checked whole-number arithmetic and the
// one place the library's messages go.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "automation/Dispatch.h"
#include "automation/Error.h"

namespace plotboard {

class CDrwEntity;
class CPt;

// Drawing styles of the control.
enum enumDrawStyle : int32_t { dsSolid = 0, dsNotXOR = 1, dsXOR = 2, dsOutline = 3, dsDefault = 4 };

// The control's side of the drawing model: the requests the model passes on
// to the control that owns an entity, segment or vertex. The control is an
// automation::Dispatch that also implements this interface.
class IPlotboard {
 public:
  virtual ~IPlotboard() = default;
  // Draws the entity in the style, displaced by distance or turned about pivot
  // by rotation degrees when these are given.
  virtual void DrawPoly(CDrwEntity& entity, int32_t drawStyle, const CPt* distance, const CPt* pivot, float rotation,
                        int32_t fillStyle) = 0;
  // Draws a point marker, in the highlight colour when highlight is true.
  virtual void DrawPoint(CPt& point, bool highlight) = 0;
  // Draws one line in world coordinates (width 0 means 1; mode 7 is XOR).
  virtual void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t drawWidth, int32_t drawMode) = 0;
  // Re-indexes the entity after its points changed.
  virtual void ChangedPts(const std::shared_ptr<CDrwEntity>& entity) = 0;
  // Moves the entity and its daylighting points by distance; re-indexes it.
  virtual bool MoveEntity(const std::shared_ptr<CDrwEntity>& entity, const std::shared_ptr<CPt>& distance) = 0;
  // Replaces the control's segment collection by a fresh one.
  virtual bool BuildSegments() = 0;
  // Replaces the control's vertex collection by a fresh one.
  virtual bool BuildVertices() = 0;
  virtual void UpdatePercentDone(int16_t percent) = 0;
};

// A weak reference to the owning control (the control holds the model, not
// the other way round).
class OwnerRef {
 public:
  OwnerRef() = default;
  explicit OwnerRef(const automation::ObjectPtr& owner) { set(owner); }
  void set(const automation::ObjectPtr& owner) { ref_ = owner; }
  void clear() { ref_.reset(); }
  // The owner while it lives; nullptr otherwise.
  automation::ObjectPtr get() const { return ref_.lock(); }
  // The owner's control interface; raises 91 when there is none.
  IPlotboard& control() const;
  // The owner's control interface, or nullptr.
  IPlotboard* controlOrNull() const;

 private:
  std::weak_ptr<automation::Dispatch> ref_;
};

// Raises 6, overflow.
[[noreturn]] void RaiseOverflow();

// Checked 32-bit arithmetic: raises 6 when the result leaves the Long range.
inline int32_t AddL(int32_t a, int32_t b) {
  int32_t r;
  if (__builtin_add_overflow(a, b, &r)) RaiseOverflow();
  return r;
}
inline int32_t SubL(int32_t a, int32_t b) {
  int32_t r;
  if (__builtin_sub_overflow(a, b, &r)) RaiseOverflow();
  return r;
}
int32_t MulL(int32_t a, int32_t b);
// A fraction to the nearest whole number, halves to the even neighbour;
// raises 6 outside the Long range. Whole numbers, the most common by far,
// need no rounding.
int32_t RoundToLong(double x);
inline int32_t ToLong(double x) {
  if (x >= -2147483648.0 && x <= 2147483647.0) {
    const int32_t whole = int32_t(x);
    if (double(whole) == x) return whole;
  }
  return RoundToLong(x);
}
int16_t ToInteger(double x);

int32_t MinLong(int32_t a, int32_t b);
int32_t MaxLong(int32_t a, int32_t b);

// The decimal text of an entity's ID, its key in every collection the library fills.
std::string KeyOf(int32_t id);

// Registers the creatable classes: "vmcPlotboard.CPt", "vmcPlotboard.CSeg"
// and "vmcPlotboard.CStack".
void RegisterClasses();

// Where the library's messages go: the invalid-entity message, the quadtree's
// warning, trapped errors of the vertex builder and the failures of the
// device-context wrapper and the drawing primitives. By default a message
// box (with the title when one is given).
using Notifier = std::function<void(const std::string& text, int32_t msgBoxStyle)>;
void SetNotifier(Notifier notifier);
void Notify(const std::string& text, int32_t msgBoxStyle, const std::string& title = {});

// While one lives, messages are held back (one of each text) and shown
// after the outermost one ends: a paint must not open a message box.
class DeferNotices {
 public:
  DeferNotices();
  ~DeferNotices();
  DeferNotices(const DeferNotices&) = delete;
  DeferNotices& operator=(const DeferNotices&) = delete;
};

// Runs one step of a procedure that goes on after an error: the error's
// description is notified (OK only) and the caller continues.
template <class F>
void NotifyingStep(F&& step) {
  try {
    step();
  } catch (const automation::Error& e) {
    Notify(e.Description(), 0);
  }
}

}  // namespace plotboard
