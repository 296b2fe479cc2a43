/*
 * Times a full round trip of an object graph: one CKeepsack stores a collection of linked parts,
 * and a second, new one takes over its contents and rebuilds the graph. Each part writes and reads
 * its own properties, and a class lookup makes the empty objects they are read into. The graph is
 * built once, outside the timed loop, and the times are fitted to a linear curve.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "automation/Collection.h"
#include "persist/CKeepsack.h"

namespace {

using automation::Variant;
using keepsack::CKeepsack;

// Five values, the last one another object of the graph.
class Part : public automation::Dispatch, public keepsack::IClassPersistable {
 public:
  Variant Name, Count, Value, Flag, Peer;
  void WriteProperties(CKeepsack& bag) override {
    bag.WriteProperty("Name", Name);
    bag.WriteProperty("Count", Count);
    bag.WriteProperty("Value", Value);
    bag.WriteProperty("Flag", Flag);
    bag.WriteProperty("Peer", Peer);
  }
  // Each name has to match the one WriteProperties gives, as the name is all that ties a value to
  // its field.
  void ReadProperties(CKeepsack& bag) override {
    Name = bag.ReadProperty("Name");
    Count = bag.ReadProperty("Count");
    Value = bag.ReadProperty("Value");
    Flag = bag.ReadProperty("Flag");
    Peer = bag.ReadProperty("Peer");
  }
  int32_t UCID() const override { return 1; }
};

class Parts : public keepsack::IClassLookup {
 public:
  // Part is the one class here with a UCID, so the id asked for makes no difference.
  automation::ObjectPtr CreateClass(int32_t&) override { return std::make_shared<Part>(); }
};

// Every odd part is also the peer of the part before it: half are shared.
std::shared_ptr<automation::Collection> Graph(int64_t n) {
  auto all = std::make_shared<automation::Collection>();
  std::vector<std::shared_ptr<Part>> parts;
  for (int64_t i = 0; i < n; ++i) {
    auto p = std::make_shared<Part>();
    p->Name = "Part " + std::to_string(i);
    p->Count = int32_t(i);
    p->Value = double(i) / 4;
    p->Flag = i % 3 == 0;
    p->Peer = nullptr;
    parts.push_back(p);
    all->Add(Variant(p));
  }
  // With n = 5, parts 0 and 2 get parts 1 and 3 as peers and part 4 keeps its null.
  for (int64_t i = 0; i + 1 < n; i += 2) parts[size_t(i)]->Peer = parts[size_t(i + 1)];
  return all;
}

void BM_StoreAndRestore(benchmark::State& state) {
  auto graph = Graph(state.range(0));
  auto lookup = std::make_shared<Parts>();
  for (auto _ : state) {
    CKeepsack out;
    out.Store(graph);
    CKeepsack in;
    in.setClassLookup(lookup);
    in.setContents(out.Contents());
    benchmark::DoNotOptimize(in.Restore());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StoreAndRestore)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
