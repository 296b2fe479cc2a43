/*
 * Reads and edits the streams inside a structured storage document: Load opens one stream per
 * instance, and the line, value and write methods then work at that stream's position. The
 * instances share a registry through which MakeRoomFor suspends those whose stream lies under an
 * element about to be touched; LoadAgain later reopens a suspended stream where it stood. A line
 * index and a read-ahead block cache the stream's bytes, and a write drops both. Changes are
 * committed from the stream outwards to its parent storage, but the root is not committed here.
 * The member table at the end offers the same methods to late-bound callers.
 */
#include "ledgro/CFilesIO.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/Forms.h"
#include "ledgro/GUtility.h"
#include "ledgro/Ledgro.h"
#include "scripting/FileSystem.h"
#include "scripting/TextCodec.h"
#include "storage/StorageError.h"

namespace ledgro {

using automation::Variant;
using structured::Storage;
using structured::Stream;

namespace {

const char kNotLoaded[] = "You must first Load an element in code.";

bool EndsWithNoCase(const std::string& s, const std::string& tail) {
  if (tail.size() > s.size()) return false;
  return automation::UCase(s.substr(s.size() - tail.size())) == automation::UCase(tail);
}

// The texts Load gives the storage errors.
std::string LoadErrorText(int32_t number) {
  // The cast lets codes with the top bit set, which are negative as int32_t, match the unsigned
  // labels. An unlisted number gives an empty text, and Load then keeps the error's own
  // description.
  switch (uint32_t(number)) {
    case 0x80030002: return "The file or the specified element (storage or stream) could not be found.";
    case 0x80030003: return "The path to the file could not be found.";
    case 0x80030004: return "There are insufficient resources to open another file";
    case 0x80030005:
    case 0x80030020:
      return "Access to the specified file or element is denied.  The file or "
             "element may already be opened by another party.";
    case 0x80030008: return "System error: insufficient memory available to complete operation.";
    case 0x80030013: return "Disk is write protected.";
    case 0x80030019:
      return "An error occurred during a seek operation.  You may have moved "
             "beyond the size of the stream.";
    case 0x8003001D:
      return "A disk error occurred during a write operation.  There "
             "might be a problem with the drive itself.";
    case 0x8003001E:
      return "A disk error occurred during a read operation.  There "
             "might be a problem with the drive itself.";
    case 0x80030050:
      return "The named file or element already exists.  Try using a "
             "different name or delete the element first.";
    case 0x80030070: return "There is insufficient disk space to complete the operation.";
    case 0x800300FA:
      return "An API call exited abnormally. This may indicate the system is unstable, "
             "or that something is wrong with the drive.";
    case 0x800300FC:
      return "The name is not valid. Element names are limited to 32 characters, and "
             "some punctuation is not allowed. Filenames have limits that depend on the "
             "operating system you are running under.";
    case 0x800300FF: return "Invalid Flag Error.";
    case 0x80030102:
      return "Attempted to use an object that has ceased to exist. One of the parent storages may have been deleted.";
    case 0x80030109: return "The Document or memory has been corrupted.";
    case 0x80030201: return "The file download was aborted abnormally. The file is incomplete.";
    case 30008: return "Out of memory in component, usually as a result of lack of memory in the system.";
    default: return {};
  }
}

// The top-level element of an element path, in upper case ("" for the root).
std::string TopOf(const std::string& path) {
  // Both "\Data\Sub\x" and "data" give "DATA". Without a further backslash, find yields npos and
  // substr takes the whole rest.
  std::string rest = !path.empty() && path[0] == '\\' ? path.substr(1) : path;
  return automation::UCase(rest.substr(0, rest.find('\\')));
}

int32_t ErrorNumberOfFile(const std::filesystem::filesystem_error& e) {
  return e.code() == std::errc::no_such_file_or_directory ? automation::errPathNotFound : 75;
}

// How many leading bytes of b are ASCII, counted in steps of 8.
size_t AsciiPrefix(std::string_view b) {
  size_t k = 0;
  for (uint64_t w; k + 8 <= b.size(); k += 8) {
    // Copied with memcpy because the bytes need not be aligned for a 64-bit read.
    std::memcpy(&w, b.data() + k, 8);
    // A byte outside ASCII has its top bit set. The group of 8 that holds one is not counted at
    // all, so the result is a multiple of 8 and may fall short: 13 ASCII bytes give 8. IsUtf8
    // checks the remainder anyway, and a cut after pure ASCII cannot split a character.
    if (w & 0x8080808080808080ull) break;
  }
  return k;
}

bool IsAscii(std::string_view b) {
  unsigned char any = 0;
  // The OR of all bytes keeps a top bit found anywhere, so one comparison after a loop without
  // branches is enough. An empty block counts as ASCII.
  for (char c : b) any |= static_cast<unsigned char>(c);
  return any < 0x80;
}

// IsValidUtf8, with a quick pass over the leading ASCII.
bool IsUtf8(std::string_view b) { return scripting::IsValidUtf8(b.substr(AsciiPrefix(b))); }

// The text after the UTF-8 byte-order mark that a stream may begin with (a
// spreadsheet's CSV file, imported as it is); its first line stays a line.
std::string_view WithoutByteOrderMark(std::string_view b) { return b.starts_with("\xEF\xBB\xBF") ? b.substr(3) : b; }

// Calls on(x) for every position x of b that holds c1 or c2, in order, as
// long as on returns true.
template <class F>
void ForEachOf(std::string_view b, char c1, char c2, F&& on) {
  const char* p = b.data();
  const size_t n = b.size();
  size_t k = 0;
#if defined(__SSE2__)
  const __m128i v1 = _mm_set1_epi8(c1), v2 = _mm_set1_epi8(c2);
  // Bit i of m stands for a match at byte k + i. Taking the lowest set bit and clearing it with m
  // & (m - 1) reports the matches in ascending order: m = 36 reports k + 2, then k + 5. The loop
  // after this one handles the last bytes, fewer than 16, or the whole block without SSE2.
  for (; k + 16 <= n; k += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
    unsigned m = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(x, v1), _mm_cmpeq_epi8(x, v2))));
    for (; m != 0; m &= m - 1)
      if (!on(k + size_t(__builtin_ctz(m)))) return;
  }
