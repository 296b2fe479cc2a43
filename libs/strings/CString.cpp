/*
 * Keeps text as single bytes in one buffer and edits, searches and converts it there, with
 * positions counted from 1. UTF-8 text passes through ToAnsi on the way in and FromAnsi on the way
 * out, while the editing members work on the bytes between. Three sizes stay apart: the length of
 * the text, the nominal capacity, which is at least the length, and the allocated bytes, which may
 * lag behind the capacity until StrPtr or an edit needs them. Edits that rebuild the text compose
 * it aside and hand it to Assign, and the late-bound table at the end forwards to these same
 * members.
 */
#include "strings/CString.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "scripting/TextCodec.h"

namespace lexicor {

using automation::Args;
using automation::Variant;

namespace {

constexpr const char* kSource = "CString";

[[noreturn]] void RaiseInvalidStart() {
  automation::Raise(automation::errInvalidCall, kSource, "Invalid starting position");
}
[[noreturn]] void RaiseInvalidLength() { automation::Raise(automation::errInvalidCall, kSource, "Invalid length"); }

// The single-byte text of a value: a CString's own bytes, otherwise its text.
std::string BytesOf(const Variant& v) {
  // A CString hands over its bytes without a trip through UTF-8, so nothing is converted twice.
  // Anything else is turned into text first and then encoded.
  if (v.IsObject() && v.Object()) {
    if (auto s = std::dynamic_pointer_cast<CString>(v.Object())) return std::string(s->Bytes());
  }
  return ToAnsi(automation::CStr(v));
}

bool IsNameChar(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '.' || c == '_';
}

// Drops bytes 0 to 32 from both ends. The unsigned cast matters: where char is signed, bytes from
// 0x80 up would be negative and be trimmed as well.
std::string_view TrimControl(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= 32) s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32) s.remove_suffix(1);
  return s;
}

}  // namespace

bool IsAscii(std::string_view s) {
  // A byte is ASCII when its top bit is clear, so one mask of 0x80 bytes tests eight of them
  // together. The words are loaded with memcpy because the text need not be aligned. A text of 45
  // bytes takes one block of 32, one word of 8 and 5 single bytes.
  size_t k = 0;
  // Four words at a time, one test for all of them.
  for (uint64_t w[4]; k + 32 <= s.size(); k += 32) {
    std::memcpy(w, s.data() + k, 32);
    if ((w[0] | w[1] | w[2] | w[3]) & 0x8080808080808080ull) return false;
  }
  for (uint64_t w; k + 8 <= s.size(); k += 8) {
    std::memcpy(&w, s.data() + k, 8);
    if (w & 0x8080808080808080ull) return false;
  }
  for (; k < s.size(); ++k)
    if (static_cast<unsigned char>(s[k]) >= 0x80) return false;
  return true;
}

std::string ToAnsi(std::string_view text) {
  // ASCII text needs no conversion, so the encoder is called only when a byte from 0x80 up is
  // present.
  if (IsAscii(text)) return std::string(text);
  return scripting::EncodeSystemAnsi(text);
}

namespace {

// Copies text to out while it is ASCII; false at the first byte that is not.
bool CopyAscii(std::string_view text, char* out) {
  // On false, out may already hold the leading part of the text, so the caller must discard or
  // overwrite it.
  size_t k = 0;
  for (uint64_t w[4]; k + 32 <= text.size(); k += 32) {
    std::memcpy(w, text.data() + k, 32);
    if ((w[0] | w[1] | w[2] | w[3]) & 0x8080808080808080ull) return false;
    std::memcpy(out + k, w, 32);
  }
  for (; k < text.size(); ++k) {
    if (static_cast<unsigned char>(text[k]) >= 0x80) return false;
    out[k] = text[k];
  }
  return true;
}

}  // namespace

void ToAnsi(std::string_view text, std::string& out) {
  // Into the room out has, in one pass; text within out the usual way.
  const auto at = reinterpret_cast<uintptr_t>(text.data()), room = reinterpret_cast<uintptr_t>(out.data());
  // Resizing out could overwrite a text that lies inside it, so such a text must not take the
  // one-pass route. The addresses are compared as integers, since ordering pointers into unrelated
  // blocks is not defined by the language.
  const bool within = at >= room && at <= room + out.capacity();
  if (!within && out.capacity() >= text.size()) {
    // The capacity was checked above, so this resize does not reallocate.
    out.resize(text.size());
    if (CopyAscii(text, out.data())) return;
  } else if (IsAscii(text)) {
    out.assign(text);
    return;
  }
  // Reached for text that is not ASCII, whichever branch was tried. The encoder's result is
  // complete before it replaces out, so a text inside out is still intact while it is read.
  out = scripting::EncodeSystemAnsi(text);
}

std::string FromAnsi(std::string_view bytes) {
  if (IsAscii(bytes)) return std::string(bytes);
  return scripting::DecodeSystemAnsi(bytes);
}

