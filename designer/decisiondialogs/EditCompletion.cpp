/*
 * Works out what the line editor offers at the caret. ContextOffer cuts the line there and takes
 * the word just before it: a word that begins with "!" is a keyword and goes to KeywordOffer,
 * otherwise the word's last character is the trigger with which LineOffer examines the whole cut
 * line. Both look the keyword up in the keyword table, and LineOffer gets a decision's values
 * through ValueOffer. No state is kept between calls; what the design holds comes through
 * ICompletionSource.
 */
#include "decisiondialogs/EditCompletion.h"

#include <algorithm>
#include <set>

#include "resources/ActionKeywords.h"
#include "resources/StringTable.h"

namespace designer {

namespace {

namespace kw = resources::keywords;

// Input types whose values the completion offers.
enum : int16_t {
  // These numbers are compared with the input type that FindDecision hands back, so they must not
  // be renumbered. 11 has no name here and, like other types not listed, ends in the default of
  // Values.
  kRadio = 0,
  kCheck = 1,
  kList = 2,
  kMultiList = 3,
  kDList = 4,
  kCombo = 5,
  kDCombo = 6,
  kNumBox = 7,
  kRealNumBox = 8,
  kSlide = 9,
  kNumSlide = 10,
  kCommand = 12,
};

constexpr int32_t kAscending = 11101, kDescending = 11102;

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = char(c - 32);
  return out;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The byte offset of character col of a UTF-8 line, cut to the line.
size_t ByteOfColumn(std::string_view line, int32_t col) {
  // UTF-8 continuation bytes (10xxxxxx) are passed together with their lead byte. For "é=" and col
  // 1, i goes to 1, then over the second byte of "é" to 2.
  size_t i = 0;
  for (int32_t n = 0; n < col && i < line.size(); ++n) {
    ++i;
    while (i < line.size() && (static_cast<unsigned char>(line[i]) & 0xC0) == 0x80) ++i;
  }
  return i;
}

// The fields of a text split at any of the separators, empty ones dropped.
std::vector<std::string_view> Fields(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && separators.find(text[i]) == std::string_view::npos) continue;
    if (i > start) out.push_back(text.substr(start, i - start));
    start = i + 1;
  }
  return out;
}

// The fields of a text split at the separators, trailing empty ones dropped
// (the token list's default).
std::vector<std::string_view> FieldsKeepingInner(std::string_view text, std::string_view separators) {
  // "A,,B, " split at "," gives "A", "", "B": the inner empty field stays, the last one holds only
  // a blank and goes.
  std::vector<std::string_view> out;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && separators.find(text[i]) == std::string_view::npos) continue;
    out.push_back(text.substr(start, i - start));
    start = i + 1;
  }
  while (!out.empty() && Trim(out.back()).empty()) out.pop_back();
  return out;
}

CompletionOffer List(std::vector<std::string> items) {
  CompletionOffer offer;
  offer.popup = true;
  offer.items = std::move(items);
  return offer;
}

CompletionOffer Hint(int32_t hint) {
  CompletionOffer offer;
  offer.hint = hint;
  return offer;
}

CompletionOffer SortOrders() {
  return List({resources::LoadResString(kAscending), resources::LoadResString(kDescending)});
}

// The option texts of the lines that begin with "^", without it.
std::vector<std::string> Options(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const auto& line : lines)
    if (!line.empty() && line[0] == '^') out.push_back(line.substr(1));
  return out;
}

// The first field of each row of the selectors the options name: the text
// before its first comma or TAB, double quotes left out. Each selector is
// read once.
std::vector<std::string> SelectorItems(ICompletionSource& source, const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  std::set<std::string> read;
  for (const auto& name : Options(lines)) {
    // Names that differ only in the case of a to z count as the same selector; the first spelling
    // is the one read.
    if (name.empty() || !read.insert(Upper(name)).second) continue;
    source.SelectorRows(name, [&out](std::string_view row) {
      const size_t end = row.find_first_of(",\t");
      std::string item;
      for (char c : row.substr(0, end))
        if (c != '"') item += c;
      out.push_back(std::move(item));
    });
  }
  return out;
}