#endif
  for (; k < n; ++k)
    if ((p[k] == c1 || p[k] == c2) && !on(k)) return;
}

// The lines of the index: they end at CR LF, but a line's first double quote
// before its CR LF that no backslash precedes opens a quote that runs to the
// next such quote, and the line then ends at the first CR LF after it (later
// quotes on it count for nothing). The CR LF belongs to no line; the last
// line runs to the end. ends holds the running total of the lengths.
void IndexLines(std::string_view b, std::vector<std::pair<size_t, size_t>>& lines, std::vector<int64_t>& ends) {
  // Seek waits for the line's opening quote, InQuote passes over CR LF, and AfterQuote ignores
  // further quotes until the line ends. Each new line starts in Seek again.
  enum class Mode { Seek, InQuote, AfterQuote } mode = Mode::Seek;
  const size_t n = b.size();
  size_t start = 0;
  int64_t total = 0;
  auto escaped = [&](size_t x) { return x > 0 && b[x - 1] == '\\'; };
  ForEachOf(b, '\r', '"', [&](size_t x) {
    if (b[x] == '"') {
      if (mode != Mode::AfterQuote && !escaped(x)) mode = mode == Mode::Seek ? Mode::InQuote : Mode::AfterQuote;
    } else if (mode != Mode::InQuote && x + 1 < n && b[x + 1] == '\n') {
      // The bytes "ab", CR LF, "cd" give the lines (0, 2) and (4, 2) and the ends 2 and 4: the
      // totals leave out the CR LF, while the starts are true offsets in the stream.
      lines.emplace_back(start, x - start);
      total += int64_t(x - start);
      ends.push_back(total);
      start = x + 2;
      mode = Mode::Seek;
    }
    return true;
  });
  // After a final CR LF start equals n, so no empty last line is added. A quote that is never
  // closed makes the rest of the stream one line.
  if (start < n) {
    lines.emplace_back(start, n - start);
    ends.push_back(total + int64_t(n - start));
  }
}
// Where in block the CR that ends a line lies, or npos. When quotes count, a
// CR between double quotes ends nothing; inside says whether a quote is open,
// and backslash whether the byte before the block was a backslash, both
// carried from one block to the next. With escapes a quote after a backslash
// is no quote mark.
size_t LineEnd(std::string_view block, bool quotesCount, bool escapes, bool& inside, bool& backslash) {
  // Without quotes the first CR ends the line, whatever follows it.
  if (!quotesCount) return block.find('\r');
  size_t found = std::string::npos;
  ForEachOf(block, '\r', '"', [&](size_t x) {
    if (block[x] != '"') {
      // Setting found makes the callback return false, which stops the scan at this CR.
      if (!inside) found = x;
    } else if (!escapes || !(x > 0 ? block[x - 1] == '\\' : backslash)) {
      // Each quote that counts flips the state. For a quote at the start of a block the byte
      // before it lies in the previous block, which is why backslash is carried over.
      inside = !inside;
    }
    return found == std::string::npos;
  });
  // Matters only when no CR was found and the caller goes on with the next block.
  backslash = !block.empty() && block.back() == '\\';
  return found;
}

}  // namespace

void CheckElementName(const std::string& name) {
  bool bad = name.empty() || name.find_first_of("\\/:!") != std::string::npos;
  if (!bad) {
    size_t units = 0;  // UTF-16 units
    for (size_t i = 0; i < name.size(); ++i) {
      unsigned char c = static_cast<unsigned char>(name[i]);
      // Continuation bytes of UTF-8 add nothing, and a lead byte from F0 up stands for a character
      // that takes two UTF-16 units. So 31 two-byte letters pass with 62 bytes, while 16 four-byte
      // characters count as 32 and fail.
      if ((c & 0xC0) == 0x80) continue;
      units += c >= 0xF0 ? 2 : 1;
    }
    bad = units > 31;
  }
  if (bad)
    automation::Raise(
        structured::STG_E_INVALIDNAME, kProject,
        "The element name \"" + name + "\" is not valid: names hold 1 to 31 characters and none of \\ / : !");
}

// "\A\B\c" gives the storage "\A\B" and the name "c"; "c" alone gives an empty storage, which
// means the root. One leading backslash is optional. An empty path, a doubled backslash or a
// trailing one yields an empty part, which CheckElementName rejects.
ElementPath SplitElementPath(const std::string& path) {
  try {
    std::string rest = !path.empty() && path[0] == '\\' ? path.substr(1) : path;
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
      size_t cut = rest.find('\\', start);
      parts.push_back(rest.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
      if (cut == std::string::npos) break;
      start = cut + 1;
    }
    ElementPath out;
    for (const std::string& part : parts) CheckElementName(part);
    out.name = parts.back();
    for (size_t k = 0; k + 1 < parts.size(); ++k) out.storage += "\\" + parts[k];
    return out;
  } catch (...) {
    PassOnWith("Ledgro.CFilesIO::ParseElements");
  }
}

// Suspends the instances whose open stream shares the path's top-level element, including the one
// on whose behalf this is called. An instance without an open stream reports an empty path, which
// cannot equal a top that is not empty.
void MakeRoomFor(const DocumentState& document, const std::string& elementPath) {
  const std::string top = TopOf(elementPath);
  // The root path has no top-level element, so it suspends nobody.
  if (top.empty() || !document.document) return;
  // Loops over a copy, so the walk does not depend on the registry staying unchanged while streams
  // are committed.
  const std::vector<CFilesIO*> files = *State().files;
  for (CFilesIO* f : files)
    if (TopOf(f->LoadedPathIn(document)) == top) f->Suspend();
}

void MakeRoomFor(const std::string& elementPath) { MakeRoomFor(CurrentDocument(), elementPath); }

CFilesIO::CFilesIO() : CFilesIO(nullptr) {}

