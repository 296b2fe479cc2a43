// The options-and-actions tree on the tree-view model.
#include <gtest/gtest.h>

#include "decisiondialogs/MTreeViewUtil.h"
#include "forms/Picture.h"
#include "model/tests/Fakes.h"

namespace designer::test {
namespace {

namespace tv = MTreeViewUtil;

// The tree as "depth text" lines in pre-order, the root at depth 0.
std::vector<std::string> Shape(const forms::TreeView& tree, bool pictures = false) {
  std::vector<std::string> out;
  // A stack on the heap takes the place of recursion, so the depth of a tree costs no call stack
  // here.
  std::vector<std::pair<const forms::Node*, int>> pending;
  // Pushed last to first, because the stack hands back what was pushed last: the first top node
  // has to lie on top.
  for (auto it = tree.TopNodes().rbegin(); it != tree.TopNodes().rend(); ++it) pending.emplace_back(it->get(), 0);
  while (!pending.empty()) {
    // The pair is copied, not bound by reference; pop_back on the next line would leave a
    // reference dangling.
    auto [n, d] = pending.back();
    pending.pop_back();
    out.push_back(std::to_string(d) + " " + n->Text() + (pictures ? " " + automation::CStr(n->Image()) : ""));
    // The children go on top of the node's own later siblings, so a whole subtree is written
    // before the next sibling. Reversing them keeps the first child first.
    for (auto it = n->ChildNodes().rbegin(); it != n->ChildNodes().rend(); ++it) pending.emplace_back(it->get(), d + 1);
  }
  return out;
}

// The first character decides the kind of a line: "^" an option, "!" an action, "?" the help of an
// option. Nodes are numbered from 1 with the root first, so the line at index k becomes node k +
// 2: "^Yes", at index 1, is node 3.
const std::vector<std::string> kExample = {
    "!SET [[Total]] = 0", "^Yes",   "!IF [[Age]] > 18",     "!GO Adult", "!ELSE",
    "!GO Child",          "!ENDIF", "?Choose yes to go on", "^No",       "!GO Finish"};

std::shared_ptr<automation::Collection> Lines(const std::vector<std::string>& lines) {
  auto c = std::make_shared<automation::Collection>();
  for (const auto& l : lines) c->Add(Variant(l));
  return c;
}

class TreeUtilTest : public ModelTest {
 protected:
  // The provider reads the member when it is called, not when it is set, so it hands out whatever
  // list the fixture holds at that moment.
  TreeUtilTest() {
    images = std::make_shared<forms::ImageList>();
    tv::SetOptActImages([this] { return images; });
  }
  // The provider captures this. Left in place, it would outlive the fixture and a later load would
  // call into a destroyed object.
  ~TreeUtilTest() override { tv::SetOptActImages({}); }
  // Loading replaces what the tree held. The table tests below depend on it, since they load case
  // after case into the one tree.
  void Load(const std::vector<std::string>& lines) { tv::LoadOptionsAndActions(&tree, Lines(lines)); }
  std::vector<std::string> Saved() { return Texts(tv::SaveOptionsAndActions(&tree)); }
  // Gives -1 for a text that is not in the tree, which keeps a mistyped text apart from 0, the
  // number the add calls take for "nothing selected".
  int32_t Number(const std::string& text) {
    auto n = tv::GetNode(&tree, text);
    return n ? n->Index() : -1;
  }
  // GetNode gives the first node with exactly this text, so a node to be selected needs a text
  // that no earlier node shares.
  void Select(const std::string& text) { tree.setSelectedItem(tv::GetNode(&tree, text)); }
  std::string Log() { return app.log.Value(); }
  std::shared_ptr<forms::ImageList> images;
  forms::TreeView tree;
};

TEST_F(TreeUtilTest, TheExampleLoadsToItsPlacesAndSavesBackUnchanged) {
  Load(kExample);
  // "!ELSE" ends the IF branch and returns to the level of its "!IF" (2), then takes the next
  // action below itself (3). "!ENDIF" returns to level 2 as well but takes nothing below it, so
  // the help after it is a child of the option again.
  EXPECT_EQ(Shape(tree), (std::vector<std::string>{"0 Options and Actions", "1 !SET [[Total]] = 0", "1 ^Yes",
                                                   "2 !IF [[Age]] > 18", "3 !GO Adult", "2 !ELSE", "3 !GO Child",
                                                   "2 !ENDIF", "2 ?Choose yes to go on", "1 ^No", "2 !GO Finish"}));
  EXPECT_EQ(Saved(), kExample);
  EXPECT_EQ(tree.ImageList(), images);
  // In the order of the node numbers, the root first. Block lines such as "!IF" and "!ENDIF" carry
  // the same picture as a plain action.
  const std::vector<std::string> pictures = {"root",   "action", "option", "action", "action", "action",
                                             "action", "action", "help",   "option", "action"};
  // An assertion rather than an expectation: the loop reads items 1 to 11 and needs them to exist.
  ASSERT_EQ(tree.Nodes().Count(), 11);
  for (int32_t i = 1; i <= 11; ++i)
    EXPECT_EQ(automation::CStr(tree.Nodes().Item(Variant(i))->Image()), pictures[size_t(i - 1)]) << i;
  EXPECT_EQ(Log(), "");
}

TEST_F(TreeUtilTest, TheAdvancedTextIndentsByLevelAndReadsBackToTheSameTree) {
  Load(kExample);
  const std::string text = tv::TreeViewToAdvanced(&tree);
  // A line gets one TAB less than its depth, as the root itself is not written: "!GO Adult" at
  // depth 3 has two. The last line ends in CR LF like the others.
  EXPECT_EQ(text,
            "!SET [[Total]] = 0\r\n^Yes\r\n\t!IF [[Age]] > 18\r\n\t\t!GO Adult\r\n\t!ELSE\r\n\t\t!GO Child\r\n"
            "\t!ENDIF\r\n\t?Choose yes to go on\r\n^No\r\n\t!GO Finish\r\n");
  const auto before = Shape(tree);
  forms::TreeView other;
  tv::AdvancedToTreeView(text, &other);
  EXPECT_EQ(Shape(other), before);
  EXPECT_TRUE(other.Nodes().Item(Variant(int32_t(1)))->Expanded());
}

TEST_F(TreeUtilTest, NoLinesGiveTheRootAloneNoLinesAndNoText) {
  Load({});
  EXPECT_EQ(Shape(tree), std::vector<std::string>{"0 Options and Actions"});
  EXPECT_EQ(Saved(), std::vector<std::string>{});
  EXPECT_EQ(tv::TreeViewToAdvanced(&tree), "");
  // Clearing takes the root away too, a state that loading no lines does not produce. Saving and
  // writing text have to cope with both.
  tree.Nodes().Clear();
  EXPECT_EQ(Saved(), std::vector<std::string>{});
  EXPECT_EQ(tv::TreeViewToAdvanced(&tree), "");
  EXPECT_EQ(tv::SaveOptionsAndActions(nullptr), nullptr);
}

// Lines whose placing the rules decide: what is saved, and in which places.
TEST_F(TreeUtilTest, LinesLoadAndSaveByTheirFirstCharacters) {
  // The saved lines alone do not show where a node hangs, since saving flattens the tree; the
  // shape pins the depth as well.
  struct Case {
    const char* name;
    std::vector<std::string> lines, saved, shape;
  };
  // Two rules explain most of the shapes. An option closes the blocks opened inside the option
  // before it, so "^B" after an open "!ELSEIF y" is back at depth 1. A block opened before the
  // first option is not closed by an option: in "!IF 1", "!SET 2", "^A", "^B" both options land at
  // depth 2 inside the IF. The match is on upper case and on a blank: "!ENDIF x" closes its block,
  // while "!ENDIF" with a TAB after it stays in the branch at depth 3.
  const Case cases[] = {
      {"help before the first option is dropped, other lines too",
       {"?Early", "", "x", "^A", "!GO B"},
       {"^A", "!GO B"},
       {"0 Options and Actions", "1 ^A", "2 !GO B"}},
      {"a second help loads",
       {"^A", "?One", "?Two"},
       {"^A", "?One", "?Two"},
       {"0 Options and Actions", "1 ^A", "2 ?One", "2 ?Two"}},
      {"help between two actions saves after the second",
       {"^A", "!SET 1", "?Help", "!SET 2"},
       {"^A", "!SET 1", "!SET 2", "?Help"},
       {"0 Options and Actions", "1 ^A", "2 !SET 1", "2 !SET 2", "2 ?Help"}},
      {"ENDIF first in an option stays in place",
       {"^A", "^B", "!ENDIF", "!GO X", "^C"},
       {"^A", "^B", "!ENDIF", "!GO X", "^C"},
       {"0 Options and Actions", "1 ^A", "1 ^B", "2 !ENDIF", "2 !GO X", "1 ^C"}},
      {"an ENDIF with no block open stays in its option",
       {"^A", "!SET 1", "!ENDIF", "!ELSEIF y", "!IF", "^B"},
       {"^A", "!SET 1", "!ENDIF", "!ELSEIF y", "!IF", "^B"},
       {"0 Options and Actions", "1 ^A", "2 !SET 1", "2 !ENDIF", "2 !ELSEIF y", "3 !IF", "1 ^B"}},
      {"ELSE with nothing before it, before the first option",
       {"!ELSE", "!GO X", "^A"},
       {"!ELSE", "!GO X", "^A"},
       {"0 Options and Actions", "1 !ELSE", "2 !GO X", "2 ^A"}},
      {"ENDIF and a blank is an ENDIF, with a TAB an action",
       {"^A", "!IF 1", "!GO X", "!ENDIF x", "!GO Y", "!IF 2", "!GO Z", "!ENDIF\tx", "!GO W"},
       {"^A", "!IF 1", "!GO X", "!ENDIF x", "!GO Y", "!IF 2", "!GO Z", "!ENDIF\tx", "!GO W"},
       {"0 Options and Actions", "1 ^A", "2 !IF 1", "3 !GO X", "2 !ENDIF x", "2 !GO Y", "2 !IF 2", "3 !GO Z",
        "3 !ENDIF\tx", "3 !GO W"}},
      {"IFX is a block, lower case if an action",
       {"^A", "!IFX", "!GO X", "!if y", "!GO Y"},
       {"^A", "!IFX", "!GO X", "!if y", "!GO Y"},
       {"0 Options and Actions", "1 ^A", "2 !IFX", "3 !GO X", "3 !if y", "3 !GO Y"}},
      {"ELSE straight after IF",
       {"^A", "!IF 1", "!ELSE", "!GO X", "!ENDIF"},
       {"^A", "!IF 1", "!ELSE", "!GO X", "!ENDIF"},
       {"0 Options and Actions", "1 ^A", "2 !IF 1", "2 !ELSE", "3 !GO X", "2 !ENDIF"}},
      {"an IF open among the pre-actions takes the options",
       {"!IF 1", "!SET 2", "^A", "^B"},
       {"!IF 1", "!SET 2", "^A", "^B"},
       {"0 Options and Actions", "1 !IF 1", "2 !SET 2", "2 ^A", "2 ^B"}},
      {"nested blocks",
       {"^A", "!IF 1", "!IF 2", "!GO X", "!ENDIF", "!ENDIF", "!GO Y"},
       {"^A", "!IF 1", "!IF 2", "!GO X", "!ENDIF", "!ENDIF", "!GO Y"},
       {"0 Options and Actions", "1 ^A", "2 !IF 1", "3 !IF 2", "4 !GO X", "3 !ENDIF", "2 !ENDIF", "2 !GO Y"}},
  };
  for (const auto& c : cases) {
    Load(c.lines);
    EXPECT_EQ(Saved(), c.saved) << c.name;
    EXPECT_EQ(Shape(tree), c.shape) << c.name;
  }
  // The options hang below the IF here, not directly below the root, and GetOptions lists none of
  // them.
  Load({"!IF 1", "!SET 2", "^A", "^B"});
  EXPECT_EQ(tv::GetOptions(&tree), "");
}

TEST_F(TreeUtilTest, TheAdvancedTextSkipsWhatStandsBeforeTheLine) {
  // TABs and other characters before the first mark are dropped, so "ab^A" reads as "^A". Lines
  // without a mark ("none", blank ones) give no node. A line break between quotes does not end the
  // line: "!GO "X" and "Y"" stay one action.
  tv::AdvancedToTreeView("\t\t!SET 1\r\nab^A\r\nnone\r\n\r\n\t!GO \"X\r\nY\"\r\n\r\n\r\n", &tree);
  EXPECT_EQ(Saved(), (std::vector<std::string>{"!SET 1", "^A", "!GO \"X\r\nY\""}));
  EXPECT_TRUE(tree.Nodes().Item(Variant(int32_t(1)))->Expanded());
}

TEST_F(TreeUtilTest, OptionsGoAfterTheOptionOrPreActionSelected) {
  Load({"!SET 1", "!SET 2", "^A", "!GO X"});
  // The mark is added when the text lacks it: "New" becomes "^New", while "^B" further down is not
  // given a second one.
  auto added = tv::AddOption(&tree, "New", Number("!SET 1"));
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->Text(), "^New");
  EXPECT_TRUE(added->Selected());
  EXPECT_EQ(automation::CStr(added->Image()), "option");
  EXPECT_EQ(Saved(), (std::vector<std::string>{"!SET 1", "^New", "!SET 2", "^A", "!GO X"}));

