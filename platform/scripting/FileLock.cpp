#include "scripting/FileLock.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>
#include <system_error>
#include <vector>

#include "scripting/FileSystem.h"

namespace scripting {

namespace {

const char kOwnerFile[] = "/owner";

[[noreturn]] void ThrowErrno(int e) { throw std::system_error(e, std::generic_category()); }

std::string FolderOfPath(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string OwnerText(const LockOwner& o) {
  return "user " + o.user + "\nhost " + o.host + "\npid " + std::to_string(o.pid) + "\n";
}

LockOwner ParseOwner(const std::string& text) {
  LockOwner o;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    const size_t space = line.find(' ');
    if (space == std::string::npos) continue;
    const std::string key = line.substr(0, space), value = line.substr(space + 1);
    if (key == "user") o.user = value;
    else if (key == "host") o.host = value;
    else if (key == "pid") o.pid = std::atoll(value.c_str());
  }
  return o;
}

// What a look at a lock folder found.
struct Look {
  LockOwner owner;
  dev_t dev = 0;
  ino_t ino = 0;
  bool mine = false;
};

// The lock at dir, or nothing when there is none (no folder, or one being
// removed that holds no owner any more).
std::optional<Look> LookAt(const std::string& dir) {
  struct stat ds {};
  if (::lstat(dir.c_str(), &ds) != 0) return std::nullopt;
  Look look;
  const int fd = ::open((dir + kOwnerFile).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT && S_ISDIR(ds.st_mode)) return std::nullopt;
    // Not to be read: held by its owner for all this process can tell.
    look.owner.user = UserName(ds.st_uid);
    return look;
  }
  std::string text;
  char buffer[512];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0 && text.size() < 4096;) text.append(buffer, size_t(n));
  look.owner = ParseOwner(text);
  struct stat fs {};
  if (::fstat(fd, &fs) == 0) {
    look.dev = fs.st_dev;
    look.ino = fs.st_ino;
    if (look.owner.user.empty()) look.owner.user = UserName(fs.st_uid);
  }
  const LockOwner me = FileLock::Me();
  look.mine = look.owner.host == me.host && look.owner.pid == me.pid;
  struct flock fl {};
  fl.l_type = F_RDLCK;
  fl.l_whence = SEEK_SET;
  bool live;
  if (::fcntl(fd, F_OFD_GETLK, &fl) == 0) live = fl.l_type != F_UNLCK;
  // A file system without locks: a holder on another host is taken as
  // alive, one on this host by its process.
  else live = look.owner.host != me.host || ProcessRuns(look.owner.pid);
  ::close(fd);
  look.owner.stale = !live && !look.mine;
  return look;
}

// Whether this user may move the entry at path out of its folder.
bool MayRemove(const std::string& path) {
  struct stat folder {}, entry {};
  if (::stat(FolderOfPath(path).c_str(), &folder) != 0 || ::lstat(path.c_str(), &entry) != 0) return false;
  const uid_t me = ::geteuid();
  if (!(folder.st_mode & S_ISVTX) || me == 0) return true;
  return entry.st_uid == me || folder.st_uid == me;
}

void RemoveLockFolder(const std::string& dir) {
  (void)::unlink((dir + kOwnerFile).c_str());
  (void)::rmdir(dir.c_str());
}

std::string TempBeside(const std::string& dir) {
  std::string name = dir + ".XXXXXX";
  if (!::mkdtemp(name.data())) ThrowErrno(errno);
  return name;
}

}  // namespace

FileLock::~FileLock() { Release(); }

std::string FileLock::PathOf(const std::string& target) {
  const size_t slash = target.rfind('/');
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  return folder + "." + name + ".lock";
}

LockOwner FileLock::Me() {
  LockOwner me;
  me.user = UserName(::geteuid());
  char host[256] = {};
  if (::gethostname(host, sizeof host - 1) == 0) me.host = host;
  me.pid = ::getpid();
  return me;
}

std::optional<LockOwner> FileLock::HolderOf(const std::string& target) {
  const std::string dir = PathOf(target);
  const std::optional<Look> look = LookAt(dir);
  if (!look || look->mine) return std::nullopt;
  if (look->owner.stale && MayRemove(dir)) return std::nullopt;
  return look->owner;
}

bool FileLock::Acquire(const std::string& target, LockOwner& holder) {
  if (fd_ >= 0 && target == target_) return true;
  const std::string dir = PathOf(target);
  const LockOwner me = Me();
  for (int attempt = 0; attempt < 8; ++attempt) {
    // Made whole under a name of its own, then published by one rename,
    // which fails while a lock with an owner is there.
    const std::string made = TempBeside(dir);
    (void)::chmod(made.c_str(), 0755);
    const int fd = ::open((made + kOwnerFile).c_str(), O_CREAT | O_EXCL | O_RDWR | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
      const int e = errno;
      (void)::rmdir(made.c_str());
      ThrowErrno(e);
    }
    auto abandon = [&](int e) {
      ::close(fd);
      RemoveLockFolder(made);
      if (e) ThrowErrno(e);
    };
    (void)::fchmod(fd, 0644);
    const std::string text = OwnerText(me);
    if (::write(fd, text.data(), text.size()) != ssize_t(text.size()) || ::fsync(fd) != 0)
      abandon(errno ? errno : EIO);
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    // Without locks on this file system others judge the holder by its process.
    (void)::fcntl(fd, F_OFD_SETLK, &fl);
    if (::rename(made.c_str(), dir.c_str()) == 0) {
      Release();
      target_ = target;
      fd_ = fd;
      return true;
    }
    const int refused = errno;
    abandon(0);
    if (refused != ENOTEMPTY && refused != EEXIST && refused != ENOTDIR && refused != EISDIR) ThrowErrno(refused);
    const std::optional<Look> look = LookAt(dir);
    if (!look) continue;
    if (look->mine) {
      // Another lock object of this process holds it.
      holder = look->owner;
      return false;
    }
    if (!look->owner.stale || !MayRemove(dir)) {
      holder = look->owner;
      return false;
    }
    // Stale: moved aside (so that only one taker removes it), then removed;
    // a lock that a quicker taker published meanwhile goes back.
    const std::string aside = TempBeside(dir);
    if (::rename(dir.c_str(), aside.c_str()) != 0) {
      (void)::rmdir(aside.c_str());
      continue;
    }
    struct stat moved {};
    if (::stat((aside + kOwnerFile).c_str(), &moved) == 0 && (moved.st_dev != look->dev || moved.st_ino != look->ino)) {
      if (::rename(aside.c_str(), dir.c_str()) != 0) RemoveLockFolder(aside);
      continue;
    }
    RemoveLockFolder(aside);
  }
  ThrowErrno(EBUSY);
}

void FileLock::Release() {
  if (fd_ < 0) return;
  const std::string dir = PathOf(target_);
  struct stat held {}, there {};
  // Only the lock this object published is removed, never a later one.
  if (::fstat(fd_, &held) == 0 && ::stat((dir + kOwnerFile).c_str(), &there) == 0 && held.st_dev == there.st_dev &&
      held.st_ino == there.st_ino)
    RemoveLockFolder(dir);
  ::close(fd_);
  fd_ = -1;
  target_.clear();
}

}  // namespace scripting
