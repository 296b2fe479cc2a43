/*
 * Checks the collection of drawing entities: adding, looking up, removing, reordering, merging in
 * z-order and storing as XML. Add stores a validated copy, while AddDirect stores the given object
 * itself, which lets the tests compare identities. Entities are found by position or by text key,
 * and several operations set the key anew from the entity's ID. The storage tests use a fixture
 * that writes a collection, reads it back and records the progress percentages sent to the
 * control.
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

CDrwEntityPtr Ordered(int32_t id, int32_t zOrder) {
  auto e = Entity(id, {{0, 0}, {1, 1}});
  e->setZOrder(zOrder);
  return e;
}

// Keys each entity by its ID, as Merge and reading do, so Item can be asked with the ID as text.
std::shared_ptr<CDrwEntities> Of(std::initializer_list<CDrwEntityPtr> entities) {
  auto col = std::make_shared<CDrwEntities>();
  for (const auto& e : entities) col->AddDirect(e, KeyOf(e->ID()));
  return col;
}

TEST(EntityCollection, AddStoresAValidatedCopyWithTheCollectionsOwner) {
  test::Notes notes;
  auto control = std::make_shared<test::FakeControl>();
  CDrwEntities col;
  col.PlotboardParent().set(control);
  auto invalid = Entity(1, {{0, 0}, {10, 0}});
  EXPECT_EQ(col.Add(invalid, "1"), nullptr);
  EXPECT_EQ(col.Count(), 0);
  EXPECT_EQ(notes.texts,
            std::vector<std::string>({"Drawing entity is not valid and can't be added to the collection."}));

  auto e = Entity(7, {{0, 0}, {10, 10}});
  e->setName("seven");
  e->setLabel("label");
  e->setZOrder(3);
  e->setMoveable(true);
  // Add returns the entity that was passed in, not the stored copy. Changes made through the
  // returned pointer do not reach the collection, as the point moved below shows.
  EXPECT_EQ(col.Add(e, "7"), e);
  const auto& stored = col.Item("7");
  EXPECT_NE(stored, e);
  EXPECT_EQ(stored->ID(), 7);
  EXPECT_EQ(stored->Name(), "seven");
  EXPECT_TRUE(stored->Moveable());
  EXPECT_EQ(stored->Label(), "");
  // The copy does not take over the z-order: 3 in the source reads 0 here.
  EXPECT_EQ(stored->ZOrder(), 0);
  EXPECT_EQ(stored->PlotboardParent().get(), control);
  e->pts()->Item(1)->setx(-5);
  EXPECT_EQ(stored->pts()->Item(1)->x(), 0);
  // A key that is already in use raises 457 instead of replacing the stored entity.
  EXPECT_EQ(Raised([&] { col.Add(e, "7"); }).Number(), 457);
  col.Add(e, "");
  EXPECT_EQ(col.Count(), 2);
}

TEST(EntityCollection, ItemErrorsAndRemove) {
  auto a = Ordered(1, 0), b = Ordered(2, 0);
  auto col = Of({a, b});
  auto e = Raised([&] { col->Item("99"); });
  EXPECT_EQ(e.Number(), 9);
  EXPECT_EQ(e.Source(), "CDrwEntities.GetItem");
  EXPECT_EQ(e.Description(), "Nonexistent key/index");
  // Positions run from 1 to Count, so 0 and 3 are both outside a collection of two. The number is
  // the same as for an unknown key but the source differs.
  EXPECT_EQ(Raised([&] { col->Item(0); }).Number(), 9);
  EXPECT_EQ(Raised([&] { col->Item(3); }).Number(), 9);
  EXPECT_NE(Raised([&] { col->Item(3); }).Source(), "CDrwEntities.GetItem");
  // Removing an unknown key or position is silently ignored, while Item raises for both.
  col->Remove("99");
  col->Remove(5);
  EXPECT_EQ(col->Count(), 2);

  // Only the control's collection of all entities releases the owner.
  auto control = std::make_shared<test::FakeControl>();
  a->PlotboardParent().set(control);
  b->PlotboardParent().set(control);
  col->Remove(1);
  EXPECT_EQ(IdsOf(*col), std::vector<int32_t>({2}));
  EXPECT_EQ(a->PlotboardParent().get(), control);
  col->setReleasesOwnerOnRemove(true);
  // Text is a key and a number is a position: this entity has moved to position 1 but is still
  // found under "2".
  col->Remove("2");
  EXPECT_EQ(b->PlotboardParent().get(), nullptr);
}

TEST(EntityCollection, MoveToEndKeysByIdAndTranslateMovesMoveables) {
  auto a = Ordered(1, 0), b = Ordered(2, 0), c = Ordered(3, 0);
  CDrwEntities col;
  col.AddDirect(a, "first");
  col.AddDirect(b, "2");
  col.AddDirect(c, "3");
  col.MoveToEnd(1);
  EXPECT_EQ(IdsOf(col), std::vector<int32_t>({2, 3, 1}));
  EXPECT_EQ(col.Item("1"), a);
  // The move adds the entity again under its ID, so the key it was first stored with no longer
  // finds it.
  EXPECT_EQ(Raised([&] { col.Item("first"); }).Number(), 9);
  EXPECT_EQ(Raised([&] { col.MoveToEnd("nope"); }).Number(), 5);
  auto single = Of({c});
  single->MoveToEnd("nope");  // one entity: nothing happens
  EXPECT_EQ(IdsOf(*single), std::vector<int32_t>({3}));

  b->setMoveable(true);
  col.Translate(*MakePt(4, 0));
  EXPECT_EQ(b->pts()->Item(2)->x(), 5);
  EXPECT_EQ(a->pts()->Item(2)->x(), 1);
}

TEST(EntityCollection, MergeJoinsInZOrderOnePerId) {
  auto A = Ordered(10, 1), B = Ordered(11, 3), C = Ordered(12, 2), D = Ordered(13, 3), E = Ordered(10, 5);
  struct Case {
    std::shared_ptr<CDrwEntities> other;
    // Equal z-orders keep the existing entity first, so 11 stays ahead of 13 (both 3). An ID that
    // is already present is skipped, so 10 with z-order 5 does not replace A.
    std::vector<int32_t> ids;
  } cases[] = {{Of({C, B}), {10, 12, 11}}, {Of({D}), {10, 11, 13}}, {Of({E}), {10, 11}}};
  for (const auto& c : cases) {
    auto col = Of({A, B});
    col->Merge(*c.other);
    EXPECT_EQ(IdsOf(*col), c.ids);
    EXPECT_EQ(col->Item("10"), A);
  }
  CDrwEntities empty;
  CDrwEntities keyless;
  keyless.AddDirect(C, "");
  keyless.AddDirect(A, "");
  empty.Merge(keyless);
  // Merging into an empty collection keeps the other's order without sorting: 12 with z-order 2
  // stays ahead of 10 with z-order 1.
  EXPECT_EQ(IdsOf(empty), std::vector<int32_t>({12, 10}));
  EXPECT_EQ(empty.Item("12"), C);
  auto self = Of({A, C, B});
  self->Merge(*self);
  EXPECT_EQ(IdsOf(*self), std::vector<int32_t>({10, 12, 11}));
}

using CollectionPersistence = test::Persisting;

TEST_F(CollectionPersistence, ProgressIsReportedThroughOwnedEntities) {
  for (int n : {8, 4}) {
    auto col = std::make_shared<CDrwEntities>();
    for (int i = 1; i <= n; ++i) {
      auto e = Ordered(i, i);
      e->PlotboardParent().set(control);
      col->AddDirect(e, "k" + std::to_string(i));
    }
    control->percents.clear();
    const std::string xml = Write(col);
    // The percentage is i * 100 / n with halves rounded to the even number: 12.5 gives 12, 37.5
    // gives 38, 62.5 gives 62 and 87.5 gives 88.
    EXPECT_EQ(control->percents, n == 8 ? std::vector<int16_t>({12, 25, 38, 50, 62, 75, 88, 100})
                                        : std::vector<int16_t>({25, 50, 75, 100}));
    control->percents.clear();
    auto back = std::dynamic_pointer_cast<CDrwEntities>(Read(xml));
    ASSERT_TRUE(back);
    EXPECT_EQ(control->percents.back(), 100);
    EXPECT_EQ(back->Count(), n);
    EXPECT_EQ(back->Item(KeyOf(n))->ZOrder(), n);  // keyed by ID, whatever the old keys
    EXPECT_EQ(back->PlotboardParent().get(), nullptr);
  }
}

TEST_F(CollectionPersistence, EmptyCollectionWritesNoCountAndBadItemsFailWithTheSource) {
  const std::string empty = Write(std::make_shared<CDrwEntities>());
  EXPECT_EQ(empty.find("COUNT"), std::string::npos);
  EXPECT_EQ(std::dynamic_pointer_cast<CDrwEntities>(Read(empty))->Count(), 0);

  auto col = Of({Ordered(1, 0), Ordered(2, 0)});
  std::string xml = Write(col);
  // A count beyond the items.
  std::string more = xml;
  // Relies on the count being the first value 2 in the text. The reader then looks for a third
  // item and fails.
  more.replace(more.find("<V>2</V>"), 8, "<V>3</V>");
  auto e = Raised([&] { Read(more); });
  EXPECT_EQ(e.Number(), 17);
  EXPECT_NE(e.Source().find("|CDrwEntities.ReadProperties"), std::string::npos) << e.Source();
  // Two entities with one ID.
  auto twins = Of({Ordered(1, 0)});
  // The different key lets a second entity with ID 1 into the collection. Reading keys by ID, so
  // the two collide there.
  twins->AddDirect(Ordered(1, 0), "other");
  e = Raised([&] { Read(Write(twins)); });
  EXPECT_EQ(e.Number(), 457);
  EXPECT_NE(e.Source().find("|CDrwEntities.ReadProperties"), std::string::npos);
}

}  // namespace
}  // namespace plotboard
