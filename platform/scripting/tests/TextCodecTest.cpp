#include <gtest/gtest.h>

#include <string>

#include "scripting/TextCodec.h"

using namespace scripting;

TEST(TextCodec, ValidUtf8StaysAndOtherBytesAreWindows1252) {
  EXPECT_EQ(DecodeText("plain\r\n"), "plain\r\n");
  EXPECT_EQ(DecodeText("caf\xC3\xA9"), "caf\xC3\xA9");
  EXPECT_EQ(DecodeText("caf\xE9"), "caf\xC3\xA9");  // é in 1252
  EXPECT_EQ(DecodeText("\x80 \x93q\x94"), "\xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D");
  EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));      // overlong
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));  // surrogate
  EXPECT_EQ(EncodeText("caf\xC3\xA9"), "caf\xC3\xA9");
  EXPECT_EQ(EncodeAnsi("caf\xC3\xA9 \xE2\x82\xAC \xE4\xB8\xAD"), "caf\xE9 \x80 ?");
  EXPECT_EQ(DecodeAnsi(EncodeAnsi("\xE2\x80\x9Cx\xE2\x80\x9D")), "\xE2\x80\x9Cx\xE2\x80\x9D");
}

// Bytes given up read as DecodeText reads them; valid UTF-8 keeps its buffer.
TEST(TextCodec, BytesGivenUpReadAsDecodeTextAndKeepTheirBuffer) {
  for (const char* bytes : {"plain\r\n", "caf\xC3\xA9", "caf\xE9", "\x80 \x93q\x94", "\xED\xA0\x80", ""}) {
    std::string given = bytes;
    EXPECT_EQ(TextOfBytes(std::move(given)), DecodeText(bytes)) << bytes;
  }
  std::string big(1 << 20, 'x');
  big += "\xC3\xA9";
  const char* const buffer = big.data();
  const std::string text = TextOfBytes(std::move(big));
  EXPECT_EQ(text.data(), buffer);
  EXPECT_EQ(text.size(), size_t(1 << 20) + 2);
}

TEST(TextCodec, ASequenceAnywhereInALongAsciiTextIsJudgedAsAlone) {
  // At every place in the text, so that it meets the ASCII runs at each offset.
  const struct {
    const char* sequence;
    bool valid;
  } cases[] = {{"\xC3\xA9", true}, {"\xE2\x82\xAC", true}, {"\xF0\x9F\x98\x80", true},
               {"\xE9", false},     {"\xC0\xAF", false},     {"\xED\xA0\x80", false},
               {"\x80", false}};
  const std::string ascii(40, 'a');
  for (const auto& c : cases)
    for (size_t at = 0; at <= ascii.size(); ++at) {
      const std::string text = ascii.substr(0, at) + c.sequence + ascii.substr(at);
      EXPECT_EQ(IsValidUtf8(text), c.valid) << c.sequence << " at " << at;
    }
  // A sequence cut short by the end of the text.
  for (size_t at = 0; at <= 16; ++at) EXPECT_FALSE(IsValidUtf8(std::string(at, 'a') + "\xE2\x82")) << at;
  EXPECT_TRUE(IsValidUtf8(std::string(17, 'a')));
  EXPECT_TRUE(IsValidUtf8(""));
}

TEST(TextCodec, TheSystemCodePageKeepsEveryCharacterAndWindows1252InOneByte) {
  struct Case {
    const char* text;
    std::string bytes;
  };
  const Case cases[] = {
      {"caf\xC3\xA9 \xE2\x82\xAC", "caf\xE9 \x80"},  // all in Windows-1252
      {"\xC5\x81\xC3\xB3"
       "d\xC5\xBA",
       "\x81\xC5\x81\xF3"
       "d\x81\xC5\xBA"},                                                 // Łódź
      {"\xE5\x8C\x97\xE4\xBA\xAC", "\x81\xE5\x8C\x97\x81\xE4\xBA\xAC"},  // 北京
      {"\xF0\x9F\x8C\x8D", "\x81\xF0\x9F\x8C\x8D"},                      // 🌍
      {"\xD7\xA9\xD7\x9C", "\x81\xD7\xA9\x81\xD7\x9C"},                  // של
      {"\xD9\x85\xD8\xB1", "\x81\xD9\x85\x81\xD8\xB1"},                  // مر
      {"\xC2\x81"
       "a",
       "\x81\xC2\x81"
       "a"},  // U+0081, whose byte leads the others
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EncodeSystemAnsi(c.text), c.bytes) << c.text;
    EXPECT_EQ(DecodeSystemAnsi(c.bytes), c.text) << c.text;
  }
  // Bytes of older Windows-1252 text, a lone lead byte among them, and a
  // character cut in two read byte by byte.
  EXPECT_EQ(DecodeSystemAnsi("caf\xE9 \x93q\x94"), "caf\xC3\xA9 \xE2\x80\x9Cq\xE2\x80\x9D");
  EXPECT_EQ(DecodeSystemAnsi("\x81x\x81"), "\xC2\x81x\xC2\x81");
  EXPECT_EQ(DecodeSystemAnsi("\x81\xE5\x8C"), "\xC2\x81\xC3\xA5\xC5\x92");
}
