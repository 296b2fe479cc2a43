// The quadtree: hits at 1,000 and 100,000 entities (the time per hit should
// grow with the depth, not the count), view queries by the size of their
// answer, and a stack of squares on one place. The Rtree cases pair the
// tree's hits, view queries and drawing orders with a Boost.Geometry rtree
// over the same boxes in the same iteration: "x_rtree" is the tree's time
// over the rtree's (1 is as fast). The first hits after a build and after an
// edit are timed as well as hits in leaves already hit.
#include <benchmark/benchmark.h>

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "drawing/CQuadTree.h"

namespace {

using namespace plotboard;
namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

constexpr int32_t kSide = 50;

CDrwEntityPtr Square(int32_t id, int32_t x, int32_t y) {
  auto e = std::make_shared<CDrwEntity>();
  e->setID(id);
  e->setMoveable(true);
  e->setZOrder(id);
  e->pts()->Add(x, y);
  e->pts()->Add(x + kSide, y + kSide);
  return e;
}

// n squares spread evenly over the root quadrant; their lower-left corners.
struct Spread {
  std::vector<CDrwEntityPtr> entities;
  std::vector<std::pair<int32_t, int32_t>> corners;
  CQuadTree tree;
  explicit Spread(int64_t n) {
    const int32_t perRow = int32_t(std::ceil(std::sqrt(double(n))));
    const int32_t step = 69000 / perRow;
    for (int32_t i = 0; i < n; ++i) {
      const int32_t x = -34500 + (i % perRow) * step, y = -34500 + (i / perRow) * step;
      entities.push_back(Square(i + 1, x, y));
      corners.emplace_back(x, y);
      tree.AddEntity(entities.back());
    }
  }
};

// Hits at the squares' centres: step 1 sweeps along the rows as a pointer
// moving over the drawing does; step 7919 scatters them, so that at 100,000
// entities every hit starts from memory the cache no longer holds.
void EntityAtPt(benchmark::State& state, size_t step) {
  Spread s(state.range(0));
  size_t k = 0;
  for (auto _ : state) {
    const auto& [x, y] = s.corners[k];
    benchmark::DoNotOptimize(s.tree.EntityAtPt(x + 25, y + 25));
    k = (k + step) % s.corners.size();
  }
  state.SetLabel("per hit");
}
void BM_EntityAtPt(benchmark::State& state) { EntityAtPt(state, 1); }
void BM_EntityAtPtScattered(benchmark::State& state) { EntityAtPt(state, 7919); }
BENCHMARK(BM_EntityAtPt)->Arg(1000)->Arg(100000);
BENCHMARK(BM_EntityAtPtScattered)->Arg(1000)->Arg(100000);

// A view over a square of the drawing holding about range(1) entities.
void BM_EntitiesInView(benchmark::State& state) {
  static Spread s(100000);
  const double share = double(state.range(0)) / 100000.0;
  const int32_t half = int32_t(69000 * std::sqrt(share) / 2);
  // Two views a unit apart by turns: the tree keeps only the last order.
  CView views[2];
  views[0].Set(-half, -half, half, half);
  views[1].Set(-half - 1, -half, half, half);
  int64_t found = 0;
  size_t turn = 0;
  for (auto _ : state) {
    auto answer = s.tree.EntitiesInView(views[turn++ % 2]);
    found = answer->Count();
    benchmark::DoNotOptimize(answer);
  }
  state.counters["answer"] = double(found);
  state.SetComplexityN(found);
}
BENCHMARK(BM_EntitiesInView)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

// 1,000 squares on one place: the cascade of splits stops at depth 15.
void BM_StackedSquares(benchmark::State& state) {
  std::vector<CDrwEntityPtr> squares;
  for (int32_t i = 1; i <= 1000; ++i) squares.push_back(Square(i, 100, 100));
  for (auto _ : state) {
    CQuadTree tree;
    for (const auto& e : squares) tree.AddEntity(e);
    benchmark::DoNotOptimize(tree.EntityAtPt(125, 125));
  }
}
BENCHMARK(BM_StackedSquares)->Unit(benchmark::kMillisecond);

// The same squares in a bulk-loaded rtree, each with its entity.
struct Peer {
  using Point = bg::model::point<int32_t, 2, bg::cs::cartesian>;
  using Box = bg::model::box<Point>;
  using Value = std::pair<Box, CDrwEntity*>;
  bgi::rtree<Value, bgi::rstar<16>> tree;
  mutable std::vector<Value> found;
  mutable std::vector<CDrwEntity*> ordered;

