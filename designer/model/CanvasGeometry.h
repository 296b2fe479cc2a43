// A decision's square on the canvas read from and written to its point list;
// a missing point list gives 0.
#pragma once

#include <cstdint>
#include <string>

#include "model/Services.h"

namespace designer {

int32_t GetLeftCoordinate(const IPts* pts);
int32_t GetTopCoordinate(const IPts* pts);
int32_t GetEntitySize(const IPts* pts);
// "left,top,width".
std::string GetPtsData(const IPts* pts);
void SetEntityPts(IPts* pts, int32_t left, int32_t top, int16_t size);

}  // namespace designer
