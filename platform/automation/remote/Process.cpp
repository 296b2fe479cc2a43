#include "automation/remote/Process.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "automation/Error.h"
#include "automation/remote/LocalSocket.h"

extern char** environ;

namespace automation::remote {

namespace {

// What the started processes tell the starter through a pipe; each record is
// written at once, so records of two writers do not mix.
struct StartRecord {
  int32_t kind;  // kServerPid or kExecFailed
  int32_t value;
};
constexpr int32_t kServerPid = 1;
constexpr int32_t kExecFailed = 2;

void CloseFd(int fd) {
  if (fd >= 0) ::close(fd);
}

std::string BaseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

ServerProcess StartServer(const std::string& program, const std::vector<std::string>& args) {
  // Everything the new processes need is made before the fork: between fork
  // and exec only async-signal-safe calls are made.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  int pair[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) Raise(errCantCreate, program);
  std::string variable = std::string(kConnectionVariable) + "=" + std::to_string(pair[1]);
  std::string prefix = std::string(kConnectionVariable) + "=";
  std::vector<char*> envp;
  for (char** e = environ; e && *e; ++e)
    if (std::strncmp(*e, prefix.c_str(), prefix.size()) != 0) envp.push_back(*e);
  envp.push_back(variable.data());
  envp.push_back(nullptr);

  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) {
    CloseFd(pair[0]);
    CloseFd(pair[1]);
    Raise(errCantCreate, program);
  }
  const char* path = program.c_str();
  const int serverEnd = pair[1];
  const int reportEnd = report[1];

  // The server is started from a child that ends at once, so it belongs to
  // no one here and nobody has to wait for it.
  pid_t middle = ::fork();
  if (middle == 0) {
    pid_t server = ::fork();
    if (server == 0) {
      if (::fcntl(serverEnd, F_SETFD, 0) == 0) ::execve(path, argv.data(), envp.data());
      StartRecord failed{kExecFailed, errno};
      (void)!::write(reportEnd, &failed, sizeof failed);
      ::_exit(127);
    }
    StartRecord started{server > 0 ? kServerPid : kExecFailed, server > 0 ? int32_t(server) : errno};
    (void)!::write(reportEnd, &started, sizeof started);
    ::_exit(0);
  }
  CloseFd(pair[1]);
  CloseFd(report[1]);
  if (middle > 0)
    while (::waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {}

  // The pipe ends when the server has run its program or failed to.
  pid_t server = -1;
  bool failed = middle < 0;
  StartRecord rec;
  for (;;) {
    ssize_t n = ::read(report[0], &rec, sizeof rec);
    if (n < 0 && errno == EINTR) continue;
    if (n != ssize_t(sizeof rec)) break;
    if (rec.kind == kServerPid) server = rec.value;
    else failed = true;
  }
  CloseFd(report[0]);
  if (failed || server <= 0) {
    CloseFd(pair[0]);
    Raise(errCantCreate, program);
  }

  ServerProcess p;
  p.pid = server;
  p.connection = Connection::Adopt(pair[0], BaseName(program));
  try {
    p.root = p.connection->TakeRoot();
  } catch (const Error&) {}
  if (!p.root) {
    p.connection->Close();
    Raise(errCantCreate, program);
  }
  return p;
}

std::shared_ptr<Connection> InheritedConnection(std::string name) {
  const char* value = std::getenv(kConnectionVariable);
  if (!value) return nullptr;
  std::string text = value;
  ::unsetenv(kConnectionVariable);
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return nullptr;
  int fd = std::atoi(text.c_str());
  struct stat st;
  int type = 0;
  socklen_t len = sizeof type;
  if (::fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode)) return nullptr;
  if (::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &len) != 0 || type != SOCK_STREAM) return nullptr;
  if (!PeerIsSameUser(fd)) return nullptr;
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  return Connection::Adopt(fd, std::move(name));
}

}  // namespace automation::remote
