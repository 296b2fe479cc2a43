// The root object of the structured storage component: opens and creates
// compound files and documents kept in memory.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "automation/Variant.h"
#include "storage/Storage.h"
#include "storage/StorageError.h"
#include "storage/Stream.h"

namespace structured {

class Root {
 public:
  // Opens a compound file (version 3 or 4) as its root storage.
  std::shared_ptr<Storage> OpenCompoundFile(const std::string& path, uint32_t mode);
  bool IsCompoundFile(const std::string& path) const;
  // Creates a compound file. STGM_CREATE replaces an existing file; with
  // STGM_CONVERT an existing plain file shows up as the one stream "CONTENTS"
  // (the file itself changes only when the storage commits). A transacted
  // create leaves an existing file as it is until the storage commits.
  std::shared_ptr<Storage> CreateCompoundFile(const std::string& path, uint32_t mode);

  // Backing handles: documents kept in memory until they are copied to a file.
  int32_t NewBackingHandle();
  std::shared_ptr<Storage> CreateRootStorage(const std::string& name, uint32_t mode, int32_t handle);
  void ReleaseHandle(int32_t handle);

  // A file time as a local date; 0 stays 0 (a time never set), as does a
  // time past the format's range.
  static automation::Date FileTimeToDate(int64_t fileTime);

 private:
  int32_t lastHandle_ = 0;
  std::map<int32_t, std::shared_ptr<Storage>> handles_;
};

namespace detail {
// Opens a compound file image in memory, read-only (readers of images that
// never were files).
std::shared_ptr<Storage> OpenImage(std::string bytes);
}  // namespace detail

}  // namespace structured
