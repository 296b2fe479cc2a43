/*
 * Builds and walks a tree whose nodes are owned by one flat, numbered collection, while raw links
 * between neighbours give their order under a parent. Adding and removing must therefore update
 * both the collection and a NodeList. Nodes report changes through tree_, which raises one of two
 * revision counters and calls Changed; cut nulls tree_ when a node leaves, so a node held
 * elsewhere then acts alone. User actions on a node check that it belongs to this tree before they
 * select, expand or relabel it.
 */
#include "forms/TreeView.h"

#include <algorithm>

#include "automation/Error.h"

namespace forms {

namespace {
thread_local uint64_t lastNodeId = 0;
}  // namespace

const std::vector<std::shared_ptr<Node>>& NodeList::Nodes() const {
  if (!listed_) {
    nodes_.clear();
    nodes_.reserve(size_t(count_));
    for (Node* n = first_; n; n = n->next_) nodes_.push_back(n->shared_from_this());
    listed_ = true;
  }
  return nodes_;
}

void NodeList::InsertBefore(Node& node, Node* before) {
  // The links of node are set first, because before->prev_ is overwritten below. Putting X before
  // B in the list A, B gives X the neighbours A and B, then points A's next_ and B's prev_ at X;
  // where a neighbour is missing, first_ or last_ is set instead.
  node.next_ = before;
  node.prev_ = before ? before->prev_ : last_;
  (node.prev_ ? node.prev_->next_ : first_) = &node;
  (before ? before->prev_ : last_) = &node;
  ++count_;
  listed_ = false;
}

void NodeList::Unlink(Node& node) {
  (node.prev_ ? node.prev_->next_ : first_) = node.next_;
  (node.next_ ? node.next_->prev_ : last_) = node.prev_;
  node.prev_ = node.next_ = nullptr;
  --count_;
  listed_ = false;
}

void NodeList::Reset() {
  first_ = last_ = nullptr;
  count_ = 0;
  nodes_.clear();
  // The emptied cache already matches the empty list, so no rebuild is due.
  listed_ = true;
}

Node::Node(TreeView* tree, std::string key, std::string text, automation::Variant image)
    : KeyedItem(std::move(key)), tree_(tree), text_(std::move(text)), image_(std::move(image)), id_(++lastNodeId) {}

void Node::setText(std::string v) {
  if (text_ == v) return;
  text_ = std::move(v);
  if (tree_) tree_->structureChanged();
}

void Node::setImage(automation::Variant v) {
  image_ = std::move(v);
  if (tree_) tree_->structureChanged();
}

NodeList* Node::siblings() const {
  if (!tree_) return nullptr;
  if (auto p = parent_.lock()) return &p->children_;
  return &tree_->top_;
}

void Node::cut() {
  tree_ = nullptr;
  parent_.reset();
  children_.Reset();
  prev_ = next_ = nullptr;
}

std::shared_ptr<Node> Node::Child() const { return Share(children_.First()); }

std::shared_ptr<Node> Node::Next() const { return tree_ ? Share(next_) : nullptr; }

std::shared_ptr<Node> Node::Previous() const { return tree_ ? Share(prev_) : nullptr; }

std::shared_ptr<Node> Node::FirstSibling() const {
  const auto* list = siblings();
  return list ? Share(list->First()) : nullptr;
}

std::shared_ptr<Node> Node::LastSibling() const {
  const auto* list = siblings();
  return list ? Share(list->Last()) : nullptr;
}

std::shared_ptr<Node> Node::Root() const {
  if (!tree_) return nullptr;
  std::shared_ptr<const Node> n = shared_from_this();
  while (auto p = n->parent_.lock()) n = p;
  return std::const_pointer_cast<Node>(n);
}

void Node::setExpanded(bool v) {
  if (expanded_ == v) return;
  expanded_ = v;
  if (!tree_) return;
  // Held in a local, so the event still goes to this tree if the node is removed, and tree_
  // nulled, in the meantime.
  TreeView& tree = *tree_;
  tree.stateChanged();
  if (v) tree.Expand(*this);
  else tree.Collapse(*this);
}

bool Node::Selected() const { return tree_ && tree_->selected_.lock().get() == this; }

void Node::setSelected(bool v) {
  if (!tree_) return;
  if (v) tree_->setSelectedItem(shared_from_this());
  else if (Selected()) tree_->setSelectedItem(nullptr);
}

std::shared_ptr<Node> TreeNodes::Add(const std::shared_ptr<Node>& relative, std::optional<int16_t> relationship,
                                     const std::string& key, const std::string& text,
                                     const automation::Variant& image) {
  // Without a relative the relationship is still range-checked but has no further effect: the node
  // goes to the end of the top level.
  const int16_t how = relationship.value_or(relative ? tvwNext : tvwLast);
  if (how < tvwFirst || how > tvwChild) automation::Raise(automation::errInvalidCall);
  if (relative && relative->tree_ != &tree_) automation::Raise(automation::errCtlElementNotFound);
  all_.CheckInsert(all_.Count() + 1, key);
  auto node = std::make_shared<Node>(&tree_, key, text, image);
  NodeList* list = &tree_.top_;
  Node* before = nullptr;
  if (relative) {
    if (how == tvwChild) {
      list = &relative->children_;
      node->parent_ = relative;
    } else {
      node->parent_ = relative->parent_;
      list = relative->siblings();
      // Among siblings A, B, C with relative B, tvwFirst inserts before A, tvwNext before C and
      // tvwPrevious before B; nullptr means the end, which is also what tvwNext yields when the
      // relative is the last sibling.
      before = how == tvwFirst  ? list->First()
               : how == tvwLast ? nullptr
               : how == tvwNext ? relative->next_
                                : relative.get();
    }
  }
  all_.Insert(all_.Count() + 1, node);
  list->InsertBefore(*node, before);
  tree_.structureChanged();
  return node;
}

void TreeNodes::detach(Node& node) {
  // The collection owns the nodes: keep them until every link is cut.
  std::vector<std::shared_ptr<Node>> going{node.shared_from_this()};
  // Uses an index, not an iterator, since push_back may reallocate going. The list grows while it
  // is read: A with children B and C, and D under B, gives A, B, C, D. Cutting waits until the
  // list is complete, because cut clears the links followed here.
  for (size_t i = 0; i < going.size(); ++i)
    for (Node* c = going[i]->children_.First(); c; c = c->next_) going.push_back(c->shared_from_this());
  for (auto& n : going) {
    all_.Erase(*n);
    n->cut();
  }
}

void TreeNodes::Remove(const std::shared_ptr<Node>& node) {
  if (!node || node->tree_ != &tree_) automation::Raise(automation::errCtlElementNotFound);
  std::shared_ptr<Node> keep = node;
  // Must be worked out before detach, which clears the parent links climbed here. The selection
  // also goes when the selected node is a deeper descendant of the removed one.
  const bool selectionGoes = [&] {
    for (auto s = tree_.selected_.lock(); s; s = s->Parent())
      if (s == node) return true;
    return false;
  }();
  node->siblings()->Unlink(*node);
  detach(*node);
  // selected_ is weak, but a removed node that is held elsewhere would still lock, so it is
  // cleared explicitly.
  if (selectionGoes) tree_.selected_.reset();
  tree_.structureChanged();
}

void TreeNodes::Remove(const automation::Variant& indexOrKey) { Remove(all_.Item(indexOrKey)); }

void TreeNodes::Clear() {
  for (auto& n : all_.All()) n->cut();
  all_.Clear();
  tree_.top_.Reset();
  tree_.selected_.reset();
  tree_.structureChanged();
}

TreeView::TreeView() : Control("TreeView") { setDefaultColors(vbWindowText, vbWindowBackground); }

TreeView::~TreeView() {
  top_.Reset();
  // Nodes held elsewhere outlive the tree and must not keep a pointer to it.
  for (auto& n : nodes_.All()) n->cut();
}

void TreeView::setSelectedItem(const std::shared_ptr<Node>& node) {
  if (node && node->tree_ != this) automation::Raise(automation::errInvalidCall);
  if (selected_.lock() == node) return;
  selected_ = node;
  stateChanged();
}

void TreeView::setImageList(std::shared_ptr<forms::ImageList> list) {
  imageList_ = std::move(list);
  structureChanged();
}

std::shared_ptr<forms::Picture> TreeView::PictureOf(const Node& node) const {
  return imageList_ ? imageList_->PictureOf(node.Image()) : nullptr;
}

void TreeView::UserNodeClick(Node& node) {
  if (!Enabled() || node.tree_ != this) return;
  setSelectedItem(node.shared_from_this());
  NodeClick(node);
}

void TreeView::UserExpand(Node& node, bool expanded) {
  if (!Enabled() || node.tree_ != this) return;
  node.setExpanded(expanded);
}

void TreeView::UserScroll(int32_t row) {
  if (row < 0 || row == topRow_) return;
  topRow_ = row;
  stateChanged();
}

std::shared_ptr<Node> TreeView::HitTest(float x, float y) const {
  if (x < 0 || x >= Width() || y < kBorderTwips) return nullptr;
  // With a top row of 2, y = 600 gives (600 - 15) / 270 = 2 whole rows, plus 2 = 4, which is the
  // fifth row counted from the start of the tree.
  int64_t wanted = int64_t((y - kBorderTwips) / kRowHeight) + topRow_;
  // Pre-order over the shown rows: into expanded nodes, then on to the next
  // sibling of the nearest node that has one.
  Node* n = top_.First();
  while (n) {
    if (wanted-- == 0) return n->shared_from_this();
    if (n->expanded_ && n->children_.First()) {
      n = n->children_.First();
      continue;
    }
    while (n && !n->next_) n = n->parent_.lock().get();
    if (n) n = n->next_;
  }
  return nullptr;
}

void TreeView::StartLabelEdit() {
  auto node = SelectedItem();
  if (!node) return;
  int16_t cancel = 0;
  BeforeLabelEdit(cancel);
  if (cancel) return;
  editing_ = node;
  stateChanged();
}

void TreeView::UserEndLabelEdit(bool escaped, const std::string& text) {
  auto node = editing_.lock();
  // Cleared before the event, so EditingNode already returns nullptr in an AfterLabelEdit handler.
  editing_.reset();
  if (node && !escaped && node->tree_ == this) {
    int16_t cancel = 0;
    std::string newText = text;
    AfterLabelEdit(cancel, newText);
    // The tree is checked again because a handler may have removed the node.
    if (!cancel && node->tree_ == this) node->setText(newText);
  }
  // The view shows the model's text again, whatever the editor held.
  structureChanged();
}

void TreeView::structureChanged() {
  ++structure_;
  Changed();
}

void TreeView::stateChanged() {
  ++state_;
  Changed();
}

}  // namespace forms
