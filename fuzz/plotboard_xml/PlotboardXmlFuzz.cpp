// Any text restored as a drawing of the grid drawing control: the restore
// never crashes or hangs, and when it fails the drawing is as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unordered_set>
#include <vector>

#include "automation/Error.h"
#include "drawing/PlotboardControl.h"
#include "forms/PropertyBag.h"

namespace {

using namespace plotboard;

// Linked entities hold each other, also those outside the drawing: release
// every link collection reachable from the control's entities.
void Dismantle(Plotboard& pb) {
  std::unordered_set<const CDrwEntity*> seen;
  std::vector<CDrwEntityPtr> entities;
  auto visit = [&](const CDrwEntityPtr& e) {
    if (e && seen.insert(e.get()).second) entities.push_back(e);
  };
  visit(pb.CurrentEntity());
  for (const auto* c : {&pb.Entities(), &pb.SelectedEntities(), &pb.HilightedEntities()})
    for (const auto& n : **c) visit(n.item);
  for (size_t i = 0; i < entities.size(); ++i) {
    for (const auto& n : *entities[i]->Links()) visit(n.item);
    for (const auto& n : *entities[i]->Parents()) visit(n.item);
  }
  for (const auto& e : entities) e->ReleaseLinks();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetNotifier([](const std::string&, int32_t) {});
  auto pb = std::make_shared<Plotboard>();
  forms::PropertyBag bag;
  pb->Load(bag);
  pb->setWidth(3000);
  pb->setHeight(3000);
  pb->setPainter(nullptr);
  for (int32_t id = 1; id <= 2; ++id) {
    auto e = pb->CreateNewEntity();
    e->setType_(deRectangle);
    e->pts()->Add(id * 100, 0);
    e->pts()->Add(id * 100 + 50, 50);
    pb->AddEntity(id);
  }
  const std::string before = pb->SaveToXML();
  try {
    pb->RestoreFromXML(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const automation::Error&) {
    if (pb->SaveToXML() != before) std::abort();
  }
  try {
    pb->SaveToXML();
  } catch (const automation::Error&) {}
  Dismantle(*pb);
  pb->Terminate();
  return 0;
}
