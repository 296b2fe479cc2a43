/*
 * Reads and writes a tree of keys with named values as text: a [path] line for each key, then its
 * name=value lines, with awkward bytes written as % and two hex digits. ParseSettings undoes the
 * escapes, files keys and values under their folded names with the written spelling beside them,
 * and counts what it cannot take instead of failing. FormatSettings goes the other way through
 * Escape.
 */
#include "registry/SettingsFile.h"

#include <optional>

namespace registry {

namespace {

bool ValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    unsigned char c = s[i];
    std::size_t n;
    char32_t cp;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      n = 1, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      n = 2, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      n = 3, cp = c & 0x07;
    } else {
      return false;
    }
    if (i + n >= s.size()) return false;
    for (std::size_t k = 1; k <= n; ++k) {
      unsigned char d = s[i + k];
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    // The least value for each count of following bytes: C0 80 would decode to 0, below 0x80, and
    // is refused as an overlong form.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n + 1;
  }
  return true;
}

// Escape and Unescape share this test, so a byte added here makes lines that already hold it bare
// unreadable. Paths and values pass name = false: a ']' inside a path may stay bare, since only
// the line's last byte closes it.
bool MustEscape(unsigned char c, bool name) {
  if (c < 0x20 || c == 0x7F || c == '%') return true;
  return name && (c == '=' || c == '[' || c == ']' || c == '#');
}

void Escape(std::string& out, std::string_view text, bool name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (unsigned char c : text) {
    if (MustEscape(c, name)) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += char(c);
    }
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The text of an escaped field; nothing when an escape is cut or a byte that
// must be escaped stands bare, or the result is not UTF-8.
std::optional<std::string> Unescape(std::string_view field, bool name) {
  std::string out;
  out.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    unsigned char c = field[i];
    if (c == '%') {
      // Both digits must lie inside the field; "a%3Db" gives 3 * 16 + 13 = 61, which is '='.
      if (i + 2 >= field.size()) return std::nullopt;
      int hi = HexDigit(field[i + 1]), lo = HexDigit(field[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      out += char(hi * 16 + lo);
      i += 2;
    } else if (MustEscape(c, name)) {
      return std::nullopt;
    } else {
      out += char(c);
    }
  }
  if (!ValidUtf8(out)) return std::nullopt;
  return out;
}

}  // namespace

// Only ASCII letters change, so the length stays the same and AddKey can use offsets of the path
// in the folded text.
std::string Fold(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return out;
}

std::string NormalPath(std::string_view path) {
  std::string out;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('\\', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) {
      if (!out.empty()) out += '\\';
      out.append(path.substr(start, end - start));
    }
    start = end + 1;
  }
  return out;
}

Key& AddKey(Keys& keys, const std::string& path) {
  std::string folded = Fold(path);
  // The iterator is used again after the ancestors go in, so Keys must keep iterators valid across
  // insertions, as std::map does.
  auto [it, added] = keys.try_emplace(folded);
  if (!added) return it->second;
  it->second.name = path;
  // Every ancestor of a key is a key: add them up to the first one there.
  for (std::size_t at = path.rfind('\\'); at != std::string::npos && at > 0; at = path.rfind('\\', at - 1)) {
    auto [parent, fresh] = keys.try_emplace(folded.substr(0, at));
    // An ancestor already there has its own ancestors in place, so the climb can stop; for a\b\c
    // it tries a\b, then a.
    if (!fresh) break;
    parent->second.name = path.substr(0, at);
  }
  return it->second;
}

Parsed ParseSettings(std::string_view text) {
  Parsed result;
  if (text.size() > kMaxFileSize) {
    text = text.substr(0, kMaxFileSize);
    ++result.skipped;
  }
  Key* current = nullptr;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      // Every line is written with its line break: a last line without one
      // was cut short.
      ++result.skipped;
      break;
    }
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (line.empty()) continue;
    if (line.front() == '[') {
      // Cleared before the header is checked: after a bad one, its values are skipped instead of
      // landing in the key before.
      current = nullptr;
      // A lone '[' fails here too, so the length minus 2 below cannot wrap.
      if (line.back() != ']') {
        ++result.skipped;
        continue;
      }
      auto path = Unescape(line.substr(1, line.size() - 2), false);
      if (!path) {
        ++result.skipped;
        continue;
      }
      current = &AddKey(result.keys, NormalPath(*path));
      continue;
    }
    // The first '=' divides: names escape theirs, so a=b=c is name a, value b=c.
    std::size_t eq = line.find('=');
    std::optional<std::string> name, value;
    if (current && eq != std::string_view::npos) {
      name = Unescape(line.substr(0, eq), true);
      if (name) value = Unescape(line.substr(eq + 1), false);
    }
    if (!value) {
      ++result.skipped;
      continue;
    }
    std::string folded = Fold(*name);
    // A repeated name, ASCII case aside, replaces the earlier value and spelling. The folded form
    // was taken first because this moves the name out.
    current->values[folded] = {std::move(*name), std::move(*value)};
  }
  return result;
}

std::string FormatSettings(const Keys& keys) {
  std::string out;
  for (const auto& [folded, key] : keys) {
    // A key without values still gets its line, so it comes back when read.
    out += '[';
    Escape(out, key.name, false);
    out += "]\n";
    for (const auto& [f, nv] : key.values) {
      Escape(out, nv.first, true);
      out += '=';
      Escape(out, nv.second, false);
      out += '\n';
    }
  }
  return out;
}

}  // namespace registry
