// The collections of the common controls (images, tree nodes, list items,
// column headers): entries numbered from 1 in their order, renumbered when
// one is added or removed, and found by number or by key. Keys compare
// without regard to case; "" is no key.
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

// What an entry of a keyed collection carries: its number and its key.
class KeyedItem {
 public:
  virtual ~KeyedItem() = default;
  int32_t Index() const { return index_; }
  const std::string& Key() const { return key_; }

 protected:
  explicit KeyedItem(std::string key) : key_(std::move(key)) {}

 private:
  template <class T>
  friend class KeyedItems;
  int32_t index_ = 0;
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
class KeyedItems {
 public:
  int32_t Count() const { return int32_t(items_.size()); }
  const std::vector<std::shared_ptr<T>>& All() const { return items_; }

  // 35600 outside 1..Count.
  const std::shared_ptr<T>& At(int32_t index) const {
    if (index < 1 || index > Count()) keyed::RaiseIndex();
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
    items_.insert(items_.begin() + (position - 1), std::move(item));
    renumber(position);
  }
  // Removes the entry at a 1-based position; 35600 outside the entries.
  std::shared_ptr<T> Erase(int32_t index) {
    std::shared_ptr<T> item = At(index);
    if (!item->Key().empty()) byKey_.erase(keyed::Fold(item->Key()));
    items_.erase(items_.begin() + (index - 1));
    item->index_ = 0;
    renumber(index);
    return item;
  }
  // Removes every entry the predicate holds for, in one pass, and numbers
  // the rest again.
  template <class Pred>
  void EraseIf(Pred pred) {
    size_t kept = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
      if (pred(*items_[i])) {
        if (!items_[i]->Key().empty()) byKey_.erase(keyed::Fold(items_[i]->Key()));
        items_[i]->index_ = 0;
      } else {
        items_[kept++] = std::move(items_[i]);
      }
    }
    items_.resize(kept);
    renumber(1);
  }
  void Clear() {
    for (auto& i : items_) i->index_ = 0;
    items_.clear();
    byKey_.clear();
  }

 private:
  void renumber(int32_t from) {
    for (size_t i = size_t(from - 1); i < items_.size(); ++i) items_[i]->index_ = int32_t(i + 1);
  }
  std::vector<std::shared_ptr<T>> items_;
  std::unordered_map<std::string, std::shared_ptr<T>> byKey_;
};

}  // namespace forms
