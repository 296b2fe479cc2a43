#include "compile/CcValidation.h"

#include <algorithm>
#include <filesystem>
#include <list>
#include <optional>
#include <vector>

#include "automation/Conversions.h"
#include "compile/CompileServices.h"
#include "compile/CompileSteps.h"
#include "document/CmDocument.h"
#include "forms/Forms.h"
#include "ledgro/CFilesIO.h"
#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "model/DecisionRows.h"
#include "model/ErrorReporter.h"
#include "model/MCommonUtil.h"
#include "model/MCompileUtil.h"
#include "model/MDecisionDataUtil.h"
#include "model/Services.h"
#include "resources/ActionKeywords.h"
#include "resources/StringTable.h"
#include "scripting/FileSystem.h"
#include "strings/CToken.h"

namespace designer {

namespace {

namespace kw = resources::keywords;

using automation::Variant;
using resources::LoadResString;

const std::string kCRLF = "\r\n";

std::string Upper(std::string_view text) { return automation::UCase(text); }

double Number(const std::string& text) { return automation::CDbl(Variant(text)); }

// Splits at each of the characters; with quotes, separators between double
// quotes do not split. Fields keep their quotes; seps[k] follows fields[k].
struct Pieces {
  std::vector<std::string> fields, seps;
};
Pieces SplitAt(const std::string& text, const std::string& separators, bool quotes) {
  Pieces p;
  std::string field;
  bool quoted = false;
  for (char c : text) {
    if (quotes && c == '"') quoted = !quoted;
    if (!quoted && std::any_of(separators.begin(), separators.end(), [c](char s) { return s == c; })) {
      p.fields.push_back(field);
      p.seps.emplace_back(1, c);
      field.clear();
    } else {
      field += c;
    }
  }
  p.fields.push_back(field);
  p.seps.emplace_back();
  return p;
}

// The field before the first separator outside double quotes and the one
// after it, up to the next, as SplitAt gives them; cut is False when the
// text holds no such separator.
struct Cut {
  std::string_view first, second;
  bool cut = false;
};
Cut CutAt(std::string_view text, char separator) {
  Cut c;
  bool quoted = false;
  size_t from = std::string_view::npos;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') quoted = !quoted;
    if (quoted || text[i] != separator) continue;
    if (from != std::string_view::npos) {
      c.second = text.substr(from, i - from);
      return c;
    }
    c.first = text.substr(0, i);
    c.cut = true;
    from = i + 1;
  }
  if (from == std::string_view::npos) c.first = text;
  else c.second = text.substr(from);
  return c;
}

// The name inside "[[" and "]]" when the text is so enclosed.
std::string_view RefNameOf(std::string_view text) {
  if (text.size() >= 4 && text.substr(0, 2) == "[[" && text.substr(text.size() - 2) == "]]")
    return text.substr(2, text.size() - 4);
  return text;
}

// The text without the bytes up to the blank at either end, as TrimWhite.
std::string_view Trimmed(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && uint8_t(text[b]) <= ' ') ++b;
  while (e > b && uint8_t(text[e - 1]) <= ' ') --e;
  return text.substr(b, e - b);
}

// The text upper-cased equals the upper-case ASCII text: upper-casing turns
// no byte outside ASCII into one within it, so the bytes compare one by one.
bool EqualsInAnyCase(std::string_view text, std::string_view upper) {
  if (text.size() != upper.size()) return false;
  for (size_t k = 0; k < upper.size(); ++k) {
    const char c = text[k];
    if ((c >= 'a' && c <= 'z' ? char(c - 32) : c) != upper[k]) return false;
  }
  return true;
}

// The keyword of the name in any letter case; the names are ASCII.
const kw::ActionKeyword* FindKeywordInAnyCase(std::string_view name) {
  for (const kw::ActionKeyword& k : kw::kActionKeywords)
    if (EqualsInAnyCase(name, k.name)) return &k;
  return nullptr;
}

// The number a text is when the decisions look it up by number at once: a
// whole number from 0 to 32767 in its digits, without a leading zero.
int32_t PlainNumber(std::string_view text) {
  if (text.empty() || text.size() > 5 || (text.size() > 1 && text[0] == '0')) return -1;
  int32_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value <= 32767 ? value : -1;
}

