/*
 * Reads, writes, copies, lists and examines files, and turns system failures into numbered script
 * errors through RaiseFor. New content goes into a FileBeside, a randomly named file in the
 * target's folder that is written first and then renamed to the target by Commit, so readers meet
 * the old file or the whole new one. WriteFileAtomic and CopyFile wrap these steps; a file not
 * committed is removed by the destructor, and one left by a killed process by the RemoveLeftovers
 * functions. AppendedFile instead keeps a descriptor open between writes and reopens it when the
 * path leads elsewhere.
 */
#include "scripting/FileSystem.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/random.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <system_error>
#include <vector>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "scripting/TextCodec.h"

namespace fs = std::filesystem;
using automation::Raise;

namespace scripting {

namespace {

// Errors without a case of their own keep the number 75. EDQUOT is compared by value because
// std::errc has no name for it. With withReason the system's own message follows the path in
// brackets.
[[noreturn]] void RaiseFor(const std::error_code& ec, const std::string& path, bool withReason = false) {
  using automation::ErrorNumber;
  int n = 75;
  if (ec == std::errc::no_such_file_or_directory) n = automation::errFileNotFound;
  else if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted)
    n = automation::errPermissionDenied;
  else if (ec == std::errc::file_exists) n = automation::errFileExists;
  else if (ec == std::errc::not_a_directory) n = automation::errPathNotFound;
  else if (ec == std::errc::no_space_on_device || ec.value() == EDQUOT) n = 61;
  std::string text = automation::StandardDescription(n) + ": " + path;
  if (withReason) text += " (" + ec.message() + ")";
  Raise(n, "scripting", text);
}

void CheckParent(const std::string& path) {
  fs::path parent = fs::path(path).parent_path();
  // A bare name such as "a.txt" has an empty parent, which means the current folder, and passes.
  if (!parent.empty() && !fs::is_directory(parent))
    Raise(automation::errPathNotFound, "scripting", automation::StandardDescription(76) + ": " + parent.string());
}

[[noreturn]] void ThrowErrno() { throw std::system_error(errno, std::generic_category()); }

// The failure a test asked for: the call numbered failAt fails.
std::atomic<int> failAt{0}, failError{0}, callCount{0};

// False, with errno set, when this is the call a test makes fail.
bool CallGoesOn() {
  if (failAt.load() == 0) return true;
  // Only the one call whose number equals failAt fails: with 3, calls 1 and 2 go on, the third
  // fails, and the fourth goes on again. While failAt is 0 calls are not counted.
  if (++callCount != failAt.load()) return true;
  errno = failError.load();
  return false;
}

std::string RandomDigits() {
  uint32_t n = 0;
  if (::getrandom(&n, sizeof n, 0) != ssize_t(sizeof n)) n = uint32_t(std::random_device{}());
  char buf[9];
  // Always eight digits, padded with zeros; LeftoverName depends on that width.
  std::snprintf(buf, sizeof buf, "%08x", n);
  return buf;
}

// Whether name is "<file>.XXXXXXXX.<kind>" for one of the kinds, or such a
// name of such a name (the compound file saved inside a compile's part).
bool LeftoverName(const std::string& name, const std::string& file) {
  if (name.size() < file.size() || name.compare(0, file.size(), file) != 0) return false;
  size_t at = file.size();
  bool any = false;
  while (at < name.size()) {
    // For the file "a.txt" and the name "a.txt.0123abcd.part", at is 5: dots must stand at 5 and
    // 14, the digits fill 6 to 13, and the kind starts at 15. The length check asks for at least
    // one character of kind and keeps the indexing in range.
    if (name.size() < at + 11 || name[at] != '.' || name[at + 9] != '.') return false;
    for (size_t i = at + 1; i < at + 9; ++i)
      if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return false;
    const size_t end = std::min(name.find('.', at + 10), name.size());
    const std::string kind = name.substr(at + 10, end - at - 10);
    if (std::none_of(std::begin(FileBeside::kKinds), std::end(FileBeside::kKinds),
                     [&](const char* k) { return kind == k; }))
      return false;
    // A second round checks what follows, as in "a.txt.0123abcd.part.89abcdef.saving".
    at = end;
    any = true;
  }
  // Still false when the name is just the file's own, so the target itself is never taken for a
  // leftover.
  return any;
}

// A rename is sure to survive a power loss only once its folder is synced too. This is an attempt:
// by now the file is in place, so a failure is not reported.
void SyncFolderOf(const std::string& path) {
  fs::path dir = fs::path(path).parent_path();
  if (dir.empty()) dir = ".";
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    (void)::fsync(dfd);
    ::close(dfd);
  }
}

}  // namespace

