/*
 * Feeds text streams to a KillListManager through the Running host and checks which lists come
 * out, how they are found by name and what the host is told. A test lays out streams, calls Load,
 * then works on the lists by name or by a position counted from 1. A stream that fails while
 * loading becomes an event and a trace, whereas a bad position, or a list promised in test mode
 * that never appears, throws.
 */
#include <gtest/gtest.h>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "runtime/KillListManager.h"
#include "runtime/tests/Fakes.h"

namespace runvale {
namespace {

using automation::Variant;
using testing::Running;

// Reads each element through its default value, so objects and plain values compare alike. A null
// collection gives the one text "Nothing", which keeps a list that was not found apart from one
// without items.
std::vector<std::string> Texts(const std::shared_ptr<automation::Collection>& c) {
  std::vector<std::string> r;
  if (!c) return {"Nothing"};
  for (const auto& e : *c) r.push_back(automation::CStr(automation::DefaultValue(e.item)));
  return r;
}

std::vector<std::string> Strings(std::initializer_list<const char*> l) { return {l.begin(), l.end()}; }

class KillListManagerTest : public ::testing::Test {
 protected:
  KillListManagerTest() {
    run.document().AddStream("\\Databases\\Cars", "Name,Price,Color\r\nFord,25000,Red\r\nAudi,40000,Blue\r\n");
    run.document().AddStream("\\Databases\\Boats", "Name,Length\r\nDinghy,3\r\n");
    // Lies one level further down than the other two; Load is expected to pass it over, so the
    // fixture yields two lists.
    run.document().AddStream("\\Databases\\Sub\\Deep", "Name\r\nx\r\n");
  }
  KillListManager& lists() { return *run.model().KillList(); }

