/*
 * Gives scripts one toolbox for text formatting and searching, file and path work, random numbers
 * and storage lookups. A late-bound call enters through a lambda in Members(), which converts the
 * arguments, calls the C++ method and, where an argument is an output, writes it back. Text
 * methods such as FindString and InStrR decode UTF-8 to code points and count from 1, while the
 * positions GetFullPath hands out count bytes. The object lives in the ThreadState and carries the
 * random generator with its last value, the text being read by GetNextLine and the saved mouse
 * pointer, so the results of those methods depend on earlier calls.
 */
#include "ledgro/GUtility.h"

#include <glob.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/Forms.h"
#include "ledgro/CFilesIO.h"
#include "ledgro/Ledgro.h"
#include "scripting/FileSystem.h"
#include "scripting/TextCodec.h"

namespace ledgro {

using automation::Variant;
namespace fs = std::filesystem;

namespace {

// Text as characters (code points) and back; positions of the members count these.
std::u32string Chars(std::string_view s) {
  // The lead byte gives the sequence length and its own payload bits, and each further byte adds
  // six bits: C3 A9 becomes (3 << 6) | 0x29 = U+00E9. A byte that cannot lead a sequence is taken
  // as one character with the byte's own value.
  std::u32string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    // A sequence cut off by the end of the text is read as a single byte, which keeps the loop
    // below from reading past s.
    if (i + size_t(n) > s.size()) n = 1;
    char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + size_t(k)]) & 0x3F);
    out += cp;
    i += size_t(n);
  }
  return out;
}

// The reverse of Chars for well-formed text. U+20AC, for example, falls in the three-byte range
// and becomes E2 82 AC.
std::string Utf8(std::u32string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char32_t c : s) {
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += char(0xE0 | (c >> 12));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xF0 | (c >> 18));
      out += char(0x80 | ((c >> 12) & 0x3F));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Goes through UTF-8 because UCase works on byte strings. The searches below use positions found
// in the result as positions in the original text, so the case mapping has to keep the number of
// characters.
std::u32string Upper(std::u32string_view s) { return Chars(automation::UCase(Utf8(s))); }

bool IsSlash(char c) { return c == '/' || c == '\\'; }

// Raises an overflow error instead of wrapping, so a position of 32768 never comes back as a
// negative number.
int16_t CheckedInt(int32_t v) {
  if (v < INT16_MIN || v > INT16_MAX) automation::Raise(automation::errOverflow);
  return int16_t(v);
}

// The hex dump of bytes (see HexDump).
std::string Dump(const uint8_t* ab, size_t n, int16_t f) {
  // w is the number of bytes per line. The formats without a text column are not cut at 8 or 16
  // but run on in lines of 32767 bytes; the sample formats use w as the point where they stop.
  const size_t w = (f == ehdOneColumn || f == ehdSample8) ? 8 : (f == ehdTwoColumn || f == ehdSample16) ? 16 : 32767;
  const bool sample = f == ehdSample8 || f == ehdSample16;
  static const char digits[] = "0123456789ABCDEF";
  // hex and text collect the current line and are moved to result when it is full.
  std::string result, hex, text;
  for (size_t i = 0; i < n; ++i) {
    const size_t p = i + 1;
    hex += digits[ab[i] >> 4];
    hex += digits[ab[i] & 15];
    hex += ' ';
    // The text column shows printable ASCII only. Control bytes, 127 and everything above become a
    // dot, so a line break in the data cannot break the dump's own lines.
    if (f == ehdOneColumn || f == ehdTwoColumn) text += (ab[i] < 32 || ab[i] >= 127) ? '.' : char(ab[i]);
    // Each byte takes three characters, so with this extra blank a group of eight is 25 characters
    // wide.
    if (p % 8 == 0) hex += ' ';
    if (p % w == 0) {
      if (sample) {
        hex += "...";
        break;
      }
      result += hex + " " + text + "\r\n";
      hex.clear();
      text.clear();
    }
  }
  if (f != ehdOneColumn && f != ehdTwoColumn) return result + hex;
  // A short last line was not moved to result by the loop. When n is a multiple of w, zero
  // included, nothing is left over and no line is added.
  if (n % w != 0) {
    hex.resize(f == ehdOneColumn ? 26 : 53, ' ');
    result += hex + text;
  }
  return result;
}

}  // namespace

// The object is made on the first call and then shared by all callers that get the same
// ThreadState. They therefore also share its random sequence, its GetNextLine position and its
// hourglass flag.
std::shared_ptr<GUtility> GUtility::Instance() {
  ThreadState& s = State();
  if (!s.utility) s.utility = std::make_shared<GUtility>();
  return s.utility;
}

// Seeds from the clock, so a run that needs repeatable numbers must call CoreRandomize with a
// number first.
GUtility::GUtility() { CoreRandomize(); }

// Works as a switch: one call saves the pointer of obj and sets the new one, the next call puts
// the saved one back. Only one pointer is remembered and it is not tied to obj, so calls have to
// come in pairs on the same object and cannot be nested.
void GUtility::HourGlass(automation::Dispatch& obj) {
  if (!hourGlassOn_) {
    hourGlassOn_ = true;
    // An object without the property, a value that does not convert and a refused assignment all
    // reach the caller as the same library error.
    try {
      savedPointer_ = automation::CInt(obj.Get("MousePointer"));
      obj.Let("MousePointer", Variant(int16_t(11)));
    } catch (const automation::Error&) {
      RaiseLibraryError(eeNoMousePointer);
    }
  } else {
    hourGlassOn_ = false;
    try {
      obj.Let("MousePointer", Variant(savedPointer_));
    } catch (const automation::Error&) {
      RaiseLibraryError(eeNoMousePointer);
    }
  }
}

// A value that is not an array at all counts as empty, so callers need no type test of their own.
bool GUtility::IsArrayEmpty(const Variant& va) const { return !va.IsArray() || va.Array().Size() == 0; }

// Puts iWidth zeros in front and keeps the last iWidth characters, so a value that is too long
// loses its high digits: 255 in width 4 gives 00FF, -1 in width 4 gives FFFF. Width 0 gives an
// empty string.
std::string GUtility::FmtHex(int32_t i, int16_t iWidth) const {
  if (iWidth < 0) automation::Raise(automation::errInvalidCall);
  // The longest 32-bit value has eight hex digits, and the ninth place holds the terminating zero.
  char digits[9];
  std::snprintf(digits, sizeof digits, "%X", uint32_t(i));
  std::string s = std::string(size_t(iWidth), '0') + digits;
  return s.substr(s.size() - size_t(iWidth));
}

