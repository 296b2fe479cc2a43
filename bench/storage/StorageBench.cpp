// Compound files against plain files: writing, committing and reading a large
// document, and opening a large file to read one small stream.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "storage/Root.h"

namespace {

using namespace structured;

std::string Folder() {
  static std::string dir = [] {
    std::string t = (std::filesystem::temp_directory_path() / "storage-bench-XXXXXX").string();
    return std::string(mkdtemp(t.data()));
  }();
  return dir;
}

const std::string& Block() {
  static std::string b = [] {
    std::string s(50 * 1024 * 1024 / 1000, '\0');
    for (size_t i = 0; i < s.size(); ++i) s[i] = char(i * 131 + i / 7);
    return s;
  }();
  return b;
}

// 1,000 streams of 52 KB (50 MB) in ten storages: write, commit, reopen, read all.
void BM_DocumentWriteCommitRead(benchmark::State& state) {
  std::string f = Folder() + "/doc.cfb";
  std::string buf(Block().size(), '\0');
  for (auto _ : state) {
    Root r;
    {
      auto root = r.CreateCompoundFile(f, STGM_CREATE | STGM_TRANSACTED | STGM_SHARE_DENY_WRITE | STGM_READWRITE);
      for (int s = 0; s < 10; ++s) {
        auto sub = root->CreateStorage("S" + std::to_string(s), 0x1012);
        for (int i = 0; i < 100; ++i) {
          auto st = sub->CreateStream("stream" + std::to_string(i), 0x1012);
          st->Write(Block().data(), Block().size());
        }
      }
      root->Commit();
    }
    auto root = r.OpenCompoundFile(f, STGM_TRANSACTED | STGM_SHARE_DENY_WRITE | STGM_READ);
    for (int s = 0; s < 10; ++s) {
      auto sub = root->OpenStorage("S" + std::to_string(s), 0x10);
      for (int i = 0; i < 100; ++i)
        benchmark::DoNotOptimize(sub->OpenStream("stream" + std::to_string(i), 0x10)->Read(buf.data(), buf.size()));
    }
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * 1000 * int64_t(Block().size()));
}
BENCHMARK(BM_DocumentWriteCommitRead)->Unit(benchmark::kMillisecond);

// The yardstick: the same bytes written to a plain file, flushed, renamed and read back.
void BM_PlainFileWriteRead(benchmark::State& state) {
  std::string f = Folder() + "/plain.bin";
  std::string buf(Block().size(), '\0');
  for (auto _ : state) {
    {
      FILE* out = std::fopen((f + ".new").c_str(), "wb");
      for (int i = 0; i < 1000; ++i) std::fwrite(Block().data(), 1, Block().size(), out);
      std::fflush(out);
      fsync(fileno(out));
      std::fclose(out);
      std::filesystem::rename(f + ".new", f);
    }
    FILE* in = std::fopen(f.c_str(), "rb");
    for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(std::fread(buf.data(), 1, buf.size(), in));
    std::fclose(in);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * 1000 * int64_t(Block().size()));
}
BENCHMARK(BM_PlainFileWriteRead)->Unit(benchmark::kMillisecond);

// Opening reads the header, the DIFAT and the directory, and the FAT only where
// the directory lies: with the same ten streams, the time stays flat as the
// file grows from 10 to 100 MB.
void BM_OpenLargeFileReadOneStream(benchmark::State& state) {
  int64_t mb = state.range(0);
  std::string f = Folder() + "/large" + std::to_string(mb) + ".cfb";
  if (!std::filesystem::exists(f)) {
    Root r;
    auto root = r.CreateCompoundFile(f, STGM_CREATE | STGM_TRANSACTED | STGM_SHARE_DENY_WRITE | STGM_READWRITE);
    std::string chunk(size_t(mb) * 1024 * 1024 / 10, 'x');
    for (int i = 0; i < 10; ++i)
      root->CreateStream("big" + std::to_string(i), 0x1012)->Write(chunk.data(), chunk.size());
    root->CreateStream("small", 0x1012)->Write(chunk.data(), 1024);
    root->Commit();
  }
  char buf[1024];
  for (auto _ : state) {
    Root r;
    auto root = r.OpenCompoundFile(f, STGM_TRANSACTED | STGM_SHARE_DENY_WRITE | STGM_READ);
    benchmark::DoNotOptimize(root->OpenStream("small", 0x10)->Read(buf, sizeof buf));
  }
}
BENCHMARK(BM_OpenLargeFileReadOneStream)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