  Running run;
};

TEST_F(KillListManagerTest, LoadsEveryStreamOfDatabasesInOrder) {
  lists().Load();
  ASSERT_EQ(lists().Count(), 2);
  EXPECT_EQ(lists().Item(1)->Name()->Value(), "Cars");
  EXPECT_EQ(lists().Item(2)->Name()->Value(), "Boats");
  EXPECT_EQ(lists().Item(1)->Count(), 2);
  EXPECT_FALSE(run.document().filterQuotes);
  EXPECT_EQ(run.document().loaded, nullptr);
  try {
    lists().Item(3);
    FAIL();
  } catch (const automation::Error& e) {
    EXPECT_EQ(e.Number(), automation::errSubscript);
  }
  // Loading again adds the lists again; a name loads only that stream.
  lists().Load();
  // Two lists from each full load and one from the named load make 2 + 2 + 1 = 5; nothing is
  // merged by name.
  lists().Load("Boats");
  EXPECT_EQ(lists().Count(), 5);
  EXPECT_EQ(lists().Item(5)->Name()->Value(), "Boats");
}

TEST_F(KillListManagerTest, SkipsEmptyLinesAndReadsLinesThatBeginBeyondAscii) {
  run.document().streams.clear();
  // The literals are broken after some hex escapes because a following F or e is itself a hex
  // digit and would be read into the escape. The separator lines and empty lines give no item, and
  // the control characters before Ford are dropped from its name.
  run.document().AddStream("\\Databases\\A",
                           "Name,Price,,\r\n,,,\r\n\t\t\r\n\r\n\x01\x02"
                           "Ford,1,,\r\n\xC3\x89p\xC3\xA9"
                           "e,2\r\n"
                           "\xC5\xA0koda,3\r\n\xE6\x9D\xB1\xE4\xBA\xAC,4\r\n");
  // A criteria line that begins with a letter beyond ASCII is the criteria line.
  run.document().AddStream("\\Databases\\B", "\xC3\x96l,Preis\r\nFord,1\r\n");
  lists().Load();
  auto a = lists().Item(1), b = lists().Item(2);
  EXPECT_EQ(a->ColumnCount(), 2);
  EXPECT_EQ(a->Criteria(1), "Price");
  EXPECT_EQ(Texts(a->FillList()), Strings({"Ford",
                                           "\xC3\x89p\xC3\xA9"
                                           "e",
                                           "\xC5\xA0koda", "\xE6\x9D\xB1\xE4\xBA\xAC"}));
  EXPECT_EQ(automation::CStr(a->Item(Variant("Price"), 1)), "1");
  // Rows are counted over kept items, so the skipped lines leave no gap and the last line is row
  // 4.
  EXPECT_EQ(automation::CStr(a->Item(Variant("Price"), 4)), "4");
  EXPECT_EQ(b->Criteria(0), "\xC3\x96l");
  EXPECT_EQ(Texts(b->FillList()), Strings({"Ford"}));
}

// The designer writes a double quote of a cell escaped: the item holds it
// plain, by name, in its values and for a KILL by that name.
TEST_F(KillListManagerTest, AnEscapedQuoteIsAQuoteOfTheItem) {
  run.document().streams.clear();
  run.document().AddStream("\\Databases\\Laptops",
                           "Name,Price,Note\r\nThe \\\"Beast\\\" 009,1200,\"a \\\"b\\\", c\"\r\n"
                           "\"Mini, \\\"S\\\"\",900,x\r\nPlain,800,y\r\n");
  lists().Load();
  EXPECT_EQ(Texts(lists().GetList("Laptops")), Strings({"The \"Beast\" 009", "Mini, \"S\"", "Plain"}));
  EXPECT_EQ(automation::CStr(lists().Item(1)->Item(Variant("Price"), 1)), "1200");
  // Item hands out the cell with its enclosing quotes, while the list of names drops them.
  EXPECT_EQ(automation::CStr(lists().Item(1)->Item(Variant("Note"), 1)), "\"a \"b\", c\"");
  EXPECT_EQ(automation::CStr(lists().Item(1)->Item(Variant("Price"), 2)), "900");
  EXPECT_TRUE(lists().Kill("Laptops", "The \"Beast\" 009"));
  EXPECT_EQ(Texts(lists().GetList("Laptops")), Strings({"Mini, \"S\"", "Plain"}));
}

TEST_F(KillListManagerTest, ShowsProgressEveryEighthLine) {
  std::string text = "Name\r\n";
  for (int i = 2; i <= 17; ++i) text += "item" + std::to_string(i) + "\r\n";
  run.document().streams.clear();
  run.document().AddStream("\\Databases\\Long", text);
  lists().Load();
  EXPECT_EQ(run.services->statuses,
            Strings({"Initializing CriteriaList Long...", "Initializing CriteriaList Long (47%)...",
                     "Initializing CriteriaList Long (94%)..."}));
  // A skipped eighth line shows nothing.
  run.services->statuses.clear();
  run.document().streams[0].lines[7] = ",,";
  lists().Load();
  EXPECT_EQ(run.services->statuses,
            Strings({"Initializing CriteriaList Long...", "Initializing CriteriaList Long (94%)..."}));
}

TEST_F(KillListManagerTest, AFailingStreamIsReportedAndLoadingGoesOn) {
  run.document().streams.clear();
  // The last argument makes the stream fail; its list must be left out without stopping the next
  // stream.
  run.document().AddStream("\\Databases\\Bad", "Name\r\nx\r\n", true);
  run.document().AddStream("\\Databases\\Good", "Name\r\nx\r\n");
  lists().Load();
  ASSERT_EQ(lists().Count(), 1);
  EXPECT_EQ(lists().Item(1)->Name()->Value(), "Good");
  ASSERT_EQ(run.services->events.size(), 1u);
  EXPECT_EQ(run.services->events[0].event, rvEventID::Error);
  EXPECT_EQ(run.services->events[0].data, "70");
  ASSERT_EQ(run.services->traces.size(), 1u);
  EXPECT_NE(run.services->traces[0].find("Bad"), std::string::npos);
  EXPECT_EQ(run.document().loaded, nullptr);
}

TEST_F(KillListManagerTest, KillAndSortFindTheListByTrimmedName) {
  lists().Load();
  // Audi at 40000 goes in the first call, so the second has nothing left to remove. An unknown
  // list also gives false and throws nothing.
  EXPECT_TRUE(lists().Kill("cars", "PRICE > 30000"));
  EXPECT_FALSE(lists().Kill(" CARS ", "PRICE > 30000"));
  EXPECT_FALSE(lists().Kill("Trucks", "PRICE > 30000"));
  EXPECT_EQ(Texts(lists().GetList("Cars")), Strings({"Ford"}));
}

TEST_F(KillListManagerTest, UndoFindsTheListsByExactName) {
  lists().Load();
  // The entry must be on the history before the kill, since removed items are recorded in the top
  // entry. Kill trims the name it is given but UnKill does not, so "Cars " changes nothing and the
  // count stays 1, whereas a difference in case still matches.
  auto entry = run.Push();
  EXPECT_TRUE(lists().Kill(" Cars", "Ford"));
  auto removed = entry->Records().at(0)->KillItems();
  lists().UnKill("Cars ", *removed);
  EXPECT_EQ(lists().Item(1)->Count(), 1);
  lists().UnKill("CARS", *removed);
  EXPECT_EQ(Texts(lists().GetList("cars")), Strings({"Audi", "Ford"}));
  // Without a flag the order is ascending, which turns Audi, Ford into Ford, Audi. This is the
  // second record, hence index 1 for the undo.
  EXPECT_TRUE(lists().Sort("Cars", "PRICE"));
  lists().UnSort("cars", *entry->Records().at(1)->SortItems());
  EXPECT_EQ(Texts(lists().GetList("cars")), Strings({"Audi", "Ford"}));
}

TEST_F(KillListManagerTest, GetListGivesNamesOrOneColumn) {
  lists().Load();
  EXPECT_EQ(Texts(lists().GetList("Cars")), Strings({"Ford", "Audi"}));
  EXPECT_EQ(Texts(lists().GetList("Cars:price")), Strings({"25000", "40000"}));
  EXPECT_EQ(Texts(lists().GetList("Cars: Color ")), Strings({"Red", "Blue"}));
  // A second colon does not pick the Price column: the names come back instead.
  EXPECT_EQ(Texts(lists().GetList("Cars:Price:Ford")), Strings({"Ford", "Audi"}));
  EXPECT_EQ(Texts(lists().GetList("Trucks")), Strings({"Nothing"}));
  EXPECT_EQ(lists().KillList("boats")->Name()->Value(), "Boats");
  EXPECT_EQ(lists().KillList("Trucks"), nullptr);
  EXPECT_TRUE(run.services->events.empty());
}

TEST_F(KillListManagerTest, InTestModeTheListenerMaySupplyAList) {
  run.services->testMode = true;
  int asked = 0;
  run.services->listener = [&](int32_t event, const std::string& data, std::string&) {
    EXPECT_EQ(event, rvEventID::GetList);
    ++asked;
    // Loading inside the callback is enough: GetList looks again after a yes and finds Boats, so
    // the listener is asked once. It is handed the whole text, column included.
    if (data == "Boats:Length") lists().Load("Boats");
    return data != "Trucks";
  };
  EXPECT_EQ(Texts(lists().GetList("Boats:Length")), Strings({"3"}));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(lists().KillList("Trucks"), nullptr);
  EXPECT_EQ(asked, 2);
  // A listener that says yes and supplies nothing is asked once more.
  asked = 0;
  try {
    // The answer for Planes is yes but no list appears, so the second question is followed by an
    // error instead of a null result.
    lists().GetList("Planes");
    FAIL();
  } catch (const automation::Error& e) {
    EXPECT_EQ(e.Number(), int32_t(0x80040201));
    EXPECT_EQ(e.Description(), "Could not find list \"Planes\".");
    EXPECT_TRUE(e.Source().ends_with("|Runvale.KillListManager::GetList"));
  }
  EXPECT_EQ(asked, 2);
}

TEST_F(KillListManagerTest, AddListReadsWithoutKeeping) {
  auto lines = std::make_shared<automation::Collection>();
  lines->Add(Variant("Name,Price"));
  // A line may come as one text or as an array of its fields.
  lines->Add(Variant(automation::SafeArray::FromVector({Variant("Ford"), Variant("1")})));
  lists().AddList(*lines);
  EXPECT_EQ(lists().Count(), 0);
  try {
    lists().AddList(automation::Collection());
    FAIL();
  } catch (const automation::Error& e) {
    EXPECT_EQ(e.Number(), automation::errSubscript);
  }
}

TEST_F(KillListManagerTest, ExpressionsReachTheListsThroughTheModel) {
  lists().Load();
  lexicor::CToken t;
  t.setModel(run.services->model);
  // Boats holds one item and Audi costs 40000, hence 1 + 40000 = 40001.
  t.setValue("CLCOUNT(\"Boats\") + <<Cars:Price;Audi>>");
  EXPECT_EQ(automation::CDbl(t.Eval(true)), 40001.0);
  automation::Args name{Variant("Cars")};
  auto list = automation::ObjectAs<KillList>(lists().Invoke(8, automation::MemberKind::PropertyGet, name));
  EXPECT_EQ(list->Name()->Value(), "Cars");
  EXPECT_EQ(automation::CLng(lists().Get("Count")), 2);
}

}  // namespace
}  // namespace runvale
