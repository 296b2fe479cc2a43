/*
 * Keeps name and value pairs in a plain vector and looks names up by linear search, which
 * preserves the order of writing. Reading and writing share find(), and both take a missing
 * default as "no default given".
 */
#include "forms/PropertyBag.h"

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/Members.h"

namespace forms {

using automation::Variant;

namespace {
// Decides whether a value may be left out as equal to its default. Objects and arrays count as
// different, so they are stored.
bool SameValue(const Variant& a, const Variant& b) {
  if (a.IsObject() || b.IsObject() || a.IsArray() || b.IsArray()) return false;
  if (a.IsString() != b.IsString()) return false;  // "0" is not the number 0
  try {
    return automation::Equals(a, b);
  } catch (const automation::Error&) {
    // Values that cannot be compared count as different and are stored too.
    return false;
  }
}
}  // namespace

// Returns items_.size() when no name matches; callers must test for that before they index.
size_t PropertyBag::find(const std::string& name) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (automation::StrComp(items_[i].first, name, automation::CompareMethod::Text) == 0) return i;
  return items_.size();
}

bool PropertyBag::Contains(const std::string& name) const { return find(name) < items_.size(); }

Variant PropertyBag::ReadProperty(const std::string& name, const Variant& defaultValue) const {
  size_t i = find(name);
  if (i < items_.size()) return items_[i].second;
  // Only a missing default raises; an Empty one is returned like any other value.
  if (defaultValue.IsMissing()) automation::Raise(327, "", "Data value named '" + name + "' not found");
  return defaultValue;
}

void PropertyBag::WriteProperty(const std::string& name, const Variant& value, const Variant& defaultValue) {
  size_t i = find(name);
  if (!defaultValue.IsMissing() && SameValue(value, defaultValue)) {
    // An older value has to go as well, or a later read would return it instead of the default.
    if (i < items_.size()) items_.erase(items_.begin() + std::ptrdiff_t(i));
    return;
  }
  // Overwriting keeps the entry's place and the spelling of its first write.
  if (i < items_.size()) items_[i].second = value;
  else items_.emplace_back(name, value);
}

const automation::MemberTable& PropertyBag::Members() const {
  using automation::Args;
  static const automation::MemberTable table =
      forms::Members<PropertyBag>()
          .function("ReadProperty", 1,
                    [](PropertyBag& b, Args& a) {
                      return b.ReadProperty(automation::CStr(automation::Arg(a, 0)),
                                            automation::OptArg(a, 1, Variant::Missing()));
                    })
          .sub("WriteProperty", 2,
               [](PropertyBag& b, Args& a) {
                 b.WriteProperty(automation::CStr(automation::Arg(a, 0)), automation::Arg(a, 1),
                                 automation::OptArg(a, 2, Variant::Missing()));
               })
          .build();
  return table;
}

}  // namespace forms
