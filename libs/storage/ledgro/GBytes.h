// The library's helper object for byte arrays, fixed-width integers and bits.
// One instance per thread, made on first use. Text in byte arrays is in the
// system's code page (scripting::EncodeSystemAnsi): one byte for each
// character of Windows-1252, more for any other.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "automation/Dispatch.h"

namespace ledgro {

enum EErrorBytes : int32_t { eeBaseBytes = 13430 };

// A one-dimensional array of bytes with a lower bound; offsets are indexes.
struct ByteArray {
  int32_t lower = 0;
  std::vector<uint8_t> bytes;
  int32_t LBound() const { return lower; }
  int32_t UBound() const { return lower + int32_t(bytes.size()) - 1; }
  bool Empty() const { return bytes.empty(); }
};

// Offsets are indexes of the array, from its lower bound; integers are
// little-endian in the bytes. A byte range outside the array raises 9
// (subscript out of range) and changes nothing; no member raises
// otherwise unless said.
class GBytes : public automation::Dispatch {
 public:
  // This thread's instance, made on first use.
  static std::shared_ptr<GBytes> Instance();
  GBytes();

  // The text's bytes into ab: an empty ab becomes exactly those bytes from
  // 0; a sized one keeps its size and bounds, the text padded with zeros or
  // cut to fit (s itself is padded).
  void StrToBytes(ByteArray& ab, std::string& s) const;
  // The text's bytes as a new array from 0.
  ByteArray StrToBytesV(const std::string& s) const;
  // Every byte as text; ByteZToStr stops at the first zero byte.
  std::string BytesToStr(const ByteArray& ab) const;
  std::string ByteZToStr(const ByteArray& ab) const;
  // The 2- or 4-byte integer at iOffset, and its writing there.
  int16_t BytesToWord(const ByteArray& abBuf, int32_t iOffset) const;
  int32_t BytesToDWord(const ByteArray& abBuf, int32_t iOffset) const;
  void BytesFromWord(int16_t w, ByteArray& abBuf, int32_t iOffset) const;
  // The text whose length is the byte at iOffset and whose bytes follow it.
  std::string BytesToPStr(const ByteArray& ab, int32_t iOffset) const;
  void BytesFromDWord(int32_t n, ByteArray& abBuf, int32_t iOffset) const;
  int32_t LenBytes(const ByteArray& ab) const { return int32_t(ab.bytes.size()); }
  // iLen bytes from iOffset as text (to the end when iLen < 1); fToNull
  // stops at the first zero byte.
  std::string MidBytes(const ByteArray& ab, int32_t iOffset, int32_t iLen = 0, bool fToNull = false) const;
  // Writes the text's bytes over ab from iOffset: iLen of them (the text
  // padded with zeros, sIns itself too) or, when iLen is 0, all of them.
  void InsBytes(std::string& sIns, ByteArray& ab, int32_t iOffset, int32_t& iLen) const;
  void InsBytes(std::string& sIns, ByteArray& ab, int32_t iOffset) const {
    int32_t n = 0;
    InsBytes(sIns, ab, iOffset, n);
  }
  // The first or last iLen bytes as text.
  std::string LeftBytes(const ByteArray& ab, int32_t iLen) const;
  std::string RightBytes(const ByteArray& ab, int32_t iLen) const;
  // iLen bytes from iOffset set to b.
  void FillBytes(ByteArray& ab, uint8_t b, int32_t iOffset, int32_t iLen) const;
  // The parts of a word or double word, and the whole from its parts.
  int16_t LoWord(int32_t n) const;
  int16_t HiWord(int32_t n) const;
  uint8_t LoByte(int16_t w) const { return uint8_t(w & 0xFF); }
  uint8_t HiByte(int16_t w) const { return uint8_t((uint16_t(w) >> 8) & 0xFF); }
  int16_t MakeWord(uint8_t bLo, uint8_t bHi) const { return int16_t(uint16_t(bHi * 256 + bLo)); }
  int32_t MakeDWord(int16_t wLo, int16_t wHi) const;
  // Shifts by c bits as multiplication and division. The word shifts raise
  // 9 for a c outside 0-31; LShiftWord keeps the low word of the product
  // and raises 6 (overflow) past 32 bits; RShiftWord shifts the word as
  // unsigned. LShiftDWord gives -1 for a c outside 0-31 or a product past
  // 32 bits; RShiftDWord divides, giving 0 for a c outside 0-31.
  int16_t LShiftWord(int16_t w, int16_t c) const;
  int16_t RShiftWord(int16_t w, int16_t c) const;
  int32_t LShiftDWord(int32_t n, int16_t c) const;
  int32_t RShiftDWord(int32_t n, int16_t c) const;
  // Bit iBitPos (0-31; others raise 9) of the value set, cleared or read.
  void SetBitWord(bool iTest, int16_t& iValue, int16_t iBitPos) const;
  void SetBitDWord(bool iTest, int32_t& iValue, int16_t iBitPos) const;
  bool GetBit(int32_t iValue, int16_t iBitPos) const;
  // The two bytes of a word, the two words of a double word, or all four
  // bytes, in the other order.
  int16_t SwapWordBytes(int16_t w) const;
  int32_t SwapDWordWords(int32_t n) const;
  int32_t SwapEndian(int32_t n) const;
  // A "+" or "-" for each drive letter A to Z. Drive letters mean nothing
  // here: the one drive there is, C, stands for the root file system.
  std::string VBGetLogicalDrives() const { return DrivesFromMask(LogicalDriveMask()); }
  // 2 to the power i, for i from 0 to 31; others raise 9.
  int32_t Power2(int16_t i) const;

  static int32_t LogicalDriveMask() { return 1 << 2; }
  // "+" for each set bit of mask from bit 0 (A), "-" for each clear one.
  std::string DrivesFromMask(int32_t mask) const;

  const automation::MemberTable& Members() const override;
  std::string ClassName() const override { return "GBytes"; }

 private:
  // The index of element i of ab, checked with the count that follows it.
  size_t At(const ByteArray& ab, int64_t i, int64_t count = 1) const;
  std::array<int32_t, 32> power2_{};
};

}  // namespace ledgro
