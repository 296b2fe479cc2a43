#include "drawing/CQuadTree.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <iterator>
#include <utility>

#include "automation/Error.h"
#include "drawing/Prefetch.h"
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

bool Hit(CDrwEntity& e, int32_t x, int32_t y) {
  if (e.Type_() == deRectangle) return gdi::PtInRect(e.BoundingRect(), x, y);
  if (e.Type_() != dePolygon) return false;
  std::vector<gdi::Point> outline;
  outline.reserve(size_t(e.pts()->Count()));
  for (const auto& n : *e.pts()) outline.push_back(gdi::Point{n.item->x(), n.item->y()});
  auto region = gdi::Region::CreatePolygonRgn(outline, gdi::ALTERNATE);
  return region && region->PtInRegion(x, y);
}

int32_t Widened(int32_t v, int32_t by) { return int32_t(std::clamp<int64_t>(int64_t(v) + by, INT32_MIN, INT32_MAX)); }

// Sorts distinct keys. Each leaf gives its entities mostly in drawing order
// already, so the ascending runs are merged, two by two; many runs are
// sorted instead.
void SortRuns(std::vector<uint64_t>& keys, std::vector<uint64_t>& spare, std::vector<uint32_t>& runs) {
  const size_t n = keys.size();
  runs.clear();
  runs.push_back(0);
  for (size_t i = 1; i < n; ++i)
    if (keys[i] < keys[i - 1]) runs.push_back(uint32_t(i));
  if (runs.size() > 64) {
    std::sort(keys.begin(), keys.end());
    return;
  }
  runs.push_back(uint32_t(n));
  spare.resize(n);
  while (runs.size() > 2) {
    size_t merged = 0;
    for (size_t k = 0; k + 1 < runs.size(); k += 2) {
      const uint32_t begin = runs[k], mid = runs[k + 1];
      const uint32_t end = k + 2 < runs.size() ? runs[k + 2] : mid;
      std::merge(keys.begin() + begin, keys.begin() + mid, keys.begin() + mid, keys.begin() + end,
                 spare.begin() + begin);
      runs[merged++] = begin;
    }
    runs[merged++] = uint32_t(n);
    runs.resize(merged);
    keys.swap(spare);
  }
}

CDrwEntityPtr Shared(CDrwEntity& e) { return std::static_pointer_cast<CDrwEntity>(e.shared_from_this()); }
}  // namespace

CQuadTree::CQuadTree() : entities_(std::make_shared<CDrwEntities>()) {
  CView root;
  root.Set(-35000, -35000, 35000, 35000);
  setQuadrantView(root);
}

CQuadTree::~CQuadTree() = default;

CQuadTree::RootState& CQuadTree::Root() const {
  if (!root_) root_ = std::make_unique<RootState>();
  return *root_;
}

void CQuadTree::setQuadrantView(const CView& view) {
  auto v = std::make_shared<CView>();
  v->Set(view.MinX(), view.MinY(), view.MaxX(), view.MaxY());
  const int32_t cx = AddL(v->MinX(), v->MaxX()) / 2;
  const int32_t cy = AddL(v->MinY(), v->MaxY()) / 2;
  minX_ = v->MinX();
  minY_ = v->MinY();
  maxX_ = v->MaxX();
  maxY_ = v->MaxY();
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
  if (b.right >= centerX_ && b.top >= centerY_) f(ChildAt(NE));
  if (b.left < centerX_ && b.top >= centerY_) f(ChildAt(NW));
  if (b.left < centerX_ && b.bottom < centerY_) f(ChildAt(SW));
  if (b.right >= centerX_ && b.bottom < centerY_) f(ChildAt(SE));
}

bool CQuadTree::ShouldSplit() const {
  return entities_ && entities_->Count() >= kSplitThreshold && depth_ < kDeepest && !isSplit_;
}

