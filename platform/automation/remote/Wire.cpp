#include "automation/remote/Wire.h"

#include <bit>
#include <limits>

#include "automation/Error.h"

namespace automation::remote {

void Writer::F32(float v) { U32(std::bit_cast<uint32_t>(v)); }
void Writer::F64(double v) { U64(std::bit_cast<uint64_t>(v)); }

void Writer::Str(std::string_view s) {
  if (s.size() > kMaxFrame) Raise(errOutOfMemory);
  U32(uint32_t(s.size()));
  buf_.append(s);
}

const std::string& Writer::Frame() {
  size_t n = Size();
  if (n > kMaxFrame) Raise(errOutOfMemory);
  for (int i = 0; i < 4; ++i) buf_[size_t(i)] = char((n >> (8 * i)) & 0xff);
  return buf_;
}

uint64_t Reader::Get(int bytes) {
  if (Left() < size_t(bytes)) throw ProtocolError("message ends early");
  uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= uint64_t(uint8_t(s_[pos_ + size_t(i)])) << (8 * i);
  pos_ += size_t(bytes);
  return v;
}

float Reader::F32() { return std::bit_cast<float>(U32()); }
double Reader::F64() { return std::bit_cast<double>(U64()); }

std::string Reader::Str() {
  uint32_t n = U32();
  if (n > Left()) throw ProtocolError("text longer than the message");
  std::string s(s_.substr(pos_, n));
  pos_ += n;
  return s;
}

uint32_t Reader::Count(size_t minSize) {
  uint32_t n = U32();
  if (minSize && n > Left() / minSize) throw ProtocolError("count larger than the message");
  return n;
}

void Reader::End() const {
  if (Left() != 0) throw ProtocolError("bytes after the message");
}

namespace {

// The smallest encoded Variant: its type number.
constexpr size_t kMinVariant = 2;

bool IsElementType(uint16_t t) {
  switch (t) {
    case vbInteger: case vbLong: case vbSingle: case vbDouble: case vbCurrency: case vbDate:
    case vbString: case vbObject: case vbError: case vbBoolean: case vbVariant: case vbDecimal:
    case vbByte:
      return true;
    default:
      return false;
  }
}

void WriteArray(Writer& w, const SafeArray& a, ObjectMarshal& objects) {
  if (!IsElementType(a.ElementType())) Raise(errTypeMismatch);
  w.U32(uint32_t(a.Dimensions()));
  for (int d = 1; d <= a.Dimensions(); ++d) {
    w.I32(a.LBound(d));
    w.I32(a.UBound(d) - a.LBound(d) + 1);
  }
  for (const Variant& e : a.Data()) WriteVariant(w, e, objects);
}

SafeArray ReadArray(Reader& r, uint16_t elementType, ObjectMarshal& objects, int depth) {
  if (!IsElementType(elementType)) throw ProtocolError("unknown array element type");
  uint32_t dims = r.U32();
  if (dims > kMaxDimensions) throw ProtocolError("too many array dimensions");
  std::vector<SafeArray::Bound> bounds;
  uint64_t total = dims ? 1 : 0;
  for (uint32_t d = 0; d < dims; ++d) {
    int32_t lower = r.I32();
    int32_t count = r.I32();
    if (count < 0 || int64_t(lower) + count - 1 > std::numeric_limits<int32_t>::max())
      throw ProtocolError("bad array bounds");
    total *= uint64_t(count);
    if (total > r.Left() / kMinVariant) throw ProtocolError("array larger than the message");
    bounds.push_back({lower, count});
  }
  SafeArray a(std::move(bounds), elementType);
  for (Variant& e : a.Data()) e = ReadVariant(r, objects, depth + 1);
  return a;
}

}  // namespace

void WriteVariant(Writer& w, const Variant& v, ObjectMarshal& objects) {
  uint16_t type = v.VarType();
  w.U16(type);
  if (type & vbArray) return WriteArray(w, v.Array(), objects);
  switch (type) {
    case vbEmpty: case vbNull: break;
    case vbInteger: w.U16(uint16_t(*v.If<int16_t>())); break;
    case vbLong: w.I32(*v.If<int32_t>()); break;
    case vbSingle: w.F32(*v.If<float>()); break;
    case vbDouble: w.F64(*v.If<double>()); break;
    case vbCurrency: w.U64(uint64_t(v.If<Currency>()->scaled)); break;
    case vbDate: w.F64(v.If<Date>()->serial); break;
    case vbString: w.Str(v.String()); break;
    case vbObject: objects.WriteObject(w, v.Object()); break;
    case vbError: w.I32(v.If<ErrorValue>()->scode); break;
    case vbBoolean: w.U8(*v.If<bool>() ? 1 : 0); break;
    case vbDecimal: w.F64(v.If<Decimal>()->value); break;
    case vbByte: w.U8(*v.If<uint8_t>()); break;
    default: Raise(errTypeMismatch);
  }
}

Variant ReadVariant(Reader& r, ObjectMarshal& objects, int depth) {
  if (depth > kMaxNesting) throw ProtocolError("arrays nested too deep");
  uint16_t type = r.U16();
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

void WriteArgs(Writer& w, const Args& args, ObjectMarshal& objects) {
  w.U32(uint32_t(args.size()));
  for (const Variant& a : args) WriteVariant(w, a, objects);
}

Args ReadArgs(Reader& r, ObjectMarshal& objects) {
  uint32_t n = r.Count(kMinVariant);
  Args args;
  args.reserve(n);
  for (uint32_t i = 0; i < n; ++i) args.push_back(ReadVariant(r, objects));
  return args;
}

MemberKind ReadMemberKind(Reader& r) {
  uint8_t k = r.U8();
  if (k > uint8_t(MemberKind::PropertySet)) throw ProtocolError("unknown member kind");
  return MemberKind(k);
}

}  // namespace automation::remote
