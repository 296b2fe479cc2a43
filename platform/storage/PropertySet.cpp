/*
 * Turns property set streams into Section and Property structures and back. ParsePropertySet reads
 * the header, the list of sections and then each section through a Cursor that checks every read
 * against its end; SerializePropertySet builds the bytes anew and works out all sizes and offsets
 * itself. Property ids 0 and 1 get special handling: parsing moves them into the dictionary and
 * codePage fields, and SectionBytes writes them back from there. PutSection joins both directions:
 * it parses the old stream, swaps one section and serializes the result.
 */
#include "storage/PropertySet.h"

#include <algorithm>
#include <cstring>

#include "automation/Error.h"
#include "scripting/TextCodec.h"
#include "storage/Model.h"
#include "storage/StorageError.h"

namespace structured::detail {

const Guid kFmtidSummary = {0xE0, 0x85, 0x9F, 0xF2, 0xF9, 0x4F, 0x68, 0x10,
                            0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9};
const Guid kFmtidDocSummary = {0x02, 0xD5, 0xCD, 0xD5, 0x9C, 0x2E, 0x1B, 0x10,
                               0x93, 0x97, 0x08, 0x00, 0x2B, 0x2C, 0xF9, 0xAE};
const Guid kFmtidUserDefined = {0x05, 0xD5, 0xCD, 0xD5, 0x9C, 0x2E, 0x1B, 0x10,
                                0x93, 0x97, 0x08, 0x00, 0x2B, 0x2C, 0xF9, 0xAE};

namespace {

constexpr uint16_t kCodePageUnicode = 1200;
constexpr uint16_t kCodePageUtf8 = 65001;

[[noreturn]] void Bad(const char* what) { RaiseStorage(STG_E_DOCFILECORRUPT, "Storage::ReadPropertySet", what); }

// The positions pos and end are absolute in b, not relative to a section. The parse functions take
// a Cursor by value, so reading a value does not move the caller's position.
struct Cursor {
  std::string_view b;
  size_t pos;
  size_t end;
  void Need(size_t n) const {
    // The subtraction runs only once pos <= end is known, so neither a start past the end nor a
    // huge n can wrap around and pass.
    if (pos > end || n > end - pos) Bad("a property runs past its section");
  }
  uint32_t U32() {
    Need(4);
    // Read as unsigned bytes: a plain char of 0xFF may be negative and would set all the higher
    // bits when widened.
    const uint8_t* p = reinterpret_cast<const uint8_t*>(b.data() + pos);
    pos += 4;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
  }
  uint16_t U16() {
    Need(2);
    const uint8_t* p = reinterpret_cast<const uint8_t*>(b.data() + pos);
    pos += 2;
    return uint16_t(p[0] | p[1] << 8);
  }
  // The result is a view into the parsed bytes and must be copied if it is to outlive them.
  std::string_view Bytes(size_t n) {
    Need(n);
    std::string_view v = b.substr(pos, n);
    pos += n;
    return v;
  }
};

std::string CutAtNul(std::string s) {
  size_t z = s.find('\0');
  if (z != std::string::npos) s.resize(z);
  return s;
}

std::string FromUtf16(std::string_view bytes) {
  std::u16string u;
  // A single odd byte at the end is ignored, and an empty view gives an empty string.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    char16_t c = char16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8);
    if (c == 0) break;
    u.push_back(c);
  }
  return Utf16ToUtf8(u);
}

std::string Decode(std::string_view bytes, uint16_t codePage) {
  // UTF-16 has to branch off before the cut at NUL: "A" is the bytes 41 00, and a bytewise cut
  // would end the text after one byte.
  if (codePage == kCodePageUnicode) return FromUtf16(bytes);
  std::string s = CutAtNul(std::string(bytes));
  if (codePage == kCodePageUtf8) return scripting::DecodeText(s);
  return scripting::DecodeAnsi(s);
}

// The result includes the terminator in the width of the code page, and callers count it in the
// lengths they write: "ab" takes 3 bytes in an 8-bit page and 6 in UTF-16.
std::string Encode(const std::string& text, uint16_t codePage) {
  if (codePage == kCodePageUnicode) {
    std::u16string u;
    Utf8ToUtf16(text, u);
    std::string out;
    for (char16_t c : u) {
      out.push_back(char(c & 0xFF));
      out.push_back(char(c >> 8));
    }
    out.append(2, '\0');
    return out;
  }
  std::string out = codePage == kCodePageUtf8 ? text : scripting::EncodeAnsi(text);
  out.push_back('\0');
  return out;
}

PropertyValue ParseValue(Cursor c, uint16_t codePage) {
  PropertyValue v;
  // Taken before the type is read, because a value of unknown type is kept from its type field on.
  size_t start = c.pos;
  uint16_t type = c.U16();
  // The type is followed by two bytes that are skipped here and written as zero by ValueBytes.
  c.U16();
  switch (type) {
    case PT_I2: v.integer = int16_t(c.U16()); break;
    case PT_I4: v.integer = int32_t(c.U32()); break;
    case PT_BOOL: v.integer = c.U16() ? -1 : 0; break;
    case PT_R8: {
      uint64_t bits = c.U32();
      bits |= uint64_t(c.U32()) << 32;
      std::memcpy(&v.real, &bits, 8);
      break;
    }
    case PT_FILETIME: {
      // The low half is read in its own statement: inside one expression the two U32 calls could
      // run in either order.
      uint64_t lo = c.U32();
      v.integer = int64_t(lo | uint64_t(c.U32()) << 32);
      break;
    }
    case PT_LPSTR: {
      uint32_t n = c.U32();
      v.text = Decode(c.Bytes(n), codePage);
      break;
    }
    case PT_LPWSTR: {
      uint32_t n = c.U32();
      // The count is in UTF-16 units. Halving the remaining bytes, rather than doubling n, keeps
      // the test free of overflow.
      if (n > (c.end - c.pos) / 2) Bad("a text property runs past its section");
      v.text = FromUtf16(c.Bytes(size_t(n) * 2));
      break;
    }
    // Returns before v.type is set, so the value stays PT_RAW and its text holds everything up to
    // the extent's end, padding included.
    default: v.text = std::string(c.b.substr(start, c.end - start)); return v;
  }
  v.type = type;
  return v;
}

// The section's code page must be set before this runs, since it decides both the unit of the name
// lengths and the decoding.
void ParseDictionary(Cursor c, Section& s) {
  uint32_t count = c.U32();
  // An entry takes at least 8 bytes, an id and a length, so 20 remaining bytes allow a count of 2
  // at most.
  if (count > (c.end - c.pos) / 8) Bad("the dictionary is larger than its section");
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t id = c.U32();
    uint32_t len = c.U32();
    if (s.codePage == kCodePageUnicode) {
      if (len > (c.end - c.pos) / 2) Bad("a dictionary name runs past its section");
      s.dictionary.emplace_back(id, FromUtf16(c.Bytes(size_t(len) * 2)));
      // UTF-16 names are padded to 4 bytes: 3 units are 6 bytes and need 2 more. Names in 8-bit
      // pages follow each other without padding.
      size_t pad = (4 - (size_t(len) * 2) % 4) % 4;
      // The last name may lack its padding, so the skip stops at the end instead of failing.
      c.pos = std::min(c.end, c.pos + pad);
    } else {
      s.dictionary.emplace_back(id, Decode(c.Bytes(len), s.codePage));
    }
  }
  s.hasDictionary = true;
}