// Keeps the registry it joined, so that the destructor leaves that same list without asking
// State() again.
CFilesIO::CFilesIO(std::shared_ptr<DocumentState> document)
    : id_(NextInstance()), document_(std::move(document)), registry_(State().files) {
  registry_->push_back(this);
}

CFilesIO::~CFilesIO() { std::erase(*registry_, this); }

// Resume either leaves an open stream or throws, so the check after it catches instances that have
// nothing loaded. The caller chooses the text of that error.
void CFilesIO::LoadAgain(const char* text) {
  if (suspended_) Resume();
  if (!stream_) automation::Raise(ionotloaded, kProject, text);
}

// Needed whenever the stream's bytes may have changed, since both caches hold copies. Views handed
// out by GetLineView and GetLineViewByNum may point into them and end here.
void CFilesIO::DropIndex() {
  index_.reset();
  ahead_ = {};
}

// Lets go of the stream without the explicit commit that CloseLoadedFile makes, and forgets an
// error kept from a suspension.
void CFilesIO::Release() {
  stream_.reset();
  parent_.reset();
  suspended_ = false;
  suspendError_.reset();
  DropIndex();
}

// Empty when no stream is open or when it came from another document; an expired loadedDocument_
// locks to null and so fails the comparison too. The path starts with a backslash even in the
// root: the name "x" gives "\x".
std::string CFilesIO::LoadedPathIn(const DocumentState& document) const {
  if (!stream_ || !document.document || loadedDocument_.lock() != document.document) return {};
  return loaded_.storage + "\\" + loaded_.name;
}

// Lets the stream go for another operation's sake. A failed commit is kept rather than thrown,
// because the caller is usually working for something else; it is raised at this instance's next
// use or close.
void CFilesIO::Suspend() {
  if (!stream_) return;
  // Read before the commit, which gives up stream_. Resume seeks back to it.
  suspendedAt_ = stream_->Position();
  // The bytes may change while the stream is let go.
  DropIndex();
  try {
    CommitLoaded();
  } catch (const automation::Error& e) {
    suspendError_ = e;
  }
  suspended_ = true;
}

void CFilesIO::RaiseSuspendError() {
  if (!suspendError_) return;
  automation::Error e = std::move(*suspendError_);
  // Cleared before the throw, so that the error is reported once.
  suspendError_.reset();
  throw e;
}

void CFilesIO::Resume() {
  // Cleared first: if anything below throws, the instance counts as not loaded and the next use
  // says so, instead of trying again.
  suspended_ = false;
  RaiseSuspendError();
  auto gone = [] {
    automation::Raise(structured::STG_E_REVERTED, kProject, structured::StorageErrorText(structured::STG_E_REVERTED));
  };
  // Reverted or closed meanwhile: the stream ceased to exist, as an open one would.
  const DocumentState& d = Doc();
  // The stream may be reopened only in the same document and with the same count of reverts as at
  // loading. Otherwise the element found under that name might not be the one that was loaded.
  if (!d.document || loadedDocument_.lock() != d.document || loadedReverts_ != d.reverts) gone();
  bool there = false;
  try {
    // Opened without creating, so a stream deleted in the meantime does not come back empty. A
    // not-found error, as for a missing storage on the path, ends in the same "gone" error as a
    // missing stream.
    there = OpenLoaded(loaded_, false);
  } catch (const automation::Error& e) {
    if (e.Number() != structured::STG_E_FILENOTFOUND) throw;
  }
  if (!there) gone();
  stream_->Seek(int64_t(suspendedAt_), 0);
}

std::shared_ptr<Storage> CFilesIO::OpenPath(const std::string& storagePath, uint32_t mode) {
  const DocumentState& d = Doc();
  const std::shared_ptr<Storage>& root = d.Document();
  // An empty path returns the document itself, not a new object. Callers rely on this when they
  // compare the result with the document to decide whether to commit.
  if (storagePath.empty()) return root;
  return root->OpenStorage(storagePath, d.ElementMode(mode));
}

// Goes down one level at a time and creates what is missing. For "\A\B" sofar is "\A" and then
// "\A\B". Starting at 1 skips the leading backslash, and an empty path never enters the loop.
void CFilesIO::CreatePath(const std::string& storagePath) {
  try {
    const DocumentState& d = Doc();
    std::shared_ptr<Storage> current = d.Document();
    std::string sofar;
    size_t start = 1;
    while (start <= storagePath.size()) {
      size_t cut = storagePath.find('\\', start);
      std::string part = storagePath.substr(start, cut == std::string::npos ? std::string::npos : cut - start);
      // When the check itself fails, the storage counts as missing, and it is left to
      // CreateStorage to succeed or raise.
      bool there = false;
      try {
        there = ExistElement(*current, part, structured::ElementStorage);
      } catch (const automation::Error&) {}
      if (!there) current->CreateStorage(part, kModeReadWrite);
      sofar += "\\" + part;
      // The storages open so far are let go of before the path is opened again.
      current.reset();
      current = d.Document()->OpenStorage(sofar, d.ElementMode(kModeReadWrite));
      if (cut == std::string::npos) break;
      start = cut + 1;
    }
  } catch (...) {
    PassOnWith("|Ledgro.CFilesIO::CreatePath");
  }
}

// True when the stream was there already, false when it has just been created empty; a failure
// raises.
bool CFilesIO::Load(const std::string& Name) {
  try {
    // Commits the previous stream before anything about the new one is looked at, so even a Load
    // that then fails leaves the previous stream closed.
    CloseLoadedFile();
    // The index outlives a close and a new Load of the same element, which spares reading the
    // stream again. It is kept when Name ends in its identity, ignoring case, and the document has
    // not changed.
    if (index_ && (!EndsWithNoCase(Name, index_->identity) || index_->document.lock() != Doc().document)) DropIndex();
    return OpenLoaded(SplitElementPath(Name), true);
  } catch (automation::Error& e) {
    std::string text = LoadErrorText(e.Number());
    if (!text.empty()) e.setDescription(text);
    PassOnWith("|Ledgro.CFilesIO::Load");
  } catch (...) {
    PassOnWith("|Ledgro.CFilesIO::Load");
  }
}

