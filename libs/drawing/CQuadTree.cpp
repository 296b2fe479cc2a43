/*
 * Finds entities by point or by view through a tree of quadrants that divide as they fill. Changes
 * go down from the root by the box an entity was added with, so later calls reach the same leaves.
 * Each leaf keeps a collection and, in step with it, compact records that queries read instead of
 * the entities. One state at the root holds boxes, scratch lists and revisions; Sync must bring it
 * up to date before a query trusts a hit box. Calls are meant for the root, whose change count
 * guards the kept drawing order.
 */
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
// Turns an automation error into the warning so that the insertion carries on; an exception of
// another type still passes through.
template <class F>
void Trapped(F&& step) {
  try {
    step();
  } catch (const automation::Error&) {
    Notify(CQuadTree::kAddWarning, forms::vbOKOnly | forms::vbExclamation);
  }
}

// Polygons use the alternate fill rule, so a part the outline covers twice counts as outside. A
// region that could not be made is a miss.
bool Hit(CDrwEntity& e, int32_t x, int32_t y) {
  if (e.Type_() == deRectangle) return gdi::PtInRect(e.BoundingRect(), x, y);
  if (e.Type_() != dePolygon) return false;
  std::vector<gdi::Point> outline;
  outline.reserve(size_t(e.pts()->Count()));
  for (const auto& n : *e.pts()) outline.push_back(gdi::Point{n.item->x(), n.item->y()});
  auto region = gdi::Region::CreatePolygonRgn(outline, gdi::ALTERNATE);
  return region && region->PtInRegion(x, y);
}

// Adds in 64 bits and clamps, so widening INT32_MAX by 1 gives INT32_MAX and does not wrap round
// to the far side.
int32_t Widened(int32_t v, int32_t by) { return int32_t(std::clamp<int64_t>(int64_t(v) + by, INT32_MIN, INT32_MAX)); }

// Sorts distinct keys. Each leaf gives its entities mostly in drawing order
// already, so the ascending runs are merged, two by two; many runs are
// sorted instead.
void SortRuns(std::vector<uint64_t>& keys, std::vector<uint64_t>& spare, std::vector<uint32_t>& runs) {
  // Traced on 1 4 7 2 5 3: the runs start at 0, 3 and 5, and the end 6 is appended. The first pass
  // merges the first two into 1 2 4 5 7 and carries 3 over; the second merges these. An empty list
  // gives the bounds 0 and 0 and skips the loop.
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
      // An odd last run is merged with an empty range. That copies it into spare, which it must
      // reach because the two buffers are swapped after the pass.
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

// Takes a share from the object itself, as the records hold plain pointers. Some shared_ptr must
// own the entity already, or shared_from_this throws.
CDrwEntityPtr Shared(CDrwEntity& e) { return std::static_pointer_cast<CDrwEntity>(e.shared_from_this()); }
}  // namespace

CQuadTree::CQuadTree() : entities_(std::make_shared<CDrwEntities>()) {
  CView root;
  root.Set(-35000, -35000, 35000, 35000);
  setQuadrantView(root);
}

// Runs before the leaves are destroyed, so the entities can still be shared here. Dropping the
// tree's own kept order first lets it expire when nobody else holds it, and only orders in use
// take shares.
CQuadTree::~CQuadTree() {
  if (!root_) return;
  // The entities of every order still held stay with it.
  root_->kept.entities.reset();
  for (const auto& w : root_->handedOut)
    if (auto order = w.lock())
      for (const CDrwEntityPtr& e : order->entities) order->kept.push_back(Shared(*e));
}

// Starting at the present revision means that changes made before the state existed are not
// replayed; nothing is noted in it yet.
CQuadTree::RootState::RootState() : synced(GeometryRevision()) {}

// Made on first use and only at the top node: a child reaches the same state through top_, and its
// own root_ stays null.
CQuadTree::RootState& CQuadTree::Root() const {
  const CQuadTree& top = Top();
  if (!top.root_) top.root_ = std::make_unique<RootState>();
  return *top.root_;
}

