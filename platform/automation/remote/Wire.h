// The message format between two processes: length-prefixed frames of
// little-endian fields, and the encoding of Variants in them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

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
  Return = 3,   // call id, result, the arguments as the callee left them
  Fault = 4,    // call id, number, source, description, help file, help context
  Release = 5,  // handle, count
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

// Builds one frame; the length is filled in by Frame().
class Writer {
 public:
  Writer() : buf_(kFrameHeader, '\0') {}
  void U8(uint8_t v) { buf_.push_back(char(v)); }
  void U16(uint16_t v) { Put(v, 2); }
  void U32(uint32_t v) { Put(v, 4); }
  void U64(uint64_t v) { Put(v, 8); }
  void I32(int32_t v) { Put(uint32_t(v), 4); }
  void F32(float v);
  void F64(double v);
  void Str(std::string_view s);
  // The finished frame; raises 7 when it is larger than a frame may be.
  const std::string& Frame();
  size_t Size() const { return buf_.size() - kFrameHeader; }

 private:
  void Put(uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) buf_.push_back(char((v >> (8 * i)) & 0xff));
  }
  std::string buf_;
};

// Reads the fields of one message; every read checks what is left and raises
// ProtocolError past the end.
class Reader {
 public:
  explicit Reader(std::string_view message) : s_(message) {}
  uint8_t U8() { return uint8_t(Get(1)); }
  uint16_t U16() { return uint16_t(Get(2)); }
  uint32_t U32() { return uint32_t(Get(4)); }
  uint64_t U64() { return Get(8); }
  int32_t I32() { return int32_t(uint32_t(Get(4))); }
  float F32();
  double F64();
  std::string Str();
  // A count of items each at least minSize bytes long, checked against what is left.
  uint32_t Count(size_t minSize);
  size_t Left() const { return s_.size() - pos_; }
  // Raises ProtocolError when bytes are left over.
  void End() const;

 private:
  uint64_t Get(int bytes);
  std::string_view s_;
  size_t pos_ = 0;
};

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

void WriteArgs(Writer& w, const Args& args, ObjectMarshal& objects);
Args ReadArgs(Reader& r, ObjectMarshal& objects);

MemberKind ReadMemberKind(Reader& r);

}  // namespace automation::remote
