// A full redraw of the grid drawing control with 10,000 entities in view,
// bare, labelled, or labelled and each linked to the next in its row,
// painted on a 1920 by 1080 raster (the target is 16 ms, one frame), of the
// same view again or of a view moved a little since the last redraw.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include <memory>
#include <string>

#include "drawing/PlotboardControl.h"
#include "forms/PropertyBag.h"
#include "gdi/qt/QtDeviceContext.h"

namespace {

using namespace plotboard;

void EnsureApplication() {
  if (QGuiApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "bench_plotboard_refresh";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
}

// 100 rows of 100 squares of 40 units, 60 apart.
std::shared_ptr<Plotboard> Drawing(bool labelled, bool linked) {
  auto pb = std::make_shared<Plotboard>();
  forms::PropertyBag bag;
  pb->Load(bag);
  pb->setGridX(60);
  pb->setGridY(60);
  CDrwEntityPtr previous;
  for (int32_t i = 0; i < 10000; ++i) {
    const int32_t x = (i % 100) * 60, y = (i / 100) * 60;
    auto e = pb->CreateNewEntity();
    e->pts()->Add(x, y);
    e->pts()->Add(x + 40, y + 40);
    std::string label = "E";
    label += std::to_string(i + 1);
    if (labelled) e->setLabel(label);
    std::string name;
    pb->AddEntity(0, name, true);
    CDrwEntityPtr added = pb->Entities()->Last();
    if (linked && i % 100 != 0) previous->AddLink(added);
    previous = added;
  }
  return pb;
}

void BM_RefreshTenThousandInView(benchmark::State& state) {
  EnsureApplication();
  auto pb = Drawing(state.range(0) >= 1, state.range(0) == 2);
  QImage raster(1920, 1080, QImage::Format_RGB32);
  gdi::QtDeviceContext dc(raster);
  // Moved, the view goes right by 7 units (about 2.2 pixels) a redraw,
  // within 20 units, so every entity stays in view.
  const bool moved = state.range(1) != 0;
  int32_t shift = 0;
  for (auto _ : state) {
    pb->DrawOnDC(&dc, -20 + shift, 6020 + shift, -20, 6020);
    if (moved) shift = (shift + 7) % 20;
  }
  state.counters["target_ms"] = 16;
  for (const auto& n : *pb->Entities()) n.item->ReleaseLinks();
}
// 0 bare, 1 labelled, 2 labelled and linked; then the same view each time
// (0) or one moved by a fraction of the grid each time, as a pan moves it (1).
BENCHMARK(BM_RefreshTenThousandInView)
    ->ArgsProduct({{2, 1, 0}, {0, 1}})
    ->ArgNames({"kind", "moved"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
