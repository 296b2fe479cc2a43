// Opening addresses and documents with the desktop's handler. Programs are
// started with an argument vector, never through a command shell, and only
// web addresses and documents are handed over.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace shell {

// An address that begins with "http://" or "https://" (in lower case) and
// holds no control characters or blanks.
bool IsWebAddress(const std::string& address);

// A regular file that is no program: no execute permission and not of a
// kind that the desktop would run (scripts, launchers, packages).
bool IsDocument(const std::string& path);

// Where a name leads from a folder (a relative name is taken from the
// folder). Inside: an existing file or folder inside it, path its real path.
// Missing: nothing exists there, and the name as far as it exists stays
// inside the folder; path is where it was looked for. Outside: the name
// leaves the folder (through "..", an absolute path or a symbolic link), is
// the folder itself, or cannot be looked up; path is "".
struct Location {
  enum Kind { Inside, Missing, Outside } kind = Outside;
  std::string path;
};
Location LocateInside(const std::string& folder, const std::string& name);

// The real path of name inside folder, or "" when it leaves the folder or
// does not exist.
std::string PathInside(const std::string& folder, const std::string& name);

// Opens a web address with the desktop's handler; false when it is no web
// address or the handler cannot be started.
bool OpenWebAddress(const std::string& address);
// Opens a document with the desktop's handler; false when it is no document
// or the handler cannot be started.
bool OpenDocument(const std::string& path);
// Whether the desktop has a handler for files of this path's kind.
bool HasHandlerFor(const std::string& path);

// Runs a program with its arguments (argv[0] is looked up in PATH) without
// waiting for it; false when it cannot be started. Tests replace it.
using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
void SetLauncher(Launcher launcher);
bool Launch(const std::vector<std::string>& argv);

// Runs a program and returns what it wrote on its standard output, "" when
// it cannot be started or fails. Tests replace it.
using Query = std::function<std::string(const std::vector<std::string>& argv)>;
void SetQuery(Query query);
std::string RunQuery(const std::vector<std::string>& argv);

}  // namespace shell
