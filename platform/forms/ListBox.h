// The standard list box: single selection or simple and extended multiple
// selection, whole-row heights, ItemData, TopIndex and a horizontal extent.
// A selection made by code raises Click as a person's does.
#pragma once

#include "forms/Control.h"
#include "forms/ListItems.h"

namespace forms {

class ListBox : public Control {
 public:
  ListBox();
  void AddItem(const std::string& item, int32_t index = -1);
  // 5 for an index outside the entries.
  void RemoveItem(int32_t index);
  void Clear();
  int32_t ListCount() const { return items_.Count(); }
  // The text of an entry; "" outside the entries.
  std::string List(int32_t index) const;
  void setList(int32_t index, std::string text);
  int32_t ItemData(int32_t index) const { return items_.At(index).data; }
  void setItemData(int32_t index, int32_t data) { items_.At(index).data = data; }
  int32_t NewIndex() const { return newIndex_; }

  // The current entry, -1 for none; outside -1..ListCount-1 raises 380.
  int32_t ListIndex() const { return listIndex_; }
  void setListIndex(int32_t v);
  // The text of the current entry.
  std::string Text() const { return List(listIndex_); }
  bool Selected(int32_t index) const { return items_.At(index).selected; }
  // What a view must read again: Revision() counts the changes of entries
  // other than adding at the end, SelectionRevision() the changes of which
  // entries are selected (an entry added at the end is not).
  uint64_t Revision() const { return items_.Revision(); }
  uint64_t SelectionRevision() const { return selectionRevision_; }
  void setSelected(int32_t index, bool v);
  int32_t SelCount() const;
  // 0 single, 1 simple, 2 extended.
  int16_t MultiSelect() const { return l_.multiSelect; }
  void setMultiSelect(int16_t v);
  bool Sorted() const { return l_.sorted; }
  void setSorted(bool v) { Assign(l_.sorted, v); }
  // Heights snap to whole rows while this is True.
  bool IntegralHeight() const { return l_.integralHeight; }
  void setIntegralHeight(bool v);

  // Row height and the rows that show, in pixels and rows.
  int32_t ItemHeightPixels() const;
  int32_t VisibleRows() const;
  // The first entry shown; cut to the last page of entries.
  int32_t TopIndex() const { return topIndex_; }
  void setTopIndex(int32_t v);
  // The scrollable width in pixels (a horizontal scroll bar shows when it is
  // wider than the box).
  int32_t HorizontalExtent() const { return l_.horizontalExtent; }
  void setHorizontalExtent(int32_t v);
  // Whether the horizontal scroll bar shows; the rows show above it.
  bool ScrollsAcross() const { return l_.horizontalExtent > ClientWidthPixels(); }
  // The height of that scroll bar, in pixels.
  static constexpr int32_t kScrollBarPixels = 17;

  // A person clicks an entry (shift and control keys as in the platform).
  void UserSelect(int32_t index, int16_t shift = 0);
  // A person presses a key in the list. The arrow keys move the current
  // entry by one, Home and End to the first and last, the page keys by the
  // rows in view less one. In a single-selection list the selection moves
  // with it; in a simple multiple one only the focus moves and Space
  // toggles the current entry; in an extended one the entry becomes the
  // selection (from the anchor with Shift; with Ctrl only the focus moves,
  // and Ctrl+Space toggles). The entry is scrolled into view. Returns
  // whether the key is one of these.
  bool UserNavigate(int16_t keyCode, int16_t shift);
  // A person types a character in the list: the next entry after the
  // current one whose text begins with it (letters without regard to case,
  // round the end) becomes current as the arrow keys make it.
  void UserSeek(const std::string& ch);

  void CopySettingsFrom(const Control& other) override;
  const automation::MemberTable& Members() const override;

 protected:
  // For the kinds built on this one, under their own class name.
  explicit ListBox(std::string className);
  void AdjustSize(float& width, float& height) const override;

 private:
  void clampTop();
  // The pixels the horizontal scroll bar takes under the rows.
  int32_t barPixels() const;
  // Scrolls the entry into view.
  void showEntry(int32_t index);
  // The current entry moves to index, as a key moves it.
  void moveTo(int32_t index, int16_t shift);
  struct State {
    int16_t multiSelect = 0;
    bool sorted = false;
    bool integralHeight = true;
    int32_t horizontalExtent = 0;
  } l_;
  ListItems items_;
  int32_t listIndex_ = -1;
  int32_t newIndex_ = -1;
  int32_t topIndex_ = 0;
  int32_t anchor_ = -1;
  uint64_t selectionRevision_ = 0;
};

}  // namespace forms
