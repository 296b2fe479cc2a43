/*
 * Decides which addresses and files may go to the desktop, and starts the programs that open them.
 * An open call first runs its own check, then hands an xdg-open argument vector to Launch, which
 * prefers a launcher set by SetLauncher and else forks a detached process. Questions to the
 * desktop go a similar way through RunQuery: to the query set by SetQuery, or to a spawned program
 * whose output is read. Launcher and query are process-wide state, so a replacement stays in force
 * until it is set again.
 */
#include "shell/Shell.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

extern char** environ;

namespace shell {

namespace fs = std::filesystem;

namespace {

// An empty function, the initial state, makes Launch fall back to SpawnDetached.
Launcher& CurrentLauncher() {
  static Launcher launcher;
  return launcher;
}

Query& CurrentQuery() {
  static Query query;
  return query;
}

// Maps ASCII letters alone, whatever the locale, so other bytes of a file name stay unchanged.
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

// The program's path: a name with a slash as it is, else the first
// executable of that name in PATH.
std::string FindProgram(const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  const char* path = std::getenv("PATH");
  std::string folders = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
  // With PATH "/a:/b" the rounds take [0,2) and [3,5); start then becomes 6, past the size 5, and
  // the loop ends. Empty entries are skipped.
  size_t start = 0;
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    std::string folder = folders.substr(start, end - start);
    if (!folder.empty()) {
      std::string candidate = folder + "/" + name;
      if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    start = end + 1;
  }
  return {};
}

// The pointers borrow the strings of argv, so argv must outlive the result and stay unmodified.
// The null at the end tells the exec calls where the arguments stop.
std::vector<char*> ArgvOf(const std::vector<std::string>& argv) {
  std::vector<char*> v;
  for (const std::string& a : argv) v.push_back(const_cast<char*>(a.c_str()));
  v.push_back(nullptr);
  return v;
}

bool SpawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  // Resolved before the fork, since the search through PATH allocates memory, which is not
  // async-signal-safe.
  const std::string program = FindProgram(argv[0]);
  if (program.empty()) return false;
  std::vector<char*> args = ArgvOf(argv);
  // The handler is started from a child that ends at once, so nobody has to
  // wait for it; only async-signal-safe calls follow the fork.
  pid_t middle = ::fork();
  if (middle < 0) return false;
  if (middle == 0) {
    if (::fork() == 0) {
      ::setsid();
      int null = ::open("/dev/null", O_RDWR);
      if (null >= 0) {
        ::dup2(null, 0);
        ::dup2(null, 1);
      }
      ::execve(program.c_str(), args.data(), environ);
      ::_exit(127);
    }
    ::_exit(0);
  }
  int status = 0;
  // Reaps the middle child so that it does not stay a zombie; a signal that interrupts the wait
  // just repeats it.
  while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {}
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string SpawnAndRead(const std::vector<std::string>& argv) {
  if (argv.empty()) return {};
  int out[2];
  // Close-on-exec keeps both pipe ends out of the started program, except for the copy that dup2
  // makes as its standard output. This process closes its own write end after the spawn, or read
  // would not report the end of the output.
  if (::pipe2(out, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args = ArgvOf(argv);
  pid_t pid = -1;
  int rc = ::posix_spawnp(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  std::string text;
  if (rc == 0) {
    char buffer[4096];
    for (;;) {
      ssize_t n = ::read(out[0], buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      // The size test comes before the append: once more than 1 MiB is held, the next chunk is
      // dropped and reading stops. The read end is closed before the wait, so a program that still
      // writes cannot block on a full pipe.
      if (n <= 0 || text.size() > (1u << 20)) break;
      text.append(buffer, size_t(n));
    }
  }
  ::close(out[0]);
  if (rc != 0) return {};
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return text;
}

}  // namespace

bool IsWebAddress(const std::string& address) {
  const bool web = address.starts_with("http://") || address.starts_with("https://");
  if (!web) return false;
  const size_t rest = address.find("//") + 2;
  if (rest >= address.size()) return false;
  // The cast keeps bytes from 0x80 up above the blank where char is signed, so UTF-8 text passes.
  return std::none_of(address.begin(), address.end(), [](char c) { return (unsigned char)c <= ' ' || c == 127; });
}

bool IsDocument(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) return false;
  static const char* const kRunnable[] = {".desktop",  ".sh",  ".bash", ".csh", ".zsh", ".py",         ".pl",
                                          ".rb",       ".jar", ".exe",  ".com", ".bat", ".cmd",        ".msi",
                                          ".appimage", ".run", ".bin",  ".deb", ".rpm", ".flatpakref", ".snap",
                                          ".vbs",      ".ps1", ".js",   ".scr", ".pif", ".lnk"};
  const std::string ext = Lower(fs::path(path).extension().string());
  return std::find_if(std::begin(kRunnable), std::end(kRunnable), [&](const char* k) { return ext == k; }) ==
         std::end(kRunnable);
}

Location LocateInside(const std::string& folder, const std::string& name) {
  if (folder.empty() || name.empty()) return {};
  std::error_code ec;
  const fs::path base = fs::canonical(folder, ec);
  if (ec) return {};
  // Inside: the folder's parts are the first parts of the path, and more.
  auto inside = [&](const fs::path& p) {
    // Whole parts are compared, so /a/wizard is not taken as inside /a/wiz, as a plain string
    // prefix would have it.
    auto b = base.begin(), r = p.begin();
    for (; b != base.end(); ++b, ++r)
      if (r == p.end() || *b != *r) return false;
    return r != p.end();
  };
  const fs::path wanted = fs::path(name).is_absolute() ? fs::path(name) : base / name;
  const fs::path real = fs::canonical(wanted, ec);
  if (!ec) return inside(real) ? Location{Location::Inside, real.string()} : Location{};
  // A missing part, or a file used as a folder, leads on to Missing; other errors, such as a loop
  // of links, count as Outside.
  if (ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory) return {};
  // The part that exists is resolved through its links; the rest is taken
  // as written.
  const fs::path looked = fs::weakly_canonical(wanted, ec);
  if (ec || !inside(looked)) return {};
  return {Location::Missing, looked.string()};
}

std::string PathInside(const std::string& folder, const std::string& name) {
  Location l = LocateInside(folder, name);
  return l.kind == Location::Inside ? l.path : std::string();
}

bool OpenWebAddress(const std::string& address) {
  if (!IsWebAddress(address)) return false;
  return Launch({"xdg-open", address});
}

bool OpenDocument(const std::string& path) {
  if (!IsDocument(path)) return false;
  // An absolute path begins with a slash, so a file name that begins with "-" is not read as an
  // option.
  return Launch({"xdg-open", fs::absolute(path).string()});
}

bool HasHandlerFor(const std::string& path) {
  const std::string type = RunQuery({"xdg-mime", "query", "filetype", path});
  if (type.empty()) return false;
  return !RunQuery({"xdg-mime", "query", "default", type}).empty();
}

void SetLauncher(Launcher launcher) { CurrentLauncher() = std::move(launcher); }

bool Launch(const std::vector<std::string>& argv) {
  if (CurrentLauncher()) return CurrentLauncher()(argv);
  return SpawnDetached(argv);
}

void SetQuery(Query query) { CurrentQuery() = std::move(query); }

std::string RunQuery(const std::vector<std::string>& argv) {
  if (CurrentQuery()) return CurrentQuery()(argv);
  return SpawnAndRead(argv);
}

}  // namespace shell