// Checks each storage on the path before opening it, so a missing level gives false instead of an
// error. A storage that bears the final name does not count, as only a stream does.
bool CFilesIO::Exists(const std::string& Name) {
  try {
    ElementPath p = SplitElementPath(Name);
    const DocumentState& d = Doc();
    // Open streams below the same top-level element are let go first, because the walk opens the
    // storages they lie in.
    MakeRoomFor(d, p.storage + "\\" + p.name);
    std::shared_ptr<Storage> storage = d.Document();
    size_t start = 1;
    while (start <= p.storage.size()) {
      const size_t cut = p.storage.find('\\', start);
      const std::string part = p.storage.substr(start, cut == std::string::npos ? std::string::npos : cut - start);
      if (!ExistElement(*storage, part, structured::ElementStorage)) return false;
      storage = storage->OpenStorage(part, d.ElementMode(kModeRead));
      if (cut == std::string::npos) break;
      start = cut + 1;
    }
    return ExistElement(*storage, p.name, structured::ElementStream);
  } catch (...) {
    PassOnWith("|Ledgro.CFilesIO::Exists");
  }
}

// Shared by Load, which creates what is missing, and Resume, which does not. Other holders are
// suspended before the path is created or opened. Returns whether the stream existed; without
// create, a missing one returns before any of the loaded state is set.
bool CFilesIO::OpenLoaded(const ElementPath& p, bool create) {
  const DocumentState& d = Doc();
  MakeRoomFor(d, p.storage + "\\" + p.name);
  if (create && !p.storage.empty()) CreatePath(p.storage);
  std::shared_ptr<Storage> storage = OpenPath(p.storage, kModeTransacted);
  bool there = ExistElement(*storage, p.name, structured::ElementStream);
  if (!there && !create) return false;
  ahead_ = {};
  stream_ = there ? storage->OpenStream(p.name, d.ElementMode(kModeReadWrite))
                  : storage->CreateStream(p.name, kModeReadWrite);
  // The parent is held because CommitLoaded must commit it after the stream.
  parent_ = storage;
  loaded_ = p;
  // The document and its count of reverts are what Resume compares against.
  loadedDocument_ = d.document;
  loadedReverts_ = d.reverts;
  return there;
}

int32_t CFilesIO::SeekInFile(int32_t SeekPos) {
  try {
    Stream& s = Loaded(kNotLoaded);
    // -1 leaves the position alone, so a call with -1 just tells where the stream stands.
    if (SeekPos != -1) s.Seek(SeekPos, 0);
    return int32_t(s.Position());
  } catch (...) {
    PassOnWith("Ledgro.CFilesIO::SeekInFile");
  }
}

// Filled in a local object and installed at the very end, so an error on the way leaves no partial
// index. An empty stream gives an index with no lines.
void CFilesIO::BuildIndex() {
  Stream& s = Loaded(kNotLoaded);
  auto index = std::make_unique<LineIndex>();
  index->size = s.Size();
  if (index->size > 0) {
    // One copy of the bytes, which the stream fills.
    try {
      index->bytes = std::make_unique_for_overwrite<char[]>(size_t(index->size));
      // Room for lines of about 32 bytes.
      index->lines.reserve(size_t(index->size / 32) + 1);
      index->ends.reserve(size_t(index->size / 32) + 1);
    } catch (const std::bad_alloc&) {
      automation::Raise(automation::errOutOfMemory, "Ledgro::GetLineByNum", "Not enough memory to load file");
    }
    // The position is put back after the read, so numbered access does not disturb someone reading
    // on with GetLineView.
    const uint64_t at = s.Position();
    s.Seek(0, 0);
    s.Read(index->bytes.get(), size_t(index->size));
    s.Seek(int64_t(at), 0);
    const std::string_view bytes(index->bytes.get(), size_t(index->size));
    // Decided once for the whole stream: a single invalid sequence makes every indexed line go
    // through DecodeAnsi. GetLineView, by contrast, decides line by line.
    index->utf8 = IsUtf8(bytes);
    IndexLines(bytes, index->lines, index->ends);
  }
  index->identity = parent_->ElementName() + "\\" + s.ElementName();
  index->document = loadedDocument_;
  index_ = std::move(index);
}

// Trims in a fixed order: the byte-order mark on the first line, then leading bytes up to 32 such
// as spaces and tabs, then one closing NUL. Blanks at the end of the line stay.
std::string_view CFilesIO::LineBytes(size_t k) const {
  auto [start, length] = index_->lines[k];
  std::string_view line(index_->bytes.get() + start, length);
  if (start == 0) line = WithoutByteOrderMark(line);
  while (!line.empty() && static_cast<unsigned char>(line.front()) <= 32) line.remove_prefix(1);
  if (!line.empty() && line.back() == '\0') line.remove_suffix(1);
  return line;
}

std::string CFilesIO::LineText(size_t k) {
  const std::string_view line = LineBytes(k);
  return index_->utf8 ? std::string(line) : scripting::DecodeAnsi(line);
}

// Turns a line number counted from 1 into an index, building the index on first use. With three
// lines, 1 to 3 are valid, and 0 or 4 raises.
size_t CFilesIO::IndexOfLine(int32_t lngLineNum) {
  if (!index_) BuildIndex();
  if (lngLineNum < 1 || size_t(lngLineNum) > index_->lines.size())
    automation::Raise(automation::errSubscript, kProject);
  return size_t(lngLineNum) - 1;
}

std::string CFilesIO::GetLineByNum(int32_t lngLineNum) { return LineText(IndexOfLine(lngLineNum)); }

// The view points into the index or, for decoded text, into numbered_. It holds until the index is
// dropped or the next call decodes another line.
std::string_view CFilesIO::GetLineViewByNum(int32_t lngLineNum) {
  const std::string_view line = LineBytes(IndexOfLine(lngLineNum));
  if (index_->utf8) return line;
  numbered_ = scripting::DecodeAnsi(line);
  return numbered_;
}

