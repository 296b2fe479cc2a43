/*
 * Checks what going Back restores in a wizard: decision values, the items and order of a selector,
 * and early finishing. The usual path is to push an entry, run actions through the rules parser,
 * which leave records of the former state in the top entry, then pop and compare. Pop undoes the
 * records newest first and gives the group that was current at the push. The model and the history
 * are real while the services around them are fakes, so early finishing and traces are read from
 * run.services.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "runtime/HistoryM.h"
#include "runtime/tests/Fakes.h"
#include "runtime/tests/TestSupport.h"

namespace runvale {
namespace {

using automation::Args;
using automation::MemberKind;
using automation::Variant;
using testing::Caught;

class HistoryTest : public testing::WizardTest {
 protected:
  void SetUp() override {
    // The prices differ and are not in file order, so a sort shows. The limit 28000 used below
    // parts Ford and Fiat from Audi and Saab.
    Wizard(6, {{1, "1,,A,,,,NUMBOX,$a,^0-99"}, {2, "2,,Name,,,,STRINGBOX"}},
           {{"Cars", "Name,Price\r\nFord,25000\r\nAudi,40000\r\nSaab,30000\r\nFiat,10000\r\n"}});
  }
  HistoryM& history() { return *run.history; }
};

TEST_F(HistoryTest, PushAndPopGiveTheGroupLeft) {
  EXPECT_TRUE(history().IsEmpty());
  EXPECT_EQ(history().Top(), nullptr);
  history().Push();
  EXPECT_EQ(history().Pop(), 1);  // before the first page
  run.model().setCurrentDecision(4);
  history().Push();
  history().Push();
  // An entry takes the current group when it is pushed; both entries here hold 4.
  EXPECT_EQ(history().Top()->GroupNumber(), 4);
  EXPECT_EQ(history().Pop(), 4);
  EXPECT_EQ(history().Count(), 1);
  // setTop replaces the top entry and does not add one, so the count stays 1.
  history().setTop(std::make_shared<HistoryItemM>());
  EXPECT_EQ(history().Count(), 1);

  history().Pop();
  // Popping an empty history raises an error and gives no group; Top, in contrast, gives nullptr.
  automation::Error e = Caught([&] { history().Pop(); });
  EXPECT_EQ(e.Number(), automation::errSubscript);
  EXPECT_TRUE(e.Source().ends_with("|Runvale.HistoryM::Pop")) << e.Source();
}

TEST_F(HistoryTest, MembersAreReachedByDispatchId) {
  Args none;
  run.model().setCurrentDecision(3);
  history().Invoke(0x60030002, MemberKind::Method, none);
  EXPECT_FALSE(automation::CBool(history().Invoke(0x68030000, MemberKind::PropertyGet, none)));
  const Variant top = history().Invoke(0x68030001, MemberKind::PropertyGet, none);
  ASSERT_TRUE(top.IsObject());
  // Ids belong to their object: 0x68030000 asks the history whether it is empty, but asks an entry
  // for its group.
  EXPECT_EQ(automation::CInt(top.Object()->Invoke(0x68030000, MemberKind::PropertyGet, none)), 3);
  top.Object()->Invoke(0x60030004, MemberKind::Method, none);
  EXPECT_EQ(automation::CInt(history().Invoke(0x60030003, MemberKind::Method, none)), 3);
  Args model;
  // Compares pointers: the model hands out the history itself, not a copy.
  EXPECT_TRUE(run.model().Invoke("History", MemberKind::PropertyGet, model).Object() == run.history);
}

TEST_F(HistoryTest, BackUndoesAStepNewestFirst) {
  // Runs while the history is empty, so no entry can take this value back; 5 is what A must return
  // to.
  rules.ActionParser("!SET A=5");
  run.model().setCurrentDecision(2);
  history().Push();
  run.model().SetLocalDecision(Variant("Name"), Variant("Ann"), 2, false);
  // A goes from 5 to 6 to 7. Undone newest first, it passes 6 and ends at 5; in the other order it
  // would stop at 6.
  rules.ActionParser("!SET A=6,!DEFAULT A=7,!SET Name=Bob,!EARLYFINISH on");
  EXPECT_EQ(Value("A"), "7");
  EXPECT_TRUE(run.services->earlyFinish);
  EXPECT_EQ(history().Pop(), 2);
  // The first change of the step decides: the value from before the step,
  // and for the page answer the answer itself.
  EXPECT_EQ(Value("A"), "5");
  EXPECT_EQ(D(Variant("A"))->SetAs(), 1);
  EXPECT_EQ(Value("Name"), "Ann");
  EXPECT_FALSE(run.services->earlyFinish);
  EXPECT_TRUE(history().IsEmpty());
  EXPECT_NE(std::find(run.services->traces.begin(), run.services->traces.end(), "EarlyFinish restored to False"),
            run.services->traces.end());
  EXPECT_NE(std::find(run.services->traces.begin(), run.services->traces.end(), "IA: Restored to 5 from 5"),
            run.services->traces.end());

  // A "True" record turns early finishing on again.
  run.services->earlyFinish = true;
  // The flag was set directly on the fake, which records nothing, so the former state "True"
  // enters this entry through the action below.
  history().Push();
  rules.ActionParser("!EARLYFINISH off");
  history().Pop();
  EXPECT_TRUE(run.services->earlyFinish);
}

TEST_F(HistoryTest, BackGivesKilledAndSortedItemsBack) {
  history().Push();
  // The first KILL takes Audi (40000) and Saab (30000); the second finds no price above 90000.
  rules.ActionParser("!KILL Cars:PRICE > 28000,!KILL Cars:PRICE > 90000");
  EXPECT_EQ(history().Top()->Records().size(), 1u);  // a KILL that removed nothing leaves no record
  history().Pop();
  EXPECT_EQ(Selector("Cars"), (std::vector<std::string>{"Ford", "Audi", "Saab", "Fiat"}));

  // A SORT and a KILL in one step come back exactly.
  const std::vector<std::string> before = Selector("Cars");
  history().Push();
  // Sorted by price the list is Fiat, Ford, Saab, Audi, and the KILL then takes the last two. Back
  // has to return them to the sorted list before it undoes the sort.
  rules.ActionParser("!SORT Cars:PRICE,!KILL Cars:PRICE > 28000");
  EXPECT_EQ(Selector("Cars"), (std::vector<std::string>{"Fiat", "Ford"}));
  history().Pop();
  EXPECT_EQ(Selector("Cars"), before);

  // A KILL and then a SORT lose and double nothing.
  history().Push();
  // Here the sort must be undone first, since the places of the killed items refer to the unsorted
  // list.
  rules.ActionParser("!KILL Cars:PRICE > 28000,!SORT Cars:PRICE");
  history().Pop();
  EXPECT_EQ(Selector("Cars"), (std::vector<std::string>{"Ford", "Audi", "Saab", "Fiat"}));

  // Once a record's items were asked for, Back puts back that collection,
  // as it holds them then.
  history().Push();
  rules.ActionParser("!KILL Cars:PRICE > 28000");
  auto killed = history().Top()->Records().at(0)->KillItems();
  ASSERT_EQ(killed->Count(), 2);
  // Collections count from 1, so this drops Audi and leaves Saab. As the collection no longer
  // matches what was killed, Saab goes to the end of the list and not to its old place.
  killed->Remove(Variant(int32_t(1)));
  history().Pop();
  EXPECT_EQ(Selector("Cars"), (std::vector<std::string>{"Ford", "Fiat", "Saab"}));
}

TEST_F(HistoryTest, BackPutsKilledItemsWhereTheyStood) {
  const std::vector<std::string> all = {"Ford", "Audi", "Saab", "Fiat"};
  struct Case {
    const char* actions;
    std::vector<std::string> left;
  };
  // Killed items come back by their place at the time of each KILL. In the fifth case Saab was
  // third of four and Ford then first of three, so Ford must return first for Saab to fit third
  // again.
  const Case cases[] = {
      {"!KILL Cars:Saab", {"Ford", "Audi", "Fiat"}},
      {"!KILL Cars:Ford", {"Audi", "Saab", "Fiat"}},
      {"!KILL Cars:PRICE > 28000", {"Ford", "Fiat"}},
      {"!KILL Cars:PRICE < 28000", {"Audi", "Saab"}},
      {"!KILL Cars:Saab,!KILL Cars:Ford", {"Audi", "Fiat"}},
      {"!KILL Cars:PRICE = 30000,!KILL Cars:PRICE < 28000", {"Audi"}},
      {"!SORT Cars:PRICE,!KILL Cars:Saab,!KILL Cars:Fiat", {"Ford", "Audi"}},
  };
  // The cases share one list, each starting from what the Back before it restored, so one failure
  // can bring on others.
  for (const Case& c : cases) {
    history().Push();
    rules.ActionParser(c.actions);
    EXPECT_EQ(Selector("Cars"), c.left) << c.actions;
    history().Pop();
    EXPECT_EQ(Selector("Cars"), all) << c.actions;
  }

  // Over two steps, Back after Back comes to the list as it started.
  history().Push();
  rules.ActionParser("!KILL Cars:Audi");
  history().Push();
  // Audi went in the step before, so the price condition finds only Saab. The first Back returns
  // Ford and Saab, and Audi stays away until the second.
  rules.ActionParser("!KILL Cars:Ford,!KILL Cars:PRICE > 28000");
  EXPECT_EQ(Selector("Cars"), std::vector<std::string>{"Fiat"});
  history().Pop();
  EXPECT_EQ(Selector("Cars"), (std::vector<std::string>{"Ford", "Saab", "Fiat"}));
  history().Pop();
  EXPECT_EQ(Selector("Cars"), all);

  // Items asked for as a collection and left as they were go back in place.
  history().Push();
  rules.ActionParser("!KILL Cars:Ford,!KILL Cars:PRICE = 30000");
  // Asking for the items is not what costs them their places; changing the collection is, as the
  // test before shows.
  for (const auto& r : history().Top()->Records()) ASSERT_EQ(r->KillItems()->Count(), 1);
  history().Pop();
  EXPECT_EQ(Selector("Cars"), all);
}

TEST_F(HistoryTest, AFailingRestoreLeavesTheEntryAsItWas) {
  D(Variant("A"))->setData(Variant(1));
  history().Push();
  auto entry = history().Top();
  // No decision has this name, so the record cannot be restored. Being the oldest, it would be
  // reached last, after the other three were undone, unless Pop finds the failure before it writes
  // anything.
  entry->RecordValue(Variant("Nobody"), "Variable", 3, "2", 0);
  rules.ActionParser("!SET A=2,!KILL Cars:Ford,!EARLYFINISH on");
  // The record made by hand and one for each of the three actions.
  ASSERT_EQ(entry->Records().size(), 4u);
  automation::Error e = Caught([&] { history().Pop(); });
  EXPECT_EQ(e.Number(), int32_t(0x80040201));
  EXPECT_TRUE(e.Source().ends_with("|Runvale.HistoryM::Pop"));
  // Nothing of the entry was written back, and it stays for the next Back.
  EXPECT_EQ(Value("A"), "2");
  EXPECT_EQ(D(Variant("A"))->SetAs(), 1);
  EXPECT_EQ(Selector("Cars"), (std::vector<std::string>{"Audi", "Saab", "Fiat"}));
  EXPECT_TRUE(run.services->earlyFinish);
  EXPECT_EQ(history().Count(), 1);
  EXPECT_EQ(entry->Records().size(), 4u);

  // A page view that fails, or a record that is no truth value, stops it too.
  run.services->failEarlyFinish = true;
  // The early finishing record is the newest, so its error comes before that of the unknown
  // decision, which is still in the entry.
  EXPECT_EQ(Caught([&] { history().Pop(); }).Number(), automation::errPermissionDenied);
  run.services->failEarlyFinish = false;
  entry->RecordValue(Variant(int16_t(4)), "EarlyFinish", 3, "perhaps", 0);
  EXPECT_EQ(Caught([&] { history().Pop(); }).Number(), automation::errTypeMismatch);
  // The four from before and the "perhaps" record: neither failure removed or added one.
  EXPECT_EQ(entry->Records().size(), 5u);
  EXPECT_EQ(Value("A"), "2");
}

TEST_F(HistoryTest, RecordsKeepByWhomAndSetAsAsBytes) {
  history().Push();
  auto entry = history().Top();
  // 300 does not fit a byte, whose largest value is 255. The failed call leaves no record, which
  // is why the KILL below is found at index 0.
  EXPECT_EQ(Caught([&] { entry->RecordValue(Variant("A"), "Variable", 300, "1", 0); }).Number(),
            automation::errOverflow);
  // Recorded directly, even an empty collection makes a record, whereas a !KILL action that
  // removes nothing leaves none.
  entry->RecordKill(Variant(int16_t(1)), "Cars", 3, std::make_shared<automation::Collection>(), 0);
  const auto& r = *entry->Records().at(0);
  EXPECT_TRUE(r.ItemsKilled());
  EXPECT_FALSE(r.ItemsSorted());
  EXPECT_EQ(r.ByWhom(), 3);
  EXPECT_EQ(r.WhatChanged(), "Cars");
}

}  // namespace
}  // namespace runvale
