/*
 * Splits a line of single-byte text into fields and delimiters, lets both be read, edited and
 * joined again, and parses and evaluates infix expressions. After a split the fields are offsets
 * into one buffer; a field becomes an object of its own when somebody asks for one or changes it,
 * and the next split joins the pieces again to get the line. An expression is parsed to postfix
 * tokens on a stack, which evaluation classifies into a program that is kept for the next call.
 * That program is bound to the model's decisions and, if it is purely numeric, compiled to steps
 * over Doubles. Where the steps give NaN, the tokens are evaluated the general way, which yields
 * the value or raises the error. The table at the end makes the same methods available by name to
 * late-bound callers.
 */
#include "strings/CToken.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "automation/Conversions.h"
#include "automation/Error.h"

namespace lexicor {

using automation::Args;
using automation::MemberKind;
using automation::Variant;

namespace {

constexpr const char* kSource = "CToken";
constexpr const char* kExprSource = "Runvale.CToken::TokenizeExpr";
// Capacity for the objects made for fields. F passes the same value to ObjectOf, AsMadeFrom and
// Remake, so that an object it handed out can be recognised as untouched and used again.
constexpr int32_t kFieldCapacity = 20;

[[noreturn]] void RaiseIndex() { automation::Raise(automation::errSubscript, kLibraryName); }
[[noreturn]] void RaiseInvalidProperty() { automation::Raise(automation::errInvalidCall, kSource, "Invalid Property"); }
[[noreturn]] void RaiseInvalidExpression(std::string_view bytes) {
  automation::Raise(CToken::kInvalidExpression, kExprSource, "Invalid Expression: " + FromAnsi(bytes));
}

// Gives null for a plain value, for Nothing and for an object of another class alike, so a caller
// needs just one test.
CStringPtr AsCString(const Variant& v) {
  if (v.IsObject() && v.Object())
    if (auto s = std::dynamic_pointer_cast<CString>(v.Object())) return s;
  return nullptr;
}

// The CString that an option's Set stores; any other value is refused.
CStringPtr OptionObject(const Variant& v) {
  CStringPtr s = AsCString(v);
  if (!s) RaiseInvalidProperty();
  return s;
}

// The characters that may follow the first letter of a bare name, and those allowed between "[["
// and "]]". A digit, a point or an underscore can continue a name, so "A1.b_2" is one token, but
// none of them can start one outside the brackets.
bool IsNameChar(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '.' || c == '_';
}

bool IsLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Changes the letters a to z and nothing else, whatever the locale. Bytes above 127 stay as they
// are, so accented letters still differ by case in Matches.
std::string Upper(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = char(c - 32);
  return r;
}

// Takes off spaces but no tabs or other control characters. The result is a view into the caller's
// text, which must outlive it.
std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

bool NumericText(std::string_view s, double& x) { return automation::ParseNumber(s, x); }

// The numeric test of the platform, keeping the number.
bool Numeric(const Variant& v, double& x) {
  // Text is parsed, so "12" counts as the number 12. When the answer is false, x may be left unset
  // and must not be read.
  if (v.IsString()) return NumericText(v.String(), x);
  if (const double* d = v.If<double>()) {
    x = *d;
    return true;
  }
  if (v.IsNumberType()) {
    x = automation::CDbl(v);
    return true;
  }
  if (!automation::IsNumeric(v)) return false;
  x = automation::CDbl(v);
  return true;
}

// The length test keeps a single quote character from counting as both the opening and the closing
// quote.
bool IsQuotedLiteral(std::string_view t) { return t.size() >= 2 && t.front() == '"' && t.back() == '"'; }

// The fields of a line split as a fresh token with this separator set splits
// it: an empty line is one empty field.
std::vector<std::string_view> FieldsOf(std::string_view line, std::string_view fs) {
  std::vector<std::string_view> parts;
  if (line.empty()) {
    parts.emplace_back();
    return parts;
  }
  // Just the separator is set; the other options keep the defaults of SplitOptions, whatever the
  // token that asks has been set to.
  SplitOptions o;
  o.fs = fs;
  // The parts are views into line, so the text passed in has to stay alive and unchanged while
  // they are used.
  for (const FieldSpan& f : SplitLine(line, o)) parts.push_back(line.substr(f.start, f.length));
  return parts;
}

// "=" of the rule language.
bool Matches(const Variant& a, const Variant& b) {
  double x, y;
  // A number on the left is matched by an equal number on the right and by nothing else; it is not
  // looked for among the alternatives of a text.
  if (Numeric(a, x)) return Numeric(b, y) && x == y;
  std::string ta = CString::QuotesStripped(ToAnsi(automation::CStr(a)));
  std::string tb = CString::QuotesStripped(ToAnsi(automation::CStr(b)));
  std::vector<std::string> alternatives;
  // Both texts are lists of alternatives split at "|", and one pair in common is enough. Case and
  // outer blanks do not count: "red|Blue" matches "green| BLUE " because both give "BLUE". The
  // left side is prepared once, as it is gone through again for each part of the right.
  for (std::string_view p : FieldsOf(ta, "|")) alternatives.push_back(Upper(TrimBlanks(p)));
  for (std::string_view p : FieldsOf(tb, "|")) {
    std::string u = Upper(TrimBlanks(p));
    for (const std::string& alt : alternatives)
      if (alt == u) return true;
  }
  return false;
}

// Comparison for "<", "<=", ">", ">=": texts by their single-byte codes.
automation::Ordering Order(const Variant& a0, const Variant& b0) {
  // Two Doubles are compared directly, without the conversions below.
  const double *x = a0.If<double>(), *y = b0.If<double>();
  if (x && y)
    return *x < *y ? automation::Ordering::Less
                   : (*x > *y ? automation::Ordering::Greater : automation::Ordering::Equal);
  // An object stands for its default value here, so it has to be resolved before the test for two
  // texts.
  const Variant a = automation::DefaultValue(a0), b = automation::DefaultValue(b0);
  if (a.IsString() && b.IsString()) {
    // The comparison is by byte value and case counts, unlike in Matches: "a" (97) comes after "Z"
    // (90).
    int c = ToAnsi(a.String()).compare(ToAnsi(b.String()));
    return c < 0 ? automation::Ordering::Less : (c > 0 ? automation::Ordering::Greater : automation::Ordering::Equal);
  }
  return automation::Compare(a, b);
}

// Truth values are the Integers 1 and 0, so a comparison can go on into arithmetic: (3>2)*5 gives
// 5.
Variant Truth(bool b) { return Variant(int16_t(b ? 1 : 0)); }

// "+", "-" and "*" of two Integers or two Doubles as the platform computes
// them, without its conversions; false for any other pair.
bool QuickArithmetic(char op, const Variant& a, const Variant& b, Variant& r) {
  // The 32-bit intermediate cannot overflow, since the largest product of two 16-bit values is 2
  // to the power 30. A result outside the 16-bit range is kept as the wider type: 200 * 200 gives
  // 40000, not an overflow.
  if (const int16_t* x = a.If<int16_t>(), *y = b.If<int16_t>(); x && y) {
    int32_t v = op == '-' ? *x - *y : (op == '*' ? *x * *y : *x + *y);
    r = (v >= -32768 && v <= 32767) ? Variant(int16_t(v)) : Variant(v);
    return true;
  }
  if (const double* x = a.If<double>(), *y = b.If<double>(); x && y) {
    double v = op == '-' ? *x - *y : (op == '*' ? *x * *y : *x + *y);
    // The general operation then decides what an overflow means; r is left untouched.
    if (!std::isfinite(v)) return false;
    r = Variant(v);
    return true;
  }
  return false;
}

// A higher number binds tighter. Operands and "(" give 0, which is below every operator, so the
// loop in Parse that moves waiting operators to the output stops at an open bracket.
int Precedence(std::string_view token) {
  if (token.size() == 1) {
    switch (token[0]) {
      case '|':
      case '&': return 1;
      case '=':
      case '<':
      case '>': return 2;
      case '+':
      case '-': return 3;
      case '*':
      case '/': return 4;
      case '^': return 5;
      default: return 0;
    }
  }
  if (token == "<>" || token == "<=" || token == ">=") return 2;
  if (token == "(-)") return 10;
  // A waiting function is written with its bracket, as "SIN(": length 3 plus 1 equals the token's
  // size. A longer text that merely begins with a function name gives 0.
  if (token.size() > 1 && token.back() == '(' && size_t(FunctionNameLength(token)) + 1 == token.size()) return 10;
  return 0;
}

bool IsBinaryOperator(std::string_view t) {
  // strchr also finds the terminating zero of its string, so a zero character needs a test of its
  // own.
  if (t.size() == 1) return std::strchr("+-*/&|<>=^", t[0]) != nullptr && t[0] != '\0';
  return t == "<>" || t == "<=" || t == ">=";
}

// The object a value holds; 424 when it holds none, 91 for Nothing.
const automation::ObjectPtr& Object(const Variant& v) {
  // The reference points into v, so v must stay alive while the object is used through it.
  if (!v.IsObject()) automation::Raise424();
  if (!v.Object()) automation::Raise91();
  return v.Object();
}

Variant CallGet(const Variant& target, std::string_view member, Args args = {}) {
  return Object(target)->Invoke(member, MemberKind::PropertyGet, args);
}

}  // namespace

// Gives the length of the function name at the start of the text, without the bracket, or 0:
// "log10(x)" gives 5. The bracket is part of each entry, so "LOG(" cannot match the start of
// "LOG10(" and the order of the entries does not matter. A new function must be added to
// FunctionOf as well.
int32_t FunctionNameLength(std::string_view text) {
  static constexpr std::string_view names[] = {"ABS(",  "ATN(",   "COS(",   "EXP(",    "INT(",  "LOG(",
                                               "SIN(",  "SQR(",   "TAN(",   "ARCC(",   "ARCS(", "CEIL(",
                                               "FRAC(", "LOG10(", "FLOOR(", "CLCOUNT("};
  if (text.size() < 4 || !IsLetter(static_cast<unsigned char>(text[0]))) return 0;
  // Eight bytes are just enough for the longest entry, "CLCOUNT(". A longer name would need a
  // larger buffer, or it could never match.
  char head[8];
  const size_t n = std::min(text.size(), sizeof head);
  for (size_t k = 0; k < n; ++k) head[k] = (text[k] >= 'a' && text[k] <= 'z') ? char(text[k] - 32) : text[k];
  const std::string_view upper(head, n);
  for (std::string_view name : names)
    if (upper.substr(0, name.size()) == name) return int32_t(name.size() - 1);
  return 0;
}

CToken::CToken() { Clear(); }

// Also serves as the constructor's work. The separator and the escapes become new objects rather
// than being emptied, so objects a caller obtained or set earlier no longer influence this token.
// Prepared programs stay, since they are checked against their stack and host whenever they are
// used.
void CToken::Clear() {
  line_.clear();
  raw_.reset();
  rawInLine_ = false;
  fields_.clear();
  delimiters_.clear();
  objects_.clear();
  handed_.reset();
  fs_ = std::make_shared<CString>();
  quoteEscape_ = CString::New("\\");
  fsEscape_ = std::make_shared<CString>();
  multiCharFS_ = false;
  matchQuotes_ = true;
  filterQuotes_ = false;
  filterQuoteEscapes_ = true;
  filterFSEscape_ = false;
  stripTrailing_ = true;
  newLineAsFS_ = false;
  model_.reset();
  decisionHost_ = nullptr;
  stampCell_ = nullptr;
  postfix_.clear();
}

// The options hold views into the separator and escape objects, so they are good only until one of
// those is changed or replaced.
SplitOptions CToken::Options() const {
  SplitOptions o;
  o.fs = fs_->Bytes();
  o.multiCharFS = multiCharFS_;
  o.matchQuotes = matchQuotes_;
  o.stripTrailingDelimiters = stripTrailing_;
  o.newLineAsFS = newLineAsFS_;
  o.quoteEscape = quoteEscape_ ? quoteEscape_->Bytes() : std::string_view();
  o.fsEscape = fsEscape_ ? fsEscape_->Bytes() : std::string_view();
  return o;
}

// The line not yet split is either the object raw_, which wins, or the whole of line_ while
// rawInLine_ is set. An empty answer can also mean that the line has been split and now lives in
// the pieces.
std::string_view CToken::RawBytes() const {
  if (raw_) return raw_->Bytes();
  return rawInLine_ ? std::string_view(line_) : std::string_view();
}

// Moves the raw line out of the buffer into an object. From then on the object is the raw line, so
// text that a caller changes in it is what the next Split works on.
const CStringPtr& CToken::RawObject() {
  if (!raw_) {
    raw_ = CString::FromBytes(RawBytes());
    rawInLine_ = false;
  }
  return raw_;
}

// Replaces the buffer that plain pieces point into. The caller must drop the pieces straight
// afterwards, as Split, setValue and setCharAt do; their offsets mean nothing in the new text.
void CToken::setRawLine(std::string bytes) {
  line_ = std::move(bytes);
  raw_.reset();
  rawInLine_ = true;
}

// A piece has three forms, told apart by start: kObject, where length is a slot in objects_; kRaw,
// the whole unsplit line; and otherwise an offset and a length in line_. The view ends with the
// next change to the buffer or the object.
std::string_view CToken::Bytes(const Piece& p) const {
  if (p.start == kObject) return objects_[p.length]->Bytes();
  if (p.start == kRaw) return RawBytes();
  return std::string_view(line_).substr(p.start, p.length);
}

// The list only grows until Split or Clear empties it, so a slot number kept in a piece stays
// valid even when other fields are deleted.
CToken::Piece CToken::ObjectPiece(CStringPtr object) {
  objects_.push_back(std::move(object));
  return Piece{kObject, uint32_t(objects_.size() - 1)};
}

// Turns the piece itself into an object piece, so later changes to the object are changes to the
// field. The reference returned points into objects_ and is void once another object is added;
// copy the pointer to keep it.
const CStringPtr& CToken::ObjectOf(Piece& p, int32_t capacity) {
  if (p.start == kRaw) p = ObjectPiece(RawObject());
  else if (p.start != kObject) p = ObjectPiece(CString::FromBytes(Bytes(p), capacity));
  return objects_[p.length];
}

// Gives the length of the text that the pieces cover if they lie in line_ without a gap, field and
// delimiter in turn from offset 0, and npos otherwise. A first field "a" whose quotes were cut off
// starts at 1 instead of 0, so the line has to be built anew.
size_t CToken::SplitEnd() const {
  if (!objects_.empty() || fields_.empty()) return std::string::npos;
  size_t end = 0;
  for (size_t k = 0; k < fields_.size(); ++k) {
    if (fields_[k].start != end) return std::string::npos;
    end += fields_[k].length;
    if (k < delimiters_.size()) {
      if (delimiters_[k].start != end) return std::string::npos;
      end += delimiters_[k].length;
    }
  }
  return end;
}

// Works on the raw line if there is one. Otherwise the present fields and delimiters are joined
// first, unfiltered, so that edits made in them take part in the new split.
void CToken::Split() {
  if (RawBytes().empty()) {
    // Pieces that still lie in order in line_ rebuild as its first bytes.
    if (const size_t end = SplitEnd(); end != std::string::npos) {
      // Bytes behind the last piece are cut off, and the buffer is used again without copying.
      line_.resize(end);
      raw_.reset();
      rawInLine_ = true;
    } else {
      setRawLine(Rebuild(false));
    }
  }
  // The old pieces may go only now, because Rebuild above still reads them.
  fields_.clear();
  delimiters_.clear();
  objects_.clear();
  handed_.reset();
  if (fs_->Length() == 0 || RawBytes().empty()) {
    // The line itself is the one field.
    fields_.push_back(Piece{kRaw, 0});
    return;
  }
  // Emptying the raw line marks it as split: RawBytes then gives nothing, and the next Split takes
  // its text from the pieces.
  if (raw_) {
    line_.assign(raw_->Bytes());
    raw_->Clear();
  }
  rawInLine_ = false;
  // Each piece is written where it is kept: one built aside and copied in
  // would be read back whole right after its halves were written.
  auto keep = [](std::vector<Piece>& pieces, size_t start, size_t length) {
    Piece& p = pieces.emplace_back();
    p.start = uint32_t(start);
    p.length = uint32_t(length);
  };
  // From here on line_ must not change while there are plain pieces, as they are offsets into it.
  ForEachField(line_, Options(), [&](const FieldSpan& f) {
    keep(fields_, f.start, f.length);
    if (f.hasDelimiter) keep(delimiters_, f.delimiterStart, f.delimiterLength);
  });
}

// Tells beforehand whether filtering could alter the field, so that an ordinary field stays a pair
// of offsets and needs no object. It may say yes too often, but a rule added to FilterField must
// be added here too, or it would be skipped for fields that are not yet objects.
bool CToken::FilterChanges(std::string_view field) const {
  if (filterQuotes_ && matchQuotes_) {
    // Stripping the quotes changes a field that starts or ends with a control
    // byte or a blank, which it trims, or that is quoted.
    if (field.size() >= 2) {
      const unsigned char first = static_cast<unsigned char>(field.front());
      const unsigned char last = static_cast<unsigned char>(field.back());
      if (first <= 32 || last <= 32 || (first == '"' && last == '"')) return true;
    }
    if (filterQuoteEscapes_)
      for (size_t k = 1; k < field.size(); ++k)
        if (field[k] == '"' && field[k - 1] == '\\') return true;
  }
  if (FiltersFSEscapes()) {
    const std::string_view esc = fsEscape_->Bytes(), fs = fs_->Bytes();
    // The search goes on one byte after each hit, so overlapping occurrences of a longer escape
    // are seen as well. With a multi-character separator the whole of it has to follow the escape;
    // otherwise any one of its characters will do.
    for (size_t p = field.find(esc); p != std::string_view::npos; p = field.find(esc, p + 1)) {
      const std::string_view after = field.substr(p + esc.size());
      if (multiCharFS_ ? after.substr(0, fs.size()) == fs
                       : (!after.empty() && fs.find(after[0]) != std::string_view::npos))
        return true;
    }
  }
  return false;
}

// Filters the stored field, not a copy. An object is changed in place, so a caller who holds it
// sees the filtered text.
void CToken::FilterField(Piece& p) {
  if (p.start == kObject) {
    FilterField(*objects_[p.length]);
    return;
  }
  const std::string_view bytes = Bytes(p);
  if (!FilterChanges(bytes)) return;
  // A field of the line that only loses its quotes is the text between them.
  if (p.start != kRaw && filterQuotes_ && matchQuotes_ && !FiltersFSEscapes()) {
    const std::string_view inner = CString::QuotesStrippedView(bytes);
    // A quoted field only needs narrower offsets: start 4 and length 5 for "abc" with its quotes
    // become start 5 and length 3. An escaped quote inside has to be removed from the middle,
    // which offsets cannot express, so that case goes on to an object.
    if (!filterQuoteEscapes_ || inner.find("\\\"") == std::string_view::npos) {
      p = Piece{p.start + uint32_t(inner.data() - bytes.data()), uint32_t(inner.size())};
      return;
    }
  }
  FilterField(*ObjectOf(p, kFieldCapacity));
}

void CToken::FilterField(CString& field) {
  if (filterQuotes_ && matchQuotes_) {
    field.StripQuotesInPlace();
    if (filterQuoteEscapes_) field.StripQuoteEscapesInPlace();
  }
  if (FiltersFSEscapes()) {
    const std::string esc(fsEscape_->Bytes());
    std::vector<std::string> seps;
    // As a set, each character of the separator is an own separator and the escape may stand
    // before any of them; as a multi-character separator it counts as a whole.
    if (multiCharFS_) seps.emplace_back(fs_->Bytes());
    else
      for (char c : fs_->Bytes()) seps.emplace_back(1, c);
    // Starts over after each removal, since a removal can bring a new pair together. With the
    // escape "\" and the separator ",", the text "\\," becomes "\," and then ",". Each round
    // shortens the field by the escape, which must not be empty here, or the loop would not end.
    for (bool again = true; again;) {
      again = false;
      for (const std::string& sep : seps) {
        size_t p = field.Bytes().find(esc + sep);
        if (p != std::string_view::npos) {
          // DeleteChars counts positions from 1, find from 0. The separator itself stays in the
          // field.
          field.DeleteChars(int32_t(p) + 1, int32_t(esc.size()));
          again = true;
          break;
        }
      }
    }
  }
}

// With filtered set, the filter's changes stay in the fields and are not limited to the text
// returned. Delimiters are copied as they are, and a last field without one adds nothing after it.
std::string CToken::Rebuild(bool filtered) {
  if (fields_.empty()) return std::string(RawBytes());
  std::string line;
  for (size_t k = 0; k < fields_.size(); ++k) {
    if (filtered) FilterField(fields_[k]);
    line += Bytes(fields_[k]);
    if (k < delimiters_.size()) line += Bytes(delimiters_[k]);
  }
  return line;
}

// Reading the value is not free of effects: the fields are filtered for good and the raw line is
// given up, so the next Split starts from the filtered fields.
std::string CToken::ValueBytes() {
  std::string line = Rebuild(true);
  if (!fields_.empty()) {
    // The line not yet split goes; a field that is that line keeps its text.
    for (Piece& p : fields_)
      if (p.start == kRaw) p = ObjectPiece(RawObject());
    raw_.reset();
    rawInLine_ = false;
  }
  return line;
}

std::string CToken::Value() { return FromAnsi(ValueBytes()); }

void CToken::setValue(std::string_view text) {
  constexpr size_t kLongest = size_t(std::numeric_limits<int32_t>::max() - 1);
  if (text.size() <= kLongest) {
    // Converts straight into line_, which keeps its memory from one line to the next.
    ToAnsi(text, line_);
    raw_.reset();
    rawInLine_ = true;
  } else {
    // Too long for a buffer unless the code page makes it shorter.
    std::string bytes = ToAnsi(text);
    // Raised before any member is changed, so the token keeps its former line.
    if (bytes.size() > kLongest) automation::Raise(automation::errOverflow, "CString");
    setRawLine(std::move(bytes));
  }
  // The old pieces must go before Split. If the new text is empty, Split would otherwise take the
  // raw line as used up and put the old line together again.
  fields_.clear();
  delimiters_.clear();
  Split();
}

// Changes the text inside the present separator object, so everybody who shares that object sees
// the new separator too.
void CToken::setFS(const Variant& text) {
  fs_->setValue(automation::CStr(text));
  Split();
}

// Takes over the caller's object itself. Text changed in it later counts from the next split on,
// but does not start one.
void CToken::setFS(const CStringPtr& fs) {
  if (!fs) RaiseInvalidProperty();
  fs_ = fs;
  Split();
}

// The joining and splitting is done only if the option really changes.
void CToken::setMatchQuotes(bool v) {
  bool changed = v != matchQuotes_;
  matchQuotes_ = v;
  if (changed) Split();
}

void CToken::setStripTrailingDelimiters(bool v) {
  bool again = v && stripTrailing_;
  stripTrailing_ = v;
  if (again) Split();
}

void CToken::setNewLineAsFS(bool v) {
  newLineAsFS_ = v;
  // Without a separator the whole line is one field either way, so there is nothing to split.
  if (fs_->Length() > 0) Split();
}

// Does not split again: the present fields keep their bounds, and the new escape counts from the
// next split on.
void CToken::setQuoteEscape(const Variant& text) {
  if (!quoteEscape_) quoteEscape_ = std::make_shared<CString>();
  quoteEscape_->setValue(automation::CStr(text));
}

void CToken::setQuoteEscape(const CStringPtr& escape) {
  if (!escape) RaiseInvalidProperty();
  quoteEscape_ = escape;
}

// The fields keep their bounds until the next split here too, but FilterField reads the escape
// each time, so filtering follows the new text at once.
void CToken::setFSEscape(const Variant& text) {
  if (!fsEscape_) fsEscape_ = std::make_shared<CString>();
  fsEscape_->setValue(automation::CStr(text));
}

void CToken::setFSEscape(const CStringPtr& escape) {
  if (!escape) RaiseInvalidProperty();
  fsEscape_ = escape;
}

// Fields count from 1. The reference points into fields_ and is void after a field is inserted or
// deleted.
CToken::Piece& CToken::FieldAt1(int32_t index) {
  if (index < 1 || index > NF()) RaiseIndex();
  return fields_[size_t(index) - 1];
}

CStringPtr CToken::F(int32_t index) {
  // Without fields, index 1 gives a separate copy of the value and any other index gives null
  // instead of an error. Changes to that copy do not reach the token.
  if (fields_.empty()) return index == 1 ? CString::FromBytes(ValueBytes()) : nullptr;
  Piece& field = FieldAt1(index);
  FilterField(field);
  if (field.start == kObject || field.start == kRaw) return ObjectOf(field, kFieldCapacity);
  // Remembers where the field lies in the buffer, because ObjectOf overwrites the piece with a
  // slot number.
  const Piece bytes = field;
  // Reading field after field takes one object instead of one for each. If the caller has dropped
  // the object handed out last and did not change its text, that field goes back to its offsets
  // and the object is filled with this field. After F(1) and then F(2), slot 0 has moved from
  // field 1 to field 2.
  if (handed_ && handed_->field != index && size_t(handed_->field) <= fields_.size()) {
    Piece& before = fields_[size_t(handed_->field) - 1];
    const CStringPtr& object = objects_[handed_->slot];
    // The slot comparison makes sure the remembered index still names the same field after
    // insertions or deletions. A use count of 1 means that nobody but this token holds the object,
    // so refilling it cannot change a text somebody still looks at.
    if (before.start == kObject && before.length == handed_->slot && object.use_count() == 1 &&
        object->AsMadeFrom(Bytes(handed_->bytes), kFieldCapacity)) {
      before = handed_->bytes;
      object->Remake(Bytes(bytes), kFieldCapacity);
      field = Piece{kObject, handed_->slot};
      handed_->field = index;
      handed_->bytes = bytes;
      return object;
    }
  }
  const CStringPtr& object = ObjectOf(field, kFieldCapacity);
  // ObjectOf has just turned the piece into an object piece, so field.length is now the slot
  // number.
  handed_ = Handed{index, field.length, bytes};
  return object;
}

// Reads the filtered field without making an object for a plain one. Use the view before anything
// else changes the token.
std::string_view CToken::FieldBytes(int32_t index) {
  Piece& field = FieldAt1(index);
  FilterField(field);
  return Bytes(field);
}

// Differs from F when there are no fields: index 1 gives the whole value, but any other index
// raises.
std::string CToken::FieldValue(int32_t index) {
  if (!fields_.empty()) return FromAnsi(FieldBytes(index));
  if (index != 1) RaiseIndex();
  return Value();
}

// Writes into the field's object, which may be one that F handed out earlier. A separator in the
// new text does not divide the field until the line is split again.
void CToken::setF(int32_t index, const Variant& text) {
  ObjectOf(FieldAt1(index), kFieldCapacity)->setValue(automation::CStr(text));
}

void CToken::setF(int32_t index, const CString& text) {
  // The text may be this very field.
  std::string bytes(text.Bytes());
  ObjectOf(FieldAt1(index), kFieldCapacity)->setBytes(bytes);
}

// Counts from 1 and does not check the range, so the caller must compare with DelimiterCount
// first.
CStringPtr CToken::Delimiter(int32_t k) { return ObjectOf(delimiters_[size_t(k) - 1], CString::kInitialCapacity); }

std::string CToken::GetDelimiterAt(int32_t Field) const {
  if (Field < 1) RaiseIndex();
  // The last field may have no delimiter after it, so an index past the last delimiter gives an
  // empty text, while one below 1 is an error.
  if (Field > DelimiterCount()) return {};
  return FromAnsi(Bytes(delimiters_[size_t(Field) - 1]));
}

void CToken::DeleteField(int32_t index) {
  // Called for its range check alone.
  FieldAt1(index);
  fields_.erase(fields_.begin() + (index - 1));
  // The delimiter behind the field goes with it: deleting field 2 of "a,b,c" leaves "a,c". A last
  // field has none behind it, and the one before it stays, so deleting field 3 leaves "a,b,".
  if (index <= DelimiterCount()) delimiters_.erase(delimiters_.begin() + (index - 1));
}

// Puts the field in front of the one at index, followed by a new delimiter: "x" at 2 in "a,b,c"
// gives "a,x,b,c". The index must name a field that has a delimiter behind it. The object passed
// in becomes the field itself, so later changes by the caller change the line.
void CToken::InsertField(const CStringPtr& NewField, int32_t index) {
  if (!NewField) automation::Raise91();
  if (index < 1 || index > NF() || index > DelimiterCount()) RaiseIndex();
  std::string_view fs = fs_->Bytes();
  // When the separator is a set of characters, its first one is used as the delimiter.
  Piece delimiter = ObjectPiece(CString::FromBytes(multiCharFS_ ? fs : fs.substr(0, 1)));
  fields_.insert(fields_.begin() + (index - 1), ObjectPiece(NewField));
  delimiters_.insert(delimiters_.begin() + (index - 1), delimiter);
}

// With no delimiters in the line, the new text becomes the separator and null is returned. A Field
// above 0 changes that delimiter alone and leaves the separator as it is; 0 changes them all and
// the separator too.
CStringPtr CToken::ChangeDelimiterChar(const Variant& NewData, int32_t Field) {
  if (delimiters_.empty()) {
    setFS(NewData);
    return nullptr;
  }
  if (Field < 0) RaiseIndex();
  if (Field != 0) {
    if (Field > DelimiterCount()) return nullptr;
    const CStringPtr& d = Delimiter(Field);
    d->setValue(automation::CStr(NewData));
    return d;
  }
  std::string text = automation::CStr(NewData);
  // The delimiters are rewritten before the separator, since setFS joins the pieces and splits the
  // result: "a,b" with ";" becomes "a;b", which is then split at the ";".
  for (int32_t k = 1; k <= DelimiterCount(); ++k) Delimiter(k)->setValue(text);
  setFS(Variant(text));
  return delimiters_.empty() ? nullptr : Delimiter(DelimiterCount());
}

// With -1 the whole line is split again. With a field's index, that field alone is split at the
// separator and its parts take its place among the others.
void CToken::Refresh(int32_t idx) {
  if (idx == -1) {
    Split();
    return;
  }
  CStringPtr field = F(idx);
  if (!field || fields_.empty()) return;
  // The helper token runs with default options; the separator's text is all it gets from this one.
  CToken part;
  part.setValue(field->Value());
  part.setFS(Variant(fs_->Value()));
  int32_t n = part.NF();
  if (n <= 1) return;
  // The field's own object takes the first part, so a caller who holds it sees the shortened text.
  field->setBytes(std::string(part.Bytes(part.fields_[0])));
  for (int32_t k = 2; k <= n; ++k)
    fields_.insert(fields_.begin() + (idx + k - 2),
                   ObjectPiece(part.ObjectOf(part.fields_[size_t(k) - 1], kFieldCapacity)));
  // The n parts need n - 1 delimiters, which go before the one that followed the field. In "a,b,c"
  // with field 2 changed to "p,q", the new delimiter goes in at offset 1, and the fields become a,
  // p, q, c with three delimiters.
  for (int32_t k = 1; k < n; ++k) {
    size_t at = std::min(size_t(idx + k - 2), delimiters_.size());
    Piece delimiter = ObjectPiece(k <= part.DelimiterCount() ? part.Delimiter(k) : std::make_shared<CString>());
    delimiters_.insert(delimiters_.begin() + std::ptrdiff_t(at), delimiter);
  }
}

std::shared_ptr<CStack> CToken::Tokenize() {
  auto stack = std::make_shared<CStack>();
  // The last field ends up on top, the opposite of the order in which TokenizeExpr leaves its
  // tokens.
  for (int32_t k = 1; k <= NF(); ++k) stack->Push(Variant(FromAnsi(FieldBytes(k))));
  return stack;
}

// NumFields counts the fields that follow StartField: Mid(2, 1) of "a,b,c,d" gives "b,c". With 0
// the text runs to the last field, and a range that goes past it gives an empty text. Inner
// delimiters are copied as they stand in the line, and the one after the last field is left out.
std::string CToken::Mid(int32_t StartField, int32_t NumFields) {
  int32_t last = NumFields == 0 ? NF() : StartField + NumFields;
  if (last > NF() || StartField < 0) return {};
  std::string text;
  for (int32_t k = StartField; k <= last; ++k) {
    if (fields_.empty()) {
      CStringPtr field = F(k);
      if (!field) RaiseIndex();
      text += field->Bytes();
    } else {
      text += FieldBytes(k);
    }
    if (k < last && k <= DelimiterCount()) text += Bytes(delimiters_[size_t(k) - 1]);
  }
  return FromAnsi(text);
}

void CToken::setMid(int32_t StartField, int32_t NumFields, std::string_view text) {
  if (NumFields == 0) NumFields = NF() - StartField;
  if (NumFields > NF() - StartField || StartField < 0) return;
  // Each deletion moves the next field to StartField, so the same index is used throughout. For
  // "a,b,c,d" with start 2, count 1 and text "x", the field b goes and c is overwritten, which
  // gives "a,x,d".
  for (int32_t k = 0; k < NumFields; ++k) DeleteField(StartField);
  ObjectOf(FieldAt1(StartField), kFieldCapacity)->setValue(text);
  if (NumFields != 1) Split();
}

// Positions count from 1 through the filtered line with its delimiters. One past the end gives an
// empty text, one below 1 is an error.
std::string CToken::CharAt(int32_t Pos) {
  if (Pos < 1) automation::Raise(automation::errInvalidCall, kLibraryName);
  std::string line = ValueBytes();
  if (size_t(Pos) > line.size()) return {};
  return FromAnsi(line.substr(size_t(Pos) - 1, 1));
}

void CToken::setCharAt(int32_t Pos, std::string_view character) {
  std::string code = ToAnsi(character);
  if (code.empty()) automation::Raise(automation::errInvalidCall, kLibraryName);
  std::string line = ValueBytes();
  // Only the first character of the text is used, and a position outside the line changes nothing.
  // The line is taken as the new raw line and split again in either case.
  if (Pos >= 1 && size_t(Pos) <= line.size()) line[size_t(Pos) - 1] = code[0];
  setRawLine(std::move(line));
  fields_.clear();
  delimiters_.clear();
  Split();
}

int32_t CToken::PosAt(int32_t Field) const {
  if (Field == 1) return 1;
  if (Field < 1 || Field > NF()) return 0;
  int32_t separator = multiCharFS_ ? fs_->Length() : 1;
  int64_t sum = int64_t(Field - 1) * separator;
  for (int32_t k = 0; k < Field; ++k) sum += int64_t(Bytes(fields_[size_t(k)]).size());
  return int32_t(sum);
}

int32_t CToken::FieldAt(int32_t Pos) {
  int64_t total = 0;
  for (int32_t k = 1; k <= NF(); ++k) {
    total += int64_t(FieldBytes(k).size());
    if (Pos < total) return k;
  }
  return NF() + 1;
}

// ---- Expressions ----

bool CToken::Parse(std::string_view s, std::vector<std::string>& out) {
  // Reads the text once, from left to right, and writes postfix. Operands go to out directly,
  // operators wait in ops until one arrives that does not bind tighter: "1+2*3" gives 1 2 3 * +.
  // The state says whether an operand or an operator may follow. On false, out may hold the tokens
  // found so far and must not be used.
  enum class State { Start, AfterOperand, AfterOperator, AfterPrefix };
  if (s.empty()) return false;
  State state = State::Start;
  std::vector<std::string> ops;
  int open = 0;
  const size_t n = s.size();
  for (size_t i = 0; i < n; ++i) {
    const char c = s[i];
    const auto uc = static_cast<unsigned char>(c);
    if (c == '(') {
      if (state == State::AfterOperand) return false;
      if (state == State::AfterPrefix) state = State::AfterOperator;
      ops.emplace_back("(");
      ++open;
    } else if (c == ')') {
      // A closing bracket is accepted only after an operand, which refuses "()" and "(1+)"; the
      // count refuses "1)".
      if (state != State::AfterOperand || open == 0) return false;
      while (!ops.empty()) {
        std::string top = std::move(ops.back());
        ops.pop_back();
        // A function's name lies below its bracket in ops and stays there. It binds tighter than
        // the binary operators, so the next one, or the end of its surroundings, moves it out
        // behind its argument.
        if (top == "(") break;
        out.push_back(std::move(top));
      }
      --open;
    } else if (std::strchr("+-*/^|&<>=", c) && c != '\0') {
      if (c == '<' && i + 1 < n && s[i + 1] == '<') {
        // A list reference runs to the first ">>" and is one operand. Right after an operand "<<"
        // is refused, so a comparison with a list reference needs a blank: "A < <<L>>".
        if (state == State::AfterOperand) return false;
        size_t end = s.find(">>", i + 2);
        if (end == std::string_view::npos) return false;
        out.emplace_back(s.substr(i, end + 2 - i));
        i = end + 1;
        state = State::AfterOperand;
      } else if (state == State::AfterOperand) {
        const int prec = Precedence(std::string_view(&c, 1));
        // Equal precedence also moves the waiting operator out, which makes all operators group
        // from the left: "8-3-2" gives 8 3 - 2 -, and 2^3^2 is 64.
        while (!ops.empty() && Precedence(Upper(ops.back())) >= prec) {
          out.push_back(std::move(ops.back()));
          ops.pop_back();
        }
        ops.emplace_back(1, c);
        state = State::AfterOperator;
      } else if (c == '-') {
        // A minus with no operand before it is a sign. It binds tighter than "^", so "-2^2" gives
        // 2 (-) 2 ^, which is 4.
        ops.emplace_back("(-)");
        state = State::AfterPrefix;
      } else if (c == '+') {
        // A plus sign has no effect, so no token is made for it.
        state = State::AfterPrefix;
      } else if (!ops.empty() && ops.back() == "<" && c == '>') {
        // Two-character comparisons come in one character at a time: the first already waits in
        // ops, and the second, coming where an operand could stand, is joined to it. All
        // comparisons have the same precedence, so nothing moved out earlier needs to be undone.
        ops.back() = "<>";
      } else if (!ops.empty() && (ops.back() == "<" || ops.back() == ">") && c == '=') {
        ops.back() += '=';
      } else {
        return false;
      }
    } else if ((c >= '0' && c <= '9') || c == '.') {
      if (state == State::AfterOperand) return false;
      size_t j = i;
      int points = 0;
      while (j < n && ((s[j] >= '0' && s[j] <= '9') || s[j] == '.')) points += s[j++] == '.';
      // Refuses "1.2.3" and a point alone. There is no exponent form: in "1E5" the letter follows
      // an operand and is refused.
      if (points > 1 || (j - i == 1 && c == '.')) return false;
      out.emplace_back(s.substr(i, j - i));
      i = j - 1;
      state = State::AfterOperand;
    } else if (IsLetter(uc) || c == '[' || c == '"') {
      if (state == State::AfterOperand) return false;
      size_t end = i;  // one past the token
      if (c == '"') {
        // A text ends at the next quote; there is no way to write a quote inside one.
        size_t close = s.find('"', i + 1);
        if (close == std::string_view::npos) return false;
        end = close + 1;
      } else if (c == '[') {
        if (i + 1 < n && s[i + 1] == '[') {
          size_t j = i + 2;
          while (j < n && IsNameChar(static_cast<unsigned char>(s[j]))) ++j;
          // Nothing but "[[name]]" is taken. For any other use of "[" the end stays at i, and the
          // expression is refused below.
          if (s.substr(j, 2) == "]]") end = j + 2;
        }
      } else {
        end = i + 1;
        while (end < n && IsNameChar(static_cast<unsigned char>(s[end]))) ++end;
      }
      if (end == i) return false;  // no operand here
      std::string token(s.substr(i, end - i));
      if (end < n && s[end] == '(') {
        token += '(';
        // A name directly before a bracket must be a known function as a whole, so "FOO(1)" is
        // refused. So is "SIN (1)", because with the blank the name counts as an operand, and no
        // bracket may follow one.
        if (FunctionNameLength(token) + 1 != int32_t(token.size())) return false;
        ops.push_back(std::move(token));
        ops.emplace_back("(");
        ++open;
        i = end;
        state = State::AfterPrefix;
      } else {
        out.push_back(std::move(token));
        i = end - 1;
        state = State::AfterOperand;
      }
    } else if (uc <= 32) {
      continue;
    } else {
      return false;
    }
  }
  // A sign or operator without its right operand, or a bracket still open, makes the text invalid.
  // Blanks alone pass and give no tokens at all.
  if (state == State::AfterOperator || state == State::AfterPrefix || open > 0) return false;
  while (!ops.empty()) {
    out.push_back(std::move(ops.back()));
    ops.pop_back();
  }
  return true;
}

std::shared_ptr<CStack> CToken::TokenizeExpr() {
  std::string expr = ValueBytes();
  std::vector<std::string> tokens;
  if (!Parse(expr, tokens)) RaiseInvalidExpression(expr);
  // Blanks parse to no tokens; one empty token stands for them, so the stack is not empty.
  if (tokens.empty()) tokens.emplace_back();
  postfix_.clear();
  for (const std::string& t : tokens) postfix_ += t + " ";
  auto stack = std::make_shared<CStack>();
  // Pushed in reverse, so that the first postfix token is on top, where Prepare begins to read.
  for (size_t k = tokens.size(); k-- > 0;) stack->Push(Variant(FromAnsi(tokens[k])));
  return stack;
}

// Checks the grammar only: names and references are not looked up, and no token object is needed.
bool CToken::ParsesAsExpression(std::string_view text) {
  // A text too long for setValue is left to the token, which raises.
  if (text.size() > size_t(std::numeric_limits<int32_t>::max() - 1)) return false;
  // Both buffers keep their memory between calls, one set for each thread.
  thread_local std::string bytes;
  thread_local std::vector<std::string> tokens;
  ToAnsi(text, bytes);
  tokens.clear();
  return Parse(bytes, tokens);
}

// Anything that needs the model goes through here and raises error 91 while none is set.
automation::Dispatch& CToken::Host() const {
  if (!model_) automation::Raise91();
  return *model_;
}

automation::ObjectPtr CToken::ListManager() const {
  Args none;
  Variant manager = Host().Invoke("KillList", MemberKind::PropertyGet, none);
  return Object(manager);
}

Variant CToken::DecisionData(const Variant& key) {
  Args none;
  Variant decisions = Host().Invoke("Decisions", MemberKind::PropertyGet, none);
  Args byKey{key};
  // The decision is fetched through the default member of the collection, with the key as its
  // argument.
  Variant item = Object(decisions)->Invoke(automation::DISPID_VALUE, MemberKind::PropertyGet, byKey);
  return CallGet(item, "Data");
}

namespace {

// The host key of a name: "G" or "I" and a number give the number, anything
// else the prepared text.
Variant KeyOf(std::string_view text, bool asObject) {
  // The text is put in upper case, loses its brackets and is trimmed. So "g12" becomes "G12" and
  // then the number 12, while "gap" stays the text "GAP".
  if (text.empty()) automation::Raise(automation::errOverflow, "CString");
  const std::string prepared = CString::ParensStripped(Upper(text));
  const std::string_view k = TrimBlanks(prepared);
  double x;
  if (!k.empty() && (k[0] == 'G' || k[0] == 'I') && NumericText(k.substr(1), x))
    return Variant(automation::CLng(Variant(x)));
  // GetKey hands text keys out as objects; the look-ups here pass a plain text to the host.
  if (asObject) return Variant(CString::FromBytes(k));
  return Variant(FromAnsi(k));
}

}  // namespace

Variant CToken::GetKey(int32_t Field) {
  // Field 0 stands for the whole line, which is filtered on the way; a single field is taken as it
  // is stored, without filtering first.
  if (Field == 0) return KeyOf(ValueBytes(), true);
  return KeyOf(Bytes(FieldAt1(Field)), true);
}

Variant CToken::GetVarValue(const Variant& Variable) {
  double x;
  if (Numeric(Variable, x)) return Variable;
  std::string text = automation::CStr(Variable);
  if (text.size() >= 4 && text.compare(0, 2, "[[") == 0 && text.compare(text.size() - 2, 2, "]]") == 0) {
    // Cuts off both pairs of brackets: "[[A1]]" has 6 characters, so 2 are taken from offset 2.
    // The two texts need at least 4 characters together, which the test above makes sure of.
    Variant key = KeyOf(ToAnsi(std::string_view(text).substr(2, text.size() - 4)), false);
    Variant data = DecisionData(key);
    if (Numeric(data, x)) return Variant(x);
    text = automation::CStr(data);
  }
  // Text is returned in quotes, and an empty one as a pair of quotes. A quote at either end counts
  // as quoted already, so applying the method to its own result changes nothing.
  if (text.empty() || (text.front() != '"' && text.back() != '"')) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted += text;
    quoted += '"';
    return Variant(std::move(quoted));
  }
  return Variant(std::move(text));
}