std::string CFilesIO::GetLineByByte(int32_t lngByteNum) {
  if (!index_) BuildIndex();
  // Finds the first line whose running total exceeds the number. Lines of 5 and 3 bytes have the
  // ends 5 and 8, so 4 gives the first line, 5 the second, and 8 raises. Line ends are not
  // counted, and an empty line is not reached this way because its total equals the one before.
  auto it = std::upper_bound(index_->ends.begin(), index_->ends.end(), int64_t(lngByteNum));
  if (it == index_->ends.end()) automation::Raise(automation::errSubscript, kProject);
  return LineText(size_t(it - index_->ends.begin()));
}

int32_t CFilesIO::GetNumLines() {
  if (!index_) BuildIndex();
  return int32_t(index_->lines.size());
}

// Returns the cached bytes from at to the end of their block, or nothing at the end of the stream.
// With a block cached from 65536, a call for 70000 starts 4464 bytes into it. A refill overwrites
// the block, so earlier views must be used up before the next call.
std::string_view CFilesIO::Ahead(Stream& s, uint64_t at, uint64_t size) {
  if (ahead_.size != size || at < ahead_.at || at >= ahead_.at + ahead_.bytes.size()) [[unlikely]] {
    if (at >= size) return {};
    FillAhead(s, at, size);
  }
  return std::string_view(ahead_.bytes).substr(size_t(at - ahead_.at));
}

void CFilesIO::FillAhead(Stream& s, uint64_t at, uint64_t size) {
  constexpr uint64_t kBlock = 64 << 10;
  // The last block is shorter, as no more than size - at bytes remain. The second resize cuts it
  // to what Read delivered.
  ahead_.bytes.resize(size_t(std::min(kBlock, size - at)));
  // This moves the stream's position, so GetLineView sets it again before returning a line.
  s.Seek(int64_t(at), 0);
  ahead_.bytes.resize(s.Read(ahead_.bytes.data(), ahead_.bytes.size()));
  ahead_.at = at;
  ahead_.size = size;
  ahead_.ascii = IsAscii(ahead_.bytes);
}

// Returns the line at the position without its line end and leaves the stream after it. A CR ends
// a line and takes a following LF with it; a lone LF ends nothing. The view points into the
// read-ahead block or line_, so copy it before the next call on this instance.
std::string_view CFilesIO::GetLineView(int32_t SeekPos) {
  try {
    Stream& s = Loaded(kNotLoaded);
    // Any negative position means to read on from where the stream stands.
    if (SeekPos >= 0) s.Seek(SeekPos, 0);
    const uint64_t size = s.Size();
    uint64_t at = s.Position();
    if (at >= size) return {};
    if (at == 0) {
      const std::string_view first = Ahead(s, 0, size);
      // Becomes 3 after a byte-order mark and 0 otherwise. A stream that holds nothing but the
      // mark then gives an empty line and is left at its end.
      at = first.size() - WithoutByteOrderMark(first).size();
    }
    if (at >= size) {
      s.Seek(int64_t(at), 0);
      return {};
    }
    bool inside = false, backslash = false;
    std::string_view block = Ahead(s, at, size);
    size_t end = LineEnd(block, filterQuotes_, escapedQuotes_, inside, backslash);
    // Bytes from blocks that hold only ASCII need no check.
    bool ascii = ahead_.ascii;
    // The common case, which copies nothing. For "ab", CR LF, "cd" read from 0, end is 2, the
    // position becomes 4 and the view is "ab". A CR in the block's last byte does not qualify,
    // since the byte after it is not at hand.
    if (end != std::string_view::npos && end + 1 < block.size()) {
      // The line and the byte after its CR in the block at hand.
      s.Seek(int64_t(at + end + 1 + (block[end + 1] == '\n')), 0);
      std::string_view line = block.substr(0, end);
      if (ascii || IsUtf8(line)) return line;
      line_ = scripting::DecodeAnsi(line);
      return line_;
    }
    // Reached when the line runs into another block, ends at the block's last byte or is the last
    // one without a CR.
    line_.clear();
    bool ended = false;
    for (;;) {
      ended = end != std::string_view::npos;
      // Appended before Ahead is called again, because a refill replaces the bytes that block
      // points to. With end at npos the whole block is taken.
      line_.append(block.substr(0, end));
      at += ended ? end + 1 : block.size();
      if (ended || (block = Ahead(s, at, size)).empty()) break;
      ascii = ascii && ahead_.ascii;
      end = LineEnd(block, filterQuotes_, escapedQuotes_, inside, backslash);
    }
    if (ended) {
      // A LF right after the CR belongs to the line.
      std::string_view next = Ahead(s, at, size);
      if (!next.empty() && next.front() == '\n') ++at;
    } else if (!line_.empty() && line_.back() == '\r') {
      line_.pop_back();  // a CR inside quotes at the end of the stream
    }
    s.Seek(int64_t(at), 0);
    // Checked on the joined line, since a character may be split between two blocks. The check is
    // skipped when each block used was pure ASCII.
    if (!ascii && !IsUtf8(line_)) line_ = scripting::DecodeAnsi(line_);
    return line_;
  } catch (...) {
    PassOnWith("|Ledgro.CFilesIO::GetLine");
  }
}

// For a string, its present size says how many bytes to read: one of size 10 asks for 10 bytes and
// comes back shorter near the end of the stream. Other values are left to the stream's ReadValue.
void CFilesIO::GetFromFile(Variant& vData, int32_t SeekPos) {
  try {
    Stream& s = Loaded(kNotLoaded);
    if (vData.IsString()) {
      if (SeekPos != -1) s.Seek(SeekPos, 0);
      std::string bytes(vData.String().size(), '\0');
      bytes.resize(s.Read(bytes.data(), bytes.size()));
      vData = Variant(scripting::TextOfBytes(std::move(bytes)));
      return;
    }
    s.ReadValue(vData, SeekPos);
  } catch (...) {
    PassOnWith("|Ledgro.CFilesIO::GetFromFile");
  }
}