bool KeptAsIs(std::string_view text) {
  if (IsAscii(text)) return true;
  // A character from U+00A0 on comes back by itself, so a text of such
  // characters does; any other text is converted to see.
  uint32_t cp = 0;
  for (size_t i = 0; i < text.size();) {
    const size_t n = scripting::NextUtf8(text, i, cp);
    // One malformed sequence or one character from U+0080 to U+009F decides for the whole text: it
    // is converted both ways and compared, and the scan ends there.
    if (n == 0 || (cp >= 0x80 && cp < 0xA0)) return FromAnsi(ToAnsi(text)) == text;
    i += n;
  }
  return true;
}

CString::CString() = default;

CString::CString(std::string_view text) { Assign(ToAnsi(text)); }

// Objects made here are owned by a shared_ptr, which GetFirstWord, GetVarName and the chaining
// late-bound members need for shared_from_this.
CStringPtr CString::New(std::string_view text) { return std::make_shared<CString>(text); }

CStringPtr CString::FromBytes(std::string_view bytes, int32_t capacity) {
  auto s = std::make_shared<CString>();
  // The capacity is set before Assign, which raises it when the bytes need more. With capacity 4
  // and 6 bytes the object ends with capacity 6; with 3 bytes it keeps 4.
  s->capacity_ = capacity;
  s->Assign(bytes);
  return s;
}

bool CString::AsMadeFrom(std::string_view bytes, int32_t capacity) const {
  // FromBytes starts from an empty buffer, so it allocates exactly as many bytes as the text has.
  // An object that has since grown or been through StrPtr can therefore hold equal text and still
  // answer false.
  return Bytes() == bytes && buf_.size() == bytes.size() && capacity_ == std::max(capacity, length_);
}

void CString::Remake(std::string_view bytes, int32_t capacity) {
  // Lengths are held in int32_t, and stopping one below its maximum leaves room for length + 1,
  // which the edit positions and StrPtr's closing zero use.
  if (bytes.size() > size_t(std::numeric_limits<int32_t>::max() - 1))
    automation::Raise(automation::errOverflow, kSource);
  buf_.assign(bytes.data(), bytes.size());
  length_ = int32_t(bytes.size());
  capacity_ = std::max(capacity, length_);
  // A fresh object has no search table, so the cached one goes too. Both fields are dropped
  // together because the table is valid only for the search text stored beside it.
  lastSearch_.clear();
  skip_.reset();
}

void CString::Allocate(size_t bytes) {
  if (buf_.size() >= bytes) return;
  // Growth at least doubles the buffer, so repeated small extensions do not each reallocate. New
  // bytes are zero. Callers must fetch data pointers and views again afterwards.
  buf_.resize(std::max(bytes, buf_.size() * 2), '\0');
}

void CString::Reserve(int32_t n) {
  if (n > capacity_) capacity_ = n;
  Allocate(size_t(n));
}

void CString::Assign(std::string_view bytes) {
  if (bytes.size() > size_t(std::numeric_limits<int32_t>::max() - 1))
    automation::Raise(automation::errOverflow, kSource);
  int32_t n = int32_t(bytes.size());
  // The capacity only rises here. A shorter text keeps both the old capacity and the old
  // allocation, and the former bytes stay in the buffer beyond the new length.
  if (n > capacity_) capacity_ = n;
  if (buf_.size() < bytes.size()) {
    // A fresh allocation when the source might lie in the old one.
    std::string fresh(std::max(bytes.size(), buf_.size() * 2), '\0');
    // The source is copied before the old buffer is given up, so a view of this object's own bytes
    // stays readable. A 10-byte buffer taking 12 bytes becomes 20.
    std::memcpy(fresh.data(), bytes.data(), bytes.size());
    buf_.swap(fresh);
  } else if (n > 0) {
    // The source may overlap the buffer, which memmove allows and memcpy does not. An empty source
    // is passed over because its data pointer may be null.
    std::memmove(buf_.data(), bytes.data(), bytes.size());
  }
  length_ = n;
}

void CString::SetBufferSize(int32_t newSize, bool clearIt) {
  if (newSize < 0) RaiseInvalidLength();
  // The buffer is zeroed only when it holds no text, so clearIt has no effect on a text of one
  // byte or more.
  if (length_ < 1 && clearIt) std::fill(buf_.begin(), buf_.end(), '\0');
  capacity_ = newSize;
  // Cutting the length keeps it within the capacity. A larger size merely records the new
  // capacity; the bytes are allocated later, when something needs them.
  if (length_ > newSize) length_ = newSize;
  if (buf_.size() > size_t(newSize) + 1) {
    buf_.resize(size_t(newSize) + 1);
    buf_.shrink_to_fit();
  }
}

void CString::Compact() { SetBufferSize(length_, false); }

