// Listening Unix sockets for automation connections: the socket lives in a
// folder only this user can enter, and every peer is checked to be this user.
#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>

#include "automation/remote/Connection.h"

namespace automation::remote {

// The user id of the process at the other end of a connected Unix socket.
std::optional<uid_t> PeerUid(int fd);
bool PeerIsSameUser(int fd);

// Creates path as a folder that only this user may enter (0700), or checks
// one that exists: a real folder, not a link, owned by this user, with no
// access for others. Raises 70 "Permission denied" when it is not private.
void MakePrivateFolder(const std::string& path);

class LocalListener {
 public:
  // Listens at folder/name; the folder is made or checked by MakePrivateFolder.
  // Raises 52 for a name too long for a socket address.
  LocalListener(const std::string& folder, const std::string& name);
  ~LocalListener();
  LocalListener(const LocalListener&) = delete;
  LocalListener& operator=(const LocalListener&) = delete;

  const std::string& Path() const { return path_; }
  int Fd() const { return fd_; }
  // Waits for the next peer of this user; others are turned away.
  std::shared_ptr<Connection> Accept(std::string name = "Automation");

 private:
  std::string path_;
  int fd_ = -1;
};

// Connects to a listener at path; raises 462 when nobody listens there, and 70
// when the listener is not this user.
std::shared_ptr<Connection> ConnectLocal(const std::string& path, std::string name = "Automation");

}  // namespace automation::remote
