// The options-and-actions tree: a decision's option ("^"), action ("!") and
// help ("?") lines as nodes of a tree view under one root node, and every
// operation on it. The module keeps no state: each procedure works on the
// tree it is given, traps its own errors and reports them under
// "MTreeViewUtil.<procedure>"; a result not yet set stays empty. A missing
// tree (nullptr) makes the loading, saving and adding procedures do nothing.
//
// Where nodes go: the root holds the pre-actions, then the options; an
// option holds its actions and its help; a block node (text beginning "!IF"
// or "!ELSE") holds the actions of its branch; the lines of one conditional
// are siblings. The lines are the pre-order of the tree below the root.
// Node numbers are the tree's: 1-based in the order nodes were added, the
// root node 1, 0 for none.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "automation/Collection.h"
#include "forms/ImageList.h"
#include "forms/TreeView.h"

namespace designer::MTreeViewUtil {

using NodePtr = std::shared_ptr<forms::Node>;
using Lines = std::shared_ptr<automation::Collection>;

// The root node's text.
inline constexpr const char* kRootText = "Options and Actions";

// Where the main window's list imgOptAct ("root", "option", "action",
// "help") comes from; the loading and adding procedures set it as the tree's
// picture list. Without a source the tree keeps the list it has.
void SetOptActImages(std::function<std::shared_ptr<forms::ImageList>()> source);

// Empties the tree and builds it from the lines (texts, or objects whose
// default value is the text): the root, then each line placed by its first
// characters; a "?" before the first option, an empty line and any other
// first character are dropped. "!ENDIF", "!ELSE" and "!ELSEIF" with no
// action before them become the last child of the current option (of the
// root before the first option), and one with no open block stays after the
// action before it, so the line order is kept.
void LoadOptionsAndActions(forms::TreeView* tree, const Lines& lines);
// A new list of the texts of every node below the root, in pre-order; empty
// for a tree of the root alone or without nodes; nullptr without a tree.
Lines SaveOptionsAndActions(forms::TreeView* tree);
// One line per node below the root in pre-order, after one TAB per level
// (none for the root's children), each line ended by CR LF; "" for a tree
// without nodes.
std::string TreeViewToAdvanced(forms::TreeView* tree);
// Splits the text at CR LF (not inside double quotes), drops from each line
// what comes before its first "^", "!" or "?" (a line with none is dropped),
// loads the lines and expands the root. Indentation is not read.
void AdvancedToTreeView(const std::string& text, forms::TreeView* tree);

// Adds an option ("^" put in front when missing) at node number N (0 = the
// end of the root's children) and selects it; focus when the tree is
// visible. A number naming no node is reported and adds nothing.
NodePtr AddOption(forms::TreeView* tree, std::string text, int32_t node);
// Adds an action ("!" put in front when missing) after or under node N
// (missing, 0 or 1: first under the root) and selects it; focus when the
// tree is visible. A number naming no node is reported and adds nothing.
NodePtr AddAction(forms::TreeView* tree, std::string text, int32_t node = 0);
// Adds help ("?" put in front when missing) as the last child of the option
// that holds node N, or of the nearest option before it, and selects it.
// Nothing (no node) without a number, for the root, a pre-action, a number
// naming no node (reported) or an option that already has help.
NodePtr AddHelp(forms::TreeView* tree, std::string text, std::optional<int32_t> node);

// Move the selected node one step up or down across branches, blocks and
// options: it is re-created at its new place with its sub-nodes in order
// (new numbers at the end), selected, and the old one removed. The root and
// the ends of the root's children do not move.
void MoveNodeUp(forms::TreeView* tree);
void MoveNodeDown(forms::TreeView* tree);
// Whether the selected node has a previous (next) sibling, or its parent
// has; false without a selection and for the root. Up is also enabled for
// the first node of a block, which MoveNodeUp moves out before the block.
bool EnableUp(forms::TreeView* tree);
bool EnableDown(forms::TreeView* tree);

// The root's children from the first option on, each without its first
// character, joined by "|"; "" when there is none. An entry that is empty
// after the cut adds nothing.
std::string GetOptions(forms::TreeView* tree);
// The first node by number whose text equals the text exactly; nullptr for none.
NodePtr GetNode(forms::TreeView* tree, const std::string& text);
// Empties the target and copies the source's top-level nodes and all below
// them, texts and pictures only (no expansion, selection or picture list).
void CopyTreeView(forms::TreeView* source, forms::TreeView* target);
// Expands the root and collapses its children.
void CollapseOptions(forms::TreeView* tree);
// Expands every node.
void ExpandActions(forms::TreeView* tree);

// The helpers of the above: append the texts below a node in pre-order;
// the lines below a node from a level of TABs on; copy the children of a
// source node below a target node of the target collection.
void SaveChildNodes(automation::Collection& list, const forms::Node& node);
std::string GetSubNodes(const forms::Node& node, int16_t level);
void CopySubNodes(const forms::Node& source, const NodePtr& target, forms::TreeNodes& nodes);

}  // namespace designer::MTreeViewUtil
