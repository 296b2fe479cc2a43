// The rule for the name of a Solution Set Selector, which is also the name
// of its stream under "\Databases\": not empty; no "\", "/", ":", "!" or
// control character; at most 31 characters; not "External" or "Add
// Solution Set Selector"; no other selector's name, letter case aside.
#pragma once

#include <functional>
#include <string>

namespace designer {

constexpr size_t kMaxSelectorName = 31;

// Whether a selector of that name (letter case aside) exists.
using NameTaken = std::function<bool(const std::string& name)>;

// Why the name breaks the rule, "" when it keeps it.
std::string NameProblem(const std::string& name, const NameTaken& taken);
// The name a file of that name is imported under: cut before its first
// point (unless the point comes first), made to fit ("_" for a character
// the rule refuses, cut to the length, numbered when taken or reserved);
// "" for an empty name, which is passed over.
std::string ImportName(const std::string& fileName, const NameTaken& taken);

}  // namespace designer
