// An open compound file on disk: the descriptor its streams are read from and
// the share locks that keep other openers to the access modes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "storage/CompoundFile.h"
#include "storage/Model.h"

namespace structured::detail {

class FileHandle : public ByteSource {
 public:
  // Opens an existing file for reading and takes the locks of mode; a
  // conflicting opener elsewhere gives STG_E_SHAREVIOLATION.
  static std::shared_ptr<FileHandle> Open(const std::string& path, uint32_t mode);
  ~FileHandle() override;

  uint64_t Size() const override { return size_; }
  bool ReadAt(uint64_t offset, void* buffer, size_t n) const override;

  // Writes the tree to a new file beside path (a scripting::FileBeside of
  // kind "saving", keeping the old file's mode), flushes it to disk, takes
  // the locks of mode on it and renames it into place. The file at path is
  // untouched until the rename; on failure the new file is removed. A
  // scratch file is written private (0600) and not flushed.
  static std::shared_ptr<FileHandle> Save(const std::string& path, uint32_t mode, const CompoundWriter& writer,
                                          bool scratch = false);

 private:
  FileHandle(int fd, uint64_t size) : fd_(fd), size_(size) {}
  void Lock(uint32_t mode, const std::string& path);
  int fd_;
  uint64_t size_;
};

}  // namespace structured::detail
