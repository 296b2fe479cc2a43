#include <gtest/gtest.h>

#include "properties/PropertiesFind.h"
#include "properties/tests/PartsFixture.h"

namespace designer::test {
namespace {

const std::vector<std::string> kRadioRows = {"Build",
                                             "Input Interface",
                                             "ID",
                                             "Control Name",
                                             "Displayed Controls",
                                             "Control Caption",
                                             "Picture",
                                             "Default Value",
                                             "Help ID",
                                             "Left",
                                             "Top",
                                             "Size"};

class FindTest : public PartsTest {
 protected:
  FindTest() {
    decision->setCaption("Your age");
    decision->setPicture("Bobcat");
    Select(decision);
  }
  // The 1-based position of the selected row, 0 for none.
  int32_t SelectedRow() const {
    auto item = view->Window().lvwProp->SelectedItem();
    return item ? item->Index() : 0;
  }
  void SelectRow(int32_t position) {
    view->Window().lvwProp->UserItemClick(*view->Window().lvwProp->ListItems().Item(Variant(position)));
  }
  int16_t Tab() const { return int16_t(view->Window().TabStrip1->Tab() + 1); }
  std::string EditorSelection() const {
    return Editor().Text().substr(size_t(Editor().SelStart()), size_t(Editor().SelLength()));
  }
  std::vector<int16_t> Kinds() const {
    std::vector<int16_t> out;
    for (const auto& s : app.undo) out.push_back(s.kind);
    return out;
  }
};

TEST_F(FindTest, EachFindGoesOnAfterTheLastHitThroughRowsHeaderAndTree) {
  ASSERT_EQ(Captions(), kRadioRows);
  Header("A cat, a <B>CAT</B>");
  Lines({"^Bobcat", "!GO cat", "^cat again"});

  // With row 4 selected the search starts at row 5; the next Find goes on
  // with the next row.
  SelectRow(4);
  EXPECT_TRUE(view->Find("age", false, false, false, "", false));
  EXPECT_EQ(SelectedRow(), 5);
  EXPECT_TRUE(view->Find("age", false, false, false, "", false));
  EXPECT_EQ(SelectedRow(), 6);
  EXPECT_TRUE(Editor().Visible());
  EXPECT_EQ(EditorSelection(), "age");

  // A hit in row 7 opens its editor with the text selected.
  SelectRow(4);
  EXPECT_TRUE(view->Find("cat", false, false, false, "", false));
  EXPECT_EQ(Tab(), 1);
  EXPECT_EQ(SelectedRow(), 7);
  EXPECT_EQ(Editor().Text(), "Bobcat");
  EXPECT_EQ(Editor().SelStart(), 3);
  EXPECT_EQ(EditorSelection(), "cat");

  // No later row holds it: the header from its start, on its tab.
  EXPECT_TRUE(view->Find("cat", false, false, false, "", false));
  EXPECT_EQ(Tab(), 2);
  EXPECT_EQ(Rtb().SelStart(), 2);
  EXPECT_EQ(Rtb().SelText(), "cat");
  // On Page Header from the end of the selection, without case.
  EXPECT_TRUE(view->Find("cat", false, false, false, "", false));
  EXPECT_EQ(Rtb().SelStart(), 9);
  EXPECT_EQ(Rtb().SelText(), "CAT");

  // Then the tree from the root's first child, its label edit open.
  EXPECT_TRUE(view->Find("cat", false, false, false, "", false));
  EXPECT_EQ(Tab(), 3);
  ASSERT_TRUE(Tree().SelectedItem());
  EXPECT_EQ(Tree().SelectedItem()->Text(), "^Bobcat");
  EXPECT_EQ(Tree().EditingNode(), Tree().SelectedItem());
  Tree().UserEndLabelEdit(true, "");
  // On that tab the tree alone, from the node after the selected one and
  // its children; the walk goes on past an option's last action.
  EXPECT_TRUE(view->Find("cat", false, false, false, "", false));
  EXPECT_EQ(Tree().SelectedItem()->Text(), "^cat again");
  Tree().UserEndLabelEdit(true, "");
  Tree().setSelectedItem(NodeOf("!GO cat"));
  EXPECT_TRUE(view->Find("cat", false, false, false, "", false));
  EXPECT_EQ(Tree().SelectedItem()->Text(), "^cat again");
  Tree().UserEndLabelEdit(true, "");
  EXPECT_FALSE(view->Find("cat", false, false, false, "", false));

  // fromStart restarts at row 1 whatever the tab.
  EXPECT_TRUE(view->Find("cat", false, false, false, "", true));
  EXPECT_EQ(Tab(), 1);
  EXPECT_EQ(SelectedRow(), 7);

  // An empty text finds nothing.
  EXPECT_FALSE(view->Find("", false, false, false, "", true));
  EXPECT_EQ(SelectedRow(), 7);
}

TEST_F(FindTest, MatchCaseAndWholeWord) {
  decision->setCaption("abc");
  Select(decision);
  Header("abc");
  Lines({"^abcd", "!GO abc1", "^x abc"});
  // Capitals: not in the row's small letters, but in the header, which
  // never tells case.
  SelectRow(1);
  EXPECT_TRUE(view->Find("ABC", false, true, false, "", false));
  EXPECT_EQ(Tab(), 2);
  EXPECT_EQ(Rtb().SelStart(), 0);
  EXPECT_EQ(Rtb().SelLength(), 3);

  // Whole word passes the nodes where it starts a longer word.
  view->ShowTab(3);
  Tree().setSelectedItem(Tree().TopNodes().front());
  EXPECT_TRUE(view->Find("abc", true, false, false, "", false));
  EXPECT_EQ(Tree().SelectedItem()->Text(), "^x abc");

  // A row whose first occurrence is inside a word is found at its later
  // whole word.
  decision->setCaption("bobcat cat");
  Select(decision);
  view->ShowTab(1);
  SelectRow(1);
  EXPECT_TRUE(view->Find("cat", true, false, false, "", false));
  EXPECT_EQ(SelectedRow(), 6);
  EXPECT_EQ(Editor().SelStart(), 7);
}

TEST_F(FindTest, ReplaceAllReplacesEveryOccurrenceWithAStepPerChangedRow) {
  decision->setCaption("cat and cat");  // row 6, twice
  Select(decision);                     // row 7 "Bobcat", once
  Header("<B>cat</B> cats");
  Lines({"^Young", "!SET cat = 1 + cat", "^Old"});
  SelectRow(1);
  app.undo.clear();

  EXPECT_FALSE(view->Find("cat", false, false, true, "dog", false));
  EXPECT_EQ(decision->Caption(), "dog and dog");
  EXPECT_EQ(decision->Picture(), "Bobdog");
  EXPECT_EQ(Value("Control Caption"), "dog and dog");
  EXPECT_EQ(decision->Heading(), "<B>dog</B> dogs");
  EXPECT_EQ(DecisionLines(), (std::vector<std::string>{"^Young", "!SET dog = 1 + dog", "^Old"}));
  EXPECT_EQ(Kinds(), (std::vector<int16_t>{3, 3, 1, 2}));
  EXPECT_EQ(app.undo[2].values, (std::vector<std::string>{"0", "1", "<B>dog</B> dogs", "<B>cat</B> cats"}));
  EXPECT_TRUE(app.dirty);

  // A replacement holding the text is not searched again.
  app.undo.clear();
  EXPECT_FALSE(view->Find("dog", false, false, true, "hotdog", true));
  EXPECT_EQ(decision->Caption(), "hotdog and hotdog");
  EXPECT_EQ(DecisionLines()[1], "!SET hotdog = 1 + hotdog");
}

TEST_F(FindTest, ReplaceChangesTheCurrentHitOnTheTabShown) {
  decision->setCaption("cat and cat");
  Select(decision);
  Header("a cat");
  Lines({"^A cat", "!GO B"});

  // Before any Find, nothing.
  view->ShowTab(1);
  SelectRow(6);
  view->Replace("dog");
  EXPECT_EQ(decision->Caption(), "cat and cat");
  EXPECT_TRUE(app.undo.empty());

  SelectRow(1);
  ASSERT_TRUE(view->Find("cat", false, false, false, "", false));
  ASSERT_EQ(SelectedRow(), 6);
  view->Replace("dog");
  EXPECT_EQ(decision->Caption(), "dog and cat");
  EXPECT_EQ(Value("Control Caption"), "dog and cat");
  EXPECT_EQ(Editor().Text(), "dog and cat");
  EXPECT_EQ(Kinds(), (std::vector<int16_t>{3}));

  // In the header: one kind-1 step and the document marked.
  view->ShowTab(2);
  Rtb().UserSelect(0, 0);
  app.undo.clear();
  app.dirty = false;
  ASSERT_TRUE(view->Find("cat", false, false, false, "", false));
  view->Replace("dog");
  EXPECT_EQ(decision->Heading(), "a dog");
  EXPECT_EQ(Kinds(), (std::vector<int16_t>{1}));
  EXPECT_TRUE(app.dirty);

  // In the tree: the node's line, the whole tree assigned.
  app.undo.clear();
  ASSERT_TRUE(view->Find("cat", false, false, false, "", false));
  ASSERT_EQ(Tab(), 3);
  view->Replace("dog");
  EXPECT_EQ(DecisionLines(), (std::vector<std::string>{"^A dog", "!GO B"}));
  EXPECT_EQ(Tree().SelectedItem()->Text(), "^A dog");
  EXPECT_EQ(Tree().EditingNode(), nullptr);
  EXPECT_EQ(Kinds(), (std::vector<int16_t>{2}));

  // A hit elsewhere is not replaced in the row shown later.
  app.undo.clear();
  view->ShowTab(2);
  Rtb().UserSelect(0, 0);
  ASSERT_TRUE(view->Find("dog", false, false, false, "", false));
  view->ShowTab(1);
  SelectRow(6);
  view->Replace("cow");
  EXPECT_EQ(decision->Caption(), "dog and cat");
  EXPECT_TRUE(app.undo.empty());
}

TEST_F(FindTest, TheDecisionsNumberIsFoundButNeverReplaced) {
  view->ShowTab(1);
  SelectRow(1);
  ASSERT_TRUE(view->Find("1", false, false, false, "", false));
  EXPECT_EQ(SelectedRow(), 3);
  view->Replace("7");
  EXPECT_FALSE(view->Find("1", false, false, true, "7", true));
  EXPECT_EQ(decision->intID(), 1);
  EXPECT_EQ(Value("ID"), "1");
  EXPECT_EQ(Value("Left"), "700");  // the other rows are written
}

TEST(ReplaceEvery, ReplacesEachOccurrenceOnce) {
  const struct {
    const char* text;
    const char* find;
    const char* with;
    bool wholeWord, matchCase;
    const char* result;
  } cases[] = {
      {"a cat, a CAT", "cat", "dog", false, false, "a dog, a dog"},
      {"a cat, a CAT", "cat", "dog", false, true, "a dog, a CAT"},
      {"bobcat cat cats", "cat", "dog", true, false, "bobcat dog cats"},
      {"aaa", "a", "aa", false, false, "aaaaaa"},
      {"abc", "", "x", false, false, "abc"},
      {"cat", "cat", "", false, false, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReplaceEvery(c.text, c.find, c.with, c.wholeWord, c.matchCase), c.result) << c.text << " " << c.find;
}

}  // namespace
}  // namespace designer::test
