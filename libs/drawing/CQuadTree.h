// The control's spatial index: a region quadtree over world coordinates
// (-35000..35000 at the root) whose leaves hold the entities their quadrant
// reaches by the entity's box. A leaf holding 20 entities splits when the
// next one arrives, down to depth 15. Leaves key entities by their ID.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "drawing/CDrwEntities.h"
#include "drawing/CView.h"

namespace plotboard {

class CQuadTree {
 public:
  static constexpr int kSplitThreshold = 20;
  static constexpr uint8_t kDeepest = 15;
  static constexpr const char* kAddWarning =
      "There has been an error adding entities to the\r\ntree.  This may signify corrupt data.  Operation will "
      "continue.";

  CQuadTree();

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
  // count), once each, in ascending ZOrder; nothing outside the root.
  std::shared_ptr<CDrwEntities> EntitiesInView(const CView& view) const;
  // The same entities in the same order, without building a collection:
  // what a redraw walks. The order worked out last is given again while the
  // view meets the same leaves and the tree and every entity's ZOrder, ID and
  // geometry stay the same.
  using DrawOrder = std::shared_ptr<const std::vector<CDrwEntityPtr>>;
  DrawOrder DrawOrderInView(const CView& view) const;
  // Puts the entity last in the drawing order of all and of its leaves, with
  // a ZOrder one above the last entity's; nothing when it already has that
  // ZOrder. Errors of the collections (all empty, a leaf without the entity)
  // go to the caller.
  void MoveToTop(const CDrwEntityPtr& entity, CDrwEntities& all);

  const CViewPtr& QuadrantView() const { return quadrant_; }
  // Copies the bounds into a new view of this node; 6 when a centre sum overflows.
  void setQuadrantView(const CView& view);
  // The leaf's collection; nullptr for a divided node.
  std::shared_ptr<const CDrwEntities> Entities() const { return entities_; }
  uint8_t Depth() const { return depth_; }
  void setDepth(uint8_t v) { depth_ = v; }
  bool IsSplit() const { return isSplit_; }
  // NW, NE, SW, SE; nullptr in a leaf.
  const CQuadTree* Child(int i) const { return children_[size_t(i)].get(); }
  int32_t CenterX() const { return centerX_; }
  int32_t CenterY() const { return centerY_; }

 private:
  enum { NW, NE, SW, SE };
  // An entity's box with Top the larger y.
  struct Box {
    int32_t left, top, right, bottom;
  };
  using Boxes = std::unordered_map<int32_t, Box>;

  static Box BoxOf(CDrwEntity& entity);
  bool ShouldSplit() const;
  void Split(const Boxes& boxes);
  void AddAt(const CDrwEntityPtr& entity, const Box& box, const Boxes& boxes);
  void RemoveAt(const std::string& key, const Box& box);
  void MoveToTopInLeaves(const std::string& key, const Box& box);
  // The children the box reaches: NE, NW, SW, SE in this order.
  template <class F>
  void ForChildren(const Box& box, F&& f) const;
  const CQuadTree& LeafAt(int32_t x, int32_t y) const;
  std::shared_ptr<CDrwEntities> InView(const CView& view) const;
  std::vector<CDrwEntityPtr> WorkOutDrawOrder(const std::vector<const CQuadTree*>& leaves) const;
  // The leaves whose quadrant meets the view, in the order their entities
  // are taken.
  void LeavesInView(const CView& view, std::vector<const CQuadTree*>& out) const;

  uint8_t depth_ = 0;
  bool isSplit_ = false;
  std::shared_ptr<CDrwEntities> entities_;
  std::array<std::unique_ptr<CQuadTree>, 4> children_;
  CViewPtr quadrant_;
  int32_t centerX_ = 0, centerY_ = 0;
  // At the root: the box each indexed entity was added with, by ID.
  Boxes boxes_;
  // At the root: rises with every change of the leaves or the quadrant.
  uint64_t changes_ = 0;
  // At the root: the last drawing order and what it was worked out for
  // (the order depends on the view only through the leaves it meets).
  struct KeptOrder {
    std::vector<const CQuadTree*> leaves;
    uint64_t changes = 0, geometry = 0, order = 0;
    DrawOrder entities;
  };
  mutable KeptOrder kept_;
};

}  // namespace plotboard