  explicit Peer(const std::vector<CDrwEntityPtr>& entities) {
    std::vector<Value> values;
    for (const auto& e : entities) {
      const RECT r = e->BoundingRect();
      values.emplace_back(Box(Point(r.left, r.top), Point(r.right, r.bottom)), e.get());
    }
    tree = decltype(tree)(values.begin(), values.end());
  }
  // The topmost moveable entity whose box holds the point.
  CDrwEntity* At(int32_t x, int32_t y) const {
    found.clear();
    tree.query(bgi::intersects(Point(x, y)), std::back_inserter(found));
    CDrwEntity* top = nullptr;
    for (const Value& v : found)
      if (v.second->Moveable() && (!top || v.second->ZOrder() > top->ZOrder())) top = v.second;
    return top;
  }
  // The entities whose boxes meet the view, in ascending ZOrder.
  const std::vector<CDrwEntity*>& InView(const CView& view) const {
    found.clear();
    tree.query(bgi::intersects(Box(Point(view.MinX(), view.MinY()), Point(view.MaxX(), view.MaxY()))),
               std::back_inserter(found));
    ordered.clear();
    for (const Value& v : found) ordered.push_back(v.second);
    std::sort(ordered.begin(), ordered.end(),
              [](const CDrwEntity* a, const CDrwEntity* b) { return a->ZOrder() < b->ZOrder(); });
    return ordered;
  }
};

// The medians of the tree's and the rtree's times and their ratio.
void Report(benchmark::State& state, std::vector<double> mine, std::vector<double> peer) {
  auto median = [](std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  const double m = median(std::move(mine)), p = median(std::move(peer));
  state.counters["ns"] = m;
  state.counters["rtree_ns"] = p;
  state.counters["x_rtree"] = m / p;
}

// Runs batches of calls of the tree and of the rtree by turns; the
// iteration's time is the tree's batch.
template <class Ours, class Theirs>
void PairedBatches(benchmark::State& state, int batch, Ours&& ours, Theirs&& theirs) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> mine, peer;
  int round = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (int i = 0; i < batch; ++i) ours(round * batch + i);
    const auto t1 = Clock::now();
    for (int i = 0; i < batch; ++i) theirs(round * batch + i);
    const auto t2 = Clock::now();
    ++round;
    mine.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count() / batch);
    peer.push_back(std::chrono::duration<double, std::nano>(t2 - t1).count() / batch);
    state.SetIterationTime(mine.back() * batch * 1e-9);
  }
  Report(state, mine, peer);
}

// Hits at the squares' centres, scattered as in BM_EntityAtPtScattered; the
// two must agree.
void BM_RtreeEntityAtPt(benchmark::State& state) {
  Spread s(state.range(0));
  Peer peer(s.entities);
  const size_t n = s.corners.size();
  auto at = [&](int k) { return s.corners[(size_t(k) * 7919) % n]; };
  for (int k = 0; k < 1000; ++k) {
    const auto [x, y] = at(k);
    if (s.tree.EntityAtPt(x + 25, y + 25).get() != peer.At(x + 25, y + 25)) {
      state.SkipWithError("the tree and the rtree disagree");
      return;
    }
  }
  PairedBatches(
      state, 256,
      [&](int k) {
        const auto [x, y] = at(k);
        benchmark::DoNotOptimize(s.tree.EntityAtPt(x + 25, y + 25));
      },
      [&](int k) {
        const auto [x, y] = at(k);
        benchmark::DoNotOptimize(peer.At(x + 25, y + 25));
      });
  state.SetLabel("per hit");
}
BENCHMARK(BM_RtreeEntityAtPt)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime();

// Views of about 100 of n squares at 997 places spread over the drawing.
std::vector<CView> SpreadViews(int64_t n) {
  const double side = 69000.0 * std::sqrt(100.0 / double(n));
  std::vector<CView> views(997);
  for (size_t k = 0; k < views.size(); ++k) {
    const int32_t x = -34500 + int32_t((k * 7919) % 997 * (69000 - side) / 997);
    const int32_t y = -34500 + int32_t((k * 4001) % 991 * (69000 - side) / 991);
    views[k].Set(x, y, x + int32_t(side), y + int32_t(side));
  }
  return views;
}

