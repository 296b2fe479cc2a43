// Paths, texts, numbers and hex dumps of the helper object.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestSupport.h"
#include "automation/Collection.h"
#include "ledgro/GUtility.h"
#include "ledgro/Ledgro.h"

namespace ledgro::testing {
namespace {

// GetNextLine and HourGlass, tested below, carry state from one call to the next, so these tests
// need Instance() to hand back the same helper each time.
GUtility& U() { return *GUtility::Instance(); }

// Each row gives a path and its four expected parts. The folder keeps its trailing slash, the
// extension keeps its dot, and a dot inside a folder name does not count: "/a.b/c" has no
// extension. Dot segments are resolved first, so "/a/./d/../b.txt" lies in "/a/".
TEST(GUtility, PathParts) {
  struct Case {
    const char *path, *dir, *base, *baseExt, *ext;
  } cases[] = {
      {"/a/b.txt", "/a/", "b", "b.txt", ".txt"},
      {"/a.b/c", "/a.b/", "c", "c", ""},
      {"/x.tar.gz", "/", "x.tar", "x.tar.gz", ".gz"},
      {"/a/./d/../b.txt", "/a/", "b", "b.txt", ".txt"},
      {"/dir/", "/dir/", "", "", ""},
      {"", "", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(U().GetFileDir(c.path), c.dir) << c.path;
    EXPECT_EQ(U().GetFileBase(c.path), c.base) << c.path;
    EXPECT_EQ(U().GetFileBaseExt(c.path), c.baseExt) << c.path;
    EXPECT_EQ(U().GetFileExt(c.path), c.ext) << c.path;
  }
  // A relative name is resolved against the working directory of the test process, so the expected
  // path has to be computed at run time.
  const std::string cwd = std::filesystem::current_path().string();
  EXPECT_EQ(U().GetFullPath("rel.txt"), cwd + "/rel.txt");
  int32_t f = 0, e = 0, d = 0;
  // The three output positions count from 1: in "/a/b.txt" the base name starts at 4, the
  // extension's dot stands at 5 and the folder starts at 1.
  EXPECT_EQ(U().GetFullPath("/a/b.txt", f, e, d), "/a/b.txt");
  EXPECT_EQ(f, 4);
  EXPECT_EQ(e, 5);
  EXPECT_EQ(d, 1);
  // Without an extension the result is one past the end, so a text of five characters gives 6.
  // Both slash kinds end the search for a dot; with several dots the last one counts, as in
  // "x.tar.gz", where it stands at 6.
  EXPECT_EQ(U().GetExtPos("a.b\\c"), 6);
  EXPECT_EQ(U().GetExtPos("a.b/c"), 6);
  EXPECT_EQ(U().GetExtPos("name"), 5);
  EXPECT_EQ(U().GetExtPos("x.tar.gz"), 6);
  EXPECT_EQ(U().NormalizePath("/dir"), "/dir/");
  EXPECT_EQ(U().NormalizePath("/dir/"), "/dir/");
  EXPECT_EQ(U().NormalizePath(""), "/");
  // The Variant is changed in place and loses a single slash, so "/dir//" still ends in one.
  automation::Variant p("/dir//");
  U().DenormalizePath(p);
  EXPECT_EQ(p.String(), "/dir/");
}

TEST(GUtility, FilesTextsAndTemporaryFiles) {
  ScratchDir d;
  const std::string f = d.File("t.txt");
  EXPECT_FALSE(U().ExistFile(f));
  // SaveFileText returns 0 on success and ends the text with CR LF, which the raw read on the next
  // line confirms.
  EXPECT_EQ(U().SaveFileText(f, "line"), 0);
  EXPECT_EQ(ReadFile(f), "line\r\n");
  EXPECT_TRUE(U().ExistFile(f));
  // A folder does not count as an existing file; ExistFileDir accepts it, and Exists takes
  // wildcards.
  EXPECT_FALSE(U().ExistFile(d.Path()));
  EXPECT_TRUE(U().ExistFileDir(d.Path()));
  EXPECT_TRUE(U().Exists(d.File("*.txt")));
  EXPECT_FALSE(U().Exists(d.File("*.doc")));
  EXPECT_EQ(U().GetFileText(f), "line\r\n");
  automation::Error e = ErrorFrom([&] { U().GetFileText(d.File("none")); });
  EXPECT_EQ(e.Number(), automation::errFileNotFound);
  EXPECT_EQ(e.Source(), "Ledgro2.VBError");
  // Writing into a missing folder is reported through the return value, whereas GetFileText above
  // raises an error for a missing file.
  EXPECT_NE(U().SaveFileText(d.File("no/folder/x"), "x"), 0);
  // Three characters are too few to hold the RTF opening mark, so the short file must be answered
  // with false rather than an error.
  WriteFile(d.File("short.rtf"), "{\\r");
  WriteFile(d.File("long.rtf"), "{\\rtf1 text}");
  EXPECT_FALSE(U().IsRTF(d.File("short.rtf")));
  EXPECT_TRUE(U().IsRTF(d.File("long.rtf")));
  std::string prefix = "abcdef", folder = d.Path();
  std::string temp = U().GetTempFile(prefix, folder);
  EXPECT_TRUE(U().ExistFile(temp));
  EXPECT_EQ(U().GetFileDir(temp), d.Path() + "/");
  EXPECT_EQ(U().GetFileBaseExt(temp).substr(0, 3), "abc");
  // Both arguments are named variables because GetTempFile writes back through them: the empty
  // folder comes back holding the temporary folder.
  std::string noPrefix, noFolder;
  std::string inTemp = U().GetTempFile(noPrefix, noFolder);
  EXPECT_EQ(noFolder, U().GetTempDir());
  // This file was made in the temporary folder and not in the scratch folder, so the test deletes
  // it itself.
  std::filesystem::remove(inTemp);
  EXPECT_EQ(U().SearchDirs("t.txt", "", d.Path()), f);
  // The extension can be passed apart from the name: "t" with ".txt" finds the same file. A name
  // that is not found gives an empty text, but an empty name is an error.
  EXPECT_EQ(U().SearchDirs("t", ".txt", d.Path()), f);
  EXPECT_EQ(U().SearchDirs("missing", "", d.Path()), "");
  EXPECT_EQ(ErrorFrom([&] { U().SearchDirs(""); }).Number(), SystemErrorNumber(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(U().SearchForExe("sh").substr(U().SearchForExe("sh").size() - 3), "/sh");
  setenv("LEDGRO_TEST_VAR", "value", 1);
  // A variable that is not set keeps its name and percent signs in the result instead of becoming
  // empty.
  EXPECT_EQ(U().ExpandEnvStr("a%LEDGRO_TEST_VAR%b%LEDGRO_UNSET_VAR%c"), "avalueb%LEDGRO_UNSET_VAR%c");
}

TEST(GUtility, NumbersAsText) {
  EXPECT_EQ(U().FmtHex(255), "000000FF");
  EXPECT_EQ(U().FmtHex(-1), "FFFFFFFF");
  // A width below the needed digits cuts on the left: 0x1234 at width 2 leaves "34", and FmtInt
  // likewise turns 12345 at width 3 into "345".
  EXPECT_EQ(U().FmtHex(0x1234, 2), "34");
  EXPECT_EQ(U().FmtInt(123, 5), "  123");
  EXPECT_EQ(U().FmtInt(123, 5, false), "123  ");
  EXPECT_EQ(U().FmtInt(12345, 3), "345");
  // The default alignment is the reverse of FmtInt's: texts are padded on the right, numbers on
  // the left.
  EXPECT_EQ(U().FmtStr("ab", 4), "ab  ");
  EXPECT_EQ(U().FmtStr("ab", 4, false), "  ab");
}

// Positions count from 1 and 0 means not found.
TEST(GUtility, Searching) {
  EXPECT_EQ(U().FindString("a cat scat", "cat", 0, esoWholeWord), 3);
  EXPECT_EQ(U().FindString("a cat scat", "at", 0, esoWholeWord), 0);
  // The match at 2 inside "scat" fails the whole word test, and the search must go on to 6 instead
  // of giving up.
  EXPECT_EQ(U().FindString("scat cat", "cat", 0, esoWholeWord), 6);
  EXPECT_EQ(U().FindString("xa b", "a", 0, esoWholeWord), 0);
  EXPECT_EQ(U().FindString("A Cat", "cat"), 3);
  EXPECT_EQ(U().FindString("A Cat", "cat", 0, esoCaseSense), 0);
  EXPECT_EQ(U().FindString("cat cat", "cat", 7, esoBackward), 5);
  // Going backward, the match at 6 inside "scat" is met first and rejected, which leaves the word
  // at 1.
  EXPECT_EQ(U().FindString("cat scat", "cat", 8, esoBackward | esoWholeWord), 1);
  EXPECT_EQ(U().InStrR(automation::Variant("abcabc"), automation::Variant("bc")), 5);
  // A number in front is the start position. From 4 the "bc" at 5 is out of reach, so the one at 2
  // is found.
  EXPECT_EQ(U().InStrR(automation::Variant(4), automation::Variant("abcabc"), automation::Variant("bc")), 2);
  // After two texts, a number is the compare method instead; 1 ignores case.
  EXPECT_EQ(U().InStrR(automation::Variant("ABC"), automation::Variant("b"), automation::Variant(1)), 2);
  // The leading number is taken as the start, which makes "abc" the text to search and leaves
  // nothing to look for.
  automation::Error e = ErrorFrom([&] { U().InStrR(automation::Variant(4), automation::Variant("abc")); });
  EXPECT_EQ(e.Number(), eeMissingParameter);
  EXPECT_EQ(e.Source(), "Ledgro2.GUtility");
  EXPECT_EQ(e.Description(), LibraryString(13004));
  EXPECT_EQ(ErrorFrom([&] { U().InStrR(); }).Number(), eeMissingParameter);
}

TEST(GUtility, Wrapping) {
  // WordWrap breaks after the space and keeps it on the line, while LineWrap below drops it and
  // indents the following lines by three spaces.
  EXPECT_EQ(U().WordWrap("aaa bbb ccc", 5), "aaa \r\nbbb \r\nccc");
  EXPECT_EQ(U().WordWrap("abcdefgh ij", 5), "abcdefgh ij");
  EXPECT_EQ(U().WordWrap("abc", 5), "abc");
  EXPECT_EQ(U().LineWrap("aaa bbb ccc", 5).String(), "aaa\r\n   bbb\r\n   ccc");
  EXPECT_EQ(U().LineWrap("", 5).String(), "");
  // Passing a text starts a new reading, and calls without one continue it. A last line without an
  // ending still comes back with CR LF, and an empty result marks the end.
  EXPECT_EQ(U().GetNextLine("a\r\nb"), "a\r\n");
  EXPECT_EQ(U().GetNextLine(), "b\r\n");
  EXPECT_EQ(U().GetNextLine(), "");
  EXPECT_EQ(U().GetNextLine("x\r\n"), "x\r\n");
  EXPECT_EQ(U().GetNextLine(), "");
  EXPECT_EQ(U().RTrimLine("a\r\n"), "a");
  EXPECT_EQ(U().RTrimLine("a\n"), "a\n");
}

TEST(GUtility, HexDumps) {
  std::vector<uint8_t> eight = {0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48};
  EXPECT_EQ(U().HexDump(eight), "41 42 43 44 45 46 47 48   ABCDEFGH\r\n");
  std::vector<uint8_t> ten = eight;
  ten.push_back(0x01);
  ten.push_back(0x49);
  std::string d = U().HexDump(ten);
  // The six missing bytes take 6 * 3 = 18 spaces and the gap before the text column 3 more, 21 in
  // all. The unprintable 0x01 shows as a dot, and a partial last row gets no line end.
  EXPECT_EQ(d, "41 42 43 44 45 46 47 48   ABCDEFGH\r\n" + std::string("01 49") + std::string(21, ' ') + ".I");
  EXPECT_EQ(U().HexDump(eight, ehdSample8), "41 42 43 44 45 46 47 48  ...");
  EXPECT_EQ(U().HexDump({0x0A, 0xFF}, ehdEndless), "0A FF ");
  EXPECT_EQ(U().HexDumpS("AB", ehdEndless), "41 42 ");
  // HexDumpB shows two bytes for a character, low byte first, where HexDumpS shows one.
  EXPECT_EQ(U().HexDumpB("A", ehdEndless), "41 00 ");
  std::string two = U().HexDump(std::vector<uint8_t>(16, 0x30), ehdTwoColumn);
  // Byte 0x30 is the character "0", so a run of sixteen zeros can appear only in the text column,
  // never among the "30 " cells.
  EXPECT_EQ(two.find("0000000000000000"), 51u);
}

TEST(GUtility, CharactersCollectionsAndObjects) {
  std::string s = "héllo";
  // Positions count characters, not bytes: "é" takes two bytes in UTF-8 yet is read and replaced
  // as the second character.
  EXPECT_EQ(U().CharFromStr(s, 2), 0xE9);
  U().CharToStr(s, 'e', 2);
  EXPECT_EQ(s, "hello");
  // InsertChar overwrites the character at the position; the length stays the same.
  U().InsertChar(s, "J", 1);
  EXPECT_EQ(s, "Jello");
  // The explicit length 5 is needed because a plain literal would end at the null and never reach
  // StrZToStr whole.
  EXPECT_EQ(U().StrZToStr(std::string("ab\0cd", 5)), "ab");
  EXPECT_EQ(U().sNullChr(), std::string(1, '\0'));
  EXPECT_TRUE(U().Among(automation::Variant(3), {automation::Variant(1), automation::Variant(3)}));
  EXPECT_FALSE(U().Among(automation::Variant(2), {automation::Variant(1)}));
  EXPECT_TRUE(U().IsArrayEmpty(automation::Variant()));
  // Bounds 0 to -1 describe an array without elements, while 0 to 0 holds one.
  EXPECT_TRUE(U().IsArrayEmpty(automation::Variant(automation::SafeArray(0, -1))));
  EXPECT_FALSE(U().IsArrayEmpty(automation::Variant(automation::SafeArray(0, 0))));

  automation::Collection c;
  c.Add(automation::Variant("a"), automation::Variant("ka"));
  c.Add(automation::Variant("b"), automation::Variant("kb"));
  c.Add(automation::Variant("c"), automation::Variant("kc"));
  U().CollectionReplace(c, automation::Variant(2), automation::Variant("B"));
  EXPECT_EQ(c.Item(automation::Variant(2)).String(), "B");
  EXPECT_EQ(c.Count(), 3);
  // Replacing by key moves the item from position 1 to the end, yet its key still finds it.
  U().CollectionReplace(c, automation::Variant("ka"), automation::Variant("A"));
  EXPECT_EQ(c.Item(automation::Variant(3)).String(), "A");
  EXPECT_EQ(c.Item(automation::Variant("ka")).String(), "A");
}

TEST(GUtility, HourGlassTogglesAndNeedsAMousePointer) {
  // An empty collection has no mouse pointer to set, which forces the error. Keep the calls in
  // pairs, since an odd number would leave the flag toggled for later users of the helper.
  automation::Collection noPointer;
  automation::Error e = ErrorFrom([&] { U().HourGlass(noPointer); });
  EXPECT_EQ(e.Number(), eeNoMousePointer);
  EXPECT_EQ(e.Source(), "Ledgro2.GUtility");
  // The flag toggled all the same: the next call puts back.
  EXPECT_EQ(ErrorFrom([&] { U().HourGlass(noPointer); }).Number(), eeNoMousePointer);
}

TEST(GUtility, LibraryAndSystemErrors) {
  automation::Error e = ErrorFrom([] { RaiseLibraryError(53); });
  EXPECT_EQ(e.Number(), 53);
  EXPECT_EQ(e.Source(), "Ledgro2.VBError");
  EXPECT_EQ(e.Description(), "File not found");
  // ErrorFrom returns number 0 when nothing is raised, so this proves that a zero code passes
  // quietly.
  EXPECT_EQ(ErrorFrom([] { RaiseIfSystemError(0); }).Number(), 0);
  automation::Error s = ErrorFrom([] { RaiseIfSystemError(ERROR_BAD_PATHNAME); });
  EXPECT_EQ(s.Number(), SystemErrorNumber(161));
  EXPECT_EQ(s.Description(), "The specified path is invalid.");
}

}  // namespace
}  // namespace ledgro::testing
