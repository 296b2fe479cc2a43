/*
 * Makes one process the first instance for a name and lets later ones ask it to come forward,
 * through a Unix socket in a private folder. Open holds a StartLock while it asks for a first
 * instance with AskFirst and, if none answers, clears an old socket and listens itself. The first
 * instance must call ProcessRequests to take the waiting requests. Where no private folder or
 * socket can be had, the object holds no socket and the program runs without the lock.
 */
#include "shell/InstanceLock.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "automation/Error.h"
#include "automation/remote/LocalSocket.h"

namespace shell {

namespace {

using automation::remote::MakePrivateFolder;
using automation::remote::PeerIsSameUser;

constexpr char kRequest[] = "raise\n";
constexpr int kRequestWaitMs = 200;

bool Private(const std::string& folder) {
  try {
    MakePrivateFolder(folder);
    return true;
  } catch (const automation::Error&) {
    return false;
  }
}

bool Address(const std::string& path, sockaddr_un& addr) {
  addr = sockaddr_un{};
  addr.sun_family = AF_UNIX;
  // A path that fills sun_path completely is refused too, which leaves room for the closing NUL
  // that the zeroed struct supplies.
  if (path.size() >= sizeof addr.sun_path) return false;
  path.copy(addr.sun_path, path.size());
  return true;
}

bool SendAll(int fd, const char* data, std::size_t size) {
  while (size) {
    // Without MSG_NOSIGNAL a peer that has already closed would kill this process with SIGPIPE
    // instead of giving an error.
    ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= std::size_t(n);
  }
  return true;
}

// Reads one request from a connection, waiting a little for it.
bool ReadRequest(int fd) {
  std::string got;
  while (got.size() < sizeof kRequest - 1) {
    pollfd p{fd, POLLIN, 0};
    int r = ::poll(&p, 1, kRequestWaitMs);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    char buf[sizeof kRequest];
    // Asks only for what is missing of the six bytes: after "rai" it reads at most three more. A
    // peer that closes early gives 0 and fails the request.
    ssize_t n = ::recv(fd, buf, sizeof kRequest - 1 - got.size(), 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got.append(buf, std::size_t(n));
  }
  return got == kRequest;
}

// Serialises the look for a first instance and the start of listening
// between instances starting at once.
class StartLock {
 public:
  explicit StartLock(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
    if (fd_ >= 0)
      while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {}
  }
  ~StartLock() {
    // Closing the descriptor releases the flock. The lock file stays, since unlinking it could let
    // two instances lock different files of the same name.
    if (fd_ >= 0) ::close(fd_);
  }
  StartLock(const StartLock&) = delete;
  StartLock& operator=(const StartLock&) = delete;

 private:
  int fd_;
};

}  // namespace

std::string InstanceLock::RuntimeFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/' && Private(runtime)) return runtime;
  std::string folder = std::filesystem::temp_directory_path().string() + "/pathwise-" + std::to_string(::geteuid());
  return Private(folder) ? folder : "";
}

InstanceLock::InstanceLock(const std::string& name) {
  std::string folder = RuntimeFolder();
  if (!folder.empty()) Open(folder, name);
}

InstanceLock::InstanceLock(const std::string& folder, const std::string& name) {
  if (Private(folder)) Open(folder, name);
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) {
    Closing();
    ::close(fd_);
    ::unlink(path_.c_str());
  }
}

void InstanceLock::Open(const std::string& folder, const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
    automation::Raise(automation::errBadFileName, name);
  path_ = folder + "/pathwise-" + name;
  sockaddr_un addr;
  if (!Address(path_, addr)) automation::Raise(automation::errBadFileName, path_);
  StartLock start(path_ + ".lock");
  if (AskFirst()) {
    first_ = false;
    return;
  }
  // Nobody answers, or not this user: what lies there is no instance of ours.
  struct stat st;
  // Uses lstat, so a link at the path is judged as a link, not as the socket it may lead to.
  if (::lstat(path_.c_str(), &st) == 0) {
    if (!S_ISSOCK(st.st_mode)) return;  // not ours to remove; run unlocked
    ::unlink(path_.c_str());
  }
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 16) != 0) {
    ::close(fd);
    return;
  }
  // Set only once bind and listen have both worked: ProcessRequests and the destructor take a
  // non-negative fd_ to mean that this instance owns the socket.
  fd_ = fd;
}

// Waits for no reply: connect succeeds as soon as the first instance is listening, and the few
// bytes wait there until it calls ProcessRequests. Open has already checked that the path fits the
// address.
bool InstanceLock::AskFirst() {
  sockaddr_un addr;
  Address(path_, addr);
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  bool asked = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && PeerIsSameUser(fd) &&
               SendAll(fd, kRequest, sizeof kRequest - 1);
  ::close(fd);
  return asked;
}

int InstanceLock::ProcessRequests() {
  if (fd_ < 0) return 0;
  int count = 0;
  for (;;) {
    // The listening socket is non-blocking, so accept4 fails once nobody is waiting and the loop
    // ends. The accepted connection is a blocking one, which is why ReadRequest polls before it
    // reads.
    int fd = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      break;  // nothing more waiting
    }
    bool raise = PeerIsSameUser(fd) && ReadRequest(fd);
    ::close(fd);
    if (raise) {
      ++count;
      RaiseRequested();
    }
  }
  return count;
}

}  // namespace shell