// The number of parts selects the call. A name alone asks for the list's value, name and column
// for the column, and a third part for an item, by row number if it is numeric ("L:C:3") and by
// name if not ("L:C:R"). Parts after the third are ignored.
Variant CToken::ListValue(std::string_view ref) {
  std::vector<std::string_view> parts = FieldsOf(ref, ":;");
  if (parts.empty()) parts.emplace_back();
  automation::ObjectPtr manager = ListManager();
  if (parts.size() == 1) {
    Args a{Variant(FromAnsi(parts[0]))};
    return manager->Invoke("GetList", MemberKind::PropertyGet, a);
  }
  Args byName{Variant(FromAnsi(parts[0]))};
  Variant list = manager->Invoke("KillList", MemberKind::PropertyGet, byName);
  // The column is trimmed and put in upper case in this form only; the forms with three parts pass
  // it on as written.
  if (parts.size() == 2) return CallGet(list, "GetColumn", {Variant(FromAnsi(Upper(TrimBlanks(parts[1]))))});
  double x;
  if (NumericText(parts[2], x))
    return CallGet(list, "Item", {Variant(FromAnsi(parts[1])), Variant(automation::CLng(Variant(x)))});
  return CallGet(list, "ItemByName", {Variant(FromAnsi(parts[1])), Variant(FromAnsi(parts[2]))});
}

