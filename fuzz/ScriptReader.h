// The byte script several fuzzers read: single bytes (an operation, a type)
// and texts, each running up to the next 0 byte. Past the end a byte reads 0
// and a text reads empty.
#pragma once

#include <cstdint>
#include <string>

namespace fuzzing {

struct ScriptReader {
  const uint8_t* p;
  const uint8_t* end;
  bool more() const { return p < end; }
  uint8_t byte() { return p < end ? *p++ : 0; }
  std::string text() {
    std::string out;
    while (p < end && *p != 0) out += char(*p++);
    if (p < end) ++p;
    return out;
  }
};

}  // namespace fuzzing