bool FileExists(const std::string& path) {
  std::error_code ec;
  // With an error code the test answers false instead of throwing. Links are followed, so a link
  // to a regular file counts as a file.
  return fs::is_regular_file(path, ec);
}

bool FolderExists(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

std::string ReadBinaryFile(const std::string& path) {
  if (!FileExists(path))
    Raise(automation::errFileNotFound, "scripting", automation::StandardDescription(53) + ": " + path);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) RaiseFor(std::error_code(errno, std::generic_category()), path);
  // Read in large blocks into the size the file has (and a byte more, to
  // see its end), and on to its end if it grew meanwhile.
  struct stat st {};
  std::string bytes;
  // A file of 1000 bytes gets a buffer of 1001: the first read can fill 1000, and the next finds
  // the end in the spare byte without growing the buffer. A file that reports size 0 starts with
  // no buffer and gets 65536 bytes below.
  if (::fstat(fd, &st) == 0 && st.st_size > 0) bytes.resize(size_t(st.st_size) + 1);
  size_t used = 0;
  for (;;) {
    if (used == bytes.size()) bytes.resize(std::max<size_t>(bytes.size() * 2, 1 << 16));
    const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Kept before the close, which may overwrite errno.
      const int error = errno;
      ::close(fd);
      RaiseFor(std::error_code(error, std::generic_category()), path);
    }
    if (n == 0) break;
    used += size_t(n);
  }
  ::close(fd);
  bytes.resize(used);
  return bytes;
}

std::string ReadTextFile(const std::string& path) { return DecodeText(ReadBinaryFile(path)); }

void AppendTextFile(const std::string& path, const std::string& text) {
  CheckParent(path);
  std::ofstream out(path, std::ios::binary | std::ios::app);
  if (!out) RaiseFor(std::error_code(errno, std::generic_category()), path);
  std::string bytes = EncodeText(text);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  // The stream buffers its output, so a full disk may show only at the flush.
  if (!out.flush()) RaiseFor(std::error_code(errno, std::generic_category()), path);
}

void AppendedFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void AppendedFile::Reach(const std::string& path) {
  struct stat now {};
  // The same path is not enough: if the file was renamed, deleted or replaced, device and inode
  // differ or stat fails, and the path is opened anew instead of writing on into the old file.
  if (fd_ >= 0 && path == path_ && ::stat(path.c_str(), &now) == 0 && now.st_dev == device_ && now.st_ino == inode_)
    return;
  Close();
  if (makeFolders_) {
    std::error_code ec;
    if (const fs::path parent = fs::path(path).parent_path(); !parent.empty()) fs::create_directories(parent, ec);
  }
  // An error in making the folders was dropped above; a parent still missing is reported here.
  CheckParent(path);
  // As an ofstream opens for appending: created 0666 less the umask.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) RaiseFor(std::error_code(errno, std::generic_category()), path);
  struct stat held {};
  if (::fstat(fd, &held) != 0) {
    const int e = errno;
    ::close(fd);
    RaiseFor(std::error_code(e, std::generic_category()), path);
  }
  // The members are set only after every step has succeeded, so a failure leaves the object closed
  // and the next Append starts afresh.
  fd_ = fd;
  path_ = path;
  device_ = held.st_dev;
  inode_ = held.st_ino;
}

void AppendedFile::Append(const std::string& path, std::string_view text) {
  const std::string bytes = EncodeText(text);
  // Held over the reopening and the whole loop, so texts appended through this object by several
  // threads do not mix, even when one takes several writes.
  std::lock_guard<std::mutex> lock(mutex_);
  Reach(path);
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes counts as an I/O error, since repeating it might never end.
    if (n <= 0) {
      const int e = n < 0 ? errno : EIO;
      Close();
      RaiseFor(std::error_code(e, std::generic_category()), path);
    }
    done += size_t(n);
  }
}

// LeftoverName accepts only these kinds. A file made with another kind would not be found by the
// clean-up after a crash.
const char* const FileBeside::kKinds[3] = {"part", "saving", "exporting"};