// Uses stream_ directly, so callers go through Loaded first to have it resumed or an error raised.
// With -1 the bytes go in at the current position.
void CFilesIO::Write(std::string_view bytes, int32_t SeekPos) {
  Stream& s = *stream_;
  if (SeekPos != -1) s.Seek(SeekPos, 0);
  s.Write(bytes.data(), bytes.size());
  // After the write, so that neither cache answers with the old bytes.
  DropIndex();
  dirty_ = true;
}

void CFilesIO::PutInFile(const Variant& vData, int32_t SeekPos) {
  try {
    Stream& s = Loaded(kNotLoaded);
    if (vData.IsString()) {
      Write(scripting::EncodeText(vData.String()), SeekPos);
      return;
    }
    s.WriteValue(vData, SeekPos);
    DropIndex();
    dirty_ = true;
  } catch (...) {
    PassOnWith("|Ledgro.CFilesIO::PutInFile");
  }
}

void CFilesIO::PutText(std::string_view text, int32_t SeekPos) {
  try {
    // Called for its effect: it brings back a suspended stream or raises, before Write touches
    // stream_.
    Loaded(kNotLoaded);
    // Streams hold UTF-8 as it is: EncodeText's bytes, without its copy.
    Write(text, SeekPos);
  } catch (...) {
    PassOnWith("|Ledgro.CFilesIO::PutInFile");
  }
}

void CFilesIO::PutLine(const std::string& strOutput, int32_t SeekPos) {
  try {
    Loaded("You must first Load and element in code.");
    // The CR LF added here is the line end that both GetLineView and the line index look for.
    Write(scripting::EncodeText(strOutput) + "\r\n", SeekPos);
  } catch (...) {
    PassOnWith("|Ledgro.CFilesIO::PutString");
  }
}

// Afterwards the instance has no stream until the next Load; calling this again does nothing.
void CFilesIO::CloseLoadedFile() {
  if (suspended_) {
    // Committed when it was let go.
    suspended_ = false;
    // The commit took place at suspension, so what is left to report is an error kept from it.
    RaiseSuspendError();
    return;
  }
  CommitLoaded();
}

// The members are emptied before the commits, so the instance is unloaded even when one of them
// throws.
void CFilesIO::CommitLoaded() {
  if (!stream_) return;
  ahead_ = {};
  std::shared_ptr<Stream> stream = std::move(stream_);
  std::shared_ptr<Storage> parent = std::move(parent_);
  stream->Commit(0);
  // The stream is committed first, then the storage around it, since a transacted parent passes on
  // only what has reached it. When the parent is the document itself, that commit is left out.
  if (parent != loadedDocument_.lock()) parent->Commit(0);
}

// Replaces the stream with a new, empty one of the same name and keeps it loaded. With nothing
// loaded it returns quietly, and a suspended stream is resumed first.
void CFilesIO::Clear() {
  try {
    if (!stream_ && !suspended_) return;
    Loaded(kNotLoaded);
    // The name is taken while the stream is open, because the stream must be let go before its
    // element can be destroyed.
    const std::string name = stream_->ElementName();
    const bool inRoot = parent_ == loadedDocument_.lock();
    stream_.reset();
    parent_->DestroyElement(name);
    if (!inRoot) parent_->Commit(0);
    stream_ = parent_->CreateStream(name, kModeReadWrite);
    if (!inRoot) parent_->Commit(0);
    DropIndex();
    dirty_ = true;
  } catch (...) {
    PassOnWith("|Ledgro.CFilesIO::Clear");
  }
}

// OldName is a path but NewName a bare name, so an element stays in its storage. Both are checked
// before CloseLoadedFile, so an invalid name leaves the loaded stream open.
void CFilesIO::Rename(const std::string& OldName, const std::string& NewName) {
  try {
    DropIndex();
    CheckElementName(NewName);
    ElementPath p = SplitElementPath(OldName);
    CloseLoadedFile();
    MakeRoomFor(Doc(), p.storage + "\\" + p.name);
    std::shared_ptr<Storage> storage = OpenPath(p.storage, kModeTransacted);
    storage->RenameElement(p.name, NewName);
    // A nested storage was opened for this call alone, so without a commit the new name would be
    // lost when it is released.
    if (storage != Doc().document) storage->Commit(0);
  } catch (...) {
    PassOnWith("|Ledgro.CFilesIO::Rename");
  }
}

void CFilesIO::Delete(const std::string& Name) {
  try {
    ElementPath p = SplitElementPath(Name);
    // Closes whatever this instance has loaded, even another element; MakeRoomFor then suspends
    // the other instances near the one to be deleted.
    CloseLoadedFile();
    DropIndex();
    MakeRoomFor(Doc(), p.storage + "\\" + p.name);
    std::shared_ptr<Storage> storage = OpenPath(p.storage, kModeTransacted);
    storage->DestroyElement(p.name);
    if (storage != Doc().document) storage->Commit(0);
    dirty_ = true;
  } catch (...) {
    PassOnWith("|Ledgro.CFilesIO::Delete");
  }
}

// Lists the names of one kind of element directly inside a storage, without going deeper. An empty
// strStorage means the root. Without any match the result is an empty Variant, not an array of no
// elements, so callers must test for it.
Variant CFilesIO::Enumerate(std::string& strStorage, structured::ElementType type) {
  // Changes the caller's string, and EnumArgs passes the shortened text back to late-bound
  // callers.
  if (!strStorage.empty() && strStorage[0] == '\\') strStorage.erase(0, 1);
  const DocumentState& d = Doc();
  MakeRoomFor(d, strStorage);
  std::shared_ptr<Storage> storage =
      strStorage.empty() ? d.Document() : d.Document()->OpenStorage(strStorage, d.ElementMode(kModeRead));
  std::vector<Variant> names;
  std::string name;
  // Flag 0 starts the enumeration and 1 continues it, until ElementEnd is returned.
  for (int32_t flag = 0;; flag = 1) {
    structured::ElementType t = storage->Enumerate(flag, name);
    if (t == structured::ElementEnd) break;
    if (t == type) names.emplace_back(name);
  }
  if (names.empty()) return Variant();
  return Variant(automation::SafeArray::FromVector(std::move(names), automation::vbString));
}

