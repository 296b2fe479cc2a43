// Names and paths of files ("\" and "/" both separate folders), the next
// free name of a series and a key's text.
#pragma once

#include <string>

namespace designer {

std::string GetFileName(const std::string& path);
std::string GetName(const std::string& path);
std::string GetPath(const std::string& path);
std::string GetNextID(const std::string& name);
std::string GetKey(const std::string& text);

}  // namespace designer