Variant CToken::GetListValue(CString& ListRef) {
  if (ListRef.Length() < 2) return Variant();
  // Works on the caller's own object. A caller that needs its text afterwards has to pass a copy,
  // as RunTokens does.
  ListRef.GetListRef();
  return ListValue(ListRef.Bytes());
}

namespace {

// The value of a mathematical function of x in r, or the number of the error
// of an argument outside its domain or of a result too large.
[[gnu::always_inline]] inline int32_t MathValue(CToken::Function f, double x, double& r) {
  using F = CToken::Function;
  // Errors come back as numbers instead of being raised, so RunSteps can call this without
  // exceptions: it answers NaN, and the general way then raises through MathFunction.
  r = 0;
  switch (f) {
    case F::Abs: r = std::fabs(x); break;
    case F::Atn: r = std::atan(x); break;
    case F::Cos: r = std::cos(x); break;
    case F::Sin: r = std::sin(x); break;
    case F::Tan: r = std::tan(x); break;
    case F::Exp: r = std::exp(x); break;
    case F::Int:
    // Both round towards minus infinity, so -2.5 gives -3 and not -2.
    case F::Floor: r = std::floor(x); break;
    case F::Log:
    case F::Log10:
      if (x <= 0) return automation::errInvalidCall;
      r = f == F::Log ? std::log(x) : std::log(x) / std::log(10.0);
      break;
    case F::Sqr:
      if (x < 0) return automation::errInvalidCall;
      r = std::sqrt(x);
      break;
    case F::Arcc:
    case F::Arcs: {
      // At 1 and -1 the root below would be 0 and the quotient a division by zero, so the ends of
      // the range are refused along with everything beyond.
      if (std::fabs(x) >= 1) return automation::errDivisionByZero;
      double root = std::sqrt(1 - x * x);
      // The arc cosine is built from the arc tangent; 2 * atan(1) is half of pi, the result for x
      // = 0.
      r = f == F::Arcc ? std::atan(-x / root) + 2 * std::atan(1.0) : std::atan(x / root);
      break;
    }
    // A whole number stays as it is; 2.1 gives 3, and -2.1 gives -3 + 1 = -2.
    case F::Ceil: r = x == std::floor(x) ? x : std::floor(x) + 1; break;
    case F::Frac: {
      double a = std::fabs(x);
      // The fraction keeps the sign of x: -2.75 gives -0.75.
      r = (a - std::floor(a)) * (x > 0 ? 1 : (x < 0 ? -1 : 0));
      break;
    }
    default: return automation::errInvalidCall;
  }
  // Catches results that left the range of a Double, such as the exponential of 1000.
  if (!std::isfinite(r)) return automation::errOverflow;
  return 0;
}

double MathFunction(CToken::Function f, double x) {
  double r;
  if (int32_t error = MathValue(f, x, r)) automation::Raise(error, kLibraryName);
  return r;
}

// Expects the name in upper case and without its bracket, as Classify cuts it. A name that is
// missing from the list in FunctionNameLength never gets this far.
CToken::Function FunctionOf(std::string_view upperName) {
  using F = CToken::Function;
  static constexpr std::pair<std::string_view, F> names[] = {
      {"ABS", F::Abs},   {"ATN", F::Atn},     {"COS", F::Cos},     {"SIN", F::Sin},
      {"TAN", F::Tan},   {"EXP", F::Exp},     {"INT", F::Int},     {"LOG", F::Log},
      {"SQR", F::Sqr},   {"ARCC", F::Arcc},   {"ARCS", F::Arcs},   {"CEIL", F::Ceil},
      {"FRAC", F::Frac}, {"LOG10", F::Log10}, {"FLOOR", F::Floor}, {"CLCOUNT", F::ClCount}};
  for (const auto& [name, f] : names)
    if (name == upperName) return f;
  return F::None;
}

}  // namespace