// One entry of the log as AppendToLog writes it.
std::string EntryOf(const std::string& head, const std::string& message, const std::string& sourceHead,
                    const std::string& source, const std::string& detail) {
  std::string entry;
  entry.reserve(head.size() + message.size() + sourceHead.size() + source.size() + detail.size() + 8);
  entry.append(head).append(message).append(kCRLF).append("\t").append(sourceHead).append(source).append(kCRLF);
  if (!detail.empty()) entry.append("\t").append(detail).append(kCRLF);
  return entry;
}

std::string DisplayName(const CmDecisionItem& item) { return GetDecisionName(std::to_string(item.intID())); }

// The walk over the decisions waits on memory more than it computes: each
// decision's lines, texts and their collections lie apart in the heap. So
// the walk asks for them a few decisions ahead, one step of pointers at a
// time, each step reading what the step before brought in.
void Fetch(const void* at) { __builtin_prefetch(at); }
void FetchLines(const automation::Collection& lines) {
  for (const auto& line : lines)
    if (line.item.IsString()) Fetch(line.item.String().data());
}
void FetchAhead(const std::vector<std::shared_ptr<CmDecisionItem>>& items, size_t at) {
  const size_t n = items.size();
  if (at + 4 < n && items[at + 4]) {
    const char* object = reinterpret_cast<const char*>(items[at + 4].get());
    for (size_t k = 0; k < sizeof(CmDecisionItem); k += 64) Fetch(object + k);
  }
  if (at + 3 < n && items[at + 3]) {
    Fetch(items[at + 3]->Group().get());
    Fetch(items[at + 3]->OptsAndActs().get());
    Fetch(items[at + 3]->Heading().data());
  }
  if (at + 2 < n && items[at + 2]) {
    for (const automation::Collection* lines : {items[at + 2]->Group().get(), items[at + 2]->OptsAndActs().get()}) {
      if (!lines || lines->Count() == 0) continue;
      const char* entries = reinterpret_cast<const char*>(&*lines->begin());
      const size_t bytes = size_t(lines->Count()) * sizeof(automation::Collection::Entry);
      for (size_t k = 0; k < bytes; k += 64) Fetch(entries + k);
    }
  }
  if (at + 1 < n && items[at + 1]) {
    FetchLines(*items[at + 1]->Group());
    FetchLines(*items[at + 1]->OptsAndActs());
  }
}

// The slot of a decision number in the pass's tables.
size_t Slot(int32_t number) { return size_t(number + 32768); }
constexpr size_t kSlots = 65536;

CmDocument* Document(ICompileHost* host) { return host ? host->Document() : nullptr; }

ledgro::CLedgro* Storage(ICompileHost* host) {
  CmDocument* doc = Document(host);
  return doc ? doc->StorageFile().get() : nullptr;
}

CmDecisionManager& Decisions() {
  CmDecisionManager* decisions = ApplicationDecisions();
  if (!decisions) automation::Raise(91);
  return *decisions;
}

// Releases the loaded stream however the check ends.
struct LoadedStream {
  std::shared_ptr<ledgro::CFilesIO> files;
  ~LoadedStream() {
    if (files) PassOver("a stream closed already needs no closing", [&] { files->CloseLoadedFile(); });
  }
};

}  // namespace

void CcValidation::setCompilePWQ(bool value) {
  pwq_ = value;
  if (value) rvq_ = false;
}

void CcValidation::setCompileRVQ(bool value) {
  rvq_ = value;
  if (value) pwq_ = false;
}

const std::string& CcValidation::Text(int32_t id) {
  auto known = texts_.find(id);
  if (known == texts_.end()) known = texts_.emplace(id, LoadResString(id)).first;
  return known->second;
}

void CcValidation::AppendToLog(bool isError, const std::string& message, const std::string& source,
                               const std::string& detail) {
  std::string entry = EntryOf(Text(isError ? 12502 : 12516), message, Text(12537), source, detail);
  // A pass writes its text into the log at its end.
  if (inPass_) passText_ += entry;
  else log_.Append(Variant(std::move(entry)));
}

void CcValidation::Error(const std::string& message, const std::string& source, const std::string& detail) {
  AppendToLog(true, message, source, detail);
  errorFound_ = true;
}