// With fRight the last iWidth characters are kept, otherwise the first. 123 in width 5 becomes two
// blanks and 123; in width 2 it becomes 23 with fRight and 12 without. The minus sign counts as a
// character and can be cut off too.
std::string GUtility::FmtInt(int16_t iVal, int16_t iWidth, bool fRight) const {
  if (iWidth < 0) automation::Raise(automation::errInvalidCall);
  std::string digits = std::to_string(iVal), pad(size_t(iWidth), ' ');
  if (fRight) {
    std::string s = pad + digits;
    return s.substr(s.size() - size_t(iWidth));
  }
  return (digits + pad).substr(0, size_t(iWidth));
}

// fRight names the side of the blanks here, while in FmtInt it names the side of the digits: "ab"
// in width 4 has its two blanks after the text with fRight and before it without. Longer text
// loses its end with fRight and its beginning without. The cut is made on code points, so no
// multi-byte character is split.
std::string GUtility::FmtStr(const std::string& s, int16_t iWidth, bool fRight) const {
  if (iWidth < 0) automation::Raise(automation::errInvalidCall);
  std::u32string c = Chars(s), pad(size_t(iWidth), U' ');
  if (fRight) return Utf8((c + pad).substr(0, size_t(iWidth)));
  std::u32string r = pad + c;
  return Utf8(r.substr(r.size() - size_t(iWidth)));
}

// Takes an array or a Collection of late-bound objects and returns the Index of the first one
// whose Value is true. The search ends there, so later items are not checked. An empty list is a
// valid one and ends in eeNoTrueOption, not eeNotOptionArray.
int16_t GUtility::GetOption(const Variant& opts) const {
  std::vector<Variant> items;
  bool ok = true;
  if (opts.IsArray()) {
    items = opts.Array().Data();
  } else if (opts.IsObject() && std::dynamic_pointer_cast<automation::Collection>(opts.Object())) {
    for (const auto& e : *std::dynamic_pointer_cast<automation::Collection>(opts.Object())) items.push_back(e.item);
  } else {
    ok = false;
  }
  std::optional<int16_t> found;
  try {
    for (const Variant& item : items) {
      // An item that is no object, or a null one, makes the whole argument invalid, unless a true
      // option came before it.
      if (!item.IsObject() || !item.Object()) {
        ok = false;
        break;
      }
      if (automation::CBool(item.Object()->Get("Value"))) {
        found = automation::CInt(item.Object()->Get("Index"));
        break;
      }
    }
  } catch (const automation::Error&) {
    ok = false;
  }
  // A bad list is reported before a missing choice. Neither call may return, because found is read
  // without a further test in the last line.
  if (!ok) RaiseLibraryError(eeNotOptionArray);
  if (!found) RaiseLibraryError(eeNoTrueOption);
  return *found;
}

// Callers append a file name directly to the result, so it has to end in a separator. A trailing
// backslash is accepted as one and left as it is.
std::string GUtility::NormalizePath(const std::string& sPath) const {
  if (sPath.empty()) return "/";
  return IsSlash(sPath.back()) ? sPath : sPath + "/";
}

// The variant is written only when a separator was removed; otherwise it keeps its value and its
// type. One separator goes per call, so "a//" becomes "a/" and "/" becomes empty.
void GUtility::DenormalizePath(Variant& sPath) const {
  std::string s = automation::CStr(sPath);
  if (!s.empty() && IsSlash(s.back())) {
    s.pop_back();
    sPath = Variant(s);
  }
}

// True only for a regular file, directly or through a link, whose size can also be read. Folders
// and devices give false, and file system errors give false instead of an exception.
bool GUtility::ExistFile(const std::string& sSpec) const {
  std::error_code ec;
  if (sSpec.empty() || !fs::is_regular_file(sSpec, ec)) return false;
  (void)fs::file_size(sSpec, ec);
  return !ec;
}

// Accepts whatever stat can reach, folders and devices included. Links are followed, so a link
// whose target is gone counts as not existing.
bool GUtility::ExistFileDir(const std::string& sSpec) const {
  struct stat st;
  return !sSpec.empty() && ::stat(sSpec.c_str(), &st) == 0;
}

bool GUtility::Exists(const std::string& sSpec) const {
  if (sSpec.empty()) return false;
  // Starts out zeroed because globfree is called whatever the result of glob was.
  glob_t g{};
  int rc = ::glob(sSpec.c_str(), 0, nullptr, &g);
  bool any = rc == 0 && g.gl_pathc > 0;
  ::globfree(&g);
  return any;
}

int32_t GUtility::TranslateColor(uint32_t clr, int32_t) const { return int32_t(forms::TranslateColor(clr)); }

// Gives the 1-based position of the last dot in the last path part, or the length plus 1 when
// there is none: "a/b.txt" gives 4 and "a.d/b" gives 6. The scan stops at a separator, so a dot in
// a folder name does not count. SearchDirs relies on a result past the end to mean no extension.
int16_t GUtility::GetExtPos(const std::string& sSpec) const {
  std::u32string c = Chars(sSpec);
  for (size_t k = c.size(); k > 0; --k) {
    if (c[k - 1] == U'.') return CheckedInt(int32_t(k));
    if (c[k - 1] == U'/' || c[k - 1] == U'\\') break;
  }
  return CheckedInt(int32_t(c.size()) + 1);
}

// The test comes first so that a missing file, a folder or an empty name ends in the same library
// error before anything is read.
std::string GUtility::GetFileText(const std::string& sFileName) const {
  if (!ExistFile(sFileName)) RaiseLibraryError(automation::errFileNotFound);
  return scripting::DecodeText(scripting::ReadBinaryFile(sFileName));
}

bool GUtility::IsRTF(const std::string& sFileName) const {
  if (!ExistFile(sFileName)) return false;
  std::ifstream in(sFileName, std::ios::binary);
  char head[5];
  // A file shorter than five bytes makes the read fail, so head is compared only when it has been
  // filled.
  return in.read(head, 5) && std::string_view(head, 5) == "{\\rtf";
}

// The single source of random values: GetRandom and both forms of CoreRnd draw here and advance
// the same sequence.
float GUtility::NextRandom() {
  // A 32-bit draw without its low eight bits leaves 24, which a float holds exactly. The result is
  // therefore at least 0 and below 1 and never rounds up to 1.
  lastRandom_ = float(generator_() >> 8) * (1.0f / 16777216.0f);
  return lastRandom_;
}

// Both ends of the range can come out: for 1 to 6 the span is 6, and a draw of 0.5 gives 6 * 0.5 +
// 1 = 4.
int32_t GUtility::GetRandom(int32_t iLo, int32_t iHi) {
  // Computed in 64 bits since the difference of two 32-bit values may not fit in 32. A range of 0
  // to 2147483647 has a span one too large and raises overflow.
  int64_t span = int64_t(iHi) - iLo + 1;
  if (span > INT32_MAX || span < INT32_MIN) automation::Raise(automation::errOverflow);
  // Rounds down, not towards zero, which matters below zero: for -3 to -1 a draw of 0.25 gives
  // -2.25 and so -3. Truncation would turn it into -2 and leave the low end almost unreachable.
  double v = std::floor(double(span) * double(NextRandom()) + iLo);
  if (v > INT32_MAX || v < INT32_MIN) automation::Raise(automation::errOverflow);
  return int32_t(v);
}

