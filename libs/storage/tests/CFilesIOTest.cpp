// Document streams: loading by path, the line index, line reads, typed
// values, imports, exports and the element operations.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <iterator>

#include "TestSupport.h"
#include "scripting/FileSystem.h"
#include "ledgro/CFilesIO.h"
#include "ledgro/CLedgro.h"
#include "ledgro/Ledgro.h"
#include "storage/StorageError.h"
#include "strings/Strings.h"

namespace ledgro::testing {
namespace {

// The fixture for CFilesIO: a new document for each test, with files being the document's own
// accessor, so it is affected by what the document does, such as a revert.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = std::make_shared<CLedgro>();
    doc->NewFile();
    files = doc->CFilesIO();
  }
  // A stream holding exactly these bytes, loaded.
  void Holding(const std::string& bytes) {
    // Load creates the stream at the first call and finds it at later ones, so Clear has to remove
    // the bytes of the previous case. The seek puts reading back at the start after the write.
    files->Load("\\Databases\\Test");
    files->Clear();
    files->PutInFile(automation::Variant(bytes));
    files->SeekInFile(0);
  }
  // Each line read by number, as a text and as a view.
  std::vector<std::string> Lines() {
    // Lines are numbered from 1. Reading each line in both forms makes every test that uses this
    // helper also check that the two agree.
    std::vector<std::string> out;
    for (int32_t k = 1, n = files->GetNumLines(); k <= n; ++k) {
      out.push_back(files->GetLineByNum(k));
      EXPECT_EQ(files->GetLineViewByNum(k), out.back()) << k;
    }
    return out;
  }
  ScratchDir dir;
  std::shared_ptr<CLedgro> doc;
  std::shared_ptr<CFilesIO> files;
};

TEST_F(FilesTest, LoadCreatesMissingStoragesAndTheStreamThenFindsIt) {
  // Load returns whether the element was there before: false here, when it makes the External
  // storage and the stream, and true once they exist. The leading backslash may be left out.
  EXPECT_FALSE(files->Load("\\Databases\\External\\x.y"));
  EXPECT_TRUE(files->Load("\\Databases\\External\\x.y"));
  EXPECT_TRUE(files->Load("Databases\\External\\X.Y")) << "names compare without regard to case";
  // The name is passed by reference and comes back without its leading backslash, so it has to be
  // a variable.
  std::string storage = "\\Databases";
  automation::Variant storages = files->EnumStorages(storage);
  EXPECT_EQ(storage, "Databases");
  ASSERT_TRUE(storages.IsArray());
  EXPECT_EQ(storages.Array().Size(), 1u);
  EXPECT_EQ(storages.Array()[0].String(), "External");
  std::string external = "Databases\\External";
  automation::Variant streams = files->EnumStreams(external);
  ASSERT_TRUE(streams.IsArray());
  EXPECT_EQ(streams.Array()[0].String(), "x.y");
  std::string settings = "\\Settings";
  // A storage without streams gives an Empty variant, so a caller must test IsArray before using
  // the array.
  EXPECT_TRUE(files->EnumStreams(settings).IsEmpty());
}

// A CR LF ends a line but does not open another at the end of the stream: "A\r\nB\r\n" has two
// lines, and one more CR LF adds an empty third. A last line without CR LF counts too. A break
// inside quotes belongs to its line, and leading blanks and tabs are taken off.
TEST_F(FilesTest, TheLineIndexCoversEveryByte) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"A\r\nB\r\n\r\n", {"A", "B", ""}},
      {"A\r\nB\r\n", {"A", "B"}},
      {"A\r\nB", {"A", "B"}},
      {"\r\n", {""}},
      {"one", {"one"}},
      {"\"a\r\nb\"\r\nc\r\n", {"\"a\r\nb\"", "c"}},
      {"  lead\r\n\tx\0\r\n", {"lead", "x"}},
  };
  for (const Case& c : cases) {
    Holding(c.bytes);
    EXPECT_EQ(Lines(), c.lines) << "stream of " << c.bytes.size() << " bytes";
  }
}

TEST_F(FilesTest, AByteOrderMarkAtTheStartOfAStreamIsDroppedAndItsLineKept) {
  // As a spreadsheet saves a CSV file, UTF-8 and Windows-1252 after it.
  for (const std::string& rest :
       {std::string("Name,Price\r\n\xC5\xA0koda,1\r\n"), std::string("Name\r\n\x8Akoda\r\n")}) {
    // The second line starts with the same letter in both rounds, as C5 A0 in UTF-8 and as the
    // single byte 8A in Windows-1252. Both must come out as UTF-8, which makes "\xC5\xA0koda" 6
    // bytes long.
    Holding("\xEF\xBB\xBF" + rest);
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(0, 4), "Name");
    EXPECT_EQ(lines[1].substr(0, 6), "\xC5\xA0koda");
    // Reading in sequence must drop the mark just as reading by number does, so the two are
    // compared.
    files->SeekInFile(0);
    EXPECT_EQ(files->GetLine(), lines[0]);
    EXPECT_EQ(files->GetLine(), lines[1]);
  }
  // Only at the start of the stream.
  Holding(
      "a\r\n\xEF\xBB\xBF"
      "b\r\n");
  // The mark and the b stand in separate literals because b is a hexadecimal digit and would
  // otherwise be taken into the \xBF escape.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"a",
                                               "\xEF\xBB\xBF"
                                               "b"}));
  // A stream that holds just the mark reads as one empty line and is then at its end.
  Holding("\xEF\xBB\xBF");
  EXPECT_EQ(files->GetLine(), "");
  EXPECT_TRUE(files->EOFStream());
}