Variant CToken::EvalFunction(Function f, const Variant& arg) {
  if (f == Function::ClCount) {
    // Without a model there are no lists to count, so the answer is 0 rather than an error.
    if (!model_) return Variant(int16_t(0));
    // An argument that went through a look-up comes in quotes, which are not part of the list's
    // name.
    std::string list = FromAnsi(CString::QuotesStripped(ToAnsi(automation::CStr(arg))));
    Args byName{Variant(list)};
    Variant selector = ListManager()->Invoke("KillList", MemberKind::PropertyGet, byName);
    return CallGet(selector, "Count");
  }
  double x;
  // A function of a text has no value.
  if (!Numeric(arg, x)) automation::Raise(automation::errTypeMismatch, kLibraryName);
  return Variant(MathFunction(f, x));
}

// One postfix token with all that can be worked out before evaluation: its kind, its number or its
// look-up key. Evaluating the same stack again then needs no parsing of text.
struct CToken::Prepared {
  enum Kind { Negate, Binary, Function, Number, Literal, ListRef, Operand } kind = Operand;
  char op = 0;  // Binary: the operator, 'n' for "<>", 'l' for "<=", 'g' for ">="
  CToken::Function function = CToken::Function::None;
  std::string text;      // the token; a function's upper-case name; a literal's inner text
  std::string lookedUp;  // Literal and Operand: the text as a look-up gives it back
  double number = 0;
  bool reference = false;  // Operand: a decision reference
  // The key could not be formed. The error is kept back and raised only when the token is
  // evaluated with look-ups on, so an expression can be classified and evaluated without them.
  bool keyFailed = false;
  Variant key;
  // Operand: the decision the reference names, while the program's binding holds.
  std::shared_ptr<const IBoundDecision> bound;
};

