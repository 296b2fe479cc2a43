// The property bag of a user control: named values in the order written,
// names without regard to case.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "automation/Dispatch.h"
#include "automation/Variant.h"

namespace forms {

class PropertyBag : public automation::Dispatch {
 public:
  // The stored value, or the default when the name is absent; without a
  // default an absent name raises 327.
  automation::Variant ReadProperty(const std::string& name,
                                   const automation::Variant& defaultValue = automation::Variant::Missing()) const;
  // Stores the value; a value equal to the default is left out (and an
  // earlier value of the name removed).
  void WriteProperty(const std::string& name, const automation::Variant& value,
                     const automation::Variant& defaultValue = automation::Variant::Missing());

  bool Contains(const std::string& name) const;
  const std::vector<std::pair<std::string, automation::Variant>>& Contents() const { return items_; }
  void Clear() { items_.clear(); }

  const automation::MemberTable& Members() const override;
  std::string ClassName() const override { return "PropertyBag"; }

 private:
  size_t find(const std::string& name) const;
  std::vector<std::pair<std::string, automation::Variant>> items_;
};

}  // namespace forms
