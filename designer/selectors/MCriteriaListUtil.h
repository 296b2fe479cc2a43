// Questions about the Solution Set Selectors of the open design, answered
// from their streams "\Databases\<name>" (read anew on every call through
// the document's one stream accessor, which is left with no stream loaded)
// and from the project tree, without opening an editor.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace designer {

// 2 when the property's column holds only numbers (as IsNumeric reads them)
// and empty cells, 0 when a cell holds text. The property is the first
// header field equal to field in capitals (a to z only on the header's side;
// blanks count). A missing selector or property gives 0 and changes nothing.
// Errors reach the caller.
int16_t GetCLFieldType(const std::string& list, const std::string& field);
// Whether the selector's stream exists; creates nothing. Errors are
// reported under "MCriteriaListUtil.CLExists" (the answer is then False).
bool CLExists(const std::string& list);
// Whether the selector's first line names the property: both sides trimmed
// of blanks and in capitals (a to z only on the header's side). A missing
// selector gives False. Errors reach the caller.
bool CLFieldExists(const std::string& list, const std::string& field);
// The name itself when no selector of that name exists, else the first free
// name of its numbered series (trailing digits counted up, or "1" added).
std::string GetUniqueCLName(const std::string& name);
// The internal selectors' names, then the external ones', in the project
// tree's order. Errors reach the caller.
std::vector<std::string> GetCLNames();

}  // namespace designer