TEST_F(FilesTest, LinesWrittenArePartOfTheNextCount) {
  files->Load("\\Databases\\Sel");
  files->PutLine("A");
  files->PutLine("B");
  files->PutLine("");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"A", "B", ""}));
  // The count above has already built the index for three lines. A line written afterwards must
  // still be found, so the index may not be kept as it was.
  files->PutLine("D");
  EXPECT_EQ(files->GetNumLines(), 4);
  EXPECT_EQ(files->GetLineByByte(0), "A");
  EXPECT_EQ(files->GetLineByByte(1), "B");
  EXPECT_EQ(files->GetLineByByte(2), "D");
  // With four lines, the valid numbers are 1 to 4. Both 5 and 0 raise the subscript error, in the
  // text form and in the view form.
  EXPECT_EQ(ErrorFrom([&] { files->GetLineByNum(5); }).Number(), automation::errSubscript);
  EXPECT_EQ(ErrorFrom([&] { files->GetLineViewByNum(0); }).Number(), automation::errSubscript);
}

TEST_F(FilesTest, GetLineReadsToCrAndHonoursQuotesWhenAsked) {
  Holding("A\rB");
  EXPECT_EQ(files->GetLine(), "A");
  EXPECT_EQ(files->GetLine(), "B");
  EXPECT_TRUE(files->EOFStream());
  // Reading past the end gives an empty text and no error, so a loop must stop on EOFStream, not
  // on an empty line.
  EXPECT_EQ(files->GetLine(), "");

  Holding("\"x\r\ny\",1\r\nz\r\n");
  // Without FilterQuotes the CR inside the quotes ends the line, which splits the record in two.
  EXPECT_EQ(files->GetLine(), "\"x");
  EXPECT_EQ(files->GetLine(), "y\",1");
  files->setFilterQuotes(true);
  // The argument 0 moves to the start before reading, so the record just read in two pieces is now
  // read again as one line.
  EXPECT_EQ(files->GetLine(0), "\"x\r\ny\",1");
  EXPECT_EQ(files->GetLine(), "z");
  EXPECT_TRUE(files->EOFStream());
  Holding("a\nb\r\n");
  EXPECT_EQ(files->GetLine(), "a\nb") << "a lone LF does not end a line";
}

// The lines the index gives a stream: the quote-aware split at CR LF, with
// leading blanks and one trailing NUL taken off each line.
std::vector<std::string> SplitAtCrLf(const std::string& bytes) {
  // This is a second, independent way to get the lines, for comparing with the index on generated
  // streams. The separator is the pair CR LF, so a CR or LF alone does not split.
  lexicor::SplitOptions o;
  o.fs = "\r\n";
  o.multiCharFS = true;
  o.stripTrailingDelimiters = false;
  std::vector<std::string> lines;
  // An empty stream has no lines, not one empty line.
  if (bytes.empty()) return lines;
  for (const lexicor::FieldSpan& f : lexicor::SplitLine(bytes, o)) {
    // Blanks here are all bytes up to 32, so tabs, lone CRs and LFs, and NULs at the front go too.
    // The cast to unsigned matters: where char is signed, bytes from 128 up are negative and would
    // be removed as blanks.
    std::string_view line = std::string_view(bytes).substr(f.start, f.length);
    while (!line.empty() && static_cast<unsigned char>(line.front()) <= 32) line.remove_prefix(1);
    // A line made of blanks alone is empty by now, so the check must come before back() is called.
    if (!line.empty() && line.back() == '\0') line.remove_suffix(1);
    lines.emplace_back(line);
  }
  return lines;
}

// A stream of n bytes drawn from the characters that steer a line split.
std::string StreamOf(uint32_t& seed, size_t n) {
  static const char kChars[] = {'a', 'b', ',', '"', '\\', '\r', '\n', ' '};
  std::string s;
  for (size_t k = 0; k < n; ++k) {
    // The sequence is fixed by the seed, so a failing round can be repeated. The unsigned
    // arithmetic wraps by definition, and the seed is passed by reference so that the next stream
    // continues the sequence.
    seed = seed * 1103515245u + 12345u;
    // The upper bits are used because the low bits of such a generator repeat quickly; the lowest
    // three would run in a cycle of 8.
    s += kChars[(seed >> 16) % sizeof kChars];
  }
  return s;
}

