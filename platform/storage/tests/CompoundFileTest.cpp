// The file format itself: byte layout, directory trees, big files, damaged files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>

#include "TestHelpers.h"
#include "storage/Model.h"

namespace structured::testing {
namespace {

// Copies the bytes in host order, which matches the file's little-endian fields on a little-endian
// machine. memcpy allows any alignment; the caller keeps at + 4 within the string.
uint32_t Get32(const std::string& b, size_t at) {
  uint32_t v;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}
void Set32(std::string& b, size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }
// The uint8_t casts prevent sign extension where char is signed: bytes FE FF give 0xFFFE.
uint16_t Get16(const std::string& b, size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }

// Gives the bytes in file order, so a 16-bit 0xFFFE shows as "FEFF". buf needs two digits and the
// terminating null.
std::string Hex(const std::string& b, size_t at, size_t n) {
  std::string out;
  char buf[4];
  for (size_t i = 0; i < n; ++i) {
    std::snprintf(buf, sizeof buf, "%02X", unsigned(uint8_t(b[at + i])));
    out += buf;
  }
  return out;
}

// Fills a new file and gives its path. The root is transacted, so Commit is what brings the
// contents of fill into the file. Root and storage are released on return, which leaves the file
// free for callers to read or reopen.
std::string MakeFile(const ScratchDir& d, const std::string& name, const std::function<void(Storage&)>& fill) {
  Root r;
  std::string f = d.File(name);
  auto root = r.CreateCompoundFile(f, STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE | STGM_TRANSACTED);
  fill(*root);
  root->Commit();
  return f;
}

// Sector n starts at 512 * (n + 1), because the header takes the first 512 bytes. The FAT is
// therefore at 512, the directory at 1024, the mini FAT at 1536 and the mini stream at 2048.
TEST(CompoundFileLayout, TinyFileHasTheHandCheckedBytes) {
  ScratchDir d;
  std::string b = ReadFile(MakeFile(d, "tiny.cfb", [](Storage& s) { PutBytes(s, "A", "abc"); }));
  // Header, FAT, directory, mini FAT and mini stream: five sectors of 512 bytes.
  ASSERT_EQ(b.size(), 2560u);
  EXPECT_EQ(Hex(b, 0, 8), "D0CF11E0A1B11AE1");
  EXPECT_EQ(Hex(b, 0x08, 16), std::string(32, '0'));    // class id
  EXPECT_EQ(Hex(b, 0x18, 10), "3E000300FEFF09000600");  // minor 3E, major 3, FFFE, shift 9, mini shift 6
  EXPECT_EQ(Hex(b, 0x22, 6), "000000000000");
  EXPECT_EQ(Get32(b, 0x28), 0u);           // directory sectors: 0 in version 3
  EXPECT_EQ(Get32(b, 0x2C), 1u);           // FAT sectors
  EXPECT_EQ(Get32(b, 0x30), 1u);           // first directory sector
  EXPECT_EQ(Get32(b, 0x34), 0u);           // transaction signature
  EXPECT_EQ(Get32(b, 0x38), 4096u);        // mini stream cutoff
  EXPECT_EQ(Get32(b, 0x3C), 2u);           // first mini FAT sector
  EXPECT_EQ(Get32(b, 0x40), 1u);           // mini FAT sectors
  EXPECT_EQ(Get32(b, 0x44), 0xFFFFFFFEu);  // no DIFAT sector
  EXPECT_EQ(Get32(b, 0x48), 0u);
  EXPECT_EQ(Get32(b, 0x4C), 0u);  // the FAT is sector 0
  // The header has 109 slots for FAT sector numbers, ending exactly at 0x4C + 4 * 109 = 512. One
  // is used here and the others hold the free marker.
  for (size_t i = 1; i < 109; ++i) ASSERT_EQ(Get32(b, 0x4C + 4 * i), 0xFFFFFFFFu) << i;
  // FAT: itself, then three one-sector chains, then free.
  EXPECT_EQ(Hex(b, 512, 16), "FDFFFFFFFEFFFFFFFEFFFFFFFEFFFFFF");
  // A 512-byte FAT sector has 128 four-byte entries; sectors 0 to 3 exist, so entries 4 to 127 are
  // free.
  for (size_t i = 4; i < 128; ++i) ASSERT_EQ(Get32(b, 512 + 4 * i), 0xFFFFFFFFu) << i;
  // Root entry: "Root Entry", 22 bytes, type 5, black, child 1, mini stream in sector 3, 64 bytes.
  size_t e0 = 1024;
  EXPECT_EQ(Hex(b, e0, 22),
            "52006F006F007400200045006E00740072007900"
            "0000");
  // The length is in bytes and includes the terminator: ten letters and a null, two bytes each,
  // make 22.
  EXPECT_EQ(Get16(b, e0 + 0x40), 22);
  EXPECT_EQ(Hex(b, e0 + 0x42, 2), "0501");
  EXPECT_EQ(Get32(b, e0 + 0x44), 0xFFFFFFFFu);
  EXPECT_EQ(Get32(b, e0 + 0x48), 0xFFFFFFFFu);
  EXPECT_EQ(Get32(b, e0 + 0x4C), 1u);
  EXPECT_EQ(Get32(b, e0 + 0x74), 3u);
  // The root's size is that of the whole mini stream, which grows by 64-byte mini sectors, so
  // three bytes of data still give 64.
  EXPECT_EQ(Get32(b, e0 + 0x78), 64u);
  EXPECT_EQ(Get32(b, e0 + 0x7C), 0u);
  // Stream "A": type 2, black, no siblings, mini sector 0, 3 bytes.
  size_t e1 = 1024 + 128;
  EXPECT_EQ(Hex(b, e1, 4), "41000000");
  EXPECT_EQ(Get16(b, e1 + 0x40), 4);
  EXPECT_EQ(Hex(b, e1 + 0x42, 2), "0201");
  EXPECT_EQ(Hex(b, e1 + 0x44, 12), "FFFFFFFFFFFFFFFFFFFFFFFF");
  EXPECT_EQ(Hex(b, e1 + 0x64, 16), std::string(32, '0'));  // a stream keeps no times
  // At 3 bytes the stream is below the 4096 cutoff, so this start counts mini sectors inside the
  // root's mini stream and not sectors of the file.
  EXPECT_EQ(Get32(b, e1 + 0x74), 0u);
  EXPECT_EQ(Get32(b, e1 + 0x78), 3u);
  // Unused entries: empty, no siblings, no child.
  for (size_t e = 2; e < 4; ++e) {
    // Entries are 128 bytes, four to a sector, which leaves 2 and 3 unused. The first 0x44 bytes
    // are zero, or 0x88 hex digits; the three links after them must be FFFFFFFF because zero would
    // point to entry 0.
    size_t at = 1024 + 128 * e;
    EXPECT_EQ(Hex(b, at, 0x44), std::string(0x88, '0'));
    EXPECT_EQ(Hex(b, at + 0x44, 12), "FFFFFFFFFFFFFFFFFFFFFFFF");
  }
  // Mini FAT: one chain of one mini sector; mini stream: the bytes, then zeros.
  EXPECT_EQ(Get32(b, 1536), 0xFFFFFFFEu);
  EXPECT_EQ(Get32(b, 1540), 0xFFFFFFFFu);
  // The explicit length 4 keeps the zero byte in the expected string, which would otherwise end at
  // "abc".
  EXPECT_EQ(b.substr(2048, 4), std::string("abc\0", 4));
  EXPECT_EQ(b.substr(2052), std::string(508, '\0'));
}

// An independent walk of a written directory: every storage's siblings must
// form a red-black tree ordered by length, then upper-case name.
struct DirEntry {
  std::u16string name;
  uint8_t type, color;
  // Links are entry numbers in the directory, with 0xFFFFFFFF for none; child leads to the top of
  // a storage's own tree.
  uint32_t left, right, child;
};

// Collects the FAT from the sectors listed in the header, then follows the directory chain through
// it. Only the 109 header slots are read, so it suits files without DIFAT sectors. Reading the FAT
// through at() makes a chain that leaves the table throw.
std::vector<DirEntry> ReadDirectory(const std::string& b) {
  std::vector<uint32_t> fat;
  uint32_t fatCount = Get32(b, 0x2C);
  for (uint32_t i = 0; i < fatCount && i < 109; ++i) {
    uint32_t s = Get32(b, 0x4C + 4 * i);
    for (uint32_t k = 0; k < 128; ++k) fat.push_back(Get32(b, 512 * (s + 1) + 4 * k));
  }
  std::vector<DirEntry> out;
  for (uint32_t s = Get32(b, 0x30); s != 0xFFFFFFFE; s = fat.at(s)) {
    for (int k = 0; k < 4; ++k) {
      size_t at = 512 * (s + 1) + 128 * k;
      DirEntry e;
      // The stored length counts bytes with the terminator, so 22 gives 10 characters. An unused
      // entry has length 0, which gives -1 and an empty name.
      for (int c = 0; c < Get16(b, at + 0x40) / 2 - 1; ++c) e.name.push_back(char16_t(Get16(b, at + 2 * c)));
      e.type = uint8_t(b[at + 0x42]);
      e.color = uint8_t(b[at + 0x43]);
      e.left = Get32(b, at + 0x44);
      e.right = Get32(b, at + 0x48);
      e.child = Get32(b, at + 0x4C);
      out.push_back(e);
    }
  }
  return out;
}

// Checks the tree at id; gives its black height and collects its names in order.
int CheckRedBlack(const std::vector<DirEntry>& dir, uint32_t id, bool parentRed, std::vector<std::u16string>& names,
                  int depth, int& maxDepth) {
  // A missing child counts as a black leaf of height 1. A red node without children therefore
  // returns 1, and a black one 2.
  if (id == 0xFFFFFFFF) return 1;
  const DirEntry& e = dir.at(id);
  bool red = e.color == 0;
  EXPECT_FALSE(red && parentRed) << "red node with red parent";
  maxDepth = std::max(maxDepth, depth);
  int l = CheckRedBlack(dir, e.left, red, names, depth + 1, maxDepth);
  // Taking the name between the two subtrees lists the names in tree order, so the caller can
  // check the ordering with a plain is_sorted.
  names.push_back(e.name);
  int r = CheckRedBlack(dir, e.right, red, names, depth + 1, maxDepth);
  EXPECT_EQ(l, r) << "black heights differ";
  // On a mismatch the left height is passed up, so the walk goes on and reports further faults in
  // the same run.
  return l + (red ? 0 : 1);
}

TEST(CompoundFileLayout, ManyEntriesFormBalancedRedBlackTrees) {
  ScratchDir d;
  for (int count : {1, 2, 3, 7, 8, 100, 1000}) {
    std::string f = MakeFile(d, "many" + std::to_string(count) + ".cfb", [&](Storage& s) {
      // 7919 shares no factor with 1000, so up to 1000 values of i give different numbers in
      // scattered order. The two prefixes vary length and letter case, so insertion order is not
      // the sorted order.
      for (int i = 0; i < count; ++i) PutBytes(s, (i % 2 ? "s" : "Stream") + std::to_string(i * 7919 % 1000), "x");
    });
    std::vector<DirEntry> dir = ReadDirectory(ReadFile(f));
    std::vector<std::u16string> names;
    int maxDepth = 0;
    // The walk starts at the root entry's child, since the root entry itself is no part of the
    // sibling tree.
    CheckRedBlack(dir, dir[0].child, false, names, 0, maxDepth);
    // Must be fatal: with names missing, the order and depth checks below would say little.
    ASSERT_EQ(int(names.size()), count);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), detail::NameLess())) << count;
    // A red-black tree of n nodes has at most 2 * log2(n + 1) levels. For 1000 entries the limit
    // is 19, while a plain chain would reach depth 999.
    EXPECT_LE(maxDepth, int(2 * std::log2(count + 1)));
    Root r;
    auto root = r.OpenCompoundFile(f, STGM_READ | STGM_SHARE_DENY_WRITE);
    EXPECT_EQ(int(root->Elements().size()), count);
  }
}

