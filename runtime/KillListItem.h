// One item of a Solution Set Selector: its name and its value in each column
// (column 0 is the name column).
#pragma once

#include <cstdint>
#include <vector>

#include "automation/Dispatch.h"
#include "automation/Variant.h"
#include "strings/CString.h"

namespace runvale {

class KillListItem : public automation::Dispatch {
 public:
  KillListItem();
  // An item of these values by column (texts), named by values[0].
  explicit KillListItem(std::vector<automation::Variant> values);

  // The same object on every call.
  lexicor::CStringPtr ItemName() const;
  void setItemName(const automation::Variant& value);
  // Error 9 outside the item's room (ten beyond the highest index stored).
  automation::Variant ItemData(int32_t Idx) const;
  void setItemData(int32_t Idx, const automation::Variant& value);
  // The value at Idx, Empty where none is stored.
  const automation::Variant& Value(int32_t Idx) const {
    if (Idx < 0 || size_t(Idx) >= values_.size()) return Empty();
    return values_[size_t(Idx)];
  }

  const automation::MemberTable& Members() const override;
  std::string ClassName() const override { return "KillListItem"; }

 private:
  static const automation::Variant& Empty();
  // Made from values_[0] when first asked for, so that loading a selector
  // makes none.
  mutable lexicor::CStringPtr name_;
  // The values up to the highest index stored; the room reaches ten beyond
  // it, and what lies between reads Empty.
  std::vector<automation::Variant> values_;
  int32_t highest_ = 0;
};

}  // namespace runvale
