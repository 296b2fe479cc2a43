// The message format between two processes: length-prefixed frames of
// little-endian fields, and the encoding of Variants in them.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "automation/BareValues.h"
#include "automation/Dispatch.h"
#include "automation/Variant.h"

namespace automation::remote {

// A frame holds a 32-bit length and that many bytes of one message.
constexpr size_t kFrameHeader = 4;
constexpr uint32_t kMaxFrame = 256u << 20;
// Arrays nest at most this deep, and have at most this many dimensions.
constexpr int kMaxNesting = 32;
constexpr uint32_t kMaxDimensions = 60;

enum class MessageType : uint8_t {
  Root = 1,     // Variant: the object that the sender serves
  Call = 2,     // call id, handle, kind, name or dispatch id, arguments
  Return = 3,   // call id, result, the by-reference arguments as the callee left them
  Fault = 4,    // call id, number, source, description, help file, help context
  Release = 5,  // handle, count
};

// The type number of a call's argument carries this bit when the argument
// is passed by reference (as the platform's VT_BYREF); only those arguments
// come back in the answer, in their order.
constexpr uint16_t kByRefBit = 0x4000;

// What follows the bounds of an array.
enum class ArrayLayout : uint8_t {
  Variants = 0,  // every element as a Variant: its type number and value
  Values = 1,    // one type number, then every element's value alone
};

// Which arguments of a call are passed by reference.
class ByRef {
 public:
  static ByRef All() { return ByRef(true, {}); }
  static ByRef None() { return ByRef(false, {}); }
  // The arguments at these positions, from 0.
  static ByRef At(std::vector<size_t> positions) { return ByRef(false, std::move(positions)); }
  // A late-bound call's: every argument of a method or a property get; none
  // of an assignment, whose value goes by value.
  static ByRef For(MemberKind kind) {
    return kind == MemberKind::PropertyLet || kind == MemberKind::PropertySet ? None() : All();
  }
  bool operator()(size_t i) const {
    if (all_) return true;
    for (size_t p : at_)
      if (p == i) return true;
    return false;
  }

 private:
  ByRef(bool all, std::vector<size_t> at) : all_(all), at_(std::move(at)) {}
  bool all_;
  std::vector<size_t> at_;
};

// How a call names its member.
enum class MemberBy : uint8_t { Name = 0, Id = 1 };

// How an object travels in a Variant (after the type number vbObject).
enum class ObjectRef : uint8_t {
  Nothing = 0,
  Sender = 1,    // an object of the sender: handle and class name
  Receiver = 2,  // the receiver's own object coming back: handle
};

// A message that does not follow the format; the connection cannot go on.
class ProtocolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Builds one frame; the length is filled in by Frame() or Pieces().
class Writer {
 public:
  Writer() : buf_(kFrameHeader, '\0') {}
  // A writer that refers to the long texts given to Text instead of copying
  // them: the caller keeps them alive and unchanged until the frame has gone.
  static Writer Borrowing() {
    Writer w;
    w.borrow_ = true;
    return w;
  }
  void U8(uint8_t v) { buf_.push_back(char(v)); }
  void U16(uint16_t v) { Put(v, 2); }
  void U32(uint32_t v) { Put(v, 4); }
  void U64(uint64_t v) { Put(v, 8); }
  void I32(int32_t v) { Put(uint32_t(v), 4); }
  void F32(float v);
  void F64(double v);
  void Str(std::string_view s);
  // A text as Str writes it; a long one is only referred to when borrowing.
  void Text(std::string_view s);
  // Bytes as they are, without their length; long ones are referred to as
  // long texts are.
  void Raw(std::string_view s);
  // n more bytes of the message, for the caller to fill in.
  char* Extend(size_t n) {
    const size_t at = buf_.size();
    buf_.resize(at + n);
    return buf_.data() + at;
  }
  // Back to a size the message had.
  void Truncate(size_t size);
  // The finished frame in one piece; raises 7 when it is larger than a frame may be.
  const std::string& Frame();
  // The finished frame as the pieces that follow each other, the borrowed
  // texts among them; raises 7 as Frame does.
  std::vector<std::string_view> Pieces();
  size_t Size() const { return buf_.size() - kFrameHeader + borrowedBytes_; }

