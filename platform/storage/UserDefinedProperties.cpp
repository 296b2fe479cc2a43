/*
 * Presents one in-memory property section as a list of named values addressed by position.
 * Positions are not stored: Index works them out by passing over entries whose ids are not named,
 * and the accessors by position rely on it. Values sit in section_.properties and names in
 * section_.dictionary, joined by id, so an edit has to keep both lists in step. Load replaces the
 * section, and changes stay in memory until SaveOver returns bytes that hold them.
 */
#include "storage/UserDefinedProperties.h"

#include "automation/Conversions.h"
#include "storage/StorageError.h"

namespace structured {

namespace {
// Identifiers from 0x80000000 on (locale, behaviour) are not named properties.
bool Named(uint32_t id) { return id >= 2 && id < 0x80000000u; }
}  // namespace

UserDefinedProperties::UserDefinedProperties() { Clear(); }

void UserDefinedProperties::Clear() {
  section_ = detail::Section();
  section_.fmtid = detail::kFmtidUserDefined;
  section_.hasDictionary = true;
}

int32_t UserDefinedProperties::Index(int32_t position) const {
  if (position < 0) return -1;
  int32_t seen = 0;
  // seen advances only on named entries, so with ids 1, 2, 3 position 0 gives index 1 and position
  // 2 gives -1.
  for (size_t i = 0; i < section_.properties.size(); ++i)
    if (Named(section_.properties[i].id) && seen++ == position) return int32_t(i);
  return -1;
}

int32_t UserDefinedProperties::Count() const {
  int32_t n = 0;
  for (const detail::Property& p : section_.properties) n += Named(p.id) ? 1 : 0;
  return n;
}

// A property whose id has no dictionary entry is still counted and gets an empty name.
std::string UserDefinedProperties::Name(int32_t position) const {
  int32_t i = Index(position);
  if (i < 0) RaiseStorage(STG_E_INVALIDPARAMETER, "Storage::UserPropertyName", "no property at that position");
  uint32_t id = section_.properties[size_t(i)].id;
  for (const auto& [did, name] : section_.dictionary)
    if (did == id) return name;
  return {};
}

automation::Variant UserDefinedProperties::Value(int32_t position) const {
  int32_t i = Index(position);
  if (i < 0) RaiseStorage(STG_E_INVALIDPARAMETER, "Storage::UserPropertyValue", "no property at that position");
  const detail::PropertyValue& v = section_.properties[size_t(i)].value;
  switch (v.type) {
    case detail::PT_LPSTR:
    case detail::PT_LPWSTR: return automation::Variant(v.text);
    case detail::PT_I2: return automation::Variant(int16_t(v.integer));
    case detail::PT_I4: return automation::Variant(int32_t(v.integer));
    case detail::PT_BOOL: return automation::Variant(v.integer != 0);
    case detail::PT_R8: return automation::Variant(v.real);
    default: return automation::Variant();
  }
}

namespace {
detail::PropertyValue ToValue(const automation::Variant& value) {
  detail::PropertyValue v;
  if (const int16_t* i = value.If<int16_t>()) {
    v.type = detail::PT_I2;
    v.integer = *i;
  } else if (const int32_t* l = value.If<int32_t>()) {
    v.type = detail::PT_I4;
    v.integer = *l;
  } else if (const bool* b = value.If<bool>()) {
    v.type = detail::PT_BOOL;
    // True is stored as -1, all bits set as in a Windows VARIANT_BOOL; Value takes any nonzero
    // number as true.
    v.integer = *b ? -1 : 0;
  } else if (const double* d = value.If<double>()) {
    v.type = detail::PT_R8;
    v.real = *d;
  } else {
    // Types without a case of their own are kept as text, and an empty variant becomes an empty
    // text.
    v = detail::TextValue(value.IsEmpty() ? std::string() : automation::CStr(value));
  }
  return v;
}
}  // namespace

void UserDefinedProperties::SetValue(int32_t position, const std::string& name, const automation::Variant& value) {
  int32_t i = Index(position);
  if (i < 0) RaiseStorage(STG_E_INVALIDPARAMETER, "Storage::SetUserProperty", "no property at that position");
  detail::Property& p = section_.properties[size_t(i)];
  p.value = ToValue(value);
  for (auto& [did, n] : section_.dictionary)
    if (did == p.id) {
      n = name;
      return;
    }
  section_.dictionary.emplace_back(p.id, name);
  section_.hasDictionary = true;
}

int32_t UserDefinedProperties::Add(const std::string& name, const automation::Variant& value) {
  std::string upper = automation::UCase(name);
  for (int32_t pos = 0, n = Count(); pos < n; ++pos)
    if (automation::UCase(Name(pos)) == upper) {
      // Passing the stored name back keeps its spelling: adding "appversion" over "AppVersion"
      // changes the value alone.
      SetValue(pos, Name(pos), value);
      return pos;
    }
  // The new id is one above the largest named id in either list, and the first is 2. Names without
  // a property count too: properties 2 and 3 with a dictionary entry 5 give 6, so the new property
  // cannot pick up the old name.
  uint32_t id = 1;
  for (const detail::Property& p : section_.properties)
    if (Named(p.id) && p.id > id) id = p.id;
  for (const auto& [did, n] : section_.dictionary)
    if (Named(did) && did > id) id = did;
  ++id;
  section_.properties.push_back(detail::Property{id, ToValue(value)});
  section_.dictionary.emplace_back(id, name);
  section_.hasDictionary = true;
  return Count() - 1;
}

void UserDefinedProperties::Load(const std::string& bytes) {
  section_ = detail::TakeSection(bytes, detail::kFmtidUserDefined);
  section_.hasDictionary = true;
}

std::string UserDefinedProperties::SaveOver(const std::string& existing) const {
  return detail::PutSection(existing, section_, 1);
}

}  // namespace structured
