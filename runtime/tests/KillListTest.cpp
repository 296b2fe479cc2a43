/*
 * Checks a single KillList: how item lines are split into columns, how expressions remove and
 * order items, and how a removal or sort is undone. SetCriteria comes first, since AddItem stores
 * no more fields than there are columns; Kill and Sort then work on the stored items. When the
 * history holds an entry, a change adds a record to the top one, and UnKill and UnSort take their
 * data from there. Item counts rows from 1 and columns from 0.
 */
#include <gtest/gtest.h>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "runtime/KillList.h"
#include "strings/CToken.h"
#include "runtime/tests/Fakes.h"
#include "runtime/tests/TestSupport.h"

namespace runvale {
namespace {

using automation::Variant;
using testing::Running;

using testing::Caught;

std::vector<std::string> Texts(const automation::Collection& c) {
  std::vector<std::string> r;
  for (const auto& e : c) r.push_back(automation::CStr(automation::DefaultValue(e.item)));
  return r;
}

class KillListTest : public ::testing::Test {
 protected:
  KillListTest() : cars(std::make_shared<KillList>(run.services)) {
    cars->setName(Variant("Cars"));
    Fill(*cars, {"Name,Price,Color", "Ford,25000,Red", "Audi,40000,Blue"});
  }
  // The first line is the criteria line and must be there, as front() on an empty vector is
  // undefined. It has to be set before the items, because AddItem cuts each line to the known
  // columns.
  static void Fill(KillList& list, const std::vector<std::string>& lines) {
    list.SetCriteria(lexicor::CString(lines.front()));
    for (size_t i = 1; i < lines.size(); ++i) list.AddItem(Variant(lines[i]));
  }
  std::vector<std::string> Names() const { return Texts(*cars->FillList()); }