  // Each call counts on the result of the one before. The action "!GO X" stands for the option
  // that holds it, "^A", so "^B" follows that whole option and not the action.
  tv::AddOption(&tree, "^B", Number("!GO X"));  // after its option
  tv::AddOption(&tree, "C", 1);                 // the root: at the end
  tv::AddOption(&tree, "D", 0);                 // none: at the end
  EXPECT_EQ(Saved(), (std::vector<std::string>{"!SET 1", "^New", "!SET 2", "^A", "!GO X", "^B", "^C", "^D"}));

  Load({});
  tv::AddOption(&tree, "First", 1);
  EXPECT_EQ(Saved(), std::vector<std::string>{"^First"});
  EXPECT_EQ(Log(), "");
}

TEST_F(TreeUtilTest, ActionsGoByTheNodeSelected) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    const char* selected;  // nullptr: the number 0
    const char* action;
    std::vector<std::string> saved;
  };
  const std::vector<std::string> ifBlock = {"^A", "!IF 1", "!GO X", "!SET 2"};
  // The node selected and the kind of action together decide the place. With "!GO X" in the IF
  // branch selected, "!SET 3" goes right after it, but "!ENDIF" goes a level up, after the IF, and
  // is therefore saved behind "!SET 2". With a pre-action selected there is no level to go up to
  // below the root, so the ENDIF stays right after it.
  const Case cases[] = {
      {"nothing selected: first under the root", {"!SET 1", "^A"}, nullptr, "GO Z", {"!GO Z", "!SET 1", "^A"}},
      {"the root: first under the root", {"!SET 1", "^A"}, "Options and Actions", "!GO Z", {"!GO Z", "!SET 1", "^A"}},
      {"an option: last child, after its help",
       {"^A", "!GO X", "?Help", "^B"},
       "^A",
       "!GO Z",
       {"^A", "!GO X", "?Help", "!GO Z", "^B"}},
      {"ELSE with an option: after the option", {"^A", "!GO X", "^B"}, "^A", "!ELSE", {"^A", "!GO X", "!ELSE", "^B"}},
      {"ENDIF in an IF branch: after the IF", ifBlock, "!GO X", "!ENDIF", {"^A", "!IF 1", "!GO X", "!SET 2", "!ENDIF"}},
      {"a plain action: after it", ifBlock, "!GO X", "!SET 3", {"^A", "!IF 1", "!GO X", "!SET 3", "!SET 2"}},
      {"a block: its last child", ifBlock, "!IF 1", "!SET 3", {"^A", "!IF 1", "!GO X", "!SET 2", "!SET 3"}},
      {"an ENDIF: after it",
       {"^A", "!IF 1", "!ENDIF", "^B"},
       "!ENDIF",
       "!GO Q",
       {"^A", "!IF 1", "!ENDIF", "!GO Q", "^B"}},
      {"ENDIF with a pre-action: after it, never outside the root",
       {"!SET 1", "^A"},
       "!SET 1",
       "!ENDIF",
       {"!SET 1", "!ENDIF", "^A"}},
  };
  for (const auto& c : cases) {
    Load(c.lines);
    auto added = tv::AddAction(&tree, c.action, c.selected ? Number(c.selected) : 0);
    ASSERT_NE(added, nullptr) << c.name;
    EXPECT_TRUE(added->Selected()) << c.name;
    EXPECT_EQ(Saved(), c.saved) << c.name;
  }
  Load({});
  // Leaving the number out counts as no selection: the action goes below the root as a pre-action.
  tv::AddAction(&tree, "GO A");
  EXPECT_EQ(Saved(), std::vector<std::string>{"!GO A"});
  EXPECT_EQ(Log(), "");
}

