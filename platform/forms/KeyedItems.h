// The collections of the common controls (images, tree nodes, list items,
// column headers): entries numbered from 1 in their order, renumbered when
// one is added or removed, and found by number or by key. Keys compare
// without regard to case; "" is no key. A removal leaves a hole that the
// next read by number (Index, At, All) closes, so removals one after
// another cost a constant each.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "automation/Conversions.h"
#include "automation/Variant.h"

namespace forms {

// What a collection with holes does before its entries' numbers are read.
class KeyedNumbering {
 public:
  virtual ~KeyedNumbering() = default;

 protected:
  friend class KeyedItem;
  // Closes the holes and numbers every entry again.
  virtual void settle() const = 0;
  mutable size_t holes_ = 0;
};

// What an entry of a keyed collection carries: its number and its key.
class KeyedItem {
 public:
  virtual ~KeyedItem() = default;
  // 0 once removed.
  int32_t Index() const {
    if (owner_ && owner_->holes_) owner_->settle();
    return index_;
  }
  const std::string& Key() const { return key_; }

 protected:
  explicit KeyedItem(std::string key) : key_(std::move(key)) {}

 private:
  template <class T>
  friend class KeyedItems;
  // The place in the owner's list (holes counted) plus 1.
  int32_t index_ = 0;
  const KeyedNumbering* owner_ = nullptr;
  std::string key_;
};

namespace keyed {
// The key folded for look-up.
std::string Fold(std::string_view key);
[[noreturn]] void RaiseIndex();
[[noreturn]] void RaiseNotFound();
[[noreturn]] void RaiseNotUnique();
}  // namespace keyed

template <class T>
class KeyedItems : public KeyedNumbering {
 public:
  KeyedItems() = default;
  KeyedItems(const KeyedItems&) = delete;
  KeyedItems& operator=(const KeyedItems&) = delete;
  ~KeyedItems() override { release(); }
  int32_t Count() const { return int32_t(items_.size() - holes_); }
  const std::vector<std::shared_ptr<T>>& All() const {
    if (holes_) settle();
    return items_;
  }

  // 35600 outside 1..Count.
  const std::shared_ptr<T>& At(int32_t index) const {
    if (index < 1 || index > Count()) keyed::RaiseIndex();
    if (holes_) settle();
    return items_[size_t(index - 1)];
  }
  // nullptr when no entry has the key.
  std::shared_ptr<T> Find(std::string_view key) const {
    if (key.empty()) return nullptr;
    auto it = byKey_.find(keyed::Fold(key));
    return it == byKey_.end() ? nullptr : it->second;
  }
  // A text finds by key (35601 when none has it), a number by position (35600
  // outside the entries).
  std::shared_ptr<T> Item(const automation::Variant& indexOrKey) const {
    if (indexOrKey.IsString()) {
      auto found = Find(automation::CStr(indexOrKey));
      if (!found) keyed::RaiseNotFound();
      return found;
    }
    return At(automation::CLng(indexOrKey));
  }

  // Checks that an entry could be placed at position (1..Count+1) with key,
  // before the caller builds it: 35600 and 35602.
  void CheckInsert(int32_t position, std::string_view key) const {
    if (position < 1 || position > Count() + 1) keyed::RaiseIndex();
    if (Find(key)) keyed::RaiseNotUnique();
  }
  void Insert(int32_t position, std::shared_ptr<T> item) {
    CheckInsert(position, item->Key());
    if (!item->Key().empty()) byKey_[keyed::Fold(item->Key())] = item;
    item->owner_ = this;
    // At the end a hole may stay open; anywhere else the numbers move.
    if (position == Count() + 1) {
      items_.push_back(std::move(item));
      items_.back()->index_ = int32_t(items_.size());
      return;
    }
    if (holes_) settle();
    items_.insert(items_.begin() + (position - 1), std::move(item));
    renumber(position);
  }
  // Removes the entry at a 1-based position; 35600 outside the entries.
  std::shared_ptr<T> Erase(int32_t index) {
    std::shared_ptr<T> item = At(index);
    Erase(*item);
    return item;
  }
  // Removes an entry of this collection, leaving a hole in its place.
  void Erase(T& item) {
    if (item.owner_ != this) return;
    if (!item.Key().empty()) byKey_.erase(keyed::Fold(item.Key()));
    items_[size_t(item.index_ - 1)].reset();
    item.index_ = 0;
    item.owner_ = nullptr;
    // Closing the holes once they outnumber the entries keeps the list short
    // when nothing reads it between removals.
    if (++holes_ > items_.size() / 2) settle();
  }
  // Removes every entry the predicate holds for, in one pass, and numbers
  // the rest again.
  template <class Pred>
  void EraseIf(Pred pred) {
    if (holes_) settle();
    size_t kept = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
      if (pred(*items_[i])) {
        if (!items_[i]->Key().empty()) byKey_.erase(keyed::Fold(items_[i]->Key()));
        items_[i]->index_ = 0;
        items_[i]->owner_ = nullptr;
      } else {
        items_[kept++] = std::move(items_[i]);
      }
    }
    items_.resize(kept);
    renumber(1);
  }
  void Clear() {
    release();
    items_.clear();
    byKey_.clear();
    holes_ = 0;
  }

 private:
  void settle() const override {
    size_t kept = 0;
    for (size_t i = 0; i < items_.size(); ++i)
      if (items_[i]) {
        items_[i]->index_ = int32_t(kept + 1);
        if (kept != i) items_[kept] = std::move(items_[i]);
        ++kept;
      }
    items_.resize(kept);
    holes_ = 0;
  }
  void renumber(int32_t from) {
    for (size_t i = size_t(from - 1); i < items_.size(); ++i) items_[i]->index_ = int32_t(i + 1);
  }
  void release() {
    for (auto& i : items_)
      if (i) {
        i->index_ = 0;
        i->owner_ = nullptr;
      }
  }
  // Removed entries leave nullptr until settle() closes the holes.
  mutable std::vector<std::shared_ptr<T>> items_;
  std::unordered_map<std::string, std::shared_ptr<T>> byKey_;
};

}  // namespace forms