void CcValidation::Warning(const std::string& message, const std::string& source, const std::string& detail) {
  AppendToLog(false, message, source, detail);
}

bool CcValidation::Validate() {
  if (!Storage(host_)) return false;
  log_.setValue("");
  errorFound_ = false;
  IView* view = ApplicationView();
  Trap("CcValidation.Validate", [&] {
    if (view) view->SetStatus(LoadResString(14018));
  });
  struct PassFlag {
    CcValidation& v;
    ~PassFlag() {
      try {
        v.EndPass();
      } catch (...) {
        v.inPass_ = false;
      }
      v.passItems_.clear();
      v.kept_.clear();
      v.passText_.clear();
    }
  } pass{*this};
  auto failed = [&](const automation::Error& e) {
    ReportError(e, "CcValidation.Validate");
    std::string line = Text(12527) + std::to_string(e.Number()) + ": " + e.Description() + ". " + e.Source() + kCRLF;
    if (inPass_) passText_ += line;
    else log_.Append(Variant(std::move(line)));
    errorFound_ = true;
  };
  auto guarded = [&](auto&& step) {
    try {
      step();
    } catch (const automation::Error& e) {
      failed(e);
    } catch (const std::exception& e) {
      failed(automation::Error(51, "", e.what()));
    }
  };
  std::vector<std::shared_ptr<CmDecisionItem>>& items = passItems_;
  selectors_.clear();
  selectorExists_.clear();
  guarded([&] {
    items = Decisions().Items();
    first_ = Decisions().ItemByIndex(1).get();
    goNames_.clear();
    goNumbers_.assign(kSlots, false);
    displayed_.assign(kSlots, false);
    existsByNumber_.assign(32768, -1);
    passText_.clear();
    kept_.clear();
    inPass_ = true;
  });
  const size_t count = items.size();
  compile_steps::PassProgress progress;
  for (size_t i = 1; i <= count; ++i) {
    PassOver("a decision fetched ahead is read again in its turn", [&] { FetchAhead(items, i - 1); });
    guarded([&] {
      const int16_t percent = int16_t(automation::RoundHalfEven(double(i) * 100.0 / double(count)));
      if (view && progress.Due(percent)) view->SetProgress(percent);
    });
    if (!items[i - 1]) continue;
    // What the decision reaches and displays, read while its lines are at hand.
    guarded([&] { Gather(*items[i - 1]); });
    guarded([&] { ValidateDecision(*items[i - 1]); });
    // Let go while the decision is at hand, not in a walk of its own.
    items[i - 1].reset();
  }
  guarded([&] { EndPass(); });
  Trap("CcValidation.Validate", [&] {
    if (view) {
      view->SetStatus("");
      view->SetProgress(-1);
    }
  });
  return !errorFound_;
}

void CcValidation::ValidateDecision(CmDecisionItem& item) {
  const std::string name = DisplayName(item);
  ValidatePictureRef(item.Picture(), name);
  for (const auto& entry : *item.Group()) {
    const std::string text = EntryText(entry.item);
    if (!ValidateDecisionRef(text, {}, {})) Error(Text(12504) + text, name + "." + Text(rowDisplayedControls));
  }
  const int16_t code = item.intControl();
  if (pwq_ && (code == ctlSlide || code == ctlNumSlide))
    Error(LoadResString(12528),
          name + "." + LoadResString(rowInputInterface) + "=" + LoadResString(CtlRvqCtlToResID(code)));
  if (IsNumericControl(code)) ValidateRange(item, name);
  ValidateRefs(item.Heading(), std::to_string(item.intID()));
  ValidateOptionsAndActions(item, name);
}

namespace {

// The number a text is when std::to_string writes it so, and a decision
// number can be it; -1 for any other text.
int32_t CanonicalNumber(std::string_view text) {
  const bool minus = !text.empty() && text[0] == '-';
  const std::string_view digits = text.substr(minus ? 1 : 0);
  if (digits.empty() || digits.size() > 5 || (digits[0] == '0' && (digits.size() > 1 || minus))) return -1;
  int32_t n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  n = minus ? -n : n;
  return n >= -32768 && n <= 32767 ? n : -1;
}

// The text begins with the upper-case ASCII prefix in any letter case, as
// the upper-cased head of the text would equal it: upper-casing turns no
// byte outside ASCII into one within it.
bool BeginsInAnyCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t k = 0; k < prefix.size(); ++k) {
    const char c = text[k];
    if ((c >= 'a' && c <= 'z' ? char(c - 32) : c) != prefix[k]) return false;
  }
  return true;
}

}  // namespace

