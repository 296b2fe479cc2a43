/*
 * Implements the point's arithmetic and the revision counters that tell when results worked out
 * from points are stale. A change to a held point goes through Moved to its collection, or to the
 * shared GeometryChanged when no single collection answers for it. Each geometry change takes a
 * number from one sequence, noted on the entity or as the shared revision, and GeometryHolds
 * compares a cached result's number with both. Turning a point goes through polar form, with
 * bearings measured clockwise from +y.
 */
#include "drawing/CPt.h"

#include <array>
#include <cmath>

#include "automation/Conversions.h"
#include "drawing/CDrwEntity.h"
#include "drawing/CPts.h"
#include "drawing/Plotboard.h"

namespace plotboard {

namespace {
// The value of pi the bearings are computed with.
constexpr float kPi = 3.14159265f;

float Degrees(float radians) { return radians * 180.0f / kPi; }

// sharedRevision holds a number taken from revision, so the two compare directly; orderRevision
// counts on its own.
std::atomic<uint64_t> revision{0};
std::atomic<uint64_t> sharedRevision{0};
std::atomic<uint64_t> orderRevision{0};

// The last changes made on this thread, by revision modulo their number.
struct LoggedChange {
  uint64_t revision = 0;
  const CDrwEntity* entity = nullptr;
};
// One log per thread: a revision made on another thread is not found here, and GeometryChangeOf
// then gives nullptr.
thread_local std::array<LoggedChange, kLoggedChanges> changeLog;

uint64_t Logged(const CDrwEntity* entity) {
  const uint64_t r = revision.fetch_add(1, std::memory_order_relaxed) + 1;
  // Revision 1025 lands in slot 1 and replaces revision 1; the stored number lets GeometryChangeOf
  // see that 1 is gone.
  changeLog[r % kLoggedChanges] = {r, entity};
  return r;
}
}  // namespace

uint64_t GeometryRevision() { return revision.load(std::memory_order_relaxed); }
void GeometryChanged() { sharedRevision.store(Logged(nullptr), std::memory_order_relaxed); }
// A box noted at revision 7 survives another entity's change 8, as its own stamp is still at most
// 7. A shared change 9 ends it, because 7 is below the shared revision.
void GeometryChanged(CDrwEntity& entity) { entity.geometryStamp_ = Logged(&entity); }
uint64_t SharedGeometryRevision() { return sharedRevision.load(std::memory_order_relaxed); }
const CDrwEntity* GeometryChangeOf(uint64_t r) {
  const LoggedChange& c = changeLog[r % kLoggedChanges];
  return c.revision == r ? c.entity : nullptr;
}
uint64_t OrderRevision() { return orderRevision.load(std::memory_order_relaxed); }
void OrderChanged() { orderRevision.fetch_add(1, std::memory_order_relaxed); }

// holder_ and heldByMany_ keep their defaults, since no collection took the copy. held_ is carried
// over, so moving a copy of a held point counts as a shared change.
CPt::CPt(const CPt& other)
    : automation::Dispatch(other),
      keepsack::IClassPersistable(other),
      x_(other.x_),
      y_(other.y_),
      z_(other.z_),
      selected_(other.selected_),
      held_(other.held_),
      entity_(other.entity_) {}

void CPt::HeldMoved() const {
  // Only the last taker is remembered. Once a second collection took the point, or the holder let
  // it go, the affected entity can't be named and the change must count for all.
  if (holder_ && !heldByMany_) holder_->Changed();
  else GeometryChanged();
}

// The held state is not assigned: it describes which collection this object sits in, not its
// value.
CPt& CPt::operator=(const CPt& other) {
  Moved();
  automation::Dispatch::operator=(other);
  x_ = other.x_;
  y_ = other.y_;
  z_ = other.z_;
  selected_ = other.selected_;
  entity_ = other.entity_;
  return *this;
}

CPtPtr MakePt(int32_t x, int32_t y, int32_t z) {
  auto p = std::make_shared<CPt>();
  p->setx(x);
  p->sety(y);
  p->setZ(z);
  return p;
}

void CPt::Draw(CPt& point, bool highlight) {
  auto entity = EntityParent();
  // The entity is held weakly, so one that is already gone raises 91 like one never set.
  if (!entity) automation::Raise(automation::errObjectNotSet);
  entity->PlotboardParent().control().DrawPoint(point, highlight);
}

void CPt::CopyTo(CPt& target) const {
  // Announced once for both coordinates; setx and sety would each take a revision.
  target.Moved();
  target.x_ = x_;
  target.y_ = y_;
  target.z_ = z_;
}

// The test is a square, not a circle: with tolerance 5, differences of 4 and 4 are near, while 5
// and 0 are not.
bool CPt::IsNear(const CPt& other, float tolerance) const {
  float dx = std::fabs(float(SubL(x_, other.x_)));
  float dy = std::fabs(float(SubL(y_, other.y_)));
  return dx < tolerance && dy < tolerance;
}

void CPt::Offset(const CPt& distance) {
  Moved();
  x_ = AddL(x_, distance.x_);
  // When y overflows, x has already moved.
  y_ = AddL(y_, distance.y_);
}

bool CPt::ToPolar(float& distance, float& bearing, const CPt& pivot) const {
  try {
    // Both differences are taken before anything is stored, so an overflow leaves distance and
    // bearing as passed.
    float dx = float(SubL(x_, pivot.x_));
    float dy = float(SubL(y_, pivot.y_));
    distance = std::sqrt(dy * dy + dx * dx);
    // Offsets (3, 4) give distance 5 and bearing 36.87. For (3, -4) the quotient is negative, so
    // subtracting its angle adds: 90 + 53.13 = 143.13. Likewise (-3, 4) gives 270 + 53.13 =
    // 323.13.
    if (dx == 0 && dy > 0) bearing = 0;
    else if (dx > 0 && dy > 0) bearing = Degrees(std::atan(dx / dy));
    else if (dx > 0 && dy == 0) bearing = 90;
    else if (dx > 0 && dy < 0) bearing = 90 - Degrees(std::atan(dy / dx));
    else if (dx == 0 && dy < 0) bearing = 180;
    else if (dx < 0 && dy < 0) bearing = 180 + Degrees(std::atan(dx / dy));
    else if (dx < 0 && dy == 0) bearing = 270;
    else if (dx < 0 && dy > 0) bearing = 270 - Degrees(std::atan(dy / dx));
    return true;
  } catch (const automation::Error&) {
    return false;
  }
}

bool CPt::Rotate(const CPt& pivot, float degrees) {
  float distance = 0;
  float bearing = 0;
  if (!ToPolar(distance, bearing, pivot)) return false;
  try {
    // (0, 10) turned by 90 about the origin has distance 10 and bearing 90, and lands on (10, 0).
    // Coordinates are rounded to whole units, so repeated turns can drift.
    FromPolar(distance, bearing + degrees, pivot);
    return true;
  } catch (const automation::Error&) {
    return false;
  }
}

void CPt::FromPolar(float distance, float bearing, const CPt& pivot) {
  float r = bearing * kPi / 180.0f;
  Moved();
  // Sine goes with x and cosine with y because bearing 0 points along +y.
  x_ = ToLong(double(pivot.x_) + double(distance) * std::sin(double(r)));
  y_ = ToLong(double(pivot.y_) + double(distance) * std::cos(double(r)));
}

CPtPtr CPt::ScaledCopy(double factor) const {
  // With factor 0.5, 5 becomes 2 and 7 becomes 4. The copy is unselected and has no entity.
  return MakePt(ToLong(x_ * factor), ToLong(y_ * factor), ToLong(z_ * factor));
}

const automation::MemberTable& CPt::Members() const {
  using automation::Arg;
  using automation::Args;
  using automation::CLng;
  using automation::Variant;
  // Built on the first call and shared by all points, so the handlers take the point as an
  // argument.
  static const automation::MemberTable t =
      automation::MemberBuilder<CPt>()
          .get("Selected", 1, [](CPt& p, Args&) { return Variant(p.Selected()); })
          .let("Selected", 1,
               [](CPt& p, Args& a) {
                 p.setSelected(automation::CBool(Arg(a, 0)));
                 return Variant();
               })
          .get("x", 2, [](CPt& p, Args&) { return Variant(p.x()); })
          .let("x", 2,
               [](CPt& p, Args& a) {
                 // Uses the setter, so a move made through the table also reaches the geometry
                 // revision.
                 p.setx(CLng(Arg(a, 0)));
                 return Variant();
               })
          .get("y", 3, [](CPt& p, Args&) { return Variant(p.y()); })
          .let("y", 3,
               [](CPt& p, Args& a) {
                 p.sety(CLng(Arg(a, 0)));
                 return Variant();
               })
          .get("Z", 4, [](CPt& p, Args&) { return Variant(p.Z()); })
          .let("Z", 4,
               [](CPt& p, Args& a) {
                 p.setZ(CLng(Arg(a, 0)));
                 return Variant();
               })
          .method("Draw", 5,
                  [](CPt& p, Args& a) {
                    const Variant& v = Arg(a, 0);
                    auto target = v.IsObject() ? std::dynamic_pointer_cast<CPt>(v.Object()) : nullptr;
                    // Anything but a CPt raises 13 before the drawing starts.
                    if (!target) automation::Raise(automation::errTypeMismatch);
                    p.Draw(*target, automation::CBool(automation::OptArg(a, 1, false)));
                    return Variant();
                  })
          .build();
  return t;
}

// The entity and the holding collection are not stored; whoever takes the restored point must set
// them again.
void CPt::WriteProperties(keepsack::CKeepsack& bag) {
  bag.WriteProperty("X", x_, int32_t(0));
  bag.WriteProperty("Y", y_, int32_t(0));
  bag.WriteProperty("Z", z_, int32_t(0));
  bag.WriteProperty("Selected", selected_, false);
}

void CPt::ReadProperties(keepsack::CKeepsack& bag) {
  // One announcement covers both coordinates, made first so that it stands even if a later read
  // fails with x already replaced.
  Moved();
  x_ = automation::CLng(bag.ReadProperty("X", int32_t(0)));
  y_ = automation::CLng(bag.ReadProperty("Y", int32_t(0)));
  z_ = automation::CLng(bag.ReadProperty("Z", int32_t(0)));
  selected_ = automation::CBool(bag.ReadProperty("Selected", false));
}

}  // namespace plotboard