void CString::Clear() { length_ = 0; }

// The copy gets the default capacity, or its length if that is more, rather than this object's
// capacity.
CStringPtr CString::Copy() const { return FromBytes(Bytes()); }

CString& CString::Append(const Variant& arg) { return AppendBytes(BytesOf(arg)); }

CString& CString::AppendText(std::string_view text) { return AppendBytes(ToAnsi(text)); }

CString& CString::AppendBytes(std::string_view bytes) {
  if (bytes.empty()) return *this;
  // The sum is formed in 64 bits so that it cannot overflow before it is checked against the
  // limit.
  int64_t needed = int64_t(length_) + int64_t(bytes.size());
  if (needed > std::numeric_limits<int32_t>::max() - 1) automation::Raise(automation::errOverflow, kSource);
  if (needed > capacity_) capacity_ = int32_t(needed);
  if (buf_.size() < size_t(needed)) {
    std::string grown(std::max(size_t(needed), buf_.size() * 2), '\0');
    std::memcpy(grown.data(), buf_.data(), size_t(length_));
    // Both pieces are copied before the swap, so an object can append its own bytes. With 5 bytes
    // allocated and full, adding 3 needs 8 and allocates 10.
    std::memcpy(grown.data() + length_, bytes.data(), bytes.size());
    buf_.swap(grown);
  } else {
    std::memmove(buf_.data() + length_, bytes.data(), bytes.size());
  }
  length_ = int32_t(needed);
  return *this;
}

int32_t CString::RangeCount(int32_t StartPos, std::optional<int32_t> NumChars) const {
  if (StartPos < 0) RaiseInvalidStart();
  // Without a count the range runs to the end of the text. The result is zero or less when
  // StartPos lies beyond the text, so editing members also call CheckEditStart before using it.
  if (!NumChars) return length_ - StartPos + 1;
  int32_t n = *NumChars;
  if (n < 0) RaiseInvalidLength();
  // A range reaching past the end is cut to what remains: in a text of 10, start 8 with count 5
  // gives 10 - 8 + 1 = 3. The sum is 64-bit because a huge count is legal input.
  if (int64_t(StartPos) + n > length_) return length_ - StartPos + 1;
  return n;
}

void CString::CheckEditStart(int32_t StartPos) const {
  // Length + 1 is accepted so that Replace can add text at the end; there the range is empty.
  if (StartPos < 1 || StartPos > length_ + 1) RaiseInvalidStart();
}

CString& CString::DeleteChars(int32_t StartPos, std::optional<int32_t> NumChars) {
  // The count is checked before the start, so a start of 0 together with a negative count reports
  // the length error.
  int32_t count = RangeCount(StartPos, NumChars);
  CheckEditStart(StartPos);
  std::string text(Bytes().substr(0, size_t(StartPos - 1)));
  text.append(Bytes().substr(size_t(StartPos - 1 + count)));
  Assign(text);
  return *this;
}

CString& CString::Replace(std::string_view NewSubStr, int32_t StartPos, std::optional<int32_t> NumChars) {
  int32_t count = RangeCount(StartPos, NumChars);
  CheckEditStart(StartPos);
  std::string text(Bytes().substr(0, size_t(StartPos - 1)));
  // The new text is encoded first, so its byte count may differ from its UTF-8 size. Replacing 2
  // characters from position 3 of "abcdef" by "XY" gives "abXYef"; a count of 0 inserts without
  // removing anything.
  text += ToAnsi(NewSubStr);
  text.append(Bytes().substr(size_t(StartPos - 1 + count)));
  Assign(text);
  return *this;
}

CString& CString::Reverse() {
  std::reverse(buf_.begin(), buf_.begin() + length_);
  return *this;
}

int32_t CString::TruncAtNull() {
  // Looks through the buffer and not just the current text, because a caller may have written
  // through StrPtr without the length being told. The window is the capacity plus one place for
  // the closing zero.
  size_t limit = std::min(buf_.size(), size_t(capacity_) + 1);
  size_t zero = std::string_view(buf_.data(), limit).find('\0');
  // The first zero becomes the end of the text. With none in the window, the text takes all
  // allocated bytes, up to the capacity.
  if (zero != std::string_view::npos) length_ = int32_t(zero);
  else length_ = limit <= size_t(capacity_) ? int32_t(limit) : capacity_;
  return length_;
}

CStringPtr CString::StripChars(int32_t Pos, int32_t NumChars) {
  CStringPtr copy = Copy();
  // The deletion runs on the copy, so if a bad position raises an error this object is still
  // unchanged. The object and the returned copy end with the same text but do not share a buffer.
  copy->DeleteChars(Pos, NumChars);
  Assign(copy->Bytes());
  return copy;
}