void CcValidation::Gather(const CmDecisionItem& item) {
  // A pass that could not set up its tables checks as outside one.
  if (!inPass_) return;
  for (const auto& entry : *item.Group()) displayed_[Slot(GetDecisionID(EntryText(entry.item)))] = true;
  const std::string& go = kw::BangBlank(kw::Word::kGo);
  for (const auto& line : *item.OptsAndActs()) {
    // Only a text that begins with "!" can be a GO line.
    if (line.item.IsString() && line.item.String().compare(0, 1, "!") != 0) continue;
    std::string made;
    const std::string& text = line.item.IsString() ? line.item.String() : (made = EntryText(line.item));
    if (!BeginsInAnyCase(text, go)) continue;
    std::string target = Upper(std::string_view(text).substr(go.size()));
    if (const int32_t n = CanonicalNumber(target); n != -1) goNumbers_[Slot(n)] = true;
    else goNames_.push_back(std::move(target));
  }
}

void CcValidation::EndPass() {
  if (!inPass_) return;
  inPass_ = false;
  // The names by their hashes in a sorted list, which unlike a set of nodes
  // costs little to make and to drop.
  goKeys_.clear();
  goKeys_.reserve(goNames_.size());
  for (size_t k = 0; k < goNames_.size(); ++k) goKeys_.emplace_back(std::hash<std::string>{}(goNames_[k]), k);
  std::sort(goKeys_.begin(), goKeys_.end());
  std::string text;
  if (kept_.empty()) {
    text = std::move(passText_);
  } else {
    text.reserve(passText_.size());
    size_t from = 0;
    for (const Kept& k : kept_) {
      text.append(passText_, from, k.at - from);
      from = k.at;
      const bool reached = k.number == 1 || goNumbers_[Slot(k.number)] || IsGoTarget(k.upperName);
      if (displayed_[Slot(k.number)] || reached != k.whenReached) continue;
      const std::string source = k.name + "." + Text(11004) + ": " + k.tail;
      text += EntryOf(Text(12516), Text(k.message), Text(12537), source, k.detail ? Text(k.detail) : std::string());
    }
    text.append(passText_, from);
  }
  kept_.clear();
  passText_.clear();
  log_.Append(Variant(std::move(text)));
}

void CcValidation::ReachWarning(const CmDecisionItem& item, const std::string& displayName, bool whenReached,
                                int32_t message, std::string tail, int32_t detail) {
  kept_.push_back({passText_.size(), displayName, item.intID(), Upper(item.strID()), whenReached, message,
                   std::move(tail), detail});
}

bool CcValidation::IsGoTarget(const std::string& upperTarget) const {
  if (const int32_t n = CanonicalNumber(upperTarget); n != -1) return goNumbers_[Slot(n)];
  const size_t hash = std::hash<std::string>{}(upperTarget);
  for (auto k = std::lower_bound(goKeys_.begin(), goKeys_.end(), std::pair<size_t, size_t>(hash, 0));
       k != goKeys_.end() && k->first == hash; ++k)
    if (goNames_[k->second] == upperTarget) return true;
  return false;
}

bool CcValidation::DecisionExists(std::string_view name) {
  // A number is named by many references; most names by few.
  if (const int32_t n = PlainNumber(name); inPass_ && n != -1) {
    int8_t& known = existsByNumber_[size_t(n)];
    if (known < 0) known = Decisions().Exists(Variant(std::string(name))) ? 1 : 0;
    return known == 1;
  }
  return Decisions().Exists(Variant(std::string(name)));
}

std::string CcValidation::LogPath(const std::string& path) const {
  std::string target = path;
  if (target.empty()) {
    CmDocument* doc = Document(host_);
    if (doc) target = doc->Path();
  }
  return target.empty() ? target : std::filesystem::path(target).replace_extension(".log").string();
}

