/*
 * Tables of text pairs check the helpers that turn one option or action line into a record field
 * and back. RecordField decides about quotes; LineInRecord and LineFromRecord exchange words such
 * as Checked or Descending for True and False, guided by the type code.
 */
#include <gtest/gtest.h>

#include <string>

#include "Fakes.h"
#include "model/MDecisionDataUtil.h"

namespace designer::test {
namespace {

class RecordLines : public ModelTest {};

// A backslash alone brings no quotes, so a path ending in one passes unchanged. With a comma
// before it the field is quoted, and a space goes in ahead of the closing quote.
TEST_F(RecordLines, AFieldIsQuotedWhenAReaderWouldSplitOrTrimIt) {
  struct Case {
    std::string text, field;
  } cases[] = {
      {"", ""},
      {"plain", "plain"},
      {"C:\\dir\\", "C:\\dir\\"},
      {"a,b", "\"a,b\""},
      {"a\tb", "\"a\tb\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {" lead", "\" lead\""},
      {"trail ", "\"trail \""},
      {"line\r", "\"line\r\""},
      // A backslash before the closing quote would escape it.
      {"a,b\\", "\"a,b\\ \""},
  };
  for (const Case& c : cases) EXPECT_EQ(RecordField(c.text), c.field) << c.text;
}

TEST_F(RecordLines, BooleanOptionsAndSortOrdersChangeTheirFormBothWays) {
  struct Case {
    int16_t code;
    std::string line, stored;
  } cases[] = {
      {ctlCheck, "^Checked", "^True"},
      {ctlCheck, "^not checked", "^False"},
      {ctlCommand, "^Pushed", "^True"},
      {ctlCommand, "^Not Pushed", "^False"},
      // Only the type's own option names are Boolean.
      {ctlCommand, "^Checked", "^Checked"},
      {ctlList, "^Checked", "^Checked"},
      {ctlCheck, "!GO Next", "!GO Next"},
      {ctlList, "!SORT [[Age]];Descending", "!SORT [[Age]];True"},
      {ctlList, "!sort [[Age]];Ascending", "!sort [[Age]];False"},
  };
  for (const Case& c : cases) EXPECT_EQ(LineInRecord(c.line, c.code), c.stored) << c.line;

  // The way back is no exact inverse: ^false becomes ^Not Checked, so the case first typed is
  // lost.
  struct Back {
    int16_t code;
    std::string field, line;
  } backs[] = {
      {ctlCheck, "^True", "^Checked"},
      {ctlCheck, "^false", "^Not Checked"},
      {ctlCommand, "^TRUE", "^Pushed"},
      {ctlCommand, "^False", "^Not Pushed"},
      // An option name in another case becomes the type's own spelling.
      {ctlCheck, "^checked", "^Checked"},
      {ctlRadio, "^True", "^True"},
      {ctlCheck, "!GO Next", "!GO Next"},
  };
  for (const Back& b : backs) EXPECT_EQ(LineFromRecord(b.field, b.code), b.line) << b.field;
}

}  // namespace
}  // namespace designer::test
