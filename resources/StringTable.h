// The designer's string table: texts by number.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace resources {

// The error a missing string or bitmap raises.
constexpr int32_t errResourceNotFound = 326;

// The text of an entry; error 326 when the table has no entry of that number.
std::string LoadResString(int32_t id);
// Whether the table has an entry of that number.
bool HasResString(int32_t id);

// Reads a table in the text form of strings.txt. A line that is not a
// number, a TAB and a text, or a number given twice, raises 5 with the line
// number in the description.
std::map<int32_t, std::string> ParseStringTable(std::string_view text);

// The bytes of strings.txt as the build embedded them.
std::string_view EmbeddedStringTable();

}  // namespace resources
