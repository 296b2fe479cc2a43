/*
 * Opens, creates and converts compound files, and keeps documents that live in memory. Each way in
 * prepares a node tree and a RootState and passes both to Storage::MakeRoot, which does the rest.
 * A state without a path marks a document with no file behind it, and Storage then skips all file
 * access. In-memory roots are held by number: NewBackingHandle reserves one, CreateRootStorage
 * fills it and ReleaseHandle gives it up.
 */
#include "storage/Root.h"

#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <new>

#include "storage/CompoundFile.h"
#include "storage/FileHandle.h"
#include "storage/Model.h"
#include "storage/StorageState.h"

namespace structured {

using detail::Node;
using detail::NodeKind;

namespace {

std::shared_ptr<Node> EmptyRoot() {
  auto n = std::make_shared<Node>();
  n->kind = NodeKind::Root;
  n->created = n->modified = detail::FileTimeNow();
  return n;
}

// Turns running out of memory into a storage error; errors raised by the reader itself pass
// through unchanged.
std::shared_ptr<Node> ReadTree(std::shared_ptr<const detail::ByteSource> source) {
  try {
    return detail::ReadCompoundFile(std::move(source));
  } catch (const std::bad_alloc&) {
    RaiseStorage(ComponentOutOfMemory, "Root::OpenCompoundFile");
  }
}

// Days from 1 March of year 0 style civil date arithmetic.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // January and February count to the year before, which puts the leap day at the end of the
  // counted year.
  y -= m <= 2;
  // Rounds down for negative years too, where plain division would round towards zero.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = unsigned(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era of 400 years has 146097 days. For 1 January 1970 the era is 4 and doe is 135080, so
  // 584388 + 135080 - 719468 gives day 0.
  return era * 146097 + int64_t(doe) - 719468;
}

}  // namespace

std::shared_ptr<Storage> Root::OpenCompoundFile(const std::string& path, uint32_t mode) {
  detail::Mode m = detail::ParseMode(mode, true, "Root::OpenCompoundFile");
  if (m.create || m.convert)
    RaiseStorage(STG_E_INVALIDFLAG, "Root::OpenCompoundFile", "create or convert when opening");
  std::shared_ptr<detail::FileHandle> file = detail::FileHandle::Open(path, mode);
  std::shared_ptr<Node> tree = ReadTree(file);
  auto state = std::make_shared<detail::RootState>();
  state->path = path;
  state->mode = mode;
  // The state shares ownership of the handle, which keeps the file open as long as the state
  // lives.
  state->file = file;
  return Storage::MakeRoot(state, tree, mode, path);
}

bool Root::IsCompoundFile(const std::string& path) const {
  // With an error code a missing or unreachable path gives false instead of an exception.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  std::string head(512, '\0');
  // A file shorter than 512 bytes fails this read and does not count as a compound file.
  if (!in.read(head.data(), 512)) return false;
  return detail::HasCompoundSignature(detail::MemorySource(head));
}

std::shared_ptr<Storage> Root::CreateCompoundFile(const std::string& path, uint32_t mode) {
  const char* member = "Root::CreateCompoundFile";
  detail::Mode m = detail::ParseMode(mode, true, member);
  if (!m.writes) RaiseStorage(STG_E_INVALIDFLAG, member, "a new file needs write access");
  std::error_code ec;
  bool exists = std::filesystem::exists(path, ec);
  if (exists && !m.create && !m.convert) RaiseStorage(STG_E_FILEALREADYEXISTS, member, path);
  auto state = std::make_shared<detail::RootState>();
  state->path = path;
  state->mode = mode;
  std::shared_ptr<Node> tree = EmptyRoot();
  if (exists) state->file = detail::FileHandle::Open(path, mode);  // refused while another opener denies it
  // Convert with no file at the path falls through and creates an empty compound file.
  if (exists && m.convert) {
    auto contents = std::make_shared<Node>();
    contents->kind = NodeKind::Stream;
    contents->name = u"CONTENTS";
    // The bytes are taken now: the plain file is shared with other openers and
    // may change, while a copy of the stream must keep what it copied.
    uint64_t size = state->file->Size();
    if (size > 0x80000000ull) RaiseStorage(STG_E_MEDIUMFULL, member, "a stream holds 2 GB at most");
    std::string bytes;
    try {
      bytes.assign(size_t(size), '\0');
    } catch (const std::bad_alloc&) {
      RaiseStorage(ComponentOutOfMemory, member);
    }
    if (!state->file->ReadAt(0, bytes.data(), bytes.size())) RaiseStorage(STG_E_READFAULT, member, path);
    contents->data = std::make_shared<detail::StreamData>(std::move(bytes));
    tree->children.emplace(contents->name, contents);
    std::shared_ptr<Storage> s = Storage::MakeRoot(state, tree, mode, path);
    // A direct convert rewrites the plain file at once; a transacted one leaves it alone until
    // Commit.
    if (!m.transacted) s->WriteRootFile();
    return s;
  }
  // A transacted new file replaces an existing one only when it commits.
  if (exists && m.transacted) return Storage::MakeRoot(state, tree, mode, path);
  // Reached for a new path, transacted or not, and for a direct create over an existing file. The
  // empty compound file is written now, and the handle from Save replaces the one opened above.
  detail::CompoundWriter writer(*tree);
  state->file = detail::FileHandle::Save(path, mode, writer);
  return Storage::MakeRoot(state, tree, mode, path);
}

