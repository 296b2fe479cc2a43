// The user-defined properties of a storage: named values by position (from
// 0), kept in the second section of the document summary information.
#pragma once

#include <cstdint>
#include <string>

#include "automation/Variant.h"
#include "storage/PropertySet.h"

namespace structured {

class UserDefinedProperties {
 public:
  UserDefinedProperties();

  int32_t Count() const;
  std::string Name(int32_t position) const;
  automation::Variant Value(int32_t position) const;
  // Sets name and value of the property at position (0 to Count() - 1).
  void SetValue(int32_t position, const std::string& name, const automation::Variant& value);
  // Adds a property and returns its position; a name that is already there
  // (in any letter case) takes the value and keeps its position.
  int32_t Add(const std::string& name, const automation::Variant& value);

  void Load(const std::string& bytes);
  std::string SaveOver(const std::string& existing) const;
  void Clear();

 private:
  // Index into the section's properties of a position; -1 when out of range.
  int32_t Index(int32_t position) const;
  detail::Section section_;
};

}  // namespace structured
