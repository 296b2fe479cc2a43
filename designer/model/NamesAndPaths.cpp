#include "model/NamesAndPaths.h"

#include "automation/Conversions.h"
#include "automation/Variant.h"
#include "model/ErrorReporter.h"

namespace designer {

using automation::Variant;

namespace {

size_t LastSeparator(const std::string& path) { return path.find_last_of("\\/"); }

}  // namespace

std::string GetFileName(const std::string& path) {
  std::string result = path;
  Trap("MCommonUtil.GetFileName", [&] {
    size_t p = LastSeparator(path);
    if (p != std::string::npos && p > 0) result = path.substr(p + 1);
  });
  return result;
}

std::string GetName(const std::string& path) {
  std::string name = GetFileName(path);
  std::string result = name;
  Trap("MCommonUtil.GetName", [&] {
    size_t dot = name.find('.');
    if (dot != std::string::npos && dot > 0) result = name.substr(0, dot);
  });
  return result;
}

std::string GetPath(const std::string& path) {
  std::string result;
  Trap("MCommonUtil.GetPath", [&] {
    size_t p = LastSeparator(path);
    if (p != std::string::npos) result = path.substr(0, p + 1);
  });
  return result;
}

std::string GetNextID(const std::string& name) {
  std::string stem = name;
  int32_t number = 0;
  Trap("MCommonUtil.GetNextID", [&] {
    for (size_t start = 0; start < name.size(); ++start) {
      std::string tail = name.substr(start);
      if (!automation::IsNumeric(Variant(tail))) continue;
      stem = name.substr(0, start);
      number = automation::CInt(Variant(tail));
      break;
    }
  });
  return stem + std::to_string(number + 1);
}

std::string GetKey(const std::string& text) {
  if (text.size() > 4 && text.compare(0, 2, "[[") == 0 && text.compare(text.size() - 2, 2, "]]") == 0)
    return text.substr(2, text.size() - 4);
  return text;
}

}  // namespace designer
