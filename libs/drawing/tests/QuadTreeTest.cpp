#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <thread>

#include "Fakes.h"
#include "drawing/CQuadTree.h"
#include "gdi/Region.h"

namespace plotboard {
namespace {

using test::Entity;
using test::IdsOf;
using test::Raised;

CDrwEntityPtr Square(int32_t id, int32_t x, int32_t y, int32_t size = 10, int32_t zOrder = 0) {
  auto e = Entity(id, {{x, y}, {x + size, y + size}});
  e->setMoveable(true);
  e->setZOrder(zOrder ? zOrder : id);
  return e;
}

// Splits the root once: 11 squares upper right, 10 lower left.
void SplitOnce(CQuadTree& tree) {
  for (int32_t i = 1; i <= 21; ++i)
    tree.AddEntity(i % 2 ? Square(i, 1000 + 20 * i, 1000) : Square(i, -2000 - 20 * i, -2000));
}

CView View(int32_t minX, int32_t minY, int32_t maxX, int32_t maxY) {
  CView v;
  v.Set(minX, minY, maxX, maxY);
  return v;
}

TEST(QuadTree, TheTwentyFirstEntitySplitsTheRootByTheBoxRule) {
  CQuadTree tree;
  EXPECT_EQ(tree.CenterX(), 0);
  EXPECT_EQ(tree.QuadrantView()->MaxY(), 35000);
  for (int32_t i = 1; i <= 20; ++i) tree.AddEntity(i % 2 ? Square(i, 100 * i, 100 * i) : Square(i, -100 * i, -100 * i));
  EXPECT_FALSE(tree.IsSplit());
  EXPECT_EQ(tree.Entities()->Count(), 20);
  tree.AddEntity(Square(21, -20, -20, 40));  // across both centre lines
  ASSERT_TRUE(tree.IsSplit());
  EXPECT_EQ(tree.Entities(), nullptr);
  const char* names[] = {"NW", "NE", "SW", "SE"};
  const size_t counts[] = {1, 11, 11, 1};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(tree.Child(i)->Depth(), 1);
    EXPECT_EQ(size_t(tree.Child(i)->Entities()->Count()), counts[i]) << names[i];
    EXPECT_TRUE(tree.Child(i)->Entities()->HasKey("21")) << names[i];
  }
  EXPECT_EQ(tree.Child(1)->QuadrantView()->MinX(), 0);
  EXPECT_EQ(tree.Child(2)->QuadrantView()->MaxY(), 0);
  auto all = tree.EntitiesInView(View(-35000, -35000, 35000, 35000));
  EXPECT_EQ(all->Count(), 21);  // the one in all four children once
}

TEST(QuadTree, ABoxOnTheCentreLineGoesRightOnlyWhenItStartsThere) {
  CQuadTree tree;
  SplitOnce(tree);
  ASSERT_TRUE(tree.IsSplit());
  tree.AddEntity(Square(30, -10, 5000, 10));  // right edge on the centre line
  tree.AddEntity(Square(31, 0, 6000, 10));    // left edge on it
  EXPECT_TRUE(tree.Child(0)->Entities()->HasKey("30"));
  EXPECT_TRUE(tree.Child(1)->Entities()->HasKey("30"));
  EXPECT_FALSE(tree.Child(0)->Entities()->HasKey("31"));
  EXPECT_TRUE(tree.Child(1)->Entities()->HasKey("31"));
  // A point on a centre line is searched on the right and upper side.
  EXPECT_EQ(tree.EntityAtPt(0, 6005), tree.Child(1)->Entities()->Item("31"));
}

TEST(QuadTree, HitTestTakesTheTopmostMoveableEntityWithRightAndTopEdgesOutside) {
  CQuadTree tree;
  auto a = Square(1, 0, 0);
  tree.AddEntity(a);
  struct Case {
    int32_t x, y;
    bool hit;
  } cases[] = {{0, 0, true}, {9, 9, true}, {10, 5, false}, {5, 10, false}, {-1, 5, false}};
  for (const auto& c : cases) EXPECT_EQ(tree.EntityAtPt(c.x, c.y) == a, c.hit) << c.x << "," << c.y;

  auto b = Square(2, 5, 5);
  tree.AddEntity(b);
  EXPECT_EQ(tree.EntityAtPt(7, 7), b);
  auto fixed = Square(3, 6, 6, 2);
  fixed->setMoveable(false);
  tree.AddEntity(fixed);
  EXPECT_EQ(tree.EntityAtPt(7, 7), b);  // never the non-moveable one
  auto lone = Square(4, 500, 500);
  lone->setMoveable(false);
  tree.AddEntity(lone);
  EXPECT_EQ(tree.EntityAtPt(505, 505), nullptr);

  CDrwEntities all;
  for (auto& e : {a, b, fixed, lone}) all.AddDirect(e, KeyOf(e->ID()));
  tree.MoveToTop(a, all);
  EXPECT_EQ(a->ZOrder(), 5);
  EXPECT_EQ(IdsOf(all), std::vector<int32_t>({2, 3, 4, 1}));
  EXPECT_EQ(tree.EntityAtPt(7, 7), a);
  tree.MoveToTop(a, all);  // already on top: nothing changes
  EXPECT_EQ(a->ZOrder(), 5);
  CDrwEntities none;
  EXPECT_EQ(Raised([&] { tree.MoveToTop(a, none); }).Number(), 9);
}

TEST(QuadTree, PolygonsOfAnySizeAreHitByTheirRegion) {
  CQuadTree tree;
  auto tri = Entity(1, {{0, 0}, {100, 0}, {0, 100}}, dePolygon);
  tri->setMoveable(true);
  tree.AddEntity(tri);
  EXPECT_EQ(tree.EntityAtPt(10, 10), tri);
  EXPECT_EQ(tree.EntityAtPt(80, 80), nullptr);
  auto big = std::make_shared<CDrwEntity>();
  big->setID(2);
  big->setType_(dePolygon);
  big->setMoveable(true);
  for (int i = 0; i <= 150; ++i) big->pts()->Add(1000 + i, 1000 + (i % 2));
  big->pts()->Add(1150, 1200);
  big->pts()->Add(1000, 1200);
  tree.AddEntity(big);
  EXPECT_EQ(tree.EntityAtPt(1050, 1100), big);
  auto odd = Square(3, 2000, 2000);
  odd->setType_(2);
  tree.AddEntity(odd);
  EXPECT_EQ(tree.EntityAtPt(2005, 2005), nullptr);
}

TEST(QuadTree, ViewsAnswerTheLeavesTheyMeetInDrawingOrder) {
  CQuadTree tree;
  for (int32_t i = 1; i <= 21; ++i) tree.AddEntity(Square(i, i % 2 ? 1000 : -1000, 100 * i));
  ASSERT_TRUE(tree.IsSplit());
  auto right = tree.EntitiesInView(View(10, 10, 20, 20));
  EXPECT_EQ(IdsOf(*right), std::vector<int32_t>({1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21}));
  auto touching = tree.EntitiesInView(View(-100, 35000, -50, 36000));  // meets the upper-left quadrant's edge
  EXPECT_EQ(touching->Count(), 10);
  auto everything = tree.EntitiesInView(View(-35000, -35000, 35000, 35000));
  EXPECT_EQ(everything->Count(), 21);
  EXPECT_EQ(everything->Item(1)->ID(), 1);
  EXPECT_EQ(everything->Item(21)->ID(), 21);

  CQuadTree far;
  far.AddEntity(Square(1, 40000, 40000));
  EXPECT_EQ(far.EntitiesInView(View(36000, 36000, 50000, 50000))->Count(), 0);
  EXPECT_EQ(far.EntitiesInView(View(-35000, -35000, 35000, 35000))->Count(), 1);
}

// Equal ZOrders keep the leaves' order (upper right first, insertion order
// within a leaf); an entity in four leaves is drawn once, where it first comes.
TEST(QuadTree, TheDrawOrderSortsByZOrderAndKeepsTheFirstOfEachEntity) {
  CQuadTree tree;
  SplitOnce(tree);
  tree.AddEntity(Square(50, -10, -10, 20, 5));
  tree.AddEntity(Square(60, 1500, 1500, 10, 1));
  tree.AddEntity(Square(70, -1500, -1500, 10, 2));
  std::vector<int32_t> ids;
  for (const auto& e : *tree.DrawOrderInView(View(-35000, -35000, 35000, 35000))) ids.push_back(e->ID());
  std::vector<int32_t> expected = {1, 60, 2, 70, 3, 4, 5, 50};
  for (int32_t i = 6; i <= 21; ++i) expected.push_back(i);
  EXPECT_EQ(ids, expected);
  // Leaf by leaf the squares come odd, then even; drawn, by ZOrder alone,
  // whether the IDs rise with it or not.
  for (bool rising : {true, false}) {
    CQuadTree split;
    for (int32_t i = 1; i <= 21; ++i)
      split.AddEntity(i % 2 ? Square(i, 1000 + 20 * i, 1000, 10, rising ? i : 22 - i)
                            : Square(i, -2000 - 20 * i, -2000, 10, rising ? i : 22 - i));
    ids.clear();
    for (const auto& e : *split.DrawOrderInView(View(-35000, -35000, 35000, 35000))) ids.push_back(e->ID());
    expected.clear();
    for (int32_t i = 1; i <= 21; ++i) expected.push_back(rising ? i : 22 - i);
    EXPECT_EQ(ids, expected) << (rising ? "rising" : "falling");
  }
}

TEST(QuadTree, TheDrawOrderFollowsEveryChangeBetweenTwoRedraws) {
  // Each change between two asks of the same view; the order asked after it.
  struct Case {
    const char* what;
    std::function<void(CQuadTree&, std::vector<CDrwEntityPtr>&)> change;
    std::vector<int32_t> ids;
  };
  const CView all = View(-35000, -35000, 35000, 35000);
  const std::vector<Case> cases = {
      {"nothing", [](CQuadTree&, std::vector<CDrwEntityPtr>&) {}, {1, 2, 3}},
      {"a ZOrder set", [](CQuadTree&, std::vector<CDrwEntityPtr>& e) { e[0]->setZOrder(9); }, {2, 3, 1}},
      {"moved to the top",
       [](CQuadTree& t, std::vector<CDrwEntityPtr>& e) {
         CDrwEntities order;
         for (const auto& x : e) order.AddDirect(x, KeyOf(x->ID()));
         t.MoveToTop(e[1], order);
       },
       {1, 3, 2}},
      {"one added",
       [](CQuadTree& t, std::vector<CDrwEntityPtr>&) { t.AddEntity(Square(4, 50, 50, 10, 0)); },
       {1, 2, 3, 4}},
      {"one removed", [](CQuadTree& t, std::vector<CDrwEntityPtr>& e) { t.RemoveEntity(*e[2]); }, {1, 2}},
      {"an ID set", [](CQuadTree&, std::vector<CDrwEntityPtr>& e) { e[1]->setID(7); }, {1, 7, 3}},
  };
  for (const Case& c : cases) {
    CQuadTree tree;
    std::vector<CDrwEntityPtr> entities = {Square(1, 0, 0), Square(2, 20, 0), Square(3, 40, 0)};
    for (const auto& e : entities) tree.AddEntity(e);
    const auto before = tree.DrawOrderInView(all);
    const std::vector<CDrwEntityPtr> handedOut = *before;
    c.change(tree, entities);
    std::vector<int32_t> ids;
    for (const auto& e : *tree.DrawOrderInView(all)) ids.push_back(e->ID());
    EXPECT_EQ(ids, c.ids) << c.what;
    // What was handed out before stays as it was.
    EXPECT_EQ(*before, handedOut) << c.what;
    EXPECT_EQ(handedOut, entities) << c.what;
  }
  // A view meeting other leaves is worked out anew; one meeting the same
  // leaves (moved, as a pan moves it) gives the same list again.
  CQuadTree tree;
  SplitOnce(tree);
  const auto whole = tree.DrawOrderInView(all);
  EXPECT_EQ(whole->size(), 21u);
  EXPECT_EQ(tree.DrawOrderInView(all), whole);
  EXPECT_EQ(tree.DrawOrderInView(View(-30001, -30000, 29999, 30000)), whole);
  const auto lowerLeft = tree.DrawOrderInView(View(-35000, -35000, -1, -1));
  ASSERT_EQ(lowerLeft->size(), 10u);
  EXPECT_EQ(lowerLeft->front()->ID(), 2);
  EXPECT_EQ(tree.DrawOrderInView(all)->size(), 21u);
}

TEST(QuadTree, ADuplicateAddWarnsOncePerLeafAndChangesNothing) {
  test::Notes notes;
  CQuadTree tree;
  SplitOnce(tree);
  auto across = Square(50, -10, -10, 20);
  tree.AddEntity(across);
  EXPECT_TRUE(notes.texts.empty());
  tree.AddEntity(across);
  ASSERT_EQ(notes.texts.size(), 4u);
  EXPECT_EQ(notes.texts[0],
            "There has been an error adding entities to the\r\ntree.  This may signify corrupt data.  Operation will "
            "continue.");
  EXPECT_EQ(notes.styles[0], 48);
  EXPECT_EQ(tree.EntitiesInView(View(-35000, -35000, 35000, 35000))->Count(), 22);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(tree.Child(i)->Entities()->HasKey("50"), true);
}

TEST(QuadTree, RemovalUsesTheBoxTheEntityWasIndexedWith) {
  CQuadTree tree;
  SplitOnce(tree);
  auto e = Square(40, -5000, -5000);
  tree.AddEntity(e);
  EXPECT_EQ(tree.EntityAtPt(-4995, -4995), e);
  // Its points change before it is taken out, as a move does.
  e->Translate(*MakePt(10000, 10000));
  tree.RemoveEntity(*e);
  tree.AddEntity(e);
  EXPECT_EQ(tree.EntityAtPt(-4995, -4995), nullptr);
  EXPECT_EQ(tree.EntityAtPt(5005, 5005), e);
  EXPECT_FALSE(tree.Child(2)->Entities()->HasKey("40"));  // the lower-left leaf let it go
  tree.RemoveEntity(*e);
  tree.RemoveEntity(*e);  // not there any more: no error
  EXPECT_EQ(tree.EntityAtPt(5005, 5005), nullptr);
  CDrwEntities some;
  some.AddDirect(tree.EntityAtPt(1025, 1005), "1");
  tree.RemoveEntities(some);
  EXPECT_EQ(tree.EntityAtPt(1025, 1005), nullptr);
}

TEST(QuadTree, StackedEntitiesStopSplittingAtTheDeepestLevel) {
  CQuadTree tree;
  CDrwEntities stack;
  for (int32_t i = 1; i <= 60; ++i) stack.AddDirect(Square(i, 100, 100), KeyOf(i));
  tree.AddEntities(stack);
  const CQuadTree* node = &tree;
  int depth = 0;
  while (node->IsSplit()) {
    const bool right = 105 >= node->CenterX(), upper = 105 >= node->CenterY();
    node = node->Child(upper ? (right ? 1 : 0) : (right ? 3 : 2));
    ++depth;
  }
  EXPECT_EQ(depth, 15);
  EXPECT_EQ(node->Entities()->Count(), 60);
  EXPECT_EQ(tree.EntityAtPt(105, 105)->ID(), 60);
}

// What the tree answers, worked out from its leaves as it shows them: the
// leaves meeting the view (upper right, upper left, lower right, lower left,
// depth first), their entities in order, sorted by ZOrder keeping that order
// among equals, the first of each ID kept.
std::vector<int32_t> LeafOrder(const CQuadTree& tree, const CView& view) {
  std::vector<CDrwEntityPtr> entries;
  std::function<void(const CQuadTree&)> walk = [&](const CQuadTree& node) {
    const CView& q = *node.QuadrantView();
    if (view.MaxX() < q.MinX() || view.MinX() > q.MaxX() || view.MinY() > q.MaxY() || view.MaxY() < q.MinY()) return;
    if (!node.IsSplit()) {
      for (const auto& n : *node.Entities()) entries.push_back(n.item);
      return;
    }
    for (int child : {1, 0, 3, 2}) walk(*node.Child(child));
  };
  walk(tree);
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto& a, const auto& b) { return a->ZOrder() < b->ZOrder(); });
  std::vector<int32_t> ids;
  std::set<int32_t> seen;
  for (const auto& e : entries)
    if (seen.insert(e->ID()).second) ids.push_back(e->ID());
  return ids;
}

