/*
 * Converts text between UTF-8 and Windows-1252 on top of two primitives, one that appends a code
 * point as UTF-8 and one that reads a single sequence strictly. Detection judges the whole input
 * at once: one ill-formed sequence makes all of it read as Windows-1252. The two encoders to
 * single bytes share one walk over the characters and differ in what they write for a character
 * the code page lacks. No state is kept between calls.
 */
#include "scripting/TextCodec.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace scripting {

// Expects a Unicode scalar value and does not check it. For example, 0x20AC takes the three-byte
// branch and gives E2 82 AC.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

// The byte at i is read before any length check, so i must be below the size. After a return of 0,
// cp may hold a partial value.
size_t NextUtf8(std::string_view s, size_t i, uint32_t& cp) {
  auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = b(i);
  if (c < 0x80) {
    cp = c;
    return 1;
  }
  size_t n;
  uint32_t min;
  if ((c & 0xE0) == 0xC0) n = 2, cp = c & 0x1F, min = 0x80;
  else if ((c & 0xF0) == 0xE0) n = 3, cp = c & 0x0F, min = 0x800;
  else if ((c & 0xF8) == 0xF0) n = 4, cp = c & 0x07, min = 0x10000;
  else return 0;
  // Checked before the continuation bytes are read, so a sequence cut off by the end of the text
  // gives 0.
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  // The minimum refuses overlong forms: C0 80 decodes to 0, which is below 0x80.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

namespace {
// Code points of 0x80..0x9F in Windows-1252; 0 where the code page has none.
constexpr uint16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

constexpr unsigned char kWideLead = 0x81;

// The Windows-1252 byte of a code point; 0 when the code page lacks it.
unsigned char Byte1252(uint32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
  // A slot without a character stands for the control code of the same number, so U+0081 becomes
  // byte 0x81 and decodes back to U+0081.
  for (int k = 0; k < 32; ++k)
    if (kHigh[k] == cp || (kHigh[k] == 0 && cp == uint32_t(0x80 + k))) return static_cast<unsigned char>(0x80 + k);
  // U+0000 also gives 0, through the first return, so callers test cp as well before they take 0
  // as "lacking".
  return 0;
}

void AppendDecoded1252(std::string& out, unsigned char c) {
  if (c < 0x80) out += char(c);
  else if (c < 0xA0) AppendUtf8(out, kHigh[c - 0x80] ? kHigh[c - 0x80] : c);
  else AppendUtf8(out, c);
}

}  // namespace

uint32_t FirstCodePoint(std::string_view text) {
  uint32_t cp;
  return !text.empty() && NextUtf8(text, 0, cp) ? cp : 0xFFFD;
}

std::string Utf8Of(uint32_t codePoint) {
  std::string out;
  AppendUtf8(out, codePoint);
  return out;
}

bool IsValidUtf8(std::string_view s) {
  uint32_t cp;
  for (size_t i = 0; i < s.size();) {
    // Runs of ASCII, the most of any text, eight bytes at a time.
    while (i + 8 <= s.size()) {
      uint64_t word;
      std::memcpy(&word, s.data() + i, 8);
      // The mask picks the top bit of each of the eight bytes; one set bit means a byte that is
      // not ASCII.
      if (word & 0x8080808080808080ull) break;
      i += 8;
    }
    // Steps singly up to the byte that stopped the word loop, or through a tail shorter than eight
    // bytes.
    if (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) {
      ++i;
      continue;
    }
    if (i == s.size()) break;
    size_t n = NextUtf8(s, i, cp);
    if (!n) return false;
    i += n;
  }
  return true;
}

std::string DecodeAnsi(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (unsigned char c : bytes) AppendDecoded1252(out, c);
  return out;
}

std::string DecodeText(std::string_view bytes) {
  if (IsValidUtf8(bytes)) return std::string(bytes);
  return DecodeAnsi(bytes);
}

std::string TextOfBytes(std::string&& bytes) {
  if (IsValidUtf8(bytes)) return std::move(bytes);
  return DecodeAnsi(bytes);
}

std::string EncodeText(std::string_view text) { return std::string(text); }

namespace {
// Text to single bytes: each character with its code point and UTF-8
// sequence goes through put; a byte that is not UTF-8 stays as it is.
template <class Put>
std::string EncodeEach(std::string_view text, Put put) {
  std::string out;
  out.reserve(text.size());
  uint32_t cp;
  for (size_t i = 0; i < text.size();) {
    size_t n = NextUtf8(text, i, cp);
    if (!n) {
      // Bytes that start no valid sequence bypass put, so they get neither a question mark nor a
      // lead byte.
      out += text[i++];
      continue;
    }
    put(out, cp, text.substr(i, n));
    i += n;
  }
  return out;
}
}  // namespace

std::string EncodeAnsi(std::string_view text) {
  return EncodeEach(text, [](std::string& out, uint32_t cp, std::string_view) {
    const unsigned char b = Byte1252(cp);
    out += cp && !b ? '?' : char(b);
  });
}

std::string EncodeSystemAnsi(std::string_view text) {
  return EncodeEach(text, [](std::string& out, uint32_t cp, std::string_view sequence) {
    const unsigned char b = Byte1252(cp);
    if (cp && (!b || b == kWideLead)) {  // U+0081 too, so that every lead byte starts a character
      out += char(kWideLead);
      out.append(sequence);
    } else {
      out += char(b);
    }
  });
}

std::string DecodeSystemAnsi(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  uint32_t cp;
  for (size_t i = 0; i < bytes.size();) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    size_t n;
    // A lead counts only before a sequence of two or more bytes: 81 D0 96 reads as U+0416, while
    // 81 41 reads as U+0081 and then "A".
    if (c == kWideLead && i + 1 < bytes.size() && (n = NextUtf8(bytes, i + 1, cp)) > 1) {
      out.append(bytes.substr(i + 1, n));
      i += 1 + n;
      continue;
    }
    AppendDecoded1252(out, c);
    ++i;
  }
  return out;
}

}  // namespace scripting
