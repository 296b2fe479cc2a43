// The keys of a KeyedList: each key, folded to lower ASCII, to the list node
// that holds it. Open addressing with linear probing over a power-of-two
// table kept at most half full; a slot holds the key's hash and the node,
// and the node's own key is compared, so no key is stored twice. Removing a
// key moves the rest of its probe run back, so no slot is ever marked
// deleted and a look-up stops at the first empty slot.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plotboard {

// Iter is a list iterator whose node has a member key (already folded).
template <class Iter>
class KeyIndex {
 public:
  KeyIndex() = default;
  KeyIndex(KeyIndex&& other) noexcept : slots_(std::move(other.slots_)), size_(std::exchange(other.size_, 0)) {
    other.slots_.clear();
  }
  KeyIndex& operator=(KeyIndex&& other) noexcept {
    slots_ = std::move(other.slots_);
    size_ = std::exchange(other.size_, 0);
    other.slots_.clear();
    return *this;
  }
  KeyIndex(const KeyIndex&) = delete;
  KeyIndex& operator=(const KeyIndex&) = delete;

  static char Fold(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

  // The hash of key as folded; never 0, which marks an empty slot.
  static uint64_t HashOf(std::string_view key) {
    uint64_t h = 14695981039346656037ull;
    for (char c : key) h = (h ^ uint8_t(Fold(c))) * 1099511628211ull;
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return h ? h : 1;
  }

  size_t size() const { return size_; }

  // The node whose key equals key once folded, or nullptr. The pointer holds
  // until the next Prepare, Reserve, Put, Erase or Clear.
  const Iter* Find(std::string_view key, uint64_t hash) const {
    if (slots_.empty()) return nullptr;
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      const Slot& s = slots_[i];
      if (s.hash == 0) return nullptr;
      if (s.hash == hash && FoldedEquals(s.node->key, key)) return &s.node;
    }
  }

  // Room for more keys without growing; may throw, and then changes nothing.
  void Prepare(size_t more = 1) { Reserve(size_ + more); }
  void Reserve(size_t keys) {
    if (keys * 2 <= slots_.size()) return;
    size_t capacity = slots_.empty() ? kMinSlots : slots_.size();
    while (keys * 2 > capacity) capacity *= 2;
    std::vector<Slot> grown(capacity);
    const size_t mask = capacity - 1;
    for (const Slot& s : slots_)
      if (s.hash != 0) grown[FreeSlot(grown, mask, s.hash)] = s;
    slots_.swap(grown);
  }

  // Stores the node of a key not yet held, with the key's hash; Prepare
  // must have made room.
  void Put(uint64_t hash, Iter node) noexcept {
    const size_t mask = slots_.size() - 1;
    slots_[FreeSlot(slots_, mask, hash)] = Slot{hash, node};
    ++size_;
  }

  // Removes the slot of a node whose key is held.
  void Erase(Iter node) noexcept {
    const size_t mask = slots_.size() - 1;
    size_t i = HashOf(node->key) & mask;
    while (slots_[i].hash == 0 || slots_[i].node != node) i = (i + 1) & mask;
    // Each later slot of the run moves into the hole unless its home lies
    // cyclically after the hole and at or before the slot itself.
    for (size_t j = (i + 1) & mask; slots_[j].hash != 0; j = (j + 1) & mask) {
      const size_t home = slots_[j].hash & mask;
      const bool stays = i < j ? (home > i && home <= j) : (home > i || home <= j);
      if (stays) continue;
      slots_[i] = slots_[j];
      i = j;
    }
    slots_[i] = Slot{};
    --size_;
  }

  void Clear() noexcept {
    slots_.clear();
    slots_.shrink_to_fit();
    size_ = 0;
  }

 private:
  static constexpr size_t kMinSlots = 8;
  struct Slot {
    uint64_t hash = 0;
    Iter node{};
  };

  static bool FoldedEquals(const std::string& folded, std::string_view key) {
    if (folded.size() != key.size()) return false;
    for (size_t k = 0; k < key.size(); ++k)
      if (folded[k] != Fold(key[k])) return false;
    return true;
  }
  static size_t FreeSlot(const std::vector<Slot>& table, size_t mask, uint64_t hash) {
    size_t i = hash & mask;
    while (table[i].hash != 0) i = (i + 1) & mask;
    return i;
  }

  std::vector<Slot> slots_;
  size_t size_ = 0;
};

}  // namespace plotboard