// The control reference of "!SET [[name]]=": the name between "[[" and
// "]]", or the whole text without them.
std::string VarName(std::string_view text) {
  // The length is tested first, so size() - 2 cannot wrap below zero. "[[A]]" gives "A" and "[[]]"
  // gives an empty name.
  if (text.size() >= 4 && text.substr(0, 2) == "[[" && text.substr(text.size() - 2) == "]]")
    return std::string(text.substr(2, text.size() - 4));
  return std::string(text);
}

// ValueOffer calls this before its definition further down. The unnamed namespace there is the
// same one as here, so both lines name one function.
CompletionOffer Values(int16_t type, const std::vector<std::string>& lines, ICompletionSource& source);

CompletionOffer KeywordOffer(const std::string& keyword, ICompletionSource& source) {
  const auto* row = kw::FindKeyword(keyword);
  if (!row) return {};
  if (row->namesDecision) {
    // A GO goes to a decision: the finish link is none.
    CompletionOffer offer = List(DecisionList(source, row->takes == kw::Takes::kDecision));
    offer.names = true;
    return offer;
  }
  if (row->takes == kw::Takes::kOnOff) return List({"On", "Off"});
  if (row->namesSelector) return List(source.SelectorNames());
  if (row->hintId != 0) return Hint(row->hintId);
  return {};
}

CompletionOffer LineOffer(std::string_view line, char trigger, ICompletionSource& source) {
  CompletionOffer none;
  none.hideHint = true;
  const auto fields = Fields(line, " ");
  if (fields.empty()) return none;
  std::string_view first = fields[0];
  while (!first.empty() && first.front() == '\t') first.remove_prefix(1);
  if (first.empty() || first.front() != '!') return none;
  const std::string keyword = Upper(first.substr(1));
  const auto* row = kw::FindKeyword(keyword);
  const kw::Takes takes = row ? row->takes : kw::Takes::kNothing;
  CompletionOffer offer;
  if (takes == kw::Takes::kDecisionValue && trigger == '=') {
    if (fields.size() < 2) return none;
    std::string_view ref = Trim(fields[1]);
    // "!SET [[A]]=" has "[[A]]=" as its second field, while "!SET [[A]] =" has "[[A]]"; both end
    // up as the name A.
    if (!ref.empty() && ref.back() == '=') ref.remove_suffix(1);
    offer = ValueOffer(source, VarName(ref));
  } else if (row && row->namesSelector && trigger == ':') {
    offer = Hint(row->hintId);
  } else if (takes == kw::Takes::kSelectorSort && trigger == ';') {
    offer = SortOrders();
  } else if (takes == kw::Takes::kSelectorSort && trigger == ',') {
    // The line ends in the comma just typed, so the empty field after it is dropped and the last
    // part is the text before that comma. When that is an order name, the orders are offered
    // again, otherwise the hint. More than one part is required because the first holds the
    // keyword itself.
    const auto parts = FieldsKeepingInner(line, ",;");
    const std::string last = parts.empty() ? std::string() : Upper(Trim(parts.back()));
    const bool order = parts.size() > 1 && (last == Upper(resources::LoadResString(kAscending)) ||
                                            last == Upper(resources::LoadResString(kDescending)));
    offer = order ? SortOrders() : Hint(row->hintId);
  } else if (trigger == '=') {
    // The comparison of a control reference: "... [[name]]=".
    const size_t eq = line.rfind('=');
    const std::string_view before = Trim(line.substr(0, eq));
    if (before.size() < 2 || before.substr(before.size() - 2) != "]]") return none;
    const std::string_view inner = before.substr(0, before.size() - 2);
    const size_t open = inner.rfind('[');
    if (open == std::string_view::npos) return none;
    // For "!IF [[A]]=" before is "!IF [[A]]", inner is "!IF [[A", and the text after its last "["
    // is A.
    const std::string name(inner.substr(open + 1));
    int16_t type = 0;
    std::vector<std::string> lines;
    // Asked here although ValueOffer asks again: the popup is forced open below, and an unknown
    // name must not open an empty box.
    if (!source.FindDecision(name, type, lines)) return none;
    offer = ValueOffer(source, name);
    offer.popup = true;
    offer.closeWhenEmpty = false;
  }
  // Set for offers with a hint of their own too, so the earlier hint goes before the new one
  // shows.
  offer.hideHint = true;
  return offer;
}

}  // namespace

