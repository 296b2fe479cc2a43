/*
 * Checks a single drawing entity: its validity, links to other entities, copying, flags, requests
 * to the owning control and storage as XML. A link is kept on both sides, as a child in one entity
 * and as a parent in the other, and the tests compare the two sides after each change. Points,
 * links and reference points are made on first use, and the accessors ending in Held show whether
 * a collection exists without making one. The storage tests write an entity, sometimes damage the
 * text, and read it back.
 */
#include <gtest/gtest.h>

#include "Fakes.h"
#include "drawing/CDrwEntities.h"
#include "drawing/DrawingClasses.h"
#include "persist/CKeepsack.h"

namespace plotboard {
namespace {

using automation::Variant;
using test::Entity;
using test::IdsOf;
using test::Raised;

// Links hold the entities themselves, so linked entities hold each other:
// break the cycles as the control does when it deletes them.
struct Unlinker {
  std::vector<CDrwEntityPtr> entities;
  // Holds its own references and runs even when an ASSERT leaves the test early. Both directions
  // are cleared because an entity can be a parent and a child at once.
  ~Unlinker() {
    for (auto& e : entities) {
      e->ClearLinks();
      e->ClearParentLinks();
    }
  }
};

TEST(Entity, ValidityNeedsTwoPointsAndARectangleWithArea) {
  struct Case {
    int32_t type;
    std::vector<std::pair<int32_t, int32_t>> points;
    bool valid;
  } cases[] = {{0, {{0, 0}, {10, 0}}, false}, {0, {{0, 0}, {0, 10}}, false},  {0, {{0, 0}, {10, 10}}, true},
               {2, {{0, 0}, {10, 10}}, true}, {3, {{0, 0}, {10, 10}}, false}, {1, {{0, 0}, {0, 0}}, true},
               {1, {{5, 5}}, false}};
  for (const auto& c : cases) {
    auto e = std::make_shared<CDrwEntity>();
    e->setType_(c.type);
    for (auto [x, y] : c.points) e->pts()->Add(x, y);
    EXPECT_EQ(e->Valid(), c.valid) << "type " << c.type << " with " << c.points.size() << " points";
  }
  auto fresh = std::make_shared<CDrwEntity>();
  EXPECT_FALSE(fresh->Valid());  // no point collection
  // Asking for the points makes an empty collection, which is still not enough to be valid.
  fresh->pts();
  EXPECT_FALSE(fresh->Valid());  // no points
}

TEST(Entity, LinksExistOnBothSidesAndAreAddedOnce) {
  auto a = Entity(1, {}), b = Entity(4, {}), c = Entity(9, {});
  Unlinker keep{{a, b, c}};
  EXPECT_TRUE(a->GetLinkChildren().empty());
  a->AddLink(b);
  a->AddLink(c);
  a->AddLink(b);
  // The list of IDs ends with a 0 when there are links, but without links it is empty and has no 0
  // at all. The second AddLink of b adds nothing.
  EXPECT_EQ(a->GetLinkChildren(), std::vector<int32_t>({4, 9, 0}));
  EXPECT_EQ(b->GetLinkParents(), std::vector<int32_t>({1, 0}));
  EXPECT_EQ(b->Parents()->Item("1"), a);
  EXPECT_EQ(a->Links()->Item("9"), c);
}

TEST(Entity, RemoveLinkByObjectIdOrNumericTextAndKeepsOwners) {
  auto control = std::make_shared<test::FakeControl>();
  auto a = Entity(1, {}), b = Entity(7, {}), c = Entity(8, {});
  Unlinker keep{{a, b, c}};
  for (auto& e : keep.entities) e->PlotboardParent().set(control);
  a->AddLink(b);
  a->AddLink(c);
  a->RemoveLink(Variant(automation::ObjectPtr(b)));
  EXPECT_EQ(a->GetLinkChildren(), std::vector<int32_t>({8, 0}));
  // Removing the child from the parent's side also takes the parent out of the child's list.
  EXPECT_TRUE(b->GetLinkParents().empty());
  a->AddLink(b);
  a->RemoveLink("7");
  EXPECT_EQ(a->GetLinkChildren(), std::vector<int32_t>({8, 0}));
  EXPECT_TRUE(b->GetLinkParents().empty());
  a->RemoveLink(8);
  EXPECT_TRUE(a->GetLinkChildren().empty());
  EXPECT_TRUE(c->GetLinkParents().empty());
  // Entities still in the drawing keep their control.
  EXPECT_EQ(b->PlotboardParent().get(), control);
  EXPECT_EQ(c->PlotboardParent().get(), control);
  EXPECT_EQ(a->PlotboardParent().get(), control);

  a->AddLink(b);
  a->RemoveLink(42);  // not a child: nothing happens
  EXPECT_EQ(a->GetLinkChildren(), std::vector<int32_t>({7, 0}));
  auto e = Raised([&] { a->RemoveLink("abc"); });
  EXPECT_EQ(e.Number(), -2147220504);
  EXPECT_EQ(e.Description(), "Invalid parameter to RemoveLink");
  // A point is an object but not an entity, so it is refused with the same error. Its x of 7 is
  // not mistaken for the ID of the linked child.
  EXPECT_EQ(Raised([&] { a->RemoveLink(Variant(automation::ObjectPtr(MakePt(7, 0)))); }).Number(), -2147220504);
}

TEST(Entity, ClearLinksAndClearParentLinksEmptyBothSides) {
  auto a = Entity(1, {}), b = Entity(2, {}), c = Entity(3, {}), d = Entity(4, {});
  Unlinker keep{{a, b, c, d}};
  a->AddLink(b);
  a->AddLink(c);
  a->AddLink(d);
  b->AddLink(d);
  a->ClearLinks();
  EXPECT_EQ(a->Links()->Count(), 0);
  for (auto& child : {b, c}) EXPECT_EQ(child->Parents()->Count(), 0);
  // The entity d had two parents. Clearing the links of a takes out 1 and leaves 2, so the link
  // from b survives until d clears its own parents.
  EXPECT_EQ(d->GetLinkParents(), std::vector<int32_t>({2, 0}));
  d->ClearParentLinks();
  EXPECT_EQ(d->Parents()->Count(), 0);
  EXPECT_EQ(b->Links()->Count(), 0);
}

TEST(Entity, ReleaseLinksDropsOnlyThisEntitysSide) {
  auto a = Entity(1, {}), b = Entity(2, {});
  Unlinker keep{{b}};
  a->AddLink(b);
  b->AddLink(a);
  // Unlike ClearLinks, this does not visit the other entities, so b still lists a afterwards. That
  // is why b has to be unlinked at the end of the test.
  a->ReleaseLinks();
  EXPECT_EQ(a->Links()->Count(), 0);
  EXPECT_EQ(a->Parents()->Count(), 0);
  EXPECT_EQ(b->Links()->Item("1"), a);
}

// An entity makes its link collections only when one is asked for or
// written: every call before and after sees empty collections, and a
// collection once made stays the same object.
TEST(Entity, LinkCollectionsAreEmptyBeforeTheFirstLinkAndAfterARelease) {
  auto a = Entity(1, {}), b = Entity(2, {});
  Unlinker keep{{a, b}};
  EXPECT_TRUE(a->GetLinkChildren().empty());
  EXPECT_TRUE(a->GetLinkParents().empty());
  a->RemoveLink(Variant(2));
  a->RemoveLink(Variant(automation::ObjectPtr(b)));
  a->ClearLinks();
  a->ClearParentLinks();
  // Removing and clearing on an entity without links must not make the collections. The Held
  // accessors are used because Links() itself would create one.
  EXPECT_EQ(a->LinksHeld(), nullptr);
  EXPECT_EQ(a->ParentsHeld(), nullptr);
  EXPECT_EQ(b->ParentsHeld(), nullptr);
  const CDrwEntitiesPtr links = a->Links();
  ASSERT_TRUE(links);
  EXPECT_EQ(links->Count(), 0);
  EXPECT_EQ(a->Links(), links);
  EXPECT_EQ(a->Parents()->Count(), 0);

  a->ReleaseLinks();
  EXPECT_EQ(a->LinksHeld(), nullptr);
  a->AddLink(b);
  // The old collection is still held by the variable, so the new one cannot reuse its address and
  // the comparison is reliable.
  EXPECT_NE(a->Links(), links);
  EXPECT_EQ(a->GetLinkChildren(), std::vector<int32_t>({2, 0}));
  EXPECT_EQ(b->GetLinkParents(), std::vector<int32_t>({1, 0}));
  // AddLink gives the child a parents collection only. Its own links stay unmade.
  EXPECT_EQ(b->LinksHeld(), nullptr);
  b->ClearParentLinks();
  EXPECT_EQ(a->Links()->Count(), 0);
  EXPECT_EQ(b->Parents()->Count(), 0);
}

TEST(Entity, CopyTakesIdentityAndShapeIntoNewPoints) {
  auto src = Entity(5, {{0, 0}, {10, 20}});
  src->setName("n");
  src->setMoveable(true);
  src->DaylRefPt(2)->setx(33);
  auto t = Entity(9, {{1, 1}});
  t->setLabel("keep");
  t->setZOrder(4);
  // The entity it is called on is the source and the argument is the target. Label and z-order of
  // the target are left as they were.
  src->Copy(*t);
  EXPECT_EQ(t->ID(), 5);
  EXPECT_EQ(t->Name(), "n");
  EXPECT_TRUE(t->Moveable());
  EXPECT_EQ(t->Label(), "keep");
  EXPECT_EQ(t->ZOrder(), 4);
  ASSERT_EQ(t->pts()->Count(), 2);
  EXPECT_EQ(t->pts()->Item(2)->y(), 20);
  EXPECT_EQ(t->DaylRefPt(2)->x(), 33);
  src->pts()->Item(2)->setx(99);
  src->DaylRefPt(2)->setx(1);
  // The target has points of its own, so changing the source afterwards does not move them. The
  // same holds for the reference points.
  EXPECT_EQ(t->pts()->Item(2)->x(), 10);
  EXPECT_EQ(t->DaylRefPt(2)->x(), 33);
  // The copied points belong to the target, not to the entity they were copied from.
  EXPECT_EQ(t->pts()->Item(1)->EntityParent(), t);

  auto none = std::make_shared<CDrwEntity>();
  none->setID(3);
  // The source has no point collection, which raises 91 partway. What was done before is not
  // undone: the target already has the new ID and has lost its old points.
  EXPECT_EQ(Raised([&] { none->Copy(*t); }).Number(), 91);
  EXPECT_EQ(t->ID(), 3);
  EXPECT_EQ(t->ptsHeld(), nullptr);
}

TEST(Entity, FlagsClearAndDaylightingPoints) {
  auto e = Entity(6, {{0, 0}, {1, 1}});
  e->setSelected(true);
  e->setHilighted(true);
  e->setMoveable(true);
  e->setMoveable(false);
  EXPECT_TRUE(e->Selected());
  EXPECT_TRUE(e->Hilighted());
  // Selected is bit 1, Hilighted bit 2 and Moveable bit 4. Moveable was switched off again without
  // touching the others, which leaves 1 + 2 = 3.
  EXPECT_EQ(e->Booleanvars(), 3);
  e->Clear();
  EXPECT_EQ(e->ID(), 0);
  EXPECT_EQ(e->Booleanvars(), 0);
  EXPECT_EQ(e->ptsHeld(), nullptr);
  EXPECT_EQ(e->pts()->Count(), 0);
  EXPECT_EQ(e->DaylRefPt(1)->x(), 0);
  // The reference point is made on first use and then kept, so both calls give the same object.
  // The tests reach indexes 1 and 2; 0 and 3 raise 9.
  EXPECT_EQ(e->DaylRefPt(1), e->DaylRefPt(1));
  EXPECT_EQ(Raised([&] { e->DaylRefPt(3); }).Number(), 9);
  EXPECT_EQ(Raised([&] { e->setDaylRefPt(0, nullptr); }).Number(), 9);
}

TEST(Entity, RequestsGoToTheOwner) {
  auto e = Entity(12, {{0, 0}, {1, 1}});
  // Without an owner MoveEntity just answers false, while ChangedPts and Draw raise 91.
  EXPECT_FALSE(e->MoveEntity(MakePt(5, 0)));
  EXPECT_EQ(Raised([&] { e->ChangedPts(); }).Number(), 91);
  EXPECT_EQ(Raised([&] { e->Draw(*e, dsSolid); }).Number(), 91);
  auto control = std::make_shared<test::FakeControl>();
  e->PlotboardParent().set(control);
  EXPECT_TRUE(e->MoveEntity(MakePt(5, 0)));  // whatever the control answers
  e->ChangedPts();
  auto d = MakePt(3, 0);
  e->Draw(*e, dsXOR, d.get());
  // The 5 after MoveEntity is the x of the requested move, and the last two numbers of DrawPoly
  // are the offset (3, 0) passed as a point.
  EXPECT_EQ(control->calls, std::vector<std::string>({"MoveEntity 12 5", "ChangedPts 12", "DrawPoly 12 2 3 0"}));
}

using EntityPersistence = test::Persisting;

TEST_F(EntityPersistence, FlagWordIsWrittenOnlyWhenSet) {
  auto e = Entity(1, {{0, 0}, {1, 1}});
  e->setSelected(true);
  e->setMoveable(true);
  std::string xml = Write(e);
  // Selected (1) and Moveable (4) together give 5. When no flag is set the key is left out, and
  // reading takes its absence as 0.
  EXPECT_NE(xml.find("N=\"BOOLEANVARS\" T=\"2\"><V>5</V>"), std::string::npos) << xml;
  e->setSelected(false);
  e->setMoveable(false);
  xml = Write(e);
  EXPECT_EQ(xml.find("BOOLEANVARS"), std::string::npos);
  EXPECT_EQ(std::dynamic_pointer_cast<CDrwEntity>(Read(xml))->Booleanvars(), 0);
}

TEST_F(EntityPersistence, WriteAndReadKeepFieldsLinksParentsAndOwner) {
  auto a = Entity(1, {{0, 0}, {10, 10}}), b = Entity(2, {{5, 5}, {6, 7}, {8, 9}}, dePolygon);
  // The originals and the entities read back form two separate cycles, so each pair needs its own
  // Unlinker.
  Unlinker keepOld{{a, b}};
  a->setLabel("A label");
  a->setName("Alpha");
  a->setZOrder(3);
  a->setTagVariant(Variant("tag"));
  a->setFillColor(255);
  a->setMoveable(true);
  a->DaylRefPt(1)->sety(-4);
  b->setTagVariant(Variant(automation::ObjectPtr(std::make_shared<CPt>())));
  a->AddLink(b);
  a->PlotboardParent().set(control);
  b->PlotboardParent().set(control);

  auto back = std::dynamic_pointer_cast<CDrwEntity>(Read(Write(a)));
  ASSERT_TRUE(back);
  // Only a was written by name; b travels inside its links and is rebuilt from there.
  auto child = back->Links()->Item("2");
  Unlinker keepNew{{back, child}};
  EXPECT_EQ(back->Label(), "A label");
  EXPECT_EQ(back->Name(), "Alpha");
  EXPECT_EQ(back->ZOrder(), 3);
  EXPECT_EQ(automation::CStr(back->TagVariant()), "tag");
  // The fill colour is not stored: 255 before writing reads 0 afterwards.
  EXPECT_EQ(back->FillColor(), 0);
  EXPECT_TRUE(back->Moveable());
  EXPECT_EQ(back->DaylRefPt(1)->y(), -4);
  EXPECT_EQ(back->pts()->Item(2)->x(), 10);
  EXPECT_EQ(back->pts()->Item(2)->EntityParent(), back);
  EXPECT_EQ(back->PlotboardParent().get(), control);
  EXPECT_EQ(child->Type_(), dePolygon);
  EXPECT_EQ(child->pts()->Count(), 3);
  EXPECT_TRUE(child->TagVariant().IsEmpty());  // an object tag is not stored
  // The child's parent is the very entity being read, not a second copy, so the cycle is closed
  // again.
  EXPECT_EQ(child->Parents()->Item("1"), back);
  EXPECT_EQ(child->PlotboardParent().get(), control);
}

TEST_F(EntityPersistence, AnEntityWithoutLinksWritesAndReadsEmptyCollections) {
  auto never = Entity(5, {{0, 0}, {10, 10}});
  auto asked = Entity(5, {{0, 0}, {10, 10}});
  asked->Links();
  asked->Parents();
  const std::string xml = Write(never);
  // Writing makes the missing collections, so an entity whose links were never asked for gives the
  // same text as one with empty collections.
  EXPECT_EQ(xml, Write(asked));
  EXPECT_NE(xml.find("N=\"LINKS\""), std::string::npos) << xml;
  EXPECT_NE(xml.find("N=\"PARENTS\""), std::string::npos) << xml;
  auto back = std::dynamic_pointer_cast<CDrwEntity>(Read(xml));
  ASSERT_TRUE(back);
  ASSERT_TRUE(back->LinksHeld());
  EXPECT_EQ(back->LinksHeld()->Count(), 0);
  EXPECT_EQ(back->Parents()->Count(), 0);
  EXPECT_TRUE(back->GetLinkChildren().empty());
}

TEST_F(EntityPersistence, MissingOrWrongValuesFailTheRead) {
  auto e = Entity(1, {{0, 0}, {10, 10}});
  const std::string xml = Write(e);
  auto without = [&](const std::string& key) {
    std::string s = xml;
    const size_t at = s.find("<PROP N=\"" + key + "\"");
    // Starts at the first closing tag. The loop then moves it one further for each nested PROP
    // opened before it, so the whole property is cut out. The 7 below is the length of the closing
    // tag.
    size_t end = s.find("</PROP>", at);
    // A nested class closes its own properties first: skip to the matching close.
    for (size_t open = s.find("<PROP", at + 1); open != std::string::npos && open < end;
         open = s.find("<PROP", open + 1))
      end = s.find("</PROP>", end + 1);
    s.erase(at, end + 7 - at);
    return s;
  };
  // Points and links are required even when the links are empty, so cutting either out fails the
  // read.
  EXPECT_EQ(Raised([&] { Read(without("COLPTS")); }).Number(), 17);
  EXPECT_EQ(Raised([&] { Read(without("LINKS")); }).Number(), 17);
  // The quiet keys may be absent.
  auto back = std::dynamic_pointer_cast<CDrwEntity>(Read(without("PLOTBOARDPARENT")));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->PlotboardParent().get(), nullptr);
  // A point collection where a entity collection belongs.
  std::string wrong = xml;
  const size_t links = wrong.find("<PROP N=\"LINKS\"");
  // The replacement has the same length, 6 characters, and makes LINKS refer to another object in
  // the text. The reader finds a wrong type there and raises 13.
  wrong.replace(wrong.find("ID=\"3\"", links), 6, "ID=\"9\"");
  EXPECT_EQ(Raised([&] { Read(wrong); }).Number(), 13);
  // A coordinate beyond the Long range.
  std::string huge = xml;
  // Matches the x of the second point, the one with the value 10. The replacement 99999999999 is
  // above 2147483647, so converting it overflows with error 6.
  const size_t x = huge.find("<PROP N=\"X\" T=\"3\"><V>10</V>");
  ASSERT_NE(x, std::string::npos) << xml;
  huge.replace(huge.find("<V>10</V>", x), 9, "<V>99999999999</V>");
  EXPECT_EQ(Raised([&] { Read(huge); }).Number(), 6);
}

}  // namespace
}  // namespace plotboard
