// The common controls on the model: keyed collections, tree and list views,
// the file-system lists and the clipboard.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "ErrorOf.h"
#include "automation/Error.h"
#include "forms/Clipboard.h"
#include "forms/DirListBox.h"
#include "forms/DriveListBox.h"
#include "forms/FileListBox.h"
#include "forms/ImageList.h"
#include "forms/ListView.h"
#include "forms/Toolbar.h"
#include "forms/TreeView.h"
#include "scripting/FileSystem.h"

using namespace forms;
using automation::Variant;
namespace fs = std::filesystem;

namespace {

// The 256 pixels are 16 times 16, so the pixel count matches the size given. The image list test
// reads that 16 back as its picture width and height.
std::shared_ptr<Picture> Solid(uint32_t argb) {
  return std::make_shared<Picture>(16, 16, std::vector<uint32_t>(256, argb));
}

// A folder of the test's own, removed at the end.
struct TempFolder {
  fs::path root;
  TempFolder() {
    // mkdtemp overwrites the X's in place, so the pattern has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/pw-lists-XXXXXX";
    root = mkdtemp(pattern);
  }
  // Access to "locked" is given back first, because remove_all cannot empty a folder its owner may
  // not read. The error_code overloads keep the destructor from throwing, and in tests that never
  // made "locked" the failed permissions call is ignored.
  ~TempFolder() {
    std::error_code ec;
    fs::permissions(root / "locked", fs::perms::owner_all, ec);
    fs::remove_all(root, ec);
  }
  // The file holds one byte. An ofstream creates no folders, so a name such as "locked/a.pwv"
  // needs folder("locked") called first.
  void file(const std::string& name) { std::ofstream(root / name) << "x"; }
  // Parents are created as well, so folder("work/beta") needs no earlier folder("work").
  void folder(const std::string& name) { fs::create_directories(root / name); }
  // Appending an empty name with / would leave a trailing slash, and the result would no longer
  // equal the Path() the lists report. The empty name is therefore answered with the root as it
  // is.
  std::string path(const std::string& name = "") const { return name.empty() ? root.string() : (root / name).string(); }
};

std::vector<std::string> Entries(const ListBox& l) {
  std::vector<std::string> names;
  for (int32_t i = 0; i < l.ListCount(); ++i) names.push_back(l.List(i));
  return names;
}

// The texts of the nodes under a node (or at the top level), in order.
std::vector<std::string> Texts(const std::vector<std::shared_ptr<Node>>& nodes) {
  std::vector<std::string> texts;
  for (const auto& n : nodes) texts.push_back(n->Text());
  return texts;
}

}  // namespace

TEST(ImageList, FindsPicturesByNumberAndByKeyInAnyCase) {
  ImageList list;
  auto red = Solid(0xFFFF0000), blue = Solid(0xFF0000FF);
  // Position 0 appends. Positions from 1 insert before the picture that has that number.
  list.Add(0, "root", red);
  list.Add(0, "Option", blue);
  list.Add(1, "", Solid(0xFF00FF00));  // first, without a key
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Item(Variant("ROOT"))->Picture(), red);
  // Inserting at 1 moved "root" from 1 to 2 and "Option" from 2 to 3. Numbers follow the position
  // in the list, not the order of adding.
  EXPECT_EQ(list.Item(Variant("option"))->Index(), 3);
  EXPECT_EQ(list.Item(Variant(int32_t(2)))->Key(), "root");
  list.Remove(Variant("root"));
  EXPECT_EQ(list.Item(Variant("option"))->Index(), 2);
  EXPECT_EQ(list.ImageWidth(), 16);
  EXPECT_EQ(list.ImageHeight(), 16);
}

TEST(ImageList, BadKeysAndNumbersRaiseTheControlsErrors) {
  ImageList list;
  list.Add(0, "root", Solid(0xFFFF0000));
  // Caught by hand because the description is checked too, where ErrorOf compares the number
  // alone.
  try {
    list.Item(Variant("nope"));
    FAIL() << "no error for a missing key";
  } catch (const automation::Error& e) {
    EXPECT_EQ(e.Number(), 35601);
    EXPECT_EQ(e.Description(), "Element not found");
  }
  // With one picture in the list, 1 is the one valid number, so 2 and 0 fall just outside on
  // either side. A wrong number raises 35600, an unknown key 35601.
  EXPECT_EQ(ErrorOf([&] { list.Item(Variant(int32_t(2))); }), 35600);
  EXPECT_EQ(ErrorOf([&] { list.Item(Variant(int32_t(0))); }), 35600);
  // Keys are compared without regard to case, so "ROOT" repeats "root".
  EXPECT_EQ(ErrorOf([&] { list.Add(0, "ROOT", Solid(0)); }), 35602);
  EXPECT_EQ(ErrorOf([&] { list.Add(3, "x", Solid(0)); }), 35600);
  EXPECT_EQ(ErrorOf([&] { list.Add(0, "x", nullptr); }), 481);
  EXPECT_EQ(ErrorOf([&] { list.setImageWidth(32); }), 380);  // not once pictures are in
  // None of the refused calls may leave a picture behind.
  EXPECT_EQ(list.Count(), 1);
}

