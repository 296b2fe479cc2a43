// Helpers of the compilers that the record text form shares.
#pragma once

#include <string>

namespace designer {

// The sort part of a "!SORT" action in compiled form: after the first ";",
// "Ascending" becomes "False" and "Descending" "True"; all else stays.
std::string ConvertSortExpr(const std::string& text);

}  // namespace designer