std::string_view CString::QuotesStrippedView(std::string_view s) {
  // A text under two bytes comes back untouched, without even being trimmed.
  if (s.size() < 2) return s;
  s = TrimControl(s);
  // Trimming comes first, so quotes surrounded by blanks are found. One pair is removed at most,
  // and a text without quotes still loses its outer blanks.
  if (!s.empty() && s.front() == '"' && s.back() == '"') {
    s.remove_prefix(1);
    // Trimming can leave a single quote character, which is both front and back. The first removal
    // then empties the view, and a second would be undefined.
    if (!s.empty()) s.remove_suffix(1);
  }
  return s;
}

std::string CString::QuotesStripped(std::string_view s) { return std::string(QuotesStrippedView(s)); }

CStringPtr CString::StripQuotes() {
  std::string text = QuotesStripped(Bytes());
  Assign(text);
  return FromBytes(text);
}

CStringPtr CString::GetStripQuotes() const { return FromBytes(QuotesStripped(Bytes())); }

CStringPtr CString::AddQuotes() {
  const std::string_view bytes = Bytes();
  std::string text;
  text.reserve(bytes.size() + 2);
  text.push_back('"');
  text.append(bytes);
  text.push_back('"');
  Assign(text);
  return FromBytes(text);
}

void CString::StripQuotesInPlace() {
  if (length_ >= 2) Assign(QuotesStripped(Bytes()));
}

CStringPtr CString::StripQuoteEscapes() {
  StripQuoteEscapesInPlace();
  return FromBytes(Bytes());
}

void CString::StripQuoteEscapesInPlace() {
  std::string_view s = Bytes();
  // Without an escaped quote there is nothing to rebuild, so the text is left as it is.
  if (s.find("\\\"") == std::string_view::npos) return;
  std::string out;
  out.reserve(s.size());
  for (size_t k = 0; k < s.size(); ++k) {
    // Only a backslash directly before a quote is dropped. Of two backslashes and a quote, the
    // first stays and the second goes, leaving one backslash and the quote.
    if (s[k] == '\\' && k + 1 < s.size() && s[k + 1] == '"') {
      out += '"';
      ++k;
    } else {
      out += s[k];
    }
  }
  Assign(out);
}

CStringPtr CString::GetFirstWord() {
  size_t blank = Bytes().find(' ');
  // A blank in the last position does not end a word: "ab cd" gives a new object with "ab", but
  // "ab " falls through to the object itself. In that case an edit of the result also changes this
  // text.
  if (blank != std::string_view::npos && blank + 1 < size_t(length_)) return FromBytes(Bytes().substr(0, blank));
  return std::static_pointer_cast<CString>(shared_from_this());
}

CString& CString::StripFirstWord() {
  size_t blank = Bytes().find(' ');
  // Uses the same test as GetFirstWord, so the two agree on where the word ends: "ab cd" becomes
  // "cd" and "ab " stays whole.
  if (blank != std::string_view::npos && blank + 1 < size_t(length_)) Assign(std::string(Bytes().substr(blank + 1)));
  return *this;
}

CString& CString::StripTrailingCommas() {
  while (length_ > 0 && buf_[size_t(length_) - 1] == ',') --length_;
  return *this;
}

CString& CString::StripTrailingChars(const CString& Chars) {
  std::string_view set = Chars.Bytes();
  if (set.empty()) return *this;
  while (length_ > 0 && set.find(buf_[size_t(length_) - 1]) != std::string_view::npos) --length_;
  return *this;
}

std::string CString::ParensStripped(std::string text) {
  while (!text.empty() && text[0] == '(') {
    // Depth counts the parentheses still open, so the match is the one that closes the first, not
    // simply the next one. "(a)(b)" becomes "a(b)", and "((a))" takes two rounds to become "a".
    int depth = 1;
    size_t match = std::string::npos;
    for (size_t k = 1; k < text.size(); ++k) {
      if (text[k] == '(') ++depth;
      else if (text[k] == ')' && --depth == 0) {
        match = k;
        break;
      }
    }
    // The match is erased before the opening one, since removing the front first would shift its
    // index. Without a match just the opening parenthesis goes, so each round shortens the text
    // and the loop ends.
    if (match != std::string::npos) text.erase(match, 1);
    text.erase(0, 1);
  }
  return text;
}

CString& CString::StripParens() {
  // An empty text raises an error here instead of being returned unchanged, so callers need at
  // least one byte.
  if (length_ < 1) automation::Raise(automation::errOverflow, kSource);
  if (buf_[0] == '(') Assign(ParensStripped(std::string(Bytes())));
  return *this;
}

bool CString::IsValidVariable() const {
  // An empty name is not valid. The first character has no rule of its own, so "1a" and ".x" pass.
  if (length_ == 0) return false;
  for (unsigned char c : Bytes())
    if (!IsNameChar(c)) return false;
  return true;
}

