/*
 * Tests the breadth-first search that gives each decision a row, and the queue type declared
 * beside it. Most cases build decisions with the Decision helper, add a node for each through the
 * fixture's Search and then compare depths and counts per row. Links lead one row down, while
 * group members share the row of the decision that shows them. Others skip the helper to test long
 * chains, keys or the queue directly.
 */
#include <gtest/gtest.h>

#include "document/CQueue.h"
#include "document/CmBreadthFirstSearch.h"
#include "model/MDecisionDataUtil.h"
#include "model/tests/Fakes.h"

namespace designer::test {
namespace {

// A decision that leads to the named ones (a Done decision when none, so
// that it does not fall through to the next number) and is shown with group.
void Decision(FakeApp& app, int n, const std::string& name, std::vector<std::string> links,
              std::vector<std::string> group = {}) {
  auto item = std::make_shared<CmDecisionItem>();
  item->setIntID(int16_t(n));
  item->setStrID(name);
  // A decision of the ctlInfo kind without a link would lead on to the next number, which
  // ALongChainNeedsNoDeepCallStack uses on purpose.
  if (links.empty()) {
    item->setIntControl(ctlDone);
  } else {
    item->setIntControl(ctlInfo);
    auto lines = std::make_shared<automation::Collection>();
    // Each link becomes one action line: "B" gives "!GO B".
    for (const auto& l : links) lines->Add(Variant("!GO " + l));
    item->OptsAndActs()->Clear();
    for (const auto& e : *lines) item->OptsAndActs()->Add(e.item);
  }
  auto g = std::make_shared<automation::Collection>();
  for (const auto& e : group) g->Add(Variant(e));
  item->setGroup(g);
  app.decisions.add(item);
}

// Holds one search over the fake application's decisions. Search adds nodes to those already
// there, so a test that searches again with new decisions must clear both the search and the
// decisions first.
class BreadthFirst : public ModelTest {
 protected:
  // Adds a node per decision of the manager, in its order, and searches.
  void Search() {
    // Positions in the manager count from 1.
    for (int32_t k = 1; k <= app.decisions.Count(); ++k) search.add(app.decisions.ItemByIndex(int16_t(k))->strID());
    search.Search();
  }
  // The key must have been added, as a missing node would be a null pointer here.
  int16_t Depth(const std::string& key) { return search.Item(key)->Depth; }
  std::vector<int16_t> Counts(int16_t upTo) {
    std::vector<int16_t> out;
    // Includes upTo itself, so Counts(3) gives four numbers, for rows 0 to 3.
    for (int16_t d = 0; d <= upTo; ++d) out.push_back(search.ItemsAtDepth(d));
    return out;
  }
  CmBreadthFirstSearch search{&app.decisions};
};

TEST_F(BreadthFirst, EmptyAndSingleDecision) {
  search.Search();
  EXPECT_EQ(search.MaxDepth(), 0);
  EXPECT_EQ(search.ItemsAtDepth(0), 0);

  Decision(app, 1, "A", {});
  Search();
  EXPECT_EQ(Depth("A"), 0);
  EXPECT_TRUE(search.Item("a")->Placed);
  // MaxDepth is one more than the deepest row reached: 1 for a lone start at row 0, and 0 when
  // nothing was added.
  EXPECT_EQ(search.MaxDepth(), 1);
  EXPECT_EQ(search.ItemsAtDepth(0), 0);
}

TEST_F(BreadthFirst, ChainGivesOneRowPerDecision) {
  Decision(app, 1, "A", {"B"});
  // A name in double square brackets must lead to the same decision as the plain name.
  Decision(app, 2, "B", {"[[C]]"});
  Decision(app, 3, "C", {});
  Search();
  EXPECT_EQ(std::vector<int16_t>({Depth("A"), Depth("B"), Depth("C")}), std::vector<int16_t>({0, 1, 2}));
  EXPECT_EQ(search.MaxDepth(), 3);
  // Row 0 reads 0 because the start is placed but not counted; row 3 lies past the last decision.
  EXPECT_EQ(Counts(3), std::vector<int16_t>({0, 1, 1, 0}));
}

// A leads to B and C, and B shows D with it, so all three are on row 1. E, led to by C, and F, led
// to by D, are on row 2, which shows that the links of a group member are followed too.
TEST_F(BreadthFirst, GroupMembersShareTheRowOfTheirDecision) {
  Decision(app, 1, "A", {"B", "C"});
  Decision(app, 2, "B", {}, {"D"});
  Decision(app, 3, "C", {"E"});
  Decision(app, 4, "D", {"F"});
  Decision(app, 5, "E", {});
  Decision(app, 6, "F", {});
  Search();
  for (const char* k : {"B", "C", "D"}) EXPECT_EQ(Depth(k), 1) << k;
  EXPECT_EQ(search.ItemsAtDepth(1), 3);
  EXPECT_EQ(Depth("E"), 2);
  EXPECT_EQ(Depth("F"), 2);
  EXPECT_EQ(search.ItemsAtDepth(2), 2);
}

TEST_F(BreadthFirst, FirstPlacementHoldsAndTheStartStaysUncounted) {
  // D is reached from A (row 1) before C (row 2) leads to it; B leads back to A.
  Decision(app, 1, "A", {"B", "D"});
  Decision(app, 2, "B", {"C", "A"});
  Decision(app, 3, "C", {"D"});
  Decision(app, 4, "D", {});
  Decision(app, 5, "Lone", {});
  Search();
  EXPECT_EQ(Depth("D"), 1);
  EXPECT_EQ(Depth("C"), 2);
  EXPECT_EQ(Depth("A"), 0);
  // Row 1 holds B and D, row 2 holds C; the later links to D and A neither move nor recount them.
  EXPECT_EQ(Counts(3), std::vector<int16_t>({0, 2, 1, 0}));
  EXPECT_EQ(Depth("Lone"), 0);
  EXPECT_FALSE(search.Item("Lone")->Placed);
  EXPECT_FALSE(search.Item("Lone")->Visited);
}

// D1 is at row 0 and D15 at row 14, so MaxDepth is 15 and rows 1 to 14 hold one decision each. The
// counts of the early rows must survive the growth of the array.
TEST_F(BreadthFirst, MoreThanTenRowsGrowTheCountsKeepingThem) {
  const int n = 15;
  for (int k = 1; k <= n; ++k)
    Decision(app, k, "D" + std::to_string(k),
             k < n ? std::vector<std::string>{"D" + std::to_string(k + 1)} : std::vector<std::string>{});
  Search();
  EXPECT_EQ(search.MaxDepth(), n);
  EXPECT_EQ(search.ItemsAtDepth(0), 0);
  for (int16_t d = 1; d < n; ++d) EXPECT_EQ(search.ItemsAtDepth(d), 1) << d;
  EXPECT_EQ(search.ItemsAtDepth(int16_t(n)), 0);
  // Grown to 0 .. 11 + 10 when row 11 was reached.
  EXPECT_EQ(search.ItemsAtDepth(21), 0);
  try {
    // One past the last row of the grown array: it must raise error 9, not return 0.
    search.ItemsAtDepth(22);
    ADD_FAILURE() << "no error";
  } catch (const automation::Error& e) {
    EXPECT_EQ(e.Number(), 9);
  }
}

TEST_F(BreadthFirst, ALongChainNeedsNoDeepCallStack) {
  // Must stay below 32768, since the decision numbers and depths are int16_t.
  const int n = 20000;
  for (int k = 1; k <= n; ++k) {
    auto item = std::make_shared<CmDecisionItem>();
    item->setIntID(int16_t(k));
    item->setIntControl(k < n ? ctlInfo : ctlDone);  // falls through to k + 1
    app.decisions.add(item);
    // The decisions have no names here, so the node keys are their numbers as text.
    search.add(std::to_string(k));
  }
  search.Search();
  EXPECT_EQ(search.Item(std::to_string(n))->Depth, n - 1);
  EXPECT_EQ(search.MaxDepth(), n);
}

TEST_F(BreadthFirst, KeysIgnoreCaseAndNumbersArePositions) {
  search.add("Alpha");
  search.add("ALPHA");
  search.add("Beta");
  EXPECT_EQ(search.Count(), 2);
  EXPECT_NE(app.log.Value().find("CmBreadthFirstSearch.Add"), std::string::npos);
  EXPECT_EQ(search.Item("alpha")->Name, "Alpha");
  // A number in the Variant is a position counted from 1, while text is a key; a position past the
  // end gives null.
  EXPECT_EQ(search.Item(Variant(int16_t(2)))->Name, "Beta");
  EXPECT_EQ(search.Item(Variant(int16_t(3))), nullptr);
  EXPECT_EQ(search.Item("Gamma"), nullptr);
  search.Clear();
  EXPECT_EQ(search.Count(), 0);
  EXPECT_EQ(search.Item("alpha"), nullptr);

  // Many keys, each found in any case, the same key refused, however large
  // the index has grown.
  const int n = 3000;
  // Key0 takes position 1 and Key2999 position 3000, so the empty key added below takes 3001.
  for (int k = 0; k < n; ++k) EXPECT_NE(search.add("Key" + std::to_string(k)), nullptr) << k;
  EXPECT_EQ(search.add("kEY17"), nullptr);
  CmBFSItem* empty = search.add("");
  EXPECT_EQ(empty, search.Item(Variant(int16_t(n + 1))));
  EXPECT_EQ(search.Item(""), empty);
  EXPECT_EQ(search.add(""), nullptr);
  EXPECT_EQ(search.Count(), n + 1);
  for (int k = 0; k < n; ++k) {
    CmBFSItem* node = search.Item("KEY" + std::to_string(k));
    ASSERT_NE(node, nullptr) << k;
    EXPECT_EQ(node, search.Item(Variant(int16_t(k + 1)))) << k;
    EXPECT_EQ(node->Name, "Key" + std::to_string(k));
  }
  EXPECT_EQ(search.Item("Key" + std::to_string(n)), nullptr);
  // A trailing blank belongs to the key, so it does not match "Key1".
  EXPECT_EQ(search.Item("Key1 "), nullptr);
}

TEST_F(BreadthFirst, ALinkToNoNodeIsReportedAndPassedOver) {
  // The missing name comes first, so B at row 1 shows that the search went on after reporting it.
  // The missing group member of B is reported from the other method.
  Decision(app, 1, "A", {"Nowhere", "B"});
  Decision(app, 2, "B", {}, {"Ghost"});
  Search();
  EXPECT_EQ(Depth("B"), 1);
  EXPECT_NE(app.log.Value().find("CmBreadthFirstSearch.FindChildren"), std::string::npos);
  EXPECT_NE(app.log.Value().find("CmBreadthFirstSearch.FindSiblings"), std::string::npos);
}

// A GO or a group entry may give the decision's number, as the runtime
// takes it, and G0 ends the wizard: neither is a missing decision.
TEST_F(BreadthFirst, NumbersOfNamedDecisionsAndTheWizardsEndArePlacedOrPassedOverQuietly) {
  // "2" puts Season on row 1, its group entry "4" puts Nights beside it, and its link "3" puts
  // Budget on row 2. The letter-and-number links add no row and must leave the log empty.
  Decision(app, 1, "Beach", {"2", "G0"});
  Decision(app, 2, "Season", {"3"}, {"4"});
  Decision(app, 3, "Budget", {"I0", "g-1"});
  Decision(app, 4, "Nights", {});
  Search();
  EXPECT_EQ(std::vector<int16_t>({Depth("Beach"), Depth("Season"), Depth("Nights"), Depth("Budget")}),
            std::vector<int16_t>({0, 1, 1, 2}));
  EXPECT_EQ(app.log.Value(), "");

  // A number that addresses no decision is still reported.
  search.Clear();
  app.decisions.Clear();
  Decision(app, 1, "A", {"7", "B"});
  Decision(app, 2, "B", {});
  Search();
  // The log was empty after the first search, so this text can only come from the second one.
  EXPECT_NE(app.log.Value().find("\"7\" names no decision of the layout."), std::string::npos) << app.log.Value();
}

TEST(Queue, FirstInFirstOutAndNoneWhenEmpty) {
  CQueue queue;
  EXPECT_EQ(queue.ExitQueue(), nullptr);
  EXPECT_EQ(queue.Top(), nullptr);
  EXPECT_EQ(queue.Count(), 0);
  // The queue is given plain pointers, so the items must live as long as it uses them.
  CmBFSItem a{"a"}, b{"b"};
  queue.EnterQueue(&a);
  queue.EnterQueue(&b);
  // Top leaves the item in the queue, as the count of 2 after it shows.
  EXPECT_EQ(queue.Top(), &a);
  EXPECT_EQ(queue.Count(), 2);
  EXPECT_EQ(queue.ExitQueue(), &a);
  EXPECT_EQ(queue.ExitQueue(), &b);
  EXPECT_EQ(queue.ExitQueue(), nullptr);
  EXPECT_EQ(queue.Count(), 0);
  // Filled again after it was emptied, and walked from its first item on.
  queue.EnterQueue(&b);
  queue.EnterQueue(&a);
  queue.EnterQueue(&b);
  EXPECT_EQ(queue.ExitQueue(), &b);
  // The same item may be queued twice: b went in first and last, so a and the second b remain, and
  // the walk starts at a, not at the item already taken out.
  EXPECT_EQ(std::vector<CmBFSItem*>(queue.begin(), queue.end()), (std::vector<CmBFSItem*>{&a, &b}));
  EXPECT_EQ(queue.Count(), 2);
  EXPECT_EQ(queue.Top(), &a);
}

}  // namespace
}  // namespace designer::test
