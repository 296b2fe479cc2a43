// Generated lines, settings and edits of the tokenizer, each with what it
// gave, recorded in data/token_record.txt: the fields, delimiters, values
// and errors must stay exactly what they were when the record was made.
// PW_RECORD_TOKENS=1 writes the record anew instead of checking it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "strings/CToken.h"

using namespace lexicor;
using automation::Variant;

namespace {

// The record holds one line per case, in this order, so another count needs a new record.
constexpr int kCases = 600;

// Its own generator, so that a seed gives the same numbers with any standard library. The product
// wraps in 32 bits, and the result comes from the upper half because the low bits of such a
// generator repeat quickly. Seed 1 becomes 1103527590, whose upper half is 16838, so Next(2) gives
// 0.
struct Random {
  uint32_t seed;
  uint32_t Next(uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  }
  bool Coin() { return Next(2) == 1; }
};

std::string LineOf(Random& r) {
  static const char* kPieces[] = {"a", "bc", ",", "\t", "\"", "\\", " ", "|", "\r", "\n", "\xC3\xA9", ";", "x1"};
  std::string s;
  for (uint32_t k = 0, n = r.Next(16); k < n; ++k) s += kPieces[r.Next(std::size(kPieces))];
  return s;
}

std::string FsOf(Random& r) {
  static const char* kSeparators[] = {",", "\t,", ", ", "|", "", "\r\n", "\\"};
  return kSeparators[r.Next(std::size(kSeparators))];
}

std::string FieldText(CToken& t, int32_t k) { return t.FieldValue(k); }

// What a reader sees of the token; the fields as objects only when asked,
// since handing them out may change what later edits do.
void Show(CToken& t, std::ostream& out, bool objects) {
  out << " NF=" << t.NF() << " DC=" << t.DelimiterCount() << " {";
  for (int32_t k = 1; k <= t.DelimiterCount(); ++k) out << t.GetDelimiterAt(k) << "/";
  out << "}";
  if (objects) {
    out << " [";
    for (int32_t k = 1; k <= t.NF(); ++k) out << t.F(k)->Value() << "|" << t.F(k)->Capacity() << "/";
    out << "] (";
    for (int32_t k = 1; k <= t.DelimiterCount(); ++k) out << t.Delimiter(k)->Capacity() << "/";
    out << ") V=" << t.Value();
  }
}

// One generated case: its settings, then a few edits and reads, each
// followed by what came of it.
std::string RunCase(int index) {
  // The seed depends on the index alone, so one case can be run again without those before it. The
  // draws come from one stream: an added, removed or moved call of r changes what follows in the
  // case, and with it the recorded line.
  Random r{uint32_t(index) * 2654435761u + 1};
  std::ostringstream out;
  CToken t;
  t.setStripTrailingDelimiters(r.Coin());
  t.setFilterQuotes(r.Coin());
  t.setMultiCharFS(r.Next(3) == 0);
  t.setFilterQuoteEscapes(r.Next(4) != 0);
  t.setFilterFSEscape(r.Coin());
  if (r.Coin()) t.setFSEscape(Variant(std::string("\\")));
  if (r.Next(4) == 0) t.setMatchQuotes(false);
  if (r.Next(5) == 0) t.setNewLineAsFS(true);
  t.setValue(LineOf(r));
  t.setFS(Variant(FsOf(r)));
  // Kept across steps: op 14 takes a field object and op 15 appends to it after whatever edits
  // came between, so the record also shows how a held field and its token affect each other.
  CStringPtr kept;
  for (int step = 0, steps = 1 + int(r.Next(5)); step < steps; ++step) {
    const int op = int(r.Next(18));
    const int32_t k = int32_t(r.Next(5));
    // Written before the call, so that an operation that raises is still named in the transcript.
    out << " op" << op << "(" << k << ")";
    try {
      switch (op) {
        case 0: out << "=" << t.Mid(k, int32_t(r.Next(3))); break;
        case 1: out << "=" << t.PosAt(k); break;
        case 2: out << "=" << t.FieldAt(int32_t(r.Next(12))); break;
        case 3: out << "=" << t.CharAt(1 + int32_t(r.Next(8))); break;
        case 4: t.setF(k, Variant(std::string("s\"t"))); break;
        case 5: t.DeleteField(k); break;
        case 6: t.InsertField(CString::New("ins"), k); break;
        case 7: {
          CStringPtr d = t.ChangeDelimiterChar(Variant(std::string(r.Coin() ? ";" : "|")), k);
          out << "=" << (d ? d->Value() : std::string("(none)"));
          break;
        }
        case 8: t.Refresh(r.Coin() ? -1 : k); break;
        case 9: t.setCharAt(1 + int32_t(r.Next(8)), r.Coin() ? "," : "\""); break;
        case 10: t.setMid(k, int32_t(r.Next(3)), "m,n"); break;
        case 11: t.setFS(Variant(FsOf(r))); break;
        case 12: {
          auto stack = t.Tokenize();
          for (int32_t j = 0; j < stack->Size(); ++j) out << "=" << automation::CStr(stack->At(j));
          break;
        }
        case 13: out << "=" << automation::CStr(t.GetKey(k)); break;
        case 14:
          kept = t.F(k == 0 ? 1 : k);
          out << "=" << (kept ? kept->Value() : std::string("(none)"));
          break;
        case 15:
          if (kept) kept->AppendText(",k");
          break;
        case 16: t.setValue(LineOf(r)); break;
        case 17:
          if (t.NF() > 0) out << "=" << FieldText(t, k);
          break;
      }
    } catch (const automation::Error& e) {
      out << " raised " << e.Number() << " " << e.Source() << " " << e.Description();
    }
    // Reached after an error too, so the transcript shows the state a failed edit left behind.
    Show(t, out, step + 1 == steps);
  }
  return out.str();
}

// A transcript on one line of the record.
std::string Escaped(const std::string& s) {
  std::string out;
  for (unsigned char c : s) {
    // The backslash is doubled, so that a line feed, written as a backslash and n, stays distinct
    // from those two characters in the text. No raw line feed may remain, since the record is read
    // back line by line.
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else out += char(c);
  }
  return out;
}

TEST(TokenRecord, GeneratedSplitsAndEditsGiveWhatTheyGaveWhenRecorded) {
  const std::string path = std::string(PW_TEST_DATA) + "/token_record.txt";
  // The variable's presence counts, not its value. The skip leaves the test, so a recording run
  // compares nothing and is not reported as passed.
  if (std::getenv("PW_RECORD_TOKENS")) {
    std::ofstream out(path, std::ios::binary);
    for (int k = 0; k < kCases; ++k) out << Escaped(RunCase(k)) << "\n";
    GTEST_SKIP() << "recorded " << path;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path;
  std::string line;
  int k = 0;
  for (; std::getline(in, line); ++k) {
    // Stops at a surplus line, while the check after the loop catches a missing one; a differing
    // case lets the loop go on, so that one run lists them all.
    ASSERT_LT(k, kCases);
    EXPECT_EQ(Escaped(RunCase(k)), line) << "case " << k;
  }
  EXPECT_EQ(k, kCases) << "the record holds every case";
}

}  // namespace