TEST_F(FilesTest, TheLineIndexReadsQuotesAndEscapesAsTheSplitDoes) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\rb\r\nc", {"a\rb", "c"}},                          // a lone CR ends nothing
      {"\\\"a\r\nb\"\r\nc", {"\\\"a", "b\"\r\nc"}},          // an escaped quote opens nothing
      {"x\"a\r\n", {"x\"a\r\n"}},                            // a quote never closed runs to the end
      {"\"a\"b\"c\r\nd\"\r\ne", {"\"a\"b\"c", "d\"\r\ne"}},  // only the first quote pair counts
      {"\"a\\\"\r\n\"\r\nb", {"\"a\\\"\r\n\"", "b"}},        // an escaped quote does not close
      {"a\r\n\"b\r\nc\"", {"a", "\"b\r\nc\""}},
      {"\r\n\r\n", {"", ""}},
      {std::string(40, ' ') + "\"q\r\n\"" + std::string(30, 'x') + "\r\n", {"\"q\r\n\"" + std::string(30, 'x')}},
  };
  for (const Case& c : cases) {
    Holding(c.bytes);
    // The index and the reference split are both held to the written results first. This is what
    // lets the generated rounds below rely on the split alone. In the last case the quote comes
    // after 40 blanks, which are taken off, and it must still protect the break behind it.
    EXPECT_EQ(Lines(), c.lines) << c.bytes;
    EXPECT_EQ(SplitAtCrLf(c.bytes), c.lines) << c.bytes;
  }
  uint32_t seed = 7;
  for (int round = 0; round < 300; ++round) {
    // Lengths run from 0 to 96 * 3 = 288 bytes, and an empty stream comes up again every 97
    // rounds.
    const std::string bytes = StreamOf(seed, size_t(round % 97) * 3);
    Holding(bytes);
    ASSERT_EQ(Lines(), SplitAtCrLf(bytes)) << "round " << round;
  }
}

// What GetLine reads from position at: up to the first CR, past CRs inside
// double quotes when quotes count, and where the next line starts (a LF right
// after the CR is passed over). A CR that is last in the stream is dropped.
// With escapes a quote after a backslash is no quote mark.
std::pair<std::string, size_t> LineFrom(const std::string& bytes, size_t at, bool quotes, bool escapes = false) {
  // Each line starts outside quotes, whatever the line before it held. This fits the reading from
  // any position at which a line begins.
  bool inside = false;
  for (size_t k = at; k < bytes.size(); ++k) {
    // The look back at k - 1 may reach before at, but the byte there is the CR or LF that ended
    // the previous line, so it cannot be a backslash.
    if (bytes[k] == '"' && !(escapes && k > 0 && bytes[k - 1] == '\\')) inside = !inside;
    if (bytes[k] == '\r' && !(quotes && inside)) {
      // In "A\r\nB" the CR is at 1 and the next line starts at 3; in "A\rB" it starts at 2.
      size_t next = k + 1 < bytes.size() && bytes[k + 1] == '\n' ? k + 2 : k + 1;
      return {bytes.substr(at, k - at), next};
    }
  }
  // Reached when no CR ends the line, also when a quote stays open. For "\"\r" with quotes
  // counting, the CR lies inside the quotes, the rest of the stream is the line, and its last CR
  // is dropped, leaving the quote alone.
  std::string line = bytes.substr(at);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return {line, bytes.size()};
}

TEST_F(FilesTest, GetLineReadsLinesOfAnyLengthAndLeavesThePositionAfterThem) {
  uint32_t seed = 11;
  // The lengths put line ends close to and far beyond likely buffer sizes: 127 and 129 lie either
  // side of 128, and 1 << 17 is 131072. In the second stream the first line is 127 characters when
  // quotes do not count, and 1 + 126 + 2 + 2000 + 1 = 2130 when they do.
  std::vector<std::string> streams = {
      std::string(127, 'a') + "\r\n" + std::string(300, 'b') + "\r" + std::string(129, 'c'),
      "\"" + std::string(126, 'q') + "\r\n" + std::string(2000, 'q') + "\"\r\nend\r",
      std::string(1 << 17, 'x') + "\r\ny",
      "\"\r",
  };
  for (int round = 0; round < 200; ++round) streams.push_back(StreamOf(seed, size_t(round) * 5));
  for (const std::string& bytes : streams) {
    for (bool quotes : {false, true}) {
      Holding(bytes);
      files->setFilterQuotes(quotes);
      size_t at = 0;
      while (!files->EOFStream()) {
        auto [line, next] = LineFrom(bytes, at, quotes);
        ASSERT_EQ(files->GetLine(), line) << "at " << at << " of " << bytes.size() << " bytes, quotes " << quotes;
        // GetLine may read ahead, but the position reported has to be where the next line starts,
        // not how far the bytes were fetched.
        ASSERT_EQ(size_t(files->SeekInFile()), next);
        at = next;
      }
      // The loop ends when EOFStream says so; this makes sure that it did not say so early.
      EXPECT_EQ(at, bytes.size());
    }
  }
}

