/*
 * Rewrites sort words, decision references and truth comparisons into compiled form, and answers
 * how a decision is reached. UpdateIntIDRefs takes compiled numbers from the object registered
 * with SetCompileState, while ConvertBooleanControlRef asks that object only which target is being
 * compiled and looks the bracketed text up among the design's decisions as it stands. For the
 * desktop it tries DesktopTruths first and falls back to a token kept per thread. The rewriting
 * functions report errors through Trap; GetNewIntID raises them, and UpdateIntIDRefs catches them
 * for each reference.
 */
#include "model/MCompileUtil.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "automation/Conversions.h"
#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "model/ErrorReporter.h"
#include "model/MDecisionDataUtil.h"
#include "model/Services.h"
#include "resources/ActionKeywords.h"
#include "strings/CString.h"
#include "strings/CToken.h"
#include "strings/Strings.h"
#include "resources/StringTable.h"

namespace designer {

// Gathers a word in field until a blank, colon, semicolon, comma or the end of the text, then
// flush writes it, turned or not. Separators are copied as they are; two in a row just flush an
// empty word.
std::string ConvertSortExpr(const std::string& text) {
  std::string out;
  Trap("MCompileUtil.ConvertSortExpr", [&] {
    using automation::CompareMethod;
    using automation::StrComp;
    // The string table does not change while the program runs.
    static const std::string ascending = resources::LoadResString(11101),
                             descending = resources::LoadResString(11102);
    static const std::string asFalse = resources::LoadResString(13017), asTrue = resources::LoadResString(13016);
    bool afterSemicolon = false;
    std::string field;
    auto flush = [&] {
      if (afterSemicolon && StrComp(field, ascending, CompareMethod::Text) == 0) field = asFalse;
      else if (afterSemicolon && StrComp(field, descending, CompareMethod::Text) == 0) field = asTrue;
      out += field;
      field.clear();
    };
    for (char c : text) {
      if (c == ' ' || c == ':' || c == ';' || c == ',') {
        // The word is written before the flag is set, so the one in front of the first semicolon
        // stays: Ascending;Descending gives Ascending;True.
        flush();
        out += c;
        if (c == ';') afterSemicolon = true;
      } else {
        field += c;
      }
    }
    flush();
  });
  return out;
}

namespace {

// Not owned: nothing here deletes it, so whoever sets it must set nullptr before the object goes.
ICompileState* gCompileState = nullptr;

std::string Upper(const std::string& text) { return automation::UCase(text); }

// The rest after a renumbered Check or Command reference: rest begins with
// "]]". The equality or inequality with FALSE (quoted, or ending the text)
// that directly follows becomes the opposite comparison with TRUE.
void RewriteFalse(std::string& rest, std::string& out) {
  // Past this check the blanks at the end are cut, so that an unquoted FALSE with blanks behind it
  // still counts as ending the text.
  if (rest.find("FALSE") == std::string::npos) return;
  while (!rest.empty() && rest.back() == ' ') rest.pop_back();
  rest.erase(0, 2);
  out += "]]";
  // The length of the operator and FALSE at the start of rest, or 0. ="FALSE" gives 1 + 7 = 8 and
  // a closing <>FALSE gives 2 + 5 = 7; an unquoted FALSE with more text behind it gives 0.
  auto follows = [&](const std::string& op) {
    if (rest.compare(0, op.size(), op) != 0) return size_t(0);
    const std::string word = rest.substr(op.size());
    if (word.compare(0, 7, "\"FALSE\"") == 0) return op.size() + 7;
    if (word == "FALSE") return op.size() + 5;
    return size_t(0);
  };
  if (size_t n = follows("=")) {
    out += "<>TRUE";
    rest.erase(0, n);
  } else if (size_t n = follows("<>")) {
    out += "=TRUE";
    rest.erase(0, n);
  }
}

bool IsBoolean(const std::shared_ptr<CmDecisionItem>& item) {
  return item && (item->intControl() == ctlCheck || item->intControl() == ctlCommand);
}

// The separators a comparison with a decision is split at.
constexpr std::string_view kComparisonSeparators = "=[]<>";

// The truth words a Check's or Command's value is compared with, looked up
// once a comparison with one comes.
class TruthWords {
 public:
  // 1 for a word that means on, 0 for one that means off, -1 for any other.
  int Of(const std::string& word, bool check) {
    if (!loaded_) {
      for (int32_t k = 0; k < 4; ++k) words_[k] = resources::LoadResString(8080 + k);
      on_ = resources::LoadResString(13016);
      off_ = resources::LoadResString(13017);
      loaded_ = true;
    }
    // words_ holds on and off for a Check at 0 and 1 and for a Command at 2 and 3; on_ and off_
    // count for both. The comparison is exact, letter case included.
    const int32_t at = check ? 0 : 2;
    if (word == words_[at] || word == on_) return 1;
    if (word == words_[at + 1] || word == off_) return 0;
    return -1;
  }

