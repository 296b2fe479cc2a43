// The New, Open and Recent dialog's host: a document's compile target and
// folder and the recent files, and a folder of files made for the test.
#pragma once

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "document/frmOpenFile.h"

namespace designer::test {

class FakeOpenFileHost : public IOpenFileHost {
 public:
  int32_t fileType = 0;
  bool fileTypeSet = false;
  std::string currentPath;
  std::array<std::string, 20> mru;
  int32_t FileType() override { return fileType; }
  void setFileType(int32_t v) override { fileType = v; }
  void setFileTypeSet(bool v) override { fileTypeSet = v; }
  std::string CurrentPath() override { return currentPath; }
  std::array<std::string, 20> GetMRU() override { return mru; }
};

// A temporary folder that goes with the test.
struct TempFolder {
  explicit TempFolder(const std::string& tag)
      : path(std::filesystem::temp_directory_path() / ("pw_open_" + std::to_string(::getpid()) + "_" + tag)) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~TempFolder() { std::filesystem::remove_all(path); }
  void Touch(const std::string& name) const { std::ofstream(path / name) << "x"; }
  std::string Str() const { return path.string(); }
  std::filesystem::path path;
};

}  // namespace designer::test