std::string WordBeforeCaret(std::string_view line, int32_t col) {
  if (line.empty() || col < 2) return {};
  size_t end = ByteOfColumn(line, col);
  // Only one blank is stepped over. "!GO " with col 4 gives "!GO"; with a second blank and col 5
  // the blank before it stops the search at once and the word is empty.
  if (end > 0 && line[end - 1] == ' ') --end;
  size_t start = end;
  while (start > 0 && line[start - 1] != ' ' && line[start - 1] != '\t') --start;
  return std::string(line.substr(start, end - start));
}

std::vector<std::string> ActionKeywords(int32_t fileType) {
  // In name order; the web file's own keywords only for a design compiled for the web alone.
  std::vector<std::string> out;
  for (const kw::ActionKeyword& k : kw::ActionKeywords())
    if (fileType == 1 || !k.webFileOnly) out.emplace_back(k.name);
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> DecisionList(ICompletionSource& source, bool withoutFinishLink) {
  std::vector<std::string> out = source.DecisionNames();
  if (!withoutFinishLink) out.push_back(kFinishLink);
  return out;
}

CompletionOffer ValueOffer(ICompletionSource& source, const std::string& name) {
  int16_t type = 0;
  std::vector<std::string> lines;
  if (!source.FindDecision(name, type, lines)) return {};
  CompletionOffer offer = Values(type, lines, source);
  // A type without values has no popup, so there is nothing to close.
  offer.closeWhenEmpty = offer.popup;
  return offer;
}

namespace {

CompletionOffer Values(int16_t type, const std::vector<std::string>& lines, ICompletionSource& source) {
  switch (type) {
    case kCheck:
    case kCommand: return List({"True", "False"});
    case kRadio:
    case kList:
    case kMultiList:
    case kCombo:
    case kSlide: {
      CompletionOffer offer = List(Options(lines));
      offer.openQuote = true;
      return offer;
    }
    case kDList:
    case kDCombo: {
      CompletionOffer offer = List(SelectorItems(source, lines));
      offer.openQuote = true;
      return offer;
    }
    case kNumBox:
    case kRealNumBox:
    case kNumSlide: {
      // The list has no items, so ValueOffer marks it closeWhenEmpty; the comparison branch of
      // LineOffer clears that mark to let a number be typed.
      CompletionOffer offer = List({});
      offer.numeric = true;
      return offer;
    }
    default: return {};
  }
}

}  // namespace

CompletionOffer ContextOffer(std::string_view line, int32_t col, ICompletionSource& source) {
  if (col < 0) col = 0;
  const std::string_view left = line.substr(0, ByteOfColumn(line, col));
  const std::string word = WordBeforeCaret(left, col);
  if (!word.empty() && word[0] == '!') return KeywordOffer(Upper(Trim(std::string_view(word).substr(1))), source);
  // In "!SET [[A]]=" with the caret at the end the word is "[[A]]=" and the trigger "=". An empty
  // word gives a zero character, which matches no branch of LineOffer and only hides the hint.
  const char trigger = word.empty() ? '\0' : word.back();
  return LineOffer(left, trigger, source);
}

bool StartsContext(int16_t keyAscii) {
  switch (keyAscii) {
    case ' ':
    case ':':
    case ',':
    case ';':
    case '=':
    case 186:
    case 187:
    case 188: return true;
    default: return false;
  }
}

}  // namespace designer