// The topmost moveable entity of the point's leaf whose box (a rectangle) or
// region (a polygon) holds it; the error number when a test raises.
std::pair<const CDrwEntity*, int32_t> LeafHit(const CQuadTree& tree, int32_t x, int32_t y) {
  const CQuadTree* node = &tree;
  while (node->IsSplit()) {
    const bool right = x >= node->CenterX(), upper = y >= node->CenterY();
    node = node->Child(upper ? (right ? 1 : 0) : (right ? 3 : 2));
  }
  try {
    const CDrwEntities& leaf = *node->Entities();
    for (int32_t k = leaf.Count(); k >= 1; --k) {
      CDrwEntity& e = *leaf.At(k);
      if (!e.Moveable()) continue;
      if (e.Type_() == deRectangle && gdi::PtInRect(e.BoundingRect(), x, y)) return {&e, 0};
      if (e.Type_() != dePolygon) continue;
      std::vector<gdi::Point> outline;
      for (const auto& p : *e.pts()) outline.push_back({p.item->x(), p.item->y()});
      auto region = gdi::Region::CreatePolygonRgn(outline, gdi::ALTERNATE);
      if (region && region->PtInRegion(x, y)) return {&e, 0};
    }
  } catch (const automation::Error& error) {
    return {nullptr, error.Number()};
  }
  return {nullptr, 0};
}