// A postfix stack's tokens classified once, with the bindings of its
// decision references to the host's decisions as of one stamp.
struct CToken::Program {
  // Compared as an address together with stamp and not owned. If either differs, the stack is
  // classified again.
  const CStack* stack = nullptr;
  uint64_t stamp = 0;
  std::vector<Prepared> tokens;
  std::vector<size_t> replaced;  // tokens that hold texts given to EvalWith
  // The host and its stamp at the time of the binding; Bind looks the decisions up again if one of
  // them has changed.
  const IDecisionHost* host = nullptr;
  uint64_t hostStamp = 0;
  bool bound = false;
  // The same tokens over Doubles alone, for as long as the bindings and the
  // tokens stay the same: usable when every operand is a number or a bound
  // decision and every operation an arithmetic one.
  struct Step {
    // An operation takes its right operand from the stack, or, fused with the
    // push before it, from number or a decision's value; a Pair takes both
    // operands from decisions and pushes the result.
    enum Code : uint8_t {
      Number,
      Decision,
      Negate,
      // Each operation has four codes in a row: operands from the stack, then + 1 for a number, +
      // 2 for a decision and + 3 for a pair on the right of it. Compile adds these offsets, and
      // the jump table in RunSteps has the same order, so the order cannot be changed in one place
      // alone.
      Add,
      AddNumber,
      AddDecision,
      AddPair,
      Subtract,
      SubtractNumber,
      SubtractDecision,
      SubtractPair,
      Multiply,
      MultiplyNumber,
      MultiplyDecision,
      MultiplyPair,
      Divide,
      DivideNumber,
      DivideDecision,
      DividePair,
      Power,
      PowerNumber,
      PowerDecision,
      PowerPair,
      Compare,
      CompareNumber,
      CompareDecision,
      ComparePair,
      End,      // after the last step
      Function  // the first of a code for each function, Abs to Floor in their order
    } code;
    // Counts on the members of Function from Abs to Floor standing side by side, without a gap.
    static constexpr int kFunctions = int(CToken::Function::Floor) - int(CToken::Function::Abs) + 1;
    char op;  // Compare: the comparison, as Prepared::op
    // Decision: the value; a Decision kind: the right operand's, a Pair: the
    // left's and the right's (indexes of the loads).
    uint16_t value, right;
    double number;
  };
  // The decisions the steps read, each once in the list.
  struct Load {
    NumberCells cells;
    const IBoundDecision* decision;
  };
  // kDepth is the size of the value array in RunSteps, and kLoads limits the list of different
  // decisions. An expression that goes beyond either is evaluated the general way.
  static constexpr size_t kDepth = 32, kLoads = 32;
  std::vector<Step> steps;
  std::vector<Load> loads;
  // The step that holds each number token's number, -1 for none.
  std::vector<int32_t> stepOf;
  // Says that Compile has run for the present tokens and bindings, even if it found no usable
  // steps, so that a hopeless attempt is not repeated at each evaluation.
  bool stepsReady = false;
  bool stepsUsable = false;
  bool stepsTruth = false;     // the steps end in a comparison
  // Ready requires this, because its short cut must not call into the host.
  bool stepsCallFree = false;  // every load reads cells
};

namespace {

// The text that GetVarValue gives back for a text that is no reference.
std::string QuotedText(std::string text) {
  if (!text.empty() && (text.front() == '"' || text.back() == '"')) return text;
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '"';
  quoted += text;
  quoted += '"';
  return quoted;
}

bool IsReference(std::string_view t) {
  // The length of 4 keeps the two pairs of brackets from overlapping. "[[]]" passes with an empty
  // key, for which KeyOf raises.
  return t.size() >= 4 && t.substr(0, 2) == "[[" && t.substr(t.size() - 2) == "]]";
}

// The order of the tests matters. A sign, an operator and a function are recognised by their exact
// spelling before the text is tried as a number, and what fits nothing is an operand. A function
// needs its bracket, so a bare "SIN" is an ordinary name.
CToken::Prepared Classify(const std::string& t) {
  CToken::Prepared p;
  p.text = t;
  double x;
  if (t == "(-)") {
    p.kind = CToken::Prepared::Negate;
  } else if (IsBinaryOperator(t)) {
    p.kind = CToken::Prepared::Binary;
    // Two-character operators are reduced to one letter, so evaluation can switch on a single
    // character.
    p.op = t.size() == 1 ? t[0] : (t == "<>" ? 'n' : t[0] == '<' ? 'l' : 'g');
  } else if (int32_t n = FunctionNameLength(t); n != 0) {
    p.kind = CToken::Prepared::Function;
    p.text = Upper(std::string_view(t).substr(0, size_t(n)));
    p.function = FunctionOf(p.text);
  } else if (IsQuotedLiteral(t)) {
    // A text literal stays text, whatever it holds, unless it is a number.
    std::string_view inner = std::string_view(t).substr(1, t.size() - 2);
    // A number in quotes is a number: "5" with its quotes gives 5.
    if (NumericText(inner, x)) {
      p.kind = CToken::Prepared::Number;
      p.number = x;
    } else {
      p.kind = CToken::Prepared::Literal;
      p.text = std::string(inner);
      p.lookedUp = t;
    }
  } else if (NumericText(t, x)) {
    p.kind = CToken::Prepared::Number;
    p.number = x;
  } else if (t.size() >= 2 && t.compare(0, 2, "<<") == 0) {
    p.kind = CToken::Prepared::ListRef;
  } else {
    p.kind = CToken::Prepared::Operand;
    p.reference = IsReference(t);
    if (p.reference) {
      try {
        p.key = KeyOf(ToAnsi(std::string_view(t).substr(2, t.size() - 4)), false);
      } catch (const automation::Error&) {
        p.keyFailed = true;
      }
    } else {
      p.lookedUp = QuotedText(t);
    }
  }
  return p;
}

CToken::Prepared ClassifyItem(const Variant& item) {
  return Classify(item.IsString() ? item.String() : automation::CStr(item));
}

// p made the number token of x, keeping p's buffers.
void NumberInto(CToken::Prepared& p, double x) {
  p.kind = CToken::Prepared::Number;
  p.op = 0;
  p.function = CToken::Function::None;
  p.text.clear();
  p.lookedUp.clear();
  p.number = x;
  p.reference = false;
  p.keyFailed = false;
  if (!p.key.IsEmpty()) p.key = Variant();
  p.bound.reset();
}

// p classified as Classify(t) gives it; a number is put in place, keeping
// p's buffers.
void ClassifyInto(CToken::Prepared& p, const std::string& t) {
  double x;
  // A number's text is no operator, function, literal or reference.
  if (!NumericText(t, x)) {
    p = Classify(t);
    return;
  }
  NumberInto(p, x);
  p.text.assign(t);
}

bool IsComparison(char op) { return op == '=' || op == 'n' || op == '<' || op == '>' || op == 'l' || op == 'g'; }

// "+", "-", "*", "/", "^" and the comparisons of two Doubles where the
// platform gives a Double or a truth value without an error; false where it
// would raise, so that the general operation raises as it does.
bool NumberOperation(char op, double a, double b, double& number, int& truth) {
  // A truth of -1 says that the result is in number; for a comparison truth is 1 or 0, and number
  // is not set.
  truth = -1;
  switch (op) {
    case '+':
    // "|" adds and "&" multiplies, so on truth values they act as or and and: 1|0 gives 1 and 1&0
    // gives 0, while 1|1 gives 2.
    case '|': number = a + b; return std::isfinite(number);
    case '-': number = a - b; return std::isfinite(number);
    case '*':
    case '&': number = a * b; return std::isfinite(number);
    case '/':
      if (b == 0) return false;
      number = a / b;
      return std::isfinite(number);
    case '^':
      // A negative base with a fractional exponent has no real result, and 0 to a negative power
      // would be a division by zero.
      if ((a < 0 && b != std::trunc(b)) || (a == 0 && b < 0)) return false;
      number = std::pow(a, b);
      return std::isfinite(number);
    case '=': truth = a == b; return true;
    case 'n': truth = !(a == b); return true;
    case '<': truth = a < b; return true;
    case '>': truth = a > b; return true;
    case 'l': truth = !(a > b); return true;
    default: truth = !(a < b); return true;
  }
}

// Any other operator or pair of operands.
Variant Operation(char op, const Variant& a, const Variant& b) {
  Variant r;
  // "|" and "&" share the quick arithmetic of "+" and "*"; pairs it does not handle go on to the
  // conversions of the platform.
  const char quick = op == '|' ? '+' : (op == '&' ? '*' : op);
  if ((quick == '+' || quick == '-' || quick == '*') && QuickArithmetic(quick, a, b, r)) return r;
  switch (op) {
    case '+':
    case '|': return automation::Add(a, b);
    case '-': return automation::Sub(a, b);
    case '*':
    case '&': return automation::Mul(a, b);
    case '/': return automation::Div(a, b);
    case '^': return automation::Pow(a, b);
    case '=': return Truth(Matches(a, b));
    case 'n': return Truth(!Matches(a, b));
    default: {
      automation::Ordering o = Order(a, b);
      bool holds = false;
      // A comparison with Null holds for none of the four operators and gives 0.
      if (o != automation::Ordering::Null) {
        switch (op) {
          case '<': holds = o == automation::Ordering::Less; break;
          case '>': holds = o == automation::Ordering::Greater; break;
          case 'l': holds = o != automation::Ordering::Greater; break;
          default: holds = o != automation::Ordering::Less; break;
        }
      }
      return Truth(holds);
    }
  }
}

// How many stacks a token keeps prepared at once: the keys of a SORT.
constexpr size_t kPrograms = 4;

}  // namespace

