// The catalogue of the main window's bands: every band and tool with its
// design values, read from the text form of resources/bands.txt, from which
// the command bars are built.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "resources/ToolIds.h"

namespace forms {
class CommandBars;
}

namespace designer {

struct ToolSpec {
  int32_t id = 0;
  std::string name;
  int16_t type = 0;  // forms::ToolTypes
  bool visible = true, enabled = true, checked = false;
  std::optional<std::string> caption, category, description;
  std::string opens;  // the band the tool opens, "" for none
  std::optional<float> width;
  std::string picture;  // the bitmap of its design picture, "" for none
  int16_t key = 0;      // forms::StandardKeys
};

struct BandSpec {
  std::string name;
  int16_t kind = 0;  // forms::BandTypes
  bool visible = true;
  int16_t dock = 0;  // forms::DockingAreas
  int16_t line = 0;  // the row in its docking area, from the window's edge
  std::optional<float> width, height;
  std::optional<std::string> caption;
  std::vector<ToolSpec> tools;
};

// The first number given to tools named in the catalogue and to separators.
constexpr int32_t kFirstNamedTool = resources::tools::kFirstNamedTool;

// Reads a catalogue. A line that is not a band or a tool as bands.txt
// describes, a tool before the first band, a band named twice or a range
// that runs backwards raises 5 with the line number in the description.
std::vector<BandSpec> ParseBandCatalogue(std::string_view text);
// The catalogue the build embedded (parsed once).
const std::vector<BandSpec>& DesignBands();
// Adds the bands with their tools to the command bars. A design picture that
// does not exist or cannot be decoded is left out.
void BuildCommandBars(forms::CommandBars& bars, const std::vector<BandSpec>& bands);

}  // namespace designer
