// The working copy of a design, beside it.
#pragma once

#include <string>

#include "automation/Variant.h"

namespace designer {

// The working copy of a design: the path with its last three characters
// replaced by "tmp". Raises 52 for a path without a three-character
// extension and for one that already ends in "tmp", which would be the
// design itself.
automation::Variant GetTempFile(const std::string& path);

}  // namespace designer