std::vector<int32_t> IdsIn(const std::vector<CDrwEntity*>& entities) {
  std::vector<int32_t> ids;
  for (const CDrwEntity* e : entities) ids.push_back(e->ID());
  return ids;
}

// Random drawings changed step by step, in every way the tree and its
// entities can change between two asks: every view and hit answers what the
// leaves say. Rectangles, triangles, entities that hit nothing, fixed ones,
// ones across many leaves, IDs shared by two entities, a rectangle with one
// point (its box cannot be worked out), points moved without telling the
// tree, and the entities indexed by a second tree for a while.
TEST(QuadTree, ViewsAndHitsAnswerWhatTheLeavesHoldThroughEveryChange) {
  test::Notes notes;  // duplicate adds warn
  std::mt19937 random(20270101);
  auto pick = [&](int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(random); };
  auto tree = std::make_unique<CQuadTree>();
  std::unique_ptr<CQuadTree> second;
  std::vector<CDrwEntityPtr> indexed;
  int32_t nextId = 1;
  auto make = [&] {
    const int32_t x = pick(-3000, 3000), y = pick(-3000, 3000), size = pick(0, 9) == 0 ? pick(500, 4000) : pick(1, 200);
    const int32_t id =
        pick(0, 19) == 0 && !indexed.empty() ? indexed[size_t(pick(0, int32_t(indexed.size()) - 1))]->ID() : nextId++;
    CDrwEntityPtr e;
    switch (pick(0, 9)) {
      case 0: e = Entity(id, {{x, y}, {x + size, y}, {x, y + size}}, dePolygon); break;
      case 1: e = Entity(id, {{x, y}, {x + size, y}, {x + 2 * size, y}}, dePolygon); break;  // no area
      case 2: e = Entity(id, {{x, y}, {x + size, y + size}}, 2); break;
      case 3: e = Entity(id, {{x, y}}); break;
      default: e = Entity(id, {{x, y}, {x + size, y + size}});
    }
    e->setMoveable(pick(0, 5) != 0);
    e->setZOrder(pick(0, 3) == 0 ? pick(1, 50) : id);
    return e;
  };
  for (int i = 0; i < 150; ++i) {
    indexed.push_back(make());
    tree->AddEntity(indexed.back());
  }
  for (int step = 0; step < 300; ++step) {
    CDrwEntityPtr some = indexed[size_t(pick(0, int32_t(indexed.size()) - 1))];
    std::string what;
    switch (pick(0, 9)) {
      case 0:
        what = "added";
        indexed.push_back(make());
        tree->AddEntity(indexed.back());
        break;
      case 1:
        what = "removed";
        tree->RemoveEntity(*some);
        indexed.erase(std::find(indexed.begin(), indexed.end(), some));
        break;
      case 2: {
        what = "moved to the top";
        CDrwEntities all;
        for (const auto& e : indexed)
          if (!all.HasKey(KeyOf(e->ID()))) all.AddDirect(e, KeyOf(e->ID()));
        if (all.HasKey(KeyOf(some->ID())) && all.Item(KeyOf(some->ID())) == some) tree->MoveToTop(some, all);
        break;
      }
      case 3:
        what = "ZOrder set";
        some->setZOrder(pick(1, 60));
        break;
      case 4:
        what = "ID set";
        some->setID(pick(1, nextId));
        break;
      case 5:
        what = "points moved";
        some->Translate(*MakePt(pick(-50, 50), pick(-50, 50)));
        break;
      case 6:
        what = "moveable set";
        some->setMoveable(!some->Moveable());
        break;
      case 7:
        what = "indexed again";
        tree->RemoveEntity(*some);
        tree->AddEntity(some);
        break;
      case 8:
        what = "second tree";
        if (second) {
          second.reset();
        } else {
          second = std::make_unique<CQuadTree>();
          for (const auto& e : indexed) second->AddEntity(e);
        }
        break;
      default:
        what = "tree made again";
        tree = std::make_unique<CQuadTree>();
        for (const auto& e : indexed) tree->AddEntity(e);
    }
    for (int v = 0; v < 4; ++v) {
      CView view;
      const int32_t x = pick(-4000, 3000), y = pick(-4000, 3000), side = v == 0 ? 8000 : pick(10, 2500);
      view.Set(x, y, x + side, y + side);
      const std::vector<int32_t> expected = LeafOrder(*tree, view);
      std::vector<CDrwEntity*> found;
      tree->EntitiesInView(view, found);
      ASSERT_EQ(IdsIn(found), expected) << "step " << step << ", " << what;
      std::vector<int32_t> drawn;
      for (const auto& e : *tree->DrawOrderInView(view)) drawn.push_back(e->ID());
      ASSERT_EQ(drawn, expected) << "step " << step << ", " << what;
      ASSERT_EQ(IdsOf(*tree->EntitiesInView(view)), expected) << "step " << step << ", " << what;
    }
    for (int h = 0; h < 12; ++h) {
      // Corners of boxes (of the entity changed first), a unit inside and
      // outside, and anywhere.
      const CDrwEntityPtr& near = h < 4 ? some : indexed[size_t(pick(0, int32_t(indexed.size()) - 1))];
      const RECT box = near->ptsHeld()->Count() >= 2 || near->Type_() != deRectangle ? near->BoundingRect() : RECT{};
      const int32_t x = h < 8 ? (h % 2 ? box.left : box.right) + pick(-1, 1) : pick(-3500, 3500);
      const int32_t y = h < 8 ? (h / 2 % 2 ? box.top : box.bottom) + pick(-1, 1) : pick(-3500, 3500);
      const auto [expected, error] = LeafHit(*tree, x, y);
      const auto raised = Raised([&, x = x, y = y, expected = expected] {
        EXPECT_EQ(tree->EntityAtPt(x, y).get(), expected) << "step " << step << ", " << what << " at " << x << "," << y;
      });
      ASSERT_EQ(raised.Number(), error) << "step " << step << ", " << what << " at " << x << "," << y;
    }
  }
}

