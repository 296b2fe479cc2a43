// The settings store: opening a file of 1,000 keys and reading every value of
// it, as the designer does at start-up.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "registry/Store.h"

namespace {

const std::string kRoot = "SOFTWARE\\Velmora Corporation\\pwqDesigner\\";

// Spreads the keys over 20 groups: 45 gives Group5\Key45, and 1,000 keys make 50 to a group.
std::string KeyName(int i) { return kRoot + "Group" + std::to_string(i % 20) + "\\Key" + std::to_string(i); }

// 1,000 keys of five values each, written by a store.
const std::string& File() {
  // A static set by its first call, so the file is written once however often the benchmark
  // function is run.
  static std::string file = [] {
    std::string t = (std::filesystem::temp_directory_path() / "registry-bench-XXXXXX").string();
    std::string path = std::string(::mkdtemp(t.data())) + "/registry";
    registry::Keys keys;
    for (int i = 0; i < 1000; ++i) {
      auto& key = registry::AddKey(keys, KeyName(i));
      for (int v = 0; v < 5; ++v) {
        std::string name = "Value" + std::to_string(v);
        // Filed under the folded name, with the spelling as given kept in the entry. The number
        // differs for each value: key 3, value 2 gets Design 17.
        key.values[registry::Fold(name)] = {name, "/home/user/designs/Design " + std::to_string(i * 5 + v) + ".pwq"};
      }
    }
    // The unnamed stream closes at the end of this statement, so the file is complete before its
    // path is handed out.
    std::ofstream(path, std::ios::binary) << registry::FormatSettings(keys);
    return path;
  }();
  return file;
}

void BM_ReadStoreOf1000Keys(benchmark::State& state) {
  const std::string& file = File();
  std::vector<std::string> keys;
  for (int i = 0; i < 1000; ++i) keys.push_back(KeyName(i));
  for (auto _ : state) {
    registry::Store store(file);
    std::size_t found = 0;
    // Two of the names differ in case from those written, so the count reaches 1,000 × 5 = 5,000
    // only if lookups ignore case.
    for (const auto& k : keys)
      for (const char* name : {"Value0", "value1", "VALUE2", "Value3", "Value4"})
        found += store.Value(k, name).has_value();
    if (found != 5000) state.SkipWithError("values missing");
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_ReadStoreOf1000Keys)->Unit(benchmark::kMillisecond);

}  // namespace
