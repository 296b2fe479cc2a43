// The settings file as found on disk: whatever it holds is read as far as it
// parses, and what the store would write back reads as the same settings.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "registry/SettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  registry::Parsed parsed = registry::ParseSettings(text);
  std::string written = registry::FormatSettings(parsed.keys);
  registry::Parsed again = registry::ParseSettings(written);
  if (again.skipped != 0 || registry::FormatSettings(again.keys) != written) __builtin_trap();
  return 0;
}
