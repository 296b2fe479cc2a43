// One running instance of a program per user. The first instance listens on
// a Unix socket in the user's runtime folder; a later one connects to it,
// makes sure the listener is this user, and asks it to restore and raise its
// main window. A socket that nobody answers was left by an instance that
// ended without cleaning up: it is removed and the new instance is the first.
#pragma once

#include <string>

#include "automation/Event.h"

namespace shell {

class InstanceLock {
 public:
  // The lock of name in RuntimeFolder().
  explicit InstanceLock(const std::string& name);
  // The lock of name in folder, which is made or checked to be private.
  InstanceLock(const std::string& folder, const std::string& name);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // $XDG_RUNTIME_DIR when it is set and private to this user, else a folder
  // of this user's under the temporary folder, made private (0700).
  static std::string RuntimeFolder();

  // True for the first instance, and when no lock can be made at all (the
  // program then runs as if alone). False when another instance was found and
  // asked to come to the front.
  bool IsFirst() const { return first_; }
  const std::string& Path() const { return path_; }

  // The first instance's listening socket, for the main loop to watch for
  // reading; -1 otherwise.
  int Fd() const { return fd_; }
  // Takes the requests waiting on the socket without blocking and raises
  // RaiseRequested once for each request of this user. Returns their number.
  int ProcessRequests();

  // Another instance asks this one to restore and raise its main window.
  automation::Event<> RaiseRequested;
  // Raised as the lock is released, before its socket closes: a loop that
  // watches Fd() stops watching here.
  automation::Event<> Closing;

 private:
  void Open(const std::string& folder, const std::string& name);
  // Connects to a listener at path_; true when it is this user's and took the
  // request.
  bool AskFirst();

  std::string path_;
  int fd_ = -1;
  bool first_ = true;
};

}  // namespace shell