void Put16(std::string& o, uint16_t v) {
  o.push_back(char(v & 0xFF));
  o.push_back(char(v >> 8));
}
void Put32(std::string& o, uint32_t v) {
  for (int i = 0; i < 4; ++i) o.push_back(char((v >> (8 * i)) & 0xFF));
}
// Counts from the start of o, so o must itself begin on a 4-byte boundary of the section. A size
// of 5 gains 3 bytes; a size of 8 gains none, thanks to the outer modulo.
void Pad4(std::string& o) { o.append((4 - o.size() % 4) % 4, '\0'); }

std::string ValueBytes(const PropertyValue& v, uint16_t codePage) {
  if (v.type == PT_RAW) {
    // The text of a raw value already begins with its type field, so no second one is put in
    // front.
    std::string o = v.text;
    Pad4(o);
    return o;
  }
  std::string o;
  Put16(o, v.type);
  Put16(o, 0);
  switch (v.type) {
    case PT_I2:
      Put16(o, uint16_t(v.integer));
      Put16(o, 0);
      break;
    case PT_I4: Put32(o, uint32_t(v.integer)); break;
    case PT_BOOL:
      Put16(o, v.integer ? 0xFFFF : 0);
      Put16(o, 0);
      break;
    case PT_R8: {
      uint64_t bits;
      std::memcpy(&bits, &v.real, 8);
      Put32(o, uint32_t(bits));
      Put32(o, uint32_t(bits >> 32));
      break;
    }
    case PT_FILETIME:
      Put32(o, uint32_t(uint64_t(v.integer)));
      Put32(o, uint32_t(uint64_t(v.integer) >> 32));
      break;
    case PT_LPSTR: {
      std::string s = Encode(v.text, codePage);
      Put32(o, uint32_t(s.size()));
      o += s;
      break;
    }
    case PT_LPWSTR: {
      std::string s = Encode(v.text, kCodePageUnicode);
      // The count is in units with the terminator, so "ab" gives 3. These strings are UTF-16
      // whatever the section's code page is.
      Put32(o, uint32_t(s.size() / 2));
      o += s;
      break;
    }
  }
  Pad4(o);
  return o;
}

