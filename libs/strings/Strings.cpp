/*
 * Cuts a line into fields at separators, honouring quotes and escapes, and registers the string
 * classes under their automation names. SplitLine first drops trailing separators, then either
 * leaves the line to the quick scanner or walks it with a separator finder and a quote finder.
 * Both finders keep their last hit and are meant for positions that move forward, which spares
 * repeated searches. Results go out as byte positions in the caller's line, so no field text is
 * copied here.
 */
#include "strings/Strings.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "automation/Dispatch.h"
#include "strings/CQuickSort.h"
#include "strings/CStack.h"
#include "strings/CString.h"
#include "strings/CToken.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lexicor {

void RegisterClasses() {
  automation::RegisterClass("vmcLexicor2.CToken", [] { return std::make_shared<CToken>(); });
  automation::RegisterClass("vmcLexicor2.CString", [] { return std::make_shared<CString>(); });
  automation::RegisterClass("vmcLexicor2.CStack", [] { return std::make_shared<CStack>(); });
  automation::RegisterClass("vmcLexicor2.CQuickSort", [] { return std::make_shared<CQuickSort>(); });
}

namespace {

constexpr size_t npos = std::string_view::npos;

// A search for any of a few bytes.
class ByteSet {
 public:
  explicit ByteSet(std::string_view bytes) {
    for (char c : bytes)
      if (!member_[static_cast<unsigned char>(c)]) {
        member_[static_cast<unsigned char>(c)] = true;
        distinct_ += c;
      }
  }

  // The first position at or after from that holds one of the bytes, or npos.
  size_t Find(std::string_view s, size_t from) const {
    if (distinct_.size() == 1) return s.find(distinct_[0], from);
    size_t k = from;
#if defined(__SSE2__)
    if (distinct_.size() <= 4) {
      __m128i v[4];
      // A smaller set repeats its last byte to fill the four vectors: for the bytes , and ; they
      // hold , ; ; ; in turn.
      for (size_t j = 0; j < 4; ++j) v[j] = _mm_set1_epi8(distinct_[std::min(j, distinct_.size() - 1)]);
      for (; k + 16 <= s.size(); k += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + k));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, v[0]), _mm_cmpeq_epi8(x, v[1])),
                                         _mm_or_si128(_mm_cmpeq_epi8(x, v[2]), _mm_cmpeq_epi8(x, v[3])));
        // Bit j of the mask stands for byte k + j, so the lowest set bit is the earliest hit: hits
        // at bytes 3 and 9 give 0x208, and 3 is taken.
        if (const int m = _mm_movemask_epi8(hit)) return k + size_t(__builtin_ctz(unsigned(m)));
      }
    }
#endif
    for (; k < s.size(); ++k)
      if (member_[static_cast<unsigned char>(s[k])]) return k;
    return npos;
  }

 private:
  std::array<bool, 256> member_{};
  std::string distinct_;
};

// The first occurrence of a text of two or more bytes at or after from.
size_t FindText(std::string_view s, std::string_view text, size_t from) {
  while (from + text.size() <= s.size()) {
    // The count covers just the starts where the whole text still fits, so the memcmp stays inside
    // s: 10 bytes, a text of 3 and from 2 leave the 6 starts 2 to 7.
    const void* hit = std::memchr(s.data() + from, text[0], s.size() - text.size() + 1 - from);
    if (!hit) return npos;
    const size_t p = size_t(static_cast<const char*>(hit) - s.data());
    if (std::memcmp(s.data() + p + 1, text.data() + 1, text.size() - 1) == 0) return p;
    from = p + 1;
  }
  return npos;
}

// Finds separators at or after a position that only moves forward, keeping
// the next one found so that no part of the line is searched twice. The
// separator is the whole text of fs when it is one multi-byte separator,
// otherwise any of its bytes.
class SeparatorFinder {
 public:
  // Holds a view of the line and a reference to the options, so both must outlive the finder.
  SeparatorFinder(std::string_view line, const SplitOptions& o)
      : line_(line), o_(o), bytes_(o.multiCharFS ? std::string_view() : o.fs) {}

  // The next separator at or after s, or npos.
  size_t Next(size_t s) {
    // After a step back, a kept hit could hide a nearer one, so both are forgotten.
    if (s < last_) {
      next_ = kUnknown;
      cr_ = kUnknown;
    }
    last_ = s;
    // A kept npos stays true for later positions and is not searched for again.
    if (next_ == kUnknown || (next_ != npos && next_ < s)) next_ = FindUnescaped(s);
    size_t best = next_ == npos ? line_.size() : next_;
    // With the separator "," the line a\rb,c\rd gives a, b and c\rd: no comma follows the second
    // carriage return, so it stays in the field.
    if (o_.newLineAsFS && best < line_.size()) {
      // A carriage return splits only before a separator that was found.
      if (cr_ == kUnknown || (cr_ != npos && cr_ < s)) cr_ = line_.find('\r', s);
      if (cr_ != npos && cr_ < best) best = cr_;
    }
    return best < line_.size() ? best : npos;
  }

 private:
  static constexpr size_t kUnknown = npos - 1;

