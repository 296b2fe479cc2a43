// The entries of a list box or combo box: texts with their ItemData, kept in
// sorted order when asked. Revision() tells a view when it must read the
// entries again in full; entries added at the end it can add on its own.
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
  // Index -1 (or none) adds at the end, or in sorted place when sorted (after
  // the entries that compare equal, without regard to case); an index beyond
  // the count raises 5. Returns the new entry's index.
  int32_t Add(std::string text, int32_t index, bool sorted);
  // 5 outside the entries.
  void Remove(int32_t index);
  void Clear();
  // 381 outside the entries. Change a text through setText, not through At.
  Item& At(int32_t index);
  const Item& At(int32_t index) const;
  void setText(int32_t index, std::string text);
  // Counts the changes other than entries added at the end: a change of
  // text, an entry inserted before others, removed or cleared.
  uint64_t Revision() const { return revision_; }
  // The first entry equal to text without regard to case, or -1.
  int32_t FindExact(const std::string& text) const;
  std::vector<Item>& Items() { return items_; }
  const std::vector<Item>& Items() const { return items_; }

 private:
  std::vector<Item> items_;
  uint64_t revision_ = 0;
};

}  // namespace forms
