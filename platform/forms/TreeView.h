// The tree view: nodes with a key, a text, a picture of the tree's image
// list and a tag, each under a parent or at the top level. Nodes are
// numbered from 1 in the order they were added and renumbered when one is
// removed. The tree raises NodeClick, Expand and Collapse; its mouse and key
// events are the control's own. Adding, removing and moving between
// neighbours cost a constant each; the lists of nodes (ChildNodes,
// TopNodes, All) are made again on their first read after a change.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "automation/Variant.h"
#include "forms/Control.h"
#include "forms/ImageList.h"
#include "forms/KeyedItems.h"

namespace forms {

class TreeView;
class Node;

// The nodes under one parent, or at the top level, linked in their order.
class NodeList {
 public:
  int32_t Count() const { return count_; }
  Node* First() const { return first_; }
  Node* Last() const { return last_; }
  // The nodes in order; valid until the list next changes and is read.
  const std::vector<std::shared_ptr<Node>>& Nodes() const;
  // Links node in before another of the list (nullptr: at the end).
  void InsertBefore(Node& node, Node* before);
  // Takes node out of the list.
  void Unlink(Node& node);
  // Forgets every node without touching them.
  void Reset();

 private:
  Node* first_ = nullptr;
  Node* last_ = nullptr;
  int32_t count_ = 0;
  mutable std::vector<std::shared_ptr<Node>> nodes_;
  mutable bool listed_ = true;
};

// Where Nodes.Add puts a node, relative to another one.
enum TreeRelationship : int16_t { tvwFirst = 0, tvwLast = 1, tvwNext = 2, tvwPrevious = 3, tvwChild = 4 };

class Node : public KeyedItem, public std::enable_shared_from_this<Node> {
 public:
  Node(TreeView* tree, std::string key, std::string text, automation::Variant image);
  const std::string& Text() const { return text_; }
  void setText(std::string v);
  // A key or a 1-based number of the tree's image list; Empty for none.
  const automation::Variant& Image() const { return image_; }
  void setImage(automation::Variant v);
  const automation::Variant& Tag() const { return tag_; }
  void setTag(automation::Variant v) { tag_ = std::move(v); }

  // nullptr at the top level, and for every relation of a removed node.
  std::shared_ptr<Node> Parent() const { return parent_.lock(); }
  // The first child, or nullptr.
  std::shared_ptr<Node> Child() const;
  int32_t Children() const { return children_.Count(); }
  // The children in order; valid until the tree next changes.
  const std::vector<std::shared_ptr<Node>>& ChildNodes() const { return children_.Nodes(); }
  std::shared_ptr<Node> Next() const;
  std::shared_ptr<Node> Previous() const;
  std::shared_ptr<Node> FirstSibling() const;
  std::shared_ptr<Node> LastSibling() const;
  // The top-level node this one lies under (itself at the top level).
  std::shared_ptr<Node> Root() const;

  // Expanding or collapsing raises the tree's Expand or Collapse.
  bool Expanded() const { return expanded_; }
  void setExpanded(bool v);
  bool Selected() const;
  void setSelected(bool v);

  // The tree the node is in; nullptr once it was removed.
  TreeView* Tree() const { return tree_; }
  // A number no other node of the thread ever has, for the views.
  uint64_t Id() const { return id_; }

 private:
  friend class TreeView;
  friend class TreeNodes;
  friend class NodeList;
  // The list the node is in: its parent's children or the top level.
  NodeList* siblings() const;
  static std::shared_ptr<Node> Share(Node* n) { return n ? n->shared_from_this() : nullptr; }
  // Leaves the node with no tree and no relations.
  void cut();
  TreeView* tree_;
  std::weak_ptr<Node> parent_;
  // The tree's collection owns its nodes; these links only point.
  NodeList children_;
  Node* prev_ = nullptr;
  Node* next_ = nullptr;
  std::string text_;
  automation::Variant image_, tag_;
  bool expanded_ = false;
  uint64_t id_;
};

// The tree's Nodes collection.
class TreeNodes {
 public:
  explicit TreeNodes(TreeView& tree) : tree_(tree) {}
  // Adds a node: without a relative at the end of the top level; otherwise
  // as the relative's first or last sibling, directly after or before it, or
  // as its last child (tvwNext when no relationship is given). A key already
  // used raises 35602, a relative not in this tree 35601, a relationship
  // outside 0..4 5. The new node is the last by number.
  std::shared_ptr<Node> Add(const std::shared_ptr<Node>& relative = nullptr,
                            std::optional<int16_t> relationship = std::nullopt, const std::string& key = "",
                            const std::string& text = "", const automation::Variant& image = {});
  int32_t Count() const { return all_.Count(); }
  // By number (35600 outside the nodes) or by key (35601 when none has it).
  std::shared_ptr<Node> Item(const automation::Variant& indexOrKey) const { return all_.Item(indexOrKey); }
  std::shared_ptr<Node> Find(std::string_view key) const { return all_.Find(key); }
  // Removes the node and everything under it.
  void Remove(const automation::Variant& indexOrKey);
  void Remove(const std::shared_ptr<Node>& node);
  void Clear();
  const std::vector<std::shared_ptr<Node>>& All() const { return all_.All(); }

