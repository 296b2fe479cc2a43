// Every decision control of the open design: a table keyed by the upper-case
// name ("_" and the number for a decision without a name) in the order the
// keys were added, the number-to-name index, and the entries of the decision
// selector, kept in step.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "automation/Dispatch.h"
#include "automation/Variant.h"
#include "model/CmDecisionItem.h"
#include "model/CmNameLookUp.h"
#include "model/KeyedIndex.h"
#include "persist/CKeepsack.h"
#include "persist/IClassPersistable.h"

namespace designer {

class CmDecisionManager : public automation::Dispatch, public keepsack::IClassPersistable {
 public:
  CmDecisionManager();

  bool mblnSetSelector = false;
  bool mblnMultiSelect = false;
  bool mblnUpdateView = true;

  // The most decisions a design holds: their numbers are 16-bit.
  static constexpr int32_t kMostDecisions = 32767;

  // Stores a decision whose number and key are both free; otherwise logs or
  // reports the clash and changes nothing.
  void add(const std::shared_ptr<CmDecisionItem>& item);
  // Tells once that an open left out count decisions past what a design
  // holds: one line in the log and one message (LeftOutText). Nothing for 0.
  static void ReportLeftOut(int32_t count);
  static std::string LeftOutText(int32_t count);
  // An id is a number (or a text that reads as one) or a name.
  void Remove(const automation::Variant& id);
  void Rename(const std::string& oldName, const std::string& newName, int16_t number);
  bool Exists(const automation::Variant& id);
  void Clear();
  std::string GetKey(const automation::Variant& id);
  // New, empty index and table.
  void Init();
  std::shared_ptr<CmDecisionItem> Item(const automation::Variant& id);
  int32_t Count() const { return int32_t(keyed_.Size()); }
  // Room for n more decisions in the tables without growing them.
  void Reserve(size_t n);
  // The keys in entry order, a 0-based array.
  automation::Variant Keys() const;
  // 1-based position in key order; error 9, reported, for a position
  // outside the table.
  std::shared_ptr<CmDecisionItem> ItemByIndex(int16_t position);
  // Every decision in the order ItemByIndex numbers them, in one pass.
  std::vector<std::shared_ptr<CmDecisionItem>> Items() const;
  int32_t LastIntID() const { return lastIntID_; }
  // The selected decision, or nullptr.
  const std::shared_ptr<CmDecisionItem>& Selected() const { return selected_; }
  // Selects the decision, or empties the selection with nullptr: commits the
  // properties window's pending edits into the decision selected before,
  // then marks the canvas, moves the selector, enables or disables Cut and
  // Copy, reloads the properties window and updates the previews. While the
  // canvas editor is not loaded only the edits are committed and the
  // decision stored. With mblnMultiSelect the selection ends up empty.
  // Every step reports its own error and the next one runs.
  void setSelected(const std::shared_ptr<CmDecisionItem>& item);
  // Selects the decision of a number or name; the selected one's own id does
  // nothing, a negative number or an id of no decision empties the selection.
  void SetSelectedDecision(const automation::Variant& id);
  // True while setSelected runs.
  bool Changing() const { return changing_; }
  // Shows the decision's entry in the selector, none for -1 or a decision
  // without an entry; mblnSetSelector is True meanwhile.
  void ChangeSelector(const automation::Variant& id);
  CmNameLookUp& NameIndex() { return *index_; }

  int32_t UCID() const override { return 4; }
  void ReadProperties(keepsack::CKeepsack& bag) override;
  void WriteProperties(keepsack::CKeepsack& bag) override;
  std::string ClassName() const override { return "CmDecisionManager"; }

 private:
  int16_t GetCBIndex(const automation::Variant& id);
  void AddToDecisionSelector(const CmDecisionItem& item);
  void WidenSelector(const std::string& name);

  using ItemPtr = std::shared_ptr<CmDecisionItem>;
  // The item of a number held in the index, given as a whole number or as
  // its plain digits: True with the item's entry (nullptr when no decision
  // has its key); False when the id must be looked up the general way.
  bool ByNumber(const automation::Variant& id, const ItemPtr*& entry);
  // The item of a text id that does not read as a number: True with the
  // entry of its upper-case key (nullptr when no decision has it); False
  // when the id must be looked up the general way.
  bool ByName(const automation::Variant& id, const ItemPtr*& entry) const;
  // The entry of a key of the table, or nullptr.
  const ItemPtr* Find(std::string_view key) const { return keyed_.Find(key); }
  // Every change of the table goes through these. Put raises 457 when the
  // key is taken, Drop 32811 when it is missing, ChangeKey either; each
  // changes nothing when it raises.
  void Put(std::string key, const ItemPtr& item);
  void Drop(const std::string& key);
  void ChangeKey(const std::string& oldKey, const std::string& newKey);
  void NewTable();

  // A number's entry of keyed_ as last looked up, valid while neither the
  // table nor the index has changed since.
  struct Numbered {
    uint64_t index = 0, table = 0;
    const ItemPtr* entry = nullptr;
  };

  std::shared_ptr<CmNameLookUp> index_;
  // The table: the items by key, in key order.
  KeyedIndex<ItemPtr> keyed_;
  std::vector<Numbered> numbered_;
  uint64_t tableChanges_ = 0;
  std::shared_ptr<CmDecisionItem> selected_;
  int32_t lastIntID_ = 0;
  bool changing_ = false;
};

}  // namespace designer
