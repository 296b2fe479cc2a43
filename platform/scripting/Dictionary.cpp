/*
 * Keeps entries in a linked list in the order they were added and finds them through a hash index
 * from a key's text to its place in the list. Norm makes that text, so two keys are the same when
 * their texts are equal. List positions stay valid while other entries come and go, which is what
 * lets the index hold them, and a change to one of the two containers must be matched in the
 * other. Members offers these operations to callers that reach them by name or number.
 */
#include "scripting/Dictionary.h"

#include <cstring>

#include "automation/Conversions.h"
#include "automation/Error.h"

namespace scripting {

using namespace automation;

// The index is rebuilt, not copied: copied positions would still point into the list of the other
// dictionary.
Dictionary::Dictionary(const Dictionary& o) : Dispatch(), entries_(o.entries_), mode_(o.mode_) { Reindex(); }

Dictionary& Dictionary::operator=(const Dictionary& o) {
  if (this != &o) {
    entries_ = o.entries_;
    mode_ = o.mode_;
    Reindex();
  }
  return *this;
}

// Norm reads mode_, so mode_ must have its final value before this runs.
void Dictionary::Reindex() {
  index_.clear();
  for (auto it = entries_.begin(); it != entries_.end(); ++it) index_[Norm(it->key)] = it;
}

// One text per key: numbers of any type are one key by value, texts by their
// characters (upper-cased in text mode), objects by identity.
std::string Dictionary::Norm(const Variant& key) const {
  // The leading letter keeps the kinds apart: the text "1" becomes "s1", while a number starts
  // with "n" and a date with "d", even when their digits are alike.
  if (key.IsString()) return "s" + (mode_ == CompareMode::Text ? UCase(key.String()) : key.String());
  if (key.IsObject()) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "o%p", static_cast<const void*>(key.Object().get()));
    return buf;
  }
  if (key.IsEmpty()) return "e";
  if (key.IsNull()) return "z";
  if (key.IsArray()) Raise(errTypeMismatch);
  if (auto d = key.If<Date>()) return "d" + FormatDouble(d->serial, 17);
  return "n" + FormatDouble(CDbl(key), 17);
}

// One look-up: the key's slot is taken first and given back when the entry
// cannot be stored.
void Dictionary::Add(Variant key, Variant item) {
  auto [slot, fresh] = index_.try_emplace(Norm(key));
  if (!fresh) Raise(errDuplicateKey);
  try {
    entries_.push_back({std::move(key), std::move(item)});
  } catch (...) {
    index_.erase(slot);
    throw;
  }
  // The slot held an empty position until now; it can be filled only once the entry is in the
  // list.
  slot->second = std::prev(entries_.end());
}

// The reference stays good until its entry is removed, because list nodes do not move when others
// are added.
Variant& Dictionary::Item(const Variant& key) {
  std::string k = Norm(key);
  auto it = index_.find(k);
  if (it == index_.end()) {
    entries_.push_back({key, Variant()});
    it = index_.emplace(k, std::prev(entries_.end())).first;
  }
  return it->second->item;
}

void Dictionary::setItem(const Variant& key, const Variant& item) { Item(key) = item; }

void Dictionary::Key(const Variant& oldKey, const Variant& newKey) {
  auto it = index_.find(Norm(oldKey));
  if (it == index_.end()) Raise(errElementNotFound);
  std::string nk = Norm(newKey);
  // Both checks come before any change, so a refused rename leaves everything as it was. A new
  // name with the same text as the old one is refused too: in text mode, "ab" cannot become "AB".
  if (index_.count(nk)) Raise(errDuplicateKey);
  auto pos = it->second;
  index_.erase(it);
  pos->key = newKey;
  index_[nk] = pos;
}

bool Dictionary::Exists(const Variant& key) const { return index_.count(Norm(key)) != 0; }

void Dictionary::Remove(const Variant& key) {
  auto it = index_.find(Norm(key));
  if (it == index_.end()) Raise(errElementNotFound);
  // The list entry goes first, since its position is read from the index entry erased next.
  entries_.erase(it->second);
  index_.erase(it);
}

void Dictionary::RemoveAll() {
  entries_.clear();
  index_.clear();
}

Variant Dictionary::Keys() const {
  std::vector<Variant> v;
  v.reserve(entries_.size());
  for (const auto& e : entries_) v.push_back(e.key);
  return Variant(SafeArray::FromVector(std::move(v)));
}

Variant Dictionary::Items() const {
  std::vector<Variant> v;
  v.reserve(entries_.size());
  for (const auto& e : entries_) v.push_back(e.item);
  return Variant(SafeArray::FromVector(std::move(v)));
}

void Dictionary::setCompareMode(CompareMode m) {
  // Index texts depend on the mode, so it may change only while there are none. Setting the
  // present mode again is accepted at any time.
  if (!entries_.empty() && m != mode_) Raise(errInvalidCall);
  mode_ = m;
}

const MemberTable& Dictionary::Members() const {
  static const MemberTable t =
      MemberBuilder<Dictionary>()
          .get("Item", DISPID_VALUE, [](Dictionary& d, Args& a) { return d.Item(Arg(a, 0)); })
          .let("Item", DISPID_VALUE,
               [](Dictionary& d, Args& a) {
                 d.setItem(Arg(a, 0), Arg(a, 1));
                 return Variant();
               })
          .method("Add", 1,
                  [](Dictionary& d, Args& a) {
                    d.Add(Arg(a, 0), Arg(a, 1));
                    return Variant();
                  })
          .get("Count", 2, [](Dictionary& d, Args&) { return Variant(d.Count()); })
          .method("Exists", 3, [](Dictionary& d, Args& a) { return Variant(d.Exists(Arg(a, 0))); })
          .method("Items", 4, [](Dictionary& d, Args&) { return d.Items(); })
          .method("Keys", 5, [](Dictionary& d, Args&) { return d.Keys(); })
          .method("Remove", 6,
                  [](Dictionary& d, Args& a) {
                    d.Remove(Arg(a, 0));
                    return Variant();
                  })
          .method("RemoveAll", 7,
                  [](Dictionary& d, Args&) {
                    d.RemoveAll();
                    return Variant();
                  })
          .get("CompareMode", 8, [](Dictionary& d, Args&) { return Variant(int32_t(d.getCompareMode())); })
          .let("CompareMode", 8,
               [](Dictionary& d, Args& a) {
                 // Any number other than 1 selects binary comparison.
                 d.setCompareMode(CLng(Arg(a, 0)) == 1 ? CompareMode::Text : CompareMode::Binary);
                 return Variant();
               })
          .let("Key", 10,
               [](Dictionary& d, Args& a) {
                 d.Key(Arg(a, 0), Arg(a, 1));
                 return Variant();
               })
          .build();
  return t;
}

}  // namespace scripting