TEST(TreeView, AddPlacesNodesByRelationshipAndNumbersThemInOrderAdded) {
  TreeView tree;
  auto& nodes = tree.Nodes();
  // With no relative and no relationship the node goes to the top level.
  auto root = nodes.Add({}, std::nullopt, "r", "Root");
  auto b = nodes.Add(root, tvwChild, "b", "B");
  auto d = nodes.Add(root, tvwChild, "d", "D");
  // The relationships are read from the relative's side: next and previous place a sibling beside
  // it, first and last at the ends of its row. The children grow from B D to B C D, A B C D, First
  // A B C D, then Last at the end, and E goes in right after D.
  nodes.Add(b, tvwNext, "c", "C");
  nodes.Add(b, tvwPrevious, "a", "A");
  nodes.Add(d, tvwFirst, "first", "First");
  nodes.Add(d, tvwLast, "last", "Last");
  nodes.Add(nodes.Item(Variant("d")), std::nullopt, "e", "E");  // tvwNext
  nodes.Add({}, std::nullopt, "top2", "Top 2");
  EXPECT_EQ(Texts(tree.TopNodes()), (std::vector<std::string>{"Root", "Top 2"}));
  EXPECT_EQ(Texts(root->ChildNodes()), (std::vector<std::string>{"First", "A", "B", "C", "D", "E", "Last"}));
  EXPECT_EQ(nodes.Count(), 9);
  EXPECT_EQ(nodes.Item(Variant(int32_t(4)))->Text(), "C");  // the fourth added
  // Order added is Root 1, B 2, D 3, C 4, A 5, whatever place each took among its siblings. The
  // lookup uses "A" for the key "a", so case does not matter here either.
  EXPECT_EQ(nodes.Item(Variant("A"))->Index(), 5);

  EXPECT_EQ(b->Parent(), root);
  EXPECT_EQ(root->Child()->Text(), "First");
  EXPECT_EQ(root->Children(), 7);
  EXPECT_EQ(b->Next()->Text(), "C");
  EXPECT_EQ(b->Previous()->Text(), "A");
  EXPECT_EQ(b->FirstSibling()->Text(), "First");
  EXPECT_EQ(b->LastSibling()->Text(), "Last");
  EXPECT_EQ(b->Root(), root);
  EXPECT_EQ(root->Next()->Text(), "Top 2");
  EXPECT_EQ(root->Parent(), nullptr);
  EXPECT_EQ(root->Previous(), nullptr);

  // Three refusals: a key that differs from "b" only in case, a relationship number that does not
  // exist, and a relative that belongs to another tree. The count after them shows that nothing
  // was half added.
  EXPECT_EQ(ErrorOf([&] { nodes.Add(root, tvwChild, "B", "dup"); }), 35602);
  EXPECT_EQ(ErrorOf([&] { nodes.Add(root, int16_t(7), "z", "z"); }), 5);
  TreeView other;
  EXPECT_EQ(ErrorOf([&] { other.Nodes().Add(root, tvwChild, "z", "z"); }), 35601);
  EXPECT_EQ(nodes.Count(), 9);
}

TEST(TreeView, RemoveTakesTheSubtreeRenumbersAndDropsItsSelection) {
  TreeView tree;
  auto& nodes = tree.Nodes();
  auto root = nodes.Add({}, std::nullopt, "r", "Root");
  auto opt = nodes.Add(root, tvwChild, "o", "^Option");
  auto act = nodes.Add(opt, tvwChild, "a", "!Action");
  nodes.Add(root, tvwChild, "h", "?Help");
  // The selected node lies inside the subtree that is about to go, one level below the node that
  // is removed by key.
  act->setSelected(true);
  EXPECT_EQ(tree.SelectedItem(), act);
  nodes.Remove(Variant("o"));
  EXPECT_EQ(nodes.Count(), 2);
  EXPECT_EQ(nodes.Item(Variant(int32_t(2)))->Text(), "?Help");
  EXPECT_EQ(tree.SelectedItem(), nullptr);
  EXPECT_EQ(Texts(root->ChildNodes()), (std::vector<std::string>{"?Help"}));
  // The test's own pointers keep the removed nodes alive, so they can still be asked. They must
  // answer as detached nodes and not point back into the tree.
  EXPECT_EQ(opt->Tree(), nullptr);
  EXPECT_EQ(act->Tree(), nullptr);
  EXPECT_EQ(act->Next(), nullptr);
  // The keys of nodes removed along with their parent are released too, not just the key named in
  // Remove.
  EXPECT_EQ(ErrorOf([&] { nodes.Item(Variant("a")); }), 35601);
  nodes.Clear();
  EXPECT_EQ(nodes.Count(), 0);
  EXPECT_TRUE(tree.TopNodes().empty());
  EXPECT_EQ(root->Tree(), nullptr);
}

