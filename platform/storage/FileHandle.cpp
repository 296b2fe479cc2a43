#include "storage/FileHandle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "scripting/FileSystem.h"
#include "storage/StorageError.h"

namespace structured::detail {

namespace {

// One byte each, far past any data, locked shared by every opener that reads,
// writes, denies reading or denies writing.
constexpr off_t kLockBase = 0x7FFFFF00;
enum LockByte { kReading = 0, kWriting = 1, kDenyRead = 2, kDenyWrite = 3 };

bool SetLock(int fd, int byte, short type) {
  struct flock fl = {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = kLockBase + byte;
  fl.l_len = 1;
  return fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

// True when an opener other than this descriptor holds the byte.
bool HeldElsewhere(int fd, int byte) {
  struct flock fl = {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = kLockBase + byte;
  fl.l_len = 1;
  if (fcntl(fd, F_OFD_GETLK, &fl) != 0) return false;
  return fl.l_type != F_UNLCK;
}

int32_t ErrorFor(int err) {
  switch (err) {
    case ENOENT: return STG_E_FILENOTFOUND;
    case ENOTDIR: return STG_E_PATHNOTFOUND;
    case EACCES:
    case EPERM: return STG_E_ACCESSDENIED;
    case EROFS: return STG_E_DISKISWRITEPROTECTED;
    case ENOSPC:
    case EFBIG:
    case EDQUOT: return STG_E_MEDIUMFULL;
    case ENOMEM: return STG_E_INSUFFICIENTMEMORY;
    default: return STG_E_WRITEFAULT;
  }
}

// Buffers the writer's bytes into the new file.
class FdSink : public ByteSink {
 public:
  explicit FdSink(scripting::FileBeside& file) : file_(file) { buf_.reserve(kBuffer); }
  void Write(const void* data, size_t n) override {
    const char* p = static_cast<const char*>(data);
    if (buf_.size() + n > kBuffer) {
      Flush();
      if (n >= kBuffer) return file_.Write(p, n);
    }
    buf_.append(p, n);
  }
  void Flush() {
    file_.Write(buf_.data(), buf_.size());
    buf_.clear();
  }

 private:
  static constexpr size_t kBuffer = 1 << 20;
  scripting::FileBeside& file_;
  std::string buf_;
};

}  // namespace

FileHandle::~FileHandle() {
  if (fd_ >= 0) ::close(fd_);
}

bool FileHandle::ReadAt(uint64_t offset, void* buffer, size_t n) const {
  char* p = static_cast<char*>(buffer);
  if (offset > size_ || n > size_ - offset) return false;
  while (n > 0) {
    ssize_t r = ::pread(fd_, p, n, off_t(offset));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    p += r;
    n -= size_t(r);
    offset += uint64_t(r);
  }
  return true;
}

void FileHandle::Lock(uint32_t mode, const std::string& path) {
  uint32_t access = mode & 3, share = mode & 0x70;
  bool reads = access != STGM_WRITE, writes = access != STGM_READ;
  bool denyRead = share == STGM_SHARE_DENY_READ || share == STGM_SHARE_EXCLUSIVE;
  bool denyWrite = share == STGM_SHARE_DENY_WRITE || share == STGM_SHARE_EXCLUSIVE;
  // Locks first, then the look at the others: two openers that clash may both
  // be refused, but never both let in.
  if ((reads && !SetLock(fd_, kReading, F_RDLCK)) || (writes && !SetLock(fd_, kWriting, F_RDLCK)) ||
      (denyRead && !SetLock(fd_, kDenyRead, F_RDLCK)) || (denyWrite && !SetLock(fd_, kDenyWrite, F_RDLCK)))
    RaiseStorage(STG_E_SHAREVIOLATION, "Root::OpenCompoundFile", path);
  bool clash = (reads && HeldElsewhere(fd_, kDenyRead)) || (writes && HeldElsewhere(fd_, kDenyWrite)) ||
               (denyRead && HeldElsewhere(fd_, kReading)) || (denyWrite && HeldElsewhere(fd_, kWriting));
  if (clash) {
    for (int b = kReading; b <= kDenyWrite; ++b) SetLock(fd_, b, F_UNLCK);
    RaiseStorage(STG_E_SHAREVIOLATION, "Root::OpenCompoundFile", path);
  }
}

std::shared_ptr<FileHandle> FileHandle::Open(const std::string& path, uint32_t mode) {
  if ((mode & 3) != STGM_READ && ::access(path.c_str(), W_OK) != 0)
    RaiseStorage(ErrorFor(errno), "Root::OpenCompoundFile", path);
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) RaiseStorage(ErrorFor(errno), "Root::OpenCompoundFile", path);
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    RaiseStorage(STG_E_ACCESSDENIED, "Root::OpenCompoundFile", path + " is not a file");
  }
  std::shared_ptr<FileHandle> h(new FileHandle(fd, uint64_t(st.st_size)));
  h->Lock(mode, path);
  return h;
}

std::shared_ptr<FileHandle> FileHandle::Save(const std::string& path, uint32_t mode, const CompoundWriter& writer,
                                             bool scratch) {
  try {
    scripting::FileBeside file(path, "saving", scratch ? scripting::FileMode::Scratch : scripting::FileMode::Kept);
    FdSink sink(file);
    writer.WriteTo(sink);
    sink.Flush();
    // Locked before it takes the name, so that no other opener slips in;
    // the descriptor is the handle's once the file has landed.
    std::shared_ptr<FileHandle> h(new FileHandle(file.Descriptor(), writer.FileSize()));
    try {
      h->Lock(mode, path);
      file.Commit();
    } catch (...) {
      h->fd_ = -1;
      throw;
    }
    file.Release();
    return h;
  } catch (const std::system_error& e) {
    RaiseStorage(ErrorFor(e.code().value()), "Storage::Commit", path + " (" + e.code().message() + ")");
  }
}

}  // namespace structured::detail
