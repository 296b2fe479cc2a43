// All run-time Solution Set Selectors of the running wizard: read from the
// document's "\Databases" streams, found by name, shrunk and reordered by
// KILL and SORT and restored on Back.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "automation/Collection.h"
#include "automation/Dispatch.h"
#include "automation/Error.h"
#include "automation/Variant.h"
#include "runtime/IRuntimeServices.h"
#include "runtime/KillList.h"

namespace runvale {

class KillListManager : public automation::Dispatch {
 public:
  // A selector that the listener said it supplied and still is missing.
  static constexpr int32_t kListNotFound = int32_t(0x80040201);

  explicit KillListManager(std::weak_ptr<IRuntimeServices> services = {});

  bool Kill(const std::string& Name, const std::string& expression);
  bool Sort(const std::string& Name, const std::string& expression);
  void AddList(const automation::Collection& colList);
  // Every stream of "\Databases", or the one named. A stream that fails is
  // reported to the listeners and the trace, and loading goes on.
  void Load(const std::string& strName = {});
  void UnKill(const std::string& KLName, const automation::Collection& KilledItems);
  void UnSort(const std::string& KLName, const automation::Collection& SortItems);
  void UnKill(const std::string& KLName, const std::vector<std::shared_ptr<KillListItem>>& KilledItems);
  // Each item back where it stood as the KILL took it out (KillList::UnKill).
  void UnKill(const std::string& KLName, const std::vector<std::shared_ptr<KillListItem>>& KilledItems,
              const std::vector<int32_t>& positions);
  void UnSort(const std::string& KLName, const std::vector<std::shared_ptr<KillListItem>>& SortItems);
  // "List" gives the item names, "List:Column" one column; nullptr when no
  // list has the name.
  std::shared_ptr<automation::Collection> GetList(const std::string& Name);
  std::shared_ptr<runvale::KillList> KillList(const std::string& Name);
  std::shared_ptr<runvale::KillList> Item(int16_t index) const;
  int16_t Count() const { return int16_t(lists_.size()); }

  const automation::MemberTable& Members() const override;
  std::string ClassName() const override { return "KillListManager"; }

 private:
  std::shared_ptr<runvale::KillList> Find(const std::string& upperName) const;
  // The list of that name, asking a test-mode listener to supply it.
  std::shared_ptr<runvale::KillList> Lookup(const std::string& upperName, const std::string& Name);
  void LoadStream(IWizardDocument& document, const std::string& name);
  void Report(const automation::Error& error, const std::string& name);
  void Status(const std::string& text);

  std::weak_ptr<IRuntimeServices> services_;
  std::vector<std::shared_ptr<runvale::KillList>> lists_;
};

}  // namespace runvale
