// Property set streams: a header and one or more sections of typed values,
// each section with its code page and, for named properties, a dictionary.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace structured::detail {

using Guid = std::array<uint8_t, 16>;
extern const Guid kFmtidSummary;      // F29F85E0-4FF9-1068-AB91-08002B27B3D9
extern const Guid kFmtidDocSummary;   // D5CDD502-2E9C-101B-9397-08002B2CF9AE
extern const Guid kFmtidUserDefined;  // D5CDD505-2E9C-101B-9397-08002B2CF9AE

enum PropType : uint16_t {
  PT_RAW = 0,  // any other type, kept as its bytes
  PT_I2 = 2,
  PT_I4 = 3,
  PT_R8 = 5,
  PT_BOOL = 11,
  PT_LPSTR = 30,
  PT_LPWSTR = 31,
  PT_FILETIME = 64,
};

struct PropertyValue {
  uint16_t type = PT_RAW;
  int64_t integer = 0;  // I2, I4, BOOL (0 or -1), FILETIME
  double real = 0;      // R8
  std::string text;     // strings as UTF-8; for PT_RAW the bytes from the type on
};

struct Property {
  uint32_t id;
  PropertyValue value;
};

struct Section {
  Guid fmtid{};
  uint16_t codePage = 65001;
  bool hasDictionary = false;
  std::vector<Property> properties;  // without the code page and the dictionary
  std::vector<std::pair<uint32_t, std::string>> dictionary;

  const Property* Find(uint32_t id) const;
  void Set(uint32_t id, PropertyValue value);
};

struct PropertySetStream {
  uint16_t version = 0;
  uint32_t systemId = 0x00020006;
  Guid clsid{};
  std::vector<Section> sections;

  Section* Find(const Guid& fmtid);
  const Section* Find(const Guid& fmtid) const;
  // The section of fmtid, added at `position` (or the end) when missing.
  Section& Get(const Guid& fmtid, size_t position);
};

// Raises STG_E_DOCFILECORRUPT for bytes that are not a sound property set.
PropertySetStream ParsePropertySet(std::string_view bytes);
std::string SerializePropertySet(const PropertySetStream& set);

PropertyValue TextValue(const std::string& text);

// The section fmtid of a stored stream (empty when it has none).
Section TakeSection(const std::string& bytes, const Guid& fmtid);
// The stream `existing` (may be empty) with `section` put in place of its
// namesake, or inserted at position.
std::string PutSection(const std::string& existing, const Section& section, size_t position);

}  // namespace structured::detail
