/*
 * Reads and writes a node's bytes at a position kept per Stream object, so two streams on one node
 * move independently. Typed values and pictures are turned into raw bytes and go through Read and
 * Write, which advance the position. Operations on the bytes first check that the element still
 * exists. Changes go straight into the node and are reported to the parent storage; bytes that
 * others still hold are replaced by a copy, not altered in place.
 */
#include "storage/Stream.h"

#include <cstring>
#include <new>

#include "storage/Model.h"
#include "storage/Storage.h"
#include "storage/StorageError.h"
#include "storage/StorageState.h"

namespace structured {

namespace {
// 2^31 bytes. Positions stay at or below this, so they fit an int64_t and adding a small length
// cannot overflow.
constexpr uint64_t kMaxStreamSize = 0x80000000ull;
}

Stream::~Stream() {
  if (node_) detail::Unregister(*node_, this);
}

// The slow half of Check, run only when the validity epoch has moved since the last check that
// passed. The epoch is read before the tests, so a change during them leaves an older number
// behind and the next Check tests again.
void Stream::CheckAgain(const char* member) const {
  const uint64_t epoch = detail::ValidityEpoch();
  // The stream is dead if its element was removed, its storage is no longer valid, or that
  // storage's generation has moved on since the stream was opened.
  if (node_->removed || !parent_->Valid() || parent_->generation_ != parentGeneration_)
    RaiseStorage(STG_E_REVERTED, member);
  checkedAt_ = epoch;
}

void Stream::CheckWrite(const char* member) {
  // Validity comes first, so a dead stream reports STG_E_REVERTED even when it was also read-only.
  Check(member);
  if (!writes_) RaiseStorage(STG_E_ACCESSDENIED, member, "the stream is open for reading only");
}

std::string Stream::ElementName() const { return detail::Utf16ToUtf8(node_->name); }

uint64_t Stream::Size() const {
  Check("Stream::Size");
  return node_->data->Size();
}

bool Stream::EndOfStream() const { return pos_ >= Size(); }

int64_t Stream::Seek(int64_t offset, int32_t origin) {
  Check("Stream::Seek");
  int64_t from;
  if (origin == 0) from = 0;
  else if (origin == 1) from = int64_t(pos_);
  else RaiseStorage(STG_E_INVALIDFUNCTION, "Stream::Seek", "origin " + std::to_string(origin));
  // Tested before adding, so an extreme offset cannot overflow. From position 10, an offset of -10
  // gives 0 and -11 is refused. The upper bound is the size limit, not the current size: a
  // position past the end is allowed, where Read gives nothing and Write fills the gap.
  if (offset < -from || offset > int64_t(kMaxStreamSize) - from)
    RaiseStorage(STG_E_INVALIDFUNCTION, "Stream::Seek", "the position would be outside the stream");
  pos_ = uint64_t(from + offset);
  return int64_t(pos_);
}

// Makes no validity check, so callers run Check or CheckWrite first. The move stays in effect even
// if the read or write after it fails.
void Stream::MoveTo(int64_t position, const char* member) {
  if (position == -1) return;
  if (position < 0 || uint64_t(position) > kMaxStreamSize)
    RaiseStorage(STG_E_INVALIDPARAMETER, member, "position " + std::to_string(position));
  pos_ = uint64_t(position);
}

size_t Stream::Read(void* buffer, size_t n) {
  Check("Stream::Read");
  if (!reads_) RaiseStorage(STG_E_ACCESSDENIED, "Stream::Read", "the stream is open for writing only");
  uint64_t size = node_->data->Size();
  // The position may lie past the end, where size - pos_ would wrap around. With size 10 and n 5,
  // position 7 reads 3 bytes and position 12 reads none.
  size_t k = pos_ >= size ? 0 : size_t(std::min<uint64_t>(n, size - pos_));
  node_->data->Read(pos_, static_cast<char*>(buffer), k);
  pos_ += k;
  return k;
}

void Stream::Write(const void* data, size_t n) {
  CheckWrite("Stream::Write");
  // n is tested first so that the subtraction cannot wrap.
  if (n > kMaxStreamSize || pos_ > kMaxStreamSize - n)
    RaiseStorage(STG_E_MEDIUMFULL, "Stream::Write", "a stream holds 2 GB at most");
  try {
    // A reference to the node's own pointer: assigning to it below gives the node the new bytes,
    // while other holders keep the old ones.
    std::shared_ptr<detail::StreamData>& d = node_->data;
    // Bytes shared with a committed copy are copied before they change.
    if (d.use_count() > 1) {
      std::string copy(size_t(d->Size()), '\0');
      d->Read(0, copy.data(), copy.size());
      d = std::make_shared<detail::StreamData>(std::move(copy));
    }
    std::string& bytes = d->Bytes();
    if (pos_ == bytes.size()) {
      bytes.append(static_cast<const char*>(data), n);
    } else {
      // Grows with zeros, which also fills a gap before the position: 3 bytes written at position
      // 6 of a 4-byte stream make it 9 bytes long, with bytes 4 and 5 zero.
      if (pos_ + n > bytes.size()) bytes.resize(size_t(pos_ + n), '\0');
      if (n) std::memcpy(bytes.data() + pos_, data, n);
    }
  } catch (const std::bad_alloc&) {
    RaiseStorage(ComponentOutOfMemory, "Stream::Write");
  }
  pos_ += n;
  parent_->Touch();
}

void Stream::SetSize(uint64_t size) {
  CheckWrite("Stream::SetSize");
  if (size > kMaxStreamSize) RaiseStorage(STG_E_MEDIUMFULL, "Stream::SetSize", "a stream holds 2 GB at most");
  // The new content is built apart and then swapped in, so a shared copy keeps its bytes and a
  // failed allocation of the buffer leaves the stream as it was. The position is not moved, so
  // shrinking can leave it past the end.
  uint64_t keep = std::min(size, node_->data->Size());
  std::string bytes;
  try {
    bytes.assign(size_t(size), '\0');
  } catch (const std::bad_alloc&) {
    RaiseStorage(ComponentOutOfMemory, "Stream::SetSize");
  }
  node_->data->Read(0, bytes.data(), size_t(keep));
  node_->data = std::make_shared<detail::StreamData>(std::move(bytes));
  parent_->Touch();
}

namespace {
template <class T>
std::string Bytes(T v) {
  // The value's memory image, in the machine's own byte order; ReadValue copies it back the same
  // way.
  std::string s(sizeof v, '\0');
  std::memcpy(s.data(), &v, sizeof v);
  return s;
}
}  // namespace

void Stream::ReadValue(automation::Variant& value, int64_t position) {
  Check("Stream::ReadValue");
  MoveTo(position, "Stream::ReadValue");
  // The incoming string serves only as a byte count; its content is replaced.
  if (value.IsString()) {
    std::string s(value.String().size(), '\0');
    s.resize(Read(s.data(), s.size()));
    value = automation::Variant(std::move(s));
    return;
  }
  size_t n;
  if (value.If<uint8_t>()) n = 1;
  else if (value.If<int16_t>() || value.If<bool>()) n = 2;
  else if (value.If<int32_t>() || value.If<float>()) n = 4;
  else if (value.If<double>() || value.If<automation::Currency>() || value.If<automation::Date>()) n = 8;
  else RaiseStorage(STG_E_INVALIDPARAMETER, "Stream::ReadValue", "cannot read a value of type " + value.TypeName());
  // Unlike a string, a number is read whole or not at all: an Int32 with 3 bytes left raises an
  // error and consumes nothing.
  if (pos_ + n > Size()) RaiseStorage(STG_E_READFAULT, "Stream::ReadValue", "read past the end of the stream");
  char buf[8];
  Read(buf, n);
  // The argument only picks the type; its value is overwritten from buf.
  auto as = [&](auto x) {
    std::memcpy(&x, buf, sizeof x);
    return x;
  };
  if (value.If<uint8_t>()) value = automation::Variant(as(uint8_t()));
  else if (value.If<int16_t>()) value = automation::Variant(as(int16_t()));
  else if (value.If<bool>()) value = automation::Variant(as(int16_t()) != 0);
  else if (value.If<int32_t>()) value = automation::Variant(as(int32_t()));
  else if (value.If<float>()) value = automation::Variant(as(float()));
  else if (value.If<double>()) value = automation::Variant(as(double()));
  else if (value.If<automation::Currency>()) value = automation::Variant(automation::Currency{as(int64_t())});
  else value = automation::Variant(automation::Date{as(double())});
}

void Stream::WriteValue(const automation::Variant& value, int64_t position) {
  CheckWrite("Stream::WriteValue");
  MoveTo(position, "Stream::WriteValue");
  std::string b;
  // These forms must match the sizes in ReadValue. True is stored as the 16-bit value -1, though
  // any nonzero value reads back as True. No type or length is stored, so the reader has to know
  // both.
  if (value.IsString()) b = value.String();
  else if (const uint8_t* x = value.If<uint8_t>()) b = Bytes(*x);
  else if (const int16_t* i = value.If<int16_t>()) b = Bytes(*i);
  else if (const bool* t = value.If<bool>()) b = Bytes(int16_t(*t ? -1 : 0));
  else if (const int32_t* l = value.If<int32_t>()) b = Bytes(*l);
  else if (const float* f = value.If<float>()) b = Bytes(*f);
  else if (const double* d = value.If<double>()) b = Bytes(*d);
  else if (const automation::Currency* c = value.If<automation::Currency>()) b = Bytes(c->scaled);
  else if (const automation::Date* dt = value.If<automation::Date>()) b = Bytes(dt->serial);
  else RaiseStorage(STG_E_INVALIDPARAMETER, "Stream::WriteValue", "cannot write a value of type " + value.TypeName());
  Write(b.data(), b.size());
}

std::shared_ptr<const std::string> Stream::ReadBytes(int64_t first, int64_t last) {
  Check("Stream::ReadBytes");
  int64_t size = int64_t(Size());
  // last may be first - 1, which gives an empty result; that is how an empty stream is read, with
  // 0 and -1. The current position plays no part and does not move.
  if (first < 0 || last < first - 1 || last >= size)
    RaiseStorage(STG_E_INVALIDPARAMETER, "Stream::ReadBytes",
                 "bytes " + std::to_string(first) + " to " + std::to_string(last));
  try {
    auto copy = std::make_shared<std::string>(size_t(last - first + 1), '\0');
    node_->data->Read(uint64_t(first), copy->data(), copy->size());
    return copy;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void Stream::SavePicture(const Picture& picture) {
  std::string b = picture.ToStream();
  Write(b.data(), b.size());
}

Picture Stream::LoadPicture() {
  uint64_t size = Size();
  // A picture is stored without a length, so everything from the position to the end is taken as
  // the picture, and the position ends up there.
  std::string b(pos_ < size ? size_t(size - pos_) : 0, '\0');
  b.resize(Read(b.data(), b.size()));
  return Picture::FromStream(b);
}

void Stream::Commit(uint32_t) { Check("Stream::Commit"); }

}  // namespace structured