  // Must stay declared before cars: members are constructed in declaration order, and cars is
  // built from run.services.
  Running run;
  std::shared_ptr<KillList> cars;
};

TEST_F(KillListTest, KillRemovesTheItemsAnExpressionHoldsFor) {
  struct Case {
    std::string expression;
    bool result;
    std::vector<std::string> left;
  };
  // Names and expressions may be mixed in one call. In "Ford,PRICE>30000" the name takes Ford and
  // the expression takes Audi. A bar joins two conditions: Ford fits the first by its 25000 and
  // Audi the second by its colour, so both go.
  const Case cases[] = {
      {"PRICE > 30000", true, {"Ford"}},
      {"price>30000", true, {"Ford"}},
      {"COLOR = \"red\"", true, {"Audi"}},
      {"Ford", true, {"Audi"}},
      {"ford", true, {"Audi"}},
      {"Ford,PRICE>30000", true, {}},
      {"PRICE > 50000", false, {"Ford", "Audi"}},
      {"PRICE > 30000, COLOR = \"Red\"", true, {"Ford"}},
      {"PRICE < 30000 | COLOR = \"Blue\"", true, {}},
  };
  for (const Case& c : cases) {
    KillList list(run.services);
    Fill(list, {"Name,Price,Color", "Ford,25000,Red", "Audi,40000,Blue"});
    EXPECT_EQ(list.Kill(c.expression), c.result) << c.expression;
    // An empty left stands for the placeholder text that FillList gives when nothing remains.
    EXPECT_EQ(Texts(*list.FillList()), c.left.empty() ? std::vector<std::string>{"(no items)"} : c.left)
        << c.expression;
  }
}

TEST_F(KillListTest, ExpressionsReadDecisionValues) {
  run.model().Decisions()->Add("Budget");
  // This value takes the place of [[Budget]]: 40000 is above 30000 and goes, 25000 stays.
  run.model().Decisions()->Item(Variant("Budget"))->setData(Variant("30000"));
  EXPECT_TRUE(cars->Kill("PRICE > [[Budget]]"));
  EXPECT_EQ(Names(), std::vector<std::string>{"Ford"});
}

TEST_F(KillListTest, AnItemWithAnEmptyReferencedValueStays) {
  cars->AddItem(Variant("Saab,,Green"));
  EXPECT_TRUE(cars->Kill("PRICE > 0"));
  EXPECT_EQ(Names(), std::vector<std::string>{"Saab"});
}

TEST_F(KillListTest, KillRecordsWhatItRemovedInTheTopHistoryEntry) {
  EXPECT_TRUE(cars->Kill("PRICE > 30000"));  // an empty history records nothing
  auto entry = run.Push();
  run.model().setCurrentDecision(4);
  // A kill that removes nothing returns false and leaves no record.
  EXPECT_FALSE(cars->Kill("PRICE > 90000"));
  EXPECT_TRUE(entry->Records().empty());
  cars->AddItem(Variant("Audi,40000,Blue"));
  EXPECT_TRUE(cars->Kill("Ford,COLOR=\"Blue\""));
  // The name and the expression belong to one call, so both removed items share one record. Its
  // identifier is the current decision, 4.
  ASSERT_EQ(entry->Records().size(), 1u);
  const auto& r = *entry->Records()[0];
  EXPECT_EQ(automation::CLng(r.Identifier()), 4);
  EXPECT_EQ(r.WhatChanged(), "Cars");
  EXPECT_EQ(r.ByWhom(), 3);
  EXPECT_EQ(r.OldSetAs(), 0);
  ASSERT_TRUE(r.KillItems());
  EXPECT_EQ(r.KillItems()->Count(), 2);
  cars->UnKill(*r.KillItems());
  EXPECT_EQ(Names(), (std::vector<std::string>{"Ford", "Audi"}));
}

TEST_F(KillListTest, UnKillWithPositionsPutsItemsBackWhereTheyStood) {
  auto entry = run.Push();
  cars->AddItem(Variant("Saab,30000,Red"));
  cars->AddItem(Variant("Fiat,10000,Blue"));
  const std::vector<std::string> all = {"Ford", "Audi", "Saab", "Fiat"};
  // Names taken out one by one, then what the expression holds for.
  EXPECT_TRUE(cars->Kill("Saab,Ford,COLOR=\"Blue\""));
  EXPECT_EQ(Names(), std::vector<std::string>{"(no items)"});
  ASSERT_EQ(entry->Records().size(), 1u);
  const auto& r = *entry->Records()[0];
  // Each position is the index at the moment of removal: Saab leaves from 2, Ford from 0, then
  // Audi and Fiat each stand at 0 in turn. Putting them back therefore runs backwards: Fiat, Audi
  // and Ford at 0, then Saab at 2, restores the first order.
  EXPECT_EQ(r.KillPositions(), (std::vector<int32_t>{2, 0, 0, 0}));
  cars->UnKill(*r.KillItemList(), r.KillPositions());
  EXPECT_EQ(Names(), all);

  // Without a position for every item they go at the end, as UnKill does.
  EXPECT_TRUE(cars->Kill("Ford"));
  cars->UnKill(*entry->Records()[1]->KillItemList(), {});
  EXPECT_EQ(Names(), (std::vector<std::string>{"Audi", "Saab", "Fiat", "Ford"}));
}

TEST_F(KillListTest, AFailingKillKeepsAndRecordsWhatItRemoved) {
  auto entry = run.Push();
  // Ford is removed by name before Zed, which is neither an item nor a column, fails as an
  // expression. A kill is therefore not all or nothing: what went stays gone, and the record is
  // written all the same so that it can be undone.
  automation::Error e = Caught([&] { cars->Kill("Ford,Zed"); });
  EXPECT_EQ(e.Number(), automation::errInvalidCall);
  EXPECT_TRUE(e.Source().ends_with("|Runvale.KillList::Evaluate"));
  EXPECT_EQ(Names(), std::vector<std::string>{"Audi"});
  ASSERT_EQ(entry->Records().size(), 1u);
  EXPECT_EQ(entry->Records()[0]->KillItems()->Count(), 1);

  // A result that is no truth value fails the same way.
  KillList list(run.services);
  Fill(list, {"Name,Price", "Ford,1", "Audi,2"});
  EXPECT_EQ(Caught([&] { list.Kill("Audi,NAME | \"x\""); }).Number(), automation::errTypeMismatch);
  EXPECT_EQ(Texts(*list.FillList()), std::vector<std::string>{"Ford"});
}

TEST_F(KillListTest, SortOrdersByKeysAndTellsWhetherTheOrderChanged) {
  // Keys stand before the semicolon and their flags behind it. True means descending, so 40000
  // comes before 25000. The result tells whether the order changed, which is why the same sort
  // gives false the second time.
  EXPECT_TRUE(cars->Sort("PRICE;True"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"Audi", "Ford"}));
  EXPECT_FALSE(cars->Sort("PRICE;True"));
  EXPECT_TRUE(cars->Sort("NAME;True"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"Ford", "Audi"}));
  EXPECT_TRUE(cars->Sort("COLOR"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"Audi", "Ford"}));
  EXPECT_FALSE(cars->Sort("A;B;C"));

  KillList list(run.services);
  Fill(list, {"Name,Make,Price", "a,Ford,3", "b,Audi,1", "c,Ford,2", "d,Audi,9"});
  // Flags pair up with keys: makes ascending, then prices descending within a make. Audi gives d
  // with 9 and b with 1, Ford gives a with 3 and c with 2.
  EXPECT_TRUE(list.Sort("MAKE,PRICE;False,True"));
  EXPECT_EQ(Texts(*list.FillList()), (std::vector<std::string>{"d", "b", "a", "c"}));
  // Numbers compare as numbers, not as texts.
  KillList numbers(run.services);
  Fill(numbers, {"Name,Price", "x,10", "y,9"});
  // As texts "10" stands before "9" and nothing would move; as numbers y has to come first.
  EXPECT_TRUE(numbers.Sort("PRICE"));
  EXPECT_EQ(automation::CStr(numbers.Item(Variant(int16_t(0)), 1)), "y");
}

