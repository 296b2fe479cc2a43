#include <gtest/gtest.h>

#include "scripting/TextCodec.h"

using namespace scripting;

TEST(TextCodec, ValidUtf8StaysAndOtherBytesAreWindows1252) {
  EXPECT_EQ(DecodeText("plain\r\n"), "plain\r\n");
  EXPECT_EQ(DecodeText("caf\xC3\xA9"), "caf\xC3\xA9");
  EXPECT_EQ(DecodeText("caf\xE9"), "caf\xC3\xA9");            // é in 1252
  EXPECT_EQ(DecodeText("\x80 \x93q\x94"), "\xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D");
  EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));                       // overlong
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));                   // surrogate
  EXPECT_EQ(EncodeText("caf\xC3\xA9"), "caf\xC3\xA9");
  EXPECT_EQ(EncodeAnsi("caf\xC3\xA9 \xE2\x82\xAC \xE4\xB8\xAD"), "caf\xE9 \x80 ?");
  EXPECT_EQ(DecodeAnsi(EncodeAnsi("\xE2\x80\x9Cx\xE2\x80\x9D")), "\xE2\x80\x9Cx\xE2\x80\x9D");
}