FileBeside::FileBeside(const std::string& target, const char* kind, FileMode mode) : target_(target) {
  struct stat old {};
  // Without a regular file at the target there is nothing to keep, and the new file gets 0666 less
  // the umask, like any new file.
  kept_ = mode == FileMode::Kept && ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  if (kept_) {
    keptUid_ = old.st_uid;
    keptGid_ = old.st_gid;
    keptMode_ = old.st_mode & 07777;
  }
  // Private while it is written: the target's mode (read-only, say) comes
  // only once the file is whole.
  scratch_ = mode == FileMode::Scratch;
  const bool private0600 = mode == FileMode::Private || scratch_ || kept_;
  for (int attempt = 0; fd_ < 0; ++attempt) {
    path_ = target + "." + RandomDigits() + "." + kind;
    fd_ = CallGoesOn() ? ::open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                private0600 ? 0600 : 0666)
                       : -1;
    // Only a taken name is worth another try, with new digits; after 17 names, attempts 0 to 16,
    // the error goes to the caller.
    if (fd_ < 0 && (errno != EEXIST || attempt == 16)) ThrowErrno();
  }
  // The umask may have removed some of the owner's bits at creation; this puts them back.
  if (private0600) (void)::fchmod(fd_, 0600);
}

void FileBeside::GiveKeptMode() {
  if (!kept_) return;
  // own is set only for a descriptor opened here, so that fd_ is never closed by this method.
  int fd = fd_, own = -1;
  if (fd < 0) {
    // Closed for a writer that worked on it by name: the regular file at
    // the name, never through a link.
    own = fd = ::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) ThrowErrno();
  }
  struct stat st {};
  // Asked of the open descriptor, not of the name, so the file checked is the one changed below.
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  // A user who may not give the file away stays its owner, and the group alone is tried. Failures
  // of these calls are ignored, so the content can still be committed.
  if (regular) {
    // Owner first: a change of owner clears the set-id bits the mode gives.
    if (::fchown(fd, keptUid_, keptGid_) != 0) (void)::fchown(fd, uid_t(-1), keptGid_);
    (void)::fchmod(fd, keptMode_);
  }
  if (own >= 0) ::close(own);
  if (!regular) throw std::system_error(EINVAL, std::generic_category());
}

FileBeside::~FileBeside() {
  if (fd_ >= 0) ::close(fd_);
  // This also holds after Release: the caller then owns the descriptor, but the name is still
  // removed unless Commit succeeded.
  if (!committed_) ::unlink(path_.c_str());
}

int FailFileBesideCall(int n, int e) {
  // Returns the calls counted since the last setting, so a run with an n too high to be reached
  // tells how many calls there are to fail. n = 0 turns the failing off.
  const int count = callCount.exchange(0);
  failError = e;
  failAt = n;
  return count;
}

void FileBeside::Write(const char* p, size_t n) {
  while (n > 0) {
    ssize_t w = CallGoesOn() ? ::write(fd_, p, n) : -1;
    if (w < 0 && errno == EINTR) continue;
    if (w < 0) ThrowErrno();
    if (w == 0) throw std::system_error(EIO, std::generic_category());
    // A write may take only part of the block; the loop goes on with the rest.
    p += w;
    n -= size_t(w);
  }
}

void FileBeside::WriteFrom(int source) {
  for (bool bySystem = true;;) {
    if (bySystem) {
      // The null offsets make the call use and advance both descriptors' own positions. If a later
      // call is refused, the read loop therefore goes on exactly where the copying stopped.
      const ssize_t n = CallGoesOn() ? ::copy_file_range(source, nullptr, fd_, nullptr, size_t(1) << 30, 0) : -1;
      if (n > 0) continue;
      if (n == 0) return;
      if (errno == EINTR) continue;
      // File systems or kernels that cannot copy between these files.
      if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP) ThrowErrno();
      bySystem = false;
    }
    char block[1 << 16];
    const ssize_t n = ::read(source, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ThrowErrno();
    if (n == 0) return;
    Write(block, size_t(n));
  }
}

void FileBeside::Close() {
  if (fd_ < 0) return;
  const int fd = fd_;
  // Cleared before anything can throw, so the destructor does not close the same number again.
  fd_ = -1;
  const bool synced = CallGoesOn() && ::fsync(fd) == 0;
  // The reason for a failed sync is saved before close can change errno; when both fail, the
  // sync's error is the one reported.
  const int e = errno;
  if (::close(fd) != 0 && synced) ThrowErrno();
  if (!synced) throw std::system_error(e, std::generic_category());
}

