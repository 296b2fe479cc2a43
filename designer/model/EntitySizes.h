// The sizes of a decision's square on the canvas, each three ways: the size
// tool (kSmall, kMedium, kLarge), which is also the string number of its
// caption ("Small", "Medium", "Large"), and the square's side in the
// canvas's units (50, 75, 150). Every conversion between them is here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "resources/StringTable.h"
#include "resources/ToolIds.h"

namespace designer {

struct EntitySize {
  int32_t tool;
  int32_t side;
};

inline constexpr EntitySize kEntitySizes[] = {
    {resources::tools::kSmall, 50},
    {resources::tools::kMedium, 75},
    {resources::tools::kLarge, 150},
};

// The side of a size tool; 0 for another number.
constexpr int32_t SideOfSizeTool(int32_t tool) {
  for (const EntitySize& s : kEntitySizes)
    if (s.tool == tool) return s.side;
  return 0;
}

// The size tool of a side; 0 for a side that is none of the three.
constexpr int32_t SizeToolOfSide(int32_t side) {
  for (const EntitySize& s : kEntitySizes)
    if (s.side == side) return s.tool;
  return 0;
}

// The caption of a side; "" for a side that is none of the three.
inline std::string SizeCaptionOfSide(int32_t side) {
  const int32_t tool = SizeToolOfSide(side);
  return tool ? resources::LoadResString(tool) : std::string();
}

// The side whose caption the text is, compared exactly; 0 for another text.
inline int32_t SideOfSizeCaption(std::string_view caption) {
  for (const EntitySize& s : kEntitySizes)
    if (resources::LoadResString(s.tool) == caption) return s.side;
  return 0;
}

}  // namespace designer
