#include "model/FileCopies.h"

#include <filesystem>
#include <system_error>

#include "scripting/FileSystem.h"

namespace designer {

namespace fs = std::filesystem;

bool ShellCopy(const std::string& source, const std::string& target) {
  std::error_code ec;
  // A copy in place, for a folder that takes no new file; never through a
  // link planted at the target.
  if (!fs::is_symlink(target, ec) && fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec) && !ec)
    return true;
  return FsoCopy(source, target);
}

bool FsoCopy(const std::string& source, const std::string& target) {
  try {
    scripting::CopyFile(source, target, true);
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace designer
