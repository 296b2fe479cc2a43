// Fetching objects into the cache ahead of their use, for redraws that walk
// many objects lying apart in memory.
#pragma once

#include <cstddef>

namespace plotboard {

// Every cache line of *p, or only its first lines; nothing for a null pointer.
template <class T>
void PrefetchObject(const T* p, size_t lines = sizeof(T) / 64 + 1) {
  if (!p) return;
  const auto* bytes = reinterpret_cast<const char*>(p);
  for (size_t at = 0; at < sizeof(T) && at < lines * 64; at += 64) __builtin_prefetch(bytes + at);
}

}  // namespace plotboard