TEST(CompoundFileLayout, NamesCompareByLengthThenUpperCase) {
  ScratchDir d;
  std::string f = MakeFile(d, "order.cfb", [](Storage& s) {
    // "\xc3\xa9" is one accented letter in UTF-8. It is two bytes here but one UTF-16 unit in the
    // file, so it belongs with the one-letter names.
    for (const char* n : {"bb", "A", "c", "AAA", "Ab", "\xc3\xa9", "\xc3\x89z"}) PutBytes(s, n, n);
  });
  Root r;
  auto root = r.OpenCompoundFile(f, STGM_READ | STGM_SHARE_DENY_WRITE);
  std::vector<std::string> names;
  for (const ElementStat& e : root->Elements()) names.push_back(e.name);
  // The shorter name wins before any letter is compared, which puts "bb" ahead of "AAA"; within a
  // length, "Ab" precedes "bb" as AB precedes BB.
  EXPECT_EQ(names, (std::vector<std::string>{"A", "c", "\xc3\xa9", "Ab", "bb", "\xc3\x89z", "AAA"}));
  // Lookups ignore case as the order does.
  EXPECT_EQ(GetBytes(*root, "AB"), "Ab");
  // Each stream holds its own name as content, so the lower-case bytes prove that the upper-case
  // lookup found that very stream.
  EXPECT_EQ(GetBytes(*root, "\xc3\x89"), "\xc3\xa9");
}