// The same entities, one list: what a caller that only reads them is given.
TEST(QuadTree, AViewIntoAListGivesWhatTheCollectionHolds) {
  CQuadTree tree;
  SplitOnce(tree);
  tree.AddEntity(Square(50, -10, -10, 20, 5));  // in all four leaves
  auto twin = Square(3, -2000, 2000);           // an ID a square of another leaf has
  twin->setZOrder(1);
  tree.AddEntity(twin);
  std::vector<CDrwEntity*> found(7, nullptr);  // emptied first
  for (const CView& view : {View(-35000, -35000, 35000, 35000), View(10, 10, 20, 20), View(36000, 0, 40000, 10)}) {
    tree.EntitiesInView(view, found);
    EXPECT_EQ(IdsIn(found), IdsOf(*tree.EntitiesInView(view)));
  }
  tree.EntitiesInView(View(-35000, -35000, 35000, 35000), found);
  EXPECT_EQ(IdsIn(found),
            std::vector<int32_t>({1, 3, 2, 4, 5, 50, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}));
  EXPECT_EQ(found[1], twin.get());  // drawn first of the two with ID 3
}

// As LeafHit, with a rectangle's box worked out here from its points.
const CDrwEntity* PointsHit(const CQuadTree& tree, int32_t x, int32_t y) {
  const CQuadTree* node = &tree;
  while (node->IsSplit()) {
    const bool right = x >= node->CenterX(), upper = y >= node->CenterY();
    node = node->Child(upper ? (right ? 1 : 0) : (right ? 3 : 2));
  }
  const CDrwEntities& leaf = *node->Entities();
  for (int32_t k = leaf.Count(); k >= 1; --k) {
    CDrwEntity& e = *leaf.At(k);
    if (!e.Moveable() || e.Type_() != deRectangle || !e.ptsHeld() || e.ptsHeld()->Count() < 2) continue;
    const CPt &p = e.ptsHeld()->PointAt(1), &q = e.ptsHeld()->PointAt(2);
    if (std::min(p.x(), q.x()) <= x && x < std::max(p.x(), q.x()) && std::min(p.y(), q.y()) <= y &&
        y < std::max(p.y(), q.y()))
      return &e;
  }
  return nullptr;
}