int32_t Root::NewBackingHandle() {
  // Tested before the increment, which would otherwise overflow. Numbers start at 1 and are not
  // reused after a release.
  if (lastHandle_ == INT32_MAX) RaiseStorage(STG_E_INVALIDHANDLE, "Root::NewBackingHandle", "no handles left");
  // The null entry reserves the number, so CreateRootStorage can tell an issued handle from an
  // unknown one.
  handles_[++lastHandle_] = nullptr;
  return lastHandle_;
}

std::shared_ptr<Storage> Root::CreateRootStorage(const std::string& name, uint32_t mode, int32_t handle) {
  auto it = handles_.find(handle);
  if (it == handles_.end()) RaiseStorage(STG_E_INVALIDHANDLE, "Root::CreateRootStorage", std::to_string(handle));
  detail::Mode m = detail::ParseMode(mode, true, "Root::CreateRootStorage");
  if (m.convert) RaiseStorage(STG_E_INVALIDFLAG, "Root::CreateRootStorage", "convert in memory");
  auto state = std::make_shared<detail::RootState>();
  state->mode = mode;
  // A second call with the same handle replaces the stored root; the earlier one lives on only
  // while someone else holds it.
  it->second = Storage::MakeRoot(state, EmptyRoot(), mode, name);
  return it->second;
}

// Drops the map's share of the storage, so callers still holding it can go on using it. Releasing
// the same handle twice raises.
void Root::ReleaseHandle(int32_t handle) {
  if (!handles_.erase(handle)) RaiseStorage(STG_E_INVALIDHANDLE, "Root::ReleaseHandle", std::to_string(handle));
}

automation::Date Root::FileTimeToDate(int64_t fileTime) {
  // 0 is a time never set; the format's times are unsigned 64-bit numbers
  // below 2^63, so one with its top bit set (a damaged file) is none either.
  if (fileTime <= 0) return automation::Date{0};
  // File times count units of 100 ns from 1601; the constant moves the origin to 1970, where
  // time_t starts.
  double seconds = double(fileTime - 116444736000000000LL) / 1e7;
  // Rounding down keeps the remainder positive before 1970 as well: -1.5 seconds splits into -2
  // and 0.5.
  double whole = std::floor(seconds);
  time_t t = time_t(whole);
  struct tm local;
  if (!localtime_r(&t, &local)) return automation::Date{0};
  // Day 0 of an automation date is 30 December 1899, so 1 January 1900 is day 2. The time of day
  // is added as a fraction, 18:00 being 0.75.
  int64_t days = DaysFromCivil(local.tm_year + 1900, unsigned(local.tm_mon + 1), unsigned(local.tm_mday)) -
                 DaysFromCivil(1899, 12, 30);
  double time = (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec + (seconds - whole)) / 86400.0;
  return automation::Date{double(days) + time};
}

namespace detail {
std::shared_ptr<Storage> OpenImage(std::string bytes) {
  auto source = std::make_shared<MemorySource>(std::move(bytes));
  std::shared_ptr<Node> tree = ReadTree(source);
  auto state = std::make_shared<RootState>();
  // Reading without the transacted flag lets the storage work on the parsed tree itself, with no
  // clone.
  state->mode = STGM_READ;
  return Storage::MakeRoot(state, tree, STGM_READ, "");
}
}  // namespace detail

}  // namespace structured
