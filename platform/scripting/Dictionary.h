// The scripting runtime's Dictionary: keys and items in insertion order,
// keys compared as binary or as text.
#pragma once

#include <list>
#include <string>
#include <unordered_map>

#include "automation/Dispatch.h"
#include "automation/Variant.h"

namespace scripting {

using automation::Variant;

enum class CompareMode { Binary = 0, Text = 1 };

class Dictionary : public automation::Dispatch {
 public:
  Dictionary() = default;
  Dictionary(const Dictionary&);
  Dictionary& operator=(const Dictionary&);

  // Error 457 when the key is present.
  void Add(Variant key, Variant item);
  // Reading a missing key adds it with an empty item.
  Variant& Item(const Variant& key);
  void setItem(const Variant& key, const Variant& item);
  // Renames a key in place: 32811 when old is missing, 457 when newKey is present.
  void Key(const Variant& oldKey, const Variant& newKey);
  bool Exists(const Variant& key) const;
  // 32811 "Element not found" when the key is missing.
  void Remove(const Variant& key);
  void RemoveAll();
  int32_t Count() const { return int32_t(entries_.size()); }
  // Room for n keys in all without growing the index.
  void Reserve(size_t n) { index_.reserve(n); }
  // Fresh 0-based arrays.
  Variant Keys() const;
  Variant Items() const;

  CompareMode getCompareMode() const { return mode_; }
  // Only on an empty dictionary; error 5 otherwise.
  void setCompareMode(CompareMode m);

  struct Entry {
    Variant key;
    Variant item;
  };
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }

  const automation::MemberTable& Members() const override;
  std::string ClassName() const override { return "Dictionary"; }

 private:
  std::string Norm(const Variant& key) const;
  void Reindex();
  std::list<Entry> entries_;
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
  CompareMode mode_ = CompareMode::Binary;
};

}  // namespace scripting
