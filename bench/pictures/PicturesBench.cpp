// The picture export of a 4,000 × 3,000 picture (target: under 400 ms), and
// the project tree's add, find and remove of 500 to 5,000 pictures, which
// should grow linearly with the count.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "pictures/cDIBSection.h"
#include "pictures/mIntelJPEGLibrary.h"
#include "project/CvProject.h"

namespace {

void BM_ExportLargePicture(benchmark::State& state) {
  ::setenv("XDG_STATE_HOME", "/tmp/pw_bench_state", 1);
  const int32_t w = 4000, h = 3000;
  std::vector<uint32_t> pixels(size_t(w) * h);
  // Every pixel is opaque and differs from its neighbours, so the encoder gets no flat areas. At x
  // = 300, y = 2 the bytes are 300 & 255 = 0x2C, 0x02 and 302 & 255 = 0x2E, which gives
  // 0xFF2C022E.
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      pixels[size_t(y) * w + x] =
          0xFF000000u | uint32_t(x & 255) << 16 | uint32_t(y & 255) << 8 | uint32_t((x ^ y) & 255);
  forms::Picture picture(w, h, std::move(pixels));
  // The process id keeps two runs at the same time from writing to one file.
  const auto path = std::filesystem::temp_directory_path() / ("pw_bench_" + std::to_string(::getpid()) + ".jpg");
  for (auto _ : state) {
    // Made anew in each pass, so the time covers the conversion from the picture as well as the
    // encoding and the file write.
    designer::cDIBSection dib;
    dib.CreateFromPicture(&picture);
    designer::mIntelJPEGLibrary::SaveDibAsJpeg(dib, path.string(), 90);
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_ExportLargePicture)->Unit(benchmark::kMillisecond);

// Adds n pictures and asks for each.
void BM_TreeAddFind(benchmark::State& state) {
  ::setenv("XDG_STATE_HOME", "/tmp/pw_bench_state", 1);
  const int n = int(state.range(0));
  std::vector<std::string> names;
  for (int i = 0; i < n; ++i) names.push_back("Picture" + std::to_string(i));
  designer::CvProject project;
  for (auto _ : state) {
    // One project object serves all passes, so each has to start over before it adds the same
    // names again.
    project.NewProj("Plan");
    for (const auto& name : names) project.AddPicture(name, false);
    // Every name asked for was just added, so only hits are timed, not misses.
    for (const auto& name : names) benchmark::DoNotOptimize(project.PicExists(name));
  }
  state.SetComplexityN(n);
}
// Without a curve given, Complexity picks the one that fits best, so growth faster than linear
// shows by name in the report.
BENCHMARK(BM_TreeAddFind)->Arg(500)->Arg(1000)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity();

// Adds n pictures, asks for each and removes them all.
void BM_TreeAddFindRemove(benchmark::State& state) {
  ::setenv("XDG_STATE_HOME", "/tmp/pw_bench_state", 1);
  const int n = int(state.range(0));
  std::vector<std::string> names;
  for (int i = 0; i < n; ++i) names.push_back("Picture" + std::to_string(i));
  designer::CvProject project;
  for (auto _ : state) {
    project.NewProj("Plan");
    for (const auto& name : names) project.AddPicture(name, false);
    for (const auto& name : names) benchmark::DoNotOptimize(project.PicExists(name));
    // Going in the order of adding takes out the oldest picture each time; shifting the rest down
    // at every removal would show here as quadratic growth.
    for (const auto& name : names) project.RemoveNode(name, designer::ProjectFolder::Pictures);
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_TreeAddFindRemove)->Arg(500)->Arg(1000)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