TEST(TreeView, SiblingsStayInStepThroughRemovalsAndDeepChainsGoWithoutRecursion) {
  TreeView tree;
  auto& nodes = tree.Nodes();
  auto root = nodes.Add({}, std::nullopt, "", "Root");
  auto a = nodes.Add(root, tvwChild, "", "A");
  auto c = nodes.Add(root, tvwChild, "", "C");
  auto b = nodes.Add(a, tvwNext, "", "B");
  nodes.Add(a, tvwPrevious, "", "Z");
  // Remove also takes the node itself, which is the way to reach a node without a key other than
  // by its number. A stood between Z and B, so those two must now be neighbours.
  nodes.Remove(a);
  EXPECT_EQ(Texts(root->ChildNodes()), (std::vector<std::string>{"Z", "B", "C"}));
  EXPECT_EQ(b->Previous()->Text(), "Z");
  EXPECT_EQ(b->Next(), c);
  EXPECT_EQ(c->Previous(), b);
  EXPECT_EQ(c->Next(), nullptr);
  // Added as Root 1, A 2, C 3, B 4, Z 5. Without A the numbers are Root 1, C 2, B 3, Z 4.
  EXPECT_EQ(nodes.Item(Variant(int32_t(3)))->Text(), "B");  // renumbered: A was 2

  // A chain 200000 levels deep: a removal or destructor that called itself once per level could
  // run out of stack here.
  auto last = root;
  for (int i = 0; i < 200000; ++i) last = nodes.Add(last, tvwChild, "", "n");
  // Lets go of the deepest node, so that the test does not keep it alive past the removal.
  last.reset();
  nodes.Remove(root);
  EXPECT_EQ(nodes.Count(), 0);
  // The second chain starts from a null node, so its first link goes to the top level. It is left
  // in place on purpose: the tree's destructor has to take it down when the test ends.
  for (int i = 0; i < 200000; ++i)
    last = nodes.Add(last, last ? std::optional<int16_t>(tvwChild) : std::nullopt, "", "n");
}

namespace {

// What a tree of keyed nodes should hold: the keys in the order added and
// each parent's children in their order ("" is the top level).
struct ExpectedTree {
  // The key at position i belongs to the node numbered i + 1.
  std::vector<std::string> added;
  std::map<std::string, std::vector<std::string>> children;
  std::map<std::string, std::string> parentOf;

  void add(const std::string& parent, const std::string& key) {
    added.push_back(key);
    children[parent].push_back(key);
    parentOf[key] = parent;
  }
  // Mirrors a subtree removal in the model. The key leaves its parent's list, then everything
  // below it is collected, and only then are the records erased, since the walk still needs the
  // children lists.
  void remove(const std::string& key) {
    auto& sib = children[parentOf[key]];
    sib.erase(std::find(sib.begin(), sib.end(), key));
    std::vector<std::string> going{key};
    // The list grows while it is walked, so it is indexed and not iterated. Removing "c0" collects
    // c0, c0a, c0b, c0a1, level by level. Asking children for a leaf creates an empty entry, which
    // the next loop erases again.
    for (size_t i = 0; i < going.size(); ++i)
      for (const auto& c : children[going[i]]) going.push_back(c);
    for (const auto& g : going) {
      added.erase(std::find(added.begin(), added.end(), g));
      children.erase(g);
      parentOf.erase(g);
    }
  }
};

// Every way of reading the tree agrees with what it should hold.
void ExpectTreeHolds(const TreeView& tree, const ExpectedTree& want, const std::string& when) {
  SCOPED_TRACE(when);
  const auto& nodes = tree.Nodes();
  // An assertion, not an expectation: the loops below read by number up to the expected size, and
  // with a wrong count they would only add noise or raise errors.
  ASSERT_EQ(nodes.Count(), int32_t(want.added.size()));
  for (size_t i = 0; i < want.added.size(); ++i) {
    auto n = nodes.Item(Variant(int32_t(i + 1)));
    EXPECT_EQ(n->Key(), want.added[i]);
    EXPECT_EQ(nodes.Find(want.added[i]), n);
    EXPECT_EQ(n->Index(), int32_t(i + 1)) << want.added[i];
  }
  ASSERT_EQ(nodes.All().size(), want.added.size());
  for (size_t i = 0; i < want.added.size(); ++i) EXPECT_EQ(nodes.All()[i]->Key(), want.added[i]);
  for (const auto& [parent, keys] : want.children) {
    // The top level has no node of its own, so p is null there and the list comes from the tree.
    auto p = parent.empty() ? nullptr : nodes.Find(parent);
    const auto& list = p ? p->ChildNodes() : tree.TopNodes();
    std::vector<std::string> listed, forward, backward;
    for (const auto& n : list) listed.push_back(n->Key());
    EXPECT_EQ(listed, keys) << "children of " << parent;
    // Child, Children and the sibling walks start from a parent node, so the top level is checked
    // through its list alone.
    if (!p) continue;
    EXPECT_EQ(p->Children(), int32_t(keys.size()));
    for (auto n = p->Child(); n; n = n->Next()) {
      forward.push_back(n->Key());
      EXPECT_EQ(n->Parent(), p);
      EXPECT_EQ(n->FirstSibling(), p->Child());
    }
    EXPECT_EQ(forward, keys) << "Child and Next under " << parent;
    // Without a first child there is nothing to walk back from. If one was expected, the forward
    // comparison has already reported it.
    if (keys.empty() || !p->Child()) continue;
    // Each key goes in at the front, so a walk from last to first comes out in forward order and
    // can be compared with the same keys.
    for (auto n = p->Child()->LastSibling(); n; n = n->Previous()) backward.insert(backward.begin(), n->Key());
    EXPECT_EQ(backward, keys) << "LastSibling and Previous under " << parent;
  }
}

}  // namespace

