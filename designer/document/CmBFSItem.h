// One node of the breadth-first layout: a decision and the row it goes on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace designer {

class CmDecisionItem;

struct CmBFSItem {
  // The decision's name, or its number as text when it has none.
  std::string Name;
  // Given its depth (the start node too).
  bool Placed = false;
  bool Visited = false;
  // The canvas row; 0 until placed.
  int16_t Depth = 0;
  // The decision, when whoever added the node knew the one its name gives;
  // otherwise it is looked up by name.
  std::shared_ptr<CmDecisionItem> Decision = nullptr;
};

}  // namespace designer