TEST_F(TreeUtilTest, HelpGoesToTheOptionOnceAndNowhereElse) {
  Load({"!SET 1", "^A", "!IF 1", "!GO X", "!ENDIF", "!GO Y", "^B", "?Has"});
  // "!GO X" is two levels below its option. The help climbs to "^A" and becomes its last child,
  // after "!GO Y", rather than a child of the IF.
  auto added = tv::AddHelp(&tree, "Pick A", Number("!GO X"));
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->Text(), "?Pick A");
  EXPECT_TRUE(added->Selected());
  EXPECT_EQ(Saved(),
            (std::vector<std::string>{"!SET 1", "^A", "!IF 1", "!GO X", "!ENDIF", "!GO Y", "?Pick A", "^B", "?Has"}));
  // A second help, or a place outside the options, is refused with nullptr and without a report;
  // the empty log below confirms it. That check has to come before the call with 99, which does
  // write to the log.
  EXPECT_EQ(tv::AddHelp(&tree, "Again", Number("^A")), nullptr);
  EXPECT_EQ(tv::AddHelp(&tree, "Second", Number("^B")), nullptr);
  EXPECT_EQ(tv::AddHelp(&tree, "Root", 1), nullptr);
  EXPECT_EQ(tv::AddHelp(&tree, "Pre", Number("!SET 1")), nullptr);
  EXPECT_EQ(tv::AddHelp(&tree, "None", std::nullopt), nullptr);
  EXPECT_EQ(Log(), "");
  EXPECT_EQ(tv::AddHelp(&tree, "Bad", 99), nullptr);
  EXPECT_NE(Log().find("MTreeViewUtil.AddHelp"), std::string::npos) << Log();
  // The root, the eight lines loaded and the one help that was accepted: the refused calls left no
  // node behind.
  EXPECT_EQ(tree.Nodes().Count(), 10);
  tree.Nodes().Clear();
  EXPECT_EQ(tv::AddHelp(&tree, "Empty", 1), nullptr);
}