void CQuadTree::Split(const Boxes& boxes) {
  const int32_t bounds[4][4] = {{minX_, centerY_, centerX_, maxY_},
                                {centerX_, centerY_, maxX_, maxY_},
                                {minX_, minY_, centerX_, centerY_},
                                {centerX_, minY_, maxX_, centerY_}};
  auto children = std::make_unique<std::array<CQuadTree, 4>>();
  for (int i = 0; i < 4; ++i) {
    CQuadTree& child = (*children)[size_t(i)];
    child.depth_ = uint8_t(depth_ + 1);
    CView v;
    v.Set(bounds[i][0], bounds[i][1], bounds[i][2], bounds[i][3]);
    child.setQuadrantView(v);
  }
  children_ = std::move(children);
  isSplit_ = true;
  farRecords_.reset();
  recordCount_ = 0;
  NoteLeafChildren();
  auto held = std::move(entities_);
  for (const auto& n : *held) {
    auto known = boxes.find(n.item->ID());
    AddAt(n.item, known != boxes.end() ? known->second : BoxOf(*n.item), boxes);
  }
}

void CQuadTree::AddEntity(const CDrwEntityPtr& entity) {
  Box box{};
  Trapped([&] { box = BoxOf(*entity); });
  Boxes& boxes = Root().boxes;
  boxes.try_emplace(entity->ID(), box);
  ++changes_;
  AddAt(entity, box, boxes);
}

void CQuadTree::AddAt(const CDrwEntityPtr& entity, const Box& box, const Boxes& boxes) {
  Trapped([&] {
    if (ShouldSplit()) Split(boxes);
  });
  if (isSplit_) {
    ForChildren(box, [&](CQuadTree& child) { child.AddAt(entity, box, boxes); });
    NoteLeafChildren();
    return;
  }
  Trapped([&] { entities_->AddDirect(entity, KeyOf(entity->ID())); });
}

void CQuadTree::NoteLeafChildren() {
  leafChildren_ = 0;
  for (int i = 0; i < 4; ++i)
    if (!ChildAt(i).isSplit_) leafChildren_ |= uint8_t(1 << i);
}

void CQuadTree::AddEntities(const CDrwEntities& entities) {
  for (const auto& n : entities) AddEntity(n.item);
}