// The two pointers taken from the model are not owned; model_ keeps their object alive, so all
// three must be changed together. A model that is no IDecisionHost leaves them null, and its
// decisions are then fetched by name through Invoke.
void CToken::setModel(automation::ObjectPtr model) {
  model_ = std::move(model);
  decisionHost_ = dynamic_cast<IDecisionHost*>(model_.get());
  stampCell_ = decisionHost_ ? decisionHost_->StampCell() : nullptr;
}

// Gives the classified program of a stack, from the one used last, from the others kept, or newly
// made. Address and stamp must both agree, so a stack changed since then is not run with its old
// tokens.
CToken::Program& CToken::Prepare(const CStack& stack) {
  if (last_ && last_->stack == &stack && last_->stamp == stack.Stamp()) return *last_;
  for (const auto& p : programs_)
    if (p->stack == &stack && p->stamp == stack.Stamp()) return *(last_ = p.get());
  auto p = std::make_shared<Program>();
  p->stack = &stack;
  p->stamp = stack.Stamp();
  p->tokens.reserve(size_t(stack.Size()));
  // The first postfix token is on top.
  for (int32_t k = stack.Size() - 1; k >= 0; --k) p->tokens.push_back(ClassifyItem(stack.At(k)));
  Program& program = *p;
  if (programs_.size() < kPrograms) {
    programs_.push_back(std::move(p));
  } else {
    // An evaluation under way may still run the one it replaces.
    if (depth_ > 0) retired_.push_back(std::move(programs_[nextProgram_]));
    programs_[nextProgram_] = std::move(p);
    // The places are used in turn, so the program that has been there longest makes way.
    nextProgram_ = (nextProgram_ + 1) % kPrograms;
  }
  last_ = &program;
  return program;
}

// Undoes the replacements of an earlier EvalWith by classifying those tokens from the stack again.
// Positions in keep are left alone, because the caller is about to overwrite them.
void CToken::Restore(Program& program, const std::vector<size_t>& keep) {
  for (size_t i : program.replaced)
    if (std::find(keep.begin(), keep.end(), i) == keep.end()) {
      program.tokens[i] = ClassifyItem(program.stack->At(int32_t(program.tokens.size() - 1 - i)));
      // A token classified again has lost its binding, so Bind must look the decisions up once
      // more.
      program.bound = false;
    }
  program.replaced = keep;
  program.stepsReady = false;
}

void CToken::Bind(Program& program) {
  // The bindings hold as long as the host and its stamp stay the same; in that case there is
  // nothing to do. Needs decisionHost_ to be set.
  const uint64_t stamp = decisionHost_->DecisionStamp();
  if (program.bound && program.host == decisionHost_ && program.hostStamp == stamp) return;
  for (Prepared& t : program.tokens)
    if (t.kind == Prepared::Operand && t.reference && !t.keyFailed) t.bound = decisionHost_->BindDecision(t.key);
  program.host = decisionHost_;
  program.hostStamp = stamp;
  program.bound = true;
  // The steps hold pointers to the bound decisions and are void with the old bindings.
  program.stepsReady = false;
}

void CToken::Compile(Program& program) {
  using Step = Program::Step;
  program.steps.clear();
  program.loads.clear();
  program.stepOf.assign(program.tokens.size(), -1);
  // Set before anything can fail. Each early return below leaves stepsUsable false, which sends
  // the expression the general way without another attempt.
  program.stepsReady = true;
  program.stepsUsable = false;
  program.stepsTruth = false;
  // Counts the values that would be on the stack, so that an operation short of operands is
  // noticed here and not in RunSteps, which does not check.
  size_t depth = 0;
  for (size_t k = 0; k < program.tokens.size(); ++k) {
    const Prepared& t = program.tokens[k];
    Step step{Step::Number, 0, 0, 0, 0};
    switch (t.kind) {
      case Prepared::Number:
        step.number = t.number;
        // Notes where the number will stand, so that EvalWith can change it without compiling
        // again.
        program.stepOf[k] = int32_t(program.steps.size());
        ++depth;
        break;
      case Prepared::Operand: {
        // Plain names, references without a key and decisions that could not be bound need the
        // general evaluation.
        if (!t.reference || t.keyFailed || !t.bound) return;
        step.code = Step::Decision;
        const IBoundDecision* d = t.bound.get();
        // A decision that occurs several times shares one load.
        auto same = [d](const Program::Load& l) { return l.decision == d; };
        auto at = std::find_if(program.loads.begin(), program.loads.end(), same);
        if (at == program.loads.end()) {
          if (program.loads.size() == Program::kLoads) return;
          at = program.loads.insert(at, Program::Load{d->Cells(), d});
        }
        step.value = uint16_t(at - program.loads.begin());
        ++depth;
        break;
      }
      case Prepared::Negate:
        if (depth < 1) return;
        step.code = Step::Negate;
        break;
      case Prepared::Function:
        // CLCOUNT asks the host.
        if (depth < 1 || t.function < Function::Abs || t.function > Function::Floor) return;
        step.code = Step::Code(Step::Function + int(t.function) - int(Function::Abs));
        break;
      case Prepared::Binary: {
        if (depth < 2) return;
        int code;
        switch (t.op) {
          case '+':
          case '|': code = Step::Add; break;
          case '-': code = Step::Subtract; break;
          case '*':
          case '&': code = Step::Multiply; break;
          case '/': code = Step::Divide; break;
          case '^': code = Step::Power; break;
          default:
            // A comparison gives a truth value, which only the general
            // evaluation takes further.
            if (!IsComparison(t.op) || k + 1 != program.tokens.size()) return;
            code = Step::Compare;
            step.op = t.op;
            program.stepsTruth = true;
            break;
        }
        --depth;
        // The push just before is the right operand; a decision pushed
        // before that, the left one.
        if (Step& last = program.steps.back(); last.code == Step::Number || last.code == Step::Decision) {
          // For [[A]] [[B]] + the two pushes become a single AddPair with A in value and B in
          // right. For [[A]] 2 * the push of 2 becomes MultiplyNumber, and the push of A stays.
          const size_t n = program.steps.size();
          if (last.code == Step::Decision && n >= 2 && program.steps[n - 2].code == Step::Decision) {
            Step& left = program.steps[n - 2];
            left.code = Step::Code(code + 3);
            left.op = step.op;
            left.right = last.value;
            program.steps.pop_back();
            continue;
          }
          // The push is changed where it stands, so an index in stepOf still points at the step
          // that holds the number.
          last.code = Step::Code(code + (last.code == Step::Number ? 1 : 2));
          last.op = step.op;
          last.right = last.value;
          continue;
        }
        step.code = Step::Code(code);
        break;
      }
      default: return;
    }
    // The value under the top is kept on a stack of its own.
    if (depth > Program::kDepth) return;
    program.steps.push_back(step);
  }
  if (depth == 0) return;
  // RunSteps has no count of steps; this one is what stops it.
  program.steps.push_back(Step{Step::End, 0, 0, 0, 0});
  program.stepsUsable = true;
  program.stepsCallFree =
      std::all_of(program.loads.begin(), program.loads.end(), [](const Program::Load& l) { return l.cells.kind; });
}

namespace {

// The arithmetic of two Doubles.
template <int Code>
inline double Apply(double a, double b) {
  using Step = CToken::Program::Step;
  if constexpr (Code == Step::Add) return a + b;
  else if constexpr (Code == Step::Subtract) return a - b;
  else if constexpr (Code == Step::Multiply) return a * b;
  else if constexpr (Code == Step::Divide) return a / b;
  else return std::pow(a, b);
}

// A comparison of two Doubles as 1 or 0.
inline double Comparison(char op, double a, double b) {
  double number;
  int truth;
  // Compile passes only comparison operators here, for which truth is set and number is left
  // alone.
  NumberOperation(op, a, b, number, truth);
  return truth != 0 ? 1 : 0;
}

// The decision's number as NumberData gives it, NaN when it holds none: the
// steps take a NaN as an operation that would fail.
[[gnu::noinline]] double AskNumber(const IBoundDecision& decision) {
  double x;
  return decision.NumberData(x) ? x : std::numeric_limits<double>::quiet_NaN();
}

[[gnu::always_inline]] inline double NumberOf(const CToken::Program::Load& load) {
  // With cells the number is read from the host's memory without a call. The kind in the first
  // cell says which of the other two holds it; any other kind means there is no number.
  const NumberCells& c = load.cells;
  if (!c.kind) [[unlikely]]
    return AskNumber(*load.decision);
  const int32_t kind = *c.kind;
  if (kind == c.singleKind) [[likely]]
    return double(*c.single);
  if (kind == c.integerKind) return double(*c.integer);
  return std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

// Runs steps that Compile has marked usable and gives their result, or NaN if anything went wrong
// on the way. The caller then evaluates the tokens from the beginning, so a step must have no
// effect outside this method.
double CToken::RunSteps(const Program& program) {
  using Step = Program::Step;
  constexpr double kFailed = std::numeric_limits<double>::quiet_NaN();
  const Program::Load* loads = program.loads.data();
  // The top of the stack is kept apart from the values below it.
  double below[Program::kDepth];
  double top = 0;
  size_t n = 0;
  // A result that is no finite number is where the platform raises (an
  // overflow, a division by zero, a power outside its domain): any one of
  // them sends the evaluation the general way. "+", "-" and "*" give no
  // finite number from an operand that is none, nor does "/" from such a
  // dividend, so that only a divisor, what a power or a function takes and
  // gives, and what a comparison or the end takes need a look. A decision
  // without a number reads as NaN.
  bool finite = true;
  // Each step jumps straight to the next one's code, in the order of Code.
  // clang-format off
  static constexpr void* kCode[] = {&&Number,   &&Decision,       &&Negate,
                                    &&Add,      &&AddNumber,      &&AddDecision,      &&AddPair,
                                    &&Subtract, &&SubtractNumber, &&SubtractDecision, &&SubtractPair,
                                    &&Multiply, &&MultiplyNumber, &&MultiplyDecision, &&MultiplyPair,
                                    &&Divide,   &&DivideNumber,   &&DivideDecision,   &&DividePair,
                                    &&Power,    &&PowerNumber,    &&PowerDecision,    &&PowerPair,
                                    &&Compare,  &&CompareNumber,  &&CompareDecision,  &&ComparePair,
                                    &&End,
                                    // the functions, in the order of CToken::Function
                                    &&Abs,  &&Atn,  &&Cos,  &&Sin,  &&Tan,   &&Exp,   &&Int, &&Log,
                                    &&Sqr,  &&Arcc, &&Arcs, &&Ceil, &&Frac,  &&Log10, &&Floor};
  // clang-format on
  static_assert(sizeof kCode / sizeof kCode[0] == Step::Function + Step::kFunctions);
  const Step* step = program.steps.data();
#define PW_NEXT goto* kCode[(++step)->code]
// Marks operands that need no look, because what is wrong with them shows in the result. Division
// is different: 5 divided by infinity is 0 and would hide the failure, so its divisor gets
// PW_LOOK.
#define PW_KEPT(x)
#define PW_LOOK(x) finite &= std::isfinite(x)
#define PW_ARITHMETIC(Name, a, b, Check) \
  Check(b);                              \
  top = Apply<Step::Name>(a, b);
// pow gives 1 for any base with exponent 0 and for base 1 with any exponent, even if the other one
// is NaN, so both operands are looked at and not just the result.
#define PW_POWER(Name, a, b, Check) \
  PW_LOOK(a);                       \
  PW_LOOK(b);                       \
  top = Apply<Step::Power>(a, b);   \
  PW_LOOK(top);
// A comparison turns NaN into an ordinary 1 or 0, so this is the last place where a missing number
// can be noticed.
#define PW_COMPARE(Name, a, b, Check) \
  PW_LOOK(a);                         \
  PW_LOOK(b);                         \
  top = Comparison(step->op, a, b);
  // The four forms of an operation: both operands from the stack, the right
  // one a number, the right one a decision, both decisions.
#define PW_FORMS(Name, Form, Check)                            \
  Name : {                                                     \
    const double a = below[--n];                               \
    Form(Name, a, top, Check) PW_NEXT;                         \
  }                                                            \
  Name##Number : Form(Name, top, step->number, Check) PW_NEXT; \
  Name##Decision : {                                           \
    const double b = NumberOf(loads[step->right]);             \
    Form(Name, top, b, Check) PW_NEXT;                         \
  }                                                            \
  Name##Pair : {                                               \
    below[n++] = top;                                          \
    const double a = NumberOf(loads[step->value]);             \
    const double b = NumberOf(loads[step->right]);             \
    Form(Name, a, b, Check) PW_NEXT;                           \
  }
  // For 2+3*4 the steps are Number 2, Number 3, MultiplyNumber 4, Add and End. The first two leave
  // 2 in below and 3 in top, the multiplication makes top 12, and Add takes the 2 from below and
  // gives 14.
  goto* kCode[step->code];
Number:
  below[n++] = top;
  top = step->number;
  PW_NEXT;
Decision:
  below[n++] = top;
  top = NumberOf(loads[step->value]);
  PW_NEXT;
Negate:
  top = -top;
  PW_NEXT;
  // A code for each function, so that its case is known where it runs.
  // Through a copy, so that top stays in a register.
#define PW_FUNCTION(Name)                                       \
  Name : {                                                      \
    double r;                                                   \
    PW_LOOK(top);                                               \
    if (MathValue(Function::Name, top, r) != 0) return kFailed; \
    top = r;                                                    \
    PW_NEXT;                                                    \
  }
  PW_FUNCTION(Abs)
  PW_FUNCTION(Atn)
  PW_FUNCTION(Cos)
  PW_FUNCTION(Sin)
  PW_FUNCTION(Tan)
  PW_FUNCTION(Exp)
  PW_FUNCTION(Int)
  PW_FUNCTION(Log)
  PW_FUNCTION(Sqr)
  PW_FUNCTION(Arcc)
  PW_FUNCTION(Arcs)
  PW_FUNCTION(Ceil)
  PW_FUNCTION(Frac)
  PW_FUNCTION(Log10)
  PW_FUNCTION(Floor)
#undef PW_FUNCTION
  PW_FORMS(Add, PW_ARITHMETIC, PW_KEPT)
  PW_FORMS(Subtract, PW_ARITHMETIC, PW_KEPT)
  PW_FORMS(Multiply, PW_ARITHMETIC, PW_KEPT)
  PW_FORMS(Divide, PW_ARITHMETIC, PW_LOOK)
  PW_FORMS(Power, PW_POWER, PW_LOOK)
  PW_FORMS(Compare, PW_COMPARE, PW_LOOK)
End:
#undef PW_FORMS
#undef PW_COMPARE
#undef PW_POWER
#undef PW_ARITHMETIC
#undef PW_LOOK
#undef PW_KEPT
#undef PW_NEXT
  return finite && std::isfinite(top) ? top : kFailed;
}

