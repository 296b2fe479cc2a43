// The quadtree: hits at 1,000 and 100,000 entities (the time per hit should
// grow with the depth, not the count), view queries by the size of their
// answer, and a stack of squares on one place.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "drawing/CQuadTree.h"

namespace {

using namespace plotboard;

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

}  // namespace
