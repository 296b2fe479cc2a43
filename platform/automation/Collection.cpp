/*
 * Keeps items in one vector, each with an optional key, and finds them by scanning it. Reads,
 * removals and the before and after of an insertion go through one lookup, which turns a position
 * or key into an index from 0 or raises. The member table offers the same operations by name.
 */
#include "automation/Collection.h"

#include "automation/Conversions.h"
#include "automation/Error.h"

namespace automation {

namespace {
std::string KeyText(const Variant& key) {
  Variant k = DefaultValue(key);
  if (!k.IsString()) Raise(errTypeMismatch);
  return k.String();
}
}  // namespace

bool Collection::HasKey(const std::string& key) const {
  for (const auto& e : items_)
    if (e.hasKey && StrComp(e.key, key, CompareMethod::Text) == 0) return true;
  return false;
}

// A text is looked up as a key, even "2", and a number as a position; an object stands for its
// default value.
size_t Collection::IndexOf(const Variant& index0, bool forInsert) const {
  Variant index = DefaultValue(index0);
  if (index.IsString()) {
    for (size_t i = 0; i < items_.size(); ++i)
      if (items_[i].hasKey && StrComp(items_[i].key, index.String(), CompareMethod::Text) == 0) return i;
    Raise(errInvalidCall);
  }
  if (!index.IsNumberType()) Raise(forInsert ? errInvalidCall : errTypeMismatch);
  // CLng rounds halves to even, so 2.5 names position 2.
  int32_t n = CLng(index);
  if (n < 1 || n > Count()) Raise(errSubscript);
  return size_t(n - 1);
}

void Collection::Add(const Variant& item, const Variant& key, const Variant& before, const Variant& after) {
  bool hasBefore = !before.IsMissing(), hasAfter = !after.IsMissing();
  if (hasBefore && hasAfter) Raise(errInvalidCall);
  // Key and position are checked before the insertion, so a call refused by these checks leaves
  // the collection as it was.
  Entry e{item, {}, false};
  if (!key.IsMissing()) {
    e.key = KeyText(key);
    e.hasKey = true;
    if (HasKey(e.key)) Raise(errDuplicateKey);
  }
  size_t at = items_.size();
  if (hasBefore) at = IndexOf(before, true);
  // For after = 2 the lookup gives index 1, and the new item goes in at index 2, as the third.
  if (hasAfter) at = IndexOf(after, true) + 1;
  items_.insert(items_.begin() + std::ptrdiff_t(at), std::move(e));
}

// The reference points into the vector, so adding or removing items may invalidate it.
Variant& Collection::Item(const Variant& index) { return items_[IndexOf(index, false)].item; }
const Variant& Collection::Item(const Variant& index) const { return items_[IndexOf(index, false)].item; }

void Collection::Remove(const Variant& index) { items_.erase(items_.begin() + std::ptrdiff_t(IndexOf(index, false))); }

void Collection::Clear() { items_.clear(); }

const MemberTable& Collection::Members() const {
  static const MemberTable t = MemberBuilder<Collection>()
                                   .get("Item", DISPID_VALUE, [](Collection& c, Args& a) { return c.Item(Arg(a, 0)); })
                                   .method("Add", 1,
                                           [](Collection& c, Args& a) {
                                             // Arguments left out arrive as Missing, the mark Add
                                             // tests to see whether a key or a position was given.
                                             c.Add(Arg(a, 0), OptArg(a, 1, Variant::Missing()),
                                                   OptArg(a, 2, Variant::Missing()), OptArg(a, 3, Variant::Missing()));
                                             return Variant();
                                           })
                                   .get("Count", 2, [](Collection& c, Args&) { return Variant(c.Count()); })
                                   .method("Remove", 3,
                                           [](Collection& c, Args& a) {
                                             c.Remove(Arg(a, 0));
                                             return Variant();
                                           })
                                   .build();
  return t;
}

}  // namespace automation
