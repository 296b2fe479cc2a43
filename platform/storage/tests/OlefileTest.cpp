// What this module writes, read by an independent reader (olefile).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>

#include "TestHelpers.h"

namespace structured::testing {
namespace {

// Returns the command's whole output, or an empty string if it could not be started. Callers add
// 2>&1, so the reader's error messages arrive in the same text.
std::string RunCommand(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  // The pipe is read to its end first, so the child can finish writing; pclose then waits for it
  // and gives its exit status. The output goes into the failure message.
  EXPECT_EQ(pclose(p), 0) << out;
  return out;
}

std::string Hex(const std::string& b) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  // unsigned char keeps c >> 4 within 0 to 15; a negative char would index before the table.
  for (unsigned char c : b) {
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}

TEST(Olefile, ListsAndReadsWhatThisModuleWrites) {
  ScratchDir d;
  Root r;
  std::string f = d.File("doc.pwv");
  // A set makes the comparison independent of the order in which the reader lists the entries.
  std::set<std::string> expected;
  {
    auto root = r.CreateCompoundFile(f, 0x11022);
    // Writes a stream and records the line expected for it, so the two cannot drift apart. An
    // empty stream gives size 0 and a trailing space.
    auto put = [&](Storage& s, const std::string& path, const std::string& name, const std::string& bytes) {
      PutBytes(s, name, bytes);
      expected.insert("stream " + path + name + " " + std::to_string(bytes.size()) + " " + Hex(bytes));
    };
    for (const char* s : {"Databases", "DecisionTreeData", "Help", "Images", "Settings"}) {
      root->CreateStorage(s, 0x1012);
      expected.insert(std::string("storage ") + s);
    }
    auto basic = root->OpenStorage("DecisionTreeData", 0x12)->CreateStorage("Basic", 0x1012);
    expected.insert("storage DecisionTreeData\\Basic");
    put(*basic, "DecisionTreeData\\Basic\\", "RulesFile", "BEGIN\r\n1\tname\t\r\n");
    put(*basic, "DecisionTreeData\\Basic\\", "DevFile", Pattern(9000, 7));
    put(*basic, "DecisionTreeData\\Basic\\", "Empty", "");
    auto images = root->OpenStorage("Images", 0x10012);
    // Sizes run from 0 to 59 * 97 = 5723 and pass the 4096 cutoff between pic42 (4074) and pic43
    // (4171), so one storage mixes both kinds of stream.
    for (int i = 0; i < 60; ++i)
      put(*images, "Images\\", "pic" + std::to_string(i), Pattern(size_t(i) * 97, unsigned(i)));
    // Images commits its own changes first, so that the root's Commit further down includes them.
    images->Commit();
    root->ReadSummaryInfo();
    root->SummaryInfo().setTitle("Wizard title");
    root->SummaryInfo().setAuthor("The author");
    root->WriteSummaryInfo();
    root->ReadDocSummaryInfo();
    root->DocSummaryInfo().setCompany("Velmora");
    root->WriteDocSummaryInfo();
    root->ReadUserProperties();
    root->UserProperties().Add("AppVersion", automation::Variant("3.1"));
    root->CommitUserProperties();
    root->Commit();
  }
  std::string out = RunCommand("'" PW_OLEFILE_PYTHON "' '" PW_TEST_DATA "/olefile_dump.py' '" + f + "' 2>&1");
  std::set<std::string> got;
  std::istringstream lines(out);
  std::string title, author, company;
  for (std::string line; std::getline(lines, line);) {
    // rfind with position 0 tests for a prefix. Lines with the character 0x05, which begins the
    // names of property set streams, are dropped because expected does not list them.
    if (line.rfind("title ", 0) == 0) title = line.substr(6);
    else if (line.rfind("author ", 0) == 0) author = line.substr(7);
    else if (line.rfind("company ", 0) == 0) company = line.substr(8);
    else if (line.find("\x05") == std::string::npos) got.insert(line);
  }
  EXPECT_EQ(got, expected) << out.substr(0, 2000);
  EXPECT_EQ(title, "Wizard title");
  EXPECT_EQ(author, "The author");
  EXPECT_EQ(company, "Velmora");
  // And the module reads its own properties back.
  auto root = r.OpenCompoundFile(f, 0x10020);
  root->ReadSummaryInfo();
  EXPECT_EQ(root->SummaryInfo().Title(), "Wizard title");
  EXPECT_EQ(root->ReadUserProperties(), 1);
  EXPECT_EQ(root->UserProperties().Value(0).String(), "3.1");
}

TEST(Olefile, ReadsAFileWithADifat) {
  ScratchDir d;
  Root r;
  std::string f = d.File("big.cfb");
  std::string big = Pattern(7600000, 3);
  {
    auto root = r.CreateCompoundFile(f, 0x11022);
    PutBytes(*root, "Big", big);
    root->Commit();
  }
  // Printing a checksum avoids passing 7.6 million bytes through the pipe. The script uses single
  // quotes because the shell command wraps it in double quotes.
  std::string script =
      "import olefile,sys,zlib; o=olefile.OleFileIO(sys.argv[1], raise_defects=olefile.DEFECT_INCORRECT); "
      "print(zlib.crc32(o.openstream('Big').read()))";
  std::string out = RunCommand("'" PW_OLEFILE_PYTHON "' -c \"" + script + "\" '" + f + "' 2>&1");
  // The same checksum computed here.
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : big) {
    crc ^= c;
    // Bitwise CRC-32 as zlib computes it: 0u - (crc & 1) is all ones when the low bit is set and
    // zero otherwise, so the polynomial is applied only then.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  // CRC-32 ends with an inversion, and Python's print adds the newline.
  EXPECT_EQ(out, std::to_string(crc ^ 0xFFFFFFFFu) + "\n");
}

}  // namespace
}  // namespace structured::testing
