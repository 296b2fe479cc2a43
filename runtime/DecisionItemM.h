// One decision of the running wizard: its number, its name, the kind of its
// value, the value, and who set it how.
#pragma once

#include <cstdint>
#include <string>

#include "automation/Dispatch.h"
#include "automation/Variant.h"
#include "strings/IDecisionHost.h"

namespace runvale {

// The text of a decision without a value.
inline constexpr const char* kUnset = "99Unset";

class DecisionItemM : public automation::Dispatch, public lexicor::IBoundDecision {
 public:
  // Kinds of value.
  static constexpr uint8_t kText = 0;
  static constexpr uint8_t kTruth = 1;
  static constexpr uint8_t kNumber = 2;

  DecisionItemM() = default;

  uint8_t DataType() const { return uint8_t(mlngDataType); }
  // Converts the held value to the new kind; on a failing conversion nothing changes.
  void setDataType(uint8_t k);
  automation::Variant Data() const override;
  bool NumberData(double& x) const override;
  lexicor::NumberCells Cells() const override { return {&mlngDataType, kNumber, &msngData, kTruth, &mintData}; }
  void setData(const automation::Variant& v);
  uint8_t SetAs() const { return uint8_t(mlngSetAs); }
  void setSetAs(uint8_t v) { mlngSetAs = v; }
  uint8_t SetBy() const { return uint8_t(mlngSetBy); }
  void setSetBy(uint8_t v) { mlngSetBy = v; }
  int32_t intIdentifier() const { return mlngIdentifier; }
  void setintIdentifier(int32_t v) { mlngIdentifier = v; }
  const std::string& strIdentifier() const { return mstrIdentifier; }
  void setstrIdentifier(std::string v) { mstrIdentifier = std::move(v); }

  const automation::MemberTable& Members() const override;
  std::string ClassName() const override { return "DecisionItemM"; }

 private:
  int32_t mlngDataType = 0;
  float msngData = 0;
  std::string mstrData;
  int16_t mintData = 0;
  int32_t mlngSetAs = 0;
  int32_t mlngSetBy = 0;
  int32_t mlngIdentifier = 0;
  std::string mstrIdentifier;
};

}  // namespace runvale
