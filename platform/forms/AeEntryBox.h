// The entry box: a one-line text box with a button at its right end and an
// item list that opens below it. The box holds Text; a click of the button
// raises ButtonClick and opens the list when it holds items. Picking an item
// sets Text to it and closes the list. The key and focus events of the text
// part are the box's own: KeyDown and KeyPress may change or swallow the key.
// The two parts are child controls, laid out anew at every resize.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "forms/CommandButton.h"
#include "forms/Control.h"
#include "forms/TextBox.h"

namespace forms {

class AeEntryBox : public Control {
 public:
  AeEntryBox();
  const std::string& Text() const;
  void setText(std::string v);

  // The item list. Clear also closes it.
  void Clear();
  void AddItem(const std::string& text);
  // Replaces the items in one step.
  void SetItems(std::vector<std::string> items);
  int32_t ListCount() const { return int32_t(items_.size()); }
  const std::vector<std::string>& Items() const { return items_; }
  // The item shown as current in the open list, -1 for none.
  int32_t ListIndex() const { return listIndex_; }
  // Opens the list below the box (nothing without items); the first item
  // is current until the text names another.
  void OpenList();
  void CloseList();
  bool ListOpen() const { return listOpen_; }
  // Changes each time the items change, so a window refills only then.
  uint64_t ItemsRevision() const { return itemsRevision_; }

  // Gives the text part the focus.
  void SetFocus();
  bool HasFocus() const { return entry_->HasFocus(); }

  // A person picked the item (0-based) in the open list.
  void UserPick(int32_t index);

  automation::Event<> ButtonClick;

  // The parts: the text box "txtEntry" and the button "cmdButton", square
  // and as high as the box.
  TextBox& Entry() const { return *entry_; }
  CommandButton& Button() const { return *button_; }

  const automation::MemberTable& Members() const override;

 protected:
  void OnResize() override;

 private:
  // Up and Down move through the open list.
  void StepList(int16_t& keyCode);
  std::shared_ptr<TextBox> entry_;
  std::shared_ptr<CommandButton> button_;
  std::vector<std::string> items_;
  int32_t listIndex_ = -1;
  bool listOpen_ = false;
  uint64_t itemsRevision_ = 0;
};

}  // namespace forms
