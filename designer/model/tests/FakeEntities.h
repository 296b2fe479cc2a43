// Square canvas entities as point lists, for the fakes of the canvas and of
// the property edit.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "automation/Error.h"
#include "model/CanvasGeometry.h"
#include "model/Services.h"

namespace designer::test {

// A point list of the corners of a square entity.
struct FakePts : IPts {
  std::vector<std::pair<int32_t, int32_t>> p;
  int32_t Count() const override { return int32_t(p.size()); }
  int32_t x(int32_t i) const override { return p.at(size_t(i) - 1).first; }
  int32_t y(int32_t i) const override { return p.at(size_t(i) - 1).second; }
  void setX(int32_t i, int32_t v) override { p.at(size_t(i) - 1).first = v; }
  void setY(int32_t i, int32_t v) override { p.at(size_t(i) - 1).second = v; }
};

// The entities by key.
struct FakeSquares {
  std::map<std::string, FakePts> entities;

  // A square entity of the side with its upper-left corner at (left, top).
  void AddEntity(const std::string& key, int32_t left, int32_t top, int16_t side) {
    FakePts pts;
    pts.p = {{0, 0}, {0, 0}};
    SetEntityPts(&pts, left, top, side);
    entities[key] = pts;
  }
  // 5 for a key of no entity, as the canvas raises.
  IPts* PtsOf(const std::string& key) {
    auto it = entities.find(key);
    if (it == entities.end()) automation::Raise(automation::errInvalidCall);
    return &it->second;
  }
  void Offset(const std::string& key, int32_t dx, int32_t dy) {
    for (auto& [x, y] : entities.at(key).p) {
      x += dx;
      y += dy;
    }
  }
};

}  // namespace designer::test
