/*
 * Keeps drawing entities in an ordered, keyed list and saves and restores them through a property
 * bag. Add stores a copy tied to this list's owner, while AddDirect, AppendUnique and Merge put in
 * the very entity they are given. Apart from the two adding methods whose caller passes the key,
 * keys are made from the entity's ID, which is how duplicates are found.
 */
#include "drawing/CDrwEntities.h"

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/Forms.h"

namespace plotboard {

using automation::Variant;

namespace {
constexpr const char* kGetItemSource = "CDrwEntities.GetItem";
constexpr const char* kReadSource = "CDrwEntities.ReadProperties";

// Callers count k from 1 to n, so n is not 0 here. Dividing as doubles matters: 1 of 4 gives 25,
// where integers would give 0.
void ReportProgress(CDrwEntity& e, int32_t k, int32_t n) {
  if (auto* control = e.PlotboardParent().controlOrNull())
    control->UpdatePercentDone(ToInteger(double(k) / double(n) * 100.0));
}
}  // namespace

CDrwEntityPtr CDrwEntities::Add(const CDrwEntityPtr& entity, const std::string& key) {
  if (!entity->Valid()) {
    Notify(kInvalidEntity, forms::vbOKOnly);
    return nullptr;
  }
  // The list holds this copy, but the caller gets back the entity it passed in, so later changes
  // to that one do not go through the list's own object.
  auto copy = std::make_shared<CDrwEntity>();
  copy->PlotboardParent() = owner_;
  entity->Copy(*copy);
  mCol_.Add(copy, key);
  return entity;
}

void CDrwEntities::Translate(const CPt& distance) {
  for (const auto& n : mCol_)
    if (n.item->Moveable()) n.item->Translate(distance);
}

const CDrwEntityPtr& CDrwEntities::Item(const Variant& index) const {
  try {
    return mCol_.Item(index);
  } catch (const automation::Error& e) {
    if (e.Number() == automation::errInvalidCall)
      automation::Raise(automation::errSubscript, kGetItemSource, "Nonexistent key/index");
    throw;
  }
}

void CDrwEntities::Remove(const Variant& index) {
  try {
    // Holds its own reference, as the parent is cleared after the list has let go. An unknown
    // index raises here and ends in the catch, leaving the list as it was.
    auto entity = mCol_.Item(index);
    mCol_.Remove(index);
    if (releasesOwner_) entity->PlotboardParent().clear();
  } catch (const automation::Error&) {}
}

const CDrwEntityPtr& CDrwEntities::AddDirect(const CDrwEntityPtr& entity, const std::string& key) {
  mCol_.Add(entity, key);
  return entity;
}

void CDrwEntities::MoveToEnd(const Variant& index) {
  if (mCol_.Count() <= 1) return;
  const int32_t id = mCol_.Item(index)->ID();
  mCol_.MoveToEnd(index, KeyOf(id));
}

void CDrwEntities::AppendUnique(const std::vector<const CDrwEntityPtr*>& entities) {
  mCol_.Reserve(size_t(mCol_.Count()) + entities.size());
  for (const CDrwEntityPtr* e : entities) mCol_.TryAdd(*e, KeyOf((*e)->ID()));
}

// Both lists must already run in ascending ZOrder. With IDs 7 and 8 at orders 1 and 3 here, and 9
// and 8 at 2 and 3 there, the result is 7, 9, 8.
void CDrwEntities::Merge(const CDrwEntities& other) {
  KeyedList<CDrwEntity> result;
  result.Reserve(size_t(mCol_.Count()) + size_t(other.mCol_.Count()));
  // The first entity met with an ID stays.
  auto append = [&](const CDrwEntityPtr& e) { result.TryAdd(e, KeyOf(e->ID())); };
  auto a = mCol_.begin(), b = other.mCol_.begin();
  while (a != mCol_.end() && b != other.mCol_.end()) {
    const auto& ea = a->item;
    const auto& eb = b->item;
    if (ea->ZOrder() < eb->ZOrder()) {
      append(ea);
      ++a;
    } else if (ea->ZOrder() > eb->ZOrder()) {
      append(eb);
      ++b;
    } else {
      append(ea);
      if (ea->ID() != eb->ID()) append(eb);
      ++a;
      ++b;
    }
  }
  for (; a != mCol_.end(); ++a) append(a->item);
  for (; b != other.mCol_.end(); ++b) append(b->item);
  mCol_ = std::move(result);
}

void CDrwEntities::WriteProperties(keepsack::CKeepsack& bag) {
  const int32_t n = mCol_.Count();
  bag.WriteProperty("Count", n, int32_t(0));
  int32_t k = 0;
  for (const auto& node : mCol_) {
    ++k;
    bag.WriteProperty("Item" + std::to_string(k), Variant(automation::ObjectPtr(node.item)));
    bag.WriteProperty("Key" + std::to_string(k), node.item->ID(), int32_t(0));
    ReportProgress(*node.item, k, n);
  }
}

void CDrwEntities::ReadProperties(keepsack::CKeepsack& bag) {
  // Cleared first, so a failure part way leaves only the items read up to then.
  mCol_.Clear();
  try {
    const int32_t n = automation::CLng(bag.ReadProperty("Count", int32_t(0)));
    for (int32_t k = 1; k <= n; ++k) {
      // The stored key is read but not used; the entity's own ID makes the key below.
      bag.ReadProperty("Key" + std::to_string(k), int32_t(0));
      Variant v = bag.ReadProperty("Item" + std::to_string(k));
      auto e = v.IsObject() ? std::dynamic_pointer_cast<CDrwEntity>(v.Object()) : nullptr;
      if (!e) automation::Raise(automation::errTypeMismatch);
      ReportProgress(*e, k, n);
      mCol_.Add(e, KeyOf(e->ID()));
    }
  } catch (...) {
    automation::PassOn(kReadSource);
  }
}

}  // namespace plotboard
