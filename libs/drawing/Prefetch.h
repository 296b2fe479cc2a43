// Fetching objects into the cache ahead of their use, for redraws that walk
// many objects lying apart in memory.
#pragma once

#include <cstddef>

namespace plotboard {

// Every cache line of *p; nothing for a null pointer.
template <class T>
void PrefetchObject(const T* p) {
  if (!p) return;
  const auto* bytes = reinterpret_cast<const char*>(p);
  for (size_t at = 0; at < sizeof(T); at += 64) __builtin_prefetch(bytes + at);
}

}  // namespace plotboard
