// Helpers the input controls share: text measuring in twips and small
// comparisons of numbers.
#pragma once

#include <cstdint>
#include <string_view>

#include "gdi/DeviceContext.h"

namespace pagewell {

// Width of the text on the device context in its selected font, in twips,
// rounded to a whole twip.
int32_t TextWidthTwips(const gdi::DeviceContext& hDC, std::string_view strText);

// The smaller of a and b; a when they are equal.
int32_t MinLong(const int32_t& a, const int32_t& b);
float MinSingle(const float& a, const float& b);

// |a - b|; 3.402823E+38 when the subtraction overflows.
float Difference(const float& a, const float& b);

}  // namespace pagewell