TEST_F(FilesTest, GetLineWithEscapedQuotesTakesAQuoteAfterABackslashForNoQuoteMark) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"Acme,\"13\\\"\"\r\nZed \\\"Pro,15\r\nLast\r\n", {"Acme,\"13\\\"\"", "Zed \\\"Pro,15", "Last"}},
      {"\"a\r\nb\"\r\nc", {"\"a\r\nb\"", "c"}},  // a quoted line break still holds
      // A backslash last in one block and its quote first in the next.
      {std::string(65535, 'x') + "\\\"\r\ny", {std::string(65535, 'x') + "\\\"", "y"}},
      {std::string(131071, 'x') + "\\\"\r\ny", {std::string(131071, 'x') + "\\\"", "y"}},
  };
  // In the first case the line has three quotes, one of them escaped. Counting all three would
  // leave a quote open at the CR and join the next line on. In the block cases 65535 characters
  // and the backslash fill 65536 bytes, so the quote can be judged only by remembering the last
  // byte of the block before.
  for (const Case& c : cases) {
    Holding(c.bytes);
    files->setFilterQuotes(true, true);
    std::vector<std::string> lines;
    while (!files->EOFStream()) lines.push_back(files->GetLine());
    EXPECT_EQ(lines, c.lines) << c.bytes.substr(0, 40);
  }
  // Any bytes, against the rule above; FilterQuotes set again alone counts
  // every quote as before.
  uint32_t seed = 5;
  for (int round = 0; round < 200; ++round) {
    const std::string bytes = StreamOf(seed, size_t(round) * 7);
    for (bool escapes : {true, false}) {
      Holding(bytes);
      files->setFilterQuotes(true, true);
      // The call with one argument must also switch escapes off again. Both settings are turned on
      // first so that a leftover one would show.
      if (!escapes) files->setFilterQuotes(true);
      for (size_t at = 0; !files->EOFStream();) {
        auto [line, next] = LineFrom(bytes, at, true, escapes);
        ASSERT_EQ(files->GetLine(), line) << "round " << round << " at " << at << ", escapes " << escapes;
        at = next;
      }
    }
  }
}

TEST_F(FilesTest, GetLineDecodesEachLineByItsOwnBytes) {
  // Lines beside, and across the boundary with, bytes that are not ASCII.
  const std::string pad(65530, 'p');
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  // Each line is judged by itself: bytes that are valid UTF-8 stay, others are taken as
  // Windows-1252, so E9 becomes C3 A9. With 65530 bytes of padding, the last line of the second
  // case starts at 65530 + 2 + 2 + 2 = 65536, and in the last two cases the first line runs across
  // that offset.
  const std::vector<Case> cases = {
      {"plain\r\ncaf\xC3\xA9\r\ncaf\xE9\r\nend", {"plain", "caf\xC3\xA9", "caf\xC3\xA9", "end"}},
      {pad + "\r\nab\r\ncaf\xE9", {pad, "ab", "caf\xC3\xA9"}},
      {pad + "abc\xE9" + "defgh\r\nx", {pad + "abc\xC3\xA9" + "defgh", "x"}},
      {pad + "abc\xC3\xA9" + "defgh\r\nx", {pad + "abc\xC3\xA9" + "defgh", "x"}},
  };
  for (const Case& c : cases) {
    Holding(c.bytes);
    std::vector<std::string> lines;
    while (!files->EOFStream()) lines.push_back(files->GetLine());
    EXPECT_EQ(lines, c.lines);
    // The form without a copy gives the same text, the decoded lines too.
    lines.clear();
    // The same stream is read again from its start, this time as views. Each view is copied into a
    // string at once, so nothing depends on a view outliving the next read.
    files->SeekInFile(0);
    while (!files->EOFStream()) lines.emplace_back(files->GetLineView());
    EXPECT_EQ(lines, c.lines);
  }
}