Variant CToken::Run(bool LookupVars, Program& program) {
  const bool useBound = LookupVars && decisionHost_;
  if (useBound) {
    // Bind goes first, as a change in the host marks the steps as not ready.
    Bind(program);
    if (!program.stepsReady) Compile(program);
    // Where a decision holds no number or an operation would fail, the
    // general evaluation gives the value or the failure.
    if (program.stepsUsable)
      if (const double result = RunSteps(program); !std::isnan(result))
        return program.stepsTruth ? Truth(result != 0) : Variant(result);
  }
  return RunTokens(LookupVars, program);
}

// Evaluates the tokens with the full rules of the platform, for texts, list references, look-ups
// through the host and errors. Expects depth_ to count this evaluation already.
Variant CToken::RunTokens(bool LookupVars, Program& program) {
  const bool useBound = LookupVars && decisionHost_;
  const std::vector<Prepared>& tokens = program.tokens;
  // A nested evaluation (from inside a host call) has a stack of its own.
  std::vector<Slot> own;
  std::vector<Slot>& s = depth_ == 1 ? slots_ : own;
  // No token pushes more than one value, so one slot for each token is enough and push needs no
  // check.
  if (s.size() < tokens.size()) s.resize(tokens.size());
  size_t n = 0;
  auto pop = [&]() -> Variant {
    // A stack handed in by a caller need not be a complete expression. A missing operand counts as
    // Null instead of being read from outside the slots.
    if (n == 0) return Variant::Null();
    Slot& x = s[--n];
    return x.isNumber ? Variant(x.number) : std::move(x.other);
  };
  auto push = [&](Variant v) {
    Slot& x = s[n++];
    // Doubles are stored as plain numbers, whichever way they were obtained, so that the short
    // ways below find them.
    if (const double* d = v.If<double>()) {
      x.isNumber = true;
      x.number = *d;
    } else {
      x.isNumber = false;
      x.other = std::move(v);
    }
  };
  auto pushNumber = [&](double d) {
    Slot& x = s[n++];
    x.isNumber = true;
    x.number = d;
  };
  for (const Prepared& t : tokens) {
    switch (t.kind) {
      case Prepared::Negate: {
        if (n > 0 && s[n - 1].isNumber) {
          s[n - 1].number = -s[n - 1].number;
          break;
        }
        Variant v = pop();
        // Multiplying by the Integer -1 leaves texts, other number types and errors to the
        // conversions of the platform.
        push(automation::Mul(v, Variant(int16_t(-1))));
        break;
      }
      case Prepared::Binary: {
        if (n >= 2 && s[n - 1].isNumber && s[n - 2].isNumber) {
          double number;
          int truth;
          // The result takes the place of the left operand. If the operation would fail, both
          // operands are still there and go the general way, which raises.
          if (NumberOperation(t.op, s[n - 2].number, s[n - 1].number, number, truth)) {
            Slot& r = s[n - 2];
            --n;
            if (truth < 0) {
              r.number = number;
            } else {
              r.isNumber = false;
              r.other = Truth(truth != 0);
            }
            break;
          }
        }
        // The right operand was pushed last and comes off first, which matters for "-", "/", "^"
        // and the comparisons.
        Variant b = pop();
        Variant a = pop();
        push(Operation(t.op, a, b));
        break;
      }
      case Prepared::Function: {
        if (n > 0 && s[n - 1].isNumber && t.function != Function::ClCount) {
          s[n - 1].number = MathFunction(t.function, s[n - 1].number);
          break;
        }
        Variant arg = pop();
        push(EvalFunction(t.function, arg));
        break;
      }
      case Prepared::Number: pushNumber(t.number); break;
      // With look-ups on, a text appears in quotes, just as GetVarValue would give it.
      case Prepared::Literal: push(Variant(LookupVars ? t.lookedUp : t.text)); break;
      case Prepared::ListRef: {
        // List references are looked up whether or not LookupVars is set.
        auto ref = CString::New(t.text);
        push(GetListValue(*ref));
        break;
      }
      case Prepared::Operand: {
        if (!LookupVars) {
          // Without look-ups a reference is just its text, brackets included.
          push(Variant(t.text));
        } else if (!t.reference) {
          push(Variant(t.lookedUp));
        } else {
          // As GetVarValue, whose second application leaves a text unchanged.
          if (t.keyFailed) automation::Raise(automation::errOverflow, "CString");
          double x;
          // The shortest way is the number from the bound decision. Failing that, its data are
          // fetched through the binding, or through the host by key, and a text among them is put
          // in quotes.
          if (useBound && t.bound && t.bound->NumberData(x)) {
            pushNumber(x);
            break;
          }
          Variant data = useBound && t.bound ? t.bound->Data() : DecisionData(t.key);
          if (Numeric(data, x)) pushNumber(x);
          else push(Variant(QuotedText(automation::CStr(data))));
        }
        break;
      }
    }
  }
  if (n == 0) return Variant();
  // Values left under the result hold nothing beyond this evaluation.
  for (size_t k = 0; k + 1 < n; ++k)
    if (!s[k].isNumber) s[k].other = Variant();
  Slot& top = s[n - 1];
  if (top.isNumber) return Variant(top.number);
  Variant result = std::move(top.other);
  // The slots outlive this call, so the result must not leave an object behind in them.
  top.other = Variant();
  // Callers get Empty in place of Null.
  if (result.IsNull()) return Variant();
  return result;
}

namespace {

// Counts the evaluations under way on a token; programs replaced meanwhile
// are dropped when the outermost one ends.
template <class Retired>
class Depth {
 public:
  Depth(int& depth, Retired& retired) : depth_(depth), retired_(retired) { ++depth_; }
  ~Depth() {
    if (--depth_ == 0) retired_.clear();
  }
  Depth(const Depth&) = delete;
  Depth& operator=(const Depth&) = delete;

 private:
  int& depth_;
  Retired& retired_;
};

}  // namespace

inline const CToken::Program* CToken::Ready(bool LookupVars, const CStack* stack) const {
  const Program* p = last_;
  // Each condition stands for something that Prepare, Restore, Bind or Compile would otherwise
  // have to do; leaving one out could run steps on outdated decisions. Numbers left by EvalWith
  // rule the program out until they have been restored. The host's stamp is read through its cell,
  // if there is one, to spare a call.
  if (p && LookupVars && stack && p->stack == stack && p->stamp == stack->Stamp() && p->stepsReady && p->stepsUsable &&
      p->stepsCallFree && p->replaced.empty() && p->bound && decisionHost_ && p->host == decisionHost_ &&
      p->hostStamp == (stampCell_ ? **stampCell_ : decisionHost_->DecisionStamp()))
    return p;
  return nullptr;
}

Variant CToken::Eval(bool LookupVars, const std::shared_ptr<CStack>& stkExpr) {
  try {
    // The fast way first, as in Evaluate, so that it costs no further call.
    if (const Program* p = Ready(LookupVars, stkExpr.get()))
      if (const double result = RunSteps(*p); !std::isnan(result))
        return p->stepsTruth ? Truth(result != 0) : Variant(result);
    return EvalPrepared(LookupVars, stkExpr);
  } catch (...) {
    // Every failure, from an invalid expression to an error raised in the host, gives the Integer
    // 0. Evaluate does the same work and lets the error out.
    return Variant(int16_t(0));
  }
}

Variant CToken::Evaluate(bool LookupVars, const std::shared_ptr<CStack>& stkExpr) {
  // The stack evaluated last, again over Doubles that are read without a
  // call, while nothing it rests on has changed: what Prepare and Run would
  // do, without their calls. Nothing here calls back, so no evaluation can
  // start meanwhile.
  if (const Program* p = Ready(LookupVars, stkExpr.get()))
    if (const double result = RunSteps(*p); !std::isnan(result))
      return p->stepsTruth ? Truth(result != 0) : Variant(result);
  return EvalPrepared(LookupVars, stkExpr);
}

Variant CToken::EvalPrepared(bool LookupVars, const std::shared_ptr<CStack>& stkExpr) {
  // Counted before Prepare, so that a program replaced from now on is kept until the outermost
  // evaluation has ended.
  Depth depth(depth_, retired_);
  if (stkExpr) {
    Program& program = Prepare(*stkExpr);
    // A former EvalWith may have left other operands in the program; a plain evaluation must see
    // those of the stack.
    if (!program.replaced.empty()) Restore(program, {});
    return Run(LookupVars, program);
  }
  // Without a stack the token's own line is the expression. It is parsed at each call, and its
  // program lives no longer than this call.
  std::string expr = ValueBytes();
  std::vector<std::string> tokens;
  if (!Parse(expr, tokens)) RaiseInvalidExpression(expr);
  if (tokens.empty()) tokens.emplace_back();
  Program program;
  program.tokens.reserve(tokens.size());
  for (const std::string& t : tokens) program.tokens.push_back(Classify(FromAnsi(t)));
  return Run(LookupVars, program);
}

