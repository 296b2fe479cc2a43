// The control's spatial index: a region quadtree over world coordinates
// (-35000..35000 at the root) whose leaves hold the entities their quadrant
// reaches by the entity's box. A leaf holding 20 entities splits when the
// next one arrives, down to depth 15. Leaves key entities by their ID.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "drawing/CDrwEntities.h"
#include "drawing/CView.h"

namespace plotboard {

// Nodes are cache-line aligned: finding a leaf reads one line of each node.
class alignas(64) CQuadTree {
 public:
  static constexpr int kSplitThreshold = 20;
  static constexpr uint8_t kDeepest = 15;
  static constexpr const char* kAddWarning =
      "There has been an error adding entities to the\r\ntree.  This may signify corrupt data.  Operation will "
      "continue.";

  CQuadTree();
  ~CQuadTree();
  CQuadTree(const CQuadTree&) = delete;
  CQuadTree& operator=(const CQuadTree&) = delete;

  // Indexes the entity by its present box. An error on the way (an entity a
  // leaf already holds) is shown through the notifier, once for each step
  // and leaf it concerns, and the insertion goes on.
  void AddEntity(const CDrwEntityPtr& entity);
  void AddEntities(const CDrwEntities& entities);
  // The topmost moveable entity hit at the point, or nullptr.
  CDrwEntityPtr EntityAtPt(int32_t x, int32_t y) const;
  // Takes the entity out of the leaves it was indexed in (by the box it had
  // when it was added, so changed points leave nothing behind).
  void RemoveEntity(const CDrwEntity& entity);
  void RemoveEntities(const CDrwEntities& entities);
  // Every entity of every leaf whose quadrant meets the view (edges touching
  // count), once each, in ascending ZOrder; nothing outside the root. Of
  // entries with equal ZOrder the one met first comes first (leaves upper
  // right, upper left, lower right, lower left, depth first; a leaf's
  // entities in its order); of entities with one ID the first so ordered
  // stays.
  std::shared_ptr<CDrwEntities> EntitiesInView(const CView& view) const;
  // The same entities in the same order into out (emptied first, its storage
  // kept for the next query), as pointers into the leaves: they hold while
  // the tree keeps the entities.
  void EntitiesInView(const CView& view, std::vector<CDrwEntity*>& out) const;
  // The same entities in the same order, without building a collection:
  // what a redraw walks. The order worked out last is given again while the
  // view meets the same leaves and the tree and every entity's ZOrder, ID and
  // geometry stay the same. The list's pointers own nothing: the entities
  // they point to live while the list is held (an entity the tree lets go of
  // meanwhile, or the whole tree's when it goes, is kept with it); to keep
  // one longer, take its own shared_from_this.
  using DrawOrder = std::shared_ptr<const std::vector<CDrwEntityPtr>>;
  DrawOrder DrawOrderInView(const CView& view) const;
  // Puts the entity last in the drawing order of all and of its leaves, with
  // a ZOrder one above the last entity's; nothing when it already has that
  // ZOrder. Errors of the collections (all empty, a leaf without the entity)
  // go to the caller.
  void MoveToTop(const CDrwEntityPtr& entity, CDrwEntities& all);
  // The same for one of a run of moves: the leaves take the entity last at
  // once but make their records again only in RebuildLeaves, each leaf once
  // for the whole run (added to stale). Nothing may ask the tree between.
  void MoveToTop(const CDrwEntityPtr& entity, CDrwEntities& all, std::vector<CQuadTree*>& stale);
  // Ends a run of moves; stale is left empty.
  void RebuildLeaves(std::vector<CQuadTree*>& stale);

  const std::shared_ptr<const CView>& QuadrantView() const { return quadrant_; }
  // Copies the bounds into a new view of this node; 6 when a centre sum overflows.
  void setQuadrantView(const CView& view);
  // The leaf's collection; nullptr for a divided node.
  std::shared_ptr<const CDrwEntities> Entities() const { return entities_; }
  uint8_t Depth() const { return depth_; }
  void setDepth(uint8_t v) { depth_ = v; }
  bool IsSplit() const { return isSplit_; }
  // NW, NE, SW, SE; nullptr in a leaf.
  const CQuadTree* Child(int i) const { return children_ ? &(*children_)[size_t(i)] : nullptr; }
  int32_t CenterX() const { return centerX_; }
  int32_t CenterY() const { return centerY_; }

 private:
  enum { NW, NE, SW, SE };
  // An entity's box with Top the larger y.
  struct Box {
    int32_t left, top, right, bottom;
    bool operator==(const Box&) const = default;
  };
  using Boxes = std::unordered_map<int32_t, Box>;
  // A quadrant's bounds, or where a point can hit an entity.
  struct Bounds {
    int32_t minX, minY, maxX, maxY;
  };
  // A leaf's entity with where a point can hit it (edges inside) and what a
  // view query sorts it by.
  struct Record {
    Bounds hit;
    CDrwEntity* entity;
    int32_t zOrder, id;
  };
  // Where the leaves holding an entity are: every leaf the box reaches, when
  // exact (every leaf took it by that box), and how many leaves hold it.
  struct Where {
    Box box;
    uint32_t leaves = 0;
    bool exact = true;
  };
  // A drawing order handed out, with the entities the tree let go of while
  // it was held.
  struct Order {
    std::vector<CDrwEntityPtr> entities, kept;
  };
  struct KeptOrder {
    std::vector<const CQuadTree*> leaves;
    uint64_t changes = 0, geometry = 0, order = 0;
    DrawOrder entities;
  };
  // What only the root keeps.
  struct RootState {
    RootState();
    // The box each indexed entity was added with, by ID.
    Boxes boxes;
    // Where each indexed entity is, by its address.
    std::unordered_map<const CDrwEntity*, Where> where;
    // The geometry revision whose changes the leaves' hit boxes have taken,
    // and the count of changes that made every leaf's hit boxes stale.
    uint64_t synced = 0, epoch = 0;
    // The last drawing order and what it was worked out for (the order
    // depends on the view only through the leaves it meets), and every order
    // handed out.
    KeptOrder kept;
    std::vector<std::weak_ptr<Order>> handedOut;
    // The lists a query works in, kept for the next one: the leaves met, the
    // entities met, their IDs, their sort keys and the entities in order.
    std::vector<const CQuadTree*> leaves;
    std::vector<CDrwEntity*> found, sorted;
    std::vector<int32_t> foundIds;
    std::vector<uint64_t> keys, spare;
    std::vector<uint32_t> runs;
    // IDs already taken, by open addressing: a slot is taken when its stamp
    // is the query's.
    std::vector<std::pair<int32_t, uint32_t>> ids;
    uint32_t stamp = 0;
  };