// After a line was read (and the bytes after it read ahead), the stream
// changed through another object or ceased to exist.
TEST_F(FilesTest, GetLineAfterTheStreamChangedReadsItAsItNowIs) {
  struct Case {
    const char* what;
    std::function<void()> change;
    std::string next;   // the line read next
    bool gone = false;  // the stream was let go of
  };
  const std::vector<Case> cases = {
      {"written over in place by another object",
       [] {
         // After "one" and its CR LF the position is 5, at the t of "two". Writing XY at 6
         // replaces the w and the o, so a reader using bytes it fetched earlier would still return
         // "two".
         CFilesIO other;
         other.Load("\\Databases\\Test");
         other.PutInFile(automation::Variant(std::string("XY")), 6);
         other.CloseLoadedFile();
       },
       "tXY"},
      {"made longer by another object",
       [] {
         // Ten characters written at 8 cover the CR LF after "two" and all of "three", and
         // lengthen the stream from 15 to 18 bytes. No CR is left, so the line runs to the new
         // end.
         CFilesIO other;
         other.Load("\\Databases\\Test");
         other.PutInFile(automation::Variant(std::string("!!!!!!!!!!")), 8);
         other.CloseLoadedFile();
       },
       "two!!!!!!!!!!"},
      {"emptied by another object",
       [] {
         // The reader's position 5 now lies beyond the end of an empty stream. That counts as the
         // end and is no error.
         CFilesIO other;
         other.Load("\\Databases\\Test");
         other.Clear();
         other.CloseLoadedFile();
       },
       ""},
      {"let go of by a revert of the document (last)", [this] { doc->Revert(); }, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Holding("one\r\ntwo\r\nthree");
    ASSERT_EQ(files->GetLine(), "one");
    c.change();
    if (c.gone) {
      automation::Error e = ErrorFrom([&] { files->GetLine(); });
      // The revert unloads the document's own accessor, so the first use already reports that
      // nothing is loaded. EOFStream raises a text of its own.
      EXPECT_EQ(e.Number(), ionotloaded);
      EXPECT_EQ(e.Description(), "You must first Load an element in code.");
      EXPECT_EQ(ErrorFrom([&] { files->EOFStream(); }).Description(), "Stream not loaded.");
      continue;
    }
    if (c.next.empty()) {
      EXPECT_TRUE(files->EOFStream());
      EXPECT_EQ(files->GetLine(), "");
      continue;
    }
    EXPECT_EQ(files->GetLine(), c.next);
  }
}

TEST_F(FilesTest, ValuesGoInAndComeBack) {
  files->Load("\\DecisionTreeData\\Basic\\DevFile");
  files->PutInFile(automation::Variant("<xml>é</xml>"));
  // The buffer is far longer than the stream. The text that comes back has the length of what was
  // read and is not padded with the NULs.
  automation::Variant text(std::string(2000, '\0'));
  files->GetFromFile(text, 0);
  EXPECT_EQ(text.String(), "<xml>é</xml>") << "a read stops at the end of the stream";
  files->Load("\\DecisionTreeData\\Basic\\Plotboard");
  files->PutInFile(automation::Variant(int32_t(123456)), 4);
  // The type of the value passed in decides what is read: for an int32_t, 4 bytes from position 4,
  // which leaves the position at 8.
  automation::Variant number(int32_t(0));
  files->GetFromFile(number, 4);
  EXPECT_EQ(automation::CLng(number), 123456);
  EXPECT_EQ(files->SeekInFile(), 8);
  EXPECT_TRUE(files->Dirty());
}

TEST_F(FilesTest, OperationsWithoutALoadedStreamSayWhatIsMissing) {
  struct Case {
    std::function<void()> call;
    const char* text;
  } cases[] = {
      {[&] { files->GetLine(); }, "You must first Load an element in code."},
      {[&] { files->SeekInFile(); }, "You must first Load an element in code."},
      {[&] { files->GetNumLines(); }, "You must first Load an element in code."},
      {[&] { files->PutInFile(automation::Variant("x")); }, "You must first Load an element in code."},
      {[&] { files->PutLine("x"); }, "You must first Load and element in code."},
      {[&] { files->EOFStream(); }, "Stream not loaded."},
  };
  // The operations share one error number but not one text, so each text is compared whole.
  for (const Case& c : cases) {
    automation::Error e = ErrorFrom(c.call);
    EXPECT_EQ(e.Number(), int32_t(0x80040203));
    EXPECT_EQ(e.Description(), c.text);
  }
  // PutLine writes through PutString, and the error names the method that raised it.
  EXPECT_EQ(ErrorFrom([&] { files->PutLine("x"); }).Source(), "Ledgro|Ledgro.CFilesIO::PutString");
}

TEST_F(FilesTest, LoadGivesStorageErrorsItsOwnTexts) {
  automation::Error e = ErrorFrom([&] { files->Load("\\Databases\\a:b"); });
  EXPECT_EQ(e.Number(), structured::STG_E_INVALIDNAME);
  EXPECT_EQ(e.Description(),
            "The name is not valid. Element names are limited to 32 characters, and some punctuation is not allowed. "
            "Filenames have limits that depend on the operating system you are running under.");
  EXPECT_NE(e.Source().find("|Ledgro.CFilesIO::Load"), std::string::npos);
  // A name of 32 characters is already too long. Structured storage counts the terminating null in
  // its limit of 32, which leaves 31 for the name.
  EXPECT_EQ(ErrorFrom([&] { files->Load("\\Databases\\" + std::string(32, 'n')); }).Number(),
            structured::STG_E_INVALIDNAME);
  EXPECT_EQ(ErrorFrom([&] { files->Rename("\\Databases\\x", "a/b"); }).Number(), structured::STG_E_INVALIDNAME);
}

TEST_F(FilesTest, ExportWritesANewFileWithProgress) {
  files->Load("\\Help\\Big");
  std::string bytes;
  for (int k = 0; k < 50000; ++k) bytes += char('a' + k % 26);
  files->PutInFile(automation::Variant(bytes));
  // The stream is closed first, as Export takes the element by its path and needs none loaded.
  files->CloseLoadedFile();
  int starts = 0, finishes = 0;
  std::vector<int16_t> percents;
  files->StartOperation.connect([&] { ++starts; });
  files->FinishOperation.connect([&] { ++finishes; });
  files->PercentDone.connect([&](int16_t& x) { percents.push_back(x); });
  int docPercents = 0;
  doc->PercentDone.connect([&](int16_t&) { ++docPercents; });
  const std::string out = dir.File("big.out");
  files->Export("\\Help\\Big", out);
  EXPECT_EQ(ReadFile(out), bytes);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(finishes, 1);
  ASSERT_FALSE(percents.empty());
  EXPECT_EQ(percents.back(), 100);
  EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
  // The values may not fall, and there is at most one event for each whole percent from 0 to 100,
  // which makes 101.
  EXPECT_LE(percents.size(), 101u);
  EXPECT_EQ(docPercents, int(percents.size())) << "the document raises its accessor's events again";

  starts = 0;
  // Without the third argument an existing file is refused, and this is decided before
  // StartOperation is raised.
  automation::Error exists = ErrorFrom([&] { files->Export("\\Help\\Big", out); });
  EXPECT_EQ(exists.Number(), automation::errFileExists);
  EXPECT_EQ(exists.Source(), "Ledgro|Ledgro.CFilesIO::Export");
  EXPECT_EQ(starts, 0);
  EXPECT_EQ(ErrorFrom([&] { files->Export("\\Help\\Big", dir.File("no/such/folder.out")); }).Number(),
            automation::errBadFileName);
  automation::Error missing = ErrorFrom([&] { files->Export("\\Help\\Nothing", dir.File("n.out")); });
  EXPECT_EQ(missing.Number(), int32_t(0x80040202));
  EXPECT_EQ(missing.Description(), "Element not found.");
  // The element is looked up before the target is made, or its file is removed again; either way a
  // failed export leaves no empty file behind.
  EXPECT_FALSE(std::filesystem::exists(dir.File("n.out")));
}

TEST_F(FilesTest, AnExportReplacingAFileKeepsItsModeAndFailsAtAnyWriteWithTheOldFileWhole) {
  files->Load("\\Databases\\Cars");
  files->PutInFile(automation::Variant(std::string(30000, 'c')));
  files->CloseLoadedFile();
  const std::string out = dir.File("cars.csv"), victim = dir.File("victim");
  WriteFile(victim, "precious");
  // These links stand at names an export might use for its temporary file. Writing through one of
  // them would change victim, which is compared at the end.
  for (const char* planted : {"cars.csv.~export", "cars.csv.~export.exporting", "cars.csv.exporting"})
    std::filesystem::create_symlink(victim, dir.File(planted));
  // Two modes are tried so that a fixed mode given to each new file cannot pass for keeping the
  // old one.
  for (mode_t mode : {0600, 0640}) {
    WriteFile(out, "old");
    ::chmod(out.c_str(), mode);
    // Each pass makes a later file call fail, until n is beyond the last call and the export
    // succeeds. Every point of failure is covered without knowing how many there are.
    for (int n = 1;; ++n) {
      scripting::FailFileBesideCall(n, ENOSPC);
      automation::Error e = ErrorFrom([&] { files->Export("\\Databases\\Cars", out, true); });
      // The failure is switched off before the checks, which use files themselves.
      scripting::FailFileBesideCall(0, 0);
      if (e.Number() == 0) break;
      EXPECT_NE(e.Description().find("(No space left on device)"), std::string::npos) << n << " " << e.Description();
      EXPECT_EQ(ReadFile(out), "old") << "call " << n;
      // The five entries are cars.csv, victim and the three links, so a failed export must have
      // removed its temporary file.
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 5) << "call " << n;
      // Stops the loop if the export keeps failing for some other reason.
      ASSERT_LT(n, 100);
    }
    EXPECT_EQ(ReadFile(out), std::string(30000, 'c'));
    struct stat st {};
    ASSERT_EQ(::stat(out.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode);
  }
  EXPECT_EQ(ReadFile(victim), "precious");
  EXPECT_EQ(ErrorFrom([&] { files->Export("\\Databases\\Cars", out); }).Number(), automation::errFileExists);
}

// What a killed export to the target left goes at the next export to it;
// a link at such a name and other names stay.
TEST_F(FilesTest, AnExportRemovesWhatKilledExportsToTheTargetLeft) {
  files->Load("\\Databases\\Cars");
  files->PutInFile(automation::Variant(std::string("Make,Price")));
  files->CloseLoadedFile();
  const std::string out = dir.File("e.csv"), victim = dir.File("victim");
  WriteFile(victim, "precious");
  // A leftover is known by its name: the target's name, eight hexadecimal digits and "exporting".
  // The two names kept below each miss a part of this, one the digits and the other the target's
  // name.
  for (const char* left : {"e.csv.0123abcd.exporting", "e.csv.89abcdef.exporting"}) WriteFile(dir.File(left), "left");
  for (const char* kept : {"e.csv.exporting", "f.csv.0123abcd.exporting"}) WriteFile(dir.File(kept), "kept");
  // The name of this link does fit the pattern, so it is kept because it is a link. Neither the
  // link nor the file it points to may be touched.
  std::filesystem::create_symlink(victim, dir.File("e.csv.11111111.exporting"));
  // Asking to replace is allowed although there is no e.csv yet.
  files->Export("\\Databases\\Cars", out, true);
  EXPECT_EQ(ReadFile(out), "Make,Price");
  for (const char* left : {"e.csv.0123abcd.exporting", "e.csv.89abcdef.exporting"})
    EXPECT_FALSE(std::filesystem::exists(dir.File(left))) << left;
  for (const char* kept : {"e.csv.exporting", "f.csv.0123abcd.exporting"})
    EXPECT_EQ(ReadFile(dir.File(kept)), "kept") << kept;
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("e.csv.11111111.exporting")));
  EXPECT_EQ(ReadFile(victim), "precious");
}

