#include "drawing/CQuadTree.h"

#include <algorithm>

#include <iterator>

#include "automation/Error.h"
#include "forms/Forms.h"
#include "gdi/Region.h"

namespace plotboard {

namespace {
template <class F>
void Trapped(F&& step) {
  try {
    step();
  } catch (const automation::Error&) {
    Notify(CQuadTree::kAddWarning, forms::vbOKOnly | forms::vbExclamation);
  }
}

// Closed intervals: rectangles that touch along an edge overlap.
bool RectsOverlap(const CView& a, const CView& b) {
  return !(a.MaxX() < b.MinX() || a.MinX() > b.MaxX() || a.MinY() > b.MaxY() || a.MaxY() < b.MinY());
}

bool Hit(CDrwEntity& e, int32_t x, int32_t y) {
  if (e.Type_() == deRectangle) return gdi::PtInRect(e.BoundingRect(), x, y);
  if (e.Type_() != dePolygon) return false;
  std::vector<gdi::Point> outline;
  outline.reserve(size_t(e.pts()->Count()));
  for (const auto& n : *e.pts()) outline.push_back(gdi::Point{n.item->x(), n.item->y()});
  auto region = gdi::Region::CreatePolygonRgn(outline, gdi::ALTERNATE);
  return region && region->PtInRegion(x, y);
}
}  // namespace

CQuadTree::CQuadTree() : entities_(std::make_shared<CDrwEntities>()) {
  CView root;
  root.Set(-35000, -35000, 35000, 35000);
  setQuadrantView(root);
}

void CQuadTree::setQuadrantView(const CView& view) {
  auto v = std::make_shared<CView>();
  v->Set(view.MinX(), view.MinY(), view.MaxX(), view.MaxY());
  const int32_t cx = AddL(v->MinX(), v->MaxX()) / 2;
  const int32_t cy = AddL(v->MinY(), v->MaxY()) / 2;
  quadrant_ = std::move(v);
  ++changes_;
  centerX_ = cx;
  centerY_ = cy;
}

CQuadTree::Box CQuadTree::BoxOf(CDrwEntity& entity) {
  const RECT r = entity.BoundingRect();
  Box b{r.left, r.top, r.right, r.bottom};
  if (b.bottom > b.top) std::swap(b.top, b.bottom);
  return b;
}

template <class F>
void CQuadTree::ForChildren(const Box& b, F&& f) const {
  if (b.right >= centerX_ && b.top >= centerY_) f(*children_[NE]);
  if (b.left < centerX_ && b.top >= centerY_) f(*children_[NW]);
  if (b.left < centerX_ && b.bottom < centerY_) f(*children_[SW]);
  if (b.right >= centerX_ && b.bottom < centerY_) f(*children_[SE]);
}

bool CQuadTree::ShouldSplit() const {
  return entities_ && entities_->Count() >= kSplitThreshold && depth_ < kDeepest && !isSplit_;
}

void CQuadTree::Split(const Boxes& boxes) {
  const auto& q = *quadrant_;
  const int32_t bounds[4][4] = {{q.MinX(), centerY_, centerX_, q.MaxY()},
                                {centerX_, centerY_, q.MaxX(), q.MaxY()},
                                {q.MinX(), q.MinY(), centerX_, centerY_},
                                {centerX_, q.MinY(), q.MaxX(), centerY_}};
  for (int i = 0; i < 4; ++i) {
    auto child = std::make_unique<CQuadTree>();
    child->depth_ = uint8_t(depth_ + 1);
    CView v;
    v.Set(bounds[i][0], bounds[i][1], bounds[i][2], bounds[i][3]);
    child->setQuadrantView(v);
    children_[size_t(i)] = std::move(child);
  }
  isSplit_ = true;
  auto held = std::move(entities_);
  for (const auto& n : *held) {
    auto known = boxes.find(n.item->ID());
    AddAt(n.item, known != boxes.end() ? known->second : BoxOf(*n.item), boxes);
  }
}

void CQuadTree::AddEntity(const CDrwEntityPtr& entity) {
  Box box{};
  Trapped([&] { box = BoxOf(*entity); });
  boxes_.try_emplace(entity->ID(), box);
  ++changes_;
  AddAt(entity, box, boxes_);
}

void CQuadTree::AddAt(const CDrwEntityPtr& entity, const Box& box, const Boxes& boxes) {
  Trapped([&] {
    if (ShouldSplit()) Split(boxes);
  });
  if (isSplit_) {
    ForChildren(box, [&](CQuadTree& child) { child.AddAt(entity, box, boxes); });
    return;
  }
  Trapped([&] { entities_->AddDirect(entity, KeyOf(entity->ID())); });
}

void CQuadTree::AddEntities(const CDrwEntities& entities) {
  for (const auto& n : entities) AddEntity(n.item);
}

void CQuadTree::RemoveEntity(const CDrwEntity& entity) {
  auto known = boxes_.find(entity.ID());
  if (known == boxes_.end()) return;  // never indexed: no leaf holds it
  ++changes_;
  kept_.entities.reset();  // holds no entity the tree let go
  RemoveAt(KeyOf(entity.ID()), known->second);
  boxes_.erase(known);
}

void CQuadTree::RemoveAt(const std::string& key, const Box& box) {
  if (isSplit_) {
    ForChildren(box, [&](CQuadTree& child) { child.RemoveAt(key, box); });
    return;
  }
  entities_->Remove(key);
}

void CQuadTree::RemoveEntities(const CDrwEntities& entities) {
  for (const auto& n : entities) RemoveEntity(*n.item);
}

const CQuadTree& CQuadTree::LeafAt(int32_t x, int32_t y) const {
  const CQuadTree* node = this;
  while (node->isSplit_) {
    const bool right = x >= node->centerX_, upper = y >= node->centerY_;
    node = node->children_[upper ? (right ? NE : NW) : (right ? SE : SW)].get();
  }
  return *node;
}

CDrwEntityPtr CQuadTree::EntityAtPt(int32_t x, int32_t y) const {
  const auto& leaf = *LeafAt(x, y).entities_;
  for (int32_t k = leaf.Count(); k >= 1; --k) {
    CDrwEntity& e = leaf.EntityAt(k);
    if (e.Moveable() && Hit(e, x, y)) return leaf.At(k);
  }
  return nullptr;
}

std::shared_ptr<CDrwEntities> CQuadTree::EntitiesInView(const CView& view) const { return InView(view); }

void CQuadTree::LeavesInView(const CView& view, std::vector<const CQuadTree*>& out) const {
  if (!RectsOverlap(view, *quadrant_)) return;
  if (!isSplit_) {
    out.push_back(this);
    return;
  }
  for (int child : {NE, NW, SE, SW}) children_[size_t(child)]->LeavesInView(view, out);
}

CQuadTree::DrawOrder CQuadTree::DrawOrderInView(const CView& view) const {
  KeptOrder wanted{{}, changes_, GeometryRevision(), OrderRevision(), {}};
  LeavesInView(view, wanted.leaves);
  if (kept_.entities && kept_.changes == wanted.changes && kept_.geometry == wanted.geometry &&
      kept_.order == wanted.order && kept_.leaves == wanted.leaves)
    return kept_.entities;
  wanted.entities = std::make_shared<const std::vector<CDrwEntityPtr>>(WorkOutDrawOrder(wanted.leaves));
  kept_ = std::move(wanted);
  return kept_.entities;
}

std::vector<CDrwEntityPtr> CQuadTree::WorkOutDrawOrder(const std::vector<const CQuadTree*>& leaves) const {
  // The leaves' entities in one list, sorted once by ZOrder (equal ZOrders
  // keep the leaves' order); the first of each ID stays. The keys are read
  // once into a flat list, which sorts without visiting the entities.
  std::vector<const CDrwEntityPtr*> found;
  for (const CQuadTree* leaf : leaves)
    for (const auto& n : *leaf->entities_) found.push_back(&n.item);
  struct Item {
    int32_t z;
    uint32_t seq;
    int32_t id;
  };
  std::vector<Item> order(found.size());
  for (uint32_t i = 0; i < found.size(); ++i) {
    const CDrwEntity& e = **found[i];
    order[i] = {e.ZOrder(), i, e.ID()};
  }
  std::sort(order.begin(), order.end(), [](const Item& a, const Item& b) { return a.z != b.z ? a.z < b.z : a.seq < b.seq; });
  std::vector<CDrwEntityPtr> result;
  result.reserve(found.size());
  // IDs that rise along the drawing order are all different.
  bool rising = true;
  for (size_t r = 1; r < order.size() && rising; ++r) rising = order[r - 1].id < order[r].id;
  if (rising) {
    for (const Item& item : order) result.push_back(*found[item.seq]);
    return result;
  }
  std::vector<uint32_t> rank(found.size());
  for (uint32_t r = 0; r < order.size(); ++r) rank[order[r].seq] = r;
  // Of the entries of one ID, the one drawn first stays.
  std::vector<std::pair<int32_t, uint32_t>> ids(found.size());
  for (uint32_t i = 0; i < order.size(); ++i) ids[i] = {order[i].id, order[i].seq};
  std::sort(ids.begin(), ids.end(), [&](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : rank[a.second] < rank[b.second];
  });
  std::vector<char> keep(found.size(), 0);
  for (size_t i = 0; i < ids.size(); ++i)
    if (i == 0 || ids[i].first != ids[i - 1].first) keep[ids[i].second] = 1;
  for (const Item& item : order)
    if (keep[item.seq]) result.push_back(*found[item.seq]);
  return result;
}

std::shared_ptr<CDrwEntities> CQuadTree::InView(const CView& view) const {
  const DrawOrder ordered = DrawOrderInView(view);
  std::vector<const CDrwEntityPtr*> entities;
  entities.reserve(ordered->size());
  for (const CDrwEntityPtr& e : *ordered) entities.push_back(&e);
  auto result = std::make_shared<CDrwEntities>();
  result->AppendUnique(entities);
  return result;
}

void CQuadTree::MoveToTop(const CDrwEntityPtr& entity, CDrwEntities& all) {
  const auto& last = all.Last();
  if (entity->ZOrder() == last->ZOrder()) return;
  entity->setZOrder(AddL(last->ZOrder(), 1));
  ++changes_;
  const std::string key = KeyOf(entity->ID());
  all.MoveToEnd(key);
  auto known = boxes_.find(entity->ID());
  MoveToTopInLeaves(key, known != boxes_.end() ? known->second : BoxOf(*entity));
}

void CQuadTree::MoveToTopInLeaves(const std::string& key, const Box& box) {
  if (isSplit_) {
    ForChildren(box, [&](CQuadTree& child) { child.MoveToTopInLeaves(key, box); });
    return;
  }
  entities_->MoveToEnd(key);
}

}  // namespace plotboard
