/*
 * Exercises the decision table, which finds decisions by number, name or position, together with
 * the index that turns a number into a name and the storing of both through the bag. A decision is
 * kept under its name in upper case, or under an underscore and its number when it has no name.
 * Adds, removals and renames have to keep the table, the number index, the selector list and the
 * highest number in step, and the tests look at these after a change. Two long random runs of
 * steps and refusals are checked against a plain model or the exact log text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "Fakes.h"
#include "automation/Error.h"
#include "model/CmDecisionManager.h"
#include "model/CmNameLookUp.h"
#include "persist/CKeepsack.h"

namespace designer::test {
namespace {

using Lines = std::vector<std::string>;

// Gives the keys as text in the order the table holds them, so that a comparison checks the order
// as well as the keys.
Lines KeysOf(const CmDecisionManager& m) {
  Lines out;
  Variant keys = m.Keys();
  for (const auto& k : keys.Array().Data()) out.push_back(automation::CStr(k));
  return out;
}

// The table under test is the one the application object holds, so its effects can be read from
// app.selector, app.log and app.dirty.
class Manager : public ModelTest {
 protected:
  CmDecisionManager& m = app.decisions;
};

// A number, or text that reads as one, goes through the number index to a key; other text is
// matched without regard to case. So "12" finds number 12, named Twelve, and the decision named
// "12" is reached through its own number 4.
TEST_F(Manager, KeysAndLookups) {
  auto unnamed = Decision(7);
  auto age = Decision(3, "Age");
  auto twelve = Decision(4, "12");
  auto number12 = Decision(12, "Twelve");
  for (auto& d : {unnamed, age, twelve, number12}) m.add(d);
  EXPECT_EQ(m.GetKey(Variant(int16_t(7))), "_7");
  EXPECT_EQ(m.NameIndex().Index(7), "_7");
  for (Variant id : {Variant(int16_t(7)), Variant("7"), Variant("_7")}) EXPECT_EQ(m.Item(id), unnamed);
  for (Variant id : {Variant("age"), Variant("AGE"), Variant(int16_t(3))}) EXPECT_EQ(m.Item(id), age);
  EXPECT_TRUE(m.Exists(Variant("Age")));
  EXPECT_EQ(m.Item(Variant("12")), number12);  // a name that reads as a number is a number
  EXPECT_EQ(m.Item(Variant(int16_t(4))), twelve);
  EXPECT_EQ(m.Item(Variant("Nobody")), nullptr);
  EXPECT_FALSE(m.Exists(Variant("Nobody")));
  EXPECT_EQ(app.selector.entries, (Lines{"7", "Age", "12", "Twelve"}));
  EXPECT_EQ(app.selector.width, 360);  // the widest name, 6 characters, plus 300
  // Positions count from 1 in the order of adding, so 2 is Age. A position past the end gives null
  // and a log entry, while an unknown name gives null.
  EXPECT_EQ(m.ItemByIndex(2), age);
  EXPECT_EQ(m.ItemByIndex(9), nullptr);
  EXPECT_NE(app.log.Value().find("CmDecisionManager.ItemByIndex(Get)"), std::string::npos);
}

TEST_F(Manager, HighestNumber) {
  for (int16_t n : {3, 9, 5}) m.add(Decision(n));
  // The highest number does not depend on the order of adding: 9 came second.
  EXPECT_EQ(m.LastIntID(), 9);
  m.Remove(Variant(int16_t(9)));
  EXPECT_EQ(m.LastIntID(), 5);
  EXPECT_TRUE(app.dirty);
  m.Remove(Variant(int16_t(3)));
  m.Remove(Variant(int16_t(5)));
  // Removing 9 lowered the mark to the highest number left, 5. Removing the last decision has no
  // number to fall back to, so the mark stays at 5 and does not return to 0.
  EXPECT_EQ(m.LastIntID(), 5);
  EXPECT_EQ(m.Count(), 0);
  EXPECT_TRUE(app.selector.entries.empty());
}

// A refused add must leave no trace in the table, the number index, the highest number or the
// selector. The two refusals report differently: a number taken gives a plain message, a name
// taken gives error 457.
TEST_F(Manager, ClashesChangeNothing) {
  m.add(Decision(9, "A"));
  m.add(Decision(9, "B"));
  EXPECT_EQ(app.log.Value(), "CmDecisionManager: error intID:9 already exists\r\n");
  m.add(Decision(11, "a"));  // the name is taken
  EXPECT_EQ(m.Count(), 1);
  // Number 11 was free and only its name clashed, so a number entered in the index before the name
  // was refused would show here.
  EXPECT_EQ(m.NameIndex().Index(11), "");
  EXPECT_EQ(m.LastIntID(), 9);
  EXPECT_EQ(app.selector.entries, (Lines{"A"}));
  EXPECT_NE(app.log.Value().find("Error:457\tSource:CmDecisionManager.Add"), std::string::npos);
}

// A rename keeps the key's place in the table but moves the selector entry to the end: the keys
// read YEARS, B while the list reads B, Years. Without a name the decision falls back to the key
// _1 and is listed as 1.
TEST_F(Manager, Rename) {
  m.add(Decision(1, "Age"));
  m.add(Decision(2, "B"));
  m.Rename("Age", "Years", 1);
  EXPECT_EQ(m.Item(Variant("AGE")), nullptr);
  auto years = m.Item(Variant("YEARS"));
  ASSERT_TRUE(years);
  EXPECT_EQ(years->strID(), "Years");
  EXPECT_EQ(KeysOf(m), (Lines{"YEARS", "B"}));
  EXPECT_EQ(app.selector.entries, (Lines{"B", "Years"}));
  m.Rename("Years", "", 1);
  EXPECT_EQ(KeysOf(m), (Lines{"_1", "B"}));
  EXPECT_EQ(app.selector.entries, (Lines{"B", "1"}));
  EXPECT_EQ(m.Item(Variant(int16_t(1))), years);
  EXPECT_EQ(years->strID(), "");
  // The same name, or the name in another case, keeps the key and reports nothing.
  m.Rename("B", "B", 2);
  m.Rename("B", "b", 2);
  EXPECT_EQ(KeysOf(m), (Lines{"_1", "B"}));
  // The key B is the same for both spellings, so only the stored name changes.
  EXPECT_EQ(m.Item(Variant("B"))->strID(), "b");
  EXPECT_EQ(app.log.Value(), "");
}

TEST_F(Manager, SelectorEntriesMatchTheStoredNameExactly) {
  m.add(Decision(1, "Age"));
  m.add(Decision(2, "B"));
  m.Rename("B", "Longer", 2);  // a longer name widens the list; the empty one never narrows it
  // Six characters count 60, and 300 is added.
  EXPECT_EQ(app.selector.width, 360);
  m.Rename("Longer", "", 2);
  EXPECT_EQ(app.selector.width, 360);
  EXPECT_EQ(app.selector.entries, (Lines{"Age", "2"}));
  // An entry that differs from the stored name in case is no entry of it:
  // the decision goes, the list stays.
  app.selector.entries = {"AGE", "2"};
  // The table finds the decision in any case, but its list entry is looked for as Age, the stored
  // spelling, and AGE does not match that.
  m.Remove(Variant("age"));
  EXPECT_EQ(m.Item(Variant("AGE")), nullptr);
  EXPECT_EQ(app.selector.entries, (Lines{"AGE", "2"}));
  m.Remove(Variant(int16_t(2)));
  EXPECT_EQ(app.selector.entries, (Lines{"AGE"}));
}

TEST_F(Manager, ClearKeepsSelectionAndHighestNumber) {
  m.add(Decision(4, "A"));
  m.Clear();
  EXPECT_EQ(m.Count(), 0);
  EXPECT_TRUE(app.selector.entries.empty());
  EXPECT_EQ(m.LastIntID(), 4);
  // Number and name are both free again after Clear, although the highest number is still 4.
  m.add(Decision(4, "A"));  // the index is empty again
  EXPECT_EQ(m.Count(), 1);
}

// Each lookup is made once before every change as well, so that an answer
// remembered from before the change would show.
TEST_F(Manager, LookupsFollowEveryChange) {
  // Age and Other share number 3, so an answer kept from before the removal would give the wrong
  // decision and not merely a missing one.
  auto age = Decision(3, "Age"), other = Decision(3, "Other"), five = Decision(5);
  // A null item stands for an id that must not be found, and then Exists has to be false too.
  struct Expected {
    Variant id;
    std::shared_ptr<CmDecisionItem> item;
  };
  auto check = [&](const char* step, std::vector<Expected> cases) {
    for (const auto& c : cases) {
      EXPECT_EQ(m.Item(c.id), c.item) << step << " " << automation::CStr(c.id);
      EXPECT_EQ(m.Exists(c.id), c.item != nullptr) << step << " " << automation::CStr(c.id);
    }
  };
  // The same number as a 16-bit value, as text and as a 32-bit value must lead to the same
  // decision.
  const Variant three(int16_t(3)), threeText("3"), threeLong(int32_t(3)), fiveId(int16_t(5));
  check("empty", {{three, nullptr}, {threeText, nullptr}, {Variant("age"), nullptr}});
  m.add(age);
  m.add(five);
  check(
      "added",
      {{three, age}, {threeText, age}, {threeLong, age}, {Variant("AGE"), age}, {fiveId, five}, {Variant("_5"), five}});
  m.Rename("Age", "Years", 3);
  check("renamed", {{three, age}, {threeText, age}, {Variant("years"), age}, {Variant("age"), nullptr}});
  m.Remove(three);
  check("removed", {{three, nullptr}, {threeText, nullptr}, {Variant("years"), nullptr}, {fiveId, five}});
  m.add(other);
  check("added again", {{three, other}, {threeLong, other}, {Variant("OTHER"), other}});
  // The index alone decides which key a number stands for.
  m.NameIndex().setIndex(5, "Other");
  check("index changed", {{fiveId, other}, {Variant("5"), other}, {Variant("_5"), five}});
  // With no name in the index a number falls back to its underscore key. That finds _5, but number
  // 3 is lost because its decision is kept under OTHER and there is no _3.
  m.NameIndex().Clear();
  check("index cleared", {{three, nullptr}, {fiveId, five}, {Variant("Other"), other}});
  m.Clear();
  check("cleared", {{three, nullptr}, {fiveId, nullptr}, {Variant("Other"), nullptr}, {Variant("_5"), nullptr}});
  // Failed lookups by number or name are ordinary answers and log nothing.
  EXPECT_EQ(app.log.Value(), "");
}

// Supplies the objects the bag fills while reading. Class 4 gives back the manager passed in, so a
// test can hold the restored object beforehand; classes 5 and 6 give new objects and other ids
// null. A test that reads only a number index passes a null manager.
struct DesignLookup : keepsack::IClassLookup {
  explicit DesignLookup(std::shared_ptr<CmDecisionManager> m) : manager(std::move(m)) {}
  std::shared_ptr<CmDecisionManager> manager;
  automation::ObjectPtr CreateClass(int32_t& id) override {
    if (id == 4) return manager;
    if (id == 5) return std::make_shared<CmDecisionItem>();
    if (id == 6) return std::make_shared<CmNameLookUp>();
    return nullptr;
  }
};

// Stores three decisions, reads them into a second manager and compares the two. The third name,
// cOLOR, shows that the key is written in upper case while the stored name and the number index
// keep the spelling given.
TEST_F(Manager, PersistsThroughTheBag) {
  auto saved = std::make_shared<CmDecisionManager>();
  auto a = Decision(1, "Age");
  a->setCaption("How old?");
  saved->add(a);
  saved->add(Decision(2));
  saved->add(Decision(3, "cOLOR"));
  keepsack::CKeepsack out;
  out.Store(saved, "Decisions");
  std::string xml = out.Contents();
  EXPECT_EQ(xml.find("SETSELECTOR"), std::string::npos);
  for (const char* key : {"AGE", "_2", "COLOR"})
    EXPECT_NE(xml.find(std::string("<V>") + key + "</V>"), std::string::npos);
  // Progress is the share of decisions written, rounded: 1 of 3 gives 33 and 2 of 3 gives 67. The
  // closing -1 follows the last one.
  EXPECT_EQ(app.rec.calls, (Lines{"SetStatus Saving controls...", "SetProgress 33", "SetProgress 67", "SetProgress 100",
                                  "SetProgress -1"}));

  auto restored = std::make_shared<CmDecisionManager>();
  keepsack::CKeepsack in;
  // The lookup is in place before Restore, which gets its objects from it.
  in.setClassLookup(std::make_shared<DesignLookup>(restored));
  in.setContents(xml);
  EXPECT_EQ(in.Restore("Decisions"), restored);
  EXPECT_EQ(KeysOf(*restored), KeysOf(*saved));
  EXPECT_EQ(restored->Count(), 3);
  EXPECT_EQ(restored->Item(Variant("AGE"))->Caption(), "How old?");
  EXPECT_EQ(restored->NameIndex().Index(3), "cOLOR");
  EXPECT_EQ(restored->NameIndex().Index(2), "_2");
  EXPECT_EQ(restored->Item(Variant(int16_t(3)))->strID(), "cOLOR");
  // The highest number does not come back with the decisions: it is 0 although number 3 was read.
  EXPECT_EQ(restored->LastIntID(), 0);
  EXPECT_EQ(app.log.Value(), "");

  // An empty manager writes nothing.
  keepsack::CKeepsack empty;
  empty.Store(std::make_shared<CmDecisionManager>(), "Decisions");
  EXPECT_EQ(empty.Contents().find("<PROP N=\"COUNT\""), std::string::npos);
}

// Every decision read sets its lines; the visible previews are refreshed
// once, after the last decision is in, and not at all when hidden.
TEST_F(Manager, ReadingRefreshesTheVisiblePreviewsOnceAtTheEnd) {
  auto saved = std::make_shared<CmDecisionManager>();
  for (int16_t n = 1; n <= 3; ++n) saved->add(Decision(n));
  keepsack::CKeepsack out;
  out.Store(saved, "Decisions");
  for (const bool visible : {true, false}) {
    app.preview.visible = app.ctlPreview.visible = visible;
    // Clearing the recorder here drops the calls made while saving and those of the round before.
    app.rec.calls.clear();
    auto restored = std::make_shared<CmDecisionManager>();
    keepsack::CKeepsack in;
    in.setClassLookup(std::make_shared<DesignLookup>(restored));
    in.setContents(out.Contents());
    ASSERT_EQ(in.Restore("Decisions"), restored);
    EXPECT_EQ(restored->Count(), 3);
    Lines updates;
    std::copy_if(app.rec.calls.begin(), app.rec.calls.end(), std::back_inserter(updates),
                 [](const std::string& c) { return c.find("Update") != std::string::npos; });
    const Lines expected = visible ? Lines{"Preview.Update", "CtlPreview.Update"} : Lines{};
    EXPECT_EQ(updates, expected) << visible;
    if (visible) {
      // Being the last call of all, the refresh also comes after any status or progress call of
      // the reading.
      EXPECT_EQ(app.rec.calls.back(), "CtlPreview.Update");
    }
  }
  EXPECT_EQ(app.log.Value(), "");
}

// A long run of adds (some refused), removals and renames: the keys, the
// positions ItemByIndex gives and what the bag stores keep the order the
// keys were added in, a rename keeping its key's place.
TEST_F(Manager, TableKeepsTheOrderOfAddingThroughRemovalsAndRenames) {
  using Entry = std::pair<std::string, std::shared_ptr<CmDecisionItem>>;
  // The model: keys and decisions in the order they should appear. Together with held it predicts
  // whether an add is accepted.
  std::vector<Entry> expected;
  std::map<int16_t, std::string> held;  // number to key
  std::mt19937 random(5);
  auto taken = [&](const std::string& key) {
    return std::any_of(expected.begin(), expected.end(), [&](const Entry& e) { return e.first == key; });
  };
  auto check = [&](int step) {
    Lines keys;
    for (const auto& e : expected) keys.push_back(e.first);
    ASSERT_EQ(KeysOf(m), keys) << step;
    ASSERT_EQ(m.Count(), int32_t(expected.size())) << step;
    std::vector<std::shared_ptr<CmDecisionItem>> items;
    for (size_t k = 0; k < expected.size(); ++k) {
      ASSERT_EQ(m.ItemByIndex(int16_t(k + 1)), expected[k].second) << step << " " << k;
      items.push_back(expected[k].second);
    }
    ASSERT_EQ(m.Items(), items) << step;
  };
  int fresh = 0;
  for (int step = 0; step < 3000; ++step) {
    // The 120 numbers and 150 names are few enough that adds often meet one already taken.
    const int16_t n = int16_t(1 + random() % 120);
    // Runs of removals now and then empty most of the table.
    const unsigned kind = (step / 200) % 3 == 2 ? 1 : random() % 3;
    if (kind == 0) {
      const std::string name = random() % 4 == 0 ? "" : "n" + std::to_string(random() % 150);
      // Works out the key the table should use: n42 becomes N42, and number 7 without a name
      // becomes _7.
      const std::string key = name.empty() ? "_" + std::to_string(n) : "N" + name.substr(1);
      auto d = Decision(n, name);
      m.add(d);
      // Either clash refuses the add, and then the model must stay as it is too.
      if (!held.count(n) && !taken(key)) {
        expected.emplace_back(key, d);
        held[n] = key;
      }
    } else if (kind == 1 && held.count(n)) {
      m.Remove(Variant(n));
      expected.erase(
          std::find_if(expected.begin(), expected.end(), [&](const Entry& e) { return e.first == held[n]; }));
      held.erase(n);
    } else if (kind == 2 && held.count(n)) {
      // The counter makes each new name unique, so a rename in this run is never refused.
      const std::string name = "Fresh" + std::to_string(++fresh);
      auto it = std::find_if(expected.begin(), expected.end(), [&](const Entry& e) { return e.first == held[n]; });
      // The old name is read from the decision itself. It is empty for an unnamed one, where only
      // the number tells which decision is meant.
      m.Rename(it->second->strID(), name, n);
      // The key is replaced in place, since a rename must not move the entry.
      it->first = automation::UCase(name);
      held[n] = it->first;
    }
    if (step % 37 == 0) check(step);
  }
  check(-1);
  // Only the adds of a name taken report.
  std::string log = app.log.Value();
  // The 41 characters compared reach just into the description, enough to fix the error number and
  // the source. Clashes of numbers are logged as "error" in lower case, so this search passes over
  // them.
  for (size_t at = log.find("Error:"); at != std::string::npos; at = log.find("Error:", at + 1))
    ASSERT_EQ(log.compare(at, 41, "Error:457\tSource:CmDecisionManager.Add\tDe"), 0) << log.substr(at, 80);

  auto saved = std::make_shared<CmDecisionManager>();
  // Adding the survivors in model order to a new manager gives the same order without the gaps the
  // removals left.
  for (const auto& e : expected) saved->add(e.second);
  keepsack::CKeepsack out;
  out.Store(saved, "Decisions");
  auto restored = std::make_shared<CmDecisionManager>();
  keepsack::CKeepsack in;
  in.setClassLookup(std::make_shared<DesignLookup>(restored));
  in.setContents(out.Contents());
  ASSERT_EQ(in.Restore("Decisions"), restored);
  EXPECT_EQ(KeysOf(*restored), KeysOf(m));
  // The restored decisions are new objects, so names are compared and not pointers.
  for (int32_t k = 1; k <= restored->Count(); ++k)
    EXPECT_EQ(restored->ItemByIndex(int16_t(k))->strID(), m.ItemByIndex(int16_t(k))->strID()) << k;
}

// Each refused change of the table reports its error under its own source
// and leaves the keys as they were.
TEST_F(Manager, RefusedTableChangesReportAndKeepTheKeys) {
  m.add(Decision(1, "A"));
  m.add(Decision(2, "B"));
  m.add(Decision(3));
  const Lines keys{"A", "B", "_3"};
  struct Case {
    const char* what;
    std::function<void()> change;
    const char* logged;
  };
  const std::vector<Case> cases{
      {"remove a number no decision has", [&] { m.Remove(Variant(int16_t(7))); },
       "Error:32811\tSource:CmDecisionManager.Remove\tDescription:Element not found\r\n"},
      {"remove a name no decision has", [&] { m.Remove(Variant("Nobody")); },
       "Error:32811\tSource:CmDecisionManager.Remove\tDescription:Element not found\r\n"},
      {"rename to a name taken", [&] { m.Rename("A", "b", 1); },
       "Error:457\tSource:CmDecisionManager.Rename\tDescription:This key is already associated with an element of "
       "this collection\r\n"},
      {"rename a name no decision has", [&] { m.Rename("Nobody", "Other", 9); },
       "Error:32811\tSource:CmDecisionManager.Rename\tDescription:Element not found\r\n"},
      {"a position before the first", [&] { EXPECT_EQ(m.ItemByIndex(0), nullptr); },
       "Error:9\tSource:CmDecisionManager.ItemByIndex(Get)\tDescription:Subscript out of range\r\n"},
      {"a position past the last", [&] { EXPECT_EQ(m.ItemByIndex(4), nullptr); },
       "Error:9\tSource:CmDecisionManager.ItemByIndex(Get)\tDescription:Subscript out of range\r\n"},
  };
  for (const auto& c : cases) {
    // The log starts empty for each case, so the whole text can be compared and a second message
    // would fail too.
    app.log = lexicor::CString();
    c.change();
    EXPECT_EQ(app.log.Value(), c.logged) << c.what;
    EXPECT_EQ(KeysOf(m), keys) << c.what;
  }
}

// Every number a design holds has its name, up to 32767: the table grows
// ten beyond a number as far as the 16-bit range reaches, and reads back.
TEST_F(Manager, TheNameIndexHoldsEveryNumberUpTo32767) {
  CmNameLookUp index;
  // The usual room of ten beyond the number fits exactly: 32757 + 10 = 32767. For 32760 it would
  // be 32770, past the 16-bit range, so the bound stays at 32767.
  index.setIndex(32757, "A");
  EXPECT_EQ(index.UpperBound(), 32767);
  index.setIndex(32760, "B");
  index.setIndex(32767, "C");
  EXPECT_EQ(index.Index(32760), "B");
  EXPECT_EQ(index.Index(32767), "C");
  EXPECT_EQ(index.Mark(), 32767);
  keepsack::CKeepsack out;
  out.Store(std::make_shared<CmNameLookUp>(index), "Index");
  keepsack::CKeepsack in;
  in.setClassLookup(std::make_shared<DesignLookup>(nullptr));
  in.setContents(out.Contents());
  auto back = std::dynamic_pointer_cast<CmNameLookUp>(in.Restore("Index"));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Index(32767), "C");
  EXPECT_EQ(back->Index(32757), "A");
  EXPECT_EQ(back->UpperBound(), 32767);
  EXPECT_EQ(app.log.Value(), "");
}

TEST_F(Manager, NameIndex) {
  CmNameLookUp index;
  for (int16_t k = 0; k <= 10; ++k) EXPECT_EQ(index.Index(k), "");
  EXPECT_EQ(index.UpperBound(), 10);
  EXPECT_EQ(index.Mark(), 0);
  // Reading a number beyond the table grows it as well: 12 gives an upper bound of 22 and moves
  // the mark, the highest number used, to 12.
  index.Index(12);
  EXPECT_EQ(index.UpperBound(), 22);
  EXPECT_EQ(index.Mark(), 12);
  index.setIndex(3, "A");
  // Removing empties the name but does not lower the mark.
  index.Remove(3);
  EXPECT_EQ(index.Index(3), "");
  EXPECT_EQ(index.Mark(), 12);
  // Unlike a read, a removal beyond the bound of 22 does not grow the table; it throws.
  EXPECT_THROW(index.Remove(40), automation::Error);
  index.Clear();
  index.setIndex(25, "X");
  index.setIndex(0, "ZERO");
  EXPECT_EQ(index.UpperBound(), 35);
  EXPECT_EQ(index.Mark(), 25);

  auto stored = std::make_shared<CmNameLookUp>(index);
  keepsack::CKeepsack out;
  out.Store(stored, "Index");
  std::string xml = out.Contents();
  // The count written is the mark, 25, and not the upper bound, 35, so the spare room is not
  // stored. Reading number 25 back grows the table to 35 again.
  EXPECT_NE(xml.find("<PROP N=\"COUNT\" T=\"2\"><V>25</V>"), std::string::npos);
  EXPECT_NE(xml.find("KEY25"), std::string::npos);
  EXPECT_EQ(xml.find("KEY26"), std::string::npos);
  keepsack::CKeepsack in;
  in.setClassLookup(std::make_shared<DesignLookup>(nullptr));
  in.setContents(xml);
  auto back = std::dynamic_pointer_cast<CmNameLookUp>(in.Restore("Index"));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Index(25), "X");
  EXPECT_EQ(back->Index(0), "");  // number 0 is not read back
  EXPECT_EQ(back->UpperBound(), 35);

  CmNameLookUp cleared;
  cleared.setIndex(40, "Y");
  cleared.Clear();
  keepsack::CKeepsack small;
  small.Store(std::make_shared<CmNameLookUp>(cleared), "Index");
  EXPECT_NE(small.Contents().find("KEY0"), std::string::npos);
  // Clear put the mark back to 0, so only number 0 is written. The text KEY1 would also match
  // KEY10 to KEY19, so their absence is covered too.
  EXPECT_EQ(small.Contents().find("KEY1"), std::string::npos);
}

}  // namespace
}  // namespace designer::test
