// All decisions of the running wizard, by number (their position) or by
// name, compared without regard to case.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "automation/Collection.h"
#include "automation/Dispatch.h"
#include "automation/Variant.h"
#include "runtime/DecisionItemM.h"
#include "runtime/IRuntimeServices.h"

namespace runvale {

class DecisionsM : public automation::Dispatch {
 public:
  // Raised when a decision cannot be found.
  static constexpr int32_t kNotFound = int32_t(0x80040201);

  explicit DecisionsM(std::weak_ptr<IRuntimeServices> services = {});

  // The new count; error 457 for a name already present, 6 past 32767.
  int16_t Add(const std::string& strIdentifier = {});
  bool ExistItem(const automation::Variant& vntIndexKey);
  // A number (or numeric text) is a position, anything else a name. In test
  // mode a missing decision is asked from the listener.
  std::shared_ptr<DecisionItemM> Item(const automation::Variant& vntIndexKey);
  int32_t Count() const { return int32_t(items_.size()); }
  // A collection of the items in order, for walking them all.
  std::shared_ptr<automation::Collection> NewEnum() const;
  // Changes with every decision added; no two tables share a value.
  uint64_t Stamp() const { return stamp_; }
  // Where Stamp is kept, for as long as the table lives.
  const uint64_t* StampCell() const { return &stamp_; }
  // The decision that Item finds for the key without asking anyone, or
  // nullptr where Item would raise or ask the test-mode listener.
  std::shared_ptr<DecisionItemM> Bind(const automation::Variant& key) const;

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  const automation::MemberTable& Members() const override;
  std::string ClassName() const override { return "DecisionsM"; }

 private:
  std::shared_ptr<DecisionItemM> Find(const automation::Variant& key) const;
  [[noreturn]] void RaiseNotFound(const automation::Variant& key) const;
  std::shared_ptr<DecisionItemM> AskListener(IRuntimeServices& services, const automation::Variant& key);

  std::weak_ptr<IRuntimeServices> services_;
  std::vector<std::shared_ptr<DecisionItemM>> items_;
  std::unordered_map<std::string, size_t> byName_;  // upper-case name to position - 1
  uint64_t stamp_;
};

}  // namespace runvale
