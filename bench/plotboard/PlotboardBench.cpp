// The grid drawing control's rebuilds of shared segments and vertices, its
// deselection and its drawing XML, from 1,000 to 20,000 entities: each should
// grow linearly with the drawing (look at the fitted complexity and the time per entity).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "drawing/PlotboardControl.h"
#include "forms/PropertyBag.h"
#include "gdi/RecordingDeviceContext.h"

namespace {

using namespace plotboard;

constexpr int32_t kSide = 50;

// A control holding n squares side by side in rows, so that neighbours share
// edges and corners.
std::shared_ptr<Plotboard> Board(int64_t n) {
  auto pb = std::make_shared<Plotboard>();
  forms::PropertyBag bag;
  pb->Load(bag);
  const int32_t perRow = int32_t(std::ceil(std::sqrt(double(n))));
  for (int32_t i = 0; i < n; ++i) {
    const int32_t x = -25000 + (i % perRow) * kSide, y = -25000 + (i / perRow) * kSide;
    auto e = pb->CreateNewEntity();
    e->setType_(dePolygon);
    e->pts()->Add(x, y);
    e->pts()->Add(x + kSide, y);
    e->pts()->Add(x + kSide, y + kSide);
    e->pts()->Add(x, y + kSide);
    std::string name;
    pb->AddEntity(0, name, true);
  }
  return pb;
}

void BM_BuildSegments(benchmark::State& state) {
  auto pb = Board(state.range(0));
  for (auto _ : state) pb->BuildSegments();
  state.counters["segments"] = double(pb->Segments()->Count());
  state.SetComplexityN(state.range(0));
}

void BM_BuildVertices(benchmark::State& state) {
  auto pb = Board(state.range(0));
  for (auto _ : state) pb->BuildVertices();
  state.counters["vertices"] = double(pb->Vertices()->Count());
  state.SetComplexityN(state.range(0));
}

// Each entity is redrawn on the control's recording surface, through a
// wrapper of its own (no redraw is running).
void BM_DeSelectEntities(benchmark::State& state) {
  auto pb = Board(state.range(0));
  auto* surface = dynamic_cast<gdi::RecordingDeviceContext*>(pb->hDC());
  for (auto _ : state) {
    state.PauseTiming();
    for (const auto& n : *pb->Entities()) pb->SelectEntity(n.item, false, true, true, true);
    if (surface) surface->ClearCalls();
    state.ResumeTiming();
    pb->DeSelectEntities();
  }
  state.SetComplexityN(state.range(0));
}

// The drawing as XML and back; both should grow linearly with the entities.
void BM_SaveToXML(benchmark::State& state) {
  auto pb = Board(state.range(0));
  size_t bytes = 0;
  for (auto _ : state) bytes = pb->SaveToXML().size();
  state.counters["bytes"] = double(bytes);
  state.SetComplexityN(state.range(0));
}

void BM_RestoreFromXML(benchmark::State& state) {
  const std::string xml = Board(state.range(0))->SaveToXML();
  auto pb = Board(0);
  for (auto _ : state) pb->RestoreFromXML(xml);
  state.counters["entities"] = double(pb->Entities()->Count());
  state.SetComplexityN(state.range(0));
}

// One move of an entity drag: the ghost of the dragged entity, whatever the
// drawing holds.
void BM_EntityDragMove(benchmark::State& state) {
  auto pb = Board(state.range(0));
  pb->setWidth(10500);
  pb->setHeight(10500);
  pb->setMinX(-25100);
  pb->setMaxX(-24400);
  pb->setMinY(-25100);
  pb->setMaxY(-24400);
  pb->setEditMode(emMoveEntity);
  pb->PlotMouseDown(1, 0, -24975, -24975);
  float x = -24975;
  for (auto _ : state) {
    x = x > -24975 ? -24975 : -24965;
    pb->PlotMouseMove(1, 0, x, -24975);
  }
  pb->PlotMouseUp(1, 0, x, -24975);
  state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_BuildSegments)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_BuildVertices)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_DeSelectEntities)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_SaveToXML)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_RestoreFromXML)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_EntityDragMove)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace
