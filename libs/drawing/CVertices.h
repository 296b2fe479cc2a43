// The vertices of the control's drawing: the graph of corners and edges of
// its moveable entities. Persisted as class 11.
#pragma once

#include "drawing/CSeg.h"
#include "drawing/CVertex.h"
#include "drawing/KeyedList.h"

namespace plotboard {

class CVertices : public automation::Dispatch, public keepsack::IClassPersistable {
 public:
  static constexpr int32_t kClassId = 11;

  // A new vertex at the point object itself, owned by this collection's
  // owner, under key when not empty (457 when taken).
  CVertexPtr Add(const CPtPtr& point, const std::string& key = {});
  // By 1-based position (9 outside) or key (5 when missing).
  const CVertexPtr& Item(const automation::Variant& index) const { return mCol_.Item(index); }
  int32_t Count() const { return mCol_.Count(); }
  // Clears the vertex's owner and removes it; errors as Item.
  void Remove(const automation::Variant& index);
  // Asks the owner to rebuild its vertices (into a new collection); always
  // False; 91 without an owner.
  bool Update();

  auto begin() const { return mCol_.begin(); }
  auto end() const { return mCol_.end(); }
  OwnerRef& PlotboardParent() { return owner_; }
  // Adds the edge: a vertex at each end that has none yet, and each end to
  // the other's adjacent points once. False for an edge without length. An
  // error is shown through the notifier and the next step goes on.
  bool AddSegment(CSeg& segment);
  // The first vertex at the point's position, its point marked Selected; a
  // new vertex outside the collection when there is none.
  CVertexPtr FindVertex(const CPt& point);

  void WriteProperties(keepsack::CKeepsack& bag) override;
  void ReadProperties(keepsack::CKeepsack& bag) override;
  int32_t UCID() const override { return kClassId; }
  std::string ClassName() const override { return "CVertices"; }

 private:
  KeyedList<CVertex> mCol_;
  OwnerRef owner_;
};

using CVerticesPtr = std::shared_ptr<CVertices>;

}  // namespace plotboard
