#include "model/MDecisionDataUtil.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>
#include <optional>
#include <vector>

#include "automation/Collection.h"
#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/Forms.h"
#include "model/CanvasGeometry.h"
#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "model/DecisionRows.h"
#include "model/EntitySizes.h"
#include "model/ErrorReporter.h"
#include "model/MCommonUtil.h"
#include "model/MCompileUtil.h"
#include "model/MGlobals.h"
#include "model/NamesAndPaths.h"
#include "model/PropertyServices.h"
#include "model/Services.h"
#include "model/TextSearch.h"
#include "model/UndoKind.h"
#include "resources/ActionKeywords.h"
#include "resources/StringTable.h"
#include "resources/ToolIds.h"
#include "scripting/TextCodec.h"
#include "strings/CToken.h"

namespace designer {

namespace tools = resources::tools;

using automation::Collection;
using automation::Variant;

namespace {

std::string Res(int32_t id) { return resources::LoadResString(id); }

bool SameText(std::string_view a, std::string_view b) {
  // Upper case keeps the length, so texts of two lengths never match.
  return a.size() == b.size() && automation::StrComp(a, b, automation::CompareMethod::Text) == 0;
}

bool Starts(std::string_view s, char c) { return !s.empty() && s[0] == c; }

std::string LineAt(const LinesPtr& lines, int32_t k) { return EntryText(lines->Item(Variant(k))); }

std::string TrimBlanks(const std::string& s) {
  size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The text between double quotes, each of its quotes escaped, added to out.
void AppendQuotedText(std::string& out, std::string_view text) {
  out += '"';
  for (size_t from = 0; from < text.size();) {
    const size_t quote = text.find('"', from);
    if (quote == std::string_view::npos) {
      out.append(text.substr(from));
      break;
    }
    out.append(text.substr(from, quote - from));
    out += "\\\"";
    from = quote + 1;
  }
  // A backslash before the closing quote would escape it.
  if (!text.empty() && text.back() == '\\') out += ' ';
  out += '"';
}

std::string QuotedText(const std::string& text) {
  std::string out;
  AppendQuotedText(out, text);
  return out;
}

// RecordField of the text, added to out.
void AppendRecordField(std::string& out, std::string_view text) {
  bool quote = !text.empty() && (uint8_t(text.front()) <= ' ' || uint8_t(text.back()) <= ' ');
  // One pass over the text (find_first_of searches the set for each character).
  for (size_t k = 0; k < text.size() && !quote; ++k) quote = text[k] == ',' || text[k] == '\t' || text[k] == '"';
  if (quote) AppendQuotedText(out, text);
  else out.append(text);
}

struct TypeRow {
  int16_t code;
  const std::string* name;
  int16_t resID;
};

const TypeRow kTypes[] = {
    {ctlRadio, &gstrRadio, tools::kRadioKind},
    {ctlCheck, &gstrCheck, tools::kCheckKind},
    {ctlList, &gstrList, tools::kListKind},
    {ctlMultiList, &gstrMultiList, tools::kMultiListKind},
    {ctlDList, &gstrDList, tools::kDListKind},
    {ctlCombo, &gstrCombo, tools::kComboKind},
    {ctlDCombo, &gstrDCombo, tools::kDComboKind},
    {ctlNumBox, &gstrNumBox, tools::kNumBoxKind},
    {ctlRealNumBox, &gstrRealNumBox, tools::kRealNumBoxKind},
    {ctlSlide, &gstrSlide, tools::kSlideKind},
    {ctlNumSlide, &gstrNumSlide, tools::kNumSlideKind},
    {ctlStringBox, &gstrStringBox, tools::kStringBoxKind},
    {ctlCommand, &gstrCommand, tools::kCommandKind},
    {ctlInfo, &gstrInfo, tools::kInfoKind},
    {ctlDone, &gstrDone, tools::kDoneKind},
    {ctlTextArea, &gstrTextArea, tools::kTextAreaKind},
};

}  // namespace

// ---- record text form ----

std::string RecordField(const std::string& text) {
  std::string out;
  AppendRecordField(out, text);
  return out;
}

namespace {

// Only an option ("^") of a Check or Command, or a "!SORT" line, changes in a record.
bool MayChangeInRecord(const std::string& line) { return !line.empty() && (line[0] == '^' || line[0] == '!'); }

// The options of a Check (0) and a Command (1) and the stored truth words,
// each after "^": the string table does not change while the program runs.
struct OptionWords {
  std::string on[2], off[2], yes, no;
};
const OptionWords& MarkedWords() {
  static const OptionWords words{{"^" + Res(8080), "^" + Res(8082)}, {"^" + Res(8081), "^" + Res(8083)},
                                 "^" + Res(13016), "^" + Res(13017)};
  return words;
}

}  // namespace

std::string LineInRecord(const std::string& line, int16_t code) {
  if (!MayChangeInRecord(line)) return line;
  if (IsBooleanControl(code)) {
    const OptionWords& words = MarkedWords();
    const size_t kind = code == ctlCheck ? 0 : 1;
    if (SameText(line, words.on[kind])) return words.yes;
    if (SameText(line, words.off[kind])) return words.no;
    return line;
  }
  const std::string& sort = resources::keywords::Bang(resources::keywords::Word::kSort);
  if (line.size() >= sort.size() && line[0] == sort[0] &&
      automation::UCase(std::string_view(line).substr(0, sort.size())) == sort)
    return line.substr(0, sort.size()) + " " + ConvertSortExpr(TrimBlanks(line.substr(sort.size())));
  return line;
}

std::string LineFromRecord(const std::string& field, int16_t code) {
  if (!IsBooleanControl(code)) return field;
  int32_t on = code == ctlCheck ? 8080 : 8082, off = code == ctlCheck ? 8081 : 8083;
  if (SameText(field, "^" + Res(13016)) || SameText(field, "^" + Res(on))) return "^" + Res(on);
  if (SameText(field, "^" + Res(13017)) || SameText(field, "^" + Res(off))) return "^" + Res(off);
  return field;
}

namespace {

const char* const kStoreDecision = "MDecisionDataUtil.StoreDecision";
const char* const kLoadDecision = "MDecisionDataUtil.LoadDecision";

// ---- writing a record: one writer per field, each run as its own step ----

struct RecordWrite {
  CmDecisionItem& item;
  const int16_t code;
  const bool numeric;
  // The range the writer puts before each option of a numeric type.
  const std::string range;
  std::string out;
  // Where the fields after the type begin.
  size_t afterType = 0;
  bool defaultWritten = false, rangeWritten = false;

