// Persister XML restored as an entity collection through the drawing's class
// factory; what comes back is measured, indexed, hit, queried and stored.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "automation/Collection.h"
#include "automation/Error.h"
#include "drawing/CDrwEntities.h"
#include "drawing/CQuadTree.h"
#include "drawing/DrawingClasses.h"
#include "persist/CKeepsack.h"

namespace {

using namespace plotboard;

// Linked entities hold each other: release every link collection reachable
// from the made objects.
void Dismantle(const std::vector<automation::ObjectPtr>& made) {
  // The set stops an entity from being taken twice, which also ends the walk on cyclic links; the
  // vector keeps shared ownership of each entity found.
  std::unordered_set<const CDrwEntity*> seen;
  std::vector<CDrwEntityPtr> entities;
  auto visit = [&](const CDrwEntityPtr& e) {
    if (e && seen.insert(e.get()).second) entities.push_back(e);
  };
  for (const auto& o : made) {
    if (auto e = std::dynamic_pointer_cast<CDrwEntity>(o)) visit(e);
    if (auto c = std::dynamic_pointer_cast<CDrwEntities>(o))
      for (const auto& n : *c) visit(n.item);
  }
  // The vector doubles as the work list: visit appends to it while the loop runs, so the walk goes
  // by index and rereads size(), where iterators would be invalidated by growth.
  for (size_t i = 0; i < entities.size(); ++i) {
    for (const auto& n : *entities[i]->Links()) visit(n.item);
    for (const auto& n : *entities[i]->Parents()) visit(n.item);
  }
  // Releasing waits until the walk is done, since cutting links earlier would hide the entities
  // reached only through them.
  for (const auto& e : entities) e->ReleaseLinks();
}

// Passes class creation on to DrawingLookup and keeps a reference to each object made, so that
// objects left over from a restore that failed halfway can still be found and dismantled.
class Recording : public keepsack::IClassLookup {
 public:
  std::vector<automation::ObjectPtr> made;
  automation::ObjectPtr CreateClass(int32_t& lUCID) override {
    auto o = lookup_.CreateClass(lUCID);
    if (o) made.push_back(o);
    return o;
  }

 private:
  DrawingLookup lookup_;
};

void Exercise(CDrwEntities& entities) {
  CQuadTree tree;
  SetNotifier([](const std::string&, int32_t) {});
  for (const auto& n : entities) {
    auto& e = *n.item;
    // An error skips this entity's remaining measurements only; the entity still goes into the
    // tree.
    try {
      e.BoundingRect();
      e.CenterPt();
      e.LowerLeft();
      e.Width();
      e.Valid();
      CSeg s;
      s.setPt1(MakePt(-40000, -40000));
      s.setPt2(MakePt(40000, 40000));
      e.SegmentCrosses(s);
      auto segs = e.GetSegments();
      for (const auto& seg : *segs) seg.item->HitTest(*MakePt(0, 0), 3);
    } catch (const automation::Error&) {}
    tree.AddEntity(n.item);
  }
  try {
    // One try spans the whole loop here, so the first error ends the point queries.
    for (const auto& n : entities) {
      auto c = n.item->CenterPt();
      tree.EntityAtPt(c->x(), c->y());
    }
  } catch (const automation::Error&) {}
  CView all;
  all.Set(-35000, -35000, 35000, 35000);
  tree.EntitiesInView(all);
  for (const auto& n : entities) tree.RemoveEntity(*n.item);
  SetNotifier(nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto lookup = std::make_shared<Recording>();
  {
    // The bags and the root go out of scope before Dismantle runs, while the lookup outlives them
    // and still holds the made objects.
    keepsack::CKeepsack bag;
    bag.setClassLookup(lookup);
    try {
      bag.setContents(std::string(reinterpret_cast<const char*>(data), size));
      auto root = std::dynamic_pointer_cast<CDrwEntities>(bag.Restore(""));
      if (root) {
        Exercise(*root);
        keepsack::CKeepsack out;
        out.Store(root, "");
        keepsack::CKeepsack in;
        // This inner try tells failures apart: an error on rereading our own output traps, while
        // one from the input or from storing it is swallowed below.
        try {
          in.setContents(out.Contents());  // what was stored reads again
        } catch (const automation::Error&) {
          __builtin_trap();
        }
      }
    } catch (const automation::Error&) {}
  }
  Dismantle(lookup->made);
  return 0;
}
