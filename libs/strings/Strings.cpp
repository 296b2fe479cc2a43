#include "strings/Strings.h"

#include <algorithm>
#include <memory>
#include <string>

#include "automation/Dispatch.h"
#include "strings/CQuickSort.h"
#include "strings/CStack.h"
#include "strings/CString.h"
#include "strings/CToken.h"

namespace lexicor {

void RegisterClasses() {
  automation::RegisterClass("vmcLexicor2.CToken", [] { return std::make_shared<CToken>(); });
  automation::RegisterClass("vmcLexicor2.CString", [] { return std::make_shared<CString>(); });
  automation::RegisterClass("vmcLexicor2.CStack", [] { return std::make_shared<CStack>(); });
  automation::RegisterClass("vmcLexicor2.CQuickSort", [] { return std::make_shared<CQuickSort>(); });
}

namespace {

constexpr size_t npos = std::string_view::npos;

// Finds separators at or after a position that only moves forward, keeping
// the next occurrence of each candidate so that no part of the line is
// searched twice.
class SeparatorFinder {
 public:
  SeparatorFinder(std::string_view line, const SplitOptions& o) : line_(line), o_(o) {
    if (o.multiCharFS) {
      candidates_.push_back(o.fs);
    } else {
      for (size_t k = 0; k < o.fs.size(); ++k) candidates_.push_back(o.fs.substr(k, 1));
    }
    next_.assign(candidates_.size(), kUnknown);
  }

  // The next separator at or after s, or npos.
  size_t Next(size_t s) {
    if (s < last_) {
      next_.assign(next_.size(), kUnknown);
      cr_ = kUnknown;
    }
    last_ = s;
    size_t best = line_.size();
    for (size_t k = 0; k < candidates_.size(); ++k) {
      size_t& cached = next_[k];
      if (cached == kUnknown || (cached != npos && cached < s)) cached = FindUnescaped(candidates_[k], s);
      if (cached != npos && cached <= best) best = cached;
    }
    if (o_.newLineAsFS && best < line_.size()) {
      // A carriage return splits only before a separator that was found.
      if (cr_ == kUnknown || (cr_ != npos && cr_ < s)) cr_ = line_.find('\r', s);
      if (cr_ != npos && cr_ < best) best = cr_;
    }
    return best < line_.size() ? best : npos;
  }

 private:
  static constexpr size_t kUnknown = npos - 1;

  size_t FindUnescaped(std::string_view candidate, size_t from) const {
    const std::string_view esc = o_.fsEscape;
    for (;;) {
      size_t p = line_.find(candidate, from);
      if (p == npos) return npos;
      if (esc.empty() || p < esc.size() || line_.substr(p - esc.size(), esc.size()) != esc) return p;
      from = p + 1;
    }
  }

  std::string_view line_;
  const SplitOptions& o_;
  std::vector<std::string_view> candidates_;
  std::vector<size_t> next_;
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

std::vector<FieldSpan> SplitLine(std::string_view line, const SplitOptions& o) {
  std::vector<FieldSpan> fields;
  if (o.stripTrailingDelimiters) {
    if (o.multiCharFS) {
      while (line.size() >= o.fs.size() && line.substr(line.size() - o.fs.size()) == o.fs)
        line.remove_suffix(o.fs.size());
    } else {
      while (!line.empty() && o.fs.find(line.back()) != npos) line.remove_suffix(1);
    }
  }
  const size_t n = line.size();
  const size_t L = o.multiCharFS ? o.fs.size() : 1;
  SeparatorFinder separators(line, o);
  QuoteFinder quotes(line, o.quoteEscape);
  size_t i = 0;
  while (i < n) {
    size_t p = separators.Next(i);
    if (o.matchQuotes && p != npos) {
      size_t q = quotes.Any(i);
      if (q != npos && q < p) {
        size_t open = quotes.Unescaped(i);
        if (open != npos && open <= p) {
          size_t close = quotes.Unescaped(open + 1);
          p = close != npos ? separators.Next(close) : npos;
        }
      }
    }
    FieldSpan f;
    f.start = i;
    if (p == npos) p = n;
    f.length = p - i;
    if (p + 1 >= n) {
      if (p + 1 == n) {
        f.hasDelimiter = true;
        f.delimiterStart = p;
        f.delimiterLength = std::min(L, n - p);
      }
      fields.push_back(f);
      break;
    }
    f.hasDelimiter = true;
    f.delimiterStart = p;
    f.delimiterLength = std::min(L, n - p);
    fields.push_back(f);
    i = p + L;
  }
  return fields;
}

}  // namespace lexicor
