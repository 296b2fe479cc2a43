// File helpers of the scripting runtime, on std::filesystem (never a shell).
// Errors are the platform's: 53 file not found, 58 file already exists,
// 70 permission denied, 76 path not found, 75 path/file access error.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace scripting {

bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);

// The whole file as text (see TextCodec).
std::string ReadTextFile(const std::string& path);
// The whole file as bytes.
std::string ReadBinaryFile(const std::string& path);
// Appends to a text file, creating it when missing.
void AppendTextFile(const std::string& path, const std::string& text);

// A text file that texts are appended to, kept open between appends. Each
// text is written with one call at the end of the file before Append
// returns, so that a crash loses nothing appended and a text of another
// writer never lands inside it. Before writing it looks at the path again:
// a file removed or moved away (rotated, or replaced by a rename) is
// followed by a new one at the path, created as AppendTextFile creates it
// (0666 less the umask, through a link as open follows it). Append raises as
// AppendTextFile does. Safe to call from several threads.
class AppendedFile {
 public:
  // With makeFolders, the folders of a path are made when they are missing.
  explicit AppendedFile(bool makeFolders = false) : makeFolders_(makeFolders) {}
  ~AppendedFile() { Close(); }
  AppendedFile(const AppendedFile&) = delete;
  AppendedFile& operator=(const AppendedFile&) = delete;

  void Append(const std::string& path, std::string_view text);

 private:
  // Opens path unless the descriptor already is that file.
  void Reach(const std::string& path);
  void Close();

  const bool makeFolders_;
  std::mutex mutex_;
  std::string path_;
  int fd_ = -1;
  dev_t device_ = 0;
  ino_t inode_ = 0;
};

// How a file written beside its target gets its permissions.
enum class FileMode {
  // The target's mode, and its owner and group where the user may give them,
  // when the target exists (the file is 0600 until Commit gives them);
  // otherwise 0666 less the umask.
  Kept,
  // 0600 whatever the target had: a private copy.
  Private,
  // As Private, and not flushed to disk: a working copy, which the program
  // makes again from its design at every open and never reads after a crash.
  Scratch,
};

// A new file beside a target, written and then renamed over it: the one way
// this code base replaces a file, so that a failure or a crash never leaves
// a half-written target. Its name is "<target>.XXXXXXXX.<kind>" with eight
// random hexadecimal digits; it is created new and exclusively (never through
// a link planted at that name, never an existing file). Unless committed, it
// is removed when the object goes. Every call raises std::system_error with
// the system's own error (ENOSPC "No space left on device", EACCES, ...).
class FileBeside {
 public:
  // kind is one of FileBeside::kKinds.
  FileBeside(const std::string& target, const char* kind, FileMode mode = FileMode::Kept);
  ~FileBeside();
  FileBeside(const FileBeside&) = delete;
  FileBeside& operator=(const FileBeside&) = delete;

  // The kinds of file the program writes beside a target: "part" (a file
  // or copy), "saving" (a compound file), "exporting" (an exported stream).
  static const char* const kKinds[3];

  const std::string& Path() const { return path_; }
  const std::string& Target() const { return target_; }
  // The open descriptor; -1 after Close.
  int Descriptor() const { return fd_; }
  void Write(const std::string& bytes) { Write(bytes.data(), bytes.size()); }
  void Write(const char* data, size_t n);
  // Writes what the open descriptor source holds from its position to its
  // end, copied by the system where it can (no buffer the file's size).
  void WriteFrom(int source);
  // Flushes the file to disk and closes it, for a writer that then works on
  // it by its name; Commit still renames it.
  void Close();
  // Flushes the file to disk and renames it over the target (with replace
  // False an existing target is EEXIST and stays), then syncs the folder.
  // A Scratch file is neither flushed nor synced, and one that replaces a
  // regular file is exchanged with it and the old file then removed, so that
  // the system does not start writing it out. The descriptor stays open, for
  // Release.
  void Commit(bool replace = true);
  // Hands the open descriptor to the caller, who closes it.
  int Release();