// Events are handled at least once, even when msWait is zero or negative. The steady clock keeps a
// change of the system time from stretching or cutting the wait, but a slow event handler can
// still make it longer.
void GUtility::DoWaitEvents(int32_t msWait) const {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(msWait);
  do {
    forms::DoEvents();
    // The short sleep keeps the loop from using a whole processor, and it is skipped once the time
    // is up.
    if (std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  } while (std::chrono::steady_clock::now() < until);
}

// Dumps the text as bytes of the system ANSI code page, whereas HexDumpB dumps it as UTF-16.
std::string GUtility::HexDumpS(const std::string& s, int16_t ehdFmt) const {
  std::string b = scripting::EncodeSystemAnsi(s);
  return Dump(reinterpret_cast<const uint8_t*>(b.data()), b.size(), ehdFmt);
}

// Builds UTF-16 with the low byte first, so "A" is dumped as 41 00.
std::string GUtility::HexDumpB(const std::string& s, int16_t ehdFmt) const {
  std::vector<uint8_t> b;
  for (char32_t c : Chars(s)) {
    auto unit = [&](uint32_t u) {
      b.push_back(uint8_t(u & 0xFF));
      b.push_back(uint8_t(u >> 8));
    };
    if (c < 0x10000) {
      unit(c);
    } else {
      // Characters above U+FFFF take two units. For U+1F600 the remainder is F600, which gives
      // D83D and DE00, dumped as 3D D8 00 DE.
      unit(0xD800 + ((c - 0x10000) >> 10));
      unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  }
  return Dump(b.data(), b.size(), ehdFmt);
}

std::string GUtility::HexDump(const std::vector<uint8_t>& ab, int16_t ehdFmt) const {
  return Dump(ab.data(), ab.size(), ehdFmt);
}

std::string GUtility::StrToStrB(const std::string& s) const { return scripting::EncodeSystemAnsi(s); }

std::string GUtility::StrBToStr(const std::string& s) const { return scripting::DecodeSystemAnsi(s); }

// Without a zero character find returns npos, and substr then copies the whole string.
std::string GUtility::StrZToStr(const std::string& s) const { return s.substr(0, s.find('\0')); }

// Replaces each %NAME% whose variable is set and leaves the rest as it stands. Inserted values are
// not searched again, so a percent sign inside a value has no effect.
std::string GUtility::ExpandEnvStr(const std::string& sData) const {
  std::string out;
  size_t i = 0;
  while (i < sData.size()) {
    size_t open = sData.find('%', i);
    size_t close = open == std::string::npos ? std::string::npos : sData.find('%', open + 1);
    // No complete pair is left, so the remaining text, a lone percent sign included, is copied
    // unchanged.
    if (close == std::string::npos) {
      out += sData.substr(i);
      break;
    }
    out += sData.substr(i, open - i);
    std::string name = sData.substr(open + 1, close - open - 1);
    const char* value = name.empty() ? nullptr : std::getenv(name.c_str());
    if (value) {
      out += value;
      i = close + 1;
    } else {
      // The closing percent sign is not consumed, because it may open the next name. With HOME set
      // to /root and NOPE unset, "%NOPE%HOME%" first yields "%NOPE" and then "/root". An empty
      // name takes this path too, so "%%" stays "%%".
      out += sData.substr(open, close - open);
      i = close;
    }
  }
  return out;
}

void GUtility::SaveFileStr(const std::string& sFile, const std::string& sContent) const {
  scripting::WriteFileAtomic(sFile, scripting::EncodeText(sContent));
}

// Reports failure by its return value and not by an error: 0 for success, otherwise the number of
// the automation error. A line end is added to the text even if it already has one.
int32_t GUtility::SaveFileText(const std::string& sFileName, const std::string& sText) const {
  try {
    SaveFileStr(sFileName, sText + "\r\n");
    return 0;
  } catch (const automation::Error& e) {
    return e.Number();
  } catch (...) {
    // Exceptions of other types carry no number of this kind, so they share one fixed value.
    return 51;
  }
}

namespace {

// The last i (1-based) from start - Len(find) + 1 down to 1 where find stands.
int32_t LastBefore(const std::u32string& target, const std::u32string& find, int64_t start, bool text) {
  // start is the last position the match may cover, not the one where it begins. In "abcabc" with
  // "bc", start 6 gives 5, while start 5 tries 4 and 3 and then gives 2.
  const int64_t lf = int64_t(find.size()), lt = int64_t(target.size());
  // The second bound keeps the first comparison inside target. When find is longer than target, i
  // starts below 1 and the result is 0.
  int64_t i = std::min(start - lf + 1, lt - lf + 1);
  // An empty find stands everywhere, so the start itself is returned, limited to the range from 0
  // to the length of target.
  if (lf == 0) return int32_t(std::clamp<int64_t>(start, 0, lt));
  const std::u32string t = text ? Upper(target) : target, f = text ? Upper(find) : find;
  for (; i >= 1; --i)
    if (t.compare(size_t(i - 1), size_t(lf), f) == 0) return int32_t(i);
  return 0;
}

// Only these characters bound a word. Brackets, quotes, semicolons and hyphens do not, so a word
// in brackets is not found as a whole word.
bool IsWordSeparator(char32_t c) {
  return c == U' ' || c == U'.' || c == U',' || c == U'!' || c == U':' || c == U'?' || c == U'\t' || c == U'\r' ||
         c == U'\n';
}

}  // namespace

// Returns the 1-based position of the match or 0. Case is ignored unless esoCaseSense is given.
// With esoWholeWord each hit is only a candidate: its neighbours are tested, and the loop goes on
// from there if one of them belongs to a word.
int32_t GUtility::FindString(const std::string& sTarget, const std::string& sFind, int32_t iPos,
                             int32_t esoOptions) const {
  const bool text = !(esoOptions & esoCaseSense);
  const std::u32string t = Chars(sTarget), f = Chars(sFind);
  const std::u32string tc = text ? Upper(t) : t, fc = text ? Upper(f) : f;
  const int64_t lt = int64_t(t.size()), lf = int64_t(f.size());
  int64_t pos = iPos == 0 ? 1 : iPos;
  for (;;) {
    int64_t p;
    if (!(esoOptions & esoBackward)) {
      if (pos < 1) pos = 1;
      // The start is tested against the length first; one that lies further out counts as no
      // match.
      size_t at = pos - 1 <= lt ? tc.find(fc, size_t(pos - 1)) : std::u32string::npos;
      p = at == std::u32string::npos ? 0 : int64_t(at) + 1;
    } else {
      p = LastBefore(t, f, pos, text);
    }
    if (p == 0) return 0;
    if (!(esoOptions & esoWholeWord)) return int32_t(p);
    // p counts from 1, so the character before the match has index p - 2 and the one after it p -
    // 1 + lf. The start and the end of the text count as word bounds.
    bool before = p == 1 || IsWordSeparator(t[size_t(p - 2)]);
    bool after = p + lf > lt || IsWordSeparator(t[size_t(p - 1 + lf)]);
    if (before && after) return int32_t(p);
    if (!(esoOptions & esoBackward)) {
      // Continues behind the rejected hit. With "cat" in "concat cat" the hit at 4 follows an n
      // and is rejected, the search resumes at 7, and the hit at 8 is returned.
      pos = p + lf;
      if (pos > lt) return 0;
    } else {
      pos = p - lf;
      if (pos < 1) return 0;
    }
  }
}

// Returns the low 16 bits of the code point as a signed number, so characters from U+8000 to
// U+FFFF come back negative: U+FF21 gives -223. CharToStr accepts the same numbers.
int16_t GUtility::CharFromStr(const std::string& sTarget, int32_t iPos) const {
  std::u32string c = Chars(sTarget);
  if (iPos < 1 || size_t(iPos) > c.size()) automation::Raise(automation::errInvalidCall);
  return int16_t(uint16_t(c[size_t(iPos) - 1]));
}

void GUtility::CharToStr(std::string& sTarget, int16_t ch, int32_t iPos) const {
  std::u32string c = Chars(sTarget);
  if (iPos < 1 || size_t(iPos) > c.size()) automation::Raise(automation::errInvalidCall);
  // The step through uint16_t undoes the sign: -223 becomes U+FF21 again and not a sign-extended
  // value.
  c[size_t(iPos) - 1] = char32_t(uint16_t(ch));
  sTarget = Utf8(c);
}

// Serves two argument orders: target, find, compare or start, target, find, compare. The type of
// the first argument decides, and start means what it does in LastBefore, the last position the
// match may cover.
int32_t GUtility::InStrR(const Variant& vStart, const Variant& vTarget, const Variant& vFind,
                         const Variant& vCompare) const {
  auto missing = [](const Variant& v) { return v.IsMissing(); };
  if (missing(vStart)) RaiseLibraryError(eeMissingParameter);
  std::string target, find;
  int64_t start;
  Variant compare;
  // Only a real string selects the short form. A number passed as the string "5" is therefore
  // taken as the text to search, not as a start position.
  if (vStart.IsString()) {
    if (missing(vTarget)) RaiseLibraryError(eeMissingParameter);
    target = vStart.String();
    find = automation::CStr(vTarget);
    compare = vFind;
    // Without a start the whole target is searched, counted in characters and not in bytes.
    start = int64_t(Chars(target).size());
  } else {
    if (missing(vTarget) || missing(vFind)) RaiseLibraryError(eeMissingParameter);
    start = automation::CLng(vStart);
    target = automation::CStr(vTarget);
    find = automation::CStr(vFind);
    compare = vCompare;
  }
  // Only a compare value of 1 ignores case; a missing or empty one means an exact comparison, the
  // opposite of FindString's default.
  bool text = !compare.IsMissing() && !compare.IsEmpty() && automation::CLng(compare) == 1;
  return LastBefore(Chars(target), Chars(find), start, text);
}

// Overwrites the character at iPos, so the text keeps its number of characters. Only the first
// character of sChar is used, and an empty sChar is an error.
void GUtility::InsertChar(std::string& sTarget, const std::string& sChar, int16_t iPos) const {
  std::u32string c = Chars(sTarget), n = Chars(sChar);
  if (iPos < 1 || size_t(iPos) > c.size() || n.empty()) automation::Raise(automation::errInvalidCall);
  c[size_t(iPos) - 1] = n[0];
  sTarget = Utf8(c);
}

// Lines are cut at the nearest blank within reach; the rest of the text (it
// fits, or no blank is within reach) ends the last line as it stands.
Variant GUtility::LineWrap(const std::string& sText, int16_t cMax) const {
  if (sText.empty()) return Variant(std::string());
  const std::u32string c = Chars(sText);
  std::u32string out;
  size_t start = 0;
  // A cMax of zero or less leaves the text unwrapped. The condition also guarantees that the
  // character at reach exists.
  while (cMax > 0 && c.size() - start > size_t(cMax)) {
    size_t reach = start + size_t(cMax), blank = std::u32string::npos;
    // Runs from reach down to start without taking the unsigned k below zero. Beginning at reach
    // allows a full line of cMax characters: "aa bb cc" with 5 is cut at index 5, behind "aa bb".
    for (size_t k = reach + 1; k-- > start;)
      if (c[k] == U' ') {
        blank = k;
        break;
      }
    if (blank == std::u32string::npos || blank == start) break;
    // The blank at the cut is dropped, and the next line is indented by three blanks that are not
    // counted against cMax.
    out += c.substr(start, blank - start) + U"\r\n   ";
    start = blank + 1;
  }
  out += c.substr(start);
  return Variant(Utf8(out));
}

bool GUtility::Among(const Variant& vTarget, const std::vector<Variant>& A) const {
  for (const Variant& a : A)
    if (automation::Equals(vTarget, a)) return true;
  return false;
}

// Unlike LineWrap it cuts behind the separator, which stays at the end of its line, and adds no
// indent. "aa bb cc" with 5 gives "aa " and "bb cc".
std::string GUtility::WordWrap(const std::string& sText, int32_t cMax) const {
  const std::u32string c = Chars(sText);
  auto sep = [&](int64_t i) {  // 1-based
    char32_t ch = c[size_t(i - 1)];
    return ch == U' ' || ch == U'\t' || ch == U'\r' || ch == U'\n';
  };
  const int64_t len = int64_t(c.size());
  int64_t iStart = 1, iEnd = cMax;
  std::u32string out;
  while (iEnd < len) {
    while (iEnd > iStart && !sep(iEnd)) --iEnd;
    // No usable separator lies in the window, so the text is returned exactly as it came in and
    // the lines already cut are dropped. A cMax of zero or less ends here too if there is any
    // text.
    if (iEnd <= iStart) return sText;
    out += c.substr(size_t(iStart - 1), size_t(iEnd - iStart + 1)) + U"\r\n";
    iStart = iEnd + 1;
    iEnd = iStart + cMax;
  }
  if (iStart <= len) out += c.substr(size_t(iStart - 1));
  return Utf8(out);
}

// A string index is a key: the old item is removed first so that the key is free, and the new one
// is added without a position. Other values are converted to a position.
void GUtility::CollectionReplace(automation::Collection& n, const Variant& vIndex, const Variant& vVal) const {
  if (vIndex.IsString()) {
    n.Remove(vIndex);
    n.Add(vVal, vIndex);
    return;
  }
  int32_t at = automation::CLng(vIndex);
  // The new item goes in before the old one, which moves from at to at + 1 and is removed there:
  // replacing item 3 removes item 4. Adding first keeps the place in the order. The new item has
  // no key, even if the old one had.
  n.Add(vVal, Variant::Missing(), Variant(at));
  n.Remove(Variant(at + 1));
}

// Goes from the mount point to its device and from the device to the link named after its label.
// sRoot has to be the mount point itself; a folder below it, like every failure on the way, gives
// an empty string.
std::string GUtility::GetLabel(const std::string& sRoot) const {
  std::error_code ec;
  fs::path root = fs::canonical(sRoot.empty() ? "/" : sRoot, ec);
  if (ec) return {};
  // Handles both escape forms met here: octal in the mount table, where \040 is a blank, and
  // hexadecimal in the names of the label links, where \x20 is one.
  auto unescape = [](const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
      if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '7') {
        out += char(std::stoi(s.substr(i + 1, 3), nullptr, 8));
        i += 3;
      } else if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] == 'x') {
        out += char(std::stoi(s.substr(i + 2, 2), nullptr, 16));
        i += 3;
      } else {
        out += s[i];
      }
    }
    return out;
  };
  std::ifstream mounts("/proc/self/mounts");
  std::string device, point, rest, source;
  // The rest of each line has to be read to reach the next entry. The loop does not stop at a
  // match, so with several mounts on one point the last listed wins.
  while (mounts >> device >> point && std::getline(mounts, rest))
    if (fs::path(unescape(point)) == root) source = unescape(device);
  if (source.empty()) return {};
  fs::path dev = fs::canonical(source, ec);
  if (ec) return {};
  // The entries are links, so both sides are compared as resolved device paths. If the folder does
  // not exist, ec takes the error and the loop has nothing to visit.
  for (const auto& e : fs::directory_iterator("/dev/disk/by-label", ec)) {
    std::error_code ec2;
    if (fs::canonical(e.path(), ec2) == dev && !ec2) return unescape(e.path().filename().string());
  }
  return {};
}

