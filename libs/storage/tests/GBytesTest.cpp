// Byte arrays, words and bits of the byte helper object.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "ledgro/GBytes.h"

namespace ledgro::testing {
namespace {

// Checks the byte helper object through its single shared instance: bit and word arithmetic first,
// then copies between text and byte arrays, then drive letter strings. Results are compared as
// signed values, so a set top bit shows up as a negative number. Failing calls go through
// ErrorFrom, which hands back the raised error so that its number can be compared.
GBytes& B() { return *GBytes::Instance(); }

TEST(GBytes, WordsShiftsAndBits) {
  EXPECT_EQ(B().Power2(31), INT32_MIN);
  EXPECT_EQ(ErrorFrom([] { B().Power2(32); }).Number(), automation::errSubscript);
  EXPECT_TRUE(B().GetBit(int32_t(0x80000000), 31));
  // 0x4000 shifted by one is 0x8000, which reads as -32768 in a signed word.
  EXPECT_EQ(B().LShiftWord(0x4000, 1), -32768);
  EXPECT_EQ(B().LShiftWord(-1, 1), -2);
  EXPECT_EQ(ErrorFrom([] { B().LShiftWord(0x4000, 20); }).Number(), automation::errOverflow);
  EXPECT_EQ(B().RShiftWord(-1, 1), 32767);
  EXPECT_EQ(B().LShiftDWord(1, 31), INT32_MIN);
  // The bits would be those of 1 shifted by 31, yet a value pushed out of range gives -1 here, not
  // an error as with words.
  EXPECT_EQ(B().LShiftDWord(2, 30), -1);
  EXPECT_EQ(B().LShiftDWord(1, 40), -1);
  EXPECT_EQ(B().RShiftDWord(-8, 1), -4);
  // Halving goes toward zero, so -1 gives 0 where an arithmetic shift would keep -1. RShiftWord
  // differs: it fills with zeros.
  EXPECT_EQ(B().RShiftDWord(-1, 1), 0);
  EXPECT_EQ(B().RShiftDWord(5, 40), 0);
  EXPECT_EQ(B().HiWord(int32_t(0xFFFF0000)), -1);
  EXPECT_EQ(B().LoWord(0x18000), -32768);
  // The first argument is the low word and is not sign-extended: 0x0000FFFF.
  EXPECT_EQ(B().MakeDWord(-1, 0), 65535);
  EXPECT_EQ(B().MakeWord(0, 255), -256);
  EXPECT_EQ(B().HiByte(-1), 255);
  EXPECT_EQ(B().LoByte(0x1234), 0x34);
  EXPECT_EQ(B().SwapEndian(0x12345678), 0x78563412);
  EXPECT_EQ(B().SwapWordBytes(0x1234), 0x3412);
  EXPECT_EQ(B().SwapDWordWords(0x12345678), 0x56781234);
  int16_t w = 0;
  B().SetBitWord(true, w, 15);
  EXPECT_EQ(w, -32768);
  B().SetBitWord(true, w, 20);
  EXPECT_EQ(w, -32768);
  B().SetBitWord(false, w, 15);
  EXPECT_EQ(w, 0);
  int32_t d = 0;
  B().SetBitDWord(true, d, 31);
  EXPECT_EQ(d, INT32_MIN);
}

TEST(GBytes, TextInAndOutOfByteArrays) {
  ByteArray four{0, {9, 9, 9, 9}};
  std::string s = "ab";
  // An array that already has a size keeps it: the text is padded with zeros to four bytes, and
  // the caller's string is padded too.
  B().StrToBytes(four, s);
  EXPECT_EQ(s, std::string("ab\0\0", 4));
  EXPECT_EQ(four.bytes, (std::vector<uint8_t>{'a', 'b', 0, 0}));
  ByteArray empty;
  std::string e = "é";
  B().StrToBytes(empty, e);
  EXPECT_EQ(empty.bytes, std::vector<uint8_t>{0xE9}) << "the ANSI code page";
  EXPECT_EQ(B().BytesToStr(empty), "é");

  ByteArray six{0, {'a', 'b', 'c', 0, 'e', 'f'}};
  EXPECT_EQ(B().MidBytes(six, 2), std::string("c\0ef", 4));
  EXPECT_EQ(B().MidBytes(six, 2, 0, true), "c");
  EXPECT_EQ(B().LeftBytes(six, 2), "ab");
  EXPECT_EQ(B().RightBytes(six, 2), "ef");
  EXPECT_EQ(B().ByteZToStr(six), "abc");
  EXPECT_EQ(B().LenBytes(six), 6);
  // Block copies check the whole range.
  EXPECT_EQ(ErrorFrom([&] { B().MidBytes(six, 4, 3); }).Number(), automation::errSubscript);
  EXPECT_EQ(ErrorFrom([&] { B().BytesToDWord(six, 3); }).Number(), automation::errSubscript);
  EXPECT_EQ(ErrorFrom([&] { B().FillBytes(six, 0, 5, 2); }).Number(), automation::errSubscript);

  // The lower bound is 5, so index 5 is bytes[0] and index 4 is out of range.
  ByteArray based{5, {0, 0, 0, 0}};
  B().BytesFromWord(int16_t(0x1234), based, 5);
  EXPECT_EQ(based.bytes[0], 0x34);
  EXPECT_EQ(B().BytesToWord(based, 5), 0x1234);
  B().BytesFromDWord(-2, based, 5);
  EXPECT_EQ(B().BytesToDWord(based, 5), -2);
  EXPECT_EQ(ErrorFrom([&] { B().BytesToWord(based, 4); }).Number(), automation::errSubscript);
  std::string ins = "x";
  int32_t n = 3;
  B().InsBytes(ins, based, 6, n);
  EXPECT_EQ(ins, std::string("x\0\0", 3));
  EXPECT_EQ(based.bytes[1], 'x');
  ByteArray pascal{0, {3, 'a', 'b', 'c', 'd'}};
  EXPECT_EQ(B().BytesToPStr(pascal, 0), "abc");
  pascal.bytes[0] = 0;
  EXPECT_EQ(B().BytesToPStr(pascal, 0), "");
}

TEST(GBytes, TextOfEveryScriptGoesIntoByteArraysWhole) {
  // Łódź 北京 🌍 שלום مرحبا: a character outside Windows-1252 takes its UTF-8
  // bytes after the lead byte 0x81, so the array counts 52 bytes.
  const std::string text =
      "\xC5\x81\xC3\xB3"
      "d\xC5\xBA \xE5\x8C\x97\xE4\xBA\xAC \xF0\x9F\x8C\x8D "
      "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7";
  // 9 bytes for Łódź and its space, 9 for 北京, 6 for the globe, 13 for the Hebrew and 15 for the
  // Arabic make 52.
  const ByteArray bytes = B().StrToBytesV(text);
  EXPECT_EQ(B().LenBytes(bytes), 52);
  EXPECT_EQ(bytes.bytes[0], 0x81);
  EXPECT_EQ(bytes.bytes[3], 0xF3) << "ó is one byte";
  EXPECT_EQ(B().BytesToStr(bytes), text);
  ByteArray room{0, std::vector<uint8_t>(55, 0)};
  std::string ins = text;
  B().InsBytes(ins, room, 1);
  EXPECT_EQ(B().MidBytes(room, 1, 52), text) << "every byte went in";
  EXPECT_EQ(room.bytes[53], 0);
}

TEST(GBytes, DriveLetters) {
  // Bit 0 is the first letter; the string has 26 places.
  EXPECT_EQ(B().DrivesFromMask(0b1101), "+-++" + std::string(22, '-'));
  EXPECT_EQ(B().VBGetLogicalDrives(), "--+" + std::string(23, '-'));
}

}  // namespace
}  // namespace ledgro::testing