  void field(std::string_view text) {
    out += text;
    out += '\t';
  }
  // The text as RecordField stores it, then the TAB.
  void recordField(std::string_view text) {
    AppendRecordField(out, text);
    out += '\t';
  }
  // The same for the mark and the text after it.
  void recordField(char mark, std::string_view text) {
    thread_local std::string marked;
    marked.assign(1, mark);
    marked += text;
    recordField(marked);
  }
};

void WriteNumberField(RecordWrite& w) { w.field(std::to_string(w.item.intID())); }

// The group's entries between quotes, separated by commas, or nothing.
void WriteGroupField(RecordWrite& w) {
  std::string group;
  if (w.item.Group()->Count() > 0) {
    for (const auto& entry : *w.item.Group()) {
      std::string text = EntryText(entry.item);
      if (!text.empty()) group += text + ",";
    }
    if (!group.empty()) group.pop_back();
    group = QuotedText(group);
  }
  w.field(group);
}

void WriteNameField(RecordWrite& w) { w.recordField(w.item.strID()); }
void WritePictureField(RecordWrite& w) { w.recordField(w.item.Picture()); }
void WriteHelpField(RecordWrite& w) { w.field(std::to_string(w.item.rvqHelpID())); }

void WriteHeadingField(RecordWrite& w) {
  const std::string& heading = w.item.Heading();
  bool backslash = !heading.empty() && heading.back() == '\\';
  w.out += '"';
  w.out += AddQuoteEscapes(heading);
  w.out += backslash ? " \"\t" : "\"\t";
}

void WriteTypeField(RecordWrite& w) { w.field(ControlIntToStr(w.code)); }

void WriteDefaultField(RecordWrite& w) {
  w.afterType = w.out.size();
  std::string text = automation::CStr(w.item.DefaultValue());
  if (!text.empty()) w.recordField('&', text);
  w.defaultWritten = !text.empty();
}

// A check box's caption goes after its lines.
void WriteCaptionField(RecordWrite& w) {
  if (!w.item.Caption().empty() && w.code != ctlCheck) w.recordField('$', w.item.Caption());
}

// Each line is a step of its own.
void WriteLineFields(RecordWrite& w) {
  LinesPtr lines = w.item.OptsAndActs();
  for (int32_t k = 1; k <= lines->Count(); ++k) {
    Trap(kStoreDecision, [&] {
      const Variant& entry = (lines->begin() + (k - 1))->item;
      // The entry's own text when it holds one.
      std::string copy;
      const std::string& line = entry.IsString() ? entry.String() : (copy = EntryText(entry));
      if (w.numeric && Starts(line, '^')) {
        // A bare line that repeats the range (the range as the Control
        // Wizard lists it among the options) is dropped. Every other option
        // gets the range before it, one that repeats the range with lines
        // under it too: the reader takes a range field followed by the same
        // text as that option.
        const bool bare = k == lines->Count() || Starts(EntryText((lines->begin() + k)->item), '^');
        const size_t dash = line.find('-');
        if (bare && dash != std::string::npos && line.compare(1, dash - 1, w.item.Min()) == 0 &&
            line.compare(dash + 1, std::string::npos, w.item.Max()) == 0) {
          lines->Remove(Variant(k));
          --k;
          return;
        }
        w.recordField(w.range);
        w.rangeWritten = true;
      }
      if (MayChangeInRecord(line)) w.recordField(LineInRecord(line, w.code));
      else w.recordField(line);
    });
  }
}

void WriteClosingFields(RecordWrite& w) {
  if (w.code == ctlCheck) w.recordField('$', w.item.Caption());
  if (w.numeric && !w.rangeWritten) w.recordField(w.range);
}

using FieldWriter = void (*)(RecordWrite& w);
// The writers in the record's order.
const FieldWriter kFieldWriters[] = {WriteNumberField,  WriteGroupField,   WriteNameField,    WritePictureField,
                                     WriteHelpField,    WriteHeadingField, WriteTypeField,    WriteDefaultField,
                                     WriteCaptionField, WriteLineFields,   WriteClosingFields};

// ---- reading a record: one reader per field, each run as its own step ----

struct RecordRead {
  CmDecisionItem& item;
  lexicor::CToken& token;
  int16_t code = 0;
  bool numeric = false, rangeTaken = false;
  // The last field read was the range, or the range the writer puts before an option.
  bool afterRange = false;
};

using automation::CInt;
using automation::IsNumeric;

// A field that reads as no number gives 0.
int16_t NumberField(std::string_view text) {
  // Up to four digits read as they are.
  if (!text.empty() && text.size() <= 4 &&
      std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    int16_t value = 0;
    for (char c : text) value = int16_t(value * 10 + (c - '0'));
    return value;
  }
  const Variant number{std::string(text)};
  return IsNumeric(number) ? CInt(number) : int16_t(0);
}

void ReadNumberField(RecordRead& r, std::string_view f) { r.item.setIntID(NumberField(f)); }

}  // namespace

bool RecordNumberFits(std::string_view record) {
  std::string_view field = record.substr(0, record.find_first_of("\t,"));
  // Up to four digits always fit; a quoted field is left to the reader.
  if (field.size() <= 4 && std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return true;
  if (field.front() == '"') return true;
  const Variant number{std::string(field)};
  if (!IsNumeric(number)) return true;
  const double value = automation::RoundHalfEven(automation::CDbl(number));
  return value >= INT16_MIN && value <= INT16_MAX;
}

namespace {

// A piece that fails is reported and the next one is read.
void ReadGroupField(RecordRead& r, std::string_view group) {
  // An empty group has one empty piece, which reads as no entry.
  if (group.empty()) return;
  size_t from = 0;
  while (from <= group.size()) {
    size_t comma = group.find(',', from);
    std::string piece(group.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
    Trap(kLoadDecision, [&] {
      if (IsNumeric(Variant(piece))) r.item.Group()->Add(Variant(CInt(Variant(piece))));
      else if (!piece.empty()) r.item.Group()->Add(Variant(piece));
    });
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
}

void ReadNameField(RecordRead& r, std::string_view f) { r.item.setStrID(std::string(f)); }
void ReadHelpField(RecordRead& r, std::string_view f) { r.item.setRvqHelpID(NumberField(f)); }
void ReadHeadingField(RecordRead& r, std::string_view f) { r.item.setHeading(std::string(f)); }
void ReadPictureField(RecordRead& r, std::string_view f) { r.item.setPicture(std::string(f)); }

void ReadTypeField(RecordRead& r, std::string_view f) {
  r.item.setIntControl(ControlStrToInt(f));
  // The record carries every line, the type's own options included.
  r.item.OptsAndActs()->Clear();
}

// Field k from 8 on: the default, the caption, the range or a line.
void ReadLineField(RecordRead& r, int32_t k, std::string_view f) {
  CmDecisionItem& item = r.item;
  const bool afterRange = std::exchange(r.afterRange, false);
  if (k == 8 && Starts(f, '&')) {
    // A bare "&" stands for no default.
    if (f.size() > 1) item.setDefaultValue(Variant(std::string(f.substr(1))));
  } else if (Starts(f, '$')) {
    item.setCaption(std::string(f.substr(1)));
  } else if (!r.numeric || r.rangeTaken) {
    // The range that the writer puts before each option is no line; the
    // same text right after it is the option that repeats the range.
    if (r.numeric && !afterRange && f.size() == item.Min().size() + item.Max().size() + 2 && f[0] == '^' &&
        f.compare(1, item.Min().size(), item.Min()) == 0 && f[item.Min().size() + 1] == '-' &&
        f.compare(item.Min().size() + 2, std::string::npos, item.Max()) == 0) {
      r.afterRange = true;
      return;
    }
    item.OptsAndActs()->Append(
        Variant(IsBooleanControl(r.code) ? LineFromRecord(std::string(f), r.code) : std::string(f)));
  } else if (!Starts(f, '^')) {
    item.OptsAndActs()->Append(Variant(std::string(f)));
  } else if (size_t dash = f.find('-'); dash != std::string::npos) {
    item.setMin(std::string(f.substr(1, dash - 1)));
    item.setMax(std::string(f.substr(dash + 1)));
    r.rangeTaken = true;
    r.afterRange = true;
  }
}

struct FieldReader {
  int32_t field;  // 1-based, in the record
  void (*read)(RecordRead& r, std::string_view text);
};
// The readers of the seven fields every record has, in the order they are read.
const FieldReader kFieldReaders[] = {{1, ReadNumberField}, {2, ReadGroupField},   {3, ReadNameField},
                                     {5, ReadHelpField},   {6, ReadHeadingField}, {4, ReadPictureField},
                                     {7, ReadTypeField}};

// The record holds the whole decision: empty lines of every family, no
// group, default or caption. A damaged record leaves the current type with
// no lines at all.
void EmptyDecision(CmDecisionItem& item) {
  item.mblnDirty = false;
  item.EmptyOptsAndActs();
  item.ResetLines();
  item.OptsAndActs()->Clear();
  // A group that nothing else holds is emptied in place.
  LinesPtr group = item.Group().use_count() == 1 ? item.Group() : std::make_shared<Collection>();
  group->Clear();
  item.setGroup(group);
  item.setDefaultValue(Variant());
  item.setCaption("");
}

// A token that splits records at TABs and commas outside quotes and drops
// the quotes. One is kept for the thread and reused, so that its buffers
// grow once; a record read while another is being read gets one of its own.
class RecordSplitter {
 public:
  RecordSplitter() {
    if (busy_) {
      own_.emplace();
      Prepare(*own_);
      token_ = &*own_;
      return;
    }
    if (!held_) {
      held_ = std::make_unique<lexicor::CToken>();
      Prepare(*held_);
    }
    busy_ = true;
    token_ = held_.get();
  }
  ~RecordSplitter() {
    if (token_ == held_.get()) busy_ = false;
  }
  RecordSplitter(const RecordSplitter&) = delete;
  RecordSplitter& operator=(const RecordSplitter&) = delete;
  lexicor::CToken& token() { return *token_; }

 private:
  static void Prepare(lexicor::CToken& t) {
    t.setMatchQuotes(true);
    t.setFilterQuotes(true);
    t.setFS(Variant("\t,"));
  }
  std::optional<lexicor::CToken> own_;
  lexicor::CToken* token_ = nullptr;
  static thread_local std::unique_ptr<lexicor::CToken> held_;
  static thread_local bool busy_;
};

thread_local std::unique_ptr<lexicor::CToken> RecordSplitter::held_;
thread_local bool RecordSplitter::busy_ = false;

}  // namespace

std::string StoreDecision(CmDecisionItem& item) {
  const int16_t code = item.intControl();
  RecordWrite w{item, code, IsNumericControl(code), "^" + item.Min() + "-" + item.Max(), {}};
  w.out.reserve(512);
  for (FieldWriter write : kFieldWriters) Trap(kStoreDecision, [&] { write(w); });
  // Field 8 beginning with "&" reads as the default: without one, a first
  // line such as "&b" gets an empty default field before it.
  if (!w.defaultWritten && (w.out.compare(w.afterType, 1, "&") == 0 || w.out.compare(w.afterType, 2, "\"&") == 0))
    w.out.insert(w.afterType, "&\t");
  return std::move(w.out);
}

void LoadDecision(std::string_view strData, CmDecisionItem& item) {
  Trap(kLoadDecision, [&] { EmptyDecision(item); });
  RecordSplitter splitter;
  lexicor::CToken& token = splitter.token();
  Trap(kLoadDecision, [&] { token.setValue(strData); });
  if (token.NF() < 7) {
    Trap(kLoadDecision, [&] { forms::MsgBox(Res(12011), forms::vbOKOnly); });
    return;
  }
  // The fields of a plain-ASCII record are read where the token holds them.
  const bool ascii = lexicor::IsAscii(strData);
  std::string decoded;
  auto field = [&](int32_t k) -> std::string_view {
    if (ascii) return token.FieldBytes(k);
    decoded = token.FieldValue(k);
    return decoded;
  };
  RecordRead r{item, token};
  for (const FieldReader& reader : kFieldReaders) Trap(kLoadDecision, [&] { reader.read(r, field(reader.field)); });
  r.code = item.intControl();
  r.numeric = IsNumericControl(r.code);
  const int32_t fields = token.NF();
  if (fields > 7) item.OptsAndActs()->Reserve(size_t(fields - 7));
  for (int32_t k = 8; k <= fields; ++k) Trap(kLoadDecision, [&] { ReadLineField(r, k, field(k)); });
  Trap(kLoadDecision, [&] { ValidOptions(item); });
}

std::string AddQuoteEscapes(const std::string& text) {
  std::string out;
  Trap("MDecisionDataUtil.AddQuoteEscapes", [&] {
    for (size_t k = 0; k < text.size(); ++k) {
      if (text[k] == '"' && (k == 0 || text[k - 1] != '\\')) out += '\\';
      out += text[k];
    }
  });
  return out;
}

void ValidOptions(CmDecisionItem& item) {
  Trap("MDecisionDataUtil.ValidOptions", [&] {
    const int16_t code = item.intControl();
    LinesPtr lines = item.OptsAndActs();
    for (int32_t k = 1; k <= lines->Count(); ++k) {
      // A text line that is no option is passed over where it is.
      const Variant& entry = (lines->begin() + (k - 1))->item;
      if (entry.IsString() && !Starts(entry.String(), '^')) continue;
      std::string line = LineAt(lines, k);
      if (!Starts(line, '^')) continue;
      std::string text = line.substr(1);
      bool remove = false;
      if (code == ctlCheck) remove = text != Res(8080) && text != Res(8081);
      else if (code == ctlCommand) remove = text != Res(8082) && text != Res(8083);
      else if (code == ctlStringBox || code == ctlTextArea) remove = true;
      else if (IsNumericControl(code)) remove = !IsValidRange(text);
      if (remove) {
        lines->Remove(Variant(k));
        --k;
      }
    }
  });
}

bool IsValidRange(const std::string& text) {
  std::string t = Starts(text, '^') ? text.substr(1) : text;
  size_t dash = t.find('-');
  if (dash == std::string::npos) return false;
  auto numeric = [](const std::string& s) { return automation::IsNumeric(Variant(s)); };
  if (dash == 0) return numeric(t.substr(1));
  if (dash == t.size() - 1) return numeric(t.substr(0, dash));
  return numeric(t.substr(0, dash)) && numeric(t.substr(dash + 1));
}

// ---- lines ----

std::string OptsAndActsToString(const LinesPtr& lines) {
  std::string out;
  Trap("MDecisionDataUtil.OptsAndActsToString", [&] {
    if (!lines) return;
    for (const auto& line : *lines) out += EntryText(line.item) + "\t";
  });
  return out;
}

LinesPtr OptsAndActsToCol(const std::string& text) {
  auto lines = std::make_shared<Collection>();
  // Lines may hold commas and quotes: only the TAB after each one separates.
  Trap("MDecisionDataUtil.OptsAndActsToCol", [&] {
    size_t from = 0;
    while (from < text.size()) {
      size_t tab = text.find('\t', from);
      if (tab == std::string::npos) tab = text.size();
      lines->Add(Variant(text.substr(from, tab - from)));
      from = tab + 1;
    }
  });
  return lines;
}

void CopyPreActions(const LinesPtr& source, LinesPtr& target) {
  Trap("MDecisionDataUtil.CopyPreActions", [&] {
    if (!target) target = std::make_shared<Collection>();
    std::vector<std::string> pre;
    if (source) {
      for (const auto& entry : *source) {
        std::string line = EntryText(entry.item);
        if (Starts(line, '^')) break;
        if (Starts(line, '!')) pre.push_back(line);
      }
    }
    while (target->Count() > 0 && Starts(LineAt(target, 1), '!')) target->Remove(Variant(int32_t(1)));
    for (auto it = pre.rbegin(); it != pre.rend(); ++it) {
      if (target->Count() == 0) target->Add(Variant(*it));
      else target->Add(Variant(*it), Variant::Missing(), Variant(int32_t(1)));
    }
  });
}

namespace {

enum class TypeGroup { General, Boolean, Numeric, InfoDone };

TypeGroup GroupOf(int16_t code) {
  if (IsBooleanControl(code)) return TypeGroup::Boolean;
  if (IsNumericControl(code)) return TypeGroup::Numeric;
  if (code == ctlInfo || code == ctlDone) return TypeGroup::InfoDone;
  return TypeGroup::General;
}

// Renames the Boolean options in place to the new type's pair; other options go.
void ConvertBooleanOptions(LinesPtr& lines, std::initializer_list<int32_t> onNames, int32_t on,
                           std::initializer_list<int32_t> offNames, int32_t off) {
  if (!lines) lines = std::make_shared<Collection>();
  auto matches = [&](const std::string& line, std::initializer_list<int32_t> names) {
    for (int32_t id : names)
      if (SameText(line, "^" + Res(id))) return true;
    return false;
  };
  bool gotOn = false, gotOff = false;
  for (int32_t k = 1; k <= lines->Count(); ++k) {
    std::string line = LineAt(lines, k);
    if (matches(line, onNames)) {
      lines->Item(Variant(k)) = Variant("^" + Res(on));
      gotOn = true;
    } else if (matches(line, offNames)) {
      lines->Item(Variant(k)) = Variant("^" + Res(off));
      gotOff = true;
    } else if (Starts(line, '^')) {
      lines->Remove(Variant(k));
      --k;
    }
  }
  if (!gotOn) lines->Add(Variant("^" + Res(on)));
  if (!gotOff) lines->Add(Variant("^" + Res(off)));
}

}  // namespace

void SwitchOptions(LinesPtr& general, LinesPtr& numeric, LinesPtr& boolean, int16_t oldCode, int16_t newCode) {
  // Setting the type a decision already has changes nothing.
  if (oldCode == newCode) return;
  Trap("MDecisionDataUtil.SwitchOptions", [&] {
    if (newCode == ctlCheck) ConvertBooleanOptions(boolean, {13016, 8082, 8080}, 8080, {13017, 8083, 8081}, 8081);
    if (newCode == ctlCommand) ConvertBooleanOptions(boolean, {13016, 8080, 8082}, 8082, {13017, 8081, 8083}, 8083);
    TypeGroup from = GroupOf(oldCode), to = GroupOf(newCode);
    if (from == TypeGroup::InfoDone) from = TypeGroup::General;  // their lines are the general lines
    if (from == TypeGroup::General) {
      if (to == TypeGroup::Boolean) CopyPreActions(general, boolean);
      else if (to == TypeGroup::Numeric) CopyPreActions(general, numeric);
      else if (to == TypeGroup::InfoDone && general)
        for (int32_t k = 1; k <= general->Count(); ++k)
          if (Starts(LineAt(general, k), '^')) general->Remove(Variant(k--));
    } else if (from == TypeGroup::Boolean) {
      if (to == TypeGroup::Numeric) CopyPreActions(boolean, numeric);
      else if (to != TypeGroup::Boolean) CopyPreActions(boolean, general);
    } else if (from == TypeGroup::Numeric) {
      if (to == TypeGroup::Boolean) CopyPreActions(numeric, boolean);
      else if (to != TypeGroup::Numeric) CopyPreActions(numeric, general);
    }
  });
}

// ---- decisions ----

namespace {

std::string DisplayName(const CmDecisionItem& item) {
  return item.strID().empty() ? std::to_string(item.intID()) : item.strID();
}

}  // namespace

std::string GetDecisionName(const std::string& key) {
  std::string name;
  Trap("MDecisionDataUtil.GetDecisionName", [&] {
    if (CmDecisionManager* decisions = ApplicationDecisions())
      if (auto item = decisions->Item(Variant(key))) name = DisplayName(*item);
  });
  return name;
}

int16_t GetDecisionID(const std::string& key) {
  int16_t id = 0;
  Trap("MDecisionDataUtil.GetDecisionID", [&] {
    CmDecisionManager* decisions = ApplicationDecisions();
    if (decisions && decisions->Exists(Variant(key)))
      if (auto item = decisions->Item(Variant(key))) id = item->intID();
  });
  return id;
}

int16_t GetDataType(int16_t code) {
  if (IsBooleanControl(code)) return 1;
  if (IsNumericControl(code)) return 2;
  return 0;
}

bool IsBooleanControl(int16_t code) { return code == ctlCheck || code == ctlCommand; }

bool IsNumericControl(int16_t code) { return code == ctlNumBox || code == ctlRealNumBox || code == ctlNumSlide; }

Variant GetDefault(const DecisionPtr& item) {
  Variant result;
  if (!item) return result;
  Trap("MDecisionDataUtil.GetDefault", [&] {
    std::string text = automation::CStr(item->DefaultValue());
    if (text.empty()) {
      result = Variant("");
      return;
    }
    Variant value(text);
    switch (item->intControl()) {
      case ctlCheck:
      case ctlCommand: result = Variant(automation::UCase(text) == "TRUE"); break;
      case ctlNumBox:
        result = automation::IsNumeric(value) ? Variant(automation::CLng(value)) : Variant(int32_t(0));
        break;
      case ctlRealNumBox:
      case ctlNumSlide: result = automation::IsNumeric(value) ? Variant(automation::CSng(value)) : Variant(0.0f); break;
      default: result = value;
    }
  });
  return result;
}

LinesPtr GetNotIncluded(const DecisionPtr& item) {
  auto result = std::make_shared<Collection>();
  Trap("MDecisionDataUtil.GetNotIncluded", [&] {
    CmDecisionManager* decisions = ApplicationDecisions();
    if (!item || !decisions) return;
    std::vector<std::string> included;
    for (const auto& entry : *item->Group()) included.push_back(GetDecisionName(EntryText(entry.item)));
    for (int16_t k = 1; k <= decisions->Count(); ++k) {
      auto other = decisions->ItemByIndex(k);
      if (!other || other->intID() <= 0) continue;
      std::string name = DisplayName(*other);
      if (name == item->strID() || std::find(included.begin(), included.end(), name) != included.end()) continue;
      result->Add(Variant(name));
    }
  });
  return result;
}

bool WithinNumericRange(const Variant& value, int16_t code, bool showMessage) {
  bool within = false;
  Trap("MDecisionDataUtil.WithinNumericRange", [&] {
    if (automation::CStr(value).empty()) {
      within = true;
      return;
    }
    int32_t message = 0;
    if (code == ctlNumBox) {
      double v = automation::CDbl(value);
      within = v >= -2147483648.0 && v <= 2147483647.0;
      message = 12518;
    } else if (code == ctlRealNumBox) {
      // The value as the control holds it: a single-precision number, so a
      // magnitude below the smallest one reads as 0.
      double v = automation::CDbl(value);
      if (std::fabs(v) <= double(FLT_MAX)) {
        float a = std::fabs(float(v));
        within = a == 0 || (a >= 1.401298E-45f && a <= 3.402823E38f);
      }
      message = 12519;
    } else if (code == ctlNumSlide) {
      double v = automation::CDbl(value);
      within = v >= -32768 && v <= 32767;
      message = 12520;
    } else {
      return;
    }
    if (!within && showMessage) forms::MsgBox(Res(message) + Res(12521), forms::vbOKOnly);
  });
  return within;
}

bool IsValidName(const std::string& name) {
  if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0])) || uint8_t(name[0]) >= 0x80) return false;
  for (char c : name)
    if (!(IsAlphaNumeric(uint8_t(c)) || c == '_')) return false;
  return true;
}

bool HasOptions(const DecisionPtr& item) {
  bool has = false;
  Trap("MDecisionDataUtil.HasOptions", [&] {
    if (!item) return;
    for (const auto& line : *item->OptsAndActs())
      if (Starts(EntryText(line.item), '^')) has = true;
  });
  return has;
}

void CopyDecision(const DecisionPtr& source, const DecisionPtr& target) {
  if (!source || !target) return;
  target->setCaption(source->Caption());
  target->setDefaultValue(source->DefaultValue());
  target->setRvqHelpID(source->rvqHelpID());
  target->setPwqHelpID(source->pwqHelpID());
  auto group = std::make_shared<Collection>();
  for (const auto& entry : *source->Group()) group->Add(entry.item);
  target->setGroup(group);
  target->setHeading(source->Heading());
  target->setIntControl(source->intControl());
  target->setIntID(source->intID());
  target->setMax(source->Max());
  target->setMin(source->Min());
  target->mblnDirty = source->mblnDirty;
  auto lines = std::make_shared<Collection>();
  for (const auto& line : *source->OptsAndActs()) lines->Add(line.item);
  target->setOptsAndActs(lines);
  target->setPicture(source->Picture());
  // A copy the manager does not hold (a clipboard copy) is no decision of
  // the design: renaming its number would rename the source.
  CmDecisionManager* decisions = ApplicationDecisions();
  if (decisions && decisions->Exists(Variant(target->intID())) && decisions->Item(Variant(target->intID())) == target)
    decisions->Rename(target->strID(), source->strID(), target->intID());
}

int16_t GetNextIntID() {
  CmDecisionManager* decisions = ApplicationDecisions();
  if (!decisions || decisions->Count() == 0) return 0;
  int32_t highest = INT32_MIN;
  for (int16_t k = 1; k <= decisions->Count(); ++k)
    if (auto item = decisions->ItemByIndex(k)) highest = std::max<int32_t>(highest, item->intID());
  return automation::CInt(Variant(highest + 1));
}

std::string GetNewDecisionName() {
  CmDecisionManager* decisions = ApplicationDecisions();
  DecisionPtr last =
      decisions && decisions->Count() > 0 ? decisions->ItemByIndex(int16_t(decisions->Count())) : nullptr;
  if (!last) automation::Raise91();
  if (last->intID() == 1) return Res(11420) + "2";
  return GetNextID(last->strID());
}

// ---- input types ----

int16_t ControlStrToInt(std::string_view name) {
  int16_t code = ctlUnknown;
  Trap("MDecisionDataUtil.ControlStrToInt", [&] {
    if (name.empty()) return;
    for (const TypeRow& row : kTypes) {
      if (!row.name->empty() && SameText(*row.name, name)) {
        code = row.code;
        return;
      }
    }
  });
  return code;
}

std::string ControlIntToStr(int16_t code) {
  std::string name;
  Trap("MDecisionDataUtil.ControlIntToStr", [&] {
    if (code >= 0 && code < 16) name = *kTypes[code].name;
  });
  return name;
}

int16_t CtlResIDToRvqCtl(int16_t resID) {
  int16_t code = 0;
  Trap("MDecisionDataUtil.CtlResIDToRvqCtl", [&] {
    for (const TypeRow& row : kTypes)
      if (row.resID == resID) code = row.code;
  });
  return code;
}

int16_t CtlRvqCtlToResID(int16_t code) {
  int16_t resID = 0;
  Trap("MDecisionDataUtil.CtlRvqCtlToResID", [&] {
    if (code >= 0 && code < 16) resID = kTypes[code].resID;
  });
  return resID;
}

// ---- page header ----

void LoadHeading(forms::RichTextBox& editor, const std::string& tagged) {
  Trap("MDecisionDataUtil.LoadHeading", [&] {
    editor.setText("");
    bool bold = false, italic = false, underline = false;
    auto style = [&] {
      editor.setSelStart(int32_t(forms::CharCount(editor.Text())));
      editor.setSelBold(bold);
      editor.setSelItalic(italic);
      editor.setSelUnderline(underline);
    };
    auto insert = [&](const std::string& text) {
      if (text.empty()) return;
      std::string lines;
      for (size_t k = 0; k < text.size(); ++k) {
        if (text[k] == '\n' && (k == 0 || text[k - 1] != '\r')) lines += '\r';
        lines += text[k];
      }
      style();
      editor.setSelText(lines);
    };
    std::string rest = tagged;
    while (!rest.empty()) {
      size_t lt = rest.find('<');
      while (lt != std::string::npos && lt > 0 && rest[lt - 1] == '\\') {
        rest.erase(lt - 1, 1);
        lt = rest.find('<', lt);
      }
      if (lt == std::string::npos) {
        insert(rest);
        break;
      }
      insert(rest.substr(0, lt));
      rest.erase(0, lt);
      if (rest.size() > 1 && rest[1] == '<') {
        insert("<");
        rest.erase(0, 1);
        continue;
      }
      size_t gt = rest.find('>');
      if (gt == std::string::npos) {
        insert(rest);
        break;
      }
      std::string tag = rest.substr(1, gt - 1);  // the tags are upper case
      if (tag == "B") bold = true;
      else if (tag == "/B") bold = false;
      else if (tag == "I") italic = true;
      else if (tag == "/I") italic = false;
      else if (tag == "U") underline = true;
      else if (tag == "/U") underline = false;
      else insert(rest.substr(0, gt + 1));
      rest.erase(0, gt + 1);
    }
    style();
    if (IView* view = ApplicationView())
      view->SetFormatTools(editor.SelBold(), editor.SelItalic(), editor.SelUnderline());
  });
}

int32_t FindRtfWordEnd(const lexicor::CString& text, int32_t start) {
  std::string_view s = text.Bytes();
  const int32_t length = int32_t(s.size());
  auto at = [&](int32_t i) { return static_cast<unsigned char>(s[size_t(i) - 1]); };
  int32_t i = std::max(start, 1);
  while (i <= length) {
    unsigned char c = at(i);
    if (c == ' ') return i + 1;
    if (c == '-') {
      int32_t j = i + 1;
      while (j <= length && std::isdigit(at(j))) ++j;
      if (j > length) return length + 1;
      if (j == length) return j;
      i = at(j + 1) == '\\' ? j + 1 : j;
      continue;
    }
    if (c == '\\' || std::isdigit(c) || (c < 0x80 && std::isalpha(c))) {
      ++i;
      continue;
    }
    return i;
  }
  return length + 1;
}

namespace {

size_t MatchingBrace(const std::string& s, size_t open) {
  int depth = 0;
  for (size_t k = open; k < s.size(); ++k) {
    if (s[k] == '\\') {
      ++k;
    } else if (s[k] == '{') {
      ++depth;
    } else if (s[k] == '}' && --depth == 0) {
      return k;
    }
  }
  return std::string::npos;
}

// The text of a rich-text document after its leading groups (font table,
// colour table and the like) up to its closing brace.
std::string RtfBody(const std::string& rtf) {
  size_t bodyStart = 1, k = 1;
  while (k < rtf.size()) {
    char c = rtf[k];
    if (c == '{') {
      size_t close = MatchingBrace(rtf, k);
      if (close == std::string::npos) break;
      bodyStart = k = close + 1;
    } else if (c == '\\' && k + 1 < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[k + 1]))) {
      ++k;
      while (k < rtf.size() && (std::isalnum(static_cast<unsigned char>(rtf[k])) || rtf[k] == '-')) ++k;
      if (k < rtf.size() && rtf[k] == ' ') ++k;
    } else if (c == '\r' || c == '\n') {
      ++k;
    } else {
      break;
    }
  }
  size_t end = rtf.find_last_of('}');
  if (end == std::string::npos || end < bodyStart) end = rtf.size();
  return rtf.substr(bodyStart, end - bodyStart);
}

}  // namespace