std::string GUtility::GetFullPath(const std::string& sFileName) const {
  int32_t f, e, d;
  return GetFullPath(sFileName, f, e, d);
}

namespace {
// The parts rule of a full path: where the name, the extension and the folder start.
void PathParts(const std::string& full, int32_t& FilePart, int32_t& ExtPart, int32_t& DirPart) {
  // Positions are 1-based and count bytes of full. "/a/b.txt" gives FilePart 4, ExtPart 5 and
  // DirPart 1. Without a dot in the name, ExtPart is the length plus 1, so that cutting there
  // yields an empty extension.
  if (full.empty() || full[0] != '/') RaiseSystemError(ERROR_BAD_PATHNAME);
  DirPart = 1;
  ExtPart = int32_t(full.size()) + 1;
  int32_t k = int32_t(full.size());
  for (; k >= DirPart; --k) {
    char c = full[size_t(k) - 1];
    if (c == '/') break;
    // Scanning from the end, only the first dot met counts, so "b.tar.gz" has the extension ".gz".
    if (c == '.' && ExtPart == int32_t(full.size()) + 1) ExtPart = k;
  }
  FilePart = k + 1;
}
}  // namespace

// Works on the text of the path alone: a relative name is completed from the current folder, and
// "." and ".." are resolved without following links. The file need not exist. An empty name
// returns at once and leaves the three positions unset, so callers must test the result before
// using them.
std::string GUtility::GetFullPath(const std::string& sFileName, int32_t& FilePart, int32_t& ExtPart,
                                  int32_t& DirPart) const {
  if (sFileName.empty()) return {};
  std::error_code ec;
  fs::path p = fs::absolute(sFileName, ec);
  if (ec) RaiseSystemError(SystemCodeOf(ec.value()));
  std::string full = p.lexically_normal().string();
  // Normalizing a name such as "x/a/.." leaves a trailing slash, which would make the name part
  // empty. It is removed unless the caller's own name ended in a separator or the path is the
  // root.
  if (full.size() > 1 && full.back() == '/' && !IsSlash(sFileName.back())) full.pop_back();
  PathParts(full, FilePart, ExtPart, DirPart);
  return full;
}

