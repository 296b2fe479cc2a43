// The ordered keyed list under every collection of the drawing model: members
// in insertion order at 1-based positions, optional unique keys (compared
// without regard to ASCII case), appending and removal by key in constant
// time, and moving a member to the end in constant time. Positions are
// answered from an index built when first needed and rebuilt only after a
// removal or a move; a list of a few members walks its nodes instead.
// The nodes live in blocks the list owns, the first of two nodes, each next
// one as large as all before it (up to 512): an entity's points or links take
// one allocation, not one each. A removed node is reused by a later append;
// a node never moves while its member is in the list.
// Errors: a missing key 5, a position outside 1..Count 9, a duplicate key 457.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "automation/Collection.h"
#include "automation/Conversions.h"
#include "automation/Error.h"
#include "automation/Variant.h"
#include "drawing/KeyIndex.h"

namespace plotboard {

template <class T>
class KeyedList {
 public:
  using Ptr = std::shared_ptr<T>;
  struct Node {
    Ptr item;
    std::string key;  // folded; empty when the member has none
    // The neighbours in the list; next also chains the free nodes.
    Node* prev = nullptr;
    Node* next = nullptr;
  };

  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Node;
    using difference_type = std::ptrdiff_t;
    using pointer = Node*;
    using reference = Node&;
    Iterator() = default;
    explicit Iterator(Node* node) : node_(node) {}
    Node& operator*() const { return *node_; }
    Node* operator->() const { return node_; }
    Iterator& operator++() {
      node_ = node_->next;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      node_ = node_->next;
      return before;
    }
    bool operator==(const Iterator&) const = default;

   private:
    Node* node_ = nullptr;
  };

  KeyedList() = default;
  // Moving keeps the blocks, so the nodes, the key index and the position
  // index stay valid; a copy would point into the other list.
  KeyedList(KeyedList&& other) noexcept
      : newest_(std::exchange(other.newest_, nullptr)),
        capacity_(std::exchange(other.capacity_, 0)),
        head_(std::exchange(other.head_, nullptr)),
        tail_(std::exchange(other.tail_, nullptr)),
        free_(std::exchange(other.free_, nullptr)),
        count_(std::exchange(other.count_, 0)),
        keys_(std::move(other.keys_)),
        index_(std::move(other.index_)),
        indexValid_(std::exchange(other.indexValid_, false)) {
    other.index_.clear();
  }
  // The members held before are released after the new ones are in place.
  KeyedList& operator=(KeyedList&& other) noexcept {
    KeyedList taken(std::move(other));
    Swap(taken);
    return *this;
  }
  KeyedList(const KeyedList&) = delete;
  KeyedList& operator=(const KeyedList&) = delete;
  // Releases the members block by block, the last block made first, each
  // block as soon as its members are gone, after the indexes. Freeing a
  // large block while small freed chunks lie around makes the allocator join
  // them all and hand memory back to the system, which the next drawing then
  // faults in again page by page; so no large block goes last.
  ~KeyedList() {
    std::vector<std::pair<Node*, T*>>().swap(index_);
    keys_.Clear();
    while (newest_) {
      Block* block = newest_;
      Node* nodes = NodesOf(block);
      for (size_t k = 0; k < block->size; ++k) nodes[k].item.reset();
      newest_ = block->older;
      for (size_t k = 0; k < block->size; ++k) nodes[k].~Node();
      block->~Block();
      ::operator delete(static_cast<void*>(block));
    }
  }

  int32_t Count() const { return count_; }

  // Appends the member, under the key when it is not empty (457 when taken).
  // Room for the key and the node is made first, so a failure leaves the
  // list as it was.
  void Add(Ptr item, const std::string& key = {}) {
    if (key.empty()) {
      Append(Link(std::move(item), {}));
      return;
    }
    const uint64_t hash = Keys::HashOf(key);
    if (keys_.Find(key, hash)) automation::Raise(automation::errDuplicateKey);
    keys_.Prepare();
    Node* node = Link(std::move(item), Fold(key));
    keys_.Put(hash, node);
    Append(node);
  }

  // Appends the member under its key unless the key is taken (one without a
  // key always); whether it was appended.
  bool TryAdd(Ptr item, std::string key) {
    if (key.empty()) {
      Append(Link(std::move(item), {}));
      return true;
    }
    FoldInPlace(key);
    const uint64_t hash = Keys::HashOf(key);
    if (keys_.Find(key, hash)) return false;
    keys_.Prepare();
    Node* node = Link(std::move(item), std::move(key));
    keys_.Put(hash, node);
    Append(node);
    return true;
  }

