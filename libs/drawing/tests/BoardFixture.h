// A grid drawing control on its own, with a painter that records what the
// control draws.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Fakes.h"
#include "drawing/PlotboardControl.h"
#include "forms/PropertyBag.h"

namespace plotboard::test {

class RecordingPainter : public IPlotboardPainter {
 public:
  std::vector<std::string> calls;

  void Background(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY) override {
    calls.push_back("Background " + Join({minX, maxX, minY, maxY}));
  }
  void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t color, int32_t w, int32_t m) override {
    calls.push_back("Line " + Join({x1, y1, x2, y2, color, w, m}));
  }
  void Poly(CDrwEntity& e, int32_t style, const CPt*, const CPt*, float, int32_t fill) override {
    calls.push_back("Poly " + Join({e.ID(), style, fill}));
  }
  void Label(CDrwEntity& e, bool initialized) override {
    calls.push_back("Label " + std::to_string(e.ID()) + (initialized ? " in series" : ""));
  }
  void Point(const CPt& p, bool highlight) override {
    calls.push_back("Point " + Join({p.x(), p.y()}) + (highlight ? " hi" : ""));
  }
  void Circle(const CPt& c, int32_t r) override { calls.push_back("Circle " + Join({c.x(), c.y(), r})); }
  void Rect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override {
    calls.push_back("Rect " + Join({x1, y1, x2, y2}));
  }
  void Update() override { calls.push_back("Update"); }

  // The calls that start with prefix.
  std::vector<std::string> Of(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }

 private:
  static std::string Join(std::initializer_list<int32_t> v) {
    std::string s;
    for (int32_t x : v) s += (s.empty() ? "" : " ") + std::to_string(x);
    return s;
  }
};

// A control loaded from an empty design-time bag (so that it resizes) and
// given a size in outer units.
struct Board {
  std::shared_ptr<Plotboard> pb = std::make_shared<Plotboard>();
  std::shared_ptr<RecordingPainter> painter = std::make_shared<RecordingPainter>();
  Notes notes;

  // With onSurface the control draws on its own (recording) surface.
  explicit Board(float width = 700, float height = 700, bool onSurface = false) {
    forms::PropertyBag bag;
    pb->Load(bag);
    if (!onSurface) pb->setPainter(painter);
    pb->setWidth(width);
    pb->setHeight(height);
  }

  // A rectangle through the host's protocol: CreateNewEntity, points, AddEntity.
  CDrwEntityPtr Rect(int32_t id, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return Shape(id, {{x1, y1}, {x2, y2}}, deRectangle);
  }
  CDrwEntityPtr Shape(int32_t id, std::initializer_list<std::pair<int32_t, int32_t>> points, int32_t type) {
    auto e = pb->CreateNewEntity();
    e->setType_(type);
    for (auto [x, y] : points) e->pts()->Add(x, y);
    EXPECT_TRUE(pb->AddEntity(id));
    return e;
  }
  std::vector<int32_t> View() const { return {pb->MinX(), pb->MaxX(), pb->MinY(), pb->MaxY()}; }
  void SetView(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY) {
    pb->setMinX(minX);
    pb->setMaxX(maxX);
    pb->setMinY(minY);
    pb->setMaxY(maxY);
  }
};

}  // namespace plotboard::test