std::string GUtility::GetFileFullSpec(const std::string& sFile) const { return GetFullPath(sFile); }

// Keeps the trailing slash, as FilePart - 1 is its position: "/a/b.txt" gives "/a/".
std::string GUtility::GetFileDir(const std::string& sFile) const {
  int32_t f, e, d;
  std::string full = GetFullPath(sFile, f, e, d);
  return full.empty() ? full : full.substr(0, size_t(f) - 1);
}

std::string GUtility::GetFileBaseExt(const std::string& sFile) const {
  int32_t f, e, d;
  std::string full = GetFullPath(sFile, f, e, d);
  return full.empty() ? full : full.substr(size_t(f) - 1);
}

std::string GUtility::GetFileBase(const std::string& sFile) const {
  int32_t f, e, d;
  std::string full = GetFullPath(sFile, f, e, d);
  // The part between the two positions is the name without its extension: for "/a/b.txt" it starts
  // at index 3 and is 5 - 4 = 1 long, giving "b".
  return full.empty() ? full : full.substr(size_t(f) - 1, size_t(e - f));
}

// The dot is part of the result. Without an extension e - 1 equals the length, which substr
// accepts and answers with an empty string.
std::string GUtility::GetFileExt(const std::string& sFile) const {
  int32_t f, e, d;
  std::string full = GetFullPath(sFile, f, e, d);
  return full.empty() ? full : full.substr(size_t(e) - 1);
}

// Tries the name as given and then each extension in this order, stopping at the first hit.
// SearchDirs adds an extension only to a name that has none, so for other names the further rounds
// repeat the same search.
std::string GUtility::SearchForExe(const std::string& sName) const {
  std::string found = SearchDirs(sName);
  for (const char* ext : {".EXE", ".COM", ".PIF", ".BAT", ".CMD"}) {
    if (!found.empty()) break;
    found = SearchDirs(sName, ext);
  }
  return found;
}

float GUtility::xRight(automation::Dispatch& obj) const {
  return automation::CSng(obj.Get("Left")) + automation::CSng(obj.Get("Width"));
}

float GUtility::yBottom(automation::Dispatch& obj) const {
  return automation::CSng(obj.Get("Top")) + automation::CSng(obj.Get("Height"));
}

