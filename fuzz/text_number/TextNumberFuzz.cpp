// Numbers and 8-bit text read from files: decoding and the number readers.
#include <cstddef>
#include <cstdint>
#include <string>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "scripting/TextCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string text = scripting::DecodeText(bytes);
  // Whatever the bytes were, decoded text has to be valid UTF-8.
  if (!scripting::IsValidUtf8(text)) __builtin_trap();
  (void)scripting::EncodeAnsi(text);
  double d;
  bool numeric = automation::ParseNumber(text, d);
  try {
    double v = automation::Val(text);
    (void)v;
    // Only text the parser accepted goes through the round trip from number to string; an error
    // raised on the way is an allowed outcome.
    if (numeric) (void)automation::CStr(automation::CDbl(text));
  } catch (const automation::Error&) {}
  return 0;
}
