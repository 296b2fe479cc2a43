/*
 * Keeps a list of points and reports each change of its members as a geometry change, which the
 * quadtree picks up through the revision log. A point is told who holds it on entry and released
 * on leaving, on reload and when the list dies. The owning entity is held weakly and decides whose
 * geometry a change counts for.
 */
#include "drawing/CPts.h"

#include "automation/Conversions.h"
#include "drawing/CDrwEntity.h"

namespace plotboard {

CPts::~CPts() {
  for (const auto& n : mCol_) n.item->Released(*this);
}

void CPts::Changed() {
  if (!heldByMany_)
    if (auto e = entity_.lock()) return GeometryChanged(*e);
  GeometryChanged();
}

CPtPtr CPts::Add(const automation::Variant& x, const automation::Variant& y, const automation::Variant& Z,
                 const std::string& key) {
  auto p = std::make_shared<CPt>();
  p->setEntityParent(entity_.lock());
  p->setHeld(*this);
  Changed();
  mCol_.Add(p, key);
  if (!x.IsMissing()) p->setx(automation::CLng(x));
  if (!y.IsMissing()) p->sety(automation::CLng(y));
  if (!Z.IsMissing()) p->setZ(automation::CLng(Z));
  return p;
}

CPtPtr CPts::AddLong(int32_t x, int32_t y) {
  auto p = std::make_shared<CPt>();
  p->setEntityParent(entity_);
  // Placed before it is held, so the geometry changes once, with the add.
  p->setx(x);
  p->sety(y);
  p->setHeld(*this);
  mCol_.Add(p);
  Changed();
  return p;
}

// The point is detached while the list still owns it, since the reference may dangle once the list
// lets go.
void CPts::Remove(const automation::Variant& index) {
  Changed();
  CPt& point = *mCol_.Item(index);
  point.setEntityParent(nullptr);
  point.Released(*this);
  mCol_.Remove(index);
}

void CPts::setEntityParent(const std::shared_ptr<CDrwEntity>& entity) {
  // Once set, the flag stays; passing the same entity again, as ReadProperties does, leaves it
  // alone.
  if (auto held = entity_.lock(); held && held != entity) heldByMany_ = true;
  entity_ = entity;
  for (const auto& n : mCol_)
    if (!n.item->EntityParent()) n.item->setEntityParent(entity);
}

bool CPts::AddIfNew(const CPtPtr& point) {
  bool near = false;
  for (const auto& n : mCol_)
    if (n.item->IsNear(*point, 0.1f)) near = true;
  if (near) return false;
  point->setHeld(*this);
  Changed();
  mCol_.Add(point);
  return true;
}

void CPts::WriteProperties(keepsack::CKeepsack& bag) {
  bag.WriteProperty("mCol", automation::Variant(automation::ObjectPtr(mCol_.ToCollection())));
}

void CPts::ReadProperties(keepsack::CKeepsack& bag) {
  Changed();
  // The old points are released before the list is replaced, and the loaded ones held after.
  for (const auto& n : mCol_) n.item->Released(*this);
  mCol_.FromCollection(bag.ReadProperty("mCol"));
  for (const auto& n : mCol_) n.item->setHeld(*this);
  if (auto e = entity_.lock()) setEntityParent(e);
}

}  // namespace plotboard