void CQuadTree::setQuadrantView(const CView& view) {
  auto v = std::make_shared<CView>();
  v->Set(view.MinX(), view.MinY(), view.MaxX(), view.MaxY());
  // Both centres are worked out before any member is written, so an overflow leaves the node as it
  // was. The division drops the fraction towards zero: bounds -5 and 0 give -2.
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
  // ForChildren compares top and bottom as the larger and smaller y, so a rectangle stored the
  // other way up is turned here.
  if (b.bottom > b.top) std::swap(b.top, b.bottom);
  return b;
}

CQuadTree::Bounds CQuadTree::HitBoxOf(CDrwEntity& e) {
  // A box the hit test itself would fail on, and a polygon without area,
  // leave it to the hit test.
  Bounds b{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
  // An error leaves b spanning all coordinates, so every point goes on to Hit and the error shows
  // there, not while records are made.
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
  return b;
}

template <class F>
void CQuadTree::ForChildren(const Box& b, F&& f) const {
  // A centre line belongs to the right and upper side, as in LeafAt; the two must agree or a point
  // would look in a leaf its entity never entered. With the centre at 0, a box from -10 to 0 goes
  // both left and right, one from 0 to 10 only right. Outer bounds are not tested, so a box beyond
  // the root lands in the outermost quadrants.
  if (b.right >= centerX_ && b.top >= centerY_) f(ChildAt(NE));
  if (b.left < centerX_ && b.top >= centerY_) f(ChildAt(NW));
  if (b.left < centerX_ && b.bottom < centerY_) f(ChildAt(SW));
  if (b.right >= centerX_ && b.bottom < centerY_) f(ChildAt(SE));
}

bool CQuadTree::ShouldSplit() const {
  // The depth limit ends the division when 20 entities share one spot, where splitting could never
  // separate them; such a leaf just grows.
  return entities_ && entities_->Count() >= kSplitThreshold && depth_ < kDeepest && !isSplit_;
}

void CQuadTree::Split(RootState& root) {
  const int32_t bounds[4][4] = {{minX_, centerY_, centerX_, maxY_},
                                {centerX_, centerY_, maxX_, maxY_},
                                {minX_, minY_, centerX_, centerY_},
                                {centerX_, minY_, maxX_, centerY_}};
  // The children are finished before they are attached, so an overflow in setQuadrantView leaves
  // this node a working leaf.
  auto children = std::make_unique<std::array<CQuadTree, 4>>();
  for (int i = 0; i < 4; ++i) {
    CQuadTree& child = (*children)[size_t(i)];
    child.depth_ = uint8_t(depth_ + 1);
    child.top_ = &Top();
    child.boxesEpoch_ = root.epoch;
    child.membersOrder_ = OrderRevision();
    CView v;
    v.Set(bounds[i][0], bounds[i][1], bounds[i][2], bounds[i][3]);
    child.setQuadrantView(v);
  }
  children_ = std::move(children);
  isSplit_ = true;
  // This leaf's counts come off before the children add theirs, so each entity's number of leaves
  // stays right.
  for (const Record& r : Records()) Unnote(root, *r.entity);
  farRecords_.reset();
  recordCount_ = farCapacity_ = 0;
  NoteLeafChildren();
  auto held = std::move(entities_);
  for (const auto& n : *held) {
    // The box from the time of adding is used even if the entity has moved since: RemoveAt follows
    // that box and must find the leaves chosen here.
    auto known = root.boxes.find(n.item->ID());
    AddAt(n.item, known != root.boxes.end() ? known->second : BoxOf(*n.item), root);
  }
}

void CQuadTree::AddEntity(const CDrwEntityPtr& entity) {
  RootState& root = Root();
  // Changes logged so far are taken before the entity is noted, so they are applied to the records
  // that existed then.
  Sync(root);
  // When the box cannot be read it stays all zeros, and the entity is still indexed, around the
  // origin.
  Box box{};
  Trapped([&] { box = BoxOf(*entity); });
  root.boxes.try_emplace(entity->ID(), box);
  ++changes_;
  AddAt(entity, box, root);
}

void CQuadTree::AddAt(const CDrwEntityPtr& entity, const Box& box, RootState& root) {
  Trapped([&] {
    // Tested before the add: a leaf with 20 divides when the 21st arrives. If all 20 fall into one
    // child, the arriving entity finds that child full and divides it in turn.
    if (ShouldSplit()) Split(root);
  });
  if (isSplit_) {
    ForChildren(box, [&](CQuadTree& child) { child.AddAt(entity, box, root); });
    // The add may have divided a child, so the bits are taken again.
    NoteLeafChildren();
    return;
  }
  Trapped([&] {
    // If the collection refuses the entity, the step ends before Took, and the records still match
    // the collection one for one.
    entities_->AddDirect(entity, KeyOf(entity->ID()));
    Took(*entity, box, root);
  });
}

void CQuadTree::Note(RootState& root, const CDrwEntity& entity, const Box* box) {
  auto [at, fresh] = root.where.try_emplace(&entity);
  Where& w = at->second;
  if (fresh && box) w.box = *box;
  else if (!box || !(w.box == *box)) w.exact = false;
  ++w.leaves;
}

void CQuadTree::Unnote(RootState& root, const CDrwEntity& entity) {
  auto at = root.where.find(&entity);
  // The entry goes with the last leaf, so no address outlives the tree's hold on its entity.
  if (at != root.where.end() && --at->second.leaves == 0) root.where.erase(at);
}

void CQuadTree::SetRecords(std::span<const Record> records) {
  // Up to 12 records live in the node itself. The heap array must be freed then, because Records
  // prefers it whenever it exists. The source must not lie in that array.
  if (records.size() <= kNearRecords) {
    farRecords_.reset();
    farCapacity_ = 0;
    std::copy(records.begin(), records.end(), nearRecords_);
  } else if (records.size() > farCapacity_ || !farRecords_) {
    farCapacity_ = uint32_t(records.size());
    farRecords_ = std::make_unique<Record[]>(farCapacity_);
    std::copy(records.begin(), records.end(), farRecords_.get());
  } else {
    std::copy(records.begin(), records.end(), farRecords_.get());
  }
  recordCount_ = uint32_t(records.size());
}

void CQuadTree::Took(CDrwEntity& entity, const Box& box, RootState& root) {
  Record r{{}, &entity, entity.ZOrder(), entity.ID()};
  // In a leaf whose hit boxes are already stale the work is left out, as HitBoxes makes them all
  // at the next hit.
  if (boxesEpoch_ == root.epoch) r.hit = HitBoxOf(entity);
  if (recordCount_ < kNearRecords) {
    nearRecords_[recordCount_++] = r;
  } else {
    if (recordCount_ == farCapacity_ || !farRecords_) {
      // The 13th record moves the first 12 to a heap array of 24; after that the capacity doubles.
      const uint32_t capacity = std::max<uint32_t>(2 * kNearRecords, 2 * recordCount_);
      auto grown = std::make_unique<Record[]>(capacity);
      const std::span<Record> now = Records();
      std::copy(now.begin(), now.end(), grown.get());
      farRecords_ = std::move(grown);
      farCapacity_ = capacity;
    }
    farRecords_[recordCount_++] = r;
  }
  Note(root, entity, &box);
}

void CQuadTree::Rebuild(RootState& root) {
  const std::span<Record> old = Records();
  std::vector<Record> made;
  made.reserve(size_t(entities_->Count()));
  size_t next = 0;
  entities_->ForEachRaw([&](CDrwEntity& e) {
    // The collection keeps its order: the entity is mostly the next one.
    for (size_t k = 0; k < old.size(); ++k) {
      Record& r = old[(next + k) % old.size()];
      if (r.entity != &e) continue;
      made.push_back(r);
      r.entity = nullptr;
      next = (next + k + 1) % old.size();
      return;
    }
    Record r{{}, &e, e.ZOrder(), e.ID()};
    if (boxesEpoch_ == root.epoch) r.hit = HitBoxOf(e);
    made.push_back(r);
    // Marks the records' order data stale, so Members reads ZOrder and ID again for the whole
    // leaf.
    membersOrder_ = kStale;
    Note(root, e, nullptr);
  });
  for (const Record& r : old)
    if (r.entity) Unnote(root, *r.entity);
  SetRecords(made);
}

void CQuadTree::Sync(RootState& root) const {
  const uint64_t now = GeometryRevision();
  if (root.synced == now) return;
  // The log reaches back only so far; past that, the changed entities cannot be named and every
  // leaf is made stale at once.
  if (now - root.synced > kLoggedChanges) {
    ++root.epoch;
  } else {
    const CDrwEntity* last = nullptr;
    for (uint64_t r = root.synced + 1; r <= now; ++r) {
      const CDrwEntity* e = GeometryChangeOf(r);
      if (!e) {
        ++root.epoch;
        break;
      }
      if (e == last) continue;
      last = e;
      // The logged address is looked up before the entity is touched, so a change of an entity
      // outside this tree costs one lookup.
      auto at = root.where.find(e);
      if (at == root.where.end()) continue;  // not indexed here
      if (!at->second.exact) {
        ++root.epoch;
        break;
      }
      Top().RefreshHitBoxes(*e, at->second.box, root.epoch);
    }
  }
  root.synced = now;
}

void CQuadTree::RefreshHitBoxes(const CDrwEntity& entity, const Box& box, uint64_t epoch) const {
  if (isSplit_) {
    ForChildren(box, [&](const CQuadTree& child) { child.RefreshHitBoxes(entity, box, epoch); });
    return;
  }
  if (boxesEpoch_ != epoch) return;  // made again when next hit
  for (Record& r : Records())
    if (r.entity == &entity) r.hit = HitBoxOf(*r.entity);
}

void CQuadTree::NoteLeafChildren() {
  leafChildren_ = 0;
  // With only SE divided the value is 7: bits 0 to 2 for NW, NE and SW.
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
  // Done while the entity is still noted; its box is erased last, since RemoveAt routes by it.
  Sync(root);
  ++changes_;
  root.kept.entities.reset();  // holds no entity the tree let go
  RemoveAt(entity, KeyOf(entity.ID()), known->second, root);
  root.boxes.erase(known);
}

void CQuadTree::Park(RootState& root, const CDrwEntityPtr& entity) {
  // Expired orders are dropped first, so the list does not grow with every redraw.
  std::erase_if(root.handedOut, [](const std::weak_ptr<Order>& w) { return w.expired(); });
  for (const auto& w : root.handedOut)
    if (auto order = w.lock()) order->kept.push_back(entity);
}

void CQuadTree::RemoveAt(const CDrwEntity& entity, const std::string& key, const Box& box, RootState& root) {
  if (isSplit_) {
    ForChildren(box, [&](CQuadTree& child) { child.RemoveAt(entity, key, box, root); });
    return;
  }
  if (!entities_->HasKey(key)) return;
  // The entity must be parked before the collection lets go, while a share can still be taken from
  // it.
  if (!root.handedOut.empty()) Park(root, entities_->Item(automation::Variant(key)));
  const bool held = entities_->Item(automation::Variant(key)).get() == &entity;
  entities_->Remove(key);
  // The entity's record goes, the others keep what they knew: no rebuild of
  // a leaf that may hold thousands.
  const std::span<Record> records = Records();
  const auto at = std::find_if(records.begin(), records.end(), [&](const Record& r) { return r.entity == &entity; });
  // The quick path needs the key to have named this very object and exactly one record too many.
  // Another object under the same ID, say, goes through Rebuild.
  if (!held || at == records.end() || records.size() != size_t(entities_->Count()) + 1) {
    Rebuild(root);
    return;
  }
  std::move(at + 1, records.end(), at);
  --recordCount_;
  // At 12 records they move back into the node. A copy is passed because SetRecords frees the
  // array they lie in, and the span still has its old length, so the last, moved-from one is cut
  // off.
  if (recordCount_ <= kNearRecords && farRecords_) SetRecords(std::vector<Record>(records.begin(), records.end() - 1));
  Unnote(root, entity);
}

void CQuadTree::RemoveEntities(const CDrwEntities& entities) {
  for (const auto& n : entities) RemoveEntity(*n.item);
}

void CQuadTree::PrefetchChild(int i) const {
  // Only addresses are formed, and the leaf bit comes from the parent, so the child's memory is
  // not read here. A prefetch is a hint: a wrong bit would cost time, not correctness.
  const CQuadTree& child = ChildAt(i);
  __builtin_prefetch(&child);
  if ((leafChildren_ >> i & 1) == 0) return;
  const auto* near = reinterpret_cast<const char*>(child.nearRecords_);
  for (size_t at = 0; at < sizeof(nearRecords_); at += 64) __builtin_prefetch(near + at);
}

const CQuadTree& CQuadTree::LeafAt(int32_t x, int32_t y) const {
  // Compares with the centres alone, so a point outside the root's bounds still ends in an outer
  // leaf.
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

std::span<const CQuadTree::Record> CQuadTree::Members() const {
  const std::span<Record> records = Records();
  // ZOrder and ID are copied into the records so a query need not visit each entity; a new order
  // revision makes the copies void.
  if (membersOrder_ != OrderRevision()) {
    for (Record& r : records) {
      r.zOrder = r.entity->ZOrder();
      r.id = r.entity->ID();
    }
    membersOrder_ = OrderRevision();
  }
  return records;
}

std::span<const CQuadTree::Record> CQuadTree::HitBoxes(uint64_t epoch) const {
  const std::span<Record> records = Records();
  if (boxesEpoch_ == epoch) return records;
  for (Record& r : records) r.hit = HitBoxOf(*r.entity);
  boxesEpoch_ = epoch;
  return records;
}

CDrwEntityPtr CQuadTree::EntityAtPt(int32_t x, int32_t y) const {
  RootState& root = Root();
  Sync(root);
  const std::span<const Record> boxes = LeafAt(x, y).HitBoxes(root.epoch);
  // Walks from the back, as later entities lie on top. The box test comes first to spare the
  // costlier region test for most misses; an empty leaf skips the loop.
  for (size_t k = boxes.size(); k-- > 0;) {
    const Bounds& b = boxes[k].hit;
    if (x < b.minX || x > b.maxX || y < b.minY || y > b.maxY) continue;
    CDrwEntity& e = *boxes[k].entity;
    // What the test reads and what sharing it reads, asked for together.
    PrefetchObject(&e, 2);
    // The leaf holds the entity, so it has an owner to share.
    if (e.Moveable() && Hit(e, x, y)) return Shared(e);
  }
  return nullptr;
}

std::shared_ptr<CDrwEntities> CQuadTree::EntitiesInView(const CView& view) const {
  const std::vector<CDrwEntity*>& found = Query(view);
  // Query returns the root's scratch list, which the next query overwrites, so shares are taken at
  // once. The addresses collected below point into owned, which must not change before
  // AppendUnique is done.
  std::vector<CDrwEntityPtr> owned;
  owned.reserve(found.size());
  for (CDrwEntity* e : found) owned.push_back(Shared(*e));
  std::vector<const CDrwEntityPtr*> entities;
  entities.reserve(owned.size());
  for (const CDrwEntityPtr& e : owned) entities.push_back(&e);
  auto result = std::make_shared<CDrwEntities>();
  result->AppendUnique(entities);
  return result;
}

void CQuadTree::EntitiesInView(const CView& view, std::vector<CDrwEntity*>& out) const {
  const std::vector<CDrwEntity*>& found = Query(view);
  out.assign(found.begin(), found.end());
}

void CQuadTree::LeavesInView(const CView& view, const Bounds& b, std::vector<const CQuadTree*>& out) const {
  if (!isSplit_) {
    out.push_back(this);
    return;
  }
  // The quarters come from the bounds passed down, so no child is read just to reject it. At the
  // root, a view from (-10, 5) to (10, 20) meets only NW and NE; with its lower edge at 0 it would
  // touch all four.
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
    if (meets[child]) ChildAt(child).LeavesInView(view, quarters[child], out);
}

void CQuadTree::Collect(const std::vector<const CQuadTree*>& leaves, RootState& root) const {
  for (size_t l = 0; l < leaves.size(); ++l) {
    // The next leaf's records are asked for while this one's are read.
    if (l + 1 < leaves.size()) {
      const CQuadTree& next = *leaves[l + 1];
      const auto* near = reinterpret_cast<const char*>(next.Records().data());
      for (size_t at = 0; at < next.recordCount_ * sizeof(Record) && at < 8 * 64; at += 64)
        __builtin_prefetch(near + at);
    }
    for (const Record& m : leaves[l]->Members()) {
      // Flipping the sign bit makes negative ZOrders sort first as unsigned numbers: -1 becomes
      // 0x7FFFFFFF and 0 becomes 0x80000000. The low half is the index into found, which keeps the
      // keys distinct and ties in the order met.
      root.keys.push_back(uint64_t(uint32_t(m.zOrder) ^ 0x80000000u) << 32 | uint32_t(root.found.size()));
      root.found.push_back(m.entity);
      root.foundIds.push_back(m.id);
    }
  }
}

// A view outside the root leaves the lists empty, and the result is an empty list. The reference
// is good until the next query.
const std::vector<CDrwEntity*>& CQuadTree::Query(const CView& view) const {
  RootState& root = Root();
  Sync(root);
  root.leaves.clear();
  const Bounds whole{minX_, minY_, maxX_, maxY_};
  if (Meets(view, whole)) LeavesInView(view, whole, root.leaves);
  root.found.clear();
  root.foundIds.clear();
  root.keys.clear();
  Collect(root.leaves, root);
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
    // Strictly rising is required: 3 5 9 returns early, while 3 5 5 goes on to the table. An
    // entity reaching into several leaves is met several times, so this is common.
    if (r > 0 && last >= id) rising = false;
    last = id;
    sorted.push_back(root.found[at]);
  }
  if (rising) return;
  // Of the entities of one ID, the one drawn first stays.
  auto& ids = root.ids;
  // The table is a power of two and at least twice the entries, so probing always meets a free
  // slot: 20 entries give 64 slots.
  size_t size = 16;
  while (size < sorted.size() * 2) size *= 2;
  // A new stamp frees every slot without clearing. When the counter wraps to 0, old stamps could
  // match again, so the table is wiped and counting restarts at 1.
  if (ids.size() < size || ++root.stamp == 0) {
    ids.assign(std::max(size, ids.size()), {0, 0});
    root.stamp = 1;
  }
  const uint32_t stamp = root.stamp;
  const size_t mask = ids.size() - 1;
  // The product's high bits choose the slot, so that IDs a power of two
  // apart spread too.
  const int shift = 64 - std::countr_zero(ids.size());
  // The write place never passes the read place, so the list is compacted within itself.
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
  Sync(root);
  // The leaves go into the new order's own list and not the scratch one, since they are kept for
  // comparison with the next call.
  KeptOrder wanted{{}, changes_, GeometryRevision(), OrderRevision(), {}};
  const Bounds whole{minX_, minY_, maxX_, maxY_};
  if (Meets(view, whole)) LeavesInView(view, whole, wanted.leaves);
  const KeptOrder& kept = root.kept;
  if (kept.entities && kept.changes == wanted.changes && kept.geometry == wanted.geometry &&
      kept.order == wanted.order && kept.leaves == wanted.leaves)
    return kept.entities;
  root.found.clear();
  root.foundIds.clear();
  root.keys.clear();
  Collect(wanted.leaves, root);
  PutInDrawingOrder(root);
  // The leaves hold the entities: the list's pointers need not.
  auto order = std::make_shared<Order>();
  order->entities.reserve(root.sorted.size());
  // Each pointer is made from an empty owner, which avoids a count change for every entity; Park
  // and the destructor supply real shares when the tree lets go.
  for (CDrwEntity* e : root.sorted) order->entities.emplace_back(CDrwEntityPtr(), e);
  std::erase_if(root.handedOut, [](const std::weak_ptr<Order>& w) { return w.expired(); });
  root.handedOut.push_back(order);
  // Shares the lifetime of the whole Order, so the entities parked in it live as long as the list
  // the caller holds.
  wanted.entities = DrawOrder(order, &order->entities);
  root.kept = std::move(wanted);
  return root.kept.entities;
}

void CQuadTree::MoveToTop(const CDrwEntityPtr& entity, CDrwEntities& all) { MoveToTop(entity, all, nullptr); }

void CQuadTree::MoveToTop(const CDrwEntityPtr& entity, CDrwEntities& all, std::vector<CQuadTree*>& stale) {
  MoveToTop(entity, all, &stale);
}

void CQuadTree::RebuildLeaves(std::vector<CQuadTree*>& stale) {
  if (stale.empty()) return;
  RootState& root = Root();
  for (CQuadTree* leaf : stale) {
    // The flag is cleared so that a later run can list the leaf again.
    leaf->recordsStale_ = false;
    leaf->Rebuild(root);
  }
  stale.clear();
}

void CQuadTree::MoveToTop(const CDrwEntityPtr& entity, CDrwEntities& all, std::vector<CQuadTree*>* stale) {
  const auto& last = all.Last();
  if (entity->ZOrder() == last->ZOrder()) return;
  // With a last ZOrder of 7 the entity gets 8. The sum is formed before anything changes, so an
  // overflow leaves both orders as they were.
  entity->setZOrder(AddL(last->ZOrder(), 1));
  ++changes_;
  const std::string key = KeyOf(entity->ID());
  all.MoveToEnd(key);
  RootState& root = Root();
  Sync(root);
  auto known = root.boxes.find(entity->ID());
  MoveToTopInLeaves(*entity, key, known != root.boxes.end() ? known->second : BoxOf(*entity), root, stale);
}

void CQuadTree::MoveToTopInLeaves(const CDrwEntity& entity, const std::string& key, const Box& box,
                                  RootState& root, std::vector<CQuadTree*>* stale) {
  if (isSplit_) {
    ForChildren(box, [&](CQuadTree& child) { child.MoveToTopInLeaves(entity, key, box, root, stale); });
    return;
  }
  entities_->MoveToEnd(key);
  if (stale) {
    // The flag keeps a leaf from being listed twice when several moves of the run touch it.
    if (!recordsStale_) stale->push_back(this);
    recordsStale_ = true;
    return;
  }
  // The records follow the collection: the entity's goes last, the others
  // keep what they knew. A leaf far off the view holds thousands, so this is
  // no rebuild.
  const std::span<Record> records = Records();
  // Rotating A B C D at B gives A C D B, matching MoveToEnd. When the counts or the last entity
  // disagree, the records are matched anew.
  const auto at = std::find_if(records.begin(), records.end(), [&](const Record& r) { return r.entity == &entity; });
  if (at != records.end() && records.size() == size_t(entities_->Count()) && entities_->Last().get() == &entity)
    std::rotate(at, at + 1, records.end());
  else
    Rebuild(root);
}

}  // namespace plotboard