TEST_F(KillListTest, SortRecordsTheOldOrderForUnSort) {
  auto entry = run.Push();
  EXPECT_TRUE(cars->Sort("PRICE;True"));
  ASSERT_EQ(entry->Records().size(), 1u);
  ASSERT_TRUE(entry->Records()[0]->SortItems());
  EXPECT_EQ(entry->Records()[0]->WhatChanged(), "Cars");
  // No change, no record: the entry still holds the one old order that UnSort needs.
  EXPECT_FALSE(cars->Sort("PRICE;True"));
  EXPECT_EQ(entry->Records().size(), 1u);
  cars->UnSort(*entry->Records()[0]->SortItems());
  EXPECT_EQ(Names(), (std::vector<std::string>{"Ford", "Audi"}));
}

TEST_F(KillListTest, BadSortExpressionsKeepTheOrder) {
  // The flag has to convert to a truth value. An empty key list fails with the overflow error
  // instead; after both the items stand where they were.
  automation::Error flag = Caught([&] { cars->Sort("PRICE;maybe"); });
  EXPECT_EQ(flag.Number(), automation::errTypeMismatch);
  EXPECT_TRUE(flag.Source().ends_with("|Runvale.KillList::Evaluate"));
  EXPECT_EQ(Caught([&] { cars->Sort(";True"); }).Number(), automation::errOverflow);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Ford", "Audi"}));
}

TEST_F(KillListTest, KillByNameWorksAfterASort) {
  // After this sort Ford stands second. A lookup that still used its place from before would
  // remove Audi.
  EXPECT_TRUE(cars->Sort("PRICE;True"));
  EXPECT_TRUE(cars->Kill("FORD"));
  EXPECT_EQ(Names(), std::vector<std::string>{"Audi"});
}

