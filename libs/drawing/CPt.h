// A point of the drawing in whole world units (y up), with a selection mark
// and the plane geometry the library needs. Persisted as class 8.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "automation/Dispatch.h"
#include "persist/CKeepsack.h"
#include "persist/IClassPersistable.h"

namespace plotboard {

class CDrwEntity;
class CPts;

// Rises with every change of the x or y of a point held in a collection and
// with every change of a collection's members or an entity's shape: what is
// worked out from points holds while it stays the same.
uint64_t GeometryRevision();
// A change that may concern any entity (a point two collections took, a
// collection two entities held): what was worked out from any points is
// stale.
void GeometryChanged();
// A change of the shape of this entity alone.
void GeometryChanged(CDrwEntity& entity);
// The revision of the last change that may concern any entity.
uint64_t SharedGeometryRevision();
// The entity whose change made the revision, while the change is among the
// last kLoggedChanges made on this thread; nullptr for one that may concern
// any entity or that is no longer logged. The entity may have gone since:
// compare the address, never follow it.
const CDrwEntity* GeometryChangeOf(uint64_t revision);
inline constexpr uint64_t kLoggedChanges = 1024;
// Rises with every change of an entity's ZOrder or ID: a drawing order
// worked out before holds while it and GeometryRevision stay the same.
uint64_t OrderRevision();
void OrderChanged();

class CPt : public automation::Dispatch, public keepsack::IClassPersistable {
 public:
  static constexpr int32_t kClassId = 8;

  CPt() = default;
  // A copy is held by no collection.
  CPt(const CPt& other);
  CPt& operator=(const CPt& other);

  bool Selected() const { return selected_; }
  void setSelected(bool v) { selected_ = v; }
  int32_t x() const { return x_; }
  void setx(int32_t v) {
    Moved();
    x_ = v;
  }
  int32_t y() const { return y_; }
  void sety(int32_t v) {
    Moved();
    y_ = v;
  }
  int32_t Z() const { return z_; }
  void setZ(int32_t v) { z_ = v; }

  // Asks the control of this point's entity to draw point; 91 when the point
  // has no entity or the entity no control.
  void Draw(CPt& point, bool highlight = false);

  std::shared_ptr<CDrwEntity> EntityParent() const { return entity_.lock(); }
  // Marks the point as one of the collection's; from then on its moves count
  // as changes of the geometry, of that collection's entity while no other
  // collection took the point.
  void setHeld(CPts& by) {
    if (held_ && holder_ != &by) heldByMany_ = true;
    held_ = true;
    holder_ = &by;
  }
  // The collection lets the point go (or goes itself).
  void Released(const CPts& by) {
    if (holder_ == &by) holder_ = nullptr;
  }
  void setEntityParent(const std::shared_ptr<CDrwEntity>& entity) { entity_ = entity; }
  void setEntityParent(const std::weak_ptr<CDrwEntity>& entity) { entity_ = entity; }

  // Copies x, y and Z (not Selected) into target.
  void CopyTo(CPt& target) const;
  // Whether x and y each differ from other's by strictly less than tolerance.
  // Raises 6 when a difference leaves the Long range.
  bool IsNear(const CPt& other, float tolerance) const;
  // Adds distance's x and y; raises 6 on overflow.
  void Offset(const CPt& distance);
  // The distance and the bearing (degrees clockwise from +y) of this point
  // about pivot. For the pivot itself the bearing is left as passed. False on
  // any error (what was stored before it stays).
  bool ToPolar(float& distance, float& bearing, const CPt& pivot) const;
  // Turns the point about pivot by degrees (clockwise with y up). False on any
  // error; x may then have moved already.
  bool Rotate(const CPt& pivot, float degrees);
  // Places the point at distance and bearing from pivot; raises 6 when a
  // coordinate leaves the Long range (x is set before y is computed).
  void FromPolar(float distance, float bearing, const CPt& pivot);
  // A new point with x, y and Z times factor, halves to even; raises 6.
  std::shared_ptr<CPt> ScaledCopy(double factor) const;

  void WriteProperties(keepsack::CKeepsack& bag) override;
  void ReadProperties(keepsack::CKeepsack& bag) override;
  int32_t UCID() const override { return kClassId; }
  const automation::MemberTable& Members() const override;
  std::string ClassName() const override { return "CPt"; }

 private:
  int32_t x_ = 0;
  int32_t y_ = 0;
  int32_t z_ = 0;
  bool selected_ = false;
  bool held_ = false;
  bool heldByMany_ = false;
  // The collection that took the point last, while it holds it.
  CPts* holder_ = nullptr;
  std::weak_ptr<CDrwEntity> entity_;

  void Moved() const {
    if (held_) HeldMoved();
  }
  void HeldMoved() const;
};

using CPtPtr = std::shared_ptr<CPt>;

// A new point at (x, y, z).
CPtPtr MakePt(int32_t x, int32_t y, int32_t z = 0);

}  // namespace plotboard
