// The stored text of a selector for the benchmarks: a header of props names
// and items rows of numbers and words, each line ending with the spare
// column's comma.
#pragma once

#include <cstdint>
#include <string>

inline std::string SelectorStream(int32_t items, int32_t props) {
  std::string s;
  for (int32_t c = 0; c < props; ++c) s += "Prop" + std::to_string(c) + ",";
  s += "\r\n";
  for (int32_t r = 0; r < items; ++r) {
    for (int32_t c = 0; c < props; ++c) s += (c % 2 ? std::to_string(r * 7 + c) : "item" + std::to_string(r)) + ",";
    s += "\r\n";
  }
  return s;
}
