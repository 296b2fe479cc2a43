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

// A button of the box's ordered row: a text key and a picture number
// (31 drop, 9 build, 14 minus, 13 plus).
struct EntryButton {
  std::string Key;
  int16_t Picture = 0;
};

class AeEntryBox : public Control {
 public:
  AeEntryBox();
  const std::string& Text() const;
  void setText(std::string v);

  // Whether a person may type into the text part (allowed at first).
  bool AllowTyping() const;
  void setAllowTyping(bool v);
  int32_t SelStart() const;
  void setSelStart(int32_t v);
  int32_t SelLength() const;
  void setSelLength(int32_t v);
  // 0 none, 1 fixed single.
  int16_t BorderStyle() const;
  void setBorderStyle(int16_t v);

  // The ordered row of keyed buttons at the right end, counted from 1. Once
  // it is used (a button added or the row emptied) the single button stays
  // hidden, so an empty row shows no button; a click on one raises
  // KeyedButtonClick with it and opens nothing. Their child buttons are
  // named "cmdKeyed1", "cmdKeyed2" and so on, in the row's order.
  void AddButton(const std::string& key, int16_t picture);
  void RemoveButtons();
  const std::vector<EntryButton>& Buttons() const { return keyed_; }
  // The child button of a key, or nullptr.
  CommandButton* KeyedButton(const std::string& key) const;

  // The item list. Clear also closes it. Positions count in the order of
  // adding; a sorted box shows its items sorted (ShownItems).
  void Clear();
  void AddItem(const std::string& text);
  // The 0-based position of the item with the text, -1 for none.
  int32_t FindItem(const std::string& text) const;
  // 381 outside 0..ListCount()-1.
  void RemoveItem(int32_t index);
  // Whether the open list shows its items sorted (off at first).
  bool Sorted() const { return sorted_; }
  void setSorted(bool v);
  // The items as the open list shows them.
  std::vector<std::string> ShownItems() const;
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

  // A person picked the item (0-based, in the order of adding) in the open
  // list: Text becomes it, the list closes, then Click is raised. Click is
  // raised for nothing else.
  void UserPick(int32_t index);
  // A person clicks the keyed button of the key.
  void UserButtonClick(const std::string& key);

  automation::Event<> ButtonClick;
  automation::Event<const EntryButton&> KeyedButtonClick;

  // The parts: the text box "txtEntry" and the single button "cmdButton",
  // square and as high as the box, as are the keyed buttons.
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
  std::vector<EntryButton> keyed_;
  std::vector<std::shared_ptr<CommandButton>> keyedButtons_;
  int16_t borderStyle_ = 1;
  bool sorted_ = false;
  int32_t listIndex_ = -1;
  bool listOpen_ = false;
  uint64_t itemsRevision_ = 0;
};

}  // namespace forms
