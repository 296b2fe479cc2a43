// Text of streams and files: 8-bit text read as UTF-8 when it is valid UTF-8,
// otherwise as Windows-1252; written as UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace scripting {

bool IsValidUtf8(std::string_view bytes);
// Bytes of a stream or file as UTF-8 text.
std::string DecodeText(std::string_view bytes);
// UTF-8 text as the bytes to store.
std::string EncodeText(std::string_view text);
// Windows-1252 bytes to UTF-8, and back ("?" for characters it lacks).
std::string DecodeAnsi(std::string_view bytes);
std::string EncodeAnsi(std::string_view text);

}  // namespace scripting