void CQuadTree::RemoveEntity(const CDrwEntity& entity) {
  RootState& root = Root();
  auto known = root.boxes.find(entity.ID());
  if (known == root.boxes.end()) return;  // never indexed: no leaf holds it
  ++changes_;
  root.kept.entities.reset();  // holds no entity the tree let go
  RemoveAt(KeyOf(entity.ID()), known->second);
  root.boxes.erase(known);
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

void CQuadTree::PrefetchChild(int i) const {
  const CQuadTree& child = ChildAt(i);
  __builtin_prefetch(&child);
  if ((leafChildren_ >> i & 1) == 0) return;
  const auto* near = reinterpret_cast<const char*>(child.nearRecords_);
  for (size_t at = 0; at < sizeof(nearRecords_); at += 64) __builtin_prefetch(near + at);
}

const CQuadTree& CQuadTree::LeafAt(int32_t x, int32_t y) const {
  const CQuadTree* node = this;
  while (node->isSplit_) {
    const bool right = x >= node->centerX_, upper = y >= node->centerY_;
    const int child = upper ? (right ? NE : NW) : (right ? SE : SW);
    // A leaf's first records come with it.
    node->PrefetchChild(child);
    node = &node->ChildAt(child);
  }
  return *node;
}

std::span<CQuadTree::Record> CQuadTree::Records(uint64_t changes) const {
  Record* records = recordCount_ <= kNearRecords ? nearRecords_ : farRecords_.get();
  if (recordsChanges_ == changes) return {records, recordCount_};
  const uint32_t count = uint32_t(entities_->Count());
  farRecords_.reset();
  if (count > kNearRecords) farRecords_ = std::make_unique<Record[]>(count);
  records = count <= kNearRecords ? nearRecords_ : farRecords_.get();
  recordCount_ = 0;
  entities_->ForEachRaw([&](CDrwEntity& e) { records[recordCount_++] = Record{0, 0, 0, 0, &e, e.ZOrder(), e.ID()}; });
  recordsChanges_ = changes;
  membersOrder_ = OrderRevision();
  boxesGeometry_ = kStale;
  return {records, recordCount_};
}

std::span<const CQuadTree::Record> CQuadTree::Members(uint64_t changes) const {
  const std::span<Record> records = Records(changes);
  if (membersOrder_ != OrderRevision()) {
    for (Record& r : records) {
      r.zOrder = r.entity->ZOrder();
      r.id = r.entity->ID();
    }
    membersOrder_ = OrderRevision();
  }
  return records;
}

std::span<const CQuadTree::Record> CQuadTree::HitBoxes(uint64_t changes) const {
  const std::span<Record> records = Records(changes);
  if (boxesGeometry_ == GeometryRevision()) return records;
  for (Record& r : records) {
    CDrwEntity& e = *r.entity;
    // A box the hit test itself would fail on, and a polygon without area,
    // leave it to the hit test.
    Bounds b{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    try {
      if (e.Type_() == deRectangle) {
        const RECT box = e.BoundingRect();
        b = Bounds{box.left, box.top, box.right, box.bottom};
      } else if (e.Type_() == dePolygon) {
        // The region's crossings lie within a column of the vertices.
        const RECT box = e.BoundingRect();
        if (box.left != 0 || box.top != 0 || box.right != 0 || box.bottom != 0)
          b = Bounds{Widened(box.left, -1), Widened(box.top, -1), Widened(box.right, 1), Widened(box.bottom, 1)};
      } else {
        b = Bounds{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};  // never hit
      }
    } catch (const automation::Error&) {}
    r.minX = b.minX;
    r.minY = b.minY;
    r.maxX = b.maxX;
    r.maxY = b.maxY;
  }
  boxesGeometry_ = GeometryRevision();
  return records;
}

CDrwEntityPtr CQuadTree::EntityAtPt(int32_t x, int32_t y) const {
  const std::span<const Record> boxes = LeafAt(x, y).HitBoxes(changes_);
  for (size_t k = boxes.size(); k-- > 0;) {
    const Record& r = boxes[k];
    if (x < r.minX || x > r.maxX || y < r.minY || y > r.maxY) continue;
    CDrwEntity& e = *r.entity;
    // What the test reads and what sharing it reads, asked for together.
    PrefetchObject(&e, 2);
    // The leaf holds the entity, so it has an owner to share.
    if (e.Moveable() && Hit(e, x, y)) return Shared(e);
  }
  return nullptr;
}

std::shared_ptr<CDrwEntities> CQuadTree::EntitiesInView(const CView& view) const {
  const DrawOrder ordered = DrawOrderInView(view);
  std::vector<const CDrwEntityPtr*> entities;
  entities.reserve(ordered->size());
  for (const CDrwEntityPtr& e : *ordered) entities.push_back(&e);
  auto result = std::make_shared<CDrwEntities>();
  result->AppendUnique(entities);
  return result;
}

void CQuadTree::EntitiesInView(const CView& view, std::vector<CDrwEntity*>& out) const {
  const std::vector<CDrwEntity*>& found = Query(view);
  out.assign(found.begin(), found.end());
}

void CQuadTree::LeavesInView(const CView& view, std::vector<const CQuadTree*>& out) const {
  if (!Meets(view)) return;
  if (!isSplit_) {
    out.push_back(this);
    return;
  }
  for (int child : {NE, NW, SE, SW}) ChildAt(child).LeavesInView(view, out);
}

void CQuadTree::Collect(const CView& view, const Bounds& b, uint64_t changes, RootState& root) const {
  if (isSplit_) {
    const Bounds quarters[4] = {{b.minX, centerY_, centerX_, b.maxY},
                                {centerX_, centerY_, b.maxX, b.maxY},
                                {b.minX, b.minY, centerX_, centerY_},
                                {centerX_, b.minY, b.maxX, centerY_}};
    bool meets[4];
    // The children lie apart in memory: each that is wanted is asked for
    // before the first is read.
    for (int child = 0; child < 4; ++child)
      if ((meets[child] = Meets(view, quarters[child]))) PrefetchChild(child);
    for (int child : {NE, NW, SE, SW})
      if (meets[child]) ChildAt(child).Collect(view, quarters[child], changes, root);
    return;
  }
  for (const Record& m : Members(changes)) {
    root.keys.push_back(uint64_t(uint32_t(m.zOrder) ^ 0x80000000u) << 32 | uint32_t(root.found.size()));
    root.found.push_back(m.entity);
    root.foundIds.push_back(m.id);
  }
}

const std::vector<CDrwEntity*>& CQuadTree::Query(const CView& view) const {
  RootState& root = Root();
  root.found.clear();
  root.foundIds.clear();
  root.keys.clear();
  const Bounds whole{minX_, minY_, maxX_, maxY_};
  if (Meets(view, whole)) Collect(view, whole, changes_, root);
  PutInDrawingOrder(root);
  return root.sorted;
}

void CQuadTree::PutInDrawingOrder(RootState& root) const {
  // ZOrder above, the place met below: one sort of plain numbers.
  std::vector<uint64_t>& keys = root.keys;
  SortRuns(keys, root.spare, root.runs);
  std::vector<CDrwEntity*>& sorted = root.sorted;
  sorted.clear();
  // IDs that rise along the drawing order are all different.
  bool rising = true;
  int32_t last = 0;
  for (size_t r = 0; r < keys.size(); ++r) {
    const uint32_t at = uint32_t(keys[r]);
    const int32_t id = root.foundIds[at];
    if (r > 0 && last >= id) rising = false;
    last = id;
    sorted.push_back(root.found[at]);
  }
  if (rising) return;
  // Of the entities of one ID, the one drawn first stays.
  auto& ids = root.ids;
  size_t size = 16;
  while (size < sorted.size() * 2) size *= 2;
  if (ids.size() < size || ++root.stamp == 0) {
    ids.assign(std::max(size, ids.size()), {0, 0});
    root.stamp = 1;
  }
  const uint32_t stamp = root.stamp;
  const size_t mask = ids.size() - 1;
  // The product's high bits choose the slot, so that IDs a power of two
  // apart spread too.
  const int shift = 64 - std::countr_zero(ids.size());
  size_t kept = 0;
  for (size_t r = 0; r < keys.size(); ++r) {
    const int32_t id = root.foundIds[uint32_t(keys[r])];
    size_t slot = size_t((uint64_t(uint32_t(id)) * 0x9E3779B97F4A7C15u) >> shift) & mask;
    while (ids[slot].second == stamp && ids[slot].first != id) slot = (slot + 1) & mask;
    if (ids[slot].second == stamp) continue;
    ids[slot] = {id, stamp};
    sorted[kept++] = sorted[r];
  }
  sorted.resize(kept);
}

CQuadTree::DrawOrder CQuadTree::DrawOrderInView(const CView& view) const {
  RootState& root = Root();
  KeptOrder wanted{{}, changes_, GeometryRevision(), OrderRevision(), {}};
  LeavesInView(view, wanted.leaves);
  const KeptOrder& kept = root.kept;
  if (kept.entities && kept.changes == wanted.changes && kept.geometry == wanted.geometry &&
      kept.order == wanted.order && kept.leaves == wanted.leaves)
    return kept.entities;
  auto order = std::make_shared<std::vector<CDrwEntityPtr>>();
  const std::vector<CDrwEntity*>& found = Query(view);
  order->reserve(found.size());
  for (CDrwEntity* e : found) order->push_back(Shared(*e));
  wanted.entities = std::move(order);
  root.kept = std::move(wanted);
  return root.kept.entities;
}

void CQuadTree::MoveToTop(const CDrwEntityPtr& entity, CDrwEntities& all) {
  const auto& last = all.Last();
  if (entity->ZOrder() == last->ZOrder()) return;
  entity->setZOrder(AddL(last->ZOrder(), 1));
  ++changes_;
  const std::string key = KeyOf(entity->ID());
  all.MoveToEnd(key);
  const Boxes& boxes = Root().boxes;
  auto known = boxes.find(entity->ID());
  MoveToTopInLeaves(key, known != boxes.end() ? known->second : BoxOf(*entity));
}

void CQuadTree::MoveToTopInLeaves(const std::string& key, const Box& box) {
  if (isSplit_) {
    ForChildren(box, [&](CQuadTree& child) { child.MoveToTopInLeaves(key, box); });
    return;
  }
  entities_->MoveToEnd(key);
}

}  // namespace plotboard