TEST_F(FilesTest, ImportCopiesAFileAndLeavesItAsItWas) {
  const std::string plain = dir.File("pic.bin");
  WriteFile(plain, std::string("\x89PNG\r\n\x1a\n", 8) + "data");
  std::string location = plain;
  files->setDirty(false);
  EXPECT_TRUE(files->Import(location, "Images\\Logo"));
  EXPECT_TRUE(files->Dirty());
  EXPECT_EQ(ReadFile(plain), std::string("\x89PNG\r\n\x1a\n", 8) + "data");
  files->Load("\\Images\\Logo");
  // The signature itself contains a CR LF, so the imported bytes count as two lines.
  EXPECT_EQ(files->GetNumLines(), 2);
  std::string images = "Images";
  automation::Variant names = files->EnumStreams(images);
  ASSERT_TRUE(names.IsArray());
  EXPECT_EQ(names.Array().Size(), 1u) << "no passing name is left behind";

  // A file that is not there is error 53 with its full path; the element stays.
  std::string gone = "no-such-file.bin";
  automation::Error e = ErrorFrom([&] { files->Import(gone, "Images\\Logo"); });
  EXPECT_EQ(e.Number(), automation::errFileNotFound);
  // Import takes the location by reference and writes the full path back into it, also when it
  // then fails. The error text below uses that path.
  EXPECT_EQ(gone, std::filesystem::absolute("no-such-file.bin").string());
  EXPECT_EQ(e.Description(), "The file \"" + gone + "\" was not found.");
  EXPECT_EQ(e.Source(), "Ledgro|Ledgro.CFilesIO::Import");
  std::string folder = dir.Path();
  EXPECT_NE(ErrorFrom([&] { files->Import(folder, "Images\\Logo"); }).Number(), 0);
  // Both failed imports named an element that exists. Its old content must still be there, so the
  // stream may not be emptied before the source has proved readable.
  files->Load("\\Images\\Logo");
  EXPECT_EQ(files->GetNumLines(), 2);
}

