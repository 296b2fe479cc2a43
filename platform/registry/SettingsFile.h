// The text form of the settings file: UTF-8 lines, a key line "[path]" and
// under it one "name=value" line per value. "%" followed by two hex digits
// stands for a byte that may not appear as it is: "%", control characters and,
// in names, "=", "[", "]" and "#"; a key's parts are escaped the same way.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace registry {

// Key paths and value names compare without regard to ASCII case.
std::string Fold(std::string_view text);
// "A\\B\" becomes "A\B": a path without empty parts.
std::string NormalPath(std::string_view path);

struct Key {
  std::string name;  // the path as first written
  // by folded value name: the name as written and the text
  std::map<std::string, std::pair<std::string, std::string>> values;
};

// Every key by its folded path; every ancestor of a key is a key too.
using Keys = std::map<std::string, Key>;

struct Parsed {
  Keys keys;
  std::size_t skipped = 0;  // damaged lines, and a cut tail of a huge file
};

// Files beyond this size are read up to it; what lies beyond is damage.
inline constexpr std::size_t kMaxFileSize = 16u << 20;

Parsed ParseSettings(std::string_view text);
std::string FormatSettings(const Keys& keys);

// Adds the key at a normalised path with its ancestors; returns it.
Key& AddKey(Keys& keys, const std::string& path);

}  // namespace registry