Variant CFilesIO::EnumStreams(std::string& strStorage) {
  try {
    return Enumerate(strStorage, structured::ElementStream);
  } catch (...) {
    PassOnWith("|Ledgro.CFilessIO::EnumStream");
  }
}

Variant CFilesIO::EnumStorages(std::string& strStorage) {
  try {
    return Enumerate(strStorage, structured::ElementStorage);
  } catch (...) {
    PassOnWith("|Ledgro.CFilessIO::EnumStorages");
  }
}

bool CFilesIO::EOFStream() {
  const Stream& s = Loaded("Stream not loaded.");
  // An empty stream is at its end at once.
  return s.Position() >= s.Size();
}

uint64_t CFilesIO::LoadedSize() { return Loaded("Stream not loaded.").Size(); }

// Returns false only when the source cannot be opened because of access, after telling the user;
// other failures raise. FileLocation is replaced by its full form when nothing is found there.
bool CFilesIO::Import(std::string& FileLocation, const std::string& Name) {
  try {
    GUtility& u = *GUtility::Instance();
    if (!u.ExistFileDir(FileLocation)) {
      FileLocation = u.GetFileFullSpec(FileLocation);
      automation::Raise(automation::errFileNotFound, kProject, "The file \"" + FileLocation + "\" was not found.");
    }
    ElementPath p = SplitElementPath(Name);
    std::string bytes;
    try {
      // The source is read whole before the document is touched, so a failed read changes nothing
      // in it.
      bytes = scripting::ReadBinaryFile(FileLocation);
    } catch (const automation::Error& e) {
      if (e.Number() != automation::errPermissionDenied && e.Number() != 75) throw;
      forms::MsgBox("The file \"" + FileLocation + "\" is already in use.  \r\n" +
                        "Please close any application that is using it or choose " + "another file.",
                    forms::vbInformation, "Can't open file");
      return false;
    }
    CloseLoadedFile();
    MakeRoomFor(Doc(), p.storage + "\\" + p.name);
    if (!p.storage.empty()) CreatePath(p.storage);
    std::shared_ptr<Storage> storage = OpenPath(p.storage, kModeTransacted);
    // Decides both how a failed import is undone and whether a commit is needed.
    const bool inRoot = storage == Doc().document;
    // The copy goes in under a passing name; the old element makes way only
    // when the copy is complete.
    std::string passing;
    // The empty name forces the first round. If "CONTENTS~0" is taken by a stream or a storage,
    // "CONTENTS~1" is tried next, and so on.
    for (int k = 0; passing.empty() || ExistElement(*storage, passing, structured::ElementStream) ||
                    ExistElement(*storage, passing, structured::ElementStorage);
         ++k)
      passing = "CONTENTS~" + std::to_string(k);
    try {
      std::shared_ptr<Stream> copy = storage->CreateStream(passing, kModeReadWrite);
      copy->Write(bytes.data(), bytes.size());
      // The copy is let go before its element is renamed.
      copy.reset();
      // Whatever bears the target name makes way, be it a stream or a whole storage.
      if (ExistElement(*storage, p.name, structured::ElementStream) ||
          ExistElement(*storage, p.name, structured::ElementStorage))
        storage->DestroyElement(p.name);
      storage->RenameElement(passing, p.name);
    } catch (...) {
      // In the root the half-made copy has to be removed by hand. In a nested transacted storage
      // it goes away with the uncommitted changes. A failure of the removal is swallowed so that
      // the first error is the one passed on.
      if (inRoot) {
        try {
          storage->DestroyElement(passing);
        } catch (...) {}
      }
      throw;
    }
    if (!inRoot) storage->Commit(0);
    DropIndex();
    dirty_ = true;
    return true;
  } catch (...) {
    PassOnWith("|Ledgro.CFilesIO::Import");
  }
}

// Copies a stream out to disk in blocks and reports progress in percent. The target's directory
// must exist, and an existing target is refused unless Replace is set.
void CFilesIO::Export(const std::string& Name, const std::string& FileLocation, bool Replace) {
  try {
    GUtility& u = *GUtility::Instance();
    if (!Replace && u.ExistFileDir(FileLocation)) automation::Raise(automation::errFileExists, kProject);
    if (!u.ExistFileDir(u.GetFileDir(FileLocation))) automation::Raise(automation::errBadFileName, kProject);
    ElementPath p = SplitElementPath(Name);
    MakeRoomFor(Doc(), p.storage + "\\" + p.name);
    std::shared_ptr<Storage> storage = OpenPath(p.storage, kModeTransactedRead);
    if (!ExistElement(*storage, p.name, structured::ElementStream))
      automation::Raise(ioElementNotFound, kProject, "Element not found.");
    std::shared_ptr<Stream> stream = storage->OpenStream(p.name, kModeRead);

    const std::string target = u.GetFileFullSpec(FileLocation);
    // A new file of its own beside the target, renamed to it when whole;
    // what killed exports to the target left goes first.
    std::optional<scripting::FileBeside> out;
    try {
      scripting::RemoveLeftovers(target);
      out.emplace(target, "exporting");
    } catch (const std::system_error& e) {
      automation::Raise(75, kProject, automation::StandardDescription(75) + " (" + e.code().message() + ")");
    }
    StartOperation();
    const uint64_t size = stream->Size();
    // A hundredth of the size, rounded up, but at least 4096 bytes. A stream of 1,000,000 bytes
    // goes in 100 blocks of 10,000, one of 10,000 bytes in three, reported as 41, 82 and 100.
    const size_t block = size_t(std::max<uint64_t>(4096, (size + 99) / 100));
    std::string buffer(block, '\0');
    // Starting at -1 lets even a first value of 0 be reported, while equal values in a row are
    // reported once.
    int16_t last = -1;
    try {
      while (stream->Position() < size) {
        size_t n = stream->Read(buffer.data(), block);
        if (n == 0) break;
        out->Write(buffer.data(), n);
        int16_t x = int16_t(std::lround(double(stream->Position()) / double(size) * 100.0));
        if (x != last) {
          last = x;
          PercentDone(x);
        }
      }
      // The target can turn up while the copy runs, after the check at the start, which is why
      // file_exists is told apart below.
      out->Commit(Replace);
    } catch (const std::system_error& e) {
      const int32_t n = e.code() == std::errc::file_exists ? automation::errFileExists : 61;
      automation::Raise(n, kProject, automation::StandardDescription(n) + " (" + e.code().message() + ")");
    }
    FinishOperation();
  } catch (const std::filesystem::filesystem_error& e) {
    // Raised inside its own try so that PassOnWith runs while the converted error, not the
    // filesystem one, is being handled.
    try {
      automation::Raise(ErrorNumberOfFile(e), kProject);
    } catch (...) {
      PassOnWith("|Ledgro.CFilesIO::Export");
    }
  } catch (...) {
    PassOnWith("|Ledgro.CFilesIO::Export");
  }
}

}  // namespace ledgro

