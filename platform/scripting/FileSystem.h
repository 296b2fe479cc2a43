// File helpers of the scripting runtime, on std::filesystem (never a shell).
// Errors are the platform's: 53 file not found, 58 file already exists,
// 70 permission denied, 76 path not found, 75 path/file access error.
#pragma once

#include <string>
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
// Creates or overwrites a file: the bytes go to a new file beside it that is
// then renamed into place, so a failure never leaves a half-written file.
void WriteFileAtomic(const std::string& path, const std::string& bytes);
void WriteTextFile(const std::string& path, const std::string& text);
// Copies a file; with overwrite False an existing destination is error 58.
// The copy lands by rename, as WriteFileAtomic.
void CopyFile(const std::string& source, const std::string& destination, bool overwrite = true);
void DeleteFile(const std::string& path);
void CreateFolder(const std::string& path);

// The names of a folder's subfolders (folders True) or of its other files,
// without hidden ones (a leading "."), sorted without regard to case; none
// when the folder cannot be read.
std::vector<std::string> FolderEntries(const std::string& folder, bool folders);
// The mount points of the mounted file systems that hold files (not the
// kernel's own, such as proc or sysfs), "/" first, then in their order.
std::vector<std::string> MountPoints();
// The same, from the text of a mount table (/proc/self/mounts).
std::vector<std::string> MountPointsOf(const std::string& mountTable);

// Path parts as the scripting runtime gives them.
std::string BuildPath(const std::string& folder, const std::string& name);
std::string GetParentFolderName(const std::string& path);
std::string GetFileName(const std::string& path);
std::string GetBaseName(const std::string& path);
std::string GetExtensionName(const std::string& path);

}  // namespace scripting
