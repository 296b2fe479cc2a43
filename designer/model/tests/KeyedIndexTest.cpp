#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <utility>
#include <vector>
#include <string>

#include "model/KeyedIndex.h"

namespace designer::test {
namespace {

// Every change and reserve, in a long mixed run over few keys (so that runs of taken
// slots form, grow and are cut), leaves the index answering as a map does.
TEST(KeyedIndex, AnswersAsAMapThroughPutsErasesAndRekeys) {
  KeyedIndex<int> index;
  std::map<std::string, int> expected;
  std::mt19937 random(7);
  auto key = [&] { return "K" + std::to_string(random() % 300); };
  auto check = [&](int step) {
    ASSERT_EQ(index.Size(), expected.size()) << step;
    for (int k = 0; k < 300; ++k) {
      const std::string name = "K" + std::to_string(k);
      const int* found = index.Find(name);
      auto it = expected.find(name);
      ASSERT_EQ(found != nullptr, it != expected.end()) << step << " " << name;
      if (found) {
        ASSERT_EQ(*found, it->second) << step << " " << name;
      }
    }
  };
  for (int step = 0; step < 20000; ++step) {
    const std::string a = key();
    switch (random() % 4) {
      case 0:
      case 1:
        index.Put(a, step);
        expected[a] = step;
        break;
      case 2:
        index.Erase(a);
        expected.erase(a);
        break;
      default: {
        const std::string b = key();
        index.Rekey(a, b);
        // The entry of a takes the key b, unless b is there already: then
        // the entry of a goes.
        if (auto it = expected.find(a); it != expected.end() && a != b) {
          if (!expected.count(b)) expected[b] = it->second;
          expected.erase(a);
        }
      }
    }
    // Making room now and then moves every entry's slot.
    if (step % 1009 == 0) index.Reserve(expected.size() + random() % 700);
    if (step % 97 == 0) check(step);
  }
  check(-1);
  index.Clear();
  expected.clear();
  check(-2);
  EXPECT_EQ(index.Find(""), nullptr);
  index.Put("", 1);
  EXPECT_EQ(*index.Find(""), 1);
}

// The entries keep the order their keys were first added in through every
// kind of change: a put to a key present and a rekey keep the place, an
// erase closes it up, and enough erases to compact the entries keep it too.
TEST(KeyedIndex, KeepsTheOrderOfAddingThroughEveryChange) {
  KeyedIndex<int> index;
  std::vector<std::pair<std::string, int>> expected;
  std::mt19937 random(11);
  auto key = [&] { return "K" + std::to_string(random() % 200); };
  auto at = [&](const std::string& k) {
    auto it = std::find_if(expected.begin(), expected.end(), [&](const auto& e) { return e.first == k; });
    return it;
  };
  auto check = [&](int step) {
    std::vector<std::pair<std::string, int>> order;
    index.ForEach([&](const std::string& k, int v) { order.emplace_back(k, v); });
    ASSERT_EQ(order, expected) << step;
    ASSERT_EQ(index.Size(), expected.size()) << step;
    for (size_t p = 0; p < expected.size(); ++p) {
      const int* value = index.At(p);
      ASSERT_NE(value, nullptr) << step << " " << p;
      ASSERT_EQ(*value, expected[p].second) << step << " " << p;
      ASSERT_EQ(index.Find(expected[p].first), value) << step << " " << p;
    }
    ASSERT_EQ(index.At(expected.size()), nullptr) << step;
  };
  for (int step = 0; step < 20000; ++step) {
    const std::string a = key();
    // Long runs of erases now and then leave more gaps than entries.
    const bool erasing = (step / 500) % 4 == 3;
    switch (erasing ? 2 : random() % 5) {
      case 0: {
        const bool fresh = at(a) == expected.end();
        ASSERT_EQ(index.Add(a, step), fresh) << step;
        if (fresh) expected.emplace_back(a, step);
        break;
      }
      case 1:
        index.Put(a, step);
        if (auto it = at(a); it != expected.end()) it->second = step;
        else expected.emplace_back(a, step);
        break;
      case 2:
      case 3: {
        auto it = at(a);
        ASSERT_EQ(index.Erase(a), it != expected.end()) << step;
        if (it != expected.end()) expected.erase(it);
        break;
      }
      default: {
        const std::string b = key();
        index.Rekey(a, b);
        auto it = at(a);
        if (it != expected.end() && a != b) {
          if (at(b) == expected.end()) it->first = b;
          else expected.erase(it);
        }
      }
    }
    if (step % 1009 == 0) index.Reserve(expected.size() + random() % 700);
    if (step % 89 == 0) check(step);
  }
  check(-1);
  index.Clear();
  expected.clear();
  check(-2);
  EXPECT_TRUE(index.Add("A", 1));
  EXPECT_FALSE(index.Add("A", 2));
  EXPECT_EQ(*index.Find("A"), 1);
}

}  // namespace
}  // namespace designer::test