CStringPtr CString::GetVarName() {
  std::string_view s = Bytes();
  // At least four bytes are required so that the opening and closing pairs cannot overlap; "[[]]"
  // gives an empty text. A text without the brackets returns this same object, not a copy.
  if (s.size() >= 4 && s.substr(0, 2) == "[[" && s.substr(s.size() - 2) == "]]")
    return FromBytes(s.substr(2, s.size() - 4));
  return std::static_pointer_cast<CString>(shared_from_this());
}

CString& CString::GetListRef() {
  std::string_view s = Bytes();
  // Unlike GetVarName, this changes the object itself: "<<x>>" becomes "x".
  if (s.size() >= 4 && s.substr(0, 2) == "<<" && s.substr(s.size() - 2) == ">>")
    Assign(std::string(s.substr(2, s.size() - 4)));
  return *this;
}

CString& CString::UCase() {
  // Only the letters a to z change; bytes from 0x80 up stay as they are.
  for (int32_t k = 0; k < length_; ++k)
    if (buf_[size_t(k)] >= 'a' && buf_[size_t(k)] <= 'z') buf_[size_t(k)] = char(buf_[size_t(k)] - 32);
  return *this;
}

CString& CString::LCase() {
  for (int32_t k = 0; k < length_; ++k)
    if (buf_[size_t(k)] >= 'A' && buf_[size_t(k)] <= 'Z') buf_[size_t(k)] = char(buf_[size_t(k)] + 32);
  return *this;
}

CString& CString::LTrim() {
  std::string_view s = Bytes();
  size_t k = 0;
  while (k < s.size() && s[k] == ' ') ++k;
  // Assign is skipped when no blank leads, so an already trimmed text is not copied.
  if (k) Assign(std::string(s.substr(k)));
  return *this;
}

CString& CString::LTrimE() {
  std::string_view s = Bytes();
  size_t k = 0;
  while (k < s.size() && static_cast<unsigned char>(s[k]) <= 32) ++k;
  if (k) Assign(std::string(s.substr(k)));
  return *this;
}

CString& CString::RTrim() {
  while (length_ > 0 && buf_[size_t(length_) - 1] == ' ') --length_;
  return *this;
}

CString& CString::RTrimE() {
  while (length_ > 0 && static_cast<unsigned char>(buf_[size_t(length_) - 1]) <= 32) --length_;
  return *this;
}

CString& CString::Trim() { return LTrim().RTrim(); }

CString& CString::TrimeE() { return LTrimE().RTrimE(); }

// The byte is widened without its sign, giving 0 to 255, which leaves -1 free to mean an empty
// text.
int16_t CString::Asc() const { return length_ > 0 ? int16_t(static_cast<unsigned char>(buf_[0])) : int16_t(-1); }

int32_t CString::Instr(const Variant& search, int32_t StartPos) { return FindBytes(BytesOf(search), StartPos); }

int32_t CString::Find(std::string_view search, int32_t StartPos) { return FindBytes(ToAnsi(search), StartPos); }

int32_t CString::FindBytes(std::string_view search, int32_t StartPos) {
  // The search window would begin before the text.
  if (search.empty() || StartPos < 1) automation::Raise(automation::errSubscript, kSource);
  const int64_t m = int64_t(search.size());
  // The table is kept between calls and rebuilt only for a different search text, so stepping
  // through a text with the same search builds it once.
  if (!skip_ || lastSearch_ != search) {
    if (!skip_) skip_ = std::make_unique<std::array<int16_t, 256>>();
    int16_t shift = int16_t(std::min<int64_t>(m, std::numeric_limits<int16_t>::max()));
    // Each entry tells how far the window may move when that byte stands under its end: the full
    // search length for bytes not in the search, otherwise the distance from the byte's last
    // occurrence to the end. "abc" gives a 2, b 1, c 0 and others 3. Values are capped to fit
    // int16_t, which only shortens a move and cannot skip a match.
    skip_->fill(shift);
    for (int64_t i = 1; i <= m; ++i)
      (*skip_)[static_cast<unsigned char>(search[size_t(i - 1)])] =
          int16_t(std::min<int64_t>(m - i, std::numeric_limits<int16_t>::max()));
    lastSearch_.assign(search);
  }
  const char* text = buf_.data();
  // This is the position of the window's last byte. Searching "abc" in "xxabc" starts at 3, meets
  // "a" and moves 2 to 5, meets "c", compares the two bytes before it and returns 3.
  int64_t pos = m + StartPos - 1;
  while (pos <= length_) {
    int16_t k = (*skip_)[static_cast<unsigned char>(text[pos - 1])];
    if (k == 0) {
      if (std::memcmp(text + (pos - m), search.data(), size_t(m - 1)) == 0) return int32_t(pos - m + 1);
      // The end byte matched but the rest did not. Its table entry is 0, so the window must be
      // moved on by hand or the loop would never end.
      ++pos;
    } else {
      pos += k;
    }
  }
  return 0;
}

