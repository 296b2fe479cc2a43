#include <gtest/gtest.h>

#include <map>
#include <random>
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

}  // namespace
}  // namespace designer::test