TEST(CompoundFileLayout, MoreThan109FatSectorsUseTheDifat) {
  ScratchDir d;
  // The header's 109 FAT sectors cover 109 * 128 = 13952 sectors. This stream alone needs 14844,
  // which forces the list of FAT sectors to continue outside the header.
  std::string big = Pattern(7600000, 9);  // 14844 sectors: 117 FAT sectors
  std::string f = MakeFile(d, "difat.cfb", [&](Storage& s) {
    PutBytes(s, "Big", big);
    PutBytes(s, "Small", "tail");
  });
  std::string b = ReadFile(f);
  EXPECT_GT(Get32(b, 0x2C), 109u);
  // One DIFAT sector has 127 slots for FAT sectors and a link to the next, ample for the eight
  // beyond the header's 109.
  EXPECT_EQ(Get32(b, 0x48), 1u);
  Root r;
  auto root = r.OpenCompoundFile(f, STGM_READ | STGM_SHARE_DENY_WRITE);
  EXPECT_EQ(GetBytes(*root, "Big"), big);
  EXPECT_EQ(GetBytes(*root, "Small"), "tail");
}

TEST(CompoundFileLayout, StreamsAroundTheMiniStreamCutoffRoundTrip) {
  ScratchDir d;
  // The sizes lie on both sides of a mini sector (64), a sector (512) and the cutoff (4096), with
  // the empty stream as the smallest case.
  const std::vector<size_t> sizes = {0, 1, 63, 64, 65, 511, 512, 4095, 4096, 4097, 100000};
  std::string f = MakeFile(d, "sizes.cfb", [&](Storage& s) {
    for (size_t n : sizes) PutBytes(s, "S" + std::to_string(n), Pattern(n, unsigned(n)));
  });
  {
    // Grow the small ones past the cutoff and shrink the big ones below it.
    Root r;
    auto root = r.OpenCompoundFile(f, STGM_TRANSACTED | STGM_SHARE_DENY_WRITE | STGM_READWRITE);
    // Sizes below 4096 gain 5000 and the others lose 4000: 4095 becomes 9095, 4096 becomes 96, and
    // 100000 becomes 96000, which stays in ordinary sectors. The changed second argument of
    // Pattern sets the new contents apart from the old.
    for (size_t n : sizes)
      PutBytes(*root, "S" + std::to_string(n), Pattern(n < 4096 ? n + 5000 : n - 4000, unsigned(n + 1)));
    // Reading before Commit checks that the open transaction sees its own writes. The same streams
    // are then read after Commit and once more from a newly opened file.
    for (size_t n : sizes) EXPECT_EQ(GetBytes(*root, "S" + std::to_string(n)).size(), n < 4096 ? n + 5000 : n - 4000);
    root->Commit();
    for (size_t n : sizes)
      EXPECT_EQ(GetBytes(*root, "S" + std::to_string(n)), Pattern(n < 4096 ? n + 5000 : n - 4000, unsigned(n + 1)));
  }
  Root r;
  auto root = r.OpenCompoundFile(f, STGM_READ | STGM_SHARE_DENY_WRITE);
  for (size_t n : sizes)
    EXPECT_EQ(GetBytes(*root, "S" + std::to_string(n)), Pattern(n < 4096 ? n + 5000 : n - 4000, unsigned(n + 1))) << n;
}

