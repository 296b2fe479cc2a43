// The ordered keyed collection of drawing entities: the control's entity,
// selection and highlight collections, quadtree leaves, query results and
// every entity's links and parents. Holds the entities themselves (Add
// stores a copy). Persisted as class 3.
#pragma once

#include "drawing/CDrwEntity.h"
#include "drawing/KeyedList.h"

namespace plotboard {

class CDrwEntities : public automation::Dispatch, public keepsack::IClassPersistable {
 public:
  static constexpr int32_t kClassId = 3;
  static constexpr const char* kInvalidEntity = "Drawing entity is not valid and can't be added to the collection.";

  // Stores a copy of a valid entity, owned by this collection's owner, under
  // key when not empty, and returns entity itself; an invalid entity is
  // reported through the notifier and nullptr returned. A taken key raises 457.
  CDrwEntityPtr Add(const CDrwEntityPtr& entity, const std::string& key = {});
  // Offsets the points of every moveable entity; daylighting points stay.
  void Translate(const CPt& distance);
  // By 1-based position (9 outside) or key: a missing key raises 9
  // "Nonexistent key/index" from "CDrwEntities.GetItem".
  const CDrwEntityPtr& Item(const automation::Variant& index) const;
  int32_t Count() const { return mCol_.Count(); }
  // By position without the error translation of Item (9 outside).
  const CDrwEntityPtr& At(int32_t position) const { return mCol_.At(position); }
  CDrwEntity& EntityAt(int32_t position) const { return *mCol_.RawAt(position); }
  // The topmost (last) entity; 9 when empty.
  const CDrwEntityPtr& Last() const { return mCol_.Last(); }
  // Removes the entity at the position or key; one that is not there is no
  // error. Only a collection that releases its members' owner (the control's
  // Entities) clears the removed entity's PlotboardParent.
  void Remove(const automation::Variant& index);
  // Joins other into this collection in ascending ZOrder, one entity per ID
  // (this collection's first among equal ZOrder), keyed by ID.
  void Merge(const CDrwEntities& other);
  // Appends the entities in the order given, keyed by ID, skipping an ID
  // already held.
  void AppendUnique(const std::vector<const CDrwEntityPtr*>& entities);

  // Calls f(entity) for each entity in order, without walking the
  // collection's nodes.
  template <class F>
  void ForEachRaw(F&& f) const {
    mCol_.ForEachRaw(f);
  }

  auto begin() const { return mCol_.begin(); }
  auto end() const { return mCol_.end(); }

  OwnerRef& PlotboardParent() { return owner_; }
  // Adds the entity itself under key (none when empty); 457 when taken.
  const CDrwEntityPtr& AddDirect(const CDrwEntityPtr& entity, const std::string& key);
  // Moves the entity at the position or key to the end, keyed by its ID, when
  // the collection holds more than one; 5 or 9 when it is not there.
  void MoveToEnd(const automation::Variant& index);
  // Whether Remove clears the removed entity's owner (the control sets it on
  // its collection of all entities).
  bool ReleasesOwnerOnRemove() const { return releasesOwner_; }
  void setReleasesOwnerOnRemove(bool v) { releasesOwner_ = v; }
  bool HasKey(const std::string& key) const { return mCol_.HasKey(key); }

  void WriteProperties(keepsack::CKeepsack& bag) override;
  // Restores the entities keyed by ID; an error is raised again with
  // "|CDrwEntities.ReadProperties" appended to its source.
  void ReadProperties(keepsack::CKeepsack& bag) override;
  int32_t UCID() const override { return kClassId; }
  std::string ClassName() const override { return "CDrwEntities"; }

 private:
  KeyedList<CDrwEntity> mCol_;
  OwnerRef owner_;
  bool releasesOwner_ = false;
};

}  // namespace plotboard
