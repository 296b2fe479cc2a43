/*
 * Checks the text form in both directions without touching the disk. Make builds keys through
 * AddKey, FormatSettings turns them into text, and ParseSettings reads that text, or one written
 * by hand, back into keys. Find then looks values up in the result, while the skipped count shows
 * how much was taken as damage. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "registry/SettingsFile.h"

namespace {

using registry::FormatSettings;
using registry::Keys;
using registry::ParseSettings;

struct Entry {
  std::string key, name, value;
};

// Entries that fold to the same key and name overwrite each other and the last one stays, so a
// round trip needs distinct ones.
Keys Make(const std::vector<Entry>& entries) {
  Keys keys;
  for (const auto& e : entries) {
    auto& k = registry::AddKey(keys, registry::NormalPath(e.key));
    k.values[registry::Fold(e.name)] = {e.name, e.value};
  }
  return keys;
}

// The key is folded but not normalised, so it must come without empty parts. An absent value gives
// nullopt, which differs from one written as "".
std::optional<std::string> Find(const Keys& keys, const std::string& key, const std::string& name) {
  auto k = keys.find(registry::Fold(key));
  if (k == keys.end()) return std::nullopt;
  auto v = k->second.values.find(registry::Fold(name));
  if (v == k->second.values.end()) return std::nullopt;
  return v->second.second;
}

TEST(SettingsFileTest, AwkwardTextsRoundTrip) {
  const std::vector<Entry> cases = {
      {"Soft\\App", "plain", "1.51"},
      {"Soft\\App", "", "the default value"},
      {"Soft\\App", "empty", ""},
      {"Soft\\App", "a=b", "x=y==z"},
      {"Soft\\App", "back\\slash", "C:\\dir\\"},
      {"Soft\\App", "lines", "one\ntwo\r\nthree\n"},
      {"Soft\\App", "[bracket]", "[not a key]"},
      {"Soft\\App", "#hash", "#not a comment"},
      {"Soft\\App", "percent %41", "100% %41 %"},
      {"Soft\\App", "tab\tname", "a\tb\x01\x7f"},
      {"Soft\\Ünïcødé ключ", "名前", "värde 値 🙂"},
      {"Soft\\new\\line\nkey=[x]", "n", "v"},
      {"", "at the root", "r"},
  };
  // With 13 values under 6 keys the text has 19 line ends, but only while line breaks inside
  // values and key parts are escaped.
  std::string text = FormatSettings(Make(cases));
  auto parsed = ParseSettings(text);
  EXPECT_EQ(parsed.skipped, 0u) << text;
  for (const auto& c : cases) EXPECT_EQ(Find(parsed.keys, c.key, c.name), c.value) << c.key << " / " << c.name;
  // Ancestors exist as keys; a written file parses back to itself.
  EXPECT_TRUE(parsed.keys.count("soft\\new"));
  EXPECT_EQ(FormatSettings(parsed.keys), text);
  // Six key lines (ancestors included) and one line per value.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 6 + long(cases.size()));
}

TEST(SettingsFileTest, KeysAndNamesCompareWithoutCase) {
  auto parsed = ParseSettings("[Software\\App]\nName=1\n[SOFTWARE\\app\\View]\nname=2\nNAME=3\n");
  EXPECT_EQ(parsed.skipped, 0u);
  EXPECT_EQ(Find(parsed.keys, "software\\APP", "nAmE"), "1");
  EXPECT_EQ(Find(parsed.keys, "Software\\App\\view", "Name"),
            "3");  // the later line wins
  // The second key line spells this ancestor "SOFTWARE\app", yet the spelling of the first one
  // stays.
  EXPECT_EQ(parsed.keys.at("software\\app").name, "Software\\App");
}

TEST(SettingsFileTest, EmptyPartsOfAPathAreDropped) {
  EXPECT_EQ(registry::NormalPath("\\A\\\\B\\"), "A\\B");
  EXPECT_EQ(registry::NormalPath("SOFTWARE\\Velmora Corporation\\pwqDesigner\\"),
            "SOFTWARE\\Velmora Corporation\\pwqDesigner");
  EXPECT_EQ(registry::NormalPath("\\\\"), "");
}

TEST(SettingsFileTest, DamagedLinesAreSkippedAndTheRestIsRead) {
  struct Case {
    const char* what;
    std::string text;
    std::size_t skipped;
  };
  const std::string good = "[K]\ngood=yes\n";
  // "late=val" counts as damage for want of its line end alone. The NUL case passes its length, 6,
  // because a plain literal would end at the NUL.
  const std::vector<Case> cases = {
      {"line without =", good + "no equals sign\n", 1},
      {"value before any key", "orphan=1\n" + good, 1},
      {"cut last line", good + "late=val", 1},
      {"cut key line", good + "[K2\nx=1\n", 2},  // the value under it has no key
      {"cut escape", good + "bad=%4\n", 1},
      {"bad escape", good + "bad=%zz\n", 1},
      {"bare control char", good + "bad=a\rb\n", 1},
      {"bare = in a name is the separator", good + "a=b=c\n", 0},
      {"not UTF-8", good + "bad=\xff\xfe\n", 1},
      {"overlong UTF-8", good + "bad=\xc0\xaf\n", 1},
      {"cut UTF-8", good + "bad=\xe2\x82\n", 1},
      {"escaped bytes not UTF-8", good + "bad=%FF\n", 1},
      {"NUL bytes", good + std::string("bad=\0\n", 6), 1},
      {"blank lines", "\n\n" + good + "\n", 0},
  };
  for (const auto& c : cases) {
    auto parsed = ParseSettings(c.text);
    EXPECT_EQ(parsed.skipped, c.skipped) << c.what;
    EXPECT_EQ(Find(parsed.keys, "K", "good"), "yes") << c.what;
    EXPECT_FALSE(Find(parsed.keys, "K", "bad")) << c.what;
  }
  // The first "=" ends the name, so later ones belong to the value.
  EXPECT_EQ(Find(ParseSettings(good + "a=b=c\n").keys, "K", "a"), "b=c");
}

TEST(SettingsFileTest, AHugeFileIsReadUpToTheLimit) {
  std::string text = "[K]\nfirst=1\n";
  // Each line is 1008 bytes and sets the same name again, so the parsed keys stay small. The loop
  // stops at 16778172 bytes, 956 past the limit, which puts "last=1" wholly beyond the cut.
  const std::string line = "filler=" + std::string(1000, 'x') + "\n";
  while (text.size() <= registry::kMaxFileSize) text += line;
  text += "last=1\n";
  auto parsed = ParseSettings(text);
  EXPECT_EQ(Find(parsed.keys, "K", "first"), "1");
  EXPECT_FALSE(Find(parsed.keys, "K", "last"));
  EXPECT_GE(parsed.skipped, 1u);
}

}  // namespace