// Hits after changes the tree is not told of and that may concern more than
// one entity, each asked where the leaves say: a point two entities' points
// share, a collection two entities took, a copy of a held point, a point
// taken out, more changes between two hits than are kept, and a change made
// on another thread.
TEST(QuadTree, HitsFollowChangesOfPointsAndCollectionsSharedByEntities) {
  CQuadTree tree;
  SplitOnce(tree);
  auto a = Square(30, 100, 100, 50), b = Square(31, 400, 100, 50), c = Square(32, -600, -600, 50);
  for (const auto& e : {a, b, c}) tree.AddEntity(e);
  auto expectHits = [&](const char* what) {
    for (int32_t x : {90, 101, 149, 160, 390, 401, 449, 465, 470, -599, -551, -500})
      for (int32_t y : {90, 101, 149, 155, 160, 200, -599, -551, -500}) {
        ASSERT_EQ(tree.EntityAtPt(x, y).get(), PointsHit(tree, x, y)) << what << " at " << x << "," << y;
      }
  };
  expectHits("as added");
  // b's far corner becomes a's too.
  const CPtPtr shared = b->pts()->Item(automation::Variant(int32_t(2)));
  a->pts()->Remove(automation::Variant(int32_t(2)));
  EXPECT_TRUE(a->pts()->AddIfNew(shared));
  expectHits("a corner shared");
  shared->setx(470);
  shared->sety(160);
  expectHits("the shared corner moved");
  // c takes b's collection.
  c->setpts(b->pts());
  b->pts()->Item(automation::Variant(int32_t(1)))->setx(380);
  expectHits("a point of a collection two entities took moved");
  CPt copy(*a->pts()->Item(automation::Variant(int32_t(1))));
  copy.setx(-10);
  expectHits("a copy of a point moved");
  for (int i = 0; i < int(kLoggedChanges) + 5; ++i) a->pts()->Item(automation::Variant(int32_t(1)))->sety(100 - i % 7);
  expectHits("more changes than are kept");
  std::thread([&] { a->pts()->Item(automation::Variant(int32_t(1)))->sety(120); }).join();
  expectHits("a point moved on another thread");
}