// A section in an 8-bit code page that cannot hold all its texts moves to
// UTF-8, unless values kept as bytes depend on the old code page.
uint16_t CodePageFor(const Section& s) {
  if (s.codePage == kCodePageUnicode || s.codePage == kCodePageUtf8) return s.codePage;
  // A text fits when encoding and decoding give it back unchanged. PT_LPWSTR values need no such
  // test, as they do not use the code page.
  auto fits = [](const std::string& t) { return scripting::DecodeAnsi(scripting::EncodeAnsi(t)) == t; };
  bool allFit = true, raw = false;
  for (const Property& p : s.properties) {
    if (p.value.type == PT_RAW) raw = true;
    if (p.value.type == PT_LPSTR && !fits(p.value.text)) allFit = false;
  }
  for (const auto& [id, name] : s.dictionary)
    if (!fits(name)) allFit = false;
  // Groups as (allFit || raw) ? old page : UTF-8, so one raw value is enough to keep the old page.
  return allFit || raw ? s.codePage : kCodePageUtf8;
}

std::string SectionBytes(const Section& s) {
  uint16_t cp = CodePageFor(s);
  std::vector<std::pair<uint32_t, std::string>> values;
  PropertyValue page;
  page.type = PT_I2;
  // 65001 does not fit a signed 16-bit number and becomes -535; the stored bits are the same, and
  // the parser's cast to uint16_t restores 65001. The page comes from cp, not s.codePage, so that
  // it names the encoding the texts below really get.
  page.integer = int16_t(cp);
  values.emplace_back(1, ValueBytes(page, cp));
  if (s.hasDictionary) {
    std::string d;
    Put32(d, uint32_t(s.dictionary.size()));
    for (const auto& [id, name] : s.dictionary) {
      std::string n = Encode(name, cp);
      Put32(d, id);
      Put32(d, uint32_t(cp == kCodePageUnicode ? n.size() / 2 : n.size()));
      d += n;
      if (cp == kCodePageUnicode) Pad4(d);
    }
    Pad4(d);
    values.emplace_back(0, d);
  }
  for (const Property& p : s.properties) values.emplace_back(p.id, ValueBytes(p.value, cp));
  std::string body;
  std::string table;
  // Offsets count from the section's start: 8 bytes of size and count, then 8 for each table
  // entry. With 3 values the first one lies at 32.
  uint32_t offset = 8 + 8 * uint32_t(values.size());
  for (const auto& [id, bytes] : values) {
    Put32(table, id);
    Put32(table, offset + uint32_t(body.size()));
    body += bytes;
  }
  std::string out;
  Put32(out, offset + uint32_t(body.size()));
  Put32(out, uint32_t(values.size()));
  return out + table + body;
}

}  // namespace

// The pointer leads into the vector and may dangle once Set adds a property. With duplicate ids
// the first one is found.
const Property* Section::Find(uint32_t id) const {
  for (const Property& p : properties)
    if (p.id == id) return &p;
  return nullptr;
}

void Section::Set(uint32_t id, PropertyValue value) {
  for (Property& p : properties)
    if (p.id == id) {
      p.value = std::move(value);
      return;
    }
  properties.push_back(Property{id, std::move(value)});
}

Section* PropertySetStream::Find(const Guid& fmtid) {
  for (Section& s : sections)
    if (s.fmtid == fmtid) return &s;
  return nullptr;
}

const Section* PropertySetStream::Find(const Guid& fmtid) const {
  return const_cast<PropertySetStream*>(this)->Find(fmtid);
}

Section& PropertySetStream::Get(const Guid& fmtid, size_t position) {
  if (Section* s = Find(fmtid)) return *s;
  Section s;
  s.fmtid = fmtid;
  // A position past the end is cut down to the end, which appends. An insertion can invalidate
  // references from earlier calls.
  position = std::min(position, sections.size());
  return *sections.insert(sections.begin() + std::ptrdiff_t(position), std::move(s));
}

PropertyValue TextValue(const std::string& text) {
  PropertyValue v;
  v.type = PT_LPSTR;
  v.text = text;
  return v;
}

// Returns a copy, as the parsed set ends with the call. Damaged or empty bytes raise here, while
// PutSection starts anew.
Section TakeSection(const std::string& bytes, const Guid& fmtid) {
  PropertySetStream set = ParsePropertySet(bytes);
  if (const Section* s = set.Find(fmtid)) return *s;
  Section s;
  s.fmtid = fmtid;
  return s;
}