void FileBeside::Commit(bool replace) {
  // The data must be on disk before the rename, or a crash could leave the target's name on an
  // incomplete file. After Close fd_ is -1 and the sync has been done there.
  if (fd_ >= 0 && !scratch_ && (!CallGoesOn() || ::fsync(fd_) != 0)) ThrowErrno();
  // Before the rename, so the file never stands at the target with its private mode.
  GiveKeptMode();
  if (!CallGoesOn()) ThrowErrno();
  struct stat old {};
  // After the exchange path_ names the old file, which is what gets unlinked. If the exchange is
  // refused, the plain rename below does the work.
  if (replace && scratch_ && ::lstat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode) &&
      ::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target_.c_str(), RENAME_EXCHANGE) == 0) {
    // Renamed over the old file, ext4 would start writing the new one out at
    // once, and removing the old one would wait for its writes: exchanged,
    // then the old one removed, a scratch file stays in memory.
    ::unlink(path_.c_str());
  } else if (replace) {
    if (::rename(path_.c_str(), target_.c_str()) != 0) ThrowErrno();
  } else if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE) != 0) {
    // These two errors mean that the flag is not supported. Any other, such as EEXIST for a taken
    // target, goes to the caller.
    if (errno != EINVAL && errno != ENOSYS) ThrowErrno();
    // A file system without the flag: a second name that fails when taken.
    if (::link(path_.c_str(), target_.c_str()) != 0) ThrowErrno();
    ::unlink(path_.c_str());
  }
  // path_ is no longer this object's file from here on, so the destructor must leave that name
  // alone.
  committed_ = true;
  if (!scratch_) SyncFolderOf(target_);
}

int FileBeside::Release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

namespace {

// Removes the regular files of the user in dir whose names leftover takes.
template <class Leftover>
void RemoveLeftoversWhere(const fs::path& dir, Leftover&& leftover) {
  std::error_code ec;
  fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, fs::directory_options::skip_permission_denied, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    if (!leftover(it->path().filename().string())) continue;
    struct stat st {};
    // lstat does not follow links, so a link with a matching name is left alone, as are folders
    // and the files of other users.
    if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid()) continue;
    ::unlink(it->path().c_str());
  }
}

}  // namespace

void RemoveLeftovers(const std::string& target) {
  const fs::path t(target);
  const std::string file = t.filename().string();
  // A path ending in a slash has no file name, and an empty one would let names of the form
  // ".0123abcd.part" match.
  if (file.empty()) return;
  RemoveLeftoversWhere(t.parent_path(), [&](const std::string& name) { return LeftoverName(name, file); });
}

void RemoveLeftoversIn(const std::string& folder, const std::string& extension) {
  if (extension.empty()) return;
  // With the extension ".abc", the name "x.abc.0123abcd.part" is cut after "x.abc" and tested as a
  // leftover of that file. Later places of the extension are tried too, since the file's own name
  // may contain it twice.
  RemoveLeftoversWhere(fs::path(folder), [&](const std::string& name) {
    // The target is the name up to an extension that a leftover's digits follow.
    for (size_t at = name.find(extension + "."); at != std::string::npos; at = name.find(extension + ".", at + 1))
      if (at > 0 && LeftoverName(name, name.substr(0, at + extension.size()))) return true;
    return false;
  });
}

std::string WhyReadOnly(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  // The mode is looked at before access, because access lets root write whatever the mode says. A
  // file with no write bit at all is thus reported as read-only to root as well.
  if ((st.st_mode & 0222) == 0) return "it is read-only";
  if (::access(path.c_str(), W_OK) == 0) return {};
  return errno == EROFS ? "it is on a read-only file system" : "you have no permission to change it";
}

void WriteFileAtomic(const std::string& path, const std::string& bytes, FileMode mode) {
  CheckParent(path);
  try {
    FileBeside file(path, "part", mode);
    file.Write(bytes);
    file.Commit();
  } catch (const std::system_error& e) {
    // The FileBeside has been destroyed by now, so its unfinished file is gone before the error is
    // raised.
    RaiseFor(e.code(), path, true);
  }
}

void WriteTextFile(const std::string& path, const std::string& text) { WriteFileAtomic(path, EncodeText(text)); }

