// The page-control kinds of the input types, both ways.
#pragma once

#include <cstdint>

namespace designer {

int16_t GetControlID(int16_t code);
int16_t GetControlType(int16_t controlID);

}  // namespace designer