TEST_F(TreeUtilTest, ANumberNamingNoNodeIsReportedAndAddsNothing) {
  Load({"^A"});
  // The tree has two nodes, so 7 names none. The failure goes to the log under the name of the
  // method called, and the caller gets nullptr instead of an exception.
  EXPECT_EQ(tv::AddOption(&tree, "X", 7), nullptr);
  EXPECT_EQ(tv::AddAction(&tree, "X", 7), nullptr);
  EXPECT_EQ(Saved(), std::vector<std::string>{"^A"});
  EXPECT_NE(Log().find("Error:35600"), std::string::npos) << Log();
  EXPECT_NE(Log().find("Source:MTreeViewUtil.AddOption"), std::string::npos) << Log();
  EXPECT_NE(Log().find("Source:MTreeViewUtil.AddAction"), std::string::npos) << Log();
  EXPECT_EQ(tv::AddOption(nullptr, "X", 0), nullptr);
}

TEST_F(TreeUtilTest, MovesCrossOptionsBranchesAndBlocks) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    const char* moved;
    bool up;
    std::vector<std::string> saved;
  };
  const std::vector<std::string> two = {"!SET 1", "^A", "!GO A1", "!GO A2", "^B", "!GO B1", "?HB"};
  const std::vector<std::string> branches = {"^A", "!IF 1", "!GO X", "!ELSE", "!GO Y", "!ENDIF", "^B"};
  // A move goes to the neighbouring place in reading order, which may lie in another parent. From
  // "!GO X" in the IF branch, down leads to the front of the ELSE and up to the place before the
  // IF. A node takes its children along, but an "!ENDIF" is a sibling of its "!IF" and not a
  // child: when "!IF 1" passes "!SET 0", its "!ENDIF" stays where it was. Where there is no such
  // place the tree stays as it is.
  const Case cases[] = {
      {"first action of the second option up",
       two,
       "!GO B1",
       true,
       {"!SET 1", "^A", "!GO A1", "!GO A2", "!GO B1", "^B", "?HB"}},
      {"last action of an option down",
       two,
       "!GO A2",
       false,
       {"!SET 1", "^A", "!GO A1", "^B", "!GO A2", "!GO B1", "?HB"}},
      {"last action of an option down into an empty one",
       {"^A", "!GO A1", "^B"},
       "!GO A1",
       false,
       {"^A", "^B", "!GO A1"}},
      {"last of the IF branch down into the ELSE",
       branches,
       "!GO X",
       false,
       {"^A", "!IF 1", "!ELSE", "!GO X", "!GO Y", "!ENDIF", "^B"}},
      {"last of the last branch down after the ENDIF",
       branches,
       "!GO Y",
       false,
       {"^A", "!IF 1", "!GO X", "!ELSE", "!ENDIF", "!GO Y", "^B"}},
      {"first of the ELSE branch up into the IF",
       branches,
       "!GO Y",
       true,
       {"^A", "!IF 1", "!GO X", "!GO Y", "!ELSE", "!ENDIF", "^B"}},
      {"first of the IF branch up before the IF",
       branches,
       "!GO X",
       true,
       {"^A", "!GO X", "!IF 1", "!ELSE", "!GO Y", "!ENDIF", "^B"}},
      {"the last pre-action down", two, "!SET 1", false, {"^A", "!SET 1", "!GO A1", "!GO A2", "^B", "!GO B1", "?HB"}},
      {"the first option up above the last pre-action",
       two,
       "^A",
       true,
       {"^A", "!GO A1", "!GO A2", "!SET 1", "^B", "!GO B1", "?HB"}},
      {"an option down takes its actions and help",
       two,
       "^A",
       false,
       {"!SET 1", "^B", "!GO B1", "?HB", "^A", "!GO A1", "!GO A2"}},
      {"an option up changes places", two, "^B", true, {"!SET 1", "^B", "!GO B1", "?HB", "^A", "!GO A1", "!GO A2"}},
      {"the last option does not move down", two, "^B", false, two},
      {"the root does not move up", two, "Options and Actions", true, two},
      {"the root does not move down", two, "Options and Actions", false, two},
      {"the first child of the root does not move up", two, "!SET 1", true, two},
      {"an ENDIF up goes into the branch before the ELSE",
       branches,
       "!ENDIF",
       true,
       {"^A", "!IF 1", "!GO X", "!ENDIF", "!ELSE", "!GO Y", "^B"}},
      {"a block moves up with its branch",
       {"^A", "!SET 0", "!IF 1", "!GO X", "!ENDIF"},
       "!IF 1",
       true,
       {"^A", "!IF 1", "!GO X", "!SET 0", "!ENDIF"}},
  };
  for (const auto& c : cases) {
    Load(c.lines);
    Select(c.moved);
    // A moved node is numbered anew, so the count is compared to show that no copy is left behind
    // and no child is lost.
    const int32_t count = tree.Nodes().Count();
    c.up ? tv::MoveNodeUp(&tree) : tv::MoveNodeDown(&tree);
    EXPECT_EQ(Saved(), c.saved) << c.name;
    EXPECT_EQ(tree.Nodes().Count(), count) << c.name;
    // The next line reads through the pointer. The selection has to follow the moved node, so that
    // a repeated move acts on the same one.
    ASSERT_NE(tree.SelectedItem(), nullptr) << c.name;
    EXPECT_EQ(tree.SelectedItem()->Text(), c.moved) << c.name;
  }
  EXPECT_EQ(Log(), "");
}