TEST_F(FilesTest, ImportKeepsAContentsStreamOfTheTargetStorage) {
  files->Load("\\Images\\CONTENTS");
  files->PutLine("kept");
  files->CloseLoadedFile();
  const std::string plain = dir.File("a.bin");
  WriteFile(plain, "abc");
  std::string location = plain;
  // CONTENTS is an ordinary name that a user's stream may have. An import into the same storage
  // must not overwrite or remove it on the way.
  ASSERT_TRUE(files->Import(location, "\\Images\\Pic"));
  EXPECT_TRUE(files->Load("\\Images\\CONTENTS"));
  EXPECT_EQ(files->GetLineByNum(1), "kept");
  EXPECT_TRUE(files->Load("\\Images\\Pic"));
  EXPECT_EQ(files->GetLineByNum(1), "abc");
  std::string images = "Images";
  EXPECT_EQ(files->EnumStreams(images).Array().Size(), 2u);
}

TEST_F(FilesTest, ClearRenameAndDelete) {
  files->Load("\\Settings\\S");
  files->PutLine("x");
  files->Clear();
  // Clear empties the stream but keeps it loaded, so the next PutLine works without another Load.
  // The count of 0 shows that the index went with the bytes.
  EXPECT_EQ(files->GetNumLines(), 0);
  files->PutLine("y");
  files->CloseLoadedFile();
  files->setDirty(false);
  // The element is given by its path, the new name without one. This Rename leaves the accessor's
  // mark unset, unlike the one of CImagesIO, while Delete sets it.
  files->Rename("\\Settings\\S", "T");
  EXPECT_FALSE(files->Dirty());
  EXPECT_TRUE(files->Load("Settings\\T"));
  EXPECT_EQ(files->GetLineByNum(1), "y");
  files->CloseLoadedFile();
  files->Delete("\\Settings\\T");
  EXPECT_TRUE(files->Dirty());
  std::string settings = "Settings";
  EXPECT_TRUE(files->EnumStreams(settings).IsEmpty());
}