  // Room for n members, keyed or not, without growing.
  void Reserve(size_t n) {
    keys_.Reserve(n);
    if (n > capacity_) AddBlock(n - capacity_);
    if (indexValid_) index_.reserve(n);
  }

  // By position (a number) or key (a text).
  const Ptr& Item(const automation::Variant& index) const { return Find(index)->item; }
  const Ptr& At(int32_t position) const { return NodeAt(position)->item; }
  // The member at a position without touching its list node (hot loops).
  T* RawAt(int32_t position) const {
    if (position < 1 || position > count_) automation::Raise(automation::errSubscript);
    if (count_ <= kWalked) return NodeAt(position)->item.get();
    Index();
    return index_[size_t(position - 1)].second;
  }
  // Calls f(member) for each member in order, from the position index
  // without touching the list's nodes (hot loops).
  template <class F>
  void ForEachRaw(F&& f) const {
    if (count_ <= kWalked) {
      for (Node* n = head_; n; n = n->next) f(*n->item);
      return;
    }
    Index();
    for (const auto& entry : index_) f(*entry.second);
  }
  bool HasKey(const std::string& key) const { return !key.empty() && keys_.Find(key, Keys::HashOf(key)); }
  // The last member without the position index (which a move or removal
  // leaves to be rebuilt); 9 when empty.
  const Ptr& Last() const {
    if (!tail_) automation::Raise(automation::errSubscript);
    return tail_->item;
  }

  void Remove(const automation::Variant& index) { Erase(Find(index)); }
  void RemoveKey(const std::string& key) { Erase(FindKey(key)); }

  // Takes the member out and appends it again under newKey; a key held by
  // another member raises 457 and leaves the member where it was.
  void MoveToEnd(const automation::Variant& index, const std::string& newKey) {
    Node* node = Find(index);
    std::string folded = Fold(newKey);
    const uint64_t hash = Keys::HashOf(folded);
    if (!folded.empty()) {
      Node* const* holder = keys_.Find(folded, hash);
      if (holder && *holder != node) automation::Raise(automation::errDuplicateKey);
      keys_.Prepare();
    }
    if (!node->key.empty()) keys_.Erase(node);
    node->key.swap(folded);
    Unlink(node);
    LinkLast(node);
    if (!node->key.empty()) keys_.Put(hash, node);
    indexValid_ = false;
  }

  // Releases every member, in order, and the memory of the nodes.
  void Clear() { KeyedList released(std::move(*this)); }

  Iterator begin() const { return Iterator(head_); }
  Iterator end() const { return Iterator(); }

  // The members as a platform collection without keys, for the persister.
  std::shared_ptr<automation::Collection> ToCollection() const {
    auto col = std::make_shared<automation::Collection>();
    col->Reserve(size_t(count_));
    for (Node* n = head_; n; n = n->next) col->Append(automation::Variant(automation::ObjectPtr(n->item)));
    return col;
  }

  // The members of a restored collection, in order and without keys; a value
  // that is not a T raises 13 and leaves this list as it was.
  void FromCollection(const automation::Variant& value) {
    auto col = std::dynamic_pointer_cast<automation::Collection>(ObjectOf(value));
    if (!col) automation::Raise(automation::errTypeMismatch);
    KeyedList fresh;
    for (const auto& e : *col) {
      auto item = std::dynamic_pointer_cast<T>(ObjectOf(e.item));
      if (!item) automation::Raise(automation::errTypeMismatch);
      fresh.Add(item);
    }
    *this = std::move(fresh);
  }

 private:
  using Keys = KeyIndex<Node*>;
  // Lists of at most this many members answer positions by walking.
  static constexpr int32_t kWalked = 4;
  static constexpr size_t kFirstBlock = 2;
  static constexpr size_t kLargestBlock = 512;

  static automation::ObjectPtr ObjectOf(const automation::Variant& v) {
    if (!v.IsObject()) automation::Raise(automation::errTypeMismatch);
    return v.Object();
  }

