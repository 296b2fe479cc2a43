// The settings store in place of the registry: keys are "\" paths, values
// are texts, both named without regard to case. Everything lives in one
// UTF-8 file; reads never create or touch it, and every change re-reads the
// file under a lock, writes a new one beside it and renames it into place,
// so several stores on one file keep each other's values.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <ctime>
#include <functional>
#include <optional>
#include <string>

#include "registry/SettingsFile.h"

namespace registry {

// $XDG_CONFIG_HOME/pathwise/registry, with ~/.config when it is not set.
std::string DefaultPath();

// Where the store tells of a damaged file; by default the standard error.
using Reporter = std::function<void(const std::string& message)>;
void SetReporter(Reporter reporter);

class Store {
 public:
  Store();
  explicit Store(std::string path);

  const std::string& Path() const { return path_; }

  // The text as written, or nothing when the value was never written.
  std::optional<std::string> Value(const std::string& key, const std::string& name);
  bool ValueExists(const std::string& key, const std::string& name);
  bool KeyExists(const std::string& key);

  // Creates the key path as needed. False when the file cannot be written.
  bool SetValue(const std::string& key, const std::string& name, const std::string& text);
  bool CreateKey(const std::string& key);
  // True when the value existed and is gone.
  bool DeleteValue(const std::string& key, const std::string& name);

 private:
  struct Stamp {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{};
    bool operator==(const Stamp& o) const;
  };
  // Reads the file again when it changed since the last read.
  void Refresh();
  // Reads the file that stamp describes; damaged tells whether parts were skipped.
  void Load(const Stamp& stamp, bool* damaged);
  bool Change(const std::function<bool(Keys&)>& edit);
  Stamp StampOf() const;
  static Stamp StampOf(const struct stat& st);

  std::string path_;
  Keys keys_;
  Stamp stamp_;
  Stamp reported_;
};

}  // namespace registry