 private:
  bool loaded_ = false;
  std::string words_[4], on_, off_;
};

// The desktop form of ConvertBooleanControlRef for a text the token keeps
// as it is, read as views of the text as the token splits it; nothing when
// the fields and separators do not cover the text in order.
std::optional<std::string> DesktopTruths(std::string_view text, CmDecisionManager& decisions) {
  // A comparison begins with "[[": a text without one stays.
  if (text.find("[[") == std::string_view::npos) return std::string(text);
  // Views into text, good for this call alone. The vectors stay with the thread so that their
  // storage is reused, hence the clearing.
  thread_local std::vector<std::string_view> fields, seps;
  fields.clear();
  seps.clear();
  lexicor::SplitOptions options;
  options.fs = kComparisonSeparators;
  options.stripTrailingDelimiters = false;
  size_t next = 0;
  bool inOrder = true, ended = false;  // ended: a field without a separator came
  lexicor::ForEachField(text, options, [&](const lexicor::FieldSpan& f) {
    fields.push_back(text.substr(f.start, f.length));
    inOrder = inOrder && !ended && f.start == next;
    ended = !f.hasDelimiter;
    next = f.start + f.length;
    if (f.hasDelimiter) {
      seps.push_back(text.substr(f.delimiterStart, f.delimiterLength));
      inOrder = inOrder && f.delimiterStart == next;
      next = f.delimiterStart + f.delimiterLength;
    }
  });
  // Pieces that leave a gap or stop short would not join back to the text, so the caller goes on
  // to the token instead.
  if (!inOrder || next != text.size()) return std::nullopt;
  const int32_t nf = int32_t(fields.size());
  auto field = [&](int32_t k) { return fields[size_t(k) - 1]; };
  // Past the last separator this gives an empty view, so the tests below fail instead of reading
  // out of range.
  auto sep = [&](int32_t k) { return k <= int32_t(seps.size()) ? seps[size_t(k) - 1] : std::string_view(); };
  // The fields that become 1 or 0, by index from 1.
  std::vector<std::pair<int32_t, const char*>> truths;
  TruthWords words;
  // The first value can be field 6: [[5]]=True splits into "", "", "5", "", "", "True" with the
  // separators [ [ ] ] =. At i = 6 the reference is field 3 and the operator is separator 5.
  for (int32_t i = 6; i <= nf; ++i) {
    if (sep(i - 5) != "[" || sep(i - 4) != "[" || sep(i - 3) != "]" || sep(i - 2) != "]" || !field(i - 4).empty() ||
        !field(i - 2).empty())
      continue;
    int32_t value = 0;
    // The operator <> is two separators with an empty field between them, so its value lies one
    // field further: field 7 in [[5]]<>True.
    if (sep(i - 1) == "=") value = i;
    else if (sep(i - 1) == "<" && sep(i) == ">" && field(i).empty() && i + 1 <= nf) value = i + 1;
    else continue;
    auto item = decisions.Item(automation::Variant(std::string(field(i - 3))));
    if (!IsBoolean(item)) continue;
    const int truth = words.Of(lexicor::CString::QuotesStripped(TrimWhite(std::string(field(value)))),
                               item->intControl() == ctlCheck);
    // A word that is neither on nor off leaves its comparison as written.
    if (truth >= 0) truths.emplace_back(value, truth ? "1" : "0");
  }
  std::string out;
  out.reserve(text.size());
  // The values were found in rising order without repeats, so one cursor over truths is enough.
  size_t t = 0;
  for (int32_t k = 1; k <= nf; ++k) {
    if (t < truths.size() && truths[t].first == k) {
      out += truths[t].second;
      ++t;
    } else {
      out += field(k);
    }
    out += sep(k);
  }
  return out;
}

}  // namespace

std::string TrimWhite(const std::string& text) {
  // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 letters, would
  // otherwise be negative and be cut as blanks.
  size_t b = 0, e = text.size();
  while (b < e && uint8_t(text[b]) <= ' ') ++b;
  while (e > b && uint8_t(text[e - 1]) <= ' ') --e;
  return text.substr(b, e - b);
}

int16_t PlainDigits(std::string_view text) {
  // Four digits give at most 9999, which fits int16_t, so the sum below cannot overflow. 0042
  // gives 42; 12345 gives -1 and is left to the general conversion.
  if (text.empty() || text.size() > 4) return -1;
  int16_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    value = int16_t(value * 10 + (c - '0'));
  }
  return value;
}

