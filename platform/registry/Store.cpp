#include "registry/Store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>

namespace registry {

namespace {

Reporter& CurrentReporter() {
  static Reporter reporter;
  return reporter;
}

void Report(const std::string& message) {
  if (CurrentReporter()) CurrentReporter()(message);
  else std::fprintf(stderr, "%s\n", message.c_str());
}

std::string Folder(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Creates the folder and any missing parents, private to this user.
bool MakeFolders(const std::string& folder) {
  struct stat st;
  if (::stat(folder.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return true;
    errno = ENOTDIR;
    return false;
  }
  std::string parent = Folder(folder);
  if (parent != folder && !MakeFolders(parent)) return false;
  return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

bool ReadAll(int fd, std::string& out) {
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    // Beyond the limit nothing is read; one byte more marks the cut.
    std::size_t room = kMaxFileSize + 1 - std::min(out.size(), kMaxFileSize + 1);
    out.append(buf, std::min<std::size_t>(std::size_t(n), room));
    if (out.size() > kMaxFileSize) return true;
  }
}

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += std::size_t(n);
  }
  return true;
}

// Writes text to a new file beside path and renames it over path.
bool Replace(const std::string& path, const std::string& text) {
  std::string temp = path + ".XXXXXX";
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fchmod(fd, 0600) == 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (ok && ::rename(temp.c_str(), path.c_str()) == 0) return true;
  ::unlink(temp.c_str());
  return false;
}

// Keeps the file as it is under path.bad: the same file, linked there.
bool Keep(const std::string& path) {
  std::string temp = path + ".bad.new";
  ::unlink(temp.c_str());
  if (::link(path.c_str(), temp.c_str()) != 0) return false;
  if (::chmod(temp.c_str(), 0600) == 0 && ::rename(temp.c_str(), (path + ".bad").c_str()) == 0) return true;
  ::unlink(temp.c_str());
  return false;
}

class FileLock {
 public:
  explicit FileLock(const std::string& path) {
    fd_ = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ >= 0)
      while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {}
  }
  ~FileLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace

std::string DefaultPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string base;
  if (config && config[0] == '/') {
    base = config;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home && *home ? home : ".") + "/.config";
  }
  return base + "/pathwise/registry";
}

std::string Store::Unwritable() const {
  const std::string folder = Folder(path_);
  if (!MakeFolders(folder)) return std::strerror(errno);
  std::string probe = folder + "/.write-test-XXXXXX";
  const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  ::unlink(probe.c_str());
  return {};
}

void SetReporter(Reporter reporter) { CurrentReporter() = std::move(reporter); }

bool Store::Stamp::operator==(const Stamp& o) const {
  return exists == o.exists && dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
         mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec;
}

Store::Store() : Store(DefaultPath()) {}

Store::Store(std::string path) : path_(std::move(path)) {}

Store::Stamp Store::StampOf() const {
  struct stat st;
  Stamp s;
  if (::stat(path_.c_str(), &st) != 0) return s;
  s.exists = true;
  s.dev = st.st_dev;
  s.ino = st.st_ino;
  s.size = st.st_size;
  s.mtime = st.st_mtim;
  s.ctime = st.st_ctim;
  return s;
}

namespace {

// A file whose last change is older than this was read whole: a later change
// gives it a newer change time. Within it a change may still share the time
// of the one read (file times tick coarsely; whole seconds on some file
// systems, which give no nanoseconds).
bool Settled(const timespec& changed) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const long long age = (now.tv_sec - changed.tv_sec) * 1000000000LL + (now.tv_nsec - changed.tv_nsec);
  return age > (changed.tv_nsec == 0 ? 2000000000LL : 100000000LL);
}

}  // namespace

bool Store::Load(const Stamp& stamp, bool* damaged) {
  // The keys as last parsed from each file, by the stamp they were read under.
  struct Parse {
    Stamp stamp;
    std::shared_ptr<const Keys> keys;
    std::size_t skipped = 0;
  };
  static std::mutex cacheMutex;
  static std::map<std::string, Parse> cache;
  keys_ = std::make_shared<const Keys>();
  loaded_ = true;
  *damaged = false;
  if (!stamp.exists) return true;
  std::size_t skipped = 0;
  {
    std::lock_guard<std::mutex> hold(cacheMutex);
    if (auto it = cache.find(path_); it != cache.end() && it->second.stamp == stamp) {
      keys_ = it->second.keys;
      skipped = it->second.skipped;
    } else {
      std::string text;
      int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) return false;
      bool whole = ReadAll(fd, text);
      ::close(fd);
      Parsed parsed = ParseSettings(text);
      keys_ = std::make_shared<const Keys>(std::move(parsed.keys));
      skipped = parsed.skipped + (whole ? 0 : 1);
      // Only a file that cannot change unseen under the same stamp is kept.
      if (Settled(stamp.ctime)) cache[path_] = Parse{stamp, keys_, skipped};
      else cache.erase(path_);
    }
  }
  // What a batch has changed so far reads as written.
  if (Batch* batch = Batch::Open(path_); batch && !batch->edits_.empty()) {
    auto edited = std::make_shared<Keys>(*keys_);
    for (const Edit& e : batch->edits_) e(*edited);
    keys_ = std::move(edited);
  }
  if (skipped) {
    *damaged = true;
    // Once for each damaged file in this process, however many stores read it.
    static std::mutex mutex;
    static std::map<std::string, Stamp> reported;
    std::lock_guard<std::mutex> hold(mutex);
    auto [it, first] = reported.try_emplace(path_, stamp);
    if (first || !(it->second == stamp)) {
      it->second = stamp;
      Report("The settings file " + path_ + " is damaged: " + std::to_string(skipped) +
             (skipped == 1 ? " part was" : " parts were") + " skipped; it is kept as " + path_ +
             ".bad when the settings next change.");
    }
  }
  return true;
}

