// The settings store in place of the registry: keys are "\" paths, values
// are texts, both named without regard to case. Everything lives in one
// UTF-8 file; reads never create or touch it. A store reads the file when it
// is first used; a file another store of the process read is not parsed
// again while it has the same device, inode, size and times, and its last
// change is older than file times can tick. Every change re-reads the file
// under a lock, writes a new file beside it and renames that into place, so
// several stores on one file keep each other's values. A store is meant to
// live for one round of reads and writes, as a registry key is opened and
// closed.
#pragma once

#include <sys/types.h>

#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "registry/SettingsFile.h"

namespace registry {

// $XDG_CONFIG_HOME/pathwise/registry, with ~/.config when it is not set.
std::string DefaultPath();

// Where the store tells of a damaged file; by default the standard error.
using Reporter = std::function<void(const std::string& message)>;
void SetReporter(Reporter reporter);

class Batch;

class Store {
 public:
  Store();
  explicit Store(std::string path);

  const std::string& Path() const { return path_; }

  // The text as written, or nothing when the value was never written.
  std::optional<std::string> Value(const std::string& key, const std::string& name);
  bool ValueExists(const std::string& key, const std::string& name);
  bool KeyExists(const std::string& key);

  // Why the file cannot be written: the system's reason for its folder
  // (made as a change makes it, when missing); "" when a file can be made
  // there.
  std::string Unwritable() const;

  // Creates the key path as needed. False when the file cannot be written.
  bool SetValue(const std::string& key, const std::string& name, const std::string& text);
  // Creates the key path with no values in it.
  bool CreateKey(const std::string& key);
  // True when the value existed and is gone.
  bool DeleteValue(const std::string& key, const std::string& name);

 private:
  friend class Batch;
  using Edit = std::function<bool(Keys&)>;
  // Which file a path named when it was read.
  struct Stamp {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{};
    timespec ctime{};
    bool operator==(const Stamp& o) const;
  };
  // Reads the file on first use.
  void Refresh();
  // Reads the file that stamp describes; damaged tells whether parts were
  // skipped. False when it is there but cannot be read.
  bool Load(const Stamp& stamp, bool* damaged);
  bool Change(const Edit& edit);
  bool Write(const Edit& edit);
  Stamp StampOf() const;

  std::string path_;
  std::shared_ptr<const Keys> keys_;  // shared with other stores until edited
  bool loaded_ = false;
};

// The changes made to one settings file, by any store on this thread, from
// when a batch is made until it ends are written together in one rewrite of
// the file when it ends (or at Commit), so that the file holds all of them or
// none: a process killed meanwhile leaves the file as it was. Meanwhile the
// stores read the file with the changes made so far. A batch made while one
// is open for the same file joins it.
class Batch {
 public:
  explicit Batch(std::string path = DefaultPath());
  ~Batch();
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;
  // Writes what was changed; false when the file could not be written (the
  // changes are then lost, the file stays as it was). Later changes are
  // written at once, as without a batch.
  bool Commit();

 private:
  friend class Store;
  // The batch open for path on this thread, or nullptr.
  static Batch* Open(const std::string& path);
  std::string path_;
  std::vector<Store::Edit> edits_;
  Batch* outer_ = nullptr;
  bool joined_ = false;
  bool open_ = true;
};

}  // namespace registry