// A version 4 file (4096-byte sectors), laid out by hand: FAT, directory, a
// big stream in two sectors, the mini stream and the mini FAT.
std::string Version4File() {
  // Seven blocks: the header and sectors 0 to 5, with sector n at S * (n + 1). Sector 0 is the
  // FAT, 1 the directory, 2 and 3 "Big", 4 the mini stream and 5 the mini FAT.
  const size_t S = 4096;
  std::string b(S * 7, '\0');
  const char sig[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
  std::memcpy(b.data(), sig, 8);
  auto put16 = [&](size_t at, uint16_t v) {
    b[at] = char(v & 0xFF);
    b[at + 1] = char(v >> 8);
  };
  put16(0x18, 0x3E);
  put16(0x1A, 4);
  put16(0x1C, 0xFFFE);
  // The sector size is stored as a power of two: 1 << 12 = 4096.
  put16(0x1E, 12);
  put16(0x20, 6);
  // Version 4 records its number of directory sectors here, where version 3 keeps 0.
  Set32(b, 0x28, 1);
  Set32(b, 0x2C, 1);
  Set32(b, 0x30, 1);
  Set32(b, 0x38, 4096);
  Set32(b, 0x3C, 5);
  Set32(b, 0x40, 1);
  Set32(b, 0x44, 0xFFFFFFFE);
  Set32(b, 0x4C, 0);
  for (int i = 1; i < 109; ++i) Set32(b, 0x4C + 4 * i, 0xFFFFFFFF);
  size_t fat = S * 1;
  // Indexed by sector: 0 is the FAT itself, 2 continues in 3, and 1, 3, 4 and 5 each end a chain.
  uint32_t fatEntries[] = {0xFFFFFFFD, 0xFFFFFFFE, 3, 0xFFFFFFFE, 0xFFFFFFFE, 0xFFFFFFFE};
  for (size_t i = 0; i < S / 4; ++i) Set32(b, fat + 4 * i, i < 6 ? fatEntries[i] : 0xFFFFFFFF);
  auto entry = [&](int id, const std::u16string& name, uint8_t type, uint32_t left, uint32_t right, uint32_t child,
                   uint32_t start, uint32_t size) {
    size_t at = S * 2 + 128 * size_t(id);
    for (size_t c = 0; c < name.size(); ++c) put16(at + 2 * c, name[c]);
    put16(at + 0x40, uint16_t((name.size() + 1) * 2));
    b[at + 0x42] = char(type);
    b[at + 0x43] = 1;
    Set32(b, at + 0x44, left);
    Set32(b, at + 0x48, right);
    Set32(b, at + 0x4C, child);
    Set32(b, at + 0x74, start);
    Set32(b, at + 0x78, size);
  };
  // A directory sector holds 4096 / 128 = 32 entries. The loop has to run before the entry calls,
  // as it would wipe the links they set.
  for (int id = 0; id < 32; ++id) {
    size_t at = S * 2 + 128 * size_t(id);
    Set32(b, at + 0x44, 0xFFFFFFFF);
    Set32(b, at + 0x48, 0xFFFFFFFF);
    Set32(b, at + 0x4C, 0xFFFFFFFF);
  }
  entry(0, u"Root Entry", 5, 0xFFFFFFFF, 0xFFFFFFFF, 1, 4, 64);
  // "Big" is the root's child, with the longer name "Tiny" to its right. Its 5000 bytes start at
  // sector 2 and need two sectors.
  entry(1, u"Big", 2, 0xFFFFFFFF, 2, 0xFFFFFFFF, 2, 5000);
  // Five bytes are below the cutoff, so start 0 is a mini sector, found at the beginning of sector
  // 4.
  entry(2, u"Tiny", 2, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0, 5);
  std::string big = Pattern(5000, 4);
  // One copy is enough because sectors 2 and 3 lie next to each other.
  std::memcpy(b.data() + S * 3, big.data(), big.size());
  std::memcpy(b.data() + S * 5, "tiny!", 5);
  Set32(b, S * 6, 0xFFFFFFFE);
  for (size_t i = 1; i < S / 4; ++i) Set32(b, S * 6 + 4 * i, 0xFFFFFFFF);
  return b;
}

TEST(CompoundFileRead, Version4FilesAreReadAndSavedAsVersion3) {
  ScratchDir d;
  std::string f = d.File("v4.cfb");
  WriteFile(f, Version4File());
  Root r;
  {
    auto root = r.OpenCompoundFile(f, STGM_TRANSACTED | STGM_SHARE_DENY_WRITE | STGM_READWRITE);
    EXPECT_EQ(GetBytes(*root, "Big"), Pattern(5000, 4));
    EXPECT_EQ(GetBytes(*root, "Tiny"), "tiny!");
    // The added stream gives the commit something to write; the old streams must survive the
    // change of sector size with it.
    PutBytes(*root, "Added", "new");
    root->Commit();
  }
  std::string b = ReadFile(f);
  EXPECT_EQ(Get16(b, 0x1A), 3);
  auto root = r.OpenCompoundFile(f, STGM_READ | STGM_SHARE_DENY_WRITE);
  EXPECT_EQ(GetBytes(*root, "Big"), Pattern(5000, 4));
  EXPECT_EQ(GetBytes(*root, "Tiny"), "tiny!");
  EXPECT_EQ(GetBytes(*root, "Added"), "new");
}

// Opens an image and reads every stream of every storage.
void WalkAll(const std::string& image) {
  // Storages wait on an explicit stack while their parents are listed. Streams are read in full,
  // so damage in a chain shows up whether opening or reading finds it.
  auto root = detail::OpenImage(image);
  std::vector<std::shared_ptr<Storage>> todo{root};
  while (!todo.empty()) {
    auto s = todo.back();
    todo.pop_back();
    for (const ElementStat& e : s->Elements()) {
      if (e.type == ElementStorage) todo.push_back(s->OpenStorage(e.name, STGM_READ | STGM_SHARE_EXCLUSIVE));
      else GetBytes(*s, e.name);
    }
  }
}

TEST(CompoundFileRead, DamagedFilesGiveClearErrors) {
  ScratchDir d;
  // Root, "Big" (entry 1, 10 sectors), "Small" (entry 2, the tree's root, one mini sector).
  const std::string good = ReadFile(MakeFile(d, "good.cfb", [](Storage& s) {
    PutBytes(s, "Big", Pattern(5000, 1));
    PutBytes(s, "Small", "0123456789");
  }));
  // The undamaged image has to pass first; otherwise the errors below could come from something
  // other than the damage.
  ASSERT_NO_THROW(WalkAll(good));
  const size_t fat = 512 * (Get32(good, 0x4C) + 1);
  const size_t dir = 512 * (Get32(good, 0x30) + 1);
  const size_t big = dir + 128, small = dir + 256;
  // The cases depend on this layout. "Small" is on top with "Big" beneath it, so pointing a link
  // of "Big" at entry 2 closes a cycle.
  ASSERT_EQ(Get32(good, dir + 0x4C), 2u);
  const uint32_t bigStart = Get32(good, big + 0x74);
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
    int32_t error;
  };
  // Each case patches one aspect of a good image. For the looping chain, the fourth of the ten
  // sectors of "Big" points back to the first, so following it would never reach an end marker.
  const std::vector<Case> cases = {
      {"bad signature", [](std::string& b) { b[0] = 'X'; }, STG_E_INVALIDHEADER},
      {"cut short", [](std::string& b) { b.resize(100); }, STG_E_INVALIDHEADER},
      {"unknown version", [](std::string& b) { b[0x1A] = 5; }, STG_E_INVALIDHEADER},
      {"chain loops", [&](std::string& b) { Set32(b, fat + 4 * (bigStart + 3), bigStart); }, STG_E_DOCFILECORRUPT},
      {"sector out of range", [&](std::string& b) { Set32(b, big + 0x74, 0x00FFFFF0); }, STG_E_DOCFILECORRUPT},
      {"size past the end", [&](std::string& b) { Set32(b, big + 0x78, 0x7FFFFF00); }, STG_E_DOCFILECORRUPT},
      {"directory cycle", [&](std::string& b) { Set32(b, big + 0x48, 2); }, STG_E_DOCFILECORRUPT},
      {"entry is its own child", [&](std::string& b) { Set32(b, dir + 0x4C, 0); }, STG_E_DOCFILECORRUPT},
      {"sibling out of range", [&](std::string& b) { Set32(b, small + 0x44, 999); }, STG_E_DOCFILECORRUPT},
      {"name without an end",
       [&](std::string& b) {
         // All 32 characters are filled and the length says 64 bytes, which leaves no room for the
         // terminating null.
         for (int i = 0; i < 32; ++i) b[big + 2 * i] = 'A';
         b[big + 0x40] = 64;
       },
       STG_E_DOCFILECORRUPT},
      {"bad entry type", [&](std::string& b) { b[small + 0x42] = 7; }, STG_E_DOCFILECORRUPT},
      {"FAT larger than the file", [&](std::string& b) { Set32(b, 0x2C, 0x7FFFFFFF); }, STG_E_DOCFILECORRUPT},
      {"mini chain broken", [&](std::string& b) { Set32(b, small + 0x74, 50); }, STG_E_DOCFILECORRUPT},
      {"mini stream past the end", [&](std::string& b) { Set32(b, dir + 0x78, 0x7FFFFFF0); }, STG_E_DOCFILECORRUPT},
      {"directory chain loops", [&](std::string& b) { Set32(b, fat + 4 * Get32(b, 0x30), Get32(b, 0x30)); },
       STG_E_DOCFILECORRUPT},
      {"root is not first", [&](std::string& b) { b[dir + 0x42] = 1; }, STG_E_DOCFILECORRUPT},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh copy, so damage does not add up.
    std::string b = good;
    c.damage(b);
    EXPECT_EQ(ErrorOf([&] { WalkAll(b); }), c.error) << c.what;
  }
  // A version 3 writer may leave the high half of a size undefined: it is ignored.
  std::string b = good;
  // The size is 64 bits wide with its low half at 0x78; only that half counts in version 3.
  Set32(b, big + 0x7C, 0xDEADBEEF);
  EXPECT_NO_THROW(WalkAll(b));
  // The same through a file on disk.
  std::string f = d.File("bad.cfb");
  b = good;
  Set32(b, big + 0x48, 2);
  WriteFile(f, b);
  Root r;
  // No stream is read here: opening the file must already find the directory cycle.
  EXPECT_EQ(ErrorOf([&] { r.OpenCompoundFile(f, STGM_READ | STGM_SHARE_DENY_WRITE); }), STG_E_DOCFILECORRUPT);
}

}  // namespace
}  // namespace structured::testing
