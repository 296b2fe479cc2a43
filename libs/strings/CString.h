// A mutable single-byte text buffer. Text goes in and out as UTF-8 and is
// kept in the system's code page (scripting::EncodeSystemAnsi): one byte for
// each character of Windows-1252, the byte 0x81 and the UTF-8 bytes for any
// other character. Every length and position is in those bytes, counted
// from 1. Most editing members return the object itself so that calls chain.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "automation/Dispatch.h"
#include "automation/Variant.h"

namespace lexicor {

class CString;
using CStringPtr = std::shared_ptr<CString>;

class CString : public automation::Dispatch {
 public:
  static constexpr int32_t kInitialCapacity = 256;

  CString();
  explicit CString(std::string_view text);
  // A new object holding the text (UTF-8).
  static CStringPtr New(std::string_view text = {});
  // A new object holding single-byte text as it is.
  static CStringPtr FromBytes(std::string_view bytes, int32_t capacity = kInitialCapacity);
  // Whether the object is in every part what FromBytes(bytes, capacity)
  // makes: the same bytes, capacity and allocated bytes.
  bool AsMadeFrom(std::string_view bytes, int32_t capacity) const;
  // Makes the object what FromBytes(bytes, capacity) makes, keeping its
  // allocation; bytes must not lie in it.
  void Remake(std::string_view bytes, int32_t capacity);

  // Buffer and editing.
  void SetBufferSize(int32_t newSize, bool clearIt = false);
  void Compact();
  void Clear();
  CStringPtr Copy() const;
  // A CString argument appends its bytes; anything else its text.
  CString& Append(const automation::Variant& arg);
  CString& Apd(const automation::Variant& arg) { return Append(arg); }
  CString& AppendText(std::string_view text);
  CString& AppendBytes(std::string_view bytes);
  CString& DeleteChars(int32_t StartPos, std::optional<int32_t> NumChars = std::nullopt);
  CString& Replace(std::string_view NewSubStr, int32_t StartPos, std::optional<int32_t> NumChars = std::nullopt);
  CString& Reverse();
  int32_t TruncAtNull();
  CStringPtr StripChars(int32_t Pos, int32_t NumChars);

  // Quoting.
  CStringPtr StripQuotes();
  CStringPtr GetStripQuotes() const;
  CStringPtr AddQuotes();
  CStringPtr StripQuoteEscapes();
  // StripQuotes and StripQuoteEscapes without the returned copy.
  void StripQuotesInPlace();
  void StripQuoteEscapesInPlace();
  // What StripQuotes leaves of a single-byte text.
  static std::string QuotesStripped(std::string_view bytes);
  // The same as a part of bytes.
  static std::string_view QuotesStrippedView(std::string_view bytes);
  // What StripParens leaves of a single-byte text.
  static std::string ParensStripped(std::string text);

  // Words.
  CStringPtr GetFirstWord();
  CString& StripFirstWord();
  CString& StripTrailingCommas();
  CString& StripTrailingChars(const CString& Chars);
  CString& StripParens();

  // Rule-language references.
  bool IsValidVariable() const;
  CStringPtr GetVarName();
  CString& GetListRef();

  // Case and trim.
  CString& UCase();
  CString& LCase();
  CString& LTrim();
  CString& LTrimE();
  CString& RTrim();
  CString& RTrimE();
  CString& Trim();
  CString& TrimeE();

  // Search and comparison.
  int16_t Asc() const;
  int32_t Instr(const automation::Variant& search, int32_t StartPos = 1);
  int32_t Find(std::string_view search, int32_t StartPos = 1);
  int32_t FindBytes(std::string_view search, int32_t StartPos = 1);
  int16_t Compare(const CString& cst2) const;

  // Accessors.
  std::string Value() const;
  void setValue(std::string_view text);
  void setValue(const CString& other);
  void setBytes(std::string_view bytes);
  uint8_t Char(int32_t index) const;
  void setChar(int32_t index, uint8_t byte);
  char* StrPtr();
  int32_t Length() const { return length_; }
  void setLength(int32_t newLength);
  CStringPtr Left(int32_t NumChars) const;
  void setLeft(int32_t NumChars, const automation::Variant& NewValue);
  void setLeft(int32_t NumChars, const CString& NewValue);
  CStringPtr Right(int32_t NumChars) const;
  void setRight(int32_t NumChars, const automation::Variant& NewValue);
  void setRight(int32_t NumChars, const CString& NewValue);
  CStringPtr Mid(int32_t StartPos, std::optional<int32_t> NumChars = std::nullopt) const;
  void setMid(int32_t StartPos, std::optional<int32_t> NumChars, const automation::Variant& NewValue);
  void setMid(int32_t StartPos, std::optional<int32_t> NumChars, const CString& NewValue);

  // The text's bytes, valid until the next edit.
  std::string_view Bytes() const { return std::string_view(buf_.data(), size_t(length_)); }
  int32_t Capacity() const { return capacity_; }

  const automation::MemberTable& Members() const override;
  std::string ClassName() const override { return "CString"; }

 private:
  // Makes room for n bytes of text; the capacity grows to exactly n when
  // needed, the allocation geometrically.
  void Reserve(int32_t n);
  void Allocate(size_t bytes);
  void Assign(std::string_view bytes);
  CString& Self() { return *this; }
  // The number of characters of the range rule from StartPos.
  int32_t RangeCount(int32_t StartPos, std::optional<int32_t> NumChars) const;
  // StartPos of an edit: from 1 to Length + 1.
  void CheckEditStart(int32_t StartPos) const;
  void Overwrite(int32_t startIndex, int32_t count, std::string_view source);

  std::string buf_;  // allocation; bytes above the capacity are zero
  int32_t length_ = 0;
  int32_t capacity_ = kInitialCapacity;
  std::string lastSearch_;
  std::unique_ptr<std::array<int16_t, 256>> skip_;
};

// Text converted to and from the system's single-byte code page; every
// character comes back.
std::string ToAnsi(std::string_view text);
// The same into out, keeping its allocation where it can.
void ToAnsi(std::string_view text, std::string& out);
bool IsAscii(std::string_view text);
std::string FromAnsi(std::string_view bytes);
// Whether FromAnsi(ToAnsi(text)) is the text itself: false only for bytes
// that are not UTF-8.
bool KeptAsIs(std::string_view text);

}  // namespace lexicor