TEST_F(KillListTest, AddItemTakesOneItemALine) {
  KillList list;
  // A line that begins with a separator gives no item. Two columns are known, so the third field
  // of "Ford,1,extra" is dropped and column index 2 reads empty.
  Fill(list, {"Name,Price", ",lost", "\tlost", "Ford,1,extra", "Ford,2", "\"Big, Car\",3"});
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(Texts(*list.FillList()), (std::vector<std::string>{"Ford", "Ford", "Big, Car"}));
  EXPECT_TRUE(list.Item(Variant(int32_t(2)), 1).IsEmpty());
  EXPECT_EQ(automation::CStr(list.Item(Variant("Name"), 3)), "\"Big, Car\"");
  // Two items of one name are both kept; KILL by name takes the first.
  EXPECT_TRUE(list.Kill("ford"));
  EXPECT_EQ(automation::CStr(list.Item(Variant("PRICE"), 1)), "2");
}

TEST_F(KillListTest, ColumnsAreTheNonEmptyCriteriaFields) {
  KillList list;
  EXPECT_EQ(list.ColumnCount(), 1);
  // The empty field takes no column. Criteria keeps the blanks around a name, yet Item finds
  // "Price " under "price", so trimming and ignoring case belong to the lookup.
  list.SetCriteria(lexicor::CString("Name,,Price , Color"));
  EXPECT_EQ(list.ColumnCount(), 3);
  EXPECT_EQ(list.Criteria(1), "Price ");
  EXPECT_EQ(list.Criteria(2), " Color");
  EXPECT_EQ(Caught([&] { list.Criteria(3); }).Number(), automation::errSubscript);
  list.AddItem(Variant("Ford,25000,Red"));
  EXPECT_EQ(automation::CStr(list.Item(Variant("price"), 1)), "25000");
  EXPECT_EQ(automation::CStr(list.Item(Variant("COLOR"), 1)), "Red");
}

TEST_F(KillListTest, ReadingValues) {
  EXPECT_EQ(Texts(*cars->GetColumn(Variant("PRICE"))), (std::vector<std::string>{"25000", "40000"}));
  // GetColumn wants the column name in upper case here: "price" matches nothing and falls back to
  // the item names, while Item takes either case.
  EXPECT_EQ(Texts(*cars->GetColumn(Variant("price"))), (std::vector<std::string>{"Ford", "Audi"}));
  EXPECT_EQ(Texts(*cars->GetColumn(Variant(int16_t(2)))), (std::vector<std::string>{"Red", "Blue"}));
  EXPECT_EQ(automation::CStr(cars->Item(Variant("price"), 2)), "40000");
  EXPECT_EQ(automation::CStr(cars->Item(Variant(int16_t(2)), 1)), "Red");
  // An unknown column, a row past the end and row 0 give an empty value, not an error.
  EXPECT_TRUE(cars->Item(Variant("Size"), 1).IsEmpty());
  EXPECT_TRUE(cars->Item(Variant("Price"), 3).IsEmpty());
  EXPECT_TRUE(cars->Item(Variant(), 0).IsEmpty());
  EXPECT_EQ(automation::CStr(cars->ItemByName(Variant("color"), "Audi")), "Blue");
  // The item name must match in case here, unlike in Kill.
  EXPECT_TRUE(cars->ItemByName(Variant("Color"), "audi").IsEmpty());
  EXPECT_TRUE(cars->ItemByName(Variant("Size"), "Audi").IsEmpty());

  KillList empty;
  EXPECT_EQ(Texts(*empty.FillList()), std::vector<std::string>{"(no items)"});
  // With no criteria line and no items the answer is an empty text, which differs from the Empty
  // value given above.
  EXPECT_TRUE(empty.Item(Variant("Name"), 1).IsString());
  EXPECT_EQ(automation::CStr(empty.Item(Variant("Name"), 1)), "");
}

