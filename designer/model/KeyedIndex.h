// Values by exact text key, kept densely in the order their keys were added
// with an open-addressing index of their positions, so that a lookup reads
// two compact arrays instead of a node allocated somewhere in the heap. A
// pointer Find gives stays valid until the next change of any kind. No
// member raises but for memory (std::bad_alloc from the vectors and keys);
// positions are 32-bit, so it holds fewer than 2^32 entries.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace designer {

template <class T>
class KeyedIndex {
 public:
  // The value of the key, or nullptr.
  const T* Find(std::string_view key) const {
    if (slots_.empty()) return nullptr;
    const uint32_t at = slots_[SlotOf(key, Hash(key))];
    return at == 0 ? nullptr : &entries_[at - 1].value;
  }
  // Adds the key with the value at the end of the order and gives True; a
  // key present keeps its value and gives False. One probe either way.
  bool Add(std::string key, const T& value) {
    const size_t hash = Hash(key);
    if (!slots_.empty() && slots_[SlotOf(key, hash)] != 0) return false;
    Append(std::move(key), value, hash);
    return true;
  }
  // Adds the key, or gives a key present the new value in its place.
  void Put(const std::string& key, const T& value) {
    const size_t hash = Hash(key);
    if (!slots_.empty()) {
      if (const uint32_t at = slots_[SlotOf(key, hash)]) {
        entries_[at - 1].value = value;
        return;
      }
    }
    Append(key, value, hash);
  }
  // Removes the key, keeping the order of the others: False when it is not
  // present.
  bool Erase(std::string_view key) {
    if (slots_.empty()) return false;
    const size_t slot = SlotOf(key, Hash(key));
    const uint32_t at = slots_[slot];
    if (at == 0) return false;
    Unslot(slot);
    // The entry stays as a gap, skipped in order, until gaps outnumber the
    // entries.
    Entry& entry = entries_[at - 1];
    entry.live = false;
    entry.key = std::string();
    entry.value = T();
    if (++gaps_ * 2 > entries_.size()) Compact();
    return true;
  }
  // Gives the entry of oldKey the key newKey in its place; when newKey is
  // present already, the entry of oldKey goes and that of newKey stays.
  void Rekey(std::string_view oldKey, const std::string& newKey) {
    if (slots_.empty() || oldKey == newKey) return;
    const size_t slot = SlotOf(oldKey, Hash(oldKey));
    const uint32_t at = slots_[slot];
    if (at == 0) return;
    if (Find(newKey)) {
      Erase(oldKey);
      return;
    }
    Unslot(slot);
    Entry& entry = entries_[at - 1];
    entry.key = newKey;
    entry.hash = Hash(newKey);
    slots_[SlotOf(newKey, entry.hash)] = at;
  }
  void Clear() {
    entries_.clear();
    slots_.clear();
    gaps_ = 0;
  }
  size_t Size() const { return entries_.size() - gaps_; }
  // Room for n entries in all without growing.
  void Reserve(size_t n) {
    entries_.reserve(n + gaps_);
    size_t count = std::max<size_t>(64, slots_.size());
    while (count < (n + gaps_) * 2) count *= 2;
    if (count > slots_.size()) Rehash(count);
  }
  // Calls f(key, value) for every entry, in order.
  template <class F>
  void ForEach(F&& f) const {
    for (const Entry& entry : entries_)
      if (entry.live) f(entry.key, entry.value);
  }
  // The entry at a 0-based position of the order, or nullptr past the end;
  // it walks the order only while removed entries leave gaps in it.
  const T* At(size_t position) const {
    if (position >= Size()) return nullptr;
    if (gaps_ == 0) return &entries_[position].value;
    for (const Entry& entry : entries_)
      if (entry.live && position-- == 0) return &entry.value;
    return nullptr;
  }

 private:
  struct Entry {
    std::string key;
    T value;
    size_t hash;
    bool live;
  };
  static size_t Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }
  size_t Mask() const { return slots_.size() - 1; }
  // The slot holding the key, or the free one where it would go.
  size_t SlotOf(std::string_view key, size_t hash) const {
    for (size_t k = hash & Mask();; k = (k + 1) & Mask()) {
      const uint32_t at = slots_[k];
      if (at == 0 || (entries_[at - 1].hash == hash && entries_[at - 1].key == key)) return k;
    }
  }
  void Append(std::string key, const T& value, size_t hash) {
    if ((entries_.size() + 1) * 2 > slots_.size()) Grow();
    const size_t slot = SlotOf(key, hash);
    entries_.push_back({std::move(key), value, hash, true});
    slots_[slot] = uint32_t(entries_.size());
  }
  // Frees the slot, moving later entries of its run back so that every
  // probe still reaches them.
  void Unslot(size_t slot) {
    size_t hole = slot;
    for (size_t k = (slot + 1) & Mask(); slots_[k] != 0; k = (k + 1) & Mask()) {
      const size_t home = entries_[slots_[k] - 1].hash & Mask();
      // An entry whose home lies cyclically after the hole, up to k, stays.
      const bool stays = hole <= k ? (hole < home && home <= k) : (hole < home || home <= k);
      if (stays) continue;
      slots_[hole] = slots_[k];
      hole = k;
    }
    slots_[hole] = 0;
  }
  // Closes the gaps, keeping the order.
  void Compact() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.live; }),
                   entries_.end());
    gaps_ = 0;
    Rehash(slots_.size());
  }
  // Kept at most half full, so that a probe ends soon.
  void Grow() {
    if (gaps_ > 0) {
      Compact();
      if ((entries_.size() + 1) * 2 <= slots_.size()) return;
    }
    Rehash(std::max<size_t>(64, slots_.size() * 2));
  }
  void Rehash(size_t count) {
    slots_.assign(count, 0);
    for (size_t p = 0; p < entries_.size(); ++p) {
      if (!entries_[p].live) continue;
      size_t k = entries_[p].hash & Mask();
      while (slots_[k] != 0) k = (k + 1) & Mask();
      slots_[k] = uint32_t(p + 1);
    }
  }

  std::vector<Entry> entries_;
  // An entry's position plus one; 0 for a free slot.
  std::vector<uint32_t> slots_;
  // Removed entries still in entries_.
  size_t gaps_ = 0;
};

}  // namespace designer
