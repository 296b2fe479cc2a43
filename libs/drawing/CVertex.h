// A corner position of the drawing and the positions edges join to it.
// Persisted as class 10.
#pragma once

#include "drawing/CPts.h"
#include "drawing/Plotboard.h"

namespace plotboard {

class CVertex : public automation::Dispatch, public keepsack::IClassPersistable {
 public:
  static constexpr int32_t kClassId = 10;

  bool Selected() const { return selected_; }
  void setSelected(bool v) { selected_ = v; }
  // The adjacent positions, an empty collection first when none is held.
  const CPtsPtr& AdjPts();
  // Takes any object; one that is not a point collection raises 13.
  void setAdjPts(const automation::ObjectPtr& pts);
  // The position, a new (0, 0) first when none is held.
  const CPtPtr& Pt();
  // Takes any object; one that is not a point raises 13.
  void setPt(const automation::ObjectPtr& pt);
  // Has the owning control draw the position; 91 without one.
  void Draw(bool highlight);
  OwnerRef& PlotboardParent() { return owner_; }

  void WriteProperties(keepsack::CKeepsack& bag) override;
  void ReadProperties(keepsack::CKeepsack& bag) override;
  int32_t UCID() const override { return kClassId; }
  std::string ClassName() const override { return "CVertex"; }

 private:
  CPtPtr pt_;
  CPtsPtr adjPts_;
  bool selected_ = false;
  OwnerRef owner_;
};

using CVertexPtr = std::shared_ptr<CVertex>;

}  // namespace plotboard
