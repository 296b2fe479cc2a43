/*
 * Tests KeyedList by running it beside a plain vector that is searched from front to back. The
 * first test applies random operations to both, works out from the model which error each call
 * must raise, and changes the model only when the call should succeed. ExpectSame then compares
 * order, positions and keys, so a refused call that altered the list is found too. The second test
 * fills a list far beyond its reserved size and empties it in shuffled order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "Fakes.h"
#include "drawing/CPt.h"
#include "drawing/KeyedList.h"

namespace plotboard {
namespace {

using automation::Variant;
using test::Raised;

// What a keyed list should hold: members in order, each with its folded key.
struct Model {
  // The key is stored folded and is empty for a member without one.
  struct Entry {
    CPtPtr item;
    std::string key;
  };
  std::vector<Entry> entries;

  // Folds only A to Z and leaves other bytes alone, independent of the locale.
  static std::string Fold(std::string s) {
    for (char& c : s)
      if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
  }
  // Gives an index from 0, while the list counts positions from 1, or -1 if no member has the key.
  // An empty key is never held, so many members can go without one.
  int Holder(const std::string& key) const {
    const std::string folded = Fold(key);
    if (folded.empty()) return -1;
    for (size_t k = 0; k < entries.size(); ++k)
      if (entries[k].key == folded) return int(k);
    return -1;
  }
};

// The ASSERT macros only leave this function, so the caller has to check HasFatalFailure itself.
// Every key of the pool is looked up, including absent ones and the empty one, which must raise
// error 5.
void ExpectSame(const KeyedList<CPt>& list, const Model& model, const std::vector<std::string>& keys, int step) {
  ASSERT_EQ(list.Count(), int32_t(model.entries.size())) << "step " << step;
  size_t k = 0;
  for (const auto& node : list) {
    ASSERT_EQ(node.item, model.entries[k].item) << "step " << step << " position " << k + 1;
    ASSERT_EQ(node.key, model.entries[k].key) << "step " << step << " position " << k + 1;
    ++k;
  }
  for (int32_t p = 1; p <= list.Count(); ++p) ASSERT_EQ(list.RawAt(p), model.entries[size_t(p - 1)].item.get());
  for (const std::string& key : keys) {
    const int at = model.Holder(key);
    ASSERT_EQ(list.HasKey(key), at >= 0) << "step " << step << " key " << key;
    if (at >= 0) {
      ASSERT_EQ(list.Item(Variant(key)), model.entries[size_t(at)].item) << "step " << step << " key " << key;
    } else {
      ASSERT_EQ(Raised([&] { list.Item(Variant(key)); }).Number(), 5) << "step " << step << " key " << key;
    }
  }
}

// Random adds, keyed and not, removals by key and position, moves to the end
// under new keys, clears and moves of the whole list, each checked against
// the plain model: order, positions, keys in any case, and the error of
// every refused call.
TEST(KeyedList, KeysFollowEveryAddRemoveMoveAndRekey) {
  // The fixed seed repeats the same sequence on each run, so a step number in a failure message
  // can be reached again.
  std::mt19937 random(20270102);
  std::vector<std::string> keys;
  for (int k = 0; k < 150; ++k) {
    std::string key = "Key" + std::to_string(k * 7919);
    keys.push_back(key);
  }
  keys.push_back("");
  auto anyKey = [&] {
    std::string key = keys[random() % keys.size()];
    // About half the letters are put in upper case, so lookups rarely use the spelling the key was
    // added with. The cast keeps toupper from getting a negative value.
    for (char& c : key)
      if (random() % 2) c = char(std::toupper(uint8_t(c)));
    return key;
  };

  KeyedList<CPt> list;
  Model model;
  for (int step = 0; step < 30000; ++step) {
    // Out of 100 steps about 35 are Add, 15 TryAdd, 12 RemoveKey, 10 Remove by position, 22
    // MoveToEnd, 5 moves of the list and 1 Clear.
    const unsigned op = random() % 100;
    if (op < 35) {
      const std::string key = random() % 5 == 0 ? std::string() : anyKey();
      auto p = MakePt(step, 0);
      const bool taken = model.Holder(key) >= 0;
      const int32_t raised = Raised([&] { list.Add(p, key); }).Number();
      ASSERT_EQ(raised, taken ? 457 : 0) << "step " << step << " key " << key;
      if (!taken) model.entries.push_back({p, Model::Fold(key)});
    } else if (op < 50) {
      const std::string key = anyKey();
      auto p = MakePt(step, 1);
      const bool taken = model.Holder(key) >= 0;
      // A taken key makes TryAdd return false, where Add raises error 457.
      ASSERT_EQ(list.TryAdd(p, key), !taken) << "step " << step << " key " << key;
      if (!taken) model.entries.push_back({p, Model::Fold(key)});
    } else if (op < 62) {
      const std::string key = anyKey();
      const int at = model.Holder(key);
      ASSERT_EQ(Raised([&] { list.RemoveKey(key); }).Number(), at >= 0 ? 0 : 5) << "step " << step;
      if (at >= 0) model.entries.erase(model.entries.begin() + at);
    } else if (op < 72) {
      // Runs from 0 to one past the last position, so both ends outside the range are tried; on an
      // empty list every choice is outside.
      const int32_t position = int32_t(random() % (model.entries.size() + 2));
      const bool inside = position >= 1 && position <= int32_t(model.entries.size());
      ASSERT_EQ(Raised([&] { list.Remove(Variant(position)); }).Number(), inside ? 0 : 9) << "step " << step;
      if (inside) model.entries.erase(model.entries.begin() + (position - 1));
    } else if (op < 94) {
      // By position or by key; the new key may be the member's own, another
      // member's, or none.
      const bool byKey = random() % 2 && !model.entries.empty();
      int at = -1;
      Variant index;
      if (byKey) {
        const std::string key = anyKey();
        at = model.Holder(key);
        index = Variant(key);
      } else {
        const int32_t position = int32_t(random() % (model.entries.size() + 2));
        if (position >= 1 && position <= int32_t(model.entries.size())) at = position - 1;
        index = Variant(position);
      }
      // At times the member's own key is passed again, which must succeed although the key is
      // taken, since its holder is the member being moved.
      std::string newKey = random() % 4 == 0 && at >= 0 ? model.entries[size_t(at)].key : anyKey();
      const int holder = model.Holder(newKey);
      // A missing member counts before a taken key. With the member at 1 and the new key held at 3
      // the call raises 457; with both at 3 it succeeds.
      const int32_t expected = at < 0 ? (byKey ? 5 : 9) : (holder >= 0 && holder != at ? 457 : 0);
      ASSERT_EQ(Raised([&] { list.MoveToEnd(index, newKey); }).Number(), expected) << "step " << step;
      if (expected == 0) {
        // Copied before the erase, which would otherwise destroy or overwrite the entry.
        Model::Entry e = model.entries[size_t(at)];
        e.key = Model::Fold(newKey);
        model.entries.erase(model.entries.begin() + at);
        model.entries.push_back(e);
      }
    } else if (op < 99) {
      // The list goes out and back through a move construction and a move assignment; order and
      // key lookup must both survive.
      KeyedList<CPt> moved(std::move(list));
      list = std::move(moved);
    } else {
      list.Clear();
      model.entries.clear();
    }
    // A comparison walks all members and looks up every key, so after 2000 steps only each 97th
    // step is checked.
    if (step < 2000 || step % 97 == 0) ExpectSame(list, model, keys, step);
    if (HasFatalFailure()) return;
  }
  ExpectSame(list, model, keys, -1);
}

// A list filled well past its first table and emptied again in another
// order finds every key left at each step.
TEST(KeyedList, ManyKeysAddedAndRemovedInAnotherOrderStayFound) {
  KeyedList<CPt> list;
  std::vector<std::string> keys;
  for (int k = 0; k < 5000; ++k) keys.push_back(std::to_string(k));
  // Reserves far fewer than the 5000 members added, so the list has to grow while keys are already
  // in it.
  list.Reserve(100);
  for (const auto& key : keys) list.Add(MakePt(std::stoi(key), 0), key);
  std::mt19937 random(7);
  std::shuffle(keys.begin(), keys.end(), random);
  for (size_t k = 0; k < keys.size(); ++k) {
    list.RemoveKey(keys[k]);
    // Checks all the remaining keys after removals 1, 251, 501 and so on, as doing it each time
    // would be slow. Each point's x is its key's number, so finding the wrong member shows as
    // well.
    if (k % 250 != 0) continue;
    for (size_t left = k + 1; left < keys.size(); ++left)
      ASSERT_EQ(list.Item(Variant(keys[left]))->x(), std::stoi(keys[left])) << "after " << k + 1 << " removals";
  }
  EXPECT_EQ(list.Count(), 0);
  EXPECT_FALSE(list.HasKey("1"));
}

}  // namespace
}  // namespace plotboard