TEST_F(FilesTest, AStreamReplacedOrDeletedIsIndexedAfresh) {
  files->Load("\\Databases\\L");
  files->PutLine("old 1");
  files->PutLine("old 2");
  // Counting here makes sure that an index of the old content exists. The import then replaces the
  // element under the same path, and an index kept by path would still say 2.
  EXPECT_EQ(files->GetNumLines(), 2);
  const std::string plain = dir.File("l.csv");
  WriteFile(plain, "new\r\n");
  std::string location = plain;
  ASSERT_TRUE(files->Import(location, "\\Databases\\L"));
  EXPECT_TRUE(files->Load("\\Databases\\L"));
  EXPECT_EQ(files->GetNumLines(), 1);
  EXPECT_EQ(files->GetLineByNum(1), "new");
  files->CloseLoadedFile();
  files->Delete("\\Databases\\L");
  // The deleted stream is created anew by this Load, hence false, and it must not take over the
  // index of the one before it.
  EXPECT_FALSE(files->Load("\\Databases\\L"));
  EXPECT_EQ(files->GetNumLines(), 0);
}

TEST_F(FilesTest, ElementChangesBesideALoadedStreamAreKept) {
  files->Load("\\Databases\\A");
  files->PutLine("a");
  const std::string plain = dir.File("b.csv");
  WriteFile(plain, "b\r\n");
  std::string location = plain;
  ASSERT_TRUE(files->Import(location, "\\Databases\\B"));
  // Import unloads the stream, so a caller has to Load again before writing on. The line written
  // earlier is not lost by this.
  EXPECT_EQ(ErrorFrom([&] { files->PutLine("x"); }).Number(), ionotloaded) << "the loaded stream was let go";
  EXPECT_TRUE(files->Load("\\Databases\\A"));
  EXPECT_EQ(files->GetNumLines(), 1) << "written before the import";
  EXPECT_TRUE(files->Load("\\Databases\\B"));
  // A is loaded again before each operation, so that the rename and the delete each run with
  // another stream of the same storage open.
  files->Load("\\Databases\\A");
  files->Rename("\\Databases\\B", "C");
  files->Load("\\Databases\\A");
  files->Delete("\\Databases\\C");
  files->Load("\\Databases\\A");
  files->CloseLoadedFile();
  EXPECT_FALSE(files->Load("\\Databases\\B"));
  EXPECT_FALSE(files->Load("\\Databases\\C"));
}

TEST_F(FilesTest, TheLineIndexOfOneDocumentIsNotTakenForAnother) {
  files->Load("\\Databases\\L");
  files->PutLine("first document");
  EXPECT_EQ(files->GetNumLines(), 1);
  doc->setDirty(false);
  // The same objects go on with a new document. The path is the same as before, so a line count
  // remembered for it would wrongly give 1.
  doc->NewFile();
  files->Load("\\Databases\\L");
  EXPECT_EQ(files->GetNumLines(), 0);
}

TEST_F(FilesTest, ExistsCreatesNothingAndKeepsTheLoadedStream) {
  const auto storages = [&] {
    // An empty name stands for the top of the document, whose storages are compared before and
    // after.
    std::string root;
    automation::Variant names = files->EnumStorages(root);
    std::vector<std::string> out;
    if (names.IsArray())
      for (size_t k = 0; k < names.Array().Size(); ++k) out.push_back(names.Array()[k].String());
    return out;
  };
  const std::vector<std::string> before = storages();
  EXPECT_FALSE(files->Exists("\\Databases\\Cars"));
  // Load would have made missing storages on the way; Exists may only look.
  EXPECT_EQ(storages(), before) << "no storage made on the way";
  Holding("a,b,\r\nc,d,\r\n");
  EXPECT_TRUE(files->Exists("\\Databases\\test")) << "names compare without regard to case";
  EXPECT_FALSE(files->Exists("\\Databases\\Cars"));
  // Test is a stream, so nothing can lie below it. The answer is false and not an error.
  EXPECT_FALSE(files->Exists("\\Databases\\Test\\Inner"));
  // The stream loaded by Holding is still usable after three calls of Exists, without another
  // Load.
  EXPECT_EQ(files->GetLine(0), "a,b,");
  EXPECT_EQ(files->GetLine(), "c,d,");
  std::string databases = "\\Databases";
  automation::Variant streams = files->EnumStreams(databases);
  ASSERT_TRUE(streams.IsArray());
  EXPECT_EQ(streams.Array().Size(), 1u);
}

}  // namespace
}  // namespace ledgro::testing
