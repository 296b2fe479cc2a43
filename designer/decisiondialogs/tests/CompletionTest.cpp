// The completion's analysis of the line left of the caret.
#include <gtest/gtest.h>

#include "decisiondialogs/EditCompletion.h"
#include "decisiondialogs/tests/CompletionFakes.h"
#include "model/MGlobals.h"

namespace designer::test {
namespace {

using Items = std::vector<std::string>;

// Feeds the completion's functions a small fake design and compares what they return, without a
// dialog or a timer. The decisions cover the different outcomes: Colour mixes options with an
// action and a "?" line that must not be offered, Empty has no options, and Fruit names one stream
// that exists and one that does not. Tests that need other data replace parts of source, which
// gtest builds afresh for each test.
class CompletionTest : public ::testing::Test {
 protected:
  CompletionTest() {
    LoadKeywords();
    source.decisions = {{"Start", 0, {"^Go on", "!GO Colour"}},
                        {"Colour", 2, {"^Red", "\t!SET [[Age]]=3", "^Blue", "?Pick one"}},
                        {"Age", 7, {}},
                        {"Agree", 1, {}},
                        {"Push", 12, {}},
                        {"Empty", 2, {}},
                        {"Fruit", 4, {"^Fruits", "^Missing"}},
                        {"Note", 13, {"^x"}}};
    source.selectors = {"Parts", "Fruits"};
    source.streams["Fruits"] = {"Name,Price", "Apple,3", "Pear,4"};
  }
  FakeCompletionSource source;
};

TEST_F(CompletionTest, TheActionKeywordsHoldTheLinkActionsOnlyForTheWebRuntimeAlone) {
  const Items desktop{"CALL", "DEFAULT", "EARLYFINISH", "ELSE", "ELSEIF", "ENDIF", "GO",
                      "IF",   "KILL",    "NOOP",        "SET",  "SORT",   "SUBMIT"};
  Items web = desktop;
  // Index 8 is KILL, so the two link actions go between IF and KILL and the list stays in
  // alphabetical order.
  web.insert(web.begin() + 8, {"JUMP", "JUMPN"});
  for (int32_t type : {0, 2, 3}) EXPECT_EQ(ActionKeywords(type), desktop) << type;
  EXPECT_EQ(ActionKeywords(1), web);
  EXPECT_EQ(DecisionList(source, false).back(), kFinishLink);  // as "[[" offers them
}

TEST_F(CompletionTest, WordBeforeTheCaret) {
  struct Case {
    std::string line;
    int32_t col;
    std::string word;
  };
  // One blank directly left of the caret is skipped, so "!GO " gives "!GO", but two blanks give
  // nothing. A tab ends a word as a blank does, text right of the caret is ignored, and a column
  // past the end counts as the end: 99 in "!GO x" gives "x". A lone "!" is no word.
  const Case cases[] = {
      {"", 0, ""},
      {"!", 1, ""},
      {"!G", 2, "!G"},
      {"!GO ", 4, "!GO"},
      {"!GO  ", 5, ""},
      {"\t!GO ", 5, "!GO"},
      {"!SET [[A]]=", 11, "[[A]]="},
      {"!GO x", 3, "!GO"},
      {"!GO x", 99, "x"},
      {"\t\t", 2, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(WordBeforeCaret(c.line, c.col), c.word) << c.line << " @" << c.col;
}

TEST_F(CompletionTest, OffersByContext) {
  const Items names{"Start", "Colour", "Age", "Agree", "Push", "Empty", "Fruit", "Note"};
  Items withFinish = names;
  withFinish.push_back("FinishLink");
  const Items orders{"Ascending", "Descending"};
  // A row that leaves out the hint or the flags still checks them, as 0 and false.
  struct Case {
    std::string line;
    int32_t col;  // -1: the caret at the end
    bool popup;
    Items items;
    int32_t hint = 0;
    bool openQuote = false, closeWhenEmpty = false, numeric = false;
  };
  // After a value list's "=", SET and DEFAULT ask for closing when empty while IF does not. SET
  // accepts a name without brackets, but IF needs them. Column 12 of "!IF [[Age]]= 3 &
  // [[Colour]]=" ends just behind the first "=", so Age decides the offer and Colour plays no
  // part. In a SORT line, ";" leads to the orders, and so does a "," after an order, whereas a ","
  // after a property name gives the hint.
  const Case cases[] = {
      {"!GO ", -1, true, names},
      {"!go ", -1, true, names},
      {"!SET ", -1, true, withFinish},
      {"!DEFAULT ", -1, true, withFinish},
      {"!EARLYFINISH ", -1, true, {"On", "Off"}},
      {"!KILL ", -1, true, {"Parts", "Fruits"}},
      {"!SORT ", -1, true, {"Parts", "Fruits"}},
      {"!IF ", -1, false, {}, 8157},
      {"!ELSEIF ", -1, false, {}, 8154},
      {"!CALL ", -1, false, {}, 8150},
      {"!JUMP ", -1, false, {}, 8162},
      {"!JUMPN ", -1, false, {}, 8163},
      {"!SUBMIT ", -1, false, {}, 8164},
      {"!ELSE ", -1, false, {}},
      {"!ENDIF ", -1, false, {}},
      {"!NOOP ", -1, false, {}},
      {"!WHATEVER ", -1, false, {}},
      {"!SET [[Colour]]=", -1, true, {"Red", "Blue"}, 0, true, true},
      {"!DEFAULT [[Colour]]=", -1, true, {"Red", "Blue"}, 0, true, true},
      // A comparison shows the box even when it is empty.
      {"!IF [[Colour]]=", -1, true, {"Red", "Blue"}, 0, true},
      {"!IF [[Age]]=", -1, true, {}, 0, false, false, true},
      // Offered, but empty: the dialog closes it at once.
      {"!SET [[Age]]=", -1, true, {}, 0, false, true, true},
      {"!SET [[Empty]]=", -1, true, {}, 0, true, true},
      {"!IF [[Agree]]=", -1, true, {"True", "False"}},
      {"!SET [[Push]]=", -1, true, {"True", "False"}, 0, false, true},
      {"!SET [[Fruit]]=", -1, true, {"Apple", "Pear"}, 0, true, true},
      {"!SET Colour=", -1, true, {"Red", "Blue"}, 0, true, true},
      {"!SORT Parts: Price;", -1, true, orders},
      {"!SORT Parts: Price;Descending,", -1, true, orders},
      {"!SORT Parts: Price; ascending,", -1, true, orders},
      {"!SORT Parts: Price,", -1, false, {}, 8161},
      {"!SORT Parts:", -1, false, {}, 8161},
      {"!KILL Parts:", -1, false, {}, 8158},
      // Indented lines, and the caret in the middle of a line.
      {"\t\t!SET [[Colour]]=", -1, true, {"Red", "Blue"}, 0, true, true},
      {"\t!GO ", -1, true, names},
      {"!IF [[Age]]= 3 & [[Colour]]=", 12, true, {}, 0, false, false, true},
      {"!IF [[Colour]]=", 4, false, {}, 8157},
      {"!GO Start", 4, true, names},
      // Nothing: no decision, no keyword, no trigger, a type without values.
      {"!SET [[Nobody]]=", -1, false, {}},
      {"!IF [[Nobody]]=", -1, false, {}},
      {"!IF Age=", -1, false, {}},
      {"[[Colour]]=", -1, false, {}},
      {"^Red ", -1, false, {}},
      {"!SET [[Note]]=", -1, false, {}},
      {"!SET [[Colour]]", -1, false, {}},
      {"!KILL Parts;", -1, false, {}},
      {"", -1, false, {}},
  };
  for (const auto& c : cases) {
    const int32_t col = c.col < 0 ? int32_t(c.line.size()) : c.col;
    const CompletionOffer o = ContextOffer(c.line, col, source);
    EXPECT_EQ(o.popup, c.popup) << c.line;
    EXPECT_EQ(o.items, c.items) << c.line;
    EXPECT_EQ(o.hint, c.hint) << c.line;
    EXPECT_EQ(o.openQuote, c.openQuote) << c.line;
    EXPECT_EQ(o.closeWhenEmpty, c.closeWhenEmpty) << c.line;
    EXPECT_EQ(o.numeric, c.numeric) << c.line;
  }
}

TEST_F(CompletionTest, SelectorValuesReadEachStreamOnceAndTakeTheFirstFieldOfEachRow) {
  // "^fruits" differs from "^Fruits" in case alone and must not cause a second read; "!GO x" is an
  // action and names no stream.
  source.decisions = {{"Fruit", 6, {"^Fruits", "^fruits", "^Missing", "!GO x", "^Odd"}}};
  // The first line holds the property names and is skipped. Quotes around a field are dropped, a
  // tab ends a field as a comma does, and an empty row still gives an empty item, the last one
  // expected below.
  source.streams["Odd"] = {"Name", "\"Plum\"", "Fig\tgreen", "Kiwi, \"NZ\"", ""};
  const CompletionOffer o = ValueOffer(source, "Fruit");
  EXPECT_TRUE(o.openQuote);
  EXPECT_EQ(o.items, (Items{"Apple", "Pear", "Plum", "Fig", "Kiwi", ""}));
  EXPECT_EQ(source.reads["Fruits"], 1);
  // Looking the name up with count leaves the map as it is, where the index operator would add an
  // entry.
  EXPECT_EQ(source.reads.count("fruits"), 0u);
  // The fake counts a read before it looks for the stream, so a missing one shows up here although
  // it yields no rows.
  EXPECT_EQ(source.reads["Missing"], 1);
}

TEST_F(CompletionTest, TheTriggersOfTheTimer) {
  for (int16_t k : {32, 58, 44, 59, 61, 186, 187, 188}) EXPECT_TRUE(StartsContext(k)) << k;
  // "!" (33) and "[" (91) are not triggers, although the editor opens lists for them; it does so
  // without the timer's tick.
  for (int16_t k : {33, 91, 97, 46, 13}) EXPECT_FALSE(StartsContext(k)) << k;
}

}  // namespace
}  // namespace designer::test
