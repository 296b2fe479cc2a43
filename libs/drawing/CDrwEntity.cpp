/*
 * Keeps a drawing entity's identity, points and links consistent, and hands moving and drawing to
 * the control that owns it. Steps that replace the type or the point collection call
 * GeometryChanged, so boxes and centres worked out earlier count as stale. A link is held at both
 * ends, in the parent's Links and the child's Parents, and AddLink and RemoveLink work on both
 * together. Point and link collections are made on first use, so code that only looks reads the
 * fields directly.
 */
#include "drawing/CDrwEntity.h"

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "drawing/CDrwEntities.h"

namespace plotboard {

using automation::Variant;

namespace {
// The object under key: nullptr for Nothing, 13 for a value or another class.
template <class T>
std::shared_ptr<T> ReadObject(keepsack::CKeepsack& bag, const char* key, bool nothingAllowed) {
  Variant v = bag.ReadProperty(key);
  // With nothingAllowed a stored Nothing passes this test and becomes nullptr below; without it
  // Nothing raises 13 as a plain value does.
  if (!v.IsObject() || (v.IsNothing() && !nothingAllowed)) automation::Raise(automation::errTypeMismatch);
  if (v.IsNothing()) return nullptr;
  auto o = std::dynamic_pointer_cast<T>(v.Object());
  if (!o) automation::Raise(automation::errTypeMismatch);
  return o;
}

// Swallows automation errors only; other exceptions pass through. What step changed before the
// error stays changed.
template <class F>
void Quietly(F&& step) {
  try {
    step();
  } catch (const automation::Error&) {}
}

// Children 4 and 9 give {4, 9, 0}. The pointer may be null, so asking for the IDs creates no
// collection.
std::vector<int32_t> Ids(const CDrwEntitiesPtr& col) {
  std::vector<int32_t> ids;
  if (!col || col->Count() == 0) return ids;
  ids.reserve(size_t(col->Count()) + 1);
  for (const auto& n : *col) ids.push_back(n.item->ID());
  ids.push_back(0);
  return ids;
}
}  // namespace

CDrwEntity::CDrwEntity() = default;

// Const because links_ is mutable: the first call stores a new collection, and later calls return
// the same one.
const CDrwEntitiesPtr& CDrwEntity::Links() const {
  if (!links_) links_ = std::make_shared<CDrwEntities>();
  return links_;
}

const CDrwEntitiesPtr& CDrwEntity::Parents() const {
  if (!parents_) parents_ = std::make_shared<CDrwEntities>();
  return parents_;
}

bool CDrwEntity::MoveEntity(const CPtPtr& distance) {
  auto* control = owner_.controlOrNull();
  if (!control) return false;
  control->MoveEntity(self(), distance);
  return true;
}

void CDrwEntity::ChangedPts() { owner_.control().ChangedPts(self()); }

void CDrwEntity::AddLink(const std::shared_ptr<CDrwEntity>& child) {
  try {
    // A repeated link raises 457 here, before the child's side is touched. The keys come from the
    // IDs at this moment, so both IDs must be final before linking; a later setID does not move
    // the entry.
    Links()->AddDirect(child, KeyOf(child->ID()));
    child->Parents()->AddDirect(self(), KeyOf(id_));
  } catch (const automation::Error& e) {
    if (e.Number() != automation::errDuplicateKey) throw;
  }
}

void CDrwEntity::RemoveLink(const Variant& link) {
  // An object that is not an entity falls through to the error at the end. With an entity both
  // ends are tried, even when this side holds no such link.
  if (link.IsObject()) {
    if (auto child = std::dynamic_pointer_cast<CDrwEntity>(link.Object())) {
      if (links_) links_->Remove(KeyOf(child->ID()));
      if (child->parents_) child->parents_->Remove(KeyOf(id_));
      return;
    }
  } else if (automation::IsNumeric(link)) {
    // The ID goes in as text because a collection takes a number as a position: child 7 is looked
    // up by key, not as the seventh member.
    const std::string key = automation::CStr(link);
    if (!links_ || !links_->HasKey(key)) return;
    // This copy of the pointer keeps the child alive while its entry is removed.
    auto child = links_->Item(key);
    if (child->parents_) child->parents_->Remove(KeyOf(id_));
    links_->Remove(key);
    return;
  }
  automation::Raise(kInvalidLinkParameter, "CDrwEntity.RemoveLink", "Invalid parameter to RemoveLink");
}

void CDrwEntity::ClearLinks() {
  if (!links_) return;
  std::vector<CDrwEntityPtr> children;
  // RemoveLink takes entries out of links_, so the children are copied first and the walk never
  // runs over a shrinking collection.
  for (const auto& n : *links_) children.push_back(n.item);
  for (const auto& c : children) RemoveLink(Variant(c->ID()));
}

void CDrwEntity::ClearParentLinks() {
  if (!parents_) return;
  std::vector<CDrwEntityPtr> parents;
  for (const auto& n : *parents_) parents.push_back(n.item);
  // The parent's RemoveLink also removes its entry from this parents_, hence the copy above.
  for (const auto& p : parents) p->RemoveLink(Variant(id_));
}

void CDrwEntity::ReleaseLinks() {
  links_.reset();
  parents_.reset();
}

std::vector<int32_t> CDrwEntity::GetLinkChildren() const { return Ids(links_); }
std::vector<int32_t> CDrwEntity::GetLinkParents() const { return Ids(parents_); }

// The target must be another entity, since its points are dropped before this one's are read.
// Where missing points raise 91, target has already taken the new ID, name, type and Moveable flag
// and lost its own points.
void CDrwEntity::Copy(CDrwEntity& target) {
  target.id_ = id_;
  target.name_ = name_;
  GeometryChanged(target);
  target.type_ = type_;
  target.setMoveable(Moveable());
  target.setpts(nullptr);
  // Empty slots make DaylRefPt create new points below, so point objects that target shared with
  // others are not overwritten.
  target.dayl_ = {};
  const CPts& points = Points();
  for (const auto& n : points) target.pts()->Add(n.item->x(), n.item->y(), n.item->Z(), "");
  for (int16_t k = 1; k <= 2; ++k) DaylRefPt(k)->CopyTo(*target.DaylRefPt(k));
}

bool CDrwEntity::Valid() const {
  if (type_ > 2) return false;
  if (!pts_ || pts_->Count() < 2) return false;
  // Corners (0, 0) and (10, 0) share y and enclose nothing, so they are refused; (0, 0) and (10,
  // 5) pass.
  if (type_ == deRectangle) {
    const auto& a = pts_->Item(1);
    const auto& b = pts_->Item(2);
    if (a->x() == b->x() || a->y() == b->y()) return false;
  }
  return true;
}

// Name, label, type, drawing order, daylighting points and links stay as they are.
void CDrwEntity::Clear() {
  id_ = 0;
  booleanvars_ = 0;
  GeometryChanged(*this);
  pts_.reset();
}

const CPtPtr& CDrwEntity::DaylRefPt(int16_t index) {
  if (index != 1 && index != 2) automation::Raise(automation::errSubscript);
  auto& p = dayl_[size_t(index - 1)];
  // A point made here belongs to no collection, so moving it does not raise the geometry revision.
  if (!p) p = std::make_shared<CPt>();
  return p;
}

void CDrwEntity::setDaylRefPt(int16_t index, CPtPtr point) {
  if (index != 1 && index != 2) automation::Raise(automation::errSubscript);
  dayl_[size_t(index - 1)] = std::move(point);
}

const CPtsPtr& CDrwEntity::pts() {
  // Going through setpts gives the new collection its entity, but also counts as a geometry
  // change; ptsHeld looks without either effect.
  if (!pts_) setpts(std::make_shared<CPts>());
  return pts_;
}

void CDrwEntity::setpts(CPtsPtr p) {
  GeometryChanged(*this);
  pts_ = std::move(p);
  // self() needs a shared_ptr to this entity already, so setpts can't be called from a
  // constructor.
  if (pts_) pts_->setEntityParent(self());
}

const CPts& CDrwEntity::Points() const {
  if (!pts_) automation::Raise(automation::errObjectNotSet);
  return *pts_;
}

void CDrwEntity::Draw(CDrwEntity& entity, int32_t drawStyle, const CPt* distance, const CPt* pivot, float rotation) {
  // This entity only supplies the owner; the shape drawn is the argument.
  owner_.control().DrawPoly(entity, drawStyle, distance, pivot, rotation, 0);
}

// Fill and image settings are not written.
void CDrwEntity::WriteProperties(keepsack::CKeepsack& bag) {
  if (!tag_.IsObject()) bag.WriteProperty("Tag", tag_);
  bag.WriteProperty("Label", label_, "");
  bag.WriteProperty("Name", name_, "");
  bag.WriteProperty("Type", type_, int32_t(0));
  bag.WriteProperty("colPts", pts_ ? Variant(automation::ObjectPtr(pts_)) : Variant(nullptr));
  bag.WriteProperty("ID", id_, int32_t(0));
  bag.WriteProperty("DaylRefPt1", Variant(automation::ObjectPtr(DaylRefPt(1))));
  bag.WriteProperty("DaylRefPt2", Variant(automation::ObjectPtr(DaylRefPt(2))));
  bag.WriteProperty("Booleanvars", booleanvars_, int16_t(0));
  bag.WriteProperty("ZOrder", zOrder_, int32_t(0));
  // Links() and Parents() make empty collections when none are held, because ReadProperties
  // refuses Nothing for both.
  bag.WriteProperty("Links", Variant(automation::ObjectPtr(Links())));
  bag.WriteProperty("Parents", Variant(automation::ObjectPtr(Parents())));
  bag.WriteProperty("PlotboardParent", Variant(owner_.get()));
}

// An error outside the quiet steps leaves the entity partly read.
void CDrwEntity::ReadProperties(keepsack::CKeepsack& bag) {
  Quietly([&] {
    // An object tag is not stored, so most entities have no "Tag": an error
    // value, which no stored value reads as, tells so without raising.
    Variant tag = bag.ReadProperty("Tag", Variant(automation::ErrorValue{int32_t(0x800A0000)}));
    if (!tag.IsObject() && !tag.If<automation::ErrorValue>()) tag_ = std::move(tag);
  });
  label_ = automation::CStr(bag.ReadProperty("Label", ""));
  name_ = automation::CStr(bag.ReadProperty("Name", ""));
  GeometryChanged(*this);
  type_ = automation::CLng(bag.ReadProperty("Type", int32_t(0)));
  setpts(ReadObject<CPts>(bag, "colPts", true));
  id_ = automation::CLng(bag.ReadProperty("ID", int32_t(0)));
  dayl_[0] = ReadObject<CPt>(bag, "DaylRefPt1", true);
  // Unlike the first point, a second one that can't be read is no error: dayl_[1] keeps what it
  // held.
  Quietly([&] { dayl_[1] = ReadObject<CPt>(bag, "DaylRefPt2", true); });
  booleanvars_ = automation::CInt(bag.ReadProperty("Booleanvars", int16_t(0)));
  zOrder_ = automation::CLng(bag.ReadProperty("ZOrder", int32_t(0)));
  links_ = ReadObject<CDrwEntities>(bag, "Links", false);
  parents_ = ReadObject<CDrwEntities>(bag, "Parents", false);
  Quietly([&] {
    Variant owner = bag.ReadProperty("PlotboardParent");
    // Without a usable stored owner the entity keeps the one it has.
    if (owner.IsObject() && !owner.IsNothing()) owner_.set(owner.Object());
  });
}

}  // namespace plotboard
