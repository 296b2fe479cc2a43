// Copies of a file over another.
#pragma once

#include <string>

namespace designer {

// Copies source over target; false when the copy failed.
bool ShellCopy(const std::string& source, const std::string& target);
bool FsoCopy(const std::string& source, const std::string& target);

}  // namespace designer
