/*
 * Builds a graph from edges: AddSegment finds or adds a vertex for each end and records the
 * opposite end as its neighbour. After (0,0)-(10,0) and (10,0)-(10,10) there are three vertices,
 * and the one at (10,0) has two neighbours.
 */
#include "drawing/CVertices.h"

#include "automation/Error.h"
#include "forms/Forms.h"

namespace plotboard {

CVertexPtr CVertices::Add(const CPtPtr& point, const std::string& key) {
  auto v = std::make_shared<CVertex>();
  v->PlotboardParent() = owner_;
  v->setPt(point);
  mCol_.Add(v, key);
  return v;
}

void CVertices::Remove(const automation::Variant& index) {
  mCol_.Item(index)->PlotboardParent().clear();
  mCol_.Remove(index);
}

bool CVertices::Update() {
  owner_.control().BuildVertices();
  return false;
}

CVertexPtr CVertices::FindVertex(const CPt& point) {
  for (const auto& n : mCol_) {
    if (n.item->Pt()->IsNear(point, 0.1f)) {
      n.item->Pt()->setSelected(true);
      return n.item;
    }
  }
  // This vertex has no owner, so drawing it raises 91.
  return std::make_shared<CVertex>();
}

bool CVertices::AddSegment(CSeg& segment) {
  bool result = true;
  CPtPtr a, b;
  bool noLength = false;
  NotifyingStep([&] {
    a = segment.Pt1();
    b = segment.Pt2();
    noLength = a->IsNear(*b, 0.1f);
  });
  if (noLength) return false;
  if (!a || !b) return result;
  bool foundA = false, foundB = false;
  NotifyingStep([&] {
    // Both ends are looked up before either is added; they are known to be apart, so adding one
    // does not supply the other.
    for (const auto& n : mCol_) {
      if (n.item->Pt()->IsNear(*a, 0.1f)) foundA = true;
      if (n.item->Pt()->IsNear(*b, 0.1f)) foundB = true;
    }
  });
  auto joinEnd = [&](const CPtPtr& end, const CPtPtr& other, bool found) {
    NotifyingStep([&] {
      if (found) {
        auto v = FindVertex(*end);
        // Selected serves as FindVertex's mark for a match; it is cleared again once the neighbour
        // is recorded.
        if (v->Pt()->Selected()) {
          v->AdjPts()->AddIfNew(other);
          v->Pt()->setSelected(false);
        }
      } else {
        Add(end)->AdjPts()->AddIfNew(other);
      }
    });
  };
  joinEnd(a, b, foundA);
  joinEnd(b, a, foundB);
  return result;
}

void CVertices::WriteProperties(keepsack::CKeepsack& bag) {
  bag.WriteProperty("VerticesCollection", automation::Variant(automation::ObjectPtr(mCol_.ToCollection())));
}

void CVertices::ReadProperties(keepsack::CKeepsack& bag) {
  mCol_.FromCollection(bag.ReadProperty("VerticesCollection"));
}

}  // namespace plotboard
