/*
 * Keeps a decision's option, action and help lines as a tree and turns them into a flat list or
 * TAB-indented text and back. The flat order is the tree read in pre-order below the root, and
 * LoadOptionsAndActions rebuilds the nesting from the markers "^", "!" and "?" and the IF, ELSE
 * and ENDIF keywords, so an edit must leave a tree whose pre-order is the wanted order of lines.
 * Node 1 is the root that the loading, adding and saving functions start from. The public
 * functions that work on a tree do nothing for a null one and run their work inside Trap under
 * their own name.
 */
#include "decisiondialogs/MTreeViewUtil.h"

#include <utility>
#include <vector>

#include "automation/Collection.h"
#include "automation/Error.h"
#include "model/CmDecisionItem.h"
#include "model/ErrorReporter.h"
#include "model/MCommonUtil.h"
#include "resources/ActionKeywords.h"
#include "strings/CToken.h"

namespace designer::MTreeViewUtil {

using automation::Variant;
using forms::Node;
using forms::TreeView;
namespace kw = resources::keywords;

namespace {

std::function<std::shared_ptr<forms::ImageList>()>& ImageSource() {
  static std::function<std::shared_ptr<forms::ImageList>()> source;
  return source;
}

std::string Source(const char* procedure) { return std::string("MTreeViewUtil.") + procedure; }

bool Begins(const std::string& text, std::string_view start) { return text.compare(0, start.size(), start) == 0; }
bool IsOption(const Node& n) { return Begins(n.Text(), "^"); }
bool IsHelp(const Node& n) { return Begins(n.Text(), "?"); }
// Tests only how the text begins, in the case written; EndsBranch below instead compares the whole
// keyword up to the first blank.
bool IsBlock(const Node& n) {
  return Begins(n.Text(), kw::Bang(kw::Word::kIf)) || Begins(n.Text(), kw::Bang(kw::Word::kElse));
}
bool IsEndIf(const Node& n) { return Begins(n.Text(), kw::Bang(kw::Word::kEndIf)); }
// An option, action or help line; the root's text is none of them.
bool IsLine(const Node& n) { return IsOption(n) || Begins(n.Text(), "!") || IsHelp(n); }
// "!ELSE..." and "!ENDIF..." close the branch they follow.
bool ClosesBranch(const std::string& text) {
  return Begins(text, kw::Bang(kw::Word::kElse)) || Begins(text, kw::Bang(kw::Word::kEndIf));
}

void UseImages(TreeView& tree) {
  if (ImageSource())
    if (auto list = ImageSource()()) tree.setImageList(std::move(list));
}

// The root node: node 1 (35600 for a tree without nodes).
NodePtr RootOf(TreeView& tree) { return tree.Nodes().Item(Variant(int32_t(1))); }
NodePtr NodeNumber(TreeView& tree, int32_t number) { return tree.Nodes().Item(Variant(number)); }

NodePtr Put(TreeView& tree, const NodePtr& relative, int16_t how, const std::string& text, const char* picture) {
  return tree.Nodes().Add(relative, how, "", text, Variant(picture));
}

// Selects a new node and, when the tree shows, gives it the focus.
void SelectAndFocus(TreeView& tree, const NodePtr& node) {
  tree.setSelectedItem(node);
  if (!tree.Visible()) return;
  try {
    tree.SetFocus();
  } catch (const automation::Error&) {
    // A hidden form: the focus stays where it is.
  }
}

// The text before the first blank.
std::string Keyword(const std::string& line) { return line.substr(0, line.find(' ')); }

// A line whose keyword, exactly as written, ends a branch of an IF block or
// the block itself.
bool EndsBranch(const std::string& line) {
  // A bare "!" is not looked up. "!ELSE" is looked up as "ELSE", without its mark.
  const std::string keyword = Keyword(line);
  const kw::ActionKeyword* k = keyword.size() > 1 ? kw::FindKeyword(std::string_view(keyword).substr(1)) : nullptr;
  return k && (k->block == kw::Block::kBranch || k->block == kw::Block::kCloses);
}

// The node a closing line goes after: the block that holds the last action,
// or the last action itself. A closer with no open block stays after the
// last action: stepping out of the option would put the next option before
// it and so change the order of the lines.
NodePtr CloserAnchor(const NodePtr& lastAction) {
  // With "!IF a", "!GO b", "!ENDIF" the last action is "!GO b", whose parent is the IF, so
  // "!ENDIF" becomes the IF's next sibling. When the last action is itself an IF or ELSE, its
  // branch is still empty and the closer goes directly after it.
  NodePtr parent = lastAction->Parent();
  if (!IsBlock(*lastAction) && parent && IsBlock(*parent)) return parent;
  return lastAction;
}

// Re-creates a node and its sub-nodes at a new place, selects the copy and
// removes the original.
void Relocate(TreeView& tree, const NodePtr& node, const NodePtr& relative, int16_t how) {
  // The sub-nodes have to be copied before Remove takes the original away. Afterwards the caller's
  // pointer still means the removed node, so callers must go on with the selected item instead.
  // relative must not lie inside node.
  NodePtr copy = tree.Nodes().Add(relative, how, "", node->Text(), node->Image());
  CopySubNodes(*node, copy, tree.Nodes());
  copy->setExpanded(node->Expanded());
  tree.Nodes().Remove(node);
  tree.setSelectedItem(copy);
}

// Where a node goes as the first child of q: its only child, or before its first.
void IntoTop(TreeView& tree, const NodePtr& s, const NodePtr& q) {
  if (q->Children() == 0) Relocate(tree, s, q, forms::tvwChild);
  else Relocate(tree, s, q->Child(), forms::tvwPrevious);
}

}  // namespace

void SetOptActImages(std::function<std::shared_ptr<forms::ImageList>()> source) { ImageSource() = std::move(source); }

void LoadOptionsAndActions(TreeView* tree, const Lines& lines) {
  if (!tree) return;
  Trap(Source("LoadOptionsAndActions"), [&] {
    UseImages(*tree);
    tree->Nodes().Clear();
    // Added first after Clear, so it becomes node 1, which RootOf counts on.
    NodePtr root = Put(*tree, nullptr, forms::tvwLast, kRootText, "root");
    // option is the option being filled and lastAction the latest action in it; both are null at
    // the start. "!SET a", "^X", "!GO b", "^Y" give the root the children "!SET a", "^X" and "^Y",
    // with "!GO b" under "^X".
    NodePtr option, lastAction;
    const int32_t count = lines ? lines->Count() : 0;
    for (int32_t i = 1; i <= count; ++i) {
      const std::string line = EntryText(lines->Item(Variant(i)));
      if (line.empty()) continue;
      // The last child of the current option, or of the root before the first.
      auto intoOption = [&] { return Put(*tree, option ? option : root, forms::tvwChild, line, "action"); };
      switch (line[0]) {
        case '^':
          if (option) option = Put(*tree, option, forms::tvwNext, line, "option");
          else if (lastAction) option = Put(*tree, lastAction, forms::tvwNext, line, "option");
          else option = Put(*tree, root, forms::tvwChild, line, "option");
          // Without this the next action would be put after the previous option's last action
          // instead of under the new option.
          lastAction.reset();
          break;
        case '!': {
          // ELSE and ENDIF are tested before the IsBlock branch, since after an IF without actions
          // they would otherwise become its children. With no action before it, a closer is placed
          // like any other first action.
          if (EndsBranch(line))
            lastAction =
                lastAction ? Put(*tree, CloserAnchor(lastAction), forms::tvwNext, line, "action") : intoOption();
          else if (!lastAction) lastAction = intoOption();
          else if (IsBlock(*lastAction)) lastAction = Put(*tree, lastAction, forms::tvwChild, line, "action");
          else lastAction = Put(*tree, lastAction, forms::tvwNext, line, "action");
          break;
        }
        case '?':
          // lastAction is left alone, so later actions still line up with the last action and none
          // is nested under the help line. A help line before the first option is dropped.
          if (option) Put(*tree, option, forms::tvwChild, line, "help");
          break;
        default: break;
      }
    }
  });
}

void SaveChildNodes(automation::Collection& list, const Node& node) {
  Trap(Source("SaveChildNodes"), [&] {
    // Pre-order with a stack of its own: nesting may go thousands deep.
    std::vector<const Node*> pending;
    const auto& top = node.ChildNodes();
    // Children are pushed last to first so that the first is popped first. With A holding a1, and
    // then B, the list gets A, a1, B. The text of node itself is not written, which keeps the
    // root's text out of the saved lines.
    for (auto it = top.rbegin(); it != top.rend(); ++it) pending.push_back(it->get());
    while (!pending.empty()) {
      const Node* n = pending.back();
      pending.pop_back();
      list.Append(Variant(n->Text()));
      const auto& children = n->ChildNodes();
      for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(it->get());
    }
  });
}

Lines SaveOptionsAndActions(TreeView* tree) {
  // No tree gives nullptr, whereas a tree without nodes gives an empty list; callers can tell the
  // two apart.
  if (!tree) return nullptr;
  auto list = std::make_shared<automation::Collection>();
  Trap(Source("SaveOptionsAndActions"), [&] {
    if (tree->Nodes().Count() == 0) return;
    list->Reserve(size_t(tree->Nodes().Count()));
    SaveChildNodes(*list, *RootOf(*tree));
  });
  return list;
}

// level is the number of TABs before the direct children, and each level below adds one. From the
// root with 0, "^X" with "!IF a" and "!GO b" nested in it is written with none, one and two TABs.
std::string GetSubNodes(const Node& node, int16_t level) {
  std::string text;
  Trap(Source("GetSubNodes"), [&] {
    std::vector<std::pair<const Node*, size_t>> pending;
    const auto& top = node.ChildNodes();
    for (auto it = top.rbegin(); it != top.rend(); ++it) pending.emplace_back(it->get(), size_t(level));
    while (!pending.empty()) {
      auto [n, depth] = pending.back();
      pending.pop_back();
      text.append(depth, '\t').append(n->Text()).append("\r\n");
      const auto& children = n->ChildNodes();
      for (auto it = children.rbegin(); it != children.rend(); ++it) pending.emplace_back(it->get(), depth + 1);
    }
  });
  return text;
}

std::string TreeViewToAdvanced(TreeView* tree) {
  std::string text;
  if (!tree) return text;
  Trap(Source("TreeViewToAdvanced"), [&] {
    if (tree->Nodes().Count() > 0) text = GetSubNodes(*RootOf(*tree), 0);
  });
  return text;
}

void AdvancedToTreeView(const std::string& text, TreeView* tree) {
  if (!tree) return;
  Trap(Source("AdvancedToTreeView"), [&] {
    lexicor::CToken token;
    token.setMultiCharFS(true);
    token.setFS(Variant("\r\n"));
    token.setValue(text);
    auto lines = std::make_shared<automation::Collection>();
    for (int32_t i = 1; i <= token.NF(); ++i) {
      const std::string line = token.FieldValue(i);
      if (line.empty()) continue;
      // Everything before the first marker is cut, so "\t\t!GO b" becomes "!GO b". The TABs do not
      // decide the nesting: LoadOptionsAndActions works it out again from the keywords. A line
      // without a marker becomes empty and is skipped there.
      const size_t start = line.find_first_of("^!?");
      lines->Append(Variant(start == std::string::npos ? std::string() : line.substr(start)));
    }
    LoadOptionsAndActions(tree, lines);
    if (tree->Nodes().Count() > 0) RootOf(*tree)->setExpanded(true);
  });
}

NodePtr AddOption(TreeView* tree, std::string text, int32_t node) {
  if (!tree) return nullptr;
  NodePtr added;
  Trap(Source("AddOption"), [&] {
    UseImages(*tree);
    if (!Begins(text, "^")) text.insert(0, "^");
    NodePtr root = RootOf(*tree);
    if (node == 0) {
      added = Put(*tree, root, forms::tvwChild, text, "option");
    } else {
      NodePtr n = NodeNumber(*tree, node);
      if (root->Children() == 0) {
        added = Put(*tree, n, forms::tvwChild, text, "option");
      } else if (n == root) {
        added = Put(*tree, root->Child()->LastSibling(), forms::tvwNext, text, "option");
      } else {
        while (!IsOption(*n) && n->Parent() && n->Parent() != root) n = n->Parent();
        // n is now the option around the given node or, without one, the root's child that holds
        // it, so the new option stands beside it and not among its actions.
        added = Put(*tree, n, forms::tvwNext, text, "option");
      }
    }
    SelectAndFocus(*tree, added);
  });
  return added;
}

NodePtr AddAction(TreeView* tree, std::string text, int32_t node) {
  if (!tree) return nullptr;
  NodePtr added;
  Trap(Source("AddAction"), [&] {
    UseImages(*tree);
    if (!Begins(text, "!")) text.insert(0, "!");
    // 0 and 1 both mean the root: the action becomes its first child, ahead of the options.
    if (node == 0 || node == 1) {
      NodePtr root = RootOf(*tree);
      added = root->Children() == 0 ? Put(*tree, root, forms::tvwChild, text, "action")
                                    : Put(*tree, root->Child(), forms::tvwFirst, text, "action");
    } else {
      NodePtr n = NodeNumber(*tree, node);
      NodePtr parent = n->Parent();
      // An IF, ELSE or option takes an ordinary action as its last child. With an IF selected,
      // "!ELSE" goes next to it; with an action inside that IF selected, the last case below puts
      // "!ELSE" after the IF as well.
      if (IsBlock(*n) || IsOption(*n))
        added = ClosesBranch(text) ? Put(*tree, n, forms::tvwNext, text, "action")
                                   : Put(*tree, n, forms::tvwChild, text, "action");
      // A pre-action's block is the root: a closing line after the root
      // would stand outside the lines and be lost, so it follows the node.
      else if (IsEndIf(*n) || !ClosesBranch(text) || !parent || !parent->Parent())
        added = Put(*tree, n, forms::tvwNext, text, "action");
      else added = Put(*tree, parent, forms::tvwNext, text, "action");
    }
    SelectAndFocus(*tree, added);
  });
  return added;
}

NodePtr AddHelp(TreeView* tree, std::string text, std::optional<int32_t> node) {
  if (!tree || !node) return nullptr;
  NodePtr added;
  Trap(Source("AddHelp"), [&] {
    if (tree->Nodes().Count() == 0) return;
    UseImages(*tree);
    if (!Begins(text, "?")) text.insert(0, "?");
    NodePtr root = RootOf(*tree);
    NodePtr n = NodeNumber(*tree, *node);
    if (n == root) return;
    while (n->Parent() && n->Parent() != root) n = n->Parent();
    while (n && !IsOption(*n)) n = n->Previous();
    // From a node deep in an option the climb ends at that option; from another child of the root
    // the search goes back to the nearest option before it. n is null when no option precedes the
    // node, and no help is added then. An option that already has a help line gets no second one.
    if (!n) return;
    for (const auto& child : n->ChildNodes())
      if (IsHelp(*child)) return;
    added = Put(*tree, n, forms::tvwChild, text, "help");
    tree->setSelectedItem(added);
  });
  return added;
}

void MoveNodeUp(TreeView* tree) {
  if (!tree) return;
  Trap(Source("MoveNodeUp"), [&] {
    NodePtr s = tree->SelectedItem();
    if (!s) return;
    if (NodePtr q = s->Previous()) {
      // In an IF holding "!GO b", then "!ENDIF", then "!SET c", moving "!SET c" up makes it the
      // IF's last child after "!GO b". It so passes only the "!ENDIF" in the order of lines, not
      // the whole block.
      if (ClosesBranch(q->Text())) {
        // Into the end of the branch before q.
        if (NodePtr r = q->Previous()) Relocate(*tree, s, r, forms::tvwChild);
      } else {
        Relocate(*tree, s, q, forms::tvwPrevious);
      }
      return;
    }
    if (IsOption(*s) || !IsLine(*s)) return;
    NodePtr p = s->Parent();
    if (!p) return;
    NodePtr q = p->Previous();
    if (!q) {
      // s leaves its parent and stands just before it. The root has no parent, so its first child
      // stays.
      if (p->Parent()) Relocate(*tree, s, p, forms::tvwPrevious);
    } else if (IsBlock(*q) || IsOption(*q)) {
      // The first action of an ELSE joins the end of the IF branch, and the first action of an
      // option the end of the option before. After an ordinary action s only steps out, between q
      // and p.
      Relocate(*tree, s, q, forms::tvwChild);
    } else {
      Relocate(*tree, s, q, forms::tvwNext);
    }
  });
}

void MoveNodeDown(TreeView* tree) {
  if (!tree) return;
  Trap(Source("MoveNodeDown"), [&] {
    NodePtr s = tree->SelectedItem();
    if (!s) return;
    if (NodePtr q = s->Next()) {
      // Moving down past the line of an IF, ELSE or option means entering it, as its first child.
      // An option moved past another option goes behind it with all its lines.
      if (IsBlock(*q) || (IsOption(*q) && Begins(s->Text(), "!"))) IntoTop(*tree, s, q);
      else Relocate(*tree, s, q, forms::tvwNext);
      return;
    }
    if (IsOption(*s) || !IsLine(*s)) return;
    NodePtr p = s->Parent();
    NodePtr q = p ? p->Next() : nullptr;
    if (!q) return;
    // The last action of an IF first goes to the top of the following ELSE; moved again from the
    // end of that branch, it goes behind the "!ENDIF" and so leaves the block.
    if (IsEndIf(*q)) Relocate(*tree, s, q, forms::tvwNext);
    else IntoTop(*tree, s, q);
  });
}

bool EnableUp(TreeView* tree) {
  bool enable = false;
  if (!tree) return enable;
  Trap(Source("EnableUp"), [&] {
    NodePtr s = tree->SelectedItem();
    if (!s) return;
    NodePtr p = s->Parent();
    // The first node of a block can always step out before the block.
    enable = s->Previous() || (p && (p->Previous() || (IsBlock(*p) && IsLine(*s))));
  });
  return enable;
}

bool EnableDown(TreeView* tree) {
  bool enable = false;
  if (!tree) return enable;
  Trap(Source("EnableDown"), [&] {
    NodePtr s = tree->SelectedItem();
    if (!s) return;
    NodePtr p = s->Parent();
    enable = s->Next() || (p && p->Next());
  });
  return enable;
}

std::string GetOptions(TreeView* tree) {
  std::string options;
  if (!tree) return options;
  Trap(Source("GetOptions"), [&] {
    if (tree->Nodes().Count() == 0) return;
    bool listing = false;
    for (const auto& child : RootOf(*tree)->ChildNodes()) {
      // Once the first option is met, listing stays true: actions before it are left out, later
      // children of the root all count, each without its first character. "!SET a", "^X", "^Y"
      // give "X|Y".
      listing = listing || IsOption(*child);
      if (!listing) continue;
      if (!options.empty()) options += '|';
      options += child->Text().substr(child->Text().empty() ? 0 : 1);
    }
  });
  return options;
}

NodePtr GetNode(TreeView* tree, const std::string& text) {
  NodePtr found;
  if (!tree) return found;
  Trap(Source("GetNode"), [&] {
    for (const auto& n : tree->Nodes().All())
      if (n->Text() == text) {
        found = n;
        return;
      }
  });
  return found;
}

void CopySubNodes(const Node& source, const NodePtr& target, forms::TreeNodes& nodes) {
  Trap(Source("CopySubNodes"), [&] {
    // A stack replaces recursion, so deep nesting costs no call depth. All children of a node are
    // added in one pass, which keeps their order although the branches are finished last to first.
    // target must lie outside source, or the child list would grow while it is walked.
    std::vector<std::pair<const Node*, NodePtr>> pending{{&source, target}};
    while (!pending.empty()) {
      auto [from, to] = pending.back();
      pending.pop_back();
      for (const auto& child : from->ChildNodes()) {
        NodePtr copy = nodes.Add(to, forms::tvwChild, "", child->Text(), child->Image());
        if (child->Children() > 0) pending.emplace_back(child.get(), copy);
      }
    }
  });
}

void CopyTreeView(TreeView* source, TreeView* target) {
  if (!source || !target) return;
  Trap(Source("CopyTreeView"), [&] {
    // The target is cleared before the source is looked at, so an empty source leaves an empty
    // target, and the two must be different trees. Texts and pictures are copied, but not which
    // nodes are expanded.
    target->Nodes().Clear();
    if (source->Nodes().Count() == 0) return;
    for (NodePtr top = RootOf(*source)->Root(); top; top = top->Next()) {
      NodePtr copy = target->Nodes().Add(nullptr, std::nullopt, "", top->Text(), top->Image());
      CopySubNodes(*top, copy, target->Nodes());
    }
  });
}

void CollapseOptions(TreeView* tree) {
  if (!tree) return;
  Trap(Source("CollapseOptions"), [&] {
    if (tree->Nodes().Count() == 0) return;
    NodePtr root = RootOf(*tree);
    root->setExpanded(true);
    // Walks a copy of the child list, so the loop does not depend on the list while nodes
    // collapse. Nodes further down keep their own state.
    for (const auto& child : std::vector<NodePtr>(root->ChildNodes())) child->setExpanded(false);
  });
}

void ExpandActions(TreeView* tree) {
  if (!tree) return;
  Trap(Source("ExpandActions"), [&] {
    const int32_t count = tree->Nodes().Count();
    for (int32_t i = 1; i <= count; ++i) NodeNumber(*tree, i)->setExpanded(true);
  });
}

}  // namespace designer::MTreeViewUtil
