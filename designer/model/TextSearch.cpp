/*
 * Finds and replaces text by byte position and asks the view for a text's width. Find uses 1-based
 * positions outside and 0-based ones inside, with 0 and -1 kept for its two kinds of failure.
 */
#include "model/TextSearch.h"

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "model/ErrorReporter.h"
#include "model/Services.h"

namespace designer {

bool IsAlphaNumeric(uint8_t byte) {
  return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}

int32_t Find(const std::string& text, const std::string& word, bool wholeWord, bool matchCase, int32_t start) {
  int32_t result = 0;
  Trap("MCommonUtil.Find", [&] {
    std::string t = matchCase ? text : automation::UCase(text);
    std::string w = matchCase ? word : automation::UCase(word);
    if (start < 1) automation::Raise(automation::errInvalidCall);
    size_t p = size_t(start) - 1 <= t.size() ? t.find(w, size_t(start) - 1) : std::string::npos;
    // An empty word would match at the start position, so it is turned into 0 here.
    if (p == std::string::npos || w.empty()) return;
    // With whole word, an occurrence inside a word gives way to a later one;
    // -1 when every occurrence is inside a word.
    for (result = -1; p != std::string::npos; p = t.find(w, p + 1)) {
      // In "cat concat", "cat" from start 2 is first met at offset 7, after an "n"; no later one
      // follows, so the result is -1.
      bool inWord = wholeWord && ((p > 0 && IsAlphaNumeric(uint8_t(t[p - 1]))) ||
                                  (p + w.size() < t.size() && IsAlphaNumeric(uint8_t(t[p + w.size()]))));
      if (!inWord) {
        result = int32_t(p) + 1;
        return;
      }
    }
  });
  return result;
}

std::string Replace(const std::string& text, const std::string& find, const std::string& replaceWith) {
  // An empty find would match without advancing, and the loop below would never end.
  if (find.empty()) return text;
  // The search resumes behind each match in the source, so inserted text is not searched again:
  // "aa" to "a" turns "aaa" into "aa".
  std::string out;
  size_t from = 0;
  for (size_t p; (p = text.find(find, from)) != std::string::npos; from = p + find.size())
    out.append(text, from, p - from).append(replaceWith);
  return out.append(text, from, std::string::npos);
}

int32_t GetTextWidth(const std::string& text) {
  try {
    IView* view = ApplicationView();
    if (!view) return 0;
    return int32_t(automation::RoundHalfEven(view->TextWidth(text)));
  } catch (...) {
    return 0;
  }
}

}  // namespace designer