TEST_F(TreeUtilTest, AMovedBlockKeepsItsBranchAndPicturesAndIsNumberedLast) {
  Load({"^A", "!GO A1", "^B", "!IF 1", "!GO X", "!ENDIF"});
  Select("!GO A1");
  tv::MoveNodeDown(&tree);
  Select("!IF 1");
  tv::MoveNodeUp(&tree);
  EXPECT_EQ(Shape(tree), (std::vector<std::string>{"0 Options and Actions", "1 ^A", "1 ^B", "2 !IF 1", "3 !GO X",
                                                   "2 !GO A1", "2 !ENDIF"}));
  auto moved = tv::GetNode(&tree, "!IF 1");
  // The block gets new numbers at the end, parent before child: of the 7 nodes "!IF 1" is number 6
  // and its "!GO X" number 7.
  EXPECT_EQ(moved->Index(), tree.Nodes().Count() - 1);
  EXPECT_EQ(automation::CStr(moved->Child()->Image()), "action");
}

TEST_F(TreeUtilTest, TheButtonsAreEnabledByTheNeighbours) {
  Load({"^A", "!GO A1", "!IF 1", "!ELSE", "!GO X"});
  // Nothing stands before "^A" below the root, neither an option nor a pre-action, so its first
  // action has no place to go up to.
  Select("!GO A1");  // the first action of the first option
  EXPECT_FALSE(tv::EnableUp(&tree));
  Select("!GO X");  // the first action of a branch steps out of it
  EXPECT_TRUE(tv::EnableUp(&tree));
  EXPECT_FALSE(tv::EnableDown(&tree));
  // Loading leaves no node selected, and without a selection both buttons are off.
  Load({"!SET 1", "^A", "!GO A1", "^B"});
  EXPECT_FALSE(tv::EnableUp(&tree));
  EXPECT_FALSE(tv::EnableDown(&tree));
  // The same "!GO A1" may move up this time, because the pre-action "!SET 1" stands before its
  // option. "^B" is the last child of the root and has only the way up.
  const struct {
    const char* node;
    bool up, down;
  } cases[] = {{"Options and Actions", false, false},
               {"!SET 1", false, true},
               {"^A", true, true},
               {"!GO A1", true, true},
               {"^B", true, false}};
  for (const auto& c : cases) {
    Select(c.node);
    EXPECT_EQ(tv::EnableUp(&tree), c.up) << c.node;
    EXPECT_EQ(tv::EnableDown(&tree), c.down) << c.node;
  }
}

