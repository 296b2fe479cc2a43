// Starting a server program connected over an inherited socket pair, and the
// server's side of that start.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "automation/Dispatch.h"
#include "automation/remote/Connection.h"

namespace automation::remote {

// The environment variable that gives a started server the number of its
// end of the socket pair.
constexpr const char* kConnectionVariable = "PW_AUTOMATION_FD";

struct ServerProcess {
  pid_t pid = -1;
  std::shared_ptr<remote::Connection> connection;
  ObjectPtr root;  // the proxy of the object the server serves
};

// Runs program (a path, never looked up or passed to a shell) with args as
// its arguments after the program name, connected to this process, and waits
// for the object it serves. The server is not a child of this process: it
// ends by itself when the connection drops. Raises 429 when it cannot be
// started or ends before it serves.
ServerProcess StartServer(const std::string& program, const std::vector<std::string>& args = {});

// In a started server: the connection to the process that started it, or
// nullptr when this process was not started that way. The variable is
// removed, and the socket is not passed on to programs this one starts.
std::shared_ptr<Connection> InheritedConnection(std::string name = "Automation");

}  // namespace automation::remote
