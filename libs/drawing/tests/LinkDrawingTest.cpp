/*
 * Draws links between entities on a recording device context and compares the lines, arrowheads
 * and pens with expected values. View sets up the context and turns its recorded calls into pieces
 * and point lists, and Square supplies entities whose outlines are easy to work out. The tests
 * cover straight and right-angled links, the subsets drawn during gestures, the pen left on the
 * wrapper, and the rubber link that is drawn twice to remove it. Unlinker undoes the links at the
 * end of each test that makes them.
 */
#include "drawing/LinkDrawing.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "Fakes.h"
#include "gdi/RecordingDeviceContext.h"

namespace plotboard {
namespace {

using Pieces = std::vector<std::pair<gdi::Point, gdi::Point>>;
using Points = std::vector<gdi::Point>;

constexpr uint32_t kOutline = 0x00404040u;

// A square 50 units wide about (x, y).
CDrwEntityPtr Square(int32_t id, int32_t x, int32_t y) {
  // The sides lie 25 from the centre, so a horizontal link from a square at 0 leaves it at x = 25.
  return test::Entity(id, {{x - 25, y - 25}, {x + 25, y - 25}, {x + 25, y + 25}, {x - 25, y + 25}}, dePolygon);
}

// Breaks the cycles that links make between entities when a test ends.
struct Unlinker {
  // Holds its own pointers, so no entity can go away while the links of the others are being
  // released. In the tests it is declared after the entities and so runs before their pointers are
  // dropped.
  std::vector<CDrwEntityPtr> entities;
  Unlinker(std::initializer_list<CDrwEntityPtr> e) : entities(e) {}
  ~Unlinker() {
    for (auto& e : entities) e->ReleaseLinks();
  }
};

// A view 1000 units wide (factor 1) on a recording context.
struct View {
  gdi::RecordingDeviceContext dc{{1000, 1000}};
  ChDCPtr wrapper = std::make_shared<ChDC>();
  LinkSettings settings{kOutline, false, false, 1000};
  explicit View(int32_t minX = -500, int32_t maxX = 500) {
    int32_t hwnd = 0;
    wrapper->InitDC(&dc, minX, maxX, -500, 500, hwnd);
    // Drops whatever InitDC recorded, so that the calls seen later come from the drawing under
    // test.
    dc.ClearCalls();
  }
  // The lines drawn, each from the MoveToEx before its LineTo.
  Pieces Lines() const {
    Pieces out;
    gdi::Point from;
    for (const auto& c : dc.Calls()) {
      // Only MoveToEx sets the start, so a LineTo that continues from an earlier LineTo would be
      // paired with the wrong point.
      if (c.name == "MoveToEx") from = {int32_t(c.args[0]), int32_t(c.args[1])};
      if (c.name == "LineTo") out.push_back({from, {int32_t(c.args[0]), int32_t(c.args[1])}});
    }
    return out;
  }
  std::vector<Points> Arrowheads() const {
    std::vector<Points> out;
    // Takes every Polygon call for an arrowhead; a procedure that drew other polygons would need a
    // filter here.
    for (const auto& c : dc.CallsNamed("Polygon")) out.push_back(c.points);
    return out;
  }
};

TEST(LinkDrawing, AStraightLinkRunsBetweenTheOutlinesWithTheArrowheadAtTheDestination) {
  View v;
  auto a = Square(1, 0, 0), b = Square(2, 100, 0);
  Unlinker unlink{a, b};
  a->AddLink(b);
  DrawChildLinks(v.wrapper, *a, v.settings);
  // The centres are at 0 and 100 and the sides 25 away, which leaves 25 to 75. The arrowhead's tip
  // lies on the destination's outline and its base 17 back, at 58, reaching 10 to each side.
  EXPECT_EQ(v.Lines(), (Pieces{{{25, 0}, {75, 0}}}));
  EXPECT_EQ(v.Arrowheads(), (std::vector<Points>{{{75, 0}, {58, 10}, {58, -10}}}));
  // The line in the link pen, the arrowhead filled, solid and wider.
  const auto line = v.dc.CallsNamed("LineTo").at(0).state;
  // The state is recorded with each call, so it shows the pen in use at that moment even if the
  // pen is restored later.
  EXPECT_EQ(line.pen, (gdi::Pen{gdi::PS_INSIDEFRAME, 2, kOutline}));
  EXPECT_EQ(line.rop2, gdi::R2_COPYPEN);
  const auto head = v.dc.CallsNamed("Polygon").at(0).state;
  EXPECT_EQ(head.pen.width, 3);
  EXPECT_EQ(head.brush, gdi::Brush::Solid(kOutline));
}

TEST(LinkDrawing, ALinkFollowsPointsTheHostMovedWithoutTellingTheControl) {
  View v;
  auto a = Square(1, 0, 0), b = Square(2, 100, 0);
  Unlinker unlink{a, b};
  a->AddLink(b);
  DrawChildLinks(v.wrapper, *a, v.settings);
  ASSERT_EQ(v.Lines(), (Pieces{{{25, 0}, {75, 0}}}));
  // The square 100 further right.
  for (const auto& n : *b->pts()) n.item->setx(n.item->x() + 100);
  v.dc.ClearCalls();
  DrawChildLinks(v.wrapper, *a, v.settings);
  // The destination's centre is now at 200 and its near side at 175. No call announces the move,
  // so a link end kept from the first drawing would still give 75.
  EXPECT_EQ(v.Lines(), (Pieces{{{25, 0}, {175, 0}}}));
  EXPECT_EQ(v.Arrowheads(), (std::vector<Points>{{{175, 0}, {158, 10}, {158, -10}}}));
}

TEST(LinkDrawing, RightAngledConnectorsMeetHalfway) {
  // Each connector has three pieces: from the source to the halfway line, from the destination to
  // it, and the join. In the vertical case the outlines are at y = 175 and 25, so they meet at
  // (175 + 25) / 2 = 100. On the same row the join has no length but is still drawn.
  struct Case {
    const char* name;
    bool vertTree;
    gdi::Point from, to;
    Pieces pieces;
    Points arrowhead;
  } cases[] = {
      {"vertical",
       true,
       {0, 200},
       {100, 0},
       {{{0, 175}, {0, 100}}, {{100, 25}, {100, 100}}, {{100, 100}, {0, 100}}},
       {{100, 25}, {110, 42}, {90, 42}}},
      {"horizontal",
       false,
       {0, 0},
       {300, 100},
       {{{25, 0}, {150, 0}}, {{275, 100}, {150, 100}}, {{150, 100}, {150, 0}}},
       {{275, 100}, {258, 110}, {258, 90}}},
      {"same row",
       false,
       {0, 0},
       {300, 0},
       {{{25, 0}, {150, 0}}, {{275, 0}, {150, 0}}, {{150, 0}, {150, 0}}},
       {{275, 0}, {258, 10}, {258, -10}}},
  };
  for (const auto& c : cases) {
    View v;
    v.settings.Orthogonal = true;
    v.settings.VertTree = c.vertTree;
    auto a = Square(1, c.from.x, c.from.y), b = Square(2, c.to.x, c.to.y);
    Unlinker unlink{a, b};
    a->AddLink(b);
    DrawChildLinks(v.wrapper, *a, v.settings);
    EXPECT_EQ(v.Lines(), c.pieces) << c.name;
    EXPECT_EQ(v.Arrowheads(), std::vector<Points>{c.arrowhead}) << c.name;
  }
}

TEST(LinkDrawing, TheArrowheadKeepsItsSizeOnScreen) {
  View v(-250, 250);  // 500 wide: factor 1, half the world units
  v.settings.ViewWidth = 500;
  auto a = Square(1, 0, 0), b = Square(2, 100, 0);
  Unlinker unlink{a, b};
  a->AddLink(b);
  DrawChildLinks(v.wrapper, *a, v.settings);
  // Half the world units fill half the view width, so the head is halved in world units: 9 long
  // and 5 to each side, against 17 and 10 at a width of 1000.
  EXPECT_EQ(v.Arrowheads(), (std::vector<Points>{{{75, 0}, {66, 5}, {66, -5}}}));
}

TEST(LinkDrawing, PartialSetsDrawTheLinksTheGesturesNeed) {
  // 1 -> 2, 1 -> 3, 2 -> 3; 2 is selected and is the current entity.
  auto e1 = Square(1, 0, 0), e2 = Square(2, 100, 0), e3 = Square(3, 0, 100);
  Unlinker unlink{e1, e2, e3};
  e1->AddLink(e2);
  e1->AddLink(e3);
  e2->AddLink(e3);
  // Being selected matters only to DrawUnselectedLinks here; DrawSelectionLinks gets its own
  // collection, and DrawLinksExceptCurrent is given the ID 2.
  e2->setSelected(true);
  CDrwEntities all, selected;
  for (auto& e : {e1, e2, e3}) all.AddDirect(e, KeyOf(e->ID()));
  selected.AddDirect(e2, KeyOf(2));
  auto drawnBetween = [](const View& v) {
    std::vector<std::pair<int, int>> links;
    for (const auto& [from, to] : v.Lines()) {
      // A link's end lies on an outline and so exactly 25 from the centre on some axis, which is
      // why the limit is included. The link 2 to 3 starts at the corner (75, 25), just near enough
      // to (100, 0).
      auto near = [](gdi::Point p, gdi::Point c) { return std::abs(p.x - c.x) <= 25 && std::abs(p.y - c.y) <= 25; };
      int a = near(from, {0, 0}) ? 1 : near(from, {100, 0}) ? 2 : 3;
      int b = near(to, {0, 0}) ? 1 : near(to, {100, 0}) ? 2 : 3;
      links.push_back({a, b});
    }
    return links;
  };
  using L = std::vector<std::pair<int, int>>;
  {
    View v;
    DrawAllLinks(v.wrapper, all, v.settings);
    EXPECT_EQ(drawnBetween(v), (L{{1, 2}, {1, 3}, {2, 3}}));
  }
  {
    View v;
    DrawSelectionLinks(v.wrapper, selected, v.settings);
    // The links going out of the selected entity come before those coming in.
    EXPECT_EQ(drawnBetween(v), (L{{2, 3}, {1, 2}}));
  }
  {
    View v;
    DrawEntityLinks(v.wrapper, *e3, v.settings);
    // Entity 3 has no links going out, so both lines come from the entities that link to it.
    EXPECT_EQ(drawnBetween(v), (L{{1, 3}, {2, 3}}));
  }
  {
    View v;
    DrawUnselectedLinks(v.wrapper, all, v.settings);
    // A link is left out if either end is selected: 1 to 2 ends at the selected entity and 2 to 3
    // starts there.
    EXPECT_EQ(drawnBetween(v), (L{{1, 3}}));
  }
  {
    View v;
    DrawLinksExceptCurrent(v.wrapper, all, 2, v.settings);
    EXPECT_EQ(drawnBetween(v), (L{{1, 3}}));
  }
}

TEST(LinkDrawing, EveryProcedureLeavesTheWrappersPenAsItWas) {
  View v;
  // These values differ from the link pen's width of 2 and its copy mode, so a missing restore
  // cannot pass unnoticed.
  v.wrapper->setForeColor(0x000000FFu);
  v.wrapper->setDrawWidth(7);
  v.wrapper->setDrawMode(gdi::R2_XORPEN);
  auto a = Square(1, 0, 0), b = Square(2, 100, 0);
  Unlinker unlink{a, b};
  a->AddLink(b);
  CDrwEntities all;
  all.AddDirect(a, KeyOf(1));
  all.AddDirect(b, KeyOf(2));
  DrawAllLinks(v.wrapper, all, v.settings);
  EXPECT_EQ(v.wrapper->ForeColor(), 0x000000FFu);
  EXPECT_EQ(v.wrapper->DrawWidth(), 7);
  EXPECT_EQ(v.wrapper->DrawMode(), gdi::R2_XORPEN);

  // Also when an arrowhead's corner leaves the Long range.
  v.settings.ViewWidth = 1e12;
  // The head grows with the view width: 17 units at 1000 become about 17000000000 at 1e12, beyond
  // the 2147483647 a Long can hold. The error leaves in the middle of the drawing, and the pen
  // must be restored on that way out too.
  EXPECT_EQ(test::Raised([&] { DrawChildLinks(v.wrapper, *a, v.settings); }).Number(), 6);
  EXPECT_EQ(v.wrapper->DrawWidth(), 7);
  EXPECT_EQ(v.wrapper->DrawMode(), gdi::R2_XORPEN);
}

TEST(LinkDrawing, TheRubberLinkStartsAtTheCentreInsideTheSourceAndOnItsOutlineOutside) {
  View v;
  auto source = Square(1, 0, 0);
  RubberLink rubber;
  // Without a source nothing is drawn and no line is kept, so there is nothing to remove at the
  // next call.
  rubber.Draw(v.wrapper, nullptr, 10, 10, v.settings);
  EXPECT_TRUE(v.dc.Calls().empty());
  EXPECT_EQ(rubber.Line(), nullptr);

  rubber.Draw(v.wrapper, source.get(), 10.4f, 5.6f, v.settings);
  // The pointer at (10.4, 5.6) lies inside the source, so the line starts at the centre; its end
  // is rounded to (10, 6).
  EXPECT_EQ(v.Lines(), (Pieces{{{0, 0}, {10, 6}}}));
  // In this mode drawing the same line a second time brings back the pixels beneath it, so the
  // rubber link can be removed without repainting.
  EXPECT_EQ(v.dc.CallsNamed("LineTo").back().state.rop2, gdi::R2_NOTXORPEN);
  v.dc.ClearCalls();
  rubber.Draw(v.wrapper, source.get(), 200, 0, v.settings);
  // The old link and arrowhead drawn again, then the new one from the outline.
  EXPECT_EQ(v.Lines(), (Pieces{{{0, 0}, {10, 6}}, {{25, 0}, {200, 0}}}));
  EXPECT_EQ(v.Arrowheads().size(), 2u);
  ASSERT_NE(rubber.Line(), nullptr);
  EXPECT_EQ(rubber.Line()->EndPt()->x(), 200);
  // Unlike the other procedures, Draw does not put the earlier mode back.
  EXPECT_EQ(v.wrapper->DrawMode(), gdi::R2_NOTXORPEN);  // the pen stays on the wrapper
  rubber.Release();
  EXPECT_EQ(rubber.Line(), nullptr);
}

}  // namespace
}  // namespace plotboard
