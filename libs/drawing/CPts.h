// An ordered collection of points, holding the point objects themselves.
// Persisted as class 9 under "mCol".
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>

#include "automation/Variant.h"
#include "drawing/CPt.h"
#include "drawing/KeyedList.h"

namespace plotboard {

class CPts : public automation::Dispatch, public keepsack::IClassPersistable {
 public:
  static constexpr int32_t kClassId = 9;

  CPts() = default;
  CPts(const CPts&) = delete;
  CPts& operator=(const CPts&) = delete;
  ~CPts() override;

  // Appends a new point owned by this collection's entity, under key when it
  // is not empty (457 when taken: the point is then not added), then sets the
  // given coordinates converted to Long (halves to even). A coordinate that
  // does not convert raises after the point was added.
  CPtPtr Add(const automation::Variant& x = automation::Variant::Missing(),
             const automation::Variant& y = automation::Variant::Missing(),
             const automation::Variant& Z = automation::Variant::Missing(), const std::string& key = {});
  // The same for coordinates that are already Long, without a key or Z:
  // only exact int32_t arguments come here, so a fraction, a Boolean or a
  // wider integer still takes the converting form above.
  template <class I>
  requires std::same_as<I, int32_t> CPtPtr Add(I x, I y) { return AddLong(x, y); }
  // By 1-based position or key; 9 outside the positions, 5 for a missing key.
  const CPtPtr& Item(const automation::Variant& index) const { return mCol_.Item(index); }
  int32_t Count() const { return mCol_.Count(); }
  // The point at a position (9 outside), for the library's hot loops.
  CPt& PointAt(int32_t position) const { return *mCol_.RawAt(position); }
  // Clears the point's EntityParent and removes it; errors as Item.
  void Remove(const automation::Variant& index);

  auto begin() const { return mCol_.begin(); }
  auto end() const { return mCol_.end(); }

  // The entity that owns the collection: handed to every point Add makes and
  // to the points already held that have none. A collection a second entity
  // takes counts its changes as changes of any entity from then on.
  std::shared_ptr<CDrwEntity> EntityParent() const { return entity_.lock(); }
  void setEntityParent(const std::shared_ptr<CDrwEntity>& entity);
  // Adds the point itself unless a member has the same x and y.
  bool AddIfNew(const CPtPtr& point);

  void WriteProperties(keepsack::CKeepsack& bag) override;
  void ReadProperties(keepsack::CKeepsack& bag) override;
  int32_t UCID() const override { return kClassId; }
  std::string ClassName() const override { return "CPts"; }

 private:
  friend class CPt;
  CPtPtr AddLong(int32_t x, int32_t y);
  // A change of the members or of a member's place: of the entity's shape
  // while one entity took the collection, else of any entity's.
  void Changed();

  KeyedList<CPt> mCol_;
  std::weak_ptr<CDrwEntity> entity_;
  bool heldByMany_ = false;
};

using CPtsPtr = std::shared_ptr<CPts>;

}  // namespace plotboard