 private:
  // Takes the node and everything under it out of the tree and unlinks them.
  void detach(Node& node);
  TreeView& tree_;
  KeyedItems<Node> all_;
};

class TreeView : public Control {
 public:
  TreeView();
  ~TreeView() override;
  TreeNodes& Nodes() { return nodes_; }
  const TreeNodes& Nodes() const { return nodes_; }
  // The top-level nodes in their order.
  const std::vector<std::shared_ptr<Node>>& TopNodes() const { return top_.Nodes(); }

  // The selected node, or nullptr.
  std::shared_ptr<Node> SelectedItem() const { return selected_.lock(); }
  // Selects a node of this tree (5 for another tree's), nullptr for none.
  void setSelectedItem(const std::shared_ptr<Node>& node);
  const std::shared_ptr<forms::ImageList>& ImageList() const { return imageList_; }
  void setImageList(std::shared_ptr<forms::ImageList> list);
  // The picture a node shows, or nullptr (no list, no image, or a key the
  // list does not have).
  std::shared_ptr<forms::Picture> PictureOf(const Node& node) const;

  automation::Event<Node&> NodeClick;
  automation::Event<Node&> Expand;
  automation::Event<Node&> Collapse;

  // A person clicks a node (it becomes the selected one, then NodeClick), or
  // opens or closes it. Nothing happens on a disabled tree.
  void UserNodeClick(Node& node);
  void UserExpand(Node& node, bool expanded);

  // The rows a person sees are the top-level nodes and, in pre-order, the
  // children of expanded nodes; each row is kRowHeight twips high, below a
  // border of kBorderTwips, from the row TopRow() (0-based) on.
  static constexpr float kRowHeight = 270;
  static constexpr float kBorderTwips = 15;
  int32_t TopRow() const { return topRow_; }
  // A person scrolls the rows so that row becomes the first shown.
  void UserScroll(int32_t row);
  // The node of the row under a point of the control (twips), or nullptr.
  std::shared_ptr<Node> HitTest(float x, float y) const;

  // Opens the selected node's label for editing, unless nothing is selected
  // or a BeforeLabelEdit handler sets its Cancel.
  void StartLabelEdit();
  // The node whose label is being edited, or nullptr.
  std::shared_ptr<Node> EditingNode() const { return editing_.lock(); }
  // A person ends the edit: with Escape nothing changes; otherwise
  // AfterLabelEdit(Cancel, NewString) is raised and, unless a handler sets
  // Cancel, the node takes NewString.
  void UserEndLabelEdit(bool escaped, const std::string& text);
  automation::Event<int16_t&> BeforeLabelEdit;
  automation::Event<int16_t&, std::string&> AfterLabelEdit;

  // What a view must read again: StructureRevision() counts the changes of
  // nodes, texts and pictures, StateRevision() those of selection and
  // expansion.
  uint64_t StructureRevision() const { return structure_; }
  uint64_t StateRevision() const { return state_; }

 private:
  friend class Node;
  friend class TreeNodes;
  void structureChanged();
  void stateChanged();
  TreeNodes nodes_{*this};
  NodeList top_;
  std::weak_ptr<Node> selected_, editing_;
  int32_t topRow_ = 0;
  std::shared_ptr<forms::ImageList> imageList_;
  uint64_t structure_ = 0, state_ = 0;
};

}  // namespace forms