  static void FoldInPlace(std::string& s) {
    for (char& c : s)
      if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  static std::string Fold(const std::string& key) {
    std::string s = key;
    FoldInPlace(s);
    return s;
  }

  Node* Find(const automation::Variant& index) const {
    if (index.IsString()) return FindKey(index.String());
    if (index.IsObject() || index.IsMissing() || index.IsNull()) automation::Raise(automation::errInvalidCall);
    double d = automation::CDbl(index);
    if (!(d >= -2147483648.0 && d <= 2147483647.0)) automation::Raise(automation::errSubscript);
    return NodeAt(automation::CLng(index));
  }

  Node* FindKey(const std::string& key) const {
    Node* const* node = key.empty() ? nullptr : keys_.Find(key, Keys::HashOf(key));
    if (!node) automation::Raise(automation::errInvalidCall);
    return *node;
  }

  Node* NodeAt(int32_t position) const {
    if (position < 1 || position > count_) automation::Raise(automation::errSubscript);
    if (count_ <= kWalked) {
      Node* n = head_;
      while (--position > 0) n = n->next;
      return n;
    }
    Index();
    return index_[size_t(position - 1)].first;
  }

  // A block of n free nodes: one allocation, the block's header and then
  // its nodes, the header chaining the blocks from the newest.
  struct Block {
    Block* older;
    size_t size;
  };
  static_assert(sizeof(Block) % alignof(Node) == 0);

  static Node* NodesOf(Block* block) {
    return std::launder(reinterpret_cast<Node*>(reinterpret_cast<std::byte*>(block) + sizeof(Block)));
  }

  void AddBlock(size_t n) {
    void* raw = ::operator new(sizeof(Block) + n * sizeof(Node));
    Block* block = ::new (raw) Block{newest_, n};
    auto* nodes = reinterpret_cast<std::byte*>(block) + sizeof(Block);
    for (size_t k = 0; k < n; ++k) ::new (nodes + k * sizeof(Node)) Node();
    Node* first = NodesOf(block);
    for (size_t k = 0; k + 1 < n; ++k) first[k].next = &first[k + 1];
    first[n - 1].next = free_;
    newest_ = block;
    free_ = first;
    capacity_ += n;
  }

  // A free node holding the member, linked last.
  Node* Link(Ptr item, std::string key) {
    if (!free_) AddBlock(std::clamp(capacity_, kFirstBlock, kLargestBlock));
    Node* node = free_;
    free_ = node->next;
    node->item = std::move(item);
    node->key = std::move(key);
    LinkLast(node);
    ++count_;
    return node;
  }

  void LinkLast(Node* node) {
    node->prev = tail_;
    node->next = nullptr;
    (tail_ ? tail_->next : head_) = node;
    tail_ = node;
  }

  void Unlink(Node* node) {
    (node->prev ? node->prev->next : head_) = node->next;
    (node->next ? node->next->prev : tail_) = node->prev;
  }

  void Append(Node* node) {
    if (indexValid_) index_.emplace_back(node, node->item.get());
  }

  void Index() const {
    if (indexValid_) return;
    index_.clear();
    index_.reserve(size_t(count_));
    for (Node* n = head_; n; n = n->next) index_.emplace_back(n, n->item.get());
    indexValid_ = true;
  }

  // Unlinks the node and frees it; its member is released last, when the
  // list is already whole again.
  void Erase(Node* node) {
    if (!node->key.empty()) keys_.Erase(node);
    Unlink(node);
    --count_;
    indexValid_ = false;
    Ptr item = std::move(node->item);
    std::string().swap(node->key);
    node->prev = nullptr;
    node->next = free_;
    free_ = node;
  }

  void Swap(KeyedList& other) noexcept {
    std::swap(newest_, other.newest_);
    std::swap(capacity_, other.capacity_);
    std::swap(head_, other.head_);
    std::swap(tail_, other.tail_);
    std::swap(free_, other.free_);
    std::swap(count_, other.count_);
    std::swap(keys_, other.keys_);
    std::swap(index_, other.index_);
    std::swap(indexValid_, other.indexValid_);
  }

  Block* newest_ = nullptr;
  size_t capacity_ = 0;  // nodes in all blocks
  Node* head_ = nullptr;
  Node* tail_ = nullptr;
  Node* free_ = nullptr;
  int32_t count_ = 0;
  KeyIndex<Node*> keys_;
  mutable std::vector<std::pair<Node*, T*>> index_;  // by position; the node and its member
  mutable bool indexValid_ = false;                  // whether index_ holds every member
};

}  // namespace plotboard