Variant CToken::EvalWith(bool LookupVars, const std::shared_ptr<CStack>& stkExpr,
                         const std::vector<Replacement>& replaced) {
  try {
    Depth depth(depth_, retired_);
    // Without a stack there are no positions to replace, so the token's own line is evaluated.
    if (!stkExpr) return Eval(LookupVars, stkExpr);
    Program& program = Prepare(*stkExpr);
    const int32_t size = int32_t(program.tokens.size());
    // Only read before Run, so a nested evaluation may reuse it.
    std::vector<size_t>& at = replacedAt_;
    at.clear();
    bool numbers = true;
    for (const Replacement& r : replaced)
      if (r.position >= 0 && r.position < size) {
        // Positions count from the bottom of the stack and tokens from its top: in a stack of 5,
        // position 0 is token 4. Positions outside the stack are ignored.
        at.push_back(size_t(size - 1 - r.position));
        // The short way below is open only if the new operands and the tokens they replace are all
        // numbers.
        numbers = numbers && r.isNumber && program.tokens[at.back()].kind == Prepared::Number;
      }
    // The same positions as the last time mean that no other token has to be put back.
    if (numbers && at == program.replaced) {
      // Numbers in place of numbers: the tokens and their steps keep all
      // else.
      for (const Replacement& r : replaced) {
        if (r.position < 0 || r.position >= size) continue;
        const size_t k = size_t(size - 1 - r.position);
        program.tokens[k].number = r.number;
        // The number also stands in the compiled steps, which stay valid once it is changed there
        // too.
        if (program.stepsReady && program.stepOf[k] >= 0) program.steps[size_t(program.stepOf[k])].number = r.number;
      }
      return Run(LookupVars, program);
    }
    // Puts back the tokens replaced the last time but not now, and marks the steps for compiling
    // with the new operands.
    Restore(program, at);
    for (const Replacement& r : replaced)
      if (r.position >= 0 && r.position < size) {
        Prepared& t = program.tokens[size_t(size - 1 - r.position)];
        if (r.isNumber) NumberInto(t, r.number);
        else ClassifyInto(t, r.text);
      }
    return Run(LookupVars, program);
  } catch (...) {
    // Failures give 0 here as they do in Eval.
    return Variant(int16_t(0));
  }
}

// ---- Late binding ----

namespace {

int32_t OptLong(const Args& a, size_t i, int32_t def) {
  // An argument left out is told apart from one that is given, so def is not confused with a value
  // passed in.
  Variant v = automation::OptArg(a, i, Variant::Missing());
  return v.IsMissing() ? def : automation::CLng(v);
}

// The value of a Let with optional arguments before it.
const Variant& LetValue(Args& a) {
  // The new value of a property comes last, whatever optional arguments stand before it.
  if (a.empty()) automation::Raise(automation::errArgNotOptional);
  return a.back();
}

}  // namespace

const automation::MemberTable& CToken::Members() const {
  using automation::Arg;
  using automation::CBool;
  using automation::CLng;
  using automation::CStr;
  using T = CToken;
  // Built at the first call and shared by all tokens, so the entries must take the object from s
  // and keep nothing of their own.
  static const automation::MemberTable t =
      automation::MemberBuilder<CToken>()
          .method("Clear", 1,
                  [](T& s, Args&) {
                    s.Clear();
                    return Variant();
                  })
          .method("Tokenize", 2, [](T& s, Args&) { return Variant(s.Tokenize()); })
          .method("TokenizeExpr", 3, [](T& s, Args&) { return Variant(s.TokenizeExpr()); })
          .method("GetKey", 4, [](T& s, Args& a) { return s.GetKey(OptLong(a, 0, 0)); })
          .method("GetVarValue", 5, [](T& s, Args& a) { return s.GetVarValue(Arg(a, 0)); })
          .method("GetListValue", 6,
                  [](T& s, Args& a) {
                    // A CString is used itself and may be changed by the call; any other value is
                    // turned into a text of its own first.
                    CStringPtr ref = AsCString(Arg(a, 0));
                    if (!ref) ref = CString::New(CStr(Arg(a, 0)));
                    return s.GetListValue(*ref);
                  })
          .method("Eval", 7,
                  [](T& s, Args& a) {
                    bool lookup = false;
                    std::shared_ptr<CStack> stack;
                    // An argument that cannot be converted gives 0, as a failed evaluation does,
                    // instead of an error.
                    try {
                      lookup = CBool(automation::OptArg(a, 0, false));
                      Variant st = automation::OptArg(a, 1, Variant::Missing());
                      if (!st.IsMissing()) stack = automation::ObjectAs<CStack>(st);
                    } catch (const automation::Error&) {
                      return Variant(int16_t(0));
                    }
                    return s.Eval(lookup, stack);
                  })
          .method("InsertField", 8,
                  [](T& s, Args& a) {
                    // The object is shared and not copied: it stays the caller's and becomes the
                    // field.
                    s.InsertField(automation::ObjectAs<CString>(Arg(a, 0)), CLng(Arg(a, 1)));
                    return Variant();
                  })
          .method("DeleteField", 9,
                  [](T& s, Args& a) {
                    s.DeleteField(CLng(Arg(a, 0)));
                    return Variant();
                  })
          .method("ChangeDelimiterChar", 10,
                  [](T& s, Args& a) { return Variant(s.ChangeDelimiterChar(Arg(a, 0), OptLong(a, 1, 0))); })
          .method("GetDelimiterAt", 11, [](T& s, Args& a) { return Variant(s.GetDelimiterAt(CLng(Arg(a, 0)))); })
          .method("Refresh", 12,
                  [](T& s, Args& a) {
                    // Left out, the index is -1, which splits the whole line again.
                    s.Refresh(OptLong(a, 0, -1));
                    return Variant();
                  })
          .set("Model", 13,
               [](T& s, Args& a) {
                 const Variant& m = Arg(a, 0);
                 // Nothing is an object too and gets through, which takes the model away; a plain
                 // value is refused.
                 if (!m.IsObject()) automation::Raise424();
                 s.setModel(m.Object());
                 return Variant();
               })
          .get("FS", 14, [](T& s, Args&) { return Variant(s.FS()); })
          .let("FS", 14,
               [](T& s, Args& a) {
                 s.setFS(Arg(a, 0));
                 return Variant();
               })
          .set("FS", 14,
               [](T& s, Args& a) {
                 // Set shares the caller's object as the separator, while Let above only changes
                 // the text of the present one.
                 s.setFS(OptionObject(Arg(a, 0)));
                 return Variant();
               })
          .get("MultiCharFS", 15, [](T& s, Args&) { return Variant(s.MultiCharFS()); })
          .let("MultiCharFS", 15,
               [](T& s, Args& a) {
                 s.setMultiCharFS(CBool(Arg(a, 0)));
                 return Variant();
               })
          .get("NF", 16, [](T& s, Args&) { return Variant(s.NF()); })
          .get("Value", automation::DISPID_VALUE, [](T& s, Args&) { return Variant(s.Value()); })
          .let("Value", automation::DISPID_VALUE,
               [](T& s, Args& a) {
                 s.setValue(CStr(Arg(a, 0)));
                 return Variant();
               })
          .get("MatchQuotes", 17, [](T& s, Args&) { return Variant(s.MatchQuotes()); })
          .let("MatchQuotes", 17,
               [](T& s, Args& a) {
                 s.setMatchQuotes(CBool(Arg(a, 0)));
                 return Variant();
               })
          .get("FilterQuotes", 18, [](T& s, Args&) { return Variant(s.FilterQuotes()); })
          .let("FilterQuotes", 18,
               [](T& s, Args& a) {
                 s.setFilterQuotes(CBool(Arg(a, 0)));
                 return Variant();
               })
          .get("QuoteEscape", 19, [](T& s, Args&) { return Variant(s.QuoteEscape()); })
          .let("QuoteEscape", 19,
               [](T& s, Args& a) {
                 s.setQuoteEscape(Arg(a, 0));
                 return Variant();
               })
          .set("QuoteEscape", 19,
               [](T& s, Args& a) {
                 s.setQuoteEscape(OptionObject(Arg(a, 0)));
                 return Variant();
               })
          .get("F", 20, [](T& s, Args& a) { return Variant(s.F(CLng(Arg(a, 0)))); })
          .let("F", 20,
               [](T& s, Args& a) {
                 s.setF(CLng(Arg(a, 0)), Arg(a, 1));
                 return Variant();
               })
          .set("F", 20,
               [](T& s, Args& a) {
                 // Unlike Set for the separator and the escapes, this copies the text into the
                 // field's object and does not keep the caller's.
                 s.setF(CLng(Arg(a, 0)), *automation::ObjectAs<CString>(Arg(a, 1)));
                 return Variant();
               })
          .get("Mid", 21, [](T& s, Args& a) { return Variant(s.Mid(CLng(Arg(a, 0)), OptLong(a, 1, 0))); })
          .let("Mid", 21,
               [](T& s, Args& a) {
                 // Two arguments are the start and the new text, three have the count between
                 // them. Without a count, 0 stands for all fields to the end.
                 int32_t num = a.size() >= 3 ? OptLong(a, 1, 0) : 0;
                 s.setMid(CLng(Arg(a, 0)), num, CStr(LetValue(a)));
                 return Variant();
               })
          .get("Left", 22, [](T& s, Args& a) { return Variant(s.Left(CLng(Arg(a, 0)))); })
          .let("Left", 22,
               [](T& s, Args& a) {
                 s.setLeft(CLng(Arg(a, 0)), CStr(Arg(a, 1)));
                 return Variant();
               })
          .get("Right", 23, [](T& s, Args& a) { return Variant(s.Right(CLng(Arg(a, 0)))); })
          .let("Right", 23,
               [](T& s, Args& a) {
                 s.setRight(CLng(Arg(a, 0)), CStr(Arg(a, 1)));
                 return Variant();
               })
          .get("CharAt", 24, [](T& s, Args& a) { return Variant(s.CharAt(CLng(Arg(a, 0)))); })
          .let("CharAt", 24,
               [](T& s, Args& a) {
                 s.setCharAt(CLng(Arg(a, 0)), CStr(Arg(a, 1)));
                 return Variant();
               })
          .get("PosAt", 25, [](T& s, Args& a) { return Variant(s.PosAt(CLng(Arg(a, 0)))); })
          .get("FieldAt", 26, [](T& s, Args& a) { return Variant(s.FieldAt(CLng(Arg(a, 0)))); })
          .get("StripTrailingDelimiters", 27, [](T& s, Args&) { return Variant(s.StripTrailingDelimiters()); })
          .let("StripTrailingDelimiters", 27,
               [](T& s, Args& a) {
                 s.setStripTrailingDelimiters(CBool(Arg(a, 0)));
                 return Variant();
               })
          .get("NewLineAsFS", 28, [](T& s, Args&) { return Variant(s.NewLineAsFS()); })
          .let("NewLineAsFS", 28,
               [](T& s, Args& a) {
                 s.setNewLineAsFS(CBool(Arg(a, 0)));
                 return Variant();
               })
          .get("FilterQuoteEscapes", 29, [](T& s, Args&) { return Variant(s.FilterQuoteEscapes()); })
          .let("FilterQuoteEscapes", 29,
               [](T& s, Args& a) {
                 s.setFilterQuoteEscapes(CBool(Arg(a, 0)));
                 return Variant();
               })
          .get("FilterFSEscape", 30, [](T& s, Args&) { return Variant(s.FilterFSEscape()); })
          .let("FilterFSEscape", 30,
               [](T& s, Args& a) {
                 s.setFilterFSEscape(CBool(Arg(a, 0)));
                 return Variant();
               })
          .get("FSEscape", 31, [](T& s, Args&) { return Variant(s.FSEscape()); })
          .let("FSEscape", 31,
               [](T& s, Args& a) {
                 s.setFSEscape(Arg(a, 0));
                 return Variant();
               })
          .set("FSEscape", 31,
               [](T& s, Args& a) {
                 // Shares the caller's object, so a later change to its text takes effect in
                 // filtering without another Set.
                 s.setFSEscape(OptionObject(Arg(a, 0)));
                 return Variant();
               })
          .build();
  return t;
}

}  // namespace lexicor