  static Box BoxOf(CDrwEntity& entity);
  static Bounds HitBoxOf(CDrwEntity& entity);
  const CQuadTree& Top() const { return top_ ? *top_ : *this; }
  RootState& Root() const;
  bool ShouldSplit() const;
  void Split(RootState& root);
  void AddAt(const CDrwEntityPtr& entity, const Box& box, RootState& root);
  void RemoveAt(const CDrwEntity& entity, const std::string& key, const Box& box, RootState& root);
  void MoveToTopInLeaves(const CDrwEntity& entity, const std::string& key, const Box& box, RootState& root,
                         std::vector<CQuadTree*>* stale);
  void MoveToTop(const CDrwEntityPtr& entity, CDrwEntities& all, std::vector<CQuadTree*>* stale);
  // The children the box reaches: NE, NW, SW, SE in this order.
  template <class F>
  void ForChildren(const Box& box, F&& f) const;
  CQuadTree& ChildAt(int i) const { return (*children_)[size_t(i)]; }
  // Notes which children are leaves.
  void NoteLeafChildren();
  // Asks for the child's first line, and for a leaf its first records.
  void PrefetchChild(int i) const;
  const CQuadTree& LeafAt(int32_t x, int32_t y) const;
  // Closed intervals: rectangles that touch along an edge meet.
  static bool Meets(const CView& view, const Bounds& b) {
    return !(view.MaxX() < b.minX || view.MinX() > b.maxX || view.MinY() > b.maxY || view.MaxY() < b.minY);
  }
  // The leaves under this node (whose quadrant b meets the view) whose
  // quadrant meets the view, in the order their entities are taken.
  void LeavesInView(const CView& view, const Bounds& b, std::vector<const CQuadTree*>& out) const;
  // The entities of the leaves, in the order met, with their IDs and their
  // keys (ZOrder, then the place met).
  void Collect(const std::vector<const CQuadTree*>& leaves, RootState& root) const;
  // The entities in view in drawing order, in the root's scratch list.
  const std::vector<CDrwEntity*>& Query(const CView& view) const;
  // Sorts the entities met by ZOrder, equal ones in the order met, and drops
  // each that has the ID of one before it.
  void PutInDrawingOrder(RootState& root) const;

  // The leaf's records, one for each entity of its collection in its order,
  // kept with every change of the collection.
  std::span<Record> Records() const { return {farRecords_ ? farRecords_.get() : nearRecords_, recordCount_}; }
  void SetRecords(std::span<const Record> records);
  // The leaf took the entity at the end of its collection, routed by box.
  void Took(CDrwEntity& entity, const Box& box, RootState& root);
  // Makes the records again from the collection after an entity left it or
  // moved in it, keeping what each still holding one knew.
  void Rebuild(RootState& root);
  static void Note(RootState& root, const CDrwEntity& entity, const Box* box);
  static void Unnote(RootState& root, const CDrwEntity& entity);
  // Takes the geometry changes made since the root last looked: the records
  // of an entity whose leaves are known get its hit box again, any other
  // change makes every leaf's hit boxes stale.
  void Sync(RootState& root) const;
  void RefreshHitBoxes(const CDrwEntity& entity, const Box& box, uint64_t epoch) const;
  // Hands what the tree lets go of to the orders still held.
  static void Park(RootState& root, const CDrwEntityPtr& entity);
  // The records with their ZOrder and ID, taken again after a change of
  // any, or with their hit boxes, made again after the root's epoch moved.
  std::span<const Record> Members() const;
  std::span<const Record> HitBoxes(uint64_t epoch) const;

  // The first line: what finding a leaf takes.
  bool isSplit_ = false;
  // In a run of moves' stale list.
  bool recordsStale_ = false;
  uint8_t depth_ = 0;
  // Bit i for child i being a leaf.
  uint8_t leafChildren_ = 0;
  int32_t centerX_ = 0, centerY_ = 0;
  uint32_t recordCount_ = 0, farCapacity_ = 0;
  std::unique_ptr<std::array<CQuadTree, 4>> children_;
  // The first few records in the lines after it, more on the heap.
  std::unique_ptr<Record[]> farRecords_;
  static constexpr uint64_t kStale = ~uint64_t(0);
  mutable uint64_t membersOrder_ = kStale, boxesEpoch_ = 0;
  static constexpr size_t kNearRecords = 12;
  alignas(64) mutable Record nearRecords_[kNearRecords];
  int32_t minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
  std::shared_ptr<CDrwEntities> entities_;
  std::shared_ptr<const CView> quadrant_;
  // The root; nullptr at the root itself.
  const CQuadTree* top_ = nullptr;
  // At the root: rises with every change of the leaves or the quadrant.
  uint64_t changes_ = 0;
  mutable std::unique_ptr<RootState> root_;
};

}  // namespace plotboard