int16_t CString::Compare(const CString& cst2) const {
  std::string_view a = Bytes(), b = cst2.Bytes();
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    int x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    // Bytes are compared unsigned after 32 is taken off those from 97 up, so "a" equals "A".
    if (x >= 97) x -= 32;
    if (y >= 97) y -= 32;
    if (x < y) return -1;
    if (x > y) return 1;
  }
  // When the common part is equal the shorter text sorts first: "ab" against "ABC" gives -1.
  if (a.size() < b.size()) return -1;
  if (a.size() > b.size()) return 1;
  return 0;
}

std::string CString::Value() const { return FromAnsi(Bytes()); }

void CString::setValue(std::string_view text) { Assign(ToAnsi(text)); }

void CString::setBytes(std::string_view bytes) { Assign(bytes); }

void CString::setValue(const CString& other) {
  // The copy is taken before the buffer is touched, so other may be this object.
  std::string text(other.Bytes());
  // Unlike the overload taking text, this sets the capacity anew: 3 bytes give capacity 13 and 14
  // allocated bytes, with zeros after the text.
  capacity_ = int32_t(text.size()) + 10;
  buf_.assign(text);
  buf_.resize(size_t(capacity_) + 1, '\0');
  length_ = int32_t(text.size());
}

uint8_t CString::Char(int32_t index) const {
  if (index < 1 || index > length_) automation::Raise(automation::errOverflow, kSource);
  return static_cast<uint8_t>(buf_[size_t(index) - 1]);
}

void CString::setChar(int32_t index, uint8_t byte) {
  // Writing outside the text is silently ignored, whereas reading there with Char raises an error.
  if (index < 1 || index > length_) return;
  buf_[size_t(index) - 1] = char(byte);
}

char* CString::StrPtr() {
  // Room for the whole capacity plus a closing zero is made before the pointer is taken. The
  // pointer holds until the buffer is next reallocated; TruncAtNull sets the length after text has
  // been written through it.
  Allocate(size_t(capacity_) + 1);
  buf_[size_t(length_)] = '\0';
  return buf_.data();
}

void CString::setLength(int32_t newLength) {
  if (newLength < 0) RaiseInvalidLength();
  // The buffer must be large enough before the fill below writes to it. Lengthening "ab" to 4 adds
  // two blanks; shortening moves just the end.
  Reserve(newLength);
  if (newLength > length_) std::fill(buf_.begin() + length_, buf_.begin() + newLength, ' ');
  length_ = newLength;
}

void CString::Overwrite(int32_t startIndex, int32_t count, std::string_view source) {
  // Nothing is checked here: the callers limit count to both the source and the text from
  // startIndex on. The length does not change.
  if (count > 0) std::memcpy(buf_.data() + startIndex, source.data(), size_t(count));
}

CStringPtr CString::Left(int32_t NumChars) const {
  if (NumChars < 0) RaiseInvalidLength();
  return FromBytes(Bytes().substr(0, size_t(std::min(NumChars, length_))));
}

void CString::setLeft(int32_t NumChars, const Variant& NewValue) { setLeft(NumChars, *FromBytes(BytesOf(NewValue))); }

void CString::setLeft(int32_t NumChars, const CString& NewValue) {
  if (NumChars < 0) RaiseInvalidLength();
  // The smallest of the three lengths decides, so the text is overwritten in place and never
  // grows.
  int32_t n = std::min({NumChars, length_, NewValue.length_});
  Overwrite(0, n, NewValue.Bytes());
}

CStringPtr CString::Right(int32_t NumChars) const {
  if (NumChars < 0) RaiseInvalidLength();
  int32_t n = std::min(NumChars, length_);
  return FromBytes(Bytes().substr(size_t(length_ - n)));
}

void CString::setRight(int32_t NumChars, const Variant& NewValue) { setRight(NumChars, *FromBytes(BytesOf(NewValue))); }

void CString::setRight(int32_t NumChars, const CString& NewValue) {
  if (NumChars < 0) RaiseInvalidLength();
  int32_t n = std::min({NumChars, length_, NewValue.length_});
  // The new bytes are aligned with the end of the text: setting the right 4 of "abcdef" to "XY"
  // writes 2 bytes and gives "abcdXY".
  Overwrite(length_ - n, n, NewValue.Bytes());
}

CStringPtr CString::Mid(int32_t StartPos, std::optional<int32_t> NumChars) const {
  if (StartPos < 0) RaiseInvalidStart();
  // Reading at 0 or past the end yields an empty text, while setMid raises an error at 0 and
  // beyond length + 1.
  if (StartPos == 0 || StartPos > length_) return FromBytes({});
  int32_t count = RangeCount(StartPos, NumChars);
  return FromBytes(Bytes().substr(size_t(StartPos - 1), size_t(count)));
}

