/*
 * Builds a graph of vertices from line segments and checks how it is read, drawn and stored.
 * Adding a segment gives each new position one vertex and makes the two ends neighbours of each
 * other, and the tests read this back through 1-based items. Lookups leave a selection mark on the
 * point they find, which adding a segment clears again. Drawing and updating are passed on to an
 * owner, which has to be set first.
 */
#include <gtest/gtest.h>

#include "Fakes.h"
#include "drawing/CVertices.h"

namespace plotboard {
namespace {

using test::Raised;

using test::Seg;

using XY = std::pair<int32_t, int32_t>;
// Neighbours come out in the order they were added, so the comparisons below check order as well
// as content.
std::vector<XY> Adjacent(CVertex& v) {
  std::vector<XY> out;
  for (const auto& n : *v.AdjPts()) out.push_back({n.item->x(), n.item->y()});
  return out;
}

TEST(Vertices, EdgesBuildOneVertexPerPositionWithItsNeighbours) {
  CVertices vs;
  EXPECT_TRUE(vs.AddSegment(*Seg(0, 0, 10, 0)));
  EXPECT_TRUE(vs.AddSegment(*Seg(10, 0, 10, 10)));
  EXPECT_TRUE(vs.AddSegment(*Seg(10, 10, 0, 0)));
  ASSERT_EQ(vs.Count(), 3);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(vs.Item(i)->AdjPts()->Count(), 2) << i;
  // Item 1 is (0, 0): the first edge gives it (10, 0), and the closing edge, which ends there,
  // gives it (10, 10).
  EXPECT_EQ(Adjacent(*vs.Item(1)), std::vector<XY>({{10, 0}, {10, 10}}));
  EXPECT_TRUE(vs.AddSegment(*Seg(0, 0, 10, 0)));  // again: nothing new
  EXPECT_EQ(vs.Count(), 3);
  EXPECT_EQ(vs.Item(1)->AdjPts()->Count(), 2);
  EXPECT_FALSE(vs.Item(1)->Pt()->Selected());  // found marks are cleared
  // An edge without length is refused and adds no vertex.
  EXPECT_FALSE(vs.AddSegment(*Seg(5, 5, 5, 5)));
  EXPECT_EQ(vs.Count(), 3);
}

TEST(Vertices, ASharedCornerJoinsTheNeighboursOfBothEntities) {
  CVertices vs;
  for (auto s : {Seg(0, 0, 10, 10), Seg(10, 10, 0, 20), Seg(10, 10, 20, 10), Seg(20, 0, 10, 10)}) vs.AddSegment(*s);
  auto corner = vs.FindVertex(*MakePt(10, 10));
  // It does not matter which end of a segment lies on the corner: the second contributes its end
  // (0, 20), the fourth its start (20, 0).
  EXPECT_EQ(Adjacent(*corner), std::vector<XY>({{0, 0}, {0, 20}, {20, 10}, {20, 0}}));
  EXPECT_TRUE(corner->Pt()->Selected());  // FindVertex marks what it found
  vs.Item(1)->Pt()->setSelected(true);
  vs.AddSegment(*Seg(0, 0, 5, 0));
  EXPECT_FALSE(vs.Item(1)->Pt()->Selected());
  // A miss returns a vertex at 0, 0 instead of null. A real vertex lies there too, so only the
  // unset mark tells them apart.
  auto missing = vs.FindVertex(*MakePt(99, 99));
  const int32_t count = vs.Count();
  EXPECT_EQ(missing->Pt()->x(), 0);
  EXPECT_FALSE(missing->Pt()->Selected());
  EXPECT_EQ(vs.Count(), count);
}

TEST(Vertices, AddRemoveDrawAndUpdateThroughTheOwner) {
  test::Notes notes;
  auto control = std::make_shared<test::FakeControl>();
  CVertices vs;
  vs.PlotboardParent().set(control);
  auto p = MakePt(3, 4);
  auto v = vs.Add(p, "k");
  EXPECT_EQ(v->Pt(), p);
  EXPECT_EQ(vs.Item("k"), v);
  EXPECT_EQ(Raised([&] { vs.Add(p, "k"); }).Number(), 457);
  v->Draw(true);
  EXPECT_FALSE(vs.Update());
  EXPECT_EQ(control->calls, std::vector<std::string>({"DrawPoint 3,4 hi", "BuildVertices"}));
  vs.Remove("k");
  // The test still holds the vertex, but removal has cut it off from its owner, so drawing it
  // raises an error.
  EXPECT_EQ(Raised([&] { v->Draw(false); }).Number(), 91);
  EXPECT_EQ(Raised([&] { vs.Item(1); }).Number(), 9);
  EXPECT_EQ(Raised([&] { v->setPt(std::make_shared<CPts>()); }).Number(), 13);
  EXPECT_EQ(Raised([&] { v->setAdjPts(MakePt(0, 0)); }).Number(), 13);
  // A failing step is shown and the edge is still added.
  vs.AddSegment(*Seg(2147483647, 0, -1, 0));
  EXPECT_FALSE(notes.texts.empty());
}

using VertexPersistence = test::Persisting;

TEST_F(VertexPersistence, VerticesRoundTripWithSharedPoints) {
  CVertex fresh;
  EXPECT_EQ(fresh.Pt()->x(), 0);
  EXPECT_EQ(fresh.AdjPts()->Count(), 0);
  auto vs = std::make_shared<CVertices>();
  vs->AddSegment(*Seg(0, 0, 10, 0));
  vs->Item(2)->setSelected(true);
  const std::string xml = Write(vs);
  EXPECT_NE(xml.find("N=\"VERTICESCOLLECTION\""), std::string::npos);
  auto back = std::dynamic_pointer_cast<CVertices>(Read(xml));
  ASSERT_TRUE(back);
  ASSERT_EQ(back->Count(), 2);
  EXPECT_TRUE(back->Item(2)->Selected());
  // The position of one vertex is the adjacent point of the other.
  EXPECT_EQ(back->Item(1)->AdjPts()->Item(1), back->Item(2)->Pt());
  EXPECT_EQ(back->Item(1)->PlotboardParent().get(), nullptr);
  std::string broken = xml;
  // Both names have the same length, so only the name of the adjacency entry changes. Reading then
  // raises an error instead of giving vertices without neighbours.
  broken.replace(broken.find("N=\"MCOLADJPTS\""), 14, "N=\"MCOLADJPTX\"");
  EXPECT_EQ(Raised([&] { Read(broken); }).Number(), 17);
}

}  // namespace
}  // namespace plotboard
