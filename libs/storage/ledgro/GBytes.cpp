/*
 * Converts between text, byte arrays and 16-bit or 32-bit integers, and shifts, masks and swaps
 * signed integers. Text goes through the system ANSI encoding in both directions, and integers lie
 * in the arrays low byte first. Offsets are indexes in the array's own bounds, which At checks and
 * turns into vector positions before bytes are touched. Automation callers come in through the
 * member table, whose entries work on ByteArray copies and store changed ones back into the
 * arguments. Shifts and bit methods rely on the power table that the constructor fills.
 */
#include "ledgro/GBytes.h"

#include <cstring>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/Forms.h"
#include "ledgro/Ledgro.h"
#include "scripting/TextCodec.h"

namespace ledgro {

namespace {

std::string Ansi(const std::string& s) { return scripting::EncodeSystemAnsi(s); }
std::string FromAnsi(const uint8_t* p, size_t n) {
  return scripting::DecodeSystemAnsi(std::string_view(reinterpret_cast<const char*>(p), n));
}
// Counts characters rather than the bytes of s, so a text with multi-byte characters still gets
// enough zeros. A text that is already long enough stays as it is.
void PadWithZeros(std::string& s, size_t chars) {
  size_t have = forms::CharCount(s);
  if (have < chars) s.append(chars - have, '\0');
}

}  // namespace

// Creates the object on first use and keeps it in the ThreadState, so later calls with the same
// state share it.
std::shared_ptr<GBytes> GBytes::Instance() {
  ThreadState& s = State();
  if (!s.bytes) s.bytes = std::make_shared<GBytes>();
  return s.bytes;
}

GBytes::GBytes() {
  // Shifting an unsigned 1 keeps the last step defined; entry 31 becomes INT32_MIN, the one
  // negative power, which the shift methods have to allow for.
  for (int i = 0; i < 32; ++i) power2_[size_t(i)] = int32_t(uint32_t(1) << i);
}

// Returns the vector position of index i after checking that count bytes fit from there. With
// bounds 1 to 4, index 3 and count 2 end at 4 and give position 2, while index 4 raises. A count
// of 0 may stand one past the end. The sums are 64-bit, so large offsets cannot wrap past the
// check.
size_t GBytes::At(const ByteArray& ab, int64_t i, int64_t count) const {
  if (count < 0 || i < ab.LBound() || i + count - 1 > ab.UBound() || (count == 0 && i > ab.UBound() + 1))
    automation::Raise(automation::errSubscript);
  return size_t(i - ab.LBound());
}

// An empty array takes the size of the encoded text and starts at 0. Any other array keeps its
// size: a longer text is cut, and a shorter one is padded with zeros that overwrite old content.
// The padding is done in the caller's s, so "abc" and a five-byte array leave s five characters
// long.
void GBytes::StrToBytes(ByteArray& ab, std::string& s) const {
  if (ab.Empty()) {
    std::string b = Ansi(s);
    ab.lower = 0;
    ab.bytes.assign(b.begin(), b.end());
    return;
  }
  const size_t n = ab.bytes.size();
  PadWithZeros(s, n);
  std::string b = Ansi(s);
  std::memcpy(ab.bytes.data(), b.data(), std::min(n, b.size()));
}

ByteArray GBytes::StrToBytesV(const std::string& s) const {
  std::string b = Ansi(s);
  return ByteArray{0, std::vector<uint8_t>(b.begin(), b.end())};
}

std::string GBytes::BytesToStr(const ByteArray& ab) const { return FromAnsi(ab.bytes.data(), ab.bytes.size()); }

std::string GBytes::ByteZToStr(const ByteArray& ab) const {
  std::string s = BytesToStr(ab);
  // Without a zero, find returns npos and substr yields the whole text.
  return s.substr(0, s.find('\0'));
}

int16_t GBytes::BytesToWord(const ByteArray& abBuf, int32_t iOffset) const {
  size_t k = At(abBuf, iOffset, 2);
  // Low byte first: 34 12 reads as 0x1234, and FF FF as -1.
  return int16_t(uint16_t(abBuf.bytes[k] | (abBuf.bytes[k + 1] << 8)));
}

int32_t GBytes::BytesToDWord(const ByteArray& abBuf, int32_t iOffset) const {
  size_t k = At(abBuf, iOffset, 4);
  uint32_t v = 0;
  // Starts at the highest byte, so each earlier one is shifted in below it: 78 56 34 12 gives
  // 0x12345678.
  for (int b = 3; b >= 0; --b) v = (v << 8) | abBuf.bytes[k + size_t(b)];
  return int32_t(v);
}

void GBytes::BytesFromWord(int16_t w, ByteArray& abBuf, int32_t iOffset) const {
  size_t k = At(abBuf, iOffset, 2);
  abBuf.bytes[k] = uint8_t(uint16_t(w) & 0xFF);
  abBuf.bytes[k + 1] = uint8_t(uint16_t(w) >> 8);
}

void GBytes::BytesFromDWord(int32_t n, ByteArray& abBuf, int32_t iOffset) const {
  size_t k = At(abBuf, iOffset, 4);
  for (size_t b = 0; b < 4; ++b) abBuf.bytes[k + b] = uint8_t(uint32_t(n) >> (8 * b));
}

// A length byte of 0 is an empty string.
std::string GBytes::BytesToPStr(const ByteArray& ab, int32_t iOffset) const {
  size_t k = At(ab, iOffset);
  int32_t length = ab.bytes[k];
  // Has to return here, because MidBytes takes a length below 1 to mean the rest of the array.
  if (length == 0) return {};
  return MidBytes(ab, iOffset + 1, length);
}

std::string GBytes::MidBytes(const ByteArray& ab, int32_t iOffset, int32_t iLen, bool fToNull) const {
  int64_t count = iLen < 1 ? int64_t(LenBytes(ab)) - iOffset : iLen;
  size_t k = At(ab, iOffset, count);
  std::string s = FromAnsi(ab.bytes.data() + k, size_t(count));
  // The cut comes after decoding, so the range check still covers the full count even when a zero
  // ends the text early.
  if (fToNull) s = s.substr(0, s.find('\0'));
  return s;
}

// With a positive iLen exactly that many bytes are replaced: the caller's sIns is padded with
// zeros, and a longer text is cut. The array never grows; a text that does not fit raises before
// any byte is written. iLen itself is not changed.
void GBytes::InsBytes(std::string& sIns, ByteArray& ab, int32_t iOffset, int32_t& iLen) const {
  if (iLen > 0) PadWithZeros(sIns, size_t(iLen));
  std::string b = Ansi(sIns);
  // Without a length every byte of the text goes, more than one for a
  // character outside Windows-1252.
  const size_t n = iLen > 0 ? size_t(iLen) : b.size();
  size_t k = At(ab, iOffset, int64_t(n));
  std::memcpy(ab.bytes.data() + k, b.data(), std::min(n, b.size()));
}

std::string GBytes::LeftBytes(const ByteArray& ab, int32_t iLen) const {
  size_t k = At(ab, ab.LBound(), iLen);
  return FromAnsi(ab.bytes.data() + k, size_t(iLen));
}

std::string GBytes::RightBytes(const ByteArray& ab, int32_t iLen) const {
  // For bounds 0 to 9 and a length of 3 the start is 9 - 3 + 1 = 7. A length of 0 starts one past
  // the end, which At accepts.
  size_t k = At(ab, int64_t(ab.UBound()) - iLen + 1, iLen);
  return FromAnsi(ab.bytes.data() + k, size_t(iLen));
}

void GBytes::FillBytes(ByteArray& ab, uint8_t b, int32_t iOffset, int32_t iLen) const {
  size_t k = At(ab, iOffset, iLen);
  std::memset(ab.bytes.data() + k, b, size_t(iLen));
}

int16_t GBytes::LoWord(int32_t n) const { return int16_t(uint16_t(uint32_t(n) & 0xFFFF)); }

// Clearing the low half first makes the division exact, so it does not round toward zero:
// 0xFFFF0001 gives -1, where dividing it directly would give 0.
int16_t GBytes::HiWord(int32_t n) const { return int16_t(int32_t(uint32_t(n) & 0xFFFF0000u) / 0x10000); }

// The low word is added unsigned and the high word carries the sign: -1 and -1 make -65536 + 65535
// = -1.
int32_t GBytes::MakeDWord(int16_t wLo, int16_t wHi) const { return int32_t(int64_t(wHi) * 65536 + (uint16_t(wLo))); }

// Raises outside 0 to 31, and the word shifts and bit methods pass that error on to their callers.
int32_t GBytes::Power2(int16_t i) const {
  if (i < 0 || i > 31) automation::Raise(automation::errSubscript);
  return power2_[size_t(i)];
}

// Raises an overflow when the product leaves 32 bits, but bits lost above the word are dropped
// silently: 0x4001 shifted by 2 is 65540, which returns 4.
int16_t GBytes::LShiftWord(int16_t w, int16_t c) const {
  int64_t product = int64_t(w) * Power2(c);
  if (product > INT32_MAX || product < INT32_MIN) automation::Raise(automation::errOverflow);
  return LoWord(int32_t(product));
}

// Fills with zeros from the left, since the word is widened unsigned: -1 shifted by 4 is 65535 /
// 16 = 4095.
int16_t GBytes::RShiftWord(int16_t w, int16_t c) const {
  if (c == 0) return w;
  return int16_t(int32_t(uint16_t(w)) / Power2(c));
}

// Unlike LShiftWord this reports a bad count or an overflow by returning -1, which is also a valid
// result, as for -1 shifted by 0.
int32_t GBytes::LShiftDWord(int32_t n, int16_t c) const {
  if (c < 0 || c > 31) return -1;
  int64_t product = int64_t(n) * Power2(c);
  if (product > INT32_MAX || product < INT32_MIN) return -1;
  return int32_t(product);
}

// Divides as a signed number and so rounds toward zero: -7 shifted by 1 gives -3, where an
// arithmetic shift gives -4. A count outside 0 to 31 returns 0 instead of raising.
int32_t GBytes::RShiftDWord(int32_t n, int16_t c) const {
  if (c == 0) return n;
  if (c < 0 || c > 31) return 0;
  int32_t d = Power2(c);
  // At a count of 31 the divisor is negative, and INT32_MIN is the one value whose quotient is not
  // 0.
  if (d == INT32_MIN) return n == INT32_MIN ? 1 : 0;
  return n / d;
}

// Position 15 is the sign bit. Positions 16 to 31 pass Power2 but fall outside the word, so LoWord
// leaves the value unchanged.
void GBytes::SetBitWord(bool iTest, int16_t& iValue, int16_t iBitPos) const {
  int32_t bit = Power2(iBitPos);
  iValue = iTest ? LoWord(int32_t(iValue) | bit) : LoWord(int32_t(iValue) & ~bit);
}

void GBytes::SetBitDWord(bool iTest, int32_t& iValue, int16_t iBitPos) const {
  int32_t bit = Power2(iBitPos);
  iValue = iTest ? (iValue | bit) : (iValue & ~bit);
}

bool GBytes::GetBit(int32_t iValue, int16_t iBitPos) const { return (iValue & Power2(iBitPos)) != 0; }

int16_t GBytes::SwapWordBytes(int16_t w) const {
  // Unsigned, so that the right shift brings in zeros and not copies of the sign: 0x1234 becomes
  // 0x3412.
  uint16_t u = uint16_t(w);
  return int16_t(uint16_t((u << 8) | (u >> 8)));
}

int32_t GBytes::SwapDWordWords(int32_t n) const {
  uint32_t u = uint32_t(n);
  return int32_t((u << 16) | (u >> 16));
}

int32_t GBytes::SwapEndian(int32_t n) const { return int32_t(__builtin_bswap32(uint32_t(n))); }

// Gives 26 characters with bit 0 first, so a mask of 5 starts with "+-+" and continues with minus
// signs.
std::string GBytes::DrivesFromMask(int32_t mask) const {
  std::string out;
  for (int letter = 0; letter < 26; ++letter) {
    out += (mask & 1) ? '+' : '-';
    mask = RShiftDWord(mask, 1);
  }
  return out;
}

}  // namespace ledgro

