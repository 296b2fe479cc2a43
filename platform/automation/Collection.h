// The platform's Collection: 1-based, in insertion order, with optional keys
// compared without regard to case.
#pragma once

#include <string>
#include <vector>

#include "automation/Dispatch.h"
#include "automation/Variant.h"

namespace automation {

class Collection : public Dispatch {
 public:
  Collection() = default;

  // before and after are a position (number) or a key (text); giving both is
  // error 5, an unknown position 9, an unknown key 5; a duplicate key 457.
  void Add(const Variant& item, const Variant& key = Variant::Missing(), const Variant& before = Variant::Missing(),
           const Variant& after = Variant::Missing());
  // Add of an item at the end without a key, which never fails.
  void Append(Variant item) { items_.push_back(Entry{std::move(item), {}, false}); }
  void Reserve(size_t n) { items_.reserve(n); }
  int32_t Count() const { return int32_t(items_.size()); }
  // By position (1-based; error 9 outside) or by key (error 5 when missing).
  Variant& Item(const Variant& index);
  const Variant& Item(const Variant& index) const;
  void Remove(const Variant& index);
  void Clear();
  // Whether a key is present (without raising).
  bool HasKey(const std::string& key) const;

  // Enumeration in order.
  struct Entry {
    Variant item;
    std::string key;
    bool hasKey = false;
  };
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }

  const MemberTable& Members() const override;
  std::string ClassName() const override { return "Collection"; }

 private:
  size_t IndexOf(const Variant& index, bool forInsert) const;
  std::vector<Entry> items_;
};

}  // namespace automation
