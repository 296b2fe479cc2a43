// The layout file of the command bars: per band its visibility, docking and
// place, and the visibility of its tools, as versioned text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

// Where a band stands and what of it shows.
struct BandLayout {
  std::string name;
  bool visible = true;
  int16_t dockingArea = 0;
  int16_t dockLine = 0;
  // Twips, whole numbers in the file.
  float left = 0, top = 0, width = 0, height = 0;
  struct ToolState {
    std::string key;
    bool visible = true;
    bool operator==(const ToolState&) const = default;
  };
  std::vector<ToolState> tools;
  // A floating band's area to dock back to; -1 when none is stored (a
  // docked band, or a file written before floating bands kept it).
  int16_t dockedArea = -1;
  bool operator==(const BandLayout&) const = default;
};

// The text of a layout file (CR LF line ends).
std::string FormatCommandBarLayout(const std::vector<BandLayout>& bands);
// The bands of a layout file; nullopt for text that is not a whole layout
// file of this version (truncated, damaged or of another kind).
std::optional<std::vector<BandLayout>> ParseCommandBarLayout(std::string_view text);

}  // namespace forms
