// One run-time Solution Set Selector: its name, its column names and its
// items in current order, which KILL removes and SORT reorders.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "automation/Collection.h"
#include "automation/Dispatch.h"
#include "automation/Variant.h"
#include "runtime/IRuntimeServices.h"
#include "runtime/KillListItem.h"
#include "strings/CStack.h"
#include "strings/CString.h"
#include "strings/CToken.h"

namespace runvale {

class KillList : public automation::Dispatch {
 public:
  explicit KillList(std::weak_ptr<IRuntimeServices> services = {});

  // At the end, or before position index (from 1) when index is not 0.
  void Add(std::shared_ptr<KillListItem> NewItem, int32_t index = 0);
  void AddItem(const automation::Variant& line);
  // AddItem of a line of a selector stream, single-byte text (as a CString
  // holds it): a double quote the stream escapes (\") is a plain one of the
  // value.
  void AddItemBytes(std::string_view line);
  std::shared_ptr<automation::Collection> FillList() const;
  std::shared_ptr<automation::Collection> GetColumn(const automation::Variant& Reference) const;
  int32_t ColumnCount() const { return lastColumn_ + 1; }
  // Removes the named items and those the first expression holds for; true
  // when any was removed.
  bool Kill(const std::string& expression);
  // Orders the items by up to three expressions, optionally followed by ";"
  // and descending flags; true when the order changed.
  bool Sort(const std::string& expression);
  void SetCriteria(const lexicor::CString& line);
  void UnKill(const automation::Collection& KilledItems);
  void UnSort(const automation::Collection& SortItems);
  void UnKill(const std::vector<std::shared_ptr<KillListItem>>& KilledItems);
  // Puts the items a Kill removed back where they stood: positions (from 0)
  // are where each item was as it was taken out, in the order they were
  // taken out. Without a position for every item they go at the end.
  void UnKill(const std::vector<std::shared_ptr<KillListItem>>& KilledItems, const std::vector<int32_t>& positions);
  void UnSort(const std::vector<std::shared_ptr<KillListItem>>& SortItems) { items_ = SortItems; }
  // The number of items left. By name it answers an Integer up to 32,767
  // items and a Long past that, so that rules comparing it see the type
  // they always did.
  int32_t Count() const { return int32_t(items_.size()); }
  void Clear();
  lexicor::CStringPtr Name() const { return name_; }
  void setName(const automation::Variant& value);
  // Never raises: Empty where there is no such value, "" for a list without items.
  automation::Variant Item(const automation::Variant& Column, int32_t index) const;
  automation::Variant ItemByName(const automation::Variant& Column, const std::string& ItemName) const;
  std::string Criteria(int16_t index) const;

  const std::vector<std::shared_ptr<KillListItem>>& Items() const { return items_; }
  // Makes these the list's items, as UnSort does with a collection of them.
  void setItems(std::vector<std::shared_ptr<KillListItem>> items) { items_ = std::move(items); }

  const automation::MemberTable& Members() const override;
  std::string ClassName() const override { return "KillList"; }

 private:
  struct Reference {
    int32_t column;
    int32_t position;
  };
  void AddLine(std::string_view line, bool plainQuotes = false);
  void FindCriteria(const std::string& expression);
  // The item's values for the column references of expression k (from 0),
  // as texts to put in place of the references; false when a referenced
  // value is empty.
  bool ReplaceCriteria(const KillListItem& item, size_t k, std::vector<lexicor::CToken::Replacement>& texts) const;
  // The first of columns from..last whose trimmed capitals equal key; -1 when none.
  int32_t ColumnOf(const std::string& key, int32_t from = 0) const;
  bool ColumnIndex(const automation::Variant& Column, int32_t& index) const;
  // Both add to removed the items they take out and to positions where each
  // stood as it was taken out.
  void RemoveNamed(const std::string& name, std::vector<std::shared_ptr<KillListItem>>& removed,
                   std::vector<int32_t>& positions);
  void RemoveMatching(std::vector<std::shared_ptr<KillListItem>>& removed, std::vector<int32_t>& positions);
  // The evaluating tokenizer over the running model.
  void PrepareEvaluator(lexicor::CToken& eval) const;
  void Record(bool sort, std::vector<std::shared_ptr<KillListItem>> items, std::vector<int32_t> positions = {}) const;

  std::weak_ptr<IRuntimeServices> services_;
  std::vector<std::shared_ptr<KillListItem>> items_;
  lexicor::CStringPtr name_;
  std::vector<lexicor::CStringPtr> columns_;
  std::vector<std::string> columnKeys_;
  int32_t lastColumn_ = 0;
  lexicor::CToken criteriaTok_;
  // The fields of the item line being added.
  std::vector<std::string_view> fieldScratch_;
  // The current KILL or SORT expression: one postfix stack per expression,
  // its column references, and whether it compares as text.
  std::vector<std::shared_ptr<lexicor::CStack>> stacks_;
  std::vector<std::vector<Reference>> references_;
  std::vector<bool> textFlags_;
};

}  // namespace runvale
