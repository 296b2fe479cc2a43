// The north arrow: laying out the circle, turning the line by Azimuth and by
// a press in the circle, and the design-time bag.
#include <gtest/gtest.h>

#include <cmath>

#include "drawing/ctrlNorthArrow.h"
#include "forms/PropertyBag.h"

namespace plotboard::test {
namespace {

// The control stands alone here, with no form: InitNew gives it its defaults and pic() takes the
// presses directly. End() reads the far end of the line; once setSize has run, the near end is the
// centre.
struct Arrow {
  std::shared_ptr<ctrlNorthArrow> c = std::make_shared<ctrlNorthArrow>();
  Arrow() { c->InitNew(); }
  std::pair<float, float> End() const { return {c->lin().X2(), c->lin().Y2()}; }
};

TEST(NorthArrow, ANewArrowHasItsDefaultsAndSizeLaysOutTheCircle) {
  Arrow a;
  EXPECT_EQ(a.c->Azimuth(), 0);
  EXPECT_EQ(a.c->Size(), 450);
  EXPECT_EQ(a.c->AzmNorth(), 0);
  EXPECT_EQ(a.c->LineWidth(), 5);
  // Size already reads 450, yet the radius is 0: InitNew lays nothing out, and the circle has no
  // measure until setSize is called.
  EXPECT_EQ(a.c->Radius(), 0);

  a.c->setSize(451);
  EXPECT_EQ(a.c->pic().Width(), 451);
  EXPECT_EQ(a.c->circle1().Height(), 451);
  EXPECT_EQ(a.c->CenterX(), 226);  // 225.5 to the even neighbour
  EXPECT_EQ(a.c->CenterY(), 226);
  // The radius keeps its half while the centre is a whole number, so for this odd size the two
  // differ by 0.5.
  EXPECT_FLOAT_EQ(a.c->Radius(), 225.5f);
  EXPECT_EQ(a.c->lin().X1(), 226);
  EXPECT_EQ(a.c->lin().Y1(), 226);
}

TEST(NorthArrow, AzimuthPointsClockwiseFromNorth) {
  Arrow a;
  a.c->setSize(400);
  const float cx = 200, cy = 200, len = 200;
  struct Case {
    int16_t north;
    // The line ends at the bearing north + azimuth, clockwise, with y growing downwards. North 30
    // and azimuth 330 make 360, so the end is straight up at (200, 0); 810 is two full turns and
    // 90, so it ends on the right.
    float azimuth, x2, y2;
  } cases[] = {
      {0, 0, cx, cy - len},   {0, 90, cx + len, cy},   {0, 450, cx + len, cy},
      {0, 810, cx + len, cy}, {0, 180, cx, cy + len},  {0, 270, cx - len, cy},
      {90, 0, cx + len, cy},  {30, 330, cx, cy - len}, {0, -90, cx - len, cy},
  };
  for (const auto& k : cases) {
    a.c->setAzmNorth(k.north);
    // North has to be set first, because the end of the line is worked out here from the north
    // already stored.
    a.c->setAzimuth(k.azimuth);
    EXPECT_NEAR(a.c->lin().X2(), k.x2, 0.01) << k.north << " " << k.azimuth;
    EXPECT_NEAR(a.c->lin().Y2(), k.y2, 0.01) << k.north << " " << k.azimuth;
    // Whole turns are dropped only for the drawing: 450 reads back as 450 and -90 as -90.
    EXPECT_EQ(a.c->Azimuth(), k.azimuth);
  }
  // North alone does not move the line.
  const auto before = a.End();
  a.c->setAzmNorth(45);
  EXPECT_EQ(a.End(), before);
}

TEST(NorthArrow, APressTurnsTheLineTowardsThePointer) {
  Arrow a;
  a.c->setSize(400);
  const float cx = 200, cy = 200, len = 200;
  std::vector<std::vector<float>> downs;
  a.c->MouseDown.connect([&](int16_t b, int16_t s, float x, float y) { downs.push_back({float(b), float(s), x, y}); });
  struct Case {
    int16_t north;
    float x, y, azimuth, x2, y2;
  } cases[] = {
      {0, 200, 50, 0, cx, cy - len},     // above
      {0, 50, 200, 270, cx - len, cy},   // left
      {0, 300, 200, 90, cx + len, cy},   // right
      {0, 200, 390, 180, cx, cy + len},  // below
      {0, 300, 100, 45, cx + len * std::cos(0.785398f), cy - len * std::sin(0.785398f)},
      {0, 100, 300, 225, cx - len * std::cos(0.785398f), cy + len * std::sin(0.785398f)},
      {30, 200, 50, 330, cx, cy - len},  // above, north at 30
      {90, 300, 200, 0, cx + len, cy},
  };
  for (const auto& k : cases) {
    a.c->setAzmNorth(k.north);
    // The azimuth becomes the pointer's bearing less north, brought into one turn: straight above
    // with north at 30 gives 0 - 30 = -30, so 330. The distance does not count: a press 150 above
    // the centre still draws the line to the full 200.
    a.c->pic().UserMouseDown(1, 0, k.x, k.y);
    EXPECT_NEAR(a.c->Azimuth(), k.azimuth, 0.01) << k.x << "," << k.y;
    EXPECT_NEAR(a.c->lin().X2(), k.x2, 0.01) << k.x << "," << k.y;
    EXPECT_NEAR(a.c->lin().Y2(), k.y2, 0.01) << k.x << "," << k.y;
  }
  ASSERT_EQ(downs.size(), std::size(cases));
  EXPECT_EQ(downs.back(), std::vector<float>({1, 0, 300, 200}));

  // On the centre the line stays and only north is taken off the azimuth.
  a.c->setAzmNorth(30);
  a.c->setAzimuth(10);
  const auto before = a.End();
  a.c->pic().UserMouseDown(2, 0, cx, cy);
  EXPECT_EQ(a.End(), before);
  // 10 - 30 = -20, which wraps round to 340.
  EXPECT_NEAR(a.c->Azimuth(), 340, 0.001);
}

TEST(NorthArrow, TheBagKeepsTheFieldsWithoutLayingOut) {
  Arrow a;
  a.c->setAzimuth(33);
  a.c->setSize(900);
  a.c->setAzmNorth(12);
  a.c->setLineWidth(2);
  a.c->setBackColor(0x112233);
  a.c->setBorderStyle(1);
  forms::PropertyBag bag;
  a.c->Save(bag);

  auto loaded = std::make_shared<ctrlNorthArrow>();
  loaded->Load(bag);
  EXPECT_EQ(loaded->Azimuth(), 33);
  EXPECT_EQ(loaded->Size(), 900);
  EXPECT_EQ(loaded->AzmNorth(), 12);
  EXPECT_EQ(loaded->LineWidth(), 2);
  EXPECT_EQ(loaded->BackColor(), 0x112233u);
  EXPECT_EQ(loaded->BorderStyle(), 1);
  // The circle and the line keep their design-time form.
  EXPECT_EQ(loaded->pic().Width(), 450);
  // LineWidth reads 2 while the line itself is still 5 wide: Load fills the fields and leaves the
  // drawn parts alone.
  EXPECT_EQ(loaded->lin().BorderWidth(), 5);

  forms::PropertyBag empty;
  auto fresh = std::make_shared<ctrlNorthArrow>();
  fresh->Load(empty);
  // A key missing from the bag gives the same default that InitNew sets.
  EXPECT_EQ(fresh->Size(), 450);
  EXPECT_EQ(fresh->LineWidth(), 5);
  EXPECT_EQ(fresh->BackColor(), 0x8000000Fu);
  EXPECT_EQ(fresh->ForeColor(), 0x80000008u);
}

}  // namespace
}  // namespace plotboard::test
