// A lock beside a shared file that other users, hosts and processes see:
// the folder ".<name>.lock" beside the file, holding a file "owner" with the
// holder's user, host and process. The holder keeps an open-file lock on
// "owner" while it lives, so a lock whose holder crashed is known stale (its
// process is gone, on this host or another that shares the folder) and can
// be taken over. A folder, not a file: nothing beside a design changes the
// files a person lists there, and it is published whole by one rename.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace scripting {

// Who holds a lock, as its "owner" file says.
struct LockOwner {
  std::string user;
  std::string host;
  int64_t pid = 0;
  // Its holder is gone (the process ended or crashed): it can be taken
  // over, unless the folder keeps another user's entries (sticky).
  bool stale = false;
};

class FileLock {
 public:
  FileLock() = default;
  // Releases the lock when it is held.
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // The lock folder of target: ".<name>.lock" in its folder.
  static std::string PathOf(const std::string& target);
  // The holder of target's lock when it is not this process: a live one, or
  // a stale one that cannot be taken over; nothing when the lock is free,
  // this process's own, or stale and removable.
  static std::optional<LockOwner> HolderOf(const std::string& target);

  // Takes the lock of target for this process, taking over a stale one.
  // False when another holds it: holder then says who. Raises
  // std::system_error with the system's reason when the lock cannot be made
  // (a folder that cannot be written, a full disk). Taking the lock of the
  // target already held is true and changes nothing; another target's lock
  // held before is released once the new one is taken.
  bool Acquire(const std::string& target, LockOwner& holder);
  // Removes the lock this object holds; nothing when it holds none.
  void Release();
  // The target whose lock is held; empty when none is.
  const std::string& Target() const { return target_; }

  // This process as a holder: its user, host name and process number.
  static LockOwner Me();

 private:
  std::string target_;
  // The open "owner" file whose lock says the holder lives.
  int fd_ = -1;
};

}  // namespace scripting
