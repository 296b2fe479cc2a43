/*
 * Stores the entries of a list and counts in revision_ the changes that a reader of texts and
 * positions must notice. Writes made through At() are not counted, so selection changes need the
 * caller's own count.
 */
#include "forms/ListItems.h"

#include <algorithm>

#include "automation/Conversions.h"
#include "automation/Error.h"

namespace forms {

using automation::CompareMethod;
using automation::StrComp;

// An explicit index wins over sorting; only -1 looks for the sorted place.
int32_t ListItems::Add(std::string text, int32_t index, bool sorted) {
  if (index < -1 || index > Count()) automation::Raise(automation::errInvalidCall);
  if (index == -1) {
    index = Count();
    if (sorted) {
      // The entries must already be in this order. An equal text goes after its equals: "Pear"
      // added to "apple", "pear" lands at 2.
      auto at = std::upper_bound(items_.begin(), items_.end(), text, [](const std::string& t, const Item& i) {
        return StrComp(t, i.text, CompareMethod::Text) < 0;
      });
      index = int32_t(at - items_.begin());
    }
  }
  // Tested before the insertion, while Count() is still the old end.
  if (index < Count()) ++revision_;
  items_.insert(items_.begin() + index, Item{std::move(text), 0, false});
  return index;
}

void ListItems::Remove(int32_t index) {
  if (index < 0 || index >= Count()) automation::Raise(automation::errInvalidCall);
  items_.erase(items_.begin() + index);
  ++revision_;
}

void ListItems::Clear() {
  items_.clear();
  ++revision_;
}

// The entry keeps its place, even if the new text would sort elsewhere.
void ListItems::setText(int32_t index, std::string text) {
  At(index).text = std::move(text);
  ++revision_;
}

ListItems::Item& ListItems::At(int32_t index) {
  if (index < 0 || index >= Count()) automation::Raise(381);
  return items_[size_t(index)];
}
const ListItems::Item& ListItems::At(int32_t index) const {
  if (index < 0 || index >= Count()) automation::Raise(381);
  return items_[size_t(index)];
}

// Gives the first match without regard to case, or -1.
int32_t ListItems::FindExact(const std::string& text) const {
  for (int32_t i = 0; i < Count(); ++i)
    if (StrComp(items_[size_t(i)].text, text, CompareMethod::Text) == 0) return i;
  return -1;
}

}  // namespace forms
