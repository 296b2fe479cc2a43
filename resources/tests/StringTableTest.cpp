/*
 * Checks the string table through entries of the embedded text and through small texts handed
 * straight to the parser. The embedded cases compare exact texts, so a change to one of those
 * entries needs the same change here.
 */
#include "resources/StringTable.h"

#include <gtest/gtest.h>

#include "automation/Error.h"

namespace resources {
namespace {

TEST(StringTable, EntriesByNumber) {
  EXPECT_EQ(LoadResString(8061), "SORT");
  EXPECT_EQ(LoadResString(1132), "dCombo");
  EXPECT_EQ(LoadResString(8081), "Not Checked");
  EXPECT_EQ(LoadResString(12011),
            "The Decision Tree Data is corrupt. Cannot load one or more of the controls. Please close the Designer.");
  EXPECT_TRUE(HasResString(13016));
  EXPECT_FALSE(HasResString(1));
}

TEST(StringTable, MissingEntryRaises326) {
  try {
    LoadResString(99999);
    FAIL() << "no error";
  } catch (const automation::Error& e) {
    EXPECT_EQ(e.Number(), 326);
    EXPECT_EQ(e.Description(), "Resource with identifier '99999' not found");
  }
}

TEST(StringTable, TextForm) {
  // Covers a comment and a blank line with CRLF ends, known and unknown escapes, an empty text
  // after the TAB, and a last line with no newline.
  auto t = ParseStringTable("# comment\r\n\r\n7\ta\\tb\\nc\\\\d\\x\r\n8\t\n9\tlast");
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[7], "a\tb\nc\\d\\x");
  EXPECT_EQ(t[8], "");
  EXPECT_EQ(t[9], "last");
}

TEST(StringTable, BadLinesRaiseWithTheirNumber) {
  // In turn: no TAB, a number given twice, nothing before the TAB, and a letter after the digits.
  for (auto [text, line] : std::vector<std::pair<std::string, std::string>>{
           {"1\ta\nnope\n", "line 2"}, {"1\ta\n1\tb\n", "line 2"}, {"\tx\n", "line 1"}, {"12a\tx", "line 1"}}) {
    try {
      ParseStringTable(text);
      ADD_FAILURE() << text;
    } catch (const automation::Error& e) {
      EXPECT_EQ(e.Number(), 5);
      EXPECT_NE(e.Description().find(line), std::string::npos) << e.Description();
    }
  }
}

}  // namespace
}  // namespace resources