 private:
  void Put(uint64_t v, int bytes) {
    char* p = Extend(size_t(bytes));
    switch (bytes) {
      case 1: return bare::Store<1>(p, v);
      case 2: return bare::Store<2>(p, v);
      case 4: return bare::Store<4>(p, v);
      default: return bare::Store<8>(p, v);
    }
  }
  void FillLength();
  // A borrowed text, which goes where buf_ had reached at.
  struct Borrowed {
    size_t at;
    std::string_view bytes;
  };
  std::string buf_;
  std::vector<Borrowed> borrowed_;
  size_t borrowedBytes_ = 0;
  bool borrow_ = false;
};

// Reads the fields of one message; every read checks what is left and raises
// ProtocolError past the end.
class Reader {
 public:
  explicit Reader(std::string_view message) : s_(message) {}
  // A message whose long value (see FindLongValue) was read into a string
  // of its own: message holds the bytes before holeAt and after the value.
  // Str or TakeString at holeAt hands the value over; any other read there,
  // or an end before it, is a ProtocolError.
  Reader(std::string_view message, size_t holeAt, std::string& hole) : s_(message), holeAt_(holeAt), hole_(&hole) {}
  uint8_t U8() { return uint8_t(Get(1)); }
  uint16_t U16() { return uint16_t(Get(2)); }
  uint32_t U32() { return uint32_t(Get(4)); }
  uint64_t U64() { return Get(8); }
  int32_t I32() { return int32_t(uint32_t(Get(4))); }
  float F32();
  double F64();
  std::string Str();
  // The next n bytes.
  std::string_view Take(size_t n);
  // The next n bytes as a string of their own.
  std::string TakeString(size_t n);
  // A count of items each at least minSize bytes long, checked against what is left.
  uint32_t Count(size_t minSize);
  size_t Left() const { return s_.size() - pos_ + (hole_ ? hole_->size() : 0); }
  // Raises ProtocolError when bytes are left over.
  void End() const;

 private:
  uint64_t Get(int bytes);
  // Raises ProtocolError when n bytes from here would reach the hole.
  void Before(size_t n) const {
    if (hole_ && pos_ + n > holeAt_) throw ProtocolError("message read across its long value");
  }
  std::string_view s_;
  size_t pos_ = 0;
  size_t holeAt_ = 0;
  std::string* hole_ = nullptr;  // until handed over
};

// Texts and bare values at least this long are read into a string of their
// own when they are the first of a message (FindLongValue).
constexpr size_t kLongValue = 16 << 10;

// Where, in a message of size bytes that begins with head, the bytes of
// its first long value start (at, counted without the frame header) and
// how many there are: the text or the bare values of a call's first
// argument or of an answer's result, at least kLongValue bytes and inside
// the message. False when head does not show one.
bool FindLongValue(std::string_view head, size_t size, size_t& at, size_t& length);

// Writes and reads object references; the connection implements it.
class ObjectMarshal {
 public:
  virtual void WriteObject(Writer& w, const ObjectPtr& o) = 0;
  virtual ObjectPtr ReadObject(Reader& r) = 0;

 protected:
  ~ObjectMarshal() = default;
};

void WriteVariant(Writer& w, const Variant& v, ObjectMarshal& objects);
Variant ReadVariant(Reader& r, ObjectMarshal& objects, int depth = 0);

// An argument that goes by value, written from where it is rather than from
// a copy: a Variant, or a text the caller holds outside one.
struct ValueArg {
  ValueArg(const Variant& v) : variant(&v) {}
  ValueArg(std::string_view t) : text(t) {}
  ValueArg(const std::string& t) : text(t) {}
  const Variant* variant = nullptr;
  std::string_view text;
};

// Arguments as WriteArgs writes them, none by reference; long texts and
// arrays of values are referred to when the writer borrows.
void WriteValueArgs(Writer& w, const std::vector<ValueArg>& args, ObjectMarshal& objects);

// The arguments of a call, those passed by reference marked.
void WriteArgs(Writer& w, const Args& args, ObjectMarshal& objects, const ByRef& byRef = ByRef::None());
// The arguments of a call; byRef gets, for each, whether it is by reference.
Args ReadArgs(Reader& r, ObjectMarshal& objects, std::vector<bool>* byRef = nullptr);
// The by-reference arguments that an answer carries back, in their order.
void WriteByRefArgs(Writer& w, const Args& args, const std::vector<bool>& byRef, ObjectMarshal& objects);

MemberKind ReadMemberKind(Reader& r);

}  // namespace automation::remote