bool ReadsAsNumber(const std::string& text) {
  // Something past the blanks that TrimWhite takes, and IsNumeric of the text.
  double number = 0;
  return std::any_of(text.begin(), text.end(), [](char c) { return uint8_t(c) > ' '; }) &&
         automation::ParseNumber(text, number);
}

ICompileState* CompileState() { return gCompileState; }
void SetCompileState(ICompileState* state) { gCompileState = state; }

int16_t GetNewIntID(int16_t designNumber) {
  if (!gCompileState) automation::Raise(91);
  return gCompileState->NewIntID(designNumber);
}

// Walks the text once from the left: what is settled moves to out and rest shrinks from the front,
// so a number just written is not read again. With design number 7 compiled as 3 and 7 a Check,
// [[7]]="FALSE" becomes [[3]]<>TRUE.
std::string UpdateIntIDRefs(const std::string& text) {
  static const std::string kSource = "MCompileUtil.UpdateIntIDRefs";
  // The text still to read: a view of text, or of changed, once a turned
  // comparison has changed it.
  std::string_view rest = text;
  std::string out, changed;
  while (!rest.empty()) {
    const size_t open = rest.find("[[");
    if (open == std::string::npos) {
      out += rest;
      break;
    }
    const size_t close = rest.find("]]", open + 2);
    bool resolved = false;
    std::string number;
    std::shared_ptr<CmDecisionItem> target;
    if (close != std::string::npos) {
      const std::string ref(rest.substr(open + 2, close - open - 2));
      Trap(kSource, [&] {
        int16_t design = 0;
        CmDecisionManager* decisions = ApplicationDecisions();
        const bool web = gCompileState && gCompileState->CompilingPWQ();
        // Plain digits skip the general conversion, which other numeric forms take. Names are
        // looked up in a web compile; elsewhere the return leaves the reference unresolved without
        // a report.
        if (const int16_t plain = PlainDigits(ref); plain >= 0) {
          design = plain;
        } else if (ReadsAsNumber(ref)) {
          design = automation::CInt(automation::Variant(ref));
        } else if (web && Upper(TrimWhite(ref)) == "FINISHLINK") {
          // The end of the wizard, which only the web runtime knows.
          return;
        } else if (web) {
          if (!decisions) automation::Raise(91);
          auto named = decisions->Item(automation::Variant(ref));
          if (!named) automation::Raise(9);
          design = named->intID();
        } else {
          return;
        }
        number = std::to_string(GetNewIntID(design));
        // The decision is looked up by its design number, not the compiled one. resolved is set
        // last, so an error in any step before it leaves the reference as written.
        if (decisions) target = decisions->Item(automation::Variant(int32_t(design)));
        resolved = true;
      });
    }
    out += rest.substr(0, open + 2);
    if (resolved) {
      out += number;
      // rest now begins with the closing brackets, as RewriteFalse expects; when that is not
      // called, a later pass copies them.
      rest.remove_prefix(close);
      // Only a comparison with FALSE is turned.
      if (IsBoolean(target) && rest.find("FALSE") != std::string_view::npos) {
        // rest may be a view of changed, so the text is copied out before changed is replaced, and
        // rest is pointed at the new contents straight after.
        std::string after(rest);
        RewriteFalse(after, out);
        changed = std::move(after);
        rest = changed;
      }
    } else {
      // Just the opening brackets are passed, so a reference further in is still found: in a
      // desktop compile [[a [[5]] is first read as "a [[5", which is no number, and then as 5.
      rest.remove_prefix(open + 2);
    }
  }
  return out;
}