// Removals leave holes that the next read closes: whatever the order, and
// whether the tree is read after each removal or only at the end.
TEST(TreeView, RemovalsInAnyOrderLeaveNumbersKeysAndNeighboursRight) {
  struct Case {
    const char* name;
    std::vector<int> order;  // children of the root by number, 0-based
    bool readEachTime;
  };
  std::vector<int> shuffled(30);
  // 17 shares no factor with 30, so each number from 0 to 29 turns up exactly once: 5, 22, 9, 26
  // and so on.
  for (int i = 0; i < 30; ++i) shuffled[size_t(i)] = (i * 17 + 5) % 30;
  std::vector<int> forward(30), backward(30), middleOut;
  for (int i = 0; i < 30; ++i) forward[size_t(i)] = i, backward[size_t(i)] = 29 - i;
  // Gives 15, 14, 16, 13 and so on to 29, 0, so the hole widens from the middle in both
  // directions.
  for (int i = 0; i < 15; ++i) middleOut.push_back(15 + i), middleOut.push_back(14 - i);
  const std::vector<Case> cases = {
      {"first to last, read each time", forward, true},  {"first to last, read at the end", forward, false},
      {"last to first, read each time", backward, true}, {"last to first, read at the end", backward, false},
      {"shuffled, read each time", shuffled, true},      {"shuffled, read at the end", shuffled, false},
      {"middle out, read each time", middleOut, true},   {"middle out, read at the end", middleOut, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TreeView tree;
    auto& nodes = tree.Nodes();
    ExpectedTree want;
    auto root = nodes.Add({}, std::nullopt, "root", "Root");
    want.add("", "root");
    // Thirty children; every fifth has two of its own, the first of them one more.
    for (int i = 0; i < 30; ++i) {
      const std::string key = "c" + std::to_string(i);
      auto child = nodes.Add(root, tvwChild, key, key);
      want.add("root", key);
      // Children 0, 5, 10, 15, 20 and 25 get three nodes below them. With the root and "top2" that
      // makes 2 + 30 + 18 = 50 nodes.
      if (i % 5) continue;
      auto g = nodes.Add(child, tvwChild, key + "a", "g");
      nodes.Add(child, tvwChild, key + "b", "g");
      nodes.Add(g, tvwChild, key + "a1", "g");
      // The model must be told in the same order as the tree, because the order of adding decides
      // the numbers.
      want.add(key, key + "a");
      want.add(key, key + "b");
      want.add(key + "a", key + "a1");
    }
    nodes.Add({}, std::nullopt, "top2", "Top 2");
    want.add("", "top2");
    ExpectTreeHolds(tree, want, "before");
    size_t step = 0;
    for (int i : c.order) {
      const std::string key = "c" + std::to_string(i);
      // Held before the removal so that the detached nodes can be examined afterwards. Find gives
      // null for a key that is not there, so below is null for the children without nodes of their
      // own, while Item raises an error.
      auto gone = nodes.Find(key);
      auto below = nodes.Find(key + "a");
      nodes.Remove(Variant(key));
      want.remove(key);
      EXPECT_EQ(gone->Tree(), nullptr);
      EXPECT_EQ(gone->Index(), 0);
      EXPECT_EQ(gone->Parent(), nullptr);
      EXPECT_EQ(gone->Next(), nullptr);
      EXPECT_EQ(gone->Previous(), nullptr);
      EXPECT_EQ(gone->Child(), nullptr);
      if (below) {
        EXPECT_EQ(below->Tree(), nullptr);
        EXPECT_EQ(below->Parent(), nullptr);
      }
      EXPECT_EQ(nodes.Find(key), nullptr);
      EXPECT_EQ(ErrorOf([&] { nodes.Item(Variant(key)); }), 35601);
      if (c.readEachTime) ExpectTreeHolds(tree, want, "after removing " + key);
      // Halfway, a node added while holes are open is numbered last.
      if (++step == c.order.size() / 2) {
        auto late = nodes.Add(root->Child(), tvwFirst, "late", "Late");
        // Entered by hand because ExpectedTree::add would append to the children as well. This
        // node is last by number but first among its siblings.
        want.added.push_back("late");
        want.children["root"].insert(want.children["root"].begin(), "late");
        want.parentOf["late"] = "root";
        EXPECT_EQ(late->Index(), nodes.Count());
      }
    }
    // In the cases not read each time this is the first full comparison since the removals began.
    // Root, "top2" and "late" are left.
    ExpectTreeHolds(tree, want, "at the end");
    EXPECT_EQ(Texts(root->ChildNodes()), (std::vector<std::string>{"Late"}));
    EXPECT_EQ(root->Next()->Key(), "top2");
  }
}

TEST(TreeView, ExpandingRaisesItsEventsAndAClickSelectsBeforeNodeClick) {
  TreeView tree;
  auto root = tree.Nodes().Add({}, std::nullopt, "r", "Root");
  auto child = tree.Nodes().Add(root, tvwChild, "c", "Child");
  std::vector<std::string> seen;
  tree.Expand.connect([&](Node& n) { seen.push_back("expand " + n.Text()); });
  // The handler changes the node while its own event is being raised, so the tree must already
  // have settled the closed state for the reopening to count as a change and raise Expand again.
  tree.Collapse.connect([&](Node& n) {
    seen.push_back("collapse " + n.Text());
    if (&n == root.get()) n.setExpanded(true);  // the root never stays closed
  });
  tree.NodeClick.connect([&](Node& n) { seen.push_back("click " + n.Text() + (n.Selected() ? " selected" : "")); });
  root->setExpanded(true);
  // Setting the state the node already has raises nothing, which is why "expand Root" appears once
  // before the collapse.
  root->setExpanded(true);
  tree.UserExpand(*root, false);
  tree.UserNodeClick(*child);
  EXPECT_EQ(seen, (std::vector<std::string>{"expand Root", "collapse Root", "expand Root", "click Child selected"}));
  EXPECT_TRUE(root->Expanded());
  tree.setEnabled(false);
  // A disabled tree ignores the user's click, so the selection stays on the child.
  tree.UserNodeClick(*root);
  EXPECT_EQ(tree.SelectedItem(), child);
}

TEST(TreeView, PicturesComeFromTheImageListByKeyOrNumber) {
  TreeView tree;
  auto list = std::make_shared<ImageList>();
  auto red = Solid(0xFFFF0000);
  list->Add(0, "option", red);
  tree.setImageList(list);
  auto a = tree.Nodes().Add({}, std::nullopt, "", "a", Variant("OPTION"));
  auto b = tree.Nodes().Add({}, std::nullopt, "", "b", Variant(int32_t(1)));
  // A picture name that the list does not hold is accepted and simply shows no picture. Asking the
  // image list itself for that key would raise an error.
  auto c = tree.Nodes().Add({}, std::nullopt, "", "c", Variant("nope"));
  auto d = tree.Nodes().Add({}, std::nullopt, "", "d");
  EXPECT_EQ(tree.PictureOf(*a), red);
  EXPECT_EQ(tree.PictureOf(*b), red);
  EXPECT_EQ(tree.PictureOf(*c), nullptr);
  EXPECT_EQ(tree.PictureOf(*d), nullptr);
}

TEST(ListView, ColumnsRowsAndSubItems) {
  ListView view;
  view.setView(lvwReport);
  view.ColumnHeaders().Add(0, "", "Property", 1800);
  view.ColumnHeaders().Add(0, "value", "Value", 2400);
  auto row = view.ListItems().Add(0, "name", "Control Name");
  row->setSubItems(1, "txtFirst");
  // Inserted at position 1, which moves the "name" row to number 2.
  view.ListItems().Add(1, "", "Build");
  EXPECT_EQ(view.ListItems().Count(), 2);
  EXPECT_EQ(view.ListItems().Item(Variant("NAME"))->Index(), 2);
  EXPECT_EQ(row->SubItems(1), "txtFirst");
  // A sub-item within the columns that was never set reads as empty. Two columns allow one
  // sub-item, since the first column shows the row's own text, so 2 is out of range and 0 cannot
  // be set as a sub-item.
  EXPECT_EQ(view.ListItems().Item(Variant(int32_t(1)))->SubItems(1), "");
  EXPECT_EQ(ErrorOf([&] { row->SubItems(2); }), 380);
  EXPECT_EQ(ErrorOf([&] { row->setSubItems(0, "x"); }), 380);
  EXPECT_EQ(view.ColumnHeaders().Item(Variant("value"))->Width(), 2400);
  EXPECT_EQ(ErrorOf([&] { view.ColumnHeaders().Add(0, "", "bad", -1); }), 380);
  EXPECT_EQ(ErrorOf([&] { view.setView(4); }), 380);

  std::vector<std::string> clicked;
  // Records whether the row is already selected when the event arrives, so the order of selecting
  // and notifying is part of the result.
  view.ItemClick.connect([&](ListItem& i) { clicked.push_back(i.Text() + (i.Selected() ? " selected" : "")); });
  view.UserItemClick(*row);
  EXPECT_EQ(clicked, (std::vector<std::string>{"Control Name selected"}));
  EXPECT_EQ(view.SelectedItem(), row);
  view.ListItems().Remove(Variant("name"));
  EXPECT_EQ(view.SelectedItem(), nullptr);
  // The test still owns the row, which must have lost its view as well as its selection.
  EXPECT_EQ(row->View(), nullptr);
}

TEST(ListView, RefusesRepeatedAndNumberKeysWithoutAddingARow) {
  ListView view;
  view.setView(lvwReport);
  view.ColumnHeaders().Add(0, "", "Decision");
  view.ColumnHeaders().Add(0, "", "Control Type");
  auto size = view.ListItems().Add(0, "Size", "Size");
  size->setSubItems(1, "Combo");
  view.ListItems().Add(0, "", "3");  // a name that reads as a number goes in without a key
  view.ListItems().Add(0, "4", "4");
  // Switched on after the key "4" is in. The setting governs later additions, and existing keys
  // keep working.
  view.setNumberKeysRefused(true);
  struct Case {
    const char* key;
    int error;
  };
  // Error 0 means the row goes in. Numbers are recognised with spaces around them, an exponent, a
  // sign or a hexadecimal prefix, while "3 x" is no number as a whole. "size" is a repeat and
  // reports that instead.
  for (const Case& c : std::vector<Case>{{"size", 35602},
                                         {"3", 35603},
                                         {" 12 ", 35603},
                                         {"1e3", 35603},
                                         {"-2.5", 35603},
                                         {"&H10", 35603},
                                         {"3 x", 0},
                                         {"Colour", 0}}) {
    // Taken anew for each case because the accepted ones lengthen the list: 3 rows through the
    // refusals, then 4, then 5.
    const int32_t before = view.ListItems().Count();
    EXPECT_EQ(ErrorOf([&] { view.ListItems().Add(0, c.key, c.key); }), c.error) << c.key;
    EXPECT_EQ(view.ListItems().Count(), before + (c.error ? 0 : 1)) << c.key;
  }
  EXPECT_EQ(automation::StandardDescription(35603), "Invalid key");
  EXPECT_EQ(view.ListItems().Item(Variant("SIZE"))->SubItems(1), "Combo");
  EXPECT_EQ(view.ListItems().Item(Variant(int32_t(2)))->Text(), "3");
  // A text Variant is looked up as a key even when it reads as a number: "4" finds the third row
  // and is not taken as position 4.
  EXPECT_EQ(view.ListItems().Item(Variant("4"))->Index(), 3) << "added before numbers were refused";
}

TEST(Toolbar, CheckButtonsStayPressedUntilClickedAgain) {
  auto images = std::make_shared<ImageList>();
  images->Add(0, "bold", Solid(0xFF000000));
  Toolbar bar;
  bar.setImageList(images);
  auto bold = bar.Buttons().Add(0, "Bold", "", tbrCheck, Variant("bold"));
  auto italic = bar.Buttons().Add(0, "Italic", "", tbrCheck, Variant(int32_t(2)));  // no such picture
  auto gap = bar.Buttons().Add(0, "", "", tbrSeparator);
  auto print = bar.Buttons().Add(0, "Print", "Print");
  std::vector<std::string> clicks;
  // Notes the value at the time of the event, which shows that a check button has already switched
  // when its click is reported.
  bar.ButtonClick.connect([&](ToolbarButton& b) { clicks.push_back(b.Key() + "=" + std::to_string(b.Value())); });

  bar.UserButtonClick(*bold);
  bar.UserButtonClick(*print);
  bar.UserButtonClick(*gap);
  bar.UserButtonClick(*bold);
  italic->setValue(tbrPressed);  // from code: no event
  italic->setEnabled(false);
  bar.UserButtonClick(*italic);
  // Bold goes to 1 and back to 0, Print is a plain button and stays at 0. The separator and the
  // disabled Italic leave no entry.
  EXPECT_EQ(clicks, (std::vector<std::string>{"Bold=1", "Print=0", "Bold=0"}));
  EXPECT_EQ(italic->Value(), tbrPressed);
  bar.setEnabled(false);
  bar.UserButtonClick(*bold);
  EXPECT_EQ(bold->Value(), tbrUnpressed);
  EXPECT_EQ(clicks.size(), 3u);

  EXPECT_EQ(bar.PictureOf(*bold), images->Item(Variant("bold"))->Picture());
  EXPECT_EQ(bar.PictureOf(*italic), nullptr);
  EXPECT_EQ(bar.PictureOf(*print), nullptr);
  EXPECT_EQ(bar.Buttons().Item(Variant("bold"))->Index(), 1);
  struct Case {
    const char* what;
    std::function<void()> call;
    int error;
  };
  // Four buttons are present, so 5 would be the next free place and 6 lies beyond it. The count is
  // checked after each refusal to show that the bar is unchanged.
  for (const Case& c : std::vector<Case>{{"repeated key", [&] { bar.Buttons().Add(0, "BOLD"); }, 35602},
                                         {"beyond the end", [&] { bar.Buttons().Add(6, "x"); }, 35600},
                                         {"button group", [&] { bar.Buttons().Add(0, "x", "", 2); }, 380},
                                         {"value 2", [&] { bold->setValue(2); }, 380},
                                         {"unknown key", [&] { bar.Buttons().Remove(Variant("Strike")); }, 35601}}) {
    EXPECT_EQ(ErrorOf(c.call), c.error) << c.what;
    EXPECT_EQ(bar.Buttons().Count(), 4) << c.what;
  }
  // The bar is enabled again first, so that the silence after the next click can come only from
  // the removal.
  bar.setEnabled(true);
  bar.Buttons().Remove(Variant("Bold"));
  EXPECT_EQ(bold->Bar(), nullptr);
  bar.UserButtonClick(*bold);
  EXPECT_EQ(clicks.size(), 3u) << "a removed button is no longer clicked";
  EXPECT_EQ(bar.Buttons().Item(Variant("Print"))->Index(), 3);
}

TEST(FileListBox, ShowsTheFilesThatMatchThePattern) {
  TempFolder dir;
  dir.file("a.pwv");
  dir.file("B.PWV");
  dir.file("b.txt");
  dir.file("noext");
  // Matches *.pwv by name but starts with a dot, and "sub.pwv" is a folder: neither may appear in
  // the list.
  dir.file(".hidden.pwv");
  dir.folder("sub.pwv");
  FileListBox files;
  int paths = 0, patterns = 0;
  files.PathChange.connect([&] { ++paths; });
  files.PatternChange.connect([&] { ++patterns; });
  files.setPath(dir.path());
  struct Case {
    std::string pattern;
    std::vector<std::string> shown;
  };
  // Matching ignores case, several patterns may be joined by semicolons with spaces around them,
  // and *.* also takes names without a dot, such as "noext". A file that fits is listed in name
  // order, not in pattern order.
  for (const Case& c : std::vector<Case>{
           {"*.pwv", {"a.pwv", "B.PWV"}},
           {"*.*", {"a.pwv", "B.PWV", "b.txt", "noext"}},
           {"*.txt; *.pwv", {"a.pwv", "B.PWV", "b.txt"}},
           {"b.*", {"B.PWV", "b.txt"}},
           {"*.doc", {}},
       }) {
    files.setPattern(c.pattern);
    EXPECT_EQ(Entries(files), c.shown) << c.pattern;
  }
  EXPECT_EQ(paths, 1);
  EXPECT_EQ(patterns, 5);

  files.setPattern("*.pwv");
  files.setListIndex(0);
  EXPECT_EQ(files.FileName(), "a.pwv");
  // The new name sorts to the front, so the chosen file moves from row 0 to row 1. The choice has
  // to follow the name and not the row number.
  dir.file("0.pwv");
  files.Refresh();
  EXPECT_EQ(Entries(files), (std::vector<std::string>{"0.pwv", "a.pwv", "B.PWV"}));
  EXPECT_EQ(files.FileName(), "a.pwv");  // the chosen one stays chosen

  // A missing folder raises 76, and the list keeps its former path and its three rows.
  EXPECT_EQ(ErrorOf([&] { files.setPath(dir.path("missing")); }), 76);
  EXPECT_EQ(files.Path(), dir.path());
  EXPECT_EQ(files.ListCount(), 3);
}

TEST(FileListBox, AFolderThatCannotBeReadShowsEmptyAndStaysUsable) {
  TempFolder dir;
  dir.folder("locked");
  dir.file("locked/a.pwv");
  // mkdtemp makes a folder that its owner alone can enter. Others need read and execute here so
  // that the second user can list it and reach "locked", which itself stays closed to them.
  fs::permissions(dir.root, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(dir.root / "locked", fs::perms::owner_all);
  // Root reads every folder: the lists then run as another user.
  auto check = [&] {
    FileListBox files;
    files.setPath(dir.path("locked"));
    DirListBox folders;
    folders.setPath(dir.path("locked"));
    const bool empty = files.ListCount() == 0 && folders.ListCount() == 0;
    files.setPath(dir.path());
    folders.setPath(dir.path());
    // One subfolder is expected in the parent: "locked" is still listed there although its
    // contents cannot be read.
    return empty && files.Path() == dir.path() && folders.ListCount() == 1;
  };
  if (geteuid() != 0) {
    fs::permissions(dir.root / "locked", fs::perms::none);
    EXPECT_TRUE(check());
    return;
  }
  // Giving up root cannot be taken back within a process, so a child does it and the test runner
  // keeps its rights.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group is changed first, because after setuid the process no longer has the right to
    // change it. Exit code 2 tells a failed switch apart from a failed check, which gives 1.
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    bool ok = false;
    try {
      ok = check();
    } catch (...) {}
    // _exit ends the child without running destructors or exit handlers, so it neither cleans up
    // the folder the parent still uses nor carries on with the remaining tests.
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // The exit status means something only if the child ended by itself and not through a signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(DirListBox, NumbersSubfoldersFromZeroAndTheFoldersAboveBelowMinusOne) {
  TempFolder dir;
  dir.folder("work/beta");
  dir.folder("work/Alpha");
  dir.folder("work/.git");
  dir.file("work/file.txt");
  DirListBox list;
  int changes = 0, clicks = 0;
  list.Change.connect([&] { ++changes; });
  list.Click.connect([&] { ++clicks; });
  // The trailing slash is dropped, so Path() gives the plain form.
  list.setPath(dir.path("work") + "/");
  EXPECT_EQ(list.Path(), dir.path("work"));
  EXPECT_EQ(list.ListCount(), 2);
  EXPECT_EQ(list.List(0), dir.path("work/Alpha"));
  EXPECT_EQ(list.List(1), dir.path("work/beta"));
  EXPECT_EQ(list.List(2), "");
  EXPECT_EQ(list.List(-1), dir.path("work"));
  EXPECT_EQ(list.List(-2), dir.path());
  EXPECT_EQ(list.ListIndex(), -1);
  // Climbs until List answers with an empty text. For /tmp/x/work the rows are -1 for work, -2 for
  // x, -3 for /tmp and -4 for the root, so top ends at -4 and one step further is refused.
  int32_t top = -1;
  while (!list.List(top - 1).empty()) --top;
  EXPECT_EQ(list.List(top), "/");
  EXPECT_EQ(ErrorOf([&] { list.setListIndex(top - 1); }), 380);
  EXPECT_EQ(ErrorOf([&] { list.setListIndex(2); }), 380);

  // A click chooses, a double click opens.
  list.UserSelect(1);
  EXPECT_EQ(list.ListIndex(), 1);
  EXPECT_EQ(clicks, 1);
  list.UserDblClick();
  EXPECT_EQ(list.Path(), dir.path("work/beta"));
  EXPECT_EQ(list.ListIndex(), -1);
  EXPECT_EQ(list.ListCount(), 0);
  // One Change for setPath and one for the double click. Choosing a row raised Click but left the
  // path alone.
  EXPECT_EQ(changes, 2);

  EXPECT_EQ(ErrorOf([&] { list.setPath(dir.path("nowhere")); }), 76);
  EXPECT_EQ(list.Path(), dir.path("work/beta"));
  EXPECT_EQ(changes, 2);

  // The entries run from the root down to the open folder, each one level deeper. Since "beta" has
  // no subfolders it comes last, and its depth is the number of entries less one.
  const auto entries = list.Entries();
  ASSERT_GE(entries.size(), 3u);
  EXPECT_EQ(entries.front().name, "/");
  EXPECT_EQ(entries.back().name, "beta");
  EXPECT_TRUE(entries.back().open);
  EXPECT_EQ(entries.back().depth, int32_t(entries.size()) - 1);
}

TEST(DriveListBox, MountPointsComeFromTheMountTableRootFirst) {
  const std::string table =
      "sysfs /sys sysfs rw 0 0\n"
      "proc /proc proc rw 0 0\n"
      "/dev/vdb /data ext4 rw 0 0\n"
      "/dev/vda / ext4 rw 0 0\n"
      "tmpfs /run tmpfs rw 0 0\n"
      "devpts /dev/pts devpts rw 0 0\n"
      "/dev/sdb1 /media/My\\040Stick vfat rw 0 0\n"
      "/dev/vdb /data ext4 rw 0 0\n"
      "cgroup2 /sys/fs/cgroup cgroup2 rw 0 0\n"
      "broken-line\n";
  // The kernel's own file systems and tmpfs are left out, the repeated /data is given once, and
  // the line without enough fields is skipped. The root moves to the front although /data precedes
  // it in the table, and the octal escape \040 becomes a space.
  EXPECT_EQ(scripting::MountPointsOf(table), (std::vector<std::string>{"/", "/data", "/media/My Stick"}));
  // The root is offered even when the table has nothing in it.
  EXPECT_EQ(scripting::MountPointsOf(""), (std::vector<std::string>{"/"}));

  DriveListBox drives;
  ASSERT_GE(drives.ListCount(), 1);
  EXPECT_EQ(drives.List(0), "/");
  EXPECT_EQ(drives.Drive(), "/");
  int changes = 0;
  drives.Change.connect([&] { ++changes; });
  // Choosing the drive that is already chosen is no change and raises no event. The same holds for
  // a Refresh that finds it still there.
  drives.setDrive("/");
  EXPECT_EQ(changes, 0);
  drives.Refresh();
  EXPECT_EQ(drives.Drive(), "/");
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(ErrorOf([&] { drives.setDrive("C:"); }), 68);
  EXPECT_EQ(drives.Drive(), "/");
}

TEST(Clipboard, KeepsEachTextFormatAndThePictureUntilCleared) {
  SetClipboardStore(nullptr);
  // The clipboard is reached through static calls, so its contents outlast a single test and must
  // be emptied before anything is expected of it.
  Clipboard::Clear();
  EXPECT_FALSE(Clipboard::GetFormat(vbCFText));
  EXPECT_EQ(Clipboard::GetText(), "");
  Clipboard::SetText("Cars,PRICE\r\nVan,25000");
  Clipboard::SetText("{\\rtf1 x}", vbCFRTF);
  // The picture joins the two texts and does not replace them: each format has its own place.
  Clipboard::SetData(Solid(0xFFFF0000));
  EXPECT_EQ(Clipboard::GetText(), "Cars,PRICE\r\nVan,25000");
  EXPECT_EQ(Clipboard::GetText(vbCFRTF), "{\\rtf1 x}");
  EXPECT_TRUE(Clipboard::GetFormat(vbCFBitmap));
  // One stored picture answers for both the bitmap and the DIB format.
  EXPECT_TRUE(Clipboard::GetFormat(vbCFDIB));
  EXPECT_FALSE(Clipboard::GetFormat(vbCFLink));
  EXPECT_EQ(Clipboard::GetData()->Pixels().front(), 0xFFFF0000u);
  // Reading a picture under a text format gives null quietly, while storing under a format that
  // does not suit the data raises 460.
  EXPECT_EQ(Clipboard::GetData(vbCFText), nullptr);
  EXPECT_EQ(ErrorOf([] { Clipboard::SetText("x", vbCFBitmap); }), 460);
  EXPECT_EQ(ErrorOf([] { Clipboard::SetData(Solid(0), vbCFText); }), 460);
  EXPECT_EQ(ErrorOf([] { Clipboard::SetData(nullptr); }), 481);
  Clipboard::Clear();
  EXPECT_FALSE(Clipboard::GetFormat(vbCFText));
  EXPECT_FALSE(Clipboard::GetFormat(vbCFBitmap));
  EXPECT_EQ(Clipboard::GetData(), nullptr);
}
