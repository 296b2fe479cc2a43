/*
 * Holds a position and its neighbours, creating either on first read, and type-checks objects that
 * arrive through the setters or a saved bag.
 */
#include "drawing/CVertex.h"

#include "automation/Conversions.h"
#include "automation/Error.h"

namespace plotboard {

namespace {
template <class T>
std::shared_ptr<T> Required(const automation::ObjectPtr& o) {
  // Null passes through as null, so a setter given null empties its field and the next read
  // creates a fresh object; only an object of another type raises.
  auto typed = std::dynamic_pointer_cast<T>(o);
  if (o && !typed) automation::Raise(automation::errTypeMismatch);
  return typed;
}

automation::ObjectPtr ObjectAt(keepsack::CKeepsack& bag, const char* key) {
  automation::Variant v = bag.ReadProperty(key);
  if (!v.IsObject()) automation::Raise(automation::errTypeMismatch);
  return v.Object();
}
}  // namespace

const CPtsPtr& CVertex::AdjPts() {
  if (!adjPts_) adjPts_ = std::make_shared<CPts>();
  return adjPts_;
}

void CVertex::setAdjPts(const automation::ObjectPtr& pts) { adjPts_ = Required<CPts>(pts); }

const CPtPtr& CVertex::Pt() {
  if (!pt_) pt_ = std::make_shared<CPt>();
  return pt_;
}

void CVertex::setPt(const automation::ObjectPtr& pt) { pt_ = Required<CPt>(pt); }

void CVertex::Draw(bool highlight) { owner_.control().DrawPoint(*Pt(), highlight); }

void CVertex::WriteProperties(keepsack::CKeepsack& bag) {
  bag.WriteProperty("objPt", automation::Variant(automation::ObjectPtr(Pt())));
  bag.WriteProperty("mcolAdjPts", automation::Variant(automation::ObjectPtr(AdjPts())));
  bag.WriteProperty("Selected", selected_, false);
}

void CVertex::ReadProperties(keepsack::CKeepsack& bag) {
  // Both objects are checked before either field is assigned, so a mismatch in the second leaves
  // the vertex with its old point and neighbours.
  auto pt = Required<CPt>(ObjectAt(bag, "objPt"));
  auto adj = Required<CPts>(ObjectAt(bag, "mcolAdjPts"));
  pt_ = pt;
  adjPts_ = adj;
  selected_ = automation::CBool(bag.ReadProperty("Selected", false));
}

}  // namespace plotboard