  size_t Find(size_t from) const {
    if (!o_.multiCharFS) return bytes_.Find(line_, from);
    if (o_.fs.empty()) return from <= line_.size() ? from : npos;
    return o_.fs.size() == 1 ? line_.find(o_.fs[0], from) : FindText(line_, o_.fs, from);
  }

  size_t FindUnescaped(size_t from) const {
    const std::string_view esc = o_.fsEscape;
    for (;;) {
      size_t p = Find(from);
      if (p == npos) return npos;
      // The escape must match as a whole text right before the separator, whereas for quotes any
      // one byte of the escapes is enough.
      if (esc.empty() || p < esc.size() || line_.substr(p - esc.size(), esc.size()) != esc) return p;
      from = p + 1;
    }
  }

  std::string_view line_;
  const SplitOptions& o_;
  ByteSet bytes_;
  size_t next_ = kUnknown;
  size_t cr_ = kUnknown;
  size_t last_ = 0;
};

// The quote searches of a split: the first double quote at or after a
// position, and the first one that no escape character precedes.
class QuoteFinder {
 public:
  QuoteFinder(std::string_view line, std::string_view escapes) : line_(line), escapes_(escapes) {}

  size_t Any(size_t s) { return Cached(any_, anyFrom_, s, false); }
  size_t Unescaped(size_t s) { return Cached(unescaped_, unescapedFrom_, s, true); }

 private:
  static constexpr size_t kUnknown = npos - 1;

  size_t Cached(size_t& cached, size_t& from, size_t s, bool unescaped) {
    if (cached == kUnknown || s < from || (cached != npos && cached < s)) {
      cached = Search(s, unescaped);
    }
    from = s;
    return cached;
  }

  size_t Search(size_t s, bool unescaped) const {
    for (;;) {
      size_t q = line_.find('"', s);
      if (q == npos || !unescaped || q == 0 || escapes_.find(line_[q - 1]) == npos) return q;
      s = q + 1;
    }
  }

  std::string_view line_;
  std::string_view escapes_;
  size_t any_ = kUnknown, anyFrom_ = 0;
  size_t unescaped_ = kUnknown, unescapedFrom_ = 0;
};

}  // namespace

// Only the end is cut, so positions in the result also hold in the line given. A line of nothing
// but separators becomes empty and then yields no field.
std::string_view WithoutTrailingSeparators(std::string_view line, const SplitOptions& o) {
  if (o.stripTrailingDelimiters) {
    if (o.multiCharFS) {
      while (line.size() >= o.fs.size() && line.substr(line.size() - o.fs.size()) == o.fs)
        line.remove_suffix(o.fs.size());
    } else {
      while (!line.empty() && o.fs.find(line.back()) != npos) line.remove_suffix(1);
    }
  }
  return line;
}

// The span passed to the callback is a local of the loop or of QuickFields, so a callback that
// needs it later must copy it.
void SplitLine(std::string_view line, const SplitOptions& o, void (*on)(void* context, const FieldSpan& field),
               void* context) {
  line = WithoutTrailingSeparators(line, o);
  const size_t n = line.size();
  const size_t L = o.multiCharFS ? o.fs.size() : 1;
  // The quick way must give the same fields as the loop below; a change to the quote rules belongs
  // in both.
  if (QuickSplit::Applies(o)) {
    QuickFields(line, o, [&](const FieldSpan& f) { on(context, f); });
    return;
  }
  SeparatorFinder separators(line, o);
  QuoteFinder quotes(line, o.quoteEscape);
  size_t i = 0;
  while (i < n) {
    size_t p = separators.Next(i);
    // Without a separator ahead the field already takes the rest of the line, so quotes cannot
    // matter.
    if (o.matchQuotes && p != npos) {
      size_t q = quotes.Any(i);
      if (q != npos && q < p) {
        size_t open = quotes.Unescaped(i);
        if (open != npos && open <= p) {
          // With the four separators ,;:| the line a,"b,c",d has its second field start at 2 and p
          // at 4. The quotes at 2 and 6 enclose that comma, so the search resumes at 6 and p
          // becomes 7. An unclosed quote takes the rest of the line.
          size_t close = quotes.Unescaped(open + 1);
          p = close != npos ? separators.Next(close) : npos;
        }
      }
    }
    FieldSpan f;
    f.start = i;
    if (p == npos) p = n;
    f.length = p - i;
    // A separator in the last byte is reported as the delimiter of the last field, and no empty
    // field follows: unstripped, "a," gives one field.
    if (p + 1 >= n) {
      if (p + 1 == n) {
        f.hasDelimiter = true;
        f.delimiterStart = p;
        f.delimiterLength = std::min(L, n - p);
      }
      on(context, f);
      break;
    }
    f.hasDelimiter = true;
    f.delimiterStart = p;
    f.delimiterLength = std::min(L, n - p);
    on(context, f);
    i = p + L;
  }
}

std::vector<FieldSpan> SplitLine(std::string_view line, const SplitOptions& o) {
  std::vector<FieldSpan> fields;
  ForEachField(line, o, [&](const FieldSpan& f) { fields.push_back(f); });
  return fields;
}

}  // namespace lexicor