void CopyFile(const std::string& source, const std::string& destination, bool overwrite, FileMode mode) {
  if (!FileExists(source))
    Raise(automation::errFileNotFound, "scripting", automation::StandardDescription(53) + ": " + source);
  // This spares a useless copy. The deciding test is in Commit, which refuses a destination that
  // appeared during the copying.
  if (!overwrite && fs::exists(destination))
    Raise(automation::errFileExists, "scripting", automation::StandardDescription(58) + ": " + destination);
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) RaiseFor(std::error_code(errno, std::generic_category()), source);
  // Closes the source on every way out, including the errors raised below.
  struct Closing {
    int fd;
    ~Closing() { ::close(fd); }
  } closing{in};
  CheckParent(destination);
  try {
    FileBeside file(destination, "part", mode);
    file.WriteFrom(in);
    file.Commit(overwrite);
  } catch (const std::system_error& e) {
    if (e.code() == std::errc::file_exists)
      Raise(automation::errFileExists, "scripting", automation::StandardDescription(58) + ": " + destination);
    RaiseFor(e.code(), destination, true);
  }
}

void DeleteFile(const std::string& path) {
  if (!FileExists(path))
    Raise(automation::errFileNotFound, "scripting", automation::StandardDescription(53) + ": " + path);
  std::error_code ec;
  // For a link this removes the link, not the file it leads to.
  fs::remove(path, ec);
  if (ec) RaiseFor(ec, path);
}

void CreateFolder(const std::string& path) {
  if (fs::exists(path))
    Raise(automation::errFileExists, "scripting", automation::StandardDescription(58) + ": " + path);
  CheckParent(path);
  std::error_code ec;
  fs::create_directory(path, ec);
  if (ec) RaiseFor(ec, path);
}

// An empty answer means that writing works. The folder and its missing parents are created on the
// way and stay.
std::string CannotWriteIn(const std::string& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return ec.message();
  // Trying is the one sure test: modes, read-only mounts and access lists all count.
  std::string probe = BuildPath(folder, ".write-test-XXXXXX");
  // The call writes the chosen name into probe, so the same string then names the file to remove.
  const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
  if (fd < 0) return std::generic_category().message(errno);
  ::close(fd);
  ::unlink(probe.c_str());
  return {};
}

std::string BuildPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

std::string GetParentFolderName(const std::string& path) { return fs::path(path).parent_path().string(); }
std::string GetFileName(const std::string& path) { return fs::path(path).filename().string(); }
std::string GetBaseName(const std::string& path) { return fs::path(path).stem().string(); }
std::string GetExtensionName(const std::string& path) {
  // The last dot counts: "b.tar.gz" gives "gz" here and "b.tar" as base name. A name such as
  // ".profile" has no extension.
  std::string e = fs::path(path).extension().string();
  return e.empty() ? e : e.substr(1);
}

std::vector<std::string> FolderEntries(const std::string& folder, bool folders) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    std::error_code kindError;
    const bool isFolder = it->is_directory(kindError);
    // Links are followed, so a link to a folder is listed among the folders. An entry whose kind
    // cannot be found out is in neither list.
    if (kindError || isFolder != folders) continue;
    names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::string la = automation::LCase(a), lb = automation::LCase(b);
    // Names that differ only in case are ordered by their bytes, so the result does not depend on
    // the order in which the folder was read.
    return la != lb ? la < lb : a < b;
  });
  return names;
}

namespace {
// A field of the mount table: blanks, tabs, newlines and backslashes come as
// a backslash and three octal digits.
std::string UnescapeMountField(const std::string& field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size()) {
      const std::string digits = field.substr(i + 1, 3);
      if (digits.size() == 3 && digits.find_first_not_of("01234567") == std::string::npos) {
        // "\040" is octal for 32, so "My\040Disk" becomes "My Disk". A backslash without three
        // octal digits after it is kept as it stands.
        out += char(std::stoi(digits, nullptr, 8));
        i += 3;
        continue;
      }
    }
    out += field[i];
  }
  return out;
}

bool KernelFileSystem(const std::string& type, const std::string& point) {
  static const std::set<std::string> kinds = {
      "proc",        "sysfs",    "devpts",     "devtmpfs", "cgroup", "cgroup2",   "securityfs",      "debugfs",
      "tracefs",     "pstore",   "bpf",        "configfs", "mqueue", "hugetlbfs", "fusectl",         "autofs",
      "binfmt_misc", "efivarfs", "rpc_pipefs", "nsfs",     "ramfs",  "selinuxfs", "overlay_internal"};
  if (kinds.count(type)) return true;
  // The added slash keeps "/dev2" from matching "/dev". Below /run, "/run/user/1000" is left to
  // the system, while "/run/media/u/disk" is reported as an ordinary mount.
  for (const char* system : {"/proc", "/sys", "/dev", "/run"})
    if (point == system || point.rfind(std::string(system) + "/", 0) == 0) return point.rfind("/run/media/", 0) != 0;
  return false;
}
}  // namespace

