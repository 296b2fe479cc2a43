// Shared helpers of the storage tests: a scratch folder and error checks.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "automation/Error.h"
#include "storage/Root.h"

namespace structured::testing {

// Declare it before the Root in a test: locals are destroyed in reverse order, so the storages are
// released before their folder is removed.
class ScratchDir {
 public:
  ScratchDir() {
    // Must be a writable string, because mkdtemp replaces the six X characters in place.
    std::string t = (std::filesystem::temp_directory_path() / "structured-XXXXXX").string();
    path_ = mkdtemp(t.data());
  }
  ~ScratchDir() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string File(const std::string& name) const { return (std::filesystem::path(path_) / name).string(); }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// A file that cannot be opened reads as an empty string.
inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The same n and seed always give the same bytes, so tests can recompute the expected content. The
// arithmetic wraps at 32 bits.
inline std::string Pattern(size_t n, unsigned seed) {
  std::string s(n, '\0');
  uint32_t x = seed * 2654435761u + 1;
  for (auto& c : s) {
    x = x * 1664525u + 1013904223u;
    c = char(x >> 24);
  }
  return s;
}

inline void PutBytes(Storage& st, const std::string& name, const std::string& bytes) {
  // Replaces an existing stream, and closes the new one on return.
  auto s = st.CreateStream(name, STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE);
  s->Write(bytes.data(), bytes.size());
}

inline std::string GetBytes(Storage& st, const std::string& name) {
  auto s = st.OpenStream(name, STGM_SHARE_EXCLUSIVE | STGM_READ);
  std::string b(s->Size(), '\0');
  // A short read shortens the result, so it shows up as a mismatch.
  b.resize(s->Read(b.data(), b.size()));
  return b;
}

// Runs f and gives the number of the automation::Error it raised (0: none).
template <class F>
int32_t ErrorOf(F&& f) {
  // Other exception types pass through and fail the test.
  try {
    f();
  } catch (const automation::Error& e) {
    return e.Number();
  }
  return 0;
}

}  // namespace structured::testing
