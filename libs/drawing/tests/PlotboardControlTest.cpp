// The grid drawing control: defaults, the design-time bag, resizing, the
// cursor and the properties with rules of their own.
#include <gtest/gtest.h>

#include "BoardFixture.h"

namespace plotboard::test {
namespace {

TEST(PlotboardControl, ANewInstanceShowsTheDefaultGridAndSelectsOnClick) {
  auto pb = std::make_shared<Plotboard>();
  pb->InitNew();
  EXPECT_EQ(std::vector<int32_t>({pb->MinX(), pb->MinY(), pb->MaxX(), pb->MaxY()}),
            std::vector<int32_t>({-100, -100, 600, 600}));
  EXPECT_EQ(std::vector<int>({pb->SnapX(), pb->SnapY(), pb->GridX(), pb->GridY(), pb->SnapAngle()}),
            std::vector<int>({10, 10, 10, 10, 15}));
  EXPECT_TRUE(pb->SnapToGrid());
  EXPECT_TRUE(pb->GridDraw());
  EXPECT_EQ(pb->EditMode(), emSelectPoly);
  EXPECT_FALSE(pb->AxisDraw());
  EXPECT_FALSE(pb->VertTree());
  EXPECT_FALSE(pb->Orthogonal());
  EXPECT_FALSE(pb->ProportionResize());
  EXPECT_EQ(pb->FixedRectWidth(), 0);
  EXPECT_EQ(pb->FixedRectHeight(), 0);
  EXPECT_EQ(
      std::vector<int32_t>({pb->ColorFill(), pb->ColorFillFixed(), pb->ColorOutline(), pb->ColorGrid(), pb->ColorAxis(),
                            pb->ColorText(), pb->ColorHighlightSegment(), pb->ColorHighlightFill()}),
      std::vector<int32_t>({0xFF0000, 0x00FF00, 0, 0xFFFFFF, 0x0000FF, 0xFFFFFF, 0xFF00FF, 0x00FFFF}));
  EXPECT_TRUE(pb->ExtentsStale());
  EXPECT_EQ(pb->AspectRatio(), 0);
  // Not loaded from a bag: resizing changes nothing.
  pb->setWidth(700);
  pb->setHeight(700);
  EXPECT_EQ(pb->AspectRatio(), 0);
}

TEST(PlotboardControl, TheDesignTimeBagKeepsWhatDiffersFromItsDefaults) {
  auto fresh = std::make_shared<Plotboard>();
  fresh->InitNew();
  fresh->setSnapAngle(30);
  forms::PropertyBag bag;
  fresh->Save(bag);
  // AxisDraw and VertTree default to True in the bag, FRWidth and FRHeight to 100.
  for (const char* key : {"AxisDraw", "VertTree", "FRWidth", "FRHeight", "SnapAngle"})
    EXPECT_TRUE(bag.Contains(key)) << key;
  EXPECT_FALSE(bag.Contains("orthogonal"));

  auto reloaded = std::make_shared<Plotboard>();
  reloaded->Load(bag);
  EXPECT_FALSE(reloaded->AxisDraw());
  EXPECT_FALSE(reloaded->VertTree());
  EXPECT_EQ(reloaded->FixedRectWidth(), 0);
  EXPECT_EQ(reloaded->FixedRectHeight(), 0);
  EXPECT_EQ(reloaded->SnapAngle(), 30);
  EXPECT_EQ(reloaded->EditMode(), emSelectPoly);

  forms::PropertyBag empty;
  auto fromEmpty = std::make_shared<Plotboard>();
  fromEmpty->Load(empty);
  EXPECT_TRUE(fromEmpty->AxisDraw());
  EXPECT_TRUE(fromEmpty->VertTree());
  EXPECT_EQ(fromEmpty->FixedRectWidth(), 100);
  EXPECT_EQ(fromEmpty->FixedRectHeight(), 100);
  EXPECT_EQ(int32_t(fromEmpty->BackColor()), int32_t(0x8000000F));
  EXPECT_EQ(fromEmpty->FillStyle(), 1);
  EXPECT_EQ(fromEmpty->DrawMode(), 13);

  // Orthogonal is kept under its lower-case key.
  fromEmpty->setOrthogonal(true);
  forms::PropertyBag withOrthogonal;
  fromEmpty->Save(withOrthogonal);
  bool exact = false;
  for (const auto& [name, value] : withOrthogonal.Contents()) exact |= name == "orthogonal";
  EXPECT_TRUE(exact);
  auto again = std::make_shared<Plotboard>();
  again->Load(withOrthogonal);
  EXPECT_TRUE(again->Orthogonal());
}

TEST(PlotboardControl, ResizingKeepsTheScaleUnlessTheDrawingStretches) {
  Board b(0, 0);
  b.pb->setWidth(700);  // no height yet: nothing happens
  EXPECT_EQ(b.pb->AspectRatio(), 0);
  b.pb->setHeight(700);  // the first resize only records the size
  EXPECT_EQ(b.View(), std::vector<int32_t>({-100, 600, -100, 600}));
  EXPECT_EQ(b.pb->AspectRatio(), 1);
  EXPECT_EQ(b.pb->ScaleLeft(), -100);
  EXPECT_EQ(b.pb->ScaleTop(), 600);
  EXPECT_EQ(b.pb->ScaleHeight(), -700);

  b.pb->setWidth(1400);
  EXPECT_EQ(b.View(), std::vector<int32_t>({-100, 1300, -100, 600}));
  b.pb->setHeight(1400);
  EXPECT_EQ(b.View(), std::vector<int32_t>({-100, 1300, -800, 600}));
  EXPECT_FALSE(b.painter->Of("Background").empty()) << "a later resize redraws";

  b.pb->setWidth(0);  // a zero size changes nothing
  EXPECT_EQ(b.View(), std::vector<int32_t>({-100, 1300, -800, 600}));

  Board stretched;
  stretched.pb->setProportionResize(true);
  stretched.pb->setWidth(1400);
  EXPECT_EQ(stretched.View(), std::vector<int32_t>({-100, 600, -100, 600}));
  EXPECT_EQ(stretched.pb->AspectRatio(), 2);
}

TEST(PlotboardControl, PictureCursorsShowTheirElementOfImages) {
  struct Case {
    int16_t pointer;
    int element;
  };
  for (Case c : {Case{20, 0}, Case{22, 2}, Case{25, 5}, Case{26, 7}, Case{27, 6}, Case{28, 8}}) {
    Board b;
    b.pb->setMousePointer(c.pointer);
    EXPECT_EQ(b.pb->MousePointer(), c.pointer);
    EXPECT_EQ(b.pb->SurfaceMousePointer(), forms::vbCustom) << c.pointer;
    EXPECT_EQ(b.pb->MouseIcon(), b.pb->Images()[size_t(c.element)]) << c.pointer;
  }
  Board b;
  b.pb->setMousePointer(11);
  EXPECT_EQ(b.pb->SurfaceMousePointer(), 11);
  b.pb->setMousePointer(22);
  for (int16_t missing : {16, 19, 29, 98}) {
    auto e = Raised([&] { b.pb->setMousePointer(missing); });
    EXPECT_EQ(e.Number(), 340) << missing;
    EXPECT_EQ(b.pb->MousePointer(), 22) << missing;
  }
  // Without a window system the pictures are blanks of the cursor size,
  // each its own object (their pixels: PlotboardQtTest).
  for (size_t i = 0; i < 9; ++i) {
    EXPECT_EQ(b.pb->Images()[i]->WidthPixels(), 32) << i;
    for (size_t j = i + 1; j < 9; ++j) EXPECT_NE(b.pb->Images()[i], b.pb->Images()[j]) << i << " " << j;
  }

  // Saved and reloaded, the same picture shows as the custom cursor 99.
  forms::PropertyBag bag;
  b.pb->Save(bag);
  auto reloaded = std::make_shared<Plotboard>();
  reloaded->Load(bag);
  EXPECT_EQ(reloaded->MousePointer(), 99);
  EXPECT_EQ(reloaded->SurfaceMousePointer(), 99);
  EXPECT_EQ(reloaded->MouseIcon(), b.pb->Images()[2]);
}

TEST(PlotboardControl, PropertiesWithRulesOfTheirOwn) {
  Board b;
  // The stretched-rectangle sizes grow to the index stored.
  b.pb->setFixedStretchedRect(5, 7);
  for (int16_t i = 0; i <= 4; ++i) EXPECT_EQ(b.pb->FixedStretchedRect(i), 0);
  EXPECT_EQ(b.pb->FixedStretchedRect(5), 7);
  EXPECT_EQ(Raised([&] { b.pb->FixedStretchedRect(-1); }).Number(), 9);

  // Entities cannot be replaced while the host is designed.
  auto other = std::make_shared<CDrwEntities>();
  b.pb->setUserMode(false);
  EXPECT_EQ(Raised([&] { b.pb->setEntities(other); }).Number(), 383);
  EXPECT_NE(b.pb->Entities(), other);
  b.pb->setUserMode(true);
  b.pb->setEntities(other);
  EXPECT_EQ(b.pb->Entities(), other);

  // Additional snapping rebuilds the vertices each time it is set, except asNone.
  auto before = b.pb->Vertices();
  b.pb->setAdditionalSnap(asNone);
  EXPECT_EQ(b.pb->Vertices(), before);
  b.pb->setAdditionalSnap(asVertex);
  auto once = b.pb->Vertices();
  EXPECT_NE(once, before);
  b.pb->setAdditionalSnap(asVertex);
  EXPECT_NE(b.pb->Vertices(), once);

  // Every Let of a persisted property tells the host.
  std::vector<std::string> changed;
  b.pb->PropertyChangedNotify.connect([&](const std::string& n) { changed.push_back(n); });
  b.pb->setMinX(5);
  b.pb->setGridX(20);
  b.pb->setColorFill(1);
  b.pb->setMousePointer(0);
  EXPECT_EQ(changed, std::vector<std::string>({"MinX", "GridX", "ColorFill", "MousePointer"}));

  b.pb->setFirstPointEntered(true);
  EXPECT_TRUE(b.pb->DragFirstMove());
}

// A host that knows the control only late-bound reaches the same members by
// name, in any case, and by dispatch id; ByRef arguments come back changed.
TEST(PlotboardControl, LateBoundCallsByNameAndIdReachTheControl) {
  using automation::Args;
  using automation::MemberKind;
  using automation::Variant;
  Board b(6000, 6000);
  auto& pb = *b.pb;
  EXPECT_EQ(automation::CLng(pb.Get("MinX")), -100);
  pb.Let("maxx", Variant(int32_t(700)));
  EXPECT_EQ(pb.MaxX(), 700);
  const automation::DispId snapX = pb.GetIDOfName("SnapX");
  EXPECT_NE(snapX, pb.GetIDOfName("SnapY"));
  Args none;
  EXPECT_EQ(automation::CInt(pb.Invoke(snapX, MemberKind::PropertyGet, none)), 10);
  Args five{Variant(int16_t(5))};
  pb.Invoke(snapX, MemberKind::PropertyLet, five);
  EXPECT_EQ(pb.SnapX(), 5);

  // The add protocol through late binding: a new entity, its points, AddEntity.
  auto e = std::dynamic_pointer_cast<CDrwEntity>(pb.Call("CreateNewEntity").Object());
  ASSERT_TRUE(e);
  e->pts()->Add(0, 0);
  e->pts()->Add(100, 100);
  Args add{Variant(int32_t(0)), Variant(std::string())};
  EXPECT_TRUE(automation::CBool(pb.Invoke("AddEntity", MemberKind::Method, add)));
  EXPECT_EQ(automation::CStr(add[1]), "Entity_1") << "the blank name comes back";
  EXPECT_EQ(pb.Get("HitTest", int32_t(50), int32_t(50)).Object(), e);
  EXPECT_EQ(automation::CLng(pb.Call("NumberEntitiesSelected")), 0);

  // SquareGridByY hands its ByRef bounds back as the typed call leaves them.
  int32_t lo = 0, hi = 300;
  pb.SquareGridByY(lo, hi);
  Args bounds{Variant(int32_t(0)), Variant(int32_t(300))};
  pb.Invoke("SquareGridByY", MemberKind::Method, bounds);
  EXPECT_EQ(automation::CLng(bounds[0]), lo);
  EXPECT_EQ(automation::CLng(bounds[1]), hi);

  EXPECT_FALSE(automation::CBool(pb.Call("zoomrestore")));
  EXPECT_EQ(pb.Get("Object").Object().get(), static_cast<automation::Dispatch*>(&pb));
  Args indexed{Variant(int16_t(2)), Variant(int32_t(40))};
  pb.Invoke("FixedStretchedRect", MemberKind::PropertyLet, indexed);
  EXPECT_EQ(pb.FixedStretchedRect(2), 40);
  EXPECT_EQ(Raised([&] { pb.Let("FixedStretchedRect", Variant(int32_t(40))); }).Number(), 449) << "no index";
  EXPECT_EQ(Raised([&] { pb.Call("NoSuchMember"); }).Number(), 438);
  pb.setUserMode(false);
  EXPECT_EQ(Raised([&] { pb.SetRef("Entities", Variant(std::make_shared<CDrwEntities>())); }).Number(), 383);
  // The surface's own members come after the control's.
  EXPECT_EQ(automation::CSng(pb.Get("Left")), pb.Left());
}

}  // namespace
}  // namespace plotboard::test
