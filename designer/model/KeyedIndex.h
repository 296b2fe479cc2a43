// Values by exact text key, kept densely with an open-addressing index of
// their positions, so that a lookup reads two compact arrays instead of a
// node allocated somewhere in the heap. A pointer Find gives stays valid
// until the next change of any kind.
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
  // Adds the key, or gives a key present the new value.
  void Put(const std::string& key, const T& value) {
    const size_t hash = Hash(key);
    if (!slots_.empty()) {
      if (const uint32_t at = slots_[SlotOf(key, hash)]) {
        entries_[at - 1].value = value;
        return;
      }
    }
    if ((entries_.size() + 1) * 2 > slots_.size()) Grow();
    const size_t slot = SlotOf(key, hash);
    entries_.push_back({key, value, hash});
    slots_[slot] = uint32_t(entries_.size());
  }
  // Removes the key; a key not present changes nothing.
  void Erase(std::string_view key) {
    if (slots_.empty()) return;
    const size_t slot = SlotOf(key, Hash(key));
    const uint32_t at = slots_[slot];
    if (at == 0) return;
    Unslot(slot);
    // The last entry fills the gap.
    const size_t last = entries_.size() - 1;
    if (at - 1 != last) {
      slots_[SlotOfPosition(last)] = at;
      entries_[at - 1] = std::move(entries_[last]);
    }
    entries_.pop_back();
  }
  // Gives the entry of oldKey the key newKey; when newKey is present
  // already, the entry of oldKey goes and that of newKey stays.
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
  }
  size_t Size() const { return entries_.size(); }
  // Room for n entries in all without growing.
  void Reserve(size_t n) {
    entries_.reserve(n);
    size_t count = std::max<size_t>(64, slots_.size());
    while (count < n * 2) count *= 2;
    if (count > slots_.size()) Rehash(count);
  }

 private:
  struct Entry {
    std::string key;
    T value;
    size_t hash;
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
  size_t SlotOfPosition(size_t position) const {
    for (size_t k = entries_[position].hash & Mask();; k = (k + 1) & Mask())
      if (slots_[k] == position + 1) return k;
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
  // Kept at most half full, so that a probe ends soon.
  void Grow() { Rehash(std::max<size_t>(64, slots_.size() * 2)); }
  void Rehash(size_t count) {
    slots_.assign(count, 0);
    for (size_t p = 0; p < entries_.size(); ++p) {
      size_t k = entries_[p].hash & Mask();
      while (slots_[k] != 0) k = (k + 1) & Mask();
      slots_[k] = uint32_t(p + 1);
    }
  }

  std::vector<Entry> entries_;
  // An entry's position plus one; 0 for a free slot.
  std::vector<uint32_t> slots_;
};

}  // namespace designer