namespace ledgro {

using automation::Arg;
using automation::Args;
using automation::OptArg;
using automation::Variant;

namespace {

// An Empty variant counts as an array without bytes, which StrToBytes then sizes itself; any other
// value that is not an array raises a type mismatch.
ByteArray ToBytes(const Variant& v) {
  ByteArray ab;
  if (!v.IsArray()) {
    if (v.IsEmpty()) return ab;
    automation::Raise(automation::errTypeMismatch);
  }
  const automation::SafeArray& a = v.Array();
  // The bound is read just for an array with elements; one without starts at 0.
  ab.lower = a.Size() ? a.LBound() : 0;
  for (const Variant& e : a.Data()) ab.bytes.push_back(automation::CByte(e));
  return ab;
}

// Keeps the lower bound, so a caller's array that began at 1 comes back beginning at 1.
Variant FromBytes(const ByteArray& ab) {
  automation::SafeArray a(ab.lower, ab.UBound(), automation::vbByte);
  for (size_t k = 0; k < ab.bytes.size(); ++k) a.Data()[k] = Variant(ab.bytes[k]);
  return Variant(std::move(a));
}

int32_t L(Args& a, size_t i) { return automation::CLng(Arg(a, i)); }
int16_t I(Args& a, size_t i) { return automation::CInt(Arg(a, i)); }

}  // namespace

const automation::MemberTable& GBytes::Members() const {
  using T = GBytes;
  static const automation::MemberTable table =
      automation::MemberBuilder<T>()
          .method("StrToBytes", 1,
                  [](T& s, Args& a) {
                    // The method changes copies, so both the array and the padded text must be
                    // stored back for the caller to see them.
                    ByteArray ab = ToBytes(Arg(a, 0));
                    std::string text = automation::CStr(Arg(a, 1));
                    s.StrToBytes(ab, text);
                    a[0] = FromBytes(ab);
                    a[1] = Variant(text);
                    return Variant();
                  })
          .method("StrToBytesV", 2, [](T& s, Args& a) { return FromBytes(s.StrToBytesV(automation::CStr(Arg(a, 0)))); })
          .method("BytesToStr", 3, [](T& s, Args& a) { return Variant(s.BytesToStr(ToBytes(Arg(a, 0)))); })
          .method("ByteZToStr", 4, [](T& s, Args& a) { return Variant(s.ByteZToStr(ToBytes(Arg(a, 0)))); })
          .method("BytesToWord", 5, [](T& s, Args& a) { return Variant(s.BytesToWord(ToBytes(Arg(a, 0)), L(a, 1))); })
          .method("BytesToDWord", 6, [](T& s, Args& a) { return Variant(s.BytesToDWord(ToBytes(Arg(a, 0)), L(a, 1))); })
          .method("BytesFromWord", 7,
                  [](T& s, Args& a) {
                    ByteArray ab = ToBytes(Arg(a, 1));
                    s.BytesFromWord(I(a, 0), ab, L(a, 2));
                    a[1] = FromBytes(ab);
                    return Variant();
                  })
          .method("BytesToPStr", 8, [](T& s, Args& a) { return Variant(s.BytesToPStr(ToBytes(Arg(a, 0)), L(a, 1))); })
          .method("BytesFromDWord", 9,
                  [](T& s, Args& a) {
                    ByteArray ab = ToBytes(Arg(a, 1));
                    s.BytesFromDWord(L(a, 0), ab, L(a, 2));
                    a[1] = FromBytes(ab);
                    return Variant();
                  })
          .method("LenBytes", 10, [](T& s, Args& a) { return Variant(s.LenBytes(ToBytes(Arg(a, 0)))); })
          .method("MidBytes", 11,
                  [](T& s, Args& a) {
                    // An omitted length becomes 0, which MidBytes reads as up to the end.
                    return Variant(s.MidBytes(ToBytes(Arg(a, 0)), L(a, 1), automation::CLng(OptArg(a, 2, Variant(0))),
                                              automation::CBool(OptArg(a, 3, Variant(false)))));
                  })
          .method("InsBytes", 12,
                  [](T& s, Args& a) {
                    std::string text = automation::CStr(Arg(a, 0));
                    ByteArray ab = ToBytes(Arg(a, 1));
                    // The length is optional and comes last; 0 writes the whole text. Text and
                    // array are stored back, the length is not.
                    int32_t n = automation::CLng(OptArg(a, 3, Variant(0)));
                    s.InsBytes(text, ab, L(a, 2), n);
                    a[0] = Variant(text);
                    a[1] = FromBytes(ab);
                    return Variant();
                  })
          .method("LeftBytes", 13, [](T& s, Args& a) { return Variant(s.LeftBytes(ToBytes(Arg(a, 0)), L(a, 1))); })
          .method("RightBytes", 14, [](T& s, Args& a) { return Variant(s.RightBytes(ToBytes(Arg(a, 0)), L(a, 1))); })
          .method("FillBytes", 15,
                  [](T& s, Args& a) {
                    ByteArray ab = ToBytes(Arg(a, 0));
                    s.FillBytes(ab, automation::CByte(Arg(a, 1)), L(a, 2), L(a, 3));
                    a[0] = FromBytes(ab);
                    return Variant();
                  })
          .method("LoWord", 16, [](T& s, Args& a) { return Variant(s.LoWord(L(a, 0))); })
          .method("HiWord", 17, [](T& s, Args& a) { return Variant(s.HiWord(L(a, 0))); })
          .method("LoByte", 18, [](T& s, Args& a) { return Variant(s.LoByte(I(a, 0))); })
          .method("HiByte", 19, [](T& s, Args& a) { return Variant(s.HiByte(I(a, 0))); })
          .method("MakeWord", 20,
                  [](T& s, Args& a) {
                    return Variant(s.MakeWord(automation::CByte(Arg(a, 0)), automation::CByte(Arg(a, 1))));
                  })
          .method("MakeDWord", 21, [](T& s, Args& a) { return Variant(s.MakeDWord(I(a, 0), I(a, 1))); })
          .method("LShiftWord", 22, [](T& s, Args& a) { return Variant(s.LShiftWord(I(a, 0), I(a, 1))); })
          .method("RShiftWord", 23, [](T& s, Args& a) { return Variant(s.RShiftWord(I(a, 0), I(a, 1))); })
          .method("LShiftDWord", 24, [](T& s, Args& a) { return Variant(s.LShiftDWord(L(a, 0), I(a, 1))); })
          .method("RShiftDWord", 25, [](T& s, Args& a) { return Variant(s.RShiftDWord(L(a, 0), I(a, 1))); })
          .method("SetBitWord", 26,
                  [](T& s, Args& a) {
                    // The value is the second argument and is stored back there; the first says
                    // whether to set or clear the bit.
                    int16_t v = I(a, 1);
                    s.SetBitWord(automation::CBool(Arg(a, 0)), v, I(a, 2));
                    a[1] = Variant(v);
                    return Variant();
                  })
          .method("SetBitDWord", 27,
                  [](T& s, Args& a) {
                    int32_t v = L(a, 1);
                    s.SetBitDWord(automation::CBool(Arg(a, 0)), v, I(a, 2));
                    a[1] = Variant(v);
                    return Variant();
                  })
          .method("GetBit", 28, [](T& s, Args& a) { return Variant(s.GetBit(L(a, 0), I(a, 1))); })
          .method("SwapWordBytes", 29, [](T& s, Args& a) { return Variant(s.SwapWordBytes(I(a, 0))); })
          .method("SwapDWordWords", 30, [](T& s, Args& a) { return Variant(s.SwapDWordWords(L(a, 0))); })
          .method("SwapEndian", 31, [](T& s, Args& a) { return Variant(s.SwapEndian(L(a, 0))); })
          .method("VBGetLogicalDrives", 32, [](T& s, Args&) { return Variant(s.VBGetLogicalDrives()); })
          .get("Power2", 33, [](T& s, Args& a) { return Variant(s.Power2(I(a, 0))); })
          .build();
  return table;
}

}  // namespace ledgro
