// The entries of a list box or combo box: texts with their ItemData, kept in
// sorted order when asked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace forms {

class ListItems {
 public:
  struct Item {
    std::string text;
    int32_t data = 0;
    bool selected = false;
  };
  int32_t Count() const { return int32_t(items_.size()); }
  // Index -1 (or none) adds at the end, or in sorted place when sorted; an
  // index beyond the count raises 5. Returns the new entry's index.
  int32_t Add(std::string text, int32_t index, bool sorted);
  // 5 outside the entries.
  void Remove(int32_t index);
  void Clear() { items_.clear(); }
  Item& At(int32_t index);
  const Item& At(int32_t index) const;
  // The first entry equal to text without regard to case, or -1.
  int32_t FindExact(const std::string& text) const;
  std::vector<Item>& Items() { return items_; }
  const std::vector<Item>& Items() const { return items_; }

 private:
  std::vector<Item> items_;
};

}  // namespace forms