std::string ConvertBooleanControlRef(const std::string& text, bool byToken) {
  // Holds the text until a conversion has finished, so an error on the way gives it back whole,
  // without half of the changes.
  std::string result = text;
  Trap("MCompileUtil.ConvertBooleanControlRef", [&] {
    const bool rvq = gCompileState && gCompileState->CompilingRVQ();
    const bool pwq = gCompileState && gCompileState->CompilingPWQ();
    if (!rvq && !pwq) return;
    CmDecisionManager* decisions = ApplicationDecisions();
    if (!decisions) return;
    // The quick way for the desktop. When it gives nothing, control falls through to the token
    // below.
    if (rvq && !byToken && lexicor::KeptAsIs(text)) {
      if (std::optional<std::string> quick = DesktopTruths(text, *decisions)) {
        result = std::move(*quick);
        return;
      }
    }
    // One token for every line, set up once (making one costs more than
    // converting most lines), and again should a change have reached its
    // separators; each line is its value anew.
    static const std::string kSeparators = "=[]<>";
    thread_local lexicor::CToken tok;
    thread_local bool ready = false;
    if (!ready || tok.FS()->Value() != kSeparators) {
      tok.setFS(automation::Variant(kSeparators));
      tok.setStripTrailingDelimiters(false);
      tok.setMatchQuotes(true);
      tok.setFilterQuotes(false);
      // Set last, so that a setup broken off by an error is done again on the next call.
      ready = true;
    }
    tok.setValue(text);
    const std::string quotedTrue = std::string(1, '"').append(resources::LoadResString(13016)).append(1, '"');
    auto field = [&](int32_t k) { return tok.FieldValue(k); };
    auto sep = [&](int32_t k) { return tok.GetDelimiterAt(k); };
    // The fields and separators lie as in DesktopTruths. NF is asked each round because
    // DeleteField below shortens the token.
    for (int32_t i = 6; i <= tok.NF(); ++i) {
      if (sep(i - 5) != "[" || sep(i - 4) != "[" || sep(i - 3) != "]" || sep(i - 2) != "]" || !field(i - 4).empty() ||
          !field(i - 2).empty())
        continue;
      int32_t value = 0;
      const bool equality = sep(i - 1) == "=";
      if (equality) value = i;
      else if (sep(i - 1) == "<" && sep(i) == ">" && field(i).empty() && i + 1 <= tok.NF()) value = i + 1;
      else continue;
      auto item = decisions->Item(automation::Variant(field(i - 3)));
      if (!IsBoolean(item)) continue;
      const bool check = item->intControl() == ctlCheck;
      const std::string word = lexicor::CString::QuotesStripped(TrimWhite(field(value)));
      bool truth;
      if (word == resources::LoadResString(check ? 8080 : 8082) || word == resources::LoadResString(13016))
        truth = true;
      else if (word == resources::LoadResString(check ? 8081 : 8083) || word == resources::LoadResString(13017))
        truth = false;
      else continue;
      // The desktop form is chosen first, should both targets be set.
      if (rvq) {
        tok.setF(value, automation::Variant(std::string(truth ? "1" : "0")));
      } else if (truth) {
        tok.setF(value, automation::Variant(quotedTrue));
      } else if (equality) {
        // The web form compares with the true word alone, so an off word turns the operator:
        // [[5]]=False becomes [[5]]<>"True".
        tok.ChangeDelimiterChar(automation::Variant(std::string("<>")), i - 1);
        tok.setF(value, automation::Variant(quotedTrue));
      } else {
        // In [[5]]<>False the operator is separators 5 and 6 and the value is field 7. Deleting
        // field 5 takes one separator along, so the value moves to field 6, which is i, and the
        // separator left at 5 becomes =.
        tok.DeleteField(i - 1);
        tok.ChangeDelimiterChar(automation::Variant(std::string("=")), i - 1);
        tok.setF(i, automation::Variant(quotedTrue));
      }
    }
    result = tok.Value();
  });
  return result;
}

bool IsDisplayedControl(const CmDecisionItem& item) {
  CmDecisionManager* decisions = ApplicationDecisions();
  if (!decisions) return false;
  // A group entry may be a number or a name; GetDecisionID brings both to the design number before
  // comparing.
  for (const auto& other : decisions->Items())
    for (const auto& entry : *other->Group())
      if (GetDecisionID(EntryText(entry.item)) == item.intID()) return true;
  return false;
}

bool IsGoTarget(const CmDecisionItem& item) {
  // Decision 1 counts without a search, even when no decision manager is there.
  if (item.intID() == 1) return true;
  CmDecisionManager* decisions = ApplicationDecisions();
  if (!decisions) return false;
  const std::string number = std::to_string(item.intID()), name = Upper(item.strID());
  const std::string& go = resources::keywords::BangBlank(resources::keywords::Word::kGo);
  for (const auto& other : decisions->Items())
    for (const auto& line : *other->OptsAndActs()) {
      const std::string text = EntryText(line.item);
      // A line shorter than the keyword gives a shorter piece, which does not match, so the substr
      // after this check starts within the text.
      if (Upper(text.substr(0, go.size())) != go) continue;
      const std::string target = Upper(text.substr(go.size()));
      // The whole rest of the line has to match, so "!GO 12" reaches decision 12 and not decision
      // 1. Blanks are not trimmed.
      if (target == number || target == name) return true;
    }
  return false;
}

}  // namespace designer
