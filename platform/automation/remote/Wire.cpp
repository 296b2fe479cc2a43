/*
 * Turns Variants, arrays and call arguments into the bytes of one frame and back. The writing
 * functions meet in WriteTagged, which puts a type number before the value; the reading ones hand
 * that number to ReadBody, so the two switches must stay in step. A Writer gathers bytes in buf_
 * and may keep long ones as references in borrowed_, which Frame or Pieces puts in their places. A
 * Reader only moves forward, checking lengths and counts against what is left. FindLongValue walks
 * the same field order on its own, so a change of the format has to be made there too.
 */
#include "automation/remote/Wire.h"

#include <bit>
#include <limits>

#include "automation/Error.h"

namespace automation::remote {

void Writer::F32(float v) { U32(std::bit_cast<uint32_t>(v)); }
void Writer::F64(double v) { U64(std::bit_cast<uint64_t>(v)); }

namespace {

// Texts at least this long go out from where they are when a writer borrows.
constexpr size_t kBorrowFrom = 16 << 10;

}  // namespace

void Writer::Str(std::string_view s) {
  // Checked before the cast below, which would cut a size of 2^32 or more down to a small number.
  // FillLength checks the frame as a whole.
  if (s.size() > kMaxFrame) Raise(errOutOfMemory);
  U32(uint32_t(s.size()));
  buf_.append(s);
}

void Writer::Text(std::string_view s) {
  if (s.size() > kMaxFrame) Raise(errOutOfMemory);
  U32(uint32_t(s.size()));
  // The length is in buf_ whether or not the bytes are borrowed, so a reader sees no difference
  // from Str.
  Raw(s);
}

void Writer::Raw(std::string_view s) {
  if (!borrow_ || s.size() < kBorrowFrom) {
    buf_.append(s);
    return;
  }
  // The position is where buf_ ends now. After the 4 header bytes and a 4-byte length the text is
  // noted at 8; the next field also lands at 8 in buf_, but follows the text in the message.
  borrowed_.push_back({buf_.size(), s});
  borrowedBytes_ += s.size();
}

void Writer::Truncate(size_t size) {
  // The borrowed texts that start at size or later go.
  while (!borrowed_.empty()) {
    const Borrowed& last = borrowed_.back();
    // Borrowed bytes are not in buf_, so a text's start in the message is its position less the
    // header, plus the borrowed texts before it. One noted at 15 after another of 20000 bytes
    // starts at 15 - 4 + 20000 = 20011: going back to 20011 drops it, to 20012 keeps it.
    if (last.at - kFrameHeader + borrowedBytes_ - last.bytes.size() < size) break;
    borrowedBytes_ -= last.bytes.size();
    borrowed_.pop_back();
  }
  // The borrowed texts still counted lie before size, so buf_ holds the header and the rest.
  buf_.resize(kFrameHeader + size - borrowedBytes_);
}

void Writer::FillLength() {
  size_t n = Size();
  if (n > kMaxFrame) Raise(errOutOfMemory);
  // Low byte first, over the four bytes the constructor reserved: a message of 300 bytes gives 44,
  // 1, 0, 0. The header itself is not counted.
  for (int i = 0; i < 4; ++i) buf_[size_t(i)] = char((n >> (8 * i)) & 0xff);
}

// The pieces are views of buf_ and of the borrowed texts, so they hold only while the writer lives
// and nothing more is written to it.
std::vector<std::string_view> Writer::Pieces() {
  FillLength();
  std::vector<std::string_view> pieces;
  pieces.reserve(2 * borrowed_.size() + 1);
  const std::string_view own = buf_;
  size_t from = 0;
  for (const Borrowed& b : borrowed_) {
    // Nothing of buf_ lies before a text at the very start of a stretch, as when two borrowed
    // texts follow each other directly; no empty piece is made for it.
    if (b.at > from) pieces.push_back(own.substr(from, b.at - from));
    pieces.push_back(b.bytes);
    from = b.at;
  }
  if (own.size() > from) pieces.push_back(own.substr(from));
  return pieces;
}

const std::string& Writer::Frame() {
  if (!borrowed_.empty()) {
    // Raises for a frame that is too large before the reserve below asks for its memory.
    FillLength();
    std::string whole;
    whole.reserve(kFrameHeader + Size());
    for (std::string_view piece : Pieces()) whole.append(piece);
    // Replaced only after the loop, because the pieces point into the old buf_. With the
    // references cleared, Size stays the same and a second call does not copy again.
    buf_ = std::move(whole);
    borrowed_.clear();
    borrowedBytes_ = 0;
  }
  FillLength();
  return buf_;
}

uint64_t Reader::Get(int bytes) {
  if (Left() < size_t(bytes)) throw ProtocolError("message ends early");
  // Left counts the bytes of the hole, which are not in s_, so the check above alone would let a
  // read run past the part before the hole.
  Before(size_t(bytes));
  const char* p = s_.data() + pos_;
  pos_ += size_t(bytes);
  switch (bytes) {
    case 1: return bare::Load<1>(p);
    case 2: return bare::Load<2>(p);
    case 4: return bare::Load<4>(p);
    default: return bare::Load<8>(p);
  }
}

std::string_view Reader::Take(size_t n) {
  if (n > Left()) throw ProtocolError("message ends early");
  Before(n);
  std::string_view bytes = s_.substr(pos_, n);
  pos_ += n;
  return bytes;
}

std::string Reader::TakeString(size_t n) {
  if (hole_ && pos_ == holeAt_) {
    // The length read from the message must be that of the bytes received apart. Once hole_ is
    // null, Left no longer counts them, and pos_ already stands at the first byte after the value.
    if (n != hole_->size()) throw ProtocolError("long value of another length");
    std::string value = std::move(*hole_);
    hole_ = nullptr;
    return value;
  }
  return std::string(Take(n));
}

float Reader::F32() { return std::bit_cast<float>(U32()); }
double Reader::F64() { return std::bit_cast<double>(U64()); }

std::string Reader::Str() {
  uint32_t n = U32();
  if (hole_ && pos_ == holeAt_) return TakeString(n);
  if (n > Left()) throw ProtocolError("text longer than the message");
  return TakeString(n);
}

uint32_t Reader::Count(size_t minSize) {
  uint32_t n = U32();
  // Dividing avoids a product that could overflow: with 11 bytes left and items of 2, a count of 5
  // passes and 6 does not.
  if (minSize && n > Left() / minSize) throw ProtocolError("count larger than the message");
  return n;
}

void Reader::End() const {
  if (Left() != 0 || hole_) throw ProtocolError("bytes after the message");
}

bool FindLongValue(std::string_view head, size_t size, size_t& at, size_t& length) {
  try {
    Reader r(head);
    switch (MessageType(r.U8())) {
      case MessageType::Call: {
        // The call id, the handle and the kind are passed over; only their widths matter here.
        r.U64();
        r.U64();
        r.U8();
        const auto by = MemberBy(r.U8());
        if (by == MemberBy::Name) r.Take(r.U32());
        else if (by == MemberBy::Id) r.I32();
        else return false;
        if (r.U32() == 0) return false;
        break;
      }
      case MessageType::Return: r.U64(); break;
      default: return false;
    }
    // The by-reference bit does not change how the value after it is laid out.
    const uint16_t type = uint16_t(r.U16() & ~kByRefBit);
    if (type == vbString) {
      length = r.U32();
    } else if (type & vbArray) {
      const uint32_t dims = r.U32();
      if (dims == 0 || dims > kMaxDimensions) return false;
      uint64_t total = 1;
      for (uint32_t d = 0; d < dims; ++d) {
        r.I32();
        const int32_t count = r.I32();
        if (count < 0) return false;
        total *= uint64_t(count);
        // Stopping here keeps total at no more than size before each multiplication, so for a size
        // within kMaxFrame a 32-bit count cannot make it wrap.
        if (total > size) return false;
      }
      if (ArrayLayout(r.U8()) != ArrayLayout::Values) return false;
      const uint16_t t = r.U16();
      // Booleans are checked byte by byte as they are read.
      if (t == vbBoolean || !bare::Size(t)) return false;
      length = size_t(total) * bare::Size(t);
    } else {
      return false;
    }
    // The part of head read so far. A text in a Return starts at 1 + 8 + 2 + 4 = 15: message type,
    // call id, type number and length.
    at = head.size() - r.Left();
    // The order matters: size - length is unsigned and would wrap if length were not known to fit.
    return length >= kLongValue && length <= size && at <= size - length;
  } catch (const ProtocolError&) {
    // Here the head may simply be too short to reach the value, so running out of bytes is an
    // answer and not an error.
    return false;
  }
}

namespace {

// The smallest encoded Variant: its type number.
constexpr size_t kMinVariant = 2;

// Empty and Null are values a Variant element may hold, but no array is declared with them.
bool IsElementType(uint16_t t) {
  switch (t) {
    case vbInteger:
    case vbLong:
    case vbSingle:
    case vbDouble:
    case vbCurrency:
    case vbDate:
    case vbString:
    case vbObject:
    case vbError:
    case vbBoolean:
    case vbVariant:
    case vbDecimal:
    case vbByte: return true;
    default: return false;
  }
}

// Writes the elements in the Values layout when every one has the array's
// value type (or, in an array of Variants, the first one's); false, with
// nothing written, when they do not. Elements kept as bare values go as
// they are kept.
bool WriteValues(Writer& w, const SafeArray& a) {
  if (const uint16_t t = a.ValuesType()) {
    w.U8(uint8_t(ArrayLayout::Values));
    w.U16(t);
    w.Raw(a.Values());
    return true;
  }
  const std::vector<Variant>& data = a.Data();
  // There is no first element to take a type from, and ReadArray refuses the Values layout for an
  // array without elements.
  if (data.empty()) return false;
  const uint16_t t = a.ElementType() == vbVariant ? data.front().VarType() : a.ElementType();
  const size_t start = w.Size();
  w.U8(uint8_t(ArrayLayout::Values));
  w.U16(t);
  bool fits = true;
  if (t == vbString) {
    for (const Variant& e : data) {
      if (!e.IsString()) {
        fits = false;
        break;
      }
      w.Text(e.String());
    }
  } else if (const size_t size = bare::Size(t)) {
    // The pointer from Extend is good only until the next write to w, so it is filled at once.
    fits = bare::StoreAll(data, t, w.Extend(size * data.size()));
  } else {
    fits = false;
  }
  // Takes back the layout byte, the type number and any texts written before the one that did not
  // fit, borrowed ones included.
  if (!fits) w.Truncate(start);
  return fits;
}

// The elements of an array of these bounds in the Values layout: texts
// become Variants, values of a fixed size stay bare.
SafeArray ReadValues(Reader& r, std::vector<SafeArray::Bound> bounds, uint16_t elementType, uint64_t total) {
  const uint16_t t = r.U16();
  if (elementType != vbVariant && t != elementType) throw ProtocolError("values of another type than the array's");
  if (t == vbString) {
    // Even an empty text takes its 4-byte length, so this bounds the reserve below by the size of
    // the message.
    if (total > r.Left() / 4) throw ProtocolError("array larger than the message");
    std::vector<Variant> data;
    data.reserve(size_t(total));
    for (uint64_t i = 0; i < total; ++i) data.emplace_back(r.Str());
    return SafeArray(std::move(bounds), std::move(data), elementType);
  }
  const size_t size = bare::Size(t);
  if (!size) throw ProtocolError("values of a type without a fixed size");
  if (total > r.Left() / size) throw ProtocolError("array larger than the message");
  std::string bytes = r.TakeString(size_t(total) * size);
  // The length 2 is given because the set begins with a zero byte, which would end a plain C
  // string.
  if (t == vbBoolean && bytes.find_first_not_of(std::string_view("\0\1", 2)) != std::string::npos)
    throw ProtocolError("bad Boolean");
  return SafeArray::FromValues(std::move(bounds), elementType, t, std::move(bytes));
}

void WriteArray(Writer& w, const SafeArray& a, ObjectMarshal& objects) {
  if (!IsElementType(a.ElementType())) Raise(errTypeMismatch);
  w.U32(uint32_t(a.Dimensions()));
  for (int d = 1; d <= a.Dimensions(); ++d) {
    w.I32(a.LBound(d));
    // Bounds go as lower bound and count: -1 to 2 as -1 and 4, an empty 0 to -1 as 0 and 0.
    w.I32(a.UBound(d) - a.LBound(d) + 1);
  }
  if (WriteValues(w, a)) return;
  w.U8(uint8_t(ArrayLayout::Variants));
  for (const Variant& e : a.Data()) WriteVariant(w, e, objects);
}

SafeArray ReadArray(Reader& r, uint16_t elementType, ObjectMarshal& objects, int depth) {
  if (!IsElementType(elementType)) throw ProtocolError("unknown array element type");
  uint32_t dims = r.U32();
  if (dims > kMaxDimensions) throw ProtocolError("too many array dimensions");
  std::vector<SafeArray::Bound> bounds;
  // An array without dimensions has no elements; otherwise the product starts from 1.
  uint64_t total = dims ? 1 : 0;
  for (uint32_t d = 0; d < dims; ++d) {
    int32_t lower = r.I32();
    int32_t count = r.I32();
    // Worked out in 64 bits so that the upper bound cannot overflow: a lower bound of 2147483647
    // allows a count of 1, but not 2.
    if (count < 0 || int64_t(lower) + count - 1 > std::numeric_limits<int32_t>::max())
      throw ProtocolError("bad array bounds");
    total *= uint64_t(count);
    // Every element takes a byte at least.
    if (total > r.Left()) throw ProtocolError("array larger than the message");
    bounds.push_back({lower, count});
  }
  switch (ArrayLayout(r.U8())) {
    case ArrayLayout::Values:
      if (total == 0) throw ProtocolError("values of an empty array");
      return ReadValues(r, std::move(bounds), elementType, total);
    case ArrayLayout::Variants: {
      // A tighter bound than the one in the loop, checked before the array is allocated.
      if (total > r.Left() / kMinVariant) throw ProtocolError("array larger than the message");
      SafeArray a(std::move(bounds), elementType);
      // Only elements go a level deeper; ReadVariant refuses depths over kMaxNesting, which bounds
      // the recursion.
      for (Variant& e : a.Data()) e = ReadVariant(r, objects, depth + 1);
      return a;
    }
  }
  throw ProtocolError("unknown array layout");
}

Variant ReadBody(Reader& r, uint16_t type, ObjectMarshal& objects, int depth) {
  if (type & vbArray) return Variant(ReadArray(r, uint16_t(type & ~vbArray), objects, depth));
  switch (type) {
    case vbEmpty: return Variant();
    case vbNull: return Variant::Null();
    case vbInteger: return Variant(int16_t(r.U16()));
    case vbLong: return Variant(r.I32());
    case vbSingle: return Variant(r.F32());
    case vbDouble: return Variant(r.F64());
    case vbCurrency: return Variant(Currency{int64_t(r.U64())});
    case vbDate: return Variant(Date{r.F64()});
    case vbString: return Variant(r.Str());
    case vbObject: return Variant(objects.ReadObject(r));
    case vbError: return Variant(ErrorValue{r.I32()});
    case vbBoolean: {
      uint8_t b = r.U8();
      if (b > 1) throw ProtocolError("bad Boolean");
      return Variant(b == 1);
    }
    case vbDecimal: return Variant(Decimal{r.F64()});
    case vbByte: return Variant(r.U8());
    default: throw ProtocolError("unknown Variant type");
  }
}

void WriteTagged(Writer& w, const Variant& v, uint16_t flags, ObjectMarshal& objects) {
  uint16_t type = v.VarType();
  // The flags go into the type number only; the value is written the same with or without them.
  w.U16(uint16_t(type | flags));
  if (type & vbArray) return WriteArray(w, v.Array(), objects);
  switch (type) {
    case vbEmpty:
    case vbNull: break;
    case vbInteger: w.U16(uint16_t(*v.If<int16_t>())); break;
    case vbLong: w.I32(*v.If<int32_t>()); break;
    case vbSingle: w.F32(*v.If<float>()); break;
    case vbDouble: w.F64(*v.If<double>()); break;
    case vbCurrency: w.U64(uint64_t(v.If<Currency>()->scaled)); break;
    case vbDate: w.F64(v.If<Date>()->serial); break;
    case vbString: w.Text(v.String()); break;
    case vbObject: objects.WriteObject(w, v.Object()); break;
    case vbError: w.I32(v.If<ErrorValue>()->scode); break;
    case vbBoolean: w.U8(*v.If<bool>() ? 1 : 0); break;
    case vbDecimal: w.F64(v.If<Decimal>()->value); break;
    case vbByte: w.U8(*v.If<uint8_t>()); break;
    default: Raise(errTypeMismatch);
  }
}

}  // namespace

void WriteVariant(Writer& w, const Variant& v, ObjectMarshal& objects) { WriteTagged(w, v, 0, objects); }

Variant ReadVariant(Reader& r, ObjectMarshal& objects, int depth) {
  if (depth > kMaxNesting) throw ProtocolError("arrays nested too deep");
  return ReadBody(r, r.U16(), objects, depth);
}

void WriteArgs(Writer& w, const Args& args, ObjectMarshal& objects, const ByRef& byRef) {
  w.U32(uint32_t(args.size()));
  for (size_t i = 0; i < args.size(); ++i) WriteTagged(w, args[i], byRef(i) ? kByRefBit : 0, objects);
}

void WriteValueArgs(Writer& w, const std::vector<ValueArg>& args, ObjectMarshal& objects) {
  w.U32(uint32_t(args.size()));
  for (const ValueArg& a : args) {
    if (a.variant) {
      WriteTagged(w, *a.variant, 0, objects);
    } else {
      w.U16(vbString);
      w.Text(a.text);
    }
  }
}

Args ReadArgs(Reader& r, ObjectMarshal& objects, std::vector<bool>* byRef) {
  uint32_t n = r.Count(kMinVariant);
  Args args;
  args.reserve(n);
  if (byRef) byRef->assign(n, false);
  for (uint32_t i = 0; i < n; ++i) {
    uint16_t type = r.U16();
    // Without byRef the bit stays in the type, and ReadBody then refuses the argument as an
    // unknown type.
    if (byRef && (type & kByRefBit)) {
      (*byRef)[i] = true;
      type = uint16_t(type & ~kByRefBit);
    }
    args.push_back(ReadBody(r, type, objects, 0));
  }
  return args;
}

void WriteByRefArgs(Writer& w, const Args& args, const std::vector<bool>& byRef, ObjectMarshal& objects) {
  uint32_t n = 0;
  // Counted with the same limits as the loop below, so the count matches what follows. Marks of
  // true, false, true give 2, then arguments 0 and 2.
  for (size_t i = 0; i < args.size() && i < byRef.size(); ++i) n += byRef[i] ? 1 : 0;
  w.U32(n);
  for (size_t i = 0; i < args.size() && i < byRef.size(); ++i)
    if (byRef[i]) WriteVariant(w, args[i], objects);
}

MemberKind ReadMemberKind(Reader& r) {
  uint8_t k = r.U8();
  // Checked before the cast; this relies on PropertySet having the highest number of the kinds.
  if (k > uint8_t(MemberKind::PropertySet)) throw ProtocolError("unknown member kind");
  return MemberKind(k);
}

}  // namespace automation::remote