bool CcValidation::SaveLog(const std::string& path) {
  const std::string text = log_.Value();
  if (text.empty()) return false;
  Trap("CcValidation.SaveLog", [&] {
    const std::string logPath = LogPath(path);
    if (logPath.empty()) return;
    try {
      scripting::WriteFileAtomic(logPath, text + kCRLF);
    } catch (const automation::Error& e) {
      forms::MsgBox(logPath + kCRLF + e.Description(), forms::vbOKOnly, LoadResString(12500));
      throw;
    }
  });
  Trap("CcValidation.SaveLog", [&] {
    if (IView* view = ApplicationView()) view->AddLog(text);
  });
  return true;
}

void CcValidation::ValidatePictureRef(const std::string& picture, const std::string& displayName) {
  Trap("CcValidation.ValidatePictureRef", [&] {
    if (picture.empty()) return;
    ledgro::CLedgro* storage = Storage(host_);
    if (!storage) automation::Raise(91);
    // A name no element can have ("/etc/passwd", "../x") is no picture of
    // the design either.
    bool held = true;
    try {
      ledgro::CheckElementName(picture);
    } catch (const automation::Error&) {
      held = false;
    }
    if (!held || !storage->CImagesIO()->Load(picture))
      Error(LoadResString(12503) + picture, displayName + "." + LoadResString(11005));
  });
}

bool CcValidation::ValidateDecisionRef(const std::string& reference, const std::string& source) {
  return ValidateDecisionRef(reference, source, {});
}

bool CcValidation::ValidateDecisionRef(std::string_view reference, std::string_view source,
                                       std::string_view sourceTail) {
  // The source is made only for an error: most references are sound.
  auto where = [&] { return std::string(source).append(sourceTail); };
  bool valid = true;
  Trap("CcValidation.ValidateDecisionRef", [&] {
    if (reference.empty()) return;
    const std::string_view trimmed = Trimmed(reference);
    if (pwq_ && EqualsInAnyCase(trimmed, "FINISHLINK")) return;
    if (rvq_ && EqualsInAnyCase(reference, "FINISHLINK")) {
      Error(Text(12532), where());
      valid = false;
      return;
    }
    const std::string_view name = RefNameOf(trimmed);
    if (!DecisionExists(name)) {
      Error(Text(12504) + std::string(name), where());
      valid = false;
    }
  });
  return valid;
}

void CcValidation::ValidateCLRef(const std::string& reference, const std::string& source) {
  Trap("CcValidation.ValidateCLRef", [&] {
    const Pieces parts = SplitAt(reference, ":;", false);
    const std::string list = parts.fields[0];
    const std::string property = parts.fields.size() > 1 ? parts.fields[1] : "";
    const std::string item = parts.fields.size() > 2 ? parts.fields[2] : "";
    if (!SelectorExists(list)) {
      Error(LoadResString(12505) + list, source);
      return;
    }
    if (property.empty()) return;
    const SelectorNames& names = ReadSelector(list);
    bool found = false;
    for (const auto& n : names.properties) found = found || n == property;
    if (!found) {
      Error(LoadResString(12506) + property, source);
      return;
    }
    if (item.empty()) return;
    for (const auto& n : names.items)
      if (n == item) return;
    Error(LoadResString(12507) + item, source);
  });
}

bool CcValidation::SelectorExists(const std::string& list) {
  if (!host_) return false;
  if (!inPass_) return host_->CLExists(list);
  auto known = selectorExists_.find(list);
  if (known == selectorExists_.end()) known = selectorExists_.emplace(list, host_->CLExists(list)).first;
  return known->second;
}

const CcValidation::SelectorNames& CcValidation::ReadSelector(const std::string& list) {
  if (inPass_) {
    auto known = selectors_.find(list);
    if (known != selectors_.end()) return known->second;
  }
  ledgro::CLedgro* storage = Storage(host_);
  if (!storage) automation::Raise(91);
  SelectorNames names;
  {
    LoadedStream loaded{storage->CFilesIO()};
    loaded.files->CloseLoadedFile();
    loaded.files->setFilterQuotes(true, true);
    loaded.files->Load("\\Databases\\" + list);
    bool first = true;
    while (!loaded.files->EOFStream()) {
      const std::vector<std::string> fields = SplitAt(loaded.files->GetLine(), "\t,", true).fields;
      // Items are the lines after the property names.
      if (first) names.properties = fields;
      else names.items.push_back(fields[0]);
      first = false;
    }
  }
  return selectors_[list] = std::move(names);
}

