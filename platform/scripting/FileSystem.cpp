#include "scripting/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <system_error>

#include "automation/Conversions.h"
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

std::vector<std::string> FolderEntries(const std::string& folder, bool folders) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    std::error_code kindError;
    const bool isFolder = it->is_directory(kindError);
    if (kindError || isFolder != folders) continue;
    names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::string la = automation::LCase(a), lb = automation::LCase(b);
    return la != lb ? la < lb : a < b;
  });
  return names;
}

namespace {
// A field of the mount table: blanks, tabs, newlines and backslashes come as
// a backslash and three octal digits.
std::string UnescapeMountField(const std::string& field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size()) {
      const std::string digits = field.substr(i + 1, 3);
      if (digits.size() == 3 && digits.find_first_not_of("01234567") == std::string::npos) {
        out += char(std::stoi(digits, nullptr, 8));
        i += 3;
        continue;
      }
    }
    out += field[i];
  }
  return out;
}

bool KernelFileSystem(const std::string& type, const std::string& point) {
  static const std::set<std::string> kinds = {
      "proc",      "sysfs",     "devpts",  "devtmpfs", "cgroup", "cgroup2",    "securityfs", "debugfs",
      "tracefs",   "pstore",    "bpf",     "configfs", "mqueue", "hugetlbfs",  "fusectl",    "autofs",
      "binfmt_misc", "efivarfs", "rpc_pipefs", "nsfs",  "ramfs",  "selinuxfs", "overlay_internal"};
  if (kinds.count(type)) return true;
  for (const char* system : {"/proc", "/sys", "/dev", "/run"})
    if (point == system || point.rfind(std::string(system) + "/", 0) == 0)
      return point.rfind("/run/media/", 0) != 0;
  return false;
}
}  // namespace

std::vector<std::string> MountPointsOf(const std::string& mountTable) {
  std::vector<std::string> points;
  std::istringstream lines(mountTable);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string device, point, type;
    if (!(fields >> device >> point >> type)) continue;
    point = UnescapeMountField(point);
    if (point.empty() || point[0] != '/' || KernelFileSystem(type, point)) continue;
    if (point != "/" && std::find(points.begin(), points.end(), point) == points.end()) points.push_back(point);
  }
  points.insert(points.begin(), "/");
  return points;
}

std::vector<std::string> MountPoints() {
  std::ifstream in("/proc/self/mounts", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return MountPointsOf(text.str());
}

}  // namespace scripting