std::string GUtility::GetTempDir() const {
  std::error_code ec;
  fs::path p = fs::temp_directory_path(ec);
  if (ec) RaiseSystemError(SystemCodeOf(ec.value()));
  return NormalizePath(p.string());
}

// An empty PathName is replaced by the temporary folder, and the caller sees that choice. At most
// three characters of Prefix go into the name.
std::string GUtility::GetTempFile(std::string& Prefix, std::string& PathName) const {
  if (PathName.empty()) PathName = GetTempDir();
  std::u32string prefix = Chars(Prefix);
  std::string name = NormalizePath(PathName) + Utf8(prefix.substr(0, 3)) + "XXXXXX.tmp";
  // Fills in the six X characters in place and creates the file, so the name is already taken on
  // return. The 4 is the length of ".tmp", which has to stay behind the X characters. The empty
  // file stays on disk, and the caller has to remove it when done.
  int fd = ::mkstemps(name.data(), 4);
  if (fd < 0) RaiseSystemError(SystemCodeOf(errno));
  ::close(fd);
  return GetFullPath(StrZToStr(name));
}

std::string GUtility::SearchDirs(const std::string& sFileName, const std::string& Ext, const std::string& Path) const {
  int32_t f, e, d;
  return SearchDirs(sFileName, Ext, Path, f, e, d);
}

// Looks for a regular file in each folder in turn and returns the first hit as a full path. With
// an empty Path the order is the current folder, the program's own folder and then PATH. If
// nothing is found the result is empty and the three positions are not set.
std::string GUtility::SearchDirs(const std::string& sFileName, const std::string& Ext, const std::string& Path,
                                 int32_t& FilePart, int32_t& ExtPart, int32_t& DirPart) const {
  if (sFileName.empty()) RaiseSystemError(ERROR_INVALID_PARAMETER);
  std::string name = sFileName;
  // A position past the end means there is no extension: "tool" gives 5 with a length of 4, so Ext
  // is added.
  if (!Ext.empty() && GetExtPos(name) > int16_t(Chars(name).size())) name += Ext;
  std::vector<std::string> folders;
  if (name.find('/') != std::string::npos) {
    // A name with a slash is not searched for in the folders; the empty folder leaves it as given,
    // relative to the current one.
    folders.push_back("");
  } else {
    std::string list = Path;
    if (list.empty()) {
      std::error_code ec;
      list = fs::current_path(ec).string();
      fs::path exe = fs::read_symlink("/proc/self/exe", ec);
      if (!ec) {
        list += ':';
        list += exe.parent_path().string();
      }
      if (const char* env = std::getenv("PATH")) {
        list += ':';
        list += env;
      }
    }
    size_t start = 0;
    for (;;) {
      size_t cut = list.find(':', start);
      std::string folder = list.substr(start, cut == std::string::npos ? std::string::npos : cut - start);
      // Empty entries, as in "a::b", have to be skipped here, since NormalizePath would turn them
      // into the root folder.
      if (!folder.empty()) folders.push_back(NormalizePath(folder));
      if (cut == std::string::npos) break;
      start = cut + 1;
    }
  }
  for (const std::string& folder : folders) {
    std::error_code ec;
    if (fs::is_regular_file(folder + name, ec)) return GetFullPath(folder + name, FilePart, ExtPart, DirPart);
  }
  return {};
}