// Views of about 100 squares at places spread over the drawing, a new place
// each query; "answer" counts what the tree gives (every entity of the
// leaves the view meets), "rtree_answer" the squares the view meets.
void BM_RtreeEntitiesInView(benchmark::State& state) {
  Spread s(state.range(0));
  Peer peer(s.entities);
  const std::vector<CView> views = SpreadViews(state.range(0));
  std::vector<CDrwEntity*> answer;
  double ours = 0, theirs = 0;
  for (const CView& v : views) {
    s.tree.EntitiesInView(v, answer);
    ours += double(answer.size());
    theirs += double(peer.InView(v).size());
  }
  PairedBatches(
      state, 16,
      [&](int k) {
        s.tree.EntitiesInView(views[size_t(k) % views.size()], answer);
        benchmark::DoNotOptimize(answer.data());
      },
      [&](int k) { benchmark::DoNotOptimize(peer.InView(views[size_t(k) % views.size()]).data()); });
  state.counters["answer"] = ours / double(views.size());
  state.counters["rtree_answer"] = theirs / double(views.size());
  state.SetLabel("per query");
}
BENCHMARK(BM_RtreeEntitiesInView)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime();

// The first hits after the tree is built, and after one square is moved as
// the control moves it (out of the index, its points offset, in again; the
// rtree takes its box out and in): 10,000 hits scattered over the drawing,
// a new place each, each iteration on a tree and an rtree just built.
void FirstHits(benchmark::State& state, bool edited) {
  const int64_t n = state.range(0);
  constexpr int kHits = 10000;
  std::vector<double> mine, peer;
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto s = std::make_unique<Spread>(n);
    auto p = std::make_unique<Peer>(s->entities);
    const size_t count = s->corners.size();
    if (edited) {
      const CDrwEntityPtr& moved = s->entities[count / 2];
      const RECT r = moved->BoundingRect();
      p->tree.remove(Peer::Value(Peer::Box(Peer::Point(r.left, r.top), Peer::Point(r.right, r.bottom)), moved.get()));
      s->tree.RemoveEntity(*moved);
      moved->Translate(*MakePt(3, 3));
      s->tree.AddEntity(moved);
      const RECT m = moved->BoundingRect();
      p->tree.insert(Peer::Value(Peer::Box(Peer::Point(m.left, m.top), Peer::Point(m.right, m.bottom)), moved.get()));
    }
    state.ResumeTiming();
    auto at = [&](int k) { return s->corners[(size_t(k + round * 4099) * 7919) % count]; };
    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    for (int k = 0; k < kHits; ++k) {
      const auto [x, y] = at(k);
      benchmark::DoNotOptimize(s->tree.EntityAtPt(x + 25, y + 25));
    }
    const auto t1 = Clock::now();
    for (int k = 0; k < kHits; ++k) {
      const auto [x, y] = at(k);
      benchmark::DoNotOptimize(p->At(x + 25, y + 25));
    }
    const auto t2 = Clock::now();
    ++round;
    mine.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count() / kHits);
    peer.push_back(std::chrono::duration<double, std::nano>(t2 - t1).count() / kHits);
    state.SetIterationTime(mine.back() * kHits * 1e-9);
    state.PauseTiming();
    for (int k = 0; k < 1000; ++k) {
      const auto [x, y] = at(k);
      if (s->tree.EntityAtPt(x + 25, y + 25).get() != p->At(x + 25, y + 25)) {
        state.SkipWithError("the tree and the rtree disagree");
        return;
      }
    }
    p.reset();
    s.reset();
    state.ResumeTiming();
  }
  Report(state, mine, peer);
  state.SetLabel("per hit");
}
void BM_RtreeFirstHitsAfterBuild(benchmark::State& state) { FirstHits(state, false); }
void BM_RtreeFirstHitsAfterEdit(benchmark::State& state) { FirstHits(state, true); }
BENCHMARK(BM_RtreeFirstHitsAfterBuild)->Arg(100000)->UseManualTime()->Iterations(5);
BENCHMARK(BM_RtreeFirstHitsAfterEdit)->Arg(100000)->UseManualTime()->Iterations(5);

// What a redraw walks: the drawing order of views of about 100 squares at
// places spread over the drawing, a new place each query, against the
// rtree's query sorted by ZOrder.
void BM_RtreeDrawOrderInView(benchmark::State& state) {
  Spread s(state.range(0));
  Peer peer(s.entities);
  const std::vector<CView> views = SpreadViews(state.range(0));
  for (const CView& v : views) benchmark::DoNotOptimize(s.tree.DrawOrderInView(v));
  PairedBatches(
      state, 16, [&](int k) { benchmark::DoNotOptimize(s.tree.DrawOrderInView(views[size_t(k) % views.size()])); },
      [&](int k) { benchmark::DoNotOptimize(peer.InView(views[size_t(k) % views.size()]).data()); });
  state.SetLabel("per query");
}
BENCHMARK(BM_RtreeDrawOrderInView)->Arg(1000)->Arg(100000)->UseManualTime();

}  // namespace