TEST_F(TreeUtilTest, OptionsListNodesFindAndTreesCopy) {
  Load(kExample);
  EXPECT_EQ(tv::GetOptions(&tree), "Yes|No");
  // An empty first option leaves no trace, while an empty last one still adds its separator: "",
  // "A", "" gives "A|" and not "|A|".
  Load({"^", "^A", "^"});
  EXPECT_EQ(tv::GetOptions(&tree), "A|");
  Load({"!SET 1"});
  EXPECT_EQ(tv::GetOptions(&tree), "");
  tree.Nodes().Clear();
  EXPECT_EQ(tv::GetOptions(&tree), "");

  // The nodes are numbered root 1, "^A" 2, "!GO x" 3, "^a" 4, "!GO x" 5. The search tells upper
  // from lower case and stops at the first of two equal texts.
  Load({"^A", "!GO x", "^a", "!GO x"});
  EXPECT_EQ(tv::GetNode(&tree, "^a")->Index(), 4);
  EXPECT_EQ(tv::GetNode(&tree, "!GO x")->Index(), 3);
  EXPECT_EQ(tv::GetNode(&tree, "!go x"), nullptr);

  Load(kExample);
  // Set on the source so that the checks below mean something: a copy takes texts, places and
  // picture keys, but not expansion, selection or the image list.
  tree.Nodes().Item(Variant(int32_t(3)))->setExpanded(true);
  tree.setSelectedItem(tree.Nodes().Item(Variant(int32_t(3))));
  forms::TreeView copy;
  // An earlier node in the target, which the copy has to replace rather than extend.
  copy.Nodes().Add(nullptr, std::nullopt, "", "old");
  tv::CopyTreeView(&tree, &copy);
  EXPECT_EQ(Shape(copy), Shape(tree));
  EXPECT_EQ(Shape(copy, true), Shape(tree, true));
  for (const auto& n : copy.Nodes().All()) EXPECT_FALSE(n->Expanded()) << n->Text();
  EXPECT_EQ(copy.SelectedItem(), nullptr);
  EXPECT_EQ(copy.ImageList(), nullptr);
  forms::TreeView empty;
  tv::CopyTreeView(&empty, &copy);
  EXPECT_EQ(copy.Nodes().Count(), 0);
}

