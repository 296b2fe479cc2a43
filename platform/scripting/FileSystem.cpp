#include "scripting/FileSystem.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

#include "automation/Error.h"
#include "scripting/TextCodec.h"

namespace fs = std::filesystem;
using automation::Raise;

namespace scripting {

namespace {

[[noreturn]] void RaiseFor(const std::error_code& ec, const std::string& path) {
  using automation::ErrorNumber;
  int n = 75;
  if (ec == std::errc::no_such_file_or_directory) n = automation::errFileNotFound;
  else if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted) n = automation::errPermissionDenied;
  else if (ec == std::errc::file_exists) n = automation::errFileExists;
  else if (ec == std::errc::not_a_directory) n = automation::errPathNotFound;
  else if (ec == std::errc::no_space_on_device) n = 61;
  Raise(n, "scripting", automation::StandardDescription(n) + ": " + path);
}

void CheckParent(const std::string& path) {
  fs::path parent = fs::path(path).parent_path();
  if (!parent.empty() && !fs::is_directory(parent))
    Raise(automation::errPathNotFound, "scripting", automation::StandardDescription(76) + ": " + parent.string());
}

std::string TempBeside(const std::string& path) {
  static thread_local std::mt19937_64 rng{std::random_device{}()};
  char buf[24];
  std::snprintf(buf, sizeof buf, ".%08x.part", unsigned(rng()));
  return path + buf;
}

}  // namespace

bool FileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool FolderExists(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

std::string ReadBinaryFile(const std::string& path) {
  if (!FileExists(path)) Raise(automation::errFileNotFound, "scripting", automation::StandardDescription(53) + ": " + path);
  std::ifstream in(path, std::ios::binary);
  if (!in) RaiseFor(std::error_code(errno, std::generic_category()), path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string ReadTextFile(const std::string& path) { return DecodeText(ReadBinaryFile(path)); }

void AppendTextFile(const std::string& path, const std::string& text) {
  CheckParent(path);
  std::ofstream out(path, std::ios::binary | std::ios::app);
  if (!out) RaiseFor(std::error_code(errno, std::generic_category()), path);
  std::string bytes = EncodeText(text);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  if (!out.flush()) RaiseFor(std::error_code(errno, std::generic_category()), path);
}

void WriteFileAtomic(const std::string& path, const std::string& bytes) {
  CheckParent(path);
  std::string tmp = TempBeside(path);
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) RaiseFor(std::error_code(errno, std::generic_category()), path);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.flush();
    if (!out) {
      std::error_code ec(errno, std::generic_category());
      out.close();
      fs::remove(tmp, ec);
      RaiseFor(ec ? ec : std::make_error_code(std::errc::io_error), path);
    }
  }
  std::error_code ec;
  fs::rename(tmp, path, ec);
  if (ec) {
    std::error_code ignore;
    fs::remove(tmp, ignore);
    RaiseFor(ec, path);
  }
}

void WriteTextFile(const std::string& path, const std::string& text) { WriteFileAtomic(path, EncodeText(text)); }

void CopyFile(const std::string& source, const std::string& destination, bool overwrite) {
  if (!FileExists(source)) Raise(automation::errFileNotFound, "scripting", automation::StandardDescription(53) + ": " + source);
  if (!overwrite && fs::exists(destination))
    Raise(automation::errFileExists, "scripting", automation::StandardDescription(58) + ": " + destination);
  WriteFileAtomic(destination, ReadBinaryFile(source));
}

void DeleteFile(const std::string& path) {
  if (!FileExists(path)) Raise(automation::errFileNotFound, "scripting", automation::StandardDescription(53) + ": " + path);
  std::error_code ec;
  fs::remove(path, ec);
  if (ec) RaiseFor(ec, path);
}

void CreateFolder(const std::string& path) {
  if (fs::exists(path)) Raise(automation::errFileExists, "scripting", automation::StandardDescription(58) + ": " + path);
  CheckParent(path);
  std::error_code ec;
  fs::create_directory(path, ec);
  if (ec) RaiseFor(ec, path);
}

std::string BuildPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

std::string GetParentFolderName(const std::string& path) { return fs::path(path).parent_path().string(); }
std::string GetFileName(const std::string& path) { return fs::path(path).filename().string(); }
std::string GetBaseName(const std::string& path) { return fs::path(path).stem().string(); }
std::string GetExtensionName(const std::string& path) {
  std::string e = fs::path(path).extension().string();
  return e.empty() ? e : e.substr(1);
}

}  // namespace scripting
