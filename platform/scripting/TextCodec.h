// Text of streams and files: 8-bit text read as UTF-8 when it is valid UTF-8,
// otherwise as Windows-1252; written as UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace scripting {

bool IsValidUtf8(std::string_view bytes);
// Bytes of a stream or file as UTF-8 text.
std::string DecodeText(std::string_view bytes);
// DecodeText of bytes the caller gives up: valid UTF-8 comes back in their
// own buffer, uncopied.
std::string TextOfBytes(std::string&& bytes);
// UTF-8 text as the bytes to store.
std::string EncodeText(std::string_view text);
// Windows-1252 bytes to UTF-8, and back ("?" for characters it lacks).
std::string DecodeAnsi(std::string_view bytes);
std::string EncodeAnsi(std::string_view text);
// The code point of the first character of UTF-8 text (U+FFFD when the text
// does not start with one), and the UTF-8 bytes of a code point.
uint32_t FirstCodePoint(std::string_view text);
std::string Utf8Of(uint32_t codePoint);
void AppendUtf8(std::string& out, uint32_t codePoint);
// The length of the UTF-8 sequence at i of text, with its code point in
// codePoint; 0 when no well-formed sequence of a Unicode scalar value starts there.
size_t NextUtf8(std::string_view text, size_t i, uint32_t& codePoint);
// The system's code page of single-byte text (string buffers, byte arrays):
// a character that Windows-1252 has is its one byte there; any other is the
// byte 0x81, which Windows-1252 leaves unassigned, followed by the
// character's UTF-8 bytes. Every text reads back as it was written; bytes
// that follow no such lead (older Windows-1252 data) read as Windows-1252.
std::string EncodeSystemAnsi(std::string_view text);
std::string DecodeSystemAnsi(std::string_view bytes);

}  // namespace scripting
