/*
 * Creates segments that share the collection's owner, and keeps, removes, saves and loads them
 * through one keyed list.
 */
#include "drawing/CSegs.h"

namespace plotboard {

CSegPtr CSegs::Add(CPtPtr pt1, CPtPtr pt2, bool selected, int32_t id1, int32_t id2, const std::string& sKey) {
  auto s = std::make_shared<CSeg>();
  s->PlotboardParent() = owner_;
  s->setPt1(std::move(pt1));
  s->setPt2(std::move(pt2));
  s->setSelected(selected);
  s->setID1(id1);
  s->setID2(id2);
  mCol_.Add(s, sKey);
  return s;
}

void CSegs::Remove(const automation::Variant& index) {
  // Done first, while the index still finds the segment; anyone still holding it then has a
  // segment without an owner.
  mCol_.Item(index)->PlotboardParent().clear();
  mCol_.Remove(index);
}

bool CSegs::Update() { return owner_.control().BuildSegments(); }

void CSegs::WriteProperties(keepsack::CKeepsack& bag) {
  bag.WriteProperty("mCol", automation::Variant(automation::ObjectPtr(mCol_.ToCollection())));
}

void CSegs::ReadProperties(keepsack::CKeepsack& bag) { mCol_.FromCollection(bag.ReadProperty("mCol")); }

}  // namespace plotboard