TEST_F(KillListTest, AnItemFarShorterThanTheColumnsReadsEmpty) {
  KillList list(run.services);
  std::string criteria = "Name";
  for (int i = 1; i <= 14; ++i) criteria += ",C" + std::to_string(i);
  // Short stores index 0 alone and has room up to index 10, so column 14 lies beyond it. Kill has
  // to keep such an item without failing, although reading too far out through ItemData throws.
  Fill(list, {criteria, "Short", "Long,1,2,3,4,5,6,7,8,9,10,11,12,13,14"});
  EXPECT_TRUE(list.Kill("C14 > 3"));
  EXPECT_EQ(Texts(*list.FillList()), std::vector<std::string>{"Short"});
  EXPECT_EQ(Caught([&] { list.Items()[0]->ItemData(20); }).Number(), automation::errSubscript);
}

// A selector may hold more rows than a 16-bit number counts: the count is
// whole, and by name it stays an Integer while it fits one.
TEST_F(KillListTest, CountGoesPast32767AndIsAnIntegerByNameWhileItFits) {
  KillList list;
  // 32767 is the largest signed 16-bit number, so this is the last count that comes back by name
  // as an Integer.
  for (int i = 0; i < 32767; ++i) list.Add(std::make_shared<KillListItem>());
  EXPECT_EQ(list.Count(), 32767);
  EXPECT_EQ(list.Call("Count").VarType(), automation::vbInteger);
  while (list.Count() < 40000) list.Add(std::make_shared<KillListItem>());
  EXPECT_EQ(list.Count(), 40000);
  const Variant byName = list.Call("Count");
  EXPECT_EQ(byName.VarType(), automation::vbLong);
  EXPECT_EQ(automation::CLng(byName), 40000);
}

TEST_F(KillListTest, ClearEmptiesTheListButKeepsTheColumnCount) {
  cars->Clear();
  EXPECT_EQ(cars->Name()->Value(), "");
  EXPECT_EQ(cars->Count(), 0);
  // The count of 3 survives while the names are gone, so after Clear it is no bound for calling
  // Criteria.
  EXPECT_EQ(cars->ColumnCount(), 3);
  EXPECT_EQ(Caught([&] { cars->Criteria(0); }).Number(), automation::errSubscript);
}

TEST_F(KillListTest, MembersAnswerByName) {
  automation::Dispatch& d = *cars;
  EXPECT_EQ(automation::CLng(d.Call("Count")), 2);
  EXPECT_TRUE(automation::CBool(d.Call("Kill", Variant("PRICE>30000"))));
  EXPECT_EQ(automation::CStr(d.Get("Item", Variant("Price"), Variant(int32_t(1)))), "25000");
  EXPECT_EQ(automation::CStr(d.Get("Criteria", Variant(int16_t(2)))), "Color");
  d.Let("Name", Variant("Autos"));
  EXPECT_EQ(automation::CStr(automation::DefaultValue(d.Get("Name"))), "Autos");
  auto item = std::make_shared<KillListItem>();
  automation::Args data{Variant(int32_t(0)), Variant("Saab")};
  item->Invoke("ItemData", automation::MemberKind::PropertyLet, data);
  EXPECT_EQ(item->ItemName()->Value(), "Saab");
  // The second argument is the row to insert before, counted from 1, so Saab lands ahead of Ford.
  d.Call("Add", Variant(item), Variant(int32_t(1)));
  EXPECT_EQ(Names(), (std::vector<std::string>{"Saab", "Ford"}));
}