 private:
  // The target's owner and mode, once the file is whole.
  void GiveKeptMode();

  std::string target_, path_;
  int fd_ = -1;
  bool committed_ = false;
  bool kept_ = false;
  bool scratch_ = false;
  unsigned keptUid_ = 0, keptGid_ = 0, keptMode_ = 0;
};

// For tests: the system calls of every FileBeside (create, each write, each
// flush to disk, rename) are counted from 1 on, and the one numbered n fails
// with the error e; 0 counts nothing. Returns the count since the last call.
int FailFileBesideCall(int n, int e);

// Removes what killed writes left beside a target: the regular files owned
// by the user and named as FileBeside names the files of that target. Links,
// other users' files and every other name are left alone. Quiet: a file that
// cannot be removed stays.
void RemoveLeftovers(const std::string& target);
// The same for every target in the folder whose name ends with extension
// (".rvq"; letter case counts): what killed writes left beside them.
void RemoveLeftoversIn(const std::string& folder, const std::string& extension);

// Why the existing file at path may not be replaced, in words that follow
// "because": "it is read-only" (its mode lets nobody write it, which holds
// for root too), "it is on a read-only file system", "you have no permission
// to change it". Empty when it may, or when no file is there.
std::string WhyReadOnly(const std::string& path);

// Creates or overwrites a file through a FileBeside of kind "part". Raises
// the platform's file errors, the description ending with the system's
// reason in parentheses.
void WriteFileAtomic(const std::string& path, const std::string& bytes, FileMode mode = FileMode::Kept);
void WriteTextFile(const std::string& path, const std::string& text);
// Copies a file; with overwrite False an existing destination is error 58.
// The copy lands by rename, as WriteFileAtomic.
void CopyFile(const std::string& source, const std::string& destination, bool overwrite = true,
              FileMode mode = FileMode::Kept);
void DeleteFile(const std::string& path);
void CreateFolder(const std::string& path);
// Why no file can be made in the folder, made first (with its parents) when
// it is missing: the system's reason ("Permission denied", "Not a
// directory"); "" when a file can be made there.
std::string CannotWriteIn(const std::string& folder);

// The names of a folder's subfolders (folders True) or of its other files,
// without hidden ones (a leading "."), sorted without regard to case; none
// when the folder cannot be read.
std::vector<std::string> FolderEntries(const std::string& folder, bool folders);
// The mount points of the mounted file systems that hold files (not the
// kernel's own, such as proc or sysfs), "/" first, then in their order.
std::vector<std::string> MountPoints();
// The same, from the text of a mount table (/proc/self/mounts).
std::vector<std::string> MountPointsOf(const std::string& mountTable);

// Why the file at path cannot be replaced as a save replaces it (a new file
// written beside it and renamed over it), in words that follow "because":
// WhyReadOnly's, "it is on a read-only file system", "its folder <folder>
// cannot be written" (nor for root when its mode lets nobody write it), "it
// belongs to <user> and its folder lets only a file's owner replace it".
// Empty when it can, when no file is there and its folder takes a new one,
// or when its folder is not there (writing there fails on its own).
std::string WhyNotReplaceable(const std::string& path);

// The user's own folder for the program app's private files, made mode 0700
// when missing: "$XDG_RUNTIME_DIR/<app>", else "$XDG_CACHE_HOME/<app>", else
// "$HOME/.cache/<app>". Raises std::system_error when none can be made, or
// when the one there is a link or another user's.
std::string PrivateFolder(const std::string& app);

// Whether a process with this number runs on this host.
bool ProcessRuns(int64_t pid);
// The login name of the user with this number; "user <n>" without one.
std::string UserName(uint32_t uid);

// Path parts as the scripting runtime gives them.
std::string BuildPath(const std::string& folder, const std::string& name);
std::string GetParentFolderName(const std::string& path);
std::string GetFileName(const std::string& path);
std::string GetBaseName(const std::string& path);
std::string GetExtensionName(const std::string& path);

}  // namespace scripting