namespace ledgro {

using automation::Arg;
using automation::Args;
using automation::OptArg;

namespace {
// A listing with its optional storage argument written back.
template <class F>
Variant EnumArgs(Args& a, F list) {
  // A missing argument lists the root. The storage text is written back only when the caller
  // passed one, as there is otherwise nothing to write to.
  std::string storage = automation::CStr(OptArg(a, 0, Variant(std::string())));
  Variant out = list(storage);
  if (!a.empty() && !a[0].IsMissing()) a[0] = Variant(storage);
  return out;
}
}  // namespace

// The table is built on the first call and shared by all instances, so its functions get the
// instance as s and must not capture one. The getter and setter of a property share one number.
const automation::MemberTable& CFilesIO::Members() const {
  using T = CFilesIO;
  auto text = [](Args& a, size_t i) { return automation::CStr(Arg(a, i)); };
  // A position left out becomes -1, which the methods take as the current position.
  auto pos = [](Args& a, size_t i) { return automation::CLng(OptArg(a, i, Variant(int32_t(-1)))); };
  static const automation::MemberTable table =
      automation::MemberBuilder<T>()
          .get("Dirty", 1, [](T& s, Args&) { return Variant(s.Dirty()); })
          .let("Dirty", 1,
               [](T& s, Args& a) {
                 // The new value of a property is the last argument.
                 s.setDirty(automation::CBool(a.back()));
                 return Variant();
               })
          .method("Import", 2,
                  [=](T& s, Args& a) {
                    std::string file = text(a, 0);
                    bool ok = s.Import(file, text(a, 1));
                    // Written back because Import may have replaced the text with the full path.
                    a[0] = Variant(file);
                    return Variant(ok);
                  })
          .method("Export", 3,
                  [=](T& s, Args& a) {
                    // Replace keeps its declared default, since late-bound callers have no
                    // argument for it.
                    s.Export(text(a, 0), text(a, 1));
                    return Variant();
                  })
          .method("Delete", 4,
                  [=](T& s, Args& a) {
                    s.Delete(text(a, 0));
                    return Variant();
                  })
          .method("Load", 5, [=](T& s, Args& a) { return Variant(s.Load(text(a, 0))); })
          .method("SeekInFile", 6, [=](T& s, Args& a) { return Variant(s.SeekInFile(pos(a, 0))); })
          .method("GetLineByNum", 7, [](T& s, Args& a) { return Variant(s.GetLineByNum(automation::CLng(Arg(a, 0)))); })
          .method("GetLineByByte", 8,
                  [](T& s, Args& a) { return Variant(s.GetLineByByte(automation::CLng(Arg(a, 0)))); })
          .method("GetNumLines", 9, [](T& s, Args&) { return Variant(s.GetNumLines()); })
          .method("GetLine", 10,
                  [=](T& s, Args& a) {
                    std::string line = s.GetLine(pos(a, 0));
                    // Sets the caller's position to -1 after use, so a loop that passes the same
                    // variable reads on: with 0 the first call returns the first line and the next
                    // call the second.
                    if (!a.empty() && !a[0].IsMissing() && automation::CLng(a[0]) >= 0) a[0] = Variant(int32_t(-1));
                    return Variant(std::move(line));
                  })
          .method("GetFromFile", 11,
                  [=](T& s, Args& a) {
                    Arg(a, 0);
                    // The argument itself is passed, not a copy, so the value read lands in the
                    // caller's variable, whose string size also sets how much is read.
                    s.GetFromFile(a[0], pos(a, 1));
                    return Variant();
                  })
          .method("PutInFile", 12,
                  [=](T& s, Args& a) {
                    s.PutInFile(Arg(a, 0), pos(a, 1));
                    return Variant();
                  })
          .method("PutLine", 13,
                  [=](T& s, Args& a) {
                    s.PutLine(text(a, 0), pos(a, 1));
                    return Variant();
                  })
          .method("CloseLoadedFile", 14,
                  [](T& s, Args&) {
                    s.CloseLoadedFile();
                    return Variant();
                  })
          .method("Clear", 15,
                  [](T& s, Args&) {
                    s.Clear();
                    return Variant();
                  })
          .method("Rename", 16,
                  [=](T& s, Args& a) {
                    s.Rename(text(a, 0), text(a, 1));
                    return Variant();
                  })
          .method("EnumStreams", 17,
                  [](T& s, Args& a) { return EnumArgs(a, [&](std::string& p) { return s.EnumStreams(p); }); })
          .method("EnumStorages", 18,
                  [](T& s, Args& a) { return EnumArgs(a, [&](std::string& p) { return s.EnumStorages(p); }); })
          .get("FilterQuotes", 19, [](T& s, Args&) { return Variant(s.FilterQuotes()); })
          .let("FilterQuotes", 19,
               [](T& s, Args& a) {
                 s.setFilterQuotes(automation::CBool(a.back()));
                 return Variant();
               })
          .get("EOFStream", 20, [](T& s, Args&) { return Variant(s.EOFStream()); })
          .get("ClassDebugID", 21, [](T& s, Args&) { return s.ClassDebugID(); })
          .build();
  return table;
}

}  // namespace ledgro