// What an item line gives: the values of columns Name, Price and Color, with
// "<Empty>" for a value never stored, and the name's single-byte text.
TEST_F(KillListTest, AddItemKeepsEachFieldAsTheLineHoldsIt) {
  struct Case {
    const char* line;
    std::vector<std::string> values;
    const char* nameBytes;
  };
  // Fields beyond the third are dropped. An empty field between others is stored as an empty text,
  // as in "Ford,,Red", but trailing empty fields are not stored: "Ford,1,,," leaves Color at
  // <Empty>. Quotes, escapes and blanks remain in the value, and a quote left open takes in the
  // rest of the line.
  const Case cases[] = {
      {"Ford,25000,Red", {"Ford", "25000", "Red"}, "Ford"},
      {"Ford\t25000\tRed", {"Ford", "25000", "Red"}, "Ford"},
      {"Ford,\"25,000\",Red", {"Ford", "\"25,000\"", "Red"}, "Ford"},
      {"\"Big, Car\",1", {"\"Big, Car\"", "1", "<Empty>"}, "\"Big, Car\""},
      {"Ford,,Red", {"Ford", "", "Red"}, "Ford"},
      {"Ford", {"Ford", "<Empty>", "<Empty>"}, "Ford"},
      {"Ford,1,Red,extra,more", {"Ford", "1", "Red"}, "Ford"},
      {"Ford,1,,,", {"Ford", "1", "<Empty>"}, "Ford"},
      {"Ford,1,\t,", {"Ford", "1", "<Empty>"}, "Ford"},
      {" Ford , 1 ,Red ", {" Ford ", " 1 ", "Red "}, " Ford "},
      {"Ford,\"say \\\"hi\\\", now\",Red", {"Ford", "\"say \\\"hi\\\", now\"", "Red"}, "Ford"},
      {"Ford,\"a\"\"b\",c", {"Ford", "\"a\"\"b\"", "c"}, "Ford"},
      {"Ford,\"open,Red", {"Ford", "\"open,Red", "<Empty>"}, "Ford"},
      {"Caf\xC3\xA9,1,Cr\xC3\xA8me", {"Caf\xC3\xA9", "1", "Cr\xC3\xA8me"}, "Caf\xE9"},
      {"\"\",1", {"\"\"", "1", "<Empty>"}, "\"\""},
      {" ", {" ", "<Empty>", "<Empty>"}, " "},
  };
  for (const Case& c : cases) {
    KillList list;
    list.SetCriteria(lexicor::CString("Name,Price,Color"));
    list.AddItem(Variant(c.line));
    ASSERT_EQ(list.Count(), 1) << c.line;
    const KillListItem& item = *list.Items()[0];
    std::vector<std::string> values;
    for (int32_t i = 0; i < 3; ++i) {
      const Variant v = item.ItemData(i);
      EXPECT_TRUE(v.IsEmpty() || v.IsString()) << c.line << " column " << i;
      values.push_back(v.IsEmpty() ? "<Empty>" : automation::CStr(v));
    }
    EXPECT_EQ(values, c.values) << c.line;
    // In the single-byte text é is the one byte E9, where UTF-8 has the two bytes C3 A9.
    EXPECT_EQ(std::string(item.ItemName()->Bytes()), c.nameBytes) << c.line;
  }
}

TEST_F(KillListTest, AddItemTakesTheTextOfAnyValue) {
  KillList list;
  list.SetCriteria(lexicor::CString("Name,Price"));
  list.AddItem(Variant(lexicor::CString::FromBytes("Caf\xE9,1")));
  // A number is read as its text, giving an item named 42. The empty text and the line of
  // separators below give none, so two items remain.
  list.AddItem(Variant(int32_t(42)));
  list.AddItem(Variant(""));
  list.AddItem(Variant(",,"));
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(automation::CStr(list.Item(Variant("Name"), 1)), "Caf\xC3\xA9");
  EXPECT_EQ(std::string(list.Items()[0]->ItemName()->Bytes()), "Caf\xE9");
  EXPECT_EQ(automation::CStr(list.Item(Variant("Price"), 1)), "1");
  EXPECT_EQ(automation::CStr(list.Item(Variant("Name"), 2)), "42");
  EXPECT_TRUE(list.Item(Variant("Price"), 2).IsEmpty());

  // A criteria line without a column name leaves items without values.
  KillList none;
  none.SetCriteria(lexicor::CString(",\t,"));
  EXPECT_EQ(none.ColumnCount(), 0);
  none.AddItem(Variant("Ford,1"));
  none.AddItem(Variant("\"Big, Car\",2"));
  ASSERT_EQ(none.Count(), 2);
  for (const auto& item : none.Items()) {
    EXPECT_EQ(item->ItemName()->Value(), "");
    EXPECT_TRUE(item->ItemData(0).IsEmpty());
  }
}