TEST_F(TreeUtilTest, LevelsCollapseToTheOptionsAndExpandToEveryAction) {
  Load(kExample);
  tv::ExpandActions(&tree);
  for (const auto& n : tree.Nodes().All()) EXPECT_TRUE(n->Expanded()) << n->Text();
  tv::CollapseOptions(&tree);
  EXPECT_TRUE(tv::GetNode(&tree, "Options and Actions")->Expanded());
  EXPECT_FALSE(tv::GetNode(&tree, "^Yes")->Expanded());
  EXPECT_FALSE(tv::GetNode(&tree, "^No")->Expanded());
  // Collapsing closes the options themselves; a block inside a closed option keeps its own state
  // and shows open again with it.
  EXPECT_TRUE(tv::GetNode(&tree, "!IF [[Age]] > 18")->Expanded());
}

TEST_F(TreeUtilTest, ThousandsOfNestedBlocksLoadSaveAndGoWithoutDeepRecursion) {
  std::vector<std::string> lines{"^A"};
  const int depth = 3000;  // the advanced text of it holds 9 million TABs
  // Each IF opens inside the one before, so "!IF i" is at depth i + 2 and "!GO X" at depth 3002. A
  // walk that called itself once per level would need as many stack frames.
  for (int i = 0; i < depth; ++i) lines.push_back("!IF " + std::to_string(i));
  lines.push_back("!GO X");
  for (int i = 0; i < depth; ++i) lines.push_back("!ENDIF");
  Load(lines);
  EXPECT_EQ(Saved(), lines);
  const std::string text = tv::TreeViewToAdvanced(&tree);
  forms::TreeView other;
  tv::AdvancedToTreeView(text, &other);
  EXPECT_EQ(Texts(tv::SaveOptionsAndActions(&other)), lines);
  forms::TreeView copy;
  tv::CopyTreeView(&tree, &copy);
  EXPECT_EQ(copy.Nodes().Count(), tree.Nodes().Count());
  Select("!IF 0");
  tv::MoveNodeUp(&tree);
  // 3000 IFs and 3000 ENDIFs, and three more for the root, "^A" and "!GO X".
  EXPECT_EQ(tree.Nodes().Count(), depth * 2 + 3);
  // Removing the root has to take the whole chain of descendants with it, again at full depth.
  tree.Nodes().Remove(tv::GetNode(&tree, "Options and Actions"));
  EXPECT_EQ(tree.Nodes().Count(), 0);
}

}  // namespace
}  // namespace designer::test
