// A recording stand-in for the grid drawing control, and small helpers.
#pragma once

#include <functional>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "automation/Error.h"
#include "drawing/CDrwEntities.h"
#include "drawing/DrawingClasses.h"
#include "persist/CKeepsack.h"
#include "drawing/Plotboard.h"

namespace plotboard::test {

// Records every request the model passes on; class 1 of the drawing XML.
class FakeControl : public automation::Dispatch, public keepsack::IClassPersistable, public IPlotboard {
 public:
  std::vector<std::string> calls;
  std::vector<int16_t> percents;
  std::vector<std::vector<int32_t>> lines;

  void DrawPoly(CDrwEntity& e, int32_t style, const CPt* distance, const CPt*, float, int32_t fill) override {
    calls.push_back("DrawPoly " + std::to_string(e.ID()) + " " + std::to_string(style) + " " +
                    (distance ? std::to_string(distance->x()) : "-") + " " + std::to_string(fill));
  }
  void DrawPoint(CPt& p, bool highlight) override {
    calls.push_back("DrawPoint " + std::to_string(p.x()) + "," + std::to_string(p.y()) + (highlight ? " hi" : ""));
  }
  void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t w, int32_t m) override {
    lines.push_back({x1, y1, x2, y2, w, m});
  }
  void ChangedPts(const std::shared_ptr<CDrwEntity>& e) override {
    calls.push_back("ChangedPts " + std::to_string(e->ID()));
  }
  bool MoveEntity(const std::shared_ptr<CDrwEntity>& e, const std::shared_ptr<CPt>& d) override {
    calls.push_back("MoveEntity " + std::to_string(e->ID()) + " " + std::to_string(d->x()));
    return false;
  }
  bool BuildSegments() override {
    calls.push_back("BuildSegments");
    return true;
  }
  bool BuildVertices() override {
    calls.push_back("BuildVertices");
    return false;
  }
  void UpdatePercentDone(int16_t percent) override { percents.push_back(percent); }

  void WriteProperties(keepsack::CKeepsack&) override {}
  void ReadProperties(keepsack::CKeepsack&) override {}
  int32_t UCID() const override { return 1; }
};

// Runs f and gives the error it raised (number 0 when none).
inline automation::Error Raised(const std::function<void()>& f) {
  try {
    f();
  } catch (const automation::Error& e) {
    return e;
  }
  return automation::Error(0, "", "no error");
}

// Collects what the library notifies while it lives.
struct Notes {
  std::vector<std::string> texts;
  std::vector<int32_t> styles;
  Notes() {
    SetNotifier([this](const std::string& t, int32_t s) {
      texts.push_back(t);
      styles.push_back(s);
    });
  }
  ~Notes() { SetNotifier(nullptr); }
};

// An entity with the given ID and a point collection of the given points.
inline CDrwEntityPtr Entity(int32_t id, std::initializer_list<std::pair<int32_t, int32_t>> points,
                            int32_t type = deRectangle) {
  auto e = std::make_shared<CDrwEntity>();
  e->setID(id);
  e->setType_(type);
  e->pts();
  for (auto [x, y] : points) e->pts()->Add(x, y);
  return e;
}

// A segment between new points.
inline CSegPtr Seg(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  auto s = std::make_shared<CSeg>();
  s->setPt1(MakePt(x1, y1));
  s->setPt2(MakePt(x2, y2));
  return s;
}

// How often text occurs in xml.
inline int Occurrences(const std::string& xml, const std::string& text) {
  int n = 0;
  for (size_t at = xml.find(text); at != std::string::npos; at = xml.find(text, at + 1)) ++n;
  return n;
}

// The IDs of a collection in order.
inline std::vector<int32_t> IdsOf(const CDrwEntities& col) {
  std::vector<int32_t> ids;
  for (const auto& n : col) ids.push_back(n.item->ID());
  return ids;
}

// Writes a graph into persister XML and reads it back with the drawing
// classes, the fake control answering class 1.
class Persisting : public ::testing::Test {
 protected:
  std::string Write(const automation::ObjectPtr& root) {
    keepsack::CKeepsack out;
    out.Store(root, "R");
    return out.Contents();
  }
  automation::ObjectPtr Read(const std::string& xml) {
    keepsack::CKeepsack in;
    in.setClassLookup(std::make_shared<DrawingLookup>(control));
    in.setContents(xml);
    return in.Restore("R");
  }
  std::shared_ptr<FakeControl> control = std::make_shared<FakeControl>();
};

}  // namespace plotboard::test