// A drawing order lends its entities from the tree: what the tree lets go
// of while the order is held stays until the order goes.
TEST(QuadTree, AHeldDrawingOrderKeepsTheEntitiesTheTreeLetsGo) {
  const CView all = View(-35000, -35000, 35000, 35000);
  auto tree = std::make_unique<CQuadTree>();
  std::vector<std::weak_ptr<CDrwEntity>> made;
  for (int32_t i = 1; i <= 30; ++i) {
    auto e = Square(i, -3000 + 200 * i, 100);
    made.push_back(e);
    tree->AddEntity(e);
  }
  auto order = tree->DrawOrderInView(all);
  ASSERT_EQ(order->size(), 30u);
  tree->RemoveEntity(*(*order)[4]);
  EXPECT_FALSE(made[4].expired());
  EXPECT_EQ((*order)[4]->ID(), 5);
  auto later = tree->DrawOrderInView(all);
  EXPECT_EQ(later->size(), 29u);
  tree.reset();
  for (const auto& w : made) EXPECT_FALSE(w.expired());
  EXPECT_EQ((*later)[28]->ID(), 30);
  later.reset();
  EXPECT_FALSE(made[0].expired());
  order.reset();
  for (const auto& w : made) EXPECT_TRUE(w.expired());
}

TEST(QuadTree, QuadrantCentreOverflowRaises) {
  CQuadTree tree;
  EXPECT_EQ(Raised([&] { tree.setQuadrantView(View(1, 0, 2147483647, 10)); }).Number(), 6);
  tree.setQuadrantView(View(-3, -3, 0, 0));
  EXPECT_EQ(tree.CenterX(), -1);  // truncated toward zero
}

}  // namespace
}  // namespace plotboard
