#include "selectors/SelectorNames.h"

#include <cstdint>

#include "automation/Conversions.h"

namespace designer {

namespace {

bool BadChar(unsigned char c) { return c < 32 || c == 127 || c == '\\' || c == '/' || c == ':' || c == '!'; }

bool Reserved(const std::string& name) {
  const std::string upper = automation::UCase(name);
  return upper == "EXTERNAL" || upper == "ADD SOLUTION SET SELECTOR";
}

// Cut to at most n bytes, never inside a character.
void CutTo(std::string& s, size_t n) {
  if (s.size() <= n) return;
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  s.resize(n);
}

}  // namespace

std::string NameProblem(const std::string& name, const NameTaken& taken) {
  if (name.empty()) return "The name is empty.";
  for (unsigned char c : name)
    if (BadChar(c)) return "The name cannot hold \\, /, :, ! or a control character.";
  if (name.size() > kMaxSelectorName) return "The name can have at most 31 characters.";
  if (Reserved(name)) return "\"" + name + "\" is reserved.";
  if (taken && taken(name)) return "A Solution Set Selector named \"" + name + "\" already exists.";
  return {};
}

std::string ImportName(const std::string& fileName, const NameTaken& taken) {
  std::string name = fileName;
  if (const size_t dot = name.find('.'); dot != std::string::npos && dot > 0) name.resize(dot);
  if (name.empty()) return {};
  for (char& c : name)
    if (BadChar(static_cast<unsigned char>(c))) c = '_';
  CutTo(name, kMaxSelectorName);
  if (!Reserved(name) && !(taken && taken(name))) return name;
  // Numbered: trailing digits counted up, else 1 added, the stem cut to
  // leave room for the number.
  size_t k = name.size();
  while (k > 0 && name[k - 1] >= '0' && name[k - 1] <= '9') --k;
  std::string stem = name.substr(0, k);
  uint64_t number = 0;
  if (k < name.size() && name.size() - k <= 18) number = std::stoull(name.substr(k));
  for (;;) {
    ++number;
    const std::string digits = std::to_string(number);
    CutTo(stem, kMaxSelectorName - digits.size());
    std::string candidate = stem + digits;
    if (!Reserved(candidate) && !(taken && taken(candidate))) return candidate;
  }
}

}  // namespace designer