std::string PutSection(const std::string& existing, const Section& section, size_t position) {
  PropertySetStream set;
  try {
    if (!existing.empty()) set = ParsePropertySet(existing);
  } catch (const automation::Error&) {
    set = PropertySetStream();  // a damaged set is written anew
  }
  set.Get(section.fmtid, position) = section;
  return SerializePropertySet(set);
}

PropertySetStream ParsePropertySet(std::string_view bytes) {
  PropertySetStream set;
  Cursor c{bytes, 0, bytes.size()};
  if (c.U16() != 0xFFFE) Bad("wrong byte order mark");
  set.version = c.U16();
  set.systemId = c.U32();
  std::string_view clsid = c.Bytes(16);
  std::memcpy(set.clsid.data(), clsid.data(), 16);
  uint32_t count = c.U32();
  // A list entry is a 16-byte id and a 4-byte offset, and c.pos is 28 here, so a stream of 48
  // bytes can list one section.
  if (count > (bytes.size() - c.pos) / 20) Bad("more sections than bytes");
  std::vector<std::pair<Guid, uint32_t>> heads;
  for (uint32_t i = 0; i < count; ++i) {
    Guid g;
    std::memcpy(g.data(), c.Bytes(16).data(), 16);
    heads.emplace_back(g, c.U32());
  }
  for (const auto& head : heads) {
    const size_t offset = head.second;
    Section s;
    s.fmtid = head.first;
    Cursor sc{bytes, offset, bytes.size()};
    // This read also fails for an offset past the stream, so the subtraction on the next line
    // cannot wrap.
    uint32_t size = sc.U32();
    if (size < 8 || size > bytes.size() - offset) Bad("a section runs past the stream");
    sc.end = offset + size_t(size);
    uint32_t n = sc.U32();
    if (n > (size - 8) / 8) Bad("more properties than bytes");
    std::vector<std::pair<uint32_t, uint32_t>> table;  // id, offset in section
    for (uint32_t i = 0; i < n; ++i) {
      uint32_t id = sc.U32();
      uint32_t off = sc.U32();
      if (off < 8 || off >= size) Bad("a property offset is out of range");
      table.emplace_back(id, off);
    }
    // The table stores no lengths, so a value is taken to reach to the next higher offset, or to
    // the section's end for the last. In a section of 80 bytes with offsets 24, 40 and 60, the
    // value at 40 ends at 60 and the one at 60 ends at 80.
    std::vector<uint32_t> starts;
    for (const auto& t : table) starts.push_back(t.second);
    std::sort(starts.begin(), starts.end());
    auto extentEnd = [&](uint32_t off) {
      // The search is for a strictly greater offset, so two ids sharing one offset both get the
      // full extent and not an empty one.
      auto it = std::upper_bound(starts.begin(), starts.end(), off);
      return offset + size_t(it == starts.end() ? size : *it);
    };
    // A pass of its own, because the table may list the code page after texts or a dictionary that
    // need it.
    for (const auto& [id, off] : table)
      if (id == 1) s.codePage = uint16_t(ParseValue(Cursor{bytes, offset + off, extentEnd(off)}, 0).integer);
    for (const auto& [id, off] : table) {
      Cursor vc{bytes, offset + size_t(off), extentEnd(off)};
      if (id == 1) continue;
      if (id == 0) {
        if (!s.hasDictionary) ParseDictionary(vc, s);
        continue;
      }
      s.properties.push_back(Property{id, ParseValue(vc, s.codePage)});
    }
    set.sections.push_back(std::move(s));
  }
  return set;
}

std::string SerializePropertySet(const PropertySetStream& set) {
  std::string out;
  Put16(out, 0xFFFE);
  Put16(out, set.version);
  Put32(out, set.systemId);
  out.append(reinterpret_cast<const char*>(set.clsid.data()), 16);
  Put32(out, uint32_t(set.sections.size()));
  std::vector<std::string> bodies;
  // The bodies are built first, since the section list in front of them needs their sizes.
  for (const Section& s : set.sections) bodies.push_back(SectionBytes(s));
  // The header takes 28 bytes and each list entry 20. With two sections the first starts at 68,
  // and if it is 100 bytes long the second starts at 168.
  uint32_t offset = 28 + 20 * uint32_t(set.sections.size());
  for (size_t i = 0; i < set.sections.size(); ++i) {
    out.append(reinterpret_cast<const char*>(set.sections[i].fmtid.data()), 16);
    Put32(out, offset);
    offset += uint32_t(bodies[i].size());
  }
  for (const std::string& b : bodies) out += b;
  return out;
}

}  // namespace structured::detail
