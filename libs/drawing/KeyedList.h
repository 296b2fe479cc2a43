// The ordered keyed list under every collection of the drawing model: members
// in insertion order at 1-based positions, optional unique keys (compared
// without regard to ASCII case), appending and removal by key in constant
// time, and moving a member to the end in constant time. Positions are
// answered from an index rebuilt only after a removal or a move.
// Errors: a missing key 5, a position outside 1..Count 9, a duplicate key 457.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "automation/Collection.h"
#include "automation/Conversions.h"
#include "automation/Error.h"
#include "automation/Variant.h"

namespace plotboard {

template <class T>
class KeyedList {
 public:
  using Ptr = std::shared_ptr<T>;
  struct Node {
    Ptr item;
    std::string key;  // folded; empty when the member has none
  };
  using List = std::list<Node>;

  KeyedList() = default;
  // Moving keeps the nodes, so the key map and the index stay valid; a copy
  // would point into the other list.
  KeyedList(KeyedList&&) noexcept = default;
  KeyedList& operator=(KeyedList&&) noexcept = default;
  KeyedList(const KeyedList&) = delete;
  KeyedList& operator=(const KeyedList&) = delete;

  int32_t Count() const { return int32_t(list_.size()); }

  // Appends the member, under the key when it is not empty (457 when taken).
  // One look-up: the key's slot is taken first and given back when the node
  // cannot be stored.
  void Add(Ptr item, const std::string& key = {}) {
    if (key.empty()) {
      Append(list_.insert(list_.end(), Node{std::move(item), {}}));
      return;
    }
    auto [k, fresh] = keys_.try_emplace(Fold(key));
    if (!fresh) automation::Raise(automation::errDuplicateKey);
    try {
      k->second = list_.insert(list_.end(), Node{std::move(item), k->first});
    } catch (...) {
      keys_.erase(k);
      throw;
    }
    Append(k->second);
  }

  // Appends the member under a key that is not empty unless the key is
  // taken; whether it was appended.
  bool TryAdd(Ptr item, std::string key) {
    FoldInPlace(key);
    auto [k, fresh] = keys_.try_emplace(std::move(key));
    if (!fresh) return false;
    auto it = list_.insert(list_.end(), Node{std::move(item), k->first});
    k->second = it;
    if (indexValid_) index_.emplace_back(it, it->item.get());
    return true;
  }

  void Reserve(size_t n) {
    keys_.reserve(n);
    if (indexValid_) index_.reserve(n);
  }

  // By position (a number) or key (a text).
  const Ptr& Item(const automation::Variant& index) const { return Find(index)->item; }
  const Ptr& At(int32_t position) const { return FindPosition(position)->item; }
  // The member at a position without touching its list node (hot loops).
  T* RawAt(int32_t position) const {
    if (position < 1 || position > Count()) automation::Raise(automation::errSubscript);
    Index();
    return index_[size_t(position - 1)].second;
  }
  // Calls f(member) for each member in order, from the position index
  // without touching the list's nodes (hot loops).
  template <class F>
  void ForEachRaw(F&& f) const {
    Index();
    for (const auto& entry : index_) f(*entry.second);
  }
  bool HasKey(const std::string& key) const { return keys_.count(Fold(key)) != 0; }
  // The last member without the position index (which a move or removal
  // leaves to be rebuilt); 9 when empty.
  const Ptr& Last() const {
    if (list_.empty()) automation::Raise(automation::errSubscript);
    return list_.back().item;
  }

  void Remove(const automation::Variant& index) { Erase(Find(index)); }
  void RemoveKey(const std::string& key) { Erase(FindKey(key)); }

  // Takes the member out and appends it again under newKey.
  void MoveToEnd(const automation::Variant& index, const std::string& newKey) {
    auto it = Find(index);
    if (!it->key.empty()) keys_.erase(it->key);
    std::string folded = Fold(newKey);
    if (!folded.empty() && keys_.count(folded)) {
      // The new key belongs to another member: keep this one where it was.
      if (!it->key.empty()) keys_.emplace(it->key, it);
      automation::Raise(automation::errDuplicateKey);
    }
    it->key = folded;
    list_.splice(list_.end(), list_, it);
    if (!folded.empty()) keys_.emplace(folded, it);
    indexValid_ = false;
  }

  void Clear() {
    list_.clear();
    keys_.clear();
    index_.clear();
    indexValid_ = true;
  }

  auto begin() const { return list_.begin(); }
  auto end() const { return list_.end(); }

  // The members as a platform collection without keys, for the persister.
  std::shared_ptr<automation::Collection> ToCollection() const {
    auto col = std::make_shared<automation::Collection>();
    col->Reserve(list_.size());
    for (const auto& n : list_) col->Append(automation::Variant(automation::ObjectPtr(n.item)));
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
  using Iter = typename List::iterator;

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

  Iter Find(const automation::Variant& index) const {
    if (index.IsString()) return FindKey(index.String());
    if (index.IsObject() || index.IsMissing() || index.IsNull()) automation::Raise(automation::errInvalidCall);
    double d = automation::CDbl(index);
    if (!(d >= -2147483648.0 && d <= 2147483647.0)) automation::Raise(automation::errSubscript);
    return FindPosition(automation::CLng(index));
  }

  Iter FindKey(const std::string& key) const {
    auto k = keys_.find(Fold(key));
    if (key.empty() || k == keys_.end()) automation::Raise(automation::errInvalidCall);
    return k->second;
  }

  Iter FindPosition(int32_t position) const {
    if (position < 1 || position > Count()) automation::Raise(automation::errSubscript);
    Index();
    return index_[size_t(position - 1)].first;
  }

  void Append(Iter it) {
    if (indexValid_) index_.emplace_back(it, it->item.get());
  }

  void Index() const {
    if (indexValid_) return;
    index_.clear();
    index_.reserve(list_.size());
    for (auto it = list_.begin(); it != list_.end(); ++it) index_.emplace_back(it, it->item.get());
    indexValid_ = true;
  }

  void Erase(Iter it) {
    if (!it->key.empty()) keys_.erase(it->key);
    list_.erase(it);
    indexValid_ = false;
  }

  mutable List list_;
  std::unordered_map<std::string, Iter> keys_;
  mutable std::vector<std::pair<Iter, T*>> index_;  // by position; the node and its member
  mutable bool indexValid_ = true;
};

}  // namespace plotboard