// An item's room reaches ten beyond the highest column a line stored.
TEST_F(KillListTest, AnAddedItemHasRoomForTenMoreColumns) {
  for (int32_t columns : {1, 3, 12}) {
    KillList list;
    std::string criteria = "Name", line = "x";
    for (int32_t i = 1; i < columns; ++i) {
      criteria += ",C" + std::to_string(i);
      line += "," + std::to_string(i);
    }
    list.SetCriteria(lexicor::CString(criteria));
    list.AddItem(Variant(line));
    KillListItem& item = *list.Items()[0];
    // With one column the highest stored index is 0, so index 10 still reads as empty and index 11
    // throws.
    EXPECT_TRUE(item.ItemData(columns + 9).IsEmpty()) << columns;
    EXPECT_EQ(Caught([&] { item.ItemData(columns + 10); }).Number(), automation::errSubscript) << columns;
    EXPECT_EQ(Caught([&] { item.ItemData(-1); }).Number(), automation::errSubscript) << columns;
    // Storing further out makes more room; the name follows index 0.
    item.setItemData(columns + 15, Variant("far"));
    EXPECT_EQ(automation::CStr(item.ItemData(columns + 15)), "far");
    EXPECT_TRUE(item.ItemData(columns + 25).IsEmpty());
    EXPECT_EQ(Caught([&] { item.ItemData(columns + 26); }).Number(), automation::errSubscript);
    item.setItemData(0, Variant("y"));
    EXPECT_EQ(item.ItemName()->Value(), "y");
    // The link runs one way: a name set directly leaves column 0 as it was.
    item.setItemName(Variant("z"));
    EXPECT_EQ(item.ItemName()->Value(), "z");
    EXPECT_EQ(automation::CStr(item.ItemData(0)), "y");
  }
}

// Lines made of separators, quotes, escapes, blanks and letters of both
// halves of the code page give an item of the fields that a tokenizer of
// separators tab and comma gives them.
TEST_F(KillListTest, AddItemSplitsAsTheLineTokenizer) {
  const std::vector<std::string> pieces = {",",  "\t", "\"",       "\\",           " ",  "a",
                                           "Bc", "12", "\xC3\xA9", "\xE2\x82\xAC", ",,", "\"\""};
  // A fixed seed gives the same lines on every run. The unsigned product wraps around by
  // definition, and the shift drops the low bits, which repeat quickly in a generator of this
  // kind.
  uint32_t seed = 12345;
  auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  KillList list;
  list.SetCriteria(lexicor::CString("A,B,C,D,E,F"));
  size_t added = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string line;
    for (uint32_t k = 0, n = next() % 14; k < n; ++k) line += pieces[next() % pieces.size()];
    lexicor::CToken tok;
    tok.setFS(Variant("\t,"));
    tok.setValue(line);
    const bool expected = !line.empty() && line[0] != ',' && line[0] != '\t' && tok.F(1)->Length() > 0;
    list.AddItem(Variant(line));
    ASSERT_EQ(list.Items().size(), added + (expected ? 1 : 0)) << line;
    if (!expected) continue;
    const KillListItem& item = *list.Items()[added++];
    // F counts from 1 and ItemData from 0. Fields past the sixth have no column, and columns past
    // the last field must read Empty, not as an empty text.
    const int32_t n = std::min(tok.NF(), list.ColumnCount());
    for (int32_t i = 0; i < 6; ++i) {
      const Variant v = item.ItemData(i);
      if (i < n) EXPECT_EQ(automation::CStr(v), tok.F(i + 1)->Value()) << line << " field " << i + 1;
      else EXPECT_TRUE(v.IsEmpty()) << line << " field " << i + 1;
    }
    EXPECT_EQ(item.ItemName()->Bytes(), tok.F(1)->Bytes()) << line;
  }
  // Guards against a loop that skips nearly every line and so compares almost nothing.
  EXPECT_GT(added, 1000u);
}

}  // namespace
}  // namespace runvale
