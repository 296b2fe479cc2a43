#include "forms/TreeView.h"

#include <algorithm>

#include "automation/Error.h"

namespace forms {

namespace {
thread_local uint64_t lastNodeId = 0;
}  // namespace

void Node::renumber(std::vector<std::shared_ptr<Node>>& list, size_t from) {
  for (size_t i = from; i < list.size(); ++i) list[i]->pos_ = i;
}

Node::~Node() {
  std::vector<std::shared_ptr<Node>> pending = std::move(children_);
  while (!pending.empty()) {
    std::shared_ptr<Node> n = std::move(pending.back());
    pending.pop_back();
    if (n.use_count() == 1)
      for (auto& c : n->children_) pending.push_back(std::move(c));
  }
}

size_t Node::position() const {
  const auto* list = siblings();
  if (!list || pos_ >= list->size() || (*list)[pos_].get() != this) return list ? list->size() : 0;
  return pos_;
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

const std::vector<std::shared_ptr<Node>>* Node::siblings() const {
  if (!tree_) return nullptr;
  if (auto p = parent_.lock()) return &p->children_;
  return &tree_->top_;
}

std::shared_ptr<Node> Node::Child() const { return children_.empty() ? nullptr : children_.front(); }

std::shared_ptr<Node> Node::Next() const {
  const auto* list = siblings();
  if (!list) return nullptr;
  size_t i = position();
  return i + 1 < list->size() ? (*list)[i + 1] : nullptr;
}

std::shared_ptr<Node> Node::Previous() const {
  const auto* list = siblings();
  if (!list) return nullptr;
  size_t i = position();
  return i > 0 && i < list->size() ? (*list)[i - 1] : nullptr;
}

std::shared_ptr<Node> Node::FirstSibling() const {
  const auto* list = siblings();
  return list && !list->empty() ? list->front() : nullptr;
}

std::shared_ptr<Node> Node::LastSibling() const {
  const auto* list = siblings();
  return list && !list->empty() ? list->back() : nullptr;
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
  TreeView& tree = *tree_;
  tree.stateChanged();
  if (v)
    tree.Expand(*this);
  else
    tree.Collapse(*this);
}

bool Node::Selected() const { return tree_ && tree_->selected_.lock().get() == this; }

void Node::setSelected(bool v) {
  if (!tree_) return;
  if (v)
    tree_->setSelectedItem(shared_from_this());
  else if (Selected())
    tree_->setSelectedItem(nullptr);
}

std::shared_ptr<Node> TreeNodes::Add(const std::shared_ptr<Node>& relative, std::optional<int16_t> relationship,
                                     const std::string& key, const std::string& text,
                                     const automation::Variant& image) {
  const int16_t how = relationship.value_or(relative ? tvwNext : tvwLast);
  if (how < tvwFirst || how > tvwChild) automation::Raise(automation::errInvalidCall);
  if (relative && relative->tree_ != &tree_) automation::Raise(automation::errCtlElementNotFound);
  all_.CheckInsert(all_.Count() + 1, key);
  auto node = std::make_shared<Node>(&tree_, key, text, image);
  std::vector<std::shared_ptr<Node>>* list = &tree_.top_;
  size_t at = list->size();
  if (relative) {
    if (how == tvwChild) {
      list = &relative->children_;
      at = list->size();
      node->parent_ = relative;
    } else {
      node->parent_ = relative->parent_;
      list = const_cast<std::vector<std::shared_ptr<Node>>*>(relative->siblings());
      const size_t i = relative->position();
      at = how == tvwFirst ? 0 : how == tvwLast ? list->size() : how == tvwNext ? i + 1 : i;
    }
  }
  all_.Insert(all_.Count() + 1, node);
  list->insert(list->begin() + ptrdiff_t(at), node);
  Node::renumber(*list, at);
  tree_.structureChanged();
  return node;
}

void TreeNodes::detach(Node& node) {
  // A leaf leaves at its own number, without a pass over every node.
  if (node.children_.empty()) {
    node.tree_ = nullptr;
    all_.Erase(node.Index());
    return;
  }
  std::vector<Node*> pending{&node};
  while (!pending.empty()) {
    Node* n = pending.back();
    pending.pop_back();
    n->tree_ = nullptr;
    for (auto& child : n->children_) pending.push_back(child.get());
  }
  all_.EraseIf([](const Node& n) { return n.tree_ == nullptr; });
}

void TreeNodes::Remove(const std::shared_ptr<Node>& node) {
  if (!node || node->tree_ != &tree_) automation::Raise(automation::errCtlElementNotFound);
  auto* list = const_cast<std::vector<std::shared_ptr<Node>>*>(node->siblings());
  std::shared_ptr<Node> keep = node;
  const bool selectionGoes = [&] {
    for (auto s = tree_.selected_.lock(); s; s = s->Parent())
      if (s == node) return true;
    return false;
  }();
  const size_t at = node->position();
  list->erase(list->begin() + ptrdiff_t(at));
  Node::renumber(*list, at);
  detach(*node);
  node->parent_.reset();
  if (selectionGoes) tree_.selected_.reset();
  tree_.structureChanged();
}

void TreeNodes::Remove(const automation::Variant& indexOrKey) { Remove(all_.Item(indexOrKey)); }

void TreeNodes::Clear() {
  for (auto& n : all_.All()) n->tree_ = nullptr;
  all_.Clear();
  tree_.top_.clear();
  tree_.selected_.reset();
  tree_.structureChanged();
}

TreeView::TreeView() : Control("TreeView") { setDefaultColors(vbWindowText, vbWindowBackground); }

TreeView::~TreeView() {
  for (auto& n : nodes_.All()) n->tree_ = nullptr;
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
  int64_t wanted = int64_t((y - kBorderTwips) / kRowHeight) + topRow_;
  std::vector<const std::vector<std::shared_ptr<Node>>*> lists{&top_};
  std::vector<size_t> at{0};
  while (!lists.empty()) {
    if (at.back() >= lists.back()->size()) {
      lists.pop_back();
      at.pop_back();
      continue;
    }
    const auto& n = (*lists.back())[at.back()++];
    if (wanted-- == 0) return n;
    if (n->expanded_ && !n->children_.empty()) {
      lists.push_back(&n->children_);
      at.push_back(0);
    }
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
  editing_.reset();
  if (node && !escaped && node->tree_ == this) {
    int16_t cancel = 0;
    std::string newText = text;
    AfterLabelEdit(cancel, newText);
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