void Store::Refresh() {
  if (loaded_) return;
  bool damaged;
  Load(StampOf(), &damaged);
}

std::optional<std::string> Store::Value(const std::string& key, const std::string& name) {
  Refresh();
  auto k = keys_->find(Fold(NormalPath(key)));
  if (k == keys_->end()) return std::nullopt;
  auto v = k->second.values.find(Fold(name));
  if (v == k->second.values.end()) return std::nullopt;
  return v->second.second;
}

bool Store::ValueExists(const std::string& key, const std::string& name) { return Value(key, name).has_value(); }

bool Store::KeyExists(const std::string& key) {
  Refresh();
  std::string path = NormalPath(key);
  return path.empty() || keys_->count(Fold(path)) != 0;
}

bool Store::Change(const Edit& edit) {
  if (Batch* batch = Batch::Open(path_)) {
    // The folder is there as after a write: files beside the store go in it.
    if (!MakeFolders(Folder(path_))) return false;
    Refresh();
    auto edited = std::make_shared<Keys>(*keys_);
    if (edit(*edited)) batch->edits_.push_back(edit);
    keys_ = std::move(edited);
    return true;
  }
  return Write(edit);
}

bool Store::Write(const Edit& edit) {
  if (!MakeFolders(Folder(path_))) return false;
  FileLock lock(path_);
  if (!lock.Held()) return false;
  bool damaged;
  // A file that is there but cannot be read is not written over.
  if (!Load(StampOf(), &damaged)) return false;
  auto edited = std::make_shared<Keys>(*keys_);
  if (!edit(*edited)) return true;
  keys_ = edited;
  // A damaged file is kept before the rewrite drops what could not be read.
  if (damaged && !Keep(path_)) {
    Load(StampOf(), &damaged);
    return false;
  }
  std::string text = FormatSettings(*edited);
  if (text.size() > kMaxFileSize || !Replace(path_, text)) {
    Load(StampOf(), &damaged);
    return false;
  }
  return true;
}

bool Store::SetValue(const std::string& key, const std::string& name, const std::string& text) {
  std::string path = NormalPath(key);
  // Each edit holds its own texts: a batch applies it again later.
  return Change([path, name, text](Keys& keys) {
    auto& values = AddKey(keys, path).values;
    auto [it, added] = values.try_emplace(Fold(name), name, text);
    if (!added) {
      if (it->second.second == text) return false;
      it->second.second = text;
    }
    return true;
  });
}

bool Store::CreateKey(const std::string& key) {
  std::string path = NormalPath(key);
  if (path.empty()) return true;
  return Change([path](Keys& keys) {
    if (keys.count(Fold(path))) return false;
    AddKey(keys, path);
    return true;
  });
}

bool Store::DeleteValue(const std::string& key, const std::string& name) {
  std::string path = NormalPath(key);
  auto removed = std::make_shared<bool>(false);
  bool ok = Change([path, name, removed](Keys& keys) {
    auto k = keys.find(Fold(path));
    *removed = k != keys.end() && k->second.values.erase(Fold(name)) != 0;
    return *removed;
  });
  return ok && *removed;
}

namespace {
thread_local Batch* openBatches = nullptr;
}

Batch::Batch(std::string path) : path_(std::move(path)), outer_(openBatches) {
  joined_ = Open(path_) != nullptr;
  openBatches = this;
}

Batch::~Batch() {
  Commit();
  openBatches = outer_;
}

Batch* Batch::Open(const std::string& path) {
  for (Batch* b = openBatches; b; b = b->outer_)
    if (b->open_ && !b->joined_ && b->path_ == path) return b;
  return nullptr;
}

bool Batch::Commit() {
  if (!open_ || joined_) return true;
  open_ = false;
  if (edits_.empty()) return true;
  std::vector<Store::Edit> edits = std::move(edits_);
  return Store(path_).Write([&edits](Keys& keys) {
    bool changed = false;
    for (const Store::Edit& e : edits) changed = e(keys) || changed;
    return changed;
  });
}

}  // namespace registry
