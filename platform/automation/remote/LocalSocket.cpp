#include "automation/remote/LocalSocket.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>

#include "automation/Error.h"

namespace automation::remote {

std::optional<uid_t> PeerUid(int fd) {
  ucred cred{};
  socklen_t len = sizeof cred;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof cred) return std::nullopt;
  return cred.uid;
}

bool PeerIsSameUser(int fd) {
  auto uid = PeerUid(fd);
  return uid && *uid == ::geteuid();
}

void MakePrivateFolder(const std::string& path) {
  if (::mkdir(path.c_str(), 0700) == 0) {
    ::chmod(path.c_str(), 0700);
  } else if (errno != EEXIST) {
    Raise(errno == ENOENT || errno == ENOTDIR ? errPathNotFound : errPermissionDenied, path);
  }
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0)
    Raise(errPermissionDenied, path, "Permission denied: the folder " + path + " is not private to this user");
}

namespace {

bool SocketAddress(const std::string& path, sockaddr_un& addr) {
  addr = sockaddr_un{};
  addr.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof addr.sun_path) return false;
  path.copy(addr.sun_path, path.size());
  return true;
}

}  // namespace

LocalListener::LocalListener(const std::string& folder, const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos) Raise(errBadFileName, name);
  MakePrivateFolder(folder);
  path_ = folder + "/" + name;
  sockaddr_un addr;
  if (!SocketAddress(path_, addr)) Raise(errBadFileName, path_);
  struct stat st;
  if (::lstat(path_.c_str(), &st) == 0) {
    if (!S_ISSOCK(st.st_mode)) Raise(errFileExists, path_);
    ::unlink(path_.c_str());  // a socket left behind by an earlier listener
  }
  fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd_, 16) != 0) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    Raise(75, path_);
  }
}

LocalListener::~LocalListener() {
  if (fd_ >= 0) {
    ::close(fd_);
    ::unlink(path_.c_str());
  }
}

std::shared_ptr<Connection> LocalListener::Accept(std::string name) {
  for (;;) {
    int fd = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      Raise(75, path_);
    }
    if (PeerIsSameUser(fd)) return Connection::Adopt(fd, std::move(name));
    ::close(fd);
  }
}

std::shared_ptr<Connection> ConnectLocal(const std::string& path, std::string name) {
  sockaddr_un addr;
  if (!SocketAddress(path, addr)) Raise(errBadFileName, path);
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) Raise(errServerUnavailable, name);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    Raise(errServerUnavailable, name);
  }
  if (!PeerIsSameUser(fd)) {
    ::close(fd);
    Raise(errPermissionDenied, name);
  }
  return Connection::Adopt(fd, std::move(name));
}

}  // namespace automation::remote