std::string TaggedHeading(const std::string& rtf) {
  std::string result;
  std::string body;
  for (char c : RtfBody(rtf))
    if (c != '\r') body += c;
  body.erase(0, body.find_first_not_of('\n') == std::string::npos ? body.size() : body.find_first_not_of('\n'));
  bool on[3] = {false, false, false};  // bold, italic, underline
  static const char* opens[3] = {"<B>", "<I>", "<U>"};
  static const char* closes[3] = {"</B>", "</I>", "</U>"};
  auto text = [&](const std::string& t) {
    for (char c : t) {
      if (c == '<') {
        if (!result.empty() && result.back() == '\\') result += ' ';
        result += "\\<";
      } else {
        result += c;
      }
    }
  };
  lexicor::CStringPtr whole = lexicor::CString::FromBytes(body);
  uint16_t highSurrogate = 0;  // of a character beyond U+FFFF, until its low half
  size_t j = 0;
  while (j < body.size()) {
    char c = body[j];
    if (c == '{') {
      if (body.compare(j, 3, "{\\*") == 0) {
        size_t close = MatchingBrace(body, j);
        j = close == std::string::npos ? body.size() : close + 1;
      } else {
        ++j;
      }
      continue;
    }
    if (c == '}') {
      ++j;
      continue;
    }
    if (c != '\\') {
      text(std::string(1, c));
      ++j;
      continue;
    }
    char d = j + 1 < body.size() ? body[j + 1] : '\0';
    if (d == '\\' || d == '{' || d == '}') {
      text(std::string(1, d));
      j += 2;
      continue;
    }
    if (d == '\'') {
      std::string hex = body.substr(j + 2, 2);
      char* endp = nullptr;
      long byte = std::strtol(hex.c_str(), &endp, 16);
      if (hex.size() == 2 && endp == hex.c_str() + 2) text(scripting::DecodeAnsi(std::string(1, char(byte))));
      j += 2 + hex.size();
      continue;
    }
    if (d == 'u' && j + 2 < body.size() &&
        (body[j + 2] == '-' || std::isdigit(static_cast<unsigned char>(body[j + 2])))) {
      // A UTF-16 unit as a signed number, then the one character (\uc1)
      // that stands for it in readers without \u.
      size_t k = j + 2 + (body[j + 2] == '-');
      while (k < body.size() && std::isdigit(static_cast<unsigned char>(body[k]))) ++k;
      const uint16_t unit = uint16_t(std::strtol(body.substr(j + 2, k - j - 2).c_str(), nullptr, 10));
      if (unit >= 0xD800 && unit < 0xDC00) {
        highSurrogate = unit;
      } else {
        const uint32_t cp = unit >= 0xDC00 && unit < 0xE000 && highSurrogate
                                ? 0x10000 + ((uint32_t(highSurrogate) - 0xD800) << 10) + (unit - 0xDC00)
                                : unit;
        highSurrogate = 0;
        text(scripting::Utf8Of(cp));
      }
      if (k < body.size() && body[k] == ' ') ++k;
      if (body.compare(k, 2, "\\'") == 0) k += 4;
      else if (k < body.size() && body[k] != '\\' && body[k] != '{' && body[k] != '}') ++k;
      j = std::min(k, body.size());
      continue;
    }
    if (d == '|' || d == '-' || d == '*' || d == '_' || d == ':') {
      result += d;
      j += 2;
      continue;
    }
    if (!(std::isalnum(static_cast<unsigned char>(d)))) {
      j += d ? 2 : 1;  // a control symbol without text of its own
      continue;
    }
    size_t end = std::clamp(size_t(FindRtfWordEnd(*whole, int32_t(j) + 1)) - 1, j + 2, body.size());
    if (end > j + 2 && body[end - 1] == '\\') --end;  // the backslash starts the next group
    std::string group = body.substr(j + 1, end - j - 1);
    std::vector<std::string> words;
    for (size_t from = 0;;) {
      size_t slash = group.find('\\', from);
      words.push_back(group.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
      if (slash == std::string::npos) break;
      from = slash + 1;
    }
    bool asked[3] = {false, false, false}, format = false;
    for (size_t q = 0; q < words.size(); ++q) {
      std::string w = automation::LCase(TrimBlanks(words[q]));
      if (w.empty()) {
        result += '\\';
        if (q + 1 < words.size()) result += words[++q];
      } else if (w == "b" || w == "i" || w == "ul") {
        asked[w == "b" ? 0 : w == "i" ? 1 : 2] = format = true;
      } else if (w == "b0" || w == "i0" || w == "ul0" || w == "ulnone" || w == "plain") {
        format = true;
      } else if (w == "tab") {
        result += '\t';
      }
    }
    // Only a group that states the character format changes it.
    if (format) {
      auto tag = [&](const char* t) {
        // A backslash of the text must not escape the tag.
        if (!result.empty() && result.back() == '\\') result += ' ';
        result += t;
      };
      for (int s = 2; s >= 0; --s)
        if (on[s] && !asked[s]) {
          tag(closes[s]);
          on[s] = false;
        }
      for (int s = 0; s < 3; ++s)
        if (asked[s]) {
          tag(opens[s]);
          on[s] = true;
        }
    }
    j = end;
  }
  while (!result.empty() && (result.back() == '\r' || result.back() == '\n')) result.pop_back();
  if (!result.empty() && result.back() == '\\') result += ' ';
  return result;
}

std::string SaveHeading(const std::string& rtf) {
  std::string result;
  Trap("MDecisionDataUtil.SaveHeading", [&] {
    if (rtf.compare(0, 5, "{\\rtf") != 0) {
      IPropertiesView* properties = ApplicationProperties();
      result = properties ? properties->GetHeadingPlainText() : rtf;
      return;
    }
    result = TaggedHeading(rtf);
    UpdateShownPagePreview();
  });
  return result;
}

// ---- property rows ----

namespace {

const char* const kGetProperty = "MDecisionDataUtil.GetProperty";
const char* const kSetProperty = "MDecisionDataUtil.SetProperty";

IPropertyEdit& PropertyEdit() {
  IPropertyEdit* edit = ApplicationPropertyEdit();
  if (!edit) automation::Raise(automation::errObjectNotSet);
  return *edit;
}

std::string EntityKey(const CmDecisionItem& item) { return std::to_string(item.intID()); }

// The families of input types whose default value carries over.
int TypeFamily(int16_t code) {
  switch (code) {
    case ctlCheck:
    case ctlCommand: return 1;
    case ctlRadio:
    case ctlList:
    case ctlMultiList:
    case ctlCombo:
    case ctlSlide: return 2;
    default: return 3;
  }
}

// True for as long as the scope lasts, however it ends.
class SettingProperty {
 public:
  SettingProperty() { gblnSettingProperty = true; }
  ~SettingProperty() { gblnSettingProperty = false; }
};

}  // namespace

RowTexts GetRowTexts(CmDecisionItem& item, int32_t row) {
  RowTexts texts{Variant(""), "", ""};
  Trap(kGetProperty, [&] {
    RowSources sources;
    if (row == rowDisplayedControls) sources.ownName = GetDecisionName(std::to_string(item.intID()));
    if (row == rowTop || row == rowLeft || row == rowSize) {
      IPts* pts = PropertyEdit().EntityPts(EntityKey(item));
      sources.top = GetTopCoordinate(pts);
      sources.left = GetLeftCoordinate(pts);
      sources.side = GetEntitySize(pts);
      sources.placed = true;
    }
    texts = DecisionRowTexts(item, row, sources);
  });
  return texts;
}

Variant GetProperty(const DecisionPtr& item, int16_t row) {
  if (!item) return Variant();
  return GetRowTexts(*item, row).value;
}

namespace {

bool Step(const std::function<void()>& statement) { return Trap(kSetProperty, statement); }

// One write of a row: the decision, the value and its text, and what the
// writer leaves for the undo step (the row's value before and the value
// written, which is the value given unless the writer says otherwise).
struct RowWrite {
  const DecisionPtr& item;
  int32_t row;
  const Variant& value;
  const std::string& text;
  IView* view;
  bool page, control;  // the page and control previews show
  Variant before, written;

  // The previews that show redraw the part.
  void Refresh(PreviewPart part) const {
    if (page) Step([&] { PropertyEdit().UpdatePreview(true, part); });
    if (control) Step([&] { PropertyEdit().UpdatePreview(false, part); });
  }
};

void WriteNumber(RowWrite& w) {
  w.before = Variant(w.item->intID());
  if (!w.text.empty()) Step([&] { w.item->setIntID(automation::CInt(w.value)); });
}

void WriteName(RowWrite& w) {
  const DecisionPtr& item = w.item;
  w.before = Variant(item->strID());
  Step([&] { PropertyEdit().Rename(item->strID(), w.text, item->intID()); });
  // A refused rename leaves the name as it was, so it is no change.
  w.written = Variant(item->strID());
  if (item->strID() != automation::CStr(w.before)) {
    Step([&] {
      if (w.view && w.view->Properties()) w.view->Properties()->SetCaption(item->strID());
    });
    Step([&] { PropertyEdit().ChangeListValue(rowControlName, Variant(item->strID())); });
  }
}

// The range rows show for a numeric type alone.
void WriteInterface(RowWrite& w) {
  const DecisionPtr& item = w.item;
  w.before = Variant(item->strControl());
  bool numeric = automation::IsNumeric(w.value);
  int16_t next = numeric ? automation::CInt(w.value) : ControlStrToInt(w.text);
  if (TypeFamily(next) != TypeFamily(item->intControl())) item->setDefaultValue(Variant(""));
  if (!w.text.empty())
    Step([&] {
      if (numeric) item->setIntControl(next);
      else item->setStrControl(w.text);
    });
  Step([&] {
    IPropertyEdit& edit = PropertyEdit();
    if (!IsNumericControl(item->intControl())) {
      if (edit.HasMinMax()) {
        Step([&] { edit.RemoveRow(rowMinimum); });
        Step([&] { edit.RemoveRow(rowMaximum); });
        edit.setHasMinMax(false);
      }
    } else if (!edit.HasMinMax()) {
      Step([&] { edit.AddRow(rowMinimum, Variant(item->Min())); });
      Step([&] { edit.AddRow(rowMaximum, Variant(item->Max())); });
      edit.setHasMinMax(true);
    }
  });
  Step([&] { PropertyEdit().Resize(); });
  w.Refresh(PreviewPart::All);
}

// The canvas highlights the decision, then the decisions it displays.
void WriteDisplayed(RowWrite& w) {
  const DecisionPtr& item = w.item;
  // Both sides in the form the row shows, the decision's own name first.
  w.before = GetProperty(item, rowDisplayedControls);
  Step([&] {
    if (w.value.IsObject()) item->setGroup(std::dynamic_pointer_cast<Collection>(w.value.Object()));
    else item->setStrGroup(w.text);
  });
  Step([&] {
    IPlotboard* plot = w.view && w.view->DecisionTree() ? w.view->DecisionTree()->PlotboardControl() : nullptr;
    if (!plot) automation::Raise(automation::errObjectNotSet);
    Step([&] { plot->DeHilightEntities(); });
    Step([&] { plot->HilightEntity(plot->Entity(EntityKey(*item)), true, true, false, false); });
    CmDecisionManager* decisions = ApplicationDecisions();
    if (item->Group())
      for (const auto& entry : *item->Group())
        Step([&] {
          std::string name = EntryText(entry.item);
          if (decisions && decisions->Exists(Variant(name)))
            plot->HilightEntity(plot->Entity(std::to_string(decisions->Item(Variant(name))->intID())), false, true,
                                false, false);
        });
    Step([&] { plot->UpdateCanvas(); });
  });
  w.Refresh(PreviewPart::All);
  w.written = GetProperty(item, rowDisplayedControls);
}

void WritePicture(RowWrite& w) {
  w.before = Variant(w.item->Picture());
  w.item->setPicture(w.text);
  if (w.page) Step([&] { PropertyEdit().UpdatePreview(true, PreviewPart::Picture); });
}

// The caption passes the spell check first.
void WriteCaption(RowWrite& w) {
  w.before = Variant(w.item->Caption());
  std::string checked = w.text;
  Step([&] { checked = PropertyEdit().SpellCheck(w.text, false); });
  w.item->setCaption(checked);
  w.written = Variant(checked);
  w.Refresh(PreviewPart::Caption);
}

void WriteMin(RowWrite& w) {
  w.before = Variant(w.item->Min());
  w.item->setMin(w.text);
  w.Refresh(PreviewPart::All);
}

void WriteMax(RowWrite& w) {
  w.before = Variant(w.item->Max());
  w.item->setMax(w.text);
  w.Refresh(PreviewPart::All);
}

void WriteDefault(RowWrite& w) {
  w.before = w.item->DefaultValue();
  w.item->setDefaultValue(w.value);
  w.Refresh(PreviewPart::Default);
}

void WriteHelp(RowWrite& w) {
  w.before = Variant(w.item->rvqHelpID());
  Step([&] { w.item->setRvqHelpID(automation::CInt(w.value)); });
}

// Top and Left move the entity by the difference from where it is.
void WriteCorner(RowWrite& w) {
  w.before = Variant();
  Step([&] {
    IPropertyEdit& edit = PropertyEdit();
    std::string key = EntityKey(*w.item);
    IPts* pts = edit.EntityPts(key);
    int32_t corner = w.row == rowTop ? GetTopCoordinate(pts) : GetLeftCoordinate(pts);
    w.before = Variant(corner);
    int32_t target = automation::CLng(w.value);
    if (w.row == rowTop) edit.MoveEntity(key, 0, target - corner);
    else edit.MoveEntity(key, target - corner, 0);
    Step([&] { edit.Refresh(); });
    Step([&] { edit.RefreshThumbNail(); });
  });
}

// Only the exact captions of the sizes change it.
void WriteSize(RowWrite& w) {
  w.before = GetProperty(w.item, rowSize);
  const int16_t side = int16_t(SideOfSizeCaption(w.text));
  if (side) Step([&] { PropertyEdit().ChangeEntitySize(EntityKey(*w.item), side); });
  // A text that names no size changes nothing, so it is no change either.
  w.written = GetProperty(w.item, rowSize);
}

void WriteBuild(RowWrite& w) {
  w.before = Variant(w.item->pwqHelpID());
  w.item->setPwqHelpID(w.text);
}

// The writer of each row, from rowID.
using RowWriter = void (*)(RowWrite& w);
const RowWriter kRowWriters[] = {WriteNumber,  WriteName,   WriteInterface, WriteDisplayed, WritePicture,
                                 WriteCaption, WriteMin,    WriteMax,       WriteDefault,   WriteHelp,
                                 WriteCorner,  WriteCorner, WriteSize,      WriteBuild};
static_assert(std::size(kRowWriters) == kLastDecisionRow - kFirstDecisionRow + 1);

}  // namespace

void SetProperty(const DecisionPtr& item, int32_t row, const Variant& value) {
  if (!item || row < kFirstDecisionRow || row > kLastDecisionRow) return;
  SettingProperty setting;
  bool page = false, control = false;
  Step([&] { page = PropertyEdit().BandVisible("barPreview"); });
  Step([&] { control = PropertyEdit().BandVisible("barCtlPreview"); });
  const std::string text = value.IsObject() ? std::string() : automation::CStr(value);
  RowWrite w{item, row, value, text, ApplicationView(), page, control, Variant(), value};
  kRowWriters[row - kFirstDecisionRow](w);

  bool changed = true;
  Step([&] {
    changed = w.written.IsObject() || w.before.IsObject() ||
              automation::CStr(w.written) != automation::CStr(w.before) || w.written.IsEmpty() != w.before.IsEmpty();
  });
  if (!changed) return;
  Step([&] { PropertyEdit().setCanvasDirty(true); });
  Step([&] {
    if (IUndo* undo = ApplicationUndo())
      undo->AddCommand(undoProperty, Variant(row), Variant(item->intID()), w.written, w.before);
  });
}

}  // namespace designer