void CcValidation::ValidateRefs(const std::string& text, const std::string& source) {
  Trap("CcValidation.ValidateRefs", [&] {
    if (text.empty()) return;
    // The text split at each of "<>[]": a reference is a non-empty piece
    // after an empty one, the two separators before it alike ("[[" or "<<").
    std::string_view before;  // the piece before this one
    char sep2 = 0, sep1 = 0;  // the separators after the two pieces before
    size_t start = 0, seen = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
      const bool end = i == text.size();
      const char c = end ? 0 : text[i];
      if (!end && c != '<' && c != '>' && c != '[' && c != ']') continue;
      const std::string_view piece(text.data() + start, i - start);
      if (seen >= 2 && !piece.empty() && before.empty() && sep2 == sep1) {
        if (sep1 == '[') ValidateDecisionRef(piece, source, {});
        else if (sep1 == '<') ValidateCLRef(std::string(piece), source);
      }
      before = piece;
      sep2 = sep1;
      sep1 = c;
      ++seen;
      start = i + 1;
    }
  });
}

bool CcValidation::ValidateExpr(const std::string& expression, const std::string& source) {
  // Only an expression that fails takes the token, for its error.
  if (lexicor::CToken::ParsesAsExpression(expression)) return true;
  try {
    lexicor::CToken tok;
    tok.setValue(expression);
    if (tok.TokenizeExpr()) return true;
  } catch (const automation::Error& e) {
    if (e.Number() != lexicor::CToken::kInvalidExpression) {
      ReportError(e, "CcValidation.ValidateExpr");
      return false;
    }
  } catch (const std::exception& e) {
    ReportError(automation::Error(51, "", e.what()), "CcValidation.ValidateExpr");
    return false;
  }
  Error(LoadResString(12533), source + ": " + expression);
  return false;
}

bool CcValidation::ValidateCondition(const std::string& condition, const std::string& source, const std::string& line) {
  if (lexicor::CToken::ParsesAsExpression(condition)) return true;
  std::string reason;
  try {
    lexicor::CToken tok;
    tok.setValue(condition);
    if (tok.TokenizeExpr()) return true;
  } catch (const automation::Error& e) {
    if (e.Number() != lexicor::CToken::kInvalidExpression) {
      ReportError(e, "CcValidation.ValidateCondition");
      return false;
    }
    reason = e.Description();
  } catch (const std::exception& e) {
    ReportError(automation::Error(51, "", e.what()), "CcValidation.ValidateCondition");
    return false;
  }
  Error(LoadResString(12533), source + "." + line, reason);
  return false;
}

void CcValidation::ValidateRange(CmDecisionItem& item, const std::string& displayName) {
  const std::string source = "CcValidation.ValidateRange";
  const int16_t code = item.intControl();
  auto fits = [&](const std::string& v) {
    return v.empty() || (ReadsAsNumber(v) && WithinNumericRange(Variant(v), code, false));
  };
  const std::string min = item.Min(), max = item.Max();
  std::string def;
  bool defSet = false;
  Trap(source, [&] {
    const Variant value = item.DefaultValue();
    defSet = !value.IsEmpty();
    def = automation::CStr(value);
  });
  Trap(source, [&] {
    if (!fits(min)) Error(LoadResString(12522), displayName + "." + LoadResString(rowMinimum));
  });
  Trap(source, [&] {
    if (!fits(max)) Error(LoadResString(12522), displayName + "." + LoadResString(rowMaximum));
  });
  Trap(source, [&] {
    if (ReadsAsNumber(min) && ReadsAsNumber(max) && Number(max) < Number(min)) Error(LoadResString(12523), displayName);
  });
  Trap(source, [&] {
    if (!fits(def)) Error(LoadResString(12522), displayName + "." + LoadResString(rowDefaultValue));
  });
  Trap(source, [&] {
    if (!defSet || min.empty() || def.empty() || !ReadsAsNumber(min) || !ReadsAsNumber(def)) return;
    // With an empty minimum the maximum is not compared.
    if (Number(min) > Number(def) || (ReadsAsNumber(max) && Number(max) < Number(def)))
      Error(LoadResString(12525), displayName + "." + LoadResString(rowDefaultValue));
  });
}

