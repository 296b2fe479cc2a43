// The quick way of SplitLine, for one to three single-byte separators: the
// line is scanned once, 64 bytes at a time, for the separators and quotes.
// Part of strings/Strings.h, which includes it where SplitOptions and
// FieldSpan are complete; include that instead.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lexicor {

// The positions of the bytes of a set of one to four in a text, in order:
// each block of 64 bytes is compared once and its hits kept as the bits of a
// mask.
class ByteScanner {
 public:
  ByteScanner(std::string_view s, std::string_view set) : s_(s), n_(std::min<size_t>(set.size(), 4)) {
    for (size_t j = 0; j < 4; ++j) set_[j] = set[std::min(j, set.size() - 1)];
#if defined(__SSE2__)
    for (size_t j = 0; j < 4; ++j) v_[j] = _mm_set1_epi8(set_[j]);
#endif
  }

  // The first position at or after from that holds a byte of the set, or std::string_view::npos.
  size_t Next(size_t from) {
    if (from >= s_.size()) return std::string_view::npos;
    if (!loaded_ || from < base_ || from >= base_ + 64) Load(from & ~size_t(63));
    uint64_t m = mask_ & (~uint64_t(0) << (from - base_));
    while (m == 0) {
      if (base_ + 64 >= s_.size()) return std::string_view::npos;
      Load(base_ + 64);
      m = mask_;
    }
    return base_ + size_t(__builtin_ctzll(m));
  }

 private:
  // The mask of the block at base.
  void Load(size_t base) {
    loaded_ = true;
    base_ = base;
    mask_ = 0;
    const size_t end = std::min(base + 64, s_.size());
    size_t k = base;
#if defined(__SSE2__)
    // As many comparisons as the set has bytes.
    switch (n_) {
      case 1: k = LoadBlocks<1>(k, end, base); break;
      case 2: k = LoadBlocks<2>(k, end, base); break;
      case 3: k = LoadBlocks<3>(k, end, base); break;
      default: k = LoadBlocks<4>(k, end, base); break;
    }
#endif
    for (; k < end; ++k) {
      const char c = s_[k];
      if (c == set_[0] || c == set_[1] || c == set_[2] || c == set_[3]) mask_ |= uint64_t(1) << (k - base);
    }
  }

#if defined(__SSE2__)
  // The mask of the whole 16-byte blocks from k on below end; gives where they end.
  template <size_t N>
  size_t LoadBlocks(size_t k, size_t end, size_t base) {
    for (; k + 16 <= end; k += 16) {
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s_.data() + k));
      __m128i hit = _mm_cmpeq_epi8(x, v_[0]);
      if constexpr (N > 1) hit = _mm_or_si128(hit, _mm_cmpeq_epi8(x, v_[1]));
      if constexpr (N > 2) hit = _mm_or_si128(hit, _mm_cmpeq_epi8(x, v_[2]));
      if constexpr (N > 3) hit = _mm_or_si128(hit, _mm_cmpeq_epi8(x, v_[3]));
      mask_ |= uint64_t(uint32_t(_mm_movemask_epi8(hit))) << (k - base);
    }
    return k;
  }
#endif

  std::string_view s_;
  size_t n_;
  char set_[4];
#if defined(__SSE2__)
  __m128i v_[4];
#endif
  size_t base_ = 0;
  uint64_t mask_ = 0;
  bool loaded_ = false;
};

// SplitLine for one to three single-byte separators without an escape for
// them, none of them a quote, and carriage returns no separators: one scan
// finds both the separators and the quotes.
class QuickSplit {
 public:
  QuickSplit(std::string_view line, const SplitOptions& o)
      : line_(line), escapes_(o.quoteEscape), scanner_(line, Set(o, set_)) {}

  static bool Applies(const SplitOptions& o) {
    return !o.multiCharFS && o.fsEscape.empty() && !o.newLineAsFS && !o.fs.empty() && o.fs.size() <= 3 &&
           o.fs.find('"') == std::string_view::npos;
  }

  // The end of the field that starts at i, or npos for the rest of the line.
  size_t End(size_t i) {
    const size_t k = scanner_.Next(i);
    if (k == std::string_view::npos || IsSeparator(k)) return k;
    // A quote before the first separator: the field runs from its first
    // unescaped quote to the next one, then to a separator.
    const size_t p = Separator(k + 1);
    if (p == std::string_view::npos) return std::string_view::npos;
    const size_t open = IsEscaped(k) ? Quote(k + 1) : k;
    if (open == std::string_view::npos || open > p) return p;
    const size_t close = Quote(open + 1);
    if (close == std::string_view::npos) return std::string_view::npos;
    // A quote closed before p leaves p the first separator after it.
    return close < p ? p : Separator(close);
  }

 private:
  // The separators, then a quote when quotes are matched.
  static std::string_view Set(const SplitOptions& o, char (&set)[4]) {
    size_t n = 0;
    for (char c : o.fs) set[n++] = c;
    if (o.matchQuotes) set[n++] = '"';
    return std::string_view(set, n);
  }
  bool IsSeparator(size_t k) const { return line_[k] != '"'; }
  bool IsEscaped(size_t q) const { return q > 0 && escapes_.find(line_[q - 1]) != std::string_view::npos; }
  size_t Separator(size_t from) {
    for (size_t k = scanner_.Next(from);; k = scanner_.Next(k + 1))
      if (k == std::string_view::npos || IsSeparator(k)) return k;
  }
  // The first unescaped quote at or after from.
  size_t Quote(size_t from) {
    for (size_t k = scanner_.Next(from);; k = scanner_.Next(k + 1))
      if (k == std::string_view::npos || (!IsSeparator(k) && !IsEscaped(k))) return k;
  }

  std::string_view line_;
  std::string_view escapes_;
  char set_[4];
  ByteScanner scanner_;
};

// The fields of a line without its trailing separators, when
// QuickSplit::Applies, as SplitLine gives them.
template <class F>
void QuickFields(std::string_view line, const SplitOptions& o, F&& on) {
  const size_t n = line.size();
  QuickSplit quick(line, o);
  for (size_t i = 0; i < n;) {
    FieldSpan f;
    f.start = i;
    size_t p = quick.End(i);
    if (p == std::string_view::npos) p = n;
    f.length = p - i;
    if (p < n) {
      f.hasDelimiter = true;
      f.delimiterStart = p;
      f.delimiterLength = 1;
    }
    on(f);
    i = p + 1;
  }
}

}  // namespace lexicor
