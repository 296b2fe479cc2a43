// Raising an error again under the caller's own source.
#pragma once

#include <string>

#include "automation/Error.h"

namespace pagewell {

// Raises err again with its number, description, help file and help context,
// and with strSource as its source.
[[noreturn]] void ReRaise(const std::string& strSource, const automation::Error& objErr);

}  // namespace pagewell