bool CcValidation::ValidateDecisionValue(const CmDecisionItem& item, const std::string& value) {
  bool accepted = false;
  Trap("CcValidation.ValidateDecisionValue", [&] {
    const std::string v = lexicor::CString::QuotesStripped(TrimWhite(value));
    switch (item.intControl()) {
      case ctlCheck:
      case ctlCommand:
      case ctlStringBox:
      case ctlTextArea:
      case ctlDList:
      case ctlDCombo: accepted = true; break;
      case ctlRadio:
      case ctlList:
      case ctlMultiList:
      case ctlCombo:
      case ctlSlide:
        for (const auto& line : *item.OptsAndActs()) {
          const std::string text = EntryText(line.item);
          if (text.size() > 1 && text[0] == '^' && Upper(text.substr(1)) == Upper(v)) accepted = true;
        }
        break;
      case ctlNumBox:
      case ctlRealNumBox:
      case ctlNumSlide: accepted = ReadsAsNumber(value); break;
      default: break;
    }
  });
  return accepted;
}

void CcValidation::ValidateOptionsAndActions(const CmDecisionItem& item) {
  ValidateOptionsAndActions(item, DisplayName(item));
}

void CcValidation::ValidateOptionsAndActions(const CmDecisionItem& item, const std::string& displayName) {
  const std::string kSource = "CcValidation.ValidateOptionsAndActions";
  const int16_t code = item.intControl();
  const std::string oa = displayName + "." + Text(11004) + ": ";
  bool inOption = false, optionHasGo = false, goNeededPerOption = true, anyGo = false;
  bool pushedHasAction = code != ctlCommand;
  // Outside a pass, asked only when a warning turns on them; a pass keeps
  // those warnings until it knows.
  std::optional<bool> reachedNow, displayedNow;
  auto reached = [&] {
    if (!reachedNow) Trap(kSource, [&] { reachedNow = designer::IsGoTarget(item); });
    return reachedNow.value_or(false);
  };
  auto displayed = [&] {
    if (!displayedNow) Trap(kSource, [&] { displayedNow = IsDisplayedControl(item); });
    return displayedNow.value_or(false);
  };
  // The lines as the decision holds them; only those that are not text are
  // made, once each.
  std::vector<const std::string*> lines;
  std::list<std::string> made;
  Trap(kSource, [&] {
    const automation::Collection& opts = *item.OptsAndActs();
    lines.reserve(size_t(opts.Count()));
    for (const auto& line : opts)
      lines.push_back(line.item.IsString() ? &line.item.String() : &made.emplace_back(EntryText(line.item)));
  });
  std::string option;  // the current option line
  auto missingGo = [&] {
    if (!inOption || optionHasGo || !goNeededPerOption) return;
    if (inPass_) ReachWarning(item, displayName, true, 12535, "." + option, 12536);
    else if (!displayed() && reached()) Warning(Text(12535), oa + "." + option, Text(12536));
  };
  // A statement checked by its text alone: T, or R of a SET without "=".
  auto statement = [&](std::string_view text, const std::string& line) {
    const auto* row = FindKeywordInAnyCase(text.substr(std::min<size_t>(1, text.size())));
    if (row && row->takes == kw::Takes::kNothing) return;
    if (row && row->takes == kw::Takes::kMessage) {
      Warning(Text(12517), oa + "." + line);
      if (pwq_ && !(row->runtimes & kw::kWeb)) Error(Text(12529), oa + "." + line);
      return;
    }
    Warning(Text(12509), oa + "." + line, Text(12510));
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = *lines[i];
    Trap(kSource, [&] {
      if (!line.empty() && line[0] == '^') {
        missingGo();
        inOption = true;
        optionHasGo = false;
        option = line;
        return;
      }
      if (line.empty() || line[0] != '!') return;
      const std::string_view t = Trimmed(line);
      const size_t blank = t.find(' ');
      if (!pushedHasAction && i > 0) {
        const std::string before = Upper(*lines[i - 1]);
        auto option = [&](int32_t word) { return Upper(std::string(1, '^').append(Text(word))); };
        if (before == option(8082) || before == option(13016)) pushedHasAction = true;
      }
      if (blank == std::string::npos || blank == 0) {
        statement(t, line);
        return;
      }
      const std::string r(t.substr(blank + 1));
      const auto* row = FindKeywordInAnyCase(t.substr(1, blank - 1));
      const kw::Takes takes = row ? row->takes : kw::Takes::kNothing;
      if (!row) {
        statement(t, line);
      } else if (takes == kw::Takes::kDecision) {
        anyGo = true;
        if (!r.empty()) ValidateDecisionRef(r, oa, t);
        if (inOption) optionHasGo = true;
        else goNeededPerOption = false;
      } else if (takes == kw::Takes::kDecisionValue) {
        const Cut p = CutAt(r, '=');
        if (!p.cut) {
          statement(r, line);
          return;
        }
        const std::string_view target = p.first;
        const std::string value = r.substr(target.size() + 1);
        if (!ValidateDecisionRef(target, oa, target)) return;
        auto control = Decisions().Item(
            Variant(lexicor::CString::QuotesStripped(std::string(RefNameOf(Trimmed(target))))));
        if (!control) return;
        const int16_t kind = control->intControl();
        if (kind == ctlStringBox || kind == ctlInfo || kind == ctlDone) {
        } else if (IsNumericControl(kind)) {
          const std::string number(p.second);
          if (ReadsAsNumber(number)) {
            const double v = Number(number);
            const std::string& max = control->Max();
            const std::string& min = control->Min();
            if ((!max.empty() && v > Number(max)) || (!min.empty() && v < Number(min)))
              Error(Text(12511), oa + "." + line, Text(12526));
          }
        } else if (!ValidateDecisionValue(*control, value)) {
          Error(Text(12511), oa + "." + r);
        }
        const std::string_view trimmedValue = Trimmed(value);
        if (trimmedValue.empty() || trimmedValue[0] != '"') ValidateExpr(value, oa);
      } else if (row->namesSelector) {
        const Cut p = CutAt(r, ':');
        // The runtime finds the selector with the blanks around its name
        // trimmed, as Decision Properties writes "Cars : expression".
        ValidateCLRef(std::string(Trimmed(p.first)), oa);
        if (!p.cut) return;
        const std::string rest = r.substr(p.first.size() + 1);
        const std::string expression(p.second);
        ValidateRefs(expression, oa);
        if (takes == kw::Takes::kSelectorExpression) {
          ValidateExpr(expression, oa);
          return;
        }
        const std::string keys(CutAt(rest, ';').first);
        for (const auto& piece : SplitAt(keys, ",", true).fields) ValidateExpr(piece, oa);
      } else if (takes == kw::Takes::kMessage || takes == kw::Takes::kUrl) {
        // A keyword that the runtime compiled for does not perform.
        if (pwq_ && !(row->runtimes & kw::kWeb)) Warning(Text(12529), oa + "." + line);
        if (!pwq_ && !(row->runtimes & kw::kDesktop)) Warning(Text(12530), oa + "." + line);
      } else if (takes == kw::Takes::kExpression) {
        // The runtime evaluates the condition with the rules' parser: one it
        // cannot read would silently be false there.
        ValidateRefs(r, oa);
        ValidateCondition(r, oa, line);
      } else if (takes == kw::Takes::kOnOff) {
      } else {
        statement(t, line);
      }
    });
  }
  Trap(kSource, [&] {
    // The last option is tested too: no later option line does it.
    missingGo();
    if (!anyGo && code != ctlDone) {
      if (inPass_) ReachWarning(item, displayName, true, 12531);
      else if (reached() && !displayed()) Warning(Text(12531), oa);
    }
    // Where the checks above pass over a decision as not reached, the log
    // names it; the first decision is the wizard's first page, whatever its number.
    if (inPass_) {
      if (first_ != &item) ReachWarning(item, displayName, false, 12541, {}, 12542);
    } else if (!reached() && !displayed() && Decisions().ItemByIndex(1).get() != &item) {
      Warning(Text(12541), oa, Text(12542));
    }
    if (!inOption && (code == ctlRadio || code == ctlCombo || code == ctlList || code == ctlMultiList))
      Warning(Text(12534), oa, Text(12538));
    if (!pushedHasAction) Warning(Text(12539), oa, Text(12540));
  });
}

}  // namespace designer