void GUtility::CoreRandomize() {
  generator_.seed(uint32_t(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

// The same number starts the same sequence again. lastRandom_ is not changed, so CoreRnd(0) still
// returns the value drawn before.
void GUtility::CoreRandomize(int32_t Number) { generator_.seed(uint32_t(Number)); }

// Rnd's rule: a negative Number starts the sequence that Number gives, 0
// repeats the last value, anything else gives the next.
Variant GUtility::CoreRnd() { return Variant(NextRandom()); }

Variant GUtility::CoreRnd(int32_t Number) {
  // Returns without drawing, so the sequence does not move on. The last value may also come from
  // GetRandom.
  if (Number == 0) return Variant(lastRandom_);
  // Seeds on each such call, so repeating one negative number gives the same value every time.
  if (Number < 0) generator_.seed(uint32_t(Number));
  return Variant(NextRandom());
}

// A non-empty sSource starts a new text, and an empty one asks for the next line of the current
// text. "a\r\nb" gives "a\r\n", then "b\r\n", then an empty string. Blank lines come back as
// "\r\n", so an empty result means the end and nothing else. Passing the same text again starts
// from its beginning.
std::string GUtility::GetNextLine(const std::string& sSource) {
  if (!sSource.empty()) {
    source_ = sSource;
    sourcePos_ = 1;
    sourceLen_ = int32_t(sSource.size());
  }
  if (source_.empty()) return {};
  size_t at = source_.find("\r\n", size_t(sourcePos_) - 1);
  std::string line;
  if (at == std::string::npos) {
    // The last line gets a line end even if the text has none there, so callers can treat all
    // lines alike. Clearing source_ marks the text as used up.
    line = source_.substr(size_t(sourcePos_) - 1) + "\r\n";
    source_.clear();
    return line;
  }
  // The length covers the line and its two line end characters, counted from the 0-based start of
  // the line.
  line = source_.substr(size_t(sourcePos_) - 1, at + 2 - size_t(sourcePos_ - 1));
  sourcePos_ = int32_t(at) + 3;
  // A text that ends in a line end is finished here, which avoids one more blank line on the next
  // call.
  if (sourcePos_ > sourceLen_) source_.clear();
  return line;
}

// Removes one CR LF pair, as GetNextLine appends it. A single CR or LF stays.
std::string GUtility::RTrimLine(const std::string& sLine) const {
  if (sLine.size() >= 2 && sLine.compare(sLine.size() - 2, 2, "\r\n") == 0) return sLine.substr(0, sLine.size() - 2);
  return sLine;
}

// Compares names without regard to case, and the type has to match as well, so a stream does not
// count when a storage of that name is asked for.
bool ExistElement(structured::Storage& parent, const std::string& name, structured::ElementType type) {
  const std::string wanted = automation::UCase(name);
  std::string found;
  // The flag is 0 for the first call only and 1 for each one after it, until ElementEnd reports
  // that no element is left.
  for (int32_t flag = 0;; flag = 1) {
    structured::ElementType t = parent.Enumerate(flag, found);
    if (t == structured::ElementEnd) return false;
    if (t == type && automation::UCase(found) == wanted) return true;
  }
}

Variant GUtility::ExistStream(structured::Storage& ParentStorage, const std::string& StreamName) const {
  return Variant(ExistElement(ParentStorage, StreamName, structured::ElementStream));
}

Variant GUtility::ExistStorage(structured::Storage& ParentStorage, const std::string& StorageName) const {
  return Variant(ExistElement(ParentStorage, StorageName, structured::ElementStorage));
}

}  // namespace ledgro

namespace ledgro {

using automation::Arg;
using automation::Args;
using automation::OptArg;

namespace {
std::string S(Args& a, size_t i) { return automation::CStr(Arg(a, i)); }
std::string OS(Args& a, size_t i) { return automation::CStr(OptArg(a, i, Variant(std::string()))); }
int32_t L(Args& a, size_t i) { return automation::CLng(Arg(a, i)); }
int16_t I(Args& a, size_t i) { return automation::CInt(Arg(a, i)); }
automation::Dispatch& Obj(Args& a, size_t i) { return *automation::ObjectAs<automation::Dispatch>(Arg(a, i)); }
// Accepts an array of any element type as long as each element converts with CByte; a value that
// is no array raises a type mismatch.
std::vector<uint8_t> BytesArg(Args& a, size_t i) {
  std::vector<uint8_t> out;
  const Variant& v = Arg(a, i);
  if (!v.IsArray()) automation::Raise(automation::errTypeMismatch);
  for (const Variant& e : v.Array().Data()) out.push_back(automation::CByte(e));
  return out;
}
// Writes an output value only where the caller passed an argument, so a shorter argument list is
// not extended.
void Out(Args& a, size_t i, Variant v) {
  if (i < a.size() && !a[i].IsMissing()) a[i] = std::move(v);
}
}  // namespace

// A storage given late-bound: the open document's storages are not objects
// of their own, so its path is given instead ("" or "\\" for the root).
namespace {
// Turns the path into a storage opened for reading. The returned pointer has to stay alive while
// the storage is used; in the calls below it is a temporary that lasts until the end of the whole
// return expression.
std::shared_ptr<structured::Storage> StorageArg(Args& a, size_t i) {
  std::string path = automation::CStr(Arg(a, i));
  const std::shared_ptr<structured::Storage>& root = Document();
  if (path.empty() || path == "\\") return root;
  MakeRoomFor(path);
  return root->OpenStorage(path, ElementMode(kModeRead));
}
}  // namespace

const automation::MemberTable& GUtility::Members() const {
  using T = GUtility;
  // Built once, on the first call, and then shared by all objects of the class; the lambdas
  // therefore get the object as a parameter and capture nothing.
  static const automation::MemberTable table =
      automation::MemberBuilder<T>()
          .get("sNullChr", 1, [](T& s, Args&) { return Variant(s.sNullChr()); })
          .method("HourGlass", 2,
                  [](T& s, Args& a) {
                    s.HourGlass(Obj(a, 0));
                    return Variant();
                  })
          .method("IsArrayEmpty", 3, [](T& s, Args& a) { return Variant(s.IsArrayEmpty(OptArg(a, 0))); })
          .method("HasShell", 4, [](T& s, Args&) { return Variant(s.HasShell()); })
          .method("IsNT", 5, [](T& s, Args&) { return Variant(s.IsNT()); })
          .method("SwapBytes", 6, [](T&, Args&) { return Variant(); })
          .method("SwapIntegers", 7, [](T&, Args&) { return Variant(); })
          .method("SwapLongs", 8, [](T&, Args&) { return Variant(); })
          .method("FmtHex", 9,
                  [](T& s, Args& a) {
                    return Variant(s.FmtHex(L(a, 0), automation::CInt(OptArg(a, 1, Variant(int16_t(8))))));
                  })
          .method("FmtInt", 10,
                  [](T& s, Args& a) {
                    return Variant(s.FmtInt(I(a, 0), I(a, 1), automation::CBool(OptArg(a, 2, Variant(true)))));
                  })
          .method("FmtStr", 11,
                  [](T& s, Args& a) {
                    return Variant(s.FmtStr(S(a, 0), I(a, 1), automation::CBool(OptArg(a, 2, Variant(true)))));
                  })
          .method("GetOption", 12, [](T& s, Args& a) { return Variant(s.GetOption(Arg(a, 0))); })
          .method("NormalizePath", 13, [](T& s, Args& a) { return Variant(s.NormalizePath(S(a, 0))); })
          .method("DenormalizePath", 14,
                  [](T& s, Args& a) {
                    // The value is not used; the call stands here so that the argument goes
                    // through Arg before a[0] is passed by reference and possibly changed.
                    Arg(a, 0);
                    s.DenormalizePath(a[0]);
                    return Variant();
                  })
          .method("ExistFile", 15, [](T& s, Args& a) { return Variant(s.ExistFile(S(a, 0))); })
          .method("ExistFileDir", 16, [](T& s, Args& a) { return Variant(s.ExistFileDir(S(a, 0))); })
          .method("Exists", 17, [](T& s, Args& a) { return Variant(s.Exists(S(a, 0))); })
          .method("TranslateColor", 18,
                  [](T& s, Args& a) {
                    return Variant(s.TranslateColor(uint32_t(automation::CLng(Arg(a, 0))),
                                                    automation::CLng(OptArg(a, 1, Variant(0)))));
                  })
          .method("GetExtPos", 19, [](T& s, Args& a) { return Variant(s.GetExtPos(S(a, 0))); })
          .method("GetFileText", 20, [](T& s, Args& a) { return Variant(s.GetFileText(S(a, 0))); })
          .method("IsRTF", 21, [](T& s, Args& a) { return Variant(s.IsRTF(S(a, 0))); })
          .method("GetRandom", 22, [](T& s, Args& a) { return Variant(s.GetRandom(L(a, 0), L(a, 1))); })
          .method("DoWaitEvents", 23,
                  [](T& s, Args& a) {
                    s.DoWaitEvents(L(a, 0));
                    return Variant();
                  })
          .method("HexDumpS", 24,
                  [](T& s, Args& a) {
                    return Variant(s.HexDumpS(S(a, 0), automation::CInt(OptArg(a, 1, Variant(int16_t(0))))));
                  })
          .method("HexDumpB", 25,
                  [](T& s, Args& a) {
                    return Variant(s.HexDumpB(S(a, 0), automation::CInt(OptArg(a, 1, Variant(int16_t(0))))));
                  })
          .method("HexDump", 27,
                  [](T& s, Args& a) {
                    return Variant(s.HexDump(BytesArg(a, 0), automation::CInt(OptArg(a, 1, Variant(int16_t(0))))));
                  })
          .method("StrToStrB", 28, [](T& s, Args& a) { return Variant(s.StrToStrB(S(a, 0))); })
          .method("StrBToStr", 29, [](T& s, Args& a) { return Variant(s.StrBToStr(S(a, 0))); })
          .method("StrZToStr", 30, [](T& s, Args& a) { return Variant(s.StrZToStr(S(a, 0))); })
          .method("ExpandEnvStr", 31, [](T& s, Args& a) { return Variant(s.ExpandEnvStr(S(a, 0))); })
          .method("SaveFileStr", 34,
                  [](T& s, Args& a) {
                    s.SaveFileStr(S(a, 0), S(a, 1));
                    return Variant();
                  })
          .method("SaveFileText", 35, [](T& s, Args& a) { return Variant(s.SaveFileText(S(a, 0), S(a, 1))); })
          .method("FindString", 36,
                  [](T& s, Args& a) {
                    return Variant(s.FindString(S(a, 0), S(a, 1), automation::CLng(OptArg(a, 2, Variant(0))),
                                                automation::CLng(OptArg(a, 3, Variant(0)))));
                  })
          .method(
              "CharFromStr", 37,
              [](T& s, Args& a) { return Variant(s.CharFromStr(S(a, 0), automation::CLng(OptArg(a, 1, Variant(1))))); })
          .method("CharToStr", 38,
                  [](T& s, Args& a) {
                    // Works on a copy and stores it afterwards, so an error for a bad position
                    // leaves the caller's argument as it was.
                    std::string target = S(a, 0);
                    s.CharToStr(target, I(a, 1), automation::CLng(OptArg(a, 2, Variant(1))));
                    a[0] = Variant(target);
                    return Variant();
                  })
          .method("InStrR", 39,
                  [](T& s, Args& a) {
                    // All four are passed on as optional, because InStrR itself decides which ones
                    // its two argument orders need and raises its own error for a missing one.
                    return Variant(s.InStrR(OptArg(a, 0, Variant::Missing()), OptArg(a, 1, Variant::Missing()),
                                            OptArg(a, 2, Variant::Missing()), OptArg(a, 3, Variant::Missing())));
                  })
          .method("InsertChar", 40,
                  [](T& s, Args& a) {
                    std::string target = S(a, 0);
                    s.InsertChar(target, S(a, 1), I(a, 2));
                    a[0] = Variant(target);
                    return Variant();
                  })
          .method("LineWrap", 41, [](T& s, Args& a) { return s.LineWrap(S(a, 0), I(a, 1)); })
          .method(
              "Among", 42,
              [](T& s, Args& a) { return Variant(s.Among(Arg(a, 0), std::vector<Variant>(a.begin() + 1, a.end()))); })
          .method("GetProc", 43, [](T& s, Args& a) { return Variant(s.GetProc(L(a, 0))); })
          .method("WordWrap", 44, [](T& s, Args& a) { return Variant(s.WordWrap(S(a, 0), L(a, 1))); })
          .method("CollectionReplace", 45,
                  [](T& s, Args& a) {
                    s.CollectionReplace(*automation::ObjectAs<automation::Collection>(Arg(a, 0)), Arg(a, 1), Arg(a, 2));
                    return Variant();
                  })
          .method("GetLabel", 46, [](T& s, Args& a) { return Variant(s.GetLabel(S(a, 0))); })
          .method("GetFileBase", 47, [](T& s, Args& a) { return Variant(s.GetFileBase(S(a, 0))); })
          .method("GetFileBaseExt", 48, [](T& s, Args& a) { return Variant(s.GetFileBaseExt(S(a, 0))); })
          .method("GetFileExt", 49, [](T& s, Args& a) { return Variant(s.GetFileExt(S(a, 0))); })
          .method("GetFileDir", 50, [](T& s, Args& a) { return Variant(s.GetFileDir(S(a, 0))); })
          .method("GetFileFullSpec", 51, [](T& s, Args& a) { return Variant(s.GetFileFullSpec(S(a, 0))); })
          .method("SearchForExe", 52, [](T& s, Args& a) { return Variant(s.SearchForExe(S(a, 0))); })
          .method("IsExe", 53, [](T& s, Args&) { return Variant(s.IsExe()); })
          .method("xRight", 54, [](T& s, Args& a) { return Variant(s.xRight(Obj(a, 0))); })
          .method("yBottom", 55, [](T& s, Args& a) { return Variant(s.yBottom(Obj(a, 0))); })
          .method("GetFullPath", 56,
                  [](T& s, Args& a) {
                    int32_t f = 0, e = 0, d = 0;
                    std::string full = s.GetFullPath(S(a, 0), f, e, d);
                    // An empty name yields no positions, so the caller's variables keep their
                    // values and are not overwritten with zeros.
                    if (!full.empty()) {
                      Out(a, 1, Variant(f));
                      Out(a, 2, Variant(e));
                      Out(a, 3, Variant(d));
                    }
                    return Variant(full);
                  })
          .method("GetTempFile", 57,
                  [](T& s, Args& a) {
                    std::string prefix = OS(a, 0), path = OS(a, 1);
                    std::string file = s.GetTempFile(prefix, path);
                    // Handing the path back tells the caller which folder was chosen when none was
                    // given.
                    Out(a, 0, Variant(prefix));
                    Out(a, 1, Variant(path));
                    return Variant(file);
                  })
          .method("GetTempDir", 58, [](T& s, Args&) { return Variant(s.GetTempDir()); })
          .method("SearchDirs", 59,
                  [](T& s, Args& a) {
                    int32_t f = 0, e = 0, d = 0;
                    std::string found = s.SearchDirs(S(a, 0), OS(a, 1), OS(a, 2), f, e, d);
                    if (!found.empty()) {
                      Out(a, 3, Variant(f));
                      Out(a, 4, Variant(e));
                      Out(a, 5, Variant(d));
                    }
                    return Variant(found);
                  })
          .method("CoreRandomize", 60,
                  [](T& s, Args& a) {
                    // Leaving the number out is not the same as passing 0: the first seeds from
                    // the clock, the second starts the fixed sequence for 0.
                    Variant n = OptArg(a, 0, Variant::Missing());
                    if (n.IsMissing()) s.CoreRandomize();
                    else s.CoreRandomize(automation::CLng(n));
                    return Variant();
                  })
          .method("CoreRnd", 61,
                  [](T& s, Args& a) {
                    Variant n = OptArg(a, 0, Variant::Missing());
                    // Without an argument the next value is drawn, while 0 repeats the last one,
                    // so a missing argument must not be turned into 0.
                    return n.IsMissing() ? s.CoreRnd() : s.CoreRnd(automation::CLng(n));
                  })
          .method("GetNextLine", 62, [](T& s, Args& a) { return Variant(s.GetNextLine(OS(a, 0))); })
          .method("RTrimLine", 63, [](T& s, Args& a) { return Variant(s.RTrimLine(S(a, 0))); })
          .method("ExistStream", 64, [](T& s, Args& a) { return s.ExistStream(*StorageArg(a, 0), S(a, 1)); })
          .method("ExistStorage", 65, [](T& s, Args& a) { return s.ExistStorage(*StorageArg(a, 0), S(a, 1)); })
          .build();
  return table;
}

}  // namespace ledgro
