// A command-bar layout file as found on disk: it is read whole or refused,
// and what a read gives is written back to text that reads the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "forms/CommandBarLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto bands = forms::ParseCommandBarLayout(text);
  if (!bands) return 0;
  std::string written = forms::FormatCommandBarLayout(*bands);
  auto again = forms::ParseCommandBarLayout(written);
  if (!again || *again != *bands || forms::FormatCommandBarLayout(*again) != written) __builtin_trap();
  return 0;
}