void CString::setMid(int32_t StartPos, std::optional<int32_t> NumChars, const Variant& NewValue) {
  setMid(StartPos, NumChars, *FromBytes(BytesOf(NewValue)));
}

void CString::setMid(int32_t StartPos, std::optional<int32_t> NumChars, const CString& NewValue) {
  int32_t count = RangeCount(StartPos, NumChars);
  CheckEditStart(StartPos);
  // Leftover places keep their bytes: from position 3 of "abcdef" without a count, "XY" covers 2
  // of the 4 places and gives "abXYef".
  int32_t n = std::min(count, NewValue.length_);
  Overwrite(StartPos - 1, n, NewValue.Bytes());
}

namespace {

std::optional<int32_t> OptLong(const Args& a, size_t i) {
  Variant v = automation::OptArg(a, i, Variant::Missing());
  // An omitted argument must stay distinct from 0, since no count means up to the end and 0 means
  // an empty range.
  if (v.IsMissing()) return std::nullopt;
  return automation::CLng(v);
}

Variant SelfOf(CString& s) { return Variant(s.shared_from_this()); }

}  // namespace

const automation::MemberTable& CString::Members() const {
  using automation::Arg;
  using automation::CBool;
  using automation::CLng;
  using automation::CStr;
  using automation::ObjectAs;
  using automation::OptArg;
  using S = CString;
  // The table is built on the first call and shared by all objects, so the handlers take the
  // object as a parameter and capture nothing.
  static const automation::MemberTable t =
      automation::MemberBuilder<CString>()
          .method("SetBufferSize", 1,
                  [](S& s, Args& a) {
                    s.SetBufferSize(CLng(Arg(a, 0)), CBool(OptArg(a, 1, false)));
                    return Variant();
                  })
          .method("Compact", 2,
                  [](S& s, Args&) {
                    s.Compact();
                    return Variant();
                  })
          .method("Clear", 3,
                  [](S& s, Args&) {
                    s.Clear();
                    return Variant();
                  })
          .method("Copy", 4, [](S& s, Args&) { return Variant(s.Copy()); })
          .method("Apd", 5,
                  [](S& s, Args& a) {
                    s.Apd(Arg(a, 0));
                    return SelfOf(s);
                  })
          .method("Append", 6,
                  [](S& s, Args& a) {
                    s.Append(Arg(a, 0));
                    return SelfOf(s);
                  })
          .method("DeleteChars", 7,
                  [](S& s, Args& a) {
                    s.DeleteChars(CLng(Arg(a, 0)), OptLong(a, 1));
                    return SelfOf(s);
                  })
          .method("StripParens", 8,
                  [](S& s, Args&) {
                    s.StripParens();
                    return SelfOf(s);
                  })
          .method("GetStripQuotes", 9, [](S& s, Args&) { return Variant(s.GetStripQuotes()); })
          .method("StripQuotes", 10, [](S& s, Args&) { return Variant(s.StripQuotes()); })
          .method("AddQuotes", 11, [](S& s, Args&) { return Variant(s.AddQuotes()); })
          .method("GetFirstWord", 12, [](S& s, Args&) { return Variant(s.GetFirstWord()); })
          .method("StripFirstWord", 13,
                  [](S& s, Args&) {
                    s.StripFirstWord();
                    return SelfOf(s);
                  })
          .method("StripTrailingCommas", 14,
                  [](S& s, Args&) {
                    s.StripTrailingCommas();
                    return SelfOf(s);
                  })
          .method("StripTrailingChars", 15,
                  [](S& s, Args& a) {
                    s.StripTrailingChars(*ObjectAs<CString>(Arg(a, 0)));
                    return SelfOf(s);
                  })
          .method("IsValidVariable", 16, [](S& s, Args&) { return Variant(s.IsValidVariable()); })
          .method("UCase", 17,
                  [](S& s, Args&) {
                    s.UCase();
                    return SelfOf(s);
                  })
          .method("LCase", 18,
                  [](S& s, Args&) {
                    s.LCase();
                    return SelfOf(s);
                  })
          .method("LTrim", 19,
                  [](S& s, Args&) {
                    s.LTrim();
                    return SelfOf(s);
                  })
          .method("LTrimE", 20,
                  [](S& s, Args&) {
                    s.LTrimE();
                    return SelfOf(s);
                  })
          .method("RTrim", 21,
                  [](S& s, Args&) {
                    s.RTrim();
                    return SelfOf(s);
                  })
          .method("RTrimE", 22,
                  [](S& s, Args&) {
                    s.RTrimE();
                    return SelfOf(s);
                  })
          .method("Trim", 23,
                  [](S& s, Args&) {
                    s.Trim();
                    return SelfOf(s);
                  })
          .method("TrimeE", 24,
                  [](S& s, Args&) {
                    s.TrimeE();
                    return SelfOf(s);
                  })
          .method("Replace", 25,
                  [](S& s, Args& a) {
                    s.Replace(CStr(Arg(a, 0)), CLng(Arg(a, 1)), OptLong(a, 2));
                    return SelfOf(s);
                  })
          .method("Reverse", 26,
                  [](S& s, Args&) {
                    s.Reverse();
                    return SelfOf(s);
                  })
          .method("TruncAtNull", 27, [](S& s, Args&) { return Variant(s.TruncAtNull()); })
          .method("Asc", 28, [](S& s, Args&) { return Variant(s.Asc()); })
          .method("Instr", 29,
                  [](S& s, Args& a) { return Variant(s.Instr(Arg(a, 0), CLng(OptArg(a, 1, int32_t(1))))); })
          .method("Find", 30,
                  [](S& s, Args& a) { return Variant(s.Find(CStr(Arg(a, 0)), CLng(OptArg(a, 1, int32_t(1))))); })
          .method("GetVarName", 31, [](S& s, Args&) { return Variant(s.GetVarName()); })
          .method("GetListRef", 32,
                  [](S& s, Args&) {
                    s.GetListRef();
                    return SelfOf(s);
                  })
          .method("Compare", 33, [](S& s, Args& a) { return Variant(s.Compare(*ObjectAs<CString>(Arg(a, 0)))); })
          .get("Value", automation::DISPID_VALUE, [](S& s, Args&) { return Variant(s.Value()); })
          .let("Value", automation::DISPID_VALUE,
               [](S& s, Args& a) {
                 s.setValue(CStr(Arg(a, 0)));
                 return Variant();
               })
          .set("Value", automation::DISPID_VALUE,
               [](S& s, Args& a) {
                 // Assigning an object copies its bytes and resizes the capacity, while the plain
                 // assignment above converts text and keeps a sufficient capacity.
                 s.setValue(*ObjectAs<CString>(Arg(a, 0)));
                 return Variant();
               })
          .get("Char", 34, [](S& s, Args& a) { return Variant(s.Char(CLng(Arg(a, 0)))); })
          .let("Char", 34,
               [](S& s, Args& a) {
                 s.setChar(CLng(Arg(a, 0)), automation::CByte(Arg(a, 1)));
                 return Variant();
               })
          .method("StrPtr", 35, [](S& s, Args&) { return Variant(double(reinterpret_cast<uintptr_t>(s.StrPtr()))); })
          .get("Length", 36, [](S& s, Args&) { return Variant(s.Length()); })
          .let("Length", 36,
               [](S& s, Args& a) {
                 s.setLength(CLng(Arg(a, 0)));
                 return Variant();
               })
          .get("Left", 37, [](S& s, Args& a) { return Variant(s.Left(CLng(Arg(a, 0)))); })
          .let("Left", 37,
               [](S& s, Args& a) {
                 s.setLeft(CLng(Arg(a, 0)), Arg(a, 1));
                 return Variant();
               })
          .set("Left", 37,
               [](S& s, Args& a) {
                 s.setLeft(CLng(Arg(a, 0)), *ObjectAs<CString>(Arg(a, 1)));
                 return Variant();
               })
          .get("Right", 38, [](S& s, Args& a) { return Variant(s.Right(CLng(Arg(a, 0)))); })
          .let("Right", 38,
               [](S& s, Args& a) {
                 s.setRight(CLng(Arg(a, 0)), Arg(a, 1));
                 return Variant();
               })
          .set("Right", 38,
               [](S& s, Args& a) {
                 s.setRight(CLng(Arg(a, 0)), *ObjectAs<CString>(Arg(a, 1)));
                 return Variant();
               })
          .get("Mid", 39, [](S& s, Args& a) { return Variant(s.Mid(CLng(Arg(a, 0)), OptLong(a, 1))); })
          .let("Mid", 39,
               [](S& s, Args& a) {
                 // The value comes last; the count between may be left out.
                 if (a.size() < 3) s.setMid(CLng(Arg(a, 0)), std::nullopt, Arg(a, 1));
                 else s.setMid(CLng(Arg(a, 0)), OptLong(a, 1), Arg(a, 2));
                 return Variant();
               })
          .set("Mid", 39,
               [](S& s, Args& a) {
                 const Variant& v = a.size() < 3 ? Arg(a, 1) : Arg(a, 2);
                 s.setMid(CLng(Arg(a, 0)), a.size() < 3 ? std::nullopt : OptLong(a, 1), *ObjectAs<CString>(v));
                 return Variant();
               })
          .method("StripQuoteEscapes", 40, [](S& s, Args&) { return Variant(s.StripQuoteEscapes()); })
          .method("StripChars", 41,
                  [](S& s, Args& a) { return Variant(s.StripChars(CLng(Arg(a, 0)), CLng(Arg(a, 1)))); })
          .build();
  return t;
}

}  // namespace lexicor
