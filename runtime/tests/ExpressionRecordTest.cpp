#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "runtime/tests/ExpressionRecord.h"

namespace runvale::testing {
namespace {

std::vector<std::string> RecordedLines() {
  std::ifstream file(PW_TEST_DATA "/expressions.txt", std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

// The inputs of the recorded lines, by what was done with them.
ExpressionInputs InputsOf(const std::vector<std::string>& lines) {
  ExpressionInputs in;
  for (const std::string& line : lines) {
    const size_t tab = line.find('\t');
    const size_t tab2 = line.find('\t', tab + 1);
    const std::string what = line.substr(0, tab);
    const std::string input = Unescaped(line.substr(tab + 1, tab2 - tab - 1));
    if (what == "postfix") in.expressions.push_back(input);
    else if (what == "var1") in.operands.push_back(input);
    else if (what == "kill") in.kills.push_back(input);
    else if (what == "sort") in.sorts.push_back(input);
  }
  return in;
}

// Every recorded expression, operand and selector criterion gives the value
// of the same kind, or the same error, as when it was recorded, in three
// rounds: as loaded, after decision values changed and a decision was added,
// and after the model's decision table was replaced.
TEST(ExpressionRecordTest, EveryRecordedExpressionGivesItsRecordedResult) {
  const std::vector<std::string> recorded = RecordedLines();
  ASSERT_FALSE(recorded.empty()) << "no records in " PW_TEST_DATA "/expressions.txt";
  const ExpressionInputs in = InputsOf(recorded);
  ASSERT_FALSE(in.expressions.empty());
  ASSERT_FALSE(in.kills.empty());
  ExpressionRecorder recorder;
  const std::vector<std::string> now = recorder.Run(in);
  ASSERT_EQ(now.size(), recorded.size());
  for (size_t i = 0; i < now.size(); ++i) EXPECT_EQ(now[i], recorded[i]) << "record " << i + 1;
}

}  // namespace
}  // namespace runvale::testing
