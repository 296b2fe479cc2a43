// The control's entities: adding, identifiers, deletion with the host's veto,
// moving, selection and highlight, hits, segments, vertices and Cls.
#include <gtest/gtest.h>

#include <algorithm>

#include "BoardFixture.h"
#include "drawing/PlotboardBas.h"

namespace plotboard::test {
namespace {

using V = std::vector<int32_t>;

// A drawing restored by the host: entities with the IDs given, keyed by them.
CDrwEntitiesPtr Restored(std::initializer_list<int32_t> ids) {
  // AddDirect puts the entities straight into the collection under their own IDs, so the control
  // first learns of these IDs when setEntities hands it the whole drawing.
  auto all = std::make_shared<CDrwEntities>();
  for (int32_t id : ids) all->AddDirect(Entity(id, {{0, 0}, {10, 10}}), KeyOf(id));
  return all;
}

TEST(PlotboardEntities, IdentifiersContinueAfterTheLargestOneInUse) {
  Board b;
  EXPECT_EQ(b.pb->IDNextEntity(), 1);
  b.pb->setEntities(Restored({1, 2, 3}));
  // The counter stood at 1 after the call above; setEntities lifts it to 3, the largest ID in the
  // new drawing.
  EXPECT_EQ(b.pb->IDNextEntity(), 4);
  EXPECT_EQ(b.pb->IDNextEntity(), 5);

  Board gaveTen;
  gaveTen.pb->setEntities(Restored({1}));
  // Nine calls after the restored 1 hand out 2 to 10, though no entity is added for them.
  for (int i = 0; i < 9; ++i) gaveTen.pb->IDNextEntity();
  EXPECT_EQ(gaveTen.pb->LastEntityID(), 10);
  gaveTen.pb->setEntities(Restored({1, 2, 3}));
  // The new drawing's largest ID is 3, but the counter is at 10 and does not go back, so an ID
  // handed out earlier is not given twice.
  EXPECT_EQ(gaveTen.pb->IDNextEntity(), 11);

  // Cls keeps the counter, but an empty drawing starts again at 1.
  gaveTen.pb->Cls();
  EXPECT_EQ(gaveTen.pb->LastEntityID(), 11);
  EXPECT_EQ(gaveTen.pb->IDNextEntity(), 1);
}

TEST(PlotboardEntities, AddEntityTakesTheEntityUnderConstructionIntoTheDrawing) {
  Board b;
  EXPECT_FALSE(b.pb->AddEntity(0)) << "nothing under construction";

  auto e = b.pb->CreateNewEntity();
  e->pts()->Add(0, 0);
  e->pts()->Add(100, 50);
  std::string name = "   ";
  b.painter->calls.clear();
  // The name goes in by reference: one of blanks only is replaced by Entity_ and the ID, and the
  // caller's string changes with the entity's.
  EXPECT_TRUE(b.pb->AddEntity(7, name));
  EXPECT_EQ(name, "Entity_7");
  EXPECT_EQ(e->Name(), "Entity_7");
  EXPECT_EQ(b.pb->EntityJustDrawn(), nullptr);
  // A string looks the entity up by its key, where a number would mean its position.
  EXPECT_EQ(b.pb->Entities()->Item(automation::Variant("7")), e);
  EXPECT_EQ(e->PlotboardParent().get(), b.pb);
  EXPECT_EQ(b.painter->calls, std::vector<std::string>({"Poly 7 0 0", "Update"}));
  EXPECT_EQ(b.pb->HitTest(50, 25), e);
  EXPECT_EQ(b.pb->ExMaxX(), 100);

  // A taken identifier gives way to the next one; the entity goes on top.
  auto second = b.Rect(7, 20, 20, 80, 40);
  // The next ID is 1 and not 8, because an ID chosen by the caller, such as the 7 above, does not
  // move the counter.
  EXPECT_EQ(second->ID(), 1);
  EXPECT_EQ(second->ZOrder(), e->ZOrder() + 1);
  EXPECT_EQ(b.pb->HitTest(50, 25), second);
  // The collection runs from the bottom of the stacking order to the top, so the newest entity
  // comes last.
  EXPECT_EQ(IdsOf(*b.pb->Entities()), V({7, 1}));

  // Not drawn when asked not to.
  b.painter->calls.clear();
  auto quiet = b.pb->CreateNewEntity();
  quiet->pts()->Add(0, 0);
  quiet->pts()->Add(5, 5);
  std::string none;
  // An ID of 0 asks for the next free one, which is 2 after the 1 given above. The last argument
  // holds back the drawing, and with it the update.
  EXPECT_TRUE(b.pb->AddEntity(0, none, true));
  EXPECT_TRUE(b.painter->calls.empty());
  EXPECT_EQ(quiet->ID(), 2);
}

TEST(PlotboardEntities, ASecondCreateNewEntityWipesTheFirstByARedraw) {
  Board b;
  b.pb->CreateNewEntity();
  b.painter->calls.clear();
  b.pb->CreateNewEntity();
  // One background call stands for one full redraw. It clears whatever the first unfinished entity
  // had left on the canvas.
  EXPECT_EQ(b.painter->Of("Background").size(), 1u);
  EXPECT_TRUE(b.pb->EntityJustDrawn()->Moveable());
}

TEST(PlotboardEntities, DeletingASelectedEntityDeletesTheSelectionUnlessTheHostCancels) {
  Board b;
  auto e1 = b.Rect(1, 0, 0, 50, 50);
  auto e2 = b.Rect(2, 100, 0, 150, 50);
  auto e3 = b.Rect(3, 200, 0, 250, 50);
  b.pb->SelectEntity(e1);
  b.pb->SelectEntity(e3);
  std::vector<V> asked;
  V current;
  bool veto = true;
  b.pb->DeleteEntities.connect([&](const CDrwEntitiesPtr& set, bool& cancel) {
    asked.push_back(IdsOf(*set));
    // The current entity is read inside the handler because it is set only while the deletion
    // runs; after the call it is null again.
    current.push_back(b.pb->CurrentEntity()->ID());
    cancel = veto;
  });
  // The count is taken before the deletion, since building and selecting may have redrawn the
  // board already.
  size_t redraws = b.painter->Of("Background").size();
  b.pb->DeleteEntity(3);
  EXPECT_EQ(asked, std::vector<V>({{1, 3}}));
  // Nothing was deleted; the order comes from the selecting. Each selected entity goes to the top:
  // 1, 2, 3 becomes 2, 3, 1 with the first and 2, 1, 3 with the second.
  EXPECT_EQ(IdsOf(*b.pb->Entities()), V({2, 1, 3}));
  EXPECT_EQ(b.pb->CurrentEntity(), nullptr);
  EXPECT_EQ(b.painter->Of("Background").size(), redraws + 1) << "refreshed after a veto too";

  // The handler holds veto by reference, so the same connection now lets the deletion through.
  veto = false;
  b.pb->DeleteEntity(3);
  EXPECT_EQ(IdsOf(*b.pb->Entities()), V({2}));
  EXPECT_EQ(b.pb->SelectedEntities()->Count(), 0);
  EXPECT_FALSE(e1->Selected());
  // A deleted entity that the host still holds no longer points back to the control.
  EXPECT_EQ(e1->PlotboardParent().get(), nullptr);
  EXPECT_EQ(b.pb->HitTest(25, 25), nullptr);

  // An unselected entity goes alone.
  b.pb->DeleteEntity(2);
  EXPECT_EQ(asked.back(), V({2}));
  EXPECT_EQ(b.pb->Entities()->Count(), 0);

  auto e = Raised([&] { b.pb->DeleteEntity(42); });
  EXPECT_EQ(e.Number(), 9);
  EXPECT_EQ(e.Description(), "Nonexistent key/index");
  // The unknown ID raises its error before the host is asked, so the handler has run for the three
  // earlier calls only.
  EXPECT_EQ(asked.size(), 3u);
  EXPECT_EQ(current, V({3, 3, 2})) << "the entity asked for is the current one meanwhile";
  (void)e2;
}

TEST(PlotboardEntities, DeletionAndDeselectionClearTheFlagsInTheMoveModesToo) {
  Board b;
  auto e1 = b.Rect(1, 0, 0, 50, 50);
  auto e2 = b.Rect(2, 100, 0, 150, 50);
  b.pb->SelectEntity(e1);
  b.pb->SelectEntity(e2);
  // The mode is changed after the selecting, because SelectEntity does nothing in the move modes.
  // Deleting must clear the marks all the same, or e2 would keep a flag with no entry in the
  // selection.
  b.pb->setEditMode(emMoveEntity);
  b.pb->DeleteEntity(1);
  EXPECT_EQ(IdsOf(*b.pb->SelectedEntities()), V({}));
  EXPECT_FALSE(e2->Selected()) << "the whole selection went";

  Board d;
  auto f1 = d.Rect(1, 0, 0, 50, 50);
  auto f2 = d.Rect(2, 100, 0, 150, 50);
  d.pb->SelectEntity(f1);
  d.pb->SelectEntity(f2);
  d.pb->HilightEntity(f1);
  d.pb->setEditMode(emMoveAll);
  // Flags on the entities and the two collections are separate records of the same marks, so both
  // are checked after the clearing.
  d.pb->DeSelectEntities();
  d.pb->DeHilightEntities();
  EXPECT_FALSE(f1->Selected());
  EXPECT_FALSE(f2->Selected());
  EXPECT_FALSE(f1->Hilighted());
  EXPECT_EQ(d.pb->SelectedEntities()->Count(), 0);
  EXPECT_EQ(d.pb->HilightedEntities()->Count(), 0);
}

TEST(PlotboardEntities, SelectingSetsOrFlipsTheFlagAndRedrawsEachTime) {
  Board b;
  auto e1 = b.Rect(1, 0, 0, 50, 50);
  auto e2 = b.Rect(2, 100, 0, 150, 50);
  // A fill style other than 0 makes it visible in the recorded call, as its last number, which
  // style a redraw used.
  e1->setFillStyle(4);
  b.painter->calls.clear();
  EXPECT_TRUE(b.pb->SelectEntity(e1));
  EXPECT_EQ(b.painter->calls, std::vector<std::string>({"Poly 1 0 4", "Label 1", "Update"}));
  EXPECT_EQ(IdsOf(*b.pb->Entities()), V({2, 1})) << "moved to the top";
  // Called with the entity alone, SelectEntity flips the flag and returns its new state, so the
  // second call gives false.
  EXPECT_FALSE(b.pb->SelectEntity(e1));
  EXPECT_TRUE(b.pb->SelectEntity(e1, false, true));
  EXPECT_TRUE(b.pb->SelectEntity(e1, false, true));
  // Four calls, four polygons: the last one found the flag already set and still redrew the
  // entity.
  EXPECT_EQ(b.painter->Of("Poly").size(), 4u);
  EXPECT_EQ(IdsOf(*b.pb->SelectedEntities()), V({1}));

  // Toggle is true here, so the Value of false after it is not used: e2 was unmarked and comes out
  // marked.
  EXPECT_TRUE(b.pb->SelectEntity(e2, true, false, true, true));
  EXPECT_EQ(IdsOf(*b.pb->Entities()), V({2, 1})) << "NoMoveToTop";
  EXPECT_EQ(b.pb->NumberEntitiesSelected(), 2);
  EXPECT_EQ(b.pb->EntitySelected(), e2);
  EXPECT_EQ(b.pb->EntitySelectedSecond(), e1) << "second in stacking order";

  for (int32_t mode : {emRotateAll, emMoveAll, emMoveEntity}) {
    b.pb->setEditMode(mode);
    // In these modes the false returned does not mean unmarked: the call is refused and the flag
    // and the selection stay as they were.
    EXPECT_FALSE(b.pb->SelectEntity(e1)) << mode;
    EXPECT_TRUE(e1->Selected()) << mode;
    EXPECT_EQ(b.pb->NumberEntitiesSelected(), 2) << mode;
  }

  // The highlight acts in every mode and redraws with a solid fill.
  b.painter->calls.clear();
  EXPECT_TRUE(b.pb->HilightEntity(e1));
  // The last number is 0 although the entity's own fill style is 4. Selecting drew it with the 4.
  EXPECT_EQ(b.painter->Of("Poly"), std::vector<std::string>({"Poly 1 0 0"}));
  b.pb->setEditMode(emMoveDaylRefPt);
  b.painter->calls.clear();
  // The highlight flips off, and the entity is still redrawn. In this mode two points and the
  // label follow the polygon before the update.
  EXPECT_FALSE(b.pb->HilightEntity(e1));
  EXPECT_EQ(b.painter->calls,
            std::vector<std::string>({"Poly 1 0 0", "Point 0 0 hi", "Point 0 0", "Label 1", "Update"}));
  // A null entity gives false and raises no error.
  EXPECT_FALSE(b.pb->SelectEntity(nullptr));
}

// The IDs of each leaf of the index in its order, leaves in tree order.
std::vector<V> Leaves(const CQuadTree& tree) {
  // A tree that has not split is a single leaf; otherwise the four children are walked in turn. An
  // entity whose box crosses a border is listed in more than one leaf, so the lists also show
  // where the index shares it.
  if (!tree.IsSplit()) return {IdsOf(*tree.Entities())};
  std::vector<V> all;
  for (int i = 0; i < 4; ++i)
    for (V& leaf : Leaves(*tree.Child(i))) all.push_back(std::move(leaf));
  return all;
}

// Unmarking in one walk leaves the drawing as HilightEntity and SelectEntity
// (Toggle and Value False) called by position from 1 to Count leave it: the
// same entities met, the same stacking order and marks, the same stored
// text. Only the entities that lost a mark are drawn, with one update.
TEST(PlotboardEntities, UnmarkingInOneWalkMatchesTheLoopByPositionAndUpdatesOnce) {
  // The three lists hold IDs: those the visitor accepts, those highlighted and those selected
  // beforehand. Accepted and marked need not agree, which gives entities met without a mark and
  // marked ones left alone.
  struct Case {
    const char* name;
    int32_t count;
    V accepted, hilighted, selected;
    int32_t mode = emSelectPoly;
    // ZOrders given before the walk (ID, ZOrder); otherwise 1 to count.
    std::vector<std::pair<int32_t, int32_t>> zOrders = {};
  };
  const Case cases[] = {
      {"every entity, none marked", 7, {1, 2, 3, 4, 5, 6, 7}, {}, {}},
      {"every entity, some marked", 8, {1, 2, 3, 4, 5, 6, 7, 8}, {2, 5, 8}, {1, 5}},
      {"one entity", 1, {1}, {1}, {1}},
      {"none accepted", 4, {}, {1, 3}, {2}},
      {"every other one", 9, {1, 3, 5, 7, 9}, {1, 2, 3, 9}, {3, 4, 9}},
      {"the last one only", 5, {5}, {5}, {4, 5}},
      {"in a move mode the selection stays", 6, {1, 2, 3, 4, 5, 6}, {1, 6}, {1, 2, 6}, emMoveEntity},
      {"a stacking order tied with the top", 5, {1, 2, 3, 4, 5}, {2}, {3}, emSelectPoly, {{2, 5}, {3, 5}}},
      {"every stacking order the same", 4, {1, 2, 3, 4}, {1, 4}, {1, 4}, emSelectPoly,
       {{1, 3}, {2, 3}, {3, 3}, {4, 3}}},
      {"a split index", 70, {}, {3, 40, 69}, {40, 41}},
  };
  for (const Case& c : cases) {
    V accepted = c.accepted;
    // An empty list on a large board is filled by rule, while "none accepted" with its 4 entities
    // stays empty. The steps give 1, 3, 4, 6, 7, 9 and so on, leaving out 2, 5, 8. So 40 loses its
    // marks and 41 stays selected.
    if (accepted.empty() && c.count > 20)
      for (int32_t id = 1; id <= c.count; id += 1 + id % 3) accepted.push_back(id);
    // Both boards are built the same way; looped gives the expected result and walked is compared
    // with it.
    Board walked, looped;
    // The lookup goes by key, because positions change as entities move to the top.
    const auto entity = [](Board& b, int32_t id) { return b.pb->Entities()->Item(automation::Variant(KeyOf(id))); };
    for (Board* b : {&walked, &looped}) {
      // Rows of ten, each square reaching into the next: the index splits
      // and leaves share squares.
      for (int32_t id = 1; id <= c.count; ++id)
        b->Rect(id, (id % 10) * 100, (id / 10) * 100, (id % 10) * 100 + 150, (id / 10) * 100 + 150);
      for (auto [id, z] : c.zOrders) entity(*b, id)->setZOrder(z);
      for (int32_t id : c.hilighted) b->pb->HilightEntity(entity(*b, id), false, true);
      for (int32_t id : c.selected) b->pb->SelectEntity(entity(*b, id), false, true);
      // Set only after the marks are in place: in emMoveEntity the selecting above would be
      // refused.
      b->pb->setEditMode(c.mode);
      // From here on the recorded calls belong to the unmarking alone.
      b->painter->calls.clear();
    }
    // Accepts an entity of the list the first time the walk meets it.
    const auto visitor = [&](V& met) {
      return [&accepted, &met](const CDrwEntityPtr& e) {
        // An accepted entity goes to the top and may be met again at a later position. The second
        // meeting is recorded but refused, so each entity is unmarked at most once.
        const bool first = std::find(met.begin(), met.end(), e->ID()) == met.end();
        met.push_back(e->ID());
        return first && std::find(accepted.begin(), accepted.end(), e->ID()) != accepted.end();
      };
    };
    V metByLoop, metByWalk;
    const auto acceptByLoop = visitor(metByLoop);
    CDrwEntities& all = *looped.pb->Entities();
    // Positions shift under the loop: accepting 1 turns 1, 2, 3 into 2, 3, 1, so position 2 now
    // holds 3 and 2 is passed over. The single walk has to pass over the same entities.
    for (int32_t i = 1; i <= all.Count(); ++i) {
      const CDrwEntityPtr e = all.At(i);
      if (!acceptByLoop(e)) continue;
      looped.pb->HilightEntity(e, false, false);
      // In emMoveEntity this call changes nothing, so only the highlight is lost there.
      looped.pb->SelectEntity(e, false, false);
    }
    walked.pb->UnmarkEntities(visitor(metByWalk));

    // The lists hold repeats and gaps as well, so the two must agree on every step and not just on
    // the result.
    EXPECT_EQ(metByWalk, metByLoop) << c.name;
    EXPECT_EQ(IdsOf(*walked.pb->Entities()), IdsOf(all)) << c.name;
    EXPECT_EQ(IdsOf(*walked.pb->HilightedEntities()), IdsOf(*looped.pb->HilightedEntities())) << c.name;
    EXPECT_EQ(IdsOf(*walked.pb->SelectedEntities()), IdsOf(*looped.pb->SelectedEntities())) << c.name;
    EXPECT_EQ(walked.pb->SaveToXML(), looped.pb->SaveToXML()) << c.name;
    // The order within each leaf is compared too, not only which entities it holds.
    EXPECT_EQ(Leaves(walked.pb->Quadtree()), Leaves(looped.pb->Quadtree())) << c.name;
    // The bounds cover the drawing: 70 entities reach row 7, whose squares end at 700 + 150 = 850,
    // and the tenth column ends at 900 + 150 = 1050. Steps of 37 and 41 do not divide 100, so the
    // points fall at varying places in the squares.
    for (int32_t y = 0; y <= c.count * 10 + 150; y += 37)
      for (int32_t x = 0; x <= 1050; x += 41) {
        const CDrwEntityPtr a = walked.pb->EntityAtPt(*MakePt(x, y)), b = looped.pb->EntityAtPt(*MakePt(x, y));
        // IDs start at 1, so 0 can stand for a point with no entity.
        ASSERT_EQ(a ? a->ID() : 0, b ? b->ID() : 0) << c.name << " at " << x << " " << y;
      }
    // Drawn: each entity that lost a mark, as the loop last drew it.
    std::vector<std::string> drawn;
    for (const std::string& call : looped.painter->Of("Poly")) {
      // Five characters are the word Poly and its blank; stoi then stops at the next blank, so
      // "Poly 40 0 0" gives 40.
      const int32_t id = std::stoi(call.substr(5));
      // A mark counts as lost only if it was there before and could go: in emMoveEntity a
      // selection stays, so being selected is no reason to be drawn.
      const bool lost = std::count(c.hilighted.begin(), c.hilighted.end(), id) ||
                        (c.mode != emMoveEntity && std::count(c.selected.begin(), c.selected.end(), id));
      if (lost && std::count(accepted.begin(), accepted.end(), id)) drawn.push_back(call);
    }
    EXPECT_EQ(walked.painter->Of("Poly"), drawn) << c.name;
    // With nothing to draw the walk leaves out the update as well.
    EXPECT_EQ(walked.painter->Of("Update").size(), drawn.empty() ? 0u : 1u) << c.name;
  }
}

// A failing visit ends the walk; what lost its marks before is still drawn.
TEST(PlotboardEntities, AWalkEndedByAnErrorStillDrawsWhatLostItsMarks) {
  Board b;
  auto e1 = b.Rect(1, 0, 0, 50, 50);
  b.Rect(2, 100, 0, 150, 50);
  b.Rect(3, 200, 0, 250, 50);
  b.pb->HilightEntity(e1, false, true, true);
  b.painter->calls.clear();
  // 1 goes to the top, 2 is passed over, 3 fails.
  EXPECT_THROW(b.pb->UnmarkEntities([](const CDrwEntityPtr& e) {
    // The error comes out of the visitor itself, in the middle of the walk, after entity 1 has
    // lost its mark but before the walk has finished.
    if (e->ID() == 3) automation::Raise(automation::errObjectRequired);
    return true;
  }),
               automation::Error);
  EXPECT_FALSE(e1->Hilighted());
  EXPECT_EQ(b.pb->HilightedEntities()->Count(), 0);
  EXPECT_EQ(b.painter->Of("Poly"), std::vector<std::string>({"Poly 1 0 0", "Poly 1 0 0"}));
  // The update reaches the canvas although the error goes on to the caller.
  EXPECT_EQ(b.painter->Of("Update").size(), 1u);
}

TEST(PlotboardEntities, HitsFindTheTopmostEntityAtThePoint) {
  Board b;
  EXPECT_EQ(b.pb->HitTest(0, 0), nullptr);
  auto below = b.Rect(1, 0, 0, 100, 100);
  auto above = b.Rect(2, 50, 50, 150, 150);
  // The squares share the area from 50 to 100, so both contain (75, 75) and the stacking order
  // decides; (25, 25) lies in the lower one only.
  EXPECT_EQ(b.pb->HitTest(75, 75), above);
  EXPECT_EQ(b.pb->EntityAtPt(*MakePt(25, 25)), below);
  EXPECT_EQ(b.pb->HitTest(200, 200), nullptr);
  b.pb->SelectEntity(below);
  EXPECT_EQ(b.pb->HitTest(75, 75), below) << "selection brings it to the top";
}

TEST(PlotboardEntities, MovingChecksEverySumFirst) {
  Board b;
  auto e = b.Rect(1, 0, 0, 100, 100);
  b.Rect(2, 500, 0, 550, 50);
  e->DaylRefPt(1)->setx(50);
  // The point is an offset, not a target. It is added to the corners and to both reference points:
  // 50 + 200 = 250 for the x set above.
  EXPECT_FALSE(b.pb->MoveEntity(e, MakePt(200, 10)));
  EXPECT_EQ(V({e->pts()->PointAt(1).x(), e->pts()->PointAt(2).y(), e->DaylRefPt(1)->x(), e->DaylRefPt(2)->y()}),
            V({200, 110, 250, 10}));
  EXPECT_EQ(b.pb->HitTest(250, 50), e);
  EXPECT_EQ(b.pb->HitTest(50, 50), nullptr);
  // Moving an entity also brings it to the top.
  EXPECT_EQ(IdsOf(*b.pb->Entities()), V({2, 1}));

  // 2147483600 + 100 passes the 32-bit limit of 2147483647. Only this last point overflows, so the
  // corners stay put only if every sum is checked before the first one is stored.
  e->DaylRefPt(2)->sety(2147483600);
  auto err = Raised([&] { b.pb->MoveEntity(e, MakePt(0, 100)); });
  EXPECT_EQ(err.Number(), 6);
  EXPECT_EQ(e->pts()->PointAt(2).y(), 110) << "nothing moved";
  EXPECT_EQ(b.pb->HitTest(250, 50), e) << "still indexed";
}

TEST(PlotboardEntities, ChangedPointsAreReindexedByTheOldBox) {
  Board b;
  auto e = b.Rect(1, 0, 0, 100, 100);
  // The points are changed behind the index, which still has the entity under its box from 0 to
  // 100. ChangedPts must take it out by that old box, or (50, 50) would still find it.
  e->pts()->PointAt(1).setx(5000);
  e->pts()->PointAt(2).setx(5100);
  b.pb->ChangedPts(e);
  EXPECT_TRUE(b.pb->ExtentsStale());
  EXPECT_EQ(b.pb->HitTest(50, 50), nullptr);
  EXPECT_EQ(b.pb->HitTest(5050, 50), e);
  // Asked by the entity itself.
  e->pts()->PointAt(1).setx(-100);
  e->pts()->PointAt(2).setx(0);
  e->ChangedPts();
  EXPECT_EQ(b.pb->HitTest(-50, 50), e);
  EXPECT_EQ(b.pb->HitTest(5050, 50), nullptr);
}

TEST(PlotboardEntities, SharedEdgesAndCornersAreStoredOnce) {
  Board b;
  b.Shape(1, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, dePolygon);
  // Its left edge is the first square's right edge, walked the other way.
  b.Shape(2, {{100, 100}, {200, 100}, {200, 0}, {100, 0}}, dePolygon);
  b.Shape(3, {{100, 0}, {100, 100}, {50, 200}}, dePolygon);
  auto fixed = b.Rect(4, 1000, 1000, 1100, 1100);
  fixed->setMoveable(false);

  b.pb->BuildSegments();
  const auto& segs = *b.pb->Segments();
  // The first square gives 4 edges. The second shares one and adds 3, the triangle shares the same
  // one and adds 2, and the fixed rectangle adds none.
  EXPECT_EQ(segs.Count(), 4 + 3 + 2);
  int shared = 0;
  for (const auto& s : segs) {
    const CSeg& seg = *s.item;
    // ID1 is the first entity with the edge; ID2 stays 0 until another one has it too. Here 2 and
    // then 3 share the edge of 1, and the later ID replaces the earlier.
    bool joins = (seg.ID1() == 1 && seg.ID2() != 0);
    if (joins) {
      ++shared;
      EXPECT_EQ(seg.ID2(), 3) << "the last entity with the edge";
    } else {
      EXPECT_EQ(seg.ID2(), 0);
    }
  }
  EXPECT_EQ(shared, 1);
  EXPECT_EQ(segs.Item(1)->PlotboardParent().get(), b.pb);

  b.pb->BuildVertices();
  const auto& vertices = *b.pb->Vertices();
  // Four corners of the first square, two new ones of the second, (200, 100) and (200, 0), and the
  // tip of the triangle at (50, 200).
  EXPECT_EQ(vertices.Count(), 4 + 2 + 1);
  for (const auto& v : vertices) {
    const CPt& p = *v.item->Pt();
    if (p.x() == 100 && p.y() == 100) {
      // The neighbours are (100, 0), (0, 100), (200, 100) and (50, 200). All three entities lead
      // to (100, 0), which is kept once.
      EXPECT_EQ(v.item->AdjPts()->Count(), 4) << "neighbours from three entities";
    }
    EXPECT_LT(p.x(), 1000) << "a fixed entity gives no vertices";
  }
}

TEST(PlotboardEntities, VertexAndSegmentSelectionDrawTheirMarks) {
  Board b;
  b.Shape(1, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, dePolygon);
  b.pb->BuildVertices();
  b.pb->BuildSegments();
  auto v = b.pb->Vertices()->Item(2);
  b.painter->calls.clear();
  b.pb->SelectVertex(v);
  // The square has four vertices; the fifth point is the selected one, drawn last with its
  // highlight.
  EXPECT_EQ(b.painter->Of("Point").size(), 5u);
  EXPECT_EQ(b.painter->calls.back(),
            "Point " + std::to_string(v->Pt()->x()) + " " + std::to_string(v->Pt()->y()) + " hi");
  EXPECT_TRUE(b.pb->VertexSelected());
  EXPECT_EQ(b.pb->SelectedVertex(), v);

  auto s1 = b.pb->Segments()->Item(1), s2 = b.pb->Segments()->Item(2);
  b.pb->SelectSegment(s1);
  // Cleared after the first selection, so that only the change from s1 to s2 is counted.
  b.painter->calls.clear();
  b.pb->SelectSegment(s2);
  EXPECT_EQ(b.painter->Of("Line").size(), 2u) << "the old one drawn away, the new one drawn";
  EXPECT_FALSE(s1->Selected());
  EXPECT_TRUE(s2->Selected());
  EXPECT_EQ(b.pb->SelectedSegment(), s2);
}

TEST(PlotboardEntities, EntitiesInRectTakesCentresStrictlyInside) {
  Board b;
  b.Rect(1, 0, 0, 100, 100);    // centre (50, 50)
  b.Rect(2, 200, 0, 300, 100);  // centre (250, 50)
  std::vector<int32_t> hits;
  b.pb->HitPoly.connect([&](const CDrwEntityPtr& e) { hits.push_back(e->ID()); });
  // The corners may come in any order: these two span x from 0 to 300 and y from -10 to 60. Both
  // squares reach up to 100, beyond the box, but their centres at y 50 are inside.
  auto inside = b.pb->EntitiesInRect({300, -10}, {0, 60});
  EXPECT_EQ(IdsOf(*inside), V({1, 2}));
  EXPECT_NE(inside->Item(1), b.pb->Entities()->Item(1)) << "copies";
  EXPECT_EQ(hits, V({1, 2}));
  // Each hit becomes the current entity in turn, so the last one found remains.
  EXPECT_EQ(b.pb->CurrentEntity()->ID(), 2);
  EXPECT_EQ(b.pb->EntitiesInRect({0, 0}, {250, 200})->Count(), 1) << "a centre on the edge is outside";
  // A box without width has no inside, so no centre can lie in it.
  EXPECT_EQ(b.pb->EntitiesInRect({0, 0}, {0, 200})->Count(), 0);
}

TEST(PlotboardEntities, ClsEmptiesTheDrawingAndDrawsTheGrid) {
  Board b;
  auto a = b.Rect(1, 0, 0, 100, 100);
  auto c = b.Rect(2, 200, 0, 300, 100);
  a->AddLink(c);
  b.pb->SelectEntity(a);
  b.pb->BuildSegments();
  b.painter->calls.clear();
  b.pb->Cls();
  EXPECT_EQ(b.pb->Entities()->Count(), 0);
  EXPECT_EQ(b.pb->SelectedEntities()->Count(), 0);
  EXPECT_EQ(b.pb->Segments()->Count(), 0);
  EXPECT_EQ(b.pb->HitTest(50, 50), nullptr);
  // The emptied collection still leads back to the control, so it can be used on without being
  // attached again.
  EXPECT_EQ(b.pb->Segments()->PlotboardParent().get(), b.pb);
  EXPECT_FALSE(b.painter->Of("Line").empty());
  EXPECT_EQ(b.painter->calls.back(), "Update");
}

TEST(PlotboardEntities, GridLinesStartOnTheFirstMultipleAndAStepOfZeroDrawsNothing) {
  Board b;
  b.SetView(-105, 0, -105, 0);
  // Without the axes every recorded line belongs to the grid.
  b.pb->setAxisDraw(false);
  b.painter->calls.clear();
  b.pb->DrawGridAndAxes();
  auto lines = b.painter->Of("Line");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "Line -105 -100 0 -100 16777215 1 13");
  // The first multiple of 10 from -105 up is -100, and -100 to 0 makes 11 lines in each direction.
  EXPECT_EQ(lines.size(), 22u);
  for (int16_t step : {0, -10}) {
    // Only the y step is changed, yet the vertical lines go too. A loop by 0 or -10 would never
    // reach the far side of the view.
    b.pb->setGridY(step);
    b.painter->calls.clear();
    b.pb->DrawGridAndAxes();
    EXPECT_TRUE(b.painter->calls.empty()) << step;
  }
}

TEST(PlotboardEntities, RectsOverlapCountsTouchingEdges) {
  struct Case {
    // The fields are left, top, right and bottom. A box starting at (10, 10), the corner of the
    // first, still overlaps it; one starting at x 11 leaves a gap and does not.
    RECT a, b;
    bool overlap;
  };
  // Top is the larger y.
  for (const Case& c : {Case{{0, 10, 10, 0}, {5, 15, 15, 5}, true}, Case{{0, 10, 10, 0}, {10, 20, 20, 10}, true},
                        Case{{0, 10, 10, 0}, {11, 10, 20, 0}, false}, Case{{0, 10, 10, 0}, {0, -1, 10, -5}, false},
                        Case{{0, 10, 10, 0}, {0, 30, 10, 11}, false}}) {
    EXPECT_EQ(PlotboardBas::RectsOverlap(c.a, c.b), c.overlap) << c.b.left << "," << c.b.top;
  }
  auto p = MakePt(1, 2, 3);
  auto s = PlotboardBas::NewSeg(*p, *MakePt(4, 5));
  // The segment took copies of the points, Z included, so this change must not reach it.
  p->setx(100);
  EXPECT_EQ(V({s->Pt1()->x(), s->Pt1()->Z(), s->Pt2()->y()}), V({1, 3, 5}));
  // Both x bounds come before the y bounds, unlike the order minimum x, minimum y.
  auto view = PlotboardBas::NewView(1, 2, 3, 4);
  EXPECT_EQ(V({view->MinX(), view->MaxX(), view->MinY(), view->MaxY()}), V({1, 2, 3, 4}));
}

}  // namespace
}  // namespace plotboard::test
