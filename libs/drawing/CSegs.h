// An ordered collection of segments. Persisted as class 7 under "mCol".
#pragma once

#include "drawing/CSeg.h"
#include "drawing/KeyedList.h"

namespace plotboard {

class CSegs : public automation::Dispatch, public keepsack::IClassPersistable {
 public:
  static constexpr int32_t kClassId = 7;

  // A new segment owned by this collection's owner, joining the given point
  // objects themselves; under sKey when not empty (457 when taken: the
  // segment is then not added).
  CSegPtr Add(CPtPtr pt1, CPtPtr pt2, bool selected = false, int32_t id1 = 0, int32_t id2 = 0,
              const std::string& sKey = {});
  // By 1-based position (9 outside) or key (5 when missing).
  const CSegPtr& Item(const automation::Variant& index) const { return mCol_.Item(index); }
  int32_t Count() const { return mCol_.Count(); }
  // Clears the segment's owner and removes it; errors as Item.
  void Remove(const automation::Variant& index);
  // Asks the owner to rebuild its segment collection (a new one: this one is
  // not refilled); 91 without an owner.
  bool Update();

  auto begin() const { return mCol_.begin(); }
  auto end() const { return mCol_.end(); }
  OwnerRef& PlotboardParent() { return owner_; }

  void WriteProperties(keepsack::CKeepsack& bag) override;
  void ReadProperties(keepsack::CKeepsack& bag) override;
  int32_t UCID() const override { return kClassId; }
  std::string ClassName() const override { return "CSegs"; }

 private:
  KeyedList<CSeg> mCol_;
  OwnerRef owner_;
};

using CSegsPtr = std::shared_ptr<CSegs>;

}  // namespace plotboard