std::vector<std::string> MountPointsOf(const std::string& mountTable) {
  std::vector<std::string> points;
  std::istringstream lines(mountTable);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string device, point, type;
    if (!(fields >> device >> point >> type)) continue;
    // Decoded only after the line is split at blanks; done earlier, a blank in the name would
    // break the field in two.
    point = UnescapeMountField(point);
    if (point.empty() || point[0] != '/' || KernelFileSystem(type, point)) continue;
    if (point != "/" && std::find(points.begin(), points.end(), point) == points.end()) points.push_back(point);
  }
  // The root is skipped in the loop and put first here, so it is in the list once, even when the
  // table is empty or could not be read.
  points.insert(points.begin(), "/");
  return points;
}

std::vector<std::string> MountPoints() {
  std::ifstream in("/proc/self/mounts", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return MountPointsOf(text.str());
}

namespace {

std::string FolderPart(const std::string& path) {
  // "a" gives ".", "/a" gives "/", and "/x/a" gives "/x".
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

}  // namespace

std::string WhyNotReplaceable(const std::string& path) {
  const std::string folder = FolderPart(path);
  struct statvfs vfs {};
  if (::statvfs(folder.c_str(), &vfs) == 0 && (vfs.f_flag & ST_RDONLY)) return "it is on a read-only file system";
  if (std::string why = WhyReadOnly(path); !why.empty()) return why;
  struct stat file {}, dir {};
  const bool exists = ::stat(path.c_str(), &file) == 0;
  // A folder that is not there is no refusal: writing there fails and says so.
  if (::stat(folder.c_str(), &dir) != 0) return {};
  // Replacing a file by a rename changes its folder, so the folder's rights matter as well as the
  // file's. A folder without any write bit is refused for root too.
  const bool folderWritable = (dir.st_mode & 0222) != 0 && ::access(folder.c_str(), W_OK | X_OK) == 0;
  if (!folderWritable) return "its folder " + folder + " cannot be written";
  const uid_t me = ::geteuid();
  // In a sticky folder a rename over a file is allowed only to the file's owner, the folder's
  // owner or root.
  if (exists && (dir.st_mode & S_ISVTX) && me != 0 && file.st_uid != me && dir.st_uid != me)
    return "it belongs to " + UserName(file.st_uid) + " and its folder lets only a file's owner replace it";
  return {};
}

std::string PrivateFolder(const std::string& app) {
  std::string base;
  for (const char* name : {"XDG_RUNTIME_DIR", "XDG_CACHE_HOME"}) {
    const char* value = std::getenv(name);
    // An unset, empty or relative value is passed over, and the next variable is tried.
    if (value && *value == '/') {
      base = value;
      break;
    }
  }
  if (base.empty()) {
    const char* home = std::getenv("HOME");
    if (!home || *home != '/') throw std::system_error(ENOENT, std::generic_category(), "no folder of the user's own");
    base = std::string(home) + "/.cache";
    (void)::mkdir(base.c_str(), 0700);
  }
  const std::string folder = base + "/" + app;
  // Something already at the name is accepted for now; the checks below decide whether it can be
  // used.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) ThrowErrno();
  struct stat st {};
  // lstat, so that a link at this name is refused and not followed to another folder.
  if (::lstat(folder.c_str(), &st) != 0) ThrowErrno();
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
    throw std::system_error(EPERM, std::generic_category(), folder + " is not the user's own folder");
  if ((st.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0) ThrowErrno();
  return folder;
}

std::string UserName(uint32_t uid) {
  std::vector<char> buffer(16384);
  passwd pw{}, *found = nullptr;
  if (::getpwuid_r(uid_t(uid), &pw, buffer.data(), buffer.size(), &found) == 0 && found && pw.pw_name)
    return pw.pw_name;
  // An id without an entry in the user database, as may come from another host's files, is shown
  // by its number.
  return "user " + std::to_string(uid);
}

// Signal 0 sends nothing and only checks the process; EPERM means that it exists but belongs to
// another user. Zero and negative numbers would address groups of processes, so they are ruled out
// first.
bool ProcessRuns(int64_t pid) { return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM); }

}  // namespace scripting
